// A firm's other debts and expenses with VAT and tax withheld, through the
// main window as a new clerk keys them on the sample company: a service bill
// kept as an other payable under the supplier's tax invoice and paid by
// transfer less 3 % withheld; the office rent paid as an other expense by the
// company's cheque less 5 %; a repair paid as an other expense by transfer
// under its tax invoice less 3 %; a service sold as an other income with
// output VAT. After every step the books agree with themselves, the input and
// output registers equal 1160 and 2160, and what was withheld equals 2170;
// then the withholding return's list and the input-tax adjustment (where the
// accountant gives each record its filing date) hold the same records.
//
// By hand:
//   other payable V0001: services 10,000.00 + VAT 700.00 = 10,700.00 under OP-TX-1
//   paid by transfer from the savings book less 3 % of 10,000.00 = 300.00: 10,400.00
//   other expense V0002, rent 20,000.00, no VAT, less 5 % = 1,000.00: cheque 19,000.00
//   other expense V0002, repair 4,000.00 + VAT 280.00 under OE-TX-1 less 3 % = 120.00:
//     transfer 4,160.00
//   other income from C0001: a service 5,000.00 + VAT 350.00 in cash, tax invoice OI-TX-1
//   input register 700.00 + 280.00 = 980.00 = 1160; output 350.00 = 2160;
//   withheld 300.00 + 1,000.00 + 120.00 = 1,420.00 = 2170 (PND 53: the suppliers are companies)

#include "CAPFrmApPayment1View.h"
#include "ZQDayWindowTest.h"

namespace {

const char kCarrier[] = "V0001";
const char kLandlord[] = "V0002";
const char kCustomer[] = "C0001";
const char kSavings[] = "101-1-11111-1"; // on 1120
const char kCurrent[] = "102-3-22222-2"; // on 1115, the company's cheques are drawn on it

class OtherDebtsTaxTrial18Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { LoadSampleMasters(db, true); }

    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The firm's accountant types the rates withheld.
        letClerkTypeRatesWithheld();
    }

    // The registers against the ledger at a step: input VAT and 1160,
    // output VAT and 2160, the tax withheld by us and 2170.
    void expectRegisters(double input, double output, double withheld, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQInputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  input)
            << "the input register";
        EXPECT_EQ(ledger("1160"), input) << "input VAT in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  output)
            << "the output register";
        EXPECT_EQ(ledger("2160"), -output) << "output VAT in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), withheld) << "the tax withheld by us";
        EXPECT_EQ(ledger("2170"), -withheld) << "tax withheld by us in the ledger";
    }

    // An other expense in book PV whose money is answered by pay, under the
    // supplier's tax invoice where given, with the tax withheld (F6) typed
    // before the money. Its number; in proposed, the base the dialog proposed,
    // and in saidAtWithholding what the status line said while it was open.
    QString saidAtWithholding;
    QString expenseWithheld(const char* supplier, const std::vector<std::tuple<QString, QString, QString>>& lines,
                            const QList<Withheld>& withheld, double& proposed, const std::function<void()>& pay,
                            const QString& taxNo = QString(), const QString& base = QString())
    {
        return otherExpense(supplier, lines,
                            [&] {
                                answerWithholdingLines(withheld, &proposed, &saidAtWithholding);
                                frame()->SetStatusBarText(QString());
                                key(Qt::Key_F6);
                                EXPECT_TRUE(ui().AllAnswersUsed()) << told();
                                pay();
                            },
                            taxNo, base);
    }
    // A repair of V0002 paid as an other expense by transfer from the savings
    // book under its tax invoice less 3 %: 4,000.00 + VAT 280.00 - 120.00 =
    // 4,160.00. Its number; in proposed, the base the withholding proposed.
    QString repairByTransfer(const QString& taxNo, double& proposed)
    {
        return expenseWithheld(kLandlord,
                               {{QStringLiteral("5250"), QStringLiteral("4000"), QString()},
                                {QStringLiteral("1160"), QStringLiteral("280"), QString()},
                                {QStringLiteral("2170"), QString(), QStringLiteral("120")},
                                {QStringLiteral("1120"), QString(), QStringLiteral("4160")}},
                               {{QStringLiteral("ค่าซ่อม"), 4000, 3}}, proposed,
                               [this] { answerMoney({QString(), QString(), QString(), QDate(), 0, QString::fromLatin1(kSavings), 4160, 0}); },
                               taxNo, QStringLiteral("4000"));
    }
};

} // namespace

