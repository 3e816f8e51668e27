/*
 * Holds the customer-side settings of the note form and carries note data between that form and
 * its detail dialogs. Each editor follows the same path: values are copied from the form or a grid
 * row into a dialog, the dialog runs modally, and only IDOK brings them back, so a cancelled
 * dialog leaves the form as it was. The free functions take the form and dialog as arguments,
 * while the methods of ZQSalesNoteForm pick the credit or debit variant by m_kind.credit and then
 * call them. Header details must be filled into the record before the dialog runs, and taking them
 * back also reworks the goods lines.
 */
#include "ZQSalesNoteForm.h"

#include "CBILLDlgEntryAdvice.h"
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

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

#include <memory>

// The initializer is positional, so its entries must stay in the order of ZQNoteSide's members;
// swapping two strings or two numbers would still compile. The object is built on the first call
// and lives until the program ends, so callers may keep the reference.
const ZQNoteSide& ZQCustomerNoteSide()
{
    static const ZQNoteSide side{
        true, "ArCode", "ZQAR", "ARCODE", "SET_ARCODE_WRONG", "CANNOT_SAVE_NOTARCODE", "PayBillStatus", "CANNOT_EDIT_BILL1",
        "ZQArInvoice", "ZQArInvoiceSub", "COALESCE(PosStatus, 0) = 0", "NOT_FOUND_INVOICENO",
        "DefSaleWHCode", "DefSaleShelf", "DefSaleUnitCode", "SalePrice1",
        {{"ZQPaybillSub", "PAYBILL"}, {"ZQReceiptSub1", "RECEIPT_PAYMENT"}, {"ZQReceiptSub2", "TEMPERARY_BILL"}},
        ZQRegisterSalesNotePosting, ZQInvoiceReturnRule, CMyDlgBillProcessNew::RecountReceivable, ZQRecountNoteBills,
        "ZQARDeposit", "ZQARInvBalance", "ArINVBalanceConfig", "ZQAROtherDebt", "ArOtherDebtConfig", nullptr,
        // the goods before VAT (2) and the cost of the goods taken back (9)
        // or, on a debit note, sent out (5)
        2, 9, 5, "SET_ON_STOCK_LINE_OF_CUSTOMER_NOTE_FORMAT", "SERVICE_ON_STOCK_LINE_OF_CUSTOMER_NOTE_FORMAT",
        // or by what they take back (13) or add (7) of the goods but what
        // sales of services sold
        13, 7, "BillType IN (2, 3)"};
    return side;
}

int ZQEditNoteLineDetails(ZQNoteForm& form, CBILLDlgLineOther& dlg, int row)
{
    using F = ZQNoteForm;
    const CZQSWinApp& app = ZQApp();
    CBInputListWnd* g = form.Grid();
    auto sh = [&](int s) { return g->GetShadowData(s, row).trimmed(); };
    const bool textLine = g->GetData(F::ColItem, row).trimmed() == QLatin1String(".");
    dlg.m_ItemCode = g->GetData(F::ColItem, row).trimmed();
    // A line without its own department shows the one chosen in the header. Since the field is
    // written back on OK, the line then holds that department itself and no longer follows a later
    // change of the header.
    dlg.m_DepartCode = sh(F::ShDepart).isEmpty() ? form.GetDlgItemT<CBMergeEdit>(F::IDC_DEPART)->GetComboData() : sh(F::ShDepart);
    dlg.m_Comment = sh(F::ShDesc);
    dlg.m_ProjectCode = sh(F::ShProject);
    dlg.m_AllocateCode = sh(F::ShAllocate);
    dlg.m_NetAmount = MoneyValue(sh(F::ShNetAmount), app.AmountPoint);
    dlg.m_HomeAmount = MoneyValue(sh(F::ShHomeAmount), 9);
    dlg.m_OldQty = MoneyValue(sh(F::ShBillQty), app.QtyPoint);
    dlg.m_RefNo = sh(F::ShRefDocNo);
    dlg.m_ResultStock = int(MoneyValue(sh(F::ShStockProcess), 0));
    dlg.m_ColorCode = sh(F::ShColor);
    dlg.m_SizeCode = sh(F::ShSize);
    dlg.m_StyleCode = sh(F::ShStyle);
    QString* codes[] = {&dlg.m_CategoryCode, &dlg.m_GroupCode, &dlg.m_BrandCode, &dlg.m_TypeCode, &dlg.m_FormatCode};
    // Counts on the five shadow columns from ShCategory being consecutive and in the order of
    // codes: category, group, brand, type, format. Inserting or reordering one would load a code
    // into the wrong field, while the write-back below names each column.
    for (int i = 0; i < 5; ++i)
        *codes[i] = sh(F::ShCategory + i);
    if (dlg.DoModal() != IDOK)
        return 0;
    // The table refers to the dialog's fields, which by now hold what the user left in them. The
    // item code is missing here because this dialog does not change the line's item.
    const struct {
        int shadow;
        const QString& value;
    } back[] = {{F::ShDepart, dlg.m_DepartCode},     {F::ShDesc, dlg.m_Comment},     {F::ShProject, dlg.m_ProjectCode},
                {F::ShAllocate, dlg.m_AllocateCode}, {F::ShRefDocNo, dlg.m_RefNo},   {F::ShColor, dlg.m_ColorCode},
                {F::ShSize, dlg.m_SizeCode},         {F::ShStyle, dlg.m_StyleCode},  {F::ShCategory, dlg.m_CategoryCode},
                {F::ShGroup, dlg.m_GroupCode},       {F::ShBrand, dlg.m_BrandCode},  {F::ShTypeCode, dlg.m_TypeCode},
                {F::ShFormat, dlg.m_FormatCode}};
    for (const auto& b : back)
        g->SetShadowData(b.value, b.shadow, row);
    g->SetShadowData(MoneyType(dlg.m_NetAmount, app.AmountPoint), F::ShNetAmount, row);
    g->SetShadowData(MoneyType(dlg.m_HomeAmount, 9), F::ShHomeAmount, row);
    g->SetShadowData(MoneyType(dlg.m_OldQty, app.QtyPoint), F::ShBillQty, row);
    g->SetShadowData(QString::number(dlg.m_ResultStock), F::ShStockProcess, row);
    // A text line, whose item code is ".", shows its comment in the name column, so the visible
    // cell must follow the shadow one. An emptied comment clears the shadow text but leaves the
    // visible name.
    if (textLine && !dlg.m_Comment.isEmpty())
        g->SetData(dlg.m_Comment, F::ColName, row);
    return 1;
}

