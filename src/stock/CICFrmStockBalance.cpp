/*
 * Drives a stock document form made of a header and a grid of lines, where visible cells hold what
 * the user edits and hidden columns carry the rest of the stored line. Loading fills both from
 * ZQStkBalance and ZQStkBalanceSub. Grid notifications lead to item defaults, then to line
 * amounts, then to the total. A save passes ConfirmSaveData first, which also splits the lot text
 * into the hidden columns that OnWriteLines stores later. The print methods read the stored rows
 * again and take nothing from the grid.
 */
#include "CICFrmStockBalance.h"
#include "CICStockDocLines.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CICFrmStockBalance);

namespace {

using BalanceForm = CICFrmStockBalance;

// One table serves buildHeader, initHeader and clearHeader, so a field added here is created, set
// up and emptied together. Loading and saving name their fields one by one and need their own line
// for it in OnLoadData and OnWriteHeader.
const CICStockDocForm::Field kBalanceFields[] = {
    {BalanceForm::IDC_DOCNO, BalanceForm::FNumber, "DOCNO", 0, 0},
    {BalanceForm::IDC_DOCDATE, BalanceForm::FDate, "DOCDATE", 0, 2},
    {BalanceForm::IDC_REMARK, BalanceForm::FRemark, "REMARK", 1, 0},
    {BalanceForm::IDC_TOTAL, BalanceForm::FTotal, "TOTALS", 2, 2},
    {BalanceForm::IDC_DEPART, BalanceForm::FLink, "DEPARTGET", 3, 0, "ZQDepartment"},
};

// The order must be that of enum Col, because cells are reached by those values: ColQty is 5 and
// ITEMQTY stands sixth. The zero decimals of the three number columns are placeholders that
// OnInitialUpdate replaces.
const CICStockDocForm::Column kBalanceColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1},  {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 80, GRID_LIST, -1},
    {"SHELF", 80, GRID_LIST, -1},     {"UINTCODE", 80, GRID_LIST, -1},         {"ITEMQTY", 80, GRID_NUMBER, 0},
    {"UNITCOST", 90, GRID_NUMBER, 0}, {"TOTALS", 100, GRID_NUMBER, 0},
};
// The order must be that of enum Shadow. Two names are easily confused: "LotDesc" is ShLotText,
// the whole lot text with its tabs, while "LotMyDesc" is ShLotDesc, the lot's description alone.
const char* const kBalanceShadows[] = {
    "RowOrder",     "MyType",    "MyDescription", "OppositeQty",  "OppositeUnit", "BarCode",  "LotDesc",  "StockType",
    "LineNumber",   "LotNumber", "LotExpireDate", "LotMyDesc",    "OldWHCode",    "OldShelfCode", "CategoryCode",
    "GroupCode",    "BrandCode", "TypeCode",      "FormatCode",   "ColorCode",    "SizeCode", "StyleCode", "BehindIndex"};
// ShBehind is the last hidden column, number 22, so 23 names are needed. This catches a name added
// or dropped, but not two names that changed places.
static_assert(std::size(kBalanceShadows) == BalanceForm::ShBehind + 1);

// Line columns kept as they are in the hidden columns of the same place.
struct Kept {
    int shadow;
    const char* column;
};
// loadLines copies these as plain text and OnWriteLines writes them back, except MyType. The
// opposite quantity and the lot's expiry date are left out because they change form between
// storage and display and are handled separately.
const Kept kKept[] = {{BalanceForm::ShMyType, "MyType"},          {BalanceForm::ShDesc, "MyDescription"}, {BalanceForm::ShOppUnit, "OppositeUnit"},
                      {BalanceForm::ShBarCode, "BarCode"},        {BalanceForm::ShLotNumber, "LotNumber"}, {BalanceForm::ShLotDesc, "LotMyDesc"},
                      {BalanceForm::ShCategory, "CategoryCode"},  {BalanceForm::ShGroup, "GroupCode"},     {BalanceForm::ShBrand, "BrandCode"},
                      {BalanceForm::ShType, "TypeCode"},          {BalanceForm::ShFormat, "FormatCode"},   {BalanceForm::ShColor, "ColorCode"},
                      {BalanceForm::ShSize, "SizeCode"},          {BalanceForm::ShStyle, "StyleCode"}};

} // namespace

