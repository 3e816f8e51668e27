/*
 * Runs the part of a debt form that suppliers and customers share, steered by the setup the
 * derived form passes in. A partner code, typed or picked, fills the contact, credit days, due
 * date and salesman; a currency fills the rate. A stored debt is tested against its later uses
 * twice, first before the work starts and again inside the document road, and the shared header
 * columns are then written from the fields. SetUpDebtFields has to run before the methods that
 * load, clear or write, because it keeps the number field and prepares the controls they use.
 */
#include "ZQDebtForm.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDebtEffects.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>

// The setup is copied into the form, but the texts and the party it points to are not, so these
// must outlive the form. The balance effects are registered here, before the form can save
// anything.
ZQDebtForm::ZQDebtForm(const ZQDebtFormSetup& setup) : CMyEspeciallyFormView(setup.formId), m_setup(setup)
{
    ZQRegisterDebtEffects();
    SetFormTitle(ZQRes(setup.title));
    SetConfigKey(QLatin1String(setup.configKey));
    SetHelpKey(QLatin1String(setup.helpKey));
    SetUserAuthorization(unsigned(setup.command));
    SetMainTable(QLatin1String(setup.table));
    SetKeyField(QStringLiteral("DocNo"));
}

ZQDebtForm::~ZQDebtForm() = default;

CBMergeEdit* ZQDebtForm::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

// The code chosen in a combo wins; the typed text counts only when the combo holds none. A control
// the form lacks gives an empty code.
QString ZQDebtForm::code(int id) const
{
    CBMergeEdit* f = Field(id);
    if (!f)
        return QString();
    const QString c = f->GetComboData().trimmed();
    return c.isEmpty() ? f->GetData().trimmed() : c;
}

QString ZQDebtForm::docNo() const { return m_number ? m_number->GetData().trimmed() : QString(); }

// An empty or 0 field gives 1, and so does 0.00005, while 0.027 is kept. A negative rate passes
// through unchanged, so a caller that needs a positive one tests for it, as DocumentValues does.
double ZQDebtForm::rate() const
{
    // Rates keep nine decimals; none (or about zero) converts at 1.
    const CBMergeEdit* f = Field(m_setup.ids.rate);
    const double r = f ? MoneyValue(f->GetData(), 9) : 0.0;
    return r > -0.0001 && r < 0.0001 ? 1.0 : r;
}

bool ZQDebtForm::refuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

void ZQDebtForm::SetUpDebtFields(CBRunningEdit* number, int dueDateMode)
{
    m_number = number;
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    const ZQDebtFieldIds& ids = m_setup.ids;
    ZQFormFields::SetUpNumber(*this, *m_number, QLatin1String(m_setup.table));
    connect(m_number->Edit(), &QLineEdit::editingFinished, this, [this] { CheckRenumber(); });
    Field(IDC_DOCDATE)->InitialDate(0, 8);
    Field(IDC_PARTY)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    Field(IDC_CREDITDAY)->InitialNumber(0, 0, 1);
    Field(IDC_DUEDATE)->InitialDate(0, dueDateMode);
    Field(ids.rate)->InitialNumber(0, 9, 1);
    const std::pair<int, const char*> combos[] = {{ids.depart, "ZQDepartment"},
                                                  {ids.project, "ZQProject"},
                                                  {ids.allocate, "ZQAllocate"},
                                                  {ids.currency, "ZQCurrency"},
                                                  {IDC_SALE, "ZQSale"}};
    // A form may lack some of these controls, such as the salesman on the supplier side, so each
    // is looked up before use. The date, partner, credit day, rate and contact controls are used
    // without a test and must exist.
    for (const auto& [id, table] : combos)
        if (CBMergeEdit* f = Field(id))
            f->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(table)));
    Field(ids.contact)
        ->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQContactList WHERE MyType = %1 ORDER BY Code")
                                       .arg(m_setup.contactType));
    // Without foreign currencies the two fields cannot be edited, but they are still loaded and
    // stored like the others.
    for (int id : {ids.currency, ids.rate})
        EnableControl(id, app.IsMultiCurrency != 0);
}

void ZQDebtForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is proposed at once only when a number format is set and there are no document
    // groups.
    if (m_number && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    // The number when the clerk may type numbers, else the partner.
    GotoDlgCtrl(m_number && m_number->isEnabled() ? IDC_DOCNO : IDC_PARTY);
}

void ZQDebtForm::ClearDebtFields(const std::vector<int>& fields)
{
    if (m_number) {
        m_number->ClearData();
        m_number->SetDuplicate(0);
    }
    // The number was cleared above through its own control type. An id with no CBMergeEdit behind
    // it is a plain control and is emptied through its text.
    for (int id : fields)
        if (id != IDC_DOCNO) {
            if (CBMergeEdit* e = Field(id))
                e->ClearData();
            else
                SetDlgItemText(id, QString());
        }
    // A condition that is never true: with no partner chosen, the contact list offers nothing.
    Field(m_setup.ids.contact)->SetComboFilter(QStringLiteral("1 = 0"));
    const QString work = ZQItemDocWorkDate();
    if (!work.isEmpty())
        Field(IDC_DOCDATE)->SetDate(work);
}

// Without withDates the number and due date stay as they are and the document date is emptied, so
// the row supplies only the remaining values. The order matters further down: the partner is set
// before the contact filter, which reads it, and the contact is set after the filter.
void ZQDebtForm::LoadDebtFields(CQRowset& rs, bool withDates)
{
    const ZQDebtFieldIds& ids = m_setup.ids;
    if (withDates) {
        m_number->SetData(rs.GetFieldValue("DocNo").trimmed());
        Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
        Field(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    } else {
        Field(IDC_DOCDATE)->ClearData();
    }
    m_number->SetDuplicate(0);
    const QString party = rs.GetFieldValue(QLatin1String(m_setup.party->codeColumn)).trimmed();
    Field(IDC_PARTY)->SetData(party);
    SetDlgItemText(IDC_PARTYNAME, m_setup.party->supplier ? GetApName(party) : GetArName(party));
    SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    const std::pair<int, const char*> combos[] = {{ids.depart, "DepartCode"},     {ids.project, "ProjectCode"},
                                                  {ids.allocate, "AllocateCode"}, {ids.currency, "CurrencyCode"},
                                                  {IDC_SALE, "SaleCode"}};
    for (const auto& [id, column] : combos)
        if (CBMergeEdit* f = Field(id))
            f->SetComboData(rs.GetFieldValue(QLatin1String(column)).trimmed());
    filterContacts();
    Field(ids.contact)->SetComboData(rs.GetFieldValue("ContactCode").trimmed());
    Field(ids.rate)->SetData(MoneyValue(rs.GetFieldValue("ExchangeRate"), 9));
    SetDlgItemText(ids.group, rs.GetFieldValue("BillGroup"));
    SetDlgItemText(ids.remark, rs.GetFieldValue("MyDescription"));
    // Filling the fields must not count as typing. With the changed mark left on, merely leaving
    // the partner field would run partyDefaults and replace the stored contact, credit days and
    // salesman with the partner's present defaults.
    for (CBMergeEdit* f : {Field(IDC_PARTY), Field(IDC_CREDITDAY)})
        f->SetChanged(false);
}

// --- the partner, dates and rate ------------------------------------------------------------------

void ZQDebtForm::filterContacts()
{
    Field(m_setup.ids.contact)
        ->SetComboFilter(QStringLiteral("ParentCode = %1").arg(ZQQuote(Field(IDC_PARTY)->GetData().trimmed())));
}

// Leaves the due date alone while the document date is not valid. Called after the credit days are
// filled or changed, since it reads them from the field.
void ZQDebtForm::setDueDate()
{
    CBMergeEdit* date = Field(IDC_DOCDATE);
    if (date->GetDate().isValid())
        Field(IDC_DUEDATE)->SetDate(date->GetDate(), int(Field(IDC_CREDITDAY)->GetDouble()), 1);
}

// Looks the code up in the partner's master table and fills the dependent fields from it.
// fromLookup tells whether the code came from the find list, which decides what happens when it is
// not found.
void ZQDebtForm::partyDefaults(const QString& partyCode, bool fromLookup)
{
    const ZQDebtParty& p = *m_setup.party;
    CQRowset rs(DataSource());
    // Columns are read by position below, counting from 1: code, two names, credit days, default
    // contact, and for a customer the salesman as the sixth. A change to this select must keep
    // that order.
    const bool found = !partyCode.isEmpty()
        && rs.Open(QStringLiteral("SELECT Code, Name1, Name2, %1, DefContactCode%2 FROM %3 WHERE Code = ?")
                       .arg(QLatin1String(m_setup.creditColumn), m_setup.customer ? QStringLiteral(", SaleCode") : QString(),
                            QLatin1String(p.master)),
                   {partyCode})
        && !rs.IsEOF();
    CBMergeEdit* party = Field(IDC_PARTY);
    if (!found) {
        if (partyCode.isEmpty())
            return;
        refuseKey(m_setup.notFoundKey);
        for (int id : {int(IDC_PARTYNAME), int(IDC_CREDITDAY), int(IDC_DUEDATE)})
            SetDlgItemText(id, QString());
        party->ClearData();
        Field(m_setup.ids.contact)->SetComboFilter(QStringLiteral("1 = 0"));
        GotoDlgCtrl(IDC_PARTY);
        // A typed code that is not found opens the find list, whose pick comes back here with
        // fromLookup true. A pick that fails therefore ends with the message and does not open the
        // list again.
        if (!fromLookup)
            OnDebtFieldNotify(party, FN_LOOKUP);
        return;
    }
    party->SetData(rs.GetFieldValue(1).trimmed());
    SetDlgItemText(IDC_PARTYNAME, ZQMasterName(m_setup.customer ? ZQNameKind::Customer : ZQNameKind::Supplier, rs, 2, 3));
    filterContacts();
    Field(m_setup.ids.contact)->SetComboData(rs.GetFieldValue(5).trimmed());
    SetDlgItemText(IDC_CREDITDAY, QString::number(int(rs.GetFieldValueDouble(4))));
    setDueDate();
    if (m_setup.customer)
        Field(IDC_SALE)->SetComboData(rs.GetFieldValue(6).trimmed());
    // Marks the code as dealt with, so that leaving the field again does not overwrite a contact
    // or credit days the clerk has changed since.
    party->SetChanged(false);
    OnPartyChosen();
}

// The parameter hides the method of the same name, hence this->code below. True means the
// notification is dealt with; false leaves it to the caller, which can then look at fields of its
// own.
bool ZQDebtForm::OnDebtFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    const ZQDebtFieldIds& ids = m_setup.ids;
    if (code == FN_LOOKUP && id == IDC_PARTY) {
        CExQList list(this);
        CQRowset rs(DataSource());
        if (list.Browse2(rs, QLatin1String(m_setup.partyConfig), QString()) && !rs.IsEOF()) {
            partyDefaults(rs.GetFieldValue(QStringLiteral("Code")).trimmed(), true);
            field->setFocus();
        }
        return true;
    }
    // The filter is renewed each time the list drops down, so it follows the partner code as it
    // stands in the field at that moment.
    if (code == FN_DROPDOWN && id == ids.contact) {
        filterContacts();
        return true;
    }
    if (code != FN_KILLFOCUS)
        return false;
    if (id == ids.currency) {
        // The currency's rate, at the nine decimals rates keep.
        const QString currency = this->code(ids.currency);
        if (currency.isEmpty())
            return true;
        const QString r =
            OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"), currency);
        // A currency with no rate found leaves the rate field as it was, but OnRateChanged still
        // runs, because the currency itself may be different.
        if (!r.isEmpty())
            Field(ids.rate)->SetData(MoneyValue(r, 9));
        OnRateChanged();
        return true;
    }
    if (id == ids.rate) {
        OnRateChanged();
        return true;
    }
    if (id == IDC_PARTY) {
        // Only a changed code is looked up; tabbing through the field keeps the values already
        // filled in.
        if (field->IsChanged())
            partyDefaults(field->GetData().trimmed(), false);
        return true;
    }
    if (id == IDC_CREDITDAY) {
        if (field->IsChanged())
            setDueDate();
        return true;
    }
    return false;
}

