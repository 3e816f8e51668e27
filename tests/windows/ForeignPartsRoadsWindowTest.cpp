// Foreign money taken in parts on the importer-exporter's company, every step
// through the main window: a dollar deposit (and an advance to a supplier)
// used in parts on bills at other rates. Each part of a deposit takes off its
// account what the deposit's balance before it leaves at the deposit's own
// rate, so that once all of it is used the account keeps nothing; the
// deposit dialog shows the exchange result the bill keeps. After every step
// each voucher balances, the partner's figures equal its documents and the
// control account, and the books check finds the books agreeing.

#include "CGLFrmPostFormat.h"
#include "CLIBDlgSaveDeposit.h"
#include "ZQRecordCommands.h"
#include "ImporterExporterTrial21Windows.h"

#include <QTreeWidget>

namespace ZQForeignPartsRoads {

using ZQImporterExporterTrial21::ImporterExporterTrial21Windows;

// A dollar deposit's two sides: a customer's deposit (on 2150) and an
// advance to a supplier (on 1170), with the window of the bills that use it.
const struct DepositSide {
    const char* name;
    bool supplier;
    const char *partner, *account;
    quint32 command;
} kDepositSides[] = {
    {"the customer's deposit", false, "US-CUS", "2150", CBILLFrmBilling::kCommand},
    {"the advance to the supplier", true, "US-SUP", "1170", CPOFrmPurchase::kCommand},
};

class ForeignPartsRoadsWindows : public ImporterExporterTrial21Windows {
protected:
    // A hundred pumps in stock at 1,000.00 each.
    void stockPumps()
    {
        openingStock(QString::fromLatin1(ZQImporterExporterTrial21::kPump), 100, 1000);
        opening = 100000;
    }
    static Owed plus(const Owed& a, const Owed& b)
    {
        return {ZQRound(a.own + b.own, 2), ZQRound(a.home + b.home, 2), ZQRound(a.deposit + b.deposit, 2)};
    }
    // On the bill found on its window, the deposit dialog (F8) opened on its
    // use and the amount of its first line typed over.
    void lowerDepositUse(CBaseFormView* f, bool supplier, const QString& amount)
    {
        CBInputListWnd* g = supplier ? static_cast<CPOFrmPurchase*>(f)->Grid() : grid(f);
        ui().AnswerModal([this, amount](QDialog* d) {
            auto* t = qobject_cast<CLIBDlgSaveDeposit*>(d);
            if (!t)
                return int(IDCANCEL);
            t->show();
            settle();
            typeCell(t->m_Grid, CLIBDlgSaveDeposit::ColAmount, 0, amount);
            t->GetDlgItemT<QPushButton>(1020)->click();
            settle();
            t->hide();
            return t->Result();
        });
        g->Select(0, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
};

// A deposit of 1,000.00 USD at 34.5678 (34,567.80) used 333.33 on a bill at
// 35.1234, 333.33 on one at 35.20 and the last 333.34 on one at 34.98 (each
// bill 5 pumps at 100.00 + 7 % = 535.00 USD). Each part alone at the
// deposit's rate is 11,522.48, 11,522.48, 11,522.83: 34,567.79, a satang left
// on the deposit account with nothing left of the deposit. Each part takes
// the balance before it less what it leaves:
//   34,567.80 - 23,045.32 (666.67) = 11,522.48; at 35.1234 11,707.68: 185.20
//   23,045.32 - 11,522.83 (333.34) = 11,522.49; at 35.20 11,733.22: 210.73
//   11,522.83 - 0 = 11,522.83; at 34.98 11,660.23: 137.40
// a customer's deposit at a lower rate than the bill's a loss, a supplier's
// advance a gain. The bills owe 201.67 (7,083.34), 201.67 (7,098.78) and
// 201.66 USD (7,054.07) at their rates.
TEST_P(ForeignPartsRoadsWindows, ADollarDepositUsedInPartsOnBillsAtOtherRatesLeavesNothingOnItsAccount)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char *rate, *use;
        double taken, result, left;
        Owed owed;
    } parts[] = {
        {"35.1234", "333.33", 11522.48, -185.20, 23045.32, {201.67, 7083.34, 666.67}},
        {"35.20", "333.33", 11522.49, -210.73, 11522.83, {403.34, 14182.12, 333.34}},
        {"34.98", "333.34", 11522.83, -137.40, 0, {605, 21236.19, 0}},
    };
    for (const auto& side : kDepositSides) {
        SCOPED_TRACE(side.name);
        const double sign = side.supplier ? -1 : 1; // a deposit received is a credit, an advance paid a debit
        const char* account = side.account;
        const QString deposit = dollarDeposit(side.supplier, QStringLiteral("34.5678"), QStringLiteral("1000"));
        ASSERT_FALSE(deposit.isEmpty());
        EXPECT_EQ(ledger(account), -sign * 34567.80) << "the deposit at its rate";
        expectOwed(side.supplier, {0, 0, 1000}, "the deposit", side.partner);
        for (const auto& p : parts) {
            SCOPED_TRACE(std::string("used at ") + p.rate);
            depositTotalShown.clear();
            const QString no = bill(side.supplier, "USD", p.rate, "5", "100", deposit, MoneyValue(QLatin1String(p.use), 2), side.partner);
            ASSERT_FALSE(no.isEmpty());
            const char* header = side.supplier ? "ZQAPInvoice" : "ZQArInvoice";
            const double result = side.supplier ? -p.result : p.result;
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"),
                          {no, QLatin1String(account)}),
                      sign * p.taken)
                << "the part off the deposit's account: " << s(balancedVoucher(no).join(QLatin1Char(',')));
            EXPECT_EQ(amount(header, "ExchangeProfit", no), result) << "the bill's exchange result";
            EXPECT_EQ(s(depositTotalShown), s(ZQRes(QStringLiteral("SUM_DEPOSIT_EXCHANGE")).arg(QLatin1String(p.use), MoneyType(result, 2))))
                << "the deposit dialog showed the exchange result the bill kept";
            EXPECT_EQ(ledger(account), -sign * p.left) << "the deposit's account holds what is left of it at its rate";
            expectOwed(side.supplier, p.owed, "the part used", side.partner);
        }
    }
}

