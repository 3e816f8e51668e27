#pragma once
// The approval of purchase requests: a manager gathers the open lines of one or
// more requests (ZQStkRequest), ticks what is approved with its quantity, and
// keeps the approval (ZQReqConfirm and its lines ZQReqConfirmSub). Purchase
// orders take the approved lines later (ConfirmNo), lowering their RemainQty.
//
// An approval is only ever written new, in one unit of work with the recount of
// the requests it names: each request line keeps its quantity less every
// approved quantity of it, the request is confirmed once anything is approved
// and closed (BillStatus 1) once nothing is left. A saved approval is shown
// read-only; it may be deleted while no purchase order or price inquiry uses it.

#include "ZQEntryFormView.h"
#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPOFrmApprovePurchase : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 255,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TOTAL = 1024,
        IDC_APPROVER = 1038,
        IDC_REMARK = 1138,
        IDC_USERNOTE = 1746,
        IDC_GRID = 2525,
        IDC_LOAD = 1331,
        IDC_APPROVE = 1268,
        IDC_SELECT_ALL = 1270,
    };
    enum { CMD_MOVEMENT = 33673, CMD_OPTION_MENU = 519 };
    enum Col { ColTick, ColItem, ColName, ColUnit, ColDepart, ColRequest, ColOpen, ColApproved, ColPriority, ColPrice, ColAmount };
    enum Shadow {
        ShRowOrder, ShRequestNo, ShItemType, ShDesc, ShOppUnit, ShOppQty, ShExceptTax, ShBarCode, ShUnitCode, ShDepart,
        ShLineNumber, ShColor, ShSize, ShStyle,
    };
    static constexpr int kCommand = 20194;
    static constexpr int kDocNoLength = 20;

    CPOFrmApprovePurchase();
    ~CPOFrmApprovePurchase() override;

    CBInputListWnd* Grid() const { return m_grid; }
    bool OnCommand(int id);
    bool ShowsPrices() const { return m_showPrices; }
    // The option menu (command 519, also the context menu): approve, the
    // documents that took the approval, select all, load requests; the entry
    // chosen or -1.
    static QStringList OptionMenuTexts();
    int ShowOptionMenu(const QPoint& at);
    // Approve (button 1268, F11, the option menu): the record command Save;
    // a saved approval, shown read-only, is refused.
    void Approve();
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    bool IsLoaded() const { return m_loaded; }

    // Asks for requests not yet in the grid and adds their open lines.
    void LoadRequestLines();
    // Ticks every row that holds an item or a text.
    void SelectAllItems();
    // Row amounts and the approval's total from the approved quantities.
    void RecalcAmounts();
    // A number longer than the column is cut, with a message, as the number field is left.
    void CheckDocNoLength();

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void clearRow(int row);
    // The row is saved: a ticked item line with a quantity approved, or any text line.
    bool isSavedRow(int row) const;
    void addRequestLines(const QString& requestNo);
    QString approverCode() const;
    QString codeAndName(const QString& table, const QString& code) const;
    bool refuseKey(const char* key, int focusId = 0);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    bool m_showPrices = false;
    bool m_rowAmounts = false;
    bool m_loaded = false;
    bool m_entering = false;
};
