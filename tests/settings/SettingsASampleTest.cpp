// The sample data and the configuration templates as an administrator uses
// them: the sample database made from the shipped files, the import into a
// company, and the template load that then numbers the next document.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>

#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMyDlgSelectTemplate.h"
#include "CMyDlgTransferSample.h"
#include "CMyZQ5FrmTransConfig.h"
#include "SettingsBFixture.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSampleData.h"
#include "ZQSchema.h"
#include "ZQTestSample.h"
#include "ZQConfigTemplateLoad.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

class SettingsASample : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQRegUseFile(QDir(tempDir()).filePath(QStringLiteral("registry.ini")));
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        CQConnectionConfig::SetFile(QDir(tempDir()).filePath(QStringLiteral("conn.cfg")));
        QString error;
        m_sample = ZQTestExampleData(tempDir(), &error);
        ASSERT_FALSE(m_sample.isEmpty()) << error.toStdString();
    }
    void TearDown() override
    {
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        CQConnectionConfig::SetFile(QString());
        SettingsBTest::TearDown();
    }
    int rowOf(CMyFrmTransConfig2& view, const QString& key)
    {
        for (int r = 0; r < view.List()->rowCount(); ++r)
            if (view.List()->item(r, 1) && view.List()->item(r, 1)->text() == key)
                return r;
        return -1;
    }
    // Presses "Template" on the view and ticks the given keys in the select dialog.
    void answerSelect(ZQScriptedUi& ui, const QStringList& keys, bool find, bool form, bool doc)
    {
        ui.AnswerModal([keys, find, form, doc](QDialog* d) {
            auto* s = qobject_cast<CMyDlgSelectTemplate*>(d);
            if (!s)
                return int(IDCANCEL);
            for (int r = 0; r < s->List()->rowCount(); ++r)
                if (keys.contains(s->List()->item(r, 2)->text()))
                    s->SetRowChecked(r, true);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_FIND, find);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_FORM, form);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_DOC, doc);
            s->OnOK();
            return s->Result();
        });
    }
    // The keys of the shipped find settings, in key order.
    static QStringList templateKeys(CQDataSource& sample)
    {
        QStringList keys;
        CQRowset rs(sample);
        if (rs.Open(QStringLiteral("SELECT TransKey FROM ZQSysTRFormat ORDER BY TransKey")))
            for (; !rs.IsEOF(); rs.FetchRow())
                keys << rs.GetFieldValue(1).trimmed();
        return keys;
    }
    QString m_sample;
};

// The parts of each text index of a file database (its segments: the
// rows of its data table above the structure's, by their segment number),
// for the indexes of more than one part ("ZQAR_fts_Code: 11"), one a line.
std::string textIndexesInParts(CQDataSource& ds)
{
    QStringList indexes, parts;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%USING fts5%'")))
            return "unreadable: " + ds.GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow())
            indexes << rs.GetFieldValue(1);
    }
    if (indexes.isEmpty())
        return "no text index";
    for (const QString& index : std::as_const(indexes)) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(DISTINCT id >> 37) FROM %1_data WHERE id >= 137438953472").arg(index)) || rs.IsEOF())
            return "unreadable: " + index.toStdString();
        if (rs.GetFieldValueInt(1) > 1)
            parts << QStringLiteral("%1: %2").arg(index).arg(rs.GetFieldValueInt(1));
    }
    return parts.join(QLatin1Char('\n')).toStdString();
}

