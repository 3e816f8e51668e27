/*
 * Queues items in ProcessStock to have their stock costed again, then watches the queue until it
 * is empty and, if asked, posts the stock vouchers of a date range again. OnProcess writes the
 * queue, with optional repairs of the document lines, in one unit of work; the items are then
 * costed by a running service or, without one, here in the dialog. A timer drives OnPoll, which
 * shows how many items wait and starts RepostVouchers once none do. The grid's item ranges limit
 * both the queueing and the copying of rates, through ItemCondition. m_running and m_stop tie the
 * buttons to a costing loop that keeps handling events.
 */
#include "CICDlgRecalcItem.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CGLTLSProcess.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPostingUtil.h"
#include "ZQStockEngine.h"
#include "ZQStockOwnVouchers.h"
#include "ZQStockService.h"
#include "ZQRecalcSupport.h"
#include "ZQStockTools.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

ZQ_REGISTER_VIEW(CICDlgRecalcItem);

namespace {

// Line tables whose tax rate is copied from their document.
struct TaxTable {
    // Table whose TaxRate is overwritten; its rows find their document by DocNo.
    const char* lines;
    const char* header;
};
constexpr TaxTable kTaxTables[] = {{"ZQAPInvoiceSub", "ZQAPInvoice"}, {"ZQDebitNoteSub2", "ZQDebitNote2"},
                                   {"ZQSaleOrderSub", "ZQSaleOrder"}, {"ZQArInvoiceSub", "ZQArInvoice"},
                                   {"ZQCreditNoteSub", "ZQCreditNote"}, {"ZQDebitNoteSub1", "ZQDebitNote1"},
                                   {"ZQStkRefundSub", "ZQStkRefund"}};

// The stock vouchers posted again after a recalculation: source, second pass, routine.
struct Repost {
    // The three values go to CGLTLSProcess as m_Source, m_SubKind and the argument of
    // ProcessConditionGroup.
    int source, secondPass, routine;
};
// RepostVouchers runs the rows from first to last, so each first pass is finished before a second
// pass begins. Source 3 has two routines in its second pass, 38 and 39.
constexpr Repost kReposts[] = {{2, 0, 1},   {3, 0, 3},   {4, 0, 4},   {6, 0, 6},  {7, 0, 7},  {8, 0, 8},  {21, 0, 13},
                               {22, 0, 26}, {23, 0, 27}, {34, 0, 34}, {2, 1, 1},  {3, 1, 38}, {3, 1, 39}};

} // namespace

const QStringList& CICDlgRecalcItem::RateTables()
{
    // These are candidates only: RepairPackingRates skips a table that the database lacks or that
    // has no PackingRate1 column. A line table in kTaxTables gets its tax rate copied only if it
    // is listed here as well.
    static const QStringList t = {"ZQStkBalanceSub", "ZQFinishGoodsSub", "ZQPurchaseOrderSub", "ZQPOVoidSub", "ZQAPInvoiceSub",
                                  "ZQStkTransfSub3", "ZQDebitNoteSub2", "ZQSaleOrderSub", "ZQSOVoidSub", "ZQArInvoiceSub",
                                  "ZQCreditNoteSub", "ZQDebitNoteSub1", "ZQStkRefundSub", "ZQStkIssueSub", "ZQStkIssRetSub",
                                  "ZQStkAdjustSub"};
    return t;
}

