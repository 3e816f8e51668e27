#pragma once
// The GL-lines dialog: the hand-keyed voucher lines of a document in a grid.
//
// The caller sets m_IsManualKey, m_GLFormat, the two amounts, m_Mode and
// m_pAccountList (the lines shown; only read), runs the dialog and, after IDOK,
// takes back the flags and amounts and rebuilds its list from AccountLines()
// (one record per grid line with an account, in grid order).
//
// Columns: account code (F4 or the pick button opens the chart-of-accounts
// list, searched with what was typed), account name, description, department,
// project and allocation (code lists), debit, credit, job. The hidden column
// "RowOrder" keeps the stored line's RowOrder ("-1" for a new line).
// OK is refused while the debits and credits differ at two decimals or a line
// names an account that is not in the chart of accounts.
// Registered by class name; the properties below carry the same members for a
// caller that only knows the name.

#include "CBaseDialog.h"
#include "ZQAccountList.h"

#include <QList>

#include "zq_framework_export.h"

class CBInputListWnd;
class QLabel;
class QCheckBox;

class ZQ_FRAMEWORK_EXPORT CLIBDlgAccount : public CMyBaseDialog {
    Q_OBJECT
    // The same members by name, for callers that open the dialog by class name.
    Q_PROPERTY(int ManualKey MEMBER m_IsManualKey)
    Q_PROPERTY(QString GLFormat MEMBER m_GLFormat)
    Q_PROPERTY(double GLAmount1 MEMBER m_GLAmount1)
    Q_PROPERTY(double GLAmount2 MEMBER m_GLAmount2)
    Q_PROPERTY(int Mode MEMBER m_Mode)
    Q_PROPERTY(quintptr GLList READ listAddress WRITE setListAddress)   // address of a QList<_ACCOUNT_LIST>
    Q_PROPERTY(QList<_ACCOUNT_LIST> GLLines READ AccountLines)          // the edited lines after OK
public:
    explicit CLIBDlgAccount(QWidget* parent = nullptr);
    ~CLIBDlgAccount() override;

    int m_IsManualKey = 0;       // in/out: 1 when the lines are keyed by hand
    QString m_GLFormat;          // in/out: the posting format of the document
    double m_GLAmount1 = 0.0;    // in/out: the caller's amounts, handed back as they are
    double m_GLAmount2 = 0.0;
    int m_Mode = 0;              // the caller's mode, kept as given
    const QList<_ACCOUNT_LIST>* m_pAccountList = nullptr; // in: the lines shown
    CBInputListWnd* m_Grid = nullptr;
    double m_TotalDebit = 0.0;   // the grid's totals at the amount decimals
    double m_TotalCredit = 0.0;

    enum { ColAccount, ColName, ColDesc, ColDepart, ColProject, ColAllocate, ColDebit, ColCredit, ColJob };
    enum { ShadowRowOrder };
    enum { IdGrid = 1, IdTotal = 1238, IdManualKey = 1001, IdGLFormat = 1002 };

    bool OnInitDialog() override;
    void OnOK() override;

    void AddLine(const _ACCOUNT_LIST& line);
    void CalcTotals();
    // Opens the chart-of-accounts list for a line, searched with typed; puts the
    // picked account into the line. True when one was picked.
    bool PickAccount(int line, const QString& typed);
    // The grid lines with an account, as records.
    QList<_ACCOUNT_LIST> AccountLines() const;
    // The name of an account of the chart (code matched exactly); found tells
    // whether it exists.
    QString AccountName(const QString& code, bool* found = nullptr) const;

private:
    quintptr listAddress() const { return quintptr(m_pAccountList); }
    void setListAddress(quintptr p) { m_pAccountList = reinterpret_cast<const QList<_ACCOUNT_LIST>*>(p); }
    void onNotify(int code, int col, int row);
    void addCodeList(int col, const QString& table, const QString& caption);
    QCheckBox* m_manual = nullptr;
};