// Only a stored debt can be renumbered; the check compares against CurrentKey, the number the
// record was loaded under.
void ZQDebtForm::CheckRenumber()
{
    if (!m_number || IsNewRecord())
        return;
    ZQFormFields::CheckRenumber(this, *this, *m_number, CurrentKey(), IDC_DOCNO, kDocNoLength);
}

// --- keys, the stored debt, the road ------------------------------------------------------------

void ZQDebtForm::ShowDocMovement() { ZQShowDebtMovement(this, DataSource(), docNo(), m_setup.movementCaption, m_setup.uses); }

// A right click offers what the main window's command 519 offers: the
// form's own entries, or the movement list where the form has none.
void ZQDebtForm::contextMenuEvent(QContextMenuEvent* e)
{
    OnCommand(ContextEntries().isEmpty() ? CMD_ROUTE_MENU : CMD_FUNCTION_MENU);
    e->accept();
}

// Returns true also when the clerk closes the pop-up without choosing, since the command was still
// handled. Command 519 on a form with no entries of its own returns false, so RunViewCommand
// passes it on to the base class.
bool ZQDebtForm::OnCommand(int id)
{
    const QStringList own = ContextEntries();
    if (id == CMD_DOC_MOVEMENT) {
        ShowDocMovement();
        return true;
    }
    if (id != CMD_ROUTE_MENU && (id != CMD_FUNCTION_MENU || own.isEmpty()))
        return false;
    QStringList entries;
    if (id == CMD_ROUTE_MENU)
        entries << ZQRes("SHOW_ROUTE_DOC");
    else
        for (const QString& key : own)
            entries << ZQRes(key);
    // Opens up and to the left of the mouse pointer, allowing 17 pixels for each entry and 17
    // more: one entry starts 34 pixels above the pointer, three entries 68.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * int(entries.size()) + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), entries);
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() < 0)
        return true;
    if (id == CMD_ROUTE_MENU)
        ShowDocMovement();
    else
        OnContextEntry(popup.GetSelIndex());
    return true;
}

