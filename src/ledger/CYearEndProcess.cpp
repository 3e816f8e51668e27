/*
 * Runs the closing of a financial year from one form. A preview fills a grid of account lines and
 * two read-only tables of customer and supplier balances; the run reads the account lines back
 * from the grid, so edits made there reach the voucher. OnPreview notes the period and
 * retained-earnings account it was made for, and OnProcess previews again when the form no longer
 * matches them. OnInitialUpdate has to build the grid first, because the other methods find the
 * dimension columns through m_dimCols and take debit and credit as the last two columns.
 */
#include "CYearEndProcess.h"

#include "CBInputListWnd.h"
#include "CGLDlgCloseYearBatch.h"
#include "CQAccountList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQCloseVoucherPage.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQLedgerDimensions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "VxTool.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CYearEndProcess);

namespace {
// The grid's dimension columns in the order they are shown, as indices of ZQCloseLine::codes.
const struct {
    // Also the index into m_on and m_dimCols, so it has to stay within 0 to 6, the seven entries
    // m_dimCols is given.
    int code;
    const char* caption;
} kGridDims[] = {{2, "DEPART"}, {5, "PROJECT"}, {0, "ALLOCATE"}, {3, "JOB"}, {1, "BRANCH"}, {4, "PART"}, {6, "SIDE"}};

// Takes the row before the column, the reverse of GetData. The trimming makes a cell of blanks
// count as empty, both for the totals and for the lines read back.
QString cellText(const CBInputListWnd* g, int row, int col) { return g->GetData(col, row).trimmed(); }

// What "Is Clear old transaction" removes and what it keeps, each document
// kept named with its reason (the first few), and the question.
QString clearingText(CQDataSource& ds, int period)
{
    ZQReceivableClearing c;
    // When the lookup fails the text still says that clearing is on, with "?" in place of both
    // counts.
    if (!ZQOldReceivablesToClear(ds, period, c))
        return ZQRes(QStringLiteral("YEAREND_CLEAR_DOCS_ON")).arg(QStringLiteral("?"), QStringLiteral("?"));
    QString text = ZQRes(QStringLiteral("YEAREND_CLEAR_DOCS_ON")).arg(c.cleared.size()).arg(c.kept.size());
    // Left out only when all three lists are empty; with one of them filled, the others show as 0.
    if (!c.receipts.isEmpty() || !c.billingNotes.isEmpty() || !c.deposits.isEmpty())
        text += QStringLiteral("\n")
            + ZQRes(QStringLiteral("YEAREND_CLEAR_SETTLING")).arg(c.receipts.size()).arg(c.billingNotes.size()).arg(c.deposits.size());
    // With 13 documents kept, ten are named and the last line speaks of 3 more; with exactly 10
    // that line is not added.
    constexpr size_t named = 10;
    for (size_t i = 0; i < c.kept.size() && i < named; ++i)
        text += QStringLiteral("\n%1: %2").arg(c.kept[i].docNo, ZQRes(c.kept[i].reasonKey));
    if (c.kept.size() > named)
        text += QStringLiteral("\n") + ZQRes(QStringLiteral("YEAREND_CLEAR_DOCS_MORE")).arg(c.kept.size() - named);
    return text + QStringLiteral("\n") + ZQRes(QStringLiteral("YEAREND_RUN_ASK"));
}

// Starts without rows, which FillPartners adds. The table belongs to its parent widget, so nothing
// here deletes it.
QTableWidget* makeGrid(QWidget* parent, const QStringList& header)
{
    auto* g = new QTableWidget(0, int(header.size()), parent);
    g->setHorizontalHeaderLabels(header);
    g->verticalHeader()->hide();
    return g;
}
} // namespace

