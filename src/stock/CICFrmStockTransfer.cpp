/*
 * Edits, saves and prints a transfer of goods between warehouses. OnInitialUpdate sets up the
 * header and the grid, whose visible cells are paired with hidden columns for values that must
 * survive a load and save, such as old quantities, lots and the request a line came from. Lines
 * are typed through EnterItem, pulled from requests or loaded by loadLines. A save runs
 * ConfirmSaveData first, which also settles the lot numbers in the hidden columns; OnWriteLines
 * then stores each line, two movements for a line with goods, and its lots. Print methods read the
 * stored lines, not the grid.
 */
#include "CICFrmStockTransfer.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CLIBDlgLotInOut.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQStockDocs.h"
#include "ZQStockLabels.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

ZQ_REGISTER_VIEW(CICFrmStockTransfer);

namespace {

using TransferForm = CICFrmStockTransfer;

// The header fields with their label key and layout row and column. Link fields also name the
// master table their codes come from, and rows 0 to 5 are taken here, so buildControls puts the
// buttons in row 6.
const CICStockDocForm::Field kTransferFields[] = {
    {TransferForm::IDC_DOCNO, TransferForm::FNumber, "DOCNO", 0, 0},
    {TransferForm::IDC_DOCDATE, TransferForm::FDate, "DOCDATE", 0, 2},
    {TransferForm::IDC_DEPART, TransferForm::FLink, "DEPART", 1, 0, "ZQDepartment"},
    {TransferForm::IDC_TOTALQTY, TransferForm::FTotal, "ITEMQTY", 1, 2},
    {TransferForm::IDC_WH_OUT, TransferForm::FLink, "WH_OUT", 2, 0, "ZQWarehouse"},
    {TransferForm::IDC_SHELF_OUT, TransferForm::FLink, "SHELF_OUT", 2, 2, "ZQShelf"},
    {TransferForm::IDC_WH_IN, TransferForm::FLink, "WARE_IN", 3, 0, "ZQWarehouse"},
    {TransferForm::IDC_SHELF_IN, TransferForm::FLink, "SHELF_IN", 3, 2, "ZQShelf"},
    {TransferForm::IDC_TOTALAMOUNT, TransferForm::FTotal, "SUMAMOUNT_ITEM", 4, 2},
    {TransferForm::IDC_REMARK, TransferForm::FRemark, "REMARK", 5, 0},
};

// The columns stand in the order of the column ids. SELLING_PRICE must stay last, because hiding
// prices is done by handing initGrid one column fewer; the zero decimals of the quantity and price
// are replaced at run time.
const CICStockDocForm::Column kTransferColumns[] = {
    {"ITEMCODE", 80, GRID_PICK, -1}, {"ITEMNAME", 180, GRID_TEXT_LOCKED, -1}, {"WH//O", 70, GRID_LIST, -1},
    {"SH//O", 70, GRID_LIST, -1},    {"WH//I", 70, GRID_LIST, -1},            {"SH//I", 70, GRID_LIST, -1},
    {"UINTCODE", 70, GRID_LIST, -1}, {"ITEMQTY", 80, GRID_NUMBER, 0},         {"Print_Barcode", 50, GRID_NUMBER, 0},
    {"S", 40, GRID_TEXT, -1},        {"P", 40, GRID_TEXT, -1},             {"SELLING_PRICE", 70, GRID_NUMBER, 0},
};
// The hidden columns are found by position, so this list must keep the order of the Sh ids. The
// codes from OppositeQty on and from ColorCode on are filled as runs from their first column, so
// their neighbours must stay together as well.
const char* const kTransferShadows[] = {
    "RowOrder",    "Price",        "SumOfCost",    "Amount",      "OppositeQty", "OppositeUnit", "BarCode",
    "MyDescription", "CategoryCode", "GroupCode",  "BrandCode",   "TypeCode",    "FormatCode",   "RefNo",
    "RefAmt",      "StockType",    "LineNumber",   "LotOutScript", "LotInScript", "LotOutNumber", "LotInNumber",
    "LotExpireDate", "LotMyDesc",  "OutWHCode",    "OutShelfCode", "InWHCode",   "InShelfCode",  "OldUnit",
    "OldQty",      "BehindIndex",  "RefLineNumber", "ColorCode",  "SizeCode",    "StyleCode",    "OldWHCode",
    "OldShelfCode", "StockProcess"};
// This catches a name added or dropped on one side. It compares counts, so two names exchanged in
// the list would still compile and put values under the wrong id.
static_assert(std::size(kTransferShadows) == TransferForm::ShStockProcess + 1);

} // namespace

CICFrmStockTransfer::CICFrmStockTransfer() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CANCEL, CMD_KEYS_MENU});
    SetFormTitle(QStringLiteral("80007$โอนสินค้าระหว่างคลัง"));
    SetConfigKey(QStringLiteral("ICStkTransConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkTransfer"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkTransfSub"));
    // The declaration names both line tables that OnWriteLines fills and the request rule that
    // openInBase uses when it works out a request's open quantity. A further table written for the
    // lines belongs here too.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkTransfer"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkTransfSub"), QStringLiteral("ZQStkTransfSub3")})
                    .Serials(kSerialKind)
                    .Lots(kLotKind)
                    .TakesFrom(ZQTransferRequestRule(), QStringLiteral("ZQStkTransfSub"))
                    .Stock(kQueueStockTransfer, QStringLiteral("ZQStkTransfSub"))
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmStockTransfer::~CICFrmStockTransfer() = default;

void CICFrmStockTransfer::buildControls()
{
    // The returned layout already holds the header fields; the three buttons join it in the row
    // below the remark.
    QGridLayout* lay = buildHeader(kTransferFields, int(std::size(kTransferFields)), 7);
    const struct {
        int id;
        const char* key;
        int col;
    } buttons[] = {{IDC_REQUESTS, "TRANSREQ", 1}, {IDC_PROCESS, "PROCESS", 2}, {IDC_LABELS, "PRINT_BARCODE_LABEL", 3}};
    for (const auto& b : buttons) {
        auto* p = RegisterControlT(b.id, new QPushButton(ZQRes(b.key), this));
        const int id = b.id;
        connect(p, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        lay->addWidget(p, 6, b.col);
    }
}

// The order matters here: the price setting is read before the grid is built, because the number
// of columns depends on it, and clearing and starting a new record come last, when the fields and
// the grid exist.
void CICFrmStockTransfer::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    initHeader(kTransferFields, int(std::size(kTransferFields)), QStringLiteral("ZQStkTransfer"));
    // Prices and the total amount only where the company shows them on transfers.
    m_showPrices = ZQItemDocCompanyInt(DataSource(), "IsShowPriceStkTR") == 1;
    GetDlgItemT<CBMergeEdit>(IDC_TOTALAMOUNT)->InitialNumber(0, ZQApp().AmountPoint);
    // The amount field and its label, which sits at the same id plus 20000, are shown or hidden
    // together.
    for (int id : {int(IDC_TOTALAMOUNT), int(IDC_TOTALAMOUNT) + 20000})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(m_showPrices);
    // The column table is constant, while the decimals are known only from the running
    // application. A copy takes the quantity and price decimals and goes to the grid.
    CICStockDocForm::Column columns[std::size(kTransferColumns)];
    std::copy(std::begin(kTransferColumns), std::end(kTransferColumns), columns);
    columns[ColQty].decimals = ZQApp().QtyPoint;
    columns[ColSalePrice].decimals = ZQApp().PricePoint;
    // Without prices the count stops at ColSalePrice, which leaves out just that last column. Code
    // that touches its cells therefore tests m_showPrices first.
    initGrid(columns, m_showPrices ? int(std::size(columns)) : int(ColSalePrice), kTransferShadows, int(std::size(kTransferShadows)));
    for (int c : {int(ColOutWH), int(ColInWH)})
        addCodeList(c, CodeList::Warehouse);
    for (int c : {int(ColOutShelf), int(ColInShelf)})
        addCodeList(c, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    // Tells the base form which columns and hidden columns hold what its shared stock routines
    // need, including the old quantity and unit of a loaded line.
    setStockLines({ColItem, ColName, ColOutWH, ColOutShelf, ColUnit, ColQty, ShStockType, ShStockProcess, ShOldQty, ShOldUnit},
                  "80007");
    filterHeaderShelves(IDC_WH_OUT, IDC_SHELF_OUT);
    filterHeaderShelves(IDC_WH_IN, IDC_SHELF_IN);
    // The date is checked for back-dating when the user leaves the field, and only if it was
    // changed there.
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code == FN_KILLFOCUS && field->IsChanged())
                checkStockBackDate(false);
            return false;
        });
    AddCanEditField(QStringLiteral("DepartCode"), QStringLiteral("DEPARTCODE"));
    AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("REMARK"));
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStockTransfer::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The stock checks of ConfirmSaveData are made under this session key, so what was kept under
    // it for the previous document is dropped when the form is emptied.
    ZQDropStockSession(DataSource(), stockSession());
    clearHeader(kTransferFields, int(std::size(kTransferFields)));
}

