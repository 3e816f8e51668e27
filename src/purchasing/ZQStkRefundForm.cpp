/*
 * Runs the header of a supplier document kept in ZQStkRefund; a Kind gives each derived form its
 * BillType, control ids, texts and posting format group. LoadCommonHeader fills the fields from a
 * stored row, and LoadState keeps the confirm, cancel and balance values that the checks on screen
 * go by. Those checks answer the user early; OnCheckStored then tests the stored row again through
 * StoredRefusal. m_number starts null and is not assigned here, so a derived form has to set it
 * before SetUpCommonFields or any other method that reads the number.
 */
#include "ZQStkRefundForm.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

// The longest document number the form accepts, in characters; CheckNumberLength cuts at it.
const int kDocNoLength = 20;

} // namespace

ZQStkRefundForm::ZQStkRefundForm(const Kind& kind) : CMyEspeciallyFormView(kind.idd), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(ZQRes(QLatin1String(kind.titleKey)));
    SetConfigKey(QLatin1String(kind.configKey));
    SetHelpKey(QStringLiteral("PURCHASE_HELP"));
    SetUserAuthorization(kind.command);
    SetMainTable(QStringLiteral("ZQStkRefund"));
    SetKeyField(QStringLiteral("DocNo"));
    // The return note's tables hold three documents; each form sees its own.
    SetBaseFilter(QStringLiteral("ZQStkRefund.BillType = %1").arg(kind.billType));
    // Registers the balance moves of the notes and the voucher routines 38 (goods return) and 39
    // (credit note), so they are known before this form can save a document.
    ZQRegisterSupplierNotePosting();
}

ZQStkRefundForm::~ZQStkRefundForm() = default;

CBMergeEdit* ZQStkRefundForm::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

QString ZQStkRefundForm::Code(int id) const { return ZQFieldCode(*this, id); }

double ZQStkRefundForm::Amount(int id) const { return ZQFormFields::Number(*this, id); }

void ZQStkRefundForm::SetAmount(int id, double value) { ZQFormFields::SetNumber(*this, id, value, ZQApp().AmountPoint); }

bool ZQStkRefundForm::Refuse(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

// --- the header ---------------------------------------------------------------------------------

void ZQStkRefundForm::SetUpCommonFields()
{
    CQDataSource* ds = &DataSource();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQStkRefund"), 1013);
    Field(IDC_DOCDATE)->InitialDate(1017, 8);
    Field(IDC_APCODE)->InitialLink(1012, ds, QStringLiteral("ZQAP"), QStringLiteral("Code"), QString());
    // These four lists differ only in control, button and table, and each reads Code and Name. The
    // currency list is set up apart because its control ids come from the Kind and its query also
    // brings the rate.
    const struct {
        int id, button;
        const char* table;
    } combos[] = {{IDC_DEPART, 1048, "ZQDepartment"},
                  {IDC_CAUSE, 1024, "ZQCNMaster"},
                  {IDC_PROJECT, 1021, "ZQProject"},
                  {IDC_ALLOCATE, 1046, "ZQAllocate"}};
    for (const auto& c : combos)
        Field(c.id)->InitialComboTable(c.button, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    Field(m_kind.currencyId)
        ->InitialComboTable(m_kind.currencyButton, ds, QStringLiteral("SELECT Code, Name, ExchangeRate FROM ZQCurrency ORDER BY Code"));
    Field(IDC_RATE)->InitialNumber(1047, 9, 1);
    // The cast gives both entries the type int; with an int beside an enumerator the list's type
    // could not be deduced. Currency and rate stay closed to the user where the company keeps one
    // currency.
    for (int id : {m_kind.currencyId, int(IDC_RATE)})
        EnableControl(id, ZQApp().IsMultiCurrency != 0);
}

void ZQStkRefundForm::LoadCommonHeader(CQRowset& rs)
{
    // A recalled document lends its values to another one, so its own number is not shown: the
    // copy would otherwise carry a number already in use.
    if (!IsRecallMode())
        m_number->SetData(rs.GetFieldValue("DocNo").trimmed());
    Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    const QString supplier = rs.GetFieldValue("ApCode").trimmed();
    Field(IDC_APCODE)->SetData(supplier);
    SetDlgItemText(IDC_APNAME, GetApName(supplier));
    const std::pair<int, const char*> combos[] = {{IDC_DEPART, "DepartCode"},     {IDC_CAUSE, "CauseCode"},
                                                  {IDC_PROJECT, "ProjectCode"},   {IDC_ALLOCATE, "AllocateCode"},
                                                  {m_kind.currencyId, "CurrencyCode"}};
    for (const auto& [id, column] : combos)
        Field(id)->SetComboData(rs.GetFieldValue(column).trimmed());
    SetDlgItemText(m_kind.remarkId, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup"));
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9));
    // Any value of GLTransData other than 0 marks the GL lines as keyed by hand, so 1 and 2 both
    // give 1.
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    // A row without a format leaves GLFormat as it was; FinishSaveChecks puts the default in if it
    // is still empty at the save.
    if (!format.isEmpty())
        GLFormat = format;
}

void ZQStkRefundForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // The next number is drawn here only when there are no document groups, a number format is set
    // and the field is still empty. A number already in the field is kept.
    if (TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty() && m_number->GetData().trimmed().isEmpty())
        m_number->RunningAgain(QString());
    // Where the number may not be typed its field is disabled, so the cursor starts on the
    // supplier instead.
    GotoDlgCtrl(IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_APCODE);
}

