/*
 * Runs the forms for customer and supplier advances and for their refunds; m_kind supplies the
 * tables, field ids, message keys and money direction that tell them apart. The constructor
 * declares the document's ledger, money and balance effects to the base form. Loading keeps the
 * stored balance, net amount and flags, which the confirm methods test before a save or delete.
 * The road methods then work on the stored rows: OnCheckStored tests them again, OnTakeBack and
 * OnApply move the cheque and card counters, and OnWriteHeader fills the columns.
 */
#include "ZQAdvanceForm.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDepositForm.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QLineEdit>

#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>

namespace {

QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok = nullptr)
{
    return ZQFirstValue(ds, sql, params, ok);
}

// --- the balance effects --------------------------------------------------------------------------------

struct EffectSide {
    // The name the effect is registered under; EffectKind() gives the document declaration the
    // same name, so the two cannot drift apart.
    const char* kind;
    const char* table;
    const char* advanceTable; // the refund's advance; empty for an advance
    const char* party;
    const char* partyColumn;
};

// The registered lambdas hold references to these entries, so the table must keep static storage.
// An empty advanceTable marks an advance, a filled one a refund.
const EffectSide kEffects[] = {
    {"ARDepositSpecial", "ZQARDepositSpecial", "", "ZQAR", "ArCode"},
    {"ARReturnDepSpecial", "ZQReturnDepSpecial", "ZQARDepositSpecial", "ZQAR", "ArCode"},
    {"APDepositSpecial", "ZQAPDepositSpecial", "", "ZQAP", "ApCode"},
    {"APReturnDepSpecial", "ZQAPReturnDepSpecial", "ZQAPDepositSpecial", "ZQAP", "ApCode"},
};

// What a live advance or refund moves: the partner's total of advances (and a
// customer's credit still free, where the customer has a limit) by the amount,
// up for an advance and down for a refund; a refund also takes its amount off
// the open balance of its advance, never below nothing.
bool advanceMoves(const EffectSide& e, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    // The first character is tested, so an advance needs an empty string here and not a null
    // pointer.
    const bool refund = *e.advanceTable != 0;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1, NetAmount%2 FROM %3 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0")
                     .arg(QLatin1String(e.partyColumn), refund ? QStringLiteral(", EarnestNo") : QString(), QLatin1String(e.table)),
                 {docNo}))
        return false;
    // A cancelled or missing document gives no row and therefore moves nothing. That is a success;
    // only a failed read returns false.
    if (rs.IsEOF())
        return true;
    const QString party = rs.GetFieldValue(1).trimmed();
    // The sign carries the direction for the moves below: a refund of 300 becomes -300, taken off
    // the advance's BillBalance and off the partner's EarnestAmount.
    const double amount = refund ? -rs.GetFieldValueDouble(2) : rs.GetFieldValueDouble(2);
    const QString advance = refund ? rs.GetFieldValue(3).trimmed() : QString();
    rs.Close();
    if (refund)
        moves << ZQBalanceMove{QLatin1String(e.advanceTable), QStringLiteral("DocNo"), QStringLiteral("BillBalance"), advance,
                               amount, true};
    moves << ZQBalanceMove{QLatin1String(e.party), QStringLiteral("Code"), QStringLiteral("EarnestAmount"), party, amount, false};
    if (QLatin1String(e.party) == QLatin1String("ZQAR")) {
        bool ok = false;
        // ok tells a failed read from a limit of 0: the first ends with false, the second only
        // leaves DebtLimitBal alone.
        const double limit = firstValue(ds, QStringLiteral("SELECT COALESCE(DebtLimit1, 0) FROM ZQAR WHERE Code = ?"), {party}, &ok)
                                 .toDouble();
        if (!ok)
            return false;
        if (limit > 0.0)
            moves << ZQBalanceMove{QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), party, amount, false};
    }
    return true;
}

// Registers the effects while the program's statics are set up. The constructor registers them
// once more, which adds nothing because kinds already present are skipped.
const bool registered = [] {
    ZQRegisterAdvanceEffects();
    return true;
}();

} // namespace

// Finds the effect by the kind's own table, ignoring case. A table that is not listed gives an
// empty name.
QString ZQAdvanceKind::EffectKind() const
{
    for (const EffectSide& e : kEffects)
        if (table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.kind);
    return QString();
}

void ZQRegisterAdvanceEffects()
{
    for (const EffectSide& e : kEffects)
        if (!CZQProcess::HasDocumentEffect(QLatin1String(e.kind)))
            CZQProcess::RegisterDocumentEffect(
                QLatin1String(e.kind),
                ZQDocumentEffect{[&e](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& m) { return advanceMoves(e, ds, no, m); },
                                 {}});
}

// Sets IsConfirm to 1 while the balance differs from the net amount at two decimals, and back to 0
// once they agree: net 1000 with 700 open gives 1, with 1000 open again gives 0. The balance must
// therefore be moved before this is called. An empty number succeeds without writing, and an
// update that matches no row is no failure either. The table name goes into the SQL text, so it
// must pass ZQIsIdentifier.
bool ZQMarkAdvanceUse(CQDataSource& ds, const QString& advanceTable, const QString& advanceNo)
{
    return advanceNo.isEmpty()
        || (ZQIsIdentifier(advanceTable)
            && ds.Execute(QStringLiteral("UPDATE %1 SET IsConfirm = CASE WHEN ROUND(CAST(BillBalance AS NUMERIC), 2)"
                                         " <> ROUND(CAST(NetAmount AS NUMERIC), 2) THEN 1 ELSE 0 END WHERE DocNo = ?")
                              .arg(advanceTable),
                          {advanceNo})
                   >= 0);
}

// --- the form ------------------------------------------------------------------------------------------------

