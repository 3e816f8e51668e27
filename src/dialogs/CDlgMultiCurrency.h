#pragma once
// The exchange difference of one bill row of a settling form (supplier
// payment and its preparation, payables write-off, customer receipt,
// temporary receipt, receivable write-off): shows the bill, the amount
// settled in the bill's currency, the bill's rate and the home amount at it,
// and takes the rate the bill is settled at now; the home amount at that rate
// and the gain (a loss negative) follow. The caller sets the texts and the
// sign, runs DoModal and, on IDOK, writes back the two rates, the home amount
// at the new rate and the gain. It writes nothing to the database.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CDlgMultiCurrency : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 228,
        IDC_DOCREF = 1293, IDC_PAYAMOUNT = 1296, IDC_OLDRATE = 1295, IDC_OLDAMOUNT = 1297, IDC_CURRENCY = 1273,
        IDC_NEWRATE = 1298, IDC_NEWAMOUNT = 1300, IDC_PROFIT = 1302, IDC_OK = 1020,
    };
    explicit CDlgMultiCurrency(QWidget* parent = nullptr);

    QString m_DocRef, m_PayAmount, m_OldRate, m_NewRate, m_OldAmount, m_NewAmount, m_Profit, m_Currency;
    // 1: gain = home amount at the new rate - at the bill's rate; 0 the other way (paying).
    int m_Sign = 1;

    bool OnInitDialog() override;
    // The new rate left after a change: the home amount at it and the gain.
    void OnNewRateLeft();
    void OnOK() override;

private:
    CBMergeEdit* field(int id) const;
};

// Where a settling form's bill grid keeps what the dialog shows and returns:
// the visible number and amount settled, the hidden reference number, the
// two rates, the two home amounts, the gain and the bill's currency.
struct ZQ_DIALOGS_EXPORT ZQBillExchangeColumns {
    int docNo, pay, refNo, invRate, newRate, home1, home2, profit, currency;
};
// Opens the dialog over one row of a bill grid with the sign given (rates of
// defaultRate when the bill has none) and, on OK, writes back the two rates,
// the home amount at the new rate and the gain. True on OK.
ZQ_DIALOGS_EXPORT bool ZQEditBillExchange(CBInputListWnd& grid, int row, const ZQBillExchangeColumns& c, int sign, const QString& defaultRate);
