#pragma once
// The other income voucher: money the company receives outside its sales. The
// clerk keys the voucher's ledger lines, names the customer where it matters,
// adds output-tax and withholding-tax lines and says how the money came in
// (cash, cheques, card charges, transfers into bank books, petty cash). A
// save writes the header, the lines as the voucher of source 19 in the chosen
// journal book, and the side records (SaveFrom 3) in one unit of work; the
// money lines move the bank books and petty-cash funds. A cancel gives the
// money back and keeps the header and voucher marked cancelled.

#include "ZQEntryFormView.h"
#include "ZQVoucherLineGrid.h"

class CBRunningEdit;

class CCASHFrmOtherIncome : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 31004,
        IDC_DOCNO = 1339, IDC_DOCDATE = 1076, IDC_DOCGROUP = 1083, IDC_GLBOOK = 1341, IDC_DEPART = 1343,
        IDC_ALLOCATE = 1344, IDC_PROJECT = 1345, IDC_ARCODE = 1078, IDC_ARNAME = 1088, IDC_DESCRIPTION = 1081,
        IDC_TOTAL = 1346, IDC_SUM_DEBIT = 1347, IDC_SUM_CREDIT = 1348, IDC_GRID = 7015,
    };
    enum { CMD_KEYS_MENU = 519, CMD_RECUR = 520 };
    static constexpr int kSource = 19, kSaveFrom = 3;

    CCASHFrmOtherIncome();
    ~CCASHFrmOtherIncome() override;

    CBInputListWnd* Grid() const { return m_lines.Grid(); }
    int IsConfirmed() const { return m_confirmed; }
    int IsCancelled() const { return m_cancelled; }
    // The sums of the lines into their fields; the total is the debit less the withholding tax.
    void RecalcTotals();
    // The customer field left: its name shown, an unknown code refused ("NOARCODE_DEFAULT").
    bool OnCustomerLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    bool refuse(const QString& key, int focusId = 0);
    // A received cheque or card charge of the stored voucher moved on since: refused with its message.
    bool moneyMoved();
    QString code(int id) const;
    QString storedDate() const;
    double total() const;

    CBRunningEdit* m_number = nullptr;
    ZQVoucherLineGrid m_lines;
    int m_confirmed = 0, m_cancelled = 0;
};
