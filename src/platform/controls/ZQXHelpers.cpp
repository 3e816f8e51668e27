/*
 * Turns stored and typed values into what the program shows, stores, searches for and prints:
 * dates in the Buddhist or Christian era, numbers at the company's decimals, discounts, sums typed
 * as expressions, and amounts in Thai or English words. Dates pass through splitDate, which keeps
 * the year as written, then fullYear, which makes it a Christian year; XDateToStore and XDateShow
 * write the result out again. The era, the source of decimals, the tool tip switch and the message
 * texts are globals of the process with setters here, so a setter has to run before the output
 * that depends on it. Until then, years show in the Buddhist era and messages come from the
 * resource texts.
 */
#include "ZQXHelpers.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QToolTip>

#include <cmath>

namespace {

// 0 shows Buddhist years, 1 Christian ones. It also decides how a two-digit year is read and how
// XStoredDateMatches turns typed digits into stored years.
int g_christianYear = 0;
// A function rather than kept values, so that XNumberDigits asks for the decimals at each call;
// while it is null, a default XDecimals serves.
XDecimals (*g_decimals)() = nullptr;
int g_showToolTips = 1;
QString g_masterNotFound;
QString g_masterEmpty;
// Indexed 0 to 3 in the order of XSetDocRunningMessage's parameters; the keys in
// XGetDocRunningMessage must stand in the same order.
QString g_docRunning[4];

constexpr int kBuddhistOffset = 543;
constexpr int kBuddhistFrom = 2400; // a four-digit year from here on is Buddhist era

// Gives the Christian year of a year as written. Four digits tell their era by size, whatever the
// setting: 2567 becomes 2024, and 2024 stays.
int fullYear(int year, int digitsWritten)
{
    if (digitsWritten <= 2) {
        // Two digits are read in the era of the setting.
        if (g_christianYear)
            return 2000 + year;
        // Two digits count from 2500 here, so 67 is 2567 less 543, or 2024, and 10 is 1967.
        return 2500 + year - kBuddhistOffset;
    }
    return year >= kBuddhistFrom ? year - kBuddhistOffset : year;
}

// A date as written, its year not yet converted; yearDigits is what fullYear needs to tell a short
// year from a full one. ok vouches for the ranges 1 to 12 and 1 to 31 only, so 31/02 passes and is
// left for QDate to refuse.
struct DateParts {
    int year = 0, month = 0, day = 0;
    int yearDigits = 0;
    bool ok = false;
};

// Splits without changing the era.
DateParts splitDate(const QString& text)
{
    DateParts p;
    QString t = text.trimmed();
    if (t.isEmpty())
        return p;
    // A time after the date is ignored.
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0)
        t = t.left(blank);
    // The year comes first only when written with four digits and separators. Digits without
    // separators are read day first: 010267 is 1 February 67, while 20240131 gives month 24 and is
    // refused.
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})[/\\-.](\\d{1,2})[/\\-.](\\d{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/\\-.](\\d{1,2})[/\\-.](\\d{2}|\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = ymd.match(t);
    if (m.hasMatch()) {
        p.year = m.captured(1).toInt();
        p.month = m.captured(2).toInt();
        p.day = m.captured(3).toInt();
        // m is assigned inside the condition; dmy and packed capture day, month and year in the
        // same order, so one branch serves both.
        p.yearDigits = 4;
    } else if ((m = dmy.match(t)).hasMatch() || (m = packed.match(t)).hasMatch()) {
        p.day = m.captured(1).toInt();
        p.month = m.captured(2).toInt();
        p.year = m.captured(3).toInt();
        p.yearDigits = int(m.captured(3).size());
    } else {
        return p;
    }
    p.ok = p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= 31;
    return p;
}

// An empty text counts as not set, so passing an empty text to one of the setters brings the
// resource text back.
QString defaultText(const QString& set, const char* key)
{
    return set.isEmpty() ? ZQRes(QString::fromLatin1(key)) : set;
}

// --- Thai words ---
const char* const kThaiDigit[] = {"ศูนย์", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"};
// Indexed by the power of ten, up to hundred thousands, which is why thaiBelowMillion must not be
// given more than six digits.
const char* const kThaiPlace[] = {"", "สิบ", "ร้อย", "พัน", "หมื่น", "แสน"};

QString thaiDigit(int d) { return QString::fromUtf8(kThaiDigit[d]); }

// A number below a million; higher tells that larger places stand before it
// (a lone 1 in the ones place is then read "เอ็ด").
QString thaiBelowMillion(qint64 n, bool higher)
{
    // A zero digit writes nothing, so 0 gives an empty text, and callers must give the word for
    // zero themselves. 121 reads หนึ่งร้อยยี่สิบเอ็ด.
    QString out;
    const QString digits = QString::number(n);
    const int len = int(digits.size());
    for (int i = 0; i < len; ++i) {
        const int d = digits.at(i).digitValue();
        const int place = len - 1 - i;
        if (d == 0)
            continue;
        if (place == 0) {
            // 1 alone is หนึ่ง, but 11 ends in เอ็ด because its length is above one, and so does
            // 1,000,001, whose rest is just 1 but comes with higher set.
            out += (d == 1 && (higher || len > 1)) ? QStringLiteral("เอ็ด") : thaiDigit(d);
        } else if (place == 1) {
            // The tens place has its own words: 10 drops the digit and 20 says ยี่ in place of
            // สอง.
            if (d == 1)
                out += QStringLiteral("สิบ");
            else if (d == 2)
                out += QStringLiteral("ยี่สิบ");
            else
                out += thaiDigit(d) + QStringLiteral("สิบ");
        } else {
            out += thaiDigit(d) + QString::fromUtf8(kThaiPlace[place]);
        }
    }
    return out;
}

QString thaiNumber(qint64 n, bool higher = false)
{
    if (n >= 1000000) {
        // The count of millions is itself read as a number, so larger amounts repeat the word:
        // 1,000,000,000,000 is a million millions and reads หนึ่งล้านล้าน.
        const qint64 millions = n / 1000000;
        const qint64 rest = n % 1000000;
        QString out = thaiNumber(millions, higher) + QStringLiteral("ล้าน");
        if (rest > 0)
            out += thaiBelowMillion(rest, true);
        return out;
    }
    return thaiBelowMillion(n, higher);
}

// --- English words ---
const char* const kOnes[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
                             "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen",
                             "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Takes 0 to 999; 0 gives an empty text. 342 leaves "Three Hundred" and then 42, which joins as
// "Three Hundred Forty-Two".
QString engBelowThousand(int n)
{
    QStringList parts;
    if (n >= 100) {
        parts << QString::fromLatin1(kOnes[n / 100]) + QStringLiteral(" Hundred");
        n %= 100;
    }
    if (n >= 20) {
        QString t = QString::fromLatin1(kTens[n / 10]);
        if (n % 10)
            t += QLatin1Char('-') + QString::fromLatin1(kOnes[n % 10]);
        parts << t;
    } else if (n > 0) {
        parts << QString::fromLatin1(kOnes[n]);
    }
    return parts.join(QLatin1Char(' '));
}

QString engNumber(qint64 n)
{
    if (n == 0)
        return QStringLiteral("Zero");
    static const char* const scale[] = {"", " Thousand", " Million", " Billion", " Trillion"};
    QStringList groups;
    int level = 0;
    // Groups of three digits are taken from the right and put in front of those before. An empty
    // group writes no scale word, so 1,000,005 is "One Million Five". The check of level keeps the
    // index within scale.
    while (n > 0 && level < 5) {
        const int g = int(n % 1000);
        if (g)
            groups.prepend(engBelowThousand(g) + QString::fromLatin1(scale[level]));
        n /= 1000;
        ++level;
    }
    return groups.join(QLatin1Char(' '));
}

// Whole units and hundredths of an amount, rounded at two decimals.
void splitAmount(double value, bool& negative, qint64& units, int& cents)
{
    // The sign is taken after rounding, so that -0.001 is plain zero and gets no minus word.
    const double r = ZQRound(value, 2);
    negative = r < 0;
    // Rounded again rather than cut off, since a double times 100 may fall just short: 1.15 * 100
    // is 114.99999999999999, which would lose a hundredth.
    const qint64 all = qint64(std::llround(std::fabs(r) * 100.0));
    units = all / 100;
    cents = int(all % 100);
}

// --- expression evaluator ---
class Calc {
public:
    // Reads a text once, from left to right, with m_i as the place reached. expr calls term and
    // term calls factor, which gives * and / their precedence: in 2+3*4, expr holds 2 while term
    // makes 12, then adds them to 14.
    explicit Calc(const QString& s) : m_s(s) {}
    bool run(double& out)
    {
        skip();
        if (!expr(out))
            return false;
        skip();
        // Text left over is a failure, so "2 3" is refused rather than read as 2.
        return m_i == m_s.size();
    }

private:
    void skip()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
    }
    using Level = bool (Calc::*)(double&);
    // One level of left-associative operators over the next level.
    bool chain(double& v, char a, char b, Level next)
    {
        // Each result goes back into v before the next operator is read, so 8/4/2 is 2 and then 1,
        // not 8/(4/2).
        if (!(this->*next)(v))
            return false;
        for (;;) {
            skip();
            if (m_i >= m_s.size())
                return true;
            const QChar op = m_s.at(m_i);
            // An operator of another level is no error here: m_i stays on it for the caller to
            // read, or for run to refuse.
            if (op != QLatin1Char(a) && op != QLatin1Char(b))
                return true;
            ++m_i;
            double r = 0;
            if (!(this->*next)(r))
                return false;
            // What is left after the first three is '/'; a divisor of zero fails the whole
            // expression instead of giving infinity.
            if (op == QLatin1Char('+'))
                v += r;
            else if (op == QLatin1Char('-'))
                v -= r;
            else if (op == QLatin1Char('*'))
                v *= r;
            else if (r == 0)
                return false;
            else
                v /= r;
        }
    }
    bool expr(double& v) { return chain(v, '+', '-', &Calc::term); }
    bool term(double& v) { return chain(v, '*', '/', &Calc::factor); }
    bool factor(double& v)
    {
        skip();
        if (m_i >= m_s.size())
            return false;
        const QChar c = m_s.at(m_i);
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            ++m_i;
            // The sign applies to a factor, which may carry a sign itself: 2--3 is 2 less -3, or
            // 5.
            if (!factor(v))
                return false;
            if (c == QLatin1Char('-'))
                v = -v;
            return true;
        }
        if (c == QLatin1Char('(')) {
            ++m_i;
            // A parenthesis starts again at the lowest precedence; expr stops at the ')' because
            // that is no operator, and the check below takes it.
            if (!expr(v))
                return false;
            skip();
            if (m_i >= m_s.size() || m_s.at(m_i) != QLatin1Char(')'))
                return false;
            ++m_i;
            return true;
        }
        const int start = int(m_i);
        while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == QLatin1Char('.') || m_s.at(m_i) == QLatin1Char(',')))
            ++m_i;
        if (m_i == start)
            return false;
        QString num = m_s.mid(start, m_i - start);
        num.remove(QLatin1Char(','));
        bool ok = false;
        v = num.toDouble(&ok);
        return ok;
    }
    QString m_s;
    qsizetype m_i = 0;
};

} // namespace

