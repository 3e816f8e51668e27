/*
 * Runs the stock issue form: a header and a grid of item lines saved to ZQStkIssue and
 * ZQStkIssueSub, typed in or pulled from issue requests. Values that have no visible column travel
 * with their row as shadows: loadLines, AppendRequestLines and LookupItemIntoLine fill them, the
 * checks compare against them, and OnWriteLines stores many of them again. Grid events pass
 * through onGridNotify, which guards request lines, checks stock and recalculates amounts. A save
 * is vetted by ConfirmSaveData, then OnCheckStored, OnWriteHeader, OnWriteLines and OnApply supply
 * this document's part of the write. An issue with live returns against it can be neither changed,
 * deleted nor cancelled.
 */
#include "CICFrmStockIssue.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQLineDetails.h"
#include "ZQSql.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQStockDocs.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICFrmStockIssue);

namespace {

using IssueForm = CICFrmStockIssue;

// The header fields as data: id, kind, label key, row, column, table of codes.
const CICStockDocForm::Field kIssueFields[] = {
    {IssueForm::IDC_DOCNO, IssueForm::FNumber, "DOCNO", 0, 0},
    {IssueForm::IDC_DOCDATE, IssueForm::FDate, "DOCDATE", 0, 2},
    {IssueForm::IDC_DEPART, IssueForm::FLink, "DEPARTCODE", 1, 0, "ZQDepartment"},
    {IssueForm::IDC_ISSUETYPE, IssueForm::FLink, "ISSUETYPE", 1, 2, "ZQIssueType"},
    {IssueForm::IDC_ALLOCATE, IssueForm::FLink, "ALLOCATECODE", 2, 0, "ZQAllocate"},
    {IssueForm::IDC_PROJECT, IssueForm::FLink, "PROJECTCODE", 2, 2, "ZQProject"},
    {IssueForm::IDC_PERSON, IssueForm::FLink, "PERSON_CODE", 3, 0, "ZQSale"},
    {IssueForm::IDC_CUSTOMER, IssueForm::FLink, "DEMO", 3, 2, "ZQAr", "Name1"},
    {IssueForm::IDC_DAYOFUSE, IssueForm::FDays, "DAYOFUSE", 4, 0},
    {IssueForm::IDC_RETURNDATE, IssueForm::FDate, "RETURNDATE", 4, 2},
    {IssueForm::IDC_REMARK, IssueForm::FRemark, "REMARK", 5, 0},
};

// Position in this table is the column number: the Col constants index it, so a new column needs
// its constant at the same place. The decimals of 0 on the number columns are placeholders,
// replaced by the program's settings in OnInitialUpdate; -1 marks the columns without numbers.
const CICStockDocForm::Column kIssueColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1},   {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 80, GRID_LIST, -1},
    {"SHELF", 80, GRID_LIST, -1},      {"UINTCODE", 70, GRID_LIST, -1},         {"ITEMQTY", 80, GRID_NUMBER, 0},
    {"UNITCOST", 90, GRID_NUMBER, 0},  {"COST_SUM", 100, GRID_NUMBER, 0},       {"STKREFUND_NUMBER", 80, GRID_NUMBER_LOCKED, 0},
};
// Position here is the shadow number used by the Sh constants. Some runs must also stay together:
// loading and writing both start at ShOppQty with kZQStockLineCodes and at ShColor with
// kZQStyleCodes, and ShDepart, ShAllocate and ShProject are filled in that order from the header.
const char* const kIssueShadows[] = {
    "RowOrder",  "OppositeQty",   "OppositeUnit", "BarCode",     "DepartCode", "AllocateCode", "ProjectCode",
    "MyDescription", "CategoryCode", "GroupCode", "BrandCode",   "TypeCode",   "FormatCode",   "MyType",
    "RefNo",     "LotScript",     "RefAmt",       "StockType",   "LineNumber", "RefLineNumber", "OldPrice",
    "OldAmount", "OldQty",        "LotNumber",    "OldUnitCode", "ColorCode",  "SizeCode",     "StyleCode",
    "BehindIndex", "OldWHCode",   "OldShelfCode", "ItemSetCode", "StockProcess"};
// Compares the count only: 33 names against ShStockProcess + 1, with ShStockProcess as number 32.
// Two names swapped still compile, so the order has to be checked by eye.
static_assert(std::size(kIssueShadows) == IssueForm::ShStockProcess + 1);

} // namespace

// Sets what the base class needs to know before any record is shown: tables, key field, rights,
// view commands and the document declaration. The controls are built last; grid columns and field
// handlers wait for OnInitialUpdate.
CICFrmStockIssue::CICFrmStockIssue() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_CANCEL, CMD_KEYS_MENU, CMD_RECUR});
    SetFormTitle(QStringLiteral("80004$เบิกใช้สินค้า,วัตถุดิบ"));
    SetConfigKey(QStringLiteral("ICStkIssueConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkIssue"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkIssueSub"));
    ZQRegisterStockDocVouchers();
    // Declares what belongs to one issue beside its header row: the line table, serials, lots, GL
    // lines, the request lines it draws on, the stock queue, the voucher and the log entries. The
    // field values themselves come from the overrides DocumentValues, OnWriteHeader and
    // OnWriteLines.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkIssue"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkIssueSub")})
                    .Serials(kSerialKind)
                    .Lots(kLotKind)
                    .GLLines()
                    .TakesFrom(ZQIssueRequestRule(), QStringLiteral("ZQStkIssueSub"))
                    .Stock(kQueueStockIssue, QStringLiteral("ZQStkIssueSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmStockIssue::~CICFrmStockIssue() = default;

// Public door to the base class's stockSession, which differs in the first letter only.
// OnClearData and stockShort use the same session, so the requests dropped on a clear are the ones
// the checks made.
QString CICFrmStockIssue::StockSession() const { return stockSession(); }

// The two buttons sit in grid row 6, right below the remark, which is the last header field in row
// 5. A header field added in row 6 would need the buttons moved down.
void CICFrmStockIssue::buildControls()
{
    QGridLayout* lay = buildHeader(kIssueFields, int(std::size(kIssueFields)), 7);
    auto* pull = RegisterControlT(IDC_PREISSUE, new QPushButton(ZQRes("PREISSUE"), this));
    connect(pull, &QPushButton::clicked, this, [this] { PullRequests(); });
    // The button starts disabled because its use depends on the document settings; OnClearData
    // enables it each time the form is emptied. It calls checkStockBackDate with true, while
    // leaving a changed document date calls it with false.
    auto* check = RegisterControlT(IDC_CHECKSTOCK, new QPushButton(ZQRes("!CHECK_STOCKREWOAD"), this));
    check->setEnabled(false);
    connect(check, &QPushButton::clicked, this, [this] { checkStockBackDate(true); });
    lay->addWidget(pull, 6, 2);
    lay->addWidget(check, 6, 3);
}

// Order matters here: header fields first, then their handlers, then the grid with its code lists,
// and at the end the clear and the new record, which work on all of these.
void CICFrmStockIssue::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    initHeader(kIssueFields, int(std::size(kIssueFields)), QStringLiteral("ZQStkIssue"));
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE))
        due->InitialDate(1401);
    // Return date and days of use are two views of one term, and each recalculates the other. Both
    // handlers act only when the user leaves a field that was changed, so tabbing through leaves
    // the partner field alone.
    if (auto* r = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE))
        r->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code == FN_KILLFOCUS && field->IsChanged())
                ReturnDateLeft();
            return false;
        });
    // The customer the goods are for comes from the customer list.
    pickFieldFrom(IDC_CUSTOMER, "ArTransConfig");
    // Stock is judged as of the document's date, so a new date can make quantities already entered
    // too large.
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code == FN_KILLFOCUS && field->IsChanged())
                checkStockBackDate(false);
            return false;
        });
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DAYOFUSE))
        d->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code == FN_KILLFOCUS && field->IsChanged())
                DaysOfUseLeft();
            return false;
        });
    // The constant table is copied because the decimals come from the settings at run time. With
    // QtyPoint 3 and CostPoint 2, quantity and returned quantity show three decimals, cost and
    // amount two.
    CICStockDocForm::Column columns[std::size(kIssueColumns)];
    std::copy(std::begin(kIssueColumns), std::end(kIssueColumns), columns);
    columns[ColQty].decimals = columns[ColReturned].decimals = app.QtyPoint;
    columns[ColCost].decimals = columns[ColAmount].decimals = app.CostPoint;
    initGrid(columns, int(std::size(columns)), kIssueShadows, int(std::size(kIssueShadows)));
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    // Tells the shared line functions of the base class where this grid keeps its item, place,
    // unit and quantity and the shadows with the old quantity and unit. The list must follow the
    // Col and Sh constants when those change.
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ShStockType, ShStockProcess, ShOldQty, ShOldUnit}, "80004");
    enterToLines(IDC_REMARK);
    addLineCodeFields();
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ----------------------------------------------------------------------------

