#pragma once
// The batch approval of purchase orders: a manager lists the orders neither
// approved nor cancelled that meet the conditions typed, ticks them, and
// approves them all at once (IsConfirm 1). An approved order is no longer
// changed or deleted by the order form. Approving needs the user's right to
// confirm documents, as confirming one order in its own form does; the orders
// ticked are approved together in one unit of work, each only while it is still
// open, so an order cancelled meanwhile is left as it is.

#include "ZQBuyingFormView.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmApprovePurchaseOrder : public ZQBuyingListView {
    Q_OBJECT
public:
    enum { IDD = 32640, kCommand = 20142, kOrderCommand = 20195 };
    enum {
        IDC_FROM_DOCNO = 1205, IDC_TO_DOCNO = 1206, IDC_FROM_DATE = 1111, IDC_TO_DATE = 1112, IDC_FROM_SUPPLIER = 1010,
        IDC_TO_SUPPLIER = 1011, IDC_FROM_DEPART = 1207, IDC_TO_DEPART = 1208, IDC_LOAD = 1331, IDC_APPROVE = 1268,
        IDC_APPROVE_FAX = 1269, IDC_LIST = 1334,
    };
    enum Column { ColCheck, ColDocNo, ColDate, ColSupplier, ColDepart, ColTax, ColTotal, ColFax, ColCount };

    CPOFrmApprovePurchaseOrder();

    void OnInitialUpdate() override;
    // Lists the open orders that meet the conditions; ticks are lost.
    void FillOrderList();
    // Approves the ticked orders; the number approved (0: nothing ticked, or refused).
    int ApproveTickedOrders();
    // Empties the typed conditions and the list.
    void ClearCriteria();

    // The ticked orders and the conditions are no record kept: closing asks nothing.
    bool HasUnsavedChanges() const override { return false; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void lookup(int id) override;
};