void ZQEditNoteInvoiceExchange(ZQNoteForm& form, int row, const QString& kindText)
{
    using F = ZQNoteForm;
    const int digits = ZQApp().AmountPoint;
    CBInputListWnd* g = form.InvoiceGrid();
    // Rates keep their nine decimals, amounts the amount decimals.
    auto places = [&](int s) { return s == F::IvExchange || s == F::IvNewExchange ? 9 : digits; };
    auto value = [&](int s) { return MoneyValue(g->GetShadowData(s, row), places(s)); };
    CBILLDlgExchangeAdjust dlg(&form);
    dlg.m_OldRate = value(F::IvExchange);
    dlg.m_NewRate = value(F::IvNewExchange);
    dlg.m_OldHomeAmount = value(F::IvHome1);
    dlg.m_NewHomeAmount = value(F::IvHome2);
    dlg.m_Profit = value(F::IvProfit);
    // The difference comes from the visible cell, unlike the other values, and is not among those
    // written back.
    dlg.m_Amount = MoneyValue(g->GetData(F::InvDiff, row), digits);
    dlg.m_DocKind = kindText;
    if (dlg.DoModal() != IDOK)
        return;
    const std::pair<int, double> back[] = {{F::IvExchange, dlg.m_OldRate}, {F::IvNewExchange, dlg.m_NewRate},
                                           {F::IvHome1, dlg.m_OldHomeAmount}, {F::IvHome2, dlg.m_NewHomeAmount},
                                           {F::IvProfit, dlg.m_Profit}};
    for (const auto& [shadow, v] : back)
        g->SetShadowData(MoneyType(v, places(shadow)), shadow, row);
}

// Copies the fields common to both notes; the sales area belongs to the credit note alone and is
// added by EditOtherDetails.
void ZQNoteDetailsFromForm(const ZQNoteForm& f, _NOTEOTHER_DATA& d)
{
    d.Remark = f.MyDescription;
    d.ProjectCode = f.ProjectCode;
    d.AllocateCode = f.AllocateCode;
    d.SaleCode = f.SaleCode;
    d.CurrencyCode = f.CurrencyCode;
    d.BillGroup = f.BillGroup;
    d.DiscountWord = f.DiscountWord;
    d.CauseCode = f.CauseCode;
    d.TaxType = f.TaxType();
    d.ExchangeRate = f.ExchangeRate;
    d.TaxRate = f.TaxRate;
    d.OldAmount = f.SumOldAmount;
    d.CorrectAmount = f.SumTrueAmount;
    d.BeforeTaxAmount = f.SumOfBeforeTax;
    d.TaxAmount = f.SumOfTaxAmount;
    d.TotalAmount = f.SumOfTotalTax;
    d.AddedAmount = f.NetDebtAmount;
    d.ItemAmount = f.SumOfItemAmount;
    d.DiscountAmount = f.DiscountAmount;
    d.ExceptTaxAmount = f.SumOfExceptTax;
}