void CICFrmStockIssue::OnClearData()
{
    // Brings the form back to an empty issue. OnLoadData starts with it too, so whatever is reset
    // here is also reset between two loaded documents; a new member holding document state belongs
    // here.
    CMyEspeciallyFormView::OnClearData();
    CQDataSource& ds = DataSource();
    // The balance requests of the document shown so far.
    ZQDropStockSession(ds, StockSession());
    const ZQDocSettings s = ZQAppDocSettings();
    // Recalculating stock by hand makes sense only when the settings do not switch it off and a
    // warehouse restriction is in force; with ItemWarehouseRestriction 0 the button stays grey.
    if (auto* b = GetDlgItem(IDC_CHECKSTOCK))
        b->setEnabled(s.isNoStockReword != 1 && ZQApp().ItemWarehouseRestriction != 0);
    clearHeader(kIssueFields, int(std::size(kIssueFields)));
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    m_searching = false;
}

// Fills the form from a header row, then the lines, then serials, lots and GL lines. The form is
// emptied first, so a row without a number leaves a blank issue and nothing of the former
// document.
void CICFrmStockIssue::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // An empty stored date is not written over the field; what clearHeader left there stays.
    const QString due = rs.GetFieldValue("DueDate");
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE); d && !due.isEmpty())
        d->SetDate(due);
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_ISSUETYPE, rs.GetFieldValue("IssueType"));
    SetDlgItemText(IDC_DAYOFUSE, QString::number(rs.GetFieldValueInt(QStringLiteral("DayOfUse"))));
    SetDlgItemText(IDC_CUSTOMER, rs.GetFieldValue("ArCode"));
    SetDlgItemText(IDC_ALLOCATE, rs.GetFieldValue("AllocateCode"));
    SetDlgItemText(IDC_PROJECT, rs.GetFieldValue("ProjectCode"));
    SetDlgItemText(IDC_PERSON, rs.GetFieldValue("PersonCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData"));
    // The stored format replaces the default that OnClearData put in, even when it is empty.
    // ConfirmSaveData and OnWriteHeader both fall back to the default for an empty one, so a save
    // does not leave it blank.
    GLFormat = rs.GetFieldValue("GLFormat");
    // The state found in the header also selects the lines, so header and lines come from the same
    // TransState. It has to be read before loadLines is called.
    const int transState = loadDocState(rs, IDC_DOCDATE);
    loadLines(no, transState);
    // Needs both header fields and lines in place, hence its position after loadLines. The three
    // codes stand in the order of the shadows that begin at ShDepart.
    ZQLineCodesFollowHeader(*m_grid, ShDepart, {headerCode(IDC_DEPART), headerCode(IDC_ALLOCATE), headerCode(IDC_PROJECT)});
    // Clearing the old quantities matters for stockShort, which counts them as available again. A
    // pattern of 10 against a stock of 5 would pass as 5 + 10 if they stayed; cleared, 5 is too
    // little and the line is refused. Without ShRefNo the lines are no longer bound to a request's
    // cost and quantity either.
    if (!IsRecallMode()) {
        LoadSerialTrans(kSerialKind, no);
        LoadLotLines(kLotKind, no);
        LoadGLTrans(no, kSource);
    } else {
        // A pattern for a new issue takes none of the stored lines' history.
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            for (int s : {ShRowOrder, ShLineNumber, ShOldQty, ShOldUnit, ShOldWH, ShOldShelf, ShBehind, ShRefNo, ShRefLine,
                          ShRefAmt, ShLotScript, ShLotNumber})
                m_grid->SetShadowData(QString(), s, row);
    }
    // State 1 is a confirmed document and state 2 a cancelled one, the same values ConfirmSaveData
    // and ConfirmDeleteData refuse on.
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

// Appends the stored lines to the grid and keeps beside each the values it was stored with. Those
// copies are what later edits are measured against: old price and amount by guardRequestLine, old
// quantity and unit by stockShort, old warehouse and shelf by the lot check.
void CICFrmStockIssue::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkIssueSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    // The row index starts at the grid's record count and moves on together with AppendRow at the
    // end of the loop, so the lines land behind any rows already there.
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
        const double price = rs.GetFieldValueDouble(QStringLiteral("Price"));
        const double amount = rs.GetFieldValueDouble(QStringLiteral("Amount"));
        const double cost = rs.GetFieldValueDouble(QStringLiteral("SumOfCost"));
        const int line = rs.GetFieldValueInt(QStringLiteral("LineNumber"));
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(price, app.CostPoint), ColCost, row);
        // A line stored without an amount shows its recorded cost instead: Amount 0 with SumOfCost
        // 150 shows 150. The shadow ShOldAmount further down keeps the stored amount itself.
        m_grid->SetData(FormatMoneyText(amount > 0 ? amount : cost, app.CostPoint), ColAmount, row);
        // The returned quantity is worked out from the return documents each time, in this line's
        // own unit. The column is locked and OnWriteLines does not store it.
        m_grid->SetData(FormatMoneyText(GetReturnedQty(ds, docNo, item, line), app.QtyPoint), ColReturned, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        // OnWriteLines passes the same start shadow and the same code table, so a stored line
        // comes back into the shadows it was written from. Change one side and the other must
        // follow.
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQStockLineCodes, rs);
        m_grid->SetShadowData(rs.GetFieldValue("MyType"), ShMyType, row);
        m_grid->SetShadowData(rs.GetFieldValue("RefNo"), ShRefNo, row);
        // Stock type and process are read from the item as it is now, not from the stored line.
        // The later checks therefore go by the item's present kind.
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(QString::number(line), ShLineNumber, row);
        m_grid->SetShadowData(rs.GetFieldValue("RefLineNumber"), ShRefLine, row);
        m_grid->SetShadowData(FormatMoneyText(price, app.CostPoint), ShOldPrice, row);
        m_grid->SetShadowData(FormatMoneyText(amount, app.CostPoint), ShOldAmount, row);
        m_grid->SetShadowData(FormatMoneyText(qty, app.QtyPoint), ShOldQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("LotNumber"), ShLotNumber, row);
        m_grid->SetShadowData(rs.GetFieldValue("UnitCode"), ShOldUnit, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        m_grid->SetShadowData(rs.GetFieldValue("BehindIndex"), ShBehind, row);
        m_grid->SetShadowData(rs.GetFieldValue("WHCode"), ShOldWH, row);
        m_grid->SetShadowData(rs.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_grid->SetShadowData(rs.GetFieldValue("ItemSetCode"), ShItemSet, row);
        const QString lot = rs.GetFieldValue("LotNumber");
        // Rebuilds the lot text of the line: lot, quantity, unit cost and row, parted by tabs.
        // Thousands commas are taken out of the quantity so that it reads as a plain number. A
        // quantity of 1,200 with a cost of 3,000 gives 1200 and a unit cost of 2.5; a quantity of
        // 0 gives cost 0 instead of a division by zero.
        if (!lot.isEmpty()) {
            const double unitCost = qty == 0 ? 0.0 : ZQRound(cost / qty, app.CostPoint);
            m_grid->SetShadowData(QStringList{lot, FormatMoneyText(qty, app.QtyPoint).remove(QLatin1Char(',')),
                                              QString::number(unitCost, 'f', app.CostPoint), QString::number(row)}
                                      .join(QLatin1Char('\t')),
                                  ShLotScript, row);
        }
        // The open quantity of the request line this line took, in pieces, this line's own included.
        const QString ref = rs.GetFieldValue("RefNo");
        // This becomes the upper limit that guardRequestLine applies. If the request still has 6
        // pieces open and this line took 4, the line may go up to 10, because saving it again
        // first frees its own 4.
        if (!ref.isEmpty())
            m_grid->SetShadowData(openInBase(ZQIssueRequestRule(), ref, rs.GetFieldValueInt(QStringLiteral("RefLineNumber")), item,
                                             rs.GetFieldValue("UnitCode"), qty),
                                  ShRefAmt, row);
        m_grid->AppendRow();
    }
    setDeleteMode(ShStockType);
    m_grid->Redraw();
}

