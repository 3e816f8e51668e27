#pragma once
// A label that paints one amount itself: right-aligned in a coloured box, with
// thousands separators and the decimals cut (not rounded) to its setting. The
// money dialogs show their totals with it.

#include <QLabel>

#include "zq_forms_export.h"

class QPainter;

class ZQ_FORMS_EXPORT CMyStaticAmount : public QLabel {
    Q_OBJECT
public:
    explicit CMyStaticAmount(QWidget* parent = nullptr);

    // Margins of the text inside the box, in pixels.
    int LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    // Colours as Windows colour values 0x00BBGGRR.
    unsigned BkColor = 0xFFFFFF;
    unsigned TextColor = 0x0000FF;

    void SetDecimalDigits(int digits) { m_decimals = digits; }
    int DecimalDigits() const { return m_decimals; }
    void SetAmount(double amount);
    double Amount() const { return m_amount; }
    // The amount as shown: exactly 0 gives "0.00"; otherwise grouped by
    // thousands with the first decimals of the fraction kept as they are.
    QString FormatAmount() const;
    static QString FormatAmount(double amount, int decimals);
    void DrawAmount(QPainter& dc);

    // A colour value 0x00BBGGRR as a colour.
    static QColor ToColor(unsigned bgr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_decimals = 2;
    double m_amount = 0.0;
};
