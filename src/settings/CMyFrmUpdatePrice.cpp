/*
 * Loads price list rows chosen by filters into a grid, changes their eight sale prices by an
 * amount, a percentage or a fixed value, and writes them back. Each grid row has shadow columns
 * with the values as loaded: Calculate starts from them, HasUnsavedChanges compares with them, and
 * Update uses them to find the row and to fill the levels not chosen. Show has to run first, since
 * the other steps work on its rows. Calculate changes only the grid; the database is written by
 * Update, which empties the grid on success so that the next round begins with Show again.
 */
#include "CMyFrmUpdatePrice.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyFrmUpdatePrice);

namespace {
// A from/to filter. The constructor makes two linked edits of each entry and Show makes a
// condition of them. The column carries the alias p (price list) or i (item) of the query in Show,
// so a change of alias there has to be made here too.
struct Range {
    int from, to;
    const char* label;
    const char* column; // of the joined rows
    const char* table;  // the code table of the range, none for the item
};
const Range kRanges[] = {
    {CMyFrmUpdatePrice::IDC_FROM_ITEM, CMyFrmUpdatePrice::IDC_TO_ITEM, "FROM_GOODS", "p.ItemCode", "ZQItem"},
    {CMyFrmUpdatePrice::IDC_FROM_GROUP, CMyFrmUpdatePrice::IDC_TO_GROUP, "GROUPCODE_ITEM", "i.GroupCode", "ZQItemGroup"},
    {CMyFrmUpdatePrice::IDC_FROM_TYPE, CMyFrmUpdatePrice::IDC_TO_TYPE, "ITEMTYPE_CODE", "i.TypeCode", "ZQItemType"},
    {CMyFrmUpdatePrice::IDC_FROM_CATEGORY, CMyFrmUpdatePrice::IDC_TO_CATEGORY, "CATEGORY_CODE", "i.CategoryCode", "ZQItemCategory"},
    {CMyFrmUpdatePrice::IDC_FROM_FORMAT, CMyFrmUpdatePrice::IDC_TO_FORMAT, "FORMAT_CODE", "i.FormatCode", "ZQItemFormat"},
    {CMyFrmUpdatePrice::IDC_FROM_BRAND, CMyFrmUpdatePrice::IDC_TO_BRAND, "ITEMBRANCODE", "i.BrandCode", "ZQItemBrand"},
};
// Filters on one exact value: control id, label key and column. They use the same aliases as the
// ranges, and an empty field adds no condition.
const std::tuple<int, const char*, const char*> kSingles[] = {
    {CMyFrmUpdatePrice::IDC_CLASS, "MYCLASS_CODE", "i.MyClass"},
    {CMyFrmUpdatePrice::IDC_GRADE, "ITEMGRADE", "i.MyGrade"},
    {CMyFrmUpdatePrice::IDC_COLOR, "COLOR_ITEM", "i.ColorCode"},
    {CMyFrmUpdatePrice::IDC_SIZE, "ITEM_SIZE", "i.MySize"},
};
// The ids do not follow one another from the first to the second, so they are looked up here
// instead of being computed. Position 0 belongs to level 1.
const int kValueIds[] = {1100, 2094, 2096, 2098, 2100, 2102, 2104, 2106};
} // namespace

// Levels count from 1 and are forced into 1 to 8, so the table is not read outside its bounds:
// level 3 gives 2096, while 0 gives 1100 as level 1 does and 9 gives 2106 as level 8 does.
int CMyFrmUpdatePrice::ValueId(int level) { return kValueIds[std::clamp(level, 1, 8) - 1]; }

