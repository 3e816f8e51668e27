// The controls' helpers: rounding, amount texts, discount words, running
// codes, dates and amounts in words.
#include "ZQXHelpers.h"

#include "ZQTypedNumber.h"
#include "ZQUi.h"

#include <QDate>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

// Keeps the year setting of one test from leaking into the next.
struct YearSetting {
    // The initializer reads the current setting into old before the body changes it. The
    // destructor puts old back on each way out of the scope, also when a failed ASSERT returns
    // early.
    explicit YearSetting(int christian) : old(XIsChristianYear()) { XSetChristianYear(christian); }
    ~YearSetting() { XSetChristianYear(old); }
    int old;
};

TEST(XHelpers, RoundsHalfAwayFromZeroInPlace)
{
    // The double nearest to 1.005 lies just below it, so scaling by 100 gives 100.49999999999999
    // and a bare round would end at 1.00, not 1.01. The row 1.004999 sets the other limit:
    // whatever lifts 1.005 must not lift a value one millionth lower.
    struct Case {
        double in;
        int digits;
        double out;
    } cases[] = {
        {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-1.005, 2, -1.01}, {1.004999, 2, 1.0},
        {0.5, 0, 1.0},    {-0.5, 0, -1.0},  {1234.5678, 3, 1234.568}, {-0.001, 2, 0.0},
    };
    for (const Case& c : cases) {
        // XRound changes its argument and also returns the result, so each row works on a copy and
        // checks both.
        double v = c.in;
        const double r = XRound(v, c.digits);
        EXPECT_DOUBLE_EQ(v, c.out) << c.in << " at " << c.digits;
        EXPECT_DOUBLE_EQ(r, c.out);
    }
    // The table can't catch this: EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so its row for
    // -0.001 passes with either sign. Only the sign bit tells them apart.
    double negZero = -0.001;
    XRound(negZero, 2);
    EXPECT_FALSE(std::signbit(negZero)) << "a rounded-away negative must not print as -0.00";
}

// What a clerk types reads as its spelling says, whether it is plainly written
// (read at once) or not (read the general way): the same number either way.
TEST(XHelpers, TypedNumbersReadAsTheirSpellingSays)
{
    using R = ZQNumberRefusal;
    // Commas are dropped wherever they stand, so "(2,5)" is -25. Brackets negate and so does a
    // minus, which makes "(-7)" plus 7. A lone "-" is a zero, not an empty text. Decimals of -1
    // leave the value unrounded; 9007199254740993 is 2^53 + 1, which no double holds, and is
    // refused rather than changed to its neighbour.
    struct Case {
        const char* text;
        int decimals;
        bool negative; // allowed
        R refusal;
        bool empty;
        double value;
    } cases[] = {
        {"1,234.50", 2, true, R::None, false, 1234.5},  {" 12.345 ", 2, true, R::None, false, 12.35},
        {"(7)", 2, true, R::None, false, -7},           {"( 7 )", 2, true, R::None, false, -7},
        {"(-7)", 2, true, R::None, false, 7},           {"-0.30", 2, true, R::None, false, -0.3},
        {"-", 2, true, R::None, false, 0},              {"007.25", 2, true, R::None, false, 7.25},
        {"9007199254740993", -1, true, R::TooLarge, false, 0}, {"999999999999.99", 2, true, R::None, false, 999999999999.99},
        {"1000000000000", 2, true, R::TooLarge, false, 0}, {"0.30000000000000004", -1, true, R::None, false, 0.30000000000000004},
        {"1e3", 0, true, R::None, false, 1000},         {"+3", 0, true, R::None, false, 3},
        {".5", 1, true, R::None, false, 0.5},           {"1.", 0, true, R::None, false, 1},
        {"\t(2,5)\n", 0, true, R::None, false, -25},    {"", 2, true, R::None, true, 0},
        {"   ", 2, true, R::None, true, 0},             {"-5", 2, false, R::Negative, false, 0},
        {"(5)", 2, false, R::Negative, false, 0},       {"1 000", 0, true, R::NotNumber, false, 0},
        {"()", 2, true, R::NotNumber, false, 0},        {",", 2, true, R::NotNumber, false, 0},
        {"12a", 2, true, R::NotNumber, false, 0},       {"1.2.3", 2, true, R::NotNumber, false, 0},
        {"--5", 2, true, R::NotNumber, false, 0},       {"5-", 2, true, R::NotNumber, false, 0},
        {"inf", 2, true, R::TooLarge, false, 0},        {"nan", 2, true, R::TooLarge, false, 0},
    };
    for (const Case& c : cases) {
        const ZQTypedNumber n = ZQReadTypedNumber(QString::fromUtf8(c.text), c.decimals, c.negative);
        EXPECT_EQ(n.refusal, c.refusal) << c.text;
        EXPECT_EQ(n.empty, c.empty) << c.text;
        // The 0 in refused and empty rows only fills the field and is not checked. For the others
        // EXPECT_EQ compares exactly, without the tolerance of EXPECT_DOUBLE_EQ, so a reading that
        // is off in the last bit fails.
        if (n.ok() && !n.empty)
            EXPECT_EQ(n.value, c.value) << c.text;
    }
}

