/*
 * Takes goods from a stock issue back into stock, as one header and its lines. Lines are keyed by
 * hand through EnterItem or copied from issues through PickIssues and AppendIssueLines, and
 * RecalcAmount then values them. On a save, ConfirmSaveData checks the form, OnWriteHeader and
 * OnWriteLines store it, and OnApply queues the stock work. The grid's visible cells and hidden
 * shadow columns are the shared state: the issue reference, the open quantity and costs the user
 * may not see live in the shadows. lotsBack serves both RecalcAmount and OnWriteLines, so the
 * value shown and the value stored follow the same lot costs.
 */
#include "CICFrmStockIssueRet.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "ZQInquiryHelpers.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQStockDocs.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICFrmStockIssueRet);

namespace {

using IssueReturnForm = CICFrmStockIssueRet;

// buildHeader, initHeader and clearHeader work from this one table. The hidden issue number is not
// in it, so the code that clears or loads the form has to handle that control by itself.
const CICStockDocForm::Field kIssueReturnFields[] = {
    {IssueReturnForm::IDC_DOCNO, IssueReturnForm::FNumber, "DOCNO", 0, 0},
    {IssueReturnForm::IDC_DOCDATE, IssueReturnForm::FDate, "DOCDATE", 0, 2},
    {IssueReturnForm::IDC_DEPART, IssueReturnForm::FLink, "DEPARTCODE", 1, 0, "ZQDepartment"},
    {IssueReturnForm::IDC_PROJECT, IssueReturnForm::FLink, "PROJECTCODE", 1, 2, "ZQProject"},
    {IssueReturnForm::IDC_ALLOCATE, IssueReturnForm::FLink, "ALLOCATECODE", 2, 0, "ZQAllocate"},
    {IssueReturnForm::IDC_PERSON, IssueReturnForm::FLink, "PERSONCODE2", 2, 2, "ZQSale"},
    {IssueReturnForm::IDC_REMARK, IssueReturnForm::FRemark, "REMARK", 3, 0},
};

// The order must match the Col enum, because OnInitialUpdate indexes a copy of this table by
// ColQty, ColCost, ColTotal and ColAmount. The zero decimals of those four columns are
// placeholders that it replaces with the program's settings.
const CICStockDocForm::Column kIssueReturnColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1},   {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 80, GRID_LIST, -1},
    {"SHELF", 80, GRID_LIST, -1},      {"UINTCODE", 70, GRID_LIST, -1},         {"ITEMQTY", 80, GRID_NUMBER, 0},
    {"UNITCOST", 90, GRID_NUMBER, 0},  {"RETURN_COST", 100, GRID_NUMBER, 0},    {"AMOUNT", 100, GRID_NUMBER_LOCKED, 0},
    {"ISSUEDOC", 90, GRID_TEXT_LOCKED, -1},
};
// A name's position is its shadow index, so the order must match the Sh enum. Code such as
// ZQLineCodesToShadows gets just the first index of a run (ShOppQty, ShColor), so the names within
// a run must also stay together and in order.
const char* const kIssueReturnShadows[] = {
    "RowOrder",    "OppositeQty", "OppositeUnit", "BarCode",       "DepartCode", "AllocateCode", "ProjectCode",
    "MyDescription", "CategoryCode", "GroupCode", "BrandCode",     "TypeCode",   "FormatCode",   "LotScript",
    "RefRowOrder", "RetQty",      "RefNo",        "StockType",     "LineNumber", "Reflinenumber", "OldPrice",
    "LotNumber",   "LotExpireDate", "LotMyDesc",  "OldWHCode",     "OldShelfCode", "ColorCode",  "SizeCode",
    "StyleCode",   "HomeAmount",  "BehindIndex",  "ItemCost",      "ReturnCost"};
// This catches a name added or removed on one side alone. Two names swapped still compile, so the
// order has to be checked by eye.
static_assert(std::size(kIssueReturnShadows) == IssueReturnForm::ShReturnCost + 1);

// An issue line as it went out: its quantity and unit, what it cost, and
// the lots it took (ZQLotOut, the last taken first) less what other returns
// of it already gave back to each, with the unit cost the issue took each at.
struct IssuedLot {
    QString lot;
    // What can still be given back to the lot, and what one stock unit of it cost the issue. A
    // unit cost of 0 means the cost is unknown, and returnedLots then uses the line's average.
    double out = 0.0, unitCost = 0.0; // in the stock unit
};
// found with an empty lots list is a valid result: the issue line exists but no lot rows were read
// for it. Callers then value the goods by the line's own cost instead of by lot.
struct IssuedLine {
    bool found = false;
    double qty = 0.0, cost = 0.0;
    // For example, a line of 2 cartons whose lots took 24 pieces gives 12. It stays 0 when no lots
    // were read, which makes returnedLots answer with an empty list.
    double stockPerUnit = 0.0; // stock units the lots took per unit of the line
    QString item, unit;
    QList<IssuedLot> lots;
};