// --- checks ----------------------------------------------------------------------------------

double CICFrmStockIssue::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    // Quantity columns are read with the quantity decimals, every other column with the cost
    // decimals. A further quantity column must be named here, or its value is read to the wrong
    // precision.
    const int decimals = col == ColQty || col == ColReturned ? app.QtyPoint : app.CostPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// The one question asked before a save, a deletion and a cancellation. A database without the
// return table has no returns, and an empty number belongs to no stored issue, so both answer
// false without a query.
bool CICFrmStockIssue::HasIssueReturns(CQDataSource& ds, const QString& issueNo)
{
    if (issueNo.isEmpty() || !ds.Dialect().TableExists(ds, QStringLiteral("ZQStkIssRetSub")))
        return false;
    CQRowset rs(ds);
    // A cancelled return has given back what it took: it holds the issue no longer.
    return rs.Open(QStringLiteral("SELECT IssueRefNo FROM ZQStkIssRetSub WHERE IssueRefNo = ? AND TransState = 0"
                                  " AND COALESCE(IsCancel, 0) = 0"),
                   {issueNo})
        && !rs.IsEOF();
}

// Adds up what came back for one issue line, each return weighed by its packing, and divides by
// the packing of the issue line. Returned 6 pieces at rate 1 against a carton line at rate 12 give
// 6 / 12 = 0.5. Returns whose header is cancelled are left out.
double CICFrmStockIssue::GetReturnedQty(CQDataSource& ds, const QString& issueNo, const QString& itemCode, int lineNumber)
{
    if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQStkIssRetSub")))
        return 0;
    CQRowset rs(ds);
    // Returns in another unit count in the issue line's own (6 pieces of a
    // carton line are half a carton), by the packing each line was stored with.
    const auto base = [](const char* line) {
        // A missing or non-positive rate counts as 1, so a line stored without packing weighs as
        // single units and the divisor cannot become zero.
        return QStringLiteral("(CASE WHEN %1.PackingRate1 > 0 THEN %1.PackingRate1 ELSE 1.0 END)"
                              " / (CASE WHEN %1.PackingRate2 > 0 THEN %1.PackingRate2 ELSE 1 END)")
            .arg(QLatin1String(line));
    };
    // An aggregate without matching rows still returns one row, with NULL in it. The two COALESCE
    // calls turn that into 0 / 1, so a line nobody returned reads as 0. MAX merely picks the rate
    // of the one issue line that the joined rows share.
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(l.Qty * %1), 0) / COALESCE(MAX(%2), 1) FROM ZQStkIssRetSub l"
                                  " LEFT JOIN ZQStkIssueSub i ON i.DocNo = l.IssueRefNo AND i.LineNumber = l.RefLinenumber"
                                  " AND i.TransState = 0 WHERE l.IssueRefNo = ? AND l.ItemCode = ?"
                                  " AND l.RefLinenumber = ? AND l.TransState = 0 AND NOT EXISTS (SELECT 1 FROM ZQStkIssueRet h"
                                  " WHERE h.DocNo = l.DocNo AND h.IsCancel = 1)")
                       .arg(base("l"), base("i")),
                   {issueNo, itemCode, lineNumber})
            && !rs.IsEOF()
        ? ZQRound(rs.GetFieldValueDouble(1), ZQApp().QtyPoint)
        : 0.0;
}

// Stock check of the save: each line, with the later lines of its item and
// warehouse (and shelf), against the stock at the document's date, the
// quantities the stored document took counting as available.
bool CICFrmStockIssue::stockShort(bool byShelf, bool secondPass)
{
    // Used twice by ConfirmSaveData. The first pass ignores letter case, may compare by shelf, and
    // asks whether stock plus the old quantity covers the new one. The second compares codes
    // exactly, groups by item and warehouse, and looks only at the increase. Returns true after
    // showing the first shortage.
    CQDataSource& ds = DataSource();
    const ZQDocSettings s = ZQAppDocSettings();
    const QString session = StockSession();
    const QString date = m_grid->GetRecordCount() ? GetDlgItemText(IDC_DOCDATE) : QString();
    const int rows = m_grid->GetRecordCount();
    // Looking only at later lines is enough: the first line of a group is weighed with the whole
    // group. Lines of 3, 4 and 5 are tested as 12, then 9, then 5.
    for (int i = 0; i < rows; ++i) {
        const QString item = m_grid->GetData(ColItem, i).trimmed();
        const int stockType = m_grid->GetShadowData(ShStockType, i).toInt();
        // Nothing is taken from stock for these lines. A set (type 7) is skipped because its
        // components stand on lines of their own and are tested there.
        if (item.isEmpty() || item == QLatin1String(".") || stockType == 1 || stockType == 7)
            continue;
        const QString wh = lineCode(ColWH, i), shelf = lineCode(ColShelf, i);
        // Both quantities are brought to the base unit before they are compared, so the unit of a
        // line may change between two saves. A stored carton of 12 changed to 15 pieces gives q =
        // 15 and o = 12, an increase of 3.
        double q = baseQty(item, lineCode(ColUnit, i), cellNumber(ColQty, i));
        double o = baseQty(item, m_grid->GetShadowData(ShOldUnit, i), MoneyValue(m_grid->GetShadowData(ShOldQty, i), ZQApp().QtyPoint));
        for (int j = i + 1; j < rows; ++j) {
            const QString other = m_grid->GetData(ColItem, j).trimmed();
            const bool same = secondPass ? other == item && lineCode(ColWH, j) == wh
                                         : other.compare(item, Qt::CaseInsensitive) == 0
                    && lineCode(ColWH, j).compare(wh, Qt::CaseInsensitive) == 0
                    && (!byShelf || lineCode(ColShelf, j).compare(shelf, Qt::CaseInsensitive) == 0);
            if (!same)
                continue;
            q += baseQty(item, lineCode(ColUnit, j), cellNumber(ColQty, j));
            o += baseQty(item, m_grid->GetShadowData(ShOldUnit, j), MoneyValue(m_grid->GetShadowData(ShOldQty, j), ZQApp().QtyPoint));
        }
        const double stock = GetItemStockQty(ds, item, wh, shelf, session, date, s);
        // The 0.005 absorbs rounding of fractional quantities. With stock 5 and a stored 4, a new
        // 9 passes in both passes; a new 10 fails in both, since 9 is less than 9.995 and the
        // increase of 6 is more than 5.005. A quantity that does not grow passes the second form
        // whatever the stock.
        const bool shortOf = secondPass ? (q - o > 0 && q - o > stock + 0.005) : (stock + o < q - 0.005);
        if (shortOf) {
            const QString text = QString::asprintf("%s %s [%s] = %0.2f  \n%s = %0.2f %s", qPrintable(ZQRes("SUMAMOUNT")),
                                                   qPrintable(ZQRes("ITEMCODE")), qPrintable(item), secondPass ? q - o : q,
                                                   qPrintable(ZQRes("BALANCE")), stock, qPrintable(ZQRes("STOCK_NOT_ENOUGHLIST")));
            ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return true;
        }
    }
    return false;
}

