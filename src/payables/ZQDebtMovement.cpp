/*
 * Finds the later documents that name a debt, either as a count or as a list for display. Both go
 * through the same list of uses and the same condition, so a line that is counted is also one the
 * movement query selects. Cancelled lines and those with a TransState other than 0 are left out,
 * and a table the database does not have is passed over.
 */
#include "ZQDebtMovement.h"

#include "CMyDlgDocMovement.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QStringList>

namespace {

bool hasTable(CQDataSource& ds, const char* table) { return ds.Dialect().TableExists(ds, QLatin1String(table)); }

// The condition of current lines naming the debt; the number is quoted, the
// kind is a constant of the program.
QString usesWhere(const ZQDebtUse& u, const QString& quotedNo)
{
    return QStringLiteral("InvoiceNo = %1 AND BillType = %2 AND COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0")
        .arg(quotedNo)
        .arg(u.billType);
}

} // namespace

// Counts lines, not documents: a receipt with two lines on the debt adds 2. A failed query gives
// -1 at once, whatever was counted before, so a caller must tell a negative result from 0, which
// means unused.
int ZQCountDebtUses(CQDataSource& ds, const QString& docNo, const std::vector<ZQDebtUse>& uses)
{
    int n = 0;
    for (const ZQDebtUse& u : uses) {
        if (!hasTable(ds, u.table))
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(u.table), usesWhere(u, QStringLiteral("?"))),
                     {docNo}))
            return -1;
        n += rs.GetFieldValueInt(1);
    }
    return n;
}

// Each table names its number and amount columns differently, so they are renamed to DocNo and
// XAmount, the names the dialog's columns ask for. The result is empty when none of the tables
// exists.
QString ZQDebtMovementQuery(CQDataSource& ds, const QString& docNo, const std::vector<ZQDebtUse>& uses)
{
    QStringList parts;
    for (const ZQDebtUse& u : uses)
        if (hasTable(ds, u.table))
            parts << QStringLiteral("SELECT DocDate, %1 AS DocNo, %2 AS BillDesc, %3 AS XAmount FROM %4 WHERE %5")
                         .arg(QLatin1String(u.numberColumn), ZQQuote(ZQRes(u.labelKey)), QLatin1String(u.amountColumn),
                              QLatin1String(u.table), usesWhere(u, ZQQuote(docNo)));
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY DocDate, DocNo");
}

// Runs the dialog modally and returns when it is closed. The field names given to the columns must
// match the names the query selects.
void ZQShowDebtMovement(QWidget* parent, CQDataSource& ds, const QString& docNo, const char* captionKey,
                        const std::vector<ZQDebtUse>& uses)
{
    CMyDlgDocMovement dlg(parent);
    dlg.SetQuery(ZQDebtMovementQuery(ds, docNo, uses));
    dlg.SetCaptionSuffix(ZQRes(captionKey) + QLatin1Char(' ') + docNo);
    dlg.SetHeaderText(ZQRes("REFERANCE_NO") + QLatin1Char(' ') + docNo);
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 200, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("XAmount"), 200, 1);
    dlg.DoModal();
}
