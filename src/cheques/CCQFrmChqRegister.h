#pragma once
// The register forms of received cheques, paid cheques and card charges: one
// register row at a time with its data, status, a line telling which document
// set the status, the amount in home currency and the documents that carried
// or moved it, from which the money documents open with a double click.
//
// The form keys its row by RowOrder: one receipt carrying several cheques
// gives them one DocNo, and each is edited, logged and deleted alone. A row
// that a status document has moved is the status engine's: its save and its
// delete are refused, so that the engine's bank and partner moves and their
// undo stay exact. A row made by a money document asks before it is changed
// and is deleted only with its document. Every save of a cheque writes its
// status history (ZQWriteChqStatusLog).
//
// Each register is one declaration (ZQChqRegisterDecl) on this class.

#include "CMyBaseDBFormView.h"
#include "ZQChequeStatus.h"

#include <QHash>

#include "zq_cheques_export.h"

class CBInputListWnd;
class CQDataSource;
class CBMergeEdit;
class CBRunningEdit;

// One field of a register form: control id, kind, label key, column, code table; place.
struct ZQ_CHEQUES_EXPORT ZQChqRegisterField {
    enum Kind { DocNo, Date, Partner, DueDate, Text, Code, Book, Memo, Status, Currency, Rate, Amount, Show };
    int id;
    Kind kind;
    const char* label;
    const char* column;
    const char* table;
    int row, col;
};

// A money document kind of the source grid (SaveFrom of the money line) and the command that opens it.
struct ZQ_CHEQUES_EXPORT ZQChqMoneyKind {
    int saveFrom;
    const char* caption; // text key; "GL" is shown as it is
    int command;
};

// A status document of the source grid: its kind number and caption key.
struct ZQ_CHEQUES_EXPORT ZQChqMoveKind {
    int kind;
    const char* lineTable;
    const char* caption;
};

struct ZQ_CHEQUES_EXPORT ZQChqRegisterDecl {
    ZQChqRegister reg;
    int templateId, command, gridId;
    const char* title;      // "menu key$Thai"
    const char* configKey;
    const char* helpKey;
    const char* numberColumn;
    const char* dateColumn;
    const char* partnerColumn;
    const char* partnerTable;
    const char* partnerConfig; // browse configuration of the partner list
    const char* partnerMissing; // text key, or fixed text, told for an unknown partner
    QList<const char*> statusKeys; // the status list, position = status
    // The status line: per status, the key and the blanks after it and after the document number.
    struct Info {
        const char* key;
        int afterKey, afterNumber;
        bool dateWordFirst; // "w a  n d" instead of "w n  a d"
    };
    QList<Info> infos;
    const char* moneyTable;  // ZQRecMoney or ZQPayMoney
    int moneyPaymentType;    // 2 cheque, 1 card
    QList<ZQChqMoneyKind> moneyKinds;
    QList<ZQChqMoveKind> moveKinds;
    // Save checks: message keys of an empty date, partner and number.
    const char* noDateKey;
    const char* noPartnerKey;
    const char* noNumberKey;
    enum BookRule { BookFree, BookUnlessOnHand, BookAlways } bookRule;
    const char* duplicateKey; // nullptr: no duplicate check
    QList<ZQChqRegisterField> fields;
};

// The fields of a register form in their places: the labels and columns that
// differ between the registers, the field beside the bank book and, when its
// id is not 0, one more field after the status.
struct ZQ_CHEQUES_EXPORT ZQChqRegisterLabels {
    const char *date, *dateColumn, *partner, *partnerColumn, *number, *numberColumn, *book, *status;
};
ZQ_CHEQUES_EXPORT QList<ZQChqRegisterField> ZQChqRegisterFields(const ZQChqRegisterLabels& labels, const ZQChqRegisterField& besideBook,
                                              const ZQChqRegisterField& extra);

// The money documents of the receiving side (customer deposit, sale, receipt,
// other income, journal voucher): received cheques and card charges alike.
ZQ_CHEQUES_EXPORT const QList<ZQChqMoneyKind>& ZQChqReceiptMoneyKinds();

// Opens a document in its own form: the form of the command reads the number
// as its first filter, and a journal voucher (a book given) its whole key:
// number, book and source 0. Only for a user holding "IsMake" on the command;
// otherwise nothing is opened and nothing is left for the next form. True
// when the command was sent.
ZQ_CHEQUES_EXPORT bool ZQOpenDocumentByCommand(unsigned command, const QString& docNo, const QString& book = QString());
// The book of the journal voucher that a money line of kind -1 ("GL") names.
// The line keeps the voucher's number only, and one number may stand in
// several books: the voucher whose cheque lines carry the cheque (its number,
// and its bank where the cheque line names one) is taken, else the one of the
// money line's date, else the first book's. Empty when no journal voucher has
// the number.
ZQ_CHEQUES_EXPORT QString ZQChqJournalBook(CQDataSource& db, const QString& docNo, const QString& chqNumber,
                                           const QString& bankCode, const QString& docDate);

