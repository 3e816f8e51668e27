#pragma once
// The base of every form view: its controls by id, its field list, its transaction
// and its data source. CMyBaseFormView is the base of the master and tool forms.

#include <QWidget>

#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"

class CBaseFormView : public QWidget, public ZQControlHost, public ZQDataHost {
    Q_OBJECT
public:
    explicit CBaseFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseFormView() override;

    int TemplateId() const { return m_templateId; }

    // Runs once, when the view is first shown (or when called before that).
    virtual void OnInitialUpdate() {}
    void InitialUpdate();
    bool IsInitialUpdated() const { return m_initialUpdated; }

    QString GetFormTitle() const { return windowTitle(); }
    void SetFormTitle(const QString& caption); // "KEY$Thai" or a menu text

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
