/*
 * Lets the user describe a set of items by ranges and turns them into SQL text. A slot of
 * m_Criteria belongs to the grid row and the kCriteria entry of the same index; EditRanges hands a
 * copy of that slot to CICDlgSelectItemFrom and takes it back on OK. ZQSelectItemCondition joins
 * the slots into a condition, which ViewItemList passes to CICDlgItemList together with any item
 * list already held. That dialog prefers the list to the condition and returns explicit codes once
 * rows have been removed. Callers read the members after OK, since m_Condition is built there.
 */
#include "CICDlgSelectItem.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgSelectItem);
ZQ_REGISTER_VIEW(CICDlgSelectItemFrom);
ZQ_REGISTER_VIEW(CICDlgItemList);

namespace {

// The criteria: description key, kind of value, column of ZQItem and the table of its codes.
struct Criterion {
    const char* key;
    const char* fieldType;
    const char* column;
    const char* table;
};
// The position of an entry is both its grid row and its slot in m_Criteria, so reordering entries
// would attach ranges a caller has kept to another criterion. The column names here are also the
// ones isCriterionColumn lets into a condition.
const Criterion kCriteria[] = {
    {"ITEMCODE", "VARCHAR", "Code", "ZQItem"},
    {"ITEMGROUP", "COMBOTABLE", "GroupCode", "ZQItemGroup"},
    {"ITEM_BRAN", "COMBOTABLE", "BrandCode", "ZQItemBrand"},
    {"ITEMS_TYPE", "COMBOTABLE", "TypeCode", "ZQItemType"},
};
constexpr int kCriteriaCount = int(std::size(kCriteria));

// Column names go into the SQL text unquoted, and m_Criteria is public, so a record's column
// counts only when it equals a column of kCriteria exactly, including case.
bool isCriterionColumn(const QString& column)
{
    for (const Criterion& c : kCriteria)
        if (column == QLatin1String(c.column))
            return true;
    return false;
}

// Removes every comma, not just the outer ones, then the blanks at both ends: " 1,250 " becomes
// "1250".
QString noCommas(QString text) { return text.remove(QLatin1Char(',')).trimmed(); }

// OK and Cancel under a dialog.
void addButtons(CMyBaseDialog* dlg, QVBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    QObject::connect(ZQAddButton(dlg, dlg, buttons, 1, ZQRes("OK")), &QPushButton::clicked, dlg, [dlg] { dlg->OnOK(); });
    QObject::connect(ZQAddButton(dlg, dlg, buttons, 2, ZQRes("CANCEL")), &QPushButton::clicked, dlg,
                     [dlg] { dlg->OnCancel(); });
}
} // namespace

// A record with an unknown column or an empty From adds nothing, so the result is empty when no
// usable range exists. Code from A1 to A9 plus GroupCode G1 gives two terms, (Code BETWEEN A1 AND
// A9) OR (GroupCode = G1), with the values quoted. An item therefore needs to meet just one range.
// The whole has no outer parentheses: wrap it before adding an AND.
QString ZQSelectItemCondition(const std::vector<CICSelectItemObList>& criteria)
{
    QStringList terms;
    for (const CICSelectItemObList& slot : criteria)
        for (const CICSelectItemRecord& r : slot) {
            if (!isCriterionColumn(r.column) || r.from.isEmpty())
                continue;
            // The arg overload taking several strings fills the places in one pass, so a value
            // that itself contains "%2" is not filled in again. The parentheses keep the AND of
            // BETWEEN inside its term.
            terms << (r.to.isEmpty() ? QStringLiteral("(%1 = %2)").arg(r.column, ZQQuote(r.from))
                                     : QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(r.column, ZQQuote(r.from), ZQQuote(r.to)));
        }
    return terms.join(QStringLiteral(" OR "));
}

// --- the criteria ---------------------------------------------------------------------------------

