#pragma once
// The finished-goods receipt: goods the company produced itself, received into
// stock. One header (ZQFinishGoods) and its lines (ZQFinishGoodsSub) with the
// lots and serial numbers received; a save queues the items for the stock
// engine, gives every item a placement row for its warehouse and shelf, and
// makes the voucher (source 23, GL group 27) from the posting format, or keeps
// the GL lines keyed by hand. Everything a save, delete or cancel writes is
// one unit of work on the document road.

#include "CICStockDocForm.h"

#include <QStringList>

#include "zq_items_export.h"

class ZQ_ITEMS_EXPORT CICFrmFinishGood : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30917,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_DEPART = 1139,
        IDC_PROJECT = 1187,
        IDC_ALLOCATE = 1188,
        IDC_PERSON = 1189,
        IDC_REMARK = 1099,
        IDC_TOTAL = 1410,
        IDC_GRID = 1,
    };
    // Commands of the form.
    enum {
        CMD_FOCUS_NUMBER = 33546,
        CMD_FOCUS_GRID = 33547,
        CMD_CONFIRM = 33571,
        CMD_CANCEL = 33572,
        CMD_GL_LINES = 33618,
        CMD_POST_NOW = 1524,
        CMD_KEYS_MENU = 519,
        CMD_RECUR = 520,
    };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColAmount };
    enum Shadow {
        ShRowOrder, ShOppQty, ShOppUnit, ShBarCode, ShDepart, ShAllocate, ShProject, ShDesc,
        ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShLotScript, ShStockType, ShLineNumber,
        ShLotNumber, ShLotExpire, ShLotDesc, ShOldWH, ShOldShelf, ShBehind, ShColor, ShSize, ShStyle,
    };
    static constexpr int kSource = 23, kGLGroup = 27, kFormatGroup = 26, kSerialKind = 1, kLotKind = 1;

    CICFrmFinishGood();
    ~CICFrmFinishGood() override;

    // DocState(): 0 open; bit 1 confirmed, bit 2 cancelled.
    // Items whose stock is recounted when the document is saved or deleted.
    QStringList ItemQueueList;

    // The form's commands (33546 ... 1524, 519, 520); false for a command it does not know.
    bool OnCommand(int id);
    // The keys menu: the line and voucher tools of the function keys, as a list
    // shown left of and above the pointer.
    void KeysMenu(const QPoint& at);

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;
    // The lots a receipt brought in are rewritten from its lines by the save itself.
    bool OnTakeBack(ZQDocRoad& road) override { return CMyEspeciallyFormView::OnTakeBack(road); }

    // --- line entry ---
    // The item entry rule for the text typed into the item cell of a row.
    void EnterItem(int row, const QString& text);
    void FillLineFromItem(const QString& itemCode, int row, double qty, const QString& unitCode);
    void FillLineClassification(const QString& itemCode, int row);
    void RecalcLine(int row, int col);
    void RecalcTotal();
    void EditLineLot(int row);
    void EditLineSerials(int row);
    void EditOppositeUnit(int row);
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

    bool m_searching = false;
};
