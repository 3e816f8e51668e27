// A company that keeps its stock perpetually buys a standard-cost item (its
// standard 90.00) dearer and cheaper than its standard, on credit, for cash
// (paid by cheque) and on a goods receipt, then sends part of the first
// purchase back to the supplier and is billed one more of it on the
// supplier's debit note. The stock engine brings the item in, and
// takes it out, at its standard: the voucher puts the goods on the stock
// account at that, and what they were bought or sent back at beyond or short
// of it on the standard-cost variances (5360). After every document its
// voucher balances and the stock account holds what the stock is worth. An
// averaged item bought the same day posts as it always has, at what it cost.
//
// By hand (VAT 7 % on top):
//   credit 10 at 100.00   stock  900.00, variance  100.00, VAT 70.00, owed 1,070.00
//   cash    5 at  80.00   stock  450.00, variance  -50.00, VAT 28.00, paid   428.00
//   receipt 2 at  95.00   stock  180.00, variance   10.00, goods received 190.00
//   2 of the credit ones sent back at 100.00: stock -180.00, variance -20.00,
//                         VAT -14.00, owed -214.00
//   1 more of it billed at 100.00: stock 90.00, variance 10.00, VAT 7.00, owed 107.00
//   the averaged item: 4 at 400.00 on credit, its stock 1,600.00 as before

#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"

#include <QRegularExpression>
#include <array>
#include <vector>

namespace {

const char kSupplier[] = "V0001";
const char kStandard[] = "STD-B";
const char kAveraged[] = "AVG-B";
const char kChequeBook[] = "102-3-22222-2";

class StandardCostPurchaseWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kStandard, "โต๊ะ", "Desk", 150, 90);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kAveraged, "ตู้", "Cabinet", 550, 400);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQItem SET CostType = 2 WHERE Code = ?"), {kStandard}), 1);
    }

    template <class F> F* begin(quint32 command, QString& no)
    {
        auto* f = open<F>(command);
        if (!f)
            return nullptr;
        no = drawNumber(f, 1023);
        typeInto(f, F::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        return f;
    }
    // A new credit purchase from the supplier, its lines typed (item,
    // quantity, price); the window stays open. nullptr when it did not open.
    ZQBuyingFormView* creditPurchase(QString& no, const std::vector<std::array<QString, 3>>& lines)
    {
        using P = ZQBuyingFormView;
        auto* f = begin<P>(CPOFrmPurchase::kCommand, no);
        if (!f)
            return nullptr;
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        for (int row = 0; row < int(lines.size()); ++row) {
            typeCell(f->Grid(), P::ColItem, row, lines[size_t(row)][0]);
            typeCell(f->Grid(), P::ColQty, row, lines[size_t(row)][1]);
            typeCell(f->Grid(), P::ColPrice, row, lines[size_t(row)][2]);
        }
        return f;
    }
    // The voucher of a document, which balances.
    QStringList balancedVoucher(const QString& no)
    {
        const QStringList lines = voucher(no);
        double sum = 0;
        for (const QString& l : lines)
            sum += l.section(QLatin1Char(' '), 1).toDouble();
        EXPECT_NEAR(sum, 0, 0.005) << lines.join(QLatin1String(", ")).toStdString();
        return lines;
    }

    // The standard-cost item bought dearer on credit, cheaper for cash and
    // dearer on a goods receipt, the averaged item on credit, then two of the
    // first purchase sent back and one more billed: each voucher balances with
    // its goods on the stock account at the standard and its variance on 5360.
    void buyAndSendBack()
    {
        using P = ZQBuyingFormView;
        const QString standard = QString::fromLatin1(kStandard);
        const struct {
            const char* name;
            quint32 command;
            int billType; // -1: a goods receipt
            const char *item, *qty, *price;
            double value; // the item's stock value after it
            QStringList voucher;
        } bought[] = {
            {"on credit, dearer than its standard", CPOFrmPurchase::kCommand, 1, kStandard, "10", "100", 900,
             {"1150 900.00", "1160 70.00", "2110 -1070.00", "5360 100.00"}},
            {"for cash, cheaper than its standard", CPOFrmPurchase::kCommand, 0, kStandard, "5", "80", 1350,
             {"1150 450.00", "1160 28.00", "2120 -428.00", "5360 -50.00"}},
            {"received, dearer than its standard", CPOFrmGoodsReceive::kCommand, -1, kStandard, "2", "95", 1530,
             {"1150 180.00", "2115 -190.00", "5360 10.00"}},
            {"an averaged item, at what it cost", CPOFrmPurchase::kCommand, 1, kAveraged, "4", "400", 1600,
             {"1150 1600.00", "1160 112.00", "2110 -1712.00"}},
        };
        QString first;
        int cheque = 0;
        for (const auto& b : bought) {
            SCOPED_TRACE(b.name);
            QString no;
            auto* f = begin<P>(b.command, no);
            ASSERT_NE(f, nullptr);
            if (b.billType >= 0)
                ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), b.billType);
            typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(b.item));
            typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(b.qty));
            typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(b.price));
            if (b.billType == 0) {
                const double net = f->GetDlgItemText(CPOFrmPurchase::IDC_NET).remove(QLatin1Char(',')).toDouble();
                answerMoney({QString::fromLatin1(kChequeBook), QString(), QStringLiteral("0000%1").arg(++cheque), QDate::currentDate(), net,
                             QString(), 0});
                key(Qt::Key_F7);
            }
            save("ZQAPInvoice", no);
            close();
            if (first.isEmpty())
                first = no;
            expectSound(b.name);
            EXPECT_NEAR(stockValue(QString::fromLatin1(b.item)), b.value, 0.005) << "in at the standard of 90";
            EXPECT_EQ(balancedVoucher(no), b.voucher) << told();
            expectStockAccountHoldsTheStock(b.name);
        }

        // Two of the credit purchase sent back on the supplier's credit note, then
        // one more of it billed on the supplier's debit note, both at its 100.00.
        const struct {
            const char* name;
            bool debit;
            const char* qty;
            double value;
            QStringList voucher;
        } notes[] = {
            {"two sent back", false, "2", 1350, {"1150 -180.00", "1160 -14.00", "2110 214.00", "5360 -20.00"}},
            {"one more billed", true, "1", 1440, {"1150 90.00", "1160 7.00", "2110 -107.00", "5360 10.00"}},
        };
        for (const auto& n : notes) {
            SCOPED_TRACE(n.name);
            const QString no = supplierNote(n.debit, QString::fromLatin1(kSupplier), first, {{standard, QString::fromLatin1(n.qty)}});
            ASSERT_FALSE(no.isEmpty());
            expectSound(n.name);
            EXPECT_NEAR(stockValue(standard), n.value, 0.005) << "at the standard of 90";
            EXPECT_EQ(balancedVoucher(no), n.voucher) << told();
            expectStockAccountHoldsTheStock(n.name);
        }
    }
};

