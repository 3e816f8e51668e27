#pragma once
// Rows written many to a statement. On a database server every statement is
// a round trip, and a save writes its lines, side records, queues and voucher
// lines one row after another. So inside a unit of work a statement that
// writes one row of bound values ("INSERT INTO t (a, b) VALUES (?, ?)") is
// held, and the rows of the same statement that follow it go with it as one
// statement, before the connection's next other statement, inner level or
// commit (the file database, where no round trip is saved, takes them about
// a thousand values to a statement, sent together). A held row the engine
// refuses fails the statement that sent it and
// the whole unit, so nothing of the unit is kept, and the user is told what
// was refused. Where errors are not reported (TRACEERR_OFF: the caller
// handles a refusal itself) the row is written at once.

#include "zq_dataaccess_export.h"

#include <QList>
#include <QString>

class CQDataSource;

// Statements the data source sent to its engine since it was made (held rows
// sent together count once).
ZQ_DATAACCESS_EXPORT long ZQStatementCount(const CQDataSource& ds);
// Of them, those the data source waited on its engine for: on a server the
// statements sent with the next one (ZQBackend::SendWithNext) go in its
// round trip and are not counted again.
ZQ_DATAACCESS_EXPORT long ZQRoundTripCount(const CQDataSource& ds);

// How many statements of the data source wrote the table (or changed the
// schema) since it was made: what a caller read of the table and kept is as
// the table stands while the count stays the same (as far as this connection
// wrote it).
ZQ_DATAACCESS_EXPORT quint64 ZQTableWrites(const CQDataSource& ds, const QString& table);

// The connection the data source holds: a number no other connection of any
// data source of the process had or will have (a data source connected
// again, or made where a gone one was, holds another); 0 while it holds
// none. What a caller kept of what a connection read or wrote holds for that
// connection only.
ZQ_DATAACCESS_EXPORT quint64 ZQConnectionNumber(const CQDataSource& ds);

// A statement sent, with the time until its engine answered and the moment
// it answered (milliseconds on the monotonic clock, to measure the spans
// between statements, such as how long a unit held the write lock).
struct ZQ_DATAACCESS_EXPORT ZQLoggedStatement {
    QString sql;
    double ms = 0;
    double at = 0;
    bool waited = true; // a round trip of its own (false: it went with the next statement)
};
// Keeps the statements the data source sends from now on (on), or stops and
// forgets them (off); for measuring where a piece of work spends its time.
ZQ_DATAACCESS_EXPORT void ZQLogStatements(const CQDataSource& ds, bool on);
ZQ_DATAACCESS_EXPORT QList<ZQLoggedStatement> ZQLoggedStatements(const CQDataSource& ds);
