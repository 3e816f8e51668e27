// Return notes and debit notes of a supplier as a clerk keys them, against a
// credit purchase of ten pens at 6 (VAT added) and two exempt books at 20: a
// table of notes (goods sent back that lower the invoice, goods sent back that
// leave an open credit, a price lowered, goods added, a price raised in
// foreign money), each saved, reopened, edited and then cancelled or deleted;
// after every step the supplier's debt and its rebuild, the bill balances,
// what is still returnable on the invoice lines, the stock and its cost, and
// the voucher, with the ledger and stock invariants holding.

#include "CMyDlgDocMovement.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "CZQProcess.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

using N = ZQNoteForm;

class SupplierNoteTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2100', 'Suppliers', 2), ('5100', 'Cost of goods', 5)");
        // Goods bought on credit; goods sent back (5) and a price lowered (50)
        // take the debt off, the goods and the input VAT back.
        postingFormats({
            {"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
            {"RT01", 5, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}, {"1140", 1, 4}}},
            {"RT02", 50, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}}},
            {"DN01", 6, {{"1140", 0, 2}, {"1190", 0, 3}, {"1140", 0, 4}, {"2100", 1, 1}}},
            {"DN02", 51, {{"1140", 0, 2}, {"1190", 0, 3}, {"2100", 1, 1}}},
        });
        buyOnCredit(QStringLiteral("PI1"), {{"PEN", "10"}, {"BOOK", "2"}});
        if (HasFatalFailure())
            return;
        ASSERT_DOUBLE_EQ(debt(), 104.2);
        note = std::make_unique<CPOFrmStkRefund>();
        debit = std::make_unique<CPOFrmInvCreditNote>();
        for (N* n : {static_cast<N*>(note.get()), static_cast<N*>(debit.get())}) {
            n->InitialUpdate();
            n->CreateGLTransOption = 1;
        }
    }
    void TearDown() override
    {
        note.reset();
        debit.reset();
        ZQApp().IsMultiCurrency = 0;
        PurchaseFixture::TearDown();
    }

    // A note's header as a clerk keys it: number (also its tax number), 20 March, the supplier, the kind.
    void keyNote(N& n, const QString& no, int type, const QString& date = QStringLiteral("20/03/2569"))
    {
        n.OnRecNew();
        n.SetDlgItemText(N::IDC_DOCNO, no);
        n.SetDlgItemText(N::IDC_TAXNO, no);
        n.GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(date);
        n.GetDlgItemT<CBMergeEdit>(N::IDC_TAXDATE)->SetData(date);
        ZQFormDriver::TypeField(n.GetDlgItemT<CBMergeEdit>(N::IDC_ARCODE), QStringLiteral("S1"));
        ZQFormDriver::Choose(n.GetDlgItemT<CBMergeEdit>(n.Kind().noteTypeId), type);
    }
    void keyNote(const QString& no, int type, const QString& date = QStringLiteral("20/03/2569")) { keyNote(*note, no, type, date); }
    // A goods line taken from the purchase.
    void keyGoods(N& n, int row, const char* item, const char* qty, const char* price = "")
    {
        ZQFormDriver::TypeCell(n.Grid(), N::ColItem, row, item);
        ZQFormDriver::TypeCell(n.Grid(), N::ColInvoice, row, "PI1");
        if (*qty)
            ZQFormDriver::TypeCell(n.Grid(), N::ColQty, row, qty);
        if (*price)
            ZQFormDriver::TypeCell(n.Grid(), N::ColPrice, row, price);
    }
    void keyGoods(int row, const char* item, const char* qty, const char* price = "") { keyGoods(*note, row, item, qty, price); }
    double debt() { return num("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'"); }
    double stock(const char* item) { return num("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}); }
    double returnable(const char* item) { return num("SELECT CNQty FROM ZQAPInvoiceSub WHERE DocNo = 'PI1' AND ItemCode = ?", {item}); }
    double invoiceBalance() { return num("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = 'PI1'"); }
    // The supplier's debt equals its rebuild, the stock a replay, the books hold.
    void expectSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        for (const char* item : {"PEN", "BOOK"}) {
            const double kept = stock(item);
            ASSERT_TRUE(ZQRecalcStockItem(db(), item));
            EXPECT_DOUBLE_EQ(stock(item), kept) << when << ": " << item;
        }
        CZQProcess p(&db());
        ASSERT_EQ(p.apRecalculate("S1", "", 3, 0), kZQProcessOk) << when;
        // The card by the debt rule (in baht, the notes in dollars at their
        // rates); the period's state the card's figure.
        QHash<QString, double> rule;
        ASSERT_TRUE(CZQProcess::PartnerBalances(db(), true, rule));
        EXPECT_NEAR(debt(), rule.value(QStringLiteral("S1")), 0.001) << when;
        EXPECT_NEAR(num("SELECT EndAmount FROM ZQAPPeriodState WHERE ApCode = 'S1' AND PeriodNo = 3"), debt(), 0.001) << when;
    }

    std::unique_ptr<CPOFrmStkRefund> note;
    std::unique_ptr<CPOFrmInvCreditNote> debit;
};

