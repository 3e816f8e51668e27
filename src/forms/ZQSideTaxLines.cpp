/*
 * Moves a document's output and input tax lines between the ZQOutputTax and ZQInputTax tables and
 * the in-memory TaxList, and checks their numbers and amounts. The load and save methods named for
 * one table pick that table, the voucher ones also set the book, and they meet in LoadTaxLines and
 * WriteTaxLines; cancelling and deleting by source meet in changeRows. Rows with SaveFrom -1 are
 * told apart by TaxBookCode as well, which changeRows reads but does not set, so it must hold the
 * right book before such rows are cancelled or deleted there. The checks on tax numbers and
 * hand-keyed VAT read TaxList as it stands, so the list must be filled first.
 */
#include "ZQSideTaxLines.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

namespace {
// The name is put into the SQL text with arg(), because a table name cannot be bound as a
// parameter. Choosing between two literals means no caller's text ends up in the statement.
QString taxTable(bool isInput) { return isInput ? QStringLiteral("ZQInputTax") : QStringLiteral("ZQOutputTax"); }
} // namespace

bool ZQSideTaxLines::LoadOutputTaxLines(int saveFrom, const QString& docNo, int source)
{
    return LoadTaxLines(QStringLiteral("ZQOutputTax"), saveFrom, docNo, source);
}

bool ZQSideTaxLines::LoadInputTaxLines(int saveFrom, const QString& docNo, int source)
{
    return LoadTaxLines(QStringLiteral("ZQInputTax"), saveFrom, docNo, source);
}

bool ZQSideTaxLines::LoadVoucherOutputTaxLines(const QString& bookCode, const QString& docNo, int source)
{
    // The book must be set before the load, since LoadTaxLines binds TaxBookCode when SaveFrom is
    // -1; otherwise rows would be sought under whatever book the object held before. It stays set
    // after the call.
    TaxBookCode = bookCode;
    return LoadTaxLines(QStringLiteral("ZQOutputTax"), -1, docNo, source);
}

bool ZQSideTaxLines::LoadVoucherInputTaxLines(const QString& bookCode, const QString& docNo, int source)
{
    TaxBookCode = bookCode;
    return LoadTaxLines(QStringLiteral("ZQInputTax"), -1, docNo, source);
}

// Appends the rows found to TaxList but counts afresh: loading 3 rows and then 2 more leaves 5
// lines in the list and a TaxLineCount of 2. When the query fails, the list is unchanged and the
// count is 0.
bool ZQSideTaxLines::LoadTaxLines(const QString& tableName, int saveFrom, const QString& docNo, int source)
{
    // Upper case lets a caller write the name in any case. A name other than the input table's is
    // read as the output table.
    const QString table = tableName.toUpper();
    const bool isInput = table == QLatin1String("ZQINPUTTAX");
    // The rows are found by the key the save replaces them under (SaveFrom and
    // the number), so that a row of another kind of document with the same
    // number and source is neither loaded nor saved again as this document's.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? AND Source = ?").arg(taxTable(isInput));
    QVariantList params{saveFrom, docNo, source};
    // For voucher rows the book is part of the key, so a voucher with the same number in another
    // book is not matched. The extra value is appended last because the question marks are filled
    // in order.
    if (saveFrom == -1) {
        sql += QStringLiteral(" AND BookCode = ?");
        params << TaxBookCode;
    }
    // WriteTaxLines numbers the lines from 0 as it stores them, so this brings them back in the
    // order they had in the list.
    sql += QStringLiteral(" ORDER BY LineNumber");
    TaxLineCount = 0;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(sql, params))
        return false;
    const int d = m_ctx->AmountDecimals;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        _MULTITAX_LIST r;
        r.TaxNo = rs.GetFieldValue("TaxNo");
        r.TaxDate = rs.GetFieldValue("TaxDate");
        r.ShortTaxDesc = rs.GetFieldValue("ShortTaxDesc");
        r.TaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
        r.BeforeTaxAmount = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), d);
        r.TaxAmount = rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), d);
        r.TaxGroup = rs.GetFieldValue("TaxGroup");
        r.ExceptTaxAmount = rs.GetFieldValueDouble(QStringLiteral("ExceptTaxAmount"), d);
        r.ZeroTaxAmount = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"), d);
        r.RowOrder = rs.GetFieldValueInt(QStringLiteral("RowOrder"));
        // These two columns belong to input tax: the save writes them for that table alone, so
        // they are not asked of an output row.
        if (isInput) {
            r.TaxDate2 = rs.GetFieldValue("TaxDate2");
            r.ReturnTax = rs.GetFieldValueInt(QStringLiteral("ReturnTax"));
        }
        TaxList.append(r);
        ++TaxLineCount;
    }
    return true;
}