CICDlgRecalcItem::CICDlgRecalcItem(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("81001$คำนวณสินค้าใหม่"));
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 6, 2);
    m_calDate = RegisterControlT(IDC_CAL_DATE, new QCheckBox(QStringLiteral("CAL_DATE$คำนวณตั้งแต่วันที่"), this));
    m_fromDate = RegisterControlT(IDC_FROM_DATE, new CBMergeEdit(this, IDC_FROM_DATE));
    m_packing = RegisterControlT(IDC_UPDATE_PACKING, new QCheckBox(QStringLiteral("UPDATE_PACKING_RATE$Update Packing Rate"), this));
    m_flow = RegisterControlT(IDC_CALC_DOCNO, new QCheckBox(QStringLiteral("CALC_DOCNO$คำนวณ Flow เอกสารใหม่"), this));
    m_recalcGl = RegisterControlT(IDC_RECALC_GL, new QCheckBox(QStringLiteral("RECALC_GL$ลงบัญชีเอกสารสินค้าใหม่"), this));
    m_glFrom = RegisterControlT(IDC_GL_FROM, new CBMergeEdit(this, IDC_GL_FROM));
    m_glTo = RegisterControlT(IDC_GL_TO, new CBMergeEdit(this, IDC_GL_TO));
    lay->addWidget(m_calDate, 0, 2);
    lay->addWidget(m_fromDate, 0, 3);
    lay->addWidget(m_packing, 1, 2, 1, 2);
    lay->addWidget(m_flow, 2, 2, 1, 2);
    lay->addWidget(m_recalcGl, 3, 2, 1, 2);
    lay->addWidget(RegisterControlT(IDC_GL_FROM_LABEL, new QLabel(QStringLiteral("STARTDATE$ตั้งแต่วันที่"), this)), 4, 2);
    lay->addWidget(m_glFrom, 4, 3);
    lay->addWidget(RegisterControlT(IDC_GL_TO_LABEL, new QLabel(QStringLiteral("TODATE_OF_MONTH$ถึงวันที่"), this)), 5, 2);
    lay->addWidget(m_glTo, 5, 3);
    lay->addWidget(RegisterControlT(IDC_STATUS, new QLabel(this)), 6, 0, 1, 4);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 7, 0, 1, 4);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("F5_PROCESS$F5=ตกลง"), this));
    auto* cancelWaiting = RegisterControlT(IDC_CANCEL_WAITING, new QPushButton(QStringLiteral("CANCEL_CALCALTE$ยกเลิกสินค้ารอคำนวณ"), this));
    auto* import = RegisterControlT(IDC_IMPORT, new QPushButton(QStringLiteral("F9_IMPORT_ITEM$F9=Import Item"), this));
    auto* stop = RegisterControlT(IDC_STOP, new QPushButton(QStringLiteral("STOP_CALC$หยุดคำนวณ"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("ESC_CLOSE$ปิด"), this));
    lay->addWidget(process, 8, 0);
    lay->addWidget(cancelWaiting, 8, 1);
    lay->addWidget(import, 8, 2);
    lay->addWidget(stop, 8, 3);
    lay->addWidget(close, 9, 3);
    // Stop has a meaning only while OnProcess runs, which enables it at the start and disables it
    // at the end.
    stop->setEnabled(false);
    connect(process, &QPushButton::clicked, this, [this] { OnProcess(); });
    connect(cancelWaiting, &QPushButton::clicked, this, [this] { OnCancelWaiting(); });
    connect(import, &QPushButton::clicked, this, [this] { OnImportItems(); });
    connect(stop, &QPushButton::clicked, this, [this] { OnStop(); });
    // The costing loop handles events, so this click can arrive while OnProcess is still on the
    // call stack. Closing is therefore ignored until m_running is false again.
    connect(close, &QPushButton::clicked, this, [this] {
        if (!m_running)
            OnCancel();
    });
    // Each toggle initialises the date field again before enabling or disabling it, and OnProcess
    // reads the date only while the box is checked.
    connect(m_calDate, &QCheckBox::toggled, this, [this](bool on) {
        m_fromDate->InitialDate(0, on ? 8 : 2);
        m_fromDate->setEnabled(on);
    });
    connect(m_recalcGl, &QCheckBox::toggled, this, [this](bool on) {
        for (CBMergeEdit* f : {m_glFrom, m_glTo}) {
            f->InitialDate(0, 2);
            f->setEnabled(on);
        }
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { OnPoll(); });
    resize(760, 460);
}

bool CICDlgRecalcItem::OnInitDialog()
{
    m_ds = ZQRecalcDataSource();
    m_grid->SetDataSource(m_ds);
    m_grid->InsertColumn(0, ZQRes(QStringLiteral("RECALC_RANGE_FROM")), 100, 5);
    m_grid->InsertColumn(1, ZQRes(QStringLiteral("RECALC_RANGE_TO")), 100, 5);
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xDFEFFF);
    // Only a pick in one of the two range columns opens the item list, and the chosen Code goes
    // into the cell that asked for it. If the list is left without a choice, the cell keeps its
    // text.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code != GN_PICK || col > 1 || !m_ds)
            return;
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(m_ds);
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig")))
            m_grid->SetData(rs.GetFieldValue(QStringLiteral("Code")), col, row);
    });
    m_fromDate->InitialDate(0, 2);
    m_fromDate->setEnabled(false);
    for (CBMergeEdit* f : {m_glFrom, m_glTo}) {
        f->InitialDate(0, 2);
        f->setEnabled(false);
    }
    // Posting again is offered only when InventoryMethod is not 0. Later code tests both isEnabled
    // and isChecked, so a disabled box never starts a re-post.
    m_recalcGl->setEnabled(ZQApp().InventoryMethod != 0);
    // Polling starts with the dialog, so items that already wait in the queue show before a run is
    // started here.
    m_timer->start();
    return true;
}