TEST(XHelpers, MoneyFormatZeroTextsAndBrackets)
{
    struct Case {
        double value;
        // This text has two uses. With an empty close it stands in for a zero amount; with a close
        // it opens the bracket round a negative one, so -70 with "(" and ")" gives "(70.00)" and
        // 1000 stays bare.
        const char* zero;
        const char* close;
        // Rounding to these decimals comes before the zero test and the grouping: 0.004 at 2
        // counts as zero, and 999.995 gains its comma as 1,000.00.
        int digits;
        const char* out;
    } cases[] = {
        {1234.5, "-", "", 2, "1,234.50"},
        {0.0, "-", "", 2, "-"},
        {0.004, "-", "", 2, "-"}, // zero at the decimals shown
        {0.0, "", "", 2, ""},
        {-1234567.891, "-", "", 2, "-1,234,567.89"},
        {999.995, "", "", 2, "1,000.00"},
        {-70.0, "(", ")", 2, "(70.00)"},
        {1000.0, "(", ")", 2, "1,000.00"},
        {12.3456, "-", "", 0, "12"},
        {1.5, "-", "", 9, "1.500000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMoneyFormat(c.value, QString::fromUtf8(c.zero), QString::fromUtf8(c.close), c.digits),
                  QString::fromUtf8(c.out))
            << c.value;
}

// Every discount of the program is worked out here: the bill discount, the
// discount dialog, the card charge, line discounts and the cost margin.
TEST(XHelpers, DiscountWordsAddTheirPiecesOnTheAmountAsGiven)
{
    // Commas part the word into pieces, each worked out on the full amount and then summed:
    // "10%,5" on 200 is 20 + 5 = 25, and "5,10%" on 1000 is 5 + 100 = 105. Digits of -1 leave the
    // sum unrounded, while 2 turns 11.1098889 into 11.11.
    struct Case {
        double amount;
        const char* word;
        int digits;
        double discount;
    } cases[] = {
        {200, "10%,5", -1, 25},
        {200, "10%", -1, 20},
        {200, "5", -1, 5},
        {100, "10%,10%", -1, 20},      // percentages do not compound
        {1000, "5,10%", -1, 105},      // nor does an amount before a percentage
        {100, "", -1, 0},
        {100, "   ", -1, 0},
        {100, " 7.5 % ", -1, 7.5},
        {100, "abc,10", -1, 10},       // a piece without a number reads as 0
        {100, "5,", -1, 5},            // so does an empty piece
        {100, ",,5", -1, 5},
        {100, "%10", -1, 0},           // the number must begin the piece
        {100, "10%abc", -1, 10},       // a "%" anywhere makes a share
        {100, "7baht", -1, 7},         // reading stops where the number ends
        {100, "10+5", -1, 10},         // "+" joins nothing: the piece reads as 10
        {100, "-5", -1, -5},
        {-200, "10%", -1, -20},
        {100, "1.5.5", -1, 1.5},
        {33.33, "33.333%", -1, 33.33 * 0.33333},
        {33.33, "33.333%", 2, 11.11},  // rounded when decimals are given
        {10, "0.125", 2, 0.13},
        {10, "0.125", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " on " + std::to_string(c.amount));
        // No row expects a discount of -1, so a call that never writes its result fails here.
        double amount = c.amount, discount = -1;
        // This overload writes through both references: the amount becomes the net and the
        // discount is filled in as well as returned. 200 with "10%,5" leaves 175 and 25.
        const double r = XDiscount(amount, discount, QString::fromUtf8(c.word), c.digits);
        EXPECT_NEAR(discount, c.discount, 1e-9);
        EXPECT_DOUBLE_EQ(r, discount);
        EXPECT_DOUBLE_EQ(amount, c.amount - discount);
        // The shorter overload must get c.amount again, because the variable amount is already the
        // net by now; 10% of 175 would not be 10% of 200.
        EXPECT_DOUBLE_EQ(XDiscount(c.amount, QString::fromUtf8(c.word), c.digits), discount);
    }
}

TEST(XHelpers, HighRunningRaisesTheLastNumber)
{
    // Only the last run of digits is raised, even with letters after it: "INV001X" becomes
    // "INV002X", and the 6703 in front of "-AB00041" stays. Leading zeros keep the width until the
    // number outgrows it, as 99 does to 100. Without a digit the answer is 0 and the code is left
    // alone.
    struct Case {
        const char* in;
        int ok;
        const char* out;
    } cases[] = {
        {"B009", 1, "B010"},     {"6703-AB00041", 1, "6703-AB00042"}, {"99", 1, "100"}, {"A99", 1, "A100"},
        {"INV001X", 1, "INV002X"}, {"0", 1, "1"},  {"CCPO4806-00999", 1, "CCPO4806-01000"},
        {"ABC", 0, "ABC"},       {"", 0, ""},
    };
    for (const Case& c : cases) {
        QString code = QString::fromUtf8(c.in);
        EXPECT_EQ(XHighRunning(code), c.ok) << c.in;
        EXPECT_EQ(code, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(XHelpers, PrepareDateGivesQuotedStoredForm)
{
    // Zero selects Buddhist years, which run 543 ahead: 2567 - 543 = 2024. Set here, the rows
    // don't depend on the setting the process happens to have.
    YearSetting buddhist(0);
    struct Case {
        const char* in;
        // Mode 1 wraps the date in quotes and turns a refused text into NULL; mode 0 gives the
        // bare date, or nothing when refused. A blank text succeeds and becomes empty in mode 1
        // too, without quotes, so a caller has to handle that case itself.
        int mode;
        bool ok;
        const char* out;
    } cases[] = {
        {"15/01/2567", 1, true, "'2024/01/15'"}, // shown, Buddhist era
        {"15/01/2024", 1, true, "'2024/01/15'"}, // a Christian year typed anyway
        {"2024/01/15", 1, true, "'2024/01/15'"}, // stored form
        {"2567/01/15", 1, true, "'2024/01/15'"}, // year first, Buddhist era
        {"1/2/2567", 0, true, "2024/02/01"},
        {"15012567", 1, true, "'2024/01/15'"},
        {"2024/01/15 10:20:30", 1, true, "'2024/01/15'"},
        {"", 1, true, ""},
        {"   ", 1, true, ""},
        {"31/02/2567", 1, false, "NULL"},
        {"x'); DROP TABLE ZQAR; --", 1, false, "NULL"},
        {"junk", 0, false, ""},
    };
    for (const Case& c : cases) {
        QString d = QString::fromUtf8(c.in);
        EXPECT_EQ(XPrepareDate(d, c.mode), c.ok) << c.in;
        EXPECT_EQ(d, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(XHelpers, DatesShownInTheEraOfTheSetting)
{
    {
        YearSetting buddhist(0);
        EXPECT_EQ(XDateToShow(QStringLiteral("2024/01/15")), QStringLiteral("15/01/2567"));
        // A two-digit year belongs to the era of the setting: 67 is 2567 here, thus 2024, while
        // under the Christian setting below 24 is 2024.
        EXPECT_EQ(XDateToStore(QStringLiteral("15/01/67")), QStringLiteral("2024/01/15"));
        EXPECT_EQ(XDateToStore(QStringLiteral("29/02/2566")), QString()) << "2023 has no 29 February";
        EXPECT_EQ(XDateToStore(QStringLiteral("29/02/2567")), QStringLiteral("2024/02/29"));
    }
    {
        YearSetting christian(1);
        EXPECT_EQ(XDateToShow(QStringLiteral("2024/01/15")), QStringLiteral("15/01/2024"));
        EXPECT_EQ(XDateToStore(QStringLiteral("15/01/24")), QStringLiteral("2024/01/15"));
        // A full year is recognised by its size whatever the setting, so 2567 still loses its 543
        // years here.
        EXPECT_EQ(XDateToStore(QStringLiteral("15/01/2567")), QStringLiteral("2024/01/15"));
        EXPECT_EQ(XTodayShown(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// Values as the lists and the paper show them: dates of date names as shown,
// numbers at the decimals their names call for, everything else as it is.
TEST(XHelpers, ValuesShownByTheirNamesAndKinds)
{
    YearSetting buddhist(0);
    // Four different numbers, so that a name matched to the wrong kind shows up: Qty takes 3,
    // SalePrice1 takes 4, AverageCost takes 5 and amounts take 2. SumOfPrice and SumOfCost count
    // as amounts and also take 2.
    XSetDecimalsSource([] { return XDecimals{3, 4, 5, 2}; });
    struct Case {
        const char* name;
        const char* stored;
        bool number;
        const char* shown;
    } cases[] = {
        {"DocDate", "2024/01/15", false, "15/01/2567"},
        {"CreateDateTime", "2024/01/15 09:05:01", false, "15/01/2567 09:05:01"},
        {"CancelDateTime", "2024/01/15 09:05:01:00", false, "15/01/2567 09:05:01"},
        {"LastEditDateT", "2024-01-15 09:05:01:00", false, "15/01/2567 09:05:01"},
        {"LogDateTime", "2024-01-15T09:05", false, "15/01/2567 09:05"},
        {"DocDate", "2024-01-15", false, "15/01/2567"},
        {"DocDate", "2024/01-15", false, "2024/01-15"}, // parted two ways: as it is
        {"DocDate", "2567/01/15", false, "15/01/2567"}, // kept in the Buddhist year
        {"DUEDATE", "15/01/2567", false, "15/01/2567"}, // shown already
        {"DocDate", "", false, ""},
        {"DocDate", "2024/02/30", false, "2024/02/30"}, // no such day: as it is
        {"MyDescription", "2024/01/15", false, "2024/01/15"},
        {"TotalAmount", "1234.5", true, "1,234.50"},
        {"BillBalance", "321", true, "321.00"},
        {"NetAmount", "-0.004", true, "0.00"},
        {"Qty", "2.5", true, "2.500"},
        {"SalePrice1", "99", true, "99.0000"},
        {"SumOfPrice", "99", true, "99.00"},
        {"AverageCost", "1.5", true, "1.50000"},
        {"SumOfCost", "1.5", true, "1.50"},
        {"TaxRate", "7", true, "7"},
        {"ExchangeRate", "35.125", true, "35.125"},
        {"TotalAmount", "", true, ""},
        {"DocNo", "IV6701-0001", false, "IV6701-0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XShownValue(QString::fromLatin1(c.name), QString::fromLatin1(c.stored), c.number).toStdString(), c.shown)
            << c.name << " " << c.stored;
    // The source outlives this test unless it is taken away. The loop above uses EXPECT, which
    // does not return on failure, so this line is reached after a wrong row as well.
    XSetDecimalsSource(nullptr);
    // This nests inside the setting made at the top. Destructors run in reverse order, so this one
    // puts back 0 first and the outer one then restores what was there before the test.
    YearSetting christian(1);
    EXPECT_EQ(XStoredDateShown(QStringLiteral("2024/01/15")), QStringLiteral("15/01/2024"));
}

// The stored dates that the patterns of a typed text keep are exactly those
// whose shown form holds the text, from its beginning or anywhere; a whole
// date typed in another form the fields read counts as that date.
TEST(XHelpers, StoredDateMatchesKeepTheDatesWhoseShownFormHoldsTheText)
{
    // Plays the database's LIKE for the patterns returned, so that they can be tried without a
    // database: "____/01/15" would fit "2024/01/15" and the same day of any other year.
    const auto like = [](const QString& value, const QString& pattern) {
        // '_' any character, '%' (the patterns' last character) any tail.
        const QString head = pattern.endsWith(u'%') ? pattern.chopped(1) : pattern;
        // The length is settled first because the loop below reads value at each index of head.
        // Without a closing '%' the lengths must be equal, otherwise a longer value would pass on
        // its beginning alone.
        if (value.size() < head.size() || (!pattern.endsWith(u'%') && value.size() != head.size()))
            return false;
        for (int i = 0; i < head.size(); ++i)
            if (head.at(i) != u'_' && head.at(i) != value.at(i))
                return false;
        return true;
    };
    QList<QDate> dates;
    // Both spans run across two turns of the year and hold a leap day, 29 February 2000 and 2024.
    // Their main years are shown as 2543 and 2567 in the Buddhist era, which the typed texts below
    // ask for.
    for (QDate d(1999, 12, 25); d <= QDate(2001, 2, 10); d = d.addDays(1))
        dates << d;
    for (QDate d(2023, 12, 20); d <= QDate(2025, 1, 15); d = d.addDays(1))
        dates << d;
    for (int christian : {0, 1}) {
        YearSetting year(christian);
        // Some texts fit no day, such as "32" and "13/13", and must keep nothing. "/" fits every
        // day when sought anywhere and none from the start. "5/1/2567" occurs in no shown date, as
        // those have two-digit days and months, so it can match only as a whole date.
        const char* typed[] = {"15/01/2567", "15/01/2024", "15/01", "15/0", "1", "15", "5", "01/2567", "/2567", "2567",
                               "256",        "67",         "2543", "2000", "31/12", "29/02", "00", "32", "13/13", "/",
                               "01/01/2544", "2024/01/15", "5/1/2567", "abc", "15-01"};
        for (const char* t : typed) {
            const QString text = QString::fromLatin1(t);
            for (bool fromStart : {true, false}) {
                const QList<XStoredDateMatch> matches = XStoredDateMatches(text, fromStart);
                const QDate whole = XParseDate(text);
                for (const QDate& d : std::as_const(dates)) {
                    // Year first and of fixed width, this form sorts as text in the order of time,
                    // which the comparison with from and to below relies on.
                    const QString stored = d.toString(QStringLiteral("yyyy/MM/dd"));
                    const QString shown = XDateShow(d);
                    const bool want = (fromStart ? shown.startsWith(text) : shown.contains(text)) || whole == d;
                    bool got = false;
                    // One fitting match is enough. An empty from means the pattern alone decides;
                    // otherwise the range is half open, with from included and to left out.
                    for (const XStoredDateMatch& m : matches)
                        got = got || (like(stored, m.like) && (m.from.isEmpty() || (stored >= m.from && stored < m.to)));
                    // With 807 days, 25 texts, two ways and two settings this runs 80,700 times,
                    // so ASSERT stops at the first mismatch instead of printing thousands. The
                    // return still restores the year setting.
                    ASSERT_EQ(got, want) << "\"" << t << "\" " << (fromStart ? "from the start" : "anywhere") << " in "
                                         << shown.toStdString() << (christian ? " (Christian years)" : "");
                }
            }
        }
    }
}

TEST(XHelpers, SeparateDateKeepsTheWrittenYearAndFailsOnNoDate)
{
    struct Case {
        const char* in;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"15/01/2567", true, 2567, 1, 15}, {"2024/12/31", true, 2024, 12, 31}, {"", false, 0, 0, 0},
        {"32/01/2567", false, 0, 0, 0},    {"hello", false, 0, 0, 0},         {"31/04/2024", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(XSeparateDate(QString::fromUtf8(c.in), y, m, d), c.ok) << c.in;
        // A refused text promises nothing about y, m and d, so they are compared only after a
        // success.
        if (c.ok) {
            EXPECT_EQ(y, c.y) << c.in;
            EXPECT_EQ(m, c.m) << c.in;
            EXPECT_EQ(d, c.d) << c.in;
        }
    }
    // The year passed in is Christian. Mode 1 adds 543 for the Thai wording, and a month outside
    // the calendar gives an empty text.
    EXPECT_EQ(XGetDateWord(2024, 1, 15, 0), QStringLiteral("15 January 2024"));
    EXPECT_EQ(XGetDateWord(2024, 1, 15, 1), QStringLiteral("15 มกราคม 2567"));
    EXPECT_EQ(XGetDateWord(2024, 13, 1, 0), QString());
}

TEST(XHelpers, ThaiAmountInWords)
{
    // A final one is เอ็ด after any higher digit, as in 101 and 1000001, but หนึ่ง when it stands
    // alone; the count of millions follows the same rule, as 21000000 shows. ถ้วน closes an amount
    // without satang, and an amount below one baht names only its satang.
    struct Case {
        double value;
        const char* words;
    } cases[] = {
        {1021.50, "หนึ่งพันยี่สิบเอ็ดบาทห้าสิบสตางค์"},
        {0, "ศูนย์บาทถ้วน"},
        {1, "หนึ่งบาทถ้วน"},
        {11, "สิบเอ็ดบาทถ้วน"},
        {21, "ยี่สิบเอ็ดบาทถ้วน"},
        {101, "หนึ่งร้อยเอ็ดบาทถ้วน"},
        {10, "สิบบาทถ้วน"},
        {20.25, "ยี่สิบบาทยี่สิบห้าสตางค์"},
        {0.01, "หนึ่งสตางค์"},
        {0.21, "ยี่สิบเอ็ดสตางค์"},
        {1000000, "หนึ่งล้านบาทถ้วน"},
        {1000001, "หนึ่งล้านเอ็ดบาทถ้วน"},
        {21000000, "ยี่สิบเอ็ดล้านบาทถ้วน"},
        {1234567.89, "หนึ่งล้านสองแสนสามหมื่นสี่พันห้าร้อยหกสิบเจ็ดบาทแปดสิบเก้าสตางค์"},
        {-5.5, "ลบห้าบาทห้าสิบสตางค์"},
        {2.999, "สามบาทถ้วน"}, // rounded at satang before wording
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMoneyWord(c.value, 1), QString::fromUtf8(c.words)) << c.value;
}

TEST(XHelpers, EnglishAmountInWords)
{
    struct Case {
        double value;
        // Mode 0 names no currency and writes the fraction over 100 in two digits, so .07 is
        // "07/100". Mode 1 words both units and adds "Only" when there are no satang.
        int mode;
        const char* words;
    } cases[] = {
        {1021.50, 0, "One Thousand Twenty-One and 50/100"},
        {1021.50, 1, "One Thousand Twenty-One Baht and Fifty Satang"},
        {100, 1, "One Hundred Baht Only"},
        {0, 0, "Zero"},
        {0.05, 1, "Five Satang"},
        {2000000.07, 0, "Two Million and 07/100"},
        {-13, 0, "Minus Thirteen"},
        {115, 0, "One Hundred Fifteen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMoneyEngWord(c.value, c.mode), QString::fromUtf8(c.words)) << c.value;
}

TEST(XHelpers, CalculateArithmetic)
{
    struct Case {
        const char* expr;
        bool ok;
        double value;
    } cases[] = {
        {"1+2*3", true, 7}, {"(1+2)*3", true, 9}, {"-4/2", true, -2}, {"1,000.50 - 0.5", true, 1000},
        {"2*(3", false, 0}, {"1/0", false, 0},    {"", false, 0},     {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected answer makes a call that never sets ok fail.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(XCalculate(QString::fromUtf8(c.expr), &ok), c.value) << c.expr;
        EXPECT_EQ(ok, c.ok) << c.expr;
    }
}

TEST(XHelpers, OpenFileGoesThroughTheGatewayWithQtFilters)
{
    // The call below is not handed this object yet returns its answer, so the object must exist
    // and hold the answer before the call is made.
    ZQScriptedUi ui;
    ui.AnswerFile(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(XGetOpenFileName(nullptr, QStringLiteral("Select Text File"), QStringLiteral("Text file(*.txt)"),
                               QStringLiteral("txt")),
              QStringLiteral("/tmp/a.txt"));
    // The input pairs a description with its pattern, parted by "|" and closed by "||". Only the
    // descriptions are kept, joined by ";;", since they already carry the pattern in brackets as
    // Qt reads it.
    EXPECT_EQ(XFileFilter(QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||")),
              QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    EXPECT_TRUE(XIsStringEmpty(QStringLiteral("  \t")));
    EXPECT_FALSE(XIsStringEmpty(QStringLiteral(" a ")));
}

} // namespace
