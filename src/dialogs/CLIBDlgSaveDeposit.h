#pragma once
// The deposits of a customer (mode 0) or supplier (mode 1) that a bill uses:
// one grid line per deposit with its balance, the amount applied, the amount
// net of the deposit's tax and, with several currencies, the bill's rate; the
// hidden columns carry the deposit's tax type, its own rate, the two home
// amounts and the exchange profit. F4 (or the button) in the number cell lists
// the partner's open deposits of the bill's tax type and currency.
//
// The caller sets the inputs below, runs the dialog and, after IDOK, takes
// m_ExchangeProfit, m_OnlyTaxDeposits, m_DepositAmount, m_DepositHomeAmount and
// DepositLines(). The caller's list is only read.

#include "CBaseDialog.h"
#include "ZQGridDialogShared.h"
#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;
class QCheckBox;

class ZQ_DIALOGS_EXPORT CLIBDlgSaveDeposit : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgSaveDeposit(QWidget* parent = nullptr);
    ~CLIBDlgSaveDeposit() override;

    int m_OnlyTaxDeposits = 1;       // in and out: 1 deposits with a tax invoice number, 0 without
    double m_ExchangeRate = 1.0;     // in: the bill's rate
    double m_ExchangeProfit = 0.0;   // in and out
    int m_TaxType = 0;               // in: only deposits of this tax type are offered
    double m_DepositAmount = 0.0;    // in and out: total applied
    double m_DepositHomeAmount = 0.0;// in and out: total home amount at the deposits' rates
    QString m_PartnerCode;           // in: customer (mode 0) or supplier (mode 1)
    QString m_CurrencyCode;          // in: empty for the home currency
    int m_Mode = 0;                  // 0 ZQARDeposit, 1 ZQAPDeposit
    CBInputListWnd* m_Grid = nullptr;
    const ZQDepositList* m_pDepositList = nullptr;

    enum { ColDocNo, ColRemark, ColBalance, ColAmount, ColNet, ColRefNo };
    enum { ShadowRowOrder, ShadowTaxType, ShadowDPRate, ShadowHome1, ShadowHome2, ShadowProfit };
    // The rate column: 6 in mode 0, 5 in mode 1 (only with several currencies).
    int RateColumn() const { return m_Mode == 0 ? 6 : 5; }

    bool OnInitDialog() override;
    void AddDepositLine(const _DEPOSIT_LIST& r);
    void ChooseDeposits(int line);
    void CalcLineExchange(int line);
    void CalcDepositTotals();
    void ShowDepositTotal();
    void OnOK() override;

    // The grid lines as records.
    ZQDepositList DepositLines() const;
    // The amount of a deposit's balance net of its tax: tax-included deposits
    // (tax type 1) with a tax invoice number leave out their tax.
    static double NetOfTax(double amount, int taxType, bool hasTaxNo, double taxRate, int digits);
    // The condition of the deposits offered (values quoted).
    QString DepositFilter() const;
    // The condition of the partner's open deposits not yet on the grid, whatever their terms.
    QString OpenDepositsFilter() const;
    // Whether a deposit not cancelled meets the condition.
    bool AnyDeposit(const QString& filter) const;

private:
    void onNotify(int code, int col, int row);
    QString table() const;
    ZQGridDialogShared m_parts;
    QCheckBox* m_taxCheck = nullptr;
};
