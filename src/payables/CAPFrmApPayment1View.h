#pragma once
// The supplier payment: money paid to one supplier against its open purchase
// invoices, brought-forward payables, debit notes and other payables, less
// credit notes and supplier deposits, one grid row per paid document. The
// money goes out in cash, petty cash, transfers, cheques and cards (the money
// lines, SaveFrom 2), with input tax, withholding tax and a discount. A
// payment may take over a prepared payment (its lines and money lines), after
// which its lines stay as they were taken. Saving runs the payment's work on
// the document road (ZQPaymentWork): the supplier's and every paid document's
// balances follow, and the payment becomes its voucher (source 9).
//
// The payment preparation (CAPFrmApPayment2View) is this form on its own
// tables: it keeps only money lines and moves no balance.

#include "CARReceivableFormView.h"
#include "zq_payables_export.h"

class CBMergeEdit;
class CZQTableItem;

class ZQ_PAYABLES_EXPORT CAPFrmApPayment1View : public CARReceivableFormView {
    Q_OBJECT
public:
    enum {
        IDD = 30851,
        IDC_DOCNO = 1023, IDC_DOCDATE = 1022, IDC_APCODE = 1027, IDC_APNAME = 1028, IDC_REMARK = 1138,
        IDC_PROJECT = 1187, IDC_ALLOCATE = 1188, IDC_BILLGROUP = 1034, IDC_DEPART = 1035, IDC_PROFIT = 1050,
        IDC_BATHTOTAL = 1338, IDC_TOTAL = 1033, IDC_DISCOUNT = 1031, IDC_NETAMOUNT = 1017, IDC_CURRENCY = 1190,
        IDC_EXCHANGERATE = 1191, IDC_TEMPPAYMENT = 1521, IDC_GRID = 2,
    };
    // Visible columns of the bill grid, then its hidden ones (there is no hidden 9).
    enum { ColDocNo, ColDate, ColDesc, ColBalance, ColPay, ColKind };
    enum {
        HidRowOrder, HidPayBillNo, HidInvRate, HidNewRate, HidHome1, HidHome2, HidProfit, HidCurrency, HidPayAmount,
        HidUnused, HidRefType,
    };
    enum { CMD_DEBT_DETAILS = 517, CMD_KEYS_MENU = 519 };

    CAPFrmApPayment1View();

    // --- the bill lines ---
    // Fills a row from the document number typed in it: 0 without a supplier, else 1.
    int LookUpTypedBill(int row);
    void RecalcRowHomeAmounts(int row);
    void RecalcBillTotals();
    void RecalcNetAmount();
    void OnPayAmountEdited(int row);
    // Appends the supplier's open documents of a kind (BillType; purchase
    // invoices by their GR/IR state) not on the grid yet; the number added.
    int LoadOpenDocuments(int billType, int grirState = 0);
    // The lines of billing notes the supplier handed in, each for what the
    // note has left to pay on it; the number of rows added.
    int LoadBillingNoteLines();
    // The Select Document dialog over every open document of the supplier.
    int SelectOpenDocuments();
    // Takes over prepared payments of the supplier: their lines, money lines and money totals.
    int LoadPreparedPayments();
    // The multi-currency dialog of a row: the rate the bill is paid at now.
    void EditRowExchange(int row);
    // Whether the rows are locked (taken from a prepared payment).
    bool IsGridLocked() const { return m_locked; }

    // Command 517: what the bills come to by kind and how they are paid.
    void ShowDebtDetails();
    void EditWithholdingTax();
    // The money dialog over the amount to pay; non-zero when it closed with OK.
    int EditMoney();
    bool OnSupplierLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id) override;
    bool HasFormCommand(int id) const override { return id == CMD_DEBT_DETAILS || id == CMD_KEYS_MENU; }
    int CanCancelPayment();

    // --- printing: the stored payment on which the print driver stands ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void DocumentValues(ZQDocValues& values) override;

protected:
    // Its lines are kept for another reason: they come from a prepared
    // payment, whose lines the payment takes as they stand.
    QString KeptLineReason() const override;
    // What tells a payment from a preparation.
    struct Setup {
        const ZQSettlingKind* kind;
        int templateId;
        const char* title;
        const char* configKey;
        const char* helpKey;
        unsigned lineColor;
    };
    explicit CAPFrmApPayment1View(const Setup& setup);
    bool IsPreparation() const { return m_setup.kind->saveFrom < 0; }
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool RefusesStored(ZQRecCmd) const override { return m_confirmed != 0; }

private:
    double amount(int id) const;
    void setAmount(int id, double value);
    QString storedDate() const;
    void onField(CBMergeEdit* field, int code);
    void onGrid(int code, int col, int row);
    void showSourceMenu();
    void lockGrid(bool locked);
    // Fills row from an open document of the kind; false when there is none
    // (or it is excluded). grirState < 0: a purchase invoice of either state.
    bool fillFromDocument(int row, int billType, const QString& docNo, int grirState, const QString& label);
    // Fills row from a billing-note line (InvoiceNo, InvoiceDate,
    // MyDescription, PayBalance, BillType, the note's date): what the note
    // left of the bill, no more than the bill has left; false when nothing is.
    bool fillFromNoteLine(int row, const QString& note, CQRowset& line, bool ownDate);
    // The open lines of a billing note of the supplier appended; the number added.
    int appendNoteLines(const QString& note, bool fromList);
    // The billing notes the rows came through (not the preparations taken over).
    QStringList notesOnGrid() const;
    // Appends the lines of a stored line table's rows to the grid.
    void appendLines(CQRowset& lines, bool withRefType);
    QStringList numbersOfKind(int billType, int skipRow) const;
    void readScreen();
    void fillPrintBills(CZQTableItem* item, const QString& docNo);
    void fillPrintCheques(CZQTableItem* item, const QString& docNo);
    // The payment's money lines: ZQPayMoney, or the preparation's ZQPayMoney2.
    QString moneyTable() const;

    const Setup m_setup;
    int m_confirmed = 0, m_cancelled = 0;
    int m_loading = 0;
    bool m_locked = false;
};
