/*
 * Edits the codes and amounts of a note on a working copy and recounts the amounts as fields are
 * left. OnInitDialog copies the caller's record into m_work and from there into the controls. A
 * changed field then calls changed, which works out the tax and totals through BillTaxProcess or
 * by direct sums and shows the results. OnOK gathers the controls into m_work, so the amounts on
 * screen are the ones kept, and writes that over the caller's record. A credit note also has a
 * sales area, and its amount is taken off the old invoice instead of added to it.
 */
#include "CBILLDlgNoteOther.h"

#include "CBILLDlgCommon.h"
#include "CBMergeEdit.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using NoteOtherDlg = CBILLDlgNoteOther;
const ZQCtlDef kNoteOtherFields[] = {
    {NoteOtherDlg::IDC_CURRENCY, CTL_TABLE, "CURRENCY", 0, 0, 1, nullptr, VAL_NONE, "ZQCurrency"},
    {NoteOtherDlg::IDC_RATE, CTL_NUMBER, "EXCHANGE_RATE", 0, 2, 1, nullptr, VAL_NONE, nullptr, 9},
    {NoteOtherDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 1, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {NoteOtherDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 1, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {NoteOtherDlg::IDC_SALE, CTL_TABLE, "SALECODE", 2, 0, 1, nullptr, VAL_NONE, "ZQSale"},
    {NoteOtherDlg::IDC_CAUSE, CTL_TABLE, "CAUSE_CODE", 2, 2, 1, nullptr, VAL_NONE, "ZQCNMaster"},
    {NoteOtherDlg::IDC_BILLGROUP, CTL_TEXT, "BILLGROUP", 3, 0, 1},
    {NoteOtherDlg::IDC_REMARK, CTL_TEXT, "REMARK", 4, 0, 3},
    {NoteOtherDlg::IDC_OLDAMOUNT, CTL_NUMBER, "OLD_INVOICE_AMOUNT", 5, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_CORRECT, CTL_NUMBER, "CORRECT_AMOUNT", 5, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_ITEMAMOUNT, CTL_NUMBER, "ITEM_AMOUNT", 6, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_DISCOUNT, CTL_NUMBER, "DISCOUNT", 6, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 7, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_BEFORETAX, CTL_NUMBER, "BEFORE_TAX_AMOUNT", 7, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_EXEMPT, CTL_NUMBER, "EXCEPT_TAX_AMOUNT", 8, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_TAX, CTL_NUMBER, "TAXAMOUNT", 8, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_ADDED, CTL_NUMBER, "ADDED_DEBT", 9, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {NoteOtherDlg::IDC_TOTAL, CTL_NUMBER, "SUMTAXAMOUNT", 9, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// Takes the cell beside BILLGROUP in row 3, which stays empty on a debit note.
const ZQCtlDef kSaleArea[] = {{NoteOtherDlg::IDC_SALEAREA, CTL_TABLE, "SALEAREA", 3, 2, 1, nullptr, VAL_NONE, "ZQSaleArea"}};

struct CodeField {
    int id;
    QString _NOTEOTHER_DATA::*member;
};
// The currency is here for its code only; the exchange rate is a number and goes through kAmounts.
const CodeField kCodes[] = {{NoteOtherDlg::IDC_PROJECT, &_NOTEOTHER_DATA::ProjectCode},
                            {NoteOtherDlg::IDC_ALLOCATE, &_NOTEOTHER_DATA::AllocateCode},
                            {NoteOtherDlg::IDC_SALE, &_NOTEOTHER_DATA::SaleCode},
                            {NoteOtherDlg::IDC_CAUSE, &_NOTEOTHER_DATA::CauseCode},
                            {NoteOtherDlg::IDC_CURRENCY, &_NOTEOTHER_DATA::CurrencyCode}};
struct AmountField {
    int id;
    double _NOTEOTHER_DATA::*member;
};
// Both directions use this table: OnInitDialog shows each member and OnOK stores each field. An
// amount missing here would neither be filled from the record nor saved.
const AmountField kAmounts[] = {
    {NoteOtherDlg::IDC_RATE, &_NOTEOTHER_DATA::ExchangeRate},      {NoteOtherDlg::IDC_TAXRATE, &_NOTEOTHER_DATA::TaxRate},
    {NoteOtherDlg::IDC_OLDAMOUNT, &_NOTEOTHER_DATA::OldAmount},    {NoteOtherDlg::IDC_ITEMAMOUNT, &_NOTEOTHER_DATA::ItemAmount},
    {NoteOtherDlg::IDC_DISCOUNT, &_NOTEOTHER_DATA::DiscountAmount}, {NoteOtherDlg::IDC_BEFORETAX, &_NOTEOTHER_DATA::BeforeTaxAmount},
    {NoteOtherDlg::IDC_TAX, &_NOTEOTHER_DATA::TaxAmount},          {NoteOtherDlg::IDC_EXEMPT, &_NOTEOTHER_DATA::ExceptTaxAmount},
    {NoteOtherDlg::IDC_TOTAL, &_NOTEOTHER_DATA::TotalAmount},      {NoteOtherDlg::IDC_ADDED, &_NOTEOTHER_DATA::AddedAmount},
    {NoteOtherDlg::IDC_CORRECT, &_NOTEOTHER_DATA::CorrectAmount},
};
} // namespace

// The dialog keeps the two pointers without owning them, so what they point to must outlive it.
// saleArea may be null for a debit note, as it is read and written only when m_credit is set.
CBILLDlgNoteOther::CBILLDlgNoteOther(int dialogId, bool credit, _NOTEOTHER_DATA* data, QString* saleArea, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_credit(credit), m_data(data), m_saleArea(saleArea)
{
    setWindowTitle(ZQRes(QStringLiteral("DETAIL_OTHER")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kNoteOtherFields, &DataSource());
    if (m_credit)
        ZQBuildFields(*this, this, grid, kSaleArea, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2, "F11_OK", "CANCEL"), 10, 0, 1, 4);
    ZQAddDialogKey(this, Qt::Key_F11, [this] { OnOK(); });
    // The discount is computed, never typed.
    EnableControl(IDC_DISCOUNT, false);
    // The recount waits until the field is left, and then runs only if it was changed, so
    // half-typed numbers are not worked in and tabbing through does not disturb the other amounts.
    // id is captured by value because the loop variable is gone when the handler runs.
    for (int id : {IDC_ITEMAMOUNT, IDC_TAXRATE, IDC_DISCOUNT, IDC_TAX, IDC_EXEMPT, IDC_BEFORETAX})
        ZQField(*this, id)->SetNotifyHandler([this, id](CBMergeEdit* f, int code) {
            if (code == FN_KILLFOCUS && f->IsChanged())
                changed(id);
            return false;
        });
    // A choice from the list counts at once, without waiting for the field to lose focus, so that
    // the rate follows the currency.
    ZQField(*this, IDC_CURRENCY)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if ((code == FN_KILLFOCUS && f->IsChanged()) || code == FN_SELCHANGE)
            changed(IDC_CURRENCY);
        return false;
    });
}

double CBILLDlgNoteOther::num(int id) const { return ZQFieldNumber(*this, id); }
void CBILLDlgNoteOther::setNum(int id, double v) { ZQField(*this, id)->SetData(v); }

bool CBILLDlgNoteOther::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // The copy is taken here and not in the constructor, so values put into the record after
    // construction still count. For a credit note it holds the common part only; the sales area
    // goes through its own pointer.
    m_work = *m_data;
    if (!ZQDlgMultiCurrency()) {
        EnableControl(IDC_CURRENCY, false);
        EnableControl(IDC_RATE, false);
    }
    if (ZQSalesDlgOpts().IsAlternativeMode) {
        for (int id : {IDC_OLDAMOUNT, IDC_CORRECT, IDC_ITEMAMOUNT, IDC_BEFORETAX, IDC_TAX, IDC_EXEMPT, IDC_ADDED, IDC_TOTAL,
                       IDC_CURRENCY})
            EnableControl(id, false);
        // A cause given by the caller stays. A blank one is made from the note type plus 4, padded
        // to two digits: type 0 gives 04, type 3 gives 07 and type 6 gives 10. This must come
        // before the loop below, which puts the code into its field.
        if (m_work.CauseCode.trimmed().isEmpty())
            m_work.CauseCode = QStringLiteral("%1").arg(m_NoteType + 4, 2, 10, QLatin1Char('0'));
    }
    for (const CodeField& c : kCodes)
        ZQField(*this, c.id)->SetComboData(m_work.*c.member);
    for (const AmountField& a : kAmounts)
        setNum(a.id, m_work.*a.member);
    SetDlgItemText(IDC_REMARK, m_work.Remark);
    SetDlgItemText(IDC_BILLGROUP, m_work.BillGroup);
    if (m_credit)
        ZQField(*this, IDC_SALEAREA)->SetComboData(*m_saleArea);
    ZQSalesDisableTaxEdit(this, IDC_TAXRATE);
    ZQSalesDisableTaxEdit(this, IDC_TAX);
    return true;
}

// Reads the amount added from its field, so that field must be set before the call. With an old
// amount of 1000.00 and 107.00 added, a debit note shows 1107.00 and a credit note 893.00.
void CBILLDlgNoteOther::showCorrect()
{
    // The invoice as it should have been: the old total plus the debt added,
    // or less the amount credited.
    const double added = num(IDC_ADDED);
    m_work.CorrectAmount = ZQRound(num(IDC_OLDAMOUNT) + (m_credit ? -added : added), ZQDlgAmountDecimals());
    setNum(IDC_CORRECT, m_work.CorrectAmount);
}

// Works the chain through from the item amount to the correct amount. The discount goes in as text
// with BILLTAX_FROM_WORD and as a number otherwise. setDiscount is true when the discount itself
// may come out different and has to be shown.
void CBILLDlgNoteOther::recomputeFromBillTax(unsigned mode, bool setDiscount, const QString& discountWord)
{
    _BILLTAX_DATA t;
    t.Clear();
    t.TaxType = m_work.TaxType;
    t.TaxNo = m_TaxNo;
    t.CalcMode = mode;
    t.ItemAmount = num(IDC_ITEMAMOUNT);
    t.TaxRate = num(IDC_TAXRATE);
    if (mode == BILLTAX_FROM_WORD)
        t.DiscountWord = discountWord;
    else
        t.DiscountAmount = num(IDC_DISCOUNT);
    BillTaxProcess(&t);
    if (setDiscount)
        setNum(IDC_DISCOUNT, t.DiscountAmount);
    setNum(IDC_BEFORETAX, t.BeforeTaxAmount);
    setNum(IDC_TAX, t.TaxAmount);
    setNum(IDC_TOTAL, t.TotalAmount);
    m_work.ExceptTaxAmount = num(IDC_EXEMPT);
    // The exempt amount is added after the tax has been worked out: a total of 1070.00 with 50.00
    // exempt gives 1120.00.
    setNum(IDC_ADDED, t.TotalAmount + m_work.ExceptTaxAmount);
    showCorrect();
}

void CBILLDlgNoteOther::changed(int id)
{
    const int ad = ZQDlgAmountDecimals();
    switch (id) {
    // A new item amount needs the discount worked out again from the note's discount word.
    case IDC_ITEMAMOUNT: recomputeFromBillTax(BILLTAX_FROM_WORD, true, m_work.DiscountWord); break;
    // Here the amount in the discount field is passed as the word, in place of the note's own
    // word, and the field is not rewritten, so the discount shown stays under the new rate.
    case IDC_TAXRATE: recomputeFromBillTax(BILLTAX_FROM_WORD, false, MoneyType(num(IDC_DISCOUNT), ad)); break;
    case IDC_DISCOUNT: recomputeFromBillTax(BILLTAX_FROM_DISCOUNT, false, QString()); break;
    case IDC_TAX: {
        _BILLTAX_DATA t;
        t.Clear();
        t.TaxType = m_work.TaxType;
        t.TaxNo = m_TaxNo;
        t.CalcMode = BILLTAX_FROM_TAX;
        t.BeforeTaxAmount = m_work.BeforeTaxAmount;
        t.TaxAmount = num(IDC_TAX);
        t.TotalAmount = num(IDC_TOTAL);
        BillTaxProcess(&t);
        m_work.BeforeTaxAmount = t.BeforeTaxAmount;
        setNum(IDC_TOTAL, t.TotalAmount);
        setNum(IDC_ADDED, num(IDC_EXEMPT) + t.TotalAmount);
        break;
    }
    // The taxed total does not depend on the exempt amount, so only the amount added and the
    // correct amount move.
    case IDC_EXEMPT:
        setNum(IDC_ADDED, num(IDC_EXEMPT) + num(IDC_TOTAL));
        showCorrect();
        break;
    case IDC_BEFORETAX: {
        // Only a credit note with a tax invoice and a real rate recounts its VAT.
        if (!m_credit || m_TaxNo.trimmed().isEmpty() || num(IDC_TAXRATE) <= 1)
            break;
        // With a rate of 7 and 1000.00 before tax, the tax is 70.00 and the total 1070.00. An
        // exempt amount of 50.00 makes 1120.00 credited, and an old amount of 5000.00 then gives a
        // correct amount of 3880.00.
        const double before = num(IDC_BEFORETAX);
        const double tax = ZQRound(num(IDC_TAXRATE) * before * 0.01, ad);
        setNum(IDC_TAX, tax);
        setNum(IDC_TOTAL, before + tax);
        setNum(IDC_ADDED, before + tax + num(IDC_EXEMPT));
        showCorrect();
        break;
    }
    case IDC_CURRENCY: {
        const QString code = ZQField(*this, IDC_CURRENCY)->GetComboData();
        // With no code, or one not found in the table, the rate stays as it was. A new rate does
        // not convert the amounts.
        if (code.isEmpty())
            break;
        CQRowset rs(DataSource());
        rs.Open(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = ?"), {code});
        if (!rs.IsEOF())
            setNum(IDC_RATE, rs.GetFieldValueDouble("ExchangeRate"));
        break;
    }
    default: break;
    }
}

void CBILLDlgNoteOther::OnOK()
{
    for (const CodeField& c : kCodes)
        m_work.*c.member = ZQField(*this, c.id)->GetComboData();
    m_work.Remark = GetDlgItemText(IDC_REMARK);
    m_work.BillGroup = GetDlgItemText(IDC_BILLGROUP);
    // DiscountWord and TaxType have no field, so they go back to the record as they came.
    for (const AmountField& a : kAmounts)
        m_work.*a.member = num(a.id);
    *m_data = m_work;
    if (m_credit)
        *m_saleArea = ZQField(*this, IDC_SALEAREA)->GetComboData();
    EndDialog(IDOK_CODE);
}
