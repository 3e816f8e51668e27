// A customer's and a supplier's debt (ZQAR.DebtAmount, ZQAP.DebtAmount) when
// their bills are in two moneys, every step through the main window on the
// importer-exporter's company: the card keeps what the partner owes in baht,
// each bill at its own rate, as the control account and the credit line do.
// Before, the card added the bills' own amounts, baht and dollars together,
// and the credit left fell by a dollar bill's dollars as if they were baht.
//
//   a baht bill: 1 pump at 1,000.00 + 7 % = 1,070.00 THB
//   a dollar bill: 2 pumps at 500.00 + 7 % = 1,070.00 USD at 35.50 = 37,985.00
//     owed 39,055.00 (the card said 2,140.00)
//   500.00 USD settled at 36.00: the bill's part at its rate, 17,750.00, off
//     the debt; the 250.00 between the rates on the exchange accounts
//     owed 1,070.00 + 570.00 USD at 35.50 (20,235.00) = 21,305.00
//   a note of a price of 107.00 USD at 35.50: 3,798.50 off, owed 17,506.50
//   the rest, 570.00 - 107.00 = 463.00 USD at 36.00 = 16,668.00 by a cheque
//     (16,436.50 at the documents' rates, 231.50 between): owed 1,070.00
//   the cheque cancelled: the 463.00 USD it paid owed again at the bill's
//     rate, 16,436.50: owed 17,506.50
//   after every step the books check, the card against its open documents at
//   their rates, and the debts' rebuild from the menu changing nothing.

#include "ImporterExporterTrial21Windows.h"

#include "CARFrmZqArView.h"
#include "CARPageMasterCredit.h"
#include "CCQFrmBaseTransStatus.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"

namespace ZQImporterExporterTrial21 {
namespace {

const char kDollarSupplier[] = "US-SUP";    // the day fixture's supplier in dollars

class DebtAmountCurrenciesWindows : public ImporterExporterTrial21Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // The buyer's credit line of 50,000.00 baht, checked at the invoice's save.
        Run(db, QStringLiteral("UPDATE ZQAR SET DebtLimit1 = 50000, DebtLimitBal = 50000 WHERE Code = ?"), {kBuyer}, 1);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET CreditLimitFlag = 1, DebtOverWarning = 1"));
    }
    void stockPumps()
    {
        openingStock(QString::fromLatin1(kPump), 100, 1000);
        opening = 100000;
    }
    static QString partner(bool supplier) { return QString::fromLatin1(supplier ? kDollarSupplier : kBuyer); }
    double card(bool supplier, const char* column = "DebtAmount")
    {
        return sum(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE Code = ?")
                       .arg(QLatin1String(column), QLatin1String(supplier ? "ZQAP" : "ZQAR")),
                   {partner(supplier)});
    }
    // The partner's debt after a step: the books sound, the card what the
    // hand says in baht, its open documents at their rates the same; then
    // the debts' recalculation from the menu changes nothing: the card as it
    // was, and the month's end balance the card's figure, in baht (before,
    // the baht and dollar bills' own amounts added together: 2,140.00).
    void expectDebt(bool supplier, double owed, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(card(supplier), owed) << "the card, in baht";
        EXPECT_EQ(openDocuments(supplier, partner(supplier)).second, owed) << "its open documents at their rates";
        EXPECT_FALSE(recalculateDebts(supplier).isEmpty()) << "the rebuild was run; " << told();
        EXPECT_EQ(card(supplier), owed) << "the rebuild changed the card";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(MAX(s.EndAmount), 0) FROM ZQ%1PeriodState s WHERE s.%1Code = ? AND s.PeriodNo ="
                                     " (SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ?)")
                          .arg(QLatin1String(supplier ? "AP" : "AR")),
                      {partner(supplier), day(), day()}),
                  owed)
            << "the month's end balance rebuilt";
        expectSound(when + ", rebuilt");
    }
    // The customer's card found from the menu: its credit page shows the
    // debt and the total outstanding as kept, in baht.
    void expectCustomerCard(const char* debt)
    {
        auto* f = open<CARFrmZqArView>(CARFrmZqArView::kCommand);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kBuyer)); });
        key(Qt::Key_F, Qt::ControlModifier);
        using C = CARPageMasterCredit;
        EXPECT_EQ(s(f->CreditPage()->GetDlgItemText(C::IDC_DEBT).trimmed()), debt) << told();
        EXPECT_EQ(f->CreditPage()->GetDlgItemText(C::IDC_TOTAL).trimmed(),
                  MoneyType(number(QStringLiteral("SELECT COALESCE(DebtAmount, 0) + COALESCE(CreditOnHand, 0) + COALESCE(ChqOnHand, 0)"
                                                  " FROM ZQAR WHERE Code = ?"),
                                   {QString::fromLatin1(kBuyer)}),
                            app().AmountPoint))
            << told();
        closeWindows();
    }
};

