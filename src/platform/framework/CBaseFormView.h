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

    // --- the user's rights on the command that opened the form ---
    // A form without a command id holds no right.
    void SetUserAuthorization(unsigned commandId) { m_command = commandId; }
    unsigned AuthorizationCommand() const { return m_command; }
    bool HasRight(const QString& right) const;
    // Shows the refusal of a right ("you not have a right ...").
    void ShowNoRight() const;
    // True when the user holds every right a write needs (adding rows, changing
    // them, removing them); else shows the refusal once and answers false.
    bool RequireRights(bool inserts, bool edits, bool deletes) const;
    void SetFormTitle(const QString& caption); // "KEY$Thai" or a menu text

    // --- closing ---
    // Closes the form's own window (its MDI frame when it has one), never the main
    // window. Unsaved changes are asked about first (see closeEvent).
    void CloseForm();

    // --- the view's transaction (a savepoint inside a save, delete or cancel) ---
    int StartTransaction(int isolation = 256);
    long Transaction_Execute(const QString& sql);
    long Transaction_Execute(const QString& sql, const QVariantList& params);
    int Commit();
    void Abort();

protected:
    QWidget* HostWidget() override { return this; }
    void showEvent(QShowEvent* e) override;
    // A form holding changes not yet saved answers true; closing it then asks the
    // user first: Yes saves (the form stays open when the save did not complete),
    // No drops the changes, Cancel keeps the form open.
    virtual bool HasUnsavedChanges() const { return false; }
    virtual QString UnsavedChangesQuestion() const;
    virtual bool SaveUnsavedChanges() { return false; }
    // Asks as closing does; true when the form may go on (saved, or dropped by No).
    bool ConfirmDropChanges();
    void closeEvent(QCloseEvent* e) override;
    // Marks the form edited whenever the user types into, ticks or picks in any
    // control under root (editors, check boxes, lists, tables). Loading clears the
    // mark with SetEdited(false) once it has filled the controls.
    void WatchUserEdits(QWidget* root);
    bool IsEdited() const { return m_edited; }
    void SetEdited(bool edited) { m_edited = edited; }

private:
    int m_templateId;
    CQTransaction m_trans;
    bool m_initialUpdated = false;
    unsigned m_command = 0;
    bool m_edited = false;
};

// Master and tool forms.
class CMyBaseFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CMyBaseFormView(int templateId = 0, QWidget* parent = nullptr) : CBaseFormView(templateId, parent) {}
};
