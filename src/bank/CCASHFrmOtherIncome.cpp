/*
 * Runs the entry form for other income vouchers: a header, a grid of debit and credit lines keyed
 * by hand, and the tax and money lines kept by the base form. One field table drives how the
 * controls are built, set up and cleared. Grid edits go through m_lines to RecalcTotals, and the
 * resulting total is what the received money must match. A save passes ConfirmSaveData first;
 * DocumentValues then hands over the lines and codes, and OnWriteHeader adds the header columns.
 * Stored records come back through OnLoadData, and the print methods read the print rowset rather
 * than the screen.
 */
#include "CCASHFrmOtherIncome.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBankFormParts.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQDialogOptions.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <utility>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

ZQ_REGISTER_VIEW(CCASHFrmOtherIncome);

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

using O = CCASHFrmOtherIncome;
// FNumber gets its own running-number control. FDate, FCombo, FCustomer and FMoney are all built
// as the same plain edit and only take on their behaviour in OnInitialUpdate, so a new kind needs
// a branch there as well as in buildControls.
enum FieldKind { FNumber, FDate, FText, FCombo, FCustomer, FShow, FMoney, FMemo };
// row and col place the label; the control itself goes one column to the right. A null label
// leaves that cell empty, and table is read for FCombo only, so it may be null for every other
// kind.
struct FieldDef {
    int id;
    FieldKind kind;
    const char* label;
    int row, col;
    const char* table;
};
// Grid row 6 is left free here because buildControls puts the line grid there. Row 8, columns 0
// and 1, is taken by the document status label, so a field added on either spot would overlap it.
const FieldDef kFields[] = {
    {O::IDC_DOCNO, FNumber, "DOCNO", 0, 0, nullptr},        {O::IDC_DOCDATE, FDate, "DOCDATE", 0, 2, nullptr},
    {O::IDC_DOCGROUP, FText, "DOCGROUP", 1, 0, nullptr},    {O::IDC_GLBOOK, FCombo, "GL_BOOKCODE", 1, 2, "ZQGLBook"},
    {O::IDC_DEPART, FCombo, "DEPART_CODE", 2, 0, "ZQDepartment"},
    {O::IDC_ALLOCATE, FCombo, "ALLOCATE_CODE", 2, 2, "ZQAllocate"},
    {O::IDC_PROJECT, FCombo, "PROJECT_CODE", 3, 0, "ZQProject"},
    {O::IDC_ARCODE, FCustomer, "RECEIPT_ARCODE", 3, 2, nullptr},
    {O::IDC_ARNAME, FShow, nullptr, 4, 2, nullptr},         {O::IDC_DESCRIPTION, FMemo, "DESCRIPTION", 5, 0, nullptr},
    {O::IDC_TOTAL, FMoney, "TOTAL_AMOUNT", 7, 0, nullptr},  {O::IDC_SUM_DEBIT, FShow, "SUM_DEBIT", 7, 2, nullptr},
    {O::IDC_SUM_CREDIT, FShow, "SUM_CREDIT", 8, 2, nullptr},
};


} // namespace

CCASHFrmOtherIncome::CCASHFrmOtherIncome() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("70002$บันทึกรายได้อื่นๆ"));
    SetConfigKey(QStringLiteral("CashOtherIncomeConfig"));
    SetHelpKey(QStringLiteral("CASHOTHERINCOME_HELP"));
    SetUserAuthorization(33291);
    SetMainTable(QStringLiteral("ZQOtherIncome"));
    SetKeyField(QStringLiteral("DocNo"));
    // Declares which parts belong to the document. kSaveFrom and kSource must be the same values
    // that OnLoadData, moneyMoved and the print methods use, otherwise lines would be stored under
    // one key and looked for under another.
    ZQDocumentDecl d(QStringLiteral("ZQOtherIncome"));
    d.Number(IDC_DOCNO)
        .OutputTax(kSaveFrom, kSource)
        .ReceivableWTax(kSaveFrom)
        .ReceivedMoney(kSaveFrom)
        .GLLines()
        .Log(33291, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL"));
    d.glSource = kSource;
    SetDocument(d);
    buildControls();
}

