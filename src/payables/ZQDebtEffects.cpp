/*
 * Turns a live brought-forward or other debt into changes of its partner's running balance. Each
 * registered effect rereads the stored document by number, converts its net amount to home money
 * and appends the resulting moves to the list it is given; it writes nothing itself. The four
 * tables share one builder and differ only in the table name and the side of the party.
 */
#include "ZQDebtEffects.h"

#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"

namespace {

const ZQDebtParty kSupplier{true, "ZQAP", "ApCode"};
const ZQDebtParty kCustomer{false, "ZQAR", "ArCode"};

// A live debt raises what the partner owes (a customer: also uses up its
// credit left); a cancelled one moves nothing.
ZQDocumentEffect debtEffect(const QString& table, const ZQDebtParty& party)
{
    // The table name is captured by value, the party by reference. The effect outlives this call,
    // so the party must be one that lasts for the whole program, as the two constants above do.
    return {[table, &party](CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves) {
                CQRowset rs(ds);
                if (!rs.Open(QStringLiteral("SELECT %1, NetDebtAmount, ExchangeRate FROM %2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0")
                                 .arg(QLatin1String(party.codeColumn), table),
                             {docNo}))
                    return false;
                // No row means the number is not stored or the debt is cancelled. That is success
                // with no moves; false is kept for a query that failed.
                if (rs.IsEOF())
                    return true;
                const QString code = rs.GetFieldValue(1).trimmed();
                // In home money at the debt's rate, where the company keeps foreign money.
                const double debt = CZQProcess::PartnerHome(ds, rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3, 9), ZQApp().AmountPoint);
                if (code.isEmpty() || debt == 0.0)
                    return true;
                const QString master = QLatin1String(party.master);
                moves.append({master, QStringLiteral("Code"), QStringLiteral("DebtAmount"), code, debt, false});
                // A customer's debt of 500 appends DebtAmount +500 and DebtLimitBal -500, while a
                // supplier's appends only DebtAmount +500.
                if (!party.supplier)
                    moves.append({master, QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), code, -debt, false});
                return true;
            },
            {}};
}

} // namespace

const ZQDebtParty& ZQSupplierParty() { return kSupplier; }
const ZQDebtParty& ZQCustomerParty() { return kCustomer; }

// Every debt form calls this from its constructor, so the test for an effect already there is what
// keeps a second form from registering a table twice.
void ZQRegisterDebtEffects()
{
    const struct {
        const char* table;
        const ZQDebtParty& party;
    } kinds[] = {{"ZQAPInvBalance", kSupplier}, {"ZQARInvBalance", kCustomer},
                 {"ZQAPOtherDebt", kSupplier},  {"ZQAROtherDebt", kCustomer}};
    for (const auto& k : kinds)
        if (!CZQProcess::HasDocumentEffect(QLatin1String(k.table)))
            CZQProcess::RegisterDocumentEffect(QLatin1String(k.table), debtEffect(QLatin1String(k.table), k.party));
}
