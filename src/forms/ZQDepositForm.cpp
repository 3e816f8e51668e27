/*
 * Runs one entry form for deposits taken from customers and deposits paid to suppliers, the
 * differences coming from a ZQDepositKind and from hook methods such as OnOwnLoad and OnOwnWrite.
 * Field notifications recalculate tax, total, net and balance, and SyncTaxLine carries the result
 * into the tax line that is stored. A save first passes ConfirmSaveData on the screen values; the
 * document road then calls OnCheckStored, OnTakeBack, OnWriteHeader and OnApply, which judge the
 * stored record again. The m_loaded members hold the state as it was read, so they serve the early
 * messages while the road's checks decide on current data. The end of the code fills printed forms
 * and looks up partner details for them.
 */
#include "ZQDepositForm.h"
#include "ZQFormFields.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CMyDlgDocMovement.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQDocumentRoad.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using D = ZQDepositForm;
using K = ZQFormFields::FieldKind;

// The fields both deposits have; the form's own follow from row 9.
std::vector<ZQFormFields::FieldPlace> commonFields(const ZQDepositKind& k)
{
    // The last two numbers of an entry are its grid row and column. Entries come in pairs, at
    // columns 0 and 2, and the common rows run from 0 to 10. OnClearData walks this same list, so
    // a field added here is laid out and also emptied with the rest.
    std::vector<ZQFormFields::FieldPlace> f = {
        {D::IDC_DOCNO, K::Number, k.numberLabel, 0, 0},      {D::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {D::IDC_TAXNO, K::Edit, "TAXNO", 1, 0},              {D::IDC_TAXDATE, K::Edit, "TAXDATE", 1, 2},
        {k.partyId, K::Edit, k.partyLabel, 2, 0},            {k.nameId, K::Display, nullptr, 2, 2},
        {D::IDC_DEPART, K::Edit, "DEPART", 3, 0},            {D::IDC_PROJECT, K::Edit, "PROJECT", 3, 2},
        {D::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 0},    {D::IDC_DOCGROUP, K::Edit, "DOCGROUP", 4, 2},
        {D::IDC_CREDITDAY, K::Edit, k.creditLabel, 5, 0},    {D::IDC_DUEDATE, K::Edit, k.dueLabel, 5, 2},
        {D::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 6, 0},   {D::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {D::IDC_REMARK, K::Edit, "REMARK", 7, 0},            {D::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 7, 2},
        {D::IDC_TAXRATE, K::Edit, "TAXRATE", 8, 0},          {D::IDC_BEFORETAX, K::Edit, "BEFORE_TAX_AMOUNT", 8, 2},
        {D::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 0},      {D::IDC_TOTAL, K::Edit, "SUMTAXAMOUNT", 9, 2},
        {D::IDC_NET, K::Edit, "NET_AMOUNT", 10, 0},          {D::IDC_BALANCE, K::Edit, "DEPOSIT_BALANCE", 10, 2},
    };
    // Each extra field is copied before its row is shifted, so the kind's own list stays as it is
    // and can be used again on every call. Extra rows count from 0: an extra placed on row 0 lands
    // on row 11, just under the net and balance fields.
    for (ZQFormFields::FieldPlace p : k.extraFields) {
        p.row += 11;
        f.push_back(p);
    }
    return f;
}

// An empty answer can mean no row, an empty value or a failed statement; only ok tells a failure
// from the others, so callers that must know the difference pass it.
QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok = nullptr)
{
    return ZQFirstValue(ds, sql, params, ok);
}

} // namespace

