#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// What a rowset holds of an open statement: the engine's rows, what they came
// from (to read them again from the start once passed by), and the columns
// its callers asked for by name.
class ZQOpenRows final : public ZQResult {
public:
    ZQOpenRows(std::unique_ptr<ZQResult> rows, const QString& sql, const QVariantList& params)
        : rows(std::move(rows)), sql(sql), params(params)
    {
    }
    int Columns() const override { return rows->Columns(); }
    QString Name(int c) const override { return rows->Name(c); }
    int Type(int c) const override { return rows->Type(c); }
    bool Seek(long row) override { return rows->Seek(row); }
    long Rows() override { return rows->Rows(); }
    long FirstHeld() const override { return rows->FirstHeld(); }
    bool IsNull(long r, int c) const override { return rows->IsNull(r, c); }
    QString Text(long r, int c) const override { return rows->Text(r, c); }
    double Double(long r, int c) const override { return rows->Double(r, c); }
    qint64 Int64(long r, int c) const override { return rows->Int64(r, c); }
    QVariant Value(long r, int c) const override { return rows->Value(r, c); }
    QString StreamError() const override { return rows->StreamError(); }
    ZQStatementColumns* KeptColumns() const override { return rows->KeptColumns(); }

    // The column of a name, ignoring case; -1 when none. Callers read a row's
    // columns in the same order row after row: the name after the last one
    // found is tried first, by its exact spelling, and a name is looked for
    // among the columns only the first time it is asked. A Latin-1 name is
    // kept and compared as its bytes, so that asking costs no text.
    int Col(const QString& name) const { return texts.Get(name, *this); }

    // The names asked by C strings, in the order first asked, as the rowset
    // compares them itself (ZQDataAccess.h), and each whole. The column of
    // one: tried first at next, then among all, then among the columns; next
    // is left at the place after it.
    std::vector<ZQAskedName> asked;
    std::vector<QByteArray> askedNames;
    int Col(const char* name, int& next)
    {
        const int n = int(asked.size());
        const auto found = [&](int i) {
            next = i + 1 < n ? i + 1 : 0;
            return asked[size_t(i)].col;
        };
        if (next < n && strcmp(askedNames[size_t(next)].constData(), name) == 0)
            return found(next);
        for (int i = 0; i < n; ++i)
            if (strcmp(askedNames[size_t(i)].constData(), name) == 0)
                return found(i);
        const int col = find(QLatin1StringView(name));
        // A caller that asks by ever new names does not grow the list past a bound.
        if (n < 128) {
            ZQAskedName a{};
            const size_t length = strlen(name);
            memcpy(a.bytes, name, std::min(length, sizeof a.bytes));
            a.length = qint32(length);
            a.col = col;
            asked.push_back(a);
            askedNames.emplace_back(name, qsizetype(length));
            next = 0;
        }
        return col;
    }

    // Whether the row can be read. A row once found readable stays so until
    // the rowset moves (a result passes rows by only when asked for a later
    // one, and keeps the row it is at when it reads the rest into memory), so
    // that reading a row's values asks the engine's rows for it only once.
    bool Readable(long row)
    {
        if (row < 0)
            return false;
        if (row == readable)
            return true;
        if (!rows->Seek(row))
            return false;
        readable = row;
        return true;
    }
    // The rows were replaced (read again from the start, or a chosen part kept).
    void Replace(std::unique_ptr<ZQResult> now)
    {
        rows = std::move(now);
        readable = -1;
    }

