/*
 * Runs one voucher form for two sides, other expenses paid and other income received. A
 * ZQOtherVoucherKind tells them apart and supplies the control ids, the table, the source and the
 * texts. One field list drives the layout, the setup and the clearing of the fields. The grid's
 * ledger lines give the sums and, less the withholding tax, the net amount that the money dialog
 * has to match. A save is checked first, then takes its lines, codes and header columns from the
 * form, while printing reads the stored row and its side tables. On the side that settles advance
 * requests, the old request number has to be read before the requests are reopened or cleared.
 */
#include "CCASHFrmOtherVoucher.h"


#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBankChequeEffects.h"
#include "ZQBankFormShared.h"
#include "ZQBankLookups.h"
#include "ZQBankPrint.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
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

namespace {

// The kind decides twice: buildControls picks the widget by it, and OnInitialUpdate the behaviour.
// Date, combo, party, request and money all start as the same plain edit and differ from
// OnInitialUpdate on, so a new kind needs a look at both places.
enum FieldKind { FNumber, FDate, FText, FCombo, FParty, FRequest, FShow, FMoney, FMemo };
struct FieldDef {
    // The control id comes from the voucher kind, so the same definition yields different ids on
    // the expense and the income form.
    int id;
    FieldKind kind;
    const char* label;
    // Grid cell of the label; the widget goes one column to the right. The document date at 0, 2
    // thus has its label in column 2 and its edit in column 3.
    int row, col;
    // Master table behind a combo, put straight into its SELECT; null for the other kinds of
    // field.
    const char* table;
};
// Built anew on each call and returned by value. Row 6 is left out on purpose, because
// buildControls puts the line grid there.
QList<FieldDef> fieldsOf(const ZQOtherVoucherKind& k)
{
    QList<FieldDef> f = {
        {k.docNo, FNumber, "DOCNO", 0, 0, nullptr},
        {k.docDate, FDate, "DOCDATE", 0, 2, nullptr},
        {k.docGroup, FText, "DOCGROUP", 1, 0, nullptr},
        {k.glBook, FCombo, "GL_BOOKCODE", 1, 2, "ZQGLBook"},
        {k.depart, FCombo, "DEPART_CODE", 2, 0, "ZQDepartment"},
        {k.allocate, FCombo, "ALLOCATE_CODE", 2, 2, "ZQAllocate"},
        {k.project, FCombo, "PROJECT_CODE", 3, 0, "ZQProject"},
        {k.party, FParty, k.expense ? "TO_APCODE" : "RECEIPT_ARCODE", 3, 2, nullptr},
        {k.partyName, FShow, nullptr, 4, 2, nullptr},
        {k.description, FMemo, "DESCRIPTION", 5, 0, nullptr},
        {k.total, FMoney, k.expense ? "AMOUNT" : "TOTAL_AMOUNT", 7, 0, nullptr},
        {k.sumDebit, FShow, "SUM_DEBIT", 7, 2, nullptr},
        {k.sumCredit, FShow, "SUM_CREDIT", 8, 2, nullptr},
    };
    // An id of 0 means this side has no request field. Appending it just for a real id keeps a
    // control with id 0 from being made, and the other methods test refDoc in the same way.
    if (k.refDoc)
        f.append({k.refDoc, FRequest, "REF_DOCNO_55", 4, 0, nullptr});
    return f;
}

// The partner's table and column, and the texts that differ by side.
QString partyTable(const ZQOtherVoucherKind& k) { return k.expense ? QStringLiteral("ZQAp") : QStringLiteral("ZQAr"); }
// One name serves both reading and writing the header, so OnLoadData, OnWriteHeader and the
// printed partner name agree on the column.
QString partyColumn(const ZQOtherVoucherKind& k) { return k.expense ? QStringLiteral("ApCode") : QStringLiteral("ArCode"); }
// The moved-on check and the printed cheque table both take the money lines from here. The two
// tables are read with the same columns DocNo, SaveFrom, PaymentType and RefNo.
QString moneyTable(const ZQOtherVoucherKind& k) { return k.expense ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney"); }
// Key of the message that asks for a partner's name when cheques were entered without a partner
// code. It is shown on save and after F7 and stops neither.
const char* namePartyKey(const ZQOtherVoucherKind& k) { return k.expense ? "OTHEREXPENSE_NAME_SUPPLIER" : "OTHERINCOME_NAME_CUSTOMER"; }

} // namespace

CCASHFrmOtherVoucher::CCASHFrmOtherVoucher(const ZQOtherVoucherKind& kind)
    : CMyEspeciallyFormView(kind.templateId), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QString::fromUtf8(kind.title));
    SetConfigKey(QString::fromLatin1(kind.configKey));
    SetHelpKey(QString::fromLatin1(kind.helpKey));
    SetUserAuthorization(unsigned(kind.command));
    SetMainTable(QString::fromLatin1(kind.table));
    SetKeyField(QStringLiteral("DocNo"));
    // The declaration tells the base class which parts belong to the document: its number, date,
    // ledger lines, log entries and side records. It has to be complete before SetDocument is
    // called below.
    ZQDocumentDecl d(QString::fromLatin1(kind.table));
    d.Number(kind.docNo).Dated(kind.docDate).GLLines().Log(kind.command, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"),
                                       QStringLiteral("CANCEL_BILL"));
    // The side records come in matching sets: input tax, payable withholding tax and paid money
    // for an expense, their output, receivable and received counterparts for income. OnLoadData
    // picks its load calls by the same split, so a record added here needs its load there.
    if (kind.expense)
        d.InputTax(kSaveFrom, kind.source).PayableWTax(kSaveFrom).PaidMoney(kSaveFrom);
    else
        d.OutputTax(kSaveFrom, kind.source).ReceivableWTax(kSaveFrom).ReceivedMoney(kSaveFrom);
    // The cheque effect gets the partner column and the direction of the money; the flag is true
    // for income, where cheques come in.
    d.Balance(ZQBankChequeEffect(kind.table, kind.expense ? "ApCode" : "ArCode", !kind.expense, kSaveFrom));
    d.glSource = kind.source;
    SetDocument(d);
    // Runs last in the constructor, since it reads the control ids from m_kind. OnInitialUpdate
    // later finds the controls by these ids and gives them their behaviour.
    buildControls();
}

