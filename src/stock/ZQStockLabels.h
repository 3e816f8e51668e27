#pragma once
// Barcode labels of moved goods for the label printer: a label file made of
// a header template and one record per labelled line, names printed as the
// stacked layers of Thai text, and the file sent to the printer's port.
//
// Templates lie in the label folder: "ZQTALN_R.txt" (the header, copied
// line by line) and "ZQTALN_S.txt" (a record: its first seven lines hold, in
// "!s!", the barcode, the name's top, upper, base and lower layers, the price
// and place, and the number of label rows). The output is "ZQTALN_RR.txt",
// in the printer's code page (TIS-620), every line ended by CR LF.

#include <QByteArray>
#include <QList>
#include <QString>

#include "zq_stock_export.h"

class QWidget;

struct ZQ_STOCK_EXPORT ZQLabelLine {
    QString barcode, name, place;
    int rows = 0;
};

// A name as the printer's layers: top, upper, base and lower, one character
// position per base character, in TIS-620.
struct ZQ_STOCK_EXPORT ZQLabelLayers {
    QByteArray top, upper, base, lower;
};
ZQ_STOCK_EXPORT ZQLabelLayers ZQThaiLabelLayers(const QString& name);
// Text in TIS-620 (Thai letters and ASCII; anything else becomes "?").
ZQ_STOCK_EXPORT QByteArray ZQToTis620(const QString& text);

// Writes the label file into the folder; the number of records written, -1
// when a file could not be read or written (why in error).
ZQ_STOCK_EXPORT int ZQWriteLabelFile(const QString& folder, const QList<ZQLabelLine>& lines, QString* error = nullptr);

// The folder of the templates and the label file: the setting
// "LabelFolder", else the data folder.
ZQ_STOCK_EXPORT QString ZQLabelFolder();
// Sends the file to the label printer: the serial device named by the setting
// "LabelPrinterPort" ("/dev/ttyS0" when none), at 9600 baud, even parity, 8
// data bits, 1 stop bit; the user is told when it cannot be written.
ZQ_STOCK_EXPORT bool ZQSendLabelFile(QWidget* parent, const QString& path);
