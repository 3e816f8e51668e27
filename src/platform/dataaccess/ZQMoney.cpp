/*
 * Rounds amounts, shares foreign balances out at a rate, and reads and writes amount texts.
 * ZQRound is the base: the comparison, both settlement functions, MoneyValue and MoneyType go
 * through it, so a change to its tolerance moves all of them. MoneyValue tries ZQPlainNumber first
 * and falls back to Qt's conversion for texts that one refuses. The table look-ups at the end read
 * through the company data source and give an empty text when it is not connected.
 */
#include "ZQMoney.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double ZQRound(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    // The powers of ten a rounding takes, exact as doubles (pow gives the same).
    static constexpr double kPowers[13] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    // Digits outside 0 to 12 take the nearest bound, which keeps the index inside the table: -1
    // rounds as 0 does, 15 as 12 does.
    const double p = kPowers[std::clamp(digits, 0, 12)];
    const double s = std::fabs(value) * p;
    const double f = std::floor(s);
    // Products like 1.005 * 100 land a hair below the half; accept them as the
    // half. The part that grows with the value stays a few units of a double's
    // last place: a wider one reached the half itself on large amounts and
    // rounded every one of them up.
    const double tol = 1e-9 + s * 2.5e-16;
    // For 1.005 at two digits s is about 100.49999999999999 and f is 100; the rest reaches 0.5
    // less the tolerance, so r becomes 101 and the result 1.01.
    double r = (s - f) >= 0.5 - tol ? f + 1.0 : f;
    r /= p;
    if (value < 0)
        r = -r;
    // A small negative such as -0.001 at two digits has become -0.0 here; it compares equal to
    // zero and leaves as plain 0.0.
    return r == 0.0 ? 0.0 : r;
}

double ZQSettledAtRate(double balance, double part, double rate, int digits)
{
    if (part > balance || balance <= 0)
        return ZQRound(rate * part, digits);
    // Balance 0.10 at rate 33.33, settled in two parts of 0.05: the first gives 3.33 - 1.67 =
    // 1.66, the second 1.67 - 0 = 1.67, together the 3.33 of the whole. Each part alone would give
    // 1.67, together 3.34. The outer rounding clears the binary noise of the subtraction.
    return ZQRound(ZQRound(rate * balance, digits) - ZQRound(rate * (balance - part), digits), digits);
}

double ZQDepositUsedAtRate(double balance, double amount, double net, double rate, int digits)
{
    balance = ZQRound(balance, digits);
    amount = ZQRound(amount, digits);
    net = ZQRound(net, digits);
    // With balance 107, amount 53.50 and net 50, the balance before VAT is 107 * 50 / 53.50 = 100.
    // The three values are rounded first so that the test for a use without VAT compares clean
    // amounts; an amount of zero or less never becomes the divisor.
    const double before = amount > 0 && amount != net ? ZQRound(balance * net / amount, digits) : balance;
    return ZQSettledAtRate(before, net, rate, digits);
}

// Agreement after rounding is not a tolerance: at two digits 1.004 and 1.006 differ, as 1.00 and
// 1.01.
bool ZQMoneyEqual(double a, double b, int digits) { return ZQRound(a, digits) == ZQRound(b, digits); }