// A company made by an earlier version, its stock kept perpetually: its
// shipped formats put on the stock account what the goods were bought, sent
// back or made at (a purchase's and goods receipt's condition 1, a supplier
// note's 2 and 4, a finished-goods receipt's 1), with no standard-cost
// variances; its chart has no 5360 and the conditions' names lack the new
// ones. Beside them a credit-purchase format of the company's own that takes
// the goods at what came into stock (14) and has no variance lines. The
// log-on brings the company up to this version's schema, and with it the
// shipped formats; the company's own stays as it is.
class OldCompanyStandardCostWindows : public StandardCostPurchaseWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        StandardCostPurchaseWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE AccountCode = '5360'"));
        Run(db, QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 1 WHERE AccountCode = '1150' AND Code IN ('PUC01', 'PUR01', 'GRN01', 'FGR01')"));
        Run(db, QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 2 WHERE AccountCode = '1150'"
                           " AND Code IN ('PRT01', 'PRP01', 'PRC01', 'PCN01', 'PDN01', 'PDP01')"));
        Run(db, QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
                           " SELECT Code, 4, '1150', IsDebit, 4 FROM ZQGLFormatSub WHERE AccountCode = '1150'"
                           " AND Code IN ('PRT01', 'PRP01', 'PRC01', 'PCN01', 'PDN01', 'PDP01')"));
        Run(db, QStringLiteral("DELETE FROM ZQChartOfAccount WHERE Code = '5360'"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE Name LIKE '%ต้นทุนมาตรฐาน%'"));
        // Nor had they a line for the services bought beside the goods.
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Condition = 17 AND Code IN ('PUC01', 'PUR01', 'GRN01')"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE FormatGroup = 1 AND Name LIKE '17 =%'"));
        // Nor for the services noted beside the goods on the supplier's notes.
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Condition = 17 AND Code IN ('PRT01', 'PRP01', 'PRC01', 'PCN01', 'PDN01', 'PDP01')"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE FormatGroup IN (3, 4) AND Name LIKE '17 =%'"));
        // The company's own credit-purchase format, not the default yet.
        Run(db, QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                           " SELECT 'OWN01', 'Own credit purchases', FormatGroup, GLBookCode, GLDescription, 0 FROM ZQGLFormat WHERE Code = 'PUR01'"));
        Run(db, QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
                           " SELECT 'OWN01', LineNumber, AccountCode, IsDebit, CASE WHEN AccountCode = '1150' THEN 14 ELSE Condition END"
                           " FROM ZQGLFormatSub WHERE Code = 'PUR01'"));
        // The upgrades of the formats not run yet.
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number IN (106, 113, 120)"));
    }
};

