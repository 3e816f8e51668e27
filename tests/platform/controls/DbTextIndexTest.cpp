// The find list's search for a text anywhere in the shown columns, read from
// the columns' text indexes: the rows found are those a reading of the whole
// table finds, for every kind of text; the index follows the rows written;
// a company made before the index gains it, with its old rows, when its
// schema is applied again; the invoices' list is read from its indexes.
#include "CExQList.h"
#include "ZQDialect.h"
#include "ZQSchema.h"
#include "ZQSql.h"
#include "ZQTestDb.h"

#include <QRegularExpression>

namespace {

// Documents and customers whose names the documents' list looks up; the
// number, the customer's code and name and a memo carry a text index, a
// remark does not.
const char kTables[] = R"(
CREATE TABLE TestDoc (RowOrder @IDENTITY@, DocNo TEXT, ArCode TEXT, Memo TEXT, Remark TEXT, IsCancel INTEGER DEFAULT 0);
CREATE TABLE TestCust (RowOrder @IDENTITY@, Code TEXT, Name TEXT);
)";
const char kIndexes[] = R"(
CREATE TEXT INDEX ON TestDoc (DocNo, ArCode, Memo);
CREATE TEXT INDEX ON TestCust (Name);
)";

class DbTextIndex : public ZQDbTest {
protected:
    bool apply(bool withIndexes)
    {
        QString err;
        const QString script = QString::fromUtf8(kTables) + (withIndexes ? QString::fromUtf8(kIndexes) : QString());
        const bool ok = ZQApplySchema(db(), {ZQSchemaModule{QStringLiteral("texttest"), script}}, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok;
    }
    void addDoc(const QString& docNo, const QVariant& arCode, const QVariant& memo)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDoc (DocNo, ArCode, Memo) VALUES (?, ?, ?)"), {docNo, arCode, memo}), 1)
            << db().GetLastError().toStdString();
    }
    static ZQFindConfig config(bool withRemark = false)
    {
        ZQFindConfig cfg;
        cfg.key = QStringLiteral("TestDocs");
        cfg.mainTable = cfg.joinTable = QStringLiteral("TestDoc");
        cfg.sortBy = QStringLiteral("TestDoc.DocNo");
        cfg.searchStyle = 1;
        for (const char* f : {"TestDoc.DocNo", "TestDoc.ArCode",
                              "(SELECT MAX(TestCust.Name) FROM TestCust WHERE TestCust.Code = TestDoc.ArCode) AS CustName",
                              "TestDoc.Memo"}) {
            ZQFindColumn c;
            c.field = QString::fromUtf8(f);
            cfg.columns << c;
        }
        if (withRemark) {
            ZQFindColumn c;
            c.field = QStringLiteral("TestDoc.Remark");
            cfg.columns << c;
        }
        return cfg;
    }
    QStringList docNos(const QString& sql, const QVariantList& params)
    {
        QStringList out;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(sql, params)) << db().GetLastError().toStdString() << "\n" << sql.toStdString();
        for (bool more = rs.IsOpen() && !rs.IsEOF(); more; more = rs.FetchRow())
            out << rs.GetFieldValue(QStringLiteral("DocNo"));
        return out;
    }
    // The rows of a reading of the whole table: each shown column's text
    // holds the text in any case, as the engine folds it.
    QStringList plainSearch(const QString& text)
    {
        QStringList any;
        QVariantList params;
        for (const ZQFindColumn& c : config().columns) {
            any << QStringLiteral("CAST(%1 AS TEXT) %2 ?%3").arg(c.expression(), db().Dialect().ILike(), QString::fromLatin1(kZQLikeEscape));
            params << ZQLikeContains(text);
        }
        return docNos(QStringLiteral("SELECT DocNo FROM TestDoc WHERE %1 ORDER BY DocNo").arg(any.join(QStringLiteral(" OR "))), params);
    }
    // The list's search: its statement for the rows' keys and for the rows
    // in the list's order, each finding the rows given; whether both read
    // the documents' numbers from their text index.
    bool searchFinds(const QString& text, const QStringList& expected, bool withRemark = false)
    {
        const ZQFindConfig cfg = config(withRemark);
        ZQFindQuery rows, keys;
        QString err;
        EXPECT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), text, -1, false, rows, &err)) << err.toStdString();
        EXPECT_TRUE(CExQList::BuildMatchQuery(db(), cfg, QString(), text, 5000, keys, &err)) << err.toStdString();
        EXPECT_EQ(docNos(rows.sql, rows.params), expected) << rows.sql.toStdString();
        QStringList keyed;
        {
            CQRowset rs(db());
            EXPECT_TRUE(rs.Open(keys.sql, keys.params)) << db().GetLastError().toStdString();
            for (bool more = rs.IsOpen() && !rs.IsEOF(); more; more = rs.FetchRow())
                keyed << rs.GetFieldValue(1);
        }
        EXPECT_EQ(keyed.size(), expected.size()) << keys.sql.toStdString();
        return readFromIndex(rows.sql) && readFromIndex(keys.sql);
    }
    bool readFromIndex(const QString& sql) const
    {
        if (!isPg())
            return sql.contains(QLatin1String("TestDoc.RowOrder IN (SELECT rowid FROM TestDoc_fts_DocNo WHERE TestDoc_fts_DocNo.DocNo LIKE ?)"));
        // The lower case of the indexed column, of which the index is.
        static const QRegularExpression plain(QStringLiteral("\\blower\\(TestDoc\\.DocNo\\) LIKE lower\\(\\?\\)"));
        return plain.match(sql).hasMatch();
    }
    QStringList plan(const QString& sql, const QVariantList& params)
    {
        QStringList out;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open((isPg() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql, params)) << db().GetLastError().toStdString();
        for (bool more = rs.IsOpen() && !rs.IsEOF(); more; more = rs.FetchRow())
            out << (isPg() ? rs.GetFieldValue(1) : rs.GetFieldValue(QStringLiteral("detail")));
        return out;
    }
};