// The shortcuts call the same methods as the buttons and bypass a button's disabled state. F5
// during a run is therefore stopped by the m_running test in OnProcess, and End by the one in
// OnCancelWaiting.
void CICDlgRecalcItem::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F5: OnProcess(); return;
    case Qt::Key_F9: OnImportItems(); return;
    case Qt::Key_End: OnCancelWaiting(); return;
    default: CICStockToolDialog::keyPressEvent(e);
    }
}

// The timer runs until OnPoll finds the queue empty, and OnProcess starts it again after a run
// that did not fail.
bool CICDlgRecalcItem::Watching() const { return m_timer->isActive(); }

void CICDlgRecalcItem::SetStatus(const QString& text) { SetDlgItemText(IDC_STATUS, text); }

// Builds an SQL condition from the grid's ranges and appends its values to params in placeholder
// order. Rows A01 to A09 and B05 with no end give "((Code BETWEEN ? AND ?) OR (Code = ?))" with
// A01, A09, B05. An empty result means no restriction, that is, all items; a blank start in the
// first row gives that result whatever the rows below hold.
QString CICDlgRecalcItem::ItemCondition(const QString& column, QVariantList& params) const
{
    if (m_grid->GetRecordCount() == 0 || m_grid->GetData(0, 0).trimmed().isEmpty())
        return QString();
    QStringList terms;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // Commas are dropped from the codes, and a row whose start is then empty adds no term.
        QString from = m_grid->GetData(0, r).trimmed().remove(QLatin1Char(','));
        QString to = m_grid->GetData(1, r).trimmed().remove(QLatin1Char(','));
        if (from.isEmpty())
            continue;
        if (!to.isEmpty()) {
            terms << QStringLiteral("(%1 BETWEEN ? AND ?)").arg(column);
            params << from << to;
        } else {
            terms << QStringLiteral("(%1 = ?)").arg(column);
            params << from;
        }
    }
    return terms.isEmpty() ? QString() : QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// Copies packing rates, and tax rates where a document table is known, back into the stock lines.
