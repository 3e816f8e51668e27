/*
 * Runs the entry form of a debt keyed as ledger lines, for a customer or a supplier according to
 * the side it is built with. Each grid row carries the typed amounts in visible columns and their
 * home-currency amounts in shadow columns; an edited amount is converted first and the grid
 * totalled after it. The checks before a save and the stored voucher read these same two sets.
 * OnWriteSide replaces the stored voucher and needs the book that OnCheckStoredOwn read for it.
 * Loading, printing and counting find the lines again by number, source and book.
 */
#include "ZQOtherDebtForm.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CGLAutoProcess.h"
#include "CLIBDlgGLDetailOtherDebt.h"
#include "CMakeSQLScript.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDebtEffects.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using F = ZQOtherDebtForm;
using K = ZQFormFields::FieldKind;

// Gives the header fields their kind, caption key, row and column. Rows 0 to 7 are theirs, because
// the constructor puts the line grid in row 8; a field placed further down would land on the grid.
// A customer's form has one field more, in the place beside the remark that a supplier's form
// leaves free.
std::vector<ZQFormFields::FieldPlace> fieldsOf(const ZQDebtFormSetup& s)
{
    std::vector<ZQFormFields::FieldPlace> f = {
        {F::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {F::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
        {F::IDC_PARTY, K::Edit, s.partyCaption, 1, 0},     {F::IDC_PARTYNAME, K::Display, nullptr, 1, 2},
        {F::IDC_CREDITDAY, K::Edit, "CREDITDAY", 2, 0},    {F::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 2, 2},
        {F::IDC_CONTACT, K::Edit, "CODE_CONTACT", 3, 0},   {F::IDC_BOOK, K::Edit, "GL_BOOKCODE", 3, 2},
        {F::IDC_DEPART, K::Edit, "DEPART", 4, 0},          {F::IDC_PROJECT, K::Edit, "PROJECT", 4, 2},
        {F::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 5, 0},  {F::IDC_GROUP, K::Edit, "GROUP_BILL", 5, 2},
        {F::IDC_CURRENCY, K::Edit, "CURRENCY", 6, 0},      {F::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {F::IDC_REMARK, K::Edit, "REMARK", 7, 0},
    };
    if (s.customer)
        f.push_back({F::IDC_SALE, K::Edit, "Sale_Code", 7, 2});
    return f;
}

// The totals, under the grid.
const std::vector<ZQFormFields::FieldPlace> kTotals = {
    {F::IDC_SUMDEBIT, K::Edit, "SUM_DEBIT", 9, 0},
    {F::IDC_SUMCREDIT, K::Edit, "SUM_CREDIT", 9, 2},
    {F::IDC_NET, K::Edit, "DEBT_NET_AMOUNT", 10, 0},
};

// The line dimensions this form offers: department, project and allocation,
// the first three of the ledger's (their header fields in the same order).
constexpr int kDimensionFields[3] = {F::IDC_DEPART, F::IDC_PROJECT, F::IDC_ALLOCATE};

} // namespace

// Declares the document to the base class, then lays out header, grid and totals. The side is kept
// in m_sideData because its source number is part of each query on the voucher lines.
ZQOtherDebtForm::ZQOtherDebtForm(const ZQOtherDebtSide& side) : ZQDebtForm(side.setup), m_sideData(side)
{
    const ZQDebtFormSetup& s = side.setup;
    const QString table = QLatin1String(s.table);
    ZQDocumentDecl decl(table);
    decl.Number(IDC_DOCNO).Dated(IDC_DOCDATE).GLLines().Voucher(-1, side.source).Balance(table).Log(
        s.formId, QLatin1String(s.title), QLatin1String(s.deleteLogKey), QLatin1String(s.title));
    // The 6 is the number that loading, printing, counting and the check for a taken tax number
    // pass for this document's tax rows. Changed here alone, those calls would look for the rows
    // under another number.
    if (s.customer)
        decl.OutputTax(6, side.source).ReceivableWTax(6);
    else
        decl.InputTax(6, side.source).PayableWTax(6);
    SetDocument(decl);

    const auto fields = fieldsOf(s);
    // Header and totals go into one list, which OnClearData hands to ClearDebtFields. A field
    // placed in neither list is not among those cleared between documents.
    for (const auto* list : {&fields, &kTotals})
        for (const auto& f : *list)
            m_fields.push_back(f.id);
    CBRunningEdit* number = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, number, [this](CBMergeEdit* field, int code) {
        OnDebtFieldNotify(field, code);
    });
    m_number = number;
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 8, 0, 1, 5);
    CBRunningEdit* none = nullptr;
    auto* totals = new QWidget(this);
    // The totals sit in a widget with its own layout, so their columns are independent of the
    // header's. Their notify does nothing, as OnInitialUpdate makes them read-only and
    // ComputeTotals fills them.
    QGridLayout* t = ZQFormFields::LayOut(totals, *this, kTotals, none, [](CBMergeEdit*, int) {});
    t->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(totals, 9, 0, 1, 5);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(8, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
}

ZQOtherDebtForm::~ZQOtherDebtForm() = default;

// Builds the columns from left to right. The account is column 0 and its name column 1, and the
// rest of the form addresses them by these fixed numbers, so they must stay in front. The columns
// after them depend on the ledger switches, which is why their positions are kept in members, with
// -1 for an optional column that is not shown.
void ZQOtherDebtForm::buildGrid()
{
    const int digits = ZQApp().AmountPoint;
    m_grid->DeleteContents();
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes("Chart_Of_Account"), 90, GRID_PICK);
    // The account's name (the chart of accounts' menu text would read as a
    // second account column).
    m_grid->InsertColumn(col++, ZQRes("ACCOUNTNAME"), 160, GRID_TEXT_LOCKED);
    m_colDesc = m_switches.exDescription ? m_grid->InsertColumn(col++, ZQRes("DESCRIPTION"), 120, GRID_TEXT) : -1;
    const auto& dims = ZQLedgerDimensions();
    static const char* const captions[3] = {"DEPART_CODE", "PROJECT_CODE", "ALLOCATE_CODE"};
    static const char* const lists[3] = {"Department Code,Code,50^Department Name,Name,150",
                                         "Project Code,Code,50^Project Name,Name,150",
                                         "Allocate Code,Code,50^Allocate Name,Name,150"};
    // The captions, the pick lists, m_colDim and kDimensionFields share one order: department,
    // project, allocation. With the description shown, department off and project on, the
    // description is column 2, m_colDim[0] stays -1 and the project gets column 3.
    for (size_t i = 0; i < 3; ++i) {
        m_colDim[i] = -1;
        if (!m_switches.on[i])
            continue;
        m_colDim[i] = m_grid->InsertColumn(col++, ZQRes(captions[i]), 80, GRID_LIST);
        m_grid->AddComboData(m_colDim[i], QLatin1String(lists[i]));
        m_grid->AddComboData(m_colDim[i], QStringLiteral("SELECT Code,Name FROM %1").arg(QLatin1String(dims[i].table)));
        m_grid->AddComboData(m_colDim[i], QStringLiteral("Code"));
    }
    m_colDebit = m_grid->InsertColumn(col++, ZQRes("DEBIT"), 100, GRID_AMOUNT, QString(), digits);
    m_colCredit = m_grid->InsertColumn(col++, ZQRes("CREDIT"), 100, GRID_AMOUNT, QString(), digits);
    // Shadow columns hold values of a row that the grid does not display: the stored row order and
    // the home-currency debit and credit. The save writes these two amounts as Debit and Credit,
    // while the visible ones go to FDebit and FCredit.
    m_grid->InsertShadowColumn(ShRowOrder, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(ShDebit, QStringLiteral("Debit"));
    m_grid->InsertShadowColumn(ShCredit, QStringLiteral("Credit"));
    m_grid->SetLineColor(m_sideData.lineColor);
    m_grid->SetDeleteSelectRow(0);
}

// The switches have to be read before buildGrid, which decides by them which columns exist.
// OnClearData comes after the fields and the grid are set up because it works on both.
void ZQOtherDebtForm::OnInitialUpdate()
{
    ZQDebtForm::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    m_switches = ZQReadLedgerSwitches(*ds);
    m_grid->SetDataSource(ds);
    buildGrid();
    SetUpDebtFields(m_number, Side().setup.customer ? 8 : 2);
    Field(IDC_BOOK)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQGLBook ORDER BY Code"));
    for (int id : {IDC_SUMDEBIT, IDC_SUMCREDIT, IDC_NET}) {
        Field(id)->InitialNumber(0, app.AmountPoint, 1);
        Field(id)->SetReadOnly(true);
    }
    // A supplier's form leaves out the entries marked customerOnly, so it offers four of these
    // eight columns.
    const struct {
        const char* caption;
        const char* column;
        bool customerOnly;
    } editable[] = {{"DEPARTCODE", "DepartCode", false},   {"ALLOCATE_CODE", "AllocateCode", false},
                    {"PROJECT_CODE", "ProjectCode", false}, {"ASSIGN_DATE", "DueDate", true},
                    {"REMARK", "MyDescription", false},     {"DOCGROUP", "BillGroup", true},
                    {"CODE_CONTACT", "ContactCode", true},  {"SALE_CODE", "SaleCode", true}};
    for (const auto& e : editable)
        if (Setup().customer || !e.customerOnly)
            AddCanEditField(QLatin1String(e.column), ZQRes(e.caption), 1);
    OnClearData();
    OnBeginNewRecord();
}

// Empties what belongs to one document. OnLoadData starts with it as well, so nothing of the last
// debt mixes with the next. The number field is enabled again here because onAccountLookup locks
// it.
void ZQOtherDebtForm::OnClearData()
{
    ZQDebtForm::OnClearData();
    ClearTaxLines();
    ClearWTaxLines();
    // The voucher is the form's own (OnWriteSide): no posting format, no hand-keyed lines of the base.
    GLFormat.clear();
    IsManualKey = 0;
    m_recurName.clear();
    EnableControl(IDC_DOCNO, true);
    ClearDebtFields(m_fields);
    m_grid->DeleteContents(0);
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the lines -------------------------------------------------------------------------------

void ZQOtherDebtForm::ComputeHomeAmounts(int row)
{
    const int digits = ZQApp().AmountPoint;
    const double r = rate();
    // A row below 0 means all rows, any other only itself. The typed amount times the rate is
    // rounded to the amount decimals: 100.00 at a rate of 35.5 gives 3550.00 in the shadow column.
    // Converting a row again overwrites home amounts that were set by hand in EditHomeAmounts.
    const int first = row < 0 ? 0 : row, last = row < 0 ? m_grid->GetRecordCount() - 1 : row;
    for (int i = first; i <= last && i < m_grid->GetRecordCount(); ++i) {
        m_grid->SetShadowData(MoneyType(ZQRound(MoneyValue(m_grid->GetData(m_colDebit, i), digits) * r, digits), digits),
                              ShDebit, i);
        m_grid->SetShadowData(MoneyType(ZQRound(MoneyValue(m_grid->GetData(m_colCredit, i), digits) * r, digits), digits),
                              ShCredit, i);
    }
}

// Adds up the typed amounts of the rows that have an account. The net amount is the debit total;
// in a document that passes the checks both sides agree, so it equals the credit total too.
// ConfirmSaveData compares the fields written here and OnWriteHeader stores them, so this must run
// after a change to the lines.
void ZQOtherDebtForm::ComputeTotals()
{
    const int digits = ZQApp().AmountPoint;
    double debit = 0, credit = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(0, r).trimmed().isEmpty())
            continue;
        debit += MoneyValue(m_grid->GetData(m_colDebit, r), digits);
        credit += MoneyValue(m_grid->GetData(m_colCredit, r), digits);
    }
    ZQFormFields::SetNumber(*this, IDC_SUMDEBIT, ZQRound(debit, digits), digits);
    ZQFormFields::SetNumber(*this, IDC_SUMCREDIT, ZQRound(credit, digits), digits);
    ZQFormFields::SetNumber(*this, IDC_NET, ZQRound(debit, digits), digits);
}