// Reads the line first and its lots second. A line that cannot be read comes back with found
// false; if the lot query fails, the line's quantity and cost are still returned. returnNo is the
// return being edited: its own earlier lots are left out of the sum given back, or saving it again
// would count its goods twice.
IssuedLine issuedLine(CQDataSource& ds, const QString& issueNo, int line, const QString& returnNo)
{
    IssuedLine out;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Qty, COALESCE(SumOfCost, 0), UnitCode, ItemCode FROM ZQStkIssueSub WHERE DocNo = ? AND LineNumber = ?"
                                " AND TransState = 0"),
                 {issueNo, line})
        || rs.IsEOF())
        return out;
    out.found = true;
    // Fields are read by position, counted from 1 in the order of the SELECT list, so a change to
    // that list must be carried over to these calls.
    out.qty = rs.GetFieldValueDouble(1);
    out.cost = rs.GetFieldValueDouble(2);
    out.unit = rs.GetFieldValue(3);
    out.item = rs.GetFieldValue(4);
    rs.Close();
    // The inner sum finds what other returns gave back to this lot, by joining lot receipts to
    // return lines through document and line number. The descending order matters as much as the
    // amounts, since returnedLots fills the lots in list order and treats the last entry as the
    // one taken first.
    if (!rs.Open(QStringLiteral("SELECT o.LotNumber, COALESCE(o.LotQty, 0) - COALESCE((SELECT SUM(m.Qty) FROM ZQLotMaster m"
                                " JOIN ZQStkIssRetSub r ON r.DocNo = m.DocNo AND r.LineNumber = m.BillLineNumber AND r.TransState = 0"
                                " WHERE m.TransType = 9 AND m.ItemCode = o.ItemCode AND m.LotNumber = o.LotNumber"
                                " AND r.IssueRefNo = o.DocNo AND r.RefLineNumber = o.BillLineNumber AND m.DocNo <> ?), 0),"
                                " COALESCE(o.LotQty, 0), COALESCE(o.CostOfLot, 0)"
                                " FROM ZQLotOut o WHERE o.TransType = 8 AND o.DocNo = ? AND o.BillLineNumber = ? ORDER BY o.RowOrder DESC"),
                 {returnNo, issueNo, line}))
        return out;
    double taken = 0.0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double lotQty = rs.GetFieldValueDouble(3);
        // The cost is divided by the full quantity the lot gave, not by what is still open. A lot
        // of 10 that cost 250 stays at 25 a unit after 4 have come back.
        out.lots.append({rs.GetFieldValue(1), rs.GetFieldValueDouble(2), lotQty > 0.0 ? rs.GetFieldValueDouble(4) / lotQty : 0.0});
        // Sums the full lot quantities too, so that stockPerUnit stays the same however much has
        // already been returned.
        taken += lotQty;
    }
    if (out.qty > 0.0)
        out.stockPerUnit = taken / out.qty;
    return out;
}

// A return line's quantity in its own unit as the issue line's unit counts
// it, by the item's packing (6 pieces are half a carton); 0 where either
// unit's packing is unknown.
double inIssueUnits(CQDataSource& ds, const IssuedLine& from, const QString& unit, double qty)
{
    // The same unit needs no packing data, so such a line converts even when the item's packing is
    // unknown.
    if (unit == from.unit)
        return qty;
    QString own = unit, issued = from.unit;
    const double ownRate = ConvertToBaseUnitQty(ds, from.item, own, 1.0, 9);
    const double issuedRate = ConvertToBaseUnitQty(ds, from.item, issued, 1.0, 9);
    // With 12 pieces to a carton, 2 cartons against an issue line in pieces give 2 * 12 / 1 = 24.
    // The result 0 for unknown packing makes returnedLots return nothing rather than a wrong
    // quantity.
    return ownRate > 0.0 && issuedRate > 0.0 ? qty * ownRate / issuedRate : 0.0;
}

// Goods given back to an issue line, qty in the issue line's unit, go back into the lots
// the issue took, the last taken first (what exceeds the lots into the one
// taken first), each at the cost at which the issue took that lot: a whole
// return gives the lots back as they were, at what they went out at. Each
// lot with its quantity in the stock unit and its value; empty when the line
// took no lots.
using ReturnedLot = CICFrmStockIssueRet::ReturnedLot;
// Suppose the issue took 6 from lot A at 25 and then 4 from lot B at 30, so the list holds B, A. A
// return of 7 in the stock unit puts 4 into B for 120 and 3 into A for 75, together 195. A return
// of 12 puts 4 into B and 8 into A.
QList<ReturnedLot> returnedLots(const IssuedLine& from, double qty, int amountPoint)
{
    QList<ReturnedLot> back;
    // These tests also protect the division below, which needs a line quantity and a stock ratio
    // above zero.
    if (!from.found || from.lots.isEmpty() || from.qty <= 0.0 || qty <= 0.0 || from.stockPerUnit <= 0.0)
        return back;
    // A lot the issue took at no known cost comes back at the line's.
    const double lineUnit = from.cost / (from.qty * from.stockPerUnit);
    // From here on quantities are in the stock unit, the unit in which the lots are kept.
    double left = qty * from.stockPerUnit;
    // The small tolerance keeps a rounding remainder of the subtraction from creating one more lot
    // with almost nothing in it.
    for (int i = 0; i < from.lots.size() && left > 0.0000001; ++i) {
        const bool last = i + 1 == from.lots.size();
        // A lot to which other returns gave more than it had shows a negative rest, which counts
        // as 0 here. The last entry takes whatever is left, even beyond its own rest, so the whole
        // quantity finds a lot.
        const double take = last ? left : std::min(left, std::max(0.0, from.lots.at(i).out));
        if (take <= 0.0)
            continue;
        const double unitCost = from.lots.at(i).unitCost > 0.0 ? from.lots.at(i).unitCost : lineUnit;
        // Rounding is done per lot, and valueOf adds the rounded values. The line's amount
        // therefore equals the sum of what the lots receive, with no difference from rounding a
        // total.
        back.append({from.lots.at(i).lot, take, ZQRound(take * unitCost, amountPoint)});
        left -= take;
    }
    return back;
}

double valueOf(const QList<ReturnedLot>& back)
{
    double v = 0.0;
    for (const ReturnedLot& r : back)
        v += r.value;
    return v;
}

// The sum is in the stock unit. OnWriteLines divides it by the line's quantity to learn how many
// stock units one unit of the line makes.
double stockQty(const QList<ReturnedLot>& back)
{
    double q = 0.0;
    for (const ReturnedLot& r : back)
        q += r.stockQty;
    return q;
}

} // namespace

