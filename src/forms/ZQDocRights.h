#pragma once
// What the logged-on user may change on a document's form beyond the rights
// of its command: the user's options of the users database (ZQUSER.ZQOption2
// sale prices, ZQOption3 line discounts, ZQOption4 the bill discount,
// ZQOption11 document numbers), of which an administrator holds all. The
// discounts are also switches of the company: a discount the company does
// not use is typed by nobody. Forms lock the fields by these at set-up and
// the commands that would change the same values ask them again.

#include "zq_forms_export.h"

class CBaseDBFormView;

// Unit prices and line amounts.
ZQ_FORMS_EXPORT bool ZQMayEditPrice();
// Line discounts: the user's right and the company's line-discount switch.
ZQ_FORMS_EXPORT bool ZQMayEditLineDiscount(int companySwitch);
// The bill discount and its "%" button: the user's right and the company's bill-discount switch.
ZQ_FORMS_EXPORT bool ZQMayEditBillDiscount(int companySwitch);
// The document number: the user's right, or a document type whose numbers no format draws.
ZQ_FORMS_EXPORT bool ZQMayTypeNumber(const CBaseDBFormView& form);
