// Dollar deposits of two jobs used together on one dollar bill, through the
// main window on the sample company with several currencies on and the
// deposit accounts (received 2150, paid 1170) analysed by project. Each
// deposit comes off its account under its own job at its own rate; what the
// bill's rate makes of the deposits beside that is the exchange result,
// worked out on what the deposits used come to together at the bill's rate,
// as the bill converts what it charges: so the bill's stored exchange result,
// its uses' and its voucher's are one figure, to the satang.
//
// By hand: two deposits of 1,000.00 USD at 36.00 without a tax invoice, one
// for each job (36,000.00 each on the deposit account); 100.01 USD of each
// used on a bill of 2 of the day's item at 35.50, VAT 7 % on top.
//   each use at the bill's rate: 100.01 x 35.50 = 3,550.355, 3,550.36 alone;
//   together 200.02 x 35.50 = 7,100.71; at their own rate 2 x 3,600.36 = 7,200.72
//   credit sale of 2 at 1,000.00 USD: 2,140.00 - 200.02 = 1,939.98 USD owed
//     Dr 1130 68,869.29 + Dr 2150 3,600.36 (PRJ-A) + Dr 2150 3,600.36 (PRJ-B)
//       = Cr 4100 71,000.00 + Cr 2160 4,970.00 + Cr 4400 100.01
//   credit purchase of 2 at 800.00 USD: 1,712.00 - 200.02 = 1,511.98 USD owed
//     Dr 1150 56,800.00 + Dr 1160 3,976.00 + Dr 5480 100.01
//       = Cr 2110 53,675.29 + Cr 1170 3,600.36 (PRJ-A) + Cr 1170 3,600.36 (PRJ-B)
//   each deposit left 899.99 USD, its job's deposit account 899.99 x 36.00 = 32,399.64

#include "CBILLFrmBilling.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"

namespace {

const char kItem[] = "DAY-4";
const QString kHouse = QStringLiteral("PRJ-A");
const QString kShop = QStringLiteral("PRJ-B");

class TwoJobsDollarDepositsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "เครื่องชั่งดิจิทัล", "Digital scale", 1000, 600);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
        AddTwoJobs(db, {QStringLiteral("2150"), QStringLiteral("1170")});
    }
    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsMultiCurrency = 1;
    }

    // A deposit of 1,000.00 USD at 36.00 without a tax invoice for the job,
    // received from the dollar customer (paid to the dollar supplier) in
    // cash; its number.
    QString dollarDeposit(bool supplier, const QString& project)
    {
        using D = ZQDepositForm;
        QString no;
        auto* f = beginDeposit(supplier, supplier ? "US-SUP" : "US-CUS", no);
        if (!f)
            return QString();
        chooseCode(f, D::IDC_PROJECT, project);
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, D::IDC_RATE, QStringLiteral("36"));
        typeInto(f, D::IDC_TAXNO, QString());
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        EXPECT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed(), "1,000.00") << told();
        answerCash(QStringLiteral("1000"));
        key(Qt::Key_F7);
        save(supplier ? "ZQAPDeposit" : "ZQARDeposit", no);
        close();
        return no;
    }
    // A credit bill of 2 of the day's item in US dollars at 35.50 using
    // 100.01 USD of each deposit (F8), saved; its number.
    QString dollarBill(bool supplier, const QStringList& deposits)
    {
        QString no;
        CBInputListWnd* g = nullptr;
        int column = 0;
        if (supplier) {
            using P = CPOFrmPurchase;
            auto* p = open<P>(P::kCommand);
            if (!p)
                return QString();
            g = p->Grid();
            no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
            typeInto(p, P::IDC_SUPPLIER, QStringLiteral("US-SUP"));
            typeSupplierTaxInvoice(p);
            chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(p, P::IDC_EXCHANGE, QStringLiteral("35.50"));
            typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("2"));
            typeCell(p->Grid(), P::ColPrice, 0, QStringLiteral("800"));
            column = P::ColItem;
        } else {
            using B = CBILLFrmBilling;
            auto* b = open<B>(B::kCommand);
            if (!b)
                return QString();
            g = grid(b);
            ZQFormDriver::Choose(b->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
            no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(b, B::IDC_ARCODE, QStringLiteral("US-CUS"));
            chooseCode(b, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(b, B::IDC_EXCHANGE, QStringLiteral("35.50"));
            typeCell(grid(b), B::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(grid(b), B::ColQty, 0, QStringLiteral("2"));
            typeCell(grid(b), B::ColPrice, 0, QStringLiteral("1000"));
            column = B::ColItem;
        }
        std::vector<std::pair<QString, double>> uses;
        for (const QString& d : deposits)
            uses.push_back({d, 100.01});
        answerDepositsUse(uses, false);
        g->Select(column, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
        close();
        return no;
    }
    double depositLeft(bool supplier, const QString& deposit)
    {
        return number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(supplier ? "ZQAPDeposit" : "ZQARDeposit"), {deposit});
    }
    // What the live voucher lines leave on an account under a project.
    double onProject(const char* account, const QString& project)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = ? AND IsCancel = 0"
                                  " AND COALESCE(ProjectCode, '') = ?"),
                   {QString::fromLatin1(account), project});
    }
    // A voucher's lines on the accounts a bill with deposits moves (the
    // goods' cost left out), "account project amount" (debit less credit).
    QStringList billLines(const QString& no)
    {
        QStringList lines;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT AccountCode, COALESCE(ProjectCode, ''), Debit - Credit FROM ZQTransSub"
                                           " WHERE DocNo = ? AND IsCancel = 0 AND AccountCode NOT IN ('5100', '5900', '4900')"
                                           " ORDER BY AccountCode, ProjectCode, Debit - Credit"),
                            {no}));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString account = rs.GetFieldValue(1).trimmed(), project = rs.GetFieldValue(2).trimmed();
            const double value = rs.GetFieldValueDouble(3);
            if (account == QLatin1String("1150") && value < 0)
                continue; // the cost of the goods sold
            lines << QStringLiteral("%1 %2 %3").arg(account, project.isEmpty() ? QStringLiteral("-") : project).arg(value, 0, 'f', 2);
        }
        return lines;
    }
};

