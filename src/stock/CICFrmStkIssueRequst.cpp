/*
 * Enters, loads, saves, cancels and prints stock issue requests, each a ZQStkIssue2 header with
 * its lines in ZQStkIssueSub2. The constructor declares tables and header fields, OnInitialUpdate
 * sets up the grid, and onGridNotify then leads the user's entries to EnterItem and recalcAmount.
 * ConfirmSaveData and ConfirmDeleteData refuse early what the form can see; the methods that take
 * a ZQDocRoad check the stored document again, write header and lines and recount the open
 * quantities. Two things decide whether a request may still change: m_docState, set by OnLoadData,
 * and the stored BillStatus, read by isTaken.
 */
#include "CICFrmStkIssueRequst.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQRemainQty.h"
#include "ZQStockDocs.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CICFrmStkIssueRequst);

namespace {

using IssueRequestForm = CICFrmStkIssueRequst;

// This list serves to build, initialise and clear the header. Loading and writing use their own
// column lists in OnLoadData and OnWriteHeader, so a new field needs an entry there as well.
const CICStockDocForm::Field kIssueRequestFields[] = {
    {IssueRequestForm::IDC_DOCNO, IssueRequestForm::FNumber, "DOCNO", 0, 0},
    {IssueRequestForm::IDC_DOCDATE, IssueRequestForm::FDate, "DOCDATE", 0, 2},
    {IssueRequestForm::IDC_DEPART, IssueRequestForm::FLink, "DEPARTCODE", 1, 0, "ZQDepartment"},
    {IssueRequestForm::IDC_ALLOCATE, IssueRequestForm::FLink, "ALLOCATECODE", 1, 2, "ZQAllocate"},
    {IssueRequestForm::IDC_PROJECT, IssueRequestForm::FLink, "PROJECTCODE", 2, 0, "ZQProject"},
    {IssueRequestForm::IDC_RETURNDATE, IssueRequestForm::FDate, "RETURNDATE", 2, 2},
    {IssueRequestForm::IDC_ISSUETYPE, IssueRequestForm::FLink, "ISSUETYPE", 3, 0, "ZQIssueType"},
    {IssueRequestForm::IDC_DAYOFUSE, IssueRequestForm::FDays, "DAYOFUSE", 3, 2},
    {IssueRequestForm::IDC_PERSON, IssueRequestForm::FLink, "PERSON_CODE", 4, 0, "ZQSale"},
    {IssueRequestForm::IDC_CUSTOMER, IssueRequestForm::FLink, "DEMO", 4, 2, "ZQAr", "Name1"},
    {IssueRequestForm::IDC_REMARK, IssueRequestForm::FRemark, "REMARK", 5, 0},
};
// The order must follow the Col constants, by which the cells are addressed. The 0 decimals are
// replaced in OnInitialUpdate by the configured ones.
const CICStockDocForm::Column kIssueRequestColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1}, {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 80, GRID_LIST, -1},
    {"SHELF", 80, GRID_LIST, -1},    {"UINTCODE", 70, GRID_LIST, -1},         {"ITEMQTY", 80, GRID_NUMBER, 0},
    {"UNITCOST", 90, GRID_NUMBER, 0}, {"COST_SUM", 100, GRID_NUMBER_LOCKED, 0},
};
// Values kept for each row without a visible column, addressed by the Sh constants. CategoryCode
// to FormatCode must stay together in this order, because EnterItem fills them in one loop
// starting at ShCategory.
const char* const kIssueRequestShadows[] = {"RowOrder",  "OppositeQty", "OppositeUnit", "BarCode",     "DepartCode", "AllocateCode",
                                "ProjectCode", "MyDescription", "CategoryCode", "GroupCode", "BrandCode", "TypeCode",
                                "FormatCode", "MyType",      "ColorCode",    "SizeCode",    "StyleCode",  "ItemSetCode"};
