/*
 * Turns a quantity of one item from one packing unit into another, in the warehouse and shelf
 * where the item is sold. The steps build on each other: SetItem empties the fields and fixes the
 * place, OnUnitChosen then reads both ratios and the stock on hand, OnOldQtyLeft checks the old
 * quantity against that stock and works out the new one. OnSave gathers the fields into a single
 * change and hands it to CICDlgChangeUnit, which returns the document number. The ratios, the
 * available quantity and the place live in members between these steps.
 */
#include "CICDlgPacking.h"

#include "CBMergeEdit.h"
#include "CICDlgChangeUnit.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICDlgPacking);

namespace {

using P = CICDlgPacking;

// The fields as data: id, label key, kind (0 text, 1 unit list, 2 read-only text, 3 date), row.
const struct {
    int id;
    const char* label;
    int kind;
} kPackingFields[] = {
    {P::IDC_ITEM, "ITEMCODE", 0},     {P::IDC_DOCDATE, "DOCDATE", 3},    {P::IDC_OLDUNIT, "OLDUNIT", 1},
    {P::IDC_NEWUNIT, "NEWUNIT", 1},   {P::IDC_OLDQTY, "OLDAMOUNT", 0},   {P::IDC_NEWQTY, "NEWAMOUNT", 0},
    {P::IDC_RATIO, "RATIO", 2},
};

} // namespace

CICDlgPacking::CICDlgPacking(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("81009$แปลงหน่วยสินค้า"));
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const auto& f : kPackingFields) {
        // The label's control id is the field's id plus 20000, so the label of IDC_ITEM (1092) is
        // 21092.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), row, 0);
        QWidget* w = nullptr;
        if (f.kind == 1)
            w = new QComboBox(this);
        else if (f.kind == 3)
            w = new CBMergeEdit(this, f.id);
        else {
            auto* e = new QLineEdit(this);
            e->setReadOnly(f.kind == 2);
            w = e;
        }
        lay->addWidget(RegisterControlT(f.id, w), row++, 1);
    }
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes("SAVE"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes("CLOSE"), this));
    lay->addWidget(ok, row, 0);
    lay->addWidget(cancel, row, 1);
    connect(GetDlgItemT<QLineEdit>(IDC_ITEM), &QLineEdit::editingFinished, this,
            [this] { SetItem(GetDlgItemText(IDC_ITEM).trimmed().toUpper()); });
    // QComboBox emits activated when the user picks an entry, not when code changes the list, so
    // the clearing and filling in SetItem never runs OnUnitChosen.
    for (int id : {int(IDC_OLDUNIT), int(IDC_NEWUNIT)})
        connect(GetDlgItemT<QComboBox>(id), &QComboBox::activated, this, [this] { OnUnitChosen(); });
    connect(GetDlgItemT<QLineEdit>(IDC_OLDQTY), &QLineEdit::editingFinished, this, [this] { OnOldQtyLeft(); });
    // The dialog closes only when OnSave returns a document number; after a refused check or a
    // failed save it stays open with the entries intact.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!OnSave().isEmpty())
            OnOK();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CICDlgPacking::OnInitDialog()
{
    auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    d->InitialDate(0, 8);
    d->SetDate(ZQItemDocWorkDate());
    return true;
}

QString CICDlgPacking::unit(int id) const
{
    auto* c = GetDlgItemT<QComboBox>(id);
    return c && c->currentIndex() >= 0 ? c->currentData().toString() : QString();
}

void CICDlgPacking::SetItem(const QString& item)
{
    CQDataSource& ds = *ZQCompanyDataSource();
    SetDlgItemText(IDC_ITEM, item);
    for (int id : {int(IDC_OLDQTY), int(IDC_NEWQTY), int(IDC_RATIO)})
        SetDlgItemText(id, QString());
    // The figures belong to the previous item; with m_available at 0 a positive old quantity is
    // refused until both units are chosen again.
    m_oldRatio = m_newRatio = m_available = 0;
    // Only an item whose UnitType is 1 gets units to choose from. For another item both lists stay
    // empty, and OnSave stops at the old unit.
    for (int id : {int(IDC_OLDUNIT), int(IDC_NEWUNIT)}) {
        auto* c = GetDlgItemT<QComboBox>(id);
        c->clear();
        CQRowset rs(ds);
        if (ZQItemDocInt(ds, item, "UnitType") == 1
            && rs.Open(QStringLiteral("SELECT p.UnitCode, u.Name FROM ZQStkPacking p JOIN ZQItemUnit u ON u.Code = p.UnitCode"
                                      " WHERE p.ItemCode = ? ORDER BY p.UnitCode"),
                       {item}))
            for (; !rs.IsEOF(); rs.FetchRow())
                c->addItem(rs.GetFieldValue(1) + QLatin1Char('/') + rs.GetFieldValue(2), rs.GetFieldValue(1));
        // QComboBox selects the first entry added to an empty list by itself; index -1 undoes
        // that, so unit() returns an empty string until the user picks.
        c->setCurrentIndex(-1);
    }
    // The goods are repacked where they are sold from.
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(ds, item, 0, ZQApp().CostPoint);
    // The place is kept for two later uses: OnUnitChosen sums the stock there, and OnSave writes
    // it as both the old and the new place.
    m_wh = d.whCode;
    m_shelf = d.shelfCode;
}

