#include "ZQSideDeposits.h"

#include "ZQDataAccess.h"
#include "ZQDepositValuation.h"
#include "ZQMoney.h"

#include <algorithm>

bool ZQSideDeposits::LoadARDepositUse(const QString& docNo)
{
    return LoadDepositUse(QStringLiteral("ZQARDepositUse"), docNo);
}

bool ZQSideDeposits::LoadAPDepositUse(const QString& docNo)
{
    return LoadDepositUse(QStringLiteral("ZQAPDepositUse"), docNo);
}

bool ZQSideDeposits::LoadDepositUse(const QString& tableName, const QString& docNo)
{
    const bool customer = tableName.compare(QLatin1String("ZQARDepositUse"), Qt::CaseInsensitive) == 0;
    if (!customer && tableName.compare(QLatin1String("ZQAPDepositUse"), Qt::CaseInsensitive) != 0)
        return false;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? ORDER BY LineNumber")
                     .arg(customer ? QStringLiteral("ZQARDepositUse") : QStringLiteral("ZQAPDepositUse")),
                 QVariantList{docNo}))
        return false;
    const int d = m_ctx->AmountDecimals;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString depositNo = rs.GetFieldValue("DepositNo");
        QString refNo;
        if (customer) {
            CQRowset ref(m_ctx->ds);
            if (ref.Open(QStringLiteral("SELECT refno FROM ZQARDeposit WHERE docno = ?"), QVariantList{depositNo})
                && !ref.IsEOF())
                refNo = ref.GetFieldValue(1);
        }
        DepositList.append(_DEPOSIT_LIST(
            depositNo, rs.GetFieldValue("MyDescription"), rs.GetFieldValueDouble(QStringLiteral("Balance"), d),
            rs.GetFieldValueDouble(QStringLiteral("Amount"), d), rs.GetFieldValueInt(QStringLiteral("DeposTaxType")),
            rs.GetFieldValueDouble(QStringLiteral("NetAmount"), d),
            rs.GetFieldValueDouble(QStringLiteral("NewExchangeRate"), 8),
            rs.GetFieldValueDouble(QStringLiteral("DPExchangeRate"), 8),
            rs.GetFieldValueDouble(QStringLiteral("HomeAmount1"), d),
            rs.GetFieldValueDouble(QStringLiteral("HomeAmount2"), d),
            rs.GetFieldValueDouble(QStringLiteral("ExchangeProfit"), d), rs.GetFieldValueInt(QStringLiteral("RowOrder")),
            refNo));
    }
    return true;
}

bool ZQSideDeposits::SaveARDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate)
{
    return SaveDepositUse(0, keyDocNo, docNo, docDate);
}

bool ZQSideDeposits::SaveAPDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate)
{
    return SaveDepositUse(1, keyDocNo, docNo, docDate);
}

bool ZQSideDeposits::applyStored(bool isSupplier, const QString& docNo, int sign, QSet<int>* stored)
{
    const QString table = isSupplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? ORDER BY LineNumber").arg(table), QVariantList{docNo}))
        return ZQSide::Fail(m_ctx->db());
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (stored)
            stored->insert(rs.GetFieldValueInt("RowOrder"));
        const bool ok = isSupplier ? m_ctx->APDeposit(rs, sign) : m_ctx->ARDeposit(rs, sign);
        if (!ok)
            return false;
    }
    return true;
}

