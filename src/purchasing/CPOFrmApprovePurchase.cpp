/*
 * Lets a clerk turn open stock request lines into an approval document in ZQReqConfirm and
 * ZQReqConfirmSub. LoadRequestLines picks requests and addRequestLines copies their lines into the
 * grid; the clerk ticks rows and sets quantities, and Approve starts the save, which goes through
 * ConfirmSaveData, DocumentValues, OnWriteHeader and OnWriteLines. The grid is the working store:
 * visible cells hold what the clerk reads, shadow columns hold the raw codes and references that
 * are written. Two flags are shared by the methods: m_loaded marks a stored approval on show,
 * which cannot be saved or added to, and m_entering silences onGridNotify while code fills cells.
 */
#include "CPOFrmApprovePurchase.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CMyDlgDocMovement.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"
#include "ZQBuyingForm.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CPOFrmApprovePurchase);

namespace {

using R = CPOFrmApprovePurchase;

using K = ZQFormFields::FieldKind;
// The last two numbers place each field by row and column in the layout that buildControls
// extends. Rows 0 to 2 are taken here, so the buttons go to row 3 and the grid to row 4; another
// row of fields means moving both.
const std::vector<ZQFormFields::FieldPlace> kApprovePurchaseFields = {
    {R::IDC_DOCNO, K::Number, "STK_REQUEST_NO", 0, 0}, {R::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {R::IDC_APPROVER, K::Edit, "APPROVE", 1, 0},       {R::IDC_USERNOTE, K::Display, "USERNOTE", 1, 2},
    {R::IDC_REMARK, K::Edit, "REMARK", 2, 0},          {R::IDC_TOTAL, K::Edit, "SUMAMOUNT_ITEM", 2, 2},
};

// One visible grid column. There are two widths because the same columns must share the space with
// price and amount when the company shows prices.
struct ApprovePurchaseColumnDef {
    const char* caption; // a text key, or a literal mark when literal is set
    bool literal;
    int width, widthWithPrices, kind;
};
// The order must match the Col constants, since OnInitialUpdate uses the position here as the
// column number. Of the quantity columns only one is open to typing; the other shows what the
// request still has open.
const ApprovePurchaseColumnDef kApprovePurchaseColumns[] = {
    {"A", true, 50, 20, GRID_CHECK},                  {"ITEMCODE", false, 90, 60, GRID_TEXT_LOCKED},
    {"ITEMNAME", false, 130, 100, GRID_TEXT_LOCKED},  {"UINTCODE", false, 70, 60, GRID_TEXT_LOCKED},
    {"DEPART_APPROVE", false, 100, 95, GRID_TEXT_LOCKED}, {"DOCNO_APPROVE", false, 90, 85, GRID_TEXT_LOCKED},
    {"QTY_APPROVE", false, 100, 70, GRID_NUMBER_LOCKED}, {"QTY_REQUEST", false, 90, 70, GRID_NUMBER},
    {"S", true, 30, 30, GRID_TEXT_LOCKED},            {"UNITPRICE", false, 0, 65, GRID_NUMBER_LOCKED},
    {"SUM_TOTAL", false, 0, 65, GRID_NUMBER_LOCKED},
};
// The position of each name is its Sh constant. The check below catches a missing or extra name
// but not two that are swapped, which would put values under the wrong heading.
const char* const kApprovePurchaseShadows[] = {"RowOrder",  "RefDocNo", "ItemType", "MyDescription", "OppositeUnit",
                                "OppositeQty", "ExceptTax", "BarCode", "UnitCode",      "DepartCode",
                                "LineNumber", "ColorCode", "SizeCode", "StyleCode"};
static_assert(std::size(kApprovePurchaseShadows) == R::ShStyle + 1, "one name for every hidden column");

// Tick cells hold these words as text. Code that reads a tick compares without regard to case, so
// the grid may hand back another spelling.
const QString kTrue = QStringLiteral("TRUE"), kFalse = QStringLiteral("FALSE");
// The item code of a line that carries only text. Such a line has no quantity or price, so it is
// treated apart when lines are loaded, added up and saved.
const QString kTextLine = QStringLiteral(".");

} // namespace

CPOFrmApprovePurchase::CPOFrmApprovePurchase() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(ZQRes("20003"));
    SetConfigKey(QStringLiteral("ApprovePurchaseConfig"));
    SetHelpKey(QStringLiteral("APPROVEPURCHASE_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQReqConfirm"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQReqConfirmSub"));
    // Declares the document to the base class, which runs the saving and deleting and calls the
    // On... methods below. The stock request rule names the approval lines as what takes from the
    // requests' remaining quantities.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQReqConfirm"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQReqConfirmSub")})
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::StockRequest), QStringLiteral("ZQReqConfirmSub"))
                    .Log(kCommand, QStringLiteral("SAVE_APPROVE"), QStringLiteral("DELETE_APPROVE_PO"), QString()));
    buildControls();
}