// Compares the home-currency sides, which can differ although the typed sides agree, since each
// line is rounded by itself. At a rate of 33.333 with two decimals, two debits of 10.01 become
// 333.66 each, 667.32 together, while one credit of 20.02 becomes 667.33. EditHomeAmounts is where
// such a cent can be evened out. Rows without an account count here, unlike in ComputeTotals.
bool ZQOtherDebtForm::HomeBalanced() const
{
    const int digits = ZQApp().AmountPoint;
    double debit = 0, credit = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        debit += MoneyValue(m_grid->GetShadowData(ShDebit, r), digits);
        credit += MoneyValue(m_grid->GetShadowData(ShCredit, r), digits);
    }
    return IsDoubleEqual(debit, credit, digits);
}

// Empties the visible cells and the home amounts together. The row stays in the grid, and an
// amount left in its shadow columns would still count in HomeBalanced.
void ZQOtherDebtForm::clearRow(int row)
{
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        m_grid->SetData(QString(), c, row);
    for (int s : {ShDebit, ShCredit})
        m_grid->SetShadowData(QString(), s, row);
}

// Looks up the account of a row and answers -1 for a row outside the grid or without an account, 0
// for an account that may be used, and otherwise the kind GetAccountName gave. Kinds 1 and 2 show
// a refusal and empty the code and the name; another kind leaves the row as it is. An accepted
// code is written back trimmed and in capitals.
int ZQOtherDebtForm::CheckAccount(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return -1;
    const QString account = m_grid->GetData(0, row).trimmed().toUpper();
    if (account.isEmpty())
        return -1;
    QString name;
    const int kind = GetAccountName(account, name);
    if (kind == 0) {
        m_grid->SetData(account, 0, row);
        m_grid->SetData(name, 1, row);
        return 0;
    }
    if (kind == 1 || kind == 2) {
        refuseKey(kind == 1 ? "CANNOT_DO_TITLE_GL" : "NO_GL_CODE");
        m_grid->SetData(QString(), 0, row);
        m_grid->SetData(QString(), 1, row);
    }
    return kind;
}

