#pragma once
// The item condition: ranges of code, group, type, category, format, brand,
// class, grade, size and colour. What the dialog gives back is a condition
// over known ZQItem columns with the typed values kept apart from the
// statement, so that no typed text becomes SQL.

#include "CBaseDialog.h"

#include <QList>
#include <QVariant>

#include "zq_items_export.h"


struct ZQ_ITEMS_EXPORT ZQItemCondition {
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

class CBMergeEdit;
class QComboBox;

// The dialog of the condition: the item codes by the item list, the group,
// type, category, format and brand from their tables' lists, class, grade,
// colour and size typed. A row counts only when its "from" is filled.
class ZQ_ITEMS_EXPORT CICDlgAdjustSalePrice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32133 };
    enum { IDC_CODE_FROM = 1092, IDC_CODE_TO = 1093 };
    // The columns of the rows, in the dialog's order.
    static const char* const kColumns[10];
    // The control ids of the rows' "from" and "to" fields.
    static const int kFromIds[10], kToIds[10];
    explicit CICDlgAdjustSalePrice(QWidget* parent = nullptr);
    // What a row's field holds: the chosen code of a list, the text of the others.
    QString FromValue(int row) const { return valueOf(kFromIds[row]); }
    QString ToValue(int row) const { return valueOf(kToIds[row]); }
    // Sets a row's field as the clerk does: the list's entry of the code, or the text.
    void SetFieldValue(int id, const QString& value);
    void OnOK() override;
    ZQItemCondition m_Condition;

private:
    QString valueOf(int id) const;
    void pickItem(int id);
};
