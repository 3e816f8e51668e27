/*
 * Supplies the declaration that turns the shared register form into the register of paid cheques,
 * and adds its own print step, which passes the ranges chosen in a dialog to PrintCheques.
 */
#include "CCQFrmChqOutRegister.h"

#include "CLIBDlgSelectForm.h"
#include "CZQObForm.h"
#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCQFrmCheqOut);

namespace {
using F = ZQChqRegisterField;
} // namespace

const ZQChqRegisterDecl& CCQFrmCheqOut::Declaration()
{
    // The four status texts and four info texts share the status number as index. Kinds 6 and 7
    // must not meet a SaveFrom, which runs from -1 to 3 here.
    static const ZQChqRegisterDecl d{
        ZQChqRegister::Paid, 30834, 33216, 62, "60022$ทะเบียนเช็คจ่าย", "CQFrmCheqOutConfig", "CHEQOUT_HELP",
        "ChqNumber", "PaymentDate", "ApCode", "ZQAP", "ApTransConfig", "Can not Find ApCode",
        {"CB_CHEQ_TYPE_1", "CB_CHEQ_TYPE_3", "CB_CHEQ_TYPE_5", "PREPAIR_PAYMENT"},
        {{"UPDATE_CHQPAYID", 1, 4, false}, {"UPDATE_CHQPAYPASSID", 1, 2, false}, {"UPDATE_CHQPAYRETID", 1, 2, false},
         {"UPDATE_CHQPAYCANCELID", 1, 2, false}},
        "ZQPayMoney", 2,
        {{0, "PAY_EARNEST", 20196}, {1, "BUY_GOOD_SERVICE", 20076}, {2, "42006", 33092}, {3, "PAY_OTHER", 33292},
         {-1, "GL", 33447}},
        {{6, "ZQChqOutPassSub", "60070"}, {7, "ZQChqOutCancelSub", "60080"}},
        "CANNOT_SAVE_NO_CHQPAY", "CANNOT_SAVE_NO_APCODE", "CANNOT_SAVE_NO_CHQNO", ZQChqRegisterDecl::BookAlways,
        "MSG_CHQOUT_DUPLICATE",
        ZQChqRegisterFields({"CHEQ_PAY_DATE", "PaymentDate", "APCODE", "ApCode", "CHEQ_PAY_NO", "ChqNumber", "BOOK_NO", "CHEQ_PAY_STATUS"},
                            {1240, F::Code, "CHQ_EXTEND_STATUS", "ExtendStatus", "ZQChqStatus", 0, 0}, {})};
    return d;
}

CCQFrmCheqOut::CCQFrmCheqOut() : ZQChqRegisterForm(Declaration()) {}

void CCQFrmCheqOut::OnPrintForm()
{
    const QList<QPair<QString, QString>> choices = PrintFormChoices();
    QStringList names;
    for (const auto& c : choices)
        names << c.first;
    CLIBDlgSelectForm dlg(this);
    // The dialog receives a pointer to the local list, which must outlive DoModal. Both ranges
    // start as the single document and cheque on show.
    dlg.m_FormNames = &names;
    dlg.m_FromNo = dlg.m_ToNo = GetDlgItemText(IDC_DOCNO).trimmed();
    dlg.m_FromChq = dlg.m_ToChq = Text(IDC_NUMBER);
    const int result = dlg.DoModal();
    // Results other than print and preview end here without printing.
    if (result != CLIBDlgSelectForm::ResultPrint && result != CLIBDlgSelectForm::ResultPreview)
        return;
    QString file;
    // The dialog returns the form's display name, so it is matched back to its file.
    for (const auto& c : choices)
        if (c.first == dlg.m_FormName)
            file = c.second;
    PrintCheques(file, dlg.m_FromNo, dlg.m_ToNo, dlg.m_FromChq, dlg.m_ToChq,
                 result == CLIBDlgSelectForm::ResultPrint ? ZQPrintTarget::Printer : ZQPrintTarget::Preview);
}