// Opens the account list for a row once the document has a number and a party. A picked code goes
// into the open cell editor, if there is one, and into the row as well, so that both hold the same
// account before it is checked.
void ZQOtherDebtForm::onAccountLookup(int row)
{
    if (docNo().isEmpty()) {
        refuseKey("INSERT_DOCNO_BEFORE_DETAIL", IDC_DOCNO);
        return;
    }
    if (code(IDC_PARTY).isEmpty()) {
        refuseKey(m_sideData.noPartyLinesKey, IDC_PARTY);
        return;
    }
    CQAccountList list(this, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // Accounts whose code begins with what was typed (the text bound, never pasted).
    list.SetTypedText(m_grid->IsEditing() ? m_grid->GetControlData() : m_grid->GetData(0, row));
    if (list.Browse(QStringLiteral("GLChartOfAccountConfig"))) {
        if (m_grid->IsEditing())
            m_grid->SetControlData(list.PickedCode());
        // A pick below the last line has no record yet: with 3 records, row 3 is appended before
        // its cells are written.
        if (row >= m_grid->GetRecordCount())
            row = m_grid->AppendRow();
        m_grid->SetData(list.PickedCode(), 0, row);
        CheckAccount(row);
        // The line takes over the header's department, project and allocation. Picking an account
        // again on an existing line replaces what these cells held.
        for (size_t i = 0; i < 3; ++i)
            if (m_colDim[i] >= 0)
                m_grid->SetData(code(kDimensionFields[i]), m_colDim[i], row);
    }
    // Lines are kept under this number: it is no longer changed until the form is cleared.
    EnableControl(IDC_DOCNO, false);
    m_grid->Select(2, row);
}

// Keeps names, home amounts and totals in step with the grid. A committed cell first puts its own
// row in order and only then are the totals taken, so they already include the change.
void ZQOtherDebtForm::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_PICK:
        // A customer's form opens the list from the account column alone, a supplier's form on a
        // pick in any column.
        if (col == 0 || !Setup().customer)
            onAccountLookup(row);
        break;
    case GN_CELL_COMMITTED:
        if (col == 0) {
            if (m_grid->GetData(0, row).trimmed().isEmpty())
                clearRow(row);
            else
                CheckAccount(row);
        } else if (col == m_colDebit || col == m_colCredit) {
            // A line is either debit or credit: typing 500 as debit empties the credit of the same
            // row. The conversion comes after this, so the home amount of the emptied side follows
            // too.
            m_grid->SetData(QString(), col == m_colDebit ? m_colCredit : m_colDebit, row);
            ComputeHomeAmounts(row);
        }
        ComputeTotals();
        break;
    case GN_ROW_LEFT:
        // With row 0 this asks for row -1, which CheckAccount turns away without a message.
        CheckAccount(row - 1);
        break;
    case GN_ROW_DELETED:
    case GN_ROWS_CHANGED:
    case GN_TOTALS:
        // The totals the save keeps follow a removed line too.
        ComputeTotals();
        break;
    default: break;
    }
}