void CICFrmStockTransfer::OnLoadData(CQRowset& rs)
{
    // The form is emptied first, so a rowset without a document number leaves a blank form and not
    // a mixture of two documents.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_TOTALQTY, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfQty")), ZQApp().QtyPoint));
    if (m_showPrices)
        SetDlgItemText(IDC_TOTALAMOUNT, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), ZQApp().AmountPoint));
    // The state read from the header decides which version of the lines is loaded, so this must
    // come before loadLines.
    const int transState = loadDocState(rs, IDC_DOCDATE);
    loadLines(no, transState);
    // In recall mode the serial and lot entries of this number are not loaded; outside it they are
    // read under the same kinds the document declaration names.
    if (!IsRecallMode()) {
        LoadSerialTrans(kSerialKind, no);
        LoadLotLines(kLotKind, no);
    }
    GotoDlgCtrl(IDC_DOCNO);
    // State 1 is a confirmed document and state 2 a cancelled one, the same values that
    // ConfirmSaveData and ConfirmDeleteData refuse.
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

void CICFrmStockTransfer::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkTransfSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    // Lines are added below the records the grid already holds. Nothing is cleared here;
    // OnLoadData has done that before.
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
        const QString fromWH = rs.GetFieldValue("FromWH"), fromShelf = rs.GetFieldValue("FromShelf");
        const QString toWH = rs.GetFieldValue("ToWH"), toShelf = rs.GetFieldValue("ToShelf");
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
        m_grid->SetData(fromWH, ColOutWH, row);
        m_grid->SetData(fromShelf, ColOutShelf, row);
        m_grid->SetData(toWH, ColInWH, row);
        m_grid->SetData(toShelf, ColInShelf, row);
        m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        // The price goes into the hidden column even when prices are not shown. OnWriteLines then
        // takes it from there, so a user who can't see prices does not wipe them by saving.
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ShPrice, row);
        if (m_showPrices)
            m_grid->SetData(m_grid->GetShadowData(ShPrice, row), ColSalePrice, row);
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfCost")), app.PricePoint), ShCost, row);
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ShAmount, row);
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQTransferLineCodes, rs);
        const QString ref = rs.GetFieldValue("RefNo");
        const int refLine = rs.GetFieldValueInt(QStringLiteral("RefLineNumber"));
        m_grid->SetShadowData(ref, ShRefNo, row);
        // The request line's open quantity in pieces, this line's own included.
        if (!ref.isEmpty())
            m_grid->SetShadowData(openInBase(ZQTransferRequestRule(), ref, refLine, item, rs.GetFieldValue("UnitCode"), qty), ShRefAmt, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShLineNumber, row);
        m_grid->SetShadowData(fromWH, ShOutWH, row);
        m_grid->SetShadowData(fromShelf, ShOutShelf, row);
        m_grid->SetShadowData(toWH, ShInWH, row);
        m_grid->SetShadowData(toShelf, ShInShelf, row);
        // The unit and quantity as stored are kept beside the editable cells. ConfirmSaveData
        // turns them into base units and counts off what this document has already moved.
        m_grid->SetShadowData(rs.GetFieldValue("UnitCode"), ShOldUnit, row);
        m_grid->SetShadowData(FormatMoneyText(qty, app.QtyPoint), ShOldQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("BehindIndex"), ShBehind, row);
        m_grid->SetShadowData(QString::number(refLine), ShRefLine, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        // The source place for which the lot was chosen. If the user later changes the line's
        // source, ConfirmSaveData sees the difference and asks for a new lot when the lot check is
        // on.
        m_grid->SetShadowData(fromWH, ShLotWH, row);
        m_grid->SetShadowData(fromShelf, ShLotShelf, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        const QString lotOut = rs.GetFieldValue("LotOutNumber"), lotIn = rs.GetFieldValue("LotInNumber");
        m_grid->SetShadowData(lotOut, ShLotOutNumber, row);
        m_grid->SetShadowData(lotIn, ShLotInNumber, row);
        m_grid->SetShadowData(rs.GetFieldValue("LotExpireDate"), ShLotExpire, row);
        m_grid->SetShadowData(rs.GetFieldValue("LotMyDesc"), ShLotDesc, row);
        // The lot texts are rebuilt only for a line that names an outgoing lot. A line without one
        // keeps them empty, and in lot mode OnWriteLines then has the lots chosen for it.
        if (!lotOut.isEmpty()) {
            // A stored quantity of zero would divide by zero, so the unit cost is taken as 0 for
            // such a line.
            const double unitCost = qty == 0 ? 0.0 : rs.GetFieldValueDouble(QStringLiteral("SumOfCost")) / qty;
            m_grid->SetShadowData(ZQLotOutText(lotOut, baseQty(item, rs.GetFieldValue("UnitCode"), qty), unitCost, row), ShLotOut, row);
            m_grid->SetShadowData(ZQLotInText(lotIn, rs.GetFieldValue("LotExpireDate"), rs.GetFieldValue("LotMyDesc"), row), ShLotIn, row);
        }
        m_grid->AppendRow();
    }
    setDeleteMode(ShStockType);
    m_grid->Redraw();
}

