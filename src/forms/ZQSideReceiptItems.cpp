/*
 * Turns the invoice item lines stored for a receipt into printable rows, one row per stored line
 * and one cell per requested variable. For each line it looks up the item and the tax terms of the
 * invoice being paid, derives the tax figures through small local functions, and hands names it
 * has no rule for to ZQItemColumnValue. A failed item or invoice lookup leaves default values
 * instead of stopping the print, while a failed read of the lines gives no rows.
 */
#include "ZQSideReceiptItems.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSideLots.h"
#include "ZQPrintItemColumns.h"
#include "ZQSql.h"

namespace {
// Zero is printed as "-".
QString priceText(double v, int digits) { return ZQRound(v, digits) == 0.0 ? QStringLiteral("-") : MoneyType(v, digits); }

// The defaults stand when the invoice is not found: with no tax number and a zero rate, the tax of
// a line then falls back to the stored difference A - NA.
struct InvoiceTax {
    int type = 0;
    double rate = 0.0;
    QString taxNo;
    int billType = 0;
};
} // namespace

ZQPrintRows ZQSideReceiptItems::FillPrintBillItemLines(const QStringList& variables, int recType, const QString& docNo,
                                                      const std::function<QString(const QString&)>& ownerVariable) const
{
    ZQPrintRows rows;
    CQDataSource& ds = m_ctx->db();
    const int ad = m_ctx->AmountDecimals;
    const int pd = m_ctx->PriceDecimals;
    CQRowset rs(&ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQRecBillItemSub WHERE DocNo = ? AND RecType = ? ORDER BY RowOrder, ItemCode"),
                 QVariantList{docNo, recType}))
        return rows;
    // Asked once before the loop, so that a database without these tables prints the line's own
    // columns instead of failing on each row.
    const bool haveInvoices = ds.Dialect().TableExists(ds, QStringLiteral("ZQARInvoice"));
    const bool haveItems = ds.Dialect().TableExists(ds, QStringLiteral("ZQItem"));
    ZQSideLots lots(*m_ctx);
    const ZQItemColumnContext columns{m_ctx->QtyDecimals, pd, ad, ownerVariable};
    int no = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString itemCode = rs.GetFieldValue("ItemCode");
        // An item code of "." marks a text line: no item is looked up for it and it takes no
        // running number.
        const bool textLine = itemCode == QLatin1String(".");
        CQRowset item(&ds);
        const bool itemOpen = !textLine && haveItems
                              && item.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), QVariantList{itemCode})
                              && !item.IsEOF();
        InvoiceTax inv;
        if (haveInvoices) {
            CQRowset ir(&ds);
            if (ir.Open(QStringLiteral("SELECT TaxType, TaxRate, TaxNo, BillType FROM ZQARInvoice WHERE DocNo = ?"),
                        QVariantList{rs.GetFieldValue("InvoiceNo")})
                && !ir.IsEOF()) {
                inv.type = ZQSide::Int(ir.GetFieldValue(1));
                inv.rate = ZQSide::Number(ir.GetFieldValue(2));
                inv.taxNo = ir.GetFieldValue(3);
                inv.billType = ZQSide::Int(ir.GetFieldValue(4));
            }
        }
        const double A = ZQRound(ZQSide::Number(rs.GetFieldValue("Amount")), ad);
        const double NA = ZQRound(ZQSide::Number(rs.GetFieldValue("NetAmount")), ad);
        const int E = itemOpen ? ZQSide::Int(item.GetFieldValue("ExceptTax")) : 0;
        const double r = inv.rate;
        const bool taxed = !inv.taxNo.isEmpty();
        const bool taxedForVat = taxed || inv.billType == 3; // an empty number counts as present for bill type 3
        // Type 0 puts the tax on top of the amount, type 1 has it inside. At rate 7, type 0 on
        // 100.00 gives 7.00, and type 1 on 107.00 gives 107 * 7 / 107 = 7.00.
        auto vat = [&]() {
            if (E != 0)
                return 0.0;
            if (taxedForVat && r > 0.0) {
                if (inv.type == 0)
                    return ZQRound(A * r * 0.01, ad);
                if (inv.type == 1)
                    return ZQRound(A * r / (r + 100.0), ad);
            }
            return A - NA;
        };
        // Takes the tax out where the amount includes it: type 1 at rate 7 turns 107.00 into
        // 100.00. Type 0 amounts come back unchanged.
        auto beforeVat = [&]() {
            if (E == 1)
                return A;
            if (inv.type == 1 && taxedForVat && r > 0.0)
                return A - ZQRound(A * r / (r + 100.0), ad);
            return A;
        };
        // Adds tax for type 0 with a tax number: 100.00 at rate 7 gives 107.00, and a zero rate
        // adds the stored difference A - NA instead.
        auto withVat1 = [&]() {
            if (inv.type == 0 && taxed)
                return A + (r > 0.0 ? ZQRound(A * r * 0.01, ad) : A - NA);
            return A;
        };
        auto withVat2 = [&]() {
            if (E == 1)
                return A;
            return A + (inv.type == 0 && taxed && r > 0.0 ? ZQRound(A * r * 0.01, ad) : 0.0);
        };
        // Field positions start at 1, so a column the row does not have yields an empty text here.
        auto column = [&](const QString& name) { return rs.FieldIndex(name) > 0 ? rs.GetFieldValue(name) : QString(); };

        ZQPrintRow row;
        for (const QString& v : variables) {
            if (v == QLatin1String("NO"))
                continue; // the running number, put last
            QString value = column(v);
            if (v == QLatin1String("ITEMNAME")) {
                value = column(QStringLiteral("ItemName"));
            } else if (v == QLatin1String("LOTNUMBER")) {
                value = lots.GetLineLotNumber(docNo, itemCode, ZQSide::Int(column(QStringLiteral("LineNumber"))), 4);
            } else if (v == QLatin1String("TAXAMOUNT") || v == QLatin1String("VATITEM")) {
                value = priceText(vat(), pd);
            } else if (v == QLatin1String("BEFOREVAT")) {
                value = MoneyType(beforeVat(), ad);
            } else if (v == QLatin1String("AMOUNT2")) {
                value = priceText(ZQSide::Number(column(QStringLiteral("Qty"))) * ZQSide::Number(column(QStringLiteral("PRICE"))), pd);
            } else if (v == QLatin1String("AMOUNTVAT")) {
                value = priceText(withVat1(), pd);
            } else if (v == QLatin1String("AMOUNTITEMVAT")) {
                value = MoneyType(withVat2(), ad);
            } else if (v == QLatin1String("AMOUNT_EXCEPTTAX")) {
                value = E == 1 ? MoneyType(A, ad) : QString();
            } else {
                ZQItemColumnValue(v, rs, itemOpen ? &item : nullptr, columns, value);
            }
            row.append({v, value});
        }
        if (!textLine)
            ++no;
        // Text lines do not advance the count: item, text, item print as 1, blank, 2.
        row.append({QStringLiteral("NO"), textLine ? QString() : QString::number(no)});
        rows.append(row);
    }
    return rows;
}
