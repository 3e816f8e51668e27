#include "ZQInquiryHelpers.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"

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
        const int kind = c.decimals < 0 ? GRID_TEXT_LOCKED : GRID_AMOUNT_LOCKED;
        grid->InsertColumn(i, ZQRes(QString::fromLatin1(c.key)), c.width, kind, QString(),
                           c.decimals < 0 ? 999 : c.decimals);
    }
    grid->SetLineColor(lineColor);
}

QString ZQInquiryMasterName(CQDataSource& ds, const QString& table, const QString& code)
{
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

int& ZQInquiryShowCost()
{
    static int show = 1;
    return show;
}