bool ZQSideTaxLines::SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                        const QString& docDate, const QString& partyCode, int process, int source,
                                        const QString& defaultTaxGroup, int isMultiCurrency)
{
    return WriteTaxLines(0, saveFrom, keyDocNo, docNo, docDate, partyCode, process, source, defaultTaxGroup,
                         isMultiCurrency);
}

bool ZQSideTaxLines::SaveInputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                       const QString& docDate, const QString& partyCode, int process, int source,
                                       const QString& defaultTaxGroup, int isMultiCurrency)
{
    return WriteTaxLines(1, saveFrom, keyDocNo, docNo, docDate, partyCode, process, source, defaultTaxGroup,
                         isMultiCurrency);
}

// Voucher rows go in with SaveFrom -1, Source 0, no default tax group and the multi-currency flag
// off; the caller supplies the book and the process.
bool ZQSideTaxLines::SaveVoucherOutputTaxLines(const QString& keyDocNo, const QString& docNo,
                                               const QString& taxSource, const QString& bookCode,
                                               const QString& docDate, const QString& partyCode, int process)
{
    // WriteTaxLines uses this book twice: to find the old rows it deletes and as the BookCode of
    // the new ones. It therefore has to be in place before that call.
    TaxBookCode = bookCode;
    TaxSource = taxSource;
    return WriteTaxLines(0, -1, keyDocNo, docNo, docDate, partyCode, process, 0, QString(), 0);
}

bool ZQSideTaxLines::SaveVoucherInputTaxLines(const QString& keyDocNo, const QString& docNo,
                                              const QString& taxSource, const QString& bookCode,
                                              const QString& docDate, const QString& partyCode, int process)
{
    TaxBookCode = bookCode;
    TaxSource = taxSource;
    return WriteTaxLines(1, -1, keyDocNo, docNo, docDate, partyCode, process, 0, QString(), 0);
}

