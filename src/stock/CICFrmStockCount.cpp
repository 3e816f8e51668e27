/*
 * Builds, fills, saves and prints a stock count: a header and a grid whose rows become rows of
 * ZQStkInspectSub. Lines come from a stored document, from typed or picked items, or from the
 * fill, which selects items in SQL, reads their balances, then filters, sorts and splits them in
 * memory. A hidden RowOrder ties a grid row to its stored line: empty means insert at the next
 * save, filled means update in place. The base form calls the load, save and delete hooks, while
 * buttons and menu entries go through OnCommand. An imported count file sets m_selection, which
 * narrows later fills until a save clears it.
 */
#include "CICFrmStockCount.h"
#include "CICStockDocLines.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CMyDlgFindGoods2.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQCountFile.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQStockDocs.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <tuple>

ZQ_REGISTER_VIEW(CICFrmStockInspect);

namespace {

using CountForm = CICFrmStockInspect;

// The same table is handed to buildHeader, initHeader and clearHeader, so a field added here is
// built, set up and cleared together. Its rows 0 to 5 come first; buildControls places its own
// widgets in rows 6 to 8, and a new row here must not run into them.
const CICStockDocForm::Field kCountFields[] = {
    {CountForm::IDC_DOCNO, CountForm::FNumber, "DOCNO", 0, 0},
    {CountForm::IDC_DOCDATE, CountForm::FDate, "DOCDATE", 0, 2},
    {CountForm::IDC_FROM_WH, CountForm::FLink, "FROMWARE", 1, 0, "ZQWarehouse"},
    {CountForm::IDC_TO_WH, CountForm::FLink, "TOWARE", 1, 2, "ZQWarehouse"},
    {CountForm::IDC_FROM_SHELF, CountForm::FLink, "FROMSHELF2", 2, 0, "ZQShelf"},
    {CountForm::IDC_TO_SHELF, CountForm::FLink, "SHELFCODE_TO", 2, 2, "ZQShelf"},
    {CountForm::IDC_FROM_ITEM, CountForm::FLink, "FROMITEM", 3, 0, "ZQItem", "Name1"},
    {CountForm::IDC_TO_ITEM, CountForm::FLink, "TOITEM", 3, 2, "ZQItem", "Name1"},
    {CountForm::IDC_REMARK, CountForm::FRemark, "BILLDESCRIPTION", 4, 0},
    {CountForm::IDC_RESULTDESC, CountForm::FRemark, "RESULTDESC", 5, 0},
};

// The order must match enum Col, whose values index both this table and the grid. The decimals of
// the quantity are replaced in OnInitialUpdate by the program's setting.
const CICStockDocForm::Column kCountColumns[] = {
    {"ITEMCODE", 100, GRID_PICK, -1}, {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 90, GRID_LIST, -1},
    {"SHELF", 90, GRID_LIST, -1},     {"UINTCODE", 90, GRID_LIST, -1},         {"QTY", 90, GRID_NUMBER, 0},
};
// The order must match enum Shadow. InspectQty and DiffQty also serve as column names when
// OnWriteLines stores them, so renaming them here changes the SQL.
const char* const kCountShadows[] = {"RowOrder", "InspectQty", "DiffQty", "StockProcess"};

// A code inside a range whose ends may be missing: no from value, no bound.
bool inRange(const QString& code, const QString& from, const QString& to)
{
    // Without a start the end is ignored too, so an end typed alone limits nothing.
    if (from.isEmpty())
        return true;
    // A start without an end is an exact match, not an open range: W01 alone passes W01 and w01
    // but not W02.
    if (to.isEmpty())
        return code.compare(from, Qt::CaseInsensitive) == 0;
    // Both ends belong to the range, and codes compare as text, not as numbers: from A to C passes
    // B2 and C but not C1, and 10 sorts before 9.
    return code.compare(from, Qt::CaseInsensitive) >= 0 && code.compare(to, Qt::CaseInsensitive) <= 0;
}
bool inList(const QString& code, const QStringList& list)
{
    // An empty list means no restriction, so a count file that names no warehouse leaves all of
    // them open.
    return list.isEmpty() || list.contains(code, Qt::CaseInsensitive);
}

// One balance of an item at one place, before it is split into packings: qty is in the item's
// stock unit, which is what unit holds.
struct StockRow {
    QString item, wh, shelf, unit;
    double qty = 0;
};

} // namespace

