/*
 * Builds the locked grids, code fields and layouts of the inquiry dialogs and looks up the names
 * they show. A dialog makes a grid, sets up its columns, places it in a band and then appends rows
 * of ready text. Name lookups fall back to an empty string or the bare code instead of reporting
 * an error. The cost switch is a single value shared by the whole program.
 */
#include "ZQInquiryHelpers.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CBInputListWnd* ZQMakeInquiryGrid(QWidget* parent, int id)
{
    auto* grid = new CBInputListWnd(parent, id);
    grid->ModifyStyle(0, GRID_NO_APPEND);
    grid->SetDeleteSelectRow(2);
    grid->SetAllowRowDelete(false);
    return grid;
}

void ZQSetupInquiryGrid(CBInputListWnd* grid, unsigned headerColor, unsigned lineColor,
                        const ZQInquiryColumn* columns, int count)
{
    if (headerColor)
        grid->SetHeaderColor(headerColor);
    for (int i = 0; i < count; ++i) {
        const ZQInquiryColumn& c = columns[i];
        // A column with decimals 2 becomes a locked amount with two places, one with -1 a locked
        // text.
        const int kind = c.decimals < 0 ? GRID_TEXT_LOCKED : GRID_AMOUNT_LOCKED;
        grid->InsertColumn(i, ZQRes(QString::fromLatin1(c.key)), c.width, kind, QString(),
                           c.decimals < 0 ? 999 : c.decimals);
    }
    grid->SetLineColor(lineColor);
}

QString ZQInquiryMasterName(CQDataSource& ds, const QString& table, const QString& code)
{
    // A table name cannot be bound as a parameter and goes into the SQL as text, so anything but a
    // plain identifier is refused.
    if (code.isEmpty() || !ZQIsIdentifier(table))
        return QString();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(table), QVariantList{code}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(QStringLiteral("Name")).trimmed();
}

QString ZQInquiryCodeName(CQDataSource& ds, const QString& table, const QString& code)
{
    const QString name = ZQInquiryMasterName(ds, table, code);
    return code.isEmpty() || name.isEmpty() ? code : code + QLatin1Char('/') + name;
}

QString ZQShelfNameSql(const QString& warehouseColumn, const QString& shelfColumn)
{
    // Both arguments are pasted in as SQL expressions and must come from code, never from typed
    // input. RowOrder settles which name wins when several rows match.
    return QStringLiteral("COALESCE((SELECT sh.Name FROM ZQShelf sh WHERE sh.Code = %2 AND sh.WHCode = %1 ORDER BY sh.RowOrder LIMIT 1), "
                          "(SELECT sh.Name FROM ZQShelf sh WHERE sh.Code = %2 ORDER BY sh.RowOrder LIMIT 1))")
        .arg(warehouseColumn, shelfColumn);
}

int& ZQInquiryShowCost()
{
    // The reference leads to this one static, so a value assigned through it holds for each later
    // caller.
    static int show = 1;
    return show;
}

void ZQLayoutInquiryBands(ZQControlHost& host, QWidget* parent, QGridLayout* top, const ZQInquiryBand* bands, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* band = new QVBoxLayout;
        band->addWidget(host.RegisterControl(bands[i].titleId, new QLabel(ZQRes(QString::fromLatin1(bands[i].key)), parent)));
        band->addWidget(bands[i].grid);
        // With three bands, the first two take rows 1 and 2 of column 1, and the third takes row 3
        // across both columns.
        if (i == count - 1)
            top->addLayout(band, i + 1, 0, 1, 2);
        else
            top->addLayout(band, i + 1, 1);
    }
}

void ZQSetupInquiryCodeField(CBMergeEdit* field, std::function<void()> browse, std::function<void()> left)
{
    field->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
    // The handler keeps its own copies of both callbacks, so whatever they refer to must live as
    // long as the field can call them.
    field->SetNotifyHandler([browse, left](CBMergeEdit*, int code) {
        if (code == FN_LOOKUP) {
            browse();
            return true;
        }
        if (code == FN_KILLFOCUS)
            left();
        return false;
    });
}

QString ZQInquiryPickCode(QWidget* parent, CQDataSource& ds, CBMergeEdit* field, const QString& configKey)
{
    CExQList lookup(parent);
    lookup.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(ds);
    if (!lookup.Browse2(rs, configKey) || rs.IsEOF())
        return QString();
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    field->SetData(code);
    field->setFocus();
    if (field->lineEdit())
        field->lineEdit()->selectAll();
    return code;
}

QString ZQInquiryDate(const CQRowset& rs, const char* field)
{
    const QString stored = rs.GetFieldValue(QString::fromLatin1(field)).trimmed();
    const QString shown = XDateToShow(stored);
    return shown.isEmpty() ? stored : shown;
}

void ZQInquiryAppendRow(CBInputListWnd* grid, const QStringList& cells)
{
    // The row index has to be taken before AppendRow, since the cells go into the row just past
    // the counted ones.
    const int row = grid->GetRecordCount();
    for (int c = 0; c < cells.size(); ++c)
        grid->SetData(cells.at(c), c, row);
    grid->AppendRow();
}
