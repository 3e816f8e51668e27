#pragma once
// The text form of what the state after an item's last movement costed keeps
// beside its figures (ZQStkRunState.Detail): its balances by warehouse and
// shelf, by source the lines of that day it costed, and the place of the
// day's last movement that moved the value other than at the average.
//
// A costing of a many-item document reads and writes one such text an item,
// so the form is plain fields read and written in one pass: records parted by
// the character 0x1E, fields by 0x1F, the first record "2", then
//   p  WHCode  ShelfCode  Qty  Amount  LastReceipt     (a place, in code order)
//   c  Source  figure  RowOrder...                      (a source with lines costed)
//   v  DocDate  BehindIndex  Source  DocNo  RowOrder   (none: no such movement that day)
// numbers as the shortest text that reads back as the same number, a text's
// own 0x1E, 0x1F and backslash written as \e, \f and \\. States kept before
// (a JSON object: "p", "c", "v") read as they did.

#include "ZQStockEngine.h"

#include <QString>

// Detail of a state: its places, after, costed and valueAt.
ZQ_STOCKENGINE_EXPORT QString ZQStockRunningDetail(const ZQStockRunning& run);
// Fills run's places (in the order stored), after and costed (by source, as
// many as ZQStockSources()) and valueAt (whose absence from an earlier form
// reads as run.last, which must be set first) from a Detail of either form.
// False when it does not read as one state.
ZQ_STOCKENGINE_EXPORT bool ZQReadStockRunningDetail(const QString& detail, ZQStockRunning& run);
