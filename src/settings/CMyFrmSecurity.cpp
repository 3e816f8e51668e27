/*
 * Lets an administrator set one user's special options and menu rights, kept on two tab pages.
 * PickUser loads both pages for the clicked user, the pages report edits through a shared handler
 * into m_changed, and OnSave writes both in one unit of work. m_user names the user being edited
 * and is empty when none is picked; saving, clearing and copying all depend on it. The data lives
 * in the users database, not in the form's own data source.
 */
#include "CMyFrmSecurity.h"

#include "CMyDlgCopySecurity.h"
#include "CMyDlgUserOption.h"
#include "CMyDlgUserRight.h"
#include "CTabCtrlEx.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CMyFrmSecurity);

CMyFrmSecurity::CMyFrmSecurity() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    auto* lay = new QGridLayout(this);
    m_users = RegisterControlT(IDC_USERS, new QTableWidget(0, 2, this));
    lay->addWidget(m_users, 0, 0, 2, 1);
    m_tab = RegisterControlT(IDC_TAB, new CTabCtrlEx(this));
    lay->addWidget(m_tab, 0, 1, 1, 4);
    const std::pair<int, const char*> buttons[] = {
        {IDC_COPY, "SECURITY_COPY_TO$Copy to"}, {IDC_SAVE, "SAVE$Save"}, {IDC_CLOSE, "CLOSE$Close"}, {IDC_CLEAR, "SECURITY_CLEAR_ALL$Clear All Security"}};
    int col = 1;
    for (const auto& [id, text] : buttons)
        lay->addWidget(RegisterControl(id, new QPushButton(QString::fromLatin1(text), this)), 1, col++);

    m_users->setHorizontalHeaderLabels({ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("USER_NAME"))});
    m_users->setColumnWidth(0, 80);
    m_users->setColumnWidth(1, 200);
    m_users->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_users->setSelectionMode(QAbstractItemView::SingleSelection);
    m_users->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_users->verticalHeader()->hide();

    m_options = new CMyDlgUserOption(m_tab);
    m_rights = new CMyDlgUserRight(m_tab);
    // Both pages share this handler, so m_changed holds the last state reported by either. It is
    // cleared once the pages are in place, so that building them does not count as an edit.
    const auto changed = [this](bool c) { m_changed = c; };
    m_options->SetChangedHandler(changed);
    m_rights->SetChangedHandler(changed);
    m_tab->InsertItem(0, ZQRes(QStringLiteral("SPECIAL")), m_options);
    m_tab->InsertItem(1, ZQRes(QStringLiteral("MENU")), m_rights);
    m_changed = false;

    connect(m_users, &QTableWidget::cellClicked, this, [this](int row, int) { PickUser(row); });
    // Save is the record command of the user picked: the bar, the window
    // menu, Ctrl+S and the button run it.
    BindRecordCommand(ZQRecCmd::Save, [this] { OnSave(); },
                      [this] { return !m_user.isEmpty() && HasRight(QStringLiteral("IsEdit")); });
    connect(GetDlgItemT<QPushButton>(IDC_SAVE), &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    connect(GetDlgItemT<QPushButton>(IDC_CLOSE), &QPushButton::clicked, this, [this] { OnClose(); });
    connect(GetDlgItemT<QPushButton>(IDC_CLEAR), &QPushButton::clicked, this, [this] { OnClearAll(); });
    connect(GetDlgItemT<QPushButton>(IDC_COPY), &QPushButton::clicked, this, [this] { OnCopy(); });
}

// For anyone but an administrator the user list stays empty and everything except Close is
// disabled. The actions check again on their own and do not rely on the disabled controls.
void CMyFrmSecurity::OnInitialUpdate()
{
    if (!CheckAdministrator()) {
        for (int id : {int(IDC_SAVE), int(IDC_CLEAR), int(IDC_COPY), int(IDC_USERS), int(IDC_TAB)})
            EnableControl(id, false);
        return;
    }
    FillUsers();
    m_changed = false;
}

