// The stock of a stock document's lines: the balance dialog of a line, the
// stock checks of a typed quantity and of a past date, the item finders, the
// price check and the narrowed place and unit lists; and the small pieces
// the forms' lines share (CICStockDocLines.h).

#include "CICStockDocLines.h"
#include "CICStockDocForm.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CICItemHelper.h"
#include "CLIBDlgCheckPrice.h"
#include "CLIBDlgLotOut.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgShowBalance.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQDocumentRoad.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QKeyEvent>

namespace {
// Hands the key presses of a watched field to a handler, which says whether it took them.
class ZQKeyHook : public QObject {
public:
    // The QObject parent owns the hook. enterToLines passes the watched field itself as parent, so
    // the filter is deleted together with the field and nothing else has to keep track of it.
    ZQKeyHook(QObject* parent, std::function<bool(QKeyEvent*)> take) : QObject(parent), m_take(std::move(take)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A true result ends the event here and the field does not see the key. When the handler
        // declines, QObject::eventFilter answers false and the field treats the key as usual.
        if (e->type() == QEvent::KeyPress && m_take(static_cast<QKeyEvent*>(e)))
            return true;
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<bool(QKeyEvent*)> m_take;
};
} // namespace

// Call this before the stock tools are used. Until then m_lines.item is -1, and stockLine,
// showLineStock and checkStockBackDate take that as a form without stock lines and do nothing. The
// key is copied into a QString, so the caller's pointer need not outlive the call.
void CICStockDocForm::setStockLines(const LineCols& cols, const char* sessionKey, int dateId)
{
    m_lines = cols;
    m_sessionKey = QString::fromLatin1(sessionKey);
    m_dateId = dateId;
}

QString CICStockDocForm::stockSession() const
{
    // The number is read at the moment of the call, so a changed document number gives another
    // key, and requests kept under the earlier number are no longer found.
    return ZQStockRequestKey(m_sessionKey, m_number ? m_number->GetData().trimmed() : QString());
}

// The tests run from the cheapest to the database query, so empty rows and text lines cost no
// query. An item code that is not in ZQItem counts as not checked, the same as a failed query.
bool CICStockDocForm::stockLine(int row) const
{
    if (m_lines.item < 0 || row < 0 || row >= m_grid->GetRecordCount())
        return false;
    const QString item = m_grid->GetData(m_lines.item, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return false;
    // With the general check off, a line is still checked when its own flag is 1. A form without
    // the flag column (-1) then checks no line at all.
    if (ZQApp().ItemWarehouseRestriction == 0 && (m_lines.stockProcess < 0 || m_grid->GetShadowData(m_lines.stockProcess, row).toInt() != 1))
        return false;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT StockType FROM ZQItem WHERE Code = ?"), {item}) || rs.IsEOF())
        return false;
    // The type comes from the item table and not from the line's hidden column, so the answer
    // holds for forms that keep no such column. Types 1 and 7 are the ones not held in stock.
    const int type = rs.GetFieldValueInt(1);
    return type != 1 && type != 7;
}

// The dialog opens with the line's own item, place, unit and quantity and with the same request
// key and date field as the checks, so it works on the figures that lineStockCovers compared.
int CICStockDocForm::showLineStock(int row, bool emptyQty)
{
    const LineCols& c = m_lines;
    if (c.item < 0 || row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const QString item = m_grid->GetData(c.item, row).trimmed();
    if (item.isEmpty())
        return 0;
    CMyDlgShowBalance dlg(this);
    dlg.ItemCode = item;
    dlg.WHCode = lineCode(c.wh, row);
    dlg.ShelfCode = lineCode(c.shelf, row);
    dlg.UnitCode = lineCode(c.unit, row);
    dlg.NeedQty = m_grid->GetData(c.qty, row);
    dlg.DisplayDate = GetDlgItemText(m_dateId);
    dlg.RequestKey = stockSession();
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    // A broken pack is reported before the picked rows are looked at, so in that case the line and
    // the grid stay as they were.
    if (dlg.IsSplitDone != 0)
        return 1;
    // The first row picked takes this line, each further one a new line.
    CICItemHelper helper(&DataSource());
    bool first = true;
    for (const _SELSTOCK_ITEM& pick : std::as_const(dlg.PickList)) {
        // A further pick is written at the index just past the last line, and AppendRow then
        // counts it in, so the next pick reads a new index. With 5 lines and three picks, the rows
        // filled are the line itself, 5 and 6. The new lines get item, place and unit but no
        // quantity.
        const int at = first ? row : m_grid->GetRecordCount();
        if (first && emptyQty)
            m_grid->SetData(QString(), c.qty, at);
        m_grid->SetData(pick.ItemCode, c.item, at);
        m_grid->SetData(helper.GetItemName(pick.ItemCode), c.name, at);
        m_grid->SetData(pick.WHCode, c.wh, at);
        // A balance kept by warehouse names no shelf: the line keeps its own.
        if (!pick.ShelfCode.isEmpty() || !first)
            m_grid->SetData(pick.ShelfCode, c.shelf, at);
        m_grid->SetData(pick.UnitCode, c.unit, at);
        if (!first) {
            if (c.stockType >= 0)
                m_grid->SetShadowData(QString::number(ZQItemDocInt(DataSource(), pick.ItemCode, "StockType")), c.stockType, at);
            if (c.stockProcess >= 0)
                m_grid->SetShadowData(QString::number(ZQItemDocInt(DataSource(), pick.ItemCode, "StockProcess")), c.stockProcess,
                                      at);
            m_grid->AppendRow();
        }
        first = false;
    }
    m_grid->Redraw();
    // The flag is still true when the pick list was empty, which means that no line was touched.
    return first ? 0 : 2;
}

// Stock, loaded quantities and typed quantities are all compared in the item's base unit, so lines
// in cartons and in pieces can be added up. A line that stockLine leaves out counts as covered.
bool CICStockDocForm::lineStockCovers(int row)
{
    const LineCols& c = m_lines;
    if (!stockLine(row))
        return true;
    CQDataSource& ds = DataSource();
    const ZQDocSettings s = ZQAppDocSettings();
    const int qp = ZQApp().QtyPoint;
    // When balances are not kept by shelf, the shelf is left out twice: the stock is asked for
    // with an empty shelf, and the loop below adds up the lines of all shelves in the warehouse.
    // Both sides must use the same rule, or a warehouse figure would be compared with one shelf's
    // lines.
    const bool byShelf = s.isItemRemainQty == 1;
    const QString item = m_grid->GetData(c.item, row).trimmed(), wh = lineCode(c.wh, row), shelf = lineCode(c.shelf, row);
    const QString unit = lineCode(c.unit, row), shown = GetDlgItemText(m_dateId), key = stockSession();
    // What the loaded line held has already left the stock, so it is added back before comparing.
    // With 3 in stock and a stored line of 10, a new quantity of 12 passes because 3 + 10 covers
    // it, while 14 does not. A form that keeps no old quantity gets 0, and a missing old unit is
    // replaced by the line's present one.
    auto loaded = [&](int r) {
        if (c.oldQty < 0)
            return 0.0;
        QString oldUnit = c.oldUnit >= 0 ? m_grid->GetShadowData(c.oldUnit, r).trimmed() : QString();
        if (oldUnit.isEmpty())
            oldUnit = lineCode(c.unit, r);
        return baseQty(m_grid->GetData(c.item, r).trimmed(), oldUnit, MoneyValue(m_grid->GetShadowData(c.oldQty, r), qp));
    };
    // The request has to come before the stock is read, under the same key and date. Without an
    // answer in time there is no figure to compare, so the quantity is turned down like a
    // shortage.
    if (RequestStockBalanceCalc(ds, key, shown, item, s) == ZQStockRequestResult::TimedOut)
        return false;
    const double stock = GetItemStockQty(ds, item, wh, byShelf ? shelf : QString(), key, shown, s);
    // The answer is true just when the user opens the dialog and breaks a pack there (result 1).
    // Picking other stock rows gives 2 and still ends in false, so the typed quantity does not
    // stand.
    auto askBalance = [&](const QString& text) {
        return ZQUi().MessageBox(this, text, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES && showLineStock(row) == 1;
    };
    // The line alone.
    if (stock + loaded(row) < baseQty(item, unit, MoneyValue(m_grid->GetData(c.qty, row), qp)))
        return askBalance(ZQRes(QStringLiteral("STOCK_NOT_ENOUGH")));
    // Every line of the item at the place.
    double total = 0, old = 0;
    QStringList rows;
    // Lines that pass one by one can still be too much together: with 10 in stock, two lines of 6
    // each pass alone, but their total of 12 fails here. The typed line is itself part of the
    // loop, so its quantity and its loaded quantity are in both sums.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(c.item, r).trimmed() != item || lineCode(c.wh, r) != wh || (byShelf && lineCode(c.shelf, r) != shelf)
            || (c.stockType >= 0 && m_grid->GetShadowData(c.stockType, r).toInt() == 1))
            continue;
        total += baseQty(item, lineCode(c.unit, r), MoneyValue(m_grid->GetData(c.qty, r), qp));
        old += loaded(r);
        // The message names the lines that share the typed line's unit, counted from 1 as the user
        // sees them. Lines in other units are in the total all the same.
        if (lineCode(c.unit, r) == unit)
            rows << QString::number(r + 1);
    }
    if (stock + old < total)
        return askBalance(QStringLiteral("%1 %2 %3 %4 \n%5")
                              .arg(ZQRes(QStringLiteral("ITEM_DUPLICATE")), ZQRes(QStringLiteral("LIST_AT")),
                                   rows.join(QStringLiteral(", ")), ZQRes(QStringLiteral("ITEM_NOT_ENOUGH")),
                                   ZQRes(QStringLiteral("STOCK_NOT_MOVEMENT"))));
    return true;
}

// The general stock setting stops the check on demand but not the one on leaving the date, because
// single lines may carry their own flag. warnStockAtDate then sorts the lines out through
// stockLine.
void CICStockDocForm::checkStockBackDate(bool onDemand)
{
    const ZQDocSettings s = ZQAppDocSettings();
    if (m_lines.item < 0 || s.isNoStockReword == 1 || (onDemand && ZQApp().ItemWarehouseRestriction == 0))
        return;
    const QString shown = GetDlgItemText(m_dateId);
    if (m_grid->GetRecordCount() == 0 || !ZQIsPastDisplayDate(shown, ZQDefaultStockClock().Today(), s.christianYear))
        return;
    CQDataSource& ds = DataSource();
    // The requests of this document only, by its whole key: the key of another
    // document may begin with it (IS1 and IS10).
    const QString key = stockSession().toUpper();
    // Leaving the date asks once per date: the answers kept for it serve.
    if (!onDemand) {
        // A failed count falls through to a new check, so a database error does not pass for a
        // date that was already asked.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM FunctionStock WHERE SessionId = ? AND FinalDate = ?"), {key, docDateStored(m_dateId)})
            && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return;
    }
    // Answers and requests of this document are both cleared, so the check below starts anew and
    // does not reuse figures worked out for an earlier date or an earlier state of the stock.
    ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ?"), {key});
    ds.Execute(QStringLiteral("DELETE FROM FunctionStock WHERE SessionId = ?"), {key});
    // The notice comes before the calculation. It has an OK button alone, so the check follows
    // however it is closed.
    ZQUi().MessageBox(this, ZQRes(onDemand ? QStringLiteral("CHECKSTOCK_TURNBACK") : QStringLiteral("CHECKSTOCK_BACKDATE")),
                      ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    warnStockAtDate();
}

// The lines are gathered first and handed over in one call, so the shortages come back as one list
// and the user sees a single message. With nothing short there is no message.
void CICStockDocForm::warnStockAtDate()
{
    const ZQDocSettings s = ZQAppDocSettings();
    CQDataSource& ds = DataSource();
    const QString key = stockSession().toUpper(), shown = GetDlgItemText(m_dateId);
    QList<ZQStockOutLine> lines;
    // The upper bound is at least 1, so an empty grid does not give the progress bar a range of
    // zero.
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, m_grid->GetRecordCount()));
    progress.SetText(QStringLiteral("%d%% Complete"));
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // The step is taken before the line is tested, so skipped lines move the bar too and it
        // reaches its end.
        progress.StepIt();
        if (!stockLine(r))
            continue;
        const QString item = m_grid->GetData(m_lines.item, r).trimmed(), unit = lineCode(m_lines.unit, r);
        lines.append({item, lineCode(m_lines.wh, r), lineCode(m_lines.shelf, r), GetUnitName(ds, unit),
                      baseQty(item, unit, MoneyValue(m_grid->GetData(m_lines.qty, r), ZQApp().QtyPoint))});
    }
    const QStringList shortages = ZQBackDatedShortages(ds, lines, key, shown, s);
    if (!shortages.isEmpty())
        ZQUi().MessageBox(this, shortages.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// The row may be the free one just past the last line. It is then appended before fill runs, so
// fill works on a row the grid already counts.
void CICStockDocForm::findItems(int row, Qt::KeyboardModifiers modifiers, const std::function<void(int, const QString&)>& fill)
{
    CQDataSource& ds = DataSource();
    const LineCols& c = m_lines;
    // Both finders read the item list's find settings, under the key the settings keep.
    if (modifiers & Qt::ShiftModifier) {
        CMyDlgFindGoods2 dlg(this);
        CQRowset rs(ds);
        if (!dlg.LoadTransFindConfig(rs, QStringLiteral("ItemTransConfig")) || !rs.IsOpen())
            return;
        bool first = true;
        // The rowset already stands on its first row when the finder returns, so the loop tests
        // for the end first and fetches afterwards. Starting with FetchRow would lose the first
        // item chosen.
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            const QString code = rs.GetFieldValue("Code").trimmed();
            // A row without a code leaves the first flag alone, so the next item that has a code
            // still goes into the selected row.
            if (code.isEmpty())
                continue;
            // Every item chosen is completed, the first in the row, the others in new rows.
            const int at = first ? row : m_grid->GetRecordCount();
            m_grid->SetData(code, c.item, at);
            m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), c.name, at);
            if (at == m_grid->GetRecordCount())
                m_grid->AppendRow();
            fill(at, code);
            first = false;
        }
    } else {
        CExQList list(this);
        CQRowset rs(ds);
        if (!list.Browse2(rs, QStringLiteral("ItemTransConfig"), m_grid->GetData(c.item, row).trimmed()) || rs.IsEOF())
            return;
        // Here just the code is written, and the name is left to fill, unlike the branch above,
        // which sets both.
        const QString code = rs.GetFieldValue("Code").trimmed();
        m_grid->SetData(code, c.item, row);
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
        fill(row, code);
    }
    m_grid->Redraw();
}

