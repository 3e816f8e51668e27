/*
 * Lets the user choose one item, lists the supplier's open order lines for it and hands back the
 * ticked ones. The caller sets m_ApCode, m_TaxType and m_Items first; a lookup then goes through
 * ChooseItem to LoadOrderLines, which fills the grid, and OnOK reads the ticks out of the grid.
 * m_Items changes meaning on the way: item codes going in, order and line entries coming out. The
 * grid is the only store of the rows, so its columns have to follow the Col enum.
 */
#include "CPODlgSelectPOItem.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>

CPODlgSelectPOItem::CPODlgSelectPOItem(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* top = new QGridLayout(this);
    top->addWidget(new QLabel(ZQRes("ITEMCODE"), this), 0, 0);
    auto* item = RegisterControlT(IDC_ITEM, new QLineEdit(this));
    top->addWidget(item, 0, 1);
    auto* lookup = RegisterControlT(IDC_LOOKUP, new QPushButton(QStringLiteral("..."), this));
    top->addWidget(lookup, 0, 2);
    auto* name = RegisterControlT(IDC_ITEMNAME, new QLineEdit(this));
    name->setReadOnly(true);
    top->addWidget(name, 0, 3, 1, 2);
    m_list = RegisterControlT(IDC_LIST, new CBInputListWnd(this, IDC_LIST));
    // Rows come only from LoadOrderLines; the user can tick them but is not meant to delete or
    // append any.
    m_list->SetAllowRowDelete(false);
    m_list->ModifyStyle(0, GRID_NO_APPEND);
    m_list->SetLineColor(0x00E6F2F2);
    // One entry per Col value, in the same order, because cells are later written and read by Col
    // index. The last column has width 0: it carries the line number that OnOK needs without
    // showing it.
    const struct {
        QString caption;
        int width, kind;
    } cols[] = {{QStringLiteral("S"), 35, GRID_CHECK},        {ZQRes("POREFNO"), 100, GRID_TEXT_LOCKED},
                {ZQRes("DATE_PURCHASE"), 80, GRID_TEXT_LOCKED}, {ZQRes("UNITSOLD"), 120, GRID_TEXT_LOCKED},
                {ZQRes("ORDER_BUY_QTY"), 100, GRID_TEXT_LOCKED}, {ZQRes("BALANCE_NUMBER"), 100, GRID_TEXT_LOCKED},
                {ZQRes("PRICE_UNIT"), 100, GRID_TEXT_LOCKED},   {QStringLiteral("RefLineNumber"), 0, GRID_TEXT_LOCKED}};
    for (int c = 0; c < int(std::size(cols)); ++c)
        m_list->InsertColumn(c, cols[c].caption, cols[c].width, cols[c].kind);
    top->addWidget(m_list, 1, 0, 1, 5);
    auto* all = RegisterControlT(IDC_SELECTALL, new QCheckBox(ZQRes("SELECT_ALL"), this));
    top->addWidget(all, 2, 0, 1, 2);
    auto* clear = RegisterControlT(IDC_CLEAR, new QPushButton(ZQRes("CLEAR_DATA"), this));
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes("F11_OK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes("ESC_CANCEL"), this));
    top->addWidget(clear, 2, 2);
    top->addWidget(ok, 2, 3);
    top->addWidget(cancel, 2, 4);
    connect(lookup, &QPushButton::clicked, this, [this] { onLookup(); });
    // A code typed lists nothing by itself (the lookup chooses the item):
    // the status line says so rather than leaving the list empty unexplained.
    connect(item, &QLineEdit::editingFinished, this, [this] {
        const QString typed = GetDlgItemText(IDC_ITEM).trimmed();
        // m_shownItem is the item listed last, so leaving the field with that same code, in any
        // letter case, gives no message.
        if (!typed.isEmpty() && typed.compare(m_shownItem, Qt::CaseInsensitive) != 0)
            SetStatusBarText(ZQRes(QStringLiteral("PO_ITEM_CHOOSE_TO_LIST")).arg(typed));
    });
    connect(all, &QCheckBox::clicked, this, [this](bool on) { SelectAll(on); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearData(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(760, 420);
}

bool CPODlgSelectPOItem::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("PO_POTRANS"));
    m_list->DeleteContents();
    return true;
}

void CPODlgSelectPOItem::onLookup()
{
    CExQList list(this);
    CQRowset rs(DataSource());
    // Unless the browse succeeds and leaves a current row, nothing changes and the lines already
    // listed stay.
    if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), GetDlgItemText(IDC_ITEM).trimmed()) && !rs.IsEOF())
        ChooseItem(rs.GetFieldValue("Code"));
}

// LoadOrderLines takes the item from the field, not from an argument, so the code has to be in the
// field before that call.
void CPODlgSelectPOItem::ChooseItem(const QString& code)
{
    m_shownItem = code.trimmed();
    SetDlgItemText(IDC_ITEM, m_shownItem);
    SetDlgItemText(IDC_ITEMNAME, GetItemName(m_shownItem));
    LoadOrderLines();
}

