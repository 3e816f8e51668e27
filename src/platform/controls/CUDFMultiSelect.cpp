/*
 * Lets the user tick rows of a list and narrows the caller's rowset to them. Browse takes one of
 * two routes to pick: an open rowset is listed as it stands, while a closed one is first filled by
 * openFind from the table, filter and order set beforehand. The columns and settings therefore
 * have to be in place before Browse runs.
 */
#include "CUDFMultiSelect.h"

#include "ZQDataAccess.h"
#include "ZQFindListTitle.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>

void CUDFMultiSelect::AddColumn(const QString& field, const QString& caption, int width, int align)
{
    ZQFindColumn c;
    c.field = field.trimmed();
    c.caption = caption;
    c.width = width;
    c.align = align;
    m_columns.append(c);
}

void CUDFMultiSelect::SetTable(const QString& mainTable, const QString& keyField)
{
    m_mainTable = mainTable.trimmed();
    m_keyField = keyField.trimmed();
}

bool CUDFMultiSelect::openFind(CQRowset& rs, const ZQFindConfig& cfg)
{
    ZQFindQuery q;
    QString error;
    // Building and running fail separately: a refused query is reported with its key and reason
    // before anything is run on the rowset.
    if (!CExQList::BuildFindQuery(*rs.DataSource(), cfg, m_exFilter, QString(), -1, false, q, &error)) {
        AfxMessageBox(ZQRes(QStringLiteral("EXQLIST_REFUSED")).arg(cfg.key, error), MB_ICONWARNING);
        return false;
    }
    if (!CExQList::OpenFind(rs, q)) {
        AfxMessageBox(ZQRes(QStringLiteral("EXQLIST_QUERY_FAILED")), MB_ICONWARNING);
        return false;
    }
    return true;
}

int CUDFMultiSelect::Browse(CQRowset& rs)
{
    // Cleared first, so that after a cancel or a failed query ChosenRows gives an empty list and
    // not the rows of an earlier call.
    m_chosen.clear();
    if (!rs.DataSource())
        return 0;
    if (rs.IsOpen()) {
        // The caller's rows: each column read by its alias or column name.
        QList<int> cols;
        for (const ZQFindColumn& c : m_columns)
            cols << rs.FieldIndex(c.alias());
        return pick(rs, m_columns, cols, m_title);
    }
    ZQFindConfig cfg;
    cfg.key = m_mainTable;
    cfg.mainTable = m_mainTable;
    QString extra = m_exTable.trimmed();
    // Leading commas go because the main table and a comma are put in front: with main table M, ",
    // T1, T2" becomes "M, T1, T2".
    while (extra.startsWith(u','))
        extra = extra.mid(1).trimmed();
    cfg.joinTable = extra.isEmpty() ? m_mainTable : m_mainTable + QStringLiteral(", ") + extra;
    cfg.sortBy = m_sortBy.trimmed();
    cfg.columns = m_columns;
    cfg.title = m_title;
    if (!openFind(rs, cfg))
        return 0;
    // The built query's list columns are read by position from zq_c0 on, so they must stand side
    // by side in the order of m_columns; if zq_c0 is column 3, the second list column reads column
    // 4.
    const int first = rs.FieldIndex(QStringLiteral("zq_c0"));
    QList<int> cols;
    for (int i = 0; i < m_columns.size(); ++i)
        cols << first + i;
    return pick(rs, m_columns, cols, m_title);
}

int CUDFMultiSelect::pick(CQRowset& rs, const QList<ZQFindColumn>& columns, const QList<int>& rowsetColumns,
                          const QString& title)
{
    CExQListDlg dlg(m_parent, true);
    dlg.setWindowTitle(ZQFindListTitle(title));
    if (m_geometry.isValid())
        dlg.setGeometry(m_geometry);
    else
        dlg.resize(700, 450);
    dlg.SetColumns(columns);
    dlg.Fill(rs, columns, rowsetColumns);
    QObject::connect(&dlg, &CExQListDlg::searchChanged, &dlg, &CExQListDlg::ShowMatching);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    // The row numbers refer to the list as filled, so they are taken before KeepRows narrows it. A
    // cancel or an OK without ticks returns earlier and skips the narrowing.
    m_chosen = dlg.ChosenRows();
    if (m_chosen.isEmpty())
        return 0;
    rs.KeepRows(m_chosen);
    return 1;
}
