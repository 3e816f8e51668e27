#pragma once
// The engine behind a data source. Internal to the data-access layer.

#include <QString>
#include <QVariantList>
#include <memory>

struct ZQConnParams;

// What a failed statement says about itself.
struct ZQDbError {
    QString text;
    bool retryable = false; // serialisation failure, deadlock or busy database
    bool duplicate = false; // a unique key refused the row
    bool lost = false;      // the connection to the server is gone
};

// A result held in memory: rows x columns.
class ZQResult {
public:
    virtual ~ZQResult() = default;
    virtual int Columns() const = 0;
    virtual long Rows() const = 0;
    virtual QString Name(int col) const = 0;
    virtual int Type(int col) const = 0; // ZQFieldType of the column
    virtual bool IsNull(long row, int col) const = 0;
    virtual QString Text(long row, int col) const = 0;
    virtual double Double(long row, int col) const = 0;
    virtual qint64 Int64(long row, int col) const = 0;
    virtual QVariant Value(long row, int col) const = 0;
};

class ZQBackend {
public:
    virtual ~ZQBackend() = default;
    virtual bool Open(const ZQConnParams& p, QString& error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Null on failure (error set, with what the engine said of it).
    virtual std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params, ZQDbError& error) = 0;
    // Rows affected, -1 on failure.
    virtual long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) = 0;
    virtual QString User() const = 0;
};

std::unique_ptr<ZQBackend> ZQMakeSqliteBackend();
std::unique_ptr<ZQBackend> ZQMakePgBackend();

// Shared conversions of the engines.
QString ZQFormatDouble(double v); // honours VxOleDb_SetDecimal