class ZQ_CHEQUES_EXPORT ZQChqRegisterForm : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCNO = 1225, IDC_DATE = 1230, IDC_PARTNER = 1231, IDC_PARTNER_NAME = 1232, IDC_DUEDATE = 1233,
        IDC_STATUS = 1234, IDC_NUMBER = 1235, IDC_BANK = 1236, IDC_BRANCH = 1237, IDC_BOOK = 1239,
        IDC_DESCRIPTION = 1228, IDC_DEPART = 1246, IDC_CURRENCY = 1220, IDC_RATE = 1227, IDC_AMOUNT = 1238,
        IDC_HOME_AMOUNT = 1247, IDC_INFO = 1360,
    };
    // Source grid columns.
    enum { ColType, ColDocNo, ColDate, ColAmount, ColDescription };

    explicit ZQChqRegisterForm(const ZQChqRegisterDecl& decl);
    ~ZQChqRegisterForm() override;

    const ZQChqRegisterDecl& Decl() const { return m_decl; }
    CBInputListWnd* Sources() const { return m_sources; }
    int RowOrder() const { return m_rowOrder; }
    int Status() const;
    // The status line of the loaded row ("" without a status document).
    QString StatusInfoText() const;
    // The register row's key as loaded, 0 for a new row.
    int SaveFrom() const { return m_saveFrom; }
    // Opens the money document of a source-grid row (status documents open nothing).
    bool OpenSource(int row);
    void UpdateHomeAmount();

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    // After saving a cheque typed here: it is brought forward, on no voucher.
    QString SavedStatusText() const override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- printing (CCQFrmChqRegisterPrint.cpp) ---
    // Prints the register rows whose document number and cheque number lie in
    // both ranges (an empty end takes the other), each cheque one document, on
    // the form file (a bare name in the form folder); the printed rows' print
    // count is raised. The keys (RowOrder) printed.
    QStringList PrintCheques(const QString& formFile, const QString& fromDoc, const QString& toDoc, const QString& fromChq,
                             const QString& toChq, ZQPrintTarget target);
    // The printed cheque's own variables: the amount in Thai and English words
    // and in figures between marks, the payee, the date boxes, the branch.
    int GetFormData(QString& variable, int lastPage) override;
    // "MAIN_DETAIL" and "MAIN_DETAIL_HOME": the money line that carried the cheque.
    int TableData(CZQTableItem* item, const QString& tableName) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override { return 1; }
    int OpenFormRowset(const QString& keyField, const QString& first, const QString& last) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    QString Text(int id) const;
    // Money lines of another document that carry this cheque.
    bool UsedByMoneyLines() const;
    // Lines of status documents that name the row (by its key).
    bool MovedByStatusDocuments(int rowOrder) const;

private:
    void build();
    void onField(int id, int code, CBMergeEdit* e);
    void loadSources();
    void showPartnerName(bool tellMissing);
    void loadRate(bool recompute);
    bool tell(const QString& key, int focusId = 0);
    bool ask(const char* key);
    // A row status documents moved: only its remark and extended status stay open.
    void keepMovedRow(bool moved);
    bool keptOpen(const ZQChqRegisterField& f) const;
    bool saveMovedRow();
    // The partner of the stored row (empty for a new one or a card slip),
    // read before it is changed or removed; then that partner's and the
    // saved row's cheques on hand and returned cheques recounted from the
    // register (ZQChequeFigures), whatever they were before.
    bool rowPartner(QString& partner);
    bool recountPartners(const QString& before);
    bool lockedChanged() const;

    ZQChqRegisterDecl m_decl;
    CBRunningEdit* m_docNo = nullptr;
    CBInputListWnd* m_sources = nullptr;
    int m_rowOrder = 0;
    int m_saveFrom = 4;
    bool m_moved = false;
    int m_loadedStatus = 0;
    QHash<int, QString> m_lockedTexts; // what the locked fields of a moved row showed when loaded
    QString m_statusDocNo, m_statusDate, m_loadedNumber;
    bool m_chequeRange = false;
    QString m_fromDoc, m_toDoc, m_fromChq, m_toChq;
    QString m_confirmCode, m_confirmDate, m_creator, m_created, m_editor, m_edited;
};
