#pragma once
// The small helpers of the controls: rounding, amount texts, discount words,
// dates between their stored and shown forms, amounts in words, running codes,
// and the texts and switches the program hands to the controls at log-on.
//
// Dates are stored "YYYY/MM/DD" with the Christian year. On screen they are
// "DD/MM/YYYY", the year in the Buddhist era (Christian year + 543) unless the
// Christian-year setting is on. Reading a date, a four-digit year of 2400 or
// more is always taken as a Buddhist-era year, so either form is understood
// whatever the setting.

#include <QDate>
#include <QString>
#include <QStringList>

#include "zq_controls_export.h"

class CQRowset;
class QColor;
class QFont;
class QWidget;

// --- years on screen -------------------------------------------------------
// The framework sets this at log-on from the company's year setting.
ZQ_CONTROLS_EXPORT void XSetChristianYear(int on);
ZQ_CONTROLS_EXPORT int XIsChristianYear();
// The year as shown: +543 unless the Christian-year setting is on.
ZQ_CONTROLS_EXPORT int XShowYear(int christianYear);

// Reads a date in any of the forms users and callers write: "YYYY/MM/DD"
// (also with '-' and a time after it), "D/M/YYYY", "D/M/YY", "DDMMYYYY",
// "DDMMYY". Two-digit years are in the era of the setting. Invalid when the
// text is no date.
ZQ_CONTROLS_EXPORT QDate XParseDate(const QString& text);
// "DD/MM/YYYY" with the shown year; empty for an invalid date.
ZQ_CONTROLS_EXPORT QString XDateShow(const QDate& date);
// A stored or typed date as shown ("2024/01/15" -> "15/01/2567"); empty when
// the text is empty or no date.
ZQ_CONTROLS_EXPORT QString XDateToShow(const QString& text);
// A shown or typed date as stored ("15/01/2567" -> "2024/01/15"); empty when
// the text is empty or no date.
ZQ_CONTROLS_EXPORT QString XDateToStore(const QString& text);
// Today as shown.
ZQ_CONTROLS_EXPORT QString XTodayShown();

// --- values as lists, grids and paper show them ----------------------------
// The company's decimals, as the framework keeps them (quantity, price, cost
// and amount); without a source 2, 2, 4 and 2.
struct ZQ_CONTROLS_EXPORT XDecimals {
    int qty = 2, price = 2, cost = 4, amount = 2;
};
ZQ_CONTROLS_EXPORT void XSetDecimalsSource(XDecimals (*source)());
// The decimals a number column or variable is shown with, by its name: a
// quantity ("Qty") at the quantity decimals, a price at the price decimals, a
// cost at the cost decimals, any other number at the amount decimals; -1 for
// a rate or a percentage, shown as it is kept.
ZQ_CONTROLS_EXPORT int XNumberDigits(const QString& name);
// True for a column or variable name that says it holds a date ("DocDate",
// "DUEDATE", "Expire_Date").
ZQ_CONTROLS_EXPORT bool XIsDateName(const QString& name);
// A date or date-time written as stored ("2024/01/15", "2024/01/15 10:20:30",
// "2024/01/15 10:20:30:00"; '-' in place of '/', a 'T' before the time) as
// shown ("15/01/2567", "15/01/2567 10:20:30"); any other text as it is.
ZQ_CONTROLS_EXPORT QString XStoredDateShown(const QString& text);
// A value of a column or variable of that name as a list cell or the paper
// shows it: a number (number true) with thousands separators at the decimals
// of its name, a date of a date name as shown, any other text as it is.
ZQ_CONTROLS_EXPORT QString XShownValue(const QString& name, const QString& text, bool number);
// The value of a rowset's column (1-based) as a list cell or the paper shows
// a value of that name (XShownValue, a number when the column holds decimal
// numbers); empty for no such column. By name: the column of that name.
ZQ_CONTROLS_EXPORT QString XShownField(const CQRowset& rs, int column, const QString& name);
ZQ_CONTROLS_EXPORT QString XShownField(const CQRowset& rs, const QString& name);

// The stored dates whose shown form ("DD/MM/YYYY") holds a typed text, from
// its beginning (fromStart) or anywhere, as LIKE patterns over the stored
// form ('_' any character, '%' any tail), each with the range of stored texts
// it also keeps to (from <= value < to) when the typed text holds only part
// of a shown year; a whole date typed in any form the fields take counts as
// that date. Empty when no shown date holds the text.
struct ZQ_CONTROLS_EXPORT XStoredDateMatch {
    QString like;
    QString from, to; // empty when the pattern alone says it
};
ZQ_CONTROLS_EXPORT QList<XStoredDateMatch> XStoredDateMatches(const QString& typed, bool fromStart);

// --- numbers and amounts ---------------------------------------------------
// Rounds in place, half away from zero at the given decimals; returns the value.
ZQ_CONTROLS_EXPORT double XRound(double& value, int digits);
// The amount with thousands separators and the given decimals. With an empty
// closeMark, zeroText stands for an amount that is zero at those decimals and
// negative amounts get a leading '-'. With a closeMark, zeroText and closeMark
// are the marks around negative amounts ("(" and ")" give "(1,234.00)") and
// zero is written as a number.
ZQ_CONTROLS_EXPORT QString XMoneyFormat(double value, const QString& zeroText, const QString& closeMark, int digits);
// Evaluates an arithmetic expression (+ - * / and parentheses, unary minus,
// thousands separators allowed). 0 when the text is no expression; ok tells.
ZQ_CONTROLS_EXPORT double XCalculate(const QString& expression, bool* ok = nullptr);

