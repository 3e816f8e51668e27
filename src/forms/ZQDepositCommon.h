#pragma once
// What the deposit forms (ZQDepositForm) and the advance forms (ZQAdvanceForm)
// do alike: their pop-up lists, the totals list of their money, the list of
// the documents that used them, and the partner's cheques and card slips on
// hand that their stored money lines move.

#include <QList>
#include <functional>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "ZQRowRecords.h"
#include "zq_forms_export.h"

class CMyEspeciallyFormView;
struct ZQDocValues;
class CQDataSource;
class QContextMenuEvent;
class QPoint;
class QWidget;

// The first value of a statement's first row; empty when there is none.
ZQ_FORMS_EXPORT QString ZQFirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok = nullptr);
// The code a header field holds: the code behind a list's choice, else its text.
ZQ_FORMS_EXPORT QString ZQFieldCode(const CMyEspeciallyFormView& form, int id);
// What the road takes from the header fields deposits and advances share: the
// date (1022), the partner, the currency (1190) and rate (1171, 1 when none),
// the department (1035), project (1036) and remark (1196).
ZQ_FORMS_EXPORT void ZQSharedDocValues(const CMyEspeciallyFormView& form, ZQDocValues& values, int partyId, bool supplier);
// A pop-up list of entries left of and above the point; the entry chosen, or -1.
ZQ_FORMS_EXPORT int ZQPopupChoice(QWidget* parent, const QPoint& at, const QStringList& entries);

// The pop-up commands of the deposit and advance forms: the information
// pop-up (517), the function pop-up (519), each at a point, and the document
// movement (33673). The main window sends them; the context menu opens the
// function pop-up, or with Ctrl held the information pop-up.
struct ZQ_FORMS_EXPORT ZQPopupCommands {
    std::function<void(const QPoint&)> info, functions;
    std::function<void()> movement;
};
ZQ_FORMS_EXPORT bool ZQIsPopupCommand(quint32 id);
// Runs the command at the pointer; false when id is none of them.
ZQ_FORMS_EXPORT bool ZQRunPopupCommand(quint32 id, const ZQPopupCommands& commands);
ZQ_FORMS_EXPORT void ZQRunContextPopup(const QContextMenuEvent& e, const ZQPopupCommands& commands);
// The totals list (label, amount) left of and above the point.
ZQ_FORMS_EXPORT void ZQPopupTotals(QWidget* parent, const QPoint& at, const QList<QPair<QString, QString>>& lines);
// The totals of the money lines as the totals list shows them: received
// (cash, cheques, card, transfers) or paid (cash, cheques, transfers, petty
// cash, the two excess amounts).
ZQ_FORMS_EXPORT QList<QPair<QString, QString>> ZQMoneyTotalsLines(const CMyEspeciallyFormView& form, bool receives);
// The Document Movement dialog over a query of DocDate, DocNo, BillDesc and XAmount.
ZQ_FORMS_EXPORT void ZQShowDocMovement(QWidget* parent, const QString& query, const QString& caption, const QString& header);
// Why a typed goods reservation number (ZQSaleOrder, SOStatus 1) is refused:
// the text key of "not there", "cancelled" or, when billed ones are refused,
// "billed"; nullptr when it may be taken (or is empty, or cannot be read).
ZQ_FORMS_EXPORT const char* ZQReservationRefusal(CQDataSource& ds, const QString& reservationNo, bool refuseBilled);
// Why a stored document's money may not go: a card slip it took that a
// cashing or a cancellation in the card register has taken since (status
// not 0), which the document would take out of the register; the text names
// the slip and that document. With kept, a slip that the money lines keep as
// it is (number, bank and total) does not count. Empty when none; ok false
// when it could not be read.
ZQ_FORMS_EXPORT QString ZQTakenCardSlip(CQDataSource& ds, int moneyFrom, const QString& docNo, const ZQMoneyRecList* kept = nullptr,
                                        bool* ok = nullptr);
// A deposit's or an advance's side of the partner's counters: its table and
// partner column, whether the partner is a supplier, the kind its money lines
// are kept under and whether it receives money (only then can it take card slips).
struct ZQ_FORMS_EXPORT ZQOnHandSide {
    QString table, partyColumn;
    bool supplier = false;
    int moneyFrom = 0;
    bool receives = false;
};
// Why a stored deposit's or advance's money may not be saved again,
// cancelled or deleted: a cheque it took (paid) that a status document has
// moved on since (deposited, cleared, returned, discounted, deposited again;
// a paid one cleared), or cancelled; and, for a document that receives, a
// card slip a cashing or cancellation has taken (ZQTakenCardSlip, with kept).
// The money lines would take such a cheque out of the register and write it
// back on hand, or take it off the partner's cheques on hand a second time:
// the document stays as it is. The text names the cheque and the document
// that holds it; empty when none; ok false when it could not be read.
ZQ_FORMS_EXPORT QString ZQMovedPaperRefusal(CQDataSource& ds, const ZQOnHandSide& side, const QString& docNo, const ZQMoneyRecList* kept,
                                            bool* ok);
// A deposit or an advance (its side) given back, in money or against the
// partner's debt, whose cheque never brought its money: a customer's cheque
// the bank returned or a cancellation took (the customer still owes its
// face on the returned or cancelled cheques), or the company's cheque to a
// supplier a cancellation took (the supplier never had that money). The
// clerk is asked, the cheque and the document that moved it named; false
// when the answer is no. True at once for any other deposit.
ZQ_FORMS_EXPORT bool ZQPayBackAnswered(QWidget* parent, CQDataSource& ds, const ZQOnHandSide& side, const QString& depositNo);
// For a document that receives, moves the customer's card slips on hand by
// sign x the card slips its stored money lines took (at the slips' totals, as
// the cashing takes them off); the cheques on hand are the road's recount.
// Read before the money lines are rewritten or undone for the stored
// version, after they are written for the new one.
ZQ_FORMS_EXPORT bool ZQMoveStoredOnHand(CMyEspeciallyFormView& form, CQDataSource& ds, const ZQOnHandSide& side, const QString& docNo,
                                        int sign);