void CICDlgPacking::OnUnitChosen()
{
    CQDataSource& ds = *ZQCompanyDataSource();
    const QString item = GetDlgItemText(IDC_ITEM).trimmed();
    if (item.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("PLEASE_INSERT_ITEM"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    const QString oldUnit = unit(IDC_OLDUNIT), newUnit = unit(IDC_NEWUNIT);
    if (oldUnit.isEmpty() || newUnit.isEmpty())
        return;
    m_oldRatio = CICDlgChangeUnit::UnitRatio(ds, item, oldUnit);
    m_newRatio = CICDlgChangeUnit::UnitRatio(ds, item, newUnit);
    // Equal units or a ratio of 0 or less cannot be converted. Clearing the ratio text matters
    // too, because OnSave refuses an empty ratio.
    if (m_oldRatio <= 0 || m_newRatio <= 0 || oldUnit == newUnit) {
        m_oldRatio = m_newRatio = m_available = 0;
        SetDlgItemText(IDC_RATIO, QString());
        ZQUi().MessageBox(this, ZQRes("VERIFY_ITEM_UNIT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    SetDlgItemText(IDC_RATIO, QStringLiteral("%1:%2").arg(m_oldRatio).arg(m_newRatio));
    CQRowset rs(ds);
    const double base = rs.Open(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"
                                               " AND ShelfCode = ?"),
                                {item, m_wh, m_shelf})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
    // Stock is summed in base units and divided by the old ratio: 30 base units at a ratio of 12
    // make 2.5 old units. A failed query counts as no stock.
    m_available = ZQRound(base / m_oldRatio, ZQApp().QtyPoint);
}

void CICDlgPacking::OnOldQtyLeft()
{
    const int qp = ZQApp().QtyPoint;
    const double qty = MoneyValue(GetDlgItemText(IDC_OLDQTY), qp);
    if (qty > m_available) {
        ZQUi().MessageBox(this, QStringLiteral("%1  %2").arg(ZQRes("OVER_PACKING")).arg(m_available, 0, 'f', qp), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        SetDlgItemText(IDC_OLDQTY, QString());
        SetDlgItemText(IDC_NEWQTY, QString());
        return;
    }
    // The base quantity stays the same: 2 old units of ratio 12 are 24 base units, which make 4
    // new units of ratio 6. The result stays editable, and a quantity of 0 leaves it as it is.
    if (qty > 0)
        SetDlgItemText(IDC_NEWQTY, FormatMoneyText(m_newRatio > 0 ? ZQRound(qty * m_oldRatio / m_newRatio, qp) : 0.0, qp));
}

QString CICDlgPacking::OnSave()
{
    const int qp = ZQApp().QtyPoint;
    CICDlgChangeUnit::Change c;
    c.item = GetDlgItemText(IDC_ITEM).trimmed();
    c.oldUnit = unit(IDC_OLDUNIT);
    c.newUnit = unit(IDC_NEWUNIT);
    c.oldQty = MoneyValue(GetDlgItemText(IDC_OLDQTY), qp);
    c.newQty = MoneyValue(GetDlgItemText(IDC_NEWQTY), qp);
    // The checks run in the order of the chain, and the first field that fails receives the focus.
    // The value 0 can mean that nothing is missing because no control id is 0.
    const int missing = c.item.isEmpty()                      ? IDC_ITEM
                        : c.oldUnit.isEmpty()                 ? IDC_OLDUNIT
                        : c.newUnit.isEmpty()                 ? IDC_NEWUNIT
                        : c.oldQty <= 0                       ? IDC_OLDQTY
                        : c.newQty <= 0                       ? IDC_NEWQTY
                        : GetDlgItemText(IDC_RATIO).isEmpty() ? IDC_RATIO
                                                              : 0;
    if (missing) {
        ZQUi().MessageBox(this, ZQRes("PLEASE_CHECKDATA"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(missing);
        return QString();
    }
    // Old and new place are the same, so the change moves stock between units and not between
    // shelves.
    c.oldWH = c.newWH = m_wh;
    c.oldShelf = c.newShelf = m_shelf;
    const QString date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate().toString(QStringLiteral("yyyy/MM/dd"));
    const QString no = CICDlgChangeUnit::SaveChanges(this, date, {c});
    if (!no.isEmpty())
        ZQUi().MessageBox(this, ZQRes("UNITTRANS_AL"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return no;
}