// Declares to the document road what the deposit stores and which documents may use it, then lays
// out the fields. The kind is copied into m_kind first, and everything after it reads that copy.
// Input tax, payable withholding tax and paid money go with a supplier; output tax, receivable
// withholding tax and received money go with a customer.
ZQDepositForm::ZQDepositForm(const ZQDepositKind& kind) : CMyEspeciallyFormView(kind.templateId), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(ZQRes(m_kind.titleKey));
    SetConfigKey(m_kind.configKey);
    SetHelpKey(m_kind.helpKey);
    SetUserAuthorization(m_kind.command);
    SetMainTable(m_kind.table);
    SetKeyField(QStringLiteral("DocNo"));
    ZQDocumentDecl decl(m_kind.table);
    decl.Number(IDC_DOCNO).Dated(IDC_DOCDATE).GLLines().Voucher(m_kind.glGroup, m_kind.source)
        .Log(m_kind.templateId, QString::fromLatin1(m_kind.logSave), QString::fromLatin1(m_kind.logDelete),
             QString::fromLatin1(m_kind.logCancel));
    if (m_kind.supplier)
        decl.InputTax(0, m_kind.source).PayableWTax(0).PaidMoney(0);
    else
        decl.OutputTax(0, m_kind.source).ReceivableWTax(0).ReceivedMoney(0);
    // Every tax line's number (the field's among them) is given once: checked
    // inside the save, under the number's lock.
    decl.TaxNumber(IDC_TAXNO);
    // A bill using the deposit, and a supplier's credit note lowering what is
    // left of it: asked among the form's own checks, in their order.
    QList<ZQDocTaker> takers{{m_kind.useTable, QStringLiteral("DepositNo"), QString()}};
    // Only a supplier deposit can also be lowered by a credit note, so ZQInvStkRefund counts as a
    // taker just for that kind, and just its rows of BillType 8 that are not cancelled. The two
    // columns named last are the ones the condition reads.
    if (m_kind.supplier)
        takers.append({QStringLiteral("ZQInvStkRefund"), QStringLiteral("InvoiceNo"), QStringLiteral("BillType = 8 AND COALESCE(IsCancel, 0) = 0"),
                       {QStringLiteral("BillType"), QStringLiteral("IsCancel")}});
    decl.TakenByAsked(takers, QStringLiteral("NOT_EDIT_BILLBALANCE"), QStringLiteral("NOT_DELETE_BILLBALANCE"),
                      QStringLiteral("CANNOT_CANCEL"));
    SetDocument(decl);

    // The list is kept in a variable because the last entry's row is needed again below to place
    // the stretching row. That works as long as the kind's last extra field is also its lowest
    // one.
    const std::vector<ZQFormFields::FieldPlace> fields = commonFields(m_kind);
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    // The tax invoice number draws its own running number: it stands where its plain field was laid.
    m_taxNumber = ZQFormFields::RunningNumberInPlace(this, *this, lay, IDC_TAXNO, [this] {
        // This callback reads m_taxNumber, which is assigned only when RunningNumberInPlace
        // returns, so it must not run during that call. Too long a number is reported and cut to
        // kDocNoLength first, and the amounts are then worked out from the cut text.
        const QString text = m_taxNumber->GetData();
        if (text.size() > kDocNoLength) {
            RefuseKey("TAXNO_MORE_LENG");
            m_taxNumber->SetData(text.left(kDocNoLength));
        }
        RecalcFromTaxNo();
    });
    lay->addWidget(DocStatusLabel(), 0, 4);
    // The empty row below the last field takes the spare height, which keeps the fields together
    // at the top. With no extra fields the last row is 10 and row 11 stretches.
    lay->setRowStretch(int(fields.back().row) + 1, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

ZQDepositForm::~ZQDepositForm() = default;

CBMergeEdit* ZQDepositForm::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

// Gives the code behind a list's choice rather than the text shown, which is what the stored
// columns need; a field without such a code gives its trimmed text.
QString ZQDepositForm::Code(int id) const
{
    return ZQFieldCode(*this, id);
}

double ZQDepositForm::Amount(int id) const { return ZQFormFields::Number(*this, id); }

// The company's AmountPoint sets the decimals for each value written this way, the tax rate
// included.
void ZQDepositForm::SetAmount(int id, double value) { ZQFormFields::SetNumber(*this, id, value, ZQApp().AmountPoint); }

// The result of Refuse is passed on so that a check can show its message and end in one statement:
// the checks below return it as their own answer, where 0 stops the work.
bool ZQDepositForm::RefuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

// A negative rate on the partner means that none was set, so the company's rate applies; a rate of
// 0 is a real rate and is kept. With a company rate of 7, own -1 gives 7 and own 0 gives 0, while
// tax type 2 gives 0 whatever the partner has.
double ZQDepositForm::PartyRate(double own, int taxType) const
{
    if (taxType == 2)
        return 0;
    return own < 0 ? ZQApp().TaxRate : own;
}

// Just one of the two amounts is open for typing, the one the other is worked out from: the total
// where VAT is included (type 1), the amount before tax for the other types. It has to be called
// again whenever the tax type is set by code.
void ZQDepositForm::EnableTypedAmount(int taxType)
{
    EnableControl(IDC_BEFORETAX, taxType != 1);
    EnableControl(IDC_TOTAL, taxType == 1);
}

// --- set-up, new record, clearing -------------------------------------------------------------------

void ZQDepositForm::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, m_kind.table);
    if (m_taxNumber) {
        m_taxNumber->OnInit(this, 0);
        m_taxNumber->SetRunningDate(ZQFormFields::NumberingDate());
        m_taxNumber->SetOption(ds, m_kind.table, TransConfig().taxFormat, ZQTransConfig::Codes(TransConfig().taxGroups),
                               QStringLiteral("TaxNo"));
    }
    // The order of these entries is the stored TaxType: 0 adds VAT to the amount, 1 takes it out
    // of the total, 2 is zero-rated. The calculations compare the index with these numbers, so
    // entries must not be reordered.
    Field(IDC_TAXTYPE)->InitialCombo(0, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")},
                                     QStringLiteral("MyDescription,X,150"));
    // The tax type chosen again sets the amounts and the balance by its rule again.
    Field(IDC_TAXTYPE)->SetNotifyEveryChoice(true);
    Field(m_kind.partyId)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    for (int id : {int(IDC_DOCDATE), int(IDC_TAXDATE)})
        Field(id)->InitialDate(0, 8);
    Field(IDC_DUEDATE)->InitialDate(0, 2);
    Field(IDC_CREDITDAY)->InitialNumber(0, 0, 1);
    for (int id : {int(IDC_TAXRATE), int(IDC_BEFORETAX), int(IDC_TAXAMOUNT), int(IDC_TOTAL), int(IDC_NET), int(IDC_BALANCE)})
        Field(id)->InitialNumber(0, app.AmountPoint, 1);
    // The exchange rate keeps nine decimals here, on loading and on saving, not the decimals of
    // amounts, since a rounded rate would change every converted tax line.
    Field(IDC_RATE)->InitialNumber(0, 9, 1);
    // Net and balance are results: writeNet and the calculation methods fill them, so the user
    // cannot type there.
    for (int id : {int(IDC_NET), int(IDC_BALANCE)})
        Field(id)->SetReadOnly(true);
    const struct {
        int id;
        const char* table;
    } combos[] = {{IDC_DEPART, "ZQDepartment"}, {IDC_PROJECT, "ZQProject"}, {IDC_ALLOCATE, "ZQAllocate"}};
    for (const auto& c : combos)
        Field(c.id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    Field(IDC_CURRENCY)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name, ExchangeRate FROM ZQCurrency ORDER BY Code"));
    // Without the multi-currency option both fields are locked, and SyncTaxLine then leaves the
    // amounts unconverted.
    for (int id : {int(IDC_CURRENCY), int(IDC_RATE)})
        EnableControl(id, app.IsMultiCurrency != 0);
    // The rate and the tax are typed only by a user who may edit tax.
    if (ZQDlgOptions().IsUserEditTax == 0)
        for (int id : {int(IDC_TAXRATE), int(IDC_TAXAMOUNT)})
            EnableControl(id, false);
    // The last value of each entry follows the sort of column: 0 for the date, 2 for the number of
    // days, 1 for the text columns.
    const struct {
        const char* column;
        const char* caption;
        int kind;
    } editable[] = {{"DepartCode", "DEPARTCODE", 1}, {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                    {"CreditDay", "CREDITDAY", 2},   {"DueDate", "ASSIGN_DATE", 0},      {"MyDescription", "REMARK", 1},
                    {"BillGroup", "DOCGROUP", 1}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
    // Clearing comes after all fields are set up, because it puts default values into the tax type
    // list and the date fields. A new record begins after that, since OnBeginNewRecord proposes a
    // number only where the number field is empty.
    OnClearData();
    OnBeginNewRecord();
}

void ZQDepositForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is proposed only when a numbering format is set and nothing stands in the field
    // yet, so a number already there is not replaced. The tax invoice number starts as a copy of
    // the proposed document number.
    if (m_number && !TransConfig().docFormat.isEmpty() && m_number->GetData().trimmed().isEmpty()) {
        m_number->RunningAgain(QString());
        if (m_taxNumber)
            m_taxNumber->SetData(m_number->GetData());
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void ZQDepositForm::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    const CZQSWinApp& app = ZQApp();
    // The lines are cleared along with the header, because OnLoadData also starts here and the
    // lines of the document shown before must not mix with the next one. The m_loaded flags go
    // back to zero for the same reason: a confirmed or used deposit would otherwise block work on
    // the next one.
    ClearTaxLines();
    ClearWTaxLines();
    ClearMoneyLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), m_kind.formatGroup);
    m_loadedBalance = m_loadedNet = m_partyRate = 0;
    m_loadedCancel = m_loadedConfirm = m_loadedReturned = 0;
    m_loadedUsed = false;
    if (m_number)
        m_number->ClearData();
    if (m_taxNumber) {
        m_taxNumber->ClearData();
        m_taxNumber->SetDuplicate(0);
    }
    for (const ZQFormFields::FieldPlace& f : commonFields(m_kind)) {
        // Both running numbers were cleared through their own objects above, so the loop passes
        // over them. A field that is not a CBMergeEdit yields a null pointer and is emptied as
        // plain text.
        if (f.id == IDC_DOCNO || f.id == IDC_TAXNO)
            continue;
        if (CBMergeEdit* e = Field(f.id))
            e->ClearData();
        else
            SetDlgItemText(f.id, QString());
    }
    // New documents start on the work date set in the options, not on today's date. Without a work
    // date both date fields stay empty, and ConfirmSaveData then asks for the document date.
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    for (int id : {int(IDC_DOCDATE), int(IDC_TAXDATE)})
        if (work.isEmpty())
            Field(id)->ClearData();
        else
            Field(id)->SetDate(QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    // The configured type is forced into 0 to 2, the choices the list has: 5 becomes 2, and a
    // missing or unreadable setting becomes 0.
    Field(IDC_TAXTYPE)->SetComboData(qBound(0, firstValue(DataSource(), QStringLiteral("SELECT DefaultTaxType FROM ZQConfigurations"), {}).toInt(), 2));
    SetAmount(IDC_TAXRATE, app.TaxRate);
    // This must follow the setting of the tax type, since it opens the amount field that belongs
    // to the type now chosen. The form's own clearing comes last, so it can replace any of the
    // common defaults.
    EnableTypedAmount(Field(IDC_TAXTYPE)->GetComboIndex());
    OnOwnClear();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the fields ---------------------------------------------------------------------------------------

bool ZQDepositForm::readParty(const QString& code, CQRowset& rs)
{
    // Only customers are asked for a sales person, a tax type and a currency, so OnPartyFound must
    // not expect those columns for a supplier. An empty code, a failed query and an unknown code
    // all give false; on true the rowset stands on the partner's row, ready for the caller to
    // read.
    const QString own = m_kind.supplier ? QString() : QStringLiteral(", SaleCode, TaxType, HomeCurCode");
    return !code.isEmpty()
        && rs.Open(QStringLiteral("SELECT Code, Name1, Name2, DefaultTaxRate, %1 AS CreditDays%2 FROM %3 WHERE Code = ?")
                       .arg(QLatin1String(m_kind.creditColumn), own, m_kind.partyTable),
                   {code})
        && !rs.IsEOF();
}

void ZQDepositForm::partyTyped(CBMergeEdit* field)
{
    // A stored supplier deposit keeps its supplier's name and rate as stored.
    if (m_kind.supplier && !IsNewRecord())
        return;
    // The second argument of OnPartyFound tells the two ways apart: false for a code typed here,
    // true for a partner picked in partyLookup.
    const QString code = field->GetData().trimmed();
    CQRowset rs(DataSource());
    if (readParty(code, rs)) {
        OnPartyFound(rs, false);
        return;
    }
    // The name, rate and credit terms of the partner entered before are removed, so they cannot be
    // saved under another code. An emptied field ends quietly there; a code that is not found is
    // also reported, cleared and given the focus again.
    SetDlgItemText(m_kind.nameId, QString());
    SetAmount(IDC_TAXRATE, ZQApp().TaxRate);
    for (int id : {int(IDC_CREDITDAY), int(IDC_DUEDATE)})
        Field(id)->ClearData();
    if (code.isEmpty())
        return;
    RefuseKey(m_kind.wrongParty);
    field->ClearData();
    GotoDlgCtrl(m_kind.partyId);
}

void ZQDepositForm::partyLookup(CBMergeEdit* field)
{
    CExQList list(this);
    const QString typed = field->GetData().trimmed();
    // What was typed narrows the list to codes that begin with it. The filter is a piece of SQL
    // text without parameters, so the value has to be quoted and given an escape character here.
    if (!typed.isEmpty())
        list.SetExFilter(QStringLiteral("Code LIKE %1%2").arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape)));
    CQRowset picked(DataSource());
    if (!list.Browse2(picked, m_kind.partyListKey, QString()) || picked.IsEOF())
        return;
    field->SetData(picked.GetFieldValue(QStringLiteral("Code")).trimmed());
    field->setFocus();
    // The picked row is used only for its code. The partner is read again through readParty, so
    // that OnPartyFound gets the same columns whether the code was typed or picked.
    CQRowset rs(DataSource());
    if (readParty(field->GetData().trimmed(), rs))
        OnPartyFound(rs, true);
}

