#pragma once
// The withholding tax of money paid together with a bill (cash sales and cash
// purchases): the same lines as CLIBDlgPayTax, kept as _WTAXCASH_LIST records,
// with the base total handed back too. m_PassAmount is the caller's own value,
// carried through untouched.

#include "CLIBDlgPayTax.h"
#include "zq_dialogs_export.h"

class ZQ_DIALOGS_EXPORT CLIBDlgARWTaxCash : public CLIBDlgPayTax {
    Q_OBJECT
public:
    explicit CLIBDlgARWTaxCash(QWidget* parent = nullptr);

    double m_WTaxBaseAmount = 0.0;  // in and out: base over the lines with an income kind
    double m_PassAmount = 0.0;
    const QList<_WTAXCASH_LIST>* m_pWTaxCashList = nullptr;

    // The grid lines as records.
    QList<_WTAXCASH_LIST> WTaxCashLines() const;

protected:
    QList<ZQWTaxLine> SourceLines() const override;
    void StoreTotals(double tax, double base) override;
};