CCASHFrmOtherVoucher::~CCASHFrmOtherVoucher() = default;

void CCASHFrmOtherVoucher::buildControls()
{
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : fieldsOf(m_kind)) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case FNumber:
            // The running number is a compound widget. Its inner edit is registered under the id,
            // so focus and text calls by id reach the edit, while the layout gets the whole
            // widget.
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
            lay->addWidget(new QLabel(ZQRes(f.label), this), f.row, f.col);
        // A memo spans three columns: starting in column 1 it covers 1 to 3, the full width beside
        // its label. The other fields take one.
        lay->addWidget(w, f.row, f.col + 1, 1, f.kind == FMemo ? 3 : 1);
    }
    auto* grid = RegisterControlT(m_kind.grid, new CBInputListWnd(this, m_kind.grid));
    lay->addWidget(grid, 6, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 8, 0, 1, 2);
    // The line grid in row 6 takes the spare height, and the two edit columns share the spare
    // width, so labels keep their natural size.
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

// The order matters: the controls get their formats, links and handlers first, then the form is
// cleared, and the first new record begins last. Clearing sets dates and combo data, which needs
// fields already set up.
void CCASHFrmOtherVoucher::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQBankInitNumber(*this, *m_number, 0, QString::fromLatin1(m_kind.table));
    m_lines.Setup(GetDlgItemT<CBInputListWnd>(m_kind.grid), ds, ZQApp().AmountPoint);
    for (const FieldDef& f : fieldsOf(m_kind)) {
        // Fields that are not a CBMergeEdit, such as the memo, give null here and are skipped, as
        // they need no further setup.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        if (f.kind == FDate)
            e->InitialDate(0);
        else if (f.kind == FCombo)
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(f.table)));
        else if (f.kind == FMoney)
            e->InitialNumber(0, ZQApp().AmountPoint);
        else if (f.kind == FParty || f.kind == FRequest) {
            // Party and request share one handler. The flag is captured by value because the
            // handler runs long after this loop variable is gone.
            const bool party = f.kind == FParty;
            e->InitialLink(0, ds, party ? partyTable(m_kind) : QStringLiteral("ZQOtherExpense2"),
                           party ? QStringLiteral("Code") : QStringLiteral("DocNo"),
                           party ? QStringLiteral("Name1") : QStringLiteral("MyDescription"));
            // A true return marks the lookup as dealt with, even when the clerk picked nothing.
            // The focus and link notices return false after the check has run.
            e->SetNotifyHandler([this, party](CBMergeEdit* field, int code) {
                if (code == FN_LOOKUP) {
                    const QString picked = party ? ZQPickPartner(this, DataSource(), m_kind.expense) : pickRequest();
                    if (!picked.isEmpty()) {
                        field->SetData(picked);
                        field->setFocus();
                        field->lineEdit()->selectAll();
                        // The pick only fills the field, so the check that belongs to leaving it
                        // is run by hand here. Without it the partner's name, or the request's
                        // party and codes, would still be those of the former value.
                        party ? OnPartyLeft() : OnRequestLeft();
                    }
                    return true;
                }
                if (code == FN_KILLFOCUS || code == FN_LINK_PICKED)
                    party ? OnPartyLeft() : OnRequestLeft();
                return false;
            });
        }
    }
    ZQBankMemoKeys(GetDlgItemT<QPlainTextEdit>(m_kind.description),
                   [this](bool down) { OnKey(down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier); });
    // The grid object must see the notice first, because RecalcTotals reads its sums. The other
    // way round the fields would show the sums from before the change.
    Grid()->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        m_lines.OnNotify(code, col, row);
        RecalcTotals();
    });
    OnClearData();
    ZQTellWorkDateClosed(this, *ds, ZQBankWorkDate()); // once, over the finished form
    OnBeginNewRecord();
}

int CCASHFrmOtherVoucher::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // The object needs a name: an unnamed temporary would be destroyed at the end of this line,
    // before the base class search runs.
    ZQBankAmountDecimals amounts;
    return CMyEspeciallyFormView::OnRecFind2(rs, extraFilter);
}

QString CCASHFrmOtherVoucher::code(int id) const { return ZQBankFieldCode(*this, id); }

QString CCASHFrmOtherVoucher::storedDate() const { return ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(m_kind.docDate)); }

// The net amount is read back from the total field, not summed afresh. The money check, the money
// dialogs and the saved header all use this value, so RecalcTotals has to follow a change of the
// lines or of the withholding tax.
double CCASHFrmOtherVoucher::total() const { return MoneyValue(GetDlgItemText(m_kind.total), ZQApp().AmountPoint); }

