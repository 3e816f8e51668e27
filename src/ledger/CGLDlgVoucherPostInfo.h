#pragma once
// The currency data of a journal voucher (currency, exchange rate, local and
// foreign amounts) with the posting batch that holds the voucher, shown for
// a stored voucher of an open batch. Choosing a currency takes its rate; the
// foreign amount follows the rate. Without foreign currencies in use only the
// amounts and the batch show. OK keeps the four values for the caller.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QComboBox;

class ZQ_LEDGER_EXPORT CGLDlgVoucherPostInfo : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 394,
        IDC_CURRENCY = 1190,
        IDC_RATE = 1171,
        IDC_AMOUNT = 1139,
        IDC_FAMOUNT = 1552,
        IDC_CURRENCY_LABEL = 1115,
        IDC_RATE_LABEL = 1124,
        // The batch that posted the voucher.
        IDC_BATCHNO = 1747,
        IDC_BATCH_DATE = 1033,
        IDC_BATCH_COUNT = 1034,
        IDC_BATCH_WORKSTATION = 1035,
        IDC_BATCH_OWNER = 1036,
        IDC_BATCH_APPROVE = 1037,
        IDC_BATCH_CHECK1 = 1038,
        IDC_BATCH_CHECK2 = 1039,
        IDC_BATCH_DESCRIPTION = 1099,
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
