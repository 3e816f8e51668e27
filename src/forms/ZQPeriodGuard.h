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

// The start and stop dates of a period, through the caller's rowset (closed afterwards).
ZQ_FORMS_EXPORT bool GetPeriodDates(CQRowset& rs, int periodNo, QString& startDate, QString& stopDate);

// The GL book of a posting format; empty when the format is unknown.
ZQ_FORMS_EXPORT QString GetGLBookCode(CQDataSource& ds, const QString& formatCode);

// The posting format of a format group: the one marked default, else the
// lowest code of the group; empty when the group has none.
ZQ_FORMS_EXPORT QString GetDefaultGLFormat(CQDataSource& ds, int formatGroup);
