// Deposits kept under their tax invoice, VAT 7 % on top, given back on a
// credit note whole, in part and after a bill used part of them: the note
// proposes what the deposit has left with the VAT it charged on that part,
// its tax record reverses that VAT, the deposit falls by the part before VAT,
// and the voucher takes the deposit off the deposit account (1170 paid, 2150
// received) and the VAT off the VAT account as the deposit's own voucher put
// them there. The supplier's credit note on a deposit (its deposit box) and
// the customer's deposit credit note alike; the books check after every
// step, on both engines.
//
// By hand, a supplier's deposit of 2,000.00 + VAT 140.00 = 2,140.00 paid:
//   given back whole                       2,140.00: Dr 2110 2,140.00 / Cr 1170 2,000.00, Cr 1160 140.00
//   1,000.00 used on a bill, the rest back 1,070.00: Dr 2110 1,070.00 / Cr 1170 1,000.00, Cr 1160 70.00
//   1,070.00 typed back of the whole         leaves 1,000.00; a second note of 1,200.00 is more than
//                                           the 1,070.00 left and is refused saying so

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CGLDlgReprocessJournal.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "ZQBuyingFormView.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQSchema.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QTest>

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kItem[] = "DRF-1";

class DepositRefundsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    static const char* table(bool supplier) { return supplier ? "ZQAPDeposit" : "ZQARDeposit"; }
    // The supplier's credit note giving the deposit back whole, as the
    // earlier version kept it: its format the credit purchases', its voucher
    // posted by it (the deposit off the purchases, 5360). Its number.
    QString noteAsACreditPurchase(const QString& dep)
    {
        const QString no = supplierNote(dep, nullptr);
        if (no.isEmpty())
            return no;
        exec(QStringLiteral("UPDATE ZQStkRefund SET GLFormat = 'PCN01' WHERE DocNo = '%1'").arg(no));
        exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 3, DocDate, 43 FROM ZQStkRefund"
                            " WHERE DocNo = '%1'")
                 .arg(no));
        postQueue();
        EXPECT_EQ(voucherLines(no, 3), (QStringList{"2110 2140.00 0.00", "1160 0.00 140.00", "5360 0.00 2000.00"})) << told();
        return no;
    }
    // A deposit of the amount before VAT paid to the supplier (received from
    // the customer) in cash under its own tax invoice, VAT 7 % on top; its number.
    QString deposit(bool supplier, const char* beforeTax)
    {
        using D = ZQDepositForm;
        QString no;
        auto* f = beginDeposit(supplier, supplier ? kSupplier : kCustomer, no);
        if (!f)
            return QString();
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DP-") + no);
        typeInto(f, D::IDC_BEFORETAX, QString::fromLatin1(beforeTax));
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, MoneyValue(f->GetDlgItemText(D::IDC_NET), 2)});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(table(supplier), no);
        close();
        return no;
    }
    double left(bool supplier, const QString& no) { return sum(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(table(supplier)), {no}); }
    double owed(bool supplier)
    {
        return sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(supplier ? "ZQAP" : "ZQAR"),
                   {QString::fromLatin1(supplier ? kSupplier : kCustomer)});
    }
    // A bill of one piece at 1,000.00 on credit (a purchase from the supplier,
    // a sale to the customer) using that much of the deposit (F8); its number.
    // A purchase of another tax type (1: VAT included) where given.
    QString billUsing(bool supplier, const QString& dep, double use, int taxType = 0)
    {
        return creditBillOfOne(supplier, supplier ? kSupplier : kCustomer, kItem, QStringLiteral("1000"), dep, use, taxType);
    }
    // A supplier's credit note on the deposit opened from the menu: its deposit
    // box clicked, the supplier, its tax number and the deposit typed. The
    // form; its number in no.
    // A supplier's deposit without a tax invoice gives it back on a note without a tax number (taxed false).
    CPOFrmRefund* beginSupplierNote(const QString& dep, QString& no, const char* supplier = kSupplier, bool taxed = true)
    {
        using C = CPOFrmRefund;
        auto* f = open<C>(C::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, C::IDC_DOCNO);
        // Its box spans two cells: the clerk clicks on the box itself.
        auto* mode = f->GetDlgItemT<QCheckBox>(C::IDC_DEPOSITMODE);
        QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
        settle();
        EXPECT_TRUE(mode->isChecked());
        typeInto(f, C::IDC_APCODE, QString::fromLatin1(supplier));
        if (taxed)
            typeInto(f, C::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeInto(f, C::IDC_SOURCE, dep);
        return f;
    }
    // A supplier's note on the deposit giving back what is typed (nothing
    // typed: what it proposes), saved and closed; its number.
    QString supplierNote(const QString& dep, const char* typed, const char* supplier = kSupplier, bool taxed = true,
                         const char* rate = nullptr)
    {
        using C = CPOFrmRefund;
        QString no;
        auto* f = beginSupplierNote(dep, no, supplier, taxed);
        if (!f)
            return QString();
        if (rate)
            typeOver(f, C::IDC_RATE, QString::fromLatin1(rate));
        if (typed)
            typeInto(f, C::IDC_NET, QString::fromLatin1(typed));
        save("ZQStkRefund", no);
        close();
        return no;
    }
    // A stored supplier's note found on its form, what it gives back typed over and saved again.
    void editSupplierNote(const QString& no, const char* typed)
    {
        using C = CPOFrmRefund;
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        find(no);
        if (typed)
            typeInto(f, C::IDC_NET, QString::fromLatin1(typed));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND IsCompleteSave = 1"), {no}), 1) << told();
        closeWindows();
    }
    // A supplier's deposit of VAT included (tax type 1) under its own tax
    // invoice, of the total typed, paid in cash; its number.
    QString depositVatIncluded(const char* total)
    {
        using D = ZQDepositForm;
        QString no;
        auto* f = beginDeposit(true, kSupplier, no);
        if (!f)
            return QString();
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DP-") + no);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 1);
        typeInto(f, D::IDC_TOTAL, QString::fromLatin1(total));
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, MoneyValue(f->GetDlgItemText(D::IDC_NET), 2)});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQAPDeposit", no);
        close();
        return no;
    }
    // A document's input (output) tax records: base and VAT.
    std::pair<double, double> taxRecords(bool supplier, const QString& no)
    {
        return taxRecord(supplier ? "ZQInputTax" : "ZQOutputTax", no);
    }
};