// Replaces rather than updates: the rows stored under keyDocNo are deleted and the lines of
// TaxList inserted under docNo. A document renumbered from A1 to A2 passes A1 as the key and A2 as
// the number, and so leaves nothing under A1. False can come back after the delete or after some
// of the inserts have run, so the caller must treat the whole save as failed and not carry on with
// it.
bool ZQSideTaxLines::WriteTaxLines(int isInput, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                   const QString& docDate, const QString& partyCode, int process, int source,
                                   const QString& defaultTaxGroup, int isMultiCurrency)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "tax lines"))
        return false;
    // Where the context has multi-currency off, the flag is stored as 0 whatever the form passed.
    if (!m_ctx->MultiCurrency)
        isMultiCurrency = 0;
    // A voucher brings its own book. For other documents the book is looked up from GLFormat while
    // TaxBookCode is still empty, so GLFormat must be set before the first save. Without the
    // lookup callback the rows are stored with the book as it is, empty.
    if (saveFrom != -1 && TaxBookCode.isEmpty() && m_ctx->GetGLBookCode) {
        TaxBookCode = m_ctx->GetGLBookCode(GLFormat);
        TaxSource = TaxBookCode;
    }
    const QString table = taxTable(isInput);
    const QString now = ZQSide::NowText();
    const QString user = m_ctx->UserID.left(10);

    // The stored lines go first; a new document (no stored number) has none.
    if (!keyDocNo.isEmpty()) {
        // Source is not part of this key: the rows of this SaveFrom and number are replaced
        // whichever source they carry. A voucher's delete is narrowed to its book, or the same
        // number in another book would lose its rows too.
        QString del = QStringLiteral("DELETE FROM %1 WHERE SaveFrom = ? AND DocNo = ?").arg(table);
        QVariantList delParams{saveFrom, keyDocNo};
        if (saveFrom == -1) {
            del += QStringLiteral(" AND BookCode = ?");
            delParams << TaxBookCode;
        }
        if (!ZQSide::Exec(ds, del, delParams))
            return false;
    }

    // Counts the lines written, not the lines looked at. If the second of three lines is skipped,
    // the other two are stored as 0 and 1, without a gap.
    int line = 0;
    ZQSideFields f;
    for (const _MULTITAX_LIST& r : TaxList) {
        // A line without a number or a date is no tax record and is left out. As the stored rows
        // are already gone, emptying the number of a loaded line is enough to remove it from the
        // table.
        if (r.TaxNo.isEmpty() || r.TaxDate.isEmpty())
            continue;
        f.Clear();
        f.Add(QStringLiteral("DocNo"), docNo);
        f.AddDate(QStringLiteral("DocDate"), docDate);
        f.Add(QStringLiteral("SaveFrom"), saveFrom);
        f.Add(isInput ? QStringLiteral("ApCode") : QStringLiteral("ArCode"), partyCode);
        f.Add(QStringLiteral("Process"), process);
        if (r.RowOrder == -1) {
            f.Add(QStringLiteral("CreatorCode"), user);
            f.AddDate(QStringLiteral("CreateDateTime"), now);
        } else {
            f.Add(QStringLiteral("LastEditorCode"), user);
            f.AddDate(QStringLiteral("LastEditDateT"), now);
        }
        f.Add(QStringLiteral("BookCode"), TaxBookCode);
        f.Add(QStringLiteral("Source"), source);
        f.Add(QStringLiteral("TaxNo"), r.TaxNo);
        f.AddDate(QStringLiteral("TaxDate"), r.TaxDate);
        QString desc = r.ShortTaxDesc;
        if (isInput) {
            // An input line without a second date takes the tax date, which the test above has
            // shown not to be empty, so the column always gets a date.
            f.AddDate(QStringLiteral("TaxDate2"), r.TaxDate2.isEmpty() ? r.TaxDate : r.TaxDate2);
            f.Add(QStringLiteral("ReturnTax"), r.ReturnTax);
            // Source 9 is the supplier payment. Its lines get a standard text where the clerk
            // typed none; a typed description stays, and lines of other sources may be stored
            // without one.
            if (source == 9 && desc.isEmpty())
                desc = ZQRes(QStringLiteral("42006"));
        }
        f.Add(QStringLiteral("ShortTaxDesc"), desc);
        f.AddNumber(QStringLiteral("TaxRate"), r.TaxRate);
        f.AddNumber(QStringLiteral("BeforeTaxAmount"), r.BeforeTaxAmount);
        // A rate of 0 keeps no tax: a line with rate 0 and a tax amount of 7.00 is stored with 0.
        // KeptTaxAmount follows the same rule, and the two must change together, or
        // KeyedVatRefusal would compare the voucher with VAT that is not what the table holds.
        f.AddNumber(QStringLiteral("TaxAmount"), r.TaxRate == 0.0 ? 0.0 : r.TaxAmount);
        // The line's own group wins; the document's default fills in where the line has none.
        f.Add(QStringLiteral("TaxGroup"), r.TaxGroup.isEmpty() ? defaultTaxGroup : r.TaxGroup);
        f.AddNumber(QStringLiteral("ExceptTaxAmount"), r.ExceptTaxAmount);
        f.AddNumber(QStringLiteral("ZeroTaxAmount"), r.ZeroTaxAmount);
        f.Add(QStringLiteral("LineNumber"), line++);
        f.Add(QStringLiteral("IsMultiCurrency"), isMultiCurrency ? 1 : 0);
        if (!f.Insert(ds, table))
            return false;
    }
    return true;
}

