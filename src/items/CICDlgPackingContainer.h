#pragma once
// The container of an item: its size, its weight and the container's unit
// text (at most 20 characters). The caller sets the members before running
// the dialog and reads them back after OK.

#include "CBaseDialog.h"
#include "zq_items_export.h"

class QLineEdit;

class ZQ_ITEMS_EXPORT CICDlgPackingContainer : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 216, IDC_SIZE = 1258, IDC_WEIGHT = 1008, IDC_UNIT = 1259 };
    explicit CICDlgPackingContainer(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    QLineEdit* Edit(int id) const;

    QString m_ItemCode, m_ItemName, m_Size, m_Weight, m_UnitText;
};
