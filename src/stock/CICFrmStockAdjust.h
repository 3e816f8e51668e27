#pragma once
// The stock adjustment: quantities and values of items corrected by hand or
// from a stock count. One header (ZQStkAdjust) and its lines (ZQStkAdjustSub);
// a "+" line brings goods in at its own cost amount (MyType 10), a "-" line
// takes goods out at the running cost the stock engine gives it (MyType 11).
// The kind of adjustment (surplus, damage, loss, correction) decides the marks
// a line may carry and the posting format of its voucher (format kinds 34,
// 44, 45, 46; source 34, GL group 34). Lines pulled in from a count mark the
// count's lines taken; save, edit, delete and cancel each run as one unit of
// work on the document road, and a deleted or cancelled adjustment gives its
// count lines back and takes its stock effect, voucher and tax line away.

#include "ZQLotLookup.h"
#include "CICStockDocForm.h"
#include "zq_stock_export.h"

class CBMergeEdit;
class ZQ_STOCK_EXPORT CICFrmStockAdjust : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 31013,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_INSPECTNO = 1718,
        IDC_REMARK = 1721,
        IDC_TYPE = 1722,
        IDC_TAXBASE = 1385,
        IDC_AMOUNT = 1384,
        IDC_TAX = 1174,
        IDC_TOTAL = 1175,
        IDC_EXCEPT = 1176,
        IDC_SUM_IN = 1622,
        IDC_SUM_OUT = 1623,
        IDC_TAXCASE = 2147,
        IDC_ONLY_DIFF = 2148,
        IDC_GRID = 1244,
    };
    enum {
        CMD_FOCUS_NUMBER = 33546,
        CMD_FOCUS_GRID = 33547,
        CMD_CONFIRM = 33571,
        CMD_CANCEL = 33572,
        CMD_CLOSE_COUNTS = 33573,
        CMD_POST_NOW = 1524,
        CMD_KEYS_MENU = 519,
    };
    enum Type { TypeOver, TypeDamage, TypeLost, TypeAdjust };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColTotal, ColMark, ColPrice, ColNet };
    enum Shadow {
        ShRowOrder, ShExceptTax, ShInspectRow, ShInspectDoc, ShLotScript, ShLotNumber, ShLotExpire, ShLotDesc,
        ShBehind, ShOldUnit, ShOldQty, ShOldWH, ShOldShelf, ShStockProcess,
    };
    static constexpr int kSource = 34, kGLGroup = 34, kCommand = 33325, kQueueKind = 16, kProcessDoc = 10;
    static constexpr int kOutputTaxFrom = -9;
    static constexpr int kLotKind = 11;

    CICFrmStockAdjust();
    ~CICFrmStockAdjust() override;

    int AdjustType() const;
    bool OnCommand(int id);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    // The lines' lots written under the adjustment's two lot kinds.
    bool writeLineLots(ZQDocRoad& road);
    bool OnApply(ZQDocRoad& road) override;

    // The kind of adjustment chosen: the grid and count number emptied, the
    // tax box and sale columns opened for losses and corrections, the posting
    // format the kind's default.
    void SetAdjustType(int type);
    // Chooses the kind in its list, as the user does (the list's own handling runs).
    void ChooseAdjustType(int type);
    // Fills a line for an item (quantity 0 and an empty unit: the item's defaults).
    void SetLineItem(const QString& item, int row, double qty, const QString& unit);
    void RecalcLine(int row, int col);
    void RecalcTotals();
    // Appends the lines of a count that still wait, each with its difference
    // and the mark the adjustment's kind gives it; false when the count is unknown.
    bool FillFromCount(const QString& countNo);
    // Closes every open count none of whose lines waits (asks first).
    void CloseAdjustedCounts();
    // The counts still open, to pick one whose waiting lines are pulled in.
    void PickCount();
    // Shift+F9: the lot a "+" line brings in, or the lot a "-" line takes from.
    void EditLineLot(int row);
    // The pop-up of further commands (519): tax lines, GL lines, closing the
    // counts, the line's lot and its stock balance.
    void KeysMenu(const QPoint& at);
    double GetItemAdjustCost(const QString& item);
    // A counted difference of an item at a place as adjustment lines: for a
    // lot-kept item one a lot it is taken from (or the lot a surplus joins).
    struct CountLot {
        double qty;
        ZQPlaceLot lot;
    };
    QList<CountLot> countLots(const QString& item, const QString& wh, const QString& shelf, const QString& mark, double qty);
    double GetLostSalePrice(const QString& item, const QString& unit);
    // Lines saved from now on are unit changes: each "+" line takes the value
    // its document's "-" lines took out (PackingStatus 1).
    void SetUnitChange(bool on) { m_unitChange = on; }
    // The posting format of a kind of adjustment.
    static int FormatGroupOf(int type);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void enterItem(int row, const QString& typed);
    void enterMark(int row);
    void emptyRow(int row);
    void setSaleColumns(bool open);
    // A kind chosen in the list: the lines and the count it would drop are
    // kept unless the clerk agrees to drop them.
    void kindChosen(CBMergeEdit* field);
    void loadLines(const QString& docNo);
    double cellNumber(int col, int row) const;
    QString markOf(int row) const;
    // The lots of the lines at save: "-" lines name the lot they take, "+"
    // lines the lot they bring in; false (the line's lot dialog opened) when one lacks it.
    bool checkLineLots();

    bool m_unitChange = false;
    // The kind the lines on screen were typed for.
    int m_shownType = 0;
    QString m_takenBackCount; // the count of the stored version, reopened or closed after the save
};
