/*
 * Spreads a hidden cost over purchase invoice lines, keeping each share in ZQWeightCostSub and
 * adding it to SumOfExpCost on the purchase line. Typed, picked and ranged bills all reach the
 * grid through placeLines; OnAllocate works out the shares, and ConfirmSaveData refuses a save
 * whose shares miss the amount. OnTakeBack removes the stored shares and resets m_items and the
 * two totals, so it has to run before OnWriteLines adds the new ones. OnApply then queues the
 * stocked items, and OnCommitted costs them and compares the totals.
 */
#include "CApFrmZQWeightCostView.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CExQList.h"
#include "CMyMultiSelect.h"
#include "CZQTableItem.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPayablesPrint.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"
#include "ZQFrameworkHelpers.h"
#include "ZQPostingUtil.h"

#include <QApplication>
#include <cmath>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CApFrmZQWeightCostView);

namespace {

// Money decimals, read from the settings on each call. The shares, their sums and the comparison
// in ConfirmSaveData all round to them, so both sides of a comparison have the same precision.
int digits() { return ZQApp().AmountPoint; }

using V = CApFrmZQWeightCostView;
using K = ZQFormFields::FieldKind;
const std::vector<ZQFormFields::FieldPlace> kZQWeightCostViewFields = {
    {V::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {V::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
    {V::IDC_REFNO, K::Edit, "REF_DOCNO_PAY", 1, 0},    {V::IDC_WEIGHTBY, K::Edit, "WEIGHT_BY", 1, 2},
    {V::IDC_FROMPO, K::Edit, "FROM_BILL_BUY", 2, 0},   {V::IDC_TOPO, K::Edit, "TO_BILL_BUY", 2, 2},
    {V::IDC_AMOUNT, K::Edit, "SET_VALUE", 3, 0},       {V::IDC_METHOD, K::Edit, "METHOD_WEIGHT", 3, 2},
    {V::IDC_REMARK, K::Edit, "WEIGHT_REMARK", 4, 0},
};

struct ColumnDef {
    const char* caption;
    int width, kind;
};
// An entry's place is its grid column, because OnInitialUpdate inserts by array index. Quantity,
// value and share are thus 4, 5 and 6, and OnLoadData counts on them standing together; a column
// put in between shifts both.
const ColumnDef kColumns[] = {
    {"BUY_BILL", 90, GRID_PICK},       {"DOCDATE", 80, GRID_DATE_LOCKED},         {"REMARK", 140, GRID_TEXT},
    {"ITEMCODE", 100, 0},              {"QUANTITY_ITEM", 80, GRID_AMOUNT & ~1}, {"SUM_TOTAL", 100, GRID_AMOUNT & ~1},
    {"WEIGHT_AMOUNT", 100, GRID_AMOUNT},
};

// The purchase lines an allocation may take: current lines of invoices not
// cancelled and not an invoice receipt awaiting its goods.
const char* const kLines = "SELECT s.DocNo, h.DocDate, s.ItemCode, s.Qty, s.Amount, s.HomeAmount, s.LineNumber, s.RowOrder"
                           " FROM ZQAPInvoiceSub s JOIN ZQAPInvoice h ON h.DocNo = s.DocNo"
                           " WHERE COALESCE(s.TransState, 0) = 0 AND COALESCE(s.IsCancel, 0) = 0"
                           " AND COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.GRIRBillStatus, 0) <> 2 AND ";

// The grid holds text, so what is allocated and saved is the figure as shown, at money decimals,
// and not the one read from the database.
double cellNumber(const CBInputListWnd& g, int col, int row) { return MoneyValue(g.GetData(col, row), digits()); }
// An amount as the grid shows it: thousands separators, "-" for zero.
QString shown(double value, int dg) { return XMoneyFormat(value, QStringLiteral("-"), QString(), dg); }

// Moves the hidden cost of one purchase line by the amount, relative to what it holds.
bool moveShare(CQDataSource& ds, const QString& bill, int lineNumber, const QString& item, double amount)
{
    // Adds instead of setting, since several allocations may load the same purchase line: one
    // holding 30 from another allocation goes to 50 with a share of 20, and back to 30 when -20
    // takes it off. A negative result is what counts as failure.
    return ds.Execute(QStringLiteral("UPDATE ZQAPInvoiceSub SET SumOfExpCost = COALESCE(SumOfExpCost, 0) + ?"
                                     " WHERE DocNo = ? AND LineNumber = ? AND ItemCode = ?"),
                      {amount, bill, lineNumber, item})
        >= 0;
}

// The hidden cost allocation lines give a purchase line, named by its bill, line number and item.
struct Share {
    QString bill, item;
    int line;
    double amount;
};
// The shares of a select of bill, line number, item and amount; false when it failed.
bool readShares(CQDataSource& ds, const QString& sql, const QVariantList& params, QList<Share>& out)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, params))
        return false;
    // Columns are read by position: 1 bill, 2 line number, 3 item, 4 amount. Share has its item
    // before its line, hence 3 is read before 2; each select handed in must keep the order of the
    // columns.
    for (; !rs.IsEOF(); rs.FetchRow())
        out.append({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(3).trimmed(), rs.GetFieldValueInt(2),
                    ZQRound(rs.GetFieldValueDouble(4), digits())});
    return true;
}

} // namespace