void ZQDepositForm::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP && id == m_kind.partyId) {
        partyLookup(field);
        return;
    }
    // The form's own handler sees every notification except the partner lookup, including those
    // the common part ignores, and it runs before the common calculation.
    OnOwnNotify(field, code);
    if (code == FN_SELCHANGE && id == IDC_TAXTYPE) {
        OnTaxTypeChange();
        return;
    }
    const bool chosen = code == FN_SELCHANGE && id == IDC_CURRENCY;
    // Beyond this point only a currency chosen from the list or a field left with a changed value
    // counts. Passing through a field with the Tab key therefore recalculates nothing, and amounts
    // that were loaded or adjusted by hand stay as they are.
    if (!chosen && !(code == FN_KILLFOCUS && field->IsChanged()))
        return;
    const int digits = ZQApp().AmountPoint;
    if (id == m_kind.partyId) {
        partyTyped(field);
        return;
    }
    switch (id) {
    case IDC_DOCNO: {
        const QString text = GetDlgItemText(IDC_DOCNO);
        if (text.size() > kDocNoLength) {
            RefuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, text.left(kDocNoLength));
        }
        return;
    }
    case IDC_TAXDATE: SyncTaxLine(); return;
    case IDC_BEFORETAX: fromBeforeTax(); SyncTaxLine(); return;
    case IDC_TOTAL: fromTotal(); SyncTaxLine(); return;
    case IDC_TAXRATE:
        if (Field(IDC_TAXTYPE)->GetComboIndex() == 0)
            fromBeforeTax();
        else
            fromTotal();
        SyncTaxLine();
        return;
    case IDC_TAXAMOUNT: fromTaxAmount(); SyncTaxLine(); return;
    // Credit days and due date set each other, so the pair agrees whichever was changed last. An
    // emptied due date leaves the days as they stand.
    case IDC_CREDITDAY:
        Field(IDC_DUEDATE)->SetDate(Field(IDC_DOCDATE)->GetDate(), int(Field(IDC_CREDITDAY)->GetDouble()), 1);
        return;
    case IDC_DUEDATE: {
        const QString due = ZQFormFields::StoredDate(*this, IDC_DUEDATE);
        if (!due.isEmpty())
            SetDlgItemText(IDC_CREDITDAY,
                           QString::number(GetDateDiff(ZQFormFields::StoredDate(*this, IDC_DOCDATE), due) - 1));
        return;
    }
    // Choosing a currency copies its current rate from ZQCurrency into the rate field, where it
    // can still be typed over. An empty choice keeps the rate that is there.
    case IDC_CURRENCY: {
        const QString currency = Code(IDC_CURRENCY);
        if (!currency.isEmpty())
            Field(IDC_RATE)->SetData(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                                  QStringLiteral("ExchangeRate"), currency),
                                                9));
        return;
    }
    default: Q_UNUSED(digits) return;
    }
}

// --- amounts and tax ------------------------------------------------------------------------------------

void ZQDepositForm::writeNet(double total) { SetAmount(IDC_NET, ZQRound(total - SumOfWTax, ZQApp().AmountPoint)); }

// Adds VAT on top of the amount before tax. With 1000 at 7 percent the tax is 70 and the total
// 1070; with 30 withheld, writeNet then shows 1040. An amount of 1 or less changes nothing and
// gives false, which also keeps the callers from touching the balance.
bool ZQDepositForm::applyAdded(bool zeroTax)
{
    const int d = ZQApp().AmountPoint;
    const double b = Amount(IDC_BEFORETAX);
    if (b <= 1.0)
        return false;
    double s = b;
    // A deposit without a tax invoice number carries no VAT: the tax field is emptied and the
    // total equals the amount before tax. This is why a change of the number has to recalculate,
    // as RecalcFromTaxNo does.
    if (m_taxNumber->GetData().trimmed().isEmpty()) {
        Field(IDC_TAXAMOUNT)->ClearData();
    } else {
        const double t = zeroTax ? 0.0 : ZQRound(Amount(IDC_TAXRATE) * b * 0.01, d);
        SetAmount(IDC_TAXAMOUNT, t);
        s = b + t;
    }
    SetAmount(IDC_TOTAL, s);
    writeNet(s);
    return true;
}

// Takes VAT out of a total that includes it. With 1070 at 7 percent the tax is 7 * 1070 / 107 =
// 70, leaving 1000 before tax. When there is no tax number, copyWhenUntaxed decides whether the
// whole total is also written as the amount before tax.
bool ZQDepositForm::applyIncluded(bool copyWhenUntaxed)
{
    const int d = ZQApp().AmountPoint;
    const double s = Amount(IDC_TOTAL), r = Amount(IDC_TAXRATE);
    if (s <= 1.0)
        return false;
    if (m_taxNumber->GetData().trimmed().isEmpty()) {
        Field(IDC_TAXAMOUNT)->ClearData();
        if (copyWhenUntaxed)
            SetAmount(IDC_BEFORETAX, s);
    } else {
        // Only the tax is rounded, and the amount before tax is what remains, so the two parts add
        // up to the typed total. With 100 at 7 percent and two decimals the tax is 6.54 and the
        // rest 93.46.
        const double t = ZQRound(r * s / (r + 100), d);
        SetAmount(IDC_TAXAMOUNT, t);
        SetAmount(IDC_BEFORETAX, s - t);
    }
    writeNet(s);
    return true;
}

// The amounts are applied first and BalanceFollows is asked second, so they are updated even where
// the balance has to stay. The balance takes the amount before tax: 1000, not 1070.
void ZQDepositForm::fromBeforeTax()
{
    if (applyAdded(false) && BalanceFollows())
        SetAmount(IDC_BALANCE, Amount(IDC_BEFORETAX));
}

// Where the total is what was typed, the balance follows the total with its VAT, unlike in
// fromBeforeTax.
void ZQDepositForm::fromTotal()
{
    if (applyIncluded(true) && BalanceFollows())
        SetAmount(IDC_BALANCE, Amount(IDC_TOTAL));
}

