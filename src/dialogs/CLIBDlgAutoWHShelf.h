#pragma once
// The warehouse and shelf a form gives to the goods lines it adds.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgAutoWHShelf : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 162 };
    explicit CLIBDlgAutoWHShelf(QWidget* parent = nullptr);

    QString m_WHCode;
    QString m_ShelfCode;
    CBMergeEdit* m_WHEdit = nullptr;    // 1012
    CBMergeEdit* m_ShelfEdit = nullptr; // 2040

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
