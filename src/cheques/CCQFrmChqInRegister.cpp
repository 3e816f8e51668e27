/*
 * Supplies the data that makes the shared register form a register of received cheques; the
 * constructor only hands this declaration to ZQChqRegisterForm, and the cheque flow view reads its
 * money kinds too.
 */
#include "CCQFrmChqInRegister.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCQFrmCheqIn);

namespace {
using F = ZQChqRegisterField;
} // namespace

const ZQChqRegisterDecl& CCQFrmCheqIn::Declaration()
{
    // Status texts and info texts are both indexed by status number, so the two lists must keep
    // the same order and length. Move kinds 5 to 10 stay clear of SaveFrom -1 to 3, because the
    // source list resolves one kind column against both: 5 can only be ZQChqInDeposSub.
    static const ZQChqRegisterDecl d{
        ZQChqRegister::Received, 176, 33215, 6, "60021$ทะเบียนเช็ครับ", "CQFrmCheqInConfig", "CHEQIN_HELP",
        "ChqNumber", "ReceiveDate", "ArCode", "ZQAR", "ArTransConfig", "NO_AR",
        {"CB_CHEQ_TYPE_1", "CB_CHEQ_TYPE_2", "CB_CHEQ_TYPE_3", "CB_CHEQ_TYPE_4", "CB_CHEQ_TYPE_5", "CB_CHEQ_TYPE_6",
         "CB_CHEQ_TYPE_7"},
        {{"UPDATE_CHQID", 2, 4, false}, {"UPDATE_CHQIN_ID", 1, 2, false}, {"UPDATE_CHQPASS_ID", 1, 2, true},
         {"UPDATE_CHQRETURN_ID", 1, 2, false}, {"UPDATE_CANCEL_CHQIN_ID", 1, 2, false}, {"UPDATE_SAVE_CHQSALE_ID", 2, 4, false},
         {"UPDATE_SAVE_CHQRET_ID", 2, 4, false}},
        "ZQRecMoney", 2,
        ZQChqReceiptMoneyKinds(),
        {{5, "ZQChqInDeposSub", "60030"}, {6, "ZQChqInPassSub", "60040"}, {7, "ZQChqInCancelSub", "60050"},
         {8, "ZQChqInRetSub", "60110"}, {9, "ZQChqInDepo2Sub", "60120"}, {10, "ZQChqInSaleSub", "CB_CHEQ_TYPE_6"}},
        "CANNOT_SAVE_NO_CHQDAY", "CANNOT_SAVE_NOTARCODE", "CANNOT_SAVE_NO_CHQNO", ZQChqRegisterDecl::BookUnlessOnHand,
        "Chq Number Duplicate !!!",
        ZQChqRegisterFields({"CHEQ_RECE_DATE", "ReceiveDate", "ARCODE", "ArCode", "CHEQ_RECE_NO", "ChqNumber", "BANK_BOOK_NO", "CHEQ_RECE_STATUS"},
                            {1240, F::Code, "Sale_Code", "SaleCode", "ZQSale", 0, 0}, {1241, F::Code, "CHQ_EXTEND_STATUS", "ExtendStatus", "ZQChqStatus", 0, 0})};
    return d;
}

CCQFrmCheqIn::CCQFrmCheqIn() : ZQChqRegisterForm(Declaration()) {}
