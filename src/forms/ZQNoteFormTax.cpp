// The save's checks that keep a note's VAT in its tax record.

#include "ZQNoteForm.h"

#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

bool ZQNoteForm::taxRecordKept()
{
    // The tax line is kept only under a tax number: VAT without one would be
    // missing from the tax report.
    return TaxType() == 2 || ZQRound(SumOfTaxAmount, ZQApp().AmountPoint) == 0
        || !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() || refuseKey("NOTE_VAT_WITHOUT_TAXNO", IDC_TAXNO);
}