CCASHFrmOtherIncome::~CCASHFrmOtherIncome() = default;

void CCASHFrmOtherIncome::buildControls()
{
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : kFields) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case FNumber:
            // The form knows this control through its inner edit, registered under the field's id,
            // while m_number keeps the whole widget for the numbering calls.
            m_number = new CBRunningEdit(this);
            RegisterControl(f.id, m_number->Edit());
            w = m_number;
            break;
        case FText: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Text); break;
        case FShow: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Show); break;
        case FMemo: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Memo); break;
        default: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Edit); break;
        }
        if (f.label)
            lay->addWidget(new QLabel(res(f.label), this), f.row, f.col);
        // A memo spans three columns, so DESCRIPTION at column 0 fills columns 1 to 3 under both
        // field pairs; other controls take a single cell.
        lay->addWidget(w, f.row, f.col + 1, 1, f.kind == FMemo ? 3 : 1);
    }
    auto* grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(grid, 6, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 8, 0, 1, 2);
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCASHFrmOtherIncome::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQBankInitNumber(*this, *m_number, 1333, QStringLiteral("ZQOtherIncome"));
    // m_lines must be bound to the grid before the notify handler below is installed and before
    // OnClearData runs, since both use it.
    m_lines.Setup(GetDlgItemT<CBInputListWnd>(IDC_GRID), ds, ZQApp().AmountPoint);
    for (const FieldDef& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        if (f.kind == FDate)
            e->InitialDate(1331);
        else if (f.kind == FCombo)
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(f.table)));
        else if (f.kind == FMoney)
            e->InitialNumber(1332, ZQApp().AmountPoint);
        else if (f.kind == FCustomer) {
            // The link looks customers up in ZQAr by Code and shows Name1. Leaving the field and
            // picking from the link both run OnCustomerLeft, so the name follows the code
            // whichever way it was entered.
            e->InitialLink(1330, ds, QStringLiteral("ZQAr"), QStringLiteral("Code"), QStringLiteral("Name1"));
            e->SetNotifyHandler([this](CBMergeEdit*, int code) {
                if (code == FN_KILLFOCUS || code == FN_LINK_PICKED)
                    OnCustomerLeft();
                return false;
            });
        }
    }
    // The order matters: m_lines handles the grid event first, then RecalcTotals reads the debit
    // and credit sums from it. Swapped, the totals would lag one edit behind.
    Grid()->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        m_lines.OnNotify(code, col, row);
        RecalcTotals();
    });
    // The form is cleared before a new record begins, because OnClearData empties the number that
    // OnBeginNewRecord may draw. The result of the period check in between is not used, so the
    // form opens in either case.
    OnClearData();
    IsPeriodClosed(*ds, ZQBankWorkDate(), true);
    OnBeginNewRecord();
}

// Table combos yield their selected code rather than the text on display; other fields yield their
// trimmed text. Use this instead of GetDlgItemText wherever a code is stored or tested.
QString CCASHFrmOtherIncome::code(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    if (e && e->FieldKind() == CBMergeEdit::ComboTable)
        return e->GetComboData().trimmed();
    return GetDlgItemText(id).trimmed();
}

QString CCASHFrmOtherIncome::storedDate() const { return ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)); }

// Reads the amount back from the screen field, so it is whatever RecalcTotals or OnLoadData last
// put there or the clerk typed over it, not a fresh sum of the lines.
double CCASHFrmOtherIncome::total() const { return MoneyValue(GetDlgItemText(IDC_TOTAL), ZQApp().AmountPoint); }

