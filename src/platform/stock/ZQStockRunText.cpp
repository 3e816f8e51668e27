/*
 * Turns the running state of an item's costing into one string and reads it back. The writer
 * estimates the length and fills a buffer through Writer, which grows it if the estimate falls
 * short. The reader resets the run, then chooses the JSON or the plain form by the first
 * character. Both forms name a source by its rowIndex, which sourceOf turns back into a position
 * in ZQStockSources(). The readers store values while still checking them, so after a false result
 * the run may be partly filled and is not to be used.
 */
#include "ZQStockRunText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

const QChar kRecord(0x1E);
const QChar kField(0x1F);

// The index into ZQStockSources() of a source number (100-118), -1 for another.
int sourceOf(qint64 rowIndex)
{
    const auto& src = ZQStockSources();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].rowIndex == rowIndex)
            return int(i);
    return -1;
}

// The text written into room taken for it beforehand, each field put in
// place: a costing writes one such text for each item, each of a few dozen
// fields, and a text grown field by field cost several times the characters
// it adds.
class Writer {
public:
    // While writing, the size of m_out is the room taken and m_at marks the end of the text, so
    // every write must first ask room() for its characters.
    explicit Writer(qsizetype room)
    {
        m_out.resize(room);
        m_at = m_out.data();
    }
    void put(QChar c)
    {
        room(1);
        *m_at++ = c;
    }
    void putText(const QString& text)
    {
        // The worst case is a separator and two characters for each one of the text: a code of 5
        // characters asks for 11. Escaping keeps both separators out of the text, so readText can
        // split records and fields before it undoes any escape.
        room(1 + 2 * text.size());
        *m_at++ = kField;
        for (const QChar c : text) {
            if (c == QLatin1Char('\\')) {
                *m_at++ = QLatin1Char('\\');
                *m_at++ = QLatin1Char('\\');
            } else if (c == kRecord) {
                *m_at++ = QLatin1Char('\\');
                *m_at++ = QLatin1Char('e');
            } else if (c == kField) {
                *m_at++ = QLatin1Char('\\');
                *m_at++ = QLatin1Char('f');
            } else {
                *m_at++ = c;
            }
        }
    }
    void putNumber(double d)
    {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, d); // the shortest text that reads back as d
        putPlain(buf, r.ptr);
    }
    void putWhole(qint64 n)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        putPlain(buf, r.ptr);
    }
    QString take()
    {
        // Cuts off the unused room. The writer is finished after this, as m_at still points into
        // the string given away.
        m_out.truncate(m_at - m_out.constData());
        return std::move(m_out);
    }

private:
    // A field of plain digits and signs.
    void putPlain(const char* from, const char* to)
    {
        room(1 + (to - from));
        *m_at++ = kField;
        while (from != to)
            *m_at++ = QLatin1Char(*from++);
    }
    void room(qsizetype n)
    {
        // The offset is taken before the resize, which may move the characters and leave m_at
        // dangling. With 98 of 100 used and 11 wanted, the size becomes 200.
        const qsizetype used = m_at - m_out.constData();
        if (used + n <= m_out.size())
            return;
        m_out.resize(std::max(2 * m_out.size(), used + n));
        m_at = m_out.data() + used;
    }

    QString m_out;
    QChar* m_at;
};

// A field's number (its text all of it read); false when it is none.
template <class T>
bool numberOf(QStringView field, T& out)
{
    char buf[48];
    if (field.isEmpty() || field.size() >= qsizetype(sizeof buf))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        // Refused before the narrowing to char, which would otherwise turn a character such as
        // U+0131 into the digit 1.
        if (c > 127)
            return false;
        buf[i] = char(c);
    }
    const auto r = std::from_chars(buf, buf + field.size(), out);
    // Both tests are needed: "12x" parses as 12 without an error but stops at the x, so it is
    // refused, though out already holds 12.
    return r.ec == std::errc() && r.ptr == buf + field.size();
}

// Undoes putText in a single pass from the left, so an escaped backslash followed by e gives a
// backslash and an e, not a record separator. A lone backslash at the end is kept as it is.
QString text(QStringView field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field.toString();
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar n = field[++i];
        out += n == QLatin1Char('e') ? kRecord : n == QLatin1Char('f') ? kField : n;
    }
    return out;
}

