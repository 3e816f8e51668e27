#pragma once
// Runs the work of one save, delete or cancel in one unit of work: committed only
// when the work reported success and nothing in the unit failed; tried again, up to
// a few times, when the unit failed for a retryable reason (busy database,
// serialisation failure, deadlock). Nothing of a failed unit remains.

#include <QString>
#include <functional>

#include "zq_framework_export.h"

class CQDataSource;
class QWidget;

// The number of tries of a unit (3 unless set).
ZQ_FRAMEWORK_EXPORT int ZQUnitMaxAttempts();
ZQ_FRAMEWORK_EXPORT void ZQSetUnitMaxAttempts(int n);

// True when the work was committed. beforeRetry runs before each further try with
// its number (2, 3, ...); attempts receives the number of tries made.
ZQ_FRAMEWORK_EXPORT bool ZQRunUnitOfWork(CQDataSource& ds, const std::function<bool()>& work,
                     const std::function<void(int)>& beforeRetry = {}, int* attempts = nullptr);

// The same, telling the user when it fails: the message given, else the text of failKey.
ZQ_FRAMEWORK_EXPORT bool ZQRunUnitOfWorkOrTell(QWidget* parent, CQDataSource& ds, const std::function<bool()>& work,
                           const QString& failKey = QStringLiteral("SAVE_NOT_COMPLETE"));
