#pragma once
// The sales quotation: goods offered to one customer at stated prices, with
// the days the prices stand, an expiry date and the customer's answer. One
// header (ZQQuotation) and its lines (ZQQuotationSub). A save, delete or
// cancel is one unit of work on the document road; the quotation moves no
// balance, stock or ledger. What is left of each line (RemainQty) is
// recounted from the sales orders, reservations and invoices that take it.
// Opening the form offers to cancel the quotations that have expired.

#include "CBILLDlgQuotationOther.h"
#include "ZQEntryFormView.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_SALES_EXPORT CBILLFrmSubmitPrice : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 157,
        IDC_GRID = 1,
        IDC_SUMITEM = 1014,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_EXPIREDATE = 1024,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_DISCOUNT = 1031,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTALTAX = 1033,
        IDC_DEPART = 1035,
        IDC_SALECODE = 1038,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_INFO = 1112,
        IDC_TAXTYPE = 1134,
        IDC_QUOTYPE = 1145,
        IDC_EXEMPT = 1193,
        IDC_TRANSPORT = 1264,
        IDC_DELIVERYDAY = 1406,
        IDC_DELIVERYDATE = 1407,
        IDC_NET = 1412,
        IDC_CALLDATE = 1940,
        IDC_EXPIREDAYS = 1945,
        IDC_ANSWER = 2071,
        IDC_VALIDITY = 2076,
        IDC_ANSWERDAYS = 2127,
    };
    enum {
        CMD_ROUTE = 33673,
        CMD_CANCEL = 33572,
        CMD_CONFIRM = 33573,
        CMD_DETAILS = 33574,
        CMD_PRINT = 32860,
        CMD_TOTALS = 517,
        CMD_FUNCTIONS = 519,
        CMD_APPROVAL = 1161, // the approval notice; its button stays hidden
        CMD_DISCOUNT = 1267,
        CMD_UPDATE = 2079,
    };
    enum Col { ColItem, ColName, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColSend, ColMark };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShNetAmount, ShHomeAmount, ShExceptTax,
        ShBarCode, ShCategory, ShGroup, ShBrand, ShTypeCode, ShFormat, ShSetCode, ShSetQty, ShWH, ShShelf,
        ShDiscountAmount, ShDepart, ShStatus, ShTransport, ShSpare, ShColor, ShSize, ShStyle, ShBehind, ShItemSet,
        ShOldItem,
    };
    static constexpr int kCommand = 20197;
    // The hidden column's name, the column of ZQQuotationSub it holds.
    static QString ShadowName(int s);

    CBILLFrmSubmitPrice();
    ~CBILLFrmSubmitPrice() override;

    CBInputListWnd* Grid() const { return m_grid; }
    // The form's commands; false for a command it does not know.
    bool OnCommand(int id);
    // The main window's commands the form answers itself (its popups, its
    // document route, its cancel and confirm), before the main window does.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearPrimary() override;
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
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;

    // 1 when the loaded quotation may be cancelled; tells the user why not.
    int CanCancelQuotation();
    // Opens the other details of the header; the lines' home amounts follow the rate.
    void EditHeaderDetails();
    // The sales orders, reservations and invoices that took lines of the quotation.
    void ShowDocMovement();

    // --- keys, popups and line tools ---
    // A key the form handles itself; false when it goes on to the framework.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The texts of the function popup (command 519), in its order.
    static QStringList FunctionMenuTexts();
    // The function popup at a point; the entry chosen, -1 none.
    int OnFunctionMenu(const QPoint& at);
    // Command 517: the document route or the list of the bill's totals; the entry chosen, -1 none.
    int OnTotalsMenu(const QPoint& at);
    // The bill's totals as the totals list shows them: label key and amount.
    QList<QPair<QString, double>> OtherSums() const;
    // The price-list check of a line; its unit, quantity and price come back on OK.
    void CheckLinePrice(int row);
    // The line's second unit and quantity from the parallel-unit dialog.
    void AskLineParallelUnit(int row);
    // The stock balance of a line's item: the stock rows picked replace the
    // line and add lines of their own. 1 when the dialog kept the line as it was.
    int PickFromStockBalance(int col, int row);
    // Opens the customer's and answers of confirmed quotations; true when one was
    // changed, and the form then closes so that no stale quotation stays open.
    bool OnUpdateQuotations();
    // Mails the list of quotations waiting for approval to their approvers;
    // the list sent (empty when none waits).
    QString SendApprovalNotice();
    // The bill discount dialog over the goods value (the "%" button).
    void OnDiscountButton();

    // --- the expiry sweep ---
    // Asks whether to cancel the quotations expired by the cut-off (not
    // accepted by the customer, not cancelled) and cancels the ones picked,
    // with their lines, in one unit of work. The number cancelled.
    int CancelExpiredQuotations();
    // The quotations expired by the cut-off ("YYYY/MM/DD").
    static QStringList ExpiredQuotations(CQDataSource& ds, const QString& cutOff);
    // Cancels the listed quotations that are still expired by the cut-off, in
    // one unit of work: one already cancelled or accepted meanwhile is left
    // alone, so running it again changes nothing. False when it failed.
    static bool CancelQuotations(CQDataSource& ds, const QStringList& docNos, const QString& cutOff, int* cancelled = nullptr);

    // --- lines ---
    // The item lists behind the code cell's lookup: by location (Ctrl+Shift),
    // the find dialog (Shift), the item finder (Ctrl), else the item list.
    void OnLineGridLookup(int col, int row, Qt::KeyboardModifiers mods);
    // Fills a line from the item in its code cell; 1 when an active item was found.
    int LookupLineItem(int row);
    void ClearLine(int row);
    // Opens the line's other details.
    void EditLineDetails(int row);
    // The line's amount, discount, net and home amount; col ColAmount: the amount was typed.
    void RecalcLine(int row, int col);
    // The price and discount word of a line whose item, unit or quantity changed.
    void PriceLine(int row);
    void tellFreeGoods(int row);
    // The bill totals from the lines; a transport total of 0 or more stands for the lines' own.
    void RecalcTotals(double typedTransport = -1);
    // The bill discount, VAT and totals from the goods value.
    void CalcBillTax();
    void tellBillPromotion(double goods);

    // Kept values of the header.
    _QUOTATIONOTHER_DATA Other;
    QString DiscountWord, LoadedArCode, RecurNameKept;
    double ZeroTaxAmount = 0, BillBeforeTax = 0, AfterDiscount = 0, LoadedTaxRate = 0;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedBillStatus = 0;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void onCellCommitted(int col, int row);
    void onCustomer(bool picked);
    void onTaxChange();
    // A bill total typed by a user who may edit them.
    void onTotalTyped(int id);
    // Tells when the line's price is at or below the item's cost.
    void warnLowCost(int row, const char* key);
    void runFunction(int index);
    void customerLineDiscounts(const QString& word);
    void setHomeAmounts();
    void daysToDate(int daysId, int dateId);
    void dateToDays(int dateId, int daysId);
    bool refuse(const QString& text, int focusId = 0);
    bool refuseKey(const char* key, int focusId = 0);
    QString storedDate(int id) const;
    QString lineCode(int col, int row) const;
    QString listCode(int id) const;
    double cell(int col, int row) const;
    double shadowNumber(int s, int row, int decimals = -1) const;
    double fieldNumber(int id) const;
    void setNumber(int id, double value, int decimals = -1);
    int comboIndex(int id) const;
    int taxType() const { return comboIndex(IDC_TAXTYPE); }
    double exchangeRate() const { return Other.ExchangeRate > 0 ? Other.ExchangeRate : 1.0; }
    int companyOption(const char* column) const;
    // Where a line's amount counts: 0 taxable, 1 exempt, 2 zero-rated.
    int amountClass(int row) const;
    // True when a current sales-order, reservation or invoice line takes the quotation.
    bool isTaken(CQDataSource& ds, const QString& docNo, bool* failed = nullptr) const;

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    bool m_entering = false;
};
