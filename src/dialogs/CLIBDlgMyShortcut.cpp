#include "CLIBDlgMyShortcut.h"

#include "CBStatusbarProgress.h"
#include "CLIBDlgShortName.h"
#include "CXpListBox.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSchema.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

bool CLIBDlgMyShortcut::EnsureShortcutTable(CQDataSource& users)
{
    if (!users.IsConnect())
        return false;
    if (users.Dialect().TableExists(users, QStringLiteral("UserShortcut")))
        return true;
    return ZQApplySchema(users, {{QStringLiteral("usershortcuts"),
                                  QStringLiteral("CREATE TABLE UserShortcut (UserCode TEXT, CommandID INTEGER, Name TEXT, "
                                                 "ItemNo INTEGER);\nCREATE INDEX IX_UserShortcut_User ON UserShortcut (UserCode);")}});
}

CLIBDlgMyShortcut::CLIBDlgMyShortcut(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("MY_SHORTCUT_CAPTION"));
    resize(700, 500);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("MENU_ALL")), this), 0, 0);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("MY_AWAY")), this), 0, 2);
    m_AllList = RegisterControlT(1207, new CXpListBox(this));
    m_MyList = RegisterControlT(1208, new CXpListBox(this));
    grid->addWidget(m_AllList, 1, 0);
    grid->addWidget(m_MyList, 1, 2);
    auto* middle = new QVBoxLayout;
    grid->addLayout(middle, 1, 1);
    middle->addStretch();
    connect(ZQAddButton(this, this, middle, 1209, QStringLiteral(">")), &QPushButton::clicked, this, [this] { AddShortcut(); });
    connect(ZQAddButton(this, this, middle, 1210, QStringLiteral("<")), &QPushButton::clicked, this, [this] { RemoveShortcut(); });
    connect(ZQAddButton(this, this, middle, 1211, QStringLiteral("<<")), &QPushButton::clicked, this, [this] { RemoveAll(); });
    middle->addStretch();
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, 2, 0, 1, 3);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1212, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_AllList, &QListWidget::itemDoubleClicked, this, [this] { AddShortcut(); });
    connect(m_MyList, &QListWidget::itemDoubleClicked, this, [this] { RenameShortcut(); });
}

bool CLIBDlgMyShortcut::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_AllList->ResetContent();
    m_MyList->ResetContent();
    CQDataSource& users = ZQApp().UsersDatabase();
    if (EnsureShortcutTable(users)) {
        CQRowset rs(users);
        if (rs.Open(QStringLiteral("SELECT CommandID, Name FROM UserShortcut WHERE UserCode = ? ORDER BY ItemNo"),
                    {ZQApp().UserCode}))
            for (; !rs.IsEOF(); rs.FetchRow())
                m_MyList->AddItem(rs.GetFieldValue("Name"), quint32(rs.GetFieldValueInt(QStringLiteral("CommandID"))));
    }
    LoadMenuCommands();
    return true;
}

void CLIBDlgMyShortcut::addMenu(QMenu* menu, int depth, unsigned colour)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (QMenu* sub = a->menu()) {
            if (depth < 4 && !sub->actions().isEmpty())
                addMenu(sub, depth + 1, colour);
            continue;
        }
        const quint32 id = a->data().toUInt();
        if (id == 0)
            continue;
        m_AllList->AddItem(a->text().remove(QLatin1Char('&')), id, colour, false);
    }
}

void CLIBDlgMyShortcut::LoadMenuCommands(QMenuBar* bar)
{
    m_AllList->ResetContent();
    if (!bar && ZQApp().MainFrame())
        bar = ZQApp().MainFrame()->menuBar();
    if (!bar)
        return;
    const QList<QAction*> tops = bar->actions();
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, int(std::max<qsizetype>(1, tops.size())), 0, 0);
    progress.SetText(QStringLiteral("%d%% Load Menu "));
    const unsigned pairs[2][2] = {{0xC4D7FF, 0xF2F7FF}, {0xFFDFBF, 0xFFFAF4}};
    int n = 0;
    for (QAction* top : tops) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        const auto& colours = pairs[n++ % 2];
        m_AllList->AddItem(top->text().remove(QLatin1Char('&')), 0, colours[0], true);
        addMenu(menu, 1, colours[1]);
        progress.StepIt();
    }
}

void CLIBDlgMyShortcut::AddShortcut()
{
    const int i = m_AllList->GetCurSel();
    if (i < 0)
        return;
    CLIBDlgShortName dlg(this);
    dlg.m_ShortName.clear();
    if (dlg.DoModal() != IDOK || dlg.m_ShortName.trimmed().isEmpty())
        return;
    m_MyList->AddItem(dlg.m_ShortName, m_AllList->GetItemData(i), 0xFFFFFF);
}

void CLIBDlgMyShortcut::RenameShortcut()
{
    const int i = m_MyList->GetCurSel();
    if (i < 0)
        return;
    CLIBDlgShortName dlg(this);
    dlg.m_ShortName = m_MyList->GetText(i);
    if (dlg.DoModal() != IDOK || dlg.m_ShortName.trimmed().isEmpty())
        return;
    m_MyList->SetText(i, dlg.m_ShortName);
}

void CLIBDlgMyShortcut::RemoveShortcut()
{
    const int i = m_MyList->GetCurSel();
    if (i >= 0)
        m_MyList->DeleteString(i);
}

void CLIBDlgMyShortcut::RemoveAll() { m_MyList->ResetContent(); }

bool CLIBDlgMyShortcut::SaveShortcuts()
{
    CQDataSource& users = ZQApp().UsersDatabase();
    if (!EnsureShortcutTable(users)) {
        AfxMessageBox(ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")), MB_ICONWARNING);
        return false;
    }
    const QString user = ZQApp().UserCode;
    // The user's old rows and the new ones change together or not at all.
    return ZQRunUnitOfWorkOrTell(this, users, [&]() {
        if (users.Execute(QStringLiteral("DELETE FROM UserShortcut WHERE UserCode = ?"), {user}) < 0)
            return false;
        for (int i = 0; i < m_MyList->GetCount(); ++i) {
            const QString name = m_MyList->GetText(i);
            if (name.isEmpty())
                continue;
            if (users.Execute(QStringLiteral("INSERT INTO UserShortcut (UserCode, CommandID, Name, ItemNo) VALUES (?, ?, ?, ?)"),
                              {user, qint64(m_MyList->GetItemData(i)), name, i})
                != 1)
                return false;
        }
        return true;
    });
}

void CLIBDlgMyShortcut::OnOK()
{
    if (!SaveShortcuts())
        return;
    ZQSendMainCommand(102);
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CLIBDlgMyShortcut);