// Builds one statement for four public methods: an UPDATE that empties the amounts when cancel is
// set, else a DELETE. Both share the same key, which includes Source, unlike the delete in
// WriteTaxLines. TaxList in memory is not touched, so a form that goes on showing the lines has to
// clear or reload it.
bool ZQSideTaxLines::changeRows(bool isInput, bool cancel, int saveFrom, const QString& docNo, int source)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "tax lines"))
        return false;
    const QString table = taxTable(isInput);
    QString sql;
    QVariantList params;
    if (cancel) {
        // Cancelled output tax is marked so that the tax reports leave it out.
        sql = QStringLiteral("UPDATE %1 SET ShortTaxDesc = ?, BeforeTaxAmount = 0.0, TaxAmount = 0.0, "
                             "ExceptTaxAmount = 0.0, ZeroTaxAmount = 0.0%2")
                  .arg(table, isInput ? QString() : QStringLiteral(", IsCancel = 1"));
        params << QStringLiteral("ยกเลิก");
    } else {
        sql = QStringLiteral("DELETE FROM %1").arg(table);
    }
    // The key values are appended after the cancel text because the SET part comes first in the
    // statement. Another order would bind the wrong value to each question mark.
    sql += QStringLiteral(" WHERE SaveFrom = ? AND DocNo = ? AND Source = ?");
    params << saveFrom << docNo << source;
    if (saveFrom == -1) {
        sql += QStringLiteral(" AND BookCode = ?");
        params << TaxBookCode;
    }
    return ZQSide::Exec(ds, sql, params);
}

bool ZQSideTaxLines::CancelOutputTax(int saveFrom, const QString& docNo, int source)
{
    return changeRows(false, true, saveFrom, docNo, source);
}

bool ZQSideTaxLines::CancelInputTax(int saveFrom, const QString& docNo, int source)
{
    return changeRows(true, true, saveFrom, docNo, source);
}

bool ZQSideTaxLines::DeleteOutputTax(int saveFrom, const QString& docNo, int source)
{
    return changeRows(false, false, saveFrom, docNo, source);
}

bool ZQSideTaxLines::DeleteInputTax(int saveFrom, const QString& docNo, int source)
{
    return changeRows(true, false, saveFrom, docNo, source);
}

namespace {
// Deletes a voucher's rows in a book the caller names. The key is fixed at SaveFrom -1 and Source
// 0, so neither TaxBookCode nor TaxList is read or changed.
bool deleteTemp(const ZQSideContext& ctx, const QString& table, const QString& bookCode, const QString& docNo)
{
    if (!ZQSide::RequireUnit(ctx.db(), "tax lines"))
        return false;
    return ZQSide::Exec(ctx.db(),
                        QStringLiteral("DELETE FROM %1 WHERE SaveFrom = -1 AND Source = 0 AND DocNo = ? AND BookCode = ?")
                            .arg(table),
                        {docNo, bookCode});
}
} // namespace

bool ZQSideTaxLines::DeleteTempOutputTax(const QString& bookCode, const QString& docNo)
{
    return deleteTemp(*m_ctx, QStringLiteral("ZQOutputTax"), bookCode, docNo);
}

bool ZQSideTaxLines::DeleteTempInputTax(const QString& bookCode, const QString& docNo)
{
    return deleteTemp(*m_ctx, QStringLiteral("ZQInputTax"), bookCode, docNo);
}

// The document's own rows are left out only where SaveFrom and number both match. For saveFrom 1
// and number S5, a row of SaveFrom 2 with number S5 still counts as another document's. Cancelled
// rows are not filtered out, so the number of a cancelled output document stays used up.
bool ZQSideTaxLines::OutputTaxNumberTaken(CQDataSource& ds, const QString& taxNo, int saveFrom, const QString& docNo)
{
    // Lines without a number are allowed, so a blank one is never reported as taken.
    if (taxNo.trimmed().isEmpty())
        return false;
    CQRowset rs(&ds);
    return rs.Open(QStringLiteral("SELECT 1 FROM ZQOutputTax WHERE TaxNo = ? AND NOT (SaveFrom = ? AND DocNo = ?)"),
                   {taxNo.trimmed(), saveFrom, docNo.trimmed()})
        && !rs.IsEOF();
}

