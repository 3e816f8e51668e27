#pragma once
// The exchange adjustment of a note in a foreign currency: the reduction in
// home currency at the old and at a new exchange rate and the exchange profit
// or loss between them. The note sets the members before DoModal and reads
// them back after IDOK.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLDlgExchangeAdjust : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 262 };
    enum {
        IDC_OK = 1020,
        IDC_OLDRATE = 1388,
        IDC_NEWRATE = 1389,
        IDC_OLDHOME = 1391,
        IDC_NEWHOME = 1395,
        IDC_PROFIT = 1397,
        IDC_DOCKIND = 1024,
    };
    explicit CBILLDlgExchangeAdjust(QWidget* parent = nullptr);

    double m_OldRate = 0;
    double m_NewRate = 0;
    double m_OldHomeAmount = 0; // the reduction at the old rate
    double m_NewHomeAmount = 0; // the reduction at the new rate
    double m_Profit = 0;
    double m_Amount = 0;        // in: in the document's currency
    QString m_DocKind;          // in

    bool OnInitDialog() override;
    void OnOK() override;
    // The new rate was entered: the reduction at it and the profit.
    void NewRateChanged();
};
