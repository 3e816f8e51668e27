/*
 * Keeps the serial-numbered units of a stock document: loads them into SerialList, checks and
 * prints them, and on save writes the document's rows to ZQSerialTrans while updating the units'
 * status, place and sale data in ZQSerialMaster. The kind decides the treatment: 0 to 3 bring
 * units in, 4, 6 and 8 take them out, 5, 7 and 9 are returns, and 10 moves units between places. A
 * save reads the stored rows, takes back their effect where the kind calls for it, deletes them
 * and then applies the list. Undo works from the stored rows instead of the list.
 */
#include "ZQSideSerials.h"

#include "CLIBDlgSerialNumber.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QScopeGuard>
#include <QSet>
#include <cmath>

namespace {
// A list row counts as a unit of a goods line when it is no print text, is not marked removed and
// matches both item code and line number. Two lines of the same item therefore keep their units
// apart.
bool isUnit(const _SERIAL_NUMBER_LIST& r, const QString& itemCode, int lineNumber)
{
    return r.IsSerialText == 0 && r.IsRemoved == 0 && r.ItemCode == itemCode && r.ItemLineNumber == lineNumber;
}
} // namespace

// The index is the kind stored in SaveFrom, so the order of this array is tied to stored data: 4
// gives ZQARInvoiceSub and 10 gives ZQStkTransfSub3. A kind outside 0 to 10 gives an empty name,
// which readLineFacts takes as having no goods lines to read.
QString ZQSideSerials::LineTable(int kind)
{
    static const char* tables[] = {"ZQStkBalanceSub", "ZQFinishGoodsSub", "ZQAPInvoiceSub", "ZQDebitNoteSub2",
                                   "ZQARInvoiceSub",  "ZQCreditNoteSub",  "ZQDebitNoteSub1", "ZQStkRefundSub",
                                   "ZQStkIssueSub",   "ZQStkIssRetSub",   "ZQStkTransfSub3"};
    return kind >= 0 && kind <= 10 ? QString::fromLatin1(tables[kind]) : QString();
}

// The answer is remembered only while SaveSerialStatus has m_schemaSeen pointing at its cache;
// otherwise the database is asked on each call. The key is lower-cased, so ZQArInvoice and
// ZQARInvoice share one answer.
bool ZQSideSerials::hasTable(const QString& table) const
{
    if (!m_schemaSeen)
        return m_ctx->ds->Dialect().TableExists(*m_ctx->ds, table);
    const QString key = table.toLower();
    auto it = m_schemaSeen->constFind(key);
    if (it == m_schemaSeen->constEnd())
        it = m_schemaSeen->insert(key, m_ctx->ds->Dialect().TableExists(*m_ctx->ds, table));
    return it.value();
}

// Uses the same cache as hasTable. The dot in the key keeps a column's answer apart from that of a
// table.
bool ZQSideSerials::hasColumn(const QString& table, const QString& column) const
{
    if (!m_schemaSeen)
        return m_ctx->ds->Dialect().ColumnExists(*m_ctx->ds, table, column);
    const QString key = (table + QLatin1Char('.') + column).toLower();
    auto it = m_schemaSeen->constFind(key);
    if (it == m_schemaSeen->constEnd())
        it = m_schemaSeen->insert(key, m_ctx->ds->Dialect().ColumnExists(*m_ctx->ds, table, column));
    return it.value();
}

// Reads one header field of a document. A missing table, column or document and a failed query all
// give an empty text, so a caller cannot tell them apart and simply stores an empty value. Table
// and column go into the statement as text, because identifiers cannot be bound, so they must be
// fixed names from the code.
QString ZQSideSerials::headerValue(const QString& table, const QString& column, const QString& docNo) const
{
    if (!hasTable(table) || !hasColumn(table, column))
        return QString();
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(column, table), QVariantList{docNo}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}

// ------------------------------------------------------------------ list