// The same rows with the index as without, for each kind of text: part of
// a number, letters in another case, Thai, a letter with a case outside
// ASCII (which the file database's LIKE does not fold), a looked-up name,
// texts the index cannot serve (two letters, wildcards and the escape
// typed, which match literally) and a text more rows hold than the index is
// read for (the table read instead, with the same rows).
TEST_P(DbTextIndex, ASearchFindsWithTheIndexTheRowsAReadingOfTheTableFinds)
{
    ASSERT_TRUE(apply(true));
    ASSERT_TRUE(db().BeginLevel(true));
    const QList<QVariantList> customers = {{"C1", "Alpha Trading"}, {"C2", QStringLiteral("ร้านสมชาย")}, {"C3", "Zeta_Co"},
                                           {"C1", "Aardvark"}, {"C4", QVariant()}};
    for (const QVariantList& c : customers)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestCust (Code, Name) VALUES (?, ?)"), c), 1);
    // More than the index is read for hold "IV1".
    for (int i = 0; i < 1100; ++i)
        addDoc(QStringLiteral("IV1%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(1 + i % 5),
               i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("memo %1").arg(i)));
    const QList<QVariantList> specials = {
        {"iv200012", "C9", "Éclair boxes"}, {"IV200013", QVariant(), "éclair"}, {"IV2%00", "C3", "100% cotton"},
        {"IV_300", "C2", QStringLiteral("ส่งร้านสมชายใจดี")}, {"A\\B01", "C1", "back\\slash"}, {"XY", QVariant(), QVariant()}};
    for (const QVariantList& s : specials)
        addDoc(s.at(0).toString(), s.at(1), s.at(2));
    ASSERT_TRUE(db().CommitLevel());
    ASSERT_FALSE(HasFatalFailure());

    struct Case {
        const char* text;
        bool indexed;    // read from the index
        int atLeast;     // rows found, at least
    };
    const Case cases[] = {
        {"IV100012", true, 1},  {"iv1000", true, 10}, {"V20001", true, 2},   {"สมชาย", true, 200},
        {"ชายใจ", true, 1},     {"éclair", true, 1},  {"ÉCLAIR", true, 1},   {"alpha", true, 200},
        {"TRADING", true, 200}, {"aardv", true, 0},   {"no such", true, 0},  {"iv", false, 1100},
        {"IV2%", false, 1},     {"V_3", false, 1},    {"A\\B", false, 1},    {"%", false, 1},
        {"IV1", false, 1100},   {"mo", false, 700},   {"memo 10", true, 10},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const QStringList expected = plainSearch(text);
        EXPECT_GE(expected.size(), c.atLeast);
        EXPECT_EQ(searchFinds(text, expected), c.indexed);
    }
    // The largest of a code's names counts: "Aardvark" is not C1's name.
    EXPECT_TRUE(plainSearch(QStringLiteral("aardv")).isEmpty());
    // A list that shows a column without an index reads the table for every
    // column (the remarks are empty: the same rows).
    EXPECT_FALSE(searchFinds(QStringLiteral("IV100012"), plainSearch(QStringLiteral("IV100012")), true));
}

