#pragma once
// The multi-row picker: a modal list with a tick per row. Over an open rowset
// it shows the rowset's rows; otherwise it reads the rows of a main table
// (with extra tables, a condition and an order given by the calling code).
// After OK the rowset holds only the rows ticked, in list order, the first
// current.

#include "CExQList.h"

#include <QList>
#include <QRect>
#include <QString>

#include "zq_controls_export.h"

class CQRowset;
class QWidget;

class ZQ_CONTROLS_EXPORT CUDFMultiSelect {
public:
    explicit CUDFMultiSelect(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~CUDFMultiSelect() = default;

    void SetTitle(const QString& title) { m_title = title; }
    // A list column: a field of the rows ("table.column", or an expression with
    // "AS alias" when the picker builds the query), its caption (a text key or
    // "KEY$text" caption), width in pixels and alignment (0 left, 1 center, 2 right).
    void AddColumn(const QString& field, const QString& caption, int width = 100, int align = 0);
    // An extra condition of the calling code (code text, not user input).
    void SetExFilter(const QString& filter) { m_exFilter = filter; }
    // The table whose rows are picked when the rowset given is not open, and its key.
    void SetTable(const QString& mainTable, const QString& keyField = QString());
    // Further tables of the query (", T1, T2" or "T1, T2") and its order.
    void SetExTable(const QString& tables) { m_exTable = tables; }
    void SetSortBy(const QString& sortBy) { m_sortBy = sortBy; }

    // Non-zero when the user confirmed with rows ticked.
    virtual int Browse(CQRowset& rs);
    // The rows ticked at the last Browse, as rows of the list before it was narrowed.
    QList<long> ChosenRows() const { return m_chosen; }
    QString KeyField() const { return m_keyField; }

protected:
    // Shows the rows of the open rowset; rowsetColumns gives each list
    // column's rowset column (1-based).
    int pick(CQRowset& rs, const QList<ZQFindColumn>& columns, const QList<int>& rowsetColumns, const QString& title);
    // Runs a find query built from the settings into the rowset; false (a
    // message shown) when refused or failed.
    bool openFind(CQRowset& rs, const ZQFindConfig& cfg);

    QWidget* m_parent;
    QString m_title, m_exFilter, m_mainTable, m_keyField, m_exTable, m_sortBy;
    QList<ZQFindColumn> m_columns;
    QList<long> m_chosen;
    QRect m_geometry; // the list window's place, when the settings give one
};
