/*
 * Puts the program's questions to the user, or to a script that answers instead. ZQUi() hands out
 * the gateway set by ZQSetUi(), or else one shared ZQWidgetUi that shows Qt dialogs. ZQScriptedUi
 * makes itself the gateway while it lives, answers from its queues and logs what was asked; a
 * question without a queued answer counts as No or Cancel and is reported. The file dialogs of
 * ZQWidgetUi share runFileDialog(), which remembers the last folder. Gateway, caption and handler
 * are plain globals without a lock.
 */
#include "ZQUi.h"
#include "ZQQtTexts.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUiUnanswered.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {
// Not owned; null means that realUi() answers.
ZQUiGateway* g_ui = nullptr;
ZQUnansweredHandler g_unanswered;
QString g_caption = QStringLiteral("ZQ5 Accounting");

// A question the scripted gateway had no answer for: listed and reported.
void unanswered(QStringList& unexpected, const QString& what)
{
    unexpected << what;
    ZQReportUnanswered(what);
}

// What a desktop's window manager does as a modal window closes: the window
// that was active before it is active again, with the cursor in the field
// that held it. Where no manager does it (an X display without one) the
// keys went to no window: a dialog took no F11 after a list it had opened.
class KeepActivation {
public:
    // Window and field are noted at construction, so this has to be made before the dialog opens.
    KeepActivation() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~KeepActivation()
    {
        // Nothing is left to do when the window was deleted or hidden meanwhile, or when the
        // window manager has already made it active.
        if (!m_window || !m_window->isVisible() || QApplication::activeWindow() == m_window)
            return;
        // Another modal window still up keeps the keys.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window)
            return;
        m_window->activateWindow();
        // The field may have been moved, hidden or disabled while the dialog was up, and is then
        // left alone.
        if (m_focus && m_focus->window() == m_window && m_focus->isVisible() && m_focus->isEnabled())
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeepActivation(const KeepActivation&) = delete;
    KeepActivation& operator=(const KeepActivation&) = delete;

private:
    // These turn null when the widget is deleted, so the destructor never touches a dead one.
    QPointer<QWidget> m_window, m_focus;
};

// The text key of a message box's button by the answer it gives.
QString buttonKey(int answer)
{
    switch (answer) {
    case IDYES: return QStringLiteral("MSGBOX_YES");
    case IDNO: return QStringLiteral("MSGBOX_NO");
    case IDCANCEL: return QStringLiteral("MSGBOX_CANCEL");
    case IDRETRY: return QStringLiteral("MSGBOX_RETRY");
    default: return QStringLiteral("MSGBOX_OK");
    }
}

// The folder of the file the user last chose in a file dialog.
const char kLastFileFolder[] = "LAST_FILE_FOLDER";

// A file dialog of Qt's own, in the user's language (the desktop's dialog
// speaks the desktop's), opening where ZQWidgetUi::FileDialogStart says. A
// file saved over one that exists is asked about through the gateway.
QString runFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    // Comes before the dialog is made, because Qt asks for its labels while building it.
    ZQInstallQtTexts();
    QFileDialog dlg(parent, caption, QString(), filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The loop below asks about replacing a file itself; with Qt's own question on, the user would
    // be asked twice.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (mode == QFileDialog::Directory)
        dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setAcceptMode(accept);
    dlg.setFileMode(mode);
    const QFileInfo start(ZQWidgetUi::FileDialogStart(dir));
    // A start of "/out/a.csv" opens "/out" with "a.csv" as the name, unless it is an existing
    // folder. In folder mode the start is taken as a folder in any case.
    if (mode == QFileDialog::Directory || start.isDir()) {
        dlg.setDirectory(start.absoluteFilePath());
    } else {
        dlg.setDirectory(start.absolutePath());
        dlg.selectFile(start.fileName());
    }
    // Goes round again only when the user declines to replace a file; the same dialog then opens
    // once more.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string for an empty list, where at(0) would not be allowed.
        const QString path = dlg.selectedFiles().value(0);
        if (path.isEmpty())
            return path;
        // No is the default button, so Enter alone does not replace the file. Any answer but Yes
        // returns to the dialog.
        if (accept == QFileDialog::AcceptSave && QFileInfo(path).isFile()
            && ZQUi().MessageBox(&dlg, ZQRes(QStringLiteral("FILEDLG_REPLACE_ASK")).arg(QFileInfo(path).fileName()), caption,
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                   != IDYES)
            continue;
        const QFileInfo chosen(path);
        // Only a completed choice is remembered, and FileDialogStart() reads it back for the next
        // dialog. For a file this is the folder that holds it.
        ZQRegSetValue(QString::fromLatin1(kLastFileFolder),
                      mode == QFileDialog::Directory ? chosen.absoluteFilePath() : chosen.absolutePath());
        return path;
    }
}

ZQWidgetUi& realUi()
{
    // Made at first use and then shared by all callers.
    static ZQWidgetUi ui;
    return ui;
}
} // namespace