// Reads the accounts from the posting formats on each call, so a changed format counts at the next
// check. The list is empty when no format has such a condition, and KeyedVat then finds no VAT
// lines at all.
QStringList ZQSideTaxLines::VatAccounts(CQDataSource& ds, bool input)
{
    // Input VAT: the tax condition (2) of the purchase formats (groups 1 to 4);
    // output VAT: the tax condition (3) of the sales invoice formats (8 to 11).
    QStringList accounts;
    CQRowset rs(&ds);
    if (rs.Open(input ? QStringLiteral("SELECT DISTINCT s.AccountCode FROM ZQGLFormatSub s JOIN ZQGLFormat f ON f.Code = s.Code"
                                       " WHERE s.Condition = 2 AND f.FormatGroup IN (1, 2, 3, 4)")
                      : QStringLiteral("SELECT DISTINCT s.AccountCode FROM ZQGLFormatSub s JOIN ZQGLFormat f ON f.Code = s.Code"
                                       " WHERE s.Condition = 3 AND f.FormatGroup IN (8, 9, 10, 11)")))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (const QString a = rs.GetFieldValue(1).trimmed(); !a.isEmpty())
                accounts << a;
    return accounts;
}

// Asks the database line by line in list order and stops at the first number in use. The partner
// matters for input tax alone, where the same number from another supplier is a different invoice.
QString ZQSideTaxLines::TakenTaxNumber(CQDataSource& ds, bool input, const QString& partner, int saveFrom,
                                      const QString& docNo) const
{
    for (const _MULTITAX_LIST& t : TaxList) {
        const QString no = t.TaxNo.trimmed();
        // The save writes no record for a line without a number or a date, so its number cannot
        // clash.
        if (no.isEmpty() || t.TaxDate.trimmed().isEmpty())
            continue;
        if (input ? InputTaxNumberTaken(ds, no, partner, saveFrom, docNo) : OutputTaxNumberTaken(ds, no, saveFrom, docNo))
            return no;
    }
    return {};
}

// Sums the whole list, including lines the save leaves out: a line with 7.00 of tax but no number
// adds 7.00 here and nothing in KeptTaxAmount. The totals start from 0, so calling it again does
// not add them up twice.
void ZQSideTaxLines::TotalsFromLines()
{
    TaxAmount = BeforeTaxAmount = 0.0;
    for (const _MULTITAX_LIST& t : TaxList) {
        TaxAmount += t.TaxAmount;
        BeforeTaxAmount += t.BeforeTaxAmount;
    }
}

// The flag tells two cases apart that both return 0: no line with a number and date, and numbered
// lines whose VAT comes to 0. KeyedVatRefusal treats them differently.
double ZQSideTaxLines::KeptTaxAmount(bool* numbered) const
{
    double kept = 0;
    bool any = false;
    for (const _MULTITAX_LIST& t : TaxList)
        if (!t.TaxNo.trimmed().isEmpty() && !t.TaxDate.trimmed().isEmpty()) {
            any = true;
            kept += t.TaxRate == 0 ? 0.0 : t.TaxAmount;
        }
    if (numbered)
        *numbered = any;
    return kept;
}

// Adds up the lines whose account is in VatAccounts, counted positive on the side where that VAT
// normally stands. For input VAT, a debit of 70 and a credit of 10 give 60; for output VAT the
// same two lines give -60.
double ZQSideTaxLines::KeyedVat(CQDataSource& ds, bool input, const QList<_ACCOUNT_LIST>& lines, int digits, int* firstLine)
{
    const QStringList vat = VatAccounts(ds, input);
    double keyed = 0;
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const _ACCOUNT_LIST& l = lines.at(i);
        // Codes are compared trimmed and without regard to case, so padding or lower case in a
        // voucher line does not hide a VAT line.
        if (!vat.contains(l.AccountCode.trimmed(), Qt::CaseInsensitive))
            continue;
        keyed += input ? l.Debit - l.Credit : l.Credit - l.Debit;
        // Kept apart from the amount because VAT lines may cancel out: a debit and a credit of 70
        // give 0, yet the index shows that such lines exist.
        if (first < 0)
            first = i;
    }
    if (firstLine)
        *firstLine = first;
    // Rounded once, after the sum, so the small remainders of adding doubles do not reach the
    // comparison.
    return ZQRound(keyed, digits);
}

