#pragma once
// The base of the dialogs: controls by id, the field list, and DoModal through the
// UI gateway. DoModal runs OnInitDialog once, then the gateway runs the dialog;
// OnOK and OnCancel end it (a test's AnswerModal handler sets the controls and
// calls OnOK). CMyBaseDialog is the base the program's dialogs derive from.

#include <QDialog>

#include "CMakeSQLScript.h"
#include "ZQControlHost.h"

class CQDataSource;

class CBaseDialog : public QDialog, public ZQControlHost {
    Q_OBJECT
public:
    explicit CBaseDialog(int dialogId = 0, QWidget* parent = nullptr);
    ~CBaseDialog() override;

    int DialogId() const { return m_dialogId; }
    // IDOK, IDCANCEL or the code given to EndDialog.
    virtual int DoModal();
    // The dialog's set-up; runs once, before it is shown.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK_CODE); }
    virtual void OnCancel() { EndDialog(IDCANCEL_CODE); }
    void EndDialog(int code);
    int Result() const { return m_code; }
    bool IsInitialized() const { return m_initialized; }

    void SetCaptionText(const QString& caption); // "KEY$Thai"

    // The company data source unless the dialog was given another.
    CQDataSource& DataSource() const;
    void SetDataSource(CQDataSource* ds) { m_ds = ds; }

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
    int InsertDB(const QString& table);
    long UpdateDB(const QString& table, const QString& condition, const QVariantList& params = {});
    QString GetScriptSQL(const QString& table, int mode = 1) const { return m_fields.GetScriptSQL(table, mode); }
    CMakeSQLScript& FieldList() { return m_fields; }

    static constexpr int IDOK_CODE = 1;
    static constexpr int IDCANCEL_CODE = 2;

protected:
    QWidget* HostWidget() override { return this; }
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_dialogId;
    int m_code = IDCANCEL_CODE;
    bool m_initialized = false;
    CQDataSource* m_ds = nullptr;
    CMakeSQLScript m_fields;
};

class CMyBaseDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CMyBaseDialog(int dialogId = 0, QWidget* parent = nullptr) : CBaseDialog(dialogId, parent) {}
};