bool ZQSideDeposits::SaveDepositUse(int isSupplier, const QString& keyDocNo, const QString& docNo,
                                    const QString& docDate)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "deposits"))
        return false;
    const QString table = isSupplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
    // Each use takes off its deposit what the deposit holds now, before the
    // stored uses are given back (a bill's save valued them so already).
    HoldAtDeposits(isSupplier != 0);
    // A new document (no stored number) has no stored uses to give back.
    const bool edit = !keyDocNo.trimmed().isEmpty();
    QSet<int> stored;
    if (edit && !applyStored(isSupplier, keyDocNo, +1, &stored))
        return false;
    // Each use is applied from its row as its statement wrote it (a new
    // row's number keys its effect), so that nothing is read back after the
    // writing. Only when a stored use of the same number is neither in the
    // list nor taken off it is everything read again after the writing, so
    // that it keeps its effect too.
    for (const _DEPOSIT_LIST& r : DepositList)
        if (r.RowOrder != -1)
            stored.remove(r.RowOrder);
    const bool fromWritten = !edit || keyDocNo != docNo || stored.isEmpty();
    const QString where = QStringLiteral("DocNo = ? AND RowOrder = ?");
    int line = 0;
    ZQSideFields f;
    for (const _DEPOSIT_LIST& r : DepositList) {
        if (r.DepositNo.isEmpty()) {
            if (r.RowOrder != -1
                && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), {keyDocNo, r.RowOrder}))
                return false;
            continue;
        }
        f.Clear();
        f.Add(QStringLiteral("DocNo"), docNo);
        f.AddDate(QStringLiteral("DocDate"), docDate);
        f.Add(QStringLiteral("DepositNo"), r.DepositNo);
        f.Add(QStringLiteral("MyDescription"), r.MyDescription);
        f.AddNumber(QStringLiteral("Amount"), r.Amount);
        f.AddNumber(QStringLiteral("Balance"), r.Balance);
        f.Add(QStringLiteral("DeposTaxType"), r.DeposTaxType);
        f.AddNumber(QStringLiteral("NetAmount"), r.NetAmount);
        // Rates keep their eight decimals; the field list's four would lose them.
        f.Add(QStringLiteral("DPExchangeRate"), ZQRound(r.DPExchangeRate, 8));
        f.Add(QStringLiteral("NewExchangeRate"), ZQRound(r.NewExchangeRate, 8));
        f.AddNumber(QStringLiteral("HomeAmount1"), r.HomeAmount1);
        f.AddNumber(QStringLiteral("HomeAmount2"), r.HomeAmount2);
        f.AddNumber(QStringLiteral("ExchangeProfit"), r.ExchangeProfit);
        f.Add(QStringLiteral("LineNumber"), line++);
        if (!fromWritten) {
            if (!f.Store(ds, table, r.RowOrder, where, {keyDocNo, r.RowOrder}))
                return false;
            continue;
        }
        CQRowset written(ds);
        if (!f.StoreReturning(ds, table, r.RowOrder, where, {keyDocNo, r.RowOrder}, written))
            return ZQSide::Fail(ds);
        if (!(isSupplier ? m_ctx->APDeposit(written, -1) : m_ctx->ARDeposit(written, -1)))
            return false;
    }
    return fromWritten || applyStored(isSupplier, docNo, -1);
}

bool ZQSideDeposits::UndoARDepositUse(const QString& docNo)
{
    CQDataSource& ds = m_ctx->db();
    return ZQSide::RequireUnit(ds, "deposits") && applyStored(false, docNo, +1)
           && ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQARDepositUse WHERE DocNo = ?"), {docNo});
}

bool ZQSideDeposits::UndoAPDepositUse(const QString& docNo)
{
    CQDataSource& ds = m_ctx->db();
    return ZQSide::RequireUnit(ds, "deposits") && applyStored(true, docNo, +1)
           && ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQAPDepositUse WHERE DocNo = ?"), {docNo});
}

std::vector<bool> ZQSideDeposits::HoldAtDeposits(bool isSupplier)
{
    return ZQHoldDepositUses(m_ctx->db(), DepositList, isSupplier, m_ctx->AmountDecimals);
}

void ZQSideDeposits::ValueAtBillRate(bool isSupplier, double billRate, int digits)
{
    const std::vector<bool> held = HoldAtDeposits(isSupplier);
    const ZQDepositUsesValue v = ZQValueDepositUses(DepositList, isSupplier, billRate, digits, &held);
    SumOfDeposit2 = v.home;
    ExchangeProfit = v.profit;
}

void ZQSideDeposits::TakeStoredTotals(CQRowset& bill)
{
    SumOfDeposit1 = bill.GetFieldValueDouble(QStringLiteral("SumOfDeposit1"));
    SumOfDeposit2 = bill.GetFieldValueDouble(QStringLiteral("SumOfDeposit2"));
    ExchangeProfit = bill.GetFieldValueDouble(QStringLiteral("ExchangeProfit"));
}

void ZQSideDeposits::ClearDepositLines()
{
    DepositList.clear();
    SumOfDeposit1 = SumOfDeposit2 = ExchangeProfit = 0.0;
}

bool ZQDepositHasTaxInvoice(CQDataSource& ds, bool isSupplier, const QString& depositNo)
{
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM %1 WHERE DocNo = ?")
                       .arg(isSupplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit")),
                   QVariantList{depositNo.trimmed()})
           && !rs.IsEOF() && !rs.GetFieldValue(1).trimmed().isEmpty();
}