ZQAdvanceForm::ZQAdvanceForm(const ZQAdvanceKind& kind) : CMyEspeciallyFormView(kind.templateId), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    (void)registered;
    ZQRegisterAdvanceEffects();
    SetFormTitle(ZQRes(m_kind.titleKey));
    SetConfigKey(m_kind.configKey);
    SetHelpKey(m_kind.helpKey);
    SetUserAuthorization(m_kind.command);
    SetMainTable(m_kind.table);
    SetKeyField(QStringLiteral("DocNo"));
    // A refund saved, the form starts the next one; an advance stays on screen.
    SetClearAfterSave(m_kind.refund);
    // The money lines of an advance and of a refund are kept under different origins. The same
    // choice is made in OnLoadData, ConfirmDeleteData and onHandSide; if one of them differed, it
    // would look for the lines under the wrong origin.
    const int moneyFrom = m_kind.refund ? kAdvanceRefundMoneyFrom : kAdvanceMoneyFrom;
    ZQDocumentDecl decl(m_kind.table);
    decl.Number(IDC_DOCNO).Dated(IDC_DOCDATE).GLLines().Balance(m_kind.EffectKind()).Voucher(m_kind.glGroup, m_kind.source);
    if (m_kind.Receives())
        decl.ReceivedMoney(moneyFrom);
    else
        decl.PaidMoney(moneyFrom);
    // logCancel may be null for a kind, and QLatin1String is then not built from it; an empty text
    // is passed instead.
    decl.Log(m_kind.logForm, QLatin1String(m_kind.logSave), QLatin1String(m_kind.logDelete),
             m_kind.logCancel ? QLatin1String(m_kind.logCancel) : QString());
    SetDocument(decl);
    // Creates the controls from the kind's list of places and sends their events to onFieldNotify.
    // m_number is used from here on, so nothing above may rely on it.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, m_kind.fields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    lay->addWidget(DocStatusLabel(), 0, 4);
    // Longer numbers may be typed: leaving the field tells the user and cuts them.
    m_number->Edit()->setMaxLength(m_kind.docNoLength + 20);
    connect(m_number, &CBRunningEdit::editingFinished, this, [this] { numberTyped(); });
    // The stretch goes to the row after the last field, so spare height gathers below the fields:
    // with the last field in row 9, row 10 takes it.
    int rows = 0;
    for (const ZQFormFields::FieldPlace& f : m_kind.fields)
        rows = qMax(rows, f.row + 1);
    lay->setRowStretch(rows, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

ZQAdvanceForm::~ZQAdvanceForm() = default;

// An id of 0 stands for a field the kind does not have and gives null, so a caller that may meet
// one has to test the result.
CBMergeEdit* ZQAdvanceForm::Field(int id) const { return id ? GetDlgItemT<CBMergeEdit>(id) : nullptr; }

QString ZQAdvanceForm::Code(int id) const
{
    return id ? ZQFieldCode(*this, id) : QString();
}

double ZQAdvanceForm::Amount() const { return ZQFormFields::Number(*this, m_kind.amountId); }

// The confirm methods return this result directly as their int answer, where 0 stops the save or
// delete.
bool ZQAdvanceForm::RefuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

// The order matters: the fields get their formats and lists first, OnClearData then writes into
// them and sets the work date, the period check reads that date, and OnBeginNewRecord draws the
// number last.
void ZQAdvanceForm::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    // A number that waits for the document group has the button that chooses the group and draws it.
    ZQFormFields::SetUpNumber(*this, *m_number, m_kind.table, m_kind.numberAfterGroup ? kNumberButton : 0);
    Field(IDC_DOCDATE)->InitialDate(0, 8);
    if (m_kind.refund) {
        Field(m_kind.advanceId)->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
        for (int id : {m_kind.amountId, m_kind.advanceAmountId, m_kind.advanceBalanceId, m_kind.partyDebtId})
            Field(id)->InitialNumber(0, app.AmountPoint, 1);
    } else {
        Field(m_kind.partyId)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
        Field(IDC_CREDITDAY)->InitialNumber(0, 0, 1);
        Field(IDC_DUEDATE)->InitialDate(0, 2);
        for (int id : {m_kind.amountId, m_kind.balanceId})
            Field(id)->InitialNumber(0, app.AmountPoint, 1);
        // The balance is not typed: it follows the amount while an advance is entered, and after a
        // load it shows the stored balance.
        Field(m_kind.balanceId)->SetReadOnly(true);
    }
    Field(IDC_RATE)->InitialNumber(0, 9, 1);
    const struct {
        int id;
        const char* sql;
    } combos[] = {{IDC_SALE, "SELECT Code, Name FROM ZQSale ORDER BY Code"},
                  {IDC_DEPART, "SELECT Code, Name FROM ZQDepartment ORDER BY Code"},
                  {IDC_PROJECT, "SELECT Code, Name FROM ZQProject ORDER BY Code"},
                  {IDC_ALLOCATE, "SELECT Code, Name FROM ZQAllocate ORDER BY Code"},
                  {IDC_CURRENCY, "SELECT Code, Name, ExchangeRate FROM ZQCurrency ORDER BY Code"}};
    for (const auto& c : combos)
        Field(c.id)->InitialComboTable(0, ds, QLatin1String(c.sql));
    // This must come before the refund's loop below, which closes currency and rate again even
    // when several currencies are in use.
    for (int id : {int(IDC_CURRENCY), int(IDC_RATE)})
        EnableControl(id, app.IsMultiCurrency != 0);
    // The refund takes its partner, codes and currency from its advance.
    if (m_kind.refund)
        for (int id : {m_kind.partyId, int(IDC_DEPART), int(IDC_PROJECT), int(IDC_ALLOCATE), int(IDC_CURRENCY), int(IDC_RATE),
                       m_kind.advanceAmountId, m_kind.advanceBalanceId, m_kind.partyDebtId})
            EnableControl(id, false);
    // Only codes, the document group and the remark are listed. The amounts, the partner and the
    // dates stay out, since the balances rest on them.
    if (m_kind.editableAfterUse) {
        const struct {
            const char* caption;
            const char* column;
        } editable[] = {{"DEPARTCODE", "DepartCode"}, {"ALLOCATE_CODE", "AllocateCode"}, {"PROJECT_CODE", "ProjectCode"},
                        {"DOCGROUP", "BillGroup"},    {"REMARK", "MyDescription"}};
        for (const auto& e : editable)
            AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), 1);
    }
    OnClearData();
    // Only a warning on the work date: the date may still be changed.
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (!date.isEmpty())
        IsPeriodClosed(DataSource(), date, true);
    OnBeginNewRecord();
}

void ZQAdvanceForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A kind that numbers by group waits only when groups are configured; without groups the
    // number is drawn at once. It is drawn only into an empty field and only when a number format
    // is set.
    const bool waitsForGroup = m_kind.numberAfterGroup && !TransConfig().docGroups.isEmpty();
    if (m_number && !TransConfig().docFormat.isEmpty() && m_number->GetData().trimmed().isEmpty() && !waitsForGroup)
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_DOCNO);
}