// Quantities are read with the company's quantity decimals and other columns with none, which
// suits the label count. Prices must not be read this way and go through MoneyValue with the price
// decimals.
double CICFrmStockTransfer::cellNumber(int col, int row) const
{
    return MoneyValue(m_grid->GetData(col, row), col == ColQty ? ZQApp().QtyPoint : 0);
}

// Returns 1 when the document may be written and 0 when it may not. The cheap checks of state,
// number and period come first, then the lines one by one, then the lots, and last the stock of
// lines taken together. The first refusal ends the check, and the lot numbers settled on the way
// stay in the hidden columns for OnWriteLines.
int CICFrmStockTransfer::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = ZQAppDocSettings();
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    if (IsPeriodClosed(ds, docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // This concerns a stored document whose number was changed: the new number must not belong to
    // another transfer. A change between upper and lower case alone is not taken as a new number.
    if (!IsNewRecord() && no.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no).isEmpty())
        return refuse(QStringLiteral("DOCNO_DUPLICATE"), IDC_DOCNO), 0;
    const QString session = stockSession();
    const QString date = GetDlgItemText(IDC_DOCDATE);
    const int rows = m_grid->GetRecordCount();
    auto lineText = [&](int row, const QStringList& keys, bool withCode) { return CICStockDocForm::lineText(row, ColItem, keys, withCode); };
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        // This comes before the test for "." on purpose: a "." line is stored too and needs its
        // places and unit, while the quantity, stock and serial checks pass it over.
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColOutWH, ColOutShelf, ColInWH, ColInShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        if (item == QLatin1String("."))
            continue;
        if (cellNumber(ColQty, row) <= 0) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return refuse(QStringLiteral("PLEASE_CHECKDATA")), 0;
        }
        const int stockType = ZQItemDocInt(ds, item, "StockType");
        if (app.ItemWarehouseRestriction == 1 && stockType != 1 && stockType != 7) {
            // The quantity the stored line moved, in base units. It is handed to the stock check
            // along with the new quantity and comes from the hidden columns, as the visible cells
            // may have been edited since.
            const double old = baseQty(item, m_grid->GetShadowData(ShOldUnit, row), MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint));
            if (!GetWarehouseStockQty(ds, item, lineCode(ColOutWH, row), lineCode(ColOutShelf, row), lineCode(ColUnit, row),
                                      cellNumber(ColQty, row), false, old, session, date, settings)
                && ZQUi().MessageBox(this, ZQRes("STOCK_NOT_ENOUGH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
                return 0;
        }
        if (app.IsSerialMode && stockType == 2) {
            // Shows the reason, selects the line and opens its serial numbers at once. The save is
            // still refused afterwards, so the user saves again after entering them.
            auto serialRefusal = [&](const char* key) {
                ZQUi().MessageBox(this, lineText(row, {QString::fromLatin1(key)}, false), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                m_grid->Select(ColItem, row);
                EditLineSerials(row);
                return 0;
            };
            // The helper gives the key of the message to show, or null when the serial numbers
            // match the line's quantity.
            if (const char* missing = ZQSerialShortfall(*this, item, row, cellNumber(ColQty, row)))
                return serialRefusal(missing);
        }
    }
    // Lots: a lot item's line keeps the lot it takes out of its source and the
    // lot it brings in; with the lot check on it must name both, from its own source.
    const bool lotCheck = ZQItemDocCompanyInt(ds, "LotStatus") == 1;
    // Without the lot check the program takes the lots of a line naming none:
    // those at its source must hold its goods.
    QList<ZQSideLots::Need> needs;
    if (app.IsLotMode) {
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            // Lots are asked for where the item's CostType is 1. Empty lines, "." lines and items
            // of stock type 1 are passed over.
            if (item.isEmpty() || item == QLatin1String(".") || ZQItemDocInt(ds, item, "StockType") == 1
                || ZQItemDocInt(ds, item, "CostType") != 1)
                continue;
            const double qty = baseQty(item, lineCode(ColUnit, row), cellNumber(ColQty, row));
            // Both texts are separated by tabs. The outgoing one starts with the lot number and
            // its quantity; the incoming one holds the lot number, the expiry date, the
            // description and a line number, and counts as naming a lot only with all four parts.
            const QStringList out = m_grid->GetShadowData(ShLotOut, row).split(QLatin1Char('\t'));
            QStringList in = m_grid->GetShadowData(ShLotIn, row).split(QLatin1Char('\t'));
            const QString lotOut = out.value(0).trimmed();
            QString lotIn = in.size() >= 4 ? in[0].trimmed() : QString();
            // Without the lot check, goods taken from a lot and brought in
            // under no number keep their lot's number: the line's lots stay
            // a pair, the goods leave the lot they are taken from.
            if (!lotCheck && lotIn.isEmpty() && !lotOut.isEmpty()) {
                // For example, a line taking from lot L7 with an empty incoming text gets L7 as
                // its incoming lot too, with no date or description and the row as its line
                // number.
                lotIn = lotOut;
                in = ZQLotInText(lotIn, in.value(1), in.value(2), in.size() >= 4 ? in.value(3).toInt() : row).split(QLatin1Char('\t'));
                m_grid->SetShadowData(in.join(QLatin1Char('\t')), ShLotIn, row);
            }
            // Copies the lots agreed on into the hidden columns that OnWriteLines stores. Until
            // this has run, those columns may still hold what was loaded, so each line that passes
            // the lot checks must reach it.
            auto keep = [&] {
                m_grid->SetShadowData(lotOut, ShLotOutNumber, row);
                m_grid->SetShadowData(lotIn, ShLotInNumber, row);
                m_grid->SetShadowData(in.value(1), ShLotExpire, row);
                m_grid->SetShadowData(in.value(2), ShLotDesc, row);
            };
            // Without the lot check nothing is refused on the spot. The line's need is collected,
            // with or without a lot named, and all needs are judged together after the loop, so
            // that lines drawing on the same stock count as one demand.
            if (!lotCheck) {
                keep();
                needs << ZQSideLots::Need{row, item, lineCode(ColOutWH, row), lineCode(ColOutShelf, row), qty,
                                          !lotOut.isEmpty(), lotOut};
                continue;
            }
            // Opens the lot dialog on the refused line straight after the message. The save stays
            // refused even if the user puts the lot right there.
            auto lotRefusal = [&](const QString& text) {
                ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
                m_grid->Select(ColItem, row);
                EditLineLots(row);
                return 0;
            };
            if (lotOut.isEmpty() || lotIn.isEmpty())
                return lotRefusal(lineText(row, {QStringLiteral("NOT_SET_LOT")}, true));
            // A lot belongs to the place it was chosen at. When the line's source warehouse or
            // shelf differs from the one recorded with the lot, upper and lower case aside, the
            // lot must be chosen again.
            if (lineCode(ColOutWH, row).compare(m_grid->GetShadowData(ShLotWH, row), Qt::CaseInsensitive) != 0
                || lineCode(ColOutShelf, row).compare(m_grid->GetShadowData(ShLotShelf, row), Qt::CaseInsensitive) != 0)
                return lotRefusal(lineText(row, {QStringLiteral("CHANG_WH_SHELF"), QStringLiteral("SPECIF_NEWLOT")}, true));
            // The lot's quantity and the line's are compared in base units with a margin of 0.005
            // for rounding. With a line of 10, a lot of 9.99 reaches 9.995 and is refused, while a
            // lot of exactly 10 passes.
            if (MoneyValue(out.value(1), app.QtyPoint) + 0.005 < qty) {
                ZQUi().MessageBox(this, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lotOut, ZQRes("STOCK_NOT_ENOUGHLIST")), ZQUiCaption(),
                                  MB_OK | MB_ICONSTOP);
                return 0;
            }
            keep();
        }
        // A false result means that the needs are not met and the save stops; the callback puts
        // the cursor on the line concerned. With the lot check on, the list is empty.
        if (!RefuseUncoveredLots(needs, 10, [&](int row) { m_grid->Select(ColItem, row); }))
            return 0;
    }
    // Stock check 2: the lines of one item and source warehouse together, what the stored
    // transfer moved counting as available.
    if (app.ItemWarehouseRestriction == 2) {
        for (int i = 0; i < rows; ++i) {
            const QString item = m_grid->GetData(ColItem, i).trimmed();
            if (item.isEmpty() || item == QLatin1String(".") || ZQItemDocInt(ds, item, "StockType") == 1)
                continue;
            const QString wh = lineCode(ColOutWH, i);
            double needed = 0;
            // The sum starts at line i, so the first line of a group carries the group's full
            // demand. Lines of 6 and 5, of which the stored transfer had moved 4 and 0, need (6 -
            // 4) + (5 - 0) = 7 more.
            for (int j = i; j < rows; ++j)
                if (j == i || (m_grid->GetData(ColItem, j).trimmed() == item && lineCode(ColOutWH, j) == wh))
                    needed += baseQty(item, lineCode(ColUnit, j), cellNumber(ColQty, j))
                        - baseQty(item, m_grid->GetShadowData(ShOldUnit, j), MoneyValue(m_grid->GetShadowData(ShOldQty, j), app.QtyPoint));
            const double available = GetItemStockQty(ds, item, wh, lineCode(ColOutShelf, i), session, date, settings);
            // A demand of zero or less comes from lines that were lowered or left alone. It passes
            // even if the source is short by now, since saving takes nothing more from it.
            if (needed > 0 && needed > available + 0.005) {
                ZQUi().MessageBox(this,
                                  QString::asprintf("%s %s [%s] = %0.2f  \n%s = %0.2f %s", qPrintable(ZQRes("SUMAMOUNT")),
                                                    qPrintable(ZQRes("ITEMCODE")), qPrintable(item), needed, qPrintable(ZQRes("BALANCE")),
                                                    available, qPrintable(ZQRes("STOCK_NOT_ENOUGHLIST"))),
                                  ZQUiCaption(), MB_OK | MB_ICONSTOP);
                return 0;
            }
        }
    }
    return 1;
}

