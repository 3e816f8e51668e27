#pragma once
// The voucher lines behind a statement cell: document, date, the company's
// dimensions, debit and credit, with the two totals under them. A double
// click has the statement window that opened the dialog (its parent) open the
// line's voucher in the journal voucher form; Back brings the statement
// window forward.

#include "ZQLedgerSheetEngine.h"

#include <QDialog>

#include "zq_statements_export.h"

class QLabel;
class QTableWidget;
class CQDataSource;

class ZQ_STATEMENTS_EXPORT CXpDlgTransDetail : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 423, IDC_LIST = 1708, IDC_TOTAL_DEBIT = 1781, IDC_TOTAL_CREDIT = 1780 };
    static constexpr quint32 kStatementCommand = 33609; // the main window's statement window
    static constexpr quint32 kShowRecordCommand = 1353;  // the active form shows the record handed on

    CXpDlgTransDetail(CQDataSource& ds, const ZQSqlCond& select, QWidget* parent = nullptr);

    void LoadLines();
    double TotalDebit() const { return m_debit; }
    double TotalCredit() const { return m_credit; }
    QTableWidget* List() const { return m_list; }
    // Opens the voucher of a listed line, the one of its number, book and
    // source; false when there is none or the dialog has no statement window.
    bool OpenVoucher(int line);

private:
    CQDataSource& m_ds;
    ZQSqlCond m_select;
    QTableWidget* m_list = nullptr;
    QLabel* m_totalDebit = nullptr;
    QLabel* m_totalCredit = nullptr;
    QStringList m_dimensions; // the shown dimension columns
    double m_debit = 0, m_credit = 0;
};