// The same deposit's parts when an earlier bill's use goes or shrinks after
// the deposit was used up, and another bill takes what it gives back. A
// deposit of 1,000.00 USD at 34.567891 (34,567.89) used 333.33, 333.33 and
// 333.34 on bills at 35.1234, 35.20 and 34.98 takes 11,522.51, 11,522.52 and
// 11,522.86 off its account, which then holds nothing. Then:
// - the first bill deleted: its 11,522.51 comes back with 333.33 USD (alone
//   at the deposit's rate 11,522.52); a bill at 35.00 taking the 333.33 must
//   take the 11,522.51 the account holds, not 11,522.52, or the account is
//   left a satang in debit (credit for the advance) with nothing of the
//   deposit left: 11,522.51 against 11,666.55 at 35.00, a loss of 144.04;
// - the first bill's use lowered to 300.00: the account held 11,522.51 for
//   the 333.33 USD left before it and keeps 1,152.15 for the 33.33 it leaves
//   (10,370.36 taken; at 35.1234 10,537.02, a loss of 166.66); a bill at
//   35.00 taking the 33.33 takes the 1,152.15 (at 35.00 1,166.55, 14.40).
// Before, the bill's use kept the deposit's balance as it was when the use
// was first chosen, and each use took it less what it left at the rate
// alone: 10,370.37 for the 300.00 and 11,522.52 for the last 333.33.
TEST_P(ForeignPartsRoadsWindows, ADollarDepositUsedUpLeavesNothingOnItsAccountWhenAnEarlierUseGoesOrShrinks)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        const char* lowered; // the first bill's use typed again, or deleted where none
        double held, firstResult;
        Owed between;
        const char* rest;
        double restResult;
        Owed after;
    } roads[] = {
        {"the first bill deleted", nullptr, 11522.51, 0, {403.33, 14152.85, 333.33}, "333.33", -144.04, {605, 21211.30, 0}},
        {"the first bill's use lowered", "300.00", 1152.15, -166.66, {638.33, 22406.85, 33.33}, "33.33", -14.40, {1140, 39965.30, 0}},
    };
    for (const auto& side : kDepositSides) {
        Owed base{0, 0, 0}; // what the roads before left owed
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(side.name) + ", " + road.name);
            const double sign = side.supplier ? -1 : 1; // a deposit received is a credit, an advance paid a debit
            const char* header = side.supplier ? "ZQAPInvoice" : "ZQArInvoice";
            // The account against what the roads before left on it.
            const double before = ledger(side.account);
            const auto held = [&] { return ZQRound(ledger(side.account) - before, 2); };
            const QString deposit = dollarDeposit(side.supplier, QStringLiteral("34.567891"), QStringLiteral("1000"));
            ASSERT_FALSE(deposit.isEmpty());
            EXPECT_EQ(held(), -sign * 34567.89) << "the deposit at its rate";
            const QString first = bill(side.supplier, "USD", "35.1234", "5", "100", deposit, 333.33, side.partner);
            ASSERT_FALSE(first.isEmpty());
            for (const auto& [rate, use] : {std::pair{"35.20", 333.33}, std::pair{"34.98", 333.34}})
                ASSERT_FALSE(bill(side.supplier, "USD", rate, "5", "100", deposit, use, side.partner).isEmpty());
            EXPECT_EQ(held(), 0) << "the deposit used up";

            if (road.lowered) {
                auto* f = open<CBaseFormView>(side.command);
                ASSERT_NE(f, nullptr);
                find(first);
                lowerDepositUse(f, side.supplier, QLatin1String(road.lowered));
                save(header, first);
                close();
                EXPECT_EQ(amount(header, "ExchangeProfit", first), side.supplier ? -road.firstResult : road.firstResult)
                    << "the first bill's exchange result";
            } else {
                deleteFound(side.command, first);
                EXPECT_EQ(count(QLatin1String(header), QStringLiteral("DocNo = ?"), {first}), 0) << "the first bill deleted";
            }
            EXPECT_EQ(held(), -sign * road.held) << "what the account holds for the part given back";
            expectOwed(side.supplier, plus(base, road.between), "the part given back", side.partner);

            depositTotalShown.clear();
            const QString last = bill(side.supplier, "USD", "35.00", "5", "100", deposit, MoneyValue(QLatin1String(road.rest), 2), side.partner);
            ASSERT_FALSE(last.isEmpty());
            const double restResult = side.supplier ? -road.restResult : road.restResult;
            EXPECT_EQ(s(depositTotalShown), s(ZQRes(QStringLiteral("SUM_DEPOSIT_EXCHANGE")).arg(QLatin1String(road.rest), MoneyType(restResult, 2))))
                << "the deposit dialog showed the exchange result the bill kept";
            EXPECT_EQ(held(), 0) << "the deposit used up again: " << s(balancedVoucher(last).join(QLatin1Char(',')));
            EXPECT_EQ(amount(header, "ExchangeProfit", last), restResult) << "the last bill's exchange result";
            expectOwed(side.supplier, plus(base, road.after), "the rest taken", side.partner);
            base = plus(base, road.after);
        }
    }
}

