#pragma once
// A document whose voucher its caller builds itself right after the costing
// it runs (a save that posts at once, once its items are costed): while one
// of these lives on the thread, the costing does not look the document's
// standing voucher up to queue it for posting again; the caller's own build
// replaces it with the costs just written.

#include <QString>
#include <QStringList>

#include "zq_stockengine_export.h"

class ZQ_STOCKENGINE_EXPORT ZQStockOwnVoucher {
public:
    // headerTable: the document's table (ZQStockSource::header); docNo its number.
    ZQStockOwnVoucher(const QString& headerTable, const QString& docNo);
    ~ZQStockOwnVoucher();
    ZQStockOwnVoucher(const ZQStockOwnVoucher&) = delete;
    ZQStockOwnVoucher& operator=(const ZQStockOwnVoucher&) = delete;
    // True when a live one names the document.
    static bool Names(const QString& headerTable, const QString& docNo);

private:
    QString m_key;
};

class CQDataSource;

// The documents a costing on the data source recosted whose vouchers could
// not be posted again and wait in the posting queue (dated in a closed
// period, their format gone): one line each, as the posting queue tells
// them. Kept until the one who ran the costing takes them to tell the clerk;
// taking empties them.
ZQ_STOCKENGINE_EXPORT QStringList ZQTakeRecostedLeftWaiting(const CQDataSource& ds);
