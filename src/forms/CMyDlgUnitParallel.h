#pragma once
// The parallel-unit dialog of a document line: an item sold or bought in two
// units at once gets its two units, its two quantities and, when asked, the
// price of the second unit. The opener sets the members, runs DoModal and on
// IDOK reads the units, quantities and price back; on Cancel nothing changes.

#include "CBaseDialog.h"
#include "zq_forms_export.h"

class CBMergeEdit;
class QLineEdit;

class ZQ_FORMS_EXPORT CMyDlgUnitParallel : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 488,
        IDC_QTY2 = 1928,
        IDC_UNIT2 = 1075,
        IDC_QTY1 = 1930,
        IDC_UNIT1 = 1929,
        IDC_PRICE2 = 1076,
        IDC_PRICE2_LABEL = 1252,
        IDC_RATIO = 1931,
    };
    explicit CMyDlgUnitParallel(QWidget* parent = nullptr);

    int ShowPrice = 0;  // non-zero: the price of the second unit is asked
    QString Unit1, Unit2;
    double Qty1 = 0, Qty2 = 0;
    double Price2 = 0;
    QString ItemCode;

    CBMergeEdit* Qty2Field = nullptr;
    CBMergeEdit* Unit2Field = nullptr;
    CBMergeEdit* Qty1Field = nullptr;
    CBMergeEdit* Unit1Field = nullptr;
    CBMergeEdit* Price2Field = nullptr;
    QLineEdit* RatioEdit = nullptr;

    bool OnInitDialog() override;
    void OnOK() override;
    // Leaving the second quantity after editing it works out the first from the ratio.
    void OnKillFocusQty2();

    // The ratio of the item's second unit (the ratio edit, commas removed).
    double Ratio() const;
};
