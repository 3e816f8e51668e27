/*
 * Runs one entry form for several kinds of bank document, with the differences read from
 * ZQBankDocKind: the field list, the table, the voucher source and whether one book or two take
 * part. The constructor declares the document and builds the controls; OnInitialUpdate then
 * attaches lookups and handlers to them. ConfirmSaveData must pass before a save, as it also
 * settles whether a voucher is declared; DocumentValues, OnWriteHeader and OnWriteSide supply what
 * is written. m_confirmed and m_cancelled, reset by OnClearData and set by OnLoadData, decide
 * whether a stored document may still be changed.
 */
#include "CCASHFrmBankMovement.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQBankBookRule.h"
#include "ZQBankFormShared.h"
#include "ZQBankLookups.h"
#include "ZQBankVouchers.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQDialogOptions.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The fields as data: id, kind, label key, row, column, span, lookup button, code table.
enum FieldKind { FBook, FShow, FCheck, FNumber, FDate, FAccount, FMoney, FCombo, FMemo };
// row and col place the label; the control goes one column to the right and covers span columns.
// button is 0 for a field without a lookup button, and table is set for FCombo rows only.
struct FieldDef {
    int id;
    FieldKind kind;
    const char* label;
    int row, col, span, button;
    const char* table;
};
using F = CCASHFrmBankMovement;
// The description's span of 3 covers grid columns 1 to 3, so nothing else fits on row 6. Rows must
// end at 11, because buildControls puts the status label on row 12.
const FieldDef kOneBook[] = {
    {F::IDC_BOOK, FBook, "BOOK_CODE", 0, 0, 1, 1789, nullptr},
    {F::IDC_BOOK_NAME, FShow, "BANK_BOOK_NAME", 0, 2, 1, 0, nullptr},
    {F::IDC_BANK, FShow, "BANK_CODE", 1, 0, 1, 0, nullptr},
    {F::IDC_BRANCH, FShow, "BANK_BRANCH", 1, 2, 1, 0, nullptr},
    {F::IDC_BANK_BALANCE, FCheck, "BANK_BALANCE", 2, 0, 1, 0, nullptr},
    {F::IDC_DOCNO, FNumber, "DOCNO", 3, 0, 1, 1790, nullptr},
    {F::IDC_DOCDATE, FDate, "DOCDATE", 3, 2, 1, 1792, nullptr},
    {F::IDC_ACCOUNT, FAccount, "Chart_Of_Account", 4, 0, 1, 1791, nullptr},
    {F::IDC_AMOUNT, FMoney, "AMOUNT", 4, 2, 1, 1793, nullptr},
    {F::IDC_GLBOOK, FCombo, "GLBOOK", 5, 0, 1, 1794, "ZQGLBook"},
    {F::IDC_DESCRIPTION, FMemo, "DESCRIPTION", 6, 0, 3, 0, nullptr},
    {F::IDC_DEPART, FCombo, "DEPARTCODE", 7, 0, 1, 1795, "ZQDepartment"},
    {F::IDC_ALLOCATE, FCombo, "ALLOCATECODE", 7, 2, 1, 1796, "ZQAllocate"},
    {F::IDC_PROJECT, FCombo, "PROJECT_CODE", 8, 0, 1, 1797, "ZQProject"},
    {F::IDC_CREATOR, FShow, "CREATOR_CODE", 9, 0, 1, 0, nullptr},
    {F::IDC_CREATE_DATE, FShow, "DATE_REC", 9, 2, 1, 0, nullptr},
    {F::IDC_EDITOR, FShow, "CQ_LASTEDITOR", 10, 0, 1, 0, nullptr},
    {F::IDC_EDIT_DATE, FShow, "CQ_EDITDATE", 10, 2, 1, 0, nullptr},
    {F::IDC_CONFIRMER, FShow, "CONFIRM_CODE", 11, 0, 1, 0, nullptr},
    {F::IDC_CONFIRM_DATE, FShow, "CONFIRM_DATE", 11, 2, 1, 0, nullptr},
};
// A transfer has two books but no ledger account, cost codes or record of who created and
// confirmed it, which is why loading, checking and writing branch on m_kind.transfer.
const FieldDef kTransfer[] = {
    {F::IDC_FROM_BOOK, FBook, "TRAN_BOOK_OUT", 0, 0, 1, 1304, nullptr},
    {F::IDC_FROM_NAME, FShow, "BANK_BOOK_NAME", 0, 2, 1, 0, nullptr},
    {F::IDC_FROM_BANK, FShow, "BANK_CODE", 1, 0, 1, 0, nullptr},
    {F::IDC_FROM_BRANCH, FShow, "BANK_BRANCH", 1, 2, 1, 0, nullptr},
    {F::IDC_TO_BOOK, FBook, "TRAN_BOOK_IN", 2, 0, 1, 1266, nullptr},
    {F::IDC_TO_NAME, FShow, "BANK_BOOK_NAME", 2, 2, 1, 0, nullptr},
    {F::IDC_TO_BANK, FShow, "BANK_CODE", 3, 0, 1, 0, nullptr},
    {F::IDC_TO_BRANCH, FShow, "BANK_BRANCH", 3, 2, 1, 0, nullptr},
    {F::IDC_T_DOCNO, FNumber, "DOCNO", 4, 0, 1, 1305, nullptr},
    {F::IDC_T_DOCDATE, FDate, "DOCDATE", 4, 2, 1, 1311, nullptr},
    {F::IDC_T_AMOUNT, FMoney, "AMOUNT", 5, 0, 1, 1312, nullptr},
    {F::IDC_T_GLBOOK, FCombo, "GLBOOK", 5, 2, 1, 1309, "ZQGLBook"},
    {F::IDC_T_DESCRIPTION, FMemo, "DESCRIPTION", 6, 0, 3, 0, nullptr},
};

