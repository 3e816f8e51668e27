/*
 * Lists accounts of the chart for the user to pick one, on top of the look-up list of CExQList.
 * Browse takes its settings from ListConfig, has BuildQuery join them with the caller's
 * conditions, and opens the result in the rowset that fills the dialog. Each search or sort runs
 * the query again on that same rowset, so dialog rows and rowset rows stay in step. The picked row
 * is found by its position, and its code and names are copied into members.
 */
#include "CQAccountList.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFindListTitle.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QObject>

namespace {
const char* kChart = "ZQChartOfAccount";

ZQFindColumn column(const char* field, const char* caption, int width)
{
    ZQFindColumn c;
    c.field = QString::fromLatin1(kChart) + u'.' + QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    return c;
}
} // namespace

void CQAccountList::SetTypedText(const QString& typed)
{
    m_codePrefix.clear();
    m_nameContains.clear();
    if (typed.startsWith(QLatin1String("??")))
        m_nameContains = typed.mid(2);
    else if (typed.startsWith(u'?'))
        m_codePrefix = typed.mid(1);
    else
        m_codePrefix = typed;
}

ZQFindConfig CQAccountList::ListConfig(CQDataSource& ds, const QString& configKey)
{
    ZQFindConfig cfg;
    if (!configKey.isEmpty() && ZQLoadFindConfig(ds, configKey, cfg)) {
        // The table may be named only as the join table; mainTable is then filled in below. A join
        // list of several tables does not equal the chart's name and leads to the built-in list.
        const QString main = cfg.mainTable.isEmpty() ? cfg.joinTable : cfg.mainTable;
        if (main.compare(QLatin1String(kChart), Qt::CaseInsensitive) == 0 && !cfg.columns.isEmpty()) {
            cfg.mainTable = QString::fromLatin1(kChart);
            return cfg;
        }
    }
    // The load may have filled cfg with settings for another table, so start afresh; the key is
    // kept for the refusal message.
    cfg = ZQFindConfig();
    cfg.key = configKey;
    cfg.mainTable = cfg.joinTable = QString::fromLatin1(kChart);
    cfg.title = ZQRes(QStringLiteral("ACCLIST_TITLE"));
    cfg.searchStyle = 1;
    cfg.sortBy = QString::fromLatin1(kChart) + QStringLiteral(".Code");
    cfg.columns << column("Code", "ACCLIST_CODE$รหัสบัญชี", 110) << column("Name1", "ACCLIST_NAME1$ชื่อบัญชี", 260)
                << column("Name2", "ACCLIST_NAME2$ชื่อบัญชี (อังกฤษ)", 220);
    return cfg;
}

bool CQAccountList::BuildQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& searchText, int sortColumn,
                               bool descending, ZQFindQuery& out, QString* error) const
{
    // The caller's conditions go in as the extra condition with placeholders;
    // their values come before the search text's, in the order written.
    const QString t = QString::fromLatin1(kChart);
    // Each placeholder added to where needs its value added to params at the same step, or later
    // values bind to the wrong condition.
    QStringList where;
    QVariantList params;
    if (!m_filter.trimmed().isEmpty())
        where << u'(' + m_filter.trimmed() + u')';
    if (m_editMode == 1)
        where << t + QStringLiteral(".IsHeader = 0");
    if (!m_codePrefix.isEmpty()) {
        where << QStringLiteral("%1.Code %2 ?%3").arg(t, ds.Dialect().ILike(), QString::fromLatin1(kZQLikeEscape));
        params << ZQLikeStartsWith(m_codePrefix);
    }
    if (!m_nameContains.isEmpty()) {
        where << QStringLiteral("(%1.Name1 %2 ?%3 OR %1.Name2 %2 ?%3)")
                     .arg(t, ds.Dialect().ILike(), QString::fromLatin1(kZQLikeEscape));
        // Bound twice, once for each name column.
        params << ZQLikeContains(m_nameContains) << ZQLikeContains(m_nameContains);
    }
    if (!CExQList::BuildFindQuery(ds, cfg, where.join(QStringLiteral(" AND ")), searchText, sortColumn, descending,
                                  out, error))
        return false;
    out.params = params + out.params;
    return true;
}

int CQAccountList::Browse(const QString& configKey, const QString& text)
{
    CQDataSource* ds = ZQCompanyDataSource();
    if (!ds)
        return 0;
    CQRowset rs(*ds);
    // The rowset ends with this call; the Picked values are copies and remain.
    return Browse(rs, configKey, text);
}

int CQAccountList::Browse(CQRowset& rs, const QString& configKey, const QString& text)
{
    // Cleared first, so a cancelled or failed pick does not leave the previous account behind.
    m_code.clear();
    m_name1.clear();
    m_name2.clear();
    CQDataSource* ds = rs.DataSource();
    if (!ds || !ds->IsConnect())
        return 0;
    const ZQFindConfig cfg = ListConfig(*ds, configKey);
    int sortColumn = -1;
    bool descending = false;
    QString refused;
    // Reads sortColumn and descending by reference, so the sort handler sets them before calling.
    // When it fails, an empty refused means that the statement was built but did not open, which
    // selects the message below.
    auto open = [&](const QString& search) {
        ZQFindQuery q;
        refused.clear();
        if (!BuildQuery(*ds, cfg, search, sortColumn, descending, q, &refused))
            return false;
        return OpenFind(rs, q) != 0;
    };
    if (!open(text.trimmed())) {
        AfxMessageBox(refused.isEmpty() ? ZQRes(QStringLiteral("EXQLIST_QUERY_FAILED"))
                                        : ZQRes(QStringLiteral("EXQLIST_REFUSED")).arg(cfg.key, refused),
                      MB_ICONWARNING);
        return 0;
    }
    CExQListDlg dlg(nullptr, false);
    dlg.setObjectName(QStringLiteral("CQAccountList"));
    dlg.setWindowTitle(ZQFindListTitle(cfg.title));
    dlg.setGeometry(cfg.rect());
    dlg.SetColumns(cfg.columns);
    const int first = rs.FieldIndex(QStringLiteral("zq_c0"));
    dlg.Fill(rs, cfg.columns, first);
    dlg.SearchEdit()->setText(text.trimmed());
    QObject::connect(&dlg, &CExQListDlg::searchChanged, &dlg, [&](const QString& s) {
        if (open(s))
            dlg.Fill(rs, cfg.columns, first);
    });
    QObject::connect(&dlg, &CExQListDlg::sortRequested, &dlg, [&](int c) {
        // The first click on a column sorts ascending, the second descending, the third ascending
        // again; another column starts ascending.
        descending = c == sortColumn ? !descending : false;
        sortColumn = c;
        if (open(dlg.SearchEdit()->text()))
            dlg.Fill(rs, cfg.columns, first);
    });
    // A later search may have failed to open, so the rowset is checked as well as the user's
    // answer.
    if (ZQUi().DoModal(&dlg) != IDOK || dlg.CurrentRow() < 0 || !rs.IsOpen()) {
        rs.Close();
        return 0;
    }
    // Filling the list moved the rowset, so count from its start: current row 2 takes two FetchRow
    // calls to reach the third row.
    rs.MoveFirst();
    for (int i = 0; i < dlg.CurrentRow(); ++i)
        rs.FetchRow();
    m_code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    m_name1 = rs.GetFieldValue(QStringLiteral("Name1")).trimmed();
    m_name2 = rs.GetFieldValue(QStringLiteral("Name2")).trimmed();
    // A row with a blank code counts as no pick.
    return m_code.isEmpty() ? 0 : 1;
}