// Returns false so that a caller can report and fail in one statement. Callers that answer with an
// int write "refuse(...), 0", and moneyMoved negates it, because there true means stop. A focus id
// of 0 leaves the focus where it is.
bool CCASHFrmOtherVoucher::refuse(const QString& key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

// With a debit of 1070.00 and withholding tax of 30.00, the total becomes 1040.00, the money that
// really changes hands. It runs after grid notices, after the withholding tax dialog and on load.
void CCASHFrmOtherVoucher::RecalcTotals()
{
    const int digits = ZQApp().AmountPoint;
    SetDlgItemText(m_kind.sumDebit, MoneyType(m_lines.Debit(), digits));
    SetDlgItemText(m_kind.sumCredit, MoneyType(m_lines.Credit(), digits));
    GetDlgItemT<CBMergeEdit>(m_kind.total)->SetData(ZQRound(m_lines.Debit() - SumOfWTax, digits));
}

// The name is emptied first, so the name of the former partner cannot stay beside a new or refused
// code. An empty code is accepted here; ConfirmSaveData asks for one where tax is involved.
bool CCASHFrmOtherVoucher::OnPartyLeft()
{
    SetDlgItemText(m_kind.partyName, QString());
    const QString partner = code(m_kind.party);
    if (partner.isEmpty())
        return true;
    CQRowset rs(DataSource());
    // A failed query is treated like an unknown code: the field is emptied, the message shown and
    // the focus sent back.
    if (!rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE Code = ?").arg(partyTable(m_kind)), {partner}) || rs.IsEOF()) {
        SetDlgItemText(m_kind.party, QString());
        return refuse(m_kind.expense ? QStringLiteral("NOT_APCODE") : QStringLiteral("NOARCODE_DEFAULT"), m_kind.party);
    }
    SetDlgItemText(m_kind.partyName, partyName(partner));
    return true;
}

QString CCASHFrmOtherVoucher::partyName(const QString& code) const
{
    // The partner's name as the clerk sees it.
    return m_kind.expense ? GetApName(code) : GetArName(code);
}

QString CCASHFrmOtherVoucher::pickRequest()
{
    // Only the requests still open are offered; one typed by hand may be any.
    CQRowset rs(DataSource());
    // Closing the list without a choice gives an empty string, which the lookup handler takes as
    // "leave the field as it is".
    if (!ZQPickListed(this, rs, QStringLiteral("CashOtherExpense2Config"), QStringLiteral("ZQOtherExpense2"), "REF_DOCNO_55",
                      {{"DocNo", "DOCNO", 120}, {"DocDate", "DOCDATE", 100}, {"ApCode", "APCODE", 100},
                       {"SumofAmount", "SUM_AMOUNT", 100}, {"MyDescription", "DESCRIPTION", 250}},
                      QStringLiteral("ZQOtherExpense2.BillStatus = 0")))
        return QString();
    return rs.GetFieldValue(QStringLiteral("DocNo")).trimmed();
}

// An empty request is fine and changes nothing. A known one brings its partner, allocation and
// project, which replace whatever those fields held, and this happens again each time the field is
// left.
bool CCASHFrmOtherVoucher::OnRequestLeft()
{
    const QString request = m_kind.refDoc ? code(m_kind.refDoc) : QString();
    if (request.isEmpty())
        return true;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT ApCode, AllocateCode, ProjectCode FROM ZQOtherExpense2 WHERE DocNo = ?"), {request})
        || rs.IsEOF()) {
        SetDlgItemText(m_kind.refDoc, QString());
        ZQUi().MessageBox(this, ZQRes("REF_DOCNO_55") + ZQRes("INCORRECT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(m_kind.refDoc);
        return false;
    }
    // Columns are counted from 1 in the order of the SELECT above, so a column added there must go
    // at the end.
    SetDlgItemText(m_kind.party, rs.GetFieldValue(1).trimmed());
    GetDlgItemT<CBMergeEdit>(m_kind.allocate)->SetComboData(rs.GetFieldValue(2).trimmed());
    GetDlgItemT<CBMergeEdit>(m_kind.project)->SetComboData(rs.GetFieldValue(3).trimmed());
    // The partner came from the request and not from the keyboard, so it passes the same check,
    // which also shows its name.
    return OnPartyLeft();
}

// --- record state ----------------------------------------------------------------------------

void CCASHFrmOtherVoucher::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is proposed only after the base class has started the record. The focus then goes
    // to the journal book, as number and date are already filled.
    ZQBankProposeNumber(*this, m_number);
    GotoDlgCtrl(m_kind.glBook);
}

void CCASHFrmOtherVoucher::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // Number and date are left out of the loop because they are reset in their own way below: the
    // number through its widget, the date to the work date.
    for (const FieldDef& f : fieldsOf(m_kind))
        if (f.kind != FNumber && f.kind != FDate)
            SetDlgItemText(f.id, QString());
    if (m_kind.refDoc)
        SetDlgItemText(m_kind.refDoc, QString());
    // A combo is cleared through ClearData as well as by its text, since code() is what the checks
    // and the header read from it.
    for (int id : {m_kind.glBook, m_kind.depart, m_kind.allocate, m_kind.project})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->ClearData();
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(m_kind.docDate))
        d->SetDate(ZQBankWorkDate());
    // Lines and status flags belong to the record, too. A cancelled voucher left in m_cancelled
    // would otherwise lend its state to the next record loaded or begun.
    m_lines.Clear();
    m_confirmed = m_cancelled = 0;
    IsManualKey = 1; // the voucher's lines are the clerk's
    GLFormat.clear();
    GotoDlgCtrl(m_kind.docNo);
}


