/*
 * Lets the user filter the item master, tick rows and hand the ticked items back in the caller's
 * rowset. A loading method stores that rowset, the column lists and the base query, then runs the
 * dialog modally; OnInitDialog builds the list columns from them. FillItemList joins the base
 * query with the conditions from the filter controls, and OnOK reopens the rowset on the ticked
 * RowOrder values. WhereStart, ComposeStatement and OnFilterKillFocus are virtual, so a derived
 * dialog can supply its own statement and refresh rule.
 */
#include "CMyDlgFindGoods.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQItemDialogHelpers.h"
#include "ZQPickerList.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgFindGoods);

namespace {

// The text filters: control id, caption key, ZQItem column.
struct TextFilter {
    int id;
    const char* key;
    const char* column;
};
// Build, FillItemList and isTextFilter all walk this table, so a new entry gets its edit box, its
// condition and its focus handling from one line. The order here is the order on screen. The
// weight, 1020, is the exception: FillItemList compares it as a number.
const TextFilter kTextFilters[] = {
    {1018, "COLOR_ITEM", "ColorCode"}, {1019, "ITEM_SUB", "MyClass"}, {1021, "ITEMGRADE", "MyGrade"},
    {1007, "ITEM_SIZE", "MySize"},     {1020, "ITEMWEIGHT", "Weight"},
};

bool isTextFilter(int id)
{
    for (const TextFilter& f : kTextFilters)
        if (f.id == id)
            return true;
    return false;
}

// Holds the wait cursor for a scope. The destructor restores the old one on every way out,
// including the early return in FillItemList when no row is found.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void AppendItemFieldFilter(QString& where, QVariantList& params, const QString& column, const QString& value)
{
    // The column name goes into the statement as text and cannot be bound, so it has to be a plain
    // identifier. When either test fails, neither text nor parameter is added, which keeps the
    // placeholders and the parameters in step.
    if (value.isEmpty() || !ZQIsIdentifier(column))
        return;
    where += QStringLiteral(" AND ZQItem.%1 = ?").arg(column);
    params << value;
}

void AppendItemFieldContains(QString& where, QVariantList& params, const QString& column, const QString& value,
                             const QString& ilike)
{
    if (value.isEmpty() || !ZQIsIdentifier(column))
        return;
    where += QStringLiteral(" AND ZQItem.%1 %2 ?%3").arg(column, ilike, QString::fromLatin1(kZQLikeEscape));
    // ZQLikeContains prepares the pattern, and the escape clause put after the placeholder belongs
    // to it; changing one without the other would alter how % and _ in the typed text match.
    params << ZQLikeContains(value);
}

CMyDlgFindGoods::CMyDlgFindGoods(QWidget* parent) : CMyDlgFindGoods(IDD, parent) {}

// Derived dialogs come in here with their own dialog id and get the same controls, so the control
// ids used in this class hold for them too.
CMyDlgFindGoods::CMyDlgFindGoods(int dialogId, QWidget* parent) : CMyBaseDialog(dialogId, parent)
{
    SetCaptionText(ZQRes("FIND_GOODS_CAPTION"));
    Build();
}

void CMyDlgFindGoods::Build()
{
    resize(900, 520);
    auto* top = new QHBoxLayout(this);
    auto* filters = new QGridLayout;
    top->addLayout(filters);
    int row = 0;
    // Puts a caption and its control on the next grid row. The control is registered under its id,
    // which is how FillItemList later reads the text filters.
    auto addField = [&](int id, const char* key, QWidget* w) {
        filters->addWidget(new QLabel(ZQRes(QString::fromLatin1(key)), this), row, 0);
        filters->addWidget(RegisterControl(id, w), row, 1);
        ++row;
    };
    SupplierField = new CBMergeEdit(this, 1114);
    addField(1114, "APCODE", SupplierField);
    GroupField = new CBMergeEdit(this, 1013);
    addField(1013, "GROUPCODE_ITEM2", GroupField);
    TypeField = new CBMergeEdit(this, 1016);
    addField(1016, "ITEMTYPE2", TypeField);
    FormatField = new CBMergeEdit(this, 1015);
    addField(1015, "FORMATCODE2", FormatField);
    CategoryField = new CBMergeEdit(this, 1017);
    addField(1017, "CATEGORY_CODE2", CategoryField);
    BrandField = new CBMergeEdit(this, 1014);
    addField(1014, "ITEM_BRAN", BrandField);
    for (const TextFilter& f : kTextFilters) {
        auto* edit = new QLineEdit(this);
        // The dialog has to watch the edit boxes itself: eventFilter notes typing in them and
        // reports when one loses the focus.
        edit->installEventFilter(this);
        addField(f.id, f.key, edit);
    }
    filters->setRowStretch(row, 1);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_list = RegisterControlT(1058, ZQMakeReportList(this, true));
    right->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    m_auto = RegisterControlT(1059, new QCheckBox(ZQRes("AUTO_CHECK"), this));
    buttons->addWidget(m_auto);
    connect(m_auto, &QCheckBox::clicked, this, [this] { OnAutoClicked(); });
    connect(ZQAddButton(this, this, buttons, 1388, QStringLiteral("ADJTAX_PROCESS")), &QPushButton::clicked, this,
            [this] { FillItemList(); });
    connect(ZQAddButton(this, this, buttons, 1061, QStringLiteral("SELECT_ALL_ITEMS$เลือกทั้งหมด")), &QPushButton::clicked, this,
            [this] { OnSelectAllItems(); });
    connect(ZQAddButton(this, this, buttons, 1062, QStringLiteral("DESELECT_ALL")), &QPushButton::clicked, this,
            [this] { OnDeselectAllItems(); });
    connect(ZQAddButton(this, this, buttons, 1878, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });

    // Choosing an entry may refresh the list at once, while leaving the field goes to the virtual
    // OnFilterKillFocus, where a derived dialog decides. The supplier field is left out because it
    // has a lookup of its own.
    for (CBMergeEdit* combo : {GroupField, TypeField, FormatField, CategoryField, BrandField})
        combo->SetNotifyHandler([this](CBMergeEdit* f, int code) {
            if (code == FN_SELCHANGE)
                OnFilterChanged();
            else if (code == FN_KILLFOCUS)
                OnFilterKillFocus(f->GetDlgCtrlID(), f->IsChanged());
            return false;
        });
    SupplierField->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        BrowseSupplier();
        return true;
    });
}