bool ZQSideSerials::LoadSerialTrans(int kind, const QString& docNo)
{
    // Rows are appended and nothing is cleared here, so loading twice without ClearSerialLines in
    // between doubles the list.
    if (!m_ctx->SerialOption)
        return true;
    CQRowset rs(m_ctx->ds);
    // The LEFT JOIN keeps a document row whose unit is not in the register; its register columns
    // then come back empty. The sort by LineNumber restores the order in which insertLine numbered
    // the rows.
    if (!rs.Open(QStringLiteral("SELECT t.CtrlNo, t.ItemCode, t.WHCode, t.ShelfCode, t.ItemLineNumber, t.RowOrder, "
                                "m.RegisterNo, m.CaseNo, m.ItemRemark, m.StockStatus, m.SerialNo "
                                "FROM ZQSerialTrans t LEFT JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo "
                                "WHERE t.SaveFrom = ? AND t.DocNo = ? ORDER BY t.LineNumber, t.RowOrder"),
                 QVariantList{kind, docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString ctrl = rs.GetFieldValue(1);
        const int line = ZQSide::Int(rs.GetFieldValue(5));
        // Field numbers follow the SELECT list and start at 1: 5 is the goods line, 10 the stock
        // status, 11 the serial number. Adding a column to the query means checking each of these
        // positions.
        SerialList.append(_SERIAL_NUMBER_LIST(rs.GetFieldValue(2), ctrl, rs.GetFieldValue(8), rs.GetFieldValue(7),
                                              rs.GetFieldValue(9), ctrl, rs.GetFieldValue(3), rs.GetFieldValue(4), 0,
                                              line, line, ZQSide::Int(rs.GetFieldValue(10)),
                                              ZQSide::Int(rs.GetFieldValue(6)), 0, rs.GetFieldValue(11)));
    }
    CQRowset pf(m_ctx->ds);
    if (!pf.Open(QStringLiteral("SELECT ItemCode, ItemLineNumber, SerialText FROM ZQSerialPrintForm "
                                "WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber, RowOrder"),
                 QVariantList{kind, docNo}))
        return false;
    for (; !pf.IsEOF(); pf.FetchRow()) {
        // Typed print texts share the list with the units. The flag marks them and the text
        // travels in ItemRemark, which is also where SaveSerialPrintForm takes it from, so code
        // that walks the list for units has to test the flag.
        _SERIAL_NUMBER_LIST t;
        t.IsSerialText = 1;
        t.ItemCode = pf.GetFieldValue(1);
        t.ItemLineNumber = t.LineNumber = ZQSide::Int(pf.GetFieldValue(2));
        t.ItemRemark = pf.GetFieldValue(3);
        SerialList.append(t);
    }
    return true;
}

// Goes by line number alone: units of whatever item and print texts of that line go together,
// while rows already marked removed stay in the list.
void ZQSideSerials::RemoveLineSerials(int lineNumber)
{
    SerialList.removeIf([&](const _SERIAL_NUMBER_LIST& r) { return r.IsRemoved == 0 && r.ItemLineNumber == lineNumber; });
}

void ZQSideSerials::ClearSerialLines()
{
    SerialList.clear();
    SerialList2.clear();
}

int ZQSideSerials::HasLineSerials(const QString& itemCode, int lineNumber) const
{
    for (const auto& r : SerialList)
        if (isUnit(r, itemCode, lineNumber))
            return 1;
    return 0;
}

// The comparison is exact, so a quantity of 3 needs three units, 2.5 can never match, and a
// quantity of 0 matches a line without units.
int ZQSideSerials::IsLineSerialCountEqual(const QString& itemCode, int lineNumber, double quantity) const
{
    int n = 0;
    for (const auto& r : SerialList)
        if (isUnit(r, itemCode, lineNumber))
            ++n;
    return double(n) == quantity ? 1 : 0;
}

// Asks the register for each unit's present place instead of trusting the list, which may be
// older. A unit the register does not hold, or one whose query fails, does not count as being
// elsewhere.
int ZQSideSerials::IsLineSerialElsewhere(const QString& itemCode, int lineNumber, const QString& whCode,
                                         const QString& shelfCode) const
{
    for (const auto& r : SerialList) {
        if (!isUnit(r, itemCode, lineNumber))
            continue;
        CQRowset rs(m_ctx->ds);
        if (rs.Open(QStringLiteral("SELECT WHCode, ShelfCode FROM ZQSerialMaster WHERE CtrlNo = ?"), QVariantList{r.CtrlNo})
            && !rs.IsEOF() && (rs.GetFieldValue(1) != whCode || rs.GetFieldValue(2) != shelfCode))
            return 1;
    }
    return 0;
}

// Judges by the status held in the list, not by a fresh read of the register. A line without units
// counts as clear.
int ZQSideSerials::IsLineSerialStatusClear(const QString& itemCode, int lineNumber) const
{
    for (const auto& r : SerialList)
        if (isUnit(r, itemCode, lineNumber) && r.StockStatus != 0)
            return 0;
    return 1;
}

// ------------------------------------------------------------------ printing

int ZQSideSerials::CountSerialPrintLines(int kind, const QString& docNo, int mode) const
{
    if (!m_ctx->SerialOption)
        return 0;
    CQRowset rs(m_ctx->ds);
    int total = 0;
    // Two values share a printed row and each item is rounded up by itself: 5 values take (5 + 1)
    // / 2 = 3 rows, and items with 3 and 1 values take 2 + 1 = 3. COUNT of a column leaves out
    // NULL values.
    if (mode == 1 || mode == 2) {
        const QString col = mode == 1 ? QStringLiteral("CaseNo") : QStringLiteral("SerialNo");
        if (!rs.Open(QStringLiteral("SELECT t.ItemCode, COUNT(m.%1) FROM ZQSerialTrans t JOIN ZQSerialMaster m "
                                    "ON m.CtrlNo = t.CtrlNo WHERE t.SaveFrom = ? AND t.DocNo = ? GROUP BY t.DocNo, t.ItemCode")
                         .arg(col),
                     QVariantList{kind, docNo}))
            return 0;
        for (; !rs.IsEOF(); rs.FetchRow())
            total += (ZQSide::Int(rs.GetFieldValue(2)) + 1) / 2;
        return total;
    }
    // Typed print texts replace the stored numbers, one row each, as mode 0 of
    // FillPrintSerialLines prints them.
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSerialPrintForm WHERE SaveFrom = ? AND DocNo = ?"),
                QVariantList{kind, docNo})
        && !rs.IsEOF() && ZQSide::Int(rs.GetFieldValue(1)) > 0)
        return ZQSide::Int(rs.GetFieldValue(1));
    CQRowset g(m_ctx->ds);
    if (!g.Open(QStringLiteral("SELECT COUNT(CtrlNo) FROM ZQSerialTrans WHERE SaveFrom = ? AND DocNo = ? "
                               "GROUP BY DocNo, ItemCode, ItemLineNumber"),
                QVariantList{kind, docNo}))
        return 0;
    // Three numbers share a row and each goods line starts a new one, so 4 units take (4 + 2) / 3
    // = 2 rows and 3 units take 1.
    for (; !g.IsEOF(); g.FetchRow())
        total += (ZQSide::Int(g.GetFieldValue(1)) + 2) / 3;
    return total;
}