CICFrmStockInspect::CICFrmStockInspect() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_KEYS_MENU});
    SetFormTitle(QStringLiteral("80009$บันทึกใบตรวจนับสินค้า"));
    SetConfigKey(QStringLiteral("ICStkInspectConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkInspect"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkInspectSub"));
    // The lines are kept by the form itself (updated in place), not rewritten by the road.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkInspect"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmStockInspect::~CICFrmStockInspect() = default;

void CICFrmStockInspect::buildControls()
{
    QGridLayout* lay = buildHeader(kCountFields, int(std::size(kCountFields)), 9);
    // The item data 0 and 1 is what countOrder returns and the save stores as InspectBy.
    // OnLoadData selects by index with the same numbers, so position and data have to stay equal.
    auto* order = RegisterControlT(IDC_INSPECTBY, new QComboBox(this));
    order->addItem(ZQRes("CB_INVOICETYPE_1"), 0);
    order->addItem(ZQRes("WAREHOUSE_ITEM"), 1);
    lay->addWidget(RegisterControlT(IDC_INSPECTBY + 20000, new QLabel(ZQRes("INSPECTBY"), this)), 6, 0);
    lay->addWidget(order, 6, 1);
    lay->addWidget(RegisterControlT(IDC_BY_UNIT, new QCheckBox(ZQRes("SHOW_QTY_BY_UNIT"), this)), 6, 2, 1, 2);
    lay->addWidget(RegisterControlT(IDC_CONDITION + 20000, new QLabel(ZQRes("CONDITION"), this)), 7, 0);
    auto* cond = RegisterControlT(IDC_CONDITION, new QLineEdit(this));
    cond->setReadOnly(true); // shows what a count file selects; typed conditions are not taken
    lay->addWidget(cond, 7, 1, 1, 2);
    auto* import = RegisterControlT(IDC_IMPORT, new QPushButton(QStringLiteral("..."), this));
    // Both buttons go through OnCommand, so a click and a command with the same id take one path.
    connect(import, &QPushButton::clicked, this, [this] { OnCommand(IDC_IMPORT); });
    lay->addWidget(import, 7, 3);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(ZQRes("PROCESS"), this));
    connect(process, &QPushButton::clicked, this, [this] { OnCommand(IDC_PROCESS); });
    lay->addWidget(process, 8, 3);
}

void CICFrmStockInspect::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    initHeader(kCountFields, int(std::size(kCountFields)), QStringLiteral("ZQStkInspect"));
    // The shared column table is constant and the quantity decimals are known only at run time, so
    // a local copy is adjusted and handed to the grid.
    CICStockDocForm::Column columns[std::size(kCountColumns)];
    std::copy(std::begin(kCountColumns), std::end(kCountColumns), columns);
    columns[ColQty].decimals = ZQApp().QtyPoint;
    initGrid(columns, int(std::size(columns)), kCountShadows, int(std::size(kCountShadows)));
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, -1, ShStockProcess}, "80009", IDC_DOCDATE);
    filterHeaderShelves(IDC_FROM_WH, IDC_FROM_SHELF);
    filterHeaderShelves(IDC_TO_WH, IDC_TO_SHELF);
    pickFieldFrom(IDC_FROM_ITEM, "ItemTransConfig");
    pickFieldFrom(IDC_TO_ITEM, "ItemTransConfig");
    OnClearData();
    OnBeginNewRecord();
}

// 0 sorts by item, warehouse and shelf, 1 by warehouse, shelf and item. The answer steers the
// fill, the order of places for picked items and the printed sheet, and is stored with the header
// and each line. Without the control it falls back to 0.
int CICFrmStockInspect::countOrder() const
{
    auto* c = GetDlgItemT<QComboBox>(IDC_INSPECTBY);
    return c ? c->currentData().toInt() : 0;
}

void CICFrmStockInspect::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The stock-balance requests of the count shown so far.
    ZQDropStockSession(DataSource(), stockSession());
    // The shelf range and the count file's selection stay for the next count.
    const QString fromShelf = GetDlgItemText(IDC_FROM_SHELF), toShelf = GetDlgItemText(IDC_TO_SHELF);
    // The shelf fields are part of the header table and are emptied here as well, which is why
    // their texts are read before this call and put back after it.
    clearHeader(kCountFields, int(std::size(kCountFields)));
    SetDlgItemText(IDC_FROM_SHELF, fromShelf);
    SetDlgItemText(IDC_TO_SHELF, toShelf);
    // The order box is not in the header table, so it needs its own reset. A load sets it again
    // from the stored InspectBy.
    if (auto* c = GetDlgItemT<QComboBox>(IDC_INSPECTBY))
        c->setCurrentIndex(0);
}

