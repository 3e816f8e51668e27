/*
 * Runs the stock adjustment document, whose lines bring goods in ("+") or take them out ("-") and
 * are typed by hand or pulled from a stock count. Grid notifications drive entry: a changed cell
 * goes through RecalcLine for its row and then RecalcTotals for the header, and hidden shadow
 * columns carry each row's lot, count line and stored place. On a save ConfirmSaveData checks the
 * form and settles lot costs, and the road methods then write what the grid holds. OnTakeBack
 * finds the count lines to free through the stored lines, so it must run before those are
 * replaced, while OnApply needs the new lines already written. m_docState (0 open, 1 confirmed, 2
 * cancelled) and m_shownType are shared by loading, entry and checks.
 */
#include "CICFrmStockAdjust.h"
#include "CICStockDocLines.h"
#include "ZQFormFields.h"
#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQStockAdjustVouchers.h"
#include "ZQStockDocs.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

ZQ_REGISTER_VIEW(CICFrmStockAdjust);

namespace {

using AdjustForm = CICFrmStockAdjust;

// The header as laid out: control, kind, label, row, column.
// (named apart from the base form's own field kinds, which a member would see first)
enum AdjustFieldKind { ANumber, ADate, ALink, ARemark, AList, AAmount, ACheck, AHidden };
// The row and column are those of the label; the editor goes one column to the right. A check box
// carries its own text and starts in the column itself. Hidden fields are not laid out, so their
// 0, 0 has no effect.
struct FieldDef {
    int id;
    AdjustFieldKind kind;
    const char* label;
    int row, col;
};
// Row 4 is left out because the grid stands there, and row 7 starts at column 2 because the status
// label takes columns 0 and 1. A new field must keep clear of both places.
const FieldDef kAdjustFields[] = {
    {AdjustForm::IDC_DOCNO, ANumber, "DOCNO", 0, 0},
    {AdjustForm::IDC_DOCDATE, ADate, "DOCDATE", 0, 2},
    {AdjustForm::IDC_TYPE, AList, "ADJUSTTYPE", 1, 0},
    {AdjustForm::IDC_INSPECTNO, ALink, "INSPECTDOC", 1, 2},
    {AdjustForm::IDC_REMARK, ARemark, "REMARK", 2, 0},
    {AdjustForm::IDC_TAXCASE, ACheck, "TAXCASE", 3, 0},
    {AdjustForm::IDC_ONLY_DIFF, ACheck, "SHOW_CASE_ADJUST", 3, 2},
    {AdjustForm::IDC_SUM_IN, AAmount, "TOTAL_AMOUNT_POS", 5, 0},
    {AdjustForm::IDC_SUM_OUT, AAmount, "TOTAL_AMOUNT_NEG", 5, 2},
    {AdjustForm::IDC_EXCEPT, AAmount, "SUM_EXCEPT_TAX", 6, 0},
    {AdjustForm::IDC_TAX, AAmount, "TAX", 6, 2},
    {AdjustForm::IDC_TOTAL, AAmount, "TOTAL_SUMTAX", 7, 2},
    {AdjustForm::IDC_TAXBASE, AHidden, "SUM_TOTAL", 0, 0},
    {AdjustForm::IDC_AMOUNT, AHidden, "AMOUNT", 0, 0},
};
// The order is the order of the list, and the index in the list is what AdjustType returns and
// what the header stores. Moving an entry would change the kind that stored documents show.
const char* const kTypes[] = {"OVERSTK", "BREAKSTK", "LOSTSTK", "ADJUSTITEM"};

// The decimals stay at -1 here because they are settings known only at run time: OnInitialUpdate
// fills them from a second array matched by position. A column added here needs an entry at the
// same place there and in the column enum. Price and sale amount start locked and are opened by
// setSaleColumns.
const CICStockDocForm::Column kAdjustColumns[] = {
    {"ITEMCODE", 90, GRID_PICK, -1},          {"ITEMNAME", 180, GRID_TEXT_LOCKED, -1}, {"WAREHOUSE", 70, GRID_LIST, -1},
    {"SHELF", 70, GRID_LIST, -1},             {"UINTCODE", 70, GRID_LIST, -1},         {"ADJUSTEDQTY", 80, GRID_NUMBER, -1},
    {"ADJUSTEDCOST", 90, GRID_NUMBER, -1},    {"TOTALS", 90, GRID_NUMBER, -1},         {"ADJUSTMARK", 40, GRID_TEXT, -1},
    {"UNITPRICE", 80, GRID_TEXT_LOCKED, -1},  {"SUM_TOTAL", 90, GRID_TEXT_LOCKED, -1},
};
// Values a row carries without showing them. The position of a name is its Sh... index, so a new
// one must be put at the same place in both lists.
const char* const kAdjustShadows[] = {"RowOrder",  "ExceptTax",     "RowInspectS", "DocInspect", "LotOutScript",
                                "LotNumber", "LotExpireDate", "LotMyDesc",   "BehindIndex", "OldUnitCode",
                                "OldQty",    "OldWHCode",     "OldShelfCode", "StockProcess"};
// This compares only the number of entries; two names swapped in the list would still compile.
static_assert(std::size(kAdjustShadows) == AdjustForm::ShStockProcess + 1);

// The marks a line of each kind may carry when it moves goods: surplus only
// brings in, damage and loss only take out, a correction does both.
bool markFits(int type, QChar mark, bool atEntry)
{
    // Lost goods differ between entry and save: with atEntry a "+" may be typed, but
    // ConfirmSaveData passes false and then refuses it on a line with a quantity above zero. An
    // unknown kind accepts no mark at all.
    switch (type) {
    case AdjustForm::TypeOver: return mark == QLatin1Char('+');
    case AdjustForm::TypeDamage: return mark == QLatin1Char('-');
    case AdjustForm::TypeLost: return mark == QLatin1Char('-') || (atEntry && mark == QLatin1Char('+'));
    case AdjustForm::TypeAdjust: return mark == QLatin1Char('+') || mark == QLatin1Char('-');
    default: return false;
    }
}

// Zero is shown as a dash, and cellNumber reads that dash back as 0, so the two must change
// together.
QString numberText(double v, int decimals) { return v == 0 ? QStringLiteral("-") : FormatMoneyText(v, decimals); }

} // namespace

// Tells the base form which tables, key and queues belong to the document, and makes the bare
// widgets. Their lookups, lists, decimals and the grid columns are set later, in OnInitialUpdate.
CICFrmStockAdjust::CICFrmStockAdjust() : CICStockDocForm(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetViewCommands({CMD_CONFIRM, CMD_CANCEL, CMD_KEYS_MENU});
    SetFormTitle(QStringLiteral("80010$ปรับปรุงสินค้า"));
    SetConfigKey(QStringLiteral("ICStkAdjustConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkAdjust"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkAdjustSub"));
    ZQRegisterStockAdjustVouchers();
    // No user log book: the document log (doctrans) is the adjustment's only log.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkAdjust"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkAdjustSub")})
                    .OutputTax(kOutputTaxFrom, kSource)
                    .GLLines()
                    .Stock(kQueueStockAdjust, QStringLiteral("ZQStkAdjustSub"))
                    .Voucher(kGLGroup, kSource));
    buildControls();
}

CICFrmStockAdjust::~CICFrmStockAdjust() = default;

// Gives the group under which GetDefaultGLFormat looks up the voucher format of a kind. Surplus
// has no case of its own: it gets 34 from the default, as does an unknown kind.
int CICFrmStockAdjust::FormatGroupOf(int type)
{
    switch (type) {
    case TypeDamage: return 44;
    case TypeLost: return 45;
    case TypeAdjust: return 46;
    default: return 34;
    }
}

// Turns kAdjustFields into widgets, each registered under its control id so that the rest of the
// form can reach it with GetDlgItemT. The grid and the status label are placed by hand afterwards.
void CICFrmStockAdjust::buildControls()
{
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : kAdjustFields) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case ANumber:
            m_number = new CBRunningEdit(this);
            // The inner edit is what answers to the control id, while the layout takes the whole
            // numbering widget.
            RegisterControl(f.id, m_number->Edit());
            w = m_number;
            break;
        case ARemark: {
            auto* t = new QPlainTextEdit(this);
            t->setMaximumHeight(50);
            w = RegisterControlT(f.id, t);
            break;
        }
        case ACheck: w = RegisterControlT(f.id, new QCheckBox(ZQRes(QString::fromLatin1(f.label)), this)); break;
        default: w = RegisterControlT(f.id, new CBMergeEdit(this, f.id)); break;
        }
        // Hidden fields are still made and registered, because RecalcTotals writes the tax base
        // into one of them as it does into the visible ones. They get neither a label nor a place
        // in the layout.
        if (f.kind == AHidden) {
            w->hide();
            continue;
        }
        // The label is registered too, at the field's id plus 20000, which keeps it apart from the
        // field itself.
        if (f.kind != ACheck)
            lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(QString::fromLatin1(f.label)), this)), f.row, f.col);
        // The remark runs over three columns: it starts at 0 + 1 and so fills columns 1 to 3. A
        // check box covers the two columns a label and its editor would take, and the other fields
        // take one.
        lay->addWidget(w, f.row, f.kind == ACheck ? f.col : f.col + 1, 1, f.kind == ARemark ? 3 : f.kind == ACheck ? 2 : 1);
    }
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(DocStatusLabel(), 7, 0, 1, 2);
    lay->addWidget(m_grid, 4, 0, 1, 4);
    lay->setRowStretch(4, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    // The clicked signal comes from the clerk and not from setChecked, so loading or clearing a
    // document does not set off this calculation. Removing the tick empties tax and total at once.
    connect(GetDlgItemT<QCheckBox>(IDC_TAXCASE), &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            RecalcTotals();
        } else {
            GetDlgItemT<CBMergeEdit>(IDC_TAX)->SetData(0.0);
            GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetData(0.0);
        }
    });
}

