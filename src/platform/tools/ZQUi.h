#pragma once
// The one UI gateway: every message box, question, text input, file dialog and
// modal dialog of the program goes through it. The program installs the real
// gateway; tests install ZQScriptedUi, which answers in order and records what
// was shown, so that nothing a test runs ever waits on a window.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "zq_tools_export.h"

class QWidget;
class QDialog;
class QAbstractButton;
class QMessageBox;
class QDialogButtonBox;

// Button sets and icons of a message box (the values callers pass as "type").
enum : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
// Answers of a message box or modal dialog.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class ZQ_TOOLS_EXPORT ZQUiGateway {
public:
    virtual ~ZQUiGateway() = default;
    // Returns the answer (IDOK, IDYES, ...).
    virtual int MessageBox(QWidget* parent, const QString& text, const QString& caption, int type) = 0;
    // False when cancelled; text holds the answer.
    virtual bool GetText(QWidget* parent, const QString& caption, const QString& label, QString& text,
                         bool password = false) = 0;
    // Empty when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // Runs a dialog modally; IDOK when accepted, IDCANCEL when rejected, or the
    // code the dialog ended with.
    virtual int DoModal(QDialog* dialog) = 0;
};

// The installed gateway (the real one unless a test installed another).
ZQ_TOOLS_EXPORT ZQUiGateway& ZQUi();
// Installs a gateway (not owned); nullptr restores the real one.
ZQ_TOOLS_EXPORT void ZQSetUi(ZQUiGateway* gateway);

// The program's caption for message boxes.
ZQ_TOOLS_EXPORT void ZQSetUiCaption(const QString& caption);
ZQ_TOOLS_EXPORT QString ZQUiCaption();

// A message box with the program's caption.
ZQ_TOOLS_EXPORT int AfxMessageBox(const QString& text, int type = MB_OK);

// The OK and Cancel buttons of a dialog of the program's own, reading in the
// user's language as a message box's do: OK accepts the dialog, Cancel
// rejects it. The caller places the box in the dialog's layout.
ZQ_TOOLS_EXPORT QDialogButtonBox* ZQOkCancelButtons(QDialog* dialog);

// The gateway of the running program: Qt's standard dialogs.
class ZQ_TOOLS_EXPORT ZQWidgetUi : public ZQUiGateway {
public:
    int MessageBox(QWidget* parent, const QString& text, const QString& caption, int type) override;
    bool GetText(QWidget* parent, const QString& caption, const QString& label, QString& text, bool password) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    int DoModal(QDialog* dialog) override;
    // Where a file dialog opens for what its caller proposed (dir): a folder;
    // a file's path (its name proposed in its folder); a bare file name, or
    // nothing, in the folder of the file the user last chose, else in the
    // user's documents folder (never the program's working folder).
    static QString FileDialogStart(const QString& dir);
    // The message box of MessageBox made ready to be shown: its text, icon and
    // buttons, each button's text in the user's language; the buttons with
    // the answer each gives, the default one first.
    static QList<QPair<QAbstractButton*, int>> SetUpMessageBox(QMessageBox& box, const QString& text,
                                                               const QString& caption, int type);
};

// The gateway of the tests. Each call takes the next queued answer of its kind;
// a call with no answer queued is recorded in Unexpected() and answered with
// cancel (IDCANCEL, false, an empty file name), so a test fails instead of blocking.
class ZQ_TOOLS_EXPORT ZQScriptedUi : public ZQUiGateway {
public:
    struct Shown {
        QString kind;    // "message", "text", "open", "save", "dir", "modal"
        QString text;    // message text, label or dialog class name
        QString caption;
        int type = 0;
        int answer = 0;
    };
    using ModalHandler = std::function<int(QDialog*)>;

    ZQScriptedUi();  // installs itself
    ~ZQScriptedUi() override; // restores the previous gateway

    void Answer(int id);                      // next message box
    void AnswerText(const QString& text);     // next text input (a null QString cancels)
    void AnswerFile(const QString& path);     // next open, save or folder dialog
    void AnswerModal(ModalHandler handler);   // next DoModal: drive the dialog, return the code
    void AnswerModal(int code);
    // Called with each thing the gateway showed as it is logged (with the
    // dialog, still there, once its answer is given): to read what it said.
    using Watcher = std::function<void(const Shown&, QDialog*)>;
    void Watch(Watcher seen) { m_watch = std::move(seen); }

    const std::vector<Shown>& Log() const { return m_log; }
    QStringList Messages() const;             // the texts of the message boxes shown
    QString LastMessage() const;
    const QStringList& Unexpected() const { return m_unexpected; }
    bool AllAnswersUsed() const;
    void Clear();

    int MessageBox(QWidget* parent, const QString& text, const QString& caption, int type) override;
    bool GetText(QWidget* parent, const QString& caption, const QString& label, QString& text, bool password) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    int DoModal(QDialog* dialog) override;

private:
    QString nextFile(const QString& kind, const QString& caption);
    void note(Shown shown, QDialog* dialog = nullptr);
    std::deque<int> m_answers;
    std::deque<QString> m_texts;
    std::deque<QString> m_files;
    std::deque<ModalHandler> m_modals;
    Watcher m_watch;
    std::vector<Shown> m_log;
    QStringList m_unexpected;
    ZQUiGateway* m_previous = nullptr;
};