// Clears the form first, then shows the header from the given row and reads the lines itself. A
// row without a document number leaves the form empty.
void CICFrmStockInspect::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    CZQSWinApp& app = ZQApp();
    // A recalled document gives its contents only: its number and its confirmed state are not
    // taken over.
    if (!IsRecallMode()) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
        // Anything but 1 counts as not confirmed. ConfirmSaveData and ConfirmDeleteData both
        // refuse on this state.
        m_docState = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    }
    GotoDlgCtrl(IDC_DOCNO);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    if (auto* c = GetDlgItemT<QComboBox>(IDC_INSPECTBY))
        c->setCurrentIndex(rs.GetFieldValueInt(QStringLiteral("InspectBy")) == 1 ? 1 : 0);
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_RESULTDESC, rs.GetFieldValue("ResultDesc"));
    CQDataSource& ds = DataSource();
    CQRowset l(ds);
    // LineNumber is the grid row at the time of the save, and RowOrder settles ties. Since the
    // save skips rows without an item, numbers can have gaps: lines stored as 0 and 2 come back in
    // grid rows 0 and 1.
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkInspectSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber, RowOrder"), {no}))
        for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
            ZQShowStoredLine(*m_grid, ds, row, l, {ColItem, ColName, ColWH, ColShelf, ColUnit});
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("StkQty")), app.QtyPoint), ColQty, row);
            // This links the grid row to its stored line. Without it the next save would insert
            // the line anew and remove the stored one, and the RowOrder that other documents refer
            // to would be lost.
            m_grid->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            // InspectQty and DiffQty have no visible column; they are carried along so that the
            // save can write them back.
            m_grid->SetShadowData(l.GetFieldValue("InspectQty"), ShInspectQty, row);
            m_grid->SetShadowData(l.GetFieldValue("DiffQty"), ShDiffQty, row);
            m_grid->AppendRow();
        }
    m_grid->Redraw();
    ShowDocStatus(m_docState == 1, 0, 1.0);
}

// --- checks and the save -----------------------------------------------------------------------

int CICFrmStockInspect::ConfirmSaveData()
{
    // The comma operator drops what refuse gives back and returns 0, the answer that stops the
    // save; 1 lets it go on.
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    return 1;
}

int CICFrmStockInspect::ConfirmDeleteData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    // Only a count that is already stored can be deleted, so a new record or an empty key is
    // turned away before the question is asked.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_DOCNO")), 0;
    // Whether a stock adjustment uses the lines is not known yet at this point; OnApply checks
    // that during the delete itself and can still refuse.
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CICFrmStockInspect::DocumentValues(ZQDocValues& v)
{
    // The base fills its values first, so the date and description set below replace what it put
    // there.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CICFrmStockInspect::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("InspectBy"), countOrder());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("ResultDesc"), GetDlgItemText(IDC_RESULTDESC));
    // With this option on, a save writes 0 into isexport, for a changed count as well as a new
    // one. The lines do the same in OnWriteLines.
    if (ZQApp().ZQOption[16])
        f.AddFieldForSave(QStringLiteral("isexport"), 0);
    return true;
}

// Works in three steps: move the lines to a changed number, insert or update each grid row while
// noting its RowOrder, then delete the stored lines that were not noted. The first failing
// statement ends it with false, so the delete does not run on an incomplete list.
bool CICFrmStockInspect::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    // For a count changed from C1 to C2 this is C1 while DocNo gives C2. The lines must move
    // first, because the updates below look them up under the new number.
    const QString stored = road.IsNew() ? road.DocNo() : road.StoredNo();
    // A renumbered count takes its lines along.
    if (!road.IsNew() && stored != road.DocNo()
        && ds.Execute(QStringLiteral("UPDATE ZQStkInspectSub SET DocNo = ? WHERE DocNo = ?"), {road.DocNo(), stored}) < 0)
        return false;
    // Holds the RowOrder of each line written below. A line missing from it is a candidate for the
    // delete at the end.
    QStringList kept;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // A row whose item was blanked is skipped, and its RowOrder is not noted either, so its
        // stored line falls to the delete below.
        const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
        // Group separators are taken out, so 1,204 becomes 1204. With the comma toLongLong would
        // fail, and the text would not match the cast RowOrder in the delete.
        const QString rowOrder = m_grid->GetShadowData(ShRowOrder, row).remove(QLatin1Char(',')).trimmed();
        if (item.isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("InspectBy"), countOrder());
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
        l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
        l.Add(QStringLiteral("UnitCode"), lineCode(ColUnit, row));
        l.Add(QStringLiteral("StkQty"), MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint));
        // The grid position, blank rows included, is what restores the order of the lines on the
        // next load.
        l.Add(QStringLiteral("LineNumber"), row);
        // A quantity that is not there is left out of the statement instead of being written as 0,
        // so an update keeps what the stored line has.
        for (int s : {int(ShInspectQty), int(ShDiffQty)})
            if (!m_grid->GetShadowData(s, row).trimmed().isEmpty())
                l.Add(QString::fromLatin1(kCountShadows[s]), MoneyValue(m_grid->GetShadowData(s, row), app.QtyPoint));
        if (app.ZQOption[16])
            l.Add(QStringLiteral("isexport"), 0);
        // No RowOrder means the line was typed, picked or filled since the last load, so it is
        // inserted, and exactly one row must result.
        if (rowOrder.isEmpty()) {
            if (l.Insert(ds, QStringLiteral("ZQStkInspectSub")) != 1)
                return false;
            // The database assigns RowOrder, so it is read back as the highest one of this
            // document, which relies on new numbers being larger than earlier ones. It has to join
            // the kept list, or the delete below would remove the line just inserted.
            CQRowset last(ds);
            if (!last.Open(QStringLiteral("SELECT MAX(RowOrder) FROM ZQStkInspectSub WHERE DocNo = ?"), {road.DocNo()})
                || last.IsEOF())
                return false;
            kept << last.GetFieldValue(1);
        } else {
            // The key includes the document number, so a RowOrder can only reach a line of this
            // count. The stored line keeps its RowOrder while its other values change.
            if (l.Update(ds, QStringLiteral("ZQStkInspectSub"), QStringLiteral("DocNo = ? AND RowOrder = ?"),
                         {road.DocNo(), rowOrder.toLongLong()})
                < 0)
                return false;
            kept << rowOrder;
        }
    }
    // Lines no longer shown go, unless a stock adjustment took them.
    QString sql = QStringLiteral("DELETE FROM ZQStkInspectSub WHERE DocNo = ? AND NOT EXISTS (SELECT 1 FROM ZQStkAdjustSub a"
                                 " WHERE a.InspectRow = CAST(ZQStkInspectSub.RowOrder AS TEXT) AND a.TransState = 0)");
    QVariantList params{road.DocNo()};
    if (!kept.isEmpty()) {
        sql += QStringLiteral(" AND CAST(RowOrder AS TEXT) NOT IN (%1)").arg(QStringList(kept.size(), QStringLiteral("?")).join(','));
        for (const QString& k : kept)
            params << k;
    }
    if (ds.Execute(sql, params) < 0)
        return false;
    // The count file has served its purpose once the count is stored; keeping its selection would
    // silently narrow the fill of the next one.
    SetDlgItemText(IDC_CONDITION, QString());
    m_selection = Selection();
    return true;
}

