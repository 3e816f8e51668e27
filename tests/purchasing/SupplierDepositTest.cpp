// The supplier deposit payment as a buyer keys it: the supplier's rate and
// credit days, the VAT from the supplier's tax invoice, the payment lines
// and the voucher of source 1; a deposit a purchase has used is no longer
// changed, deleted or cancelled; cancelled it stays at nothing, deleted it
// leaves nothing behind.

#include "CPOFrmReceiveEarnest.h"
#include "CBRunningEdit.h"
#include "PurchaseFixture.h"
#include "ZQDialogOptions.h"
#include "ZQLedgerCheck.h"

namespace {

using P = CPOFrmReceiveEarnest;

// Drives the real deposit form against the test database and reads the saved rows back as short
// strings. SetUp builds the accounts, the posting format and the form; pay() then keys a deposit
// without saving it, so each test decides when RecSave runs. A purchase's use of the deposit is
// written through ZQSideDeposits, behind the form's back, which is why the tests load the record
// again before acting on it.
class SupplierDepositTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        // A return inside the base SetUp leaves only that function, so a skip or fatal failure
        // there has to be tested again here. The form is then never built, and TearDown's reset()
        // on the null pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().AmountPoint = 2;
        ZQDlgOptions().IsUserEditTax = 1;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1110', 'Cash', 0), ('1160', 'Deposits paid', 0),"
             " ('1170', 'Input VAT', 0)");
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('PV', 'Payments')");
        // Paid: the deposit and its VAT on the debit side, cash on the credit side.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('DP01', 'Deposit paid', 0, 'PV', 'Deposit paid', 1)");
        // In this table IsDebit 0 posts to the debit side and 1 to the credit side. Condition
        // picks the amount: 1 the deposit before VAT, 2 the VAT, 4 the cash. For 1,000 plus 70
        // that gives 1160 1000/0, 1170 70/0 and 1110 0/1070.
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('DP01', 1, '1160', 0, 1), ('DP01', 2, '1170', 0, 2), ('DP01', 3, '1110', 1, 4)");
        exec("UPDATE ZQAP SET ChqOnHand = 0");
        deposit = std::make_unique<P>();
        deposit->InitialUpdate();
        deposit->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, and the dialog option is put back
        // because it is global and would carry over into later tests.
        deposit.reset();
        ZQDlgOptions().IsUserEditTax = 0;
        PurchaseFixture::TearDown();
    }
    QString text(int id) { return deposit->GetDlgItemText(id); }
    // A deposit of 1,000.00 before VAT on the supplier's tax invoice, paid in cash.
    void pay(const QString& no, double cash = 1070)
    {
        deposit->OnRecNew();
        deposit->SetDlgItemText(P::IDC_DOCNO, no);
        // The form takes Buddhist-era years: 2569 is 2026, the year the purchase further down is
        // dated in.
        deposit->Field(P::IDC_DOCDATE)->SetData(QStringLiteral("02/03/2569"));
        deposit->Field(P::IDC_TAXDATE)->SetData(QStringLiteral("02/03/2569"));
        ZQFormDriver::TypeField(deposit->Field(P::IDC_APCODE), "S1");
        deposit->SetDlgItemText(P::IDC_TAXNO, QStringLiteral("INV-") + no);
        // The tax number is set directly, not typed through TypeField, so the recalculation is
        // called by hand, before the amount is keyed.
        deposit->RecalcFromTaxNo();
        ZQFormDriver::TypeField(deposit->Field(P::IDC_BEFORETAX), "1000");
        // Replaces the payment lines with a single cash line. SumCashAmount has to be set along
        // with the line so that the two agree; the default of 1070 is 1,000 plus 7% VAT.
        deposit->ClearMoneyLines();
        deposit->MoneyList.append(_MONEYREC_LIST());
        deposit->MoneyList.last().PaymentType = 0;
        deposit->MoneyList.last().PayAmount = cash;
        deposit->SumCashAmount = cash;
    }
    // Gives VAT, net, open balance and cancel flag as one string, such as "70 1070 1000 0";
    // columns are counted from 1 and whole amounts show no decimals. A failed query and a missing
    // record give different words, so an unreadable table can't pass for a deleted deposit.
    QString stored(const QString& no)
    {
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT TaxAmount, NetAmount, BillBalance, IsCancel FROM ZQAPDeposit WHERE DocNo = ?"), {no}))
            return QStringLiteral("cannot read");
        if (rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2 %3 %4")
            .arg(rs.GetFieldValueDouble(1, 2))
            .arg(rs.GetFieldValueDouble(2, 2))
            .arg(rs.GetFieldValueDouble(3, 2))
            .arg(rs.GetFieldValueInt(4));
    }
    // One "account debit/credit" entry per voucher line in line order, so a comparison also checks
    // the order of posting. No lines give an empty list, while a failed query gives one entry that
    // matches no voucher.
    QStringList voucher(const QString& no)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = 1 ORDER BY LineNumber"),
                     {no}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
    // Adds up the tax, payment and voucher rows of one deposit, so zero means that none of the
    // three is left. The cash deposit of pay() has 1 + 1 + 3 = 5 of them once saved.
    int sideRows(const QString& no)
    {
        return count("ZQInputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = 0 AND Source = 1").arg(no))
            + count("ZQPayMoney", QStringLiteral("DocNo = '%1' AND SaveFrom = 0").arg(no))
            + count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Source = 1").arg(no));
    }
    // A purchase's deposit lines are saved inside its unit of work.
    bool inUnit(const std::function<bool()>& work)
    {
        // False comes back both when the work refuses and when the commit fails, so one
        // ASSERT_TRUE at the caller covers both.
        CQUnitOfWork unit(db());
        if (!work()) {
            unit.Rollback();
            return false;
        }
        return unit.Commit();
    }
    void expectLedgerSound(const char* when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }

    std::unique_ptr<P> deposit;
};