ZQPrintRows ZQSideSerials::FillPrintSerialLines(int kind, const QString& docNo, const QString& itemCode,
                                                int lineNumber, int mode) const
{
    ZQPrintRows rows;
    if (!m_ctx->SerialOption)
        return rows;
    auto add = [&](const QString& item, const QString& name, const QString& no) {
        rows.append({{QStringLiteral("ITEMCODE"), item}, {QStringLiteral("ITEMNAME"), name}, {QStringLiteral("NO"), no}});
    };
    // An empty item code asks for the whole document; otherwise just the given goods line is
    // printed. The queries below and their parameters follow this one flag.
    const bool whole = itemCode.isEmpty();
    if (mode == 0) {
        CQRowset pf(m_ctx->ds);
        const bool open = whole ? pf.Open(QStringLiteral("SELECT SerialText FROM ZQSerialPrintForm WHERE SaveFrom = ? AND "
                                                         "DocNo = ? ORDER BY ItemCode, LineNumber, RowOrder"),
                                          QVariantList{kind, docNo})
                                : pf.Open(QStringLiteral("SELECT SerialText FROM ZQSerialPrintForm WHERE SaveFrom = ? AND "
                                                         "DocNo = ? AND ItemCode = ? AND ItemLineNumber = ? "
                                                         "ORDER BY LineNumber, RowOrder"),
                                          QVariantList{kind, docNo, itemCode, lineNumber});
        // When there are typed texts they are all that is printed. A failed or empty read falls
        // through to the stored numbers.
        if (open && !pf.IsEOF()) {
            for (; !pf.IsEOF(); pf.FetchRow())
                add(QString(), QStringLiteral("#Serial : %1").arg(pf.GetFieldValue(1)), QString());
            return rows;
        }
        CQRowset rs(m_ctx->ds);
        // Three numbers to a printed row, each goods line's numbers on rows of their own, as they are counted.
        const bool ok = whole ? rs.Open(QStringLiteral("SELECT ItemCode, CtrlNo, ItemLineNumber FROM ZQSerialTrans WHERE SaveFrom = ? AND "
                                                       "DocNo = ? ORDER BY ItemCode, ItemLineNumber, LineNumber, RowOrder"),
                                        QVariantList{kind, docNo})
                              : rs.Open(QStringLiteral("SELECT ItemCode, CtrlNo, ItemLineNumber FROM ZQSerialTrans WHERE SaveFrom = ? AND "
                                                       "DocNo = ? AND ItemCode = ? AND ItemLineNumber = ? ORDER BY LineNumber, RowOrder"),
                                        QVariantList{kind, docNo, itemCode, lineNumber});
        if (!ok)
            return rows;
        // Numbers gather in group until it holds three or the goods line changes. A line with
        // units A, B, C, D prints "A, B, C" and then "D".
        QString current, currentLine;
        QStringList group;
        int no = 0;
        auto flush = [&]() {
            // Makes extra calls harmless: the first row differs from the empty current item and so
            // calls flush before anything was gathered, and a full group leaves nothing for the
            // final call.
            if (group.isEmpty())
                return;
            ++no;
            add(QString(), group.join(QStringLiteral(", ")), whole ? QString::number(no) : QString());
            group.clear();
        };
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString item = rs.GetFieldValue(1), line = rs.GetFieldValue(3);
            if (item != current || line != currentLine)
                flush();
            // The count restarts for each item, though not for a further line of the same item.
            // This must come after the flush above, or the last row of the previous item would be
            // numbered 1.
            if (item != current)
                no = 0;
            current = item;
            currentLine = line;
            group << rs.GetFieldValue(2);
            if (group.size() == 3)
                flush();
        }
        flush();
        return rows;
    }
    if (mode != 1 && mode != 2)
        return rows;
    // Case numbers come from the unit's register row, serial numbers from the copy that insertLine
    // stored with the document's row.
    const QString col = mode == 1 ? QStringLiteral("m.CaseNo") : QStringLiteral("t.SerialNo");
    const QString label = ZQRes(mode == 1 ? QStringLiteral("CASENO") : QStringLiteral("SERIAL_NO"));
    CQRowset rs(m_ctx->ds);
    // The whole document (no item given) prints the values of all its lines.
    QVariantList params{kind, docNo};
    // Must go by the same test as the extra condition in the statement below, since the number of
    // bound values has to match its placeholders.
    if (!whole)
        params << itemCode << lineNumber;
    if (!rs.Open(QStringLiteral("SELECT %1 FROM ZQSerialTrans t LEFT JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo "
                                "WHERE t.SaveFrom = ? AND t.DocNo = ?%2 ORDER BY t.ItemCode, t.CtrlNo")
                     .arg(col, whole ? QString() : QStringLiteral(" AND t.ItemCode = ? AND t.ItemLineNumber = ?")),
                 params))
        return rows;
    QStringList pair;
    int no = 0;
    const long n = rs.GetRecordCount();
    for (long i = 0; !rs.IsEOF(); rs.FetchRow(), ++i) {
        const QString v = rs.GetFieldValue(1);
        if (!v.isEmpty())
            pair << v;
        // The last row flushes whatever is waiting, so an odd value is still printed. The row
        // counter includes rows with an empty value, which join no pair: A, empty, B, C print as
        // "A,B" and "C".
        if (pair.size() == 2 || i == n - 1) {
            const QString text = pair.join(QStringLiteral(","));
            pair.clear();
            if (!text.isEmpty())
                add(QString(), label + QStringLiteral("  ") + text, QString::number(++no));
        }
    }
    return rows;
}

// ------------------------------------------------------------------ save

void ZQSideSerials::FindLineLocation(const QStringList* lineLocations, const QString& itemCode, QString& whCode,
                                     QString& shelfCode)
{
    // The results are cleared first, so a missing list or an item without an entry yields an empty
    // place. Callers pass the list row's own fields, whose earlier content is therefore lost in
    // that case.
    whCode.clear();
    shelfCode.clear();
    if (!lineLocations)
        return;
    // An entry holds item, warehouse and shelf separated by tabs. The first entry of the item ends
    // the search, even when it has too few parts to name a place.
    for (const QString& entry : *lineLocations) {
        const QStringList parts = entry.split(QLatin1Char('\t'));
        // The entry of the item: its first part is the item code itself.
        if (parts.value(0) != itemCode)
            continue;
        if (parts.size() >= 3) {
            whCode = parts.at(1);
            // A shelf code may itself contain tabs, so the remaining parts are joined again: item,
            // W1, S, 1 give warehouse W1 and the shelf "S", tab, "1".
            shelfCode = parts.mid(2).join(QLatin1Char('\t'));
        }
        return;
    }
}

// Deletes under the old number and writes under the new one, so the texts follow a renumbered
// document.
bool ZQSideSerials::SaveSerialPrintForm(int kind, const QString& oldDocNo, const QString& docNo)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialPrintForm WHERE DocNo = ? AND SaveFrom = ?"), {oldDocNo, kind}))
        return false;
    int line = 0;
    for (const auto& r : SerialList) {
        if (r.IsSerialText == 0 || r.ItemRemark.isEmpty())
            continue;
        // The counter advances for written texts alone, which leaves no gaps; LoadSerialTrans
        // sorts by it and so gives the texts back in list order.
        if (!ZQSide::Exec(ds, QStringLiteral("INSERT INTO ZQSerialPrintForm (DocNo, ItemCode, SaveFrom, SerialText, "
                                             "ItemLineNumber, LineNumber) VALUES (?, ?, ?, ?, ?, ?)"),
                          {docNo, r.ItemCode, kind, r.ItemRemark, r.ItemLineNumber, line++}))
            return false;
    }
    return true;
}

// Looks at transfers alone (SaveFrom 10), sorted by date and then number. With transfers T1, T2,
// T3 of a unit, T2 gives 1 and T3 gives 0. A document that is not among them, or a failed query,
// gives 0 as well.
int ZQSideSerials::IsSerialMovedLater(const QString& docNo, const QString& itemCode, const QString& ctrlNo) const
{
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT DocNo FROM ZQSerialTrans WHERE SaveFrom = 10 AND ItemCode = ? AND CtrlNo = ? "
                                "ORDER BY DocDate, DocNo"),
                 QVariantList{itemCode, ctrlNo}))
        return 0;
    QStringList docs;
    for (; !rs.IsEOF(); rs.FetchRow())
        docs << rs.GetFieldValue(1);
    if (docs.size() <= 1)
        return 0;
    // A document may list the unit more than once, so its last position is the one compared with
    // the end.
    const int pos = docs.lastIndexOf(docNo);
    return pos >= 0 && pos != docs.size() - 1 ? 1 : 0;
}

