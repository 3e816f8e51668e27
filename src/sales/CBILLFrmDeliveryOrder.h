#pragma once
// The goods dispatch order: which goods of a customer's sales orders go out,
// from where, when, by which transporter and to whom. Its lines are taken
// from the customer's open sales orders (each keeps the order and line it
// came from); a sales invoice later takes the dispatch lines in turn. Save,
// delete and cancel run on the document road in one unit of work: what each
// order line still has to be delivered (DeliveryQty) and the order's
// delivery status are recounted from the dispatch lines under the order
// lines' locks, so that dispatching in parts, editing or deleting never
// drifts. It posts nothing. A dispatch order an invoice has taken from is
// neither changed, deleted nor cancelled.

#include "ZQEntryFormView.h"
#include "zq_sales_export.h"

class CBInputListWnd;
struct ZQSourceTaken;
struct ZQDiscountShare;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_SALES_EXPORT CBILLFrmDeliveryOrder : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 3261,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_SALETYPE = 1145,
        IDC_TAXTYPE = 1029,
        IDC_POREF = 1056,
        IDC_DELIVERYDATE = 1954,
        IDC_DELIVERYADDR = 1414,
        IDC_TIME = 1148,
        IDC_TRANSPORT = 1038,
        IDC_CARLICENSE = 1143,
        IDC_ISSUEADDR = 1417,
        IDC_DRIVER = 1419,
        IDC_RECEIVER = 1146,
        IDC_IMPORT = 1521,
        IDC_STATUS = 1053,
        IDC_GRID = 1,
    };
    enum { CMD_MOVEMENT = 33673, CMD_OTHER_MENU = 517, CMD_CANCEL = 33572, CMD_CONFIRM = 33571 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShType, ShFormat, ShOldUnit, ShNetAmount, ShHomeAmount, ShSORefNo, ShOldQty, ShSetCode,
        ShDepart, ShCurrency, ShExchangeRate, ShSaleCode, ShLotScript, ShOppPrice2, ShDiscountAmount, ShLineNumber,
        ShStockProcess, ShQtyBalance, ShSOLine, ShTransport, ShContainerWeight, ShContainerCapacity, ShOldItem,
        ShConditionSend, ShColor, ShSize, ShStyle, ShItemSet, ShHolding, ShOldPrice, ShOldDiscount, ShWHCode,
        ShShelfCode, ShPORefNo, ShBehind, ShSOStatus,
    };
    static constexpr int kCommand = 3301;

    CBILLFrmDeliveryOrder();
    ~CBILLFrmDeliveryOrder() override;

    CBInputListWnd* Grid() const { return m_grid; }
    bool OnCommand(int id);
    // The main window's commands the form answers itself (its popups, its
    // document route, its cancel and confirm), before the main window does.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    void OnClearData() override;
    void OnClearPrimary() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void PleaseUpdateRecurName(const QString& name) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    // The header's bill discount: its first order's, shared by the goods
    // delivered (told on the status line where it is a share).
    bool orderDiscountShare(CQDataSource& ds, const QString& storedNo, QList<ZQSourceTaken>& taken, ZQDiscountShare& share);
    void tellOrderDiscount();
    bool writeOrderDiscount(ZQDocRoad& road, CQDataSource& ds, CMakeSQLScript& fields);

    // Lets the user pick open sales orders of the customer and appends their
    // lines, each with what is still to be delivered and not yet invoiced.
    void ImportSaleOrders();
    // The line's amount, discount, net and home amounts from its quantity,
    // price and discount word, at the document's VAT rate.
    void CalcLineAmount(int row, int changedCol);
    // The line's price in its unit, from its order line's price and unit.
    void priceInLineUnit(int row);
    void ClearLine(int row);
    // 1 when the loaded document may be cancelled (told otherwise).
    int CheckCancelAllowed();
    void ShowDocMovement();
    // The other details of a line (Shift+F2 and the line's command); nothing is recomputed.
    void EditLineOther(int row);
    // The finders of the item code cell, by the keys held.
    void OnGridLookup(int col, int row, Qt::KeyboardModifiers mods);

    // --- printing ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    int LoadedConfirm = 0, LoadedCancel = 0, LoadedBillStatus = 0;
    QString SaleCode;   // the document's salesperson (not shown)
    QString RecurName;
    double TaxRate = 7; // the VAT rate of the orders the lines come from

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // The mouse's way to the form's popup (command 517).
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    void onFieldNotify(CBMergeEdit* field, int code);
    void onGridNotify(int code, int col, int row);
    void customerChanged(bool picked);
    void appendOrderLines(const QString& orderNo, int taxType);
    int taxType() const;
    int saleType() const;
    double cell(int col, int row) const;
    QString storedDate(int id) const;
    QStringList orderNumbers() const;
    bool refuseKey(const char* key, int focusId = 0);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QString m_firstCustomer;
};
