/*
 * Cancels what is left of purchase or sales order lines, in one form whose side, m_purchase, is
 * fixed in the constructor and selects tables, column names and texts from then on.
 * OnProcessCondition fills the grid with order lines that still have a quantity left; the user
 * ticks rows and sets quantities while SumCheckedLines keeps the total in step. On saving,
 * ConfirmSaveData checks the entries, DocumentValues names the orders, and OnWriteHeader and
 * OnWriteLines store the ticked rows. OnLoadData rebuilds the grid from a stored cancellation. The
 * print methods read the database and not the grid.
 */
#include "CPOFrmCancelPoSoView.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQOrderCancelLines.h"
#include "ZQPrintItemColumns.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CPOFrmCancelPoSoView);

namespace {

using V = CPOFrmCancelPoSoView;
using K = ZQFormFields::FieldKind;

// The last two numbers of an entry are its layout row and column; the columns go in steps of two
// to leave room for the captions. The rows end at 6, which is why buildControls goes on at row 7.
const std::vector<ZQFormFields::FieldPlace> kCancelPoSoViewFields = {
    {V::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {V::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
    {V::IDC_REASON, K::Edit, "REASON", 1, 0},          {V::IDC_TOTAL, K::Edit, "SUM_OF_ITMEAMOUNT", 1, 2},
    {V::IDC_REMARK, K::Edit, "REMARK", 2, 0},
    {V::IDC_FROM_DOCNO, K::Edit, "GL_FROM_DOCNO", 3, 0}, {V::IDC_TO_DOCNO, K::Edit, "TO", 3, 2},
    {V::IDC_FROM_DATE, K::Edit, "FROM_DATE1", 4, 0},     {V::IDC_TO_DATE, K::Edit, "TO", 4, 2},
    {V::IDC_FROM_CODE, K::Edit, "FROM_CODE", 5, 0},      {V::IDC_TO_CODE, K::Edit, "TO", 5, 2},
    {V::IDC_FROM_SALE, K::Edit, "FROM_SALE_CODE", 6, 0}, {V::IDC_TO_SALE, K::Edit, "TO", 6, 2},
};

struct CancelPoSoViewColumnDef {
    const char* caption; // a text key, or the literal mark of a check column
    int width, kind;
};
// The position here is the grid's column number, so the Col values and the limits array in
// OnInitialUpdate must follow the same order. Besides the two check columns, the quantity to
// cancel is the one column open to typing; what comes from the order is locked.
const CancelPoSoViewColumnDef kCancelPoSoViewColumns[] = {
    {"C", 20, GRID_CHECK},                   {"CANCEL_ORDER_NO", 80, GRID_TEXT_LOCKED},
    {"CANCEL_ORDER_DATE", 80, GRID_DATE_LOCKED}, {"CANCEL_DUE_DATE", 80, GRID_DATE_LOCKED},
    {"CANCEL_ITEM_CODE", 80, GRID_TEXT_LOCKED},  {"CANCEL_ITEM_NAME", 170, GRID_TEXT_LOCKED},
    {"CANCEL_UNIT", 90, GRID_TEXT_LOCKED},       {"CANCEL_VALUE", 80, GRID_NUMBER_LOCKED},
    {"CANCEL_QTY_PO", 70, GRID_NUMBER_LOCKED},   {"CANCEL_QTY", 80, GRID_NUMBER},
    {"A", 20, GRID_CHECK},
};
// Indexed by the Sh values. The names from DepartCode to ShelfCode also serve as database column
// names when order lines and stored cancellation lines are read, so they must match both tables.
// The assertion below proves the count but not the order.
const char* const kCancelPoSoViewShadows[] = {"RowOrder",  "ApCode",   "DepartCode", "AllocateCode", "ProjectCode", "CategoryCode",
                                "GroupCode", "BrandCode", "TypeCode",  "FormatCode",   "Price",       "WHCode",
                                "ShelfCode", "RefLineNumber", "UnitCode", "BehindIndex", "QtyBalance", "VoidAmount"};
static_assert(std::size(kCancelPoSoViewShadows) == V::ShVoidAmount + 1, "one name for every hidden column");

const QString kTrue = QStringLiteral("TRUE"), kFalse = QStringLiteral("FALSE");

} // namespace

CPOFrmCancelPoSoView::CPOFrmCancelPoSoView(int command) : CMyEspeciallyFormView(IDD)
{
    // The command that opens the form decides its side once.
    m_purchase = (command < 0 ? ZQApp().CurrentCommandId : command) != kSalesCommand;
    // Every command other than kSalesCommand opens the purchase side, so cmd is one of the two
    // constants and not necessarily the number passed in. The user's rights and the log entries go
    // by cmd.
    const int cmd = m_purchase ? kPurchaseCommand : kSalesCommand;
    SetFormTitle(ZQApp().GetMyRes(m_purchase ? QStringLiteral("20025") : QStringLiteral("30020")));
    SetConfigKey(m_purchase ? QStringLiteral("CancelPoConfig") : QStringLiteral("CancelSoConfig"));
    SetHelpKey(m_purchase ? QStringLiteral("CANCEL_PO_HELP") : QStringLiteral("CANCEL_SO_HELP"));
    SetUserAuthorization(cmd);
    setProperty(kZQOpenedByCommand, cmd);
    const QString header = ZQOrderCancelHeaderTable(m_purchase), lines = ZQOrderCancelLineTable(m_purchase);
    SetMainTable(header);
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(lines);
    // Declares the document to the base form: its number and date fields, its line table, the
    // orders whose remainder it takes from, its stock side and its log texts. Several of these
    // depend on m_purchase, which therefore has to be set first.
    SetDocument(ZQDocumentDecl(header)
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({lines})
                    .TakesFrom(ZQRemainRuleOf(m_purchase ? ZQOrderRemainKind::PurchaseOrder : ZQOrderRemainKind::SaleOrder),
                               lines)
                    .Stock(m_purchase ? kStockPurchase : kStockSales, lines)
                    .Log(cmd, QStringLiteral("SAVE_ORDER_CANCEL"), QStringLiteral("DELETE_ORDER_CANCEL"), QString()));
    buildControls();
}

CPOFrmCancelPoSoView::~CPOFrmCancelPoSoView() = default;

CBMergeEdit* CPOFrmCancelPoSoView::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

QString CPOFrmCancelPoSoView::orderTable() const
{
    return m_purchase ? QStringLiteral("ZQPurchaseOrder") : QStringLiteral("ZQSaleOrder");
}

QString CPOFrmCancelPoSoView::orderLineTable() const
{
    return m_purchase ? QStringLiteral("ZQPurchaseOrderSub") : QStringLiteral("ZQSaleOrderSub");
}

// Picks the column name of the side in force. The result goes into SQL text as well as field
// lookups, so callers pass fixed names and never typed input.
QString CPOFrmCancelPoSoView::orderColumn(const char* purchase, const char* sales) const
{
    return QString::fromLatin1(m_purchase ? purchase : sales);
}

bool CPOFrmCancelPoSoView::refuseKey(const char* key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId);
}

void CPOFrmCancelPoSoView::buildControls()
{
    // LayOut creates the fields of the table, hands the number field back through m_number and
    // reports field events to this function, which passes on a lookup and ignores the rest.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kCancelPoSoViewFields, m_number, [this](CBMergeEdit* field, int code) {
        if (code == FN_LOOKUP)
            lookup(field->GetDlgCtrlID());
    });
    auto* process = new QPushButton(ZQRes("!F5_PROCESS_CONDIT"), this);
    RegisterControl(IDC_PROCESS, process);
    connect(process, &QPushButton::clicked, this, [this] { OnProcessCondition(); });
    auto* all = new QCheckBox(ZQRes("!SELECT_ALL"), this);
    RegisterControl(IDC_SELECT_ALL, all);
    // The clicked signal comes from the user's click and not from setChecked, so OnSelectAll can
    // set the box itself without being called again.
    connect(all, &QCheckBox::clicked, this, [this](bool on) { OnSelectAll(on); });
    lay->addWidget(process, 7, 1);
    lay->addWidget(all, 7, 3);
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 8, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(8, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

void CPOFrmCancelPoSoView::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, ZQOrderCancelHeaderTable(m_purchase), 1013);
    Field(IDC_DOCDATE)->InitialDate(1017, 8);
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        Field(id)->InitialDate(0, 2);
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_CODE, IDC_TO_CODE})
        Field(id)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    Field(IDC_REASON)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQCancelReason ORDER BY Code LIMIT 50"));
    // The salesperson range belongs to sales orders. On the purchase side its fields are disabled,
    // and OnProcessCondition leaves the range out of its query.
    if (m_purchase) {
        for (int id : {IDC_FROM_SALE, IDC_TO_SALE})
            EnableControl(id, false);
    } else {
        for (int id : {IDC_FROM_SALE, IDC_TO_SALE})
            Field(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQSale ORDER BY Code LIMIT 50"));
    }
    Field(IDC_TOTAL)->InitialNumber(0, app.AmountPoint);
    Field(IDC_TOTAL)->SetReadOnly(true);

    m_grid->SetDataSource(ds);
    // One limit for each column, in the order of the column table. The amount and the two
    // quantities take the decimals set for the program.
    const int limits[] = {999, 999, 999, 999, 999, 999, 999, app.AmountPoint, app.QtyPoint, app.QtyPoint, 999};
    for (int c = 0; c < int(std::size(kCancelPoSoViewColumns)); ++c) {
        const char* key = c == ColQty && !m_purchase ? "CANCEL_QTY_SO" : kCancelPoSoViewColumns[c].caption;
        const QString caption = key[1] ? ZQRes(key) : QString::fromLatin1(key); // one letter: a check column's mark
        m_grid->InsertColumn(c, caption, kCancelPoSoViewColumns[c].width, kCancelPoSoViewColumns[c].kind, QString(), limits[c]);
    }
    for (int s = 0; s < int(std::size(kCancelPoSoViewShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kCancelPoSoViewShadows[s]));
    m_grid->SetLineColor(0xDFEFFF);
    // Rows come from OnProcessCondition or OnLoadData alone. The user can neither add nor delete
    // one; a line is left out of the cancellation by not ticking it.
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetAllowRowDelete(false);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    // OnClearData empties the two order dates, so setPeriodRange has to come last; run earlier,
    // its proposal would be wiped again.
    OnClearData();
    OnBeginNewRecord();
    setPeriodRange();
}

// The order dates proposed: the accounting period of the first one shown.
void CPOFrmCancelPoSoView::setPeriodRange()
{
    QString date = XDateToStore(Field(IDC_FROM_DATE)->GetData());
    if (date.isEmpty())
        date = ZQItemDocWorkDate();
    // Looks for the period that holds the date, both ends included. A date on the 15th in a period
    // of one calendar month proposes the 1st and the last day of that month. If no period is
    // found, the fields stay as they are.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT StartDate, StopDate FROM ZQPeriod WHERE ? >= StartDate AND ? <= StopDate"), {date, date})
        || rs.IsEOF())
        return;
    // Fields are numbered from 1 in the order of the SELECT. A period that lacks either end
    // proposes nothing, so the range is never filled by half.
    const QString start = rs.GetFieldValue(1).trimmed(), stop = rs.GetFieldValue(2).trimmed();
    if (start.isEmpty() || stop.isEmpty())
        return;
    Field(IDC_FROM_DATE)->SetData(XDateToShow(start));
    Field(IDC_TO_DATE)->SetData(XDateToShow(stop));
}

