/*
 * Asks for a target user and copies the security settings of the source user onto that user. The
 * caller sets the source code first; the target is typed or taken from a popup of the users, and
 * both ways end as text in one field. OK cuts the user code out of that text, refuses the current
 * user, and turns the result of the copy into a message. None of its paths closes the dialog, so
 * Cancel is the way out.
 */
#include "CMyDlgCopySecurity.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CMyDlgCopySecurity::CMyDlgCopySecurity(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("COPYSEC_TITLE")));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("COPYSEC_TO_USER")), this), 0, 0);
    m_target = RegisterControlT(IDC_TARGET, new CBMergeEdit(this, IDC_TARGET));
    m_target->setToolTip(ZQRes(QStringLiteral("COPYSEC_SELECT_USER")));
    lay->addWidget(m_target, 0, 1, 1, 2);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    lay->addWidget(ok, 1, 1);
    lay->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CMyDlgCopySecurity::OnInitDialog()
{
    // No data source or table is linked to the field, so the lookup is answered by the handler set
    // below.
    m_target->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
    m_target->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        PickTarget();
        return true;
    });
    return true;
}

void CMyDlgCopySecurity::PickTarget()
{
    CQDataSource& ds = ZQApp().UsersDatabase();
    QStringList entries;
    CQRowset rs(ds);
    // Without a connection, or when the query fails, the list stays empty and the popup still
    // opens.
    if (ds.IsConnect() && rs.Open(QStringLiteral("SELECT Code, Name FROM ZQUSER ORDER BY Code")))
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            entries << rs.GetFieldValue(1).trimmed() + QStringLiteral(" / ") + rs.GetFieldValue(2).trimmed();
    // Puts the popup under the field, 200 pixels left of its right edge, which matches the column
    // width of 200 below: a field 300 wide gives an offset of 100.
    const QPoint at = m_target->mapToGlobal(QPoint(m_target->width() - 200, m_target->height()));
    CBComboPopup popup(at, this);
    popup.SetOption(QStringLiteral("Code / Name,X,200"), entries);
    if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() >= 0)
        m_target->SetData(popup.GetSelText());
}

void CMyDlgCopySecurity::OnOK()
{
    const QString text = m_target->GetData();
    if (text.trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("COPYSEC_SELECT_USER_CODE")));
        m_target->setFocus();
        return;
    }
    // Keeps what stands before the first slash: "ANN / Ann Lee" gives "ANN", and a typed "ANN"
    // without a slash gives the same.
    const QString target = text.section(QLatin1Char('/'), 0, 0).trimmed();
    // Rights are set by an administrator, and never by a user onto himself.
    if (target.compare(ZQApp().UserCode.trimmed(), Qt::CaseInsensitive) == 0) {
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_NOT_OWN")), MB_ICONSTOP);
        return;
    }
    switch (ZQCopyUserSecurity(ZQApp().UsersDatabase(), m_SourceCode, target)) {
    case ZQCopyResult::Copied:
        AfxMessageBox(ZQRes(QStringLiteral("COPYSEC_DONE")));
        break;
    case ZQCopyResult::SameUser:
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_COPY_SAME")), MB_ICONSTOP);
        break;
    case ZQCopyResult::UnknownSource:
    case ZQCopyResult::UnknownTarget:
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_NO_USER")).arg(target), MB_ICONSTOP);
        break;
    case ZQCopyResult::Failed:
        AfxMessageBox(ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")), MB_ICONSTOP);
        break;
    }
}