// Decides whether the save may go on: 0 stops it after the user has been told why, 1 lets it run.
// The tests on the document as a whole come first, the tests that walk the lines or open dialogs
// later. In the returns below, the comma operator shows the refusal and then yields 0.
int CICFrmStockIssue::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = ZQAppDocSettings();
    if (IsPeriodClosed(ds, docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (!IsNewRecord() && IsPostGL(1))
        return refuse(QStringLiteral("CANNOT_SAVE_POSTGL")), 0;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    // A renumbered issue may not take another document's number.
    if (!IsNewRecord() && no.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no).isEmpty())
        return refuse(QStringLiteral("DOCNO_DUPLICATE"), IDC_DOCNO), 0;
    const int rows = m_grid->GetRecordCount();
    auto lineText = [&](int row, const QStringList& keys, bool withCode) { return CICStockDocForm::lineText(row, ColItem, keys, withCode); };
    // Lots: a lot item's line keeps the lot it takes; with the lot check on it
    // names its lot, from its own warehouse and shelf, with enough in it.
    if (!checkLotsOut({ShLotScript, ShLotNumber, ShOldWH, ShOldShelf}, 8, [](int) { return true; },
                      [this](int r) { EditLineLot(r); }))
        return 0;
    // Shortage blocks the save only at restriction 2. This first pass separates shelves when the
    // settings ask for it, and counts the quantities this document already holds as available.
    if (app.ItemWarehouseRestriction == 2 && stockShort(settings.isItemRemainQty == 1, false))
        return 0;
    // Asks for the number the document is stored under, not the one typed, because the returns
    // refer to the stored one. OnCheckStored repeats the question during the write.
    if (!IsNewRecord() && HasIssueReturns(ds, CurrentKey()))
        return refuse(QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF")), 0;
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const int stockType = ZQItemDocInt(ds, item, "StockType");
        if (stockType == 7)
            continue;
        // Only an empty cell is refused; a typed 0 passes this test. It also catches a line whose
        // quantity onGridNotify emptied because the stock did not cover it.
        if (m_grid->GetData(ColQty, row).trimmed().isEmpty())
            return refuse(QStringLiteral("PUT_NOT_QTY")), 0;
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        // Serial numbers are asked for only in serial mode and for items of stock type 2, the same
        // type EditLineSerials insists on.
        if (item == QLatin1String(".") || !app.IsSerialMode || stockType != 2)
            continue;
        // Shows the message, moves to the line and opens its serial dialog right away. The save
        // still ends with 0, so the user starts it again once the numbers are complete.
        auto serialRefusal = [&](const char* key) {
            ZQUi().MessageBox(this, lineText(row, {QString::fromLatin1(key)}, false), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->Select(ColItem, row);
            EditLineSerials(row);
            return 0;
        };
        if (const char* missing = ZQSerialShortfall(*this, item, row, cellNumber(ColQty, row)))
            return serialRefusal(missing);
    }
    // The second pass weighs just what this save adds. It runs after the line checks, so every
    // line with an item other than a set has its quantity, warehouse, shelf and unit by now.
    if (app.ItemWarehouseRestriction == 2 && stockShort(false, true))
        return 0;
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    return 1;
}

// The question to the user comes last, so it is asked only about a document that nothing else
// keeps from being deleted. Only a Yes gives 1.
int CICFrmStockIssue::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_DOCNO")), 0;
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (IsPostGL(1))
        return refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (IsPeriodClosed(DataSource(), docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (HasIssueReturns(DataSource(), CurrentKey()))
        return refuse(QStringLiteral("CANNOT_DELETE_USE")), 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CICFrmStockIssue::DocumentValues(ZQDocValues& v)
{
    // The base fills in its share first and the values of this form are laid over it.
    // sourceNumbers gets a single list because the issue draws on one kind of source, the issue
    // request.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.departCode = headerCode(IDC_DEPART);
    v.projectCode = headerCode(IDC_PROJECT);
    v.partyCode = headerCode(IDC_CUSTOMER);
    v.description = GetDlgItemText(IDC_REMARK);
    v.lineLocations = lineLocations(ColWH, ColShelf);
    v.sourceNumbers = {sourceNumbers(ShRefNo)};
}

bool CICFrmStockIssue::OnCheckStored(ZQDocRoad& road)
{
    // An issue that returns refer to is neither changed, deleted nor cancelled:
    // the returns would point at goods it no longer issued.
    if (!road.IsNew() && HasIssueReturns(road.DataSource(), road.StoredNo())) {
        // The wording follows the work in hand; whatever is neither a save nor a deletion is
        // reported as a cancellation.
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save     ? QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF")
                          : road.Work() == ZQRoadWork::Delete ? QStringLiteral("CANNOT_DELETE_USE")
                                                              : QStringLiteral("ISSUE_RETURNED_NOT_CANCELLED")));
        return false;
    }
    return true;
}

// Supplies the header columns from the form's fields. The number is not among them; it belongs to
// the declaration made in the constructor.
bool CICFrmStockIssue::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE);
    const QDate dueDate = due ? due->GetDate() : QDate();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("IssueType"), headerCode(IDC_ISSUETYPE));
    // The field may show thousands commas, which toInt would not accept: 1,200 is stored as 1200.
    // An empty field is stored as 0.
    f.AddFieldForSave(QStringLiteral("DayOfUse"), QString::number(GetDlgItemText(IDC_DAYOFUSE).remove(QLatin1Char(',')).toInt()));
    // A return date that is missing or not a valid date is stored as empty text.
    f.AddFieldForSave(QStringLiteral("DueDate"), dueDate.isValid() ? dueDate.toString(QStringLiteral("yyyy/MM/dd")) : QString(),
                      ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), headerCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), headerCode(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), headerCode(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("PersonCode"), headerCode(IDC_PERSON));
    f.AddFieldForSave(QStringLiteral("ArCode"), headerCode(IDC_CUSTOMER));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetDefaultGLFormat(road.DataSource(), kFormatGroup) : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    // Adds up the amounts as shown in the grid, so the header total agrees with its lines even
    // where an amount was typed and is not quantity times cost. Rows without an item do not count.
    double total = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            total += cellNumber(ColAmount, row);
    f.AddFieldForSave(QStringLiteral("SumOfAmount"), ZQRound(total, ZQApp().CostPoint), ZQApp().CostPoint);
    return true;
}

// Writes each row that has an item and collects its lots on the way. A single insert that does not
// report exactly one row ends the work with false.
bool CICFrmStockIssue::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    // Read once before the loop, so all lines of one save work with the same server time.
    const int serverTime = GetServerTime(ds);
    const ZQHeaderCodes header{headerCode(IDC_DEPART), headerCode(IDC_ALLOCATE), headerCode(IDC_PROJECT)};
    const QString issueType = headerCode(IDC_ISSUETYPE), person = headerCode(IDC_PERSON);
    // AddLotLineAtLotCost is called for each line below; without this, lots collected by an
    // earlier save attempt would be there a second time.
    LotList.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
        const double qty = cellNumber(ColQty, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("IssueType"), issueType);
        l.Add(QStringLiteral("PersonCode"), person);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("Qty"), qty);
        // RetQty is set to the full quantity on each save. OnCheckStored turns away an issue that
        // has live returns, so no earlier return needs to be taken off here.
        l.Add(QStringLiteral("RetQty"), qty);
        l.Add(QStringLiteral("Price"), cellNumber(ColCost, row));
        l.Add(QStringLiteral("Amount"), cellNumber(ColAmount, row));
        ZQAddLineCodes(l, *m_grid, row, ShOppQty, kZQStockLineCodes, &header);
        l.Add(QStringLiteral("RefNo"), m_grid->GetShadowData(ShRefNo, row).trimmed());
        l.Add(QStringLiteral("RefLineNumber"), m_grid->GetShadowData(ShRefLine, row).toInt());
        l.Add(QStringLiteral("LotNumber"), m_grid->GetShadowData(ShLotNumber, row));
        ZQAddLineCodes(l, *m_grid, row, ShColor, kZQStyleCodes);
        l.Add(QStringLiteral("ItemSetCode"), m_grid->GetShadowData(ShItemSet, row));
        l.Add(QStringLiteral("TaxRate"), 0);
        ZQAddPackingRates(l, ds, item, unit, 4);
        l.Add(QStringLiteral("BehindIndex"), ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime));
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        // The line number is the grid row, counted from 0, and blank rows leave gaps: with row 1
        // empty, rows 0 and 2 are stored as 0 and 2. Lots and serials are handed the same row
        // number, and returns find their issue line by it, so the lines must not be renumbered on
        // their own.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("MyType"), 8);
        if (l.Insert(ds, QStringLiteral("ZQStkIssueSub")) != 1)
            return false;
        // A line naming no lot takes the lots the program chooses (when it does).
        if (app.IsLotMode)
            AddLotLineAtLotCost(item, wh, shelf, freshLotText(m_grid->GetShadowData(ShLotScript, row)), qty, unit, row);
    }
    return true;
}

