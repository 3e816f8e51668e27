/*
 * Edits the components of a set that has its own price at each sale level, showing one level at a
 * time. LoadLevel reads every level from ZQITEMComponents, puts the chosen one in the visible
 * columns and keeps them all in shadow columns. Edits change the visible cells, and onGridNotify
 * recomputes the line and the total after them. OnSaveData deletes the rows and writes them anew,
 * taking the current level from the visible cells and the others from the shadow cells. m_shownSet
 * keeps an unchanged code from being loaded twice.
 */
#include "CICFrmItemSetType2.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CICDlgSelectSetPrice.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDateTime>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>

ZQ_REGISTER_VIEW(CICFrmItemSetType2);

namespace {
// Sets the size of the level list, the shadow columns and the column list of the query alike.
// Raising it needs matching Price and Amount columns in ZQITEMComponents.
constexpr int kLevels = 8;
} // namespace

CICFrmItemSetType2::CICFrmItemSetType2() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("80099$กำหนดสินค้าชุดตามระดับราคา"));
    SetUserAuthorization(32940);
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    SetMainTable(QStringLiteral("ZQItem"));
    SetKeyField(QStringLiteral("Code"));
    SetBaseFilter(QStringLiteral("ZQItem.StockType = 7"));
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* label;
        int row, col;
    } fields[] = {{IDC_SETCODE, "ITEMSETCODE", 0, 0}, {IDC_SETNAME, "ITEMSETNAME", 0, 2}, {IDC_LEVEL, "SAVEFOR", 1, 0},
                  {IDC_TOTAL, "AMOUNT", 1, 2}};
    for (const auto& f : fields) {
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new CBMergeEdit(this, f.id)), f.row, f.col + 1);
    }
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 2, 0, 1, 4);
    lay->setRowStretch(2, 1);
}

void CICFrmItemSetType2::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    CQDataSource* ds = &DataSource();
    QStringList levels;
    for (int l = 1; l <= kLevels; ++l)
        levels << ZQRes(QStringLiteral("SALEPRICE%1").arg(l));
    auto* level = GetDlgItemT<CBMergeEdit>(IDC_LEVEL);
    level->InitialCombo(1023, levels, QStringLiteral("Description,X,150"));
    // Set before the handler below is attached, so choosing the first level during setup does not
    // call LoadLevel.
    level->SetComboData(0);
    level->SetNotifyHandler([this](CBMergeEdit*, int n) {
        if (n == FN_SELCHANGE)
            LoadLevel(Level() - 1, setCode());
        return false;
    });
    auto* code = GetDlgItemT<CBMergeEdit>(IDC_SETCODE);
    code->InitialLink(1468, ds, QString(), QStringLiteral("Code"), QString());
    code->SetNotifyHandler([this](CBMergeEdit* f, int n) {
        if (n == FN_LOOKUP) {
            OnRecFind();
            return true;
        }
        if (n == FN_KILLFOCUS)
            EnterSetCode(f->GetData().trimmed());
        return false;
    });
    GetDlgItemT<CBMergeEdit>(IDC_SETNAME)->SetReadOnly(true);
    auto* total = GetDlgItemT<CBMergeEdit>(IDC_TOTAL);
    total->InitialNumber(0, app.AmountPoint);
    total->SetReadOnly(true);
    m_grid->SetDataSource(ds);
    // The position in this table becomes the column number and has to agree with the Col
    // constants. Quantity stands before price here, because committing the quantity opens the
    // price dialog.
    const struct {
        const char* key;
        int width, kind, limit;
    } columns[] = {{"ITEMCODE", 90, GRID_PICK, 999},           {"ITEMNAME", 180, GRID_TEXT_LOCKED, 999},
                   {"UINTCODE", 100, GRID_LIST, 999},          {"ITEMQTY", 80, GRID_NUMBER, app.QtyPoint},
                   {"UNITPRICE", 70, GRID_NUMBER, app.AmountPoint}, {"AMOUNTS", 90, GRID_NUMBER, app.AmountPoint}};
    for (int c = 0; c < 6; ++c)
        m_grid->InsertColumn(c, ZQRes(columns[c].key), columns[c].width, columns[c].kind, QString(), columns[c].limit);
    m_grid->InsertShadowColumn(ShRowOrder, QStringLiteral("RowOrder"));
    // The price of level l is kept at ShPrice1 + l - 1 and its amount at ShAmount1 + l - 1, so
    // level 3 uses offset 2 in both groups. LoadLevel and OnSaveData rely on this layout.
    for (int l = 1; l <= kLevels; ++l)
        m_grid->InsertShadowColumn(ShPrice1 + l - 1, QStringLiteral("Price%1").arg(l));
    for (int l = 1; l <= kLevels; ++l)
        m_grid->InsertShadowColumn(ShAmount1 + l - 1, QStringLiteral("Amount%1").arg(l));
    m_grid->AddComboData(ColUnit, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("CODE"), ZQRes("UNITCODE")));
    m_grid->AddComboData(ColUnit, QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    m_grid->AddComboData(ColUnit, QStringLiteral("Code"));
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetLineColor(0xDFEFFF);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int c, int col, int row) { onGridNotify(c, col, row); });
    OnClearData();
    OnBeginNewRecord();
}