void CICFrmStockAdjust::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    initNumber(QStringLiteral("ZQStkAdjust"));
    for (const FieldDef& f : kAdjustFields) {
        // The remark and the check boxes are other widget classes, so they yield no CBMergeEdit
        // and need no set-up here.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case ADate: e->InitialDate(1017); break;
        case ALink: e->InitialLink(1719, ds, QString(), QString(), QString()); break;
        case AAmount:
        case AHidden: e->InitialNumber(0, app.AmountPoint); break;
        case AList: {
            QStringList texts;
            for (const char* k : kTypes)
                texts << ZQRes(k);
            e->InitialCombo(1723, texts, QStringLiteral("%1,X,150").arg(ZQRes("DESCRIPTION")));
            // The handler only passes the choice on: kindChosen decides whether the new kind
            // stands or the former one is put back.
            e->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code == FN_SELCHANGE)
                    kindChosen(field);
                return false;
            });
            break;
        }
        default: break;
        }
    }
    GetDlgItemT<CBMergeEdit>(IDC_INSPECTNO)->SetNotifyHandler([this](CBMergeEdit* field, int code) {
        // A count typed and left is pulled in when it still has lines to take.
        if (code == FN_KILLFOCUS && field->IsChanged() && !field->GetData().trimmed().isEmpty()) {
            FillFromCount(field->GetData().trimmed());
            RecalcTotals();
        }
        if (code == FN_LOOKUP) {
            PickCount();
            return true;
        }
        return false;
    });
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetNotifyHandler([this](CBMergeEdit* field, int code) {
        if (code == FN_KILLFOCUS && field->IsChanged())
            checkStockBackDate(false);
        return false;
    });
    // The static table is copied so that the decimals of the running company can be filled in
    // without touching the constant. The array below is matched by position and must have as many
    // entries as there are columns.
    CICStockDocForm::Column columns[std::size(kAdjustColumns)];
    std::copy(std::begin(kAdjustColumns), std::end(kAdjustColumns), columns);
    const int decimals[] = {-1, -1, -1, -1, -1, app.QtyPoint, app.CostPoint, app.AmountPoint, -1, app.PricePoint, app.AmountPoint};
    for (int c = 0; c < int(std::size(columns)); ++c)
        columns[c].decimals = decimals[c];
    initGrid(columns, int(std::size(columns)), kAdjustShadows, int(std::size(kAdjustShadows)));
    m_grid->SetOtherCommandIcon(0); // a line of an adjustment has no detail of its own
    addCodeList(ColWH, CodeList::Warehouse);
    addCodeList(ColShelf, CodeList::Shelf);
    addCodeList(ColUnit, CodeList::Unit);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    setStockLines({ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, -1, ShStockProcess, ShOldQty, ShOldUnit}, "80010");
    addLineCodeFields();
    // Clearing comes last: it sets the kind list back to its first entry and the price columns to
    // locked, which needs the fields and the grid set up above.
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmStockAdjust::OnBeginNewRecord() { CICStockDocForm::OnBeginNewRecord(); }

// Opens or locks the sale price and sale amount together. They are open for lost goods and
// corrections, the two kinds that may have a sale value, and locked for surplus and damage.
void CICFrmStockAdjust::setSaleColumns(bool open)
{
    if (!m_grid)
        return;
    m_grid->SetColStyle(ColPrice, open ? GRID_NUMBER : GRID_TEXT_LOCKED);
    m_grid->SetColStyle(ColNet, open ? GRID_NUMBER : GRID_TEXT_LOCKED);
}

void CICFrmStockAdjust::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The stock-balance requests of the adjustment shown so far.
    ZQDropStockSession(DataSource(), stockSession());
    // 0 is an open document, 1 a confirmed and 2 a cancelled one. ConfirmSaveData refuses to save
    // the last two.
    m_docState = 0;
    m_unitChange = false;
    for (int id : {IDC_INSPECTNO, IDC_REMARK, IDC_TAXBASE, IDC_SUM_OUT, IDC_TAX, IDC_TOTAL, IDC_EXCEPT, IDC_SUM_IN, IDC_AMOUNT})
        SetDlgItemText(id, QString());
    if (m_number)
        m_number->ClearData();
    if (auto* t = GetDlgItemT<CBMergeEdit>(IDC_TYPE))
        t->SetComboData(0);
    // m_shownType follows the list by hand wherever code sets the list. If it fell behind,
    // kindChosen would take the next choice for a change, or miss one.
    m_shownType = 0;
    // A blank document is a surplus, which has no tax case, so the box is off and cannot be ticked
    // until a kind that allows it is chosen.
    if (auto* box = GetDlgItemT<QCheckBox>(IDC_TAXCASE)) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), FormatGroupOf(TypeOver));
    setSaleColumns(false);
    GotoDlgCtrl(IDC_DOCNO);
}

// No choice in the list (index -1) and a missing control both count as kind 0, so callers always
// get an index they can use.
int CICFrmStockAdjust::AdjustType() const
{
    auto* t = GetDlgItemT<CBMergeEdit>(IDC_TYPE);
    const int i = t ? t->GetComboIndex() : 0;
    return i < 0 ? 0 : i;
}

// Chooses a kind from code as if the clerk had done it. QComboBox sends activated only for a
// user's own choice, so it is sent by hand here; setCurrentIndex alone would leave its listeners
// out.
void CICFrmStockAdjust::ChooseAdjustType(int type)
{
    auto* t = GetDlgItemT<CBMergeEdit>(IDC_TYPE);
    if (!t || !t->comboBox())
        return;
    t->comboBox()->setCurrentIndex(type);
    emit t->comboBox()->activated(type);
}