bool CICFrmStockIssue::OnApply(ZQDocRoad& road)
{
    // Deletions and cancellations pass without being queued here.
    if (road.Work() != ZQRoadWork::Save)
        return true;
    // The processing service is told of the saved issue.
    return ZQQueueProcessDoc(road.DataSource(), road.DocNo(), 8);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockIssue::onGridNotify(int code, int col, int row)
{
    // Central switch for what happens in the grid. A changed cell fills the line, a committed cell
    // is checked and recalculated, and a pick opens a search.
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem) {
            EnterItem(row, m_grid->GetData(ColItem, row));
        } else if (col == ColWH) {
            // The unit cost depends on the warehouse, so it is fetched again for the new one, for
            // the item's stock unit and the unit of the line.
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            QString stockUnit;
            GetItemStockUnit(DataSource(), item, stockUnit);
            m_grid->SetData(FormatMoneyText(GetIssueUnitCost(item, stockUnit, lineCode(ColUnit, row), lineCode(ColWH, row)),
                                            ZQApp().CostPoint),
                            ColCost, row);
        }
        break;
    case GN_ROW_LEFT:
        // The event names the row now entered, so the one just left is the row above it. An item
        // code still without a name is looked up now, unless a search is running and moving the
        // selection itself.
        if (!m_searching && ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    // The order of steps counts. An unknown warehouse or shelf ends the handling, then the
    // request's limits may put a value back, then components and stock are looked at, and the
    // amount is calculated last from whatever values remained.
    case GN_CELL_COMMITTED:
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            break;
        guardRequestLine(row, col);
        if (col == ColQty || col == ColAmount) {
            if (m_grid->GetShadowData(ShStockType, row).toInt() == 7)
                scaleSetComponents(row);
        }
        // A quantity the stock of the date does not cover stands only when the
        // user resolves it in the balance dialog.
        if (col == ColQty && !m_searching && !lineStockCovers(row)) {
            // Emptying the cost as well is what lets the next accepted quantity recognise the line
            // and fetch the cost anew in the branch below. Lines from a request are left out of
            // that, since their cost comes from the request.
            m_grid->SetData(QString(), ColQty, row);
            m_grid->SetData(QString(), ColCost, row);
            m_grid->SetData(QString(), ColAmount, row);
        } else if (col == ColQty && m_grid->GetData(ColCost, row).trimmed().isEmpty()
                   && m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty()) {
            // A line whose cost a shortage emptied takes its warehouse's cost again.
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            QString stockUnit;
            GetItemStockUnit(DataSource(), item, stockUnit);
            m_grid->SetData(FormatMoneyText(GetIssueUnitCost(item, stockUnit, lineCode(ColUnit, row), lineCode(ColWH, row)),
                                            ZQApp().CostPoint),
                            ColCost, row);
        }
        if (col == ColQty || col == ColCost || col == ColAmount || col == ColUnit)
            RecalcLineAmount(row, col);
        break;
    case GN_LIST_OPENING: lineListFilter(col, row); break;
    case GN_PICK: {
        // The keys are read before any dialog opens, while the user still holds them. Ctrl on the
        // item column pulls issue requests instead of searching for an item.
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
        if (col == ColItem && (mods & Qt::ControlModifier)) {
            PullRequests();
            break;
        }
        // While this is set, leaving a row looks up no item and a committed quantity opens no
        // stock check, so the search can fill lines undisturbed. It must be taken back afterwards,
        // or both stay off until the form is cleared.
        m_searching = true;
        if (col == ColItem)
            findItems(row, mods, [this](int r, const QString& code) { LookupItemIntoLine(code, r, 0, QString()); });
        m_searching = false;
        m_grid->Select(col, row);
        setDeleteMode(ShStockType);
        break;
    }
    case GN_ROW_COMMAND:
        EditLineDetail(row);
        break;
    default:
        break;
    }
}