TEST_P(SettingsASample, SampleDatabaseHoldsATemplateForEveryKey)
{
    // Made here from the shipped files (the other tests copy one made so).
    const QString folder = QDir(tempDir()).filePath(QStringLiteral("made"));
    QString error;
    const QString made = ZQEnsureExampleData(folder, &error);
    ASSERT_EQ(made, ZQExampleDataPath(folder)) << error.toStdString();
    CQDataSource sample;
    ASSERT_TRUE(sample.Connect(QStringLiteral("Provider=SQLite;Data Source=") + made));
    CMyZQ5FrmTransConfig view;
    view.InitialUpdate();
    int keys = 0;
    for (int r = 0; r < view.List()->rowCount(); ++r) {
        const QString key = view.List()->item(r, 1)->text();
        if (key.isEmpty())
            continue;
        ++keys;
        CQRowset rs(sample);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSysTRFormat WHERE TransKey = ?"), {key}));
        EXPECT_EQ(rs.GetFieldValueInt(1), 1) << key.toStdString();
    }
    EXPECT_EQ(keys, 89);
    // Its rows and documents, written by many units of work, leave every
    // text index merged whole (each later row would carry on the merge).
    EXPECT_EQ(textIndexesInParts(sample), "");
    // made once: a second call keeps the file
    const QDateTime when = QFileInfo(made).lastModified();
    EXPECT_EQ(ZQEnsureExampleData(folder), made);
    EXPECT_EQ(QFileInfo(made).lastModified(), when);
}

// A sample database made from a copy of a new company's schema (as the
// demo makes it, the schema applied once for both) holds what one made
// whole holds, table by table, and the company it was copied from holds
// what the schema left in it.
TEST_P(SettingsASample, SampleMadeFromANewCompanysSchemaHoldsWhatOneMadeWholeHolds)
{
    if (isPg())
        GTEST_SKIP() << "the sample database is a file";
    QString error;
    const QString whole = ZQEnsureExampleData(QDir(tempDir()).filePath(QStringLiteral("whole")), &error);
    ASSERT_FALSE(whole.isEmpty()) << error.toStdString();
    CQDataSource blank;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = QDir(tempDir()).filePath(QStringLiteral("blank.db"));
    p.create = true;
    ASSERT_TRUE(blank.Connect(p) && ZQApplyCompanySchema(blank, &error)) << error.toStdString();

    // Every table and its rows, in both; the schema's record aside.
    auto contents = [](const QString& file) {
        CQDataSource ds;
        std::map<QString, long> rows;
        if (!ds.Connect(QStringLiteral("Provider=SQLite;Data Source=") + file))
            return rows;
        QStringList tables;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                   "AND name NOT LIKE 'ZQSchema%'")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                tables << rs.GetFieldValue(1);
        for (const QString& t : std::as_const(tables))
            if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)))
                rows[t] = rs.GetFieldValueInt(1);
        return rows;
    };
    const std::map<QString, long> schemaOnly = contents(p.file);
    const QString copied = ZQEnsureExampleDataFrom(QDir(tempDir()).filePath(QStringLiteral("copied")), blank, &error);
    ASSERT_FALSE(copied.isEmpty()) << error.toStdString();
    const std::map<QString, long> made = contents(whole);
    ASSERT_GT(made.size(), 500u);
    EXPECT_EQ(contents(copied), made);
    EXPECT_EQ(contents(p.file), schemaOnly);
}