CICDlgSelectItem::CICDlgSelectItem(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("SELECT_ITEM"));
    auto* top = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetOtherCommandIcon(196);
    m_grid->InsertColumn(COL_DESC, ZQRes("DESCRIPTION"), 80, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_CONDITIONS, ZQRes("PAYBILL_CONDITION_TITLE"), 230, GRID_TEXT_LOCKED);
    // The order must follow the SH_ constants, because the cells are addressed by those indexes:
    // FieldType is 1, DB_FIELD 2 and DB_TABLE 3.
    for (const char* h : {"Query", "FieldType", "DB_FIELD", "DB_TABLE"})
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(h));
    for (int r = 0; r < kCriteriaCount; ++r) {
        m_grid->SetData(ZQRes(kCriteria[r].key), COL_DESC, r);
        m_grid->SetShadowData(QString::fromLatin1(kCriteria[r].fieldType), SH_FIELDTYPE, r);
        m_grid->SetShadowData(QString::fromLatin1(kCriteria[r].column), SH_FIELD, r);
        m_grid->SetShadowData(QString::fromLatin1(kCriteria[r].table), SH_TABLE, r);
        m_grid->AppendRow();
    }
    // The row command is the way from the grid to the ranges; both visible columns are locked, so
    // the text in them changes through showConditions.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int, int row) {
        if (code == GN_ROW_COMMAND)
            EditRanges(row);
    });
    top->addWidget(m_grid, 1);
    auto* view = RegisterControlT(IDC_VIEWLIST, new QPushButton(ZQRes("VIEW_ITEM_LIST"), this));
    connect(view, &QPushButton::clicked, this, [this] { ViewItemList(); });
    top->addWidget(view, 0, Qt::AlignLeft);
    addButtons(this, top);
    resize(420, 260);
}

bool CICDlgSelectItem::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Ranges handed in by the caller are kept; an empty vector gets one empty slot per criterion
    // so that a row can be used as an index.
    if (m_Criteria.empty())
        m_Criteria.resize(size_t(kCriteriaCount));
    showConditions();
    return true;
}

// Rewrites the conditions column from m_Criteria. A slot with A1 to A9 and the single value B2
// shows as "{A1}to{A9},{B2}". The text is for display; the SQL is built from the records.
void CICDlgSelectItem::showConditions()
{
    // The second bound covers a caller's vector that is shorter than the list of criteria.
    for (int r = 0; r < kCriteriaCount && r < int(m_Criteria.size()); ++r) {
        QStringList parts;
        for (const CICSelectItemRecord& rec : m_Criteria[size_t(r)])
            parts << QStringLiteral("{%1}").arg(rec.from) + (rec.to.isEmpty() ? QString() : QStringLiteral("to{%1}").arg(rec.to));
        m_grid->SetData(parts.join(QLatin1Char(',')), COL_CONDITIONS, r);
    }
}

void CICDlgSelectItem::EditRanges(int row)
{
    if (row < 0 || row >= kCriteriaCount || m_grid->GetData(COL_DESC, row).isEmpty())
        return;
    // A shorter vector grows here as well, since the method is public and indexes the slot below;
    // existing slots keep their ranges.
    if (m_Criteria.size() < size_t(kCriteriaCount))
        m_Criteria.resize(size_t(kCriteriaCount));
    // The dialog works on its own copy of the slot, so Cancel leaves this criterion's ranges as
    // they were. Its cell types depend on the field type and table, which must be set before
    // DoModal because OnInitDialog reads them.
    CICDlgSelectItemFrom dlg(this);
    dlg.m_Description = m_grid->GetData(COL_DESC, row);
    dlg.m_FieldType = m_grid->GetShadowData(SH_FIELDTYPE, row);
    dlg.m_Column = m_grid->GetShadowData(SH_FIELD, row);
    dlg.m_Table = m_grid->GetShadowData(SH_TABLE, row);
    dlg.m_WHCode = m_WHCode;
    dlg.m_ShelfCode = m_ShelfCode;
    dlg.m_Records = m_Criteria[size_t(row)];
    if (dlg.DoModal() != IDOK)
        return;
    m_Criteria[size_t(row)] = dlg.m_Records;
    showConditions();
}

void CICDlgSelectItem::ViewItemList()
{
    CICDlgItemList dlg(this);
    // Both sources are passed, but a non-empty m_ItemList wins and the condition is then not
    // queried.
    dlg.m_Condition = ZQSelectItemCondition(m_Criteria);
    dlg.m_List = m_ItemList;
    if (dlg.DoModal() != IDOK)
        return;
    // Without a removal the list comes back as it went in, so an empty m_ItemList stays empty
    // after the user has merely looked at the items.
    m_ItemList = dlg.m_List;
    // Once set, the flag survives later viewings in which nothing is removed.
    m_ListEdited = m_ListEdited || dlg.m_Removed;
}

void CICDlgSelectItem::OnOK()
{
    m_Condition = ZQSelectItemCondition(m_Criteria);
    CMyBaseDialog::OnOK();
}