// Guards the clerk's lines when another kind is picked. Picking the kind already shown does
// nothing, which also keeps the lines when the list is merely opened and closed on the same entry.
void CICFrmStockAdjust::kindChosen(CBMergeEdit* field)
{
    const int type = qMax(0, field->GetComboIndex());
    if (type == m_shownType)
        return;
    // There is something to lose when a count is named or a row holds an item. The loop stops at
    // the first such row, and with nothing entered the kind changes without a question.
    bool lines = !GetDlgItemText(IDC_INSPECTNO).trimmed().isEmpty();
    for (int row = 0; !lines && row < m_grid->GetRecordCount(); ++row)
        lines = !m_grid->GetData(ColItem, row).trimmed().isEmpty();
    // Another kind starts its lines afresh; what was typed goes only when the clerk says so.
    if (lines && ZQUi().MessageBox(this, ZQRes(QStringLiteral("ADJUST_KIND_DROPS_LINES")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
                     != IDYES) {
        // On a refusal the list goes back to the former kind. m_shownType was not touched, so list
        // and lines agree again.
        field->SetComboData(m_shownType);
        return;
    }
    SetAdjustType(type);
}

// Changes the kind without asking and starts the document's lines afresh. Code that must keep the
// clerk's lines goes through kindChosen, which asks first.
void CICFrmStockAdjust::SetAdjustType(int type)
{
    if (auto* t = GetDlgItemT<CBMergeEdit>(IDC_TYPE); t && t->GetComboIndex() != type)
        t->SetComboData(type);
    m_shownType = type;
    m_grid->DeleteContents();
    m_grid->Redraw();
    // The lines pulled from the count are gone, so its number goes too; otherwise the save would
    // still name a count of which no line is left.
    SetDlgItemText(IDC_INSPECTNO, QString());
    const bool sale = type == TypeLost || type == TypeAdjust;
    auto* box = GetDlgItemT<QCheckBox>(IDC_TAXCASE);
    box->setEnabled(sale);
    // A correction starts without the tick although its box can be used. For lost goods the box
    // keeps what it had: coming from a correction with the box ticked, the tick stays.
    if (!sale || type == TypeAdjust)
        box->setChecked(false);
    setSaleColumns(sale);
    // The voucher format belongs to the kind, so one chosen earlier is replaced by the new kind's
    // default.
    GLFormat = GetDefaultGLFormat(DataSource(), FormatGroupOf(type));
    RecalcTotals();
}

// --- loading -----------------------------------------------------------------------------------

void CICFrmStockAdjust::OnLoadData(CQRowset& rs)
{
    // All is cleared first so that nothing of the document shown before remains. A rowset without
    // a number therefore leaves a blank form.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored content fills the form but not the identity: the number, the
    // confirmed or cancelled state and the stored GL and tax lines are all left out, and
    // m_docState stays 0.
    if (!IsRecallMode()) {
        m_number->SetData(no);
        GotoDlgCtrl(IDC_DOCNO);
    }
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    SetDlgItemText(IDC_INSPECTNO, rs.GetFieldValue("InspectNo"));
    m_unitChange = rs.GetFieldValueInt(QStringLiteral("PackingStatus")) == 1;
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    const int type = rs.GetFieldValueInt(QStringLiteral("AdjustType"));
    GetDlgItemT<CBMergeEdit>(IDC_TYPE)->SetComboData(type);
    m_shownType = type;
    const bool sale = type == TypeLost || type == TypeAdjust;
    auto* box = GetDlgItemT<QCheckBox>(IDC_TAXCASE);
    box->setEnabled(sale);
    box->setChecked(rs.GetFieldValueInt(QStringLiteral("OutputTaxStatus")) == 1);
    setSaleColumns(sale);
    const struct {
        int id;
        const char* column;
    } amounts[] = {{IDC_TAX, "TaxAmount"},   {IDC_TOTAL, "TotalAmount"}, {IDC_EXCEPT, "SumOfExceptTax"},
                   {IDC_SUM_IN, "SumAmount2"}, {IDC_SUM_OUT, "SumAmount"}};
    // The totals are shown as stored and not worked out again from the lines, so opening a
    // document does not alter its figures.
    for (const auto& a : amounts)
        GetDlgItemT<CBMergeEdit>(a.id)->SetData(rs.GetFieldValueDouble(QString::fromLatin1(a.column)));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData"));
    GLFormat = rs.GetFieldValue("GLFormat");
    m_docState = 0;
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        // Cancelled is tested after confirmed and so wins: a document with both flags set is shown
        // and treated as cancelled.
        if (rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1)
            m_docState = 1;
        if (rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1)
            m_docState = 2;
    }
    // A save that stopped before its lines were complete: the user is told, the lines found are shown.
    if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1)
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION);
    loadLines(no);
    if (!IsRecallMode()) {
        LoadGLTrans(no, kSource);
        LoadOutputTaxLines(kOutputTaxFrom, no, kSource);
    }
    ShowDocStatus(m_docState == 1, m_docState == 2 ? 1 : 0, 1.0);
}

// Fills the grid from the rows with TransState 0, in the order of LineNumber. When the query fails
// the grid stays as it is.
void CICFrmStockAdjust::loadLines(const QString& docNo)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkAdjustSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {docNo}))
        return;
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
        const double cost = rs.GetFieldValueDouble(QStringLiteral("AdjCost"));
        // The stored mark is 0 for goods in and 1 for goods out, as OnWriteLines writes it.
        // Anything other than 0 is read as out.
        const bool out = rs.GetFieldValueInt(QStringLiteral("AdjMark")) != 0;
        const QString lot = rs.GetFieldValue("LotNumber");
        ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
        m_grid->SetData(numberText(qty, app.QtyPoint), ColQty, row);
        m_grid->SetData(numberText(cost, app.CostPoint), ColCost, row);
        m_grid->SetData(numberText(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColTotal, row);
        m_grid->SetData(out ? QStringLiteral("-") : QStringLiteral("+"), ColMark, row);
        m_grid->SetData(numberText(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
        m_grid->SetData(numberText(rs.GetFieldValueDouble(QStringLiteral("NetAmount")), app.AmountPoint), ColNet, row);
        m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShRowOrder, row);
        m_grid->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_grid->SetShadowData(rs.GetFieldValue("InspectRow"), ShInspectRow, row);
        // Only a line that came from a count line keeps the count's number. FillFromCount removes
        // the rows carrying the number when the count is pulled again, so lines added by hand
        // stay.
        m_grid->SetShadowData(rs.GetFieldValue("InspectRow").isEmpty() ? QString() : rs.GetFieldValue("InspectNo"), ShInspectDoc, row);
        m_grid->SetShadowData(rs.GetFieldValue("behindindex"), ShBehind, row);
        // Unit, quantity, warehouse and shelf are also kept as stored, next to the cells the clerk
        // may change. The stock lines are given the old quantity and unit, and the lot check the
        // old place.
        m_grid->SetShadowData(rs.GetFieldValue("UnitCode"), ShOldUnit, row);
        m_grid->SetShadowData(FormatMoneyText(qty, app.QtyPoint), ShOldQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("WHCode"), ShOldWH, row);
        m_grid->SetShadowData(rs.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(lot, ShLotNumber, row);
        // The lot text has two forms under the same shadow column: for goods out it holds the lot
        // with quantity and cost, for goods in the lot's number, expiry and description. The mark
        // decides which one a reader may expect.
        if (out) {
            m_grid->SetShadowData(ZQLotOutText(lot, qty, cost, row), ShLotScript, row);
        } else {
            ZQLotInToShadows(*m_grid, row, ShLotNumber, ShLotScript, rs);
        }
        m_grid->AppendRow();
    }
    m_grid->Redraw();
}

// --- checks ------------------------------------------------------------------------------------

QString CICFrmStockAdjust::markOf(int row) const { return m_grid->GetData(ColMark, row).trimmed().left(1); }

// Reads a cell as the number it shows: a dash is 0, and a column other than quantity, cost or
// price is read at the amount decimals. Sums built on it therefore agree with the screen.
double CICFrmStockAdjust::cellNumber(int col, int row) const
{
    CZQSWinApp& app = ZQApp();
    // A unit cost is read at the cost decimals it is shown with, so that the
    // line keeps the cost it shows and its amount is its quantity at that cost.
    const int decimals = col == ColQty ? app.QtyPoint : col == ColCost ? app.CostPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    const QString t = m_grid->GetData(col, row).trimmed();
    return t == QLatin1String("-") ? 0.0 : MoneyValue(t, decimals);
}

// Returns 1 to let the save go on and 0 to stop it. In the refusing lines the comma operator drops
// the result of refuse and returns 0. The checks that need only the header come first, then the
// lines, then the lots.
int CICFrmStockAdjust::ConfirmSaveData()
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
    // Only a stored document can have postings, so a new one is not asked about.
    if (!IsNewRecord() && IsPostGL(1))
        return refuse(QStringLiteral("CANNOT_SAVE_POSTGL")), 0;
    const int type = AdjustType();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const QString mark = markOf(row);
        // The mark matters only when goods move. A damage line of 5 marked "+" is refused; the
        // same line with quantity 0 passes, even with no mark.
        if (cellNumber(ColQty, row) > 0 && (mark.isEmpty() || !markFits(type, mark.at(0), false)))
            return refuse(QStringLiteral("CANNOT_SAVE_NOSPECIFY_UPDATE")), 0;
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit}); c >= 0)
            return refuse(ZQMissingDetail(*m_grid, row, c)), 0;
        // An adjustment names no unit: units of an item kept by serial number
        // found missing or extra go on documents that name them, so that the
        // serial register keeps agreeing with the stock.
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (app.IsSerialMode && ZQItemDocInt(ds, item, "StockType") == 2) {
            m_grid->Select(ColItem, row);
            return refuse(ZQRes(QStringLiteral("ADJUST_NAMES_NO_SERIAL")).arg(item)), 0;
        }
    }
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse(QStringLiteral("CANNOT_SAVE_NO_DOCNO"), IDC_DOCNO), 0;
    // The lot check must come before the tax line is built: it may put new costs into the lines
    // and recalculate the header amounts that are read below.
    if (!checkLineLots())
        return 0;
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(ds, FormatGroupOf(type));
    // The output tax of lost goods sold on: one tax line kept in step with the header.
    auto amount = [&](int id) { return GetDlgItemT<CBMergeEdit>(id)->GetDouble(); };
    // The tax base is taken as total less tax: with a total of 1070 and a tax of 70 it is 1000. In
    // every other case the tax lines are cleared, so a tick removed or a kind changed leaves no
    // old tax line to be saved.
    if (GetDlgItemT<QCheckBox>(IDC_TAXCASE)->isChecked() && type > TypeDamage && amount(IDC_TAX) != 0)
        SetSingleTaxLine(no, docDateStored(), app.TaxRate, amount(IDC_TOTAL) - amount(IDC_TAX), amount(IDC_EXCEPT), amount(IDC_TAX),
                         ZQRes("80010"), QString(), 0);
    else
        ClearTaxLines();
    return 1;
}

