// The printed dispatch order: its header variables and its lines
// ("MAIN_DETAIL"), read from what is stored.

#include "CBILLFrmDeliveryOrder.h"

#include "CBRunningEdit.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQSalePrint.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

// The print is keyed by the document number shown on the form, trimmed, so the stored row of that
// number is what gets printed.
int CBILLFrmDeliveryOrder::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQDeliveryOrder.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Counts the lines of the header row being printed. The table number is not used, and a row
// without a number counts as 0 lines.
long CBILLFrmDeliveryOrder::GetMaxDataFromMainTable(int, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    return ZQSaleLiveLineCount(DataSource(), QStringLiteral("ZQDeliveryOrderSub"), no);
}

// Tries the header variables the sales documents share first and hands whatever they do not answer
// to the base form.
int CBILLFrmDeliveryOrder::GetFormData(QString& variable, int lastPage)
{
    if (ZQSaleHeaderVariable(DataSource(), PrintRowset(), QStringLiteral("ZQDeliveryOrderSub"), variable))
        return 1;
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CBILLFrmDeliveryOrder::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    // Another table name, a missing table item or a header without a number is left to the base
    // form.
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQRowset lines(DataSource());
    // Lines with a TransState other than 0 are left out. If the read fails the table stays
    // unfilled, yet the request still counts as answered.
    if (lines.Open(QStringLiteral("SELECT * FROM ZQDeliveryOrderSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})) {
        ZQSaleLinePrint how;
        how.lineTable = QStringLiteral("ZQDeliveryOrderSub");
        how.setPriceByQty = true;
        ZQFillSaleLineTable(*this, item, lines, header, how);
    }
    return 1;
}

void CBILLFrmDeliveryOrder::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQDeliveryOrder"), QStringLiteral("DocNo"));
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, IDD, storedDate(IDC_DOCDATE), from, m_grid->GetRecordCount());
}
