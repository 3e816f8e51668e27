/*
 * Enters, checks, saves and prints a request for advance money: a header row in ZQOtherExpense2,
 * its lines in ZQOtherExpSub2 and the money paid out under kSaveFrom. The constructor builds the
 * controls and declares the document to the base form, OnInitialUpdate connects them to data, and
 * OnLoadData refills them from a stored row. The grid drives the amount field through
 * RecalcTotals, and saving needs lines, amount and payments to agree. ConfirmSaveData and
 * ConfirmDeleteData judge what the form holds, while the methods that take a ZQDocRoad check the
 * stored row and write the header and lines. Printing reads the stored rows, not the controls.
 */
#include "CCASHFrmIssueOtherExpense2.h"


#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLTLSProcess.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBankChequeEffects.h"
#include "ZQBankFormShared.h"
#include "ZQBankLookups.h"
#include "ZQBankPrint.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQVoucherBuilder.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

ZQ_REGISTER_VIEW(CCASHFrmIssueOtherExpense2);

namespace {

using R = CCASHFrmIssueOtherExpense2;
// One entry of the field table that the constructor, OnInitialUpdate and OnClearData all walk. The
// label goes in column col and the control in col + 1; a null label draws none, and a non-null
// table turns the field into a code list.
struct FieldDef {
    int id;
    ZQBankField kind;
    const char* label;
    int row, col;
    const char* table; // code list
};
// The layout has four columns, labels in 0 and 2, controls in 1 and 3. DEPART_CODE at row 1,
// column 0 thus puts its label at (1, 0) and its control at (1, 1). Row 5 is left free for the
// line grid, so the amount goes on row 6. The document number is not listed because it needs a
// CBRunningEdit, which the constructor makes by itself.
const FieldDef kFields[] = {
    {R::IDC_DOCDATE, ZQBankField::Edit, "DOCDATE", 0, 2, nullptr},
    {R::IDC_DEPART, ZQBankField::Edit, "DEPART_CODE", 1, 0, "ZQDepartment"},
    {R::IDC_ALLOCATE, ZQBankField::Edit, "ALLOCATE_CODE", 1, 2, "ZQAllocate"},
    {R::IDC_PROJECT, ZQBankField::Edit, "PROJECT_CODE", 2, 0, "ZQProject"},
    {R::IDC_PERSON, ZQBankField::Edit, "EMPCODE", 2, 2, "ZQSale"},
    {R::IDC_APCODE, ZQBankField::Edit, "40000", 3, 0, nullptr},
    {R::IDC_APNAME, ZQBankField::Show, nullptr, 3, 2, nullptr},
    {R::IDC_DESCRIPTION, ZQBankField::Memo, "DESCRIPTION", 4, 0, nullptr},
    {R::IDC_AMOUNT, ZQBankField::Edit, "SUM_AMOUNT", 6, 2, nullptr},
};

// The voucher of a request from its posting format: 1 the amount requested,
// 2 paid in cash, 3 by cheque, 4 by transfer, 5 from petty cash.
double requestAmount(CQDataSource&, CQRowset& doc, int condition, QString&)
{
    // Slot 0 is a null placeholder so that a condition number indexes the array directly:
    // condition 3 reads SumChqAmount. A column added here needs the range check below widened with
    // it.
    static const char* const columns[] = {nullptr, "SumofAmount", "SumCashAmount", "SumChqAmount", "SumBankAmount",
                                          "PettyCashAmount"};
    // A condition outside 1 to 5 gives an amount of 0 and never reaches the array, where it would
    // read the null slot or run past the end.
    if (condition < 1 || condition > 5)
        return 0;
    return doc.GetFieldValueDouble(QLatin1String(columns[condition]));
}

// Describes the request to the voucher builder; OnOwnVoucher hands it over at save. requestAmount
// reads its columns by name from the document row, so those names must stay the same as the ones
// OnWriteHeader writes.
ZQVoucherAdapter requestAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQOtherExpense2");
    a.source = R::kSource;
    a.partnerColumn = QStringLiteral("ApCode");
    a.moneyTable = QStringLiteral("ZQPayMoney");
    // The same kSaveFrom that the constructor gives to PaidMoney and that OnLoadData reads
    // payments back with. With a different value here the voucher would look for the money under
    // another document kind.
    a.moneySaveFrom = R::kSaveFrom;
    a.amount = requestAmount;
    return a;
}

} // namespace

