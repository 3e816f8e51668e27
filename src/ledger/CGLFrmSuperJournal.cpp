/*
 * Writes a batch of journal vouchers from two grids: the upper holds the format lines (account,
 * which amount to take, side, dimensions), the lower the documents with their number, date and
 * amounts. Saving applies every format line with an account to every numbered document, giving a
 * voucher, its lines and a tax row each. OnInitialUpdate must run first, since it creates the
 * columns and keeps the positions that the other methods read by. Edits in the document grid keep
 * the amounts and totals in step, and SaveVouchers writes nothing until CheckEntries has passed
 * the whole list.
 */
#include "CGLFrmSuperJournal.h"

#include "CBInputListWnd.h"
#include "CGLAutoProcess.h"
#include "CQAccountList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

ZQ_REGISTER_VIEW(CGLFrmSuperJournal);

namespace {
QString text(const char* key) { return ZQRes(QString::fromLatin1(key)); }
// The amounts of a document line a format line may take.
enum Taken { TakeBeforeTax = 0, TakeTax = 1, TakeTotal = 2 };

// The header's labels: id, caption key, row, column.
struct Label {
    int id;
    const char* caption;
    int row, col;
};
constexpr Label kLabels[] = {
    {2044, "GLBOOK", 0, 0},
    {2138, "DESCRIPTION", 1, 0},
    {2140, "TAX_TYPE", 0, 2},
};
} // namespace

CGLFrmSuperJournal::CGLFrmSuperJournal() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100022"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    for (const Label& l : kLabels)
        lay->addWidget(RegisterControlT(l.id, new QLabel(QString::fromLatin1(l.caption), this)), l.row, l.col);
    m_book = RegisterControlT(IDC_BOOK, new QComboBox(this));
    lay->addWidget(m_book, 0, 1);
    m_taxType = RegisterControlT(IDC_TAXTYPE, new QComboBox(this));
    lay->addWidget(m_taxType, 0, 3);
    lay->addWidget(RegisterControlT(IDC_DESCRIPTION, new QLineEdit(this)), 1, 1, 1, 3);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE"), this));
    lay->addWidget(save, 0, 4);
    m_format = RegisterControlT(IDC_FORMAT_GRID, new CBInputListWnd(this, IDC_FORMAT_GRID));
    lay->addWidget(m_format, 2, 0, 1, 5);
    m_docs = RegisterControlT(IDC_DOC_GRID, new CBInputListWnd(this, IDC_DOC_GRID));
    lay->addWidget(m_docs, 3, 0, 1, 5);
    int col = 2;
    // The totals fill columns 2, 3 and 4 of the last layout row, in the order before tax, tax,
    // total.
    for (int id : {IDC_AMOUNT_TOTAL, IDC_TAX_TOTAL, IDC_SUM_TOTAL}) {
        auto* total = RegisterControlT(id, new QLabel(this));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lay->addWidget(total, 4, col++);
    }
    lay->setRowStretch(2, 1);
    lay->setRowStretch(3, 2);
    lay->setColumnStretch(1, 1);
    connect(save, &QPushButton::clicked, this, [this] { SaveVouchers(); });
    // Of the format grid's notifications only a pick in the account column matters; no total
    // depends on this grid.
    m_format->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && col == FCOL_ACCOUNT)
            PickFormatAccount(row);
    });
    m_docs->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onDocGrid(code, col, row); });
}