// An older company's uses of a dollar deposit kept another figure than what
// their vouchers took off the deposit's account (the part alone at the
// deposit's rate), and the vouchers were worked out again from the use's
// balance before it: posted again now, which takes what the use keeps, a bill
// would book another figure. The log-on that brings the company up to this
// version gives each use what its voucher took. Of 1,000.00 USD at 34.5678,
// the second part of 333.33 took 11,522.49 (23,045.32 - 11,522.83) where the
// part alone at the rate is 11,522.48.
TEST_P(ForeignPartsRoadsWindows, AnOlderCompanysDepositUsesKeepWhatTheirVouchersTookAfterTheLogOn)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    QList<std::pair<QString, QString>> seconds; // each side's use table and second bill
    for (const auto& side : kDepositSides) {
        SCOPED_TRACE(side.name);
        const QString uses = QLatin1String(side.supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        const QString deposit = dollarDeposit(side.supplier, QStringLiteral("34.5678"), QStringLiteral("1000"));
        ASSERT_FALSE(deposit.isEmpty());
        ASSERT_FALSE(bill(side.supplier, "USD", "35.1234", "5", "100", deposit, 333.33, side.partner).isEmpty());
        const QString second = bill(side.supplier, "USD", "35.20", "5", "100", deposit, 333.33, side.partner);
        ASSERT_FALSE(second.isEmpty());
        const auto kept = [&] { return sum(QStringLiteral("SELECT HomeAmount1 FROM %1 WHERE DocNo = ?").arg(uses), {second}); };
        const double sign = side.supplier ? -1 : 1;
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"),
                      {second, QLatin1String(side.account)}),
                  sign * 11522.49)
            << "its voucher";
        EXPECT_EQ(kept(), 11522.49);
        seconds << std::pair{uses, second};
    }
    // As the earlier version left them.
    for (const auto& [uses, no] : seconds)
        exec(QStringLiteral("UPDATE %1 SET HomeAmount1 = 11522.48 WHERE DocNo = ?").arg(uses), {no});
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 186"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& side : kDepositSides) {
        SCOPED_TRACE(side.name);
        const QString uses = QLatin1String(side.supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(HomeAmount1), 0) FROM %1").arg(uses)), 11522.48 + 11522.49)
            << "each use keeps what its voucher took";
        expectOwed(side.supplier, {403.34, 14182.12, 333.34}, "after the log-on", side.partner);
    }
}