CICFrmStockIssueRet::CICFrmStockIssueRet() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_CANCEL, CMD_KEYS_MENU, CMD_RECUR});
    SetFormTitle(QStringLiteral("80005$รับคืนสินค้า,วัตถุดิบ"));
    SetConfigKey(QStringLiteral("ICStkIssueRetConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkIssueRet"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkIssRetSub"));
    ZQRegisterStockDocVouchers();
    // This declaration names what the document road handles besides the header: lines, serials,
    // lots, GL lines, the source issues, the stock queue, the voucher and the log.
    // ZQIssueReturnRule is also what openInBase gets when lines are loaded or copied, so the limit
    // on a line and the link to the issues rest on one rule.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkIssueRet"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkIssRetSub")})
                    .Serials(kSerialKind)
                    .Lots(kLotKind)
                    .GLLines()
                    .TakesFrom(ZQIssueReturnRule(), QStringLiteral("ZQStkIssRetSub"))
                    .Stock(kQueueStockIssueReturn, QStringLiteral("ZQStkIssRetSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmStockIssueRet::~CICFrmStockIssueRet() = default;

void CICFrmStockIssueRet::buildControls()
{
    QGridLayout* lay = buildHeader(kIssueReturnFields, int(std::size(kIssueReturnFields)), 5);
    // The issue the return was first made from: kept, not shown.
    auto* issue = RegisterControlT(IDC_ISSUENO, new CBMergeEdit(this, IDC_ISSUENO));
    // The hidden value is still in use: it is stored in the header's IssueRefNo, and OnWriteLines
    // gives it to lines that name no issue of their own.
    issue->hide();
    auto* pick = RegisterControlT(IDC_PICK, new QPushButton(ZQRes("!F3_STKISSUE"), this));
    connect(pick, &QPushButton::clicked, this, [this] { PickIssues(); });
    lay->addWidget(pick, 4, 3);
}

void CICFrmStockIssueRet::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    initHeader(kIssueReturnFields, int(std::size(kIssueReturnFields)), QStringLiteral("ZQStkIssueRet"));
    // The table is copied because decimals and locks depend on the program's settings and on the
    // user, while the shared constant must stay unchanged.
    CICStockDocForm::Column columns[std::size(kIssueReturnColumns)];
    std::copy(std::begin(kIssueReturnColumns), std::end(kIssueReturnColumns), columns);
    columns[ColQty].decimals = app.QtyPoint;
    columns[ColCost].decimals = app.CostPoint;
    columns[ColTotal].decimals = columns[ColAmount].decimals = app.AmountPoint;
    // Costs are typed only by users who may see them.
    if (!costsShown())
        columns[ColCost].kind = columns[ColTotal].kind = GRID_NUMBER_LOCKED;
    initGrid(columns, int(std::size(columns)), kIssueReturnShadows, int(std::size(kIssueReturnShadows)));
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ShStockType}, "80005");
    enterToLines(IDC_REMARK);
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    addLineCodeFields();
    AddCanEditField(QStringLiteral("PersonCode"), QStringLiteral("PERSONCODE2"));
    // Clearing comes after the header, grid and lists are set up, because it works on those
    // controls. The form then opens as an empty new return.
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStockIssueRet::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // clearHeader does not reach this control. A number left from the previous document would be
    // stored as the source issue of the next one.
    SetDlgItemText(IDC_ISSUENO, QString());
    clearHeader(kIssueReturnFields, int(std::size(kIssueReturnFields)));
    // Both GL settings are written by OnWriteHeader, so they are reset together with the fields;
    // otherwise a new return would inherit the voucher choice of the document shown before it.
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), kFormatGroup);
}