// Returns the control number of the first unit, in line order, that is no longer as this document
// left it, or an empty text when there is none. A failed query also gives an empty text. Kind 10
// is not examined.
QString ZQSideSerials::MovedOnUnit(int kind, const QString& docNo, QString* holder) const
{
    if (!m_ctx->SerialOption || kind < 0 || kind >= 10)
        return QString();
    // How the document left each unit: in stock (received 0-3, given back by
    // the customer 5 or from an issue 9), sold (4, 6), issued (8) or sent back
    // to the supplier (7); and no later movement of another document since (a
    // sale, a return, an issue, a transfer: a receiving document's rows are
    // written again by its own saves and say nothing of where the unit went).
    const int status = kind == 4 || kind == 6 ? 2 : kind == 8 ? 1 : kind == 7 ? 5 : 0;
    CQRowset rs(m_ctx->ds);
    // RowOrder serves as the order of writing: a higher value means a later movement. A NULL
    // status counts as in stock. The inner join leaves out units that the register lacks or holds
    // under another item.
    if (!rs.Open(QStringLiteral("SELECT t.CtrlNo FROM ZQSerialTrans t JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo AND m.ItemCode = t.ItemCode"
                                " WHERE t.SaveFrom = ? AND t.DocNo = ? AND (COALESCE(m.StockStatus, 0) <> ? OR EXISTS (SELECT 1 FROM ZQSerialTrans l"
                                " WHERE l.CtrlNo = t.CtrlNo AND l.RowOrder > t.RowOrder AND l.SaveFrom > 3 AND NOT (l.DocNo = t.DocNo AND l.SaveFrom = t.SaveFrom)))"
                                " ORDER BY t.LineNumber"),
                 QVariantList{kind, docNo, status})
        || rs.IsEOF())
        return QString();
    const QString ctrl = rs.GetFieldValue(1).trimmed();
    // Names the newest row of another document, whether or not it is later than this one. It can
    // therefore be an earlier document when the unit was reported for its status alone, and it is
    // empty when no other row exists.
    if (holder) {
        CQRowset last(m_ctx->ds);
        *holder = last.Open(QStringLiteral("SELECT DocNo FROM ZQSerialTrans WHERE CtrlNo = ? AND NOT (DocNo = ? AND SaveFrom = ?)"
                                           " ORDER BY RowOrder DESC LIMIT 1"),
                            QVariantList{ctrl, docNo, kind})
                      && !last.IsEOF()
                  ? last.GetFieldValue(1).trimmed()
                  : QString();
    }
    return ctrl;
}

// Reads the goods lines of the document in one query, so that storing many units does not look up
// each line again. The lines must already be stored under docNo when this runs. A missing table,
// or one with neither column, is a success with an empty map.
bool ZQSideSerials::readLineFacts(int kind, const QString& docNo, bool withPrice, LineFactsMap& out) const
{
    out.clear();
    const QString table = LineTable(kind);
    if (table.isEmpty() || !hasTable(table))
        return true;
    const bool behind = hasColumn(table, QStringLiteral("BehindIndex"));
    const bool price = withPrice && hasColumn(table, QStringLiteral("Price"));
    if (!behind && !price)
        return true;
    CQRowset rs(m_ctx->ds);
    // A constant 0 takes the place of a column the table lacks, which keeps the field positions 3
    // and 4 fixed for the loop below.
    if (!rs.Open(QStringLiteral("SELECT ItemCode, LineNumber, %1, %2 FROM %3 WHERE DocNo = ?")
                     .arg(behind ? QStringLiteral("BehindIndex") : QStringLiteral("0"),
                          price ? QStringLiteral("Price") : QStringLiteral("0"), table),
                 QVariantList{docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QPair<QString, int> key(rs.GetFieldValue(1), ZQSide::Int(rs.GetFieldValue(2)));
        // A line given twice keeps the first row read, as a lookup of it would.
        if (out.contains(key))
            continue;
        LineFacts f;
        f.hasBehind = behind;
        f.behindIndex = ZQSide::Int(rs.GetFieldValue(3));
        f.price = price ? ZQRound(ZQSide::Number(rs.GetFieldValue(4)), m_ctx->PriceDecimals) : 0.0;
        out.insert(key, f);
    }
    return true;
}

// Stores one unit row of the document. The counter is passed by reference and moves on with each
// call, so LineNumber records the order of the list. An empty date or serial number is stored as
// NULL.
bool ZQSideSerials::insertLine(int kind, const _SERIAL_NUMBER_LIST& r, const QString& docNo, const QString& docDate,
                               int& line, const LineFactsMap& lines)
{
    CQDataSource& ds = m_ctx->db();
    // The unit's serial number goes with its line, so that a printed document shows it.
    QVariantList values{docNo, kind, docDate.isEmpty() ? QVariant() : QVariant(docDate), r.CtrlNo, r.ItemCode,
                        r.ItemLineNumber, r.ShelfCode, r.WHCode, line++, r.SerialNo.isEmpty() ? QVariant() : QVariant(r.SerialNo)};
    // The goods line's BehindIndex goes with the unit's line.
    const auto it = lines.constFind(qMakePair(r.ItemCode, r.ItemLineNumber));
    // Without facts for the goods line, or with a goods table that has no BehindIndex, the column
    // is left out of the statement instead of being given an invented value.
    if (it == lines.cend() || !it->hasBehind)
        return ZQSide::Exec(ds, QStringLiteral("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, DocDate, CtrlNo, ItemCode, "
                                               "ItemLineNumber, ShelfCode, WHCode, LineNumber, SerialNo) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            values);
    // Appended last because the column stands last in the statement below; the values are matched
    // by position.
    values << it->behindIndex;
    return ZQSide::Exec(ds, QStringLiteral("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, DocDate, CtrlNo, ItemCode, "
                                           "ItemLineNumber, ShelfCode, WHCode, LineNumber, SerialNo, BehindIndex) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
}

// Updates register rows by control number. A null itemCode drops the item condition, whereas an
// empty text that is not null would still be compared. extraParams must follow the placeholders of
// extraWhere in order.
bool ZQSideSerials::setUnit(const QString& ctrlNo, const QString& itemCode, const ZQSideFields& f, long* changed,
                            const QString& extraWhere, const QVariantList& extraParams)
{
    QString where = QStringLiteral("CtrlNo = ?");
    QVariantList params{ctrlNo};
    if (!itemCode.isNull()) {
        where += QStringLiteral(" AND ItemCode = ?");
        params << itemCode;
    }
    if (!extraWhere.isEmpty()) {
        where += QStringLiteral(" AND ") + extraWhere;
        params += extraParams;
    }
    const long n = f.Update(m_ctx->db(), QStringLiteral("ZQSerialMaster"), where, params);
    if (changed)
        *changed = n;
    // A negative result is the failure; an update that matched no unit is a success. A caller that
    // needs the unit to have been there must look at changed, as takeUnit does.
    return n >= 0;
}

// Finds the place a transfer line took the unit from, provided the register still has the unit at
// that line's destination. For a line from W1/S1 to W2/S2, a unit standing at W2/S2 gives W1/S1,
// while one that has gone on to W3 gives found = false, and the callers then leave it where it is.
bool ZQSideSerials::transferOrigin(const QString& docNo, int lineNumber, const QString& itemCode,
                                   const QString& ctrlNo, QString& fromWH, QString& fromShelf, bool& found) const
{
    found = false;
    if (!hasTable(QStringLiteral("ZQStkTransfSub")))
        return true;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT s.FromWH, s.FromShelf FROM ZQStkTransfSub s JOIN ZQSerialMaster m "
                                "ON m.CtrlNo = ? AND m.WHCode = s.ToWH AND m.ShelfCode = s.ToShelf "
                                "WHERE s.DocNo = ? AND s.LineNumber = ? AND s.ItemCode = ? AND s.TransState = 0 "
                                "ORDER BY s.BehindIndex DESC"),
                 QVariantList{ctrlNo, docNo, lineNumber, itemCode}))
        return false;
    if (rs.IsEOF())
        return true;
    fromWH = rs.GetFieldValue(1);
    fromShelf = rs.GetFieldValue(2);
    // A source without a warehouse or shelf counts as not found, so a unit is not sent back to an
    // unnamed place.
    found = !fromWH.isEmpty() && !fromShelf.isEmpty();
    return true;
}

// Takes a unit out of stock with the condition inside the UPDATE itself. A separate check before
// the write would leave a gap in which another document could take the same unit. When no row
// changed, refuseTaken finds out why and decides whether the save goes on.
bool ZQSideSerials::takeUnit(const _SERIAL_NUMBER_LIST& r, int kind, const QString& docNo, const ZQSideFields& f,
                             const QString& atWH, const QString& atShelf)
{
    QString guard = QStringLiteral("StockStatus = 0");
    QVariantList params;
    // A null warehouse means that no place is checked. The transfer branch passes one when
    // transferSource found no line, because clear() leaves its texts null.
    const bool placeGuarded = !atWH.isNull();
    if (placeGuarded) {
        guard += QStringLiteral(" AND COALESCE(WHCode, '') = ? AND COALESCE(ShelfCode, '') = ?");
        params << atWH << atShelf;
    }
    long changed = 0;
    if (!setUnit(r.CtrlNo, QString(), f, &changed, guard, params))
        return false;
    return changed > 0 || refuseTaken(r, kind, docNo, placeGuarded);
}

// A unit this document takes out of stock that another document took
// meanwhile (the clerk picked it while it was in stock): the save is refused
// naming the unit and the document that holds it, so that no unit is sold
// or sent out twice; likewise a unit another transfer moved away from the
// place this document takes it from. A number the register does not hold is
// left to the line's own checks.
bool ZQSideSerials::refuseTaken(const _SERIAL_NUMBER_LIST& r, int kind, const QString& docNo, bool placeGuarded) const
{
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = ?"), QVariantList{r.CtrlNo}))
        return ZQSide::Fail(m_ctx->db());
    if (rs.IsEOF())
        return true;
    const bool out = ZQSide::Int(rs.GetFieldValue(1)) != 0;
    // In stock and with no place demanded, there is no ground to refuse. With a place demanded, a
    // unit still in stock here was not where the line takes it from, so the refusal below applies.
    if (!out && !placeGuarded)
        return true;
    // When no holding document can be named, the message falls back to item, number and the
    // general text that the serial is not there.
    const QString holder = CLIBDlgSerialNumber::UnitHolder(m_ctx->db(), r.CtrlNo, kind, docNo);
    return m_ctx->RefuseWith(holder.isEmpty() ? QStringLiteral("%1 %2: %3").arg(r.ItemCode, r.CtrlNo, ZQRes(QStringLiteral("NOTHAS_SERIAL")))
                                              : ZQRes(QStringLiteral("SERIAL_TAKEN_MEANWHILE")).arg(r.CtrlNo, r.ItemCode, holder));
}

// Reads where the transfer line takes its goods from, without regard to where the unit stands now;
// transferOrigin is the one that compares with the register. Both texts stay null when there is no
// such line, and the return value is false just for a failed query.
bool ZQSideSerials::transferSource(const QString& docNo, int lineNumber, const QString& itemCode, QString& fromWH,
                                   QString& fromShelf) const
{
    fromWH.clear();
    fromShelf.clear();
    if (!hasTable(QStringLiteral("ZQStkTransfSub")))
        return true;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT FromWH, FromShelf FROM ZQStkTransfSub WHERE DocNo = ? AND LineNumber = ? AND ItemCode = ?"
                                " AND TransState = 0 ORDER BY BehindIndex DESC"),
                 QVariantList{docNo, lineNumber, itemCode}))
        return false;
    if (!rs.IsEOF()) {
        fromWH = rs.GetFieldValue(1);
        fromShelf = rs.GetFieldValue(2);
    }
    return true;
}

