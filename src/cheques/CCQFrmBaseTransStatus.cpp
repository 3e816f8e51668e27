/*
 * One form serves several documents that move cheques or card slips from one status to another;
 * the form description and its kind choose the tables, register, fee sign and cancel control. Rows
 * are picked or typed, filled from the register, totalled, and checked before a save. The
 * callbacks on ZQDocRoad then check the stored document, take back its effect, write header and
 * lines, and apply the new effect. The hidden ChqRowOrder ties a grid row to its register row, and
 * the filters, duplicate test and saved lines depend on it. Printing reads the stored document
 * again.
 */
#include "CCQFrmBaseTransStatus.h"

#include <QRegularExpression>

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyMultiSelect.h"
#include "CZQTableItem.h"
#include "CZQSWinApp.h"
#include "ZQBankFormShared.h"
#include "ZQChequeVouchers.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QSet>

namespace {

// The header fields as data: id, label key, row, column, lookup button.
enum FieldKind { FNumber, FDate, FBook, FMemo, FMoney };
struct FieldDef {
    int id;
    FieldKind kind;
    const char* label;
    int row, col, button;
};
using F = CCQFrmBaseTransStatus;
// A label sits in the given column and its field in the next, hence columns 0 and 2. Row 3 is left
// out because the grid fills it, and row 5, column 0 because the status label goes there.
const FieldDef kFields[] = {
    {F::IDC_DOCNO, FNumber, "DOCNO", 0, 0, 1229},       {F::IDC_DOCDATE, FDate, "DOCDATE", 0, 2, 1190},
    {F::IDC_BOOK, FBook, "BOOK_CODE", 1, 0, 1187},      {F::IDC_REMARK, FMemo, "REMARK", 2, 0, 0},
    {F::IDC_SUM_AMOUNT, FMoney, "SUM_AMOUNT", 4, 0, 1230}, {F::IDC_SUM_FEE, FMoney, "SUM_FEE", 4, 2, 1232},
    {F::IDC_SUM_NETT, FMoney, "SUM_NETT", 5, 2, 1233},
};
// The side-record kind of the fee's input-tax lines.
constexpr int kFeeTaxFrom = kZQCardFeeTaxFrom;
// The fee-tax fields of the documents that split the fee.
const FieldDef kFeeTaxFields[] = {
    {F::IDC_TAX_RATE, FMoney, "TAXRATE", 6, 0, 1234},
    {F::IDC_BEFORE_TAX, FMoney, "BEFORE_AMOUNT", 6, 2, 1235},
    {F::IDC_FEE_TAX, FMoney, "SUM_TAX", 7, 2, 1236},
};

// The grid's columns: caption key, width, kind.
struct ColumnDef {
    const char* key;
    int width, kind;
};
// A column's place here is its number in the grid, which buildControls compares with ColNumber,
// ColFee and the others. Moving a row means changing those constants too.
const ColumnDef kColumns[] = {
    {"CHEQ_NO", 90, GRID_PICK},           {"BANK", 160, GRID_TEXT_LOCKED},     {"SETTLE_DATE", 80, GRID_DATE_LOCKED},
    {"CHQ_AMOUNT", 90, GRID_AMOUNT_LOCKED}, {"AMOUNT", 90, GRID_AMOUNT_LOCKED}, {"FEE_AMOUNT", 80, GRID_AMOUNT},
    {"SUM_NETT", 90, GRID_AMOUNT_LOCKED},
};
// Hidden values that travel with each row. The rest of the form reaches them by these names, not
// by index, so a new value needs an entry here before it can be set.
const char* const kShadow[] = {"RowOrder", "ChqRowOrder", "CurrencyCode", "ExchangeRate", "OrgChqStatus",
                               "ArCode",   "BankCode",    "BankBranchCode", "ChqStatus"};

// The cancel types of received cheques, in the combo's order.
const char* const kCancelTypes[] = {"CQ_STATUS_1", "CQ_STATUS_3", "CQ_STATUS_2", "CQ_STATUS_4", "CQ_STATUS_5"};

QString money(double v) { return FormatMoneyText(v, ZQApp().AmountPoint); }

} // namespace

CCQFrmBaseTransStatus::CCQFrmBaseTransStatus(const ZQChqStatusForm& form)
    : CMyEspeciallyFormView(form.templateId), m_form(form), m_kind(ZQChqStatusKindOf(QString::fromLatin1(form.lineTable)))
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    // The kind is found by the form's line table and used from here on without another test, and
    // the assertion works in debug builds only. Each form description must therefore name a line
    // table that the kinds know.
    Q_ASSERT(m_kind);
    SetFormTitle(QString::fromUtf8(form.title));
    SetConfigKey(QString::fromLatin1(form.configKey));
    SetHelpKey(QString::fromLatin1(form.helpKey));
    SetUserAuthorization(unsigned(form.command));
    SetMainTable(QString::fromLatin1(m_kind->headerTable));
    SetKeyField(QStringLiteral("DocNo"));
    ZQRegisterChequeEffects();
    ZQRegisterChequeVouchers();
    ZQDocumentDecl d(QString::fromLatin1(m_kind->headerTable));
    d.Number(IDC_DOCNO).Dated(IDC_DOCDATE).Lines({QString::fromLatin1(m_kind->lineTable)});
    // A kind without a posting group declares neither GL lines nor a voucher, so its document is
    // saved without ledger entries of its own.
    if (m_kind->postingGroup > 0)
        d.GLLines().Voucher(m_kind->postingGroup, m_kind->glSource);
    // The acquirer's tax invoice for the fee: input-tax lines under the document's source.
    if (form.feeTax)
        d.InputTax(kFeeTaxFrom, m_kind->glSource);
    SetDocument(d);
    buildControls();
}

CCQFrmBaseTransStatus::~CCQFrmBaseTransStatus() = default;

