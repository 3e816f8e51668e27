// What a supplier's note of a price tells the clerk of the stock it revalues.

#include "ZQNoteForm.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"

#include <vector>

void ZQNoteForm::OnCommitted(ZQDocRoad& road)
{
    m_priceNotice.clear();
    // A supplier's note of a price moves no goods: what it adds to (or takes
    // off) an item kept at its average goes into the value of what is on
    // hand on its day. Goods already used or sold keep what they cost, so a
    // note on goods mostly gone lands on the few left, or with none left on
    // the next goods that come in: the status line names the figures.
    if (road.Work() != ZQRoadWork::Save || m_kind.side->customer || MovesGoods())
        return;
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT s.ItemCode, SUM(s.TempQty * COALESCE(s.PackingRate1, 1) / COALESCE(s.PackingRate2, 1)),"
                                " SUM(s.HomeAmount) FROM %1 s JOIN ZQItem i ON i.Code = s.ItemCode WHERE s.DocNo = ? AND i.CostType = 0"
                                " GROUP BY s.ItemCode ORDER BY s.ItemCode")
                     .arg(QLatin1String(m_kind.lines)),
                 {road.DocNo()}))
        return;
    QStringList said;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(1).trimmed();
        const double named = rs.GetFieldValueDouble(2), amount = rs.GetFieldValueDouble(3);
        std::vector<ZQStockBalance> at;
        if (item.isEmpty() || ZQRound(amount, app.AmountPoint) == 0 || !ZQStockAtDate(ds, item, road.DocDate(), at))
            continue;
        double onHand = 0;
        for (const ZQStockBalance& b : at)
            onHand += b.qty;
        if (ZQRound(onHand - named, app.QtyPoint) >= 0)
            continue;
        said << ZQRes(QStringLiteral("NOTE_PRICE_INTO_STOCK_LEFT"))
                    .arg(MoneyType(m_kind.credit ? -amount : amount, app.AmountPoint), item, MoneyType(std::max(onHand, 0.0), app.QtyPoint),
                         MoneyType(named, app.QtyPoint));
    }
    m_priceNotice = said.join(QStringLiteral("  "));
}
