/*
 * Answers a print variable's name with its text, from the company map, the document's header row
 * or a card looked up in the database. The two resolvers at the end compare the name with each one
 * they know, fill the value and return true, or return false so that the caller can try elsewhere.
 * They build on the smaller functions above them, which format tax ids, branch numbers, return
 * boxes and amounts in words and can be called on their own. A known variable with nothing to show
 * generally gives an empty text and still counts as answered.
 */
#include "ZQPrintVariables.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTime>

#include <cmath>

namespace {

// A blank code counts as the home currency, so a document that names none takes the home wording.
// Blanks around the code and its letter case are ignored.
bool isHome(const QString& currencyCode)
{
    const QString code = currencyCode.trimmed();
    return code.isEmpty() || code.compare(ZQApp().HomeCurrency.trimmed(), Qt::CaseInsensitive) == 0;
}

// One column of one card row; empty when there is none.
QString cardValue(CQDataSource& ds, const QString& sql, const QString& key)
{
    if (key.isEmpty())
        return QString();
    // The early return for an empty key stands before this line because TRACEERR_ON has to follow
    // on each path from here. A failed query, a missing row and a blank column all come back as
    // the same empty text.
    TRACEERR_OFF;
    CQRowset rs(ds);
    const QString v = rs.Open(sql, {key}) && !rs.IsEOF() ? rs.GetFieldValue(1).trimmed() : QString();
    TRACEERR_ON;
    return v;
}

} // namespace

QString ZQPayeeTaxId(int personType, const QString& taxNo, const QString& idCardNo)
{
    // Trimmed before the test, so an id card number of nothing but blanks falls back to the tax
    // number.
    const QString tax = taxNo.trimmed(), card = idCardNo.trimmed();
    return personType == 1 || card.isEmpty() ? tax : card;
}

QString ZQWithholdingReturnBox(int personType, int returnForm)
{
    // True when both tests agree: person type 1 with form 53, or any other type with any other
    // form. Type 0 therefore ticks form 3 and leaves 53 as "[ ]".
    const bool ticked = (returnForm == 53) == (personType == 1);
    const QString label = returnForm == 53 ? QStringLiteral("(7) ภ.ง.ด.53") : QStringLiteral("(4) ภ.ง.ด.3");
    return (ticked ? QStringLiteral("[X] ") : QStringLiteral("[ ] ")) + label;
}

QString ZQThaiMoneyWord(double value, const QString& currencyCode)
{
    const QString code = currencyCode.trimmed();
    QString name;
    // The name stays empty for the home currency, and an empty name selects the plain baht words
    // below.
    if (!isHome(code))
        name = OLEDBGetMasterName(QStringLiteral("ZQCurrency"), code).trimmed();
    if (name.isEmpty())
        return XMoneyWord(value, 1);
    // The sign is set aside and the amount rounded first, so that both parts come from the same
    // figure: 1234.567 becomes 1234.57, then whole 1234 and hundredths 57. The small addition
    // before floor keeps a value stored just under a whole number from losing one.
    const double rounded = ZQRound(std::fabs(value), 2);
    const double whole = std::floor(rounded + 1e-9);
    const int hundredths = int(std::lround((rounded - whole) * 100));
    QString words = XMoneyWord(value < 0 ? -whole : whole, 1);
    // A whole amount's words end in this seven-character baht suffix, which has to go before the
    // other currency's name is added.
    if (words.endsWith(QStringLiteral("บาทถ้วน")))
        words.chop(7);
    // Hundredths are padded to two digits, so 5 prints as "05/100".
    return words + name + (hundredths ? QStringLiteral(" %1/100").arg(hundredths, 2, 10, QLatin1Char('0')) : QStringLiteral("ถ้วน"));
}

QString ZQEnglishMoneyWord(double value, const QString& currencyCode)
{
    return ZQApp().GetEngWord_Currency(XMoneyEngWord(value, 0), currencyCode.trimmed());
}