// Shows the lines that have an account in a dialog with their home-currency amounts and returns 1
// when the user accepts it. The result goes to the shadow columns only; the typed amounts, and so
// the totals on the form, are not changed by it.
int ZQOtherDebtForm::EditHomeAmounts()
{
    CLIBDlgGLDetailOtherDebt dlg(this);
    QList<int> taken;
    const int digits = ZQApp().AmountPoint;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(0, r).trimmed().isEmpty())
            continue;
        taken << r;
        dlg.m_AccountCodes << m_grid->GetData(0, r).trimmed();
        dlg.m_AccountNames << m_grid->GetData(1, r);
        dlg.m_DebitTexts << m_grid->GetShadowData(ShDebit, r);
        dlg.m_CreditTexts << m_grid->GetShadowData(ShCredit, r);
        dlg.m_DebitTotal += MoneyValue(m_grid->GetShadowData(ShDebit, r), digits);
        dlg.m_CreditTotal += MoneyValue(m_grid->GetShadowData(ShCredit, r), digits);
    }
    ComputeHomeAmounts();
    if (dlg.DoModal() != IDOK)
        return 0;
    // The list taken leads from a dialog line back to its grid row, since rows without an account
    // were left out. With accounts in rows 0 and 2, the dialog's second line goes to row 2.
    for (int i = 0; i < taken.size(); ++i) {
        m_grid->SetShadowData(MoneyType(MoneyValue(dlg.m_DebitTexts.value(i), digits), digits), ShDebit, taken[i]);
        m_grid->SetShadowData(MoneyType(MoneyValue(dlg.m_CreditTexts.value(i), digits), digits), ShCredit, taken[i]);
    }
    m_grid->Redraw();
    ComputeTotals();
    return 1;
}

// --- keys and commands --------------------------------------------------------------------------

int ZQOtherDebtForm::CancelDebt()
{
    // Only a stored debt can be cancelled. The period, the posting and the refusals for a cancel
    // are checked first, and CurrentKey, not the number in the field, says which debt
    // CancelDocument works on.
    if (docNo().isEmpty() || IsNewRecord())
        return 0;
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (IsPostGL(0))
        return refuseKey("CANNOT_CANCEL");
    if (RefusedStored(ZQDebtWork::Cancel))
        return 0;
    return CancelDocument(QLatin1String(Setup().table), CurrentKey());
}

// Answers true when the key was used up here; keyPressEvent hands the others to the base form.
bool ZQOtherDebtForm::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = docNo();
    // Ctrl combinations are settled first and leave the method inside this block. Ctrl+F5
    // therefore cancels the debt and cannot reach the plain F5 below.
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_F5 && !no.isEmpty()) {
            CancelDebt();
            return true;
        }
        // Ctrl+Enter in the remark goes on to the lines.
        const CBMergeEdit* remark = Field(IDC_REMARK);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && remark && remark->isAncestorOf(QApplication::focusWidget())) {
            m_grid->Select(0, 0);
            return true;
        }
        return false;
    }
    switch (key) {
    case Qt::Key_F12: ShowDocMovement(); return true;
    case Qt::Key_F3:
        if (Setup().customer)
            EditOutputTaxLines(QLatin1String(Setup().configKey), 1);
        else
            EditInputTaxLines(QLatin1String(Setup().configKey), 1);
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_CURRENCY); return true;
    case Qt::Key_PageDown: m_grid->Select(0, 0); return true;
    case Qt::Key_F5:
        // Without a document number F5 does nothing but still counts as used. With one, Shift+F5
        // confirms and F5 alone opens the home amounts.
        if (no.isEmpty())
            return true;
        if (modifiers & Qt::ShiftModifier) {
            ConfirmKey();
        } else {
            EditHomeAmounts();
        }
        return true;
    default: return false;
    }
}

QStringList ZQOtherDebtForm::ContextEntries() const
{
    return {Setup().customer ? QStringLiteral("F3BILLTAX") : QStringLiteral("F3_SAVEVAT")};
}

void ZQOtherDebtForm::keyPressEvent(QKeyEvent* e)
{
    if (OnKey(e->key(), e->modifiers()))
        return;
    ZQDebtForm::keyPressEvent(e);
}

// --- loading, checks, the road ----------------------------------------------------------------------

