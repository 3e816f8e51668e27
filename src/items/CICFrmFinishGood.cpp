/*
 * Enters, checks, saves and prints receipts of finished goods, kept as one header row in
 * ZQFinishGoods and one row per grid line in ZQFinishGoodsSub. The constructor declares what
 * belongs to the document, and the form supplies its own steps: ConfirmSaveData checks the grid,
 * OnWriteHeader and OnWriteLines store it, and OnApply queues the saved receipt. During entry the
 * grid's notices go to onGridNotify, which fills lines from the item and keeps amounts and total
 * in step. Codes that are not displayed travel in shadow columns from loading or item entry to the
 * insert. The checks must run before the writing, because they split each line's lot text into the
 * shadow columns the insert reads. Printed values are read back from the stored rows, not from the
 * grid.
 */
#include "CICFrmFinishGood.h"

#include "ZQLineDetails.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQSql.h"
#include "ZQItemDocHeader.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQItemDocVouchers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

ZQ_REGISTER_VIEW(CICFrmFinishGood);

namespace {

// The header fields as data: id, kind, label key, row, column, span.
// The base form's field kinds, which its members see.
using FieldKind = CICStockDocForm::FieldKind;
constexpr FieldKind FNumber = CICStockDocForm::FNumber, FDate = CICStockDocForm::FDate, FLink = CICStockDocForm::FLink,
                    FRemark = CICStockDocForm::FRemark, FTotal = CICStockDocForm::FTotal;
// One header field. The kind is used twice: buildControls picks the control's layout from it, and
// OnInitialUpdate picks the way the control is set up. The table is read only for FLink fields, so
// it is nullptr for the others.
struct FieldDef {
    int id;
    FieldKind kind;
    const char* label;
    int row, col, span;
    const char* table; // code lists: the table of codes
};
// Rows and columns are cells of the grid layout made in buildControls. The remark starts at row 3
// and is two rows high, so it fills rows 3 and 4; the total therefore sits at row 5 and the line
// grid at row 6. A new field row means moving those numbers too.
const FieldDef kFields[] = {
    {CICFrmFinishGood::IDC_DOCNO, FNumber, "DOCNO", 0, 0, 1, nullptr},
    {CICFrmFinishGood::IDC_DOCDATE, FDate, "DOCDATE", 0, 2, 1, nullptr},
    {CICFrmFinishGood::IDC_DEPART, FLink, "DEPARTCODE", 1, 0, 1, "ZQDepartment"},
    {CICFrmFinishGood::IDC_PROJECT, FLink, "PROJECTCODE", 1, 2, 1, "ZQProject"},
    {CICFrmFinishGood::IDC_ALLOCATE, FLink, "ALLOCATECODE", 2, 0, 1, "ZQAllocate"},
    {CICFrmFinishGood::IDC_PERSON, FLink, "PERSON_RECEIVE", 2, 2, 1, "ZQSale"},
    {CICFrmFinishGood::IDC_REMARK, FRemark, "REMARK", 3, 0, 3, nullptr},
    {CICFrmFinishGood::IDC_TOTAL, FTotal, "AMOUNT", 5, 2, 1, nullptr},
};

// The grid's visible columns: caption key, width, kind, decimals (-1 text; the
// numbers' decimals are the company's, set when the grid is made).
const CICStockDocForm::Column kColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1},    {"ITEMNAME", 200, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 80, GRID_LIST, -1},
    {"SHELF", 80, GRID_LIST, -1},       {"UINTCODE", 80, GRID_LIST, -1},         {"ITEMQTY", 80, GRID_NUMBER, 0},
    {"COST_ITEM", 90, GRID_NUMBER, 0},  {"SUM_TOTAL", 100, GRID_NUMBER, 0},
};
// The order matters as well as the names. Several helpers get just a first shadow index and a run
// of codes, for example ShDepart for department, allocation and project, or ShCategory for the
// item's classes. An entry put into the middle of such a run would shift the codes after it into
// the wrong columns.
const char* const kShadows[] = {"RowOrder",  "OppositeQty",  "OppositeUnit", "BarCode",     "DepartCode",
                                "AllocateCode", "ProjectCode", "MyDescription", "CategoryCode", "GroupCode",
                                "BrandCode", "TypeCode",     "FormatCode",   "LotScript",   "StockType",
                                "LineNumber", "LotNumber",   "LotExpireDate", "LotMyDesc",  "OldWHCode",
                                "OldShelfCode", "BehindIndex", "ColorCode",  "SizeCode",    "StyleCode"};

} // namespace