// Builds the controls and connects them without reading company data; the books, the period range
// and the grid columns come in OnInitialUpdate. Each control is registered under its id, which is
// how the later methods reach the ones that have no member.
CYearEndProcess::CYearEndProcess() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100015$ปิดบัญชีสิ้นปี"));
    auto* lay = new QGridLayout(this);
    struct Field {
        int label, id;
        const char* caption;
        int row, col;
    };
    // Each input goes one column to the right of its label, so labels in columns 0 and 2 leave
    // column 4 free for the browse button of the backup file.
    const Field fields[] = {
        {2044, IDC_BOOK, "BOOKCODE$สมุดรายวัน", 0, 0},          {2023, IDC_DOCNO, "DOCNO$เลขที่เอกสาร", 0, 2},
        {2022, IDC_DATE, "DOCDATE$วันที่เอกสาร", 1, 0},          {2024, IDC_DESCRIPTION, "DESCRIPTION$คำอธิบาย", 1, 2},
        {2081, IDC_PERIOD, "PROCESS_TO_PERIOD$ปิดถึงงวด", 2, 0}, {2007, IDC_BACKUP, "FILE_BACKUP_GL$แฟ้มสำรองข้อมูล", 2, 2},
    };
    for (const Field& f : fields) {
        lay->addWidget(RegisterControlT(f.label, new QLabel(QString::fromLatin1(f.caption), this)), f.row, f.col);
        QWidget* w = nullptr;
        // The book and the period get members because they are read as the combo's data and as a
        // number; the other fields are read as text through their ids.
        if (f.id == IDC_BOOK)
            w = m_book = new QComboBox(this);
        else if (f.id == IDC_PERIOD)
            w = m_period = new QSpinBox(this);
        else
            w = new QLineEdit(this);
        lay->addWidget(RegisterControlT(f.id, w), f.row, f.col + 1);
    }
    // One more than the 20 characters OnProcess accepts, so a number that is too long can be typed
    // and is refused with a message, not cut off unnoticed.
    GetDlgItemT<QLineEdit>(IDC_DOCNO)->setMaxLength(21);
    auto* browse = RegisterControlT(IDC_BROWSE, new QPushButton(QStringLiteral("..."), this));
    lay->addWidget(browse, 2, 4);
    // The account the year's income and expense are closed into (group 3).
    lay->addWidget(RegisterControlT(2025, new QLabel(QStringLiteral("RETAINED_EARNINGS$บัญชีกำไรสะสม"), this)), 3, 0);
    auto* retained = RegisterControlT(IDC_RETAINED, new QLineEdit(this));
    lay->addWidget(retained, 3, 1);
    auto* retainedLookup = RegisterControlT(IDC_RETAINED_LOOKUP, new QPushButton(QStringLiteral("..."), this));
    lay->addWidget(retainedLookup, 3, 2);
    m_clear = RegisterControlT(IDC_CLEAR_DOC, new QCheckBox(QStringLiteral("IS_CLEAR_DOC$ล้างเอกสารลูกหนี้เก่า"), this));
    lay->addWidget(m_clear, 4, 0, 1, 2);
    auto* preview = RegisterControlT(IDC_PREVIEW, new QPushButton(QStringLiteral("F5_PROCESS$F5=ตกลง"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("F11_SAVE$F11=บันทึกรายการ F11"), this));
    lay->addWidget(preview, 4, 2);
    lay->addWidget(save, 4, 3);

    m_tabs = RegisterControlT(IDC_TABS, new QTabWidget(this));
    auto* accounts = new QWidget(m_tabs);
    auto* al = new QGridLayout(accounts);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(accounts, IDC_GRID));
    al->addWidget(m_grid, 0, 0, 1, 4);
    al->addWidget(RegisterControlT(2897, new QLabel(QStringLiteral("SUMMARY$รวม"), accounts)), 1, 0);
    al->addWidget(RegisterControlT(IDC_DEBIT_TOTAL, new QLabel(accounts)), 1, 2);
    al->addWidget(RegisterControlT(IDC_CREDIT_TOTAL, new QLabel(accounts)), 1, 3);
    m_tabs->addTab(accounts, ZQRes(QStringLiteral("ACCOUNT_YEAREND")));
    // Customers come first, which makes their page tab 1 and the suppliers' page tab 2. OnPreview
    // switches pages by these indices.
    for (bool payables : {false, true}) {
        auto* page = new QWidget(m_tabs);
        auto* pl = new QGridLayout(page);
        static const char* const arKeys[] = {"ARCODE", "ARNAME", "DEBT_AR_AMOUNT"};
        static const char* const apKeys[] = {"APCODE", "APNAME", "VALUE_AP_PAY"};
        QStringList header;
        for (int k = 0; k < 3; ++k)
            header << ZQRes(QString::fromLatin1(payables ? apKeys[k] : arKeys[k]));
        auto* g = RegisterControlT(payables ? IDC_AP_GRID : IDC_AR_GRID, makeGrid(page, header));
        // These tables are for reading only: OnProcess takes nothing back from them, unlike the
        // account grid.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setColumnWidth(0, 120);
        g->setColumnWidth(1, 300);
        g->setColumnWidth(2, 150);
        pl->addWidget(g, 0, 0, 1, 3);
        pl->addWidget(RegisterControlT(payables ? 22897 : 12897, new QLabel(QStringLiteral("SUMMARY$รวม"), page)), 1, 0);
        pl->addWidget(RegisterControlT(payables ? IDC_AP_TOTAL : IDC_AR_TOTAL, new QLabel(page)), 1, 2);
        (payables ? m_ap : m_ar) = g;
        m_tabs->addTab(page, ZQRes(QLatin1String(payables ? "AP_YEAREND" : "AR_YEAREND")));
    }
    lay->addWidget(m_tabs, 5, 0, 1, 5);
    lay->setRowStretch(5, 1);

    connect(preview, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(save, &QPushButton::clicked, this, [this] { OnProcess(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowseBackupFile(); });
    connect(retainedLookup, &QPushButton::clicked, this, [this] { BrowseRetainedAccount(); });
    // Fires on Enter and when the field loses the focus, so a typed code is checked before the
    // clerk gets far from it.
    connect(retained, &QLineEdit::editingFinished, this, [this] { CheckRetainedAccount(); });
    // Also fires when OnInitialUpdate changes the range or value, not just when the clerk does.
    connect(m_period, &QSpinBox::valueChanged, this, [this] { ProposeOpeningDate(); });
    BindRecordCommand(ZQRecCmd::Save, [this] { OnProcess(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
}

// A handled key returns without reaching the base class. The modifiers must be empty, so Shift+F5,
// for instance, is passed on.
void CYearEndProcess::keyPressEvent(QKeyEvent* e)
{
    // F5 and F11 of this form only: a shortcut of the main window would run
    // the year end from a key pressed in any other window.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        OnPreview();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F11) {
        OnProcess();
        return;
    }
    // F4 opens the account list only while the retained-earnings field has the focus; anywhere
    // else the base class gets the key.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F4 && GetDlgCtrlID(focusWidget()) == IDC_RETAINED) {
        BrowseRetainedAccount();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

QString CYearEndProcess::RetainedAccount() const { return GetDlgItemText(IDC_RETAINED).trimmed(); }

// An empty code means nothing was picked: the field keeps its text and the result is false.
bool CYearEndProcess::BrowseRetainedAccount()
{
    const QString code = ZQPickProfitAccount(this);
    if (code.isEmpty())
        return false;
    SetDlgItemText(IDC_RETAINED, code);
    return true;
}

// An empty field passes, so the account may be left out at this point; a code that is not a profit
// account is removed and reported.
bool CYearEndProcess::CheckRetainedAccount()
{
    const QString code = RetainedAccount();
    if (code.isEmpty() || ZQIsProfitAccount(ZQApp().CompanyDataSource(), code))
        return true;
    // Emptied before the message is shown: the box takes the focus, which can fire editingFinished
    // again, and that second call then finds an empty field and passes without a second box.
    SetDlgItemText(IDC_RETAINED, QString());
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_GL_CODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

// Does the part of the setup that needs the company database. The order counts: the date before
// the period range, and the dimension switches before the grid columns.
void CYearEndProcess::OnInitialUpdate()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    const QString work = ZQDlgOptions().WorkDate;
    SetDlgItemText(IDC_DATE, work.isEmpty() ? XTodayShown() : work);
    // Marks the date just filled in as the view's own proposal, so ProposeOpeningDate may replace
    // it even when it lies inside the new year's first period.
    m_proposedDate = XDateToStore(GetDlgItemText(IDC_DATE));
    ZQFillGLBookCombo(m_book, ds);
    // With no books the index is -1, the combo's data is empty, and OnProcess stops at the missing
    // book code.
    m_book->setCurrentIndex(m_book->count() ? 0 : -1);
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT MIN(PeriodNo) AS MinPeriodNo, MAX(PeriodNo) AS MaxPeriodNo FROM ZQPeriod"))
            && !rs.IsEOF()) {
            // Both calls can fire valueChanged and so run ProposeOpeningDate, which is why
            // m_proposedDate is set earlier. The last period is the one preselected.
            m_period->setRange(rs.GetFieldValueInt(1), rs.GetFieldValueInt(2));
            m_period->setValue(rs.GetFieldValueInt(2));
        }
    }
    // Called directly as well, because valueChanged stays silent when the spin box already held
    // the value it is given.
    ProposeOpeningDate();
    // Only a company file can be copied here; a server keeps its own backups.
    const bool file = ds.Dialect().IsSQLite();
    EnableControl(IDC_BACKUP, file);
    EnableControl(IDC_BROWSE, file);
    if (auto* backup = qobject_cast<QLineEdit*>(GetDlgItem(IDC_BACKUP))) {
        const QString why = file ? QString() : ZQRes(QStringLiteral("YEAREND_BACKUP_SERVER"));
        backup->setPlaceholderText(why);
        backup->setToolTip(why);
    }

    // Has to come before the columns are built: m_on decides which dimensions get one and how wide
    // the name column becomes.
    ZQReadCloseSwitches(ds, m_on);
    // Code and name, a code list per dimension the company keeps, debit and credit.
    m_grid->SetDataSource(&ds);
    m_grid->DeleteContents();
    // -1 stands for a dimension without a column; OnPreview and ReadLines skip those.
    m_dimCols.assign(7, -1);
    int nameWidth = 150;
    // Each of DEPART, PROJECT and ALLOCATE that is switched off gives the 70 its column would take
    // to the account name: with two of them off the name gets 150 + 140 = 290.
    for (const auto& d : kGridDims)
        if (!m_on[d.code] && (d.code == 2 || d.code == 5 || d.code == 0))
            nameWidth += 70;
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTCODE")), 80, GRID_PICK);
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTNAME")), nameWidth, GRID_TEXT_LOCKED);
    const auto& dims = ZQLedgerDimensions();
    for (const auto& d : kGridDims) {
        if (!m_on[d.code])
            continue;
        const char* column = ZQCloseDimensionColumn(d.code);
        // The dimension is matched by its database column name. One that is switched on but finds
        // no match gets no grid column and keeps -1.
        for (const ZQLedgerDimension& dim : dims)
            if (QLatin1String(dim.column) == QLatin1String(column)) {
                m_dimCols[d.code] = m_grid->InsertColumn(col++, ZQRes(QString::fromLatin1(d.caption)), 70, GRID_LIST);
                m_grid->AddComboData(m_dimCols[d.code],
                                     QStringLiteral("Code,Code,50^%1,Name,150").arg(QString::fromLatin1(dim.listName)));
                m_grid->AddComboData(m_dimCols[d.code], QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(dim.table)));
                m_grid->AddComboData(m_dimCols[d.code], QStringLiteral("Code"));
            }
    }
    // Debit and credit have to remain the last two columns counted by GetColumnCount: Total,
    // OnPreview and ReadLines work out their positions from that count.
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("DEBIT")), 80, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("CREDIT")), 80, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->SetLineColor(0xFFECEC); // RGB(236, 236, 255)
}