// Always returns false, so a bool check can return it directly, while the int checks write "return
// refuse(...), 0" to show the message and still give 0. A focusId of 0 leaves the focus where it
// is.
bool CCASHFrmOtherIncome::refuse(const QString& key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

// Must run after anything that changes the lines or SumOfWTax. The total is the debit side less
// the withheld tax: debits of 1,000.00 with 30.00 withheld give 970.00, the sum expected as
// received money.
void CCASHFrmOtherIncome::RecalcTotals()
{
    const int digits = ZQApp().AmountPoint;
    SetDlgItemText(IDC_SUM_DEBIT, MoneyType(m_lines.Debit(), digits));
    SetDlgItemText(IDC_SUM_CREDIT, MoneyType(m_lines.Credit(), digits));
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetData(ZQRound(m_lines.Debit() - SumOfWTax, digits));
}

bool CCASHFrmOtherIncome::OnCustomerLeft()
{
    // The name is emptied first, so a cleared or unknown code never leaves the previous customer's
    // name beside it. An empty code is accepted here; ConfirmSaveData decides when a customer is
    // required.
    SetDlgItemText(IDC_ARNAME, QString());
    const QString ar = code(IDC_ARCODE);
    if (ar.isEmpty())
        return true;
    const QString name = OLEDBGetTableData(QStringLiteral("ZQAr"), QStringLiteral("Code"), QStringLiteral("Name1"), ar);
    // Existence is tested on Code rather than on the name fetched above, so a customer whose Name1
    // is blank is still accepted.
    if (OLEDBGetTableData(QStringLiteral("ZQAr"), QStringLiteral("Code"), QStringLiteral("Code"), ar).isEmpty()) {
        SetDlgItemText(IDC_ARCODE, QString());
        return refuse(QStringLiteral("NOARCODE_DEFAULT"), IDC_ARCODE);
    }
    SetDlgItemText(IDC_ARNAME, name);
    return true;
}

// --- record state ----------------------------------------------------------------------------

void CCASHFrmOtherIncome::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is drawn only when the configuration has a format and no document groups. With
    // groups configured the number stays empty at this point. OnCommand applies the same condition
    // after a recur.
    if (m_number && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_GLBOOK);
}

void CCASHFrmOtherIncome::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The number and the date are skipped because they are reset separately below: the number
    // through its own control, the date to the work date instead of to empty.
    for (const FieldDef& f : kFields)
        if (f.kind != FNumber && f.kind != FDate)
            SetDlgItemText(f.id, QString());
    // code() reads a combo's data and not its text, so the data is cleared as well; a code left
    // behind could otherwise be saved with the next record.
    for (int id : {IDC_GLBOOK, IDC_DEPART, IDC_ALLOCATE, IDC_PROJECT})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->ClearData();
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQBankWorkDate());
    m_lines.Clear();
    // Both flags block saving and deleting, so they must not carry over from the record shown
    // before.
    m_confirmed = m_cancelled = 0;
    IsManualKey = 1; // the voucher's lines are the clerk's
    GLFormat.clear();
    GotoDlgCtrl(IDC_DOCNO);
}


