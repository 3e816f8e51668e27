// The selling and administrative schedule against the income statement, for
// a firm that keeps its expenses on more accounts than the schedule names one
// by one, and the petty-cash fund paying more than it holds: both through the
// main window, the books checked after.

#include "ZQDayWindowTest.h"

namespace {

class StatementScheduleWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // An account of the firm's own between the chart's expenses.
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess) VALUES"
                               " ('5420', 'ค่าโฆษณา', 'Advertising', 5, 2, 0, 1)"),
            {}, 1);
    }
    double fund() { return sum(QStringLiteral("SELECT COALESCE(SUM(Balance), 0) FROM ZQPettyCash WHERE Code = 'PC1'")); }
};

} // namespace

// The month's expenses by hand: rent 1,000.00 (5200), services bought 300.00
// (5250), advertising 450.00 (5420, the firm's own account), depreciation
// 200.00 (5450) and bank charges 50.00 (5500), 2,000.00 in all, paid from the
// cash. The income statement's selling and administrative line takes the
// whole range 5200 to 5500: 2,000.00; the schedule of the same expenses
// totals 2,000.00 too, the firm's own account on the row of the rest of the
// range, each of the chart's accounts on its own row.
TEST_P(StatementScheduleWindows, TheSchedulesTotalIsTheIncomeStatementsLineWhateverAccountsTheFirmAdded)
{
    const QString no = journal(QStringLiteral("ค่าใช้จ่ายประจำเดือน"), {{"5200", "1000", nullptr},
                                                                    {"5250", "300", nullptr},
                                                                    {"5420", "450", nullptr},
                                                                    {"5450", "200", nullptr},
                                                                    {"5500", "50", nullptr},
                                                                    {"1110", nullptr, "2000"}});
    ASSERT_FALSE(no.isEmpty());
    postAll(QStringLiteral("B-SCHED"));
    expectSound("the month posted");
    const double range = sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0"
                                            " AND AccountCode BETWEEN '5200' AND '5500'"));
    ASSERT_EQ(range, 2000);

    const auto pl = standardStatement(5, "sched-pl", {"C2R8"});
    EXPECT_EQ(pl.value("C2R8"), range) << "the income statement's line";

    // Rows: 2 rent, 3 services bought, 8 depreciation, 13 bank charges, 14 the
    // rest of the range, 15 the total; the period and the year to date.
    const auto schedule = standardStatement(1, "sched-sa", {"C2R2", "C2R3", "C2R8", "C2R13", "C2R14", "C2R15", "C3R14", "C3R15"});
    const std::pair<const char*, double> rows[] = {{"C2R2", 1000}, {"C2R3", 300}, {"C2R8", 200}, {"C2R13", 50},
                                                   {"C2R14", 450},  {"C2R15", 2000}, {"C3R14", 450}, {"C3R15", 2000}};
    for (const auto& [cell, expected] : rows)
        EXPECT_EQ(schedule.value(cell), expected) << cell;
    EXPECT_EQ(schedule.value("C2R15"), pl.value("C2R8")) << "the schedule's total is the income statement's line";
}

// A fund of 2,000.00 pays 300.00 and then 2,500.00: nothing in the money
// dialog or the save refuses a payment beyond the fund, so the second is kept
// and the fund holds -800.00 (the ledger's petty cash the same); the status
// line says so at that save, naming the fund and its balance, and says
// nothing of the fund at the first.
TEST_P(StatementScheduleWindows, APettyCashPaymentBeyondTheFundIsKeptAndTheStatusLineSaysSo)
{
    fillPettyCash();
    ASSERT_EQ(fund(), 2000);
    const struct {
        const char* step;
        const char* amount;
        double fundAfter;
        bool told;
    } payments[] = {
        {"within the fund", "300.00", 1700, false},
        {"beyond what is left", "2500.00", -800, true},
    };
    const QString notice = ZQRes(QStringLiteral("PETTYCASH_BELOW_ZERO")).arg(QStringLiteral("PC1"), MoneyType(-800, 2));
    for (const auto& p : payments) {
        SCOPED_TRACE(p.step);
        const QString amount = QString::fromLatin1(p.amount);
        QString said;
        const QString no = otherExpense("V0002", {{QStringLiteral("5250"), amount, QString()}, {QStringLiteral("1111"), QString(), amount}},
                                        [&] {
                                            answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                                                            {CLIBDlgReceiveCash::IdPetty, amount},
                                                            {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC1")}});
                                        },
                                        QString(), QString(), &said);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{QStringLiteral("1111 -") + amount, QStringLiteral("5250 ") + amount})) << told();
        EXPECT_EQ(fund(), p.fundAfter);
        EXPECT_EQ(ledger("1111"), p.fundAfter) << "the ledger holds the fund";
        EXPECT_TRUE(said.startsWith(ZQRes(QStringLiteral("SAVE_COMPLETE")))) << said.toStdString();
        EXPECT_EQ(said.contains(notice), p.told) << said.toStdString();
        EXPECT_EQ(said.contains(QStringLiteral("PC1")), p.told) << said.toStdString();
        expectSound(p.step);
    }
}

ZQ_INSTANTIATE_DB_TEST(StatementScheduleWindows);
