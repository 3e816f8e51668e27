#pragma once
// The item condition: ranges of code, group, type, category, format, brand,
// class, grade, size and colour. What the dialog gives back is a condition
// over known ZQItem columns with the typed values kept apart from the
// statement, so that no typed text becomes SQL.

#include "CBaseDialog.h"

#include <QList>
#include <QVariant>

class QLineEdit;

struct ZQItemCondition {
    struct Range {
        QString column; // one of the dialog's columns of ZQItem
        QString from, to;
    };
    QList<Range> ranges;
    bool IsEmpty() const { return ranges.isEmpty(); }
    // "ZQItem.col = ?" or "ZQItem.col BETWEEN ? AND ?" joined by AND, with
    // the values in params; empty when there is no range.
    QString Where(QVariantList& params) const;
    // The same condition with its values written as quoted literals, for a
    // filter that is kept as text.
    QString WhereText() const;
};

class CICDlgAdjustSalePrice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32133 };
    // The columns of the ranges, in the dialog's order.
    static const char* const kColumns[10];
    explicit CICDlgAdjustSalePrice(QWidget* parent = nullptr);
    // The range fields of column i (from, to).
    QLineEdit* FromEdit(int i) const { return m_from[i]; }
    QLineEdit* ToEdit(int i) const { return m_to[i]; }
    void OnOK() override;
    ZQItemCondition m_Condition;

private:
    QLineEdit* m_from[10] = {};
    QLineEdit* m_to[10] = {};
};