void CCASHFrmOtherVoucher::OnLoadData(CQRowset& rs)
{
    // Clearing comes first, so fields that the load skips, above all in recall mode, start empty.
    // A row without a number ends here and leaves a blank form.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored voucher is a pattern for a new one. The number, the money and tax
    // records and the confirmed and cancelled flags are not taken over; the codes, the texts and
    // the ledger lines are.
    const bool recall = IsRecallMode();
    if (!recall)
        m_number->SetData(no);
    // A recalled expenses voucher takes the work date; other income keeps its pattern's.
    if (!recall || !m_kind.expense)
        GetDlgItemT<CBMergeEdit>(m_kind.docDate)->SetDate(rs.GetFieldValue("DocDate"));
    const struct {
        int id;
        const char* column;
    } combos[] = {{m_kind.depart, "DepartCode"}, {m_kind.allocate, "AllocateCode"}, {m_kind.project, "ProjectCode"}, {m_kind.glBook, "GLBookCode"}};
    for (const auto& c : combos)
        GetDlgItemT<CBMergeEdit>(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    SetDlgItemText(m_kind.docGroup, rs.GetFieldValue("BillGroup"));
    const QString partner = rs.GetFieldValue(partyColumn(m_kind)).trimmed();
    SetDlgItemText(m_kind.party, partner);
    SetDlgItemText(m_kind.description, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(m_kind.partyName, partyName(partner));
    if (m_kind.refDoc)
        SetDlgItemText(m_kind.refDoc, rs.GetFieldValue("RefDocNo").trimmed());
    m_lines.Load(no, m_kind.source, !recall);
    if (!recall) {
        // These sums are base class members that the money and withholding tax dialogs work with.
        // OnWriteHeader writes the same ten columns back, so a sum missing here would be lost at
        // the next save.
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
        // Any value other than 0 counts as set and is kept as 1.
        m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0 ? 1 : 0;
        m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) != 0 ? 1 : 0;
        m_number->SetDuplicate(0);
        if (m_kind.expense) {
            LoadInputTaxLines(kSaveFrom, no, m_kind.source);
            LoadAPWTaxList(kSaveFrom, no);
            LoadPayMoneyList(kSaveFrom, no);
        } else {
            LoadOutputTaxLines(kSaveFrom, no, m_kind.source);
            LoadARWTaxList(kSaveFrom, no);
            LoadRecMoneyList(kSaveFrom, no);
        }
    }
    // The order of these two steps counts: RecalcTotals fills the debit and credit sums and a
    // computed total, then the stored net amount takes the total's place.
    RecalcTotals();
    GetDlgItemT<CBMergeEdit>(m_kind.total)->SetData(rs.GetFieldValueDouble(QStringLiteral("NetAmount"), ZQApp().AmountPoint));
    IsManualKey = 1;
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);
}

// --- checks ----------------------------------------------------------------------------------

bool CCASHFrmOtherVoucher::moneyMoved()
{
    // A new record has no stored money lines, so nothing can have moved.
    if (IsNewRecord())
        return false;
    // Each row names a payment type, the register that tracks it, the register's number column and
    // the message. Type 2 is a cheque on both sides, type 1 a card charge, which is checked for
    // income.
    const struct {
        int type;
        const char* registerTable;
        const char* numberColumn;
        const char* message;
    } received[] = {{2, "ZQChqIn", "ChqNumber", "MSG_CHQIN_IS_REFERANCE"},
                    {1, "ZQCreditCard", "CreditCardNo", "MSG_CREDITCARD_IS_REFERANCE"}},
      paid[] = {{2, "ZQChqOut", "ChqNumber", "MSG_CHQOUT_IS_REFERANCE"}};
    const auto* first = m_kind.expense ? std::begin(paid) : std::begin(received);
    const auto* last = m_kind.expense ? std::end(paid) : std::end(received);
    // The first kind that moved ends the loop, so the clerk sees one message at a time.
    for (const auto* it = first; it != last; ++it) {
        const auto& k = *it;
        CQRowset rs(DataSource());
        // The register row must match both the document and the money line's number, so a cheque
        // of the same number under another document does not count. A null status reads as 0, not
        // moved. With two cheques at 0 and 1 the count is 1, and the voucher is refused.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %3 m JOIN %1 r ON r.DocNo = m.DocNo AND r.%2 = m.RefNo "
                                    "WHERE m.PaymentType = ? AND m.SaveFrom = ? AND m.DocNo = ? AND COALESCE(r.Status, 0) <> 0")
                         .arg(QLatin1String(k.registerTable), QLatin1String(k.numberColumn), moneyTable(m_kind)),
                     {k.type, kSaveFrom, CurrentKey()}))
            return true;
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return !refuse(QString::fromLatin1(k.message));
    }
    return false;
}

// True means stop, and the clerk has been told why. The last argument to CheckChqUsed picks the
// side, 1 for an expense and 0 for income.
bool CCASHFrmOtherVoucher::chequeDrawnOn()
{
    // A cheque the voucher brought in that another payment has since drawn on.
    if (IsNewRecord() || !CheckChqUsed(DataSource(), CurrentKey(), kSaveFrom, m_kind.expense ? 1 : 0))
        return false;
    refuse(QStringLiteral("CHQNOT_EDIT_DELETE_CANCEL"));
    return true;
}

