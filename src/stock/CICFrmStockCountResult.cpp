/*
 * Shows one stock count document and lets the user enter what was counted, line by line. LoadCount
 * reads the head and its lines into the grid, where visible cells hold text for the user and
 * shadow columns hold the bare codes and the line key. SaveResults writes the grid back to the
 * same lines by that key, and ReloadBookQty changes book quantities and differences in the grid
 * only, so they last only if a save follows. ApplyResults works from the stored count through a
 * stock adjustment form, so results still unsaved in the grid are not handed to it.
 */
#include "CICFrmStockCountResult.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockCount.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICFrmStockInspectResult);

namespace {

using CountResultForm = CICFrmStockInspectResult;

// Places each label at its col and the edit field at col + 1, so the columns used here go up in
// steps of two. Only the count number can be typed into; the other fields are filled by LoadCount.
const struct {
    int id;
    const char* label;
    int row, col;
    bool readOnly;
} kCountResultFields[] = {
    {CountResultForm::IDC_DOCNO, "INSPECTDOC", 0, 0, false},  {CountResultForm::IDC_DOCDATE, "DOCDATE", 0, 2, true},
    {CountResultForm::IDC_REMARK, "BILLDESCRIPTION", 1, 0, true}, {CountResultForm::IDC_RESULTDESC, "RESULTDESC", 1, 2, true},
};
const struct {
    int id;
    const char* key;
} kCountResultButtons[] = {{CountResultForm::IDC_RELOAD, "CHECK_STOCKREWOAD"}, {CountResultForm::IDC_PROCESS, "PROCESS"}, {CountResultForm::IDC_APPLY, "APPLY_COUNT"}};

// The position in this table is the grid column number, so the order must stay that of the Col
// enum: cells are written and read by ColItem, ColBook and so on.
const struct {
    const char* key;
    int width, kind;
} kCountResultColumns[] = {
    {"ITEMCODE", 80, GRID_TEXT_LOCKED}, {"ITEMNAME", 150, GRID_TEXT_LOCKED}, {"UINTCODE", 60, GRID_TEXT_LOCKED},
    {"WAREHOUSE", 60, GRID_TEXT_LOCKED}, {"SHELF", 60, GRID_TEXT_LOCKED},   {"QTY", 70, GRID_NUMBER_LOCKED},
    {"STKCHKQTY", 70, GRID_NUMBER},     {"VARSTKCHKQTY", 80, GRID_NUMBER},  {"REMARK", 60, GRID_TEXT},
};
// Kept in the order of the Shadow enum, for the same reason as the visible columns: the loop in
// OnInitialUpdate numbers them by position.
const char* const kCountResultShadows[] = {"RowOrder", "UnitCode", "WHCode", "ShelfCode"};

// Joins a code and its name for display: code PCS named Piece gives PCS/Piece, and a code with no
// row, or a failed query, gives PCS/ with nothing after the slash. An empty code gives an empty
// cell without a query. The table name goes into the SQL as text because a table cannot be a bound
// parameter, so callers must pass a fixed name.
QString codeAndName(CQDataSource& ds, const char* table, const QString& code)
{
    if (code.isEmpty())
        return QString();
    CQRowset rs(ds);
    const QString name = rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(QLatin1String(table)), {code}) && !rs.IsEOF()
        ? rs.GetFieldValue(1)
        : QString();
    return code + QLatin1Char('/') + name;
}

} // namespace

