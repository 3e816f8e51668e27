// A small firm's last quarter through the windows, as a new clerk runs it:
// its equipment and its van bought on credit under one tax invoice and paid
// in part by cheque, kept on their cards by two methods with a salvage value,
// depreciated month by month and transferred to the ledger by department,
// one asset sold in the middle of a month, one written off, the van moved to
// another department; the bank's deposits, withdrawals, transfer, charges and
// interest, customers' cheques deposited, cleared and returned, and the book
// against the bank's statement; the petty-cash fund paying with VAT and
// without and filled again. After every step the books agree, and the assets'
// book values equal what the ledger holds for them.

#include "CAPFrmApPayment1View.h"
#include "CCASHFrmBankMovement.h"
#include "CFinanceDlgNewSheet.h"
#include "CMyXpFinanceSheet.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"
#include "ZQTestSheet.h"

#include <QHeaderView>
#include "ZQBankDayWindows.h"

namespace {

const char kSupplier[] = "V0002";
const char kCustomer[] = "C0001";
const char kSavings[] = "101-1-11111-1"; // on 1120
const char kCurrent[] = "102-3-22222-2"; // on 1115, the company's cheques are drawn on it

class Trial13QuarterWindows : public ZQBankDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Office'), ('D2', 'Delivery')"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess) VALUES"
                               " ('1220', 'ยานพาหนะ', 'Vehicles', 1, 3, 0, 1),"
                               " ('1229', 'ค่าเสื่อมราคาสะสม - ยานพาหนะ', 'Accumulated depreciation - vehicles', 1, 3, 0, 1),"
                               " ('5600', 'ขาดทุนจากการจำหน่ายสินทรัพย์', 'Loss on disposal of assets', 5, 2, 0, 1)"),
            {}, 1);
        // Depreciation is followed by department; its accounts on the balance sheet are not.
        Run(db, QStringLiteral("UPDATE ZQChartOfAccount SET DepartSeparate = 1 WHERE Code = '5450'"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES"
                               " ('EQ', 'Equipment', '5450', '1219'), ('VH', 'Vehicles', '5450', '1229')"),
            {}, 1);
    }

    // The year whose months a test depreciates and transfers: this year
    // unless quarter() chose the last one.
    int year_ = QDate::currentDate().year();
    QDate quarterDay(int month, int day) const { return QDate(year_, month, day); }
    QString yearText() const { return QString::number(year_); }
    // The quarter: the year's last three months, October to December, of
    // this year in December and else of last year, so that all of it lies
    // within one year of each asset's schedule and none of it after today.
    // Its second month, when the printer is sold on the 15th, has thirty
    // days, which the half month's figure below is counted on. Its first
    // month.
    int quarter()
    {
        const QDate today = QDate::currentDate();
        year_ = today.month() == 12 ? today.year() : today.year() - 1;
        return 10;
    }

    // --- the assets -----------------------------------------------------------------------

    using Card = AssetCard;
    // A card bought and depreciated from the first day given (the first of the quarter unless given).
    void keepCard(const Card& c, QDate first = QDate()) { keepAssetCard(c, first.isValid() ? first : quarterDay(quarter(), 1)); }
    void changeCard(const char* code, const std::function<void(CFAFrmAssetsMaster*)>& set, bool calc = false)
    {
        changeAssetCard(code, set, calc);
    }
    void sellOnCard(const char* code, const QDate& date, const QString& price, const QString& doc) { sellAssetOnCard(code, date, price, doc); }
    // The depreciation of the months given (of year_) transferred to the ledger
    // in book GL on the last day of the last, by asset type (EQ to VH unless
    // given) and department (D1 to D2), as the voucher numbered (shown: only
    // processed, see transferDepreciation).
    bool transfer(int first, int last, const QString& no, QString* said = nullptr, const char* fromType = "EQ", const char* toType = "VH",
                  QStringList* shown = nullptr)
    {
        return transferDepreciation({year_, first, last, quarterDay(last, 1).addMonths(1).addDays(-1), no, fromType,
                                     toType, "D1", "D2"},
                                    said, shown);
    }
    // The register's depreciation of the months given (of year_), by department
    // and asset: "department asset amount", those of nothing left out.
    QStringList byDepartment(int first, int last)
    {
        QStringList months;
        for (int m = first; m <= last; ++m)
            months << QStringLiteral("COALESCE(AssetsPeriod%1, 0)").arg(m);
        QStringList out;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT DepartCode, AssetsCode, SUM(%1) FROM ZQAssetsOfPeriod WHERE SUBSTR(StartCalcDate, 1, 4) = ?"
                                           " GROUP BY DepartCode, AssetsCode ORDER BY DepartCode, AssetsCode")
                                .arg(months.join(QStringLiteral(" + "))),
                            {yearText()}));
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(3)) >= 0.005)
                out << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(),
                                                      QString::number(ZQRound(rs.GetFieldValueDouble(3), 2), 'f', 2));
        return out;
    }
    // A voucher's lines by account and department: "account department amount".
    QStringList linesByDepart(const QString& no)
    {
        QStringList lines;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT AccountCode, DepartCode, SUM(Debit - Credit) FROM ZQTransSub WHERE DocNo = ? AND IsCancel = 0"
                                           " GROUP BY AccountCode, DepartCode ORDER BY AccountCode, DepartCode"),
                            {no}));
        for (; !rs.IsEOF(); rs.FetchRow())
            lines << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(),
                                                    QString::number(ZQRound(rs.GetFieldValueDouble(3), 2), 'f', 2));
        return lines;
    }
    // The assets still held against the ledger: their cost less the
    // depreciation of the periods transferred equals what the asset and
    // accumulated depreciation accounts hold together, type by type.
    void expectAssetsHoldTheLedger(const std::string& when)
    {
        SCOPED_TRACE(when);
        QStringList periods;
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DISTINCT t.PeriodNo FROM ZQAssetsTransfer t JOIN ZQTrans h ON h.DocNo = t.DocNo AND"
                                           " h.BookCode = t.BookCode WHERE COALESCE(h.IsCancel, 0) = 0 ORDER BY t.PeriodNo")));
        for (; !rs.IsEOF(); rs.FetchRow())
            periods << QStringLiteral("COALESCE(p.AssetsPeriod%1, 0)").arg(rs.GetFieldValueInt(1));
        rs.Close();
        const QString charged = periods.isEmpty() ? QStringLiteral("0") : periods.join(QStringLiteral(" + "));
        for (const auto& [type, cost, accumulated] : {std::tuple{"EQ", "1210", "1219"}, std::tuple{"VH", "1220", "1229"}}) {
            const double held = sum(QStringLiteral("SELECT COALESCE(SUM(AmountCalc), 0) FROM ZQAssetsMaster WHERE AssetsType = ?"
                                                   " AND COALESCE(SaleDate, '') = ''"),
                                    {QString::fromLatin1(type)});
            const double depreciated = sum(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQAssetsOfPeriod p JOIN ZQAssetsMaster m"
                                                          " ON m.Code = p.AssetsCode WHERE m.AssetsType = ? AND COALESCE(m.SaleDate, '') = ''"
                                                          " AND SUBSTR(p.StartCalcDate, 1, 4) = ?")
                                               .arg(charged),
                                           {QString::fromLatin1(type), yearText()});
            EXPECT_EQ(ZQRound(ledger(cost) + ledger(accumulated), 2), ZQRound(held - depreciated, 2))
                << type << ": the held assets' book value against " << cost << " and " << accumulated;
        }
    }
    // A debt of V0002 paid in part by the company's cheque on the current
    // account, then the cheque cleared: the book waits for the clearing.
    // The payment's and the clearing's numbers.
    std::pair<QString, QString> payByCheque(const QString& debt, const QString& cheque, double amount)
    {
        using P = CAPFrmApPayment1View;
        const double before = book(kCurrent);
        auto* f = open<P>(33092);
        if (!f)
            return {};
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QString::number(amount, 'f', 2));
        answerMoney({QString::fromLatin1(kCurrent), QString(), cheque, QDate::currentDate(), amount, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        EXPECT_EQ(book(kCurrent), before) << "the book waits for the cheque to clear";
        const QString passed = chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kCurrent));
        close();
        EXPECT_EQ(book(kCurrent), ZQRound(before - amount, 2)) << told();
        return {no, passed};
    }

    // --- the bank ---------------------------------------------------------------------------

    // A customer's cheque taken on an other income voucher for a service,
    // VAT on top, under its tax invoice: Dr 1140 = Cr 4250 + Cr 2160.
    QString chequeTaken(const QString& cheque, double net)
    {
        const double vat = ZQRound(net * 0.07, 2);
        const QString gross = QString::number(net + vat, 'f', 2);
        const QByteArray g = gross.toLatin1(), n = QString::number(net, 'f', 2).toLatin1(), v = QString::number(vat, 'f', 2).toLatin1();
        return otherIncome(kCustomer, {{"1140", true, g.constData()}, {"4250", false, n.constData()}, {"2160", false, v.constData()}},
                           [&] {
                               answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), net + vat,
                                            QString(), 0});
                           },
                           QStringLiteral("TX-") + cheque, QString::number(net, 'f', 2));
    }
};

} // namespace