// A company made by an earlier version that keeps its stock periodically:
// its shipped formats put the goods bought on 5100 and leave the stock
// account to the count at the close, and its finished-goods receipt's format
// is the one it shipped with then (the goods made on the stock account, as
// the perpetual one was); no 5360 in its chart, no names of the variances or
// of the services beside the goods. A voucher of before stands in its books.
// The upgrades of the perpetual formats (106, 113, 120) have not run yet.
class OldPeriodicCompanyWindows : public StandardCostPurchaseWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, false);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kStandard, "โต๊ะ", "Desk", 150, 90);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 2 WHERE Code = ?"), {QString::fromLatin1(kStandard)});
        Run(db, QStringLiteral("UPDATE ZQGLFormatSub SET AccountCode = '1150' WHERE Code = 'FGR01' AND AccountCode = '5100' AND IsDebit = 0"));
        Run(db, QStringLiteral("DELETE FROM ZQChartOfAccount WHERE Code = '5360'"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE Name LIKE '%ต้นทุนมาตรฐาน%' OR (FormatGroup IN (1, 3, 4) AND Name LIKE '17 =%')"));
        const QString lastYear = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyy/MM/dd"));
        Run(db, QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES ('JV-OLD', 'GL', 0, ?, 250, 0)"),
            {lastYear});
        Run(db, QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber)"
                           " VALUES ('JV-OLD', 'GL', 0, ?, '5200', 250, 0, 0, 0), ('JV-OLD', 'GL', 0, ?, '1110', 0, 250, 0, 1)"),
            {lastYear, lastYear});
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number IN (106, 113, 120)"));
        m_before = books(db);
    }
    // What the upgrades of the formats could touch: every format line, the
    // chart's postable accounts, the conditions' names and the vouchers.
    static QStringList books(CQDataSource& db)
    {
        QStringList rows;
        for (const char* sql : {"SELECT Code, LineNumber, AccountCode, IsDebit, Condition FROM ZQGLFormatSub ORDER BY Code, LineNumber",
                                "SELECT Code, FormatGroup, IsDefault FROM ZQGLFormat ORDER BY Code",
                                "SELECT Code, Name2 FROM ZQChartOfAccount ORDER BY Code",
                                "SELECT FormatGroup, LineNumber, Name FROM ZQGLCondition ORDER BY FormatGroup, LineNumber",
                                "SELECT DocNo, LineNumber, AccountCode, Debit, Credit FROM ZQTransSub ORDER BY DocNo, LineNumber"}) {
            CQRowset rs(db);
            EXPECT_TRUE(rs.Open(QString::fromLatin1(sql))) << sql << ": " << db.GetLastError().toStdString();
            for (; !rs.IsEOF(); rs.FetchRow()) {
                QStringList row;
                for (int c = 1; c < rs.GetColumnCount(); ++c)
                    row << rs.GetFieldValue(c).trimmed();
                rows << row.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    QStringList m_before;
};

} // namespace

TEST_P(StandardCostPurchaseWindows, AStandardCostItemBoughtComesOntoTheStockAccountAtItsStandardAndThePriceVarianceIsBooked)
{
    buyAndSendBack();
}

// The company made before: after the log-on its shipped perpetual formats put
// the goods on the stock account at what the stock engine gave them and the
// variances on 5360, the account added to its chart, so that the standard-cost
// item is bought, sent back and billed as in a company made now; the company's
// own format is left alone, and a purchase under it, whose variance has no
// line, is refused saying which format and condition, nothing of it kept.
TEST_P(OldCompanyStandardCostWindows, TheShippedPerpetualFormatsTakeTheVariancesAtTheLogOnAndTheCompanysOwnIsLeftAlone)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name2 FROM ZQChartOfAccount WHERE Code = '5360' AND IsHeader = 0")), "Standard cost variances");
    EXPECT_EQ(formatLines("PUC01").filter(QRegularExpression(QStringLiteral("^(1150|5360) "))),
              (QStringList{"1150 Dr 14", "5360 Dr 15", "5360 Cr 16"}));
    EXPECT_EQ(formatLines("PUR01"), (QStringList{"1150 Dr 14", "1160 Dr 2", "2110 Cr 3", "1170 Cr 8", "4400 Cr 12", "5480 Dr 13",
                                                 "5900 Dr 90", "4900 Cr 91", "5360 Dr 15", "5360 Cr 16", "5250 Dr 17"}));
    EXPECT_EQ(formatLines("GRN01"),
              (QStringList{"1150 Dr 14", "2115 Cr 1", "5900 Dr 90", "4900 Cr 91", "5360 Dr 15", "5360 Cr 16", "5250 Dr 17"}));
    // The services bought beside the goods go where a services bill puts them.
    EXPECT_EQ(formatLines("PUC01").filter(QRegularExpression(QStringLiteral(" 17$"))), QStringList{"5250 Dr 17"});
    EXPECT_EQ(formatLines("OWN01").filter(QRegularExpression(QStringLiteral(" 17$"))), QStringList()) << "the company's own";
    EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = 1 AND Name LIKE '17 =%'")), 1);
    // The services noted beside the goods on the supplier's notes go back to
    // (or again onto) where they were bought to; a note lowering a bill at
    // another rate books its exchange gain (6) or loss (7).
    for (const char* code : {"PRT01", "PRP01", "PCN01"})
        EXPECT_EQ(formatLines(code), (QStringList{"2110 Dr 1", "1150 Cr 8", "1160 Cr 3", "5900 Dr 90", "4900 Cr 91", "4400 Cr 6", "5480 Dr 7",
                                                  "5360 Cr 9", "5360 Dr 10", "5250 Cr 17"}))
            << code;
    EXPECT_EQ(formatLines("PRC01"), (QStringList{"2115 Dr 1", "1150 Cr 8", "1160 Cr 3", "5900 Dr 90", "4900 Cr 91", "4400 Cr 6", "5480 Dr 7",
                                                 "5360 Cr 9", "5360 Dr 10", "5250 Cr 17"}));
    // Each note takes what its lines at the rate round apart (90, 91), as the bills do.
    for (const char* code : {"PDN01", "PDP01"})
        EXPECT_EQ(formatLines(code), (QStringList{"1150 Dr 8", "1160 Dr 3", "2110 Cr 1", "5900 Dr 90", "4900 Cr 91", "5360 Dr 9", "5360 Cr 10",
                                                  "5250 Dr 17"}))
            << code;
    for (const int group : {3, 4})
        EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = ? AND Name LIKE '17 =%'"), {group}), 1) << group;
    EXPECT_EQ(formatLines("FGR01"), (QStringList{"1150 Dr 2", "5350 Cr 1", "5360 Dr 3", "5360 Cr 4"}));
    EXPECT_EQ(formatLines("OWN01").filter(QRegularExpression(QStringLiteral("^5360 "))), QStringList()) << "the company's own";
    for (const auto& [group, names] : std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {4, 2}, {13, 2}})
        EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = ? AND Name LIKE ?"),
                        {group, QStringLiteral("%(ผลต่างต้นทุนมาตรฐาน)")}),
                  names)
            << group;

    buyAndSendBack();
    ASSERT_FALSE(HasFatalFailure());

    // Under the company's own format the variance has nowhere to go.
    exec(QStringLiteral("UPDATE ZQGLFormat SET IsDefault = CASE WHEN Code = 'OWN01' THEN 1 ELSE 0 END WHERE FormatGroup = 2"));
    QString no;
    auto* f = creditPurchase(no, {{QString::fromLatin1(kStandard), QStringLiteral("1"), QStringLiteral("100")}});
    ASSERT_NE(f, nullptr);
    expectVoucherRefused("ZQAPInvoice", no);
    // The reason names the format and the variance it has no line for.
    const QString shown = ui().Messages().join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("OWN01")) && shown.contains(QStringLiteral("15 (10.00)"))) << shown.toStdString();
    EXPECT_NEAR(stockValue(QString::fromLatin1(kStandard)), 1440, 0.005) << "nothing of it came in";
    ui().Clear();
    f->SetEdited(false);
    close();
    expectSound("the purchase refused");
}