// Used when the tax itself was typed, for example to match a paper invoice that rounds
// differently. BillTaxProcess settles the other two amounts around it, and the typed tax is not
// written back or worked out from the rate again.
void ZQDepositForm::fromTaxAmount()
{
    const int type = Field(IDC_TAXTYPE)->GetComboIndex();
    _BILLTAX_DATA tax;
    tax.Clear();
    tax.CalcMode = 3;
    tax.TaxType = type;
    tax.BeforeTaxAmount = Amount(IDC_BEFORETAX);
    tax.TaxAmount = Amount(IDC_TAXAMOUNT);
    tax.TotalAmount = Amount(IDC_TOTAL);
    tax.TaxNo = m_taxNumber->GetData().trimmed();
    BillTaxProcess(&tax, ZQApp().AmountPoint);
    SetAmount(IDC_BEFORETAX, tax.BeforeTaxAmount);
    SetAmount(IDC_TOTAL, tax.TotalAmount);
    writeNet(tax.TotalAmount);
    if (BalanceFollows())
        SetAmount(IDC_BALANCE, type == 1 ? tax.TotalAmount : tax.BeforeTaxAmount);
}

// Entering or removing the tax invoice number switches VAT on or off. Take 1000 plus 70 tax, total
// 1070, of type 0: removing the number leaves tax 0 and total 1000. For type 1 the total of 1070
// stays and the amount before tax becomes 1070.
void ZQDepositForm::RecalcFromTaxNo()
{
    const int d = ZQApp().AmountPoint;
    const int type = Field(IDC_TAXTYPE)->GetComboIndex();
    const bool taxed = !m_taxNumber->GetData().trimmed().isEmpty();
    const double r = Amount(IDC_TAXRATE);
    // An amount of one baht or less computes nothing.
    if (Amount(type == 1 ? IDC_TOTAL : IDC_BEFORETAX) <= 1.0) {
        // Even when there is nothing to compute, the tax line has to receive the new number, so it
        // is synchronised before leaving.
        SyncTaxLine();
        return;
    }
    if (type == 1) {
        const double s = Amount(IDC_TOTAL);
        const double t = taxed ? ZQRound(r * s / (r + 100), d) : 0.0;
        SetAmount(IDC_BEFORETAX, s - t);
        SetAmount(IDC_TAXAMOUNT, t);
        writeNet(s);
        if (BalanceFollows())
            SetAmount(IDC_BALANCE, s);
    } else {
        const double b = Amount(IDC_BEFORETAX);
        // Type 2 also comes through here and gets no tax even with a number, so its total equals
        // the amount before tax.
        const double t = taxed && type == 0 ? ZQRound(r * b * 0.01, d) : 0.0;
        SetAmount(IDC_TAXAMOUNT, t);
        SetAmount(IDC_TOTAL, b + t);
        writeNet(b + t);
        if (BalanceFollows())
            SetAmount(IDC_BALANCE, b);
    }
    SyncTaxLine();
}

void ZQDepositForm::OnTaxTypeChange()
{
    const CZQSWinApp& app = ZQApp();
    const int type = Field(IDC_TAXTYPE)->GetComboIndex();
    EnableTypedAmount(type);
    // Coming from the zero-rated type the rate field holds 0, which would leave the other types
    // without tax. The rate kept in m_partyRate is then restored, or the company's rate when that
    // one is not above zero; a rate that is already positive stays.
    double r = Amount(IDC_TAXRATE);
    if (type == 2)
        r = 0;
    else if (r <= 0)
        r = m_partyRate > 0 ? m_partyRate : app.TaxRate;
    // The rate must be in its field before the amounts are applied, because applyIncluded and
    // applyAdded read it from there.
    SetAmount(IDC_TAXRATE, r);
    // The balance is what the bills may use, the tax withheld included (as
    // when an amount is typed): the total where VAT is included, else the
    // amount before VAT.
    if (type == 1) {
        // Passing false leaves the amount before tax untouched when there is no tax number; only
        // typing the total copies it across.
        if (applyIncluded(false) && BalanceFollows())
            SetAmount(IDC_BALANCE, Amount(IDC_TOTAL));
    } else if (applyAdded(type == 2) && BalanceFollows()) {
        SetAmount(IDC_BALANCE, Amount(IDC_BEFORETAX));
    }
}

// Builds the single tax line from the header fields. It runs after most changes of amount, tax
// date or number, and ConfirmSaveData runs it once more so that the stored line matches the
// screen.
void ZQDepositForm::SyncTaxLine()
{
    const CZQSWinApp& app = ZQApp();
    double b = Amount(IDC_BEFORETAX), t = Amount(IDC_TAXAMOUNT);
    // The header keeps the amounts in the document's currency while the tax line gets them
    // converted: 1000 with tax 70 at a rate of 35.5 becomes 35500 and 2485. A missing or negative
    // rate counts as 1, the same as when the header is written.
    if (app.IsMultiCurrency) {
        double e = Field(IDC_RATE)->GetDouble();
        if (e <= 0)
            e = 1;
        b = ZQRound(b * e, app.AmountPoint);
        t = ZQRound(t * e, app.AmountPoint);
    }
    // A zero-rated deposit under its own tax invoice is a zero-rated supply,
    // as a zero-rated sale is: its record keeps the value as zero-rated and
    // nothing before tax, so that the VAT return, which totals the zero-rated
    // values, reports it.
    double zero = 0;
    if (Field(IDC_TAXTYPE)->GetComboIndex() == 2) {
        zero = b;
        b = 0;
    }
    SetSingleTaxLine(m_taxNumber->GetData().trimmed(), ZQFormFields::StoredDate(*this, IDC_TAXDATE), Amount(IDC_TAXRATE), b,
                     0, t, ZQRes(m_kind.taxLineText), QString(), zero);
}

// --- keys and menus -----------------------------------------------------------------------------------------

void ZQDepositForm::EditMoney()
{
    // The money lines are handed the document number, so the dialog does not open until there is
    // one. The amount to settle is the net, after withholding tax, and ConfirmSaveData checks the
    // money against that same figure.
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return;
    if (m_kind.supplier)
        EditPayMoneyLines(Amount(IDC_NET), 0, GetDlgItemText(IDC_REMARK), no, Code(m_kind.partyId));
    else
        EditReceiveMoneyLines(Amount(IDC_NET), 0, GetDlgItemText(IDC_REMARK), no, Code(m_kind.partyId));
}

void ZQDepositForm::EditTaxLines()
{
    const int type = Field(IDC_TAXTYPE)->GetComboIndex();
    if (m_kind.supplier)
        EditInputTaxLines(m_kind.configKey, type);
    else
        EditOutputTaxLines(m_kind.configKey, type);
    // Only the number and date of the first tax line come back into the header. The two amounts
    // are read because GetFirstTaxLine fills them, and the header's own amounts stay as they are.
    double b = 0, t = 0;
    QString taxNo, taxDate;
    GetFirstTaxLine(b, t, taxNo, taxDate);
    m_taxNumber->SetData(taxNo);
    Field(IDC_TAXDATE)->SetDate(taxDate);
}

void ZQDepositForm::EditWithholding()
{
    // Tax is withheld on the amount before VAT. The net is written afterwards because writeNet
    // subtracts the current SumOfWTax, which this dialog may have changed: a total of 1070 with 30
    // withheld gives 1040.
    if (m_kind.supplier)
        EditAPWTaxLines(Amount(IDC_BEFORETAX));
    else
        EditARWTaxLines(Amount(IDC_BEFORETAX));
    // Only the money changes hands less the tax withheld: the deposit is
    // still worth to its bills what its voucher puts on the deposit account,
    // so its balance stays as the amounts set it.
    writeNet(Amount(IDC_TOTAL));
}

