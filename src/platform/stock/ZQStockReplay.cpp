#include "ZQStockEngine.h"
#include "ZQStockEngineParts.h"
#include "ZQStockRunText.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <cmath>
#include <optional>
#include <limits>
#include <thread>

using namespace zqstock;

ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockStart* from)
{
    return replayItem(info, moves, from, nullptr);
}

ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockRunning& from)
{
    return replayItem(info, moves, &from.state, &from);
}

namespace zqstock {
bool samePlace(const ZQStockMovement& a, const ZQStockMovement& b)
{
    return a.docDate == b.docDate && (a.docDate.isEmpty()
                                      || (a.behindNull == b.behindNull && a.behind == b.behind && a.source == b.source
                                          && a.docNo == b.docNo && a.rowOrder == b.rowOrder));
}
} // namespace zqstock

bool ZQStockRunning::operator==(const ZQStockRunning& o) const
{
    auto costedOf = [](const ZQStockRunning& r, size_t i) { return i < r.costed.size() ? r.costed[i] : std::vector<qint64>(); };
    for (size_t i = 0; i < std::max(costed.size(), o.costed.size()); ++i)
        if (costedOf(*this, i) != costedOf(o, i))
            return false;
    return state == o.state && since == o.since && after == o.after && samePlace(last, o.last) && samePlace(valueAt, o.valueAt);
}

bool ZQStockMovesAtAverage(const ZQStockMovement& m)
{
    return ZQStockKindMoves(m.kind) && !ZQStockKindIsIn(m.kind) && std::fabs(m.qty) >= kEps && !m.locked;
}