// N is deduced from the array, so a row added to either table needs no count changed.
template <size_t N>
QList<FieldDef> list(const FieldDef (&a)[N])
{
    return QList<FieldDef>(std::begin(a), std::end(a));
}

// Kinds without a bank balance lose the FCheck row, so no check box is made for them and
// IsBankBalance() answers false.
QList<FieldDef> fieldsOf(const ZQBankDocKind& k)
{
    QList<FieldDef> out = k.transfer ? list(kTransfer) : list(kOneBook);
    if (!k.bankBalance)
        out.removeIf([](const FieldDef& f) { return f.kind == FCheck; });
    return out;
}

// "code  /  name" of a bank or branch.
QString codeAndName(CQDataSource& ds, const QString& table, const QString& code)
{
    CQRowset rs(ds);
    QString name;
    // An unknown code is still shown, with nothing after the separator: "001" gives "001  /  ".
    // The table name comes from the callers' literals, since it cannot be bound as a parameter.
    if (!code.isEmpty() && rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(table), {code}) && !rs.IsEOF())
        name = rs.GetFieldValue(1);
    return code + QStringLiteral("  /  ") + name;
}

} // namespace

CCASHFrmBankMovement::CCASHFrmBankMovement(const ZQBankDocKind& kind)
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
    ZQRegisterBankBookEffects();
    ZQRegisterBankVouchers();
    // A voucher is declared to begin with; ConfirmSaveData declares again before each save, when
    // the state of the check box is known.
    declare(true);
    buildControls();
}

CCASHFrmBankMovement::~CCASHFrmBankMovement() = default;

