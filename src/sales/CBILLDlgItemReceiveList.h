#pragma once
// The goods of an item still to come in (open purchase orders) and to go out
// (open sales orders and reservations) from the document date on, in order
// of due date, with the balance they leave, starting from today's stock.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBInputListWnd;

class ZQ_SALES_EXPORT CBILLDlgItemReceiveList : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32607 };
    enum { COL_DUEDATE, COL_TYPE, COL_DOCNO, COL_DOCDATE, COL_QTY, COL_BALANCE };
    explicit CBILLDlgItemReceiveList(QWidget* parent = nullptr);

    QString m_ItemCode; // in
    QString m_DocDate;  // in

    bool OnInitDialog() override;
    void Fill();
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