bool ZQPlainNumber(QStringView t, double& value, bool spacesInside, bool digitsRequired)
{
    auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype from = 0, to = t.size();
    while (from < to && space(t[from].unicode()))
        ++from;
    while (to > from && space(t[to - 1].unicode()))
        --to;
    bool negative = false;
    if (to - from >= 2 && t[from] == u'(' && t[to - 1] == u')') {
        negative = true;
        ++from;
        --to;
    }
    // Commas and skipped spaces take no room here; a number of more than 64 other characters is
    // refused.
    char buf[64];
    int n = 0, digits = 0, point = -1;
    quint64 mantissa = 0; // the digits as a whole number, while there are at most fifteen
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = t[i].unicode();
        if (c == u',' || (c == u' ' && spacesInside))
            continue;
        if (n == int(sizeof buf))
            return false;
        // A minus is taken only before anything else is kept, and a point only once and after a
        // digit, so "1-2", "1.2.3" and ".5" are refused.
        if (c >= u'0' && c <= u'9') {
            if (++digits <= 15)
                mantissa = mantissa * 10 + (c - u'0');
        } else if (c == u'-' && n == 0) {
        } else if (c == u'.' && point < 0 && digits > 0) {
            point = n;
        } else {
            return false;
        }
        buf[n++] = char(c);
    }
    if (digits == 0)
        return !digitsRequired && (n == 0 || (n == 1 && buf[0] == '-')) ? (value = 0.0, true) : false;
    // Without a point, point is -1 and cannot equal n - 1, as at least one digit has been kept.
    if (point == n - 1)
        return false; // "1." is left to the general reading
    if (digits <= 15) {
        // A whole number below 2^53 divided by a power of ten that a double
        // keeps exactly: one correctly rounded division gives the nearest
        // double to the written value, as the general reading does.
        static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // For "1,234.50" the buffer is "1234.50", n is 7, point 4 and the mantissa 123450, divided
        // by 10^2. A leading minus shifts n and point alike, so the count of decimals holds.
        value = double(mantissa) / kPowers[point < 0 ? 0 : n - 1 - point];
        if (buf[0] == '-')
            value = -value;
    } else {
        const auto r = std::from_chars(buf, buf + n, value);
        if (r.ec != std::errc() || r.ptr != buf + n)
            return false;
    }
    if (negative)
        value = -value;
    return true;
}

double MoneyValue(const QString& text, int digits, int)
{
    double v = 0.0;
    if (ZQPlainNumber(text, v))
        return digits >= 0 ? ZQRound(v, digits) : v;
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty() || t == QLatin1String("-"))
        return 0.0;
    bool ok = false;
    v = t.toDouble(&ok);
    if (!ok)
        return 0.0;
    if (negative)
        v = -v;
    // Negative digits ask for the value unrounded.
    return digits >= 0 ? ZQRound(v, digits) : v;
}

QString MoneyType(double value, int digits)
{
    digits = std::clamp(digits, 0, 12);
    const double r = ZQRound(value, digits);
    QString plain = QString::number(std::fabs(r), 'f', digits);
    const int dot = plain.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? plain : plain.left(dot);
    const QString frac = dot < 0 ? QString() : plain.mid(dot);
    QString grouped;
    grouped.reserve(intPart.size() + intPart.size() / 3 + frac.size() + 1);
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        grouped += intPart.at(i);
        // A comma follows where the digits still to come are a multiple of three: "1234567" gets
        // one with 6 left and one with 3 left.
        const int left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += QLatin1Char(',');
    }
    grouped += frac;
    // The sign comes from the rounded value, so -0.004 at two digits is "0.00" without a minus.
    return r < 0 ? QLatin1Char('-') + grouped : grouped;
}

QString OLEDBGetTableData(const QString& table, const QString& keyField, const QString& wantedField,
                          const QString& keyValue)
{
    CQDataSource* ds = ZQCompanyDataSource();
    if (!ds || !ds->IsConnect() || !ZQIsIdentifier(table) || !ZQIsIdentifier(keyField) || !ZQIsIdentifier(wantedField))
        return QString();
    CQRowset rs(ds);
    // Names cannot be bound as values, hence the identifier check before they are put into the
    // text; the key is bound. Without an ORDER BY, which of several matching rows is read is up to
    // the engine.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(wantedField, table, keyField);
    if (!rs.Open(sql, {keyValue}) || rs.GetRecordCount() <= 0)
        return QString();
    return rs.GetFieldValue(1);
}

QString OLEDBGetMasterName(const QString& table, const QString& code)
{
    return OLEDBGetTableData(table, QStringLiteral("Code"), QStringLiteral("Name"), code);
}

int StringToArray(const QString& text, const QString& separator, QStringList& out)
{
    return StrToArray(text, separator, out);
}
