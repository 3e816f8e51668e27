/*
 * Queries the price list and the promotion prices of one item and unit, folds the rows into
 * quantity breaks and shows them in two lists. OnInitDialog fills the fields from the caller's
 * members and then calls LoadPrices, which also runs again when the unit or a quantity changes. A
 * click passes through ChoosePriceRow, which reads quantity and price back from the row's text
 * into m_Quantity and m_Price. OnOK adds the unit and lets a typed quantity override the clicked
 * one.
 */
#include "CLIBDlgCheckPrice.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgCheckPrice);

namespace {
// The cells are also the storage ChoosePriceRow reads from, so a chosen quantity or price carries
// the rounding applied here.
QString qtyText(double v) { return XMoneyFormat(v, QStringLiteral("-"), QString(), ZQDlgQtyDecimals()); }
QString priceText(double v) { return XMoneyFormat(v, QStringLiteral("-"), QString(), ZQDlgPriceDecimals()); }

QTreeWidget* makeList(CBaseDialog* dlg, int id)
{
    auto* list = dlg->RegisterControlT(id, new QTreeWidget(dlg));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setFrameShape(QFrame::StyledPanel);
    return list;
}

// Each tuple is title, alignment and width; a width of 0 hides the column but keeps its text
// readable by code.
void setColumns(QTreeWidget* list, const QList<std::tuple<QString, Qt::Alignment, int>>& cols)
{
    QStringList labels;
    for (const auto& c : cols)
        labels << std::get<0>(c);
    list->setHeaderLabels(labels);
    for (int i = 0; i < cols.size(); ++i) {
        list->headerItem()->setTextAlignment(i, std::get<1>(cols[i]));
        list->setColumnWidth(i, std::get<2>(cols[i]));
        list->setColumnHidden(i, std::get<2>(cols[i]) == 0);
    }
}

// One quantity break of a list: a run of rows of one level (when the list has
// levels) and one from-quantity; its prices are those of its last row of each
// tax type (0 excluded, any other included).
struct PriceBreak {
    int level = 0;
    double from = 0, to = 0, excluded = 0, included = 0;
};

// Calls add once per break as soon as the next one starts, so rows must arrive sorted by level and
// from-quantity; a break split by other rows would be listed twice. Example: level 1 from 1 with
// TaxType 0 at 100, the same with TaxType 1 at 107, then level 1 from 10. The third row triggers
// add with excluded 100 and included 107. With an empty levelField all rows count as level 0.
template <class Add>
void readBreaks(CQRowset& rs, const QString& levelField, const QString& priceField, bool dropEmptyLast, Add add)
{
    const int qd = ZQDlgQtyDecimals(), pd = ZQDlgPriceDecimals();
    bool open = false;
    PriceBreak b;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int level = levelField.isEmpty() ? 0 : rs.GetFieldValueInt(levelField);
        const double from = rs.GetFieldValueDouble(QStringLiteral("FromQty"), qd);
        // Quantities are compared to the displayed number of decimals, because equal doubles are
        // not guaranteed to compare equal bit by bit. ToQty takes no part: the break keeps that of
        // its first row.
        if (!open || level != b.level || !IsDoubleEqual(from, b.from, qd)) {
            if (open)
                add(b);
            open = true;
            // Both prices start at 0, so a tax type without a row shows as price 0 rather than
            // that of the previous break.
            b = PriceBreak{level, from, rs.GetFieldValueDouble(QStringLiteral("ToQty"), qd), 0, 0};
        }
        const double price = rs.GetFieldValueDouble(priceField, pd);
        (rs.GetFieldValueInt(QStringLiteral("TaxType")) == 0 ? b.excluded : b.included) = price;
    }
    // The loop emits a break only when another follows, so the last one is emitted here.
    // dropEmptyLast concerns this one alone; earlier breaks without a price are still passed on.
    if (open && (!dropEmptyLast || b.excluded != 0.0 || b.included != 0.0))
        add(b);
}
} // namespace

