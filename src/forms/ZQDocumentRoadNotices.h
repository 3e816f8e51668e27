#pragma once

// What the document road tells the clerk of a save it keeps, and what the
// items hold by warehouse, which its notices compare.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "zq_forms_export.h"

class CQDataSource;

namespace ZQRoadNotices {

// The funds the document's petty-cash lines paid from that hold less than
// nothing now, with their balances ("" where none).
ZQ_FORMS_EXPORT QString PettyCashBelowZero(CQDataSource& ds, int saveFrom, const QString& docNo);
// The key of an item in a warehouse in OnHandByPlace's list.
ZQ_FORMS_EXPORT QString PlaceKey(const QString& item, const QString& warehouse);
// What the items hold in each warehouse now; false where it cannot be read.
ZQ_FORMS_EXPORT bool OnHandByPlace(CQDataSource& ds, const QStringList& items, QList<std::pair<QString, double>>& places);
// The places a changed or deleted document left below nothing, or further
// below than they stood before it ("" where none).
ZQ_FORMS_EXPORT QString StockBelowZero(CQDataSource& ds, const QStringList& items, const QHash<QString, double>& before);

// What the movements of the items say, for a company whose processing
// service costs its goods later (its stock rows are not this save's yet): by
// place (PlaceKey), what the items hold in all (onHand, where asked; read from
// their first movement) and what the lines of one document (its header table
// and number) move there, in the stock unit, in positive and out negative;
// only movements from the day from are read (empty: all). False where they
// cannot be read.
ZQ_FORMS_EXPORT bool MovedByPlace(CQDataSource& ds, const QStringList& items, const QString& from, const QString& header,
                                  const QString& docNo, QHash<QString, double>& moved,
                                  QHash<QString, double>* onHand = nullptr);
// The places a changed or deleted document left below nothing, from the
// movements: where the items hold less than nothing now and the document's
// new lines (movedNow) move less there than its stored ones (movedBefore).
ZQ_FORMS_EXPORT QString StockBelowZeroMoved(const QHash<QString, double>& onHand, const QHash<QString, double>& movedNow,
                                            const QHash<QString, double>& movedBefore);

} // namespace ZQRoadNotices