// Builds the whole declaration anew each time, so nothing is left over from an earlier call when a
// save with a voucher follows one without. OnWriteSide reads the resulting glGroup to tell the two
// apart.
void CCASHFrmBankMovement::declare(bool withVoucher)
{
    const QString table = QString::fromLatin1(m_kind.table);
    ZQDocumentDecl d(table);
    d.Number(NumberId()).Dated(DateId()).GLLines().Balance(table).Log(m_kind.command, QStringLiteral("SAVE_ITEM"),
                                                      QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL"));
    if (withVoucher)
        d.Voucher(m_kind.glGroup, m_kind.source);
    else
        d.glSource = m_kind.source; // the hand-keyed or stale voucher is still found by its source
    SetDocument(d);
}

void CCASHFrmBankMovement::buildControls()
{
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : fieldsOf(m_kind)) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case FNumber:
            // The inner edit is registered under the field's id, so that text and focus calls by
            // id reach it, while the whole control goes into the layout.
            m_number = new CBRunningEdit(this);
            RegisterControl(f.id, m_number->Edit());
            w = m_number;
            break;
        case FCheck:
            m_bankBalance = RegisterControlT(f.id, new QCheckBox(ZQRes(f.label), this));
            // The check box carries its own text, so it takes the control's column and the loop
            // skips the separate label.
            lay->addWidget(m_bankBalance, f.row, f.col + 1);
            continue;
        case FShow: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Show); break;
        case FMemo: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Memo); break;
        default: w = ZQBankMakeField(this, *this, f.id, ZQBankField::Edit); break;
        }
        // The label is registered too, at a fixed distance from its field: a field with id 100
        // would have its label at 20100.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        lay->addWidget(w, f.row, f.col + 1, 1, f.span);
    }
    lay->addWidget(DocStatusLabel(), 12, 0, 1, 2);
    // The empty row 13 takes the spare height and keeps the fields together at the top.
    lay->setRowStretch(13, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCASHFrmBankMovement::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    // The number's button draws a number of one of the type's groups: without
    // it every type's documents would number alike, and so would their vouchers.
    int numberButton = 0;
    // The button's id differs between the two field lists, 1790 for one book and 1305 for a
    // transfer, so it is taken from the list in use.
    for (const FieldDef& f : fieldsOf(m_kind))
        if (f.kind == FNumber)
            numberButton = f.button;
    ZQBankInitNumber(*this, *m_number, numberButton, QString::fromLatin1(m_kind.table));
    for (const FieldDef& f : fieldsOf(m_kind)) {
        // Show, memo, number and check rows need no lookup set up here; fields that are not a
        // CBMergeEdit are passed over.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case FBook:
            e->InitialLink(f.button, ds, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Name"));
            e->SetCodeRoom(kBankBookDigits);
            // The id is copied into the handler because f refers to a temporary list that is gone
            // once this loop ends.
            e->SetNotifyHandler([this, id = f.id](CBMergeEdit* field, int code) {
                if (code == FN_LOOKUP) {
                    QString book;
                    if (ZQPickBankBook(this, DataSource(), QString::fromLatin1(m_kind.bookListName), book)) {
                        field->SetData(book);
                        // The lookup branch returns before the focus test below, so the name, bank
                        // and branch are refreshed here at once after a pick.
                        OnBookLeft(id);
                    }
                    return true;
                }
                // A number typed and left, and one picked from the link list, both go through the
                // same check.
                if (code == FN_KILLFOCUS || code == FN_LINK_PICKED)
                    OnBookLeft(id);
                return false;
            });
            break;
        case FDate: e->InitialDate(f.button); break;
        case FMoney: e->InitialNumber(f.button, app.AmountPoint); break;
        case FCombo:
            e->InitialComboTable(f.button, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(f.table)));
            break;
        case FAccount:
            e->InitialLink(f.button, ds, QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code"), QStringLiteral("Name1"));
            e->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code == FN_LOOKUP) {
                    // The accounts whose code begins with what the field holds.
                    QString account, name;
                    if (ZQPickPostingAccount(this, field->GetData(), account, name))
                        field->SetData(account);
                    return true;
                }
                // A typed account is checked on leaving the field; one set by the lookup above is
                // checked when the focus moves on.
                if (code == FN_KILLFOCUS)
                    OnAccountLeft();
                return false;
            });
            break;
        default: break;
        }
    }
    if (m_kind.transfer)
        AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("DESCRIPTION"));
    // A closed period of the work date is told once, over the finished form.
    ZQTellWorkDateClosed(this, *ds, ZQBankWorkDate());
    // The order matters: OnClearData empties the number, so run second it would wipe the one
    // OnBeginNewRecord proposes.
    OnClearData();
    OnBeginNewRecord();
}

int CCASHFrmBankMovement::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // Named so that it lives until the base find has returned.
    ZQBankAmountDecimals amounts;
    return CMyEspeciallyFormView::OnRecFind2(rs, extraFilter);
}

// --- record state ----------------------------------------------------------------------------

