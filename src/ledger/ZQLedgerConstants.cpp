/*
 * Loads five tab-separated tables from the Qt resources under :/data and serves them as constant
 * lists. Each accessor builds its list on the first call and keeps it in a function-local static,
 * so later calls cost nothing and the pointers from the two finders stay valid while the program
 * runs. A cell that does not parse as a number becomes 0.
 */
#include "ZQLedgerConstants.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

namespace {
// The rows of a data file, split at tabs; lines starting with '#' are comments.
std::vector<QStringList> readRows(const char* name, int columns)
{
    std::vector<QStringList> out;
    QFile f(QStringLiteral(":/data/%1").arg(QString::fromLatin1(name)));
    // An unreadable file gives the same empty list as a file without rows, and the accessor's
    // static then keeps it until the program ends.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // The '#' must be the first character; after a leading space the line counts as data.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        // Short rows are padded so that the builders can index their columns unchecked.
        while (cells.size() < columns)
            cells << QString();
        out.push_back(cells);
    }
    return out;
}
} // namespace

const std::vector<ZQLedgerSource>& ZQLedgerSources()
{
    static const std::vector<ZQLedgerSource> rows = [] {
        std::vector<ZQLedgerSource> out;
        for (const QStringList& c : readRows("ledger-sources.tsv", 4))
            out.push_back({c[0].toInt(), c[1], c[2].trimmed(), c[3].trimmed()});
        return out;
    }();
    return rows;
}

const std::vector<ZQDocumentGroup>& ZQDocumentGroups()
{
    static const std::vector<ZQDocumentGroup> rows = [] {
        std::vector<ZQDocumentGroup> out;
        for (const QStringList& c : readRows("ledger-document-groups.tsv", 9)) {
            ZQDocumentGroup g;
            g.row = c[0].toInt();
            g.english = c[1];
            g.thai = c[2];
            g.table = c[3].trimmed();
            // Kinds are separated by semicolons and split at their last colon, so a condition may
            // hold colons itself: "a:b:7" gives condition "a:b" and format group 7.
            for (const QString& k : c[4].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                g.kinds.push_back({k.section(QLatin1Char(':'), 0, -2).trimmed(), k.section(QLatin1Char(':'), -1).toInt()});
            g.source = c[5].toInt();
            g.routine = c[6].toInt();
            g.subKind = c[7].trimmed().toInt();
            // A blank cell must be caught first, since toInt would turn it into group 0.
            g.glGroup = c[8].trimmed().isEmpty() ? -1 : c[8].toInt();
            out.push_back(g);
        }
        return out;
    }();
    return rows;
}

const std::vector<ZQFormatKind>& ZQFormatKinds()
{
    static const std::vector<ZQFormatKind> rows = [] {
        std::vector<ZQFormatKind> out;
        for (const QStringList& c : readRows("ledger-format-kinds.tsv", 4))
            out.push_back({c[0].toInt(), c[1].trimmed(), c[2].toInt(), c[3]});
        return out;
    }();
    return rows;
}

const std::vector<ZQPostingRoutine>& ZQPostingRoutines()
{
    static const std::vector<ZQPostingRoutine> rows = [] {
        std::vector<ZQPostingRoutine> out;
        for (const QStringList& c : readRows("ledger-routines.tsv", 4))
            out.push_back({c[0].toInt(), c[1], c[2], c[3].toInt()});
        // Rows with equal positions come out in no guaranteed order.
        std::sort(out.begin(), out.end(), [](const ZQPostingRoutine& a, const ZQPostingRoutine& b) {
            return a.position < b.position;
        });
        return out;
    }();
    return rows;
}

const std::vector<ZQGLGroupRoutine>& ZQGLGroupRoutines()
{
    static const std::vector<ZQGLGroupRoutine> rows = [] {
        std::vector<ZQGLGroupRoutine> out;
        for (const QStringList& c : readRows("ledger-gl-groups.tsv", 2))
            out.push_back({c[0].toInt(), c[1].toInt()});
        return out;
    }();
    return rows;
}

const ZQLedgerSource* ZQFindLedgerSource(int source)
{
    // With duplicate numbers the first row in the file wins.
    for (const ZQLedgerSource& s : ZQLedgerSources())
        if (s.source == source)
            return &s;
    return nullptr;
}

const ZQFormatKind* ZQFindFormatKind(int formatGroup)
{
    for (const ZQFormatKind& k : ZQFormatKinds())
        if (k.formatGroup == formatGroup)
            return &k;
    return nullptr;
}
