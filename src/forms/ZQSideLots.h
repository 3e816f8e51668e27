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
    static bool IsLotInKind(int kind);   // 0, 1, 2, 3, 5, 9, 11
    static bool IsLotOutKind(int kind);  // 4, 6, 7, 8, 12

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

    // oldDocNo: the number the document had when loaded (empty for a new one).
    bool SaveLotLines(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate);
    bool UndoLotLines(int kind, const QString& docNo);
    bool LoadLotLines(int kind, const QString& docNo);
    QString GetLineLotNumber(const QString& docNo, const QString& itemCode, int lineNumber, int kind) const;
    void ClearLotLines() { LotList.clear(); }
    // A lot's expiry date as stored, "YYYY/MM/DD", from the stored or shown
    // text (a Buddhist year shown is turned back); empty for no date.
    static QString StoredExpireDate(const QString& text);

private:
    using LotKey = QPair<QString, QString>; // item, lot number
    bool storedLots(int kind, const QString& docNo, QSet<LotKey>& lots) const;
    bool removeUnlisted(int kind, const QString& oldDocNo);
    bool recountLots(const QSet<LotKey>& lots) const;
    double stockQuantity(const QString& itemCode, const QString& unitCode, double quantity) const;
    bool writeLotIn(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                    const QString& docDate, int period, double cost, double amount, double balAmount);
    bool writeLotOut(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                     const QString& docDate, int period);
    const ZQSideContext* m_ctx;
};
