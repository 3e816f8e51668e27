/*
 * Answers Qt's requests for translated texts from the program's own texts. translate() turns Qt's
 * context and source text into a key through KeyOf(), which searches kQtTexts, and fetches the
 * text with ZQRes() at each request, so no translated text is kept here. ZQInstallQtTexts() puts
 * one such translator on the application, where Qt then finds it.
 */
#include "ZQQtTexts.h"
#include "ZQTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <cstring>

namespace {

// Qt's context and text, and the key of the program's text for it.
struct QtText {
    const char* context;
    // Has to equal Qt's text to the last character, with its '&' and '%1', because it is compared
    // with strcmp(); otherwise Qt's own wording stays.
    const char* source;
    const char* key;
};
// Several rows may share a key, as "Back" and "Go back" do. "&New Folder" and "New Folder" differ
// only by the '&' but lead to different keys, so neither can stand in for the other.
const QtText kQtTexts[] = {
    {"QFileDialog", "Look in:", "FILEDLG_LOOK_IN"},
    {"QFileDialog", "File &name:", "FILEDLG_FILE_NAME"},
    {"QFileDialog", "Files of type:", "FILEDLG_FILE_TYPE"},
    {"QFileDialog", "&Save", "FILEDLG_SAVE"},
    {"QFileDialog", "&Open", "FILEDLG_OPEN"},
    {"QFileDialog", "&Choose", "FILEDLG_CHOOSE"},
    {"QFileDialog", "Directory:", "FILEDLG_FOLDER_NAME"},
    {"QFileDialog", "All Files (*)", "FILEDLG_ALL_FILES"},
    {"QFileDialog", "Back", "FILEDLG_BACK"},
    {"QFileDialog", "Go back", "FILEDLG_BACK"},
    {"QFileDialog", "Forward", "FILEDLG_FORWARD"},
    {"QFileDialog", "Go forward", "FILEDLG_FORWARD"},
    {"QFileDialog", "Parent Directory", "FILEDLG_PARENT"},
    {"QFileDialog", "Go to the parent directory", "FILEDLG_PARENT"},
    {"QFileDialog", "Create New Folder", "FILEDLG_NEW_FOLDER"},
    {"QFileDialog", "Create a New Folder", "FILEDLG_NEW_FOLDER"},
    {"QFileDialog", "&New Folder", "FILEDLG_NEW_FOLDER"},
    {"QFileDialog", "New Folder", "FILEDLG_NEW_FOLDER_NAME"},
    {"QFileDialog", "List View", "FILEDLG_LIST_VIEW"},
    {"QFileDialog", "Change to list view mode", "FILEDLG_LIST_VIEW"},
    {"QFileDialog", "Detail View", "FILEDLG_DETAIL_VIEW"},
    {"QFileDialog", "Change to detail view mode", "FILEDLG_DETAIL_VIEW"},
    {"QFileDialog", "&Rename", "FILEDLG_RENAME"},
    {"QFileDialog", "&Delete", "FILEDLG_DELETE"},
    {"QFileDialog", "Show &hidden files", "FILEDLG_SHOW_HIDDEN"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "FILEDLG_DELETE_ASK"},
    {"QFileDialog", "Delete", "FILEDLG_DELETE"},
    {"QFileSystemModel", "Name", "FILEDLG_COL_NAME"},
    {"QFileSystemModel", "Size", "FILEDLG_COL_SIZE"},
    {"QFileSystemModel", "Type", "FILEDLG_COL_TYPE"},
    {"QFileSystemModel", "Date Modified", "FILEDLG_COL_DATE"},
    {"QFileSystemModel", "Computer", "FILEDLG_COMPUTER"},
    {"QAbstractFileIconProvider", "Folder", "FILEDLG_FOLDER"},
    {"QAbstractFileIconProvider", "%1 File", "FILEDLG_KIND_FILE"},
    {"QAbstractFileIconProvider", "Unknown", "FILEDLG_KIND_UNKNOWN"},
    {"QAbstractFileIconProvider", "Drive", "FILEDLG_DRIVE"},
    {"QPlatformTheme", "OK", "MSGBOX_OK"},
    {"QPlatformTheme", "Cancel", "MSGBOX_CANCEL"},
    {"QPlatformTheme", "Yes", "MSGBOX_YES"},
    {"QPlatformTheme", "No", "MSGBOX_NO"},
    {"QPlatformTheme", "Retry", "MSGBOX_RETRY"},
    {"QPlatformTheme", "Save", "FILEDLG_SAVE"},
    {"QPlatformTheme", "Open", "FILEDLG_OPEN"},
};

} // namespace

QString ZQQtTexts::KeyOf(const char* context, const char* sourceText)
{
    // strcmp() must not be given a null pointer.
    if (!context || !sourceText)
        return QString();
    // Context and text must both match: "Folder" has a key under QAbstractFileIconProvider but
    // none under QFileDialog.
    for (const QtText& t : kQtTexts)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return QString::fromLatin1(t.key);
    return QString();
}

QStringList ZQQtTexts::Keys()
{
    QStringList keys;
    // Keeps the order of the table and lists a shared key once, so FILEDLG_BACK appears a single
    // time for its two rows.
    for (const QtText& t : kQtTexts)
        if (!keys.contains(QLatin1String(t.key)))
            keys << QString::fromLatin1(t.key);
    return keys;
}

// The disambiguation and the plural count are ignored; context and source text alone decide.
QString ZQQtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    const QString key = KeyOf(context, sourceText);
    // A null string tells Qt that there is no translation here, and it goes on to its other
    // translators or its source text.
    return key.isEmpty() ? QString() : ZQRes(key);
}

void ZQInstallQtTexts()
{
    static QPointer<ZQQtTexts> installed; // gone with the application that owned it
    // While the first translator lives, further calls do nothing. Once its application is gone the
    // QPointer is null, and a new application can get a translator of its own.
    if (installed || !QCoreApplication::instance())
        return;
    // The application is the parent and deletes the translator.
    installed = new ZQQtTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}