CICFrmFinishGood::CICFrmFinishGood() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_CANCEL, CMD_KEYS_MENU, CMD_RECUR});
    SetFormTitle(QStringLiteral("80006$รับสินค้าสำเร็จรูป"));
    SetConfigKey(QStringLiteral("ICFinishGoodConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(33321);
    SetMainTable(QStringLiteral("ZQFinishGoods"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQFinishGoodsSub"));
    ZQRegisterItemDocVouchers();
    // The declaration names the side records that go with a receipt: serials, lots, ledger lines,
    // stock queue, voucher and log. The kinds and the source given here are the same constants
    // that OnLoadData and the printing use to read those records back, so both ends must change
    // together.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQFinishGoods"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQFinishGoodsSub")})
                    .Serials(kSerialKind)
                    .Lots(kLotKind)
                    .GLLines()
                    .Stock(kQueueFinishGood, QStringLiteral("ZQFinishGoodsSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(33321, QStringLiteral("SAVE_ITEM"), QStringLiteral("DELETE_ITEM"), QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CICFrmFinishGood::~CICFrmFinishGood() = default;

// Places the header from kFields, then the line grid beneath it. It creates and lays out the
// controls; formats, links and grid columns are set later in OnInitialUpdate.
void CICFrmFinishGood::buildControls()
{
    auto* lay = new QGridLayout(this);
    std::vector<ZQItemDocField> header;
    for (const FieldDef& f : kFields)
        header.push_back({f.id, f.label, f.row, f.col,
                          f.kind == FNumber ? kItemDocNumber : f.kind == FRemark ? kItemDocLines : kItemDocField, f.span,
                          f.kind == FRemark ? 2 : 1});
    // The callback hands back the control made for the number field, and m_number keeps it.
    // Loading, checking and printing all read the document number through that pointer.
    ZQLayoutItemDocHeader(this, *this, lay, header, [this](int, CBRunningEdit* number) { m_number = number; });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 6, 0, 1, 4);
    // The status label shares row 5 with the total: it takes columns 0 and 1, and the total's
    // caption starts at column 2.
    lay->addWidget(DocStatusLabel(), 5, 0, 1, 2);
    // Row 6 alone gets the spare height, so enlarging the window lengthens the line grid and not
    // the header. Columns 1 and 3 share the spare width.
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

// The order counts: the number field, the header fields and the grid's columns and lists are set
// up first, and OnClearData and OnBeginNewRecord come last because they write into those controls.
void CICFrmFinishGood::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    initNumber(QStringLiteral("ZQFinishGoods"));
    for (const FieldDef& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        // Number and remark fields match no branch here: the number was prepared by initNumber
        // above, and the remark needs no format, link or date set.
        if (f.kind == FDate)
            e->InitialDate(1017);
        else if (f.kind == FLink)
            e->InitialLink(0, ds, QString::fromLatin1(f.table), QStringLiteral("Code"), QStringLiteral("Name"));
        else if (f.kind == FTotal) {
            e->InitialNumber(1469, app.AmountPoint);
            // The total is the sum of the line amounts and RecalcTotal writes it over again, so
            // nothing typed here could last.
            e->SetReadOnly(true);
        }
    }
    // The grid: columns, the hidden columns, the lists of the list columns.
    CICStockDocForm::Column columns[std::size(kColumns)];
    // The constant table holds placeholder decimals, so a local copy is made and the company's
    // decimals for quantity, price and amount are put into it. The three assignments go by column
    // index, which must stay in step with the order of kColumns.
    std::copy(std::begin(kColumns), std::end(kColumns), columns);
    columns[ColQty].decimals = app.QtyPoint;
    columns[ColCost].decimals = app.PricePoint;
    columns[ColAmount].decimals = app.AmountPoint;
    initGrid(columns, int(std::size(columns)), kShadows, int(std::size(kShadows)));
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    // The notices are connected before OnClearData and OnBeginNewRecord run, so onGridNotify must
    // be able to cope with a grid that has no records yet.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    addLineCodeFields();
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ----------------------------------------------------------------------------

void CICFrmFinishGood::OnBeginNewRecord()
{
    CICStockDocForm::OnBeginNewRecord();
    // The list holds the items of the document last loaded. Left in place, they would be queued
    // again with the next, unrelated receipt.
    ItemQueueList.clear();
}

// Brings the form back to an empty receipt. The grid and the number field are tested for null
// before use. OnLoadData also starts with this, so whatever a stored document does not fill in has
// the value given here.
void CICFrmFinishGood::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // Takes back the delete mode that setDeleteMode or RecalcLine may have set for the previous
    // document's lines.
    if (m_grid)
        m_grid->SetDeleteSelectRow(0);
    for (int id : {IDC_TOTAL, IDC_PROJECT, IDC_DEPART, IDC_ALLOCATE, IDC_PERSON, IDC_REMARK})
        SetDlgItemText(id, QString());
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), kFormatGroup);
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    m_docState = 0;
    m_searching = false;
}

// Shows a stored receipt, or in recall mode uses it as the pattern of a new one. A recalled
// document fills the header and lines, but its number, its confirmed and cancelled marks, and its
// serials, lots and ledger lines are left out, since those belong to the stored receipt alone.
void CICFrmFinishGood::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    if (!IsRecallMode()) {
        m_number->SetData(no);
        GotoDlgCtrl(IDC_DOCNO);
    }
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_DEPART, rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_ALLOCATE, rs.GetFieldValue("AllocateCode"));
    SetDlgItemText(IDC_PROJECT, rs.GetFieldValue("ProjectCode"));
    SetDlgItemText(IDC_PERSON, rs.GetFieldValue("PersonCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_TOTAL, FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), ZQApp().AmountPoint));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData"));
    GLFormat = rs.GetFieldValue("GLFormat");
    // The state is a set of bits: 1 is confirmed, 2 is cancelled, so 3 is both. In recall mode it
    // stays 0, which lets the copy be edited and saved even when its pattern was confirmed.
    m_docState = 0;
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        if (rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0)
            m_docState |= 1;
        if (rs.GetFieldValueInt(QStringLiteral("IsCancel")) != 0)
            m_docState |= 2;
    }
    // Lines are stored under a TransState, and OnWriteLines writes 0. When the header is not
    // marked as completely saved, the user may choose the lines kept under TransState 1 instead;
    // with any other answer, the lines under 0 are loaded.
    int transState = 0;
    if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
        && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        transState = 1;
    // The lines of the stored document, also when it is recalled as a pattern
    // and its number is not shown.
    loadLines(no, transState);
    if (!IsRecallMode()) {
        LoadSerialTrans(kSerialKind, no);
        LoadLotLines(kLotKind, no);
        LoadGLTrans(no, kSource);
    }
    ShowDocStatus(m_docState & 1, (m_docState & 2) ? 1 : 0, 1.0);
}