// Only creates and places the controls and declares the document. Code lists, number formats and
// grid columns wait for OnInitialUpdate.
CCASHFrmIssueOtherExpense2::CCASHFrmIssueOtherExpense2() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("70010$บันทึกขอเบิกเงินทดลองจ่าย"));
    SetConfigKey(QStringLiteral("CashOtherExpense2Config"));
    SetHelpKey(QStringLiteral("CASHOTHERISSUEEXPENSE_HELP"));
    SetUserAuthorization(33722);
    SetMainTable(QStringLiteral("ZQOtherExpense2"));
    SetKeyField(QStringLiteral("DocNo"));
    // The declaration names what belongs to one request: its number and date controls, its line
    // table, its payments, the cheque effect, the GL lines and the log entries. OnWriteLines must
    // write to the same table as is named in Lines.
    ZQDocumentDecl d(QStringLiteral("ZQOtherExpense2"));
    d.Number(IDC_DOCNO)
        .Dated(IDC_DOCDATE)
        .Lines({QStringLiteral("ZQOtherExpSub2")})
        .PaidMoney(kSaveFrom)
        .Balance(ZQBankChequeEffect("ZQOtherExpense2", "ApCode", false, kSaveFrom))
        .GLLines()
        .Log(33722, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL"));
    // This source number also goes into the voucher adapter, LoadGLTrans and the printed slip. All
    // four must agree, or a voucher stored under one number would not be found under another.
    d.glSource = kSource;
    SetDocument(d);
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes("DOCNO"), this), 0, 0);
    m_number = new CBRunningEdit(this);
    // The inner edit, not the composite widget, is registered under IDC_DOCNO, so calls by control
    // id reach the part that is typed in. m_number keeps the composite for the numbering calls.
    RegisterControl(IDC_DOCNO, m_number->Edit());
    lay->addWidget(m_number, 0, 1);
    for (const FieldDef& f : kFields) {
        if (f.label)
            lay->addWidget(new QLabel(ZQRes(f.label), this), f.row, f.col);
        // The memo spans three columns, 1 to 3, and so fills the rest of its row; other fields
        // take one.
        lay->addWidget(ZQBankMakeField(this, *this, f.id, f.kind), f.row, f.col + 1, 1, f.kind == ZQBankField::Memo ? 3 : 1);
    }
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 5, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 6, 0, 1, 2);
    // Only the grid's row stretches, so extra height goes to the lines, and the two control
    // columns share extra width equally.
    lay->setRowStretch(5, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCASHFrmIssueOtherExpense2::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const int digits = ZQApp().AmountPoint;
    ZQBankInitNumber(*this, *m_number, 1359, QStringLiteral("ZQOtherExpense2"));
    for (const FieldDef& f : kFields) {
        // Entries whose control is not a CBMergeEdit, such as the description memo, give null here
        // and need none of the set-up below.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        if (f.table)
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(f.table)));
        else if (f.id == IDC_DOCDATE)
            e->InitialDate(1361);
        else if (f.id == IDC_AMOUNT)
            e->InitialNumber(1378, digits);
        else if (f.id == IDC_APCODE) {
            e->InitialLink(1372, ds, QStringLiteral("ZQAp"), QStringLiteral("Code"), QStringLiteral("Name1"));
            // A supplier picked in the lookup goes through the same check as a typed one, so the
            // name beside it is filled either way. A pick that comes back empty leaves the field
            // as it was.
            e->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code == FN_LOOKUP) {
                    const QString picked = ZQPickPartner(this, DataSource(), true);
                    if (!picked.isEmpty()) {
                        field->SetData(picked);
                        field->setFocus();
                        field->lineEdit()->selectAll();
                        OnSupplierLeft();
                    }
                    return true;
                }
                if (code == FN_KILLFOCUS || code == FN_LINK_PICKED)
                    OnSupplierLeft();
                return false;
            });
        }
    }
    // The memo's own key handling calls back into OnKey, so moving out of the description follows
    // the same path as PageDown and PageUp elsewhere on the form.
    ZQBankMemoKeys(GetDlgItemT<QPlainTextEdit>(IDC_DESCRIPTION),
                   [this](bool down) { OnKey(down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier); });
    m_grid->SetDataSource(ds);
    m_grid->InsertColumn(ColComment, ZQRes("PAY_COMMENT"), 450, GRID_TEXT);
    m_grid->InsertColumn(ColAmount, ZQRes("AMOUNT"), 200, GRID_AMOUNT, QString(), digits);
    // Holds the stored RowOrder of each loaded line beside the two visible columns. OnLoadData
    // leaves it blank for recalled lines, which are not yet stored rows of the new document.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->SetLineColor(0xF2F2E6);
    // An amount of zero or less is reported and blanked as soon as its cell is committed; the row
    // bounds keep the test on existing records. The total is worked out again on every
    // notification, not only on a commit, so other grid events refresh it too.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && col == ColAmount && row >= 0 && row < m_grid->GetRecordCount()
            && MoneyValue(m_grid->GetData(ColAmount, row), ZQApp().AmountPoint) <= 0) {
            ZQUi().MessageBox(this, ZQRes("CHECK_WRONG_AMOUNT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetData(QString(), ColAmount, row);
        }
        RecalcTotals();
    });
    // Must follow the set-up above, because clearing puts the work date into the date field and
    // empties the grid. The closed-period notice then appears over a form that is already filled,
    // and the new record begins after it.
    OnClearData();
    ZQTellWorkDateClosed(this, *ds, ZQBankWorkDate()); // once, over the finished form
    OnBeginNewRecord();
}

