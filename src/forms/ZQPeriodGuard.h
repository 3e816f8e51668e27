#pragma once
// The closed-period guard every document save passes through, and the
// posting-format lookups of the document forms.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;
class CQRowset;
class QWidget;

// TRUE when a document of this date may not be saved: no accounting period
// covers it, or the first period that does is closed. Says "DATE_CLOSE_PERIOD"
// then. With displayText the date is the date field's text ("DD/MM/YYYY" in
// the era the screen shows); otherwise it is a stored date "YYYY/MM/DD".
// A text that is no valid date is refused like a closed period.
ZQ_FORMS_EXPORT bool IsPeriodClosed(CQDataSource& ds, const QString& date, bool displayText, bool christianYear = false);
// The same test without a word to the user: TRUE when an open period covers
// the stored date "YYYY/MM/DD".
ZQ_FORMS_EXPORT bool ZQIsPeriodOpen(CQDataSource& ds, const QString& day);
// TRUE when a period covers the stored date and the first that does is closed:
// what is dated there stays as it is.
ZQ_FORMS_EXPORT bool ZQIsInClosedPeriod(CQDataSource& ds, const QString& day);

// A form opening on a work date (stored "YYYY/MM/DD") that no open period
// covers: once the form is on screen, one message names the work date and
// says that what is dated on it cannot be saved. Nothing when the period is
// open or the periods cannot be read.
ZQ_FORMS_EXPORT void ZQTellWorkDateClosed(QWidget* form, CQDataSource& ds, const QString& workDate);

// While the checks of a form's save run (ConfirmSaveData), what the form
// found while its document was keyed and its document road checks again
// inside the save, under its locks, is not read once more before it: the
// document's date, found in an open period when the clerk left its field,
// and its number, drawn by the number field as the next one. Closed or taken
// meanwhile, the road refuses it with the same "DATE_CLOSE_PERIOD", the
// cursor in the date field, or the same question for the next number, the
// cursor in the number field.
struct ZQ_FORMS_EXPORT ZQRoadChecksInside {
    const QWidget* form = nullptr;
    QString openDay;                 // stored "YYYY/MM/DD" (empty: the period read as ever)
    const QWidget* number = nullptr; // the number field the road checks
    QString drawnNumber;             // the number it drew and still shows (empty: read as ever)
};
// The checks under way on this thread; null where no such save checks.
ZQ_FORMS_EXPORT const ZQRoadChecksInside* ZQRoadChecks();
// Sets (form given) or ends (null) the checks under way.
ZQ_FORMS_EXPORT void ZQSetRoadChecks(const ZQRoadChecksInside* checks);

// The start and stop dates of a period, through the caller's rowset (closed afterwards).
ZQ_FORMS_EXPORT bool GetPeriodDates(CQRowset& rs, int periodNo, QString& startDate, QString& stopDate);

// The GL book of a posting format; empty when the format is unknown.
ZQ_FORMS_EXPORT QString GetGLBookCode(CQDataSource& ds, const QString& formatCode);

// The posting format of a format group: the one marked default, else the
// lowest code of the group; empty when the group has none.
ZQ_FORMS_EXPORT QString GetDefaultGLFormat(CQDataSource& ds, int formatGroup);
