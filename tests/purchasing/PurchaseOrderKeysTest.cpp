// The purchase order's keys and menus as a buyer uses them: the function-key
// and totals menus, the other details of the order and of a line, the bill
// discount dialog and a VAT amount typed by hand, the documents that took the
// order, an item's purchase history, confirming, and the item finders of the
// grid; each checked on the screen and in the saved order.

#include "CBComboPopup.h"
#include "CExQList.h"
#include "CLIBDlgDiscount.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgFindGoods.h"
#include "CPODlgHistoryPurchase.h"
#include "CPODlgOtherDetailPO.h"
#include "CPODlgOtherDetailPOLine.h"
#include "PurchaseFixture.h"
#include "ZQDialogOptions.h"
#include "ZQMasterFields.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class PurchaseOrderKeysTest : public PurchaseFixture {
protected:
    // PO0501: 10 pens at 10 and 2 books (exempt) at 20.
    void keyPensAndBooks(const QString& no = QStringLiteral("PO0501"))
    {
        keyHeader(no);
        typeCell(PO::ColItem, 0, "PEN");
        typeCell(PO::ColQty, 0, "10");
        typeCell(PO::ColPrice, 0, "10");
        typeCell(PO::ColItem, 1, "BOOK");
        typeCell(PO::ColQty, 1, "2");
    }
    // Answers the next popup list: the entry at index, or closed without one.
    static void choosePopup(ZQScriptedUi& ui, int index, QStringList* shown = nullptr)
    {
        ui.AnswerModal([index, shown](QDialog* d) {
            auto* popup = qobject_cast<CBComboPopup*>(d);
            if (!popup)
                return int(IDCANCEL);
            if (shown)
                for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
                    *shown << popup->list()->topLevelItem(i)->text(0);
            if (index < 0)
                return int(IDCANCEL);
            popup->Choose(index);
            return int(IDOK);
        });
    }
    template <class Dlg>
    static void answer(ZQScriptedUi& ui, std::function<void(Dlg&)> drive)
    {
        ui.AnswerModal([drive](QDialog* d) {
            auto* dlg = dynamic_cast<Dlg*>(d);
            EXPECT_NE(dlg, nullptr) << "another dialog opened";
            if (!dlg)
                return int(IDCANCEL);
            drive(*dlg);
            return dlg->Result();
        });
    }
    static QStringList column(QTreeWidget* list, int col)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(col);
        return out;
    }
    static QStringList gridColumn(CBInputListWnd* g, int col)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << g->GetData(col, r);
        return out;
    }
};