// The quarter of the firm's assets. By hand, from the first of the quarter,
// by months:
// - bought on credit from V0002 under one tax invoice: a computer 60,000.00,
//   a printer 12,000.00, a chair 6,000.00 (1210) and a van 500,000.00 (1220),
//   VAT 40,460.00, owed 618,460.00; 300,000.00 paid by the company's cheque,
//   318,460.00 left; the cheque cleared takes it out of the current account;
// - the computer straight line over 5 years to a salvage of 6,000.00: 900.00 a
//   month; the van declining at 40 % a year of its whole book value (the
//   salvage not taken off first) over 5 years to 50,000.00:
//   200,000.00 in its first year, 16,666.67, 16,666.66, 16,666.67; the
//   printer straight line over 3 years to nothing: 333.33, sold on the 15th of
//   the second month for 10,000.00 + VAT 700.00 in cash: 166.67 for the half
//   month, book value 11,500.00, loss 1,500.00; the chair 100.00 a month,
//   written off at the end of the second month: book value 5,800.00, all lost;
// - the van moved from D1 to D2 for the third month: its depreciation charged
//   there, the first two months' stay with D1; the second month transferred
//   again is refused, whatever the van's department now.
TEST_P(Trial13QuarterWindows, AssetsBoughtOnCreditDepreciatedByTwoMethodsSoldWrittenOffAndMovedKeepTheirBookValuesInTheLedger)
{
    const int m1 = quarter(), m2 = m1 + 1, m3 = m1 + 2;
    // --- bought on credit, paid in part by cheque ---
    QString debt;
    {
        SCOPED_TRACE("bought");
        debt = otherPayable(kSupplier,
                            {{QStringLiteral("1210"), QStringLiteral("78000"), QString()},
                             {QStringLiteral("1220"), QStringLiteral("500000"), QString()},
                             {QStringLiteral("1160"), QStringLiteral("40460"), QString()},
                             {QStringLiteral("2110"), QString(), QStringLiteral("618460")}},
                            QStringLiteral("INV-FA-01"), QStringLiteral("578000"));
        ASSERT_FALSE(debt.isEmpty());
        EXPECT_EQ(voucher(debt), (QStringList{"1160 40460.00", "1210 78000.00", "1220 500000.00", "2110 -618460.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ?"), {debt}), 40460) << "its tax record";
        EXPECT_EQ(supplier(kSupplier), 618460);
        expectSound("bought");
    }
    {
        SCOPED_TRACE("paid in part by cheque");
        const auto [no, passed] = payByCheque(debt, QStringLiteral("CQ-700001"), 300000);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(voucher(no), (QStringList{"2110 300000.00", "2120 -300000.00"})) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1115 -300000.00", "2120 300000.00"})) << told();
        EXPECT_EQ(supplier(kSupplier), 318460);
        expectSound("paid by cheque, the cheque cleared");
    }

    // --- the cards, the first month run and transferred ---
    {
        SCOPED_TRACE("the first month");
        for (const Card& c : {Card{"FA-PC", "คอมพิวเตอร์", "EQ", "D1", "60000", 0, "5", nullptr, "6000"},
                              Card{"FA-PRN", "เครื่องพิมพ์", "EQ", "D1", "12000", 0, "3", nullptr, "0"},
                              Card{"FA-CHAIR", "เก้าอี้", "EQ", "D1", "6000", 0, "5", nullptr, "0"},
                              Card{"FA-VAN", "รถกระบะ", "VH", "D1", "500000", 2, "5", "40", "50000", 0}}) {
            keepCard(c);
            ASSERT_FALSE(HasFatalFailure()) << c.code;
        }
        EXPECT_EQ(number(QStringLiteral("SELECT AssetsRate FROM ZQAssetsMaster WHERE Code = 'FA-PC'")), 20) << "100 / 5 years proposed";
        runDepreciation();
        for (const auto& [code, amount] : {std::pair{"FA-PC", 900.0}, std::pair{"FA-PRN", 333.33}, std::pair{"FA-CHAIR", 100.0},
                                           std::pair{"FA-VAN", 16666.67}})
            EXPECT_EQ(sum(QStringLiteral("SELECT AssetsPeriod%1 FROM ZQAssetsOfPeriod WHERE AssetsCode = ? AND SUBSTR(StartCalcDate, 1, 4) = ?")
                              .arg(m1),
                          {QString::fromLatin1(code), yearText()}),
                      amount)
                << code;
        const QString no = QStringLiteral("DP-%1").arg(m1);
        QString said;
        ASSERT_TRUE(transfer(m1, m1, no, &said)) << told();
        EXPECT_FALSE(said.contains(ZQRes(QStringLiteral("ASSETS_DEPART_NOT_KEPT")).section(QLatin1Char(':'), 0, 0)))
            << "the expense account keeps the department: " << said.toStdString();
        EXPECT_EQ(linesByDepart(no), (QStringList{"1219  -1333.33", "1229  -16666.67", "5450 D1 18000.00"})) << told();
        expectSound("the first month");
        expectAssetsHoldTheLedger("the first month");
    }

    // --- the second month: the printer sold on the 15th, the chair written off at its end ---
    {
        SCOPED_TRACE("the second month");
        const QString sale = otherIncome(kCustomer, {{"1110", true, "10700"}, {"1210", false, "10000"}, {"2160", false, "700"}},
                                         [this] { answerCash(QStringLiteral("10700.00")); }, QStringLiteral("TX-PRN"),
                                         QStringLiteral("10000"));
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(voucher(sale), (QStringList{"1110 10700.00", "1210 -10000.00", "2160 -700.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {sale}), 700) << "its tax record";
        sellOnCard("FA-PRN", quarterDay(m2, 15), QStringLiteral("10000"), sale);
        EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'FA-PRN'")), 11500) << "the book value at the sale; "
                                                                                                               << told();
        // The chair written off by a journal of what is left of it on the books, its card naming the journal.
        const QString chair = journal(QStringLiteral("ตัดจำหน่ายเก้าอี้ชำรุด"), {{"1219", "200", nullptr}, {"5600", "5800", nullptr}, {"1210", nullptr, "6000"}});
        ASSERT_FALSE(chair.isEmpty());
        sellOnCard("FA-CHAIR", quarterDay(m2, 1).addMonths(1).addDays(-1), QStringLiteral("0"), chair);
        EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'FA-CHAIR'")), 5800) << told();
        runDepreciation();
        EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'FA-PRN'")), 11500) << "the run's book value";
        const QString no = QStringLiteral("DP-%1").arg(m2);
        ASSERT_TRUE(transfer(m2, m2, no)) << told();
        EXPECT_EQ(linesByDepart(no), (QStringList{"1219  -1166.67", "1229  -16666.66", "5450 D1 17833.33"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT AssetsPeriod%1 FROM ZQAssetsOfPeriod WHERE AssetsCode = 'FA-PRN' AND SUBSTR(StartCalcDate, 1, 4) = ?")
                          .arg(m3),
                      {yearText()}),
                  0)
            << "nothing after the sale";

        // What is left of the printer on the books written off: its depreciation and the loss.
        const QString printer = journal(QStringLiteral("ตัดจำหน่ายเครื่องพิมพ์ที่ขาย"), {{"1219", "500", nullptr}, {"5600", "1500", nullptr}, {"1210", nullptr, "2000"}});
        ASSERT_FALSE(printer.isEmpty());
        expectSound("the second month");
        expectAssetsHoldTheLedger("the second month");
    }

    // --- the third month: the van moved to D2 ---
    {
        SCOPED_TRACE("the third month");
        changeCard("FA-VAN", [this](CFAFrmAssetsMaster* f) { typeInto(f, CFAFrmAssetsMaster::IDC_DEPART, QStringLiteral("D2")); });
        EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQAssetsMaster WHERE Code = 'FA-VAN'")).trimmed(), "D2") << told();
        runDepreciation();
        const QString no = QStringLiteral("DP-%1").arg(m3);
        ASSERT_TRUE(transfer(m3, m3, no)) << told();
        EXPECT_EQ(linesByDepart(no), (QStringList{"1219  -900.00", "1229  -16666.67", "5450 D1 900.00", "5450 D2 16666.67"})) << told();

        // The second month again, by mistake, of every type and of the vans
        // alone: the van is in D2 now, but its depreciation of that month is
        // in the ledger already, under D1.
        for (const auto& [name, fromType, toType] : {std::tuple{"every type", "EQ", "VH"}, std::tuple{"the vans", "VH", "VH"}}) {
            SCOPED_TRACE(name);
            const QString again = QStringLiteral("DP-%1-%2").arg(m2).arg(fromType);
            QString said;
            EXPECT_FALSE(transfer(m2, m2, again, &said, fromType, toType)) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("DP-%1").arg(m2))) << "the voucher that holds it named: " << said.toStdString();
            EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {again}), 0);
        }
        expectSound("the third month");
        expectAssetsHoldTheLedger("the third month");
    }

    // --- the quarter's figures ---
    for (const auto& [account, balance] : {std::pair{"1210", 60000.0}, std::pair{"1219", -2700.0}, std::pair{"1220", 500000.0},
                                           std::pair{"1229", -50000.0}, std::pair{"5450", 53400.0}, std::pair{"5600", 7300.0},
                                           std::pair{"2110", -318460.0}})
        EXPECT_EQ(ledger(account), balance) << account;
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '5450' AND DepartCode = 'D2'"
                                 " AND IsCancel = 0")),
              16666.67)
        << "the van's third month where it now works";
    postAll(QStringLiteral("B-Q4"));
    expectSound("posted");
}