QString CCASHFrmIssueOtherExpense2::code(int id) const { return ZQBankFieldCode(*this, id); }

// Reads the amount from the control, so it is the figure on the screen, which can differ from the
// stored SumofAmount until the document is saved.
double CCASHFrmIssueOtherExpense2::amount() const { return MoneyValue(GetDlgItemText(IDC_AMOUNT), ZQApp().AmountPoint); }

// Shows the message, moves the focus if a control is given, and always returns false, so a bool
// check can return it directly. The int checks write "return refuse(...), 0", where the comma
// operator drops the false and returns 0.
bool CCASHFrmIssueOtherExpense2::refuse(const QString& key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

// Adds the lines at 5 decimals and rounds once at the end, so rounding does not build up line by
// line. The result overwrites whatever was typed into the amount field.
void CCASHFrmIssueOtherExpense2::RecalcTotals()
{
    double sum = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        sum += MoneyValue(m_grid->GetData(ColAmount, row), 5);
    GetDlgItemT<CBMergeEdit>(IDC_AMOUNT)->SetData(ZQRound(sum, ZQApp().AmountPoint));
}

bool CCASHFrmIssueOtherExpense2::OnSupplierLeft()
{
    // The name is blanked before any check, so neither an empty nor a refused code can leave the
    // previous supplier's name on the form.
    SetDlgItemText(IDC_APNAME, QString());
    const QString ap = code(IDC_APCODE);
    // An empty code is accepted here so the clerk can leave the field; ConfirmSaveData is where a
    // missing supplier stops the save.
    if (ap.isEmpty())
        return true;
    if (OLEDBGetTableData(QStringLiteral("ZQAp"), QStringLiteral("Code"), QStringLiteral("Code"), ap).isEmpty()) {
        // Emptied before the message is shown: if the field reports a focus loss again meanwhile,
        // the check finds no code and does not refuse a second time.
        SetDlgItemText(IDC_APCODE, QString());
        return refuse(QStringLiteral("NOT_APCODE"), IDC_APCODE);
    }
    SetDlgItemText(IDC_APNAME, GetApName(ap));
    return true;
}

int CCASHFrmIssueOtherExpense2::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // A named local so that it lives until the base search has returned; a temporary would be
    // destroyed before the search starts.
    ZQBankAmountDecimals amounts;
    return CMyEspeciallyFormView::OnRecFind2(rs, extraFilter);
}

// --- record state ----------------------------------------------------------------------------

void CCASHFrmIssueOtherExpense2::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    ZQBankProposeNumber(*this, m_number);
    GotoDlgCtrl(IDC_DOCNO);
}

