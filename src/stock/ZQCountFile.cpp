/*
 * Turns a counter's text into count records, or into one outcome that tells why nothing was taken.
 * Reading a file decodes it as UTF-8 and hands the text to the parser, which takes the first
 * meaningful line as header and the rest as records. The message function then needs only that
 * result and the path to tell the user what went wrong.
 */
#include "ZQCountFile.h"

#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QFile>

namespace {

// A quantity as counters write it: digits, an optional sign and point, thousands separators.
bool parseQty(const QString& text, int decimals, double& out)
{
    // An empty field is accepted as 0; text that is no number fails and leaves out untouched.
    // Commas are dropped wherever they stand, so "1,250.5" reads as 1250.5.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    out = ZQRound(v, decimals);
    return true;
}

} // namespace

ZQCountFile ZQParseCountText(const QString& text, int qtyDecimals)
{
    ZQCountFile out;
    int codeAt = 0, qtyAt = 1, whAt = 2;
    bool header = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<ZQCountRecord> records;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (!header) {
            header = true;
            QStringList seen;
            if (fields.size() > 3) {
                out.outcome = ZQCountFile::BadHeader;
                return out;
            }
            for (int f = 0; f < fields.size(); ++f) {
                const QString name = fields[f].trimmed().toLower();
                int* at = name == QLatin1String("code") ? &codeAt
                          : name == QLatin1String("qty") ? &qtyAt
                          : name == QLatin1String("warehouse") ? &whAt
                                                                : nullptr;
                // An unknown or repeated name rejects the text before any record is read.
                if (!at || seen.contains(name)) {
                    out.outcome = ZQCountFile::BadHeader;
                    return out;
                }
                seen << name;
                *at = f;
            }
            continue;
        }
        ZQCountRecord r;
        // Comments and empty lines are counted too, so the number matches what a text editor
        // shows.
        r.line = i + 1;
        r.code = codeAt < fields.size() ? fields[codeAt].trimmed() : QString();
        r.warehouse = whAt < fields.size() ? fields[whAt].trimmed() : QString();
        // Trimming the line also dropped its trailing tabs, so a field may be absent here; the
        // size check turns it into an empty string.
        const bool qtyRead = parseQty(qtyAt < fields.size() ? fields[qtyAt] : QString(), qtyDecimals, r.qty);
        if (r.code.isEmpty() || !qtyRead)
            out.badLines << r.line;
        else
            records << r;
    }
    // One bad line withholds the good records, but the loop runs to the end first so that the user
    // gets all the bad line numbers at once.
    if (!out.badLines.isEmpty())
        out.outcome = ZQCountFile::BadLines;
    else
        out.records = records;
    return out;
}

ZQCountFile ZQReadCountFile(const QString& path, int qtyDecimals)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ZQCountFile out;
        out.outcome = ZQCountFile::CannotOpen;
        return out;
    }
    return ZQParseCountText(QString::fromUtf8(f.readAll()), qtyDecimals);
}

QString ZQCountFileMessage(const ZQCountFile& file, const QString& path)
{
    switch (file.outcome) {
    case ZQCountFile::CannotOpen: return QStringLiteral("Error: Can't not read ") + path;
    case ZQCountFile::BadHeader: return ZQRes(QStringLiteral("FAILSPECFORMAT"));
    case ZQCountFile::BadLines: {
        QStringList numbers;
        for (int n : file.badLines)
            numbers << QString::number(n);
        return ZQRes(QStringLiteral("COUNTFILE_BADLINES")).arg(numbers.join(QStringLiteral(", ")));
    }
    default: return QString();
    }
}
