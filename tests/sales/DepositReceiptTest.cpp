// The deposit receipt as a clerk keys it: the amounts following the tax type,
// the rate and the tax invoice number; a deposit received, used in part by a
// credit sale and then no longer changed, deleted or cancelled; cancelled and
// deleted deposits with their cheques; renumbering; the save's refusals; and
// the printed receipt.

#include "CBILLFrmReceiveEarnest.h"
#include "CBRunningEdit.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "SalesFixture.h"
#include "ZQDialogOptions.h"
#include "ZQFormDriver.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

namespace {

using E = CBILLFrmReceiveEarnest;

class DepositReceiptTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQDlgOptions().IsUserEditTax = 1;
        exec("UPDATE ZQAR SET DefaultTaxRate = 7, TaxType = 0, ChqOnHand = 0 WHERE Code = 'C1'");
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('2160', 'Deposits received', 2)");
        // A deposit received: cash and cheques on the debit side, the deposit and its VAT on the credit side.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('DP01', 'Deposit', 7, 'SV', 'Deposit received', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('DP01', 1, '1100', 0, 4), ('DP01', 2, '1120', 0, 6), ('DP01', 3, '2160', 1, 1), ('DP01', 4, '2150', 1, 2)");
        deposit = std::make_unique<E>();
        deposit->InitialUpdate();
        deposit->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        deposit.reset();
        ZQDlgOptions().IsUserEditTax = 0;
        SalesFixture::TearDown();
    }

    CBMergeEdit* field(int id) { return deposit->Field(id); }
    QString text(int id) { return deposit->GetDlgItemText(id); }
    void type(int id, const QString& t) { typeFieldOn(*deposit, id, t); }
    void chooseTaxType(int index)
    {
        field(E::IDC_TAXTYPE)->comboBox()->setCurrentIndex(index);
        emit field(E::IDC_TAXTYPE)->comboBox()->activated(index);
    }
    void setTaxNo(const QString& no)
    {
        deposit->SetDlgItemText(E::IDC_TAXNO, no);
        deposit->RecalcFromTaxNo();
    }
    // A new deposit as keyed: number, dates, the customer, its tax number and type.
    void keyDeposit(const QString& no, const QString& taxNo, int taxType)
    {
        deposit->OnRecNew();
        deposit->SetDlgItemText(E::IDC_DOCNO, no);
        field(E::IDC_DOCDATE)->SetData(QStringLiteral("02/03/2569"));
        field(E::IDC_TAXDATE)->SetData(QStringLiteral("02/03/2569"));
        type(E::IDC_ARCODE, "C1");
        chooseTaxType(taxType);
        setTaxNo(taxNo);
    }
    void paid(double cash, double cheque = 0)
    {
        deposit->ClearMoneyLines();
        if (cash > 0)
            deposit->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), cash, QString(), 0, 0,
                                                                 QString(), QString(), QString(), QString(), QString(), 0,
                                                                 QString(), -1)));
        if (cheque > 0)
            deposit->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(2, "CHQ-1", "2026/03/02", "2026/03/20", cheque, QString(),
                                                                 cheque, 0, "BBL", "B01", QString(), QString(), QString(), 0,
                                                                 QString(), -1)));
        deposit->SumCashAmount = cash;
        deposit->SumChqAmount = cheque;
    }
    // A deposit of 1,000.00 before 7% VAT, paid as given.
    void receive(const QString& no, double cash = 1070, double cheque = 0)
    {
        keyDeposit(no, no, 0);
        type(E::IDC_BEFORETAX, "1000");
        paid(cash, cheque);
    }
    QString stored(const QString& no)
    {
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT BeforeTaxAmount, TaxAmount, NetAmount, BillBalance, IsCancel FROM ZQARDeposit WHERE DocNo = ?"),
                     {no}))
            return QStringLiteral("cannot read");
        if (rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(rs.GetFieldValueDouble(1, 2))
            .arg(rs.GetFieldValueDouble(2, 2))
            .arg(rs.GetFieldValueDouble(3, 2))
            .arg(rs.GetFieldValueDouble(4, 2))
            .arg(rs.GetFieldValueInt(5));
    }
    QStringList depositVoucher(const QString& no)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = 5 ORDER BY LineNumber"),
                     {no}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
    double chequesOnHand() { return num("SELECT ChqOnHand FROM ZQAR WHERE Code = 'C1'"); }
    int sideRows(const QString& no)
    {
        return count("ZQOutputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = 0 AND Source = 5").arg(no))
            + count("ZQRecMoney", QStringLiteral("DocNo = '%1' AND SaveFrom = 0").arg(no))
            + count("ZQTrans", QStringLiteral("DocNo = '%1' AND Source = 5").arg(no));
    }

    std::unique_ptr<E> deposit;
};

