// The sales invoice's ways to bring an item onto a line besides typing its
// code: the lookup lists of the code cell (plain, by location, the find dialog
// and the item finder), the completion of a line when the cursor leaves it,
// the goods paired with an item, and the stock information of the line.

#include "CBILLFrmBilling.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CICDlgStockMasterFiding.h"
#include "CMyDlgFindGoods2.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSaleLines.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGuiApplication>

namespace {

// The goods paired with an item that may be offered: active, in use, with
// stock when stock must cover the sale, and not already on the invoice.
const char* const kPairedGoods =
    "SELECT ZQItemMatch.MatchCode AS MatchCode, %1 AS ItemName, ZQItem.DefSaleShelf AS ItemShelf,"
    " ZQItemMatch.UnitCode AS UnitCode, ZQItemMatch.Qty AS Qty, ZQItem.StockQty AS ItemQty, ZQItemMatch.RowOrder"
    " FROM ZQItemMatch, ZQItem WHERE ZQItemMatch.MatchCode = ZQItem.Code AND ZQItem.ActiveStatus = 1"
    " AND ZQItemMatch.MatchStatus = 0 AND ZQItemMatch.MasterCode = ?";

} // namespace

// Shows the stock text of the given line in IDC_INFO. A row outside the records leaves the text as
// it is, while an empty code or "." clears it, so the balance of another item does not stay on
// show.
void CBILLFrmBilling::ShowLineStockText(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String(".")) {
        SetDlgItemText(IDC_INFO, QString());
        return;
    }
    SetDlgItemText(IDC_INFO, FormatItemStockBalance(DataSource(), item, row, lineCode(ColUnit, row), cell(ColQty, row),
                                                    cell(ColPrice, row), ZQDisplayDateYearFirst(GetDlgItemText(IDC_DOCDATE)),
                                                    StockRequestKey(), lineSettings()));
}

// Asks for the stock calculation as at the invoice date. It does nothing while m_lookingUp is set,
// so OnGridLookup has to lower that flag around each call; a call made with the flag up is dropped
// without a message.
void CBILLFrmBilling::AskBackDatedStock(const QString& item)
{
    if (item.isEmpty() || item == QLatin1String(".") || m_lookingUp)
        return;
    // A back-dated invoice is checked against the stock of its own date.
    RequestStockBalanceCalc(DataSource(), StockRequestKey() + item.toUpper(), GetDlgItemText(IDC_DOCDATE), item,
                            lineSettings());
}

// Puts a code picked in a lookup onto the line and returns true, or returns false for an empty
// code with the line untouched. Callers run SetItemLine afterwards to fill in the rest of the
// line.
bool CBILLFrmBilling::takeLookupItem(int row, const QString& code)
{
    if (code.isEmpty())
        return false;
    // What was typed must be read before SetControlData below overwrites it. Read later, it would
    // equal the new code and the serial numbers of the former item would stay on the line.
    const QString typed = m_grid->GetControlData().trimmed();
    // The former value of m_entering is kept and put back rather than set to false, so a caller
    // that has already raised the flag still finds it raised. The other methods here do the same.
    const bool was = m_entering;
    m_entering = true;
    if (m_grid->ActiveEditor())
        m_grid->SetControlData(code);
    m_grid->SetData(code, ColItem, row);
    // A row equal to the record count is the blank line after the last record; it is written first
    // and then made a record. With 5 records, row 5 is appended while row 4 is only changed.
    if (row >= m_grid->GetRecordCount())
        m_grid->AppendRow();
    m_entering = was;
    // The serial numbers of the item the line held before are dropped.
    if (code.compare(typed, Qt::CaseInsensitive) != 0)
        RemoveLineSerials(row);
    return true;
}