// The condition must match what OnCommand accepts, or the main window would be told of a command
// that does nothing here, or not be told of one that works.
bool ZQDebtForm::HandlesViewCommand(quint32 id) const
{
    if (id == CMD_DOC_MOVEMENT || id == CMD_ROUTE_MENU || (id == CMD_FUNCTION_MENU && !ContextEntries().isEmpty()))
        return true;
    return CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool ZQDebtForm::RunViewCommand(quint32 id)
{
    if (OnCommand(int(id)))
        return true;
    return CMyEspeciallyFormView::RunViewCommand(id);
}

// Confirming needs an administrator or option 8 set to 1; other users get a message. With no
// number in the field nothing happens.
void ZQDebtForm::ConfirmKey()
{
    const QString no = docNo();
    if (no.isEmpty())
        return;
    const CZQSWinApp& app = ZQApp();
    if (app.IsAdministrator() || app.ZQOption[8] == 1)
        ConfirmDocument(QLatin1String(m_setup.table), no, QStringLiteral("DocNo"));
    else
        refuseKey("NOT_CONFIRM_NO");
}

// True stops the work, after the message is shown. The test uses CurrentKey and not the number
// field, because the clerk may have typed a new number over the stored one, and later documents
// name the old one.
bool ZQDebtForm::RefusedStored(ZQDebtWork work)
{
    if (IsNewRecord())
        return false;
    bool failed = false;
    const QString key = ZQDebtRefusal(DataSource(), m_setup.rules, m_setup.uses, CurrentKey(), work, ZQApp().AmountPoint, &failed);
    if (key.isEmpty())
        return false;
    ZQFormFields::Refuse(this, *this, ZQRes(key));
    return true;
}

// The form's own check comes first, and its refusal ends the matter. A new document has no stored
// version to test. Work that is neither a save nor a delete is tested as a cancel.
bool ZQDebtForm::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    if (!OnCheckStoredOwn(road))
        return false;
    // Made again under the lock: a payment or billing note may have come meanwhile.
    const ZQDebtWork work = road.Work() == ZQRoadWork::Save     ? ZQDebtWork::Edit
                            : road.Work() == ZQRoadWork::Delete ? ZQDebtWork::Delete
                                                                : ZQDebtWork::Cancel;
    bool failed = false;
    const QString key =
        ZQDebtRefusal(road.DataSource(), m_setup.rules, m_setup.uses, road.StoredNo(), work, ZQApp().AmountPoint, &failed);
    // When the query itself fails there is no refusal text to give, but the work must still stop,
    // as nothing is known about the uses of the debt.
    if (failed)
        return false;
    if (!key.isEmpty()) {
        road.Refuse(ZQRes(key));
        return false;
    }
    return true;
}