// Applies a discount word to an amount. The word is a list of pieces separated
// by commas; each piece is read as the number it begins with (no number, or an
// empty piece, reads as 0), and a piece holding "%" anywhere is that share of
// the amount as given. The pieces are added; percentages do not compound
// ("10%,10%" on 100 takes 20, "10%,5" on 200 takes 25). Trailing blanks are
// dropped; an empty word takes nothing. With digits of 0 or more the discount
// is rounded to them. The amount is lowered in place and discount receives the
// discount, which is also returned.
ZQ_CONTROLS_EXPORT double XDiscount(double& amount, double& discount, const QString& word, int digits = -1);
// The discount alone.
ZQ_CONTROLS_EXPORT double XDiscount(double amount, const QString& word, int digits = -1);

// True when the text is empty or holds only blanks.
ZQ_CONTROLS_EXPORT bool XIsStringEmpty(const QString& text);

// Raises the last number in a code by one, keeping its width and carrying
// into a new digit: "B009" -> "B010", "6703-AB00041" -> "6703-AB00042",
// "99" -> "100". Returns 0, the code unchanged, when it holds no digit.
ZQ_CONTROLS_EXPORT int XHighRunning(QString& code);

// --- dates for statements and print ----------------------------------------
// Turns a date text (shown or stored form) in place into what a statement
// needs. Mode 1: the SQL date literal both engines compare correctly, the
// quoted stored form '2024/01/15'. Mode 0: the stored form unquoted. An empty
// text stays empty. A text that is no date becomes NULL in mode 1 (so that a
// statement stays well formed and matches nothing) and empty in mode 0; the
// result is then false.
ZQ_CONTROLS_EXPORT bool XPrepareDate(QString& date, int mode = 1);
// The same, on a copy.
ZQ_CONTROLS_EXPORT QString XDateLiteral(const QString& date, int mode = 1);
// Splits a date text into its parts as written (no change of era): "15/01/2567"
// gives 2567, 1, 15 and "2024/01/15" gives 2024, 1, 15. False when no date.
ZQ_CONTROLS_EXPORT bool XSeparateDate(const QString& text, int& year, int& month, int& day);
// A date in words. Mode 0: English "15 January 2024" (the year as given);
// mode 1: Thai "15 มกราคม 2567" (the Christian year given is shown +543).
ZQ_CONTROLS_EXPORT QString XGetDateWord(int year, int month, int day, int mode = 0);

// --- amounts in words ------------------------------------------------------
// Thai words of an amount in baht and satang, at two decimals:
// 1,021.50 -> "หนึ่งพันยี่สิบเอ็ดบาทห้าสิบสตางค์"; a whole amount ends in
// "ถ้วน"; negative amounts start with "ลบ". The mode is kept for callers.
ZQ_CONTROLS_EXPORT QString XMoneyWord(double value, int mode = 1);
// English words. Mode 0, for the framework's currency wording to complete:
// "One Thousand Twenty-One and 50/100". Mode 1, in baht:
// "One Thousand Twenty-One Baht and Fifty Satang", a whole amount "... Baht Only".
ZQ_CONTROLS_EXPORT QString XMoneyEngWord(double value, int mode = 0);

// --- outside services ------------------------------------------------------
// Reads a per-user setting (the registry stand-in); false, value empty, when
// it is not set. The hive is kept for callers.
ZQ_CONTROLS_EXPORT bool XGetRegistryKey(QString& value, const QString& key, int hive = 0);
// The open-file dialog through the UI gateway. The filter may be written as
// "Text Files (*.txt)" or as "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
// empty when cancelled. The default extension is kept for callers.
ZQ_CONTROLS_EXPORT QString XGetOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultExt = QString(), int flags = 0);
// Turns the "description|pattern|..." form into Qt's "description (pattern);;..."
ZQ_CONTROLS_EXPORT QString XFileFilter(const QString& filter);

// --- look and texts set at each connection ---------------------------------
ZQ_CONTROLS_EXPORT QFont XGetSystemToolTipFont();
ZQ_CONTROLS_EXPORT void XSetDisplayToolsTip(int on);
ZQ_CONTROLS_EXPORT int XIsDisplayToolsTip();
// Shown when a code typed into a checked link field is not in its table.
ZQ_CONTROLS_EXPORT void XSetExternstrMasterNotFound(const QString& text);
ZQ_CONTROLS_EXPORT QString XGetExternstrMasterNotFound();
// Shown when a required link field is left empty.
ZQ_CONTROLS_EXPORT void XSetExternstrMasterEmpty(const QString& text);
ZQ_CONTROLS_EXPORT QString XGetExternstrMasterEmpty();
// The four messages of the document-number field, in this order: no first
// number yet, the last number cannot be raised, the group has no number
// format, the group was set.
ZQ_CONTROLS_EXPORT void XSetDocRunningMessage(const QString& insertFirst, const QString& lastNotRunning,
                           const QString& groupNotRunning, const QString& groupSet);
ZQ_CONTROLS_EXPORT QString XGetDocRunningMessage(int index);

// A Windows colour value (0x00BBGGRR) as a colour.
ZQ_CONTROLS_EXPORT QColor XColorFromRef(unsigned int colorRef);