CPOFrmApprovePurchase::~CPOFrmApprovePurchase() = default;

void CPOFrmApprovePurchase::buildControls()
{
    // This has to come first: the connection to m_number further down needs the number field to
    // exist, and nothing else here creates it.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kApprovePurchaseFields, m_number, [](CBMergeEdit*, int) {});
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> defs[] = {
        {IDC_LOAD, "!ITEM_APPROVE_PHSE"}, {IDC_APPROVE, "!ITEM_APPROVE"}, {IDC_SELECT_ALL, "!SELECT_ITEM_ALL"}};
    for (const auto& [id, key] : defs) {
        auto* b = new QPushButton(ZQRes(key), this);
        // Registering under the id is what lets the GetDlgItemT calls below find the button.
        RegisterControl(id, b);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    connect(GetDlgItemT<QPushButton>(IDC_LOAD), &QPushButton::clicked, this, [this] { LoadRequestLines(); });
    connect(GetDlgItemT<QPushButton>(IDC_APPROVE), &QPushButton::clicked, this, [this] { Approve(); });
    connect(GetDlgItemT<QPushButton>(IDC_SELECT_ALL), &QPushButton::clicked, this, [this] { SelectAllItems(); });
    lay->addLayout(buttons, 3, 0, 1, 4);
    connect(m_number->Edit(), &QLineEdit::editingFinished, this, [this] { CheckDocNoLength(); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 4, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(4, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

void CPOFrmApprovePurchase::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    // An approval is only ever written new: one shown again is read-only.
    BindRecordCommand(ZQRecCmd::Save, [this] { RecSave(); },
                      [this] { return !IsRunning() && IsNewRecord() && !m_loaded && CanInsert(); });
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    // Must be known before the columns are inserted, because it decides how many there are and
    // which set of widths they get.
    m_showPrices = ZQItemDocCompanyInt(*ds, "IsShowPricePR") == 1;
    // Row amounts are worked out wherever they are shown, and also under the
    // company's transfer-price option.
    m_rowAmounts = m_showPrices || ZQItemDocCompanyInt(*ds, "IsShowPriceStkTR") == 1;
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQReqConfirm"), 1013);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017, 8);
    GetDlgItemT<CBMergeEdit>(IDC_APPROVER)->InitialComboTable(1500, ds, QStringLiteral("SELECT Code, Name FROM ZQSale"));
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->InitialNumber(0, app.AmountPoint);
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetReadOnly(true);
    ShowControl(IDC_TOTAL, m_showPrices);
    ShowControl(IDC_TOTAL + 20000, m_showPrices);

    m_grid->SetDataSource(ds);
    const int columns = m_showPrices ? ColAmount + 1 : ColPriority + 1;
    // One entry for each column, in column order. Quantity, price and amount columns take the
    // program's decimal settings, so a new column needs its entry at the same position here as in
    // the column table.
    const int limits[] = {999, 999, 999, 999, 999, 999, app.QtyPoint, app.QtyPoint, 999, app.PricePoint, app.AmountPoint};
    for (int c = 0; c < columns; ++c) {
        const ApprovePurchaseColumnDef& d = kApprovePurchaseColumns[c];
        m_grid->InsertColumn(c, d.literal ? QString::fromLatin1(d.caption) : ZQRes(d.caption),
                             m_showPrices ? d.widthWithPrices : d.width, d.kind, QString(), limits[c]);
    }
    for (int s = 0; s < int(std::size(kApprovePurchaseShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kApprovePurchaseShadows[s]));
    m_grid->SetLineColor(0xE6FFFF);
    // The lines come from the requests only: none is typed in or removed.
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetAllowRowDelete(false);
    // Set once the columns exist, because the handler reads cells by column number.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    // The form opens on an empty new approval, the state in which the Save condition above can
    // hold.
    OnClearData();
    OnBeginNewRecord();
}

// Builds the text shown for a code, so that code PCS named Piece reads PCS/Piece. It is for
// display only: the bare code is kept in a shadow column and that is what gets saved. An empty
// code gives an empty text rather than a lone slash.
QString CPOFrmApprovePurchase::codeAndName(const QString& table, const QString& code) const
{
    if (code.trimmed().isEmpty())
        return QString();
    return code + QLatin1Char('/') + OLEDBGetMasterName(table, code);
}

// Prefers the code behind the chosen combo entry and falls back on the typed text when there is
// none. Both the check before saving and the header use it, so they judge the same value.
QString CPOFrmApprovePurchase::approverCode() const
{
    auto* f = GetDlgItemT<CBMergeEdit>(IDC_APPROVER);
    const QString code = f->GetComboData().trimmed();
    return code.isEmpty() ? f->GetData().trimmed() : code;
}

// Callers such as ConfirmSaveData return this result as their own answer, so the bool becomes
// their 0 or 1.
bool CPOFrmApprovePurchase::refuseKey(const char* key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId);
}

// Brings the form back to an empty, editable state. Resetting m_loaded here is what allows saving
// and loading requests again after a stored approval was shown. The checks for missing controls
// let it run even when some are not there yet.
void CPOFrmApprovePurchase::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    m_loaded = false;
    // The date offered is the program's work date, which comes as text in this fixed pattern, not
    // today's date from the machine.
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    for (int id : {IDC_APPROVER, IDC_REMARK, IDC_TOTAL})
        SetDlgItemText(id, QString());
    SetDlgItemText(IDC_USERNOTE, ZQApp().UserCode);
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// Runs when the clerk leaves the number field. A number of exactly kDocNoLength characters passes;
// a longer one is reported and then cut to its first kDocNoLength characters, so the field never
// keeps the excess.
void CPOFrmApprovePurchase::CheckDocNoLength()
{
    const QString text = GetDlgItemText(IDC_DOCNO);
    if (text.size() > kDocNoLength) {
        refuseKey("DOCNO_MORE_LENG");
        SetDlgItemText(IDC_DOCNO, text.left(kDocNoLength));
    }
}

// --- the lines -----------------------------------------------------------------------------------------

void CPOFrmApprovePurchase::LoadRequestLines()
{
    // A stored approval is complete, so no further request lines may join it.
    if (m_loaded)
        return;
    // Collects each request already in the grid once, so the picker does not offer it again and
    // its lines cannot come in twice.
    QStringList inGrid;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetShadowData(ShRequestNo, row).trimmed();
        if (!no.isEmpty() && !inGrid.contains(no))
            inGrid << no;
    }
    // A request is offered while it is open, and once to an approval.
    QString filter = QStringLiteral(" ZQStkRequest.IsCancel = 0 AND ZQStkRequest.BillStatus = 0 ");
    // With requests A1 and A2 in the grid this adds NOT IN ('A1','A2'). The condition is left out
    // for an empty grid because an empty list in brackets is not valid SQL.
    if (!inGrid.isEmpty()) {
        QStringList quoted;
        for (const QString& no : std::as_const(inGrid))
            quoted << ZQQuote(no);
        filter += QStringLiteral(" AND ZQStkRequest.DocNo NOT IN (%1) ").arg(quoted.join(QLatin1Char(',')));
    }
    CQRowset rs(DataSource());
    CMyMultiSelect picker(this);
    const QString key = QStringLiteral("POStkRequsetConfig");
    // A company whose find settings name no columns for requests sees their number, date and remark.
    ZQFindConfig cfg;
    const bool configured = CExQList::LoadConfig(rs, key, cfg);
    if (!configured || cfg.columns.isEmpty()) {
        picker.AddColumn(QStringLiteral("ZQStkRequest.DocNo"), QStringLiteral("STKREQNO"), 120);
        picker.AddColumn(QStringLiteral("ZQStkRequest.DocDate"), QStringLiteral("DOCNO_DATE"), 90);
        picker.AddColumn(QStringLiteral("ZQStkRequest.MyDescription"), QStringLiteral("REMARK"), 200);
    }
    rs.Close();
    picker.SetTable(QStringLiteral("ZQStkRequest"), QStringLiteral("DocNo"));
    picker.SetSortBy(QStringLiteral("ZQStkRequest.DocNo"));
    picker.SetExFilter(filter);
    // The same rowset served for the settings and was closed above; after a confirmed choice it
    // holds the chosen requests. Cancelling leaves the grid as it was.
    if (!(configured ? picker.Browse(rs, key) : picker.Browse(rs)))
        return;
    QStringList chosen;
    // The rowset already stands on its first row, so each number is read before the next row is
    // fetched. The record count guards the case of nothing chosen.
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0)
        chosen << rs.GetFieldValue(QStringLiteral("DocNo")).trimmed();
    rs.Close();
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, int(chosen.size()));
    for (int i = 0; i < chosen.size(); ++i) {
        // Shows the share done before this request: with four chosen it reads 0, 25, 50 and 75.
        // The division cannot meet a zero, as the loop does not run for an empty list.
        progress.SetText(QStringLiteral("%1% Complete").arg(100 * i / int(chosen.size())));
        addRequestLines(chosen[i]);
        progress.StepIt();
    }
    // Done once for all added rows, since the grid's own change notices are ignored while
    // addRequestLines fills it.
    RecalcAmounts();
    m_grid->Redraw();
    // Lines taken in are the clerk's work, not yet kept.
    SetEdited(true);
    GotoDlgCtrl(IDC_DOCNO);
}

// Appends the lines of one request that still have something to approve, together with its text
// lines, in their order on the request. If the query fails nothing is added, and m_entering has
// not been set yet, so the grid stays responsive.
void CPOFrmApprovePurchase::addRequestLines(const QString& requestNo)
{
    const CZQSWinApp& app = ZQApp();
    CQRowset l(DataSource());
    // Text lines have no remaining quantity, so they are let in by their item code; without that
    // part of the condition they would be dropped.
    if (!l.Open(QStringLiteral("SELECT * FROM ZQStkRequestSub WHERE TransState = 0 AND IsCancel = 0"
                               " AND (RemainQty > 0.0 OR ItemCode = '.') AND DocNo = ? ORDER BY DocNo, LineNumber"),
                {requestNo}))
        return;
    // Without this, writing the approved quantity below would reach onGridNotify, which ticks the
    // row and adds up the grid again for every cell.
    m_entering = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        // The record count is the index of the row just after the last one. AppendRow at the end
        // of the loop makes that row count, so the next line gets a fresh index.
        const int row = m_grid->GetRecordCount();
        const QString item = l.GetFieldValue("ItemCode").trimmed();
        const QString unit = l.GetFieldValue("UnitCode").trimmed(), depart = l.GetFieldValue("DepartCode").trimmed();
        const bool text = item == kTextLine;
        // Text lines come in ticked; item lines start unticked, so that each one needs the clerk's
        // decision.
        m_grid->SetData(text ? kTrue : kFalse, ColTick, row);
        m_grid->SetData(item, ColItem, row);
        // A text line has no item master to look in, so its name comes from the line itself, and
        // from the line's description when that is empty.
        QString name = text ? l.GetFieldValue("ItemName") : GetItemName(item);
        if (text && name.isEmpty())
            name = l.GetFieldValue("MyDescription");
        m_grid->SetData(name, ColName, row);
        m_grid->SetData(codeAndName(QStringLiteral("ZQItemUnit"), unit), ColUnit, row);
        m_grid->SetData(codeAndName(QStringLiteral("ZQDepartment"), depart), ColDepart, row);
        m_grid->SetData(requestNo, ColRequest, row);
        m_grid->SetData(l.GetFieldValue("Priority").trimmed() == QLatin1String("1") ? QStringLiteral("**") : QString(),
                        ColPriority, row);
        if (text) {
            m_grid->SetShadowData(l.GetFieldValue("MyDescription"), ShDesc, row);
        } else {
            // The approved quantity starts as all that is still open. A line requested for 10 with
            // 4 remaining shows 4 in both columns, and the clerk can change only the approved one.
            const QString open = MoneyType(l.GetFieldValueDouble(QStringLiteral("RemainQty")), app.QtyPoint);
            m_grid->SetData(open, ColOpen, row);
            m_grid->SetData(open, ColApproved, row);
            if (m_showPrices) {
                m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
                // This amount is provisional. For a line of 10 at 5.00 with 4 remaining the
                // request says 50.00, and RecalcAmounts then replaces it with 20.00.
                m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
            }
            // Source fields in the order of the Sh constants. The null entry is the place of the
            // request number, which the loop takes from the parameter instead, so the null is
            // never read.
            const char* const from[] = {"RowOrder", nullptr, "ItemType", "MyDescription", "OppositeUnit", "OppositeQty",
                                        "ExceptTax", "BarCode", "UnitCode", "DepartCode", "LineNumber"};
            for (int s = ShRowOrder; s <= ShLineNumber; ++s)
                m_grid->SetShadowData(s == ShRequestNo ? requestNo : l.GetFieldValue(from[s]), s, row);
        }
        m_grid->AppendRow();
    }
    m_entering = false;
}

