#pragma once
// The field list of a form or dialog: the columns and values of one row to insert
// or update. Values are always bound as parameters; names must be plain names.
//
//     ClearFieldDataTemp();
//     AddFieldForSave("DocNo", docNo, 1);          // 1 text
//     AddFieldForSave("DocDate", date, 0);         // 0 date, 3 date-time, 2 number as text
//     AddFieldForSave("Amount", amount, 2);        // a double at 2 decimals
//     AddFieldForSave("LineCount", n);             // an integer
//     InsertDB("ZQArInvoice");  or  UpdateDB("ZQArInvoice", "DocNo = ?", {oldDocNo});

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "zq_framework_export.h"

class CQDataSource;

enum ZQFieldKind { ZQFIELD_DATE = 0, ZQFIELD_TEXT = 1, ZQFIELD_NUMBERTEXT = 2, ZQFIELD_DATETIME = 3 };

// A date as the database keeps it, "YYYY/MM/DD", from a date as typed or shown:
// "YYYY/MM/DD", "YYYY-MM-DD" or "DD/MM/YYYY" (a year after 2400 is a Buddhist-era
// year). Empty when the text is not a date.
ZQ_FRAMEWORK_EXPORT QString ZQNormalizeDate(const QString& text);
// A date-time "YYYY/MM/DD HH:MM:SS" from the same date forms followed by a time
// (hours and minutes, seconds optional, fractions dropped). Empty when not valid.
ZQ_FRAMEWORK_EXPORT QString ZQNormalizeDateTime(const QString& text);

class ZQ_FRAMEWORK_EXPORT CMakeSQLScript {
public:
    struct Field {
        QString name;
        QVariant value; // a null variant is written as NULL
        QString error;  // why the value could not be taken, empty when it could
    };

    void ClearFieldDataTemp() { m_fields.clear(); }
    void AddFieldForSave(const QString& name, const QString& text, int kind = ZQFIELD_TEXT);
    void AddFieldForSave(const QString& name, const char* text, int kind = ZQFIELD_TEXT)
    {
        AddFieldForSave(name, QString::fromUtf8(text), kind);
    }
    void AddFieldForSave(const QString& name, double value, int digits);
    void AddFieldForSave(const QString& name, int value);
    void AddFieldForSave(const QString& name, qint64 value);
    const std::vector<Field>& Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }

    // The statement with "?" placeholders and its values; empty (with the reason
    // in error) when a name is not a plain name, a value was refused or the list is empty.
    QString InsertStatement(const QString& table, QVariantList& params, QString* error = nullptr) const;
    QString UpdateStatement(const QString& table, const QString& condition, QVariantList& params,
                            QString* error = nullptr) const;
    // The insert (mode 1) or update (mode 2, with the condition) with the values
    // written in, for showing and logging.
    QString GetScriptSQL(const QString& table, int mode = 1, const QString& condition = QString()) const;

    // 1 when the row was inserted, 0 when not.
    int InsertDB(CQDataSource& ds, const QString& table) const;
    // The rows updated (0 when none matched), negative when the statement failed.
    long UpdateDB(CQDataSource& ds, const QString& table, const QString& condition,
                  const QVariantList& conditionParams = {}) const;

private:
    bool check(const QString& table, QString* error) const;
    std::vector<Field> m_fields;
};
