/*
 * Recalculates the stock of a range of items within one unit of work and shows progress on two
 * bars and in a step list. Buttons reach the methods through OnCommand. Start turns the item
 * fields into codes with itemsOfRange, recalculates item by item, and commits at the end or rolls
 * the whole run back. Between items it lets waiting events in, which is how Stop can set m_stop
 * while the loop runs; m_running keeps out a second Start and a close meanwhile. Start and
 * ListStockPeriod fill the same step list, which ExportLog writes to a text file.
 */
#include "CICFrmStockReProcess.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CICDlgRecalcQueue.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CICFrmStockReProcess);

namespace {

using ReProcessForm = CICFrmStockReProcess;

// The controls as data: id, label key (or fixed caption), row, column.
enum Kind { KCode, KPeriod, KText, KCheck, KButton, KBar };
// One control of the upper area. The row and col give the layout cell of its label and the control
// goes into the next column, which is why the table uses columns 0 and 2.
struct ControlDef {
    int id;
    Kind kind;
    const char* label;
    int row, col;
};
const ControlDef kControls[] = {
    {ReProcessForm::IDC_FROM_ITEM, KCode, "FROM_ITEM", 0, 0},      {ReProcessForm::IDC_TO_ITEM, KCode, "TO_ITEM", 0, 2},
    {ReProcessForm::IDC_FROM_PERIOD, KPeriod, "FROM_PERIOD", 1, 0}, {ReProcessForm::IDC_TO_PERIOD, KPeriod, "TO_PERIOD", 1, 2},
    {ReProcessForm::IDC_PERIOD_DATE, KText, "PERIOD_DATE", 2, 0},   {ReProcessForm::IDC_SHOW_STEPS, KCheck, "SHOW_PROCESS_STEP", 3, 0},
    {ReProcessForm::IDC_COMPUTE_BALANCE, KCheck, "COMPUTE_BALANCE", 3, 2}, {ReProcessForm::IDC_TOTAL, KBar, "TOTAL_PROGRESS", 4, 0},
    {ReProcessForm::IDC_TRANS, KBar, "TRANS_PROGRESS", 4, 2},
};
// The buttons from left to right. A click passes the id to OnCommand, so a button added here also
// needs a case there.
const struct {
    int id;
    const char* key;
} kReProcessButtons[] = {{ReProcessForm::IDC_START, "START"},           {ReProcessForm::IDC_STOP, "STOP"},           {ReProcessForm::IDC_STOCK_PERIOD, "STOCK_PERIOD"},
                {ReProcessForm::IDC_IMPORT, "IMPORT_QUEUE"}, {ReProcessForm::IDC_EXPORT, "EXPORT_LOG"},   {ReProcessForm::IDC_CLOSE, "CLOSE"}};
// The step log's columns; the date and the quantity are captioned in the user's language.
const char* const kListColumns[] = {"REPROC_COL_ROW$ลำดับ", "AS_DATE", "REPROC_COL_DOCNO$เลขที่เอกสาร", "REPROC_COL_TRANS$รายการ", "QUANTITY",
                                    "REPROC_COL_TOTAL$ยอดรวม", "tr", "IsItem"};

} // namespace

