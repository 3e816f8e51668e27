/*
 * Lists the stock lines of a period with a tick for each and stores the ticks as the IsLockCost
 * mark. The period number drives the rest: OnSpin and typing both lead to OnPeriodChanged, which
 * fills the two dates, and OnShowList reads the lines between those dates. OnSelectAll changes
 * only the grid; nothing reaches the database before OnSave, which writes all rows in one unit of
 * work. ZQStockKindText, which names the kind of a line, also serves the grid of
 * CICDlgBehindIndex.
 */
#include "CICDlgLockCost.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQRecalcSupport.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

ZQ_REGISTER_VIEW(CICDlgLockCost);

// Looks the kind up in a table built on the first call and translates the key it finds. The
// numbers have gaps, such as 14 to 19; a kind that is not in the table gives an empty text.
QString ZQStockKindText(int kind)
{
    static const QHash<int, const char*> keys = {
        {0, "BALANCEFIRST"}, {1, "IC_FINISHGOODS"}, {2, "BUY_ITEM"},   {3, "DEBITNOTE2_APCODE"}, {4, "SALE_ITEM"},
        {5, "BILL_RETURNED"}, {6, "DEBITNOTE1_ARCODE"}, {7, "20008"}, {8, "80004"},  {9, "IC_ISSUERET"},
        {10, "UPDATE_ADD"},  {11, "UPDATE_SUB"},      {12, "TRANSTER_IN"}, {13, "TRANSTER_OUT"}, {20, "BILL_SO"},
        {21, "PO_ORDER"},    {22, "30020"},           {30, "20203"},  {31, "20025"}};
    const char* key = keys.value(kind, nullptr);
    return key ? ZQRes(QLatin1String(key)) : QString();
}

CICDlgLockCost::CICDlgLockCost(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("81100$ปิดงวดสินค้า"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_PERIOD_LABEL, new QLabel(QStringLiteral("PERIOD_AT$งวดที่"), this)), 0, 0);
    m_period = RegisterControlT(IDC_PERIOD, new CBMergeEdit(this, IDC_PERIOD));
    lay->addWidget(m_period, 0, 1);
    auto* up = RegisterControlT(IDC_SPIN_UP, new QToolButton(this));
    auto* down = RegisterControlT(IDC_SPIN_DOWN, new QToolButton(this));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setToolTip(ZQRes(QStringLiteral("PERIOD_SPIN_NEXT")));
    down->setToolTip(ZQRes(QStringLiteral("PERIOD_SPIN_PREVIOUS")));
    lay->addWidget(up, 0, 2);
    lay->addWidget(down, 0, 3);
    lay->addWidget(RegisterControlT(IDC_FROM_LABEL, new QLabel(QStringLiteral("GL_FROM_DATE$จากวันที่"), this)), 1, 0);
    m_from = RegisterControlT(IDC_FROM_DATE, new CBMergeEdit(this, IDC_FROM_DATE));
    lay->addWidget(m_from, 1, 1);
    lay->addWidget(RegisterControlT(IDC_TO_LABEL, new QLabel(QStringLiteral("TODATE_OF_MONTH$ถึงวันที่"), this)), 1, 2);
    m_to = RegisterControlT(IDC_TO_DATE, new CBMergeEdit(this, IDC_TO_DATE));
    lay->addWidget(m_to, 1, 3);
    m_selectAll = RegisterControlT(IDC_SELECT_ALL, new QCheckBox(QStringLiteral("SELECT_ALL$เลือกทั้งหมด"), this));
    lay->addWidget(m_selectAll, 2, 0, 1, 2);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 3, 0, 1, 6);
    lay->addWidget(RegisterControlT(IDC_COUNT, new QLabel(this)), 4, 0, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 4, 2, 1, 4);
    auto* show = RegisterControlT(IDC_SHOW, new QPushButton(QStringLiteral("F9_SHOWITEM$แสดงรายการ"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("F5_SAVE$ประมวลผล"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("ESC_CLOSE$ปิด"), this));
    lay->addWidget(show, 5, 3);
    lay->addWidget(save, 5, 4);
    lay->addWidget(close, 5, 5);
    // The up arrow sends -1 and the down arrow 1, so the sign is the reverse of the change to the
    // period; OnSpin is written for that.
    connect(up, &QToolButton::clicked, this, [this] { OnSpin(-1); });
    connect(down, &QToolButton::clicked, this, [this] { OnSpin(1); });
    connect(show, &QPushButton::clicked, this, [this] { OnShowList(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    // toggled also fires when the box is changed from code, not only on a click.
    connect(m_selectAll, &QCheckBox::toggled, this, [this](bool on) { OnSelectAll(on); });
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { OnShowList(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { OnSave(); });
    resize(860, 520);
}

bool CICDlgLockCost::OnInitDialog()
{
    m_ds = ZQRecalcDataSource();
    // The start date comes only from the period, so the user cannot edit it. The end date stays
    // open and can be altered before listing.
    m_from->setEnabled(false);
    m_to->InitialDate(0, 8);
    m_grid->SetDataSource(m_ds);
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xDFEFFF);
    // Column 0 is the tick and holds the texts TRUE and FALSE, which OnShowList and OnSelectAll
    // write and OnSave compares.
    m_grid->InsertColumn(0, QStringLiteral("L"), 20, 6);
    m_grid->InsertColumn(1, ZQRes(QStringLiteral("DOCNO")), 80, 0);
    m_grid->InsertColumn(2, ZQRes(QStringLiteral("DOCDATE")), 80, 0);
    m_grid->InsertColumn(3, ZQRes(QStringLiteral("DATE_TYPE")), 90, 0);
    m_grid->InsertColumn(4, ZQRes(QStringLiteral("PRODUCTCODE")), 180, 0);
    m_grid->InsertColumn(5, ZQRes(QStringLiteral("SUM")), 80, 0x10);
    m_grid->InsertColumn(6, ZQRes(QStringLiteral("UNITCODE")), 100, 0);
    // OnSave takes the table to update from shadow 1; without it a row could not be traced to
    // where it came from.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(1, QStringLiteral("TableName"));
    if (m_period->lineEdit())
        connect(m_period->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnPeriodChanged(); });
    return true;
}

// A delta of 1 goes one period back, anything else one forward. From an empty field, forward gives
// 1 and back does nothing; from 5 they give 6 and 4. Going back stops at 0. Text that is not a
// number counts as 0.
void CICDlgLockCost::OnSpin(int delta)
{
    const QString text = m_period->GetData().trimmed();
    if (delta == 1) {
        if (text.isEmpty())
            return;
        m_period->SetData(QString::number(qMax(0, text.toInt() - 1)));
    } else {
        m_period->SetData(QString::number(text.isEmpty() ? 1 : text.toInt() + 1));
    }
    OnPeriodChanged();
}

// Looks up the dates of the period and fills both date fields. Blank or non-numeric text is looked
// up as period 0.
void CICDlgLockCost::OnPeriodChanged()
{
    if (!m_ds)
        return;
    QString start, stop;
    ZQRecalcPeriodDates(*m_ds, m_period->GetData().trimmed().toInt(), start, stop);
    // Only when both dates are missing is the period refused; all three fields are then cleared,
    // so no dates of an earlier period remain for OnShowList to use.
    if (start.isEmpty() && stop.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("PERIOD_LESSORMORE_INSERTNEW")));
        m_period->SetData(QString());
        m_from->SetData(QString());
        m_to->SetData(QString());
        m_period->setFocus();
        return;
    }
    m_from->SetData(start);
    m_to->SetData(stop);
}

// Empties the grid first, so a listing that stops early leaves no rows of another period for
// OnSave to write.
void CICDlgLockCost::OnShowList()
{
    m_grid->DeleteContents();
    if (!m_ds)
        return;
    if (m_period->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("PERIOD_LESSORMORE_INSERTNEW")));
        m_period->setFocus();
        return;
    }
    std::vector<ZQStockListRow> rows;
    // The dates are read from the fields, so a changed end date takes effect. The empty item asks
    // for the lines of all items.
    if (!ZQListStockLines(*m_ds, XDateLiteral(m_from->GetData(), 0), XDateLiteral(m_to->GetData(), 0), QString(), false, rows))
        return;
    m_progress->setRange(0, int(rows.size()));
    m_progress->setValue(0);
    const int qtyDigits = ZQApp().QtyPoint;
    for (const ZQStockListRow& r : rows) {
        const int row = m_grid->AppendRow();
        // mark serves here as a yes/no flag, ticked only when it is 1, whereas CICDlgBehindIndex
        // shows it as an order number.
        m_grid->SetData(r.mark == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 0, row);
        m_grid->SetData(r.docNo, 1, row);
        m_grid->SetData(r.docDate, 2, row);
        m_grid->SetData(ZQStockKindText(r.kind), 3, row);
        m_grid->SetData(r.itemCode + QLatin1Char('/') + GetItemName(r.itemCode), 4, row);
        m_grid->SetData(XMoneyFormat(r.qty, QStringLiteral("-"), QString(), qtyDigits), 5, row);
        m_grid->SetData(r.unit + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), r.unit), 6, row);
        m_grid->SetShadowData(QString::number(r.rowOrder), 0, row);
        m_grid->SetShadowData(r.table, 1, row);
        m_progress->setValue(m_progress->value() + 1);
    }
    SetDlgItemText(IDC_COUNT, ZQRes("TOTAL_LIST_COUNT").arg(rows.size()));
    m_progress->setValue(0);
}