// A row written is found by what it holds then, on each of the list's
// statements: inserted, its number changed (not by the old one), its state
// changed (still found), deleted (no more).
TEST_P(DbTextIndex, TheIndexFollowsTheRowsInsertedUpdatedAndDeleted)
{
    ASSERT_TRUE(apply(true));
    addDoc(QStringLiteral("SO-0001"), QStringLiteral("C1"), QStringLiteral("first"));
    addDoc(QStringLiteral("IV-7001"), QStringLiteral("C1"), QStringLiteral("ส่งด่วน"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(searchFinds(QStringLiteral("7001"), {QStringLiteral("IV-7001")}));
    EXPECT_TRUE(searchFinds(QStringLiteral("ด่วน"), {QStringLiteral("IV-7001")}));
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE TestDoc SET DocNo = 'IV-8001' WHERE DocNo = 'IV-7001'")), 1);
    EXPECT_TRUE(searchFinds(QStringLiteral("7001"), {}));
    EXPECT_TRUE(searchFinds(QStringLiteral("8001"), {QStringLiteral("IV-8001")}));
    EXPECT_TRUE(searchFinds(QStringLiteral("ด่วน"), {QStringLiteral("IV-8001")}));
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE TestDoc SET IsCancel = 1, ArCode = 'C2' WHERE DocNo = 'IV-8001'")), 1);
    EXPECT_TRUE(searchFinds(QStringLiteral("8001"), {QStringLiteral("IV-8001")}));
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE TestDoc SET Memo = 'later' WHERE DocNo = 'IV-8001'")), 1);
    EXPECT_TRUE(searchFinds(QStringLiteral("ด่วน"), {}));
    EXPECT_TRUE(searchFinds(QStringLiteral("late"), {QStringLiteral("IV-8001")}));
    ASSERT_EQ(db().Execute(QStringLiteral("DELETE FROM TestDoc WHERE DocNo = 'IV-8001'")), 1);
    EXPECT_TRUE(searchFinds(QStringLiteral("8001"), {}));
    EXPECT_TRUE(searchFinds(QStringLiteral("0001"), {QStringLiteral("SO-0001")}));
    if (!isPg()) // each index's own check of its trigrams against the rows
        for (const char* index : {"TestDoc_fts_DocNo", "TestDoc_fts_ArCode", "TestDoc_fts_Memo"})
            EXPECT_GE(db().Execute(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('integrity-check', 1)").arg(QLatin1String(index))), 0)
                << db().GetLastError().toStdString();
}

// A company whose tables and rows were there before the index gains it when
// the schema is applied again, built from the rows it holds; applying the
// same schema once more keeps it as it is.
TEST_P(DbTextIndex, ACompanyMadeBeforeTheIndexFindsItsOldRowsOnceUpgraded)
{
    ASSERT_TRUE(apply(false));
    addDoc(QStringLiteral("IV-0042"), QStringLiteral("C1"), QStringLiteral("old row"));
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestCust (Code, Name) VALUES ('C1', 'Omega Supplies')")), 1);
    EXPECT_TRUE(db().Dialect().TextIndexColumns(db(), QStringLiteral("TestDoc")).isEmpty());
    EXPECT_FALSE(searchFinds(QStringLiteral("0042"), {QStringLiteral("IV-0042")}));
    if (!isPg()) { // the one index of all the columns that companies were first given goes with its trigger
        ASSERT_GE(db().Execute(QStringLiteral("CREATE VIRTUAL TABLE TestDoc_fts USING fts5(DocNo, Memo, content='TestDoc', "
                                              "content_rowid='RowOrder', tokenize='trigram')")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TRIGGER TestDoc_fts_ai AFTER INSERT ON TestDoc BEGIN INSERT INTO TestDoc_fts "
                                              "(rowid, DocNo, Memo) VALUES (new.RowOrder, new.DocNo, new.Memo); END")), 0);
    }
    ASSERT_TRUE(apply(true));
    EXPECT_FALSE(db().Dialect().TableExists(db(), QStringLiteral("TestDoc_fts")));
    QStringList indexed = db().Dialect().TextIndexColumns(db(), QStringLiteral("TestDoc"));
    indexed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(indexed.join(u',').toLower(), QStringLiteral("arcode,docno,memo"));
    EXPECT_TRUE(searchFinds(QStringLiteral("0042"), {QStringLiteral("IV-0042")}));
    EXPECT_TRUE(searchFinds(QStringLiteral("omega"), {QStringLiteral("IV-0042")}));
    addDoc(QStringLiteral("IV-0043"), QStringLiteral("C1"), QStringLiteral("new row"));
    ASSERT_TRUE(apply(true));
    EXPECT_TRUE(searchFinds(QStringLiteral("IV-004"), {QStringLiteral("IV-0042"), QStringLiteral("IV-0043")}));
    // The virtual table of the index and its own tables are not the company's tables.
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(db().Dialect().TableListSql()));
    for (; !rs.IsEOF(); rs.FetchRow())
        EXPECT_FALSE(rs.GetFieldValue(1).contains(QLatin1String("_fts"), Qt::CaseInsensitive)) << rs.GetFieldValue(1).toStdString();
}

// A text index that rows were added to over several units of work is held
// in several parts on the file database; the upgrade that merges the text
// indexes makes each one part, once (rows added after add their parts
// again), and the search finds what it found before and the rows added
// after. On the server it changes nothing.
TEST_P(DbTextIndex, TheUpgradeMergesEachTextIndexWholeOnce)
{
    ASSERT_TRUE(apply(true));
    QStringList docs;
    for (int i = 0; i < 6; ++i) {
        docs << QStringLiteral("IV-%1").arg(100 + i);
        addDoc(docs.last(), QStringLiteral("C100%1").arg(i), QStringLiteral("memo %1").arg(i));
    }
    // The parts of an index, from the first numbers of its record of them.
    auto parts = [&](const char* index) {
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT block FROM %1_data WHERE id = 10").arg(QLatin1String(index)), QVariantList{}));
        const QByteArray block = rs.IsEOF() ? QByteArray() : rs.GetFieldValueEx(1).toByteArray();
        return block.size() > 5 ? int(quint8(block.at(5))) : -1;
    };
    const char* indexes[] = {"TestDoc_fts_DocNo", "TestDoc_fts_ArCode", "TestDoc_fts_Memo"};
    if (!isPg())
        for (const char* index : indexes)
            EXPECT_GT(parts(index), 1) << index;
    auto upgrade = [&] {
        QString err;
        EXPECT_TRUE(ZQApplySchema(db(),
                                  {ZQSchemaModule{QStringLiteral("texttest"), QString::fromUtf8(kTables) + QString::fromUtf8(kIndexes)},
                                   ZQSchemaModule{QStringLiteral("texttest_migrations"), QString(),
                                                  {ZQMigration{1, QStringLiteral("merged-text-indexes"), QStringLiteral("MERGE TEXT INDEXES;")}}}},
                                  &err))
            << err.toStdString();
    };
    upgrade();
    if (!isPg())
        for (const char* index : indexes)
            EXPECT_EQ(parts(index), 1) << index;
    EXPECT_TRUE(searchFinds(QStringLiteral("IV-10"), docs));
    EXPECT_TRUE(searchFinds(QStringLiteral("memo 3"), {QStringLiteral("IV-103")}));
    docs << QStringLiteral("IV-106");
    addDoc(docs.last(), QStringLiteral("C1006"), QStringLiteral("memo 6"));
    upgrade();
    if (!isPg())
        EXPECT_EQ(parts("TestDoc_fts_DocNo"), 2) << "merged once";
    EXPECT_TRUE(searchFinds(QStringLiteral("IV-10"), docs));
}

// A number or code looked up by "=" or "IN" is never read through the
// trigrams of its text index, which every number of a series shares: on the
// server the index is of the column's lower-case form, and a company whose
// index is of the column itself (as companies were first given) gets the
// new form when its schema is applied.
TEST_P(DbTextIndex, AValueLookedUpIsNeverReadThroughTheTextIndex)
{
    if (!isPg())
        GTEST_SKIP() << "the file database's text indexes are tables of their own";
    ASSERT_TRUE(apply(true));
    for (int i = 0; i < 50; ++i)
        addDoc(QStringLiteral("IV-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i % 5), QStringLiteral("memo"));
    const QString ops = scalar(QStringLiteral("SELECT n.nspname || '.gin_trgm_ops' FROM pg_opclass o JOIN pg_namespace n "
                                              "ON n.oid = o.opcnamespace WHERE o.opcname = 'gin_trgm_ops' LIMIT 1"));
    ASSERT_FALSE(ops.isEmpty());
    const struct {
        const char* where;
        QVariantList params;
    } lookups[] = {
        {"DocNo = ?", {QStringLiteral("IV-00007")}},
        {"DocNo IN (?, ?, ?)", {QStringLiteral("IV-00007"), QStringLiteral("IV-00008"), QStringLiteral("IV-00031")}},
        {"ArCode = ?", {QStringLiteral("C3")}},
    };
    const auto readsTheTextIndex = [&](const char* where, const QVariantList& params) {
        // Without a reading of the whole table, any index that answers is taken.
        EXPECT_GE(db().Execute(QStringLiteral("SET enable_seqscan = off")), 0);
        const QString shown = plan(QStringLiteral("SELECT * FROM TestDoc WHERE %1").arg(QLatin1String(where)), params).join(u'\n');
        EXPECT_GE(db().Execute(QStringLiteral("SET enable_seqscan = on")), 0);
        return shown.contains(QLatin1String("_fts_"), Qt::CaseInsensitive);
    };
    for (const auto& l : lookups)
        EXPECT_FALSE(readsTheTextIndex(l.where, l.params)) << l.where;
    EXPECT_TRUE(searchFinds(QStringLiteral("v-0003"), {QStringLiteral("IV-00030"),
                                                      QStringLiteral("IV-00031"), QStringLiteral("IV-00032"),
                                                      QStringLiteral("IV-00033"), QStringLiteral("IV-00034"),
                                                      QStringLiteral("IV-00035"), QStringLiteral("IV-00036"),
                                                      QStringLiteral("IV-00037"), QStringLiteral("IV-00038"),
                                                      QStringLiteral("IV-00039")}));

    // The first form, of the columns themselves, recorded by an earlier sum.
    for (const char* c : {"DocNo", "ArCode"}) {
        const QString index = ZQDialect::TextIndexName(QStringLiteral("TestDoc"), QLatin1String(c));
        ASSERT_GE(db().Execute(QStringLiteral("DROP INDEX %1").arg(index)), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE INDEX %1 ON TestDoc USING gin (%2 %3)").arg(index, QLatin1String(c), ops)), 0)
            << db().GetLastError().toStdString();
    }
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQSchemaVersion SET Checksum = 'earlier' WHERE Module = 'texttest'")), 1);
    EXPECT_TRUE(readsTheTextIndex("DocNo = ?", {QStringLiteral("IV-00007")})) << "the first form answers \"=\"";
    ASSERT_TRUE(apply(true));
    for (const auto& l : lookups)
        EXPECT_FALSE(readsTheTextIndex(l.where, l.params)) << "upgraded: " << l.where;
    QStringList indexed = db().Dialect().TextIndexColumns(db(), QStringLiteral("TestDoc"));
    indexed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(indexed.join(u',').toLower(), QStringLiteral("arcode,docno,memo"));
    EXPECT_TRUE(searchFinds(QStringLiteral("IV-0004"), {QStringLiteral("IV-00040"), QStringLiteral("IV-00041"),
                                                       QStringLiteral("IV-00042"), QStringLiteral("IV-00043"),
                                                       QStringLiteral("IV-00044"), QStringLiteral("IV-00045"),
                                                       QStringLiteral("IV-00046"), QStringLiteral("IV-00047"),
                                                       QStringLiteral("IV-00048"), QStringLiteral("IV-00049")}));
}

// Companies kept each in a schema of one server database share its one
// trigram extension: each gains its indexes, whichever was made first, and
// keeps them when another company is dropped.
TEST_P(DbTextIndex, CompaniesInSchemasOfOneDatabaseEachGainTheirIndexes)
{
    if (!isPg())
        GTEST_SKIP() << "a company on the server only";
    const QString path = scalar(QStringLiteral("SHOW search_path"));
    struct Company {
        const char* schema;
        const char* docNo;
    };
    for (const Company& c : {Company{"zq_text_one", "IV-ALPHA"}, Company{"zq_text_two", "IV-OMEGA"}}) {
        SCOPED_TRACE(c.schema);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE SCHEMA %1").arg(QLatin1String(c.schema))), 0) << db().GetLastError().toStdString();
        ASSERT_GE(db().Execute(QStringLiteral("SET search_path TO %1").arg(QLatin1String(c.schema))), 0);
        ASSERT_TRUE(apply(true));
        addDoc(QString::fromLatin1(c.docNo), QStringLiteral("C1"), QString());
        EXPECT_TRUE(searchFinds(QString::fromLatin1(c.docNo).mid(3).toLower(), {QString::fromLatin1(c.docNo)}));
    }
    ASSERT_GE(db().Execute(QStringLiteral("DROP SCHEMA zq_text_one CASCADE")), 0);
    EXPECT_TRUE(searchFinds(QStringLiteral("omega"), {QStringLiteral("IV-OMEGA")}));
    EXPECT_EQ(db().Dialect().TextIndexColumns(db(), QStringLiteral("TestDoc")).size(), 3);
    ASSERT_GE(db().Execute(QStringLiteral("DROP SCHEMA zq_text_two CASCADE")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("SET search_path TO %1").arg(path)), 0);
}

// The invoices' list, searched for part of a number few invoices hold, is
// read from the text indexes of the invoices' numbers and customers' codes
// and of the customers' names, each arm of the search by its own index.
TEST_P(DbTextIndex, TheInvoicesListSearchIsReadFromTheTextIndexes)
{
    ASSERT_TRUE(db().BeginLevel(true));
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQAR (Code, Name1) VALUES (?, ?)"),
                               {QStringLiteral("AR%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("ลูกค้า %1").arg(i)}),
                  1);
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, NetDebtAmount) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("IV%1").arg(100000 + i), QStringLiteral("2026/03/01"),
                                QStringLiteral("AR%1").arg(i, 4, 10, QLatin1Char('0')), 100.0 + i}),
                  1);
    }
    ASSERT_TRUE(db().CommitLevel());
    ZQFindConfig cfg;
    cfg.key = QStringLiteral("Invoices");
    cfg.mainTable = cfg.joinTable = QStringLiteral("ZQArInvoice");
    cfg.sortBy = QStringLiteral("ZQArInvoice.DocNo");
    for (const char* f : {"ZQArInvoice.DocNo", "ZQArInvoice.DocDate", "ZQArInvoice.ArCode",
                          "(SELECT MAX(ZQAR.Name1) FROM ZQAR WHERE ZQAR.Code = ZQArInvoice.ArCode) AS ArName",
                          "ZQArInvoice.NetDebtAmount",
                          "CASE WHEN ZQArInvoice.IsCancel = 1 THEN 'ยกเลิก' ELSE '' END AS DocState"}) {
        ZQFindColumn c;
        c.field = QString::fromUtf8(f);
        cfg.columns << c;
    }
    ZQFindQuery keys, rows;
    ASSERT_TRUE(CExQList::BuildMatchQuery(db(), cfg, QString(), QStringLiteral("IV100012"), 51, keys));
    ASSERT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), QStringLiteral("IV100012"), -1, false, rows, nullptr));
    EXPECT_EQ(docNos(rows.sql, rows.params), QStringList{QStringLiteral("IV100012")});
    if (isPg()) {
        ASSERT_GE(db().Execute(QStringLiteral("ANALYZE ZQArInvoice")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("ANALYZE ZQAR")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("SET enable_seqscan = off")), 0); // small tables are otherwise read whole
    }
    const QStringList lines = plan(keys.sql, keys.params);
    const QString shown = lines.join(u'\n');
    if (isPg())
        db().Execute(QStringLiteral("SET enable_seqscan = on"));
    const QStringList used = isPg() ? QStringList{QStringLiteral("zqarinvoice_fts_docno"), QStringLiteral("zqarinvoice_fts_arcode"),
                                                  QStringLiteral("zqar_fts_name1"), QStringLiteral("BitmapOr")}
                                    : QStringList{QStringLiteral("ZQArInvoice_fts_DocNo VIRTUAL TABLE"),
                                                  QStringLiteral("ZQArInvoice_fts_ArCode VIRTUAL TABLE"),
                                                  QStringLiteral("ZQAR_fts_Name1 VIRTUAL TABLE"), QStringLiteral("MULTI-INDEX OR")};
    for (const QString& u : used)
        EXPECT_TRUE(shown.contains(u, Qt::CaseInsensitive)) << u.toStdString() << " in\n" << shown.toStdString();
    // No reading of the whole table of invoices.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QRegularExpression(QStringLiteral("(Seq Scan on zqarinvoice|SCAN ZQArInvoice)( |$)(?!.*VIRTUAL)"),
                                                   QRegularExpression::CaseInsensitiveOption)))
            << shown.toStdString();
}

ZQ_INSTANTIATE_DB_TEST(DbTextIndex);

} // namespace