// A line taken from an issue request keeps its cost and takes no more than the request has open.
void CICFrmStockIssue::guardRequestLine(int row, int col)
{
    // A line without a request number is free, and all three limits below apply to request lines
    // only. The values compared against were put there by loadLines or AppendRequestLines.
    if (m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty())
        return;
    CZQSWinApp& app = ZQApp();
    if (col == ColQty) {
        boundQtyInBase(row, ColItem, ColUnit, ColQty, ShRefAmt);
    } else if (col == ColCost) {
        const QString old = m_grid->GetShadowData(ShOldPrice, row);
        // Both sides are rounded to the cost decimals, so a different way of writing the same
        // value is no change: at two decimals 12.5 equals 12.50, while 12.60 is put back to 12.50
        // with a message.
        if (ZQRound(cellNumber(ColCost, row), app.CostPoint) != ZQRound(MoneyValue(old, app.CostPoint), app.CostPoint)) {
            m_grid->SetData(old, ColCost, row);
            ZQUi().MessageBox(this, ZQRes("NO_EDIT_PRICE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        }
    } else if (col == ColAmount) {
        const QString old = m_grid->GetShadowData(ShOldAmount, row);
        if (ZQRound(cellNumber(ColAmount, row), app.CostPoint) != ZQRound(MoneyValue(old, app.CostPoint), app.CostPoint)) {
            m_grid->SetData(old, ColAmount, row);
            ZQUi().MessageBox(this, ZQRes("NO_EDIT_AMOUNT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        }
    }
}

void CICFrmStockIssue::emptyRow(int row)
{
    ZQEmptyLine(*m_grid, row, ColReturned, ShItemSet);
}

// Turns what was typed in the item cell into an item code and fills the line with it. typedItem
// also delivers the quantity and unit contained in the entry; an empty result ends the entry.
void CICFrmStockIssue::EnterItem(int row, const QString& typed)
{
    const QString upper = typed.trimmed().toUpper();
    // The part after the first star is kept as the barcode: 3*abc1 gives ABC1. An entry without a
    // star leaves the barcode shadow alone.
    const QString barcode = upper.contains(QLatin1Char('*')) ? upper.section(QLatin1Char('*'), 1).trimmed() : QString();
    double qty = 0;
    QString unit;
    const QString t = typedItem(row, typed, ShStockType, [this](int r) { emptyRow(r); }, qty, unit);
    if (t.isEmpty())
        return;
    m_grid->SetData(t, ColItem, row);
    if (!barcode.isEmpty())
        m_grid->SetShadowData(barcode, ShBarCode, row);
    LookupItemIntoLine(t, row, qty, unit);
    setDeleteMode(ShStockType);
}

// All places that price a line come through here, so changed item, warehouse or stock dialog give
// a cost with the same rounding.
double CICFrmStockIssue::GetIssueUnitCost(const QString& itemCode, const QString& stockUnit, const QString& lineUnit,
                                          const QString& whCode) const
{
    return ZQIssueUnitCost(DataSource(), itemCode, stockUnit, lineUnit, whCode, ZQApp().CostPoint);
}

// Fills a line from the item master. An unknown or inactive item changes nothing. Callers without
// a quantity or unit of their own pass 0 and an empty text, and the defaults below then apply.
void CICFrmStockIssue::LookupItemIntoLine(const QString& itemCode, int row, double qty, const QString& unitCode)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefStkUnitCode, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, MyDescription,"
                                " CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode, MyClass, StockType, ColorCode, MySize,"
                                " StockProcess FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                 {itemCode})
        || rs.IsEOF())
        return;
    const QString stockUnit = rs.GetFieldValue("DefStkUnitCode");
    // The unit is chosen in three steps: the one passed in, else the item's sale unit, else its
    // stock unit. The cost is fetched for the unit chosen, so this has to be settled first.
    QString saleUnit = rs.GetFieldValue("DefSaleUnitCode");
    if (saleUnit.isEmpty())
        saleUnit = stockUnit;
    const QString unit = unitCode.isEmpty() ? saleUnit : unitCode;
    const QString wh = rs.GetFieldValue("DefSaleWHCode");
    const double cost = GetIssueUnitCost(itemCode, stockUnit, unit, wh);
    m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    m_grid->SetData(wh, ColWH, row);
    m_grid->SetData(rs.GetFieldValue("DefSaleShelf"), ColShelf, row);
    m_grid->SetData(unit, ColUnit, row);
    const double held = cellNumber(ColQty, row);
    // A quantity passed in wins over the one in the cell, and that over the default. Passing 0
    // with 5 in the cell keeps 5, so replacing the item of a line does not lose its quantity.
    const double q = qty > 0 ? qty : held > 0 ? held : ZQStockDefaultQty(ds);
    m_grid->SetData(FormatMoneyText(q, app.QtyPoint), ColQty, row);
    m_grid->SetData(FormatMoneyText(cost, app.CostPoint), ColCost, row);
    m_grid->SetData(FormatMoneyText(ZQRound(q * cost, app.CostPoint), app.CostPoint), ColAmount, row);
    const struct {
        int shadow;
        const char* column;
    } kept[] = {{ShDesc, "MyDescription"}, {ShCategory, "CategoryCode"}, {ShGroup, "GroupCode"}, {ShBrand, "BrandCode"},
                {ShType, "TypeCode"},      {ShFormat, "FormatCode"},     {ShStockType, "StockType"}, {ShColor, "ColorCode"},
                {ShSize, "MySize"},        {ShStyle, "MyClass"}};
    // Descriptive codes fill empty shadows only, so a value the line already has, perhaps set in
    // its detail dialog, survives. Stock type and process are written outside this rule further
    // down, because the checks must follow the item now on the line.
    for (const auto& k : kept)
        if (m_grid->GetShadowData(k.shadow, row).isEmpty())
            m_grid->SetShadowData(rs.GetFieldValue(k.column), k.shadow, row);
    m_grid->SetShadowData(rs.GetFieldValue("StockProcess"), ShStockProcess, row);
    const int stockType = rs.GetFieldValueInt(QStringLiteral("StockType"));
    m_grid->SetShadowData(QString::number(stockType), ShStockType, row);
    // A set is opened only when the row below holds no item. Looking up the same set again
    // therefore does not write over the components already listed under it.
    if (stockType == 7 && m_grid->GetData(ColItem, row + 1).trimmed().isEmpty())
        expandSet(itemCode, row);
}

// The components of a set follow its line, at their own average cost.
void CICFrmStockIssue::expandSet(const QString& setCode, int row)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT c.ItemCode, c.UnitCode, c.Qty, COALESCE(i.AverageCost, 0) FROM ZQITEMComponents c"
                                " LEFT JOIN ZQItem i ON i.Code = c.ItemCode WHERE c.ParentCode = ?"),
                 {setCode}))
        return;
    // Components go directly under the set, because scaleSetComponents finds them by walking down
    // from it. Rows are appended as soon as the grid has no more.
    int r = row + 1;
    for (; !rs.IsEOF(); rs.FetchRow(), ++r) {
        if (r >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        const QString item = rs.GetFieldValue(1);
        m_grid->SetData(item, ColItem, r);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, r);
        m_grid->SetData(rs.GetFieldValue(2), ColUnit, r);
        // The value is the component's quantity for one set. When the set's own quantity is
        // committed, scaleSetComponents multiplies it.
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(3), app.QtyPoint), ColQty, r);
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(4), app.CostPoint), ColCost, r);
        // This mark makes the row a component: the walk in scaleSetComponents goes on as long as
        // it is filled, and it is stored as ItemSetCode with the line.
        m_grid->SetShadowData(setCode, ShItemSet, r);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, r);
        // A rowset of its own, since the outer one is still being read. A component missing from
        // the item table keeps its warehouse and shelf cells as they are.
        CQRowset d(ds);
        if (d.Open(QStringLiteral("SELECT DefSaleWHCode, DefSaleShelf FROM ZQItem WHERE Code = ?"), {item}) && !d.IsEOF()) {
            m_grid->SetData(d.GetFieldValue(1), ColWH, r);
            m_grid->SetData(d.GetFieldValue(2), ColShelf, r);
        }
        RecalcLineAmount(r, ColQty);
    }
}

// A set's quantity changed: its components follow, per set.
void CICFrmStockIssue::scaleSetComponents(int row)
{
    CZQSWinApp& app = ZQApp();
    const QString setCode = m_grid->GetData(ColItem, row).trimmed();
    const double sets = cellNumber(ColQty, row);
    // Stops at the first row without a set mark, which is an ordinary line or the head of the next
    // set, so the components of another set are not touched.
    for (int r = row + 1; r < m_grid->GetRecordCount() && !m_grid->GetShadowData(ShItemSet, r).trimmed().isEmpty(); ++r) {
        CQRowset rs(DataSource());
        // The quantity per set is read anew rather than derived from the cell, so repeated changes
        // add no rounding error: at 2 per set, 3 sets give 6 and then 5 sets give 10. A component
        // no longer listed under its item, set and unit gets 0.
        const double per = rs.Open(QStringLiteral("SELECT Qty FROM ZQITEMComponents WHERE ItemCode = ? AND ParentCode = ? AND UnitCode = ?"),
                                   {m_grid->GetData(ColItem, r).trimmed(), setCode, lineCode(ColUnit, r)})
                && !rs.IsEOF()
            ? rs.GetFieldValueDouble(1)
            : 0.0;
        m_grid->SetData(FormatMoneyText(per * sets, app.QtyPoint), ColQty, r);
        RecalcLineAmount(r, ColQty);
    }
}

void CICFrmStockIssue::RecalcLineAmount(int row, int col)
{
    CZQSWinApp& app = ZQApp();
    const double qty = cellNumber(ColQty, row);
    // A typed amount stands as it is and yields the cost only where none is there: 100 for a
    // quantity of 4 gives a cost of 25. Changes in the other columns go the other way, to amount =
    // quantity x cost. A quantity of 0 gives cost 0 instead of a division by zero.
    if (col == ColAmount) {
        if (m_grid->GetData(ColCost, row).trimmed().isEmpty() || cellNumber(ColCost, row) == 0) {
            const double cost = qty == 0 ? 0.0 : ZQRound(cellNumber(ColAmount, row) / qty, app.CostPoint);
            m_grid->SetData(FormatMoneyText(cost, app.CostPoint), ColCost, row);
        }
        return;
    }
    m_grid->SetData(FormatMoneyText(ZQRound(qty * cellNumber(ColCost, row), app.CostPoint), app.CostPoint), ColAmount, row);
}

void CICFrmStockIssue::EditLineLot(int row)
{
    if (!ZQApp().IsLotMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // Lots are chosen only for items whose CostType is 1; for others the command does nothing and
    // shows no message.
    if (item.isEmpty() || ZQItemDocInt(DataSource(), item, "CostType") != 1)
        return;
    editLineLotOut(row, ShLotScript, ShOldWH, ShOldShelf);
}

void CICFrmStockIssue::EditLineSerials(int row)
{
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // The text names item, shelf and warehouse, in that order, with the shelf ahead of the
    // warehouse. The quantity is cut to whole pieces, as each serial number stands for one, and
    // the row ties the numbers to their line.
    EditSerialNumbers(kSerialKind, int(cellNumber(ColQty, row)),
                      QStringList{item, lineCode(ColShelf, row), lineCode(ColWH, row)}.join(QLatin1Char(',')), row,
                      m_number->GetData().trimmed());
}

void CICFrmStockIssue::EditOppositeUnit(int row)
{
    // The amount is recalculated only when the dialog reports a change, since quantity and unit
    // are among the cells it is given.
    if (editOppositeUnit(row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty))
        RecalcLineAmount(row, ColQty);
}

void CICFrmStockIssue::EditLineDetail(int row)
{
    // The source request of a line is shown, not changed.
    editLineDetail(QStringLiteral("CICDlgIssueLineDetail"), row, ColItem,
                   {ShOppQty, ShOppUnit, ShDepart, ShAllocate, ShProject, ShDesc, ShRefNo, ShCategory, ShGroup, ShBrand,
                    ShType, ShFormat, ShColor, ShSize, ShStyle},
                   {ShRefNo});
}

// Counts the days lying between the two dates: issued on the 1st and due on the 11th gives 10 - 1
// = 9. With either date missing or invalid the days stay as typed.
void CICFrmStockIssue::ReturnDateLeft()
{
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE);
    auto* date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (!due || !date || due->GetData().trimmed().isEmpty() || !due->GetDate().isValid() || !date->GetDate().isValid())
        return;
    SetDlgItemText(IDC_DAYOFUSE, QString::number(date->GetDate().daysTo(due->GetDate()) - 1));
}

