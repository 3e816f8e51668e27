#pragma once
// The user's own shortcuts to menu commands: every command of the main menu on
// the left, the user's shortcuts on the right. OK replaces the user's rows of
// UserShortcut (local users database) in one transaction and has the main
// window rebuild its shortcut bar (command 102).

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CXpListBox;
class QMenu;
class QMenuBar;
class CQDataSource;

class ZQ_DIALOGS_EXPORT CLIBDlgMyShortcut : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 180 };
    explicit CLIBDlgMyShortcut(QWidget* parent = nullptr);

    CXpListBox* m_AllList = nullptr; // 1207
    CXpListBox* m_MyList = nullptr;  // 1208

    // Makes sure the local users database has the shortcut table.
    static bool EnsureShortcutTable(CQDataSource& users);

    bool OnInitDialog() override;
    // The left list from a menu bar (the main window's when none is given).
    void LoadMenuCommands(QMenuBar* bar = nullptr);
    void AddShortcut();     // ">" and a double click on the left list
    void RenameShortcut();  // a double click on the right list
    void RemoveShortcut();  // "<"
    void RemoveAll();       // "<<"
    // Saves the right list; false (and the user told) when nothing was saved.
    bool SaveShortcuts();
    void OnOK() override;

private:
    void addMenu(QMenu* menu, int depth, unsigned colour);
};