// Empties the visible cells up to the priority mark. The caller must hold m_entering, or the
// writes made here could come back as further change notices.
void CPOFrmApprovePurchase::clearRow(int row)
{
    m_grid->SetData(kFalse, ColTick, row);
    for (int c = ColItem; c <= ColPriority; ++c)
        m_grid->SetData(QString(), c, row);
}

// Ticks every row that has an item code, whatever its quantity. A ticked item row with a zero
// quantity is still left out of the save by isSavedRow.
void CPOFrmApprovePurchase::SelectAllItems()
{
    m_grid->Select(ColApproved, 0);
    m_entering = true;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            m_grid->SetData(kTrue, ColTick, row);
    m_entering = false;
    m_grid->Redraw();
}

// Works out the row amounts and the total from the approved quantities. It sets m_entering and
// always clears it at the end, as the flag does not count nested use, so a caller must have
// finished its own guarded writes before calling.
void CPOFrmApprovePurchase::RecalcAmounts()
{
    const CZQSWinApp& app = ZQApp();
    double total = 0;
    m_entering = true;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // When neither company option asks for amounts every row is skipped here and the total
        // stays 0.
        if (!m_rowAmounts || m_grid->GetData(ColTick, row).isEmpty() || m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        if (m_grid->GetData(ColItem, row).trimmed() == kTextLine)
            continue;
        // Each row is rounded before it is added, so the total agrees with the amounts shown. Two
        // rows of 3 at 0.333 give 1.00 each with two amount decimals, and a total of 2.00 rather
        // than 1.998.
        const double amount = ZQRound(MoneyValue(m_grid->GetData(ColApproved, row), app.QtyPoint)
                                          * MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint),
                                      app.AmountPoint);
        if (m_showPrices)
            m_grid->SetData(MoneyType(amount, app.AmountPoint), ColAmount, row);
        total += amount;
    }
    m_entering = false;
    if (m_showPrices)
        ZQFormFields::SetNumber(*this, IDC_TOTAL, total);
}

