#pragma once
// What the stock tools share.

#include "CBaseDialog.h"

#include <QString>
#include <QStringList>

#include "zq_stock_export.h"

// The base of the stock tool dialogs: without a connected company a tool
// does not open.
class ZQ_STOCK_EXPORT CICStockToolDialog : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CICStockToolDialog(int dialogId, QWidget* parent = nullptr) : CMyBaseDialog(dialogId, parent) {}
    int DoModal() override;
};

// The item codes of a text file, one a line: each line trimmed, tabs made
// blanks, empty lines and lines beginning with "#" left out. False when the
// file cannot be read.
ZQ_STOCK_EXPORT bool ZQReadItemListFile(const QString& path, QStringList& lines);
