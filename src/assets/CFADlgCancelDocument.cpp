/*
 * Asks for a confirmation and then marks one voucher as cancelled. The caller sets the document
 * number, and if needed the book, table and confirm-only flag, before the dialog opens, since
 * OnInitDialog copies the number to the screen. OnOK passes through the answer, the user's right
 * and the table check in that order, and ends the dialog with kCancelled only when all that
 * applies has succeeded.
 */
#include "CFADlgCancelDocument.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CFADlgCancelDocument);

namespace {
// The journal voucher command whose delete right allows a cancel.
constexpr int kJournalCommand = 33447;
} // namespace

CFADlgCancelDocument::CFADlgCancelDocument(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("CANCEL_DOC_CAPTION$ยกเลิกเอกสาร"));
    auto* lay = new QGridLayout(this);
    auto* warning = RegisterControlT(IDC_WARNING, new QLabel(this));
    warning->setWordWrap(true);
    warning->setText(ZQRes(QStringLiteral("WANNING1")) + QStringLiteral("\n") + ZQRes(QStringLiteral("CONF_SURE")));
    lay->addWidget(warning, 0, 0, 1, 2);
    lay->addWidget(RegisterControlT(3602, new QLabel(QStringLiteral("THIS_DOC_CC$เอกสารที่จะยกเลิก"), this)), 1, 0);
    auto* doc = RegisterControlT(IDC_DOCUMENT, new QLineEdit(this));
    doc->setReadOnly(true);
    lay->addWidget(doc, 1, 1);
    lay->addWidget(RegisterControlT(3603, new QLabel(QStringLiteral("CONF_DOC$ยืนยัน"), this)), 2, 0);
    auto* confirm = RegisterControlT(IDC_CONFIRM, new CBMergeEdit(this, IDC_CONFIRM));
    confirm->InitialCombo(0, {QStringLiteral("No"), QStringLiteral("Yes")});
    lay->addWidget(confirm, 2, 1);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK$ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(ok, 3, 0);
    lay->addWidget(cancel, 3, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CFADlgCancelDocument::OnInitDialog()
{
    SetDlgItemText(IDC_DOCUMENT, m_docNo);
    // Entry 0 is "No", so the user has to change the answer before OK does anything.
    GetDlgItemT<CBMergeEdit>(IDC_CONFIRM)->SetComboData(0);
    return true;
}

void CFADlgCancelDocument::OnOK()
{
    // The answer is trimmed and compared without regard to case, so "yes" passes as well as "Yes".
    if (GetDlgItemT<CBMergeEdit>(IDC_CONFIRM)->GetData().trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0)
        return;
    CZQSWinApp& app = ZQApp();
    // Cancelling a voucher needs the right to delete journal vouchers.
    if (!app.IsMenuEnable(kJournalCommand, QStringLiteral("IsDelete"))) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_NO_CANCEL_RIGHT")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // This comes after the right is checked, so a caller that writes for itself can rely on that
    // check when it gets kCancelled.
    if (m_confirmOnly) {
        EndDialog(kCancelled);
        return;
    }
    CQDataSource& ds = app.CompanyDataSource();
    const QString table = m_table.toUpper();
    // A table name cannot be bound as a parameter and goes into the SQL text itself, so it must
    // first prove to be a plain identifier. The column check keeps the UPDATE from running on a
    // table that has no IsCancel.
    if (!ZQIsIdentifier(table) || !ds.Dialect().ColumnExists(ds, table, QStringLiteral("IsCancel")))
        return;
    QString sql = QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE DocNo = ? AND Source = 0").arg(table);
    QVariantList params{m_docNo};
    // The condition and its value are added together, because the values are matched to the
    // question marks by order: number first, then book.
    if (!m_book.isEmpty()) {
        sql += QStringLiteral(" AND BookCode = ?");
        params << m_book;
    }
    // When no row was changed, the dialog stays open and no completion is announced.
    if (ds.Execute(sql, params) < 1)
        return;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANCEL_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    EndDialog(kCancelled);
}
