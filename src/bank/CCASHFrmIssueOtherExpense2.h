#pragma once
// The advance payment request: money paid in advance to a person of the
// company against a supplier, for expenses settled later by an other expenses
// voucher. Its lines say what the money is for; the money goes out through
// the money lines (SaveFrom 30: cash, cheques, transfers, petty cash) and the
// request becomes its voucher (source 37) from the default posting format of
// advance requests, or from lines keyed by hand. It stays open (BillStatus 0)
// until a voucher settles it; a settled request is neither saved, deleted nor
// cancelled.

#include "ZQEntryFormView.h"
#include "zq_bank_export.h"

class CBInputListWnd;
class CBRunningEdit;

class ZQ_BANK_EXPORT CCASHFrmIssueOtherExpense2 : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32141,
        IDC_DOCNO = 1358, IDC_DOCDATE = 1360, IDC_DEPART = 1365, IDC_ALLOCATE = 1367, IDC_PROJECT = 1369,
        IDC_APCODE = 1371, IDC_APNAME = 1373, IDC_DESCRIPTION = 1374, IDC_AMOUNT = 1375, IDC_PERSON = 1379, IDC_GRID = 7016,
    };
    enum { ColComment, ColAmount };
    enum { CMD_KEYS_MENU = 519 };
    static constexpr int kSource = 37, kFormatGroup = 38, kSaveFrom = 30;

    CCASHFrmIssueOtherExpense2();
    CBInputListWnd* Grid() const { return m_grid; }
    void RecalcTotals();
    bool OnSupplierLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id);
    // The main window's commands the form answers (see OnCommand).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    void EditMoneyPaid();

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    // The find list, its amounts at the company's amount decimals.
    int OnRecFind2(CQRowset& rs, const QString& extraFilter = QString()) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnOwnVoucher(ZQDocRoad& road, ZQVoucherAdapter& adapter) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool refuse(const QString& key, int focusId = 0);
    void fillCheques(CZQTableItem* item, const QString& docNo);
    // A cheque of the stored request that another payment draws on: refused with its message.
    bool chequeDrawnOn();
    QString code(int id) const;
    double amount() const;
    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    int m_confirmed = 0, m_cancelled = 0, m_billStatus = 0;
};