// Keeps the account name and the two totals in step with the grid, whether an account is picked
// from the list, a cell is typed or the rows change.
void CYearEndProcess::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_PICK:
        // The account column's list: the account picked and its name.
        if (col == 0) {
            CQAccountList list(this, 1);
            list.SetDataFolder(ZQApp().GetDataFolder());
            if (list.Browse(QStringLiteral("GLChartOfAccountConfig"))) {
                // With a cell editor open the code goes into the editor as well as the cell, so
                // that both hold the same account.
                if (m_grid->IsEditing())
                    m_grid->SetControlData(list.PickedCode());
                m_grid->SetData(list.PickedCode(), 0, row);
                m_grid->SetData(list.PickedName1(), 1, row);
            }
        }
        UpdateTotals();
        break;
    case GN_CELL_COMMITTED:
        // An account typed shows its name.
        if (col == 0)
            m_grid->SetData(GetAccountName(cellText(m_grid, row, 0)), 1, row);
        UpdateTotals();
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: UpdateTotals(); break;
    default: break;
    }
}

// Rows without an account or without an amount are left out. Rounding happens once, on the sum: at
// two decimals, two rows of 0.004 give 0.01, where rounding each row first would give 0.
double CYearEndProcess::Total(bool credit) const
{
    const int col = m_grid->GetColumnCount() - (credit ? 1 : 2);
    double sum = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!cellText(m_grid, r, 0).isEmpty() && !cellText(m_grid, r, col).isEmpty())
            sum += MoneyValue(cellText(m_grid, r, col), 6);
    return ZQRound(sum, ZQApp().AmountPoint);
}

