#include "CMyDlgTransferSample.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQSampleData.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

ZQ_REGISTER_VIEW(CMyDlgTransferSample);

CMyDlgTransferSample::CMyDlgTransferSample(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("TRANFER_SAMPLE"));
    auto* grid = new QGridLayout(this);
    auto* note = new QLabel(ZQRes(QStringLiteral("PLEASE_TRANSFER_BEFOR")) + QLatin1Char('\n') + ZQRes(QStringLiteral("AS_AC97_ONLY")), this);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 3);
    // The file's caption above it, so that the path has the dialog's whole width.
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("SELECT_FILE_SAMPLE")), this), 1, 0, 1, 3);
    auto* path = RegisterControlT(IDC_PATH, new QLineEdit(this));
    grid->addWidget(path, 2, 0, 1, 2);
    // The file chosen shows whole, up to a width the screen leaves.
    connect(path, &QLineEdit::textChanged, this, [path](const QString& text) {
        path->setMinimumWidth(std::min(path->fontMetrics().horizontalAdvance(text) + 16, 900));
    });
    auto* browse = RegisterControlT(IDC_BROWSE, new QPushButton(QStringLiteral("..."), this));
    browse->setFixedWidth(32);
    grid->addWidget(browse, 2, 2);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("LOGON_USER")), this), 3, 0);
    grid->addWidget(RegisterControlT(IDC_USER, new QLineEdit(this)), 3, 1);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("LOGON_PASSWORD")), this), 4, 0);
    auto* pw = RegisterControlT(IDC_PASSWORD, new QLineEdit(this));
    pw->setEchoMode(QLineEdit::Password);
    grid->addWidget(pw, 4, 1);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    grid->addWidget(m_progress, 5, 0, 1, 3);
    auto* transfer = RegisterControlT(IDC_TRANSFER, new QPushButton(ZQRes(QStringLiteral("TRANSFER")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    grid->addWidget(transfer, 6, 1, Qt::AlignRight);
    grid->addWidget(cancel, 6, 2);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(transfer, &QPushButton::clicked, this, [this] { OnTransfer(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    setMinimumWidth(480);
}

bool CMyDlgTransferSample::OnInitDialog()
{
    SetDlgItemText(IDC_PATH, ZQExampleDataPath(ZQApp().GetDataFolder()));
    m_progress->setValue(0);
    return true;
}

void CMyDlgTransferSample::OnBrowse()
{
    const QString path = XGetOpenFileName(this, ZQRes(QStringLiteral("SELECT_FILE_SAMPLE")),
                                          QStringLiteral("Sample database (*.db)"), QStringLiteral("db"));
    if (!path.isEmpty())
        SetDlgItemText(IDC_PATH, path);
}

bool CMyDlgTransferSample::OnTransfer()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& users = app.UsersDatabase();
    const QString user = GetDlgItemText(IDC_USER).trimmed();
    if (!ZQCheckApprovalCode(users, user, GetDlgItemText(IDC_PASSWORD))) {
        AfxMessageBox(ZQRes(QStringLiteral("USER_NOT_FOUND")));
        return false;
    }
    if (!ZQIsUserAdmin(users, user)) {
        AfxMessageBox(ZQRes(QStringLiteral("SAMPLE_ADMIN_ONLY")), MB_ICONSTOP);
        return false;
    }
    if (AfxMessageBox(ZQRes(QStringLiteral("PLEASE_TRANSFER_BEFOR")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    AddUserLogBook(QStringLiteral("Import from example data"), 0, 0, 0, QString(), QString(), 0);

    const QString folder = app.GetDataFolder();
    const QString path = GetDlgItemText(IDC_PATH).trimmed();
    if (path.isEmpty() || path == ZQExampleDataPath(folder)) {
        QString error;
        if (ZQEnsureExampleData(folder, &error).isEmpty()) {
            AfxMessageBox(ZQRes(QStringLiteral("SAMPLE_FAILED")).arg(error), MB_ICONSTOP);
            return false;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CQDataSource> sample = OpenSampleDataSource(path, folder);
    if (!sample) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    const ZQSampleImportResult r = ZQImportSampleData(*sample, DataSource(), [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
    });
    sample->Disconnect();
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        AfxMessageBox(ZQRes(QStringLiteral("SAMPLE_FAILED")).arg(r.error), MB_ICONSTOP);
        return false;
    }
    QString text = ZQRes(QStringLiteral("SAMPLE_DONE")).arg(r.copied.size()).arg(r.rows);
    if (!r.skipped.isEmpty())
        text += QLatin1Char('\n') + ZQRes(QStringLiteral("SAMPLE_SKIPPED")).arg(r.skipped.join(QStringLiteral(", ")));
    AfxMessageBox(text, MB_ICONINFORMATION);
    return true;
}