CMyFrmUpdatePrice::CMyFrmUpdatePrice() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("80018")));
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const Range& r : kRanges) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(r.label)), this), row, 0);
        auto* from = RegisterControlT(r.from, new CBMergeEdit(this, r.from));
        auto* to = RegisterControlT(r.to, new CBMergeEdit(this, r.to));
        // The item table keeps its name in Name1, the other code tables in Name, hence the
        // comparison of the table name.
        for (CBMergeEdit* f : {from, to})
            f->InitialLink(0, &DataSource(), QString::fromLatin1(r.table), QStringLiteral("Code"),
                           QString::fromLatin1(qstrcmp(r.table, "ZQItem") == 0 ? "Name1" : "Name"));
        lay->addWidget(from, row, 1);
        lay->addWidget(new QLabel(ZQRes(QStringLiteral("TO")), this), row, 2);
        lay->addWidget(to, row++, 3);
    }
    for (const auto& [id, label, column] : kSingles) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(label)), this), row, 0);
        lay->addWidget(RegisterControl(id, new CBMergeEdit(this, id)), row++, 1);
    }
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("TAXTYPE")), this), row, 0);
    auto* tax = RegisterControlT(IDC_TAXTYPE, new CBMergeEdit(this, IDC_TAXTYPE));
    // Show uses the position in this list as the tax type: 0 and 1 are compared with p.TaxType,
    // while the third entry, ALL, adds no condition. The order must therefore stay as it is.
    tax->InitialCombo(0, {ZQRes(QStringLiteral("CB_TAXTYPE_1")), ZQRes(QStringLiteral("CB_TAXTYPE_2")), ZQRes(QStringLiteral("ALL"))},
                      QStringLiteral("Description,X,150"));
    {
        CQRowset rs(DataSource());
        // Stays 0 when there is no configuration row or the read fails. A stored value is forced
        // into 0 or 1, so a 2 selects the second entry and the form does not open on ALL.
        int def = 0;
        TRACEERR_OFF;
        if (rs.Open(QStringLiteral("SELECT DefaultTaxType FROM ZQConfigurations")) && !rs.IsEOF())
            def = std::clamp(rs.GetFieldValueInt(1), 0, 1);
        TRACEERR_ON;
        tax->SetComboData(def);
    }
    lay->addWidget(tax, row++, 1);

    auto* mode = RegisterControlT(IDC_MODE, new CBMergeEdit(this, IDC_MODE));
    // The position of each sign is what GetComboIndex returns, and Calculate compares it with
    // MODE_MINUS and MODE_SET. The order of the texts and those constants have to agree.
    mode->InitialCombo(0, {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("=")}, QStringLiteral("MyDescription,X,100"));
    mode->SetComboData(MODE_PLUS);
    auto* level = RegisterControlT(IDC_LEVEL, new CBMergeEdit(this, IDC_LEVEL));
    // ALL stands first, so the position in the list equals the level number: 0 means all levels
    // and 3 means level 3. Calculate and Update rely on this.
    QStringList levels{ZQRes(QStringLiteral("ALL"))};
    for (int k = 1; k <= 8; ++k)
        levels << QString::number(k);
    level->InitialCombo(0, levels, QStringLiteral("%1,X,100").arg(ZQRes(QStringLiteral("DESCRIPTION"))));
    level->SetComboData(0);
    auto* kind = RegisterControlT(IDC_KIND, new CBMergeEdit(this, IDC_KIND));
    // Here too the order counts: Calculate compares the position with KIND_PERCENT and takes the
    // other entry as an amount of money.
    kind->InitialCombo(0, {QStringLiteral("%"), ZQRes(QStringLiteral("BATH"))}, QStringLiteral("%1,X,100").arg(ZQRes(QStringLiteral("DESCRIPTION"))));
    kind->SetComboData(KIND_AMOUNT);
    const std::pair<const char*, CBMergeEdit*> adj[] = {{"ADJUST", mode}, {"PRICE_EDIT", level}, {"EDITRATIO", kind}};
    // Counts the rows of the right-hand block, apart from the filters on the left. Both blocks use
    // 11 rows and the buttons stand in row 11 on the right, so the grid begins at max(11, 11 + 1)
    // = 12, below both.
    int arow = 0;
    for (const auto& [label, f] : adj) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(label)), this), arow, 4);
        lay->addWidget(f, arow++, 5);
    }
    for (int k = 1; k <= 8; ++k) {
        auto* v = RegisterControlT(ValueId(k), new CBMergeEdit(this, ValueId(k)));
        v->InitialNumber(0, ZQApp().PricePoint, 1);
        lay->addWidget(new QLabel(ZQRes(QStringLiteral("SALEPRICE%1").arg(k)), this), arow, 4);
        lay->addWidget(v, arow++, 5);
    }
    const std::pair<int, const char*> buttons[] = {{IDC_SHOW, "SHOWPARTICULAR$OK"}, {IDC_CALC, "PROCESS$OK"}, {IDC_UPDATE, "ADJUST$ปรับปรุง"}};
    int bcol = 4;
    for (const auto& [id, text] : buttons)
        lay->addWidget(RegisterControl(id, new QPushButton(QString::fromUtf8(text), this)), arow, bcol++);
    connect(GetDlgItemT<QPushButton>(IDC_SHOW), &QPushButton::clicked, this, [this] {
        // Showing anew drops the prices on screen: asked first.
        if (!ConfirmDropChanges())
            return;
        Show();
        // The Save command is enabled by the number of grid rows, which Show has just changed.
        RecordStateChanged();
    });
    connect(GetDlgItemT<QPushButton>(IDC_CALC), &QPushButton::clicked, this, [this] { Calculate(); });
    connect(GetDlgItemT<QPushButton>(IDC_UPDATE), &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    // Update is the form's save: the record bar, the window menu and Ctrl+S
    // write the prices shown, as the Update button does.
    BindRecordCommand(ZQRecCmd::Save, [this] { Update(); },
                      [this] { return m_grid->GetRecordCount() > 0 && HasRight(QStringLiteral("IsEdit")); });

    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, std::max(row, arow + 1), 0, 1, 8);
    // The order here fixes the column numbers and must match the COL_ constants. These nine
    // columns take 0 to 8, the prices 9 to 16 and the tax type 17. Code that uses COL_PRICE1 + k
    // needs the eight prices side by side.
    const struct {
        const char* key;
        int width, kind;
    } cols[] = {{"ITEMCODE", 70, GRID_TEXT_LOCKED}, {"ITEMNAME", 100, GRID_TEXT_LOCKED}, {"UNITCODE", 60, GRID_TEXT_LOCKED},
                {"FROM_QTY", 60, GRID_NUMBER_LOCKED}, {"TO_QTY", 60, GRID_NUMBER_LOCKED}, {"FROM_DATE1", 60, GRID_DATE},
                {"STOPDATE", 60, GRID_DATE}, {"SALETYPE", 60, GRID_TEXT_LOCKED}, {"CONDIT_TRANS", 60, GRID_TEXT_LOCKED}};
    int c = 0;
    for (const auto& col : cols)
        m_grid->InsertColumn(c++, ZQRes(QString::fromLatin1(col.key)), col.width, col.kind, QString(),
                             col.kind == GRID_NUMBER_LOCKED ? ZQApp().QtyPoint : 999);
    for (int k = 1; k <= 8; ++k)
        m_grid->InsertColumn(c++, ZQRes(QStringLiteral("SALEPRICE%1").arg(k)), 60, GRID_NUMBER, QString(), ZQApp().PricePoint);
    m_grid->InsertColumn(c++, ZQRes(QStringLiteral("TAX_TYPE")), 60, GRID_TEXT_LOCKED);
    // The order must match the SH_ constants: RowOrder is 0, the prices take 5 to 12 and the tax
    // type is 15. The prices have to stay together, as they are reached by SH_PRICE1 + k.
    const QStringList shadows = QStringLiteral("RowOrder ItemCode UnitCode StartDate StopDate Price1 Price2 Price3 Price4 "
                                               "Price5 Price6 Price7 Price8 SaleType TransportType TaxType")
                                    .split(QLatin1Char(' '));
    for (int s = 0; s < shadows.size(); ++s)
        m_grid->InsertShadowColumn(s, shadows.at(s));
    // Rows come from Show only. A row added by hand would lack the shadow values with which Update
    // finds and writes it.
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xE6FFFF);
    m_grid->SetOtherCommandIcon(196);
    // Item codes are kept in capitals: the row left, or the row whose cell was
    // committed, is upper-cased (a row-left notice carries the row + 1).
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int, int row) {
        // Leaving the first row arrives as row 1 and gives r = 0. The bounds check below passes
        // over a result of -1 and a row beyond the last record, neither of which has an item code
        // to change.
        const int r = code == GN_ROW_LEFT ? row - 1 : row;
        if ((code == GN_ROW_LEFT || code == GN_CELL_COMMITTED) && r >= 0 && r < m_grid->GetRecordCount())
            m_grid->SetData(m_grid->GetData(COL_ITEM, r).toUpper(), COL_ITEM, r);
    });
}

