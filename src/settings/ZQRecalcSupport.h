#pragma once
// What the balance recalculation tools share: the company connection they
// work on, the period fields, and one run of a tool as one unit of work with
// its progress on the status line.

#include <QString>
#include <functional>

#include "zq_settings_export.h"

class CQDataSource;
class CBStatusbarProgress;
class QProgressBar;
class QWidget;

// The company data source when a company is connected, else null: a tool
// does nothing without one.
ZQ_SETTINGS_EXPORT CQDataSource* ZQRecalcDataSource();

// The highest PeriodNo of ZQPeriod (its text read without thousands
// separators); 0 when there is none.
ZQ_SETTINGS_EXPORT int GetLastPeriodNo(CQDataSource& ds);
// StartDate and StopDate of a period as stored ("YYYY/MM/DD"); both empty
// when the period does not exist.
ZQ_SETTINGS_EXPORT void ZQRecalcPeriodDates(CQDataSource& ds, int periodNo, QString& startDate, QString& stopDate);

// Runs work as one unit of work: it commits when work returned true and no
// statement failed, otherwise nothing of it remains and the user is told
// (RECALC_NOT_COMPLETE). work gets the status-line bar ("%d%% Complete"),
// mirrored in the dialog's own bar; it sets the range and steps it, and each
// step keeps the window responsive. True when committed.
ZQ_SETTINGS_EXPORT bool ZQRunRecalc(QWidget* parent, CQDataSource& ds, QProgressBar* dialogBar,
                 const std::function<bool(CBStatusbarProgress&)>& work);
