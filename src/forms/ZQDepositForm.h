#pragma once
// The deposit documents: a deposit a customer pays before the goods are
// billed (ZQARDeposit, CBILLFrmReceiveEarnest) and a deposit paid to a
// supplier before the goods are invoiced (ZQAPDeposit, CPOFrmReceiveEarnest).
// Both carry an amount before tax, its VAT on one tax line of their own, the
// withholding tax deducted, the money that changed hands and a voucher; what
// later bills have not used of a deposit stays open on it (BillBalance), and
// the bills' deposit-use rows lower it.
//
// One form serves both: the kind says which side (table, partner, tax and
// money side records, voucher), the two forms add what only one of them has
// (the customer's reservation and salesperson, the printed partner).
//
// A save, delete or cancel is one unit of work on the document road: the
// partner's cheques and card slips on hand are taken back and applied there, so a failed
// save changes none. A deposit that a bill used, that a credit note gave
// back, or that is confirmed, posted or cancelled is neither saved again,
// deleted nor cancelled; those states are read again under the road's locks.

#include "ZQEntryFormView.h"
#include "ZQFormFields.h"

#include <vector>

#include "zq_forms_export.h"

struct ZQOnHandSide;
struct ZQPopupCommands;

class CBMergeEdit;
class CBRunningEdit;
class CZQTableItem;
class QContextMenuEvent;
class QKeyEvent;

// What tells a customer's deposit from a supplier's.
struct ZQ_FORMS_EXPORT ZQDepositKind {
    bool supplier = false;
    QString table, partyTable, partyColumn, useTable;
    QString configKey, helpKey, titleKey, partyListKey;
    int command = 0, templateId = 0, glGroup = 0, source = 0, formatGroup = 0;
    int partyId = 0, nameId = 0;
    const char* numberLabel = nullptr;
    const char* partyLabel = nullptr;
    const char* creditLabel = nullptr;
    const char* dueLabel = nullptr;
    const char* taxLineText = nullptr;   // the description of the deposit's tax line
    const char* wrongParty = nullptr;    // a partner code that is not on file
    const char* noParty = nullptr;       // no partner on a save
    const char* logSave = nullptr;
    const char* logDelete = nullptr;
    const char* logCancel = nullptr;
    const char* creditColumn = nullptr;  // the partner's credit days
    // The form's own fields beside the common ones, laid out after them.
    std::vector<ZQFormFields::FieldPlace> extraFields;
};

// A printed customer variable of a deposit or advance (_AR_NAME, _AR_ADDRESS,
// ...), from the customer the printed row is billed to (PassBillTo, else its
// own customer); false when the name is none of them.
ZQ_FORMS_EXPORT bool ZQCustomerPrintVariable(QString& variable, CQRowset& printed);
// The same for the supplier (ApCode) of the printed row: APCODE, APNAME, the
// names, address, telephone and fax of the supplier's card.
ZQ_FORMS_EXPORT bool ZQSupplierPrintVariable(QString& variable, CQRowset& printed);