void CICStockDocForm::checkLinePrice(int row)
{
    const QString item = m_lines.item >= 0 ? m_grid->GetData(m_lines.item, row).trimmed() : QString();
    if (item.isEmpty())
        return;
    CLIBDlgCheckPrice dlg(this);
    dlg.m_DocDate = GetDlgItemText(m_dateId);
    dlg.m_ItemCode = item;
    dlg.m_UnitCode = lineCode(m_lines.unit, row);
    dlg.m_Quantity = MoneyValue(m_grid->GetData(m_lines.qty, row), ZQApp().QtyPoint);
    dlg.m_Mode = 999;
    ZQUi().DoModal(&dlg);
}

// The result tells whether the column is a place column, not whether a filter was set. With the
// check off, no item in the line, or a shelf list without a warehouse, it is true and no filter is
// set here.
bool CICStockDocForm::placeListFilter(int col, int row)
{
    if (col != m_lines.wh && col != m_lines.shelf)
        return false;
    const QString item = m_grid->GetData(m_lines.item, row).trimmed();
    if (ZQApp().ItemWarehouseRestriction == 0 || item.isEmpty())
        return true;
    if (col == m_lines.wh) {
        // The filter is handed over as finished text without parameters, so the codes have to go
        // through ZQQuote. A code with an apostrophe would otherwise break the condition.
        m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT WHCode FROM ZQItemWarehouse WHERE ItemCode = %1)").arg(ZQQuote(item)));
    } else if (const QString wh = lineCode(m_lines.wh, row); !wh.isEmpty()) {
        m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT ShelfCode FROM ZQItemWarehouse WHERE ItemCode = %1 AND WHCode = %2)")
                                   .arg(ZQQuote(item), ZQQuote(wh)));
    }
    return true;
}