CLIBDlgCheckPrice::CLIBDlgCheckPrice(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("CHECK_PRICE_TITLE")));
    resize(720, 560);
    auto* top = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    top->addLayout(fields);
    // Labels get control ids as well, so that look-only mode can hide them together with their
    // fields.
    auto label = [this](int id, const char* key) {
        return RegisterControlT(id, new QLabel(ZQRes(QString::fromLatin1(key)), this));
    };
    m_UnitEdit = RegisterControlT(1134, new CBMergeEdit(this, 1134));
    m_TaxTypeEdit = RegisterControlT(1029, new CBMergeEdit(this, 1029));
    m_FromQtyEdit = RegisterControlT(1131, new CBMergeEdit(this, 1131));
    m_ToQtyEdit = RegisterControlT(1133, new CBMergeEdit(this, 1133));
    m_TaxTypeEdit->SetReadOnly(true);
    fields->addRow(label(1136, "SALEUNIT"), m_UnitEdit);
    fields->addRow(label(1349, "TAXTYPE_BILL"), m_TaxTypeEdit);
    auto* range = new QHBoxLayout;
    range->addWidget(label(1135, "FROM_QTY"));
    range->addWidget(m_FromQtyEdit, 1);
    range->addWidget(label(1350, "TO_QTY"));
    range->addWidget(m_ToQtyEdit, 1);
    fields->addRow(range);
    top->addWidget(label(1251, "PRICE_8_LEVEL"));
    m_PriceList = makeList(this, 1334);
    top->addWidget(m_PriceList, 2);
    top->addWidget(label(1138, "PROMOTION_PRICE"));
    m_PromoList = makeList(this, 1335);
    top->addWidget(m_PromoList, 1);
    auto* note = RegisterControlT(IDC_NOTE, new QLabel(this));
    note->setWordWrap(true);
    top->addWidget(note);
    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    bottom->addWidget(RegisterControlT(1137, new QLabel(this)), 1);
    connect(ZQAddButton(this, this, bottom, 1020, QStringLiteral("OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, bottom, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });

    // Both lists share one handler; the captured list tells ChoosePriceRow which column layout
    // applies.
    for (QTreeWidget* list : {m_PriceList, m_PromoList})
        connect(list, &QTreeWidget::itemClicked, this,
                [this, list](QTreeWidgetItem* item, int) { ChoosePriceRow(list, item); });
    // Opening the unit list renews its filter, and picking a unit reloads both price lists.
    m_UnitEdit->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_DROPDOWN)
            unitFilter();
        else if (code == FN_SELCHANGE)
            LoadPrices();
        return false;
    });
    // Prices are reloaded when a quantity field is left with a changed value, not at each
    // keystroke.
    for (CBMergeEdit* f : {m_FromQtyEdit, m_ToQtyEdit})
        f->SetNotifyHandler([this](CBMergeEdit* e, int code) {
            if (code == FN_KILLFOCUS && e->IsChanged())
                LoadPrices();
            return false;
        });
}

QString CLIBDlgCheckPrice::LevelName(int level)
{
    return level >= 1 && level <= 8 ? ZQRes(QStringLiteral("SALEPRICE%1").arg(level)) : QString();
}

QString CLIBDlgCheckPrice::PriceQueryFile() { return ZQUserFilePath(QStringLiteral("sqlPrice.txt")); }

// m_UnitCode changes only in OnOK, so the unit the line came with stays selectable after another
// has been picked. Both codes go in through one arg call, so an item code containing %2 is not
// itself replaced.
void CLIBDlgCheckPrice::unitFilter()
{
    // The units the item is packed in, and the line's own unit.
    m_UnitEdit->SetComboFilter(QStringLiteral("(Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1) OR Code = %2)")
                                   .arg(ZQQuote(m_ItemCode), ZQQuote(m_UnitCode)));
}