QString ZQTaxBranchDigits(const QString& branchNo, bool emptyIsHeadOffice)
{
    const QString no = branchNo.trimmed();
    if (no.isEmpty())
        return emptyIsHeadOffice ? QStringLiteral("00000") : QString();
    bool digits = false;
    const int n = no.toInt(&digits);
    // "1" becomes "00001" and "0" becomes "00000". Text that is no number, or a negative one, is
    // returned as typed, only trimmed.
    return digits && n >= 0 ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : no;
}

QString ZQTaxBranchText(const QString& branchNo, bool emptyIsHeadOffice)
{
    const QString no = ZQTaxBranchDigits(branchNo, emptyIsHeadOffice);
    if (no.isEmpty())
        return QString();
    const ZQTexts& t = ZQTexts::Instance();
    // Thai and English, as the bilingual forms print their captions.
    const auto both = [&t](const char* key, const QString& arg) {
        QString th = t.Get(QLatin1String(key), ZQTexts::Thai), en = t.Get(QLatin1String(key), ZQTexts::English);
        // Only the branch text has a place for the number; the head office caption is used without
        // one.
        if (!arg.isEmpty()) {
            th = th.arg(arg);
            en = en.arg(arg);
        }
        return th + QStringLiteral(" / ") + en;
    };
    // Compared after the padding, so a branch number entered as "0" is named as the head office
    // too.
    if (no == QLatin1String("00000"))
        return both("PRINT_HEAD_OFFICE", QString());
    return both("PRINT_BRANCH", no);
}

QString ZQPartnerBranchText(const QString& taxNo, const QString& branchNo)
{
    // Named only beside a tax id: a partner without one is not registered,
    // so no office of it is asked for.
    return taxNo.trimmed().isEmpty() ? QString() : ZQTaxBranchText(branchNo, false);
}

void ZQLimitToTaxBranchNo(QLineEdit* field)
{
    if (!field)
        return;
    field->setMaxLength(5);
    // The field is the validator's parent and deletes it along with itself.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), field));
}

bool ZQCommonPrintVariable(const QMap<QString, QString>& company, const QString& name, QString& value)
{
    // The company's own variables are asked first, so a name answered there never reaches the
    // tests below.
    if (ZQCompanyVariable(company, name, value))
        return true;
    if (name == QLatin1String("COMPANY_BRANCH")) {
        value = ZQTaxBranchText(company.value(QStringLiteral("TAXBRANCHNO")), true);
        return true;
    }
    if (name == QLatin1String("COMPANY_BRANCH_NO")) {
        value = ZQTaxBranchDigits(company.value(QStringLiteral("TAXBRANCHNO")), true);
        return true;
    }
    // The result depends on ZQOwnerVariable here, so this name can also come back false.
    if (name == QLatin1String("TODAY"))
        return ZQOwnerVariable(QStringLiteral("#TODAY"), QString(), value) != 0;
    if (name == QLatin1String("PRINT_TIME")) {
        value = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        return true;
    }
    if (name == QLatin1String("USER_ID")) {
        value = ZQApp().UserCode;
        return true;
    }
    return false;
}

