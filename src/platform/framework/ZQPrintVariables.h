#pragma once
// Print variables every printed document may ask for, answered once for all
// of them by the print driver: the company's particulars (the seller or the
// payer on a tax document), the partner's particulars from its card, the
// currency a document is written in and its amounts in words in that currency.

#include <QMap>
#include <QString>

#include "zq_framework_export.h"

class CQDataSource;
class CQRowset;
class QLineEdit;

// Thai words of an amount in a currency: in the home currency (or none given)
// the baht words of XMoneyWord; in another currency the whole part in words,
// the currency's name and the hundredths ("หนึ่งพันดอลลาร์สหรัฐ 50/100"; a whole
// amount ends in "ถ้วน").
ZQ_FRAMEWORK_EXPORT QString ZQThaiMoneyWord(double value, const QString& currencyCode);
// English words of an amount completed with the currency's wording ("... Baht
// Only", "... Dollars Only"; the home currency when none is given).
ZQ_FRAMEWORK_EXPORT QString ZQEnglishMoneyWord(double value, const QString& currencyCode);

// The tax id a payee is known by to the Revenue Department: a juristic
// person's (person type 1) tax number; a natural person's 13-digit id card
// number, else the tax number on the card.
ZQ_FRAMEWORK_EXPORT QString ZQPayeeTaxId(int personType, const QString& taxNo, const QString& idCardNo);
// The box of a withholding-tax certificate for the return 3 (ภ.ง.ด.3, natural
// persons: person type 0) or 53 (ภ.ง.ด.53, juristic persons: person type 1),
// ticked when the payee's person type files under it: "[X] (7) ภ.ง.ด.53".
ZQ_FRAMEWORK_EXPORT QString ZQWithholdingReturnBox(int personType, int returnForm);

// The office a tax document names beside a tax id, as the Revenue Department
// asks of a full tax invoice, in Thai and English: "สำนักงานใหญ่ / Head office"
// for 00000, "สาขาที่ 00001 / Branch 00001" for a branch (fewer digits are
// read as the number: 1 is 00001). No number at all is the head office when
// emptyIsHeadOffice (the company), else nothing (a customer who gave none).
ZQ_FRAMEWORK_EXPORT QString ZQTaxBranchText(const QString& branchNo, bool emptyIsHeadOffice);
// The same office as the five digits the Revenue Department's forms box:
// "00000" for the head office, "00001" for branch 1 (a number typed with
// letters as it stands); no number is the head office when
// emptyIsHeadOffice, else nothing.
ZQ_FRAMEWORK_EXPORT QString ZQTaxBranchDigits(const QString& branchNo, bool emptyIsHeadOffice);
// The office of a customer or supplier beside its tax id (taxNo, as on its
// card): ZQTaxBranchText of its branch number, nothing when it has no tax id.
ZQ_FRAMEWORK_EXPORT QString ZQPartnerBranchText(const QString& taxNo, const QString& branchNo);
// A field of a branch number takes digits only, at most five.
ZQ_FRAMEWORK_EXPORT void ZQLimitToTaxBranchNo(QLineEdit* field);

// The company's variables (ZQCompanyVariable), COMPANY_BRANCH (the office the
// company's tax documents are issued from, its branch number in the company
// settings as ZQTaxBranchText gives it), COMPANY_BRANCH_NO (the same as
// ZQTaxBranchDigits gives it), TODAY (today as dates are shown),
// PRINT_TIME and USER_ID. False for any other name.
ZQ_FRAMEWORK_EXPORT bool ZQCommonPrintVariable(const QMap<QString, QString>& company, const QString& name, QString& value);

// The variables of the document on the header row:
//   PARTNER_CODE, PARTNER_NAME, PARTNER_ADDRESS, PARTNER_TAXNO, PARTNER_TEL
//       the card of the document's customer (its ArCode) or, for a document
//       of a supplier, the supplier (its ApCode; its tax id as ZQPayeeTaxId);
//   PARTNER_BRANCH  the office of the customer or supplier as
//       ZQPartnerBranchText gives it (empty when the card names none or has
//       no tax id);
//   WTAX_RETURN_3, WTAX_RETURN_53  the return boxes of the supplier's person
//       type (ZQWithholdingReturnBox);
//   DOC_CURRENCY  the currency's code and name, its English wording for a
//       clerk working in English (the home currency when the
//       document names none);
//   WORDS_TH_<column>, WORDS_EN_<column>  the header column's amount in Thai
//       or English words in the document's currency.
// False for any other name.
ZQ_FRAMEWORK_EXPORT bool ZQDocumentPrintVariable(CQDataSource& ds, const CQRowset& header, const QString& name,
                                                 QString& value);
