// The printed quotation: its header variables and its lines ("MAIN_DETAIL"),
// read from what is stored.

#include "CBILLFrmSubmitPrice.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQSalePrint.h"
#include "ZQTexts.h"

int CBILLFrmSubmitPrice::GetFormData(QString& variable, int lastPage)
{
    if (ZQSaleHeaderVariable(DataSource(), PrintRowset(), QStringLiteral("ZQQuotationSub"), variable))
        return 1;
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CBILLFrmSubmitPrice::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    // The lines as the sales documents print them: sets, bill descriptions and the currency included;
    // a set line's price is that of one set.
    CQRowset lines(DataSource());
    if (lines.Open(QStringLiteral("SELECT * FROM ZQQuotationSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        ZQFillSaleLineTable(*this, item, lines, header, {QStringLiteral("ZQQuotationSub"), true, false});
    return 1;
}

void CBILLFrmSubmitPrice::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQQuotation"), QStringLiteral("DocNo"));
    AddUserLogBook(ZQRes(QStringLiteral("PRINTFORM")), 0, LOGBOOK_PRINT, IDD, storedDate(IDC_DOCDATE), from,
                   m_grid->GetRecordCount());
}
