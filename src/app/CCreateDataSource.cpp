#include "CCreateDataSource.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQSampleData.h"
#include "ZQSchema.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CCreateDataSource);

namespace {

// The fields, in the order shown: control id and the text key of its label.
struct Field {
    int id;
    const char* label;
};
const Field kFields[] = {
    {CCreateDataSource::IDC_NAME, "NEW_COMPANY_NAME"},         {CCreateDataSource::IDC_KIND, "NEW_COMPANY_KIND"},
    {CCreateDataSource::IDC_LOCATION, "NEW_COMPANY_LOCATION"}, {CCreateDataSource::IDC_DATABASE, "NEW_COMPANY_DATABASE"},
    {CCreateDataSource::IDC_USER, "NEW_COMPANY_USER"},         {CCreateDataSource::IDC_PASSWORD, "NEW_COMPANY_PASSWORD"},
};

bool companyRegistered(const QString& name)
{
    CQDataSource& users = ZQApp().UsersDatabase();
    CQRowset rs(users);
    return users.IsConnect()
        && rs.Open(QStringLiteral("SELECT COUNT(*) FROM DBCONNECTION WHERE UPPER(COMPANY_NAME) = UPPER(?)"), {name})
        && rs.GetFieldValueInt(1) > 0;
}

// What a new company starts with: the sample's options under its name, this
// year's periods and the settings of every configuration key. The sample
// company's identity is not the new company's: its English name becomes the
// name typed, and the address, telephone and tax number, which its papers and
// tax reports print, are left for the owner to type on the system settings.
bool fillNewCompany(CQDataSource& company, const QString& name, QString& error)
{
    if (!ZQStartNewCompany(company, name, QDate::currentDate().year(), &error))
        return false;
    if (company.Execute(QStringLiteral("UPDATE ZQConfigurations SET CompanyNameEng = ?, Address = '', Telephone = '', TaxNumber = ''"),
                        {name.trimmed()})
        < 0) {
        error = company.GetLastError();
        return false;
    }
    return true;
}

// The name of the company a database already holds (its configuration row);
// empty when it holds none, so that it may be made a company.
QString heldCompany(CQDataSource& company)
{
    TRACEERR_OFF;
    QString held;
    if (company.Dialect().TableExists(company, QStringLiteral("ZQConfigurations"))) {
        CQRowset rs(company);
        if (rs.Open(QStringLiteral("SELECT COALESCE(CompanyName, '') FROM ZQConfigurations"), QVariantList{}) && !rs.IsEOF()) {
            held = rs.GetFieldValue(1).trimmed();
            if (held.isEmpty())
                held = QStringLiteral("-");
        }
    }
    TRACEERR_ON;
    return held;
}

} // namespace

bool CCreateDataSource::addExisting(const QString& where, const QString& held)
{
    // A company already there is added to this computer's list, never made
    // again over its data (a second workstation, a restored backup).
    m_declined = AfxMessageBox(ZQRes(QStringLiteral("NEW_COMPANY_HOLDS")).arg(where, held), MB_YESNO | MB_ICONQUESTION) != IDYES;
    m_added = !m_declined;
    return m_added;
}

