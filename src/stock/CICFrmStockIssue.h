#pragma once
// The stock issue: goods and raw material taken out of stock for use inside
// the company, by warehouse and shelf, for an issue type, department,
// project, person and customer. One header (ZQStkIssue) and its lines
// (ZQStkIssueSub) with the lots and serial numbers that went out; the lines
// go out at the cost the stock engine gives them (SumOfCost), and the
// voucher (source 21, GL group 13) is made from the posting format at that
// cost, or kept as GL lines keyed by hand. Lines may come from issue
// requests, whose open quantities are recounted from the issues that take
// them. Everything a save, delete or cancel writes is one unit of work on the
// document road.

#include "CICStockDocForm.h"

#include <QStringList>

#include "zq_stock_export.h"


class ZQ_STOCK_EXPORT CICFrmStockIssue : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30839,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_DEPART = 1139,
        IDC_ALLOCATE = 1188,
        IDC_PROJECT = 1187,
        IDC_RETURNDATE = 1428,
        IDC_ISSUETYPE = 1190,
        IDC_DAYOFUSE = 1269,
        IDC_PERSON = 1189,
        IDC_CUSTOMER = 1429,
        IDC_REMARK = 1099,
        IDC_PREISSUE = 1964,
        IDC_CHECKSTOCK = 1293,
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
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColAmount, ColReturned };
    enum Shadow {
        ShRowOrder, ShOppQty, ShOppUnit, ShBarCode, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup,
        ShBrand, ShType, ShFormat, ShMyType, ShRefNo, ShLotScript, ShRefAmt, ShStockType, ShLineNumber, ShRefLine,
        ShOldPrice, ShOldAmount, ShOldQty, ShLotNumber, ShOldUnit, ShColor, ShSize, ShStyle, ShBehind, ShOldWH,
        ShOldShelf, ShItemSet, ShStockProcess,
    };
    static constexpr int kSource = 21, kGLGroup = 13, kFormatGroup = 24, kSerialKind = 8, kLotKind = 8;
    static constexpr int kCommand = 33319;

    CICFrmStockIssue();
    ~CICFrmStockIssue() override;

    // The stock session of the document: the menu key and the number.
    QString StockSession() const;

    bool OnCommand(int id);
    void KeysMenu(const QPoint& at);

    // --- the framework's operations ---
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    // The Select Form dialog, which can print the issue split by the warehouses of its lines.
    void OnPrintForm() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- what other documents ask of an issue ---
    // The quantity the issue returns took back of one line of an issue.
    static double GetReturnedQty(CQDataSource& ds, const QString& issueNo, const QString& itemCode, int lineNumber);
    // Whether any issue return refers to the issue.
    static bool HasIssueReturns(CQDataSource& ds, const QString& issueNo);

    // --- line entry ---
    void EnterItem(int row, const QString& text);
    void LookupItemIntoLine(const QString& itemCode, int row, double qty, const QString& unitCode);
    // The unit cost of a line: the warehouse's average, else the item's, per the line's unit.
    double GetIssueUnitCost(const QString& itemCode, const QString& stockUnit, const QString& lineUnit,
                            const QString& whCode) const;
    void RecalcLineAmount(int row, int col);
    void EditLineLot(int row);
    void EditLineSerials(int row);
    void EditOppositeUnit(int row);
    void EditLineDetail(int row);
    // Ctrl+F2: the stock balance of a line; the lines it filled are costed anew.
    // 1 when the dialog broke a pack into the line's unit.
    int ShowStockBalance(int row);
    // Days of use from the return date, and the return date from the days.
    void ReturnDateLeft();
    void DaysOfUseLeft();

    // --- issue requests (the lines taken from them) ---
    // Copies a request's header into the form's empty fields.
    void CopyRequestHeader(const QString& requestNo);
    // Appends the open lines of a request to the grid; false when it has none.
    bool AppendRequestLines(const QString& requestNo);
    // Lets the user pick open requests and appends their lines.
    void PullRequests();

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void guardRequestLine(int row, int col);
    void loadLines(const QString& docNo, int transState);
    void emptyRow(int row);
    void expandSet(const QString& setCode, int row);
    void scaleSetComponents(int row);
    double cellNumber(int col, int row) const;
    QString docDateStored() const { return CICStockDocForm::docDateStored(IDC_DOCDATE); }
    bool stockShort(bool byShelf, bool sameCase);

    bool m_searching = false;
};
