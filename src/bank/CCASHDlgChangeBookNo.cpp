/*
 * Replaces the number of one bank book through ZQChangeBankBookNo. The constructor shows the old
 * number read-only and wires the buttons; OnOK then runs the checks, the question and the change
 * in that order, and a refusal at any step leaves the dialog open for another try. NewBookNo stays
 * empty until a change has succeeded.
 */
#include "CCASHDlgChangeBookNo.h"

#include "ZQBankBookNumber.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCASHDlgChangeBookNo::CCASHDlgChangeBookNo(const QString& oldNo, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_oldNo(oldNo)
{
    SetCaptionText(QStringLiteral("70011$คำนวณยอดคงเหลือของสมุดบัญชีใหม่"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("OLD_BOOK_NO")), this), 0, 0);
    auto* old = RegisterControlT(IDC_OLD, new QLineEdit(oldNo, this));
    old->setReadOnly(true);
    lay->addWidget(old, 0, 1, 1, 2);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("NEW_BOOK_NO")), this), 1, 0);
    lay->addWidget(RegisterControlT(IDC_NEW, new QLineEdit(this)), 1, 1, 1, 2);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDCANCEL_CODE, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    lay->addWidget(ok, 2, 1);
    lay->addWidget(cancel, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CCASHDlgChangeBookNo::OnOK()
{
    const QString no = GetDlgItemText(IDC_NEW).trimmed();
    // Returns void, so that a failed check can report, go back to the new number's field and leave
    // OnOK in a single return statement.
    auto tell = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_NEW);
    };
    if (no.isEmpty())
        return tell("NEW_BOOK_NO_EMPTY");
    // The lookup does not set the dialog's own book apart: with book 101 open, typing 101 again
    // finds that book's row and is refused as a duplicate.
    if (!OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("BookNo"), no).isEmpty())
        return tell("NEW_BOOK_NO_DUPLICATE");
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("CONFIRM_CHANGE_BOOK_NO")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    QString error;
    if (!ZQChangeBankBookNo(DataSource(), m_oldNo, no, &error)) {
        // The error text goes on a second line, and is left out when the change failed without
        // giving one.
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CHANGE_BOOK_NO_FAILED")) + (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    m_newNo = no;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("CHANGE_BOOK_NO_DONE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK_CODE);
}
