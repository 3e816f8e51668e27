#pragma once
// The common form of the cheque and card status documents: a header with
// number, date, bank book, remark and three totals (amount, fee, net), and a
// grid with one line per register row, picked from the register or typed by
// its number. A save, an edit and a delete run on the document road in one
// unit of work: the stored version's lines are taken back by the status engine
// (the rows get back what they showed), the new lines written and applied, the
// voucher made. A document whose cheques have moved on since it was saved is
// neither saved again nor deleted; a number another document holds is refused.
//
// Each document is one declaration (ZQChqStatusForm) on this class.

#include "ZQChequeStatus.h"
#include "ZQEntryFormView.h"
#include "zq_cheques_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class QCheckBox;
class QComboBox;

// What tells the documents apart.
struct ZQ_CHEQUES_EXPORT ZQChqStatusForm {
    const char* lineTable; // the kind (ZQChqStatusKinds)
    int templateId;
    int command;
    const char* title;     // "menu key$Thai"
    const char* configKey;
    const char* helpKey;
    enum DateRule { ByDueDate, ByReceiveDate, NoDate } pickDate;
    int feeSign;           // net = home amount + feeSign x fee
    enum CancelChoice { NoChoice, CancelTypes, ClearedBox } cancel;
    bool bookRequired;
    // The fee is split into its amount before tax and the tax it holds, at the header's rate.
    bool feeTax = false;
    // What the printed form is given beside the header and the voucher lines:
    // nothing more; the returned cheques with the book and the money totals;
    // the deposit slip's cheques, bank names and the total in words.
    enum PrintKind { PrintVoucher, PrintReturned, PrintDepositSlip } print = PrintVoucher;
    // Only a record of cheques handed to the bank: no money moves, so the
    // header keeps no net amount.
    bool handOverOnly = false;
};

class ZQ_CHEQUES_EXPORT CCQFrmBaseTransStatus : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCNO = 1225, IDC_DOCDATE = 1226, IDC_BOOK = 1219, IDC_REMARK = 1228,
        IDC_SUM_AMOUNT = 1221, IDC_SUM_FEE = 1222, IDC_SUM_NETT = 1223,
        IDC_CANCEL_TYPE = 1345, IDC_CANCEL_NOTICE = 1346, IDC_CLEARED_BOX = 2148, IDC_GRID = 1,
        IDC_TAX_RATE = 1224, IDC_BEFORE_TAX = 1227, IDC_FEE_TAX = 1230,
    };
    // Grid columns.
    enum { ColNumber, ColBank, ColDue, ColAmount, ColHome, ColFee, ColNet };
    enum { CMD_KEYS_MENU = 519, CMD_RECUR = 520 };

    explicit CCQFrmBaseTransStatus(const ZQChqStatusForm& form);
    ~CCQFrmBaseTransStatus() override;

    const ZQChqStatusForm& Form() const { return m_form; }
    const ZQChqStatusKind& Kind() const { return *m_kind; }
    CBInputListWnd* Grid() const { return m_grid; }
    // The cancel type chosen (received 0 on hand, 1 cleared, 2 deposited,
    // 3 re-deposited; paid 1 when cancelling cleared cheques).
    int CancelType() const;
    void SetCancelType(int type);

    // A number typed into column 0 of a row: the row filled from the one
    // register row that the document may take, else the message and the row
    // emptied. False when not found.
    bool LookUpTypedCheque(int row);
    // Register rows the document may take now (the picker's rows), as a
    // condition on the register over its own columns; exceptHeld leaves out
    // the rows already on the grid. anyDay leaves out the day a cheque came
    // in: a number typed that no cheque of the document's day has is looked
    // up whatever that day, so that a document dated before it, or before the
    // day the row took its status, is refused at the save with the day and
    // the document that gave it (CHQ_DATE_BEFORE_STATUS) rather than left
    // with no line to save. A due date still bounds a typed number.
    QString PickFilter(bool exceptHeld = true, bool anyDay = false) const;
    // The picker of register rows into the grid from row on.
    void PickRegisterRows(int row);
    // Fills a row from a register row (fill all: every column, else the bank and due date).
    bool FillRowFromRegister(int row, int registerRow, bool fillAll);
    void RecalcTotals();
    double SumAmount() const { return m_sumAmount; }
    double SumFee() const { return m_sumFee; }
    double SumNet() const { return m_sumNet; }
    // The fee's amount before tax and its tax (documents with the fee tax).
    double FeeBeforeTax() const { return m_feeBeforeTax; }
    double FeeTax() const { return m_feeTax; }

    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    // The form's commands: 519 the keys menu (the voucher lines), 520 the
    // recurring documents (store this one as a pattern, or start a new one
    // from a stored pattern with a number of its own). True when handled.
    bool OnCommand(int id);
    // The main window's commands the form answers (see OnCommand).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;
    // A cancellation of card slips says, once kept, that its slips stay on
    // their customers' card slips on hand: only the cashing takes a slip off.
    QString SavedStatusText() const override;

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGrid(int code, int col, int row);
    void clearRow(int row);
    void updateBookField();
    void setNet(int row);
    bool refuse(const QString& key, int focusId = 0);
    // The fee's VAT held by the tax invoices keyed with F3; else the reason told.
    bool feeVatKept();
    QString refusalText(const ZQChqRefusal& r) const;
    QString bookCode() const;
    QString storedDate() const;
    QString bankBranchName(const QString& bank, const QString& branch) const;
    int rowOf(int registerRow) const;
    // The header's bank book is needed before register rows are offered.
    bool needsBookToFind() const;
    // A returned cheque typed onto a document that does not take it (a
    // deposit, a clearing, a discounting, a cancellation): it goes on only
    // by the re-deposit.
    // A received cheque of that number stands in the register in the status.
    bool receivedChequeIs(const QString& number, int status) const;
    bool returnedGoesByRedeposit(const QString& number) const;
    // A return typed for a received cheque the bank still holds (deposited,
    // not cleared): the return takes cleared cheques only.
    bool depositedGoesByClearing(const QString& number) const;
    QList<int> takenStatuses() const;

    ZQChqStatusForm m_form;
    const ZQChqStatusKind* m_kind = nullptr;
    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_cancelType = nullptr;
    QCheckBox* m_clearedBox = nullptr;
    double m_sumAmount = 0, m_sumFee = 0, m_sumNet = 0;
    double m_feeBeforeTax = 0, m_feeTax = 0;
    int m_confirmed = 0;
    // Said after a cancellation's save: the deposits and advances whose cheques it took stay usable.
    QString m_depositNotice;
};
