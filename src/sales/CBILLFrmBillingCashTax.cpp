// The withholding tax a customer deducts from the money of a cash sale: its
// lines edited in the cash withholding-tax dialog, written with the invoice's
// save in the same unit of work and read back when the invoice is loaded.

#include "CBILLFrmBilling.h"

#include "CLIBDlgARWTaxCash.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSideWTaxLines.h"
#include "ZQUi.h"

namespace {
const QString kTable = QStringLiteral("ZQARWTaxCashList");
}

void CBILLFrmBilling::EditWTaxCashLines(double amount)
{
    if (amount <= 0)
        return;
    CLIBDlgARWTaxCash dlg;
    dlg.m_BaseAmount = amount;
    dlg.m_WTaxAmount = SumOfWTaxCash;
    dlg.m_WTaxBaseAmount = SumBaseWTaxCash;
    dlg.m_pWTaxCashList = &WTaxCashList;
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    SumOfWTaxCash = dlg.m_WTaxAmount;
    SumBaseWTaxCash = dlg.m_WTaxBaseAmount;
    WTaxCashList = dlg.WTaxCashLines();
}

bool CBILLFrmBilling::SaveWTaxCashLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // The stored lines give way to the lines of the list: a line emptied in the
    // dialog is gone, a line saved twice is never doubled, and an invoice
    // renumbered or turned into a credit sale keeps nothing under its old number.
    if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQARWTaxCashList WHERE SaveFrom = ? AND (DocNo = ? OR DocNo = ?)"),
                      {kSaveFrom, road.StoredNo(), road.DocNo()}))
        return false;
    if (saleType() != 0 && saleType() != 2)
        return true;
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    int line = 0;
    ZQSideFields f;
    for (const _WTAXCASH_LIST& r : std::as_const(WTaxCashList)) {
        if (r.ShortDesc.trimmed().isEmpty())
            continue;
        ZQWTaxLineFields(f, r, kSaveFrom, road.DocNo(), road.DocDate(), QStringLiteral("ArCode"), customer, line++);
        if (!f.Insert(ds, kTable))
            return false;
    }
    return true;
}

void CBILLFrmBilling::LoadWTaxCashLines(const QString& docNo)
{
    WTaxCashList.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQARWTaxCashList WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber"),
                    {kSaveFrom, docNo}))
        return;
    const int d = ZQApp().AmountPoint;
    for (; !rs.IsEOF(); rs.FetchRow())
        WTaxCashList.append(_WTAXCASH_LIST(rs.GetFieldValue("ShortDesc"), rs.GetFieldValueDouble(QStringLiteral("BaseOfTax"), d),
                                           rs.GetFieldValueDouble(QStringLiteral("WTaxRate"), d),
                                           rs.GetFieldValueDouble(QStringLiteral("WTaxAmount"), d),
                                           rs.GetFieldValue("TaxGroup"), rs.GetFieldValueInt(QStringLiteral("RowOrder")),
                                           rs.GetFieldValue("PayDate"), rs.GetFieldValue("BookNo")));
}