// Adds the document's stored lines of one TransState to the end of the grid and rebuilds
// ItemQueueList from them. If the query fails, the list is left empty and the grid unchanged.
void CICFrmFinishGood::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    ItemQueueList.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQFinishGoodsSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    const int n = m_grid->GetRecordCount();
    for (int row = n; !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        // Each stored line adds its item, repeats included. Keeping the loaded items means that an
        // item later removed from the grid is still in the queue list, so its stock can be worked
        // out again.
        ItemQueueList << item;
        ZQShowStoredLine(*m_grid, DataSource(), row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Cost")), app.PricePoint), ColCost, row);
        m_grid->SetData(FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        ZQLineCodesToShadows(*m_grid, row, ShOppQty, kZQStockLineCodes, rs);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(DataSource(), item, "StockType")), ShStockType, row);
        // The stored line number is kept apart from the grid row because the serial numbers are
        // looked up by it; EditLineSerials prefers it to the row.
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShLineNumber, row);
        // The warehouse and shelf as loaded are kept beside the visible ones, which the user may
        // change. ConfirmSaveData and ConfirmDeleteData need the old place to judge whether the
        // line's serials are still there.
        m_grid->SetShadowData(rs.GetFieldValue("WHCode"), ShOldWH, row);
        m_grid->SetShadowData(rs.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_grid->SetShadowData(rs.GetFieldValue("BehindIndex"), ShBehind, row);
        ZQLineCodesToShadows(*m_grid, row, ShColor, kZQStyleCodes, rs);
        ZQLotInToShadows(*m_grid, row, ShLotNumber, ShLotScript, rs);
        // The cells are filled at the row just past the last record, and appending then makes that
        // row count as a record. The loop's row index and the record count so move on together.
        m_grid->AppendRow();
    }
    setDeleteMode(ShStockType);
    m_grid->Redraw();
}

// --- checks ----------------------------------------------------------------------------------

double CICFrmFinishGood::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    // The text is read with the decimals the column is shown with. Any column other than quantity
    // and cost is read with the amount's decimals.
    const int decimals = col == ColQty ? app.QtyPoint : col == ColCost ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// Decides whether the receipt may be saved: 1 lets it through, 0 stops it after a message or with
// the cursor on the field at fault. Posting, period, number and state are checked before the
// lines. It also changes data on the way: it fills the lot shadows, extends ItemQueueList and sets
// a missing GLFormat, and the writing relies on these.
int CICFrmFinishGood::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (!IsNewRecord() && IsPostGL(0))
        return refuse(QStringLiteral("CANNOT_SAVE_POSTGL")), 0;
    if (IsPeriodClosed(ds, docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString no = m_number->GetData().trimmed();
    // A renumbered document may not take another's number (the loaded number
    // compared without regard to case, so that a lower-case number is no clash with itself).
    if (!IsNewRecord() && no.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no).isEmpty())
        return refuse(QStringLiteral("DOCNO_DUPLICATE"), IDC_DOCNO), 0;
    // Only a document that is confirmed and not cancelled has state 1. One that is both has state
    // 3, passes this test and is refused by the next one with the message for cancelled documents.
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCUMENTCONFIRM")), 0;
    if (m_docState & 2)
        return refuse(QStringLiteral("CANNOT_SAVE_DOCCANCEL")), 0;
    const int rows = m_grid->GetRecordCount();
    auto lineMessage = [&](int row, const char* key, bool withCode) {
        return lineText(row, ColItem, {QString::fromLatin1(key)}, withCode);
    };
    // In lot mode each line must name a lot unless its item is exempt: blank lines, the item
    // \".\", stock types 1 and 7, and items whose cost type is not 1 are passed over.
    if (app.IsLotMode) {
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || item == QLatin1String("."))
                continue;
            const ZQItemDocDefaults d = ZQGetItemDocDefaults(ds, item, 2, app.PricePoint);
            if (d.stockType == 1 || d.stockType == 7 || d.costType != 1)
                continue;
            // The lot text is split at tabs, and its first three parts are number, expiry date and
            // description. At least four parts are needed and the first may not be blank: a text
            // with three tabs gives four parts and passes, one with two tabs gives three and
            // counts as no lot.
            const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
            if (parts.size() <= 3 || parts.first().trimmed().isEmpty()) {
                // Under the automatic choice the save puts goods naming no lot into one.
                RefreshSideContext();
                if (Lots.ChoosesLot(item)) {
                    // When the program is to choose the lot, the three shadows are emptied, so
                    // that a lot left over from earlier entry is not written with the line.
                    for (int sh : {ShLotNumber, ShLotExpire, ShLotDesc})
                        m_grid->SetShadowData(QString(), sh, row);
                    continue;
                }
                ZQUi().MessageBox(this, lineMessage(row, "NOT_SET_LOT", true), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                // The cursor goes to the line and the lot entry opens at once. The save still ends
                // here with 0, so after filling in the lot the user has to save again and all
                // checks are repeated.
                m_grid->Select(ColItem, row);
                EditLineLot(row);
                return 0;
            }
            m_grid->SetShadowData(parts[0], ShLotNumber, row);
            m_grid->SetShadowData(parts[1], ShLotExpire, row);
            m_grid->SetShadowData(parts[2], ShLotDesc, row);
        }
    }
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    // The queue keeps the loaded lines' items and gains each other item once.
    QSet<QString> queued; // the items of ItemQueueList, by ZQCaseBlindKey
    // The set starts with the loaded items under their case-blind keys, so an item typed as a01 is
    // not added again when A01 is already in the list.
    for (const QString& q : std::as_const(ItemQueueList))
        queued.insert(ZQCaseBlindKey(q));
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const int stockType = ZQItemDocInt(ds, item, "StockType");
        // Lines of stock types 1 and 7 and the item \".\" are not added to the queue, but they
        // still go through the checks for place, unit and quantity below.
        if (stockType != 1 && stockType != 7 && item != QLatin1String(".")) {
            ZQQueueItemOnce(ItemQueueList, queued, item);
        }
        // The refusal names the row and the cell left empty, and leaves the cursor on it.
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        if (m_grid->GetData(ColQty, row).trimmed().isEmpty() || cellNumber(ColQty, row) == 0)
            return refuse(ZQMissingDetail(*m_grid, row, ColQty)), 0;
        // From here on the checks concern serial numbers, which apply to stock type 2 while serial
        // mode is on. The next lines compare the serials entered with the line's quantity.
        if (item == QLatin1String(".") || !app.IsSerialMode || stockType != 2)
            continue;
        auto serialRefusal = [&](const char* key) {
            ZQUi().MessageBox(this, lineMessage(row, key, false), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->Select(ColItem, row);
            EditLineSerials(row);
            return 0;
        };
        if (const char* missing = ZQSerialShortfall(*this, item, row, cellNumber(ColQty, row)))
            return serialRefusal(missing);
        // A stored receipt may not be changed once a serial of the line is no longer at the place
        // where the line was loaded. The old warehouse and shelf are compared, not the ones now
        // shown, since the user may have edited those. A new receipt has no old place and skips
        // this.
        if (!IsNewRecord()
            && IsLineSerialElsewhere(item, row, m_grid->GetShadowData(ShOldWH, row), m_grid->GetShadowData(ShOldShelf, row)))
            return refuse(QStringLiteral("CANNOT_EDIT_SERIALWH")), 0;
    }
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    return 1;
}