CApFrmZQWeightCostView::CApFrmZQWeightCostView() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("40008$บันทึกปันส่วนต้นทุนแฝง"));
    SetConfigKey(QStringLiteral("ApWeightConfig"));
    SetHelpKey(QStringLiteral("ApWeight_HELP"));
    SetUserAuthorization(COMMAND);
    SetMainTable(QStringLiteral("ZQWeightCost"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQWeightCostSub"));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQWeightCost"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Log(COMMAND, QStringLiteral("SAVE_WEIGHT_COST"), QStringLiteral("DEL_PAYMENT"), QString()));
    // The lookup of the two range fields is marked as handled, so that OnBillRangeLookup's list
    // takes the place of the field's own.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kZQWeightCostViewFields, m_number, [this](CBMergeEdit* field, int code) {
        const int id = field->GetDlgCtrlID();
        if (code == FN_LOOKUP && (id == IDC_FROMPO || id == IDC_TOPO)) {
            field->SetNotifyHandled();
            OnBillRangeLookup(id);
        }
    });
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    // The fields fill rows 0 to 4 of the layout, the buttons row 5, the grid row 6 and the status
    // text row 7; row 6 alone takes the spare height.
    lay->addWidget(m_grid, 6, 0, 1, 4);
    lay->addWidget(RegisterControlT(IDC_STATUS, new QLabel(this)), 7, 0, 1, 4);
    // The buttons of the items, the allocation and the clear.
    auto* buttons = new QHBoxLayout;
    const std::pair<int, QString> kButtons[] = {
        {IDC_SHOWITEMS, ZQRes("F9_SHOWITEM")}, {IDC_ALLOCATE, ZQRes("F5_PROCESS")}, {IDC_CLEAR, ZQRes(QStringLiteral("WEIGHT_F7_CLEAR"))}};
    for (const auto& [id, text] : kButtons) {
        auto* b = RegisterControlT(id, new QPushButton(text, this));
        buttons->addWidget(b);
        // Written as id = id because a structured binding cannot be captured by its plain name
        // before C++20.
        connect(b, &QPushButton::clicked, this, [this, id = id] {
            if (id == IDC_SHOWITEMS)
                OnShowItems();
            else if (id == IDC_ALLOCATE)
                OnAllocate();
            else
                OnClearData();
        });
    }
    buttons->addStretch();
    lay->addLayout(buttons, 5, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CApFrmZQWeightCostView::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const int dg = digits();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQWeightCost"), 1024);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1200);
    GetDlgItemT<CBMergeEdit>(IDC_AMOUNT)->InitialNumber(0, dg);
    // The range's numbers are typed or chosen in the purchase invoices' list.
    for (int id : {IDC_FROMPO, IDC_TOPO})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(1354, ds, QString(), QStringLiteral("DocNo"), QString());
    GetDlgItemT<CBMergeEdit>(IDC_WEIGHTBY)->InitialCombo(0, {ZQRes("BY_QUANTITY"), ZQRes("BY_AMOUNTITEM")},
                                                         QStringLiteral("Description,X,150"));
    GetDlgItemT<CBMergeEdit>(IDC_METHOD)->InitialCombo(0, {ZQRes("METHOD_WEIGHT1"), ZQRes("METHOD_WEIGHT2")},
                                                       QStringLiteral("Description,X,150"));
    m_grid->SetDataSource(ds);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kColumns[c].caption), kColumns[c].width, kColumns[c].kind, QString(),
                             (kColumns[c].kind & 0x10) ? dg : c == ColBill ? 25 : 999);
    // These hidden values belong to their row. The bill's line number is needed when shares are
    // written: without it, two lines of the same item in one bill could not be told apart.
    for (const auto& [index, name] : {std::pair{int(HidRowOrder), "RowOrder"}, std::pair{int(HidBillLine), "BillLineNumber"},
                                      std::pair{int(HidBillRowOrder), "BillRowOrder"}})
        m_grid->InsertShadowColumn(index, QLatin1String(name));
    m_grid->SetLineColor(0xFFFFE6);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    // The clear has to come first: it empties the number field, which OnBeginNewRecord may then
    // fill with the next running number.
    OnClearData();
    OnBeginNewRecord();
}

QString CApFrmZQWeightCostView::storedDate() const { return ZQFormFields::StoredDate(*this, IDC_DOCDATE); }

// --- record state ----------------------------------------------------------------------------------

void CApFrmZQWeightCostView::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    if (m_number)
        m_number->ClearData();
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    // The date starts as the work date of the dialog options, or as today when none is set.
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(work.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : work);
    for (int id : {IDC_REFNO, IDC_REMARK, IDC_AMOUNT})
        GetDlgItemT<CBMergeEdit>(id)->ClearData();
    for (int id : {IDC_WEIGHTBY, IDC_METHOD})
        GetDlgItemT<CBMergeEdit>(id)->SetComboData(0);
    SetDlgItemText(IDC_STATUS, QString());
    m_grid->DeleteContents();
    m_items.clear();
    GotoDlgCtrl(IDC_DOCNO);
}