CBMergeEdit* CMyFrmUpdatePrice::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

// Without rows or the edit right nothing could be saved, so no question is due and the answer is
// false.
bool CMyFrmUpdatePrice::HasUnsavedChanges() const
{
    if (!IsRecordCommandEnabled(ZQRecCmd::Save))
        return false;
    // A price shown otherwise than it was loaded (calculated or typed).
    const int pd = ZQApp().PricePoint;
    // Both sides are parsed and rounded to the price decimals before they are compared, so a
    // different way of writing the same price is no change: with two decimals "12.5" equals
    // "12.50". The first difference ends the search.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        for (int k = 0; k < 8; ++k)
            if (ZQRound(MoneyValue(m_grid->GetData(COL_PRICE1 + k, r), pd), pd)
                != ZQRound(MoneyValue(m_grid->GetShadowData(SH_PRICE1 + k, r), pd), pd))
                return true;
    return false;
}

void CMyFrmUpdatePrice::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        // From the filters down to the prices.
        m_grid->setFocus();
        m_grid->Select(0, 0);
        break;
    case Qt::Key_F3:
    case Qt::Key_F7:
        // Taken here so that no other command of these keys runs on this form.
        break;
    default:
        CMyBaseFormView::keyPressEvent(e);
        return;
    }
    // Only the keys handled above get here. Accepting the event keeps Qt from passing it on to the
    // parent widget; other keys have already gone to the base class.
    e->accept();
}
CBMergeEdit* CMyFrmUpdatePrice::ValueField(int level) const { return Field(ValueId(level)); }

