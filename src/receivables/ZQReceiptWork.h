#pragma once

#include <initializer_list>
// A customer receipt as it is stored: its header (ZQReceipt1) and one line
// (ZQReceiptSub1) per document it settles, and the work of storing it on the
// document road; the bad-debt write-off (ZQReceipt3, ZQReceiptSub3) and the
// billing note (ZQPaybill, ZQPaybillSub: what is not billed yet) alike. The work runs on any thread over the road's connection; the
// receipt form fills the data from its fields and grid and hands its hooks
// over to it.
//
// What a live, completely saved receipt does to the books:
//   - its customer owes less (ZQAR.DebtAmount) and has that much more credit
//     (DebtLimitBal) for each settled bill, more again for a credit note it
//     uses up; a special deposit it uses lowers the customer's EarnestAmount.
//     This is the receipt's balance effect, registered with the posting
//     engine and taken back exactly from the stored lines;
//   - each settled document has what is left to receive recounted from every
//     line that settles it, by the rule of the bill recalculation, after the
//     lines are written or removed. A line may take no more than is left: the
//     bills are locked first, so that two receipts saved at once on one bill
//     count one after the other.
//   - its voucher (source 10) from the posting format of receipts.

#include "ZQDocumentRoad.h"

#include <QList>
#include <QMap>
#include <QString>

#include "zq_receivables_export.h"


// The kinds of document a receipt line settles (BillType) and their tables.
enum ZQReceivableKind {
    kArInvoice = 0,
    kArBroughtForward = 1,
    kArCreditNote = 2,
    kArDebitNote = 3,
    kArOtherDebt = 4,
    kArDeposit = 8,
    // A deposit line of a payment: it settles no document; its amounts are
    // summed into the header's deposits (SumOfDeposit1/2).
    kDepositLine = 5,
};
// The table of the kind's documents; empty for a kind no table keeps.
ZQ_RECEIVABLES_EXPORT QString ZQReceivableTable(int billType);
// Kinds that lower what is received (credit notes and deposits).
inline bool ZQReceivableReduces(int billType) { return billType == kArCreditNote || billType == kArDeposit; }

struct ZQ_RECEIVABLES_EXPORT ZQReceiptLine {
    QString invoiceNo, invoiceDate, description;
    double invBalance = 0.0, payAmount = 0.0;
    int billType = 0;
    QString refNo;
    double invExchangeRate = 1.0, newExchangeRate = 1.0, homeAmount1 = 0.0, homeAmount2 = 0.0, exchangeProfit = 0.0;
    QString invCurrency;
    int refType = -1;         // -1 taken directly, 0 through a billing note, 1 through a temporary receipt
    double debtLimitReturn = 0.0;
    QString debtLimitRetDesc;
    QString arCode;           // the line's customer when it is not the header's
    int lineNumber = 0;
};

// An invoice item a receipt pays, printed with it (a row of ZQRecBillItemSub).
struct ZQ_RECEIVABLES_EXPORT ZQReceiptItemLine {
    int taxType = 0;
    QString itemCode, itemName, allocateCode, projectCode, invoiceNo, departCode;
    double qty = 0.0;
    QString unitCode;
    double price = 0.0;
    QString discountWord;
    double amount = 0.0, netAmount = 0.0, incTaxAmount = 0.0;
    int rowOrder = -1;
    int refLineNumber = 0; // the invoice line's LineNumber
};

struct ZQ_RECEIVABLES_EXPORT ZQReceiptData {
    // arCode: the partner, the customer (or, paying suppliers, the supplier).
    QString docDate, arCode, departCode, saleCode, projectCode, allocateCode, currencyCode, billGroup, remark;
    double exchangeRate = 1.0;
    double sumOfInvoice = 0.0, sumOfDebitNote = 0.0, sumOfCreditNote = 0.0, sumOfEarnest = 0.0;
    double totalAmount = 0.0, discountAmount = 0.0, netAmount = 0.0;
    double sumHomeAmount1 = 0.0, sumHomeAmount2 = 0.0, exchangeProfit = 0.0, debtLimitReturn = 0.0;
    int payServiceOnly = 0, printItemOfBill = 0;
    QString creditDay, dueDate; // a billing note's credit days and the date payment is promised for
    QList<ZQReceiptLine> lines;
    QList<ZQReceiptItemLine> items; // the invoice items it pays (kinds that keep them)
};

class CQDataSource;
class CQRowset;