// Returns 1 only when the user answers Yes. The question is put last, after the checks that would
// refuse the deletion anyway.
int CICFrmStockTransfer::ConfirmDeleteData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (m_docState == 2)
        return refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    // The serial numbers were moved to the destination, so they are looked for there. The hidden
    // columns give the destination as it was loaded, not as the user may have changed it in the
    // grid.
    if (const QString held = ZQSerialDeleteRefusal(*this, *m_grid, ColItem, ShStockType, ShInWH, ShInShelf); !held.isEmpty())
        return refuse(held), 0;
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_DOCNO")), 0;
    if (IsPeriodClosed(DataSource(), docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CICFrmStockTransfer::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.departCode = headerCode(IDC_DEPART);
    v.description = GetDlgItemText(IDC_REMARK);
    // Serial numbers move to the destination of their line.
    v.lineLocations = lineLocations(ColInWH, ColInShelf);
    // The requests named in the lines are passed on with the document's values, so that the rule
    // given in TakesFrom has the numbers it concerns.
    v.sourceNumbers = {sourceNumbers(ShRefNo)};
}

bool CICFrmStockTransfer::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    // The totals are read back from the fields below, so they are worked out anew first. Otherwise
    // an edit that had not yet reached them would be stored with old figures.
    RecalcTransferTotals();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), headerCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("SumOfQty"), MoneyValue(GetDlgItemText(IDC_TOTALQTY), ZQApp().QtyPoint), ZQApp().QtyPoint);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    // Where prices are hidden the amount field is not kept up to date, so it is left out of the
    // header's fields and not written as an empty amount.
    if (m_showPrices)
        f.AddFieldForSave(QStringLiteral("SumOfAmount"), MoneyValue(GetDlgItemText(IDC_TOTALAMOUNT), ZQApp().AmountPoint),
                          ZQApp().AmountPoint);
    return true;
}

