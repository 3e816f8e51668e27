// The lines the sales order makes itself (the parts of an item set, the free
// goods of a promotion) and the stock checks of its lines: the warehouse's
// stock when a quantity is keyed, the stock-balance dialog, and the stock at
// the order's date when it is dated in the past.

#include "CBILLFrmSaleOrder.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgShowBalance.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQPromotion.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQStockRequest.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QSet>

namespace {

const QString kFreeMark = QStringLiteral("Y");

// One request for the stock of every item at the date ("YYYY/MM/DD"), and
// the wait for its answer; false when it never came ("STOCK_NOTCOMPLETE").
bool requestStockAtDate(CQDataSource& ds, const QString& session, const QString& date, const QStringList& items)
{
    QString request = QStringLiteral("$ZQItem.Code");
    for (const QString& item : items)
        request += QStringLiteral("!!!") + item.toUpper();
    if (ds.Execute(QStringLiteral("INSERT INTO FunctionStock (SessionId, FunctionId, ItemCode, IsFinish, FinalDate) VALUES (?, ?, ?, 0, ?)"),
                   {session, kFunctionStockAtDate, request, date})
        < 0)
        return false;
    auto finished = [&] {
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT IsFinish FROM FunctionStock WHERE SessionId = ? AND ItemCode = ?"), {session, request})
               && !rs.IsEOF() && rs.GetFieldValueInt(1) != 0;
    };
    // Without the service the program answers itself.
    if (ZQStockInProcess() && !ds.InUnitOfWork() && !ZQProcessServiceRunning(ds)) {
        ZQAnswerStockRequests(ds, session);
        if (finished())
            return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    for (int poll = 0; poll < kStockRequestPolls && !done; ++poll) {
        ZQDefaultStockClock().Wait(1000);
        done = finished();
    }
    QApplication::restoreOverrideCursor();
    if (!done)
        ZQUi().MessageBox(nullptr, ZQRes(QStringLiteral("STOCK_NOTCOMPLETE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    return done;
}

} // namespace

// --- item sets -------------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::ExplodeItemSet(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString set = m_grid->GetData(ColItem, row).trimmed();
    const bool was = m_entering;
    m_entering = true;
    // A set carries no price of its own: its parts do.
    if (cell(ColQty, row) <= 0) {
        m_grid->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
        m_grid->SetData(QStringLiteral("-"), ColPrice, row);
        m_grid->SetData(QStringLiteral("-"), ColAmount, row);
        m_grid->SetData(QString(), ColSend, row);
    }
    m_entering = was;
    // The parts come only when the set is the last line typed.
    if (row + 1 < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row + 1).trimmed().isEmpty())
        return;
    const QList<ZQSetComponent> parts = ZQSaleSetComponents(ds, set);
    int at = row + 1;
    for (const ZQSetComponent& c : parts) {
        m_entering = true;
        if (at >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        else
            m_grid->InsertRow(at);
        m_grid->SetData(c.item, ColItem, at);
        m_grid->SetData(c.unit, ColUnit, at);
        m_grid->SetData(XMoneyFormat(c.qty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, at);
        m_grid->SetData(QString::number(comboIndex(IDC_SENDCOND)), ColSend, at);
        m_grid->SetShadowData(set, ShItemSet, at);
        m_entering = was;
        SetItem(at);
        PriceLine(at, ColQty);
        RecomputeLine(at, ColQty);
        m_grid->Redraw();
        m_grid->Select(ColItem, at);
        showLineStatus(at);
        double price = cell(ColPrice, at);
        if (!listCode(IDC_CURRENCY).isEmpty() && exchangeRate() > 0)
            price = ZQRound(price * exchangeRate(), app.PricePoint);
        if (companyOption("PriceWarning") == 1 && price != 0
            && GetItemUnitCost(ds, c.item, c.unit, price, lineCode(ColWH, at), ZQAppDocSettings()))
            ZQUi().MessageBox(this, ZQRes("SET_SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        ++at;
    }
    m_grid->Select(ColItem, at);
}

void CBILLFrmSaleOrder::FollowSetQuantity(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString set = m_grid->GetData(ColItem, row).trimmed();
    const double sets = cell(ColQty, row);
    for (int r = row + 1; r < m_grid->GetRecordCount() && !m_grid->GetShadowData(ShItemSet, r).trimmed().isEmpty(); ++r) {
        const double per = ZQSaleSetComponentQty(ds, set, m_grid->GetData(ColItem, r).trimmed(), lineCode(ColUnit, r));
        const bool was = m_entering;
        m_entering = true;
        m_grid->SetData(MoneyType(per * sets, app.QtyPoint), ColQty, r);
        m_entering = was;
        RecomputeLine(r, ColQty);
    }
}

// --- free goods ------------------------------------------------------------------------------------------

bool CBILLFrmSaleOrder::IsFreeLine(int row) const
{
    return !m_grid->GetShadowData(ShMasterLine, row).trimmed().isEmpty()
           && m_grid->GetData(ColMark, row).trimmed().compare(kFreeMark, Qt::CaseInsensitive) == 0;
}

void CBILLFrmSaleOrder::ApplyFreeGoods(const QString& item, int row)
{
    CZQSWinApp& app = ZQApp();
    if (PricingSettings().promotionMode == 0 || row < 0 || row >= m_grid->GetRecordCount()
        || m_grid->GetData(ColMark, row).trimmed().compare(kFreeMark, Qt::CaseInsensitive) == 0)
        return;
    const QString unit = lineCode(ColUnit, row);
    const double qty = MoneyValue(QString(m_grid->GetData(ColQty, row)).remove(QLatin1Char(',')), app.QtyPoint);
    int existing = -1;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString master = m_grid->GetShadowData(ShMasterLine, r).trimmed();
        if (!master.isEmpty() && master.toInt() == row)
            existing = r;
    }
    CZQPromotionList list(DataSource());
    const std::unique_ptr<CZQPromotionObj> promo =
        list.getProductPromotion(GetDlgItemText(IDC_ARCODE).trimmed(), item, unit, qty, storedDate(IDC_DOCDATE));
    if (!promo) {
        // A free line stays as it was once its paid line no longer earns
        // it: the clerk is told, to change or delete it where it should go.
        if (existing >= 0)
            SetStatusBarText(ZQRes(QStringLiteral("PROMOTION_FREE_LINE_KEPT"))
                                 .arg(existing + 1)
                                 .arg(m_grid->GetData(ColItem, existing).trimmed())
                                 .arg(row + 1)
                                 .arg(item));
        return;
    }
    const QString code = promo->getAttribute(QStringLiteral("code"));
    const int type = promo->promotionType();
    if (type == 2 || type == 4) {
        // The line's price or discount is the promotion's; it is not asked again.
        m_grid->SetData(kFreeMark, ColMark, row);
        return;
    }
    if (type != 0 && type != 1)
        return;
    const QString freeItem = promo->getAttribute(QStringLiteral("focitemcode")).trimmed();
    const double freeQty =
        promo->getAttributeDouble(type == 0 ? QStringLiteral("focqty") : QStringLiteral("MultiFocQty"), app.QtyPoint);
    const QString freeUnit = promo->getAttribute(QStringLiteral("focunitcode")).trimmed();
    const bool was = m_entering;
    m_entering = true;
    int at = existing;
    if (at < 0) {
        at = row + 1;
        if (at >= m_grid->GetRecordCount()) {
            m_grid->AppendRow();
        } else {
            m_grid->InsertRow(at);
            // The free lines below keep pointing at their own paid lines.
            for (int r = at + 1; r < m_grid->GetRecordCount(); ++r) {
                const QString master = m_grid->GetShadowData(ShMasterLine, r).trimmed();
                if (!master.isEmpty() && master.toInt() >= at)
                    m_grid->SetShadowData(QString::number(master.toInt() + 1), ShMasterLine, r);
            }
        }
    }
    m_grid->SetData(freeItem, ColItem, at);
    m_grid->SetData(freeUnit, ColUnit, at);
    m_grid->SetData(XMoneyFormat(freeQty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, at);
    for (int c : {ColPrice, ColDiscount, ColAmount})
        m_grid->SetData(QString(), c, at);
    m_grid->SetData(kFreeMark, ColMark, at);
    m_grid->SetShadowData(code, ShPromotion, row);
    m_grid->SetShadowData(code, ShPromotion, at);
    m_grid->SetShadowData(QString::number(row), ShMasterLine, at);
    m_entering = was;
    SetItem(at);
    // Free goods are given, not sold: the line carries no price.
    m_entering = true;
    for (int c : {ColPrice, ColDiscount})
        m_grid->SetData(QString(), c, at);
    m_entering = was;
    RecomputeLine(at, ColQty);
    m_grid->Redraw();
}

// --- stock of the lines ----------------------------------------------------------------------------------

void CBILLFrmSaleOrder::showLineStatus(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String(".")) {
        SetDlgItemText(IDC_INFO, QString());
        return;
    }
    SetDlgItemText(IDC_INFO, FormatItemStockBalance(DataSource(), item, row, lineCode(ColUnit, row), cell(ColQty, row),
                                                    cell(ColPrice, row), XTodayShown(), StockSession(), ZQAppDocSettings()));
}

double CBILLFrmSaleOrder::oldBaseQty(int row) const
{
    QString oldUnit = m_grid->GetShadowData(ShOldUnit, row).trimmed();
    return ConvertToBaseUnitQty(DataSource(), m_grid->GetData(ColItem, row).trimmed(), oldUnit,
                                MoneyValue(m_grid->GetShadowData(ShOldQty, row), ZQApp().QtyPoint), ZQApp().QtyPoint);
}

bool CBILLFrmSaleOrder::lineHasStock(int row, bool existsOnly)
{
    CQDataSource& ds = DataSource();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    return GetWarehouseStockQty(ds, item, lineCode(ColWH, row), lineCode(ColShelf, row), lineCode(ColUnit, row),
                                cell(ColQty, row), existsOnly, oldBaseQty(row), StockSession(), GetDlgItemText(IDC_DOCDATE),
                                ZQAppDocSettings())
           != 0;
}

bool CBILLFrmSaleOrder::keepShortLine(const QString& question, int row)
{
    // Yes shows the stock; the line stands only when a pack was split there.
    if (ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES
        && ShowStockBalance(ColQty, row) == 1)
        return true;
    const bool was = m_entering;
    m_entering = true;
    m_grid->SetData(QString(), ColQty, row);
    m_grid->SetData(QString(), ColAmount, row);
    m_entering = was;
    RecomputeLine(row, ColQty);
    return false;
}

bool CBILLFrmSaleOrder::QuantityStockCheck(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // A line of a quotation takes no more than the quotation has left.
    const QString quotation = m_grid->GetShadowData(ShRefDocNo, row).trimmed();
    const int refType = m_grid->GetShadowData(ShRefType, row).trimmed().isEmpty() ? int(kRefQuotation)
                                                                                  : m_grid->GetShadowData(ShRefType, row).toInt();
    if (!quotation.isEmpty() && refType == kRefQuotation && companyOption("SONoEditQty") == 1) {
        double qty = cell(ColQty, row);
        if (CheckQuotationRemainQty(quotation, item, lineCode(ColUnit, row), qty)) {
            const bool was = m_entering;
            m_entering = true;
            m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
            m_entering = was;
            RecomputeLine(row, ColQty);
        }
        return true;
    }
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    const int mode = app.ItemWarehouseRestriction;
    if ((mode == 0 && m_grid->GetShadowData(ShStockProcess, row).toInt() != 1) || type == 1 || type == 7
        || item == QLatin1String("."))
        return true;
    bool resolved = true;
    if (mode == 2) {
        if (!lineHasStock(row, false)) {
            resolved = keepShortLine(ZQRes("STOCK_NOT_ENOUGH"), row);
        } else {
            // Every line of the item in the warehouse (and shelf) together.
            const bool byShelf = companyOption("IsItemRemainQty") == 1;
            const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
            double sum = 0, oldSum = 0;
            QStringList sameUnit;
            for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
                if (m_grid->GetShadowData(ShItemType, r).trimmed() == QLatin1String("1")
                    || m_grid->GetData(ColItem, r).trimmed() != item || lineCode(ColWH, r) != wh
                    || (byShelf && lineCode(ColShelf, r) != shelf))
                    continue;
                QString u = lineCode(ColUnit, r);
                sum += ConvertToBaseUnitQty(ds, item, u, cell(ColQty, r), app.QtyPoint);
                oldSum += oldBaseQty(r);
                if (lineCode(ColUnit, r) == unit)
                    sameUnit << QString::number(r + 1);
            }
            if (!GetWarehouseStockQty(ds, item, wh, shelf, GetBaseUnitCode(ds, item, unit), sum, false, oldSum, StockSession(),
                                      GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings()))
                resolved = keepShortLine(QStringLiteral("%1 %2 %3 %4 \n%5")
                                             .arg(ZQRes("ITEM_DUPLICATE"), ZQRes("LIST_AT"), sameUnit.join(QStringLiteral(", ")),
                                                  ZQRes("ITEM_NOT_ENOUGH"), ZQRes("STOCK_NOT_MOVEMENT")),
                                         row);
        }
    } else if (mode == 1 && !lineHasStock(row, true)) {
        resolved = keepShortLine(ZQRes("STOCK_NOT_MOVEMENT"), row);
    }
    if (!resolved)
        return false;
    PriceLine(row, ColQty);
    RecomputeLine(row, ColQty);
    return true;
}

bool CBILLFrmSaleOrder::SubtractStockCheck(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (m_grid->GetShadowData(ShStockProcess, row).toInt() != 1 || item.isEmpty() || item == QLatin1String("."))
        return true;
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    if (type == 1 || type == 7)
        return true;
    QString unit = lineCode(ColUnit, row);
    const double qty = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
    if (GetWarehouseStockQty(ds, item, lineCode(ColWH, row), lineCode(ColShelf, row), unit, qty, false, oldBaseQty(row),
                             StockSession(), GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings()))
        return true;
    ZQUi().MessageBox(this,
                      QStringLiteral("%1 [%2] %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("CANNOT_SUBTRACT")),
                      ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CBILLFrmSaleOrder::MarkerStockCheck(int row)
{
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (app.ItemWarehouseRestriction == 0 || m_grid->GetShadowData(ShItemType, row).toInt() == 1 || item == QLatin1String("."))
        return;
    bool shortLine = false;
    const char* question = "STOCK_NOT_ENOUGH";
    if (app.ItemWarehouseRestriction == 2) {
        shortLine = comboIndex(IDC_DOCTYPE) != 1 && !lineHasStock(row, false);
    } else if (app.ItemWarehouseRestriction == 1) {
        shortLine = !lineHasStock(row, true);
        question = "STOCK_NOT_MOVEMENT";
    }
    if (shortLine && !keepShortLine(ZQRes(question), row))
        m_grid->SetEditAccepted(false);
}

void CBILLFrmSaleOrder::OnDocTypeChange()
{
    CZQSWinApp& app = ZQApp();
    if (comboIndex(IDC_DOCTYPE) != 0 || app.ItemWarehouseRestriction == 0)
        return;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || m_grid->GetShadowData(ShItemType, row).toInt() == 1)
            continue;
        const bool existsOnly = app.ItemWarehouseRestriction == 1;
        bool resolved = true;
        if (!lineHasStock(row, existsOnly)) {
            const QString question = QStringLiteral("%1[%2]  %3  %4\n%5")
                                         .arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT"))
                                         .arg(row + 1)
                                         .arg(ZQRes(existsOnly ? "STOCK_NOT_MOVEMENT" : "STOCK_NOT_ENOUGH"));
            resolved = ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES
                       && ShowStockBalance(ColQty, row) == 1;
        }
        PriceLine(row, ColQty);
        RecomputeLine(row, ColQty);
        if (!resolved) {
            const bool was = m_entering;
            m_entering = true;
            m_grid->SetData(QString(), ColQty, row);
            m_grid->SetData(QString(), ColAmount, row);
            m_entering = was;
            RecomputeLine(row, ColQty);
        }
    }
}

int CBILLFrmSaleOrder::ShowStockBalance(int, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return 0;
    CMyDlgShowBalance dlg(this);
    dlg.ItemCode = item;
    dlg.WHCode = lineCode(ColWH, row);
    dlg.ShelfCode = lineCode(ColShelf, row);
    dlg.UnitCode = lineCode(ColUnit, row);
    dlg.NeedQty = m_grid->GetData(ColQty, row);
    dlg.DisplayDate = GetDlgItemText(IDC_DOCDATE);
    dlg.RequestKey = StockSession();
    if (dlg.DoModal() != IDOK)
        return 0;
    if (dlg.IsSplitDone != 0)
        return 1;
    // The first stock row chosen takes this line, each further one a new line.
    bool first = true;
    const bool was = m_entering;
    m_entering = true;
    for (const _SELSTOCK_ITEM& pick : std::as_const(dlg.PickList)) {
        if (!first)
            m_grid->AppendRow();
        const int at = first ? row : m_grid->GetRecordCount() - 1;
        m_grid->SetData(QString(), ColQty, at);
        m_grid->SetData(pick.ItemCode, ColItem, at);
        m_grid->SetData(GetItemName(pick.ItemCode), ColName, at);
        m_grid->SetData(pick.WHCode, ColWH, at);
        m_grid->SetData(pick.ShelfCode, ColShelf, at);
        m_grid->SetData(pick.UnitCode, ColUnit, at);
        first = false;
    }
    m_entering = was;
    m_grid->Redraw();
    return 0;
}

// --- stock at a past date --------------------------------------------------------------------------------

bool CBILLFrmSaleOrder::isBackDated() const
{
    return m_grid->GetRecordCount() > 0
           && ZQIsPastDisplayDate(GetDlgItemText(IDC_DOCDATE), ZQDefaultStockClock().Today(), ZQApp().IsChristianYear != 0);
}

void CBILLFrmSaleOrder::forgetStockRequests()
{
    ZQForgetStockRequests(DataSource(), StockSession());
}

void CBILLFrmSaleOrder::CheckStockAtDate()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const bool byShelf = companyOption("IsItemRemainQty") == 1;
    // The items asked for: those whose stock is counted, sets and services left out.
    QStringList items;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || items.contains(item, Qt::CaseInsensitive))
            continue;
        if (app.ItemWarehouseRestriction == 0 && m_grid->GetShadowData(ShStockProcess, r).toInt() != 1)
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT StockType FROM ZQItem WHERE Code = ?"), {item}) || rs.IsEOF())
            continue;
        const int type = rs.GetFieldValueInt(1);
        if (type != 1 && type != 7)
            items << item;
    }
    if (items.isEmpty())
        return;
    if (!requestStockAtDate(ds, StockSession().toUpper(), storedDate(IDC_DOCDATE), items))
        return;
    // Each item once, at its first line: its lines of one warehouse (and shelf) together.
    QStringList lines, checked;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || checked.contains(item, Qt::CaseInsensitive)
            || ZQItemDocInt(ds, item, "StockType") == 1)
            continue;
        checked << item;
        const QString wh = lineCode(ColWH, r), shelf = lineCode(ColShelf, r);
        const bool multiUnit = ZQItemDocInt(ds, item, "UnitType") == 1;
        QString unit = lineCode(ColUnit, r);
        double total = 0;
        for (int k = r; k < m_grid->GetRecordCount(); ++k) {
            if (m_grid->GetData(ColItem, k).trimmed() != item || lineCode(ColWH, k) != wh
                || (byShelf && lineCode(ColShelf, k) != shelf))
                continue;
            QString u = lineCode(ColUnit, k);
            total += multiUnit ? ConvertToBaseUnitQty(ds, item, u, cell(ColQty, k), app.QtyPoint) : cell(ColQty, k);
            if (k == r)
                unit = u;
        }
        double stock = 0;
        CQRowset rs(ds);
        QString sql = QStringLiteral("SELECT COALESCE(SUM(StockQty), 0) FROM FunctionStockResult WHERE SessionId LIKE ?%1"
                                     " AND ItemCode = ? AND WHCode = ?")
                          .arg(QLatin1String(kZQLikeEscape));
        QVariantList params{ZQLikeStartsWith(StockSession().toUpper()), item.toUpper(), wh};
        if (byShelf) {
            sql += QStringLiteral(" AND Location = ?");
            params << shelf;
        }
        if (rs.Open(sql, params) && !rs.IsEOF())
            stock = rs.GetFieldValueDouble(1);
        if (stock < total) {
            const QString unitName = GetUnitName(ds, unit);
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(ZQRes("ITEMCODE"), item, ZQRes("STOCK_NOT_ENOUGHLIST"), ZQRes("OPENED_ITEM"),
                              QString::number(total, 'f', 2), unitName, ZQRes("BALANCE"), QString::number(stock, 'f', 2), unitName);
        }
    }
    if (!lines.isEmpty())
        ZQUi().MessageBox(this, lines.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

void CBILLFrmSaleOrder::OnDocDateChange()
{
    if (companyOption("IsNoStockReword") == 1 || !isBackDated())
        return;
    // Asked once per date: the answers of this date serve.
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM FunctionStock WHERE SessionId LIKE ?%1 AND FinalDate = ?")
                    .arg(QLatin1String(kZQLikeEscape)),
                {ZQLikeStartsWith(StockSession().toUpper()), storedDate(IDC_DOCDATE)})
        && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
        return;
    rs.Close();
    forgetStockRequests();
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_BACKDATE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckStockAtDate();
}

void CBILLFrmSaleOrder::OnCheckStockBack()
{
    if (companyOption("IsNoStockReword") == 1 || !isBackDated())
        return;
    forgetStockRequests();
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_TURNBACK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckStockAtDate();
}