QString CICFrmItemSetType2::setCode() const { return GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->GetData().trimmed(); }

// Turns the list's position, counted from 0, into a level counted from 1. With nothing chosen or a
// position out of range it gives level 1, so callers always get a level that exists.
int CICFrmItemSetType2::Level() const
{
    const int index = GetDlgItemT<CBMergeEdit>(IDC_LEVEL)->GetComboIndex();
    return index >= 0 && index < kLevels ? index + 1 : 1;
}

// The list and LoadLevel both take a position counted from 0, so level 3 passes 2 to each.
void CICFrmItemSetType2::ChooseLevel(int level)
{
    GetDlgItemT<CBMergeEdit>(IDC_LEVEL)->SetComboData(level - 1);
    LoadLevel(level - 1, setCode());
}

void CICFrmItemSetType2::OnBeginNewRecord() { GetDlgItemT<CBMergeEdit>(IDC_LEVEL)->SetComboData(0); }

void CICFrmItemSetType2::OnClearData()
{
    for (int id : {IDC_SETNAME, IDC_SETCODE, IDC_TOTAL})
        GetDlgItemT<CBMergeEdit>(id)->ClearData();
    GetDlgItemT<CBMergeEdit>(IDC_LEVEL)->ClearData();
    GotoDlgCtrl(IDC_SETCODE);
    // Emptied after the focus has moved, because the move can run EnterSetCode, which stores a
    // code here. An empty value lets the same set be entered again.
    m_shownSet.clear();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
}

void CICFrmItemSetType2::OnLoadData(CQRowset& rs)
{
    if (!rs.IsOpen())
        return;
    m_grid->DeleteContents();
    // A record of another stock type leaves an empty grid and nothing else changed, so its
    // components are never shown here.
    if (rs.GetFieldValueInt(QStringLiteral("StockType")) != 7)
        return;
    const QString code = rs.GetFieldValue("Code");
    GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->SetData(code);
    GotoDlgCtrl(IDC_SETCODE);
    SetDlgItemText(IDC_SETNAME, CICItemHelper(&DataSource()).GetItemName(code));
    // Blanked first because LoadLevel returns before computing a total when its query fails. The
    // former set's total would otherwise stay on view.
    SetDlgItemText(IDC_TOTAL, QString());
    // Marks the code as shown, so leaving the field later does not load the set again over the
    // user's edits.
    m_shownSet = code;
    // A loaded set shows level 1, and the level list says so: the level the
    // grid shows is the level a save writes.
    GetDlgItemT<CBMergeEdit>(IDC_LEVEL)->SetComboData(0);
    LoadLevel(0, code);
}

// An empty code or the one already shown is ignored, which keeps edits when the user merely passes
// through the field.
void CICFrmItemSetType2::EnterSetCode(const QString& code)
{
    if (code.isEmpty() || code == m_shownSet)
        return;
    CQRowset rs(DataSource());
    const bool isSet = rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE Code = ? AND StockType = 7"), {code}) && !rs.IsEOF();
    rs.Close();
    if (isSet) {
        // m_shownSet is not set on this path, because OnLoadData sets it when the record arrives.
        LoadRecord(code);
        return;
    }
    // A code that is no such set is remembered too, so it is not looked up again at each loss of
    // focus. The grid and total are emptied so that the former set's components do not stand under
    // this code.
    m_shownSet = code;
    SetDlgItemText(IDC_SETNAME, QString());
    m_grid->DeleteContents();
    RecalcTotal();
}

