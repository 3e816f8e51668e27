#pragma once
// The menu-rights page of the rights form: one row per command of the chosen
// top-level menu, with the user's marks M (see), E (edit), I (insert) and
// D (delete). Saving writes the rows of the menu on show for one user.

#include "CBaseDialog.h"

#include <functional>

#include "zq_settings_export.h"

class QTableWidget;
class QComboBox;

class ZQ_SETTINGS_EXPORT CMyDlgUserRight : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1729,
        IDC_LIST = 1038,
        IDC_MENU = 1872,
        IDC_SEE = 1041,
        IDC_EDIT = 1040,
        IDC_INSERT = 1039,
        IDC_DELETE = 1037,
        IDC_CLEARALL = 1764,
    };
    enum { COL_ID = 0, COL_TEXT = 1, COL_M = 2, COL_E = 3, COL_I = 4, COL_D = 5, COL_HEAD = 6, COL_LEVEL = 7 };

    explicit CMyDlgUserRight(QWidget* parent = nullptr);

    // Called with true whenever a mark changes, false when the marks are as stored.
    void SetChangedHandler(std::function<void(bool)> h) { m_changed = std::move(h); }

    void LoadUserRights(const QString& userCode);
    // Writes the marks of the rows on show; false when a statement failed.
    // Runs inside the caller's unit of work.
    bool SaveUserRights(const QString& userCode);
    void ResetMarks();
    void LoadMenu(int position);

    // The page's list and its rows, for the form and for driving it.
    QTableWidget* List() const { return m_list; }
    QString Mark(int row, int col) const;
    // Chooses rows as a click (the last one being the clicked row) would.
    void ClickRows(const QList<int>& rows);
    // Ticks or clears a box as a click would.
    void ClickBox(int id, bool checked);
    QString UserCode() const { return m_user; }

    bool OnInitDialog() override;

private:
    void SeeStep();
    void SetMarks(int col, bool on);
    void ApplyRightsRow(int row, const QHash<qint64, QVector<int>>& rights);
    QHash<qint64, QVector<int>> ReadRights(const QString& user);
    void SetChanged(bool c)
    {
        if (m_changed)
            m_changed(c);
    }
    QTableWidget* m_list = nullptr;
    QComboBox* m_menu = nullptr;
    QString m_user;
    std::function<void(bool)> m_changed;
};
