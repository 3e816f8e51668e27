#pragma once
// The base of every form view: its controls by id, its field list, its transaction
// and its data source. CMyBaseFormView is the base of the master and tool forms.

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"
#include "ZQRecordCommands.h"
#include "zq_framework_export.h"

class CBRunningEdit;
class QKeyEvent;

class CBInputListWnd;

class ZQ_FRAMEWORK_EXPORT CBaseFormView : public QWidget, public ZQControlHost, public ZQDataHost, public ZQRecordCommandTarget {
    Q_OBJECT
public:
    explicit CBaseFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseFormView() override;

    int TemplateId() const { return m_templateId; }

    // Runs once, when the view is first shown (or when called before that).
    virtual void OnInitialUpdate() {}
    // Runs right after OnInitialUpdate, when every control of the form exists:
    // for a base that sets up what its forms' controls share.
    virtual void OnControlsReady() {}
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

    // --- the record commands (new, save, delete, find, previous, next, print, close) ---
    // A command is live when the form bound an operation to it and the
    // operation says it can run. New, Find, Previous and Next ask first about
    // unsaved changes. Close is bound by every form.
    bool IsRecordCommandEnabled(ZQRecCmd cmd) const override;
    bool ExecuteRecordCommand(ZQRecCmd cmd) override;
    // Why a bound command may not run now, for the status line when the clerk
    // asks for it all the same (by its key); empty where the form has no
    // reason to give beyond the greyed command.
    virtual QString RecordCommandRefusal(ZQRecCmd cmd) const { return QString(); }
    // Why a grid in deletion mode 2 kept the line the clerk asked to remove
    // (Ctrl+Delete), for the status line; empty where the form says nothing.
    virtual QString KeptLineReason() const { return QString(); }
    bool HasRecordCommand(ZQRecCmd cmd) const;
    // Tells the main window that the state of the commands changed.
    void RecordStateChanged() const { NotifyRecordState(); }

    // --- keys ---
    // A key pressed anywhere in the form reaches the form's key table (its
    // keyPressEvent) before the control that has the focus, as the forms'
    // key tables expect; what the form leaves goes to the control, and a key
    // the control leaves too reaches the framework's record keys. Returns
    // true when the form's table (or a record key that goes before the
    // controls) took the key.
    bool OfferKey(QKeyEvent* e);
    // The framework's record keys: Ctrl+S save, Ctrl+N new, Ctrl+F find,
    // Ctrl+P print, Ctrl+D delete (before the control), Page Up and Page
    // Down previous and next (after it). True when the key is a record key
    // of a command the form has.
    bool RecordKey(QKeyEvent* e, bool afterControl);

    // --- the view's transaction (a savepoint inside a save, delete or cancel) ---
    int StartTransaction(int isolation = 256);
    long Transaction_Execute(const QString& sql);
    long Transaction_Execute(const QString& sql, const QVariantList& params);
    int Commit();
    void Abort();

    // A form holding changes not yet saved answers true; closing it, and New,
    // Find, Previous and Next, then ask the user first: Yes saves (the form
    // stays as it is when the save did not complete), No drops the changes,
    // Cancel keeps the form as it is. By default a form holds unsaved changes
    // when it is edited (below) and it can save them now.
    virtual bool HasUnsavedChanges() const;
    // Asks as closing does; true when the form may go on (saved, or dropped by No).
    bool ConfirmDropChanges();
    // Edited: what is on screen differs from what is stored. SetEdited(false)
    // says that the screen now shows what is stored (loaded, cleared, begun
    // or saved): the form keeps the state of its controls then. A clerk's
    // edit counts while some control shows other than that state (typed and
    // typed back, or a list only looked at, is none); SetEdited(true) says
    // that the form holds a change no control shows (lines taken from a side
    // dialog), which counts until the next SetEdited(false).
    bool IsEdited() const;
    void SetEdited(bool edited);

    // The first field of the form (or text cell of its grids) holding text
    // that its field refuses, read as ZQFieldTextRefusal reads every text
    // field: told with the field (and line) named, the cursor put on it, and
    // true. Every save runs it first, so that nothing refused is kept.
    bool RefuseUnfitText();

    // The cursor to a cell of one of the form's grids: the cell made current
    // and shown, the focus in the grid (where the grid can take it).
    static void PutCursorOnCell(CBInputListWnd& grid, int col, int row);
    // A refusal that names a cell: the clerk told, then the cursor put on
    // that cell, wherever the clerk stood (a save pressed from the header or
    // the bar). False, for the refusing check to return. Every form's check
    // of a line at the save tells it this way.
    bool RefuseAtCell(CBInputListWnd& grid, int col, int row, const QString& text);

protected:
    QWidget* HostWidget() override { return this; }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    virtual QString UnsavedChangesQuestion() const;
    // Saves what is on screen for the unsaved-changes question; by default
    // the form's save command, true when it left nothing unsaved.
    virtual bool SaveUnsavedChanges();
    void closeEvent(QCloseEvent* e) override;
    // Marks the form edited whenever the user types into, ticks or picks in any
    // control under root (editors, check boxes, lists, tables). Loading clears the
    // mark with SetEdited(false) once it has filled the controls. A control is
    // watched once, however often this runs; the form itself is watched when
    // it is first shown and again whenever a record is loaded or begun.
    void WatchUserEdits(QWidget* root);

    // The operation behind a record command, and when it can run (always,
    // when enabled is empty). A form binds its own operations, or replaces
    // those its base bound; an empty run removes the command.
    void BindRecordCommand(ZQRecCmd cmd, std::function<void()> run, std::function<bool()> enabled = {});
    // The clerk left a code or number field (Enter, Tab, a click elsewhere).
    virtual void OnCodeFieldLeft(CBRunningEdit* field) {}
    // What the code field shows counts as no change when nothing else on the
    // form differs from what was stored or begun: a code typed that no save
    // could keep (a stored record's) is no unsaved work to ask about.
    void KeepCodeAsBegun(CBRunningEdit* field);

private:
    struct RecordBinding {
        std::function<void()> run;
        std::function<bool()> enabled;
    };
    int m_templateId;
    CQTransaction m_trans;
    bool m_initialUpdated = false;
    unsigned m_command = 0;
    bool m_edited = false;
    bool m_unshown = false; // a change no control shows
    QString m_stored;       // the controls' state when the screen showed what is stored
    QHash<const CBRunningEdit*, QString> m_storedCodes; // the code fields' texts then
    bool m_offering = false;
    std::array<RecordBinding, kZQRecCmdCount> m_record;
};

// Master and tool forms.
class ZQ_FRAMEWORK_EXPORT CMyBaseFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CMyBaseFormView(int templateId = 0, QWidget* parent = nullptr) : CBaseFormView(templateId, parent) {}
};
