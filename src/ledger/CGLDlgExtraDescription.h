#pragma once
// The extra description of a journal voucher, edited over several lines:
// Enter starts a new line, F11 or the save button keeps the text, Esc leaves
// the caller's text as it was.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QPlainTextEdit;

class ZQ_LEDGER_EXPORT CGLDlgExtraDescription : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1737, IDC_TEXT = 1226, IDC_SAVE = 3, IDC_CANCEL = 2 };
    explicit CGLDlgExtraDescription(QWidget* parent = nullptr);

    // Set by the caller before DoModal; the edited text after IDOK.
    QString m_strText;

    bool OnInitDialog() override;
    void OnSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F11 on the buttons too.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_edit = nullptr;
};