void CICDlgSelectItem::keyPressEvent(QKeyEvent* e)
{
    // F7 shows the condition as it would be built now, without storing it in m_Condition.
    if (e->key() == Qt::Key_F7) {
        ZQUi().MessageBox(this, ZQSelectItemCondition(m_Criteria), QString(), MB_OK);
        e->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

// --- the ranges of one criterion ------------------------------------------------------------------

CICDlgSelectItemFrom::CICDlgSelectItemFrom(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* top = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xDFEFFF);
    m_grid->SetDeleteSelectRow(0);
    top->addWidget(m_grid, 1);
    m_only = RegisterControlT(IDC_ONLYNEW, new QCheckBox(ZQRes("ONLY_NOT_DEFINE"), this));
    // The lookup starts out narrowed to items not yet placed. The tick also remains when
    // OnInitDialog hides the box, but among the criteria here just ITEMCODE gets pick cells, and
    // for that one the box is visible.
    m_only->setChecked(true);
    top->addWidget(m_only);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && (col == 0 || col == 1))
            PickItem(col, row);
    });
    addButtons(this, top);
    resize(380, 300);
}

bool CICDlgSelectItemFrom::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("SELECT_ITEM_FROM") + m_Description);
    // The type decides how both cells are entered. ITEMCODE is VARCHAR with a table, so it gets
    // pick cells limited to 25; ITEMGROUP is COMBOTABLE and gets lists with the limit left at 999.
    // An unknown type stays plain text.
    const QString type = m_FieldType.toUpper();
    int from = GRID_TEXT, to = GRID_TEXT, limit = 999;
    if (type == QLatin1String("VARCHAR") && !m_Table.isEmpty()) {
        from = to = GRID_PICK;
        limit = 25;
    } else if (type == QLatin1String("VARCHAR")
               && QStringList({QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("ShortName")}).contains(m_Column)) {
        // The three name columns take a From value alone, so To is locked.
        to = GRID_TEXT_LOCKED;
        limit = 25;
    } else if (type == QLatin1String("NUMBER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT")) {
        from = to = GRID_NUMBER;
    } else if (type == QLatin1String("DATE") || type == QLatin1String("DATETIME")) {
        from = to = GRID_DATE;
    } else if (type == QLatin1String("COMBOTABLE")) {
        from = to = GRID_LIST;
    }
    m_grid->InsertColumn(0, ZQRes("RANGE_FROM"), 160, from, QString(), limit);
    m_grid->InsertColumn(1, ZQRes("RECALC_RANGE_TO"), 160, to, QString(), limit);
    // The table name is put into the SELECT as text and cannot be a bound parameter, hence the
    // identifier check first.
    if (ZQIsIdentifier(m_Table))
        for (int c = 0; c < 2; ++c) {
            m_grid->AddComboData(c, QStringLiteral("Code,Code,50^Name,Name,150"));
            m_grid->AddComboData(c, QStringLiteral("SELECT Code,Name FROM %1 ").arg(m_Table));
            m_grid->AddComboData(c, QStringLiteral("Code"));
        }
    m_only->setVisible(m_Description == ZQRes("ITEMCODE"));
    for (const CICSelectItemRecord& rec : m_Records) {
        // The record count is the index of the next free row: the values are written there and
        // AppendRow then makes it a record.
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(rec.from, 0, r);
        m_grid->SetData(rec.to, 1, r);
        m_grid->AppendRow();
    }
    return true;
}

