#pragma once
// The year-end closing view: the closing period, the retained-earnings account
// and the opening voucher's number, date, book and description; F5 shows the
// opening lines (every balance-sheet account's balance up to the closing
// date, the year's income and expense on the retained-earnings account) and
// the customers' and suppliers' balances of that period, F11 makes a checked
// backup of a file database and then closes the year in one unit of work
// (ZQCloseYear).

#include "CBaseFormView.h"
#include "ZQYearEnd.h"
#include "zq_ledger_export.h"

class CBInputListWnd;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class ZQ_LEDGER_EXPORT CYearEndProcess : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32652,
        IDC_BOOK = 1044,
        IDC_DOCNO = 1023,
        IDC_DATE = 1022,
        IDC_DESCRIPTION = 1024,
        IDC_PERIOD = 1081,
        IDC_RETAINED = 1025,
        IDC_RETAINED_LOOKUP = 1019,
        IDC_BACKUP = 1007,
        IDC_BROWSE = 1225,
        IDC_CLEAR_DOC = 1065,
        IDC_PREVIEW = 1388,
        IDC_SAVE = 1114,
        IDC_TABS = 2042,
        IDC_GRID = 2541,
        IDC_DEBIT_TOTAL = 1897,
        IDC_CREDIT_TOTAL = 1780,
        IDC_AR_GRID = 2542,
        IDC_AR_TOTAL = 11780,
        IDC_AP_GRID = 12542,
        IDC_AP_TOTAL = 21780,
    };
    CYearEndProcess();
    void OnInitialUpdate() override;

    // F5: the closing lines and the balances of the period; false when the period does not exist.
    bool OnPreview();
    // F11: the year end; true when it was written.
    bool OnProcess();
    // Closing a window with the year end typed but not run asks whether to run it.
    QString UnsavedChangesQuestion() const override;
    void OnBrowseBackupFile();
    // The chart-of-accounts list of group 3 for the retained-earnings account.
    bool BrowseRetainedAccount();

    // The closing lines: an account picked (F4) or typed, its dimension codes, debit and credit;
    // lines may be changed and added before the close.
    CBInputListWnd* ClosingGrid() const { return m_grid; }
    QTableWidget* PartnerGrid(bool payables) const { return payables ? m_ap : m_ar; }
    // The debit and credit totals of the closing grid.
    double Total(bool credit) const;

protected:
    // The keys its buttons name.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UpdateTotals();
    bool CheckRetainedAccount();
    QString RetainedAccount() const;
    void onGrid(int code, int col, int row);
    void FillPartners(bool payables, int period);
    std::vector<ZQCloseLine> ReadLines() const;
    void ProposeOpeningDate();

    QComboBox* m_book = nullptr;
    QSpinBox* m_period = nullptr;
    QCheckBox* m_clear = nullptr;
    QTabWidget* m_tabs = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QTableWidget* m_ar = nullptr;
    QTableWidget* m_ap = nullptr;
    bool m_on[7] = {};
    std::vector<int> m_dimCols; // grid column of each line code, -1 when the dimension is off
    int m_previewPeriod = -1;
    QString m_previewRetained;
    bool m_filling = false;
    QString m_proposedDate; // the opening date the view put in the date field, as stored
};
