#pragma once
// Advances without tax and the money given back of them, on both sides:
//   - an advance received from a customer (ZQARDepositSpecial, money lines
//     received, SaveFrom 8) and its refund to the customer (ZQReturnDepSpecial,
//     money paid, SaveFrom 9);
//   - an advance paid to a supplier (ZQAPDepositSpecial, money paid, SaveFrom 8)
//     and the supplier's return of it (ZQAPReturnDepSpecial, money received,
//     SaveFrom 9).
// An advance raises its partner's total of open advances (EarnestAmount; a
// customer with a credit limit also gets the amount back on DebtLimitBal) and
// starts with all of it open (BillBalance). A refund takes its amount off the
// open balance of the advance it names and off the partner's totals; it may
// take no more than is open, and none of a cancelled advance. The advance is
// confirmed (IsConfirm 1) while anything of it is used, and is then neither
// changed, deleted nor cancelled.
//
// One form serves the four documents: the kind says which (tables, partner,
// money side, voucher, texts, fields); the customer's advance adds its
// reservation and payment method. A save, delete or cancel is one unit of work
// on the document road: the balances, the partner's cheques on hand, the money
// lines and the voucher's queue row are taken back and applied there, so a
// failed save changes none.

#include "ZQEntryFormView.h"
#include "ZQFormFields.h"

#include <vector>

#include "zq_forms_export.h"

struct ZQOnHandSide;

struct ZQPopupCommands;

class CBMergeEdit;
class CBRunningEdit;
class CQDataSource;
class CZQTableItem;
class QContextMenuEvent;
class QKeyEvent;

inline constexpr int kAdvanceMoneyFrom = 8, kAdvanceRefundMoneyFrom = 9;

// What tells the four documents apart.
struct ZQ_FORMS_EXPORT ZQAdvanceKind {
    bool supplier = false;   // a supplier's advance (else a customer's)
    bool refund = false;     // the money given back of an advance (else the advance)
    QString table;           // the document's table
    QString advanceTable;    // the advances' table (the refund's advance; the advance's own)
    QString refundTable;     // the refunds' table
    QString partyTable, partyColumn;
    QString configKey, helpKey, titleKey, partyListKey, advanceListKey;
    int templateId = 0, command = 0, logForm = 0, docNoLength = 20;
    int glGroup = -1, source = 0, formatGroup = 0;
    // Control ids of the fields that differ between the forms.
    int partyId = 0, nameId = 0, amountId = 0, docGroupId = 0, balanceId = 0;
    int advanceId = 0, advanceAmountId = 0, advanceBalanceId = 0, partyDebtId = 0;
    const char* wrongParty = nullptr;     // a partner code that is not on file
    const char* noParty = nullptr;        // no partner on a save
    const char* noDate = nullptr;         // no date on a save
    const char* notOpen = "ADVANCE_NOT_OPEN"; // a refund of an advance not there or cancelled
    const char* logSave = nullptr;
    const char* logDelete = nullptr;
    const char* logCancel = nullptr;
    // The texts that caption and head the document movement, joined, before the number.
    std::vector<const char*> movementCaption, movementHeader;
    // Fields that stay open to change on an advance already used.
    bool editableAfterUse = false;
    // A new document's number waits for the clerk's document group when the
    // configuration has groups (else it is drawn at once without a group).
    bool numberAfterGroup = false;
    std::vector<ZQFormFields::FieldPlace> fields;
    // Money received (the customer's advance, the supplier's return) or paid.
    bool Receives() const { return supplier == refund; }
    QString EffectKind() const;
};

// The balance effects of the four documents, registered with the posting
// process (idempotent).
ZQ_FORMS_EXPORT void ZQRegisterAdvanceEffects();
// IsConfirm of an advance from its balance: 1 while anything of it is used.
ZQ_FORMS_EXPORT bool ZQMarkAdvanceUse(CQDataSource& ds, const QString& advanceTable, const QString& advanceNo);

class ZQ_FORMS_EXPORT ZQAdvanceForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_SALE = 1038,
        IDC_ALLOCATE = 1039,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_RATE = 1171,
        IDC_CURRENCY = 1190,
        IDC_REMARK = 1196,
    };
    enum { CMD_INFO_MENU = 517, CMD_FUNCTION_MENU = 519, CMD_MOVEMENT = 33673 };
    // The number's button, shown where the number waits for the document group.
    static constexpr int kNumberButton = 1013;

    explicit ZQAdvanceForm(const ZQAdvanceKind& kind);
    ~ZQAdvanceForm() override;

    const ZQAdvanceKind& Kind() const { return m_kind; }
    CBMergeEdit* Field(int id) const;
    QString Code(int id) const;
    double Amount() const;

    // F2 voucher lines, F7 money lines, F12 the advance's uses, Ctrl+F5 cancel,
    // Shift+F5 confirm (an advance); false for the keys the form leaves alone.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void EditMoney();
    void ShowDocMovement();
    int CancelAdvance();
    int ConfirmAdvance();
    // The refund: the advance's partner, codes and amounts from its number; false when there is none.
    bool TakeAdvance(const QString& advanceNo);
    // The totals pop-up's lines (label, amount) and the function pop-up's entries.
    QList<QPair<QString, QString>> TotalsLines() const;
    QStringList FunctionMenu() const;
    QStringList InfoMenu() const;
    void RunFunction(int entry);
    // Command 519 (also the context menu) and command 517; the entry chosen, or -1.
    int OnFunctionMenu(const QPoint& at);
    int OnInfoMenu(const QPoint& at);
    // The commands the main window sends the form: 517 and 519 open their
    // pop-ups at the pointer, 33673 the document movement.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    ZQPopupCommands PopupCommands();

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

    // What the customer's advance adds.
    virtual void OnOwnNotify(CBMergeEdit* field, int code) { Q_UNUSED(field) Q_UNUSED(code) }
    virtual void OnOwnClear() {}
    virtual void OnOwnLoad(CQRowset& rs) { Q_UNUSED(rs) }
    virtual void OnOwnWrite(CMakeSQLScript& fields) { Q_UNUSED(fields) }

    bool RefuseKey(const char* key, int focusId = 0);
    CBRunningEdit* Number() const { return m_number; }
    bool LoadedConfirmed() const { return m_loadedConfirm == 1; }

private:
    void onFieldNotify(CBMergeEdit* field, int code);
    // A number longer than the document's numbers is cut to their length.
    void numberTyped();
    void partyTyped(CBMergeEdit* field);
    void partyLookup(CBMergeEdit* field);
    void advanceLookup(CBMergeEdit* field);
    QString partyName(CQRowset& party) const;
    // The partner's counters and the money lines the document keeps them under.
    ZQOnHandSide onHandSide() const;
    // The partner's cheques and card slips on hand moved by the stored document's money.
    bool moveOnHand(ZQDocRoad& road, const QString& docNo, int sign);
    // A print variable of the customer's refund beyond its columns; false for other names.
    bool refundPrintVariable(QString& variable, const QString& customer);

    ZQAdvanceKind m_kind;
    CBRunningEdit* m_number = nullptr;
    QString m_storedAdvance;
    double m_loadedBalance = 0, m_loadedNet = 0;
    int m_loadedCancel = 0, m_loadedConfirm = 0;
};