// Looked up at each call, so a reference should not be kept across a ZQSetUi().
ZQUiGateway& ZQUi() { return g_ui ? *g_ui : realUi(); }
// The caller keeps ownership and must set another gateway, or null, before this one is destroyed.
void ZQSetUi(ZQUiGateway* gateway) { g_ui = gateway; }
void ZQSetUiCaption(const QString& caption) { g_caption = caption; }
QString ZQUiCaption() { return g_caption; }
void ZQSetUnansweredHandler(ZQUnansweredHandler handler) { g_unanswered = std::move(handler); }

void ZQReportUnanswered(const QString& what)
{
    // Without a handler the report is dropped; a scripted gateway still has the question in its
    // m_unexpected.
    if (g_unanswered)
        g_unanswered(what);
}

int AfxMessageBox(const QString& text, int type)
{
    return ZQUi().MessageBox(QApplication::activeWindow(), text, g_caption, type);
}

// ---------------------------------------------------------------- real gateway

QList<QPair<QAbstractButton*, int>> ZQWidgetUi::SetUpMessageBox(QMessageBox& box, const QString& text, const QString& caption,
                                                                 int type)
{
    box.setWindowTitle(caption.isEmpty() ? g_caption : caption);
    box.setText(text);
    // type packs several choices: these four bits pick the icon, the lowest four the set of
    // buttons, and MB_DEFBUTTON2 the default button.
    switch (type & 0xf0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QList<QPair<QMessageBox::StandardButton, int>> buttons;
    switch (type & 0x0f) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons)
        set |= b.first;
    box.setStandardButtons(set);
    // The second button becomes the default only where there is one; a box with OK alone stays at
    // index 0 instead of reading past the list.
    const int def = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons.at(def).first);
    QList<QPair<QAbstractButton*, int>> out;
    for (int i = 0; i < buttons.size(); ++i) {
        // Swaps the default button to the front of the list. For Yes, No, Cancel with def 1, the
        // steps i = 0, 1, 2 take entries 1, 0, 2, which gives No, Yes, Cancel. The answers stay
        // paired with their buttons.
        const auto& b = buttons.at(i == 0 ? def : (i == def ? 0 : i));
        QAbstractButton* button = box.button(b.first);
        // The buttons read in the user's language, as the question does.
        button->setText(ZQRes(buttonKey(b.second)));
        out.append({button, b.second});
    }
    return out;
}

