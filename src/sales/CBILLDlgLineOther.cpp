/*
 * Builds and runs the form for the further details of one document line, with the same code for
 * six kinds of line. The kind given to the constructor picks a set of bits in fieldsOf, and these
 * bits decide which optional controls are built, which members OnInitDialog puts into them and
 * which members OnOK reads back. The three steps must agree, because a field left out of the
 * layout has no control to fill or read. The members are the only link with the caller, and OnOK
 * is the one place here that changes them.
 */
#include "CBILLDlgLineOther.h"

#include "CBILLDlgCommon.h"
#include "CBMergeEdit.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using LineOtherDlg = CBILLDlgLineOther;

// Which fields a kind of line shows.
enum : int {
    // Each value is a bit of its own, so that fieldsOf can join them with | and has can test one
    // with &. A further field needs the next free power of two, 64.
    F_REFNO = 1,
    F_REFPONO = 2,
    F_QSTATUS = 4,
    F_OLDQTY = 8,
    F_CHARGE = 16,
    F_RESULT = 32,
};
// The sets also keep the layout free of clashes, since some optional fields share a grid cell:
// REFNO and QSTATUS use row 0, column 0, REFPONO and OLDQTY use row 0, column 2, and CHARGE and
// RESULT use row 6, column 2. No kind has both fields of a pair, and a change here must keep it
// so.
int fieldsOf(LineOtherDlg::Kind k)
{
    switch (k) {
    case LineOtherDlg::InvoiceLine:
    case LineOtherDlg::SaleOrderLine: return F_REFNO | F_REFPONO | F_CHARGE;
    case LineOtherDlg::QuotationLine: return F_QSTATUS | F_CHARGE;
    case LineOtherDlg::CreditNoteLine:
    case LineOtherDlg::DebitNoteLine: return F_REFNO | F_OLDQTY | F_RESULT;
    case LineOtherDlg::BuyingLine: return F_REFNO;
    }
    // A value outside the enum gets the common fields and the comment only.
    return 0;
}