// The bank's month and the petty-cash fund. By hand, on the savings book:
// 200,000.00 cash paid in, 150,000.00 sent to the current account, 20,000.00
// drawn in cash, 125.50 interest; customers' cheques of 5,350.00 cleared and
// 2,140.00 cleared then returned, 1,070.00 deposited on the last day and not
// yet cleared: the bank's statement says 35,475.50, the book the same, and
// with the cheque in transit 36,545.50. The current account: 150,000.00 in,
// 350.00 charged. The fund: 2,000.00, paid 214.00 (200.00 + VAT 14.00) and
// 150.00 without VAT, filled again with 364.00 drawn from the bank in cash.
TEST_P(Trial13QuarterWindows, TheBanksMonthAndThePettyCashFundReconcileWithTheStatementAndTheLedger)
{
    const double savings = book(kSavings), current = book(kCurrent);
    const double ledgerSavings = ledger("1120"), ledgerCurrent = ledger("1115");
    const auto expectBooks = [&](double s, double c, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(book(kSavings), ZQRound(savings + s, 2));
        EXPECT_EQ(book(kCurrent), ZQRound(current + c, 2));
        EXPECT_EQ(ZQRound(ledger("1120") - ledgerSavings, 2), ZQRound(s, 2)) << "the savings account against its book";
        EXPECT_EQ(ZQRound(ledger("1115") - ledgerCurrent, 2), ZQRound(c, 2)) << "the current account against its book";
        expectSound(when);
    };
    {
        SCOPED_TRACE("the movements");
        const QString in = movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("200000"));
        EXPECT_EQ(voucher(in), (QStringList{"1110 -200000.00", "1120 200000.00"})) << told();
        expectBooks(200000, 0, "cash paid in");
        const QString moved = movement(33289, "ZQBankTransfer", kSavings, nullptr, QStringLiteral("150000"), kCurrent);
        EXPECT_EQ(voucher(moved), (QStringList{"1115 150000.00", "1120 -150000.00"})) << told();
        expectBooks(50000, 150000, "sent to the current account");
        const QString out = movement(33286, "ZQCashBankOut", kSavings, "1110", QStringLiteral("20000"));
        EXPECT_EQ(voucher(out), (QStringList{"1110 20000.00", "1120 -20000.00"})) << told();
        expectBooks(30000, 150000, "drawn in cash");
        const QString charges = movement(33287, "ZQBankExpense", kCurrent, "5500", QStringLiteral("350"));
        EXPECT_EQ(voucher(charges), (QStringList{"1115 -350.00", "5500 350.00"})) << told();
        expectBooks(30000, 149650, "the bank's charges");
        const QString interest = movement(33288, "ZQBankIncome", kSavings, "4200", QStringLiteral("125.50"));
        EXPECT_EQ(voucher(interest), (QStringList{"1120 125.50", "4200 -125.50"})) << told();
        expectBooks(30125.50, 149650, "the interest");
    }
    {
        SCOPED_TRACE("the customers' cheques");
        const QString bookNo = QString::fromLatin1(kSavings);
        for (const auto& [cheque, net] : {std::pair{"CH-1001", 5000.0}, std::pair{"CH-1002", 2000.0}, std::pair{"CH-1003", 1000.0}})
            ASSERT_FALSE(chequeTaken(QString::fromLatin1(cheque), net).isEmpty()) << cheque;
        EXPECT_EQ(ledger("1140"), 8560) << "three cheques on hand";
        expectBooks(30125.50, 149650, "the cheques taken");
        for (const char* cheque : {"CH-1001", "CH-1002", "CH-1003"}) {
            chequeStatus(33218, "ZQChqInDeposit", QString::fromLatin1(cheque), bookNo);
            close();
        }
        EXPECT_EQ(inTransit(kSavings), 8560) << told();
        expectBooks(30125.50, 149650, "deposited");
        for (const char* cheque : {"CH-1001", "CH-1002"}) {
            chequeStatus(33219, "ZQChqInPass", QString::fromLatin1(cheque), bookNo);
            close();
        }
        expectBooks(37615.50, 149650, "two cleared");
        const QString returned = chequeStatus(33489, "ZQChqInReturn", QStringLiteral("CH-1002"), bookNo);
        close();
        EXPECT_EQ(voucher(returned), (QStringList{"1120 -2140.00", "1130 2140.00"})) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CH-1002'")), ZQChqIn::Returned);
        EXPECT_EQ(sum(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 2140)
            << "the customer owes the returned cheque";
        EXPECT_EQ(ledger("1130"), 2140);
        expectBooks(35475.50, 149650, "one returned");
        // The reconciliation: the statement's balance, the cheque the bank has not cleared yet.
        EXPECT_EQ(inTransit(kSavings), 1070);
        EXPECT_EQ(ZQRound(book(kSavings) - savings + inTransit(kSavings), 2), 36545.50);
        EXPECT_EQ(ledger("1140"), 1070) << "the cheque in transit is still on its account";
    }
    {
        SCOPED_TRACE("petty cash");
        fillPettyCash();
        EXPECT_EQ(fund(), 2000);
        EXPECT_EQ(ledger("1111"), 2000);
        const QString taxed = otherExpense(kSupplier,
                                           {{QStringLiteral("5250"), QStringLiteral("200"), QString()},
                                            {QStringLiteral("1160"), QStringLiteral("14"), QString()},
                                            {QStringLiteral("1111"), QString(), QStringLiteral("214")}},
                                           fromFund("214.00"), QStringLiteral("PC-TX-1"), QStringLiteral("200"));
        ASSERT_FALSE(taxed.isEmpty());
        EXPECT_EQ(voucher(taxed), (QStringList{"1111 -214.00", "1160 14.00", "5250 200.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ?"), {taxed}), 14) << "its tax record";
        EXPECT_EQ(fund(), 1786);
        expectSound("paid with VAT");

        const QString plain = otherExpense(kSupplier,
                                           {{QStringLiteral("5250"), QStringLiteral("150"), QString()},
                                            {QStringLiteral("1111"), QString(), QStringLiteral("150")}},
                                           fromFund("150.00"), QString(), QString());
        ASSERT_FALSE(plain.isEmpty());
        EXPECT_EQ(voucher(plain), (QStringList{"1111 -150.00", "5250 150.00"})) << told();
        EXPECT_EQ(fund(), 1636);
        EXPECT_EQ(ledger("1111"), 1636);
        expectSound("paid without VAT");

        // Filled again: the money drawn from the bank in cash, and the cash put into the fund.
        const QString drawn = movement(33286, "ZQCashBankOut", kSavings, "1110", QStringLiteral("364"));
        EXPECT_EQ(voucher(drawn), (QStringList{"1110 364.00", "1120 -364.00"})) << told();
        const QString filled = otherIncome(kCustomer, {{"1111", true, "364"}, {"1110", false, "364"}}, [&] { fromFund("364.00")(); });
        ASSERT_FALSE(filled.isEmpty());
        EXPECT_EQ(voucher(filled), (QStringList{"1110 -364.00", "1111 364.00"})) << told();
        EXPECT_EQ(fund(), 2000) << "the fund full again";
        EXPECT_EQ(ledger("1111"), 2000) << "the ledger holds the fund";
        expectBooks(35111.50, 149650, "the fund filled");
    }
    // --- the month closed, the statements against the books ---
    postAll(QStringLiteral("B-BANK"));
    closeThisMonth();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    expectSound("the month closed");
}