// Decides whether the stored receipt may be removed. Confirmed, cancelled, posted and
// closed-period documents are refused first, then a record that was never stored, then one whose
// serials forbid it. The user is asked only when nothing else stands in the way.
int CICFrmFinishGood::ConfirmDeleteData()
{
    if (m_docState == 1)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCONFIRM")), 0;
    if (m_docState & 2)
        return refuse(QStringLiteral("CANNOT_DELETE_DOCCANCEL")), 0;
    if (IsPostGL(0))
        return refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (IsPeriodClosed(DataSource(), docDateStored(), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuse(QStringLiteral("CANNOT_DELETE_NOTDOCNO")), 0;
    if (const QString held = ZQSerialDeleteRefusal(*this, *m_grid, ColItem, ShStockType, ShOldWH, ShOldShelf); !held.isEmpty())
        return refuse(held), 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

// --- the save ----------------------------------------------------------------------------------

void CICFrmFinishGood::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.departCode = GetDlgItemText(IDC_DEPART).trimmed();
    v.projectCode = GetDlgItemText(IDC_PROJECT).trimmed();
    v.description = GetDlgItemText(IDC_REMARK);
    // The places are rebuilt from the grid on each call, so a second call does not double them.
    // Each entry is item, warehouse and shelf joined by tabs, and lines without an item give none.
    v.lineLocations.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            v.lineLocations << QStringList{m_grid->GetData(ColItem, row).trimmed(), lineCode(ColWH, row),
                                           lineCode(ColShelf, row)}
                                   .join(QLatin1Char('\t'));
}

// Adds the receipt's own header columns to the script. The document number is not added here.
bool CICFrmFinishGood::OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f)
{
    // The total saved below is read from the text of the total field. Recalculating first makes
    // sure that it agrees with the lines, even if the last change to the grid has not reached the
    // field yet.
    RecalcTotal();
    CZQSWinApp& app = ZQApp();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("DepartCode"), GetDlgItemText(IDC_DEPART).trimmed());
    f.AddFieldForSave(QStringLiteral("AllocateCode"), GetDlgItemText(IDC_ALLOCATE).trimmed());
    f.AddFieldForSave(QStringLiteral("ProjectCode"), GetDlgItemText(IDC_PROJECT).trimmed());
    f.AddFieldForSave(QStringLiteral("SumOfAmount"), MoneyValue(GetDlgItemText(IDC_TOTAL), app.AmountPoint), app.AmountPoint);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("PersonCode"), GetDlgItemText(IDC_PERSON).trimmed());
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetDefaultGLFormat(DataSource(), kFormatGroup) : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    // The export mark is written only while this option is on; OnWriteLines puts the same
    // condition on its lines.
    if (app.ZQOption[16])
        f.AddFieldForSave(QStringLiteral("isexport"), 0);
    return true;
}