// An averaged item bought at 400.00 and at 500.00 (four of each: its
// average 450.00), then one of the first sent back at its 400.00: the stock
// engine takes it out at the average, and the voucher takes off the stock
// account what left the stock, 450.00, and books the 50.00 it was sent back
// short of that beside it, so that the account keeps the stock's value
// (3,150.00). It took 400.00 off the account, 50.00 more than the stock lost.
TEST_P(StandardCostPurchaseWindows, AnAveragedItemSentBackAtAnotherPriceThanItsAverageTakesOffTheAccountWhatTheStockLost)
{
    using P = ZQBuyingFormView;
    const QString item = QString::fromLatin1(kAveraged);
    QString first;
    for (const char* price : {"400", "500"}) {
        QString no;
        auto* f = begin<P>(CPOFrmPurchase::kCommand, no);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        typeCell(f->Grid(), P::ColItem, 0, item);
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("4"));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        if (first.isEmpty())
            first = no;
        expectSound(std::string("bought at ") + price);
    }
    ASSERT_NEAR(stockValue(item), 3600, 0.005) << told();

    const QString no = supplierNote(false, QString::fromLatin1(kSupplier), first, {{item, QStringLiteral("1")}});
    ASSERT_FALSE(no.isEmpty());
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(item), 3150, 0.005) << "out at the average of 450";
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1150 -450.00", "1160 -28.00", "2110 428.00", "5360 50.00"})) << told();
    expectSound("one sent back at 400.00");
}

