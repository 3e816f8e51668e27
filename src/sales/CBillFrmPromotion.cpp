/*
 * Edits one promotion at a time: header fields at the top and, below them, the one of five line
 * grids that belongs to the chosen type. The type number ties the parts together, being at once
 * the combo index, the index of grid and column list, and the stored promotiontype. One column
 * list per type drives the building of the grid, the formatting of loaded lines and the writing of
 * saved ones. Grid events run through onGridNotify to pickItem or CheckRowItem, which complete a
 * row from ZQItem. Saving writes the header first and then replaces all lines through writeLines;
 * deleting also takes the header before the lines.
 */
#include "CBillFrmPromotion.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQSaleLines.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CBillFrmPromotion);

namespace {

using PromotionForm = CBillFrmPromotion;

using K = ZQFormFields::FieldKind;
// The last two numbers of an entry are its layout row and column. Rows 0 to 4 are used up here;
// buildControls places the check box in row 5 and the grids in row 6, so a further row of fields
// means moving those too.
const std::vector<ZQFormFields::FieldPlace> kPromotionFields = {
    {PromotionForm::IDC_CODE, K::Number, "PROMOTION_CODE", 0, 0},      {PromotionForm::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
    {PromotionForm::IDC_TYPE, K::Edit, "PROMOTION_TYPE", 1, 0},        {PromotionForm::IDC_REMARK, K::Edit, "REMARK", 1, 2},
    {PromotionForm::IDC_STARTDATE, K::Edit, "FROM_DATE1", 2, 0},       {PromotionForm::IDC_STOPDATE, K::Edit, "STOPDATE", 2, 2},
    {PromotionForm::IDC_CUSTGROUP, K::Edit, "PROMOTION_CUSTGROUP", 3, 0}, {PromotionForm::IDC_CUSTTYPE, K::Edit, "PROMOTION_CUSTTYPE", 3, 2},
    {PromotionForm::IDC_FROMAR, K::Edit, "PROMOTION_FROM_AR", 4, 0},  {PromotionForm::IDC_TOAR, K::Edit, "PROMOTION_TO_AR", 4, 2},
};

// The order is the type number: OnInitialUpdate fills the combo from this list, and the combo
// index is what gets stored. Reordering the entries would give promotions already saved another
// type.
const char* const kTypeKeys[PromotionForm::kTypes] = {"FOC_PROMOTION_TYPE1", "FOC_PROMOTION_TYPE2", "CUSTPRICING_PROMOTION_TYPE",
                                          "CUSTBTLINE_PROMOTION_TYPE", "CUSTPRICEBY_PRODUCTG_PROMOTION_TYPE"};

// How a cell is read and stored.
enum class Val { Text, Code, Choice, Qty, Price, Amount };

// One grid column: caption key, width, kind, default text, what it holds and
// the line column it is stored in (none: shown only).
struct Column {
    const char* key;
    int width, kind;
    const char* def;
    Val val;
    const char* column;
};
constexpr Column kItem{"ITEMCODE", 80, GRID_PICK, "", Val::Text, "ItemCode"};
constexpr Column kName{"ITEMNAME", 150, GRID_TEXT_LOCKED, "", Val::Text, "ItemName"};
constexpr Column kUnit{"UINTCODE", 70, GRID_LIST, "", Val::Code, "UnitCode"};
// The defaults of this column and the next let a new row cover quantities 1 to 99999 until the
// user narrows the range.
constexpr Column kFrom{"FROM_QTY", 80, GRID_NUMBER, "1", Val::Qty, "FromQty"};
constexpr Column kTo{"TO_QTY", 80, GRID_NUMBER, "99999", Val::Qty, "ToQty"};
constexpr Column kFoc{"FOC_ITEM", 80, GRID_PICK, "", Val::Text, "FOCItemCode"};
// Shares its caption key with kUnit but is stored in FOCUnitCode, so a row can sell in one unit
// and give away in another.
constexpr Column kFocUnit{"UINTCODE", 70, GRID_LIST, "", Val::Code, "FOCUnitCode"};
constexpr Column kFocQty{"ITEMQTY", 80, GRID_NUMBER, "", Val::Qty, "FOCQty"};
constexpr Column kWord{"DISCOUNT_GOODS", 80, GRID_TEXT, "", Val::Text, "Discountword"};

// Column positions are part of the contract, because other methods use them as plain numbers.
// CheckRowItem expects item, name and unit at 0, 1 and 2 and the free item's unit right after the
// free item; writeLines tests columns 1 to 3 of type 3; SavedStatusText reads the price level of
// type 4 at column 4. Moving a column means changing those places and focColumn as well.
const std::vector<Column> kGridColumns[PromotionForm::kTypes] = {
    {kItem, kName, kUnit, kFrom, kTo, kFoc, kFocUnit, kFocQty},
    {kItem, kName, kUnit, {"SELLQTY", 80, GRID_NUMBER, "1", Val::Qty, "FromQty"}, kFoc, kFocUnit, kFocQty},
    {kItem, kName, {"UNITCODE", 70, GRID_LIST, "", Val::Code, "UnitCode"}, kFrom, kTo,
     {"UNITPRICE", 100, GRID_NUMBER, "", Val::Price, "Priceperunit"}, kWord},
    {{"SALETYPE", 80, GRID_CHOICE, "0", Val::Choice, "Billtype"},
     {"PROMOTION_FROM_AMT", 100, GRID_NUMBER, "1", Val::Amount, "FromAmt"},
     {"PROMOTION_TO_AMT", 100, GRID_NUMBER, "99999", Val::Amount, "ToAmt"},
     {"CUSTBTLINE_PROMOTION_TYPE", 100, GRID_TEXT, "1%", Val::Text, "Discountword"}},
    {{"ITEMGROUP", 100, GRID_LIST, "", Val::Code, "itemgroup"},
     {"ITEMTYPE", 100, GRID_LIST, "", Val::Code, "itemtype"}, {"FROM_QTY", 80, GRID_NUMBER, "1", Val::Qty, "FromQty"},
     {"TO_QTY", 80, GRID_NUMBER, "99999", Val::Qty, "ToQty"},
     {"PRICE_CLASS", 100, GRID_CHOICE, "", Val::Choice, "Pricelevel"}, kWord},
};
// The free item's column of the free-goods grids (its unit follows it).
int focColumn(int type) { return type == 0 ? 5 : type == 1 ? 4 : -1; }
const unsigned kColors[PromotionForm::kTypes] = {0xFFFAC8, 0xFFFAC8, 0xC8FFFF, 0xF4D7FF, 0xC8FFFF};

// Returns the decimals the application is set to for quantities, prices and amounts, and -1 for
// kinds that are not numbers. Callers use the sign to tell number cells from text cells.
int decimalsOf(Val v)
{
    const CZQSWinApp& app = ZQApp();
    switch (v) {
    case Val::Qty: return app.QtyPoint;
    case Val::Price: return app.PricePoint;
    case Val::Amount: return app.AmountPoint;
    default: return -1;
    }
}

// A multi-select text as stored: the chosen codes without their quotes.
QString withoutQuotes(const QString& text) { return QString(text).remove(QLatin1Char('\'')).trimmed(); }

} // namespace

CBillFrmPromotion::CBillFrmPromotion() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("30015$กำหนดโปรโมชั่น"));
    SetConfigKey(QStringLiteral("PromotionConfig2"));
    SetHelpKey(QStringLiteral("SPECIFYFOC_HELP"));
    // Adding, changing and deleting promotions take the rights of the command.
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQPromotion"));
    SetKeyField(QStringLiteral("Code"));
    SetLineTable(QStringLiteral("ZQPromotionSub"));
    buildControls();
}

