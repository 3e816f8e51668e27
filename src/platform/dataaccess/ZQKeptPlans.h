#pragma once
// Plans kept for a unit of work on a server. A statement the connection has
// prepared is planned by the server anew for each of its first five runs with
// their values, then once for any values where that plan looks no dearer:
// for the many statements of a save (each row, side record, balance and
// queue look-up by its key) those first plans cost more than the statements,
// the first saves of every connection nearly twice their rows. Statements
// written so that one plan serves any values ask for that plan at once.

#include "zq_dataaccess_export.h"

class CQDataSource;

// On a server, inside a unit of work: the unit's prepared statements run on
// a plan made once for any values, and are not compiled to machine code
// (a generic plan of a big read can look dear enough to compile, which costs
// far more than it wins). Sent with the unit's next statement, once a unit.
// On a file, or outside a unit, nothing. False when it failed.
ZQ_DATAACCESS_EXPORT bool ZQKeepPlansInUnit(CQDataSource& ds);