void CYearEndProcess::UpdateTotals()
{
    SetDlgItemText(IDC_DEBIT_TOTAL, MoneyType(Total(false), ZQApp().AmountPoint));
    SetDlgItemText(IDC_CREDIT_TOTAL, MoneyType(Total(true), ZQApp().AmountPoint));
}

// The opening voucher restates the closed year's balances on the new year's
// first day: that day is proposed for the closing period shown. A date the
// clerk typed inside the new year's first period is kept; one outside it,
// or the view's own earlier proposal (the work date at the opening, the
// first day of another closing period), becomes the first day.
void CYearEndProcess::ProposeOpeningDate()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    QString first, firstStop;
    // Without a connection, or when no first period of a new year is found for the closing period,
    // the date shown stays as it is.
    if (!ds.IsConnect() || !ZQNewYearFirstPeriod(ds, m_period->value(), first, firstStop))
        return;
    const QString typed = XDateToStore(GetDlgItemText(IDC_DATE));
    // The dates are compared as text in their stored form, both ends included. With a first period
    // of 1 to 31 January, a typed 15 January stays and a typed 3 February becomes 1 January; 15
    // January also gives way if the view itself had put it there.
    if (!typed.isEmpty() && typed >= first && typed <= firstStop && typed != m_proposedDate)
        return;
    // Remembered so that the next change of period can move the date on. A clerk who types exactly
    // this date cannot be told apart from the proposal, so that date moves too.
    m_proposedDate = first;
    SetDlgItemText(IDC_DATE, XDateToShow(first));
}

