/*
 * Reads a partner's deposit row to tell which way VAT was charged on it, and from that answer
 * works out what a credit note gives back of its open balance.
 */
#include "ZQDepositVat.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

ZQDepositVat ZQDepositVatOf(CQDataSource& ds, const QString& table, const QString& partyColumn, const QString& party, const QString& number)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT TaxType, COALESCE(TaxNo, ''), COALESCE(TaxAmount, 0), COALESCE(TaxRate, 0) FROM %1"
                                " WHERE DocNo = ? AND %2 = ?")
                     .arg(table, partyColumn),
                 {number, party})
        || rs.IsEOF())
        return ZQDepositNoVat;
    const int type = rs.GetFieldValueInt(1);
    if (rs.GetFieldValue(2).trimmed().isEmpty())
        return ZQDepositNoVat;
    // Zero-rated under its tax invoice: the value is on record at no VAT, as it was on the deposit's.
    if (type == 2)
        return ZQDepositVatIncluded;
    // Tested after type 2, which would otherwise end here as no VAT for want of a tax amount.
    if (ZQRound(rs.GetFieldValueDouble(3), 2) == 0 || rs.GetFieldValueDouble(4) <= 0)
        return ZQDepositNoVat;
    return type == 0 ? ZQDepositVatOnTop : ZQDepositVatIncluded;
}

double ZQDepositGivenBack(double balance, ZQDepositVat vat, bool taxedNote, double taxRate, int digits)
{
    if (vat != ZQDepositVatOnTop || !taxedNote || taxRate <= 0)
        return balance;
    // At 7 percent and 2 digits a balance of 1000 gives back 1000 + 70 = 1070.00.
    return ZQRound(balance + balance * taxRate / 100, digits);
}
