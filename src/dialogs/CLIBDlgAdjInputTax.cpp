/*
 * Lists input tax rows by document date, tax date and supplier code, and saves changes to their
 * tax group and filing date. LoadInputTaxRows turns the range fields into a query with bound
 * values and fills the grid, keeping each row's RowOrder in a hidden column. SaveInputTaxRows uses
 * that RowOrder to update the same rows in one transaction. ResetAllFilingDates works apart from
 * the grid and the ranges, straight on the whole table. OnInitDialog must run first, since it
 * creates the grid columns the other methods use.
 */
#include "CLIBDlgAdjInputTax.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgAdjInputTax);

namespace {
// A date field's text as a bound value: null (matching nothing) for a text
// that is no date, so that a mistyped date never widens the list.
QVariant dateValue(const QString& shown)
{
    // In SQL a comparison with null is never true, so "TaxDate = ?" bound to null finds no row.
    // Leaving the condition out would list every date instead.
    const QString stored = XDateToStore(shown);
    return stored.isEmpty() ? QVariant() : QVariant(stored);
}

// "Column = from" or "Column BETWEEN from AND to"; nothing when from is empty.
void addRange(QStringList& where, QVariantList& params, const QString& column, const QString& from,
              const QString& to, bool date)
{
    if (from.trimmed().isEmpty())
        return;
    const QVariant a = date ? dateValue(from) : QVariant(from.trimmed());
    if (to.trimmed().isEmpty()) {
        where << column + QStringLiteral(" = ?");
        params << a;
    } else {
        where << column + QStringLiteral(" BETWEEN ? AND ?");
        params << a << (date ? dateValue(to) : QVariant(to.trimmed()));
    }
}

// Shows the wait cursor while it lives.
struct WaitCursor {
    // Each cursor set here is taken off the stack again by the destructor, also on an early
    // return.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

CLIBDlgAdjInputTax::CLIBDlgAdjInputTax(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("ADJINPUTTAX$ปรับปรุงภาษีซื้อสินค้า"));
    resize(900, 560);
    auto* top = new QVBoxLayout(this);
    auto* ranges = new QGridLayout;
    top->addLayout(ranges);
    auto field = [this](int id) { return RegisterControlT(id, new CBMergeEdit(this, id)); };
    m_DocDateFrom = field(1398);
    m_DocDateTo = field(1399);
    m_TaxDateFrom = field(1400);
    m_TaxDateTo = field(1402);
    m_ApCodeFrom = field(1010);
    m_ApCodeTo = field(1011);
    const struct {
        const char* label;
        CBMergeEdit* from;
        CBMergeEdit* to;
    } rows[] = {{"DOCDATE$พิมพ์จากรหัส", m_DocDateFrom, m_DocDateTo},
                {"TAXDATE$พิมพ์จากรหัส", m_TaxDateFrom, m_TaxDateTo},
                {"AP_REP_FROM_APCODE$พิมพ์จากรหัสเจ้าหนี้:", m_ApCodeFrom, m_ApCodeTo}};
    int r = 0;
    for (const auto& row : rows) {
        ranges->addWidget(new QLabel(ZQCaption(QString::fromUtf8(row.label)), this), r, 0);
        ranges->addWidget(row.from, r, 1);
        ranges->addWidget(new QLabel(ZQCaption(QStringLiteral("TO$")), this), r, 2);
        ranges->addWidget(row.to, r, 3);
        ++r;
    }
    auto* actions = new QVBoxLayout;
    ranges->addLayout(actions, 0, 4, 3, 1);
    connect(ZQAddButton(this, this, actions, 1388, ZQRes(QStringLiteral("ADJTAX_PROCESS"))), &QPushButton::clicked, this,
            [this] { LoadInputTaxRows(); });
    connect(ZQAddButton(this, this, actions, 1987, ZQRes(QStringLiteral("UPDATE"))), &QPushButton::clicked, this,
            [this] { SaveInputTaxRows(); });

    // Takes up control id 1025 without being seen; the grid itself is registered under 12345.
    auto* place = RegisterControlT(1025, new QLabel(this));
    place->hide();
    m_Grid = RegisterControlT(12345, new CBInputListWnd(this, 12345));
    top->addWidget(m_Grid, 1);

    auto* reset = new QHBoxLayout;
    top->addLayout(reset);
    connect(ZQAddButton(this, this, reset, 1390, ZQRes(QStringLiteral("ADJTAX_UPDATE_FILING"))), &QPushButton::clicked,
            this, [this] { ResetAllFilingDates(); });
    reset->addWidget(new QLabel(ZQRes(QStringLiteral("ADJTAX_UPDATE_FILING_NOTE")), this), 1);