// Last steps after a lookup has filled a line: the low price warning, the offer of paired goods
// and the breaking up of a set. It runs only once SetItemLine has succeeded, because it reads the
// price, unit, warehouse and item type from the line.
void CBILLFrmBilling::lookupEnd(int row)
{
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const double price = cell(ColPrice, row);
    // The price is converted with the exchange rate before it is compared with the cost: 10 at a
    // rate of 1.25 is checked as 12.5. A zero price gives no warning.
    if (companyOption("PriceWarning") == 1 && price != 0
        && GetItemUnitCost(DataSource(), item, lineCode(ColUnit, row), ZQRound(price * exchangeRate(), app.PricePoint),
                           lineCode(ColWH, row), lineSettings()))
        ZQUi().MessageBox(this, ZQRes("SET_SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    // Paired goods go in below this row, so row still points at the entered line when its item
    // type is read next.
    OfferPairedGoods(item, row);
    // A line of item type 7 gets quantity 1 before ExplodeItemSet, whatever quantity it had, so
    // the set is broken up from a quantity already in place.
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 7) {
        const bool was = m_entering;
        m_entering = true;
        m_grid->SetData(XMoneyFormat(1, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, row);
        m_entering = was;
        ExplodeItemSet(row);
    }
}

// Runs the lookup that the modifier keys select, then brings the line, its stock text and the
// totals up to date. The closing steps also run when the user cancels, so they must cope with a
// line that has not changed or does not exist yet.
void CBILLFrmBilling::OnGridLookup(int col, int row, Qt::KeyboardModifiers mods)
{
    CQDataSource& ds = DataSource();
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    m_chosenName.clear();
    m_hasChosenName = false;
    // While this flag is up, OnGridRowLeave does not complete the line under the open list. It is
    // lowered for a moment before each stock request, which would otherwise be refused, and for
    // good once the lookup is over.
    m_lookingUp = true;
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    // Both keys together must be tested first, as the test for Ctrl alone would also be true for
    // Ctrl+Shift.
    if (ctrl && shift) {
        // By location: the item, its warehouse, shelf, unit and description.
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig2"), m_grid->GetControlData()) && !rs.IsEOF()) {
            const QString code = rs.GetFieldValue("ItemCode").trimmed();
            m_lookingUp = false;
            AskBackDatedStock(code);
            m_lookingUp = true;
            if (takeLookupItem(row, code)) {
                const bool was = m_entering;
                m_entering = true;
                m_grid->SetData(rs.GetFieldValue("WHCode"), ColWH, row);
                m_grid->SetData(rs.GetFieldValue("ShelfCode"), ColShelf, row);
                m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
                m_grid->SetShadowData(rs.GetFieldValue("MyDesc"), ShItemNameDesc, row);
                m_entering = was;
                // The defaults are read back from the line, so they follow the location just
                // picked.
                DefaultWH = lineCode(ColWH, row);
                DefaultShelf = lineCode(ColShelf, row);
                // The flag and the name are set before SetItemLine and the flag is lowered after
                // lookupEnd, so the picked description counts for this one line only.
                m_hasChosenName = true;
                m_chosenName = rs.GetFieldValue("MyDesc");
                if (SetItemLine(row))
                    lookupEnd(row);
                m_hasChosenName = false;
            }
        }
    } else if (ctrl) {
        // The item finder sends each item ticked in it.
        CICDlgStockMasterFiding finder(this);
        // The callback captures this form and belongs to a finder that lives only as long as the
        // modal call, so it cannot outlast the form's use of it.
        finder.m_OnItemChosen = [this](const QString& text) { OnFinderItem(text); };
        // The flag stays down for as long as the finder is open, because OnFinderItem asks for the
        // stock of each item while the dialog is still running.
        m_lookingUp = false;
        ZQUi().DoModal(&finder);
        m_lookingUp = true;
    } else if (shift) {
        // The find dialog: the first item takes this line, the others new lines.
        CQRowset picked(ds);
        CMyDlgFindGoods2 dlg(this);
        if (dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) && picked.IsOpen() && !picked.IsEOF()) {
            int at = row;
            // The rowset already stands on its first row, so the body runs before FetchRow;
            // fetching first would lose the first item picked.
            for (bool more = true; more; more = picked.FetchRow()) {
                const QString code = picked.GetFieldValue("Code").trimmed();
                if (code.isEmpty())
                    continue;
                m_lookingUp = false;
                AskBackDatedStock(code);
                m_lookingUp = true;
                if (at == row) {
                    takeLookupItem(row, code);
                } else {
                    // The record count is read again for each item, since the paired goods
                    // accepted for the previous one may have added lines.
                    at = m_grid->GetRecordCount();
                    const bool was = m_entering;
                    m_entering = true;
                    m_grid->SetData(code, ColItem, at);
                    m_grid->AppendRow();
                    m_entering = was;
                }
                // A "." line, or a code SetItemLine does not accept, still gets a name, taken from
                // the row picked in the dialog.
                if (code == QLatin1String(".") || !SetItemLine(at)) {
                    const bool was = m_entering;
                    m_entering = true;
                    m_grid->SetData(ZQMasterName(ZQNameKind::Item, picked), ColName, at);
                    m_entering = was;
                }
                OfferPairedGoods(code, at);
                at = -1;
            }
            m_grid->Redraw();
        }
    } else {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), m_grid->GetControlData()) && !rs.IsEOF()) {
            const QString code = rs.GetFieldValue("Code").trimmed();
            m_lookingUp = false;
            AskBackDatedStock(code);
            m_lookingUp = true;
            if (takeLookupItem(row, code) && SetItemLine(row))
                lookupEnd(row);
        }
    }
    m_lookingUp = false;
    // After a cancelled lookup on the blank last line, row is still past the records and there is
    // nothing to price or show.
    if (row < m_grid->GetRecordCount()) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // The line is priced again only if its code differs, apart from case, from the one in
        // ShOldItem and it has a quantity.
        if (item.compare(m_grid->GetShadowData(ShOldItem, row).trimmed(), Qt::CaseInsensitive) != 0 && cell(ColQty, row) != 0) {
            RepriceLine(row);
            CalcLineAmount(row, ColItem);
        }
        ShowLineStockText(row);
    }
    updateDeleteMode();
    RecalcBillTotals();
    m_grid->Select(col, row);
}

