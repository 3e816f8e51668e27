#pragma once
// The lines of an order cancellation document (ZQPOVoidSub of purchase orders,
// ZQSOVoidSub of sales orders): what is no longer delivered of each order line.
// The order cancellation form and the batch cancellation tool write the same
// documents through these, so that a line is written one way whoever writes it.
// The quantities left on the orders are recounted from these lines (VoidQty,
// by PONo / SONo and RefLineNumber).

#include <QString>
#include <QStringList>

#include "zq_settings_export.h"

class CQDataSource;

struct ZQ_SETTINGS_EXPORT ZQOrderCancelLine {
    QString orderNo, orderDate, orderDueDate, partnerCode;
    QString itemCode, unitCode, description, whCode, shelfCode;
    // The order line's analysis and item classification, in the order of ZQOrderCancelClassColumns().
    QStringList classCodes;
    double qty = 0, price = 0, amount = 0, voidQty = 0, voidAmount = 0;
    double taxRate = 7, packingRate1 = 1, packingRate2 = 1;
    int refLineNumber = 0, lineNumber = 0, behindIndex = 0, isProcess = 0;
    bool cancelAll = false;
};

// "DepartCode", "AllocateCode", "ProjectCode", then the item classification codes.
ZQ_SETTINGS_EXPORT const QStringList& ZQOrderCancelClassColumns();
// The document tables of each side.
ZQ_SETTINGS_EXPORT QString ZQOrderCancelHeaderTable(bool purchase);
ZQ_SETTINGS_EXPORT QString ZQOrderCancelLineTable(bool purchase);
// Inserts the line into the side's line table under the document; dates may
// be stored or shown ones; rates not above 0 are stored as 1. False when the statement failed.
ZQ_SETTINGS_EXPORT bool ZQInsertOrderCancelLine(CQDataSource& ds, bool purchase, const QString& docNo, const QString& docDate,
                             const ZQOrderCancelLine& line);