void CCASHFrmIssueOtherExpense2::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The date is left out because it is not emptied but set to the work date further down. Fields
    // that are not a CBMergeEdit are cleared through their text instead.
    for (const FieldDef& f : kFields)
        if (f.id != IDC_DOCDATE) {
            if (auto* e = GetDlgItemT<CBMergeEdit>(f.id))
                e->ClearData();
            else
                SetDlgItemText(f.id, QString());
        }
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQBankWorkDate());
    if (m_grid)
        m_grid->DeleteContents();
    // The status of the document shown before must not carry over: these three values decide
    // whether a save, delete or cancel is refused.
    m_confirmed = m_cancelled = m_billStatus = 0;
    IsManualKey = 0;
    // Every cleared form starts from the group's default posting format; OnLoadData replaces it
    // only when the stored row names one.
    GLFormat = GetDefaultGLFormat(DataSource(), kFormatGroup);
    GotoDlgCtrl(IDC_DOCNO);
}

void CCASHFrmIssueOtherExpense2::OnLoadData(CQRowset& rs)
{
    // Clearing first means a row without a number leaves an empty form, and lines of the document
    // shown before cannot mix with the loaded ones.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode a stored request serves as the pattern for a new one. Its codes, description,
    // format and lines are copied, but not its number, date, status, payments or voucher, which
    // belong to the stored document alone.
    const bool recall = IsRecallMode();
    if (!recall) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
        GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    const struct {
        int id;
        const char* column;
    } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}, {IDC_PERSON, "PersonCode"}};
    for (const auto& c : combos)
        GetDlgItemT<CBMergeEdit>(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    SetDlgItemText(IDC_APCODE, rs.GetFieldValue("ApCode").trimmed());
    // Setting the code alone does not fill the name, so the check is called for it. A stored
    // supplier no longer in ZQAp is refused and emptied here, just like a mistyped one.
    OnSupplierLeft();
    SetDlgItemText(IDC_DESCRIPTION, rs.GetFieldValue("MyDescription"));
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    CQRowset lines(DataSource());
    // Fields are read by position from 1: RowOrder, MyDescription, Amount. Changing the order of
    // the SELECT list means changing the indexes in the loop. RowOrder settles the order of lines
    // with equal LineNumber.
    if (lines.Open(QStringLiteral("SELECT RowOrder, MyDescription, Amount FROM ZQOtherExpSub2 WHERE DocNo = ? ORDER BY LineNumber, RowOrder"),
                   {no})) {
        ZQBankLoadProgress progress(lines.GetRecordCount());
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            m_grid->SetData(lines.GetFieldValue(2), ColComment, row);
            m_grid->SetData(MoneyType(lines.GetFieldValueDouble(3), ZQApp().AmountPoint), ColAmount, row);
            m_grid->SetShadowData(recall ? QString() : lines.GetFieldValue(1), 0, row);
            m_grid->AppendRow();
            progress.StepIt();
        }
    }
    if (!recall) {
        PettyCashAmount = rs.GetFieldValueDouble(QStringLiteral("PettyCashAmount"));
        SumCashAmount = rs.GetFieldValueDouble(QStringLiteral("SumCashAmount"));
        SumChqAmount = rs.GetFieldValueDouble(QStringLiteral("SumChqAmount"));
        SumBankAmount = rs.GetFieldValueDouble(QStringLiteral("SumBankAmount"));
        m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0 ? 1 : 0;
        m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) != 0 ? 1 : 0;
        m_billStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
        LoadPayMoneyList(kSaveFrom, no);
        LoadGLTrans(no, kSource);
    }
    // The amount shown comes from the loaded lines, not from the header's SumofAmount, and this
    // also holds for a recalled document, which skips the block above.
    RecalcTotals();
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);
}

// --- checks ----------------------------------------------------------------------------------