// Rebuilds one partner table from nothing, so a second preview does not add to the rows of the
// first. The total is summed from the unrounded amounts and rounded at the end, so it can differ
// slightly from the sum of the rows as shown.
void CYearEndProcess::FillPartners(bool payables, int period)
{
    QTableWidget* g = payables ? m_ap : m_ar;
    g->setRowCount(0);
    std::vector<ZQPartnerState> states;
    ZQLoadPartnerStates(ZQApp().CompanyDataSource(), payables, period, states);
    // The states are what the cards held at the period's end, in home money
    // however many moneys a partner's documents are in: one row each, one total.
    double sum = 0;
    for (const ZQPartnerState& s : states) {
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, new QTableWidgetItem(s.code));
        g->setItem(r, 1, new QTableWidgetItem(s.name));
        auto* amount = new QTableWidgetItem(MoneyType(s.amount, ZQApp().AmountPoint));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, 2, amount);
        sum += s.amount;
    }
    SetDlgItemText(payables ? IDC_AP_TOTAL : IDC_AR_TOTAL, MoneyType(ZQRound(sum, ZQApp().AmountPoint), ZQApp().AmountPoint));
}

// Loads the account lines and both partner tables for the period on the form. The grid is emptied
// first, so edits made to an earlier preview are lost. The result tells only whether the account
// lines loaded.
bool CYearEndProcess::OnPreview()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    const int period = m_period->value();
    // A period without a stop date cannot be closed; it is refused before anything shown is
    // replaced.
    const QString stop = ZQPeriodStopDate(ds, period);
    if (stop.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_PERIOD_PROCESS")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    const int digits = ZQApp().AmountPoint;
    ProposeOpeningDate();
    // Qt stacks override cursors, so this call needs the restore further down; a return added
    // between the two would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A window says which part of the preview is being read.
    CShowAction action(QStringLiteral("Year end process"), this);
    action.SetText(ZQRes(QStringLiteral("PROCESS_ACC_TEXT")));
    std::vector<ZQCloseLine> lines;
    const QString retained = RetainedAccount();
    // A failure is not acted on here: the panes are still refilled, and the result decides at the
    // end whether the preview counts.
    const bool ok = ZQLoadYearEndLines(ds, stop, lines, retained);
    m_filling = true;
    m_grid->DeleteContents();
    const int debitCol = m_grid->GetColumnCount() - 2;
    for (const ZQCloseLine& l : lines) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(l.account, 0, r);
        m_grid->SetData(GetAccountName(l.account), 1, r);
        for (int i = 0; i < 7; ++i)
            if (m_dimCols[i] >= 0)
                m_grid->SetData(l.codes[i], m_dimCols[i], r);
        // Shown with the decimals a balance finer than the amount decimals needs.
        m_grid->SetData(ZQCloseAmountText(l.debit, digits), debitCol, r);
        m_grid->SetData(ZQCloseAmountText(l.credit, digits), debitCol + 1, r);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
    m_filling = false;
    UpdateTotals();
    action.SetText(ZQRes(QStringLiteral("PROCESS_AR_TEXT")));
    // Brings the page being filled to the front: 1 for customers, 2 for suppliers, then back to 0
    // for the accounts.
    m_tabs->setCurrentIndex(1);
    FillPartners(false, period);
    action.SetText(ZQRes(QStringLiteral("PROCESS_AP_TEXT")));
    m_tabs->setCurrentIndex(2);
    FillPartners(true, period);
    m_tabs->setCurrentIndex(0);
    action.Close();
    QGuiApplication::restoreOverrideCursor();
    // The panes show the stored states, which only the debt recalculation
    // writes: where they are not what the documents leave owed, the status
    // line says so before they are carried into the new year.
    QStringList staleCustomers, staleSuppliers;
    // Only a notice: it is shown when both checks could be made and at least one partner is out of
    // date, and it does not change the result.
    if (ZQStalePartnerStates(ds, false, period, staleCustomers) && ZQStalePartnerStates(ds, true, period, staleSuppliers)
        && !(staleCustomers.isEmpty() && staleSuppliers.isEmpty()))
        SetStatusBarText(ZQRes(QStringLiteral("YEAREND_STATES_NOT_RECALCULATED")).arg(period).arg((staleCustomers + staleSuppliers).join(QStringLiteral(", "))));
    // After a failed load -1 is stored, which matches no period on the form, so OnProcess previews
    // again before it closes anything.
    m_previewPeriod = ok ? period : -1;
    m_previewRetained = retained;
    return ok;
}