CICFrmStockBalance::CICFrmStockBalance() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_CANCEL, CMD_LINE_MENU});
    SetFormTitle(QStringLiteral("80003$บันทึกยอดสินค้าคงเหลือยกมา"));
    SetConfigKey(QStringLiteral("ICStkBalnceConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkBalance"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkBalanceSub"));
    // The serial and lot kinds named here are the same constants that OnLoadData loads by and that
    // printing passes on. A different kind in one place would part a document from its serials or
    // lots.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkBalance"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkBalanceSub")})
                    .Serials(kSerialKind)
                    .Lots(kLotKind)
                    .Stock(kQueueStockBalance, QStringLiteral("ZQStkBalanceSub"))
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmStockBalance::~CICFrmStockBalance() = default;

void CICFrmStockBalance::buildControls()
{
    // The same loop hides the control whose id is 20000 higher, 21024 for the department's 1024.
    // An id without a control is skipped. The hidden field still carries the code from OnLoadData
    // to the save.
    buildHeader(kBalanceFields, int(std::size(kBalanceFields)), 5);
    // The department is kept with the document but not shown.
    for (int id : {int(IDC_DEPART), IDC_DEPART + 20000})
        if (QWidget* w = GetDlgItem(id))
            w->hide();
}

void CICFrmStockBalance::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    initHeader(kBalanceFields, int(std::size(kBalanceFields)), QStringLiteral("ZQStkBalance"));
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->InitialNumber(0, app.AmountPoint);
    // The shared table is const and the number of decimals is known only from the running
    // application, so a local copy takes the settings before the grid is built from it.
    CICStockDocForm::Column columns[std::size(kBalanceColumns)];
    std::copy(std::begin(kBalanceColumns), std::end(kBalanceColumns), columns);
    columns[ColQty].decimals = app.QtyPoint;
    columns[ColCost].decimals = app.CostPoint;
    columns[ColAmount].decimals = app.AmountPoint;
    initGrid(columns, int(std::size(columns)), kBalanceShadows, int(std::size(kBalanceShadows)));
    m_grid->SetLineColor(16772332);
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    // The handler captures this form, and through it the grid's events reach onGridNotify with the
    // event code first, then the column, then the row.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ShStockType}, "80003");
    enterToLines(IDC_REMARK);
    AddCanEditField(QStringLiteral("DepartCode"), QStringLiteral("DEPARTCODE"));
    AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("REMARK"));
    // These two come last because they work on the header and grid set up above. The form then
    // opens empty on a new record.
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStockBalance::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    clearHeader(kBalanceFields, int(std::size(kBalanceFields)));
}

