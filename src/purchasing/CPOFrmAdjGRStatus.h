#pragma once
// The repair view of the goods receipts' billing status: it lists the
// receipts that meet the conditions with the debt set-ups their lines name,
// and for each receipt ticked counts again what debt set-ups took of its
// lines, setting what each line has left to bill and whether the receipt is
// billed in full. The count is the one the debt set-up's save makes, so the
// view cannot make a status the documents do not show; a receipt whose goods
// were invoiced before they came keeps its status.

#include "ZQBuyingFormView.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmAdjGRStatus : public ZQBuyingListView {
    Q_OBJECT
public:
    enum { IDD = 32616, kCommand = 20091, kReceiptCommand = 33653 };
    enum {
        IDC_FROM_DATE = 1130, IDC_TO_DATE = 1134, IDC_FROM_DOCNO = 1088, IDC_TO_DOCNO = 1089, IDC_FROM_SUPPLIER = 1116,
        IDC_TO_SUPPLIER = 1118, IDC_FROM_DEPART = 1207, IDC_TO_DEPART = 1208, IDC_PROCESS = 1022, IDC_ADJUST = 1020,
        IDC_SELECT_ALL = 1294, IDC_DESELECT_ALL = 1295, IDC_LIST = 1078,
    };
    enum Column { ColCheck, ColDocNo, ColDate, ColSupplier, ColName, ColRefNo, ColRefDate, ColCount };

    CPOFrmAdjGRStatus();

    void OnInitialUpdate() override;
    // Lists the receipts that meet the conditions, one row per debt set-up their lines name.
    void FillReceiptList();
    // Counts the ticked receipts' billing again; the number found billed in full (-1: nothing done).
    int AdjustBillStatus();

private:
    void lookup(int id) override;
    void clearCriteria();
};