// Turns the grid, with the clerk's edits, back into voucher lines, including rows without an
// account that Total leaves out. Amounts are not rounded to the amount decimals here, so a finer
// balance shown by the preview is kept. A dimension without a column leaves its code unset.
std::vector<ZQCloseLine> CYearEndProcess::ReadLines() const
{
    std::vector<ZQCloseLine> out;
    const int debitCol = m_grid->GetColumnCount() - 2;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        ZQCloseLine l;
        l.account = cellText(m_grid, r, 0);
        for (int i = 0; i < 7; ++i)
            if (m_dimCols[i] >= 0)
                l.codes[i] = cellText(m_grid, r, m_dimCols[i]);
        l.debit = MoneyValue(cellText(m_grid, r, debitCol), 6);
        l.credit = MoneyValue(cellText(m_grid, r, debitCol + 1), 6);
        out.push_back(l);
    }
    return out;
}

void CYearEndProcess::OnBrowseBackupFile()
{
    const QString path = ZQUi().GetSaveFileName(this, ZQRes(QStringLiteral("FILE_BACKUP_GL")), GetDlgItemText(IDC_BACKUP),
                                                QStringLiteral("Company databases (*.db)"));
    if (!path.isEmpty())
        SetDlgItemText(IDC_BACKUP, path);
}

