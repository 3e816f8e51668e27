// Where no processing service runs, each save costs its goods inside its own
// unit of work: an averaged item whose new lines all come after its last
// movement costed is costed from the state kept after that movement, reading
// only the lines the save wrote; any other (a line dated before a later
// movement, a cost locked, a lot item, a standard-cost item) is replayed from
// a state kept at a day's start, or from its first movement. Whichever way a
// save went, what it stored is what a costing of every item from its first
// movement stores: the balances by warehouse and shelf, the item's totals,
// each line's cost, the states kept, and the vouchers carry those costs.

#include "LotsWindows.h"

#include <functional>

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

namespace {

class CostedInSaveWindows : public LotsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LotsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // Nuts, costed at their standard cost of 50.00 a kilogram.
        ASSERT_EQ(db.Execute("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                             " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf, SalePrice1,"
                             " StandardCost, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                             " VALUES ('NUT', 'Nuts', 'Nuts', 0, 2, 0, 'KG', 'KG', 'KG', 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', 80, 50, 0, 1, 1, 0)"),
                  1)
            << db.GetLastError().toStdString();
        ASSERT_EQ(db.Execute("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('NUT', 'WH1', 'S1')"), 1);
        // Stock kept perpetually: a voucher follows its document's costs.
        ASSERT_EQ(db.Execute("UPDATE ZQConfigurations SET InventoryMethod = 1"), 1);
    }
    // The items' totals as a costing leaves them before anything moved.
    void recostEveryItem()
    {
        for (const QString& item : rows("SELECT Code FROM ZQItem WHERE StockType = 0 ORDER BY Code"))
            ASSERT_TRUE(ZQRecalcStockItem(db(), item)) << item.toStdString() << ": " << db().GetLastError().toStdString();
    }

    // Rows of a statement, a line each, their numbers to six places.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(sql)) << sql.toStdString() << ": " << db().GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            for (int c = 1; c < rs.GetColumnCount(); ++c) {
                const QVariant v = rs.GetFieldValueEx(c);
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 6) : rs.GetFieldValue(c));
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // What the costings stored: balances, item totals, each stock line's
    // cost, the states kept at days' starts and after the last movement, and
    // each voucher's stock and cost-of-sales amounts.
    QStringList stored()
    {
        QStringList out;
        out << rows("SELECT ItemCode, WHCode, ShelfCode, Qty, Amount, AverageCost FROM ZQStkWarehouse"
                    " ORDER BY ItemCode, WHCode, ShelfCode");
        out << rows("SELECT Code, StockQty, Amount, AverageCost FROM ZQItem ORDER BY Code");
        for (const char* table : {"ZQAPInvoiceSub", "ZQArInvoiceSub"})
            out << rows(QStringLiteral("SELECT '%1', DocNo, LineNumber, ItemCode, SumOfCost, COALESCE(IsLockCost, 0) FROM %1"
                                       " ORDER BY DocNo, LineNumber")
                            .arg(QLatin1String(table)));
        out << rows("SELECT ItemCode, CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost"
                    " FROM ZQStkCheckpoint ORDER BY ItemCode, CheckDate, IsPlace, WHCode, ShelfCode");
        out << rows("SELECT ItemCode, DocDate, LastDocNo, LineRow, Since, Qty, Amount, AverageCost, Detail"
                    " FROM ZQStkRunState ORDER BY ItemCode");
        out << rows("SELECT DocNo, AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode IN ('1140', '5100')"
                    " AND COALESCE(IsCancel, 0) = 0 GROUP BY DocNo, AccountCode ORDER BY DocNo, AccountCode");
        return out;
    }
    // What the save stored equals what a costing of every item from its
    // first movement stores, and each sale's voucher takes its lines' cost
    // off the stock account.
    void expectAsCostedFromTheFirstMovement(const std::string& when)
    {
        ZQConsumeStockQueue(db());
        const QStringList saved = stored();
        recostEveryItem();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(saved, stored()) << when;
        for (const QString& sale : rows("SELECT h.DocNo, (SELECT SUM(l.SumOfCost) FROM ZQArInvoiceSub l WHERE l.DocNo = h.DocNo),"
                                        " (SELECT COALESCE(SUM(t.Credit), 0) - COALESCE(SUM(t.Debit), 0) FROM ZQTransSub t"
                                        " WHERE t.DocNo = h.DocNo AND t.AccountCode = '1140' AND COALESCE(t.IsCancel, 0) = 0)"
                                        " FROM ZQArInvoice h ORDER BY h.DocNo")) {
            const QStringList cells = sale.split(QLatin1Char('|'));
            ASSERT_EQ(cells.size(), 3);
            EXPECT_NEAR(cells[1].toDouble(), cells[2].toDouble(), 0.005)
                << when << ": the voucher of " << s(cells[0]) << " carries its lines' cost";
        }
        expectSound(when);
    }
};

} // namespace

