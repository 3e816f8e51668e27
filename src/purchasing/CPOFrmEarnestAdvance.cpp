/*
 * Describes the supplier's special advance as one ZQAdvanceKind value and passes it to the base
 * ZQAdvanceForm, so this view has tables, ids and message keys but no behaviour of its own.
 * supplierAdvance() runs before the base is constructed, which is why it is a free function that
 * reads only constants of the class. The constructor body then calls ZQRegisterSpecialAdvances(),
 * as the return form does.
 */
#include "CPOFrmEarnestAdvance.h"

#include "ZQSupplierAdvance.h"
#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CPOFrmEarnestSpecail);

namespace {

using A = CPOFrmEarnestSpecail;
using K = ZQFormFields::FieldKind;

ZQAdvanceKind supplierAdvance()
{
    ZQAdvanceKind k;
    k.supplier = true;
    k.numberAfterGroup = true;
    // The advance is this form's own document, so the main table and the advance table are one;
    // the return form pairs its main table with refundTable instead.
    k.table = k.advanceTable = QStringLiteral("ZQAPDepositSpecial");
    k.refundTable = QStringLiteral("ZQAPReturnDepSpecial");
    k.partyTable = QStringLiteral("ZQAP");
    k.partyColumn = QStringLiteral("ApCode");
    k.configKey = QStringLiteral("APEarnestSpecailConfig");
    k.helpKey = QStringLiteral("APEARNEST_HELP");
    k.titleKey = QStringLiteral("20021");
    k.partyListKey = QStringLiteral("ApTransConfig");
    k.templateId = A::IDD;
    k.command = A::kCommand;
    k.logForm = A::kLogForm;
    k.glGroup = kAdvanceGLGroup;
    k.source = kAdvanceSource;
    k.formatGroup = kAdvanceFormatGroup;
    k.partyId = A::IDC_APCODE;
    k.nameId = A::IDC_APNAME;
    k.amountId = A::IDC_AMOUNT;
    k.balanceId = A::IDC_BALANCE;
    k.docGroupId = A::IDC_DOCGROUP;
    k.wrongParty = "SET_APCODE_WRONG";
    k.noParty = "CANNOT_SAVE_NOTAPCODE";
    k.noDate = "CANNOT_SAVE_NOTDOCDATE";
    k.logSave = "SAVE_PAYDEPOSIT";
    k.logDelete = "DELETE_PAYDEPOSIT";
    k.logCancel = "CANCEL_PAYDEPOSIT";
    k.movementCaption = {"20021"};
    k.movementHeader = {"DAILY_REF_DPOSIYPAY"};
    k.editableAfterUse = true;
    // Row and label column close each entry: labels stand in columns 0 and 2, so row 7 shows the
    // amount paid and, beside it, what is still open. The supplier's name has a null label because
    // it continues the code on its row.
    k.fields = {
        {A::IDC_DOCNO, K::Number, "DOCNO_PAY", 0, 0},       {A::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {A::IDC_APCODE, K::Edit, "APCODE", 1, 0},           {A::IDC_APNAME, K::Display, nullptr, 1, 2},
        {A::IDC_SALE, K::Edit, "Sale_Code", 2, 0},          {A::IDC_DEPART, K::Edit, "DEPART", 2, 2},
        {A::IDC_PROJECT, K::Edit, "PROJECT", 3, 0},         {A::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 2},
        {A::IDC_CREDITDAY, K::Edit, "CREDITDAY_PAY", 4, 0}, {A::IDC_DUEDATE, K::Edit, "DELIVERY_DATE", 4, 2},
        {A::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},  {A::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
        {A::IDC_DOCGROUP, K::Edit, "DOCGROUP", 6, 0},       {A::IDC_REMARK, K::Edit, "REMARK", 6, 2},
        {A::IDC_AMOUNT, K::Edit, "PAYMENT_AMOUNT", 7, 0},   {A::IDC_BALANCE, K::Edit, "DEPOSIT_BALANCE", 7, 2},
    };
    return k;
}

} // namespace

CPOFrmEarnestSpecail::CPOFrmEarnestSpecail() : ZQAdvanceForm(supplierAdvance()) { ZQRegisterSpecialAdvances(); }

CPOFrmEarnestSpecail::~CPOFrmEarnestSpecail() = default;