// Columns for dimensions appear only when their switch is on, so the positions behind them vary.
// That is why they are kept in members, while the leading columns have fixed constants.
void CGLFrmSuperJournal::OnInitialUpdate()
{
    CQDataSource& ds = DataSource();
    m_taxType->clear();
    m_taxType->addItem(text("TAXOUT"), 0);
    // The item data, not the position, is what SaveVouchers stores as TransType: 0 for output tax,
    // 1 for input tax.
    m_taxType->addItem(text("TAXIN"), 1);
    m_taxType->setCurrentIndex(0);
    ZQFillGLBookCombo(m_book, ds);
    // With no books there is no selection, book() returns an empty string and CheckEntries refuses
    // to go on.
    m_book->setCurrentIndex(m_book->count() > 0 ? 0 : -1);
    m_switches = ZQReadLedgerSwitches(ds);
    m_format->SetDataSource(&ds);
    m_docs->SetDataSource(&ds);
    const auto& dims = ZQLedgerDimensions();

    int col = 0;
    m_format->InsertColumn(col++, text("ACCOUNTCODE"), 80, GRID_PICK);
    m_format->InsertColumn(col++, text("ACCOUNTNAME"), 120, GRID_TEXT_LOCKED);
    // The counter isn't advanced here because the choices below are added by the same column
    // number; it moves on after them.
    m_format->InsertColumn(col, text("FORMAT"), 70, GRID_CHOICE, QString(), 15);
    m_format->AddComboData(col, QStringLiteral("Description,X,100"));
    // The order must follow Taken: the cell is read back as a number and indexes the amounts, 0
    // before tax, 1 tax, 2 total.
    for (const char* entry : {"BEFORE_TAX", "TAX", "SUMAMOUNT"})
        m_format->AddComboData(col, text(entry));
    ++col;
    for (size_t i = 0; i < dims.size(); ++i) {
        if (!m_switches.on[i])
            continue;
        m_fDim[i] = m_format->InsertColumn(col++, text(dims[i].caption), 70, GRID_CHOICE, QString(), 15);
        m_format->AddComboData(m_fDim[i], QStringLiteral("Description,X,100"));
        // No comes before yes because SaveVouchers takes the document's dimension code only when
        // this cell reads 1.
        m_format->AddComboData(m_fDim[i], text("FALSE_EDISC"));
        m_format->AddComboData(m_fDim[i], text("TRUE_EDISC"));
    }
    m_fSide = m_format->InsertColumn(col++, text("TYPE"), 60, GRID_CHOICE, QString(), 15);
    // Debit is 0 and credit 1. A cell left blank also reads as 0 and so counts as debit.
    m_format->AddComboData(m_fSide, QStringLiteral("Type,X,100"));
    m_format->AddComboData(m_fSide, text("DEBIT"));
    m_format->AddComboData(m_fSide, text("CREDIT"));
    m_format->SetLineColor(0xEAF1FF);

    col = 0;
    m_docs->InsertColumn(col++, text("DOCNO"), 80, GRID_TEXT);
    m_docs->InsertColumn(col++, text("DOCDATE"), 70, GRID_DATE);
    for (size_t i = 0; i < dims.size(); ++i) {
        if (!m_switches.on[i])
            continue;
        m_dDim[i] = m_docs->InsertColumn(col++, text(dims[i].caption), 70, GRID_LIST);
        m_docs->AddComboData(m_dDim[i], QStringLiteral("Code,Code,50^%1,Name,150").arg(QString::fromLatin1(dims[i].listName)));
        m_docs->AddComboData(m_dDim[i], QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(dims[i].table)));
        m_docs->AddComboData(m_dDim[i], QStringLiteral("Code"));
    }
    const int dec = ZQApp().AmountPoint;
    // Number and date take positions 0 and 1, so with two dimensions switched on the amounts stand
    // at 4, 5 and 6, and with none at 2, 3 and 4.
    m_dAmount = m_docs->InsertColumn(col++, text("AMOUNT"), 70, GRID_AMOUNT, QString(), dec);
    m_dTax = m_docs->InsertColumn(col++, text("TAX"), 70, GRID_AMOUNT, QString(), dec);
    m_dTotal = m_docs->InsertColumn(col++, text("TOTAL"), 70, GRID_AMOUNT, QString(), dec);
    m_docs->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_docs->SetLineColor(0xE8F3FF);
}

// F2 and F5 are consumed here, other keys go on to the base class. F5 runs the checks without
// saving and says nothing when they pass.
void CGLFrmSuperJournal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        ContinueLine();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        CheckEntries();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

