#pragma once
// The purchase order: goods ordered from one supplier, in one currency, typed
// by hand or taken from approved purchase requests. One header
// (ZQPurchaseOrder) and its lines (ZQPurchaseOrderSub). A save, edit, delete
// or cancel is one unit of work on the document road: the approvals its lines
// take from are recounted from every live order line, its items are queued so
// that the stock engine keeps their quantity on order (remaininqty), and the
// document log and user log book are written. It writes no voucher and moves
// no balance.

#include "ZQBuyingFormView.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class CZQTableItem;

// The printed purchase order, for every form that prints orders: the rows its
// line table needs, a header variable's value (false for a name it does not
// know), and its line table "MAIN_DETAIL" (lines by LineNumber, or by
// ItemCode); the rows printed.
ZQ_PURCHASING_EXPORT long ZQPurchaseOrderPrintRows(CQDataSource& ds, const CQRowset& header);
ZQ_PURCHASING_EXPORT bool ZQPurchaseOrderHeaderText(CQDataSource& ds, const CQRowset& header, QString& variable);
ZQ_PURCHASING_EXPORT int ZQFillPurchaseOrderLines(CMyBaseDBFormView& view, CZQTableItem* item, const CQRowset& header, const QString& order);

// True when a live receipt, invoice, debt or void line takes the order; failed
// is set when that could not be read.
ZQ_PURCHASING_EXPORT bool ZQPurchaseOrderIsUsed(CQDataSource& ds, const QString& docNo, bool* failed);