CICFrmStockInspectResult::CICFrmStockInspectResult() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("88001$ผลการตรวจนับสินค้า"));
    auto* lay = new QGridLayout(this);
    for (const auto& f : kCountResultFields) {
        // The label is registered under the field's id plus 20000, so field 1474 has label 21474
        // and the two can be addressed apart.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        auto* e = RegisterControlT(f.id, new QLineEdit(this));
        e->setReadOnly(f.readOnly);
        lay->addWidget(e, f.row, f.col + 1);
    }
    // A count number typed loads its lines when the field is left, by Enter
    // (which moves the focus on) or otherwise; the count shown is not reloaded,
    // so results typed in its lines stay.
    connect(GetDlgItemT<QLineEdit>(IDC_DOCNO), &QLineEdit::editingFinished, this, [this] {
        const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
        if (!no.isEmpty() && no != m_countNo)
            LoadCount(no);
    });
    auto* buttons = new QHBoxLayout;
    for (const auto& b : kCountResultButtons) {
        auto* p = RegisterControlT(b.id, new QPushButton(ZQRes(b.key), this));
        const int id = b.id;
        // The id is captured by value, so each button keeps its own command after the loop has
        // moved on.
        connect(p, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        buttons->addWidget(p);
    }
    lay->addLayout(buttons, 2, 0, 1, 4);
    // New empties the view; Save writes the results, as the process button does.
    BindRecordCommand(ZQRecCmd::New, [this] { ClearView(); });
    BindRecordCommand(ZQRecCmd::Save, [this] { SaveResults(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 3, 0, 1, 4);
    lay->setRowStretch(3, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

// Gives the grid its data source and columns before ClearView runs, and attaches the notify
// handler before any line can be loaded or edited.
void CICFrmStockInspectResult::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    m_grid->SetDataSource(&DataSource());
    for (int c = 0; c < int(std::size(kCountResultColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kCountResultColumns[c].key), kCountResultColumns[c].width, kCountResultColumns[c].kind, QString(),
                             kCountResultColumns[c].kind & GRID_NUMBER_FLAG ? ZQApp().QtyPoint : 999);
    for (int s = 0; s < int(std::size(kCountResultShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kCountResultShadows[s]));
    m_grid->SetLineColor(16772332);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    ClearView();
}

// Reads a cell's text as a number at the company's quantity precision, so sums and saved values
// use the same decimals as the grid shows.
double CICFrmStockInspectResult::cell(int col, int row) const
{
    return MoneyValue(m_grid->GetData(col, row), ZQApp().QtyPoint);
}

// Keeps the difference equal to counted minus book while the user types: book 10 and counted 8
// give -2. A cell that was emptied leaves the old difference standing. Writing ColDiff cannot set
// this off again, since only the book and counted columns pass the test, and a difference typed by
// hand stays until one of those two changes.
void CICFrmStockInspectResult::onGridNotify(int code, int col, int row)
{
    // A changed book or counted quantity gives the difference again.
    if ((code == GN_CELL_COMMITTED || code == GN_CELL_CHANGED) && (col == ColBook || col == ColCounted)
        && !m_grid->GetData(col, row).trimmed().isEmpty())
        m_grid->SetData(FormatMoneyText(cell(ColCounted, row) - cell(ColBook, row), ZQApp().QtyPoint), ColDiff, row);
}

void CICFrmStockInspectResult::ClearView()
{
    for (const auto& f : kCountResultFields)
        SetDlgItemText(f.id, QString());
    m_date.clear();
    // Forgetting the shown count lets the same number be typed again and loaded; the
    // editingFinished handler skips a number equal to m_countNo.
    m_countNo.clear();
    m_grid->DeleteContents();
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
    // Comes last, after the fields and grid have been emptied, so the cleared view counts as
    // unedited.
    SetEdited(false);
}

// Looks up the head first and returns before touching anything when the count is not found, so the
// view then keeps what it showed. Field numbers in GetFieldValue start at 1, in the order of the
// SELECT list.
bool CICFrmStockInspectResult::LoadCount(const QString& countNo)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    CQRowset h(ds);
    if (!h.Open(QStringLiteral("SELECT DocDate, MyDescription, ResultDesc FROM ZQStkInspect WHERE DocNo = ?"), {countNo})
        || h.IsEOF())
        return false;
    SetDlgItemText(IDC_DOCNO, countNo);
    m_countNo = countNo;
    // The date is kept in its stored form beside the formatted one on screen, because
    // ReloadBookQty passes it on to the stock queries.
    m_date = h.GetFieldValue(1);
    SetDlgItemText(IDC_DOCDATE, XDateToShow(m_date));
    SetDlgItemText(IDC_REMARK, h.GetFieldValue(2));
    SetDlgItemText(IDC_RESULTDESC, h.GetFieldValue(3));
    m_grid->DeleteContents();
    CQRowset l(ds);
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkInspectSub WHERE DocNo = ? AND TransState = 0 ORDER BY ItemCode, LineNumber"),
               {countNo}))
        for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
            const QString item = l.GetFieldValue("ItemCode");
            m_grid->SetData(item, ColItem, row);
            m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
            m_grid->SetData(codeAndName(ds, "ZQItemUnit", l.GetFieldValue("UnitCode")), ColUnit, row);
            m_grid->SetData(codeAndName(ds, "ZQWarehouse", l.GetFieldValue("WHCode")), ColWH, row);
            m_grid->SetData(codeAndName(ds, "ZQShelf", l.GetFieldValue("ShelfCode")), ColShelf, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("StkQty")), app.QtyPoint), ColBook, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("InspectQty")), app.QtyPoint), ColCounted, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("DiffQty")), app.QtyPoint), ColDiff, row);
            m_grid->SetData(l.GetFieldValue("InspectDesc"), ColRemark, row);
            // The shadow cells keep what the visible ones cannot give back: RowOrder identifies
            // the line for the UPDATE, and the bare unit, warehouse and shelf codes are matched
            // against balances, where a cell reading code/name would not compare equal.
            m_grid->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            m_grid->SetShadowData(l.GetFieldValue("UnitCode"), ShUnit, row);
            m_grid->SetShadowData(l.GetFieldValue("WHCode"), ShWH, row);
            m_grid->SetShadowData(l.GetFieldValue("ShelfCode"), ShShelf, row);
            m_grid->AppendRow();
        }
    m_grid->Redraw();
    showPlacesWhole();
    // What is shown is what the count holds.
    SetEdited(false);
    return true;
}