void ZQOtherDebtForm::OnLoadData(CQRowset& rs)
{
    // Clearing comes before the row is read, so a row without a number leaves an empty form. In
    // recall mode the row is a template: its lines are copied, but its recur name and status are
    // not taken over.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const int digits = ZQApp().AmountPoint;
    const bool pattern = IsRecallMode();
    LoadDebtFields(rs, !pattern);
    Field(IDC_BOOK)->SetComboData(rs.GetFieldValue("GLBookCode").trimmed());
    // An empty currency code means the home currency. The rate is cleared then, and the visible
    // amounts come from Debit and Credit instead of FDebit and FCredit.
    const bool foreign = !rs.GetFieldValue("CurrencyCode").trimmed().isEmpty();
    if (!foreign)
        Field(IDC_RATE)->ClearData();
    m_recurName = pattern ? QString() : rs.GetFieldValue("RecurName");
    const QString book = rs.GetFieldValue("GLBookCode").trimmed();

    // The lines of the voucher, in their order.
    CQRowset lines(DataSource());
    // Number, source and book together pick out the voucher, and OnWriteSide stores the lines
    // under the same three. COALESCE makes a NULL book match the empty text of a document without
    // one.
    if (lines.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?"
                                  " ORDER BY LineNumber, RowOrder"),
                   {no, m_sideData.source, book})) {
        for (; !lines.IsEOF(); lines.FetchRow()) {
            const int row = m_grid->AppendRow();
            const QString account = lines.GetFieldValue("AccountCode").trimmed();
            m_grid->SetData(account, 0, row);
            const ZQAccountRules a = ZQReadAccountRules(DataSource(), account);
            m_grid->SetData(ZQMasterName(ZQNameKind::Account, a.name1, a.name2), 1, row);
            if (m_colDesc >= 0)
                m_grid->SetData(lines.GetFieldValue("ExtDescription"), m_colDesc, row);
            static const char* const dimColumns[3] = {"DepartCode", "ProjectCode", "AllocateCode"};
            for (size_t i = 0; i < 3; ++i)
                if (m_colDim[i] >= 0)
                    m_grid->SetData(lines.GetFieldValue(dimColumns[i]).trimmed(), m_colDim[i], row);
            const double debit = lines.GetFieldValueDouble(QLatin1String(foreign ? "FDebit" : "Debit"));
            const double credit = lines.GetFieldValueDouble(QLatin1String(foreign ? "FCredit" : "Credit"));
            // A zero side is left as an empty cell, so a line of 500 debit looks the same as when
            // it was typed.
            m_grid->SetData(debit != 0 ? MoneyType(debit, digits) : QString(), m_colDebit, row);
            m_grid->SetData(credit != 0 ? MoneyType(credit, digits) : QString(), m_colCredit, row);
            m_grid->SetShadowData(lines.GetFieldValue("RowOrder"), ShRowOrder, row);
            // The home amounts are taken as stored and not converted again. Amounts corrected by
            // hand therefore survive when a debt is opened and saved once more.
            m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(QStringLiteral("Debit")), digits), ShDebit, row);
            m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(QStringLiteral("Credit")), digits), ShCredit, row);
        }
    }
    // A template's lines are converted at the rate now on screen.
    if (pattern)
        ComputeHomeAmounts();
    m_grid->Redraw();
    ComputeTotals();
    if (!pattern)
        ShowDocStatus(rs.GetFieldValueInt(QStringLiteral("IsConfirm")), rs.GetFieldValueInt(QStringLiteral("IsCancel")),
                      ZQRound(rs.GetFieldValueDouble(QStringLiteral("BillBalance")), digits));
    // A customer's template passes its tax and withholding-tax lines on to the new document.
    if (Setup().customer) {
        LoadOutputTaxLines(6, no, m_sideData.source);
        LoadARWTaxList(6, no);
    } else if (!pattern) {
        LoadInputTaxLines(6, no, m_sideData.source);
        LoadAPWTaxList(6, no);
    }
    // Taken from a template, they are the new document's own rows, never the template's.
    if (pattern)
        for (_WTAX_LIST& w : WTaxList)
            w.RowOrder = -1;
    GotoDlgCtrl(IDC_DOCNO);
}

void ZQOtherDebtForm::PleaseUpdateRecurName(const QString& name)
{
    const QString no = CurrentKey();
    if (no.isEmpty())
        return;
    DataSource().Execute(QStringLiteral("UPDATE %1 SET RecurName = ? WHERE DocNo = ?").arg(QLatin1String(Setup().table)),
                         {name, no});
}

