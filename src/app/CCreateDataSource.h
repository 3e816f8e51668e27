#pragma once
// "New Company": makes a company database and adds it to the local companies
// list. A file company is a new SQLite file; a server company is an existing
// PostgreSQL database that receives the schema, reached with the role and
// password typed here. Either way the company gets its configuration row and
// the accounting periods of the current year, open. A file or database that
// already holds a company is not made again: asked, the dialog adds it to the
// list as it is (a second workstation, a restored backup).

#include "CBaseDialog.h"
#include "zq_app_export.h"

class ZQ_APP_EXPORT CCreateDataSource : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(QString CreatedCompany READ CreatedCompany)
    Q_PROPERTY(QString CreatedUser READ CreatedUser)
public:
    enum {
        IDD = 33545,
        IDC_NAME = 1001,
        IDC_KIND = 1002,     // 0 file company, 1 server company
        IDC_LOCATION = 1003, // the file, or the server's host[:port]
        IDC_DATABASE = 1004,
        IDC_USER = 1005,
        IDC_PASSWORD = 1006,
        IDC_CREATE = 1,
        IDC_CANCEL = 2,
    };
    explicit CCreateDataSource(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Creates the company; the dialog closes only when it was made and registered.
    void OnOK() override;
    // The name of the company made, once OK closed the dialog.
    QString CreatedCompany() const { return m_created; }
    // The user who logs on to it first: the server role that made a server
    // company (its administrator); empty for a file company.
    QString CreatedUser() const { return m_createdUser; }

    // The file a new file company gets when none is typed.
    static QString DefaultFile(const QString& companyName);

private:
    void kindChanged();
    bool createFileCompany(const QString& name, const QString& file, QString& error);
    bool createServerCompany(const QString& name, QString& error);
    // Asks whether the company held at where is added as it is.
    bool addExisting(const QString& where, const QString& held);
    QString m_created, m_createdUser;
    bool m_added = false;    // the company was there and is added, not made
    bool m_declined = false; // the clerk would not add the company found there
};