// Recall mode uses a stored voucher as the pattern for another: header fields, date, net amount
// and lines are filled in, but the number, money sums, status flags, tax lines and received money
// are left out. A rowset without a DocNo leaves the form cleared.
void CCASHFrmOtherIncome::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    const bool recall = IsRecallMode();
    if (!recall)
        m_number->SetData(no);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    const struct {
        int id;
        const char* column;
    } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}, {IDC_GLBOOK, "GLBookCode"}};
    for (const auto& c : combos)
        GetDlgItemT<CBMergeEdit>(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    SetDlgItemText(IDC_ARCODE, rs.GetFieldValue("ArCode").trimmed());
    SetDlgItemText(IDC_DESCRIPTION, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_ARNAME, OLEDBGetTableData(QStringLiteral("ZQAr"), QStringLiteral("Code"), QStringLiteral("Name1"),
                                                 rs.GetFieldValue("ArCode").trimmed()));
    m_lines.Load(no, kSource, !recall);
    if (!recall) {
        PettyCashAmount = rs.GetFieldValueDouble(QStringLiteral("PettyCashAmount"));
        SumOfWTax = rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"));
        SumCashAmount = rs.GetFieldValueDouble(QStringLiteral("SumCashAmount"));
        SumChqAmount = rs.GetFieldValueDouble(QStringLiteral("SumChqAmount"));
        SumCreditAmount = rs.GetFieldValueDouble(QStringLiteral("SumCreditAmount"));
        SumBankAmount = rs.GetFieldValueDouble(QStringLiteral("SumBankAmount"));
        ExcessAmount1 = rs.GetFieldValueDouble(QStringLiteral("ExcessAmount1"));
        ExcessAmount2 = rs.GetFieldValueDouble(QStringLiteral("ExcessAmount2"));
        OtherIncome = rs.GetFieldValueDouble(QStringLiteral("OtherIncome"));
        OtherExpense = rs.GetFieldValueDouble(QStringLiteral("OtherExpense"));
        // Any nonzero value becomes 1, so the later tests and ShowDocStatus see only 0 or 1.
        m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0 ? 1 : 0;
        m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) != 0 ? 1 : 0;
        m_number->SetDuplicate(0);
        LoadOutputTaxLines(kSaveFrom, no, kSource);
        LoadARWTaxList(kSaveFrom, no);
        LoadRecMoneyList(kSaveFrom, no);
    }
    // This fills the debit and credit sums but also computes a total, which the next line replaces
    // with the stored NetAmount. Reversing the two would show the computed figure instead of the
    // saved one.
    RecalcTotals();
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetData(rs.GetFieldValueDouble(QStringLiteral("NetAmount"), ZQApp().AmountPoint));
    IsManualKey = 1;
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);
}

// --- checks ----------------------------------------------------------------------------------

bool CCASHFrmOtherIncome::moneyMoved()
{
    // A new record has no stored money lines that could have been used elsewhere, so there is
    // nothing to query.
    if (IsNewRecord())
        return false;
    // Payment type 2 is looked up in the incoming cheque register and type 1 in the credit card
    // register, each with its own number column and message.
    const struct {
        int type;
        const char* registerTable;
        const char* numberColumn;
        const char* message;
    } kinds[] = {{2, "ZQChqIn", "ChqNumber", "MSG_CHQIN_IS_REFERANCE"},
                 {1, "ZQCreditCard", "CreditCardNo", "MSG_CREDITCARD_IS_REFERANCE"}};
    for (const auto& k : kinds) {
        CQRowset rs(DataSource());
        // Looks for a received item of this voucher whose register row has a nonzero Status; 0 and
        // NULL both count as untouched. If the query cannot be opened the answer is true, so a
        // failed check blocks the save or delete instead of letting it through.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQRecMoney m JOIN %1 r ON r.DocNo = m.DocNo AND r.%2 = m.RefNo "
                                    "WHERE m.PaymentType = ? AND m.SaveFrom = ? AND m.DocNo = ? AND COALESCE(r.Status, 0) <> 0")
                         .arg(QLatin1String(k.registerTable), QLatin1String(k.numberColumn)),
                     {k.type, kSaveFrom, CurrentKey()}))
            return true;
        // refuse returns false, so the negation shows the message and reports true, meaning the
        // money has moved.
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return !refuse(QString::fromLatin1(k.message));
    }
    return false;
}

