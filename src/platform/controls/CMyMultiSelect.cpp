#include "CMyMultiSelect.h"

#include "ZQDataAccess.h"

int CMyMultiSelect::Browse(CQRowset& rs, const QString& configKey)
{
    m_chosen.clear();
    ZQFindConfig cfg;
    if (!CExQList::LoadConfig(rs, configKey, cfg))
        return 0;
    if (!m_columns.isEmpty())
        cfg.columns = m_columns;
    // Settings that name no table or order take the caller's.
    if (cfg.mainTable.isEmpty() && cfg.joinTable.isEmpty()) {
        cfg.mainTable = m_mainTable;
        cfg.joinTable = m_mainTable;
    }
    if (cfg.sortBy.isEmpty())
        cfg.sortBy = m_sortBy.trimmed();
    m_geometry = cfg.rect();
    cfg.displayStyle = 0; // every row: the user ticks among all of them
    if (!openFind(rs, cfg))
        return 0;
    const int first = rs.FieldIndex(QStringLiteral("zq_c0"));
    QList<int> cols;
    for (int i = 0; i < cfg.columns.size(); ++i)
        cols << first + i;
    return pick(rs, cfg.columns, cols, m_title.isEmpty() ? cfg.title : m_title);
}
