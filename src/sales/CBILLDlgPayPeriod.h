#pragma once
// The instalment schedule of a credit invoice: the instalments recorded for
// the invoice (ZQArInstalment), a proposal of equal instalments from a count
// and a first due date (F9), edited in the grid and handed back to the form
// as instalment records (F11). A schedule of which an instalment already
// stands on a billing note or is settled cannot be changed.

#include "CBaseDialog.h"

#include <QList>
#include <QString>

#include "zq_sales_export.h"

class CBInputListWnd;

// One instalment of a schedule, as the dialog hands it to the invoice form.
struct ZQ_SALES_EXPORT _ZQARINSTALMENT_LIST {
    int PeriodCount = 1;     // instalments of the schedule, as typed
    QString FirstDueDate;    // the first due date typed, "DD/MM/YYYY"
    int InstalmentNo = 1;    // from 1
    QString DueDate;         // grid column 0
    QString PayDate;         // grid column 2
    double Amount = 0;       // grid column 1
    double Balance = 0;      // grid column 3, what is still open
    int RowOrder = -1;
};
using ZQInstalmentList = QList<_ZQARINSTALMENT_LIST>;

class ZQ_SALES_EXPORT CBILLDlgPayPeriod : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 19511 };
    enum {
        IDC_GRID = 1,
        IDC_TOTAL = 1017,
        IDC_OK = 1020,
        IDC_FRAME = 1042,
        IDC_COUNT = 1096,
        IDC_GENERATE = 1097,
        IDC_CANCEL = 1099,
        IDC_FIRSTDATE = 1200,
    };
    enum { COL_DUEDATE, COL_AMOUNT, COL_PAYDATE, COL_BALANCE };
    explicit CBILLDlgPayPeriod(QWidget* parent = nullptr);

    // Given by the form: the invoice's net amount (as shown) and number, its list.
    QString m_NetAmount, m_DocNo;
    ZQInstalmentList* m_pList = nullptr;
    // Handed back on OK.
    QString m_PeriodCount, m_FirstDate;

    bool OnInitDialog() override;
    // Proposes equal instalments from the total, the count and the first due date.
    void OnGenerate();
    void OnOK() override;
    CBInputListWnd* Grid() const { return m_grid; }

    // The due date a month after a due date "DD/MM/YYYY", keeping the first
    // due date's day (day0) or, for a schedule of month ends, the month's end.
    static QString NextDueDate(const QString& date, int day0, bool monthEnd);
    // The days of the month of a date "DD/MM/YYYY" (of the next month with
    // next set) as text; a year above 2480 is a Buddhist year.
    static QString DaysOfMonth(const QString& date, bool next);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadSchedule();
    // An instalment recorded for the invoice is on a billing note or settled.
    bool scheduleInUse() const;
    CBInputListWnd* m_grid = nullptr;
};