// Fills the grid for one level, given as a position from 0. The position is clamped, so -1 shows
// level 1 and 9 shows level 8. The grid is emptied before the code is tested, so an empty code
// leaves no lines behind.
void CICFrmItemSetType2::LoadLevel(int position, const QString& code)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const int level = std::clamp(position, 0, kLevels - 1) + 1;
    m_grid->DeleteContents();
    // The order fixes the field numbers used below, counted from 1: 1 to 4 are these columns, 5 to
    // 12 the prices and 13 to 20 the amounts. For l = 2 the loop thus reads field 7, Price3, and
    // field 15, Amount3.
    QStringList cols{QStringLiteral("ItemCode"), QStringLiteral("UnitCode"), QStringLiteral("Qty"), QStringLiteral("RowOrder")};
    for (int l = 1; l <= kLevels; ++l)
        cols << QStringLiteral("Price%1").arg(l);
    for (int l = 1; l <= kLevels; ++l)
        cols << QStringLiteral("Amount%1").arg(l);
    struct Comp {
        QString item, unit, rowOrder;
        double qty;
        double price[kLevels], amount[kLevels];
    };
    // All rows are read before the grid is filled, and the rowset ends with the inner block, so it
    // is not open while item names are looked up.
    QList<Comp> comps;
    {
        CQRowset rs(ds);
        if (code.isEmpty()
            || !rs.Open(QStringLiteral("SELECT %1 FROM ZQITEMComponents WHERE ParentCode = ? ORDER BY RowOrder")
                            .arg(cols.join(QStringLiteral(", "))),
                        {code}))
            return;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            Comp c{rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(4), rs.GetFieldValueDouble(3), {}, {}};
            for (int l = 0; l < kLevels; ++l) {
                c.price[l] = rs.GetFieldValueDouble(5 + l);
                c.amount[l] = ZQRound(rs.GetFieldValueDouble(5 + kLevels + l), app.AmountPoint);
            }
            comps.append(c);
        }
    }
    const CICItemHelper helper(&ds);
    for (int row = 0; row < comps.size(); ++row) {
        const Comp& c = comps[row];
        m_grid->SetData(c.item, ColItem, row);
        m_grid->SetData(helper.GetItemName(c.item), ColName, row);
        m_grid->SetData(c.unit, ColUnit, row);
        m_grid->SetData(FormatMoneyText(c.qty, app.QtyPoint), ColQty, row);
        // The visible price has the amount decimals of its column, while the shadow cells below
        // keep PricePoint decimals. With AmountPoint 2 and PricePoint 4, a price of 1.2345 is
        // rounded to 1.23 here and kept as 1.2345 there.
        m_grid->SetData(FormatMoneyText(ZQRound(c.price[level - 1], app.AmountPoint), app.AmountPoint), ColPrice, row);
        m_grid->SetData(FormatMoneyText(c.amount[level - 1], app.AmountPoint), ColAmount, row);
        m_grid->SetShadowData(c.rowOrder, ShRowOrder, row);
        // Every level is kept on the line, the visible one included, because a save deletes the
        // stored rows and has to write the other levels back from here.
        for (int l = 0; l < kLevels; ++l) {
            m_grid->SetShadowData(FormatMoneyText(ZQRound(c.price[l], app.PricePoint), app.PricePoint), ShPrice1 + l, row);
            m_grid->SetShadowData(FormatMoneyText(c.amount[l], app.AmountPoint), ShAmount1 + l, row);
        }
        m_grid->AppendRow();
    }
    RecalcTotal();
}

