/*
 * Enters, stores and prints requests to move stock between warehouse places, with one header row
 * in ZQStkTransfer2 and its lines in ZQStkTransfSub2. A code typed or picked in the grid goes
 * through EnterItem, which fills the line from the item record, and recalcTotals then adds up the
 * grid. A save is checked twice, by ConfirmSaveData against the form and by OnCheckStored against
 * the database. Header and lines are then written, and OnApply needs those lines in place to
 * recount what is still to move. Loading, checking and writing share m_docState (0 open, 1
 * confirmed, 2 cancelled) and m_showPrices, which OnInitialUpdate sets before it builds the grid.
 */
#include "CICFrmStkTransferRequest.h"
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
#include "ZQSideCommon.h"
#include "ZQStockDocs.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICFrmStkTransferRequest);

namespace {

using TransferRequestForm = CICFrmStkTransferRequest;

// The same table goes to buildHeader, initHeader and clearHeader, so a field added here is built,
// prepared and cleared without further code. Loading and saving still name each field by hand and
// have to be extended separately.
const CICStockDocForm::Field kTransferRequestFields[] = {
    {TransferRequestForm::IDC_DOCNO, TransferRequestForm::FNumber, "DOCNO", 0, 0},
    {TransferRequestForm::IDC_DOCDATE, TransferRequestForm::FDate, "DOCDATE", 0, 2},
    {TransferRequestForm::IDC_DEPART, TransferRequestForm::FLink, "DEPART", 1, 0, "ZQDepartment"},
    {TransferRequestForm::IDC_TOTALQTY, TransferRequestForm::FTotal, "ITEMQTY", 1, 2},
    {TransferRequestForm::IDC_WH_OUT, TransferRequestForm::FLink, "WH_OUT", 2, 0, "ZQWarehouse"},
    {TransferRequestForm::IDC_SHELF_OUT, TransferRequestForm::FLink, "SHELF_OUT", 2, 2, "ZQShelf"},
    {TransferRequestForm::IDC_WH_IN, TransferRequestForm::FLink, "WARE_IN", 3, 0, "ZQWarehouse"},
    {TransferRequestForm::IDC_SHELF_IN, TransferRequestForm::FLink, "SHELF_IN", 3, 2, "ZQShelf"},
    {TransferRequestForm::IDC_TOTALAMOUNT, TransferRequestForm::FTotal, "SUMAMOUNT_ITEM", 4, 2},
    {TransferRequestForm::IDC_REMARK, TransferRequestForm::FRemark, "REMARK", 5, 0},
};
// The header places only fill the lines: a cleared form keeps them for the next request.
constexpr int kPlaces[] = {TransferRequestForm::IDC_WH_OUT, TransferRequestForm::IDC_SHELF_OUT, TransferRequestForm::IDC_WH_IN, TransferRequestForm::IDC_SHELF_IN};

// The order must match the Col values, because cells are addressed by those numbers. The price has
// to stay last: with prices hidden, the grid is created with ColPrice as its column count, which
// drops just that column.
const CICStockDocForm::Column kTransferRequestColumns[] = {
    {"ITEMCODE", 80, GRID_PICK, -1}, {"ITEMNAME", 180, GRID_TEXT_LOCKED, -1}, {"WH//O", 65, GRID_LIST, -1},
    {"SH//O", 65, GRID_LIST, -1},    {"WH//I", 65, GRID_LIST, -1},            {"SH//I", 65, GRID_LIST, -1},
    {"UINTCODE", 70, GRID_LIST, -1}, {"ITEMQTY", 80, GRID_NUMBER, 0},         {"SELLING_PRICE", 80, GRID_NUMBER, 0},
};
// Names of the hidden columns, in the order of the Sh values. From OppositeUnit on, the order must
// also follow kTexts, since loading and saving reach these columns as ShOppUnit + s: s = 2 is
// MyDescription in both lists.
const char* const kTransferRequestShadows[] = {"RowOrder",     "Price",     "SumOfCost", "Amount",   "OppositeQty", "OppositeUnit",
                                "BarCode",      "MyDescription", "CategoryCode", "GroupCode", "BrandCode", "TypeCode",
                                "FormatCode",   "ColorCode", "SizeCode",  "StyleCode"};
// Catches a name added or dropped without its enum value, but not two names that changed places.
static_assert(std::size(kTransferRequestShadows) == TransferRequestForm::ShStyle + 1);
// Text columns of the line kept in the hidden columns of the same names, from OppositeUnit on.
const char* const kTexts[] = {"OppositeUnit", "BarCode",  "MyDescription", "CategoryCode", "GroupCode", "BrandCode",
                              "TypeCode",     "FormatCode", "Colorcode",   "SizeCode",     "StyleCode"};

} // namespace