void CPOFrmCancelPoSoView::lookup(int id)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    QString key, value = QStringLiteral("Code");
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        key = m_purchase ? QStringLiteral("POConfig") : QStringLiteral("SaleOrderConfig");
        value = QStringLiteral("DocNo");
        // Offers orders that are open, not cancelled and have at least one line with a quantity
        // left, since an order without such a line would add nothing to the grid.
        list.SetExFilter(QStringLiteral(" %1.BillStatus = 0 AND %1.IsCancel = 0 AND %1.DocNo IN (SELECT DISTINCT DocNo"
                                        " FROM %2 WHERE RemainQty > 0.0) ")
                             .arg(orderTable(), orderLineTable()));
    } else if (id == IDC_FROM_CODE || id == IDC_TO_CODE) {
        key = m_purchase ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig");
    } else {
        return;
    }
    CQRowset rs(DataSource());
    // The field changes only when the browse succeeds and gives a row; otherwise what the user
    // typed stays.
    if (list.Browse2(rs, key, QString()) && !rs.IsEOF()) {
        f->SetData(rs.GetFieldValue(value).trimmed());
        f->setFocus();
    }
}

void CPOFrmCancelPoSoView::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    m_loadedItems.clear();
    // The clerk draws the number with the number button (in the group chosen).
    GotoDlgCtrl(IDC_DOCNO);
}