bool CICFrmStockInspect::OnApply(ZQDocRoad& road)
{
    // Only a delete needs work here; for a save the lines were already written by OnWriteLines.
    if (road.Work() != ZQRoadWork::Delete)
        return true;
    CQDataSource& ds = road.DataSource();
    // A count whose lines a stock adjustment took stays: the adjustment refers to them.
    CQRowset used(ds);
    // InspectRow holds the RowOrder as text, hence the cast in the join. Only adjustment lines
    // with TransState 0 hold the count back.
    if (!used.Open(QStringLiteral("SELECT COUNT(*) FROM ZQStkAdjustSub a JOIN ZQStkInspectSub s ON a.InspectRow ="
                                  " CAST(s.RowOrder AS TEXT) WHERE s.DocNo = ? AND a.TransState = 0"),
                   {road.StoredNo()})
        || used.IsEOF())
        return false;
    // A count in use is refused with a reason for the user, unlike the plain false above for a
    // query that failed.
    if (used.GetFieldValueInt(1) > 0) {
        road.Refuse(ZQRes("CANNOT_DELETE_USE"));
        return false;
    }
    // Takes the lines whatever their TransState. A count without lines deletes zero rows, which is
    // a success; only a negative result is a failure.
    return ds.Execute(QStringLiteral("DELETE FROM ZQStkInspectSub WHERE DocNo = ?"), {road.StoredNo()}) >= 0;
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockInspect::onGridNotify(int code, int col, int row)
{
    // A typed code and one chosen from the item list both end in enterItem, so the two fill a row
    // in the same way.
    if (code == GN_CELL_CHANGED && col == ColItem)
        enterItem(row, m_grid->GetData(ColItem, row));
    else if (code == GN_LIST_OPENING)
        lineListFilter(col, row);
    else if (code == GN_PICK && col == ColItem)
        OnGridLookup(row, QApplication::keyboardModifiers());
}

void CICFrmStockInspect::OnGridLookup(int row, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ShiftModifier)) {
        // The finder answers through the callback with the row and the code, so the row is filled
        // by enterItem and not here.
        findItems(row, Qt::NoModifier, [this](int r, const QString& code) { enterItem(r, code); });
        m_grid->Select(ColItem, row);
        return;
    }
    // Several items from the finder, each with a line for every place that holds it.
    CMyDlgFindGoods2 dlg(this);
    CQRowset picked(DataSource());
    if (!dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) || !picked.IsOpen())
        return;
    QStringList items;
    // The first picked record is already current, and FetchRow tells whether another one follows.
    // The codes are gathered first so that the finder's rowset can be closed before the stock
    // queries start.
    for (bool more = !picked.IsEOF(); more; more = picked.FetchRow())
        if (!picked.GetFieldValue("Code").trimmed().isEmpty())
            items << picked.GetFieldValue("Code").trimmed();
    picked.Close();
    CQDataSource& ds = DataSource();
    // The first line goes into the row the lookup was called from, the others to the end of the
    // grid. Called on row 2 of a grid with 5 rows, the balances land in rows 2, 5 and 6.
    int at = row;
    for (const QString& item : std::as_const(items)) {
        CQRowset rs(ds);
        QString unit;
        GetItemStockUnit(ds, item, unit);
        // Reads the current balances whatever the count date is. The order applies only to the
        // places of one item, since each item has its own query; the items themselves stay as
        // picked. An item without stock rows adds no line.
        if (!rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, Qty FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY %1")
                         .arg(countOrder() == 1 ? QStringLiteral("WHCode, ShelfCode, ItemCode") : QStringLiteral("ItemCode, WHCode, ShelfCode")),
                     {item}))
            continue;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            addStockLines(at, item, rs.GetFieldValue(1), rs.GetFieldValue(2), unit, rs.GetFieldValueDouble(3), false);
            at = m_grid->GetRecordCount();
        }
    }
    m_grid->Redraw();
    m_grid->Select(ColItem, row);
}

