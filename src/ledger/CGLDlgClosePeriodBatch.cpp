/*
 * Supplies the rows and the needed slots of a period close to CGLDlgBatchHeader, which does the
 * rest; no behaviour is added here.
 */
#include "CGLDlgClosePeriodBatch.h"

// A row gives a control id, a caption and a slot; the batch number and the close code also name a
// table. The list after the rows holds the needed slots, and each of them has its row above.
CGLDlgClosePeriodBatch::CGLDlgClosePeriodBatch(QWidget* parent)
    : CGLDlgBatchHeader(IDD, "CLOSEPERIOD_DLG$ปิดงวดบัญชี",
                        {{IDC_BATCHNO, "POSTNO$เลขที่การผ่านรายการ", Slot::BatchNo, "ZQPostTrans"},
                         {IDC_DESCRIPTION, "DESCRIPTION$รายละเอียด", Slot::Description},
                         {IDC_CLOSECODE, "CLOSE_PERIOD_CODE$เลขที่ปิดงวด", Slot::CloseCode, "ZQClosePeriod"},
                         {IDC_OWNER, "CLOSE_PERIOD_OWNER$ผู้ปิดงวด", Slot::Owner},
                         {IDC_WORKSTATION, "COMNO_USERNAME$เครื่อง/ผู้ใช้", Slot::WorkStation},
                         {IDC_CHECK2, "CLOSE_PERIOD_CHECK2$ผู้ตรวจสอบ 2", Slot::Check2},
                         {IDC_CHECK1, "CLOSE_PERIOD_CHECK1$ผู้ตรวจสอบ 1", Slot::Check1},
                         {IDC_APPROVE, "APPROVE$ผู้อนุมัติ", Slot::Approver},
                         {IDC_DATE, "CLOSE_PERIOD_DATE$วันที่ปิดงวด", Slot::Date}},
                        {Slot::CloseCode, Slot::Approver, Slot::BatchNo}, parent)
{
}
