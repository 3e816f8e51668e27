#pragma once
// The status of received cheques, paid cheques and card charges, and the one
// engine that moves them. A status document (deposit, clearing, return,
// re-deposit, cancellation, discounting, cashing) holds one line per register
// row; applying its stored lines gives each row the document's status and
// moves the bank book and the customer's or supplier's balances, taking them
// back restores what the row showed before the document and reverses the
// same moves. The partners' cheques on hand and returned (a supplier's:
// cancelled) cheques are not moved by the face: they are recounted from the
// register once its rows show their new status, by the rule of the cheque
// recalculation, so that no road leaves them apart from the register. A
// returned cheque counts on the returned cheques while it stands returned: a
// re-deposit takes it off them, a second return puts it on once. The bank moves are the bank-book rule's own (ZQBankDocumentMoves),
// so that a recalculation of the bank books after any status document changes
// nothing. A cancelled paid cheque that a supplier payment drew no longer pays
// that payment's bills: while the cancellation stands, what the cheque paid is
// owed again on them and on the supplier (ZQChqOutCancelBill), as its voucher
// gives the payable back to the ledger; it is taken back only while those
// bills still owe it. A cancelled received cheque that a customer receipt
// took does the same to the receipt's bills and the customer
// (ZQChqInCancelBill). A returned cheque stays apart from the debt: it is
// owed on the customer's returned cheques (ChqReturn) until re-deposited, or
// until it is cancelled, when the bills it paid owe it again and a new cheque
// or cash pays them.

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_cheques_export.h"

class CQDataSource;

enum class ZQChqRegister { Received, Paid, Card };

// Status values of the registers.
namespace ZQChqIn {
inline constexpr int OnHand = 0, Deposited = 1, Cleared = 2, Returned = 3, Cancelled = 4, Discounted = 5,
                     Redeposited = 6;
}
namespace ZQChqOut {
inline constexpr int Issued = 0, Cleared = 1, Cancelled = 2, Prepared = 3;
}
namespace ZQCard {
inline constexpr int NotCashed = 0, Cashed = 1, Cancelled = 2;
}

// One kind of status document.
struct ZQ_CHEQUES_EXPORT ZQChqStatusKind {
    const char* headerTable;
    const char* lineTable;
    ZQChqRegister reg;
    int status;       // what an applied line gives its register row
    int glSource;     // voucher source, 0 for none
    int postingGroup; // posting group of the voucher, 0 for none
    int formatGroup;  // format group of the default posting format, -1 for none
    bool cancelTyped; // the lines carry the kind of row they cancel (CancelStatus)
};

// The side-record kind under which a card cash-in keeps the input-tax lines
// of the card company's tax invoice for its fee.
inline constexpr int kZQCardFeeTaxFrom = 7;

// Every kind, deposits first.
ZQ_CHEQUES_EXPORT const QList<ZQChqStatusKind>& ZQChqStatusKinds();
// The kind whose header or line table this is (any case), or nullptr.
ZQ_CHEQUES_EXPORT const ZQChqStatusKind* ZQChqStatusKindOf(const QString& table);

ZQ_CHEQUES_EXPORT QString ZQChqRegisterTable(ZQChqRegister reg);
// The line column naming the register row, and the face amount's column.
ZQ_CHEQUES_EXPORT QString ZQChqRowColumn(ZQChqRegister reg);
ZQ_CHEQUES_EXPORT QString ZQChqAmountColumn(ZQChqRegister reg);
// The line column of the cheque or card number.
ZQ_CHEQUES_EXPORT QString ZQChqNumberColumn(ZQChqRegister reg);

// The register statuses a row must have for a line of the kind to take it:
// cancelType is the cancel type of a cancellation (received 0 on hand,
// 1 cleared, 2 deposited, 3 re-deposited, 4 returned by the bank; paid
// 1 cleared, 0 not cleared).
ZQ_CHEQUES_EXPORT QList<int> ZQChqTakenStatuses(const ZQChqStatusKind& kind, int cancelType = 0);

// Why the engine refused: a text key and the cheque or card number it is about.
struct ZQ_CHEQUES_EXPORT ZQChqRefusal {
    QString key, number;
    // Where the key's text takes more: the values of its %2, %3 ... (dates
    // stored, as "YYYY/MM/DD"; %1 is the number).
    QStringList args;
};

// Applies (sign +1) or takes back (sign -1) the stored lines of one document,
// inside the caller's unit of work. The register rows are locked and read
// under the lock: applying refuses a row named twice in the document, whose
// status no longer lets the document take it, or that took its present
// status (or was received or paid) after the document's date, since a bank
// book would show money cleared before it was deposited, returned before it
// was cleared, or taken out by a cancellation before it came in (key CHQ_DATE_BEFORE_STATUS, args: the date the row took its
// status, the document that gave it, the document's date); taking back refuses a row
// that no longer shows the status this document gave it. A refusal or a
// failed statement returns false with refusal set (key "Can not save" when a
// statement failed) and leaves the unit to be rolled back.
ZQ_CHEQUES_EXPORT bool ZQChqStatusProcess(CQDataSource& ds, const ZQChqStatusKind& kind, const QString& docNo, int sign,
                        ZQChqRefusal& refusal);

// The check of ZQChqStatusProcess before taking back, without changing
// anything: true when every stored line's row still shows the document's status.
ZQ_CHEQUES_EXPORT bool ZQChqStatusStillHeld(CQDataSource& ds, const ZQChqStatusKind& kind, const QString& docNo, ZQChqRefusal& refusal);

// Writes the status history of one register row as it now stands: the
// cheque, its status, its extended status and the document that set the
// status, with the user and the time. Every change of a cheque's status goes
// through here: the register forms' saves and the engine's applying and
// taking back. Card charges keep no history (true, nothing written).
ZQ_CHEQUES_EXPORT bool ZQWriteChqStatusLog(CQDataSource& ds, ZQChqRegister reg, int rowOrder);

// The statuses a register row may show without a status document: those that
// move no money (a received cheque on hand or handed to the bank, a paid
// cheque issued or prepared for a payment, a card charge not cashed). The
// others come with their money from their status documents.
ZQ_CHEQUES_EXPORT bool ZQChqStatusOfOwn(ZQChqRegister reg, int status);

// The status of the register rows of one cheque (number, bank and, for a
// received cheque, branch) recounted from the status documents' lines by the
// rule the documents follow: a line naming the row (by its row key, or by the
// cheque's number, bank and branch for a line that keeps no key) is the
// current one unless a later line took the row over from it (its kept status
// and document); the current line gives the row its kind's status, document,
// date and book. A row no line names keeps a status of its own
// (ZQChqStatusOfOwn), else it is back on hand.
// False when a statement failed.
ZQ_CHEQUES_EXPORT bool ZQChqRecountStatus(CQDataSource& ds, ZQChqRegister reg, const QString& number, const QString& bank, const QString& branch);

// Registers the balance effect of every status line table with CZQProcess,
// and the status rule with the cheques' recalculation.
// Safe to call more than once.
ZQ_CHEQUES_EXPORT void ZQRegisterChequeEffects();
