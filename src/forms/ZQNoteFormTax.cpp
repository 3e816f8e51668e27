// The save's checks that keep a note's VAT in its tax record.

#include "ZQNoteForm.h"

#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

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
