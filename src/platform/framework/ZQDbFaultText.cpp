/*
 * Turns a database failure into a message for the user: the kind of fault picks the text, and the
 * engine's own words are quoted below it. The installed handler logs the whole report, then takes
 * the fault kind from the data layer and shows that message.
 */
#include "ZQDbFaultText.h"

#include "CZQSWinApp.h"
#include "ZQUi.h"

#include <QtGlobal>

QString ZQDbFaultMessage(ZQDbFault fault, const QString& report)
{
    // Stays in force for a fault kind the switch does not name.
    const char* key = "DB_FAULT_OTHER";
    switch (fault) {
    case ZQDbFault::Lost: key = "DB_FAULT_LOST"; break;
    case ZQDbFault::Deadlock:
    case ZQDbFault::Serialization:
    case ZQDbFault::Busy: key = "DB_FAULT_CONFLICT"; break;
    case ZQDbFault::DiskFull: key = "DB_FAULT_DISK_FULL"; break;
    case ZQDbFault::ReadOnly: key = "DB_FAULT_READONLY"; break;
    case ZQDbFault::Damaged: key = "DB_FAULT_DAMAGED"; break;
    case ZQDbFault::Refused: key = "DB_FAULT_REFUSED"; break;
    case ZQDbFault::Duplicate: key = "DB_FAULT_DUPLICATE"; break;
    default: break;
    }
    // The statement is for the log, not for the user.
    const qsizetype cut = report.indexOf(QLatin1String("\n\n"));
    // A report without an empty line is quoted whole; one with nothing before it adds no
    // quotation.
    const QString said = (cut < 0 ? report : report.left(cut)).trimmed();
    QString text = ZQApp().GetMyRes(QLatin1String(key));
    if (!said.isEmpty())
        text += QStringLiteral("\n\n") + ZQApp().GetMyRes(QStringLiteral("DB_FAULT_SAID")).arg(said);
    return text;
}

void ZQInstallDbErrorReport()
{
    ZQSetDbErrorHandler([](const QString& report) {
        qWarning("database: %s", qPrintable(report));
        AfxMessageBox(ZQDbFaultMessage(ZQReportedDbFault(), report), MB_OK | MB_ICONERROR);
    });
}