void CICFrmStockIssueRet::OnLoadData(CQRowset& rs)
{
    // Clearing first means that a row without a document number leaves an empty form instead of
    // the previous document.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_ISSUENO, rs.GetFieldValue("IssueRefNo"));
    SetDlgItemText(IDC_ALLOCATE, rs.GetFieldValue("AllocateCode"));
    SetDlgItemText(IDC_PROJECT, rs.GetFieldValue("ProjectCode"));
    SetDlgItemText(IDC_PERSON, rs.GetFieldValue("PersonCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData"));
    GLFormat = rs.GetFieldValue("GLFormat");
    // The state must be read before the lines, because loadLines selects the stored lines by the
    // value returned here.
    const int transState = loadDocState(rs, IDC_DOCDATE);
    loadLines(no, transState);
    ZQLineCodesFollowHeader(*m_grid, ShDepart, {headerCode(IDC_DEPART), headerCode(IDC_ALLOCATE), headerCode(IDC_PROJECT)});
    if (!IsRecallMode()) {
        LoadSerialTrans(kSerialKind, no);
        LoadGLTrans(no, kSource);
    }
    // State 1 is a confirmed return and state 2 a cancelled one, the same values on which
    // ConfirmSaveData refuses to save.
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

void CICFrmStockIssueRet::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkIssRetSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    // Each pass fills the row at the current index and then appends one, so the index and the grid
    // have to advance together. Leaving the loop body early would break that step.
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
        const QString issue = rs.GetFieldValue("IssueRefNo");
        const int refLine = rs.GetFieldValueInt(QStringLiteral("RefLineNumber"));
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
        // Goes through showCosts so that the stored costs reach the shadows even when the user may
        // not see them. A later save reads them from there and keeps them.
        showCosts(row, rs.GetFieldValueDouble(QStringLiteral("Price")), rs.GetFieldValueDouble(QStringLiteral("ReturnCost")));
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        m_grid->SetData(issue, ColIssue, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQStockLineCodes, rs);
        // A loaded line may come back up to its own quantity and what its
        // issue line still has open, in the item's base unit.
        if (!issue.isEmpty())
            m_grid->SetShadowData(openInBase(ZQIssueReturnRule(), issue, refLine, item, rs.GetFieldValue("UnitCode"), qty), ShRetQty, row);
        // The visible ColIssue cell is for display. RecalcAmount, lotsBack, the quantity limit and
        // the save all read the issue number from this shadow, so both must be set.
        m_grid->SetShadowData(issue, ShRefNo, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        // EditLineSerials uses the stored line number as its key, so a loaded line finds its
        // serials even if its place in the grid differs from the number it was saved under.
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShLineNumber, row);
        m_grid->SetShadowData(QString::number(refLine), ShRefLine, row);
        m_grid->SetShadowData(rs.GetFieldValue("WHCode"), ShOldWH, row);
        m_grid->SetShadowData(rs.GetFieldValue("ShelfCode"), ShOldShelf, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        m_grid->SetShadowData(rs.GetFieldValue("BehindIndex"), ShBehind, row);
        ZQLotInToShadows(*m_grid, row, ShLotNumber, ShLotScript, rs);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
}

// Columns other than quantity and unit cost are read with the amount decimals, which suits
// ColTotal and ColAmount. A new number column with other decimals needs its own case here.
double CICFrmStockIssueRet::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColCost ? app.CostPoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// Returns 1 to let the save go on and 0 to stop it, after telling the user why. The document is
// tested first (period, state, posting, number) and its lines after that. An empty grid row is
// skipped, as OnWriteLines skips it.
int CICFrmStockIssueRet::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (IsPeriodClosed(ds, docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && IsPostGL(1))
        return refuse(QStringLiteral("CANNOT_SAVE_POSTGL")), 0;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    // Looks for a duplicate when a stored return is given another number. The comparison ignores
    // case, so changing just the case of its own number does not count as a clash with itself.
    if (!IsNewRecord() && no.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQStkIssueRet"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no).isEmpty())
        return refuse(QStringLiteral("DOCNO_DUPLICATE"), IDC_DOCNO), 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit, ColQty}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        // Serials are required for items of stock type 2 while serial mode is on. The item code
        // \".\" is exempt from the check.
        if (item == QLatin1String(".") || !app.IsSerialMode || ZQItemDocInt(ds, item, "StockType") != 2)
            continue;
        if (const char* missing = ZQSerialShortfall(*this, item, row, cellNumber(ColQty, row))) {
            ZQUi().MessageBox(this, lineText(row, ColItem, {QString::fromLatin1(missing)}, false), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return 0;
        }
    }
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    return 1;
}

int CICFrmStockIssueRet::ConfirmDeleteData()
{
    return ZQConfirmVoucherDocDelete(*this, m_docState, IDC_DOCDATE, docDateStored());
}

void CICFrmStockIssueRet::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first; the assignments below then set this document's own.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.departCode = headerCode(IDC_DEPART);
    v.projectCode = headerCode(IDC_PROJECT);
    v.description = GetDlgItemText(IDC_REMARK);
    v.lineLocations = lineLocations(ColWH, ColShelf);
    // The source issues are collected from the lines, not from the hidden header field, since one
    // return can hold lines of several issues.
    v.sourceNumbers = {sourceNumbers(ShRefNo)};
}

bool CICFrmStockIssueRet::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    // The header keeps a single issue, the first one taken. The exact source of a line is in the
    // line's own IssueRefNo and RefLineNumber.
    f.AddFieldForSave(QStringLiteral("IssueRefNo"), headerCode(IDC_ISSUENO));
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), headerCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), headerCode(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), headerCode(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("PersonCode"), headerCode(IDC_PERSON));
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetDefaultGLFormat(DataSource(), kFormatGroup) : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    return true;
}

