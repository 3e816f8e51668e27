#pragma once
// The log-on dialog: company, user code and password. It finds the company in
// the local companies list, checks the credentials (the database server checks
// a server company's role and password; for a file company the password is
// checked against the user's salted hash in the local users database),
// connects the company data source and remembers the company and user.

#include <QStringList>

#include "CBaseDialog.h"
#include "zq_app_export.h"

class ZQ_APP_EXPORT CDlgUserLogin : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgUserLogin(QWidget* parent = nullptr);
    enum {
        IDD = 345,
        IDC_COMPANY = 1006,
        IDC_USER = 1005,
        IDC_PASSWORD = 1269,
        IDC_CONNECT = 1213,
        IDC_CANCEL = 1187,
        IDC_NEWCOMPANY = 1188,
        IDC_DEMO_HINT = 1189, // the demo's user and password, for the demo made by this start
    };

    bool OnInitDialog() override;
    // The Connect button.
    void OnConnect();
    // "New Company...": makes a company and puts it in the company field.
    void OnNewCompany();

    // The companies as read when the dialog opened: DSN, database, provider and
    // company name joined by tabs.
    const QStringList& Connections() const { return m_connections; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // Takes the keys typed since the program started (ZQTypeAhead).
    void showEvent(QShowEvent* e) override;

private:
    void loadConnections();
    void fillCompanies();
    bool connectCompany(const QStringList& entry, const QString& user, const QString& password,
                        QString& userCode, QString& failure);
    QStringList m_connections;
};

// The caption's build stamp: "ZQ5 Professional v 5.5 [ Build ID # yyyymmdd-hh ]".
ZQ_APP_EXPORT QString ZQBuildIdText();