// A zero-rated deposit under its own tax invoice, received from the customer
// and paid to the supplier: its tax record keeps its 5,000.00 as zero-rated,
// nothing before tax and no VAT, where the VAT return totals the zero-rated
// supplies; found and saved again at 6,000.00 the record follows. Before, the
// value sat in BeforeTaxAmount and the return's zero-rated total left it out.
TEST_P(DepositRefundsWindows, AZeroRatedDepositKeepsItsValueAsZeroRatedOnItsTaxRecord)
{
    using D = ZQDepositForm;
    for (const bool supplier : {false, true}) {
        SCOPED_TRACE(supplier ? "paid to the supplier" : "received from the customer");
        const char* records = supplier ? "ZQInputTax" : "ZQOutputTax";
        const auto record = [&](const QString& no) {
            return std::tuple{sum(QStringLiteral("SELECT ZeroTaxAmount FROM %1 WHERE DocNo = ? AND SaveFrom = 0").arg(records), {no}),
                              sum(QStringLiteral("SELECT BeforeTaxAmount FROM %1 WHERE DocNo = ? AND SaveFrom = 0").arg(records), {no}),
                              sum(QStringLiteral("SELECT TaxAmount FROM %1 WHERE DocNo = ? AND SaveFrom = 0").arg(records), {no})};
        };
        QString no;
        auto* f = beginDeposit(supplier, supplier ? kSupplier : kCustomer, no);
        ASSERT_NE(f, nullptr);
        typeInto(f, D::IDC_TAXNO, QStringLiteral("ZR-") + no);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 2);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("5000"));
        EXPECT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed(), "5,000.00") << told();
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, 5000});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(table(supplier), no);
        EXPECT_EQ(record(no), (std::tuple{5000.0, 0.0, 0.0})) << told();
        expectBooksSound("the zero-rated deposit");
        close();

        auto* g = open<D>(supplier ? CPOFrmReceiveEarnest::kCommand : CBILLFrmReceiveEarnest::kCommand);
        ASSERT_NE(g, nullptr);
        find(no);
        ASSERT_EQ(g->GetDlgItemText(D::IDC_DOCNO).trimmed(), no) << told();
        typeOver(g, D::IDC_BEFORETAX, QStringLiteral("6000"));
        EXPECT_EQ(g->GetDlgItemText(D::IDC_NET).trimmed(), "6,000.00") << told();
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, 6000});
        key(Qt::Key_F7);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(sum(QStringLiteral("SELECT NetAmount FROM %1 WHERE DocNo = ?").arg(table(supplier)), {no}), 6000) << told();
        EXPECT_EQ(record(no), (std::tuple{6000.0, 0.0, 0.0})) << told();
        expectBooksSound("the zero-rated deposit saved again");
        closeWindows();
    }
}

// The supplier's credit note on a deposit, whole, after a bill used part of
// it, and typed in part; a second note asking more than is left is refused
// with the figures, nothing of it kept; the part note cancelled opens the
// deposit again. Without its tax number the note would give the deposit back
// and leave its VAT claimed: it is refused saying why. Before, a deposit of 2,000.00 + VAT 140.00 with 2,000.00 open
// was proposed 2,140.00 and refused as taken meanwhile ("has only 2,000.00
// left open, less than the 2,140.00"), whatever was left of it.
TEST_P(DepositRefundsWindows, ASuppliersDepositWithVatOnTopComesBackWithItsVatOffTheDepositAndVatAccounts)
{
    using C = CPOFrmRefund;
    const struct {
        const char* name;
        double used;         // of the deposit on a bill first
        const char* typed;   // the amount given back typed over the proposal
        const char *proposed, *net, *vat;
        double left;
        QStringList voucher;
    } cases[] = {
        {"given back whole", 0, nullptr, "2,140.00", "2,140.00", "140.00", 0, {"2110 2140.00 0.00", "1160 0.00 140.00", "1170 0.00 2000.00"}},
        {"the rest after a bill used 1,000.00", 1000, nullptr, "1,070.00", "1,070.00", "70.00", 0,
         {"2110 1070.00 0.00", "1160 0.00 70.00", "1170 0.00 1000.00"}},
        {"1,070.00 typed of the whole", 0, "1070", "2,140.00", "1,070.00", "70.00", 1000,
         {"2110 1070.00 0.00", "1160 0.00 70.00", "1170 0.00 1000.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dep = deposit(true, "2000");
        ASSERT_FALSE(dep.isEmpty());
        expectSound("the deposit");
        if (c.used > 0) {
            ASSERT_FALSE(billUsing(true, dep, c.used).isEmpty());
            ASSERT_EQ(left(true, dep), 2000 - c.used) << told();
            expectSound("the bill using the deposit");
        }
        const double deposits = ledger("1170"), vatIn = ledger("1160"), debt = owed(true);
        QString no;
        auto* f = beginSupplierNote(dep, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetDlgItemText(C::IDC_NET).trimmed(), QString::fromLatin1(c.proposed)) << "what is left with its VAT; " << told();
        EXPECT_EQ(f->GetDlgItemText(C::IDC_TRUE).trimmed(), QStringLiteral("0.00")) << "nothing left after it";
        if (c.used == 0 && !c.typed) {
            SCOPED_TRACE("its tax number emptied");
            typeInto(f, C::IDC_TAXNO, QString());
            ui().Clear();
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_WITH_TAXINVOICE")).arg(dep))) << told();
            EXPECT_EQ(left(true, dep), 2000);
            typeInto(f, C::IDC_TAXNO, QStringLiteral("CN-") + no);
            EXPECT_EQ(f->GetDlgItemText(C::IDC_NET).trimmed(), QString::fromLatin1(c.proposed)) << told();
        }
        if (c.typed)
            typeInto(f, C::IDC_NET, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->GetDlgItemText(C::IDC_TAXAMOUNT).trimmed(), QString::fromLatin1(c.vat));
        save("ZQStkRefund", no);
        close();
        const double net = MoneyValue(QString::fromLatin1(c.net), 2), vat = MoneyValue(QString::fromLatin1(c.vat), 2);
        EXPECT_EQ(left(true, dep), c.left) << "the deposit falls by the part before VAT; " << told();
        EXPECT_EQ(taxRecords(true, no), std::make_pair(net - vat, vat)) << "the input VAT given back on record";
        EXPECT_EQ(voucherLines(no, 3), c.voucher);
        EXPECT_NEAR(ledger("1170") - deposits, -(net - vat), 0.005) << "the deposit account holds what is left";
        EXPECT_NEAR(ledger("1160") - vatIn, -vat, 0.005);
        EXPECT_NEAR(owed(true) - debt, -net, 0.005);
        expectSound("the credit note");
        if (c.left == 0)
            continue;
        {
            SCOPED_TRACE("a second note asking more than is left");
            QString second;
            auto* g = beginSupplierNote(dep, second);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetDlgItemText(C::IDC_NET).trimmed(), QStringLiteral("1,070.00")) << told();
            typeInto(g, C::IDC_NET, QStringLiteral("1200"));
            ui().Clear();
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {second}), 0) << told();
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("INCORRECT_CREDITNOTE2")).arg(QStringLiteral("1,200.00"), QStringLiteral("1,070.00"))))
                << told();
            ui().Clear();
            ui().Answer(IDNO); // its changes dropped
            closeWindows();
            EXPECT_EQ(left(true, dep), c.left);
            expectSound("the second note refused");
        }
        {
            SCOPED_TRACE("the note cancelled");
            cancelFound(C::kCommand, no);
            EXPECT_EQ(left(true, dep), 2000) << told();
            EXPECT_NEAR(ledger("1170") - deposits, 0, 0.005);
            EXPECT_NEAR(ledger("1160") - vatIn, 0, 0.005);
            EXPECT_EQ(taxRecords(true, no), std::make_pair(0.0, 0.0));
            EXPECT_NEAR(owed(true) - debt, 0, 0.005);
            expectSound("the note cancelled");
        }
    }
}

