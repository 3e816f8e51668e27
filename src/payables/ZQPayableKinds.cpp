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
    default: return QString();
    }
}

const ZQSettlingKind kZQApStatement = {"ZQStatement", "ZQStatementSub", nullptr, -1, -1, -1, -1, 33090,
                                       "SAVE_BILL_STATEMENT", "DELETE_BILL_GOODS", "DELETE_BILL_GOODS", "PayBillAmount",
                                       false, true, "ApCode", "ZQAP", ZQPayableTable, CMyDlgBillProcessNew::RecountPayable,
                                       "CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT"};

// Its voucher (source 36) is made after the save from the posting format of
// payable write-offs (format group 37), by the conditions of the write-offs.
const ZQSettlingKind kZQApWriteOff = {"ZQPayment2", "ZQPaymentSub2", nullptr, -1, 36, -1, 37, 33720,
                                      "40009", "DELETE_PAYMENT_ZERO_AP", "DELETE_PAYMENT_ZERO_AP", "BillBalance",
                                      true, false, "ApCode", "ZQAP", ZQPayableTable, CMyDlgBillProcessNew::RecountPayable,
                                      "CANNOT_UPDATE_PAY", "CANNOT_DELETE_PAY", "ZQStatement", "ZQStatementSub",
                                      "ZQPaymentSub,ZQPaymentSub2"};

namespace {
const bool registered = [] {
    ZQRegisterSettlingEffect(kZQApWriteOff);
    return true;
}();
} // namespace
