#pragma once
// What every form of a company reads from the company's settings, checked as
// the forms read it: for each configuration key a form reads, its number
// format, its document groups' warehouse and shelf, its find list (built and
// run on the company) and its printed forms (the shipped forms of its kind,
// each a shipped file); the account groups cover the chart, and every kind of
// document that posts has a default posting format whose accounts are in the
// chart. For a company made new and for one given the sample.

#include "CExQList.h"
#include "CBRunningEdit.h"
#include "CMyZQ5FrmTransConfig.h"
#include "ZQDataAccess.h"
#include "ZQLedgerConstants.h"
#include "ZQShippedForms.h"

#include <QDate>
#include <QSet>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <string>

// Every configuration key a form or dialog reads: those the configuration
// view lists and the few read outside it.
inline QStringList ZQKeysTheFormsRead()
{
    QStringList keys = {QStringLiteral("ICItemAccGroupConfig"), QStringLiteral("ICFormulaConfig")};
    CMyZQ5FrmTransConfig view;
    view.InitialUpdate();
    for (int r = 0; r < view.List()->rowCount(); ++r)
        if (view.List()->item(r, 1))
            if (const QString key = view.List()->item(r, 1)->text(); !key.isEmpty() && !keys.contains(key))
                keys << key;
    return keys;
}

inline QStringList ZQColumnOf(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    CQRowset rs(ds);
    EXPECT_TRUE(rs.Open(sql, params)) << sql.toStdString() << ": " << ds.GetLastError().toStdString();
    for (bool row = rs.IsOpen() && !rs.IsEOF(); row; row = rs.FetchRow())
        out << rs.GetFieldValue(1).trimmed();
    return out;
}

inline void ZQExpectEveryKeyResolves(CQDataSource& ds, const std::string& company)
{
    const QStringList keys = ZQKeysTheFormsRead();
    ASSERT_GT(keys.size(), 80);
    const QStringList shipped = ZQShippedFormFiles();
    QSet<QString> shelves;
    for (const QString& s : ZQColumnOf(ds, QStringLiteral("SELECT WHCode || '/' || Code FROM ZQShelf")))
        shelves.insert(s);
    for (const QString& key : keys) {
        SCOPED_TRACE(company + ", " + key.toStdString());
        // The number format, and the place each document group puts its goods.
        const ZQTransDocConfig doc = ZQReadTransDocConfig(ds, key);
        EXPECT_TRUE(doc.found) << "no number format";
        if (!doc.docFormat.isEmpty())
            EXPECT_GT(ZQExpandRunningFormat(doc.docFormat, QDate::currentDate(), doc.docGroups.value(0)).digits, 0)
                << doc.docFormat.toStdString();
        CQRowset g(ds);
        ASSERT_TRUE(g.Open(QStringLiteral("SELECT GoupCode, WHCode, ShelfCode FROM ZQSysTRDocG WHERE TransKey = ?"), {key}));
        for (bool row = !g.IsEOF(); row; row = g.FetchRow()) {
            const QString wh = g.GetFieldValue(2).trimmed(), shelf = g.GetFieldValue(3).trimmed();
            if (!wh.isEmpty() || !shelf.isEmpty())
                EXPECT_TRUE(shelves.contains(wh + QLatin1Char('/') + shelf))
                    << "group " << g.GetFieldValue(1).toStdString() << " puts its goods on " << wh.toStdString() << "/"
                    << shelf.toStdString() << ", a shelf the company does not have";
        }
        // The find list, as the form's find opens it.
        ZQFindConfig find;
        ASSERT_TRUE(ZQLoadFindConfig(ds, key, find));
        EXPECT_FALSE(find.columns.isEmpty()) << "a find list without columns";
        ZQFindQuery q;
        QString error;
        if (!CExQList::BuildFindQuery(ds, find, QString(), QString(), -1, false, q, &error)) {
            ADD_FAILURE() << "the find list is refused: " << error.toStdString();
        } else {
            CQRowset rs(ds);
            EXPECT_TRUE(CExQList::OpenFind(rs, q)) << q.sql.toStdString() << ": " << ds.GetLastError().toStdString();
        }
        // The printed forms: the shipped ones of the kind the key prints on, in their order.
        const QStringList text = ZQColumnOf(ds, QStringLiteral("SELECT PrintFrmInText FROM ZQSysTRFormat WHERE TransKey = ?"), {key});
        const QStringList forms = ZQColumnOf(ds, QStringLiteral("SELECT FormFileName FROM ZQSysTRFom WHERE TransKey = ?"), {key});
        EXPECT_EQ(forms, ZQDefaultFormFilesOfKind(key, text.value(0).toInt() != 0));
        for (const QString& f : forms)
            EXPECT_TRUE(shipped.contains(f)) << f.toStdString() << " is no shipped form";
    }
}

// The chart in account groups and the posting formats of every kind of
// document that posts, for the periodic (ZQGLFormat) and the perpetual
// (ZQGLFormat2) method.
inline void ZQExpectLedgerSettingsComplete(CQDataSource& ds, const std::string& company)
{
    const QStringList chart = ZQColumnOf(ds, QStringLiteral("SELECT Code FROM ZQChartOfAccount ORDER BY Code"));
    ASSERT_FALSE(chart.isEmpty()) << company << ": no chart of accounts";
    const QStringList ranges = ZQColumnOf(ds, QStringLiteral("SELECT AccGroup FROM ZQAccGroup"));
    for (const QString& code : chart) {
        bool in = false;
        for (const QString& r : ranges)
            for (const QString& part : r.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString from = part.section(QLatin1Char(':'), 0, 0).trimmed();
                const QString to = part.contains(QLatin1Char(':')) ? part.section(QLatin1Char(':'), 1, 1).trimmed() : from;
                in = in || (code >= from && code <= to);
            }
        EXPECT_TRUE(in) << company << ": account " << code.toStdString() << " is in no account group";
    }
    QSet<int> kinds;
    for (const ZQDocumentGroup& d : ZQDocumentGroups())
        for (const ZQDocumentGroup::Kind& k : d.kinds)
            kinds.insert(k.formatGroup);
    ASSERT_GT(kinds.size(), 30);
    for (const char* table : {"ZQGLFormat", "ZQGLFormat2"}) {
        for (int kind : std::as_const(kinds)) {
            SCOPED_TRACE(company + ", " + table + " kind " + std::to_string(kind));
            const QStringList defaults = ZQColumnOf(
                ds, QStringLiteral("SELECT Code FROM %1 WHERE FormatGroup = ? AND IsDefault = 1").arg(QLatin1String(table)), {kind});
            EXPECT_EQ(defaults.size(), 1) << "a kind of document that posts needs one default posting format";
        }
        const QString lines = QStringLiteral("%1Sub").arg(QLatin1String(table)).replace(QLatin1String("Format2Sub"),
                                                                                        QLatin1String("FormatSub2"));
        for (const QString& account : ZQColumnOf(ds, QStringLiteral("SELECT DISTINCT AccountCode FROM %1").arg(lines)))
            EXPECT_TRUE(chart.contains(account)) << company << ": " << lines.toStdString() << " posts to " << account.toStdString()
                                                 << ", an account the chart does not have";
        EXPECT_TRUE(ZQColumnOf(ds, QStringLiteral("SELECT s.Code FROM %1 s LEFT JOIN %2 f ON f.Code = s.Code WHERE f.Code IS NULL")
                                       .arg(lines, QLatin1String(table)))
                        .isEmpty())
            << company << ": lines of no format in " << lines.toStdString();
    }
}
