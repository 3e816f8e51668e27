/*
 * Supplies the rows and the needed slots of a year close to CGLDlgBatchHeader and adds no
 * behaviour.
 */
#include "CGLDlgCloseYearBatch.h"

// With no BatchNo row, that slot is also absent from the needed list; the two lists have to agree,
// or a value would be demanded that cannot be typed here.
CGLDlgCloseYearBatch::CGLDlgCloseYearBatch(QWidget* parent)
    : CGLDlgBatchHeader(IDD, "CLOSEPERIOD_DLG$ปิดงวดบัญชี",
                        {{IDC_DESCRIPTION, "DESCRIPTION$รายละเอียด", Slot::Description},
                         {IDC_CLOSECODE, "CLOSE_YEAR_CODE$เลขที่ปิดบัญชีสิ้นปี", Slot::CloseCode, "ZQClosePeriod"},
                         {IDC_OWNER, "CLOSE_YEAR_OWNER$ผู้ปิดบัญชีสิ้นปี", Slot::Owner},
                         {IDC_WORKSTATION, "COMNO_USERNAME$เครื่อง/ผู้ใช้", Slot::WorkStation},
                         {IDC_CHECK2, "CLOSE_PERIOD_CHECK2$ผู้ตรวจสอบ 2", Slot::Check2},
                         {IDC_CHECK1, "CLOSE_PERIOD_CHECK1$ผู้ตรวจสอบ 1", Slot::Check1},
                         {IDC_APPROVE, "APPROVE$ผู้อนุมัติ", Slot::Approver},
                         {IDC_DATE, "CLOSE_YEAR_DATE$วันที่ปิดบัญชีสิ้นปี", Slot::Date}},
                        {Slot::CloseCode, Slot::Approver}, parent)
{
}
