#pragma once
// The lot of a goods line coming in: lot number, expiry date and description,
// handed back as a receipt lot text "lot\texpiry\tdescription\trowOrder".

#include <QStringList>

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgLotDescription : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32149 };
    explicit CLIBDlgLotDescription(QWidget* parent = nullptr);

    int m_RowOrder = -1;
    QString m_LotNumber;
    QString m_ExpireDate;
    QString m_Description;
    QString m_LotText;   // in: the line's lot text; out: the new one
    QString m_ItemCode;
    // In: the lots the line's goods came out of (the lots its invoice line
    // took, for goods coming back): the first is offered on a line with no
    // lot yet, and each is accepted again though the item already has it.
    QStringList m_SourceLots;
    CBMergeEdit* m_LotNumberEdit = nullptr;   // 1002
    CBMergeEdit* m_DescriptionEdit = nullptr; // 1004
    CBMergeEdit* m_ExpireDateEdit = nullptr;  // 1003

    // Company switches, read when the dialog is built.
    int m_IsLotTracking = 0;
    int m_IsLotNumberRequired = 0;
    int m_IsLotDuplicate = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    // Leaving the lot number and the description fields.
    bool CheckLotNumber();
    bool CheckDescription();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_checkedLot, m_checkedDescription;
};