int ZQDepositForm::CancelDeposit()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return 0;
    // The form starts the next deposit once one is saved: the number it
    // proposes belongs to no saved deposit yet.
    if (IsNewRecord()) {
        RefuseKey("CANCEL_NOT_SAVED");
        return 0;
    }
    // These checks use the flags read at loading and give the user an early answer. OnCheckStored
    // asks the database again about confirmation, posting, return and use, because another user
    // may have changed the deposit in the meantime.
    if (m_loadedConfirm == 1)
        return RefuseKey("CANNOT_CANCEL") ? 1 : 0;
    if (IsPostGL(0))
        return RefuseKey("CANNOT_CANCEL") ? 1 : 0;
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_loadedCancel == 1)
        return RefuseKey("MSG_CANNOT_CANCEL") ? 1 : 0;
    // Used by a bill or given back by a credit note: its money is no longer the deposit's to cancel.
    if (m_loadedUsed || m_loadedReturned == 1)
        return RefuseKey("CANNOT_CANCEL") ? 1 : 0;
    return CancelDocument(m_kind.table, no);
}

void ZQDepositForm::ShowDepositMovement()
{
    const QString no = m_number->GetData().trimmed();
    QVariantList params;
    // The parameter list goes to BindValues by reference, so it sees what MovementQuery put in
    // whichever argument is evaluated first. Taking the list by value could copy it while it is
    // still empty.
    const QString query = BindValues(MovementQuery(params), params);
    ZQShowDocMovement(this, query, ZQRes(MovementCaptionKey()) + QLatin1Char(' ') + no,
                      ZQRes(MovementHeaderKey()) + QLatin1Char(' ') + no);
}

QString ZQDepositForm::BindValues(QString query, const QVariantList& params)
{
    // The search goes on behind the text just inserted, so a question mark inside a value is not
    // taken for the next placeholder: with the values 'A?1' and 'B' the second one still goes to
    // the second placeholder. The query itself may hold question marks only as placeholders. Each
    // value becomes quoted text, and surplus values are ignored.
    int from = 0;
    for (const QVariant& p : params) {
        const int at = query.indexOf(QLatin1Char('?'), from);
        if (at < 0)
            break;
        const QString quoted = ZQQuote(p.toString());
        query.replace(at, 1, quoted);
        from = at + quoted.size();
    }
    return query;
}

// True means that the key is used up, also where nothing was done: F5 alone, or F5 without a
// document number, never reaches the base class. Ctrl is tested before Shift, so with both held
// the deposit is cancelled and not confirmed.
bool ZQDepositForm::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F3: EditTaxLines(); return true;
    case Qt::Key_F5: {
        const QString no = m_number->GetData().trimmed();
        if (no.isEmpty())
            return true;
        if (ctrl)
            CancelDeposit();
        else if (shift) {
            // Confirming is left to administrators unless option 8 opens it to everyone.
            if (ZQApp().IsAdministrator() || ZQApp().ZQOption[8] == 1)
                ConfirmDocument(m_kind.table, no, QStringLiteral("DocNo"));
            else
                RefuseKey("NOT_CONFIRM_NO");
        }
        return true;
    }
    case Qt::Key_F6: EditWithholding(); return true;
    case Qt::Key_F7: EditMoney(); return true;
    case Qt::Key_F12: ShowDepositMovement(); return true;
    default: return false;
    }
}

void ZQDepositForm::keyPressEvent(QKeyEvent* e)
{
    if (OnKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// Bundles the three commands so that the context menu and the main window's commands run the same
// code. The functions hold this form's pointer, so the bundle must not outlive the form.
ZQPopupCommands ZQDepositForm::PopupCommands()
{
    return {[this](const QPoint& at) { OnInfoMenu(at); }, [this](const QPoint& at) { OnFunctionMenu(at); },
            [this] { ShowDepositMovement(); }};
}

void ZQDepositForm::contextMenuEvent(QContextMenuEvent* e) { ZQRunContextPopup(*e, PopupCommands()); }

bool ZQDepositForm::HandlesViewCommand(quint32 id) const
{
    // This and RunViewCommand have to agree on the same ids; the base class is asked only about
    // commands that are not pop-up commands.
    return ZQIsPopupCommand(id) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool ZQDepositForm::RunViewCommand(quint32 id)
{
    return ZQRunPopupCommand(id, PopupCommands()) || CMyEspeciallyFormView::RunViewCommand(id);
}

QList<QPair<QString, QString>> ZQDepositForm::TotalsLines() const
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const char* label, double value) { return qMakePair(QString::fromUtf8(label), MoneyType(value, d)); };
    // A customer's deposit lists received money and a supplier's lists paid money. The balance at
    // the end comes from m_loadedBalance, which OnLoadData and OnClearData set, and not from the
    // field.
    QList<QPair<QString, QString>> out = ZQMoneyTotalsLines(*this, !m_kind.supplier);
    if (m_kind.supplier)
        out << line("TOT_OTHER_EXPENSE$ค่าใช้จ่ายอื่นๆ", OtherExpense) << line("TOT_OTHER_INCOME$รายได้อื่นๆ", OtherIncome);
    // The same lines appear for both kinds, but a customer's list puts the withholding tax after
    // the amounts and a supplier's puts it before them, so the amounts are collected separately
    // first.
    const bool ar = !m_kind.supplier;
    QList<QPair<QString, QString>> amounts;
    amounts << line("TOT_AMOUNT_BEFORE_TAX$จำนวนเงินก่อนภาษี", Amount(IDC_BEFORETAX)) << line("TOT_TAX$ยอดภาษี", Amount(IDC_TAXAMOUNT))
            << line("TOT_TOTAL_WITH_TAX$ยอดรวมภาษี", Amount(IDC_TOTAL));
    if (ar)
        out << amounts << line("TOT_WTAX$ยอดภาษีหัก ณ ที่จ่าย", SumOfWTax);
    else
        out << line("TOT_WTAX$ยอดภาษีหัก ณ ที่จ่าย", SumOfWTax) << amounts;
    // The net line shows the net amount (what the money lines pay), not the total again.
    out << line("TOT_NET$ยอดเงินสุทธิ", Amount(IDC_NET)) << line("TOT_BALANCE$ยอดคงเหลือ", m_loadedBalance);
    return out;
}

int ZQDepositForm::OnInfoMenu(const QPoint& at)
{
    // Only the third entry, index 2, opens something here. The index is returned in each case, -1
    // when the list was closed without a choice.
    const int chosen = ZQPopupChoice(this, at, {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_SCR_EXAM"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (chosen == 2)
        ZQPopupTotals(this, at, TotalsLines());
    return chosen;
}

QStringList ZQDepositForm::FunctionMenu() const
{
    // RunFunction works by position in this list, so both variants need the same order: ledger,
    // tax, withholding tax, money, movement. An entry inserted in the middle would shift the
    // meaning of those after it.
    if (m_kind.supplier)
        return {ZQRes("F2GL"), ZQRes("F3_SAVEVAT"), ZQRes("F6_TAX"), ZQRes("F7PAYMENT"), ZQRes("F12_CHECK_DOCUMENT")};
    return {ZQRes("F2GL"), ZQRes("F3BILLTAX"), ZQRes("F6_TAX"), ZQRes("F7_BL_RECEIVE"), ZQRes("F12_CHECK_DOCUMENT")};
}

void ZQDepositForm::RunFunction(int entry)
{
    switch (entry) {
    case 0: EditGLEntries(0); break;
    case 1: EditTaxLines(); break;
    // From the menu the withholding tax writes the net amount only.
    case 2: EditWithholding(); break;
    case 3: EditMoney(); break;
    case 4: ShowDepositMovement(); break;
    default: break;
    }
}

int ZQDepositForm::OnFunctionMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, FunctionMenu());
    if (chosen >= 0)
        RunFunction(chosen);
    return chosen;
}

// --- loading ----------------------------------------------------------------------------------------------

bool ZQDepositForm::isUsed(CQDataSource& ds, const QString& docNo, bool& used)
{
    // The declared takers, read as the save's road reads them inside its unit.
    const int n = ZQDocumentRoad::TakerCounts(ds, Document(), docNo).value(0);
    // A negative count stands for a failed read: used is then false and so is the result. Callers
    // therefore have to look at both, and the screen checks let a failed read pass because the
    // road asks again through NotTaken.
    used = n > 0;
    return n >= 0;
}

void ZQDepositForm::OnLoadData(CQRowset& rs)
{
    // Everything is cleared first, so a column that is empty or missing in the row cannot leave a
    // value from the document shown before. A row without a number ends with the cleared form.
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    // In recall mode the stored deposit only serves as a pattern for a new one. The number and
    // date are not taken over, and further down neither are the status flags nor the tax, money
    // and ledger lines.
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    const int type = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    Field(IDC_TAXTYPE)->SetComboData(type);
    EnableTypedAmount(type);
    const QString party = rs.GetFieldValue(m_kind.partyColumn).trimmed();
    Field(m_kind.partyId)->SetData(party);
    SetDlgItemText(m_kind.nameId, m_kind.supplier ? GetApName(party) : GetArName(party));
    const struct {
        int id;
        const char* column;
    } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_CURRENCY, "CurrencyCode"}, {IDC_ALLOCATE, "AllocateCode"},
                  {IDC_PROJECT, "ProjectCode"}};
    for (const auto& c : combos)
        Field(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    SetDlgItemText(IDC_CREDITDAY, QString::number(int(rs.GetFieldValueDouble(QStringLiteral("CreditDay")))));
    Field(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    // The stored rate is also kept as the rate to fall back on, so that switching to zero-rated
    // and back in OnTaxTypeChange restores the document's own rate and not the company's.
    m_partyRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    SetAmount(IDC_TAXRATE, m_partyRate);
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    // An empty format keeps the default that OnClearData has just set.
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    // The stored amounts are shown as they are, without running the calculations, so a tax that
    // was typed by hand survives loading and saving again.
    SetAmount(IDC_TAXAMOUNT, rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), d));
    SetAmount(IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("TotalAmount"), d));
    const double before = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), d);
    m_loadedNet = rs.GetFieldValueDouble(QStringLiteral("NetAmount"), d);
    OnOwnLoad(rs);
    if (pattern) {
        // A new deposit from a stored one: its amount is all open.
        m_loadedBalance = type == 0 ? before : m_loadedNet;
        m_loadedNet = 0;
    } else {
        const std::pair<const char*, double*> totals[] = {
            {"ExcessAmount1", &ExcessAmount1}, {"ExcessAmount2", &ExcessAmount2}, {"OtherIncome", &OtherIncome},
            {"OtherExpense", &OtherExpense},   {"SumOfWTax", &SumOfWTax},         {"SumCashAmount", &SumCashAmount},
            {"SumChqAmount", &SumChqAmount},   {"SumCreditAmount", &SumCreditAmount}, {"ChargeAmount", &ChargeAmount},
            {"SumBankAmount", &SumBankAmount}, {"ChangeAmount", &ChangeAmount}, {"PettyCashAmount", &PettyCashAmount}};
        // The two deposit tables need not have all of these columns. Field positions start at 1,
        // so a result above 0 means that the column exists; otherwise the member keeps its cleared
        // value.
        for (const auto& [column, value] : totals)
            if (rs.FieldIndex(QLatin1String(column)) > 0)
                *value = rs.GetFieldValueDouble(QLatin1String(column));
        m_loadedBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"), d);
    }
    SetAmount(IDC_BALANCE, m_loadedBalance);
    SetAmount(IDC_BEFORETAX, before);
    SetAmount(IDC_NET, pattern ? rs.GetFieldValueDouble(QStringLiteral("NetAmount"), d) : m_loadedNet);
    // The flags and lines below belong to the stored document. Loading them for a pattern would
    // make the new deposit look confirmed or used, or give it the old one's payments.
    if (pattern)
        return;
    m_number->SetDuplicate(0);
    m_loadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    m_loadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    if (rs.FieldIndex(QStringLiteral("IsReturnMoney")) > 0)
        m_loadedReturned = rs.GetFieldValueInt(QStringLiteral("IsReturnMoney"));
    isUsed(DataSource(), no, m_loadedUsed);
    ShowDocStatus(m_loadedConfirm, m_loadedCancel, m_loadedBalance);
    // The lines come from different registers for each kind, but they are all found by the stored
    // number and under kind 0, the same kind that onHandSide names.
    if (m_kind.supplier) {
        LoadInputTaxLines(0, no, m_kind.source);
        LoadAPWTaxList(0, no);
        LoadPayMoneyList(0, no);
    } else {
        LoadOutputTaxLines(0, no, m_kind.source);
        LoadARWTaxList(0, no);
        LoadRecMoneyList(0, no);
    }
    LoadGLTrans(no, m_kind.source);
    // The tax number shown is the tax line's.
    double b = 0, t = 0;
    // The tax lines have to be loaded by now, because the number and date are taken from the first
    // of them. When it has no date, the work date put there by OnClearData is removed again.
    QString taxNo, taxDate;
    GetFirstTaxLine(b, t, taxNo, taxDate);
    m_taxNumber->SetData(taxNo);
    m_taxNumber->SetDuplicate(0);
    if (taxDate.isEmpty())
        Field(IDC_TAXDATE)->ClearData();
    else
        Field(IDC_TAXDATE)->SetDate(taxDate);
    GotoDlgCtrl(IDC_DOCNO);
}