struct NoteCase {
    const char* name;
    bool credit;            // a return note; else a debit note
    int type;               // 0 goods sent back (added), 1 a price lowered (raised)
    double rate;            // the note's exchange rate (1: home money)
    bool reduceInvoice;     // the note lowers the invoice it names
    const char* qty;        // typed quantity (empty: as the invoice line has left)
    const char* price;      // typed price (empty: the invoice's)
    double net, vat;
    double pensMoved;       // pens that leave stock (a return note) or come in (a debit note)
    QStringList lines;      // the voucher
    const char* editQty;    // the quantity after the edit
    double editNet;
    const char* undo;       // "cancel" or "delete"
};

const NoteCase kNotes[] = {
    {"goods back, the invoice lowered", true, 0, 1, true, "3", "", 19.26, 1.26, 3, {"2100 19.26/0", "1140 0/18", "1190 0/1.26"}, "4",
     25.68, "cancel"},
    {"goods back, an open credit", true, 0, 1, false, "2", "", 12.84, 0.84, 2, {"2100 12.84/0", "1140 0/12", "1190 0/0.84"}, "1",
     6.42, "delete"},
    {"a price lowered", true, 1, 1, true, "", "1", 10.70, 0.70, 0, {"2100 10.7/0", "1140 0/10", "1190 0/0.7"}, "", 10.70, "delete"},
    {"goods added", false, 0, 1, false, "2", "", 12.84, 0.84, 2, {"1140 12/0", "1190 0.84/0", "2100 0/12.84"}, "3", 19.26, "cancel"},
    // Fifty satang more a pen in money at 30 to the baht: the voucher in baht.
    {"a price raised in foreign money", false, 1, 30, false, "", "0.5", 5.35, 0.35, 0, {"1140 150/0", "1190 10.5/0", "2100 0/160.5"},
     "", 5.35, "delete"},
};