// Returns 1 to let the save go on and 0 to stop it. Each refusal shows one message and mostly puts
// the focus on the field at fault. The state of the stored voucher is checked first, then the
// fields, the lines, the taxes, the money and last the number.
int CCASHFrmOtherVoucher::ConfirmSaveData()
{
    const QString date = storedDate();
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(m_kind.docDate);
        return 0;
    }
    if (!IsNewRecord() && m_cancelled)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return refuse(QStringLiteral("NOT_SAVE_ISCONFIRM")), 0;
    if (moneyMoved() || IsPostGL(1))
        return 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCNO"), m_kind.docNo), 0;
    if (date.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCDATE"), m_kind.docDate), 0;
    if (code(m_kind.glBook).isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODEFAULT_BOOKDAILY"), m_kind.glBook), 0;
    // Tax records need a partner: either an amount of withholding tax or a single tax invoice
    // makes the code compulsory. Without them the voucher may be saved with no partner.
    if (code(m_kind.party).isEmpty() && (SumOfWTax > 0 || !TaxList.isEmpty()))
        return refuse(m_kind.expense ? QStringLiteral("CANNOT_SAVE_NOTAPCODE") : QStringLiteral("CANNOT_SAVE_NOTARCODE"),
                      m_kind.party),
               0;
    // The grid works out its totals once more before they are compared; -1 stands for no
    // particular cell.
    m_lines.OnNotify(GN_TOTALS, -1, -1);
    // Sums of doubles seldom match to the last bit: 0.1 + 0.2 is not exactly 0.3. Rounded to 5
    // places both sides compare equal, while a real difference of 0.01 still stands out. An empty
    // voucher fails too, as both sums are 0.
    const double debit = ZQRound(m_lines.Debit(), 5), credit = ZQRound(m_lines.Credit(), 5);
    if (debit == 0 || credit == 0 || debit != credit) {
        // The lines are the voucher's whole entry: the money's own account
        // (cash, bank, petty cash) needs its line too, F7 only says how it moved.
        const int digits = ZQApp().AmountPoint;
        ZQUi().MessageBox(this,
                          ZQRes(QStringLiteral("CANNOT_SAVE_NORIGHT_DEBITCREDIT")) + QLatin1Char('\n')
                              + ZQRes(m_kind.expense ? QStringLiteral("EXPENSE_VOUCHER_BOTH_SIDES") : QStringLiteral("INCOME_VOUCHER_BOTH_SIDES"))
                                    .arg(MoneyType(debit, digits), MoneyType(credit, digits)),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // A line on a VAT account is kept only with the tax invoices (F3) that hold its VAT.
    if (const QString why = TaxLines.KeyedVatRefusal(DataSource(), m_kind.expense, m_lines.Lines(), ZQApp().AmountPoint);
        !why.isEmpty()) {
        ZQUi().MessageBox(this, why, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // A new voucher has no stored key yet, so the keyed number identifies it; a stored one goes by
    // its current key. The answer is the tax number already in use, or empty when there is none.
    if (const QString taken = TaxLines.TakenTaxNumber(DataSource(), m_kind.expense, code(m_kind.party), kSaveFrom,
                                                      IsNewRecord() ? m_number->GetData().trimmed() : CurrentKey());
        !taken.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + taken, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The money must come to the net amount (which already has the withholding
    // tax taken off), also when an advance request is settled.
    // The save stops at the money dialog; the clerk is told what to do in it
    // and, once the money comes to the net amount, that the save is his again.
    const int moneyKind = m_kind.expense ? 3 : 2;
    if (!IsPaymentBalanced(moneyKind, total())) {
        const bool request = m_kind.refDoc && !code(m_kind.refDoc).isEmpty();
        // Without a request the refusal is handed to RefuseMoneyNotBalanced, with a callback that
        // opens the money dialog.
        if (!request)
            return RefuseMoneyNotBalanced(m_kind.expense ? QStringLiteral("SUMAMOUNT_NOTEQUAL_SUMPAY") : QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE"),
                                          moneyKind, total(), [this] { return editMoney(0) ? 1 : 0; });
        if (ZQUi().MessageBox(this, ZQRes("MSG_WANT_PAYMONEY"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The balance is tested again after the dialog, since the clerk may close it with the
            // sum still short. Even when it fits, this save ends with 0 and the status bar asks
            // for another.
            if (editMoney(0) && IsPaymentBalanced(moneyKind, total()))
                SetStatusBarText(ZQRes(QStringLiteral("MONEY_BALANCED_SAVE_AGAIN")));
            return 0;
        }
    }
    if (ZQBankNumberTaken(this, *m_number, IsNewRecord(), CurrentKey())) {
        GotoDlgCtrl(m_kind.docNo);
        return 0;
    }
    // A reminder, not a refusal: cheques without a partner code bring the message and move the
    // focus, and the save still goes on with 1.
    if (code(m_kind.party).isEmpty() && SumChqAmount > 0) {
        ZQUi().MessageBox(this, ZQRes(namePartyKey(m_kind)), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(m_kind.party);
    }
    return 1;
}

// Follows the save's rules for cancelled, confirmed, moved and posted vouchers and for closed
// periods, and adds the check for cheques drawn on since. The question comes last, so the clerk is
// asked only when the delete can go ahead.
int CCASHFrmOtherVoucher::ConfirmDeleteData()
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
        GotoDlgCtrl(m_kind.docDate);
        return 0;
    }
    if (chequeDrawnOn())
        return 0;
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CCASHFrmOtherVoucher::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first; those set below then replace them with what the form
    // shows.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate();
    v.partyCode = code(m_kind.party);
    v.departCode = code(m_kind.depart);
    v.projectCode = code(m_kind.project);
    v.description = GetDlgItemText(m_kind.description);
    v.taxGroup = code(m_kind.docGroup);
    // The grid is the voucher, in the journal book chosen.
    GLList = m_lines.Lines();
    // Marks the lines as keyed by hand, as OnClearData does, so the lines just copied from the
    // grid stand as the voucher.
    IsManualKey = 1;
    GLLines.OwnBook = code(m_kind.glBook);
    TaxBookCode = code(m_kind.glBook);
}

// Adds the form's own columns to the header statement. What is written here has to be read back in
// OnLoadData under the same column name, or a later load and save would change the voucher.
bool CCASHFrmOtherVoucher::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    for (const auto& [column, id] : {std::pair{"DepartCode", m_kind.depart}, std::pair{"AllocateCode", m_kind.allocate},
                                     std::pair{"ProjectCode", m_kind.project}, std::pair{"BillGroup", m_kind.docGroup},
                                     std::pair{"GLBookCode", m_kind.glBook}})
        f.AddFieldForSave(QString::fromLatin1(column), code(id));
    f.AddFieldForSave(partyColumn(m_kind), code(m_kind.party));
    if (m_kind.refDoc)
        f.AddFieldForSave(QStringLiteral("RefDocNo"), code(m_kind.refDoc));
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(m_kind.description));
    // The net amount comes from the total field, the debit and credit sums straight from the grid.
    f.AddFieldForSave(QStringLiteral("NetAmount"), total(), digits);
    f.AddFieldForSave(QStringLiteral("SumofDebit"), m_lines.Debit(), digits);
    f.AddFieldForSave(QStringLiteral("SumofCredit"), m_lines.Credit(), digits);
    const std::pair<const char*, double> totals[] = {
        {"PettyCashAmount", PettyCashAmount}, {"SumOfWTax", SumOfWTax},         {"SumCashAmount", SumCashAmount},
        {"SumChqAmount", SumChqAmount},       {"SumCreditAmount", SumCreditAmount}, {"SumBankAmount", SumBankAmount},
        {"ExcessAmount1", ExcessAmount1},     {"ExcessAmount2", ExcessAmount2},   {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense}};
    // Rounded to the same digits the column is written with, so leftovers of double arithmetic do
    // not reach the table.
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    f.AddFieldForSave(QStringLiteral("GLTransData"), QStringLiteral("1"));
    return true;
}

// --- keys ------------------------------------------------------------------------------------

bool CCASHFrmOtherVoucher::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    switch (key) {
    case Qt::Key_PageDown:
        // On to the first line (also Ctrl+Enter in the description).
        Grid()->setFocus();
        Grid()->Select(ZQVoucherLineGrid::ColAccount, 0);
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(m_kind.total); return true;
    // F2 does nothing on this form but is still used up, so the base class does not see it.
    case Qt::Key_F2: return true;
    case Qt::Key_F3:
        if (m_kind.expense)
            EditInputTaxLines(ConfigKey(), 1);
        else
            EditOutputTaxLines(ConfigKey(), 1);
        return true;
    case Qt::Key_F6: {
        // The dialog proposes the credit total as the base. Where the lines
        // hold VAT that total includes it, and no tax is withheld on VAT: the
        // status line names the VAT and the value before it while the clerk
        // types the bases.
        const int digits = ZQApp().AmountPoint;
        // The credit total is the proposed base. With credits of 1070.00 that hold VAT of 70.00,
        // the note names 1070.00, 70.00 and the 1000.00 before VAT. No note appears when there is
        // no VAT or when it is not below the total.
        const double base = ZQRound(m_lines.Credit(), digits);
        QString note;
        if (const double vat = TaxLines.KeyedVat(DataSource(), m_kind.expense, m_lines.Lines(), digits); vat > 0 && vat < base)
            note = ZQRes(QStringLiteral("WTAX_BASE_HOLDS_VAT")).arg(MoneyType(base, digits), MoneyType(vat, digits), MoneyType(base - vat, digits));
        if (m_kind.expense)
            EditAPWTaxLines(base, note);
        else
            EditARWTaxLines(base, note);
        // The dialog may have changed SumOfWTax, which the total has taken off, so the total is
        // worked out again before the money is keyed.
        RecalcTotals();
        return true;
    }
    case Qt::Key_F7:
        editMoney(m_kind.expense ? 1 : 0);
        if (code(m_kind.party).isEmpty() && SumChqAmount > 0) {
            ZQUi().MessageBox(this, ZQRes(namePartyKey(m_kind)), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(m_kind.party);
        }
        return true;
    case Qt::Key_F5:
        if (no.isEmpty())
            return true;
        // Ctrl is tested before Shift, so F5 with both keys cancels. F5 alone does nothing, yet
        // counts as handled.
        if (modifiers & Qt::ControlModifier) {
            if (IsPeriodClosed(DataSource(), storedDate(), true)) {
                GotoDlgCtrl(m_kind.docDate);
                return true;
            }
            if (IsNewRecord() || (m_kind.expense && chequeDrawnOn()))
                return true;
            CQRowset rs(DataSource());
            // The confirmed flag is read from the ledger voucher at this moment, not from
            // m_confirmed, so a confirmation made elsewhere since the form was loaded still stops
            // the cancel. A missing ledger voucher or a failed query ends it without a message.
            if (!rs.Open(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ? AND Source = ?"), {CurrentKey(), m_kind.source})
                || rs.IsEOF())
                return true;
            if (rs.GetFieldValueInt(1) == 1)
                refuse(QStringLiteral("DOCUMENT_WAS_CONFIRMED"));
            else
                CancelDocument(QString::fromLatin1(m_kind.table), CurrentKey());
        } else if (modifiers & Qt::ShiftModifier) {
            // Confirming takes option 8 set to 1 or an administrator; others get the refusal.
            if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
                ConfirmDocument(QString::fromLatin1(m_kind.table), no, QStringLiteral("DocNo"));
            else
                refuse(QStringLiteral("NOT_CONFIRM_NO"));
        }
        return true;
    default: return false;
    }
}

void CCASHFrmOtherVoucher::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

bool CCASHFrmOtherVoucher::OnCommand(int id)
{
    if (id == CMD_RECUR) {
        // OnLoadData leaves the number of a recalled voucher empty, so one is proposed here. A
        // record that is not new, or that already has a number, keeps what it has.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty())
            ZQBankProposeNumber(*this, m_number);
        return true;
    }
    if (id != CMD_KEYS_MENU)
        return false;
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * 3 + 17), this);
    // The entries stand in the order of the switch below: 0 the tax invoices, 1 the withholding
    // tax, 2 the money. A new entry has to be added to both lists and to the switch.
    popup.SetOption(QStringLiteral("Menu,X,150"), m_kind.expense ? QStringList{ZQRes("F3POTAX"), ZQRes("F6_TAX"), ZQRes("F7PAYMENT")}
                                                                  : QStringList{ZQRes("F3BILLTAX"), ZQRes("F6_TAX"), ZQRes("F7_BL_RECEIVE")});
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    switch (popup.GetSelIndex()) {
    case 0: OnKey(Qt::Key_F3, Qt::NoModifier); break;
    case 1: OnKey(Qt::Key_F6, Qt::NoModifier); break;
    case 2: editMoney(0); break;
    default: break;
    }
    return true;
}

// --- printing ----------------------------------------------------------------------------------

int CCASHFrmOtherVoucher::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The key field carries its table name, so DocNo stays unambiguous when a print query joins
    // other tables.
    keyField = QString::fromLatin1(m_kind.table) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CCASHFrmOtherVoucher::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Only the document itself is sized by ledger lines; other kinds of print table are left to
    // the base class.
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    CQRowset n(DataSource());
    // The source belongs in the condition because DocNo alone does not tell this voucher from one
    // of another source with the same number. A failed count gives 0 lines.
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"), {rs.GetFieldValue("DocNo"), m_kind.source})
            && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
}

// The variable comes in as a name and goes out as its printed value. Names not known here, or not
// meant for this side, go on to the base class unchanged.
int CCASHFrmOtherVoucher::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    // The name is trimmed and put in capitals before it is compared, so the names in the tables
    // below must be in capitals or they would not match.
    const QString v = variable.trimmed().toUpper();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    const auto amount = [&](const char* column) { return rs.GetFieldValueDouble(QLatin1String(column)); };
    const auto is = [&](const char* name) { return v == QLatin1String(name); };
    const auto answer = [&](const QString& value) {
        variable = value;
        return 1;
    };
    // The names of the header's codes.
    const struct {
        const char* name;
        const char* table;
        const char* column;
        bool expenseOnly;
    } names[] = {{"PROJECT_NAME", "ZQProject", "ProjectCode", false},
                 {"ALLOCATE_NAME", "ZQAllocate", "AllocateCode", false},
                 {"DEPART_NAME", "ZQDepartment", "DepartCode", false},
                 {"BOOK_NAME", "ZQGLBook", "GLBookCode", true}};
    // BOOK_NAME is answered for expenses; on the income side the loop passes over it and the base
    // class gets the name.
    for (const auto& n : names)
        if (is(n.name) && (m_kind.expense || !n.expenseOnly))
            return answer(OLEDBGetMasterName(QString::fromLatin1(n.table), rs.GetFieldValue(n.column).trimmed()));
    if (is(m_kind.expense ? "APNAME" : "ARNAME"))
        return answer(partyName(rs.GetFieldValue(partyColumn(m_kind)).trimmed()));
    // Totals in words: the cheque, card and transfer totals print nothing when
    // they are 0, the withholding tax of an expense is always spelled.
    const struct {
        const char* name;
        const char* column;
        bool english, blankZero, expenseOnly;
    } words[] = {{"CHQAMOUNT_WORD_TH", "SumChqAmount", false, true, false},
                 {"CREDITAMOUNT_WORD_TH", "SumCreditAmount", false, true, false},
                 {"BANKAMOUNT_WORD_TH", "SumBankAmount", false, true, false},
                 {"CHQAMOUNT_WORD_EN", "SumChqAmount", true, true, false},
                 {"CREDITAMOUNT_WORD_EN", "SumCreditAmount", true, true, false},
                 {"BANKAMOUNT_WORD_EN", "SumBankAmount", true, true, false},
                 {"WTAX_AMOUNT_WORD", "SumOfWTax", false, false, true},
                 {"WTAX_AMOUNT_WORD_ENG", "SumOfWTax", true, false, true}};
    for (const auto& w : words)
        if (is(w.name) && (m_kind.expense || !w.expenseOnly))
            return answer(w.english ? ZQBankWordsEn(amount(w.column), w.blankZero) : ZQBankWordsTh(amount(w.column), w.blankZero));
    const int digits = ZQApp().AmountPoint;
    if (m_kind.expense) {
        const QString taxRow = QStringLiteral("SELECT * FROM ZQInputTax WHERE DocNo = ? AND Source = ? ORDER BY LineNumber, RowOrder");
        // These print names double as column names of the tax row. The query sorts by LineNumber
        // and RowOrder, so the first invoice of the voucher is the one printed.
        for (const char* column : {"TAXNO", "TAXDATE", "TAXDATE2", "TAXAMOUNT"})
            if (is(column))
                return answer(ZQBankFirstValue(ds, taxRow, {no, m_kind.source}, QString::fromLatin1(column), is("TAXAMOUNT")));
        if (is("SUMOFWTAX"))
            return answer(MoneyType(amount("SumOfWTax"), digits));
        // A SUM over no rows is null in SQL; COALESCE turns it into 0, so a voucher without
        // withholding tax prints an amount. The alias Base is the column asked for.
        if (is("BASE_WTAX"))
            return answer(ZQBankFirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(BaseOfTax), 0) AS Base FROM ZQAPWTaxList "
                                                              "WHERE DocNo = ? AND SaveFrom = ?"),
                                           {no, kSaveFrom}, QStringLiteral("Base"), true));
        const QString wtaxRow = QStringLiteral("SELECT * FROM ZQAPWTaxList WHERE DocNo = ? AND SaveFrom = ? ORDER BY LineNumber, RowOrder");
        if (is("WTAX_BOOKNO") || is("WTAX_PAYDATE"))
            return answer(ZQBankFirstValue(ds, wtaxRow, {no, kSaveFrom}, is("WTAX_BOOKNO") ? QStringLiteral("BookNo")
                                                                                        : QStringLiteral("PayDate")));
        // The expense side ends here, so the card variables below are answered for income alone.
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    // The print name itself is used as the column name, in capitals, so this needs a rowset that
    // finds columns whatever their case.
    for (const char* t : {"SUMCHQAMOUNT", "SUMCREDITAMOUNT", "SUMBANKAMOUNT"})
        if (is(t))
            return answer(MoneyType(amount(t), digits));
    // The first card charge of the voucher; nothing without one.
    if (v.startsWith(QLatin1String("CREDITCARD_"))) {
        // The query runs anew for each CREDITCARD_ variable on the page. Without a card charge all
        // of them print empty, and with one, a name not listed below goes on to the base class.
        CQRowset card(ds);
        if (!card.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE PaymentType = 1 AND SaveFrom = ? AND DocNo = ? "
                                      "ORDER BY LineNumber, RowOrder"),
                       {kSaveFrom, no})
            || card.IsEOF())
            return answer(QString());
        const struct {
            const char* name;
            const char* column;
        } texts[] = {{"CREDITCARD_NO", "RefNo"}, {"CREDITCARD_APPCODE", "ConfirmNo"}, {"CREDITCARD_DUEDATE", "RefDate"},
                     {"CREDITCARD_CHARGEWORD", "ChargeWord"}},
          amounts[] = {{"CREDITCARD_PAYAMOUNT", "PayAmount"}, {"CREDITCARD_CHARGEAMOUNT", "ChargeAmount"},
                       {"CREDITCARD_TOTALAMOUNT", "ChqTotalAmount"}};
        for (const auto& t : texts)
            if (is(t.name))
                return answer(card.GetFieldValue(t.column));
        for (const auto& a : amounts)
            if (is(a.name))
                return answer(XMoneyFormat(card.GetFieldValueDouble(QLatin1String(a.column)), QStringLiteral("-"), QString(), digits));
        // The row holds codes for bank, branch and card type; the printed text is the name looked
        // up in the master table.
        if (is("CREDITCARD_BANK"))
            return answer(OLEDBGetMasterName(QStringLiteral("ZQBank"), card.GetFieldValue("BankCode").trimmed()));
        if (is("CREDITCARD_BANKBRANCH"))
            return answer(OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), card.GetFieldValue("BankBranchCode").trimmed()));
        if (is("CREDITCARD_TYPE"))
            return answer(OLEDBGetMasterName(QStringLiteral("ZQCreditType"), card.GetFieldValue("CreditType").trimmed()));
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// Fills one printed table by its name. A name that fits neither side, such as the output tax table
// on an expense, leaves the item as it is, and the answer is 1 all the same.
int CCASHFrmOtherVoucher::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo").trimmed();
    if (!item || no.isEmpty())
        return 1;
    if (tableName == QLatin1String("OUTPUTTAX_TABLE") && !m_kind.expense)
        FillPrintOutputTaxLines(item, kSaveFrom, no);
    else if (tableName == QLatin1String("INPUTTAX_TABLE") && m_kind.expense)
        FillPrintInputTaxLines(item, kSaveFrom, no);
    else if (tableName == QLatin1String("WTAX_TABLE") && m_kind.expense)
        FillPrintAPWTaxLines(item, kSaveFrom, no);
    else if (tableName == QLatin1String("WTAX_TABLE"))
        FillPrintARWTaxLines(item, kSaveFrom, no);
    else if (tableName == QLatin1String("SLIP_TABLE"))
        ZQBankFillSlip(item, DataSource(), no, m_kind.source, true);
    else if (tableName == QLatin1String("CHQ_TABLE"))
        // A paid cheque is drawn on a book of the company: its bank is the book's.
        ZQBankFillCheques(item, DataSource(), moneyTable(m_kind), kSaveFrom, no, m_kind.expense);
    return 1;
}

