#pragma once
// The information box of the Help menu: the program's picture and name and a
// button that closes it.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class ZQ_DIALOGS_EXPORT CLIBDlgVendorInfo : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32613 };
    explicit CLIBDlgVendorInfo(QWidget* parent = nullptr);
};
