#pragma once
// The rules the ledger keeps after every save, edit, delete, cancel, post,
// undo and close, checked against what is stored. Tests of every document
// that makes a voucher run this check after each step.

#include <QStringList>

#include "zq_posting_export.h"

class CQDataSource;

// One line per broken rule (empty when the ledger is sound):
// - a voucher key (number, book, source) is held by one header, and every line has its header;
// - a document (a source that marks a document table) has its voucher in one book only;
// - header and lines agree on the posted state and the batch;
// - a posted voucher of a document has its document marked posted, and a
//   document marked posted has a posted voucher;
// - a posted voucher balances, and its amount is the sum of its credits;
// - the period balances equal the sums of the posted lines of each period.
ZQ_POSTING_EXPORT QStringList ZQCheckLedger(CQDataSource& db, int digits = 2);
