#pragma once
// Answers the next document picker as a clerk does: ticks the rows whose
// first column is named and presses OK (or closes it when none is named);
// the rows offered are kept when asked for.

#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>

// The cells of a list as the clerk reads them, row by row (hidden rows left out).
inline QList<QStringList> ZQShownRows(const QTableWidget* t)
{
    QList<QStringList> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r))
            continue;
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

inline void AnswerPicker(ZQScriptedUi& ui, const QStringList& ticks, QStringList* shown = nullptr)
{
    ui.AnswerModal([ticks, shown](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString no = t->item(r, 0) ? t->item(r, 0)->text() : QString();
            if (shown)
                *shown << no;
            if (ticks.contains(no))
                t->item(r, 0)->setCheckState(Qt::Checked);
        }
        if (ticks.isEmpty())
            return int(IDCANCEL);
        dlg->OkButton()->click();
        return int(IDOK);
    });
}

// The find settings a picker lists a document table by: one column a name,
// the first the key; the columns named with their table, or (qualified false)
// bare as the item finders read them. False when a row could not be written.
inline bool AddPickerSettings(CQDataSource& db, const QString& key, const QString& table, const QStringList& columns,
                              bool qualified = true)
{
    if (db.Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES (?, ?, ?, ?, ?)"),
                   {key, table, table, QStringLiteral("%1.%2").arg(table, columns.value(0)), key})
        != 1)
        return false;
    for (int i = 0; i < columns.size(); ++i)
        if (db.Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, ?, 100, ?)"),
                       {key, qualified ? QStringLiteral("%1.%2").arg(table, columns[i]) : columns[i], columns[i], i})
            != 1)
            return false;
    return true;
}

// Answers the next one-row list as a clerk does: the row whose first column
// is the code is chosen and OK pressed (closed when no row has it); the
// first column of every row offered is kept when asked for.
inline void AnswerListChoice(ZQScriptedUi& ui, const QString& code, QStringList* offered = nullptr)
{
    ui.AnswerModal([code, offered](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        int chosen = -1;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString first = t->item(r, 0) ? t->item(r, 0)->text() : QString();
            if (offered)
                *offered << first;
            if (first == code)
                chosen = r;
        }
        if (chosen < 0)
            return int(IDCANCEL);
        t->setCurrentCell(chosen, 0);
        dlg->OkButton()->click();
        return int(IDOK);
    });
}