// The button box is a child of dialog, which deletes it; placing it in a layout is left to the
// caller. OK and Cancel are already tied to accept() and reject().
QDialogButtonBox* ZQOkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Qt's own words for its standard buttons follow the desktop's theme, not the user's choice.
    buttons->button(QDialogButtonBox::Ok)->setText(ZQRes(buttonKey(IDOK)));
    buttons->button(QDialogButtonBox::Cancel)->setText(ZQRes(buttonKey(IDCANCEL)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

int ZQWidgetUi::MessageBox(QWidget* parent, const QString& text, const QString& caption, int type)
{
    // Declared before the box, so it is destroyed after it and gives the keys back once the box is
    // gone.
    const KeepActivation keep;
    QMessageBox box(parent);
    const QList<QPair<QAbstractButton*, int>> buttons = SetUpMessageBox(box, text, caption, type);
    box.exec();
    for (const auto& b : buttons)
        if (b.first == box.clickedButton())
            return b.second;
    // Reached when none of the listed buttons was clicked. A Yes/No box offers no Cancel, so its
    // answer is then No.
    return (type & 0x0f) == MB_YESNO ? IDNO : IDCANCEL;
}

bool ZQWidgetUi::GetText(QWidget* parent, const QString& caption, const QString& label, QString& text, bool password)
{
    const KeepActivation keep;
    QInputDialog dlg(parent);
    dlg.setWindowTitle(caption);
    dlg.setLabelText(label);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    // The caller's text is the starting value, and it is overwritten only after OK; on Cancel it
    // stays as passed in.
    dlg.setTextValue(text);
    dlg.setOkButtonText(ZQRes(buttonKey(IDOK)));
    dlg.setCancelButtonText(ZQRes(buttonKey(IDCANCEL)));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = dlg.textValue();
    return true;
}

QString ZQWidgetUi::FileDialogStart(const QString& dir)
{
    QString folder, name;
    const QString given = QDir::fromNativeSeparators(dir.trimmed());
    // Three forms are told apart: an existing folder is used whole, "/out/a.csv" splits into
    // "/out" and "a.csv", and a bare "a.csv" gives a name only and leaves the folder to the
    // fallbacks below.
    if (!given.isEmpty()) {
        const QFileInfo fi(given);
        if (fi.isDir())
            folder = fi.absoluteFilePath();
        else if (given.contains(QLatin1Char('/')))
            folder = fi.absolutePath(), name = fi.fileName();
        else
            name = given;
    }
    // A folder that does not exist is given up but the name is kept: "/gone/a.csv" with a last
    // folder of "/work" gives "/work/a.csv". After the last folder come the documents folder and
    // then the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = ZQRegGetValue(QString::fromLatin1(kLastFileFolder)).toString();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    return name.isEmpty() ? QDir::cleanPath(folder) : QDir(folder).filePath(name);
}

QString ZQWidgetUi::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    // ExistingFile accepts only a file that is there, whereas the save dialog's AnyFile also takes
    // a new name.
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString ZQWidgetUi::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString ZQWidgetUi::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return runFileDialog(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

int ZQWidgetUi::DoModal(QDialog* dialog)
{
    const KeepActivation keep;
    const int r = dialog->exec();
    // Qt's two standard results become IDOK and IDCANCEL. Any other code the dialog ends with is
    // passed on unchanged.
    if (r == QDialog::Accepted)
        return IDOK;
    if (r == QDialog::Rejected)
        return IDCANCEL;
    return r;
}

// ---------------------------------------------------------------- scripted gateway

ZQScriptedUi::ZQScriptedUi() : m_previous(g_ui) { ZQSetUi(this); }
// Puts back the gateway found at construction. Nested scripted gateways therefore have to be
// destroyed in reverse order, or g_ui would be left pointing at a dead one.
ZQScriptedUi::~ZQScriptedUi() { ZQSetUi(m_previous); }

// Each kind of question has its own queue, so the order of answers counts only within a kind.
void ZQScriptedUi::Answer(int id) { m_answers.push_back(id); }
// A null string stands for Cancel; an empty string that is not null is accepted as the text
// entered.
void ZQScriptedUi::AnswerText(const QString& text) { m_texts.push_back(text); }
void ZQScriptedUi::AnswerFile(const QString& path) { m_files.push_back(path); }
void ZQScriptedUi::AnswerModal(ModalHandler handler) { m_modals.push_back(std::move(handler)); }
// The fixed code is wrapped in a handler that ignores the dialog, so DoModal() has one kind of
// entry to deal with.
void ZQScriptedUi::AnswerModal(int code) { m_modals.push_back([code](QDialog*) { return code; }); }

QStringList ZQScriptedUi::Messages() const
{
    QStringList out;
    for (const Shown& s : m_log)
        if (s.kind == QLatin1String("message"))
            out << s.text;
    return out;
}

QString ZQScriptedUi::LastMessage() const
{
    const QStringList m = Messages();
    return m.isEmpty() ? QString() : m.last();
}

bool ZQScriptedUi::AllAnswersUsed() const
{
    // False when fewer questions came up than were scripted.
    return m_answers.empty() && m_texts.empty() && m_files.empty() && m_modals.empty();
}

void ZQScriptedUi::note(Shown shown, QDialog* dialog)
{
    // Logged before the watcher is called, so the watcher finds the entry in the log as well.
    // dialog is passed for modal dialogs only.
    m_log.push_back(std::move(shown));
    if (m_watch)
        m_watch(m_log.back(), dialog);
}

void ZQScriptedUi::Clear()
{
    // Drops answers, log and unexpected questions; the watcher stays, and so does this object's
    // place as the gateway.
    m_answers.clear();
    m_texts.clear();
    m_files.clear();
    m_modals.clear();
    m_log.clear();
    m_unexpected.clear();
}

int ZQScriptedUi::MessageBox(QWidget*, const QString& text, const QString& caption, int type)
{
    int answer;
    const int buttons = type & 0x0f;
    // A queued answer is used up even by a plain OK notice, so a script has to count the notices
    // that come before its question.
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else if (buttons == MB_OK) {
        answer = IDOK; // a plain notice needs no scripted answer
    } else {
        unanswered(m_unexpected, QStringLiteral("unanswered question: ") + text);
        // The same fallback as ZQWidgetUi::MessageBox() gives when no button was clicked.
        answer = buttons == MB_YESNO ? IDNO : IDCANCEL;
    }
    note({QStringLiteral("message"), text, caption, type, answer});
    return answer;
}

bool ZQScriptedUi::GetText(QWidget*, const QString& caption, const QString& label, QString& text, bool)
{
    if (m_texts.empty()) {
        unanswered(m_unexpected, QStringLiteral("unanswered text input: ") + label);
        note({QStringLiteral("text"), label, caption, 0, IDCANCEL});
        return false;
    }
    const QString t = m_texts.front();
    m_texts.pop_front();
    // The log gets the label and whether the input was accepted, but not the text entered.
    note({QStringLiteral("text"), label, caption, 0, t.isNull() ? IDCANCEL : IDOK});
    if (t.isNull())
        return false;
    text = t;
    return true;
}

QString ZQScriptedUi::nextFile(const QString& kind, const QString& caption)
{
    if (m_files.empty()) {
        unanswered(m_unexpected, QStringLiteral("unanswered %1 dialog: ").arg(kind) + caption);
        note({kind, caption, caption, 0, IDCANCEL});
        return QString();
    }
    // An empty path stands for a cancelled dialog. The path is returned as queued: no check that
    // it exists and no question about replacing a file.
    const QString f = m_files.front();
    m_files.pop_front();
    note({kind, caption, caption, 0, f.isEmpty() ? IDCANCEL : IDOK});
    return f;
}

QString ZQScriptedUi::GetOpenFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return nextFile(QStringLiteral("open"), caption);
}

QString ZQScriptedUi::GetSaveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return nextFile(QStringLiteral("save"), caption);
}

QString ZQScriptedUi::GetExistingDirectory(QWidget*, const QString& caption, const QString&)
{
    return nextFile(QStringLiteral("dir"), caption);
}

int ZQScriptedUi::DoModal(QDialog* dialog)
{
    // For a dialog class without Q_OBJECT this is the name of its nearest base class that has it.
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    if (m_modals.empty()) {
        unanswered(m_unexpected, QStringLiteral("unanswered dialog: ") + name + QStringLiteral(" \"") + dialog->windowTitle() + QLatin1Char('"'));
        note({QStringLiteral("modal"), name, dialog->windowTitle(), 0, IDCANCEL}, dialog);
        return IDCANCEL;
    }
    // Taken off the queue before it runs, because the handler may itself open dialogs that need
    // the next entries.
    ModalHandler h = std::move(m_modals.front());
    m_modals.pop_front();
    // The dialog is not executed; the handler works on it directly and its return value is the
    // result.
    const int r = h(dialog);
    // Noted after the handler has run, so dialogs opened inside it come earlier in the log. The
    // handler must not delete the dialog, whose title is still read here.
    note({QStringLiteral("modal"), name, dialog->windowTitle(), 0, r}, dialog);
    return r;
}
