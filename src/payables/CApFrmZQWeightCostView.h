#pragma once
// The hidden-cost allocation: one amount of hidden cost (freight, duty,
// insurance) spread over the lines of one or more purchase invoices, by
// quantity or by line amount. Each line's share is added to its purchase
// line's SumOfExpCost, which the stock engine counts in the cost of the goods
// received; the items are queued for the stock engine and costed after the
// save. Save and delete are one unit of work: the stored shares are taken
// off their purchase lines before the new ones are added, so that
// SumOfExpCost stays the sum of the allocation lines naming the line. The
// update of all bills sets every named purchase line's SumOfExpCost again
// from the allocation lines; it needs the right of the payable bill
// recalculation and is logged. The allocation makes no voucher: where the
// stock account follows the goods, a change or delete that takes cost off
// the goods (or adds to it) tells the clerk what to move on that account.
// A purchase or goods receipt edited keeps each share with its goods line
// (ZQSpreadShares).

#include "ZQEntryFormView.h"
#include "zq_payables_export.h"

class CBInputListWnd;
class CZQTableItem;
class CBRunningEdit;

class ZQ_PAYABLES_EXPORT CApFrmZQWeightCostView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 480, COMMAND = 33632,
        IDC_DOCNO = 1023, IDC_DOCDATE = 1022, IDC_REFNO = 1173, IDC_REMARK = 1138, IDC_WEIGHTBY = 1899,
        IDC_AMOUNT = 1900, IDC_FROMPO = 1885, IDC_TOPO = 1911, IDC_METHOD = 1914, IDC_STATUS = 1238, IDC_GRID = 24,
        IDC_SHOWITEMS = 1922, IDC_ALLOCATE = 1912, IDC_CLEAR = 1913,
    };
    enum { CMD_FUNCTION_MENU = 519 };
    // The update of all bills rewrites every purchase line's hidden cost: the
    // right of the payable bill recalculation is asked for.
    static constexpr unsigned kUpdateAllRight = 20016;
    enum { ColBill, ColDate, ColDesc, ColItem, ColQty, ColValue, ColShare };
    enum { HidRowOrder, HidBillLine, HidBillRowOrder };
    enum { ByQuantity = 0, ByAmount = 1 };

    CApFrmZQWeightCostView();
    CBInputListWnd* Grid() const { return m_grid; }

    // The lines of the bill typed in a row, from that row on (the rows below
    // move down); lines already in the grid are not taken again. The number
    // of lines taken; 0 after the message that there were none.
    int FillFromBill(int row);
    // Appends the lines of the bills, in order; the number of lines taken.
    int AppendBills(const QStringList& bills);
    // The bills picked in the purchase-invoice list (the lookup of the bill column).
    void OnBillLookup();
    // The lines of the bills from the From to the To number.
    int OnShowItems();
    // The lookup of the From or To field: a purchase invoice chosen in its list.
    void OnBillRangeLookup(int id);
    // Command 519: allocate, clear, show the items or update all bills.
    bool OnCommand(int id);
    // The main window's command 519 reaches OnCommand.
    bool HandlesViewCommand(quint32 id) const override
    {
        return id == CMD_FUNCTION_MENU || CMyEspeciallyFormView::HandlesViewCommand(id);
    }
    bool RunViewCommand(quint32 id) override
    {
        return id == CMD_FUNCTION_MENU ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
    }
    // Spreads the amount over the rows by the basis chosen; the rounding
    // remainder goes to the last row.
    void OnAllocate();
    // Sets SumOfExpCost of every purchase line an allocation names from all
    // allocation lines, after a question; 1 when done.
    int OnUpdateAllBills();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);

    // --- printing: the stored allocation's columns and its lines as stored; each print counted and logged ---
    int TableData(CZQTableItem* item, const QString& tableName) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void OnClearData() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void DocumentValues(ZQDocValues& values) override;

    // --- the road ---
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;
    void OnCommitted(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // A right click offers the function menu (command 519).
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Moves the stored lines' shares off (sign -1) their purchase lines and
    // collects their items; false when a statement failed.
    bool takeStoredShares(ZQDocRoad& road, const QString& docNo);
    // Writes one purchase line into a grid row.
    void fillRow(int row, CQRowset& line);
    bool onGrid(int code, int col, int row);
    // The purchase lines of the condition not in the grid yet, in order, from row on.
    int placeLines(int row, const QString& where, const QVariantList& params, const QString& order, bool insert);
    QString storedDate() const;

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QStringList m_items; // the stock items the unit of work queued, costed after its commit
    // The shares the stored spreading gave and those the unit of work gives, for what moved on the goods.
    double m_storedTotal = 0, m_newTotal = 0;
    int m_filling = 0;
};