// Brings the form back to an empty document. OnLoadData starts with it too, so a member that is
// not reset here would carry its value over into the next document loaded.
void ZQAdvanceForm::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    ClearMoneyLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), m_kind.formatGroup);
    m_loadedBalance = m_loadedNet = 0;
    m_loadedCancel = m_loadedConfirm = 0;
    m_storedAdvance.clear();
    if (m_number)
        m_number->ClearData();
    // Number and date are left out because they are handled apart: the number is cleared above and
    // the date takes the work date below.
    for (const ZQFormFields::FieldPlace& f : m_kind.fields)
        if (f.id != IDC_DOCNO && f.id != IDC_DOCDATE) {
            // A place whose control is not a CBMergeEdit is cleared through its text.
            if (CBMergeEdit* e = Field(f.id))
                e->ClearData();
            else
                SetDlgItemText(f.id, QString());
        }
    // The work date goes through its stored form because yyyy/MM/dd is the fixed pattern parsed
    // below. An empty work date leaves the document date empty.
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    if (CBMergeEdit* d = Field(IDC_DOCDATE)) {
        if (work.isEmpty())
            d->ClearData();
        else
            d->SetDate(QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    }
    // The kind's own hook runs after the shared fields are cleared, so the values it sets are not
    // wiped again.
    OnOwnClear();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the fields ---------------------------------------------------------------------------------------

QString ZQAdvanceForm::partyName(CQRowset& party) const
{
    return ZQMasterName(m_kind.supplier ? ZQNameKind::Supplier : ZQNameKind::Customer, party);
}

// Fills the name, and for a customer the salesman, from a typed code. An empty code only clears
// the name. A code that is not found is refused with a message and removed, and the cursor goes
// back to the field.
void ZQAdvanceForm::partyTyped(CBMergeEdit* field)
{
    // A stored supplier advance keeps the supplier's name as stored.
    if (m_kind.supplier && !IsNewRecord())
        return;
    const QString code = field->GetData().trimmed();
    CQRowset rs(DataSource());
    // SaleCode is selected for customers only, so it may be read only behind the same supplier
    // test.
    const bool found = !code.isEmpty()
        && rs.Open(QStringLiteral("SELECT Code, Name1, Name2%1 FROM %2 WHERE Code = ?")
                       .arg(m_kind.supplier ? QString() : QStringLiteral(", SaleCode"), m_kind.partyTable),
                   {code})
        && !rs.IsEOF();
    if (found) {
        SetDlgItemText(m_kind.nameId, partyName(rs));
        // The customer's salesman is a default here: one already chosen stays.
        if (!m_kind.supplier && Code(IDC_SALE).isEmpty())
            Field(IDC_SALE)->SetComboData(rs.GetFieldValue("SaleCode").trimmed());
        return;
    }
    SetDlgItemText(m_kind.nameId, QString());
    if (code.isEmpty())
        return;
    if (!m_kind.supplier)
        Field(IDC_SALE)->ClearData();
    RefuseKey(m_kind.wrongParty);
    field->ClearData();
    GotoDlgCtrl(m_kind.partyId);
}

void ZQAdvanceForm::partyLookup(CBMergeEdit* field)
{
    CExQList list(this);
    const QString typed = field->GetData().trimmed();
    // Text already typed narrows the list to the codes that begin with it. The filter is plain SQL
    // text without parameters, so the value has to be escaped for LIKE and quoted.
    if (!typed.isEmpty())
        list.SetExFilter(QStringLiteral("Code LIKE %1%2").arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape)));
    CQRowset picked(DataSource());
    if (!list.Browse2(picked, m_kind.partyListKey, QString()) || picked.IsEOF())
        return;
    const QString code = picked.GetFieldValue(QStringLiteral("Code")).trimmed();
    field->SetData(code);
    field->setFocus();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Code, Name1, Name2%1 FROM %2 WHERE Code = ?")
                     .arg(m_kind.supplier ? QString() : QStringLiteral(", SaleCode"), m_kind.partyTable),
                 {code})
        || rs.IsEOF())
        return;
    SetDlgItemText(m_kind.nameId, partyName(rs));
    // Unlike a typed code, a choice from the list replaces the salesman even when one is already
    // set.
    if (!m_kind.supplier)
        Field(IDC_SALE)->SetComboData(rs.GetFieldValue("SaleCode").trimmed());
}

void ZQAdvanceForm::advanceLookup(CBMergeEdit* field)
{
    CExQList list(this);
    // Advances with something open, of the partner shown when there is one.
    QString filter = QStringLiteral(" BillBalance > 0.0 AND COALESCE(IsCancel, 0) = 0 ");
    const QString party = Code(m_kind.partyId);
    if (!party.isEmpty())
        filter += QStringLiteral(" AND %1 LIKE %2%3")
                      .arg(m_kind.partyColumn, ZQQuote(ZQLikeStartsWith(party)), QLatin1String(kZQLikeEscape));
    list.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (list.Browse2(rs, m_kind.advanceListKey, QString()) && !rs.IsEOF()) {
        field->SetData(rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
        // The form is filled at once, without waiting for the field to lose the focus.
        TakeAdvance(field->GetData().trimmed());
        field->setFocus();
    }
}

// Copies the partner, codes, currency and amounts of the advance into the refund. An empty or
// unknown number returns false before anything is changed. Whether the advance is cancelled is
// tested only on saving, in OnCheckStored.
bool ZQAdvanceForm::TakeAdvance(const QString& advanceNo)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (advanceNo.isEmpty()
        || !rs.Open(QStringLiteral("SELECT %1, SaleCode, ProjectCode, AllocateCode, DepartCode, CurrencyCode, ExchangeRate,"
                                   " NetAmount, BillBalance FROM %2 WHERE DocNo = ?")
                        .arg(m_kind.partyColumn, m_kind.advanceTable),
                    {advanceNo})
        || rs.IsEOF())
        return false;
    const QString party = rs.GetFieldValue(1).trimmed();
    Field(m_kind.partyId)->SetData(party);
    SetDlgItemText(m_kind.nameId, m_kind.supplier ? GetApName(party) : GetArName(party));
    // The numbers are positions in the SELECT above, counted from 1: 1 is the partner, 7 the rate,
    // 8 the net amount and 9 the open balance. A column added in the middle shifts them all.
    const std::pair<int, int> combos[] = {{IDC_SALE, 2}, {IDC_PROJECT, 3}, {IDC_ALLOCATE, 4}, {IDC_DEPART, 5}, {IDC_CURRENCY, 6}};
    for (const auto& [id, column] : combos)
        Field(id)->SetComboData(rs.GetFieldValue(column).trimmed());
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(7));
    ZQFormFields::SetNumber(*this, m_kind.advanceAmountId, rs.GetFieldValueDouble(8), digits);
    ZQFormFields::SetNumber(*this, m_kind.advanceBalanceId, rs.GetFieldValueDouble(9), digits);
    // The debt comes from the partner's own row, not from the advance, so it is the figure of
    // today.
    ZQFormFields::SetNumber(*this, m_kind.partyDebtId,
                            MoneyValue(OLEDBGetTableData(m_kind.partyTable, QStringLiteral("Code"), QStringLiteral("DebtAmount"), party),
                                       digits),
                            digits);
    return true;
}