// The number, the date, the condition fields and the grid are each tested before use, so a control
// that does not exist is passed over.
void CPOFrmCancelPoSoView::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    if (m_number)
        m_number->ClearData();
    // The document date is not left empty but set to the work date, which arrives as yyyy/MM/dd
    // text and is parsed in that form.
    if (auto* d = Field(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    for (int id : {IDC_TOTAL, IDC_REMARK})
        SetDlgItemText(id, QString());
    for (int id : {IDC_REASON, IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_CODE, IDC_TO_CODE,
                   IDC_FROM_SALE, IDC_TO_SALE})
        if (CBMergeEdit* f = Field(id))
            f->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the lines -----------------------------------------------------------------------------------------

void CPOFrmCancelPoSoView::OnProcessCondition()
{
    const CZQSWinApp& app = ZQApp();
    // The rows and their ticks go before the query runs, so a failed query leaves an empty grid
    // and not lines from earlier conditions.
    m_grid->DeleteContents();
    m_grid->Redraw();
    // s is the order line and h its header. Both cancel marks must be 0: a cancelled line of a
    // live order is left out, and so is a live line of a cancelled order.
    QString where = QStringLiteral(" WHERE s.RemainQty > 0.0 AND s.TransState = 0 AND s.IsCancel = 0 AND h.IsCancel = 0");
    QVariantList params;
    // Adds one condition to where and its values to params, so the two stay in step for the query
    // below.
    const auto range = [&](const QString& column, const QString& from, const QString& to, bool isDate) {
        ZQFormFields::AddRange(where, params, column, from, to, isDate);
    };
    range(QStringLiteral("s.DocNo"), Field(IDC_FROM_DOCNO)->GetData(), Field(IDC_TO_DOCNO)->GetData(), false);
    range(QStringLiteral("s.DocDate"), Field(IDC_FROM_DATE)->GetData(), Field(IDC_TO_DATE)->GetData(), true);
    range(orderColumn("s.ApCode", "s.ArCode"), Field(IDC_FROM_CODE)->GetData(), Field(IDC_TO_CODE)->GetData(), false);
    if (!m_purchase)
        range(QStringLiteral("h.SaleCode"), Field(IDC_FROM_SALE)->GetComboData(), Field(IDC_TO_SALE)->GetComboData(), false);
    CQRowset rs(DataSource());
    // The header is joined for its due date and cancel mark, and on the sales side also for the
    // salesperson. s.* brings the classification, price and warehouse columns that the loop below
    // reads by name.
    if (!rs.Open(QStringLiteral("SELECT s.*, h.DueDate AS OrderDueDate FROM %1 s JOIN %2 h ON h.DocNo = s.DocNo%3"
                                " ORDER BY s.DocNo, s.ItemCode, s.LineNumber")
                     .arg(orderLineTable(), orderTable(), where),
                 params))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The new row is filled at the index just past the counted rows, and AppendRow at the end
        // of the pass counts it. The next pass then finds the following index.
        const int row = m_grid->GetRecordCount();
        const auto text = [&](const QString& column) { return rs.GetFieldValue(column).trimmed(); };
        const QString item = text(QStringLiteral("ItemCode")), unit = text(QStringLiteral("UnitCode"));
        // Used twice: as the quantity proposed for cancelling and as the limit kept in ShBalance.
        // An order line of 10 with 4 left shows 10 as ordered and proposes 4, and onGridNotify
        // then refuses more than 4.
        const QString remain = MoneyType(rs.GetFieldValueDouble(QStringLiteral("RemainQty")), app.QtyPoint);
        m_grid->SetData(kFalse, ColTick, row);
        m_grid->SetData(text(QStringLiteral("DocNo")), ColOrder, row);
        m_grid->SetData(XDateToShow(text(QStringLiteral("DocDate"))), ColOrderDate, row);
        m_grid->SetData(XDateToShow(text(QStringLiteral("OrderDueDate"))), ColDueDate, row);
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(GetItemName(item), ColName, row);
        m_grid->SetData(unit.isEmpty() ? QString() : unit + QLatin1Char('/') + GetUnitName(DataSource(), unit), ColUnit, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(remain, ColVoidQty, row);
        m_grid->SetShadowData(text(orderColumn("ApCode", "ArCode")), ShPartner, row);
        // Copies the hidden columns from department to shelf under their own names. The price lies
        // inside that span and is formatted as a number, so that it reads back with the same
        // decimals.
        for (int s = ShDepart; s <= ShShelfCode; ++s)
            m_grid->SetShadowData(s == ShPrice ? MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint)
                                               : text(QString::fromLatin1(kCancelPoSoViewShadows[s])),
                                  s, row);
        // Together with the order number, the line number identifies the order line; OnLoadData
        // uses the pair to find what that line has left.
        m_grid->SetShadowData(QString::number(rs.GetFieldValueInt(QStringLiteral("LineNumber"))), ShRefLine, row);
        // The visible unit is shown as code/name, so the bare code is kept here for saving.
        m_grid->SetShadowData(unit, ShUnitCode, row);
        m_grid->SetShadowData(remain, ShBalance, row);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
}

// A row counts when its tick reads TRUE in either case and it has an item code. The total, the
// checks and the writing all use this test, so they agree on which lines belong to the document.
bool CPOFrmCancelPoSoView::isTicked(int row) const
{
    return m_grid->GetData(ColTick, row).compare(kTrue, Qt::CaseInsensitive) == 0
        && !m_grid->GetData(ColItem, row).trimmed().isEmpty();
}

void CPOFrmCancelPoSoView::OnSelectAll(bool checked)
{
    if (auto* box = GetDlgItemT<QCheckBox>(IDC_SELECT_ALL))
        box->setChecked(checked);
    // Sets the mark in the last column along with the tick, so lines chosen this way are also
    // stored with cancelAll set. The total is worked out once after the loop and not per row.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        m_grid->SetData(checked ? kTrue : kFalse, ColTick, row);
        m_grid->SetData(checked ? kTrue : kFalse, ColAll, row);
    }
    m_grid->Redraw();
    SumCheckedLines();
}

// Recalculates the total from the ticked rows and tells whether there is at least one, which
// ConfirmSaveData uses to refuse an empty cancellation.
bool CPOFrmCancelPoSoView::SumCheckedLines()
{
    const CZQSWinApp& app = ZQApp();
    double total = 0;
    bool any = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (!isTicked(row))
            continue;
        any = true;
        // Each line is rounded before it is added, just as OnWriteLines rounds voidAmount, so the
        // stored total equals the sum of the stored lines. With two amount decimals, two lines of
        // 3 x 1.111 give 3.33 + 3.33 = 6.66, while rounding the sum would give 6.67.
        total += ZQRound(MoneyValue(m_grid->GetData(ColVoidQty, row), app.QtyPoint)
                             * MoneyValue(m_grid->GetShadowData(ShPrice, row), app.PricePoint),
                         app.AmountPoint);
    }
    // Written even when nothing is ticked, so removing the last tick brings the total back to 0.
    ZQFormFields::SetNumber(*this, IDC_TOTAL, total);
    return any;
}