void CApFrmZQWeightCostView::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // With document groups the number waits for the clerk's group.
    if (!TransConfig().docFormat.isEmpty() && TransConfig().docGroups.isEmpty())
        m_number->RunningAgain(QString());
    m_items.clear();
    // When the number field is disabled, entry starts at the reference instead.
    GotoDlgCtrl(m_number->isEnabled() ? IDC_DOCNO : IDC_REFNO);
}

void CApFrmZQWeightCostView::OnLoadData(CQRowset& rs)
{
    // Emptying first drops the rows of the document shown before; otherwise those past the new
    // one's last line would remain.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const int dg = digits();
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_REFNO, rs.GetFieldValue("RefDocNo").trimmed());
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("ExpDescription"));
    ZQFormFields::SetNumber(*this, IDC_AMOUNT, rs.GetFieldValueDouble(QStringLiteral("WeightAmount")), dg);
    SetDlgItemText(IDC_FROMPO, rs.GetFieldValue("FROMPO").trimmed());
    SetDlgItemText(IDC_TOPO, rs.GetFieldValue("TOPO").trimmed());
    GetDlgItemT<CBMergeEdit>(IDC_WEIGHTBY)->SetComboData(rs.GetFieldValueInt(QStringLiteral("WeightBy")));
    GetDlgItemT<CBMergeEdit>(IDC_METHOD)->SetComboData(rs.GetFieldValueInt(QStringLiteral("WeightCostType")));
    CQRowset lines(DataSource());
    // The left join keeps a line whose purchase invoice is gone; it just shows no date. The order
    // of the columns matters, since they are read by number below.
    if (lines.Open(QStringLiteral("SELECT l.BuyDocNo, h.DocDate, l.ExpDescription, l.ItemCode, l.ItemQty, l.ItemAmount, l.Amount,"
                                  " l.RowOrder, l.BillLineNumber, l.BillRowOrder FROM ZQWeightCostSub l"
                                  " LEFT JOIN ZQAPInvoice h ON h.DocNo = l.BuyDocNo WHERE l.ExpCostNo = ? ORDER BY l.LineNumber"),
                   {no}))
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            m_grid->SetData(lines.GetFieldValue(1).trimmed(), ColBill, row);
            m_grid->SetData(lines.GetFieldValue(2), ColDate, row);
            m_grid->SetData(lines.GetFieldValue(3), ColDesc, row);
            m_grid->SetData(lines.GetFieldValue(4).trimmed(), ColItem, row);
            // Grid columns 4 to 6 take selected columns 5 to 7: quantity, value and share.
            for (int c = ColQty; c <= ColShare; ++c)
                m_grid->SetData(shown(lines.GetFieldValueDouble(c + 1), dg), c, row);
            // Hidden columns 0 to 2 take selected columns 8 to 10: RowOrder, BillLineNumber and
            // BillRowOrder.
            for (int h = HidRowOrder; h <= HidBillRowOrder; ++h)
                m_grid->SetShadowData(lines.GetFieldValue(8 + h).trimmed(), h, row);
            m_grid->AppendRow();
        }
    ShowDocStatus(rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0, 0, 1.0);
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the lines -------------------------------------------------------------------------------------

void CApFrmZQWeightCostView::fillRow(int row, CQRowset& line)
{
    const int dg = digits();
    // Positions follow kLines: 1 bill, 2 date, 3 item, 4 quantity, 5 amount, 6 home amount, 7 line
    // number, 8 row order. A change to that select has to be followed here and in placeLines,
    // which reads 1 and 7.
    const double home = line.GetFieldValueDouble(6);
    m_grid->SetData(line.GetFieldValue(1).trimmed(), ColBill, row);
    m_grid->SetData(line.GetFieldValue(2), ColDate, row);
    m_grid->SetData(QString(), ColDesc, row);
    m_grid->SetData(line.GetFieldValue(3).trimmed(), ColItem, row);
    m_grid->SetData(shown(line.GetFieldValueDouble(4), dg), ColQty, row);
    // A line in a foreign currency is valued in home money.
    m_grid->SetData(shown(home > 0 ? home : line.GetFieldValueDouble(5), dg), ColValue, row);
    // The share stays empty until OnAllocate or the clerk fills it, so a line added after an
    // allocation has no part in the cost until the allocation is run again.
    m_grid->SetData(QString(), ColShare, row);
    m_grid->SetShadowData(QString(), HidRowOrder, row);
    m_grid->SetShadowData(line.GetFieldValue(7).trimmed(), HidBillLine, row);
    m_grid->SetShadowData(line.GetFieldValue(8).trimmed(), HidBillRowOrder, row);
}

