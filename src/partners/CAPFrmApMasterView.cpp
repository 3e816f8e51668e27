/*
 * Runs the supplier card as a header plus five pages on top of CZQPartnerFormView, which takes two
 * static tables describing the record and its header controls. Loading fills the header, detail
 * and credit pages from one rowset, while the contact, bank and item pages load their rows by
 * supplier code. Saving gathers the header and the first two pages into one card write, then lets
 * the three row pages save under the code. One tax rule links the person type on the detail page
 * to the rate on the credit page.
 */
#include "CAPFrmApMasterView.h"

#include "CAPPageMasterBank.h"
#include "CAPPageMasterCredit.h"
#include "CAPPageMasterDetail.h"
#include "CAPPageMasterItem.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQContactPage.h"
#include "ZQDataAccess.h"
#include "ZQPartnerOptions.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QKeyEvent>

ZQ_REGISTER_VIEW(CAPFrmApMasterView);

namespace {
using V = CAPFrmApMasterView;
const ZQCtlDef kHeader[] = {
    {V::IDC_NAME1, CTL_TEXT, "APNAME1", 1, 0, 2, "Name1", VAL_TEXT},
    {V::IDC_NAME2, CTL_TEXT, "ENGLISH_NAME", 2, 0, 2, "Name2", VAL_TEXT},
    {V::IDC_ADDRESS, CTL_MULTI, "Address_Of_Document", 3, 0, 2, "Address", VAL_TEXT},
    {V::IDC_TYPE, CTL_TABLE, "AP_TYPE_CODE", 4, 0, 1, "TypeCode", VAL_CODE, "ZQApType"},
    {V::IDC_GROUP, CTL_TABLE, "AP_GROUP_CODE", 5, 0, 1, "GroupCode", VAL_CODE, "ZQApGroup"},
    {V::IDC_STATUS, CTL_FIXED, "AP_STATUS", 6, 0, 1, "ActiveStatus", VAL_ACTIVE, "AR_ACTIVE|AR_INACTIVE"},
    {V::IDC_PICNAME, CTL_HIDDEN, nullptr, 6, 2, 1, "PicFileName", VAL_TEXT},
};

// The code control is not a row of kHeader; it reaches the base through IDC_CODE here. The name
// and picture IDs appear in both tables and must stay the same in each.
const ZQPartnerKind kKind{"Ap", 1, "ZQAP", "ApTransConfig", "APMASTER_HELP", V::kCommand, V::IDD, V::IDC_CODE,
                          V::IDC_TAB, V::IDC_NAME1, V::IDC_NAME2, V::IDC_PICNAME, "SAVE_AP", "DELETE_AP",
                          "CANNOT_SAVE_NOTAPCODE",
                          {"ZQAPInvoice", "ZQStkRefund", "ZQDebitNote2", "ZQApInvBalance", "ZQApOtherDebt",
                           "ZQPurchaseOrder"},
                          "ApCode",
                          {{"ZQApBankBook", "ApCode"}}};
} // namespace

CAPFrmApMasterView::CAPFrmApMasterView() : CZQPartnerFormView(IDD, kKind, kHeader)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("42001")));
    m_detail = new CAPPageMasterDetail(this);
    m_credit = new CAPPageMasterCredit(this);
    m_contact = new CZQContactPage(30813, kContactType, 1337, false, this);
    m_contact->SetPageKeys(1, 0);
    m_bank = new CAPPageMasterBank(this);
    m_item = new CAPPageMasterItem(this);
    // Pages are added in the order of the PAGE_ enum, which GotoPage(PAGE_DETAIL) counts on; a new
    // page needs its place in both.
    AddPage(m_detail, "DETAIL");
    AddPage(m_credit, "CREDIT");
    AddPage(m_contact, "DETAIL_CONTANCT");
    AddPage(m_bank, "DETAIL_BOOK_ACCOUNT");
    AddPage(m_item, "GOODS_DISTRIBUTE");
    // The address takes Enter as a new line: Ctrl+Enter goes on to the first page.
    if (QWidget* address = GetDlgItem(IDC_ADDRESS)) {
        address->installEventFilter(this);
        // A Qt event filter does not cover child widgets, so an inner editor that holds the focus
        // needs its own.
        for (QWidget* child : address->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    ZQField(*m_detail, CAPPageMasterDetail::IDC_PERSON_TYPE)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_SELCHANGE)
            ApplyNaturalPersonTaxRate();
        return false;
    });
}