// --- checks ------------------------------------------------------------------------------------------------------

int ZQDepositForm::ConfirmSaveData()
{
    const int d = ZQApp().AmountPoint;
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    // The period is checked before anything else, as no correction of other fields would help in a
    // closed one. The checks that follow stop at the first refusal, and most of them put the focus
    // on the field concerned.
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return RefuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // Covers a stored deposit that is being given another number which is already taken. For a new
    // deposit the same question comes at the end, where a fresh number can be offered.
    if (!IsNewRecord() && docNo != CurrentKey()
        && !firstValue(DataSource(), QStringLiteral("SELECT DocNo FROM %1 WHERE DocNo = ?").arg(m_kind.table), {docNo}).isEmpty())
        return RefuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return RefuseKey(m_kind.supplier ? "CANNOT_SAVE_NOTDOCDATE" : "INSERT_DOCDATE", IDC_DOCDATE);
    // A tax number needs its date, since DocumentValues passes on only the numbers of dated tax
    // lines.
    if (!m_taxNumber->GetData().trimmed().isEmpty() && ZQFormFields::StoredDate(*this, IDC_TAXDATE).isEmpty())
        return RefuseKey("CHECK_TAXDATE", IDC_TAXDATE);
    if (Code(m_kind.partyId).isEmpty())
        return RefuseKey(m_kind.noParty, m_kind.partyId);
    // Rounding comes before the comparison, so an amount that would be stored as zero is refused:
    // with two decimals 0.004 counts as 0.
    const double b = ZQRound(Amount(IDC_BEFORETAX), d), s = ZQRound(Amount(IDC_TOTAL), d);
    if (b == 0 || s == 0)
        return RefuseKey("CANNOT_SAVE_NOT_SUMDETAIL");
    if (b < 0 || s < 0)
        return RefuseKey("CANNOT_SAVE_WORNG");
    if (!IsNewRecord()) {
        if (m_loadedReturned == 1)
            return RefuseKey("NOT_EDIT_BILLBALANCE");
        if (IsPostGL(0))
            return RefuseKey("CANNOT_SAVE_POSTGL");
        if (m_loadedCancel == 1)
            return RefuseKey("NOT_SAVE_ISCANCEL");
        if (m_loadedConfirm == 1)
            return RefuseKey("NOT_SAVE_ISCONFIRM");
        bool used = false;
        if (isUsed(DataSource(), docNo, used) && used)
            return RefuseKey("NOT_EDIT_BILLBALANCE");
        // Said before the money dialog asks for money to match a change the
        // save would refuse anyway (the save checks again in its unit of work).
        bool ok = false;
        // The stored number is used, not the one on the screen, because the existing money lines
        // are kept under it. MoneyList lets card slips that stay unchanged pass. A failed read is
        // not reported here; OnCheckStored makes the same check during the save and stops there.
        const QString moved = ZQMovedPaperRefusal(DataSource(), onHandSide(), CurrentKey(), &MoneyList, &ok);
        if (!moved.isEmpty())
            return ZQFormFields::Refuse(this, *this, moved);
    }
    // The money lines must add up to the net amount. When they do not, the money dialog opens
    // straight away, but this save still ends and the user has to start it again.
    if (!IsPaymentBalanced(m_kind.supplier ? 1 : 0, Amount(IDC_NET))) {
        RefuseKey("AMOUNT_NOT_EQUAL_RECEIVE");
        EditMoney();
        return 0;
    }
    // The tax lines' numbers are checked inside the save (DocumentValues).
    SyncTaxLine();
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), m_kind.formatGroup);
    // Another user may have taken the proposed number. Yes draws new numbers for the document and
    // the tax invoice, no empties both. Either way nothing is saved yet, so that the user sees the
    // number before saving again.
    if (IsNewRecord() && m_number->IsDuplicate(docNo)) {
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")), ZQUiCaption(),
                              MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            m_number->RunningAgain(QString());
            m_taxNumber->RunningAgain(QString());
        } else {
            m_number->ClearData();
            m_taxNumber->ClearData();
        }
        GotoDlgCtrl(IDC_DOCNO);
        return 0;
    }
    return 1;
}

