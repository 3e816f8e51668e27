// The partners' period states of the books check (ZQBooksCheck.h): each
// customer's and supplier's stored balance at a period's end against what
// its card held on that day.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "CZQProcess.h"

#include <QHash>

namespace ZQBooksCheckDetail {

// A state the debt recalculation wrote is the card's figure at the period's
// end, by the card's rule (home money where foreign money is kept). A state
// that documents saved since have left behind is stale, not broken (the
// year end says so before it carries it); one that holds what the partner's
// documents leave in their own money, where that is not the card's figure,
// was written in the wrong money.
void periodStates(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    const QString side = suppliers ? QStringLiteral("AP") : QStringLiteral("AR");
    const QString states = QStringLiteral("ZQ%1PeriodState").arg(side);
    if (!hasColumns(db, states, {QStringLiteral("PeriodNo"), side + QStringLiteral("Code"), QStringLiteral("EndAmount")})
        || !hasColumns(db, QStringLiteral("ZQPeriod"), {QStringLiteral("PeriodNo"), QStringLiteral("StopDate")}))
        return;
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT s.PeriodNo, p.StopDate, s.%1Code, COALESCE(s.EndAmount, 0) FROM %2 s JOIN ZQPeriod p"
                              " ON p.PeriodNo = s.PeriodNo WHERE p.StopDate IS NOT NULL ORDER BY s.PeriodNo, s.%1Code")
                   .arg(side, states),
               QString(), rows)) {
        cannot(db, states, broken);
        return;
    }
    QHash<QString, QHash<QString, double>> home, own; // by stop date, then code
    for (const QStringList& r : std::as_const(rows)) {
        const QString stop = r.at(1).trimmed(), code = r.at(2).trimmed();
        if (!home.contains(stop)) {
            QHash<QString, double> card, byMoney, mixed;
            if (!CZQProcess::PartnerStatesAt(db, suppliers, stop, card, digits)
                || !CZQProcess::PartnerBalancesByCurrency(db, suppliers, stop, byMoney)) {
                cannot(db, QStringLiteral("the %1 states of %2").arg(side, stop), broken);
                return;
            }
            for (auto it = byMoney.cbegin(); it != byMoney.cend(); ++it)
                mixed[it.key().section(QLatin1Char('\t'), 0, 0).trimmed()] += it.value();
            home.insert(stop, card);
            own.insert(stop, mixed);
        }
        const double kept = ZQRound(r.at(3).toDouble(), digits);
        const double card = ZQRound(home[stop].value(code), digits), documents = ZQRound(own[stop].value(code), digits);
        if (!ZQMoneyEqual(kept, card) && ZQMoneyEqual(kept, documents))
            broken << QStringLiteral("%1 %2 period %3: state %4 in its documents' own money, the card's %5")
                          .arg(suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"), code, r.at(0).trimmed())
                          .arg(kept, 0, 'f', digits)
                          .arg(card, 0, 'f', digits);
    }
}

} // namespace ZQBooksCheckDetail