// --- years on screen -------------------------------------------------------

void XSetChristianYear(int on) { g_christianYear = on ? 1 : 0; }
int XIsChristianYear() { return g_christianYear; }
int XShowYear(int christianYear) { return g_christianYear ? christianYear : christianYear + kBuddhistOffset; }

// Reads either era and either order of day and year into a Christian date. The result is invalid
// for text that splitDate cannot read and for days a month does not have.
QDate XParseDate(const QString& text)
{
    const DateParts p = splitDate(text);
    if (!p.ok)
        return QDate();
    return QDate(fullYear(p.year, p.yearDigits), p.month, p.day);
}

QString XDateShow(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(XShowYear(date.year()), 4, 10, QLatin1Char('0'));
}

QString XDateToShow(const QString& text) { return XDateShow(XParseDate(text)); }

// Stored dates have a Christian year whatever the setting, and sort as text in order of date.
// XStoredDateMatches builds its patterns on this same form, so the two must change together.
QString XDateToStore(const QString& text)
{
    const QDate d = XParseDate(text);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString XTodayShown() { return XDateShow(QDate::currentDate()); }

// --- values as lists, grids and paper show them ----------------------------

void XSetDecimalsSource(XDecimals (*source)()) { g_decimals = source; }

// The first match decides, so the order of the tests matters: a name with "rate" or "percent"
// gives -1 (shown as stored), "total_qty" takes the quantity's decimals, "unit_price" the price's
// and "total_price" the amount's.
int XNumberDigits(const QString& name)
{
    const XDecimals d = g_decimals ? g_decimals() : XDecimals();
    const QString n = name.toLower();
    if (n.contains(QLatin1String("rate")) || n.contains(QLatin1String("percent")))
        return -1;
    if (n.contains(QLatin1String("qty")))
        return d.qty;
    // A unit's price or cost; a sum or total of them is an amount.
    const bool total = n.contains(QLatin1String("sum")) || n.contains(QLatin1String("total")) || n.contains(QLatin1String("amount"));
    if (!total && n.contains(QLatin1String("price")))
        return d.price;
    if (!total && n.contains(QLatin1String("cost")))
        return d.cost;
    return d.amount;
}

bool XIsDateName(const QString& name) { return name.contains(QLatin1String("date"), Qt::CaseInsensitive); }

QString XStoredDateShown(const QString& text)
{
    // The year first, its parts parted by '/' or '-'; a time after a blank
    // or a 'T', its hundredths (":00") or fractions left off.
    static const QRegularExpression stored(
        QStringLiteral("^(\\d{4})([/-])(\\d{2})\\2(\\d{2})(?:[ T](\\d{2}:\\d{2}(?::\\d{2})?)(?::\\d{2}|\\.\\d+)?)?$"));
    // The whole text must match, with the same separator twice, or it is returned unchanged. With
    // Buddhist years shown, "2024-01-31 10:20:30:00" becomes "31/01/2567 10:20:30".
    const QRegularExpressionMatch m = stored.match(text);
    if (!m.hasMatch())
        return text;
    const QDate d(fullYear(m.captured(1).toInt(), 4), m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid())
        return text;
    return m.captured(5).isEmpty() ? XDateShow(d) : XDateShow(d) + u' ' + m.captured(5);
}

QString XShownValue(const QString& name, const QString& text, bool number)
{
    if (number) {
        const int digits = XNumberDigits(name);
        double v = 0;
        // An empty text, a name without fixed decimals (-1) and a text that is no number are shown
        // as they stand, so an empty value does not turn into a zero.
        bool ok = digits >= 0 && !text.trimmed().isEmpty();
        if (ok && !ZQPlainNumber(text, v, false, true))
            v = text.trimmed().toDouble(&ok);
        return ok ? MoneyType(v, digits) : text;
    }
    return XIsDateName(name) ? XStoredDateShown(text) : text;
}

QString XShownField(const CQRowset& rs, int column, const QString& name)
{
    // A column of 0 or below stands for no field and shows nothing. Number formatting is for
    // ZQTYPE_R8 alone; other types go by name as dates or stay as stored.
    return column <= 0 ? QString() : XShownValue(name, rs.GetFieldValue(column), rs.GetFieldType(column) == ZQTYPE_R8);
}

QString XShownField(const CQRowset& rs, const QString& name) { return XShownField(rs, rs.FieldIndex(name), name); }

// Gives the alternatives under which a stored date shows the typed text: a LIKE pattern on
// YYYY/MM/DD, sometimes with a range of years in from and to. With fromStart, the text is fitted
// at the start of the shown date only. An empty list means that no date shows it.
QList<XStoredDateMatch> XStoredDateMatches(const QString& typed, bool fromStart)
{
    QList<XStoredDateMatch> out;
    // Different ways of reading can meet in one pattern: "31/01/2567" as a whole date and as ten
    // fitted characters both give 2024/01/31%.
    const auto add = [&out](const XStoredDateMatch& m) {
        for (const XStoredDateMatch& o : std::as_const(out))
            if (o.like == m.like && o.from == m.from && o.to == m.to)
                return;
        out << m;
    };
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return out;
    // A whole date, in any form the date fields read.
    if (const QDate d = XParseDate(t); d.isValid())
        add({d.toString(QStringLiteral("yyyy/MM/dd")) + u'%', {}, {}});
    // The text at each place of the shown form "DD/MM/YYYY" where it fits:
    // the day and month it fixes are written into the stored form
    // "YYYY/MM/DD", the digits of the shown year it fixes choose the stored years.
    const int n = int(t.size());
    for (int at = 0; at + n <= 10 && (at == 0 || !fromStart); ++at) {
        // An underscore stands for one open character. The year is gathered apart, as it is still
        // in the era shown. Typed "1/0" fits at place 1 as the end of day _1 and the start of
        // month 0_, giving ____/0_/_1%.
        QString stored = QStringLiteral("____/__/__");
        QString year = QStringLiteral("____");
        bool fits = true;
        for (int i = 0; fits && i < n; ++i) {
            const int pos = at + i;
            const QChar c = t.at(i);
            // Places 2 and 5 of DD/MM/YYYY are the slashes. Days go to places 8 and 9 of the
            // stored form, months to 5 and 6, and the rest to year.
            if (pos == 2 || pos == 5)
                fits = c == u'/';
            else if (!(c >= u'0' && c <= u'9'))
                fits = false;
            else if (pos < 2)
                stored[8 + pos] = c;
            else if (pos < 5)
                stored[5 + pos - 3] = c;
            else
                year[pos - 6] = c;
        }
        // No day or month is written so.
        const QChar dayTens = stored.at(8), dayOnes = stored.at(9), monthTens = stored.at(5), monthOnes = stored.at(6);
        // Open places are tested for '_' first, because '_' sorts after the digits and would
        // otherwise be refused as too large. "45" fits no day or month and is left to the years.
        fits = fits && (dayTens == u'_' || dayTens <= u'3') && !(dayTens == u'3' && dayOnes != u'_' && dayOnes > u'1')
            && !(dayTens == u'0' && dayOnes == u'0') && (monthTens == u'_' || monthTens <= u'1')
            && !(monthTens == u'1' && monthOnes != u'_' && monthOnes > u'2') && !(monthTens == u'0' && monthOnes == u'0');
        if (!fits)
            continue;
        // With no digit of the year typed, or with Christian years shown, the shown year is the
        // stored one, open places included.
        if (year == QLatin1String("____") || g_christianYear) {
            stored.replace(0, 4, year);
            add({stored + u'%', {}, {}});
            continue;
        }
        // The last digits of a shown year fix those of the Christian year
        // (2567 ends in 67, 2024 in 24: the year less 543 at those digits).
        if (year.at(3) != u'_' && year.at(0) == u'_') {
            // The typed text is unbroken, so with the last place filled and the first open, the
            // digits form one run at the end: __67 gives 2.
            const int digits = int(year.size() - year.lastIndexOf(u'_') - 1);
            const int unit = int(std::pow(10, digits));
            // The remainder of a negative number is negative in C++, hence the added unit: 67 -
            // 543 is -476, its remainder -76, and 100 more gives 24. For 43 the result is 0, which
            // the padding below writes as 00.
            const int christian = ((year.right(digits).toInt() - kBuddhistOffset) % unit + unit) % unit;
            stored.replace(4 - digits, digits, QStringLiteral("%1").arg(christian, digits, 10, QLatin1Char('0')));
            add({stored + u'%', {}, {}});
            continue;
        }
        // Otherwise the Christian years, of the centuries a company's books
        // span, whose shown year is written so, in runs of years that follow
        // one another (a run for the first digits of a year, a few for a digit
        // in its middle).
        QList<QPair<int, int>> runs;
        for (int y = 1900; y < 2200; ++y) {
            const QString shown = QString::number(y + kBuddhistOffset);
            bool same = true;
            for (int i = 0; same && i < 4; ++i)
                same = year.at(i) == u'_' || year.at(i) == shown.at(i);
            if (!same)
                continue;
            // Years are visited in rising order, so a match either extends the last run or starts
            // another. A year typed as 25__ gives one run, 1957 to 2056; __6_ gives three, such as
            // 2017 to 2026.
            if (!runs.isEmpty() && runs.last().second == y - 1)
                runs.last().second = y;
            else
                runs.append({y, y});
        }
        for (const auto& [first, last] : std::as_const(runs)) {
            if (first == last) {
                // A single year is written into the pattern, which needs no range and so equals
                // the pattern of a whole date.
                QString one = stored;
                one.replace(0, 4, QString::number(first));
                add({one + u'%', {}, {}});
            } else {
                // A run keeps its year open in the pattern and is bounded by from, its first year,
                // and to, the year after its last: "1957" and "2057" for 25__.
                add({stored + u'%', QString::number(first), QString::number(last + 1)});
            }
        }
    }
    return out;
}

// --- numbers and amounts ---------------------------------------------------

double XRound(double& value, int digits)
{
    value = ZQRound(value, digits);
    return value;
}

QString XMoneyFormat(double value, const QString& zeroText, const QString& closeMark, int digits)
{
    // Rounding comes first, so an amount that rounds to zero is treated as zero.
    const double r = ZQRound(value, digits);
    if (closeMark.isEmpty()) {
        if (r == 0.0)
            return zeroText;
        return MoneyType(r, digits);
    }
    // With a closeMark, zeroText serves as the opening mark: "(" and ")" put a negative amount in
    // parentheses. Zero is then written as a number.
    if (r < 0)
        return zeroText + MoneyType(-r, digits) + closeMark;
    return MoneyType(r, digits);
}

double XCalculate(const QString& expression, bool* ok)
{
    double v = 0;
    Calc c(expression);
    // A result too large for a double is refused too. Failure returns 0.0, so only ok, which may
    // be null, tells it from a true zero.
    const bool good = c.run(v) && std::isfinite(v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

namespace {
// The number at the start of a text: blanks, a sign, digits and one decimal
// point; reading stops at the first character that cannot continue it. No
// number reads as 0.
double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Set by a digit on either side of the point, so "-.5" is a number while "." or a lone sign
    // reads as 0.
    bool digits = false;
    while (i < n && text.at(i).isDigit()) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit()) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}
} // namespace

double XDiscount(double& amount, double& discount, const QString& word, int digits)
{
    QString text = word;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    double sum = 0.0;
    if (!text.isEmpty()) {
        // Percentages are each taken of the amount before discount, not of what earlier pieces
        // leave: 1000 with "10%,5%,20" gives 100 + 50 + 20 = 170 and leaves 830. The comma parts
        // the pieces, so it cannot group thousands here.
        const double base = amount;
        for (const QString& piece : text.split(QLatin1Char(',')))
            sum += piece.contains(QLatin1Char('%')) ? leadingNumber(piece) * base * 0.01 : leadingNumber(piece);
        // The sum is rounded once, not piece by piece; negative digits leave it unrounded.
        if (digits >= 0)
            XRound(sum, digits);
    }
    discount = sum;
    amount -= sum;
    return discount;
}

double XDiscount(double amount, const QString& word, int digits)
{
    // amount is this function's own copy, so the caller's amount stays as it was and only the
    // discount comes back.
    double discount = 0;
    return XDiscount(amount, discount, word, digits);
}

bool XIsStringEmpty(const QString& text) { return text.trimmed().isEmpty(); }

// Raises the last run of digits in the code by one and keeps what stands around it: "INV-099/A"
// becomes "INV-100/A". A code without digits is left alone and returns 0.
int XHighRunning(QString& code)
{
    int end = int(code.size()) - 1;
    while (end >= 0 && !code.at(end).isDigit())
        --end;
    if (end < 0)
        return 0;
    int start = end;
    while (start > 0 && code.at(start - 1).isDigit())
        --start;
    QString digits = code.mid(start, end - start + 1);
    int i = int(digits.size()) - 1;
    // Carries by hand on the characters, which keeps leading zeros and sets no limit on length:
    // each 9 turns to 0 and the first other digit ends the carry.
    while (i >= 0) {
        if (digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
    }
    // All were nines, so the number grows by a digit: "A99" becomes "A100".
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    code = code.left(start) + digits + code.mid(end + 1);
    return 1;
}

// --- dates for statements and print ----------------------------------------

bool XPrepareDate(QString& date, int mode)
{
    // A blank date is accepted and comes back empty in both modes, without quotes or NULL.
    if (date.trimmed().isEmpty()) {
        date.clear();
        return true;
    }
    const QString stored = XDateToStore(date);
    if (stored.isEmpty()) {
        // Mode 1 writes the date for a statement: a quoted literal, or NULL when the text is no
        // date. Here false is returned as well, unlike for a blank.
        date = mode == 1 ? QStringLiteral("NULL") : QString();
        return false;
    }
    date = mode == 1 ? QLatin1Char('\'') + stored + QLatin1Char('\'') : stored;
    return true;
}

QString XDateLiteral(const QString& date, int mode)
{
    QString d = date;
    // The result is dropped, so the text alone tells the cases apart: in mode 1, NULL for an
    // unreadable date and empty for a blank one.
    XPrepareDate(d, mode);
    return d;
}

bool XSeparateDate(const QString& text, int& year, int& month, int& day)
{
    const DateParts p = splitDate(text);
    if (!p.ok || !QDate(fullYear(p.year, p.yearDigits), p.month, p.day).isValid())
        return false;
    // The year is handed out as written, 2567 or 67; fullYear serves just to check that the day
    // exists. On failure the three outputs are left untouched.
    year = p.year;
    month = p.month;
    day = p.day;
    return true;
}

QString XGetDateWord(int year, int month, int day, int mode)
{
    // Guards the index into the month names; the day is printed unchecked. The year must be
    // Christian: mode 1 adds 543 whatever the setting, so 2024 prints as 2567.
    if (month < 1 || month > 12)
        return QString();
    if (mode == 1) {
        static const char* const th[] = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน",
                                         "กรกฎาคม", "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"};
        return QStringLiteral("%1 %2 %3").arg(day).arg(QString::fromUtf8(th[month - 1])).arg(year + kBuddhistOffset);
    }
    static const char* const en[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
    return QStringLiteral("%1 %2 %3").arg(day).arg(QString::fromLatin1(en[month - 1])).arg(year);
}

// --- amounts in words ------------------------------------------------------

QString XMoneyWord(double value, int)
{
    bool negative = false;
    qint64 baht = 0;
    int satang = 0;
    splitAmount(value, negative, baht, satang);
    QString out;
    // Zero is answered here because thaiNumber gives an empty text for it.
    if (baht == 0 && satang == 0)
        return thaiDigit(0) + QStringLiteral("บาทถ้วน");
    // An amount below one baht names no baht: 0.50 is ห้าสิบสตางค์ alone, and 121 is
    // หนึ่งร้อยยี่สิบเอ็ดบาทถ้วน.
    if (baht > 0)
        out += thaiNumber(baht) + QStringLiteral("บาท");
    if (satang == 0)
        out += QStringLiteral("ถ้วน");
    else
        out += thaiBelowMillion(satang, false) + QStringLiteral("สตางค์");
    return negative ? QStringLiteral("ลบ") + out : out;
}

QString XMoneyEngWord(double value, int mode)
{
    bool negative = false;
    qint64 units = 0;
    int cents = 0;
    splitAmount(value, negative, units, cents);
    QString out;
    if (mode == 1) {
        // Baht are left out when there are only satang: 0.50 is "Fifty Satang", while 0 is "Zero
        // Baht Only".
        if (units > 0 || cents == 0)
            out = engNumber(units) + QStringLiteral(" Baht");
        if (cents == 0)
            out += QStringLiteral(" Only");
        else if (out.isEmpty())
            out = engNumber(cents) + QStringLiteral(" Satang");
        else
            out += QStringLiteral(" and ") + engNumber(cents) + QStringLiteral(" Satang");
    } else {
        out = engNumber(units);
        // The hundredths keep two digits, so 12.05 is "Twelve and 05/100"; a whole amount ends
        // after its units.
        if (cents)
            out += QStringLiteral(" and %1/100").arg(cents, 2, 10, QLatin1Char('0'));
    }
    return negative ? QStringLiteral("Minus ") + out : out;
}

// --- outside services ------------------------------------------------------

bool XGetRegistryKey(QString& value, const QString& key, int)
{
    const QVariant v = ZQRegGetValue(key);
    // A key that is not there empties value, so the caller's earlier text does not remain; the
    // return value tells a missing key from an empty one.
    value = v.isValid() ? v.toString() : QString();
    return v.isValid();
}

QString XFileFilter(const QString& filter)
{
    // Without a bar the filter is passed on as it is. Otherwise pairs of description and patterns
    // are rewritten for Qt: "Text Files (*.txt)|*.txt;*.log|" becomes "Text Files (*.txt *.log)".
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // Descriptions often carry the pattern already: "Text Files (*.txt)".
        const int paren = desc.indexOf(QLatin1Char('('));
        if (paren >= 0)
            desc = desc.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, patterns);
    }
    // A last part without a partner is kept as a filter of its own.
    if (parts.size() % 2)
        out << parts.last().trimmed();
    return out.join(QStringLiteral(";;"));
}