// Checks the lots in two passes, goods out first and then goods in, and brings the rows into step
// with the lots found. On false the save stops and the row at fault is left for the clerk to mend.
bool CICFrmStockAdjust::checkLineLots()
{
    // The lots "-" lines take, as every stock document's lines going out.
    QHash<int, double> chosen;
    if (!checkLotsOut({ShLotScript, ShLotNumber, ShOldWH, ShOldShelf}, ZQSideLots::kAdjustOut,
                      [this](int r) { return markOf(r) == QLatin1String("-"); }, [this](int r) { EditLineLot(r); }, &chosen))
        return false;
    // A "-" line naming no lot leaves at the cost of the lots the program
    // takes for it: the line shows and keeps that value, as the stock and
    // the voucher move it.
    const CZQSWinApp& app = ZQApp();
    // Each entry holds a row and the whole cost of the lots chosen for it. The amount is set from
    // that whole, not from the rounded unit cost: 3 pieces costing 100 show a cost of 33.33 at two
    // decimals but keep 100.00, where 3 x 33.33 would give 99.99.
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const int row = it.key();
        const double qty = std::fabs(cellNumber(ColQty, row));
        // A line without quantity has no unit cost to work out, and dividing by it must be
        // avoided.
        if (qty <= 0)
            continue;
        m_grid->SetData(numberText(ZQRound(it.value() / qty, app.CostPoint), app.CostPoint), ColCost, row);
        m_grid->SetData(numberText(ZQRound(it.value(), app.AmountPoint), app.AmountPoint), ColTotal, row);
    }
    if (!chosen.isEmpty())
        RecalcTotals();
    // A "+" line of a lot item names the lot it brings in.
    CQDataSource& ds = DataSource();
    if (!ZQApp().IsLotMode)
        return true;
    // With LotStatus at 1 a "+" line without a lot number stops the save and opens the lot entry.
    // With another setting such a line is let through.
    const bool lotCheck = ZQItemDocCompanyInt(ds, "LotStatus") == 1;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Passes over empty rows, lines going out, items of StockType 1 and items whose CostType
        // is not 1; the rest must settle the lot they bring in.
        if (item.isEmpty() || markOf(row) == QLatin1String("-") || ZQItemDocInt(ds, item, "StockType") == 1
            || ZQItemDocInt(ds, item, "CostType") != 1)
            continue;
        const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
        if (lotCheck && parts.value(0).trimmed().isEmpty()) {
            ZQUi().MessageBox(this, lineText(row, ColItem, {QStringLiteral("NOT_SET_LOT")}, true), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->Select(ColItem, row);
            EditLineLot(row);
            return false;
        }
        // The lot text is tab-separated, with number, expiry and description in its first three
        // parts. They are copied to their own shadow columns because OnWriteLines writes the line
        // from those and not from the text. A shorter text leaves the columns as they were.
        if (parts.size() > 3) {
            m_grid->SetShadowData(parts[0].trimmed(), ShLotNumber, row);
            m_grid->SetShadowData(parts[1], ShLotExpire, row);
            m_grid->SetShadowData(parts[2], ShLotDesc, row);
        }
    }
    return true;
}

int CICFrmStockAdjust::ConfirmDeleteData()
{
    return ZQConfirmVoucherDocDelete(*this, m_docState, IDC_DOCDATE, docDateStored());
}

// --- the road ----------------------------------------------------------------------------------

void CICFrmStockAdjust::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = docDateStored();
    v.description = GetDlgItemText(IDC_REMARK);
    // Forgets the count remembered from an earlier run, so that OnApply does not open or close a
    // count this document no longer has to do with.
    m_takenBackCount.clear();
}

namespace {

// Count lines are taken by the current lines of live adjustments: a count
// line is waiting (AdjustStatus 0) unless such a line names it or its result
// closed it; a count is closed (IsConfirm 1) when none of its lines waits.
bool releaseCountLines(CQDataSource& ds, const QString& adjustNo)
{
    // Finds the count lines through the adjustment's current stored lines, so it works only while
    // those are still in place. RowOrder is cast because InspectRow is kept as text. Changing no
    // row is a success: an adjustment without a count has none to free.
    return ds.Execute(QStringLiteral("UPDATE ZQStkInspectSub SET AdjustStatus = 0 WHERE CAST(RowOrder AS TEXT) IN"
                                     " (SELECT InspectRow FROM ZQStkAdjustSub WHERE DocNo = ? AND TransState = 0"
                                     " AND COALESCE(InspectRow, '') <> '')"),
                      {adjustNo})
        >= 0;
}

bool takeCountLines(CQDataSource& ds, const QString& adjustNo)
{
    // The mirror of releaseCountLines, to be run once the new lines are stored. Several lines
    // naming the same count line, as lots make them, mark it once.
    return ds.Execute(QStringLiteral("UPDATE ZQStkInspectSub SET AdjustStatus = 1 WHERE CAST(RowOrder AS TEXT) IN"
                                     " (SELECT InspectRow FROM ZQStkAdjustSub WHERE DocNo = ? AND TransState = 0"
                                     " AND COALESCE(InspectRow, '') <> '')"),
                      {adjustNo})
        >= 0;
}

bool closeCount(CQDataSource& ds, const QString& countNo)
{
    // An adjustment without a count has nothing to close, and that is no failure.
    if (countNo.isEmpty())
        return true;
    // The flag is worked out afresh from the lines, so the same call closes and reopens. With two
    // of three lines taken the count stays open at 0; the third makes it 1, and freeing any of
    // them sets it back to 0.
    return ds.Execute(QStringLiteral("UPDATE ZQStkInspect SET IsConfirm = CASE WHEN EXISTS (SELECT 1 FROM ZQStkInspectSub s"
                                     " WHERE s.DocNo = ZQStkInspect.DocNo AND s.TransState = 0 AND s.AdjustStatus = 0)"
                                     " THEN 0 ELSE 1 END WHERE DocNo = ?"),
                      {countNo})
        >= 0;
}

// Reads the count from the stored header, since the clerk may have put another number on the form.
// A missing document and a failed read both give an empty text.
QString storedCount(CQDataSource& ds, const QString& adjustNo)
{
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT InspectNo FROM ZQStkAdjust WHERE DocNo = ?"), {adjustNo}) && !rs.IsEOF()
        ? rs.GetFieldValue(1).trimmed()
        : QString();
}

} // namespace

// Undoes what the stored version holds: its lots and its count lines. It goes by the stored number
// and not by the cells on the form, which may already show something else.
bool CICFrmStockAdjust::OnTakeBack(ZQDocRoad& road)
{
    // The stored version's count lines wait again; a delete or cancel reopens its count.
    CQDataSource& ds = road.DataSource();
    const QString count = storedCount(ds, road.StoredNo());
    // Kept for OnApply, which must look at the former count again when the document now names
    // another.
    m_takenBackCount = count;
    // The stored version's lots go back: an edit writes the lines' lots afresh.
    if (!road.IsNew()
        && !(UndoLotLines(ZQSideLots::kAdjustIn, road.StoredNo()) && UndoLotLines(ZQSideLots::kAdjustOut, road.StoredNo())))
        return false;
    // On a save the count's flag is left to OnApply, because the new lines may take the same count
    // lines again. On other work no new lines follow, so the count is set right here.
    return releaseCountLines(ds, road.StoredNo()) && (road.Work() == ZQRoadWork::Save || closeCount(ds, count));
}