CCreateDataSource::CCreateDataSource(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("NEW_COMPANY_TITLE"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const Field& f : kFields) {
        QWidget* w = nullptr;
        if (f.id == IDC_KIND) {
            auto* kind = new QComboBox(this);
            kind->addItems({ZQRes(QStringLiteral("NEW_COMPANY_KIND_FILE")), ZQRes(QStringLiteral("NEW_COMPANY_KIND_SERVER"))});
            connect(kind, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
            w = kind;
        } else {
            auto* edit = new QLineEdit(this);
            if (f.id == IDC_PASSWORD)
                edit->setEchoMode(QLineEdit::Password);
            w = edit;
        }
        RegisterControl(f.id, w);
        form->addRow(ZQRes(QString::fromLatin1(f.label)), w);
    }
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* create = RegisterControlT(IDC_CREATE, new QPushButton(ZQRes(QStringLiteral("NEW_COMPANY_CREATE")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    create->setDefault(true);
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(create, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    GetDlgItem(IDC_NAME)->setMinimumWidth(320);
}

bool CCreateDataSource::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    kindChanged();
    GotoDlgCtrl(IDC_NAME);
    return false;
}

void CCreateDataSource::kindChanged()
{
    const bool server = GetDlgItemT<QComboBox>(IDC_KIND)->currentIndex() == 1;
    for (int id : {IDC_DATABASE, IDC_USER, IDC_PASSWORD})
        GetDlgItem(id)->setEnabled(server);
}

QString CCreateDataSource::DefaultFile(const QString& companyName)
{
    // Letters, digits and a few marks only, so the name cannot leave the folder.
    QString base = companyName.trimmed();
    base.replace(QRegularExpression(QStringLiteral("[^\\w\\- ]")), QStringLiteral("_"));
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (base.isEmpty())
        base = QStringLiteral("company");
    return QDir(QDir(ZQDataFolder()).filePath(QStringLiteral("companies"))).filePath(base + QStringLiteral(".db"));
}

bool CCreateDataSource::createFileCompany(const QString& name, const QString& file, QString& error)
{
    if (QFileInfo::exists(file)) {
        QString held;
        {
            CQDataSource existing;
            ZQConnParams p;
            p.provider = ZQProvider::SQLite;
            p.file = file;
            TRACEERR_OFF;
            const bool opened = existing.Connect(p) != 0;
            TRACEERR_ON;
            if (opened)
                held = heldCompany(existing);
            existing.Disconnect();
        }
        if (held.isEmpty()) {
            error = ZQRes(QStringLiteral("NEW_COMPANY_FILE_EXISTS")).arg(file);
            return false;
        }
        return addExisting(file, held)
            && ZQAddCompany(ZQApp().UsersDatabase(), {file, QString(), name, QString::fromLatin1(kZQProviderSQLite)});
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    bool ok = false;
    {
        CQDataSource company;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = file;
        p.create = true;
        ok = company.Connect(p) && ZQApplyCompanySchema(company, &error) && fillNewCompany(company, name, error);
        if (!ok && error.isEmpty())
            error = company.GetLastError();
        company.Disconnect();
    }
    if (ok)
        ok = ZQAddCompany(ZQApp().UsersDatabase(), {file, QString(), name, QString::fromLatin1(kZQProviderSQLite)});
    if (!ok) {
        // Nothing half-made stays behind.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    }
    return ok;
}

bool CCreateDataSource::createServerCompany(const QString& name, QString& error)
{
    const ZQCompanyConnection c{GetDlgItemText(IDC_LOCATION).trimmed(), GetDlgItemText(IDC_DATABASE).trimmed(), name,
                                QString::fromLatin1(kZQProviderPostgreSQL)};
    if (c.serverDsn.isEmpty() || c.databaseName.isEmpty()) {
        error = ZQRes(QStringLiteral("NEW_COMPANY_SERVER_EMPTY"));
        return false;
    }
    const QString user = GetDlgItemText(IDC_USER).trimmed();
    const QString password = GetDlgItemText(IDC_PASSWORD);
    CQDataSource company;
    TRACEERR_OFF;
    bool ok = company.Connect(ZQCompanyConnectionString(c, user, password)) != 0;
    TRACEERR_ON;
    SetDlgItemText(IDC_PASSWORD, QString());
    const QString held = ok ? heldCompany(company) : QString();
    if (!held.isEmpty()) {
        company.Disconnect();
        if (!addExisting(c.serverDsn + QLatin1Char('/') + c.databaseName, held))
            return false;
    } else {
        ok = ok && ZQApplyCompanySchema(company, &error) && fillNewCompany(company, name, error);
    }
    if (!ok && error.isEmpty())
        error = company.GetLastError();
    company.Disconnect();
    if (!ok)
        return false;
    // The log-on to a server company is its server user's, so the server user
    // who made the company is a user of the program, its administrator, unless
    // already one: else nobody could open a window of the company, nor give
    // the rights to do so. Its password is the server's.
    CQDataSource& local = ZQApp().UsersDatabase();
    CQUnitOfWork unit(local);
    ok = ZQAddCompany(local, c);
    if (ok && !user.isEmpty()) {
        CQRowset rs(local);
        if (rs.Open(QStringLiteral("SELECT Code FROM ZQUSER WHERE UPPER(Code) = UPPER(?)"), {user}) && rs.IsEOF())
            ok = local.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, PasswordHash, IsAdmin, DEBTPASSWORD) "
                                              "VALUES (?, ?, 0, ?, 1, '')"),
                               {user, user, ZQPasswordHash(password)})
                 == 1;
    }
    ok = ok && unit.Commit();
    if (!ok && error.isEmpty())
        error = local.GetLastError();
    if (ok)
        m_createdUser = user;
    return ok;
}

void CCreateDataSource::OnOK()
{
    const QString name = GetDlgItemText(IDC_NAME).trimmed();
    if (name.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("NEW_COMPANY_NAME_EMPTY")));
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    if (companyRegistered(name)) {
        AfxMessageBox(ZQRes(QStringLiteral("NEW_COMPANY_EXISTS")).arg(name));
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_createdUser.clear();
    m_added = m_declined = false;
    bool ok = false;
    if (GetDlgItemT<QComboBox>(IDC_KIND)->currentIndex() == 1) {
        ok = createServerCompany(name, error);
    } else {
        const QString typed = GetDlgItemText(IDC_LOCATION).trimmed();
        ok = createFileCompany(name, typed.isEmpty() ? DefaultFile(name) : typed, error);
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        if (!m_declined)
            AfxMessageBox(ZQRes(QString::fromLatin1(m_added ? "NEW_COMPANY_ADD_FAILED" : "NEW_COMPANY_FAILED")).arg(error), MB_ICONSTOP);
        return;
    }
    m_created = name;
    // A company made here has the sample's settings but no chart of accounts
    // and no journal books, so that no voucher saves until they are there:
    // the message names where they come from.
    QString done = ZQRes(QString::fromLatin1(m_added ? "NEW_COMPANY_ADDED" : "NEW_COMPANY_DONE")).arg(name);
    if (!m_added)
        done += QLatin1Char('\n') + ZQRes(QStringLiteral("NEW_COMPANY_START_EMPTY")).arg(ZQRes(QStringLiteral("10006")));
    AfxMessageBox(done);
    CMyBaseDialog::OnOK();
}
