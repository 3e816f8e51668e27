/*
 * Feeds the caller's cash tax records to the CLIBDlgPayTax dialog and turns its grid lines and
 * totals back into this class's form.
 */
#include "CLIBDlgARWTaxCash.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CLIBDlgARWTaxCash);

CLIBDlgARWTaxCash::CLIBDlgARWTaxCash(QWidget* parent) : CLIBDlgPayTax(parent) {}

QList<ZQWTaxLine> CLIBDlgARWTaxCash::SourceLines() const
{
    QList<ZQWTaxLine> out;
    // Without a list from the caller the dialog gets no lines.
    if (m_pWTaxCashList)
        for (const _WTAXCASH_LIST& r : *m_pWTaxCashList)
            out.append(r);
    return out;
}

void CLIBDlgARWTaxCash::StoreTotals(double tax, double base)
{
    m_WTaxAmount = tax;
    m_WTaxBaseAmount = base;
}

QList<_WTAXCASH_LIST> CLIBDlgARWTaxCash::WTaxCashLines() const
{
    QList<_WTAXCASH_LIST> out;
    for (const ZQWTaxLine& l : GridLines()) {
        _WTAXCASH_LIST r;
        // Copies only the part shared with ZQWTaxLine.
        static_cast<ZQWTaxLine&>(r) = l;
        out.append(r);
    }
    return out;
}