// Ties the list to the constants: 18 names need ShItemSet to be 17. A name added or removed on one
// side only stops the build instead of shifting the values silently.
static_assert(std::size(kIssueRequestShadows) == IssueRequestForm::ShItemSet + 1);

} // namespace

CICFrmStkIssueRequst::CICFrmStkIssueRequst() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CANCEL});
    SetFormTitle(QStringLiteral("80012$บันทึกใบขอเบิกใช้สินค้า,วัตถุดิบ"));
    SetConfigKey(QStringLiteral("ICStkIssueReqConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkIssue2"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkIssueSub2"));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkIssue2"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkIssueSub2")})
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildHeader(kIssueRequestFields, int(std::size(kIssueRequestFields)), 7);
}

void CICFrmStkIssueRequst::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    initHeader(kIssueRequestFields, int(std::size(kIssueRequestFields)), QStringLiteral("ZQStkIssue2"));
    // A local copy, because the table is constant while the decimals for quantity and cost are
    // known only at run time.
    CICStockDocForm::Column columns[std::size(kIssueRequestColumns)];
    std::copy(std::begin(kIssueRequestColumns), std::end(kIssueRequestColumns), columns);
    columns[ColQty].decimals = app.QtyPoint;
    columns[ColCost].decimals = columns[ColAmount].decimals = app.CostPoint;
    initGrid(columns, int(std::size(columns)), kIssueRequestShadows, int(std::size(kIssueRequestShadows)));
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, -1}, "80012");
    AddCanEditField(QStringLiteral("DepartCode"), QStringLiteral("DEPARTCODE"));
    AddCanEditField(QStringLiteral("AllocateCode"), QStringLiteral("ALLOCATE_CODE"));
    AddCanEditField(QStringLiteral("ProjectCode"), QStringLiteral("PROJECT_CODE"));
    AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("REMARK"));
    AddCanEditField(QStringLiteral("DayofUse"), QStringLiteral("DAYOFUSE"));
    pickFieldFrom(IDC_CUSTOMER, "ArTransConfig");
    // Document date and days of use both determine the return date, so leaving either field after
    // a change recomputes it. An unchanged field is ignored, which keeps a return date typed by
    // hand when the user merely tabs through.
    for (int id : {int(IDC_DOCDATE), int(IDC_DAYOFUSE)})
        if (auto* f = GetDlgItemT<CBMergeEdit>(id))
            f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code == FN_KILLFOCUS && field->IsChanged())
                    ReturnDateFromDays();
                return false;
            });
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStkIssueRequst::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    clearHeader(kIssueRequestFields, int(std::size(kIssueRequestFields)));
}

// Shows a stored request. In recall mode only its contents are taken over: the form keeps its own
// number and the state stays 0, so a confirmed or cancelled request can serve as the pattern for
// another one.
void CICFrmStkIssueRequst::OnLoadData(CQRowset& rs)
{
    // Cleared first, so that a field the record leaves empty, such as the return date, does not
    // show the value of the previous document.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    if (!IsRecallMode())
        m_number->SetData(no);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    if (!rs.GetFieldValue("DueDate").isEmpty())
        GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE)->SetDate(rs.GetFieldValue("DueDate"));
    const struct {
        int id;
        const char* column;
    } fields[] = {{IDC_DEPART, "DepartCode"}, {IDC_ISSUETYPE, "IssueType"}, {IDC_DAYOFUSE, "DayOfUse"},
                  {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}, {IDC_PERSON, "PersonCode"},
                  {IDC_REMARK, "MyDescription"}, {IDC_CUSTOMER, "ArCode"}};
    for (const auto& f : fields)
        SetDlgItemText(f.id, rs.GetFieldValue(f.column));
    m_docState = 0;
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        // 0 is open, 1 confirmed, 2 cancelled. Cancelled is tested first, so a document with both
        // flags set gets 2.
        m_docState = rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1 ? 2 : rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    }
    // Lines with TransState 0 are the current ones. If the header is not marked as completely
    // saved, the user is asked, and a yes loads the lines with TransState 1 instead.
    int transState = 0;
    if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVEDETAIL_WANT_OLDITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        transState = 1;
    CZQSWinApp& app = ZQApp();
    CQRowset l(DataSource());
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkIssueSub2 WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"), {no, transState}))
        for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
            ZQShowStoredLine(*m_grid, DataSource(), row, l, {ColItem, ColName, ColWH, ColShelf, ColUnit});
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Price")), app.CostPoint), ColCost, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Amount")), app.CostPoint), ColAmount, row);
            m_grid->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQStockLineCodes, l);
            ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, l);
            m_grid->SetShadowData(l.GetFieldValue("ItemSetCode"), ShItemSet, row);
            // Adds the row for the next line; after the last one a blank row remains, which saving
            // skips because it has no item code.
            m_grid->AppendRow();
        }
    m_grid->Redraw();
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