int CCASHFrmIssueOtherExpense2::ConfirmSaveData()
{
    const QString date = ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE));
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // Tests the status as it was when the document was loaded. OnCheckStored reads it again from
    // the table, since it may have changed while the form was open.
    if (!IsNewRecord() && m_billStatus != 0)
        return refuse(QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF")), 0;
    if (IsPostGL(1))
        return 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCNO"), IDC_DOCNO), 0;
    if (date.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCDATE"), IDC_DOCDATE), 0;
    if (!IsNewRecord() && m_cancelled)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return refuse(QStringLiteral("NOT_SAVE_ISCONFIRM")), 0;
    // The payment lines are opened at once for correction, but the save is still given up: the
    // clerk has to save again after closing them.
    if (!IsPaymentBalanced(1, amount())) {
        refuse(QStringLiteral("AMOUNT_NOT_EQUAL_PAYMENT"));
        EditMoneyPaid();
        return 0;
    }
    // Guards against an amount typed over the grid's total. Lines of 100.00 and 50.00 with an
    // amount of 150.00 pass; with 140.00 the save stops at the amount. Lines that add up to zero
    // under a positive amount send the clerk to the first line instead. An amount of 0 skips both
    // tests.
    if (amount() > 0) {
        double sum = 0;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            sum += MoneyValue(m_grid->GetData(ColAmount, row), ZQApp().AmountPoint);
        if (ZQRound(sum, ZQApp().AmountPoint) == 0) {
            refuse(QStringLiteral("SETDATA_FULLY"));
            m_grid->Select(ColComment, 0);
            return 0;
        }
        if (!ZQMoneyEqual(sum, amount()))
            return refuse(QStringLiteral("CHECK_WRONG_AMOUNT"), IDC_AMOUNT), 0;
    }
    if (code(IDC_PERSON).isEmpty())
        return refuse(QStringLiteral("SET_SALECODE"), IDC_PERSON), 0;
    if (code(IDC_APCODE).isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NOTAPCODE"), IDC_APCODE), 0;
    if (ZQBankNumberTaken(this, *m_number, IsNewRecord(), CurrentKey())) {
        GotoDlgCtrl(IDC_DOCNO);
        return 0;
    }
    // The default is looked up once more if none was found when the form was cleared, because the
    // voucher is built from this format during the save.
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), kFormatGroup);
    return 1;
}

// Returns true when the work must stop, the opposite sense of the Confirm methods, and has then
// already shown its message. A new record has no stored cheque, so it is not looked up.
bool CCASHFrmIssueOtherExpense2::chequeDrawnOn()
{
    // A cheque the request paid out that another payment has since drawn on.
    if (IsNewRecord() || !CheckChqUsed(DataSource(), CurrentKey(), kSaveFrom, 1))
        return false;
    refuse(QStringLiteral("CHQNOT_EDIT_DELETE_CANCEL"));
    return true;
}

// The question to the clerk comes after every refusal, so nobody is asked to confirm a deletion
// that would then be turned down.
int CCASHFrmIssueOtherExpense2::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE")), 0;
    if (m_billStatus != 0)
        return refuse(QStringLiteral("CANNOT_DELETE_BILLSTATUS_REF")), 0;
    if (m_cancelled)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return refuse(QStringLiteral("NOT_DELETE_ISCONFIRM")), 0;
    if (IsPostGL(1))
        return 0;
    if (IsPeriodClosed(DataSource(), ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (chequeDrawnOn())
        return 0;
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CCASHFrmIssueOtherExpense2::DocumentValues(ZQDocValues& v)
{
    // The base fills the values first, so the ones set below are those that stand.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE));
    v.partyCode = code(IDC_APCODE);
    v.departCode = code(IDC_DEPART);
    v.projectCode = code(IDC_PROJECT);
    v.description = GetDlgItemText(IDC_DESCRIPTION);
}

bool CCASHFrmIssueOtherExpense2::OnCheckStored(ZQDocRoad& road)
{
    // A request settled since it was loaded is not changed, deleted or cancelled.
    if (road.IsNew())
        return true;
    // Reads through the road's data source, the same one OnWriteLines writes through. A failed
    // read stops the work rather than counting as an unsettled request.
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT BillStatus FROM ZQOtherExpense2 WHERE DocNo = ?"), {road.StoredNo()}))
        return false;
    if (!rs.IsEOF() && rs.GetFieldValueInt(1) != 0) {
        // The same rule serves three kinds of work, and the message follows the one being done;
        // anything other than a save or delete gets the cancel text.
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save     ? "CANNOT_SAVE_BILLSTATUS_REF"
                        : road.Work() == ZQRoadWork::Delete ? "CANNOT_DELETE_BILLSTATUS_REF"
                                                            : "CANNOT_CANCEL_BILLSTATUS_REF"));
        return false;
    }
    return true;
}