// Builds the form from the two tables: the controls in layout rows 0 to 4, the buttons in row 5
// and the step list in row 6, which takes the spare height.
CICFrmStockReProcess::CICFrmStockReProcess() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("81001$ประมวลผลสต็อกใหม่"));
    auto* lay = new QGridLayout(this);
    for (const ControlDef& c : kControls) {
        const QString label = ZQRes(QString::fromLatin1(c.label));
        QWidget* w = nullptr;
        switch (c.kind) {
        case KCode: w = new CBMergeEdit(this, c.id); break;
        case KPeriod: {
            auto* s = new QSpinBox(this);
            // The box accepts 0 to 99 whatever periods exist. RefreshPeriodDates looks the dates
            // up, and Start refuses to run when either date comes back empty.
            s->setRange(0, 99);
            w = s;
            break;
        }
        case KText: {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            // Room for both dates whatever the font.
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 - 0000/00/00")) + 24);
            w = e;
            break;
        }
        case KCheck: w = new QCheckBox(label, this); break;
        case KBar: w = new QProgressBar(this); break;
        default: break;
        }
        RegisterControl(c.id, w);
        // A check box shows its caption itself, so it spans both columns and gets no separate
        // label.
        if (c.kind == KCheck) {
            lay->addWidget(w, c.row, c.col, 1, 2);
            continue;
        }
        // The label is registered under the control's id plus 20000, so the control 1449 has its
        // label at 21449 and both can be reached by id.
        lay->addWidget(RegisterControlT(c.id + 20000, new QLabel(label, this)), c.row, c.col);
        lay->addWidget(w, c.row, c.col + 1, 1, c.kind == KText ? 3 : 1);
    }
    m_total = GetDlgItemT<QProgressBar>(IDC_TOTAL);
    m_trans = GetDlgItemT<QProgressBar>(IDC_TRANS);
    auto* buttons = new QHBoxLayout;
    for (const auto& b : kReProcessButtons) {
        auto* p = RegisterControlT(b.id, new QPushButton(ZQRes(QString::fromLatin1(b.key)), this));
        const int id = b.id;
        connect(p, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        buttons->addWidget(p);
    }
    lay->addLayout(buttons, 5, 0, 1, 4);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(int(std::size(kListColumns)));
    QStringList headers;
    for (const char* h : kListColumns)
        headers << ZQCaption(QString::fromUtf8(h));
    m_list->setHeaderLabels(headers);
    // Only the text column (index 3) is shown. The hidden columns still hold their values, and
    // ExportLog reads the first six of them whether visible or not.
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->setColumnHidden(c, c != 3);
    lay->addWidget(m_list, 6, 0, 1, 4);
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    for (int id : {IDC_FROM_PERIOD, IDC_TO_PERIOD})
        connect(GetDlgItemT<QSpinBox>(id), &QSpinBox::valueChanged, this, [this] { RefreshPeriodDates(); });
}

void CICFrmStockReProcess::OnInitialUpdate()
{
    CQDataSource* ds = &DataSource();
    for (int id : {IDC_FROM_ITEM, IDC_TO_ITEM})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(0, ds, QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("Name1"));
    // The range starts at the period of the work date, or at period 1 when GetPeriod gives none
    // above zero, and runs to period 12.
    const int from = GetPeriod(ZQItemDocWorkDate());
    GetDlgItemT<QSpinBox>(IDC_FROM_PERIOD)->setValue(from > 0 ? from : 1);
    GetDlgItemT<QSpinBox>(IDC_TO_PERIOD)->setValue(12);
    CheckDlgButton(IDC_COMPUTE_BALANCE, false);
    CheckDlgButton(IDC_SHOW_STEPS, true);
    setIdle(true);
    // A spin box signals only a change of value, so the dates are also read here for the case
    // where setValue left the numbers as they were.
    RefreshPeriodDates();
}

void CICFrmStockReProcess::RefreshPeriodDates()
{
    CQRowset rs(DataSource());
    QString start, stop, ignored;
    // Each call gives the start and the stop of one period. The start is kept from the first
    // period and the stop from the last, and the other half of each pair is dropped.
    GetPeriodDates(rs, GetDlgItemT<QSpinBox>(IDC_FROM_PERIOD)->value(), start, ignored);
    GetPeriodDates(rs, GetDlgItemT<QSpinBox>(IDC_TO_PERIOD)->value(), ignored, stop);
    m_startDate = start;
    m_stopDate = stop;
    SetDlgItemText(IDC_PERIOD_DATE, start + QStringLiteral(" - ") + stop);
}

void CICFrmStockReProcess::setIdle(bool idle)
{
    EnableControl(IDC_START, idle);
    EnableControl(IDC_CLOSE, idle);
    EnableControl(IDC_STOP, !idle);
}

bool CICFrmStockReProcess::OnCommand(int id)
{
    switch (id) {
    case IDC_START: Start(); return true;
    case IDC_STOP: Stop(); return true;
    case IDC_STOCK_PERIOD: ListStockPeriod(); return true;
    case IDC_IMPORT: ImportQueue(); return true;
    case IDC_EXPORT: ExportLog(); return true;
    case IDC_CLOSE:
        // Closing is passed over during a run: Start is still on the call stack while its events
        // are processed and goes on using this form afterwards.
        if (!m_running && window())
            window()->close();
        return true;
    default: return false;
    }
}