TEST_P(SupplierNoteTest, NotesSavedReopenedEditedAndUndoneKeepTheBooks)
{
    int n = 0;
    for (const NoteCase& c : kNotes) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        N& form = c.credit ? static_cast<N&>(*note) : static_cast<N&>(*debit);
        const ZQNoteKind& kind = form.Kind();
        const QString header = QLatin1String(kind.header), lines = QLatin1String(kind.lines), invoices = QLatin1String(kind.invoices),
                      noteColumn = QLatin1String(kind.noteColumn);
        const QString no = QStringLiteral("%1%2").arg(QLatin1String(c.credit ? "RT" : "DN")).arg(++n, 4, 10, QLatin1Char('0'));
        const double debtBefore = debt(), pensBefore = stock("PEN"), balanceBefore = invoiceBalance();
        const double sign = c.credit ? -1 : 1;
        const int source = c.credit ? 3 : 4;
        ZQApp().IsMultiCurrency = c.rate != 1 ? 1 : 0;
        exec("UPDATE ZQConfigurations SET MultiCurrency = ?", {ZQApp().IsMultiCurrency});

        keyNote(form, no, c.type);
        if (c.rate != 1) {
            // As the other header details give them.
            form.CurrencyCode = QStringLiteral("USD");
            form.ExchangeRate = c.rate;
        }
        if (c.reduceInvoice)
            form.GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->click();
        ZQFormDriver::TypeCell(form.InvoiceGrid(), N::InvNo, 0, "PI1");
        EXPECT_EQ(form.InvoiceGrid()->GetData(N::InvOld, 0), MoneyType(104.2, 2));
        keyGoods(form, 0, "PEN", c.qty, c.price);
        EXPECT_EQ(form.GetDlgItemText(N::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(form.GetDlgItemText(N::IDC_TAXAMOUNT), MoneyType(c.vat, 2));
        ASSERT_EQ(form.RecSave(), 1) << told(ui);

        EXPECT_EQ(count(header, QStringLiteral("DocNo = '%1' AND IsCompleteSave = 1 AND ApCode = 'S1' AND CauseType = %2 AND ExchangeRate = %3")
                                    .arg(no)
                                    .arg(c.type)
                                    .arg(c.rate)),
                  1);
        if (c.credit) {
            EXPECT_EQ(count(header, QStringLiteral("DocNo = '%1' AND BillType = 0").arg(no)), 1);
        }
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT NetDebtAmount FROM %1 WHERE DocNo = ?").arg(header), {no}), c.net);
        // The debt kept in baht at the note's rate.
        EXPECT_NEAR(debt(), debtBefore + sign * ZQRound(c.net * c.rate, 2), 0.001);
        // A note that lowers the invoice is no bill of its own; one that does not is open for its amount.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(header), {no}), c.reduceInvoice ? 0 : c.net);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore - (c.reduceInvoice ? c.net : 0));
        EXPECT_EQ(count(invoices, QStringLiteral("%1 = '%2' AND InvoiceNo = 'PI1'").arg(noteColumn, no)), 1);
        // A price changed names the goods the invoice line has left and moves none.
        EXPECT_EQ(count(lines, QStringLiteral("DocNo = '%1' AND TempQty = %2 AND DiscQty = %3")
                                   .arg(no, QLatin1String(*c.qty ? c.qty : "10"))
                                   .arg(c.pensMoved)),
                  1);
        EXPECT_NEAR(num(QStringLiteral("SELECT HomeAmount FROM %1 WHERE DocNo = ?").arg(lines), {no}), (c.net - c.vat) * c.rate, 0.001)
            << "the goods in home money";
        const double returned = c.credit ? c.pensMoved : 0;
        EXPECT_DOUBLE_EQ(returnable("PEN"), 10 - returned);
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore + sign * c.pensMoved);
        if (c.credit && c.pensMoved > 0) {
            EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkRefundSub WHERE DocNo = ?", {no}), 6 * c.pensMoved)
                << "sent back at the running cost";
        }
        EXPECT_EQ(count("processdoc", QStringLiteral("DocNo = '%1' AND DocType = %2").arg(no).arg(kind.processDocType)), 1);
        EXPECT_EQ(count("ZQInputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = %2").arg(no).arg(kind.taxFrom)), 1);
        EXPECT_EQ(voucher(no, source), c.lines);
        expectSound(std::string(c.name) + ", saved");

        // Reopened and edited: the stored effect is taken back and the new one applied, never both.
        ASSERT_EQ(form.LoadRecord(no), 1);
        EXPECT_EQ(form.GetDlgItemText(N::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(form.GetDlgItemText(N::IDC_ARCODE), QStringLiteral("S1"));
        ASSERT_EQ(form.Grid()->GetRecordCount(), 1);
        if (*c.editQty)
            ZQFormDriver::TypeCell(form.Grid(), N::ColQty, 0, c.editQty);
        ASSERT_EQ(form.RecSave(), 1) << told(ui);
        const double editedMoved = c.pensMoved > 0 ? QString::fromLatin1(c.editQty).toDouble() : 0;
        EXPECT_NEAR(debt(), debtBefore + sign * ZQRound(c.editNet * c.rate, 2), 0.001);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore - (c.reduceInvoice ? c.editNet : 0));
        EXPECT_DOUBLE_EQ(returnable("PEN"), 10 - (c.credit ? editedMoved : 0));
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore + sign * editedMoved);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        EXPECT_EQ(count(lines, QStringLiteral("DocNo = '%1'").arg(no)), 1);
        expectSound(std::string(c.name) + ", edited");

        // Undone: everything comes back.
        ASSERT_EQ(form.LoadRecord(no), 1);
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(form.OnCommand(N::CMD_CANCEL));
            EXPECT_EQ(count(header, QStringLiteral("DocNo = '%1' AND IsCancel = 1 AND BillBalance = 0").arg(no)), 1) << told(ui);
            EXPECT_EQ(count(invoices, QStringLiteral("%1 = '%2' AND IsCancel = 1").arg(noteColumn, no)), 1);
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(form.RecDelete(), 1) << told(ui);
            for (const auto& [table, key] : {std::pair{header, QStringLiteral("DocNo")}, std::pair{lines, QStringLiteral("DocNo")},
                                             std::pair{invoices, noteColumn}})
                EXPECT_EQ(count(table, QStringLiteral("%1 = '%2'").arg(key, no)), 0) << table.toStdString();
        }
        EXPECT_DOUBLE_EQ(debt(), debtBefore);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore);
        EXPECT_DOUBLE_EQ(returnable("PEN"), 10);
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Source = %2 AND Debit > 0").arg(no).arg(source)), 0);
        expectSound(std::string(c.name) + ", undone");
    }
}