TEST_P(OtherDebtsTaxTrial18Windows, OtherPayablesAndExpensesWithVatAndWithholdingKeepTheRegistersWithTheLedger)
{
    const double savings = bookBalance(QString::fromLatin1(kSavings));
    QString bill, toCarrier, rent, repair;
    {
        SCOPED_TRACE("an other payable under the supplier's tax invoice");
        bill = otherPayable(kCarrier,
                            {{QStringLiteral("5250"), QStringLiteral("10000"), QString()},
                             {QStringLiteral("1160"), QStringLiteral("700"), QString()},
                             {QStringLiteral("2110"), QString(), QStringLiteral("10700")}},
                            QStringLiteral("OP-TX-1"), QStringLiteral("10000"));
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(supplier(kCarrier), 10700);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 6 AND TaxNo = 'OP-TX-1'"),
                      {bill}),
                  700)
            << "its tax record";
        expectRegisters(700, 0, 0, "the other payable");
    }
    {
        SCOPED_TRACE("the other payable paid by transfer less 3 %");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        toCarrier = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kCarrier));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        answerWithholdingLines({{QStringLiteral("ค่าบริการ"), 10000, 3}});
        key(Qt::Key_F6);
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString::fromLatin1(kSavings), 10400, 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", toCarrier);
        close();
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", toCarrier), 300) << told();
        EXPECT_EQ(supplier(kCarrier), 0);
        EXPECT_EQ(ZQRound(savings - bookBalance(QString::fromLatin1(kSavings)), 2), 10400) << "the transfer out of the savings book";
        expectRegisters(700, 0, 300, "the other payable paid");
    }
    {
        SCOPED_TRACE("the rent paid as an other expense by cheque less 5 %");
        double proposed = -1;
        rent = expenseWithheld(kLandlord,
                               {{QStringLiteral("5200"), QStringLiteral("20000"), QString()},
                                {QStringLiteral("2170"), QString(), QStringLiteral("1000")},
                                {QStringLiteral("2120"), QString(), QStringLiteral("19000")}},
                               {{QStringLiteral("ค่าเช่า"), 20000, 5}}, proposed, [this] {
                                   answerMoney({QString::fromLatin1(kCurrent), QString(), QStringLiteral("CQ-800001"), QDate::currentDate(),
                                                19000, QString(), 0, 0});
                               });
        ASSERT_FALSE(rent.isEmpty());
        EXPECT_EQ(proposed, 20000) << "the base proposed: the voucher's credit total";
        EXPECT_EQ(saidAtWithholding, ZQRes("WTAX_NEW_LINE_TAKES_BASE").arg(QStringLiteral("20,000.00"))) << "no VAT in it to speak of";
        EXPECT_EQ(voucher(rent), (QStringList{"2120 -19000.00", "2170 -1000.00", "5200 20000.00"})) << told();
        EXPECT_EQ(amount("ZQOtherExpense", "SumOfWTax", rent), 1000) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE ChqNumber = 'CQ-800001'")), 19000) << "the cheque";
        expectRegisters(700, 0, 1300, "the rent paid");
    }
    {
        SCOPED_TRACE("a repair paid as an other expense by transfer under its tax invoice less 3 %");
        const double before = bookBalance(QString::fromLatin1(kSavings));
        double proposed = -1;
        repair = repairByTransfer(QStringLiteral("OE-TX-1"), proposed);
        ASSERT_FALSE(repair.isEmpty());
        // The base proposed is the credit total, VAT included; no tax is
        // withheld on VAT, and the window says so with the value before it.
        EXPECT_EQ(proposed, 4280);
        EXPECT_EQ(saidAtWithholding, ZQRes("WTAX_NEW_LINE_TAKES_BASE").arg(QStringLiteral("4,280.00")) + QStringLiteral("  ")
                                         + ZQRes("WTAX_BASE_HOLDS_VAT").arg(QStringLiteral("4,280.00"), QStringLiteral("280.00"), QStringLiteral("4,000.00")));
        EXPECT_EQ(voucher(repair), (QStringList{"1120 -4160.00", "1160 280.00", "2170 -120.00", "5250 4000.00"})) << told();
        EXPECT_EQ(ZQRound(before - bookBalance(QString::fromLatin1(kSavings)), 2), 4160) << "the transfer";
        expectRegisters(980, 0, 1420, "the repair paid");
    }
    {
        SCOPED_TRACE("an other income with output VAT");
        const QString no = otherIncome(kCustomer, {{"1110", true, "5350"}, {"4250", false, "5000"}, {"2160", false, "350"}},
                                       [this] { answerCash(QStringLiteral("5350.00")); }, QStringLiteral("OI-TX-1"), QStringLiteral("5000"));
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1110 5350.00", "2160 -350.00", "4250 -5000.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ? AND TaxNo = 'OI-TX-1'"), {no}), 350)
            << "its tax record";
        expectRegisters(980, 350, 1420, "the other income");
    }
    {
        SCOPED_TRACE("the withholding return's list");
        EXPECT_EQ(withholdingList(true), (QStringList{"บริษัท น้ำดื่มไทย จำกัด|0115544000033|300.00|" + toCarrier,
                                                      "บริษัท กาแฟดี จำกัด|0735566000044|1,000.00|" + rent,
                                                      "บริษัท กาแฟดี จำกัด|0735566000044|120.00|" + repair}));
        EXPECT_TRUE(withholdingList(false).isEmpty()) << "no person was paid";
    }
    {
        SCOPED_TRACE("the input-tax adjustment");
        // The accountant claims the repair's invoice in next month's return.
        const QStringList listed = claimInputTax({{QStringLiteral("OE-TX-1"), QDate::currentDate().addMonths(1)}});
        EXPECT_EQ(listed, (QStringList{"OE-TX-1|280.00", "OP-TX-1|700.00"})) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxDate2 FROM ZQInputTax WHERE TaxNo = 'OE-TX-1'")).trimmed(),
                  QDate::currentDate().addMonths(1).toString(QStringLiteral("yyyy/MM/dd")))
            << told();
        expectRegisters(980, 350, 1420, "the filing date given");
    }
}

