#pragma once
// Edits one remark text of a document: the caller sets m_Remark, runs the
// dialog and, on IDOK, takes m_Remark back.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class QPlainTextEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgDescription : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32620 };
    explicit CLIBDlgDescription(QWidget* parent = nullptr);

    QString m_Remark;
    QPlainTextEdit* m_RemarkEdit = nullptr; // 1138

    bool OnInitDialog() override;
    void OnOK() override;
};