// Compares the VAT keyed by hand with the VAT the save would keep, both rounded to the same
// digits. With 70 keyed, no numbered line gives the text asking for a tax invoice, invoices of 63
// give the text naming both amounts, and invoices of 70 give an empty string.
QString ZQSideTaxLines::KeyedVatRefusal(CQDataSource& ds, bool input, const QList<_ACCOUNT_LIST>& lines, int digits,
                                        int* firstLine) const
{
    int first = -1;
    const double keyed = KeyedVat(ds, input, lines, digits, &first);
    // Set before the first return, so the caller gets the index when the lines agree as well.
    if (firstLine)
        *firstLine = first;
    bool numbered = false;
    const double kept = ZQRound(KeptTaxAmount(&numbered), digits);
    // Without a line on a VAT account there is nothing to compare, even when TaxList holds
    // invoices. VAT lines that cancel out to 0 need no invoice either.
    if (first < 0 || (!numbered && keyed == 0))
        return {};
    if (!numbered)
        return ZQRes(input ? "INPUT_VAT_NEEDS_TAX_INVOICE" : "OUTPUT_VAT_NEEDS_TAX_INVOICE").arg(lines.at(first).AccountCode.trimmed());
    // The signs are dropped, so a voucher that takes VAT back, keyed as -70, agrees with a tax
    // invoice of 70.
    if (!ZQMoneyEqual(qAbs(keyed), qAbs(kept)))
        return ZQRes("VAT_LINES_NOT_TAX_INVOICES").arg(MoneyType(keyed, digits), MoneyType(kept, digits));
    return {};
}

// The supplier is part of the test because two suppliers may use the same invoice number. Unlike
// the output check, it passes over cancelled rows and, through SaveFrom >= 0, the rows of ledger
// vouchers.
bool ZQSideTaxLines::InputTaxNumberTaken(CQDataSource& ds, const QString& taxNo, const QString& supplier, int saveFrom,
                                         const QString& docNo)
{
    if (taxNo.trimmed().isEmpty())
        return false;
    CQRowset rs(&ds);
    // In SQL a comparison with NULL is never true, so COALESCE makes a row without a supplier
    // match a blank supplier, and a row without a cancel mark count as not cancelled.
    return rs.Open(QStringLiteral("SELECT 1 FROM ZQInputTax WHERE TaxNo = ? AND COALESCE(ApCode, '') = ? AND COALESCE(IsCancel, 0) = 0"
                                  " AND SaveFrom >= 0 AND NOT (SaveFrom = ? AND DocNo = ?)"),
                   {taxNo.trimmed(), supplier.trimmed(), saveFrom, docNo.trimmed()})
        && !rs.IsEOF();
}

// What happens depends on the length of the list: an empty one gets a new line, a single line is
// overwritten, and two or more are left alone. With a blank number or date nothing changes, so a
// line already there is not removed.
void ZQSideTaxLines::SetSingleTaxLine(const QString& taxNo, const QString& taxDate, double taxRate,
                                      double beforeTaxAmount, double exceptTaxAmount, double taxAmount,
                                      const QString& shortTaxDesc, const QString& taxGroup, double zeroTaxAmount)
{
    if (taxNo.isEmpty() || taxDate.isEmpty())
        return;
    if (TaxList.isEmpty()) {
        TaxList.append(_MULTITAX_LIST(taxNo, taxDate, taxDate, shortTaxDesc, taxRate, beforeTaxAmount, taxAmount,
                                      taxGroup, exceptTaxAmount, zeroTaxAmount, -1, 0));
        return;
    }
    // Lines the clerk split in the tax-line dialog stay as typed; a single line
    // follows the document, its zero-rated value as well.
    if (TaxList.size() != 1)
        return;
    // Changed in place, so the fields not named here, such as RowOrder, TaxDate2 and ReturnTax,
    // keep their values.
    _MULTITAX_LIST& r = TaxList.first();
    r.BeforeTaxAmount = beforeTaxAmount;
    r.ExceptTaxAmount = exceptTaxAmount;
    r.ZeroTaxAmount = zeroTaxAmount;
    r.TaxAmount = taxAmount;
    r.TaxDate = taxDate;
    r.TaxNo = taxNo;
    r.TaxRate = taxRate;
    // A description already on the line is kept, while the tax group is replaced whenever the
    // document gives one.
    if (r.ShortTaxDesc.isEmpty())
        r.ShortTaxDesc = shortTaxDesc;
    if (!taxGroup.isEmpty())
        r.TaxGroup = taxGroup;
}