// Builds the condition text and the list of values side by side. Each ? must have its value
// appended in the same order: a grade "A" and tax type 1 add " AND i.MyGrade = ? AND p.TaxType =
// ?" with the values "A" and 1. Column names come from the tables above, typed text only goes in
// as a value. Items that are not active are left out.
void CMyFrmUpdatePrice::Show()
{
    QString where = QStringLiteral(" WHERE i.ActiveStatus = 1");
    QVariantList params;
    for (const Range& r : kRanges) {
        ZQAddFromTo(where, params, QString::fromLatin1(r.column), Field(r.from)->GetData().trimmed(),
                    Field(r.to)->GetData().trimmed());
    }
    for (const auto& [id, label, column] : kSingles) {
        const QString v = Field(id)->GetData().trimmed();
        if (!v.isEmpty()) {
            where += QStringLiteral(" AND %1 = ?").arg(QString::fromLatin1(column));
            params << v;
        }
    }
    const int tax = Field(IDC_TAXTYPE)->GetComboIndex();
    if (tax == 0 || tax == 1) {
        where += QStringLiteral(" AND p.TaxType = ?");
        params << tax;
    }
    // Emptied before the query runs, so a failed query or one without rows leaves an empty grid
    // and not the rows of the previous filters.
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    // The fields are read below by position, counted from 1: RowOrder is 1, the prices are 11 to
    // 18 and TaxType is 19. A column put in between shifts the numbers of all that follow.
    if (!rs.Open(QStringLiteral("SELECT p.RowOrder, p.ItemCode, i.Name1, p.UnitCode, p.FromQty, p.ToQty, p.StartDate, "
                                "p.StopDate, p.SaleType, p.TransportType, p.SalePrice1, p.SalePrice2, p.SalePrice3, "
                                "p.SalePrice4, p.SalePrice5, p.SalePrice6, p.SalePrice7, p.SalePrice8, p.TaxType "
                                "FROM ZQPriceList p JOIN ZQItem i ON i.Code = p.ItemCode")
                     + where + QStringLiteral(" ORDER BY p.ItemCode, p.UnitCode"),
                 params)
        || rs.IsEOF())
        return;
    const int qd = ZQApp().QtyPoint, pd = ZQApp().PricePoint;
    const int n = int(rs.GetRecordCount());
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    // The first row is already current once the rowset is open and not at its end, so it is used
    // before FetchRow is called. Fetching at the top of the loop would lose it.
    for (bool more = true; more; more = rs.FetchRow()) {
        // The record count is the index of the row about to be filled. AppendRow at the end of the
        // pass makes it a record, so the count moves on by one for the next.
        const int r = m_grid->GetRecordCount();
        // max(1, n) avoids a division by zero if the rowset reports no count. Row 50 of 200 shows
        // 25%.
        bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / std::max(1, n)));
        const QString unit = rs.GetFieldValue(4).trimmed();
        m_grid->SetData(rs.GetFieldValue(2), COL_ITEM, r);
        m_grid->SetData(rs.GetFieldValue(3), COL_NAME, r);
        // Shown as code/name, while the bare code goes into the shadow column, so that Update need
        // not cut it out of the shown text.
        m_grid->SetData(unit.isEmpty() ? QString() : unit + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), unit),
                        COL_UNIT, r);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(5), qd), COL_FROMQTY, r);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(6), qd), COL_TOQTY, r);
        m_grid->SetData(rs.GetFieldValue(7), COL_START, r);
        m_grid->SetData(rs.GetFieldValue(8), COL_STOP, r);
        // The grid shows words for these three codes. The numbers are kept in the shadow columns,
        // because an insert in Update needs them and the words depend on the text resources.
        const int saleType = rs.GetFieldValueInt(9), transport = rs.GetFieldValueInt(10), taxType = rs.GetFieldValueInt(19);
        m_grid->SetData(ZQRes(saleType == 0 ? QStringLiteral("CASH_SALE") : QStringLiteral("SELL")), COL_SALETYPE, r);
        m_grid->SetData(ZQRes(transport == 0 ? QStringLiteral("OWN_RECEIVE") : QStringLiteral("SEND_TO")), COL_TRANSPORT, r);
        for (int k = 0; k < 8; ++k) {
            // The same formatted text goes into the visible and the shadow cell, so a row just
            // loaded does not count as changed. Calculate therefore starts from the price rounded
            // to the price decimals.
            const QString price = MoneyType(rs.GetFieldValueDouble(11 + k), pd);
            m_grid->SetData(price, COL_PRICE1 + k, r);
            m_grid->SetShadowData(price, SH_PRICE1 + k, r);
        }
        m_grid->SetData(ZQRes(taxType == 0 ? QStringLiteral("CB_OUT") : taxType == 1 ? QStringLiteral("CB_IN") : QStringLiteral("ZERO")),
                        COL_TAX, r);
        m_grid->SetShadowData(rs.GetFieldValue(1), SH_ROWORDER, r);
        m_grid->SetShadowData(rs.GetFieldValue(2), SH_ITEM, r);
        m_grid->SetShadowData(unit, SH_UNIT, r);
        m_grid->SetShadowData(rs.GetFieldValue(7), SH_START, r);
        m_grid->SetShadowData(rs.GetFieldValue(8), SH_STOP, r);
        m_grid->SetShadowData(QString::number(saleType), SH_SALETYPE, r);
        m_grid->SetShadowData(QString::number(transport), SH_TRANSPORT, r);
        m_grid->SetShadowData(QString::number(taxType), SH_TAX, r);
        m_grid->AppendRow();
        bar.StepIt();
    }
    m_grid->Redraw();
}