void CICStockDocForm::unitListFilter(int row)
{
    const QString item = m_grid->GetData(m_lines.item, row).trimmed();
    if (!item.isEmpty() && item != QLatin1String("."))
        m_grid->SetComboFilter(ItemUnitListFilter(DataSource(), item));
}

// There are two ways through. Without the company's lot check, the needs of all lines are
// collected and tested together, and a line may stay without a lot. With it, the needs list stays
// empty and each lot line is tested by itself in the second loop. When lots are not in use at all,
// nothing is written and the answer is true.
bool CICStockDocForm::checkLotsOut(const LotCols& c, int kind, const std::function<bool(int)>& goesOut,
                                   const std::function<void(int)>& editLot, QHash<int, double>* chosenValues)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const LineCols& l = m_lines;
    if (!app.IsLotMode)
        return true;
    const bool lotCheck = ZQItemDocCompanyInt(ds, "LotStatus") == 1;
    // Without the lot check the program takes the lots of a line naming none:
    // those at its place must hold its goods.
    QList<ZQSideLots::Need> needs;
    for (int row = 0; !lotCheck && row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(l.item, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || !goesOut(row) || ZQItemDocInt(ds, item, "StockType") == 1
            || ZQItemDocInt(ds, item, "CostType") != 1)
            continue;
        // A lot text counts just when it has exactly four fields separated by tabs. An empty
        // hidden column splits into one field and so means no lot named.
        const QStringList parts = m_grid->GetShadowData(c.lotText, row).split(QLatin1Char('\t'));
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        // The sign is dropped, so a line that goes out with a negative quantity still asks for
        // goods: -5 needs 5.
        needs << ZQSideLots::Need{row, item, lineCode(l.wh, row), lineCode(l.shelf, row),
                                  std::fabs(baseQty(item, lineCode(l.unit, row), MoneyValue(m_grid->GetData(l.qty, row), app.QtyPoint))),
                                  !lot.isEmpty(), lot};
    }
    QList<double> values;
    if (!RefuseUncoveredLots(needs, kind, [&](int row) { m_grid->Select(l.item, row); }, &values))
        return false;
    // The values stand in the order of the needs, not of the grid rows, so the row is taken from
    // the need. A missing value is entered as 0. The map is not emptied first, so the caller
    // should pass a fresh one.
    for (int i = 0; chosenValues && i < needs.size(); ++i)
        if (!needs[i].named && Lots.ChoosesLot(needs[i].item))
            chosenValues->insert(needs[i].row, values.value(i));
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(l.item, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || !goesOut(row) || ZQItemDocInt(ds, item, "StockType") == 1
            || ZQItemDocInt(ds, item, "CostType") != 1)
            continue;
        const double qty = baseQty(item, lineCode(l.unit, row), MoneyValue(m_grid->GetData(l.qty, row), app.QtyPoint));
        const QStringList parts = m_grid->GetShadowData(c.lotText, row).split(QLatin1Char('\t'));
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        if (!lotCheck) {
            // An empty lot is written as well, which removes a number left in the hidden column
            // from an earlier run.
            m_grid->SetShadowData(lot, c.lotNumber, row);
            continue;
        }
        // It returns false so that a test can refuse in one statement. The check ends there even
        // if the user picks a lot in the dialog, and has to be run again from the start.
        auto lotRefusal = [&](const QString& text) {
            ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->Select(l.item, row);
            editLot(row);
            return false;
        };
        if (lot.isEmpty())
            return lotRefusal(lineText(row, l.item, {QStringLiteral("NOT_SET_LOT")}, true));
        // The place is compared with the one editLineLotOut kept when the lot was chosen. A lot
        // picked at warehouse W1 is refused once the line is moved to W2, since the quantity in
        // its text belongs to W1. Upper and lower case do not matter.
        if (lineCode(l.wh, row).compare(m_grid->GetShadowData(c.lotWH, row), Qt::CaseInsensitive) != 0
            || lineCode(l.shelf, row).compare(m_grid->GetShadowData(c.lotShelf, row), Qt::CaseInsensitive) != 0)
            return lotRefusal(lineText(row, l.item, {QStringLiteral("CHANG_WH_SHELF"), QStringLiteral("SPECIF_NEWLOT")}, true));
        // The second field is the quantity the lot holds, compared in the base unit. A lot was
        // named, so the text has four fields and the index exists. The margin of 0.005 absorbs
        // rounding: with 50 in the lot, 50.004 passes and 50.01 is refused.
        if (qty > MoneyValue(parts[1], app.QtyPoint) + 0.005) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lot, ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST"))),
                              ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
        m_grid->SetShadowData(lot, c.lotNumber, row);
    }
    return true;
}