TEST_P(SupplierNoteTest, SendingBackMoreThanWasBoughtOrThanWasInStockIsRefused)
{
    ZQScriptedUi ui;
    keyNote(QStringLiteral("RT0001"), 0);
    keyGoods(0, "PEN", "7");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    // Seven went back already: four more is more than the invoice line has left,
    // told at the cell, which goes back to what is left.
    keyNote(QStringLiteral("RT0002"), 0);
    ui.Clear();
    keyGoods(0, "PEN", "4");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NUM_ITEM_NOTMORE"))) << told(ui);
    EXPECT_EQ(note->Grid()->GetData(N::ColQty, 0), "3.00");
    // Put past the cell, the save refuses it.
    note->Grid()->SetData(QStringLiteral("4"), N::ColQty, 0);
    note->CalcLineAmount(0);
    note->SpreadGoodsToInvoices();
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'RT0002'"), 0);
    EXPECT_DOUBLE_EQ(returnable("PEN"), 3);
    EXPECT_DOUBLE_EQ(debt(), 104.2 - 44.94);

    // With the company refusing short stock and keeping the stock of past dates, a note dated before the goods came is refused.
    ZQApp().ItemWarehouseRestriction = 2;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    struct Restore {
        ~Restore()
        {
            ZQApp().ItemWarehouseRestriction = ZQApp().StockLocationMode = 0;
            ZQSetStockInProcess(false);
        }
    } restore;
    keyNote(QStringLiteral("RT0003"), 0, QStringLiteral("04/03/2569"));
    keyGoods(0, "PEN", "2");
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")))) << told(ui);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'RT0003'"), 0);
    // Dated after, three are left in stock and on the invoice line.
    note->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("21/03/2569"));
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(stock("PEN"), 1);
    EXPECT_DOUBLE_EQ(returnable("PEN"), 1);
    expectSound("returned twice");
}