// Reads a cell at the decimals of its column: the quantity at QtyPoint, any other column at
// CostPoint.
double CICFrmStkIssueRequst::cellNumber(int col, int row) const
{
    return MoneyValue(m_grid->GetData(col, row), col == ColQty ? ZQApp().QtyPoint : ZQApp().CostPoint);
}

// Tells whether issues have drawn on the request, which is so when BillStatus is not 0. It reads
// the database each time instead of a value kept from loading, since issues are saved elsewhere
// while this form is open. A number that is not stored counts as not taken.
bool CICFrmStkIssueRequst::isTaken(CQDataSource& ds, const QString& docNo) const
{
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT BillStatus FROM ZQStkIssue2 WHERE DocNo = ?"), {docNo}) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) != 0;
}

// Returns 1 to let the save go on and 0 to stop it. The comma expressions show the refusal first
// and then yield 0, whatever refuse returns.
int CICFrmStkIssueRequst::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    // Issues took from it, in part or in whole: its lines stay as the issues saw them.
    if (!IsNewRecord() && isTaken(ds, CurrentKey()))
        return refuse(QStringLiteral("CANNOT_EDIT_USE")), 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    // Tested against the date in the form, so a request cannot be moved into a closed period; the
    // cursor goes to the date to have it corrected.
    if (IsPeriodClosed(ds, CICStockDocForm::docDateStored(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Rows without an item are not written, and items of StockType 7 may be saved without
        // warehouse, shelf or unit; neither is checked.
        if (item.isEmpty() || ZQItemDocInt(ds, item, "StockType") == 7)
            continue;
        // The result is the column of the first empty cell, or negative when all three are filled.
        // With the warehouse entered and the shelf empty, the message names the shelf.
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
    }
    return 1;
}

// The question comes last, so the user is asked only when nothing stands against the deletion. Any
// answer but yes returns 0.
int CICFrmStkIssueRequst::ConfirmDeleteData()
{
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_DOCNO")), 0;
    if (isTaken(DataSource(), CurrentKey()))
        return refuse(QStringLiteral("CANNOT_DELETE_USE")), 0;
    return ZQUi().MessageBox(this, ZQRes(QStringLiteral("WANT_DELETE_ITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// The base class fills its values first, so the ones set here take precedence.
void CICFrmStkIssueRequst::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = CICStockDocForm::docDateStored(IDC_DOCDATE);
    v.departCode = headerCode(IDC_DEPART);
    v.projectCode = headerCode(IDC_PROJECT);
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CICFrmStkIssueRequst::OnCheckStored(ZQDocRoad& road)
{
    // Under the header's lock: an issue may have taken from it meanwhile.
    if (!road.IsNew() && isTaken(road.DataSource(), road.StoredNo())) {
        // The check serves more than one kind of work: a save gets the text about editing, any
        // other work the one about deleting.
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save ? QStringLiteral("CANNOT_EDIT_USE") : QStringLiteral("CANNOT_DELETE_USE")));
        return false;
    }
    return true;
}

bool CICFrmStkIssueRequst::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("DocDate"), CICStockDocForm::docDateStored(IDC_DOCDATE), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("IssueType"), headerCode(IDC_ISSUETYPE));
    // Stored as a whole number: the thousands separators are removed first, and an empty or
    // unreadable text becomes 0.
    f.AddFieldForSave(QStringLiteral("DayOfUse"), QString::number(GetDlgItemText(IDC_DAYOFUSE).remove(QLatin1Char(',')).toInt()));
    f.AddFieldForSave(QStringLiteral("DueDate"), CICStockDocForm::docDateStored(IDC_RETURNDATE), ZQFIELD_TEXT);
    for (const auto& [column, id] : {std::pair{"DepartCode", int(IDC_DEPART)}, std::pair{"AllocateCode", int(IDC_ALLOCATE)},
                                     std::pair{"ProjectCode", int(IDC_PROJECT)}, std::pair{"PersonCode", int(IDC_PERSON)},
                                     std::pair{"ArCode", int(IDC_CUSTOMER)}})
        f.AddFieldForSave(QString::fromLatin1(column), headerCode(id));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    return true;
}

// Writes one record for each row that names an item. The lines repeat the document's number, date
// and issue type, so these have to be written again here whenever the header changes.
bool CICFrmStkIssueRequst::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("IssueType"), headerCode(IDC_ISSUETYPE));
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
        l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
        l.Add(QStringLiteral("UnitCode"), lineCode(ColUnit, row));
        l.Add(QStringLiteral("Qty"), cellNumber(ColQty, row));
        // The line starts fully open, with the remaining quantity equal to the requested one;
        // OnApply then recounts it from the issues.
        l.Add(QStringLiteral("RemainQty"), cellNumber(ColQty, row));
        l.Add(QStringLiteral("Price"), cellNumber(ColCost, row));
        l.Add(QStringLiteral("Amount"), cellNumber(ColAmount, row));
        ZQAddLineCodes(l, *m_grid, row, ShOppQty, kZQStockLineCodes);
        ZQAddLineCodes(l, *m_grid, row, ShColor, kZQStyleCodes);
        l.Add(QStringLiteral("ItemSetCode"), m_grid->GetShadowData(ShItemSet, row));
        // The grid row counted from 0. Skipped rows leave gaps: with rows 0 and 2 filled and row 1
        // blank, the numbers are 0 and 2. Loading sorts by this number and closes the gap.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        // Anything other than exactly one inserted record is a failure, and false reports it to
        // the caller.
        if (l.Insert(ds, QStringLiteral("ZQStkIssueSub2")) != 1)
            return false;
    }
    return true;
}

