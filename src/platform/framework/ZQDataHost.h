#pragma once
// What forms and dialogs share for their data: the data source they work on
// (the company's unless given another) and the field list of the row they save.

#include "CMakeSQLScript.h"
#include "zq_framework_export.h"

class CQDataSource;

class ZQ_FRAMEWORK_EXPORT ZQDataHost {
public:
    virtual ~ZQDataHost() = default;

    CQDataSource& DataSource() const;
    void SetDataSource(CQDataSource* ds) { m_ds = ds; }

    void ClearFieldDataTemp() { m_fields.ClearFieldDataTemp(); }
    void AddFieldForSave(const QString& name, const QString& text, int kind = ZQFIELD_TEXT)
    {
        m_fields.AddFieldForSave(name, text, kind);
    }
    void AddFieldForSave(const QString& name, const char* text, int kind = ZQFIELD_TEXT)
    {
        m_fields.AddFieldForSave(name, QString::fromUtf8(text), kind);
    }
    void AddFieldForSave(const QString& name, double value, int digits) { m_fields.AddFieldForSave(name, value, digits); }
    void AddFieldForSave(const QString& name, int value) { m_fields.AddFieldForSave(name, value); }
    // 1 when the row was inserted.
    int InsertDB(const QString& table) { return m_fields.InsertDB(DataSource(), table); }
    // The rows updated, negative when the statement failed.
    long UpdateDB(const QString& table, const QString& condition, const QVariantList& params = {})
    {
        return m_fields.UpdateDB(DataSource(), table, condition, params);
    }
    QString GetScriptSQL(const QString& table, int mode = 1) const { return m_fields.GetScriptSQL(table, mode); }
    CMakeSQLScript& FieldList() { return m_fields; }

private:
    CQDataSource* m_ds = nullptr;
    CMakeSQLScript m_fields;
};
