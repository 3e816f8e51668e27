#pragma once
// The bank and cash movement documents: a cash deposit into a bank book, a
// cash withdrawal, bank charges, bank income, and a transfer between two
// books. Each is one header row of its own table that moves its book's balance
// (the bank-book rule: in, out, or out of one book into another) and makes its
// voucher (GL groups 20 to 24, sources 14 to 18), or keeps the lines the clerk
// keyed by hand (F2). A save, an edit, a delete and a cancel are one unit of
// work on the document road: the stored version's movement is taken back, the
// new one applied, and a cancelled document no longer moves its book.
//
// A cash deposit may record a book's brought-forward balance instead
// ("BANK_BALANCE"): it moves the book like a deposit and makes no voucher.

#include "ZQEntryFormView.h"
#include "zq_bank_export.h"

class CBMergeEdit;
class CBRunningEdit;
class QCheckBox;

// What tells the five documents apart.
struct ZQ_BANK_EXPORT ZQBankDocKind {
    int templateId;
    int command;
    const char* title;        // "menu key$Thai"
    const char* configKey;
    const char* helpKey;
    const char* table;
    int source, glGroup;
    bool into;                // money enters the book (else leaves it)
    bool transfer;            // two books, no account or analysis codes
    bool bankBalance;         // offers the brought-forward balance
    const char* bookListName; // caption key of the book list's name column
};

class ZQ_BANK_EXPORT CCASHFrmBankMovement : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        // one book
        IDC_BOOK = 1211, IDC_BOOK_NAME = 1213, IDC_BANK = 1214, IDC_BRANCH = 1215, IDC_BANK_BALANCE = 1018,
        IDC_DOCNO = 1216, IDC_DOCDATE = 1217, IDC_ACCOUNT = 1084, IDC_AMOUNT = 1081, IDC_GLBOOK = 1086,
        IDC_DESCRIPTION = 1085, IDC_DEPART = 1076, IDC_ALLOCATE = 1077, IDC_PROJECT = 1078,
        IDC_CREATOR = 1225, IDC_CREATE_DATE = 1227, IDC_EDITOR = 1080, IDC_EDIT_DATE = 1229,
        IDC_CONFIRMER = 1079, IDC_CONFIRM_DATE = 1226,
        // the transfer
        IDC_FROM_BOOK = 1303, IDC_FROM_NAME = 1306, IDC_FROM_BANK = 1307, IDC_FROM_BRANCH = 1308,
        IDC_TO_BOOK = 1261, IDC_TO_NAME = 1263, IDC_TO_BANK = 1264, IDC_TO_BRANCH = 1265,
        IDC_T_DOCNO = 1262, IDC_T_DOCDATE = 1268, IDC_T_AMOUNT = 1267, IDC_T_GLBOOK = 1270,
        IDC_T_DESCRIPTION = 1271,
    };
    enum { CMD_KEYS_MENU = 519, CMD_RECUR = 520 };

    explicit CCASHFrmBankMovement(const ZQBankDocKind& kind);
    ~CCASHFrmBankMovement() override;

    const ZQBankDocKind& Kind() const { return m_kind; }
    // The controls of the document's number, date, amount, GL book and description.
    int NumberId() const { return m_kind.transfer ? IDC_T_DOCNO : IDC_DOCNO; }
    int DateId() const { return m_kind.transfer ? IDC_T_DOCDATE : IDC_DOCDATE; }
    int AmountId() const { return m_kind.transfer ? IDC_T_AMOUNT : IDC_AMOUNT; }
    int GLBookId() const { return m_kind.transfer ? IDC_T_GLBOOK : IDC_GLBOOK; }
    int DescriptionId() const { return m_kind.transfer ? IDC_T_DESCRIPTION : IDC_DESCRIPTION; }
    bool IsBankBalance() const;
    void SetBankBalance(bool on);
    int IsConfirmed() const { return m_confirmed; }
    int IsCancelled() const { return m_cancelled; }

    // A book field left or its book chosen in the list: its name, bank and
    // branch shown; an unknown book is refused ("NO_BOOKBANK_DEFAULT") and emptied.
    bool OnBookLeft(int bookId);
    // The account field left: a code that is not a posting account is refused
    // ("NO_GLFORMAT_DEFAULT") and emptied.
    bool OnAccountLeft();

    // Keys: F2 the GL lines, Ctrl+F5 cancel, Shift+F5 confirm; command 519 the keys menu.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id);
    // The main window's commands the form answers (see OnCommand).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    void KeysMenu(const QPoint& at);

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    // The find list, its amounts at the company's amount decimals.
    int OnRecFind2(CQRowset& rs, const QString& extraFilter = QString()) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;
    void PleaseUpdateRecurName(const QString& name) override;

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteSide(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct BookFields {
        int book, name, bank, branch;
    };
    void buildControls();
    void declare(bool withVoucher);
    void showBook(const BookFields& f, const QString& bookNo);
    bool refuse(const QString& key, int focusId = 0);
    QString storedDate(int id) const;
    QString code(int id) const;
    double amount() const;

    ZQBankDocKind m_kind;
    CBRunningEdit* m_number = nullptr;
    QCheckBox* m_bankBalance = nullptr;
    int m_confirmed = 0, m_cancelled = 0;
};
