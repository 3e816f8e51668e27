#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

CQRowset::CQRowset(CQDataSource* ds) : m_ds(ds) {}
CQRowset::~CQRowset() = default;

int CQRowset::Open(const QString& sql, int) { return Open(sql, QVariantList()); }

int CQRowset::Open(const QString& sql, const QVariantList& params)
{
    Close();
    if (!m_ds)
        return 0;
    m_res = m_ds->Query(sql, params);
    if (!m_res)
        return 0;
    m_row = m_res->Rows() > 0 ? 0 : -1;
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

bool CQRowset::IsEOF() const { return !m_res || m_row < 0 || m_row >= m_res->Rows(); }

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

int CQRowset::Col(const QString& name) const
{
    if (!m_res)
        return -1;
    const int n = m_res->Columns();
    for (int c = 0; c < n; ++c) {
        const QString cn = m_res->Name(c);
        if (cn.size() == name.size() && cn.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int CQRowset::FieldIndex(const QString& name) const { return Col(name) + 1; }

QString CQRowset::GetFieldValue(const QString& name, int) const
{
    const int c = Col(name);
    return (c < 0 || IsEOF()) ? QString() : m_res->Text(m_row, c);
}

QString CQRowset::GetFieldValue(int column, int) const
{
    if (IsEOF() || column < 1 || column > m_res->Columns())
        return QString();
    return m_res->Text(m_row, column - 1);
}

int CQRowset::GetFieldValueInt(const QString& name, int) const { return int(GetFieldValueInt64(name)); }

int CQRowset::GetFieldValueInt(int column, int) const
{
    if (IsEOF() || column < 1 || column > m_res->Columns())
        return 0;
    return int(m_res->Int64(m_row, column - 1));
}

qint64 CQRowset::GetFieldValueInt64(const QString& name) const
{
    const int c = Col(name);
    return (c < 0 || IsEOF()) ? 0 : m_res->Int64(m_row, c);
}

double CQRowset::GetFieldValueDouble(const QString& name, int digits, int) const
{
    const int c = Col(name);
    if (c < 0 || IsEOF())
        return 0.0;
    const double v = m_res->Double(m_row, c);
    return digits >= 0 ? ZQRound(v, digits) : v;
}

double CQRowset::GetFieldValueDouble(int column, int digits, int) const
{
    if (IsEOF() || column < 1 || column > m_res->Columns())
        return 0.0;
    const double v = m_res->Double(m_row, column - 1);
    return digits >= 0 ? ZQRound(v, digits) : v;
}

QString CQRowset::GetFieldValueDoubleSTR(const QString& name, int digits, int) const
{
    return MoneyType(GetFieldValueDouble(name, digits), digits);
}

QVariant CQRowset::GetFieldValueEx(const QString& name) const
{
    const int c = Col(name);
    return (c < 0 || IsEOF()) ? QVariant() : m_res->Value(m_row, c);
}

QVariant CQRowset::GetFieldValueEx(int column) const
{
    if (IsEOF() || column < 1 || column > m_res->Columns())
        return QVariant();
    return m_res->Value(m_row, column - 1);
}

bool CQRowset::IsNull(const QString& name) const
{
    const int c = Col(name);
    return c < 0 || IsEOF() || m_res->IsNull(m_row, c);
}

int CQRowset::FetchRow(int count, int)
{
    if (!m_res)
        return 0;
    const long rows = m_res->Rows();
    if (m_block > 0) {
        const long start = m_blockStart < 0 ? 0 : m_blockStart + m_blockRows;
        const long want = count > 0 ? count : m_block;
        const long got = qMax(0L, qMin(want, rows - start));
        m_blockStart = start;
        m_blockRows = got;
        m_row = got > 0 ? start : rows;
        return int(got);
    }
    if (m_row < 0 || m_row >= rows)
        return 0;
    ++m_row;
    return m_row < rows ? 1 : 0;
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
    if (!m_res || m_res->Rows() == 0)
        return false;
    m_row = 0;
    m_blockStart = -1;
    m_blockRows = 0;
    return true;
}

namespace {
// A chosen part of another result, in the order chosen.
class ZQRowSubset : public ZQResult {
public:
    ZQRowSubset(std::unique_ptr<ZQResult> base, QList<long> rows) : m_base(std::move(base)), m_rows(std::move(rows)) {}
    int Columns() const override { return m_base->Columns(); }
    long Rows() const override { return long(m_rows.size()); }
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
} // namespace

void CQRowset::KeepRows(const QList<long>& rows)
{
    if (!m_res)
        return;
    QList<long> kept;
    for (long r : rows)
        if (r >= 0 && r < m_res->Rows())
            kept.append(r);
    m_res = std::make_unique<ZQRowSubset>(std::move(m_res), std::move(kept));
    m_block = 0;
    m_blockStart = -1;
    m_blockRows = 0;
    m_row = m_res->Rows() > 0 ? 0 : -1;
}