// The key only has to hold something other than blanks; the columns and the statement are fixed
// here. A key of spaces alone is chopped down to nothing and gives the message. The rowset is
// closed first, so after a false return the caller never sees its earlier rows.
bool CMyDlgFindGoods::LoadFindConfig(CQRowset& rs, const QString& key)
{
    if (rs.IsOpen())
        rs.Close();
    QString k = key;
    while (!k.isEmpty() && k.back().isSpace())
        k.chop(1);
    if (k.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("CANNOT_LOAD_TRANS_CONFIG")));
        return false;
    }
    // Only the address is kept, so the caller's rowset has to live until the dialog has ended.
    ResultRowset = &rs;
    // The four lists run in parallel: position 1 is the item name in each of them, which is why
    // NameColumn is 1.
    ColumnCaptions = {ZQRes(QStringLiteral("ITEMCODE")), ZQRes(QStringLiteral("ITEMNAME")),
                      ZQRes(QStringLiteral("ORDERPOINT")), ZQRes(QStringLiteral("POINTMAX"))};
    ColumnFields = {QStringLiteral("Code"), QStringLiteral("Name1"), QStringLiteral("OrderPoint"), QStringLiteral("StockMax")};
    NameColumn = 1;
    ColumnWidths = {100, 200, 100, 100};
    ColumnAligns = {0, 0, 1, 1};
    // Ends inside a WHERE clause, because ComposeStatement continues it with AND.
    BaseQuery = QStringLiteral("SELECT ZQItem.* FROM ZQItem JOIN ZQItemSupplier ON ZQItem.Code = ZQItemSupplier.ItemCode "
                               "WHERE ZQItem.ActiveStatus = 1");
    return RunPicker();
}

bool CMyDlgFindGoods::RunPicker() { return DoModal() == 1; }