// The dialog gets the quantity in the base unit, the measure checkLotsOut later uses against the
// lot. On cancel the three hidden columns keep their values.
bool CICStockDocForm::editLineLotOut(int row, int lotText, int lotWH, int lotShelf)
{
    const LineCols& l = m_lines;
    const QString item = m_grid->GetData(l.item, row).trimmed();
    CLIBDlgLotOut dlg(this);
    dlg.m_DocNo = m_number ? m_number->GetData().trimmed() : QString();
    dlg.m_DocDate = docDateStored(m_dateId);
    dlg.m_IsNewDocument = IsNewRecord() ? 1 : 0;
    dlg.m_ItemCode = item;
    dlg.m_WHCode = lineCode(l.wh, row);
    dlg.m_ShelfCode = lineCode(l.shelf, row);
    dlg.m_LineQty = baseQty(item, lineCode(l.unit, row), MoneyValue(m_grid->GetData(l.qty, row), ZQApp().QtyPoint));
    dlg.m_LotText = m_grid->GetShadowData(lotText, row);
    if (dlg.DoModal() != IDOK)
        return false;
    m_grid->SetShadowData(dlg.m_LotText, lotText, row);
    // The place is stored together with the lot text. If one were written without the other,
    // checkLotsOut would refuse a lot just chosen or accept one from another place.
    m_grid->SetShadowData(lineCode(l.wh, row), lotWH, row);
    m_grid->SetShadowData(lineCode(l.shelf, row), lotShelf, row);
    return true;
}