// Handles the events of the fields. The two lookups known here are served directly and other
// lookups go to OnOwnNotify. Everything else passes through OnOwnNotify first and then through the
// shared rules, of which at most one applies.
void ZQAdvanceForm::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP) {
        if (!m_kind.refund && id == m_kind.partyId)
            partyLookup(field);
        else if (m_kind.refund && id == m_kind.advanceId)
            advanceLookup(field);
        else
            OnOwnNotify(field, code);
        return;
    }
    OnOwnNotify(field, code);
    // Choosing a currency acts at once; other fields act only when they are left with a change, so
    // stepping through the form does not replace values entered by hand.
    const bool chosen = code == FN_SELCHANGE && id == IDC_CURRENCY;
    if (!chosen && !(code == FN_KILLFOCUS && field->IsChanged()))
        return;
    if (!m_kind.refund && id == m_kind.partyId) {
        partyTyped(field);
        return;
    }
    if (m_kind.refund && id == m_kind.advanceId) {
        // An unknown number changes nothing; the save then finds no partner.
        TakeAdvance(field->GetData().trimmed());
        return;
    }
    // Nothing of an advance being entered is used yet, so its balance simply mirrors the amount.
    // On a stored and confirmed advance the loaded amount is put back instead.
    if (!m_kind.refund && id == m_kind.amountId) {
        if (m_loadedConfirm == 1 && !IsNewRecord()) {
            // What is used of a confirmed advance is not typed over.
            RefuseKey("NOT_SAVE_ISCONFIRM");
            ZQFormFields::SetNumber(*this, m_kind.amountId, m_loadedNet);
        } else {
            ZQFormFields::SetNumber(*this, m_kind.balanceId, Amount());
        }
        return;
    }
    switch (id) {
    // Credit days and due date work each other out. OnInitialUpdate sets these two fields up for
    // an advance only, which is why both cases test for a refund.
    case IDC_CREDITDAY:
        if (!m_kind.refund)
            Field(IDC_DUEDATE)->SetDate(Field(IDC_DOCDATE)->GetDate(), int(Field(IDC_CREDITDAY)->GetDouble()), 1);
        return;
    case IDC_DUEDATE: {
        // The reverse of the case above: the days are one less than what GetDateDiff gives between
        // document date and due date. Without a due date the days stay as they are.
        const QString due = ZQFormFields::StoredDate(*this, IDC_DUEDATE);
        if (!m_kind.refund && !due.isEmpty())
            SetDlgItemText(IDC_CREDITDAY, QString::number(GetDateDiff(ZQFormFields::StoredDate(*this, IDC_DOCDATE), due) - 1));
        return;
    }
    case IDC_CURRENCY: {
        // Clearing the currency keeps the rate as it stands; a chosen code brings its rate at 9
        // decimals.
        const QString currency = Code(IDC_CURRENCY);
        if (!currency.isEmpty())
            Field(IDC_RATE)->SetData(
                MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"), currency),
                           9));
        return;
    }
    default: return;
    }
}

// Runs when editing of the number ends. The edit accepts 20 characters more than docNoLength so
// that a number that is too long is noticed here: with a length of 15, a number of 18 is reported
// and loses its last 3.
void ZQAdvanceForm::numberTyped()
{
    const QString text = m_number->GetData();
    if (text.size() > m_kind.docNoLength) {
        RefuseKey("DOCNO_MORE_LENG");
        m_number->SetData(text.left(m_kind.docNoLength));
    }
}

// --- keys and commands --------------------------------------------------------------------------

void ZQAdvanceForm::EditMoney()
{
    // The money lines belong to a document number, so the dialog does not open without one.
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return;
    if (m_kind.Receives())
        EditReceiveMoneyLines(Amount(), 1, GetDlgItemText(IDC_REMARK), no, Code(m_kind.partyId));
    else
        EditPayMoneyLines(Amount(), 0, GetDlgItemText(IDC_REMARK), no, Code(m_kind.partyId));
}

// Lists what has drawn on an advance. A refund returns at once, because nothing draws on it.
void ZQAdvanceForm::ShowDocMovement()
{
    if (m_kind.refund)
        return;
    const QString no = m_number->GetData().trimmed();
    // The refunds of the advance and the settling lines that took it, both not cancelled.
    const QString settling = m_kind.supplier ? QStringLiteral("ZQPaymentSub") : QStringLiteral("ZQReceiptSub1");
    // The finished statement is handed over as text without parameters, so captions and number are
    // quoted into it.
    QString sql = QStringLiteral("SELECT DocDate, DocNo, %1 AS BillDesc, NetAmount AS XAmount FROM %2"
                                 " WHERE EarnestNo = %3 AND COALESCE(IsCancel, 0) = 0")
                      .arg(ZQQuote(ZQRes("20022")), m_kind.refundTable, ZQQuote(no));
    // A database without the settling table still shows the refunds. Both halves must deliver the
    // same four columns for the UNION, and the ORDER BY goes by position so that it covers the
    // whole result.
    if (DataSource().Dialect().TableExists(DataSource(), settling))
        sql += QStringLiteral(" UNION SELECT DocDate, DocNo, %1 AS BillDesc, PayAmount AS XAmount FROM %2"
                              " WHERE InvoiceNo = %3 AND TransState = 0 AND BillType = 8%4")
                   .arg(ZQQuote(ZQRes(m_kind.supplier ? "DEBT_PAYMENT" : "RECEIPT_PAYMENT")), settling, ZQQuote(no),
                        m_kind.supplier ? QStringLiteral(" AND COALESCE(IsCancel, 0) = 0") : QString());
    sql += QStringLiteral(" ORDER BY 1, 2");
    auto joined = [&no](const std::vector<const char*>& keys) {
        QString text;
        for (const char* k : keys)
            text += ZQRes(k);
        return text + QLatin1Char(' ') + no;
    };
    ZQShowDocMovement(this, sql, joined(m_kind.movementCaption), joined(m_kind.movementHeader));
}

// Returns 0 when nothing was done, otherwise the answer of CancelDocument. The loaded values give
// a quick refusal, for example when 700 of 1000 is still open; OnCheckStored tests the stored row
// again within the unit of work.
int ZQAdvanceForm::CancelAdvance()
{
    const QString no = m_number->GetData().trimmed();
    if (m_kind.refund || no.isEmpty() || IsNewRecord())
        return 0;
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // Confirmed, or something of it used: its money is no longer the advance's to cancel.
    if (m_loadedConfirm == 1 || !IsDoubleEqual(m_loadedBalance, m_loadedNet, ZQApp().AmountPoint)) {
        RefuseKey("CANNOT_CANCEL");
        return 0;
    }
    return CancelDocument(m_kind.table, no);
}

// Open to administrators and to users whose ZQOption[8] is 1. Others get a message, and 0 is
// returned.
int ZQAdvanceForm::ConfirmAdvance()
{
    const QString no = m_number->GetData().trimmed();
    if (m_kind.refund || no.isEmpty())
        return 0;
    if (!ZQApp().IsAdministrator() && ZQApp().ZQOption[8] != 1) {
        RefuseKey("NOT_CONFIRM_NO");
        return 0;
    }
    return ConfirmDocument(m_kind.table, no, QStringLiteral("DocNo"));
}

bool ZQAdvanceForm::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    // Ctrl and Shift mean something here only with F5. Every other combination returns false, so
    // keyPressEvent hands it to the base form.
    if ((ctrl || shift) && key != Qt::Key_F5)
        return false;
    switch (key) {
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F7: EditMoney(); return true;
    case Qt::Key_F12:
        ShowDocMovement();
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
        // The refund is taken back by deleting it: these keys are the framework's there.
        if (m_kind.refund)
            return false;
        // With Ctrl and Shift both held, the cancel wins. Plain F5, and F6, do nothing on an
        // advance but still return true, which keeps them from the base form.
        if (key == Qt::Key_F5 && ctrl)
            CancelAdvance();
        else if (key == Qt::Key_F5 && shift)
            ConfirmAdvance();
        return true;
    default: return false;
    }
}