// Runs the checks of a save and reaches its result of 1 only when all have passed. Lines without
// home amounts are converted before the totals, HomeBalanced and vatRegistered, because the last
// two read what the conversion fills in. The checks that read only the form's own fields come
// largely ahead of those that query the database.
int ZQOtherDebtForm::ConfirmSaveData()
{
    const int digits = ZQApp().AmountPoint;
    if (IsPostGL(0))
        return refuseKey("CANNOT_DELETE_POSGL");
    const QString no = docNo();
    if (no.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // A customer's debt is refused while its lines have given it no net amount.
    if (Setup().customer && GetDlgItemText(IDC_NET).trimmed().isEmpty())
        return refuseKey("CANNOT_SAVE_NET_INCORRECT", IDC_NET);
    if (code(IDC_BOOK).isEmpty())
        return refuseKey("CANNOT_SAVE_NO_BOOLGL", IDC_BOOK);
    if (code(IDC_PARTY).isEmpty())
        return refuseKey(Setup().noPartyKey, IDC_PARTY);
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (IsPeriodClosed(DataSource(), date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    int lines = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(0, r).trimmed().isEmpty())
            continue;
        ++lines;
        // Lines never converted (a template's) get their home amounts before the checks.
        if (m_grid->GetShadowData(ShDebit, r).isEmpty() && m_grid->GetShadowData(ShCredit, r).isEmpty())
            ComputeHomeAmounts(r);
    }
    if (lines == 0) {
        m_grid->Select(0, 0);
        return refuseKey("CANNOT_SAVE_NO_DETAIL");
    }
    ComputeTotals();
    const double debit = ZQFormFields::Number(*this, IDC_SUMDEBIT), credit = ZQFormFields::Number(*this, IDC_SUMCREDIT);
    // Both sides must agree and must not be zero: 100 against 100 passes, while 100 against 90 and
    // 0 against 0 are refused. The net field is emptied with the refusal, so a customer's debt
    // also stops at the net check above until ComputeTotals fills it again.
    if (!IsDoubleEqual(debit, credit, digits) || IsDoubleEqual(credit, 0, digits)) {
        SetDlgItemText(IDC_NET, QString());
        return refuseKey("CANNOT_SAVE_NORIGHT_DEBITCREDIT");
    }
    // The typed sides agree by now; this catches a difference that arose from converting line by
    // line or from amounts changed by hand.
    if (!HomeBalanced())
        return refuseKey("DEBITANDCREDITNOTBALANCE");
    if (!vatRegistered())
        return 0;
    // A stored debt is looked up under CurrentKey even if another number has been typed, because
    // until the save its rows are still kept under the old one.
    if (const QString taken = TaxLines.TakenTaxNumber(DataSource(), !Setup().customer, code(IDC_PARTY), 6, IsNewRecord() ? no : CurrentKey());
        !taken.isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + taken);
    if (RefusedStored(ZQDebtWork::Edit))
        return 0;
    // The number is tested only where it is new to the table, for a new or a renumbered document.
    // An unchanged number would meet the debt's own row.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

bool ZQOtherDebtForm::vatRegistered()
{
    // Lines on the VAT accounts (input VAT owed by a supplier, output VAT
    // charged to a customer) are the VAT the tax invoices keyed with F3 must
    // hold, so that the register holds what the ledger claims or owes.
    const int digits = ZQApp().AmountPoint;
    // The two lists run side by side: rows holds the grid row of the entry at the same place in
    // lines, as rows without an account are skipped. With accounts in rows 0 and 2, a first of 1
    // selects grid row 2. The home amounts are passed, so the rows must have been converted
    // before.
    QList<_ACCOUNT_LIST> lines;
    QList<int> rows;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        _ACCOUNT_LIST l;
        l.AccountCode = m_grid->GetData(0, r).trimmed();
        if (l.AccountCode.isEmpty())
            continue;
        l.Debit = MoneyValue(m_grid->GetShadowData(ShDebit, r), digits);
        l.Credit = MoneyValue(m_grid->GetShadowData(ShCredit, r), digits);
        lines << l;
        rows << r;
    }
    int first = -1;
    // A refusal has to come with first set to an index of lines, since rows.at below does not
    // accept the -1 it starts with.
    const QString why = TaxLines.KeyedVatRefusal(DataSource(), !Setup().customer, lines, digits, &first);
    if (why.isEmpty())
        return true;
    m_grid->Select(0, rows.at(first));
    return ZQFormFields::Refuse(this, *this, why);
}

// The question to the user comes last, so it is asked only when nothing stands against the delete.
// Only a Yes gives 1.
int ZQOtherDebtForm::ConfirmDeleteData()
{
    if (IsPostGL(0))
        return refuseKey("CANNOT_DELETE_POSGL");
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (RefusedStored(ZQDebtWork::Delete))
        return 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void ZQOtherDebtForm::DocumentValues(ZQDocValues& v)
{
    ZQDebtForm::DocumentValues(v);
    // The tax rows are kept under the voucher's book.
    TaxBookCode = code(IDC_BOOK);
}

// Reads the stored row again while the work is under way, so a posting made after the form was
// loaded is noticed. It also keeps the book the voucher was stored under, which is needed to find
// the old lines when another book has been chosen on the form.
bool ZQOtherDebtForm::OnCheckStoredOwn(ZQDocRoad& road)
{
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT GLBookCode, COALESCE(IsPostGL, 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(Setup().table)),
                 {road.StoredNo()}))
        return false;
    // Emptied before the test for a missing row, so a document not stored yet does not inherit the
    // book of the one handled before it.
    m_storedBook.clear();
    if (rs.IsEOF())
        return true;
    m_storedBook = rs.GetFieldValue(1).trimmed();
    // A posted voucher is no longer changed through its document.
    if (rs.GetFieldValueInt(2) == 1) {
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Cancel ? "CANNOT_CANCEL" : "CANNOT_DELETE_POSGL"));
        return false;
    }
    return true;
}

bool ZQOtherDebtForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    // The debit total serves as the debt's net amount and as SumOfDebit, so the two columns hold
    // the same rounded value.
    const double net = ZQRound(ZQFormFields::Number(*this, IDC_SUMDEBIT), digits);
    WriteDebtColumns(road, f, net);
    f.AddFieldForSave(QStringLiteral("SumOfCredit"), ZQRound(ZQFormFields::Number(*this, IDC_SUMCREDIT), digits), digits);
    f.AddFieldForSave(QStringLiteral("SumOfDebit"), net, digits);
    // The withholding-tax total of the document's rows, kept for its print.
    double wtax = 0;
    for (const auto& w : std::as_const(WTaxList))
        wtax += w.WTaxAmount;
    f.AddFieldForSave(QStringLiteral("SumOfWTax"), ZQRound(wtax, digits), digits);
    f.AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    f.AddFieldForSave(QStringLiteral("GLBookCode"), code(IDC_BOOK));
    return true;
}

