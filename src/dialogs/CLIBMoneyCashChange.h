#pragma once
// Shows the cashier, in large figures, what was handed over and the change to
// give back, after money was received in cash. The caller sets TotalReceived
// and ChangeAmount; F11 or the button closes with IDOK.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class QLabel;

class ZQ_DIALOGS_EXPORT CLIBMoneyCashChange : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBMoneyCashChange(QWidget* parent = nullptr);
    ~CLIBMoneyCashChange() override;

    double ChangeAmount = 0.0;
    double TotalReceived = 0.0;

    bool OnInitDialog() override;

private:
    QLabel* m_received = nullptr;  // 10731
    QLabel* m_change = nullptr;    // 10448
};