// The periodic company made before: after the log-on the upgrades of the
// perpetual formats have left it as it was, every format line, account,
// condition name and voucher; its purchase of the standard-cost item and of
// a service posts as its formats always did, the goods and the service on
// purchases (5100) at what they were bought at, no variance, the stock
// account left to the count.
TEST_P(OldPeriodicCompanyWindows, TheUpgradesOfThePerpetualFormatsLeaveAPeriodicCompanyAsItWas)
{
    EXPECT_EQ(number(QStringLiteral("SELECT InventoryMethod FROM ZQConfigurations")), 0) << "kept periodically";
    EXPECT_EQ(count(QStringLiteral("ZQSchemaMigration"), QStringLiteral("Module = 'ledger_migrations' AND Number IN (106, 113, 120)")), 3)
        << "the upgrades ran at the log-on";
    const QStringList after = books(db());
    EXPECT_EQ(after, m_before);
    EXPECT_EQ(formatLines("FGR01"), (QStringList{"1150 Dr 1", "5350 Cr 1"}));
    EXPECT_EQ(formatLines("PUR01").filter(QRegularExpression(QStringLiteral("^(1150|5360|5250) "))), QStringList());

    QString no;
    ASSERT_NE(creditPurchase(no, {{QString::fromLatin1(kStandard), QStringLiteral("10"), QStringLiteral("100")},
                                  {QStringLiteral("S-0001"), QStringLiteral("1"), QStringLiteral("500")}}),
              nullptr);
    save("ZQAPInvoice", no);
    close();
    expectSound("a desk and a service bought");
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1160 105.00", "2110 -1605.00", "5100 1500.00"})) << told();
}

ZQ_INSTANTIATE_DB_TEST(StandardCostPurchaseWindows);
ZQ_INSTANTIATE_DB_TEST(OldPeriodicCompanyWindows);
ZQ_INSTANTIATE_DB_TEST(OldCompanyStandardCostWindows);