// The item, unit, date, tax type, quantity, mode and note must be set before this runs. The unit
// and the quantity are put into their fields before LoadPrices, which reads the fields and not the
// members.
bool CLIBDlgCheckPrice::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 : %2 [%3]").arg(ZQRes(QStringLiteral("BILL_PRICE_ITEM")), m_ItemCode,
                                                      GetItemName(m_ItemCode)));
    CQDataSource& ds = DataSource();
    m_UnitEdit->InitialComboTable(0, &ds, QStringLiteral("SELECT Code, Name FROM ZQItemUnit ORDER BY Code"),
                                  QStringLiteral("Code,Code,70^Name,Name,150"));
    unitFilter();
    const bool lookOnly = m_Mode == LookOnlyMode;
    m_FromQtyEdit->InitialNumber(0, ZQDlgQtyDecimals(), 1);
    m_ToQtyEdit->InitialNumber(0, ZQDlgQtyDecimals(), 1);
    // The ids cover the tax type, both quantities, the chosen-price line and OK, with their
    // labels; the remaining button is relabelled as a close button.
    if (lookOnly) {
        for (int id : {1029, 1349, 1135, 1131, 1350, 1133, 1137, 1020})
            ShowControl(id, false);
        SetDlgItemText(2, ZQRes(QStringLiteral("ESC_CLOSE")));
    }
    const QString out = ZQRes(QStringLiteral("PRICE")) + QLatin1Char('(') + ZQRes(QStringLiteral("CB_OUT")) + QLatin1Char(')');
    const QString in = ZQRes(QStringLiteral("PRICE")) + QLatin1Char('(') + ZQRes(QStringLiteral("CB_IN")) + QLatin1Char(')');
    // The titles must follow the order of the PCol values. The first column, with the check boxes,
    // and the last, with the level number, have width 0 and are therefore hidden.
    setColumns(m_PriceList, {{QStringLiteral("S"), Qt::AlignCenter, 0},
                             {ZQRes(QStringLiteral("PRICE_CLASS")), Qt::AlignCenter, 70},
                             {ZQRes(QStringLiteral("FROM_QTY")), Qt::AlignRight, 65},
                             {ZQRes(QStringLiteral("TO_QTY")), Qt::AlignRight, 65},
                             {out, Qt::AlignRight, 105},
                             {in, Qt::AlignRight, 95},
                             {QString(), Qt::AlignRight, 0}});
    setColumns(m_PromoList, {{QStringLiteral("S"), Qt::AlignCenter, 0},
                             {ZQRes(QStringLiteral("FROM_QTY")), Qt::AlignRight, 65},
                             {ZQRes(QStringLiteral("TO_QTY")), Qt::AlignRight, 65},
                             {out, Qt::AlignRight, 105},
                             {in, Qt::AlignRight, 95}});
    m_UnitEdit->SetComboData(m_UnitCode);
    // A tax type other than 0 or 1 leaves the field empty, while ChoosePriceRow then takes the
    // included price.
    m_TaxTypeEdit->SetData(m_BillTaxType == 0   ? ZQRes(QStringLiteral("CB_OUT"))
                           : m_BillTaxType == 1 ? ZQRes(QStringLiteral("CB_IN"))
                                                : QString());
    SetDlgItemText(1137, ZQRes(QStringLiteral("NOT_SELECT_NEWPRICE")));
    SetDlgItemText(IDC_NOTE, m_Note);
    ShowControl(IDC_NOTE, !m_Note.isEmpty());
    // The quantity also acts as the first filter: opened with 12, the price list shows only the
    // breaks containing 12, in look-only mode too, where the field is hidden. With 0 all breaks
    // appear.
    m_FromQtyEdit->SetData(m_Quantity);
    LoadPrices();
    return true;
}

