#pragma once
// The count text file of the hand-held counters: tab-separated, "#" lines are
// comments, empty lines are skipped. The first other line is the header: it
// names at most three fields, each of "Code", "Qty" and "Warehouse" (any
// case, any order, each at most once); a field it leaves out keeps its place
// (Code 0, Qty 1, Warehouse 2). Every later line is one counted record: the
// code (a barcode), the quantity (0 when the line has no such field) and the
// warehouse code (empty when none). A file is taken whole or not at all:
// a bad header, or any malformed line, gives no records.

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_stock_export.h"

struct ZQ_STOCK_EXPORT ZQCountRecord {
    int line = 0; // the line of the file, counted from 1
    QString code, warehouse;
    double qty = 0;
};

struct ZQ_STOCK_EXPORT ZQCountFile {
    enum Outcome { Read, CannotOpen, BadHeader, BadLines };
    Outcome outcome = Read;
    QList<ZQCountRecord> records; // empty unless Read
    QList<int> badLines;          // the malformed lines, counted from 1
    bool ok() const { return outcome == Read; }
};

// Reads the text (its lines as the file holds them); quantities at the decimals.
ZQ_STOCK_EXPORT ZQCountFile ZQParseCountText(const QString& text, int qtyDecimals);
ZQ_STOCK_EXPORT ZQCountFile ZQReadCountFile(const QString& path, int qtyDecimals);

// What the user is told of a file that was not read: "" for one that was.
ZQ_STOCK_EXPORT QString ZQCountFileMessage(const ZQCountFile& file, const QString& path);