int CICStockDocForm::keysMenu(const QPoint& at, std::initializer_list<const char*> keys)
{
    QStringList texts;
    for (const char* k : keys)
        texts << ZQRes(QString::fromLatin1(k));
    // The menu opens up and to the left of the point: 150 is its width, and its height is reckoned
    // at 17 a line plus 17. Three keys move it up by 17 * 3 + 17 = 68.
    CBComboPopup popup(at - QPoint(150, 17 * int(texts.size()) + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), texts);
    return ZQUi().DoModal(&popup) == IDOK ? popup.GetSelIndex() : -1;
}

void CICStockDocForm::filterHeaderShelves(int whId, int shelfId)
{
    auto* shelf = GetDlgItemT<CBMergeEdit>(shelfId);
    if (!shelf)
        return;
    // The warehouse is read when the list opens, so a later change of it takes effect without
    // further wiring. An empty warehouse clears the filter and lists all shelves. Both paths
    // return false, which leaves the opening of the list to the field.
    shelf->SetNotifyHandler([this, whId](CBMergeEdit* field, int code) {
        if (code != FN_LOOKUP && code != FN_DROPDOWN)
            return false;
        const QString wh = headerCode(whId);
        field->SetComboFilter(wh.isEmpty() ? QString() : QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        return false;
    });
}

bool CICStockDocForm::lineToolKey(QKeyEvent* e, const LineTools& tools)
{
    const int row = m_grid->GetSelectRow();
    // Other modifiers are masked out and the rest is compared exactly, so Ctrl+Shift+F8 is not
    // taken as Shift+F8. PageDown and Home do not look at the modifiers.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // An empty tool gives false, so the key stays with the form and is not swallowed without
    // effect.
    auto run = [row](const std::function<void(int)>& tool) {
        if (!tool)
            return false;
        tool(row);
        return true;
    };
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (!tools.toLines)
            return false;
        m_grid->Select(0, 0);
        return true;
    case Qt::Key_F8: return m == Qt::ShiftModifier && run(tools.oppositeUnit);
    case Qt::Key_F9:
        return (m == Qt::ShiftModifier && run(tools.lots)) || (m == Qt::ControlModifier && run(tools.serials));
    case Qt::Key_F2: return m == Qt::ControlModifier && run(tools.balance);
    case Qt::Key_Home:
        // With the back-date check switched off the key is handed back, so Home keeps its usual
        // meaning in the grid.
        if (!tools.backDated || ZQAppDocSettings().isNoStockReword != 0 || ZQApp().ItemWarehouseRestriction == 0)
            return false;
        checkStockBackDate(true);
        return true;
    default: return false;
    }
}