// The month's statements against the books, for a firm that added its own
// accounts to the chart (vehicles 1220 and their depreciation 1229, a loss on
// disposal 5600). By hand: the van 500,000.00 and a chair 6,000.00 bought on
// credit (VAT 35,420.00, owed 541,420.00), 200,000.00 paid by a cheque that
// cleared; the month's depreciation 16,666.67 on the van and 100.00 on the
// chair; the chair written off, 5,900.00 lost. The income statement's result
// is what the ledger earned and spent, -22,666.67; the cash flow statement
// ends with the cash the balance sheet holds, 200,000.00 less than it began;
// the balance sheet's sides agree, its non-current assets 483,333.33.
TEST_P(Trial13QuarterWindows, TheMonthsStatementsTakeEveryAccountTheFirmAddedToTheChart)
{
    const int m = QDate::currentDate().month();
    const QString debt = otherPayable(kSupplier,
                                      {{QStringLiteral("1210"), QStringLiteral("6000"), QString()},
                                       {QStringLiteral("1220"), QStringLiteral("500000"), QString()},
                                       {QStringLiteral("1160"), QStringLiteral("35420"), QString()},
                                       {QStringLiteral("2110"), QString(), QStringLiteral("541420")}},
                                      QStringLiteral("INV-FA-02"), QStringLiteral("506000"));
    ASSERT_FALSE(debt.isEmpty());
    payByCheque(debt, QStringLiteral("CQ-700002"), 200000);
    ASSERT_FALSE(HasFatalFailure());
    for (const Card& c : {Card{"FA-CHAIR", "เก้าอี้", "EQ", "D1", "6000", 0, "5", nullptr, "0"},
                          Card{"FA-VAN", "รถกระบะ", "VH", "D1", "500000", 2, "5", "40", "50000", 0}}) {
        keepCard(c, quarterDay(m, 1));
        ASSERT_FALSE(HasFatalFailure()) << c.code;
    }
    runDepreciation();
    ASSERT_TRUE(transfer(m, m, QStringLiteral("DP-%1").arg(m))) << told();
    const QString chair = journal(QStringLiteral("ตัดจำหน่ายเก้าอี้ชำรุด"), {{"1219", "100", nullptr}, {"5600", "5900", nullptr}, {"1210", nullptr, "6000"}});
    ASSERT_FALSE(chair.isEmpty());
    sellOnCard("FA-CHAIR", quarterDay(m, 1).addMonths(1).addDays(-1), QStringLiteral("0"), chair);
    postAll(QStringLiteral("B-FS"));
    expectSound("the month posted");
    expectAssetsHoldTheLedger("the month posted");

    const auto pl = standardStatement(5, "trial13-pl", {"C2R5", "C2R10", "C2R11"});
    EXPECT_EQ(pl.value("C2R5"), 0) << "no revenue";
    EXPECT_EQ(pl.value("C2R10"), 22666.67) << "the depreciation and the loss";
    EXPECT_EQ(pl.value("C2R11"), -22666.67) << "the month's result";
    EXPECT_EQ(pl.value("C2R11"), -sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0"
                                                   " AND AccountCode >= '4000'")))
        << "the ledger's result";

    const auto bs = standardStatement(4, "trial13-bs", {"C2R3", "C2R9", "C2R11", "C2R21", "C2R23", "C2R24"});
    EXPECT_EQ(bs.value("C2R9"), 483333.33) << "the non-current assets";
    EXPECT_EQ(bs.value("C2R11"), bs.value("C2R23")) << "the sides";
    EXPECT_EQ(bs.value("C2R24"), 0);

    const auto cf = standardStatement(0, "trial13-cf", {"C2R2", "C2R16", "C2R18", "C3R18"});
    EXPECT_EQ(cf.value("C2R2"), -22666.67) << "the month's result";
    EXPECT_EQ(cf.value("C2R16"), -200000) << "the month's change in cash";
    EXPECT_EQ(cf.value("C2R18"), bs.value("C2R3")) << "the cash at the end, as the balance sheet holds it";
    EXPECT_EQ(cf.value("C3R18"), bs.value("C2R3")) << "the same by the year to date";
}