void CICFrmStockIssue::DaysOfUseLeft()
{
    auto* date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE);
    if (!date || !due || !date->GetDate().isValid())
        return;
    // Counterpart of ReturnDateLeft, starting from the document date. Commas are removed before
    // the conversion, and a text that is no number counts as 0 days.
    due->SetDate(date->GetDate(), GetDlgItemText(IDC_DAYOFUSE).remove(QLatin1Char(',')).toInt());
}

void CICFrmStockIssue::keyPressEvent(QKeyEvent* e)
{
    // The shared line keys get the first look; what they do not use is tried here and then given
    // to the base class.
    if (lineToolKey(e, {[this](int r) { EditOppositeUnit(r); }, [this](int r) { EditLineLot(r); },
                        [this](int r) { EditLineSerials(r); }, [this](int r) { ShowStockBalance(r); }, true}))
        return;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F2: EditGLEntries(0); return;
    case Qt::Key_F5:
        // Only Ctrl with F5 cancels, and only when there is a number. It goes through OnCommand so
        // that the tests on period and returns apply here too; plain F5 goes on to the base class.
        if (ctrl && !m_number->GetData().trimmed().isEmpty()) {
            OnCommand(CMD_CANCEL);
            return;
        }
        break;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CICFrmStockIssue::OnCommand(int id)
{
    const QString no = m_number->GetData().trimmed();
    // True means the command was dealt with, which includes the cases where it was refused with a
    // message. False leaves the command to the caller.
    switch (id) {
    case CMD_FOCUS_NUMBER: GotoDlgCtrl(IDC_DOCNO); return true;
    case CMD_FOCUS_GRID:
        m_grid->Select(ColItem, 0);
        m_grid->setFocus();
        return true;
    case CMD_CONFIRM:
        // Confirming needs ZQOption[8] set to 1 or an administrator.
        if (ZQApp().ZQOption[8] != 1 && !ZQApp().IsAdministrator()) {
            refuse(QStringLiteral("NOT_CONFIRM_NO"));
            return true;
        }
        ConfirmDocument(QStringLiteral("ZQStkIssue"), no, QStringLiteral("DocNo"));
        return true;
    case CMD_CANCEL:
        if (IsPeriodClosed(DataSource(), docDateStored(), false)) {
            GotoDlgCtrl(IDC_DOCDATE);
            return true;
        }
        // Returns refer to the goods the issue gave out: it stays as it is.
        if (HasIssueReturns(DataSource(), no)) {
            refuse(QStringLiteral("ISSUE_RETURNED_NOT_CANCELLED"));
            return true;
        }
        CancelDocument(QStringLiteral("ZQStkIssue"), no);
        return true;
    case CMD_GL_LINES: EditGLEntries(0); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    case CMD_RECUR:
        // After a recurring document was brought in, a new number is drawn only for a new record
        // that has none yet, and only where numbers follow a format and there are no document
        // groups to choose from.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty()
            && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
            m_number->RunningAgain(QString());
        return true;
    case IDC_PREISSUE: PullRequests(); return true;
    default: return false;
    }
}

void CICFrmStockIssue::KeysMenu(const QPoint& at)
{
    // The row is taken before the menu opens, so the choice acts on the line the user was on.
    const int row = m_grid->GetSelectRow();
    // The number returned is the position in this list, so entries and cases must be changed
    // together. Closing the menu without a choice ends in the default branch.
    switch (keysMenu(at, {"F2GL", "F8_OPPOSITEUNIT", "SHIFT_F9", "CTRL_F9"})) {
    case 0: EditGLEntries(0); break;
    case 1: EditOppositeUnit(row); break;
    case 2: EditLineLot(row); break;
    case 3: EditLineSerials(row); break;
    default: break;
    }
}

// --- issue requests ------------------------------------------------------------------------------

void CICFrmStockIssue::CopyRequestHeader(const QString& requestNo)
{
    // Copies the request's header over the form's fields. The return date and the customer are the
    // exceptions: they are replaced only when the request has them.
    if (requestNo.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkIssue2 WHERE DocNo = ?"), {requestNo}) || rs.IsEOF())
        return;
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_ISSUETYPE, rs.GetFieldValue("IssueType"));
    SetDlgItemText(IDC_ALLOCATE, rs.GetFieldValue("AllocateCode"));
    SetDlgItemText(IDC_PROJECT, rs.GetFieldValue("ProjectCode"));
    SetDlgItemText(IDC_DAYOFUSE, QString::number(rs.GetFieldValueInt(QStringLiteral("DayOfUse"))));
    const QString due = rs.GetFieldValue("DueDate");
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE); d && !due.isEmpty())
        d->SetDate(due);
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_PERSON, rs.GetFieldValue("PersonCode"));
    if (!rs.GetFieldValue("ArCode").isEmpty())
        SetDlgItemText(IDC_CUSTOMER, rs.GetFieldValue("ArCode"));
}

// Takes the open lines of one request into the free rows of the grid and tells whether any came.
// The picker already leaves out finished and cancelled requests; the query tests again, so a
// number from elsewhere follows the same rule.
bool CICFrmStockIssue::AppendRequestLines(const QString& requestNo)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // A request line already on the form is not taken twice.
    const QStringList taken = takenLines(ShRefNo, ShRefLine);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT l.* FROM ZQStkIssueSub2 l JOIN ZQStkIssue2 h ON h.DocNo = l.DocNo WHERE l.DocNo = ?"
                                " AND l.RemainQty > 0 AND COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.BillStatus, 0) <> 1"
                                " ORDER BY l.LineNumber"),
                 {requestNo}))
        return false;
    const bool any = ZQTakeSourceLines(*m_grid, rs, requestNo, taken, nextFreeRow(), [&](int row, const QString& line) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double open = rs.GetFieldValueDouble(QStringLiteral("RemainQty"));
        const double price = rs.GetFieldValueDouble(QStringLiteral("Price"));
        // Worked out from what is still open, not from the request's full quantity: 6 open out of
        // 10 at 12.50 gives 75.00.
        const double amount = ZQRound(open * price, app.CostPoint);
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(open, app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(price, app.CostPoint), ColCost, row);
        m_grid->SetData(FormatMoneyText(amount, app.CostPoint), ColAmount, row);
        const struct {
            int shadow;
            const char* column;
        } copied[] = {{ShOppQty, "OppositeQty"},  {ShOppUnit, "OppositeUnit"}, {ShDepart, "DepartCode"},
                      {ShAllocate, "AllocateCode"}, {ShProject, "ProjectCode"}, {ShDesc, "MyDescription"},
                      {ShCategory, "CategoryCode"}, {ShGroup, "GroupCode"},     {ShBrand, "BrandCode"},
                      {ShType, "TypeCode"},         {ShFormat, "FormatCode"}};
        for (const auto& c : copied)
            m_grid->SetShadowData(rs.GetFieldValue(c.column), c.shadow, row);
        m_grid->SetShadowData(requestNo, ShRefNo, row);
        m_grid->SetShadowData(line, ShRefLine, row);
        // The last argument is 0 because this line has stored nothing yet; loadLines passes the
        // line's own quantity there. The result is the limit guardRequestLine uses.
        m_grid->SetShadowData(openInBase(ZQIssueRequestRule(), requestNo, line.toInt(), item, rs.GetFieldValue("UnitCode"), 0), ShRefAmt,
                              row);
        // These two are the values guardRequestLine puts back when cost or amount is edited.
        m_grid->SetShadowData(FormatMoneyText(price, app.CostPoint), ShOldPrice, row);
        m_grid->SetShadowData(FormatMoneyText(amount, app.CostPoint), ShOldAmount, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
    });
    if (any) {
        setDeleteMode(ShStockType);
        m_grid->Redraw();
    }
    return any;
}