CICFrmStkTransferRequest::CICFrmStkTransferRequest() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("80013$บันทึกใบขอโอนสินค้า"));
    SetConfigKey(QStringLiteral("ICStkTransReqConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkTransfer2"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkTransfSub2"));
    // Ties the document to its number and date controls, its line table and the texts for its log,
    // so the shared save and delete steps know what belongs to it.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkTransfer2"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkTransfSub2")})
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QString()));
    QGridLayout* lay = buildHeader(kTransferRequestFields, int(std::size(kTransferRequestFields)), 8);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(ZQRes(QStringLiteral("PROCESS")), this));
    // The click goes through OnCommand, so the button and a command with the same id take one
    // path.
    connect(process, &QPushButton::clicked, this, [this] { OnCommand(IDC_PROCESS); });
    lay->addWidget(process, 4, 1);
}

void CICFrmStkTransferRequest::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    // Read once, before the grid exists, because it fixes the number of columns. Every later
    // access to a ColPrice cell has to ask m_showPrices first, as that column may not be there.
    m_showPrices = ZQItemDocCompanyInt(DataSource(), "IsShowPriceStkTR") == 1;
    initHeader(kTransferRequestFields, int(std::size(kTransferRequestFields)), QStringLiteral("ZQStkTransfer2"));
    GetDlgItemT<CBMergeEdit>(IDC_TOTALAMOUNT)->InitialNumber(0, app.AmountPoint);
    // The amount and the control numbered 20000 above it are shown or hidden together; either one
    // may be absent.
    for (int id : {int(IDC_TOTALAMOUNT), int(IDC_TOTALAMOUNT) + 20000})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(m_showPrices);
    // Works on a copy because the decimals of quantity and price are settings known only at run
    // time, while the table is constant.
    CICStockDocForm::Column columns[std::size(kTransferRequestColumns)];
    std::copy(std::begin(kTransferRequestColumns), std::end(kTransferRequestColumns), columns);
    columns[ColQty].decimals = app.QtyPoint;
    columns[ColPrice].decimals = app.PricePoint;
    initGrid(columns, m_showPrices ? int(std::size(columns)) : int(ColPrice), kTransferRequestShadows, int(std::size(kTransferRequestShadows)));
    for (int c : {int(ColOutWH), int(ColInWH)})
        addCodeList(c, CodeList::Warehouse);
    for (int c : {int(ColOutShelf), int(ColInShelf)})
        addCodeList(c, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    // From here on, edits, picks and list openings in the grid arrive in onGridNotify.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    setStockLines({ColItem, ColName, ColOutWH, ColOutShelf, ColUnit, ColQty, -1}, "80013");
    // Each header shelf is tied to its own warehouse, source with source and destination with
    // destination.
    filterHeaderShelves(IDC_WH_OUT, IDC_SHELF_OUT);
    filterHeaderShelves(IDC_WH_IN, IDC_SHELF_IN);
    AddCanEditField(QStringLiteral("DepartCode"), QStringLiteral("DEPARTCODE"));
    AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("REMARK"));
    // The form opens as an empty new request. Clearing comes after the header and grid are set up,
    // since it works on their controls.
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStkTransferRequest::OnClearData()
{
    // The four places must be read before the base class and clearHeader empty the form; they are
    // put back by the same index in kPlaces afterwards.
    QStringList places;
    for (int id : kPlaces)
        places << GetDlgItemText(id);
    CMyEspeciallyFormView::OnClearData();
    clearHeader(kTransferRequestFields, int(std::size(kTransferRequestFields)));
    for (int i = 0; i < int(std::size(kPlaces)); ++i)
        SetDlgItemText(kPlaces[i], places.value(i));
    // A cleared form counts as open, so the state of the document shown before cannot block the
    // next one.
    m_docState = 0;
}