void CPOFrmCancelPoSoView::onGridNotify(int code, int col, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const int qd = ZQApp().QtyPoint;
    if (code == GN_CELL_COMMITTED && col == ColVoidQty) {
        // The limit is what the order line can still give up. With a balance of 10 and two
        // decimals, 12 leaves 2.00 and is put back to 10.00, while 10 leaves 0.00 and stays. The
        // difference is rounded so that a tiny floating-point remainder does not refuse an exact
        // entry.
        const double balance = MoneyValue(m_grid->GetShadowData(ShBalance, row), qd);
        if (ZQRound(MoneyValue(m_grid->GetData(ColVoidQty, row), qd) - balance, qd) > 0.0) {
            ZQUi().MessageBox(this,
                              QStringLiteral("%1 %2 %3").arg(ZQRes("QTY_CANCEL_NOT_OVER"), MoneyType(balance, qd), ZQRes("SET_AGAIN")),
                              ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetData(MoneyType(balance, qd), ColVoidQty, row);
            m_grid->Select(ColVoidQty, row);
        }
    } else if (code == GN_CELL_LEFT && (col == ColTick || col == ColAll)) {
        m_grid->Select(ColVoidQty, row);
    }
    // Comes after the limit check, so the total is taken from the corrected quantity and not from
    // the one refused.
    if (code == GN_CELL_COMMITTED || code == GN_CELL_CHANGED)
        SumCheckedLines();
}

void CPOFrmCancelPoSoView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        OnProcessCondition();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- checks, the road, loading ------------------------------------------------------------------------

int CPOFrmCancelPoSoView::ConfirmSaveData()
{
    if (m_number->GetData().trimmed().isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (ZQFormFields::StoredDate(*this, IDC_DOCDATE).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    // Besides testing for a ticked line, this call brings the total up to date before the save
    // goes on.
    if (!SumCheckedLines()) {
        ZQUi().MessageBox(this, ZQRes("SELECT_LINE_TO_CANCEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    const QString docNo = m_number->GetData().trimmed();
    // The number is checked for being free when the document is new or its number was changed. A
    // stored document saved under its own number must skip the check, or it would collide with
    // itself.
    if ((IsNewRecord() || docNo != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

void CPOFrmCancelPoSoView::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.description = GetDlgItemText(IDC_REMARK);
    QStringList orders;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (isTicked(row))
            orders << m_grid->GetData(ColOrder, row).trimmed();
    // Several lines may come from one order, and the order is to be named once: ticked rows of A,
    // A and B give A and B. The outer list has one entry, for the one source the constructor
    // declares with TakesFrom.
    orders.removeDuplicates();
    v.sourceNumbers = {orders};
}

bool CPOFrmCancelPoSoView::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // The total is what the lines written now cancel, not what was shown when loaded.
    SumCheckedLines();
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TotalAmount"), ZQFormFields::Number(*this, IDC_TOTAL), 4);
    f.AddFieldForSave(QStringLiteral("Remark"), GetDlgItemText(IDC_REMARK));
    // Stores the code of the reason and not the text shown; OnLoadData sets the field back by the
    // same code.
    f.AddFieldForSave(QStringLiteral("VoidReasonCode"), Field(IDC_REASON)->GetComboData().trimmed());
    return true;
}

bool CPOFrmCancelPoSoView::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    // Read once before the loop, so the lines that take it share one value.
    const int serverTime = GetServerTime(ds);
    const bool behind = ZQSide::ConfigOption(ds, "IsBehindIndex", 0) == 1;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // A row left unticked is not written, so unticking a line of a loaded document and saving
        // leaves it out of what is stored.
        if (!isTicked(row))
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row).trimmed(); };
        ZQOrderCancelLine l;
        l.orderNo = m_grid->GetData(ColOrder, row).trimmed();
        l.orderDate = XDateToStore(m_grid->GetData(ColOrderDate, row));
        l.orderDueDate = XDateToStore(m_grid->GetData(ColDueDate, row));
        l.partnerCode = sh(ShPartner);
        l.itemCode = m_grid->GetData(ColItem, row).trimmed();
        l.unitCode = sh(ShUnitCode);
        l.description = m_grid->GetData(ColName, row);
        l.whCode = sh(ShWHCode);
        l.shelfCode = sh(ShShelfCode);
        // Adds the eight classification codes from department to format. ZQInsertOrderCancelLine
        // gets them by position, so the order of the Sh values matters here.
        for (int s = ShDepart; s <= ShFormat; ++s)
            l.classCodes << sh(s);
        l.price = MoneyValue(sh(ShPrice), app.PricePoint);
        l.amount = MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint);
        l.qty = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint);
        l.voidQty = MoneyValue(m_grid->GetData(ColVoidQty, row), app.QtyPoint);
        // The same product and rounding as in SumCheckedLines; a change to one must be made in the
        // other, or the header total no longer matches its lines.
        l.voidAmount = ZQRound(l.voidQty * l.price, app.AmountPoint);
        l.cancelAll = m_grid->GetData(ColAll, row).compare(kTrue, Qt::CaseInsensitive) == 0;
        // A group separator would make toInt fail and return 0, so commas are taken out first:
        // 1,024 becomes 1024.
        l.refLineNumber = sh(ShRefLine).remove(QLatin1Char(',')).toInt();
        double rate = 7, unused = 0;
        // Called twice for different results. With the order number it fills the tax rate, and its
        // second result is dropped; with an empty number, in the next call, it fills the two
        // packing rates.
        GetPackingOrTaxRate(ds, l.itemCode, l.unitCode, m_purchase ? 3 : 4, l.orderNo, rate, unused);
        l.taxRate = rate;
        GetPackingOrTaxRate(ds, l.itemCode, l.unitCode, 1, QString(), l.packingRate1, l.packingRate2);
        // A line loaded from a stored document keeps the index it had. A line of a new document,
        // or one that OnProcessCondition brought in and that therefore has no index, takes the
        // server time.
        l.behindIndex = !road.IsNew() && !sh(ShBehind).isEmpty() ? sh(ShBehind).toInt() : serverTime;
        // 0 is written for a new document while IsBehindIndex is on; in the other cases, saving a
        // stored document again among them, it is 1.
        l.isProcess = behind && road.IsNew() ? 0 : 1;
        l.lineNumber = row;
        if (!ZQInsertOrderCancelLine(ds, m_purchase, road.DocNo(), road.DocDate(), l))
            return false;
    }
    return true;
}

bool CPOFrmCancelPoSoView::OnTakeBack(ZQDocRoad& road)
{
    // Saving a document again needs nothing here; the rest of the method serves a deletion.
    if (road.Work() != ZQRoadWork::Delete)
        return true;
    // The processing service takes the orders of a deleted cancellation again.
    QStringList orders;
    CQRowset rs(road.DataSource());
    // The orders are read from the stored lines and not from the grid, where rows may have been
    // unticked or replaced since loading. The lines must therefore still exist when this runs.
    if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE DocNo = ?")
                     .arg(orderColumn("PONo", "SONo"), ZQOrderCancelLineTable(m_purchase)),
                 {road.StoredNo()}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        orders << rs.GetFieldValue(1).trimmed();
    rs.Close();
    orders.removeAll(QString());
    // With no order named there is nothing to reset, and that counts as success; otherwise the
    // result of the reset decides.
    return orders.isEmpty() || ResetDocProcessFlag(road.DataSource(), orderLineTable(), orders);
}

void CPOFrmCancelPoSoView::OnLoadData(CQRowset& rs)
{
    // Clearing first also removes the rows and conditions of the document shown before. A record
    // without a number therefore leaves an empty form.
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("Remark"));
    Field(IDC_REASON)->SetComboData(rs.GetFieldValue("VoidReasonCode").trimmed());
    ZQFormFields::SetNumber(*this, IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("TotalAmount")));
    m_loadedItems.clear();
    CQRowset l(DataSource());
    // What each order line has left now, beside what this document cancels of it.
    if (!l.Open(QStringLiteral("SELECT v.*, (SELECT MAX(o.RemainQty) FROM %1 o WHERE o.DocNo = v.%2 AND o.LineNumber ="
                               " v.RefLineNumber AND o.TransState = 0 AND o.IsCancel = 0) AS OrderRemain FROM %3 v"
                               " WHERE v.DocNo = ? AND v.TransState = 0 ORDER BY v.LineNumber")
                    .arg(orderLineTable(), orderColumn("PONo", "SONo"), ZQOrderCancelLineTable(m_purchase)),
                {no}))
        return;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int row = m_grid->GetRecordCount();
        const auto text = [&](const QString& column) { return l.GetFieldValue(column).trimmed(); };
        const QString item = text(QStringLiteral("ItemCode")), unit = text(QStringLiteral("UnitCode"));
        const double voidQty = l.GetFieldValueDouble(QStringLiteral("VoidQty"));
        m_loadedItems << item;
        // Stored lines come back ticked; without that, saving the loaded document again would find
        // nothing to write.
        m_grid->SetData(kTrue, ColTick, row);
        m_grid->SetData(text(orderColumn("PONo", "SONo")), ColOrder, row);
        m_grid->SetData(XDateToShow(text(orderColumn("PODate", "SODate"))), ColOrderDate, row);
        m_grid->SetData(XDateToShow(text(orderColumn("PODueDate", "SODueDate"))), ColDueDate, row);
        m_grid->SetData(item, ColItem, row);
        // Shows the description stored with the line and not the current item name, so a later
        // change of the item does not alter the document on screen.
        m_grid->SetData(l.GetFieldValue(QStringLiteral("MyDescription")), ColName, row);
        m_grid->SetData(unit.isEmpty() ? QString() : unit + QLatin1Char('/') + GetUnitName(DataSource(), unit), ColUnit, row);
        m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(MoneyType(voidQty, app.QtyPoint), ColVoidQty, row);
        m_grid->SetData(l.GetFieldValueInt(QStringLiteral("CancelAll")) == 1 ? kTrue : kFalse, ColAll, row);
        m_grid->SetShadowData(text(QStringLiteral("RowOrder")), ShRowOrder, row);
        m_grid->SetShadowData(text(orderColumn("ApCode", "ArCode")), ShPartner, row);
        for (int s = ShDepart; s <= ShShelfCode; ++s)
            m_grid->SetShadowData(s == ShPrice ? MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint)
                                               : text(QString::fromLatin1(kCancelPoSoViewShadows[s])),
                                  s, row);
        m_grid->SetShadowData(QString::number(l.GetFieldValueInt(QStringLiteral("RefLineNumber"))), ShRefLine, row);
        m_grid->SetShadowData(unit, ShUnitCode, row);
        m_grid->SetShadowData(text(QStringLiteral("behindindex")), ShBehind, row);
        // What this document already cancels is added to what the order line has left now, because
        // the clerk may give it out again. If an order line of 10 has 4 cancelled here and 6 left,
        // the limit is 6 + 4 = 10, so the 4 can be raised to 10.
        m_grid->SetShadowData(
            MoneyType(ZQRound(l.GetFieldValueDouble(QStringLiteral("OrderRemain")) + voidQty, app.QtyPoint), app.QtyPoint),
            ShBalance, row);
        m_grid->AppendRow();
    }
    m_loadedItems.removeDuplicates();
    m_grid->Redraw();
}