CBillFrmPromotion::~CBillFrmPromotion() = default;

void CBillFrmPromotion::buildControls()
{
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kPromotionFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_inactive = RegisterControlT(IDC_INACTIVE, new QCheckBox(ZQRes("PROMOTION_ACTIVESTATUS"), this));
    lay->addWidget(m_inactive, 5, 1);
    lay->addWidget(DocStatusLabel(), 5, 3);
    // All five grids share one layout cell across the four columns; ShowType keeps a single one
    // visible, so they never compete for the space.
    for (int t = 0; t < kTypes; ++t) {
        m_grids[t] = new CBInputListWnd(this, t + 1);
        lay->addWidget(m_grids[t], 6, 0, 1, 4);
    }
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

// Completes the controls made by the constructor: number field, dates, combo, lookups and the
// columns of each grid. The form is cleared and a new record begun only at the end, when
// everything those steps touch is set up.
void CBillFrmPromotion::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQPromotion"), 1013, QStringLiteral("Code"));
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017, 8);
    GetDlgItemT<CBMergeEdit>(IDC_STARTDATE)->InitialDate(1368, 2);
    GetDlgItemT<CBMergeEdit>(IDC_STOPDATE)->InitialDate(1049, 2);
    QStringList types;
    for (const char* k : kTypeKeys)
        types << ZQRes(k);
    GetDlgItemT<CBMergeEdit>(IDC_TYPE)->InitialCombo(1015, types, QStringLiteral("Description,X,150"));
    for (int id : {IDC_FROMAR, IDC_TOAR})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(0, ds, QStringLiteral("ZQAR"), QStringLiteral("Code"), QString());
    // Customer groups and types are chosen several at a time; the field keeps their codes joined by ",".
    const struct {
        int id;
        const char* table;
        const char* title;
    } lists[] = {{IDC_CUSTGROUP, "ZQARGroup", "PROMOTION_CUSTGROUP"}, {IDC_CUSTTYPE, "ZQCustType", "PROMOTION_CUSTTYPE"}};
    for (const auto& l : lists) {
        auto* field = GetDlgItemT<CBMergeEdit>(l.id);
        field->InitialLink(0, ds, QString::fromLatin1(l.table), QStringLiteral("Code"), QString());
        // The entry is captured by value because the handler outlives this function and its local
        // array; the pointers inside it refer to string literals, which last for the whole run. A
        // lookup counts as handled even when the user cancels, and the field then keeps its old
        // text.
        field->SetNotifyHandler([this, l](CBMergeEdit* f, int code) {
            if (code != FN_LOOKUP)
                return false;
            QString picked;
            ZQPickList list;
            list.byCode = true;
            list.codeKey = "CODE";
            if (ZQPickCodes(this, DataSource(), QString::fromLatin1(l.table), l.title, "NAME", 300, picked, list))
                f->SetData(picked);
            return true;
        });
    }

    for (int t = 0; t < kTypes; ++t) {
        CBInputListWnd* g = m_grids[t];
        g->SetDataSource(ds);
        const std::vector<Column>& cols = kGridColumns[t];
        for (int c = 0; c < int(cols.size()); ++c) {
            // Columns that hold no number yield -1 here and are inserted with 999 in its place.
            const int decimals = decimalsOf(cols[c].val);
            g->InsertColumn(c, ZQRes(cols[c].key), cols[c].width, cols[c].kind, QString::fromLatin1(cols[c].def),
                            decimals >= 0 ? decimals : 999);
            if (cols[c].kind == GRID_LIST) {
                // The list source follows from the stored column name: UnitCode and FOCUnitCode
                // both end in "UnitCode" and take ZQItemUnit, itemgroup takes ZQItemgroup, and any
                // other list column falls to ZQItemtype. A new GRID_LIST column of another kind
                // needs its own case here.
                const bool units = cols[c].val == Val::Code && QLatin1String(cols[c].column).endsWith(QLatin1String("UnitCode"));
                const QString table = units ? QStringLiteral("ZQItemUnit")
                                            : QLatin1String(cols[c].column) == QLatin1String("itemgroup") ? QStringLiteral("ZQItemgroup")
                                                                                                          : QStringLiteral("ZQItemtype");
                g->AddComboData(c, units ? QStringLiteral("Unit Code,Code,50^Unit Name,Name,150")
                                         : QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("ID"), ZQRes("UNIT_NAME")));
                g->AddComboData(c, QStringLiteral("SELECT Code,Name FROM %1").arg(table));
                g->AddComboData(c, QStringLiteral("Code"));
            } else if (cols[c].kind == GRID_CHOICE) {
                // Type 3 is the only grid whose choice column is the sale type; the choice in type
                // 4 is the price level. After the heading comes the entry for all, then 4 sale
                // types or 7 price levels. SavedStatusText takes a number above 0 as a level
                // really chosen.
                const bool saleType = t == 3;
                g->AddComboData(c, saleType ? QStringLiteral("TYPE,X,100") : QStringLiteral("Price,X,100"));
                g->AddComboData(c, ZQRes(saleType ? "ALL_SALE_TYPE" : "SALEPRICE_ALL"));
                for (int i = 1; i <= (saleType ? 4 : 7); ++i)
                    g->AddComboData(c, ZQRes(QStringLiteral("%1%2").arg(saleType ? "CB_DOCTYPE_" : "SALEPRICE").arg(i)));
            }
        }
        // RowOrder is kept apart from the numbered columns, so it does not shift their positions.
        // OnLoadData fills it from the stored line, and CheckRowItem blanks it when it empties a
        // row.
        g->InsertShadowColumn(0, QStringLiteral("RowOrder"));
        g->SetLineColor(kColors[t]);
        // The type is captured by value, so each grid reports its own number after the loop has
        // ended.
        g->SetNotifyHandler([this, t](CBInputListWnd*, int code, int col, int row) { onGridNotify(t, code, col, row); });
    }
    // The order matters: clearing also empties the number field, so a number drawn by
    // OnBeginNewRecord would be lost if the two calls were swapped.
    OnClearData();
    OnBeginNewRecord();
}

