#pragma once
// The goods return to a supplier: goods sent back from a goods receipt whose
// bill has not come yet, or a price the supplier lowered on such goods. It
// shares the return note's tables: a ZQStkRefund row of BillType 2, its goods
// lines in ZQStkRefundSub (each naming its receipt line) and one
// ZQInvStkRefund row linking it to the receipt. It moves no supplier debt:
// the receipt's open amount falls by the goods sent back, the receipt lines
// keep what is still returnable (CNQty), the receipt is marked returned
// (IsCreditNote once all came back), the goods leave stock, and its voucher
// is kept under source 3.
//
// A save, edit, delete or cancel is one unit of work on the document road:
// what the stored version did is taken back before the new one applies, so
// the receipt's open amount and returnable quantities never drift.

#include "ZQStkRefundForm.h"
#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class QContextMenuEvent;
class QKeyEvent;

class ZQ_PURCHASING_EXPORT CPOFrmStkReturn : public ZQStkRefundForm {
    Q_OBJECT
public:
    enum {
        IDD = 32122,
        IDC_GOODS = 2529,
        IDC_RECEIPT = 1115,
        IDC_RETURNTYPE = 1116, // 0 goods go back, 1 a price lowered
        IDC_REMARK = 1099,
        IDC_CURRENCY = 1273,
        IDC_TAXABLE = 1033,
        IDC_EXEMPT = 1193,
        IDC_NET = 1276,
    };
    // kSerialKind: the kind its serial numbers and lots are kept under.
    enum { CMD_CHECK_STOCK = 1293, kFormatGroup = 31, kGLGroup = 42, kBillType = 2, kSerialKind = 7 };
    // The selected line's details (Shift+F2), stock (Ctrl+F2) and purchase history (Ctrl+F12).
    enum { CMD_LINE_DETAILS = 2120, CMD_LINE_STOCK = 2121, CMD_HISTORY = 2122 };
    static constexpr int kCommand = 33657;
    enum Col { ColItem, ColName, ColReceipt, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShOldUnit, ShOldInvoiceUnit, ShNetAmount, ShHomeAmount, ShBillQty,
        ShRefDocNo, ShOldQty, ShSetCode, ShDepart, ShCurrency, ShExchange, ShStockProcess, ShLotScript, ShDiscountAmount,
        ShLineNumber, ShRefLine, ShLotNumber, ShColor, ShSize, ShStyle, ShBehind, ShOldItem, ShOldWH, ShOldShelf,
    };

    CPOFrmStkReturn();
    ~CPOFrmStkReturn() override;

    CBInputListWnd* Grid() const { return m_goods; }

    // --- the framework's operations ---
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;

    // --- the header ---
    int ReturnType() const;
    // The receipt of that number, when it is the supplier's and still open to returns:
    // its header values and (fill) its returnable lines; false when there is none.
    bool TakeReceipt(const QString& number, bool fill);
    // The receipt list of the supplier's open receipts; 1 when one was chosen.
    int PickReceipt();

    // --- the goods ---
    // The totals: taxable, exempt and net, and the tax and zero-rated amounts.
    void CalcReturnTotals();
    void RecalcLineAmount(int row, int col);
    // Adds the returnable lines of the receipt not on the grid yet for it.
    void FillLinesFromReceipt(const QString& receipt);
    // A line from its item code; false when the item is not found.
    bool FillLineFromItem(int row);
    // The item finders of the item cell (Shift: several items at once); each item found fills a line.
    void FindLineItems(int row, Qt::KeyboardModifiers modifiers);
    void ClearLine(int row);

    // --- keys and commands ---
    bool OnKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool OnCommand(int id);
    // The other details of a line in their dialog; 1 on OK.
    int EditLineDetails(int row);
    // The stock of a line's item in its dialog; lines chosen there fill the grid from the row on.
    void ShowLineStockBalance(int row);
    // The serial numbers (Ctrl+F9) and the lots (Shift+F9) of the selected line in their dialogs.
    void EditLineSerials();
    void EditLineLots();
    // The item list over the goods (Ctrl+Page Up); every line is worked out again afterwards.
    void ShowItems();
    // The texts of the function menu (command 519), and the menu at a point: the entry chosen, -1 none.
    static QStringList FunctionMenuTexts();
    int OnFunctionMenu(const QPoint& at);
    // A back-dated document date left: the stock of that day is checked once for the date.
    void OnDateChanged();

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- printing ---
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;

    // Marks each receipt by what came back of it: IsCreditNote 1 and IsConfirm 1 when
    // all of it, IsConfirm 1 when a part, both 0 when nothing. False when a statement failed.
    static bool RecountReceiptReturns(CQDataSource& ds, const QStringList& receipts, int qtyDigits);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    double cell(int col, int row) const;
    void onFieldNotify(CBMergeEdit* field, int code);
    void onGoodsNotify(int code, int col, int row);
    void returnTypeChanged();
    void applyCellKinds(int type);
    void rateChanged();
    bool stockCoversGoods();
    // Every lot line names its lot, taken from the line's place, with enough in it; false after a refusal.
    bool lotsCoverGoods();
    // The lots the goods receipt of a line brought (none without one).
    QStringList receiptLots(int row);
    QStringList lineReceipts(CQDataSource& ds, const QString& no, bool* ok) const;
    // The printed rows the serial numbers of the stored document take, read on the form's own database.
    int serialPrintRows(const QString& no);

    CBInputListWnd* m_goods = nullptr;
    int m_taxType = 0, m_loadedType = 0;
    double m_taxRate = 0, m_taxAmount = 0, m_zeroTax = 0;
    QStringList m_storedReceipts;
    bool m_filling = false;
    QString m_checkedDate; // the back-dated date whose stock was checked
};