// Inserts a row for each grid line that has an item, then makes the item placements, then builds
// the lot list. A false return at an insert or at the placements reports the failure to the
// caller, and the later steps are not reached.
bool CICFrmFinishGood::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    // The time is read once, so the lines of one save are all given the same server time.
    const int serverTime = GetServerTime(ds);
    const ZQHeaderCodes header{GetDlgItemText(IDC_DEPART).trimmed(), GetDlgItemText(IDC_ALLOCATE).trimmed(),
                               GetDlgItemText(IDC_PROJECT).trimmed()};
    ZQItemPlacements places; // made after the lines, so that nothing comes between their writes
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("Qty"), cellNumber(ColQty, row));
        l.Add(QStringLiteral("Cost"), cellNumber(ColCost, row));
        l.Add(QStringLiteral("Amount"), cellNumber(ColAmount, row));
        ZQAddLineCodes(l, *m_grid, row, ShOppQty, kZQStockLineCodes, &header);
        l.Add(QStringLiteral("LotNumber"), m_grid->GetShadowData(ShLotNumber, row));
        l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
        l.Add(QStringLiteral("LotMyDesc"), m_grid->GetShadowData(ShLotDesc, row));
        ZQAddLineCodes(l, *m_grid, row, ShColor, kZQStyleCodes);
        l.Add(QStringLiteral("TaxRate"), 0);
        ZQAddPackingRates(l, ds, item, unit);
        l.Add(QStringLiteral("BehindIndex"), ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime));
        // The line is marked 0 only when the company's IsBehindIndex is on and the document is
        // new; in every other case it gets 1. Saving an existing receipt again therefore writes 1
        // even with that setting on.
        l.Add(QStringLiteral("IsProcess"), behind && road.IsNew() ? 0 : 1);
        // The number is the grid row, counted from 0 with blank rows included. With items in rows
        // 0 and 2 and nothing in row 1, the stored numbers are 0 and 2, and TableData prints them
        // as 1 and 3.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("MyType"), 1);
        if (app.ZQOption[16])
            l.Add(QStringLiteral("isexport"), 0);
        if (l.Insert(ds, QStringLiteral("ZQFinishGoodsSub")) != 1)
            return false;
        places.Add(item, wh, shelf);
    }
    if (!places.Ensure(ds))
        return false;
    // Lots received on the lines: the lot list is built from the lines as
    // saved (a line naming none where the program chooses its lot too).
    LotList.clear();
    // The side context must be current before Lots is asked below whether it chooses the lot of an
    // item; ConfirmSaveData does the same before its own question.
    RefreshSideContext();
    if (app.IsLotMode)
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            const QString lot = m_grid->GetShadowData(ShLotNumber, row).trimmed();
            // A line without a lot number is still listed when the program chooses its lot.
            // Without that case such goods would come in with no lot at all.
            if (item.isEmpty() || (lot.isEmpty() && !Lots.ChoosesLot(item)))
                continue;
            // The grid row passed last is the same value that was stored as LineNumber, which ties
            // the lot to its line.
            AddLotLine(item, lineCode(ColWH, row), lineCode(ColShelf, row), m_grid->GetShadowData(ShLotScript, row),
                       cellNumber(ColQty, row), lineCode(ColUnit, row), cellNumber(ColAmount, row), row);
        }
    return true;
}

// Work other than a save, such as a deletion, needs nothing here and counts as success. For a
// save, the result of the queueing is the result of the step.
bool CICFrmFinishGood::OnApply(ZQDocRoad& road)
{
    // The road queues the items of the stored and the saved lines; the
    // processing service is told of the saved receipt.
    if (road.Work() != ZQRoadWork::Save)
        return true;
    return ZQQueueProcessDoc(road.DataSource(), road.DocNo(), 1);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmFinishGood::onGridNotify(int code, int col, int row)
{
    // The order of entry is: a changed item cell fills the line, a committed cell recalculates it,
    // and a command on the row opens its details.
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem)
            EnterItem(row, m_grid->GetData(ColItem, row));
        break;
    case GN_ROW_LEFT:
        // The notice carries the row after the one that was left, hence row - 1: a notice for row
        // 4 looks at row 3. An item typed there without its name filled in is completed now. While
        // a search is open this is held back, as the search fills the line itself.
        if (!m_searching && ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            EnterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    case GN_CELL_COMMITTED:
        // A warehouse or shelf that is not known is refused first, and the recalculation is
        // skipped for that cell.
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            break;
        if (col == ColItem || col == ColQty || col == ColCost || col == ColAmount) {
            // The line comes before the total, because the total adds up the amounts that
            // RecalcLine has just written.
            RecalcLine(row, col);
            RecalcTotal();
        }
        break;
    case GN_LIST_OPENING: {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // With stock locations in use, the shelf list is narrowed to the line's warehouse. While
        // the line has no warehouse no filter is set here.
        if (col == ColShelf && ZQApp().StockLocationMode != 0) {
            const QString wh = lineCode(ColWH, row);
            if (!wh.isEmpty())
                m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        } else if (col == ColUnit && !item.isEmpty()) {
                // When GetItemStockUnit succeeds, the list offers the units that ZQStkPacking
                // holds for the item. When it returns false, the list is narrowed to the one unit
                // it put into stockUnit.
                QString stockUnit;
            if (GetItemStockUnit(DataSource(), item, stockUnit))
                m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)").arg(ZQQuote(item)));
            else
                m_grid->SetComboFilter(QStringLiteral("Code = %1").arg(ZQQuote(stockUnit)));
        }
        break;
    }
    case GN_PICK:
        m_searching = true;
        if (col == ColItem) {
            CQRowset rs(DataSource());
            if (OnRecFind2(rs) && !rs.IsEOF()) {
                const QString code = rs.GetFieldValue("Code");
                // The code is put in first, and a pick made on the row past the last record turns
                // that row into a record before the rest is filled. The line is filled with
                // quantity 0, so the amount waits until a quantity is entered.
                m_grid->SetData(code, ColItem, row);
                if (row == m_grid->GetRecordCount())
                    m_grid->AppendRow();
                FillLineFromItem(code, row, 0, QString());
                FillLineClassification(code, row);
            }
            m_searching = false;
        }
        m_grid->Select(col, row);
        setDeleteMode(ShStockType);
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS:
        // Rows that were removed or added change the sum without any cell being committed, so the
        // total is made again here.
        RecalcTotal();
        break;
    case GN_ROW_COMMAND:
        EditLineDetail(row);
        break;
    default:
        break;
    }
}

void CICFrmFinishGood::emptyRow(int row)
{
    ZQEmptyLine(*m_grid, row, ColUnit, ShFormat);
}