TEST_P(PurchaseOrderKeysTest, FunctionMenuRunsItsEntriesAndTheTotalsListAddsExemptToTotal)
{
    ZQScriptedUi ui;
    const QStringList keys = {"F12_CHECK_DOCUMENT", "PO_SHIFT_F3", "F8_OPPOSITEUNIT", "CTRL_F3_APPROVE",
                              "CTRL_7",             "CTRL_8",      "HISTORY_PURCHASE"};
    QStringList texts;
    for (const QString& k : keys)
        texts << ZQRes(k);
    EXPECT_EQ(PO::FunctionMenuTexts(), texts);

    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Second')");
    keyPensAndBooks();
    form->Grid()->SetData(QStringLiteral("WH2"), PO::ColWH, 1);

    // Entry 5: one warehouse for all lines, after Yes.
    choosePopup(ui, 5);
    ui.Answer(IDYES);
    EXPECT_EQ(form->ShowFunctionKeyMenu(QPoint(400, 400)), 5);
    EXPECT_EQ(gridColumn(form->Grid(), PO::ColWH), QStringList({"WH1", "WH1"}));
    EXPECT_EQ(ui.LastMessage(), ZQRes("DEFAULT_WH"));

    // The totals: 100 taxed (7 VAT), 40 exempt; "TOTALS" is exempt plus the total with VAT.
    QStringList shown;
    choosePopup(ui, 1);
    choosePopup(ui, -1, &shown);
    EXPECT_EQ(form->ShowTotalsMenu(QPoint(400, 400)), 1);
    auto line = [](const char* key, double v) { return ZQRes(QString::fromLatin1(key)) + QStringLiteral(" ^") + MoneyType(v, 2); };
    EXPECT_EQ(shown, QStringList({line("SUMOF_ITMEAMOUNT", 100), line("DISCOUNTAMOUNT", 0), line("SUM_COUNT_DOWN", 100),
                                  line("SUM_MONEY_TAX", 100), line("SUM_TAX", 7), line("TOTAL_SUMTAX", 107),
                                  line("SUM_MONEY_EX_TAX", 40), line("AMOUNT_VATZERO", 0), line("TOTALS", 147),
                                  line("SUM_OF_WTAX", 0), line("NET_AMOUNT", 147)}));

    // Ctrl+F8 with an empty first line changes nothing, even after Yes.
    form->OnRecNew();
    form->Grid()->SetData(QString(), PO::ColItem, 0);
    form->Grid()->SetData(QStringLiteral("WH2"), PO::ColWH, 0);
    form->Grid()->AppendRow();
    ui.Answer(IDYES);
    EXPECT_TRUE(form->HandleKey(Qt::Key_F8, Qt::ControlModifier));
    EXPECT_EQ(form->Grid()->GetData(PO::ColWH, 0), "WH2");
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

TEST_P(PurchaseOrderKeysTest, OtherDetailsOfTheOrderAndOfItsLinesAreSaved)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'Shop fit-out')");
    keyPensAndBooks();
    typeCell(PO::ColItem, 2, ".");
    typeCell(PO::ColName, 2, "deliver by the back door");

    // F5: an unknown order-for code is refused and emptied, a supplier's is taken.
    QString orderToName;
    answer<CPODlgOtherDetailPO>(ui, [&](CPODlgOtherDetailPO& d) {
        d.SetDlgItemText(CPODlgOtherDetailPO::IDC_REMARK, QStringLiteral("urgent"));
        d.SetDlgItemText(CPODlgOtherDetailPO::IDC_BILLGROUP, QStringLiteral("G1"));
        d.SetDlgItemText(CPODlgOtherDetailPO::IDC_ORDERTO, QStringLiteral("NOBODY"));
        d.OnKillFocusOrderTo();
        EXPECT_EQ(d.GetDlgItemText(CPODlgOtherDetailPO::IDC_ORDERTO), "");
        d.SetDlgItemText(CPODlgOtherDetailPO::IDC_ORDERTO, QStringLiteral("S1"));
        d.OnKillFocusOrderTo();
        orderToName = d.GetDlgItemText(CPODlgOtherDetailPO::IDC_ORDERTONAME);
        d.OnOK();
    });
    EXPECT_TRUE(form->HandleKey(Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("SET_APCODE_WRONG")});
    EXPECT_EQ(orderToName, "Supplier One");

    // The pen line's icon: its project and remark.
    answer<CPODlgOtherDetailPOLine>(ui, [](CPODlgOtherDetailPOLine& d) {
        EXPECT_EQ(d.m_ItemCode, "PEN");
        ZQField(d, CBILLDlgLineOther::IDC_PROJECT)->SetComboData(QStringLiteral("P1"));
        d.SetDlgItemText(CBILLDlgLineOther::IDC_COMMENT, QStringLiteral("blue"));
        d.OnOK();
    });
    form->OnLineCommand(0);
    // A text line's remark becomes its name.
    answer<CPODlgOtherDetailPOLine>(ui, [](CPODlgOtherDetailPOLine& d) {
        d.SetDlgItemText(CBILLDlgLineOther::IDC_COMMENT, QStringLiteral("front door after all"));
        d.OnOK();
    });
    form->OnLineCommand(2);
    EXPECT_EQ(form->Grid()->GetData(PO::ColName, 2), "front door after all");
    // A stock line without a warehouse is told so and asked again.
    form->Grid()->SetData(QString(), PO::ColWH, 1);
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    ui.AnswerModal(IDCANCEL);
    form->OnLineCommand(1);
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.LastMessage().contains(ZQRes("NOT_SET_WHCODE")));
    EXPECT_TRUE(ui.AllAnswersUsed());
    form->Grid()->SetData(QStringLiteral("WH1"), PO::ColWH, 1);

    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0501' AND MyDescription = 'urgent' AND BillGroup = 'G1' AND OrderToArCode = 'S1'"), 1);
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0501' AND ItemCode = 'PEN' AND ProjectCode = 'P1' AND MyDescription = 'blue'"), 1);
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0501' AND ItemCode = '.' AND MyDescription = 'front door after all'"), 1);

    // Loaded again, the details come back to the dialog.
    ASSERT_EQ(form->LoadRecord("PO0501"), 1);
    answer<CPODlgOtherDetailPO>(ui, [](CPODlgOtherDetailPO& d) {
        EXPECT_EQ(d.GetDlgItemText(CPODlgOtherDetailPO::IDC_REMARK), "urgent");
        EXPECT_EQ(d.GetDlgItemText(CPODlgOtherDetailPO::IDC_ORDERTO), "S1");
        d.OnCancel();
    });
    EXPECT_EQ(form->EditOtherDetails(), 0);
}

