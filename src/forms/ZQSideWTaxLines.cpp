/*
 * Stores, loads, counts and prints the withholding-tax lines of receivable and payable documents.
 * Two kinds of table are saved in two ways: the free functions replace a document's cash list as a
 * whole, while the class saves WTaxList line by line, finding a stored row by its RowOrder. Both
 * fill their columns through ZQWTaxLineFields. A table name given by a caller passes through
 * wtaxTable first, and an empty answer ends the call before any SQL runs.
 */
#include "ZQSideWTaxLines.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

namespace {
// The withholding-tax tables a caller may name.
QString wtaxTable(const QString& name)
{
    // The name goes into the SQL text with arg(), as a table name cannot be bound, so it has to be
    // one of these four. Callers test the result and stop when it is empty.
    return ZQSide::KnownTable(name, {QStringLiteral("ZQARWTaxList"), QStringLiteral("ZQAPWTaxList"),
                                     QStringLiteral("ZQARWTaxCashList"), QStringLiteral("ZQAPWTaxCashList")});
}
} // namespace

// Both saves go through here, so a column added here is written to the cash tables and to the
// document tables alike and must exist in all of them. The field set is cleared first, which lets
// a caller reuse one object for the whole list. The caller names the party column, ArCode or
// ApCode in SaveWTaxList.
void ZQWTaxLineFields(ZQSideFields& f, const ZQWTaxLine& r, int saveFrom, const QString& docNo, const QString& docDate,
                      const QString& partyColumn, const QString& partyCode, int lineNumber)
{
    f.Clear();
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DocDate"), docDate);
    f.Add(QStringLiteral("SaveFrom"), saveFrom);
    // The date paid, which the certificate and the returns print: the
    // document's own date where the clerk typed none on the line.
    f.AddDate(QStringLiteral("PayDate"), r.Paydate.trimmed().isEmpty() ? docDate : r.Paydate);
    f.Add(QStringLiteral("BookNo"), r.BookNo);
    f.Add(partyColumn, partyCode);
    f.AddNumber(QStringLiteral("BaseOfTax"), r.BaseOfTax);
    f.AddNumber(QStringLiteral("WTaxRate"), r.WTaxRate);
    f.AddNumber(QStringLiteral("WTaxAmount"), r.WTaxAmount);
    f.Add(QStringLiteral("ShortDesc"), r.ShortDesc);
    f.Add(QStringLiteral("TaxGroup"), r.TaxGroup);
    f.Add(QStringLiteral("LineNumber"), lineNumber);
}

// Deletes the document's lines under its stored and its new number, then inserts the given ones
// under the new number. False may come back after the delete has run, so the caller must not go on
// as if the old lines were still there.
bool ZQSaveWTaxCashList(CQDataSource& ds, const QString& table, int saveFrom, const QString& storedNo, const QString& docNo,
                        const QString& docDate, const QString& partyColumn, const QString& partyCode,
                        const QList<_WTAXCASH_LIST>& lines, bool keep)
{
    const QString t = wtaxTable(table);
    if (t.isEmpty())
        return false;
    // A line emptied in the dialog is gone, a line saved twice is never doubled,
    // and a document renumbered keeps nothing under its old number.
    if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE SaveFrom = ? AND (DocNo = ? OR DocNo = ?)").arg(t),
                      {saveFrom, storedNo, docNo}))
        return false;
    // With keep false the call is a plain delete, and the lines passed in are ignored.
    if (!keep)
        return true;
    int line = 0;
    ZQSideFields f;
    for (const _WTAXCASH_LIST& r : lines) {
        // The description decides whether a line exists: one with amounts but a blank description
        // is not stored.
        if (r.ShortDesc.trimmed().isEmpty())
            continue;
        // The number moves on for stored lines only: of three lines with the second one blank, the
        // others become 0 and 1.
        ZQWTaxLineFields(f, r, saveFrom, docNo, docDate, partyColumn, partyCode, line++);
        if (!f.Insert(ds, t))
            return false;
    }
    return true;
}

