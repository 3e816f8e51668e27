#pragma once
// The special commands of the command table: tool dialogs of other modules,
// the user's display fonts and tool tips, the change of company, the database
// password and the parameter command. Each is registered with the command
// dispatch under its handler name; the dispatch runs the row's connection and
// rights checks first.
//
// A tool dialog is made through the view factory by its class name. The
// values of the row's arguments ("mode=1;table=ZQCNMaster") are handed to it
// as properties of those names (a Q_PROPERTY with a setter, or a dynamic
// property the dialog reads in OnInitDialog). A class nobody has registered is
// reported as not available in this version, and nothing else happens.

#include <QFont>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "zq_app_export.h"

struct ZQCommandInfo;
class CQDataSource;

// Non-zero when the logged-on user holds "IsMake" on the command.
ZQ_APP_EXPORT bool ZQUserMayRun(unsigned commandId);

// Runs one statement, exactly as given, in a unit of work; then asks
// question(rows affected) with Yes and No, and Yes commits. A statement that
// fails is reported and rolled back, and never offered for commit. True when
// committed.
ZQ_APP_EXPORT bool ZQRunConfirmedStatement(CQDataSource& ds, const QString& statement,
                             const std::function<QString(long)>& question);

// Makes, prepares and shows the tool dialog of a class through the UI gateway.
// False when the class is not registered or is no dialog.
ZQ_APP_EXPORT bool ZQRunToolDialog(const QString& dialogClass, const QVariantMap& properties = {});

// --- the company file's check -------------------------------------------------------
// A damaged company file is kept from every write from now on (the engine
// reads only, and the data layer refuses each write naming the file and what
// to do): it stays open to look at and export what it holds.
ZQ_APP_EXPORT void ZQKeepDamagedFileReadOnly(CQDataSource& ds, const QString& file);
// The full check of the company file (a tool of the System menu): tells the
// user what it found; a damaged file is kept read-only. True when sound.
ZQ_APP_EXPORT bool ZQCheckCompanyFile();

// --- the parameter command (33615) -------------------------------------------------
// Acts on the application's parameter text: a text that begins with "!UPDATE"
// (in any letter case) runs the statement after the '!' as typed, in a unit of
// work the user commits after seeing its row count, and only for a user with
// the right on 33615; a text holding "www." opens the browser view on it.
// Anything else (a document-number condition, say) does nothing.
ZQ_APP_EXPORT void ZQParamCommand();

// --- display fonts ---------------------------------------------------------------
// The six fonts of the user: 0 screens, 1 reports, 2 report names, 3 report
// columns, 4 report lines, 5 the company name in reports. height is a
// character height in pixels written negative, as the font records of the
// older program kept it; the report fonts are kept at twice the height the
// font dialog shows.
struct ZQ_APP_EXPORT ZQLogFont {
    QString face;
    int height = -13;
    int weight = 400;
    bool italic = false;
    QFont ToFont(bool halve) const;
    static ZQLogFont FromFont(const QFont& f, bool doubled);
    bool operator==(const ZQLogFont& o) const
    {
        return face == o.face && height == o.height && weight == o.weight && italic == o.italic;
    }
};
enum { kZQUserFontCount = 6 };
ZQ_APP_EXPORT ZQLogFont ZQUserFont(int which);
ZQ_APP_EXPORT void ZQSetUserFont(int which, const ZQLogFont& font);
// Saves the six fonts for the logged-on user; ZQReadUserFont loads them.
ZQ_APP_EXPORT void ZQWriteUserFont();
ZQ_APP_EXPORT void ZQReadUserFont();
// Command 33601 to 33606: the font dialog on font `which`.
ZQ_APP_EXPORT void ZQChooseUserFont(int which, bool halve);
