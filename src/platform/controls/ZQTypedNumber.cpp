#include "ZQTypedNumber.h"

#include "ZQMoney.h"
#include "ZQNumberBounds.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <cmath>

ZQTypedNumber ZQReadTypedNumber(const QString& text, int decimals, bool allowNegative)
{
    ZQTypedNumber r;
    double v = 0.0;
    // Most numbers are plainly written (digits, commas, a point): read at once.
    if (!ZQPlainNumber(text, v, false, true)) {
        QString t = text.trimmed();
        if (t.isEmpty()) {
            r.empty = true;
            return r;
        }
        bool negative = false;
        if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
            negative = true;
            t = t.mid(1, t.size() - 2).trimmed();
        }
        t.remove(QLatin1Char(','));
        if (t == QLatin1String("-"))
            t = QStringLiteral("0");
        bool ok = false;
        v = t.toDouble(&ok);
        // "inf" and "nan" read as doubles but are no amounts.
        if (!ok || !std::isfinite(v)) {
            r.refusal = ok ? ZQNumberRefusal::TooLarge : ZQNumberRefusal::NotNumber;
            return r;
        }
        if (negative)
            v = -v;
    }
    // Bounded as kept: rounded to the field's decimals first (a number far
    // beyond the bound is not rounded, which could overflow).
    if (decimals >= 0 && std::fabs(v) <= 2 * kZQLargestTypedNumber)
        v = ZQRound(v, decimals);
    if (std::fabs(v) > kZQLargestTypedNumber) {
        r.refusal = ZQNumberRefusal::TooLarge;
        return r;
    }
    if (v < 0 && !allowNegative) {
        r.refusal = ZQNumberRefusal::Negative;
        return r;
    }
    r.value = v;
    return r;
}

QString ZQNumberRefusalText(ZQNumberRefusal refusal, const QString& field, const QString& typed)
{
    QString key;
    switch (refusal) {
    case ZQNumberRefusal::None: return QString();
    case ZQNumberRefusal::NotNumber: key = QStringLiteral("CTL_NUMBER_NOT_NUMBER"); break;
    case ZQNumberRefusal::TooLarge: key = QStringLiteral("CTL_NUMBER_TOO_LARGE"); break;
    case ZQNumberRefusal::Negative: key = QStringLiteral("CTL_NUMBER_NEGATIVE"); break;
    }
    const QString name = field.trimmed().isEmpty() ? ZQRes(QStringLiteral("CTL_NUMBER_FIELD")) : field.trimmed();
    // One pass over the text, so that a typed "%1" stays as typed.
    return refusal == ZQNumberRefusal::TooLarge ? ZQRes(key).arg(name, typed.trimmed(), MoneyType(kZQLargestTypedNumber, 2))
                                                : ZQRes(key).arg(name, typed.trimmed());
}

QString ZQFieldName(const QWidget* field)
{
    // The widget itself, or the field editor it is part of.
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        QString name = w->accessibleName().trimmed();
        while (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        if (!name.trimmed().isEmpty())
            return name.trimmed();
        if (const QWidget* top = w->window())
            for (const QLabel* l : top->findChildren<QLabel*>())
                if (l->buddy() == w) {
                    QString caption = l->text().trimmed();
                    while (caption.endsWith(QLatin1Char(':')))
                        caption.chop(1);
                    if (!caption.trimmed().isEmpty())
                        return caption.trimmed();
                }
        const QWidget* up = w->parentWidget();
        if (!up || !(up->inherits("CBMergeEdit") || up->inherits("CBRunningEdit")))
            break;
    }
    return QString();
}

void ZQTellWhenTooLong(QLineEdit* edit)
{
    static const char* const kTold = "zqToldTooLong";
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->text().size() < edit->maxLength() || edit->property(kTold).toBool())
            return;
        edit->setProperty(kTold, true);
        QPointer<QLineEdit> self(edit);
        const QString name = ZQFieldName(edit);
        ZQUi().MessageBox(edit->window(),
                          ZQRes(QStringLiteral("CTL_TEXT_TOO_LONG"))
                              .arg(name.isEmpty() ? ZQRes(QStringLiteral("CTL_TEXT_FIELD")) : name, QString::number(edit->maxLength())),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        if (self && self->isVisible())
            self->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        if (text.size() < edit->maxLength())
            edit->setProperty(kTold, false);
    });
}

QString ZQControlCharRefusal(const QString& text, const QString& field)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return ZQRes(QStringLiteral("CTL_TEXT_CONTROL_CHAR")).arg(field.isEmpty() ? ZQRes(QStringLiteral("CTL_TEXT_FIELD")) : field);
    return QString();
}