// Returns a new list and leaves the rounding digits to the caller. An unknown table or a failed
// query gives an empty list, just as a document without lines does.
QList<_WTAXCASH_LIST> ZQLoadWTaxCashList(CQDataSource& ds, const QString& table, int saveFrom, const QString& docNo, int digits)
{
    QList<_WTAXCASH_LIST> out;
    const QString t = wtaxTable(table);
    CQRowset rs(ds);
    // The name is tested first; the || then skips the query, so no statement is run with an empty
    // table name.
    if (t.isEmpty()
        || !rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(t), {saveFrom, docNo}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.append(_WTAXCASH_LIST(rs.GetFieldValue("ShortDesc"), rs.GetFieldValueDouble(QStringLiteral("BaseOfTax"), digits),
                                  rs.GetFieldValueDouble(QStringLiteral("WTaxRate"), digits),
                                  rs.GetFieldValueDouble(QStringLiteral("WTaxAmount"), digits), rs.GetFieldValue("TaxGroup"),
                                  rs.GetFieldValueInt(QStringLiteral("RowOrder")), rs.GetFieldValue("PayDate"),
                                  rs.GetFieldValue("BookNo")));
    return out;
}

bool ZQSideWTaxLines::LoadARWTaxList(int saveFrom, const QString& docNo)
{
    return LoadWTaxList(QStringLiteral("ZQARWTaxList"), saveFrom, docNo);
}

bool ZQSideWTaxLines::LoadAPWTaxList(int saveFrom, const QString& docNo)
{
    return LoadWTaxList(QStringLiteral("ZQAPWTaxList"), saveFrom, docNo);
}

// Appends to WTaxList, so ClearWTaxLines has to come first when a document is loaded again.
// SumOfWTax is not worked out here.
bool ZQSideWTaxLines::LoadWTaxList(const QString& tableName, int saveFrom, const QString& docNo)
{
    const QString table = wtaxTable(tableName);
    if (table.isEmpty())
        return false;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(table),
                 QVariantList{saveFrom, docNo}))
        return false;
    const int d = m_ctx->AmountDecimals;
    // RowOrder must travel with the line: SaveWTaxList finds the stored row by it, and -1 there
    // stands for a line that has none yet.
    for (; !rs.IsEOF(); rs.FetchRow())
        WTaxList.append(_WTAX_LIST(rs.GetFieldValue("ShortDesc"), rs.GetFieldValueDouble(QStringLiteral("BaseOfTax"), d),
                                   rs.GetFieldValueDouble(QStringLiteral("WTaxRate"), d),
                                   rs.GetFieldValueDouble(QStringLiteral("WTaxAmount"), d), rs.GetFieldValue("TaxGroup"),
                                   rs.GetFieldValueInt(QStringLiteral("RowOrder")), rs.GetFieldValue("Paydate"),
                                   rs.GetFieldValue("BookNo")));
    return true;
}

int ZQSideWTaxLines::CountARWTaxLines(int saveFrom, const QString& docNo) const
{
    return CountWTaxLines(QStringLiteral("ZQARWTaxList"), saveFrom, docNo);
}

int ZQSideWTaxLines::CountAPWTaxLines(int saveFrom, const QString& docNo) const
{
    return CountWTaxLines(QStringLiteral("ZQAPWTaxList"), saveFrom, docNo);
}

// Counts the rows in the table, not the lines of WTaxList. An unknown table or a failed query
// counts as 0.
int ZQSideWTaxLines::CountWTaxLines(const QString& tableName, int saveFrom, const QString& docNo) const
{
    const QString table = wtaxTable(tableName);
    if (table.isEmpty())
        return 0;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SaveFrom = ? AND DocNo = ?").arg(table),
                 QVariantList{saveFrom, docNo}))
        return 0;
    // COUNT(*) gives one row even when nothing matches, so the value is read without a test for
    // the end of the rows. Columns are numbered from 1.
    return rs.GetFieldValueInt(1);
}

bool ZQSideWTaxLines::SaveARWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                     const QString& docDate, const QString& partyCode, const QString&, const QString&)
{
    return SaveWTaxList(0, saveFrom, keyDocNo, docNo, docDate, partyCode);
}

bool ZQSideWTaxLines::SaveAPWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                     const QString& docDate, const QString& partyCode, const QString&, const QString&)
{
    return SaveWTaxList(1, saveFrom, keyDocNo, docNo, docDate, partyCode);
}