// Fills the price cells of every row from the shadow prices and the value fields; what stands in
// the cells is not read. With ALL chosen, each level uses its own value field. Typed prices are
// overwritten, also in the levels not chosen, which get their loaded price back.
void CMyFrmUpdatePrice::Calculate()
{
    const int mode = Field(IDC_MODE)->GetComboIndex(), level = Field(IDC_LEVEL)->GetComboIndex();
    const int kind = Field(IDC_KIND)->GetComboIndex();
    const int pd = ZQApp().PricePoint, ad = ZQApp().AmountPoint;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        for (int k = 1; k <= 8; ++k) {
            // Always from the loaded price, so that a second Calculate gives the same result.
            const double p = MoneyValue(m_grid->GetShadowData(SH_PRICE1 + k - 1, r), pd);
            double out = p;
            if (level <= 0 || level == k) {
                const double v = ValueField(k)->GetDouble();
                // The value is taken as the new price itself, whatever the percent or amount
                // choice says. A value of 0 sets the price to 0.
                if (mode == MODE_SET)
                    out = v;
                else {
                    // For a price of 200 and a value of 5, percent gives a change of 10 and so 210
                    // or 190; an amount gives 205 or 195. The percentage is rounded to the amount
                    // decimals before it is applied: with two decimals, 7% of 99.99 is 6.9993,
                    // becomes 7.00 and leads to 106.99.
                    const double change = kind == KIND_PERCENT ? ZQRound(p * v * 0.01, ad) : v;
                    out = mode == MODE_MINUS ? p - change : p + change;
                }
            }
            m_grid->SetData(MoneyType(out, pd), COL_PRICE1 + k - 1, r);
        }
    m_grid->Redraw();
}