    // Both supplier fields share one handler, which tells them apart by the control passed in.
    // Only the lookup is handled here; for every other code it returns false.
    for (CBMergeEdit* f : {m_ApCodeFrom, m_ApCodeTo})
        f->SetNotifyHandler([this](CBMergeEdit* e, int code) {
            if (code != FN_LOOKUP)
                return false;
            if (e == m_ApCodeFrom)
                PickSupplierFrom();
            else
                PickSupplierTo();
            return true;
        });
}

CLIBDlgAdjInputTax::~CLIBDlgAdjInputTax() = default;

bool CLIBDlgAdjInputTax::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const int ad = ZQDlgAmountDecimals();
    // Only the tax group and the filing date (ColTaxDate2) can be edited, and these are the two
    // columns SaveInputTaxRows writes. Unlocking another column would not get it saved.
    m_Grid->InsertColumn(ColTaxNo, ZQRes(QStringLiteral("NO_BILL")), 80, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColTaxDate, ZQRes(QStringLiteral("TAXDATE")), 100, GRID_DATE_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColDesc, ZQRes(QStringLiteral("DESCRIPTION")), 110, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColRate, ZQRes(QStringLiteral("RATE")), 60, GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColBase, ZQRes(QStringLiteral("BEFORE_TAX")), 80, GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColTax, ZQRes(QStringLiteral("SUM_TAX")), 80, GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColGroup, ZQRes(QStringLiteral("TAX_GROUP")), 50, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColTaxDate2, ZQRes(QStringLiteral("TAXDATE2")), 90, GRID_DATE, QString(), 999, 1);
    // Holds the key of the stored row. The save finds its row by this value and not by the line's
    // position or tax number.
    m_Grid->InsertShadowColumn(ShadowRowOrder, QStringLiteral("RowOrder"));
    m_Grid->SetLineColor(0xECFFFF);
    // The lines are the stored rows: the user edits them, never adds any.
    m_Grid->ModifyStyle(0, GRID_NO_APPEND);
    m_Grid->SetAllowRowDelete(false);

    for (CBMergeEdit* f : {m_DocDateFrom, m_DocDateTo, m_TaxDateFrom, m_TaxDateTo})
        f->InitialDate(0, 2);
    CQDataSource& ds = DataSource();
    m_ApCodeFrom->InitialLink(0, &ds, QString(), QStringLiteral("Code"), QString());
    m_ApCodeTo->InitialLink(0, &ds, QString(), QStringLiteral("Code"), QString());
    return true;
}

// Fills the field with the code of the record chosen and moves on to next with its text selected,
// ready to be typed over. When nothing is chosen, the field and the focus are left alone.
void CLIBDlgAdjInputTax::pickSupplier(CBMergeEdit* field, CBMergeEdit* next)
{
    CQRowset rs(DataSource());
    CExQList list(this);
    if (list.Browse2(rs, QStringLiteral("ApTransConfig"), QString()) && !rs.IsEOF()) {
        field->SetData(rs.GetFieldValue("Code"));
        next->setFocus();
        if (next->lineEdit())
            next->lineEdit()->selectAll();
    }
    rs.Close();
}

void CLIBDlgAdjInputTax::PickSupplierFrom()
{
    pickSupplier(m_ApCodeFrom, m_ApCodeTo);
    if (m_ApCodeFrom->lineEdit())
        m_ApCodeFrom->lineEdit()->selectAll();
}

// The field is also its own next, because no further supplier field follows; the focus stays on
// it.
void CLIBDlgAdjInputTax::PickSupplierTo() { pickSupplier(m_ApCodeTo, m_ApCodeTo); }