void CCQFrmBaseTransStatus::buildControls()
{
    auto* lay = new QGridLayout(this);
    // The fee-tax fields join the list only on forms that split the fee. Other code must test
    // feeTax before it touches them, because on other forms these controls don't exist.
    QList<FieldDef> fields(std::begin(kFields), std::end(kFields));
    if (m_form.feeTax)
        fields.append(QList<FieldDef>(std::begin(kFeeTaxFields), std::end(kFeeTaxFields)));
    for (const FieldDef& f : fields) {
        QWidget* w = nullptr;
        if (f.kind == FNumber) {
            m_number = new CBRunningEdit(this);
            RegisterControl(f.id, m_number->Edit());
            w = m_number;
        } else {
            w = ZQBankMakeField(this, *this, f.id, f.kind == FMemo ? ZQBankField::Memo : ZQBankField::Edit);
        }
        // The label's id is the field's id plus 20000, which lets a label be found from its field.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        // The memo takes the row's width, but for the cancel notice beside it.
        const bool notice = m_form.cancel == ZQChqStatusForm::CancelTypes;
        lay->addWidget(w, f.row, f.col + 1, 1, f.kind == FMemo && !notice ? 3 : 1);
    }
    if (m_form.cancel == ZQChqStatusForm::CancelTypes) {
        m_cancelType = RegisterControlT(IDC_CANCEL_TYPE, new QComboBox(this));
        // The index in the combo is the cancel type itself, saved as CancelStatus and compared as
        // 0, 1 or 3 elsewhere, so the order can't change. The items are added before the signal is
        // connected: adding the first one moves the index from -1 to 0, and the handler would
        // reach updateBookField while m_grid isn't there yet.
        for (const char* t : kCancelTypes)
            m_cancelType->addItem(ZQRes(t));
        lay->addWidget(RegisterControlT(IDC_CANCEL_TYPE + 20000, new QLabel(ZQRes("CQ_STATUS"), this)), 1, 2);
        lay->addWidget(m_cancelType, 1, 3);
        auto* notice = RegisterControlT(IDC_CANCEL_NOTICE, new QLabel(ZQRes("CHEQUE_CANCEL"), this));
        notice->setWordWrap(true);
        lay->addWidget(notice, 2, 2, 1, 2);
        // Cheques on hand are in no bank book: the book is cleared and left out.
        connect(m_cancelType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int type) {
            if (type == 0)
                SetDlgItemText(IDC_BOOK, QString());
            updateBookField();
        });
    } else if (m_form.cancel == ZQChqStatusForm::ClearedBox) {
        m_clearedBox = RegisterControlT(IDC_CLEARED_BOX, new QCheckBox(ZQRes("SEL_CHQ_STATUS"), this));
        lay->addWidget(m_clearedBox, 1, 3);
    }
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    const bool card = m_kind->reg == ZQChqRegister::Card;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        // One caption table serves all registers. A card form renames the number and amount
        // columns, and a form that adds the fee renames the net column, since its net is then more
        // than the cheque.
        const char* key = kColumns[c].key;
        if (c == ColNumber && card)
            key = "CREDITCARD_NO";
        else if (c == ColAmount && card)
            key = "CREDIT_AMOUNT";
        else if (c == ColNet && m_form.feeSign > 0)
            key = "SUM_CHQOUT_NETT";
        // Only number columns take the company's amount decimals; text and date columns pass 999.
        const bool amount = (kColumns[c].kind & GRID_NUMBER_FLAG) != 0;
        int kind = kColumns[c].kind;
        // A deposit only hands the cheques to the bank: the bank takes its fees when it clears them.
        if (c == ColFee && m_kind->glSource == 0)
            kind = GRID_AMOUNT_LOCKED;
        m_grid->InsertColumn(c, ZQRes(key), kColumns[c].width, kind, QString(), amount ? ZQApp().AmountPoint : 999);
    }
    for (int i = 0; i < int(std::size(kShadow)); ++i)
        m_grid->InsertShadowColumn(i, QString::fromLatin1(kShadow[i]));
    // The handler returns nothing, so onGrid can't hand a refusal back to the grid; it corrects
    // the cells itself.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    lay->addWidget(m_grid, 3, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 5, 0, 1, 2);
    lay->setRowStretch(3, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCQFrmBaseTransStatus::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    m_grid->SetDataSource(ds);
    ZQBankInitNumber(*this, *m_number, 1229, QString::fromLatin1(m_kind->headerTable));
    // Fields that are no CBMergeEdit, such as the remark, a QPlainTextEdit, are passed over. Only
    // book, date and money fields get a set-up of their own.
    for (const FieldDef& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case FBook:
            e->InitialLink(f.button, ds, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Name"));
            e->SetCodeRoom(kBankBookDigits);
            break;
        case FDate: e->InitialDate(f.button); break;
        case FMoney: e->InitialNumber(f.button, ZQApp().AmountPoint); break;
        default: break;
        }
    }
    if (m_form.feeTax)
        for (const FieldDef& f : kFeeTaxFields)
            GetDlgItemT<CBMergeEdit>(f.id)->InitialNumber(f.button, ZQApp().AmountPoint);
    // The amount total comes from the rows alone. The fee and net totals stay open to the clerk,
    // and ConfirmSaveData compares what was left in them with the rows.
    EnableControl(IDC_SUM_AMOUNT, false);
    // Ctrl+Enter and Page Down in the remark go to the grid, Page Up to the totals.
    ZQBankMemoKeys(GetDlgItemT<QPlainTextEdit>(IDC_REMARK),
                   [this](bool down) { OnKey(down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier); });
    ZQTellWorkDateClosed(this, *ds, ZQBankWorkDate()); // once, over the finished form
    // The order matters for the focus: OnClearData ends on the document number, then
    // OnBeginNewRecord proposes a number and moves on to the book.
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------

void CCQFrmBaseTransStatus::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    ZQBankProposeNumber(*this, m_number);
    GotoDlgCtrl(IDC_BOOK);
}

void CCQFrmBaseTransStatus::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    for (int id : {int(IDC_BOOK), int(IDC_REMARK), int(IDC_SUM_AMOUNT), int(IDC_SUM_FEE), int(IDC_SUM_NETT)})
        SetDlgItemText(id, QString());
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQBankWorkDate());
    if (m_cancelType)
        m_cancelType->setCurrentIndex(0);
    if (m_clearedBox)
        m_clearedBox->setChecked(false);
    m_grid->DeleteContents();
    // The cached totals are reset with the rows, because they are members that the save reads and
    // not values taken from the screen.
    m_sumAmount = m_sumFee = m_sumNet = 0;
    m_feeBeforeTax = m_feeTax = 0;
    if (m_form.feeTax) {
        GetDlgItemT<CBMergeEdit>(IDC_TAX_RATE)->SetData(ZQApp().TaxRate);
        SetDlgItemText(IDC_BEFORE_TAX, QString());
        SetDlgItemText(IDC_FEE_TAX, QString());
    }
    m_confirmed = 0;
    IsManualKey = 0;
    // A negative format group means that the kind has no posting format, so the field stays empty.
    // Otherwise each cleared form starts from the group's default, and OnLoadData may replace it
    // with the stored one.
    GLFormat = m_kind->formatGroup >= 0 ? GetDefaultGLFormat(DataSource(), m_kind->formatGroup) : QString();
    // Needed even where the combo has a handler: setting index 0 sends no signal when it was 0
    // already, and the rows just deleted may have been what kept the book locked.
    updateBookField();
    GotoDlgCtrl(IDC_DOCNO);
}

// The book can be changed only while the grid is empty and the combo, if the form has one, isn't
// at type 0. On a form without the combo the row count alone decides.
void CCQFrmBaseTransStatus::updateBookField()
{
    // The book names where the lines' rows are; once lines are taken it stays.
    EnableControl(IDC_BOOK, m_grid->GetRecordCount() == 0 && !(m_cancelType && m_cancelType->currentIndex() == 0));
}

// The combo's index, or 1 for a ticked box, or 0 when the box is clear or the form has neither
// control. Type 1 therefore means the same to the checks below whichever control the form shows.
int CCQFrmBaseTransStatus::CancelType() const
{
    if (m_cancelType)
        return m_cancelType->currentIndex();
    return m_clearedBox && m_clearedBox->isChecked() ? 1 : 0;
}

void CCQFrmBaseTransStatus::SetCancelType(int type)
{
    if (m_cancelType)
        m_cancelType->setCurrentIndex(type);
    // The box knows only two states, so a stored type other than 1 leaves it clear.
    if (m_clearedBox)
        m_clearedBox->setChecked(type == 1);
}

