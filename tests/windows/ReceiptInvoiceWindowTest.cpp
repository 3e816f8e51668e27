// A company that records its goods receipts and their purchase invoices as
// documents apart, as its clerk switches it in the company settings window,
// and the supplier's return and debit notes under it and without it: the
// tax number left to the supplier's own document, the goods lines held to
// what the kind of note changes, the bill's amounts before its goods, and
// what the saved lines say about moving stock.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgSysConfigOption.h"
#include "CMyFrmSysConfig.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "CZQSWinApp.h"
#include "ZQFormDriver.h"
#include "ZQNoteForm.h"
#include "ZQStockEngine.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using N = ZQNoteForm;

class ReceiptInvoiceWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        run("UPDATE ZQConfigurations SET DefBuyBillType = 1, DefaultTaxType = 0, DefaultTaxRate = 7");
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        for (const char* a : {"1140", "1190", "2100"})
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a, a});
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Notes"),
                            {{"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"RT01", 5, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}, {"1140", 1, 4}}},
                             {"RT02", 50, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}}},
                             {"SD01", 6, {{"1140", 0, 2}, {"1190", 0, 3}, {"1140", 0, 4}, {"2100", 1, 1}}},
                             {"SD02", 51, {{"1140", 0, 2}, {"1190", 0, 3}, {"2100", 1, 1}}}});
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
            " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax,"
            " StockProcess, ActiveStatus, CanMakePO)"
            " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'PCS', 'WH1', 'S1', 'WH1', 'S1', 10, 0, 1, 1, 0)");
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH1', 'S1')");
        run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES ('PEN', 'S1', 'PCS', 6, 0)");
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
            " VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, 7, '', '')");
    }

    static std::string s(const QString& t) { return t.toStdString(); }
    // The two switches set in the company settings window's option list with
    // the space key and kept by the bar's save; the program reads them at once.
    void switchReceiptInvoice(bool on, bool unlock)
    {
        using F = CMyFrmSysConfig;
        auto* f = open<F>(F::kCommand);
        ASSERT_NE(f, nullptr);
        CMyDlgSysConfigOption* o = f->Options();
        auto* list = o->findChild<QTableWidget*>();
        ASSERT_NE(list, nullptr);
        for (const auto& [column, wanted] : {std::pair{"IsReceiptInvoice", on}, std::pair{"IsReceiptLineUnlock", unlock}}) {
            const int row = o->RowOf(QString::fromLatin1(column));
            ASSERT_GE(row, 0) << column;
            EXPECT_TRUE(o->RowText(row).contains(ZQRes(column[9] == 'L' ? "SET_RECEIPT_LINE_UNLOCK" : "SET_RECEIPT_INVOICE")));
            if (o->IsRowChecked(row) != wanted) {
                list->setFocus();
                list->setCurrentCell(row, 0);
                QTest::keyClick(list, Qt::Key_Space);
            }
            EXPECT_EQ(o->IsRowChecked(row), wanted) << column;
        }
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsReceiptInvoice FROM ZQConfigurations")), on ? "1" : "0");
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsReceiptLineUnlock FROM ZQConfigurations")), unlock ? "1" : "0");
        EXPECT_EQ(ZQApp().IsReceiptInvoice, on ? 1 : 0);
        EXPECT_EQ(ZQApp().IsReceiptLineUnlock, unlock ? 1 : 0);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }

    // Ten pens at 6 bought from S1 on the purchase form, under its tax invoice; its number.
    QString buyPens()
    {
        using B = ZQBuyingFormView;
        auto* f = open<CMyEspeciallyFormView>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, 1023);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        // The supplier's tax invoice, which a purchase carrying VAT names.
        typeInto(f, CPOFrmPurchase::IDC_TAXNO, QStringLiteral("TX-") + no);
        typeCell(f->GetDlgItemT<CBInputListWnd>(B::IDC_GRID), B::ColItem, 0, QStringLiteral("PEN"));
        typeCell(f->GetDlgItemT<CBInputListWnd>(B::IDC_GRID), B::ColQty, 0, QStringLiteral("10"));
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        ZQConsumeStockQueue(db());
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    // The tax number's button (1016) of a form.
    static QToolButton* taxButton(QWidget* f)
    {
        for (auto* b : f->findChildren<QToolButton*>())
            if (b->property("ZQCtrlId").toInt() == 1016)
                return b;
        return nullptr;
    }
    // The kinds of the goods grid's quantity, price, discount and amount columns, as "q p d a":
    // E an editable number or text, L a locked one.
    static std::string kinds(N* f)
    {
        std::string out;
        for (int col : {N::ColQty, N::ColPrice, N::ColDiscount, N::ColAmount}) {
            const int k = f->Grid()->GetColStyle(col);
            out += (k == GRID_NUMBER || k == GRID_TEXT) ? 'E' : (k == GRID_NUMBER_LOCKED || k == GRID_TEXT_LOCKED) ? 'L' : '?';
        }
        return out;
    }
};

} // namespace