void CICFrmStkTransferRequest::OnLoadData(CQRowset& rs)
{
    // Clearing first means that a row without a document number leaves an empty form and no
    // remains of the previous request.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    CZQSWinApp& app = ZQApp();
    // Recall mode takes over the contents of a request but not its number or its state. m_docState
    // then stays 0, so a confirmed or cancelled source does not make ConfirmSaveData refuse the
    // recalled contents.
    if (!IsRecallMode())
        m_number->SetData(no);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_TOTALQTY, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfQty")), app.QtyPoint));
    if (m_showPrices)
        SetDlgItemText(IDC_TOTALAMOUNT, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), app.AmountPoint));
    m_docState = 0;
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        // Cancelled wins over confirmed: with IsCancel = 1 and IsConfirm = 1 the state is 2, and
        // the refusals speak of a cancelled document.
        m_docState = rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1 ? 2 : rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    }
    // Lines are kept under two values of TransState. Normally those with 0 are loaded; if the
    // header is not marked as completely saved, the user is asked and a Yes loads the ones with 1
    // instead.
    int transState = 0;
    if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVEDETAIL_WANT_OLDITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        transState = 1;
    CQRowset l(DataSource());
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkTransfSub2 WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"), {no, transState}))
        for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
            const QString item = l.GetFieldValue("ItemCode");
            m_grid->SetData(item, ColItem, row);
            m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(item), ColName, row);
            m_grid->SetData(l.GetFieldValue("FromWH"), ColOutWH, row);
            m_grid->SetData(l.GetFieldValue("FromShelf"), ColOutShelf, row);
            m_grid->SetData(l.GetFieldValue("ToWH"), ColInWH, row);
            m_grid->SetData(l.GetFieldValue("ToShelf"), ColInShelf, row);
            m_grid->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
            if (m_showPrices)
                m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_grid->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            // The price is kept in the hidden column whether or not prices are shown. When they
            // are hidden, OnWriteLines takes it from there, so saving a loaded request does not
            // lose it.
            m_grid->SetShadowData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ShPrice, row);
            m_grid->SetShadowData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("SumOfCost")), app.PricePoint), ShSumOfCost, row);
            m_grid->SetShadowData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ShAmount, row);
            m_grid->SetShadowData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("OppositeQty")), app.QtyPoint), ShOppQty, row);
            for (int s = 0; s < int(std::size(kTexts)); ++s)
                m_grid->SetShadowData(l.GetFieldValue(kTexts[s]), ShOppUnit + s, row);
            m_grid->AppendRow();
        }
    m_grid->Redraw();
    // Shows the state found above. In recall mode it is 0, so neither mark is set.
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

// Reads a cell at the decimals of its column: quantity decimals for ColQty, price decimals for any
// other. A new numeric column with other decimals needs its own case here.
double CICFrmStkTransferRequest::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    return MoneyValue(m_grid->GetData(col, row), col == ColQty ? app.QtyPoint : app.PricePoint);
}

// Asks the database and not m_docState, through the data source it is given, so that a check
// during a save reads over that save's own connection. A request that is not stored gives false.
bool CICFrmStkTransferRequest::isTaken(CQDataSource& ds, const QString& docNo) const
{
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT IsConfirm FROM ZQStkTransfer2 WHERE DocNo = ?"), {docNo}) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) == 1;
}