// Stores the lines and gathers the lots from the grid, row by row. A false return means that a
// write failed and the document must not stand.
bool CICFrmStockTransfer::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    // The time is read once, so that all lines of one save take their order index from the same
    // moment.
    const int serverTime = GetServerTime(ds);
    const QString depart = headerCode(IDC_DEPART);
    // The loop adds the lots of all lines again, so entries left from loading or from an earlier
    // attempt must go first, or they would be there twice.
    LotList.clear();
    ZQItemPlacements places; // made after the lines, so that nothing comes between their writes
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString fromWH = lineCode(ColOutWH, row), fromShelf = lineCode(ColOutShelf, row);
        const QString toWH = lineCode(ColInWH, row), toShelf = lineCode(ColInShelf, row), unit = lineCode(ColUnit, row);
        const double qty = cellNumber(ColQty, row);
        // The cost is worked out from the item card at the time of saving. The same figure goes to
        // the line and to both movements, so the goods leave one place and enter the other at one
        // value.
        const double cost = CalcLineCost(item, qty, unit);
        const int behind = ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("DepartCode"), depart);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("FromWH"), fromWH);
        l.Add(QStringLiteral("FromShelf"), fromShelf);
        l.Add(QStringLiteral("ToWH"), toWH);
        l.Add(QStringLiteral("ToShelf"), toShelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("Qty"), qty);
        l.Add(QStringLiteral("SumOfCost"), cost);
        // The visible price counts where the column exists. Otherwise the hidden price that was
        // loaded or filled in is stored again unchanged.
        l.Add(QStringLiteral("Price"), MoneyValue(m_showPrices ? m_grid->GetData(ColSalePrice, row) : m_grid->GetShadowData(ShPrice, row),
                                                  app.PricePoint));
        l.Add(QStringLiteral("Amount"), MoneyValue(m_grid->GetShadowData(ShAmount, row), app.AmountPoint));
        ZQAddLineCodes(l, *m_grid, row, ShOppQty, kZQTransferLineCodes);
        l.Add(QStringLiteral("RefNo"), m_grid->GetShadowData(ShRefNo, row).trimmed());
        l.Add(QStringLiteral("RefLineNumber"), m_grid->GetShadowData(ShRefLine, row).toInt());
        l.Add(QStringLiteral("LotOutNumber"), m_grid->GetShadowData(ShLotOutNumber, row));
        l.Add(QStringLiteral("LotInNumber"), m_grid->GetShadowData(ShLotInNumber, row));
        l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
        l.Add(QStringLiteral("LotMyDesc"), m_grid->GetShadowData(ShLotDesc, row));
        ZQAddLineCodes(l, *m_grid, row, ShColor, kZQStyleCodes);
        l.Add(QStringLiteral("BehindIndex"), behind);
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        // Exactly one row must have been inserted; any other result ends the save.
        if (l.Insert(ds, QStringLiteral("ZQStkTransfSub")) != 1)
            return false;
        // A "." line ends here: it is stored with the document but moves no goods, so it gets no
        // movements, no lots and no item place.
        if (item == QLatin1String("."))
            continue;
        // The two movements: into the destination from the source, out of the source to the destination.
        for (int type : {12, 13}) {
            // A transfer from A to B gives type 12 with warehouse B and from-warehouse A, and type
            // 13 with warehouse A and from-warehouse B. Both carry the positive quantity, so the
            // type alone tells the direction.
            const bool in = type == 12;
            ZQSideFields m;
            m.Add(QStringLiteral("MyType"), type);
            m.Add(QStringLiteral("ItemCode"), item);
            m.Add(QStringLiteral("MyDescription"), m_grid->GetShadowData(ShDesc, row));
            m.Add(QStringLiteral("WHCode"), in ? toWH : fromWH);
            m.Add(QStringLiteral("ShelfCode"), in ? toShelf : fromShelf);
            m.Add(QStringLiteral("FromWHCode"), in ? fromWH : toWH);
            m.Add(QStringLiteral("FromShelfCode"), in ? fromShelf : toShelf);
            m.Add(QStringLiteral("RefTRLinenum"), row);
            m.Add(QStringLiteral("UnitCode"), unit);
            m.Add(QStringLiteral("Qty"), qty);
            m.Add(QStringLiteral("SumOfCost"), cost);
            m.Add(QStringLiteral("DocNo"), road.DocNo());
            m.Add(QStringLiteral("DocDate"), road.DocDate());
            m.Add(QStringLiteral("DepartCode"), depart);
            // The incoming movement names the lot that is brought in and the outgoing one the lot
            // it is taken from; these can be two different numbers.
            m.Add(QStringLiteral("LotNumber"), m_grid->GetShadowData(in ? ShLotInNumber : ShLotOutNumber, row));
            // The expiry date and the description belong to the lot being created or filled at the
            // destination, so the outgoing movement has neither.
            if (in) {
                m.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
                m.Add(QStringLiteral("LotMyDesc"), m_grid->GetShadowData(ShLotDesc, row));
            }
            m.Add(QStringLiteral("TaxRate"), 0);
            ZQAddPackingRates(m, ds, item, unit);
            m.Add(QStringLiteral("isprocess"), 1);
            m.Add(QStringLiteral("BehindIndex"), behind);
            m.Add(QStringLiteral("LineNumber"), row);
            m.Add(QStringLiteral("TransState"), 0);
            if (m.Insert(ds, QStringLiteral("ZQStkTransfSub3")) != 1)
                return false;
        }
        // The lot list holds pairs: the lot entering the destination, then the lot leaving the source.
        if (app.IsLotMode && !m_grid->GetShadowData(ShLotOut, row).trimmed().isEmpty()) {
            AddLotLine(item, toWH, toShelf, freshLotText(m_grid->GetShadowData(ShLotIn, row)), qty, unit, cost, row);
            // This call gets no cost: the outgoing side goes at the cost of the lot itself, while
            // the incoming side above is given the line's cost. The two calls must stay in this
            // order to form the pair.
            AddLotLineAtLotCost(item, fromWH, fromShelf, freshLotText(m_grid->GetShadowData(ShLotOut, row)), qty, unit, row);
        } else if (app.IsLotMode) {
            // Naming no lot: the goods keep the lots the program takes for them.
            RefreshSideContext();
            // Both places are given in one call, since the lots found at the source must also be
            // entered at the destination.
            Lots.AddTransferLotLine(item, fromWH, fromShelf, toWH, toShelf, qty, unit, row);
        }
        // Only the destination is noted, because the item may not have been kept there before. The
        // places are made in one go at the end.
        places.Add(item, toWH, toShelf);
    }
    return places.Ensure(ds);
}

double CICFrmStockTransfer::CalcLineCost(const QString& itemCode, double qty, const QString& unitCode) const
{
    return ZQItemCardLineCost(DataSource(), itemCode, qty, unitCode, ZQApp().PricePoint);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockTransfer::onGridNotify(int code, int col, int row)
{
    // Sends the grid's events to their handlers. Events that can change a quantity or a price end
    // by recalculating the totals, so the header follows the lines.
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem)
            EnterItem(row, m_grid->GetData(ColItem, row));
        break;
    case GN_ROW_LEFT:
        // The row being left is the one before the row reported. If it has a code but was not
        // filled in, it is entered now, so that a code can't stay in the grid unchecked.
        if (ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    case GN_CELL_COMMITTED:
        // Both places of the line are tested, the source and then the destination. After a refusal
        // the other steps are skipped for this event.
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColOutWH, ColOutShelf, col, row)
            || ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColInWH, ColInShelf, col, row))
            break;
        // A line taken from a request may not exceed what the request still has open. The
        // comparison is made in base units, so a change of unit does not get round it.
        if (col == ColQty && !m_grid->GetShadowData(ShRefNo, row).trimmed().isEmpty())
            boundQtyInBase(row, ColItem, ColUnit, ColQty, ShRefAmt);
        // A quantity the source's stock does not cover stands only when the
        // user resolves it in the balance dialog.
        if (col == ColQty && ZQApp().ItemWarehouseRestriction != 0 && cellNumber(ColQty, row) > 0 && !lineStockCovers(row)) {
            m_grid->SetData(QString(), ColQty, row);
            m_grid->SetShadowData(QString(), ShPrice, row);
            m_grid->SetShadowData(QString(), ShAmount, row);
        }
        RecalcTransferTotals();
        break;
    case GN_ROWS_CHANGED:
        RecalcTransferTotals();
        break;
    case GN_LIST_OPENING:
        if (col == ColUnit) {
            unitListFilter(row);
        } else if (col == ColInShelf) {
            // The destination's shelves are those of its warehouse.
            if (ZQApp().ItemWarehouseRestriction != 0 && !lineCode(ColInWH, row).isEmpty())
                m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(lineCode(ColInWH, row))));
        } else {
            placeListFilter(col, row);
        }
        break;
    case GN_PICK: {
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
        // Ctrl with the pick button in the item column pulls whole requests; without Ctrl the same
        // button searches for items.
        if (col == ColItem && (mods & Qt::ControlModifier)) {
            PullRequests();
            break;
        }
        if (col == ColItem)
            findItems(row, mods, [this](int r, const QString& code) { EnterItem(r, code); });
        // The search dialog takes the focus and may have added lines, so the cell is selected
        // again and the delete mode and totals are renewed.
        m_grid->Select(col, row);
        setDeleteMode(ShStockType);
        RecalcTransferTotals();
        break;
    }
    case GN_ROW_COMMAND:
        // The request a line came from is shown, not changed.
        editLineDetail(QStringLiteral("CICDlgReceiveLineDetail"), row, ColItem,
                       {ShOppQty, ShOppUnit, ShDesc, ShRefNo, ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShColor, ShSize,
                        ShStyle},
                       {ShRefNo});
        break;
    default:
        break;
    }
}