void CICFrmStockReProcess::addLogRow(const QString& date, const QString& docNo, const QString& text, const QString& qty,
                                     const QString& total, bool isItem)
{
    // Rows are numbered from 1 by the count before the new row is added, so the numbering begins
    // again once the list is cleared. The last column keeps the item flag as 1 or 0.
    auto* row = new QTreeWidgetItem(QStringList{QString::number(m_list->topLevelItemCount() + 1), date, docNo, text, qty,
                                                total, QString(), isItem ? QStringLiteral("1") : QStringLiteral("0")});
    if (isItem)
        for (int c = 0; c < m_list->columnCount(); ++c)
            row->setForeground(c, Qt::red);
    m_list->addTopLevelItem(row);
}

// The stock items of the range typed: one code, a "+"-joined list (from an
// imported file), or from .. to; every stock item when both are empty.
QStringList CICFrmStockReProcess::itemsOfRange(QString* error)
{
    const QString from = GetDlgItemText(IDC_FROM_ITEM).trimmed(), to = GetDlgItemText(IDC_TO_ITEM).trimmed();
    // An item with no stock type counts as type 0 and so stays in the list; types 1 and 7 are left
    // out.
    QString sql = QStringLiteral("SELECT Code FROM ZQItem WHERE COALESCE(StockType, 0) NOT IN (1, 7)");
    QVariantList params;
    // A plus sign in the first field makes it a list, and the second field is then not looked at.
    // "A1+B2++C3" skips the empty part and gives three codes, with the condition Code IN (?,?,?).
    if (from.contains(QLatin1Char('+'))) {
        const QStringList codes = from.split(QLatin1Char('+'), Qt::SkipEmptyParts);
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            params << c.trimmed();
        }
        sql += QStringLiteral(" AND Code IN (%1)").arg(marks.join(QLatin1Char(',')));
    } else if (!from.isEmpty() && !to.isEmpty()) {
        sql += QStringLiteral(" AND Code BETWEEN ? AND ?");
        params << from << to;
    } else if (!from.isEmpty()) {
        sql += QStringLiteral(" AND Code = ?");
        params << from;
    }
    QStringList out;
    CQRowset rs(DataSource());
    if (!rs.Open(sql + QStringLiteral(" ORDER BY Code"), params)) {
        if (error)
            *error = DataSource().GetLastError();
        return out;
    }
    // Field positions count from 1, so this is the Code column.
    for (; !rs.IsEOF(); rs.FetchRow())
        out << rs.GetFieldValue(1);
    return out;
}