// Whether a unit of the control number is in the register already (of any
// item, as the dialog checks), and the document that brought it in.
bool ZQSideSerials::receivedElsewhere(const QString& ctrlNo, bool& taken, QString& holder) const
{
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT ReceiveDocNo FROM ZQSerialMaster WHERE CtrlNo = ?"), QVariantList{ctrlNo}))
        return false;
    // taken and holder are set only after a successful read; a false return means that the query
    // failed, not that the number is free.
    taken = !rs.IsEOF();
    holder = taken ? rs.GetFieldValue(1) : QString();
    return true;
}

// Stores the units of a document and brings the register in line with them. The header and goods
// lines must already be stored under docNo, because prices, BehindIndex, customer and salesperson
// are read from there. oldDocNo is the number the earlier version was stored under, empty on a
// first save. A false return may come after some statements have run.
bool ZQSideSerials::SaveSerialStatus(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate,
                                     const QString& supplierCode, const QStringList* lineLocations)
{
    if (!m_ctx->SerialOption)
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "serial numbers"))
        return false;
    // The cache lives on this stack frame while the member merely points at it. The guard resets
    // the pointer on every way out; without it, the next hasTable call would follow a dangling
    // pointer.
    QHash<QString, bool> seen;
    m_schemaSeen = &seen;
    const auto forget = qScopeGuard([this] { m_schemaSeen = nullptr; });
    if (!SaveSerialPrintForm(kind, oldDocNo, docNo))
        return false;
    if (kind < 0 || kind > 10)
        return true;
    LineFactsMap lines;
    // Prices are wanted for kinds 4 and 6 alone, whose units carry the price they were sold at.
    if (!readLineFacts(kind, docNo, kind == 4 || kind == 6, lines))
        return ZQSide::Fail(ds);

    struct OldLine {
        QString ctrlNo, itemCode;
        int itemLine;
        int status;
    };
    // The stored rows are copied out before any of them is renamed or deleted, since the branches
    // below still need to know which units the earlier version held. The inner block ends the
    // rowset before the writing starts.
    QList<OldLine> old;
    {
        CQRowset rs(m_ctx->ds);
        if (!rs.Open(QStringLiteral("SELECT t.CtrlNo, t.ItemCode, t.ItemLineNumber, m.StockStatus FROM ZQSerialTrans t "
                                    "LEFT JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo "
                                    "WHERE t.SaveFrom = ? AND t.DocNo = ? ORDER BY t.LineNumber"),
                     QVariantList{kind, oldDocNo}))
            return ZQSide::Fail(ds);
        for (; !rs.IsEOF(); rs.FetchRow())
            old.append({rs.GetFieldValue(1), rs.GetFieldValue(2), ZQSide::Int(rs.GetFieldValue(3)),
                        rs.IsNull(QStringLiteral("StockStatus")) ? -1 : ZQSide::Int(rs.GetFieldValue(4))});
    }
    auto deleteOld = [&]() {
        return ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialTrans WHERE SaveFrom = ? AND DocNo = ?"), {kind, oldDocNo});
    };
    auto backToStock = [&](const QString& ctrl) {
        ZQSideFields f;
        AddBackInStock(f);
        return setUnit(ctrl, QString(), f);
    };
    const QVariant date = docDate.isEmpty() ? QVariant() : QVariant(docDate);
    int line = 0;
    ZQSideFields f;

    // Receiving kinds delete the register rows of their old units that are still in stock and
    // build them again from the list. A unit that has left the stock keeps its row, because other
    // documents depend on it.
    if (kind <= 3) {
        for (const OldLine& o : old)
            if (o.status == 0
                && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialMaster WHERE CtrlNo = ? AND ItemCode = ? AND StockStatus = 0"),
                                 {o.ctrlNo, o.itemCode}))
                return false;
        // Only this kind's lines carry the document's number; other kinds may
        // use the same number for documents of their own.
        if (!oldDocNo.isEmpty()
            && !ZQSide::Exec(ds, QStringLiteral("UPDATE ZQSerialTrans SET DocNo = ? WHERE DocNo = ? AND SaveFrom = ?"),
                             {docNo, oldDocNo, kind}))
            return false;
        // After the renaming, the old rows stand under docNo too, so this one delete clears the
        // way for the rows written below.
        if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialTrans WHERE SaveFrom = ? AND DocNo = ?"), {kind, docNo}))
            return false;
        const QString receiveMan = headerValue(QStringLiteral("ZQApInvoice"), QStringLiteral("CreatorCode"), docNo);
        for (_SERIAL_NUMBER_LIST& r : SerialList) {
            if (r.CtrlNo.isEmpty())
                continue;
            FindLineLocation(lineLocations, r.ItemCode, r.WHCode, r.ShelfCode);
            if (!insertLine(kind, r, docNo, docDate, line, lines))
                return false;
            f.Clear();
            f.Add(QStringLiteral("CtrlNo"), r.CtrlNo);
            f.Add(QStringLiteral("ItemCode"), r.ItemCode);
            f.Add(QStringLiteral("CaseNo"), r.CaseNo);
            f.Add(QStringLiteral("ItemRemark"), r.ItemRemark);
            f.Add(QStringLiteral("RegisterNo"), r.RegisterNo);
            f.Add(QStringLiteral("ApCode"), supplierCode);
            f.Add(QStringLiteral("ReceiveDate"), date);
            f.Add(QStringLiteral("ReceiveDocNo"), docNo);
            f.Add(QStringLiteral("ReceiveMan"), receiveMan);
            f.Add(QStringLiteral("ActiveStatus"), 1);
            f.Add(QStringLiteral("StockStatus"), r.StockStatus);
            f.Add(QStringLiteral("SerialNo"), r.SerialNo);
            long changed = 0;
            // A unit is looked up by the number it had before the edit, so a changed control
            // number renames its existing row. An old unit still in stock was deleted above, so
            // its update changes 0 rows and it is inserted again; one already sold changes 1 row
            // and the insert is skipped.
            if (!r.OldCtrlNo.isEmpty() && !setUnit(r.OldCtrlNo, QString(), f, &changed))
                return false;
            if (r.OldCtrlNo.isEmpty() || changed == 0) {
                // A number another document brought in while this one was
                // typed (the dialog found it free) would name two units.
                bool taken = false;
                QString holder;
                if (!receivedElsewhere(r.CtrlNo, taken, holder))
                    return ZQSide::Fail(ds);
                if (taken)
                    return m_ctx->RefuseWith(ZQRes(QStringLiteral("SERIAL_RECEIVED_MEANWHILE")).arg(r.CtrlNo, r.ItemCode, holder));
                // The place is written on insertion alone. A unit that kept its row may have been
                // moved since it was received, and its present place must survive.
                f.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
                f.Add(QStringLiteral("WHCode"), r.WHCode);
                if (!f.Insert(ds, QStringLiteral("ZQSerialMaster")))
                    return false;
            }
        }
        return true;
    }

    // Runs fn on each list row that is a unit with a control number and stops at the first
    // refusal. Rows are passed by reference because fn may fill in their place through
    // FindLineLocation.
    auto units = [&](auto fn) -> bool {
        for (_SERIAL_NUMBER_LIST& r : SerialList)
            if (r.IsSerialText == 0 && !r.CtrlNo.isEmpty() && !fn(r))
                return false;
        return true;
    };

    if (kind == 4 || kind == 6 || kind == 8) {
        // The old units go back into stock before the list is applied. takeUnit demands status 0,
        // so without this step saving an invoice again would refuse the units it sold itself.
        for (const OldLine& o : old)
            if (!backToStock(o.ctrlNo))
                return false;
        if (!deleteOld())
            return false;
        QString arCode, saleMan;
        if (kind == 8) {
            // An issue has no customer: arCode stays empty and is written that way, which clears a
            // customer left on the unit.
            saleMan = headerValue(QStringLiteral("ZQStkIssue"), QStringLiteral("PersonCode"), docNo);
        } else {
            const QString header = kind == 4 ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQDebitNote1");
            arCode = headerValue(header, QStringLiteral("ArCode"), docNo);
            saleMan = headerValue(header, QStringLiteral("SaleCode"), docNo);
        }
        return units([&](_SERIAL_NUMBER_LIST& r) {
            if (!insertLine(kind, r, docNo, docDate, line, lines))
                return false;
            const auto it = lines.constFind(qMakePair(r.ItemCode, r.ItemLineNumber));
            // A unit whose goods line was not found gets price 0; so do units of an issue, for
            // which no prices were read.
            const double price = it == lines.cend() ? 0.0 : it->price;
            ZQSideFields u;
            u.Add(QStringLiteral("SaleDocNo"), docNo);
            u.Add(QStringLiteral("SaleDate"), date);
            u.Add(QStringLiteral("SaleMan"), saleMan);
            u.Add(QStringLiteral("ArCode"), arCode);
            u.AddNumber(QStringLiteral("Price"), price);
            u.Add(QStringLiteral("StockStatus"), kind == 8 ? 1 : 2);
            return takeUnit(r, kind, docNo, u);
        });
    }

    if (kind == 5 || kind == 7 || kind == 9) {
        // Undoing puts a unit back to sold (2) for kind 5, in stock (0) for 7 and issued (1) for
        // 9. Saving sets 5, sent back to the supplier, for kind 7 and in stock for the other two.
        const int undoStatus = kind == 5 ? 2 : kind == 7 ? 0 : 1;
        const int saveStatus = kind == 7 ? 5 : 0;
        // Returns from customers and issues pass over a unit that has since gone back to the
        // supplier. Kind 7 cannot use this guard, since its own units stand at that very status.
        const QString guard = kind == 7 ? QString() : QStringLiteral("StockStatus <> 5");
        const bool first = oldDocNo.isEmpty();
        // Saved again, a return moves only the units the clerk changed on
        // it: one it names no more goes back where it came from, one it names
        // now comes back, as on a first save; the others keep their status.
        QSet<QString> named, had;
        for (const _SERIAL_NUMBER_LIST& r : SerialList)
            if (r.IsSerialText == 0 && !r.CtrlNo.isEmpty())
                named.insert(r.CtrlNo);
        for (const OldLine& o : old)
            had.insert(o.ctrlNo);
        // With stored units A and B and a list of B and C, a kind 9 document puts A back to issued
        // here, leaves B alone, and brings C into stock in the second pass.
        for (const OldLine& o : old) {
            ZQSideFields u;
            const bool dropped = !first && !named.contains(o.ctrlNo);
            if (kind == 5) {
                if (first || dropped)
                    u.Add(QStringLiteral("StockStatus"), undoStatus);
                // A dropped unit loses the credit note's number and sales code. For a kept one the
                // old number is a passing value, replaced by docNo in the second pass.
                u.Add(QStringLiteral("CNDocNo"), dropped ? QString() : oldDocNo);
                u.Add(QStringLiteral("CNSaleCode"), dropped ? QString() : m_ctx->SaleCode);
            } else if (kind == 7 || first || dropped) {
                u.Add(QStringLiteral("StockStatus"), undoStatus);
            } else {
                continue;
            }
            if (!setUnit(o.ctrlNo, QString(), u, nullptr, guard))
                return false;
        }
        if (!deleteOld())
            return false;
        return units([&](_SERIAL_NUMBER_LIST& r) {
            FindLineLocation(lineLocations, r.ItemCode, r.WHCode, r.ShelfCode);
            // Written for kept units too, ahead of the test for added ones, because deleteOld
            // removed the rows of them all.
            if (!insertLine(kind, r, docNo, docDate, line, lines))
                return false;
            ZQSideFields u;
            const bool added = first || !had.contains(r.CtrlNo);
            if (kind == 5) {
                if (added)
                    u.Add(QStringLiteral("StockStatus"), saveStatus);
                u.Add(QStringLiteral("CNDocNo"), docNo);
                u.Add(QStringLiteral("CNSaleCode"), m_ctx->SaleCode);
                // The place follows the credit note's line on each save, even for a unit whose
                // status is left as it is.
                u.Add(QStringLiteral("WHCode"), r.WHCode);
                u.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
            } else if (kind == 7 || added) {
                u.Add(QStringLiteral("StockStatus"), saveStatus);
            } else {
                return true;
            }
            // Goods sent back to the supplier leave the stock: only a unit
            // still in it can go.
            if (kind == 7)
                return takeUnit(r, kind, docNo, u);
            // A unit the guard excludes matches no row, which setUnit reports as success, so the
            // save goes on without touching it.
            return setUnit(r.CtrlNo, r.ItemCode, u, nullptr, guard);
        });
    }

    // kind 10: a transfer moves units between warehouses and shelves.
    for (const OldLine& o : old) {
        QString wh, shelf;
        bool found = false;
        if (!transferOrigin(oldDocNo, o.itemLine, o.itemCode, o.ctrlNo, wh, shelf, found))
            return ZQSide::Fail(ds);
        // The unit has moved on from the transfer's destination, or its line names no full source,
        // so its present place is left alone.
        if (!found)
            continue;
        ZQSideFields u;
        u.Add(QStringLiteral("WHCode"), wh);
        u.Add(QStringLiteral("ShelfCode"), shelf);
        if (!setUnit(o.ctrlNo, QString(), u))
            return false;
    }
    if (!deleteOld())
        return false;
    QSet<QString> stored;
    for (const OldLine& o : old)
        stored.insert(o.ctrlNo);
    return units([&](_SERIAL_NUMBER_LIST& r) {
        FindLineLocation(lineLocations, r.ItemCode, r.WHCode, r.ShelfCode);
        if (!insertLine(kind, r, docNo, docDate, line, lines))
            return false;
        ZQSideFields u;
        u.Add(QStringLiteral("WHCode"), r.WHCode);
        u.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
        // A unit the transfer did not move before must still be in stock
        // where its line takes it from: a sale, issue or other transfer may
        // have taken it since the clerk picked it. A unit the stored version
        // moved was found there when that version was saved.
        if (!stored.contains(r.CtrlNo)) {
            QString fromWH, fromShelf;
            if (!transferSource(docNo, r.ItemLineNumber, r.ItemCode, fromWH, fromShelf))
                return ZQSide::Fail(ds);
            ZQSideFields keep;
            // Writes the status the unit must already have. The value changes nothing, but it
            // gives takeUnit an update to carry its conditions, and thereby the test that the unit
            // is in stock at the source.
            keep.Add(QStringLiteral("StockStatus"), 0);
            if (!takeUnit(r, kind, docNo, keep, fromWH, fromShelf))
                return false;
        }
        // A later transfer decides where the unit is now. If T1 moved it from W1 to W2 and T2 on
        // to W3, saving T1 again records its row but leaves the register at W3. The test needs
        // this document's own row, which insertLine has just written.
        if (IsSerialMovedLater(docNo, r.ItemCode, r.CtrlNo))
            return true;
        return setUnit(r.CtrlNo, QString(), u);
    });
}

