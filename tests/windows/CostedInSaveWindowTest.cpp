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
#include "ZQHeldRows.h"
#include "ZQPostQueue.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"

#include <QMap>

#include <algorithm>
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

// The rows a costing writes again in place (the balances by warehouse and
// shelf, the stock by location, the item's totals, the state after its last
// movement) each write only the columns that changed. After beans bought
// yesterday, sold today, bought today at another price (a new average, a
// new day of the last receipt) and sold again, every column of those rows is
// what a costing writes into rows made anew.
TEST_P(CostedInSaveWindows, RowsWrittenAgainInPlaceHoldWhatRowsMadeAnewHold)
{
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(buy("100", "40.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN"), today.addDays(-1)).isEmpty())
        << told();
    ASSERT_FALSE(sell("10", "50.00", QString(), QStringLiteral("BEAN")).isEmpty()) << told();
    ASSERT_FALSE(buy("50", "46.30", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN")).isEmpty()) << told();
    ASSERT_FALSE(sell("7", "50.00", QString(), QStringLiteral("BEAN")).isEmpty()) << told();
    ZQConsumeStockQueue(db());
    auto written = [this] {
        return rows("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty,"
                    " DocDate FROM ZQStkWarehouse WHERE ItemCode = 'BEAN' ORDER BY WHCode, ShelfCode")
            + rows("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, DocDate FROM ZQSTKLocation WHERE ItemCode = 'BEAN'"
                   " ORDER BY WHCode, ShelfCode")
            + rows("SELECT Code, StockQty, StockQtyWord, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty FROM ZQItem"
                   " WHERE Code = 'BEAN'")
            + rows("SELECT ItemCode, Qty, Amount, AverageCost, DocDate, Since, BehindIndex, Source, LastDocNo, LineRow, Detail"
                   " FROM ZQStkRunState WHERE ItemCode = 'BEAN'");
    };
    const QStringList inPlace = written();
    ASSERT_EQ(inPlace.size(), 4) << qPrintable(inPlace.join(QLatin1Char('\n')));
    for (const char* sql : {"DELETE FROM ZQStkWarehouse WHERE ItemCode = 'BEAN'", "DELETE FROM ZQSTKLocation WHERE ItemCode = 'BEAN'",
                            "DELETE FROM ZQStkRunState WHERE ItemCode = 'BEAN'",
                            "UPDATE ZQItem SET StockQty = NULL, StockQtyWord = NULL, Amount = NULL, AverageCost = NULL, ReserveQty = NULL,"
                            " RemainInQty = NULL, RemainOutQty = NULL WHERE Code = 'BEAN'"})
        exec(QLatin1String(sql));
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("BEAN"))) << db().GetLastError().toStdString();
    EXPECT_EQ(inPlace, written());
    EXPECT_NEAR(number(QStringLiteral("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = 'BEAN'")), 100 - 10 + 50 - 7, 1e-6);
    expectSound("the places made anew");
}