void CICFrmStockInspect::keyPressEvent(QKeyEvent* e)
{
    // Has to run before the test below, which looks at the key alone and would also swallow F2 or
    // F5 pressed together with Ctrl or Shift.
    if (lineToolKey(e, {{}, {}, {}, [this](int r) { showLineStock(r, true); }, false, false}))
        return;
    // F2 and F5 alone do nothing here.
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F5)
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CICFrmStockInspect::enterItem(int row, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return;
    double qty = 0;
    QString unit;
    // The callback blanks the cells from item to unit, which follow one another in enum Col, and
    // leaves the quantity alone. When no item code comes back the row is not filled.
    const QString t = typedItem(row, typed, ShStockProcess, [this](int r) {
        for (int c = ColItem; c <= ColUnit; ++c)
            m_grid->SetData(QString(), c, r);
    }, qty, unit);
    if (t.isEmpty())
        return;
    CICItemHelper helper(&DataSource());
    // Warehouse, shelf and unit come from the item's defaults and overwrite what the row had. The
    // quantity is the one that came with the typed text, not a balance read from stock.
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(DataSource(), t, 0, ZQApp().CostPoint, unit);
    m_grid->SetData(t, ColItem, row);
    m_grid->SetData(helper.GetItemName(t), ColName, row);
    m_grid->SetData(d.whCode, ColWH, row);
    m_grid->SetData(d.shelfCode, ColShelf, row);
    m_grid->SetData(d.unitCode, ColUnit, row);
    m_grid->SetData(FormatMoneyText(qty, ZQApp().QtyPoint), ColQty, row);
}

// --- the fill from stock -----------------------------------------------------------------------