// The sale fields of a unit a sales invoice's line sold, or (issue) a stock
// issue gave out, as that document's save wrote them: its number and date,
// the customer and salesperson (the person it was issued to) and the line's
// price (none for an issue).
bool ZQSideSerials::takenOn(bool issue, const QString& docNo, const QString& item, int line, ZQSideFields& u) const
{
    CQRowset h(m_ctx->ds);
    // Both statements return date, customer and person in the same positions, so the code below
    // reads them alike; an issue supplies an empty customer.
    if (!h.Open(issue ? QStringLiteral("SELECT DocDate, '' AS ArCode, PersonCode FROM ZQStkIssue WHERE DocNo = ?")
                      : QStringLiteral("SELECT DocDate, ArCode, SaleCode FROM ZQArInvoice WHERE DocNo = ?"),
                QVariantList{docNo}))
        return false;
    // When the document no longer exists, u gets no sale fields and the result is still success,
    // so the caller changes just the fields it adds itself.
    if (h.IsEOF())
        return true;
    double price = 0;
    if (!issue) {
        CQRowset l(m_ctx->ds);
        if (!l.Open(QStringLiteral("SELECT Price FROM ZQArInvoiceSub WHERE DocNo = ? AND ItemCode = ? AND LineNumber = ? "
                                   "AND TransState = 0"),
                    QVariantList{docNo, item, line}))
            return false;
        // A line that is not found gives a price of 0 instead of failing the undo.
        price = l.IsEOF() ? 0.0 : ZQRound(ZQSide::Number(l.GetFieldValue(1)), m_ctx->PriceDecimals);
    }
    const QString date = h.GetFieldValue(1);
    u.Add(QStringLiteral("SaleDocNo"), docNo);
    u.Add(QStringLiteral("SaleDate"), date.isEmpty() ? QVariant() : QVariant(date));
    u.Add(QStringLiteral("SaleMan"), h.GetFieldValue(3));
    u.Add(QStringLiteral("ArCode"), h.GetFieldValue(2));
    u.AddNumber(QStringLiteral("Price"), price);
    return true;
}

