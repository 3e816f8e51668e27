#pragma once
// The other income and other expenses vouchers: money the company receives
// outside its sales, or pays outside its purchases. The clerk keys the
// voucher's ledger lines, names the customer (supplier) where it matters, adds
// output (input) tax and withholding tax and says how the money came in or
// went out (cash, cheques, card charges, transfers, petty cash). A save writes
// the header, the lines as the voucher of its source in the chosen journal
// book, and the side records (SaveFrom 3) in one unit of work; the money lines
// move the bank books and petty-cash funds. A cancel gives the money back and
// keeps the header and voucher marked cancelled.
//
// An other expenses voucher may settle an advance payment request: the
// request it names is cleared by its save and opened again when the voucher
// names another, is deleted or is cancelled.

#include "ZQEntryFormView.h"
#include "ZQVoucherLineGrid.h"
#include "zq_bank_export.h"

class CBRunningEdit;

// What tells the two vouchers apart: their tables and texts, and their controls.
struct ZQ_BANK_EXPORT ZQOtherVoucherKind {
    bool expense;
    int templateId, command, source;
    const char* title;
    const char* configKey;
    const char* helpKey;
    const char* table;
    // controls
    int docNo, docDate, docGroup, glBook, depart, allocate, project, party, partyName, description, total, sumDebit,
        sumCredit, refDoc, grid;
};

class ZQ_BANK_EXPORT CCASHFrmOtherVoucher : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum { CMD_KEYS_MENU = 519, CMD_RECUR = 520 };
    static constexpr int kSaveFrom = 3;

    explicit CCASHFrmOtherVoucher(const ZQOtherVoucherKind& kind);
    ~CCASHFrmOtherVoucher() override;

    const ZQOtherVoucherKind& Kind() const { return m_kind; }
    CBInputListWnd* Grid() const { return m_lines.Grid(); }
    int IsConfirmed() const { return m_confirmed; }
    int IsCancelled() const { return m_cancelled; }
    // The sums of the lines into their fields; the total is the debit less the withholding tax.
    void RecalcTotals();
    // The customer (supplier) field left: its name shown, an unknown code refused.
    bool OnPartyLeft();
    // The advance request field left: the request's supplier, allocation and
    // project taken over; an unknown number refused.
    bool OnRequestLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id);
    // The main window's commands the form answers (see OnCommand).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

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
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    bool refuse(const QString& key, int focusId = 0);
    // A cheque or card charge of the stored voucher moved on since: refused with its message.
    bool moneyMoved();
    // A cheque of the stored voucher that another payment draws on: refused with its message.
    bool chequeDrawnOn();
    // The list of the open advance requests: the number picked, empty when none.
    QString pickRequest();
    QString partyName(const QString& code) const;
    // The money dialog over the net amount; true when it closed with OK.
    bool editMoney(int option);
    QString code(int id) const;
    QString storedDate() const;
    double total() const;

    ZQOtherVoucherKind m_kind;
    CBRunningEdit* m_number = nullptr;
    ZQVoucherLineGrid m_lines;
    int m_confirmed = 0, m_cancelled = 0;
    QString m_storedRequest; // the request the stored voucher settles, read under the save's lock
};