// Stores one record per grid row that has an item and, in lot mode, adds its lot entries with the
// same row number. False from a failed insert ends the work at once, with the remaining rows
// unwritten.
bool CICFrmStockIssueRet::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    const int serverTime = GetServerTime(ds);
    const QString headerIssue = headerCode(IDC_ISSUENO), person = headerCode(IDC_PERSON);
    // The lots of this save are gathered anew; entries left from an earlier save must not join
    // them.
    LotList.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString unit = lineCode(ColUnit, row);
        const QString issue = m_grid->GetShadowData(ShRefNo, row).trimmed();
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("PersonCode"), person);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
        l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("Qty"), cellNumber(ColQty, row));
        // Costs hidden from the user are kept in the hidden columns. Goods
        // going back into the lots their issue took are worth what those
        // lots cost the issue, as the lots receive them.
        const QList<ReturnedLot> back = lotsBack(road.DataSource(), row, road.StoredNo());
        const bool shown = costsShown();
        double price = shown ? cellNumber(ColCost, row) : MoneyValue(m_grid->GetShadowData(ShItemCost, row), app.CostPoint);
        double returnCost = shown ? cellNumber(ColTotal, row) : MoneyValue(m_grid->GetShadowData(ShReturnCost, row), app.AmountPoint);
        double amount = cellNumber(ColAmount, row);
        // The lots' value replaces whatever the cost cells hold. With lots worth 120 and 75 for a
        // quantity of 7, amount and return cost become 195 and the price 195 / 7, which is 27.86
        // at two decimals.
        if (!back.isEmpty()) {
            returnCost = amount = ZQRound(valueOf(back), app.AmountPoint);
            // The quantity cannot be zero here, because returnedLots gives an empty list for a
            // quantity of zero or less.
            price = ZQRound(amount / cellNumber(ColQty, row), app.CostPoint);
        }
        l.Add(QStringLiteral("Price"), price);
        l.Add(QStringLiteral("ReturnCost"), returnCost);
        l.Add(QStringLiteral("Amount"), amount);
        l.Add(QStringLiteral("HomeAmount"), amount);
        ZQAddLineCodes(l, *m_grid, row, ShOppQty, kZQStockLineCodes);
        l.Add(QStringLiteral("LotNumber"), m_grid->GetShadowData(ShLotNumber, row));
        l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
        l.Add(QStringLiteral("LotMyDesc"), m_grid->GetShadowData(ShLotDesc, row));
        ZQAddLineCodes(l, *m_grid, row, ShColor, kZQStyleCodes);
        // This fallback is the same as in lotsBack. The two must agree, or a line would be valued
        // by one issue and stored under another.
        l.Add(QStringLiteral("IssueRefNo"), issue.isEmpty() ? headerIssue : issue);
        l.Add(QStringLiteral("RefLineNumber"), m_grid->GetShadowData(ShRefLine, row).toInt());
        l.Add(QStringLiteral("TaxRate"), 0);
        ZQAddPackingRates(l, ds, item, unit);
        l.Add(QStringLiteral("BehindIndex"), ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime));
        // The value is 0 just for a new return in a company with IsBehindIndex on. A return saved
        // again gets 1 whatever the setting.
        l.Add(QStringLiteral("IsProcess"), behind && road.IsNew() ? 0 : 1);
        // The grid row becomes the line number, so empty rows leave gaps in the numbering.
        // AddLotLine gets the same row, and issuedLine later joins lots to return lines by that
        // number, so the two may not be numbered separately.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("MyType"), 9);
        if (l.Insert(ds, QStringLiteral("ZQStkIssRetSub")) != 1)
            return false;
        // Without lot mode the stored line is complete and no lot entry is made.
        if (!app.IsLotMode)
            continue;
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row);
        // With no issue lots to go back into, the line makes one entry from its own lot text, for
        // its full quantity and amount.
        if (back.isEmpty()) {
            AddLotLine(item, wh, shelf, freshLotText(m_grid->GetShadowData(ShLotScript, row)), cellNumber(ColQty, row), unit,
                       amount, row);
            continue;
        }
        // Turns the lots' stock quantities back into the line's unit. For 2 cartons returned as
        // lots of 18 and 6 pieces this is 24 / 2 = 12, and the entries become 1.5 and 0.5 cartons,
        // which add up to the line again.
        const double perUnit = cellNumber(ColQty, row) > 0.0 ? stockQty(back) / cellNumber(ColQty, row) : 1.0;
        // The text has the four tab-separated parts of a lot script, with the lot number first and
        // the expiry and description left blank. Each entry carries its own lot's value, so lots
        // of different cost stay apart.
        for (const ReturnedLot& r : back)
            AddLotLine(item, wh, shelf, QStringList{r.lot, QString(), QString(), QStringLiteral("-1")}.join(QLatin1Char('\t')),
                       r.stockQty / perUnit, unit, r.value, row);
    }
    return true;
}

// An empty list tells the caller to value the line another way: RecalcAmount takes a share of the
// issue line's cost, and OnWriteLines keeps the costs held in the grid. returnNo must be the
// stored number of this return, so that its own earlier lots are not counted as already given
// back.
QList<CICFrmStockIssueRet::ReturnedLot> CICFrmStockIssueRet::lotsBack(CQDataSource& ds, int row, const QString& returnNo)
{
    // Goods naming no lot, under the automatic choice, come back into the
    // lots of the issue they came from.
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const QString issue = m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty() ? headerCode(IDC_ISSUENO)
                                                                                  : m_grid->GetShadowData(ShRefNo, row).trimmed();
    const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
    // A four-part lot text with a number in it means that a lot was named for the line. That
    // choice stands, and the issue's lots are not used.
    if ((parts.size() == 4 && !parts.at(0).isEmpty()) || issue.isEmpty() || item.isEmpty())
        return {};
    // The side context is brought up to date before Lots is asked about the item.
    RefreshSideContext();
    if (!Lots.ChoosesLot(item))
        return {};
    // A line in another unit than its issue line's gives back the stock its quantity makes.
    const IssuedLine from = issuedLine(ds, issue, m_grid->GetShadowData(ShRefLine, row).toInt(), returnNo);
    return returnedLots(from, inIssueUnits(ds, from, lineCode(ColUnit, row), cellNumber(ColQty, row)), ZQApp().AmountPoint);
}