// Answers the clerk's changes in the grid. Notices that arrive during the code's own writes, or
// for a row outside the records, are dropped at the start.
void CPOFrmApprovePurchase::onGridNotify(int code, int col, int row)
{
    if (m_entering || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool empty = m_grid->GetData(ColItem, row).trimmed().isEmpty();
    m_entering = true;
    if (code == GN_CELL_CHANGED) {
        // An empty row cannot be ticked nor given a quantity.
        if ((col == ColTick || col == ColApproved) && empty)
            clearRow(row);
        else if (col == ColApproved && !m_grid->GetData(ColOpen, row).trimmed().isEmpty())
            m_grid->SetData(kTrue, ColTick, row);
        // Released before the recalculation, which takes and clears the same flag itself.
        m_entering = false;
        RecalcAmounts();
        return;
    }
    // Leaving the tick on a filled row moves the clerk straight to the quantity to approve.
    if (code == GN_CELL_LEFT && col == ColTick && !empty)
        m_grid->Select(ColApproved, row);
    m_entering = false;
    if (code == GN_ROWS_CHANGED)
        RecalcAmounts();
}

// Decides which rows belong to the approval. A text line always does; an item line must be ticked
// and have a quantity that is above zero after rounding, so 0.004 with two decimals counts as
// nothing. DocumentValues and OnWriteLines both ask here, which keeps the listed requests in step
// with the written lines.
bool CPOFrmApprovePurchase::isSavedRow(int row) const
{
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item == kTextLine)
        return true;
    return !item.isEmpty() && m_grid->GetData(ColTick, row).compare(kTrue, Qt::CaseInsensitive) == 0
        && ZQRound(MoneyValue(m_grid->GetData(ColApproved, row), ZQApp().QtyPoint), ZQApp().QtyPoint) > 0.0;
}

