/*
 * Works out a bill's discount, amount before VAT, VAT and total in place in one record. A typed
 * VAT is kept and ends the work early; otherwise the discount, the deposit and the tax type are
 * applied in turn, each step reading the rounded result before it.
 */
#include "ZQBillTax.h"

#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

#include <algorithm>

void _BILLTAX_DATA::Clear()
{
    *this = _BILLTAX_DATA();
}

void BillTaxProcess(_BILLTAX_DATA* d) { BillTaxProcess(d, ZQApp().AmountPoint); }

void BillTaxProcess(_BILLTAX_DATA* d, int digits)
{
    if (!d)
        return;
    const double rate = d->TaxType == BILLTAX_NO_VAT ? 0.0 : d->TaxRate;
    if (d->CalcMode == BILLTAX_FROM_TAX) {
        // The typed VAT stays; the amount before VAT or the total follows from it.
        d->TaxAmount = d->TaxType == BILLTAX_NO_VAT ? 0.0 : ZQRound(d->TaxAmount, digits);
        if (d->TaxType == BILLTAX_VAT_INCLUDED) {
            d->TotalAmount = ZQRound(d->TotalAmount, digits);
            d->BeforeTaxAmount = ZQRound(d->TotalAmount - d->TaxAmount, digits);
        } else {
            d->BeforeTaxAmount = ZQRound(d->BeforeTaxAmount, digits);
            d->TotalAmount = ZQRound(d->BeforeTaxAmount + d->TaxAmount, digits);
        }
        // The goods amount, discount and deposit fields are neither read nor changed in this mode.
        return;
    }
    if (d->CalcMode == BILLTAX_FROM_DISCOUNT)
        d->DiscountAmount = ZQRound(d->DiscountAmount, digits);
    else
        d->DiscountAmount = XDiscount(d->ItemAmount, d->DiscountWord, digits);
    // Negative when the discount exceeds the goods; the max below then holds the clamp's upper
    // bound at 0, so no deposit comes off.
    d->AfterDiscount = ZQRound(d->ItemAmount - d->DiscountAmount, digits);
    // A deposit whose VAT its own tax invoice charged comes off before VAT is
    // charged again; never more than the goods it is used on.
    const double charged = d->TaxType == BILLTAX_NO_VAT
        ? d->AfterDiscount
        : ZQRound(d->AfterDiscount - std::clamp(d->DepositAmount, 0.0, std::max(d->AfterDiscount, 0.0)), digits);
    switch (d->TaxType) {
    case BILLTAX_VAT_INCLUDED:
        d->TotalAmount = charged;
        // VAT inside the price: 107.00 at 7 percent gives 107 * 7 / 107 = 7.00.
        d->TaxAmount = ZQRound(d->TotalAmount * rate / (rate + 100.0), digits);
        // Subtracting the rounded VAT keeps the two parts adding up to the total.
        d->BeforeTaxAmount = ZQRound(d->TotalAmount - d->TaxAmount, digits);
        break;
    case BILLTAX_NO_VAT:
        d->BeforeTaxAmount = d->AfterDiscount;
        d->TaxAmount = 0.0;
        d->TotalAmount = d->AfterDiscount;
        break;
    // Any other tax type value also counts as VAT added.
    default:
        d->BeforeTaxAmount = charged;
        d->TaxAmount = ZQRound(d->BeforeTaxAmount * rate / 100.0, digits);
        d->TotalAmount = ZQRound(d->BeforeTaxAmount + d->TaxAmount, digits);
        break;
    }
}