void ZQAdvanceForm::keyPressEvent(QKeyEvent* e)
{
    if (OnKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// One set of actions serves both the context menu and the view commands, so the two cannot come to
// behave differently.
ZQPopupCommands ZQAdvanceForm::PopupCommands()
{
    return {[this](const QPoint& at) { OnInfoMenu(at); }, [this](const QPoint& at) { OnFunctionMenu(at); },
            [this] { ShowDocMovement(); }};
}

void ZQAdvanceForm::contextMenuEvent(QContextMenuEvent* e) { ZQRunContextPopup(*e, PopupCommands()); }

// Must accept the same ids that RunViewCommand can run: popup commands first, then those of the
// base form.
bool ZQAdvanceForm::HandlesViewCommand(quint32 id) const
{
    return ZQIsPopupCommand(id) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool ZQAdvanceForm::RunViewCommand(quint32 id)
{
    return ZQRunPopupCommand(id, PopupCommands()) || CMyEspeciallyFormView::RunViewCommand(id);
}

QList<QPair<QString, QString>> ZQAdvanceForm::TotalsLines() const
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const char* label, double value) { return qMakePair(QString::fromUtf8(label), MoneyType(value, d)); };
    QList<QPair<QString, QString>> out = ZQMoneyTotalsLines(*this, m_kind.Receives());
    if (m_kind.refund)
        out << line("TOT_NET$ยอดเงินสุทธิ", Amount());
    // The balance as loaded, not as typed since.
    out << line("TOT_BALANCE$ยอดคงเหลือ", m_loadedBalance);
    return out;
}

// RunFunction goes by position: the first entry opens the ledger lines and the last the money
// lines, whatever the kind. An entry added to either list has to stay between those two.
QStringList ZQAdvanceForm::FunctionMenu() const
{
    if (m_kind.refund || m_kind.supplier)
        return {ZQRes("F2GL"), ZQRes(m_kind.Receives() ? "F7_BL_RECEIVE" : "F7PAYMENT")};
    return {ZQRes("F2GL"), ZQRes("F3BILLTAX"), ZQRes("F6_TAX"), ZQRes("F7_BL_RECEIVE")};
}

// OnInfoMenu takes the first entry as the document's movement and the last as the totals, so both
// must keep their places in either list.
QStringList ZQAdvanceForm::InfoMenu() const
{
    if (m_kind.refund)
        return {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_SCR_EXAM"), ZQRes("SHOW_TOP_NUMBER_OTHER")};
    return {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")};
}

// The menu is built again to learn its length. An entry outside it, such as a negative one, is
// ignored.
void ZQAdvanceForm::RunFunction(int entry)
{
    const QStringList entries = FunctionMenu();
    if (entry < 0 || entry >= entries.size())
        return;
    if (entry == 0)
        EditGLEntries(0);
    else if (entry == entries.size() - 1)
        EditMoney();
    // The tax entries of the customer's advance have nothing to do: it carries no tax.
}

int ZQAdvanceForm::OnFunctionMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, FunctionMenu());
    RunFunction(chosen);
    return chosen;
}

int ZQAdvanceForm::OnInfoMenu(const QPoint& at)
{
    const QStringList entries = InfoMenu();
    const int chosen = ZQPopupChoice(this, at, entries);
    if (chosen == 0)
        ShowDocMovement();
    else if (chosen >= 0 && chosen == int(entries.size()) - 1)
        ZQPopupTotals(this, at, TotalsLines());
    return chosen;
}

// --- loading ----------------------------------------------------------------------------------------------

void ZQAdvanceForm::OnLoadData(CQRowset& rs)
{
    // Clearing comes first, so a row without a number leaves an empty form and not the remains of
    // the document before.
    OnClearData();
    const int digits = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    // In recall mode the stored document is only a template: its number and date are not taken,
    // and the date stays at the work date set by OnClearData.
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    const QString party = rs.GetFieldValue(m_kind.partyColumn).trimmed();
    if (m_kind.refund) {
        // The advance's present balance and the partner's debt, then the refund's own codes.
        const QString advance = rs.GetFieldValue("EarnestNo").trimmed();
        Field(m_kind.advanceId)->SetData(advance);
        // Must run before the fields below are filled: it writes the advance's partner, codes and
        // rate, which the refund's own stored values then replace.
        TakeAdvance(advance);
        // A template remembers no advance, so OnApply has no earlier one to mark again and
        // ConfirmSaveData treats the one shown as newly named.
        m_storedAdvance = pattern ? QString() : advance;
    }
    Field(m_kind.partyId)->SetData(party);
    SetDlgItemText(m_kind.nameId, m_kind.supplier ? GetApName(party) : GetArName(party));
    const struct {
        int id;
        const char* column;
    } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_SALE, "SaleCode"}, {IDC_CURRENCY, "CurrencyCode"},
                  {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}};
    for (const auto& c : combos)
        Field(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    if (!m_kind.refund) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(int(rs.GetFieldValueDouble(QStringLiteral("CreditDay")))));
        Field(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    }
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(m_kind.docGroupId, rs.GetFieldValue("BillGroup"));
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate")));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    // A document stored without a format keeps the default that OnClearData has set.
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    m_loadedNet = rs.GetFieldValueDouble(QStringLiteral("NetAmount"));
    // A template counts as wholly open: its balance is set to its net amount, since nothing of the
    // new document can be used yet.
    m_loadedBalance = pattern ? m_loadedNet : rs.GetFieldValueDouble(QStringLiteral("BillBalance"));
    ZQFormFields::SetNumber(*this, m_kind.amountId, m_loadedNet, digits);
    // For a refund the stored EarnestAmount replaces the net amount that TakeAdvance has just
    // shown, while the advance's balance stays the present one.
    if (m_kind.refund)
        ZQFormFields::SetNumber(*this, m_kind.advanceAmountId, rs.GetFieldValueDouble(QStringLiteral("EarnestAmount")), digits);
    else
        ZQFormFields::SetNumber(*this, m_kind.balanceId, m_loadedBalance, digits);
    OnOwnLoad(rs);
    if (pattern) {
        // A template gives a new document its codes and amounts, not its money or voucher lines.
        IsManualKey = 0;
        return;
    }
    // The base form's totals, filled through pointers. A table without one of the columns gives 0
    // for it. OnWriteHeader writes the same columns, so the two lists must be changed together.
    const std::pair<const char*, double*> totals[] = {
        {"ExcessAmount1", &ExcessAmount1},     {"ExcessAmount2", &ExcessAmount2}, {"OtherIncome", &OtherIncome},
        {"OtherExpense", &OtherExpense},       {"SumCashAmount", &SumCashAmount}, {"SumChqAmount", &SumChqAmount},
        {"SumCreditAmount", &SumCreditAmount}, {"ChargeAmount", &ChargeAmount},   {"SumBankAmount", &SumBankAmount},
        {"PettyCashAmount", &PettyCashAmount}, {"ChangeAmount", &ChangeAmount},   {"SumOfWTax", &SumOfWTax}};
    for (const auto& [column, value] : totals)
        *value = rs.FieldIndex(QLatin1String(column)) > 0 ? rs.GetFieldValueDouble(QLatin1String(column)) : 0.0;
    m_number->SetDuplicate(0);
    m_loadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    m_loadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    ShowDocStatus(m_loadedConfirm, m_loadedCancel, m_loadedBalance);
    const int moneyFrom = m_kind.refund ? kAdvanceRefundMoneyFrom : kAdvanceMoneyFrom;
    if (m_kind.Receives())
        LoadRecMoneyList(moneyFrom, no);
    else
        LoadPayMoneyList(moneyFrom, no);
    LoadGLTrans(no, m_kind.source);
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the checks -----------------------------------------------------------------------------------------