// --- commands and keys -----------------------------------------------------------------------------

namespace {
// The option menu: its entries in order, each with what it runs.
enum { OptApprove = 1, OptSelectAll, OptLoad };
// Entries numbered by the Opt constants are run by ShowOptionMenu itself and the others go on to
// OnCommand, so the two sets of numbers must not overlap.
const std::vector<ZQBuyingForm::MenuEntry> kOptions = {
    {"F11_ITEM_APPROVE", OptApprove},
    {"F12_CHECK_DOCUMENT", CPOFrmApprovePurchase::CMD_MOVEMENT},
    {"SHIFTF11_SELECT_ITEM_ALL", OptSelectAll},
    {"CTRLF3_ITEM_APPROVE_PHSE", OptLoad},
};
} // namespace

QStringList CPOFrmApprovePurchase::OptionMenuTexts() { return ZQBuyingForm::MenuTexts(kOptions); }

int CPOFrmApprovePurchase::ShowOptionMenu(const QPoint& at)
{
    return ZQBuyingForm::RunMenu(this, at, kOptions, [this](int entry) {
        switch (entry) {
        case OptApprove: Approve(); return true;
        case OptSelectAll: SelectAllItems(); return true;
        case OptLoad: LoadRequestLines(); return true;
        default: return OnCommand(entry);
        }
    });
}