bool CMyFrmSecurity::CheckAdministrator()
{
    if (ZQApp().IsAdministrator())
        return true;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

// Returns true when the user may be changed, and otherwise tells why not. Blanks and letter case
// are ignored, so "admin " and "ADMIN" are the same user.
bool CMyFrmSecurity::CheckNotOwn(const QString& user)
{
    if (user.trimmed().compare(ZQApp().UserCode.trimmed(), Qt::CaseInsensitive) != 0)
        return true;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("SECURITY_NOT_OWN")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

// The list is emptied first, so a missing connection or failing query leaves no old users to pick.
// The codes are trimmed here because PickUser takes them from the cells as the key for loading and
// saving.
void CMyFrmSecurity::FillUsers()
{
    m_users->setRowCount(0);
    CQDataSource& ds = ZQApp().UsersDatabase();
    CQRowset rs(ds);
    if (!ds.IsConnect() || !rs.Open(QStringLiteral("SELECT Code, Name FROM ZQUSER ORDER BY UserNo, Code")))
        return;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
        const int r = m_users->rowCount();
        m_users->insertRow(r);
        m_users->setItem(r, 0, new QTableWidgetItem(rs.GetFieldValue(1).trimmed()));
        m_users->setItem(r, 1, new QTableWidgetItem(rs.GetFieldValue(2).trimmed()));
    }
}

// The question about unsaved changes comes while m_user still names the previous user, so OnSave
// writes the edits under the right code. Answering No drops them.
void CMyFrmSecurity::PickUser(int row)
{
    if (row < 0 || row >= m_users->rowCount())
        return;
    if (m_changed) {
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("SECURITY_SAVE_CHANGES")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            OnSave();
        m_changed = false;
    }
    // A successful OnSave clears the selection, including the one the click just made, so the row
    // is selected again.
    m_users->selectRow(row);
    m_user = m_users->item(row, 0)->text();
    m_options->LoadUserOptions(m_user);
    m_rights->LoadUserRights(m_user);
    // Cleared after both loads, so that a change reported while the pages are being filled is not
    // taken for an edit.
    m_changed = false;
    RecordStateChanged();
}

// The conditions run from left to right and stop at the first that fails, so the user sees one
// message at most from them. With no user picked it returns false silently.
bool CMyFrmSecurity::OnSave()
{
    if (m_user.isEmpty() || !CheckAdministrator() || !CheckNotOwn(m_user) || !RequireRights(false, true, false))
        return false;
    if (m_options->NeedsApprovalCode()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PLEASE_SETCODE_DEBTLIMIT")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    const QString user = m_user;
    // The rights are written only if the options were. A false from either fails the whole unit,
    // and the pages keep their edits for another try.
    if (!ZQRunUnitOfWorkOrTell(this, ZQApp().UsersDatabase(),
                               [&] { return m_options->SaveUserOptions(user) && m_rights->SaveUserRights(user); }))
        return false;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("COMPLETE_DONE")), ZQUiCaption(), MB_OK);
    m_options->ResetOptions();
    m_rights->ResetMarks();
    // After a save no user is picked, so the next edit has to start with a click in the list.
    // RecordStateChanged then disables Save, which needs a user.
    m_user.clear();
    m_users->clearSelection();
    m_changed = false;
    RecordStateChanged();
    return true;
}

void CMyFrmSecurity::OnClose() { ExecuteRecordCommand(ZQRecCmd::Close); }

// Needs the delete right where OnSave needs the edit right. A user without any rows in
// UserAuthorization is no failure, since zero deleted rows pass the test.
void CMyFrmSecurity::OnClearAll()
{
    if (m_user.isEmpty() || !CheckAdministrator() || !CheckNotOwn(m_user) || !RequireRights(false, false, true))
        return;
    const QString user = m_user;
    CQDataSource& ds = ZQApp().UsersDatabase();
    ZQRunUnitOfWorkOrTell(this, ds, [&] {
        return ds.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ?"), {user}) >= 0;
    });
}

// The user picked in the list is the source; the dialog does the rest. It is modal, so m_user
// cannot be changed by a click in the list while it is open.
void CMyFrmSecurity::OnCopy()
{
    if (!CheckAdministrator())
        return;
    if (m_user.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("SECURITY_SELECT_SOURCE")), ZQUiCaption(), MB_OK);
        return;
    }
    CMyDlgCopySecurity dlg(this);
    dlg.m_SourceCode = m_user;
    dlg.DoModal();
}