// The documents that settle bills the way a receipt does: the receipt, the
// bad-debt write-off (a receipt without money) and the billing note, of
// customers or of suppliers. One work stores any of them; each column it
// writes is written where the document's table keeps it.
struct ZQ_RECEIVABLES_EXPORT ZQSettlingKind {
    const char* header;      // ZQReceipt1, ZQReceipt3
    const char* lines;       // ZQReceiptSub1, ZQReceiptSub3
    const char* keptLines;   // where a cancel keeps the lines; null: it cannot be cancelled
    int saveFrom;            // of its money, tax and withholding-tax lines; -1: it keeps none
    int source, glGroup, formatGroup, command; // source -1: no voucher; glGroup -1: no queue routine, the voucher follows the save
    const char* logSave;
    const char* logDelete;
    const char* logCancel;
    // What a line may take no more than: what is left to receive (BillBalance),
    // or for a billing note what is not billed yet (PayBillAmount).
    const char* openColumn;
    bool movesCustomer; // its lines move the partner's balances (a billing note's do not)
    bool billing;       // a billing note: once a receipt or temporary receipt took it, it stays as it is
    // The partner whose bills it settles: customers (ArCode of ZQAR) or suppliers (ApCode of ZQAP).
    const char* partnerColumn = "ArCode";
    const char* partnerTable = "ZQAR";
    // The table of a bill kind's documents, and the recount of what one of them has left.
    QString (*billTable)(int billType) = ZQReceivableTable;
    bool (*recount)(CQDataSource& ds, int billType, const QString& docNo, int digits) = nullptr; // null: receivables
    // Why a billing note that was taken is neither changed nor deleted.
    const char* refuseEdit = "CANNOT_UPDATE_PAY";
    const char* refuseDelete = "CANNOT_DELETE_PAY";
    // The billing notes whose lines its own lines settle (PayBillNo names the
    // note), and every line table that settles them; null: none.
    const char* noteHeader = nullptr;
    const char* noteLines = nullptr;
    const char* noteTakers = nullptr; // line tables, separated by commas
    // The columns a cancel keeps of its lines (in keptLines); null: the receipt's.
    const char* keptColumns = nullptr;
    // The temporary receipts whose lines its own lines take over (RefType 1,
    // RefNo names the temporary receipt), and every line table that takes
    // them over; null: none.
    const char* tempHeader = nullptr;
    const char* tempTakers = nullptr;
    // The temporary receipts' line table: what its lines take of a billing
    // note is no longer open to temporary receipts (the note's BillTemporary).
    const char* noteTemporaryLines = nullptr;
    // The invoice items the document pays (ZQRecBillItemSub), kept with it; null: none.
    const char* itemLines = nullptr;
    // The preparations' line table (ZQPaymentTempSub) and the line table that
    // takes preparations over (ZQPaymentSub): a line of the latter that took
    // a preparation over (RefType 1, PayBillNo naming the preparation)
    // settles the billing note the preparation's line of the same bill
    // names; null: none.
    const char* preparedLines = nullptr;
    const char* preparedTaker = nullptr;
    bool customers() const { return QLatin1String(partnerTable) == QLatin1String("ZQAR"); }
    ZQDocumentDecl Declaration() const;
};
extern ZQ_RECEIVABLES_EXPORT const ZQSettlingKind kZQReceipt;
extern ZQ_RECEIVABLES_EXPORT const ZQSettlingKind kZQWriteOff;
extern ZQ_RECEIVABLES_EXPORT const ZQSettlingKind kZQBillingNote;
extern ZQ_RECEIVABLES_EXPORT const ZQSettlingKind kZQTempReceipt;

