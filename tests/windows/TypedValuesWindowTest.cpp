// What a clerk types that the books cannot take, typed through the windows of
// the sales invoice, the purchase, the journal voucher, the receipt and the
// supplier payment: each refused where
// it is typed with a message that names its field, the cell keeping its value
// and the cursor left on it; what can be taken stored exactly at the company's
// decimals, the document's totals equal to the sum of its lines and every
// balance equal to its rebuild. Then the invoice's own fields: dates that do
// not exist or lie outside every open period, the dates that follow the
// document date, a document number longer than its field, a negative price
// that reached a line without the clerk's keys, and the word that a save was done.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLFrmJournal.h"
#include "CMyDlgArHistory.h"
#include "CPOFrmPurchase.h"
#include "CZQSWinApp.h"
#include "ZQBuyingFormView.h"
#include "ZQMoney.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQStockEngine.h"
#include "ZQTestPosting.h"
#include "ZQNumberBounds.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQWindowTest.h"
#include "CExQList.h"
#include "CLIBDlgReceiveMoney.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Form = CMyBaseDBFormView;
using B = CBILLFrmBilling;
using J = CGLFrmJournal;
using P = ZQBuyingFormView;
using R = CARFrmZQReceipt1View;
using Pay = CAPFrmApPayment1View;
const quint32 kJournal = 33447, kReceipt = 33148, kPayment = 33092;

// A typed value and what becomes of it: refused, or kept as the shown text.
struct Typed {
    const char* name;
    QString text;
    bool refused;
    double kept; // the cell's value when taken, before rounding to the column's decimals
};

// The forms and the number cell the clerk types into.
struct Place {
    const char* name;
    quint32 command;
    int gridId;
    int col;
    const char* caption; // text key of the column's caption
    // The form's own answer to a negative amount (the cell emptied, this told);
    // none: the field's refusal.
    const char* negativeKey;
    // The most the cell takes (what is open of the bill settled): more is set
    // back to it with the form's word; 0: no such bound.
    double upTo = 0;
};

class TypedValuesWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        run("UPDATE ZQConfigurations SET DefItemBillType = 1, DefBuyBillType = 1, DefaultTaxType = 0, DefaultTaxRate = 7,"
            " BillDiscount = 1, MultiCurrency = 0");
        run("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')");
        const char* const accounts[][2] = {{"1100", "Cash"},  {"1130", "Receivables"},  {"1150", "Stock"},
                                           {"1190", "Input VAT"}, {"2100", "Suppliers"}, {"2150", "Output VAT"},
                                           {"4100", "Sales"}, {"5100", "Cost of sales"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsGLAccess) VALUES (?, ?, ?, 1, 1)",
                {a[0], a[1], a[1]});
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Kept"),
                            {{"CR01", 9, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 11}, {"1150", 1, 11}}},
                             {"CS01", 8, {{"1100", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 11}, {"1150", 1, 11}}},
                             {"PU02", 2, {{"1150", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}}});
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode,"
            " DefSaleWHCode, DefSaleShelf, DefBuyWHCode, DefBuyShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
            " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'PCS', 'WH1', 'S1', 'WH1', 'S1', 10, 0, 1, 1, 0)");
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH1', 'S1')");
        run("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', ?, 600, 1)", {lastMonth()});
        run("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
            " TransState, PackingRate1, PackingRate2) VALUES ('IN1', ?, 'PEN', 'WH1', 'S1', 'PCS', 100, 6, 600, 0, 0, 1, 1)",
            {lastMonth()});
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount)"
            " VALUES ('C1', 'First customer', 'First customer', 1, 0, 30, 0, 0, 0)");
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
            " VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, 7, '', '')");
        run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES ('PEN', 'S1', 'PCS', 6, 0)");
        // A bill of 1,000 open on each side, for the receipt and the payment to settle.
        run("UPDATE ZQAR SET DebtAmount = 1000 WHERE Code = 'C1'");
        run("INSERT INTO ZQArInvoice (DocNo, DocDate, DueDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
            " PayBillAmount, BillTemporary, PayBillStatus, ExchangeRate, IsCancel, IsCompleteSave)"
            " VALUES ('IV-OPEN', ?, ?, 'C1', 1, 0, 1000, 1000, 1000, 1000, 1000, 0, 1, 0, 1)",
            {lastMonth(), lastMonth()});
        run("INSERT INTO ZQAPInvoice (DocNo, DocDate, DueDate, ApCode, BillType, GRIRBillStatus, NetDebtAmount, TotalAmount,"
            " ExchangeRate, IsCancel, IsCompleteSave) VALUES ('PI-OPEN', ?, ?, 'S1', 1, 0, 1000, 1000, 1, 0, 1)",
            {lastMonth(), lastMonth()});
        QString error;
        ASSERT_EQ(BuyAPProcess(db, QStringLiteral("PI-OPEN"), kBuyApply, &error, false), 1) << error.toStdString();
        ASSERT_TRUE(ZQRecalcStockItem(db, QStringLiteral("PEN")));
    }

    static QString lastMonth() { return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy/MM/01")); }
    // Typed over a field's whole text (selected as the clerk's mouse does: the
    // invoice keeps Home for a command of its own), then Tab.
    void typeOver(Form* f, int id, const QString& text)
    {
        auto* field = f->GetDlgItemT<CBMergeEdit>(id);
        ASSERT_NE(field, nullptr);
        f->GotoDlgCtrl(id);
        settle();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
        settle();
    }
    // A date as the clerk types it, in the era the screen shows.
    static QString shownDate(const QDate& d)
    {
        return d.toString(QStringLiteral("dd/MM/")) + QString::number(d.year() + (ZQApp().IsChristianYear ? 0 : 543));
    }
    static CBInputListWnd* gridOf(Form* f, int id) { return f->GetDlgItemT<CBInputListWnd>(id); }
    // Text copied from elsewhere and pasted over what an edit holds (the
    // edit's Paste, as its menu gives it), then Tab to leave it.
    void pasteInto(QLineEdit* edit, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus(Qt::OtherFocusReason);
        settle();
        edit->selectAll();
        edit->paste();
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    }

    // A new invoice numbered in its document group, for customer C1, with a line of pens.
    B* newInvoice()
    {
        auto* f = open<B>(B::kCommand);
        if (!f)
            return nullptr;
        ui().AnswerModal([](QDialog* dlg) {
            auto* list = dlg->findChild<QListWidget*>(QStringLiteral("groups"));
            const QList<QListWidgetItem*> found = list ? list->findItems(QStringLiteral("IV"), Qt::MatchExactly) : QList<QListWidgetItem*>();
            if (found.isEmpty())
                return int(IDCANCEL);
            list->setCurrentItem(found.first());
            return int(IDOK);
        });
        for (CBRunningEdit* r : f->findChildren<CBRunningEdit*>())
            if (r->Edit() == f->GetDlgItem(B::IDC_DOCNO) && r->Button())
                QTest::mouseClick(r->Button(), Qt::LeftButton);
        settle();
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        typeCell(gridOf(f, 1), B::ColItem, 0, QStringLiteral("PEN"));
        return f;
    }
    // A new purchase from supplier S1 with a line of pens.
    Form* newPurchase()
    {
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        if (!f)
            return nullptr;
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
        typeCell(gridOf(f, P::IDC_GRID), P::ColItem, 0, QStringLiteral("PEN"));
        return f;
    }
    // A new journal voucher: cash against sales.
    J* newVoucher(const QString& no)
    {
        auto* f = open<J>(kJournal);
        if (!f)
            return nullptr;
        typeInto(f, J::IDC_DOCNO, no);
        typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("Typed values"));
        typeCell(f->Grid(), 0, 0, QStringLiteral("1100"));
        typeCell(f->Grid(), 0, 1, QStringLiteral("4100"));
        return f;
    }
    // A new receipt or payment of the open bill of the customer or supplier.
    Form* newSettling(quint32 command, int partyId, const QString& party, const QString& bill)
    {
        auto* f = open<Form>(command);
        if (!f)
            return nullptr;
        typeInto(f, partyId, party);
        typeCell(gridOf(f, R::IDC_GRID), R::ColDocNo, 0, bill);
        EXPECT_EQ(gridOf(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << "the bill is offered: " << told();
        return f;
    }
    Form* openAt(const Place& p)
    {
        switch (p.command) {
        case B::kCommand: return newInvoice();
        case CPOFrmPurchase::kCommand: return newPurchase();
        case kReceipt: return newSettling(kReceipt, R::IDC_ARCODE, QStringLiteral("C1"), QStringLiteral("IV-OPEN"));
        case kPayment: return newSettling(kPayment, Pay::IDC_APCODE, QStringLiteral("S1"), QStringLiteral("PI-OPEN"));
        default: return newVoucher(QStringLiteral("JV-TYPED"));
        }
    }
    // The decimals the column keeps.
    static int decimals(const Place& p)
    {
        const CZQSWinApp& app = ZQApp();
        return p.command == B::kCommand ? app.PricePoint : p.command == CPOFrmPurchase::kCommand ? app.QtyPoint : app.AmountPoint;
    }
    int column(const Place& p, Form* f) const
    {
        if (auto* j = qobject_cast<J*>(f))
            return p.col == 0 ? j->DebitCol() : j->CreditCol();
        return p.col;
    }
};

const Typed kTyped[] = {
    {"a negative number", QStringLiteral("-5"), true, 0},
    {"letters", QStringLiteral("abc"), true, 0},
    {"a letter after digits", QStringLiteral("12x"), true, 0},
    {"ten to the twentieth", QStringLiteral("1e20"), true, 0},
    {"the largest double", QStringLiteral("1e308"), true, 0},
    {"infinity", QStringLiteral("inf"), true, 0},
    {"fifteen digits", QStringLiteral("999999999999999"), true, 0},
    {"more decimals than kept", QStringLiteral("3.456789"), false, 3.456789},
    {"zero", QStringLiteral("0"), false, 0},
    {"the largest that is kept", QStringLiteral("999,999,999,999"), false, 999999999999.0},
};

const Place kPlaces[] = {
    {"invoice price", B::kCommand, 1, B::ColPrice, "PERPRICE", nullptr},
    {"purchase quantity", CPOFrmPurchase::kCommand, P::IDC_GRID, P::ColQty, "ITEMQTY", nullptr},
    {"journal debit", kJournal, 0, 0, "DEBIT", "MSG_AMOUNT_NEGATIVE"},
    {"receipt amount", kReceipt, R::IDC_GRID, R::ColPay, "CUT_PAY_AMOUNT", nullptr, 1000},
    {"payment amount", kPayment, Pay::IDC_GRID, Pay::ColPay, "CUT_PAY_AMOUNT", nullptr, 1000},
};

} // namespace