void CICFrmStockBalance::OnLoadData(CQRowset& rs)
{
    // Clearing comes before the number is tested, so a rowset without a document leaves an empty
    // form and not the previous document's values.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_TOTAL, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), ZQApp().AmountPoint));
    // The state returned here chooses which stored lines are read, because the lines are kept
    // under a TransState of their own. It must therefore be known before loadLines runs.
    const int transState = loadDocState(rs, IDC_DOCDATE);
    loadLines(no, transState);
    // In recall mode the header and lines are still shown, but the serials and lots stored under
    // this number are not loaded with them.
    if (!IsRecallMode()) {
        LoadSerialTrans(kSerialKind, no);
        LoadLotLines(kLotKind, no);
    }
    // State 1 is confirmed and 2 is cancelled, the same values that ConfirmSaveData and
    // ConfirmDeleteData refuse.
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

void CICFrmStockBalance::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    // LineNumber is the grid row at the time of saving, so this order brings the lines back as
    // they were entered. If the query fails, no line is added.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkBalanceSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    // Filling starts at the current record count. A line is written into that row and AppendRow
    // follows, so the row number and the grid grow in step.
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Cost")), app.CostPoint), ColCost, row);
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        for (const Kept& k : kKept)
            m_grid->SetShadowData(rs.GetFieldValue(k.column), k.shadow, row);
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("OppositeQty")), app.QtyPoint), ShOppQty, row);
        // The expiry date must be set before the lot text, which reads it back from this hidden
        // column in its display form.
        m_grid->SetShadowData(XDateToShow(rs.GetFieldValue("LotExpireDate")), ShLotExpire, row);
        m_grid->SetShadowData(ZQLotInText(rs.GetFieldValue("LotNumber"), m_grid->GetShadowData(ShLotExpire, row),
                                          rs.GetFieldValue("LotMyDesc"), row),
                              ShLotText, row);
        // The stock type comes from the item's own record and not from the stored line, so a
        // reloaded line follows the item as it is now.
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShLineNumber, row);
        // The warehouse and shelf as stored are kept beside the editable cells. The serial checks
        // before a save or delete need the old place even after the user has picked another.
        m_grid->SetShadowData(rs.GetFieldValue("WHCode"), ShOldWH, row);
        m_grid->SetShadowData(rs.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_grid->SetShadowData(rs.GetFieldValue("behindindex"), ShBehind, row);
        m_grid->AppendRow();
    }
    setDeleteMode(ShStockType);
    m_grid->Redraw();
}

double CICFrmStockBalance::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    // Quantity and cost have their own decimals, and any other column is read with those of an
    // amount. Call this for the three number columns only.
    const int decimals = col == ColQty ? app.QtyPoint : col == ColCost ? app.CostPoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// --- checks ------------------------------------------------------------------------------------

