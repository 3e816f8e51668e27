#pragma once
// What a clerk types into a number field or cell, read once for every field
// editor: a number with thousands separators ("1,234.50", "(5)" for -5, "-"
// for 0), refused when it is no number, too large to be kept exactly at the
// company's decimals, or below zero where the field takes none. A refusal is
// told to the clerk with the field's name.

#include <QString>

#include "zq_controls_export.h"

class QLineEdit;
class QWidget;

enum class ZQNumberRefusal { None, NotNumber, TooLarge, Negative };

struct ZQ_CONTROLS_EXPORT ZQTypedNumber {
    ZQNumberRefusal refusal = ZQNumberRefusal::None;
    bool empty = false; // nothing typed (a number field may stay empty)
    double value = 0;   // rounded to the decimals
    bool ok() const { return refusal == ZQNumberRefusal::None; }
};

ZQ_CONTROLS_EXPORT ZQTypedNumber ZQReadTypedNumber(const QString& text, int decimals, bool allowNegative = true);

// The message of a refusal: "<field>: ..." saying what was wrong with the text typed.
ZQ_CONTROLS_EXPORT QString ZQNumberRefusalText(ZQNumberRefusal refusal, const QString& field, const QString& typed);

// The name a refusal gives a field: its accessible name (its caption, set by
// the form that lays it out), looked for up to its field editor.
ZQ_CONTROLS_EXPORT QString ZQFieldName(const QWidget* field);

// A line edit at its field's length tells the clerk that the key was refused
// (once, until the text is shorter again) instead of dropping it unseen.
ZQ_CONTROLS_EXPORT void ZQTellWhenTooLong(QLineEdit* edit);

// A code or text typed with a line break, tab or other control character: the
// message naming the field; empty when the text holds none.
ZQ_CONTROLS_EXPORT QString ZQControlCharRefusal(const QString& text, const QString& field);

// The one reader of what a clerk typed into a text field: a field editor
// holding text or a code, a document number, a plain line edit. The refusal
// that field gives its text (named as above); empty when the text is one it
// takes, or the field holds no typed text (a number, a date, a list).
ZQ_CONTROLS_EXPORT QString ZQFieldTextRefusal(const QWidget* field);

// Tells a refusal of what was typed into edit, then puts the cursor back in
// it once the focus change under way is over.
ZQ_CONTROLS_EXPORT void ZQTellRefusal(QWidget* field, QLineEdit* edit, const QString& refusal);
