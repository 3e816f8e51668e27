#pragma once
// The lots of a stock transfer line: the lot taken out of the source warehouse
// and shelf (an issue lot text) and the lot it becomes at the destination (a
// receipt lot text).

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgLotInOut : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32614 };
    explicit CLIBDlgLotInOut(QWidget* parent = nullptr);

    QString m_LotOutNumber;
    QString m_LotOutText;   // in and out: issue lot text
    double m_LineQty = 0.0;
    double m_UnitCost = 0.0;
    QString m_LotInNumber, m_LotInDescription, m_LotInExpireDate;
    QString m_LotInText;    // in and out: receipt lot text
    QString m_WHCode, m_ShelfCode;
    QString m_DocNo, m_DocDate;
    int m_IsNewDocument = 1;
    int m_RowOrder = -1;
    QString m_ItemCode;

    CBMergeEdit* m_LotOutEdit = nullptr;        // 1005
    CBMergeEdit* m_LotInEdit = nullptr;         // 1098
    CBMergeEdit* m_LotInDescriptionEdit = nullptr; // 1099
    CBMergeEdit* m_LotInExpireEdit = nullptr;   // 1101

    int m_IsLotNumberRequired = 0;
    int m_IsLotDuplicate = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    bool CheckLotOut();
    bool CheckLotIn();
    bool PickLotOut();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_checkedOut, m_checkedIn, m_checkedDescription;
    QString m_openedExpiry; // the lot-in expiry the dialog opened with
};