// The customer's deposit of 1,000.00 + VAT 70.00 given back in part on a
// deposit credit note (535.00: 500.00 and its VAT 35.00, on the note's output
// tax record) and the rest then used on an invoice: nothing is left of it, and
// the deposit account (2150) and the VAT account (2160) hold nothing of it.
TEST_P(DepositRefundsWindows, ACustomersDepositGivenBackInPartWithItsVatIsThenUsedOnAnInvoice)
{
    const QString dep = deposit(false, "1000");
    ASSERT_FALSE(dep.isEmpty());
    expectSound("the deposit");
    const double deposits = ledger("2150"), vatOut = ledger("2160");
    using N = ZQNoteForm;
    auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
    click(f, N::IDC_DEPOSITNOTE);
    ASSERT_TRUE(f->CreditsDeposits());
    typeCell(f->InvoiceGrid(), N::InvNo, 0, dep);
    EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), QStringLiteral("1,070.00")) << "what is left with its VAT; " << told();
    typeCell(f->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("535"));
    save("ZQCreditNote", no);
    close();
    EXPECT_EQ(left(false, dep), 500) << told();
    EXPECT_EQ(taxRecords(false, no), std::make_pair(500.0, 35.0));
    EXPECT_NEAR(ledger("2150") - deposits, 500, 0.005) << "the deposit account debited by what came back";
    EXPECT_NEAR(ledger("2160") - vatOut, 35, 0.005);
    expectSound("the part given back");

    const QString bill = billUsing(false, dep, 500);
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(left(false, dep), 0) << told();
    EXPECT_NEAR(ledger("2150") - deposits, 1000, 0.005) << "nothing of the deposit is left on its account";
    expectSound("the rest used on an invoice");
}


// A second deposit credit note on a deposit already given back in part: the
// cell refuses the deposit naming the note that gave it back, and the note,
// left with nothing on it, is refused at the save with its reason; nothing
// of it is stored and its number stays free. Before, the second note was
// saved as a success with nothing on it (amount 0, no lines) and took its
// number.
TEST_P(DepositRefundsWindows, ASecondNoteOnADepositGivenBackInPartIsRefusedInItsCellAndAtItsSave)
{
    const QString dep = deposit(false, "1000");
    ASSERT_FALSE(dep.isEmpty());
    using N = ZQNoteForm;
    // The note typed up to its deposit line, for the deposit; its number in no.
    const auto begin = [&](QString& no) {
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!f)
            return f;
        no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        click(f, N::IDC_DEPOSITNOTE);
        EXPECT_TRUE(f->CreditsDeposits());
        typeCell(f->InvoiceGrid(), N::InvNo, 0, dep);
        return f;
    };
    QString first, second;
    auto* f = begin(first);
    ASSERT_NE(f, nullptr);
    typeCell(f->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("535"));
    save("ZQCreditNote", first);
    close();
    ASSERT_EQ(left(false, dep), 500) << told();

    f = begin(second);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_GIVEN_BACK_BEFORE")).arg(dep, first))) << told();
    EXPECT_TRUE(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed().isEmpty()) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_SAVE_NOT_SUMDETAIL")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {second}), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("IsCNDeposit = 1"), {}), 1) << told();
    ui().Clear();
    ui().Answer(IDNO); // the note dropped
    close();
    EXPECT_EQ(left(false, dep), 500) << told();
    auto* again = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(drawNumber(again, N::IDC_DOCNO), second) << "the refused note took no number";
    closeWindows();
    expectSound("the empty note refused");
}

