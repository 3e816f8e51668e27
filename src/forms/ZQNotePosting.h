#pragma once
// How the notes of one side (a customer's credit and debit notes, a
// supplier's return and debit notes) are made known to the engines: the
// balance effect of each note's header table and the posting routine of each
// note's vouchers; and what their voucher adapters read of a document.

#include "ZQVoucherBuilder.h"

#include <QList>

#include "zq_forms_export.h"

class CQDataSource;
struct ZQBalanceMove;

struct ZQ_FORMS_EXPORT ZQNotePosting {
    const char* creditKind; // the credit note's header table
    const char* debitKind;  // the debit note's header table
    // The balance moves of a live stored note of the kind.
    bool (*moves)(bool credit, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves);
    int creditRoutine, debitRoutine;
    ZQVoucherAdapter (*adapter)(bool credit);
};

// Registers both notes' balance effects (again when they were cleared) and their posting routines.
ZQ_FORMS_EXPORT void ZQRegisterNotePosting(const ZQNotePosting& p);

// For voucher adapters: a document column's amount, 0 when the document has no such column.
ZQ_FORMS_EXPORT double ZQDocAmount(CQRowset& doc, const char* column);
// For voucher adapters: the cost the stock engine gave a document's current lines (SumOfCost).
ZQ_FORMS_EXPORT double ZQDocLinesCost(CQDataSource& db, const QString& linesTable, const QString& docNo);
// The same as a column of a read of the document table (its row named by the table's name).
ZQ_FORMS_EXPORT QString ZQDocLinesCostColumn(const QString& linesTable, const QString& docTable);

// For voucher adapters of credit notes: what a note in foreign money takes off
// the partner's account in home money where it lowers the bills it names
// (ReturnStatus). Of each such bill, its balance before the note at the
// bill's own rate less what is left after it at that rate, as a part received
// or paid takes; the rest of the note at its rate. The parts of a bill then
// add up to its whole at its rate and the account keeps nothing once the bill
// is settled, whatever rate the note was at. net is the note's amount on the
// partner, in its money; 0 when the note names no such bill or its parts come
// to no more than the note at its rate (that amount then stands).
ZQ_FORMS_EXPORT double ZQNoteLoweredAtRate(CQDataSource& db, CQRowset& doc, bool supplier, double net, int digits);
// Of what ZQNoteLoweredAtRate takes beyond the note's amount at its rate, the
// part on bills booked at another rate than the note's: its exchange result on
// them (above 0 the partner's account moves by more than the note's amount at
// its rate), which its voucher books as a gain or a loss.
ZQ_FORMS_EXPORT double ZQNoteExchangeOnBills(CQDataSource& db, CQRowset& doc, bool supplier, int digits);

// For the notes' returnable-quantity rules: what a note line (DiscQty in its
// own unit) takes of the invoice line it names, in the invoice line's unit:
// through the base unit, by the packing rates each line was stored with (a
// missing or zero rate counts as 1). The text is kept for the program's life.
ZQ_FORMS_EXPORT const char* ZQNoteTakenQty(const char* noteLines, const char* invoiceLines);