void CICDlgSelectItemFrom::PickItem(int col, int row)
{
    CQRowset rs(&DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    bool picked = false;
    if (m_only->isChecked()) {
        ZQFindConfig cfg;
        cfg.key = cfg.mainTable = cfg.joinTable = QStringLiteral("ZQItem");
        cfg.title = m_Description;
        cfg.sortBy = QStringLiteral("ZQItem.Code");
        cfg.searchStyle = 1;
        cfg.displayStyle = 1; // the first rows only
        for (const auto& [field, width] : {std::pair{"Code", 100}, std::pair{"Name1", 200}, std::pair{"Name2", 350}}) {
            ZQFindColumn c;
            c.field = QStringLiteral("ZQItem.") + QString::fromLatin1(field);
            c.caption = QString::fromLatin1(field);
            c.width = width;
            cfg.columns.append(c);
        }
        // Without a warehouse no filter is set and the lookup offers all items. With warehouse W1
        // and shelf S2, just the items already on S2 of W1 are left out; one on shelf S3 of W1 is
        // still offered. With W1 alone, both are left out.
        if (!m_WHCode.trimmed().isEmpty()) {
            QString placed = QStringLiteral("SELECT w.ItemCode FROM ZQItemWarehouse w WHERE w.WHCode = %1")
                                 .arg(ZQQuote(m_WHCode.trimmed()));
            if (!m_ShelfCode.trimmed().isEmpty())
                placed += QStringLiteral(" AND w.ShelfCode = %1").arg(ZQQuote(m_ShelfCode.trimmed()));
            list.SetExFilter(QStringLiteral("ZQItem.Code NOT IN (%1)").arg(placed));
        }
        picked = list.BrowseConfig(rs, cfg) && !rs.IsEOF();
    } else {
        picked = list.Browse2(rs, QStringLiteral("ItemTransConfig")) && !rs.IsEOF();
    }
    if (picked) {
        const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
        // An open cell editor holds its own text, so it receives the code as well as the cell.
        if (m_grid->IsEditing())
            m_grid->SetControlData(code);
        m_grid->SetData(code, col, row);
        // A pick in the blank row after the last record must turn that row into a record, because
        // OnOK reads rows below GetRecordCount and would pass over it.
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
    }
}

void CICDlgSelectItemFrom::OnOK()
{
    // COMBOTABLE cells are read through GetComboData, the others through GetData.
    const bool lists = m_FieldType.compare(QLatin1String("COMBOTABLE"), Qt::CaseInsensitive) == 0;
    CICSelectItemObList records;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString from = noCommas(lists ? m_grid->GetComboData(0, r) : m_grid->GetData(0, r));
        const QString to = noCommas(lists ? m_grid->GetComboData(1, r) : m_grid->GetData(1, r));
        // A row with just a To value is dropped, matching ZQSelectItemCondition, which needs a
        // From.
        if (!from.isEmpty())
            records.push_back({m_Column, from, to});
    }
    m_Records = records;
    CMyBaseDialog::OnOK();
}

// --- the items of a selection ---------------------------------------------------------------------

CICDlgItemList::CICDlgItemList(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("ITEM_LIST"));
    auto* top = new QVBoxLayout(this);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("No"), ZQRes("ITEMCODE"), ZQRes("ITEMNAME")});
    m_list->setColumnWidth(0, 40);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 200);
    top->addWidget(m_list, 1);
    addButtons(this, top);
    resize(420, 360);
}

bool CICDlgItemList::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Override cursors stack in Qt, so a return added before the restore below would leave the
    // wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->clear();
    auto add = [this](const QString& code, const QString& name) {
        // Constructing the item with the tree as parent appends it and gives the tree ownership.
        // The count below already includes it, so numbering starts at 1.
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::number(m_list->topLevelItemCount()));
        item->setText(1, code);
        item->setText(2, name);
    };
    // An explicit list is shown in its own order with a name lookup per code; a condition is
    // queried in code order. With neither, the list stays empty, as an empty WHERE would not be
    // valid SQL.
    if (!m_List.isEmpty()) {
        const CICItemHelper helper(&DataSource());
        for (const QString& code : std::as_const(m_List))
            add(code, helper.GetItemName(code));
    } else if (!m_Condition.trimmed().isEmpty()) {
        CQRowset rs(DataSource());
        // Field numbers start at 1: Code is 1, Name1 is 2 and Name2 is 3.
        if (rs.Open(QStringLiteral("SELECT Code, Name1, Name2 FROM ZQItem WHERE %1 ORDER BY Code").arg(m_Condition)))
            for (; !rs.IsEOF(); rs.FetchRow())
                add(rs.GetFieldValue(1).trimmed(), ZQMasterName(ZQNameKind::Item, rs, 2, 3));
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void CICDlgItemList::RemoveSelected()
{
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty())
        return;
    // Deleting a QTreeWidgetItem also takes it out of its tree. selectedItems returned a separate
    // list, so the loop is not disturbed by the shrinking selection.
    qDeleteAll(chosen);
    m_Removed = true;
}

void CICDlgItemList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        RemoveSelected();
        e->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

void CICDlgItemList::OnOK()
{
    // After a removal the remaining rows become an explicit list of codes, even if they came from
    // a condition. Otherwise m_List is returned untouched.
    if (m_Removed && m_list->topLevelItemCount() > 0) {
        m_List.clear();
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            m_List << m_list->topLevelItem(i)->text(1);
    }
    CMyBaseDialog::OnOK();
}