void CCQFrmBaseTransStatus::OnLoadData(CQRowset& rs)
{
    // Clearing first means that nothing of the document shown before can remain, even when the row
    // has no number and loading stops right after.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    // In recall mode the stored number isn't taken over. For the same reason the end of this
    // method skips the stored GL format, GL lines and tax lines, which belong to the document
    // being copied.
    if (!IsRecallMode())
        m_number->SetData(no);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_BOOK, rs.GetFieldValue("BookNo").trimmed());
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    // The combo stands at 0 after the clearing, so a stored type 0 sends no signal, and the
    // handler doesn't wipe the book set just above. Other types do send one, but the handler
    // leaves the book alone for them.
    if (m_kind->cancelTyped)
        SetCancelType(rs.GetFieldValueInt(QStringLiteral("CancelStatus")));
    m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0 ? 1 : 0;
    // The lines as stored, each with the register row's status now.
    const ZQChqRegister reg = m_kind->reg;
    CQRowset lines(DataSource());
    // The left join keeps a line whose register row is gone; its status is then empty. The loop
    // reads the columns by position, so a change to the select list must be followed there: 2 is
    // the number, 3 the register row, 4 to 6 the amounts and 10 the status now.
    if (lines.Open(QStringLiteral("SELECT l.RowOrder, l.%1, l.%2, l.HomeAmount, l.Expend, l.NetAmount, l.CurrencyCode, "
                                  "l.ExchangeRate, l.OrgChqStatus, r.Status FROM %3 l LEFT JOIN %4 r "
                                  "ON r.RowOrder = CAST(l.%2 AS INTEGER) WHERE l.DocNo = ? ORDER BY l.LineNumber, l.RowOrder")
                       .arg(ZQChqNumberColumn(reg), ZQChqRowColumn(reg), QString::fromLatin1(m_kind->lineTable),
                            ZQChqRegisterTable(reg)),
                   {no})) {
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            // The index equal to the record count is the open entry row. Its cells are filled
            // first and AppendRow then counts it, which is also how picked and typed rows are
            // added.
            const int at = m_grid->GetRecordCount();
            m_grid->SetData(lines.GetFieldValue(2).trimmed(), ColNumber, at);
            // Only bank, due date and face amount are taken from the register here. The home
            // amount, fee and net come from the stored line, so a saved document shows the figures
            // it was saved with. The comma is removed because toInt would give 0 for "1,234".
            FillRowFromRegister(at, lines.GetFieldValue(3).remove(QLatin1Char(',')).toInt(), false);
            m_grid->SetData(money(lines.GetFieldValueDouble(4)), ColHome, at);
            m_grid->SetData(money(lines.GetFieldValueDouble(5)), ColFee, at);
            m_grid->SetData(money(lines.GetFieldValueDouble(6)), ColNet, at);
            m_grid->SetShadowData(lines.GetFieldValue(1), QStringLiteral("RowOrder"), at);
            m_grid->SetShadowData(lines.GetFieldValue(3), QStringLiteral("ChqRowOrder"), at);
            m_grid->SetShadowData(lines.GetFieldValue(7), QStringLiteral("CurrencyCode"), at);
            m_grid->SetShadowData(lines.GetFieldValue(8), QStringLiteral("ExchangeRate"), at);
            m_grid->SetShadowData(lines.GetFieldValue(9), QStringLiteral("OrgChqStatus"), at);
            m_grid->SetShadowData(lines.GetFieldValue(10), QStringLiteral("ChqStatus"), at);
            m_grid->AppendRow();
        }
    }
    m_grid->Redraw();
    if (m_form.feeTax)
        GetDlgItemT<CBMergeEdit>(IDC_TAX_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("TaxRate"), ZQApp().AmountPoint));
    // Runs after the rows and the tax rate are in place, since it computes from both. The stored
    // totals in the header aren't read back.
    RecalcTotals();
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        GLFormat = rs.GetFieldValue("GLFormat").trimmed();
        if (m_kind->glSource > 0)
            LoadGLTrans(no, m_kind->glSource);
        if (m_form.feeTax)
            LoadInputTaxLines(kFeeTaxFrom, no, m_kind->glSource);
    }
    updateBookField();
    ShowDocStatus(m_confirmed, 0, 1.0);
}

// --- the grid ------------------------------------------------------------------------------------

void CCQFrmBaseTransStatus::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_PICK:
        if (col == ColNumber)
            PickRegisterRows(row);
        break;
    case GN_CELL_COMMITTED:
        if (col == ColNumber) {
            LookUpTypedCheque(row);
        } else if (col == ColFee) {
            // The bank takes its fee out of the cheque: a fee above the cheque
            // would put less than nothing into the book.
            const int digits = ZQApp().AmountPoint;
            if (m_form.feeSign < 0
                && MoneyValue(m_grid->GetData(ColFee, row), digits) > MoneyValue(m_grid->GetData(ColHome, row), digits)) {
                m_grid->SetData(QString(), ColFee, row);
                refuse(QStringLiteral("CHQ_FEE_OVER_AMOUNT"));
            }
            // Set after a refused fee has been emptied. With a cheque of 500 and a fee of 600, the
            // net goes back to 500 and doesn't show -100.
            setNet(row);
        }
        RecalcTotals();
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecalcTotals(); break;
    default: break;
    }
    // Done after every notification, because a row added or removed may lock the book or free it
    // again.
    updateBookField();
}

// The hidden values go with the visible ones. A ChqRowOrder left behind would still name a
// register row that the line no longer shows.
void CCQFrmBaseTransStatus::clearRow(int row)
{
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->SetData(QString(), c, row);
    for (const char* s : kShadow)
        m_grid->SetShadowData(QString(), QString::fromLatin1(s), row);
}

// The sign decides whether the bank's fee is taken off or added. For a home amount of 1000 and a
// fee of 25, a sign of -1 gives 975 and a sign of +1 gives 1025.
void CCQFrmBaseTransStatus::setNet(int row)
{
    const int digits = ZQApp().AmountPoint;
    const double home = MoneyValue(m_grid->GetData(ColHome, row), digits);
    const double fee = MoneyValue(m_grid->GetData(ColFee, row), digits);
    m_grid->SetData(money(ZQRound(home + m_form.feeSign * fee, digits)), ColNet, row);
}

QList<int> CCQFrmBaseTransStatus::takenStatuses() const { return ZQChqTakenStatuses(*m_kind, CancelType()); }

QString CCQFrmBaseTransStatus::bookCode() const { return ZQBankFieldCode(*this, IDC_BOOK); }

QString CCQFrmBaseTransStatus::storedDate() const { return ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)); }

// Builds the condition shared by the picker and the typed lookup, so both offer the same rows. The
// lookup passes exceptHeld as false: a number already on the document is then found and can be
// refused as a duplicate, not as unknown.
QString CCQFrmBaseTransStatus::PickFilter(bool exceptHeld, bool anyDay) const
{
    const QString reg = ZQChqRegisterTable(m_kind->reg);
    QStringList statuses;
    // Paid cheques are drawn on a book; received cheques are in one unless
    // the document also takes them on hand or back from a return.
    bool inBook = m_kind->reg != ZQChqRegister::Card;
    // One status from outside a book is enough to loosen the book condition for the whole
    // document, since the statuses are tested together in one IN list.
    for (int s : takenStatuses()) {
        statuses << QString::number(s);
        if (m_kind->reg == ZQChqRegister::Received && (s == ZQChqIn::OnHand || s == ZQChqIn::Returned))
            inBook = false;
    }
    QString w = QStringLiteral("%1.Status IN (%2)").arg(reg, statuses.join(QLatin1Char(',')));
    const QString book = bookCode();
    // Cheques in a bank book are of the header's book; those on hand belong to
    // none, and a deposit takes any cheque on hand into the book it names.
    const bool anyBook = m_kind->reg == ZQChqRegister::Received && m_kind->status == ZQChqIn::Deposited;
    // With inBook the row must carry the header's book; otherwise a row with an empty or null
    // BookNo is taken as well. Without a book in the header no such condition is added. The filter
    // is handed over as text, so its values are quoted, not bound.
    if (!book.isEmpty() && !anyBook)
        w += inBook ? QStringLiteral(" AND %1.BookNo = %2").arg(reg, ZQQuote(book))
                    : QStringLiteral(" AND (COALESCE(%1.BookNo, '') = '' OR %1.BookNo = %2)").arg(reg, ZQQuote(book));
    const QString date = storedDate();
    // Stored dates are text in the form yyyy/mm/dd, so comparing them as text also orders them by
    // day. The anyDay flag lifts only the limit by receive date; a limit by due date stays in
    // force.
    if (!date.isEmpty() && m_form.pickDate != ZQChqStatusForm::NoDate && !(anyDay && m_form.pickDate == ZQChqStatusForm::ByReceiveDate)) {
        const QString column = m_form.pickDate == ZQChqStatusForm::ByDueDate ? QStringLiteral("DueDate")
                               : m_kind->reg == ZQChqRegister::Paid        ? QStringLiteral("PaymentDate")
                                                                           : QStringLiteral("ReceiveDate");
        w += QStringLiteral(" AND %1.%2 <= %3").arg(reg, column, ZQQuote(date));
    }
    // Rows already on the document are not offered again.
    QStringList held;
    // A row whose hidden key isn't a number, such as an empty one, is passed over. That way only
    // integers reach the NOT IN list, and the condition is left out when there are none.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        bool ok = false;
        const int key = m_grid->GetShadowData(QStringLiteral("ChqRowOrder"), r).toInt(&ok);
        if (ok)
            held << QString::number(key);
    }
    if (exceptHeld && !held.isEmpty())
        w += QStringLiteral(" AND %1.RowOrder NOT IN (%2)").arg(reg, held.join(QLatin1Char(',')));
    return w;
}

