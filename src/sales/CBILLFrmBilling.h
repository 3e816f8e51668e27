#pragma once
// The sales invoice: a sale to a customer for cash or on credit, of goods or
// services. One header (ZQArInvoice) and its lines (ZQArInvoiceSub), with the
// output-tax line, the withholding tax, the money and cheques received, the
// deposits used, the lots and the serial numbers of the goods. A save, edit,
// delete or cancel is one unit of work on the document road: the customer's
// balance and the bill balance move with it, the sources its lines take from
// are recounted, its items are queued for costing and its voucher (routine 6)
// is posted at once or queued.

#include "ZQEntryFormView.h"
#include "CBILLDlgExDescription.h"
#include "CBILLDlgPayPeriod.h"
#include "ZQPriceLookup.h"
#include "ZQRowRecords.h"
#include "ZQSourceDiscount.h"

#include <QStringList>

#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;
class CBRunningEdit;

class ZQ_SALES_EXPORT CBILLFrmBilling : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 139,
        IDC_GRID = 1,
        IDC_SUMITEM = 1014,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_SALETYPE = 1024,
        IDC_TAXDATE = 1025,
        IDC_TAXNO = 1026,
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
        IDC_INFO = 1112,
        IDC_CONTACT = 1153,
        IDC_EXCHANGE = 1171,
        IDC_CURRENCY = 1190,
        IDC_EXEMPT = 1193,
        IDC_SENDCOND = 1199,
        IDC_TRANSPORT = 1264,
        IDC_NET = 1412,
        IDC_PRINTCOUNT = 1164,
        IDC_DELIVERYDAY = 1950,
        IDC_DELIVERYDATE = 1954,
    };
    // Buttons and commands of the form.
    enum {
        CMD_DISCOUNT = 1267,
        CMD_CHECK_STOCK = 1293,
        CMD_SALEORDER = 1521,
        CMD_QUOTATION = 1523,
        CMD_GOODSRECEIPT = 1522,
        CMD_INSTALMENT = 1081,
        CMD_CANCEL = 33572,
        CMD_PRINT = 32860,
        CMD_TOTALS = 517,
        CMD_FUNCTIONS = 519,
        CMD_ROUTE = 33673,
        CMD_RECUR = 520,
    };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColSend, ColMark };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode,
        ShCategory, ShGroup, ShBrand, ShTypeCode, ShFormat, ShOldUnit, ShNetAmount, ShHomeAmount, ShSORefNo,
        ShOldQty, ShSetCode, ShDepart, ShCurrency, ShExchange, ShSaleCode, ShLotScript, ShOppPrice2,
        ShDiscountAmount, ShLineNumber, ShStockProcess, ShQtyBalance, ShSOLineNumber, ShTransport,
        ShContainerWeight, ShContainerCapacity, ShOldItem, ShLotNumber, ShColor, ShSize, ShStyle, ShItemSet,
        ShHolding, ShOldPrice, ShOldDiscountWord, ShOldQtyPrice, ShDORefNo, ShPORefNo, ShBehind, ShRefType,
        ShItemNameDesc, ShPromotion, ShMasterLine, ShOldWH, ShOldShelf, ShUnitType, ShPacking1, ShPacking2,
        ShDiscCashCard, ShWTaxRate, ShWTaxAmount, ShBaseWTax,
    };
    static constexpr int kCommand = 20203, kSource = 6, kGLGroup = 6, kSaveFrom = 1, kSideKind = 4;

    CBILLFrmBilling();
    ~CBILLFrmBilling() override;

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
    // The save on the road; a number taken meanwhile moves the tax number with the document number.
    int SaveDocument() override;
    // True when the loaded invoice may be cancelled; tells the user why not.
    bool CanCancel();

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    void OnAskWithChecks(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- printing ---
    // The values of the printed form's variables and tables, read from the
    // stored invoice the print driver stands on; each print counts once.
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // The rows of a printed table; with bill descriptions, a row per description of an item line.
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // The bill descriptions of an item in a customer's description group, in their order.
    static QStringList ItemBillDescriptions(CQDataSource& ds, const QString& item, int descGroup);
    void UpdatePrintLog(const QString& from, const QString& to) override;
    // The money received as printed: one line per payment, its kind and amount.
    QString GetReceiveTypeText(const QString& docNo);
    // The weight of a quantity of an item in a unit.
    double GetLineWeight(const QString& itemCode, const QString& unitCode, double qty);
    // What the invoice's goods come to between the first and the second price of the price list.
    QString GetPriceListDiffAmount(const QString& docNo, const QString& customer, const QString& docDate);
    // The printed packing list of the invoice.
    void FillPackingListTable(CZQTableItem* item, const QString& docNo);

    // --- instalment schedule ---
    // Command 1081: the schedule dialog over the invoice's net amount; on OK
    // the schedule is set and the save writes it.
    void OnSetPayPeriod();
    ZQInstalmentList InstalmentList;
    int InstalmentSet = 0, InstalmentCount = 0;
    QString InstalmentFirstDate;

    // --- lines taken from earlier documents ---
    // Each opens the picker over the open documents that fit the invoice and
    // appends the open lines of those ticked; the customer is then fixed.
    void ImportSaleOrders();
    // The open orders of a salesperson, in place of the lines typed; the
    // customer comes from the first order chosen.
    void ImportSaleOrdersBySalesperson(const QString& salesperson);
    void ImportDeliveryOrders();
    void ImportQuotations();
    // Command 1522: goods received for a customer (a command the form's layout keeps hidden).
    void ImportGoodsReceipts();

    // --- bill totals and VAT ---
    void RecalcBillTotals();
    void CalcBillTax();
    void RefreshOutputTaxLine();
    // The net amount from the header totals, as every recalculation sets it.
    double NetAmountOfTotals() const;
    // The value of a zero-rated bill's supply in its money, as its tax record
    // and its ZeroTaxAmount keep it (0 for any other tax type).
    double ZeroRatedValue() const;
    // The GL format of the current sale type.
    QString GetSaleTypeGLFormat();
    // Button 1267: the bill discount typed in the discount dialog.
    void OnDiscountButton();
    // Command 517: the document route or the list of the bill's other sums; the entry chosen, -1 none.
    int OnTotalsMenu(const QPoint& at);
    // The lines' net and home amounts again after the VAT rate or the tax number changed.
    void ReworkLineNets();

    // --- customer, header handlers and line amounts ---
    // The line's amount, discount, net, home amount and withholding tax from
    // its quantity, price and discount word; col is the cell that changed (a
    // typed amount, col ColAmount, is kept and gives the price when it is empty).
    void CalcLineAmount(int row, int col);
    // The customer typed (barcode after "*") or chosen from the list: name,
    // tax type and rate, salesperson, contact, details, credit terms and line discounts.
    void OnKillFocusCustomer();
    void OnCustomerPicked();
    void OnSaleTypeChanged();
    void OnTaxTypeChanged();
    void OnCurrencyChanged();
    void OnKillFocusExchangeRate();
    void OnKillFocusTransportCharge();
    // Empties a line (its serial numbers too).
    void ClearLine(int row);
    // "#(A*B)+C" typed as a line's description sets its quantity to A x B + C.
    void ApplyQuantityFormula(const QString& text, int row);

    // --- item entry and grid events ---
    // Fills a line from the item in its code cell (a barcode, or "qty*barcode"):
    // 1 when the item was found.
    int SetItemLine(int row);
    // The price of a line from the price cascade when its item, unit or quantity changed.
    void RepriceLine(int row);
    // Names on the status line a price the tables proposed on a bill in foreign money.
    void tellForeignPrice(int row, double price);
    // Names on the status line the free goods a promotion gives a typed line:
    // the invoice adds none itself (a sales order does).
    void tellFreeGoods(int row);
    void tellBillPromotion(double goods);
    // A price of the price cascade, or, when it gave none, the item card's first
    // sale price of the bill's tax type (its stock unit's) at the rate of the line's unit.
    double SalePriceOrCard(double price, const QString& item, const QString& unit);
    // An item set on a line: its components as the lines after it.
    void ExplodeItemSet(int row);
    // The stock of the line's warehouse and shelf in the line's unit; 1 when it covers the line.
    int HasStockForLine(const QString& item, const QString& wh, const QString& shelf, const QString& unit, double qty,
                        double& stock);
    // Where a line's amount counts: 0 taxable, 1 exempt, 2 zero-rated.
    int AmountClass(int row) const;
    // 1 when the customer has deposits with a balance.
    int HasOpenDeposit(const QString& customer);
    // The form's default warehouse and shelf for new lines (document group, Ctrl+F7).
    QString DefaultWH, DefaultShelf;
    // The customer's VAT rate and withholding percent, as the customer gave them.
    double CustomerTaxRate = 0, CustomerWTaxPercent = 0;
    // The customer's credit days (BillCredit): fewer days typed earn the cash discount.
    int CustomerCreditDays = 0;

    // --- withholding tax of a cash sale ---
    // The cash withholding-tax dialog over the lines of the sale, for a base amount above 0.
    void EditWTaxCashLines(double amount);
    // The lines written with the save (within its unit of work), read back on loading.
    bool SaveWTaxCashLines(ZQDocRoad& road);
    void LoadWTaxCashLines(const QString& docNo);
    QList<_WTAXCASH_LIST> WTaxCashList;

    // --- keys and the function popup ---
    // Runs one of the form's functions (1 GL lines .. 25 item list).
    void RunFunction(int function);
    // Handles a function key with its modifiers; true when the form took it.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The texts of the function popup, in its order, and the function of each entry.
    static QStringList FunctionMenuTexts();
    void RunFunctionMenuEntry(int index);
    // The popup itself (command 519) at a point; the entry chosen, -1 none.
    int OnFunctionMenu(const QPoint& at);
    // Money of a cash sale (non-zero when its dialog closed with OK); the
    // other header details dialog.
    int ReceiveCashSaleMoney();
    void EditOtherHeaderDetails();
    // The documents that name the invoice.
    void ShowDocumentRoute();
    void EditLineLots();
    void EditLineSerials();
    // The stock of every line at the document date; the shortages shown together.
    void CheckStockAtDocDate();
    // The back-dated stock computation again (button 1293, after an import).
    void CheckStockBackDate();
    // A document date moved back: the stock of that date, unless already asked for it.
    void OnKillFocusDocDate();
    // The stock request key of the document: "30007", the number and a separator.
    QString StockRequestKey() const;
    static QString BillingStockKey(const QString& docNo);
    // A line's other details (department, project, remark, attributes).
    void EditLineOtherDetails(int row);
    // The stock balance of a line's item; non-zero when the user acted on it.
    int ShowLineStockBalance(int row);
    // The information box: the line's item, its quantity in other units, price and balance.
    void ShowLineStockText(int row);
    // The balance of an item at a back document date, asked of the stock engine
    // when the item is entered (nothing for today's date).
    void AskBackDatedStock(const QString& item);

    // --- lookups of the code cell, paired goods ---
    // The lookup button of a cell (F4): the item list, or with Ctrl+Shift the
    // list by location, with Shift the find dialog, with Ctrl the item finder.
    void OnGridLookup(int col, int row, Qt::KeyboardModifiers modifiers);
    // An item the item finder sends ("code$quantity"): a new line at the end.
    void OnFinderItem(const QString& text);
    // The cursor left a line: a code not yet taken in (a barcode, a pasted
    // code) completes the line or is refused.
    void OnGridRowLeave(int row);
    // The goods paired with an item, offered after it was entered: the chosen
    // ones become lines below it. After an import they are added at the end,
    // leaving out what the invoice holds already.
    void OfferPairedGoods(const QString& item, int row);
    void AppendPairedGoods(const QString& item);

    // The other header details and the loaded document's values the checks read.
    _HEADEROTHER_DATA HeaderOther;
    QString DiscountWord, CrAuthorizeMan;
    // The bill discounts of the documents the lines were taken from, followed
    // while the bill keeps the word last formed from them.
    ZQSourcesFollowed SourceDiscounts;
    double BillBeforeTax = 0, AfterDiscount = 0, ZeroTaxAmount = 0, BillBalance = 0, NetDebtAmount = 0;
    double DebtLimit1 = 0, DebtLimitBal = 0, BaseWTax = 0, HeaderWTax = 0, SumOfWTaxCash = 0, SumBaseWTaxCash = 0;
    int OverCreditWarning = 1, CustomerMakeTrans = 0;
    int LoadedBillType = 0, LoadedConfirm = 0, LoadedCancel = 0, LoadedPayBillStatus = 0, LoadedHolding = 0;
    QString LoadedTaxNo, LoadedArCode;
    QStringList LoadedItems, ItemQueueList;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void loadLines(const QString& docNo, int transState);
    // The loaded lines numbered by their rows, their serial numbers with them.
    void renumberLoadedLines();
    void fillPrintLines(CZQTableItem* item, const QString& docNo, bool home);
    bool applyInstalments(ZQDocRoad& road);
    struct ImportSource;
    QString importCondition(const ImportSource& src, const QString& salesperson) const;
    void runImport(const ImportSource& src, const QString& salesperson);
    void takeImportHeader(const ImportSource& src, CQRowset& doc);
    void appendImportLines(const ImportSource& src, CQRowset& doc);
    // The source document's bill discount that the lines taken from it bear.
    void shareSourceDiscount();
    // The company's locks on lines taken from orders: price, discount, new lines.
    void lockSourceLines();
    void fillPrintCheques(CZQTableItem* item, const QString& docNo);
    void applySaleType();
    // Whether this user takes the money of a cash sale (the company may leave it to cashiers).
    bool takesMoneyHere() const;
    // The line comes from a sales order still open (its goods held for the order).
    bool hasOpenOrder(int row) const;
    // Of the stored invoice's lines that credit notes took goods back from,
    // the first that the grid now sells less of than came back (a set's part
    // by the set's quantity too): the text that says so, and its row; empty
    // when every line still holds what came back. False when the read failed.
    bool lineBelowWhatCameBack(CQDataSource& ds, const QString& storedNo, QString& text, int& row) const;
    // The status line says so for the quantity just typed.
    void tellBelowWhatCameBack();
    // The stock requests of the document and its items are dropped.
    void forgetStockRequests();
    // Lines on an invoice dated before today.
    bool isBackDated() const;
    // The sale type a new invoice starts with: the user's fixed type, else the company's.
    void applyUserSaleType();
    void onKillFocusTaxNo();
    void onKillFocusDocNo();
    void onKillFocusTaxAmount();
    void onKillFocusCreditDays();
    bool refuse(const QString& text, int focusId = 0);
    bool refuseKey(const char* key, int focusId = 0);
    bool lineRefusal(int row, const QString& text, int col = ColItem);
    int RefusedLineColumn(const QString& lineColumn) const override
    {
        return GoodsLineColumn(lineColumn, {ColItem, ColWH, ColShelf, ColUnit, ColQty});
    }
    QString storedDate(int id) const;
    QString lineCode(int col, int row) const;
    double cell(int col, int row) const;
    double fieldNumber(int id) const;
    void setNumber(int id, double value, int decimals = -1);
    int saleType() const;
    // Whether the sale issues its tax invoice with it: all but a credit sale
    // of services, whose VAT is due (and its tax invoice issued) when it is
    // paid; one at zero rate has no VAT to wait for and keeps its zero-rated
    // value in the register now, as the receipt has no road to keep it.
    bool taxInvoiceWithSale() const;
    // The tax number proposed for a new sale that issues its tax invoice:
    // the next of the tax invoices' numbering, else the document's number.
    void proposeTaxNumber(const QString& number);
    int taxType() const;
    double exchangeRate() const;
    // The customer's row applied to the header; picked: chosen from the list.
    void applyCustomer(CQRowset& rs, bool picked);
    void resetCustomer();
    void showBalanceNotice();
    void onCellCommitted(int col, int row);
    void onCellLeft(int col, int row);
    void onListOpening(int col, int row);
    void onItemEntered(int row);
    void onQuantityLeft(int row);
    void warnDuplicateLines(int row);
    // The line's warehouse short of its quantity: a notice (stock checked line by line).
    void warnShortStock(int row);
    void updateDeleteMode();
    // Line's warehouse stock check as the stock-check option asks; false when the user emptied the line's quantity.
    bool lineStockCheck(int row);
    // Asks about a line short of stock; false when its quantity was emptied.
    bool keepShortLine(const QString& question, int row);
    // The refusal of a cash sale whose cheque has gone on to the bank; null while it is on hand.
    const char* chequeMovedOn(const QString& docNo);
    void setHomeAmounts(double rate);
    void setShadowNumber(int shadow, int row, double value, int decimals);
    void setLinePacking(int row, const QString& item, const QString& unit, bool severalUnits);
    // The line's unit in base units, from its packing rates (1 where none).
    double linePacking(int row) const;
    int companyOption(const char* column) const;
    // The settings the lines' look-ups take: the application's, with the
    // document's kept look-ups (an item's, unit's or customer's row read once).
    ZQDocSettings lineSettings();
    // An integer column of the item's row (StockType, UnitType), as the lines kept it.
    int itemInt(const QString& item, const char* column);
    // The customer's own discount word, as the lines kept it.
    QString customerDiscountWord(const QString& customer);
    // The code chosen in a list field (salesperson, department, contact, currency), not its shown text.
    QString listCode(int id) const;
    void daysToDate(int daysId, int dateId);
    void dateToDays(int dateId, int daysId);
    // The numbers of the source documents of one kind the lines name (RefType), each once.
    QStringList sourceNumbers(int refType) const;

    CBRunningEdit* m_number = nullptr;
    CBRunningEdit* m_taxNumber = nullptr;
    QString m_proposedTaxNo; // the tax number last proposed, taken back where the sale no longer issues it
    CBInputListWnd* m_grid = nullptr;
    bool m_entering = false;
    // The item rows and prices the document's lines looked up (forgotten with the document).
    ZQDocLookups m_lookups;
    // The customer and salesperson the header of the save under way was
    // written with, and their groups, which its lines take too.
    QStringList m_writtenGroups;
    // While a lookup fills a line (no back-dated request, no completion on leaving).
    bool m_lookingUp = false;
    // The name the location lookup chose for the one line it fills.
    bool m_hasChosenName = false;
    QString m_chosenName;
    bool takeLookupItem(int row, const QString& code);
    void lookupEnd(int row);
    // The chosen paired goods as new lines after row (-1: at the end); their number.
    int addPairedGoods(const QString& item, int after, bool skipInGrid);
    // The quotations and dispatch orders the stored lines took, recounted with the new ones.
    QStringList m_storedQuotations, m_storedDispatches;
};

// The first price of the price list less its second for an item in a unit and
// a quantity band (0 when the list has no such row).
ZQ_SALES_EXPORT double GetPriceListDifference(CQDataSource& ds, const QString& item, const QString& unit, const QString& date, double qty,
                              QString& text, int& flag, int pricePoint);