int CBillFrmPromotion::PromotionType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TYPE);
    // The clamp makes the result usable as an array index in every case: a combo with no
    // selection, index -1, counts as type 0.
    return e ? qBound(0, e->GetComboIndex(), kTypes - 1) : 0;
}

void CBillFrmPromotion::ShowType(int type)
{
    // The combo is written only when it shows another type, so a call that comes from the user's
    // own choice in onFieldNotify leaves it alone.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TYPE); e && e->GetComboIndex() != type)
        e->SetComboData(type);
    for (int t = 0; t < kTypes; ++t) {
        m_grids[t]->setVisible(t == type);
        m_grids[t]->setEnabled(t == type);
    }
}

void CBillFrmPromotion::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // Numbered at once when the document type has a format and either no
    // document groups to choose from or the company numbers by the user's own
    // group; otherwise the code waits for the group the user picks.
    if (m_number && !TransConfig().docFormat.isEmpty()
        && (TransConfig().docGroups.isEmpty() || ZQItemDocCompanyInt(DataSource(), "AutoBillDocGroup") == 1))
        m_number->RunningAgain(QString());
    GotoDlgCtrl(ZQApp().ZQOption[1] == 1 ? IDC_CODE : IDC_DOCDATE);
}

// Brings the form back to an empty promotion of type 0, with the work date as document date and no
// start or stop date. The grids of all types are emptied, not just the visible one, so lines of
// the previous promotion cannot reappear when the type is switched.
void CBillFrmPromotion::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
    for (int id : {IDC_STARTDATE, IDC_STOPDATE, IDC_REMARK, IDC_CUSTGROUP, IDC_CUSTTYPE, IDC_FROMAR, IDC_TOAR})
        SetDlgItemText(id, QString());
    if (m_number)
        m_number->ClearData();
    if (m_inactive)
        m_inactive->setChecked(false);
    for (CBInputListWnd* g : m_grids)
        if (g)
            g->DeleteContents();
    ShowType(0);
    GotoDlgCtrl(IDC_CODE);
}

