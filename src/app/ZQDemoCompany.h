#pragma once
// The demo company that "scripts/dev run" starts on: an SQLite company made as
// the creation dialog makes one (schema, company options, the current year's
// periods, the settings of every configuration key) and given the sample
// import (masters, ledger and the sample documents the program's forms saved),
// registered in the local companies list with one administrator.

#include <QString>
#include <functional>

#include "zq_app_export.h"

class CQDataSource;

struct ZQ_APP_EXPORT ZQDemoResult {
    bool created = false; // false when a company was already registered
    QString companyName;
    QString userCode;
    QString password;     // only when created, to be shown once
    QString error;
};

// Creates the demo company when the local companies list is empty. The
// administrator's password is the given one, or generated when empty; only its
// salted hash is kept. The company comes with the periods of the current year
// open, so documents dated today can be saved at once.
// progress, when given, is told each step of the making (the percent done; -1
// while the sample documents are being saved, whose end is not known).
ZQ_APP_EXPORT ZQDemoResult ZQEnsureDemoCompany(CQDataSource& local, const QString& password,
                                               const std::function<void(int percent)>& progress = {});

// Fills the log-on dialog's remembered company and user with the demo's when
// nothing was remembered yet, so the first log-on needs only the password; a
// demo made by this start of the program is also told in the log-on dialog,
// its user and generated password (it is a demo), for as long as the program runs.
ZQ_APP_EXPORT void ZQRememberDemoLogon(const ZQDemoResult& demo);
// The log-on dialog's line about the demo made by this start, for the company
// named; empty for any other company or when no demo was made.
ZQ_APP_EXPORT QString ZQDemoLogonHint(const QString& company);
