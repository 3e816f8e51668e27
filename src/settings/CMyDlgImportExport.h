#pragma once
// "Import/Export Data": asks for a text file and the direction of a transfer
// (0 import, the default; 1 export). The caller reads the properties
// "FileName" and "Choice" after OK and refuses an empty path itself.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgImportExport : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName)
    Q_PROPERTY(int Choice READ Choice)
public:
    enum { IDD = 138, IDC_PATH = 1061, IDC_BROWSE = 1062, IDC_IMPORT = 1063, IDC_EXPORT = 1064, IDC_OK = 1060,
           IDC_CANCEL = 2 };
    explicit CMyDlgImportExport(QWidget* parent = nullptr);

    void OnOK() override;
    // "...": the text file through the open-file dialog.
    void OnBrowse();
    QString FileName() const { return m_path; }
    int Choice() const { return m_direction; }

private:
    QString m_path;
    int m_direction = 0;
};
