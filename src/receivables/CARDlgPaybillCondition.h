#pragma once
// The conditions of the automatic billing notes: ranges of document date,
// due date, customer, customer group, salesperson, sales area and credit
// days, and the kinds of open receivable documents to take. OK turns them
// into one statement over the kinds' tables: the statement with its values
// bound (Query()), and the same written out for the clerk to read.

#include "CBaseDialog.h"

#include <QVariantList>

#include "zq_receivables_export.h"

class CBInputListWnd;
class QCheckBox;

// The statement of the open documents the conditions leave, its values, and
// the text shown for it; empty when no kind is ticked.
struct ZQ_RECEIVABLES_EXPORT ZQBillingQuery {
    QString sql;
    QVariantList params;
    QString display;
    bool isEmpty() const { return sql.isEmpty(); }
};

class ZQ_RECEIVABLES_EXPORT CARDlgPaybillCondition : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1764,
        IDC_DOCDATE = 1, IDC_DUEDATE = 2, IDC_CUSTOMER = 3, IDC_GROUP = 5, IDC_SALE = 6, IDC_AREA = 7, IDC_CREDITDAY = 8,
        IDC_INVOICE = 1389, IDC_BALANCEFIRST = 1390, IDC_CREDITNOTE = 1391, IDC_DEBITNOTE = 1392, IDC_OTHER = 1393, IDC_OK = 1020,
    };
    explicit CARDlgPaybillCondition(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    // The credit days are typed only while neither credit notes nor debit notes are ticked.
    void OnNoteKindClicked();
    CBInputListWnd* Grid(int id) const;
    const ZQBillingQuery& Query() const { return m_query; }
    // The statement of the conditions as they stand.
    ZQBillingQuery BuildQuery() const;

private:
    void onCustomerLookup(CBInputListWnd* grid, int col, int row);
    ZQBillingQuery m_query;
};