// The recount is limited to this document and rounds at the quantity decimals. For work other than
// a save there is nothing to recount, and the method reports success.
bool CICFrmStkIssueRequst::OnApply(ZQDocRoad& road)
{
    // What each line has open is what the issues that name it have not taken.
    return road.Work() != ZQRoadWork::Save || ZQRecountRemain(road.DataSource(), ZQIssueRequestRule(), {road.DocNo()}, ZQApp().QtyPoint);
}

// At most one branch runs for each notification, so the order matters: a committed warehouse or
// shelf that is refused ends here, and only a commit that passes this test reaches the branch that
// recomputes the amount. When a row is left, the row dealt with is row - 1, and the item is looked
// up if it was left without a name.
void CICFrmStkIssueRequst::onGridNotify(int code, int col, int row)
{
    if (code == GN_CELL_CHANGED && col == ColItem)
        EnterItem(row, m_grid->GetData(ColItem, row));
    else if (code == GN_ROW_LEFT && ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
        EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
    else if (code == GN_CELL_COMMITTED && ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
        return;
    else if (code == GN_CELL_COMMITTED && (col == ColQty || col == ColCost))
        recalcAmount(row);
    else if (code == GN_LIST_OPENING)
        lineListFilter(col, row);
    else if (code == GN_PICK && col == ColItem)
        findItems(row, QApplication::keyboardModifiers(), [this](int r, const QString& c) { EnterItem(r, c); });
    else if (code == GN_ROW_COMMAND)
        editLineDetail(QStringLiteral("CICDlgLineDetail"), row, ColItem,
                       {ShOppQty, ShOppUnit, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup, ShBrand, ShType,
                        ShFormat, ShColor, ShSize, ShStyle});
}

// The product is rounded at the cost decimals before it is shown and later stored. With two
// decimals, 1.25 at 12.35 gives 15.4375 and so 15.44. The amount column is locked for the user, so
// each change of quantity or cost has to pass through here.
void CICFrmStkIssueRequst::recalcAmount(int row)
{
    const int cp = ZQApp().CostPoint;
    m_grid->SetData(FormatMoneyText(ZQRound(cellNumber(ColQty, row) * cellNumber(ColCost, row), cp), cp), ColAmount, row);
}

// Fills a row from the item master. The text may carry a quantity and a unit besides the code; the
// helper separates them, and the lookup uses the upper-case code that remains.
void CICFrmStkIssueRequst::EnterItem(int row, const QString& typed)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QString t = typed.trimmed().toUpper();
    double qty = 0;
    QString unit;
    CICItemHelper helper(&ds);
    helper.ParseQtyTimesCode(t, qty, unit);
    CQRowset rs(ds);
    if (t.isEmpty() || !rs.Open(QStringLiteral("SELECT Name1, Name2, DefStkUnitCode, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf,"
                                               " CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode, StockType FROM ZQItem"
                                               " WHERE Code = ?"),
                                {t})
        || rs.IsEOF()) {
        if (!t.isEmpty()) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_SEEITEMCODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetEditAccepted(false); // the code is typed again where it was refused
        }
        // An empty or unknown code clears the visible cells of the row, so no name, place or cost
        // of an earlier item is left beside it.
        for (int c = ColItem; c <= ColAmount; ++c)
            m_grid->SetData(QString(), c, row);
        return;
    }
    const QString stockUnit = rs.GetFieldValue("DefStkUnitCode");
    // The unit typed with the code wins, then the item's sales unit, then its stock unit. With
    // sales unit BOX and stock unit PCS, a plain code gives BOX; without a sales unit it gives
    // PCS.
    QString lineUnit = unit.isEmpty() ? rs.GetFieldValue("DefSaleUnitCode") : unit;
    if (lineUnit.isEmpty())
        lineUnit = stockUnit;
    const QString wh = rs.GetFieldValue("DefSaleWHCode");
    m_grid->SetData(t, ColItem, row);
    m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    m_grid->SetData(wh, ColWH, row);
    m_grid->SetData(rs.GetFieldValue("DefSaleShelf"), ColShelf, row);
    m_grid->SetData(lineUnit, ColUnit, row);
    // A quantity typed with the code comes first, then the one already in the row, then the
    // default. If the row holds 5, a typed 3 replaces it, while a code without a quantity keeps
    // the 5.
    const double held = cellNumber(ColQty, row);
    m_grid->SetData(FormatMoneyText(qty > 0 ? qty : held > 0 ? held : ZQStockDefaultQty(ds), app.QtyPoint), ColQty, row);
    // Runs after the unit and warehouse are settled, because the cost is asked for the unit of the
    // line and for that warehouse.
    m_grid->SetData(FormatMoneyText(ZQIssueUnitCost(ds, t, stockUnit, lineUnit, wh, app.CostPoint), app.CostPoint), ColCost, row);
    // Fields 7 to 11 of the SELECT above are CategoryCode, GroupCode, BrandCode, TypeCode and
    // FormatCode, counted from 1. A column inserted before them in the statement would shift all
    // five.
    for (int i = 0; i < 5; ++i)
        m_grid->SetShadowData(rs.GetFieldValue(7 + i), ShCategory + i, row);
    m_grid->SetShadowData(rs.GetFieldValue("StockType"), ShMyType, row);
    // Must come last, since it reads the quantity and the cost from the cells set above.
    recalcAmount(row);
}

