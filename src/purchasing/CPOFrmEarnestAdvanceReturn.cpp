/*
 * Describes the return of a special advance as a ZQAdvanceKind and leaves the work to
 * ZQAdvanceForm, the same base that the advance itself uses. supplierReturn() sets the refund flag
 * and adds the controls that show the advance being returned. It must need nothing from the view,
 * because its result is the argument of the base constructor.
 */
#include "CPOFrmEarnestAdvanceReturn.h"

#include "ZQSupplierAdvance.h"
#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CPOFrmEarnestSpecailReturn);

namespace {

using R = CPOFrmEarnestSpecailReturn;
using K = ZQFormFields::FieldKind;

ZQAdvanceKind supplierReturn()
{
    ZQAdvanceKind k;
    k.supplier = true;
    k.numberAfterGroup = true;
    k.refund = true;
    // Here the main table is the refund table, while advanceTable names the other document, whose
    // balance the return lowers. Swapping the two would make the form store its records as
    // advances.
    k.table = k.refundTable = QStringLiteral("ZQAPReturnDepSpecial");
    k.advanceTable = QStringLiteral("ZQAPDepositSpecial");
    k.partyTable = QStringLiteral("ZQAP");
    k.partyColumn = QStringLiteral("ApCode");
    k.configKey = QStringLiteral("APEarnestSpecailReturnConfig");
    k.helpKey = QStringLiteral("APEARNESTRETURN_HELP");
    k.titleKey = QStringLiteral("20022");
    k.advanceListKey = QStringLiteral("APEarnestSpecailConfig");
    k.templateId = R::IDD;
    k.command = R::kCommand;
    k.logForm = R::kLogForm;
    k.glGroup = kReturnGLGroup;
    k.source = kReturnSource;
    k.formatGroup = kReturnFormatGroup;
    k.partyId = R::IDC_APCODE;
    k.nameId = R::IDC_APNAME;
    k.amountId = R::IDC_AMOUNT;
    k.docGroupId = R::IDC_DOCGROUP;
    // These four controls exist on the return alone: the advance's number, its amount, its open
    // balance and the supplier's balance.
    k.advanceId = R::IDC_ADVANCE;
    k.advanceAmountId = R::IDC_ADVANCE_AMOUNT;
    k.advanceBalanceId = R::IDC_ADVANCE_BALANCE;
    k.partyDebtId = R::IDC_AP_BALANCE;
    k.noParty = "CANNOT_SAVE_NOTAPCODE";
    k.noDate = "CANNOT_SAVE_NOTDOCDATE";
    k.logSave = "SAVE_PAYDEPOSIT";
    k.logDelete = "DELETE_PAYDEPOSIT";
    // The advance's number stands in row 1, before the supplier in row 2. Rows 7 and 8 hold the
    // figures of the advance and the supplier, apart from the amount being returned, which is in
    // row 1.
    k.fields = {
        {R::IDC_DOCNO, K::Number, "DOCNO", 0, 0},              {R::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
        {R::IDC_ADVANCE, K::Edit, "DOCNO_PAY", 1, 0},          {R::IDC_AMOUNT, K::Edit, "AMOUNT", 1, 2},
        {R::IDC_APCODE, K::Edit, "RETRUN_FOR", 2, 0},          {R::IDC_APNAME, K::Display, nullptr, 2, 2},
        {R::IDC_SALE, K::Edit, "Sale_Code", 3, 0},             {R::IDC_DEPART, K::Edit, "DEPART", 3, 2},
        {R::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},            {R::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {R::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},     {R::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
        {R::IDC_DOCGROUP, K::Edit, "BILLGROUP", 6, 0},         {R::IDC_DESCRIPTION, K::Edit, "MYDESCRIPTION", 6, 2},
        {R::IDC_ADVANCE_AMOUNT, K::Edit, "EARNEST_AMOUNT", 7, 0}, {R::IDC_ADVANCE_BALANCE, K::Edit, "EARNEST_BALANCE", 7, 2},
        {R::IDC_AP_BALANCE, K::Edit, "AP_BALANCE", 8, 0},
    };
    return k;
}

} // namespace

CPOFrmEarnestSpecailReturn::CPOFrmEarnestSpecailReturn() : ZQAdvanceForm(supplierReturn()) { ZQRegisterSpecialAdvances(); }

CPOFrmEarnestSpecailReturn::~CPOFrmEarnestSpecailReturn() = default;