QString XGetOpenFileName(QWidget* parent, const QString& title, const QString& filter, const QString&, int)
{
    return ZQUi().GetOpenFileName(parent, title, QString(), XFileFilter(filter));
}

// --- look and texts set at each connection ---------------------------------

QFont XGetSystemToolTipFont() { return QToolTip::font(); }
void XSetDisplayToolsTip(int on) { g_showToolTips = on ? 1 : 0; }
int XIsDisplayToolsTip() { return g_showToolTips; }
void XSetExternstrMasterNotFound(const QString& text) { g_masterNotFound = text; }
QString XGetExternstrMasterNotFound() { return defaultText(g_masterNotFound, "CTL_MASTER_NOT_FOUND"); }
void XSetExternstrMasterEmpty(const QString& text) { g_masterEmpty = text; }
QString XGetExternstrMasterEmpty() { return defaultText(g_masterEmpty, "CTL_MASTER_EMPTY"); }

void XSetDocRunningMessage(const QString& insertFirst, const QString& lastNotRunning, const QString& groupNotRunning,
                           const QString& groupSet)
{
    g_docRunning[0] = insertFirst;
    g_docRunning[1] = lastNotRunning;
    g_docRunning[2] = groupNotRunning;
    g_docRunning[3] = groupSet;
}

QString XGetDocRunningMessage(int index)
{
    static const char* const keys[] = {"CTL_RUN_INSERT_FIRST", "CTL_RUN_LAST_NOT_RUNNING", "CTL_RUN_GROUP_NOT_RUNNING",
                                       "CTL_RUN_GROUP_SET"};
    // Keeps the index within both four-entry tables.
    if (index < 0 || index > 3)
        return QString();
    return defaultText(g_docRunning[index], keys[index]);
}

QColor XColorFromRef(unsigned int colorRef)
{
    // Red is in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0xFF8000
    // is red 0, green 128, blue 255. The top byte is ignored.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
