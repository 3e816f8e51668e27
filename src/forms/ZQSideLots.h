#pragma once
// Lots of a document's goods lines. The lot kind (TransType) is the document
// kind of the serial services: lots come in with kinds 0, 1, 2, 3, 5 and 9
// (ZQLotMaster), go out with kinds 4, 6, 7 and 8 (ZQLotOut), and a transfer
// (10) writes both: the lot entering the destination in ZQLotMaster and the
// lot leaving the source in ZQLotOut. A transfer's LotList holds pairs: at an
// even position the entering lot, after it the leaving lot. A stock
// adjustment, whose lines go either way, keeps its lots under two kinds of
// its own: 11 for the lines that add stock (ZQLotMaster), 12 for those that
// remove it (ZQLotOut). Whatever a document does, the balances of the lots it
// touches are recounted from the lot rows (CZQDumpProcJob::RecountLot).
//
// With the company's automatic lot choice (LotStatus 0) a line of a lot-kept
// item may name no lot: the program chooses. Goods going out are taken from
// the lots at the line's place, the earliest expiry first (then the earliest
// received), split over as many lots as the quantity needs; goods coming in
// go into the lot at the place that expires last, or, where the place holds
// none, into a lot numbered as the document. A transfer's goods keep the
// numbers of the lots they left. Goods that go back where they came from
// (a return against its goods receipt) leave the lots their source brought
// first, then the others as above; goods going back to a supplier leave only
// lots bought from it. A document changed keeps the lots its first save chose
// for a line, as long as they hold it. So the lots of an item at a place
// always add up to its stock there.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"
#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT ZQSideLots {
public:
    explicit ZQSideLots(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQLotList LotList;

    static constexpr int kAdjustIn = 11, kAdjustOut = 12;
    // The lot number of a record whose lot the save is to choose (no typed
    // lot number holds a tab: the lot text is split at tabs).
    static const QString& ChosenLot();
    static bool IsLotInKind(int kind);   // 0, 1, 2, 3, 5, 9, 11
    static bool IsLotOutKind(int kind);  // 4, 6, 7, 8, 12
    // The first lot the document brought in (or moved in) that later
    // documents have since taken from, empty when none: the document cannot
    // go without leaving them short of their lot.
    QString TakenLot(int kind, const QString& docNo) const;

    // Lot text of a receiving line: "lot\texpiry\tdescription\trowOrder"; the
    // line's amount gives the lot's cost. 1 when a record was added.
    int AddLotLine(const QString& itemCode, const QString& whCode, const QString& shelfCode, const QString& lotText,
                   double quantity, const QString& unitCode, double amount, int lineNumber);
    // Lot text of an issuing line: "lot\t\tunitCost\trowOrder".
    int AddLotLineAtLotCost(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                            const QString& lotText, double quantity, const QString& unitCode, int lineNumber);

    // The value at which goods sold on an invoice line (ZQArInvoiceSub) come
    // back into their lot: the cost at which that line's goods left, its
    // share of the line's SumOfCost; with the company's "returns at the last
    // cost" (IsReturnType 1), or when the line is not costed, the item's
    // latest cost. -1 when no quantity comes back.
    double ReturnValue(const QString& itemCode, const QString& invoiceNo, int invoiceLine, const QString& unitCode,
                       double quantity) const;

    // Goods a customer gives back against a sale line (ZQArInvoiceSub) naming
    // no lot, under the automatic choice: into the lots that line took, the
    // last taken first, each no more than it took and at the cost it took it
    // at (with "returns at the last cost", IsReturnType 1, the item's latest
    // cost); what those cannot hold (the sale line took no lot for it, or
    // the note names no sale) goes in as the choice puts goods coming in, at
    // what the sale took the goods its lots did not cover at (with "returns
    // at the last cost", or without a costed sale line, the item's latest
    // cost). What other credit notes than noteNo (the note's stored or new
    // number) gave back into a lot of the line counts as given back. The
    // number of records added.
    int AddReturnLotLines(const QString& itemCode, const QString& whCode, const QString& shelfCode, const QString& invoiceNo,
                          int invoiceLine, double quantity, const QString& unitCode, int lineNumber, const QString& noteNo);
    // A transfer line that names neither lot, under the automatic choice: a
    // pair whose lots the save chooses. 1 when added.
    int AddTransferLotLine(const QString& itemCode, const QString& fromWH, const QString& fromShelf, const QString& toWH,
                           const QString& toShelf, double quantity, const QString& unitCode, int lineNumber);
    // Whether the program chooses the lot of a line of the item that names
    // none: lots kept, the automatic choice (LotStatus 0), the item kept by
    // lot (CostType 1, StockType not 1).
    bool ChoosesLot(const QString& itemCode) const;
    // One goods line going out of a place, in the item's stock unit; named:
    // it names its lot (taken before the lots the program chooses).
    struct Need {
        int row = -1;
        QString item, wh, shelf;
        double qty = 0.0;
        bool named = false;
        QString lot;
        QStringList prefer; // naming none: the lots to take first, in order
        QString supplier;   // going back to a supplier: only the lots bought from it
    };
    // The lots the save will choose for the lines naming none, looked at
    // before the save: the lots at each place hold their balance and what
    // the stored version (kind, storedNo) took there, which its save gives
    // back. The first line that they cannot cover (its index in needs): one
    // naming its lot that takes more than that lot holds, or one naming none
    // that the lots at its place cannot cover; -1 when all are covered; held:
    // what they had left for it.
    // A line naming none that the stored version's save chose lots for
    // takes those first, as long as they hold it.
    // values: the cost at which each such line's goods leave.
    int FirstUncovered(const QList<Need>& needs, int kind, const QString& storedNo, double& held,
                       QList<double>* values = nullptr) const;

    // The lots a stored document's line brought in (ZQLotMaster, the kinds
    // that receive), in the order written: the lots its goods are in.
    QStringList LotsBroughtBy(const QString& docNo, const QString& itemCode, int lineNumber) const;
    // The lots the save takes first for the goods line (BillLineNumber) when
    // it names none; the rest as the automatic choice takes them: with a
    // supplier (goods going back to it), only among the lots bought from it.
    // Holds for the next SaveLotLines. Whatever a line prefers, a line the
    // stored version's save chose lots for takes those first again.
    void PreferLots(int lineNumber, const QStringList& lots, const QString& boughtFrom = QString())
    {
        m_prefer.insert(lineNumber, {lots, boughtFrom.trimmed()});
    }

    // oldDocNo: the number the document had when loaded (empty for a new one).
    bool SaveLotLines(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate);
    bool UndoLotLines(int kind, const QString& docNo);
    bool LoadLotLines(int kind, const QString& docNo);
    QString GetLineLotNumber(const QString& docNo, const QString& itemCode, int lineNumber, int kind) const;
    void ClearLotLines() { LotList.clear(); }
    // The statement that writes the records of the days lots moved
    // (ZQLOTMASTERPERIOD) from their rows: of one lot (item code and lot
    // number bound twice) or of every lot. The company's upgrade that fills
    // the records for the lots of before runs the same statement.
    static QString LotDaysStatement(bool oneLot);
    // A lot's expiry date as stored, "YYYY/MM/DD", from the stored or shown
    // text (a Buddhist year shown is turned back); empty for no date.
    static QString StoredExpireDate(const QString& text);

private:
    // A sale line (ZQArInvoiceSub) as sold: its quantity in the item's stock
    // unit and its cost (SumOfCost); both 0 when there is none.
    struct SaleLine {
        double sold = 0.0, cost = 0.0;
    };
    SaleLine saleLine(const QString& itemCode, const QString& invoiceNo, int invoiceLine) const;
    // The item's latest cost (its AverageCost), -1 when the item is not found.
    double latestCost(const QString& itemCode) const;
    struct PlaceLot {
        QString lotNumber, expireDate, description;
        double balance = 0.0, cost = 0.0;
    };
    // The lots of an item at a place, earliest expiry first, then earliest received.
    QList<PlaceLot> lotsAt(const QString& itemCode, const QString& whCode, const QString& shelfCode) const;
    // The indexes of lots in the order a line takes them: those preferred
    // first, in their order, then the others in theirs; with only, none
    // outside it (upper-case lot numbers).
    static QList<int> takingOrder(const QList<PlaceLot>& lots, const QStringList& prefer, const QSet<QString>* only = nullptr);
    // The lot numbers of the item bought from a supplier, upper case.
    QSet<QString> boughtFrom(const QString& itemCode, const QString& supplier) const;
    // A lot row of a stored document, as its save wrote it.
    struct StoredLot {
        QString item, lot, wh, shelf, expireDate, description;
        int line = 0;
        bool in = false;
    };
    // The rows a stored document's line wrote (in: those that brought its
    // goods in, else those that took them out), in the order written: from
    // the rows themselves, or where this unit took them back already, as
    // they were then.
    QList<StoredLot> storedLineLots(int kind, const QString& docNo, const QString& itemCode, int lineNumber, bool in) const;
    // Records whose lot the save chooses made into records of chosen lots;
    // false when the lots at a place cannot cover a line going out.
    // What a stored document (kind, number) took from a lot at a place.
    double ownTake(int kind, const QString& docNo, const QString& item, const QString& lot, const QString& wh,
                   const QString& shelf) const;
    bool chooseLots(int kind, const QString& oldDocNo, const QString& docNo);
    using LotKey = QPair<QString, QString>; // item, lot number
    // (broughtOnly: the lots it brought in, not those it took.)
    bool storedLots(int kind, const QString& docNo, QSet<LotKey>& lots, bool broughtOnly = false) const;
    bool removeUnlisted(int kind, const QString& oldDocNo);
    bool recountLots(const QSet<LotKey>& lots) const;
    // What a lot is short of in its warehouses (the sum of the balances
    // below 0), into shortBy; false when it cannot be read.
    bool lotShort(const LotKey& lot, double& shortBy) const;
    // The same of each lot given, into shortBy.
    bool lotsShort(const QSet<LotKey>& lots, QHash<LotKey, double>& shortBy) const;
    double stockQuantity(const QString& itemCode, const QString& unitCode, double quantity) const;
    bool writeLotIn(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                    const QString& docDate, int period, double cost, double amount, double balAmount);
    bool writeLotOut(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                     const QString& docDate, int period);
    const ZQSideContext* m_ctx;
    struct LinePrefer {
        QStringList lots;
        QString supplier;
    };
    QHash<int, LinePrefer> m_prefer; // by goods line
    // The rows of the stored version last taken back (UndoLotLines), for
    // the save that follows in the same unit.
    int m_undoneKind = -1;
    QString m_undoneNo;
    QList<StoredLot> m_undone;
    // What the lots it brought in were short of before it was undone.
    QHash<LotKey, double> m_undoneShort;
};