ZQDepositSplit ZQSideDeposits::DepositSplit(bool isSupplier, int billTaxType) const
{
    ZQDepositSplit s;
    for (const _DEPOSIT_LIST& r : DepositList) {
        if (r.DepositNo.trimmed().isEmpty())
            continue;
        const bool taxed = billTaxType != 2 && ZQDepositHasTaxInvoice(m_ctx->db(), isSupplier, r.DepositNo);
        (taxed ? s.taxed : s.untaxed) += r.Amount;
    }
    const int d = m_ctx->AmountDecimals;
    s.taxed = ZQRound(s.taxed, d);
    s.untaxed = ZQRound(s.untaxed, d);
    return s;
}

ZQStoredDepositUse ZQReadDepositUse(CQDataSource& ds, bool isSupplier, const QString& docNo, int billTaxType)
{
    ZQStoredDepositUse u;
    const QString uses = isSupplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
    const QString deposits = isSupplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
    CQRowset rs(ds);
    // The deposit's own rate, as its voucher took it; the one the use noted
    // where the deposit is gone.
    if (!rs.Open(QStringLiteral("SELECT u.NetAmount, COALESCE(d.ExchangeRate, u.DPExchangeRate, 1),"
                                " CASE WHEN COALESCE(d.TaxNo, '') <> '' THEN 1 ELSE 0 END,"
                                " CASE WHEN d.DocNo IS NULL THEN 0 ELSE 1 END, d.DepartCode, d.ProjectCode, d.AllocateCode,"
                                " COALESCE(u.Balance, 0), COALESCE(u.Amount, 0), COALESCE(u.HomeAmount1, 0)"
                                " FROM %1 u LEFT JOIN %2 d ON d.DocNo = u.DepositNo WHERE u.DocNo = ? ORDER BY u.RowOrder")
                     .arg(uses, deposits),
                 QVariantList{docNo}))
        return u;
    if (rs.IsEOF())
        return u;
    u.foreign = ZQCompanySetting(ds, QStringLiteral("MultiCurrency")) == 1;
    const int digits = 2;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double net = rs.GetFieldValueDouble(1);
        double rate = rs.GetFieldValueDouble(2, 9);
        if (!u.foreign || rate <= 0)
            rate = 1.0;
        u.booked += net;
        // What the use takes off the deposit's account, as it keeps it.
        const double home = ZQStoredUseHome(u.foreign, net, rs.GetFieldValueDouble(10), rs.GetFieldValueDouble(8),
                                            rs.GetFieldValueDouble(9), rate, digits);
        u.bookedHome += home;
        if (rs.GetFieldValueInt(4) == 1 && home > 0) {
            const QString depart = rs.GetFieldValue(5).trimmed(), project = rs.GetFieldValue(6).trimmed(),
                          allocate = rs.GetFieldValue(7).trimmed();
            auto same = std::find_if(u.bookedByCodes.begin(), u.bookedByCodes.end(), [&](const ZQCodedAmount& p) {
                return p.depart == depart && p.project == project && p.allocate == allocate;
            });
            if (same == u.bookedByCodes.end())
                u.bookedByCodes.push_back({home, depart, project, allocate});
            else
                same->value += home;
        }
        if (billTaxType != 2 && rs.GetFieldValueInt(3) == 1)
            u.taxedNet += net;
    }
    return u;
}

double ZQStoredDepositUse::ExchangeResult(bool isSupplier, CQRowset& bill, int digits) const
{
    if (!foreign)
        return 0.0;
    const QString column = QStringLiteral("ExchangeRate");
    double rate = bill.FieldIndex(column) > 0 ? bill.GetFieldValueDouble(column, 9) : 1.0;
    if (rate <= 0)
        rate = 1.0;
    const double atBill = ZQRound(ZQRound(booked, digits) * rate, digits);
    const double own = ZQRound(bookedHome, digits);
    return ZQRound(isSupplier ? atBill - own : own - atBill, digits);
}