void CCASHFrmBankMovement::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    ZQBankProposeNumber(*this, m_number);
    GotoDlgCtrl(m_kind.transfer ? IDC_FROM_BOOK : IDC_BOOK);
}

void CCASHFrmBankMovement::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The number, the check box and the date are left out because each has its own reset below;
    // the date returns to the work date, not to blank.
    for (const FieldDef& f : fieldsOf(m_kind))
        if (f.kind != FNumber && f.kind != FCheck && f.kind != FDate)
            SetDlgItemText(f.id, QString());
    if (m_bankBalance)
        m_bankBalance->setChecked(false);
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(DateId()))
        d->SetDate(ZQBankWorkDate());
    // The flags of the document shown before must not carry over: they would bar the next one from
    // being saved, deleted or cancelled. A recalled document keeps these zeros, since OnLoadData
    // sets them only outside recall mode.
    m_confirmed = m_cancelled = 0;
    IsManualKey = 0;
    GLFormat.clear();
    GotoDlgCtrl(m_kind.transfer ? IDC_FROM_BOOK : IDC_BOOK);
}

bool CCASHFrmBankMovement::IsBankBalance() const { return m_bankBalance && m_bankBalance->isChecked(); }

void CCASHFrmBankMovement::SetBankBalance(bool on)
{
    // Does nothing for a kind without the check box.
    if (m_bankBalance)
        m_bankBalance->setChecked(on);
}

// Fills the form either to open a stored document or, in recall mode, to use it as a pattern. A
// pattern gives its books, amount, date and texts, but not its number, its confirmed and cancelled
// state or its ledger lines.
void CCASHFrmBankMovement::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    // A row without a number leaves the form cleared.
    if (no.isEmpty())
        return;
    if (!IsRecallMode())
        m_number->SetData(no);
    if (auto* d = GetDlgItemT<CBMergeEdit>(DateId()))
        d->SetDate(rs.GetFieldValue("DocDate"));
    if (auto* a = GetDlgItemT<CBMergeEdit>(AmountId()))
        a->SetData(rs.GetFieldValueDouble(QStringLiteral("Amount"), ZQApp().AmountPoint));
    if (auto* g = GetDlgItemT<CBMergeEdit>(GLBookId()))
        g->SetComboData(rs.GetFieldValue("GLBookCode").trimmed());
    SetDlgItemText(DescriptionId(), rs.GetFieldValue("MyDescription"));
    if (m_kind.transfer) {
        // The two numbers are set here because showBook fills only the name, bank and branch
        // beside them.
        SetDlgItemText(IDC_FROM_BOOK, rs.GetFieldValue("FromBook").trimmed());
        SetDlgItemText(IDC_TO_BOOK, rs.GetFieldValue("ToBook").trimmed());
        showBook({IDC_FROM_BOOK, IDC_FROM_NAME, IDC_FROM_BANK, IDC_FROM_BRANCH}, rs.GetFieldValue("FromBook").trimmed());
        showBook({IDC_TO_BOOK, IDC_TO_NAME, IDC_TO_BANK, IDC_TO_BRANCH}, rs.GetFieldValue("ToBook").trimmed());
    } else {
        SetDlgItemText(IDC_BOOK, rs.GetFieldValue("BookNo").trimmed());
        showBook({IDC_BOOK, IDC_BOOK_NAME, IDC_BANK, IDC_BRANCH}, rs.GetFieldValue("BookNo").trimmed());
        SetDlgItemText(IDC_ACCOUNT, rs.GetFieldValue("AccountCode").trimmed());
        const struct {
            int id;
            const char* column;
        } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}};
        for (const auto& c : combos)
            if (auto* e = GetDlgItemT<CBMergeEdit>(c.id))
                e->SetComboData(rs.GetFieldValue(c.column).trimmed());
        const struct {
            int id;
            const char* column;
        } shows[] = {{IDC_CREATOR, "CreatorCode"},  {IDC_CREATE_DATE, "CreateDateTime"}, {IDC_EDITOR, "LastEditorCode"},
                     {IDC_EDIT_DATE, "LastEditDateT"}, {IDC_CONFIRMER, "ConfirmCode"},   {IDC_CONFIRM_DATE, "ConfirmDateTime"}};
        for (const auto& s : shows)
            SetDlgItemText(s.id, rs.GetFieldValue(s.column));
        if (m_bankBalance)
            m_bankBalance->setChecked(rs.GetFieldValueInt(QStringLiteral("IsBankBalance")) == 1);
    }
    if (!IsRecallMode()) {
        // Any nonzero stored value is folded to 1, so the flags hold only 0 or 1.
        m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0 ? 1 : 0;
        m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) != 0 ? 1 : 0;
        m_number->SetDuplicate(0);
        LoadGLTrans(no, m_kind.source);
    }
    // The brought-forward balance has nothing outstanding: its label reads "0.00".
    ShowDocStatus(m_confirmed, m_cancelled, m_kind.bankBalance ? 0.0 : 1.0);
    GotoDlgCtrl(m_kind.transfer ? IDC_FROM_BOOK : IDC_BOOK);
}

