#pragma once
// The About box: the program's name and version and an OK button.

#include "CBaseDialog.h"
#include "zq_app_export.h"

class ZQ_APP_EXPORT CAboutDlg : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    enum { IDD = 100 };
};
