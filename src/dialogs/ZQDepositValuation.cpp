/*
 * Works out what each use of a deposit takes off the deposit's account and what exchange result it
 * brings. ZQReadDepositHolding rebuilds, from the deposit, its stored uses and the parts given
 * back, what the account still holds. ZQHoldDepositUses runs the lines being saved through those
 * holdings in list order and returns which lines it could value. ZQValueDepositUses can take that
 * vector as homeKept and adds the amounts at the bill's rate. Amounts are rounded to the given
 * digits at each step, so that the parts add up to the whole.
 */
#include "ZQDepositValuation.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QHash>
#include <algorithm>

namespace {
// One list for each side. Being local to the function, they are built on first use, so readers may
// register even while static objects are being initialised.
std::vector<ZQDepositGiverReader>& giverReaders(bool isSupplier)
{
    static std::vector<ZQDepositGiverReader> readers[2];
    return readers[isSupplier ? 1 : 0];
}
} // namespace

void ZQRegisterDepositGiver(bool isSupplier, ZQDepositGiverReader reader)
{
    std::vector<ZQDepositGiverReader>& readers = giverReaders(isSupplier);
    // A reader held twice would report its parts twice and make the deposit look more used than it
    // is; a null one would be called later.
    if (reader && std::find(readers.begin(), readers.end(), reader) == readers.end())
        readers.push_back(reader);
}

bool ZQReadDepositPartsGivenBack(CQDataSource& ds, bool isSupplier, const QString& depositNo, double rate, int digits,
                                 std::vector<ZQDepositPartGivenBack>& parts)
{
    // Stops at the first failure; parts may then already hold what earlier readers added, so it is
    // of use only when the result is true.
    for (ZQDepositGiverReader reader : giverReaders(isSupplier))
        if (!reader(ds, depositNo, rate, digits, parts))
            return false;
    return true;
}

ZQDepositUsesValue ZQValueDepositUses(ZQDepositList& uses, bool isSupplier, double billRate, int digits,
                                      const std::vector<bool>* homeKept)
{
    const double rate = billRate > 0 ? billRate : 1.0;
    double used = 0;
    // Finds the last line with a deposit number, as removed lines may follow it and the rounding
    // difference must land on a line that counts.
    qsizetype last = -1;
    for (qsizetype i = 0; i < uses.size(); ++i)
        if (!uses[i].DepositNo.trimmed().isEmpty()) {
            used += ZQRound(uses[i].NetAmount, digits);
            last = i;
        }
    const double whole = ZQRound(ZQRound(used, digits) * rate, digits);
    ZQDepositUsesValue v;
    double atBill = 0;
    for (qsizetype i = 0; i < uses.size(); ++i) {
        _DEPOSIT_LIST& r = uses[i];
        if (r.DepositNo.trimmed().isEmpty())
            continue;
        const double own = r.DPExchangeRate > 0 ? r.DPExchangeRate : 1.0;
        r.NewExchangeRate = rate;
        // A missing or shorter homeKept counts as false for the lines it does not cover.
        if (!homeKept || size_t(i) >= homeKept->size() || !(*homeKept)[size_t(i)])
            r.HomeAmount1 = ZQDepositUsedAtRate(r.Balance, r.Amount, r.NetAmount, own, digits);
        // Three uses of 1.00 at rate 0.333 and 2 digits: the whole is 0.999, rounded to 1.00; the
        // first two get 0.33 each and the last 1.00 - 0.66 = 0.34, not 0.33.
        r.HomeAmount2 = i == last ? ZQRound(whole - atBill, digits) : ZQRound(ZQRound(r.NetAmount, digits) * rate, digits);
        atBill += r.HomeAmount2;
        // With 3500 at the deposit's rate and 3400 at the bill's, a customer's deposit gives 100
        // and a supplier's -100.
        r.ExchangeProfit = ZQRound(isSupplier ? r.HomeAmount2 - r.HomeAmount1 : r.HomeAmount1 - r.HomeAmount2, digits);
        v.home += r.HomeAmount1;
        v.profit += r.ExchangeProfit;
    }
    v.home = ZQRound(v.home, digits);
    v.profit = ZQRound(v.profit, digits);
    return v;
}