TEST_P(SupplierNoteTest, PrintedNotesShowTheSupplierTheInvoicesTheyCorrectAndTheirGoods)
{
    ZQSetDataFolder(tempDir());
    const struct {
        bool credit;
        const char* no;
        const char* qty;
        QStringList texts;
    } cases[] = {
        {true, "RT0001", "3", {"RT0001", "PI1", "Supplier One", "Pen", "3.00", "18.00", "1.26", "19.26", "104.20"}},
        {false, "DN0001", "2", {"DN0001", "PI1", "Supplier One", "Pen", "2.00", "12.00", "0.84", "12.84", "104.20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        ZQScriptedUi ui;
        N& form = c.credit ? static_cast<N&>(*note) : static_cast<N&>(*debit);
        keyNote(form, QString::fromLatin1(c.no), 0);
        ZQFormDriver::TypeCell(form.InvoiceGrid(), N::InvNo, 0, "PI1");
        keyGoods(form, 0, "PEN", c.qty);
        ASSERT_EQ(form.RecSave(), 1) << told(ui);
        ASSERT_EQ(form.LoadRecord(QString::fromLatin1(c.no)), 1);
        const QString file = answerPrintToPdf(ui, QStringLiteral("%1.pdf").arg(QLatin1String(c.no)));
        EXPECT_EQ(form.RecPrint(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        const QStringList pages = ZQPdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        ZQExpectPdfTexts(pages[0], c.texts, {});
        EXPECT_EQ(num(QStringLiteral("SELECT PrintCount FROM %1 WHERE DocNo = ?").arg(QLatin1String(form.Kind().header)), {c.no}), 1.0);
    }
}

TEST_P(SupplierNoteTest, ANoteAPaymentCarriesIsNotCancelledAndItsMovementListsThePayment)
{
    ZQScriptedUi ui;
    keyNote(QStringLiteral("RT0001"), 0);
    keyGoods(0, "PEN", "1");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount, IsCancel, TransState)"
         " VALUES ('PM1', '2026/03/25', 'S1', 'RT0001', 2, 6.42, 0, 0)");
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RT0001")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    note->OnCommand(N::CMD_CANCEL);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'RT0001' AND IsCancel = 0"), 1);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("CANNOT_CANCEL_USE")))) << told(ui);
    // F12: the movement of the note names the payment.
    QStringList listed;
    ui.AnswerModal([&listed](QDialog* d) {
        auto* m = qobject_cast<CMyDlgDocMovement*>(d);
        if (!m)
            return int(IDCANCEL);
        m->OnInitDialog();
        for (int i = 0; i < m->List()->topLevelItemCount(); ++i)
            listed << m->List()->topLevelItem(i)->text(1);
        return int(IDOK);
    });
    EXPECT_TRUE(note->HandleKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(listed, QStringList{"PM1"});
}

