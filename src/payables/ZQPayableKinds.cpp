#include "ZQPayableKinds.h"

#include "CMyDlgBillProcessNew.h"

QString ZQPayableTable(int billType)
{
    switch (billType) {
    case kArInvoice: return QStringLiteral("ZQAPInvoice");
    case kArBroughtForward: return QStringLiteral("ZQAPInvBalance");
    case kArCreditNote: return QStringLiteral("ZQStkRefund");
    case kArDebitNote: return QStringLiteral("ZQDebitNote2");
    case kArOtherDebt: return QStringLiteral("ZQAPOtherDebt");
    case kArDeposit: return QStringLiteral("ZQAPDepositSpecial");
    default: return QString();
    }
}

const ZQSettlingKind kZQApStatement = {"ZQStatement", "ZQStatementSub", nullptr, -1, -1, -1, -1, 33090,
                                       "SAVE_BILL_STATEMENT", "DELETE_BILL_GOODS", "DELETE_BILL_GOODS", "PayBillAmount",
                                       false, true, "ApCode", "ZQAP", ZQPayableTable, CMyDlgBillProcessNew::RecountPayable,
                                       "CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT"};

// Its voucher (source 36) is made after the save from the posting format of
// payable write-offs (format group 37), by the conditions of the write-offs.
// The statements it takes are counted as the payment counts them: what a
// payment paid of them through a preparation included.
const ZQSettlingKind kZQApWriteOff = {.header = "ZQPayment2", .lines = "ZQPaymentSub2", .keptLines = nullptr, .saveFrom = -1,
                                      .source = 36, .glGroup = -1, .formatGroup = 37, .command = 33720, .logSave = "40009",
                                      .logDelete = "DELETE_PAYMENT_ZERO_AP", .logCancel = "DELETE_PAYMENT_ZERO_AP",
                                      .openColumn = "BillBalance", .movesCustomer = true, .billing = false,
                                      .partnerColumn = "ApCode", .partnerTable = "ZQAP", .billTable = ZQPayableTable,
                                      .recount = CMyDlgBillProcessNew::RecountPayable, .refuseEdit = "CANNOT_UPDATE_PAY",
                                      .refuseDelete = "CANNOT_DELETE_PAY", .noteHeader = "ZQStatement",
                                      .noteLines = "ZQStatementSub", .noteTakers = "ZQPaymentSub,ZQPaymentSub2",
                                      .preparedLines = "ZQPaymentTempSub", .preparedTaker = "ZQPaymentSub"};

namespace {
const bool registered = [] {
    ZQRegisterSettlingEffect(kZQApWriteOff);
    return true;
}();
} // namespace
