/*
 * Paints one amount as grouped text on a filled box. SetAmount stores the value and asks for a
 * repaint, and paintEvent formats it anew through DrawAmount, so no text is kept.
 */
#include "CMyStaticAmount.h"

#include "CZQSWinApp.h"

#include <QPainter>
#include <cmath>
#include <cstdio>

CMyStaticAmount::CMyStaticAmount(QWidget* parent) : QLabel(parent), m_decimals(ZQApp().AmountPoint) {}

// Red is the low byte: 0xC7CDFA gives red 0xFA, green 0xCD and blue 0xC7.
QColor CMyStaticAmount::ToColor(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void CMyStaticAmount::SetAmount(double amount)
{
    m_amount = amount;
    update();
}

QString CMyStaticAmount::FormatAmount() const { return FormatAmount(m_amount, m_decimals); }

QString CMyStaticAmount::FormatAmount(double amount, int decimals)
{
    if (amount == 0.0)
        return QStringLiteral("0.00");
    const bool negative = amount < 0;
    char buf[400];
    // %lf prints six decimals, hence the limit of 6 below. The buffer holds even the largest
    // double, with its 309 whole digits.
    std::snprintf(buf, sizeof buf, "%lf", std::fabs(amount));
    const QString printed = QString::fromLatin1(buf);
    const int dot = printed.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? printed : printed.left(dot);
    const QString digits = dot < 0 ? QString() : printed.mid(dot + 1);
    QString grouped;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        grouped += whole.at(i);
        // 1234567 gets commas after the 1 (6 digits left) and the 4 (3 left).
        const int left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += QLatin1Char(',');
    }
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0)
        out += QLatin1Char('.') + digits.left(qMin(decimals, 6));
    return out;
}

void CMyStaticAmount::DrawAmount(QPainter& dc)
{
    dc.save();
    dc.setFont(font());
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.fillRect(rect(), ToColor(BkColor));
    dc.setPen(ToColor(TextColor));
    const QRect area = rect().adjusted(LeftMargin, TopMargin, -RightMargin, -BottomMargin);
    dc.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, FormatAmount());
    dc.restore();
}

void CMyStaticAmount::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawAmount(p);
}