void CICStockDocForm::lineListFilter(int col, int row)
{
    if (col == m_lines.unit)
        unitListFilter(row);
    else
        placeListFilter(col, row);
}

void CICStockDocForm::enterToLines(int remarkId)
{
    QWidget* remark = GetDlgItem(remarkId);
    if (!remark)
        return;
    remark->installEventFilter(new ZQKeyHook(remark, [this](QKeyEvent* e) {
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() != Qt::NoModifier)
            return false;
        m_grid->Select(0, 0);
        m_grid->setFocus();
        return true;
    }));
}

void CICStockDocForm::pickFieldFrom(int fieldId, const char* configKey)
{
    auto* field = GetDlgItemT<CBMergeEdit>(fieldId);
    if (!field)
        return;
    // The key is copied because the handler runs long after this call, when the caller's pointer
    // may no longer be valid.
    const QString key = QString::fromLatin1(configKey);
    field->SetNotifyHandler([this, fieldId, key](CBMergeEdit* f, int code) {
        if (code != FN_LOOKUP)
            return false;
        CExQList list(this);
        CQRowset rs(DataSource());
        if (list.Browse2(rs, key) && !rs.IsEOF()) {
            f->SetData(rs.GetFieldValue("Code"));
            GotoDlgCtrl(fieldId);
        }
        // The lookup counts as handled even when the user picked nothing, so the field does not go
        // on with a lookup of its own. On cancel its code stays as it was.
        return true;
    });
}

// --- what the forms' lines share ---------------------------------------------------------------

void ZQLineCodesToShadows(CBInputListWnd& grid, int row, int first, std::span<const char* const> codes, const CQRowset& line)
{
    for (int s = 0; s < int(codes.size()); ++s)
        grid.SetShadowData(line.GetFieldValue(codes[s]), first + s, row);
}

// With header codes given, a line whose department, allocation or project is blank is saved with
// the header's code, and its own code wins otherwise. Without them the line's text is added as it
// stands.
void ZQAddLineCodes(ZQSideFields& fields, const CBInputListWnd& grid, int row, int first, std::span<const char* const> codes,
                    const ZQHeaderCodes* orHeader)
{
    for (int s = 0; s < int(codes.size()); ++s) {
        const QString name = QString::fromLatin1(codes[s]), own = grid.GetShadowData(first + s, row);
        // This one is a quantity among codes, so it is added as a number and not as text.
        if (name == QLatin1String("OppositeQty")) {
            fields.Add(name, MoneyValue(own, ZQApp().QtyPoint));
            continue;
        }
        const QString* header = nullptr;
        if (orHeader && name == QLatin1String("DepartCode"))
            header = &orHeader->depart;
        else if (orHeader && name == QLatin1String("AllocateCode"))
            header = &orHeader->allocate;
        else if (orHeader && name == QLatin1String("ProjectCode"))
            header = &orHeader->project;
        if (header)
            fields.Add(name, own.trimmed().isEmpty() ? *header : own.trimmed());
        else
            fields.Add(name, own);
    }
}

// The three hidden columns must lie side by side in the order department, allocation, project. A
// code the line already has is kept, and an empty header code writes nothing.
void ZQHeaderCodesIntoLine(CBInputListWnd& grid, int row, int first, const ZQHeaderCodes& header)
{
    const QString* codes[] = {&header.depart, &header.allocate, &header.project};
    for (int i = 0; i < 3; ++i)
        if (grid.GetShadowData(first + i, row).isEmpty() && !codes[i]->isEmpty())
            grid.SetShadowData(*codes[i], first + i, row);
}

