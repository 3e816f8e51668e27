/*
 * Serves the printed-form files bundled under the resource folder and copies them to a user's
 * folder. The default list for a key comes from a table that one overload reads and the other
 * parses, so the parsing also works on text from elsewhere. Choosing and installing both start
 * from the same shipped list.
 */
#include "ZQShippedForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kShipped = QStringLiteral(":/forms");
}

QStringList ZQShippedFormFiles()
{
    return QDir(kShipped).entryList({QStringLiteral("*.wfm")}, QDir::Files, QDir::Name);
}

QStringList ZQDefaultFormFiles(const QString& transKey)
{
    QFile f(kShipped + QStringLiteral("/defaults.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ZQDefaultFormFiles(transKey, QString::fromUtf8(f.readAll()));
}

QStringList ZQDefaultFormFiles(const QString& transKey, const QString& table)
{
    if (transKey.trimmed().isEmpty())
        return {};
    const QStringList lines = table.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Trimming also drops the carriage return of a CRLF line end.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (key.compare(transKey.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        QStringList files;
        // The first line with the key decides, even if it names no files. "K<tab>a.wfm, ,b.wfm"
        // gives a.wfm and b.wfm.
        for (const QString& name : line.section(QLatin1Char('\t'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!name.trimmed().isEmpty())
                files << name.trimmed();
        return files;
    }
    return {};
}

QStringList ZQFormFileChoices(const QString& folder)
{
    QStringList names = folder.isEmpty() ? QStringList()
                                         : QDir(folder).entryList({QStringLiteral("*.wfm")}, QDir::Files, QDir::Name);
    for (const QString& s : ZQShippedFormFiles())
        if (!names.contains(s, Qt::CaseInsensitive))
            names << s;
    // The shipped names were appended after the folder's, so the joined list has to be sorted
    // again.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

int ZQInstallShippedForms(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return -1;
    int copied = 0;
    for (const QString& name : ZQShippedFormFiles()) {
        const QString target = QDir(folder).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        // exists() follows links, so a link whose target is gone gets this far.
        QFile::remove(target); // a dangling link
        // Files copied before a failure stay in place; a later call skips them and goes on with
        // the rest.
        if (!QFile::copy(kShipped + QLatin1Char('/') + name, target))
            return -1;
        // Copied resources are read-only; the user's copy is to be edited.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ++copied;
    }
    return copied;
}
