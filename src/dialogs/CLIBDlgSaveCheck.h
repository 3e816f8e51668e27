#pragma once
// The cheques a journal voucher records: number, bank (mode 0, received side)
// or bank book (other modes, paid side), due date, remark and amount.
//
// The caller sets m_Mode and m_pChqList, runs the dialog and, after IDOK,
// rebuilds its list from ChqLines() (the lines with a cheque number, in grid
// order). The caller's list is only read.

#include "CBaseDialog.h"
#include "ZQGridDialogShared.h"
#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;

class ZQ_DIALOGS_EXPORT CLIBDlgSaveCheck : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgSaveCheck(QWidget* parent = nullptr);
    ~CLIBDlgSaveCheck() override;

    int m_Mode = 0;               // 0 banks, otherwise bank books
    double m_ChqAmount = 0.0;     // out: total of the lines with a cheque number
    CBInputListWnd* m_Grid = nullptr;
    const ZQGLChqList* m_pChqList = nullptr;

    enum { ColChqNo, ColBank, ColDueDate, ColRemark, ColAmount };

    bool OnInitDialog() override;
    void AddChqLine(const _GLCHQ_LIST& r);
    void CalcChqTotal();
    void ShowChqTotal();

    ZQGLChqList ChqLines() const;

private:
    ZQGridDialogShared m_parts;
};
