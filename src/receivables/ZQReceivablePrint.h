#pragma once
// The printed lines ("MAIN_DETAIL") of the receivable documents: one row per
// stored line of the document, each variable of the form file's table given
// the text of its line, of the bill the line settles or of the line's column
// of that name. The documents differ in which variables they work out:
//   Receipt      the bill's description, tax number, VAT of the amount
//                received (the bill's own when it is settled in full), the
//                amounts negated on credit notes, the invoice's delivery
//                address and sales order; names compared in upper case
//   BillingNote  as the receipt, the addresses of the invoice, the line's
//                home amount; names compared as the form file writes them
//   Temporary    the bill's description, tax number and due date; amounts as
//                they stand
//   WriteOff     the line's own columns
//   BatchNote    a billing note printed in a batch: the VAT of the amount
//                billed at the company's rate, names compared exactly
// Nothing is written; every value of a statement is bound.

#include <QString>

#include "zq_receivables_export.h"

class CQDataSource;
class CQRowset;
class CZQTableItem;

enum class ZQLinePrint { Receipt, BillingNote, Temporary, WriteOff, BatchNote };

// Fills the table item with the lines of the document (TransState 0, in
// LineNumber order); the number of rows.
ZQ_RECEIVABLES_EXPORT int ZQFillReceivableLines(CZQTableItem* item, CQDataSource& ds, const QString& lineTable, const QString& docNo,
                          ZQLinePrint kind);
// A property of a printed receivable document its own rules leave: the
// partner's name ("_AR_NAME"), else the header's column of that name, amounts
// as money texts; false when the header has no such column.
ZQ_RECEIVABLES_EXPORT bool ZQHeaderProperty(CQRowset& header, const QString& name, QString& value);
// The billing note's own totals: "TAXRATE" (the company's VAT rate at two
// decimals), "SUMOFTAXAMOUNT" (the VAT inside the note's stored TotalAmount)
// and "SUMTRUEAMOUNT" (the total without it). False for any other name; a
// note not on file leaves the name as it is.
ZQ_RECEIVABLES_EXPORT bool ZQBillingNoteTotal(CQDataSource& ds, const QString& docNo, QString& variable);
// A column of the row of a table with the number (empty when either is missing).
ZQ_RECEIVABLES_EXPORT QString ZQBillColumn(CQDataSource& ds, const QString& table, const QString& column, const QString& docNo);
