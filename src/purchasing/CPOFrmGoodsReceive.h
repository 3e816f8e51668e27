#pragma once
// The goods receipt: goods received from one supplier into stock, typed by
// hand or taken from the supplier's purchase orders. One ZQAPInvoice header
// (GRIRBillStatus 1) and its ZQAPInvoiceSub lines; purchases and debt set-ups
// share the table and are never shown here. A save, edit, delete or cancel is
// one unit of work on the document road: the lines move stock in through the
// stock engine, lots and serial numbers are registered, the orders the lines
// take from are recounted from every live receiving line, and the voucher is
// made from the receipt's posting format (or from GL lines keyed by hand).
// The receipt is no payable: it moves no supplier balance.

#include "ZQBuyingFormView.h"
#include "ZQFormFields.h"
#include "ZQSourceDiscount.h"
#include "ZQSpreadShares.h"

#include <QStringList>
#include <memory>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class ZQSideFields;

class ZQ_PURCHASING_EXPORT CPOFrmGoodsReceive : public ZQBuyingFormView {
    Q_OBJECT
public:
    // The receipt's own fields beside the header fields of every buying form.
    enum { IDD = 529, IDC_TRANSPORT = 1264, IDC_TAKE_ORDERS = 1671, IDC_TAKE_DEBTSETUP = 1672 };
    enum { CMD_MOVEMENT = 33673, CMD_POST_NOW = 1524, CMD_CANCEL = 2101, CMD_CONFIRM = 2102, CMD_ONE_WAREHOUSE = 2103,
           CMD_REMARK = 2104, CMD_LOT = 2105, CMD_SERIALS = 2106 };
    enum { CMD_TAKE_ORDERS = IDC_TAKE_ORDERS, CMD_TAKE_DEBTSETUP = IDC_TAKE_DEBTSETUP, CMD_PICK_LINES = 2107,
           CMD_BY_WAREHOUSE = 2108, CMD_LINE_DETAIL = 2109, CMD_DEFAULT_WH = 2114, CMD_PARALLEL_UNIT = 2115,
           CMD_HISTORY = 2116, CMD_GL_LINES = 2117, CMD_ACTION_MENU = 519, CMD_ROUTE_MENU = 517 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColRef };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShDepart, ShCurrency, ShExchange, ShPORefNo, ShOldQty,
        ShDiscountWord, ShAmount, ShNetAmount, ShHomeAmount, ShLotScript, ShDiscountAmount, ShLineNumber, ShMyPrice,
        ShMyDiscount, ShSourceLine, ShIRRefNo, ShStatusReceive, ShLotNumber, ShLotExpire, ShLotDesc, ShOldWH,
        ShOldShelf, ShColor, ShSize, ShStyle, ShMyNetAmount, ShMyHomeAmount, ShBehind, ShOldItem, ShOldUnit,
        ShItemCodePromo, ShPromotionItem,
    };
    // The form's command, its stock queue and document-log kind, the serial and
    // lot kind of what it receives, and its voucher (source, GL group, format kind).
    static constexpr int kCommand = 33653, kQueueKind = 18, kSideKind = 2, kSource = 2, kGLGroup = 1,
                         kFormatGroup = 29;
    // The documents that take a receipt's goods (a debt set-up line naming it,
    // a line of it with less left than was received): the first group of
    // takers of the receipt's declaration, and of the purchase's.
    static constexpr int kReceiptTakers = 0;
    static QList<ZQDocTaker> ReceiptTakers();

    CPOFrmGoodsReceive();
    ~CPOFrmGoodsReceive() override;

    // The form's commands; false for a command it does not know.
    virtual bool OnCommand(int id);
    // The form's own menu commands, handed on by the main window.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    // The cancel guard of Ctrl+F5: true when the loaded receipt may be cancelled; tells the user why not.
    virtual bool CanCancel();
    void PleaseUpdateRecurName(const QString& name) override;

    // --- printing (what is stored) ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;
    // The rows a printed line adds after its own in the document's table (none on a receipt).
    virtual ZQItemRowDone PrintedLineExtras() { return {}; }

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- lines (the rules are the buying documents' line engine) ---
    // A line completed from its item: 1; 0 for no such item; below 0 for one the form refused (and told).
    virtual int FillLineFromItem(int row);
    void RecalcLine(int row, int column);
    void ClearLine(int row);
    // The running sums: the lines' amounts and the zero-rated part of them.
    // While whole orders taken lead the header, its discount word is each
    // order's bill discount on the goods taken from it.
    virtual void SumLines();
    // A line's quantity entered, by hand or by an item finder; nothing here.
    virtual void OnLineQuantityEntered(int row);
    // A line amount typed over what its price and discount gave: whether the
    // discount, which no longer explains the amount, is dropped (not on a receipt).
    virtual bool TypedAmountDropsDiscount() const { return false; }
    // In "quantity*code", a code that is no barcode is the item's own code (not on a receipt).
    virtual bool StarCodeMayBeItem() const { return false; }
    // The document buys goods (a receipt always; a purchase of goods, not of services).
    virtual bool BuysGoods() const { return true; }
    // The order line's quantity left to receive, in the item's base unit for an item of several units.
    double GetOrderLineRemainQty(const QString& orderNo, const QString& itemCode, int lineNumber);
    // Takes the lines still open on the supplier's orders chosen in a picker
    // (orders already on the receipt are not offered); the header follows the
    // first order. The number of lines taken.
    int TakePurchaseOrders();
    // Takes the lines of one of the supplier's debt set-ups whose goods have
    // not all come, in place of the lines typed; the header follows the set-up
    // and the taken lines keep its item, unit, quantity, price and discount.
    // The number of lines taken.
    int TakeDebtSetup();
    // Order lines of the supplier picked item by item (Shift+F7), added to the
    // lines; the header stays. The number of lines added.
    int PickOrderLines();
    // Lines of one order divided into rows by warehouse (Shift+F6), added to
    // the lines; the header stays. The number of rows added.
    int ReceiveByWarehouse();
    // The action menu (519): its entries, and the entry chosen run (-1 for none).
    static QStringList ActionMenuTexts();
    int ShowActionMenu(const QPoint& at);
    // The other details of a line in their dialog; 1 when changed.
    virtual int EditLineDetails(int row);
    void AskLineParallelUnit(int row);
    // The item finders of the item cell (the pick button; Shift for the multi-row finder).
    void FindLineItems(int col, int row, Qt::KeyboardModifiers modifiers);
    void ShowPurchaseHistory(int row);
    void EditLineLot(int row);
    void EditLineSerials(int row);
    // The supplier typed or chosen: its name, tax rate, discount, contact and credit terms.
    void OnSupplierChanged();
    // The VAT rate a supplier of the rate own (below 0: none kept) gives the
    // document, below 0 to leave the rate as it is: a receipt takes only a
    // rate above 0.
    virtual double SupplierTaxRate(double own) const { return own > 0 ? own : -1; }

    // Kept values of the header.
    QString Remark, DiscountWord, RecurName;
    // The bill discounts of the orders whole orders were taken from, followed
    // while the header keeps the word last formed from them.
    ZQSourcesFollowed OrderDiscounts;
    double ItemSum = 0, ZeroTaxSum = 0;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedBillStatus = 0;
    // Items of the loaded document and of the lines on screen, each once.
    QStringList TouchedItems;

protected:
    void OnInitialUpdate() override;
    // F5 remark, Ctrl+F5 cancel, Shift+F5 confirm, Ctrl+F8 one warehouse for
    // every line, Ctrl+F9 serial numbers, Shift+F9 lot, F12 the documents that
    // took the receipt, Page Down the grid.
    void keyPressEvent(QKeyEvent* e) override;
    // A right click opens the action menu (command 519); with Ctrl, the information menu (517).
    void contextMenuEvent(QContextMenuEvent* e) override;

    // A buying document kept like a receipt (the purchase): its dialog, the
    // kind of its ZQAPInvoice rows (GRIRBillStatus), its header fields and the
    // layout row of its grid.
    CPOFrmGoodsReceive(int idd, int docKind, const std::vector<ZQFormFields::FieldPlace>& fields, int gridRow);
    virtual void OnFieldNotify(CBMergeEdit* field, int code);
    // A line's own columns beside the receipt's, just before the line is written.
    virtual void OnLineFields(int row, ZQSideFields& line);
    // A line taken from an order, its unit (another than it had) or quantity
    // (col) committed: true when the form set it back and the cell's work ends.
    // The receipt tells of a quantity above what the order has left.
    virtual bool OrderLineHeld(int col, int row);

    const int DocKind;

    void onGridNotify(int code, int col, int row);
    void loadLines(const QString& docNo, int transState);
    // One line of an order (the rowset's current ZQPurchaseOrderSub row) with what it has left.
    void appendOrderLine(CQRowset& rs);
    // A line taken from a source document (the rowset's current order or
    // debt set-up line) with what the receipt takes of it.
    struct TakenLine {
        QString source;             // the order or debt set-up number
        int sourceShadow;           // the hidden column that names it
        const char* itemTypeColumn; // the source's columns of the item type and the exchange rate
        const char* exchangeColumn;
        QString oldQty;             // what the over-receipt warning compares with
        double qty, price, amount, net, home;
    };
    void appendTakenLine(CQRowset& rs, const TakenLine& v);
    // The header of a source document (the rowset's current order or debt set-up).
    void takeHeader(CQRowset& h);
    // Locks (or gives back) the columns a line taken from a debt set-up keeps.
    void lockTakenColumns(bool locked);
    // What the live receipt lines received against a debt set-up's line came
    // to (net in the bill's money, home); false when it cannot be read.
    bool receivedOfSetupLine(const QString& setup, int line, double& net, double& home);
    void setDueDate();
    // The stock-balance line of a line's item.
    void showLineStock(int row);
    void touch(const QString& item);
    // False (refused with the reason) where the posting format would put an
    // item set or a service, which come into no stock, on the stock account.
    bool setsOffStockAccount();
    // Whether later documents took any of the stored receipt's lines.
    bool isTaken(CQDataSource& ds, const QString& docNo, bool* failed = nullptr) const;
    // The refusal of a change or delete of a receipt a bill took (the text
    // key given), the bills that took it named; false.
    bool refuseBilled(const char* key);
    // The orders the lines on screen take from, each once.
    QStringList orderNumbers() const;

    QStringList m_storedOrders; // the orders the stored lines took from, during a work on the road
    QStringList m_storedSetups; // the debt set-ups the stored lines received, during a work on the road
    QList<int> m_lockedKinds;   // the kinds of the columns locked by a taken debt set-up
    ZQSpreadShares m_spread;    // the hidden costs spread onto the stored lines, matched to the rows of an edit
};