// Puts the purchase lines a condition finds into the grid and returns how many were placed; 0
// stands for a failed read as well as for nothing new. With insert, the lines start at the given
// row and push those below down; without it they go to the end, and the callers pass the record
// count as row. The condition is joined to the closing AND of kLines, so it must not be empty.
int CApFrmZQWeightCostView::placeLines(int row, const QString& where, const QVariantList& params, const QString& order,
                                       bool insert)
{
    // A purchase line is in the grid once: the same bill and line number are not taken again.
    QSet<QString> taken;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (r != row && !m_grid->GetData(ColBill, r).trimmed().isEmpty())
            taken.insert(m_grid->GetData(ColBill, r).trimmed() + QLatin1Char('\t') + m_grid->GetShadowData(HidBillLine, r).trimmed());
    CQRowset rs(DataSource());
    if (!rs.Open(QLatin1String(kLines) + where + QStringLiteral(" ORDER BY ") + order, params))
        return 0;
    int placed = 0;
    // While the counter is above 0, FillFromBill returns at once, so a commit reported for a cell
    // filled here does not start another fill.
    ++m_filling;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString key = rs.GetFieldValue(1).trimmed() + QLatin1Char('\t') + rs.GetFieldValue(7).trimmed();
        if (taken.contains(key))
            continue;
        taken.insert(key);
        // Skipped lines do not count, so no gaps arise: from row 3, three new lines go to rows 3,
        // 4 and 5.
        int at = row + placed;
        // A typed row at or past the record count has no rows below to push down, so its lines are
        // appended like those of a range.
        if (!insert || at >= m_grid->GetRecordCount()) {
            at = m_grid->GetRecordCount();
            fillRow(at, rs);
            m_grid->AppendRow();
        } else {
            // The first line takes the typed row; the others are put in below it.
            if (placed > 0)
                m_grid->InsertRow(at);
            fillRow(at, rs);
        }
        ++placed;
    }
    --m_filling;
    m_grid->Redraw();
    return placed;
}

// Replaces a typed bill number with the bill's lines. A bill that is unknown, cancelled, awaiting
// its goods or already wholly in the grid places nothing; the typed row is then blanked and the
// clerk is told.
int CApFrmZQWeightCostView::FillFromBill(int row)
{
    if (m_filling)
        return 1;
    const QString bill = m_grid->GetData(ColBill, row).trimmed();
    if (bill.isEmpty())
        return 0;
    const int placed =
        placeLines(row, QStringLiteral("s.DocNo = ?"), {bill}, QStringLiteral("s.DocNo, h.DocDate, s.ItemCode, s.UnitCode"), true);
    if (placed == 0) {
        for (int c = ColBill; c <= ColShare; ++c)
            m_grid->SetData(QString(), c, row);
        ZQUi().MessageBox(this, ZQRes("WEIGHT_NO_LINES"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    }
    return placed;
}

// Takes the bills one by one and asks for the record count anew each time, as the grid may have
// grown. A bill that adds nothing is passed over without a message, unlike a typed one.
int CApFrmZQWeightCostView::AppendBills(const QStringList& bills)
{
    int placed = 0;
    for (const QString& bill : bills)
        placed += placeLines(m_grid->GetRecordCount(), QStringLiteral("s.DocNo = ?"), {bill},
                             QStringLiteral("s.DocNo, h.DocDate, s.ItemCode, s.UnitCode"), false);
    return placed;
}

void CApFrmZQWeightCostView::OnBillLookup()
{
    QStringList inGrid;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(ColBill, r).trimmed().isEmpty())
            inGrid << ZQQuote(m_grid->GetData(ColBill, r).trimmed());
    inGrid.removeDuplicates();
    QString filter = QStringLiteral("ZQAPInvoice.IsCancel = 0 AND COALESCE(ZQAPInvoice.GRIRBillStatus, 0) <> 2");
    // The picker takes its filter as text, so the numbers were quoted above. The condition is
    // added just for a filled list, since an empty NOT IN () is not standard SQL.
    if (!inGrid.isEmpty())
        filter += QStringLiteral(" AND ZQAPInvoice.DocNo NOT IN (%1)").arg(inGrid.join(QLatin1Char(',')));
    CMyMultiSelect picker(this);
    picker.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QStringLiteral("PurchaseConfig")) || rs.IsEOF())
        return;
    // The numbers are copied out and the rowset is closed before AppendBills opens rowsets of its
    // own on the same data source.
    QStringList bills;
    for (; !rs.IsEOF(); rs.FetchRow())
        bills << rs.GetFieldValue("DocNo").trimmed();
    rs.Close();
    AppendBills(bills);
}

// Without a first bill nothing is fetched; a first bill alone gives its own lines; with both, the
// range includes its two ends. The numbers compare as text, so PO10 lies between PO1 and PO2.
int CApFrmZQWeightCostView::OnShowItems()
{
    const QString from = GetDlgItemText(IDC_FROMPO).trimmed(), to = GetDlgItemText(IDC_TOPO).trimmed();
    if (from.isEmpty())
        return 0;
    return to.isEmpty() ? placeLines(m_grid->GetRecordCount(), QStringLiteral("s.DocNo = ?"), {from},
                                     QStringLiteral("s.DocNo, s.LineNumber, s.ItemCode"), false)
                        : placeLines(m_grid->GetRecordCount(), QStringLiteral("s.DocNo BETWEEN ? AND ?"), {from, to},
                                     QStringLiteral("s.DocNo, s.LineNumber, s.ItemCode"), false);
}

