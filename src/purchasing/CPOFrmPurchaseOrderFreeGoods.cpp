// Free goods a supplier gives with an ordered item during its promotion
// period (the buying documents' line engine adds them). Each free item gets
// one line of its own, marked so that line entry leaves it alone; it carries
// no price or amount and adds nothing to the total.

#include "CBInputListWnd.h"
#include "CPOFrmPurchaseOrder.h"

int CPOFrmPurchaseOrder::AddSupplierFreeGoods(const QString& item, const QString& date, const QString& supplier,
                                              double orderedQty)
{
    if (!m_grid || !m_lines)
        return 0;
    ZQPurchaseDocState doc = DocState();
    doc.docDate = date;
    doc.supplier = supplier;
    const bool was = m_entering;
    m_entering = true;
    const int lines = m_lines->AddSupplierFreeGoods(this, item, doc, orderedQty, m_rules);
    m_entering = was;
    if (lines) {
        m_grid->Redraw();
        SumLines();
    }
    return lines;
}
