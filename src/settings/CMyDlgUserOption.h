#pragma once
// The options page of the rights form: the 24 user options of one user as a
// check list, and the user's approval code (kept as a salted hash).

#include "CBaseDialog.h"

#include <functional>

#include "zq_settings_export.h"

class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyDlgUserOption : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32055, IDC_LIST = 1023, IDC_CODE = 1972, IDC_ALL = 1051, IDC_NONE = 1052 };
    // What the approval-code field shows while a code is stored.
    static QString MaskText() { return QStringLiteral("********"); }

    explicit CMyDlgUserOption(QWidget* parent = nullptr);
    void SetChangedHandler(std::function<void(bool)> h) { m_changed = std::move(h); }

    void LoadUserOptions(const QString& userCode);
    // Writes the flags and the approval code; false when a statement failed.
    // Runs inside the caller's unit of work.
    bool SaveUserOptions(const QString& userCode);
    void ResetOptions();

    // Row n (from 0) ticked.
    bool IsLineChecked(int row) const;
    // Ticks a line as a click on its box would.
    void ClickLine(int row, bool checked);
    QTableWidget* List() const { return m_list; }
    // Line 10 is ticked and no approval code is given.
    bool NeedsApprovalCode() const;

private:
    void SetAll(bool on);
    QTableWidget* m_list = nullptr;
    std::function<void(bool)> m_changed;
    bool m_loading = false;
};