int CICFrmStockBalance::ConfirmSaveData()
{
    // A result of 1 lets the save go on and 0 stops it. The comma in the returns below shows the
    // refusal first and then yields 0. The document's state is tested before its lines, so a
    // confirmed or cancelled document is refused without looking at them.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCCANCEL")), 0;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    // This applies to an existing document whose number was changed. The comparison ignores case,
    // so changing "ob1" to "OB1" counts as the same number and skips the lookup, while a change to
    // "OB2" is refused if OB2 is stored.
    if (!IsNewRecord() && no.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQStkBalance"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no).isEmpty())
        return refuse(QStringLiteral("DOCNO_DUPLICATE"), IDC_DOCNO), 0;
    // An existing document is tested for two days, the one now on the form and the one it is
    // stored under. Moving the date forward does not get round the check, since the stored day is
    // tested too.
    if (refuseBeforeOpening(docDateStored())
        || (!IsNewRecord() && refuseBeforeOpening(OLEDBGetTableData(QStringLiteral("ZQStkBalance"), QStringLiteral("DocNo"),
                                                                     QStringLiteral("DocDate"), CurrentKey()))))
        return 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        // A row without an item is passed over, but a row with one needs warehouse, shelf and
        // unit. The message counts from one, so grid row 0 is reported as 1.
        if (lineCode(ColWH, row).isEmpty() || lineCode(ColShelf, row).isEmpty() || lineCode(ColUnit, row).isEmpty()) {
            ZQUi().MessageBox(this, QStringLiteral("%1 %2 : %3").arg(ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("CANNOT_SAVE_NEEDDETAIL")),
                              ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return 0;
        }
        const int stockType = ZQItemDocInt(ds, item, "StockType");
        // Serials are asked for when serial mode is on and the item's stock type is 2. The code
        // "." marks a line of text, as TableData also treats it, and has no serials.
        if (app.IsSerialMode && stockType == 2 && item != QLatin1String(".")) {
            if (!IsNewRecord() && !IsLineSerialStatusClear(item, row))
                return refuse(QStringLiteral("NOTEDIT_SERIALSTATUS")), 0;
            // A non-null result names what is lacking for the quantity on the line. The user is
            // taken to the serial entry, yet the save still ends with 0 and has to be started
            // again afterwards.
            if (const char* missing = ZQSerialShortfall(*this, item, row, cellNumber(ColQty, row))) {
                ZQUi().MessageBox(this, lineText(row, ColItem, {QString::fromLatin1(missing)}, false), ZQUiCaption(),
                                  MB_OK | MB_ICONSTOP);
                m_grid->Select(ColItem, row);
                EditSerialNumbers(2, int(cellNumber(ColQty, row)), item, row, no);
                return 0;
            }
            if (!IsNewRecord()
                && IsLineSerialElsewhere(item, row, m_grid->GetShadowData(ShOldWH, row), m_grid->GetShadowData(ShOldShelf, row)))
                return refuse(QStringLiteral("CANNOT_EDIT_SERIALWH")), 0;
        }
        if (app.IsLotMode && stockType != 1 && ZQItemDocInt(ds, item, "CostType") == 1) {
            // The lot text is a tab-separated string of number, expiry, description and at least
            // one part more. With three parts or fewer the lot counts as not set, so parts[0] to
            // parts[2] below can be read without leaving the list.
            const QStringList parts = m_grid->GetShadowData(ShLotText, row).split(QLatin1Char('\t'));
            const QString lot = parts.size() > 3 ? parts[0].trimmed() : QString();
            if (lot.isEmpty()) {
                ZQUi().MessageBox(this, lineText(row, ColItem, {QStringLiteral("NOT_SET_LOT")}, true), ZQUiCaption(),
                                  MB_OK | MB_ICONSTOP);
                m_grid->Select(ColItem, row);
                editLineLot(row);
                return 0;
            }
            // OnWriteLines stores these three hidden columns and not the lot text, so they must be
            // filled before the save. For a text starting with L1, ShLotNumber becomes L1, and the
            // line then also yields a lot entry.
            m_grid->SetShadowData(parts[0], ShLotNumber, row);
            m_grid->SetShadowData(parts[1], ShLotExpire, row);
            m_grid->SetShadowData(parts[2], ShLotDesc, row);
        }
    }
    return 1;
}

// Gathers the distinct item codes of the lines and asks once for the whole list. Two lines of A1
// give one entry. An empty item in the answer means that none stands in the way; otherwise the
// message names the item and its opening day.
bool CICFrmStockBalance::refuseBeforeOpening(const QString& date)
{
    QStringList items;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (const QString item = m_grid->GetData(ColItem, row).trimmed(); !item.isEmpty() && !items.contains(item))
            items << item;
    const auto [item, opened] = ZQStockOpenedAfter(DataSource(), items, date);
    if (item.isEmpty())
        return false;
    ZQUi().MessageBox(this, ZQRes("STOCK_BEFORE_OPENING").arg(item, XDateToShow(opened)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return true;
}

// The refusals run from the document's state to its serials, and the question to the user comes
// last, so nobody is asked about a document that cannot be deleted. Only a clear yes returns 1.
int CICFrmStockBalance::ConfirmDeleteData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCANCEL")), 0;
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_NOTDOCNO")), 0;
    // The stored date is used here, not the one on the form, because the stored document is what
    // would be removed and an edited date has no bearing on it.
    if (refuseBeforeOpening(OLEDBGetTableData(QStringLiteral("ZQStkBalance"), QStringLiteral("DocNo"), QStringLiteral("DocDate"), CurrentKey())))
        return 0;
    if (const QString held = ZQSerialDeleteRefusal(*this, *m_grid, ColItem, ShStockType, ShOldWH, ShOldShelf); !held.isEmpty())
        return refuse(held), 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// --- the save ----------------------------------------------------------------------------------

void CICFrmStockBalance::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.departCode = headerCode(IDC_DEPART);
    v.description = GetDlgItemText(IDC_REMARK);
    v.lineLocations = lineLocations(ColWH, ColShelf);
}

bool CICFrmStockBalance::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    // The total saved below is read back from the control's text, so it is first worked out again
    // from the lines as they stand now.
    RecalcTotal();
    CZQSWinApp& app = ZQApp();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), headerCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("SumOfAmount"), MoneyValue(GetDlgItemText(IDC_TOTAL), app.AmountPoint), app.AmountPoint);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    if (app.ZQOption[16])
        f.AddFieldForSave(QStringLiteral("isexport"), 0);
    return true;
}

