#pragma once
// The customer receipt (and, built alike, the temporary receipt
// CARFrmZQRecipt3View and the bad-debt write-offs: a receipt without money,
// of customers CARFrmZQReciptZeroView and of suppliers
// CAPFrmApPaymentZeroView): money one customer pays against its open
// invoices, brought-forward balances, debit notes and other receivables, less
// credit notes and special deposits, one grid row per settled document, taken
// one by one, through a billing note (RefType 0) or from a temporary receipt
// (RefType 1). The money comes in cash, cheques, cards and transfers (the
// money lines, SaveFrom 2), less withholding tax and a discount. Saving runs
// the receipt's work on the document road (ZQReceiptWork): the customer's and
// every settled document's balances follow, the billing notes and temporary
// receipts it took lines of are recounted, and the receipt becomes its
// voucher (source 10).

#include "CARReceivableFormView.h"

#include <vector>

#include "zq_receivables_export.h"

class CBMergeEdit;
class CZQTableItem;

class ZQ_RECEIVABLES_EXPORT CARFrmZQReceipt1View : public CARReceivableFormView {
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
    enum { CMD_ROUTE_MENU = 517, CMD_KEYS_MENU = 519, CMD_DOC_MOVEMENT = 33673 };
    // Entries of the pop-up of kinds beside the kinds of document: the lines of
    // billing notes, the lines of temporary receipts.
    enum { kBillingNoteLines = 7, kTempReceiptLines = 9 };

    CARFrmZQReceipt1View();

    // --- the lines ---
    // Fills a row from the document number typed in it; 1 when filled.
    int FillLineFromDocNo(int row);
    void ClearLineCells(int row);
    void RecalcLineHomeAmounts(int row);
    void RecalcTotals();
    void RecalcReceiptAmounts();
    // Appends what the clerk picks of the partner's open documents of the
    // pop-up's entry not on the grid yet; the number of rows added.
    int LoadOpenDocuments(int entry);
    // F8: the documents ticked in the Select Document dialog; Ctrl+F8 the same
    // over the customers of the customer's parent. The rows added.
    int ReceiveSelectedDocuments();
    int ReceiveGroupDocuments();
    // The multi-currency dialog of a row: the rate the bill is received at now.
    void EditRowExchange(int row);
    // The debt details of an invoice row (Ctrl+F6): its credit-limit return.
    void ShowDebtDetails(int row);
    // F9: the invoice items the receipt pays, printed with it.
    void EditBillItems();
    // The receipts that took this temporary receipt over (F12).
    void ShowDocMovement();
    // Checks the amount received on a row against what it may take.
    void CheckLineAmount(int row);
    void EditReceiptWTax();
    // The money dialog over the amount received; non-zero when it closed with OK.
    int EditMoneyReceived();
    bool OnCustomerLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id) override;
    bool HasFormCommand(int id) const override;
    int CanCancelReceipt();
    // What a line of a temporary receipt (reference, bill and kind) was received on already.
    double SumReceivedOnReference(const QString& refNo, const QString& invoiceNo, int refType);
    // The invoice items on screen.
    QList<ZQReceiptItemLine>& BillItems() { return m_data.items; }

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void DocumentValues(ZQDocValues& values) override;

    // --- printing: the stored document on which the print driver stands ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    // An entry of the pop-up of kinds: its text, the kind it lists (or the
    // lines of billing notes or temporary receipts), what it asks beside what
    // is open, and the find list the clerk picks from (null: every open one).
    struct Loader {
        const char* key;
        int billType;
        const char* condition;
        const char* pickKey = nullptr;
    };
    // The keys a form answers.
    enum Feature : unsigned {
        kMoneyKeys = 1,   // F3 tax, F6 withholding tax, F7 money, F9 items, Ctrl+F6 debt details
        kCancelKey = 2,   // Ctrl+F5
        kConfirmKey = 4,  // Shift+F5
        kGLKey = 8,       // F2
        kSelectKey = 16,  // F8 (Ctrl+F8 with the money keys)
        kMovementKey = 32 // F12 and the route menu
    };
    // Which of its documents are open to the form: a receipt takes what no
    // billing note or temporary receipt holds, a temporary receipt what no
    // other one reserved, a write-off any open balance.
    enum class OpenRule { Receipt, Temporary, WriteOff };
    // What limits the amount of a row: what the document has left (or, taken
    // through a billing note or temporary receipt, what the reference lets it
    // take); what it had left when listed; what it may reserve.
    enum class LimitRule { BalanceOrReference, Balance, Reserved };
    // What tells a receipt from a write-off or a temporary receipt, and a
    // customer's from a supplier's, on screen.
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
        std::vector<Loader> loaders = {{"INVOICE", 0, nullptr},   {"INVOICE_YEAR", 1, nullptr}, {"CREDITNOTE", 2, nullptr},
                                       {"DEBITNOTE", 3, nullptr}, {"OTHER_AR", 4, nullptr}};
        const char* kindKeys[5] = {"INVOICE", "INVOICE_YEAR", "CREDTNOTE", "DEBITNOTE", "OTHER_AR"};
        std::vector<int> typedKinds = {0, 1, 2, 3, 4}; // the kinds a typed number is looked for in, in order
        const char* notFoundKey = "NO_LIST";
        const char* partnerFirstKey = "INSERT_ARCODE_BEFORE_DETAIL";
        const char* partnerMissingKey = "CANNOT_SAVE_NOTARCODE";
        // 0: the receipt's when it takes money, else the write-off's (F2 only).
        unsigned features = 0;
        OpenRule openRule = OpenRule::Receipt;
        LimitRule limitRule = LimitRule::BalanceOrReference;
        // Header fields kept but not shown (a write-off's rate, currency and discount).
        std::vector<int> hiddenIds = {IDC_CURRENCY, IDC_EXCHANGERATE, IDC_DISCOUNT};
        // A billing note's line shows its bill's date and description (false:
        // the note's date and the entry's text), and a typed number is looked
        // for among the lines of billing notes and temporary receipts too.
        bool linesOfBills = false;
        int selectMode = 0; // the Select Document dialog's list (F8); 0: none
        // The rows keep their bills' rates (a write-off): see m_rowsKeepBillRate.
        bool rowsKeepBillRate = false;
    };
    static Setup ReceiptSetup();
    explicit CARFrmZQReceipt1View(const Setup& setup);
    // The receipt takes money, tax and withholding tax; the write-off and the temporary receipt none.
    bool KeepsMoney() const { return m_setup.kind->saveFrom >= 0; }
    bool Has(Feature f) const { return (m_features & f) != 0; }
    const Setup& Settings() const { return m_setup; }
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // A confirmed or cancelled document is neither changed nor removed, nor
    // a temporary receipt a receipt took over.
    bool RefusesStored(ZQRecCmd) const override { return m_confirmed || m_cancelled || m_billStatus == 1; }