// The conditions are joined by AND, and with all ranges empty the whole table is listed. The
// hidden RowOrder must be filled for each line, or the save could not find the row again.
void CLIBDlgAdjInputTax::LoadInputTaxRows()
{
    QStringList where;
    QVariantList params;
    addRange(where, params, QStringLiteral("DocDate"), m_DocDateFrom->GetData(), m_DocDateTo->GetData(), true);
    addRange(where, params, QStringLiteral("TaxDate"), m_TaxDateFrom->GetData(), m_TaxDateTo->GetData(), true);
    addRange(where, params, QStringLiteral("ApCode"), m_ApCodeFrom->GetData(), m_ApCodeTo->GetData(), false);
    QString sql = QStringLiteral("SELECT * FROM ZQInputTax");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY RowOrder");

    // Emptied before the query runs, so a query that fails leaves an empty grid and not the rows
    // of the former ranges.
    m_Grid->DeleteContents();
    m_Grid->Redraw();
    const int ad = ZQDlgAmountDecimals();
    TRACEERR_OFF;
    CQRowset rs(DataSource());
    const bool opened = rs.Open(sql, params);
    TRACEERR_ON;
    if (opened) {
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The index is taken before AppendRow, which makes room for the next record; taking it
            // afterwards would put the values on the wrong line.
            const int row = m_Grid->GetRecordCount();
            m_Grid->SetData(rs.GetFieldValue("TaxNo"), ColTaxNo, row);
            m_Grid->SetData(XDateToShow(rs.GetFieldValue("TaxDate")), ColTaxDate, row);
            m_Grid->SetData(rs.GetFieldValue("ShortTaxDesc"), ColDesc, row);
            m_Grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("TaxRate"), ad), ad), ColRate, row);
            m_Grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), ad), ad), ColBase, row);
            m_Grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), ad), ad), ColTax, row);
            m_Grid->SetData(rs.GetFieldValue("TaxGroup"), ColGroup, row);
            m_Grid->SetData(rs.GetFieldValue("TaxDate2"), ColTaxDate2, row);
            m_Grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShadowRowOrder, row);
            m_Grid->AppendRow();
        }
    }
    rs.Close();
    m_Grid->Redraw();
}

// Saves all lines or none: one failed line undoes the updates of all the others. Returns true only
// after a successful commit, and the user gets a message either way.
bool CLIBDlgAdjInputTax::SaveInputTaxRows()
{
    int failed = 0;
    {
        WaitCursor wait;
        m_Grid->Select(ColTaxDate2, 0);
        CQDataSource& ds = DataSource();
        CQUnitOfWork unit(ds);
        TRACEERR_OFF;
        for (int line = 0; line < m_Grid->GetRecordCount(); ++line) {
            // A line without a tax number is passed over and doesn't count as a failure.
            if (m_Grid->GetData(ColTaxNo, line).trimmed().isEmpty())
                continue;
            QString filing = m_Grid->GetData(ColTaxDate2, line);
            // A blank filing date is saved as the tax date. A line with tax date 15 March and no
            // filing date is stored with 15 March in both.
            if (filing.trimmed().isEmpty())
                filing = m_Grid->GetData(ColTaxDate, line);
            const int rowOrder = ZQIntText(m_Grid->GetShadowData(ShadowRowOrder, line));
            // A row gone since it was listed counts as not saved, like a failed statement.
            const long n = ds.Execute(QStringLiteral("UPDATE ZQInputTax SET TaxDate2 = ?, TaxGroup = ? WHERE RowOrder = ?"),
                                      {dateValue(filing), m_Grid->GetData(ColGroup, line), rowOrder});
            if (n <= 0) {
                ++failed;
                // The loop goes on after a failure, but the unit is marked as failed and nothing
                // of it will be kept.
                unit.Fail();
            }
        }
        TRACEERR_ON;
        // A commit that fails is counted as a failure, so the user is told that nothing was saved.
        // The rollback branch is for lines that failed before any commit was tried.
        if (failed == 0 && !unit.Commit())
            failed = 1;
        else if (failed > 0)
            unit.Rollback();
    }
    if (failed > 0) {
        AfxMessageBox(ZQRes(QStringLiteral("SAVEDETAIL_NOTCOMPLETE")), MB_OK | MB_ICONERROR);
        return false;
    }
    AfxMessageBox(ZQRes(QStringLiteral("COMPLETE_DONE")), MB_OK);
    return true;
}

// Overwrites the filing date of every row in the table, including dates entered by hand, whatever
// the ranges or the grid show; hence the question first.
void CLIBDlgAdjInputTax::ResetAllFilingDates()
{
    if (AfxMessageBox(ZQRes(QStringLiteral("ADJTAX_CONFIRM")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    long n = 0;
    {
        WaitCursor wait;
        TRACEERR_OFF;
        n = DataSource().Execute(QStringLiteral("UPDATE ZQInputTax SET TaxDate2 = TaxDate"));
        TRACEERR_ON;
    }
    // Only a negative result is an error. Zero means the table had no rows to change, whereas in
    // SaveInputTaxRows zero means that a listed row is gone.
    if (n < 0)
        AfxMessageBox(ZQRes(QStringLiteral("SAVEDETAIL_NOTCOMPLETE")), MB_OK | MB_ICONERROR);
}