// Writes the grid rows back and returns true when the run succeeded. An empty grid asks for no
// rights, writes nothing, shows no message and also returns true.
bool CMyFrmUpdatePrice::Update()
{
    const int rows = m_grid->GetRecordCount();
    if (rows > 0 && !RequireRights(false, true, false))
        return false;
    const int level = Field(IDC_LEVEL)->GetComboIndex();
    const int qd = ZQApp().QtyPoint, pd = ZQApp().PricePoint;
    CQDataSource& ds = DataSource();
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, rows);
    // All rows share one unit of work: a false for any row ends the loop and fails the run as a
    // whole.
    const bool ok = ZQRunUnitOfWork(ds, [&] {
        for (int r = 0; r < rows; ++r) {
            bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / std::max(1, rows)));
            CMakeSQLScript s;
            // All eight price columns are written each time. With level 3 chosen, SalePrice3 comes
            // from the grid and the other seven from the shadow columns, so a price typed into
            // level 5 is not stored.
            for (int k = 1; k <= 8; ++k) {
                // Only the chosen level (or all) takes the grid's price; the others stay as loaded.
                const QString text = level <= 0 || level == k ? m_grid->GetData(COL_PRICE1 + k - 1, r)
                                                              : m_grid->GetShadowData(SH_PRICE1 + k - 1, r);
                s.AddFieldForSave(QStringLiteral("SalePrice%1").arg(k), MoneyValue(text, pd), pd);
            }
            // The row is found by its identity, not by keys read back from their shown form.
            const long n = s.UpdateDB(ds, QStringLiteral("ZQPriceList"), QStringLiteral("RowOrder = ?"),
                                      {m_grid->GetShadowData(SH_ROWORDER, r).toLongLong()});
            // An error and a missing row have to be told apart: a negative count ends the run,
            // while 0 leads to the insert below.
            if (n < 0)
                return false;
            if (n == 0) { // the row was removed meanwhile: add it again
                // These fields join the eight prices already in the script, so the insert carries
                // the full row. Unit, sale type, transport and tax come from the shadow columns,
                // as the grid shows them as words or with a name. The quantities have no shadow
                // column and are read from their locked cells. RowOrder is not among the fields
                // written.
                s.AddFieldForSave(QStringLiteral("ItemCode"), m_grid->GetShadowData(SH_ITEM, r));
                s.AddFieldForSave(QStringLiteral("UnitCode"), m_grid->GetShadowData(SH_UNIT, r));
                s.AddFieldForSave(QStringLiteral("FromQty"), MoneyValue(m_grid->GetData(COL_FROMQTY, r), qd), qd);
                s.AddFieldForSave(QStringLiteral("ToQty"), MoneyValue(m_grid->GetData(COL_TOQTY, r), qd), qd);
                s.AddFieldForSave(QStringLiteral("StartDate"), m_grid->GetShadowData(SH_START, r));
                s.AddFieldForSave(QStringLiteral("StopDate"), m_grid->GetShadowData(SH_STOP, r));
                s.AddFieldForSave(QStringLiteral("SaleType"), m_grid->GetShadowData(SH_SALETYPE, r).toInt());
                s.AddFieldForSave(QStringLiteral("TransportType"), m_grid->GetShadowData(SH_TRANSPORT, r).toInt());
                s.AddFieldForSave(QStringLiteral("TaxType"), m_grid->GetShadowData(SH_TAX, r).toInt());
                s.AddFieldForSave(QStringLiteral("LineNumber"), r);
                if (s.InsertDB(ds, QStringLiteral("ZQPriceList")) != 1)
                    return false;
            }
            bar.StepIt();
        }
        return true;
    });
    // After a failure the grid stays as it is, so the calculated and typed prices are still there
    // for another attempt.
    if (!ok) {
        AfxMessageBox(ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
        return false;
    }
    if (rows > 0)
        AfxMessageBox(ZQRes(QStringLiteral("UPDATE_PRICE_DONE")));
    // The shadow prices are out of date once the new ones are stored. If the rows stayed, a price
    // loaded as 100 and saved as 110 would be raised by 10 from 100 again and give 110, not 120.
    m_grid->DeleteContents();
    // With no rows left the Save command has to be disabled, and its condition is tied to the row
    // count.
    RecordStateChanged();
    return true;
}
