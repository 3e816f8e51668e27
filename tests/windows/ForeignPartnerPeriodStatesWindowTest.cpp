// A foreign partner's balance at the month's end (ZQAPPeriodState,
// ZQARPeriodState) in the same money as its card, every step through the main
// window on the importer-exporter's company, which keeps foreign money: the
// card, the month's state the debts' recalculation writes, the customer's
// history brought forward into the next month, the year end's pane (what it
// carries into the new year) and the control account are one figure in baht.
// Before, the state kept the documents' own money (570.00 for a supplier
// whose card and payable account held 20,235.00) and the year end listed and
// carried the dollars.
//
//   the dollar supplier: 2 pumps at 500.00 + 7 % = 1,070.00 USD at 35.50 = 37,985.00
//     500.00 USD paid at 36.00: the bill's part at its rate, 17,750.00, off
//     (250.00 between the rates on the exchange accounts): 570.00 USD, 20,235.00
//   the buyer: 1 pump at 1,000.00 + 7 % = 1,070.00 USD at 34.80 = 37,236.00
//     400.00 USD received at 35.20: 13,920.00 off (160.00 gained): 670.00 USD, 23,316.00
//   after every step the books check (the states against the cards among it).

#include "ImporterExporterTrial21Windows.h"

#include "CMyDlgArHistory.h"
#include "CYearEndProcess.h"
#include "ZQBooksCheck.h"
#include "ZQSchema.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace ZQImporterExporterTrial21 {
namespace {

const char kDollarSupplier[] = "US-SUP"; // the day fixture's supplier in dollars

class ForeignPartnerPeriodStatesWindows : public ImporterExporterTrial21Windows {
protected:
    void SetUp() override
    {
        ImporterExporterTrial21Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stockPumps();
    }
    void stockPumps()
    {
        openingStock(QString::fromLatin1(kPump), 100, 1000);
        opening = 100000;
    }
    static QString code(bool supplier) { return QString::fromLatin1(supplier ? kDollarSupplier : kBuyer); }
    static QString side(bool supplier) { return QLatin1String(supplier ? "AP" : "AR"); }
    // The accounting period of today's documents.
    int month() { return int(number(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ?"), {day(), day()})); }
    double card(bool supplier)
    {
        return sum(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQ%1 WHERE Code = ?").arg(side(supplier)), {code(supplier)});
    }
    double state(bool supplier, int period)
    {
        return sum(QStringLiteral("SELECT COALESCE(MAX(EndAmount), 0) FROM ZQ%1PeriodState WHERE %1Code = ? AND PeriodNo = ?").arg(side(supplier)),
                   {code(supplier), period});
    }
    // The customer's history from the menu (33536), its code typed, the
    // period typed and shown: the first movement row's kind and balance
    // ("kind|balance"), and the status line; every row's debit, credit and
    // running balance ("debit|credit|balance") into rows where asked.
    std::pair<QString, QString> history(int period, QStringList* rows = nullptr)
    {
        QString first;
        ui().AnswerModal([&](QDialog* dlg) {
            auto* d = qobject_cast<CMyDlgArHistory*>(dlg);
            if (!d)
                return int(IDCANCEL);
            d->show();
            settle();
            d->CodeField->setFocus();
            QTest::keyClicks(d->CodeField->lineEdit(), code(false));
            QTest::keyClick(d->CodeField->lineEdit(), Qt::Key_Tab);
            settle();
            QLineEdit* p = d->PeriodField->lineEdit();
            p->setFocus();
            p->selectAll();
            QTest::keyClicks(p, QString::number(period));
            QTest::keyClick(p, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
            if (d->MovementGrid->GetRecordCount() > 0)
                first = d->MovementGrid->GetData(4, 0).trimmed() + QLatin1Char('|') + d->MovementGrid->GetData(5, 0).trimmed();
            for (int r = 0; rows && r < d->MovementGrid->GetRecordCount(); ++r)
                *rows << d->MovementGrid->GetData(5, r).trimmed() + QLatin1Char('|') + d->MovementGrid->GetData(6, r).trimmed()
                             + QLatin1Char('|') + d->MovementGrid->GetData(7, r).trimmed();
            return int(IDCANCEL);
        });
        frame()->OnCommand(33536);
        settle();
        const QString status = frame()->StatusBarText();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        return {first, status};
    }
    // The year end from the menu (33633), the period typed and previewed
    // (F5), left without running: the partner's row of its pane ("code
    // amount"), the pane's total and the status line.
    struct Pane {
        QString row, total, status;
    };
    Pane yearEnd(bool supplier, int period)
    {
        using Y = CYearEndProcess;
        Pane pane;
        auto* y = open<Y>(33633);
        if (!y)
            return pane;
        typeInto(y, Y::IDC_PERIOD, QString::number(period));
        y->GotoDlgCtrl(Y::IDC_DESCRIPTION);
        key(Qt::Key_F5);
        QTableWidget* t = y->PartnerGrid(supplier);
        for (int r = 0; t && r < t->rowCount(); ++r)
            if (t->item(r, 0)->text().trimmed() == code(supplier))
                pane.row += t->item(r, 0)->text().trimmed() + QLatin1Char(' ') + t->item(r, 2)->text().trimmed();
        pane.total = y->GetDlgItemText(supplier ? Y::IDC_AP_TOTAL : Y::IDC_AR_TOTAL).trimmed();
        pane.status = frame()->StatusBarText();
        ui().Clear();
        ui().Answer(IDNO); // not run
        close();
        ui().Clear();
        return pane;
    }
    // After a step: the books sound, the card and the control account the
    // hand's baht; the debts' recalculation from the menu writes the month's
    // state as the same figure and changes nothing else; the customer's
    // history brings it into the next month; the year end lists it so and
    // finds it current.
    void expectOneFigure(bool supplier, double owed, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const QString baht = MoneyType(owed, 2);
        EXPECT_EQ(card(supplier), owed) << "the card";
        EXPECT_EQ(supplier ? -ledger("2110") : ledger("1130"), owed) << "the control account";
        EXPECT_FALSE(recalculateDebts(supplier).isEmpty()) << "the rebuild was run; " << told();
        EXPECT_EQ(card(supplier), owed) << "the rebuild changed the card";
        const int period = month();
        EXPECT_EQ(state(supplier, period), owed) << "the month's state";
        expectSound(when + ", rebuilt");
        if (!supplier) {
            ASSERT_EQ(count(QStringLiteral("ZQPeriod"), QStringLiteral("PeriodNo = ?"), {period + 1}), 1) << "a next month";
            const auto [first, status] = history(period + 1);
            EXPECT_EQ(s(first), s(ZQRes(QStringLiteral("SUM_FROM_COMPUTE")) + QLatin1Char('|') + baht)) << "brought forward";
        }
        const Pane pane = yearEnd(supplier, period);
        EXPECT_EQ(s(pane.row), s(code(supplier) + QLatin1Char(' ') + baht)) << "the year end's pane";
        EXPECT_EQ(s(pane.total), s(baht)) << "its total, the control account's";
        EXPECT_FALSE(pane.status.contains(code(supplier))) << "the state is current: " << s(pane.status);
    }
};

TEST_P(ForeignPartnerPeriodStatesWindows, ADollarPartnersMonthEndBalanceIsItsCardsBahtEverywhere)
{
    const struct {
        const char* name;
        bool supplier;
        const char *rate, *qty, *price, *payRate, *part, *shown, *profit;
        double billed, left;
    } cases[] = {
        {"the dollar supplier", true, "35.50", "2", "500", "36.00", "500", "500.00", "-250.00", 37985, 20235},
        {"the buyer", false, "34.80", "1", "1000", "35.20", "400", "400.00", "160.00", 37236, 23316},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bill = this->bill(c.supplier, "USD", c.rate, c.qty, c.price, QString(), 0, c.supplier ? kDollarSupplier : nullptr);
        ASSERT_FALSE(bill.isEmpty()) << told();
        expectOneFigure(c.supplier, c.billed, "the dollar bill");
        ASSERT_FALSE(settleBills(c.supplier, "USD", c.payRate, {{bill, QLatin1String(c.part)}}, c.shown, c.profit,
                                 c.supplier ? kDollarSupplier : nullptr)
                         .isEmpty())
            << told();
        expectOneFigure(c.supplier, c.left, "part settled at another rate");
    }
    // The month of the buyer's dollar documents, in baht as its card keeps
    // it, so that the running balance ends at the card's figure: nothing
    // brought forward, the invoice's 1,070.00 USD at 34.80 = 37,236.00, the
    // 400.00 USD received the bill's part at its rate, 13,920.00: 23,316.00.
    // Before, the rows kept their dollars under a balance brought forward in
    // baht (1,070.00 and 400.00, ending at 670.00), and the status line said so.
    QStringList rows;
    const auto [first, status] = history(month(), &rows);
    EXPECT_EQ(s(rows.join(QLatin1Char(' '))), "0.00||0.00 37,236.00||37,236.00 |13,920.00|23,316.00") << s(status);
    EXPECT_EQ(s(status), s(ZQRes(QStringLiteral("AR_HISTORY_IN_HOME_MONEY")).arg(app().HomeCurrency.trimmed())));
}

// A company an earlier version left with its foreign partners' states in
// their documents' own money: the books check names them, and the upgrade
// counts every period's states by the recalculation's rule, so that each is
// its card's figure again.
TEST_P(ForeignPartnerPeriodStatesWindows, ACompanysUpgradeCountsItsStatesInTheCardsMoney)
{
    const QString bill = this->bill(true, "USD", "35.50", "2", "500", QString(), 0, kDollarSupplier);
    ASSERT_FALSE(bill.isEmpty()) << told();
    ASSERT_FALSE(settleBills(true, "USD", "36.00", {{bill, QStringLiteral("500")}}, "500.00", "-250.00", kDollarSupplier).isEmpty())
        << told();
    const QString sale = this->bill(false, "USD", "34.80", "1", "1000");
    ASSERT_FALSE(sale.isEmpty()) << told();
    recalculateDebts(true);
    recalculateDebts(false);
    const int period = month();
    ASSERT_EQ(state(true, period), 20235);
    ASSERT_EQ(state(false, period), 37236);
    // As an earlier version wrote them: the dollars left.
    exec(QStringLiteral("UPDATE ZQAPPeriodState SET EndAmount = 570 WHERE ApCode = ? AND PeriodNo >= ?"), {code(true), period});
    exec(QStringLiteral("UPDATE ZQARPeriodState SET EndAmount = 1070 WHERE ArCode = ? AND PeriodNo >= ?"), {code(false), period});
    const QStringList broken = ZQCheckBooks(db());
    for (const QString& who : {QStringLiteral("supplier US-SUP period %1"), QStringLiteral("customer US-CUS period %1")})
        EXPECT_TRUE(broken.filter(who.arg(period)).size() == 1) << s(broken.join(QLatin1Char('\n')));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Name = 'partner-period-states-in-home-money'"));
    QString error;
    ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << s(error);
    EXPECT_EQ(count(QStringLiteral("ZQSchemaMigration"), QStringLiteral("Name = 'partner-period-states-in-home-money'")), 1);
    EXPECT_EQ(state(true, period), 20235);
    EXPECT_EQ(state(false, period), 37236);
    EXPECT_EQ(state(true, period + 1), 20235) << "the later months carry it";
    expectSound("after the upgrade");
}

ZQ_INSTANTIATE_DB_TEST(ForeignPartnerPeriodStatesWindows);

} // namespace
} // namespace ZQImporterExporterTrial21
