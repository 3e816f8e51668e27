/*
 * Runs a small Python script on the workbook, which prints one tab-separated line per cell, and
 * turns those lines into a map that a test looks up by cell reference. Tests go through
 * ZQ_READ_BACK, which calls readBack and ends the test when it fails. Both of its exits return
 * from the enclosing function, so it belongs in a test body or another function returning void.
 */
#pragma once
// Spreadsheet files in tests: the cells of an .xlsx (a zip of XML parts)
// read back with Python's standard library.

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// The cells of the first sheet: reference -> (cell type, value), shared
// strings resolved; "sheet" -> the sheet's name.
struct Cell {
    // The cell's t attribute, "n" where it has none. A shared string keeps its "s" although value
    // already holds the text, not the index.
    QString type;
    QString value;
};
using Cells = QMap<QString, Cell>;

inline const char* kReader = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
ss = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        ss.append(''.join(t.text or '' for t in si.iter(m + 't')))
for s in ET.fromstring(z.read('xl/workbook.xml')).iter(m + 'sheet'):
    print('sheet\tname\t' + s.get('name'))
    break
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    t = c.get('t', 'n')
    v = c.find(m + 'v')
    val = v.text if v is not None else ''
    if t == 's':
        val = ss[int(val)]
    print(c.get('r') + '\t' + t + '\t' + val)
)";

inline bool readBack(const QString& path, Cells& cells, QString& error)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        // ZQ_READ_BACK looks for "not installed" in this text to skip instead of fail, so the two
        // must change together.
        error = QStringLiteral("python3 is not installed");
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Python writes to a pipe here and would otherwise encode by the locale, while the output is
    // decoded as UTF-8 below.
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    p.setProcessEnvironment(env);
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        // An empty cell "B2\tn\t" still splits into three parts and is kept. Tabs inside a value
        // are joined back: "A1\ts\tx\ty" gives the value "x\ty".
        if (parts.size() >= 3)
            cells.insert(parts[0], {parts[1], parts.mid(2).join(u'\t')});
    }
    return true;
}

// Reads a file back, or skips the test where no reader is installed.
#define ZQ_READ_BACK(path, cells, error)                                                                  \
    do {                                                                                               \
        if (!readBack(path, cells, error)) {                                                           \
            if (error.contains(QStringLiteral("not installed")))                                       \
                GTEST_SKIP() << error.toStdString();                                                   \
            FAIL() << error.toStdString();                                                             \
        }                                                                                              \
    } while (0)