// Nothing is deleted beforehand, so a stored row that is missing from WTaxList stays in the table.
// To remove a line, leave it in the list with its RowOrder and empty its ShortDesc. The loop does
// not write row numbers back into the list, so load it again before saving the same lines a second
// time.
bool ZQSideWTaxLines::SaveWTaxList(int isPayable, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                   const QString& docDate, const QString& partyCode)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "withholding tax"))
        return false;
    const QString table = isPayable ? QStringLiteral("ZQAPWTaxList") : QStringLiteral("ZQARWTaxList");
    // The row is sought under keyDocNo, the number it was stored with, while the fields carry
    // docNo. For a document renumbered from A1 to A2, the row is found under A1 and stored with
    // A2.
    const QString where = QStringLiteral("SaveFrom = ? AND DocNo = ? AND RowOrder = ?");
    int line = 0;
    ZQSideFields f;
    for (const _WTAX_LIST& r : WTaxList) {
        if (r.ShortDesc.isEmpty()) {
            // An emptied line is deleted if it was stored before, say with RowOrder 5. One with -1
            // was never in the table and is simply passed over. Neither takes a line number.
            if (r.RowOrder != -1
                && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
                                 {saveFrom, keyDocNo, r.RowOrder}))
                return false;
            continue;
        }
        ZQWTaxLineFields(f, r, saveFrom, docNo, docDate, isPayable ? QStringLiteral("ApCode") : QStringLiteral("ArCode"),
                         partyCode, line++);
        const bool ok = f.Store(ds, table, r.RowOrder, where, {saveFrom, keyDocNo, r.RowOrder});
        if (!ok)
            return false;
    }
    return true;
}

// The && keeps the DELETE from running when RequireUnit refuses. Lines already loaded into
// WTaxList stay there, here and in DeleteAPWTaxList.
bool ZQSideWTaxLines::DeleteARWTaxList(int saveFrom, const QString& docNo)
{
    return ZQSide::RequireUnit(m_ctx->db(), "withholding tax")
           && ZQSide::Exec(m_ctx->db(), QStringLiteral("DELETE FROM ZQARWTaxList WHERE SaveFrom = ? AND DocNo = ?"),
                           {saveFrom, docNo});
}

bool ZQSideWTaxLines::DeleteAPWTaxList(int saveFrom, const QString& docNo)
{
    return ZQSide::RequireUnit(m_ctx->db(), "withholding tax")
           && ZQSide::Exec(m_ctx->db(), QStringLiteral("DELETE FROM ZQAPWTaxList WHERE SaveFrom = ? AND DocNo = ?"),
                           {saveFrom, docNo});
}

void ZQSideWTaxLines::ClearWTaxLines()
{
    WTaxList.clear();
    // The sum belongs to the lines, so it is reset with them and does not carry over to the next
    // document.
    SumOfWTax = 0.0;
}

ZQPrintRows ZQSideWTaxLines::FillPrintARWTaxLines(const QStringList& variables, int saveFrom,
                                                  const QString& docNo) const
{
    return FillPrintWTaxLines(variables, QStringLiteral("ZQARWTaxList"), saveFrom, docNo);
}

ZQPrintRows ZQSideWTaxLines::FillPrintAPWTaxLines(const QStringList& variables, int saveFrom,
                                                  const QString& docNo) const
{
    return FillPrintWTaxLines(variables, QStringLiteral("ZQAPWTaxList"), saveFrom, docNo);
}

// Reads the stored rows, so changes not yet saved in WTaxList are not printed. An unknown table
// gives no rows; it does not fall back to another table, as the print of the output and input tax
// lines does.
ZQPrintRows ZQSideWTaxLines::FillPrintWTaxLines(const QStringList& variables, const QString& tableName, int kind,
                                                const QString& docNo) const
{
    const QString table = wtaxTable(tableName);
    if (table.isEmpty())
        return {};
    return ZQSide::PrintRows(m_ctx->db(),
                             QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(table),
                             {kind, docNo}, variables, {QStringLiteral("BASEOFTAX"), QStringLiteral("WTAXAMOUNT")},
                             m_ctx->AmountDecimals);
}