TEST_P(TypedValuesWindows, EachNumberCellRefusesWhatTheBooksCannotKeepAndNamesItsColumn)
{
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        Form* f = openAt(p);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = p.gridId ? gridOf(f, p.gridId) : static_cast<J*>(f)->Grid();
        ASSERT_NE(g, nullptr);
        const int col = column(p, f);
        for (const Typed& t : kTyped) {
            SCOPED_TRACE(t.name);
            typeCell(g, col, 0, QStringLiteral("7"));
            const QString before = g->GetData(col, 0);
            ui().Clear();
            typeCell(g, col, 0, t.text);
            if (p.negativeKey && t.text.startsWith(QLatin1Char('-'))) {
                EXPECT_EQ(ui().LastMessage(), ZQRes(p.negativeKey)) << told();
                EXPECT_TRUE(g->GetData(col, 0).trimmed().isEmpty());
            } else if (t.refused) {
                ASSERT_FALSE(ui().Messages().isEmpty()) << "refused without a word";
                const QString told = ui().Messages().first();
                EXPECT_TRUE(told.contains(ZQRes(p.caption))) << told.toStdString() << ": the column is named";
                EXPECT_TRUE(told.contains(t.text)) << told.toStdString() << ": what was refused is said";
                EXPECT_EQ(g->GetData(col, 0), before) << "the cell keeps its value";
                EXPECT_EQ(g->GetSelectCol(), col) << "the cursor stays on the cell";
                EXPECT_EQ(g->GetSelectRow(), 0);
            } else if (p.upTo > 0 && t.kept > p.upTo) {
                // More than the bill has open: the form says so and takes what is open.
                EXPECT_FALSE(ui().Messages().isEmpty()) << "set back without a word";
                EXPECT_EQ(g->GetData(col, 0), MoneyType(p.upTo, decimals(p))) << told();
            } else {
                // Taken (a zero price is only warned about): the cell holds it at the column's decimals.
                EXPECT_EQ(g->GetData(col, 0), MoneyType(t.kept, decimals(p))) << told();
            }
        }
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        settle();
        ui().Clear();
    }
}

