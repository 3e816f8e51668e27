/*
 * Prepares the columns of a held-bill list and fills it from the ZQRecurTemp rows with MyType 0.
 */
#include "CBILLDlgHeldBills.h"

#include "CBILLDlgCommon.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTexts.h"

#include <QTreeWidget>

void ZQHeldBillColumns(QTreeWidget* list, int tickWidth)
{
    list->setHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("HOLDBILL_NO")), ZQRes(QStringLiteral("HOLDBILL_DOCNO")),
                           ZQRes(QStringLiteral("ARCODE")), ZQRes(QStringLiteral("ARNAME"))});
    // Widths in the order of the header labels; a width of 0 hides its column, which is how a
    // caller drops the tick column.
    const int widths[] = {tickWidth, 90, 90, 90, 200};
    for (int i = 0; i < 5; ++i) {
        list->setColumnWidth(i, widths[i]);
        list->setColumnHidden(i, widths[i] == 0);
    }
}

void ZQFillHeldBills(CQDataSource& ds, QTreeWidget* list, const QString& creator, const QString& holdNo)
{
    list->clear();
    QString sql = QStringLiteral("SELECT DocNo,DocDate,ArCode,RecurName FROM ZQRecurTemp WHERE MyType = 0");
    QVariantList params;
    // A hold number takes precedence and the creator is then ignored; with both empty, no further
    // condition applies. The parameter list grows together with the SQL, so markers and values
    // stay matched.
    if (!holdNo.isEmpty()) {
        sql += QStringLiteral(" AND RecurName = ?");
        params << holdNo;
    } else if (!creator.isEmpty()) {
        sql += QStringLiteral(" AND CreatorCode = ?");
        params << creator;
    }
    sql += QStringLiteral(" ORDER BY RecurName, DocNo");
    CQRowset rs(ds);
    // The list has already been cleared, so a failed query leaves it empty.
    if (!rs.Open(sql, params))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString ar = rs.GetFieldValue("ArCode");
        ZQSalesListRow(list, {rs.GetFieldValue("RecurName"), rs.GetFieldValue("DocNo"), ar, GetArName(ar)}, false);
    }
}