// A supplier's deposit of 2,000.00 + VAT 140.00 given back in two parts of
// 535.00 (500.00 and its VAT 35.00 each), the 1,000.00 left then used on a
// bill; one note edited to 321.00 (300.00 + 21.00), the other deleted, the
// first cancelled: after each step the deposit holds what the notes and the
// bill left of it, and so does its account (1170), as the books check counts
// the notes' parts beside the deposit's uses.
TEST_P(DepositRefundsWindows, ASuppliersDepositGivenBackInPartsThenUsedKeepsItsAccountThroughEditsDeletesAndCancels)
{
    using C = CPOFrmRefund;
    const QString dep = deposit(true, "2000");
    ASSERT_FALSE(dep.isEmpty());
    const double deposits = ledger("1170");
    const auto holds = [&](const std::string& when, double left) {
        SCOPED_TRACE(when);
        EXPECT_EQ(this->left(true, dep), left) << told();
        EXPECT_NEAR(ledger("1170") - deposits, left - 2000, 0.005) << "the deposit account holds what is left of it";
        expectSound(when);
    };
    const QString first = supplierNote(dep, "535");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(voucherLines(first, 3), (QStringList{"2110 535.00 0.00", "1160 0.00 35.00", "1170 0.00 500.00"}));
    holds("the first part given back", 1500);
    const QString second = supplierNote(dep, "535");
    ASSERT_FALSE(second.isEmpty());
    holds("the second part given back", 1000);
    ASSERT_FALSE(billUsing(true, dep, 1000).isEmpty());
    holds("the rest used on a bill", 0);
    editSupplierNote(second, "321");
    EXPECT_EQ(voucherLines(second, 3), (QStringList{"2110 321.00 0.00", "1160 0.00 21.00", "1170 0.00 300.00"}));
    holds("the second note edited to 321.00", 200);
    deleteFound(C::kCommand, second);
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {second}), 0) << told();
    holds("the second note deleted", 500);
    cancelFound(C::kCommand, first);
    holds("the first note cancelled", 1000);
}

// A supplier's deposit of 1,070.00 VAT included (tax type 1: 1,000.00 and
// VAT 70.00) under its own tax invoice, given back whole, and in part
// (535.00: 500.00 and 35.00) with the rest then given back as proposed or
// used on a bill: the
// note reverses the VAT included in what it gives back on its tax record,
// takes the part before VAT off the deposit account and the VAT off 1160, and
// the deposit, kept VAT included, falls by what it gives back.
TEST_P(DepositRefundsWindows, ASuppliersDepositWithVatIncludedComesBackWholeAndInPart)
{
    using C = CPOFrmRefund;
    const struct {
        const char* name;
        const char* typed; // over the proposal
        const char *net, *vat;
        double left;
        QStringList voucher;
        bool restOnBill; // what is left used on a bill, else given back on a second note
    } cases[] = {
        {"given back whole", nullptr, "1,070.00", "70.00", 0, {"2110 1070.00 0.00", "1160 0.00 70.00", "1170 0.00 1000.00"}, false},
        {"535.00 typed of it", "535", "535.00", "35.00", 535, {"2110 535.00 0.00", "1160 0.00 35.00", "1170 0.00 500.00"}, false},
        {"535.00 typed of it, the rest used", "535", "535.00", "35.00", 535, {"2110 535.00 0.00", "1160 0.00 35.00", "1170 0.00 500.00"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dep = depositVatIncluded("1070");
        ASSERT_FALSE(dep.isEmpty());
        ASSERT_EQ(left(true, dep), 1070) << told();
        EXPECT_EQ(taxRecords(true, dep), std::make_pair(1000.0, 70.0)) << "the deposit's own input VAT";
        expectSound("the deposit");
        const double deposits = ledger("1170"), vatIn = ledger("1160");
        QString no;
        auto* f = beginSupplierNote(dep, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetDlgItemText(C::IDC_NET).trimmed(), QStringLiteral("1,070.00")) << "what is left, VAT included; " << told();
        if (c.typed)
            typeInto(f, C::IDC_NET, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->GetDlgItemText(C::IDC_TAXAMOUNT).trimmed(), QString::fromLatin1(c.vat)) << told();
        save("ZQStkRefund", no);
        close();
        const double net = MoneyValue(QString::fromLatin1(c.net), 2), vat = MoneyValue(QString::fromLatin1(c.vat), 2);
        EXPECT_EQ(left(true, dep), c.left) << told();
        EXPECT_EQ(taxRecords(true, no), std::make_pair(net - vat, vat));
        EXPECT_EQ(voucherLines(no, 3), c.voucher);
        EXPECT_NEAR(ledger("1170") - deposits, -(net - vat), 0.005);
        EXPECT_NEAR(ledger("1160") - vatIn, -vat, 0.005);
        expectSound("the note");
        if (c.left == 0)
            continue;
        if (c.restOnBill) {
            SCOPED_TRACE("the rest used on a bill");
            ASSERT_FALSE(billUsing(true, dep, 535, 1).isEmpty()) << "a purchase of VAT included";
            EXPECT_EQ(left(true, dep), 0) << told();
            EXPECT_NEAR(ledger("1170") - deposits, -1000, 0.005) << "nothing of the deposit is left on its account";
            expectSound("the rest used on a bill");
            continue;
        }
        SCOPED_TRACE("the rest given back as proposed");
        QString rest;
        auto* g = beginSupplierNote(dep, rest);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetDlgItemText(C::IDC_NET).trimmed(), QStringLiteral("535.00")) << told();
        EXPECT_EQ(g->GetDlgItemText(C::IDC_TAXAMOUNT).trimmed(), QStringLiteral("35.00")) << told();
        save("ZQStkRefund", rest);
        close();
        EXPECT_EQ(left(true, dep), 0) << told();
        EXPECT_EQ(taxRecords(true, rest), std::make_pair(500.0, 35.0));
        EXPECT_NEAR(ledger("1170") - deposits, -1000, 0.005) << "nothing of the deposit is left on its account";
        EXPECT_NEAR(ledger("1160") - vatIn, -70, 0.005);
        expectSound("the rest given back");
    }
}

// Deposit notes an earlier version saved posted by the credit purchases'
// format (PCN01: Dr 2110 / Cr 5360 / Cr 1160), leaving the deposit they gave
// back on the deposit account (1170). The log-on that brings the company up
// to this version gives each such note the deposit notes' format and queues
// it to be posted again; one saved again takes that format too. Either way
// its voucher is then Dr 2110 2,140.00 / Cr 1170 2,000.00 / Cr 1160 140.00,
// and re-posting with the default formats forced keeps it so.
TEST_P(DepositRefundsWindows, AnOlderDepositNotePostedAsACreditPurchaseTakesTheDepositOffItsAccountOnceLoggedOnOrSavedAgain)
{
    const struct {
        const char* name;
        bool loggedOn; // else saved again
    } cases[] = {{"saved again", false}, {"after the log-on", true}};
    const QStringList mended{"2110 2140.00 0.00", "1160 0.00 140.00", "1170 0.00 2000.00"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dep = deposit(true, "2000");
        ASSERT_FALSE(dep.isEmpty());
        const double deposits = ledger("1170");
        const QString no = noteAsACreditPurchase(dep);
        ASSERT_FALSE(no.isEmpty());
        ASSERT_NEAR(ledger("1170") - deposits, 0, 0.005) << "the deposit given back still on its account";
        if (c.loggedOn) {
            exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 195"));
            ui().Clear();
            logOnAgain();
            ASSERT_FALSE(HasFatalFailure());
            postQueue(); // what the log-on left queued, if anything
        } else {
            editSupplierNote(no, nullptr);
        }
        EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND GLFormat = 'PRD01'"), {no}), 1)
            << "the deposit notes' format";
        EXPECT_EQ(voucherLines(no, 3), mended) << told();
        EXPECT_NEAR(ledger("1170") - deposits, -2000, 0.005);
        EXPECT_EQ(left(true, dep), 0);
        expectSound("the note posted by the deposit notes' format");

        // Posted again from the ledger's tool with the default formats forced, it keeps that format.
        ui().AnswerModal([no](QDialog* d) {
            auto* dlg = qobject_cast<CGLDlgReprocessJournal*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QCheckBox>(CGLDlgReprocessJournal::IDC_FORCE_FORMAT)->setChecked(true);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_FROM_DOC)->setText(no);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_TO_DOC)->setText(no);
            dlg->GetDlgItemT<QPushButton>(CGLDlgReprocessJournal::IDC_PROCESS)->click();
            return int(IDCANCEL);
        });
        ui().Answer(IDYES); // the default formats forced
        ui().Answer(IDOK);  // done
        open(33645);
        EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND GLFormat = 'PRD01'"), {no}), 1) << told();
        EXPECT_EQ(voucherLines(no, 3), mended) << told();
        ui().Clear();
        expectSound("posted again with the default formats forced");
    }
}