TEST_P(TypedValuesWindows, WhatIsTakenIsStoredExactlyAndTheTotalsAreTheLines)
{
    // An invoice of 3 pens at 1,234.567 (kept at 1,234.57): 3,703.71 before VAT.
    B* f = newInvoice();
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(B::IDC_DOCNO).trimmed();
    CBInputListWnd* g = gridOf(f, 1);
    typeCell(g, B::ColQty, 0, QStringLiteral("3"));
    typeCell(g, B::ColPrice, 0, QStringLiteral("1234.567"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number("SELECT Price FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), 1234.57);
    EXPECT_EQ(number("SELECT Amount FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), 3703.71);
    EXPECT_EQ(frame()->StatusBarText(), ZQRes("SAVE_COMPLETE")) << "the clerk sees the save was done";
    bar(ZQRecCmd::Close);

    // A journal voucher of 0.125 kept at 0.13 on both sides.
    J* j = newVoucher(QStringLiteral("JV-EXACT"));
    ASSERT_NE(j, nullptr);
    typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("0.125"));
    typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("0.125"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(number("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = 'JV-EXACT'"), 0.13) << told();
    EXPECT_EQ(number("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = 'JV-EXACT'"), 0.13);
    bar(ZQRecCmd::Close);
    ZQConsumeStockQueue(db());
    expectBooksSound("after the exact documents");
}

TEST_P(TypedValuesWindows, ANegativePriceThatReachedALineIsRefusedAtTheSave)
{
    // A line's price written below zero by no key of the clerk's (an import, a
    // price list): the save names the line and the column, and keeps nothing.
    B* f = newInvoice();
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(B::IDC_DOCNO).trimmed();
    CBInputListWnd* g = gridOf(f, 1);
    typeCell(g, B::ColQty, 0, QStringLiteral("5"));
    g->SetData(QStringLiteral("-10.00"), B::ColPrice, 0);
    g->SetData(QStringLiteral("-50.00"), B::ColAmount, 0);
    f->RecalcBillTotals(); // as the code that wrote the line does
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    ASSERT_FALSE(ui().Messages().isEmpty());
    EXPECT_TRUE(ui().Messages().first().contains(ZQRes("PERPRICE"))) << told();
    EXPECT_EQ(g->GetSelectCol(), int(B::ColPrice)) << "the cursor goes to the refused cell";
    // Mended, it is kept, its totals the sum of its line.
    typeCell(g, B::ColPrice, 0, QStringLiteral("10"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ZQConsumeStockQueue(db());
    expectBooksSound("after the mended invoice");
}

TEST_P(TypedValuesWindows, TheInvoiceDatesAnswerWhatIsTyped)
{
    B* f = newInvoice();
    ASSERT_NE(f, nullptr);
    auto* date = f->GetDlgItemT<CBMergeEdit>(B::IDC_DOCDATE);
    ASSERT_NE(date, nullptr);
    const QString today = date->GetData();
    // Dates that do not exist: refused with the field named, the old date back, the cursor in the field.
    for (const QString& typed : {QStringLiteral("31/02/2569"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        ui().Clear();
        typeOver(f, B::IDC_DOCDATE, typed);
        ASSERT_FALSE(ui().Messages().isEmpty()) << "refused without a word";
        EXPECT_TRUE(ui().Messages().first().contains(ZQRes("DOCNO_DATE"))) << told();
        EXPECT_EQ(date->GetData(), today);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == date || date->isAncestorOf(focus)))
            << "the cursor is back in the date, not " << (focus ? focus->metaObject()->className() : "none") << " "
            << (focus && focus->parentWidget() ? focus->parentWidget()->metaObject()->className() : "") << told();
    }
    // A date no open period covers: refused at the field.
    ui().Clear();
    typeOver(f, B::IDC_DOCDATE, shownDate(QDate::currentDate().addYears(5)));
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes("DATE_CLOSE_PERIOD"))) << told();
    // A changed date: the tax invoice is dated with it, the due date keeps the customer's 30 days.
    const QDate earlier = QDate::currentDate().addDays(-3);
    typeOver(f, B::IDC_CREDITDAY, QStringLiteral("30"));
    ui().Clear();
    typeOver(f, B::IDC_DOCDATE, shownDate(earlier));
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXDATE)->GetDate(), earlier) << told();
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(B::IDC_DUEDATE)->GetDate(), earlier.addDays(30)) << told();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

TEST_P(TypedValuesWindows, ADateNoOpenPeriodCoversIsRefusedWhereItIsTypedAndStillAtTheSave)
{
    // A receipt of the open bill dated five years on: told when the date is
    // left, the cursor back in it; saved so, refused again and nothing kept.
    Form* f = newSettling(kReceipt, R::IDC_ARCODE, QStringLiteral("C1"), QStringLiteral("IV-OPEN"));
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(R::IDC_DOCNO).trimmed();
    auto* date = f->GetDlgItemT<CBMergeEdit>(R::IDC_DOCDATE);
    ASSERT_NE(date, nullptr);
    const auto cursorInDate = [date] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == date || date->isAncestorOf(focus));
    };
    ui().Clear();
    typeOver(f, R::IDC_DOCDATE, shownDate(QDate::currentDate().addYears(5)));
    EXPECT_TRUE(ui().Messages().contains(ZQRes("DATE_CLOSE_PERIOD"))) << told();
    EXPECT_TRUE(cursorInDate()) << "the cursor left the date";
    ui().Clear();
    ui().Answer(IDNO); // whatever else the save asks
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes("DATE_CLOSE_PERIOD"))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_TRUE(cursorInDate()) << "the cursor is not on the refused date";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    expectBooksSound("after the refused receipt");
}