// Turns what was typed into the item cell into a filled line. The text may carry a quantity and a
// unit, which typedItem returns through its reference arguments; an empty result means there is no
// item to fill in, and the line is left as typedItem made it.
void CICFrmFinishGood::EnterItem(int row, const QString& typed)
{
    const QString upper = typed.trimmed().toUpper();
    // What follows the first star is the barcode: 3*885001 gives 885001, and 2*A*B gives A*B. Text
    // without a star gives no barcode, and the BarCode shadow is then not written below.
    const QString barcode = upper.contains(QLatin1Char('*')) ? upper.section(QLatin1Char('*'), 1).trimmed() : QString();
    double qty = 0;
    QString unit;
    const QString t = typedItem(row, typed, ShStockType, [this](int r) { emptyRow(r); }, qty, unit);
    if (t.isEmpty())
        return;
    m_grid->SetData(t, ColItem, row);
    if (!barcode.isEmpty())
        m_grid->SetShadowData(barcode, ShBarCode, row);
    FillLineFromItem(t, row, qty, unit);
    FillLineClassification(t, row);
}

// Puts the item's defaults into the line: name, place, unit and cost, then the quantity given.
// Earlier values in those cells are overwritten, so a changed item does not keep the place or unit
// of the one before it.
void CICFrmFinishGood::FillLineFromItem(const QString& itemCode, int row, double qty, const QString& unitCode)
{
    CZQSWinApp& app = ZQApp();
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(DataSource(), itemCode, 2, app.PricePoint, unitCode, docDateStored(IDC_DOCDATE));
    m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(itemCode), ColName, row);
    m_grid->SetData(d.whCode, ColWH, row);
    m_grid->SetData(d.shelfCode, ColShelf, row);
    const QString unit = d.unitCode;
    m_grid->SetData(unit, ColUnit, row);
    // The cost proposed belongs to a unit. If no unit is found, the cost cell is not touched and
    // no notice about a zero cost is given.
    if (!unit.isEmpty()) {
        m_grid->SetData(FormatMoneyText(d.unitCost, app.PricePoint), ColCost, row);
        // The first receipt of an average-cost item finds no average yet: the
        // cost proposed is 0.00, and kept it takes the goods in at nothing.
        // A standard-cost item of standard 0.00 comes in at nothing whatever
        // cost is typed, all it cost going to the variance.
        if (IsDoubleEqual(d.unitCost, 0.0, app.PricePoint))
            SetStatusBarText(ZQRes(d.costType == 2 ? QStringLiteral("FINISHED_GOODS_NO_STANDARD_COST") : QStringLiteral("FINISHED_GOODS_NO_COST"))
                                 .arg(row + 1)
                                 .arg(itemCode));
    }
    m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
    // The amount is worked out only for a quantity above zero: 3 at a cost of 12.50 gives 37.50.
    // With quantity 0, as after a pick, the amount cell is left as it is until RecalcLine runs on
    // a committed cell.
    if (qty > 0) {
        m_grid->SetData(FormatMoneyText(ZQRound(d.unitCost * qty, app.AmountPoint), app.AmountPoint), ColAmount, row);
        RecalcLine(row, ColAmount);
        RecalcTotal();
    }
    // The line takes the header's department, allocation and project as they stand at this moment.
    // The codes must be given in this order, which is that of the shadow columns from ShDepart on.
    ZQHeaderCodesIntoLine(*m_grid, row, ShDepart,
                          {GetDlgItemText(IDC_DEPART).trimmed(), GetDlgItemText(IDC_ALLOCATE).trimmed(),
                           GetDlgItemText(IDC_PROJECT).trimmed()});
    m_grid->SetShadowData(QString::number(d.stockType), ShStockType, row);
}

void CICFrmFinishGood::FillLineClassification(const QString& itemCode, int row)
{
    ZQItemClassesIntoLine(*m_grid, DataSource(), row, ShCategory, itemCode);
}

// Brings cost, quantity and amount of one line into step, the direction depending on the column
// that changed. A changed quantity or cost gives a new amount: 4 at 2.50 makes 10.00, replacing
// whatever amount was there. A typed amount is never altered; it may only supply a missing cost.
// The header total is left to RecalcTotal.
void CICFrmFinishGood::RecalcLine(int row, int col)
{
    CZQSWinApp& app = ZQApp();
    if (col == ColItem) {
        if (ZQItemDocInt(DataSource(), m_grid->GetData(ColItem, row).trimmed(), "StockType") == 2)
            m_grid->SetDeleteSelectRow(2);
        return;
    }
    const double qty = cellNumber(ColQty, row);
    if (col == ColAmount) {
        // The cost is derived only where it is empty or zero; a cost already present is kept
        // beside the typed amount. An amount of 100.00 for 3 pieces gives 33.33 with two price
        // decimals, and the amount stays 100.00, not 99.99. Quantity 0 gives cost 0 and avoids a
        // division by zero.
        if (m_grid->GetData(ColCost, row).trimmed().isEmpty() || cellNumber(ColCost, row) == 0) {
            const double cost = qty == 0 ? 0.0 : ZQRound(cellNumber(ColAmount, row) / qty, app.PricePoint);
            m_grid->SetData(FormatMoneyText(cost, app.PricePoint), ColCost, row);
        }
        return;
    }
    const double amount = ZQRound(qty * cellNumber(ColCost, row), app.AmountPoint);
    m_grid->SetData(FormatMoneyText(amount, app.AmountPoint), ColAmount, row);
}

// Adds the amounts of the lines that have an item, rounds the sum and shows it. The field's text
// is also what OnWriteHeader saves, so this must run after every change of a line amount.
void CICFrmFinishGood::RecalcTotal()
{
    double total = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            total += cellNumber(ColAmount, row);
    SetDlgItemText(IDC_TOTAL, FormatMoneyText(ZQRound(total, ZQApp().AmountPoint), ZQApp().AmountPoint));
}