ZQ_INSTANTIATE_DB_TEST(OtherDebtsTaxTrial18Windows);

// The clerk takes back what was keyed: an other payable under its tax
// invoice cancelled, an other expense with VAT and tax withheld cancelled,
// another deleted. Each takes its tax records and what it withheld with it:
// the registers, the withholding list and the ledger end where they began.
TEST_P(OtherDebtsTaxTrial18Windows, CancelledAndDeletedOtherDebtsAndExpensesTakeTheirTaxRecordsWithThem)
{
    const QString bill = otherPayable(kCarrier,
                                      {{QStringLiteral("5250"), QStringLiteral("10000"), QString()},
                                       {QStringLiteral("1160"), QStringLiteral("700"), QString()},
                                       {QStringLiteral("2110"), QString(), QStringLiteral("10700")}},
                                      QStringLiteral("OP-TX-2"), QStringLiteral("10000"));
    ASSERT_FALSE(bill.isEmpty());
    double proposed = -1;
    const QString cancelled = repairByTransfer(QStringLiteral("OE-TX-2"), proposed),
                  deleted = repairByTransfer(QStringLiteral("OE-TX-3"), proposed);
    ASSERT_FALSE(cancelled.isEmpty() || deleted.isEmpty());
    expectRegisters(1260, 0, 240, "all three kept");

    cancelFound(33089, bill);
    EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQAPOtherDebt WHERE DocNo = ?"), {bill}), 1) << told();
    EXPECT_EQ(supplier(kCarrier), 0);
    expectRegisters(560, 0, 240, "the other payable cancelled");

    cancelFound(33292, cancelled);
    EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQOtherExpense WHERE DocNo = ?"), {cancelled}), 1) << told();
    expectRegisters(280, 0, 120, "an other expense cancelled");

    deleteFound(33292, deleted);
    EXPECT_EQ(count(QStringLiteral("ZQOtherExpense"), QStringLiteral("DocNo = ?"), {deleted}), 0) << told();
    expectRegisters(0, 0, 0, "the other deleted");
    EXPECT_TRUE(withholdingList(true).isEmpty()) << "nothing withheld is left to file";
}