// Returns 1 to go on and 0 to stop; each refusal shows its message before the 0. The document
// state comes first, so that nobody is asked to complete lines of a request that cannot be saved
// anyway.
int CICFrmStkTransferRequest::ConfirmSaveData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (m_number->GetData().trimmed().isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // Rows without an item code do not count as lines. OnWriteLines and recalcTotals skip them
        // by the same test, so the rows checked, totalled and stored are the same ones.
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        // Both places and the unit are required on each line. The first empty cell found is the
        // one named in the message, and c is below 0 when none is empty.
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColOutWH, ColOutShelf, ColInWH, ColInShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        // Zero and negative quantities are refused, and the cursor is put on the cell before the
        // message appears.
        if (cellNumber(ColQty, row) <= 0) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return refuse(QStringLiteral("PLEASE_CHECKDATA")), 0;
        }
    }
    return 1;
}

// The question to the user comes last, so it is put only for a stored request that is neither
// confirmed nor cancelled. Answering No returns 0 and stops the deletion.
int CICFrmStkTransferRequest::ConfirmDeleteData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_DOCNO")), 0;
    return ZQUi().MessageBox(this, ZQRes(QStringLiteral("WANT_DELETE_ITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

void CICFrmStkTransferRequest::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored(IDC_DOCDATE);
    v.departCode = headerCode(IDC_DEPART);
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CICFrmStkTransferRequest::OnCheckStored(ZQDocRoad& road)
{
    // Under the header's lock: a transfer may have taken from it since it was loaded.
    if (!road.IsNew() && isTaken(road.DataSource(), road.StoredNo())) {
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save ? QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")
                                                          : QStringLiteral("CANNOT_DELETE_DOCCONFIRM")));
        return false;
    }
    return true;
}

bool CICFrmStkTransferRequest::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    CZQSWinApp& app = ZQApp();
    // The totals are counted again before they are read back from their fields, so the stored sums
    // match the grid even if the last edit has not reached them.
    recalcTotals();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(IDC_DOCDATE), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), headerCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("SumOfQty"), MoneyValue(GetDlgItemText(IDC_TOTALQTY), app.QtyPoint), app.QtyPoint);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    // With prices hidden, recalcTotals leaves 0 in the amount field, so SumOfAmount is kept out of
    // the save.
    if (m_showPrices)
        f.AddFieldForSave(QStringLiteral("SumOfAmount"), MoneyValue(GetDlgItemText(IDC_TOTALAMOUNT), app.AmountPoint), app.AmountPoint);
    return true;
}

// Writes one row for each grid line that has an item code. The date and department of the header
// are repeated on every line, and the first insert that fails ends the work with false.
bool CICFrmStkTransferRequest::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const QString depart = headerCode(IDC_DEPART);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const double qty = cellNumber(ColQty, row);
        const QString unit = lineCode(ColUnit, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("DepartCode"), depart);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("FromWH"), lineCode(ColOutWH, row));
        l.Add(QStringLiteral("FromShelf"), lineCode(ColOutShelf, row));
        l.Add(QStringLiteral("ToWH"), lineCode(ColInWH, row));
        l.Add(QStringLiteral("ToShelf"), lineCode(ColInShelf, row));
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Qty"), qty);
        // A line starts with its whole quantity open; OnApply afterwards sets off what transfers
        // have already moved.
        l.AddNumber(QStringLiteral("RemainQty"), qty);
        // With prices hidden there is no price cell to read, so the hidden column supplies the
        // value.
        l.AddNumber(QStringLiteral("Price"), m_showPrices ? cellNumber(ColPrice, row)
                                                          : MoneyValue(m_grid->GetShadowData(ShPrice, row), app.PricePoint));
        // The cost is worked out afresh from item, quantity and unit at each save; the value
        // loaded into ShSumOfCost is not written back.
        l.AddNumber(QStringLiteral("SumOfCost"), LineCost(item, qty, unit));
        l.AddNumber(QStringLiteral("Amount"), MoneyValue(m_grid->GetShadowData(ShAmount, row), app.AmountPoint));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(m_grid->GetShadowData(ShOppQty, row), app.QtyPoint));
        for (int s = 0; s < int(std::size(kTexts)); ++s)
            l.Add(QString::fromLatin1(kTexts[s]), m_grid->GetShadowData(ShOppUnit + s, row));
        // This is the grid row, blank rows included: items in rows 0 and 2 are stored as 0 and 2,
        // which still keeps their order for loading and printing.
        l.Add(QStringLiteral("LineNumber"), row);
        // Marks the line as one of the current set, which is what OnLoadData reads by default and
        // what TableData prints.
        l.Add(QStringLiteral("TransState"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQStkTransfSub2")))
            return false;
    }
    return true;
}