void CICFrmStockIssue::PullRequests()
{
    // Requests fully issued, cancelled or already on the form are not offered.
    QString filter = QStringLiteral("ZQStkIssue2.BillStatus <> 1 AND COALESCE(ZQStkIssue2.IsCancel, 0) <> 1");
    // Builds the NOT IN list from the request numbers on the form. With none there the condition
    // is left out, because an empty list is not valid SQL.
    if (const QString pulled = quotedSources(ShRefNo); !pulled.isEmpty())
        filter += QStringLiteral(" AND ZQStkIssue2.DocNo NOT IN (%1)").arg(pulled);
    CMyMultiSelect picker(this);
    picker.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QStringLiteral("ICStkIssueReqConfig")))
        return;
    // All chosen numbers are gathered and the rowset is closed before the lines are fetched, since
    // that opens further queries on the same data source.
    QStringList chosen;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue("DocNo").isEmpty())
            chosen << rs.GetFieldValue("DocNo");
    rs.Close();
    // Lines come from every chosen request, the header from the first one only, so later requests
    // do not overwrite its department, person or remark.
    for (int i = 0; i < chosen.size(); ++i) {
        AppendRequestLines(chosen[i]);
        if (i == 0)
            CopyRequestHeader(chosen[i]);
    }
}

int CICFrmStockIssue::ShowStockBalance(int row)
{
    // The dialog may spread the quantity over added rows, and this count tells where they begin.
    // With 5 rows before and row 2 split into 3 more, the loop visits rows 2, 5, 6 and 7. Only
    // result 2 means that lines were filled; others go back unchanged.
    const int before = m_grid->GetRecordCount();
    const int result = showLineStock(row);
    if (result != 2)
        return result;
    // The lines the dialog filled take their item's cost at their warehouse.
    for (int r = row; r < m_grid->GetRecordCount(); r = r == row ? before : r + 1) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        QString stockUnit;
        GetItemStockUnit(DataSource(), item, stockUnit);
        m_grid->SetData(FormatMoneyText(GetIssueUnitCost(item, stockUnit, lineCode(ColUnit, r), lineCode(ColWH, r)), ZQApp().CostPoint),
                        ColCost, r);
        RecalcLineAmount(r, ColQty);
    }
    m_grid->Redraw();
    return 0;
}

// --- printing ----------------------------------------------------------------------------------

void CICFrmStockIssue::OnPrintForm()
{
    // Ctrl prints as every document does; else the Select Form dialog, which can split by warehouse.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        CMyEspeciallyFormView::OnPrintForm();
    else
        PrintBySelectForm(ZQApp().IsSerialMode ? 1 : 0);
}

// Limits the print to the document on the form by naming the key column with its table.
int CICFrmStockIssue::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkIssue.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CICFrmStockIssue::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    // Only the document form itself is counted here; other kinds of printout are left to the base
    // class.
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    CQRowset n(DataSource());
    long lines = n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQStkIssueSub WHERE DocNo = ? AND TransState = 0"), {no}) && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
    // Serial numbers print as lines of their own, so they add to the length when they are printed
    // along.
    if (ZQApp().IsSerialMode && IsPrintSerial())
        lines += CountSerialPrintLines(kSerialKind, no, SerialPrintSelection);
    return lines;
}

// The same string brings in the name of the variable and takes back its value, so the name must be
// tested before the string is assigned. Names not known here go to the base class.
int CICFrmStockIssue::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    auto sum = [&](const char* column, int decimals) {
        CQRowset q(DataSource());
        // SUM over no lines gives NULL, which reads as empty text, so the form prints nothing
        // there rather than 0.00.
        return q.Open(QStringLiteral("SELECT SUM(%1) FROM ZQStkIssueSub WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(column)), {no})
                && !q.IsEOF() && !q.GetFieldValue(1).isEmpty()
            ? FormatMoneyText(q.GetFieldValueDouble(1), decimals)
            : QString();
    };
    if (variable == QLatin1String("PERSONCODE")) {
        variable = rs.GetFieldValue("PersonCode");
    } else if (variable == QLatin1String("PERSONNAME") || variable == QLatin1String("PERSONADDRESS")) {
        const bool name = variable == QLatin1String("PERSONNAME");
        CQRowset p(DataSource());
        variable = p.Open(QStringLiteral("SELECT Name, Address FROM ZQSale WHERE Code = ?"), {rs.GetFieldValue("PersonCode")}) && !p.IsEOF()
            ? p.GetFieldValue(name ? 1 : 2)
            : QString();
    } else if (variable == QLatin1String("SUMOFCOST")) {
        variable = sum("SumOfCost", app.CostPoint);
    } else if (variable == QLatin1String("SUMQTY")) {
        variable = sum("Qty", app.QtyPoint);
    } else if (variable == QLatin1String("SUMAMOUNT")) {
        variable = sum("Amount", app.CostPoint);
    } else if (variable == QLatin1String("DEPARTNAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode"));
    } else if (variable == QLatin1String("WHCODE") || variable == QLatin1String("WHNAME")) {
        const QString wh = PrintWarehouse();
        // Without a split by warehouse there is no single warehouse to print, and the base class
        // answers.
        if (wh.isEmpty())
            return CMyEspeciallyFormView::GetFormData(variable, lastPage);
        variable = variable == QLatin1String("WHCODE") ? wh : OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), wh);
    } else {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

// Fills the printed table that is asked for: serials, GL lines or the item lines. 0 means that the
// table is not known here or there is no document to print.
int CICFrmStockIssue::TableData(CZQTableItem* item, const QString& tableName)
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
    CQDataSource& ds = DataSource();
    const int costPoint = ZQApp().CostPoint;
    // Settles one printed column of an item line; true means the value is final. The shared
    // columns are tried first, then those of the issue, and the rest go to the item class columns.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        if (printedLineColumn(v, line, value))
            return true;
        const double cost = line.GetFieldValueDouble(QStringLiteral("SumOfCost"));
        const double qty = line.GetFieldValueDouble(QStringLiteral("Qty"));
        if (v == QLatin1String("SUMOFCOST") || v == QLatin1String("UNITCOST")) {
            // The unit cost comes from the recorded cost, 100 for 3 pieces being 33.33 at two
            // decimals. Without a quantity it prints as zero, whereas AVERCOST below stays blank.
            value = FormatMoneyText(v == QLatin1String("SUMOFCOST") ? cost : qty == 0 ? 0.0 : cost / qty, costPoint);
            return true;
        }
        if (v == QLatin1String("AVERCOST")) {
            // The cost of one unit; nothing for a line without a quantity.
            value = qty > 0 ? FormatMoneyText(ZQRound(cost / qty, costPoint), costPoint) : QString();
            return true;
        }
        // An issue values its lines at cost.
        if (v == QLatin1String("AMOUNT") || v == QLatin1String("PRICE") || v == QLatin1String("DISCOUNTAMOUNT")) {
            // Field positions start at 1, so a position above 0 means the line has such a column;
            // for one it lacks, the cell stays empty.
            value = line.FieldIndex(v) > 0 ? FormatMoneyText(line.GetFieldValueDouble(v), costPoint) : QString();
            return true;
        }
        if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            value = ZQPrintedLot(*this, line, no, kLotKind, v == QLatin1String("LOTNUMBER2"));
            return true;
        }
        return ZQItemClassColumnValue(v, line, itemRow, value);
    };
    CQRowset all(ds);
    // When the print is split by warehouse only that warehouse's lines are read; otherwise all
    // lines of the issue are.
    const QString wh = PrintWarehouse();
    if (wh.isEmpty() ? all.Open(QStringLiteral("SELECT * FROM ZQStkIssueSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})
                     : all.Open(QStringLiteral("SELECT * FROM ZQStkIssueSub WHERE DocNo = ? AND TransState = 0 AND WHCode = ?"
                                               " ORDER BY LineNumber"),
                                {no, wh}))
        FillPrintItemLines(item, all, own);
    return 1;
}

void CICFrmStockIssue::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkIssue"));
}
