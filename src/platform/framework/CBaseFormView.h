#pragma once
// The base of every form view: its controls by id, its field list, its transaction
// and its data source. CMyBaseFormView is the base of the master and tool forms.

#include <QWidget>

#include "CMakeSQLScript.h"
#include "ZQControlHost.h"
#include "ZQDataAccess.h"

class CBaseFormView : public QWidget, public ZQControlHost {
    Q_OBJECT
public:
    explicit CBaseFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseFormView() override;

    int TemplateId() const { return m_templateId; }

    // The company data source unless the form was given another.
    CQDataSource& DataSource() const;
    void SetDataSource(CQDataSource* ds) { m_ds = ds; }

    // Runs once, when the view is first shown (or when called before that).
    virtual void OnInitialUpdate() {}
    void InitialUpdate();
    bool IsInitialUpdated() const { return m_initialUpdated; }

    QString GetFormTitle() const { return windowTitle(); }
    void SetFormTitle(const QString& caption); // "KEY$Thai" or a menu text

    // --- field list ---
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
    int InsertDB(const QString& table) { return m_fields.InsertDB(DataSource(), table); }
    long UpdateDB(const QString& table, const QString& condition, const QVariantList& params = {})
    {
        return m_fields.UpdateDB(DataSource(), table, condition, params);
    }
    QString GetScriptSQL(const QString& table, int mode = 1) const { return m_fields.GetScriptSQL(table, mode); }
    CMakeSQLScript& FieldList() { return m_fields; }

    // --- the view's transaction (a savepoint inside a save, delete or cancel) ---
    int StartTransaction(int isolation = 256);
    long Transaction_Execute(const QString& sql);
    long Transaction_Execute(const QString& sql, const QVariantList& params);
    int Commit();
    void Abort();

protected:
    QWidget* HostWidget() override { return this; }
    void showEvent(QShowEvent* e) override;

private:
    int m_templateId;
    CQDataSource* m_ds = nullptr;
    CMakeSQLScript m_fields;
    CQTransaction m_trans;
    bool m_initialUpdated = false;
};

// Master and tool forms.
class CMyBaseFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CMyBaseFormView(int templateId = 0, QWidget* parent = nullptr) : CBaseFormView(templateId, parent) {}

    // The user's rights on the command that opened the form.
    void SetUserAuthorization(unsigned commandId) { m_command = commandId; }
    unsigned AuthorizationCommand() const { return m_command; }
    bool HasRight(const QString& right) const;

private:
    unsigned m_command = 0;
};