// Puts code, name and default sale unit on the line and changes nothing when it returns false. It
// sets no price or amount: the cursor goes to the quantity, and committing that opens the price
// dialog.
bool CICFrmItemSetType2::fillLineFromItem(int row, const QString& entry)
{
    CQDataSource& ds = DataSource();
    const QString code = entry.trimmed().toUpper();
    CQRowset rs(ds);
    // A set with price levels is never a component of one.
    if (code.isEmpty()
        || !rs.Open(QStringLiteral("SELECT Code, DefSaleUnitCode FROM ZQItem WHERE Code = ? AND StockType <> 7"), {code})
        || rs.IsEOF())
        return false;
    const QString unit = rs.GetFieldValue(2).trimmed();
    rs.Close();
    m_grid->SetData(code, ColItem, row);
    m_grid->SetData(CICItemHelper(&ds).GetItemName(code), ColName, row);
    m_grid->SetData(unit, ColUnit, row);
    m_grid->Select(ColQty, row);
    return true;
}

// Writes quantity times price into the amount, so 3 times 12.50 gives 37.50, and then brings the
// total up to date, so callers need no call of their own.
void CICFrmItemSetType2::recalcLine(int row)
{
    CZQSWinApp& app = ZQApp();
    const double qty = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint);
    const double price = MoneyValue(m_grid->GetData(ColPrice, row), app.AmountPoint);
    m_grid->SetData(FormatMoneyText(ZQRound(qty * price, app.AmountPoint), app.AmountPoint), ColAmount, row);
    RecalcTotal();
}

// Lines without an item are left out, just as the save leaves them out. OnSaveData reads the
// result back from the field as the set's price.
void CICFrmItemSetType2::RecalcTotal()
{
    CZQSWinApp& app = ZQApp();
    double total = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            total += MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint);
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetData(ZQRound(total, app.AmountPoint));
}

// Lets the user choose a price for the line and writes only the price cell. The caller has to run
// recalcLine to bring the amount and total into line. False means the dialog was not confirmed and
// the line is unchanged.
bool CICFrmItemSetType2::OpenPriceDialog(int row)
{
    CZQSWinApp& app = ZQApp();
    CICDlgSelectSetPrice dlg(this);
    dlg.m_DataSource = &DataSource();
    dlg.m_ItemCode = m_grid->GetData(ColItem, row).trimmed();
    dlg.m_ItemName = m_grid->GetData(ColName, row);
    const QString listUnit = m_grid->GetComboData(ColUnit, row).trimmed();
    dlg.m_UnitCode = listUnit.isEmpty() ? m_grid->GetData(ColUnit, row).trimmed() : listUnit;
    dlg.m_Qty = QString(m_grid->GetData(ColQty, row)).remove(QLatin1Char(',')).toDouble();
    if (dlg.DoModal() != IDOK)
        return false;
    m_grid->SetData(FormatMoneyText(ZQRound(dlg.m_Price, app.PricePoint), app.PricePoint), ColPrice, row);
    return true;
}

void CICFrmItemSetType2::onGridNotify(int code, int col, int row)
{
    CZQSWinApp& app = ZQApp();
    // Covers both the row range and the item, so the branches that use it read no line outside the
    // records and price no empty one.
    const bool hasItem = row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty();
    switch (code) {
    case GN_PICK:
        if (col == ColItem) {
            CQRowset rs(DataSource());
            CExQList list(this);
            list.SetDataFolder(app.GetDataFolder());
            list.SetExFilter(QStringLiteral("ZQItem.StockType <> 7"));
            if (list.Browse2(rs, QStringLiteral("ItemTransConfig")) && !rs.IsEOF()) {
                // A pick on the line below the last record adds it first, so the line is already a
                // record when it is filled.
                if (row == m_grid->GetRecordCount())
                    m_grid->AppendRow();
                fillLineFromItem(row, rs.GetFieldValue("Code"));
            }
        }
        break;
    case GN_CELL_COMMITTED:
        if (col == ColItem) {
            const QString entry = m_grid->GetData(ColItem, row).trimmed();
            if (entry.isEmpty())
                break;
            if (!fillLineFromItem(row, entry)) {
                ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                // The last two numbers are one past the last visible and the last shadow column,
                // so the refused line keeps no level prices of an earlier item for a save to
                // store.
                CICItemHelper(&DataSource()).FillGridEmptyCells(row, ColAmount + 1, m_grid, ShAmount1 + kLevels);
            }
            RecalcTotal();
        } else if (hasItem && col == ColQty) {
            // The result is ignored on purpose: the quantity has changed, so the amount must be
            // recomputed even when the dialog is cancelled and the old price stays.
            OpenPriceDialog(row);
            recalcLine(row);
        } else if (hasItem && col == ColPrice) {
            // The amount is written before the price check, whose result is not used, so the keyed
            // price stays either way.
            recalcLine(row);
            const QString listUnit = m_grid->GetComboData(ColUnit, row).trimmed();
            ZQWarnComponentPrice(this, DataSource(), m_grid->GetData(ColItem, row).trimmed(),
                                 listUnit.isEmpty() ? ZQCodePart(m_grid->GetData(ColUnit, row)) : listUnit,
                                 MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint),
                                 MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint));
        } else if (col == ColAmount) {
            // Only the total is renewed, so an amount typed by hand stands until the quantity or
            // price changes.
            RecalcTotal();
        }
        break;
    case GN_ROW_COMMAND:
        // The price chosen for a line makes its amount at once.
        if (hasItem && OpenPriceDialog(row))
            recalcLine(row);
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecalcTotal(); break;
    default: break;
    }
}