// The same note in a company that confirms each voucher as it is written:
// posted to the ledger the moment it was posted by the credit purchases'
// format, the upgrade of the unposted ones left it as it was, the deposit
// given back (2,000.00) on 1170 for ever. The log-on posts it again by the
// deposit notes' format, confirmed as before, its period balances with it.
TEST_P(DepositRefundsWindows, AnOlderDepositNotePostedAtOnceAsACreditPurchaseTakesTheDepositOffItsAccountAfterTheLogOn)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 1"));
    const QString dep = deposit(true, "2000");
    ASSERT_FALSE(dep.isEmpty());
    const double deposits = ledger("1170");
    const QString no = noteAsACreditPurchase(dep);
    ASSERT_FALSE(no.isEmpty());
    const QString confirmed = QStringLiteral("IsPostGL = 1 AND DocNo IN (SELECT DocNo FROM ZQTrans WHERE Source = 3 AND IsConfirm = 1"
                                             " AND BatchNo = 'GLNULL') AND NOT EXISTS (SELECT 1 FROM ZQTransSub s WHERE s.DocNo ="
                                             " ZQStkRefund.DocNo AND s.Source = 3 AND s.IsConfirm <> 1) AND DocNo = ?");
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), confirmed, {no}), 1) << "posted to the ledger as written";

    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number IN (195, 215)"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    postQueue(); // what the log-on left queued, if anything
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND GLFormat = 'PRD01'"), {no}), 1)
        << "the deposit notes' format";
    EXPECT_EQ(voucherLines(no, 3), (QStringList{"2110 2140.00 0.00", "1160 0.00 140.00", "1170 0.00 2000.00"})) << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), confirmed, {no}), 1) << "posted to the ledger again";
    EXPECT_NEAR(ledger("1170") - deposits, -2000, 0.005);
    EXPECT_EQ(left(true, dep), 0);
    expectSound("the note posted again after the log-on");
}

// The same note in a company that confirms nothing as it is written, its
// voucher posted by the accountant in a batch: the upgrades before left it as
// it was (the deposit given back, 2,000.00, on 1170 for ever). The log-on
// posts it again by the deposit notes' format, written anew in its batch,
// still confirmed, the note still posted, its period balances with it.
TEST_P(DepositRefundsWindows, AnOlderDepositNotePostedInABatchAsACreditPurchaseTakesTheDepositOffItsAccountAfterTheLogOn)
{
    const QString dep = deposit(true, "2000");
    ASSERT_FALSE(dep.isEmpty());
    const double deposits = ledger("1170");
    const QString no = noteAsACreditPurchase(dep);
    ASSERT_FALSE(no.isEmpty());
    postAll(QStringLiteral("B-220"));
    const QString inBatch = QStringLiteral("IsPostGL = 1 AND DocNo IN (SELECT DocNo FROM ZQTrans WHERE Source = 3 AND IsConfirm = 1"
                                           " AND BatchNo = 'B-220') AND NOT EXISTS (SELECT 1 FROM ZQTransSub s WHERE s.DocNo ="
                                           " ZQStkRefund.DocNo AND s.Source = 3 AND (s.IsConfirm <> 1 OR s.BatchNo <> 'B-220'))"
                                           " AND DocNo = ?");
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), inBatch, {no}), 1) << "posted in the batch";
    const QStringList header = ZQQueryRows(db(), QStringLiteral("SELECT TransCount, ChqCount FROM ZQPostTrans WHERE BatchNo = 'B-220'"));

    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number IN (195, 215, 220)"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    postQueue(); // what the log-on left queued
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND GLFormat = 'PRD01'"), {no}), 1)
        << "the deposit notes' format";
    EXPECT_EQ(voucherLines(no, 3), (QStringList{"2110 2140.00 0.00", "1160 0.00 140.00", "1170 0.00 2000.00"})) << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), inBatch, {no}), 1) << "written anew in its batch";
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT TransCount, ChqCount FROM ZQPostTrans WHERE BatchNo = 'B-220'")), header);
    EXPECT_NEAR(ledger("1170") - deposits, -2000, 0.005);
    EXPECT_EQ(left(true, dep), 0);
    expectSound("the note posted again in its batch after the log-on");
}