void CBillFrmPromotion::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE && id == IDC_TYPE) {
        ShowType(PromotionType());
        return;
    }
    if (code == FN_LINK_PICKED && id == IDC_FROMAR) {
        GotoDlgCtrl(IDC_TOAR);
        return;
    }
    if (code == FN_KILLFOCUS && id == IDC_CODE) {
        const QString no = GetDlgItemText(IDC_CODE);
        // Codes are limited to 20 characters. When the field is left with 23 characters, the user
        // is told and the last 3 are cut off.
        if (no.size() > 20) {
            ZQUi().MessageBox(this, ZQRes("DOCNO_MORE_LENG"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            SetDlgItemText(IDC_CODE, no.left(20));
        }
    }
}

// --- lines ------------------------------------------------------------------------------------------

void CBillFrmPromotion::onGridNotify(int type, int code, int col, int row)
{
    // Types 3 and 4 have no item columns, so there is nothing to pick or look up in their grids.
    if (type > 2)
        return;
    switch (code) {
    case GN_PICK: pickItem(type, col, row); break;
    case GN_CELL_COMMITTED:
        // For type 2 focColumn gives -1, which matches no real column, so only column 0 is checked
        // there.
        if (col == 0 || col == focColumn(type))
            CheckRowItem(type, row, col);
        break;
    case GN_ROW_LEFT:
        // Checks the item of the row above the reported one: row 3 leads to a check of row 2, and
        // row 0 to none.
        if (row - 1 >= 0)
            CheckRowItem(type, row - 1, 0);
        break;
    default: break;
    }
}

void CBillFrmPromotion::CheckRowItem(int type, int row, int col)
{
    CBInputListWnd* g = m_grids[type];
    // Rows outside the record count are ignored. Code that fills a new row must therefore call
    // AppendRow before this method, or the item is never looked up.
    if (row < 0 || row >= g->GetRecordCount())
        return;
    const bool foc = col == focColumn(type);
    const int itemCol = foc ? col : 0;
    // The code is trimmed and put in capitals, and written back to the cell before the lookup, so
    // " ab1 " is shown and searched as "AB1".
    const QString code = g->GetData(itemCol, row).trimmed().toUpper();
    g->SetData(code, itemCol, row);
    auto emptyRow = [&] {
        for (int c = 0; c < g->GetColumnCount(); ++c)
            g->SetData(QString(), c, row);
        g->SetShadowData(QString(), 0, row);
    };
    // A row without an item loses all its other cells too, and writeLines later skips it. An empty
    // free item is accepted without a message.
    if (code.isEmpty()) {
        if (!foc)
            emptyRow();
        return;
    }
    CQRowset rs(DataSource());
    // A query that fails is treated like a code that is not found, and an inactive item is not
    // found either.
    if (!rs.Open(QStringLiteral("SELECT Code, Name1, Name2, DefStkUnitCode FROM ZQItem WHERE Code = ? AND ActiveStatus = 1"), {code})
        || rs.IsEOF()) {
        ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        // An unknown free item costs only its own cell and the unit beside it; the item being sold
        // and its quantities stay.
        if (foc) {
            g->SetData(QString(), col, row);
            g->SetData(QString(), col + 1, row);
        } else {
            emptyRow();
        }
        return;
    }
    if (foc) {
        // The unit of a free item is replaced on every check. The check made on leaving a row
        // looks at column 0 only, so a unit the user picks afterwards is kept.
        g->SetData(rs.GetFieldValue("DefStkUnitCode"), col + 1, row);
        return;
    }
    g->SetData(ZQMasterName(ZQNameKind::Item, rs), 1, row);
    // The stock unit is filled in only when the cell is blank. This check runs again whenever the
    // row is left and would otherwise overwrite a unit the user chose.
    if (g->GetData(2, row).trimmed().isEmpty())
        g->SetData(rs.GetFieldValue("DefStkUnitCode"), 2, row);
}

// Fills item cells from a search window and passes each code through CheckRowItem, so picked and
// typed codes are completed in the same way. Holding Shift in the item column allows several
// items; the free item column always takes one.
void CBillFrmPromotion::pickItem(int type, int col, int row)
{
    if (col != 0 && col != focColumn(type))
        return;
    CBInputListWnd* g = m_grids[type];
    if (col == 0 && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        // Several items at once: the first takes the row, each further one a new row.
        int at = row;
        // With 5 rows and the pick made in row 2, the first item replaces row 2, the second goes
        // to row 5 and the third to row 6. Picking nothing leaves the grid unchanged.
        for (const auto& [code, name] : ZQFindGoodsItems(this, DataSource())) {
            if (at >= g->GetRecordCount()) {
                // A pick made below the last row is pulled up to the first free one, so no gap
                // arises. The code is set first and AppendRow then makes the row count, which
                // CheckRowItem needs.
                at = g->GetRecordCount();
                g->SetData(code, 0, at);
                g->AppendRow();
            } else {
                g->SetData(code, 0, at);
            }
            CheckRowItem(type, at, 0);
            at = g->GetRecordCount();
        }
        g->Select(col, row);
        return;
    }
    CExQList list(this);
    CQRowset rs(DataSource());
    if (list.Browse2(rs, QStringLiteral("ItemTransConfig")) && !rs.IsEOF()) {
        const bool newLine = row >= g->GetRecordCount();
        // As with several items, a position past the end becomes the first free row, and that row
        // is appended before it is checked.
        if (newLine)
            row = g->GetRecordCount();
        g->SetData(rs.GetFieldValue("Code"), col, row);
        if (newLine)
            g->AppendRow();
        CheckRowItem(type, row, col);
    }
    g->Select(col, row);
}

void CBillFrmPromotion::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown: m_grids[0]->Select(0, 0); return;
    // These two keys end here and do not reach the key handling of the base class.
    case Qt::Key_PageUp:
    case Qt::Key_F7: return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- loading ------------------------------------------------------------------------------------------

void CBillFrmPromotion::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString code = rs.GetFieldValue("Code");
    if (code.isEmpty())
        return;
    m_number->SetData(code);
    m_number->SetDuplicate(0);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    GetDlgItemT<CBMergeEdit>(IDC_STARTDATE)->SetDate(rs.GetFieldValue("StartDate"));
    GetDlgItemT<CBMergeEdit>(IDC_STOPDATE)->SetDate(rs.GetFieldValue("StopDate"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_CUSTGROUP, rs.GetFieldValue("custgroup"));
    SetDlgItemText(IDC_CUSTTYPE, rs.GetFieldValue("custtype"));
    SetDlgItemText(IDC_FROMAR, rs.GetFieldValue("startarcode"));
    SetDlgItemText(IDC_TOAR, rs.GetFieldValue("stoparcode"));
    // Keeps the stored number within 0 to 4, since it selects both the grid and the column list
    // below.
    const int type = qBound(0, rs.GetFieldValueInt(QStringLiteral("promotiontype")), kTypes - 1);
    m_inactive->setChecked(rs.GetFieldValueInt(QStringLiteral("iscancel")) == 1);
    CBInputListWnd* g = m_grids[type];
    const std::vector<Column>& cols = kGridColumns[type];
    CQRowset lines(DataSource());
    // All columns are read because each type uses a different set of them. Skipped rows leave gaps
    // in LineNumber, so lines stored as 0, 1 and 3 are shown in rows 0, 1 and 2.
    if (lines.Open(QStringLiteral("SELECT * FROM zqpromotionSub WHERE Code = ? ORDER BY LineNumber"), {code})) {
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            for (int c = 0; c < int(cols.size()); ++c) {
                const Column& col = cols[c];
                const int decimals = decimalsOf(col.val);
                // Number cells are formatted with the decimals currently set; codes, choices and
                // texts are shown as stored.
                g->SetData(decimals >= 0 ? FormatMoneyText(lines.GetFieldValueDouble(QString::fromLatin1(col.column)), decimals)
                                         : lines.GetFieldValue(col.column),
                           c, row);
            }
            g->SetShadowData(lines.GetFieldValue("RowOrder"), 0, row);
            // Appended after its cells are filled, as in pickItem, so the row belongs to the
            // record count from here on.
            g->AppendRow();
        }
    }
    g->Redraw();
    // OnClearData has switched to type 0, so the stored type has to be shown again, which also
    // sets the combo.
    ShowType(type);
    ShowDocStatus(0, 0, 1.0);
    GotoDlgCtrl(IDC_CODE);
}