bool CMyDlgFindGoods::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    InsertItemColumns();
    CQDataSource* ds = &DataSource();
    const std::pair<CBMergeEdit*, const char*> combos[] = {{CategoryField, "ZQItemCategory"}, {GroupField, "ZQItemGroup"},
                                                           {BrandField, "ZQItemBrand"},       {TypeField, "ZQItemType"},
                                                           {FormatField, "ZQItemFormat"}};
    for (const auto& [field, table] : combos)
        field->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QString::fromLatin1(table)));
    SupplierField->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    m_auto->setChecked(AutoRefresh != 0);
    // setChecked does not emit clicked, so the handler is called by hand to bring the state of
    // button 1388 in line with the box.
    OnAutoClicked();
    return true;
}

// The list has one tick column, then the configured ones, then RowOrder at zero width.
// FillItemList and OnOK rely on this layout. A missing width falls back to 100 and a missing
// alignment to left.
void CMyDlgFindGoods::InsertItemColumns()
{
    m_list->setColumnCount(0);
    ZQAddListColumn(m_list, QStringLiteral("S"), 25, 2);
    for (int i = 0; i < ColumnCaptions.size(); ++i)
        ZQAddListColumn(m_list, ColumnCaptions.at(i), int(ColumnWidths.value(i, 100)), ColumnAligns.value(i, 0));
    ZQAddListColumn(m_list, QStringLiteral("RowOrder"), 0, 2);
}

// Adds the parameter for the placeholder it returns. It has to run before the other filters, as
// its text opens the conditions and its value must come first among the parameters.
QString CMyDlgFindGoods::WhereStart(QVariantList& params)
{
    SupplierCode = SupplierField->GetData();
    params << SupplierCode;
    return QStringLiteral("ZQItemSupplier.ApCode = ?");
}

QString CMyDlgFindGoods::ComposeStatement(const QString& where) const
{
    return BaseQuery + QStringLiteral(" AND ") + where;
}

// Rebuilds the list from the present filter values. Each condition is added to the text together
// with its parameter, since the placeholders are matched by position. The old rows go first, so a
// failed or empty query leaves an empty list, and earlier ticks are lost on each refresh.
void CMyDlgFindGoods::FillItemList()
{
    m_list->clear();
    QVariantList params;
    QString where = WhereStart(params);
    const std::pair<CBMergeEdit*, const char*> combos[] = {{GroupField, "GroupCode"}, {TypeField, "TypeCode"},
                                                           {FormatField, "FormatCode"}, {CategoryField, "CategoryCode"},
                                                           {BrandField, "BrandCode"}};
    for (const auto& [field, column] : combos)
        AppendItemFieldFilter(where, params, QString::fromLatin1(column), field->GetData());
    // Colour, model, grade and size match the items that hold the typed text.
    const QString ilike = DataSource().Dialect().ILike();
    for (const TextFilter& f : kTextFilters)
        if (f.id != 1020)
            AppendItemFieldContains(where, params, QString::fromLatin1(f.column), GetDlgItemText(f.id).trimmed(), ilike);
    const QString weight = GetDlgItemText(1020).trimmed();
    if (!weight.isEmpty()) {
        bool ok = false;
        const double w = weight.toDouble(&ok);
        // A weight that is no number matches no item.
        where += ok ? QStringLiteral(" AND ZQItem.Weight = ?") : QStringLiteral(" AND 1 = 0");
        if (ok)
            params << w;
    }
    // Index of the RowOrder cell. With four fields it is 5: cell 0 is the tick column, cells 1 to
    // 4 hold the fields, and RowOrder follows.
    const int last = int(ColumnFields.size()) + 1;
    WaitCursor wait;
    CQRowset rs(DataSource());
    if (!rs.Open(ComposeStatement(where), params) || rs.IsEOF())
        return;
    do {
        QStringList texts{QString()};
        for (int i = 0; i < ColumnFields.size(); ++i)
            texts << (i == NameColumn ? ZQMasterName(ZQNameKind::Item, rs) : rs.GetFieldValue(ColumnFields.at(i).trimmed()));
        while (texts.size() < last)
            texts << QString();
        texts << rs.GetFieldValue(QStringLiteral("RowOrder"));
        ZQAddListRow(m_list, texts, true);
    } while (rs.FetchRow());
    ZQStripeRows(m_list, QColor(242, 242, 230));
}

