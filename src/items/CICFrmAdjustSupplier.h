#pragma once
// Gives one supplier, with one set of buying terms, to many items at once:
// the items chosen by ranges of code and classification, listed with a tick
// each, and written to ZQItemSupplier (one row per supplier and item) in one
// unit of work.

#include "ZQEntryFormView.h"
#include "zq_items_export.h"

class QTreeWidget;

class ZQ_ITEMS_EXPORT CICFrmAdjustSupplier : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32615,
        IDC_SUPPLIER = 1120, IDC_SUPPLIER_NAME = 1123, IDC_DAYS = 1269, IDC_UNIT = 1126, IDC_PRICE = 1124,
        IDC_PRO_START = 1130, IDC_PRO_STOP = 1134, IDC_PRO_PRICE = 1132,
        IDC_ITEM_FROM = 1092, IDC_ITEM_TO = 1093,
        IDC_LIST = 1078, IDC_PROCESS = 1022, IDC_SELECT_ALL = 1023, IDC_DESELECT_ALL = 1024, IDC_SAVE = 1020,
    };
    CICFrmAdjustSupplier();

    QTreeWidget* List() const { return m_list; }
    // The condition the ranges make (empty when every "from" is empty) and its values.
    QString BuildItemQuery(QVariantList& params) const;
    void OnProcess();
    void SetAllTicks(bool on);
    // Writes the ticked items; the number written (0 when nothing was).
    int OnSaveAssignment();

protected:
    void OnInitialUpdate() override;

private:
    QTreeWidget* m_list = nullptr;
};