void CApFrmZQWeightCostView::OnBillRangeLookup(int id)
{
    auto* field = GetDlgItemT<CBMergeEdit>(id);
    if (!field)
        return;
    // The purchase invoices' find list; settings that name no table or columns list the invoices by number and date.
    CQRowset rs(DataSource());
    ZQFindConfig cfg;
    if (!ZQLoadFindConfig(DataSource(), QStringLiteral("PurchaseConfig"), cfg))
        cfg.key = QStringLiteral("PurchaseConfig");
    if (cfg.mainTable.isEmpty() && cfg.joinTable.isEmpty())
        cfg.mainTable = cfg.joinTable = QStringLiteral("ZQAPInvoice");
    if (cfg.sortBy.isEmpty())
        cfg.sortBy = QStringLiteral("ZQAPInvoice.DocNo");
    // Inside this loop field is a column's name and hides the edit control of the same name, which
    // is meant again after the loop.
    if (cfg.columns.isEmpty())
        for (const auto& [field, caption] : {std::pair{"ZQAPInvoice.DocNo", "DOCNO"}, std::pair{"ZQAPInvoice.DocDate", "DOCDATE"}})
            cfg.columns.append(ZQFindColumn{QLatin1String(field), ZQRes(caption), QString(), 110});
    CExQList list(this);
    // The filter keeps out invoices awaiting their goods; a cancelled one chosen as an end of the
    // range still gives no lines, as kLines drops them.
    list.SetExFilter(QStringLiteral("COALESCE(ZQAPInvoice.GRIRBillStatus, 0) <> 2"));
    if (!list.BrowseConfig(rs, cfg) || rs.IsEOF())
        return;
    field->SetData(rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
}

bool CApFrmZQWeightCostView::OnCommand(int id)
{
    if (id != CMD_FUNCTION_MENU)
        return false;
    const QStringList texts = {ZQRes("F5_PROCESS"), ZQRes(QStringLiteral("WEIGHT_F7_CLEAR")), ZQRes("F9_SHOWITEM"),
                               ZQRes(QStringLiteral("WEIGHT_F12_UPDATE"))};
    // The popup opens up and left of the cursor: 150 to the left, and 17 for each text plus one
    // more, so 85 up for the four entries.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * (int(texts.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,200"), texts);
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    // The cases are positions in texts, so an entry put in between shifts those behind it.
    switch (popup.GetSelIndex()) {
    case 0: OnAllocate(); break;
    case 1: OnClearData(); break;
    case 2: OnShowItems(); break;
    case 3: OnUpdateAllBills(); break;
    default: break;
    }
    return true;
}

void CApFrmZQWeightCostView::contextMenuEvent(QContextMenuEvent*) { OnCommand(CMD_FUNCTION_MENU); }

// Spreads the amount over the rows that name a bill, by quantity or by value, and shows the
// totals. It works out each share anew, so shares typed by hand are replaced; nothing is stored
// until the save.
void CApFrmZQWeightCostView::OnAllocate()
{
    const int dg = digits();
    const double amount = ZQFormFields::Number(*this, IDC_AMOUNT, dg);
    const QString remark = GetDlgItemText(IDC_REMARK);
    double qty = 0, value = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(ColBill, r).trimmed().isEmpty()) {
            qty += cellNumber(*m_grid, ColQty, r);
            value += cellNumber(*m_grid, ColValue, r);
        }
    // With no choice made the index is not ByAmount, so the quantity is the basis, which agrees
    // with the 0 that OnWriteHeader then stores.
    const bool byQty = GetDlgItemT<CBMergeEdit>(IDC_WEIGHTBY)->GetComboIndex() != ByAmount;
    const int basisCol = byQty ? ColQty : ColValue;
    const double basis = byQty ? qty : value;
    double sum = 0, given = 0;
    // The last row that names a bill takes what the rounding of the others left.
    int last = m_grid->GetRecordCount() - 1;
    while (last >= 0 && m_grid->GetData(ColBill, last).trimmed().isEmpty())
        --last;
    for (int r = 0; r <= last; ++r) {
        if (m_grid->GetData(ColBill, r).trimmed().isEmpty())
            continue;
        // An amount of 100 over three rows of quantity 1 at two decimals gives 33.33 and 33.33,
        // and the last row gets 100 - 66.66 = 33.34. With a basis of 0 the other rows get 0 and
        // the last one the whole amount.
        double share = basis != 0 ? ZQRound(cellNumber(*m_grid, basisCol, r) / basis * 100 * amount * 0.01, dg) : 0.0;
        if (r == last)
            share = ZQRound(amount - sum, dg);
        else
            sum += share;
        given += share;
        m_grid->SetData(shown(share, dg), ColShare, r);
        // The form's remark fills just the rows without a description; one typed on a row stays.
        if (m_grid->GetData(ColDesc, r).trimmed().isEmpty())
            m_grid->SetData(remark, ColDesc, r);
    }
    QString told = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(ZQRes("SUM_QTITY"), shown(qty, ZQApp().QtyPoint), ZQRes("SUM_COST"), shown(value, dg),
                            ZQRes("SUM_ALL"), shown(given, dg));
    // The spread cost goes into the goods' value but the spreading makes no
    // voucher: where the stock account follows the goods, the clerk is told
    // to take the cost to it, or the account and the stock's value part.
    if (ZQApp().InventoryMethod == 1 && given != 0)
        told += QLatin1Char('\n') + ZQRes("WEIGHT_NO_VOUCHER");
    SetDlgItemText(IDC_STATUS, told);
    m_grid->Redraw();
}

