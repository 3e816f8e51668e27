#pragma once
// What the debt forms share (brought-forward and other debts, of suppliers
// and of customers): the partner with its defaults (name, contact, credit
// days, due date, salesman), the currency with its rate, the number checks,
// the confirm key, the movement list, the refusals of a stored debt that a
// later document used, and the header columns every debt stores. Each form
// describes its side in a ZQDebtFormSetup and adds its own fields.

#include "ZQDebtRules.h"
#include "ZQEntryFormView.h"
#include "zq_payables_export.h"

class CBMergeEdit;
class CBRunningEdit;
class CMakeSQLScript;
struct ZQDebtParty;

// The controls whose ids differ between the forms.
struct ZQ_PAYABLES_EXPORT ZQDebtFieldIds {
    int depart, project, allocate, currency, rate, contact, group, remark;
};

struct ZQ_PAYABLES_EXPORT ZQDebtFormSetup {
    const char* table;
    const ZQDebtParty* party;
    int formId, command;
    const char* title;          // menu text key, also the log text of a save
    const char* configKey;
    const char* helpKey;
    const char* deleteLogKey;
    const char* partyCaption;   // APCODE / ARCODE
    const char* partyConfig;    // the find list of the partner lookup
    const char* creditColumn;   // the partner's credit days
    const char* notFoundKey;    // a typed partner code that is not there
    const char* noPartyKey;     // the save without a partner
    int contactType;            // MyType of the partner's contacts
    const char* movementCaption;
    bool customer;              // salesman and the temporary-receipt balance
    ZQDebtFieldIds ids;
    ZQDebtRules rules;          // when a stored debt may be changed, deleted or cancelled
    std::vector<ZQDebtUse> uses;
};

class ZQ_PAYABLES_EXPORT ZQDebtForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_PARTY = 1027,
        IDC_PARTYNAME = 1028,
        IDC_SALE = 1038,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
    };
    enum { CMD_MOVEMENT = 33673 };
    static constexpr int kDocNoLength = 20;

    explicit ZQDebtForm(const ZQDebtFormSetup& setup);
    ~ZQDebtForm() override;

    const ZQDebtFormSetup& Setup() const { return m_setup; }
    CBMergeEdit* Field(int id) const;
    // F12 and command 33673: the later documents that used the debt.
    void ShowDocMovement();
    // Leaving the number field of a stored debt: a number taken, or too long.
    void CheckRenumber();
    // Command 517: the movement list offered in a one-entry pop-up; 519: the
    // form's own entries (the tax lines); 33673: the movement list at once.
    enum { CMD_ROUTE_MENU = 517, CMD_FUNCTION_MENU = 519, CMD_DOC_MOVEMENT = 33673 };
    bool OnCommand(int id);
    // The main window's commands 517, 519 and 33673 reach OnCommand.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    void OnBeginNewRecord() override;
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;

protected:
    // The fields of the partner, the dates and the codes set up (after the
    // form laid them out, number field included).
    void SetUpDebtFields(CBRunningEdit* number, int dueDateMode);
    // Empties the shared fields, the date to the work date.
    void ClearDebtFields(const std::vector<int>& fields);
    // Fills the shared fields from a stored row (withDates: number, date and due date too).
    void LoadDebtFields(CQRowset& rs, bool withDates);
    // The notifications of the shared fields; true when handled.
    bool OnDebtFieldNotify(CBMergeEdit* field, int code);
    // The header columns every debt stores, its open amounts all at amount.
    void WriteDebtColumns(ZQDocRoad& road, CMakeSQLScript& f, double amount);
    // Shift+F5 on a stored number: the confirm command, with the user's right.
    void ConfirmKey();
    // The work on the stored debt refused with a message, before the road runs.
    bool RefusedStored(ZQDebtWork work);
    // Refused under the road's lock; the form's own check first (false ends).
    virtual bool OnCheckStoredOwn(ZQDocRoad&) { return true; }
    QString code(int id) const;
    QString docNo() const;
    double rate() const;
    bool refuseKey(const char* key, int focusId = 0);
    // Called after the partner's defaults were filled from a pick or a typed code.
    virtual void OnPartyChosen() {}
    // Called when the currency or its rate changed.
    virtual void OnRateChanged() {}
    // The form's own entries of the pop-up (text keys), and what choosing entry i does.
    virtual QStringList ContextEntries() const { return {}; }
    virtual void OnContextEntry(int) {}
    void contextMenuEvent(QContextMenuEvent* e) override;

    CBRunningEdit* m_number = nullptr;

private:
    void partyDefaults(const QString& partyCode, bool fromLookup);
    void filterContacts();
    void setDueDate();

    ZQDebtFormSetup m_setup;
};
