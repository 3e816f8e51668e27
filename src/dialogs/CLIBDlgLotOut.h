#pragma once
// The lot a goods line going out takes from: a lot of the item with stock at
// the line's warehouse and shelf, handed back as an issue lot text
// "lot\tquantity\tunitCost\trowOrder".

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgLotOut : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 13422 };
    explicit CLIBDlgLotOut(QWidget* parent = nullptr);

    QString m_LotText;
    QString m_ItemCode;
    QString m_WHCode;
    QString m_ShelfCode;
    QString m_DocNo;
    QString m_DocDate;
    int m_IsNewDocument = 1;
    double m_LineQty = 0.0;   // in the item's stock unit
    double m_UnitCost = 0.0;  // worked out at start for a saved document
    int m_RowOrder = -1;
    // Goods going back to a supplier (its code): the list offers only the lots bought from it.
    QString m_ReceivedFrom;
    CBMergeEdit* m_LotNumberEdit = nullptr; // 1002

    bool OnInitDialog() override;
    void OnOK() override;
    // Leaving the lot number field; false when the lot was refused.
    bool CheckLotNumber();
    // The lot list of the lookup button; true when a lot was picked.
    bool PickLot();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadLot(const QString& lot);
    QString m_checkedLot;
};