TEST_P(SettingsASample, TemplateLoadDrivesTheNextInvoiceNumber)
{
    ZQScriptedUi ui;
    CMyZQ5FrmTransConfig view;
    view.InitialUpdate();
    // a key the template knows nothing of keeps its own settings
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, LineNumber) VALUES ('OwnKey', 'ZZ', 0)")), 1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, LineNumber) VALUES ('BillingTransConfig', 'OLD', 0)")), 1);
    if (isPg())
        ui.AnswerModal([](QDialog* d) {
            d->findChild<QLineEdit*>()->setText(QStringLiteral("template-pw-1"));
            static_cast<CBaseDialog*>(d)->OnOK();
            return static_cast<CBaseDialog*>(d)->Result();
        });
    if (isPg())
        ui.AnswerText(QStringLiteral("template-pw-1")); // the first password, typed again
    answerSelect(ui, {QStringLiteral("BillingTransConfig"), QStringLiteral("OwnKey")}, true, false, true);
    EXPECT_TRUE(ZQLoadTemplatesFromView(&view, view.List(), db()));
    EXPECT_EQ(ui.LastMessage(), ZQRes("TEMPLATE_LOAD_DONE"));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQSysTRDocG"), QStringLiteral("GoupCode = 'OLD'")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRDocG"), QStringLiteral("TransKey = 'OwnKey'")), 1);
    if (isPg()) {
        EXPECT_TRUE(ZQHasTemplatePassword());
        EXPECT_FALSE(CQConnectionConfig::GetValue(QStringLiteral("TemplatePassword")).contains(QStringLiteral("template-pw-1")));
    }

    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo) VALUES ('IV6703-0041')")), 1);
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(db(), QStringLiteral("BillingTransConfig"));
    ASSERT_TRUE(cfg.found);
    EXPECT_EQ(cfg.docGroups, QStringList{QStringLiteral("IV")});
    EXPECT_EQ(cfg.taxGroups, QStringList{QStringLiteral("TI")});
    CBRunningEdit edit;
    edit.SetRunningDate(QStringLiteral("2024/03/15"));
    edit.SetOption(&db(), QStringLiteral("ZQArInvoice"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
    QString error;
    EXPECT_EQ(edit.NextNumber(QStringLiteral("IV"), &error), QStringLiteral("IV6703-0042")) << error.toStdString();
}

TEST_P(SettingsASample, TemplateLoadRefusedToUsersWhoAreNoAdministrator)
{
    for (const char* user : {"CLERK", "SA", "ADMIN"}) {
        SCOPED_TRACE(user);
        ZQScriptedUi ui;
        logon(user);
        CMyZQ5FrmTransConfig view;
        view.InitialUpdate();
        EXPECT_FALSE(ZQLoadTemplatesFromView(&view, view.List(), db()));
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Your haven't a permission to load template"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")), 0);
    }
}

TEST_P(SettingsASample, SampleImportByAnAdministratorOnly)
{
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ? WHERE Code IN ('BOSS', 'CLERK')"),
                           {ZQPasswordHash(QStringLiteral("approve-1"))}),
              2);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('MAIN', 'Own warehouse')")), 1);
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        const char* message;
        bool imported;
    };
    const Case cases[] = {
        {"wrong approval code", "BOSS", "wrong", "User Not Found", false},
        {"not an administrator", "CLERK", "approve-1", "SAMPLE_ADMIN_ONLY", false},
        {"administrator", "BOSS", "approve-1", "SAMPLE_DONE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        CMyDlgTransferSample dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.GetDlgItemText(CMyDlgTransferSample::IDC_PATH), m_sample);
        dlg.SetDlgItemText(CMyDlgTransferSample::IDC_USER, QString::fromLatin1(c.user));
        dlg.SetDlgItemText(CMyDlgTransferSample::IDC_PASSWORD, QString::fromLatin1(c.password));
        if (c.imported)
            ui.Answer(IDYES);
        ui.Answer(IDOK);
        EXPECT_EQ(dlg.OnTransfer(), c.imported);
        const QString expected = QString::fromLatin1(c.message);
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQTexts::Instance().Has(expected) ? ZQRes(expected).section(QLatin1Char('%'), 0, 0) : expected))
            << ui.LastMessage().toStdString();
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")) > 0, c.imported);
    }
    // the sample's masters and ledger came in; a table holding rows was left alone
    EXPECT_EQ(count(QStringLiteral("ZQAR"), QStringLiteral("Code = 'C0001'")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQShelf"), QStringLiteral("WHCode = 'WH01'")), 2);
    EXPECT_GT(count(QStringLiteral("ZQGLFormat")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQWarehouse")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQConfigurations")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = 'BillingTransConfig'")),
              QStringLiteral("@@YYMM-####"));
    // importing again doubles nothing
    ZQScriptedUi ui;
    CMyDlgTransferSample again;
    again.OnInitDialog();
    again.SetDlgItemText(CMyDlgTransferSample::IDC_USER, QStringLiteral("BOSS"));
    again.SetDlgItemText(CMyDlgTransferSample::IDC_PASSWORD, QStringLiteral("approve-1"));
    ui.Answer(IDYES);
    ui.Answer(IDOK);
    EXPECT_TRUE(again.OnTransfer());
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat"), QStringLiteral("TransKey = 'BillingTransConfig'")), 1);
    // The rows it copied leave the company's text indexes merged whole.
    if (!isPg())
        EXPECT_EQ(textIndexesInParts(db()), "");
}

// The sample database's documents are saved one by one (each save its own
// unit of work), and an import copies a whole file in one: both leave the
// text indexes in many parts, which every later save then carries on
// merging. Each ends with every index merged whole.
TEST_P(SettingsASample, TheSampleMadeAndImportedLeaveEveryTextIndexMergedWhole)
{
    if (isPg())
        GTEST_SKIP() << "the parts are the file database's";
    // Documents saved into the sample one at a time, as its maker does.
    ZQSetSampleDocumentsMaker(
        [](const QString& file, QString* error) {
            CQDataSource part;
            if (!part.Connect(QStringLiteral("Provider=SQLite;Data Source=") + file))
                return false;
            for (int i = 0; i < 40; ++i)
                if (part.Execute(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2) VALUES (?, ?, ?)"),
                                 {QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Sample customer %1").arg(i),
                                  QStringLiteral("Customer %1").arg(i)})
                    != 1) {
                    *error = part.GetLastError();
                    return false;
                }
            return true;
        },
        QStringLiteral("parts"));
    const QString folder = QDir(tempDir()).filePath(QStringLiteral("parts"));
    QString error;
    const QString made = ZQEnsureExampleData(folder, &error);
    ZQSetSampleDocumentsMaker({}, QString());
    ASSERT_EQ(made, ZQExampleDataPath(folder)) << error.toStdString();
    CQDataSource sample;
    ASSERT_TRUE(sample.Connect(QStringLiteral("Provider=SQLite;Data Source=") + made));
    EXPECT_EQ(textIndexesInParts(sample), "");
    // A file of 20,000 customers imported into the company in one unit of work.
    ASSERT_GT(sample.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                                            "INSERT INTO ZQAR (Code, Name1, Name2) SELECT 'B' || i, 'Bulk customer number ' || i, "
                                            "'Customer of the file ' || (i * 7919 % 20000) FROM n")),
              0);
    const ZQSampleImportResult r = ZQImportSampleData(sample, db());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 20042); // with the sample's own
    EXPECT_EQ(textIndexesInParts(db()), "");
}

