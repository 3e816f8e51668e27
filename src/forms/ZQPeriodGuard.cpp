#include "ZQPeriodGuard.h"

#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The Status of the first period covering the stored date (periods are read
// in their order); -1 when none covers it, -2 when the periods could not be
// read (the database's failure, told by the data layer as what it is).
constexpr int kUnread = -2;
int coveringStatus(CQDataSource& ds, const QString& day)
{
    if (day.isEmpty())
        return -1;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Status FROM ZQPeriod WHERE ? BETWEEN StartDate AND StopDate "
                                "ORDER BY StartDate, PeriodNo"),
                 QVariantList{day}))
        return kUnread;
    if (rs.IsEOF())
        return -1;
    return rs.GetFieldValueInt(QStringLiteral("Status")) != 0 ? 1 : 0;
}

} // namespace

bool ZQIsPeriodOpen(CQDataSource& ds, const QString& day) { return coveringStatus(ds, day) == 1; }

bool ZQIsInClosedPeriod(CQDataSource& ds, const QString& day) { return coveringStatus(ds, day) == 0; }

namespace {
thread_local const ZQRoadChecksInside* t_roadChecks = nullptr;
} // namespace

const ZQRoadChecksInside* ZQRoadChecks() { return t_roadChecks; }

void ZQSetRoadChecks(const ZQRoadChecksInside* checks) { t_roadChecks = checks; }

bool IsPeriodClosed(CQDataSource& ds, const QString& date, bool displayText, bool christianYear)
{
    const QString day = displayText ? ZQDocDateToDb(date, christianYear) : ZQDocDateToDb(date, true);
    // The document's own date, found open as it was keyed, is checked again
    // by its save, inside, under its locks.
    if (const ZQRoadChecksInside* c = ZQRoadChecks(); c && !day.isEmpty() && day == c->openDay)
        return false;
    const int status = coveringStatus(ds, day);
    if (status == 1)
        return false;
    // Unread periods stop the save too, but are no closed period: the data
    // layer told the user the database's reason (a lost server) already.
    if (status != kUnread)
        AfxMessageBox(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")), MB_OK);
    return true;
}

void ZQTellWorkDateClosed(QWidget* form, CQDataSource& ds, const QString& workDate)
{
    const int status = coveringStatus(ds, workDate);
    if (status == 1 || status == kUnread || !form)
        return;
    const QString text = ZQRes(QStringLiteral("WORKDATE_CLOSE_PERIOD")).arg(XDateToShow(workDate));
    // Told after the window that opens the form has drawn it, not from
    // inside its building.
    QTimer::singleShot(0, form, [form = QPointer<QWidget>(form), text] {
        if (form)
            ZQUi().MessageBox(form, text, ZQUiCaption(), MB_OK | MB_ICONWARNING);
    });
}

bool GetPeriodDates(CQRowset& rs, int periodNo, QString& startDate, QString& stopDate)
{
    startDate.clear();
    stopDate.clear();
    bool found = false;
    if (rs.Open(QStringLiteral("SELECT StartDate,StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{periodNo})
        && !rs.IsEOF()) {
        startDate = rs.GetFieldValue(QStringLiteral("StartDate"));
        stopDate = rs.GetFieldValue(QStringLiteral("StopDate"));
        found = true;
    }
    rs.Close();
    return found;
}

QString GetGLBookCode(CQDataSource& ds, const QString& formatCode)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT GLBookCode FROM ZQGLFormat WHERE Code = ?"), QVariantList{formatCode})
        && !rs.IsEOF())
        return rs.GetFieldValue(QStringLiteral("GLBookCode"));
    return QString();
}

QString GetDefaultGLFormat(CQDataSource& ds, int formatGroup)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Code FROM ZQGLFormat WHERE FormatGroup = ? "
                               "ORDER BY COALESCE(IsDefault, 0) DESC, Code"),
                QVariantList{formatGroup})
        && !rs.IsEOF())
        return rs.GetFieldValue(QStringLiteral("Code"));
    return QString();
}