void CCASHFrmOtherVoucher::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QString::fromLatin1(m_kind.table));
}

bool CCASHFrmOtherVoucher::editMoney(int option)
{
    // The dialog gets the net amount, description, number and partner as they stand on the form,
    // saved or not, so a change to the lines should be totalled before it opens. True means the
    // dialog gave back something other than 0.
    const QString desc = GetDlgItemText(m_kind.description), no = m_number->GetData().trimmed(), partner = code(m_kind.party);
    if (m_kind.expense)
        return EditExpenseMoneyLines(total(), option, desc, no, partner) != 0;
    return EditIncomeMoneyLines(total(), option, desc, no, partner) != 0;
}

// --- the advance request the voucher settles -------------------------------------------------

bool CCASHFrmOtherVoucher::OnTakeBack(ZQDocRoad& road)
{
    // Emptied first, so a request remembered from an earlier save cannot be reopened by this one.
    // A new voucher or a side without requests leaves it empty.
    m_storedRequest.clear();
    if (!m_kind.refDoc || road.IsNew())
        return true;
    CQRowset rs(road.DataSource());
    // Reads the request from the stored header, so it has to run before the header is rewritten or
    // removed. A failed query returns false instead of passing for "no request".
    if (!rs.Open(QStringLiteral("SELECT RefDocNo FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_kind.table)), {road.StoredNo()}))
        return false;
    if (!rs.IsEOF())
        m_storedRequest = rs.GetFieldValue(1).trimmed();
    return true;
}

bool CCASHFrmOtherVoucher::OnApply(ZQDocRoad& road)
{
    // Nothing to do on the side without requests.
    if (!m_kind.refDoc)
        return true;
    CQDataSource& ds = road.DataSource();
    // Sets a request to 1, cleared, or 0, open. An empty number counts as done, and so does an
    // update that meets no row; only a negative result from Execute is a failure.
    auto status = [&](const QString& request, int cleared) {
        return request.isEmpty()
            || ds.Execute(QStringLiteral("UPDATE ZQOtherExpense2 SET BillStatus = ? WHERE DocNo = ?"), {cleared, request}) >= 0;
    };
    // A deleted or cancelled voucher, or one that names another request now,
    // gives its former request back open; the request it names is cleared.
    const QString named = road.Work() == ZQRoadWork::Save ? code(m_kind.refDoc) : QString();
    // Changing a voucher from request R1 to R2 sets R1 to 0 and then R2 to 1. Saving it again with
    // R1 skips this step and just sets R1 to 1. On a delete or cancel, named is empty, so R1 is
    // reopened and the last call has nothing to do. Case is ignored, so "r1" and "R1" are the same
    // request.
    if (m_storedRequest.compare(named, Qt::CaseInsensitive) != 0 && !status(m_storedRequest, 0))
        return false;
    return status(named, 1);
}

// The id list here and the one in RunViewCommand have to match. An id claimed here but missing
// there would go to the base class instead of OnCommand.
bool CCASHFrmOtherVoucher::HandlesViewCommand(quint32 id) const
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CCASHFrmOtherVoucher::RunViewCommand(quint32 id)
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
}
