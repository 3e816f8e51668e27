/*
 * Keeps the text in a plain member beside the edit, so a caller can exchange it without touching
 * the widget.
 */
#pragma once
// The short name of a shortcut.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class QLineEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgShortName : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 181 };
    explicit CLIBDlgShortName(QWidget* parent = nullptr);
    QString m_ShortName;
    QLineEdit* m_NameEdit = nullptr; // 1213
    bool OnInitDialog() override;
    void OnOK() override;
};