// It opens no unit of work itself: the caller's unit decides whether the changes stay. A failed
// statement makes the result false, but the remaining ones are still tried.
bool CICDlgRecalcItem::RepairPackingRates(CQDataSource& ds)
{
    const ZQDialect& d = ds.Dialect();
    QVariantList params;
    const QString cond = ItemCondition(QStringLiteral("ItemCode"), params);
    const QString where = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond;
    bool ok = true;
    QStringList present;
    for (const QString& t : RateTables())
        if (d.TableExists(ds, t) && d.ColumnExists(ds, t, QStringLiteral("PackingRate1")))
            present << t;
    for (const QString& t : present) {
        SetStatus(ZQRes(QStringLiteral("RECALC_PACKING_TABLE")) + t + QLatin1Char(' '));
        // The statement runs once for each of the two rate columns. When a unit has several
        // packing rows for the item, the one with the lowest RowOrder supplies the rate. A line
        // without a matching packing row gets NULL here, which the loop further down turns into 1.
        for (const char* rate : {"1", "2"})
            ok = ds.Execute(QStringLiteral("UPDATE %1 SET PackingRate%2 = (SELECT p.Rate%2 FROM ZQStkPacking p WHERE p.ItemCode = %1.ItemCode "
                                           "AND p.UnitCode = %1.UnitCode ORDER BY p.RowOrder LIMIT 1)%3")
                                .arg(t, QLatin1String(rate), where),
                            params)
                    >= 0
                && ok;
        // The tax rate comes from the document with the same DocNo, under the same item condition.
        // The copy is skipped unless both tables exist with a TaxRate column.
        for (const TaxTable& tax : kTaxTables)
            if (t.compare(QLatin1String(tax.lines), Qt::CaseInsensitive) == 0 && d.TableExists(ds, QLatin1String(tax.header))
                && d.ColumnExists(ds, t, QStringLiteral("TaxRate"))
                && d.ColumnExists(ds, QLatin1String(tax.header), QStringLiteral("TaxRate")))
                ok = ds.Execute(QStringLiteral("UPDATE %1 SET TaxRate = (SELECT h.TaxRate FROM %2 h WHERE h.DocNo = %1.DocNo "
                                               "ORDER BY h.RowOrder LIMIT 1)%3")
                                    .arg(t, QLatin1String(tax.header), where),
                                params)
                        >= 0
                    && ok;
    }
    SetStatus(ZQRes(QStringLiteral("RECALC_PACKING_ZERO")));
    // This has to follow the copying, since that is what can leave a NULL rate. A rate of NULL or
    // 0 becomes 1, so quantities count one to one. No item condition applies here, so lines of
    // items outside the grid's ranges are included.
    for (const QString& t : present) {
        for (const char* rate : {"1", "2"})
            ok = ds.Execute(QStringLiteral("UPDATE %1 SET PackingRate%2 = 1 WHERE PackingRate%2 IS NULL OR PackingRate%2 = 0")
                                .arg(t, QLatin1String(rate)))
                    >= 0
                && ok;
        if (t.compare(QLatin1String("ZQFinishGoodsSub"), Qt::CaseInsensitive) == 0)
            ok = ds.Execute(QStringLiteral("UPDATE ZQFinishGoodsSub SET PackingRate1 = 1 WHERE PackingRate1 = 2")) >= 0 && ok;
    }
    return ok;
}