bool CCASHFrmIssueOtherExpense2::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    for (const auto& [column, id] : {std::pair{"DepartCode", IDC_DEPART}, std::pair{"AllocateCode", IDC_ALLOCATE},
                                     std::pair{"ProjectCode", IDC_PROJECT}, std::pair{"ApCode", IDC_APCODE},
                                     std::pair{"PersonCode", IDC_PERSON}})
        f.AddFieldForSave(QString::fromLatin1(column), code(id));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_DESCRIPTION));
    f.AddFieldForSave(QStringLiteral("SumofAmount"), amount(), digits);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    // The flag is stored as "1" only when IsManualKey is exactly 1; any other value is stored as
    // "0".
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // The first four columns are also what requestAmount reads for conditions 2 to 5, so a renamed
    // column must be changed there too.
    const std::pair<const char*, double> totals[] = {
        {"PettyCashAmount", PettyCashAmount}, {"SumCashAmount", SumCashAmount}, {"SumChqAmount", SumChqAmount},
        {"SumBankAmount", SumBankAmount},     {"ExcessAmount1", ExcessAmount1}, {"ExcessAmount2", ExcessAmount2},
        {"OtherIncome", OtherIncome},         {"OtherExpense", OtherExpense}};
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    return true;
}

// Only inserts, so the document's earlier lines must be gone by the time it runs or they would be
// doubled. Each line repeats the header's date and codes, and can therefore be read without
// joining the header.
bool CCASHFrmIssueOtherExpense2::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    int line = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString comment = m_grid->GetData(ColComment, row).trimmed();
        const double value = MoneyValue(m_grid->GetData(ColAmount, row), ZQApp().AmountPoint);
        // A row is dropped only when both its text and its amount are empty; a text without an
        // amount is kept. LineNumber counts the kept rows alone: with grid row 1 blank, rows 0 and
        // 2 are stored as 0 and 1.
        if (comment.isEmpty() && value == 0)
            continue;
        // Anything but exactly one inserted row counts as a failure and ends the writing with
        // false.
        if (ds.Execute(QStringLiteral("INSERT INTO ZQOtherExpSub2 (DocNo, DocDate, DepartCode, AllocateCode, ProjectCode, ApCode,"
                                      " MyDescription, Amount, LineNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {road.DocNo(), road.DocDate(), code(IDC_DEPART), code(IDC_ALLOCATE), code(IDC_PROJECT), code(IDC_APCODE),
                        comment, value, line++})
            != 1)
            return false;
    }
    return true;
}

bool CCASHFrmIssueOtherExpense2::OnOwnVoucher(ZQDocRoad&, ZQVoucherAdapter& adapter)
{
    // The request's GL group has no queue routine: its voucher is built with
    // its save, from the posting format.
    adapter = requestAdapter();
    return true;
}

// --- keys ------------------------------------------------------------------------------------

void CCASHFrmIssueOtherExpense2::EditMoneyPaid()
{
    // Without a document number the payment lines do not open. ConfirmSaveData has already refused
    // an empty number before it calls this, so there they do open.
    if (!m_number->GetData().trimmed().isEmpty())
        EditExpenseMoneyLines(amount(), 0, GetDlgItemText(IDC_DESCRIPTION), QString(), QString());
}

// Returns true for each key it takes, and keyPressEvent passes only the others to the base form.
// F5 is taken even when there is no number or no modifier, and then does nothing.
bool CCASHFrmIssueOtherExpense2::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    switch (key) {
    case Qt::Key_PageDown:
        // On to the first line (also Ctrl+Enter in the description).
        m_grid->setFocus();
        m_grid->Select(ColComment, 0);
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_AMOUNT); return true;
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F7: EditMoneyPaid(); return true;
    case Qt::Key_F5:
        if (no.isEmpty())
            return true;
        // Ctrl is tested first, so Ctrl+Shift+F5 cancels rather than confirms. The chain needs no
        // final else, because chequeDrawnOn shows its own message when it stops the cancel.
        if (modifiers & Qt::ControlModifier) {
            if (IsPeriodClosed(DataSource(), ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)), true))
                GotoDlgCtrl(IDC_DOCDATE);
            else if (m_confirmed)
                refuse(QStringLiteral("CANNOT_CANCEL"));
            else if (m_billStatus != 0)
                refuse(QStringLiteral("CANNOT_CANCEL_BILLSTATUS_REF"));
            else if (!chequeDrawnOn())
                CancelDocument(QStringLiteral("ZQOtherExpense2"), no);
        } else if (modifiers & Qt::ShiftModifier) {
            if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
                ConfirmDocument(QStringLiteral("ZQOtherExpense2"), no, QStringLiteral("DocNo"));
            else
                refuse(QStringLiteral("NOT_CONFIRM_NO"));
        }
        return true;
    default: return false;
    }
}

