#pragma once
// The stock issue return: goods that an issue gave out coming back to stock.
// One header (ZQStkIssueRet) and its lines (ZQStkIssRetSub), each line taken
// from a line of a saved issue (or keyed by hand). What each issue line may
// still return (RetQty) and the issue's return status are recounted from the
// returns that name it, under the issue lines' locks; the goods come back at
// the cost the stock engine gives the lines, and the voucher (source 22, GL
// group 26) is made from the posting format at that cost, or kept as GL
// lines keyed by hand. Save, delete and cancel each run as one unit of work
// on the document road; a cancelled return gives back what it took, as a
// delete does.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"


class ZQ_STOCK_EXPORT CICFrmStockIssueRet : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30838,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_DEPART = 1139,
        IDC_PROJECT = 1187,
        IDC_ALLOCATE = 1188,
        IDC_PERSON = 1189,
        IDC_REMARK = 1099,
        IDC_ISSUENO = 1194,
        IDC_PICK = 1411,
        IDC_GRID = 1,
    };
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
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColTotal, ColAmount, ColIssue };
    enum Shadow {
        ShRowOrder, ShOppQty, ShOppUnit, ShBarCode, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup,
        ShBrand, ShType, ShFormat, ShLotScript, ShRefRowOrder, ShRetQty, ShRefNo, ShStockType, ShLineNumber, ShRefLine,
        ShOldPrice, ShLotNumber, ShLotExpire, ShLotDesc, ShOldWH, ShOldShelf, ShColor, ShSize, ShStyle, ShHomeAmount,
        ShBehind, ShItemCost, ShReturnCost,
    };
    static constexpr int kSource = 22, kGLGroup = 26, kFormatGroup = 25, kSerialKind = 9, kLotKind = 9;
    static constexpr int kCommand = 33320;

    // A lot goods given back go into: the quantity in the item's stock unit and its value.
    struct ReturnedLot {
        QString lot;
        double stockQty = 0.0, value = 0.0;
    };

    CICFrmStockIssueRet();
    ~CICFrmStockIssueRet() override;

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
    bool OnApply(ZQDocRoad& road) override;

    // Appends the lines of an issue that may still come back, each with all it may return;
    // false when it has none.
    bool AppendIssueLines(const QString& issueNo);
    // Lets the user pick issues with something to return and appends their lines.
    void PickIssues();
    void EnterItem(int row, const QString& text);
    void RecalcAmount(int row);
    // The line tools of the keys and of the row menu (command 519).
    void KeysMenu(const QPoint& at);
    void EditOppositeUnit(int row);
    void EditLineDetail(int row);
    void EditLineLot(int row);
    void EditLineSerials(int row);
    // Whether the user may see costs: else the cost columns stay empty and
    // locked, and the costs live in the hidden columns only.
    static bool costsShown();

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void loadLines(const QString& docNo, int transState);
    void emptyRow(int row);
    // A line's unit and total cost into the hidden columns, and into the
    // visible ones for a user who may see costs.
    void showCosts(int row, double unitCost, double total);
    // The lots a line naming none brings back into, under the automatic
    // choice: those its issue took, each with its quantity and value (empty
    // when the program does not choose or the issue took no lots).
    // returnNo: the stored version, whose own lots are still the issue's.
    QList<ReturnedLot> lotsBack(CQDataSource& ds, int row, const QString& returnNo);
    double cellNumber(int col, int row) const;
    QString docDateStored() const { return CICStockDocForm::docDateStored(IDC_DOCDATE); }

};