TEST_P(PurchaseOrderKeysTest, BillDiscountByDialogOrTypedAndVatTypedByHand)
{
    ZQScriptedUi ui;
    // A buyer who may type the VAT.
    struct EditTax {
        EditTax() { ZQDlgOptions().IsUserEditTax = 1; }
        ~EditTax() { ZQDlgOptions().IsUserEditTax = 0; }
    } editTax;
    form = std::make_unique<PO>();
    form->InitialUpdate();
    // Nothing to discount: the button opens nothing.
    keyHeader("PO0502");
    form->OnCommand(PO::CMD_DISCOUNT);
    EXPECT_TRUE(ui.Log().empty());

    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "10");
    typeCell(PO::ColPrice, 0, "10");
    answer<CLIBDlgDiscount>(ui, [](CLIBDlgDiscount& d) {
        EXPECT_DOUBLE_EQ(d.m_Amount, 100);
        d.m_DiscountTextEdit->SetData(QStringLiteral("10%"));
        d.RecalcDiscount();
        d.OnOK();
    });
    form->OnCommand(PO::CMD_DISCOUNT);
    EXPECT_EQ(form->DiscountWord, "10%");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_DISCOUNT), MoneyType(10, 2));
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TAXAMOUNT), MoneyType(6.3, 2));
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_NET), MoneyType(96.3, 2));

    // A typed discount stands for the bill but keeps the word; a line change takes the word again.
    typeField(PO::IDC_DISCOUNT, "20");
    EXPECT_EQ(form->DiscountWord, "10%");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TOTALTAX), MoneyType(85.6, 2));
    typeCell(PO::ColQty, 0, "20");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_DISCOUNT), MoneyType(20, 2));
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TOTALTAX), MoneyType(192.6, 2));

    // VAT typed by hand: the total follows it and is saved so.
    typeField(PO::IDC_TAXAMOUNT, "12.5");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TOTALTAX), MoneyType(192.5, 2));
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_NET), MoneyType(192.5, 2));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0502' AND DiscountWord = '10%' AND DiscountAmount = 20 AND TaxAmount = 12.5"
                                       " AND TotalAmount = 192.5 AND NetAmount = 192.5"),
              1);

    // No discount typed: the word goes, and the next recount gives none.
    ASSERT_EQ(form->LoadRecord("PO0502"), 1);
    typeField(PO::IDC_DISCOUNT, "0");
    EXPECT_EQ(form->DiscountWord, "");
    typeCell(PO::ColQty, 0, "10");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TOTALTAX), MoneyType(107, 2));
}