// Runs the recount for a save only; other work succeeds without it. If a request line is for 10
// and transfers naming it have moved 4, 6 remain. A recount that fails returns false.
bool CICFrmStkTransferRequest::OnApply(ZQDocRoad& road)
{
    // What each line has still to move is what the transfers that name it have not moved.
    return road.Work() != ZQRoadWork::Save || ZQRecountRemain(road.DataSource(), ZQTransferRequestRule(), {road.DocNo()}, ZQApp().QtyPoint);
}

double CICFrmStkTransferRequest::LineCost(const QString& item, double qty, const QString& unit)
{
    return ZQItemCardLineCost(DataSource(), item, qty, unit, ZQApp().PricePoint);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStkTransferRequest::onGridNotify(int code, int col, int row)
{
    // The order of the branches matters. GN_ROW_LEFT is handled for row - 1, so a notice with row
    // 3 concerns grid row 2. The destination shelf list is narrowed to the line's destination
    // warehouse before the general GN_LIST_OPENING branch, which would otherwise take it. The
    // place checks run inside their condition: a refusal returns without new totals, while an
    // accepted commit falls through to the branch that recounts them.
    if (code == GN_CELL_CHANGED && col == ColItem)
        EnterItem(row, m_grid->GetData(ColItem, row));
    else if (code == GN_ROW_LEFT && ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
        EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
    else if (code == GN_LIST_OPENING && col == ColInShelf && !lineCode(ColInWH, row).isEmpty())
        m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(lineCode(ColInWH, row))));
    else if (code == GN_LIST_OPENING)
        lineListFilter(col, row);
    else if (code == GN_CELL_COMMITTED
             && (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColOutWH, ColOutShelf, col, row)
                 || ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColInWH, ColInShelf, col, row)))
        return;
    else if (code == GN_CELL_COMMITTED || code == GN_ROWS_CHANGED || code == GN_TOTALS)
        recalcTotals();
    else if (code == GN_PICK && col == ColItem) {
        // The callback is given the row for each code it receives, so a picked item is filled in
        // by the same EnterItem as a typed one.
        findItems(row, QApplication::keyboardModifiers(), [this](int r, const QString& c) { EnterItem(r, c); });
        recalcTotals();
    } else if (code == GN_ROW_COMMAND)
        editLineDetail(QStringLiteral("CICDlgTransferLineDetail"), row, ColItem,
                       {ShOppQty, ShOppUnit, ShDesc, ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShColor, ShSize, ShStyle}, {},
                       ZQItemDocInt(DataSource(), m_grid->GetData(ColItem, row).trimmed(), "UnitType"));
}

