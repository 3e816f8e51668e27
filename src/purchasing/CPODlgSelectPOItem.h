#pragma once
// Order lines of one supplier picked item by item (dialog 20765): the buyer
// chooses an item, the dialog lists that item's order lines of the supplier
// still waiting for goods, of the document's tax type, and the ticked lines go
// back as "order number<TAB>line number" entries. Items already on the
// calling document are not offered. Nothing is written.

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_purchasing_export.h"

class CBInputListWnd;

class ZQ_PURCHASING_EXPORT CPODlgSelectPOItem : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 20765 };
    enum { IDC_LIST = 1334, IDC_ITEM = 1011, IDC_ITEMNAME = 1722, IDC_SELECTALL = 1281, IDC_OK = 1319, IDC_CANCEL = 1687,
           IDC_CLEAR = 1320, IDC_LOOKUP = 1367 };
    enum Col { ColTick, ColOrder, ColDate, ColUnit, ColQty, ColRemain, ColPrice, ColLine };
    explicit CPODlgSelectPOItem(QWidget* parent = nullptr);

    QString m_ApCode;     // in
    int m_TaxType = 0;    // in: only order lines of this tax type
    QStringList m_Items;  // in: the items on the document; out: the ticked lines

    bool OnInitDialog() override;
    // The item chosen (as from its lookup): its name shown and its order lines listed.
    void ChooseItem(const QString& code);
    void LoadOrderLines();
    // Ticks the selected rows, or every row when none is selected; unticks every row when off.
    void SelectAll(bool on);
    void ClearData();
    void OnOK() override;
    void OnCancel() override;
    CBInputListWnd* List() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onLookup();
    CBInputListWnd* m_list = nullptr;
    QString m_shownItem; // the item whose order lines the list shows
};