// The unit, warehouse and shelf cells hold a code and its name: each column
// is made as wide as what it holds, and the window wider to give the grid
// that room where the main window has it, so that no place reads cut.
void CICFrmStockInspectResult::showPlacesWhole()
{
    // Adds up how much the three columns grow. Columns are only widened, so a width that already
    // suffices is left as it is.
    int wanted = 0;
    for (int c : {int(ColUnit), int(ColWH), int(ColShelf)}) {
        // The cast reaches sizeHintForColumn through QAbstractItemView, where it is public; Qt's
        // own table and tree views redeclare it as protected.
        const int need = static_cast<const QAbstractItemView*>(m_grid)->sizeHintForColumn(c);
        if (need > m_grid->columnWidth(c)) {
            wanted += need - m_grid->columnWidth(c);
            m_grid->setColumnWidth(c, need);
        }
    }
    QWidget* sub = parentWidget();
    while (sub && !qobject_cast<QMdiSubWindow*>(sub))
        sub = sub->parentWidget();
    auto* window = qobject_cast<QMdiSubWindow*>(sub);
    // The columns have been widened by now; only the resizing of the window is skipped when
    // nothing grew or the view does not sit in an MDI area.
    if (wanted <= 0 || !window || !window->mdiArea())
        return;
    // The room runs from the window's left edge to the right edge of the area. With a viewport of
    // 1000, x at 200, a width of 700 and 150 wanted, the window becomes 800 wide, not 850. A
    // window already as wide as the room is not shrunk.
    const int room = window->mdiArea()->viewport()->width() - window->x();
    if (window->width() < room)
        window->resize(std::min(room, window->width() + wanted), window->height());
}