// Inserts the lines, then ensures the placements, then lists the lots. The first failed write
// returns false, and nothing after it is done. Rows without an item are left out.
bool CICFrmStockBalance::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    // Read once before the loop, so that the lines of one save are given the same time for their
    // behind index.
    const int serverTime = GetServerTime(ds);
    const QString depart = headerCode(IDC_DEPART);
    ZQItemPlacements places; // made after the lines, so that nothing comes between their writes
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("DepartCode"), depart);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("Qty"), cellNumber(ColQty, row));
        l.Add(QStringLiteral("Cost"), cellNumber(ColCost, row));
        l.Add(QStringLiteral("Amount"), cellNumber(ColAmount, row));
        // MyType is left out because it is written below with the fixed value 0. Without this test
        // the insert would name the column twice.
        for (const Kept& k : kKept)
            if (k.shadow != ShMyType)
                l.Add(QString::fromLatin1(k.column), m_grid->GetShadowData(k.shadow, row));
        // The hidden columns hold display text. The quantity is turned back into a number here and
        // the date back into its stored form, the reverse of what loadLines did.
        l.Add(QStringLiteral("OppositeQty"), MoneyValue(m_grid->GetShadowData(ShOppQty, row), app.QtyPoint));
        l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
        l.Add(QStringLiteral("TaxRate"), 0);
        ZQAddPackingRates(l, ds, item, unit);
        l.Add(QStringLiteral("behindindex"), ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime));
        // The value is 0 only when the company setting is on and the document is new. Saving an
        // existing document gives 1, whatever the setting.
        l.Add(QStringLiteral("IsProcess"), behind && road.IsNew() ? 0 : 1);
        // This is the grid row and not a running count, so skipped rows leave gaps: with row 1
        // empty, rows 0 and 2 are saved as 0 and 2.
        l.Add(QStringLiteral("LineNumber"), row);
        // The print queries select on this value 0, so a line saved with another state would be
        // missing from the printed count and quantity.
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("MyType"), 0);
        if (app.ZQOption[16])
            l.Add(QStringLiteral("isexport"), 0);
        if (l.Insert(ds, QStringLiteral("ZQStkBalanceSub")) != 1)
            return false;
        places.Add(item, wh, shelf);
    }
    if (!places.Ensure(ds))
        return false;
    // The lots the lines bring in: without them goods of a lot-kept item on
    // hand at the start could never leave by their lot, and the item's lots
    // would not add up to its stock. The list is built from the lines as
    // saved; the rows of the stored version go and these take their place.
    LotList.clear();
    RefreshSideContext();
    if (app.IsLotMode)
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            // A line without a lot number brings in no lot. Where the item needs one,
            // ConfirmSaveData has already filled ShLotNumber or stopped the save.
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || m_grid->GetShadowData(ShLotNumber, row).trimmed().isEmpty())
                continue;
            AddLotLine(item, lineCode(ColWH, row), lineCode(ColShelf, row), freshLotText(m_grid->GetShadowData(ShLotText, row)),
                       cellNumber(ColQty, row), lineCode(ColUnit, row), cellNumber(ColAmount, row), row);
        }
    return true;
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockBalance::onGridNotify(int code, int col, int row)
{
    // Entry reaches the form through this switch. A changed item code fetches defaults, a
    // committed quantity, cost or amount recalculates its line, and the events for rows and totals
    // recompute the total alone.
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem)
            EnterItem(row, m_grid->GetData(ColItem, row));
        break;
    case GN_ROW_LEFT:
        // The row that was left is the one before the row passed in. If its code still has no
        // name, it goes through EnterItem again, so that the line takes its defaults or is
        // emptied.
        if (ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    case GN_CELL_COMMITTED:
        if (col == ColQty || col == ColCost || col == ColAmount)
            RecalcLine(row, col);
        break;
    case GN_LIST_OPENING: lineListFilter(col, row); break;
    case GN_PICK:
        // An item found by picking is filled with quantity 0, which tells FillItemDefaults to
        // leave the line's quantity alone.
        if (col == ColItem)
            findItems(row, QApplication::keyboardModifiers(), [this](int r, const QString& code) { FillItemDefaults(code, r, 0); });
        m_grid->Select(col, row);
        setDeleteMode(ShStockType);
        break;
    case GN_ROW_COMMAND: EditLineDetail(row); break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS:
        RecalcTotal();
        break;
    default:
        break;
    }
}