// Deposits paid to the dollar supplier, several currencies on.
class DollarDepositRefundsWindows : public DepositRefundsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        DepositRefundsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }
    // A credit purchase of one piece at 1,000.00 USD at the rate from the
    // dollar supplier, using that much of the deposit (F8); its number.
    QString dollarPurchase(const QString& dep, const char* rate, double use)
    {
        using P = CPOFrmPurchase;
        auto* p = open<ZQBuyingFormView>(P::kCommand);
        if (!p)
            return QString();
        const QString no = drawNumber(p, ZQBuyingFormView::IDC_DOCNO);
        ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(p, ZQBuyingFormView::IDC_SUPPLIER, QStringLiteral("US-SUP"));
        typeSupplierTaxInvoice(p);
        chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(p, P::IDC_EXCHANGE, QString::fromLatin1(rate));
        typeBillLine(p->Grid(), QString::fromLatin1(kItem), QStringLiteral("1"), QStringLiteral("1000"), dep, use);
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // A note giving back whole a dollar deposit of 1,000.00 USD taken at
    // 35.50, at 36.00; its voucher as this version posts it.
    //   customer's deposit credit note: Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 1130 36,000.00
    //   supplier's deposit return note: Dr 2110 36,000.00 = Cr 1170 35,500.00 + Cr 4400 500.00
    //   supplier's credit note on the deposit: the same
    struct DollarNote {
        const char* name;
        bool supplier, creditNote; // creditNote: the supplier's credit note on the deposit (its deposit box)
        QStringList mended;
        QString deposit, no;
    };
    static int sourceOf(const DollarNote& n) { return n.supplier ? 3 : 7; }
    // 1 where the note is posted to the ledger in the batch given ("GLNULL":
    // confirmed as written): the document marked, its voucher and every line
    // confirmed in that batch; else 0.
    long postedIn(const DollarNote& n, const char* batch)
    {
        return count(QLatin1String(n.supplier ? "ZQStkRefund" : "ZQCreditNote"),
                     QStringLiteral("IsPostGL = 1 AND DocNo = ? AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = ? AND t.Source = ?"
                                    " AND t.IsConfirm = 1 AND t.BatchNo = ?) AND NOT EXISTS (SELECT 1 FROM ZQTransSub s"
                                    " WHERE s.DocNo = ? AND s.Source = ? AND (s.IsConfirm <> 1 OR s.BatchNo <> ?))"),
                     {n.no, n.no, sourceOf(n), QLatin1String(batch), n.no, sourceOf(n), QLatin1String(batch)});
    }
    // One note of each kind, each on its own deposit, saved from its window.
    std::vector<DollarNote> dollarNotesGivenBack()
    {
        std::vector<DollarNote> notes{
            {"the customer's deposit credit note", false, false, {"2150 35500.00 0.00", "5480 500.00 0.00", "1130 0.00 36000.00"}, {}, {}},
            {"the supplier's deposit return note", true, false, {"2110 36000.00 0.00", "4400 0.00 500.00", "1170 0.00 35500.00"}, {}, {}},
            {"the supplier's credit note on the deposit", true, true, {"2110 36000.00 0.00", "4400 0.00 500.00", "1170 0.00 35500.00"}, {}, {}},
        };
        for (DollarNote& n : notes) {
            SCOPED_TRACE(n.name);
            n.deposit = dollarDeposit(n.supplier, QStringLiteral("35.50"), QStringLiteral("1000"));
            if (n.deposit.isEmpty()) {
                ADD_FAILURE() << "no deposit";
                return notes;
            }
            n.no = n.creditNote ? supplierNote(n.deposit, nullptr, "US-SUP", false, "36")
                                : dollarDepositNote(n.supplier, n.deposit, QStringLiteral("36"));
            if (n.no.isEmpty()) {
                ADD_FAILURE() << "no note";
                return notes;
            }
            EXPECT_EQ(voucherLines(n.no, sourceOf(n)), n.mended) << told();
        }
        return notes;
    }
    // The notes' vouchers as the earlier version wrote them: the deposit off
    // its account at the note's rate (36,000.00), no exchange result.
    void asTheEarlierVersionPostedThem(const std::vector<DollarNote>& notes)
    {
        for (const DollarNote& n : notes) {
            exec(QStringLiteral("UPDATE ZQTransSub SET %1 = 36000 WHERE DocNo = ? AND Source = ? AND AccountCode = ?")
                     .arg(QLatin1String(n.supplier ? "Credit" : "Debit")),
                 {n.no, sourceOf(n), QLatin1String(n.supplier ? "1170" : "2150")});
            exec(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND Source = ? AND AccountCode IN ('4400', '5480')"),
                 {n.no, sourceOf(n)});
            EXPECT_NE(voucherLines(n.no, sourceOf(n)), n.mended) << n.name;
        }
    }
    // The upgrades of the numbers run again at the log-on that brings the
    // company up, and what they left queued posted.
    void upgradeAtTheLogOn(const char* numbers)
    {
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number IN (%1)")
                 .arg(QLatin1String(numbers)));
        ui().Clear();
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        postQueue();
    }
};