bool CApFrmZQWeightCostView::onGrid(int code, int col, int row)
{
    // A bill number is replaced by its lines as soon as it is committed. A typed share starts no
    // recount here; it is first checked against the amount in ConfirmSaveData.
    if (code == GN_CELL_COMMITTED && col == ColBill)
        FillFromBill(row);
    else if (code == GN_PICK && col == ColBill)
        OnBillLookup();
    return true;
}

// --- the update of all bills -----------------------------------------------------------------------

int CApFrmZQWeightCostView::OnUpdateAllBills()
{
    // The update has a right of its own, asked before anything else, since it rewrites the
    // purchase lines of all stored allocations and not just those of the one on the form.
    if (!ZQApp().IsMenuEnable(kUpdateAllRight, QStringLiteral("IsMake"))) {
        ShowNoRight();
        return 0;
    }
    if (ZQUi().MessageBox(this, ZQRes("WEIGHT_UPDATE_ALL"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    QString error;
    // One transaction covers all the lines, so a failed update leaves the former costs in place.
    const bool done = ZQRunInTransaction(&DataSource(), error, [](CQDataSource& ds) {
        QList<Share> shares;
        // A purchase line may stand in several allocations; the sum over its bill, line number and
        // item joins their shares into one figure.
        if (!readShares(ds,
                        QStringLiteral("SELECT BuyDocNo, BillLineNumber, ItemCode, SUM(Amount) FROM ZQWeightCostSub"
                                       " GROUP BY BuyDocNo, BillLineNumber, ItemCode ORDER BY BuyDocNo, BillLineNumber, ItemCode"),
                        {}, shares))
            return false;
        // Sets the total where a save adds a difference, so a SumOfExpCost that drifted from the
        // allocations is brought back to them, and a second run changes nothing. Purchase lines
        // that no allocation names keep what they hold.
        for (const Share& s : std::as_const(shares))
            if (ds.Execute(QStringLiteral("UPDATE ZQAPInvoiceSub SET SumOfExpCost = ? WHERE DocNo = ? AND ItemCode = ? AND LineNumber = ?"),
                           {s.amount, s.bill, s.item, s.line})
                < 0)
                return false;
        return true;
    });
    if (!done) {
        ZQUi().MessageBox(this, ZQRes("WEIGHT_UPDATE_FAILED"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    AddUserLogBook(ZQRes("WEIGHT_UPDATE_ALL_LOG"), 0, 1, IDD, storedDate(), QString(), 0);
    return 1;
}

// --- checks and the save ---------------------------------------------------------------------------

int CApFrmZQWeightCostView::ConfirmSaveData()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NOTDOCNO"), IDC_DOCNO), 0;
    bool any = false;
    for (int r = 0; r < m_grid->GetRecordCount() && !any; ++r)
        any = !m_grid->GetData(ColBill, r).trimmed().isEmpty();
    if (!any) {
        ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NO_DETAIL"));
        m_grid->Select(ColBill, 0);
        return 0;
    }
    // The shares the bills take add up to the cost spread, no more and no less.
    const int dg = digits();
    // Counts the same rows that OnWriteLines stores, those naming a bill. Shares of 33.33 typed
    // three times for an amount of 100 make 99.99 and are refused.
    double shares = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(ColBill, r).trimmed().isEmpty())
            shares += cellNumber(*m_grid, ColShare, r);
    const double amount = ZQFormFields::Number(*this, IDC_AMOUNT, dg);
    if (!IsDoubleEqual(ZQRound(shares, dg), amount, dg)) {
        ZQFormFields::Refuse(this, *this, ZQRes("WEIGHTCOST_SHARES_UNEQUAL").arg(shown(ZQRound(shares, dg), dg), shown(amount, dg)),
                             IDC_AMOUNT);
        return 0;
    }
    // A stored document that keeps its number skips the check, which would otherwise meet the
    // document's own number.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

// A form that shows no stored record is refused; otherwise the clerk's answer decides.
int CApFrmZQWeightCostView::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_DELETE")), 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CApFrmZQWeightCostView::DocumentValues(ZQDocValues& v)
{
    // The base goes first, so that the number, date and description set here are the ones that
    // remain.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docNo = m_number->GetData().trimmed();
    v.docDate = storedDate();
    v.description = GetDlgItemText(IDC_REMARK);
}

// Undoes a stored allocation: takes each share off its purchase line, then deletes the
// allocation's lines. The order matters, as those lines are the record of what has to be taken
// off.
bool CApFrmZQWeightCostView::takeStoredShares(ZQDocRoad& road, const QString& docNo)
{
    CQDataSource& ds = road.DataSource();
    QList<Share> shares;
    if (!readShares(ds,
                    QStringLiteral("SELECT BuyDocNo, BillLineNumber, ItemCode, Amount FROM ZQWeightCostSub WHERE ExpCostNo = ?"
                                   " ORDER BY LineNumber"),
                    {docNo}, shares))
        return false;
    for (const Share& s : std::as_const(shares)) {
        if (!moveShare(ds, s.bill, s.line, s.item, -s.amount))
            return false;
        // Noted even if the changed document no longer holds the item, because its cost changes
        // too and it has to be costed again.
        m_items << s.item;
        m_storedTotal += s.amount;
    }
    return ds.Execute(QStringLiteral("DELETE FROM ZQWeightCostSub WHERE ExpCostNo = ?"), {docNo}) >= 0;
}

bool CApFrmZQWeightCostView::OnTakeBack(ZQDocRoad& road)
{
    // List and totals start from nothing, as an earlier save that failed may have left values
    // behind. The lines are taken back by the stored number, since the one on the form may have
    // been changed.
    m_items.clear();
    m_storedTotal = m_newTotal = 0;
    return road.IsNew() || takeStoredShares(road, road.StoredNo());
}

bool CApFrmZQWeightCostView::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int dg = digits();
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("RefDocNo"), GetDlgItemText(IDC_REFNO).trimmed());
    f.AddFieldForSave(QStringLiteral("ExpDescription"), GetDlgItemText(IDC_REMARK));
    // Having no choice gives a negative index, which is stored as 0, the first entry.
    f.AddFieldForSave(QStringLiteral("WeightBy"), std::max(0, GetDlgItemT<CBMergeEdit>(IDC_WEIGHTBY)->GetComboIndex()));
    f.AddFieldForSave(QStringLiteral("WeightAmount"), ZQFormFields::Number(*this, IDC_AMOUNT, dg), dg);
    f.AddFieldForSave(QStringLiteral("FROMPO"), GetDlgItemText(IDC_FROMPO).trimmed());
    f.AddFieldForSave(QStringLiteral("TOPO"), GetDlgItemText(IDC_TOPO).trimmed());
    f.AddFieldForSave(QStringLiteral("WeightCostType"), std::max(0, GetDlgItemT<CBMergeEdit>(IDC_METHOD)->GetComboIndex()));
    return true;
}

bool CApFrmZQWeightCostView::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int dg = digits();
    const int method = std::max(0, GetDlgItemT<CBMergeEdit>(IDC_METHOD)->GetComboIndex());
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString bill = m_grid->GetData(ColBill, r).trimmed();
        if (bill.isEmpty())
            continue;
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        // Thousands separators are removed first, since toInt turns a text such as 1,024 into 0.
        const int line = m_grid->GetShadowData(HidBillLine, r).remove(QLatin1Char(',')).toInt();
        const double share = ZQRound(cellNumber(*m_grid, ColShare, r), dg);
        CMakeSQLScript f;
        f.AddFieldForSave(QStringLiteral("ExpCostNo"), road.DocNo());
        f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
        f.AddFieldForSave(QStringLiteral("RefDocNo"), GetDlgItemText(IDC_REFNO).trimmed());
        f.AddFieldForSave(QStringLiteral("BuyDocNo"), bill);
        f.AddFieldForSave(QStringLiteral("ExpDescription"), m_grid->GetData(ColDesc, r));
        f.AddFieldForSave(QStringLiteral("ItemCode"), item);
        f.AddFieldForSave(QStringLiteral("ItemQty"), cellNumber(*m_grid, ColQty, r), dg);
        f.AddFieldForSave(QStringLiteral("ItemAmount"), cellNumber(*m_grid, ColValue, r), dg);
        f.AddFieldForSave(QStringLiteral("Amount"), share, dg);
        // The grid row serves as line number, so a blank row leaves a gap while the order is kept.
        f.AddFieldForSave(QStringLiteral("LineNumber"), r);
        f.AddFieldForSave(QStringLiteral("WeightCostType"), method);
        f.AddFieldForSave(QStringLiteral("BillLineNumber"), line);
        f.AddFieldForSave(QStringLiteral("BillRowOrder"), m_grid->GetShadowData(HidBillRowOrder, r).remove(QLatin1Char(',')).toLongLong());
        // A line that is not written fails the whole save: no share is left half added.
        if (f.InsertDB(ds, QStringLiteral("ZQWeightCostSub")) != 1 || !moveShare(ds, bill, line, item, share))
            return ZQSide::Fail(ds);
        m_items << item;
        m_newTotal += share;
    }
    return true;
}

bool CApFrmZQWeightCostView::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // An item may be noted from the stored lines and again from the new ones; one entry is enough
    // for the queue.
    m_items.removeDuplicates();
    // Items that keep no stock (services, kind 1 and 7) are not costed.
    QStringList stocked;
    for (const QString& item : std::as_const(m_items)) {
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT StockType FROM ZQItem WHERE Code = ?"), {item}))
            return false;
        // An item not found in ZQItem counts as kind 0 and is queued.
        const int kind = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1);
        if (kind == 1 || kind == 7)
            continue;
        stocked << item;
    }
    // OnCommitted costs this same list, so the items without stock are left out there too.
    m_items = stocked;
    const int queueCase = road.Work() == ZQRoadWork::Delete ? kQueueDeleted : road.IsNew() ? kQueueNew : kQueueChanged;
    QString from = road.DocDate();
    // Costing starts at the earlier of the two dates: a document moved from the 3rd to the 10th
    // still changes costs from the 3rd on.
    if (!road.StoredDate().isEmpty() && (from.isEmpty() || road.StoredDate() < from))
        from = road.StoredDate();
    for (const QString& item : std::as_const(m_items))
        if (!QueueStockProcess(ds, item, from, kQueuePurchaseInvoice, queueCase, 0, true))
            return ZQSide::Fail(ds);
    return true;
}