// Leaves the fields as they are when the number is empty or not found, so it relies on its
// callers: OnLoadData has cleared the form, and OnBookLeft has already found the book.
void CCASHFrmBankMovement::showBook(const BookFields& f, const QString& bookNo)
{
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (bookNo.isEmpty() || !rs.Open(QStringLiteral("SELECT Name, BankCode, BranchCode FROM ZQBankBook WHERE BookNo = ?"), {bookNo})
        || rs.IsEOF())
        return;
    // Columns count from 1 in the order of the SELECT: 1 is Name, 2 BankCode, 3 BranchCode.
    SetDlgItemText(f.name, rs.GetFieldValue(1));
    SetDlgItemText(f.bank, codeAndName(ds, QStringLiteral("ZQBank"), rs.GetFieldValue(2).trimmed()));
    SetDlgItemText(f.branch, codeAndName(ds, QStringLiteral("ZQBankBranch"), rs.GetFieldValue(3).trimmed()));
}

// Returns true for an empty number or a stored book, false after an unknown number has been
// refused. Empty is let through so that the user can leave the field; ConfirmSaveData insists on a
// book later.
bool CCASHFrmBankMovement::OnBookLeft(int bookId)
{
    // An id other than the two transfer books stands for the single book.
    const BookFields f = bookId == IDC_TO_BOOK     ? BookFields{IDC_TO_BOOK, IDC_TO_NAME, IDC_TO_BANK, IDC_TO_BRANCH}
                         : bookId == IDC_FROM_BOOK ? BookFields{IDC_FROM_BOOK, IDC_FROM_NAME, IDC_FROM_BANK, IDC_FROM_BRANCH}
                                                   : BookFields{IDC_BOOK, IDC_BOOK_NAME, IDC_BANK, IDC_BRANCH};
    const QString book = code(bookId);
    if (book.isEmpty())
        return true;
    if (OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("BookNo"), book).isEmpty()) {
        // The number itself is blanked with its details, so an unknown book cannot stay in the
        // field and reach a save.
        for (int id : {f.name, f.bank, f.branch, f.book})
            SetDlgItemText(id, QString());
        return refuse(QStringLiteral("NO_BOOKBANK_DEFAULT"), bookId);
    }
    showBook(f, book);
    return true;
}

bool CCASHFrmBankMovement::OnAccountLeft()
{
    const QString account = code(IDC_ACCOUNT);
    if (account.isEmpty())
        return true;
    CQRowset rs(DataSource());
    // A header account cannot be posted to, so it counts as not found; COALESCE makes an account
    // whose flag is null an ordinary one. A failed query also ends in the refusal below.
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQChartOfAccount WHERE Code = ? AND COALESCE(IsHeader, 0) = 0"), {account})
        && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
        return true;
    SetDlgItemText(IDC_ACCOUNT, QString());
    return refuse(QStringLiteral("NO_GLFORMAT_DEFAULT"), IDC_ACCOUNT);
}

// --- checks ----------------------------------------------------------------------------------

bool CCASHFrmBankMovement::refuse(const QString& key, int focusId)
{
    // The result is false in each case, so OnBookLeft and OnAccountLeft can return it directly;
    // the checks that return a number write "refuse(...), 0" instead. Without a focus id the
    // cursor stays where it is.
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

QString CCASHFrmBankMovement::storedDate(int id) const { return ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(id)); }