// Each side, the bill saved and then deleted: the bill's exchange result,
// its uses' and its voucher's agree to the satang, the voucher balances with
// no rounding line, each deposit is left with what was not used and its job's
// deposit account with that at its own rate.
TEST_P(TwoJobsDollarDepositsWindows, DepositsOfTwoJobsOnOneDollarBillKeepTheExchangeResultToTheSatang)
{
    openingStock(QString::fromLatin1(kItem), 20, 600);
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier;
        double owed, result; // left to pay in dollars; the exchange result in baht (above 0 a gain)
        QStringList lines;
    } cases[] = {
        {"a credit sale", false, 1939.98, 100.01,
         {"1130 - 68869.29", "2150 PRJ-A 3600.36", "2150 PRJ-B 3600.36", "2160 - -4970.00", "4100 - -71000.00", "4400 - -100.01"}},
        {"a credit purchase", true, 1511.98, -100.01,
         {"1150 - 56800.00", "1160 - 3976.00", "1170 PRJ-A -3600.36", "1170 PRJ-B -3600.36", "2110 - -53675.29", "5480 - 100.01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* account = c.supplier ? "1170" : "2150";
        const double sign = c.supplier ? 1 : -1; // a deposit paid is a debit, one received a credit
        const QString house = dollarDeposit(c.supplier, kHouse), shop = dollarDeposit(c.supplier, kShop);
        ASSERT_FALSE(house.isEmpty() || shop.isEmpty()) << told();
        expectSound("the two jobs' deposits");
        const QString bill = dollarBill(c.supplier, {house, shop});
        ASSERT_FALSE(bill.isEmpty()) << told();

        const char* header = c.supplier ? "ZQAPInvoice" : "ZQArInvoice";
        const QString uses = QLatin1String(c.supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        EXPECT_NEAR(amount(header, "NetDebtAmount", bill), c.owed, 0.005) << told();
        EXPECT_EQ(billLines(bill), c.lines) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {bill}),
                    0.00, 0.005)
            << "the voucher balances";
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND AccountCode IN ('5900', '4900')"), {bill}), 0)
            << "no satang left to the rounding lines";
        EXPECT_NEAR(amount(header, "ExchangeProfit", bill), c.result, 0.005) << "the bill's exchange result is its voucher's";
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(ExchangeProfit) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), c.result, 0.005)
            << "the uses' exchange results add up to the bill's";
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount2) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 7100.71, 0.005)
            << "the deposits used at the bill's rate, together";
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount1) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 7200.72, 0.005);
        for (const QString& job : {kHouse, kShop}) {
            const QString deposit = job == kHouse ? house : shop;
            EXPECT_NEAR(depositLeft(c.supplier, deposit), 899.99, 0.005) << job.toStdString();
            EXPECT_NEAR(onProject(account, job), sign * 32399.64, 0.005) << job.toStdString() << ": what its deposit left, at 36.00";
        }
        EXPECT_NEAR(onProject(account, QString()), 0.00, 0.005) << "no deposit without its job";
        expectSound("the bill using both jobs' deposits");

        // Deleted, the bill gives each deposit back whole under its job.
        deleteFound(c.supplier ? CPOFrmPurchase::kCommand : CBILLFrmBilling::kCommand, bill);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(count(QLatin1String(header), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
        for (const QString& job : {kHouse, kShop}) {
            EXPECT_NEAR(depositLeft(c.supplier, job == kHouse ? house : shop), 1000.00, 0.005) << job.toStdString();
            EXPECT_NEAR(onProject(account, job), sign * 36000.00, 0.005) << job.toStdString();
        }
        expectSound("the bill deleted");

    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(TwoJobsDollarDepositsWindows);
