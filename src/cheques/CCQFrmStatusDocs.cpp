/*
 * Holds the settings of the ten cheque and card status documents and registers their forms as
 * views. Each Declaration builds one constant on its first call and returns a reference to it,
 * which the class's constructor passes to the common form. The line table named first in each is
 * also the key of ZQChqStatusKinds, where the register and the status given to its rows are set.
 * The two lists must therefore name the same tables.
 */
#include "CCQFrmStatusDocs.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCQFrmCheqInDeposit);
ZQ_REGISTER_VIEW(CCQFrmCheqInPass);
ZQ_REGISTER_VIEW(CCQFrmCheqInReturn);
ZQ_REGISTER_VIEW(CCQFrmCheqInDeposit2);
ZQ_REGISTER_VIEW(CCQFrmCheqInCancel);
ZQ_REGISTER_VIEW(CCQFrmCheqInSale);
ZQ_REGISTER_VIEW(CCQFrmCheqOutPass);
ZQ_REGISTER_VIEW(CCQFrmCheqOutCancel);
ZQ_REGISTER_VIEW(CCQFrmCreditPass);
ZQ_REGISTER_VIEW(CCQFrmCreditCancel);

// Takes only cheques on hand; one that came back from the bank goes through CCQFrmCheqInDeposit2.
const ZQChqStatusForm& CCQFrmCheqInDeposit::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInDeposSub", 30805, 33218, "60030$บันทึกนำฝากเช็ครับ", "CQFrmCheqInDepositConfig", "CHEQINDEPOSIT_HELP",
                                   ZQChqStatusForm::ByReceiveDate, -1, ZQChqStatusForm::NoChoice, true, false, ZQChqStatusForm::PrintDepositSlip,
                                   true};
    return f;
}

// Takes cheques on hand as well as deposited ones, so a deposit document need not come first.
const ZQChqStatusForm& CCQFrmCheqInPass::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInPassSub", 30806, 33219, "60040$บันทึกเช็ครับผ่าน", "CQFrmCheqInPassConfig", "CHEQINPASS_HELP",
                                   ZQChqStatusForm::ByDueDate, -1, ZQChqStatusForm::NoChoice, true};
    return f;
}

// Takes cheques that were cleared or deposited again, not those merely deposited.
const ZQChqStatusForm& CCQFrmCheqInReturn::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInRetSub", 30862, 33489, "60110$บันทึกเช็ครับคืน", "CQFrmCheqInReturnConfig", "CHEQINRETURN_HELP",
                                   ZQChqStatusForm::ByReceiveDate, -1, ZQChqStatusForm::NoChoice, true, false, ZQChqStatusForm::PrintReturned};
    return f;
}

// Takes returned cheques only.
const ZQChqStatusForm& CCQFrmCheqInDeposit2::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInDepo2Sub", 350, 33490, "60120$บันทึกนำเช็คฝากใหม่", "CQFrmCheqInDeposit2Config", "CHEQINDEPOSIT2_HELP",
                                   ZQChqStatusForm::ByReceiveDate, -1, ZQChqStatusForm::NoChoice, true, false, ZQChqStatusForm::PrintDepositSlip};
    return f;
}

// The line's cancel type names the one status the cheque must have: 0 on hand, 1 cleared, 2
// deposited, 3 deposited again, 4 returned. A type 1 line on a deposited cheque is refused.
const ZQChqStatusForm& CCQFrmCheqInCancel::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInCancelSub", 30807, 33220, "60050$บันทึกยกเลิกเช็ครับ", "CQFrmCheqInCancelConfig", "CHEQINCANCEL_HELP",
                                   ZQChqStatusForm::NoDate, -1, ZQChqStatusForm::CancelTypes, false};
    return f;
}

// Takes cheques on hand only, so a deposited cheque cannot be discounted.
const ZQChqStatusForm& CCQFrmCheqInSale::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqInSaleSub", 30860, 33221, "60060$บันทึกขายลดเช็ครับ", "CQFrmCheqInSaleConfig", "CHEQINSALE_HELP",
                                   ZQChqStatusForm::ByReceiveDate, -1, ZQChqStatusForm::NoChoice, false};
    return f;
}

// Takes issued cheques only; a prepared one is refused.
const ZQChqStatusForm& CCQFrmCheqOutPass::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqOutPassSub", 30808, 33222, "60070$บันทึกเช็คจ่ายผ่าน", "CQFrmCheqOutPassConfig", "CHEQOUTPASS_HELP",
                                   ZQChqStatusForm::ByDueDate, 1, ZQChqStatusForm::NoChoice, true};
    return f;
}

// Cancel type 1 takes a cleared cheque, and any other value an issued one.
const ZQChqStatusForm& CCQFrmCheqOutCancel::Declaration()
{
    static const ZQChqStatusForm f{"ZQChqOutCancelSub", 30809, 33223, "60080$บันทึกยกเลิกเช็คจ่าย", "CQFrmCheqOutCancelConfig", "CHEQOUTCANCEL_HELP",
                                   ZQChqStatusForm::NoDate, 1, ZQChqStatusForm::ClearedBox, true};
    return f;
}

// Takes slips not yet cashed, and cashing also lowers the customer's CreditOnHand.
const ZQChqStatusForm& CCQFrmCreditPass::Declaration()
{
    static const ZQChqStatusForm f{"ZQCreditPassSub", 30848, 33224, "60090$บันทึกขึ้นเงินสลิปบัตรเครดิต", "CQFrmCreditPassConfig", "CREDITPASS_HELP",
                                   ZQChqStatusForm::ByReceiveDate, -1, ZQChqStatusForm::NoChoice, true, true};
    return f;
}

// Takes slips not yet cashed, so a cashed slip cannot be cancelled by this document.
const ZQChqStatusForm& CCQFrmCreditCancel::Declaration()
{
    static const ZQChqStatusForm f{"ZQCreditCancelSub", 30852, 33225, "60100$บันทึกยกเลิกสลิปบัตรเครดิต", "CQFrmCreditCancelConfig", "CREDITCANCEL_HELP",
                                   ZQChqStatusForm::NoDate, -1, ZQChqStatusForm::NoChoice, false};
    return f;
}
