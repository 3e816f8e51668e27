#include "ZQSalesNoteForm.h"

#include "CBILLDlgNoteOther.h"
#include "CBILLDlgPriceCheck.h"
#include "CBInputListWnd.h"
#include "CMyDlgBillProcessNew.h"
#include "ZQSalesNotePosting.h"
#include "ZQUi.h"

#include <memory>

const ZQNoteSide& ZQCustomerNoteSide()
{
    static const ZQNoteSide side{
        true, "ArCode", "ZQAR", "ARCODE", "SET_ARCODE_WRONG", "CANNOT_SAVE_NOTARCODE", "PayBillStatus", "CANNOT_EDIT_BILL1",
        "ZQArInvoice", "ZQArInvoiceSub", "COALESCE(PosStatus, 0) = 0", "NOT_FOUND_INVOICENO",
        "DefSaleWHCode", "DefSaleShelf", "DefSaleUnitCode", "SalePrice1",
        {{"ZQPaybillSub", "PAYBILL"}, {"ZQReceiptSub1", "RECEIPT_PAYMENT"}, {"ZQReceiptSub2", "TEMPERARY_BILL"}},
        ZQRegisterSalesNotePosting, ZQInvoiceReturnRule, CMyDlgBillProcessNew::RecountReceivable, ZQRecountNoteBills,
        "ZQARDeposit"};
    return side;
}

void ZQSalesNoteForm::ShowPriceInquiry()
{
    CBILLDlgPriceCheck dlg(this);
    ZQUi().DoModal(&dlg);
}

int ZQSalesNoteForm::EditOtherDetails()
{
    _CREDITNOTEOTHER_DATA d;
    d.Remark = MyDescription;
    d.ProjectCode = ProjectCode;
    d.AllocateCode = AllocateCode;
    d.SaleCode = SaleCode;
    d.CurrencyCode = CurrencyCode;
    d.BillGroup = BillGroup;
    d.DiscountWord = DiscountWord;
    d.CauseCode = CauseCode;
    d.SaleAreaCode = SaleAreaCode;
    d.TaxType = TaxType();
    d.ExchangeRate = ExchangeRate;
    d.TaxRate = TaxRate;
    d.OldAmount = SumOldAmount;
    d.CorrectAmount = SumTrueAmount;
    d.BeforeTaxAmount = SumOfBeforeTax;
    d.TaxAmount = SumOfTaxAmount;
    d.TotalAmount = SumOfTotalTax;
    d.AddedAmount = NetDebtAmount;
    d.ItemAmount = SumOfItemAmount;
    d.DiscountAmount = DiscountAmount;
    d.ExceptTaxAmount = SumOfExceptTax;
    std::unique_ptr<CBILLDlgNoteOther> dlg;
    _DEBITNOTEOTHER_DATA debitData;
    if (m_kind.credit) {
        dlg = std::make_unique<CBILLDlgCreditNoteOther>(&d, this);
    } else {
        static_cast<_NOTEOTHER_DATA&>(debitData) = d;
        dlg = std::make_unique<CBILLDlgDebitNoteOther>(&debitData, this);
    }
    dlg->m_TaxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    dlg->m_NoteType = NoteType();
    if (ZQUi().DoModal(dlg.get()) != IDOK)
        return 0;
    const _NOTEOTHER_DATA& r = m_kind.credit ? static_cast<const _NOTEOTHER_DATA&>(d) : debitData;
    MyDescription = r.Remark;
    ProjectCode = r.ProjectCode;
    AllocateCode = r.AllocateCode;
    SaleCode = r.SaleCode;
    CurrencyCode = r.CurrencyCode;
    BillGroup = r.BillGroup;
    DiscountWord = r.DiscountWord;
    CauseCode = r.CauseCode;
    if (m_kind.credit)
        SaleAreaCode = d.SaleAreaCode;
    ExchangeRate = r.ExchangeRate > 0 ? r.ExchangeRate : 1.0;
    TaxRate = r.TaxRate;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
            CalcLineAmount(row);
    SpreadGoodsToInvoices();
    return 1;
}