TEST_P(DebtAmountCurrenciesWindows, APartnersDebtInBahtAndDollarsIsKeptInBahtAtEachBillsRate)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier;
        quint32 noteCommand;
        const char *noteHeader, *partProfit, *restProfit, *cheque;
        Money money;
    } cases[] = {
        {"the buyer",
         false,
         CBILLFrmInvCreditNote::kCommand,
         "ZQCreditNote",
         "250.00",
         "231.50",
         "US-8001",
         {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-8001"), QDate::currentDate(), -1, QString(), 0, 0}},
        {"the dollar supplier",
         true,
         CPOFrmStkRefund::kCommand,
         "ZQStkRefund",
         "-250.00",
         "-231.50",
         "0000801",
         {QString::fromLatin1(kCompanyChequeBook), QString(), QStringLiteral("0000801"), QDate::currentDate(), -1, QString(), 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = partner(c.supplier);
        const char* who = c.supplier ? kDollarSupplier : kBuyer;
        const QString baht = bill(c.supplier, "THB", "1", "1", "1000", QString(), 0, who);
        ASSERT_FALSE(baht.isEmpty());
        expectDebt(c.supplier, 1070, "the baht bill");

        const QString dollars = bill(c.supplier, "USD", "35.50", "2", "500", QString(), 0, who);
        ASSERT_FALSE(dollars.isEmpty());
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "NetDebtAmount", dollars), 1070);
        expectDebt(c.supplier, 39055, "the dollar bill at its rate");
        if (!c.supplier)
            expectCustomerCard("39,055.00");

        const QString part = settleBills(c.supplier, "USD", "36.00", {{dollars, QStringLiteral("500")}}, "500.00", c.partProfit, who);
        ASSERT_FALSE(part.isEmpty());
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", dollars), 570) << "its dollars left";
        expectDebt(c.supplier, 21305, "500.00 USD settled at 36.00");

        const QString note = priceNote(c.noteCommand, c.noteHeader, code, dollars, "USD", "35.50", "107.00");
        ASSERT_FALSE(note.isEmpty());
        expectDebt(c.supplier, 17506.5, "the dollar note");

        const QString rest = settleBills(c.supplier, "USD", "36.00", {{dollars, QString()}, {note, QString()}}, "463.00", c.restProfit,
                                         who, &c.money);
        ASSERT_FALSE(rest.isEmpty());
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", dollars), 0);
        expectDebt(c.supplier, 1070, "the rest by a cheque");

        const QString cancel = cancelCheque(c.supplier, QLatin1String(c.cheque));
        ASSERT_FALSE(cancel.isEmpty()) << told();
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", dollars), 463) << "owed again in its dollars";
        expectDebt(c.supplier, 17506.5, "the cheque cancelled");
        if (!c.supplier)
            expectCustomerCard("17,506.50");
    }
}

// The buyer's credit line is baht: a dollar invoice takes of it its dollars
// at its rate, and a receipt gives back the part of the bill it settles.
//   credit line 50,000.00; a baht invoice of 1,070.00 leaves 48,930.00
//   a dollar invoice of 1,070.00 USD at 35.50 = 37,985.00 fits: 10,945.00 left
//     (before, 1,070.00 was taken, and 47,860.00 left)
//   a dollar invoice of 535.00 USD at 35.50 = 18,992.50 is refused with the reason
//   500.00 USD received at 36.00 gives back 17,750.00: 28,695.00 left, and
//     the same invoice is then saved: 9,702.50 left
TEST_P(DebtAmountCurrenciesWindows, TheCreditLineIsCheckedAndUsedInBahtWhateverTheInvoicesMoney)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const QString baht = bill(false, "THB", "1", "1", "1000");
    ASSERT_FALSE(baht.isEmpty());
    EXPECT_EQ(card(false, "DebtLimitBal"), 48930) << "the credit left";
    const QString dollars = bill(false, "USD", "35.50", "2", "500");
    ASSERT_FALSE(dollars.isEmpty());
    EXPECT_EQ(card(false, "DebtLimitBal"), 10945) << "the credit left, its dollars at its rate";
    expectDebt(false, 39055, "two invoices within the credit");

    // Over the credit in baht, though its dollars are far below it.
    {
        SCOPED_TRACE("over the credit");
        QString no;
        ASSERT_NE(typeBill(false, "USD", "35.50", "1", "500", no), nullptr);
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("CREDIT_ARCODE_OVER")))) << told();
        EXPECT_EQ(windowCount(), 1) << "the invoice stays on screen to be changed";
        ui().Clear();
        ui().Answer(IDNO);
        close();
        ui().Clear();
    }
    EXPECT_EQ(card(false, "DebtLimitBal"), 10945) << "nothing taken";
    expectDebt(false, 39055, "the invoice refused");

    ASSERT_FALSE(settleBills(false, "USD", "36.00", {{dollars, QStringLiteral("500")}}, "500.00", "250.00").isEmpty());
    EXPECT_EQ(card(false, "DebtLimitBal"), 28695) << "the bill's part given back at its rate";
    const QString third = bill(false, "USD", "35.50", "1", "500");
    ASSERT_FALSE(third.isEmpty()) << told();
    EXPECT_EQ(card(false, "DebtLimitBal"), 9702.5);
    expectDebt(false, 40297.5, "the invoice within the credit given back");
}

ZQ_INSTANTIATE_DB_TEST(DebtAmountCurrenciesWindows);

} // namespace
} // namespace ZQImporterExporterTrial21