class ZQ_FORMS_EXPORT ZQDepositForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TAXDATE = 1025,
        IDC_TAXNO = 1026,
        IDC_TAXTYPE = 1029,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_RATE = 1171,
        IDC_CURRENCY = 1190,
        IDC_REMARK = 1196,
        IDC_DOCGROUP = 1224,
        IDC_BEFORETAX = 1346,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTAL = 1033,
        IDC_NET = 1018,
        IDC_BALANCE = 1275,
    };
    enum { CMD_INFO_MENU = 517, CMD_FUNCTION_MENU = 519, CMD_MOVEMENT = 33673 };
    static constexpr int kDocNoLength = 20;

    explicit ZQDepositForm(const ZQDepositKind& kind);
    ~ZQDepositForm() override;

    const ZQDepositKind& Kind() const { return m_kind; }
    CBMergeEdit* Field(int id) const;
    QString Code(int id) const;
    // The deposit is taken in the currency of its currency field.
    QString MoneyCurrency() const override { return Code(IDC_CURRENCY); }
    double Amount(int id) const;

    // The keys: F2 voucher lines, F3 tax lines, Ctrl+F5 cancel, Shift+F5
    // confirm, F6 withholding tax, F7 money lines, F12 the deposit's uses;
    // false for other keys.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    void EditMoney();
    void EditTaxLines();
    void EditWithholding();
    int CancelDeposit();
    void ShowDepositMovement();
    // The lines of the totals pop-up (label, amount) and the entries of the function pop-up.
    QList<QPair<QString, QString>> TotalsLines() const;
    QStringList FunctionMenu() const;
    void RunFunction(int entry);
    // The information pop-up (command 517; its third entry shows the totals)
    // and the function pop-up (command 519, also the context menu); the entry chosen, or -1.
    int OnInfoMenu(const QPoint& at);
    int OnFunctionMenu(const QPoint& at);
    // The commands the main window sends the form: 517 and 519 open their
    // pop-ups at the pointer, 33673 the deposit's uses.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    ZQPopupCommands PopupCommands();

    // The amount and tax rules, each as its field's change runs it.
    void OnTaxTypeChange();
    void RecalcFromTaxNo();
    void SyncTaxLine();
    // Whether the balance follows the amounts (the deposit is not used).
    bool BalanceFollows() const { return !m_loadedUsed; }
    double StoredBalance() const { return m_loadedBalance; }

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnApply(ZQDocRoad& road) override;

    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // What the customer's and the supplier's forms add.
    virtual void OnOwnNotify(CBMergeEdit* field, int code) { Q_UNUSED(field) Q_UNUSED(code) }
    virtual void OnOwnClear() {}
    virtual void OnOwnLoad(CQRowset& rs) { Q_UNUSED(rs) }
    virtual void OnOwnWrite(CMakeSQLScript& fields) { Q_UNUSED(fields) }
    // The partner's row was found (typed or chosen from the list).
    virtual void OnPartyFound(CQRowset& party, bool chosen) { Q_UNUSED(party) Q_UNUSED(chosen) }
    // The movement query of the deposit (columns DocDate, DocNo, BillDesc, XAmount).
    virtual QString MovementQuery(QVariantList& params) const = 0;
    virtual const char* MovementCaptionKey() const = 0;
    virtual const char* MovementHeaderKey() const = 0;
    // A printed partner variable; false when the name is none of them.
    virtual bool PartyVariable(QString& variable, CQRowset& printed) { Q_UNUSED(variable) Q_UNUSED(printed) return false; }

    bool RefuseKey(const char* key, int focusId = 0);
    void SetAmount(int id, double value);
    void EnableTypedAmount(int taxType);
    // The partner's rate of a tax type: 0 zero-rated, else its own, the company's when it has none.
    double PartyRate(double own, int taxType) const;
    CBRunningEdit* Number() const { return m_number; }
    CBRunningEdit* TaxNumber() const { return m_taxNumber; }
    // The rate last taken from the partner or the stored deposit (the tax-type rule falls back on it).
    void SetPartyRate(double rate) { m_partyRate = rate; }
    // Fills the movement statement's values in (the dialog takes one text).
    static QString BindValues(QString query, const QVariantList& params);

private:
    void onFieldNotify(CBMergeEdit* field, int code);
    void partyTyped(CBMergeEdit* field);
    void partyLookup(CBMergeEdit* field);
    bool readParty(const QString& code, CQRowset& rs);
    // The field rules: the amount typed, with or without the tax number.
    // Tax added to the amount before tax (none on a zero-rated deposit), or
    // included in the total; false when the amount is one baht or less.
    bool applyAdded(bool zeroTax);
    bool applyIncluded(bool copyWhenUntaxed);
    void fromBeforeTax();
    void fromTotal();
    void fromTaxAmount();
    void writeNet(double total);
    bool isUsed(CQDataSource& ds, const QString& docNo, bool& used);
    // The counters of the partner that the deposit's money moves.
    ZQOnHandSide onHandSide() const;

    ZQDepositKind m_kind;
    CBRunningEdit* m_number = nullptr;
    CBRunningEdit* m_taxNumber = nullptr;
    double m_loadedBalance = 0, m_loadedNet = 0, m_partyRate = 0;
    int m_loadedCancel = 0, m_loadedConfirm = 0, m_loadedReturned = 0;
    bool m_loadedUsed = false;
};