// Receives one item from the finder while it is open and adds it as a new line. The code is the
// part before the first "$", so "a100$3" gives "A100"; text with no code is ignored.
void CBILLFrmBilling::OnFinderItem(const QString& text)
{
    const QString code = text.section(QLatin1Char('$'), 0, 0).trimmed().toUpper();
    if (code.isEmpty())
        return;
    // A new line at the end; the quantity the finder sends is not taken.
    const int row = m_grid->GetRecordCount();
    const bool was = m_entering;
    m_entering = true;
    m_grid->SetData(code, ColItem, row);
    m_grid->AppendRow();
    m_entering = was;
    AskBackDatedStock(code);
    // If the code cannot be turned into an item line, the line just appended is cleared.
    if (!SetItemLine(row))
        ClearLine(row);
    m_grid->Redraw();
}

void CBILLFrmBilling::OnGridRowLeave(int row)
{
    if (m_lookingUp || row < 0 || row >= m_grid->GetRecordCount())
        return;
    // A line is completed here only when its code has not been taken in yet
    // (a code pasted or scanned without its edit ending); its item entry runs.
    const QString code = m_grid->GetData(ColItem, row).trimmed();
    // ShOldItem holds the code already taken in, so an equal code means the line is complete. An
    // empty code does not stop here and goes on to onItemEntered too.
    if (!code.isEmpty() && code.compare(m_grid->GetShadowData(ShOldItem, row).trimmed(), Qt::CaseInsensitive) == 0)
        return;
    onItemEntered(row);
}

// --- paired goods --------------------------------------------------------------------------------------

