#pragma once
// The sales order: a customer's order before delivery and invoicing. One
// header (ZQSaleOrder) and its lines (ZQSaleOrderSub), priced from the
// customer's and the company's price lists. A save, edit, delete or cancel is
// one unit of work on the document road: the order's open quantities are
// recounted from the documents that take them, the quotations its lines came
// from are recounted, its items are queued so that the stock engine keeps the
// quantity still to go out, and the document log and user log book are
// written. It posts nothing to receivables, stock or the ledger.

#include "ZQEntryFormView.h"
#include "ZQSourceDiscount.h"

#include <QStringList>

#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class CZQTableItem;
struct ZQDocSettings;

// True when a live invoice or dispatch line takes the order; failed is set
// when that could not be read.
ZQ_SALES_EXPORT bool ZQSaleOrderIsUsed(CQDataSource& ds, const QString& docNo, bool* failed = nullptr);

class ZQ_SALES_EXPORT CBILLFrmSaleOrder : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 208,
        IDC_GRID = 1,
        IDC_SUMITEM = 1014,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_DOCTYPE = 1024,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_TAXTYPE = 1029,
        IDC_DISCOUNT = 1031,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTALTAX = 1033,
        IDC_DEPART = 1035,
        IDC_SALECODE = 1038,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_REFPONO = 1056,
        IDC_INFO = 1112,
        IDC_ORDERKIND = 1145,
        IDC_PRINTCOUNT = 1164,
        IDC_ROBOT = 1163,
        IDC_EXCHANGE = 1171,
        IDC_CURRENCY = 1190,
        IDC_EXEMPT = 1193,
        IDC_CONTACT = 1238,
        IDC_TRANSPORT = 1265,
        IDC_NET = 1412,
        IDC_SENDCOND = 1501,
        IDC_DELIVERYDAY = 1950,
        IDC_DELIVERYDATE = 1954,
    };
    enum { CMD_ROUTE = 33673, CMD_OTHER_MENU = 517, CMD_FUNCTION_MENU = 519, CMD_CANCEL = 33572, CMD_RESERVATIONS = 33580 };
    enum { IDC_DISCOUNT_BUTTON = 1267, IDC_CHECKSTOCK = 1293, IDC_QUOTATIONS = 1359 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColSend, ColMark };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShNetAmount, ShHomeAmount, ShOldUnit, ShRefDocNo, ShOldQty, ShSetCode,
        ShDepart, ShCurrency, ShExchange, ShSaleCode, ShDiscountAmount, ShOppPrice2, ShStockProcess, ShQtyBalance,
        ShTransport, ShColor, ShSize, ShStyle, ShItemSet, ShOldItem, ShPORefDocNo, ShBehind, ShPromotion, ShMasterLine,
        ShOldQtyPrice, ShUnitType, ShPacking1, ShPacking2, ShRefLineNumber, ShRefType,
    };
    // What a line was taken from (RefType): a quotation, or a reservation.
    enum { kRefQuotation = 1, kRefReservation = 3 };
    static constexpr int kCommand = 20201, kDocType = 8;

    CBILLFrmSaleOrder();
    ~CBILLFrmSaleOrder() override;

    // What tells the documents kept in the sales-order tables apart: a sales
    // order (SOStatus 0) or a goods reservation (SOStatus 1).
    struct Kind {
        int templateId, status, queueKind;
        const char* title;     // "KEY$Thai": its key also starts the stock-balance session
        const char* configKey;
    };
    static const Kind& OrderKind();
    const Kind& DocumentKind() const { return m_kind; }

    CBInputListWnd* Grid() const { return m_grid; }
    // The form's commands; false for a command it does not know.
    bool OnCommand(int id);
    // The main window's commands the form answers itself (its popups, its
    // document route, its cancel and confirm), before the main window does.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // 1 when the loaded order may be cancelled; tells the user why not (a new order: silently 0).
    int CanCancelOrder();

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // The header's and a line's columns as the order stores them (a hold bill keeps a part of them).
    QList<QPair<QString, QVariant>> HeaderValues();
    QList<QPair<QString, QVariant>> LineValues(int row);

    // --- lines taken from approved quotations ---
    // Appends the open lines of the approved, open quotations of the customer
    // ticked in the picker; the first one's terms come into the header (Ctrl+F3).
    void ImportQuotations();
    // With no customer keyed: every open quotation of the salesperson; the
    // first one chosen gives the order its customer (the grid is emptied first).
    void ImportQuotationsBySalesperson(const QString& salesperson);
    // Appends the open lines of the customer's reservations ticked in the
    // picker; the order's save recounts what is left on them.
    void ImportReservations();

    // --- hold bills ---
    // Parks the unsaved order under a hold number and empties the form (F8).
    void HoldBill();
    // Brings a parked order back into the form as a new order (F9).
    void RecallHoldBill();
    // The parked order the form was recalled from is used: false when the statement failed.
    static bool MarkHoldBillUsed(CQDataSource& ds, const QString& docNo, const QString& holdNo);
    QString RecalledDocNo, RecalledHoldNo;
    int RecalledHold = 0;

    // --- header handlers ---
    void OnCreditDaysChange();
    void OnDueDateChange();
    void OnDeliveryDaysChange();
    void OnDeliveryDateChange();
    // fromList: a currency chosen in the list, whose stored rate always replaces the typed one.
    void OnCurrencyChange();
    void OnExchangeRateChange();
    void OnExemptAmountChange();
    void FilterContactsByCustomer();
    // The customer chosen with the lookup button (overwrites the terms) or typed (fills what is empty).
    void OnCustomerBrowse();
    void OnCustomerChange();

    // --- lines ---
    // Fills a line from the item in its code cell (a barcode, or "qty*barcode"); 1 when the item was found.
    int SetItem(int row);
    // The price and discount word of a line whose item, unit or quantity changed.
    void PriceLine(int row, int col);
    // The line's amount, discount, net and home amount; col ColAmount: the amount was typed.
    void RecomputeLine(int row, int col);
    void ClearLine(int row);
    // The bill totals from the lines and the bill discount word.
    void RecomputeTotals();
    // The bill tax from the sum of item amounts and the bill discount word.
    void ComputeBillTax();
    // With the promotion engine on, the bill discount promotion of the customer replaces the bill discount word.
    void ApplyBillPromotion(const QString& customer, double amount);
    // The stock-balance session of the order: "30005", the number and a separator.
    QString StockSession() const;

    // The settings lines are priced with: the company's decimals and its promotion setting.
    ZQDocSettings PricingSettings() const;

    // --- item sets and free goods ---
    // A set typed on the last line: quantity 1, no price, and a line for each of its parts.
    void ExplodeItemSet(int row);
    // The parts below a set line follow the set's quantity.
    void FollowSetQuantity(int row);
    // The free goods the promotion engine gives the line: a free line after
    // it (or its free line rewritten), or the line marked as promoted.
    void ApplyFreeGoods(const QString& item, int row);
    // A line the promotion gave free with another line.
    bool IsFreeLine(int row) const;

    // --- stock of the lines ---
    // The checks of a keyed quantity: the quotation's remainder, the
    // warehouse's stock, the item's lines of the warehouse together; false
    // when the line was emptied.
    bool QuantityStockCheck(int row);
    // A line whose stock is processed may not take more than the warehouse
    // holds ("CANNOT_SUBTRACT"); false when it would.
    bool SubtractStockCheck(int row);
    // The stock check of the line's command (the marker column).
    void MarkerStockCheck(int row);
    // A sale's lines checked again when the document type becomes a sale.
    void OnDocTypeChange();
    // The stock-balance dialog of the line: 1 when a pack was split there;
    // the stock rows chosen fill the line and new lines.
    int ShowStockBalance(int col, int row);
    // The stock at the order's past date against its lines, told in one message.
    void CheckStockAtDate();
    void OnDocDateChange();
    // Button 1293 and Home: the stock at the order's past date asked afresh.
    void OnCheckStockBack();

    // --- keys and menus ---
    // What the keys and the function-key menu run.
    enum class Function {
        OtherDetails, Hold, Recall, Route, LineDetails, SaleHistory, Confirm, Deposit, ParallelUnit, PriceList,
        StockBalance, Quotations, CancelByKey, CancelByMenu, PriceCheck, GroupPlace, OneWarehouse, CancelHolds,
        ItemReceipts, NoCreditWarning, StockBack, ItemList,
    };
    // A key the form takes for itself: true when it was taken.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    void RunFunction(Function function);
    // The function-key menu (command 519): its entries, and the menu at a
    // point; the entry chosen, -1 when none.
    QList<Function> FunctionMenu() const;
    QStringList FunctionMenuTexts() const;
    int ShowFunctionKeyMenu(const QPoint& at);
    // The popup of command 517: the route view or the other-sums list.
    int ShowOtherMenu(const QPoint& at);
    // The other details of the header (F5) and of a line (Shift+F2).
    void EditOtherDetails();
    void EditLineOtherDetails(int row);
    // The command of a line's marker: its details, then its stock.
    void OnLineCommand(int row);
    // The finders of the item code cell.
    void OnGridLookup(int col, int row, Qt::KeyboardModifiers mods);
    void OnDocNoChange();
    void OnBillDiscountChange();
    void OnTaxAmountChange();
    void OnBillDiscountButton();
    void OnTransportChange();

    // --- printing ---
    // An order waiting for approval does not print; otherwise the Select
    // Form dialog prints it (by warehouse too) and the print count is shown.
    void OnPrintForm() override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- views ---
    // The invoice lines and cancelled quantities that took the order (command 33673).
    void ShowDocMovement();
    // The bill's sums as the other-sums list shows them: label key and value.
    QList<QPair<QString, double>> OtherSums() const;

    // Kept values of the header.
    QString DiscountWord, CrAuthorizeMan, LoadedArCode, PromotionCode, RecurNameKept;
    // The bill discounts of the quotations the lines were taken from, followed
    // while the bill keeps the word last formed from them.
    ZQSourcesFollowed SourceDiscounts;
    QString DeliveryAddr, TimeTransport, PORefNo, OwnReceive, CarLicense, MyDescription, BillGroup, ProjectCode,
        AllocateCode;
    double ZeroTaxAmount = 0, BillBeforeTax = 0, AfterDiscount = 0, DebtLimitBal = 0, LoadedTaxRate = 0,
           LoadedNetAmount = 0;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedBillStatus = 0, LoadedBillType = 0, RobotSale = 0;
    int TemplateFlag = 0, CreditWarning = 1;
    QStringList LoadedItems;
    // The document group's warehouse and shelf, taken by new lines before the item's own.
    QString DefaultWH, DefaultShelf;