// With VAT included at 7 under its own tax invoice, 107.00 carries 107 * 7 / 107 = 7.00 and gives
// 100.00. A balance of zero or less gives 0, which lets the last use clear the account.
double ZQDepositHolding::NetOf(double balance, int digits) const
{
    balance = ZQRound(balance, digits);
    if (balance <= 0)
        return 0.0;
    // The VAT a deposit with VAT included carries, as its form takes it out.
    if (taxType == 1 && taxInvoice && taxRate > 0)
        return ZQRound(balance - ZQRound(balance * taxRate / (taxRate + 100.0), digits), digits);
    return balance;
}

double ZQDepositHolding::HomeOf(double net, int digits) const { return ZQRound(foreign ? net * rate : net, digits); }

double ZQStoredUseHome(bool foreign, double net, double home1, double balance, double amount, double rate, int digits)
{
    if (!foreign)
        return ZQRound(net, digits);
    // A zero home amount is trusted only when the net is zero too; beside a real net it means none
    // was kept, and it is worked out again below.
    if (ZQRound(home1, digits) != 0 || ZQRound(net, digits) == 0)
        return ZQRound(home1, digits);
    return ZQDepositUsedAtRate(balance, amount, net, rate, digits);
}

ZQDepositHolding ZQReadDepositHolding(CQDataSource& ds, bool isSupplier, const QString& depositNo, const QSet<int>& rewritten,
                                      int digits, const QString& leftOut)
{
    ZQDepositHolding h;
    const QString deposits = isSupplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
    // The deposit and the uses of it, in one read: the deposit's row first
    // (part 0), then its uses (part 1), which only a live deposit has here.
    CQRowset rs(ds);
    // Both halves share their columns, so a number means different things by part: column 3 is the
    // tax rate in the deposit's row and the amount in a use's row. A failed read, or no live
    // deposit, returns the holding with known false.
    if (!rs.Open(QStringLiteral("SELECT 0 AS Part, COALESCE(TaxType, 0), COALESCE(TaxRate, 0), COALESCE(TaxNo, ''), COALESCE(ExchangeRate, 1),"
                                " COALESCE(BeforeTaxAmount, 0), COALESCE(TotalAmount, 0), COALESCE(BillBalance, 0) FROM %1"
                                " WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0"
                                " UNION ALL SELECT 1, RowOrder, COALESCE(Amount, 0), '', COALESCE(NetAmount, 0), COALESCE(HomeAmount1, 0),"
                                " COALESCE(Balance, 0), 0 FROM %2 WHERE DepositNo = ?"
                                " AND EXISTS (SELECT 1 FROM %1 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0) ORDER BY 1")
                     .arg(deposits, isSupplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse")),
                 QVariantList{depositNo, depositNo, depositNo})
        || rs.IsEOF() || rs.GetFieldValueInt(1) != 0)
        return h;
    h.foreign = ZQCompanySetting(ds, QStringLiteral("MultiCurrency")) == 1;
    h.taxType = rs.GetFieldValueInt(2);
    h.taxRate = rs.GetFieldValueDouble(3);
    h.taxInvoice = !rs.GetFieldValue(4).trimmed().isEmpty();
    const double rate = rs.GetFieldValueDouble(5, 9);
    h.rate = h.foreign && rate > 0 ? rate : 1.0;
    // What the bills may use of it: the total where VAT is included, else the amount before VAT.
    const double before = ZQRound(rs.GetFieldValueDouble(6), digits);
    h.left = h.taxType == 1 ? ZQRound(rs.GetFieldValueDouble(7), digits) : before;
    h.net = before;
    h.home = h.HomeOf(before, digits);
    const double balance = ZQRound(rs.GetFieldValueDouble(8), digits);
    double own = 0;
    // Fetches before the first test to step past the deposit's own row.
    for (rs.FetchRow(); !rs.IsEOF(); rs.FetchRow()) {
        const double amount = rs.GetFieldValueDouble(3), net = rs.GetFieldValueDouble(5);
        // A use being saved again stays in the holding as if never taken; its amount is kept in
        // own for the balance check at the end.
        if (rewritten.contains(rs.GetFieldValueInt(2))) {
            own += amount;
            continue;
        }
        h.left -= amount;
        h.net -= net;
        h.home -= ZQStoredUseHome(h.foreign, net, rs.GetFieldValueDouble(6), rs.GetFieldValueDouble(7), amount, h.rate, digits);
        ++h.uses;
    }
    rs.Close();
    std::vector<ZQDepositPartGivenBack> parts;
    // Leaves with known still false, since the amounts lack the parts that could not be read.
    if (!ZQReadDepositPartsGivenBack(ds, isSupplier, depositNo, h.rate, digits, parts))
        return h;
    for (const ZQDepositPartGivenBack& p : parts) {
        if (!leftOut.isEmpty() && p.docNo == leftOut) {
            own += p.amount;
            continue;
        }
        h.left -= p.amount;
        h.net -= p.net;
        h.home -= p.home;
        ++h.uses;
    }
    h.left = ZQRound(h.left, digits);
    h.net = ZQRound(h.net, digits);
    h.home = ZQRound(h.home, digits);
    // Its balance is what the uses and the parts given back left of it, the rewritten ones still
    // taken (they are given back only when the save writes them again).
    h.known = ZQMoneyEqual(balance, ZQRound(h.left - own, digits), digits);
    return h;
}

std::vector<bool> ZQHoldDepositUses(CQDataSource& ds, ZQDepositList& uses, bool isSupplier, int d)
{
    std::vector<bool> held(size_t(uses.size()), false);
    // The stored rows the list writes again hold nothing of their deposits.
    QSet<int> rewritten;
    // Lines with RowOrder -1 have no stored row to leave out.
    for (const _DEPOSIT_LIST& r : std::as_const(uses))
        if (r.RowOrder != -1)
            rewritten.insert(r.RowOrder);
    QHash<QString, ZQDepositHolding> holdings;
    for (qsizetype i = 0; i < uses.size(); ++i) {
        _DEPOSIT_LIST& r = uses[i];
        const QString no = r.DepositNo.trimmed();
        if (no.isEmpty())
            continue;
        // Each deposit is read once and its holding carried from line to line. Read afresh, a
        // second line on the same deposit would start from the full balance again.
        auto it = holdings.find(no);
        if (it == holdings.end())
            it = holdings.insert(no, ZQReadDepositHolding(ds, isSupplier, no, rewritten, d));
        ZQDepositHolding& h = *it;
        // The line keeps its values and its entry stays false.
        if (!h.known)
            continue;
        // What the account is to hold for the balance the use leaves.
        const double after = ZQRound(h.left - ZQRound(r.Amount, d), d);
        const double netAfter = h.NetOf(after, d), homeAfter = h.HomeOf(netAfter, d);
        r.Balance = h.left;
        // The net is a difference of two holdings, not the VAT taken out of the use itself. With
        // 100.00 left, 93.46 net and VAT included at 7, a use of 33.33 leaves 66.67, net 62.31,
        // and takes 31.15. The use that brings the balance to 0 takes all the net still held.
        r.NetAmount = ZQRound(h.net - netAfter, d);
        if (h.foreign)
            r.HomeAmount1 = ZQRound(h.home - homeAfter, d);
        // The next line on this deposit starts from here, so these follow the lines above that
        // still need the old values.
        h.left = after;
        h.net = netAfter;
        h.home = homeAfter;
        held[size_t(i)] = true;
    }
    return held;
}