bool ZQDocumentPrintVariable(CQDataSource& ds, const CQRowset& header, const QString& name, QString& value)
{
    // Field indexes start at 1. A column the header row lacks reads as empty, which lets documents
    // with different columns share this function.
    auto column = [&](const char* c) { return header.FieldIndex(c) > 0 ? header.GetFieldValue(c).trimmed() : QString(); };
    const QString currency = column("CurrencyCode");
    if (name.startsWith(QLatin1String("PARTNER_"))) {
        const QString what = name.mid(8);
        // The customer wins when the header has both codes; ApCode is read only when ArCode is
        // empty. The choice also decides whether ZQAR or ZQAP is queried below.
        const QString customer = column("ArCode"), supplier = customer.isEmpty() ? column("ApCode") : QString();
        const bool ofCustomer = !customer.isEmpty();
        const QString code = ofCustomer ? customer : supplier;
        const char* card = nullptr;
        if (what == QLatin1String("CODE")) {
            value = code;
            return true;
        }
        if (what == QLatin1String("BRANCH")) {
            // Cleared first, so that a document without a partner or a failed lookup doesn't leave
            // the caller's earlier text in place.
            value.clear();
            if (!code.isEmpty()) {
                TRACEERR_OFF;
                CQRowset rs(ds);
                if (rs.Open(QStringLiteral("SELECT TaxNo, TaxBranchNo FROM %1 WHERE Code = ?")
                                .arg(ofCustomer ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP")),
                            {code})
                    && !rs.IsEOF())
                    value = ZQPartnerBranchText(rs.GetFieldValue(1), rs.GetFieldValue(2));
                TRACEERR_ON;
            }
            return true;
        }
        if (what == QLatin1String("NAME"))
            card = "Name1";
        else if (what == QLatin1String("ADDRESS"))
            card = ofCustomer ? "BillAddress" : "Address";
        else if (what == QLatin1String("TAXNO")) {
            if (ofCustomer)
                card = "TaxNo";
            else {
                // A supplier's tax id is chosen from three columns, so it needs a query of its own
                // instead of the single-column one below.
                TRACEERR_OFF;
                CQRowset rs(ds);
                if (rs.Open(QStringLiteral("SELECT PersonType, TaxNo, IDCardNo FROM ZQAP WHERE Code = ?"), {code}) && !rs.IsEOF())
                    value = ZQPayeeTaxId(rs.GetFieldValueInt(1), rs.GetFieldValue(2), rs.GetFieldValue(3));
                else
                    value.clear();
                TRACEERR_ON;
                return true;
            }
        }
        else if (what == QLatin1String("TEL"))
            card = "Telephone";
        else
            return false;
        // Column and table names come from the fixed choices above, while the partner's code is
        // passed as a parameter. With no code, cardValue returns empty without a query.
        value = cardValue(ds,
                          QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?")
                              .arg(QLatin1String(card), ofCustomer ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP")),
                          code);
        return true;
    }
    if (name == QLatin1String("WTAX_RETURN_3") || name == QLatin1String("WTAX_RETURN_53")) {
        const QString supplier = column("ApCode");
        const QString type = cardValue(ds, QStringLiteral("SELECT PersonType FROM ZQAP WHERE Code = ?"), supplier);
        // Without a supplier the variable is empty, not an unticked box.
        value = supplier.isEmpty() ? QString() : ZQWithholdingReturnBox(type.toInt(), name.endsWith(QLatin1String("53")) ? 53 : 3);
        return true;
    }
    if (name == QLatin1String("DOC_CURRENCY")) {
        const QString code = currency.isEmpty() ? ZQApp().HomeCurrency.trimmed() : currency;
        QString currencyName = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQCurrency"), code).trimmed();
        // The currency card keeps one name in English, its wording ("Euros",
        // as the amount in English words says it): a clerk working in English
        // prints that one, as the partners' and items' second names.
        if (!code.isEmpty() && ZQApp().ResMode != 0) {
            const QString english =
                OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("DispWording"), code).trimmed();
            // The name found before stays when the card has no English wording.
            if (!english.isEmpty())
                currencyName = english;
        }
        // Code and name are joined by a blank, and a currency without a name prints its code
        // alone.
        value = currencyName.isEmpty() ? code : code + QLatin1Char(' ') + currencyName;
        return true;
    }
    const bool thai = name.startsWith(QLatin1String("WORDS_TH_")), english = name.startsWith(QLatin1String("WORDS_EN_"));
    if (thai || english) {
        // Both prefixes are nine characters long, so WORDS_TH_Total asks for the column Total.
        const QString c = name.mid(9);
        // A missing or blank column prints nothing, where converting it would put a zero amount
        // into words.
        if (header.FieldIndex(c) <= 0 || header.GetFieldValue(c).trimmed().isEmpty()) {
            value.clear();
            return true;
        }
        const double v = header.GetFieldValueDouble(c, ZQApp().AmountPoint);
        value = thai ? ZQThaiMoneyWord(v, currency) : ZQEnglishMoneyWord(v, currency);
        return true;
    }
    return false;
}