int CPOFrmCancelPoSoView::ConfirmDeleteData()
{
    // A document not yet stored, or one without a number, is refused before the question is asked.
    // After that, only a clear yes returns 1.
    if (IsNewRecord() || GetDlgItemText(IDC_DOCNO).trimmed().isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- printing ---------------------------------------------------------------------------------------

int CPOFrmCancelPoSoView::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The column is given with its table name, which follows the side of the form.
    keyField = ZQOrderCancelHeaderTable(m_purchase) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Counts the lines to print for table 0 and gives 0 for other tables, for a missing number and for
// a failed query. The conditions must stay the same as those in TableData, or the count no longer
// fits the lines printed there.
long CPOFrmCancelPoSoView::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (table != 0 || no.isEmpty())
        return 0;
    CQRowset c(DataSource());
    if (!c.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0")
                    .arg(ZQOrderCancelLineTable(m_purchase)),
                {no})
        || c.IsEOF())
        return 0;
    return c.GetFieldValueInt(1);
}

// The parameter brings the name in and takes the value out. The tests must therefore stay one
// else-if chain: after a match, a separate test would compare the value and not the name.
int CPOFrmCancelPoSoView::GetFormData(QString& variable, int)
{
    CQRowset& rs = PrintRowset();
    if (variable == QLatin1String("DOCDATE"))
        variable = XDateToShow(rs.GetFieldValue("DocDate"));
    else if (variable == QLatin1String("TOTALAMOUNT"))
        variable = MoneyType(rs.GetFieldValueDouble(QStringLiteral("TotalAmount")), ZQApp().AmountPoint);
    else if (variable == QLatin1String("DESCRIPTION") || variable == QLatin1String("REMARK"))
        variable = rs.GetFieldValue("Remark");
    else if (variable == QLatin1String("REASONCODE"))
        variable = rs.GetFieldValue("VoidReasonCode");
    else if (variable == QLatin1String("REASONNAME")) {
        // The record holds the code alone, so the name is looked up in the master table; an empty
        // code prints blank without a lookup.
        const QString code = rs.GetFieldValue("VoidReasonCode").trimmed();
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQCancelReason"), code);
    } else if (rs.FieldIndex(variable) > 0)
        variable = rs.GetFieldValue(variable);
    else
        return CMyEspeciallyFormView::GetFormData(variable, 0);
    return 1;
}

