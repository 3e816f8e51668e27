#pragma once
// The transfer request: what a department asks to have moved from one
// warehouse and shelf to another. A plain record (ZQStkTransfer2 and its lines
// ZQStkTransfSub2): it moves no stock and makes no voucher. Transfers take its
// lines; what each line has still to move is recounted from them, and a
// request that a transfer has taken from is no longer changed or deleted.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"

class ZQ_STOCK_EXPORT CICFrmStkTransferRequest : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 32031,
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
        IDC_PROCESS = 2013,
    };
    // The price column is there only when the company shows prices on transfers.
    enum Col { ColItem, ColName, ColOutWH, ColOutShelf, ColInWH, ColInShelf, ColUnit, ColQty, ColPrice };
    enum Shadow {
        ShRowOrder, ShPrice, ShSumOfCost, ShAmount, ShOppQty, ShOppUnit, ShBarCode, ShDesc, ShCategory, ShGroup,
        ShBrand, ShType, ShFormat, ShColor, ShSize, ShStyle,
    };
    static constexpr int kCommand = 33612;

    CICFrmStkTransferRequest();

    bool OnCommand(int id);
    bool ShowsPrices() const { return m_showPrices; }
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // An item typed into a row ("qty*code" and bar codes as everywhere).
    void EnterItem(int row, const QString& text);
    // The header's places into every line (the PROCESS button).
    void ApplyHeaderPlaces();
    // The cost of a line at the item card's cost, per unit of the line.
    double LineCost(const QString& item, double qty, const QString& unit);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGridNotify(int code, int col, int row);
    void recalcTotals();
    double cellNumber(int col, int row) const;
    // A transfer has taken from the stored request: it stays as it is.
    bool isTaken(CQDataSource& ds, const QString& docNo) const;
    bool m_showPrices = false;
};
