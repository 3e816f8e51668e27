/*
 * Fits the shared note dialog to supplier notes by handing the base an area string of its own and
 * taking the two sales controls out of use. The refund variant adds a discount button whose dialog
 * works on copies of the figures, so the note's discount changes only on OK.
 */
#include "CPODlgDetailOtherCN.h"

#include "CBMergeEdit.h"
#include "CLIBDlgDiscount.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QPushButton>

CPODlgDetailOtherCN::CPODlgDetailOtherCN(int dialogId, bool reduces, _NOTEOTHER_DATA* data, QWidget* parent)
    : CBILLDlgNoteOther(dialogId, reduces, data, &m_noArea, parent)
{
    for (int id : {int(IDC_SALE), int(IDC_SALEAREA)})
        if (QWidget* w = GetDlgItem(id)) {
            w->hide();
            w->setEnabled(false);
        }
}

CPODlgDetailOtherStkRefund::CPODlgDetailOtherStkRefund(_NOTEOTHER_DATA* data, QWidget* parent)
    : CPODlgDetailOtherCN(IDD, true, data, parent)
{
    auto* button = RegisterControlT(IDC_DISCOUNT_BUTTON, new QPushButton(QStringLiteral("%"), this));
    // The cast gives null when the layout is not a grid; the button is then left unplaced.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(button, 6, 4);
    connect(button, &QPushButton::clicked, this, [this] { OnDiscountButton(); });
}

void CPODlgDetailOtherStkRefund::OnDiscountButton()
{
    const double goods = num(IDC_ITEMAMOUNT);
    // Without a positive goods amount there is nothing to discount, so only the focus moves.
    if (goods > 0) {
        CLIBDlgDiscount dlg(this);
        dlg.m_Amount = goods;
        dlg.m_NetAmount = num(IDC_BEFORETAX);
        dlg.m_DiscountWord = m_work.DiscountWord;
        dlg.m_DiscountAmount = num(IDC_DISCOUNT);
        if (dlg.DoModal() == IDOK_CODE) {
            m_work.DiscountWord = dlg.m_DiscountWord;
            setNum(IDC_DISCOUNT, dlg.m_DiscountAmount);
            // The bill as after a new rate: the discount now stands as its amount.
            changed(IDC_TAXRATE);
        }
    }
    GotoDlgCtrl(IDC_DISCOUNT);
}