void CApFrmZQWeightCostView::OnCommitted(ZQDocRoad& road)
{
    // The purchases' costs follow at once when no processing service costs them.
    QString from = road.DocDate();
    if (!road.StoredDate().isEmpty() && (from.isEmpty() || road.StoredDate() < from))
        from = road.StoredDate();
    ZQDocumentRoad::CostStock(road.DataSource(), m_items, from);
    m_items.clear();
    // The spreading makes no voucher: where the stock account follows the
    // goods, what a change or a delete took off the goods (or added to them)
    // is still (or not yet) on the account, by the voucher of the cost's own
    // document. The clerk is told what to move.
    const int dg = digits();
    // With 500 stored and 300 now, the result is -200, told as WEIGHTCOST_LEFT_GOODS with 200.
    // After a delete no new shares were added, so the whole stored total is what was taken off.
    const double moved = ZQRound(m_newTotal - m_storedTotal, dg);
    if (road.IsNew() || ZQApp().InventoryMethod != 1 || IsDoubleEqual(moved, 0, dg))
        return;
    ZQUi().MessageBox(this, ZQRes(moved < 0 ? "WEIGHTCOST_LEFT_GOODS" : "WEIGHTCOST_ADDED_GOODS").arg(shown(std::fabs(moved), dg)),
                      ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// --- printing --------------------------------------------------------------------------------------

// Its lines are keyed by the allocation's number in ExpCostNo.
int CApFrmZQWeightCostView::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo").trimmed();
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT * FROM ZQWeightCostSub WHERE ExpCostNo = ? ORDER BY LineNumber"), {no}))
        return 1;
    ZQFillRowsAsStored(item, lines);
    return 1;
}

long CApFrmZQWeightCostView::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // The lines are counted for table 0; another table, an empty record and a failed read all give
    // 0.
    if (table != 0 || rs.IsEOF())
        return 0;
    CQRowset n(DataSource());
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQWeightCostSub WHERE ExpCostNo = ?"), {rs.GetFieldValue("DocNo").trimmed()})
                   && !n.IsEOF()
               ? n.GetFieldValueInt(1)
               : 0;
}