// Fills a grid line from what was typed, which may carry a quantity and a unit besides the code.
// It serves typed, picked and left-behind codes alike and ends in recalcTotals on both of its
// paths, so callers need not recount for it.
void CICFrmStkTransferRequest::EnterItem(int row, const QString& typed)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QString t = typed.trimmed().toUpper();
    double qty = 0;
    QString unit;
    CICItemHelper helper(&ds);
    if (!t.isEmpty())
        helper.ParseQtyTimesCode(t, qty, unit);
    CQRowset rs(ds);
    // An empty text is caught before the query. Empty, not found and failed lookups all clear the
    // line, but only a text that was really typed brings up the message.
    if (t.isEmpty()
        || !rs.Open(QStringLiteral("SELECT Name1, Name2, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, CategoryCode, GroupCode,"
                                   " BrandCode, TypeCode, FormatCode, SalePrice1 FROM ZQItem WHERE Code = ?"),
                    {t})
        || rs.IsEOF()) {
        if (!t.isEmpty()) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_SEEITEMCODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetEditAccepted(false); // the code is typed again where it was refused
        }
        for (int c = ColItem; c <= ColQty; ++c)
            m_grid->SetData(QString(), c, row);
        for (int s = ShRowOrder; s <= ShFormat; ++s)
            m_grid->SetShadowData(QString(), s, row);
        recalcTotals();
        return;
    }
    m_grid->SetData(t, ColItem, row);
    m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    // The item's own warehouse at both ends; the shelf only at the source.
    m_grid->SetData(rs.GetFieldValue("DefSaleWHCode"), ColOutWH, row);
    m_grid->SetData(rs.GetFieldValue("DefSaleWHCode"), ColInWH, row);
    m_grid->SetData(rs.GetFieldValue("DefSaleShelf"), ColOutShelf, row);
    // A unit typed with the code wins over the default sales unit of the item.
    m_grid->SetData(unit.isEmpty() ? rs.GetFieldValue("DefSaleUnitCode") : unit, ColUnit, row);
    // Without a typed quantity the cell keeps what it holds: changing the code on a line with 5
    // leaves the 5.
    if (qty > 0)
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
    const QString price = FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SalePrice1")), app.PricePoint);
    if (m_showPrices) {
        m_grid->SetData(price, ColPrice, row);
        m_grid->SetShadowData(price, ShPrice, row);
    }
    for (int i = 0; i < 5; ++i)
        if (m_grid->GetShadowData(ShCategory + i, row).isEmpty())
            m_grid->SetShadowData(rs.GetFieldValue(5 + i), ShCategory + i, row);
    // Later lines move from where the first one does.
    if (row > 0) {
        // Only the source is taken from row 0, replacing the item's own place set above; the
        // destination warehouse stays the item's own.
        m_grid->SetData(m_grid->GetData(ColOutWH, 0), ColOutWH, row);
        m_grid->SetData(m_grid->GetData(ColOutShelf, 0), ColOutShelf, row);
    }
    recalcTotals();
}

// Adds up the rows that have an item code and rounds the sums once at the end, not line by line.
// For 2 at 10.50 and 3 at 4.00 the quantity is 5 and the amount 33.00; with prices hidden the
// amount stays 0.
void CICFrmStkTransferRequest::recalcTotals()
{
    CZQSWinApp& app = ZQApp();
    double qty = 0, amount = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        qty += cellNumber(ColQty, row);
        if (m_showPrices)
            amount += cellNumber(ColQty, row) * cellNumber(ColPrice, row);
    }
    SetDlgItemText(IDC_TOTALQTY, FormatMoneyText(ZQRound(qty, app.QtyPoint), app.QtyPoint));
    SetDlgItemText(IDC_TOTALAMOUNT, FormatMoneyText(ZQRound(amount, app.AmountPoint), app.AmountPoint));
}

void CICFrmStkTransferRequest::ApplyHeaderPlaces()
{
    // Columns and header controls are paired by position, so both lists must keep the same order.
    applyHeaderPlaces(ColItem, {ColOutWH, ColOutShelf, ColInWH, ColInShelf}, {IDC_WH_OUT, IDC_SHELF_OUT, IDC_WH_IN, IDC_SHELF_IN});
}

bool CICFrmStkTransferRequest::OnCommand(int id)
{
    // False tells the caller that the command was not handled here.
    if (id != IDC_PROCESS)
        return false;
    ApplyHeaderPlaces();
    return true;
}