void CCASHFrmIssueOtherExpense2::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

bool CCASHFrmIssueOtherExpense2::OnCommand(int id)
{
    if (id != CMD_KEYS_MENU)
        return false;
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * 3), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("F2GL"), ZQRes("F7PAYMENT")});
    // Index 0 is the first text in the list above, so the order of the texts and this test belong
    // together. The cast to void gives both arms of the conditional the same type.
    if (ZQUi().DoModal(&popup) == IDOK)
        popup.GetSelIndex() == 0 ? (void)EditGLEntries(0) : EditMoneyPaid();
    return true;
}

// --- printing ----------------------------------------------------------------------------------

int CCASHFrmIssueOtherExpense2::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQOtherExpense2.DocNo");
    // Takes the number as it stands in the field, whether or not it has been saved.
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CCASHFrmIssueOtherExpense2::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    // The request prints its own lines: its pages are counted by them.
    CQRowset n(DataSource());
    // A failed count gives 0, the same as a request without lines.
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQOtherExpSub2 WHERE DocNo = ?"), {rs.GetFieldValue("DocNo")}) && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
}

// The variable comes in as a name and goes out as the text to print. Names are compared exactly,
// including case, and one not known here goes on to the base form.
int CCASHFrmIssueOtherExpense2::GetFormData(QString& variable, int lastPage)
{
    // The names are matched as they are written in the form file.
    CQRowset& rs = PrintRowset();
    const int digits = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed(), ap = rs.GetFieldValue("ApCode").trimmed();
    const auto is = [&](const char* name) { return variable == QLatin1String(name); };
    const auto answer = [&](const QString& value) {
        variable = value;
        return 1;
    };
    // Hides the member amount() on purpose of its use here: inside this method an amount is a
    // column of the stored print row, not the figure in the control.
    const auto amount = [&](const char* column) { return rs.GetFieldValueDouble(QLatin1String(column)); };
    if (is("DOCNO") || is("DOCDATE") || is("MYDESCRIPTION"))
        return answer(rs.GetFieldValue(variable));
    const struct {
        const char* name;
        const char* column;
    } supplier[] = {{"APNAME1", "Name1"}, {"APADDRESS", "Address"}, {"APTEL", "Telephone"}, {"APFAX", "Fax"}};
    for (const auto& c : supplier)
        if (is(c.name))
            return answer(OLEDBGetTableData(QStringLiteral("ZQAp"), QStringLiteral("Code"), QString::fromLatin1(c.column), ap));
    if (is("DEPARTNAME"))
        return answer(OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode").trimmed()));
    // Prints one number only, the first cheque by RowOrder. fillCheques sorts the same way, so
    // this is also the number in the first row of the cheque table.
    if (is("CHQNO"))
        return answer(ZQBankFirstValue(DataSource(),
                                       QStringLiteral("SELECT ChqNumber FROM ZQChqOut WHERE SaveFrom = ? AND DocNo = ? ORDER BY RowOrder"),
                                       {kSaveFrom, no}, QStringLiteral("ChqNumber")));
    if (is("AMOUNTWORDTH") || is("NET_AMOUNT_WORD"))
        return answer(ZQBankWordsTh(amount("SumofAmount"), true));
    if (is("AMOUNT_WORD_EN") || is("NET_AMOUNT_WORD_ENG"))
        return answer(ZQBankWordsEn(amount("SumofAmount"), false));
    if (is("NETAMOUNT") || is("SUMOFAMOUNT"))
        return answer(MoneyType(amount("SumofAmount"), digits));
    if (is("SUMCASHAMOUNT"))
        return answer(MoneyType(amount("SumCashAmount"), digits));
    // The totals of each kind of money in words, a total of 0 spelled as well.
    const struct {
        const char* prefix;
        const char* column;
    } kinds[] = {{"BANKAMOUNT", "SumBankAmount"}, {"CHQAMOUNT", "SumChqAmount"}, {"CASHAMOUNT", "SumCashAmount"},
                 {"PETTYCASHAMOUNT", "PettyCashAmount"}};
    // Each name is a prefix plus a language ending: "CHQAMOUNT_WORD_TH" gives SumChqAmount in Thai
    // words. The whole name is compared, so "PETTYCASHAMOUNT_WORD_TH" is not mistaken for the
    // CASHAMOUNT entry.
    for (const auto& k : kinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        if (variable == prefix + QLatin1String("_WORD_TH"))
            return answer(ZQBankWordsTh(amount(k.column), false));
        if (variable == prefix + QLatin1String("_WORD_EN"))
            return answer(ZQBankWordsEn(amount(k.column), false));
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// Returns 1 on every path; an unknown table name, a missing number or a failed read simply adds no
// rows.
int CCASHFrmIssueOtherExpense2::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 1;
    if (tableName == QLatin1String("SLIP_TABLE")) {
        // The request's voucher prints the Thai account names.
        ZQBankFillSlip(item, DataSource(), no, kSource, false);
        return 1;
    }
    if (tableName == QLatin1String("CHQ_TABLE")) {
        fillCheques(item, no);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    // The request's own lines, each with the face value of its first cheque.
    const int digits = ZQApp().AmountPoint;
    CQRowset chq(DataSource());
    // Read once before the loop and repeated on each line: with a first cheque of 500 and three
    // lines, all three show 500, so the column is not meant to be added up. Without a payment row
    // it is 0.
    const double chqAmount = chq.Open(QStringLiteral("SELECT ChqTotalAmount FROM ZQPayMoney WHERE SaveFrom = ? AND DocNo = ? "
                                                     "ORDER BY LineNumber"),
                                      {kSaveFrom, no})
            && !chq.IsEOF()
        ? chq.GetFieldValueDouble(1)
        : 0.0;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT MyDescription, Amount, AllocateCode FROM ZQOtherExpSub2 WHERE DocNo = ? ORDER BY LineNumber"),
                 {no}))
        return 1;
    ZQBankLoadProgress bar(rs.GetRecordCount());
    // Printed numbers start at 1, while the stored LineNumber starts at 0.
    for (int n = 1; !rs.IsEOF(); rs.FetchRow(), ++n) {
        // Every column of the form's table is given an empty value first, so one that is not
        // filled below prints blank.
        for (int i = 0; i < item->GetColSize(); ++i)
            item->InsertData(item->GetColVariable(i), QString());
        item->InsertData(QStringLiteral("MYDESCRIPTION"), rs.GetFieldValue(1));
        item->InsertData(QStringLiteral("AMOUNT"), MoneyType(rs.GetFieldValueDouble(2), digits));
        item->InsertData(QStringLiteral("ALLOCATE"), OLEDBGetMasterName(QStringLiteral("ZQAllocate"), rs.GetFieldValue(3).trimmed()));
        item->InsertData(QStringLiteral("ORDER"), QString::number(n));
        item->InsertData(QStringLiteral("NO"), QString::number(n));
        item->InsertData(QStringLiteral("CHQAMOUNT"), MoneyType(chqAmount, digits));
        item->AddNewRow();
        bar.StepIt();
    }
    return 1;
}

void CCASHFrmIssueOtherExpense2::fillCheques(CZQTableItem* item, const QString& docNo)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT ChqNumber, BankCode, BookNo, DueDate, Amount FROM ZQChqOut WHERE SaveFrom = ? AND DocNo = ? "
                                "ORDER BY RowOrder"),
                 {kSaveFrom, docNo}))
        return;
    ZQBankLoadProgress bar(rs.GetRecordCount());
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Blanked first for the same reason as the detail lines: the form may have columns that
        // are not filled here.
        for (int i = 0; i < item->GetColSize(); ++i)
            item->InsertData(item->GetColVariable(i), QString());
        item->InsertData(QStringLiteral("CHQNO"), rs.GetFieldValue("ChqNumber"));
        item->InsertData(QStringLiteral("BOOKNO"), rs.GetFieldValue("BookNo"));
        item->InsertData(QStringLiteral("CHQDUEDATE"), rs.GetFieldValue("DueDate"));
        item->InsertData(QStringLiteral("CHQAMOUNT"), MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), ZQApp().AmountPoint));
        item->AddNewRow();
        bar.StepIt();
    }
}

void CCASHFrmIssueOtherExpense2::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQOtherExpense2"));
}

bool CCASHFrmIssueOtherExpense2::HandlesViewCommand(quint32 id) const
{
    // The id list must match the one in RunViewCommand. An id added only here would be claimed by
    // the form but then passed to the base instead of OnCommand.
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU}) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CCASHFrmIssueOtherExpense2::RunViewCommand(quint32 id)
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU}) ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
}
