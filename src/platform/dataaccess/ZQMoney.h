#pragma once
// Amounts: rounding, and amount texts with thousands separators.

#include <QString>
#include <QStringList>

#include "zq_dataaccess_export.h"

// Rounds half away from zero at the given decimals, forgiving the binary noise
// of doubles (1.005 rounds to 1.01). Negative zero becomes zero.
ZQ_DATAACCESS_EXPORT double ZQRound(double value, int digits);
// Equal when they agree at the given decimals.
ZQ_DATAACCESS_EXPORT bool ZQMoneyEqual(double a, double b, int digits = 2);
// What a part of a foreign bill's balance (in its own money) comes to in
// home money at the bill's rate: the balance at the rate less what is left
// after the part at the rate, each to the digits. The parts of a bill then
// add up to its whole at the rate, and its account keeps exactly what is left
// of it (the part alone at the rate can be a satang away). A part above the
// balance, or of no balance, is taken at the rate alone.
ZQ_DATAACCESS_EXPORT double ZQSettledAtRate(double balance, double part, double rate, int digits);
// What a use of a deposit (on a bill, or given back on a note) takes off the
// deposit's account in home money at the deposit's own rate, by the same rule:
// balance is what was left of the deposit before the use and amount what the
// use took of it, both with the deposit's VAT, net the use before that VAT.
// The balance before is taken net of the VAT in the use's own proportion, so
// that the uses of one deposit, one after another, add up to what its voucher
// put on the account and the last leaves nothing there.
ZQ_DATAACCESS_EXPORT double ZQDepositUsedAtRate(double balance, double amount, double net, double rate, int digits);

// The value of a plain written number: white space around it, an optional
// minus, digits with commas (and, with spacesInside, spaces) between them, and
// a point followed by digits; in parentheses it is negative. A text without
// digits ("", "-") is 0 unless digitsRequired. False for any other text, which
// is then read the general way (QString::toDouble). Read without making a
// text, exactly as the general reading does: both round the written value to
// the nearest double.
ZQ_DATAACCESS_EXPORT bool ZQPlainNumber(QStringView text, double& value, bool spacesInside = true,
                                        bool digitsRequired = false);
// The number of an amount text with thousands separators ("1,234.50", "-5", "(5.00)").
// An empty or unreadable text is 0.
ZQ_DATAACCESS_EXPORT double MoneyValue(const QString& text, int digits = 2, int flag = 0);
// The amount as text with thousands separators and the given decimals: "1,234.50".
ZQ_DATAACCESS_EXPORT QString MoneyType(double value, int digits = 2);

// The wanted column of the first row of table whose key column equals the key,
// read through the company data source; empty when none. Table and column names
// must be plain names, or the result is empty.
ZQ_DATAACCESS_EXPORT QString OLEDBGetTableData(const QString& table, const QString& keyField, const QString& wantedField,
                          const QString& keyValue);
// The name of a code in a master table (column Name, or the company's name setting's choice).
ZQ_DATAACCESS_EXPORT QString OLEDBGetMasterName(const QString& table, const QString& code);
// Splits a text at a separator into parts (empty parts kept); returns the count.
ZQ_DATAACCESS_EXPORT int StringToArray(const QString& text, const QString& separator, QStringList& out);
