#pragma once
// The customer receipt (and, built alike, the bad-debt write-offs: a receipt
// without money, of customers CARFrmZQReciptZeroView and of suppliers
// CAPFrmApPaymentZeroView): money one customer pays against its open invoices,
// brought-forward balances, debit notes and other receivables, less credit
// notes and special deposits, one grid row per settled document. The money
// comes in cash, cheques, cards and transfers (the money lines, SaveFrom 2),
// less withholding tax and a discount. Saving runs the receipt's work on the
// document road (ZQReceiptWork): the customer's and every settled document's
// balances follow, and the receipt becomes its voucher (source 10).

#include "CARReceivableFormView.h"

#include <vector>

class CBMergeEdit;

class CARFrmZQReceipt1View : public CARReceivableFormView {
    Q_OBJECT
public:
    enum {
        IDD = 178,
        IDC_DOCNO = 1023, IDC_DOCDATE = 1022, IDC_ARCODE = 1027, IDC_ARNAME = 1028, IDC_SALECODE = 1038,
        IDC_DEPART = 1035, IDC_PROJECT = 1187, IDC_ALLOCATE = 1188, IDC_BILLGROUP = 1034, IDC_CURRENCY = 1190,
        IDC_EXCHANGERATE = 1191, IDC_BATHTOTAL = 1338, IDC_TOTAL = 1033, IDC_DISCOUNT = 1031, IDC_RECEIPT = 1017,
        IDC_PROFIT = 1050, IDC_REMARK = 1138, IDC_ONLYINVOICE = 1060, IDC_PRINTINVOICE = 1061, IDC_GRID = 2,
    };
    // Visible columns of the grid, then its hidden ones.
    enum { ColDocNo, ColDate, ColDesc, ColBalance, ColPay, ColKind };
    enum {
        HidRowOrder, HidRefNo, HidInvRate, HidNewRate, HidHome1, HidHome2, HidProfit, HidCurrency, HidRefType,
        HidLimitReturn, HidLimitDesc, HidBillBalance, HidInstalment, HidArCode,
    };
    enum { CMD_KEYS_MENU = 519 };
    enum { kBillingNoteLines = 7 };

    CARFrmZQReceipt1View();

    // --- the lines ---
    // Fills a row from the document number typed in it; 1 when filled.
    int FillLineFromDocNo(int row);
    void ClearLineCells(int row);
    void RecalcLineHomeAmounts(int row);
    void RecalcTotals();
    void RecalcReceiptAmounts();
    // Appends the partner's open documents of the pop-up's entry (the kinds in
    // order, then the deposits a receipt may use) not on the grid yet.
    int LoadOpenDocuments(int entry);
    // Checks the amount received on a row against what it may take.
    void CheckLineAmount(int row);
    void EditReceiptWTax();
    void EditMoneyReceived();
    bool OnCustomerLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id);
    int CanCancelReceipt();

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void DocumentValues(ZQDocValues& values) override;

protected:
    // An entry of the pop-up of kinds: its text, the kind it lists (the lines
    // of billing notes for kBillingNoteLines) and what it asks beside what is open.
    struct Loader {
        const char* key;
        int billType;
        const char* condition;
    };
    // What tells a receipt from a write-off, and a customer's from a supplier's, on screen.
    struct Setup {
        const ZQSettlingKind* kind;
        int templateId;
        const char* title;
        const char* configKey;
        const char* helpKey;
        const char* dateLabel; // the date field's label
        const char* netLabel;  // the amount received or written off
        // A supplier's write-off: its fields (null: the customer's), its kinds and texts.
        const std::vector<ZQFormFields::FieldPlace>* fields = nullptr;
        std::vector<Loader> loaders = {{"INVOICE", 0, nullptr}, {"INVOICE_YEAR", 1, nullptr}, {"CREDITNOTE", 2, nullptr},
                                       {"DEBITNOTE", 3, nullptr}, {"OTHER_AR", 4, nullptr}};
        const char* kindKeys[5] = {"INVOICE", "INVOICE_YEAR", "CREDTNOTE", "DEBITNOTE", "OTHER_AR"};
        std::vector<int> typedKinds = {0, 1, 2, 3, 4}; // the kinds a typed number is looked for in, in order
        const char* notFoundKey = "NO_LIST";
        const char* partnerFirstKey = "INSERT_ARCODE_BEFORE_DETAIL";
        const char* partnerMissingKey = "CANNOT_SAVE_NOTARCODE";
    };
    explicit CARFrmZQReceipt1View(const Setup& setup);
    // The receipt takes money, tax and withholding tax; the write-off none.
    bool KeepsMoney() const { return m_setup.kind->saveFrom >= 0; }
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    double amount(int id) const;
    void setAmount(int id, double value);
    QString storedDate() const;
    void onField(CBMergeEdit* field, int code);
    void onGrid(int code, int col, int row);
    void showLoaderMenu();
    // Fills row from a document of its kind's table; false when it has none.
    // A bill taken through a billing note (note not empty) is open whether or not a note billed it.
    bool fillFromDocument(int row, int billType, const QString& docNo, const QStringList& exclude,
                          const QString& note = QString());
    // Appends what the partner's untouched billing notes not on the grid yet have left to settle.
    int loadBillingNoteLines();
    QString openCondition(int billType, bool throughNote = false) const;
    const std::vector<ZQFormFields::FieldPlace>& fields() const;
    QStringList numbersOnGrid(int skipRow) const;
    void readScreen();
    QString kindLabel(int billType) const;

    const Setup m_setup;
    int m_confirmed = 0, m_cancelled = 0;
    int m_loading = 0;
};
