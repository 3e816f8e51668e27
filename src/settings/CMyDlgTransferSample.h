#pragma once
// The sample data import: copies the tables of a sample database (the
// shipped "ExampleData.db" unless another file is chosen) into the company
// database, in one unit of work. Only an administrator, confirmed by user
// code and approval code, may run it.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class QProgressBar;

class ZQ_SETTINGS_EXPORT CMyDlgTransferSample : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 396, IDC_PATH = 2007, IDC_BROWSE = 2008, IDC_USER = 2139, IDC_PASSWORD = 1982, IDC_TRANSFER = 1698,
           IDC_CANCEL = 2, IDC_PROGRESS = 1893 };
    explicit CMyDlgTransferSample(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // "Transfer": true when the sample was copied. The dialog stays open.
    bool OnTransfer();
    void OnBrowse();
    QProgressBar* Progress() const { return m_progress; }

private:
    QProgressBar* m_progress = nullptr;
};