// Runs the recalculation on the calling thread and returns once it is finished, stopped or failed.
// The result is true only after a successful commit, and the user gets a message for each of these
// outcomes.
bool CICFrmStockReProcess::Start()
{
    // Events are processed inside the loop below, so a call can arrive while a run is on. It is
    // turned away here, before it could clear the list or open a second unit of work.
    if (m_running)
        return false;
    RefreshPeriodDates();
    if (m_startDate.isEmpty() || m_stopDate.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("STOCK_CANNOT_RECALC")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    CQDataSource& ds = DataSource();
    m_running = true;
    // A stop asked for before this run must not end it, so the flag is cleared before the first
    // item.
    m_stop = false;
    setIdle(false);
    m_list->clear();
    const QStringList items = itemsOfRange(nullptr);
    const bool steps = IsDlgButtonChecked(IDC_SHOW_STEPS);
    // One unit of work: a stopped or failed run leaves everything as it was.
    CQUnitOfWork unit(ds);
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, 1, 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    bar.SetRange(0, int(items.size()));
    m_total->setRange(0, int(items.size()));
    m_total->setValue(0);
    bool ok = true;
    int done = 0;
    for (const QString& item : items) {
        std::vector<ZQStockMovement> moves;
        // The movements are read to give the lower bar its range; the recalculation below is
        // handed the item code alone. A failed read still fails the run.
        ok = ZQReadStockMovements(ds, item, moves) && ok;
        m_trans->setRange(0, int(moves.size()));
        m_trans->setValue(0);
        ok = ok && ZQRecalcStockItem(ds, item);
        // Leaving here skips the log row and the progress step, so the upper bar does not count an
        // item that failed.
        if (!ok)
            break;
        m_trans->setValue(int(moves.size()));
        if (steps) {
            CQRowset rs(ds);
            // The new balance is read back inside the same unit of work, so the log shows figures
            // that a later stop or failure still undoes. If the row can't be read, both figures
            // stay blank and the run goes on.
            const bool read = rs.Open(QStringLiteral("SELECT StockQty, Amount FROM ZQItem WHERE Code = ?"), {item}) && !rs.IsEOF();
            addLogRow(m_stopDate, QString(), QStringLiteral("%1 [%2]").arg(ZQRes(QStringLiteral("ITEMCODE")), item),
                      read ? FormatMoneyText(rs.GetFieldValueDouble(1), ZQApp().QtyPoint) : QString(),
                      read ? FormatMoneyText(rs.GetFieldValueDouble(2), ZQApp().AmountPoint) : QString(), true);
        }
        // Databases without the period balance table skip this step. Where it exists, the item's
        // flag is cleared, so ListStockPeriod no longer lists the item; zero rows changed is no
        // failure, a negative result is.
        if (ds.Dialect().TableExists(ds, QStringLiteral("ZQStkPeriodBal")))
            ok = ds.Execute(QStringLiteral("UPDATE ZQStkPeriodBal SET IsReProcess = 0 WHERE ItemCode = ?"), {item}) >= 0;
        m_total->setValue(++done);
        bar.SetPos(done);
        if (m_stepHook)
            m_stepHook(done);
        // This lets the Stop button's click through and keeps the window painted. The flag is
        // tested right after it, so a stop takes effect between two items and not in the middle of
        // one.
        QCoreApplication::processEvents();
        if (m_stop || !ok)
            break;
    }
    const bool stopped = m_stop;
    // The flags are looked at before committing, since the unit of work can have failed without ok
    // showing it. A failed commit also ends up in ok and is reported below.
    if (stopped || !ok || ds.UnitFailed())
        unit.Rollback();
    else
        ok = unit.Commit();
    // The form goes back to idle before the message boxes, so it can be closed or started again as
    // soon as they are answered.
    m_running = false;
    setIdle(true);
    if (stopped) {
        m_total->setValue(0);
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("RECALC_STOPPED")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!ok) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("STOCK_CANNOT_RECALC")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("STOCK_RECALC_DONE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void CICFrmStockReProcess::ListStockPeriod()
{
    m_list->clear();
    CQDataSource& ds = DataSource();
    const QString from = GetDlgItemText(IDC_FROM_ITEM).trimmed(), to = GetDlgItemText(IDC_TO_ITEM).trimmed();
    QString sql = QStringLiteral("SELECT ItemCode, PeriodNo FROM ZQStkPeriodBal WHERE IsReProcess = 1");
    QVariantList params;
    if (!from.isEmpty() && !to.isEmpty()) {
        sql += QStringLiteral(" AND ItemCode BETWEEN ? AND ?");
        params << from << to;
    } else if (!from.isEmpty()) {
        sql += QStringLiteral(" AND ItemCode = ?");
        params << from;
    }
    CQRowset rs(ds);
    bool any = false;
    // The table is looked for before it is queried. A missing table, a failed query and an empty
    // result all end in the single "no rows" line below.
    if (ds.Dialect().TableExists(ds, QStringLiteral("ZQStkPeriodBal")) && rs.Open(sql, params))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            addLogRow(QString(), QString(),
                      ZQRes(QStringLiteral("RECALC_ITEM_PERIOD")).arg(rs.GetFieldValue(1), rs.GetFieldValue(2)), QString(), QString(),
                      false);
            any = true;
        }
    if (!any)
        addLogRow(QString(), QString(), ZQRes(QStringLiteral("RECALC_NO_ROWS")), QString(), QString(), false);
}

void CICFrmStockReProcess::ImportQueue()
{
    const QString path = ZQUi().GetOpenFileName(this, QStringLiteral("Select import file"), QString(),
                                                QStringLiteral("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    // The dialog reads the file at this path and its result goes into the first item field, where
    // itemsOfRange splits codes joined by plus signs at the next Start.
    CICDlgRecalcQueue dlg(this);
    dlg.m_Path = path;
    ZQUi().DoModal(&dlg);
    SetDlgItemText(IDC_FROM_ITEM, dlg.m_Result);
}

void CICFrmStockReProcess::ExportLog()
{
    const QString path = ZQUi().GetSaveFileName(this, QStringLiteral("Select export file"), QString(),
                                                QStringLiteral("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    // The file is opened without text translation, so the line ends written below stay as CR LF on
    // each platform, and an existing file is emptied first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray text = "Row\tDate\tDocno\tTransaction\tQuantity\tSum Total\r\n";
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_list->topLevelItem(i);
        QStringList cols;
        // The first six columns match the six fixed headings. The last two columns of the list are
        // left out.
        for (int c = 0; c < 6; ++c)
            cols << row->text(c);
        text += cols.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    f.write(text);
    f.close();
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("EXPORT_TO_DONE")).arg(path), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}