TEST_P(TypedValuesWindows, ADocumentNumberLongerThanItsFieldIsToldNotCutUnseen)
{
    J* f = open<J>(kJournal);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    typeInto(f, J::IDC_DOCNO, QStringLiteral("JV-0123456789-0123456789"), false);
    ASSERT_FALSE(ui().Messages().isEmpty()) << "the keys past the field's length went without a word";
    EXPECT_TRUE(ui().Messages().first().contains(QStringLiteral("20"))) << told();
    EXPECT_EQ(ui().Messages().size(), 1) << "told once, not at every key";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

TEST_P(TypedValuesWindows, TheCustomerHistoryRefusesACodeNoCustomerHas)
{
    // The history opened from the main window's command; a code typed and left.
    QStringList shown;
    QString summaryOfC1;
    ui().AnswerModal([&](QDialog* dlg) {
        auto* h = qobject_cast<CMyDlgArHistory*>(dlg);
        if (!h)
            return int(IDCANCEL);
        h->show();
        settle();
        for (const QString& code : {QStringLiteral("NOBODY"), QStringLiteral("C1")}) {
            ui().Clear();
            h->CodeField->setFocus();
            QTest::keyClick(h->CodeField->lineEdit(), Qt::Key_End);
            QTest::keyClick(h->CodeField->lineEdit(), Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(h->CodeField->lineEdit(), code);
            QTest::keyClick(h->CodeField->lineEdit(), Qt::Key_Tab);
            settle();
            shown << ui().Messages().join(QLatin1Char('|'));
        }
        summaryOfC1 = h->SummaryList->count() > 0 ? h->SummaryList->item(0)->text() : QString();
        return int(IDCANCEL);
    });
    frame()->OnCommand(33536);
    settle();
    ASSERT_EQ(shown.size(), 2) << told();
    EXPECT_TRUE(shown[0].contains(ZQRes("SET_ARCODE_WRONG")) && shown[0].contains(QStringLiteral("NOBODY"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].isEmpty()) << shown[1].toStdString();
    EXPECT_EQ(summaryOfC1, QStringLiteral("First customer"));
}

// Text holding a tab, a control character, an escape or a line break: the
// field refuses it when it is left, naming itself, and the save refuses it
// again, so that none of it is kept (a refusal told and then saved anyway
// is none).
TEST_P(TypedValuesWindows, TextAFieldRefusesIsToldWhereItIsTypedAndRefusedAtTheSave)
{
    const quint32 kCustomerCard = 33141;
    const struct {
        const char* name;
        quint32 command;
        int id;
        const char* table;
    } fields[] = {
        {"receipt remark", kReceipt, R::IDC_REMARK, "ZQReceipt1"},
        {"customer card code", kCustomerCard, 1003, "ZQAR"},
        {"journal voucher number", kJournal, J::IDC_DOCNO, "ZQTrans"},
    };
    const QString bad[] = {QStringLiteral("A\tB"), QStringLiteral("A") + QChar(1) + QStringLiteral("B"),
                           QStringLiteral("A") + QChar(0x1b) + QStringLiteral("B"), QStringLiteral("A\nB")};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        // The document or card, whole but for the field.
        Form* f = nullptr;
        if (field.command == kReceipt) {
            f = newSettling(kReceipt, R::IDC_ARCODE, QStringLiteral("C1"), QStringLiteral("IV-OPEN"));
        } else if (field.command == kCustomerCard) {
            f = open<Form>(kCustomerCard);
            if (f) {
                typeInto(f, 1046, QStringLiteral("Pasted customer"));
                typeInto(f, 1050, QStringLiteral("12 River Road"));
            }
        } else {
            J* j = newVoucher(QStringLiteral("JV-PASTE"));
            f = j;
            if (j) {
                typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("10"));
                typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("10"));
            }
        }
        ASSERT_NE(f, nullptr);
        const long before = count(QString::fromLatin1(field.table));
        QWidget* w = f->GetDlgItem(field.id);
        ASSERT_NE(w, nullptr);
        const QString name = ZQFieldName(w);
        ASSERT_FALSE(name.isEmpty()) << "the field has a name to be told by";
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (auto* m = qobject_cast<CBMergeEdit*>(w))
            edit = m->lineEdit();
        if (auto* r = qobject_cast<CBRunningEdit*>(w))
            edit = r->Edit();
        ASSERT_NE(edit, nullptr) << w->metaObject()->className();
        for (const QString& text : bad) {
            SCOPED_TRACE(text.toStdString());
            ui().Clear();
            pasteInto(edit, text);
            ASSERT_EQ(edit->text(), text) << "the paste reached the field";
            ASSERT_FALSE(ui().Messages().isEmpty()) << "taken without a word by " << w->metaObject()->className();
            EXPECT_TRUE(ui().Messages().first().contains(name)) << told();
            ui().Clear();
            if (field.command == kReceipt)
                answerCash(QStringLiteral("1000")); // what the receipt's save asks for
            ui().Answer(IDNO);                      // whatever else the save would ask
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QString::fromLatin1(field.table)), before) << "saved with it: " << told();
            ASSERT_FALSE(ui().Messages().isEmpty()) << "the save said nothing";
            EXPECT_TRUE(ui().Messages().first().contains(name)) << told();
        }
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        settle();
        ui().Clear();
    }
    expectBooksSound("after the refused texts");
}

