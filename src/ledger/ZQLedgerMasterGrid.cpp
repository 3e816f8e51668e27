/*
 * Builds an editable text grid that keeps a spare last row, and writes its rows back over a
 * database table. Text that reaches the last row, typed or set by ZQAddGridRow, raises
 * itemChanged, and that handler appends the next spare row. ZQReplaceTableFromGrid deletes before
 * it inserts and opens no transaction itself, so the caller must hold one to get the old rows back
 * after a failure.
 */
#include "ZQLedgerMasterGrid.h"

#include "ZQDataAccess.h"
#include "ZQTexts.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* ZQMakeMasterGrid(QWidget* parent, const QStringList& headerKeys, const QList<int>& widths)
{
    auto* g = new QTableWidget(0, int(headerKeys.size()), parent);
    QStringList header;
    for (const QString& k : headerKeys)
        header << ZQRes(k);
    g->setHorizontalHeaderLabels(header);
    for (int c = 0; c < widths.size() && c < g->columnCount(); ++c)
        g->setColumnWidth(c, widths[c]);
    g->verticalHeader()->hide();
    // Only text in the last row adds a row. The grid is also the context object, so the connection
    // ends with it.
    QObject::connect(g, &QTableWidget::itemChanged, g, [g](QTableWidgetItem* it) {
        if (it->row() == g->rowCount() - 1 && !it->text().trimmed().isEmpty())
            g->insertRow(g->rowCount());
    });
    g->insertRow(0);
    return g;
}

QString ZQGridText(const QTableWidget* g, int row, int col)
{
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text().trimmed() : QString();
}

void ZQSetGridText(QTableWidget* g, int row, int col, const QString& text)
{
    if (!g->item(row, col))
        g->setItem(row, col, new QTableWidgetItem());
    g->item(row, col)->setText(text);
}

void ZQAddGridRow(QTableWidget* g, const QStringList& cells)
{
    // The spare row takes the cells and a new spare row follows.
    const int r = g->rowCount() - 1;
    for (int c = 0; c < cells.size() && c < g->columnCount(); ++c)
        ZQSetGridText(g, r, c, cells[c]);
    // Any text set above has already made the handler add a row. Only blank cells leave the count
    // at r + 1 and need the row here.
    if (g->rowCount() == r + 1)
        g->insertRow(g->rowCount());
}

int ZQRepeatedGridCode(const QTableWidget* g, bool blanksRepeat)
{
    QStringList seen;
    int blanks = 0;
    for (int r = 0; r < g->rowCount(); ++r) {
        bool any = false;
        for (int c = 0; c < g->columnCount(); ++c)
            any = any || !ZQGridText(g, r, c).isEmpty();
        const QString code = ZQGridText(g, r, 0);
        if (code.isEmpty()) {
            // The first row with other cells but no code is tolerated and the second is returned;
            // the wholly empty spare row does not count.
            if (blanksRepeat && any && ++blanks > 1)
                return r;
            continue;
        }
        if (seen.contains(code))
            return r;
        seen << code;
    }
    return -1;
}

bool ZQReplaceTableFromGrid(CQDataSource& ds, const QString& table, const QStringList& columns, const QTableWidget* g)
{
    // A negative result is the failure; deleting from an empty table is fine.
    if (ds.Execute(QStringLiteral("DELETE FROM %1").arg(table)) < 0)
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                           marks.join(QStringLiteral(", ")));
    for (int r = 0; r < g->rowCount(); ++r) {
        if (ZQGridText(g, r, 0).isEmpty())
            continue;
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QString v = ZQGridText(g, r, c);
            values << (v.isEmpty() ? QVariant() : QVariant(v));
        }
        if (ds.Execute(sql, values) != 1)
            return false;
    }
    return true;
}