    std::unique_ptr<ZQResult> rows;
    QString sql;
    QVariantList params;

private:
    // The column of a name not asked before on these rows: as a new open of
    // the statement found it, or searched among the columns (and kept with
    // the statement for its next opens).
    int find(const QString& name) const
    {
        ZQStatementColumns* kept = rows->KeptColumns();
        if (!kept)
            return scan(name);
        const auto it = kept->byText.constFind(name);
        if (it != kept->byText.cend())
            return it.value();
        const int col = scan(name);
        if (size_t(kept->byText.size()) < ZQStatementColumns::kMostNames)
            kept->byText.insert(name, col);
        return col;
    }
    int find(QLatin1StringView name) const
    {
        ZQStatementColumns* kept = rows->KeptColumns();
        if (!kept)
            return scan(name);
        std::string bytes(name.data(), size_t(name.size()));
        const auto it = kept->byBytes.find(bytes);
        if (it != kept->byBytes.end())
            return it->second;
        const int col = scan(name);
        if (kept->byBytes.size() < ZQStatementColumns::kMostNames)
            kept->byBytes.emplace(std::move(bytes), col);
        return col;
    }
    template <typename Name> int scan(const Name& name) const
    {
        const int cols = rows->Columns();
        for (int c = 0; c < cols; ++c) {
            const QString cn = rows->Name(c);
            if (cn.size() == name.size() && cn.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }

    // The names asked as texts so far and their columns, tried from the one
    // after the last found. That one is tried here, in the caller; the
    // others, and a name not asked before, apart, so that the usual answer
    // costs one comparison and little else.
    struct Asked {
        std::vector<std::pair<QString, int>> names;
        size_t next = 0; // below names.size(), or 0
        int Get(const QString& name, const ZQOpenRows& of)
        {
            if (next < names.size() && names[next].first == name)
                return found(next);
            return search(name, of);
        }
        int found(size_t i)
        {
            next = i + 1 < names.size() ? i + 1 : 0;
            return names[i].second;
        }
        [[gnu::noinline]] int search(const QString& name, const ZQOpenRows& of)
        {
            const size_t n = names.size();
            for (size_t i = 0; i < n; ++i)
                if (names[i].first == name)
                    return found(i);
            const int col = of.find(name);
            // A caller that asks by ever new names does not grow the list past a bound.
            if (n < 128) {
                names.emplace_back(name, col);
                next = 0;
            }
            return col;
        }
    };
    mutable Asked texts;
    long readable = -1; // the row last found readable
};

ZQOpenRows* openRows(const std::unique_ptr<ZQResult>& r) { return static_cast<ZQOpenRows*>(r.get()); }
// The engine's rows themselves: a value read goes to them in one call.
ZQResult* engineRows(const std::unique_ptr<ZQResult>& r) { return openRows(r)->rows.get(); }

// A chosen part of another result, in the order chosen.
class ZQRowSubset final : public ZQResult {
public:
    ZQRowSubset(std::unique_ptr<ZQResult> base, QList<long> rows) : m_base(std::move(base)), m_rows(std::move(rows)) {}
    int Columns() const override { return m_base->Columns(); }
    bool Seek(long row) override { return row >= 0 && row < m_rows.size(); }
    long Rows() override { return long(m_rows.size()); }
    QString Name(int col) const override { return m_base->Name(col); }
    int Type(int col) const override { return m_base->Type(col); }
    bool IsNull(long row, int col) const override { return m_base->IsNull(m_rows.at(row), col); }
    QString Text(long row, int col) const override { return m_base->Text(m_rows.at(row), col); }
    double Double(long row, int col) const override { return m_base->Double(m_rows.at(row), col); }
    qint64 Int64(long row, int col) const override { return m_base->Int64(m_rows.at(row), col); }
    QVariant Value(long row, int col) const override { return m_base->Value(m_rows.at(row), col); }
    ZQStatementColumns* KeptColumns() const override { return m_base->KeptColumns(); }

private:
    std::unique_ptr<ZQResult> m_base;
    QList<long> m_rows;
};

// Makes the rows readable again from the first one: a result that passed
// rows by runs its statement again; then every row is held.
bool fromStart(CQDataSource* ds, ZQOpenRows* open)
{
    if (open->rows->FirstHeld() > 0) {
        if (!ds)
            return false;
        std::unique_ptr<ZQResult> again = ds->Query(open->sql, open->params);
        if (!again)
            return false;
        open->Replace(std::move(again));
    }
    open->rows->Rows();
    return true;
}

} // namespace

CQRowset::CQRowset(CQDataSource* ds) : m_ds(ds) {}
CQRowset::~CQRowset() = default;

int CQRowset::Open(const QString& sql, int) { return Open(sql, QVariantList()); }

int CQRowset::Open(const QString& sql, const QVariantList& params)
{
    Close();
    if (!m_ds)
        return 0;
    std::unique_ptr<ZQResult> rows = m_ds->Query(sql, params);
    if (!rows)
        return 0;
    m_res = std::make_unique<ZQOpenRows>(std::move(rows), sql, params);
    m_row = openRows(m_res)->Readable(0) ? 0 : -1;
    return 1;
}

bool CQRowset::IsOpen() const { return m_res != nullptr; }

void CQRowset::Close()
{
    m_res.reset();
    m_asked = nullptr;
    m_askedCount = 0;
    m_next = 0;
    m_row = -1;
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
}

long CQRowset::GetRecordCount() const { return m_res ? m_res->Rows() : 0; }

// The current row is readable as long as the result still has it.
bool CQRowset::IsEOF() const { return !m_res || !openRows(m_res)->Readable(m_row); }

int CQRowset::GetColumnCount() const { return m_res ? m_res->Columns() + 1 : 0; }

QString CQRowset::GetFieldName(int column) const
{
    if (!m_res || column < 1 || column > m_res->Columns())
        return QString();
    return m_res->Name(column - 1);
}

int CQRowset::GetFieldType(int column) const
{
    if (!m_res || column < 1 || column > m_res->Columns())
        return ZQTYPE_EMPTY;
    return m_res->Type(column - 1);
}

// The readers of a value. The rowset's own functions are seen from other
// libraries, and the compiler neither inlines nor calls directly one such
// function from another; a value read by name, row after row, goes through
// these instead, in one piece.
namespace {
using Res = std::unique_ptr<ZQResult>;

// The engine's rows when the row can be read, else null.
inline ZQResult* current(const Res& res, long row) { return res && openRows(res)->Readable(row) ? engineRows(res) : nullptr; }
inline int named(const Res& res, const QString& name) { return res ? openRows(res)->Col(name) : -1; }
inline int numbered(const Res& res, int column) { return res && column >= 1 && column <= res->Columns() ? column - 1 : -1; }

// Of the row's 0-based column c; empty, 0 or null when c < 0 or the row cannot be read.
inline QString textOf(const Res& res, long row, int c)
{
    ZQResult* r = c < 0 ? nullptr : current(res, row);
    return r ? r->Text(row, c) : QString();
}
inline qint64 int64Of(const Res& res, long row, int c)
{
    ZQResult* r = c < 0 ? nullptr : current(res, row);
    return r ? r->Int64(row, c) : 0;
}
inline double doubleOf(const Res& res, long row, int c, int digits)
{
    ZQResult* r = c < 0 ? nullptr : current(res, row);
    if (!r)
        return 0.0;
    const double v = r->Double(row, c);
    return digits >= 0 ? ZQRound(v, digits) : v;
}
inline QVariant valueOf(const Res& res, long row, int c)
{
    ZQResult* r = c < 0 ? nullptr : current(res, row);
    return r ? r->Value(row, c) : QVariant();
}
inline bool nullOf(const Res& res, long row, int c)
{
    ZQResult* r = c < 0 ? nullptr : current(res, row);
    return !r || r->IsNull(row, c);
}
} // namespace

int CQRowset::Col(const QString& name) const { return named(m_res, name); }
int CQRowset::Col(const char* name) const
{
    if (!m_res || !name)
        return -1;
    ZQOpenRows* open = openRows(m_res);
    const int col = open->Col(name, m_next);
    m_asked = open->asked.data();
    m_askedCount = int(open->asked.size());
    return col;
}
int CQRowset::colOf(int column) const { return numbered(m_res, column); }

QString CQRowset::textAt(int c) const { return textOf(m_res, m_row, c); }
qint64 CQRowset::int64At(int c) const { return int64Of(m_res, m_row, c); }
QVariant CQRowset::valueAt(int c) const { return valueOf(m_res, m_row, c); }
bool CQRowset::nullAt(int c) const { return nullOf(m_res, m_row, c); }
double CQRowset::doubleAt(int c, int digits) const { return doubleOf(m_res, m_row, c, digits); }
QString CQRowset::moneyAt(int c, int digits) const { return MoneyType(doubleOf(m_res, m_row, c, digits), digits); }

int CQRowset::FieldIndex(const QString& name) const { return named(m_res, name) + 1; }

QString CQRowset::GetFieldValue(const QString& name, int) const { return textOf(m_res, m_row, named(m_res, name)); }
QString CQRowset::GetFieldValue(int column, int) const { return textOf(m_res, m_row, numbered(m_res, column)); }

int CQRowset::GetFieldValueInt(const QString& name, int) const { return int(int64Of(m_res, m_row, named(m_res, name))); }
int CQRowset::GetFieldValueInt(int column, int) const { return int(int64Of(m_res, m_row, numbered(m_res, column))); }
qint64 CQRowset::GetFieldValueInt64(const QString& name) const { return int64Of(m_res, m_row, named(m_res, name)); }

double CQRowset::GetFieldValueDouble(const QString& name, int digits, int) const
{
    return doubleOf(m_res, m_row, named(m_res, name), digits);
}
double CQRowset::GetFieldValueDouble(int column, int digits, int) const
{
    return doubleOf(m_res, m_row, numbered(m_res, column), digits);
}

QString CQRowset::GetFieldValueDoubleSTR(const QString& name, int digits, int) const
{
    return MoneyType(doubleOf(m_res, m_row, named(m_res, name), digits), digits);
}

QVariant CQRowset::GetFieldValueEx(const QString& name) const { return valueOf(m_res, m_row, named(m_res, name)); }
QVariant CQRowset::GetFieldValueEx(int column) const { return valueOf(m_res, m_row, numbered(m_res, column)); }

bool CQRowset::IsNull(const QString& name) const { return nullOf(m_res, m_row, named(m_res, name)); }

int CQRowset::FetchRow(int count, int)
{
    if (!m_res)
        return 0;
    if (m_block > 0) {
        if (m_blockStart < 0 && !fromStart(m_ds, openRows(m_res)))
            return 0;
        const long rows = m_res->Rows();
        const long start = m_blockStart < 0 ? 0 : m_blockStart + m_blockRows;
        const long want = count > 0 ? count : m_block;
        const long got = qMax(0L, qMin(want, rows - start));
        m_blockStart = start;
        m_blockRows = got;
        m_row = got > 0 ? start : rows;
        return int(got);
    }
    if (!openRows(m_res)->Readable(m_row))
        return 0;
    ++m_row;
    if (openRows(m_res)->Readable(m_row))
        return 1;
    const QString error = m_res->StreamError();
    if (!error.isEmpty() && m_ds) {
        // The rows stopped short: what was read of them cannot be trusted.
        m_ds->MarkUnitFailed();
        ZQReportDbError(error);
    }
    return 0;
}

void CQRowset::InitRowHandle(int n)
{
    m_block = n > 0 ? n : 0;
    m_blockStart = -1;
    m_blockRows = 0;
}

void CQRowset::MoveRowHandle(int i)
{
    if (!m_res || m_block <= 0 || i < 0 || i >= m_blockRows)
        return;
    m_row = m_blockStart + i;
}

void CQRowset::ReleaseAllRow()
{
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
}

bool CQRowset::MoveFirst()
{
    if (!m_res || !fromStart(m_ds, openRows(m_res)) || !openRows(m_res)->Readable(0))
        return false;
    m_row = 0;
    m_blockStart = -1;
    m_blockRows = 0;
    return true;
}

void CQRowset::KeepRows(const QList<long>& rows)
{
    if (!m_res || !fromStart(m_ds, openRows(m_res)))
        return;
    ZQOpenRows* open = openRows(m_res);
    QList<long> kept;
    const long all = open->Rows();
    for (long r : rows)
        if (r >= 0 && r < all)
            kept.append(r);
    open->Replace(std::make_unique<ZQRowSubset>(std::move(open->rows), std::move(kept)));
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
    m_row = open->Readable(0) ? 0 : -1;
}