void CICFrmStockInspect::addStockLines(int& row, const QString& item, const QString& wh, const QString& shelf,
                                       const QString& unit, double qtyIn, bool byUnit)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // Writes one line at row, adding a grid row when it lies past the end, and moves row on. As
    // row belongs to the caller, a balance split into several lines leaves it behind the last of
    // them.
    auto put = [&](const QString& u, double q) {
        if (row >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
        m_grid->SetData(wh, ColWH, row);
        m_grid->SetData(shelf, ColShelf, row);
        m_grid->SetData(u, ColUnit, row);
        m_grid->SetData(FormatMoneyText(q, app.QtyPoint), ColQty, row);
        // A reused grid row may still carry the RowOrder of a stored line. Left there, the save
        // would overwrite that line with another item instead of inserting a new one.
        for (int s : {int(ShRowOrder), int(ShInspectQty), int(ShDiffQty)})
            m_grid->SetShadowData(QString(), s, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        ++row;
    };
    // Rounding comes first so that a tiny remainder from the balance counts as zero in the tests
    // below.
    const double qty = ZQRound(qtyIn, app.QtyPoint);
    QList<QPair<QString, double>> packs;
    if (byUnit && ZQItemDocInt(ds, item, "UnitType") == 1) {
        CQRowset p(ds);
        if (p.Open(QStringLiteral("SELECT UnitCode, Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ?"), {item}))
            for (; !p.IsEOF(); p.FetchRow()) {
                // The rate is how many stock units one pack holds: 12 over 1 gives 12, 1 over 2
                // gives 0.5. A packing whose Rate2 is not positive gets rate 0 and is left out,
                // which also avoids dividing by zero.
                const double r2 = p.GetFieldValueDouble(3);
                const double rate = r2 > 0 ? p.GetFieldValueDouble(2) / r2 : 0;
                if (rate > 0)
                    packs.append({p.GetFieldValue(1), rate});
            }
        std::sort(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    // Without usable packings the balance stays one line in the stock unit. Zero needs this path
    // too: the loop below writes nothing for it, and the item would be missing from the sheet.
    if (packs.isEmpty() || qty == 0) {
        put(unit, qty);
        return;
    }
    // Whole packs from the largest down; the smallest packing takes what is left.
    const double sign = qty < 0 ? -1 : 1;
    // The split works on the amount without its sign, and each line gets the sign back. With packs
    // of 12 and 1, a balance of -30 gives -2 packs of 12, leaves 6, and gives -6 of the smallest.
    double left = std::fabs(qty);
    for (int i = 0; i < packs.size() && left > 0; ++i) {
        const double rate = packs[i].second;
        const bool last = i == packs.size() - 1;
        // Larger packs are counted whole; the tiny addend keeps a quotient like 2.9999999999 from
        // dropping to 2. The last pack may be a fraction: 27 in packs of 12 and 6 gives 2 and then
        // 0.5.
        const double n = last ? ZQRound(left / rate, app.QtyPoint) : std::floor(left / rate + 1e-9);
        if (n <= 0)
            continue;
        put(packs[i].first, sign * n);
        // Rounding what is left removes floating point residue, so the loop ends once the balance
        // is used up instead of writing a line for a trace.
        left = ZQRound(left - n * rate, app.QtyPoint);
    }
}

// Selects the items in SQL, collects their balances, and drops the places outside the ranges. The
// old lines stay in the grid until the new ones are complete. Nothing is stored here; that happens
// at the next save.
bool CICFrmStockInspect::FillFromStock()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const QString fromWh = headerCode(IDC_FROM_WH), toWh = headerCode(IDC_TO_WH);
    const QString fromShelf = headerCode(IDC_FROM_SHELF), toShelf = headerCode(IDC_TO_SHELF);
    const QString fromItem = headerCode(IDC_FROM_ITEM), toItem = headerCode(IDC_TO_ITEM);
    // An end of a range typed without its start does not count as a choice, in line with inRange,
    // which ignores it.
    if (fromWh.isEmpty() && fromItem.isEmpty() && fromShelf.isEmpty() && m_selection.isEmpty()) {
        refuse(QStringLiteral("PLEASE_CHECKDATA"), IDC_FROM_WH);
        return false;
    }
    const QString date = docDateStored();
    // Dates in the form yyyy/MM/dd sort as text in calendar order, so a plain comparison is
    // enough. A missing date does not count as past.
    const bool past = !date.isEmpty() && date < QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (past) {
        ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_TURNBACK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        // Lines already in the grid that the stock of the count date does not cover.
        warnStockAtDate();
    }

    // The items the ranges and the file select, each with its defaults.
    QString sql = QStringLiteral("SELECT Code, DefStkUnitCode, DefBuyWHCode, DefBuyShelf, StockQty FROM ZQItem"
                                 " WHERE ActiveStatus = 1 AND COALESCE(StockType, 0) NOT IN (1, 7)");
    // Each placeholder added to the statement below must get its value here in the same order.
    QVariantList params;
    if (!fromItem.isEmpty()) {
        sql += toItem.isEmpty() ? QStringLiteral(" AND Code = ?") : QStringLiteral(" AND Code BETWEEN ? AND ?");
        params << fromItem;
        if (!toItem.isEmpty())
            params << toItem;
    }
    // Also entered when the file gave only warehouses. The item list is then empty and IN (NULL)
    // matches no row, while leaving the condition out would let every item through.
    if (!m_selection.items.isEmpty() || !m_selection.isEmpty()) {
        // A file whose barcodes named no item selects none.
        sql += QStringLiteral(" AND Code IN (%1)").arg(m_selection.items.isEmpty() ? QStringLiteral("NULL")
                                                                                  : QStringList(m_selection.items.size(), QStringLiteral("?")).join(','));
        for (const QString& i : m_selection.items)
            params << i;
    }
    sql += QStringLiteral(" ORDER BY Code");
    std::vector<StockRow> rows;
    CQRowset items(ds);
    if (!items.Open(sql, params)) {
        m_grid->DeleteContents();
        m_grid->Redraw();
        return true;
    }
    // Places are checked in memory because they are known only once the balances are read or the
    // buying place has stood in for them. The ranges of the header and the lists of the file must
    // all agree.
    auto wanted = [&](const StockRow& r) {
        return inRange(r.wh, fromWh, toWh) && inRange(r.shelf, fromShelf, toShelf) && inList(r.wh, m_selection.warehouses)
            && inList(r.shelf, m_selection.shelves) && inList(r.unit, m_selection.units);
    };
    QStringList untraced; // what the stock of the day cannot count, said once the grid is filled
    for (; !items.IsEOF(); items.FetchRow()) {
        const QString item = items.GetFieldValue(1), unit = items.GetFieldValue(2);
        std::vector<StockRow> held;
        // A count of today (or a later day) counts what the stock holds at
        // the end of its day as well: documents dated after it are not in it.
        const bool atDate = CountsStockOfDay(ds, item, date);
        if (atDate) {
            std::vector<ZQStockBalance> at;
            if (ZQStockAtDate(ds, item, date, at))
                for (const ZQStockBalance& b : at)
                    held.push_back({item, b.wh, b.shelf, unit, b.qty});
            // Notices are gathered and shown in one message after the fill, instead of stopping it
            // at each item.
            if (const QString notice = UntracedNotice(ds, item, unit, date); !notice.isEmpty())
                untraced << notice;
        } else {
            CQRowset w(ds);
            if (w.Open(QStringLiteral("SELECT WHCode, ShelfCode, Qty FROM ZQStkWarehouse WHERE ItemCode = ?"
                                      " ORDER BY WHCode, ShelfCode"),
                       {item}))
                for (; !w.IsEOF(); w.FetchRow())
                    held.push_back({item, w.GetFieldValue(1), w.GetFieldValue(2), unit, w.GetFieldValueDouble(3)});
        }
        // An item without stock rows is counted once, in its buying place.
        if (held.empty())
            held.push_back({item, items.GetFieldValue(3), items.GetFieldValue(4), unit, atDate ? 0.0 : items.GetFieldValueDouble(5)});
        // The buying place was put in only for an item with no balance at all. An item held only
        // in W02 therefore gives no line for a count of W01, even if W01 is its buying place.
        for (const StockRow& r : held)
            if (wanted(r))
                rows.push_back(r);
    }
    items.Close();
    const bool byWarehouse = countOrder() == 1;
    // The lists compare entry by entry, so the shelf matters only where the warehouses are equal.
    // The query returns items by code, which does not suffice for the order by warehouse.
    std::stable_sort(rows.begin(), rows.end(), [byWarehouse](const StockRow& a, const StockRow& b) {
        const QStringList ka = byWarehouse ? QStringList{a.wh, a.shelf, a.item} : QStringList{a.item, a.wh, a.shelf};
        const QStringList kb = byWarehouse ? QStringList{b.wh, b.shelf, b.item} : QStringList{b.item, b.wh, b.shelf};
        return ka < kb;
    });
    // The refilled rows carry no RowOrder, so the next save inserts them all and removes the
    // earlier stored lines, except those a stock adjustment refers to.
    m_grid->DeleteContents();
    const bool byUnit = GetDlgItemT<QCheckBox>(IDC_BY_UNIT)->isChecked();
    int row = 0;
    for (const StockRow& r : rows)
        addStockLines(row, r.item, r.wh, r.shelf, r.unit, r.qty, byUnit);
    m_grid->Redraw();
    // An item kept by lot is counted by warehouse and shelf, as every item:
    // the status line says where its lots are chosen, for a clerk who looks
    // for them on the sheet.
    if (ZQApp().IsLotMode) {
        QStringList lotKept;
        CQRowset kept(ds);
        for (const StockRow& r : rows)
            if (!lotKept.contains(r.item)
                && kept.Open(QStringLiteral("SELECT 1 FROM ZQItem WHERE Code = ? AND CostType = 1"), {r.item}) && !kept.IsEOF())
                lotKept << r.item;
        if (!lotKept.isEmpty())
            SetStatusBarText(ZQRes("COUNT_BY_PLACE_NOT_LOT").arg(lotKept.join(QStringLiteral(", "))));
    }
    if (!untraced.isEmpty())
        ZQUi().MessageBox(this, untraced.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    Q_UNUSED(app);
    return true;
}

bool CICFrmStockInspect::ImportCountFile(const QString& path)
{
    const ZQCountFile file = ZQReadCountFile(path, ZQApp().QtyPoint);
    if (!file.ok()) {
        ZQUi().MessageBox(this, ZQCountFileMessage(file, path), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Built apart from m_selection and copied only after the user agrees, so an unreadable file or
    // a No leaves the earlier selection as it was.
    Selection s;
    CQDataSource& ds = DataSource();
    // Only the barcode and the warehouse of a record are used. Repeated ones are listed once, and
    // a barcode without an item is passed over. The shelf and unit lists stay empty, which inList
    // takes as no restriction.
    for (const ZQCountRecord& r : file.records) {
        CQRowset b(ds);
        if (b.Open(QStringLiteral("SELECT ItemCode FROM ZQBarcodeMaster WHERE BarCode = ?"), {r.code}) && !b.IsEOF()
            && !s.items.contains(b.GetFieldValue(1), Qt::CaseInsensitive))
            s.items << b.GetFieldValue(1);
        if (!r.warehouse.isEmpty() && !s.warehouses.contains(r.warehouse, Qt::CaseInsensitive))
            s.warehouses << r.warehouse;
    }
    // The number asked about is that of the records read, not of the items found: 50 records of
    // one barcode still show 50.
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("STOCKCOUNT_IMPORT_N")).arg(file.records.size()), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    m_selection = s;
    showSelection();
    return true;
}

void CICFrmStockInspect::showSelection()
{
    QStringList parts;
    // The item part appears for any selection, even with no code after it, because a selection
    // without items makes the fill choose none.
    if (!m_selection.isEmpty())
        parts << ZQRes("ITEMCODE") + QStringLiteral(": ") + m_selection.items.join(QLatin1Char(','));
    if (!m_selection.warehouses.isEmpty())
        parts << ZQRes("WAREHOUSE") + QStringLiteral(": ") + m_selection.warehouses.join(QLatin1Char(','));
    SetDlgItemText(IDC_CONDITION, parts.join(QStringLiteral("; ")));
}

QString CICFrmStockInspect::UntracedNotice(CQDataSource& ds, const QString& item, const QString& unit, const QString& date)
{
    // An empty lastDay is the sign that nothing is untraced, and the caller then gets an empty
    // text to skip.
    const ZQStockUntraced u = ZQStockClearedUntraced(ds, item, date);
    return u.lastDay.isEmpty() ? QString()
                               : ZQRes("STOCK_AT_DATE_CLEARED_UNKNOWN")
                                     .arg(item.trimmed(), XDateToShow(ZQStockDate(date)), FormatMoneyText(u.qty, ZQApp().QtyPoint),
                                          unit.trimmed(), XDateToShow(u.lastDay));
}

// Decides per item whether the fill asks the stock engine for a past balance or reads the current
// stock table. A missing date means the current stock.
bool CICFrmStockInspect::CountsStockOfDay(CQDataSource& ds, const QString& item, const QString& date)
{
    if (date.isEmpty())
        return false;
    if (date < QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")))
        return true;
    // For today or a later day the engine is needed only if a movement is dated after it. When the
    // question itself fails the answer is false, and the current balances are used.
    bool later = false;
    return ZQStockMovesAfter(ds, item, date, later) && later;
}

bool CICFrmStockInspect::OnCommand(int id)
{
    switch (id) {
    // The result can be ignored, since FillFromStock tells the user itself when nothing was
    // chosen.
    case IDC_PROCESS: FillFromStock(); return true;
    case IDC_IMPORT: {
        const QString path = XGetOpenFileName(this, ZQRes("OPENFILE"), QStringLiteral("Media Files (*.txt)"), QStringLiteral("txt"));
        if (!path.isEmpty())
            ImportCountFile(path);
        return true;
    }
    case CMD_CONFIRM: return docCommand(id, QStringLiteral("ZQStkInspect"));
    case CMD_KEYS_MENU:
        // The menu holds a single entry, so only index 0 leads to an action.
        if (keysMenu(QCursor::pos(), {"CTRL_F2_GETSTOCK"}) == 0)
            showLineStock(m_grid->GetSelectRow(), true);
        return true;
    default: return false;
    }
}

// --- the count sheet ---------------------------------------------------------------------------

int CICFrmStockInspect::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkInspect.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Prints the stored lines, not the grid, so changes that were not saved do not appear on the
// sheet. Tables other than MAIN_DETAIL are left to the base.
int CICFrmStockInspect::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    QString sql = QStringLiteral("SELECT * FROM ZQStkInspectSub WHERE TransState = 0 AND DocNo = ?");
    QVariantList params{no};
    const QString fromItem = headerCode(IDC_FROM_ITEM), toItem = headerCode(IDC_TO_ITEM);
    const QString fromWh = headerCode(IDC_FROM_WH), toWh = headerCode(IDC_TO_WH);
    // The item and warehouse ranges still typed in the header narrow the sheet as they narrow the
    // fill: a start alone is an exact match and an end alone is ignored. Only the two fixed column
    // names enter the text; the typed codes are bound.
    for (const auto& [column, from, to] : {std::tuple{QStringLiteral("ItemCode"), fromItem, toItem},
                                           std::tuple{QStringLiteral("WHCode"), fromWh, toWh}}) {
        if (from.isEmpty())
            continue;
        sql += to.isEmpty() ? QStringLiteral(" AND %1 = ?").arg(column) : QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << from;
        if (!to.isEmpty())
            params << to;
    }
    // Follows the order chosen on the form at the time of printing, not the stored LineNumber.
    sql += countOrder() == 1 ? QStringLiteral(" ORDER BY WHCode, ShelfCode, ItemCode") : QStringLiteral(" ORDER BY ItemCode, WHCode, ShelfCode");
    CQDataSource& ds = DataSource();
    // Both are kept between the calls of the rule below. A line that asks for NO and then
    // LINENUMBER gets 1 twice, and the next RowOrder gets 2. The rule holds them by reference, so
    // it must not outlive this call.
    int printed = 0;
    QString lastLine;
    // Returns true for a column it has filled in and false for the ones it does not handle.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        if (v == QLatin1String("ITEMNAME")) {
            value = CICItemHelper(&ds).GetItemName(line.GetFieldValue("ItemCode"));
            return true;
        }
        if (v == QLatin1String("NO") || v == QLatin1String("LINENUMBER")) {
            // The running number of the printed line, whichever of the two names asks first.
            if (line.GetFieldValue("RowOrder") != lastLine) {
                lastLine = line.GetFieldValue("RowOrder");
                ++printed;
            }
            value = QString::number(printed);
            return true;
        }
        if (v == QLatin1String("STKQTY")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("StkQty")), ZQApp().QtyPoint);
            return true;
        }
        return false;
    };
    CQRowset lines(ds);
    if (lines.Open(sql, params))
        FillPrintItemLines(item, lines, own);
    return 1;
}

void CICFrmStockInspect::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkInspect"));
}