// A note ticked to lower its bill cannot lower it by more than the bill
// still owes: the cell refuses an amount above the balance once the box is
// ticked, and the save now refuses it too whatever order the clerk typed in
// (the amount first, the box after), naming both amounts, and keeps nothing.
// Before, the note was kept and took the whole of itself off the bill, which
// then owed less than nothing while the partner's account took the note at
// the rate with nothing of the bill left to take it from.
//   bill: 1,070.00 at 35.1234 = 37,582.04; 1,000.00 settled at 36.00
//     (36,000.00 against 35,123.40 at the bill's rate, 876.60 the difference);
//     70.00 left = 2,458.64
//   a note of 107.00 ticked after its amount: refused, 70.00 owed
//   a note of 70.00: the bill owes nothing, its account keeps nothing
TEST_P(ForeignPartsRoadsWindows, ANoteLargerThanWhatItsBillStillOwesIsRefusedWhateverTheOrderItWasTypedIn)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier;
        quint32 command;
        const char *header, *currency, *profit;
    } cases[] = {
        {"the buyer's credit note", false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "USD", "876.60"},
        {"the maker's return note", true, CPOFrmStkRefund::kCommand, "ZQStkRefund", "EUR", "-876.60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString partner = QString::fromLatin1(c.supplier ? ZQImporterExporterTrial21::kMaker : ZQImporterExporterTrial21::kBuyer);
        const QString billNo = bill(c.supplier, c.currency, "35.1234", "10", "100");
        ASSERT_FALSE(billNo.isEmpty());
        const QString part = settleBills(c.supplier, c.currency, "36.00", {{billNo, QStringLiteral("1000.00")}}, "1,000.00", c.profit);
        ASSERT_FALSE(part.isEmpty());
        expectOwed(c.supplier, {70, 2458.64, 0}, "the bill settled in part");

        const QString no = typeNote(c.command, partner, billNo, c.currency, "35.1234", "107.00", nullptr, true);
        ASSERT_FALSE(no.isEmpty());
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        const QString said = ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("INCORRECT_CREDITNOTE2")).arg(QStringLiteral("107.00"), QStringLiteral("70.00"))))
            << "the clerk is told why: " << s(said);
        EXPECT_EQ(count(QLatin1String(c.header), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
        ui().Clear();
        ui().Answer(IDNO); // not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", billNo), 70) << "the bill untouched";
        expectOwed(c.supplier, {70, 2458.64, 0}, "the note refused");

        const QString rest = priceNote(c.command, c.header, partner, billNo, c.currency, "35.1234", "70.00", nullptr, true);
        ASSERT_FALSE(rest.isEmpty());
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", billNo), 0);
        expectOwed(c.supplier, {0, 0, 0}, "the note of what was left");
    }
}

// The notes' shipped posting formats book a satang of rounding on their lines
// 90 (paid, 5900) and 91 (received, 4900), as the bills' do; the posting-format
// window lists the names of its kind's conditions beside a format's lines, and
// named neither for the notes: a clerk reading a note's format saw two lines of
// conditions nothing explained. A new company has the names in every notes'
// group (goods returned to and notes of a supplier, a customer's credit and
// debit notes, the point of sale's credit notes); an older one gets them at
// the log-on that brings it up to this version.
TEST_P(ForeignPartsRoadsWindows, TheNotesPostingFormatsNameTheirRoundingLinesAsTheBillsDo)
{
    using P = CGLFrmPostFormat;
    const QStringList rounding{QStringLiteral("90 = ส่วนต่างปัดเศษจ่าย"), QStringLiteral("91 = ส่วนต่างปัดเศษรับ")};
    // The condition names the window lists beside the format, found as the clerk finds it.
    const auto named = [&](const char* code) {
        QStringList names;
        auto* f = open<P>(P::COMMAND);
        if (!f)
            return names;
        find(QString::fromLatin1(code));
        EXPECT_EQ(f->GetDlgItemText(P::IDC_CODE).trimmed(), QLatin1String(code)) << told();
        const auto* list = f->GetDlgItemT<QTreeWidget>(P::IDC_CONDITIONS);
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            const QString name = list->topLevelItem(i)->text(0);
            if (name.startsWith(QLatin1String("90 =")) || name.startsWith(QLatin1String("91 =")))
                names << name;
        }
        close();
        return names;
    };
    // A bill's format (SLR01) beside one note format of each group.
    const char* const formats[] = {"SLR01", "PRT01", "PDN01", "SCN01", "SDN01", "PCN02"};
    const auto expectNamed = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* code : formats) {
            EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = ? AND Condition IN (90, 91)"), {QString::fromLatin1(code)}), 2)
                << code << " books its rounding";
            EXPECT_EQ(named(code), rounding) << code;
        }
    };
    expectNamed("a new company");

    // As an earlier version left the names: only in the bills' groups.
    exec(QStringLiteral("DELETE FROM ZQGLCondition WHERE FormatGroup IN (3, 4, 7, 8, 16) AND (Name LIKE '90 =%' OR Name LIKE '91 =%')"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number = 181"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    expectNamed("an older company after the log-on");
}

ZQ_INSTANTIATE_DB_TEST(ForeignPartsRoadsWindows);

} // namespace ZQForeignPartsRoads