TEST_P(PurchaseOrderKeysTest, MovementHistoryAndConfirmOfASavedOrder)
{
    ZQScriptedUi ui;
    keyPensAndBooks();
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("PO0501"), 1);

    // A new order's movement list opens empty.
    QStringList kinds, qtys;
    auto readMovement = [&] {
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            kinds = column(dlg->List(), 2);
            qtys = column(dlg->List(), 6);
            return int(IDOK);
        });
        form->OnCommand(PO::CMD_MOVEMENT);
    };
    readMovement();
    EXPECT_TRUE(kinds.isEmpty());

    // A receipt of 4, a purchase of 2 and a void of 1 pen; a receipt of another order is not listed.
    exec("INSERT INTO ZQApInvoice (DocNo, DocDate, ApCode, GRIRBillStatus) VALUES ('GR1', '2026/03/03', 'S1', 1),"
         " ('IV1', '2026/03/05', 'S1', 0), ('GR2', '2026/03/04', 'S1', 1)");
    exec("INSERT INTO ZQApInvoiceSub (DocNo, DocDate, LineNumber, ApCode, ItemCode, ItemName, UnitCode, Qty, Price, Amount,"
         " PORefNo, TransState, IsCancel) VALUES"
         " ('GR1', '2026/03/03', 0, 'S1', 'PEN', 'Pen', 'PCS', 4, 10, 40, 'PO0501', 0, 0),"
         " ('IV1', '2026/03/05', 0, 'S1', 'PEN', 'Pen', 'PCS', 2, 9, 18, 'PO0501', 0, 0),"
         " ('GR2', '2026/03/04', 0, 'S1', 'PEN', 'Pen', 'PCS', 3, 10, 30, 'PO9999', 0, 0)");
    exec("INSERT INTO ZQPOVoidSub (DocNo, DocDate, PONo, ItemCode, UnitCode, VoidQty, TransState, IsCancel) VALUES"
         " ('VO1', '2026/03/06', 'PO0501', 'PEN', 'PCS', 1, 0, 0)");
    readMovement();
    EXPECT_EQ(kinds, QStringList({ZQRes("PO_GOODS_RECEIVE"), ZQRes("NO_PURCHASE"), ZQRes("20025")}));
    EXPECT_EQ(qtys.size(), 3);

    // Purchase history: a line must be chosen; then the item's buying, orders and stock.
    form->Grid()->Select(PO::ColItem, form->Grid()->GetRecordCount());
    ui.Clear();
    form->OnCommand(PO::CMD_HISTORY);
    EXPECT_EQ(ui.LastMessage(), ZQRes("SET_CURSER_ITEM"));
    form->Grid()->Select(PO::ColQty, 0);
    QStringList received, ordered;
    answer<CPODlgHistoryPurchase>(ui, [&](CPODlgHistoryPurchase& d) {
        EXPECT_EQ(d.m_ItemCode, "PEN");
        received = gridColumn(d.Received(), 1);
        ordered = gridColumn(d.Ordered(), 1);
        d.OnCancel();
    });
    EXPECT_TRUE(form->HandleKey(Qt::Key_F12, Qt::ControlModifier));
    EXPECT_EQ(received, QStringList({"IV1", "GR2", "GR1"})) << "newest first, every order of the supplier";
    EXPECT_EQ(ordered, QStringList({"PO0501"}));

    // Confirm: refused while the setting is off, then done after the user's YES.
    ui.Clear();
    ZQApp().ZQOption[8] = 0;
    form->HandleKey(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_CONFIRM_NO"));
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0501' AND IsConfirm = 1"), 0);
    ZQApp().ZQOption[8] = 1;
    ui.AnswerText(QStringLiteral("YES"));
    form->HandleKey(Qt::Key_F5, Qt::ShiftModifier);
    ZQApp().ZQOption[8] = 0;
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0501' AND IsConfirm = 1"), 1);
}

TEST_P(PurchaseOrderKeysTest, ItemFindersFillTheGrid)
{
    ZQScriptedUi ui;
    item("CAP", "Cap", 0);
    exec("UPDATE ZQItem SET StockMin = 5, OrderPoint = 12, StockQty = 3 WHERE Code = 'PEN'");
    exec("UPDATE ZQItem SET StockMin = 1, OrderPoint = 8, StockQty = 4 WHERE Code = 'BOOK'");
    keyHeader("PO0503");

    // Only the item code cell finds.
    form->OnGridFindItem(PO::ColQty, 0, Qt::NoModifier);
    EXPECT_TRUE(ui.Log().empty());

    // Ctrl: items of the suppliers; one below its minimum is ordered up to its order point.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgFindGoods*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SupplierField->SetData(QStringLiteral("S1"));
        dlg->FillItemList();
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
            dlg->List()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        dlg->OnOK();
        return dlg->Result();
    });
    form->OnGridFindItem(PO::ColItem, 0, Qt::ControlModifier);
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2) << told(ui);
    QStringList lines;
    for (int r = 0; r < g->GetRecordCount(); ++r)
        lines << g->GetData(PO::ColItem, r) + QLatin1Char(' ') + g->GetData(PO::ColQty, r) + QLatin1Char(' ')
                     + g->GetData(PO::ColPrice, r);
    EXPECT_EQ(lines, QStringList({"PEN 12.00 6.00", "BOOK 0.0 20.00"}));

    // With purchases kept to the supplier's items: a supplier first, then only its items.
    exec("UPDATE ZQConfigurations SET BuyItemSupplier = 1");
    form->OnRecNew();
    ui.Clear();
    form->OnGridFindItem(PO::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("PLEASE_INSERT_AP"));
    keyHeader("PO0504");
    QStringList offered;
    ui.AnswerModal([&](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        QTableWidget* t = list->Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            offered << t->item(r, 0)->text();
            t->item(r, 0)->setCheckState(Qt::Checked);
        }
        list->OkButton()->click();
        return int(IDOK);
    });
    g->Select(PO::ColItem, 0);
    form->OnGridFindItem(PO::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(offered, QStringList({"BOOK", "PEN"})) << "the cap is not the supplier's";
    EXPECT_EQ(gridColumn(g, PO::ColItem), QStringList({"BOOK", "PEN"}));
    EXPECT_EQ(gridColumn(g, PO::ColPrice), QStringList({"20.00", "6.00"}));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0504'"), 2);
}

ZQ_INSTANTIATE_DB_TEST(PurchaseOrderKeysTest);

} // namespace