int CBILLFrmBilling::addPairedGoods(const QString& item, int after, bool skipInGrid)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (item.isEmpty() || item == QLatin1String("."))
        return 0;
    QString sql = QString::fromLatin1(kPairedGoods).arg(ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("ZQItem")));
    // Parameters are bound by position: the master code answers the first mark, and the codes for
    // NOT IN must follow it in the order their marks are added.
    QVariantList params{item};
    if (app.ItemWarehouseRestriction == 2)
        sql += QStringLiteral(" AND ZQItem.StockQty > 0");
    if (skipInGrid) {
        // One mark is added for each line with a code: lines A and B give NOT IN (?,?) with the
        // parameters item, A, B. With no codes the clause is left out, since an empty list is not
        // valid SQL.
        QStringList marks;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            if (const QString c = m_grid->GetData(ColItem, r).trimmed(); !c.isEmpty()) {
                marks << QStringLiteral("?");
                params << c;
            }
        if (!marks.isEmpty())
            sql += QStringLiteral(" AND ZQItemMatch.MatchCode NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    sql += QStringLiteral(" ORDER BY ZQItemMatch.RowOrder");
    CQRowset rs(ds);
    if (!rs.Open(sql, params) || rs.IsEOF())
        return 0;
    if (ZQUi().MessageBox(this, QStringLiteral("%1 [%2] %3").arg(ZQRes("ITEMCODE"), item, ZQRes("HAS_PAIRED_GOODS")), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return 0;
    CMyMultiSelect picker(this);
    picker.SetTitle(QStringLiteral("MATCHAPPENDED"));
    picker.SetTable(QStringLiteral("ZQItemMatch"), QStringLiteral("ZQItemMatch.MatchCode"));
    const struct {
        const char* field;
        const char* caption;
        int width, align;
    } columns[] = {{"MatchCode", "ITEMCODE", 100, 0}, {"ItemName", "ITEMNAME", 200, 0}, {"ItemShelf", "SHELF", 80, 0},
                   {"UnitCode", "UINTCODE", 90, 0},   {"Qty", "ITEMQTY", 80, 2},       {"ItemQty", "BALANCE", 80, 2}};
    for (const auto& c : columns)
        picker.AddColumn(QString::fromLatin1(c.field), QString::fromLatin1(c.caption), c.width, c.align);
    if (!picker.Browse(rs) || rs.IsEOF())
        return 0;
    struct Pair {
        QString code, unit;
        double qty;
    };
    // The chosen rows are copied and the rowset closed before any line is built, so the item and
    // price queries below do not depend on it.
    std::vector<Pair> chosen;
    for (bool more = true; more; more = rs.FetchRow())
        chosen.push_back({rs.GetFieldValue("MatchCode").trimmed(), rs.GetFieldValue("UnitCode").trimmed(),
                          rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint)});
    rs.Close();
    // Each chosen item becomes a line of its own: below the entered one, or at the end.
    int at = after;
    for (const Pair& p : chosen) {
        ZQSaleItemCard card;
        const bool found = ZQReadSaleItem(ds, p.code, card);
        QString word = found ? OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("Discount"), p.code)
                             : QString();
        // The price is worked out for the unit and quantity of the pair, not those of the entered
        // line, using the invoice's own date, tax type and sale type.
        const double price = SalePriceOrCard(ResolveSalePrice(ds, p.code, p.unit, GetDlgItemText(IDC_DOCDATE), p.qty,
                                                              GetDlgItemText(IDC_ARCODE).trimmed(), word, taxType(),
                                                              saleType(), 0, lineSettings()),
                                             p.code, p.unit);
        int row = 0;
        // With 5 records and after at 2, the lines go in at 3, 4 and so on. With after at 4, the
        // last record, or at -1, they are appended.
        if (at >= 0 && at + 1 < m_grid->GetRecordCount()) {
            row = m_grid->InsertRow(at + 1);
        } else {
            row = m_grid->GetRecordCount();
        }
        const bool was = m_entering;
        m_entering = true;
        m_grid->SetData(p.code, ColItem, row);
        m_grid->SetData(ZQMasterName(ZQNameKind::Item, card.name1, card.name2), ColName, row);
        m_grid->SetData(card.saleWH, ColWH, row);
        m_grid->SetData(card.saleShelf, ColShelf, row);
        m_grid->SetData(p.unit, ColUnit, row);
        m_grid->SetData(XMoneyFormat(p.qty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, row);
        m_grid->SetData(XMoneyFormat(price, QStringLiteral("-"), QString(), app.PricePoint), ColPrice, row);
        m_grid->SetShadowData(QString::number(card.stockType), ShItemType, row);
        m_grid->SetShadowData(card.description, ShDesc, row);
        m_grid->SetShadowData(card.oppositeUnit2, ShOppUnit, row);
        m_grid->SetShadowData(QString::number(card.exceptTax), ShExceptTax, row);
        // The order of this array must match the five shadow columns that follow one another from
        // ShCategory, as the loop fills them by offset.
        const QString classes[] = {card.category, card.group, card.brand, card.type, card.format};
        for (int i = 0; i < 5; ++i)
            m_grid->SetShadowData(classes[i], ShCategory + i, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, p.code, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(XMoneyFormat(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                                         QStringLiteral("StockQty"), p.code),
                                                      app.QtyPoint),
                                           QStringLiteral("-"), QString(), app.QtyPoint),
                              ShQtyBalance, row);
        // The old values are set to what the line now holds, so OnGridRowLeave finds the code
        // already taken in and does not run the item entry over this line.
        m_grid->SetShadowData(p.code, ShOldItem, row);
        m_grid->SetShadowData(p.unit, ShOldUnit, row);
        setShadowNumber(ShOldQtyPrice, row, p.qty, app.QtyPoint);
        m_grid->SetShadowData(QString::number(card.unitType), ShUnitType, row);
        setLinePacking(row, p.code, p.unit, card.unitType == 1);
        // Only a row written past the last record still equals the count here; an inserted one is
        // a record already and must not add another.
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
        m_entering = was;
        // The amount comes last, when the quantity, price, tax mark and packing of the line are in
        // place and m_entering is back to its former value.
        CalcLineAmount(row, ColQty);
        // The next item goes below the one just added, which keeps the order of the picked rows;
        // -1 stays -1, so appending goes on at the end.
        at = at >= 0 ? row : -1;
    }
    m_grid->Redraw();
    return int(chosen.size());
}

// Used after an item is entered: the pairs go below its line, and goods already on the invoice are
// offered again.
void CBILLFrmBilling::OfferPairedGoods(const QString& item, int row) { addPairedGoods(item, row, false); }

// Adds the pairs at the end and leaves out goods that are already on a line.
void CBILLFrmBilling::AppendPairedGoods(const QString& item) { addPairedGoods(item, -1, true); }