void CCQFrmBaseTransStatus::PickRegisterRows(int row)
{
    // Indexed by the value of the register enum, so the three keys must stay in its order. The
    // same holds for the message keys in LookUpTypedCheque.
    static const char* const keys[] = {"CQFrmCheqInConfig", "CQFrmCheqOutConfig", "CQFrmCreditCardConfig"};
    if (needsBookToFind()) {
        refuse(QStringLiteral("CHQ_STATUS_WARN"), IDC_BOOK);
        return;
    }
    const QString reg = ZQChqRegisterTable(m_kind->reg);
    CMyMultiSelect picker(this);
    // The register is the list's table wherever its settings name none.
    picker.SetTable(reg, reg + QStringLiteral(".RowOrder"));
    picker.SetSortBy(reg + QStringLiteral(".DueDate, ") + reg + QStringLiteral(".RowOrder"));
    picker.SetExFilter(PickFilter());
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QString::fromLatin1(keys[int(m_kind->reg)])) || rs.IsEOF())
        return;
    // The keys are collected and the rowset closed before any row is filled, because filling runs
    // queries of its own.
    QList<int> chosen;
    for (; !rs.IsEOF(); rs.FetchRow())
        chosen << rs.GetFieldValueInt(QStringLiteral("RowOrder"));
    rs.Close();
    // The first choice replaces the row the pick was made on, if that is the selected and counted
    // row; the rest go to the end. With three rows, a pick on row 1 and keys 7 and 8, key 7
    // overwrites row 1 and key 8 becomes row 3.
    int at = row == m_grid->GetSelectRow() && row < m_grid->GetRecordCount() ? row : m_grid->GetRecordCount();
    for (int key : std::as_const(chosen)) {
        if (rowOf(key) >= 0)
            continue;
        const bool append = at >= m_grid->GetRecordCount();
        // A key whose register row can't be read is passed over. The target row stays the same, so
        // the next key takes its place and no gap is left.
        if (!FillRowFromRegister(at, key, true))
            continue;
        if (append)
            m_grid->AppendRow();
        at = m_grid->GetRecordCount();
    }
    m_grid->Redraw();
    RecalcTotals();
    updateBookField();
}

bool CCQFrmBaseTransStatus::receivedChequeIs(const QString& number, int status) const
{
    // Answers false for the other registers before any query, which the two methods below rely on.
    if (m_kind->reg != ZQChqRegister::Received || number.isEmpty())
        return false;
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQChqIn WHERE ChqNumber = ? AND Status = ?"), {number, status}) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) > 0;
}

bool CCQFrmBaseTransStatus::returnedGoesByRedeposit(const QString& number) const
{
    // The kind's status may belong to another register, where the same number can mean something
    // else. The comparison with ZQChqIn values is therefore settled by receivedChequeIs, which is
    // true only for received cheques.
    return m_kind->status != ZQChqIn::Returned && m_kind->status != ZQChqIn::Redeposited && receivedChequeIs(number, ZQChqIn::Returned);
}

bool CCQFrmBaseTransStatus::depositedGoesByClearing(const QString& number) const
{
    // Only a return document asks this. It lets the refusal say that the cheque is still deposited
    // and has to be cleared first, which helps the clerk more than "not found".
    return m_kind->status == ZQChqIn::Returned && receivedChequeIs(number, ZQChqIn::Deposited);
}

bool CCQFrmBaseTransStatus::needsBookToFind() const
{
    if (m_kind->reg != ZQChqRegister::Received || !bookCode().isEmpty())
        return false;
    // Returned and re-deposited cheques are found in the book they went
    // through; so are the cleared, deposited and re-deposited cheques a
    // cancellation takes, so that their money leaves the book it is in.
    if (m_kind->status == ZQChqIn::Returned || m_kind->status == ZQChqIn::Redeposited)
        return true;
    // Type 0 takes cheques on hand, which are in no book, so it doesn't ask for one.
    return m_kind->status == ZQChqIn::Cancelled && CancelType() != 0;
}

int CCQFrmBaseTransStatus::rowOf(int registerRow) const
{
    // The keys are compared as text, so the hidden value must be plain digits, as QString::number
    // writes them. Only counted rows are searched, and -1 means that the register row isn't on the
    // document.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (m_grid->GetShadowData(QStringLiteral("ChqRowOrder"), r) == QString::number(registerRow))
            return r;
    return -1;
}

QString CCQFrmBaseTransStatus::bankBranchName(const QString& bank, const QString& branch) const
{
    QString name = OLEDBGetTableData(QStringLiteral("ZQBank"), QStringLiteral("Code"), QStringLiteral("Name"), bank);
    const QString b = OLEDBGetTableData(QStringLiteral("ZQBankBranch"), QStringLiteral("Code"), QStringLiteral("Name"), branch);
    // The branch is added only when its code is given and leads to a name; otherwise the bank's
    // name stands alone, without a dangling word for the branch.
    if (!branch.isEmpty() && !b.isEmpty())
        name += QLatin1Char(' ') + ZQRes("BRANCH") + QLatin1Char(' ') + b;
    return name;
}

// Returns false before touching a cell when the register has no such row, so a failed call leaves
// the grid row as it was. With fillAll false it refreshes just the three columns that come from
// the register; with true it builds a new line, hidden values included.
bool CCQFrmBaseTransStatus::FillRowFromRegister(int row, int registerRow, bool fillAll)
{
    const ZQChqRegister reg = m_kind->reg;
    const QString number = reg == ZQChqRegister::Card ? QStringLiteral("CreditCardNo") : QStringLiteral("ChqNumber");
    const QString party = reg == ZQChqRegister::Paid ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT %1, BankCode, BankBranchCode, DueDate, Amount, CurrencyCode, ExchangeRate, Status, %2 "
                                "FROM %3 WHERE RowOrder = ?")
                     .arg(number, party, ZQChqRegisterTable(reg)),
                 QVariantList{registerRow})
        || rs.IsEOF())
        return false;
    const int digits = ZQApp().AmountPoint;
    const QString bank = rs.GetFieldValue(2).trimmed(), branch = rs.GetFieldValue(3).trimmed();
    const double amount = ZQRound(rs.GetFieldValueDouble(5), digits);
    m_grid->SetData(bankBranchName(bank, branch), ColBank, row);
    m_grid->SetData(XDateToShow(rs.GetFieldValue(4).trimmed()), ColDue, row);
    m_grid->SetData(money(amount), ColAmount, row);
    if (!fillAll)
        return true;
    // A missing or negative rate counts as 1, or the home amount would come out as zero or less.
    double rate = rs.GetFieldValueDouble(7);
    if (rate <= 0)
        rate = 1;
    // With several currencies in use, 100.00 at a rate of 35.5 gives 3550.00. Otherwise the face
    // amount is also the home amount, whatever rate the register holds.
    const double home = ZQApp().IsMultiCurrency == 1 ? ZQRound(amount * rate, digits) : amount;
    m_grid->SetData(rs.GetFieldValue(1).trimmed(), ColNumber, row);
    m_grid->SetData(money(home), ColHome, row);
    // A new line starts without a fee, so its net equals the home amount until the fee column is
    // filled and setNet runs.
    m_grid->SetData(QString(), ColFee, row);
    m_grid->SetData(money(home), ColNet, row);
    m_grid->SetShadowData(QString::number(registerRow), QStringLiteral("ChqRowOrder"), row);
    m_grid->SetShadowData(rs.GetFieldValue(6).trimmed(), QStringLiteral("CurrencyCode"), row);
    m_grid->SetShadowData(QString::number(rate, 'f', 9), QStringLiteral("ExchangeRate"), row);
    // The status the register holds now, before this document changes it. It is saved with the
    // line as OrgChqStatus.
    m_grid->SetShadowData(rs.GetFieldValue(8), QStringLiteral("OrgChqStatus"), row);
    m_grid->SetShadowData(rs.GetFieldValue(9).trimmed(), QStringLiteral("ArCode"), row);
    m_grid->SetShadowData(bank, QStringLiteral("BankCode"), row);
    m_grid->SetShadowData(branch, QStringLiteral("BankBranchCode"), row);
    return true;
}