protected:
    explicit CBILLFrmSaleOrder(const Kind& kind);
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // The mouse's way to the function keys: the function-key menu.
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    QStringList openQuotationConditions() const;
    bool tellUnconfirmedQuotations(const QStringList& conditions, const QString& customer);
    bool pickQuotations(CQRowset& docs, const QStringList& conditions);
    void applySourceLocks();
    void takeQuotations(CQRowset& docs, const QString& customer, bool withSalesperson);
    void cancelOrder(bool byKey);
    void fillPrintedLines(CZQTableItem* table, const CQRowset& header);
    void showLineStatus(int row);
    double oldBaseQty(int row) const;
    bool lineHasStock(int row, bool existsOnly);
    bool keepShortLine(const QString& question, int row);
    bool isBackDated() const;
    void forgetStockRequests();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void onCellCommitted(int col, int row);
    void onItemEntered(int row);
    void applyCustomer(CQRowset& rs, bool picked);
    void customerLineDiscounts(const QString& word);
    void loadLines(const QString& table, const QString& where, const QVariantList& params);
    void setHomeAmounts(double rate);
    void daysToDate(int daysId, int dateId);
    void dateToDays(int dateId, int daysId);
    bool refuse(const QString& text, int focusId = 0);
    bool refuseKey(const char* key, int focusId = 0);
    bool lineRefusal(int row, int col, const QString& text);
    QString storedDate(int id) const;
    QString lineCode(int col, int row) const;
    QString listCode(int id) const;
    double cell(int col, int row) const;
    double fieldNumber(int id) const;
    void setNumber(int id, double value, int decimals = -1);
    int comboIndex(int id) const;
    int taxType() const { return comboIndex(IDC_TAXTYPE); }
    double exchangeRate() const;
    int companyOption(const char* column) const;
    // Where a line's amount counts: 0 taxable, 1 exempt, 2 zero-rated.
    int amountClass(int row) const;
    // The quotations (or reservations) the lines on screen came from, each once.
    QStringList quotationNumbers() const { return sourceNumbers(kRefQuotation); }
    QStringList sourceNumbers(int refType) const;
    // Appends the open lines of one source document, marked with it.
    void appendSourceLines(CQRowset& lines, const QString& docNo, int refType);

    const Kind& m_kind;
    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    bool m_entering = false;
    // The quotations the stored lines came from, recounted with the new ones.
    QStringList m_storedQuotations, m_storedReservations;
};