// Looks the code up in ZQAP and shows its name. An empty code just clears the name; an unknown
// one, or a lookup that fails, clears the name, tells the user and empties the field, so that no
// unknown code stays there to be saved.
void ZQStkRefundForm::SupplierTyped(CBMergeEdit* field)
{
    const QString code = field->GetData().trimmed();
    CQRowset rs(DataSource());
    if (!code.isEmpty() && rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQAP WHERE Code = ?"), {code}) && !rs.IsEOF()) {
        SetDlgItemText(IDC_APNAME, ZQMasterName(ZQNameKind::Supplier, rs, 1, 2));
        return;
    }
    SetDlgItemText(IDC_APNAME, QString());
    if (code.isEmpty())
        return;
    Refuse("SET_APCODE_WRONG");
    field->ClearData();
    GotoDlgCtrl(IDC_APCODE);
}

bool ZQStkRefundForm::PickSupplier(CBMergeEdit* field)
{
    CExQList list(this);
    CQRowset picked(DataSource());
    if (!list.Browse2(picked, QStringLiteral("ApTransConfig"), QString()) || picked.IsEOF())
        return false;
    field->SetData(picked.GetFieldValue(QStringLiteral("Code")).trimmed());
    // The picked code takes the same path as a typed one, which shows the name and checks the code
    // against ZQAP.
    SupplierTyped(field);
    field->setFocus();
    return true;
}