// Each supplier's note without the setting, under it, and under it with its
// lines unlocked, of either kind: what the window offers the clerk, what the
// bill's line holds before its goods, and what the saved lines say of stock.
TEST_P(ReceiptInvoiceWindows, TheSuppliersNotesFollowTheReceiptsWhereTheCompanyKeepsThemApart)
{
    enum Setting { Off, On, Unlocked };
    const struct Case {
        const char* name;
        quint32 command;
        int typeId;
        bool debit;
        Setting setting;
        int type;           // the kind of note: 0 goods, 1 a price changed
        const char* kinds;  // quantity, price, discount, amount
        const char* diff;   // the bill's difference and correct amount once named
        const char* correct;
        int stockProcess;   // what each saved line says of moving stock
    } cases[] = {
        {"return note, off, goods back", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, Off, 0, "EEEL", "64.20", "", 0},
        {"return note, off, price lowered", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, Off, 1, "EEEL", "64.20", "", 2},
        {"return note, on, goods back", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, On, 0, "LLLL", "", "64.20", 0},
        {"return note, on, price lowered", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, On, 1, "LLEL", "", "64.20", 1},
        {"return note, unlocked, goods back", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, Unlocked, 0, "ELLL", "", "64.20", 0},
        {"return note, unlocked, price lowered", CPOFrmStkRefund::kCommand, CPOFrmStkRefund::IDC_NOTETYPE, false, Unlocked, 1, "LEEL", "", "64.20", 1},
        {"debit note, off, goods added", CPOFrmInvCreditNote::kCommand, CPOFrmInvCreditNote::IDC_NOTETYPE, true, Off, 0, "EEEL", "64.20", "128.40", 0},
        {"debit note, on, price raised", CPOFrmInvCreditNote::kCommand, CPOFrmInvCreditNote::IDC_NOTETYPE, true, On, 1, "LLEL", "", "64.20", 1},
        {"debit note, unlocked, goods added", CPOFrmInvCreditNote::kCommand, CPOFrmInvCreditNote::IDC_NOTETYPE, true, Unlocked, 0, "ELLL", "", "64.20", 0},
        {"debit note, unlocked, price raised", CPOFrmInvCreditNote::kCommand, CPOFrmInvCreditNote::IDC_NOTETYPE, true, Unlocked, 1, "LEEL", "", "64.20", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switchReceiptInvoice(c.setting != Off, c.setting == Unlocked);
        const QString purchase = buyPens();
        ASSERT_FALSE(purchase.isEmpty()) << told();

        auto* f = open<N>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, 1023);
        ASSERT_FALSE(no.isEmpty()) << told();
        // The tax number is the supplier's own, typed from its document where the receipts are kept apart.
        QToolButton* draw = taxButton(f);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->isEnabled(), c.setting == Off);
        if (c.debit)
            EXPECT_EQ(s(f->InvoiceGrid()->GetColumnCaption(N::InvNo)), s(ZQRes(c.setting == Off ? "PO_DOCNO" : "PO_DOCNO_IR")));
        typeInto(f, N::IDC_ARCODE, QStringLiteral("S1"));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("T-") + no);
        auto* type = f->GetDlgItemT<CBMergeEdit>(c.typeId);
        ASSERT_NE(type, nullptr);
        // Chosen away and back, so that the kinds are those of the type chosen, whatever came before.
        ZQFormDriver::Choose(type, 1 - c.type);
        settle();
        ZQFormDriver::Choose(type, c.type);
        settle();
        EXPECT_EQ(kinds(f), c.kinds);

        // The purchase named: 60 and its VAT.
        typeCell(f->InvoiceGrid(), N::InvNo, 0, purchase);
        EXPECT_EQ(s(f->InvoiceGrid()->GetData(N::InvOld, 0).trimmed()), "64.20") << told();
        EXPECT_EQ(s(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed()), c.diff);
        EXPECT_EQ(s(f->InvoiceGrid()->GetData(N::InvTrue, 0).trimmed()), c.correct);

        // Its goods pulled in (F9) and the note saved.
        f->InvoiceGrid()->Select(N::InvNo, 0);
        f->setFocus();
        key(Qt::Key_F9);
        ASSERT_EQ(s(f->Grid()->GetData(N::ColItem, 0).trimmed()), "PEN") << told();
        EXPECT_EQ(kinds(f), c.kinds) << "the lines pulled in keep the kinds";
        bar(ZQRecCmd::Save);
        const QString lines = QLatin1String(c.debit ? "ZQDebitNoteSub2" : "ZQStkRefundSub");
        ASSERT_EQ(count(lines, QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT StockProcess FROM %1 WHERE DocNo = ?").arg(lines), {no}), QString::number(c.stockProcess));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CauseType FROM %1 WHERE DocNo = ?").arg(lines), {no}), QString::number(c.type));
        ZQConsumeStockQueue(db());
        expectBooksSound(c.name);
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        ASSERT_EQ(windowCount(), 0) << told();
    }
}

ZQ_INSTANTIATE_DB_TEST(ReceiptInvoiceWindows);
