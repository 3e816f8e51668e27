#include "ZQBillTax.h"

#include "CZQSWinApp.h"
#include "ZQMoney.h"

#include <QStringList>

void _BILLTAX_DATA::Clear()
{
    *this = _BILLTAX_DATA();
}

// The number at the start of a piece: sign, digits and one decimal point; reading
// stops at the first character that cannot continue the number.
static double leadingNumber(const QString& piece)
{
    const QString s = piece.trimmed();
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        num += s[i++];
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit())
            num += s[i];
        else if (s[i] == QLatin1Char('.') && !point) {
            point = true;
            num += s[i];
        } else
            break;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

double ZQDiscountOfWord(double amount, const QString& word, int digits)
{
    QString w = word;
    while (!w.isEmpty() && w.back().isSpace())
        w.chop(1);
    if (w.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (const QString& piece : w.split(QLatin1Char(','))) {
        const double n = leadingNumber(piece);
        sum += piece.contains(QLatin1Char('%')) ? n * amount * 0.01 : n;
    }
    return ZQRound(sum, digits);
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
        return;
    }
    if (d->CalcMode == BILLTAX_FROM_DISCOUNT)
        d->DiscountAmount = ZQRound(d->DiscountAmount, digits);
    else
        d->DiscountAmount = ZQDiscountOfWord(d->ItemAmount, d->DiscountWord, digits);
    d->AfterDiscount = ZQRound(d->ItemAmount - d->DiscountAmount, digits);
    switch (d->TaxType) {
    case BILLTAX_VAT_INCLUDED:
        d->TotalAmount = d->AfterDiscount;
        d->TaxAmount = ZQRound(d->TotalAmount * rate / (rate + 100.0), digits);
        d->BeforeTaxAmount = ZQRound(d->TotalAmount - d->TaxAmount, digits);
        break;
    case BILLTAX_NO_VAT:
        d->BeforeTaxAmount = d->AfterDiscount;
        d->TaxAmount = 0.0;
        d->TotalAmount = d->AfterDiscount;
        break;
    default:
        d->BeforeTaxAmount = d->AfterDiscount;
        d->TaxAmount = ZQRound(d->BeforeTaxAmount * rate / 100.0, digits);
        d->TotalAmount = ZQRound(d->BeforeTaxAmount + d->TaxAmount, digits);
        break;
    }
}
