#include "ZQSaleDialogs.h"

#include "CBILLDlgSaleHistory.h"
#include "CBInputListWnd.h"
#include "CLIBDlgCheckPrice.h"
#include "CLIBDlgDiscount.h"
#include "ZQEntryFormView.h"
#include "CZQSWinApp.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQUi.h"

bool ZQCheckSaleLinePrice(QWidget* parent, CBInputListWnd& grid, int row, const ZQSalePriceCells& cells, const QString& docDate,
                          int billTaxType)
{
    const CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= grid.GetRecordCount())
        return false;
    const QString item = grid.GetData(cells.item, row).trimmed();
    if (item.isEmpty())
        return false;
    CLIBDlgCheckPrice dlg(parent);
    dlg.m_DocDate = docDate;
    dlg.m_ItemCode = item;
    dlg.m_UnitCode = ZQFormFields::LineCode(grid, cells.unit, row);
    dlg.m_BillTaxType = billTaxType;
    dlg.m_Quantity = MoneyValue(grid.GetData(cells.qty, row), app.QtyPoint);
    // A price of 0 is no price chosen: the line stays as it was.
    if (dlg.DoModal() != IDOK || dlg.m_Price == 0)
        return false;
    grid.SetData(dlg.m_UnitCode, cells.unit, row);
    grid.SetData(MoneyType(dlg.m_Quantity, app.QtyPoint), cells.qty, row);
    grid.SetData(MoneyType(dlg.m_Price, app.PricePoint), cells.price, row);
    return true;
}

void ZQShowSaleHistory(QWidget* parent, const QString& customer, const QString& item, const QString& docDate)
{
    CBILLDlgSaleHistory dlg(parent);
    dlg.m_ArCode = customer;
    dlg.m_ItemCode = item;
    dlg.m_DocDate = docDate;
    dlg.DoModal();
}

bool ZQAskBillDiscount(CMyEspeciallyFormView& form, double goods, int discountId, QString& word, double& afterDiscount)
{
    CLIBDlgDiscount dlg(&form);
    dlg.m_Amount = goods;
    dlg.m_NetAmount = afterDiscount;
    dlg.m_DiscountWord = word;
    dlg.m_DiscountAmount = ZQFormFields::Number(form, discountId);
    if (dlg.DoModal() != IDOK)
        return false;
    word = dlg.m_DiscountWord;
    afterDiscount = dlg.m_NetAmount;
    ZQFormFields::SetNumber(form, discountId, dlg.m_DiscountAmount);
    return true;
}
