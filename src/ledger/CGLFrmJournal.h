#pragma once
// The journal voucher form: a voucher keyed by hand (header, debit and credit
// lines with their analysis dimensions, a tax line and cheque lines) saved
// with Source 0; vouchers of other sources are shown but neither saved nor
// deleted. A save, delete or cancel is one unit of work, and where vouchers
// are posted on saving, the period balances follow within it.

#include "ZQEntryFormView.h"
#include "ZQLedgerDimensions.h"
#include "zq_ledger_export.h"

class CBInputListWnd;
class ZQGridFooter;
class CBRunningEdit;
class QComboBox;
class QLineEdit;
class QLabel;

class ZQ_LEDGER_EXPORT CGLFrmJournal : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 30893,
        IDC_BOOK = 1044,
        IDC_DOCNO = 1023,
        IDC_DOCNO_BUTTON = 1013,
        IDC_DOCDATE = 1022,
        IDC_REFNO = 1173,
        IDC_REFDATE = 1421,
        IDC_DESCRIPTION = 1138,
        IDC_TAXTYPE = 1140,
        IDC_TAXNO = 1026,
        IDC_TAXNO_BUTTON = 1016,
        IDC_TAXDATE = 1025,
        IDC_TAXGROUP = 1666,
        IDC_BEFORETAX = 1143,
        IDC_TAX = 1174,
        IDC_TAXDESC = 1142,
        IDC_AFTERSAVE = 1719,
        IDC_DEBIT_TOTAL = 1181,
        IDC_CREDIT_TOTAL = 1182,
        IDC_TOTAL_LABEL = 1179,
        IDC_GRID = 2526,
        IDC_SAVE = 1716,
        IDC_FIND = 1711,
        IDC_NEW = 1712,
        IDC_DELETE = 1717,
        IDC_TAXTABLE = 1713,
        IDC_CHEQUES = 1714,
        IDC_EXDESC = 1425,
        IDC_CURRENCY = 1774,
        IDC_BACKTO = 1775,
        IDC_RECALL = 2146,
        IDC_VAT_EXCLUSIVE = 1697,
        IDC_VAT_INCLUSIVE = 1698,
        IDC_RECUR = 1718,
        COMMAND = 33447,
    };
    // The commands that move the focus between the header and the lines.
    static constexpr quint32 kFocusToggleCommands[] = {33538, 33539, 20125};
    CGLFrmJournal();
    ~CGLFrmJournal() override;

    // --- the framework's operations ---
    void OnInitialUpdate() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    QString SavedStatusText() const override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    void OnRecNew() override;
    void PleaseUpdateRecurName(const QString& name) override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;
    // The vouchers of the range of numbers in the book on screen: a number
    // runs in its book, and is kept in others too.
    int OpenFormRowset(const QString& keyField, const QString& first, const QString& last) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;

    // --- the form's commands ---
    // Loads the voucher of that key; 1 when found.
    int LoadVoucher(const QString& docNo, const QString& bookCode, int source);
    int DeleteVoucher();
    // Ctrl+F5: cancels the loaded journal voucher by mirror lines.
    int CancelVoucher();
    // Buttons 1697 (amount before VAT) and 1698 (amount with VAT).
    void ComputeVatLines(int buttonId);
    // Loads a recurring voucher chosen from the list as the start of a new one.
    int RecallRecurringVoucher();
    // The cheque table over the cheque list; 1 when taken back.
    int EditCheques();
    void ComputeTotals();
    void SyncHeaderTaxLine(bool defaultText = false);
    // F5 and button 1774: the currency data of the voucher; 1 when taken back.
    int EditCurrencyData();
    // The header description edited over several lines; true when it was kept.
    bool EditExtraDescription();
    // Command 519: the pop-up of the tax table and the currency data, shown at a point; the entry chosen, -1 none.
    int ShowContextMenu(const QPoint& at);
    // Go to the source document: the command of its form, 0 when none.
    unsigned SourceCommand() const;
    void GotoSource();

    // --- what the tests and the side dialogs read and set ---
    CBInputListWnd* Grid() const { return m_grid; }
    int DebitCol() const { return m_colDebit; }
    int CreditCol() const { return m_colCredit; }
    // The grid column of a dimension (index into ZQLedgerDimensions), -1 when off.
    int DimensionCol(int dim) const { return m_colDim[size_t(dim)]; }
    int ExDescriptionCol() const { return m_colExDesc; }
    double DebitTotal() const { return m_debitTotal; }
    double CreditTotal() const { return m_creditTotal; }
    ZQGLChqList& Cheques() { return m_cheques; }
    int LoadedSource() const { return m_source; }
    // Posting on saving and the cancel right; -1 reads them (the company's
    // AutoPostGL, and the user's delete right on the journal).
    int PostOnSave = -1;
    int CancelRight = -1;
    double VatRate() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A voucher the user typed into and did not save is asked about before New or closing.
    bool HasUnsavedChanges() const override;
    bool SaveUnsavedChanges() override;
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // From the header to the first cell of the lines, remembering the field
    // left; from the lines back to that field (F6 and the toggle commands).
    void ToggleFocus();

private:
    void editTaxTable();
    void buildGrid();
    void onGrid(int code, int col, int row);
    void clearScreen();
    void clearLine(int row);
    bool validateLineAccount(int row, bool fromLookup);
    void checkDimensionCell(int col, int row);
    void filterDimensionCombo(int col, int row);
    void onAccountLookup(int row);
    void onTaxTypeChanged();
    void loadCheques();
    void blankRecalledVoucher();
    bool postOnSave();
    // The refusal of a stored voucher that is cancelled, or posted while posting on saving is off.
    const char* storedRefusal(const char* cancelled, const char* posted);
    bool processBalances(const QString& docNo, const QString& book);
    // True when the stored voucher is posted and dated in a closed period (or
    // in none): its lines may then be neither changed, moved, removed nor
    // cancelled. Read from what is stored now.
    bool storedInClosedPeriod();
    int dimensionOfCol(int col) const;
    int taxType() const;
    QString screenDate(int id) const;
    QString workDate() const;
    void setDate(int id, const QString& stored);
    void ask(const char* key);
    bool accountUsable(const ZQAccountRules& a, bool showMessage);

    QComboBox* m_book = nullptr;
    QComboBox* m_taxType = nullptr;
    QComboBox* m_taxGroup = nullptr;
    QComboBox* m_afterSave = nullptr;
    CBRunningEdit* m_docNo = nullptr;
    CBRunningEdit* m_taxNo = nullptr;
    CBInputListWnd* m_grid = nullptr;
    ZQGridFooter* m_totals = nullptr; // the debit and credit totals under their columns
    ZQLedgerSwitches m_switches;
    std::array<int, 7> m_colDim{{-1, -1, -1, -1, -1, -1, -1}};
    int m_colExDesc = -1, m_colDebit = -1, m_colCredit = -1;
    double m_debitTotal = 0.0, m_creditTotal = 0.0;
    double m_amount = 0.0, m_famount = 0.0, m_rate = 0.0;
    QString m_currency, m_recurName;
    ZQGLChqList m_cheques;
    int m_source = 0;
    int m_askDelete = 1;
    // The header field the focus toggle goes back to, and whether the next
    // toggle goes to the lines (1) or back to it (0).
    int m_focusField = IDC_BOOK;
    int m_focusState = 1;
    // The stored voucher as loaded.
    QString m_storedNo, m_storedBook, m_storedBatch;
    QStringList m_bankBooksKept; // bank books of the accounts of the voucher last saved
    int m_storedType = 0, m_storedCancel = 0, m_storedConfirm = 0;
};