namespace {

// The exempt and zero-rated parts of a deposit note's lines, each line's at
// the rate of the deposit it names; what the lines do not account for of the
// note's exempt amount at the deposits' rate over the note (own).
double ZQNoteExemptAtOwnRates(CQDataSource& ds, bool isSupplier, const QString& noteNo, double exempt, double own, int digits)
{
    if (ZQRound(exempt, digits) == 0)
        return 0.0;
    const bool foreign = ZQCompanySetting(ds, QStringLiteral("MultiCurrency")) == 1;
    CQRowset rs(ds);
    double home = 0, lines = 0;
    if (rs.Open(QStringLiteral("SELECT COALESCE(l.ZeroTaxAmount, 0) + COALESCE(l.ExceptTaxAmount, 0), COALESCE(d.ExchangeRate, 1)"
                               " FROM %1 l LEFT JOIN %2 d ON d.DocNo = l.InvoiceNo WHERE l.%3 = ? AND COALESCE(l.IsCancel, 0) = 0")
                    .arg(isSupplier ? QStringLiteral("ZQInvStkRefund") : QStringLiteral("ZQInvCreditNote"),
                         isSupplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit"),
                         isSupplier ? QStringLiteral("StkRefundNo") : QStringLiteral("CreditNoteNo")),
                QVariantList{noteNo}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const double part = ZQRound(rs.GetFieldValueDouble(1), digits);
            double rate = rs.GetFieldValueDouble(2, 9);
            if (!foreign || rate <= 0)
                rate = 1.0;
            lines += part;
            home += ZQRound(part * rate, digits);
        }
    return ZQRound(home + ZQRound((ZQRound(exempt, digits) - lines) * own, digits), digits);
}

} // namespace

std::vector<ZQCodedAmount> ZQNoteDepositsByCodes(CQDataSource& ds, bool isSupplier, CQRowset& note, double amount, int digits)
{
    const QString flag = QStringLiteral("IsCNDeposit");
    if (note.FieldIndex(flag) <= 0 || note.GetFieldValueInt(flag) != 1 || ZQRound(amount, digits) <= 0)
        return {};
    std::vector<ZQCodedAmount> parts = ZQReadDepositUse(ds, isSupplier, note.GetFieldValue("DocNo"), 0).bookedByCodes;
    double whole = 0;
    for (const ZQCodedAmount& p : parts)
        whole += p.value;
    if (parts.empty() || whole <= 0)
        return {};
    double left = ZQRound(amount, digits);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double share = i + 1 == parts.size() ? left : ZQRound(amount * parts[i].value / whole, digits);
        parts[i].value = share;
        left = ZQRound(left - share, digits);
    }
    // A share too small to round to a satang stays with the note's codes.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const ZQCodedAmount& p) { return p.value <= 0; }), parts.end());
    return parts;
}

ZQNoteDepositsHome ZQNoteDepositsAtOwnRates(CQDataSource& ds, bool isSupplier, CQRowset& note, int digits)
{
    ZQNoteDepositsHome h;
    const auto column = [&note](const char* name) {
        const QString c = QLatin1String(name);
        return note.FieldIndex(c) > 0 ? note.GetFieldValueDouble(c) : 0.0;
    };
    if (column("IsCNDeposit") != 1)
        return h;
    double beforeTax = column("SumOfBeforeTax"), exempt = column("SumOfExceptTax") + column("SumOfZeroTax");
    const ZQStoredDepositUse u = ZQReadDepositUse(ds, isSupplier, note.GetFieldValue("DocNo"), 0);
    if (!u.foreign || ZQRound(u.booked, digits) <= 0)
        return h;
    double rate = column("ExchangeRate");
    if (rate <= 0)
        rate = 1.0;
    beforeTax = ZQRound(beforeTax, digits);
    exempt = ZQRound(exempt, digits);
    // The deposits' own rate over the part given back (one rate for one deposit).
    const double own = u.bookedHome / u.booked, home = ZQRound(u.bookedHome, digits);
    h.applies = true;
    if (ZQMoneyEqual(ZQRound(beforeTax + exempt, digits), ZQRound(u.booked, digits), digits)) {
        // Where the note's parts are the uses whole, they take what the
        // deposits put on the account to the satang.
        h.exempt = ZQRound(exempt * own, digits);
        h.beforeTax = ZQRound(home - h.exempt, digits);
    } else {
        // The note's parts are not its uses to the cent (its VAT worked out
        // on its whole amount, not deposit by deposit; or parts of its lines
        // beside the deposits): the account still takes off each deposit what
        // the note used of it at that deposit's own rate, as its voucher put
        // it there, and a deposit line's exempt and zero-rated parts at that
        // deposit's rate; what the note's own amounts make beside that is in
        // the exchange result.
        h.beforeTax = home;
        h.exempt = ZQNoteExemptAtOwnRates(ds, isSupplier, note.GetFieldValue("DocNo"), exempt, own, digits);
    }
    const double atNote = ZQRound(beforeTax * rate, digits) + ZQRound(exempt * rate, digits);
    const double atOwn = h.beforeTax + h.exempt;
    h.result = ZQRound(isSupplier ? atNote - atOwn : atOwn - atNote, digits);
    return h;
}