bool readText(const QString& detail, ZQStockRunning& run)
{
    // The fields of each record in turn, as views of the text.
    std::vector<QStringView> f;
    f.reserve(24);
    const QStringView all(detail);
    qsizetype at = 0;
    bool first = true, ok = true;
    // The end of the text closes a record just as a separator does, hence <= here and below. Each
    // pass therefore yields at least one field, and f[0] can be read without a check; an empty
    // text gives one empty field and fails the test for "2".
    while (ok && at <= all.size()) {
        f.clear();
        qsizetype from = at;
        for (; at <= all.size(); ++at) {
            const bool end = at == all.size() || all[at] == kRecord;
            if (end || all[at] == kField) {
                f.push_back(all.mid(from, at - from));
                from = at + 1;
                if (end)
                    break;
            }
        }
        ++at; // past the record's end
        if (first) {
            ok = f.size() == 1 && f[0] == QLatin1String("2");
            first = false;
            continue;
        }
        if (f[0] == QLatin1String("p") && f.size() == 6) {
            ZQStockStart::Place pl{text(f[1]), text(f[2]), 0, 0, text(f[5])};
            ok = numberOf(f[3], pl.qty) && numberOf(f[4], pl.amount);
            run.state.places.push_back(std::move(pl));
        } else if (f[0] == QLatin1String("c") && f.size() >= 3) {
            qint64 rowIndex = 0, after = 0;
            const int source = numberOf(f[1], rowIndex) ? sourceOf(rowIndex) : -1;
            ok = source >= 0 && numberOf(f[2], after);
            // Leaves before source, which may be -1, is used as an index.
            if (!ok)
                break;
            run.after[size_t(source)] = after;
            std::vector<qint64>& costed = run.costed[size_t(source)];
            for (size_t i = 3; i < f.size() && ok; ++i) {
                qint64 row = 0;
                // Rows must rise strictly and lie above the figure: after 4, the rows 5 and 7 are
                // accepted, while 4, or 5 twice, is refused.
                ok = numberOf(f[i], row) && row > after && (costed.empty() || row > costed.back());
                costed.push_back(row);
            }
        } else if (f[0] == QLatin1String("v") && f.size() == 6) {
            ZQStockMovement& v = run.valueAt;
            qint64 rowIndex = 0;
            v.docDate = text(f[1]);
            // An empty field stands for null, which keeps it apart from a stored 0.
            v.behindNull = f[2].isEmpty();
            ok = (v.behindNull || numberOf(f[2], v.behind)) && numberOf(f[3], rowIndex) && numberOf(f[5], v.rowOrder);
            v.source = sourceOf(rowIndex);
            v.docNo = text(f[4]);
            ok = ok && v.source >= 0 && !v.docDate.isEmpty();
        } else {
            ok = false;
        }
    }
    return ok && !first;
}