void CLIBDlgCheckPrice::addPriceRow(int level, double from, double to, double excluded, double included)
{
    // Counted before the new item is created, since its constructor appends it to the list; the
    // first row is therefore index 0 and white, the second index 1 and pale.
    const int index = m_PriceList->topLevelItemCount();
    auto* item = new QTreeWidgetItem(m_PriceList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setText(1, LevelName(level));
    item->setText(PColFromQty, qtyText(from));
    item->setText(PColToQty, qtyText(to));
    item->setText(PColExcluded, priceText(excluded));
    item->setText(PColIncluded, priceText(included));
    // The level number is stored for ChoosePriceRow, which turns it back into a name.
    item->setText(PColLevel, QString::number(level));
    item->setTextAlignment(1, Qt::AlignCenter);
    for (int c = PColFromQty; c <= PColLevel; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Odd rows on a pale background, so that a level's breaks read across.
    const QColor back = index % 2 ? QColor(0xF2, 0xF2, 0xE6) : QColor(Qt::white);
    // The text colour is fixed along with the background, so a light text colour from a dark
    // palette cannot end up on these pale rows.
    for (int c = 0; c <= PColLevel; ++c) {
        item->setBackground(c, back);
        item->setForeground(c, QColor(Qt::black));
    }
}

void CLIBDlgCheckPrice::addPromoRow(double from, double to, double excluded, double included)
{
    auto* item = new QTreeWidgetItem(m_PromoList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setText(MColFromQty, qtyText(from));
    item->setText(MColToQty, qtyText(to));
    item->setText(MColExcluded, priceText(excluded));
    item->setText(MColIncluded, priceText(included));
    for (int c = MColFromQty; c <= MColIncluded; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Rebuilds both lists from the fields. The quantity range narrows the price levels only;
// promotions are filtered by item, unit and document date.
void CLIBDlgCheckPrice::LoadPrices()
{
    const QString unit = m_UnitEdit->GetComboData();
    // A blank field counts as 0, and a bound that is not above 0 adds no condition.
    const double fromQty = m_FromQtyEdit->GetData().trimmed().isEmpty() ? 0.0 : m_FromQtyEdit->GetDouble();
    const double toQty = m_ToQtyEdit->GetData().trimmed().isEmpty() ? 0.0 : m_ToQtyEdit->GetDouble();
    QString cond = QStringLiteral("ItemCode = ? AND UnitCode = ?");
    QVariantList condParams{m_ItemCode, unit};
    if (fromQty > 0 && toQty > 0) {
        cond += QStringLiteral(" AND ((? BETWEEN FromQty AND ToQty) OR ToQty <= ?)");
        condParams << fromQty << toQty;
    } else if (fromQty > 0) {
        // With 12 typed, a break from 10 to 49 is kept and one from 1 to 9 is dropped.
        cond += QStringLiteral(" AND (? BETWEEN FromQty AND ToQty)");
        condParams << fromQty;
    } else if (toQty > 0) {
        cond += QStringLiteral(" AND ToQty >= ?");
        condParams << toQty;
    }
    QStringList parts;
    QVariantList params;
    // The eight price columns of a row become eight rows, with the column's number as the level.
    // Placeholders are positional, so each part needs its own copy of the values: with only a
    // from-quantity that is 3 values times 8 parts, 24 in all.
    for (int n = 1; n <= 8; ++n) {
        parts << QStringLiteral("SELECT %1 AS ClassType, TaxType, FromQty, ToQty, SalePrice%1 AS ItemPrice "
                                "FROM ZQPriceList WHERE %2")
                     .arg(n)
                     .arg(cond);
        params << condParams;
    }
    // The sort applies to the whole union and gives readBreaks the order it depends on. UNION
    // drops rows equal in all five columns, which changes nothing, as a repeated row would only
    // set the same price again.
    const QString sql = parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY ClassType, FromQty");
    // The last query, with its values, for whoever supports the user.
    QFile file(PriceQueryFile());
    // Each load overwrites the file, and a file that cannot be opened is passed over without
    // stopping the load. The inlined text is for reading; the query itself runs with bound values.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        QTextStream(&file) << ZQBindInline(sql, params) << '\n';

    // Cleared before either query runs, so a query that fails leaves its list empty instead of
    // showing prices of the previous unit.
    m_PriceList->clear();
    m_PromoList->clear();
    // A failed Open only skips its list, so control still reaches TRACEERR_ON at the end; a return
    // added in between would skip it.
    TRACEERR_OFF;
    CQRowset rs(DataSource());
    if (rs.Open(sql, params)) {
        readBreaks(rs, QStringLiteral("ClassType"), QStringLiteral("ItemPrice"), false,
                   [this](const PriceBreak& b) { addPriceRow(b.level, b.from, b.to, b.excluded, b.included); });
    }
    rs.Close();

    CQRowset promo(DataSource());
    const QString docDate = XDateToStore(m_DocDate);
    // An empty document date is bound as NULL, and a comparison with NULL is never true, so no
    // promotion is listed. Within one FromQty the rows come by RowOrder, so the highest RowOrder
    // of each tax type supplies the price.
    if (promo.Open(QStringLiteral("SELECT TaxType, FromQty, ToQty, SalePrice FROM ZQPromoPrice WHERE ItemCode = ? "
                                  "AND UnitCode = ? AND FromDate <= ? AND ToDate >= ? ORDER BY FromQty, RowOrder"),
                   {m_ItemCode, unit, docDate.isEmpty() ? QVariant() : QVariant(docDate),
                    docDate.isEmpty() ? QVariant() : QVariant(docDate)})) {
        // The last break is shown only when it carries a price.
        readBreaks(promo, QString(), QStringLiteral("SalePrice"), true,
                   [this](const PriceBreak& b) { addPromoRow(b.from, b.to, b.excluded, b.included); });
    }
    TRACEERR_ON;
}

// The choice lives only in m_Quantity, m_Price and the text of control 1137; a later click
// replaces all three.
void CLIBDlgCheckPrice::ChoosePriceRow(QTreeWidget* list, QTreeWidgetItem* row)
{
    if (!list)
        return;
    // The selected row takes precedence over the one passed in, which serves when nothing is
    // selected.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    QTreeWidgetItem* item = !selected.isEmpty() ? selected.first() : row;
    if (!item)
        return;
    const int pd = ZQDlgPriceDecimals();
    QString source;
    if (list == m_PriceList) {
        // The break's from-quantity is taken, so a click on the break from 10 to 49 gives 10.
        m_Quantity = ZQNumberText(item->text(PColFromQty));
        m_Price = ZQNumberText(item->text(m_BillTaxType == 0 ? PColExcluded : PColIncluded));
        source = LevelName(item->text(PColLevel).toInt());
    } else {
        m_Quantity = ZQNumberText(item->text(MColFromQty));
        m_Price = ZQNumberText(item->text(m_BillTaxType == 0 ? MColExcluded : MColIncluded));
        source = ZQRes(QStringLiteral("PROMOTION_PRICE"));
    }
    SetDlgItemText(1137, QStringLiteral("%1 (%2)  %3").arg(ZQRes(QStringLiteral("SELECT_NEWPRICE")), source,
                                                          MoneyType(m_Price, pd)));
}

// A row number outside the list does nothing. The check box is not read when a price is chosen.
void CLIBDlgCheckPrice::SetRowCheck(int row, bool checked)
{
    if (QTreeWidgetItem* item = m_PriceList->topLevelItem(row))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CLIBDlgCheckPrice::OnOK()
{
    m_UnitCode = m_UnitEdit->GetComboData();
    // A typed quantity wins over the clicked break: opened with 12, a click on the break from 10
    // sets m_Quantity to 10, but the field still holds 12 and 12 is returned. A blank or zero
    // field keeps the quantity already in m_Quantity.
    if (!m_FromQtyEdit->GetData().trimmed().isEmpty()) {
        const double qty = m_FromQtyEdit->GetDouble();
        if (qty != 0.0)
            m_Quantity = qty;
    }
    EndDialog(IDOK);
}