bool CCQFrmBaseTransStatus::LookUpTypedCheque(int row)
{
    const QString typed = m_grid->GetData(ColNumber, row).trimmed();
    const QString reg = ZQChqRegisterTable(m_kind->reg);
    const QString number = m_kind->reg == ZQChqRegister::Card ? QStringLiteral("CreditCardNo") : QStringLiteral("ChqNumber");
    QList<int> found;
    // The typed number is bound; the rest of the condition is the picker's
    // own, and without the day the cheque came in when no cheque of the
    // document's day has it.
    for (const bool anyDay : {false, true}) {
        // The second pass runs only when the first found nothing and the form limits by receive
        // date; elsewhere it would repeat the same query. An empty number skips both passes and
        // ends in the refusal below.
        if (typed.isEmpty() || !found.isEmpty() || (anyDay && m_form.pickDate != ZQChqStatusForm::ByReceiveDate))
            break;
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT RowOrder FROM %1 WHERE %1.%2 = ? AND %3 ORDER BY RowOrder").arg(reg, number, PickFilter(false, anyDay)),
                    {typed}))
            for (; !rs.IsEOF(); rs.FetchRow())
                found << rs.GetFieldValueInt(1);
    }
    // The same number can stand on more than one register row. The number alone can't tell which
    // one is meant, so the clerk is told and no row is chosen.
    if (found.size() > 1) {
        static const char* const multi[] = {"MSG_MULTI_CHQIN", "MSG_MULTI_CHQOUT", "MSG_MULTI_CREDITCARD"};
        refuse(QString::fromLatin1(multi[int(m_kind->reg)]));
        return false;
    }
    // Finding the number on this very row is no duplicate: the clerk may commit the same number
    // again, and the row is then filled anew. Only a match on another row is refused.
    if (found.isEmpty() || (rowOf(found.first()) >= 0 && rowOf(found.first()) != row)) {
        refuse(!found.isEmpty()               ? QStringLiteral("Chq duplicate")
               : returnedGoesByRedeposit(typed)     ? QStringLiteral("CHQ_RETURNED_DEPOSIT_AGAIN")
               : depositedGoesByClearing(typed)     ? QStringLiteral("CHQ_DEPOSITED_CLEAR_FIRST")
                                              : QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND"));
        // A number that names nothing the document may take leaves no line.
        if (row < m_grid->GetRecordCount())
            m_grid->DeleteRow(row);
        else
            clearRow(row);
        m_grid->Redraw();
        RecalcTotals();
        return false;
    }
    // Tested before filling: a row at or past the count is the entry row and must be appended,
    // while a counted row is overwritten where it stands.
    const bool append = row >= m_grid->GetRecordCount();
    FillRowFromRegister(row, found.first(), true);
    if (append)
        m_grid->AppendRow();
    m_grid->Redraw();
    return true;
}

void CCQFrmBaseTransStatus::RecalcTotals()
{
    const int digits = ZQApp().AmountPoint;
    double amount = 0, fee = 0, net = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // The cells are read with five decimals and the sums rounded once at the end, so that
        // rounding doesn't build up row by row.
        amount += MoneyValue(m_grid->GetData(ColHome, r), 5);
        fee += MoneyValue(m_grid->GetData(ColFee, r), 5);
        net += MoneyValue(m_grid->GetData(ColNet, r), 5);
    }
    m_sumAmount = ZQRound(amount, digits);
    m_sumFee = ZQRound(fee, digits);
    // Without any fee the net total is simply the amount total, whatever the net cells hold. The
    // fee was rounded just before, so comparing it with exactly 0.0 isn't upset by binary residue.
    m_sumNet = m_sumFee == 0.0 ? m_sumAmount : ZQRound(net, digits);
    GetDlgItemT<CBMergeEdit>(IDC_SUM_AMOUNT)->SetData(m_sumAmount);
    GetDlgItemT<CBMergeEdit>(IDC_SUM_FEE)->SetData(m_sumFee);
    GetDlgItemT<CBMergeEdit>(IDC_SUM_NETT)->SetData(m_sumNet);
    if (m_form.feeTax) {
        // The fee holds its tax: before tax = fee x 100 / (rate + 100).
        const double rate = MoneyValue(GetDlgItemText(IDC_TAX_RATE), digits);
        // A fee of 50.00 at 7 percent gives 50 x 100 / 107 = 46.73 before tax. The test of rate +
        // 100 keeps out a division by zero; the whole fee then counts as before tax.
        m_feeBeforeTax = rate + 100 > 0 ? ZQRound(m_sumFee * 100 / (rate + 100), digits) : m_sumFee;
        // The tax is what remains, 50.00 - 46.73 = 3.27, and isn't computed from the rate. The two
        // parts therefore add up to the fee whatever the rounding did.
        m_feeTax = ZQRound(m_sumFee - m_feeBeforeTax, digits);
        GetDlgItemT<CBMergeEdit>(IDC_BEFORE_TAX)->SetData(m_feeBeforeTax);
        GetDlgItemT<CBMergeEdit>(IDC_FEE_TAX)->SetData(m_feeTax);
    }
}

// --- checks --------------------------------------------------------------------------------------

bool CCQFrmBaseTransStatus::refuse(const QString& key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    // The constant false lets a check show its message and fail in a single return. Callers that
    // return int add ", 0" to give their own value for refused.
    return false;
}

