// The one-line text a form shows beside its item grid: the item's name, the
// line's quantity in the item's other units, its price, and the balance now
// or, for a past date, as the stock worker answered for the document.

#include "ZQDocSettings.h"
#include "ZQStockRequest.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"

#include <gtest/gtest.h>

namespace {

// Compares the whole string FormatItemStockBalance returns with an expected text, case by case,
// against items, packings and worker answers inserted before the test. A fixed clock decides
// whether a case's date is past, today or later, and so whether the balance comes from
// ZQItem.StockQty or from the FunctionStockResult rows. The expected texts are put together from
// the same resource strings the form uses, so a changed wording does not break the test, while a
// changed order, number or unit does.
class FixedClock : public ZQStockClock {
public:
    // The dates in the cases are in the Buddhist era, 543 years ahead: 2026 + 543 = 2569. Moving
    // this day moves the border between the past cases (2569/03/01, 2569/02/28) and those that
    // read the balance now.
    QDate Today() const override { return QDate(2026, 3, 10); } // "2569/03/10" on screen
    // Returns at once, since the worker's answers are already in the table before the call.
    void Wait(int) override {}
};

class StockBalanceText : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each odd row serves a case. BARREL is packed but has UseFlag 0, so it must stay out of
        // the unit list; KEG has a name but no packing for BEER; the 99 under SO2 would show up in
        // the balance if another document's answer were read.
        for (const char* sql : {
                 "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'piece'), ('CAN', 'can'), ('CASE', 'case'),"
                 " ('PACK', 'pack'), ('KEG', 'keg')",
                 "INSERT INTO ZQItem (Code, Name1, Name2, DefStkUnitCode, UnitType, StockType, StockQty) VALUES"
                 " ('SOAP', 'Bath soap', 'Soap', 'PCS', 0, 0, 40), ('BEER', 'Beer', '', 'CAN', 1, 0, 240),"
                 " ('FIX', 'Repair', 'Rep', 'PCS', 0, 1, 0), ('O''NE', 'Odd one', 'Odd', 'PCS', 0, 7, 3)",
                 "INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, UseFlag) VALUES ('BEER', 'CASE', 24, 1, 1),"
                 " ('BEER', 'PACK', 6, 1, 1), ('BEER', 'CAN', 1, 1, 1), ('BEER', 'BARREL', 100, 1, 0)",
                 // What the worker answered for the sales order SO1 (and for others).
                 "INSERT INTO FunctionStockResult (SessionId, ItemCode, WHCode, Location, UnitCode, StockQty) VALUES"
                 " ('SO1', 'SOAP', 'WH1', 'S1', 'PCS', 10), ('SO1', 'SOAP', 'WH2', 'S1', 'PCS', 5),"
                 " ('SO2', 'SOAP', 'WH1', 'S1', 'PCS', 99), ('SO1', 'BEER', 'WH1', 'S1', 'CAN', 120)",
             })
            ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << " " << db().GetLastError().toStdString();
    }
    FixedClock clock;
};

QString r(const char* key) { return ZQRes(QString::fromLatin1(key)); }

TEST_P(StockBalanceText, NameUnitsPriceAndBalance)
{
    const QString name = r("LIST_AT") + " %1 : " + r("USE_NAME1") + " = ";
    const QString shortName = r("LIST_AT") + " %1 : " + r("SHORTNAME") + " = ";
    const QString balance = " " + r("BALANCE") + " ";
    const QString price = " [ " + r("PRICE") + " %1 " + r("IS") + " %2]";
    const QString qty = " >> " + r("ITEMQTY") + " ";
    // The date is the text as a form holds it, and line is the zero-based row. Price and quantity
    // work together: a price is expected only when both are above zero.
    struct Case {
        const char* name;
        const char* item;
        int line;
        const char* unit;
        double qty, price;
        const char* date;
        int nameSetting;
        QString text;
    };
    // The line's own unit comes first, then the others from large to small: 2 CASE is 2 x 24 = 48
    // can, and 48 / 6 = 8 pack. A unit without packing counts as the base unit, so 12 KEG is taken
    // as 12 can, giving 0.50 case and 2.00 pack. BEER has an empty Name2, so name setting 0 drops
    // the whole name part.
    const Case cases[] = {
        {"name, price and balance", "SOAP", 0, "PCS", 3, 12.5, "2569/03/10", 1,
         name.arg(1) + "Bath soap" + price.arg("piece", "12.50") + balance + "40.00 piece"},
        {"short name", "SOAP", 4, "PCS", 3, 0, "2569/03/10", 0, shortName.arg(5) + "Soap" + balance + "40.00 piece"},
        {"no quantity: no price", "SOAP", 0, "PCS", 0, 12.5, "2569/03/10", 1, name.arg(1) + "Bath soap" + balance + "40.00 piece"},
        {"a future date reads the balance now", "SOAP", 0, "PCS", 1, 0, "2569/04/01", 1,
         name.arg(1) + "Bath soap" + balance + "40.00 piece"},
        {"no date reads the balance now", "SOAP", 0, "PCS", 1, 0, "", 1, name.arg(1) + "Bath soap" + balance + "40.00 piece"},
        {"a past date reads the worker's answer", "soap", 0, "PCS", 1, 0, "2569/03/01", 1,
         name.arg(1) + "Bath soap" + balance + "15.00 piece"},
        {"quantity in the other units", "BEER", 2, "CASE", 2, 0, "2569/03/10", 1,
         name.arg(3) + "Beer" + qty + "2.00 case = 8.00 pack = 48.00 can" + balance + "240.00 can"},
        {"units and price", "BEER", 2, "PACK", 3, 55, "2569/03/10", 1,
         name.arg(3) + "Beer" + qty + "3.00 pack = 0.75 case = 18.00 can" + price.arg("pack", "55.00") + balance +
             "240.00 can"},
        {"no name shown and a unit without packing", "BEER", 2, "KEG", 12, 0, "2569/03/10", 0,
         "0.50 case = 2.00 pack = 12.00 can" + balance + "240.00 can"},
        {"units at a past date", "BEER", 0, "CASE", 1, 0, "2569/02/28", 1,
         name.arg(1) + "Beer" + qty + "1.00 case = 4.00 pack = 24.00 can" + balance + "120.00 can"},
        {"a service has no units, price or balance", "FIX", 0, "PCS", 2, 100, "2569/03/10", 1, name.arg(1) + "Repair"},
        {"nor at a past date", "FIX", 0, "PCS", 2, 100, "2569/03/01", 1, name.arg(1) + "Repair"},
        {"a code with a quote", "O'NE", 0, "PCS", 2, 10, "2569/03/10", 1, name.arg(1) + "Odd one" + balance + "3.00 piece"},
        {"no item", "", 0, "", 0, 0, "2569/03/10", 1, balance + "0.00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQDocSettings s;
        s.nameSetting = c.nameSetting;
        // The session is passed as so1 while the rows hold SO1, and the past-date case also types
        // soap in small letters, so both lookups must ignore case. That case adds the two
        // warehouses: 10 + 5 = 15.
        EXPECT_EQ(FormatItemStockBalance(db(), QString::fromUtf8(c.item), c.line, QString::fromLatin1(c.unit), c.qty,
                                         c.price, QString::fromLatin1(c.date), QStringLiteral("so1"), s, clock),
                  c.text);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(StockBalanceText);