int CPOFrmCancelPoSoView::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    // Returning 1 without filling anything leaves a table of another name, or a document without a
    // number, empty.
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    const CZQSWinApp& app = ZQApp();
    // Carries the decimals for quantity, price and amount, and a way for the line columns to ask
    // the form for a variable's value.
    const ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint, [this](const QString& name) {
                                      QString value;
                                      GetOwnerVariableData(name, value);
                                      return value;
                                  }};
    // own changes both through its reference capture, so the numbering starts again each time the
    // table is filled. lastLine begins at -1 because the first stored line may have number 0.
    int running = 0, lastLine = -1;
    // The order columns print by either side's name.
    const auto own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        static const struct {
            const char* purchase;
            const char* sales;
        } orders[] = {{"PONO", "SONO"}, {"PODATE", "SODATE"}, {"PODUEDATE", "SODUEDATE"}};
        for (const auto& o : orders)
            if (v == QLatin1String(o.purchase) || v == QLatin1String(o.sales)) {
                // Either name gives the column of the form's own side, so one print layout serves
                // both: PONO on a sales cancellation prints the sales order number. Names ending
                // in NO print as they are, and the others are turned into dates.
                const QString column = orderColumn(o.purchase, o.sales);
                value = column.endsWith(QLatin1String("NO")) ? line.GetFieldValue(column) : XDateToShow(line.GetFieldValue(column));
                return true;
            }
        if (v == QLatin1String("ORDER")) {
            // The running number of the lines with an item, as "NO".
            const int number = line.GetFieldValueInt(QStringLiteral("LineNumber"));
            const bool text = line.GetFieldValue("ItemCode").trimmed() == QLatin1String(".");
            if (number != lastLine) {
                lastLine = number;
                running += text ? 0 : 1;
            }
            value = text ? QString() : QString::number(running);
            return true;
        }
        if (v == QLatin1String("ITEMNAME")) {
            value = GetItemName(line.GetFieldValue("ItemCode"));
            return true;
        }
        if (v == QLatin1String("VOIDQTY")) {
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("VoidQty")), app.QtyPoint);
            return true;
        }
        if (v == QLatin1String("VOIDAMOUNT")) {
            // Worked out again from price and quantity, each rounded to its own decimals first, as
            // the values in the grid are when the line is saved.
            const double amount = ZQRound(ZQRound(line.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint)
                                              * ZQRound(line.GetFieldValueDouble(QStringLiteral("VoidQty")), app.QtyPoint),
                                          app.AmountPoint);
            value = FormatMoneyText(amount, app.AmountPoint);
            return true;
        }
        static const struct {
            const char* variable;
            const char* column;
            const char* table;
        } names[] = {{"DEPARTNAME", "DepartCode", "ZQDepartment"},   {"ALLOCATENAME", "AllocateCode", "ZQAllocate"},
                     {"PROJECTNAME", "ProjectCode", "ZQProject"},    {"CATEGORYNAME", "CategoryCode", "ZQItemCategory"},
                     {"GROUPNAME", "GroupCode", "ZQItemGroup"},      {"BRANDNAME", "BrandCode", "ZQItemBrand"},
                     {"TYPENAME", "TypeCode", "ZQItemType"},         {"FORMATNAME", "FormatCode", "ZQItemFormat"}};
        for (const auto& n : names)
            if (v == QLatin1String(n.variable)) {
                // The line stores codes, so the name comes from the master table named beside the
                // column. An empty code prints blank without a lookup.
                const QString code = line.GetFieldValue(n.column).trimmed();
                value = code.isEmpty() ? QString() : OLEDBGetMasterName(QString::fromLatin1(n.table), code);
                return true;
            }
        // False says that the variable is not one of this form's own and leaves it to
        // ZQFillItemLineTable.
        return false;
    };
    CQRowset lines(DataSource());
    // Sorted by line number, which the running number in own relies on to see one line after
    // another.
    if (!lines.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0 ORDER BY LineNumber")
                        .arg(ZQOrderCancelLineTable(m_purchase)),
                    {no})
        || lines.IsEOF())
        return 1;
    ZQFillItemLineTable(item, lines, ctx, own);
    return 1;
}

void CPOFrmCancelPoSoView::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, ZQOrderCancelHeaderTable(m_purchase), QStringLiteral("DocNo"));
}
