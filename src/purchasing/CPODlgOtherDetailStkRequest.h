#pragma once
// The other details of one purchase requisition line (dialog 542): its
// project, allocation, department, colour, size and style codes, each from
// its master list, and the line's comment. The window title names the item.
// The form fills the members, opens the dialog and on IDOK reads them back.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailStkRequest : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 542 };
    enum {
        IDC_OK = 1020,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_DEPART = 1035,
        IDC_COLOR = 1012,
        IDC_SIZE = 1275,
        IDC_STYLE = 1196,
        IDC_COMMENT = 1273,
    };
    explicit CPODlgOtherDetailStkRequest(QWidget* parent = nullptr);

    QString m_ItemCode; // in: the window title
    QString m_Comment, m_ProjectCode, m_AllocateCode, m_DepartCode, m_ColorCode, m_SizeCode, m_StyleCode;

    bool OnInitDialog() override;
    void OnOK() override;
};