// A line code equal to the header's is emptied, so the line follows the header again when it is
// saved through ZQAddLineCodes. With header department D1, a line with D1 is cleared and a line
// with D2 keeps its own. Run it while the header still shows the codes the lines were saved under,
// since after a change they no longer match.
void ZQLineCodesFollowHeader(CBInputListWnd& grid, int first, const ZQHeaderCodes& header)
{
    const QString* codes[] = {&header.depart, &header.allocate, &header.project};
    for (int row = 0; row < grid.GetRecordCount(); ++row)
        for (int i = 0; i < 3; ++i)
            if (!codes[i]->trimmed().isEmpty() && grid.GetShadowData(first + i, row).trimmed() == codes[i]->trimmed())
                grid.SetShadowData(QString(), first + i, row);
}

// The order of the selected columns is the order of the hidden columns, so the two change
// together. For an empty or unknown item nothing is written and the earlier classes stay in the
// line.
void ZQItemClassesIntoLine(CBInputListWnd& grid, CQDataSource& ds, int row, int first, const QString& item)
{
    CQRowset rs(ds);
    if (item.isEmpty()
        || !rs.Open(QStringLiteral("SELECT CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode FROM ZQItem WHERE Code = ?"), {item})
        || rs.IsEOF())
        return;
    for (int i = 0; i < 5; ++i)
        grid.SetShadowData(rs.GetFieldValue(i + 1), first + i, row);
}

// Both bounds are included, and a last hidden column of -1 leaves the hidden columns alone. The
// row itself stays in the grid.
void ZQEmptyLine(CBInputListWnd& grid, int row, int lastCol, int lastShadow)
{
    for (int c = 0; c <= lastCol; ++c)
        grid.SetData(QString(), c, row);
    for (int s = 0; s <= lastShadow; ++s)
        grid.SetShadowData(QString(), s, row);
}

// The name is looked up from the item code and not read from the stored line. Quantities and the
// other columns are left to the caller.
void ZQShowStoredLine(CBInputListWnd& grid, CQDataSource& ds, int row, const CQRowset& line, const ZQLineItemCols& cols)
{
    const QString item = line.GetFieldValue("ItemCode");
    grid.SetData(item, cols.item, row);
    grid.SetData(CICItemHelper(&ds).GetItemName(item), cols.name, row);
    grid.SetData(line.GetFieldValue("WHCode"), cols.wh, row);
    grid.SetData(line.GetFieldValue("ShelfCode"), cols.shelf, row);
    grid.SetData(line.GetFieldValue("UnitCode"), cols.unit, row);
}

bool ZQTakeSourceLines(CBInputListWnd& grid, CQRowset& lines, const QString& sourceNo, const QStringList& taken, int row,
                       const std::function<void(int row, const QString& lineNumber)>& fill)
{
    bool any = false;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const QString line = lines.GetFieldValue("LineNumber");
        if (taken.contains(sourceNo + QLatin1Char('\t') + line))
            continue;
        // One row is appended at a time and before fill writes into it, so the starting row must
        // not lie beyond the first free one.
        if (row >= grid.GetRecordCount())
            grid.AppendRow();
        fill(row++, line);
        any = true;
    }
    return any;
}

// A code without a name marks a line whose item has not been completed yet. A negative row,
// meaning no selection, answers false.
bool ZQItemLeftUnnamed(const CBInputListWnd& grid, int row, int itemCol, int nameCol)
{
    return row >= 0 && !grid.GetData(itemCol, row).trimmed().isEmpty() && grid.GetData(nameCol, row).isEmpty();
}

// The three single columns and the combined lot text are written from the same values, so they
// agree after loading. Code that changes one of them later has to change the other.
void ZQLotInToShadows(CBInputListWnd& grid, int row, int first, int lotText, const CQRowset& line)
{
    const QString lot = line.GetFieldValue("LotNumber"), expire = line.GetFieldValue("LotExpireDate"),
                  desc = line.GetFieldValue("LotMyDesc");
    grid.SetShadowData(lot, first, row);
    grid.SetShadowData(expire, first + 1, row);
    grid.SetShadowData(desc, first + 2, row);
    grid.SetShadowData(ZQLotInText(lot, expire, desc, row), lotText, row);
}

void ZQAddPackingRates(ZQSideFields& fields, CQDataSource& ds, const QString& item, const QString& unit, int decimals)
{
    // Both rates start at 1, and a rate of zero or less is replaced by 1 as well, so the line
    // carries a usable factor. Negative decimals mean no rounding, while 2 turns 0.3333 into 0.33.
    double r1 = 1, r2 = 1;
    GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
    auto rate = [decimals](double r) { return r > 0 ? (decimals >= 0 ? ZQRound(r, decimals) : r) : 1.0; };
    fields.Add(QStringLiteral("PackingRate1"), rate(r1));
    fields.Add(QStringLiteral("PackingRate2"), rate(r2));
}

int ZQLineBehindIndex(const ZQDocRoad& road, const CBInputListWnd& grid, int shadow, int row, int serverTime)
{
    const QString stored = grid.GetShadowData(shadow, row).trimmed();
    // A line that was already stored keeps its value when the document is edited, so a save does
    // not move it. A new document takes the server time even when its hidden column holds a value.
    return road.IsNew() || stored.isEmpty() ? serverTime : stored.toInt();
}