// A deposit of 1,000.00 USD paid at 35.00 (35,000.00) and 400.00 USD of it
// given back on the supplier's credit note at another rate: the note takes
// the 400.00 off the deposit account at the deposit's own rate (14,000.00),
// the supplier's debt at the note's, and the difference is exchange gain
// (4400) or loss (5480), as on a bill that uses a dollar deposit; the 600.00
// USD left then used on a bill at 36.50 leaves nothing on the account.
// Before, the note took the deposit off at its own rate (14,400.00 at 36.00),
// and the account kept -400.00 once the deposit was used up.
TEST_P(DollarDepositRefundsWindows, ADollarDepositGivenBackAtAnotherRateComesOffAtItsOwnRateTheDifferenceGainOrLoss)
{
    const struct {
        const char* name;
        const char* rate;
        QStringList voucher;
    } cases[] = {
        {"given back at 36.00", "36", {"2110 14400.00 0.00", "4400 0.00 400.00", "1170 0.00 14000.00"}},
        {"given back at 34.00", "34", {"2110 13600.00 0.00", "5480 400.00 0.00", "1170 0.00 14000.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dep = dollarDeposit(true, QStringLiteral("35"), QStringLiteral("1000"));
        ASSERT_FALSE(dep.isEmpty());
        expectSound("the deposit");
        const double deposits = ledger("1170");
        const QString no = supplierNote(dep, "400", "US-SUP", false, c.rate);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(left(true, dep), 600) << told();
        EXPECT_EQ(voucherLines(no, 3), c.voucher) << told();
        EXPECT_NEAR(ledger("1170") - deposits, -14000, 0.005) << "the part given back at the deposit's rate";
        expectSound("the part given back");
        ASSERT_FALSE(dollarPurchase(dep, "36.5", 600).isEmpty());
        EXPECT_EQ(left(true, dep), 0) << told();
        EXPECT_NEAR(ledger("1170") - deposits, -35000, 0.005) << "nothing of the deposit is left on its account";
        expectSound("the rest used on a bill");
    }
}

// A deposit of 1,000.00 USD at 34.5678 (34,567.80) given back whole in three
// parts at 35.00 (333.33, 333.33, 333.34): each part takes off the deposit
// account what it holds for the deposit less what it is to hold for what the
// part leaves, so that the last leaves nothing there (11,522.48, 11,522.49,
// 11,522.83), the rest of each part at the note's rate its exchange gain. The
// second part deleted and the rest given back again, the account again holds
// nothing of it. Before, each part took its own amount at the rate
// (11,522.48, 11,522.48, 11,522.83) and 0.01 stayed on the account of a
// deposit given back whole.
TEST_P(DollarDepositRefundsWindows, ADollarDepositGivenBackWholeInPartsLeavesNothingOnItsAccount)
{
    using C = CPOFrmRefund;
    const QString dep = dollarDeposit(true, QStringLiteral("34.5678"), QStringLiteral("1000"));
    ASSERT_FALSE(dep.isEmpty());
    const double deposits = ledger("1170");
    const struct {
        const char* part;
        QStringList voucher;
    } parts[] = {
        {"333.33", {"2110 11666.55 0.00", "4400 0.00 144.07", "1170 0.00 11522.48"}},
        {"333.33", {"2110 11666.55 0.00", "4400 0.00 144.06", "1170 0.00 11522.49"}},
        {"333.34", {"2110 11666.90 0.00", "4400 0.00 144.07", "1170 0.00 11522.83"}},
    };
    QStringList notes;
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        notes << supplierNote(dep, p.part, "US-SUP", false, "35");
        ASSERT_FALSE(notes.back().isEmpty());
        EXPECT_EQ(voucherLines(notes.back(), 3), p.voucher) << told();
        expectSound(std::string("a part of ") + p.part + " given back");
    }
    EXPECT_EQ(left(true, dep), 0) << told();
    EXPECT_NEAR(ledger("1170") - deposits, -34567.80, 0.005) << "nothing of the deposit is left on its account";
    deleteFound(C::kCommand, notes.at(1));
    EXPECT_EQ(left(true, dep), 333.33) << told();
    expectSound("the second part deleted");
    const QString rest = supplierNote(dep, nullptr, "US-SUP", false, "35");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(left(true, dep), 0) << told();
    EXPECT_NEAR(ledger("1170") - deposits, -34567.80, 0.005) << "nothing of the deposit is left on its account";
    expectSound("the rest given back again");
}

// Notes giving a dollar deposit of 1,000.00 USD taken at 35.50 back whole at
// 36.00, as an earlier version posted them: the deposit off its account at
// the note's rate (36,000.00) and no exchange result, so that the deposit
// account kept 500.00 of a deposit given back. The log-on that brings the
// company up posts each again: the deposit off at its own rate (35,500.00),
// the 500.00 the exchange gain (4400) or loss (5480). One whose voucher was
// keyed by hand, or in a period since closed, stays as it is until it is
// posted by the program in an open period; a company with no such note is
// left as it was.
//   customer's deposit credit note: Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 1130 36,000.00
//   supplier's deposit return note: Dr 2110 36,000.00 = Cr 1170 35,500.00 + Cr 4400 500.00
//   supplier's credit note on the deposit: the same
TEST_P(DollarDepositRefundsWindows, DollarDepositNotesPostedAtTheNotesRateTakeTheDepositOffAtItsOwnAfterTheLogOn)
{
    const double received = ledger("2150"), paid = ledger("1170");
    const std::vector<DollarNote> notes = dollarNotesGivenBack();
    ASSERT_FALSE(HasFatalFailure());
    expectSound("the notes posted at the deposits' own rate");
    const auto logOn = [this] { upgradeAtTheLogOn("210"); };
    // The upgrade alone, as the log-on runs it: what it sends to the posting queue.
    const auto queuedByTheUpgrade = [this] {
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number = 210"));
        QString error;
        EXPECT_TRUE(ZQApplyCompanySchema(db(), &error)) << error.toStdString();
        const QStringList queued = ZQQueryRows(db(), QStringLiteral("SELECT TRIM(DocNo) FROM ZQGLPostque ORDER BY DocNo"));
        exec(QStringLiteral("DELETE FROM ZQGLPostque"));
        return queued;
    };
    EXPECT_EQ(queuedByTheUpgrade(), QStringList()) << "a company with no such note";
    // As the earlier version posted them.
    asTheEarlierVersionPostedThem(notes);
    ASSERT_NEAR(ledger("2150") - received, 500, 0.005) << "the deposit given back still on its account";
    ASSERT_NEAR(ledger("1170") - paid, -1000, 0.005) << "the deposits given back taken off beyond what they put there";
    const DollarNote& keyed = notes[1];
    exec(QStringLiteral("UPDATE ZQStkRefund SET GLTransData = '1' WHERE DocNo = ?"), {keyed.no});
    logOn();
    EXPECT_EQ(voucherLines(notes[0].no, 7), notes[0].mended) << told();
    EXPECT_EQ(voucherLines(notes[2].no, 3), notes[2].mended) << told();
    EXPECT_NE(voucherLines(keyed.no, 3), keyed.mended) << "keyed by hand, it stays";

    // Posted by the program again, but in a period since closed: it stays too.
    exec(QStringLiteral("UPDATE ZQStkRefund SET GLTransData = '0' WHERE DocNo = ?"), {keyed.no});
    const QString itsPeriod = QStringLiteral("UPDATE ZQPeriod SET Status = %1 WHERE (SELECT DocDate FROM ZQStkRefund WHERE DocNo = ?)"
                                             " BETWEEN StartDate AND StopDate");
    exec(itsPeriod.arg(0), {keyed.no});
    logOn();
    EXPECT_NE(voucherLines(keyed.no, 3), keyed.mended) << "in a closed period, it stays";
    exec(itsPeriod.arg(1), {keyed.no});
    logOn();
    for (const DollarNote& n : notes) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(voucherLines(n.no, sourceOf(n)), n.mended) << told();
        EXPECT_EQ(left(n.supplier, n.deposit), 0);
    }
    EXPECT_NEAR(ledger("2150") - received, 0, 0.005) << "nothing of the deposit given back on its account";
    EXPECT_NEAR(ledger("1170") - paid, 0, 0.005) << "nothing of the deposits given back on their account";
    expectSound("posted again after the log-on");
    EXPECT_EQ(queuedByTheUpgrade(), QStringList()) << "posted right, the notes are left alone";
}

