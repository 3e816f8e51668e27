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

// Opens the twelve monthly accounting periods of the given year (numbered 1 to
// 12), replacing whatever periods the company had. False when a row failed.
bool ZQOpenYearPeriods(CQDataSource& company, int year);

// Creates the demo company when the local companies list is empty. The
// administrator's password is the given one, or generated when empty; only its
// salted hash is kept. The company comes with the periods of the current year
// open, so documents dated today can be saved at once.
ZQDemoResult ZQEnsureDemoCompany(CQDataSource& local, const QString& password);

// Fills the log-on dialog's remembered company and user with the demo's when
// nothing was remembered yet, so the first log-on needs only the password.
void ZQRememberDemoLogon(const ZQDemoResult& demo);