// Replaces the voucher as a whole: the old lines go, the grid's lines come in, then follow its
// header and the posting mark of the document. A step that fails returns false at once and the
// later ones are not run.
bool ZQOtherDebtForm::OnWriteSide(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = ZQApp().AmountPoint;
    const int source = m_sideData.source;
    const QString no = road.DocNo(), book = code(IDC_BOOK), date = road.DocDate();
    // The lines stored before: under the stored number and the stored book, whatever book is chosen now.
    if (!road.IsNew()
        && ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?"),
                      {road.StoredNo(), source, m_storedBook})
            < 0)
        return false;
    // Clears the number and book about to be written. When a debt moves from book A to book B, the
    // statement above removes its lines under A and this one anything already under B; with number
    // and book unchanged it finds nothing left. Deleting no row is no error, only a negative
    // result is.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?"),
                   {no, source, book})
        < 0)
        return false;
    // The same flag goes into each line and, at the end, into the document's IsPostGL. Once that
    // is 1, OnCheckStoredOwn refuses further work on the document.
    const int confirm = GLLines.GLConfirm() == 1 ? 1 : 0;
    static const char* const dimColumns[3] = {"DepartCode", "ProjectCode", "AllocateCode"};
    double homeCredits = 0, credits = 0;
    int line = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString account = m_grid->GetData(0, r).trimmed().toUpper();
        if (account.isEmpty())
            continue;
        CMakeSQLScript l;
        l.AddFieldForSave(QStringLiteral("DocNo"), no);
        l.AddFieldForSave(QStringLiteral("DocDate"), date);
        l.AddFieldForSave(QStringLiteral("BookCode"), book);
        l.AddFieldForSave(QStringLiteral("Source"), source);
        l.AddFieldForSave(QStringLiteral("AccountCode"), account);
        if (m_colDesc >= 0)
            l.AddFieldForSave(QStringLiteral("ExtDescription"), m_grid->GetData(m_colDesc, r));
        // The amounts with an F are the typed ones in the document's currency; Debit and Credit
        // are taken from the shadow columns and not worked out from the rate here, which keeps
        // corrections made by hand.
        const double fdebit = ZQRound(MoneyValue(m_grid->GetData(m_colDebit, r), digits), digits);
        const double fcredit = ZQRound(MoneyValue(m_grid->GetData(m_colCredit, r), digits), digits);
        const double debit = ZQRound(MoneyValue(m_grid->GetShadowData(ShDebit, r), digits), digits);
        const double credit = ZQRound(MoneyValue(m_grid->GetShadowData(ShCredit, r), digits), digits);
        l.AddFieldForSave(QStringLiteral("FDebit"), fdebit, digits);
        l.AddFieldForSave(QStringLiteral("FCredit"), fcredit, digits);
        l.AddFieldForSave(QStringLiteral("Debit"), debit, digits);
        l.AddFieldForSave(QStringLiteral("Credit"), credit, digits);
        for (size_t i = 0; i < 3; ++i)
            if (m_colDim[i] >= 0)
                l.AddFieldForSave(QLatin1String(dimColumns[i]), ZQFormFields::LineCode(*m_grid, m_colDim[i], r));
        l.AddFieldForSave(QStringLiteral("IsConfirm"), confirm);
        l.AddFieldForSave(QStringLiteral("LineNumber"), line++);
        if (l.InsertDB(ds, QStringLiteral("ZQTransSub")) != 1)
            return false;
        // Summed from the rounded values just stored, so the voucher's header agrees with its
        // lines to the last decimal.
        homeCredits += credit;
        credits += fcredit;
    }
    // The voucher's header over its lines; it replaces the one stored under the stored number and book.
    CGLTLSProcess voucher(&ds);
    _GLHEADER_DATA& h = voucher.m_GLHeader;
    ResetGLHeader(h);
    // The stored number and book name the header to be replaced, even if both have changed on the
    // form. A new document has none, and the two fields stay as ResetGLHeader left them.
    if (!road.IsNew()) {
        h.OldBookCode = m_storedBook;
        h.OldDocNo = road.StoredNo();
    }
    h.BookCode = book;
    h.DocDate = date;
    h.DocNo = no;
    h.MyDescription = GetDlgItemText(IDC_REMARK);
    h.CurrencyCode = code(IDC_CURRENCY);
    // The voucher's amount is its credit total in the home currency, as its lines carry it.
    h.Amount = ZQRound(homeCredits, digits);
    h.FAmount = ZQRound(credits, digits);
    // A rate of zero or below is stored as 1, the rate at which an amount stays as it is.
    h.ExchangeRate = rate() > 0 ? rate() : 1.0;
    h.Source = source;
    h.HeaderFlag = Setup().customer ? 0 : 1;
    if (voucher.OwnerProcessHeader() != 1)
        return false;
    // A voucher written as confirmed marks its document posted.
    return ds.Execute(QStringLiteral("UPDATE %1 SET IsPostGL = ? WHERE DocNo = ?").arg(QLatin1String(Setup().table)),
                      {confirm, no})
        == 1;
}

// --- printing ---------------------------------------------------------------------------------