// The form kept before: a JSON object.
bool readJson(const QString& detail, ZQStockRunning& run)
{
    // Text that does not parse gives an empty object, so ok is false from the start and the loops
    // find nothing.
    const QJsonObject o = QJsonDocument::fromJson(detail.toUtf8()).object();
    bool ok = o.contains(QLatin1String("p")) && o.contains(QLatin1String("c"));
    for (const QJsonValue& v : o.value(QLatin1String("p")).toArray()) {
        const QJsonArray a = v.toArray();
        // A wrong size only clears ok; at() beyond the end gives an undefined value, which reads
        // as an empty string or 0.
        ok = ok && a.size() == 5;
        run.state.places.push_back({a.at(0).toString(), a.at(1).toString(), a.at(2).toDouble(), a.at(3).toDouble(), a.at(4).toString()});
    }
    for (const QJsonValue& v : o.value(QLatin1String("c")).toArray()) {
        const QJsonArray a = v.toArray();
        const int source = a.size() >= 2 ? sourceOf(qint64(a.at(0).toDouble())) : -1;
        ok = ok && source >= 0;
        if (source < 0)
            continue;
        run.after[size_t(source)] = qint64(a.at(1).toDouble());
        std::vector<qint64>& costed = run.costed[size_t(source)];
        for (qsizetype i = 2; i < a.size(); ++i) {
            const qint64 row = qint64(a.at(i).toDouble());
            ok = ok && row > run.after[size_t(source)] && (costed.empty() || row > costed.back());
            costed.push_back(row);
        }
    }
    // A state kept without the place of the last movement that moved the
    // value reads it as the last movement's place, so that nothing placed
    // before that movement is costed from it.
    const QJsonValue value = o.value(QLatin1String("v"));
    // A "v" that is present but not an array, such as null, leaves valueAt as the caller reset it:
    // no such movement.
    if (value.isUndefined()) {
        run.valueAt = run.last;
    } else if (value.isArray()) {
        const QJsonArray a = value.toArray();
        ZQStockMovement& v = run.valueAt;
        ok = ok && a.size() == 5;
        v.docDate = a.at(0).toString();
        v.behindNull = a.at(1).isNull();
        v.behind = qint64(a.at(1).toDouble());
        v.source = sourceOf(qint64(a.at(2).toDouble()));
        v.docNo = a.at(3).toString();
        v.rowOrder = qint64(a.at(4).toDouble());
        ok = ok && v.source >= 0 && !v.docDate.isEmpty();
    }
    return ok;
}

} // namespace

QString ZQStockRunningDetail(const ZQStockRunning& run)
{
    const auto& src = ZQStockSources();
    // Room for the usual text: a place's codes, date and two numbers, a
    // source's numbers, and the last movement's.
    qsizetype room = 96;
    // Only an estimate: codes of 4 and 2 characters with a date of 10 count as 80. Escapes or long
    // numbers may need more, which Writer then takes.
    for (const ZQStockStart::Place& pl : run.state.places)
        room += 64 + pl.wh.size() + pl.shelf.size() + pl.lastReceipt.size();
    for (const std::vector<qint64>& rows : run.costed)
        room += 8 * qsizetype(rows.size());
    Writer out(room);
    out.put(QLatin1Char('2'));
    for (const ZQStockStart::Place& pl : run.state.places) {
        out.put(kRecord);
        out.put(QLatin1Char('p'));
        out.putText(pl.wh);
        out.putText(pl.shelf);
        out.putNumber(pl.qty);
        out.putNumber(pl.amount);
        out.putText(pl.lastReceipt);
    }
    for (size_t i = 0; i < run.after.size() && i < src.size(); ++i) {
        const bool some = i < run.costed.size() && !run.costed[i].empty();
        // A source without a figure or costed lines is left out, and reads back as 0 and no lines
        // because the reader starts from those values.
        if (run.after[i] <= 0 && !some)
            continue;
        out.put(kRecord);
        out.put(QLatin1Char('c'));
        out.putWhole(src[i].rowIndex);
        out.putWhole(run.after[i]);
        if (some)
            for (qint64 row : run.costed[i])
                out.putWhole(row);
    }
    const ZQStockMovement& v = run.valueAt;
    // An empty date means there is no such movement, and no record is written. With a date set,
    // v.source must be a valid index, as it is used below unchecked.
    if (!v.docDate.isEmpty()) {
        out.put(kRecord);
        out.put(QLatin1Char('v'));
        out.putText(v.docDate);
        if (v.behindNull)
            out.put(kField);
        else
            out.putWhole(v.behind);
        out.putWhole(src[size_t(v.source)].rowIndex);
        out.putText(v.docNo);
        out.putWhole(v.rowOrder);
    }
    return out.take();
}

bool ZQReadStockRunningDetail(const QString& detail, ZQStockRunning& run)
{
    const size_t sources = ZQStockSources().size();
    run.state.places.clear();
    // Sized by source before either reader runs, since they index these vectors directly. Emptying
    // them matters too: the readers append, and compare each row with the last one already there.
    run.after.assign(sources, 0);
    run.costed.assign(sources, {});
    run.valueAt = ZQStockMovement();
    // The plain form starts with "2", so an opening brace can only mean the JSON form.
    return detail.startsWith(QLatin1Char('{')) ? readJson(detail, run) : readText(detail, run);
}