// The find list of every key of the templates, as a company that loaded them
// runs it: its settings name tables and columns of the company, and the list
// finds nothing in an empty company and the one record of each main table
// once there is one, by its number, by its partner's name and in any column order.
TEST_P(SettingsASample, EveryTemplateKeyFindsItsRecords)
{
    CQDataSource sample;
    ASSERT_TRUE(sample.Connect(QStringLiteral("Provider=SQLite;Data Source=") + m_sample));
    const QStringList keys = templateKeys(sample);
    ASSERT_FALSE(keys.isEmpty());
    // Every key a form or dialog reads: those the configuration view lists and
    // those read outside it.
    QStringList read = {QStringLiteral("ICItemAccGroupConfig"), QStringLiteral("ICFormulaConfig")};
    {
        CMyZQ5FrmTransConfig view;
        view.InitialUpdate();
        for (int r = 0; r < view.List()->rowCount(); ++r)
            if (const QString key = view.List()->item(r, 1)->text(); !key.isEmpty())
                read << key;
    }
    for (const QString& key : std::as_const(read))
        EXPECT_TRUE(keys.contains(key)) << "no template of " << key.toStdString();

    const ZQTemplateLoadResult loaded = ZQLoadConfigTemplates(sample, db(), keys, ZQTPL_FIND);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_EQ(loaded.keysLoaded, keys.size());

    const QString marker = QStringLiteral("FIND-0001");
    const QString partner = QStringLiteral("Partner of the find");
    struct Key {
        QString key;
        ZQFindConfig cfg;
    };
    QList<Key> all;
    for (const QString& key : std::as_const(keys)) {
        SCOPED_TRACE(key.toStdString());
        Key k{key, {}};
        ASSERT_TRUE(ZQLoadFindConfig(db(), key, k.cfg));
        EXPECT_TRUE(db().Dialect().TableExists(db(), k.cfg.mainTable)) << k.cfg.mainTable.toStdString();
        EXPECT_FALSE(k.cfg.title.isEmpty());
        EXPECT_FALSE(k.cfg.columns.isEmpty());
        CQRowset set(sample);
        ASSERT_TRUE(set.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSysTRFind WHERE TransKey = ?"), {key}));
        EXPECT_EQ(k.cfg.columns.size(), set.GetFieldValueInt(1));
        all << k;
    }
    if (HasFailure())
        return;

    // Opens the find list of the settings; the number of rows, or -1 when it did not run.
    auto find = [&](const Key& k, const QString& text, int sortColumn, bool descending, CQRowset& rs) {
        ZQFindQuery q;
        QString error;
        if (!CExQList::BuildFindQuery(db(), k.cfg, QString(), text, sortColumn, descending, q, &error)) {
            ADD_FAILURE() << "refused: " << error.toStdString();
            return -1L;
        }
        if (!CExQList::OpenFind(rs, q)) {
            ADD_FAILURE() << q.sql.toStdString() << ": " << db().GetLastError().toStdString();
            return -1L;
        }
        return rs.IsOpen() ? rs.GetRecordCount() : -1L;
    };
    for (const Key& k : std::as_const(all)) {
        SCOPED_TRACE(k.key.toStdString());
        CQRowset rs(db());
        EXPECT_EQ(find(k, QString(), -1, false, rs), 0);
        for (int i = 0; i < k.cfg.columns.size(); ++i)
            EXPECT_GT(rs.FieldIndex(QStringLiteral("zq_c%1").arg(i)), 0) << k.cfg.columns.at(i).field.toStdString();
    }

    // One active record in each main table: its first column holds the marker,
    // and a customer or supplier column names the partner, whose own record it
    // is in the partner lists.
    QSet<QString> filled;
    for (const Key& k : std::as_const(all)) {
        const QString table = k.cfg.mainTable.toLower();
        if (filled.contains(table))
            continue;
        filled.insert(table);
        const QString first = k.cfg.columns.first().expression().section(QLatin1Char('.'), -1);
        QVariantMap row{{first, marker}};
        for (const char* c : {"ArCode", "ApCode"})
            if (db().Dialect().ColumnExists(db(), k.cfg.mainTable, QLatin1String(c)))
                row.insert(QLatin1String(c), marker);
        if (db().Dialect().ColumnExists(db(), k.cfg.mainTable, QStringLiteral("ActiveStatus")))
            row.insert(QStringLiteral("ActiveStatus"), 1);
        if (table == QLatin1String("zqar") || table == QLatin1String("zqap"))
            row.insert(QStringLiteral("Name1"), partner);
        put(k.cfg.mainTable, row);
    }
    for (const Key& k : std::as_const(all)) {
        SCOPED_TRACE(k.key.toStdString());
        CQRowset rs(db());
        const long n = find(k, QString(), -1, false, rs);
        EXPECT_EQ(n, 1);
        if (n != 1)
            continue;
        QStringList shown;
        for (int i = 0; i < k.cfg.columns.size(); ++i)
            shown << rs.GetFieldValue(QStringLiteral("zq_c%1").arg(i)).trimmed();
        EXPECT_TRUE(shown.contains(marker)) << shown.join(QLatin1Char('|')).toStdString();
        // A list that reads customers' or suppliers' names shows the record's own.
        bool names = false;
        for (const ZQFindColumn& c : k.cfg.columns)
            names = names || c.expression().contains(QLatin1String("FROM ZQAR "), Qt::CaseInsensitive)
                    || c.expression().contains(QLatin1String("FROM ZQAP "), Qt::CaseInsensitive);
        if (names) {
            EXPECT_TRUE(shown.contains(partner)) << shown.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(find(k, partner.left(7), -1, false, rs), 1);
        }
        EXPECT_EQ(find(k, marker, -1, false, rs), 1);
        EXPECT_EQ(find(k, QStringLiteral("no such record"), -1, false, rs), 0);
        for (int i = 0; i < k.cfg.columns.size(); ++i)
            EXPECT_EQ(find(k, QString(), i, i % 2 == 1, rs), 1) << "sorted by " << k.cfg.columns.at(i).field.toStdString();
    }
}

// A list of all rows opens on its first page in the order of its settings. In
// a busy company that is a read of the first rows of an index on that order,
// never a sort of every row of the table: each shipped list's plan, opened
// and searched, on both engines.
TEST_P(SettingsASample, EveryShippedListOpensOnItsFirstRowsInTheOrderOfAnIndex)
{
    CQDataSource sample;
    ASSERT_TRUE(sample.Connect(QStringLiteral("Provider=SQLite;Data Source=") + m_sample));
    const QStringList keys = templateKeys(sample);
    ASSERT_FALSE(keys.isEmpty());
    ASSERT_TRUE(ZQLoadConfigTemplates(sample, db(), keys, ZQTPL_FIND).ok);
    // The plan of a list's query. On PostgreSQL an empty table is otherwise
    // scanned and sorted anyway; the scans and sorts are forbidden for the
    // list's plan alone, since the catalog questions the list asks before
    // (its tables' columns and keys) take a second each without them.
    auto planOf = [&](const ZQFindQuery& q) {
        QString text;
        if (isPg()) {
            EXPECT_GE(db().Execute(QStringLiteral("SET enable_seqscan = off")), 0);
            EXPECT_GE(db().Execute(QStringLiteral("SET enable_sort = off")), 0);
        }
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open((isPg() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + q.sql, q.params))
            << q.sql.toStdString();
        for (; rs.IsOpen() && !rs.IsEOF(); rs.FetchRow())
            text += rs.GetFieldValue(isPg() ? 1 : rs.GetColumnCount() - 1) + QLatin1Char('\n');
        rs.Close();
        if (isPg()) {
            EXPECT_GE(db().Execute(QStringLiteral("RESET enable_seqscan")), 0);
            EXPECT_GE(db().Execute(QStringLiteral("RESET enable_sort")), 0);
        }
        return text;
    };
    int checked = 0, matched = 0;
    for (const QString& key : std::as_const(keys)) {
        SCOPED_TRACE(key.toStdString());
        ZQFindConfig cfg;
        ASSERT_TRUE(ZQLoadFindConfig(db(), key, cfg));
        // The list opened, and searched: a search's matches come a page at
        // a time in the same order, so a text many rows hold is read as far
        // as the first page of them.
        for (const QString& search : {QString(), QStringLiteral("x")}) {
            ZQFindQuery q;
            QString error;
            ASSERT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), search, -1, false, q, &error, CExQList::kPageRows))
                << error.toStdString();
            const QString plan = planOf(q);
            const bool sorted = isPg() ? plan.contains(QRegularExpression(QStringLiteral("(^|->\\s*)(Incremental )?Sort\\b"),
                                                                         QRegularExpression::MultilineOption))
                                       : plan.contains(QLatin1String("ORDER BY"));
            EXPECT_FALSE(sorted) << cfg.mainTable.toStdString() << " by " << cfg.sortBy.toStdString() << " searched for '"
                                 << search.toStdString() << "':\n" << plan.toStdString();
            ++checked;
        }
        // A search of a list of keyed rows first reads the keys of its
        // matches as the engine meets them, no sort, stopping past a page.
        ZQFindQuery q;
        if (CExQList::BuildMatchQuery(db(), cfg, QString(), QStringLiteral("x"), CExQList::kPageRows + 1, q)) {
            const QString plan = planOf(q);
            EXPECT_FALSE(plan.contains(QLatin1String("Sort")) || plan.contains(QLatin1String("ORDER BY"))) << plan.toStdString();
            ++matched;
        }
    }
    EXPECT_GT(matched, 80);
    EXPECT_GT(checked, 160);
}

ZQ_INSTANTIATE_DB_TEST(SettingsASample);

} // namespace
