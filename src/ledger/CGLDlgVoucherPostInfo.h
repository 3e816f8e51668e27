#pragma once
// The currency data of a journal voucher (currency, exchange rate, local and
// foreign amounts) with the posting batch that holds the voucher, shown for
// a stored voucher. Choosing a currency takes its rate; the foreign amount
// follows the rate. OK keeps the four values for the caller.

#include "CBaseDialog.h"

class QComboBox;

class CGLDlgVoucherPostInfo : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 394,
        IDC_CURRENCY = 1190,
        IDC_RATE = 1171,
        IDC_AMOUNT = 1139,
        IDC_FAMOUNT = 1552,
        IDC_BATCH = 1210, // the batch's fields follow: 1210 to 1217
        IDC_OK = 1,
        IDC_CANCEL = 2,
    };
    explicit CGLDlgVoucherPostInfo(QWidget* parent = nullptr);
    void SetCurrencyData(const QString& currency, double rate, double amount, double foreignAmount);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_Currency;
    double m_Rate = 0, m_Amount = 0, m_FAmount = 0;
    // The batch whose posting is shown; "GLNULL" or empty for none.
    QString m_BatchNo;

private:
    void onCurrencyChosen();
    void computeForeignAmount();
    QComboBox* m_currency = nullptr;
};