int ZQAdvanceForm::ConfirmSaveData()
{
    // Returns 1 to go on and 0 to stop. Checks on the fields and on the loaded values come before
    // the money check, and the question about the advance's cheques comes last. OnCheckStored
    // repeats those that depend on the stored row, because it may change between loading and
    // saving.
    const int digits = ZQApp().AmountPoint;
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (!date.isEmpty() && IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return RefuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // Renaming a stored document must not hit another one. Case is ignored, so changing only the
    // case of its own number is not taken for a duplicate.
    if (!IsNewRecord() && docNo.toUpper() != CurrentKey().toUpper()
        && !firstValue(DataSource(), QStringLiteral("SELECT DocNo FROM %1 WHERE DocNo = ?").arg(m_kind.table), {docNo}).isEmpty())
        return RefuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return RefuseKey(m_kind.noDate, IDC_DOCDATE);
    // A refund sends the cursor to the advance number, because its partner field is disabled and
    // is filled only from there.
    if (Code(m_kind.partyId).isEmpty())
        return RefuseKey(m_kind.noParty, m_kind.refund ? m_kind.advanceId : m_kind.partyId);
    if (!IsNewRecord()) {
        // The column is not present in every table, so the dialect is asked first; the query would
        // fail without it.
        const bool returned = !m_kind.refund && DataSource().Dialect().ColumnExists(DataSource(), m_kind.table, QStringLiteral("IsReturnMoney"))
            && firstValue(DataSource(), QStringLiteral("SELECT IsReturnMoney FROM %1 WHERE DocNo = ?").arg(m_kind.table), {CurrentKey()})
                       .toInt() == 1;
        if (returned)
            return RefuseKey("NOT_EDIT_BILLBALANCE");
        if (IsPostGL(0))
            return RefuseKey("CANNOT_SAVE_POSTGL");
        if (m_loadedCancel == 1)
            return RefuseKey("NOT_SAVE_ISCANCEL");
        if (m_loadedConfirm == 1)
            return RefuseKey("NOT_SAVE_ISCONFIRM");
        if (!m_kind.refund && !IsDoubleEqual(m_loadedBalance, m_loadedNet, digits))
            return RefuseKey("NOT_EDIT_BILLBALANCE");
        // Said before the money dialog asks for money to match a change the
        // save would refuse anyway (the save checks again in its unit of work).
        bool ok = false;
        // The stored number is used, since the field may already hold a new one. ok is not looked
        // at here: OnCheckStored makes the same call and stops on a failed read.
        const QString moved = ZQMovedPaperRefusal(DataSource(), onHandSide(), CurrentKey(), &MoneyList, &ok);
        if (!moved.isEmpty())
            return ZQFormFields::Refuse(this, *this, moved);
    }
    // When the money lines do not match the amount, the money dialog opens right after the
    // message. This save still ends here, and the user has to start it again.
    if (!IsPaymentBalanced(m_kind.Receives() ? 0 : 1, Amount())) {
        RefuseKey("AMOUNT_NOT_EQUAL_RECEIVE");
        EditMoney();
        return 0;
    }
    // Rounding comes first: with two decimals 0.004 counts as 0 and is refused.
    if (ZQRound(Amount(), digits) <= 0)
        return RefuseKey("CANNOT_SAVE_WORNG", m_kind.amountId);
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), m_kind.formatGroup);
    // A stored document that keeps its number is not asked about it, because the number would be
    // found in use by the document itself.
    if ((IsNewRecord() || docNo != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    // An advance given back whose cheque never brought its money (a
    // customer's returned or cancelled, the company's cancelled): the refund
    // asks first (once, when it names the advance).
    if (m_kind.refund) {
        const QString advance = Field(m_kind.advanceId)->GetData().trimmed();
        // Describes the advance and not this refund: its table, its money origin and its
        // direction, which is received for a customer and paid for a supplier.
        const ZQOnHandSide side{m_kind.advanceTable, m_kind.partyColumn, m_kind.supplier, kAdvanceMoneyFrom, !m_kind.supplier};
        // A stored refund that still names the advance it was loaded with does not ask again.
        if ((IsNewRecord() || advance != m_storedAdvance) && !ZQPayBackAnswered(this, DataSource(), side, advance))
            return 0;
    }
    return 1;
}

int ZQAdvanceForm::ConfirmDeleteData()
{
    // Works on the number of the stored document, because the number field may have been typed
    // over since. As in ConfirmSaveData, 0 stops the work.
    const QString no = CurrentKey();
    if (IsNewRecord() || no.isEmpty())
        return RefuseKey("CANNOT_DELETE");
    if (IsPostGL(0))
        return RefuseKey("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (CheckChqUsed(DataSource(), no, m_kind.refund ? kAdvanceRefundMoneyFrom : kAdvanceMoneyFrom, m_kind.Receives() ? 0 : 1))
        return RefuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    if (m_loadedCancel == 1)
        return RefuseKey("NOT_DELETE_ISCANCEL");
    if (m_loadedConfirm == 1)
        return RefuseKey("NOT_DELETE_ISCONFIRM");
    if (!m_kind.refund) {
        const bool returned = DataSource().Dialect().ColumnExists(DataSource(), m_kind.table, QStringLiteral("IsReturnMoney"))
            && firstValue(DataSource(), QStringLiteral("SELECT IsReturnMoney FROM %1 WHERE DocNo = ?").arg(m_kind.table), {no}).toInt() == 1;
        if (returned || !IsDoubleEqual(m_loadedBalance, m_loadedNet, ZQApp().AmountPoint))
            return RefuseKey("NOT_DELETE_BILLBALANCE");
    }
    // The question comes last, so the user is asked only when no check above stands in the way.
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the road -------------------------------------------------------------------------------------------------------

void ZQAdvanceForm::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    ZQSharedDocValues(*this, v, m_kind.partyId, m_kind.supplier);
    v.saleCode = Code(IDC_SALE);
}

// Tests the stored row again at the moment of the work. A broken rule is reported through
// road.Refuse before returning false; a failed read returns false without a message of its own.
bool ZQAdvanceForm::OnCheckStored(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const ZQRoadWork work = road.Work();
    if (!road.IsNew()) {
        // A refund or a settling line may have used the advance, or its voucher been posted, since it was loaded.
        const bool hasReturn = road.HasColumn(m_kind.table, QStringLiteral("IsReturnMoney"));
        CQRowset rs(ds);
        // Where IsReturnMoney does not exist a literal 0 takes its place, so the balance stays
        // column 4 and the net amount column 5.
        if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(IsPostGL, 0), %1, BillBalance, NetAmount FROM %2"
                                    " WHERE DocNo = ?")
                         .arg(hasReturn ? QStringLiteral("COALESCE(IsReturnMoney, 0)") : QStringLiteral("0"), m_kind.table),
                     {road.StoredNo()}))
            return false;
        if (!rs.IsEOF()) {
            const bool posted = rs.GetFieldValueInt(2) == 1;
            // An advance counts as used when it is confirmed, its money is marked as returned, or
            // its balance differs from its net amount. A refund is never used in this sense, so
            // for it only the posting counts.
            const bool used = !m_kind.refund
                && (rs.GetFieldValueInt(1) == 1 || rs.GetFieldValueInt(3) == 1
                    || !IsDoubleEqual(rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5), ZQApp().AmountPoint));
            // Posting is tested before use, so a document that is both gets the posting message on
            // a save or delete. A cancel has one message for both.
            const char* refusal = nullptr;
            if (work == ZQRoadWork::Cancel)
                refusal = posted || used ? "CANNOT_CANCEL" : nullptr;
            else if (work == ZQRoadWork::Save)
                refusal = posted ? "CANNOT_SAVE_POSTGL" : used ? "NOT_SAVE_ISCONFIRM" : nullptr;
            else
                refusal = posted ? "CANNOT_DELETE_POSGL" : used ? "NOT_DELETE_ISCONFIRM" : nullptr;
            if (refusal) {
                road.Refuse(ZQRes(refusal));
                return false;
            }
        }
        // A cheque the document took (paid) that a status document has moved
        // on or cancelled since, or a card slip it took that has been cashed
        // or cancelled, stays where that document put it: the document would
        // take it away or write it back on hand.
        bool ok = false;
        // Only a save has new money lines to set against the stored ones; cancel and delete pass
        // null.
        const QString moved = ZQMovedPaperRefusal(ds, onHandSide(), road.StoredNo(), work == ZQRoadWork::Save ? &MoneyList : nullptr, &ok);
        if (!ok)
            return false;
        if (!moved.isEmpty()) {
            road.Refuse(moved);
            return false;
        }
    }
    if (m_kind.refund && work == ZQRoadWork::Save) {
        // The advance refunded must be there and not cancelled.
        bool ok = false;
        // COALESCE gives at least 0 for a row that exists, so an empty answer with ok set means
        // that there is no such advance.
        const QString cancelled =
            firstValue(ds, QStringLiteral("SELECT COALESCE(IsCancel, 0) FROM %1 WHERE DocNo = ?").arg(m_kind.advanceTable),
                       {Field(m_kind.advanceId)->GetData().trimmed()}, &ok);
        if (!ok)
            return false;
        if (cancelled.isEmpty() || cancelled.toInt() == 1) {
            road.Refuse(ZQRes(m_kind.notOpen));
            return false;
        }
    }
    return true;
}

