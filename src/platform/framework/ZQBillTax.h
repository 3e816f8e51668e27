#pragma once
// The bill totals of a document: the bill discount, the amount before VAT, the VAT
// and the total, from the goods amount (or a typed discount or VAT) by tax type.
// With a taxed deposit used on the bill, the amount before VAT, the VAT and the
// total are those of what is left to charge after it (AfterDiscount stays the
// goods after the bill discount).

#include <QString>

#include "zq_framework_export.h"

// Tax types of a bill.
enum { BILLTAX_VAT_ADDED = 0, BILLTAX_VAT_INCLUDED = 1, BILLTAX_NO_VAT = 2 };
// Computation modes.
enum { BILLTAX_FROM_WORD = 0, BILLTAX_FROM_DISCOUNT = 2, BILLTAX_FROM_TAX = 3 };

struct ZQ_FRAMEWORK_EXPORT _BILLTAX_DATA {
    unsigned CalcMode = 0;      // 0 from the goods amount and the discount word, 2 from a discount amount,
                                // 3 from a typed VAT amount
    int TaxType = 0;            // 0 VAT added to the prices, 1 VAT included, 2 no VAT
    double ItemAmount = 0;      // in (modes 0, 2): goods amount before the bill discount
    QString DiscountWord;       // in (mode 0): amounts and percentages separated by commas
    double DiscountAmount = 0;  // out (mode 0), in (mode 2)
    double AfterDiscount = 0;   // out
    double BeforeTaxAmount = 0; // out; in (mode 3)
    double TaxRate = 0;         // in: percent
    double TaxAmount = 0;       // out; in (mode 3)
    double TotalAmount = 0;     // out; in (mode 3)
    double DepositAmount = 0;   // in: the deposits used on the bill that had VAT charged on their own
                                // tax invoice, in the bill's prices (before VAT for tax type 0, VAT
                                // included for type 1). That VAT is charged already: the amount
                                // VAT is charged on here is the goods less these deposits. A
                                // deposit taken without a tax invoice is not passed: the bill
                                // charges VAT on the whole goods and its net takes that deposit off
                                // after VAT. Without VAT (type 2) nothing is taken off here.
    int PresetFlag = 2;
    QString TaxNo;              // in: the tax invoice number (carried)

    void Clear();
};

// Fills the out fields of the record, rounded to the company's amount decimals
// (or the decimals given).
ZQ_FRAMEWORK_EXPORT void BillTaxProcess(_BILLTAX_DATA* data);
ZQ_FRAMEWORK_EXPORT void BillTaxProcess(_BILLTAX_DATA* data, int digits);