private:
    double amount(int id) const;
    bool TakesMoneyIn();
    void setAmount(int id, double value);
    QString storedDate() const;
    void onField(CBMergeEdit* field, int code);
    void onGrid(int code, int col, int row);
    void showLoaderMenu();
    void sayHeldByNotes(int billType, const QString& table);
    void showRouteMenu();
    // Fills row from a document of its kind's table; false when it has none.
    // A bill taken through a billing note or temporary receipt (reference not
    // empty) is open whatever a note or temporary receipt holds of it.
    bool fillFromDocument(int row, int billType, const QString& docNo, const QStringList& exclude,
                          const QString& reference = QString(), bool typed = false);
    // Fills row from the open line of a billing note or temporary receipt
    // naming the bill; false when there is none.
    bool fillFromNoteLine(int row, const QString& note, CQRowset& line, bool typed = false);
    void tellOwedBeyondNotes(const QStringList& notes);
    bool fillFromTemporaryLine(int row, const QString& temp, CQRowset& line);
    // Appends the open lines of the billing notes or temporary receipts chosen.
    int loadReferenceLines(const Loader& loader);
    // Appends one grid row per document of the rowset (the picked or open ones).
    int appendDocuments(const QStringList& numbers, int billType);
    // The Select Document dialog in the mode over the code; the rows added.
    int receiveSelected(int mode, const QString& code, bool group);
    // The limit of a row taken through a reference: what its bill has not
    // billed (a billing note's line) or not reserved (a temporary receipt's)
    // beside what the line takes.
    QString referenceLimit(int billType, const QString& invoice, int refType, double amount) const;
    QString openCondition(int billType, bool throughReference = false, bool typed = false) const;
    const std::vector<ZQFormFields::FieldPlace>& fields() const;
    // The bills on the grid ("number,kind"), but row skipRow; throughNotes
    // false leaves out the rows taken through a billing note.
    QStringList numbersOnGrid(int skipRow, bool throughNotes = true) const;
    // What the other rows of the grid take of one bill.
    double takenOnGrid(const QString& bill, int billType, int skipRow) const;
    QStringList referencesOnGrid(int refType) const;
    void readScreen();
    QString kindLabel(int billType) const;
    void fillPrintCheques(CZQTableItem* item, const QString& docNo);

    const Setup m_setup;
    unsigned m_features = 0;
    bool m_headerDefaults = false; // the next document a loader takes gives the header its defaults
    int m_confirmed = 0, m_cancelled = 0, m_billStatus = 0;
    int m_loading = 0;
};
