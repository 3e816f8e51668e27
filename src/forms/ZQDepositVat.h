#pragma once
// The VAT a deposit charged and what of it comes back when the deposit is
// given back on a credit note, the customer's and the supplier's alike.
//
// A deposit charged VAT only under its tax invoice: on top of its amount
// (tax type 0; its open balance is kept before VAT), included in it (tax type
// 1; the balance holds the VAT) or zero-rated (2; the value is on record at
// no VAT, counted as included). A note with a tax number gives the VAT on top
// back with what is left; the deposit then falls by the part before VAT.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;

enum ZQDepositVat { ZQDepositNoVat = 0, ZQDepositVatIncluded = 1, ZQDepositVatOnTop = 2 };

// The VAT the partner's deposit of that number (in its header table, the
// partner in partyColumn) charged; no VAT where there is no such deposit.
ZQ_FORMS_EXPORT ZQDepositVat ZQDepositVatOf(CQDataSource& ds, const QString& table, const QString& partyColumn, const QString& party,
                                            const QString& number);
// What a note gives back of a deposit's open balance: with the VAT added on
// top of it when the deposit charged VAT so and the note has a tax number.
ZQ_FORMS_EXPORT double ZQDepositGivenBack(double balance, ZQDepositVat vat, bool taxedNote, double taxRate, int digits);