TEST_P(DepositReceiptTest, AmountsFollowTheTaxTypeTheRateAndTheTaxNumber)
{
    struct Case {
        const char* name;
        int taxType;
        const char* taxNo;
        int typed;          // the field typed
        const char* amount; // what is typed
        const char* rate;   // typed into the rate afterwards (empty: none)
        QStringList shown;  // before tax, tax, total, net, balance
    };
    const Case cases[] = {
        {"tax added", 0, "TX1", E::IDC_BEFORETAX, "1000", "", {"1,000.00", "70.00", "1,070.00", "1,070.00", "1,000.00"}},
        {"tax included", 1, "TX1", E::IDC_TOTAL, "1070", "", {"1,000.00", "70.00", "1,070.00", "1,070.00", "1,070.00"}},
        {"no tax invoice, added", 0, "", E::IDC_BEFORETAX, "1000", "", {"1,000.00", "", "1,000.00", "1,000.00", "1,000.00"}},
        {"no tax invoice, included", 1, "", E::IDC_TOTAL, "1070", "", {"1,070.00", "", "1,070.00", "1,070.00", "1,070.00"}},
        {"a rate typed afterwards", 0, "TX1", E::IDC_BEFORETAX, "1000", "10", {"1,000.00", "100.00", "1,100.00", "1,100.00", "1,000.00"}},
        {"one baht computes nothing", 0, "TX1", E::IDC_BEFORETAX, "1", "", {"1.00", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyDeposit("DP1", c.taxNo, c.taxType);
        EXPECT_EQ(text(E::IDC_TAXRATE), "7.00") << "the customer's rate";
        EXPECT_EQ(deposit->IsControlEnabled(E::IDC_BEFORETAX), c.taxType != 1);
        EXPECT_EQ(deposit->IsControlEnabled(E::IDC_TOTAL), c.taxType == 1);
        type(c.typed, c.amount);
        if (*c.rate)
            type(E::IDC_TAXRATE, c.rate);
        EXPECT_EQ(QStringList({text(E::IDC_BEFORETAX), text(E::IDC_TAXAMOUNT), text(E::IDC_TOTAL), text(E::IDC_NET),
                               text(E::IDC_BALANCE)}),
                  c.shown);
    }
    // Zero-rated: the rate goes to 0 and the tax with it.
    keyDeposit("DP2", "TX2", 0);
    type(E::IDC_BEFORETAX, "500");
    chooseTaxType(2);
    EXPECT_EQ(QStringList({text(E::IDC_TAXRATE), text(E::IDC_TAXAMOUNT), text(E::IDC_TOTAL)}),
              QStringList({"0.00", "0.00", "500.00"}));
    // The tax line follows the header, in home money.
    ZQApp().IsMultiCurrency = 1;
    keyDeposit("DP3", "TX3", 0);
    field(E::IDC_RATE)->SetData(2.0);
    type(E::IDC_BEFORETAX, "1000");
    ZQApp().IsMultiCurrency = 0;
    ASSERT_EQ(deposit->TaxList.size(), 1);
    EXPECT_DOUBLE_EQ(deposit->TaxList[0].BeforeTaxAmount, 2000);
    EXPECT_DOUBLE_EQ(deposit->TaxList[0].TaxAmount, 140);
}

TEST_P(DepositReceiptTest, DepositUsedByACreditSaleIsNoLongerChangedAndComesBackWhenTheSaleGoes)
{
    ZQScriptedUi ui;
    receive("DP0001");
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "1000 70 1070 1000 0");
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'DP0001' AND SaveFrom = 0 AND Source = 5 AND TaxAmount = 70"), 1);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'DP0001' AND SaveFrom = 0 AND PayAmount = 1070"), 1);
    EXPECT_EQ(depositVoucher("DP0001"), QStringList({"1100 1070/0", "2160 0/1000", "2150 0/70"}));
    expectBooksSound("received");

    // A credit sale of 100 pens takes 300 of the deposit.
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 1);
    keyHeader("IV0001");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "100");
    form->DepositList.append(_DEPOSIT_LIST("DP0001", "deposit", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, ""));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "1000 70 1070 700 0");

    // Used: the deposit shows what is left and refuses every change.
    ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
    EXPECT_EQ(text(E::IDC_BALANCE), "700.00");
    EXPECT_EQ(text(E::IDC_TAXNO), "DP0001") << "the tax number is the tax line's";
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
        ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
        EXPECT_EQ(r.run(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(r.refusal)));
        EXPECT_EQ(stored("DP0001"), "1000 70 1070 700 0");
    }

    // The sale deleted: the deposit is whole again and may go.
    ASSERT_EQ(form->LoadRecord("IV0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "1000 70 1070 1000 0");
    ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(deposit->RecDelete(), 1) << told(ui);
    EXPECT_EQ(stored("DP0001"), "none");
    EXPECT_EQ(sideRows("DP0001"), 0);
    expectBooksSound("deleted");
}

TEST_P(DepositReceiptTest, CancelKeepsTheDepositAtNothingWithItsChequeWhileDeleteTakesBoth)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        bool cancel;
        const char* row;
        int chequesLeft;
        double onHand;
    } cases[] = {// The cancelled deposit's cheque stays in the register marked
                 // cancelled, out of what the customer holds: off the counter.
                 {"cancelled", true, "1000 70 1070 0 1", 1, 0},
                 {"deleted", false, "none", 0, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = QStringLiteral("DQ%1").arg(++n);
        exec("DELETE FROM ZQChqIn");
        exec("UPDATE ZQAR SET ChqOnHand = 0");
        receive(no, 500, 570);
        ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(chequesOnHand(), 570);
        // Saved again unchanged: the cheques are counted once.
        ASSERT_EQ(deposit->LoadRecord(no), 1);
        ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(chequesOnHand(), 570);
        ASSERT_EQ(deposit->LoadRecord(no), 1);
        if (c.cancel) {
            ui.AnswerText(QStringLiteral("YES"));
            EXPECT_EQ(deposit->CancelDeposit(), 1) << told(ui);
        } else {
            ui.Answer(IDYES);
            EXPECT_EQ(deposit->RecDelete(), 1) << told(ui);
        }
        EXPECT_EQ(stored(no), c.row);
        EXPECT_EQ(count("ZQChqIn", "ChqNumber = 'CHQ-1'"), c.chequesLeft);
        EXPECT_EQ(count("ZQChqIn", "ChqNumber = 'CHQ-1' AND COALESCE(Status, 0) IN (0, 1)"), 0) << "the cheque is no longer on hand";
        EXPECT_DOUBLE_EQ(chequesOnHand(), c.onHand);
        EXPECT_EQ(count("ZQRecMoney", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Source = 5").arg(no)), 0);
        expectBooksSound(c.name);
    }
    // A cancelled deposit is not cancelled again.
    ASSERT_EQ(deposit->LoadRecord("DQ1"), 1);
    deposit->CancelDeposit();
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_CANNOT_CANCEL"));
}

TEST_P(DepositReceiptTest, SaveRefusesWhatIsNotFitAndRenumbersInPlace)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* refusal;
    };
    const Case cases[] = {
        {"no number", [&] { deposit->SetDlgItemText(E::IDC_DOCNO, QString()); }, "CANNOT_SAVE_NOTDOCNO"},
        {"tax number without its date", [&] { field(E::IDC_TAXDATE)->SetData(QString()); }, "CHECK_TAXDATE"},
        {"no customer", [&] { field(E::IDC_ARCODE)->ClearData(); }, "CANNOT_SAVE_NOTARCODE"},
        {"no amount", [&] { field(E::IDC_BEFORETAX)->ClearData(); }, "CANNOT_SAVE_NOT_SUMDETAIL"},
        {"money short", [&] { paid(1000); }, "AMOUNT_NOT_EQUAL_RECEIVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.AnswerModal([](QDialog*) { return int(IDCANCEL); });
        receive("DP0009");
        c.spoil();
        EXPECT_EQ(deposit->RecSave(), 0);
        EXPECT_EQ(ui.Messages().value(0), ZQRes(QString::fromLatin1(c.refusal)));
        EXPECT_EQ(count("ZQARDeposit"), 0);
    }

    ZQScriptedUi ui;
    receive("DP0001");
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    receive("DP0002");
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    // Renumbered onto a used number: refused.
    ASSERT_EQ(deposit->LoadRecord("DP0002"), 1);
    deposit->SetDlgItemText(E::IDC_DOCNO, "DP0001");
    EXPECT_EQ(deposit->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("DOCNO_DUPLICATE"));
    // Renumbered to a free one: the row and its side records move.
    deposit->SetDlgItemText(E::IDC_DOCNO, "DP0003");
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("DP0002"), "none");
    EXPECT_EQ(stored("DP0003"), "1000 70 1070 1000 0");
    EXPECT_EQ(sideRows("DP0002"), 0);
    EXPECT_EQ(sideRows("DP0003"), 3);
    EXPECT_EQ(count("ZQARDeposit"), 2);
    expectBooksSound("renumbered");
}

TEST_P(DepositReceiptTest, PrintedReceiptShowsTheCustomerTheAmountsAndTheCheques)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    receive("DP0001", 500, 570);
    ASSERT_EQ(deposit->RecSave(), 1) << told(ui);
    ASSERT_EQ(deposit->LoadRecord("DP0001"), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("deposit.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(deposit->RecPrint(), 1) << told(ui);
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"DP0001", "C1", "1,000.00", "70.00", "1,070.00", "CHQ-1", "570.00"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQARDeposit WHERE DocNo = 'DP0001'"), 1.0);

    // The cheque table lists only cheques.
    ASSERT_GT(deposit->OpenFormRowset("DocNo", "DP0001", "DP0001"), 0);
    ASSERT_EQ(deposit->ReOpenMainTable(0), 1);
    CZQTableItem t("CHQ_TABLE", {"CHQ_NO", "CHQ_AMOUNT"});
    ASSERT_EQ(deposit->TableData(&t, "CHQ_TABLE"), 1);
    ASSERT_EQ(t.GetRowCount(), 1);
    EXPECT_EQ(t.GetData(0, "CHQ_NO"), "CHQ-1");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DepositReceiptTest);