// The base class fills its values first and those of the debt are set over them. A rate that is
// not positive goes out as 1.
void ZQDebtForm::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    const ZQDebtFieldIds& ids = m_setup.ids;
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.partyCode = code(IDC_PARTY).toUpper();
    v.currencyCode = code(ids.currency);
    v.exchangeRate = rate() > 0 ? rate() : 1.0;
    v.departCode = code(ids.depart);
    v.projectCode = code(ids.project);
    if (m_setup.customer)
        v.saleCode = code(IDC_SALE);
    v.description = GetDlgItemText(ids.remark);
    v.taxGroup = GetDlgItemText(ids.group).trimmed().toUpper();
}

// Writes to the field list only; the caller passes the amount and adds the form's own columns. The
// document date comes from the road, while the due date is read from its field.
void ZQDebtForm::WriteDebtColumns(ZQDocRoad& road, CMakeSQLScript& f, double amount)
{
    const int digits = ZQApp().AmountPoint;
    const ZQDebtFieldIds& ids = m_setup.ids;
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QLatin1String(m_setup.party->codeColumn), code(IDC_PARTY).toUpper());
    f.AddFieldForSave(QStringLiteral("CreditDay"), int(Field(IDC_CREDITDAY)->GetDouble()));
    f.AddFieldForSave(QStringLiteral("DueDate"), ZQFormFields::StoredDate(*this, IDC_DUEDATE), ZQFIELD_DATE);
    if (m_setup.customer)
        f.AddFieldForSave(QStringLiteral("SaleCode"), code(IDC_SALE).toUpper());
    f.AddFieldForSave(QStringLiteral("DepartCode"), code(ids.depart));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(ids.remark));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(ids.group).trimmed().toUpper());
    f.AddFieldForSave(QStringLiteral("ContactCode"), code(ids.contact));
    // Nothing has used the debt (the checks saw to it): all of it is open.
    QStringList open = {QStringLiteral("NetDebtAmount"), QStringLiteral("BillBalance"), QStringLiteral("PayBillAmount")};
    if (m_setup.customer)
        open << QStringLiteral("BillTemporary");
    for (const QString& column : open)
        f.AddFieldForSave(column, ZQRound(amount, digits), digits);
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), code(ids.currency));
    // Stored as 1 when empty, zero or negative, so the effect that later reads ExchangeRate finds
    // a positive rate.
    const double r = MoneyValue(Field(ids.rate)->GetData(), 9);
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), r > 0 ? r : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("AllocateCode"), code(ids.allocate));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), code(ids.project));
}
