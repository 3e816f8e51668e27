#pragma once
// The demo company that "scripts/dev run" starts on: an SQLite company with the
// full schema and the shipped sample data (configuration templates of every
// configuration key, company options, masters and documents), registered in the local
// companies list with one administrator.

#include <QString>

class CQDataSource;

struct ZQDemoResult {
    bool created = false; // false when a company was already registered
    QString companyName;
    QString userCode;
    QString password;     // only when created, to be shown once
    QString error;
};

// Creates the demo company when the local companies list is empty. The
// administrator's password is the given one, or generated when empty; only its
// salted hash is kept.
ZQDemoResult ZQEnsureDemoCompany(CQDataSource& local, const QString& password);