void CICFrmStockTransfer::clearRow(int row)
{
    // The serial numbers go first, because the stock type that shows there are any is itself in a
    // hidden column, which is emptied with the line.
    if (m_grid->GetShadowData(ShStockType, row).toInt() == 2)
        RemoveLineSerials(row);
    ZQEmptyLine(*m_grid, row, ColLabel, ShStockProcess);
}

void CICFrmStockTransfer::EnterItem(int row, const QString& typed)
{
    // Codes are compared and stored in upper case without outer spaces, so "ab1 " is looked up as
    // AB1.
    QString t = typed.trimmed().toUpper();
    if (t.isEmpty()) {
        clearRow(row);
        return;
    }
    // A "." stands for a line without an item. It is accepted as it is, with no lookup and no
    // defaults.
    if (t == QLatin1String(".")) {
        m_grid->SetData(t, ColItem, row);
        return;
    }
    double qty = 0;
    QString unit;
    CICItemHelper helper(&DataSource());
    // An entry may hold a quantity in front of the code. The call takes it apart in place, leaving
    // the bare code in t and setting qty and unit, so the existence check must come after it.
    helper.ParseQtyTimesCode(t, qty, unit);
    if (!helper.IsItemCodeExist(t)) {
        ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        clearRow(row);
        // The line is emptied and the edit marked as not accepted, so an unknown code does not
        // stay behind as a valid entry.
        m_grid->SetEditAccepted(false);
        return;
    }
    m_grid->SetData(t, ColItem, row);
    FillTransferLine(t, row, qty, unit);
    // A new line goes from where the first line goes from.
    if (row > 0 && !m_grid->GetData(ColOutWH, 0).isEmpty()) {
        // This must follow FillTransferLine, which puts in the header's or the item's own source.
        // If the first line goes from W1, a new line goes from W1 even when its item is normally
        // sold from W2.
        m_grid->SetData(m_grid->GetData(ColOutWH, 0), ColOutWH, row);
        m_grid->SetData(m_grid->GetData(ColOutShelf, 0), ColOutShelf, row);
    }
    setDeleteMode(ShStockType);
    RecalcTransferTotals();
}

void CICFrmStockTransfer::FillTransferLine(const QString& itemCode, int row, double qty, const QString& unitCode)
{
    CZQSWinApp& app = ZQApp();
    CQRowset rs(DataSource());
    // If the item can't be read, the line keeps its code and gets no name or defaults.
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefStkUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf,"
                                " CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode, SalePrice1, StockProcess, StockType"
                                " FROM ZQItem WHERE Code = ?"),
                 {itemCode})
        || rs.IsEOF())
        return;
    m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    // The source is where the item is sold from, the destination where it is received;
    // places chosen in the header take their place.
    const struct {
        int col, header;
        const char* column;
    } places[] = {{ColOutWH, IDC_WH_OUT, "DefSaleWHCode"},
                  {ColOutShelf, IDC_SHELF_OUT, "DefSaleShelf"},
                  {ColInWH, IDC_WH_IN, "DefBuyWHCode"},
                  {ColInShelf, IDC_SHELF_IN, "DefBuyShelf"}};
    for (const auto& p : places) {
        const QString header = headerCode(p.header);
        m_grid->SetData(header.isEmpty() ? rs.GetFieldValue(p.column) : header, p.col, row);
    }
    // A unit given with the typed code wins over the item's stock unit, and a quantity is put in
    // only if one was typed, so that retyping a code leaves the quantity as it is.
    m_grid->SetData(unitCode.isEmpty() ? rs.GetFieldValue("DefStkUnitCode") : unitCode, ColUnit, row);
    if (qty > 0)
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
    // The price is kept in the hidden column in either case and copied to the visible one only
    // where that column exists.
    m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SalePrice1")), app.PricePoint), ShPrice, row);
    if (m_showPrices)
        m_grid->SetData(m_grid->GetShadowData(ShPrice, row), ColSalePrice, row);
    for (int i = 0; i < 5; ++i)
        m_grid->SetShadowData(rs.GetFieldValue(7 + i), ShCategory + i, row);
    m_grid->SetShadowData(rs.GetFieldValue("StockProcess"), ShStockProcess, row);
    m_grid->SetShadowData(rs.GetFieldValue("StockType"), ShStockType, row);
    ZQFormFields::TellSetMovesNoGoods(this, itemCode, rs.GetFieldValueInt(QStringLiteral("StockType")));
}

// Adds up the quantities, and the amounts where prices are shown, over all rows with something in
// the item cell. It writes straight into the total fields, from which OnWriteHeader takes the
// values to store.
void CICFrmStockTransfer::RecalcTransferTotals()
{
    CZQSWinApp& app = ZQApp();
    double total = 0, amount = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty()) {
            total += cellNumber(ColQty, row);
            if (m_showPrices)
                amount += cellNumber(ColQty, row) * MoneyValue(m_grid->GetData(ColSalePrice, row), app.PricePoint);
        }
    // Rounding is done once on the sum, not line by line. With two decimals, two lines worth 0.125
    // each give 0.25, where rounding each first would give 0.26.
    SetDlgItemText(IDC_TOTALQTY, FormatMoneyText(ZQRound(total, app.QtyPoint), app.QtyPoint));
    if (m_showPrices)
        SetDlgItemText(IDC_TOTALAMOUNT, FormatMoneyText(ZQRound(amount, app.AmountPoint), app.AmountPoint));
}

void CICFrmStockTransfer::ApplyHeaderPlaces()
{
    // Columns and header fields are matched by position, so the two lists must keep the same
    // order.
    applyHeaderPlaces(ColItem, {ColOutWH, ColOutShelf, ColInWH, ColInShelf}, {IDC_WH_OUT, IDC_SHELF_OUT, IDC_WH_IN, IDC_SHELF_IN});
}

