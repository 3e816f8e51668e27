#include "CMyDlgUserCode.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CMyDlgUserPassword.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQControlLayout.h"
#include "ZQDataAccess.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyDlgUserCode);

CMyDlgUserCode::CMyDlgUserCode(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("USERCODE_TITLE")));
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 1, 4);
    lay->addWidget(RegisterControl(IDC_NOTE, new QLabel(this)), 1, 0);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(ZQRes(QStringLiteral("SAVE")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    auto* password = RegisterControlT(IDC_PASSWORD, new QPushButton(ZQRes(QStringLiteral("USERPW_SET")), this));
    save->setDefault(true);
    lay->addWidget(password, 1, 1);
    lay->addWidget(save, 1, 2);
    lay->addWidget(cancel, 1, 3);
    connect(password, &QPushButton::clicked, this, [this] { OnPassword(); });
    connect(save, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    m_grid->InsertColumn(COL_CODE, ZQRes(QStringLiteral("CODE")), 100, GRID_TEXT, QString(), 999);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("NAME")), 200, GRID_TEXT, QString(), 999);
    m_grid->InsertColumn(COL_COMMENT, ZQRes("COMMENT_COLUMN"), 160, GRID_TEXT, QString(), 999);
    m_grid->InsertColumn(COL_PICTURE, ZQRes(QStringLiteral("PERSON_PIC")), 120, GRID_PICK, QString(), 999);
    m_grid->InsertShadowColumn(0, QStringLiteral("OldCode"));
    m_grid->SetDeleteSelectRow(1);
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && col == COL_PICTURE)
            PickPicture(row);
    });
}

bool CMyDlgUserCode::OnInitDialog()
{
    if (!ZQApp().IsAdministrator()) {
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), MB_ICONSTOP);
        return false;
    }
    m_grid->DeleteContents();
    CQDataSource& ds = ZQApp().UsersDatabase();
    CQRowset rs(ds);
    if (ds.IsConnect()
        && rs.Open(QStringLiteral("SELECT Code, Name, Comment, PicFileName FROM ZQUSER ORDER BY UserNo, Code"))) {
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            const int r = m_grid->GetRecordCount();
            m_grid->SetData(rs.GetFieldValue(1).trimmed(), COL_CODE, r);
            m_grid->SetData(rs.GetFieldValue(2).trimmed(), COL_NAME, r);
            m_grid->SetData(rs.GetFieldValue(3).trimmed(), COL_COMMENT, r);
            m_grid->SetData(ZQBaseFileName(rs.GetFieldValue(4)), COL_PICTURE, r);
            m_grid->SetShadowData(rs.GetFieldValue(1).trimmed(), 0, r);
            m_grid->AppendRow();
        }
    }
    SetDlgItemText(IDC_NOTE, ZQRes("PICTURE_FOLDER_NOTE")
                                 .arg(ZQApp().GetPictureFolder(), ZQRes(QStringLiteral("SIZE_ENOUGH"))));
    return true;
}

void CMyDlgUserCode::PickPicture(int row)
{
    const QString name =
        ZQPickName(this, ZQFileNames(ZQApp().GetPictureFolder(), {QStringLiteral("*.ico"), QStringLiteral("*.ICO")}));
    if (!name.isNull())
        m_grid->SetData(name, COL_PICTURE, row);
}

void CMyDlgUserCode::OnOK()
{
    if (!ZQApp().IsAdministrator()) {
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), MB_ICONSTOP);
        return;
    }
    CQDataSource& ds = ZQApp().UsersDatabase();
    QStringList added;
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        added.clear();
        for (int n = 0; n < m_grid->GetRecordCount(); ++n) {
            const QString code = m_grid->GetData(COL_CODE, n).trimmed();
            const QString old = m_grid->GetShadowData(0, n).trimmed();
            if (code.isEmpty()) {
                if (old.isEmpty())
                    continue;
                // The user goes, and so do its rights: a later user of that code starts with none.
                if (ds.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ?"), {old}) < 0
                    || ds.Execute(QStringLiteral("DELETE FROM ZQUSER WHERE Code = ?"), {old}) < 0)
                    return false;
                continue;
            }
            QString comment = m_grid->GetData(COL_COMMENT, n);
            if (comment.trimmed().isEmpty())
                comment = QStringLiteral(" ");
            QString picture = ZQBaseFileName(m_grid->GetData(COL_PICTURE, n)).toUpper();
            if (!picture.contains(QLatin1String(".ICO")))
                picture = QStringLiteral(" ");
            const QString name = m_grid->GetData(COL_NAME, n);
            if (old.isEmpty()) {
                if (ds.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, Comment, PicFileName, UserNo) VALUES (?, ?, ?, ?, ?)"),
                               {code, name, comment, picture, n})
                    != 1)
                    return false;
                added << code;
                continue;
            }
            if (ds.Execute(QStringLiteral("UPDATE ZQUSER SET Code = ?, Name = ?, Comment = ?, PicFileName = ?, UserNo = ? "
                                          "WHERE Code = ?"),
                           {code, name, comment, picture, n, old})
                != 1)
                return false;
            // A renamed user keeps its rights under the new code.
            if (code != old
                && ds.Execute(QStringLiteral("UPDATE UserAuthorization SET CODE = ? WHERE CODE = ?"), {code, old}) < 0)
                return false;
        }
        return true;
    });
    if (!ok)
        return;
    // A new user logs on with a password: the administrator gives each one now.
    for (const QString& code : added)
        SetPassword(code);
    EndDialog(IDOK_CODE);
}

bool CMyDlgUserCode::SetPassword(const QString& code)
{
    CMyDlgUserPassword dlg(this);
    dlg.m_UserCode = code;
    return dlg.DoModal() == IDOK;
}

void CMyDlgUserCode::OnPassword()
{
    const int row = m_grid->GetSelectRow();
    const QString code = row >= 0 ? m_grid->GetShadowData(0, row).trimmed() : QString();
    if (code.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("USERPW_SELECT_USER")), MB_ICONINFORMATION);
        return;
    }
    SetPassword(code);
}