// The rows are tested in order and the first refusal ends the search. An empty text means that
// nothing stands against deleting. The text key is returned and not shown, so the message is up to
// the caller.
QString ZQSerialDeleteRefusal(CMyEspeciallyFormView& form, const CBInputListWnd& grid, int itemCol, int stockTypeShadow, int whShadow,
                              int shelfShadow)
{
    for (int row = 0; row < grid.GetRecordCount(); ++row) {
        if (grid.GetShadowData(stockTypeShadow, row).toInt() != 2)
            continue;
        const QString item = grid.GetData(itemCol, row).trimmed();
        if (!form.IsLineSerialStatusClear(item, row))
            return QStringLiteral("CANNOT_DELETE_SERIALSTATUS");
        if (form.IsLineSerialElsewhere(item, row, grid.GetShadowData(whShadow, row), grid.GetShadowData(shelfShadow, row)))
            return QStringLiteral("CANNOT_DELETE_SERIALWH");
    }
    return QString();
}

// The function just decides and deletes nothing: 1 means that all tests passed and the user said
// yes, 0 covers every refusal. The question comes last, so the user is not asked about a document
// that could not be deleted anyway.
int ZQConfirmVoucherDocDelete(CMyEspeciallyFormView& form, int docState, int dateId, const QString& storedDate)
{
    auto refuse = [&form](const char* key) {
        ZQUi().MessageBox(&form, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    if (docState == 1)
        return refuse("CANNOT_DELETE_DOCCONFIRM");
    if (docState == 2)
        return refuse("NOT_DELETE_ISCANCEL");
    if (form.IsPostGL(1))
        return refuse("CANNOT_DELETE_POSGL");
    // No message is shown from here for a closed period; the cursor goes to the date field.
    if (IsPeriodClosed(form.DataSource(), storedDate, false)) {
        form.GotoDlgCtrl(dateId);
        return 0;
    }
    if (form.IsNewRecord() || form.CurrentKey().isEmpty())
        return refuse("CANNOT_DELETE_DOCNO");
    return ZQUi().MessageBox(&form, ZQRes(QStringLiteral("WANT_DELETE_ITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// Missing serial numbers are tested before their count, so a line with none gets its own text and
// not the one about an unequal number. The result is a string literal that nobody has to free, or
// null when the serials match.
const char* ZQSerialShortfall(CMyEspeciallyFormView& form, const QString& item, int row, double qty)
{
    if (!form.HasLineSerials(item, row))
        return "NOT_SPECIFY_SERIAL";
    if (!form.IsLineSerialCountEqual(item, row, qty))
        return "SPECIFY_NOTEQUAL_SERIAL";
    return nullptr;
}

QString ZQPrintedLot(CMyEspeciallyFormView& form, const CQRowset& line, const QString& docNo, int lotKind, bool firstPart)
{
    const QString lot = ZQApp().IsLotMode ? line.GetFieldValue("LotNumber")
                                          : form.GetLineLotNumber(docNo, line.GetFieldValue("ItemCode"),
                                                                  line.GetFieldValueInt(QStringLiteral("LineNumber")), lotKind);
    // With firstPart set, "A12/3" prints as "A12". A lot without a slash prints whole.
    return firstPart ? lot.section(QLatin1Char('/'), 0, 0) : lot;
}

void ZQPrintDocLines(CMyEspeciallyFormView& form, CZQTableItem* item, const QString& lineTable, const QString& docNo,
                     const ZQItemColumnRule& own)
{
    // After the form's own rule, the names of the item's classification and
    // the running row number of the printed lines.
    int order = 0;
    // The form's rule comes first and can override the other columns, ORDER included. The
    // references it captures stay valid because the lines are filled in before this function
    // returns.
    const ZQItemColumnRule rule = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        if (own && own(v, line, itemRow, value))
            return true;
        if (v == QLatin1String("ORDER")) {
            // The counter advances each time the column is asked for, so numbers run without gaps
            // even where stored line numbers have them.
            value = QString::number(++order);
            return true;
        }
        return ZQItemClassColumnValue(v, line, itemRow, value);
    };
    CQRowset all(form.DataSource());
    // A table name cannot be a query parameter, so it is put into the text and has to be a fixed
    // name from the caller. If the query fails, no lines are filled in.
    if (all.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber").arg(lineTable), {docNo}))
        form.FillPrintItemLines(item, all, rule);
}

// Deleting first leaves one entry for a document and type however often it is queued. Finding
// nothing to delete is no failure, since just a negative result counts as one, but the insert must
// report exactly one row.
bool ZQQueueProcessDoc(CQDataSource& ds, const QString& docNo, int docType)
{
    if (ds.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = ?"), {docNo, docType}) < 0)
        return false;
    return ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, ?)"), {docNo, docType}) == 1;
}