// The document's own side. The checks for moved cheques and slips and the counter moves all take
// it from here, so they look at the same lines.
ZQOnHandSide ZQAdvanceForm::onHandSide() const
{
    return {m_kind.table, m_kind.partyColumn, m_kind.supplier, m_kind.refund ? kAdvanceRefundMoneyFrom : kAdvanceMoneyFrom,
            m_kind.Receives()};
}

// The sign is the direction: -1 takes the stored papers off the partner's counters, +1 puts them
// on.
bool ZQAdvanceForm::moveOnHand(ZQDocRoad& road, const QString& docNo, int sign)
{
    return ZQMoveStoredOnHand(*this, road.DataSource(), onHandSide(), docNo, sign);
}

bool ZQAdvanceForm::OnTakeBack(ZQDocRoad& road)
{
    // The stored cheques and card slips leave the partner's counters, on a
    // cancel too: its cheques stay in the register marked cancelled, out of
    // what the partner holds, and its card slips leave the register.
    if (road.IsNew())
        return true;
    // The stored number is used because this save may be giving the document a new one; OnApply
    // adds under the new number.
    return moveOnHand(road, road.StoredNo(), -1);
}

bool ZQAdvanceForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    // Rounded once, so the amount columns and the refund's EarnestBalance rest on the same figure.
    const double amount = ZQRound(Amount(), digits);
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(m_kind.partyColumn, Code(m_kind.partyId));
    const std::pair<const char*, int> codes[] = {{"DepartCode", IDC_DEPART},     {"SaleCode", IDC_SALE},
                                                 {"CurrencyCode", IDC_CURRENCY}, {"AllocateCode", IDC_ALLOCATE},
                                                 {"ProjectCode", IDC_PROJECT}};
    for (const auto& [column, id] : codes)
        f.AddFieldForSave(QString::fromLatin1(column), Code(id));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(m_kind.docGroupId).trimmed());
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    // A rate that is empty, zero or negative is stored as 1, so the stored rate is positive.
    const double rate = Field(IDC_RATE)->GetDouble();
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    // All of these take the same amount, as far as the table has the column. For an advance this
    // sets the balance to the full amount, which is right only because a used advance has been
    // refused before.
    QStringList amounts = {QStringLiteral("TotalAmount"), QStringLiteral("NetAmount"), QStringLiteral("BillBalance"),
                           QStringLiteral("BeforeTaxAmount")};
    if (m_kind.refund) {
        f.AddFieldForSave(QStringLiteral("EarnestNo"), Field(m_kind.advanceId)->GetData().trimmed());
        // An advance of 1000 with a refund of 300 stores EarnestAmount 1000 and EarnestBalance
        // 700.
        const double advance = ZQFormFields::Number(*this, m_kind.advanceAmountId);
        f.AddFieldForSave(QStringLiteral("EarnestAmount"), advance, digits);
        f.AddFieldForSave(QStringLiteral("EarnestBalance"), ZQRound(advance - amount, digits), digits);
    } else {
        f.AddFieldForSave(QStringLiteral("CreditDay"), int(Field(IDC_CREDITDAY)->GetDouble()));
        f.AddFieldForSave(QStringLiteral("DueDate"), ZQFormFields::StoredDate(*this, IDC_DUEDATE), ZQFIELD_DATE);
        // Saved only while nothing of it is used: all of it is open.
        f.AddFieldForSave(QStringLiteral("IsConfirm"), 0);
    }
    for (const QString& column : amounts)
        if (road.HasColumn(m_kind.table, column))
            f.AddFieldForSave(column, amount, digits);
    const std::pair<const char*, double> totals[] = {
        {"ExcessAmount1", ExcessAmount1},     {"ExcessAmount2", ExcessAmount2}, {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense},       {"SumCashAmount", SumCashAmount}, {"SumChqAmount", SumChqAmount},
        {"SumCreditAmount", SumCreditAmount}, {"ChargeAmount", ChargeAmount},   {"SumBankAmount", SumBankAmount},
        {"PettyCashAmount", PettyCashAmount}, {"ChangeAmount", ChangeAmount},   {"SumOfWTax", SumOfWTax}};
    for (const auto& [column, value] : totals)
        if (road.HasColumn(m_kind.table, QLatin1String(column)))
            f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    // The kind's hook comes after the shared columns are in the script, so it can add its own to
    // them.
    OnOwnWrite(f);
    return true;
}