// A movement corrected by the clerk: the interest typed on the current
// account found again and put on the savings book, its amount changed, then
// deleted; each book moves with it and ends where it began, the ledger with it.
TEST_P(Trial13QuarterWindows, ABankMovementMovedToAnotherBookAndChangedMovesBothBooksAndTheLedger)
{
    using M = CCASHFrmBankMovement;
    const double savings = book(kSavings), current = book(kCurrent);
    const double ledgerSavings = ledger("1120"), ledgerCurrent = ledger("1115");
    const auto expectBooks = [&](double s, double c, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(book(kSavings), ZQRound(savings + s, 2)) << told();
        EXPECT_EQ(book(kCurrent), ZQRound(current + c, 2)) << told();
        EXPECT_EQ(ZQRound(ledger("1120") - ledgerSavings, 2), ZQRound(s, 2)) << "the savings account against its book";
        EXPECT_EQ(ZQRound(ledger("1115") - ledgerCurrent, 2), ZQRound(c, 2)) << "the current account against its book";
        expectSound(when);
    };
    const QString no = movement(33288, "ZQBankIncome", kCurrent, "4200", QStringLiteral("125.50"));
    ASSERT_FALSE(no.isEmpty());
    expectBooks(0, 125.50, "typed on the wrong book");

    auto* f = open<M>(33288);
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), no) << told();
    typeInto(f, M::IDC_BOOK, QString::fromLatin1(kSavings));
    typeInto(f, f->AmountId(), QStringLiteral("130.25"));
    bar(ZQRecCmd::Save);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BookNo FROM ZQBankIncome WHERE DocNo = ?"), {no}).trimmed(), kSavings) << told();
    EXPECT_EQ(voucher(no), (QStringList{"1120 130.25", "4200 -130.25"})) << told();
    expectBooks(130.25, 0, "put on the savings book");

    deleteFound(33288, no);
    EXPECT_EQ(count(QStringLiteral("ZQBankIncome"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(voucher(no), QStringList()) << told();
    expectBooks(0, 0, "deleted");
}

// The van moved to another department after two of its months were put to
// the ledger under the first. A depreciation run gives the year the asset's
// department of the day: the register's depreciation by department put
// those two months under the new one while the ledger holds them under the
// old. Each month transferred stays where it was charged; what is not yet
// transferred follows the van; moved back, the same. By hand: the computer
// 900.00 a month in D1; the van 16,666.67, 16,666.66, 16,666.67 (D1, D1, D2).
TEST_P(Trial13QuarterWindows, TheRegistersDepreciationByDepartmentKeepsEachMonthWhereItWasCharged)
{
    const int m1 = quarter(), m2 = m1 + 1, m3 = m1 + 2;
    for (const Card& c : {Card{"FA-PC", "คอมพิวเตอร์", "EQ", "D1", "60000", 0, "5", nullptr, "6000"},
                          Card{"FA-VAN", "รถกระบะ", "VH", "D1", "500000", 2, "5", "40", "50000", 0}}) {
        keepCard(c);
        ASSERT_FALSE(HasFatalFailure()) << c.code;
    }
    runDepreciation();
    const QString two = QStringLiteral("DP-%1-%2").arg(m1).arg(m2);
    ASSERT_TRUE(transfer(m1, m2, two)) << told();
    EXPECT_EQ(linesByDepart(two), (QStringList{"1219  -1800.00", "1229  -33333.33", "5450 D1 35133.33"})) << told();
    // What the quarter shows by department, in the register and in the
    // transfer's window (processed, not saved): the asset's groups in order,
    // a debit row and a credit row each.
    const QStringList register3{"D1 FA-PC 2700.00", "D1 FA-VAN 33333.33", "D2 FA-VAN 16666.67"};
    const QStringList window3{"5450 2,700.00 ",     "1219  2,700.00",  "5450 33,333.33 ", "1229  33,333.33",
                              "5450 16,666.67 ", "1229  16,666.67"};
    const double vanYear = sum(QStringLiteral("SELECT SUM(AssetsAmount) FROM ZQAssetsOfYear WHERE AssetsCode = 'FA-VAN'"));
    const struct {
        const char* move;
        const char* to;
    } moves[] = {{"the van moved to D2", "D2"}, {"its third month transferred, moved back to D1", "D1"}};
    for (const auto& mv : moves) {
        SCOPED_TRACE(mv.move);
        if (QLatin1String(mv.to) == QLatin1String("D1")) {
            const QString third = QStringLiteral("DP-%1").arg(m3);
            ASSERT_TRUE(transfer(m3, m3, third)) << told();
            EXPECT_EQ(linesByDepart(third), (QStringList{"1219  -900.00", "1229  -16666.67", "5450 D1 900.00", "5450 D2 16666.67"})) << told();
        }
        changeCard("FA-VAN", [&mv, this](CFAFrmAssetsMaster* f) { typeInto(f, CFAFrmAssetsMaster::IDC_DEPART, QString::fromLatin1(mv.to)); });
        EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQAssetsMaster WHERE Code = 'FA-VAN'")).trimmed(), mv.to) << told();
        runDepreciation();
        EXPECT_EQ(byDepartment(m1, m3), register3) << told();
        QStringList shown;
        transfer(m1, m3, QStringLiteral("DP-LOOK"), nullptr, "EQ", "VH", &shown);
        EXPECT_EQ(shown, window3) << told();
        EXPECT_EQ(ZQRound(sum(QStringLiteral("SELECT SUM(AssetsAmount) FROM ZQAssetsOfPeriod WHERE AssetsCode = 'FA-VAN'")), 2), ZQRound(vanYear, 2))
            << "each year's depreciation counted once";
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'DP-LOOK'")), 0);
        expectSound(mv.move);
    }
}

// A company an earlier version kept: its transfers named no department per
// asset. The log-on that brings it up to this version gives each asset's
// period the department of its voucher's groups of that period where they
// had one, so that the van moved after its months were transferred keeps
// them where they were charged.
TEST_P(Trial13QuarterWindows, AnOldCompanysTransfersKeepTheirDepartmentsAfterTheLogOnThatUpgrades)
{
    const int m1 = quarter(), m2 = m1 + 1;
    for (const Card& c : {Card{"FA-PC", "คอมพิวเตอร์", "EQ", "D1", "60000", 0, "5", nullptr, "6000"},
                          Card{"FA-VAN", "รถกระบะ", "VH", "D1", "500000", 2, "5", "40", "50000", 0}}) {
        keepCard(c);
        ASSERT_FALSE(HasFatalFailure()) << c.code;
    }
    runDepreciation();
    ASSERT_TRUE(transfer(m1, m2, QStringLiteral("DP-OLD"))) << told();
    // As the earlier version left it: no department beside each asset.
    exec(QStringLiteral("ALTER TABLE ZQAssetsTransferAsset DROP COLUMN DepartCode"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'assets_migrations' AND Number = 160"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT DISTINCT AssetsCode, DepartCode FROM ZQAssetsTransferAsset ORDER BY AssetsCode")),
              (QStringList{"FA-PC|D1", "FA-VAN|D1"}));
    changeCard("FA-VAN", [this](CFAFrmAssetsMaster* f) { typeInto(f, CFAFrmAssetsMaster::IDC_DEPART, QStringLiteral("D2")); });
    runDepreciation();
    EXPECT_EQ(byDepartment(m1, m2), (QStringList{"D1 FA-PC 1800.00", "D1 FA-VAN 33333.33"})) << told();
    expectSound("moved after the upgrade");
}

// The depreciation put to the ledger by department where the company, as
// shipped, keeps neither account of a type by department: the voucher's
// lines carry no department, and the dialog says so, naming the types and
// their accounts, rather than dropping the departments without a word.
TEST_P(Trial13QuarterWindows, ADepreciationTransferByDepartmentSaysWhichTypesAccountsKeepNoDepartment)
{
    exec(QStringLiteral("UPDATE ZQChartOfAccount SET DepartSeparate = 0 WHERE Code = '5450'"));
    const int m = QDate::currentDate().month();
    for (const Card& c : {Card{"FA-CHAIR", "เก้าอี้", "EQ", "D1", "6000", 0, "5", nullptr, "0"},
                          Card{"FA-VAN", "รถกระบะ", "VH", "D2", "500000", 2, "5", "40", "50000", 0}}) {
        keepCard(c, quarterDay(m, 1));
        ASSERT_FALSE(HasFatalFailure()) << c.code;
    }
    runDepreciation();
    QString said;
    ASSERT_TRUE(transfer(m, m, QStringLiteral("DP-%1").arg(m), &said)) << told();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("ASSETS_DEPART_NOT_KEPT")).arg(QStringLiteral("EQ (5450, 1219), VH (5450, 1229)"))))
        << said.toStdString();
    EXPECT_EQ(linesByDepart(QStringLiteral("DP-%1").arg(m)), (QStringList{"1219  -100.00", "1229  -16666.67", "5450  16766.67"}));
    expectSound("transferred");
}

// The transfer dialog as it opens from the menu: its lines' last column,
// the credit, reaches the grid's right edge, so that the amounts do not
// stop half way with an empty band beside them.
TEST_P(Trial13QuarterWindows, TheDepreciationTransfersCreditColumnTakesTheRestOfItsGrid)
{
    int right = 0, width = 0;
    inTransferDialog([&](CFADlgTransferGL* dlg) {
        QHeaderView* h = dlg->Grid()->horizontalHeader();
        right = h->sectionViewportPosition(CFADlgTransferGL::ColCredit) + h->sectionSize(CFADlgTransferGL::ColCredit);
        width = dlg->Grid()->viewport()->width();
        return int(IDCANCEL);
    });
    ui().Clear();
    ASSERT_GT(width, 0) << told();
    EXPECT_GE(right, width - 2) << "the credit column ends at " << right << " of " << width;
}

ZQ_INSTANTIATE_DB_TEST(Trial13QuarterWindows);
