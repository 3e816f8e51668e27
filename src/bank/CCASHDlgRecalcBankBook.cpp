/*
 * Runs ZQRecalcBankBooks over a range of bank books and shows how far it has come. OnInitDialog
 * fills both pickers from the same book list, SetRange can preset them from code, and Start reads
 * them and returns what the recalculation returned. The button's handler drops that result.
 */
#include "CCASHDlgRecalcBankBook.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBankBookRule.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ZQ_REGISTER_VIEW(CCASHDlgRecalcBankBook);

CCASHDlgRecalcBankBook::CCASHDlgRecalcBankBook(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("70011$คำนวณยอดคงเหลือของสมุดบัญชีใหม่"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("FROM_BOOK")), this), 0, 0);
    m_from = RegisterControlT(IDC_FROM, new CBMergeEdit(this, IDC_FROM));
    lay->addWidget(m_from, 0, 1, 1, 2);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("TO_BOOK")), this), 1, 0);
    m_to = RegisterControlT(IDC_TO, new CBMergeEdit(this, IDC_TO));
    lay->addWidget(m_to, 1, 1, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 2, 0, 1, 3);
    auto* start = RegisterControlT(IDC_START, new QPushButton(ZQRes(QStringLiteral("START")), this));
    auto* cancel = RegisterControlT(IDCANCEL_CODE, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    lay->addWidget(start, 3, 1);
    lay->addWidget(cancel, 3, 2);
    connect(start, &QPushButton::clicked, this, [this] { Start(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CCASHDlgRecalcBankBook::OnInitDialog()
{
    const QString spec = QStringLiteral("%1,BookNo,150^%2,Name,150")
                             .arg(ZQRes(QStringLiteral("BANK_BOOK_CODE")), ZQRes(QStringLiteral("ACCOUNTNAME")));
    // The spec names the query's columns BookNo and Name, so a change to the SELECT has to be
    // matched there.
    for (CBMergeEdit* e : {m_from, m_to})
        e->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT BookNo, Name FROM ZQBankBook ORDER BY BookNo"), spec);
    m_progress->setValue(0);
    return true;
}

void CCASHDlgRecalcBankBook::SetRange(const QString& fromBook, const QString& toBook)
{
    m_from->SetComboData(fromBook);
    m_to->SetComboData(toBook);
}

int CCASHDlgRecalcBankBook::Start()
{
    // Clears the bar left by an earlier run. The range is 0 to 1 because Qt shows a busy indicator
    // for 0 to 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int done = ZQRecalcBankBooks(DataSource(), m_from->GetComboData().trimmed(), m_to->GetComboData().trimmed(),
                                       ZQApp().AmountPoint, [this](int n, int total) {
                                           // At book count 3 of 12 the bar stands at 25 percent.
                                           m_progress->setRange(0, total);
                                           m_progress->setValue(n);
                                           // The work holds the GUI thread, so the bar repaints
                                           // through this call. User input is left out, which
                                           // keeps a click from starting a second run or closing
                                           // the dialog inside this one; Qt delivers such clicks
                                           // later.
                                           QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                       });
    // Override cursors stack in Qt, so a return added before this line would leave the wait cursor
    // on.
    QApplication::restoreOverrideCursor();
    return done;
}
