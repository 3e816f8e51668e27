// The day fixture's companies: the sample masters and the few rows each trial adds.

#include "ZQDayWindowTest.h"

void ZQDayWindowTest::PrepareGroceryCompany(CQDataSource& db, const char* taxed, const char* exempt)
{
    PrepareDayCompany(db, taxed, "บะหมี่กึ่งสำเร็จรูป", "Instant noodles", 107, 80);
    // An ASSERT inside PrepareDayCompany returns from that function alone, so without this check
    // the setup would carry on over a half-made company.
    if (::testing::Test::HasFatalFailure())
        return;
    // At least one settings row must take the change, or the exempt item is not added.
    ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 1, ExceptTax = 1")), 1);
    AddDayItem(db, exempt, "ไข่ไก่", "Fresh eggs", 50, 40, {QStringLiteral("WH01")}, true);
}

// Both partners start with zero debt and zero deposits, so any balance read later comes from the
// trial's own documents. Each has 30 days' credit.
void ZQDayWindowTest::AddDollarPartners(CQDataSource& db)
{
    Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1"));
    Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
                       " VALUES ('US-SUP', 'Ohio Parts Inc.', 'Ohio Parts Inc.', 1, 30, 0, 0)"));
    Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                       " EarnestAmount) VALUES ('US-CUS', 'Boston Foods Inc.', 'Boston Foods Inc.', 1, 30, 0, 0, 0, 0)"));
}

// Stock, sale and purchase units all default to KG, so the prices 48 and 40 are per kilogram.
void ZQDayWindowTest::AddRiceInBags(CQDataSource& db, const char* item)
{
    Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')"), {}, 1);
    Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                       " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                       " VALUES (?, 'ข้าวหอมมะลิ', 'Jasmine rice', 0, 1, 0, 0, 1, 0, 1, 'KG', 'KG', 'KG', 'WH01', 'S01', 'WH01', 'S01',"
                       " 48, 40, 40)"),
        {QString::fromLatin1(item)}, 1);
    // Rate is Rate1 over Rate2, in kilograms: a bag is 25 / 1 = 25, so 2 bags are 50 KG.
    Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1), (?, 'BAG', 25, 1, 25)"),
        {QString::fromLatin1(item), QString::fromLatin1(item)}, 1);
    Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {QString::fromLatin1(item)}, 1);
}

// Projects are switched on for the company as a whole and then for each listed account. An empty
// list leaves the accounts as they were.
void ZQDayWindowTest::AddTwoJobs(CQDataSource& db, const QStringList& byProject)
{
    Run(db, QStringLiteral("INSERT INTO ZQProject (Code, Name) VALUES ('PRJ-A', 'บ้านพักอาศัย'), ('PRJ-B', 'หน้าร้าน')"), {}, 2);
    Run(db, QStringLiteral("UPDATE ZQConfigurations SET ProjectSeparate = 1"), {}, 1);
    for (const QString& account : byProject) {
        // This updates an existing row, so the account must already be in the chart.
        Run(db, QStringLiteral("UPDATE ZQChartOfAccount SET ProjectSeparate = 1 WHERE Code = ?"), {account}, 1);
        // One '_ALL' row covers the account, in place of a row for PRJ-A and another for PRJ-B.
        Run(db, QStringLiteral("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (1, ?, '_ALL')"), {account}, 1);
    }
}