// The same notes in a company that confirms each voucher as it is written:
// posted to the ledger the moment they were saved, the upgrade of the
// unposted ones left them as they were (2150 500.00 over, 1170 1,000.00
// short). The log-on posts each again at the deposit's own rate, confirmed
// as before, its period balances with it; one in a period since closed
// stays as it is.
TEST_P(DollarDepositRefundsWindows, DollarDepositNotesPostedAtOnceAtTheNotesRateTakeTheDepositOffAtItsOwnAfterTheLogOn)
{
    // Posted to the ledger as written: the document marked, its voucher and every line confirmed outside a batch.
    const auto confirmed = [this](const DollarNote& n) { return postedIn(n, "GLNULL"); };
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 1"));
    const double received = ledger("2150"), paid = ledger("1170");
    const std::vector<DollarNote> notes = dollarNotesGivenBack();
    ASSERT_FALSE(HasFatalFailure());
    for (const DollarNote& n : notes)
        ASSERT_EQ(confirmed(n), 1) << n.name;
    expectSound("the notes posted at once");
    // As the earlier version posted them, confirmed.
    asTheEarlierVersionPostedThem(notes);
    ASSERT_NEAR(ledger("2150") - received, 500, 0.005);
    ASSERT_NEAR(ledger("1170") - paid, -1000, 0.005);
    const auto logOn = [this] { upgradeAtTheLogOn("210, 215"); };
    const DollarNote& closed = notes[1];
    const QString itsPeriod = QStringLiteral("UPDATE ZQPeriod SET Status = %1 WHERE (SELECT DocDate FROM ZQStkRefund WHERE DocNo = ?)"
                                             " BETWEEN StartDate AND StopDate");
    exec(itsPeriod.arg(0), {closed.no});
    logOn();
    EXPECT_NE(voucherLines(closed.no, 3), closed.mended) << "in a closed period, it stays";
    exec(itsPeriod.arg(1), {closed.no});
    logOn();
    for (const DollarNote& n : notes) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(voucherLines(n.no, sourceOf(n)), n.mended) << told();
        EXPECT_EQ(confirmed(n), 1) << "posted to the ledger again";
    }
    EXPECT_NEAR(ledger("2150") - received, 0, 0.005);
    EXPECT_NEAR(ledger("1170") - paid, 0, 0.005);
    expectSound("posted again after the log-on");
}

// The same notes in a company that confirms nothing as it is written, their
// vouchers posted by the accountant in a batch: the upgrades before left them
// as they were (2150 500.00 over, 1170 1,000.00 short). The log-on posts each
// again at the deposit's own rate, written anew in its batch, still
// confirmed, its period balances with it.
TEST_P(DollarDepositRefundsWindows, DollarDepositNotesPostedInABatchAtTheNotesRateTakeTheDepositOffAtItsOwnAfterTheLogOn)
{
    const auto inBatch = [this](const DollarNote& n) { return postedIn(n, "B-220"); };
    const double received = ledger("2150"), paid = ledger("1170");
    const std::vector<DollarNote> notes = dollarNotesGivenBack();
    ASSERT_FALSE(HasFatalFailure());
    postAll(QStringLiteral("B-220"));
    for (const DollarNote& n : notes)
        ASSERT_EQ(inBatch(n), 1) << n.name;
    // As the earlier version posted them, then posted in the batch.
    asTheEarlierVersionPostedThem(notes);
    ASSERT_NEAR(ledger("2150") - received, 500, 0.005);
    ASSERT_NEAR(ledger("1170") - paid, -1000, 0.005);
    upgradeAtTheLogOn("210, 215, 220");
    for (const DollarNote& n : notes) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(voucherLines(n.no, sourceOf(n)), n.mended) << told();
        EXPECT_EQ(inBatch(n), 1) << "written anew in its batch";
    }
    EXPECT_NEAR(ledger("2150") - received, 0, 0.005);
    EXPECT_NEAR(ledger("1170") - paid, 0, 0.005);
    expectSound("posted again in the batch after the log-on");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DepositRefundsWindows);
ZQ_INSTANTIATE_DB_TEST(DollarDepositRefundsWindows);