// Sets the tick of the rows now in the grid. Rows listed later show their stored mark, whatever
// the state of this box.
void CICDlgLockCost::OnSelectAll(bool on)
{
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        m_grid->SetData(on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 0, r);
}

// Writes every row, changed or not, so a tick that was taken away is stored as 0. The first
// failure ends the loop and undoes all updates made before it.
void CICDlgLockCost::OnSave()
{
    if (!m_ds)
        return;
    bool ok = true;
    {
        CQUnitOfWork unit(*m_ds);
        for (int r = 0; r < m_grid->GetRecordCount() && ok; ++r) {
            // The table must be one of the stock line tables, whatever the grid holds.
            const QString table = ZQStockLineTable(m_grid->GetShadowData(1, r));
            // A row whose table name is not recognised fails the entire save instead of being
            // skipped.
            if (table.isEmpty()) {
                ok = false;
                break;
            }
            const int mark = m_grid->GetData(0, r) == QLatin1String("TRUE") ? 1 : 0;
            // Zero updated records still pass; only a negative result is an error.
            ok = m_ds->Execute(QStringLiteral("UPDATE %1 SET IsLockCost = ? WHERE DocNo = ?").arg(table),
                               {mark, m_grid->GetData(1, r)})
                >= 0;
        }
        // Finished inside the inner block, before the message box, so no transaction waits for the
        // user. A failed commit is reported like a failed update.
        if (!ok)
            unit.Rollback();
        else
            ok = unit.Commit();
    }
    AfxMessageBox(ok ? ZQRes(QStringLiteral("COMPLETE_BANG")) : ZQRes(QStringLiteral("FAIL_BANG")));
    // The grid is emptied whatever the outcome; after a failure the period has to be listed and
    // ticked again.
    m_grid->DeleteContents();
    m_progress->setValue(0);
    m_period->setFocus();
}