// Stores the lots of the lines in two batches, goods in before goods out, since each goes to its
// own lot kind. Without lot mode there is nothing to write and the step succeeds.
bool CICFrmStockAdjust::writeLineLots(ZQDocRoad& road)
{
    if (!ZQApp().IsLotMode)
        return true;
    CQDataSource& ds = road.DataSource();
    // The lots the "+" lines bring in, then those the "-" lines take from.
    for (const bool in : {true, false}) {
        // The list of lot lines is shared by both batches, so it is emptied before each; otherwise
        // the lots brought in would be stored once more as taken out.
        ClearLotLines();
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            const QString text = m_grid->GetShadowData(ShLotScript, row);
            // A line naming no lot takes the lots the program chooses (when it does).
            if (item.isEmpty() || (markOf(row) == QLatin1String("+")) != in
                || ZQItemDocInt(ds, item, "CostType") != 1)
                continue;
            const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
            // Quantities go without a sign; the direction lies in the batch. A line in is valued
            // at its own amount, while a line out is added at its lot's cost.
            const double qty = std::fabs(cellNumber(ColQty, row));
            if (in)
                AddLotLine(item, wh, shelf, freshLotText(text), qty, unit, cellNumber(ColTotal, row), row);
            else
                AddLotLineAtLotCost(item, wh, shelf, freshLotText(text), qty, unit, row);
        }
        if (!SaveLotLines(in ? ZQSideLots::kAdjustIn : ZQSideLots::kAdjustOut, QString(), road.DocNo(), road.DocDate()))
            return false;
    }
    ClearLotLines();
    return true;
}

bool CICFrmStockAdjust::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    auto amount = [&](int id) { return GetDlgItemT<CBMergeEdit>(id)->GetDouble(); };
    const int type = AdjustType();
    f.AddFieldForSave(QStringLiteral("DocDate"), docDateStored(), ZQFIELD_TEXT);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("InspectNo"), GetDlgItemText(IDC_INSPECTNO).trimmed());
    f.AddFieldForSave(QStringLiteral("TaxAmount"), amount(IDC_TAX), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), amount(IDC_TOTAL), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumOfExceptTax"), amount(IDC_EXCEPT), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumAmount2"), amount(IDC_SUM_IN), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumAmount"), amount(IDC_SUM_OUT), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("AdjustType"), type);
    // The clerk has no field for this flag here: it goes back as it was loaded and is 0 for a new
    // document.
    f.AddFieldForSave(QStringLiteral("PackingStatus"), m_unitChange ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("OutputTaxStatus"), GetDlgItemT<QCheckBox>(IDC_TAXCASE)->isChecked() ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // A document without a voucher format gets the default of its kind at the moment of writing,
    // so the stored header does not depend on the clerk having chosen one.
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetDefaultGLFormat(road.DataSource(), FormatGroupOf(type)) : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    if (ZQApp().ZQOption[16])
        f.AddFieldForSave(QStringLiteral("isexport"), 0);
    return true;
}

// Writes a row for each grid line with an item, and then the lots. The first insert that fails
// ends the work with false.
bool CICFrmStockAdjust::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    // Read once, so that the lines of one save share the same time.
    const int serverTime = GetServerTime(ds);
    const QString count = GetDlgItemText(IDC_INSPECTNO).trimmed();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString unit = lineCode(ColUnit, row);
        // Only "+" counts as goods in: a line without a mark, which can pass the checks at
        // quantity 0, is stored as going out. writeLineLots divides the lines the same way.
        const bool in = markOf(row) == QLatin1String("+");
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("InspectNo"), count);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
        l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
        l.Add(QStringLiteral("UnitCode"), unit);
        // AdjMark and MyType tell the direction twice, 0 with 10 for goods in and 1 with 11 for
        // goods out, and have to change together.
        l.Add(QStringLiteral("AdjMark"), in ? 0 : 1);
        l.Add(QStringLiteral("MyType"), in ? 10 : 11);
        if (in) {
            l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(m_grid->GetShadowData(ShLotExpire, row)));
            l.Add(QStringLiteral("LotMyDesc"), m_grid->GetShadowData(ShLotDesc, row));
        }
        // The flag is 1 for every line of an edited document. In a new one it is 1 only for goods
        // in when the company's IsBehindIndex is 0, so a new "-" line starts at 0.
        l.Add(QStringLiteral("IsProcess"), (in && !behind) || !road.IsNew() ? 1 : 0);
        // The quantity is stored without a sign because AdjMark alone carries the direction; a
        // typed -5 on a "-" line is stored as 5.
        l.Add(QStringLiteral("Qty"), std::fabs(cellNumber(ColQty, row)));
        l.Add(QStringLiteral("AdjCost"), cellNumber(ColCost, row));
        l.Add(QStringLiteral("Amount"), cellNumber(ColTotal, row));
        l.Add(QStringLiteral("Price"), cellNumber(ColPrice, row));
        l.Add(QStringLiteral("NetAmount"), cellNumber(ColNet, row));
        l.Add(QStringLiteral("ExceptTax"), m_grid->GetShadowData(ShExceptTax, row).toInt());
        // The number is the grid row. Empty rows are skipped without closing up, so numbers may
        // have gaps, but the order on screen is kept.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("LotNumber"), m_grid->GetShadowData(ShLotNumber, row));
        ZQAddPackingRates(l, ds, item, unit);
        l.Add(QStringLiteral("behindindex"), ZQLineBehindIndex(road, *m_grid, ShBehind, row, serverTime));
        l.Add(QStringLiteral("InspectRow"), m_grid->GetShadowData(ShInspectRow, row).remove(QLatin1Char(',')));
        l.Add(QStringLiteral("PackingStatus"), m_unitChange ? 1 : 0);
        l.Add(QStringLiteral("TransState"), 0);
        if (ZQApp().ZQOption[16])
            l.Add(QStringLiteral("isexport"), 0);
        if (l.Insert(ds, QStringLiteral("ZQStkAdjustSub")) != 1)
            return false;
    }
    return writeLineLots(road);
}

// Takes the count lines named by the new lines and then sets the flags of the counts. Other work
// than a save ends here at once, as OnTakeBack has already reopened the count.
bool CICFrmStockAdjust::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    if (road.Work() != ZQRoadWork::Save)
        return true;
    // Lines are taken before the count is judged, since its flag depends on them. When the clerk
    // moved the document from count A to count B, B is looked at first and then A, whose lines
    // were freed and which so opens again.
    const QString count = GetDlgItemText(IDC_INSPECTNO).trimmed();
    if (!takeCountLines(ds, road.DocNo()) || !closeCount(ds, count)
        || (m_takenBackCount != count && !closeCount(ds, m_takenBackCount)))
        return false;
    return ZQQueueProcessDoc(ds, road.DocNo(), kProcessDoc);
}

// --- line entry --------------------------------------------------------------------------------

void CICFrmStockAdjust::onGridNotify(int code, int col, int row)
{
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem)
            enterItem(row, m_grid->GetData(ColItem, row));
        else if (col == ColMark)
            enterMark(row);
        break;
    // The row looked at is the one above the row reported. An item still without a name there goes
    // through the normal entry, as if its cell had just been changed.
    case GN_ROW_LEFT:
        if (ZQItemLeftUnnamed(*m_grid, row - 1, ColItem, ColName))
            enterItem(row - 1, m_grid->GetData(ColItem, row - 1));
        break;
    case GN_CELL_COMMITTED:
        // A warehouse or shelf that is refused ends the handling, so no figures are worked out
        // from it.
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            break;
        // The range relies on the column order: it covers quantity, cost, amount, mark and price.
        // The line must be worked out before the totals, which only add up what the rows show.
        if (col >= ColQty && col <= ColPrice) {
            RecalcLine(row, col);
            RecalcTotals();
        }
        break;
    case GN_ROW_DELETED:
    case GN_ROWS_CHANGED: RecalcTotals(); break;
    case GN_LIST_OPENING: lineListFilter(col, row); break;
    // Items picked from the list come with quantity 0 and no unit, so SetLineItem uses the item's
    // default unit and leaves the quantity cell alone.
    case GN_PICK:
        if (col == ColItem)
            findItems(row, Qt::NoModifier, [this](int r, const QString& code) { SetLineItem(code, r, 0, QString()); });
        m_grid->Select(col, row);
        break;
    default: break;
    }
}

void CICFrmStockAdjust::emptyRow(int row)
{
    ZQEmptyLine(*m_grid, row, ColNet, ShOldShelf);
}

