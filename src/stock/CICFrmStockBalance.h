#pragma once
// The opening stock balance: the goods, quantities and costs a company brings
// in when it starts. One header (ZQStkBalance) and its lines (ZQStkBalanceSub,
// MyType 0); the goods come into stock at the lines' amounts. It makes no
// voucher. Save, delete and cancel each run as one unit of work on the
// document road, which queues the items for the stock engine and logs the
// document; every saved line's warehouse and shelf become a placement of its
// item.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"

class ZQ_STOCK_EXPORT CICFrmStockBalance : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30840,
        IDC_DEPART = 1024,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_TOTAL = 1139,
        IDC_REMARK = 1099,
    };
    enum {
        CMD_FOCUS_NUMBER = 33546,
        CMD_FOCUS_GRID = 33547,
        CMD_CONFIRM = 33571,
        CMD_CANCEL = 33572,
        CMD_LINE_MENU = 519,
    };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColAmount };
    enum Shadow {
        ShRowOrder, ShMyType, ShDesc, ShOppQty, ShOppUnit, ShBarCode, ShLotText, ShStockType, ShLineNumber,
        ShLotNumber, ShLotExpire, ShLotDesc, ShOldWH, ShOldShelf, ShCategory, ShGroup, ShBrand, ShType, ShFormat,
        ShColor, ShSize, ShStyle, ShBehind,
    };
    static constexpr int kSerialKind = 0, kLotKind = 0, kCommand = 33318;

    CICFrmStockBalance();
    ~CICFrmStockBalance() override;

    bool OnCommand(int id);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;

    // An item code typed into a line (a quantity, "*" and a barcode accepted):
    // the line takes the item's defaults; an unknown code empties it.
    void EnterItem(int row, const QString& text);
    // The item's name, buying warehouse and shelf, stock unit and its cost in
    // that unit; with a quantity, the quantity and amount too.
    void FillItemDefaults(const QString& item, int row, double qty);
    // The line's amount from quantity and unit cost, or its unit cost from an
    // amount typed where no cost is given; then the total.
    void RecalcLine(int row, int col);
    void RecalcTotal();
    // The line's details (Shift+F8, the row's detail): parallel unit, remark and item codes.
    void EditLineDetail(int row);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void loadLines(const QString& docNo, int transState);
    void emptyRow(int row);
    double cellNumber(int col, int row) const;
    QString docDateStored() const { return CICStockDocForm::docDateStored(IDC_DOCDATE); }
    // An item of the lines that a year end brought into the new year after
    // the day is replayed from its opening: a document of that day would move
    // nothing of its stock any more. The clerk is told which and from when;
    // true when one is.
    bool refuseBeforeOpening(const QString& date);
    void editLineLot(int row);
    void editLineSerials(int row);
};
