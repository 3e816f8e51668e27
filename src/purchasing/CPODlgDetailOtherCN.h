#pragma once
// The other details of a supplier note's header: project, allocation,
// cause and currency codes, the bill group and remark, and the amounts that
// correct the earlier invoice, recomputed as the user types. The supplier
// debit note's dialog (30867) adds to the debt; the goods return / debt
// reduction's (247) takes off it and has a discount button. A supplier note
// has no salesperson or sales area. The note's record is written back only
// on OK; the note then recomputes its lines.

#include "CBILLDlgNoteOther.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgDetailOtherCN : public CBILLDlgNoteOther {
    Q_OBJECT
public:
    enum { IDD = 30867 };
    explicit CPODlgDetailOtherCN(_NOTEOTHER_DATA* data, QWidget* parent = nullptr)
        : CPODlgDetailOtherCN(IDD, false, data, parent)
    {
    }

protected:
    CPODlgDetailOtherCN(int dialogId, bool reduces, _NOTEOTHER_DATA* data, QWidget* parent);

private:
    QString m_noArea; // a supplier note keeps no sales area
};

class ZQ_PURCHASING_EXPORT CPODlgDetailOtherStkRefund : public CPODlgDetailOtherCN {
    Q_OBJECT
public:
    enum { IDD = 247, IDC_DISCOUNT_BUTTON = 1267 };
    explicit CPODlgDetailOtherStkRefund(_NOTEOTHER_DATA* data, QWidget* parent = nullptr);

    // The bill discount in its dialog (button 1267): the discount word and
    // amount taken, the bill recomputed. Nothing for a bill without goods.
    void OnDiscountButton();
};
