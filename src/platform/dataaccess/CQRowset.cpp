#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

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

    // The column of a name, ignoring case; -1 when none. Callers read a row's
    // columns in the same order row after row: the name after the last one
    // found is tried first, by its exact spelling, and a name is looked for
    // among the columns only the first time it is asked. A Latin-1 name is
    // kept and compared as its bytes, so that asking costs no text.
    int Col(const QString& name) const
    {
        return texts.Get(
            [&](const QString& k) { return k == name; }, [&] { return name; }, [&] { return find(name); });
    }
    int Col(const char* name) const
    {
        // A kept name has no NUL, so the name's end stops the comparison.
        const auto same = [name](const QByteArray& k) {
            const char* p = k.constData();
            const qsizetype n = k.size();
            for (qsizetype i = 0; i < n; ++i)
                if (p[i] != name[i])
                    return false;
            return name[n] == '\0';
        };
        return bytes.Get(
            same, [&] { return QByteArray(name); }, [&] { return find(QLatin1StringView(name)); });
    }

    std::unique_ptr<ZQResult> rows;
    QString sql;
    QVariantList params;

private:
    template <typename Name> int find(const Name& name) const
    {
        const int cols = rows->Columns();
        for (int c = 0; c < cols; ++c) {
            const QString cn = rows->Name(c);
            if (cn.size() == name.size() && cn.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }

    // The names asked so far and their columns, tried from the one after the last found.
    template <typename Key> struct Asked {
        std::vector<std::pair<Key, int>> names;
        size_t next = 0;
        template <typename Same, typename MakeKey, typename Find> int Get(Same same, MakeKey key, Find look)
        {
            const size_t n = names.size();
            for (size_t k = 0; k < n; ++k) {
                const size_t i = (next + k) % n;
                if (same(names[i].first)) {
                    next = i + 1;
                    return names[i].second;
                }
            }
            const int found = look();
            // A caller that asks by ever new names does not grow the list past a bound.
            if (n < 128) {
                names.emplace_back(key(), found);
                next = n + 1;
            }
            return found;
        }
    };
    mutable Asked<QString> texts;
    mutable Asked<QByteArray> bytes;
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
        open->rows = std::move(again);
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
    m_row = m_res->Seek(0) ? 0 : -1;
    return 1;
}

bool CQRowset::IsOpen() const { return m_res != nullptr; }

void CQRowset::Close()
{
    m_res.reset();
    m_row = -1;
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
}

long CQRowset::GetRecordCount() const { return m_res ? m_res->Rows() : 0; }

// The current row is readable as long as the result still has it.
bool CQRowset::IsEOF() const { return !m_res || m_row < 0 || !engineRows(m_res)->Seek(m_row); }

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

int CQRowset::Col(const QString& name) const { return m_res ? openRows(m_res)->Col(name) : -1; }
int CQRowset::Col(const char* name) const { return m_res && name ? openRows(m_res)->Col(name) : -1; }

int CQRowset::colOf(int column) const { return m_res && column >= 1 && column <= m_res->Columns() ? column - 1 : -1; }

QString CQRowset::textAt(int c) const { return (c < 0 || IsEOF()) ? QString() : engineRows(m_res)->Text(m_row, c); }
qint64 CQRowset::int64At(int c) const { return (c < 0 || IsEOF()) ? 0 : engineRows(m_res)->Int64(m_row, c); }
QVariant CQRowset::valueAt(int c) const { return (c < 0 || IsEOF()) ? QVariant() : engineRows(m_res)->Value(m_row, c); }
bool CQRowset::nullAt(int c) const { return c < 0 || IsEOF() || engineRows(m_res)->IsNull(m_row, c); }

double CQRowset::doubleAt(int c, int digits) const
{
    if (c < 0 || IsEOF())
        return 0.0;
    const double v = engineRows(m_res)->Double(m_row, c);
    return digits >= 0 ? ZQRound(v, digits) : v;
}

int CQRowset::FieldIndex(const QString& name) const { return Col(name) + 1; }
int CQRowset::FieldIndex(const char* name) const { return Col(name) + 1; }

QString CQRowset::GetFieldValue(const QString& name, int) const { return textAt(Col(name)); }
QString CQRowset::GetFieldValue(const char* name, int) const { return textAt(Col(name)); }
QString CQRowset::GetFieldValue(int column, int) const { return textAt(colOf(column)); }

int CQRowset::GetFieldValueInt(const QString& name, int) const { return int(int64At(Col(name))); }
int CQRowset::GetFieldValueInt(const char* name, int) const { return int(int64At(Col(name))); }
int CQRowset::GetFieldValueInt(int column, int) const { return int(int64At(colOf(column))); }
qint64 CQRowset::GetFieldValueInt64(const QString& name) const { return int64At(Col(name)); }
qint64 CQRowset::GetFieldValueInt64(const char* name) const { return int64At(Col(name)); }

double CQRowset::GetFieldValueDouble(const QString& name, int digits, int) const { return doubleAt(Col(name), digits); }
double CQRowset::GetFieldValueDouble(const char* name, int digits, int) const { return doubleAt(Col(name), digits); }
double CQRowset::GetFieldValueDouble(int column, int digits, int) const { return doubleAt(colOf(column), digits); }

QString CQRowset::GetFieldValueDoubleSTR(const QString& name, int digits, int) const
{
    return MoneyType(doubleAt(Col(name), digits), digits);
}
QString CQRowset::GetFieldValueDoubleSTR(const char* name, int digits, int) const
{
    return MoneyType(doubleAt(Col(name), digits), digits);
}

QVariant CQRowset::GetFieldValueEx(const QString& name) const { return valueAt(Col(name)); }
QVariant CQRowset::GetFieldValueEx(const char* name) const { return valueAt(Col(name)); }
QVariant CQRowset::GetFieldValueEx(int column) const { return valueAt(colOf(column)); }

bool CQRowset::IsNull(const QString& name) const { return nullAt(Col(name)); }
bool CQRowset::IsNull(const char* name) const { return nullAt(Col(name)); }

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
    if (IsEOF())
        return 0;
    ++m_row;
    if (m_res->Seek(m_row))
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
    if (!m_res || !fromStart(m_ds, openRows(m_res)) || !m_res->Seek(0))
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
    open->rows = std::make_unique<ZQRowSubset>(std::move(open->rows), std::move(kept));
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
    m_row = m_res->Seek(0) ? 0 : -1;
}