// Turns typed text into an item line. An emptied code clears the whole row, so that no cost or lot
// of the former item stays behind and is counted.
void CICFrmStockAdjust::enterItem(int row, const QString& typed)
{
    QString t = typed.trimmed().toUpper();
    if (t.isEmpty()) {
        emptyRow(row);
        RecalcTotals();
        return;
    }
    double qty = 0;
    QString unit;
    CICItemHelper helper(&DataSource());
    // Splits the text in place: "5*ABC" leaves the code ABC in t and 5 in qty. The existence test
    // below therefore works on the bare code.
    helper.ParseQtyTimesCode(t, qty, unit);
    if (!helper.IsItemCodeExist(t)) {
        ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        emptyRow(row);
        // The row has been emptied, and the edit itself is marked as not accepted.
        m_grid->SetEditAccepted(false);
        return;
    }
    m_grid->SetData(t, ColItem, row);
    SetLineItem(t, row, qty, unit);
}

// Checks the mark against the kind as it is typed. A refused mark is cleared; the line then counts
// in no total, and with a quantity it cannot be saved until a fitting mark is given.
void CICFrmStockAdjust::enterMark(int row)
{
    const QString mark = m_grid->GetData(ColMark, row).trimmed();
    m_grid->SetData(mark, ColMark, row);
    if (const int type = AdjustType(); !mark.isEmpty() && !markFits(type, mark.at(0), true)) {
        // The status line says why: the kind moves stock one way only.
        if (type == TypeOver || type == TypeDamage)
            ZQApp().SetStatusBarText(ZQRes("ADJUST_MARK_OF_KIND")
                                         .arg(ZQRes(type == TypeOver ? "OVERSTK" : "BREAKSTK"),
                                              type == TypeOver ? QStringLiteral("+") : QStringLiteral("-"), ZQRes("ADJUSTITEM")));
        ZQUi().MessageBox(this, ZQRes("PLEASE_CHECKDATA"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        m_grid->SetData(QString(), ColMark, row);
    }
    RecalcTotals();
}

// Fills a row from the item's defaults. A typed quantity and unit take precedence; a quantity of 0
// leaves the cell as it is.
void CICFrmStockAdjust::SetLineItem(const QString& item, int row, double qty, const QString& unit)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const int type = AdjustType();
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(ds, item, 0, app.PricePoint, unit);
    m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
    m_grid->SetData(d.whCode, ColWH, row);
    m_grid->SetData(d.shelfCode, ColShelf, row);
    m_grid->SetData(unit.isEmpty() ? d.unitCode : unit, ColUnit, row);
    m_grid->SetData(numberText(GetItemAdjustCost(item), app.CostPoint), ColCost, row);
    // Damage and loss start as goods out and the other kinds as goods in. For a correction the "+"
    // is only a start, as both marks are allowed there.
    m_grid->SetData(type == TypeDamage || type == TypeLost ? QStringLiteral("-") : QStringLiteral("+"), ColMark, row);
    if (qty > 0)
        m_grid->SetData(FormatMoneyText(qty, app.QtyPoint), ColQty, row);
    m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "ExceptTax")), ShExceptTax, row);
    m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
    // Must follow the unit set above, since the price is looked up for that unit.
    if (type == TypeLost)
        m_grid->SetData(numberText(GetLostSalePrice(item, ZQCodePart(m_grid->GetData(ColUnit, row))), app.PricePoint), ColPrice, row);
    // Naming the quantity as the changed column makes RecalcLine work out both amounts: 3 pieces
    // at cost 10 and price 15 give 30 and 45.
    RecalcLine(row, ColQty);
    RecalcTotals();
}

// Brings a row's figures into step after a change in the given column. Apart from the case of an
// empty cost, the amount is quantity times cost again, so an amount typed beside a cost gives way
// to that product.
void CICFrmStockAdjust::RecalcLine(int row, int col)
{
    CZQSWinApp& app = ZQApp();
    const double qty = cellNumber(ColQty, row);
    // The amount stays as typed and the cost follows: 100 for 4 pieces gives 25. A quantity of 0
    // gives a cost of 0 instead of a division.
    if (col == ColTotal && m_grid->GetData(ColCost, row).trimmed().isEmpty()) {
        // An amount typed without a unit cost gives the unit cost.
        const double cost = qty != 0 ? ZQRound(cellNumber(ColTotal, row) / qty, app.PricePoint) : 0.0;
        m_grid->SetData(numberText(cost, app.AmountPoint), ColCost, row);
        return;
    }
    m_grid->SetData(numberText(ZQRound(qty * cellNumber(ColCost, row), app.AmountPoint), app.AmountPoint), ColTotal, row);
    // The sale amount follows only quantity and price. A change of cost, such as a lot chosen
    // later, leaves it as it is.
    if (col == ColQty || col == ColPrice)
        m_grid->SetData(numberText(ZQRound(qty * cellNumber(ColPrice, row), app.AmountPoint), app.AmountPoint), ColNet, row);
}

// Adds up the rows into the header, with the cost totals kept apart from the sale values that
// carry the tax. Rows with an item but no valid mark add nothing to either side.
void CICFrmStockAdjust::RecalcTotals()
{
    CZQSWinApp& app = ZQApp();
    double exemptIn = 0, exemptOut = 0, taxableIn = 0, taxableOut = 0, costIn = 0, costOut = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const QString mark = markOf(row);
        const QString except = m_grid->GetShadowData(ShExceptTax, row).trimmed();
        // An item whose tax flag is not known counts as exempt, so no tax is worked out on it.
        const bool exempt = except.isEmpty() || except.toInt() != 0;
        const double net = cellNumber(ColNet, row), cost = cellNumber(ColTotal, row);
        if (mark == QLatin1String("+")) {
            (exempt ? exemptIn : taxableIn) += net;
            costIn += cost;
        } else if (mark == QLatin1String("-")) {
            (exempt ? exemptOut : taxableOut) += net;
            costOut += cost;
        }
    }
    auto field = [&](int id) { return GetDlgItemT<CBMergeEdit>(id); };
    field(IDC_SUM_IN)->SetData(ZQRound(costIn, app.AmountPoint));
    field(IDC_SUM_OUT)->SetData(ZQRound(costOut, app.AmountPoint));
    if (GetDlgItemT<QCheckBox>(IDC_TAXCASE)->isChecked() && AdjustType() == TypeLost) {
        // Tax falls on what went out over what came in. With 1000 out, 200 in and a rate of 7 the
        // base is 800, the tax 56 and the total 856. When no more went out than in, the block at
        // the end sets the three fields to 0.
        if (taxableOut > taxableIn) {
            const double base = ZQRound(taxableOut - taxableIn, app.AmountPoint);
            const double tax = ZQRound(app.TaxRate * base * 0.01, app.AmountPoint);
            field(IDC_TAXBASE)->SetData(base);
            field(IDC_TAX)->SetData(tax);
            field(IDC_TOTAL)->SetData(ZQRound(tax + base, app.AmountPoint));
        }
        // Exempt goods are netted on their own and do not lessen the taxable base. A surplus of
        // goods in is shown as 0, not as a negative amount.
        field(IDC_EXCEPT)->SetData(exemptOut > exemptIn ? ZQRound(exemptOut - exemptIn, app.AmountPoint) : 0.0);
    } else {
        field(IDC_EXCEPT)->SetData(0.0);
    }
    // Runs whether or not the tax box is ticked, so figures of lines since removed do not stay in
    // the header.
    if (taxableOut < taxableIn || taxableOut == taxableIn) {
        field(IDC_TOTAL)->SetData(0.0);
        field(IDC_TAX)->SetData(0.0);
        field(IDC_TAXBASE)->SetData(0.0);
    }
}

