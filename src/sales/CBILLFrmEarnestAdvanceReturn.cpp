/*
 * Sets up the refund of a customer's advance purely as data: customerRefund fills the description
 * and the constructor hands it to the shared advance form, with no method of that form overridden
 * here.
 */
#include "CBILLFrmEarnestAdvanceReturn.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CBILLFrmEarnestSpecailReturn);

namespace {

using R = CBILLFrmEarnestSpecailReturn;
using K = ZQFormFields::FieldKind;

// What is not set keeps the default of ZQAdvanceKind. No log key for cancelling is given, in line
// with a refund being taken back by deletion.
ZQAdvanceKind customerRefund()
{
    ZQAdvanceKind k;
    k.refund = true;
    // The document edited here is the refund, so its table doubles as the refund table, while the
    // advance it draws on is named separately below.
    k.table = k.refundTable = QStringLiteral("ZQReturnDepSpecial");
    k.advanceTable = QStringLiteral("ZQARDepositSpecial");
    k.partyTable = QStringLiteral("ZQAR");
    k.partyColumn = QStringLiteral("ArCode");
    k.configKey = QStringLiteral("ARReturnDepositSpecialConfig");
    k.helpKey = QStringLiteral("RETURNEARNEST_HELP");
    k.titleKey = QStringLiteral("300602");
    k.advanceListKey = QStringLiteral("ARDepositSpecialConfig");
    k.templateId = R::IDD;
    k.command = R::kCommand;
    k.logForm = R::kLogForm;
    k.glGroup = R::kGLGroup;
    k.source = R::kSource;
    k.formatGroup = 41;
    k.partyId = R::IDC_ARCODE;
    k.nameId = R::IDC_ARNAME;
    k.amountId = R::IDC_AMOUNT;
    k.docGroupId = R::IDC_DOCGROUP;
    // These controls belong to the refund alone: the advance it names, that advance's amount and
    // open balance, and the customer's balance. The advance form leaves their ids unset.
    k.advanceId = R::IDC_ADVANCE;
    k.advanceAmountId = R::IDC_ADVANCE_AMOUNT;
    k.advanceBalanceId = R::IDC_ADVANCE_BALANCE;
    k.partyDebtId = R::IDC_AR_BALANCE;
    k.noParty = "CANNOT_SAVE_NOTArCode";
    k.noDate = "INSERT_DOCDATE";
    k.notOpen = "ADVANCE_RECEIPT_NOT_OPEN";
    k.logSave = "SAVE_PAYDEPOSIT";
    k.logDelete = "DELETE_PAYDEPOSIT";
    k.editableAfterUse = true;
    // The rows run from 0 to 8, two fields to a row, and the customer's balance stands alone on
    // the last one.
    k.fields = {
        {R::IDC_DOCNO, K::Number, "DOCNO", 0, 0},                 {R::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
        {R::IDC_ADVANCE, K::Edit, "DOCNO_EARNEST", 1, 0},         {R::IDC_AMOUNT, K::Edit, "AMOUNT", 1, 2},
        {R::IDC_ARCODE, K::Edit, "RETRUN_FOR", 2, 0},             {R::IDC_ARNAME, K::Display, nullptr, 2, 2},
        {R::IDC_SALE, K::Edit, "Sale_Code", 3, 0},                {R::IDC_DEPART, K::Edit, "DEPART", 3, 2},
        {R::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},               {R::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {R::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},        {R::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
        {R::IDC_DOCGROUP, K::Edit, "BILLGROUP", 6, 0},            {R::IDC_REMARK, K::Edit, "MYDESCRIPTION", 6, 2},
        {R::IDC_ADVANCE_AMOUNT, K::Edit, "EARNEST_AMOUNT", 7, 0}, {R::IDC_ADVANCE_BALANCE, K::Edit, "EARNEST_BALANCE", 7, 2},
        {R::IDC_AR_BALANCE, K::Edit, "AR_BALANCE", 8, 0},
    };
    return k;
}

} // namespace

CBILLFrmEarnestSpecailReturn::CBILLFrmEarnestSpecailReturn() : ZQAdvanceForm(customerRefund()) {}

CBILLFrmEarnestSpecailReturn::~CBILLFrmEarnestSpecailReturn() = default;
