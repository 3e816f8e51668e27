#pragma once
// Asks for a text file of item codes or barcodes to import: the kind of code
// in the file (0 item codes, 1 barcodes) and its path. The caller reads the
// file itself after OK.

#include "CBaseDialog.h"
#include "zq_items_export.h"

class QLineEdit;
class QRadioButton;

class ZQ_ITEMS_EXPORT CICDlgImportItemFile : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32610, IDC_ITEMCODES = 1185, IDC_BARCODES = 1186, IDC_FILE = 1184, IDC_BROWSE = 1183 };
    explicit CICDlgImportItemFile(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    // The file chooser; a chosen path goes into the file field.
    void OnBrowse();

    int m_CodeKind = 0;
    QString m_FilePath;
};