int ZQOtherDebtForm::GetFormData(QString& variable, int lastPage)
{
    // The argument variable comes in as the name of a print field and goes out as its text. A name
    // not handled below is read from the column of that name in the print row, which for a
    // customer's debt is the case for all names.
    CQRowset& main = PrintRowset();
    const int digits = ZQApp().AmountPoint;
    const QString no = main.GetFieldValue("DocNo");
    if (!Setup().customer) {
        // The withholding tax of the document, summed from its rows.
        auto wtax = [&](const char* column) {
            CQRowset rs(DataSource());
            // SUM over no rows is NULL; COALESCE turns it into 0, so a debt without withholding
            // tax still gives a number to print.
            return rs.Open(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQAPWTaxList WHERE SaveFrom = 6 AND DocNo = ?")
                               .arg(QLatin1String(column)),
                           {no})
                    && !rs.IsEOF()
                ? rs.GetFieldValueDouble(1)
                : 0.0;
        };
        if (variable == QLatin1String("SUMOFWTAX")) {
            variable = MoneyType(wtax("WTaxAmount"), digits);
            return 1;
        }
        if (variable == QLatin1String("BASE_WTAX")) {
            variable = MoneyType(wtax("BaseOfTax"), digits);
            return 1;
        }
        if (variable == QLatin1String("WTAX_AMOUNT_WORD")) {
            variable = XMoneyWord(wtax("WTaxAmount"));
            return 1;
        }
        if (variable == QLatin1String("WTAX_AMOUNT_WORD_ENG")) {
            variable = XMoneyEngWord(wtax("WTaxAmount"), 1);
            return 1;
        }
    }
    (void)lastPage;
    variable = main.GetFieldValue(variable);
    return 1;
}

// Fills one print row for each voucher line, asking the item which variables its columns want.
// Amounts are formatted, the names of department, project and allocation are looked up from their
// codes, and any other variable is read as a column of ZQTransSub.
void ZQOtherDebtForm::fillPrintLines(CZQTableItem* item, const QString& docNo, const QString& book)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND COALESCE(BookCode, '') = ? AND Source = ?"
                                " ORDER BY LineNumber"),
                 {docNo, book, m_sideData.source}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        for (int i = 0; i < item->GetColSize(); ++i) {
            const QString variable = item->GetColVariable(i);
            QString value;
            // Thousands commas are removed before the text is read as a number, and MoneyType then
            // formats it anew with the amount decimals.
            if (variable == QLatin1String("DEBIT") || variable == QLatin1String("CREDIT"))
                value = MoneyType(MoneyValue(rs.GetFieldValue(variable).remove(QLatin1Char(',')), digits), digits);
            else if (variable == QLatin1String("DEPART_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode"));
            else if (variable == QLatin1String("PROJECT_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQProject"), rs.GetFieldValue("ProjectCode"));
            else if (variable == QLatin1String("ALLOCATE_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQAllocate"), rs.GetFieldValue("AllocateCode"));
            else
                value = rs.GetFieldValue(variable);
            item->InsertData(variable, value);
        }
        // The name is looked up from the account code. It comes after the loop over the columns,
        // so it is inserted whichever variables the item asks for.
        item->InsertData(QStringLiteral("ACCOUNTNAME"), GetAccountName(rs.GetFieldValue("AccountCode")));
        item->AddNewRow();
    }
}

// Chooses the rows for a print table by its name. A name that matches none of the branches leaves
// the item as it was, and the answer is 1 in that case too.
int ZQOtherDebtForm::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item)
        return 1;
    CQRowset& main = PrintRowset();
    const QString no = main.GetFieldValue("DocNo");
    if (tableName == QLatin1String("WTAX_TABLE")) {
        if (Setup().customer)
            FillPrintARWTaxLines(item, 6, no);
        else
            FillPrintAPWTaxLines(item, 6, no);
    } else if (tableName == QLatin1String(Setup().customer ? "OUTPUTTAX_TABLE" : "INPUTTAX_TABLE")) {
        if (Setup().customer)
            FillPrintOutputTaxLines(item, 6, no);
        else
            FillPrintInputTaxLines(item, 6, no);
    } else if (tableName == QLatin1String("MAIN_DETAIL") || tableName == QLatin1String("SLIP_TABLE")) {
        // Both print the voucher lines, under the document's own book.
        fillPrintLines(item, no, main.GetFieldValue("GLBookCode").trimmed());
    }
    return 1;
}

// Counts the rows of a print table: 0 and 1 are the voucher lines, 2 the withholding-tax lines,
// any other number gives 0. The conditions must stay the same as in fillPrintLines, or the count
// would not fit the lines printed.
long ZQOtherDebtForm::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (table == 0 || table == 1) {
        CQRowset n(DataSource());
        return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?"),
                      {no, m_sideData.source, rs.GetFieldValue("GLBookCode").trimmed()})
            ? n.GetFieldValueInt(1)
            : 0;
    }
    if (table == 2)
        return Setup().customer ? CountARWTaxLines(6, no) : CountAPWTaxLines(6, no);
    return 0;
}

// The print count is raised with both ends of the range, while the log entry names only the first
// number.
void ZQOtherDebtForm::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QLatin1String(Setup().table), QStringLiteral("DocNo"));
    AddUserLogBook(DataSource(), ZQRes(Setup().title), 0, LOGBOOK_PRINT, Setup().formId,
                   ZQFormFields::StoredDate(*this, IDC_DOCDATE), from, 0);
}
