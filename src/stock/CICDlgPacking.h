#pragma once
// The packing change of the item card: a quantity of a multi-unit item moved
// from one packing unit to another in its sale place, saved as a unit
// conversion of one row (CICDlgChangeUnit), so the value is kept.

#include "ZQStockTools.h"
#include "zq_stock_export.h"

class QComboBox;
class QLineEdit;

class ZQ_STOCK_EXPORT CICDlgPacking : public CICStockToolDialog {
    Q_OBJECT
public:
    enum {
        IDD = 32148,
        IDC_ITEM = 1092,
        IDC_DOCDATE = 1022,
        IDC_OLDUNIT = 1024,
        IDC_NEWUNIT = 1025,
        IDC_OLDQTY = 1026,
        IDC_NEWQTY = 1027,
        IDC_RATIO = 1028,
        IDC_OK = 1020,
        IDC_CANCEL = 1021,
    };
    explicit CICDlgPacking(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    // The item chosen: its packing units offered, the rest emptied.
    void SetItem(const QString& item);
    // A unit chosen: the ratio of the two units and what the old unit holds.
    void OnUnitChosen();
    // The old quantity left: refused above what the old unit holds, else the new quantity.
    void OnOldQtyLeft();
    // The document's number, or empty when nothing was saved.
    QString OnSave();

private:
    QString unit(int id) const;
    double m_oldRatio = 0, m_newRatio = 0, m_available = 0;
    QString m_wh, m_shelf;
};
