#pragma once
// Another warehouse and shelf for a goods line whose place does not hold the
// item (or not enough of it), chosen while seeing where the item is in stock.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgSelectWHShelf : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 155 };
    explicit CLIBDlgSelectWHShelf(QWidget* parent = nullptr);

    QString m_ItemCode;
    QString m_WHCode;
    QString m_ShelfCode;
    QString m_UnitCode;
    double m_Qty = 0.0;
    int m_IsValid = 0;
    CBInputListWnd* m_StockGrid = nullptr;  // 1
    CBMergeEdit* m_WHEdit = nullptr;         // 1012
    CBMergeEdit* m_ShelfEdit = nullptr;      // 2040
    // The stock-location option: 1 a stock row, 2 a stock row holding the quantity.
    int m_StockLocationMode = 0;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