void CApFrmZQWeightCostView::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQWeightCost"));
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, IDD, storedDate(), from, m_grid->GetRecordCount());
}

// --- keys ------------------------------------------------------------------------------------------

bool CApFrmZQWeightCostView::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    // With Ctrl held the function keys are not taken, so Ctrl+F5 does not allocate. The focus is
    // tested with isAncestorOf because it sits on the edit inside the remark field, not on the
    // field itself.
    if (modifiers & Qt::ControlModifier) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && GetDlgItem(IDC_REMARK)
            && GetDlgItem(IDC_REMARK)->isAncestorOf(QApplication::focusWidget())) {
            m_grid->Select(ColBill, 0);
            return true;
        }
        return false;
    }
    switch (key) {
    case Qt::Key_PageUp: GotoDlgCtrl(m_number->isEnabled() ? IDC_DOCNO : IDC_DOCDATE); return true;
    case Qt::Key_PageDown: m_grid->Select(ColBill, 0); return true;
    case Qt::Key_F5: OnAllocate(); return true;
    case Qt::Key_F7: OnClearData(); return true;
    case Qt::Key_F9: OnShowItems(); return true;
    case Qt::Key_F12: OnUpdateAllBills(); return true;
    default: return false;
    }
}

void CApFrmZQWeightCostView::keyPressEvent(QKeyEvent* e)
{
    // A key that OnKey does not take goes on to the base form, which would otherwise lose its own
    // keys.
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}
