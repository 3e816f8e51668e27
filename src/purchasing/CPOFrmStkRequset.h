#pragma once
// The purchase requisition: a department asks for goods to be bought. One
// header (ZQStkRequest) and its lines (ZQStkRequestSub). It posts nothing;
// the approvals of requisitions take its lines, and the recount of what is
// left on them (RemainQty, IsConfirm, BillStatus) is what the approval form
// and the purchase orders read. A save, delete or cancel is one unit of work
// on the document road; only an open requisition is changed.

#include "ZQEntryFormView.h"
#include "ZQPurchaseLines.h"

#include <memory>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPOFrmStkRequset : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 203,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TOTAL = 1024,
        IDC_DEPART = 1035,
        IDC_REQUESTER = 1038,
        IDC_DOCGROUP = 1111,
        IDC_STOCKTEXT = 1137,
        IDC_REMARK = 1138,
        IDC_GRID = 2525,
    };
    enum {
        CMD_CANCEL = 33572, CMD_CONFIRM = 33573, CMD_APPROVALS = 33673, CMD_FUNCTION_MENU = 519, CMD_APPROVAL_NOTICE = 1161,
    };
    enum Col { ColItem, ColName, ColUnit, ColQty, ColPriority, ColWantDay, ColWantDate, ColPrice, ColAmount };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShShelfCode, ShDepart, ShColor, ShSize, ShStyle, ShBehind,
    };
    enum { CMD_RECUR = 520 };
    static constexpr int kCommand = 20193;

    CPOFrmStkRequset();
    ~CPOFrmStkRequset() override;

    CBInputListWnd* Grid() const { return m_grid; }
    bool OnCommand(int id);
    // The form's own menu commands, handed on by the main window.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // Ctrl+F5 cancel, Shift+F5 confirm, F6 the price check, Shift+F8 the
    // parallel unit, F12 the approvals, Shift+F2 the line's other details;
    // F7 does nothing; Page Up to the document group, Page Down (or Ctrl+Enter
    // in the remark) to the grid. False for a key left to the base view.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The one-entry function-key menu at a point; the entry chosen or -1.
    int ShowFunctionKeyMenu(const QPoint& at);
    // Prices and amounts are shown on requisitions (the company's IsShowPricePR).
    bool ShowsPrices() const { return m_showPrices; }

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    bool CanCancelRequest();

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;

    // --- printing (what is stored) ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    int FillLineFromItem(int row);
    void RecalcLineAmounts();
    // The item lookups of the item code cell: with Shift several items at
    // once (the first completes the row, the others get a line each with
    // their code and name), else one item of those that may be ordered.
    void OnGridFindItem(int col, int row, Qt::KeyboardModifiers modifiers);
    // The unit list of a line narrowed to its item's units.
    void OnGridListOpening(int col, int row);
    // The project, allocation, department, colour, size, style and comment of
    // a line; 1 when taken back.
    int EditLineDetails(int row);
    // The stock of the line's item, shown beside the grid.
    void ShowStockBalance(int row);
    // The requisitions waiting for approval, mailed to the approvers.
    void SendApprovalNotice();
    // The port of the company's mail server.
    int SmtpPort = 25;

    QString RecurName;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedBillStatus = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void OnInitialUpdate() override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void syncWantDate(int row, int col);
    void fillTextOrItem(int row);
    bool refuseKey(const char* key, int focusId = 0);
    QString storedDate(int id) const;
    QString storedCellDate(int row) const;

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    std::unique_ptr<ZQPurchaseLines> m_lines;
    ZQPurchaseRules m_rules;
    bool m_showPrices = false;
    bool m_entering = false;
    bool m_finding = false; // an item lookup is filling lines
};