// Returns 1 to let the save go on and 0 to stop it. The checks run in order and the first that
// fails ends the method, so the clerk sees one message at a time, mostly with the focus on the
// field to mend.
int CCQFrmBaseTransStatus::ConfirmSaveData()
{
    const QString date = storedDate();
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (IsPostGL(1))
        return 0;
    if (!IsNewRecord() && m_confirmed)
        return refuse(m_kind->status == ZQChqIn::Discounted && m_kind->reg == ZQChqRegister::Received
                          ? QStringLiteral("CANNOT_UPDATE_ISCONFIRM")
                          : QStringLiteral("CANNOT_UPDATE_CONFIRM")),
               0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCNO"), IDC_DOCNO), 0;
    if (date.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCDATE"), IDC_DOCDATE), 0;
    // The fee and net totals as the clerk left them, against the lines.
    const double typedFee = MoneyValue(GetDlgItemText(IDC_SUM_FEE), ZQApp().AmountPoint);
    const double typedNet = MoneyValue(GetDlgItemText(IDC_SUM_NETT), ZQApp().AmountPoint);
    // Writes its own results into the fee and net fields, which is why the typed values had to be
    // read before this call. Moved above them, the comparison further down would compare the
    // totals with themselves.
    RecalcTotals();
    // Besides an empty grid, this stops a document whose rows add up to nothing, for example when
    // the amount cells are all blank.
    if (m_sumAmount <= 0 || m_grid->GetRecordCount() == 0)
        return refuse(m_kind->reg == ZQChqRegister::Card ? QStringLiteral("MSG_CREDITAMOUNT_ERROR")
                                                         : QStringLiteral("MSG_CHEQAMOUNT_ERROR")),
               0;
    // A cancellation of cleared or re-deposited cheques takes their money out
    // of a bank book, so it names the book.
    const bool moneyInBook = m_kind->cancelTyped && m_kind->reg == ZQChqRegister::Received
                          && (CancelType() == 1 || CancelType() == 3);
    if ((m_form.bookRequired || moneyInBook) && bookCode().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_BOOKBANK"), IDC_BOOK), 0;
    // The rows decide, not the totals. If they give a fee of 30.00 and the clerk typed 35.00, the
    // save stops here; the field shows 30.00 by then, because the recalculation has replaced the
    // typed figure.
    if (!IsDoubleEqual(typedFee, m_sumFee, ZQApp().AmountPoint) || !IsDoubleEqual(typedNet, m_sumNet, ZQApp().AmountPoint))
        return refuse(QStringLiteral("MSG_CHQ_FEEAMOUNT_ERR"), IDC_SUM_FEE), 0;
    // A cancellation takes back only the fee of the clearing it undoes, with
    // the money the bank gives back or takes (a received cheque cleared or
    // deposited again, a paid cheque cleared). A cheque or card slip the bank
    // never held moves no bank book: a fee on it would be booked nowhere and
    // leave the voucher out of balance. The bank's charge for the
    // cancellation itself goes on a bank expense.
    const bool cancels = m_kind->cancelTyped || (m_kind->reg == ZQChqRegister::Card && m_kind->status == ZQCard::Cancelled);
    // For received cheques types 1 and 3 count as held by the bank, for paid cheques only type 1.
    // A card cancellation whose kind has no cancel type gives false here, so any fee on it is
    // refused.
    const bool bankHeld = m_kind->cancelTyped
        && (m_kind->reg == ZQChqRegister::Received ? CancelType() == 1 || CancelType() == 3 : CancelType() == 1);
    if (cancels && !bankHeld && !IsDoubleEqual(m_sumFee, 0.0, ZQApp().AmountPoint))
        return refuse(QStringLiteral("CHQ_CANCEL_FEE_NOT_IN_BANK"), IDC_SUM_FEE), 0;
    if (ZQBankNumberTaken(this, *m_number, IsNewRecord(), CurrentKey())) {
        GotoDlgCtrl(IDC_DOCNO);
        return 0;
    }
    if (m_form.feeTax && !feeVatKept())
        return 0;
    // Only an empty format is filled in, so one loaded or chosen for this document is kept.
    if (GLFormat.isEmpty() && m_kind->formatGroup >= 0)
        GLFormat = GetDefaultGLFormat(DataSource(), m_kind->formatGroup);
    GLProcess.m_DocNo.clear();
    return 1;
}

int CCQFrmBaseTransStatus::ConfirmDeleteData()
{
    if (IsPostGL(1))
        return 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_confirmed)
        return refuse(QStringLiteral("CANNOT_DELETE_CONFIRM")), 0;
    // A form that was never saved has nothing stored to delete.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_NOTDOCNO")), 0;
    // The question comes last, so the clerk is asked only about a document that has passed every
    // check above.
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CCQFrmBaseTransStatus::feeVatKept()
{
    // The VAT in the fee is claimed under the card company's tax invoice for
    // it, keyed with F3: the tax invoices kept must hold that VAT, under
    // numbers no other document keeps (the card company is no supplier of the
    // company's, so its invoices are told apart by their numbers alone).
    const int digits = ZQApp().AmountPoint;
    bool numbered = false;
    const double kept = ZQRound(TaxLines.KeptTaxAmount(&numbered), digits);
    QString why;
    // Tested in this order, and the first reason found is the one shown. With a fee tax of 7.00,
    // no numbered invoice gives the first message and invoices holding 6.99 give the second. With
    // a fee tax of zero no invoice is needed, but any tax kept must then be zero as well.
    if (!numbered && m_feeTax != 0)
        why = ZQRes("CARD_FEE_VAT_NEEDS_TAX_INVOICE").arg(MoneyType(m_feeTax, digits));
    else if (!ZQMoneyEqual(m_feeTax, kept))
        why = ZQRes("CARD_FEE_VAT_NOT_TAX_INVOICE").arg(MoneyType(m_feeTax, digits), MoneyType(kept, digits));
    else if (const QString taken = TaxLines.TakenTaxNumber(DataSource(), true, QString(), kFeeTaxFrom,
                                                           IsNewRecord() ? m_number->GetData().trimmed() : CurrentKey());
             !taken.isEmpty())
        why = ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + taken;
    if (why.isEmpty())
        return true;
    ZQUi().MessageBox(this, why, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

QString CCQFrmBaseTransStatus::refusalText(const ZQChqRefusal& r) const
{
    if (!r.args.isEmpty()) {
        // The number, then the values; stored dates as the clerk reads them.
        static const QRegularExpression stored(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
        QString text = ZQRes(r.key).replace(QStringLiteral("%1"), r.number);
        // The pattern "%%1" turns into "%2" for the first value, since arg fills in the %1 and
        // leaves the first percent sign. Place 1 was already taken by the number, so the values
        // start at place 2.
        for (int i = 0; i < r.args.size(); ++i)
            text.replace(QStringLiteral("%%1").arg(i + 2), stored.match(r.args.at(i)).hasMatch() ? XDateToShow(r.args.at(i)) : r.args.at(i));
        return text;
    }
    QString text = ZQRes(r.key);
    // Without values the text has no places to fill, and the number is put after it.
    if (!r.number.isEmpty())
        text += QStringLiteral(" : ") + r.number;
    return text;
}

QString CCQFrmBaseTransStatus::SavedStatusText() const
{
    const QString saved = CMyEspeciallyFormView::SavedStatusText();
    // The notice from the last OnApply goes first, and the note on cancelled card slips is added
    // only when there is none.
    if (!m_depositNotice.isEmpty())
        return saved + QStringLiteral("  ") + m_depositNotice;
    if (m_kind->reg != ZQChqRegister::Card || m_kind->status != ZQCard::Cancelled)
        return saved;
    return saved + QStringLiteral("  ") + ZQRes(QStringLiteral("CARD_SLIP_CANCEL_STAYS_ON_HAND"));
}

// --- the save ------------------------------------------------------------------------------------

void CCQFrmBaseTransStatus::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate();
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CCQFrmBaseTransStatus::OnCheckStored(ZQDocRoad& road)
{
    // A new document has no stored lines, so no cheque can have moved on from it.
    if (road.IsNew())
        return true;
    // A document whose cheques have moved on is kept as it is.
    ZQChqRefusal r;
    if (ZQChqStatusStillHeld(road.DataSource(), *m_kind, road.StoredNo(), r))
        return true;
    // A referenced document gets its own wording when it is being deleted; an edit shows the
    // general text for the same refusal.
    if (r.key == QLatin1String("CANNOT_EDIT_REFERENCE") && road.Work() == ZQRoadWork::Delete)
        road.Refuse(ZQRes("MSG_CANNOT_DELETE") + ZQRes("MSG_REFERANCE") + QStringLiteral(" : ") + r.number);
    else
        road.Refuse(refusalText(r));
    return false;
}

bool CCQFrmBaseTransStatus::OnTakeBack(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    ZQChqRefusal r;
    // The direction -1 undoes the stored document's effect on the register and is the counterpart
    // of +1 in OnApply. This call uses the stored number and that one the number being saved, so
    // the two may differ.
    if (ZQChqStatusProcess(road.DataSource(), *m_kind, road.StoredNo(), -1, r))
        return true;
    road.Refuse(refusalText(r));
    return false;
}

bool CCQFrmBaseTransStatus::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("BookNo"), bookCode());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("IsConfirm"), m_confirmed);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // A form that only hands the cheques over stores a header net of 0, while its lines still keep
    // their own net amounts.
    f.AddFieldForSave(QStringLiteral("NetAmount"), m_form.handOverOnly ? 0.0 : m_sumNet, digits);
    // The total is the same for both registers; only the name of its column differs.
    f.AddFieldForSave(m_kind->reg == ZQChqRegister::Card ? QStringLiteral("SumCreditAmount") : QStringLiteral("SumChqAmount"),
                      m_sumAmount, digits);
    f.AddFieldForSave(QStringLiteral("SumExpend"), m_sumFee, digits);
    if (m_kind->cancelTyped)
        f.AddFieldForSave(QStringLiteral("CancelStatus"), CancelType());
    if (m_form.feeTax) {
        // The split as last computed from the lines, at the rate it was computed with.
        RecalcTotals();
        f.AddFieldForSave(QStringLiteral("TaxRate"), MoneyValue(GetDlgItemText(IDC_TAX_RATE), digits), digits);
        f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), m_feeBeforeTax, digits);
        f.AddFieldForSave(QStringLiteral("TaxAmount"), m_feeTax, digits);
    }
    return true;
}