void CICDlgRecalcItem::OnProcess()
{
    // The test of m_running keeps a second start out while the costing loop handles events. The
    // data source is fetched anew for each run.
    if (m_running || !(m_ds = ZQRecalcDataSource()))
        return;
    const bool repost = m_recalcGl->isEnabled() && m_recalcGl->isChecked();
    // A re-post needs both ends of its date range. This is checked before anything is queued,
    // because the range is not used until the queue is empty.
    if (repost && (m_glFrom->GetData().trimmed().isEmpty() || m_glTo->GetData().trimmed().isEmpty())) {
        AfxMessageBox(ZQRes(QStringLiteral("PLEASE_CHECKDATA")));
        return;
    }
    QVariantList itemParams;
    const QString itemCond = ItemCondition(QStringLiteral("Code"), itemParams);
    // Stays null when no start date is asked for or the entry gives no date literal; the queue
    // rows then carry a NULL DocDate.
    QVariant fromDate;
    if (m_calDate->isChecked() && !m_fromDate->GetData().trimmed().isEmpty()) {
        const QString d = XDateLiteral(m_fromDate->GetData(), 0);
        if (!d.isEmpty())
            fromDate = d;
    }
    // An empty condition would queue the whole item file, so it needs a clear yes. Any other
    // answer leaves before a row is written.
    if (itemCond.isEmpty() && AfxMessageBox(ZQRes(QStringLiteral("PROCESS_ALL_ITEM")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    AfxMessageBox(ZQRes(QStringLiteral("RECALC_SERVER_NOTICE")));

    CQDataSource& ds = *m_ds;
    ZQTakeRecostedLeftWaiting(ds); // an earlier costing's, not this run's
    // Set before the long work and cleared after it: while it is true, Process, Cancel waiting and
    // Close do nothing. m_stop is reset as well, or a stop from an earlier run would end this one
    // at its first step.
    m_running = true;
    m_stop = false;
    EnableControl(IDC_PROCESS, false);
    EnableControl(IDC_STOP, true);
    // The repair of the lines and the queueing of the items are one unit of
    // work: either every item of the run waits with its lines repaired, or
    // nothing changed.
    bool ok = true;
    {
        // The inner block ends the unit before the costing starts, which works in units of its
        // own, one to a batch.
        CQUnitOfWork unit(ds);
        ok = unit.IsOpen();
        if (ok && m_packing->isChecked())
            ok = RepairPackingRates(ds) && ok;
        // The flag goes into FlowStatus of each queued row. With the flag set, a NULL
        // DeliveryStatus on invoice lines is first made 0, if that column exists.
        const int flow = m_flow->isChecked() ? 1 : 0;
        if (flow && ds.Dialect().ColumnExists(ds, QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DeliveryStatus")))
            ok = ds.Execute(QStringLiteral("UPDATE ZQArInvoiceSub SET DeliveryStatus = 0 WHERE DeliveryStatus IS NULL")) >= 0 && ok;
        // The order must match the placeholders of the INSERT: first date and flow from the SELECT
        // list, then the item values from its WHERE clause.
        QVariantList p{fromDate, flow};
        p << itemParams;
        // Items with StockType 1 or 7 are left out, while a NULL type counts as 0 and is queued.
        // An item that already waits is not added twice and keeps its row with its old date and
        // flags. The inner IS NOT NULL is needed: with one NULL in the list, NOT IN is never true
        // and no item would be queued.
        ok = ok
            && ds.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                         "SELECT Code, CAST(? AS TEXT), 1, CAST(? AS INTEGER), 0, 0 FROM ZQItem WHERE COALESCE(StockType, 0) NOT IN (1, 7) "
                                         "AND Code IS NOT NULL%1 AND Code NOT IN (SELECT ItemCode FROM ProcessStock WHERE ItemCode IS NOT NULL)")
                              .arg(itemCond.isEmpty() ? QString() : QStringLiteral(" AND ") + itemCond),
                          p)
                >= 0;
        // Commit is reached only when every step succeeded and the unit itself reports no failure.
        ok = ok && !ds.UnitFailed() && unit.Commit();
    }

    // Stays false when a service is running: the costing loop is skipped, the rows are left to the
    // service, and OnPoll shows how many remain.
    bool stopped = false;
    if (ok && !ZQProcessServiceRunning(ds)) {
        // No service: the items are costed here, a batch of items to a unit
        // of work, so that clerks who save meanwhile wait at most for one
        // batch. A stop takes effect between two items: the items costed
        // keep their figures, the others stay queued for the next run.
        CBStatusbarProgress bar(QStringLiteral("Process"), 40, 1, 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        // The callback reports progress and returns false to end the loop. Its call to
        // processEvents lets a click on Stop set m_stop, which the return value then passes on. At
        // step 50 of 200 the status shows 150 waiting. A negative result means failure.
        const int done = ZQConsumeStockQueue(ds, {}, [&](int step, int total) {
            bar.SetRange(0, total);
            bar.SetPos(step);
            m_progress->setRange(0, total);
            m_progress->setValue(step);
            SetStatus(ZQRes(QStringLiteral("RECALC_WAITING")).arg(total - step));
            QCoreApplication::processEvents();
            return !m_stop;
        });
        stopped = m_stop;
        ok = done >= 0;
    }
    // Documents of closed periods whose costs the run changed wait in the
    // posting queue: said now, unless the run posts its range again next and
    // names them itself.
    if (const QStringList left = ZQTakeRecostedLeftWaiting(ds);
        ok && !left.isEmpty() && !(m_recalcGl->isEnabled() && m_recalcGl->isChecked()))
        AfxMessageBox(ZQWithProblemLines(ZQRes(QStringLiteral("RECOSTED_LEFT_WAITING")), left), MB_ICONEXCLAMATION);
    m_running = false;
    EnableControl(IDC_PROCESS, true);
    EnableControl(IDC_STOP, false);
    // The costing loop had set the range to the number of items, so it goes back to 0 to 100
    // first. The bar is full only after a run that neither failed nor was stopped.
    m_progress->setRange(0, 100);
    m_progress->setValue(ok && !stopped ? 100 : 0);
    if (!ok) {
        AfxMessageBox(ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")), MB_ICONSTOP);
        SetStatus(QString());
        return;
    }
    // The queue is watched again: what is left shows, and the re-post waits
    // until nothing is.
    m_timer->start();
    if (stopped) {
        int waiting = 0;
        CQRowset rs(m_ds);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock"), QVariantList{}) && !rs.IsEOF())
            waiting = rs.GetFieldValueInt(1);
        SetStatus(ZQRes(QStringLiteral("RECALC_STOPPED")).arg(waiting));
        // Items have been seen waiting, so a later empty queue is announced as done instead of
        // with a blank status.
        m_firstWait = false;
        return;
    }
    // Polls at once instead of after the first second. If the queue is already empty, this call
    // goes straight on to the re-post.
    OnPoll();
}

// Empties the whole queue after a confirmation, including rows that other runs put there. During a
// run in this dialog it does nothing, so the costing loop does not lose its rows halfway.
void CICDlgRecalcItem::OnCancelWaiting()
{
    if (m_running || !(m_ds = ZQRecalcDataSource()))
        return;
    if (AfxMessageBox(ZQRes(QStringLiteral("RECALC_CONFIRM_CANCEL")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only the stock queue: other users' stock-balance requests stay.
    if (m_ds->Execute(QStringLiteral("DELETE FROM ProcessStock")) < 0)
        AfxMessageBox(ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")), MB_ICONSTOP);
}

void CICDlgRecalcItem::OnImportItems(const QString& given)
{
    // A path passed by the caller skips the file dialog; an empty choice in the dialog changes
    // nothing.
    const QString path = given.isEmpty() ? XGetOpenFileName(this, QStringLiteral("Select import file"),
                                                            QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"))
                                         : given;
    if (path.isEmpty())
        return;
    QStringList lines;
    // The file is read before the grid is cleared, so a failed read leaves the present ranges in
    // place.
    if (!ZQReadItemListFile(path, lines)) {
        AfxMessageBox(ZQRes(QStringLiteral("READ_FILE_ERROR")) + path);
        return;
    }
    m_grid->DeleteContents();
    // Each line fills only the start column of a new row, so ItemCondition later matches it as a
    // single code and not as a range.
    for (const QString& l : lines)
        m_grid->SetData(l, 0, m_grid->AppendRow());
    SetStatus(ZQRes("TOTAL_PRODUCTS").arg(lines.size()));
}

// Runs on each timer tick and once directly from OnProcess. While rows wait it only updates the
// count; at zero it ends the watch and starts the re-post if that is chosen.
void CICDlgRecalcItem::OnPoll()
{
    if (!m_ds)
        return;
    int waiting = 0;
    {
        // The block closes the rowset before RepostVouchers may run on the same data source.
        CQRowset rs(m_ds);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) AS Counter FROM ProcessStock"), QVariantList{}) && !rs.IsEOF())
            waiting = rs.GetFieldValueInt(1);
    }
    if (waiting >= 1) {
        SetStatus(QStringLiteral("    ") + ZQRes(QStringLiteral("RECALC_WAITING")).arg(waiting));
        m_firstWait = false;
        return;
    }
    // If no waiting item has been seen since the dialog opened, the status stays blank, because
    // there was nothing to finish.
    SetStatus(m_firstWait ? QString() : QStringLiteral("    ") + ZQRes(QStringLiteral("RECALC_DONE")));
    // The timer stops before the re-post. Left running, its next tick would find the queue empty
    // again and post the vouchers a second time.
    m_timer->stop();
    if (m_recalcGl->isEnabled() && m_recalcGl->isChecked())
        RepostVouchers();
}

// Posts the vouchers of the chosen date range again, one routine after the other, with documents
// already posted included. It relies on recalculated costs, which is why OnPoll calls it only once
// no item waits.
void CICDlgRecalcItem::RepostVouchers()
{
    if (!m_ds)
        return;
    CGLTLSProcess post(m_ds);
    post.m_RangeMode = 1;
    post.m_FromDate = XDateLiteral(m_glFrom->GetData(), 0);
    post.m_ToDate = XDateLiteral(m_glTo->GetData(), 0);
    post.m_IncludePosted = 1;
    // Each routine's problem lines (a document of a closed period left as it
    // was, a voucher that does not balance) are told with the end of the run,
    // so that the clerk knows which documents kept their vouchers.
    QStringList problems;
    for (const Repost& r : kReposts) {
        // One object serves all routines, so source and sub-kind have to be set before each call,
        // and its problem lines are collected right after it.
        post.m_Source = r.source;
        post.m_SubKind = r.secondPass;
        post.ProcessConditionGroup(r.routine);
        problems << post.m_Problems;
    }
    // The end message appears in either case; problem lines are added to it and change the icon
    // from information to warning.
    AfxMessageBox(ZQWithProblemLines(ZQRes(QStringLiteral("MSG_PROCESS_NEWACC_COMPLETE")), problems),
                  problems.isEmpty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
}