// Puts the chosen currency's rate from ZQCurrency in the rate field, to 9 decimals, over whatever
// rate was there. With no currency chosen the rate is left alone.
void ZQStkRefundForm::CurrencyChanged()
{
    const QString currency = Code(m_kind.currencyId);
    if (!currency.isEmpty())
        Field(IDC_RATE)->SetData(
            MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"), currency), 9));
}

void ZQStkRefundForm::CheckNumberLength()
{
    const QString text = GetDlgItemText(IDC_DOCNO);
    // A number of 23 characters, for instance, is refused and then cut to its first 20.
    if (text.size() > kDocNoLength) {
        Refuse("DOCNO_MORE_LENG");
        SetDlgItemText(IDC_DOCNO, text.left(kDocNoLength));
    }
}

// --- state and checks -------------------------------------------------------------------------------

void ZQStkRefundForm::LoadState(CQRowset& rs)
{
    // A recalled document is a pattern for a new one: its confirmation, cancellation, balance and
    // recurring name must not pass to the copy, or the copy would be refused as confirmed or
    // cancelled.
    if (IsRecallMode()) {
        m_recurName.clear();
        return;
    }
    const int d = ZQApp().AmountPoint;
    m_recurName = rs.GetFieldValue("RecurName");
    m_number->SetDuplicate(0);
    m_loadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    m_loadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    m_loadedBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"), d);
    ShowDocStatus(m_loadedConfirm, m_loadedCancel, m_loadedBalance);
}

void ZQStkRefundForm::ClearState()
{
    m_loadedConfirm = m_loadedCancel = 0;
    m_loadedBalance = 0;
    m_recurName.clear();
}

// Tests the fields first, then, for a stored document, its state as last loaded. The state tests
// are skipped for a new record, which has no stored row yet.
bool ZQStkRefundForm::CheckHeaderForSave()
{
    CQDataSource& ds = DataSource();
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return Refuse("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // Covers a stored document whose number was retyped. Case is ignored, so CN-01 typed as cn-01
    // is no change. The search has no BillType, because the three documents of the table share one
    // range of numbers: a number held by a return note is taken here too.
    if (!IsNewRecord() && docNo.toUpper() != CurrentKey().toUpper()
        && !ZQFirstValue(ds, QStringLiteral("SELECT DocNo FROM ZQStkRefund WHERE DocNo = ?"), {docNo}).isEmpty())
        return Refuse("DOCNO_DUPLICATE", IDC_DOCNO);
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (IsPeriodClosed(ds, date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return false;
    }
    if (date.isEmpty())
        return Refuse("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (Code(IDC_APCODE).isEmpty())
        return Refuse("CANNOT_SAVE_NOTAPCODE", IDC_APCODE);
    if (!IsNewRecord()) {
        if (IsPostGL(0))
            return Refuse("CANNOT_SAVE_POSTGL");
        if (m_loadedCancel == 1)
            return Refuse("NOT_SAVE_ISCANCEL");
        if (m_loadedConfirm == 1)
            return Refuse("NOT_SAVE_ISCONFIRM");
        // Asked with the stored number, not the typed one, since later documents name this one by
        // the number it was stored under.
        if (const char* used = UsedRefusal(ds, CurrentKey(), ZQRoadWork::Save))
            return Refuse(used);
    }
    return true;
}

bool ZQStkRefundForm::FinishSaveChecks()
{
    // A new number is tested here, at the end of the checks, because another user may have taken
    // it while the document was being typed.
    if (IsNewRecord()
        && !ZQFormFields::NumberIsFree(this, *this, *m_number, m_number->GetData().trimmed(),
                                       IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_APCODE))
        return false;
    // A format already loaded or chosen is kept; only an empty one is replaced by the default of
    // this document's format group.
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), m_kind.formatGroup);
    return true;
}

// Returns 1 to let the delete go on and 0 to stop it. The question comes after all the refusals,
// so the user is not asked to confirm a delete that would then be refused.
int ZQStkRefundForm::ConfirmDeleteData()
{
    const QString no = CurrentKey();
    if (IsNewRecord() || no.isEmpty())
        return Refuse("CANNOT_DELETE_DOCNO");
    if (IsPostGL(0))
        return Refuse("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_loadedCancel == 1)
        return Refuse("NOT_DELETE_ISCANCEL");
    if (m_loadedConfirm == 1)
        return Refuse("NOT_DELETE_ISCONFIRM");
    if (const char* used = UsedRefusal(DataSource(), no, ZQRoadWork::Delete))
        return Refuse(used);
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// Works from the state LoadState kept and stops at the first refusal. A new record, or one without
// a number, returns 0 without a message, as nothing is stored to cancel.
int ZQStkRefundForm::CancelStored()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty() || IsNewRecord())
        return 0;
    if (m_loadedConfirm == 1 || IsPostGL(0))
        return Refuse("CANNOT_CANCEL") ? 1 : 0;
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_loadedCancel == 1)
        return Refuse("MSG_CANNOT_CANCEL") ? 1 : 0;
    if (const char* used = UsedRefusal(DataSource(), no, ZQRoadWork::Cancel))
        return Refuse(used) ? 1 : 0;
    // Reached only when the document is neither confirmed, posted, cancelled nor used, and its
    // period is open.
    return CancelDocument(QStringLiteral("ZQStkRefund"), no);
}

bool ZQStkRefundForm::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    // F2 held with Ctrl or Shift opens nothing but still counts as taken, so the key goes no
    // further.
    case Qt::Key_F2:
        if (!ctrl && !shift)
            EditGLEntries(0);
        return true;
    case Qt::Key_F5: {
        const QString no = m_number->GetData().trimmed();
        if (no.isEmpty() || IsNewRecord())
            return true;
        // Ctrl is tested first, so Ctrl+Shift+F5 cancels and does not confirm. F5 alone does
        // nothing and is taken.
        if (ctrl)
            CancelStored();
        else if (shift) {
            // Confirming is open to an administrator, or to other users where option 8 is 1.
            if (ZQApp().IsAdministrator() || ZQApp().ZQOption[8] == 1)
                ConfirmDocument(QStringLiteral("ZQStkRefund"), no, QStringLiteral("DocNo"));
            else
                Refuse("NOT_CONFIRM_NO");
        }
        return true;
    }
    case Qt::Key_F7: return true;
    default: return false;
    }
}