// Gives the unit cost a new line starts with: the standard cost for CostType 2, the cost of the
// highest lot number for CostType 1 in lot mode, and the average otherwise. A lot item without any
// lot falls through to the average, and an unknown item gives 0.
double CICFrmStockAdjust::GetItemAdjustCost(const QString& item)
{
    if (item.isEmpty())
        return 0;
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT CostType, StandardCost, AverageCost FROM ZQItem WHERE Code = ?"), {item}) || rs.IsEOF())
        return 0;
    const int costType = rs.GetFieldValueInt(1);
    const double standard = rs.GetFieldValueDouble(2), average = rs.GetFieldValueDouble(3);
    if (costType == 2)
        return standard;
    // Without lots kept the stock takes a lot item's goods at its average.
    if (costType == 1 && ZQApp().IsLotMode) {
        CQRowset lot(ds);
        if (lot.Open(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE ItemCode = ? ORDER BY LotNumber DESC LIMIT 1"), {item})
            && !lot.IsEOF())
            return lot.GetFieldValueDouble(1);
    }
    return average;
}

// Takes SalePrice8 from the item's first price line in the given unit. Without a unit the first
// line of any unit serves, and an item without a matching line gets 0, which the grid shows as a
// dash.
double CICFrmStockAdjust::GetLostSalePrice(const QString& item, const QString& unit)
{
    CQRowset rs(DataSource());
    const QString sql = unit.trimmed().isEmpty()
        ? QStringLiteral("SELECT SalePrice8 FROM ZQPriceList WHERE ItemCode = ? ORDER BY LineNumber LIMIT 1")
        : QStringLiteral("SELECT SalePrice8 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? ORDER BY LineNumber LIMIT 1");
    const QVariantList params = unit.trimmed().isEmpty() ? QVariantList{item} : QVariantList{item, unit.trimmed()};
    return rs.Open(sql, params) && !rs.IsEOF() ? ZQRound(rs.GetFieldValueDouble(1), ZQApp().PricePoint) : 0.0;
}

// --- count pull-in -----------------------------------------------------------------------------

QList<CICFrmStockAdjust::CountLot> CICFrmStockAdjust::countLots(const QString& item, const QString& wh, const QString& shelf,
                                                                const QString& mark, double qty)
{
    CQDataSource& ds = DataSource();
    const int qd = ZQApp().QtyPoint;
    // Outside lot mode, or when there is no quantity, no mark or an item not kept by lots, the
    // difference stays whole: one part that names no lot. Callers can thus rely on getting at
    // least one part.
    if (!ZQApp().IsLotMode || qty == 0 || mark.isEmpty() || ZQItemDocInt(ds, item, "CostType") != 1
        || ZQItemDocInt(ds, item, "StockType") == 1)
        return {CountLot{qty, {}}};
    // A surplus is not divided: all of it goes to the last lot of the list, or to no lot when the
    // place has none.
    if (mark == QLatin1String("+")) {
        const QList<ZQPlaceLot> all = ZQLotsAtPlace(item, wh.trimmed(), shelf.trimmed(), false);
        return {CountLot{qty, all.isEmpty() ? ZQPlaceLot() : all.last()}};
    }
    // A shortage is spread over the lots in list order. Short by 10 with lots of 4 and 3, it gives
    // parts of 4, 3 and a last 3 without a lot.
    QList<CountLot> parts;
    double left = qty;
    for (const ZQPlaceLot& l : ZQLotsAtPlace(item, wh.trimmed(), shelf.trimmed(), true)) {
        if (left <= 0)
            break;
        const double take = std::min(left, ZQRound(l.balance, qd));
        parts << CountLot{take, l};
        // Rounding at each step keeps a tiny remainder of binary arithmetic from making one more
        // line.
        left = ZQRound(left - take, qd);
    }
    if (left > 0) // more short than the lots hold: the rest names no lot, as the clerk must see
        parts << CountLot{left, {}};
    return parts;
}

// Pulls a count's lines into the grid and returns false when it is not found or already closed, in
// which case the form is left untouched. It may be called again for the same count without
// doubling its lines.
bool CICFrmStockAdjust::FillFromCount(const QString& countNo)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    {
        CQRowset head(ds);
        if (!head.Open(QStringLiteral("SELECT DocNo FROM ZQStkInspect WHERE DocNo = ? AND COALESCE(IsConfirm, 0) = 0"), {countNo})
            || head.IsEOF())
            return false;
    }
    SetDlgItemText(IDC_INSPECTNO, countNo);
    // Lines of this count already in the grid are taken again from the count.
    for (int row = m_grid->GetRecordCount() - 1; row >= 0; --row)
        if (m_grid->GetShadowData(ShInspectDoc, row).trimmed().compare(countNo, Qt::CaseInsensitive) == 0)
            m_grid->DeleteRow(row);
    // Lines this document took when stored still belong to it.
    const QString self = IsNewRecord() ? QString() : CurrentKey();
    CQRowset rs(ds);
    // Besides waiting lines this finds those the stored version of this document took, though they
    // are marked as taken. Without that, pulling the count again while editing would lose the
    // document's own lines.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkInspectSub WHERE DocNo = ? AND TransState = 0 AND (AdjustStatus = 0"
                                " OR CAST(RowOrder AS TEXT) IN (SELECT InspectRow FROM ZQStkAdjustSub WHERE DocNo = ?"
                                " AND TransState = 0)) ORDER BY LineNumber, RowOrder"),
                 {countNo, self}))
        return false;
    const int type = AdjustType();
    const bool onlyDiff = GetDlgItemT<QCheckBox>(IDC_ONLY_DIFF)->isChecked();
    int row = m_grid->GetRecordCount();
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Rounded before its sign is tested: a difference smaller than the quantity decimals
        // counts as none.
        const double diff = ZQRound(rs.GetFieldValueDouble(QStringLiteral("DiffQty")), app.QtyPoint);
        QString mark;
        // The kind decides which differences come in: a surplus goes to surplus and correction
        // documents, a shortage to all kinds but surplus. A line without a difference comes in
        // with no mark unless only differences are asked for.
        if (diff > 0) {
            if (type != TypeOver && type != TypeAdjust)
                continue;
            mark = QStringLiteral("+");
        } else if (diff < 0) {
            if (type == TypeOver)
                continue;
            mark = QStringLiteral("-");
        } else if (onlyDiff) {
            continue;
        }
        const QString item = rs.GetFieldValue("ItemCode");
        // A lot-kept item's difference is taken from its lots at the place,
        // the earliest expiry first (a line a lot), and a surplus goes to the
        // lot that expires last: the lots keep adding up to the stock, and
        // each line is valued at its lot's cost.
        // (A lot holds the item's stock unit: its lines are kept in that unit.)
        QString unit = rs.GetFieldValue("UnitCode").trimmed();
        const bool byLot = app.IsLotMode && ZQItemDocInt(ds, item, "CostType") == 1 && ZQItemDocInt(ds, item, "StockType") != 1;
        const double counted = byLot ? ConvertToBaseUnitQty(ds, item, unit, std::fabs(diff), app.QtyPoint) : std::fabs(diff);
        const QList<CountLot> parts = countLots(item, rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"), mark, counted);
        // One count line can give several rows, one for each lot. All of them carry the same count
        // row number, so all lead back to the same count line.
        for (const CountLot& part : parts) {
            const double qty = part.qty;
            ZQShowStoredLine(*m_grid, ds, row, rs, {ColItem, ColName, ColWH, ColShelf, ColUnit});
            // The row was just filled with the unit of the count, so the unit the quantity was
            // converted to must be put over it.
            if (byLot)
                m_grid->SetData(unit, ColUnit, row);
            m_grid->SetData(numberText(qty, app.QtyPoint), ColQty, row);
            m_grid->SetData(mark, ColMark, row);
            m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "ExceptTax")), ShExceptTax, row);
            m_grid->SetShadowData(rs.GetFieldValue("RowOrder"), ShInspectRow, row);
            m_grid->SetShadowData(countNo, ShInspectDoc, row);
            m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
            if (!part.lot.lotNumber.isEmpty()) {
                const ZQPlaceLot& l = part.lot;
                m_grid->SetShadowData(l.lotNumber, ShLotNumber, row);
                if (mark == QLatin1String("-")) {
                    m_grid->SetShadowData(ZQLotOutText(l.lotNumber, l.balance, l.cost, -1), ShLotScript, row);
                    // The place is kept together with the lot chosen there, since the lot check at
                    // the save is given this place along with the lot.
                    m_grid->SetShadowData(rs.GetFieldValue("WHCode").trimmed(), ShOldWH, row);
                    m_grid->SetShadowData(rs.GetFieldValue("ShelfCode").trimmed(), ShOldShelf, row);
                } else {
                    const QString expiry = XDateToShow(l.expireDate);
                    m_grid->SetShadowData(ZQLotInText(l.lotNumber, expiry, l.description, -1), ShLotScript, row);
                    m_grid->SetShadowData(expiry, ShLotExpire, row);
                    m_grid->SetShadowData(l.description, ShLotDesc, row);
                }
            }
            if (qty != 0) {
                // The line's amount is its quantity at the cost it shows, as
                // the line keeps both and the stock takes the amount in.
                const double cost = ZQRound(part.lot.lotNumber.isEmpty() ? GetItemAdjustCost(item) : part.lot.cost, app.CostPoint);
                m_grid->SetData(numberText(cost, app.CostPoint), ColCost, row);
                m_grid->SetData(numberText(ZQRound(qty * cost, app.AmountPoint), app.AmountPoint), ColTotal, row);
            }
            if (type == TypeLost) {
                const double price = GetLostSalePrice(item, rs.GetFieldValue("UnitCode"));
                m_grid->SetData(numberText(price, app.PricePoint), ColPrice, row);
                m_grid->SetData(numberText(ZQRound(qty * price, app.AmountPoint), app.AmountPoint), ColNet, row);
            }
            m_grid->AppendRow();
            ++row;
        }
    }
    m_grid->Redraw();
    RecalcTotals();
    return true;
}

