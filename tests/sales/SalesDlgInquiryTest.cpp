// The read-only sales inquiries as the salesperson uses them: items looked
// up for their prices, stock and open orders; what the customer bought
// before; the goods to come in and go out of an item.
#include "CBILLDlgItemReceiveList.h"
#include "CBILLDlgPriceCheck.h"
#include "CBILLDlgSaleHistory.h"
#include "CBInputListWnd.h"
#include "SalesDlgFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using P = CBILLDlgPriceCheck;

// The dialogs here only show data, so the tests put rows in, open the dialog and compare its lists
// and grids as text. The callbacks copy the cells out while the dialog is open; the comparing is
// done after DoModal.
class SalesDlgInquiry : public SalesDlgTest {
protected:
    // One column of a grid, every line.
    static QStringList gridColumn(CBInputListWnd* g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << g->GetData(c, r);
        return out;
    }
    // Every line of a grid, its cells joined by "|".
    static QStringList gridRows(CBInputListWnd* g)
    {
        // Empty cells are kept, so the number of bars tells the column: "I2|||-|-|" has an empty
        // name, unit and last cell. A column added to a grid changes every expected line.
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->GetColumnCount(); ++c)
                cells << g->GetData(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void item(const char* code, int active, const char* group, double stock)
    {
        // The name is made from the code, so I1 is expected as "Name of I1" where a grid shows it.
        put("ZQItem", {{"Code", code}, {"Name1", QStringLiteral("Name of %1").arg(QString::fromLatin1(code))},
                       {"ActiveStatus", active}, {"GroupCode", group}, {"StockQty", stock}});
    }
};

// The steps share one open dialog and build on each other: the list filled by one is what the next
// adds to or replaces. Moving a step changes the expected lists after it.
TEST_P(SalesDlgInquiry, PriceCheckFindsActiveItemsOfTheChosenClassification)
{
    code("ZQItemGroup", "G1");
    code("ZQItemGroup", "G2");
    item("I1", 1, "G1", 5);
    item("I2", 1, "G2", 0);
    item("I3", 0, "G1", 7); // no longer sold
    // The apostrophe would end a string literal early if the code were pasted into SQL text. In
    // the expected order it comes before I1.
    item("I'4", 1, "G1", 1);
    // Code has to be the first column, because ZQTestPickRow compares the text of column 0.
    ZQTestFindList(db(), QStringLiteral("ItemTransConfig"), QStringLiteral("ZQItem"), {QStringLiteral("Code"), QStringLiteral("Name1")});
    QStringList all, ofG1, typed, typedTwice, picked, automatic, byTyping, notTyped, cleared;
    std::vector<int> ticked;
    bool processWithAuto = true;
    ui->AnswerModal([&](QDialog* d) {
        auto* p = static_cast<P*>(d);
        // Leaving a field works through focus changes, which need a window that is shown and
        // active.
        showForTyping(p);
        p->GetDlgItemT<QPushButton>(P::IDC_PROCESS)->click();
        // Column 1 holds the item code; column 0 carries the tick box used further down.
        all = column(p->List(), 1);
        choose(*p, P::IDC_GROUP, QStringLiteral("G1"));
        p->GetDlgItemT<QPushButton>(P::IDC_PROCESS)->click();
        ofG1 = column(p->List(), 1);
        // A code typed and left goes on top once.
        typeAndLeave(*p, P::IDC_ITEMCODE, QStringLiteral("I2"));
        // I2 belongs to G2 while G1 is still chosen: a typed code is added whatever the
        // classification, and the rows found before stay below it.
        typed = column(p->List(), 1);
        typeAndLeave(*p, P::IDC_ITEMCODE, QStringLiteral("I2"));
        typedTwice = column(p->List(), 1);
        // An item picked from the item list goes on top too.
        field(*p, P::IDC_ITEMCODE)->PressButton();
        // PressButton opens a second modal dialog inside this one, answered by the ZQTestPickRow
        // queued below. I3 can be picked here although the search leaves it out as inactive.
        picked = column(p->List(), 1);
        p->GetDlgItemT<QPushButton>(P::IDC_SELECTALL)->click();
        // The list has four rows by now, so row 3 is the last one and shows that Select All
        // reached the end.
        ticked.push_back(p->List()->topLevelItem(3)->checkState(0));
        p->GetDlgItemT<QPushButton>(P::IDC_DESELECTALL)->click();
        ticked.push_back(p->List()->topLevelItem(0)->checkState(0));
        // With Auto ticked a pick of a list searches by itself.
        p->CheckDlgButton(P::IDC_AUTO, true);
        // Process is expected to be disabled while Auto is ticked, so from here on the searches
        // must start by themselves.
        processWithAuto = p->IsControlEnabled(P::IDC_PROCESS);
        // A search replaces the list instead of adding to it: the picked I3 and the G1 items are
        // gone and I2 alone is left.
        choose(*p, P::IDC_GROUP, QStringLiteral("G2"));
        automatic = column(p->List(), 1);
        // So does a text field left after typing, but not one only passed through.
        p->GetDlgItemT<QPushButton>(P::IDC_CLEAR)->click();
        QLineEdit* model = field(*p, P::IDC_MODEL)->lineEdit();
        model->setFocus();
        // A real key event makes the line edit report an edit by the user, which a plain setText
        // would not do.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(model, &key);
        ZQControlHost::MoveFocusOn(model);
        QApplication::processEvents();
        byTyping = column(p->List(), 1);
        // The list is emptied first, so that a search wrongly started by passing through the field
        // would show as rows.
        p->GetDlgItemT<QPushButton>(P::IDC_CLEAR)->click();
        model->setFocus();
        ZQControlHost::MoveFocusOn(model);
        QApplication::processEvents();
        notTyped = column(p->List(), 1);
        p->GetDlgItemT<QPushButton>(P::IDC_CLEAR)->click();
        cleared = column(p->List(), 1);
        p->OnCancel();
        return p->Result();
    });
    // Queued after the answer for the price check itself, as its list opens second, from within
    // that dialog. Both must be in place before DoModal.
    ZQTestPickRow(*ui, QStringLiteral("I3"));
    P dlg;
    dlg.DoModal();
    EXPECT_EQ(all, (QStringList{"I'4", "I1", "I2"}));
    EXPECT_EQ(ofG1, (QStringList{"I'4", "I1"}));
    EXPECT_EQ(typed, (QStringList{"I2", "I'4", "I1"}));
    EXPECT_EQ(typedTwice, typed);
    EXPECT_EQ(picked, (QStringList{"I3", "I2", "I'4", "I1"}));
    EXPECT_FALSE(processWithAuto);
    EXPECT_EQ(automatic, QStringList{"I2"});
    EXPECT_EQ(byTyping, QStringList{"I2"});
    EXPECT_TRUE(notTyped.isEmpty());
    EXPECT_EQ(ticked, (std::vector<int>{Qt::Checked, Qt::Unchecked}));
    EXPECT_TRUE(cleared.isEmpty());
}

TEST_P(SalesDlgInquiry, PriceCheckShowsPricesStockAndOpenOrdersOfTheItemClicked)
{
    item("I1", 1, "", 12);
    item("I2", 1, "", 0);
    put("ZQItemUnit", {{"Code", "PCS"}, {"Name", "Each"}});
    put("ZQWarehouse", {{"Code", "W1"}, {"Name", "Main"}});
    put("ZQShelf", {{"Code", "S1"}, {"Name", "Front"}, {"WHCode", "W1"}});
    // The same shelf code in another warehouse. A shelf looked up by its code alone could give the
    // wrong name or a second stock line; the expected line is S1/Front.
    put("ZQShelf", {{"Code", "S1"}, {"Name", "Other store's"}, {"WHCode", "W9"}});
    for (int taxType : {0, 1, 2})
        put("ZQPriceList", {{"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"FromQty", taxType * 10}, {"ToQty", taxType * 10 + 9},
                            {"SalePrice1", 100 + taxType}, {"SalePrice8", 80}, {"TaxType", taxType}});
    put("ZQPromoPrice", {{"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"FromQty", 1}, {"ToQty", 5}, {"FromDate", "2024/01/01"},
                         {"ToDate", "2024/01/31"}, {"SalePrice", 90}, {"DiscountWord", "5%"}, {"TaxType", 1}});
    put("ZQStkWarehouse", {{"ItemCode", "I1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 12}});
    put("ZQPurchaseOrder", {{"DocNo", "PO1"}, {"DueDate", "2024/02/10"}});
    // Of the three order lines only this one is expected, with 4 remaining; the next has nothing
    // left to come and the third is cancelled.
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"RemainQty", 4}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"RemainQty", 0}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"RemainQty", 3}, {"TransState", 0}, {"IsCancel", 1}});
    QStringList prices, promos, stock, orders, afterOther;
    ui->AnswerModal([&](QDialog* d) {
        auto* p = static_cast<P*>(d);
        p->Search();
        p->ShowItem(p->List()->topLevelItem(0)); // I1
        prices = gridRows(p->Grid(P::GRID_PRICES));
        promos = gridRows(p->Grid(P::GRID_PROMOTIONS));
        stock = gridRows(p->Grid(P::GRID_STOCK));
        orders = gridRows(p->Grid(P::GRID_ORDERS));
        // I2 has no prices, promotions, stock or orders, so any line still found in the four grids
        // would be left over from I1.
        p->ShowItem(p->List()->topLevelItem(1)); // I2: nothing of I1 stays
        for (int g = P::GRID_PRICES; g <= P::GRID_ORDERS; ++g)
            afterOther << gridRows(p->Grid(g));
        return int(IDCANCEL);
    });
    P dlg;
    dlg.DoModal();
    // A zero shows as "-": the first range starts at 0, and prices 2 to 7 were never set. The last
    // cell is the tax text, empty for type 2.
    EXPECT_EQ(prices, (QStringList{"PCS|-|9.00|100.00|-|-|-|-|-|-|80.00|" + ZQRes(QStringLiteral("CB_OUT")),
                                   "PCS|10.00|19.00|101.00|-|-|-|-|-|-|80.00|" + ZQRes(QStringLiteral("CB_IN")),
                                   "PCS|20.00|29.00|102.00|-|-|-|-|-|-|80.00|"}));
    EXPECT_EQ(promos, QStringList{"PCS|1.00|5.00|2024/01/01|2024/01/31|||90.00|5%|" + ZQRes(QStringLiteral("CB_IN"))});
    EXPECT_EQ(stock, QStringList{"W1/Main|S1/Front|PCS/Each|12.00"});
    EXPECT_EQ(orders, QStringList{"PCS/Each|4.00|2024/02/10"});
    EXPECT_TRUE(afterOther.isEmpty());
}

// The extra rows are dated 2025, later than all 150 lines of the loop. One let in by mistake would
// stand at or near the top of a list sorted newest first.
TEST_P(SalesDlgInquiry, SaleHistoryShowsTheNewestLinesOfTheCustomer)
{
    item("I1", 1, "", 0);
    put("ZQItemUnit", {{"Code", "PCS"}, {"Name", "Each"}});
    // 150 lines of I1 on days 1 .. 150 of 2024, one cancelled, one of an older
    // version, another customer's and a text line.
    for (int i = 1; i <= 150; ++i)
        put("ZQArInvoiceSub", {{"DocNo", QStringLiteral("IV%1").arg(i, 3, 10, QLatin1Char('0'))},
                               {"DocDate", QDate(2024, 1, 1).addDays(i - 1).toString(QStringLiteral("yyyy/MM/dd"))},
                               {"ArCode", "C1"}, {"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"Qty", i}, {"Price", 10},
                               {"DiscountWord", "5%"}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQArInvoiceSub", {{"DocNo", "IVX"}, {"DocDate", "2025/01/01"}, {"ArCode", "C1"}, {"ItemCode", "I1"}, {"Qty", 1}, {"TransState", 0}, {"IsCancel", 1}});
    put("ZQArInvoiceSub", {{"DocNo", "IVY"}, {"DocDate", "2025/01/01"}, {"ArCode", "C1"}, {"ItemCode", "I1"}, {"Qty", 1}, {"TransState", 1}, {"IsCancel", 0}});
    put("ZQArInvoiceSub", {{"DocNo", "IVZ"}, {"DocDate", "2025/01/01"}, {"ArCode", "C2"}, {"ItemCode", "I1"}, {"Qty", 1}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQArInvoiceSub", {{"DocNo", "IVT"}, {"DocDate", "2025/01/02"}, {"ArCode", "C1"}, {"ItemCode", "."}, {"Qty", 0}, {"TransState", 0}, {"IsCancel", 0}});
    // This line has no unit or price, and I2 is not in the item table. As the newest line of C1 it
    // comes first when no item is given, with name and unit empty and both amounts "-".
    put("ZQArInvoiceSub", {{"DocNo", "IVS"}, {"DocDate", "2025/01/03"}, {"ArCode", "C1"}, {"ItemCode", "I2"}, {"Qty", 0}, {"TransState", 0}, {"IsCancel", 0}});

    struct Case {
        const char* name;
        const char* customer;
        const char* date;
        const char* itemCode;
        int lines;
        const char* first;
    };
    const Case cases[] = {
        {"one item", "C1", "2025/06/01", "I1", 101, "2024/05/29|I1|Name of I1|PCS/Each|150.00|10.00|5%"},
        {"every item but text lines", "C1", "2025/06/01", "", 101, "2025/01/03|I2|||-|-|"},
        {"no customer", "", "2025/06/01", "I1", 0, nullptr},
        {"no date", "C1", "", "I1", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        QString title;
        ui->AnswerModal([&](QDialog* d) {
            auto* h = static_cast<CBILLDlgSaleHistory*>(d);
            lines = gridRows(h->Grid());
            title = h->windowTitle();
            return int(IDCANCEL);
        });
        CBILLDlgSaleHistory dlg;
        dlg.m_ArCode = QString::fromLatin1(c.customer);
        dlg.m_DocDate = QString::fromLatin1(c.date);
        dlg.m_ItemCode = QString::fromLatin1(c.itemCode);
        dlg.DoModal();
        // ASSERT and not EXPECT: a wrong count ends the test here, before first() could be called
        // on an empty list.
        ASSERT_EQ(lines.size(), c.lines);
        if (c.first)
            EXPECT_EQ(lines.first(), QString::fromLatin1(c.first));
        // With no customer the expected ending is just the blank.
        EXPECT_TRUE(title.endsWith(QLatin1Char(' ') + QString::fromLatin1(c.customer)));
    }
}

// The list starts from the stock on hand and carries a balance through the orders by the day the
// goods are due. Purchases add to it and sales orders take from it.
TEST_P(SalesDlgInquiry, IncomingAndOutgoingGoodsRunFromTodaysStock)
{
    item("I1", 1, "", 0);
    put("ZQStkWarehouse", {{"ItemCode", "I1"}, {"WHCode", "W1"}, {"Qty", 6}});
    // The stock is spread over two warehouses, and the balance has to start from their sum, 6 + 4
    // = 10.
    put("ZQStkWarehouse", {{"ItemCode", "I1"}, {"WHCode", "W2"}, {"Qty", 4}});
    struct Po {
        const char* no;
        const char* lead;
        const char* expire; // nullptr: none
        double remain;
    };
    // Each order after PO1 is left out for one reason of its own. PO2 expires on the document date
    // itself, which already counts as expired; PO4 expires much later, so only its zero remainder
    // keeps it out.
    const Po pos[] = {{"PO1", "2024/03/05", nullptr, 5},       // comes
                      {"PO2", "2024/03/20", "2024/03/01", 9},  // expired by the document date
                      {"PO3", "2024/02/20", nullptr, 9},       // due before the document date
                      {"PO4", "2024/03/25", "2024/12/31", 0}}; // nothing left to come
    for (const Po& p : pos) {
        QVariantMap h{{"DocNo", p.no}, {"LeadDate", p.lead}};
        // ExpireDate is left out of the row altogether when there is none, so PO1 stands for an
        // order without an expiry and must still be listed.
        if (p.expire)
            h.insert("ExpireDate", p.expire);
        put("ZQPurchaseOrder", h);
        put("ZQPurchaseOrderSub", {{"DocNo", p.no}, {"DocDate", "2024/02/01"}, {"ItemCode", "I1"}, {"RemainQty", p.remain},
                                   {"TransState", 0}, {"IsCancel", 0}});
    }
    put("ZQSaleOrder", {{"DocNo", "SO1"}, {"DueDate", "2024/03/10"}});
    put("ZQSaleOrderSub", {{"DocNo", "SO1"}, {"DocDate", "2024/02/02"}, {"ItemCode", "I1"}, {"SOStatus", 0}, {"RemainQty", 8},
                           {"TransState", 0}, {"IsCancel", 0}});
    put("ZQSaleOrder", {{"DocNo", "SR1"}, {"DueDate", "2024/03/15"}});
    // SOStatus 1 is what makes this row appear as SR instead of SO; its quantity is taken off the
    // balance just the same.
    put("ZQSaleOrderSub", {{"DocNo", "SR1"}, {"DocDate", "2024/02/03"}, {"ItemCode", "I1"}, {"SOStatus", 1}, {"RemainQty", 2.5},
                           {"TransState", 0}, {"IsCancel", 0}});
    QStringList lines;
    QString title;
    ui->AnswerModal([&](QDialog* d) {
        auto* r = static_cast<CBILLDlgItemReceiveList*>(d);
        lines = gridRows(r->Grid());
        title = r->windowTitle();
        return int(IDCANCEL);
    });
    CBILLDlgItemReceiveList dlg;
    dlg.m_ItemCode = QStringLiteral("I1");
    // The document date is given day first, 1 March 2024, while the rows hold their dates year
    // first.
    dlg.m_DocDate = QStringLiteral("01/03/2024");
    dlg.DoModal();
    // The balance runs 10 + 5 = 15, 15 - 8 = 7, 7 - 2.5 = 4.5. The first cell is the due day that
    // orders the lines, LeadDate for a purchase and DueDate for a sale; the fourth is the order's
    // own date.
    EXPECT_EQ(lines, (QStringList{"2024/03/05|PO|PO1|2024/02/01|+5.00|15.00", "2024/03/10|SO|SO1|2024/02/02|-8.00|7.00",
                                  "2024/03/15|SR|SR1|2024/02/03|-2.50|4.50"}));
    EXPECT_TRUE(title.endsWith(QStringLiteral(" I1")));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SalesDlgInquiry);
