#pragma once
// A transport firm's vehicles through the main window: the year-end trial's
// company with vehicle accounts (1220 at cost, 1229 their depreciation
// against 5450, 4600 and 5600 the gains and losses on their sale), a fleet
// department and the vehicles' asset type TR; the clerk's steps of the
// vehicles' cards, their depreciation and its transfer, and the check that
// the held vehicles' book values are what the ledger holds.

#include "YearEndWindows.h"

class TransportAssetsWindows : public ZQYearEndTest::YearEndTrial6Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        YearEndTrial6Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Fleet')"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess) VALUES"
                               " ('1220', 'ยานพาหนะ', 'Vehicles', 1, 3, 0, 1),"
                               " ('1229', 'ค่าเสื่อมราคาสะสม - ยานพาหนะ', 'Accumulated depreciation - vehicles', 1, 3, 0, 1),"
                               " ('4600', 'กำไรจากการจำหน่ายสินทรัพย์', 'Gain on disposal of assets', 4, 2, 0, 1),"
                               " ('5600', 'ขาดทุนจากการจำหน่ายสินทรัพย์', 'Loss on disposal of assets', 5, 2, 0, 1)"),
            {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('TR', 'Vehicles', '5450', '1229')"),
            {}, 1);
    }
    static QDate feb(int d) { return QDate(QDate::currentDate().year(), 2, d); }
    static int lastYear() { return QDate::currentDate().year() - 1; }
    static int thisYear() { return QDate::currentDate().year(); }

    // The truck's bill from US-SUP in dollars at 35.00, kept as an other
    // payable in the purchases journal on 1 December. Its number; what the
    // status line said when the supplier was typed, where asked.
    QString truckBill(QString* said = nullptr)
    {
        using O = ZQOtherDebtForm;
        auto* f = open<O>(33089);
        if (!f)
            return QString();
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeDate(f, O::IDC_DOCDATE, dec(1));
        typeOver(f, O::IDC_PARTY, QStringLiteral("US-SUP"));
        if (said)
            *said = frame()->StatusBarText();
        chooseCode(f, O::IDC_BOOK, QStringLiteral("PU"));
        chooseCode(f, O::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, O::IDC_RATE, QStringLiteral("35"));
        typeCell(f->Grid(), 0, 0, QStringLiteral("1220"));
        typeCell(f->Grid(), f->DebitCol(), 0, QStringLiteral("10000"));
        typeCell(f->Grid(), 0, 1, QStringLiteral("2110"));
        typeCell(f->Grid(), f->CreditCol(), 1, QStringLiteral("10000"));
        save("ZQAPOtherDebt", no);
        close();
        return no;
    }
    // A part of the bill paid in cash, in dollars at the rate given, on the day given. Its number.
    QString payPart(const QDate& date, const QString& bill, const char* usd, const char* rate)
    {
        return payBillInDollars("US-SUP", bill, usd, rate, date);
    }
    // A journal of one amount dated as given, saved. Its number.
    QString dayJournal(const QDate& date, const QString& description, const char* debit, const char* credit, const char* amount)
    {
        const QString no = keyJournal(date, description, debit, credit, amount);
        if (no.isEmpty())
            return no;
        save("ZQTrans", no);
        close();
        return no;
    }
    // The vehicles still held against the ledger: their cost less their
    // depreciation of the periods the ledger holds (year, period) equals what
    // 1220 and 1229 hold together.
    void expectVehiclesHoldTheLedger(const std::vector<std::pair<int, int>>& charged, const std::string& when)
    {
        SCOPED_TRACE(when);
        const double held = sum(QStringLiteral("SELECT COALESCE(SUM(AmountCalc), 0) FROM ZQAssetsMaster WHERE AssetsType = 'TR'"
                                               " AND COALESCE(SaleDate, '') = ''"));
        double depreciated = 0;
        for (const auto& [year, period] : charged)
            depreciated += sum(QStringLiteral("SELECT COALESCE(SUM(p.AssetsPeriod%1), 0) FROM ZQAssetsOfPeriod p JOIN ZQAssetsMaster m"
                                              " ON m.Code = p.AssetsCode WHERE m.AssetsType = 'TR' AND COALESCE(m.SaleDate, '') = ''"
                                              " AND SUBSTR(p.StartCalcDate, 1, 4) = ?")
                                   .arg(period),
                               {QString::number(year)});
        EXPECT_EQ(ZQRound(ledger("1220") + ledger("1229"), 2), ZQRound(held - depreciated, 2))
            << "the held vehicles' book value against 1220 and 1229";
        expectSound(when);
    }
    double periodOf(const char* code, int year, int period)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsPeriod%1), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = ? AND"
                                  " SUBSTR(StartCalcDate, 1, 4) = ?")
                       .arg(period),
                   {QString::fromLatin1(code), QString::number(year)});
    }
    DepreciationTransfer month(int year, int period, const QDate& date, const char* no)
    {
        return {year, period, period, date, QString::fromLatin1(no), "TR", "TR"};
    }
    // The fleet of the firm's December: the truck's bill and its costs, the
    // vans, the three cards. The bill's number.
    QString buyTheFleet()
    {
        const QString bill = truckBill();
        EXPECT_FALSE(bill.isEmpty());
        EXPECT_EQ(voucher(bill), (QStringList{"1220 350000.00", "2110 -350000.00"})) << told();
        EXPECT_EQ(amount("ZQAPOtherDebt", "BillBalance", bill), 10000) << "owed in its own dollars";
        EXPECT_FALSE(dayJournal(dec(1), QStringLiteral("อากรขาเข้าและค่าขนส่งรถบรรทุก"), "1220", "1110", "25000").isEmpty());
        EXPECT_FALSE(dayJournal(dec(1), QStringLiteral("รถตู้ที่เจ้าของนำมาลงทุน"), "1220", "3100", "180000").isEmpty());
        EXPECT_EQ(ledger("1220"), 555000) << "the truck at the bill's home value with its duty and freight, and the vans";
        for (const AssetCard& c : {AssetCard{"TRUCK", "รถบรรทุก", "TR", "D1", "375000", 0, "5", nullptr, "15000"},
                                   AssetCard{"VAN-A", "รถตู้ A", "TR", "D1", "120000", 0, "5", nullptr, "0"},
                                   AssetCard{"VAN-B", "รถตู้ B", "TR", "D1", "60000", 0, "5", nullptr, "0"}}) {
            keepAssetCard(c, dec(1));
            if (HasFatalFailure())
                return bill;
        }
        return bill;
    }
};