// Asks the database and not m_shownSet, so the code in the field must exist as such a set at the
// moment of saving.
int CICFrmItemSetType2::ConfirmSaveData()
{
    // Components are written only under a stored set with price levels.
    const QString code = setCode();
    CQRowset rs(DataSource());
    if (code.isEmpty() || !rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE Code = ? AND StockType = 7"), {code})
        || rs.IsEOF()) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE_ITEM"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_SETCODE);
        return 0;
    }
    return 1;
}

// Rewrites all component rows with all their levels. No transaction is opened here, so a false
// return after the delete leaves the undoing to the caller.
bool CICFrmItemSetType2::OnSaveData()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const QString set = setCode();
    // Read once, so the columns written and the sale price at the end concern the same level.
    const int level = Level();
    // The total as the lines stand, not as the field last showed it.
    RecalcTotal();
    // Deleting 0 rows is normal for a set without components, and only a negative result stops the
    // save.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQITEMComponents WHERE ParentCode = ?"), {set}) < 0)
        return false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString listUnit = m_grid->GetComboData(ColUnit, row).trimmed();
        ZQSideFields f;
        f.Add(QStringLiteral("ParentCode"), set);
        f.Add(QStringLiteral("ItemCode"), item);
        f.Add(QStringLiteral("UnitCode"), listUnit.isEmpty() ? m_grid->GetData(ColUnit, row).trimmed() : listUnit);
        f.AddNumber(QStringLiteral("Qty"), MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint));
        for (int l = 1; l <= kLevels; ++l) {
            // The level worked on from the visible columns; the others as they were loaded.
            const QString price = l == level ? m_grid->GetData(ColPrice, row) : m_grid->GetShadowData(ShPrice1 + l - 1, row);
            const QString amount = l == level ? m_grid->GetData(ColAmount, row) : m_grid->GetShadowData(ShAmount1 + l - 1, row);
            f.AddNumber(QStringLiteral("Price%1").arg(l), MoneyValue(price, app.PricePoint));
            f.AddNumber(QStringLiteral("Amount%1").arg(l), MoneyValue(amount, app.AmountPoint));
        }
        if (!f.Insert(ds, QStringLiteral("ZQITEMComponents")))
            return false;
    }
    // Only the level worked on gets a new sale price, and only after all lines are in. It starts
    // at the present time, not at the start of the day.
    return ZQWriteSetSalePrice(ds, set, level, MoneyValue(GetDlgItemText(IDC_TOTAL), app.AmountPoint),
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00")),
                               QStringLiteral("2103/01/01 00:00:00:00"));
}

bool CICFrmItemSetType2::OnDeleteData()
{
    const QString set = setCode();
    // Without a code there is nothing to delete and the result is true. Otherwise 0 deleted rows
    // also count as success.
    return set.isEmpty()
        || DataSource().Execute(QStringLiteral("DELETE FROM ZQITEMComponents WHERE ParentCode = ?"), {set}) >= 0;
}
