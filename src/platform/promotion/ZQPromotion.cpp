/*
 * Looks up promotion definitions in the database and returns the first one the customer qualifies
 * for as a set of named texts. Both searches read the customer's group and type, let SQL filter
 * and order the candidate lines, and then test the customer conditions row by row in that order.
 * The winning row is copied into a new object that the caller owns. A null result means either
 * that nothing applied or that the query could not be opened.
 */
#include "ZQPromotion.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QStringList>
#include <cmath>

QString CZQPromotionObj::getAttribute(const QString& name) const { return m_attrs.value(name.toLower()); }

int CZQPromotionObj::getAttributeInt(const QString& name) const
{
    // lround takes halves away from zero, so 2.5 gives 3 where a plain cast would give 2.
    return static_cast<int>(std::lround(getAttributeDouble(name)));
}

double CZQPromotionObj::getAttributeDouble(const QString& name, int digits) const
{
    const double v = MoneyValue(getAttribute(name), 10);
    // A negative digits, the default, skips the rounding here.
    return digits >= 0 ? ZQRound(v, digits) : v;
}

bool CZQPromotionObj::hasAttribute(const QString& name) const { return m_attrs.contains(name.toLower()); }

// Lower-casing here and in the lookups makes "MultiFocQty" and "multifocqty" one entry; setting a
// name again replaces its text.
void CZQPromotionObj::setAttribute(const QString& name, const QString& value) { m_attrs.insert(name.toLower(), value); }

namespace {

// A list of codes as the definition form stores it: separated by commas.
bool listHas(const QString& list, const QString& code)
{
    const QStringList parts = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Blanks around a listed code are ignored, but case counts: "A, B" holds "B" and not "b".
    for (const QString& p : parts)
        if (p.trimmed() == code)
            return true;
    return false;
}

// Fixed notation with six decimals keeps exponents out of the attribute text: 2.5 becomes
// "2.500000".
QString number(double v) { return QString::number(v, 'f', 6); }

// The header columns every line repeats, and the date and activity test (the
// date twice); a promotion without a start or stop date is open on that side.
const char* kActiveLines = "FROM zqpromotionSub WHERE COALESCE(iscancel, 0) = 0 "
                           "AND (COALESCE(StartDate, '') = '' OR StartDate <= ?) "
                           "AND (COALESCE(StopDate, '') = '' OR StopDate >= ?) ";

} // namespace

CZQPromotionList::Customer CZQPromotionList::readCustomer(const QString& code)
{
    Customer c;
    c.code = code;
    CQRowset rs(m_ds);
    // For a customer without a row, group and type stay empty. Lines that set no group or type
    // list remain open to it.
    if (rs.Open(QStringLiteral("SELECT GroupCode,TypeCode FROM ZQAR WHERE Code = ?"), QVariantList{code}) && !rs.IsEOF()) {
        c.group = rs.GetFieldValue(QStringLiteral("GroupCode"));
        c.type = rs.GetFieldValue(QStringLiteral("TypeCode"));
    }
    return c;
}

bool CZQPromotionList::customerQualifies(const Customer& c, const QString& groups, const QString& types,
                                         const QString& from, const QString& to) const
{
    // An empty condition places no limit, and all the conditions that are set must hold together.
    if (!groups.trimmed().isEmpty() && !listHas(groups, c.group))
        return false;
    if (!types.trimmed().isEmpty() && !listHas(types, c.type))
        return false;
    // The code range includes both ends and compares text, not numbers: "C10" sorts before "C2",
    // so a range starting at "C2" leaves "C10" out.
    if (!from.isEmpty() && c.code < from)
        return false;
    if (!to.isEmpty() && c.code > to)
        return false;
    return true;
}