bool CAPFrmApMasterView::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            GotoPage(PAGE_DETAIL);
            // Returning true consumes the key, so the address gets no line break from it.
            return true;
        }
    }
    return CZQPartnerFormView::eventFilter(watched, e);
}

// Acts only with the option on and combo index 0; otherwise the rate stays as it is.
void CAPFrmApMasterView::ApplyNaturalPersonTaxRate()
{
    if (ZQPartnerOptions::Get().taxAndAmount && ZQField(*m_detail, CAPPageMasterDetail::IDC_PERSON_TYPE)->GetComboIndex() == 0)
        ZQField(*m_credit, CAPPageMasterCredit::IDC_TAXRATE)->SetData(QStringLiteral("0.0"));
}

void CAPFrmApMasterView::OnClearData()
{
    ClearHeader();
    EnableControl(IDC_CHANGE_CODE, false);
    ApplyNaturalPersonTaxRate();
}

void CAPFrmApMasterView::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    LoadHeader(rs);
    m_detail->LoadFields(rs);
    m_credit->LoadFields(rs);
    m_contact->LoadRows(code);
    m_bank->LoadRows(code);
    m_item->LoadRows(code);
    // Must follow both LoadFields calls: it reads the loaded person type and overwrites the loaded
    // rate. With the option on and index 0, a stored 7 shows as 0.0.
    ApplyNaturalPersonTaxRate();
    GotoDlgCtrl(IDC_STATUS);
}

int CAPFrmApMasterView::ConfirmSaveData()
{
    if (!ConfirmCode())
        return 0;
    ApplyNaturalPersonTaxRate();
    const ZQPartnerOptions& o = ZQPartnerOptions::Get();
    // Index 0 is exempt because its rate has just been set to 0.0. With the option on, index 1 and
    // rate 0 shows the message and returns 0.
    if (o.taxAndAmount && ZQField(*m_detail, CAPPageMasterDetail::IDC_PERSON_TYPE)->GetComboIndex() != 0
        && ZQFieldNumber(*m_credit, CAPPageMasterCredit::IDC_TAXRATE) <= 0) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("TAXRATE_NOT_GIVEN")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    GotoDlgCtrl(o.manualNumbering ? IDC_CODE : IDC_STATUS);
    return 1;
}

bool CAPFrmApMasterView::OnSaveData()
{
    const bool isNew = IsNewRecord();
    const QString code = Code();
    // Empty for a new record; otherwise the key before this save, so the row pages get both codes
    // if the code was changed.
    const QString oldCode = isNew ? QString() : CurrentKey();
    SaveHeader();
    m_detail->SaveFields(*this);
    m_credit->SaveFields(*this);
    AddFieldForSave(QStringLiteral("DefContactCode"), m_contact->DefaultContact());
    if (!WriteCard())
        return false;
    // Runs only after the card is written, and the first page that fails keeps the later ones and
    // the log entry from running.
    if (!m_contact->SaveRows(code, oldCode) || !m_bank->SaveRows(code, oldCode) || !m_item->SaveRows(code, oldCode))
        return false;
    LogSave(isNew);
    return true;
}

bool CAPFrmApMasterView::OnDeleteData()
{
    // Taken before the base delete, since the contact rows are removed by this code afterwards,
    // and only if that delete succeeds.
    const QString code = CurrentKey();
    return CZQPartnerFormView::OnDeleteData() && m_contact->DeleteRows(code);
}
