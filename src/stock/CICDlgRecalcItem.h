#pragma once
// Stock recalculation: queues every stock item, or the items of the ranges in
// the grid, optionally after repairing the packing rates and tax rates of the
// stock lines, and watches the queue until it is empty; then, when asked,
// posts the stock vouchers of a date range again.
//
// When no processing service runs, the dialog costs the queued items itself,
// with its progress shown: the repairs and the queue are one unit of work,
// then the items are costed a batch to a unit of work, so that clerks who
// save meanwhile wait for one batch at most. Stop takes effect between two
// items: the items costed keep their figures, the rest stay queued for the
// next run (or for Cancel waiting items). Only what differs is written. When
// a service runs, the queue is left to it and the dialog shows how many
// items wait.

#include "ZQStockTools.h"

#include <QStringList>

#include "zq_stock_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;
class QCheckBox;
class QProgressBar;
class QTimer;

class ZQ_STOCK_EXPORT CICDlgRecalcItem : public CICStockToolDialog {
    Q_OBJECT
public:
    enum {
        IDD = 2,
        IDC_GRID = 9,
        IDC_CAL_DATE = 1210,
        IDC_UPDATE_PACKING = 1211,
        IDC_CALC_DOCNO = 1212,
        IDC_RECALC_GL = 1215,
        IDC_FROM_DATE = 1272,
        IDC_GL_FROM = 1111,
        IDC_GL_TO = 1112,
        IDC_GL_FROM_LABEL = 1113,
        IDC_GL_TO_LABEL = 1114,
        IDC_STATUS = 1285,
        IDC_PROCESS = 1878,
        IDC_CANCEL_WAITING = 1213,
        IDC_IMPORT = 1214,
        IDC_STOP = 1216,
        IDC_PROGRESS = 1088,
        IDC_CLOSE = 2,
    };
    explicit CICDlgRecalcItem(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // F5: the queueing run (and, without a service, the costing).
    void OnProcess();
    // End: empties the stock queue after the user confirms.
    void OnCancelWaiting();
    // F9: the grid from a text file (asks for it when path is empty).
    void OnImportItems(const QString& path = QString());
    // One tick of the watch on the queue.
    void OnPoll();
    // Stops a costing run between two items; the items not costed stay queued.
    void OnStop() { m_stop = true; }

    // The item condition of the grid on a column ("Code" or "ItemCode"), its
    // values appended to params; empty when the grid names no item.
    QString ItemCondition(const QString& column, QVariantList& params) const;
    // The packing-rate and tax-rate repair of the stock lines.
    bool RepairPackingRates(CQDataSource& ds);
    // The stock vouchers of the re-post range posted again.
    void RepostVouchers();

    CBInputListWnd* Grid() const { return m_grid; }
    bool Watching() const;

    // The line tables whose rates the repair puts right, in its order, and
    // those of them with a tax rate copied from their document.
    static const QStringList& RateTables();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetStatus(const QString& text);
    CQDataSource* m_ds = nullptr;
    CBInputListWnd* m_grid = nullptr;
    CBMergeEdit* m_fromDate = nullptr;
    CBMergeEdit* m_glFrom = nullptr;
    CBMergeEdit* m_glTo = nullptr;
    QCheckBox* m_calDate = nullptr;
    QCheckBox* m_packing = nullptr;
    QCheckBox* m_flow = nullptr;
    QCheckBox* m_recalcGl = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
    bool m_firstWait = true;
    bool m_stop = false;
    bool m_running = false;
};