void CPOFrmApprovePurchase::contextMenuEvent(QContextMenuEvent* e) { ShowOptionMenu(e->globalPos()); }

// Uses the same record command as Save, so the condition bound in OnInitialUpdate and the checks
// in ConfirmSaveData hold for the button, the menu and the key alike.
void CPOFrmApprovePurchase::Approve()
{
    // A saved approval is told why it is not saved again.
    if (m_loaded)
        refuseKey("LIST_APPROVE", IDC_DOCNO);
    else
        ExecuteRecordCommand(ZQRecCmd::Save);
}

// The ids listed here and in RunViewCommand must stay the same: one answers whether the view takes
// a command, the other runs it.
bool CPOFrmApprovePurchase::HandlesViewCommand(quint32 id) const
{
    return ZQBuyingForm::IsViewCommand({CMD_OPTION_MENU, CMD_MOVEMENT}, id) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CPOFrmApprovePurchase::RunViewCommand(quint32 id)
{
    if (ZQBuyingForm::IsViewCommand({CMD_OPTION_MENU, CMD_MOVEMENT}, id))
        return OnCommand(int(id));
    return CMyEspeciallyFormView::RunViewCommand(id);
}

// Returns false for an id it does not know, so the caller can tell that nothing was done.
bool CPOFrmApprovePurchase::OnCommand(int id)
{
    if (id == CMD_OPTION_MENU) {
        ShowOptionMenu(QCursor::pos());
        return true;
    }
    if (id != CMD_MOVEMENT)
        return false;
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    CMyDlgDocMovement dlg(this);
    // Joins the price enquiries and the purchase order lines that refer to this approval.
    // Enquiries are listed by document only, so they get blank item and unit and a zero quantity
    // to match the columns of the second part; the final ordering applies to both together. The
    // three values are filled in by one call, so a percent sign inside the number is not mistaken
    // for a placeholder.
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, '' AS ItemCode, '' AS UnitCode, %1 AS BillDesc, 0.0 AS Qty"
                                " FROM ZQEnquirePrice WHERE ReqConfirmNo = %2 UNION"
                                " SELECT DocDate, DocNo, ItemCode, UnitCode, %3 AS BillDesc, Qty FROM ZQPurchaseOrderSub"
                                " WHERE ConfirmNo = %2 AND TransState = 0 AND IsCancel = 0 ORDER BY DocDate, DocNo")
                     .arg(ZQQuote(ZQRes("INQUIRED_ITEM")), ZQQuote(no), ZQQuote(ZQRes("20203"))));
    dlg.SetCaptionSuffix(ZQRes("APPROVED_NO") + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes("DAILY_REF_APPROVED") + QLatin1Char(' ') + no);
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 100, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 150, 0);
    dlg.AddColumn(ZQRes("ITEMCODE"), QStringLiteral("ItemCode"), 100, 0);
    dlg.AddColumn(ZQRes("UNITCODE"), QStringLiteral("UnitCode"), 100, 0);
    dlg.AddColumn(ZQRes("QUANTITY"), QStringLiteral("Qty"), 100, 1);
    dlg.DoModal();
    return true;
}

void CPOFrmApprovePurchase::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier, ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_PageDown: m_grid->Select(ColTick, 0); return;
    // Only Ctrl+F3 does something here. Plain F3, like F7 below, is taken and dropped, so the base
    // class does not see it.
    case Qt::Key_F3:
        if (ctrl)
            LoadRequestLines();
        return;
    case Qt::Key_F7: return;
    case Qt::Key_F11:
        if (shift)
            SelectAllItems();
        else
            Approve();
        return;
    case Qt::Key_F12: OnCommand(CMD_MOVEMENT); return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- checks, the road, loading ------------------------------------------------------------------------

