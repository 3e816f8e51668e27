#include "ZQTypedNumber.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"

#include "ZQMoney.h"
#include "ZQNumberBounds.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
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

namespace {
// The caption of a label with its colon dropped; empty when none.
QString captionOf(const QLabel* l)
{
    QString caption = l ? l->text().trimmed() : QString();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// The label laid out just before a field in its row of a grid (or beside it
// in a form layout), looked for in the layouts of its parent.
const QLabel* labelBeside(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return nullptr;
    if (const auto* form = qobject_cast<const QFormLayout*>(layout))
        if (const auto* l = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
            return l;
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        const int at = grid->indexOf(w);
        if (at >= 0) {
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(at, &row, &col, &rows, &cols);
            const QLayoutItem* before = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
            return before ? qobject_cast<const QLabel*>(before->widget()) : nullptr;
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (const QLabel* l = labelBeside(layout->itemAt(i)->layout(), w))
            return l;
    return nullptr;
}
} // namespace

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
        if (!up || !(up->inherits("CBMergeEdit") || up->inherits("CBRunningEdit"))) {
            // A field laid out after its caption without naming it as its buddy.
            const QString caption = captionOf(labelBeside(up ? up->layout() : nullptr, w));
            if (!caption.isEmpty())
                return caption;
            break;
        }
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

namespace {
bool holdsControlChar(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}
QString controlCharRefusal(const QString& field)
{
    return ZQRes(QStringLiteral("CTL_TEXT_CONTROL_CHAR")).arg(field.isEmpty() ? ZQRes(QStringLiteral("CTL_TEXT_FIELD")) : field);
}
} // namespace

QString ZQControlCharRefusal(const QString& text, const QString& field)
{
    return holdsControlChar(text) ? controlCharRefusal(field) : QString();
}

QString ZQFieldTextRefusal(const QWidget* field)
{
    // The field's name (a walk of its window's labels) only for a refusal:
    // every save asks this of every field of the form.
    const auto refused = [](const QString& text, const QWidget* named) {
        return holdsControlChar(text) ? controlCharRefusal(ZQFieldName(named)) : QString();
    };
    if (const auto* f = qobject_cast<const CBMergeEdit*>(field))
        return f->FieldKind() == CBMergeEdit::Text || f->FieldKind() == CBMergeEdit::Link ? refused(f->GetData(), f) : QString();
    if (const auto* r = qobject_cast<const CBRunningEdit*>(field))
        return refused(r->Edit()->text(), r);
    if (const auto* e = qobject_cast<const QLineEdit*>(field))
        return refused(e->text(), e);
    return QString();
}

void ZQTellRefusal(QWidget* field, QLineEdit* edit, const QString& refusal)
{
    QPointer<QLineEdit> self(edit);
    ZQUi().MessageBox(field, refusal, ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    if (!self)
        return;
    QTimer::singleShot(0, edit, [edit] {
        if (edit->isVisible() && edit->isEnabled())
            edit->setFocus(Qt::OtherFocusReason);
    });
}