void CICFrmStockBalance::emptyRow(int row)
{
    ZQEmptyLine(*m_grid, row, ColUnit, ShOldShelf);
}

void CICFrmStockBalance::EnterItem(int row, const QString& typed)
{
    double qty = 0;
    QString unit;
    // The quantity is returned through qty and stays 0 when none was typed. An empty result ends
    // the entry here. With a typed quantity of 3, the line gets 3 and its amount at once.
    const QString item = typedItem(row, typed, ShStockType, [this](int r) { emptyRow(r); }, qty, unit);
    if (item.isEmpty())
        return;
    // The code must be in the cell before the defaults are filled, because RecalcTotal passes over
    // rows without an item and the new amount would be missing from the total.
    m_grid->SetData(item, ColItem, row);
    FillItemDefaults(item, row, qty);
}

void CICFrmStockBalance::FillItemDefaults(const QString& item, int row, double qty)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    // An inactive or unknown item gives no row, and the line is left as it is. The order of the
    // columns matters, because the last five are read by position further down.
    if (!rs.Open(QStringLiteral("SELECT DefBuyWHCode, DefBuyShelf, DefStkUnitCode, DefFixUnitcode, UnitType, AverageCost,"
                                " StockType, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode FROM ZQItem"
                                " WHERE ActiveStatus = 1 AND Code = ?"),
                 {item})
        || rs.IsEOF())
        return;
    const QString stockUnit = rs.GetFieldValue("DefStkUnitCode");
    m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
    m_grid->SetData(rs.GetFieldValue("DefBuyWHCode"), ColWH, row);
    m_grid->SetData(rs.GetFieldValue("DefBuyShelf"), ColShelf, row);
    m_grid->SetData(stockUnit, ColUnit, row);
    // The average cost is kept per base unit; the line's unit may be a pack of several.
    double cost = ZQRound(rs.GetFieldValueDouble(QStringLiteral("AverageCost")), app.CostPoint);
    // Conversion is needed when the item has several units and its stock unit is not the base one.
    // With an average cost of 10, Rate1 12 and Rate2 1, the pack costs 10 * 12 / 1 = 120. Without
    // a packing row both rates stay 1 and the cost is unchanged.
    if (rs.GetFieldValueInt(QStringLiteral("UnitType")) == 1
        && stockUnit.compare(rs.GetFieldValue("DefFixUnitcode"), Qt::CaseInsensitive) != 0) {
        double r1 = 1, r2 = 1;
        CQRowset p(ds);
        if (p.Open(QStringLiteral("SELECT Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"), {item, stockUnit})
            && !p.IsEOF()) {
            r1 = p.GetFieldValueDouble(1, app.AmountPoint);
            r2 = p.GetFieldValueDouble(2, app.AmountPoint);
        }
        // A second rate of zero or less would make the division meaningless, so the cost then
        // stays that of the base unit.
        if (r2 > 0)
            cost = ZQRound(cost * r1 / r2, app.CostPoint);
    }
    m_grid->SetData(FormatMoneyText(cost, app.CostPoint), ColCost, row);
    // The cost cell has to be filled before this point, since RecalcLine multiplies the quantity
    // by what it finds there.
    if (qty > 0) {
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
        RecalcLine(row, ColQty);
    }
    m_grid->SetShadowData(rs.GetFieldValue("StockType"), ShStockType, row);
    const int classes[] = {ShCategory, ShGroup, ShBrand, ShType, ShFormat};
    // Columns are counted from one, so CategoryCode is number 8 and FormatCode number 12. The
    // classes array lists the hidden columns in the same order; a column put before them in the
    // query would shift all five.
    for (int i = 0; i < 5; ++i)
        m_grid->SetShadowData(rs.GetFieldValue(8 + i), classes[i], row);
    if (rs.GetFieldValueInt(QStringLiteral("StockType")) == 2)
        m_grid->SetDeleteSelectRow(2);
}