// The fields of a unit that returns to stock, shared by saving and undoing so that both clear the
// same sale data. The place, the receiving data and the credit note fields are not touched.
void ZQSideSerials::AddBackInStock(ZQSideFields& f)
{
    f.Add(QStringLiteral("StockStatus"), 0);
    f.Add(QStringLiteral("SaleDocNo"), QString());
    f.Add(QStringLiteral("SaleDate"), QVariant());
    f.Add(QStringLiteral("SaleMan"), QString());
    f.Add(QStringLiteral("ArCode"), QString());
    f.Add(QStringLiteral("Price"), 0.0);
}

// Takes back a document's effect on its units and then deletes its rows. It must run while the
// document's goods lines are still stored, because credit notes, issue returns and transfers find
// the earlier sale, issue or place through them.
bool ZQSideSerials::UndoSerialTrans(int kind, const QString& docNo)
{
    if (!m_ctx->SerialOption)
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "serial numbers"))
        return false;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT CtrlNo, ItemCode, ItemLineNumber, WHCode, ShelfCode FROM ZQSerialTrans "
                                "WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber"),
                 QVariantList{kind, docNo}))
        return ZQSide::Fail(ds);
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString ctrl = rs.GetFieldValue(1);
        const QString item = rs.GetFieldValue(2);
        const int itemLine = ZQSide::Int(rs.GetFieldValue(3));
        ZQSideFields u;
        // A receipt brought the unit into being, so undoing it removes the register row, with no
        // test of status here. MovedOnUnit is the method that tells beforehand whether a unit has
        // gone on.
        if (kind >= 0 && kind <= 3) {
            if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialMaster WHERE CtrlNo = ?"), {ctrl}))
                return false;
            continue;
        }
        if (kind == 4 || kind == 6 || kind == 8) {
            AddBackInStock(u);
        } else if (kind == 7) {
            u.Add(QStringLiteral("StockStatus"), 0);
        } else if (kind == 9) {
            u.Add(QStringLiteral("StockStatus"), 1);
            // Issued again, the unit names the issue it went back to, as a
            // credit note's unit names its sale (below).
            if (hasTable(QStringLiteral("ZQStkIssRetSub"))) {
                CQRowset ret(m_ctx->ds);
                if (!ret.Open(QStringLiteral("SELECT IssueRefNo, RefLineNumber FROM ZQStkIssRetSub WHERE DocNo = ? AND ItemCode = ? "
                                             "AND LineNumber = ? AND COALESCE(TransState, 0) = 0"),
                              QVariantList{docNo, item, itemLine}))
                    return ZQSide::Fail(ds);
                // Without a reference to an issue, the unit just becomes issued again and its sale
                // fields stay as they are.
                if (!ret.IsEOF() && !ret.GetFieldValue(1).isEmpty()
                    && !takenOn(true, ret.GetFieldValue(1), item, ZQSide::Int(ret.GetFieldValue(2)), u))
                    return ZQSide::Fail(ds);
            }
        } else if (kind == 5) {
            // The place on the credit note's own row is the fallback, kept when neither the note's
            // line nor the invoice's serial row can be found.
            QString wh = rs.GetFieldValue(4), shelf = rs.GetFieldValue(5);
            if (hasTable(QStringLiteral("ZQCreditNoteSub"))) {
                CQRowset cn(m_ctx->ds);
                if (!cn.Open(QStringLiteral("SELECT InvoiceNo, RefLineNumber FROM ZQCreditNoteSub WHERE DocNo = ? AND "
                                            "ItemCode = ? AND WHCode = ? AND ShelfCode = ? AND TransState = 0"),
                             QVariantList{docNo, item, wh, shelf}))
                    return ZQSide::Fail(ds);
                if (!cn.IsEOF() && !cn.GetFieldValue(1).isEmpty()) {
                    const QString invoice = cn.GetFieldValue(1);
                    const int invoiceLine = ZQSide::Int(cn.GetFieldValue(2));
                    CQRowset inv(m_ctx->ds);
                    if (!inv.Open(QStringLiteral("SELECT WHCode, ShelfCode FROM ZQSerialTrans WHERE SaveFrom = 4 AND "
                                                 "DocNo = ? AND ItemCode = ? AND ItemLineNumber = ?"),
                                  QVariantList{invoice, item, invoiceLine}))
                        return ZQSide::Fail(ds);
                    // The unit goes back to the place it was sold from: sold at W1/S1 and returned
                    // into W2/S2, it ends at W1/S1.
                    if (!inv.IsEOF()) {
                        wh = inv.GetFieldValue(1);
                        shelf = inv.GetFieldValue(2);
                        // Sold again, the unit names the sale it went back to: a
                        // later sale of it, since cancelled or removed, left its
                        // own number, customer and price on the register.
                        if (!takenOn(false, invoice, item, invoiceLine, u))
                            return ZQSide::Fail(ds);
                    }
                }
            }
            u.Add(QStringLiteral("StockStatus"), 2);
            u.Add(QStringLiteral("CNDocNo"), QString());
            u.Add(QStringLiteral("CNSaleCode"), QString());
            u.Add(QStringLiteral("WHCode"), wh);
            u.Add(QStringLiteral("ShelfCode"), shelf);
        } else if (kind == 10) {
            QString wh, shelf;
            bool found = false;
            if (!transferOrigin(docNo, itemLine, item, ctrl, wh, shelf, found))
                return ZQSide::Fail(ds);
            // A unit that went on from the transfer's destination keeps its place; the row it has
            // under this document is still deleted at the end.
            if (!found)
                continue;
            u.Add(QStringLiteral("StockStatus"), 0);
            u.Add(QStringLiteral("WHCode"), wh);
            u.Add(QStringLiteral("ShelfCode"), shelf);
        } else {
            // Other kinds change nothing in the register, though their rows are deleted below all
            // the same.
            continue;
        }
        if (!setUnit(ctrl, QString(), u))
            return false;
    }
    // Comes last because the loop works from these rows. The print texts are deleted only once the
    // unit rows are gone, and the result is true when both deletes succeeded.
    return ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialTrans WHERE SaveFrom = ? AND DocNo = ?"), {kind, docNo})
           && ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQSerialPrintForm WHERE SaveFrom = ? AND DocNo = ?"), {kind, docNo});
}