void CICFrmStockTransfer::EditLineLots(int row)
{
    // The result is empty for a line that has no lots to edit, and the dialog is then not opened.
    const QString item = lotItem(row, ColItem);
    if (item.isEmpty())
        return;
    CLIBDlgLotInOut dlg(this);
    dlg.m_DocNo = m_number->GetData().trimmed();
    dlg.m_DocDate = docDateStored();
    dlg.m_IsNewDocument = IsNewRecord() ? 1 : 0;
    dlg.m_ItemCode = item;
    // The dialog gets the source place, since the outgoing lot is chosen from what lies there, and
    // the quantity in base units, in which ConfirmSaveData also measures the lots.
    dlg.m_WHCode = lineCode(ColOutWH, row);
    dlg.m_ShelfCode = lineCode(ColOutShelf, row);
    dlg.m_LotOutText = m_grid->GetShadowData(ShLotOut, row);
    dlg.m_LotInText = m_grid->GetShadowData(ShLotIn, row);
    dlg.m_LineQty = baseQty(item, lineCode(ColUnit, row), cellNumber(ColQty, row));
    if (dlg.DoModal() != IDOK)
        return;
    // Only OK reaches this point, so Cancel leaves the line's lots as they were. The source place
    // is recorded with them, and the lot check at save time compares it with the line.
    m_grid->SetShadowData(dlg.m_LotOutText, ShLotOut, row);
    m_grid->SetShadowData(dlg.m_LotInText, ShLotIn, row);
    m_grid->SetShadowData(lineCode(ColOutWH, row), ShLotWH, row);
    m_grid->SetShadowData(lineCode(ColOutShelf, row), ShLotShelf, row);
}

void CICFrmStockTransfer::EditLineSerials(int row)
{
    // The row comes from the current selection or from a refused line, so it is checked against
    // the grid before any cell is read.
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // The numbers to choose from are named by item, shelf and warehouse joined by commas, with the
    // shelf before the warehouse. They are taken from the source, where the goods still are, and
    // the quantity loses any decimals.
    EditSerialNumbers(kSerialKind, int(cellNumber(ColQty, row)),
                      QStringList{item, lineCode(ColOutShelf, row), lineCode(ColOutWH, row)}.join(QLatin1Char(',')), row,
                      m_number->GetData().trimmed());
}

void CICFrmStockTransfer::keyPressEvent(QKeyEvent* e)
{
    // The line tools see the key first, and what they use goes no further. The tests for plain F9
    // and F6 therefore come after the combinations of F9 with Shift or Ctrl.
    if (lineToolKey(e, {{}, [this](int r) { EditLineLots(r); }, [this](int r) { EditLineSerials(r); },
                        [this](int r) { showLineStock(r, true); }, true, false}))
        return;
    const bool plain = (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
    if (plain && e->key() == Qt::Key_F9) {
        // Plain F9 copies the selected cell's value down its column, with the item column telling
        // which rows are lines.
        fillColumnFromSelected(ColItem);
        return;
    }
    if (plain && e->key() == Qt::Key_F6) {
        checkLinePrice(m_grid->GetSelectRow());
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CICFrmStockTransfer::OnCommand(int id)
{
    // The number is taken from the field as it stands, so cancelling acts on the number shown.
    const QString no = m_number->GetData().trimmed();
    switch (id) {
    case CMD_FOCUS_NUMBER: GotoDlgCtrl(IDC_DOCNO); return true;
    case CMD_FOCUS_GRID:
        m_grid->Select(ColItem, 0);
        m_grid->setFocus();
        return true;
    case CMD_CANCEL: CancelDocument(QStringLiteral("ZQStkTransfer"), no); return true;
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    case IDC_REQUESTS: PullRequests(); return true;
    case IDC_PROCESS: ApplyHeaderPlaces(); return true;
    case IDC_LABELS:
        // The label file is sent only if at least one line was written. Zero means that no line
        // was ticked and a negative value that writing failed, for which the message has been
        // shown already.
        if (WriteBarcodeLabels(ZQLabelFolder()) > 0)
            ZQSendLabelFile(this, QDir(ZQLabelFolder()).filePath(QStringLiteral("ZQTALN_RR.txt")));
        return true;
    default: return false;
    }
}

void CICFrmStockTransfer::KeysMenu(const QPoint& at)
{
    // The row is read before the menu opens, so the command applies to the line selected at that
    // moment. The cases below follow the order of the two keys in the list.
    const int row = m_grid->GetSelectRow();
    switch (keysMenu(at, {"SHIFT_F9", "CTRL_F9"})) {
    case 0: EditLineLots(row); break;
    case 1: EditLineSerials(row); break;
    default: break;
    }
}

// --- transfer requests ---------------------------------------------------------------------------

bool CICFrmStockTransfer::AppendRequestLines(const QString& requestNo)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // The request lines already in the grid, by request number and line. They are passed over, so
    // pulling the same request again adds only what is missing.
    const QStringList taken = takenLines(ShRefNo, ShRefLine);
    CQRowset rs(ds);
    // Only lines with something left to transfer are taken, and neither the line nor its request
    // may be cancelled. A missing cancel mark counts as not cancelled.
    if (!rs.Open(QStringLiteral("SELECT l.* FROM ZQStkTransfSub2 l JOIN ZQStkTransfer2 h ON h.DocNo = l.DocNo WHERE l.DocNo = ?"
                                " AND l.TransState = 0 AND l.RemainQty > 0 AND COALESCE(l.IsCancel, 0) = 0"
                                " AND COALESCE(h.IsCancel, 0) = 0 ORDER BY l.LineNumber"),
                 {requestNo}))
        return false;
    const bool any = ZQTakeSourceLines(*m_grid, rs, requestNo, taken, nextFreeRow(), [&](int row, const QString& line) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double open = rs.GetFieldValueDouble(QStringLiteral("RemainQty"));
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
        m_grid->SetData(rs.GetFieldValue("FromWH"), ColOutWH, row);
        m_grid->SetData(rs.GetFieldValue("FromShelf"), ColOutShelf, row);
        m_grid->SetData(rs.GetFieldValue("ToWH"), ColInWH, row);
        m_grid->SetData(rs.GetFieldValue("ToShelf"), ColInShelf, row);
        m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        // The line proposes the whole open quantity. The user may lower it, and onGridNotify keeps
        // it from going above what is open.
        m_grid->SetData(FormatMoneyText(open, app.QtyPoint), ColQty, row);
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ShPrice, row);
        if (m_showPrices)
            m_grid->SetData(m_grid->GetShadowData(ShPrice, row), ColSalePrice, row);
        m_grid->SetShadowData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ShAmount, row);
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQTransferLineCodes, rs);
        m_grid->SetShadowData(requestNo, ShRefNo, row);
        // The own quantity passed is 0 because this line is not stored yet. Say a request for 10
        // has 6 left after a saved transfer of 4: a new line may take 6, while loading that
        // transfer passes its own 4 and allows 10 again.
        m_grid->SetShadowData(openInBase(ZQTransferRequestRule(), requestNo, line.toInt(), item, rs.GetFieldValue("UnitCode"), 0),
                              ShRefAmt, row);
        m_grid->SetShadowData(line, ShRefLine, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShStockType, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
    });
    // The grid and totals are renewed only if a line was added, so a request with nothing left
    // changes nothing on the form.
    if (any) {
        setDeleteMode(ShStockType);
        RecalcTransferTotals();
        m_grid->Redraw();
    }
    return any;
}