// Closes every open count that has no line waiting, whichever documents took the lines. Unlike
// closeCount it only closes and never reopens, and it asks first because it reaches beyond the
// document on the form.
void CICFrmStockAdjust::CloseAdjustedCounts()
{
    if (ZQUi().MessageBox(this, ZQRes("CONFIRM_CLOSE_COUNTS"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CQDataSource& ds = DataSource();
    // One statement: the counts are closed all together or, when it fails, none is.
    if (ds.Execute(QStringLiteral("UPDATE ZQStkInspect SET IsConfirm = 1 WHERE COALESCE(IsConfirm, 0) = 0 AND NOT EXISTS"
                                  " (SELECT 1 FROM ZQStkInspectSub s WHERE s.DocNo = ZQStkInspect.DocNo AND s.TransState = 0"
                                  " AND s.AdjustStatus = 0)"))
        < 0) {
        ZQUi().MessageBox(this, ZQRes("CLOSE_COUNTS_FAILED") + QStringLiteral("\n") + ds.GetLastError(), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        return;
    }
    ZQUi().MessageBox(this, ZQRes("COMPLETE_DONE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// --- keys and commands -------------------------------------------------------------------------

void CICFrmStockAdjust::PickCount()
{
    CExQList list(this);
    // Only open counts are offered, the same condition FillFromCount tests again before it takes
    // any lines.
    list.SetExFilter(QStringLiteral("COALESCE(ZQStkInspect.IsConfirm, 0) = 0"));
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QStringLiteral("ICStkInspectConfig")) || rs.IsEOF())
        return;
    const QString count = rs.GetFieldValue("DocNo").trimmed();
    rs.Close();
    if (!count.isEmpty() && FillFromCount(count))
        RecalcTotals();
}

// Opens the lot entry that fits the line's mark; a line without a mark is treated as goods in.
// Does nothing when lotItem gives no item for the row.
void CICFrmStockAdjust::EditLineLot(int row)
{
    const QString item = lotItem(row, ColItem);
    if (item.isEmpty())
        return;
    if (markOf(row) == QLatin1String("-")) {
        if (!editLineLotOut(row, ShLotScript, ShOldWH, ShOldShelf))
            return;
        // The goods leave at the cost of the lot they are taken from: the
        // line shows it, as the stock and the voucher will move it.
        const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
        // Only a text of four parts that names a lot changes the cost; otherwise the line keeps
        // the cost it shows.
        if (parts.size() == 4 && !parts[0].trimmed().isEmpty()) {
            // The lot's cost is for the base unit and the line's for its own unit. A lot cost of 5
            // on a line in boxes of 12 gives 60. Where no conversion is found the factor is 1.
            const double perUnit = baseQty(item, lineCode(ColUnit, row), 1.0);
            const double cost = ZQRound(ZQSide::Number(parts[2]) * (perUnit > 0 ? perUnit : 1.0), ZQApp().CostPoint);
            m_grid->SetData(numberText(cost, ZQApp().CostPoint), ColCost, row);
            RecalcLine(row, ColCost);
            RecalcTotals();
        }
        return;
    }
    editLineLotText(row, ColItem, ShLotScript);
    // The place the lot was chosen for, which the save holds the line to.
    m_grid->SetShadowData(lineCode(ColWH, row), ShOldWH, row);
    m_grid->SetShadowData(lineCode(ColShelf, row), ShOldShelf, row);
}

// The cases follow the order of the names given to the menu, so an entry added in the middle
// shifts those after it. The row is read before the menu opens.
void CICFrmStockAdjust::KeysMenu(const QPoint& at)
{
    const int row = m_grid->GetSelectRow();
    switch (keysMenu(at, {"F3TAX", "F2GL", "F5_REVISE_COUNTS", "SHIFT_F9", "CTRL_F2_GETSTOCK"})) {
    case 0: EditOutputTaxLines(ConfigKey(), 1); break;
    case 1: EditGLEntries(0); break;
    case 2: CloseAdjustedCounts(); break;
    case 3: EditLineLot(row); break;
    case 4: showLineStock(row, true); break;
    default: break;
    }
}

void CICFrmStockAdjust::keyPressEvent(QKeyEvent* e)
{
    // The keys shared by the stock documents' line tools are tried first; what they use up does
    // not reach the keys below.
    if (lineToolKey(e, {{}, [this](int r) { EditLineLot(r); }, {}, [this](int r) { showLineStock(r, true); }}))
        return;
    switch (e->key()) {
    case Qt::Key_F9: return; // F9 alone does nothing here
    case Qt::Key_F2: EditGLEntries(0); return;
    case Qt::Key_F3:
        // The tax lines open only with the tax box ticked, and then only for lost goods and
        // corrections. For the other kinds the key goes on to the base form.
        if (!GetDlgItemT<QCheckBox>(IDC_TAXCASE)->isChecked()) {
            ZQUi().MessageBox(this, ZQRes("CLICK_CALC_TAX"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return;
        }
        if (AdjustType() > TypeDamage) {
            EditOutputTaxLines(ConfigKey(), 1);
            return;
        }
        break;
    case Qt::Key_F5: CloseAdjustedCounts(); return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CICFrmStockAdjust::OnCommand(int id)
{
    // Commands common to the stock documents are handled first. The result false tells the caller
    // that the command is not one of this form's.
    if (docCommand(id, QStringLiteral("ZQStkAdjust")))
        return true;
    switch (id) {
    case CMD_CLOSE_COUNTS: CloseAdjustedCounts(); return true;
    case CMD_KEYS_MENU: KeysMenu(QCursor::pos()); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    default: return false;
    }
}

// --- printing ----------------------------------------------------------------------------------

int CICFrmStockAdjust::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The field is given with its table name, which keeps it clear in a query that joins other
    // tables with a DocNo.
    keyField = QStringLiteral("ZQStkAdjust.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

int CICFrmStockAdjust::GetFormData(QString& variable, int lastPage)
{
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CICFrmStockAdjust::TableData(CZQTableItem* item, const QString& tableName)
{
    // The number comes from the document being printed and not from the form, which may show
    // another one.
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return 0;
    if (tableName == QLatin1String("SLIP_TABLE")) {
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), kSource);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // Returns true when it has set the value of a column and false to leave the column to the
    // common printing. It is used only within the call below, so holding the locals by reference
    // is sound.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        const struct {
            const char* name;
            const char* column;
            int decimals;
        } numbers[] = {{"AMOUNT", "Amount", app.AmountPoint},
                       {"PRICE", "Price", app.PricePoint},
                       {"ADJCOST", "AdjCost", app.CostPoint},
                       {"QTY", "Qty", app.QtyPoint}};
        for (const auto& n : numbers)
            if (v == QLatin1String(n.name)) {
                value = FormatMoneyText(line.GetFieldValueDouble(QString::fromLatin1(n.column)), n.decimals);
                return true;
            }
        if (v == QLatin1String("ITEMNAME")) {
            value = CICItemHelper(&ds).GetItemName(line.GetFieldValue("ItemCode"));
            return true;
        }
        if (v == QLatin1String("ADJMARK")) {
            // The mark is printed from the stored flag, with 0 as "+", the same reading as in
            // loadLines.
            value = line.GetFieldValueInt(QStringLiteral("AdjMark")) == 0 ? QStringLiteral("+") : QStringLiteral("-");
            return true;
        }
        if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            // Without lot control the line's lot is the one its lot records keep.
            value = ZQPrintedLot(*this, line, no, kLotKind, v == QLatin1String("LOTNUMBER2"));
            return true;
        }
        return false;
    };
    ZQPrintDocLines(*this, item, QStringLiteral("ZQStkAdjustSub"), no, own);
    return 1;
}

void CICFrmStockAdjust::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkAdjust"));
}