void CICFrmStockBalance::RecalcLine(int row, int col)
{
    CZQSWinApp& app = ZQApp();
    // An example for both branches: quantity 4 and cost 25 give the amount 100. If the cost is
    // blank and 100 is typed as the amount, the cost becomes 25. With a cost of 25 present, a
    // typed 90 stays 90 until the quantity or cost is committed again.
    const double qty = cellNumber(ColQty, row);
    if (col == ColAmount) {
        // An amount typed where no cost is given gives the cost; else it stays as typed.
        if (m_grid->GetData(ColCost, row).trimmed().isEmpty()) {
            // A quantity of zero gives the cost 0 instead of a division by zero.
            const double cost = qty == 0 ? 0.0 : cellNumber(ColAmount, row) / qty;
            m_grid->SetData(FormatMoneyText(ZQRound(cost, app.CostPoint), app.CostPoint), ColCost, row);
        }
    } else {
        const double amount = ZQRound(qty * cellNumber(ColCost, row), app.AmountPoint);
        m_grid->SetData(FormatMoneyText(amount, app.AmountPoint), ColAmount, row);
    }
    RecalcTotal();
}

// Adds the amounts of rows that have an item, so what is left in a row without a code does not
// count. The sum is rounded once at the end and put in the header, from which OnWriteHeader saves
// it.
void CICFrmStockBalance::RecalcTotal()
{
    double total = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            total += cellNumber(ColAmount, row);
    SetDlgItemText(IDC_TOTAL, FormatMoneyText(ZQRound(total, ZQApp().AmountPoint), ZQApp().AmountPoint));
}

void CICFrmStockBalance::EditLineDetail(int row)
{
    // The hidden columns handed over here are among those OnWriteLines stores, so what they hold
    // after the dialog goes out with the next save.
    editLineDetail(QStringLiteral("CICDlgTransferLineDetail"), row, ColItem,
                   {ShOppQty, ShOppUnit, ShDesc, ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShColor, ShSize, ShStyle}, {},
                   ZQItemDocInt(DataSource(), m_grid->GetData(ColItem, row).trimmed(), "UnitType"));
}

void CICFrmStockBalance::editLineSerials(int row)
{
    // The row comes from a key, a menu or the grid and may lie outside the lines, so it is tested
    // before any cell is read. Without serial mode the call does nothing.
    if (row < 0 || row >= m_grid->GetRecordCount() || !ZQApp().IsSerialMode)
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    EditSerialNumbers(2, int(cellNumber(ColQty, row)), item, row, m_number->GetData());
}

void CICFrmStockBalance::editLineLot(int row)
{
    // The text edited here is the tab-separated one that ConfirmSaveData splits, and the separate
    // lot columns follow it at the next save check.
    editLineLotText(row, ColItem, ShLotText);
}

// --- keys and commands -------------------------------------------------------------------------