// Rebuilds the grid from nothing for the item in the field. Ticks set earlier are lost, since each
// row starts as FALSE.
void CPODlgSelectPOItem::LoadOrderLines()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString item = GetDlgItemText(IDC_ITEM).trimmed();
    m_list->DeleteContents();
    // An item already on the document gets no lines; the status line says
    // why, and that "Clear data" offers them (an order line picked twice is
    // how one line comes in two lots or places).
    for (const QString& taken : std::as_const(m_Items))
        if (taken.trimmed().compare(item, Qt::CaseInsensitive) == 0) {
            m_list->Redraw();
            SetStatusBarText(ZQRes(QStringLiteral("PO_ITEM_ON_DOCUMENT")).arg(item, ZQRes(QStringLiteral("CLEAR_DATA"))));
            return;
        }
    // Live lines of the supplier's live orders with something still to come.
    CQRowset rs(ds);
    // RemainQty decides what is still to come: a line ordered for 10 with 4 remaining is listed
    // with both figures, one with 0 remaining is left out. The order header is joined for its
    // cancel flag alone, where a null counts as not cancelled. If the query cannot be opened the
    // list stays empty.
    if (rs.Open(QStringLiteral("SELECT s.DocNo, s.DocDate, s.UnitCode, s.Qty, s.RemainQty, s.Price, s.LineNumber"
                               " FROM ZQPurchaseOrderSub s JOIN ZQPurchaseOrder h ON h.DocNo = s.DocNo"
                               " WHERE s.ApCode = ? AND s.ItemCode = ? AND s.TransState = 0 AND s.IsCancel = 0"
                               " AND s.RemainQty > 0 AND s.TaxType = ? AND COALESCE(h.IsCancel, 0) = 0"
                               " ORDER BY s.DocNo, s.LineNumber"),
                {m_ApCode.trimmed(), item, m_TaxType}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString unit = rs.GetFieldValue("UnitCode").trimmed();
            // The cells stand in Col order. A tick is the text TRUE or FALSE, which SelectAll
            // writes and OnOK compares.
            const QString cells[] = {QStringLiteral("FALSE"),
                                     rs.GetFieldValue("DocNo"),
                                     XDateToShow(rs.GetFieldValue("DocDate")),
                                     unit.isEmpty() ? QString() : unit + QLatin1Char('/') + GetUnitName(ds, unit),
                                     XMoneyFormat(rs.GetFieldValueDouble("Qty"), QStringLiteral("0"), QString(), app.QtyPoint),
                                     XMoneyFormat(rs.GetFieldValueDouble("RemainQty"), QStringLiteral("0"), QString(), app.QtyPoint),
                                     XMoneyFormat(rs.GetFieldValueDouble("Price"), QStringLiteral("0"), QString(), app.PricePoint),
                                     rs.GetFieldValue("LineNumber")};
            // The record count is the index of the next free row: with two lines loaded, the third
            // is written at row 2 and AppendRow follows its cells.
            const int row = m_list->GetRecordCount();
            for (int c = 0; c < int(std::size(cells)); ++c)
                m_list->SetData(cells[c], c, row);
            m_list->AppendRow();
        }
    m_list->Redraw();
}

void CPODlgSelectPOItem::SelectAll(bool on)
{
    // When unticking, rows stays empty and the fallback below takes every row, whatever is
    // selected. When ticking with rows 1 and 3 selected, just those two change and the others keep
    // the ticks they had.
    QList<int> rows;
    if (on && m_list->selectionModel())
        for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
            if (i.row() < m_list->GetRecordCount())
                rows << i.row();
    if (rows.isEmpty())
        for (int r = 0; r < m_list->GetRecordCount(); ++r)
            rows << r;
    for (int r : std::as_const(rows))
        m_list->SetData(on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), ColTick, r);
    m_list->Redraw();
}

void CPODlgSelectPOItem::keyPressEvent(QKeyEvent* e)
{
    // F11 accepts like the OK button and is not passed on to the base.
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

void CPODlgSelectPOItem::ClearData()
{
    // With the taken items gone, LoadOrderLines no longer withholds an item that is already on the
    // document.
    m_Items.clear();
    m_shownItem.clear();
    m_list->DeleteContents();
    m_list->Redraw();
    SetDlgItemText(IDC_ITEM, QString());
    SetDlgItemText(IDC_ITEMNAME, QString());
    if (auto* all = GetDlgItemT<QCheckBox>(IDC_SELECTALL))
        all->setChecked(false);
}

void CPODlgSelectPOItem::OnOK()
{
    m_Items.clear();
    for (int r = 0; r < m_list->GetRecordCount(); ++r)
        if (m_list->GetData(ColTick, r) == QLatin1String("TRUE"))
            m_Items << m_list->GetData(ColOrder, r) + QLatin1Char('\t') + m_list->GetData(ColLine, r);
    EndDialog(IDOK_CODE);
}

void CPODlgSelectPOItem::OnCancel()
{
    // Cancel takes nothing.
    m_Items.clear();
    EndDialog(IDOK_CODE);
}