void CICFrmFinishGood::EditLineLot(int row)
{
    // The entry works on the ShLotScript text. The separate lot number, date and description
    // shadows are not set here; ConfirmSaveData takes them from that text.
    editLineLotText(row, ColItem, ShLotScript);
}

void CICFrmFinishGood::EditLineSerials(int row)
{
    if (!ZQApp().IsSerialMode || row < 0)
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const QString stored = m_grid->GetShadowData(ShLineNumber, row).trimmed();
    const int line = stored.isEmpty() ? row : stored.toInt();
    const int qty = int(cellNumber(ColQty, row));
    // The stock type is looked up from the item in the line and not taken from the shadow column,
    // so the test holds for the item now in the cell.
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    EditSerialNumbers(1, qty, item, line, m_number->GetData());
}

void CICFrmFinishGood::EditOppositeUnit(int row)
{
    if (!editOppositeUnit(row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty))
        return;
    // ColUnit is neither the item nor the amount column, so RecalcLine goes to its last step and
    // makes the amount from quantity and cost.
    RecalcLine(row, ColUnit);
    RecalcTotal();
}

void CICFrmFinishGood::EditLineDetail(int row)
{
    editLineDetail(QStringLiteral("CICDlgLineDetail"), row, ColItem,
                   {ShOppQty, ShOppUnit, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup, ShBrand, ShType,
                    ShFormat, ShColor, ShSize, ShStyle});
}