bool CICFrmStockIssueRet::OnApply(ZQDocRoad& road)
{
    // Other kinds of work, such as a delete, pass through with true, since the processing request
    // below belongs to a save.
    if (road.Work() != ZQRoadWork::Save)
        return true;
    return ZQQueueProcessDoc(road.DataSource(), road.DocNo(), 9);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockIssueRet::onGridNotify(int code, int col, int row)
{
    CZQSWinApp& app = ZQApp();
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem)
            EnterItem(row, m_grid->GetData(ColItem, row));
        break;
    // The row reported is the one after the line that was left, hence row - 1. A line left with an
    // item code but no name is entered again, which fills in its defaults.
    case GN_ROW_LEFT:
        if (ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    case GN_CELL_COMMITTED:
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            break;
        // What the issue line has open is kept in the item's base unit: the
        // line is held to it as its own unit counts it, whichever unit it is put in.
        if ((col == ColQty || col == ColUnit) && !m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty())
            boundQtyInBase(row, ColItem, ColUnit, ColQty, ShRetQty);
        if (col == ColTotal && !m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty()) {
            // The cost of goods taken from an issue stays the issue's.
            const QString old = m_grid->GetShadowData(ShReturnCost, row);
            // Both sides are rounded to the same decimals, so a difference in formatting alone is
            // not taken for a change of cost.
            if (ZQRound(cellNumber(ColTotal, row), app.CostPoint) != ZQRound(MoneyValue(old, app.CostPoint), app.CostPoint)) {
                m_grid->SetData(FormatMoneyText(MoneyValue(old, app.CostPoint), app.AmountPoint), ColTotal, row);
                ZQUi().MessageBox(this, ZQRes("NOT_EDITPRICE_ISSUE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            }
        }
        // Must follow the quantity limit and the restored cost above, because RecalcAmount reads
        // the cells those steps may have changed.
        if (col == ColQty || col == ColCost || col == ColTotal || col == ColUnit)
            RecalcAmount(row);
        break;
    case GN_LIST_OPENING:
        if (col == ColUnit) {
            unitListFilter(row);
        } else if (col == ColShelf) {
            // Shelves are narrowed to the line's warehouse. With no warehouse chosen yet, no
            // filter is set here.
            if (const QString wh = lineCode(ColWH, row); !wh.isEmpty())
                m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        }
        break;
    case GN_PICK:
        if (col == ColItem)
            findItems(row, QApplication::keyboardModifiers(), [this](int r, const QString& code) { EnterItem(r, code); });
        setDeleteMode(ShStockType);
        m_grid->Select(col, row);
        break;
    case GN_ROW_COMMAND:
        EditLineDetail(row);
        break;
    default:
        break;
    }
}

void CICFrmStockIssueRet::emptyRow(int row)
{
    ZQEmptyLine(*m_grid, row, ColUnit, ShFormat);
}

// Fills a line from the item's defaults. No cost is set here: a line keyed by hand is worth its
// quantity times the unit cost entered on it, as RecalcAmount works out.
void CICFrmStockIssueRet::EnterItem(int row, const QString& typed)
{
    CZQSWinApp& app = ZQApp();
    double qty = 0;
    QString unit;
    // The typed text can also supply a quantity and a unit, returned through the last two
    // arguments. An empty result ends the entry and leaves the defaults below unapplied.
    const QString t = typedItem(row, typed, ShStockType, [this](int r) { emptyRow(r); }, qty, unit);
    if (t.isEmpty())
        return;
    CICItemHelper helper(&DataSource());
    m_grid->SetData(t, ColItem, row);
    // A line keyed by hand comes back into the raw-material place of the item.
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(DataSource(), t, 1, app.CostPoint, unit);
    m_grid->SetData(helper.GetItemName(t), ColName, row);
    m_grid->SetData(d.whCode, ColWH, row);
    m_grid->SetData(d.shelfCode, ColShelf, row);
    m_grid->SetData(d.unitCode, ColUnit, row);
    // Written just when the entry gave a quantity, so a quantity already in the cell survives a
    // change of item.
    if (qty > 0)
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
    ZQHeaderCodesIntoLine(*m_grid, row, ShDepart, {headerCode(IDC_DEPART), headerCode(IDC_ALLOCATE), headerCode(IDC_PROJECT)});
    m_grid->SetShadowData(QString::number(d.stockType), ShStockType, row);
    ZQItemClassesIntoLine(*m_grid, DataSource(), row, ShCategory, t);
    if (d.stockType == 2)
        m_grid->SetDeleteSelectRow(2);
}

// Values a line in one of three ways. A line without an issue is quantity times unit cost. A line
// from an issue takes the cost of the lots it goes back into, and if there are none, its share of
// the issue line's cost. The first result is set at the start and stays if the issue line cannot
// be read.
void CICFrmStockIssueRet::RecalcAmount(int row)
{
    CZQSWinApp& app = ZQApp();
    // When costs are hidden the cell is blank, so the unit cost has to come from the shadow or the
    // amount would become zero.
    const double cost = costsShown() ? cellNumber(ColCost, row) : MoneyValue(m_grid->GetShadowData(ShItemCost, row), app.CostPoint);
    m_grid->SetData(FormatMoneyText(ZQRound(cellNumber(ColQty, row) * cost, app.AmountPoint), app.AmountPoint), ColAmount, row);
    // A line taken from an issue returns what its quantity cost when it went out.
    const QString issue = m_grid->GetShadowData(ShRefNo, row).trimmed();
    if (issue.isEmpty())
        return;
    // A stored return passes its own number so that its earlier lots are not held against it.
    const QString returnNo = IsNewRecord() ? QString() : CurrentKey();
    if (const QList<ReturnedLot> back = lotsBack(DataSource(), row, returnNo); !back.isEmpty()) {
        // Back into the issue's lots at what they cost it.
        const double value = ZQRound(valueOf(back), app.AmountPoint);
        showCosts(row, ZQRound(value / cellNumber(ColQty, row), app.CostPoint), value);
        m_grid->SetData(FormatMoneyText(value, app.AmountPoint), ColAmount, row);
        return;
    }
    const IssuedLine from = issuedLine(DataSource(), issue, m_grid->GetShadowData(ShRefLine, row).toInt(), returnNo);
    if (!from.found || from.qty <= 0.0)
        return;
    // In another unit than the issue line's, the goods cost what their
    // share of the issue line did: 6 pieces of a carton line half a carton.
    const QString unit = lineCode(ColUnit, row);
    // Take an issue line of 2 cartons that cost 240, with 12 pieces to a carton, and 6 pieces
    // returned. They count as 0.5 carton, the unit cost is 240 * (1 / 12) / 2 = 10 a piece, and
    // the total is 240 * 0.5 / 2 = 60.
    const double issued = inIssueUnits(DataSource(), from, unit, cellNumber(ColQty, row));
    // In the issue's own unit, an issue line without a cost yet keeps the unit cost already held
    // for the line, which AppendIssueLines took from the issue line's price.
    const double unitCost = unit != from.unit || from.cost > 0.0
                                ? ZQRound(from.cost * inIssueUnits(DataSource(), from, unit, 1.0) / from.qty, app.CostPoint)
                                : MoneyValue(m_grid->GetShadowData(ShItemCost, row), app.CostPoint);
    const double total = ZQRound(from.cost * issued / from.qty, app.AmountPoint);
    showCosts(row, unitCost, total);
    // The amount set at the start used the unit cost held before, which may belong to the former
    // unit. After a change of unit it is therefore replaced by the total.
    if (unit != from.unit)
        m_grid->SetData(FormatMoneyText(total, app.AmountPoint), ColAmount, row);
}

// One answer decides whether cost cells are locked, whether they are filled, and whether
// calculations read the cells or the shadows. These uses must stay in step, or blank cells would
// be read as zero costs.
bool CICFrmStockIssueRet::costsShown() { return ZQInquiryShowCost() != 0; }

// The shadows are filled in both cases and the cells just when the user may see costs.
// RecalcAmount and OnWriteLines depend on this, as they read the shadows for a user without that
// right.
void CICFrmStockIssueRet::showCosts(int row, double unitCost, double total)
{
    CZQSWinApp& app = ZQApp();
    m_grid->SetShadowData(FormatMoneyText(unitCost, app.CostPoint), ShItemCost, row);
    m_grid->SetShadowData(FormatMoneyText(total, app.AmountPoint), ShReturnCost, row);
    const bool shown = costsShown();
    m_grid->SetData(shown ? FormatMoneyText(unitCost, app.CostPoint) : QString(), ColCost, row);
    m_grid->SetData(shown ? FormatMoneyText(total, app.AmountPoint) : QString(), ColTotal, row);
}

bool CICFrmStockIssueRet::AppendIssueLines(const QString& issueNo)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    // RetQty is the quantity of the issue line still open for return. Lines with nothing open and
    // issues that were cancelled are left out, and false tells the caller that nothing was added.
    if (!rs.Open(QStringLiteral("SELECT l.* FROM ZQStkIssueSub l JOIN ZQStkIssue h ON h.DocNo = l.DocNo WHERE l.DocNo = ?"
                                " AND l.RetQty > 0 AND l.TransState = 0 AND COALESCE(h.IsCancel, 0) = 0 ORDER BY l.LineNumber"),
                 {issueNo}))
        return false;
    const bool any = ZQTakeSourceLines(*m_grid, rs, issueNo, {}, nextFreeRow(), [&](int row, const QString&) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double open = rs.GetFieldValueDouble(QStringLiteral("RetQty"));
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
        // What the open part cost when it went out: the unit cost the stock
        // engine gave the issue line (the price keyed on it until it is costed).
        const double sumOfCost = rs.GetFieldValueDouble(QStringLiteral("SumOfCost"));
        // For an issue line of 10 that cost 250 with 4 still open, the unit price is 25 and the
        // cost of the open part 250 * 4 / 10 = 100.
        const double price = qty > 0 && sumOfCost > 0 ? ZQRound(sumOfCost / qty, app.CostPoint)
                                                       : rs.GetFieldValueDouble(QStringLiteral("Price"));
        const double cost = qty == 0 ? 0.0 : ZQRound(sumOfCost * open / qty, app.AmountPoint);
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(open, app.QtyPoint), ColQty, row);
        showCosts(row, price, cost);
        m_grid->SetData(issueNo, ColIssue, row);
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQStockLineCodes, rs);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRefRowOrder, row);
        // The last argument is the quantity this return already holds of the issue line. It is 0
        // for a line just copied, whereas loadLines passes the stored quantity so that it can be
        // kept.
        m_grid->SetShadowData(openInBase(ZQIssueReturnRule(), issueNo, rs.GetFieldValueInt(QStringLiteral("LineNumber")), item,
                                         rs.GetFieldValue("UnitCode"), 0),
                              ShRetQty, row);
        m_grid->SetShadowData(issueNo, ShRefNo, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShRefLine, row);
        m_grid->SetShadowData(FormatMoneyText(price, app.CostPoint), ShOldPrice, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        // Has to come last: it reads the quantity, unit, issue number and issue line set above,
        // and replaces the first cost estimate with the lots' cost where there are lots to go back
        // into.
        RecalcAmount(row);
    });
    // The first issue that adds lines becomes the header's issue; later ones leave it as it is.
    if (any && headerCode(IDC_ISSUENO).isEmpty())
        SetDlgItemText(IDC_ISSUENO, issueNo);
    m_grid->Redraw();
    return any;
}

