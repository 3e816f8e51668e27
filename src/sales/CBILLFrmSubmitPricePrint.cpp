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
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // The components of an item set print only where the set's price is shown by its parts.
    const bool components = companyOption("IsShowSetPrice") != 0;
    CQRowset lines(ds);
    if (lines.Open(QStringLiteral("SELECT * FROM ZQQuotationSub WHERE DocNo = ? AND TransState = 0%1 ORDER BY LineNumber")
                       .arg(components ? QString() : QStringLiteral(" AND COALESCE(ItemSetCode, '') = ''")),
                   {no}))
    {
        const ZQSaleBillDescriptions described =
            ZQSaleBillDescriptionsFor(ds, item, GetItemDescGroup(header.GetFieldValue("ArCode"), 1));
        ZQFillItemLineTable(item, lines, {app.QtyPoint, app.PricePoint, app.AmountPoint, {}},
                            described.Rule(ds, ZQSaleLineColumns(ds, header.GetFieldValueDouble(QStringLiteral("TaxRate")))),
                            described.AfterRow(ds));
    }
    return 1;
}

void CBILLFrmSubmitPrice::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQQuotation"), QStringLiteral("DocNo"));
    AddUserLogBook(ZQRes(QStringLiteral("PRINTFORM")), 0, LOGBOOK_PRINT, IDD, storedDate(IDC_DOCDATE), from,
                   m_grid->GetRecordCount());
}