// The line tools are offered the key first and end the handling when they take it. F2 opens the
// ledger lines of the whole document, and other keys go on to the base form.
void CICFrmFinishGood::keyPressEvent(QKeyEvent* e)
{
    if (lineToolKey(e, {[this](int r) { EditOppositeUnit(r); }, [this](int r) { EditLineLot(r); },
                        [this](int r) { EditLineSerials(r); }, {}}))
        return;
    if (e->key() == Qt::Key_F2) {
        EditGLEntries(0);
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// Commands common to documents are handled by docCommand first, and the cases below see only what
// it declined. False tells the caller that the command was not used here.
bool CICFrmFinishGood::OnCommand(int id)
{
    if (docCommand(id, QStringLiteral("ZQFinishGoods")))
        return true;
    switch (id) {
    case CMD_GL_LINES: EditGLEntries(0); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    // A new number is drawn only if the recall succeeded, the record is new and its number is
    // still blank, and the numbering has a format but no document groups. In the other cases the
    // number field is left alone, and the command still counts as handled.
    case CMD_RECUR:
        // A stored document named for recurring use, or such a document as the
        // pattern of a new one, which then takes a number of its own.
        if (BaseRecur(CMD_RECUR) && IsNewRecord() && m_number->GetData().trimmed().isEmpty()
            && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
            m_number->RunningAgain(QString());
        return true;
    default: return false;
    }
}

void CICFrmFinishGood::KeysMenu(const QPoint& at)
{
    // The position in this list is the index tested in the switch below, so an entry added or
    // moved here needs the same change there.
    static const char* const entries[] = {"F2GL", "F8_OPPOSITEUNIT", "SHIFT_F9", "CTRL_F9"};
    QStringList texts;
    for (const char* e : entries)
        texts << ZQRes(e);
    // The popup opens to the left of and above the given point, by 150 across and 17 for each
    // entry plus 17 more: with four entries that is 85 up. The 150 is repeated in the option text
    // as the width.
    CBComboPopup popup(at - QPoint(150, 17 * int(texts.size()) + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), texts);
    if (ZQUi().DoModal(&popup) != IDOK)
        return;
    const int row = m_grid->GetSelectRow();
    switch (popup.GetSelIndex()) {
    case 0: EditGLEntries(0); break;
    case 1: EditOppositeUnit(row); break;
    case 2: EditLineLot(row); break;
    case 3: EditLineSerials(row); break;
    default: break;
    }
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmFinishGood::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The field is named with its table, which keeps it unambiguous where the query also joins the
    // lines, since ZQFinishGoodsSub has a DocNo too.
    keyField = QStringLiteral("ZQFinishGoods.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Tells the print how many detail lines a document has. Stored lines under TransState 0 are
// counted, and serial lines are added when they print: 3 lines with 5 serial lines give 8. A
// failed count gives 0, and tables that are not of the document kind are left to the base form.
long CICFrmFinishGood::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    if (ZQPrintKind(table) != ZQPrintKind::Document)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    CQRowset n(DataSource());
    long lines = n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQFinishGoodsSub WHERE DocNo = ? AND TransState = 0"), {no})
            && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
    // This is the same condition TableData uses to print serials beneath the lines. If the two
    // differed, the count would no longer match the lines printed.
    if (ZQApp().IsSerialMode && IsPrintSerial())
        lines += CountSerialPrintLines(kSerialKind, no, SerialPrintSelection);
    return lines;
}

// The argument works both ways: it comes in as the name of a variable and goes out as its value. A
// name not known here is returned unchanged with 0, so that the caller can tell it was not filled.
int CICFrmFinishGood::GetFormData(QString& variable, int)
{
    CQRowset& rs = PrintRowset();
    CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    if (variable == QLatin1String("PERSONCODE")) {
        variable = rs.GetFieldValue("PersonCode");
    } else if (variable == QLatin1String("PERSONNAME") || variable == QLatin1String("PERSONADDRESS")) {
        // Which of the two was asked for is noted before the value overwrites the name. Fields are
        // numbered from 1 in the order of the SELECT, so 1 is Name and 2 is Address.
        const bool name = variable == QLatin1String("PERSONNAME");
        CQRowset p(DataSource());
        variable = p.Open(QStringLiteral("SELECT Name, Address FROM ZQSale WHERE Code = ?"), {rs.GetFieldValue("PersonCode")})
                && !p.IsEOF()
            ? p.GetFieldValue(name ? 1 : 2)
            : QString();
    } else if (variable == QLatin1String("SUMQTY")) {
        CQRowset q(DataSource());
        // The sum is taken from the stored lines, leaving out cancelled ones. COALESCE turns the
        // null sum of a document without lines into 0, and a missing IsCancel counts as not
        // cancelled.
        const double sum = q.Open(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQFinishGoodsSub WHERE DocNo = ?"
                                                 " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                                  {no})
                && !q.IsEOF()
            ? q.GetFieldValueDouble(1)
            : 0.0;
        variable = FormatMoneyText(sum, app.QtyPoint);
    } else if (variable == QLatin1String("SUMOFAMOUNT")) {
        variable = XMoneyFormat(rs.GetFieldValueDouble(QStringLiteral("SumOfAmount")), QStringLiteral("0.00"), QString(),
                                app.AmountPoint);
    } else if (variable == QLatin1String("DEPARTCODE")) {
        variable = rs.GetFieldValue("DepartCode");
    } else if (variable == QLatin1String("DEPARTNAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode"));
    } else if (variable == QLatin1String("MYDESCRIPTION") || variable == QLatin1String("MYDESC")) {
        variable = rs.GetFieldValue("MyDescription");
    } else {
        return 0;
    }
    return 1;
}

// Fills one of three printed tables: the serials, the ledger lines or the detail lines. An unknown
// table, no item or no document number gives 0; a known table gives 1 even if no line was found
// for it.
int CICFrmFinishGood::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("SERIAL_TABLE")) {
        FillPrintSerialLines(item, kSerialKind, no, QString(), -1, SerialPrintSelection);
        return 1;
    }
    if (tableName == QLatin1String("SLIP_TABLE")) {
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), kSource);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    CQDataSource& ds = DataSource();
    auto name = [&](const QString& table, const QString& code) {
        return code.isEmpty() ? QString() : OLEDBGetMasterName(table, code);
    };
    // Answers the columns this document fills in its own way. It returns true with the value set,
    // also when that value is empty, and false for a column it does not handle.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const QString itemCode = line.GetFieldValue("ItemCode");
        if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            // The receipt's own lot: the line's lot number, whole, or before its first "/".
            value = ZQPrintedLot(*this, line, no, kLotKind, v == QLatin1String("LOTNUMBER2"));
            return true;
        }
        if (v == QLatin1String("ITEMNAME")) {
            value = CICItemHelper(&ds).GetItemName(itemCode);
            return true;
        }
        if (v == QLatin1String("LINENUMBER") || v.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0) {
            // Line numbers are stored from 0 and printed from 1.
            value = QString::number(line.GetFieldValueInt(QStringLiteral("LineNumber")) + 1);
            return true;
        }
        // Each entry holds the printed variable, the line's code field and the table the name is
        // read from. An empty code gives an empty name without a query.
        static const char* const names[][3] = {
            {"ITEMGROUPNAME", "GroupCode", "ZQItemGroup"},   {"ITEMTYPENAME", "TypeCode", "ZQItemType"},
            {"ITEMBRANDNAME", "BrandCode", "ZQItemBrand"},   {"ITEMFORMATNAME", "FormatCode", "ZQItemFormat"},
            {"ITEMCOLORNAME", "Colorcode", "zqitemcolor"},   {"ITEMSIZENAME", "SizeCode", "zqitemsize"},
            {"ITEMSTYLENAME", "StyleCode", "zqitemstyle"}};
        for (const auto& n : names)
            if (v == QLatin1String(n[0])) {
                value = name(QString::fromLatin1(n[2]), line.GetFieldValue(n[1]));
                return true;
            }
        if (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE")) {
            // There may be no item row, for example for an item that cannot be read, and the
            // column is then printed empty.
            value = itemRow ? itemRow->GetFieldValue(v == QLatin1String("ITEMMYCLASS") ? "MyClass" : "MyGrade") : QString();
            return true;
        }
        return false;
    };
    CQRowset numbers(ds);
    if (!numbers.Open(QStringLiteral("SELECT ItemCode, LineNumber FROM ZQFinishGoodsSub WHERE DocNo = ? AND TransState = 0"
                                     " ORDER BY LineNumber"),
                      {no}))
        return 1;
    // Items and line numbers are read into memory and the query is closed before printing starts,
    // because the loop further down opens a query of its own for each line.
    QList<QPair<QString, int>> lines;
    for (; !numbers.IsEOF(); numbers.FetchRow())
        lines.append({numbers.GetFieldValue(1), numbers.GetFieldValueInt(2)});
    numbers.Close();
    const bool serials = ZQApp().IsSerialMode && IsPrintSerial();
    if (!serials) {
        ZQPrintDocLines(*this, item, QStringLiteral("ZQFinishGoodsSub"), no, own);
        return 1;
    }
    // With the serial numbers, each line's numbers print beneath it.
    for (const auto& [itemCode, lineNumber] : lines) {
        CQRowset one(ds);
        if (one.Open(QStringLiteral("SELECT * FROM ZQFinishGoodsSub WHERE DocNo = ? AND TransState = 0 AND LineNumber = ?"),
                     {no, lineNumber}))
            FillPrintItemLines(item, one, own);
        // Item and line number limit the serials to the line just printed. The SERIAL_TABLE case
        // passes an empty item and -1 instead, to take the document's serials as a whole.
        FillPrintSerialLines(item, kSerialKind, no, itemCode, lineNumber, SerialPrintSelection);
    }
    return 1;
}

void CICFrmFinishGood::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQFinishGoods"));
}