bool CCQFrmBaseTransStatus::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = ZQApp().AmountPoint;
    const ZQChqRegister reg = m_kind->reg;
    const bool card = reg == ZQChqRegister::Card;
    // These names and the values bound further down go by position. A new column needs its value
    // at the same place, and the two optional groups must come in the same order in both lists:
    // party and bank first, cancel type last.
    QStringList cols{QStringLiteral("DocNo"),      QStringLiteral("DocDate"),     QStringLiteral("BookNo"),
                     ZQChqNumberColumn(reg),       ZQChqAmountColumn(reg),        QStringLiteral("HomeAmount"),
                     QStringLiteral("Expend"),     QStringLiteral("NetAmount"),   QStringLiteral("LineNumber"),
                     ZQChqRowColumn(reg),          QStringLiteral("CurrencyCode"), QStringLiteral("ExchangeRate"),
                     QStringLiteral("OrgChqStatus")};
    if (!card)
        cols << (reg == ZQChqRegister::Paid ? QStringLiteral("ApCode") : QStringLiteral("ArCode")) << QStringLiteral("Bankcode")
             << QStringLiteral("BankBranchCode");
    if (m_kind->cancelTyped)
        cols << QStringLiteral("CancelStatus");
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names come from the kind and constants, while everything the clerk typed is
    // bound through the question marks.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromLatin1(m_kind->lineTable), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString number = m_grid->GetData(ColNumber, r).trimmed();
        const double amount = MoneyValue(m_grid->GetData(ColAmount, r), digits);
        // A row without a number or with no amount isn't written. LineNumber is the grid index, so
        // such a row leaves a gap in the numbering but the order of the others holds.
        if (number.isEmpty() || amount <= 0)
            continue;
        QVariantList v{road.DocNo(),
                       road.DocDate(),
                       bookCode(),
                       number,
                       amount,
                       MoneyValue(m_grid->GetData(ColHome, r), digits),
                       MoneyValue(m_grid->GetData(ColFee, r), digits),
                       MoneyValue(m_grid->GetData(ColNet, r), digits),
                       r,
                       m_grid->GetShadowData(QStringLiteral("ChqRowOrder"), r),
                       m_grid->GetShadowData(QStringLiteral("CurrencyCode"), r),
                       m_grid->GetShadowData(QStringLiteral("ExchangeRate"), r).toDouble(),
                       m_grid->GetShadowData(QStringLiteral("OrgChqStatus"), r).toInt()};
        if (!card)
            v << m_grid->GetShadowData(QStringLiteral("ArCode"), r) << m_grid->GetShadowData(QStringLiteral("BankCode"), r)
              << m_grid->GetShadowData(QStringLiteral("BankBranchCode"), r);
        if (m_kind->cancelTyped)
            v << CancelType();
        // Exactly one row must be written; any other result stops the loop and reports failure,
        // leaving the remaining lines unwritten.
        if (ds.Execute(sql, v) != 1)
            return false;
    }
    return true;
}

bool CCQFrmBaseTransStatus::OnApply(ZQDocRoad& road)
{
    // Cleared for every kind of work, or the notice of an earlier save would show up again after a
    // deletion.
    m_depositNotice.clear();
    // A deletion has no new effect to apply.
    if (road.Work() != ZQRoadWork::Save)
        return true;
    ZQChqRefusal r;
    if (ZQChqStatusProcess(road.DataSource(), *m_kind, road.DocNo(), +1, r)) {
        // A deposit or advance whose cheque is cancelled stays as received
        // (or paid), usable on bills, and cannot be cancelled after: the
        // clerk is told, the cheque's face being owed apart from the bills.
        QStringList deposits;
        // A failed lookup of the deposits fails the step as well, although the status change
        // itself went through; no refusal text is set for it.
        if (!ZQChqCancelledDeposits(road.DataSource(), *m_kind, road.DocNo(), deposits))
            return false;
        if (!deposits.isEmpty())
            m_depositNotice = ZQRes(QStringLiteral("CHQ_CANCEL_DEPOSIT_STAYS")).arg(deposits.join(QStringLiteral(", ")));
        return true;
    }
    road.Refuse(refusalText(r));
    return false;
}

// --- keys ------------------------------------------------------------------------------------------

bool CCQFrmBaseTransStatus::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The return value tells whether the key was used; only false lets keyPressEvent pass it on to
    // the base class.
    if (key == Qt::Key_PageDown) {
        m_grid->setFocus();
        m_grid->Select(ColNumber, 0);
        return true;
    }
    if (key == Qt::Key_PageUp) {
        // The amount total is computed, not typed: the fee total takes the focus in its place.
        GotoDlgCtrl(IsControlEnabled(IDC_SUM_AMOUNT) ? IDC_SUM_AMOUNT : IDC_SUM_FEE);
        return true;
    }
    // On a form without fee tax F3 isn't used here and falls through to the final test, which
    // returns false.
    if (key == Qt::Key_F3 && m_form.feeTax) {
        EditInputTaxLines(ConfigKey(), 1);
        return true;
    }
    // F2 counts as used even when the kind has no GL source; it then simply does nothing.
    if (key == Qt::Key_F2) {
        if (m_kind->glSource > 0)
            EditGLEntries(1);
        return true;
    }
    if (key != Qt::Key_F5)
        return false;
    const QString no = m_number->GetData().trimmed();
    // A status document has no cancel: Ctrl+F5, the cancel of the other
    // documents, says that it is deleted instead rather than doing nothing.
    if (!no.isEmpty() && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        refuse(QStringLiteral("CHQ_STATUS_NOT_CANCELLED"));
        return true;
    }
    // F5 alone, or with no document number, is swallowed without effect. What goes on from here is
    // Shift+F5, with or without Ctrl, and it confirms the document.
    if (no.isEmpty() || !(modifiers & Qt::ShiftModifier))
        return true;
    // Confirming needs option 8 or an administrator; anyone else gets the refusal.
    if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
        ConfirmDocument(QString::fromLatin1(m_kind->headerTable), no, QStringLiteral("DocNo"));
    else
        refuse(QStringLiteral("NOT_CONFIRM_NO"));
    return true;
}