int CPOFrmApprovePurchase::ConfirmSaveData()
{
    // Answers 1 to go on and 0 to stop. The checks run in turn and the first that fails ends the
    // save, so the clerk gets one message at a time.
    if (m_loaded)
        return refuseKey("LIST_APPROVE", IDC_DOCNO);
    int ticked = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        ticked += m_grid->GetData(ColTick, row).compare(kTrue, Qt::CaseInsensitive) == 0;
    if (ticked == 0) {
        m_grid->Select(ColTick, 0);
        return refuseKey("CANNOT_APPROVE");
    }
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_APPROVE_NO", IDC_DOCNO);
    if (ZQFormFields::StoredDate(*this, IDC_DOCDATE).isEmpty())
        return refuseKey("CANNOT_APPROVE_DATE", IDC_DOCDATE);
    if (approverCode().isEmpty())
        return refuseKey("CANNOT_APPROVE_NAME", IDC_APPROVER);
    // The number has to be unused only for a new document. This comes last, after the checks that
    // need nothing but the form.
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

// Hands over what the save needs to know besides the fields themselves. The requests are listed
// once each and only from rows that will be written: saved rows from R1, R1 and R2 give R1 and R2.
void CPOFrmApprovePurchase::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.description = GetDlgItemText(IDC_REMARK);
    QStringList requests;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetShadowData(ShRequestNo, row).trimmed();
        if (isSavedRow(row) && !no.isEmpty() && !requests.contains(no))
            requests << no;
    }
    // A single inner list, to go with the single TakesFrom in the constructor.
    v.sourceNumbers = {requests};
}

// Only the deletion of a stored approval is examined here; other work passes at once.
bool CPOFrmApprovePurchase::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew() || road.Work() != ZQRoadWork::Delete)
        return true;
    // The requests may open again only while nothing has taken the approval up.
    const struct {
        // Each condition has one question mark, filled with the stored approval number. Another
        // document that refers to approvals needs an entry here, or the approval could be deleted
        // from under it.
        const char* table;
        const char* condition;
    } users[] = {{"ZQPurchaseOrderSub", "ConfirmNo = ? AND TransState = 0 AND IsCancel = 0"},
                 {"ZQEnquirePrice", "ReqConfirmNo = ?"}};
    for (const auto& u : users) {
        const QString table = QLatin1String(u.table);
        // A database without this table cannot hold such a document, and querying it would fail
        // and block the deletion.
        if (!road.HasTable(table))
            continue;
        CQRowset rs(road.DataSource());
        // If the count cannot be read the deletion is stopped, because it is then unknown whether
        // the approval is in use.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, QLatin1String(u.condition)),
                     {road.StoredNo()}))
            return false;
        if (rs.GetFieldValueInt(1) > 0) {
            road.Refuse(ZQRes("CANNOT_DELETE_APPROVE_USED"));
            return false;
        }
    }
    return true;
}

bool CPOFrmApprovePurchase::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // Brings the total up to date first, since the header amount below is read back from the total
    // field.
    RecalcAmounts();
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ConfirmName"), approverCode());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
    f.AddFieldForSave(QStringLiteral("Amount"), ZQFormFields::Number(*this, IDC_TOTAL), 4);
    return true;
}

// Writes one record for each row that isSavedRow accepts and stops at the first insert that fails,
// reporting false.
bool CPOFrmApprovePurchase::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (!isSavedRow(row))
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        const double approved = MoneyValue(m_grid->GetData(ColApproved, row), app.QtyPoint);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ItemCode"), m_grid->GetData(ColItem, row).trimmed());
        l.Add(QStringLiteral("UnitCode"), sh(ShUnitCode));
        l.Add(QStringLiteral("DepartCode"), sh(ShDepart));
        // Keeps three quantities apart: what was open on the request, what was approved, and what
        // of the approval is still unused. With 10 open and 6 approved the line is stored as 10, 6
        // and 6.
        l.AddNumber(QStringLiteral("Qty"), MoneyValue(m_grid->GetData(ColOpen, row), app.QtyPoint));
        l.AddNumber(QStringLiteral("ConfirmQty"), approved);
        l.AddNumber(QStringLiteral("RemainQty"), approved);
        if (m_showPrices) {
            l.AddNumber(QStringLiteral("Price"), MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint));
            l.AddNumber(QStringLiteral("Amount"), MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint));
        }
        l.Add(QStringLiteral("StkRequestNo"), sh(ShRequestNo).trimmed());
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        l.Add(QStringLiteral("MyDescription"), sh(ShDesc));
        l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        l.Add(QStringLiteral("BarCode"), sh(ShBarCode));
        l.Add(QStringLiteral("ColorCode"), sh(ShColor));
        l.Add(QStringLiteral("SizeCode"), sh(ShSize));
        l.Add(QStringLiteral("StyleCode"), sh(ShStyle));
        // The request line number may come back as text with thousands commas, and toInt would
        // turn 1,024 into 0, so the commas are removed first. OnLoadData needs this number to find
        // the request line again.
        l.Add(QStringLiteral("RefLineNumber"), sh(ShLineNumber).remove(QLatin1Char(',')).toInt());
        // The grid row: rows left out leave gaps.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQReqConfirmSub")))
            return false;
    }
    return true;
}