// Takes back the texts, codes, discount and rates. The tax type and the totals in the record are
// not taken back.
void ZQNoteDetailsIntoForm(ZQNoteForm& f, const _NOTEOTHER_DATA& r)
{
    f.MyDescription = r.Remark;
    f.ProjectCode = r.ProjectCode;
    f.AllocateCode = r.AllocateCode;
    f.SaleCode = r.SaleCode;
    f.CurrencyCode = r.CurrencyCode;
    f.BillGroup = r.BillGroup;
    f.DiscountWord = r.DiscountWord;
    f.CauseCode = r.CauseCode;
    // A zero or negative rate becomes 1, so 0 gives 1.0 while 35.5 stays 35.5.
    f.ExchangeRate = r.ExchangeRate > 0 ? r.ExchangeRate : 1.0;
    f.TaxRate = r.TaxRate;
    CBInputListWnd* g = f.Grid();
    // Runs after the new rates are in the form, because the lines are reworked from them. Rows
    // without an item code are skipped, and the goods are spread to the invoices only once every
    // line is done.
    for (int row = 0; row < g->GetRecordCount(); ++row)
        if (!g->GetData(ZQNoteForm::ColItem, row).trimmed().isEmpty())
            f.CalcLineAmount(row);
    f.SpreadGoodsToInvoices();
}

// The record d must be the one the dialog was built on: its edits are read through this reference
// after DoModal, and a separate copy would bring back the old values.
int ZQEditNoteDetails(ZQNoteForm& form, CBILLDlgNoteOther& dlg, const _NOTEOTHER_DATA& d)
{
    dlg.m_TaxNo = form.GetDlgItemText(ZQNoteForm::IDC_TAXNO).trimmed();
    dlg.m_NoteType = form.NoteType();
    if (dlg.DoModal() != IDOK)
        return 0;
    ZQNoteDetailsIntoForm(form, d);
    return 1;
}

void ZQSalesNoteForm::EditGoodsLineDetails(int row)
{
    std::unique_ptr<CBILLDlgLineOther> dlg;
    if (m_kind.credit)
        dlg = std::make_unique<CBILLDlgCreditNoteLineOther>(this);
    else
        dlg = std::make_unique<CBILLDlgDebitNoteLineOther>(this);
    ZQEditNoteLineDetails(*this, *dlg, row);
}

void ZQSalesNoteForm::EditInvoiceExchange(int row)
{
    // The kind of bill the line names: an invoice, a balance brought forward, another debt; a deposit none.
    static const char* const kinds[] = {"INVOICE", "52002", "DOCNO_AR"};
    // An empty or unreadable cell converts to 0, so on a credit note it is named as an invoice. A
    // type outside 0 to 2 leaves the name empty, which also keeps the index within kinds.
    const int type = m_invoices->GetShadowData(IvBillType, row).toInt();
    QString kind;
    if (m_kind.credit && type >= 0 && type <= 2)
        kind = ZQRes(QString::fromLatin1(kinds[type]));
    else if (!m_kind.credit)
        kind = ZQRes(QStringLiteral("INVOICE"));
    ZQEditNoteInvoiceExchange(*this, row, kind);
}

void ZQSalesNoteForm::ShowPriceInquiry()
{
    CBILLDlgPriceCheck dlg(this);
    dlg.DoModal();
}

ZQSalesNoteForm::ZQSalesNoteForm(const ZQNoteKind& kind) : ZQNoteForm(kind)
{
    if (!kind.credit)
        return;
    auto* advice = RegisterControlT(IDC_ENTRYADVICE, new QPushButton(ZQRes(QStringLiteral("DN_NOREF_DOCNO")), this));
    // The button joins the row of note choices only if the form has a layout of that name.
    if (auto* row = findChild<QHBoxLayout*>(QLatin1String(kNoteChoicesRow)))
        row->addWidget(advice);
    // The advice is only read: what the dialog ends with changes nothing.
    connect(advice, &QPushButton::clicked, this, [this] {
        CBILLDlgEntryAdvice dlg(this);
        dlg.DoModal();
    });
}

int ZQSalesNoteForm::EditOtherDetails()
{
    _CREDITNOTEOTHER_DATA d;
    ZQNoteDetailsFromForm(*this, d);
    d.SaleAreaCode = SaleAreaCode;
    std::unique_ptr<CBILLDlgNoteOther> dlg;
    _DEBITNOTEOTHER_DATA debitData;
    if (m_kind.credit) {
        dlg = std::make_unique<CBILLDlgCreditNoteOther>(&d, this);
    } else {
        // Copies just the part both records share, leaving the debit note's own fields at their
        // initial values.
        static_cast<_NOTEOTHER_DATA&>(debitData) = d;
        dlg = std::make_unique<CBILLDlgDebitNoteOther>(&debitData, this);
    }
    // The cast gives both choices the shared base type, so the reference binds to the very record
    // the dialog edits.
    if (!ZQEditNoteDetails(*this, *dlg, m_kind.credit ? static_cast<const _NOTEOTHER_DATA&>(d) : debitData))
        return 0;
    if (m_kind.credit)
        SaleAreaCode = d.SaleAreaCode;
    return 1;
}
