#pragma once
// One table of a printed form, filled row by row by the printing form's
// TableData callback: the columns (by variable name) come from the form file,
// InsertData sets a cell of the row being built, AddNewRow ends that row.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "zq_printforms_export.h"

class ZQ_PRINTFORMS_EXPORT CZQTableItem {
public:
    CZQTableItem() = default;
    CZQTableItem(const QString& name, const QStringList& columnVariables);

    const QString& GetName() const { return m_name; }
    // Number of columns of the table in the form file.
    int GetColSize() const { return int(m_columns.size()); }
    // Variable name of column i (from 0); empty outside the columns.
    QString GetColVariable(int i) const;
    bool HasColumn(const QString& variable) const { return m_columns.contains(variable); }

    // Sets the cell of the row being built; names are matched exactly, with case.
    // A variable that is no column of the table is kept but never printed.
    void InsertData(const QString& variable, const QString& text);
    // The numeric insert: the number as decimal text, as given.
    void InsertData(const QString& variable, int number);
    // Ends the row being built (an empty row prints as a blank line).
    void AddNewRow();

    // Rows ended so far, plus the row being built when it holds a cell.
    int GetRowCount() const;
    QString GetData(int row, const QString& variable) const;
    // Forgets the rows (the columns stay).
    void DeleteContents();

private:
    QString m_name;
    QStringList m_columns;
    std::vector<QHash<QString, QString>> m_rows;
    QHash<QString, QString> m_building;
};