// Updates the lines in one transaction, so either the whole grid is stored or nothing is. It
// returns true after the commit, when the view has been emptied.
bool CICFrmStockInspectResult::SaveResults()
{
    const QString countNo = GetDlgItemText(IDC_DOCNO).trimmed();
    if (countNo.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE_NO_DOCNO"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    CQDataSource& ds = DataSource();
    const QString user = ZQApp().UserCode.left(10);
    // Taken once before the loop, so the lines of one save carry the same confirmation time.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(":00");
    CQTransaction tx(ds);
    tx.StartTransaction();
    bool ok = true;
    // The loop stops at the first failing line. Only a negative result from Execute counts as
    // failure, so a result of 0 lets the save go on. RowOrder is read back from cell text, so
    // commas are removed before the conversion: 1,024 would otherwise turn into 0.
    for (int row = 0; row < m_grid->GetRecordCount() && ok; ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        // A line a stock adjustment took keeps the result it was taken with.
        ok = tx.Execute(QStringLiteral("UPDATE ZQStkInspectSub SET InspectQty = ?, DiffQty = ?, StkQty = ?, InspectDesc = ?,"
                                       " ConfirmCode = ?, ConfirmDateTime = ? WHERE DocNo = ? AND RowOrder = ?"
                                       " AND COALESCE(AdjustStatus, 0) = 0"),
                        {cell(ColCounted, row), cell(ColDiff, row), cell(ColBook, row), m_grid->GetData(ColRemark, row), user,
                         now, countNo, m_grid->GetShadowData(ShRowOrder, row).remove(QLatin1Char(',')).toLongLong()})
            >= 0;
    }
    // A failed line and a failed commit end the same way: the transaction is aborted and the grid
    // stays filled, so the typed results are not lost and can be saved again.
    if (!ok || !tx.Commit()) {
        tx.Abort();
        ZQUi().MessageBox(this, ZQRes("SAVEDETAIL_NOTCOMPLETE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    ClearView();
    return true;
}

// Works in two passes: the first only finds out whether the stock of the day applies to some item,
// the second recalculates the lines once the user has agreed. Answering no leaves the grid
// untouched.
void CICFrmStockInspectResult::ReloadBookQty()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    // m_date is empty until a count has been loaded, so this also covers an empty view.
    if (ZQItemDocCompanyInt(ds, "IsNoStockReword") == 1 || m_date.isEmpty() || m_grid->GetRecordCount() == 0)
        return;
    // A count of a day gone by, or of today or a later day whose items have
    // documents dated after it (typed since its lines were filled), is
    // brought up to the stock at the end of its day; what the stock tables
    // hold now is no count of that day.
    bool ofDay = false;
    // One item that qualifies is enough, and the loop then ends; after that the second pass
    // recalculates every line with an item, not just the one found here.
    for (int row = 0; row < m_grid->GetRecordCount() && !ofDay; ++row)
        if (const QString item = m_grid->GetData(ColItem, row).trimmed(); !item.isEmpty())
            ofDay = CICFrmStockInspect::CountsStockOfDay(ds, item, m_date);
    if (!ofDay)
        return;
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_TURNBACK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    if (ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3").arg(ZQRes("AT_DAY"), XDateToShow(m_date), ZQRes("CHANGE_BALANCE")),
                          ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // Balances by item code, so an item counted on several shelves is queried once.
    QHash<QString, std::vector<ZQStockBalance>> at;
    QStringList untraced; // what the stock of the day cannot count
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        // Passing at[item] creates the entry even when no balance comes back, so an item without
        // stock is not queried again and its notice is added only once.
        if (!at.contains(item)) {
            ZQStockAtDate(ds, item, m_date, at[item]);
            CQRowset stockUnit(ds);
            if (stockUnit.Open(QStringLiteral("SELECT DefStkUnitCode FROM ZQItem WHERE Code = ?"), {item}) && !stockUnit.IsEOF())
                if (const QString notice = CICFrmStockInspect::UntracedNotice(ds, item, stockUnit.GetFieldValue(1), m_date); !notice.isEmpty())
                    untraced << notice;
        }
        // A line without a shelf takes the stock of all shelves in its warehouse; with a shelf,
        // only that one. Codes compare without regard to case.
        const QString wh = m_grid->GetShadowData(ShWH, row), shelf = m_grid->GetShadowData(ShShelf, row);
        double base = 0;
        for (const ZQStockBalance& b : at[item])
            if (b.wh.compare(wh, Qt::CaseInsensitive) == 0 && (shelf.isEmpty() || b.shelf.compare(shelf, Qt::CaseInsensitive) == 0))
                base += b.qty;
        // The balance is in the item's base unit; the line may count packs.
        QString unit = m_grid->GetShadowData(ShUnit, row);
        const double perUnit = ConvertToBaseUnitQty(ds, item, unit, 1.0, 6);
        // With 240 in base units and a pack of 12, the book quantity is 20, and 18 counted gives
        // -2. A factor of zero or less leaves the base quantity undivided, which also avoids
        // dividing by zero.
        const double book = ZQRound(perUnit > 0 ? base / perUnit : base, app.QtyPoint);
        m_grid->SetData(FormatMoneyText(book, app.QtyPoint), ColBook, row);
        m_grid->SetData(FormatMoneyText(cell(ColCounted, row) - book, app.QtyPoint), ColDiff, row);
    }
    m_grid->Redraw();
    if (!untraced.isEmpty())
        ZQUi().MessageBox(this, untraced.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// Drives a stock adjustment form that is never shown: fills it from the count, then saves it. An
// empty result means no such count, nothing to adjust or a save that did not return 1; only the
// second of these shows a message from here.
QString CICFrmStockInspectResult::ApplyResults(const QString& countNo)
{
    CQDataSource& ds = DataSource();
    QString date;
    {
        CQRowset head(ds);
        if (!head.Open(QStringLiteral("SELECT DocDate FROM ZQStkInspect WHERE DocNo = ?"), {countNo}) || head.IsEOF())
            return QString();
        date = head.GetFieldValue(1);
    }
    // Type, date and the differences-only box are set before FillFromCount, so the form is filled
    // with them in place. The date comes from the stored count, so countNo need not be the count
    // on screen.
    CICFrmStockAdjust adjust;
    adjust.InitialUpdate();
    adjust.CreateGLTransOption = 1;
    adjust.ChooseAdjustType(CICFrmStockAdjust::TypeAdjust);
    if (auto* d = adjust.GetDlgItemT<CBMergeEdit>(CICFrmStockAdjust::IDC_DOCDATE))
        d->SetDate(date);
    if (auto* only = adjust.GetDlgItemT<QCheckBox>(CICFrmStockAdjust::IDC_ONLY_DIFF))
        only->setChecked(true);
    // A filled form may still have only blank rows, so the save goes ahead only when at least one
    // row has an item code.
    bool any = false;
    if (adjust.FillFromCount(countNo))
        for (int row = 0; row < adjust.Grid()->GetRecordCount(); ++row)
            any = any || !adjust.Grid()->GetData(CICFrmStockAdjust::ColItem, row).trimmed().isEmpty();
    if (!any) {
        ZQUi().MessageBox(this, ZQRes("NO_ITEMS_TO_ADJUST"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return QString();
    }
    // Falls back on the count's own number when the adjustment form has not given itself one.
    if (adjust.GetDlgItemText(CICFrmStockAdjust::IDC_DOCNO).trimmed().isEmpty())
        adjust.SetDlgItemText(CICFrmStockAdjust::IDC_DOCNO, countNo);
    // Read before RecSave, so the returned number does not depend on what the form holds after
    // saving.
    const QString no = adjust.GetDlgItemText(CICFrmStockAdjust::IDC_DOCNO).trimmed();
    return adjust.RecSave() == 1 ? no : QString();
}

bool CICFrmStockInspectResult::OnCommand(int id)
{
    switch (id) {
    // Goes through the record command bound in the constructor, so the button and the Save command
    // share one path.
    case IDC_PROCESS: ExecuteRecordCommand(ZQRecCmd::Save); return true;
    case IDC_RELOAD: ReloadBookQty(); return true;
    case IDC_APPLY: {
        // An empty number does nothing, and an empty result from ApplyResults adds no further
        // message here.
        const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
        if (!no.isEmpty() && !ApplyResults(no).isEmpty())
            ZQUi().MessageBox(this, ZQRes("COMPLETE_DONE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    case 510: ExecuteRecordCommand(ZQRecCmd::New); return true;
    default: return false;
    }
}