// The work of storing a receipt or write-off; the sides are the form's (or a clerk's) services.
class ZQ_RECEIVABLES_EXPORT ZQReceiptWork : public ZQDocumentHooks {
public:
    ZQReceiptWork(const ZQSettlingKind& kind, ZQReceiptData& data, const ZQDocumentSides& sides)
        : m_kind(kind), m_data(data), m_sides(sides)
    {
    }
    const ZQSettlingKind& Kind() const { return m_kind; }
    void Values(const QString& docNo, ZQDocValues& v) const;

    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnDeclareWrites(ZQDocRoad& road, QList<ZQRowLock>& rows) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnWriteSide(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;
    // A document whose voucher no queue routine builds gets it here, after the commit.
    bool OnOwnVoucher(ZQDocRoad& road, ZQVoucherAdapter& adapter) override;

protected:
    const ZQDocumentSides& Sides() const { return m_sides; }
    const ZQReceiptData& Data() const { return m_data; }

private:
    struct Bill {
        int billType;
        QString docNo;
        double amount;
    };
    bool storedBills(CQDataSource& ds, const QString& docNo, QList<Bill>& out) const;
    bool lockAndCheck(ZQDocRoad& road, const QList<Bill>& stored);
    bool storedNotes(CQDataSource& ds, const QString& docNo);
    bool writeItems(ZQDocRoad& road);

    const ZQSettlingKind& m_kind;
    ZQReceiptData& m_data;
    ZQDocumentSides m_sides;
    QList<Bill> m_touched; // the bills this work settled before or settles now: recounted at its end
    QStringList m_notes;   // the billing notes whose lines it settled before or settles now
    QStringList m_temps;   // the temporary receipts whose lines it took over before or takes now
};

// Registers the balance effects of receipts and write-offs and the receipt's
// voucher routine (10) once.
ZQ_RECEIVABLES_EXPORT void ZQRegisterReceiptPosting();
// The rate of a settling document's row (its ExchangeRate; 1 where it keeps
// none or one not above 0), as its voucher takes it.
ZQ_RECEIVABLES_EXPORT double ZQDocumentRate(CQRowset& doc);
// The advances (special deposits) of the bill type a settling document used,
// in home money at their own rates: the HomeAmount1 of its lines of that kind
// in the line table; where the lines keep none, SumOfEarnest at the
// document's rate.
ZQ_RECEIVABLES_EXPORT double ZQDepositsUsedHome(CQDataSource& db, CQRowset& doc, const QString& lines, int billType);
// What a settling document's total in its currency, taken at its rate and
// rounded to the satang, leaves against its home total at the rows' rates
// (SumHomeAmount2; the total being that home total over the rate, the
// difference is a rounding of a few satang); 0 where it keeps no home total.
ZQ_RECEIVABLES_EXPORT double ZQSettlingRounding(CQRowset& doc);
// What the parts of a settling document's money (signed columns: cash,
// transfer, other expense ...), each taken at its rate and rounded to the
// satang as its voucher line is, leave against its total so taken: 498.00 +
// 2.00 EUR at 37.4575 are 18,653.84 + 74.92 = 18,728.76 where 500.00 EUR is
// 18,728.75. The exchange result takes it, so that the voucher balances.
// 0 in home money and where the difference is more than the parts' rounding
// can leave (the parts then do not make the total).
struct ZQ_RECEIVABLES_EXPORT ZQMoneyPart {
    const char* column;
    int sign;
};
ZQ_RECEIVABLES_EXPORT double ZQMoneyPartsRounding(CQRowset& doc, std::initializer_list<ZQMoneyPart> parts);
// Recounts what each line of a billing note of the kind has left to settle
// (PayBalance: what it bills less what the settling lines naming the note
// took of its bill, never more than the bill still owes less what the notes
// billed before it, by date and number, still ask of it), and the note's
// BillStatus: 1 when nothing is left of what was taken or received beside
// it, 2 when some of it was taken, else 0. False when a statement failed.
ZQ_RECEIVABLES_EXPORT bool ZQRecountBillingNote(CQDataSource& ds, const ZQSettlingKind& kind, const QString& noteNo, int digits);
// Recounts, by ZQRecountBillingNote, every billing note of the kind (its
// noteLines) with a live line on the bill: run after the bill's own recount,
// whatever road settled it. False when a statement failed.
ZQ_RECEIVABLES_EXPORT bool ZQRecountNotesOfBill(CQDataSource& ds, const ZQSettlingKind& kind, int billType, const QString& docNo,
                                                int digits);
// What a billing note of the kind (a customer's, a supplier statement) may
// bill of a bill: what is not billed yet (PayBillAmount, the note changed
// counting its own lines back; the bill's balance when that is more, or
// nothing), never more than the bill still owes less what the live lines of
// the other notes still ask of it (their PayBalance). exceptNote: the note
// changed, empty for a new one. found: the bill is stored. False when a
// statement failed.
struct ZQ_RECEIVABLES_EXPORT ZQNoteRoom {
    bool found = false;
    double owed = 0.0, held = 0.0, room = 0.0;
};
ZQ_RECEIVABLES_EXPORT bool ZQNoteRoomOnBill(CQDataSource& ds, const ZQSettlingKind& noteKind, int billType, const QString& docNo,
                                            const QString& exceptNote, int digits, ZQNoteRoom& out);
// The same figure for every bill of the kind of the partner, by number: what
// the pick lists offer is what a line typed takes.
ZQ_RECEIVABLES_EXPORT bool ZQNoteRoomsOfPartner(CQDataSource& ds, const ZQSettlingKind& noteKind, int billType, const QString& partner,
                                                const QString& exceptNote, int digits, QMap<QString, ZQNoteRoom>& out);
// Marks a temporary receipt of the kind taken (BillStatus 1) while a live
// line of a receipt or write-off takes it over, else open (0).
ZQ_RECEIVABLES_EXPORT bool ZQRecountTemporaryReceipt(CQDataSource& ds, const ZQSettlingKind& kind, const QString& tempNo);
// Where a line table names the billing note a line settles: the column, and
// what else the line must hold (a customer's receipt lines name the note in
// RefNo with RefType 0); false when its lines name none.
ZQ_RECEIVABLES_EXPORT bool ZQNoteReference(CQDataSource& ds, const QString& lineTable, QString& column, QString& condition);
// Registers the balance effect of a settling kind that moves its partner's balance, once.
ZQ_RECEIVABLES_EXPORT void ZQRegisterSettlingEffect(const ZQSettlingKind& kind);