// Follows the open balance through the deposit's life: 1000 when paid, 600 while a purchase holds
// 400 of it, 1000 again when that is given back, then no record at all.
TEST_P(SupplierDepositTest, DepositPaidUsedByAPurchaseThenFreedAndDeleted)
{
    ZQScriptedUi ui;
    pay("DP0001");
    EXPECT_EQ(text(P::IDC_APNAME), "Supplier One");
    EXPECT_EQ(text(P::IDC_CREDITDAY), "30") << "the supplier's credit days";
    // The balance a purchase can draw on is the 1,000 before VAT, not the 1,070 paid.
    EXPECT_EQ(QStringList({text(P::IDC_TAXAMOUNT), text(P::IDC_TOTAL), text(P::IDC_NET), text(P::IDC_BALANCE)}),
              QStringList({"70.00", "1,070.00", "1,070.00", "1,000.00"}));
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "70 1070 1000 0");
    EXPECT_EQ(count("ZQInputTax", "DocNo = 'DP0001' AND SaveFrom = 0 AND Source = 1 AND TaxAmount = 70"), 1);
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'DP0001' AND SaveFrom = 0 AND PayAmount = 1070"), 1);
    EXPECT_EQ(voucher("DP0001"), QStringList({"1160 1000/0", "1170 70/0", "1110 0/1070"}));
    expectLedgerSound("paid");

    // A purchase takes 400 of it, as its deposit lines are saved.
    ZQSideDeposits uses(deposit->RefreshSideContext());
    // Stands in for the purchase form: only the use of 400 is saved, under the number PI0001. The
    // same object takes it back by that number later on.
    uses.DepositList = {_DEPOSIT_LIST("DP0001", "deposit", 1000, 400, 0, 400, 1, 1, 0, 0, 0, -1, "")};
    ASSERT_TRUE(inUnit([&] { return uses.SaveAPDepositUse(QString(), "PI0001", "2026/03/10"); }));
    EXPECT_EQ(stored("DP0001"), "70 1070 600 0");

    // Each way of changing a used deposit, with the message that must refuse it. The cancel entry
    // returns 0 itself, so there the message and the unchanged record carry the check.
    const struct {
        const char* what;
        std::function<int()> run;
        const char* refusal;
    } refused[] = {
        {"save", [&] { return deposit->RecSave(); }, "NOT_EDIT_BILLBALANCE"},
        {"delete", [&] { return deposit->RecDelete(); }, "NOT_DELETE_BILLBALANCE"},
        {"cancel", [&] { deposit->CancelDeposit(); return 0; }, "CANNOT_CANCEL"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        // Loaded afresh for each attempt, so that the form holds the 600 the purchase left and
        // nothing from the attempt before.
        ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
        EXPECT_EQ(text(P::IDC_BALANCE), "600.00");
        EXPECT_EQ(r.run(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(r.refusal)));
        EXPECT_EQ(stored("DP0001"), "70 1070 600 0");
    }

    // The purchase gives it back: the deposit is whole and may be deleted.
    ASSERT_TRUE(inUnit([&] { return uses.UndoAPDepositUse("PI0001"); }));
    EXPECT_EQ(stored("DP0001"), "70 1070 1000 0");
    ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
    // Deleting asks for a yes or no, and the answer must be queued before RecDelete runs.
    ui.Answer(IDYES);
    ASSERT_EQ(deposit->RecDelete(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "none");
    EXPECT_EQ(sideRows("DP0001"), 0);
    expectLedgerSound("deleted");
}

// Cancelling keeps the record with its 70 of VAT and 1,070 net, but sets the balance to 0 and the
// flag to 1. The payment and voucher lines go, while the input tax row remains with an amount of
// 0.
TEST_P(SupplierDepositTest, CancelledDepositStaysAtNothingWithItsVoucherEmptied)
{
    ZQScriptedUi ui;
    pay("DP0002");
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    ASSERT_EQ(deposit->LoadRecord("DP0002"), 1);
    // Cancelling is confirmed by the typed word YES, unlike deleting, which takes a button.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_EQ(deposit->CancelDeposit(), 1) << told(ui);
    EXPECT_EQ(stored("DP0002"), "70 1070 0 1");
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'DP0002'"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'DP0002' AND Source = 1"), 0);
    EXPECT_EQ(count("ZQInputTax", "DocNo = 'DP0002' AND TaxAmount = 0"), 1) << "the tax line stays, at nothing";
    expectLedgerSound("cancelled");
    // Nor saved, deleted or cancelled again.
    ASSERT_EQ(deposit->LoadRecord("DP0002"), 1);
    EXPECT_EQ(deposit->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCANCEL"));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SupplierDepositTest);