// Returns true only when the year was closed. The steps run from harmless to final: required
// fields, preview if needed, checks, questions, backup, close. Each refusal or failure up to the
// backup ends the run before ZQCloseYear is called.
bool CYearEndProcess::OnProcess()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    // Returns false so that a refusal can be reported and returned in one statement; a detail goes
    // on a second line of the message.
    auto tell = [this](const QString& key, const QString& detail = QString()) {
        ZQUi().MessageBox(this, ZQRes(key) + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        return false;
    };
    const int period = m_period->value();
    if (ZQPeriodStopDate(ds, period).isEmpty())
        return tell(QStringLiteral("MESS_PERIOD_PROCESS"));
    ZQYearEndClose c;
    c.periodNo = period;
    c.voucher.docNo = GetDlgItemText(IDC_DOCNO).trimmed();
    c.voucher.docDate = XDateToStore(GetDlgItemText(IDC_DATE));
    c.voucher.bookCode = m_book->currentData().toString();
    c.voucher.description = GetDlgItemText(IDC_DESCRIPTION).trimmed();
    if (c.voucher.docNo.isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NOTDOCNO"));
    if (c.voucher.docNo.size() > 20)
        return tell(QStringLiteral("MESS_ERROR_DOCNO_LENGTHOVER20"));
    if (c.voucher.bookCode.isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NOTACCOUNTCODE"));
    if (c.voucher.docDate.isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NOTDOCDATE"));
    c.retainedAccount = RetainedAccount();
    // The lines and balances closed are those of the period and account shown.
    if ((m_previewPeriod != period || m_previewRetained != c.retainedAccount) && !OnPreview())
        return false;
    // Read a second time because the preview may have moved the date to the new year's first day.
    c.voucher.docDate = XDateToStore(GetDlgItemText(IDC_DATE));
    const bool file = ds.Dialect().IsSQLite();
    const QString backup = GetDlgItemText(IDC_BACKUP).trimmed();
    // Has to follow the possible preview above, otherwise the lines of the earlier period would be
    // taken.
    c.voucher.lines = ReadLines();
    c.purgeReceivables = m_clear->isChecked();
    // Everything that can be checked is, before anything is asked.
    if (const ZQLedgerResult check = ZQCheckYearEnd(ds, c, ZQApp().AmountPoint); !check.ok())
        return tell(check.textKey, check.detail);
    // Unposted documents do not block the run; they only add a question, and any answer but Yes
    // ends it. With none there is no question.
    if (const long unposted = ZQUnpostedInYear(ds, period);
        unposted > 0
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_YEAREND_UNPOSTED")) + QStringLiteral(" ") + QString::number(unposted),
                             ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return false;
    // A backup name is required only where the company is a file; on a server the field is
    // disabled and may stay empty.
    if (file && backup.isEmpty())
        return tell(QStringLiteral("PLEASE_ENTER_BKNAME"));
    // Said before the run: what the year end replaces and deletes, which the
    // receivable option does not govern.
    const ZQYearEndScope goes = ZQYearEndWhatGoes(ds, period);
    // QString::arg fills the lowest-numbered marker left in the text, so the values have to be
    // given in the order of the markers' numbers: vouchers, stop date, document number, balances,
    // period, input tax, output tax.
    const QString question = ZQRes(QStringLiteral("YEAREND_WHAT_GOES"))
                                 .arg(goes.vouchers)
                                 .arg(XDateToShow(goes.stopDate), c.voucher.docNo)
                                 .arg(goes.balances)
                                 .arg(period)
                                 .arg(goes.inputTax)
                                 .arg(goes.outputTax)
                             + QStringLiteral("\n") + (c.purgeReceivables ? clearingText(ds, period) : ZQRes(QStringLiteral("YEAREND_CLEAR_DOCS_OFF")));
    if (ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The batch's code and header come from this dialog; cancelling it ends the run before the
    // backup is made.
    CGLDlgCloseYearBatch dlg(this);
    if (dlg.DoModal() != IDOK)
        return false;
    c.batch = dlg.m_Header;
    c.batch.batchNo = dlg.m_CloseCode;
    if (file && QFileInfo::exists(backup)
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_BACKUP_REPLACE")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatusBarText(ZQRes("YEAREND_BACKUP_START"));
    // The backup comes first and the close runs only if it succeeded. Both results share r, so a
    // failure of either ends in the same message below.
    ZQLedgerResult r = ZQBackupCompanyFile(ds, backup);
    if (r.ok()) {
        SetStatusBarText(ZQRes(QStringLiteral("YEAREND_BACKUP_DONE")));
        SetStatusBarText(ZQRes("YEAREND_SAVING_POSTS"));
        r = ZQCloseYear(ds, c, ZQApp().AmountPoint);
    }
    // Restored before any message, so that the boxes below do not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!r.ok())
        return tell(r.textKey, r.detail);
    SetStatusBarText(ZQRes(QStringLiteral("YEAREND_SAVE_DONE")));
    // The balances shown are those from before the close, so another run has to load a new
    // preview.
    m_previewPeriod = -1;
    m_tabs->setCurrentIndex(0);
    SetEdited(false); // the year is ended: nothing typed is left to save
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("PROCESS_YEAREND_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

QString CYearEndProcess::UnsavedChangesQuestion() const { return ZQRes(QStringLiteral("YEAREND_RUN_ON_CLOSE")); }
