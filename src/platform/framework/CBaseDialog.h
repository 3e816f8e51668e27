#pragma once
// The base of the dialogs: controls by id, the field list, and DoModal through the
// UI gateway. DoModal runs OnInitDialog once, then the gateway runs the dialog;
// OnOK and OnCancel end it (a test's AnswerModal handler sets the controls and
// calls OnOK). CMyBaseDialog is the base the program's dialogs derive from.

#include <QDialog>

#include "ZQControlHost.h"
#include "ZQDataHost.h"
#include "zq_framework_export.h"


class ZQ_FRAMEWORK_EXPORT CBaseDialog : public QDialog, public ZQControlHost, public ZQDataHost {
    Q_OBJECT
public:
    explicit CBaseDialog(int dialogId = 0, QWidget* parent = nullptr);
    ~CBaseDialog() override;

    int DialogId() const { return m_dialogId; }
    // IDOK, IDCANCEL or the code given to EndDialog.
    virtual int DoModal();
    // The dialog's set-up; runs once, before it is shown.
    virtual bool OnInitDialog() { return true; }
    // A dialog handed straight to the gateway is set up as DoModal sets it up.
    int exec() override;
    virtual void OnOK() { EndDialog(IDOK_CODE); }
    virtual void OnCancel() { EndDialog(IDCANCEL_CODE); }
    void EndDialog(int code);
    int Result() const { return m_code; }
    bool IsInitialized() const { return m_initialized; }
    // True when some control shows other than it did when the dialog was set
    // up (ZQScreenState): an Escape from a dialog not touched asks nothing.
    bool ScreenChanged() const;

    void SetCaptionText(const QString& caption); // "KEY$Thai"

    static constexpr int IDOK_CODE = 1;
    static constexpr int IDCANCEL_CODE = 2;

protected:
    QWidget* HostWidget() override { return this; }
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int m_dialogId;
    int m_code = IDCANCEL_CODE;
    bool m_initialized = false;
    QString m_initialState;
};

class ZQ_FRAMEWORK_EXPORT CMyBaseDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CMyBaseDialog(int dialogId = 0, QWidget* parent = nullptr) : CBaseDialog(dialogId, parent) {}
};
