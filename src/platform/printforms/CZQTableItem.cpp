/*
 * Holds one table's rows for the current document: InsertData() fills a row under construction,
 * keyed by column variable, and AddNewRow() closes it.
 */
#include "CZQTableItem.h"

CZQTableItem::CZQTableItem(const QString& name, const QStringList& columnVariables)
    : m_name(name), m_columns(columnVariables)
{
}

QString CZQTableItem::GetColVariable(int i) const
{
    return i >= 0 && i < m_columns.size() ? m_columns.at(i) : QString();
}

void CZQTableItem::InsertData(const QString& variable, const QString& text) { m_building.insert(variable, text); }

void CZQTableItem::InsertData(const QString& variable, int number) { InsertData(variable, QString::number(number)); }

void CZQTableItem::AddNewRow()
{
    m_rows.push_back(m_building);
    m_building.clear();
}

// A row still being filled counts too, so a last row without AddNewRow() is printed: two closed
// rows and a started one give 3, and GetData() finds it at index 2.
int CZQTableItem::GetRowCount() const { return int(m_rows.size()) + (m_building.isEmpty() ? 0 : 1); }

QString CZQTableItem::GetData(int row, const QString& variable) const
{
    if (row >= 0 && row < int(m_rows.size()))
        return m_rows[size_t(row)].value(variable);
    if (row == int(m_rows.size()))
        return m_building.value(variable);
    return QString();
}

void CZQTableItem::DeleteContents()
{
    m_rows.clear();
    m_building.clear();
}