QString CCASHFrmBankMovement::code(int id) const { return ZQBankFieldCode(*this, id); }

double CCASHFrmBankMovement::amount() const
{
    // Rounding here means the check and the stored value see the same amount: at 2 decimals an
    // entry of 0.004 becomes 0.00 and is refused as not positive.
    return ZQRound(MoneyValue(GetDlgItemText(AmountId()), ZQApp().AmountPoint), ZQApp().AmountPoint);
}

// Stops at the first check that fails, tells the user and returns 0. State is changed only after
// the last check, so a refused save leaves the hand-keyed flag and the declaration as they were.
int CCASHFrmBankMovement::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    // A brought-forward balance is excused from two checks: it needs no journal book, and its
    // amount may be zero or negative. The ledger account is still required.
    const bool balanceOnly = IsBankBalance();
    const QString date = storedDate(DateId());
    if (IsPeriodClosed(ds, date, true)) {
        GotoDlgCtrl(DateId());
        return 0;
    }
    if (IsPostGL(1))
        return 0;
    if (!m_kind.transfer && code(IDC_ACCOUNT).isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NOFORMATGL"), IDC_ACCOUNT), 0;
    if (!balanceOnly && code(GLBookId()).isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODEFAULT_BOOKDAILY"), GLBookId()), 0;
    // The two flags describe a stored document, so they are not consulted for a new record.
    if (!IsNewRecord() && m_cancelled)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return refuse(QStringLiteral("NOT_SAVE_ISCONFIRM")), 0;
    if (m_kind.transfer) {
        const QString from = code(IDC_FROM_BOOK), to = code(IDC_TO_BOOK);
        if (from.isEmpty())
            return refuse(QStringLiteral("CANNOT_SAVE_NOBOOKBANK_TRANSFER"), IDC_FROM_BOOK), 0;
        if (to.isEmpty())
            return refuse(QStringLiteral("CANNOT_SAVE_NOBOOKBANK_TRANSFER_IN"), IDC_TO_BOOK), 0;
        // Case is ignored, so a transfer from "a1" to "A1" is refused as one book paying itself.
        if (from.compare(to, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("CANNOT_SAVE_NOBOOKBANK_TRANSFER_IN"), IDC_FROM_BOOK), 0;
    } else if (code(IDC_BOOK).isEmpty()) {
        return refuse(QStringLiteral("CANNOT_SAVE_NOBOOKBANK"), IDC_BOOK), 0;
    }
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCNO"), NumberId()), 0;
    if (date.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NODOCDATE"), DateId()), 0;
    if (!balanceOnly && amount() <= 0)
        return refuse(QStringLiteral("CANNOT_SAVE_AMOUNTERROR"), AmountId()), 0;
    if (ZQBankNumberTaken(this, *m_number, IsNewRecord(), CurrentKey())) {
        GotoDlgCtrl(NumberId());
        return 0;
    }
    // A brought-forward balance makes no voucher and keeps no hand-keyed lines.
    if (balanceOnly)
        IsManualKey = 0;
    // Declared for each save, because the check box may have been ticked or cleared since the last
    // one.
    declare(!balanceOnly);
    GLProcess.m_DocNo.clear(); // set again by the save when it makes a voucher
    return 1;
}

// Posted vouchers and closed periods are tested first, then the state of the record. The question
// comes last, so the user is not asked about a delete that would be refused.
int CCASHFrmBankMovement::ConfirmDeleteData()
{
    if (IsPostGL(1))
        return 0;
    if (IsPeriodClosed(DataSource(), storedDate(DateId()), true)) {
        GotoDlgCtrl(DateId());
        return 0;
    }
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(m_kind.transfer ? QStringLiteral("CANNOT_DELETE") : QStringLiteral("CANNOT_DELETE_NOTDOCNO")), 0;
    if (m_cancelled)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return refuse(QStringLiteral("NOT_DELETE_ISCONFIRM")), 0;
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CCASHFrmBankMovement::DocumentValues(ZQDocValues& v)
{
    // The base fills the values first; what follows replaces those this form knows better.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(DateId());
    v.description = GetDlgItemText(DescriptionId());
    // A transfer has no department or project field, so those values stay as the base left them.
    if (!m_kind.transfer) {
        v.departCode = code(IDC_DEPART);
        v.projectCode = code(IDC_PROJECT);
    }
    // The hand-keyed lines go to the document's own journal book.
    GLLines.OwnBook = code(GLBookId());
}

bool CCASHFrmBankMovement::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    // The transfer table names its books FromBook and ToBook and takes none of the account or cost
    // code columns, so the two column sets must stay apart.
    if (m_kind.transfer) {
        f.AddFieldForSave(QStringLiteral("FromBook"), code(IDC_FROM_BOOK));
        f.AddFieldForSave(QStringLiteral("ToBook"), code(IDC_TO_BOOK));
    } else {
        f.AddFieldForSave(QStringLiteral("AccountCode"), code(IDC_ACCOUNT));
        f.AddFieldForSave(QStringLiteral("AllocateCode"), code(IDC_ALLOCATE));
        f.AddFieldForSave(QStringLiteral("BookNo"), code(IDC_BOOK));
        f.AddFieldForSave(QStringLiteral("ProjectCode"), code(IDC_PROJECT));
        f.AddFieldForSave(QStringLiteral("DepartCode"), code(IDC_DEPART));
        // Written only for the kind that has the check box, which is also the only one for which
        // OnLoadData reads the column.
        if (m_kind.bankBalance)
            f.AddFieldForSave(QStringLiteral("IsBankBalance"), IsBankBalance() ? 1 : 0);
    }
    f.AddFieldForSave(QStringLiteral("Amount"), amount(), digits);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(DescriptionId()));
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("GLBookCode"), code(GLBookId()));
    // Records whether the ledger lines were keyed by hand. For a brought-forward balance
    // ConfirmSaveData has already set IsManualKey to 0, so "0" is stored.
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

bool CCASHFrmBankMovement::OnWriteSide(ZQDocRoad& road)
{
    // A group of 0 or more means this save declared a voucher, so there is nothing to take away.
    if (Document().glGroup >= 0)
        return true;
    // A brought-forward balance has no voucher: one made while it was a plain
    // deposit goes, with its queue row.
    CQDataSource& ds = road.DataSource();
    // Both numbers are cleared because an edit may have changed the number: with D1 renamed to D2
    // the old voucher may still lie under D1. A number that is empty is skipped.
    for (const QString& no : {road.StoredNo(), road.DocNo()}) {
        if (no.isEmpty())
            continue;
        // Only a negative result counts as failure; finding no queue row to delete is normal.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {no, m_kind.source}) < 0
            || !GLLines.DeleteGLTrans(no, m_kind.source))
            return false;
    }
    return true;
}

// --- keys and commands ---------------------------------------------------------------------

bool CCASHFrmBankMovement::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F2) {
        // F2 counts as handled even for a brought-forward balance, where it opens nothing because
        // such a document keeps no ledger lines.
        if (!IsBankBalance())
            EditGLEntries(1);
        return true;
    }
    // Ctrl+F5 cancels the document and Shift+F5 confirms it; F5 alone counts as handled but does
    // nothing. Ctrl is tested first, so Ctrl+Shift+F5 cancels.
    if (key != Qt::Key_F5)
        return false;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return true;
    const QString table = QString::fromLatin1(m_kind.table);
    if (modifiers & Qt::ControlModifier) {
        // Cancelling is held to the same rule as saving: not in a closed period and not once the
        // document is confirmed.
        if (IsPeriodClosed(DataSource(), storedDate(DateId()), true))
            GotoDlgCtrl(DateId());
        else if (m_confirmed)
            refuse(QStringLiteral("CANNOT_CANCEL"));
        else
            CancelDocument(table, no);
    } else if (modifiers & Qt::ShiftModifier) {
        if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
            ConfirmDocument(table, no, QStringLiteral("DocNo"));
        else
            refuse(QStringLiteral("NOT_CONFIRM_NO"));
    }
    return true;
}