// Beans (averaged) bought and sold today, bought and sold dated yesterday
// after today's sales, sold after today's costs were locked; rice (by lot)
// and nuts (standard cost) bought and sold. After every save the rows are
// those of a costing from the first movement.
TEST_P(CostedInSaveWindows, EverySaveStoresWhatACostingFromTheFirstMovementStores)
{
    const QDate today = QDate::currentDate(), yesterday = today.addDays(-1);
    struct Step {
        const char* name;
        std::function<QString()> save; // the document saved through its form; its number
    } steps[] = {
        {"beans bought", [&] { return buy("100", "40.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN")); }},
        {"beans sold after the last movement", [&] { return sell("10", "50.00", QString(), QStringLiteral("BEAN")); }},
        {"beans sold again the same day", [&] { return sell("7", "50.00", QString(), QStringLiteral("BEAN")); }},
        {"beans bought dated before today's sales",
         [&] { return buy("60", "46.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN"), yesterday); }},
        {"beans sold dated before today's sales", [&] { return sell("9", "50.00", QString(), QStringLiteral("BEAN"), yesterday); }},
        {"beans sold after today's costs were locked",
         [&] {
             // What the stock period lock writes: the lines' costs locked, the
             // states after the last movement forgotten.
             exec(QStringLiteral("UPDATE ZQArInvoiceSub SET IsLockCost = 1 WHERE ItemCode = 'BEAN' AND DocDate = '%1'")
                      .arg(today.toString(QStringLiteral("yyyy/MM/dd"))));
             EXPECT_TRUE(ZQForgetStockRunningStates(db()));
             return sell("4", "50.00", QString(), QStringLiteral("BEAN"));
         }},
        {"beans sold after the lock", [&] { return sell("3", "50.00", QString(), QStringLiteral("BEAN")); }},
        {"rice bought into a lot", [&] { return buy("100", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")); }},
        {"rice sold from its lot", [&] { return sell("20", "48.00", QStringLiteral("LOT-A")); }},
        {"rice sold from its lot again", [&] { return sell("5", "48.00", QStringLiteral("LOT-A")); }},
        {"nuts bought", [&] { return buy("10", "55.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("NUT")); }},
        {"nuts sold at their standard cost", [&] { return sell("4", "80.00", QString(), QStringLiteral("NUT")); }},
        {"beans sold beside rice and nuts", [&] { return sell("2", "50.00", QString(), QStringLiteral("BEAN")); }},
    };
    recostEveryItem();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_FALSE(step.save().isEmpty()) << told();
        expectAsCostedFromTheFirstMovement(step.name);
        if (HasFatalFailure())
            return;
    }
    // By hand: yesterday 60 at 46.00 in and 9 out at 46.00 = 414.00; today
    // 100 at 40.00 in, (2,346.00 + 4,000.00) / 151 the average the day's
    // sales take; the lot's 25 kg at 42.60; nuts at 50.00 whatever they were
    // bought at.
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE ItemCode = 'BEAN' AND DocDate = ?"),
                       {yesterday.toString(QStringLiteral("yyyy/MM/dd"))}),
                414.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE ItemCode = 'BEAN' AND Qty = 10")), 420.26, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE ItemCode = 'RICE'")), 25 * 42.60, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE ItemCode = 'NUT'")), 4 * 50.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'BEAN'")), 100 + 60 - 10 - 7 - 9 - 4 - 3 - 2,
                1e-6);
}

ZQ_INSTANTIATE_DB_TEST(CostedInSaveWindows);
