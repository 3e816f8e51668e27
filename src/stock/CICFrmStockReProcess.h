#pragma once
// Stock re-processing: the stock of a range of items recalculated by the
// stock engine over the periods chosen, item by item, with a progress bar
// and a step log. The whole run is one unit of work: Stop, or a failure,
// leaves the data as it was before the run. The flagged items of the
// period balances can be listed, an item list read from a text file, and the
// step log written to a text file.

#include "CBaseFormView.h"

#include <functional>

#include "zq_stock_export.h"

class QProgressBar;
class QTreeWidget;

class ZQ_STOCK_EXPORT CICFrmStockReProcess : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 347,
        IDC_FROM_ITEM = 1449,
        IDC_TO_ITEM = 1450,
        IDC_FROM_PERIOD = 1451,
        IDC_TO_PERIOD = 1078,
        IDC_PERIOD_DATE = 1452,
        IDC_SHOW_STEPS = 1010,
        IDC_COMPUTE_BALANCE = 1926,
        IDC_START = 1060,
        IDC_STOP = 1061,
        IDC_CLOSE = 1462,
        IDC_STOCK_PERIOD = 1062,
        IDC_IMPORT = 1055,
        IDC_EXPORT = 1063,
        IDC_TOTAL = 1448,
        IDC_TRANS = 1453,
        IDC_LIST = 1708,
    };
    CICFrmStockReProcess();

    bool OnCommand(int id);
    // Recalculates the items of the range; false when it was stopped or failed
    // (nothing of it remains then).
    bool Start();
    void Stop() { m_stop = true; }
    bool IsRunning() const { return m_running; }
    void ListStockPeriod();
    void ImportQueue();
    void ExportLog();
    void RefreshPeriodDates();
    // Called after each item (the number done); tests drive Stop from here.
    void SetStepHook(std::function<void(int)> hook) { m_stepHook = std::move(hook); }
    QTreeWidget* List() const { return m_list; }

protected:
    void OnInitialUpdate() override;

private:
    void addLogRow(const QString& date, const QString& docNo, const QString& text, const QString& qty,
                   const QString& total, bool isItem);
    QStringList itemsOfRange(QString* error);
    void setIdle(bool idle);

    QTreeWidget* m_list = nullptr;
    QProgressBar* m_total = nullptr;
    QProgressBar* m_trans = nullptr;
    QString m_startDate, m_stopDate;
    bool m_stop = false, m_running = false;
    std::function<void(int)> m_stepHook;
};