void CICFrmStockBalance::keyPressEvent(QKeyEvent* e)
{
    // Shift+F8 opens the line's details here; F9 alone does nothing.
    if (lineToolKey(e, {[this](int r) { EditLineDetail(r); }, [this](int r) { editLineLot(r); },
                        [this](int r) { editLineSerials(r); }, {}}))
        return;
    // This comes after lineToolKey so that the combinations with F9 are served first. An F9 left
    // over is swallowed and does not reach the base class.
    if (e->key() == Qt::Key_F9)
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CICFrmStockBalance::OnCommand(int id)
{
    // Commands shared by the stock documents are tried first, and what they take does not reach
    // the switch below.
    if (docCommand(id, QStringLiteral("ZQStkBalance")))
        return true;
    const QString no = m_number->GetData().trimmed();
    switch (id) {
    case CMD_LINE_MENU: {
        const int row = m_grid->GetSelectRow();
        // The result is the position in this list of names, so the cases must be moved along with
        // it. Closing the menu without a choice still counts as handled.
        switch (keysMenu(QCursor::pos(), {"SHIFT_F9", "F8_OPPOSITEUNIT", "CTRL_F9"})) {
        case 0: editLineLot(row); break;
        case 1: EditLineDetail(row); break;
        case 2: editLineSerials(row); break;
        default: break;
        }
        return true;
    }
    default: return false;
    }
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStockBalance::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The field carries its table's name because the lines table has a DocNo too.
    keyField = QStringLiteral("ZQStkBalance.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

int CICFrmStockBalance::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    // The argument works both ways: it comes in as the name of a variable and goes out as the text
    // to print. Names not known here pass to the base class unchanged.
    if (variable == QLatin1String("SUMOFAMOUNT")) {
        variable = FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), ZQApp().AmountPoint);
        return 1;
    }
    if (variable == QLatin1String("SUMQTY")) {
        CQRowset q(DataSource());
        // COALESCE turns the missing sum of a document without lines into 0, so it prints as a
        // number. A failed query prints nothing.
        variable = q.Open(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkBalanceSub WHERE DocNo = ? AND TransState = 0"),
                          {rs.GetFieldValue("DocNo")})
                && !q.IsEOF()
            ? FormatMoneyText(q.GetFieldValueDouble(1), ZQApp().QtyPoint)
            : QString();
        return 1;
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

long CICFrmStockBalance::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    CQRowset n(DataSource());
    long lines = n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQStkBalanceSub WHERE DocNo = ? AND TransState = 0"), {no})
            && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
    // Serials printed below the lines take up room of their own. The kind and selection must match
    // those TableData passes to FillPrintSerialLines, or the count would differ from the lines
    // printed.
    if (ZQApp().IsSerialMode && IsPrintSerial())
        lines += CountSerialPrintLines(kSerialKind, no, SerialPrintSelection);
    return lines;
}

int CICFrmStockBalance::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("SERIAL_TABLE")) {
        FillPrintSerialLines(item, kSerialKind, no, QString(), -1, SerialPrintSelection);
        return 1;
    }
    // Another table name is answered with 1 and nothing filled. The result 0 is kept for a missing
    // table item or a document without a number.
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    CQDataSource& ds = DataSource();
    // The rule returns true when it has set the value and false to leave the column to the common
    // line printing. It refers to locals of this method by reference, so it must not outlive the
    // call.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        const bool text = line.GetFieldValue("ItemCode") == QLatin1String(".");
        if (v == QLatin1String("ITEMNAME") || v == QLatin1String("ITEMNAME2")) {
            const QString desc = line.GetFieldValue("MyDescription");
            // A text line prints its description in place of a name. On other lines ITEMNAME gives
            // the item's name, while ITEMNAME2 prefers the line's description and falls back to
            // the name when that is empty.
            value = text || (v == QLatin1String("ITEMNAME2") && !desc.isEmpty())
                ? desc
                : CICItemHelper(&ds).GetItemName(line.GetFieldValue("ItemCode"));
            return true;
        }
        if (v == QLatin1String("LINENUMBER")) {
            // Stored numbers start at zero and printed ones at one. Gaps remain, so lines stored
            // as 0 and 2 print as 1 and 3.
            value = QString::number(line.GetFieldValueInt(QStringLiteral("LineNumber")) + 1);
            return true;
        }
        if (v == QLatin1String("ITEMCODE") && text) {
            value.clear();
            return true;
        }
        if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            value = ZQPrintedLot(*this, line, no, kLotKind, v == QLatin1String("LOTNUMBER2"));
            return true;
        }
        return false;
    };
    ZQPrintDocLines(*this, item, QStringLiteral("ZQStkBalanceSub"), no, own);
    return 1;
}

void CICFrmStockBalance::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkBalance"));
}