void CICFrmStockIssueRet::PickIssues()
{
    QString filter = QStringLiteral("ZQStkIssue.DocNo IN (SELECT DocNo FROM ZQStkIssueSub GROUP BY DocNo HAVING SUM(RetQty) > 0)"
                                    " AND COALESCE(ZQStkIssue.IsCancel, 0) = 0");
    // Issues already in the grid are kept out of the list, so the same open line is not taken
    // twice into one return.
    if (const QString held = quotedSources(ShRefNo); !held.isEmpty())
        filter += QStringLiteral(" AND ZQStkIssue.DocNo NOT IN (%1)").arg(held);
    CMyMultiSelect picker(this);
    picker.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QStringLiteral("ICStkIssueConfig")))
        return;
    bool first = true;
    QStringList chosen, others;
    QStringList codes; // the first issue's department, project and allocation, which the header takes
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QStringList own{rs.GetFieldValue("DepartCode").trimmed(), rs.GetFieldValue("ProjectCode").trimmed(),
                              rs.GetFieldValue("AllocateCode").trimmed()};
        // The first issue's codes replace whatever the header held, even codes the user had
        // entered.
        if (first) {
            SetDlgItemText(IDC_DEPART, own[0]);
            SetDlgItemText(IDC_PROJECT, own[1]);
            SetDlgItemText(IDC_ALLOCATE, own[2]);
            codes = own;
            first = false;
        } else if (own != codes) {
            others << rs.GetFieldValue("DocNo").trimmed();
        }
        // The numbers are collected first and the picker's rowset closed before AppendIssueLines
        // opens its own on the same data source.
        chosen << rs.GetFieldValue("DocNo");
    }
    rs.Close();
    for (const QString& no : std::as_const(chosen))
        AppendIssueLines(no);
    m_grid->Select(ColItem, 0);
    // The voucher takes the header's codes: the goods of issues kept under
    // other codes would count under the first issue's.
    if (!others.isEmpty())
        SetStatusBarText(ZQRes("ISSUERET_OTHER_CODES").arg(chosen.first().trimmed(), others.join(QStringLiteral(", "))));
}