// Adds the days of use to the document date: 10 March and 30 days give 9 April. Without a valid
// document date the return date is left as it is.
void CICFrmStkIssueRequst::ReturnDateFromDays()
{
    auto* date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_RETURNDATE);
    if (!date || !due || !date->GetDate().isValid())
        return;
    // A loan of no days, or of more than 300, has no return date.
    const int days = GetDlgItemText(IDC_DAYOFUSE).remove(QLatin1Char(',')).toInt();
    // An empty field reads as 0 and clears the date. 300 still gives a date, 301 does not.
    if (days == 0 || days > 300)
        due->ClearData();
    else
        due->SetDate(date->GetDate().addDays(days));
}

void CICFrmStkIssueRequst::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+F5 cancels a stored request; F5 does nothing else here.
    if (e->key() == Qt::Key_F5) {
        if ((e->modifiers() & Qt::ControlModifier) && !m_number->GetData().trimmed().isEmpty())
            OnCommand(CMD_CANCEL);
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// True means that the command was handled here, also when it was refused; only other commands
// return false.
bool CICFrmStkIssueRequst::OnCommand(int id)
{
    if (id != CMD_CANCEL)
        return false;
    if (m_docState == 1) {
        refuse(QStringLiteral("CANNOT_CANCEL"));
        return true;
    }
    // A request that issues have drawn on cannot be cancelled, for the same reason that it cannot
    // be deleted: those issues refer to its lines.
    if (isTaken(DataSource(), m_number->GetData().trimmed())) {
        refuse(QStringLiteral("CANNOT_DELETE_USE"));
        return true;
    }
    CancelDocument(QStringLiteral("ZQStkIssue2"), m_number->GetData().trimmed());
    return true;
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStkIssueRequst::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkIssue2.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CICFrmStkIssueRequst::GetMaxDataFromMainTable(int, CQRowset& rs)
{
    return liveLineCount(QStringLiteral("ZQStkIssueSub2"), rs);
}

// variable carries the name in and the printed text out. The total is summed from the stored
// current lines, not from the grid, and prints empty when there are none.
int CICFrmStkIssueRequst::GetFormData(QString& variable, int lastPage)
{
    if (variable != QLatin1String("SUMAMOUNT"))
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    CQRowset rs(DataSource());
    variable = rs.Open(QStringLiteral("SELECT SUM(Amount) FROM ZQStkIssueSub2 WHERE DocNo = ? AND TransState = 0 GROUP BY DocNo"),
                       {PrintRowset().GetFieldValue("DocNo")})
                       && !rs.IsEOF()
                   ? rs.GetFieldValue(1)
                   : QString();
    return 1;
}

// Only the MAIN_DETAIL table is filled, and only when the print record has a number; otherwise 0
// is returned. The rule below answers the amount and price columns itself and passes the rest to
// printedLineColumn; PRICE and UNITCOST both print the stored Price.
int CICFrmStkIssueRequst::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    const int cp = ZQApp().CostPoint;
    // Prices and amounts of a request are costs: they print at the cost decimals.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        if (v == QLatin1String("AMOUNT") || v == QLatin1String("DISCOUNTAMOUNT")) {
            value = FormatMoneyText(line.GetFieldValueDouble(v == QLatin1String("AMOUNT") ? QStringLiteral("Amount")
                                                                                          : QStringLiteral("DiscountAmount")),
                                    cp);
            return true;
        }
        if (v == QLatin1String("PRICE") || v == QLatin1String("UNITCOST")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("Price")), cp);
            return true;
        }
        return printedLineColumn(v, line, value);
    };
    CQRowset lines(DataSource());
    // Lines with another TransState are left out, so the print shows the same lines that SUMAMOUNT
    // adds up.
    if (lines.Open(QStringLiteral("SELECT * FROM ZQStkIssueSub2 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        FillPrintItemLines(item, lines, own);
    return 1;
}

void CICFrmStkIssueRequst::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkIssue2"));
}