TEST_P(TypedValuesWindows, AnAmountPastTheLargestIsRefusedAtTheSaveWithItsColumnAndTheLimit)
{
    // A million pens at 9,999,999 each: every number typed is one the books
    // keep, the line's amount is not.
    B* f = newInvoice();
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(B::IDC_DOCNO).trimmed();
    CBInputListWnd* g = gridOf(f, 1);
    typeCell(g, B::ColQty, 0, QStringLiteral("1000000"));
    typeCell(g, B::ColPrice, 0, QStringLiteral("9999999"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    ASSERT_FALSE(ui().Messages().isEmpty()) << "refused without a word";
    const QString first = ui().Messages().first();
    EXPECT_TRUE(first.contains(g->GetColumnCaption(B::ColAmount))) << first.toStdString() << ": the column is named";
    EXPECT_TRUE(first.contains(MoneyType(kZQLargestTypedNumber, 2))) << first.toStdString() << ": the limit is named";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

TEST_P(TypedValuesWindows, ANulInTheFindListsSearchMatchesNoRow)
{
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    // The stored invoice IV-OPEN is there to be found.
    int all = -1, withNul = -1, plain = -1;
    ui().AnswerModal([&](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        list->show();
        settle();
        all = list->Table()->rowCount();
        QLineEdit* search = list->SearchEdit();
        QGuiApplication::clipboard()->setText(QStringLiteral("OPEN") + QChar(0));
        search->setFocus();
        search->selectAll();
        search->paste();
        settle();
        withNul = list->Table()->rowCount();
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral("OPEN"));
        settle();
        plain = list->Table()->rowCount();
        return int(IDCANCEL);
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_GE(all, 1) << told();
    EXPECT_EQ(plain, 1) << "the search finds the invoice";
    EXPECT_EQ(withNul, 0) << "a search holding a NUL matched rows";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

TEST_P(TypedValuesWindows, AMoneyDialogLeftUntouchedAsksNothing)
{
    // The receipt's money dialog opened (F7) and left with Escape, nothing typed.
    Form* f = newSettling(kReceipt, R::IDC_ARCODE, QStringLiteral("C1"), QStringLiteral("IV-OPEN"));
    ASSERT_NE(f, nullptr);
    bool opened = false;
    ui().Clear();
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg)
            return int(IDCANCEL);
        opened = true;
        dlg->show();
        QApplication::setActiveWindow(dlg);
        settle();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg, Qt::Key_Escape);
        settle();
        return dlg->Result();
    });
    f->GotoDlgCtrl(R::IDC_REMARK);
    key(Qt::Key_F7);
    settle();
    EXPECT_TRUE(opened) << told();
    EXPECT_TRUE(ui().Messages().isEmpty()) << "asked about a dialog not touched: " << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

TEST_P(TypedValuesWindows, AStoredPaymentOnlyLookedAtAsksNothingOnClosing)
{
    // A payment of the open bill, paid in cash and saved.
    Form* f = newSettling(kPayment, Pay::IDC_APCODE, QStringLiteral("S1"), QStringLiteral("PI-OPEN"));
    ASSERT_NE(f, nullptr);
    const QString no = QStringLiteral("PV-LOOK");
    typeInto(f, Pay::IDC_DOCNO, no);
    answerCash(QStringLiteral("1000"));
    key(Qt::Key_F7);
    QApplication::setActiveWindow(frame());
    settle();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    // Found again, its money looked at and closed with OK as it was, and left.
    findRow(no);
    ASSERT_EQ(f->GetDlgItemText(Pay::IDC_DOCNO).trimmed(), no) << told();
    ui().Clear();
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        settle();
        dlg->GetDlgItemT<QPushButton>(1008)->click();
        return dlg->Result();
    });
    key(Qt::Key_F7);
    QApplication::setActiveWindow(frame());
    settle();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << "still open after: " << told();
    EXPECT_TRUE(ui().Messages().isEmpty()) << "asked about a payment only looked at: " << told();
    closeWindows();
    expectBooksSound("after the payment looked at");
}

ZQ_INSTANTIATE_DB_TEST(TypedValuesWindows);
