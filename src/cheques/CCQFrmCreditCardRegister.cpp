/*
 * Describes the card charge register as data for the common register form, which does the loading,
 * saving and printing. The constructor hands over the one declaration, and the form keeps its own
 * copy.
 */
#include "CCQFrmCreditCardRegister.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCQFrmCreditCard);

namespace {
using F = ZQChqRegisterField;
} // namespace

const ZQChqRegisterDecl& CCQFrmCreditCard::Declaration()
{
    // Values follow the member order of ZQChqRegisterDecl, so a member added there needs its value
    // at the same place here. The empty last field has id 0, which means no extra field after the
    // status.
    static const ZQChqRegisterDecl d{
        ZQChqRegister::Card, 30835, 33217, 66011, "60023$ทะเบียนสลิปบัตรเครดิต", "CQFrmCreditCardConfig", "CREDIT_HELP",
        "CreditCardNo", "ReceiveDate", "ArCode", "ZQAR", "ArTransConfig", "Can not find ar",
        {"CB_CREDITCARD_TYPE_1", "CB_CREDITCARD_TYPE_2", "CHQREG_CARD_CANCELLED"},
        {{"UPDATE_CARDID", 2, 4, false}, {"UPDATE_CARDAPPID", 2, 4, false}, {"UPDATE_CARDCANID", 2, 4, false}},
        "ZQRecMoney", 1,
        ZQChqReceiptMoneyKinds(),
        {{4, "ZQCreditPassSub", "CREDIT_PASS"}, {5, "ZQCreditCancelSub", "GLFOR_CANCEL_CREDITCARD"}},
        "CANNOT_SAVE_NO_CREDITDATE", "CANNOT_SAVE_NOTARCODE", "CANNOT_SAVE_NO_CREDITNO", ZQChqRegisterDecl::BookFree,
        nullptr,
        ZQChqRegisterFields({"CREDITCARD_RECE_DATE", "ReceiveDate", "ARCODE", "ArCode", "CREDITCARD_NO", "CreditCardNo", "BANK_BOOK_NO", "CREDITCARD_STATUS"},
                            {1240, F::Code, "Sale_Code", "SaleCode", "ZQSale", 0, 0}, {})};
    return d;
}

CCQFrmCreditCard::CCQFrmCreditCard() : ZQChqRegisterForm(Declaration()) {}