TEST_P(SupplierNoteTest, ADepositUsedInPartIsGivenBackByADepositReturnNote)
{
    ZQScriptedUi ui;
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("APDepositConfig"), QStringLiteral("ZQAPDeposit"), {"DocNo", "DocDate"}));
    // A deposit of 107 with its tax invoice paid to S1, 40 of it used by a purchase; beside it another
    // supplier's deposit and one of S1 paid without a tax invoice.
    exec("INSERT INTO ZQAPDeposit (DocNo, DocDate, TaxNo, ApCode, TaxType, TaxRate, NetAmount, TotalAmount, BillBalance, IsCancel,"
         " IsCompleteSave) VALUES ('DP1', '2026/03/01', 'TDP1', 'S1', 0, 7, 107, 107, 67, 0, 1),"
         " ('DP2', '2026/03/01', 'TDP2', 'S2', 0, 7, 80, 80, 80, 0, 1), ('DP3', '2026/03/01', '', 'S1', 0, 7, 30, 30, 30, 0, 1)");
    exec("INSERT INTO ZQAPDepositUse (DocNo, DocDate, DepositNo, Amount, NetAmount, LineNumber)"
         " VALUES ('PI9', '2026/03/05', 'DP1', 40, 40, 0)");
    const double debtBefore = debt(), balanceBefore = invoiceBalance();
    const auto deposit = [&] { return num("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = 'DP1'"); };
    const auto uses = [&](const char* no) {
        return num("SELECT COALESCE(SUM(Amount), 0) FROM ZQAPDepositUse WHERE DocNo = ? AND DepositNo = 'DP1'", {QString::fromLatin1(no)});
    };
    const auto untouched = [&](const std::string& when, double setOff = 0) {
        EXPECT_DOUBLE_EQ(debt(), debtBefore - setOff) << when << ": what is given back of the deposit is set against the debt";
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore) << when;
        expectSound(when);
    };

    // Part of what is left is given back: the deposit is picked from the supplier's open deposits.
    keyNote(QStringLiteral("RD1"), 1);
    note->GetDlgItemT<QCheckBox>(N::IDC_DEPOSITNOTE)->click();
    ASSERT_TRUE(note->CreditsDeposits());
    EXPECT_FALSE(note->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isEnabled());
    QStringList offered;
    AnswerPicker(ui, {"DP1"}, &offered);
    EXPECT_EQ(note->PickDeposits(), 1) << told(ui);
    EXPECT_EQ(offered, QStringList{"DP1"}) << "only the supplier's open deposits with a tax invoice, as the note has one";
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvDiff, 0), "67.00") << "what is left of it";
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvDiff, 0, "50");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'RD1' AND IsCNDeposit = 1 AND BillType = 0"), 1);
    EXPECT_EQ(count("ZQInvStkRefund", "StkRefundNo = 'RD1' AND InvoiceNo = 'DP1' AND BillType = 8"), 1);
    EXPECT_DOUBLE_EQ(uses("RD1"), 50);
    EXPECT_DOUBLE_EQ(deposit(), 17);
    untouched("saved", 50);

    // Reopened and edited to give back 30: one use, the deposit keeps 37.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RD1")), 1);
    EXPECT_TRUE(note->CreditsDeposits());
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvDiff, 0, "30");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPDepositUse", "DocNo = 'RD1'"), 1);
    EXPECT_DOUBLE_EQ(uses("RD1"), 30);
    EXPECT_DOUBLE_EQ(deposit(), 37);
    untouched("edited", 30);

    // More than the deposit has left is refused, in the cell (what is left, with this note's own 30, is
    // put back and the deposit's rest follows) and at the save, and nothing changes.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RD1")), 1);
    ui.Clear();
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvDiff, 0, "90");
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("20204")))) << told(ui);
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvDiff, 0), "67.00");
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvTrue, 0), "40.00");
    note->InvoiceGrid()->SetData(QStringLiteral("90.00"), N::InvDiff, 0);
    ui.Clear();
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_DOUBLE_EQ(uses("RD1"), 30);
    EXPECT_DOUBLE_EQ(deposit(), 37);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQStkRefund WHERE DocNo = 'RD1'"), 30);

    // Cancelled: the deposit has its balance back.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RD1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    note->OnCommand(N::CMD_CANCEL);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'RD1' AND IsCancel = 1"), 1) << told(ui);
    EXPECT_EQ(count("ZQAPDepositUse", "DocNo = 'RD1'"), 0);
    EXPECT_DOUBLE_EQ(deposit(), 67);
    untouched("cancelled");

    // A deposit number typed gives back all that is left; the deposit is then offered to no other note.
    keyNote(QStringLiteral("RD2"), 1);
    EXPECT_TRUE(note->CreditsDeposits()) << "a deposit note stays one for the next note";
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvNo, 0, "DP1");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(deposit(), 0);
    keyNote(QStringLiteral("RD3"), 1);
    ui.Clear();
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvNo, 0, "DP1");
    EXPECT_TRUE(note->InvoiceGrid()->GetData(N::InvDiff, 0).isEmpty()) << told(ui);
    // Deleted: the deposit is open again.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RD2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(note->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPDepositUse", "DocNo = 'RD2'"), 0);
    EXPECT_DOUBLE_EQ(deposit(), 67);
    untouched("deleted");
}

TEST_P(SupplierNoteTest, AReopenedNoteThatLowersTheInvoiceKeepsItsOwnReductionOpen)
{
    // All ten pens back, the invoice lowered at once: the reopened note keeps the invoice's limit, so
    // its own reduction can be typed again.
    ZQScriptedUi ui;
    keyNote(QStringLiteral("RT0001"), 0);
    note->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->click();
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvNo, 0, "PI1");
    keyGoods(0, "PEN", "10");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    const double lowered = invoiceBalance();
    ASSERT_LT(lowered, 64.2);
    ASSERT_EQ(note->LoadRecord(QStringLiteral("RT0001")), 1);
    ui.Clear();
    ZQFormDriver::TypeCell(note->InvoiceGrid(), N::InvDiff, 0, "64.20");
    EXPECT_TRUE(ui.Messages().isEmpty()) << told(ui);
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvDiff, 0), "64.20");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(invoiceBalance(), lowered);
    expectSound("saved again");
}

ZQ_INSTANTIATE_DB_TEST(SupplierNoteTest);

} // namespace