int ZQDepositForm::ConfirmDeleteData()
{
    // Works with the stored key, so a number typed over on the screen cannot direct the deletion
    // to another deposit.
    const QString no = CurrentKey();
    if (IsNewRecord() || no.isEmpty())
        return RefuseKey("CANNOT_DELETE");
    if (IsPostGL(0))
        return RefuseKey("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (CheckChqUsed(DataSource(), no, 0, m_kind.supplier ? 1 : 0))
        return RefuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    if (m_loadedCancel == 1)
        return RefuseKey("NOT_DELETE_ISCANCEL");
    if (m_loadedConfirm == 1)
        return RefuseKey("NOT_DELETE_ISCONFIRM");
    bool used = false;
    if ((isUsed(DataSource(), no, used) && used) || m_loadedReturned == 1)
        return RefuseKey("NOT_DELETE_BILLBALANCE");
    // The question comes last, so the user is asked only about a deposit that passed all the
    // refusals above.
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the road -------------------------------------------------------------------------------------------------------

void ZQDepositForm::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first and the deposit's own are set over them. The tax
    // numbers come from the tax lines and not from the header field, as several lines can each
    // have a number.
    CMyEspeciallyFormView::DocumentValues(v);
    ZQSharedDocValues(*this, v, m_kind.partyId, m_kind.supplier);
    v.taxGroup = GetDlgItemText(IDC_DOCGROUP).trimmed();
    // Each dated tax line's number, as the lines are stored.
    for (const _MULTITAX_LIST& t : TaxLines.TaxList)
        if (!t.TaxNo.trimmed().isEmpty() && !t.TaxDate.trimmed().isEmpty())
            v.taxNos << t.TaxNo.trimmed();
}

bool ZQDepositForm::OnCheckStored(ZQDocRoad& road)
{
    // Judges the stored record as it is now, within the save, cancel or delete, and so catches
    // what other users did after the form was loaded. False stops the work; where a rule is the
    // cause, road.Refuse has received the text, while a failed read returns false alone.
    if (road.IsNew())
        return true;
    // A bill or a credit note may have used the deposit since it was loaded.
    CQDataSource& ds = road.DataSource();
    // Only some deposit tables have IsReturnMoney. Where the column is missing, a literal 0 takes
    // its place in the statement, so the third value can be read in both cases.
    const bool hasReturn = road.HasColumn(m_kind.table, QStringLiteral("IsReturnMoney"));
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(IsPostGL, 0), %1 FROM %2 WHERE DocNo = ?")
                     .arg(hasReturn ? QStringLiteral("COALESCE(IsReturnMoney, 0)") : QStringLiteral("0"), m_kind.table),
                 {road.StoredNo()}))
        return false;
    if (rs.IsEOF())
        return true;
    const bool confirmed = rs.GetFieldValueInt(1) == 1, posted = rs.GetFieldValueInt(2) == 1,
               returned = rs.GetFieldValueInt(3) == 1;
    rs.Close();
    const ZQRoadWork work = road.Work();
    // When several states apply, the user hears of just one: posted comes before confirmed, and
    // confirmed before returned. A cancel has a single message for all three, and the last branch
    // serves deletion.
    const char* refusal = nullptr;
    if (work == ZQRoadWork::Cancel) {
        if (confirmed || posted || returned)
            refusal = "CANNOT_CANCEL";
    } else if (work == ZQRoadWork::Save) {
        refusal = posted ? "CANNOT_SAVE_POSTGL" : confirmed ? "NOT_SAVE_ISCONFIRM" : returned ? "NOT_EDIT_BILLBALANCE" : nullptr;
    } else {
        refusal = posted ? "CANNOT_DELETE_POSGL" : confirmed ? "NOT_DELETE_ISCONFIRM" : returned ? "NOT_DELETE_BILLBALANCE" : nullptr;
    }
    if (refusal) {
        road.Refuse(ZQRes(refusal));
        return false;
    }
    // A cheque the deposit took (paid) that a status document has moved on or
    // cancelled since, or a card slip it took that has been cashed or
    // cancelled, stays where that document put it: the deposit would take it
    // away or write it back on hand.
    bool ok = false;
    // Only a save can keep card slips as they were, so only then is the money list passed along.
    // On a cancel or a deletion every slip that a later document has taken is a reason to refuse.
    const QString moved = ZQMovedPaperRefusal(ds, onHandSide(), road.StoredNo(), work == ZQRoadWork::Save ? &MoneyList : nullptr, &ok);
    if (!ok)
        return false;
    if (!moved.isEmpty()) {
        road.Refuse(moved);
        return false;
    }
    // Used meanwhile: the declared takers, with the messages of a returned deposit.
    return road.NotTaken(0);
}

// The values are filled in by position, so their order must follow the members of ZQOnHandSide.
// Whether money is received is simply the opposite of the deposit being a supplier's.
ZQOnHandSide ZQDepositForm::onHandSide() const
{
    // Both deposits keep their money lines under kind 0.
    return {m_kind.table, m_kind.partyColumn, m_kind.supplier, 0, !m_kind.supplier};
}

bool ZQDepositForm::OnTakeBack(ZQDocRoad& road)
{
    // The stored cheques and card slips leave the partner's counters, on a
    // cancel too: its cheques stay in the register marked cancelled, out of
    // what the partner holds, and its card slips leave the register.
    if (road.IsNew())
        return true;
    // Pairs with the +1 in OnApply. When a card slip of 500 is changed to 800, the customer's
    // slips on hand go down by 500 here and up by 800 there, 300 more in the end. The customer is
    // read from the stored header each time, so a changed customer code takes from the old one and
    // adds to the new. A supplier deposit moves nothing.
    return ZQMoveStoredOnHand(*this, road.DataSource(), onHandSide(), road.StoredNo(), -1);
}