void CCQFrmBaseTransStatus::keyPressEvent(QKeyEvent* e)
{
    // The key handling is a method of its own because the remark's keys and the pop-up menu call
    // it too, without a key event.
    if (OnKey(e->key(), e->modifiers()))
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- printing --------------------------------------------------------------------------------------

int CCQFrmBaseTransStatus::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QString::fromLatin1(m_kind->headerTable) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

namespace {
QString masterName(const char* table, const QString& code)
{
    return code.isEmpty() ? QString()
                          : OLEDBGetTableData(QString::fromLatin1(table), QStringLiteral("Code"), QStringLiteral("Name"), code).trimmed();
}
// The name of a bank book and of the branch it is kept at.
QString bookName(CQDataSource& ds, const QString& book, bool branch)
{
    CQRowset rs(ds);
    // No book, a failed query and an unknown book all print as empty text.
    if (book.isEmpty() || !rs.Open(QStringLiteral("SELECT Name, BranchCode FROM ZQBankBook WHERE BookNo = ?"), {book}) || rs.IsEOF())
        return QString();
    return branch ? masterName("ZQBankBranch", rs.GetFieldValue(2).trimmed()) : rs.GetFieldValue(1).trimmed();
}
} // namespace

// The variable carries the name in and the printed value out. Special names are answered first,
// then any column of the header row, and whatever is left goes to the base class, so a formatted
// value must be handled before the plain column of the same name.
int CCQFrmBaseTransStatus::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    const QString name = variable.trimmed().toUpper();
    const int dec = ZQApp().AmountPoint;
    // Overwrites the caller's text, which is why the name was copied beforehand, and returns the 1
    // that marks the variable as answered.
    auto answer = [&variable](const QString& value) {
        variable = value;
        return 1;
    };
    if (name == QLatin1String("DOCDATE"))
        return answer(XDateToShow(rs.GetFieldValue("DocDate")));
    const QString book = rs.GetFieldValue("BookNo").trimmed();
    const double sum = rs.GetFieldValueDouble(QStringLiteral("SumChqAmount"), dec);
    if (m_form.print == ZQChqStatusForm::PrintReturned) {
        if (name == QLatin1String("BOOKNAME"))
            return answer(bookName(DataSource(), book, false));
        for (const char* column : {"SUMCHQAMOUNT", "SUMEXPEND", "NETAMOUNT"})
            if (name == QLatin1String(column))
                return answer(money(rs.GetFieldValueDouble(name, dec)));
    } else if (m_form.print == ZQChqStatusForm::PrintDepositSlip) {
        // The deposit slip: the cheques' total in figures and in words, the book and its branch.
        if (name == QLatin1String("SUMCHQAMOUNT"))
            return answer(money(sum));
        if (name == QLatin1String("CHQ_AMOUNT_WORD_TH"))
            return answer(XMoneyWord(sum, 1));
        if (name == QLatin1String("CHQ_AMOUNT_WORD_EN"))
            return answer(ZQApp().GetEngWord_Currency(XMoneyEngWord(sum, 0), QString()));
        if (name == QLatin1String("ACCOUNT_NAME"))
            return answer(bookName(DataSource(), book, false));
        if (name == QLatin1String("BANK_BRANCH"))
            return answer(bookName(DataSource(), book, true));
    }
    // The column is printed as stored, only trimmed. DOCDATE would end here in its stored form if
    // it weren't answered above.
    if (rs.FieldIndex(name) > 0)
        return answer(rs.GetFieldValue(name).trimmed());
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// Returns 1 once the table is filled and 0 when there is nothing to print. A table that the form's
// print kind doesn't know goes to the base class.
int CCQFrmBaseTransStatus::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString table = tableName.trimmed().toUpper();
    const QString no = PrintRowset().GetFieldValue("DocNo").trimmed();
    if (table == QLatin1String("SLIP_TABLE") && m_kind->glSource > 0) {
        if (!item || no.isEmpty())
            return 0;
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), m_kind->glSource);
        return 1;
    }
    const bool returned = m_form.print == ZQChqStatusForm::PrintReturned
        && (table == QLatin1String("MAIN_DETAIL") || table == QLatin1String("MAIN_DETAIL_HOME"));
    const bool slip = m_form.print == ZQChqStatusForm::PrintDepositSlip && table == QLatin1String("CHQ_TABLE");
    if (!returned && !slip)
        return CMyEspeciallyFormView::TableData(item, tableName);
    if (!item || no.isEmpty())
        return 0;
    // The document's cheques, each with the register row it names.
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    // COALESCE lets lines with a null TransState or IsCancel through as ordinary ones; a plain
    // comparison with 0 would drop them.
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0 "
                                "ORDER BY LineNumber, RowOrder")
                     .arg(QString::fromLatin1(m_kind->lineTable)),
                 {no}))
        return 0;
    const int dec = ZQApp().AmountPoint;
    for (int n = 1; !rs.IsEOF(); rs.FetchRow(), ++n) {
        QMap<QString, QString> v;
        CQRowset reg(ds);
        const int registerRow = rs.GetFieldValue("ChqRowOrder").remove(QLatin1Char(',')).trimmed().toInt();
        const bool held = reg.Open(QStringLiteral("SELECT DueDate, MyDescription, BankCode, BankBranchCode FROM ZQChqIn WHERE RowOrder = ?"),
                                   QVariantList{registerRow})
            && !reg.IsEOF();
        // When the register row is missing, every value asked of it is empty and the line still
        // prints with its own figures.
        auto regValue = [&reg, held](int c) { return held ? reg.GetFieldValue(c).trimmed() : QString(); };
        const QString lineBook = rs.GetFieldValue("BookNo").trimmed();
        const QString lineBank = rs.GetFieldValue("Bankcode").trimmed();
        v.insert(QStringLiteral("CHQNUMBER"), rs.GetFieldValue("ChqNumber").trimmed());
        v.insert(QStringLiteral("DUEDATE"), XDateToShow(regValue(1)));
        for (const char* column : {"CHQAMOUNT", "HOMEAMOUNT", "EXPEND", "NETAMOUNT"})
            v.insert(QString::fromLatin1(column), money(rs.GetFieldValueDouble(QString::fromLatin1(column), dec)));
        if (returned) {
            v.insert(QStringLiteral("BOOKNO"), lineBook);
            v.insert(QStringLiteral("BOOKNAME"), bookName(ds, lineBook, false));
        } else {
            // Copies the remaining columns of the line as they are. Names already in the map are
            // skipped, so the formatted amounts and the due date set above aren't replaced by raw
            // values.
            for (int c = 1; c <= rs.GetColumnCount(); ++c)
                if (!v.contains(rs.GetFieldName(c).toUpper()))
                    v.insert(rs.GetFieldName(c).toUpper(), rs.GetFieldValue(c).trimmed());
            v.insert(QStringLiteral("CHQNO"), v.value(QStringLiteral("CHQNUMBER")));
            // These inserts come after the copy on purpose: insert replaces an existing key, so
            // the formatted rate and the register's remark win over the line's raw columns.
            v.insert(QStringLiteral("EXCHANGERATE"), money(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), dec)));
            v.insert(QStringLiteral("MYDESCRIPTION"), regValue(2));
            v.insert(QStringLiteral("BANKNAME"), masterName("ZQBank", lineBank));
            // The branch of the book the cheque went into, at the cheque's bank.
            CQRowset b(ds);
            QString bookBranch;
            // The book must also be kept at the cheque's bank. If the two banks differ, no row is
            // found and the branch name prints empty.
            if (b.Open(QStringLiteral("SELECT BranchCode FROM ZQBankBook WHERE BookNo = ? AND BankCode = ?"), {lineBook, lineBank})
                && !b.IsEOF())
                bookBranch = masterName("ZQBankBranch", b.GetFieldValue(1).trimmed());
            v.insert(QStringLiteral("BRANCHNAME"), bookBranch);
            // The bank and branch the cheque is drawn on, as the register keeps them.
            const QString bankName = masterName("ZQBank", regValue(3));
            const QString branchName = masterName("ZQBankBranch", regValue(4));
            v.insert(QStringLiteral("NO"), QString::number(n));
            v.insert(QStringLiteral("BANK_NAME"), bankName);
            v.insert(QStringLiteral("BRANCH_NAME"), branchName);
            v.insert(QStringLiteral("BANK_BRANCH"), bankName + QStringLiteral(" / ") + branchName);
        }
        // The printed form decides which values are used: each of its columns asks the map by
        // name, and a name the map doesn't hold gives empty text.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString var = item->GetColVariable(c);
            item->InsertData(var, v.value(var.trimmed().toUpper()));
        }
        // Offered even if no column of the form asks for them. Only the deposit slip puts these
        // names into the map, so the returned-cheque table adds nothing here.
        for (const char* extra : {"NO", "BANK_NAME", "BRANCH_NAME", "BANK_BRANCH"})
            if (v.contains(QString::fromLatin1(extra)))
                item->InsertData(QString::fromLatin1(extra), v.value(QString::fromLatin1(extra)));
        item->AddNewRow();
    }
    return 1;
}

void CCQFrmBaseTransStatus::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QString::fromLatin1(m_kind->headerTable));
}

bool CCQFrmBaseTransStatus::OnCommand(int id)
{
    switch (id) {
    case CMD_KEYS_MENU: {
        CBComboPopup popup(QCursor::pos() - QPoint(150, 17 + 17), this);
        popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("F2GL")});
        // Its one entry does what F2 does.
        if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() == 0)
            OnKey(Qt::Key_F2, Qt::NoModifier);
        return true;
    }
    case CMD_RECUR:
        // A repeated document gets a proposed number only if it is new and has none yet, so a
        // number already entered isn't replaced.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty())
            ZQBankProposeNumber(*this, m_number);
        return true;
    default: return false;
    }
}

bool CCQFrmBaseTransStatus::HandlesViewCommand(quint32 id) const
{
    // The ids listed here must match those in RunViewCommand and the cases of OnCommand. One
    // missing from the list would go to the base class instead.
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CCQFrmBaseTransStatus::RunViewCommand(quint32 id)
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
}