// --- saving and deleting --------------------------------------------------------------------------

int CBillFrmPromotion::ConfirmSaveData()
{
    const QString code = m_number->GetData().trimmed();
    if (code.isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NOTDOCNO"), IDC_CODE);
    // Only the grid of the chosen type counts; rows typed under another type before switching do
    // not satisfy this test.
    if (m_grids[PromotionType()]->GetRecordCount() == 0)
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NOTPROMOTIONITEM"));
    // A promotion being changed is already in the table under its own code, so the test for a free
    // number is meant for new ones only.
    if (!IsNewRecord())
        return 1;
    return ZQFormFields::NumberIsFree(this, *this, *m_number, code, IDC_CODE) ? 1 : 0;
}

// Writes the header, then deletes the stored lines and inserts those of the grid again, so removed
// or reordered rows need no comparison with what was stored.
bool CBillFrmPromotion::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const QString code = m_number->GetData().trimmed();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    const QString user = ZQApp().UserCode.left(10);
    CMakeSQLScript f;
    f.AddFieldForSave(QStringLiteral("Code"), code);
    f.AddFieldForSave(QStringLiteral("DocDate"), ZQFormFields::StoredDate(*this, IDC_DOCDATE));
    f.AddFieldForSave(QStringLiteral("StartDate"), ZQFormFields::StoredDate(*this, IDC_STARTDATE));
    f.AddFieldForSave(QStringLiteral("StopDate"), ZQFormFields::StoredDate(*this, IDC_STOPDATE));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("custgroup"), withoutQuotes(GetDlgItemText(IDC_CUSTGROUP)));
    f.AddFieldForSave(QStringLiteral("custtype"), withoutQuotes(GetDlgItemText(IDC_CUSTTYPE)));
    f.AddFieldForSave(QStringLiteral("startarcode"), GetDlgItemText(IDC_FROMAR).trimmed());
    f.AddFieldForSave(QStringLiteral("stoparcode"), GetDlgItemText(IDC_TOAR).trimmed());
    f.AddFieldForSave(QStringLiteral("promotiontype"), PromotionType());
    f.AddFieldForSave(QStringLiteral("iscancel"), m_inactive->isChecked() ? 1 : 0);
    const bool isNew = IsNewRecord() != 0;
    f.AddFieldForSave(isNew ? QStringLiteral("CreatorCode") : QStringLiteral("LastEditorCode"), user);
    f.AddFieldForSave(isNew ? QStringLiteral("CreateDateTime") : QStringLiteral("LastEditDateT"), stamp, ZQFIELD_DATETIME);
    // The key the record was loaded under, which can differ from the code now in the field.
    // Changing P01 to P02 updates the header where Code is P01, deletes the lines of P01 and
    // writes the new ones under P02.
    const QString stored = isNew ? QString() : CurrentKey();
    // Exactly one header row must be written. An update that finds no row, because the record is
    // gone, fails here before any line is touched.
    if ((isNew ? f.InsertDB(ds, QStringLiteral("ZQPromotion")) : f.UpdateDB(ds, QStringLiteral("ZQPromotion"), QStringLiteral("Code = ?"), {stored}))
        != 1) {
        FailSave(QStringLiteral("Can not save"));
        return false;
    }
    // Only a negative result is an error, since having no lines to delete is normal. For a new
    // promotion the new code is used, which clears lines left under it.
    if (ds.Execute(QStringLiteral("DELETE FROM zqpromotionSub WHERE Code = ?"), {stored.isEmpty() ? code : stored}) < 0
        || !writeLines(ds, code))
        return false;
    AddUserLogBook(ds, ZQRes("SAVE_PROMOTION"), 0, isNew ? LOGBOOK_NEW : LOGBOOK_EDIT, IDD,
                   ZQFormFields::StoredDate(*this, IDC_DOCDATE), code, m_grids[0]->GetRecordCount());
    return true;
}