// Reads the row afresh instead of trusting the loaded state, which another user may have changed
// since. It returns a text key and shows nothing, so the caller decides how to report it. The
// state is tested as cancelled, then posted, then confirmed, and the first that holds names the
// text: a document both confirmed and posted is refused as posted.
const char* ZQStkRefundForm::StoredRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work)
{
    const bool save = work == ZQRoadWork::Save, del = work == ZQRoadWork::Delete;
    CQRowset rs(ds);
    // The BillType in the condition keeps a form from working on another document of the same
    // table. A failed read or a missing row refuses the work, since its state is then unknown.
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsCancel, 0), COALESCE(IsConfirm, 0), COALESCE(IsPostGL, 0) FROM ZQStkRefund"
                                " WHERE DocNo = ? AND BillType = ?"),
                 {no, m_kind.billType})
        || rs.IsEOF())
        return "CANNOT_CANCEL";
    // Fields are read by position, counted from 1 in the order of the SELECT: 1 cancelled, 2
    // confirmed, 3 posted. Changing the column order there changes these tests.
    if (rs.GetFieldValueInt(1) == 1)
        return save ? "NOT_SAVE_ISCANCEL" : del ? "NOT_DELETE_ISCANCEL" : "MSG_CANNOT_CANCEL";
    if (rs.GetFieldValueInt(3) == 1)
        return save ? "CANNOT_SAVE_POSTGL" : del ? "CANNOT_DELETE_POSGL" : "CANNOT_CANCEL";
    if (rs.GetFieldValueInt(2) == 1)
        return save ? "NOT_SAVE_ISCONFIRM" : del ? "NOT_DELETE_ISCONFIRM" : "CANNOT_CANCEL";
    // The row set is closed before the override runs, which may open queries of its own on the
    // same data source.
    rs.Close();
    return UsedRefusal(ds, no, work);
}

// --- the road ------------------------------------------------------------------------------------------

void ZQStkRefundForm::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.partyCode = v.supplierCode = Code(IDC_APCODE);
    v.currencyCode = Code(m_kind.currencyId);
    const double rate = Field(IDC_RATE)->GetDouble();
    // A rate of 0 or below is passed on as 1, because an amount multiplied by 0 would vanish.
    v.exchangeRate = rate > 0 ? rate : 1.0;
    v.departCode = Code(IDC_DEPART);
    v.projectCode = Code(IDC_PROJECT);
    v.description = GetDlgItemText(m_kind.remarkId);
    v.taxGroup = GetDlgItemText(IDC_BILLGROUP).trimmed();
}

bool ZQStkRefundForm::OnCheckStored(ZQDocRoad& road)
{
    // A new document has no stored row, and StoredRefusal would refuse it for that.
    if (road.IsNew())
        return true;
    if (const char* refusal = StoredRefusal(road.DataSource(), road.StoredNo(), road.Work())) {
        road.Refuse(ZQRes(refusal));
        return false;
    }
    return true;
}

// The old entry is deleted first, so a document saved twice still has one entry of type 7.
// Deleting 0 rows is fine, as on a first save, but the insert has to add exactly 1.
bool ZQStkRefundForm::QueueProcessDoc(CQDataSource& ds, const QString& no)
{
    return ds.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = 7"), {no}) >= 0
        && ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 7)"), {no}) == 1;
}

void ZQStkRefundForm::PleaseUpdateRecurName(const QString& name)
{
    // Without a current key there is no stored row to carry the name.
    if (!CurrentKey().isEmpty())
        DataSource().Execute(QStringLiteral("UPDATE ZQStkRefund SET RecurName = ? WHERE DocNo = ?"), {name, CurrentKey()});
}

// --- printing ----------------------------------------------------------------------------------------------

int ZQStkRefundForm::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkRefund.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// The variable goes in as a name and comes out as its value; when false is returned it is
// unchanged, so the caller can try other names. The supplier is taken from the printed row, not
// from the screen, so the value belongs to the document being printed.
bool ZQStkRefundForm::SupplierPrintVariable(QString& variable, CQRowset& printed)
{
    const QString supplier = printed.GetFieldValue("ApCode").trimmed();
    if (variable == QLatin1String("APNAME")) {
        variable = GetApName(supplier);
        return true;
    }
    // APNAME1 and _AP_NAME print the stored Name1, while APNAME above takes the name GetApName
    // gives.
    static const std::pair<const char*, const char*> columns[] = {
        {"APNAME1", "Name1"},  {"_AP_NAME", "Name1"},  {"APADDRESS", "BillAddress"}, {"_AP_BILL_ADDRESS", "BillAddress"},
        {"_AP_WORK_ADDRESS", "WorkAddress"}, {"APTEL", "Telephone"}, {"APFAX", "Fax"}};
    for (const auto& [name, column] : columns)
        if (variable == QLatin1String(name)) {
            variable = OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QLatin1String(column), supplier);
            return true;
        }
    return false;
}

void ZQStkRefundForm::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkRefund"), QString());
}