void CICFrmStkTransferRequest::keyPressEvent(QKeyEvent* e)
{
    // F9 and F6 are taken only without modifier keys and end here; the same keys with Ctrl or
    // Shift go on to the base class.
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        fillColumnFromSelected(ColItem);
        return;
    }
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier) {
        checkLinePrice(m_grid->GetSelectRow());
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStkTransferRequest::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The field carries its table name, so it stays unambiguous in a query that joins other tables
    // with a DocNo.
    keyField = QStringLiteral("ZQStkTransfer2.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CICFrmStkTransferRequest::GetMaxDataFromMainTable(int, CQRowset& rs)
{
    // The table number is ignored, because this document has a single line table.
    return liveLineCount(QStringLiteral("ZQStkTransfSub2"), rs);
}

// Fills the printed line table and returns 0 if there is no table item or number, or if the name
// is another than MAIN_DETAIL. A request without lines still returns 1.
int CICFrmStkTransferRequest::TableData(CZQTableItem* item, const QString& tableName)
{
    // The number comes from the row being printed and not from the form, so the lines belong to
    // the document on paper whatever the screen shows.
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    // Supplies the four place names, looked up by the codes on the line, and passes every other
    // column on to printedLineColumn. It captures locals by reference, so it must not outlive this
    // call.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        static const char* const names[][3] = {{"FWHNAME", "FromWH", "ZQWarehouse"}, {"FSHELFNAME", "FromShelf", "ZQShelf"},
                                               {"TWHNAME", "ToWH", "ZQWarehouse"},   {"TSHELFNAME", "ToShelf", "ZQShelf"}};
        for (const auto& n : names)
            if (v == QLatin1String(n[0])) {
                value = OLEDBGetMasterName(QLatin1String(n[2]), line.GetFieldValue(n[1]));
                return true;
            }
        return printedLineColumn(v, line, value);
    };
    // The parts of a set, under its line, when the company prints set details.
    const bool parts = ZQItemDocCompanyInt(ds, "SOItemSetDetail") == 1;
    // Called with a finished line, it returns how many rows it added below it: 0 when set details
    // are off, the item row is absent or its StockType is not 5.
    const ZQItemRowDone partRows = [&](CZQTableItem* table, const CQRowset& line, const CQRowset* itemRow) {
        if (!parts || !itemRow || itemRow->GetFieldValueInt(QStringLiteral("StockType")) != 5)
            return 0;
        CQRowset c(ds);
        // The left joins keep a part in the list even if its item or unit record is missing.
        if (!c.Open(QStringLiteral("SELECT c.ItemCode, i.Name1, c.UnitCode, u.Name, c.Qty FROM ZQITEMComponents c"
                                   " LEFT JOIN ZQItem i ON i.Code = c.ItemCode LEFT JOIN ZQItemUnit u ON u.Code = c.UnitCode"
                                   " WHERE c.ParentCode = ? ORDER BY c.ItemCode"),
                    {line.GetFieldValue("ItemCode")}))
            return 0;
        int n = 0;
        for (; !c.IsEOF(); c.FetchRow(), ++n) {
            table->InsertData(QStringLiteral("ITEMCODE"), QStringLiteral("   ") + c.GetFieldValue(1));
            table->InsertData(QStringLiteral("ITEMNAME"), c.GetFieldValue(2));
            table->InsertData(QStringLiteral("UNITNAME"), c.GetFieldValue(4));
            // The stored quantity is per set, so it is multiplied by the line's: 2 of a part in
            // each set and 3 sets print as 6.
            table->InsertData(QStringLiteral("QTY"),
                              FormatMoneyText(c.GetFieldValueDouble(5) * line.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint));
            table->AddNewRow();
        }
        return n;
    };
    CQRowset lines(ds);
    if (lines.Open(QStringLiteral("SELECT * FROM ZQStkTransfSub2 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        FillPrintItemLines(item, lines, own, partRows);
    return 1;
}

void CICFrmStkTransferRequest::UpdatePrintLog(const QString& from, const QString& to)
{
    // Counts the print on every header in the number range, not just on the one in the form.
    IncPrintCount(from, to, QStringLiteral("ZQStkTransfer2"));
}
