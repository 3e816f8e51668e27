#include "CGLDlgPostBatch.h"

#include "CZQSMainFrame.h"
#include "ZQTexts.h"
#include "ZQUi.h"

CGLDlgPostBatch::CGLDlgPostBatch(QWidget* parent)
    : CGLDlgBatchHeader(IDD, "POST_DLG$ผ่านรายการ",
                        {{IDC_DATE, "POST_DATE$วันที่ผ่านรายการ", Slot::Date},
                         {IDC_TAX_COUNT, "POST_TAX_COUNT$จำนวนรายการภาษี", Slot::Count},
                         {IDC_DESCRIPTION, "DESCRIPTION$รายละเอียด", Slot::Description},
                         {IDC_BATCHNO, "POSTNO$เลขที่การผ่านรายการ", Slot::BatchNo, "ZQPostTrans"},
                         {IDC_TRANS_COUNT, "POST_NUMBER$จำนวนรายการ", Slot::Count},
                         {IDC_OWNER, "OWNER_POST$ผู้ผ่านรายการ", Slot::Owner},
                         {IDC_WORKSTATION, "COMNO_USERNAME$เครื่อง/ผู้ใช้", Slot::WorkStation},
                         {IDC_CHQ_COUNT, "CHECK_COUNT$จำนวนรายการเช็ค", Slot::Count},
                         {IDC_CHECK2, "POST_CHECK2$ผู้ตรวจสอบ 2", Slot::Check2},
                         {IDC_CHECK1, "POST_CHECK1$ผู้ตรวจสอบ 1", Slot::Check1},
                         {IDC_APPROVE, "POST_APPROVE$ผู้อนุมัติ", Slot::Approver}},
                        {Slot::BatchNo, Slot::Approver}, parent)
{
}

void CGLDlgPostBatch::FillFixedFields()
{
    CGLDlgBatchHeader::FillFixedFields();
    SetDlgItemText(IDC_TAX_COUNT, QString::number(m_TaxCount));
    SetDlgItemText(IDC_TRANS_COUNT, QString::number(m_TransCount));
    SetDlgItemText(IDC_CHQ_COUNT, QString::number(m_ChqCount));
}

bool CGLDlgPostBatch::ValidateFields()
{
    if (!CGLDlgBatchHeader::ValidateFields())
        return false;
    if (m_Header.batchNo.size() > 20) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_ERROR_POSNO_LANGHTOVER20")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}