// Opens the caller's rowset on the ticked items and ends with 1 only if it holds a row, which
// RunPicker turns into true. The rowset stays open on its first row for the caller.
void CMyDlgFindGoods::OnOK()
{
    if (!ResultRowset) {
        EndDialog(0);
        return;
    }
    if (ResultRowset->IsOpen())
        ResultRowset->Close();
    if (!ResultRowset->DataSource())
        ResultRowset->SetDataSource(&DataSource());
    WaitCursor wait;
    const int last = m_list->columnCount() - 1;
    // The list starts with -1 so that IN is never left with empty brackets, which is not valid
    // SQL. Two ticked rows with RowOrder 7 and 9 give IN (?,?,?) bound to -1, 7 and 9. An item
    // listed twice and ticked twice still comes back once.
    QStringList marks{QStringLiteral("?")};
    QVariantList params{-1};
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        if (!ZQIsRowChecked(item))
            continue;
        bool ok = false;
        // Group separators are taken out before parsing, so "1,234" becomes 1234; a row whose text
        // is still no number is skipped.
        const qlonglong order = item->text(last).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        marks << QStringLiteral("?");
        params << order;
    }
    const bool found = ResultRowset->Open(
                           QStringLiteral("SELECT * FROM ZQItem WHERE RowOrder IN (%1)").arg(marks.join(QLatin1Char(','))), params)
                       && !ResultRowset->IsEOF();
    EndDialog(found ? 1 : 0);
}

void CMyDlgFindGoods::OnSelectAllItems()
{
    for (int r = 0; r < m_list->topLevelItemCount(); ++r)
        ZQSetRowChecked(m_list->topLevelItem(r), true);
}

void CMyDlgFindGoods::OnDeselectAllItems()
{
    for (int r = 0; r < m_list->topLevelItemCount(); ++r)
        ZQSetRowChecked(m_list->topLevelItem(r), false);
}

// The button that fills the list by hand is enabled only while automatic refresh is off.
void CMyDlgFindGoods::OnAutoClicked()
{
    AutoRefresh = m_auto->isChecked() ? 1 : 0;
    EnableControl(1388, AutoRefresh == 0);
}

void CMyDlgFindGoods::OnFilterChanged()
{
    AutoRefresh = m_auto->isChecked() ? 1 : 0;
    if (AutoRefresh == 1)
        FillItemList();
    // Forgets earlier typing, so that leaving a text filter afterwards does not count it again.
    KeyTyped = 0;
}

// Does nothing at this level; eventFilter and the combo handlers still call it so that a derived
// dialog can refresh here.
void CMyDlgFindGoods::OnFilterKillFocus(int, bool) {}

void CMyDlgFindGoods::BrowseSupplier()
{
    CExQList lookup(this);
    lookup.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(DataSource());
    if (lookup.Browse2(rs, QStringLiteral("ApTransConfig")) && !rs.IsEOF()) {
        SupplierField->SetData(rs.GetFieldValue(QStringLiteral("Code")));
        SupplierField->setFocus();
        if (SupplierField->lineEdit())
            SupplierField->lineEdit()->selectAll();
        // A supplier picked from the lookup refreshes the list even when automatic refresh is off.
        FillItemList();
    }
}

// Observes and passes every event on to the base class, so the edit boxes keep their normal
// behaviour. A printable key sets KeyTyped; a text filter losing the focus is reported with
// changed as false, because for these fields KeyTyped tells whether something was typed.
bool CMyDlgFindGoods::eventFilter(QObject* watched, QEvent* e)
{
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        const int id = GetDlgCtrlID(w);
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()
            && static_cast<QKeyEvent*>(e)->text().at(0).isPrint())
            KeyTyped = 1;
        else if (e->type() == QEvent::FocusOut && isTextFilter(id))
            OnFilterKillFocus(id, false);
    }
    return CMyBaseDialog::eventFilter(watched, e);
}

void CMyDlgFindGoods::keyPressEvent(QKeyEvent* e)
{
    // F6 moves the focus to the list and goes no further.
    if (e->key() == Qt::Key_F6) {
        m_list->setFocus();
        return;
    }
    if (!e->text().isEmpty() && e->text().at(0).isPrint())
        KeyTyped = 1;
    CMyBaseDialog::keyPressEvent(e);
}
