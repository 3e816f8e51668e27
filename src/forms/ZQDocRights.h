#pragma once
// What the logged-on user may change on a document's form beyond the rights
// of its command: the user's options of the users database (ZQUSER.ZQOption2
// sale prices, ZQOption3 line discounts, ZQOption4 the bill discount,
// ZQOption11 document numbers), of which an administrator holds all. The
// discounts are also switches of the company: a discount the company does
// not use is typed by nobody. Forms lock the fields by these at set-up and
// the commands that would change the same values ask them again.

#include "zq_forms_export.h"

#include <initializer_list>

class CBaseDBFormView;
class CBInputListWnd;
class CBRunningEdit;
class CMyBaseDBFormView;

// Unit prices and line amounts.
ZQ_FORMS_EXPORT bool ZQMayEditPrice();
// Line discounts: the user's right and the company's line-discount switch.
ZQ_FORMS_EXPORT bool ZQMayEditLineDiscount(int companySwitch);
// The bill discount and its "%" button: the user's right and the company's bill-discount switch.
ZQ_FORMS_EXPORT bool ZQMayEditBillDiscount(int companySwitch);
// The document number: the user's right, or a document type whose numbers no format draws.
ZQ_FORMS_EXPORT bool ZQMayTypeNumber(const CBaseDBFormView& form);
// The VAT rate and VAT amount of a document: the user's tax-edit option.
ZQ_FORMS_EXPORT bool ZQMayEditTax();

// A grid column the user may change only with a right; the grid keeps what
// the program gave each line (CBInputListWnd::KeepGivenValues).
struct ZQ_FORMS_EXPORT ZQGuardedColumn {
    int col;
    bool may;            // the logged-on user holds the right
    const char* refusal; // the right's message key
    int decimals = -1;   // a number column, compared at these decimals; -1 compares the text
};
// Marks the columns on the grid, so that the program's writes are kept.
ZQ_FORMS_EXPORT void ZQKeepGivenColumns(CBInputListWnd& grid, std::initializer_list<ZQGuardedColumn> cols);
// The save's check, whatever road a value took into the form: the first line
// with an item whose value in a column the user may not change differs from
// the one the program gave is refused. The right's message names the line and
// the column, the cursor is put on that cell and false returned, so the form
// stores nothing. A user with the right (or an administrator) passes.
ZQ_FORMS_EXPORT bool ZQCheckGivenLineValues(CBaseDBFormView& form, CBInputListWnd& grid, int itemCol,
                            std::initializer_list<ZQGuardedColumn> cols);

// The save's check of the number: a user who may not type numbers
// (ZQMayTypeNumber) keeps the one the format drew into a new document, or the
// one a stored document was found under; another is refused with the right's
// message and false returned (the field is locked for him: the message names it).
ZQ_FORMS_EXPORT bool ZQCheckGivenNumber(CMyBaseDBFormView& form, const CBRunningEdit& number);

// The header fields of a document that the user's rights guard.
struct ZQ_FORMS_EXPORT ZQHeaderRightFields {
    int discount;       // the bill discount
    int discountButton; // its "%" button
    int taxRate;
    int taxAmount;
};
// Locks the bill discount and its "%" button (ZQMayEditBillDiscount) and the
// VAT rate and amount (ZQMayEditTax) as the user's rights allow, and has the
// three fields keep what the program gives them (ZQControlHost::KeepGivenText).
ZQ_FORMS_EXPORT void ZQApplyHeaderRights(CBaseDBFormView& form, const ZQHeaderRightFields& fields, int billDiscountSwitch);
// The save's check of the same fields: a bill discount, VAT rate or VAT amount
// the user may not change and other than the one the program gave is refused
// with the right's message naming the (locked) field.
ZQ_FORMS_EXPORT bool ZQCheckGivenHeader(CBaseDBFormView& form, const ZQHeaderRightFields& fields, int billDiscountSwitch);
