#include "ZQSalesNoteForm.h"

#include "CBILLDlgExchangeAdjust.h"
#include "CBILLDlgLineOther.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLDlgPriceCheck.h"
#include "CBInputListWnd.h"
#include "CMyDlgBillProcessNew.h"
#include "ZQSalesNotePosting.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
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

void ZQSalesNoteForm::EditGoodsLineDetails(int row)
{
    const CZQSWinApp& app = ZQApp();
    CBInputListWnd* g = m_goods;
    auto sh = [&](int s) { return g->GetShadowData(s, row).trimmed(); };
    std::unique_ptr<CBILLDlgLineOther> dlg;
    if (m_kind.credit)
        dlg = std::make_unique<CBILLDlgCreditNoteLineOther>(this);
    else
        dlg = std::make_unique<CBILLDlgDebitNoteLineOther>(this);
    const bool textLine = g->GetData(ColItem, row).trimmed() == QLatin1String(".");
    dlg->m_ItemCode = g->GetData(ColItem, row).trimmed();
    dlg->m_DepartCode = sh(ShDepart).isEmpty() ? GetDlgItemT<CBMergeEdit>(IDC_DEPART)->GetComboData() : sh(ShDepart);
    dlg->m_Comment = sh(ShDesc);
    dlg->m_ProjectCode = sh(ShProject);
    dlg->m_AllocateCode = sh(ShAllocate);
    dlg->m_NetAmount = MoneyValue(sh(ShNetAmount), app.AmountPoint);
    dlg->m_HomeAmount = MoneyValue(sh(ShHomeAmount), 9);
    dlg->m_OldQty = MoneyValue(sh(ShBillQty), app.QtyPoint);
    dlg->m_RefNo = sh(ShRefDocNo);
    dlg->m_ResultStock = int(MoneyValue(sh(ShStockProcess), 0));
    dlg->m_ColorCode = sh(ShColor);
    dlg->m_SizeCode = sh(ShSize);
    dlg->m_StyleCode = sh(ShStyle);
    QString* codes[] = {&dlg->m_CategoryCode, &dlg->m_GroupCode, &dlg->m_BrandCode, &dlg->m_TypeCode, &dlg->m_FormatCode};
    for (int i = 0; i < 5; ++i)
        *codes[i] = sh(ShCategory + i);
    if (ZQUi().DoModal(dlg.get()) != IDOK)
        return;
    const struct {
        int shadow;
        const QString& value;
    } back[] = {{ShDepart, dlg->m_DepartCode}, {ShDesc, dlg->m_Comment},     {ShProject, dlg->m_ProjectCode},
                {ShAllocate, dlg->m_AllocateCode}, {ShRefDocNo, dlg->m_RefNo}, {ShColor, dlg->m_ColorCode},
                {ShSize, dlg->m_SizeCode},       {ShStyle, dlg->m_StyleCode}, {ShCategory, dlg->m_CategoryCode},
                {ShGroup, dlg->m_GroupCode},     {ShBrand, dlg->m_BrandCode}, {ShTypeCode, dlg->m_TypeCode},
                {ShFormat, dlg->m_FormatCode}};
    for (const auto& b : back)
        g->SetShadowData(b.value, b.shadow, row);
    g->SetShadowData(MoneyType(dlg->m_NetAmount, app.AmountPoint), ShNetAmount, row);
    g->SetShadowData(MoneyType(dlg->m_HomeAmount, 9), ShHomeAmount, row);
    g->SetShadowData(MoneyType(dlg->m_OldQty, app.QtyPoint), ShBillQty, row);
    g->SetShadowData(QString::number(dlg->m_ResultStock), ShStockProcess, row);
    if (textLine && !dlg->m_Comment.isEmpty())
        g->SetData(dlg->m_Comment, ColName, row);
}

void ZQSalesNoteForm::EditInvoiceExchange(int row)
{
    const int digits = ZQApp().AmountPoint;
    CBInputListWnd* g = m_invoices;
    // Rates keep their nine decimals, amounts the amount decimals.
    auto places = [&](int s) { return s == IvExchange || s == IvNewExchange ? 9 : digits; };
    auto value = [&](int s) { return MoneyValue(g->GetShadowData(s, row), places(s)); };
    CBILLDlgExchangeAdjust dlg(this);
    dlg.m_OldRate = value(IvExchange);
    dlg.m_NewRate = value(IvNewExchange);
    dlg.m_OldHomeAmount = value(IvHome1);
    dlg.m_NewHomeAmount = value(IvHome2);
    dlg.m_Profit = value(IvProfit);
    dlg.m_Amount = MoneyValue(g->GetData(InvDiff, row), digits);
    // The kind of bill the line names: an invoice, a balance brought forward, another debt; a deposit none.
    static const char* const kinds[] = {"INVOICE", "52002", "DOCNO_AR"};
    const int type = g->GetShadowData(IvBillType, row).toInt();
    if (m_kind.credit && type >= 0 && type <= 2)
        dlg.m_DocKind = ZQRes(QString::fromLatin1(kinds[type]));
    else if (!m_kind.credit)
        dlg.m_DocKind = ZQRes(QStringLiteral("INVOICE"));
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    const std::pair<int, double> back[] = {{IvExchange, dlg.m_OldRate}, {IvNewExchange, dlg.m_NewRate},
                                           {IvHome1, dlg.m_OldHomeAmount}, {IvHome2, dlg.m_NewHomeAmount},
                                           {IvProfit, dlg.m_Profit}};
    for (const auto& [shadow, v] : back)
        g->SetShadowData(MoneyType(v, places(shadow)), shadow, row);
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

