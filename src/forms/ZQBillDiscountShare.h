#pragma once
// The share of a bill's discount that a part of the bill bears: what a note
// of part of a discounted bill takes off the part, on every note form.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;

// The discount a bill's discount word (pieces joined by commas) gives on
// goods that are part of the bill: a percentage piece of the part as it
// stands; an amount piece in proportion to the part over the bill's goods
// (billGoods; 0 or less where the bill is not known: the amount whole),
// never more than the amount. To the digits.
ZQ_FORMS_EXPORT double ZQBillDiscountOfPart(double part, double billGoods, const QString& word, int digits);
// The goods of a bill (of the table given) that its discount came off: its
// goods before the bill discount, exempt goods with them; 0 where none.
ZQ_FORMS_EXPORT double ZQBillGoods(CQDataSource& ds, const char* table, const QString& no);
