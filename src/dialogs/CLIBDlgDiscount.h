#pragma once
// The discount of a bill typed as a discount text ("10%,50": pieces joined by
// commas, each an amount or a percentage of the amount before discount, not
// compounded), with the discount and the amount after it worked out.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgDiscount : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 214 };
    explicit CLIBDlgDiscount(QWidget* parent = nullptr);

    CBMergeEdit* m_DiscountTextEdit = nullptr;   // 1289
    CBMergeEdit* m_DiscountAmountEdit = nullptr; // 1288
    CBMergeEdit* m_NetAmountEdit = nullptr;      // 1290
    CBMergeEdit* m_AmountEdit = nullptr;         // 1139
    double m_Amount = 0.0;
    QString m_DiscountWord;
    double m_DiscountAmount = 0.0;
    double m_NetAmount = 0.0;

    // The discount of a text on an amount, rounded to the amount decimals.
    static double DiscountOf(double amount, const QString& word);

    bool OnInitDialog() override;
    void RecalcDiscount();
    void AcceptDiscount();
    void OnOK() override { AcceptDiscount(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