// Returns 1 to let the save go on and 0 to stop it. Checks run from the state of the document to
// its fields and then its amounts, and the first failure ends them, so the clerk sees one refusal
// at a time.
int CCASHFrmOtherIncome::ConfirmSaveData()
{
    const QString date = storedDate();
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (!IsNewRecord() && m_cancelled)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return refuse(QStringLiteral("NOT_SAVE_ISCONFIRM")), 0;
    if (moneyMoved() || IsPostGL(1))
        return 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCNO"), IDC_DOCNO), 0;
    if (date.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCDATE"), IDC_DOCDATE), 0;
    if (code(IDC_GLBOOK).isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODEFAULT_BOOKDAILY"), IDC_GLBOOK), 0;
    // The customer is optional for plain income, but withheld tax or any output tax line makes it
    // compulsory.
    if (code(IDC_ARCODE).isEmpty() && (SumOfWTax > 0 || !TaxList.isEmpty()))
        return refuse(QStringLiteral("CANNOT_SAVE_NOTARCODE"), IDC_ARCODE), 0;
    m_lines.OnNotify(GN_TOTALS, -1, -1);
    // Both sides are rounded to 5 decimals before the exact comparison, so 100.000001 against 100
    // passes while 100.01 against 100 is refused. Equal sides of zero are refused too, which keeps
    // an empty voucher from being saved.
    const double debit = ZQRound(m_lines.Debit(), 5), credit = ZQRound(m_lines.Credit(), 5);
    if (debit == 0 || credit == 0 || debit != credit)
        return refuse(QStringLiteral("CANNOT_SAVE_NORIGHT_DEBITCREDIT")), 0;
    // When the money lines do not match the total, their editor opens straight after the message.
    // The save still stops here even if the clerk corrects them, and has to be started again.
    if (!IsPaymentBalanced(2, total())) {
        refuse(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE"));
        EditIncomeMoneyLines(total(), 0, GetDlgItemText(IDC_DESCRIPTION), m_number->GetData().trimmed(), code(IDC_ARCODE));
        return 0;
    }
    if (ZQBankNumberTaken(this, *m_number, IsNewRecord(), CurrentKey())) {
        GotoDlgCtrl(IDC_DOCNO);
        return 0;
    }
    // Cheques without a customer bring a reminder and move the focus, but do not stop the save:
    // the method still returns 1.
    if (code(IDC_ARCODE).isEmpty() && SumChqAmount > 0) {
        ZQUi().MessageBox(this, res("OTHERINCOME_NAME_CUSTOMER"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(IDC_ARCODE);
    }
    return 1;
}

// The question is put only after every refusal has been ruled out, and anything but Yes gives 0. A
// record never stored, or one without a key, cannot be deleted.
int CCASHFrmOtherIncome::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE")), 0;
    if (m_cancelled)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return refuse(QStringLiteral("NOT_DELETE_ISCONFIRM")), 0;
    if (moneyMoved() || IsPostGL(1))
        return 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    return ZQUi().MessageBox(this, res("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CCASHFrmOtherIncome::DocumentValues(ZQDocValues& v)
{
    // The base fills its values first, so the ones assigned below are what remains for this form.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate();
    v.partyCode = code(IDC_ARCODE);
    v.departCode = code(IDC_DEPART);
    v.projectCode = code(IDC_PROJECT);
    v.description = GetDlgItemText(IDC_DESCRIPTION);
    v.taxGroup = code(IDC_DOCGROUP);
    // The grid is the voucher, in the journal book chosen.
    GLList = m_lines.Lines();
    IsManualKey = 1;
    // The chosen journal book goes to both the voucher lines and the tax side. ConfirmSaveData has
    // already refused an empty book.
    GLLines.OwnBook = code(IDC_GLBOOK);
    TaxBookCode = code(IDC_GLBOOK);
}

bool CCASHFrmOtherIncome::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    for (const auto& [column, id] : {std::pair{"DepartCode", IDC_DEPART}, std::pair{"AllocateCode", IDC_ALLOCATE},
                                     std::pair{"ProjectCode", IDC_PROJECT}, std::pair{"BillGroup", IDC_DOCGROUP},
                                     std::pair{"GLBookCode", IDC_GLBOOK}, std::pair{"ArCode", IDC_ARCODE}})
        f.AddFieldForSave(QString::fromLatin1(column), code(id));
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_DESCRIPTION));
    // NetAmount is net of withheld tax while the two sums below are gross. In the example of
    // 1,000.00 with 30.00 withheld, 970.00 is stored here and 1,000.00 as SumofDebit and
    // SumofCredit.
    f.AddFieldForSave(QStringLiteral("NetAmount"), total(), digits);
    f.AddFieldForSave(QStringLiteral("SumofDebit"), m_lines.Debit(), digits);
    f.AddFieldForSave(QStringLiteral("SumofCredit"), m_lines.Credit(), digits);
    // OnLoadData reads these same columns back into the same members, so a sum added here needs
    // its counterpart there or it is lost when the voucher is reopened and saved.
    const std::pair<const char*, double> totals[] = {
        {"PettyCashAmount", PettyCashAmount}, {"SumOfWTax", SumOfWTax},         {"SumCashAmount", SumCashAmount},
        {"SumChqAmount", SumChqAmount},       {"SumCreditAmount", SumCreditAmount}, {"SumBankAmount", SumBankAmount},
        {"ExcessAmount1", ExcessAmount1},     {"ExcessAmount2", ExcessAmount2},   {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense}};
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    f.AddFieldForSave(QStringLiteral("GLTransData"), QStringLiteral("1"));
    return true;
}

// --- keys ------------------------------------------------------------------------------------

bool CCASHFrmOtherIncome::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    // Returning true means the key is used up and keyPressEvent does not pass it to the base form.
    // F2 is taken this way without any action, as is F5 without a number or without Ctrl or Shift.
    switch (key) {
    case Qt::Key_F2: return true;
    case Qt::Key_F3: EditOutputTaxLines(ConfigKey(), 1); return true;
    case Qt::Key_F6:
        // The withheld tax editor is given the credit side of the voucher. Its result may change
        // SumOfWTax, on which the total depends, hence the recalculation straight after.
        EditARWTaxLines(m_lines.Credit());
        RecalcTotals();
        return true;
    case Qt::Key_F7:
        EditIncomeMoneyLines(total(), 0, GetDlgItemText(IDC_DESCRIPTION), no, code(IDC_ARCODE));
        if (code(IDC_ARCODE).isEmpty() && SumChqAmount > 0) {
            ZQUi().MessageBox(this, res("OTHERINCOME_NAME_CUSTOMER"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(IDC_ARCODE);
        }
        return true;
    case Qt::Key_F5:
        if (no.isEmpty())
            return true;
        // Ctrl+F5 cancels and Shift+F5 confirms. Ctrl is tested first, so holding both cancels.
        if (modifiers & Qt::ControlModifier) {
            if (IsPeriodClosed(DataSource(), storedDate(), true)) {
                GotoDlgCtrl(IDC_DOCDATE);
                return true;
            }
            if (IsNewRecord())
                return true;
            // The confirmed state is read afresh from ZQTrans instead of trusting m_confirmed,
            // which dates from when the record was loaded. If the row is missing or the query
            // fails, nothing is cancelled.
            CQRowset rs(DataSource());
            if (!rs.Open(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ? AND Source = ?"), {CurrentKey(), kSource})
                || rs.IsEOF())
                return true;
            if (rs.GetFieldValueInt(1) == 1)
                refuse(QStringLiteral("DOCUMENT_WAS_CONFIRMED"));
            else
                CancelDocument(QStringLiteral("ZQOtherIncome"), CurrentKey());
        } else if (modifiers & Qt::ShiftModifier) {
            // Confirming needs either option 8 set to 1 or an administrator; others get the
            // refusal message.
            if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
                ConfirmDocument(QStringLiteral("ZQOtherIncome"), no, QStringLiteral("DocNo"));
            else
                refuse(QStringLiteral("NOT_CONFIRM_NO"));
        }
        return true;
    default: return false;
    }
}

void CCASHFrmOtherIncome::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

bool CCASHFrmOtherIncome::OnCommand(int id)
{
    if (id == CMD_RECUR) {
        // After a successful recur a number is drawn only if the record is new and its number
        // still empty, so one already entered is not overwritten.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty()
            && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
            m_number->RunningAgain(QString());
        return true;
    }
    if (id != CMD_KEYS_MENU)
        return false;
    // The popup is placed 150 to the left of the cursor and 68 above it (17 * 3 + 17). Its entries
    // are matched by position below, so the list and the switch must change together.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * 3 + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {res("F3BILLTAX"), res("F6_TAX"), res("F7_BL_RECEIVE")});
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    switch (popup.GetSelIndex()) {
    case 0: OnKey(Qt::Key_F3, Qt::NoModifier); break;
    case 1: OnKey(Qt::Key_F6, Qt::NoModifier); break;
    case 2:
        EditIncomeMoneyLines(total(), 0, GetDlgItemText(IDC_DESCRIPTION), m_number->GetData().trimmed(), code(IDC_ARCODE));
        break;
    default: break;
    }
    return true;
}

// --- printing ----------------------------------------------------------------------------------

int CCASHFrmOtherIncome::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQOtherIncome.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CCASHFrmOtherIncome::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Only the document part of a print is counted here, by its voucher lines in ZQTransSub; other
    // kinds go to the base. A failed query counts as 0 lines.
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    CQRowset n(DataSource());
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"), {rs.GetFieldValue("DocNo"), kSource})
            && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
}

int CCASHFrmOtherIncome::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    // variable carries the name in and the printed text out. It is trimmed and upper-cased for
    // matching, so names in the lists below must be written in capitals. Names not matched go to
    // the base unchanged.
    const QString v = variable.trimmed().toUpper();
    const int digits = ZQApp().AmountPoint;
    const struct {
        const char* name;
        const char* table;
        const char* column;
    } names[] = {{"ARNAME", "ZQAr", "ArCode"},
                 {"PROJECT_NAME", "ZQProject", "ProjectCode"},
                 {"ALLOCATE_NAME", "ZQAllocate", "AllocateCode"},
                 {"DEPART_NAME", "ZQDepartment", "DepartCode"}};
    for (const auto& n : names)
        if (v == QLatin1String(n.name)) {
            // The code comes from the printed record and is turned into a name; customers keep
            // theirs in Name1, the other tables in Name.
            variable = OLEDBGetTableData(QString::fromLatin1(n.table), QStringLiteral("Code"),
                                         v == QLatin1String("ARNAME") ? QStringLiteral("Name1") : QStringLiteral("Name"),
                                         rs.GetFieldValue(n.column).trimmed());
            return 1;
        }
    for (const char* t : {"SUMCHQAMOUNT", "SUMCREDITAMOUNT", "SUMBANKAMOUNT"})
        if (v == QLatin1String(t)) {
            variable = XMoneyFormat(rs.GetFieldValueDouble(QString::fromLatin1(t)), QStringLiteral("-"), QString(), digits);
            return 1;
        }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CCASHFrmOtherIncome::TableData(CZQTableItem* item, const QString& tableName)
{
    // Without a target item or a printed document number there is nothing to fill and the result
    // is 0. The two tables handled below return 1, and other names are left to the base.
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("OUTPUTTAX_TABLE")) {
        FillPrintOutputTaxLines(item, kSaveFrom, no);
        return 1;
    }
    if (tableName == QLatin1String("SLIP_TABLE")) {
        FillPrintGLLines(item, no, QString(), kSource);
        return 1;
    }
    return CMyEspeciallyFormView::TableData(item, tableName);
}

void CCASHFrmOtherIncome::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQOtherIncome"));
}