void CICFrmStockTransfer::PullRequests()
{
    // Requests with bill status 2 and cancelled ones are not offered.
    QString filter = QStringLiteral("ZQStkTransfer2.BillStatus <> 2 AND COALESCE(ZQStkTransfer2.IsCancel, 0) = 0");
    // Requests already named in the grid are left out of the list. The condition is added only
    // when there are some, as an empty NOT IN () is not valid SQL.
    if (const QString held = quotedSources(ShRefNo); !held.isEmpty())
        filter += QStringLiteral(" AND ZQStkTransfer2.DocNo NOT IN (%1)").arg(held);
    CMyMultiSelect picker(this);
    picker.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QStringLiteral("ICStkTransReqConfig")))
        return;
    QStringList chosen;
    QString depart;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The department comes from the first request chosen and goes into the header, whatever
        // the others name.
        if (chosen.isEmpty())
            depart = rs.GetFieldValue("DepartCode");
        chosen << rs.GetFieldValue("DocNo");
    }
    // The numbers are collected and the picker's rowset closed before any lines are added, because
    // adding lines runs queries of its own.
    rs.Close();
    // The requests' status changes only with a saved transfer.
    for (const QString& no : std::as_const(chosen))
        AppendRequestLines(no);
    if (!chosen.isEmpty())
        SetDlgItemText(IDC_DEPART, depart);
}

// --- barcode labels ------------------------------------------------------------------------------

int CICFrmStockTransfer::WriteBarcodeLabels(const QString& folder)
{
    QList<ZQLabelLine> lines;
    CQDataSource& ds = DataSource();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // A label is made for lines whose label box is ticked; the grid keeps a tick as the text
        // TRUE, in any case.
        if (item.isEmpty() || m_grid->GetData(ColLabel, row).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) != 0)
            continue;
        ZQLabelLine l;
        CQRowset b(ds);
        // The barcode belongs to the item in the line's unit. Without one, barcode and name stay
        // blank and the line is still passed on.
        if (b.Open(QStringLiteral("SELECT BarCode, BarCodeName FROM ZQBarCodeMaster WHERE ItemCode = ? AND UnitCode = ?"),
                   {item, lineCode(ColUnit, row)})
            && !b.IsEOF()) {
            l.barcode = b.GetFieldValue(1);
            l.name = b.GetFieldValue(2);
        }
        // The label shows the destination shelf, since that is where the goods will lie.
        l.place = lineCode(ColInShelf, row);
        if (m_grid->GetData(ColPrice, row).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            CQRowset p(ds);
            // The price is looked up by barcode and counts as 0 when there is none. It goes in
            // front of the shelf: 25 and shelf A1 give "25.00 - A1".
            const double price = p.Open(QStringLiteral("SELECT SalePrice1 FROM ZQPosPriceList WHERE BarCode = ?"), {l.barcode})
                    && !p.IsEOF()
                ? p.GetFieldValueDouble(1)
                : 0.0;
            l.place = FormatMoneyText(price, 2) + QStringLiteral(" - ") + l.place;
        }
        // The labels are counted in rows of three, rounded up so that none is missing: 7 labels
        // give 7 / 3 = 2.33 and so 3 rows.
        l.rows = int(std::ceil(cellNumber(ColLabels, row) / 3.0));
        lines << l;
    }
    QString error;
    // A negative result is a failure, with its text in error. It is shown here and also returned,
    // so the caller must not take it as a count.
    const int written = ZQWriteLabelFile(folder, lines, &error);
    if (written < 0)
        ZQUi().MessageBox(this, error, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return written;
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStockTransfer::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The key field carries its table's name, so that it stays clear when the print query joins
    // other tables.
    keyField = QStringLiteral("ZQStkTransfer.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

int CICFrmStockTransfer::GetFormData(QString& variable, int lastPage)
{
    // Each entry holds the print variable, the line column to read and, for a name, the master
    // table. With no master table the code itself is printed.
    static const char* const places[][3] = {{"OUTWHCODE", "FromWH", nullptr},      {"OUTSHELFCODE", "FromShelf", nullptr},
                                            {"INWHCODE", "ToWH", nullptr},         {"INSHELFCODE", "ToShelf", nullptr},
                                            {"OUTWHNAME", "FromWH", "ZQWarehouse"}, {"OUTSHELFNAME", "FromShelf", "ZQShelf"},
                                            {"INWHNAME", "ToWH", "ZQWarehouse"},   {"INSHELFNAME", "ToShelf", "ZQShelf"}};
    for (const auto& p : places) {
        if (variable != QLatin1String(p[0]))
            continue;
        CQRowset rs(DataSource());
        // A transfer has its places on the lines, so the header variables show those of the first
        // stored line. The column name comes from the table above, and the document number is
        // passed as a parameter.
        const QString code = rs.Open(QStringLiteral("SELECT %1 FROM ZQStkTransfSub WHERE DocNo = ? AND TransState = 0"
                                                    " AND COALESCE(IsCancel, 0) = 0 ORDER BY LineNumber")
                                         .arg(QLatin1String(p[1])),
                                     {PrintRowset().GetFieldValue("DocNo")})
                && !rs.IsEOF()
            ? rs.GetFieldValue(1)
            : QString();
        // The variable is input and output at once: it comes in as the name asked for and leaves
        // as the text to print. Names not in the table go on to the base class.
        variable = p[2] ? OLEDBGetMasterName(QLatin1String(p[2]), code) : code;
        return 1;
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CICFrmStockTransfer::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("SERIAL_TABLE")) {
        // With serial mode off the table still counts as handled and simply prints no rows.
        if (ZQApp().IsSerialMode)
            FillPrintSerialLines(item, kSerialKind, no, QString(), -1, 0);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    // Gives the columns a transfer line has of its own. The rule returns true once it has set the
    // value and false for a name it does not know, and it tries the place names first, then the
    // shared line columns, then the lots.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        static const char* const names[][3] = {{"FWHNAME", "FromWH", "ZQWarehouse"}, {"FSHELFNAME", "FromShelf", "ZQShelf"},
                                               {"TWHNAME", "ToWH", "ZQWarehouse"},   {"TSHELFNAME", "ToShelf", "ZQShelf"}};
        for (const auto& n : names)
            if (v == QLatin1String(n[0])) {
                value = OLEDBGetMasterName(QLatin1String(n[2]), line.GetFieldValue(n[1]));
                return true;
            }
        if (printedLineColumn(v, line, value))
            return true;
        if (v == QLatin1String("LOTNUMBEROUT") || v == QLatin1String("LOTNUMBERIN")) {
            value = line.GetFieldValue(v == QLatin1String("LOTNUMBEROUT") ? "LotOutNumber" : "LotInNumber");
            return true;
        }
        // The "2" lots: the lot number alone, without what follows its "/".
        if (v == QLatin1String("LOTNUMBEROUT2") || v == QLatin1String("LOTNUMBERIN2")) {
            // A stored lot of "L7/2" prints as "L7"; a lot without a slash prints whole.
            value = line.GetFieldValue(v == QLatin1String("LOTNUMBEROUT2") ? "LotOutNumber" : "LotInNumber").section(QLatin1Char('/'), 0, 0);
            return true;
        }
        return false;
    };
    ZQPrintDocLines(*this, item, QStringLiteral("ZQStkTransfSub"), no, own);
    return 1;
}

void CICFrmStockTransfer::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkTransfer"));
}