bool ZQDepositForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int d = ZQApp().AmountPoint;
    // A list without a choice gives a negative index, which is stored as type 0.
    f.AddFieldForSave(QStringLiteral("TaxType"), qMax(0, Field(IDC_TAXTYPE)->GetComboIndex()));
    f.AddFieldForSave(QStringLiteral("TaxRate"), ZQRound(Amount(IDC_TAXRATE), d), d);
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TaxNo"), m_taxNumber->GetData().trimmed());
    f.AddFieldForSave(QStringLiteral("TaxDate"), ZQFormFields::StoredDate(*this, IDC_TAXDATE), ZQFIELD_DATE);
    f.AddFieldForSave(m_kind.partyColumn, Code(m_kind.partyId));
    const std::pair<const char*, int> codes[] = {{"DepartCode", IDC_DEPART}, {"AllocateCode", IDC_ALLOCATE},
                                                 {"ProjectCode", IDC_PROJECT}, {"CurrencyCode", IDC_CURRENCY}};
    for (const auto& [column, id] : codes)
        f.AddFieldForSave(QString::fromLatin1(column), Code(id));
    f.AddFieldForSave(QStringLiteral("CreditDay"), int(Field(IDC_CREDITDAY)->GetDouble()));
    f.AddFieldForSave(QStringLiteral("DueDate"), ZQFormFields::StoredDate(*this, IDC_DUEDATE), ZQFIELD_DATE);
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_DOCGROUP).trimmed());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    const double rate = Field(IDC_RATE)->GetDouble();
    // A rate that is missing or not positive is stored as 1, so that later conversions neither
    // divide by zero nor wipe out the amount.
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    const std::pair<const char*, double> totals[] = {
        {"ExcessAmount1", ExcessAmount1},     {"ExcessAmount2", ExcessAmount2}, {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense},       {"SumCashAmount", SumCashAmount}, {"SumChqAmount", SumChqAmount},
        {"SumCreditAmount", SumCreditAmount}, {"ChargeAmount", ChargeAmount},   {"SumBankAmount", SumBankAmount},
        {"ChangeAmount", ChangeAmount},       {"PettyCashAmount", PettyCashAmount}, {"SumOfWTax", SumOfWTax}};
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, d), d);
    // Balance and net are stored as the fields show them and are not recalculated here. What
    // fromBeforeTax, fromTotal and the other methods put on the screen is therefore what bills can
    // later use.
    const std::pair<const char*, int> amounts[] = {{"TaxAmount", IDC_TAXAMOUNT},
                                                   {"TotalAmount", IDC_TOTAL},
                                                   {"BeforeTaxAmount", IDC_BEFORETAX},
                                                   {"NetAmount", IDC_NET},
                                                   {"BillBalance", IDC_BALANCE}};
    for (const auto& [column, id] : amounts)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(Amount(id), d), d);
    // The kind's own columns are added last, to the same statement, so they are written together
    // with the common header.
    OnOwnWrite(f);
    return true;
}

bool ZQDepositForm::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // A cancelled deposit has nothing left for bills to use, so its balance goes to zero while the
    // other amounts stay for reference. A deletion needs nothing here. A save adds the new card
    // slips under DocNo, the number now being saved, which may differ from the stored one.
    if (road.Work() == ZQRoadWork::Cancel)
        return ds.Execute(QStringLiteral("UPDATE %1 SET BillBalance = 0 WHERE DocNo = ?").arg(m_kind.table), {road.StoredNo()}) >= 0;
    if (road.Work() != ZQRoadWork::Save)
        return true;
    return ZQMoveStoredOnHand(*this, ds, onHandSide(), road.DocNo(), +1);
}

// --- printing ---------------------------------------------------------------------------------------------------------

int ZQDepositForm::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The table name is part of the key, so that DocNo stays unambiguous in a print query that
    // joins other tables with the same column.
    keyField = m_kind.table + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long ZQDepositForm::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    // Gives the number of rows for each table of the printed form: the header is one row, table 1
    // holds the ledger lines and table 2 the withholding tax lines. When the ledger lines cannot
    // be counted the answer is 1 and not 0.
    switch (table) {
    case 0: return 1;
    case 1: {
        bool ok = false;
        const long n = firstValue(DataSource(), QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"),
                                  {no, m_kind.source}, &ok)
                           .toLong();
        return ok ? n : 1;
    }
    case 2: return m_kind.supplier ? CountAPWTaxLines(0, no) : CountARWTaxLines(0, no);
    default: return 0;
    }
}

int ZQDepositForm::GetFormData(QString& variable, int lastPage)
{
    // The parameter carries the variable's name in and its value out, so each branch has to return
    // as soon as it has written the value; a later comparison would otherwise test the printed
    // text. The order runs from formatted amounts through partner details and plain columns to the
    // base class.
    CQRowset& rs = PrintRowset();
    const int d = ZQApp().AmountPoint;
    static const char* const amounts[] = {"BEFORETAXAMOUNT", "TAXRATE",       "TAXAMOUNT",     "TOTALAMOUNT",
                                          "NETAMOUNT",       "BILLBALANCE",   "SUMOFWTAX",     "SUMCASHAMOUNT",
                                          "SUMCHQAMOUNT",    "SUMBANKAMOUNT", "SUMCREDITAMOUNT", "PETTYCASHAMOUNT",
                                          "EXCESSAMOUNT1",   "EXCESSAMOUNT2"};
    // These names must reach the rowset as its columns, so that the values can be formatted as
    // money. Without this list they would fall to the plain column branch below and print as
    // stored.
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            variable = MoneyType(rs.GetFieldValueDouble(variable), d);
            return 1;
        }
    if (variable == QLatin1String("NETDEBTAMOUNT")) {
        variable = MoneyType(rs.GetFieldValueDouble(QStringLiteral("NetAmount")), d);
        return 1;
    }
    if (PartyVariable(variable, rs))
        return 1;
    if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
        return 1;
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int ZQDepositForm::TableData(CZQTableItem* item, const QString& tableName)
{
    // The result is 1 in every case, so a table name that is not known here simply leaves the item
    // unfilled.
    if (!item)
        return 1;
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (tableName == QLatin1String("CHQ_TABLE"))
        FillPrintChequeLines(item, m_kind.supplier, 0, no);
    else if (tableName == QLatin1String("WTAX_TABLE"))
        m_kind.supplier ? FillPrintAPWTaxLines(item, 0, no) : FillPrintARWTaxLines(item, 0, no);
    else if (tableName == QLatin1String("SLIP_TABLE"))
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), m_kind.source);
    return 1;
}

void ZQDepositForm::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, m_kind.table, QString());
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_kind.templateId, ZQFormFields::StoredDate(*this, IDC_DOCDATE), from, 0);
}

bool ZQCustomerPrintVariable(QString& variable, CQRowset& printed)
{
    static const std::pair<const char*, const char*> columns[] = {
        {"_AR_NAME_1", "Name1"},   {"_AR_NAME", "Name1"},         {"_AR_NAME_2", "Name2"},
        {"_AR_ADDRESS", "BillAddress"}, {"_AR_BILL_ADDRESS", "BillAddress"}, {"_AR_WORK_ADDRESS", "WorkAddress"},
        {"_AR_TEL", "Telephone"},  {"_AR_FAX", "Fax"}};
    // Where the deposit names another customer in PassBillTo, the name and address printed are
    // that customer's: with ArCode C1 and PassBillTo C9 the form shows C9. A table without that
    // column, or an empty value, falls back to ArCode.
    for (const auto& [name, column] : columns)
        if (variable == QLatin1String(name)) {
            const QString code = printed.FieldIndex(QStringLiteral("PassBillTo")) > 0
                                         && !printed.GetFieldValue("PassBillTo").trimmed().isEmpty()
                                     ? printed.GetFieldValue("PassBillTo").trimmed()
                                     : printed.GetFieldValue("ArCode").trimmed();
            variable = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QLatin1String(column), code);
            return true;
        }
    // False leaves the variable as it came, so the caller can go on looking for it elsewhere.
    return false;
}

bool ZQSupplierPrintVariable(QString& variable, CQRowset& printed)
{
    // The code is read once and serves all branches: it is printed as it is, passed to GetApName,
    // or used to fetch a single column from ZQAP. Several names lead to the same column, so forms
    // that use either spelling print the same value.
    const QString code = printed.GetFieldValue("ApCode").trimmed();
    if (variable == QLatin1String("APCODE")) {
        variable = code;
        return true;
    }
    if (variable == QLatin1String("APNAME")) {
        variable = GetApName(code);
        return true;
    }
    static const std::pair<const char*, const char*> columns[] = {
        {"APNAME1", "Name1"}, {"AP_NAME1", "Name1"},          {"APNAME2", "Name2"}, {"AP_NAME2", "Name2"},
        {"APADDRESS", "Address"}, {"_AP_BILL_ADDRESS", "Address"}, {"APTEL", "Telephone"}, {"APFAX", "Fax"}};
    for (const auto& [name, column] : columns)
        if (variable == QLatin1String(name)) {
            variable = OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QLatin1String(column), code);
            return true;
        }
    return false;
}