void CCASHFrmBankMovement::keyPressEvent(QKeyEvent* e)
{
    // A key OnKey has handled stops here and does not reach the base form as well.
    if (OnKey(e->key(), e->modifiers()))
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CCASHFrmBankMovement::OnCommand(int id)
{
    switch (id) {
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    case CMD_RECUR:
        // Recurring documents are kept for transfers only; for the other kinds the command counts
        // as handled and nothing happens.
        if (!m_kind.transfer)
            return true;
        // A recalled document arrives without a number, because OnLoadData does not copy it in
        // recall mode, so a new one is proposed. A number already in the field is kept.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty())
            ZQBankProposeNumber(*this, m_number);
        return true;
    default: return false;
    }
}

void CCASHFrmBankMovement::KeysMenu(const QPoint& at)
{
    CBComboPopup popup(at - QPoint(150, 17 + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("F2GL")});
    // Entry 0 is the only one in the menu and follows the same rule as the F2 key: no ledger
    // entries for a brought-forward balance.
    if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() == 0 && !IsBankBalance())
        EditGLEntries(1);
}

void CCASHFrmBankMovement::PleaseUpdateRecurName(const QString& name)
{
    // Matches CMD_RECUR in OnCommand: only a transfer passes the name on.
    if (m_kind.transfer)
        CMyEspeciallyFormView::PleaseUpdateRecurName(name);
}