// A sale writes each line with the cost its costing gives it: peas bought
// at two prices (100 kg, 3,800.60, an average of 38.006) go out on one
// invoice by the kilogram and by the 12 kg sack, its lines of peas drawing
// the stock down in turn (266.04, 456.07, 114.02), and on the next the rest
// in kilograms and sacks, its last kilograms taking the value left, so that
// nothing stays behind; the costing then writes none of the lines again.
// Where the lines are costed otherwise (goods bought and sold dated before
// those, an invoice changed, goods given back) what is stored is still what
// a costing from the first movement stores.
TEST_P(CostedInSaveWindows, ASaleWritesItsLinesAtTheCostsItsCostingGivesThem)
{
    AddStoredItem(db(), QStringLiteral("PEA"), QStringLiteral("Peas"), QStringLiteral("Peas"), 0, 0, QStringLiteral("KG"),
                  QStringLiteral("KG"), 60, {{QStringLiteral("KG"), 1}, {QStringLiteral("SACK"), 12}});
    recostEveryItem();
    ASSERT_FALSE(HasFatalFailure());
    const QDate yesterday = QDate::currentDate().addDays(-1);
    using B = CBILLFrmBilling;
    struct Line {
        const char* unit;
        const char* qty;
    };
    // A sale of peas typed line by line (unit, quantity), saved; its
    // number, and whether the save wrote any of its lines again.
    auto sale = [&](std::initializer_list<Line> lines, bool& rewritten, const QDate& date = {}) {
        QString no;
        auto* f = beginSale(no);
        if (!f)
            return QString();
        typeDate(f, date);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        int row = 0;
        for (const Line& l : lines) {
            typeCell(g, B::ColItem, row, QStringLiteral("PEA"));
            typeCell(g, B::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(g, B::ColQty, row, QString::fromLatin1(l.qty));
            typeCell(g, B::ColPrice, row, QStringLiteral("60.00"));
            ++row;
        }
        ZQLogStatements(db(), true);
        saveAndClose(QStringLiteral("ZQArInvoice"), no);
        rewritten = false;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db()))
            rewritten = rewritten || st.sql.startsWith(QLatin1String("UPDATE ZQArInvoiceSub"));
        ZQLogStatements(db(), false);
        return no;
    };
    auto costs = [&](const QString& no) {
        QStringList out;
        for (const QString& r : rows(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = '%1' ORDER BY LineNumber").arg(no)))
            out << QString::number(r.toDouble(), 'f', 2);
        return out.join(QLatin1Char(' '));
    };
    ASSERT_FALSE(buy("30", "33.33", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("PEA")).isEmpty()) << told();
    ASSERT_FALSE(buy("70", "40.01", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("PEA")).isEmpty()) << told();
    expectAsCostedFromTheFirstMovement("peas bought");

    bool rewritten = true;
    const QString first = sale({{"KG", "7"}, {"SACK", "1"}, {"KG", "3"}}, rewritten);
    ASSERT_FALSE(first.isEmpty()) << told();
    EXPECT_EQ(s(costs(first)), "266.04 456.07 114.02");
    EXPECT_FALSE(rewritten) << "the costing wrote the lines of the first sale again";
    expectAsCostedFromTheFirstMovement("peas sold by the kilogram and by the sack");

    // 78 kg left at 2,964.47: three kilograms at 38.01 each and six sacks at
    // the average, the last 3 kg what is left (114.01, where 3 kg at the
    // average would be 114.02).
    const QString rest = sale({{"KG", "1"}, {"KG", "1"}, {"KG", "1"}, {"SACK", "6"}, {"KG", "3"}}, rewritten);
    ASSERT_FALSE(rest.isEmpty()) << told();
    EXPECT_EQ(s(costs(rest)), "38.01 38.01 38.01 2736.43 114.01");
    EXPECT_FALSE(rewritten) << "the costing wrote the lines of the sale of the rest again";
    EXPECT_NEAR(stockValue(QStringLiteral("PEA")), 0, 1e-9);
    expectAsCostedFromTheFirstMovement("the rest of the peas sold");

    struct Step {
        const char* name;
        std::function<void()> work;
    } steps[] = {
        {"peas bought again",
         [&] { ASSERT_FALSE(buy("50", "41.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("PEA")).isEmpty()) << told(); }},
        {"peas bought dated yesterday",
         [&] {
             ASSERT_FALSE(buy("20", "39.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("PEA"), yesterday).isEmpty())
                 << told();
         }},
        {"peas sold dated yesterday", [&] { ASSERT_FALSE(sale({{"KG", "4"}, {"SACK", "1"}}, rewritten, yesterday).isEmpty()) << told(); }},
        {"the first sale changed",
         [&] {
             auto* f = open<Form>(B::kCommand);
             ASSERT_NE(f, nullptr);
             find(first);
             typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("5"));
             saveAndClose(QStringLiteral("ZQArInvoice"), first);
         }},
        {"peas given back against the first sale",
         [&] {
             ZQNoteForm* n = nullptr;
             const QString note = creditNote(first, QStringLiteral("PEA"), QStringLiteral("2"), &n);
             ASSERT_FALSE(note.isEmpty()) << told();
             saveAndClose(QStringLiteral("ZQCreditNote"), note);
         }},
        {"peas sold after the goods given back", [&] { ASSERT_FALSE(sale({{"KG", "9"}, {"SACK", "2"}}, rewritten).isEmpty()) << told(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.work();
        if (HasFatalFailure())
            return;
        expectAsCostedFromTheFirstMovement(step.name);
        if (HasFatalFailure())
            return;
    }
}

namespace {
// Every row of the company, table by table: a line a row, its columns by
// name in lower case (both engines spell them so), those without a value
// left out, numbers to six places,
// today's date as TODAY and each text named in names by its name. Left out
// are what differs from one run or engine to another for the same work: the
// moments rows were written (a document's time stamp among them), the
// machine's name, a row's version, and the row numbers the engines hand out
// (and the running state's line number and detail, which carry them).
QStringList everyRow(CQDataSource& db, const QList<std::pair<QString, QString>>& names)
{
    QStringList tables;
    {
        CQRowset rs(&db);
        EXPECT_TRUE(rs.Open(db.Dialect().IsPostgreSQL()
                                ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
                                                 " AND table_type = 'BASE TABLE'")
                                : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                                                 " AND sql NOT LIKE 'CREATE VIRTUAL TABLE%'")))
            << db.GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow())
            tables << rs.GetFieldValue(1).toLower();
    }
    // A text index's own tables (the file's full-text search) hold no rows of the company's.
    tables.removeIf([](const QString& t) { return t.contains(QLatin1String("_fts")); });
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    static const QStringList moments = {QStringLiteral("time"), QStringLiteral("lastprocess"), QStringLiteral("computername")};
    static const QStringList numbers = {QStringLiteral("roworder"), QStringLiteral("linerow"), QStringLiteral("detail"),
                                        QStringLiteral("behindindex"), QStringLiteral("rowversion")};
    QStringList out;
    for (const QString& t : std::as_const(tables)) {
        CQRowset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM %1").arg(t))) << t.toStdString() << ": " << db.GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            for (int c = 1; c < rs.GetColumnCount(); ++c) {
                const QString name = rs.GetFieldName(c).toLower();
                if (numbers.contains(name) || std::any_of(moments.begin(), moments.end(), [&](const QString& m) { return name.contains(m); }))
                    continue;
                const QVariant v = rs.GetFieldValueEx(c);
                if (v.isNull())
                    continue; // a column filled since shows all the same
                QString text;
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                    text = QString::number(v.toDouble(), 'f', 6);
                else
                    text = v.toString();
                text.replace(today, QStringLiteral("TODAY"));
                for (const auto& [was, name] : names)
                    if (text == was)
                        text = name;
                cells << name + QLatin1Char('=') + text;
            }
            cells.sort();
            out << t + QLatin1String(": ") + cells.join(QLatin1Char(' '));
        }
    }
    return out;
}

// What a piece of work changed: the rows it added (+) and those it took away
// or changed (-, with the new version of a changed row among the added).
QStringList rowsChanged(const QStringList& before, const QStringList& after)
{
    QMap<QString, int> count;
    for (const QString& r : before)
        --count[r];
    for (const QString& r : after)
        ++count[r];
    QStringList out;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        for (int i = 0; i < qAbs(it.value()); ++i)
            out << (it.value() > 0 ? QLatin1String("+ ") : QLatin1String("- ")) + it.key();
    return out;
}
} // namespace

// A sale of three lines of two averaged items, costed in its save and posted
// at once, changes exactly these rows, the same on both engines: the
// invoice, its lines with their costs, its tax, the customer's balance, the
// stock and the item totals, the states kept, the queues and the voucher.
// A change meant to make the save cheaper changes none of them.
TEST_P(CostedInSaveWindows, ASaleOfTwoItemsWritesExactlyTheRowsItWroteBefore)
{
    const QString beans = buy("100", "40.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN"));
    const QString nuts = buy("10", "55.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("NUT"));
    ASSERT_FALSE(beans.isEmpty() || nuts.isEmpty()) << told();
    ZQConsumeStockQueue(db());
    QList<std::pair<QString, QString>> names = {{beans, QStringLiteral("BEANS-BOUGHT")}, {nuts, QStringLiteral("NUTS-BOUGHT")},
                                                {ZQApp().UserCode, QStringLiteral("CLERK")},
                                                {QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("TODAY+30")}};
    const QStringList before = everyRow(db(), names);
    using B = CBILLFrmBilling;
    QString no;
    auto* f = beginSale(no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    const char* const lines[][3] = {{"BEAN", "10", "50.00"}, {"NUT", "4", "80.00"}, {"BEAN", "3", "52.00"}};
    for (int row = 0; row < 3; ++row) {
        typeCell(g, B::ColItem, row, QString::fromLatin1(lines[row][0]));
        typeCell(g, B::ColQty, row, QString::fromLatin1(lines[row][1]));
        typeCell(g, B::ColPrice, row, QString::fromLatin1(lines[row][2]));
    }
    saveAndClose(QStringLiteral("ZQArInvoice"), no);
    names.push_back({no, QStringLiteral("SALE")});
    names.push_back({scalar(QStringLiteral("SELECT TaxNo FROM ZQArInvoice WHERE DocNo = ?"), {no}), QStringLiteral("SALE-TAX")});
    const QStringList changed = rowsChanged(before, everyRow(db(), names));
    const QStringList expected = {
        "+ doctrans: docdate=TODAY docmode=1.000000 docno=SALE doctype=11.000000 docuser=CLERK "
         "isprocess=0.000000",
        "+ processdoc: docno=SALE doctype=4.000000",
        "- zqar: activestatus=1.000000 billcredit=30.000000 code=C1 debtamount=0.000000 "
         "debtlimit1=10000000.000000 debtlimitbal=10000000.000000 defaulttaxrate=7.000000 isexport=0.000000 "
         "ismaketrans=0.000000 name1=Grocer name2=Grocer taxtype=0.000000",
        "+ zqar: activestatus=1.000000 billcredit=30.000000 code=C1 debtamount=1044.320000 "
         "debtlimit1=10000000.000000 debtlimitbal=9998955.680000 defaulttaxrate=7.000000 isexport=0.000000 "
         "ismaketrans=0.000000 name1=Grocer name2=Grocer taxtype=0.000000",
        "+ zqarinvoice: afterdiscount=976.000000 allocatecode= araddress= arcode=C1 arname=Grocer "
         "beforetaxamount=976.000000 billbalance=1044.320000 billgroup= billtemporary=1044.320000 "
         "billtype=1.000000 changeamount=0.000000 chargeamount=0.000000 contactcode= crauthorizeman= "
         "creatorcode=CLERK creditday=30.000000 currencycode= custgroupcode= custtypecode= deliveryaddr= "
         "deliverydate= deliveryday=0.000000 departcode= depositinctax=1.000000 discountamount=0.000000 "
         "discountword= docdate=TODAY docno=SALE dorefno= duedate=TODAY+30 excepttaxamount=0.000000 "
         "excessamount1=0.000000 excessamount2=0.000000 exchangeprofit=0.000000 exchangerate=1.000000 "
         "glformat=CR01 glstartposting=0.000000 gltransdata=0 holdingstatus=0.000000 homeamount=1044.320000 "
         "iscancel=0.000000 iscompletesave=1.000000 isconditionsend=0.000000 isconfirm=0.000000 "
         "ispostgl=0.000000 isreceivemoney=0.000000 mydescription= netdebtamount=1044.320000 "
         "otherexpense=0.000000 otherincome=0.000000 passbillto=C1 paybillamount=1044.320000 "
         "paybilldate=TODAY+30 paybillstatus=0.000000 posstatus=0.000000 printcount=0.000000 projectcode= "
         "refdocno= saleareacode= salecode= sorefno= sumbankamount=0.000000 sumbasewtaxcash=0.000000 "
         "sumcashamount=0.000000 sumchqamount=0.000000 sumcreditamount=0.000000 sumofdeposit1=0.000000 "
         "sumofdeposit2=0.000000 sumofitemamount=976.000000 sumofwtax=0.000000 sumofwtaxcash=0.000000 "
         "taxamount=68.320000 taxno=SALE-TAX taxrate=7.000000 taxtype=0.000000 totalamount=1044.320000 "
         "totaltransport=0.000000 transportcode= usergroup= zerotaxamount=0.000000",
        "+ zqarinvoicesub: allocatecode= amount=156.000000 arcode=C1 balanceamount=156.000000 barcode= "
         "basewtax=0.000000 brandcode= btdisc=0.000000 categorycode= cnqty=3.000000 colorcode= currencycode= "
         "custgroupcode= deliverystatus=0.000000 departcode= disccashcard=0.000000 discountamount=0.000000 "
         "discountword= docdate=TODAY docno=SALE dorefno= excepttax=0.000000 exchangerate=1.000000 formatcode= "
         "groupcode= homeamount=156.000000 iscancel=0.000000 isconditionsend=0.000000 islockcost=0.000000 "
         "isprocess=0.000000 itemcode=BEAN itemname=Beans itemnamedesc= itemsetcode= linenumber=2.000000 "
         "lotnumber= mydescription= mytype=4.000000 netamount=156.000000 oppositeqty=0.000000 oppositeunit= "
         "packingrate1=1.000000 packingrate2=1.000000 porefno= price=52.000000 projectcode= qty=3.000000 "
         "reflinenumber=0.000000 reftype=0.000000 remainqty=0.000000 saleareacode= salecode= shelfcode=S1 "
         "sizecode= sorefno= stocktype=0.000000 stylecode= sumofcost=120.000000 taxno=SALE-TAX "
         "taxrate=7.000000 taxtype=0.000000 transportamount=0.000000 transstate=0.000000 typecode= unitcode=KG "
         "usergroup= whcode=WH1 wtaxamount=0.000000",
        "+ zqarinvoicesub: allocatecode= amount=320.000000 arcode=C1 balanceamount=320.000000 barcode= "
         "basewtax=0.000000 brandcode= btdisc=0.000000 categorycode= cnqty=4.000000 colorcode= currencycode= "
         "custgroupcode= deliverystatus=0.000000 departcode= disccashcard=0.000000 discountamount=0.000000 "
         "discountword= docdate=TODAY docno=SALE dorefno= excepttax=0.000000 exchangerate=1.000000 formatcode= "
         "groupcode= homeamount=320.000000 iscancel=0.000000 isconditionsend=0.000000 islockcost=0.000000 "
         "isprocess=0.000000 itemcode=NUT itemname=Nuts itemnamedesc= itemsetcode= linenumber=1.000000 "
         "lotnumber= mydescription= mytype=4.000000 netamount=320.000000 oppositeqty=0.000000 oppositeunit= "
         "packingrate1=1.000000 packingrate2=1.000000 porefno= price=80.000000 projectcode= qty=4.000000 "
         "reflinenumber=0.000000 reftype=0.000000 remainqty=0.000000 saleareacode= salecode= shelfcode=S1 "
         "sizecode= sorefno= stocktype=0.000000 stylecode= sumofcost=200.000000 taxno=SALE-TAX "
         "taxrate=7.000000 taxtype=0.000000 transportamount=0.000000 transstate=0.000000 typecode= unitcode=KG "
         "usergroup= whcode=WH1 wtaxamount=0.000000",
        "+ zqarinvoicesub: allocatecode= amount=500.000000 arcode=C1 balanceamount=500.000000 barcode= "
         "basewtax=0.000000 brandcode= btdisc=0.000000 categorycode= cnqty=10.000000 colorcode= currencycode= "
         "custgroupcode= deliverystatus=0.000000 departcode= disccashcard=0.000000 discountamount=0.000000 "
         "discountword= docdate=TODAY docno=SALE dorefno= excepttax=0.000000 exchangerate=1.000000 formatcode= "
         "groupcode= homeamount=500.000000 iscancel=0.000000 isconditionsend=0.000000 islockcost=0.000000 "
         "isprocess=0.000000 itemcode=BEAN itemname=Beans itemnamedesc= itemsetcode= linenumber=0.000000 "
         "lotnumber= mydescription= mytype=4.000000 netamount=500.000000 oppositeqty=0.000000 oppositeunit= "
         "packingrate1=1.000000 packingrate2=1.000000 porefno= price=50.000000 projectcode= qty=10.000000 "
         "reflinenumber=0.000000 reftype=0.000000 remainqty=0.000000 saleareacode= salecode= shelfcode=S1 "
         "sizecode= sorefno= stocktype=0.000000 stylecode= sumofcost=400.000000 taxno=SALE-TAX "
         "taxrate=7.000000 taxtype=0.000000 transportamount=0.000000 transstate=0.000000 typecode= unitcode=KG "
         "usergroup= whcode=WH1 wtaxamount=0.000000",
        "+ zqitem: activestatus=1.000000 amount=300.000000 averagecost=50.000000 canmakepo=0.000000 code=NUT "
         "costtype=2.000000 defbuyshelf=S1 defbuyunitcode=KG defbuywhcode=WH1 defrawshelf=S1 defrawwhcode=WH1 "
         "defsaleshelf=S1 defsaleunitcode=KG defsalewhcode=WH1 defstkunitcode=KG excepttax=0.000000 name1=Nuts "
         "name2=Nuts remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 saleprice1=80.000000 "
         "standardcost=50.000000 stockprocess=1.000000 stockqty=6.000000 stockqtyword=6.000000 "
         "stocktype=0.000000 unittype=0.000000",
        "+ zqitem: activestatus=1.000000 amount=3480.000000 averagecost=40.000000 canmakepo=0.000000 "
         "code=BEAN costtype=0.000000 defbuyshelf=S1 defbuyunitcode=KG defbuywhcode=WH1 defrawshelf=S1 "
         "defrawwhcode=WH1 defsaleshelf=S1 defsaleunitcode=KG defsalewhcode=WH1 defstkunitcode=KG "
         "excepttax=0.000000 name1=Beans name2=Beans remaininqty=0.000000 remainoutqty=0.000000 "
         "reserveqty=0.000000 saleprice1=50.000000 stockprocess=1.000000 stockqty=87.000000 "
         "stockqtyword=87.000000 stocktype=0.000000 unittype=0.000000",
        "- zqitem: activestatus=1.000000 amount=4000.000000 averagecost=40.000000 canmakepo=0.000000 "
         "code=BEAN costtype=0.000000 defbuyshelf=S1 defbuyunitcode=KG defbuywhcode=WH1 defrawshelf=S1 "
         "defrawwhcode=WH1 defsaleshelf=S1 defsaleunitcode=KG defsalewhcode=WH1 defstkunitcode=KG "
         "excepttax=0.000000 name1=Beans name2=Beans remaininqty=0.000000 remainoutqty=0.000000 "
         "reserveqty=0.000000 saleprice1=50.000000 stockprocess=1.000000 stockqty=100.000000 "
         "stockqtyword=100.000000 stocktype=0.000000 unittype=0.000000",
        "- zqitem: activestatus=1.000000 amount=500.000000 averagecost=50.000000 canmakepo=0.000000 code=NUT "
         "costtype=2.000000 defbuyshelf=S1 defbuyunitcode=KG defbuywhcode=WH1 defrawshelf=S1 defrawwhcode=WH1 "
         "defsaleshelf=S1 defsaleunitcode=KG defsalewhcode=WH1 defstkunitcode=KG excepttax=0.000000 name1=Nuts "
         "name2=Nuts remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 saleprice1=80.000000 "
         "standardcost=50.000000 stockprocess=1.000000 stockqty=10.000000 stockqtyword=10.000000 "
         "stocktype=0.000000 unittype=0.000000",
        "+ zqoutputtax: arcode=C1 beforetaxamount=976.000000 bookcode=JV creatorcode=CLERK docdate=TODAY "
         "docno=SALE excepttaxamount=0.000000 iscancel=0.000000 ismulticurrency=0.000000 linenumber=0.000000 "
         "process=1.000000 savefrom=1.000000 shorttaxdesc=Sale source=6.000000 taxamount=68.320000 "
         "taxdate=TODAY taxgroup= taxno=SALE-TAX taxrate=7.000000 zerotaxamount=0.000000",
        "- zqstklocation: docdate=TODAY itemcode=BEAN qty=100.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "+ zqstklocation: docdate=TODAY itemcode=BEAN qty=87.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "- zqstklocation: docdate=TODAY itemcode=NUT qty=10.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "+ zqstklocation: docdate=TODAY itemcode=NUT qty=6.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "+ zqstkrunstate: amount=3480.000000 averagecost=40.000000 docdate=TODAY isplace=0.000000 "
         "itemcode=BEAN lastdocno=SALE qty=87.000000 since=3.000000 source=111.000000",
        "- zqstkrunstate: amount=4000.000000 averagecost=40.000000 docdate=TODAY isplace=0.000000 "
         "itemcode=BEAN lastdocno=BEANS-BOUGHT qty=100.000000 since=1.000000 source=104.000000",
        "+ zqstkwarehouse: amount=300.000000 averagecost=50.000000 docdate=TODAY itemcode=NUT qty=6.000000 "
         "remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "+ zqstkwarehouse: amount=3480.000000 averagecost=40.000000 docdate=TODAY itemcode=BEAN qty=87.000000 "
         "remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "- zqstkwarehouse: amount=4000.000000 averagecost=40.000000 docdate=TODAY itemcode=BEAN "
         "qty=100.000000 remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 shelfcode=S1 "
         "unitcode=KG whcode=WH1",
        "- zqstkwarehouse: amount=500.000000 averagecost=50.000000 docdate=TODAY itemcode=NUT qty=10.000000 "
         "remaininqty=0.000000 remainoutqty=0.000000 reserveqty=0.000000 shelfcode=S1 unitcode=KG whcode=WH1",
        "+ zqtrans: amount=1764.320000 batchno=GLNULL bookcode=JV cheqcount=0.000000 docdate=TODAY docno=SALE "
         "famount=1764.320000 fexchangerate=1.000000 iscancel=0.000000 isconfirm=0.000000 ismanualkey=0.000000 "
         "mydescription=Lots C1 printcount=0.000000 source=6.000000 taxcount=0.000000 transtype=0.000000",
        "+ zqtranssub: accountcode=1130 batchno=GLNULL bookcode=JV credit=0.000000 debit=1044.320000 "
         "docdate=TODAY docno=SALE fcredit=0.000000 fdebit=1044.320000 iscancel=0.000000 isconfirm=0.000000 "
         "ismanualkey=0.000000 linenumber=1.000000 source=6.000000",
        "+ zqtranssub: accountcode=1140 batchno=GLNULL bookcode=JV credit=720.000000 debit=0.000000 "
         "docdate=TODAY docno=SALE fcredit=720.000000 fdebit=0.000000 iscancel=0.000000 isconfirm=0.000000 "
         "ismanualkey=0.000000 linenumber=5.000000 source=6.000000",
        "+ zqtranssub: accountcode=2150 batchno=GLNULL bookcode=JV credit=68.320000 debit=0.000000 "
         "docdate=TODAY docno=SALE fcredit=68.320000 fdebit=0.000000 iscancel=0.000000 isconfirm=0.000000 "
         "ismanualkey=0.000000 linenumber=3.000000 source=6.000000",
        "+ zqtranssub: accountcode=4100 batchno=GLNULL bookcode=JV credit=976.000000 debit=0.000000 "
         "docdate=TODAY docno=SALE fcredit=976.000000 fdebit=0.000000 iscancel=0.000000 isconfirm=0.000000 "
         "ismanualkey=0.000000 linenumber=2.000000 source=6.000000",
        "+ zqtranssub: accountcode=5100 batchno=GLNULL bookcode=JV credit=0.000000 debit=720.000000 "
         "docdate=TODAY docno=SALE fcredit=0.000000 fdebit=720.000000 iscancel=0.000000 isconfirm=0.000000 "
         "ismanualkey=0.000000 linenumber=4.000000 source=6.000000",
        "+ zquserlogbook: actiontype=0.000000 docdate=TODAY docno=SALE linecount=3.000000 menuid=20203.000000 "
         "menutext=Sales bills usercode=CLERK",
    };
    EXPECT_EQ(changed, expected) << qPrintable(changed.join(QLatin1Char('\n')));
    expectSound("the sale saved");
}

// A purchase dated before a sale of a closed month costs the sale again:
// its voucher cannot be posted again while the month is closed and waits in
// the posting queue, which the save says at once. Peas last year: 10 bought
// on 10 March at 40.00, 5 sold on 10 April (200.00), April closed; 10 bought
// on 5 March at 60.00 cost the sale 250.00. April opened again, the queue
// posts the sale's voucher at its new cost.
TEST_P(CostedInSaveWindows, APurchaseRecostingASaleOfAClosedMonthSaysItsVoucherWaitsInTheQueue)
{
    AddStoredItem(db(), QStringLiteral("PEA"), QStringLiteral("Peas"), QStringLiteral("Peas"), 0, 0, QStringLiteral("KG"),
                  QStringLiteral("KG"), 60, {{QStringLiteral("KG"), 1}});
    recostEveryItem();
    ASSERT_FALSE(HasFatalFailure());
    const int year = QDate::currentDate().year() - 1;
    const QString pea = QStringLiteral("PEA");
    ASSERT_FALSE(buy("10", "40", QString(), QString(), CPOFrmPurchase::kCommand, pea, QDate(year, 3, 10)).isEmpty()) << told();
    const QString sale = sell("5", "60", QString(), pea, QDate(year, 4, 10));
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 200);
    const QString april = QDate(year, 4, 1).toString(QStringLiteral("yyyy/MM/dd"));
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE StartDate = ?"), {april});
    using B = ZQBuyingFormView;
    auto* f = open<Form>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    typeDate(f, QDate(year, 3, 5));
    const QString bought = drawNumber(f, 1023);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, pea);
    typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("10"));
    typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("60"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {bought}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 250) << "the sale costed again";
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {sale}), 1) << "its voucher waits";
    EXPECT_TRUE(ui().Messages().contains(ZQWithProblemLines(ZQRes(QStringLiteral("RECOSTED_LEFT_WAITING")),
                                                            {ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(sale)})))
        << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 1 WHERE StartDate = ?"), {april});
    const ZQQueueResult posted = ZQProcessWaitingQueue(db());
    EXPECT_EQ(posted.kept, 0) << posted.problems.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {sale}), 0);
    expectAsCostedFromTheFirstMovement("the closed month opened again and the queue posted");
}

ZQ_INSTANTIATE_DB_TEST(CostedInSaveWindows);