void CICFrmStockIssueRet::keyPressEvent(QKeyEvent* e)
{
    // The line tools get the key first; the cases below see what they did not take.
    if (lineToolKey(e, {[this](int r) { EditOppositeUnit(r); }, [this](int r) { EditLineLot(r); },
                        [this](int r) { EditLineSerials(r); }, {}}))
        return;
    switch (e->key()) {
    case Qt::Key_F2: EditGLEntries(0); return;
    case Qt::Key_F3: PickIssues(); return;
    case Qt::Key_F5:
        // Ctrl+F5 cancels the return, as the record bar's cancel does.
        if ((e->modifiers() & Qt::ControlModifier) && !m_number->GetData().trimmed().isEmpty()) {
            OnCommand(CMD_CANCEL);
            return;
        }
        break;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CICFrmStockIssueRet::KeysMenu(const QPoint& at)
{
    const int row = m_grid->GetSelectRow();
    // The answer is the position of the caption in this list, so a caption put in or moved also
    // needs its case number changed.
    switch (keysMenu(at, {"F2GL", "F8_OPPOSITEUNIT", "SHIFT_F9", "CTRL_F9"})) {
    case 0: EditGLEntries(0); break;
    case 1: EditOppositeUnit(row); break;
    case 2: EditLineLot(row); break;
    case 3: EditLineSerials(row); break;
    default: break;
    }
}

void CICFrmStockIssueRet::EditOppositeUnit(int row)
{
    // The tool is handed the unit and quantity cells, so a change made in it is followed by a new
    // amount.
    if (editOppositeUnit(row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty))
        RecalcAmount(row);
}

void CICFrmStockIssueRet::EditLineDetail(int row)
{
    editLineDetail(QStringLiteral("CICDlgLineDetail"), row, ColItem,
                   {ShOppQty, ShOppUnit, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup, ShBrand, ShType, ShFormat,
                    ShColor, ShSize, ShStyle});
}

void CICFrmStockIssueRet::EditLineLot(int row)
{
    // Ends here when no lot text was accepted, and the lot shadows keep their former values.
    if (!editLineLotText(row, ColItem, ShLotScript))
        return;
    // The lot text carries the number, expiry and description the line saves.
    const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
    // value() yields an empty string for a part that is absent, so a short lot text clears the
    // remaining shadows. In a four-part text, a lot number also stops lotsBack from choosing the
    // issue's lots for this line.
    m_grid->SetShadowData(parts.value(0), ShLotNumber, row);
    m_grid->SetShadowData(parts.value(1), ShLotExpire, row);
    m_grid->SetShadowData(parts.value(2), ShLotDesc, row);
}

void CICFrmStockIssueRet::EditLineSerials(int row)
{
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    const QString issue = m_grid->GetShadowData(ShRefNo, row).trimmed();
    // For goods from an issue, the shelf, warehouse and issue number go along with the item, in
    // this order and separated by commas. A line keyed by hand passes the item alone.
    const QString text = issue.isEmpty() ? item : QStringList{item, lineCode(ColShelf, row), lineCode(ColWH, row), issue}.join(QLatin1Char(','));
    const QString key = m_grid->GetShadowData(ShLineNumber, row).trimmed();
    // A new line has no stored number and uses its grid row, which is the number OnWriteLines will
    // give it if the row does not move. The quantity is cut to a whole number, since serials are
    // counted in pieces.
    EditSerialNumbers(kSerialKind, int(cellNumber(ColQty, row)), text, key.isEmpty() ? row : key.toInt(), m_number->GetData().trimmed());
}

bool CICFrmStockIssueRet::OnCommand(int id)
{
    // The shared document commands are tried first. Confirm and cancel have no case below, so they
    // depend on this call.
    if (docCommand(id, QStringLiteral("ZQStkIssueRet")))
        return true;
    switch (id) {
    case CMD_GL_LINES: EditGLEntries(0); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    case CMD_RECUR: BaseRecur(CMD_RECUR); return true;
    case IDC_PICK: PickIssues(); return true;
    default: return false;
    }
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStockIssueRet::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkIssueRet.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// variable brings in the name asked for and carries out the text to print. Names not known here go
// to the base class unchanged.
int CICFrmStockIssueRet::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    if (variable == QLatin1String("PERSONNAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue("PersonCode"));
    } else if (variable == QLatin1String("DEPARTNAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode"));
    } else if (variable == QLatin1String("SUMQTY") || variable == QLatin1String("SUMOFCOST")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        CQRowset q(DataSource());
        // A bound parameter cannot stand for a column name, so the column is put into the text
        // from two fixed names. A query that fails prints as blank.
        variable = q.Open(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQStkIssRetSub WHERE DocNo = ? AND TransState = 0")
                              .arg(qty ? QStringLiteral("Qty") : QStringLiteral("SumOfCost")),
                          {rs.GetFieldValue("DocNo")})
                && !q.IsEOF()
            ? FormatMoneyText(q.GetFieldValueDouble(1), qty ? ZQApp().QtyPoint : ZQApp().CostPoint)
            : QString();
    } else {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

// Returns 1 when the table was filled, and 0 for an absent item, a document without a number or a
// table name it does not know.
int CICFrmStockIssueRet::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("SERIAL_TABLE")) {
        FillPrintSerialLines(item, kSerialKind, no, QString(), -1, 0);
        return 1;
    }
    if (tableName == QLatin1String("SLIP_TABLE")) {
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), kSource);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    // Gives printedLineColumn the chance to supply this document's own columns while
    // ZQPrintDocLines goes through the lines.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        return printedLineColumn(v, line, value);
    };
    ZQPrintDocLines(*this, item, QStringLiteral("ZQStkIssRetSub"), no, own);
    return 1;
}

void CICFrmStockIssueRet::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkIssueRet"));
}