QString CGLFrmSuperJournal::book() const { return m_book->currentData().toString(); }

void CGLFrmSuperJournal::tell(const QString& message)
{
    ZQUi().MessageBox(this, message, ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

// Puts a chosen account into a format row. A cancelled list, a heading account or one without
// ledger access leaves the row as it was.
void CGLFrmSuperJournal::PickFormatAccount(int row)
{
    CQAccountList list(this, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // While the cell is being edited its typed text is still in the editor, so the list is opened
    // with that and not with the older cell content.
    list.SetTypedText(m_format->IsEditing() ? m_format->GetControlData() : m_format->GetData(FCOL_ACCOUNT, row));
    if (!list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        return;
    const ZQAccountRules a = ZQReadAccountRules(DataSource(), list.PickedCode());
    if (a.isHeader == 1) {
        tell(text("CANNOT_DO_TITLE_GL"));
        return;
    }
    if (a.isGLAccess == 0) {
        tell(text("CANNOT_DO_TITLEGL"));
        return;
    }
    // An open editor gets the code as well as the cell, so the two don't disagree when editing
    // ends.
    if (m_format->IsEditing())
        m_format->SetControlData(list.PickedCode());
    m_format->SetData(list.PickedCode(), FCOL_ACCOUNT, row);
    m_format->SetData(ZQMasterName(ZQNameKind::Account, list.PickedName1(), list.PickedName2()), FCOL_NAME, row);
}

// The number is looked up within the selected book and Source 0, the values SaveVouchers writes.
// The same number in another book doesn't count, so the answer changes with the book box.
bool CGLFrmSuperJournal::isStoredVoucher(const QString& docNo) const
{
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT DocNo FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                   {docNo, book()})
        && !rs.IsEOF();
}

// Keeps before tax + tax = total on the edited row, the equation CheckEntries insists on. Leaving
// a cell without a commit only refreshes the totals.
void CGLFrmSuperJournal::onDocGrid(int code, int col, int row)
{
    if (code == GN_TOTALS || code == GN_ROWS_CHANGED) {
        ComputeTotals();
        return;
    }
    if (code != GN_CELL_COMMITTED && code != GN_CELL_LEFT)
        return;
    if (code == GN_CELL_COMMITTED) {
        const double amount = MoneyValue(m_docs->GetData(m_dAmount, row), 2);
        const double tax = MoneyValue(m_docs->GetData(m_dTax, row), 2);
        const double total = MoneyValue(m_docs->GetData(m_dTotal, row), 2);
        // A number already stored is cleared at once. A number repeated within the grid isn't
        // noticed here; CheckEntries finds it.
        if (col == DCOL_DOCNO) {
            const QString docNo = m_docs->GetData(DCOL_DOCNO, row).trimmed();
            if (!docNo.isEmpty() && isStoredVoucher(docNo)) {
                tell(text("DUPLICATE_DOCNO"));
                m_docs->SetData(QString(), DCOL_DOCNO, row);
            }
        } else if (col == m_dAmount || col == m_dTax) {
            // The tax is never derived: a new amount or tax changes the total, a new total changes
            // the amount. With 100.00 and 7.00 the total becomes 107.00; typing 214.00 as the
            // total then sets the amount to 207.00 and leaves the tax at 7.00.
            m_docs->SetData(MoneyType(ZQRound(amount + tax, 2), 2), m_dTotal, row);
        } else if (col == m_dTotal) {
            m_docs->SetData(MoneyType(ZQRound(total - tax, 2), 2), m_dAmount, row);
        }
    }
    ComputeTotals();
}

void CGLFrmSuperJournal::ComputeTotals()
{
    const int dec = ZQApp().AmountPoint;
    double sums[3] = {0, 0, 0};
    const int cols[3] = {m_dAmount, m_dTax, m_dTotal};
    for (int r = 0; r < m_docs->GetRecordCount(); ++r) {
        // Rows without a number are left out here just as saving leaves them out, so the totals
        // shown are those of the vouchers to be written.
        if (m_docs->GetData(DCOL_DOCNO, r).trimmed().isEmpty())
            continue;
        for (int i = 0; i < 3; ++i)
            sums[i] += MoneyValue(m_docs->GetData(cols[i], r), 2);
    }
    const int ids[3] = {IDC_AMOUNT_TOTAL, IDC_TAX_TOTAL, IDC_SUM_TOTAL};
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(ids[i], MoneyType(ZQRound(sums[i], dec), dec));
}

// Fills an empty row from the one above it: the next number, the date and the dimension codes, but
// not the amounts. It does nothing on the first row or on a row that already has a number.
void CGLFrmSuperJournal::ContinueLine()
{
    const int row = m_docs->GetSelectRow();
    if (row <= 0 || !m_docs->GetData(DCOL_DOCNO, row).trimmed().isEmpty())
        return;
    const QString above = m_docs->GetData(DCOL_DOCNO, row - 1).trimmed();
    QString next = above;
    XHighRunning(next);
    // XHighRunning changes the text in place; if it comes back the same there is no next number,
    // and using it would repeat the one above.
    if (next == above) {
        tell(text("LIST_LAST_NOT_RUNNING"));
        return;
    }
    m_docs->SetData(next, DCOL_DOCNO, row);
    m_docs->SetData(m_docs->GetData(DCOL_DATE, row - 1), DCOL_DATE, row);
    // A dimension that is switched off has no column, marked by a negative position.
    for (int c : m_dDim)
        if (c >= 0)
            m_docs->SetData(m_docs->GetData(c, row - 1), c, row);
    // The selected row may be the one just behind the last record; it then needs a row appended
    // after it for entry to go on.
    if (row == m_docs->GetRecordCount())
        m_docs->AppendRow();
    m_docs->Select(m_dAmount, row);
}

// Stops at the first failure and writes nothing. Each refusal is told to the user except an empty
// document grid, which returns false without a message.
bool CGLFrmSuperJournal::CheckEntries()
{
    if (book().isEmpty()) {
        tell(text("INSERT_BOOKNO"));
        return false;
    }
    bool anyFormat = false;
    for (int r = 0; r < m_format->GetRecordCount(); ++r)
        anyFormat = anyFormat || !m_format->GetData(FCOL_ACCOUNT, r).trimmed().isEmpty();
    if (!anyFormat) {
        tell(text("LINK_GL_FORMAT"));
        return false;
    }
    if (m_docs->GetRecordCount() == 0)
        return false;
    CQDataSource& ds = DataSource();
    double debit = 0, credit = 0;
    QSet<QString> numbers;
    for (int r = 0; r < m_docs->GetRecordCount(); ++r) {
        const QString docNo = m_docs->GetData(DCOL_DOCNO, r).trimmed();
        if (docNo.isEmpty())
            continue;
        // Filled in the order of Taken, so that a format line's choice can index it directly.
        const double amounts[3] = {MoneyValue(m_docs->GetData(m_dAmount, r), 2), MoneyValue(m_docs->GetData(m_dTax, r), 2),
                                   MoneyValue(m_docs->GetData(m_dTotal, r), 2)};
        // Tested again although the grid fills the amounts in: the saved total goes into the
        // voucher while its lines may take the other two.
        if (!ZQMoneyEqual(amounts[TakeBeforeTax] + amounts[TakeTax], amounts[TakeTotal], 2)) {
            tell(QStringLiteral("%1  %2 %3").arg(text("DOCNO"), docNo, text("AMOUNT_NOT_VALID")));
            return false;
        }
        // One voucher per number and book: neither twice in the list nor over a stored one.
        if (numbers.contains(docNo) || isStoredVoucher(docNo)) {
            tell(QStringLiteral("%1  %2 %3").arg(text("DOCNO"), docNo, text("DUPLICATE_DOCNO")));
            return false;
        }
        numbers.insert(docNo);
        // Vouchers go only into open periods, as on the journal voucher.
        const QString date = XDateToStore(m_docs->GetData(DCOL_DATE, r));
        // The empty test comes first, so no period is looked up for a date that could not be
        // converted.
        if (date.isEmpty() || !ZQIsPeriodOpen(ds, date)) {
            tell(QStringLiteral("%1  %2 %3").arg(text("DOCNO"), docNo, text("DATE_CLOSE_PERIOD")));
            return false;
        }
        // Tries out the lines that saving will write. With total on debit, before tax and tax on
        // credit, a document of 100.00, 7.00 and 107.00 adds 107.00 to debit and 100.00 + 7.00 to
        // credit.
        for (int f = 0; f < m_format->GetRecordCount(); ++f) {
            if (m_format->GetData(FCOL_ACCOUNT, f).trimmed().isEmpty())
                continue;
            // The bounds keep the index inside the three amounts: a blank cell reads as 0 and
            // takes the amount before tax, a 5 would be held at 2. SaveVouchers applies the same
            // bounds, so both see the same amounts.
            const int taken = qBound(0, m_format->GetData(FCOL_AMOUNT, f).trimmed().toInt(), 2);
            (m_format->GetData(m_fSide, f).trimmed().toInt() == 1 ? credit : debit) += amounts[taken];
        }
    }
    if (!ZQMoneyEqual(debit, credit, 2)) {
        tell(text("MSG_CREDIT_NOTEQUAL_DEBIT"));
        return false;
    }
    return true;
}

// Runs the checks, writes all vouchers in one unit of work, then empties the document grid. The
// format grid is kept, ready for the next batch. On failure the documents stay in the grid to be
// corrected and saved again.
bool CGLFrmSuperJournal::SaveVouchers()
{
    if (!CheckEntries())
        return false;
    CQDataSource& ds = DataSource();
    const QString bookCode = book();
    const QString description = GetDlgItemText(IDC_DESCRIPTION);
    const int taxType = m_taxType->currentData().toInt();
    // A PostOnSave of 0 or more overrides the AutoPostGL option, which counts as 0 when not set.
    // The value goes into IsConfirm on the voucher and its lines, and 1 also starts the period
    // processing below.
    const int confirm = PostOnSave >= 0 ? PostOnSave : ZQSide::ConfigOption(ds, "AutoPostGL", 0);
    const QString creator = ZQApp().UserCode.left(10);
    const auto& dims = ZQLedgerDimensions();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // Taken once before the loop, so all tax rows of the batch carry the same creation time.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
        for (int r = 0; r < m_docs->GetRecordCount(); ++r) {
            const QString docNo = m_docs->GetData(DCOL_DOCNO, r).trimmed();
            if (docNo.isEmpty())
                continue;
            const QString date = XDateToStore(m_docs->GetData(DCOL_DATE, r));
            const double amounts[3] = {MoneyValue(m_docs->GetData(m_dAmount, r), 2),
                                       MoneyValue(m_docs->GetData(m_dTax, r), 2),
                                       MoneyValue(m_docs->GetData(m_dTotal, r), 2)};
            // The voucher's amount is the document total, whatever amounts its format lines take.
            // An insert that doesn't write exactly one row returns false, which ends the unit as
            // failed.
            if (ds.Execute(QStringLiteral("INSERT INTO ZQTrans (BookCode, DocDate, DocNo, Amount, FAmount, MyDescription, "
                                          "TransType, IsConfirm, BatchNo, Source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'GLNULL', 0)"),
                           {bookCode, date, docNo, amounts[TakeTotal], amounts[TakeTotal], description, taxType, confirm})
                != 1)
                return false;
            for (int f = 0; f < m_format->GetRecordCount(); ++f) {
                const QString account = m_format->GetData(FCOL_ACCOUNT, f).trimmed().toUpper();
                if (account.isEmpty())
                    continue;
                const double value = amounts[qBound(0, m_format->GetData(FCOL_AMOUNT, f).trimmed().toInt(), 2)];
                const bool isCredit = m_format->GetData(m_fSide, f).trimmed().toInt() == 1;
                QStringList columns{"DocNo", "BookCode", "DocDate", "AccountCode", "Debit", "Credit", "IsConfirm",
                                    "LineNumber", "BatchNo", "Source"};
                QVariantList values{docNo, bookCode, date, account, isCredit ? 0.0 : value, isCredit ? value : 0.0,
                                    confirm, f, QStringLiteral("GLNULL"), 0};
                for (size_t i = 0; i < dims.size(); ++i) {
                    // Two conditions must hold: the dimension has a column, and this format line
                    // asks for it. A document with no code for it then leaves the column out of
                    // the insert altogether.
                    if (m_fDim[i] < 0 || m_format->GetData(m_fDim[i], f).trimmed().toInt() != 1)
                        continue;
                    const QString code = m_docs->GetData(m_dDim[i], r).trimmed();
                    if (code.isEmpty())
                        continue;
                    // Name and value are appended together to keep both lists aligned. Column
                    // names can't be bound as parameters, so they come from the dimension table,
                    // while the code typed in the grid is bound.
                    columns << QString::fromLatin1(dims[i].column);
                    values << code;
                }
                QStringList marks;
                // One mark per column: ten for the fixed columns, eleven when one dimension has
                // been added.
                for (int i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                if (ds.Execute(QStringLiteral("INSERT INTO ZQTransSub (%1) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                               values)
                    != 1)
                    return false;
            }
            // Input and output tax go to different tables. The input row has a supplier column in
            // place of the customer's, and one more date, TaxDate2.
            const bool input = taxType == 1;
            const QString taxSql =
                input ? QStringLiteral("INSERT INTO ZQInputTax (DocNo, DocDate, SaveFrom, ApCode, Process, CreatorCode, "
                                       "CreateDateTime, BookCode, Source, TaxNo, TaxDate, TaxDate2, ShortTaxDesc, TaxRate, "
                                       "BeforeTaxAmount, TaxAmount, LineNumber) VALUES (?, ?, -1, '', 1, ?, ?, ?, 0, ?, ?, ?, "
                                       "?, ?, ?, ?, 0)")
                      : QStringLiteral("INSERT INTO ZQOutputTax (DocNo, DocDate, SaveFrom, ArCode, Process, CreatorCode, "
                                       "CreateDateTime, BookCode, Source, TaxNo, TaxDate, ShortTaxDesc, TaxRate, "
                                       "BeforeTaxAmount, TaxAmount, LineNumber) VALUES (?, ?, -1, '', 1, ?, ?, ?, 0, ?, ?, ?, "
                                       "?, ?, ?, 0)");
            // Must follow the question marks of the chosen statement: twelve values for input tax,
            // eleven for output tax. The voucher's own number and date double as the tax number
            // and tax date.
            QVariantList taxValues{docNo, date, creator, now, bookCode, docNo, date};
            if (input)
                taxValues << date;
            taxValues << description << ZQApp().TaxRate << amounts[TakeBeforeTax] << amounts[TakeTax];
            if (ds.Execute(taxSql, taxValues) != 1)
                return false;
            // Comes after the inserts because it works on the voucher by number, date and book,
            // and inside the unit, so that a result other than 1 fails the whole batch and not
            // just this voucher.
            if (confirm == 1) {
                CGLAutoProcess periods(&ds);
                periods.SetAmountDecimals(ZQApp().AmountPoint);
                if (periods.OnProcessPeriod(docNo, date, bookCode, 0) != 1)
                    return false;
            }
        }
        return true;
    });
    if (!ok)
        return false;
    m_docs->DeleteContents();
    // The total labels are blanked separately, so they don't go on showing the sums of the batch
    // just saved.
    for (int id : {IDC_AMOUNT_TOTAL, IDC_TAX_TOTAL, IDC_SUM_TOTAL})
        SetDlgItemText(id, QString());
    ZQUi().MessageBox(this, text("MSG_SAVE_COMPLETE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