std::unique_ptr<CZQPromotionObj> CZQPromotionList::getProductPromotion(const QString& customerCode,
                                                                       const QString& itemCode, const QString& unitCode,
                                                                       double qty, const QString& date)
{
    QString unit = unitCode;
    // The definitions are matched on the bare unit code, so "###BOX" is looked up as "BOX".
    if (unit.startsWith(QLatin1String("###")))
        unit = unit.mid(3);
    const Customer cust = readCustomer(customerCode);

    QString group, type;
    {
        CQRowset rs(m_ds);
        // Only the type 4 branch of the query uses the item's group and type. An item without a
        // row can still match types 0, 1 and 2 by its code.
        if (rs.Open(QStringLiteral("SELECT GroupCode,TypeCode FROM ZQItem WHERE Code = ?"), QVariantList{itemCode})
            && !rs.IsEOF()) {
            group = rs.GetFieldValue(QStringLiteral("GroupCode"));
            type = rs.GetFieldValue(QStringLiteral("TypeCode"));
        }
    }

    CQRowset rs(m_ds);
    // The type outranks the code: a type 2 line with code "Z" comes before a type 0 line with code
    // "A". Code and line number decide only within one type. Type 1 has no upper quantity limit,
    // and its FromQty > 0 test keeps zero out of the division further down.
    const QString sql = QStringLiteral("SELECT * %1 AND ("
                                       "(promotiontype IN (0, 2) AND ItemCode = ? AND UnitCode = ? AND ? BETWEEN FromQty AND ToQty) "
                                       "OR (promotiontype = 1 AND ItemCode = ? AND UnitCode = ? AND FromQty > 0 AND ? >= FromQty) "
                                       "OR (promotiontype = 4 AND itemgroup = ? AND (COALESCE(itemtype, '') = '' OR itemtype = ?) "
                                       "AND ? BETWEEN FromQty AND ToQty)) "
                                       "ORDER BY CASE promotiontype WHEN 2 THEN 0 WHEN 0 THEN 1 WHEN 1 THEN 2 ELSE 3 END, "
                                       "Code, LineNumber")
                            .arg(QLatin1String(kActiveLines));
    // The values are bound by position. The two dates come first because the shared condition text
    // holds the first two placeholders; then come three values for each of the three branches, in
    // their order in the SQL.
    if (!rs.Open(sql, QVariantList{date, date, itemCode, unit, qty, itemCode, unit, qty, group, type, qty}))
        return nullptr;
    // The rows are already in order of precedence, so the first one whose customer conditions hold
    // is the answer. A better-placed row that refuses the customer is passed over, not treated as
    // the end of the search.
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (!customerQualifies(cust, rs.GetFieldValue(QStringLiteral("custgroup")), rs.GetFieldValue(QStringLiteral("custtype")),
                               rs.GetFieldValue(QStringLiteral("startarcode")), rs.GetFieldValue(QStringLiteral("stoparcode"))))
            continue;
        auto obj = std::make_unique<CZQPromotionObj>();
        const int t = rs.GetFieldValueInt(QStringLiteral("promotiontype"));
        obj->setAttribute(QStringLiteral("promotiontype"), QString::number(t));
        obj->setAttribute(QStringLiteral("code"), rs.GetFieldValue(QStringLiteral("Code")));
        switch (t) {
        case 0:
        case 1: {
            obj->setAttribute(QStringLiteral("focitemcode"), rs.GetFieldValue(QStringLiteral("FOCItemCode")));
            obj->setAttribute(QStringLiteral("focunitcode"), rs.GetFieldValue(QStringLiteral("FOCUnitCode")));
            const double foc = rs.GetFieldValueDouble(QStringLiteral("FOCQty"));
            obj->setAttribute(QStringLiteral("focqty"), number(foc));
            // Type 0 gives its free quantity once and leaves MultiFocQty unset, so hasAttribute
            // tells the two cases apart.
            if (t == 1) {
                // Every full sold quantity gives the free quantity once more.
                const double per = rs.GetFieldValueDouble(QStringLiteral("FromQty"));
                // With 25 sold, 10 per step and 2 free, floor(2.5) is 2 and MultiFocQty is 4. The
                // small addition guards against binary fractions: 0.3 / 0.1 comes out just under 3
                // and would otherwise count as 2.
                const double times = std::floor(qty / per + 1e-9);
                obj->setAttribute(QStringLiteral("MultiFocQty"), number(times * foc));
            }
            break;
        }
        case 2:
            obj->setAttribute(QStringLiteral("priceperunit"), number(rs.GetFieldValueDouble(QStringLiteral("Priceperunit"))));
            obj->setAttribute(QStringLiteral("DiscountWord"), rs.GetFieldValue(QStringLiteral("Discountword")));
            break;
        // The query lets through types 0, 1, 2 and 4 only, so this branch is type 4.
        default:
            obj->setAttribute(QStringLiteral("pricelevel"), QString::number(rs.GetFieldValueInt(QStringLiteral("Pricelevel"))));
            obj->setAttribute(QStringLiteral("DiscountWord"), rs.GetFieldValue(QStringLiteral("Discountword")));
            break;
        }
        return obj;
    }
    return nullptr;
}

std::unique_ptr<CZQPromotionObj> CZQPromotionList::getBillPromotion(const QString& customerCode, int billType,
                                                                    double amount, const QString& date)
{
    const Customer cust = readCustomer(customerCode);
    CQRowset rs(m_ds);
    const QString sql = QStringLiteral("SELECT * %1 AND promotiontype = 3 AND (Billtype = 0 OR Billtype = ?) "
                                       "AND ? BETWEEN FromAmt AND ToAmt ORDER BY Code, LineNumber")
                            .arg(QLatin1String(kActiveLines));
    // The stored bill type is one higher than the caller's, which leaves 0 free to mean every
    // type: bill type 2 matches lines with 3 or 0. A line for every type gets no lower rank; code
    // and line number alone decide.
    if (!rs.Open(sql, QVariantList{date, date, billType + 1, amount}))
        return nullptr;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (!customerQualifies(cust, rs.GetFieldValue(QStringLiteral("custgroup")), rs.GetFieldValue(QStringLiteral("custtype")),
                               rs.GetFieldValue(QStringLiteral("startarcode")), rs.GetFieldValue(QStringLiteral("stoparcode"))))
            continue;
        auto obj = std::make_unique<CZQPromotionObj>();
        obj->setAttribute(QStringLiteral("promotiontype"), QStringLiteral("3"));
        obj->setAttribute(QStringLiteral("code"), rs.GetFieldValue(QStringLiteral("Code")));
        obj->setAttribute(QStringLiteral("DiscountWord"), rs.GetFieldValue(QStringLiteral("Discountword")));
        return obj;
    }
    return nullptr;
}
