#pragma once
// The stock transfer: goods moved from one warehouse and shelf to another.
// One header (ZQStkTransfer), its lines (ZQStkTransfSub), and two stock
// movements per line (ZQStkTransfSub3): out of the source at the running
// cost, into the destination at the cost that left. Lot items take their lot
// out of the source and bring it into the destination; serial numbers move
// with their goods. Lines may come from transfer requests, whose open
// quantities are recounted from the transfers that take them. Save, delete
// and cancel each run as one unit of work on the document road; no voucher.
// Barcode labels of the moved goods are written as a label file for the
// label printer.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"


class ZQ_STOCK_EXPORT CICFrmStockTransfer : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30837,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_DEPART = 1024,
        IDC_REMARK = 1099,
        IDC_WH_OUT = 1025,
        IDC_SHELF_OUT = 1026,
        IDC_WH_IN = 1027,
        IDC_SHELF_IN = 1028,
        IDC_TOTALQTY = 1139,
        IDC_TOTALAMOUNT = 1140,
        IDC_REQUESTS = 1963,
        IDC_LABELS = 1173,
        IDC_PROCESS = 2013,
        IDC_GRID = 1,
    };
    enum {
        CMD_FOCUS_NUMBER = 33546,
        CMD_FOCUS_GRID = 33547,
        CMD_CANCEL = 33572,
        CMD_KEYS_MENU = 519,
    };
    // ColSalePrice only while the company shows prices on transfers (IsShowPriceStkTR).
    enum Col { ColItem, ColName, ColOutWH, ColOutShelf, ColInWH, ColInShelf, ColUnit, ColQty, ColLabels, ColLabel, ColPrice, ColSalePrice };
    enum Shadow {
        ShRowOrder, ShPrice, ShCost, ShAmount, ShOppQty, ShOppUnit, ShBarCode, ShDesc, ShCategory, ShGroup, ShBrand,
        ShType, ShFormat, ShRefNo, ShRefAmt, ShStockType, ShLineNumber, ShLotOut, ShLotIn, ShLotOutNumber,
        ShLotInNumber, ShLotExpire, ShLotDesc, ShOutWH, ShOutShelf, ShInWH, ShInShelf, ShOldUnit, ShOldQty, ShBehind,
        ShRefLine, ShColor, ShSize, ShStyle, ShLotWH, ShLotShelf, ShStockProcess,
    };
    static constexpr int kSerialKind = 10, kLotKind = 10, kCommand = 33322;

    CICFrmStockTransfer();
    ~CICFrmStockTransfer() override;

    bool OnCommand(int id);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;

    // --- line entry ---
    void EnterItem(int row, const QString& text);
    void FillTransferLine(const QString& itemCode, int row, double qty, const QString& unitCode);
    void RecalcTransferTotals();
    // The header's places into every line.
    void ApplyHeaderPlaces();
    void EditLineLots(int row);
    void EditLineSerials(int row);
    // The row menu: the lots or the serial numbers of the selected line.
    void KeysMenu(const QPoint& at);
    // The cost of a quantity of an item in a unit, at its standard or average cost.
    double CalcLineCost(const QString& itemCode, double qty, const QString& unitCode) const;

    // --- transfer requests ---
    bool AppendRequestLines(const QString& requestNo);
    void PullRequests();

    // --- barcode labels ---
    // Writes the label file of the lines marked for labels into the folder,
    // from its two templates; the number of labelled lines, -1 when a file
    // could not be read or written (the user was told).
    int WriteBarcodeLabels(const QString& folder);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void loadLines(const QString& docNo, int transState);
    void clearRow(int row);
    double cellNumber(int col, int row) const;
    QString docDateStored() const { return CICStockDocForm::docDateStored(IDC_DOCDATE); }

    bool m_showPrices = false;
};