QString CBillFrmPromotion::SavedStatusText() const
{
    const QString saved = CMyEspeciallyFormView::SavedStatusText();
    // The sales documents take a discount word from a promotion of item
    // groups and keep the line's price: a price level chosen on one of its
    // lines prices nothing, and the clerk who chose it is told so.
    if (PromotionType() != 4)
        return saved;
    CBInputListWnd* g = m_grids[4];
    QStringList groups;
    // Collects the groups whose rows carry a level above 0: with G1 at level 2, G2 at 0 and G3 at
    // 1 the message names "G1, G3". Rows without a group are passed over, as writeLines does not
    // store them.
    for (int row = 0; row < g->GetRecordCount(); ++row)
        if (!ZQFormFields::LineCode(*g, 0, row).isEmpty() && g->GetComboData(4, row).toInt() > 0)
            groups << ZQFormFields::LineCode(*g, 0, row);
    if (groups.isEmpty())
        return saved;
    return saved + QStringLiteral("  ") + ZQRes(QStringLiteral("PROMOTION_LEVEL_NOT_PRICED")).arg(groups.join(QStringLiteral(", ")));
}

// Inserts one record per usable row of the chosen type's grid and stops at the first insert that
// fails, which makes OnSaveData fail too. The header's dates, customers and inactive mark are
// copied into each line, so any header field added to both tables must be written here as well as
// in OnSaveData.
bool CBillFrmPromotion::writeLines(CQDataSource& ds, const QString& code)
{
    const int type = PromotionType();
    CBInputListWnd* g = m_grids[type];
    const std::vector<Column>& cols = kGridColumns[type];
    for (int row = 0; row < g->GetRecordCount(); ++row) {
        // Reads a cell as a number with its column's decimals; it is meant for quantity, price and
        // amount columns only.
        auto number = [&](int c) { return MoneyValue(g->GetData(c, row), decimalsOf(cols[c].val)); };
        // Which rows are a promotion's lines.
        if (type <= 2 && g->GetData(0, row).trimmed().isEmpty())
            continue;
        // A bill discount needs both amounts above zero and a discount text: a row from 1 to 500
        // with "5%" is stored, one starting at 0 is not.
        if (type == 3 && (number(1) <= 0 || number(2) <= 0 || g->GetData(3, row).trimmed().isEmpty()))
            continue;
        // The item group decides; a row naming only an item type is not stored.
        if (type == 4 && ZQFormFields::LineCode(*g, 0, row).isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("promotiontype"), type);
        l.Add(QStringLiteral("Code"), code);
        l.AddDate(QStringLiteral("DocDate"), ZQFormFields::StoredDate(*this, IDC_DOCDATE));
        l.AddDate(QStringLiteral("StartDate"), ZQFormFields::StoredDate(*this, IDC_STARTDATE));
        l.AddDate(QStringLiteral("StopDate"), ZQFormFields::StoredDate(*this, IDC_STOPDATE));
        l.Add(QStringLiteral("custgroup"), withoutQuotes(GetDlgItemText(IDC_CUSTGROUP)));
        l.Add(QStringLiteral("custtype"), withoutQuotes(GetDlgItemText(IDC_CUSTTYPE)));
        l.Add(QStringLiteral("startarcode"), GetDlgItemText(IDC_FROMAR).trimmed());
        l.Add(QStringLiteral("stoparcode"), GetDlgItemText(IDC_TOAR).trimmed());
        l.Add(QStringLiteral("iscancel"), m_inactive->isChecked() ? 1 : 0);
        // The grid row is stored, not a running count, so the order on screen survives although
        // skipped rows leave gaps.
        l.Add(QStringLiteral("LineNumber"), row);
        for (int c = 0; c < int(cols.size()); ++c) {
            const Column& col = cols[c];
            const QString name = QString::fromLatin1(col.column);
            switch (col.val) {
            case Val::Text: l.Add(name, c == 0 && type <= 2 ? g->GetData(c, row).trimmed().toUpper() : g->GetData(c, row).trimmed()); break;
            case Val::Code: l.Add(name, ZQFormFields::LineCode(*g, c, row)); break;
            // Anything that is not a positive number, such as an empty choice, is stored as 0.
            case Val::Choice: l.Add(name, qMax(0, g->GetComboData(c, row).toInt())); break;
            default: l.AddNumber(name, number(c)); break;
            }
        }
        // This grid has a single quantity, stored as FromQty, and no upper limit, so ToQty is
        // written here as a fixed 0.
        if (type == 1)
            l.Add(QStringLiteral("ToQty"), 0);
        if (!l.Insert(ds, QStringLiteral("zqpromotionSub")))
            return false;
    }
    return true;
}

// Returns 1 only when the user answers Yes; without a code in the field the question is not asked.
int CBillFrmPromotion::ConfirmDeleteData()
{
    if (m_number->GetData().trimmed().isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_DELETE"));
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CBillFrmPromotion::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    // The delete goes by the key of the loaded record, not by the text in the code field, so an
    // unsaved change of the code does not point it at another promotion.
    const QString code = CurrentKey();
    // A promotion another user deleted meanwhile is not reported as deleted.
    if (ds.Execute(QStringLiteral("DELETE FROM zqpromotion WHERE Code = ?"), {code}) != 1) {
        FailSave(ZQRes("CANNOT_DELETE"));
        return false;
    }
    // A promotion without lines deletes 0 rows here and still succeeds; only a negative result is
    // a failure.
    if (ds.Execute(QStringLiteral("DELETE FROM zqpromotionSub WHERE Code = ?"), {code}) < 0)
        return false;
    AddUserLogBook(ds, ZQRes("DELETE_PROMOTION"), 0, LOGBOOK_DELETE, IDD, ZQFormFields::StoredDate(*this, IDC_DOCDATE), code,
                   m_grids[0]->GetRecordCount());
    return true;
}
