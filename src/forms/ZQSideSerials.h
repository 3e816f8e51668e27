#pragma once
// Serial numbers of a document's goods lines and the serial register.
//
// Document kinds (SaveFrom of ZQSerialTrans and ZQSerialPrintForm), with the
// line table of each: 0 opening balance (ZQStkBalanceSub), 1 finished goods
// (ZQFinishGoodsSub), 2 goods receipt / purchase invoice (ZQAPInvoiceSub),
// 3 supplier debit note (ZQDebitNoteSub2), 4 sales invoice (ZQARInvoiceSub),
// 5 sales credit note (ZQCreditNoteSub), 6 sales debit note (ZQDebitNoteSub1),
// 7 return to supplier (ZQStkRefundSub), 8 stock issue (ZQStkIssueSub),
// 9 issue return (ZQStkIssRetSub), 10 stock transfer (ZQStkTransfSub3).
// Stock status of a unit: 0 in stock, 1 issued, 2 sold, 5 returned to the supplier.
//
// Every service does nothing when the company's serial option is off.

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"

#include <QHash>
#include <QStringList>

#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT ZQSideSerials {
public:
    explicit ZQSideSerials(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQSerialList SerialList;
    ZQSerialList SerialList2;

    // The line table of a document kind ("" for a kind outside 0 to 10).
    static QString LineTable(int kind);

    bool LoadSerialTrans(int kind, const QString& docNo);
    void RemoveLineSerials(int lineNumber);
    void ClearSerialLines();

    // Checks on the unit records of one goods line (not removed, that item).
    int HasLineSerials(const QString& itemCode, int lineNumber) const;
    int IsLineSerialCountEqual(const QString& itemCode, int lineNumber, double quantity) const;
    int IsLineSerialElsewhere(const QString& itemCode, int lineNumber, const QString& whCode,
                              const QString& shelfCode) const;
    int IsLineSerialStatusClear(const QString& itemCode, int lineNumber) const;

    // Printed lines the serials take: mode 1 case numbers, 2 serial numbers, other control numbers.
    int CountSerialPrintLines(int kind, const QString& docNo, int mode) const;
    // Rows (ITEMCODE, ITEMNAME, NO) of the serials of a document, or of one item and line.
    ZQPrintRows FillPrintSerialLines(int kind, const QString& docNo, const QString& itemCode, int lineNumber,
                                     int mode) const;

    // After a document is saved: its serial lines and the register follow.
    // lineLocations: one "item\twarehouse\tshelf" entry per goods line (may be null).
    bool SaveSerialStatus(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate,
                          const QString& supplierCode, const QStringList* lineLocations);
    // A document deleted or cancelled: its units go back to where they were.
    bool UndoSerialTrans(int kind, const QString& docNo);

    static void FindLineLocation(const QStringList* lineLocations, const QString& itemCode, QString& whCode,
                                 QString& shelfCode);
    bool SaveSerialPrintForm(int kind, const QString& oldDocNo, const QString& docNo);
    int IsSerialMovedLater(const QString& docNo, const QString& itemCode, const QString& ctrlNo) const;
    // Before a document of the kind is deleted or cancelled: the first of its
    // units that no longer stands as the document left it (another document
    // sold, gave back, returned or issued it since), with the document that
    // moved it last in holder; empty when each stands as it was left, so that
    // the undo puts the register back where the stock goes. Transfers keep
    // their own checks.
    QString MovedOnUnit(int kind, const QString& docNo, QString* holder) const;

private:
    // What a save needs of its document's goods lines, read once per document
    // rather than once per unit: by item code and line number, the line's
    // BehindIndex (when the table has one) and its price.
    struct LineFacts {
        bool hasBehind = false;
        int behindIndex = 0;
        double price = 0.0;
    };
    using LineFactsMap = QHash<QPair<QString, int>, LineFacts>;
    bool readLineFacts(int kind, const QString& docNo, bool withPrice, LineFactsMap& out) const;
    bool insertLine(int kind, const _SERIAL_NUMBER_LIST& r, const QString& docNo, const QString& docDate, int& line,
                    const LineFactsMap& lines);
    bool setUnit(const QString& ctrlNo, const QString& itemCode, const ZQSideFields& f, long* changed = nullptr,
                 const QString& extraWhere = QString(), const QVariantList& extraParams = {});
    // A unit this document takes out of its place: changed only while it is
    // still in stock (and, where a place is given, still there); else the
    // save is refused naming the document that took or moved it meanwhile.
    // Every road that takes units (sales, issues, returns to the supplier,
    // transfers) goes through it.
    bool takeUnit(const _SERIAL_NUMBER_LIST& r, int kind, const QString& docNo, const ZQSideFields& f,
                  const QString& atWH = QString(), const QString& atShelf = QString());
    bool refuseTaken(const _SERIAL_NUMBER_LIST& r, int kind, const QString& docNo, bool placeGuarded) const;
    // The source warehouse and shelf of a transfer's goods line (empty when
    // the line is not found).
    bool transferSource(const QString& docNo, int lineNumber, const QString& itemCode, QString& fromWH,
                        QString& fromShelf) const;
    bool receivedElsewhere(const QString& ctrlNo, bool& taken, QString& holder) const;
    bool transferOrigin(const QString& docNo, int lineNumber, const QString& itemCode, const QString& ctrlNo,
                        QString& fromWH, QString& fromShelf, bool& found) const;
    bool hasTable(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    QString headerValue(const QString& table, const QString& column, const QString& docNo) const;
    bool takenOn(bool issue, const QString& docNo, const QString& item, int line, ZQSideFields& u) const;
    // A unit back in stock from the sale, debit note or issue that took it:
    // status 0 and none of that document's number, date, person, customer
    // or price left on the register, whether the document was saved again
    // without it, deleted or cancelled.
    static void AddBackInStock(ZQSideFields& f);
    const ZQSideContext* m_ctx;
    // While a save walks its units, which tables and columns exist is asked once
    // per name rather than once per unit (the schema does not change meanwhile).
    mutable QHash<QString, bool>* m_schemaSeen = nullptr;
};