namespace zqstock {
ZQStockItemResult replayItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves, const ZQStockStart* from,
                             const ZQStockRunning* run)
{
    ZQStockItemResult r;
    r.lineCost.assign(moves.size(), 0.0);
    if (info.costType == kStkKeepsNoStock)
        return r;
    // What a line moves is money, kept to the company's decimals as the
    // vouchers book it; so is what is left in stock, the sum of such
    // figures. The average cost keeps its own precision.
    const auto money = [digits = info.amountDigits](double v) { return digits >= 0 ? ZQRound(v, digits) : v; };
    std::map<Key, ZQStockBalance> wh;
    double qty = 0, value = 0, avg = 0;
    if (from) {
        for (const ZQStockStart::Place& p : from->places) {
            ZQStockBalance& b = wh[{p.wh, p.shelf}];
            b.qty = p.qty;
            b.amount = p.amount;
            b.lastReceipt = p.lastReceipt;
        }
        qty = from->qty;
        value = from->amount;
        avg = from->average;
    }
    // An averaged item keeps its state at the start of the first day after
    // every so many movements; lots and standard costs keep none (their
    // costs may change without a document). The count starts again at the
    // state replayed from, which was kept by the same rule, so a replay from
    // it keeps the states a replay from the first movement keeps.
    // A replay from the state after the last movement costed goes on
    // counting from where that costing stopped.
    const bool keeps = info.costType == 0;
    int since = run ? run->since : 0;
    QString day;
    auto stateAt = [&](const QString& date) {
        ZQStockStart st;
        st.date = date;
        st.qty = qty;
        st.amount = value;
        st.average = avg;
        for (const auto& [k, b] : wh)
            if (differs(b.qty, 0) || differs(b.amount, 0) || !b.lastReceipt.isEmpty())
                st.places.push_back({k.wh, k.shelf, b.qty, b.amount, b.lastReceipt});
        return st;
    };
    auto keep = [&](const QString& date) { r.kept.push_back(stateAt(date)); };
    const ZQStockMovement* last = nullptr; // the last movement of stock
    // The last movement that moved the value other than at the average: from
    // the state after the last movement costed, its own; from the start of a
    // day or from nothing, none yet.
    ZQStockMovement valueAt = run ? run->valueAt : ZQStockMovement();
    auto isDay = [](const QString& d) { return d.size() == 10 && d[4] == QLatin1Char('/') && d[7] == QLatin1Char('/'); };
    struct Lot { double qty = 0, value = 0; };
    QHash<QString, Lot> lots;
    // A lot's own cost, for a line that takes from it where the replay holds
    // none of it yet: the cost of its first row, the goods that made it. A
    // later row (goods given back into it at the item's last cost, goods
    // moved) must not change what the lines before it cost.
    QHash<QString, double> lotMaster;
    for (const auto& [lot, cost] : info.lotCosts)
        if (!lotMaster.contains(lot))
            lotMaster.insert(lot, cost);
    // Lots taken by an outgoing line, by document and line number.
    QMultiHash<QString, size_t> lotRowsOf;
    for (size_t i = 0; i < info.lotRows.size(); ++i)
        lotRowsOf.insert(info.lotRows[i].docNo + QLatin1Char('\t') + QString::number(info.lotRows[i].line), i);
    // Lots goods given back from an issue went into, by document and line number.
    // Lots goods given back by a customer went into, likewise.
    auto byLine = [](const std::vector<ZQStockItemInfo::LotInRow>& rows) {
        QMultiHash<QString, size_t> of;
        for (size_t i = 0; i < rows.size(); ++i)
            of.insert(rows[i].docNo + QLatin1Char('\t') + QString::number(rows[i].line), i);
        return of;
    };
    const QMultiHash<QString, size_t> issueReturnLotsOf = byLine(info.issueReturnLots), creditNoteLotsOf = byLine(info.creditNoteLots);
    // The lots a transfer line naming none brought in (the program chose
    // them), by document and line; and what a transfer or sale line took
    // out of each lot (quantity, value), by document, line and lot, for them
    // and for the goods given back against it.
    QMultiHash<QString, size_t> chosenLotsIn;
    for (size_t i = 0; i < info.transferLots.size(); ++i)
        chosenLotsIn.insert(info.transferLots[i].docNo + QLatin1Char('\t') + QString::number(info.transferLots[i].line), i);
    struct Taken { double qty = 0, value = 0; };
    QHash<QString, Taken> takenOfLot;
    // An issue's lines are kept apart from the sales' and transfers', whose
    // numbers come from other series and may be the same.
    const QString kIssueTaken = QStringLiteral("issue\t");
    // Goods given back into the lots (of rows) their return wrote, against
    // the line of a sale or an issue (refs, its entries in takenOfLot under
    // prefix) replayed here: each lot takes back what that line took it at
    // now; backAt the value of each, v their sum, and a lot row whose value
    // so changes is written again. A line not known leaves the lots' values
    // as they were written.
    auto atCostTaken = [&](const std::vector<ZQStockItemInfo::LotInRow>& rows, const QList<size_t>& returnLots,
                           const QHash<qint64, ZQStockItemInfo::ReturnRef>& refs, const QString& prefix, const ZQStockMovement& m,
                           QHash<size_t, double>& backAt, double& v) {
        const auto ref = refs.constFind(m.rowOrder);
        if (ref == refs.cend())
            return;
        const QString line = prefix + ref->docNo + QLatin1Char('\t') + QString::number(ref->line);
        double back = 0;
        for (size_t k : returnLots) {
            const auto& row = rows[k];
            const Taken taken = takenOfLot.value(line + QLatin1Char('\t') + row.lot);
            const double amount = taken.qty > kEps ? money(row.qty * taken.value / taken.qty) : row.amount;
            backAt.insert(k, amount);
            back += amount;
            if (differs(amount, row.amount))
                r.lotsBack.push_back({row.rowOrder, amount, row.qty > kEps ? ZQRound(amount / row.qty, 6) : 0.0});
        }
        v = back;
    };
    // A lot item's goods coming back into the lots written with them, at the
    // value written there, when those lots hold the line's quantity: their
    // rows (of rows), or none.
    auto lotsBackOf = [&](const std::vector<ZQStockItemInfo::LotInRow>& rows, const QMultiHash<QString, size_t>& of,
                          const ZQStockMovement& m, double q, double& v) {
        const QList<size_t> at = of.values(m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber));
        double lotQty = 0, lotValue = 0;
        for (size_t k : at) {
            lotQty += rows[k].qty;
            lotValue += rows[k].amount;
        }
        if (at.isEmpty() || std::fabs(lotQty - q) >= 0.000001)
            return QList<size_t>();
        v = lotValue;
        return at;
    };
    // What each line of a transfer took out, by document: the line that
    // brings the goods in takes the value of its own line out (the one of its
    // line number, else the first not yet taken), whole where the quantities
    // are equal, so that what came in is what went out to the last digit.
    struct TransferOut {
        int line;
        double qty, value;
        bool taken = false;
    };
    QHash<QString, std::vector<TransferOut>> transferOut;
    auto transferValue = [&transferOut](const ZQStockMovement& m, double q, double fallback) {
        auto it = transferOut.find(m.docNo);
        if (it == transferOut.end())
            return q * fallback;
        TransferOut* pick = nullptr;
        for (TransferOut& o : *it)
            if (!o.taken && o.line == m.lineNumber) {
                pick = &o;
                break;
            }
        for (TransferOut& o : *it)
            if (!pick && !o.taken)
                pick = &o;
        if (!pick)
            pick = &it->back();
        pick->taken = true;
        if (std::fabs(pick->qty - q) < kEps)
            return pick->value;
        return pick->qty > kEps ? q * pick->value / pick->qty : q * fallback;
    };
    QHash<QString, size_t> saleAt;       // sale lines replayed, by document and line number
    QHash<QString, size_t> issueAt;      // issue lines replayed, likewise
    // What goods given back against a line of a sale or an issue come back
    // at: the cost that line took them at, replayed here, or as stored for a
    // line before the replay; none (below 0) when the line is not known.
    auto costBack = [&](const QHash<qint64, ZQStockItemInfo::ReturnRef>& refs, const QHash<QString, size_t>& at,
                        const ZQStockMovement& m, double q) {
        const auto ref = refs.constFind(m.rowOrder);
        if (ref == refs.cend())
            return -1.0;
        const auto line = at.constFind(ref->docNo + QLatin1Char('\t') + QString::number(ref->line));
        if (line != at.cend() && moves[*line].qty > kEps)
            return q * r.lineCost[*line] / moves[*line].qty;
        if (line == at.cend() && ref->qty > kEps && ref->cost > 0)
            return q * ref->cost / ref->qty;
        return -1.0;
    };
    auto standardAt = [&info](const QString& date) { return ZQStandardCostOn(info, date); };
    auto lotUnit = [&](const QString& lot) {
        auto it = lots.constFind(lot);
        if (it != lots.constEnd() && it->qty > kEps)
            return it->value / it->qty;
        if (lotMaster.contains(lot))
            return lotMaster.value(lot);
        return avg;
    };
    auto unitCost = [&](const ZQStockMovement& m) {
        if (info.costType == 2)
            return standardAt(m.docDate);
        if (info.costType == 1 && !m.lot.isEmpty())
            return lotUnit(m.lot);
        return avg;
    };

    // An averaged item's goods taken out beyond its stock keep the last
    // average. Taken out before the item ever had a cost (sold from an empty
    // stock), they would cost nothing and leave the goods that come in to
    // cover them as a value behind a stock of nothing, on the stock account
    // and in the stock: those goods settle them instead, the lines that went
    // short taking what the goods that covered them cost (first short, first
    // covered). No state is kept while a line waits to be settled, so that a
    // replay always starts with every such line before it.
    // Goods of such a line given back on an issue return before they were
    // covered came back at what the line had cost so far (nothing); they do
    // not cover it (they are the line's own goods), and once the goods that
    // cover it come they take that cost, the issue line and the return alike,
    // so the return carries the issue line's cost, as when it comes later.
    struct Short {
        size_t line;
        double qty, unit;
        std::vector<std::pair<size_t, double>> returned; // the return lines' moves and what each gave back
    };
    std::deque<Short> shorts;
    // The goods of a short line given back settle at the unit the covering goods came at.
    auto settleReturned = [&](Short& s, double unit) {
        const ZQStockMovement& out = moves[s.line];
        for (const auto& [at, t] : s.returned) {
            const double settled = money(t * (unit - s.unit));
            r.lineCost[s.line] = money(r.lineCost[s.line] + settled);
            r.lineCost[at] = money(r.lineCost[at] + settled);
            wh[{out.wh, out.shelf}].amount = money(wh[{out.wh, out.shelf}].amount - settled);
            wh[{moves[at].wh, moves[at].shelf}].amount = money(wh[{moves[at].wh, moves[at].shelf}].amount + settled);
        }
        s.returned.clear();
    };

    for (size_t i = 0; i < moves.size(); ++i) {
        const ZQStockMovement& m = moves[i];
        if (keeps && ZQStockKindMoves(m.kind)) {
            if (m.docDate != day) {
                if (since >= kZQStockCheckpointSpan && isDay(m.docDate) && (!from || m.docDate > from->date) && shorts.empty()) {
                    keep(m.docDate);
                    since = 0;
                }
                day = m.docDate;
            }
            ++since;
        }
        if (ZQStockKindMoves(m.kind)) {
            last = &m;
            if (!ZQStockMovesAtAverage(m))
                valueAt = m;
        }
        ZQStockBalance& b = wh[{m.wh, m.shelf}];
        if (!ZQStockKindMoves(m.kind)) {
            // Order lines: what is still open on them.
            // Open purchase orders are still to come in; what is open on a
            // sales order is still to go out; a reservation holds its stock.
            if (m.kind == kStkPurchaseOrder)
                b.remainIn += m.remain;
            else if (m.kind == kStkSaleOrder)
                b.remainOut += m.remain;
            else if (m.kind == kStkSaleReserve)
                b.reserve += m.remain;
            continue;
        }
        const bool in = ZQStockKindIsIn(m.kind);
        const double q = m.qty;
        if (std::fabs(q) < kEps) {
            // A price-only supplier note changes the value of an averaged item.
            if (info.costType == 0 && (m.kind == kStkSupplierDebit || m.kind == kStkSupplierReturn)) {
                const double v = money(m.kind == kStkSupplierDebit ? m.value : -m.value);
                value = money(value + v);
                b.amount = money(b.amount + v);
                r.lineCost[i] = std::fabs(v);
                if (qty > kEps)
                    avg = value / qty;
            }
            continue;
        }
        double v = 0;
        if (in) {
            const double unit = unitCost(m);
            bool ownGoodsBack = false; // an issue return of a line still short: its own goods, covering nothing
            QList<size_t> returnLots; // the lots it came back into, when they give its value
            QHash<size_t, double> backAt; // of goods given back into lots, the value each of them takes back
            const std::vector<ZQStockItemInfo::LotInRow>* returnRows = nullptr; // of which
            switch (m.kind) {
            case kStkCustomerReturn:
                v = q * unit;
                // A lot item's goods go back into the lots its note wrote, each at the cost the sale took it at.
                if (info.costType == 1) {
                    returnLots = lotsBackOf(info.creditNoteLots, creditNoteLotsOf, m, q, v);
                    returnRows = &info.creditNoteLots;
                    if (!returnLots.isEmpty()) {
                        atCostTaken(info.creditNoteLots, returnLots, info.returnRefs, QString(), m, backAt, v);
                        break;
                    }
                }
                // An averaged item's goods come back at the cost their sale
                // line gave them: replayed here, or as stored before.
                if (info.costType == 0)
                    if (const double back = costBack(info.returnRefs, saleAt, m, q); back >= 0)
                        v = back;
                break;
            case kStkIssueReturn: {
                v = q * unit;
                // A lot item's goods come back into the lots written with
                // them, at the value written there (what they cost when the
                // issue took them), when those lots hold the line's quantity.
                // Where no lots are kept, it comes back at the cost the issue
                // took it at, the line's return cost; so do an averaged
                // item's goods, whatever the average of the day they come
                // back (the line keeps that cost, the window shows it, the
                // voucher books it).
                if (info.costType == 1) {
                    returnLots = lotsBackOf(info.issueReturnLots, issueReturnLotsOf, m, q, v);
                    returnRows = &info.issueReturnLots;
                    if (returnLots.isEmpty() && m.lot.isEmpty() && m.value > 0)
                        v = m.value;
                    // The issue line replayed here took each lot at its cost now: the lot takes that back.
                    if (!returnLots.isEmpty())
                        atCostTaken(info.issueReturnLots, returnLots, info.issueReturnRefs, kIssueTaken, m, backAt, v);
                } else if (info.costType == 0 && m.value > 0) {
                    v = m.value;
                }
                // An averaged item's goods come back at the cost their issue
                // line took them at, replayed here or as stored, whatever the
                // average of the day they come back.
                if (info.costType == 0)
                    if (const double back = costBack(info.issueReturnRefs, issueAt, m, q); back >= 0)
                        v = back;
                if (info.costType == 0 && !shorts.empty())
                    if (const auto ref = info.issueReturnRefs.constFind(m.rowOrder); ref != info.issueReturnRefs.cend()) {
                        const auto line = issueAt.constFind(ref->docNo + QLatin1Char('\t') + QString::number(ref->line));
                        for (Short& s : shorts)
                            if (line != issueAt.cend() && s.line == *line && s.qty > kEps) {
                                const double t = std::min(q, s.qty);
                                s.qty -= t;
                                s.returned.push_back({i, t});
                                ownGoodsBack = true;
                                break;
                            }
                    }
                break;
            }
            case kStkTransferIn:
                v = transferValue(m, q, unit);
                break;
            case kStkAdjustIn:
                if (m.packing) {
                    // A unit change: the value taken out with its other lines comes back in.
                    double out = 0;
                    for (const ZQStockMovement& p : moves)
                        if (p.kind == kStkAdjustOut && p.docNo == m.docNo && p.packing)
                            out += p.qty;
                    v = out > kEps ? out * unit : m.value;
                    break;
                }
                [[fallthrough]];
            default:
                v = info.costType == 2 ? q * unit : m.value;
                break;
            }
            if (m.locked && m.hasStored)
                v = m.stored;
            else
                v = money(v);
            if (info.costType == 0 && !shorts.empty() && !ownGoodsBack && q > kEps) {
                double cover = std::min(q, std::max(-qty, 0.0));
                const double unit = v / q;
                while (!shorts.empty()) {
                    Short& s = shorts.front();
                    if (s.qty > kEps) {
                        if (cover <= kEps)
                            break;
                        const double t = std::min(cover, s.qty);
                        const ZQStockMovement& out = moves[s.line];
                        const double settled = money(t * (unit - s.unit));
                        r.lineCost[s.line] = money(r.lineCost[s.line] + settled);
                        value = money(value - settled);
                        ZQStockBalance& at = wh[{out.wh, out.shelf}];
                        at.amount = money(at.amount - settled);
                        s.qty -= t;
                        cover -= t;
                        if (s.qty > kEps)
                            break;
                    }
                    settleReturned(s, unit);
                    shorts.pop_front();
                }
            }
            qty += q;
            value = money(value + v);
            b.qty += q;
            b.amount = money(b.amount + v);
            if (b.lastReceipt < m.docDate)
                b.lastReceipt = m.docDate;
            if (!returnLots.isEmpty()) {
                for (size_t k : returnLots) {
                    Lot& l = lots[(*returnRows)[k].lot];
                    l.qty += (*returnRows)[k].qty;
                    l.value += backAt.value(k, (*returnRows)[k].amount);
                }
            } else if (info.costType == 1 && !m.lot.isEmpty()) {
                Lot& l = lots[m.lot];
                l.qty += q;
                l.value = money(l.value + v);
                if (m.kind == kStkTransferIn)
                    r.transferLotsIn.push_back({m.docNo, m.lineNumber, m.lot, q, v});
            } else if (info.costType == 1 && m.kind == kStkTransferIn) {
                // A line naming no lot brings its goods into the lots the
                // program took them from, each at what its line took out of
                // that lot.
                const QString lineKey = m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber);
                QList<size_t> rows = chosenLotsIn.values(lineKey);
                std::sort(rows.begin(), rows.end());
                QStringList order;
                QHash<QString, double> inQty;
                for (size_t k : rows) {
                    const auto& row = info.transferLots[k];
                    if (!inQty.contains(row.lot))
                        order << row.lot;
                    inQty[row.lot] += row.qty;
                }
                for (const QString& lot : order) {
                    const double lotQty = inQty.value(lot);
                    const Taken taken = takenOfLot.value(lineKey + QLatin1Char('\t') + lot);
                    const double lotValue = money(taken.qty > kEps ? taken.value * lotQty / taken.qty : lotQty * lotUnit(lot));
                    Lot& l = lots[lot];
                    l.qty += lotQty;
                    l.value = money(l.value + lotValue);
                    r.transferLotsIn.push_back({m.docNo, m.lineNumber, lot, lotQty, lotValue});
                }
            }
            // Goods moved between warehouses come back in at what they left
            // at: the average over all of them stays what it was, so that a
            // transfer costs nothing after it otherwise (taken as value over
            // quantity it would lose the average's precision, which the lines
            // going out before kept).
            if (qty > kEps && !(info.costType == 0 && m.kind == kStkTransferIn))
                avg = value / qty;
        } else {
            const QString lineKey = info.costType == 1 ? m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber) : QString();
            if (info.costType == 1 && lotRowsOf.contains(lineKey)) {
                QList<size_t> rows = lotRowsOf.values(lineKey);
                std::sort(rows.begin(), rows.end());
                for (size_t k : rows) {
                    const auto& lr = info.lotRows[k];
                    const double unit = lotUnit(lr.lot);
                    const double amount = money(lr.qty * unit);
                    r.lotOut.push_back({lr.rowOrder, unit, amount});
                    if (m.kind == kStkTransferOut || m.kind == kStkSale || m.kind == kStkIssue) {
                        Taken& taken = takenOfLot[(m.kind == kStkIssue ? kIssueTaken : QString()) + lineKey + QLatin1Char('\t') + lr.lot];
                        taken.qty += lr.qty;
                        taken.value += amount;
                    }
                    v += amount;
                    Lot& l = lots[lr.lot];
                    l.qty -= lr.qty;
                    l.value = money(l.value - amount);
                }
            } else if (info.costType == 0) {
                // The last of the stock takes what value is left, so nothing
                // is lost to rounding; any other line takes the average, so
                // that lines going out at one average cost the same in any
                // order.
                v = averagedCostOut(q, qty, value, avg);
            } else {
                v = money(q * unitCost(m));
                if (info.costType == 1 && !m.lot.isEmpty()) {
                    Lot& l = lots[m.lot];
                    l.qty -= q;
                    l.value = money(l.value - v);
                }
            }
            if (m.locked && m.hasStored)
                v = m.stored;
            else
                v = money(v);
            // What a transfer takes out it brings in elsewhere at the same value.
            if (info.costType == 0 && avg < kEps && !m.locked && m.kind != kStkTransferOut && q > std::max(qty, 0.0) + kEps)
                shorts.push_back({i, q - std::max(qty, 0.0), avg});
            if (m.kind == kStkTransferOut)
                transferOut[m.docNo].push_back({m.lineNumber, q, v});
            // (Found again only for goods given back against them.)
            if (m.kind == kStkSale && !info.returnRefs.isEmpty())
                saleAt.insert(m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber), i);
            if (m.kind == kStkIssue && !info.issueReturnRefs.isEmpty())
                issueAt.insert(m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber), i);
            qty -= q;
            value = money(value - v);
            b.qty -= q;
            b.amount = money(b.amount - v);
            // Goods going out at the average leave it as it was (what is left
            // is kept to the satang, the average at its own precision); lots
            // going out at their own costs, and a locked line at the cost it
            // keeps, move it.
            if (qty > kEps && (info.costType == 1 || (info.costType == 0 && m.locked && m.hasStored)))
                avg = value / qty;
        }
        r.lineCost[i] = v;
    }
    // The state after the last movement, and for each source the latest line
    // of that movement's day: lines saved later come above it (on the same
    // day, those of the state it was replayed from too). Lines costed from
    // the state after the last movement that are placed before it leave that
    // movement the last.
    if (keeps && last && run && ZQStockMovementBefore(*last, run->last))
        last = &run->last;
    if (keeps && last && isDay(last->docDate) && shorts.empty()) {
        ZQStockRunning& rn = r.running;
        rn.state = stateAt(last->docDate);
        rn.since = since;
        rn.last = *last;
        // Only a place on the last movement's day tells a later costing
        // anything; one before it is kept as none, as a replay from the
        // start of that day finds it.
        rn.valueAt = valueAt.docDate == last->docDate ? valueAt : ZQStockMovement();
        // Of each source, the lines of that day costed: those of the state
        // replayed from (on the same day) and those replayed; the highest
        // are named, the rest are at or below the figure.
        const size_t sources = ZQStockSources().size();
        const bool sameDay = run && run->state.date == last->docDate && run->after.size() == sources;
        rn.after.assign(sources, 0);
        rn.costed.assign(sources, {});
        for (size_t s = 0; s < sources; ++s) {
            std::vector<qint64>& rows = rn.costed[s];
            if (sameDay) {
                rn.after[s] = run->after[s];
                if (s < run->costed.size())
                    rows = run->costed[s];
            }
            for (const ZQStockMovement& m : moves)
                if (ZQStockKindMoves(m.kind) && size_t(m.source) == s && m.docDate == last->docDate && m.rowOrder > rn.after[s])
                    rows.push_back(m.rowOrder);
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            if (rows.size() > size_t(kZQStockCostedKept)) {
                const auto keep = rows.end() - kZQStockCostedKept;
                rn.after[s] = *(keep - 1);
                rows.erase(rows.begin(), keep);
            }
        }
    } else if (keeps && !last && run) {
        r.running = *run; // nothing moved after it
    }
    r.qty = qty;
    r.amount = value;
    r.averageCost = info.costType == 2 ? standardAt(QStringLiteral("9999/99/99")) : (qty > kEps ? value / qty : avg);
    for (auto& [k, b] : wh) {
        b.wh = k.wh;
        b.shelf = k.shelf;
        r.reserve += b.reserve;
        r.remainIn += b.remainIn;
        r.remainOut += b.remainOut;
        r.balances.push_back(b);
    }
    return r;
}
} // namespace zqstock
