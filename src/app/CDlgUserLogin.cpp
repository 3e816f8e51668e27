#include "CDlgUserLogin.h"

#include "ZQDemoCompany.h"
#include "ZQToolCommands.h"
#include "ZQTypeAhead.h"

#include "CMainApp.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUpgradeQueue.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <memory>

namespace {

const int kWidth = 600, kHeight = 357;

QString trimRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

bool isPostgres(const QString& provider)
{
    return provider.trimmed().compare(QLatin1String(kZQProviderPostgreSQL), Qt::CaseInsensitive) == 0;
}

bool isSqlite(const QString& provider)
{
    return provider.trimmed().compare(QLatin1String(kZQProviderSQLite), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ZQBuildIdText()
{
    // __DATE__ is "Mmm dd yyyy", __TIME__ "hh:mm:ss".
    const QDate d = QDate::fromString(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    const int hour = QString::fromLatin1(__TIME__).left(2).toInt();
    return QStringLiteral("ZQ5 Professional v 5.5 [ Build ID # %1%2%3-%4 ]")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'));
}

CDlgUserLogin::CDlgUserLogin(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("LOGON_TITLE")));
    auto* company = RegisterControlT(IDC_COMPANY, new QComboBox(this));
    company->setEditable(true);
    company->setInsertPolicy(QComboBox::NoInsert);
    RegisterControlT(IDC_USER, new QLineEdit(this));
    auto* pw = RegisterControlT(IDC_PASSWORD, new QLineEdit(this));
    pw->setEchoMode(QLineEdit::Password);
    auto* connectButton = RegisterControlT(IDC_CONNECT, new QPushButton(ZQRes(QStringLiteral("LOGON_CONNECT")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    auto* newCompany = RegisterControlT(IDC_NEWCOMPANY, new QPushButton(ZQRes(QStringLiteral("LOGON_NEW_COMPANY")), this));
    newCompany->setAutoDefault(false);
    // Enter in the password field logs on; in the other fields it moves on.
    pw->setProperty("zqEnterPressesDefault", true);
    connectButton->setDefault(true);
    connectButton->setAutoDefault(true);
    connect(connectButton, &QPushButton::clicked, this, [this]() { OnConnect(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { EndDialog(IDCANCEL); });
    connect(newCompany, &QPushButton::clicked, this, [this]() { OnNewCompany(); });
    auto* hint = RegisterControlT(IDC_DEMO_HINT, new QLabel(this));
    hint->setWordWrap(true);
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(company, &QComboBox::currentTextChanged, this, [this, hint](const QString& name) {
        hint->setText(ZQDemoLogonHint(name));
        hint->setVisible(!hint->text().isEmpty());
    });
}

bool CDlgUserLogin::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes(QStringLiteral("LOGON_CAPTION")) + ZQBuildIdText());
    const QFont font = XGetSystemToolTipFont();
    for (int id : {IDC_COMPANY, IDC_USER, IDC_PASSWORD})
        GetDlgItem(id)->setFont(font);

    fillCompanies();

    // The company and user of the last successful log-on.
    const QString last = ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).toString();
    if (!last.isEmpty()) {
        const int caret = last.indexOf(QLatin1Char('^'));
        SetDlgItemText(IDC_COMPANY, caret < 0 ? last : last.left(caret));
        if (caret >= 0)
            SetDlgItemText(IDC_USER, last.mid(caret + 1));
    }

    GetDlgItem(IDC_COMPANY)->setGeometry(400, 130, 170, 22);
    GetDlgItem(IDC_USER)->setGeometry(400, 160, 170, 22);
    GetDlgItem(IDC_PASSWORD)->setGeometry(400, 190, 170, 22);
    GetDlgItem(IDC_CONNECT)->setGeometry(400, 220, 80, 32);
    GetDlgItem(IDC_CANCEL)->setGeometry(490, 220, 80, 32);
    GetDlgItem(IDC_NEWCOMPANY)->setGeometry(400, 262, 170, 28);
    GetDlgItem(IDC_DEMO_HINT)->setGeometry(400, 296, 190, 52);
    auto* hint = GetDlgItemT<QLabel>(IDC_DEMO_HINT);
    hint->setText(ZQDemoLogonHint(GetDlgItemText(IDC_COMPANY)));
    hint->setVisible(!hint->text().isEmpty());
    setFixedSize(kWidth, kHeight);

    if (m_connections.isEmpty())
        AfxMessageBox(ZQRes(QStringLiteral("NOT_CONNECTION")));
    // The password, the user being known; on a first start, the user first.
    GotoDlgCtrl(GetDlgItemText(IDC_USER).trimmed().isEmpty() ? IDC_USER : IDC_PASSWORD);
    return false;
}

void CDlgUserLogin::showEvent(QShowEvent* e)
{
    CMyBaseDialog::showEvent(e);
    // The keyboard at once, not when the window manager gets to it: keys
    // that reach the main window while the log-on is up are lost (it is blocked).
    activateWindow();
    raise();
    ZQTypeAhead::GiveTo(this);
}

void CDlgUserLogin::fillCompanies()
{
    loadConnections();
    auto* company = GetDlgItemT<QComboBox>(IDC_COMPANY);
    const QString typed = company->currentText();
    company->clear();
    for (const QString& entry : m_connections) {
        const QString name = entry.section(QLatin1Char('\t'), 3, 3);
        if (company->findText(name, Qt::MatchFixedString) < 0)
            company->addItem(name);
    }
    company->setEditText(typed);
}

void CDlgUserLogin::OnNewCompany()
{
    auto dlg = std::unique_ptr<QWidget>(ZQViewFactory::Create(QStringLiteral("CCreateDataSource")));
    auto* create = qobject_cast<CBaseDialog*>(dlg.get());
    if (!create || create->DoModal() != IDOK)
        return;
    fillCompanies();
    SetDlgItemText(IDC_COMPANY, create->property("CreatedCompany").toString());
    // A server company is logged on to by the server role that made it, not
    // by the user of the last log-on; its password is asked next.
    const QString user = create->property("CreatedUser").toString();
    if (!user.isEmpty()) {
        SetDlgItemText(IDC_USER, user);
        SetDlgItemText(IDC_PASSWORD, QString());
        GotoDlgCtrl(IDC_PASSWORD);
        return;
    }
    GotoDlgCtrl(IDC_USER);
}

void CDlgUserLogin::loadConnections()
{
    m_connections.clear();
    CQDataSource& users = ZQApp().UsersDatabase();
    if (!users.IsConnect())
        return;
    TRACEERR_OFF;
    CQRowset rs(users);
    if (rs.Open(QStringLiteral("SELECT * FROM DBCONNECTION "))) {
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
            m_connections << QStringList{rs.GetFieldValue(QStringLiteral("SERVER_DSN")),
                                         rs.GetFieldValue(QStringLiteral("DATABASE_NAME")),
                                         rs.GetFieldValue(QStringLiteral("PROVIDER")),
                                         rs.GetFieldValue(QStringLiteral("COMPANY_NAME"))}
                                 .join(QLatin1Char('\t'));
    }
    TRACEERR_ON;
}

void CDlgUserLogin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(0.55, QColor(0x2e, 0x75, 0xb6));
    g.setColorAt(1.0, QColor(0xde, 0xeb, 0xf7));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont title = XGetSystemToolTipFont();
    title.setPointSizeF(title.pointSizeF() * 2.2);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(28, 40, 540, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZQ5 Account"));
    QFont sub = XGetSystemToolTipFont();
    sub.setPointSizeF(sub.pointSizeF() * 1.15);
    p.setFont(sub);
    p.drawText(QRect(30, 88, 540, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ระบบบัญชีและการค้า · Accounting and trading"));
    QFont bold = XGetSystemToolTipFont();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(0x10, 0x20, 0x30));
    const int align = Qt::AlignRight | Qt::AlignVCenter;
    p.drawText(QRect(250, 132, 140, 22), align, ZQRes(QStringLiteral("LOGON_COMPANY")));
    p.drawText(QRect(250, 162, 140, 22), align, ZQRes(QStringLiteral("LOGON_USER")));
    p.drawText(QRect(250, 192, 140, 22), align, ZQRes(QStringLiteral("LOGON_PASSWORD")));
}

namespace {

// A company made by an earlier version of the program is brought up to this
// version's schema at the log-on (the tables, columns and migrations it
// lacks); one already up to date is only read (but for what an upgrade left
// waiting, tried again). A log-on whose role may not change the database (a
// clerk's on a server) is refused, saying so, until the company's owner has
// logged on once. The documents the upgrade sends
// to the posting queue (their vouchers to be written anew) are kept for the
// end of the log-on (CMainApp::OnConnectComplete).
bool upgradeCompany(CQDataSource& company, QString& failure)
{
    if (ZQSchemaIsCurrent(company, ZQCompanySchemaModules())) {
        // An upgrade whose keeping of what cleared bills moved did not go
        // through is tried again; a role that may not write leaves it waiting.
        ZQDeriveStockCleared(company);
        return true;
    }
    const ZQQueueKeys before = ZQQueueKeysNow(company);
    QString why;
    // What an earlier version's year end cleared without a record is kept
    // from the openings the upgrade lists, so that the stock of a closed day
    // counts it.
    const auto derived = [&company, &why] {
        if (ZQDeriveStockCleared(company))
            return true;
        why = company.GetLastError();
        return false;
    };
    if (ZQApplyCompanySchema(company, &why) && derived()) {
        if (CMainApp* app = ZQMainApp())
            app->UpgradeQueued = ZQQueuedSince(company, before);
        return true;
    }
    failure = ZQRes(QStringLiteral("COMPANY_UPGRADE_FAILED")).arg(why);
    return false;
}

} // namespace

bool CDlgUserLogin::connectCompany(const QStringList& entry, const QString& user, const QString& password,
                                   QString& userCode, QString& failure)
{
    const QString dsn = trimRight(entry.value(0));
    const QString database = trimRight(entry.value(1));
    const QString provider = entry.value(2);
    CQDataSource& company = ZQApp().CompanyDataSource();
    userCode = user;
    if (CMainApp* app = ZQMainApp())
        app->UpgradeQueued.clear();
    ZQCompanyConnection c{dsn, database, entry.value(3), provider};
    if (isPostgres(provider)) {
        // The server checks the role and its password.
        return company.Connect(ZQCompanyConnectionString(c, user, password)) != 0 && upgradeCompany(company, failure);
    }
    if (!isSqlite(provider))
        return false;
    // A file company: the password is checked against the user's hash first.
    CQDataSource& users = ZQApp().UsersDatabase();
    if (!users.IsConnect())
        return false;
    CQRowset rs(users);
    if (!rs.Open(QStringLiteral("SELECT Code, PasswordHash FROM ZQUSER WHERE UPPER(Code) = UPPER(?)"), {user}))
        return false;
    QString code, hash;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0) {
        const QString rowCode = rs.GetFieldValue(QStringLiteral("Code"));
        if (code.isEmpty() || rowCode == user) {
            code = rowCode;
            hash = rs.GetFieldValue(QStringLiteral("PasswordHash"));
        }
    }
    if (code.isEmpty() || hash.isEmpty() || !ZQPasswordVerify(password, hash))
        return false;
    userCode = code;
    if (!QFileInfo(dsn).isFile()) {
        failure = ZQRes(QStringLiteral("COMPANY_DB_CANNOT_OPEN")).arg(dsn);
        return false;
    }
    if (!company.Connect(ZQCompanyConnectionString(c, user, QString()))) {
        failure = ZQRes(QStringLiteral("COMPANY_DB_CANNOT_OPEN")).arg(dsn);
        return false;
    }
    // A file that is no database opens but cannot be read.
    CQRowset probe(company);
    if (!probe.Open(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
        company.Disconnect();
        failure = ZQRes(QStringLiteral("COMPANY_DB_CANNOT_OPEN")).arg(dsn);
        return false;
    }
    probe.Close();
    // A damaged file is found before anything is written to it; it may still
    // be opened read-only, to look at and export what it holds.
    const QStringList damage = ZQCheckDatabaseFile(company);
    if (!damage.isEmpty()) {
        QApplication::restoreOverrideCursor();
        const bool readOnly = AfxMessageBox(ZQRes(QStringLiteral("COMPANY_FILE_DAMAGED_OPEN")).arg(dsn, damage.first()),
                                            MB_YESNO | MB_ICONSTOP)
            == IDYES;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!readOnly) {
            company.Disconnect();
            failure = ZQRes(QStringLiteral("COMPANY_FILE_DAMAGED")).arg(dsn, damage.first());
            return false;
        }
        ZQKeepDamagedFileReadOnly(company, dsn);
        return true; // looked at as it is
    }
    return upgradeCompany(company, failure);
}

void CDlgUserLogin::OnConnect()
{
    const QString companyText = GetDlgItemText(IDC_COMPANY);
    const QString user = GetDlgItemText(IDC_USER);
    QString password = GetDlgItemText(IDC_PASSWORD);
    if (companyText.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("LOGON_ENTER_COMPANY")));
        GotoDlgCtrl(IDC_COMPANY);
        return;
    }
    if (user.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("LOGON_ENTER_USER")));
        GotoDlgCtrl(IDC_USER);
        return;
    }
    QStringList match;
    for (const QString& entry : m_connections) {
        const QStringList f = entry.split(QLatin1Char('\t'));
        if (f.value(3).compare(companyText, Qt::CaseInsensitive) == 0) {
            match = f;
            break;
        }
    }
    if (match.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("LOGON_NO_SUCH_COMPANY")));
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CQDataSource& company = ZQApp().CompanyDataSource();
    if (company.IsConnect())
        company.Disconnect();
    TRACEERR_OFF;
    QString userCode, failure;
    const bool ok = connectCompany(match, user, password, userCode, failure);
    TRACEERR_ON;
    password.fill(QLatin1Char(' '));
    password.clear();
    SetDlgItemText(IDC_PASSWORD, QString());
    QApplication::restoreOverrideCursor();

    if (ok) {
        CZQSWinApp& app = ZQApp();
        app.ServerDSN = trimRight(match.value(0));
        app.DatabaseName = trimRight(match.value(1));
        app.UserCode = userCode;
        if (CMainApp* main = ZQMainApp())
            main->CompanyName = match.value(3);
        ZQRegSetValue(QStringLiteral("LOGIN_DEFAULT"), companyText + QLatin1Char('^') + user);
        EndDialog(IDOK);
        return;
    }
    if (company.IsConnect())
        company.Disconnect();
    AfxMessageBox(failure.isEmpty() ? ZQRes(QStringLiteral("NOT_CONNET")) : failure);
    GotoDlgCtrl(IDC_COMPANY);
}