// --- printing ----------------------------------------------------------------------------------

int CCASHFrmBankMovement::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The table name in front keeps the key unambiguous if another table in the query also has a
    // DocNo.
    keyField = QString::fromLatin1(m_kind.table) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// variable comes in as a name on the print form and goes out as its value. The tests must stay one
// else-if chain: once variable is overwritten, a separate test would compare the value as if it
// were a name.
int CCASHFrmBankMovement::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    if (variable == QLatin1String("DOCDATE"))
        variable = XDateToShow(rs.GetFieldValue("DocDate"));
    else if (variable == QLatin1String("REFDOCNO") || variable == QLatin1String("REFDATE"))
        variable.clear();
    else if (variable == QLatin1String("DOCNO"))
        variable = rs.GetFieldValue("DocNo");
    else if (variable == QLatin1String("MYDESCRIPTION"))
        variable = rs.GetFieldValue("MyDescription");
    else if (variable == QLatin1String("AMOUNT"))
        variable = XMoneyFormat(rs.GetFieldValueDouble(QStringLiteral("Amount")), QStringLiteral("0.00"), QString(),
                                ZQApp().AmountPoint);
    else if (variable == QLatin1String("BOOKNAME") || variable == QLatin1String("FROMBOOKNAME")
             || variable == QLatin1String("TOBOOKNAME")) {
        // Picks the column that holds the book's number, which then leads to its name: TOBOOKNAME
        // reads ToBook from the printed row and looks up that book's Name.
        const char* column = variable == QLatin1String("TOBOOKNAME") ? "ToBook"
                             : variable == QLatin1String("FROMBOOKNAME") ? "FromBook"
                                                                          : "BookNo";
        variable = OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Name"),
                                     rs.GetFieldValue(column).trimmed());
    } else
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    return 1;
}

int CCASHFrmBankMovement::TableData(CZQTableItem* item, const QString& tableName)
{
    // Prints the ledger lines stored under the document's number and the kind's source. Number and
    // format come from the row being printed, not from the form, so a run over several documents
    // gives each its own lines.
    if (tableName == QLatin1String("SLIP_TABLE")) {
        const QString no = PrintRowset().GetFieldValue("DocNo");
        if (!item || no.isEmpty())
            return 0;
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), m_kind.source);
        return 1;
    }
    return CMyEspeciallyFormView::TableData(item, tableName);
}

void CCASHFrmBankMovement::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QString::fromLatin1(m_kind.table));
}

bool CCASHFrmBankMovement::HandlesViewCommand(quint32 id) const
{
    // Must name the same ids as RunViewCommand. A command added to OnCommand has to be added to
    // both lists, or it will go to the base form instead.
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CCASHFrmBankMovement::RunViewCommand(quint32 id)
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU, CMD_RECUR}) ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
}