bool ZQAdvanceForm::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    switch (road.Work()) {
    case ZQRoadWork::Cancel:
        // A cancelled advance has nothing open.
        return ds.Execute(QStringLiteral("UPDATE %1 SET BillBalance = 0 WHERE DocNo = ?").arg(m_kind.table), {road.StoredNo()}) >= 0;
    // Once a refund is gone, the advance it took from is marked anew from its balance. That
    // balance must already have its amount back, or the advance would stay confirmed.
    case ZQRoadWork::Delete:
        return !m_kind.refund || ZQMarkAdvanceUse(ds, m_kind.advanceTable, m_storedAdvance);
    case ZQRoadWork::Save: break;
    }
    // The counterpart of OnTakeBack: a paper taken off under the stored number and put back under
    // the saved one leaves the counters as they were.
    if (!moveOnHand(road, road.DocNo(), +1))
        return false;
    if (!m_kind.refund)
        return true;
    // The advances the refund took from before and takes from now: confirmed while anything of them is used.
    const QString now = Field(m_kind.advanceId)->GetData().trimmed();
    // For a refund moved from advance A to advance B, A loses its mark if nothing else uses it and
    // B gets one. A new refund has an empty m_storedAdvance, for which the first call succeeds
    // without writing. When the advance is unchanged, one call is enough.
    return ZQMarkAdvanceUse(ds, m_kind.advanceTable, m_storedAdvance)
        && (now == m_storedAdvance || ZQMarkAdvanceUse(ds, m_kind.advanceTable, now));
}

// --- printing ---------------------------------------------------------------------------------------------------------

int ZQAdvanceForm::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The table name in front keeps the column unambiguous in a query that joins other tables.
    keyField = m_kind.table + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long ZQAdvanceForm::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Table 0 is the document itself, with its one row. A refund reports no rows for other tables,
    // while an advance leaves them to the base form.
    if (m_kind.refund)
        return table == 0 ? 1 : 0;
    return table == 0 ? 1 : CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
}

int ZQAdvanceForm::GetFormData(QString& variable, int lastPage)
{
    // The variable comes in as a name and goes out as the text to print; 1 ends the search. The
    // first match wins, so the order counts: amounts in money format, the refund's names, the
    // partner's card, plain columns of the document, then the base form.
    CQRowset& rs = PrintRowset();
    const int d = ZQApp().AmountPoint;
    // These names are caught before the plain columns so that they print in money format. One that
    // the table lacks prints as zero.
    static const char* const amounts[] = {"TOTALAMOUNT",   "NETAMOUNT",     "SUMOFWTAX",       "EXCESSAMOUNT1",
                                          "EXCESSAMOUNT2", "BILLBALANCE",   "PETTYCASHAMOUNT", "SUMCASHAMOUNT",
                                          "SUMCHQAMOUNT",  "SUMCREDITAMOUNT", "SUMBANKAMOUNT", "EARNESTAMOUNT",
                                          "EARNESTBALANCE"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            // The name is overwritten by the value here, so the loop must be left at once; going
            // on would compare the printed amount with the remaining names.
            variable = MoneyType(rs.FieldIndex(variable) > 0 ? rs.GetFieldValueDouble(variable) : 0.0, d);
            return 1;
        }
    const QString party = rs.GetFieldValue(m_kind.partyColumn).trimmed();
    // A refund answers to the customer's and the supplier's names alike, so either one prints the
    // partner of this document.
    if (m_kind.refund) {
        if (variable == QLatin1String("REFDOCNO") || variable == QLatin1String("EARNESTNO")) {
            variable = rs.GetFieldValue("EarnestNo").trimmed();
            return 1;
        }
        if (variable == QLatin1String("ARCODE") || variable == QLatin1String("APCODE")) {
            variable = party;
            return 1;
        }
        if (variable == QLatin1String("ARNAME") || variable == QLatin1String("APNAME")) {
            variable = m_kind.supplier ? GetApName(party) : GetArName(party);
            return 1;
        }
        if (!m_kind.supplier && refundPrintVariable(variable, party))
            return 1;
    }
    if (m_kind.supplier ? ZQSupplierPrintVariable(variable, rs) : ZQCustomerPrintVariable(variable, rs))
        return 1;
    if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
        return 1;
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// What the customer's refund prints beyond its own columns: the withholding
// tax kept with it, its amount in words, and the customer's card by ArCode.
bool ZQAdvanceForm::refundPrintVariable(QString& variable, const QString& customer)
{
    CQRowset& rs = PrintRowset();
    const int d = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (variable == QLatin1String("BASE_WTAX")) {
        CQRowset sum(DataSource());
        const bool read = sum.Open(QStringLiteral("SELECT SUM(BaseOfTax) FROM ZQAPWTaxList WHERE SaveFrom = 0 AND DocNo = ?"), {no})
                          && !sum.IsEOF();
        variable = MoneyType(read ? sum.GetFieldValueDouble(1, d) : 0.0, d);
        return true;
    }
    // A table without the column counts as no withholding tax, and the two wordings below then
    // spell out 0.
    const double wtax = rs.FieldIndex(QStringLiteral("SumOfWTax")) > 0 ? rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"), d) : 0.0;
    if (variable == QLatin1String("WTAX_AMOUNT_WORD")) {
        variable = XMoneyWord(wtax, 1);
        return true;
    }
    if (variable == QLatin1String("WTAX_AMOUNT_WORD_ENG")) {
        variable = XMoneyEngWord(wtax, 0);
        return true;
    }
    // The refund's form names the customer's address, telephone and fax as a
    // supplier's; the address is the customer's billing address.
    static const std::pair<const char*, const char*> columns[] = {
        {"ARNAME1", "Name1"},         {"AR_NAME1", "Name1"},             {"ARNAME2", "Name2"},  {"AR_NAME2", "Name2"},
        {"APADDRESS", "BillAddress"}, {"_AP_BILL_ADDRESS", "BillAddress"}, {"APTEL", "Telephone"}, {"APFAX", "Fax"}};
    for (const auto& [name, column] : columns)
        if (variable == QLatin1String(name)) {
            // The lookup goes by the customer's code from the document, so the card prints as it
            // stands now and not as it was when the refund was saved.
            variable = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QLatin1String(column), customer);
            return true;
        }
    return false;
}

int ZQAdvanceForm::TableData(CZQTableItem* item, const QString& tableName)
{
    // Each list is filled for the kinds that have it: ledger lines for advances, withholding tax
    // for the customer's refund. Every other case, a null item included, adds nothing here and
    // still returns 1.
    if (!item)
        return 1;
    if (tableName == QLatin1String("SLIP_TABLE") && !m_kind.refund)
        FillPrintGLLines(item, PrintRowset().GetFieldValue("DocNo"), PrintRowset().GetFieldValue("GLFormat"), m_kind.source);
    // The customer's refund lists the withholding tax kept with it.
    if (tableName == QLatin1String("WTAX_TABLE") && m_kind.refund && !m_kind.supplier)
        FillPrintAPWTaxLines(item, 0, PrintRowset().GetFieldValue("DocNo"));
    return 1;
}

void ZQAdvanceForm::UpdatePrintLog(const QString& from, const QString& to)
{
    // The print count is raised for the range given, while the log entry carries the first number
    // and the date shown on the form.
    IncPrintCount(from, to, m_kind.table, QString());
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_kind.logForm, ZQFormFields::StoredDate(*this, IDC_DOCDATE), from, 0);
}