void ZQSideTaxLines::GetFirstTaxLine(double& beforeTaxAmount, double& taxAmount, QString& taxNo,
                                     QString& taxDate) const
{
    // Emptied first, so with no lines the caller gets zeros and blank texts and not what its
    // variables held before.
    beforeTaxAmount = taxAmount = 0.0;
    taxNo.clear();
    taxDate.clear();
    if (TaxList.isEmpty())
        return;
    const _MULTITAX_LIST& r = TaxList.first();
    beforeTaxAmount = r.BeforeTaxAmount;
    taxAmount = r.TaxAmount;
    taxNo = r.TaxNo;
    taxDate = r.TaxDate;
}

// Returns 1 when a line was copied and 0 when the list is empty; in that case out is left as it
// was, unlike in GetFirstTaxLine. RowOrder, TaxDate2 and ReturnTax are not copied, so out keeps
// its own values there.
int ZQSideTaxLines::GetFirstTaxLineRecord(_MULTITAX_LIST& out) const
{
    if (TaxList.isEmpty())
        return 0;
    const _MULTITAX_LIST& r = TaxList.first();
    out.TaxNo = r.TaxNo;
    out.TaxDate = r.TaxDate;
    out.ShortTaxDesc = r.ShortTaxDesc;
    out.TaxRate = r.TaxRate;
    out.BeforeTaxAmount = r.BeforeTaxAmount;
    out.TaxAmount = r.TaxAmount;
    out.TaxGroup = r.TaxGroup;
    out.ExceptTaxAmount = r.ExceptTaxAmount;
    out.ZeroTaxAmount = r.ZeroTaxAmount;
    return 1;
}

ZQTaxList ZQSideTaxLines::DetachTaxLines()
{
    // Swapping with an empty list hands over the records without copying them and leaves TaxList
    // empty. TaxLineCount and the two totals keep their old values.
    ZQTaxList out;
    out.swap(TaxList);
    return out;
}

// Needed before a document is loaded again, as the loads append and the lines would otherwise
// stand twice. The totals, the count and the book stay as they are; TotalsFromLines brings the
// totals back in step.
void ZQSideTaxLines::ClearTaxLines()
{
    TaxList.clear();
}

ZQPrintRows ZQSideTaxLines::FillPrintOutputTaxLines(const QStringList& variables, int saveFrom,
                                                    const QString& docNo) const
{
    return FillPrintTaxLines(variables, QStringLiteral("ZQOutputTax"), saveFrom, docNo);
}

ZQPrintRows ZQSideTaxLines::FillPrintInputTaxLines(const QStringList& variables, int saveFrom,
                                                   const QString& docNo) const
{
    return FillPrintTaxLines(variables, QStringLiteral("ZQInputTax"), saveFrom, docNo);
}

// Prints what the table holds, not TaxList, so lines changed since the last save do not show. As
// in LoadTaxLines, a name other than the input table's means the output table.
ZQPrintRows ZQSideTaxLines::FillPrintTaxLines(const QStringList& variables, const QString& table, int kind,
                                              const QString& docNo) const
{
    const QString t = table.compare(QLatin1String("ZQInputTax"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("ZQInputTax")
                          : QStringLiteral("ZQOutputTax");
    return ZQSide::PrintRows(m_ctx->db(),
                             QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(t),
                             {kind, docNo}, variables,
                             {QStringLiteral("BEFORETAXAMOUNT"), QStringLiteral("TAXAMOUNT"),
                              QStringLiteral("EXCEPTTAXAMOUNT"), QStringLiteral("ZEROTAXAMOUNT")},
                             m_ctx->AmountDecimals);
}
