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
    // Only a cash sale keeps them; one turned into a credit sale keeps none.
    return ZQSaveWTaxCashList(road.DataSource(), kTable, kSaveFrom, road.StoredNo(), road.DocNo(), road.DocDate(),
                              QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed(), WTaxCashList,
                              saleType() == 0 || saleType() == 2);
}

void CBILLFrmBilling::LoadWTaxCashLines(const QString& docNo)
{
    WTaxCashList = ZQLoadWTaxCashList(DataSource(), kTable, kSaveFrom, docNo, ZQApp().AmountPoint);
}
