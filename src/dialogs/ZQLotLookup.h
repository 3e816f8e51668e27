#pragma once
// What the lot dialogs read of the lot tables: the checks of a typed lot number,
// the lot a document already took from, and the list of lots with stock.

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_dialogs_export.h"

class CBMergeEdit;
class QWidget;

// A new lot number typed into a field: made upper case; over 50 characters it
// is cut ("MORE_LOT_LENG"); a number the item already has is refused
// ("LOT_DUPLICATE", the field emptied) unless numbers may be used again.
// The lots the goods came out of (a transfer's source lot, the lots a
// returned sale took) are no new number: goods keep their lot when they move
// or come back, so those are accepted whatever the setting. Nor is a lot
// the document itself brought in (its lot rows of kind ownKind under the
// number ownDocNo): a stored document's own lot typed again on its edit.
// False when the field was refused or cut.
ZQ_DIALOGS_EXPORT bool ZQCheckNewLotNumber(CBMergeEdit* field, const QString& itemCode, int lotDuplicateAllowed,
                                           const QStringList& sourceLots = {}, const QString& ownDocNo = QString(),
                                           int ownKind = -1);
// A lot description over 200 characters is cut ("LOTDESC_MORE"); false then.
ZQ_DIALOGS_EXPORT bool ZQCheckLotDescription(CBMergeEdit* field);

// One lot of an item at a warehouse and shelf, and what a document took from it.
struct ZQ_DIALOGS_EXPORT ZQIssueLot {
    bool hasPeriod = false;      // a ZQLOTMASTERPERIOD row of the document date
    QString description, expireDate;
    bool hasMaster = false;
    double balance = 0.0;        // BalQty of ZQLotMaster
    double cost = 0.0;           // Cost of ZQLotMaster
    bool hasOut = false;         // the document took from the lot (ZQLotOut)
    double lotQty = 0.0;
    double costOfLot = 0.0;
    // Stock shown for a saved document: the balance and what it took.
    double StockWithOwnTake() const { return balance + (hasOut ? lotQty : 0.0); }
    // The unit cost of what the document took: the cost of the lot quantity
    // divided by that quantity (the line quantity when the lot row has none),
    // whenever it is above 0; rounded to the cost decimals.
    double UnitCostTaken(double lineQty) const;
};
ZQ_DIALOGS_EXPORT ZQIssueLot ZQLoadIssueLot(const QString& itemCode, const QString& lotNumber, const QString& whCode,
                          const QString& shelfCode, const QString& docNo, const QString& docDate);

// A lot number typed for stock going out: made upper case and kept in
// `checked`; over 50 characters it is cut ("MORE_LOT_LENG"); a lot without a
// master row, or with less stock than the line needs, is refused
// ("SPECIFY_WRONG_LOT", the field emptied). A saved document still owns what it
// took. Ok fills `lot` and `available`; Empty when nothing was typed.
enum class ZQIssueLotCheck { Empty, Refused, Ok };
ZQ_DIALOGS_EXPORT ZQIssueLotCheck ZQCheckIssueLotNumber(CBMergeEdit* field, QString& checked, const QString& itemCode,
                                      const QString& whCode, const QString& shelfCode, bool isNewDocument,
                                      const QString& docNo, const QString& docDate, double lineQty, ZQIssueLot& lot,
                                      double& available);

// Whether the item's lot was bought from the supplier (on a goods receipt or
// purchase, or as the goods of its debit note).
ZQ_DIALOGS_EXPORT bool ZQLotBoughtFrom(const QString& itemCode, const QString& lotNumber, const QString& supplier);
// The condition that the lot of a ZQLotMaster row named m was bought from a
// supplier, wherever it has moved since: the supplier's code bound twice.
ZQ_DIALOGS_EXPORT QString ZQLotBoughtFromCondition();

// The lots of the item with stock at the warehouse and shelf received on or
// before the document date, earliest expiry first; the user picks one. False
// when nothing was picked. receivedFrom (a supplier code): only the lots
// bought from that supplier.
struct ZQ_DIALOGS_EXPORT ZQPickedLot {
    QString lotNumber, description, expireDate;
    double qty = 0.0, balance = 0.0;
};
ZQ_DIALOGS_EXPORT bool ZQPickIssueLot(QWidget* parent, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                    const QString& docDate, ZQPickedLot& out, const QString& receivedFrom = QString());

// The lots of an item at a warehouse and shelf, one entry a lot with its
// balance there, the earliest expiry first (a lot without one last); with
// onlyInStock those with a balance above 0 only.
struct ZQ_DIALOGS_EXPORT ZQPlaceLot {
    QString lotNumber, description, expireDate;
    double balance = 0.0, cost = 0.0;
};
ZQ_DIALOGS_EXPORT QList<ZQPlaceLot> ZQLotsAtPlace(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                                  bool onlyInStock);

// The issue lot text ("lot\tquantity\tunitCost\trowOrder") of a stored goods
// line that took from a lot (its first ZQLotOut row of the kind): the
// quantity is what the line may take, the lot's balance at the place with
// what the line took; empty when the line took from no lot.
ZQ_DIALOGS_EXPORT QString ZQStoredLotOutText(const QString& itemCode, const QString& docNo, int kind, int lineNumber,
                                             const QString& whCode, const QString& shelfCode);

// The lots a goods line of a document took (its ZQLotOut rows of the kind), in
// the order taken: what goods coming back against that line go back into.
ZQ_DIALOGS_EXPORT QStringList ZQLotsTakenBy(const QString& itemCode, const QString& docNo, int lineNumber, int kind);

// Goods moved or given back under their lot's own number are the same goods:
// they keep the expiry date of the lot they left. An expiry typed into field that differs from it
// is put back to the lot's own date and the clerk told so
// ("LOT_KEEPS_EXPIRY"); false then. A lot the item does not have yet is
// left to the date typed, as is a lot only the document being edited (its
// lot kind and number given) brought in, whose date the clerk may mend.
// With tell false the date is put back without a word (the lot's number has
// just been typed, and the date in the field is not one the clerk typed).
ZQ_DIALOGS_EXPORT bool ZQKeepLotExpiry(CBMergeEdit* field, const QString& itemCode, const QString& lotNumber,
                                       int exceptKind = -1, const QString& exceptDocNo = QString(), bool tell = true);

// A document date as stored ("YYYY/MM/DD") whichever form it came in.
ZQ_DIALOGS_EXPORT QString ZQStoredDate(const QString& date);