void CPOFrmApprovePurchase::OnLoadData(CQRowset& rs)
{
    // Clearing must come before m_loaded is set, because it resets that flag.
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    // Without a number there is no document to show; the form stays empty and m_loaded stays
    // false.
    if (no.isEmpty())
        return;
    m_loaded = true;
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    GetDlgItemT<CBMergeEdit>(IDC_APPROVER)->SetComboData(rs.GetFieldValue("ConfirmName"));
    ZQFormFields::SetNumber(*this, IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("Amount"), app.AmountPoint));
    CQRowset l(DataSource());
    // The priority is not taken from the approval line but looked up on the request line, matched
    // by request, line number and item. MAX makes the lookup return one value at most, and if the
    // request line is gone the mark is simply blank. If the query fails the header stays on show
    // without lines.
    if (!l.Open(QStringLiteral("SELECT s.*, (SELECT MAX(r.Priority) FROM ZQStkRequestSub r WHERE r.DocNo = s.StkRequestNo"
                               " AND r.LineNumber = s.RefLineNumber AND r.ItemCode = s.ItemCode) AS RequestPriority"
                               " FROM ZQReqConfirmSub s WHERE s.DocNo = ? AND s.TransState = 0 ORDER BY s.LineNumber"),
                {no}))
        return;
    m_entering = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int row = m_grid->GetRecordCount();
        const QString item = l.GetFieldValue("ItemCode").trimmed();
        // Every stored line was approved, so all rows are shown ticked.
        m_grid->SetData(kTrue, ColTick, row);
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(item == kTextLine ? l.GetFieldValue("MyDescription") : GetItemName(item), ColName, row);
        m_grid->SetData(codeAndName(QStringLiteral("ZQItemUnit"), l.GetFieldValue("UnitCode").trimmed()), ColUnit, row);
        m_grid->SetData(codeAndName(QStringLiteral("ZQDepartment"), l.GetFieldValue("DepartCode").trimmed()), ColDepart, row);
        m_grid->SetData(l.GetFieldValue("StkRequestNo"), ColRequest, row);
        if (item != kTextLine) {
            // The open quantity is the one stored when the approval was made, not what the request
            // has open now.
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColOpen, row);
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ConfirmQty")), app.QtyPoint), ColApproved, row);
        }
        m_grid->SetData(l.GetFieldValue("RequestPriority").trimmed() == QLatin1String("1") ? QStringLiteral("**") : QString(),
                        ColPriority, row);
        if (m_showPrices) {
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        }
        // Must list the fields in the order of the Sh constants, as the position is used as the
        // shadow column. The request's line number is stored here under the name RefLineNumber.
        const char* const from[] = {"RowOrder",  "StkRequestNo", "ItemType",      "MyDescription", "OppositeUnit",
                                    "OppositeQty", "ExceptTax",  "BarCode",       "UnitCode",      "DepartCode",
                                    "RefLineNumber", "ColorCode", "SizeCode",     "StyleCode"};
        for (int s = 0; s < int(std::size(from)); ++s)
            m_grid->SetShadowData(l.GetFieldValue(from[s]), s, row);
        m_grid->AppendRow();
    }
    m_entering = false;
    // The total is not worked out again here; the amount stored in the header stays on show.
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// Asks the clerk only once a stored approval is on show. Whether orders or enquiries already use
// it is checked later, in OnCheckStored.
int CPOFrmApprovePurchase::ConfirmDeleteData()
{
    if (IsNewRecord() || !m_loaded)
        return refuseKey("CANNOT_DELETE");
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}