class ZQ_PURCHASING_EXPORT CPOFrmPurchaseOrder : public ZQBuyingFormView {
    Q_OBJECT
public:
    enum {
        IDD = 188,
        IDC_SUMITEM = 1014,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TAXTYPE = 1029,
        IDC_DISCOUNT = 1031,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTALTAX = 1033,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_EXPIREDATE = 1047,
        IDC_SUPPLIER = 1114,
        IDC_SUPPLIERNAME = 1137,
        IDC_RECEIVECOND = 1151,
        IDC_EXCHANGE = 1171,
        IDC_CURRENCY = 1190,
        IDC_EXEMPT = 1193,
        IDC_CONTACT = 1238,
        IDC_STATUS = 1378,
        IDC_NET = 1412,
        IDC_STOCKTEXT = 1671,
        IDC_LEADTIME = 1914,
        IDC_EXPIREDAYS = 1945,
        IDC_LEADDATE = 2126,
        IDC_GRID = 2521,
    };
    // The menus (519, 517), the recurring documents (520), the documents that took
    // the order (33673), the "%" button (1267) and the form's own commands.
    enum {
        CMD_FUNCTION_MENU = 519, CMD_TOTALS_MENU = 517, CMD_RECUR = 520, CMD_MOVEMENT = 33673, CMD_DISCOUNT = 1267,
        CMD_SELECT_APPROVALS = 2067, CMD_ALL_APPROVALS = 2068, CMD_CONFIRM = 2069, CMD_ONE_WAREHOUSE = 2070,
        CMD_CANCEL = 2071, CMD_OTHER_DETAIL = 2072, CMD_LINE_DETAIL = 2073, CMD_DEFAULT_WH = 2074,
        CMD_PARALLEL_UNIT = 2075, CMD_HISTORY = 2076, CMD_ITEM_LIST = 2077,
    };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShNetAmount, ShHomeAmount,
        ShExceptTax, ShBarCode, ShCategory, ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShRefDocNo,
        ShItemCodePromo, ShPromotionItem, ShDepart, ShCurrency, ShExchange, ShConfirmNo, ShDiscountAmount,
        ShConfirmQty, ShConfirmUnit, ShColor, ShSize, ShStyle, ShBehind, ShOldItem, ShRefLineNumber, ShRemainQty,
    };
    static constexpr int kCommand = 20195, kDocType = 3;

    CPOFrmPurchaseOrder();
    ~CPOFrmPurchaseOrder() override;

    // The form's commands; false for a command it does not know.
    bool OnCommand(int id);
    // The form's own menu commands, handed on by the main window.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // A function key as the form takes it; false for a key it leaves to the base view.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The function-key menu's texts, in order; the menu at a point runs the
    // entry chosen and gives its place (-1: none).
    static QStringList FunctionMenuTexts();
    int ShowFunctionKeyMenu(const QPoint& at);
    // The totals menu: the documents that took the order, or the totals list.
    int ShowTotalsMenu(const QPoint& at);
    // The totals list's lines (label, amount).
    QList<QPair<QString, QString>> TotalsLines() const;
    // The receipts, purchases and voids that took the order.
    void ShowPOMovement();
    // The purchase history of the selected line's item from the supplier.
    void ShowPurchaseHistory();
    // The remark, document group and order-for code; 1 when taken back.
    int EditOtherDetails();
    // The other details of a line; 1 when taken back.
    int ShowLineOtherDetail(int row);
    // The row's command icon.
    void OnLineCommand(int row);
    // The parallel unit of a line, from the parallel-unit dialog.
    void AskLineParallelUnit(int row);
    // The quick-entry item list over the grid.
    void ShowOrderItemList();
    // The "%" button: the bill discount word in the discount dialog.
    void proposePrice(int row);
    void OnBillDiscountButton();
    // A bill discount amount or a VAT amount typed by hand.
    void OnKillFocusBillDiscount();
    void OnKillFocusTaxAmount();
    // The lists of a line's shelf and unit narrowed to the line's warehouse and item.
    void OnGridListOpening(int col, int row);
    // The item finders of the item code cell, by the keys held.
    void OnGridFindItem(int col, int row, Qt::KeyboardModifiers modifiers);

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    // The cancel guard: true when the loaded order may be cancelled; tells the user why not.
    bool CanCancelPurchaseOrder();

    // --- printing (what is stored) ---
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

    // --- lines and totals (the rules are the buying documents' line engine) ---
    int FillLineFromItem(int row);
    void RecalcLine(int row, int column);
    void ClearLine(int row);
    void SumLines();
    void RecalcBillTax();
    // Replaces the lines by the approval lines chosen in the picker: of items
    // the supplier sells (supplierOnly, with the requests' text lines), or all
    // that are open. The number of lines taken.
    int ImportApprovedRequests(bool supplierOnly);
    // Offers the supplier's free goods with an ordered item at the date and, on
    // Yes, adds or updates one free line per free item. The promotions found.
    int AddSupplierFreeGoods(const QString& item, const QString& date, const QString& supplier, double orderedQty);
    // The supplier typed or chosen: its name, terms, contact and dates.
    void OnSupplierChanged();
    // The supplier field's lookup list (the suppliers whose code begins with
    // what the field holds): the one chosen brings its terms.
    void LookupSupplier();
    ZQPurchaseDocState DocState() const;
    ZQPurchaseLines& Lines() { return *m_lines; }

    // Kept values of the header.
    QString DiscountWord, Remark, BillGroup, OrderToArCode, RecurName;
    double BeforeTax = 0, AfterDiscount = 0, ZeroTaxAmount = 0;
    int DescGroup = 0, SupplierCreditDays = 0;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedPoStatus = 0;

protected:
    void OnInitialUpdate() override;
    // The order's function keys (HandleKey); a right click opens the function-key menu.
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void placeFoundItems(int row, const QList<ZQBuyingForm::FoundItem>& items, bool firstOnRow);
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    // The typed number: over 20 characters told and cut; its group's warehouse and shelf taken.
    void OnDocNoChange();
    void loadLines(const QString& docNo, int transState);
    void appendApprovedLine(CQRowset& rs, double supplierPrice, bool supplierImport);
    void appendRequestTextLines(const QString& request, const QString& item);
    void setDates();
    void lockReceivedColumns(bool locked);
    double fieldNumber(int id) const;
    void setNumber(int id, double value, int decimals = -1);
    // The approvals the lines on screen take from, each once.
    QStringList approvalNumbers() const;

    bool m_finding = false; // an item finder is filling lines
    bool m_lockedColumns = false;
};
