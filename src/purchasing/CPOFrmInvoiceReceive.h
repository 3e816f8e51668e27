#pragma once
// The debt set-up from received goods: a supplier's debt for goods that came
// on goods receipts. One ZQAPInvoice header (GRIRBillStatus 2) and its ZQIRSub
// lines, each naming the receipt line it bills (GRRefNo, GRRefLinenum);
// purchases and receipts share the header table and are never shown here.
// The lines are taken from the open lines of the supplier's receipts, or
// typed. A save, edit, delete or cancel is one unit of work on the document
// road: what each receipt line has left to bill (GRRemainQty) and the
// receipt's billing status are recounted from every live debt set-up line
// under the receipt lines' locks, the input tax, withholding tax, deposits
// used and hand-keyed GL lines follow the document, the supplier's debt is
// posted, and the voucher is made from the document's posting format. The
// goods are in stock already: the debt set-up moves no stock.

#include "ZQBuyingFormView.h"
#include "ZQSourceDiscount.h"

#include <QHash>
#include <QStringList>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPOFrmInvoiceReceive : public ZQBuyingFormView {
    Q_OBJECT
public:
    // The debt set-up's own fields beside the header fields of every buying form.
    enum {
        IDD = 530,
        IDC_ITEMSUM = 1014,
        IDC_BILLTYPE = 1024,
        IDC_TAXDATE = 1025,
        IDC_TAXNO = 1026,
        IDC_DISCOUNT = 1031,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTAL = 1033,
        IDC_EXEMPT = 1193,
        IDC_BILLDATE = 1196,
        IDC_NET = 1412,
    };
    enum { CMD_TAKE_RECEIPTS = 2100, CMD_MOVEMENT = 33673, CMD_POST_NOW = 1524, CMD_CANCEL = 2101, CMD_CONFIRM = 2102,
           CMD_ONE_WAREHOUSE = 2103, CMD_REMARK = 2104, CMD_INPUT_TAX = 2105, CMD_DEPOSITS = 2106, CMD_GL_LINES = 2107,
           // The selected line's details (Shift+F2), parallel unit (Shift+F8) and purchase history (Ctrl+F12);
           // the default warehouse and shelf of new lines (Ctrl+F7).
           CMD_LINE_DETAILS = 2108, CMD_PARALLEL_UNIT = 2109, CMD_HISTORY = 2110, CMD_DEFAULT_WH = 2111,
           // The bill's discount word in its dialog (button 1267).
           CMD_DISCOUNT_WORD = 1267 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColReceipt };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShNetAmount, ShHomeAmount, ShPORefNo, ShOldQty, ShSetCode,
        ShDepart, ShDiscountAmount, ShPOLine, ShReceiptLine, ShColor, ShSize, ShStyle, ShStatusReceive, ShOldItem,
        ShTakenQty, ShOldUnit,
    };
    // The form's command, the kind of its tax, withholding tax and money
    // records, and its voucher source.
    static constexpr int kCommand = 33654, kSaveFrom = 1, kSource = 2;

    CPOFrmInvoiceReceive();
    ~CPOFrmInvoiceReceive() override;

    // The form's commands; false for a command it does not know.
    bool OnCommand(int id);
    // The documents that returned, raised, billed, paid or wrote off a supplier's bill (a purchase or a
    // debt set-up) in the document-movement dialog, with its caption suffix and header text.
    static void ShowPayableRoute(QWidget* parent, const QString& no, const QString& caption, const QString& header);
    // The amount summary (517) of a supplier's bill: its amounts from the item total to the net.
    static QList<QPair<QString, QString>> BillTotalsLines(const ZQPurchaseTotals& t, double deposit, double wtax, double net);
    // The shortcut menu (command 519) and the totals menu (517), each at a point: the entry chosen, -1 none.
    static QStringList ShortcutMenuTexts();
    int ShowShortcutMenu(const QPoint& at);
    int ShowTotals(const QPoint& at);
    // The totals popup's rows: caption and amount.
    QList<QPair<QString, QString>> TotalsLines() const;

    // The main window's Functions (519), totals (517) and movement (33673).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    // The cancel guard of Ctrl+F5: true when the loaded debt set-up may be cancelled; tells the user why not.
    bool CanCancel();
    void PleaseUpdateRecurName(const QString& name) override;

    // --- printing (what is stored) ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // The rows of a printed table: the live lines of MAIN_DETAIL (cancelled
    // and replaced lines print nothing), else the voucher and withholding lines.
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- lines and the bill ---
    // Takes the open lines of the supplier's goods receipts chosen in a picker
    // (receipts already on the document are not offered). The lines taken.
    int TakeGoodsReceipts();
    int FillItemLine(int row);
    // The other details of a line in their dialog; 1 on OK.
    int EditLineDetails(int row);
    void RecalcLine(int row, int column);
    void ClearLine(int row);
    // The item, exempt and net totals from the lines, then the bill.
    void SumLines();
    // Discount, VAT and total of the item total, then the single input-tax line.
    void RecalcBill();
    // The document's one input-tax line in step with the header.
    void SyncTaxLine();
    // The supplier typed or chosen: its name, tax rate, discounts, contact and credit terms.
    void OnSupplierChanged(bool chosen = false);
    // The posting format of the document's kind: for VAT added, else for VAT included or none.
    QString GetGLFormatByType() const;
    // VAT in the prices leaves the lines' net once the supplier's tax invoice is named.
    bool VatLeavesNet() const override { return !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty(); }

    // Kept values of the header.
    QString Remark, DiscountWord, RecurName;
    // The bill discounts of the receipts the lines were taken from, followed
    // while the bill keeps the word last formed from them.
    ZQSourcesFollowed ReceiptDiscounts;
    double AfterDiscount = 0, BeforeTax = 0, ZeroTaxSum = 0;
    int LoadedBillType = 1, LoadedConfirm = 0, LoadedCancel = 0;
    double LoadedBalance = 0, LoadedNet = 0;

protected:
    void OnInitialUpdate() override;
    // F2 GL lines, F3 input tax, Ctrl+F3 receipts, F5 remark, Ctrl+F5 cancel,
    // Shift+F5 confirm, F8 deposits, Ctrl+F8 one warehouse for every line,
    // F12 the documents that took the debt, Page Down the grid.
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void loadLines(const QString& docNo, int transState);
    // One open line of a receipt (the rowset's current ZQAPInvoiceSub row), with what it has left.
    void appendReceiptLine(CQRowset& rs, double exchangeRate);
    void setDueDate();
    void setBillType(int type);
    void showTotals(double itemSum, double exempt, double net);
    // Whether a later document (a supplier's debit note, goods return, statement or payment) took the debt.
    bool isUsed(CQDataSource& ds, const QString& docNo, bool* failed = nullptr) const;
    int billType() const;
    bool vatClaimed() const;
    // The receipts the lines on screen take from, each once.
    QStringList receiptNumbers() const;
    // At the save, a line billing a receipt line given the home value its
    // goods came into stock at (taken: what the lines before it on this
    // document took of each receipt line); false when a statement failed.
    bool receiptValue(ZQDocRoad& road, int row, QHash<QString, std::pair<double, double>>& taken);

};
