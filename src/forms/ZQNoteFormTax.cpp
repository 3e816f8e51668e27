// A note's VAT: the bill tax of what it credits or debits, the single tax
// line that follows it, and the checks that keep its VAT in its tax record.

#include "ZQNoteForm.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

void ZQNoteForm::CalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    const bool goods = m_goods->GetRecordCount() > 0 && !(m_kind.credit && box(IDC_DEPOSITNOTE));
    _BILLTAX_DATA t;
    t.Clear();
    t.CalcMode = BILLTAX_FROM_WORD;
    // The credited amount includes its VAT; a zero-rated note has none.
    t.TaxType = TaxType() == 2 ? BILLTAX_NO_VAT : BILLTAX_VAT_INCLUDED;
    t.TaxRate = TaxType() == 2 ? 0.0 : TaxRate;
    t.TaxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    t.ItemAmount = goods ? SumOfTotalTax : NetDebtAmount - SumOfZeroTax - SumOfExceptTax;
    BillTaxProcess(&t, digits);
    SumOfBeforeTax = t.BeforeTaxAmount;
    SumOfTaxAmount = t.TaxAmount;
    NetDebtAmount = ZQRound(t.TotalAmount + SumOfExceptTax + SumOfZeroTax - (m_kind.credit ? 0.0 : SumOfWTax), digits);
    SumTrueAmount = m_kind.credit ? SumOldAmount - NetDebtAmount : SumOldAmount + NetDebtAmount;
    SyncTaxLine();
    showTotals();
}

void ZQNoteForm::SyncTaxLine()
{
    const CZQSWinApp& app = ZQApp();
    double base = SumOfBeforeTax, zero = SumOfZeroTax, tax = SumOfTaxAmount, exempt = SumOfExceptTax;
    if (TaxType() == 2) {
        zero += base;
        base = 0;
    }
    if (app.IsMultiCurrency) {
        const double rate = ExchangeRate > 0 ? ExchangeRate : 1.0;
        for (double* v : {&base, &zero, &tax, &exempt})
            *v = ZQRound(*v * rate, app.AmountPoint);
    }
    SetSingleTaxLine(GetDlgItemText(IDC_TAXNO).trimmed(), storedDate(IDC_TAXDATE), TaxRate, base, exempt, tax,
                     ZQRes(m_kind.taxLineText), QString(), zero);
}

bool ZQNoteForm::taxNumberFree(const QString& docNo)
{
    // The tax numbers the company gives its customers are used once; a
    // supplier's note is claimed once for that supplier.
    const QString taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    const bool taken = m_kind.side->customer
        ? ZQSideTaxLines::OutputTaxNumberTaken(DataSource(), taxNo, m_kind.taxFrom, docNo)
        : ZQSideTaxLines::InputTaxNumberTaken(DataSource(), taxNo, GetDlgItemText(IDC_ARCODE).trimmed(), m_kind.taxFrom, docNo);
    return !taken || refuseKey("DUPLICATE_TAXNO", IDC_TAXNO);
}

bool ZQNoteForm::taxRecordKept()
{
    // The tax line is kept only under a tax number: VAT without one would be
    // missing from the tax report.
    return TaxType() == 2 || ZQRound(SumOfTaxAmount, ZQApp().AmountPoint) == 0
        || !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() || refuseKey("NOTE_VAT_WITHOUT_TAXNO", IDC_TAXNO);
}