// The fields every kind shows (the comment's id differs on the notes).
const ZQCtlDef kCommon[] = {
    {LineOtherDlg::IDC_DEPART, CTL_TABLE, "DEPART", 1, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {LineOtherDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 1, 2, 1, nullptr, VAL_NONE, "ZQProject"},
    {LineOtherDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 2, 0, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {LineOtherDlg::IDC_GROUP, CTL_TABLE, "GROUPCODE_ITEM", 2, 2, 1, nullptr, VAL_NONE, "ZQItemGroup"},
    {LineOtherDlg::IDC_TYPE, CTL_TABLE, "ITEMTYPE_CODE", 3, 0, 1, nullptr, VAL_NONE, "ZQItemType"},
    {LineOtherDlg::IDC_CATEGORY, CTL_TABLE, "CATEGORY_CODE", 3, 2, 1, nullptr, VAL_NONE, "ZQItemCategory"},
    {LineOtherDlg::IDC_BRAND, CTL_TABLE, "ITEMBRANCODE", 4, 0, 1, nullptr, VAL_NONE, "ZQItemBrand"},
    {LineOtherDlg::IDC_FORMAT, CTL_TABLE, "FORMAT_CODE", 4, 2, 1, nullptr, VAL_NONE, "ZQItemFormat"},
    {LineOtherDlg::IDC_COLOR, CTL_TABLE, "COLORCODE", 5, 0, 1, nullptr, VAL_NONE, "ZQItemColor"},
    {LineOtherDlg::IDC_SIZE, CTL_TABLE, "ITEMSIZE_CODE", 5, 2, 1, nullptr, VAL_NONE, "ZQItemSize"},
    {LineOtherDlg::IDC_STYLE, CTL_TABLE, "MYCLASS_CODE", 6, 0, 1, nullptr, VAL_NONE, "ZQItemStyle"},
    {LineOtherDlg::IDC_NETAMOUNT, CTL_NUMBER, "NET_AMOUNT", 8, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {LineOtherDlg::IDC_HOMEAMOUNT, CTL_NUMBER, "TOTAL_BATHNET", 8, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
const ZQCtlDef kRefNo[] = {{LineOtherDlg::IDC_REFNO, CTL_TEXT, "REFERANCE_NO", 0, 0, 1}};
const ZQCtlDef kRefPONo[] = {{LineOtherDlg::IDC_REFPONO, CTL_TEXT, "REF_PONO", 0, 2, 1}};
// This control has the same id as the effect on stock, 1037. That works because only a quotation
// line builds this one and only the two notes build the other.
const ZQCtlDef kQStatus[] = {
    {LineOtherDlg::IDC_QUOTATION_STATUS, CTL_TABLE, "QUOTATION_STATUS", 0, 0, 1, nullptr, VAL_NONE, "ZQQuotationStatus"}};
const ZQCtlDef kOldQty[] = {{LineOtherDlg::IDC_OLDQTY, CTL_NUMBER, "OLD_QTY", 0, 2, 1, nullptr, VAL_NONE, nullptr, DEC_QTY}};
const ZQCtlDef kCharge[] = {
    {LineOtherDlg::IDC_DELIVERYCHARGE, CTL_NUMBER, "DELLI_CHARGE", 6, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT}};
// The order of the entries matters in this list and the next, as OnOK stores the position chosen
// and not the text. An entry put in the middle would change the meaning of the numbers after it.
const ZQCtlDef kCreditResult[] = {
    {LineOtherDlg::IDC_RESULTSTOCK, CTL_FIXED, "RESULT_STOCK", 6, 2, 1, nullptr, VAL_NONE, "UPDATE_QTY_COST|NOT_UPDATE"}};
const ZQCtlDef kDebitResult[] = {
    {LineOtherDlg::IDC_RESULTSTOCK, CTL_FIXED, "RESULT_STOCK", 6, 2, 1, nullptr, VAL_NONE, "UPDATE_QTY_COST|UPDATE_COST|NOT_UPDATE"}};
const ZQCtlDef kComment[] = {{LineOtherDlg::IDC_COMMENT, CTL_TEXT, "COMMENT", 7, 0, 3}};
const ZQCtlDef kNoteComment[] = {{LineOtherDlg::IDC_NOTE_COMMENT, CTL_TEXT, "COMMENT", 7, 0, 3}};

// Ties a control to the member it edits, so that one loop can fill the eleven codes and another
// can read them.
struct Code {
    int id;
    QString LineOtherDlg::*member;
};
// Each id here must also be in kCommon, because the loops run for every kind without asking has.
const Code kCodes[] = {
    {LineOtherDlg::IDC_DEPART, &LineOtherDlg::m_DepartCode},     {LineOtherDlg::IDC_PROJECT, &LineOtherDlg::m_ProjectCode}, {LineOtherDlg::IDC_ALLOCATE, &LineOtherDlg::m_AllocateCode},
    {LineOtherDlg::IDC_COLOR, &LineOtherDlg::m_ColorCode},       {LineOtherDlg::IDC_SIZE, &LineOtherDlg::m_SizeCode},       {LineOtherDlg::IDC_STYLE, &LineOtherDlg::m_StyleCode},
    {LineOtherDlg::IDC_TYPE, &LineOtherDlg::m_TypeCode},         {LineOtherDlg::IDC_FORMAT, &LineOtherDlg::m_FormatCode},   {LineOtherDlg::IDC_CATEGORY, &LineOtherDlg::m_CategoryCode},
    {LineOtherDlg::IDC_GROUP, &LineOtherDlg::m_GroupCode},       {LineOtherDlg::IDC_BRAND, &LineOtherDlg::m_BrandCode},
};
} // namespace

// Only builds the controls. The caller sets the members after construction, so their values cannot
// be used before OnInitDialog.
CBILLDlgLineOther::CBILLDlgLineOther(Kind kind, int dialogId, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_kind(kind)
{
    auto* grid = new QGridLayout(this);
    CQDataSource* ds = &DataSource();
    ZQBuildFields(*this, this, grid, kCommon, ds);
    if (has(F_REFNO))
        ZQBuildFields(*this, this, grid, kRefNo, ds);
    if (has(F_REFPONO))
        ZQBuildFields(*this, this, grid, kRefPONo, ds);
    if (has(F_QSTATUS))
        ZQBuildFields(*this, this, grid, kQStatus, ds);
    if (has(F_OLDQTY))
        ZQBuildFields(*this, this, grid, kOldQty, ds);
    if (has(F_CHARGE))
        ZQBuildFields(*this, this, grid, kCharge, ds);
    if (m_kind == CreditNoteLine)
        ZQBuildFields(*this, this, grid, kCreditResult, ds);
    if (m_kind == DebitNoteLine)
        ZQBuildFields(*this, this, grid, kDebitResult, ds);
    // The comment takes the same cell under one of two ids. commentId makes the same choice when
    // the text is set and read.
    ZQBuildFields(*this, this, grid, has(F_RESULT) ? ZQCtlDefs(kNoteComment) : ZQCtlDefs(kComment), ds);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 9, 0, 1, 4);
}

bool CBILLDlgLineOther::has(int what) const { return (fieldsOf(m_kind) & what) != 0; }
int CBILLDlgLineOther::commentId() const { return has(F_RESULT) ? IDC_NOTE_COMMENT : IDC_COMMENT; }

bool CBILLDlgLineOther::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(m_ItemCode + QStringLiteral(" / ") + GetItemName(m_ItemCode));
    for (const Code& c : kCodes)
        ZQField(*this, c.id)->SetComboData(this->*c.member);
    ZQField(*this, IDC_NETAMOUNT)->SetData(m_NetAmount);
    ZQField(*this, IDC_HOMEAMOUNT)->SetData(m_HomeAmount);
    SetDlgItemText(commentId(), m_Comment);
    if (has(F_REFNO))
        SetDlgItemText(IDC_REFNO, m_RefNo);
    if (has(F_REFPONO))
        SetDlgItemText(IDC_REFPONO, m_RefPONo);
    if (has(F_QSTATUS))
        ZQField(*this, IDC_QUOTATION_STATUS)->SetComboData(m_QuotationStatus);
    if (has(F_OLDQTY))
        ZQField(*this, IDC_OLDQTY)->SetData(m_OldQty);
    if (has(F_CHARGE))
        ZQField(*this, IDC_DELIVERYCHARGE)->SetData(m_DeliveryCharge);
    // In this mode a note's effect on stock is shown but locked, while a quotation's two amounts
    // are open for typing; otherwise it is the reverse. The amounts of the other kinds are not
    // switched here.
    const bool alternative = ZQSalesDlgOpts().IsAlternativeMode != 0;
    if (has(F_RESULT)) {
        // A credit note's "nothing" is entry 1 of its list (2 is the debit note's).
        const int entry = m_kind == CreditNoteLine && m_ResultStock == 2 ? 1 : m_ResultStock;
        ZQField(*this, IDC_RESULTSTOCK)->SetComboData(entry);
        EnableControl(IDC_RESULTSTOCK, !alternative);
    }
    if (m_kind == QuotationLine) {
        EnableControl(IDC_NETAMOUNT, alternative);
        EnableControl(IDC_HOMEAMOUNT, alternative);
    }
    return true;
}

// Reads the controls under the same tests that OnInitDialog used to fill them, so a member whose
// field the kind lacks keeps the caller's value.
void CBILLDlgLineOther::OnOK()
{
    for (const Code& c : kCodes)
        this->*c.member = ZQField(*this, c.id)->GetComboData();
    m_NetAmount = ZQFieldNumber(*this, IDC_NETAMOUNT);
    m_HomeAmount = ZQFieldNumber(*this, IDC_HOMEAMOUNT);
    m_Comment = GetDlgItemText(commentId());
    if (has(F_REFNO))
        m_RefNo = GetDlgItemText(IDC_REFNO);
    if (has(F_REFPONO))
        m_RefPONo = GetDlgItemText(IDC_REFPONO);
    if (has(F_QSTATUS))
        m_QuotationStatus = ZQField(*this, IDC_QUOTATION_STATUS)->GetComboData();
    if (has(F_OLDQTY))
        m_OldQty = ZQFieldNumber(*this, IDC_OLDQTY);
    if (has(F_CHARGE))
        m_DeliveryCharge = ZQFieldNumber(*this, IDC_DELIVERYCHARGE);
    // A negative index is stored as 0, the entry that updates quantity and cost, so the member
    // never leaves here below 0.
    if (has(F_RESULT))
        m_ResultStock = qMax(0, ZQField(*this, IDC_RESULTSTOCK)->GetComboIndex());
    EndDialog(IDOK_CODE);
}
