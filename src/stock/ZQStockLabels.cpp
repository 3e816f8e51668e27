/*
 * Builds a label file from two templates and sends it to a serial printer. Text becomes TIS-620
 * bytes first; a name is then split into four strings of equal length, one per print row, so that
 * the marks above and below the letters come out in line with them. Writing and sending are
 * separate steps joined only by the file, whose bytes the sender passes on unchanged.
 */
#include "ZQStockLabels.h"

#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum class Mark { Base, Upper, Lower };

// Sorts a TIS-620 byte by where it is drawn: D1, D4 to D7 and E7 to EE go above the letter, D8 and
// D9 below it. A byte in none of the ranges, D3 among them, is a base and takes a position of its
// own.
Mark markOf(unsigned char b)
{
    if ((b >= 0x80 && b <= 0x94) || b == 0xD1 || (b >= 0xD4 && b <= 0xD7) || (b >= 0xE7 && b <= 0xEE))
        return Mark::Upper;
    if (b == 0xD8 || b == 0xD9)
        return Mark::Lower;
    return Mark::Base;
}

// The lines of a template without their line ends; false when it cannot be read.
bool readTemplate(const QString& path, QList<QByteArray>& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        // A template line of more than 256 bytes comes in as several entries, which would shift
        // the places of the lines after it.
        QByteArray line = f.readLine(256);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        out << line;
    }
    return true;
}

} // namespace

QByteArray ZQToTis620(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The Thai block keeps its order in TIS-620, so one offset does it: U+0E33 becomes 0E33 -
        // 0E01 + A1 = D3.
        const ushort u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u >= 0x0E01 && u <= 0x0E5B)
            out.append(char(u - 0x0E01 + 0xA1));
        else
            out.append('?');
    }
    return out;
}

ZQLabelLayers ZQThaiLabelLayers(const QString& name)
{
    const QByteArray b = ZQToTis620(name);
    ZQLabelLayers l;
    for (int i = 0; i < b.size(); ++i) {
        const unsigned char c = uchar(b[i]);
        const Mark m = markOf(c);
        const bool afterUpper = i > 0 && markOf(uchar(b[i - 1])) == Mark::Upper;
        // D3 draws a ring above the letter before it, so a mark ahead of it has to move to the top
        // row.
        const bool beforeAm = i + 1 < b.size() && uchar(b[i + 1]) == 0xD3;
        if (m == Mark::Base || l.base.isEmpty()) {
            // A base character opens a position in every layer; a mark with no
            // base before it gets a position of its own.
            l.top.append(' ');
            l.upper.append(' ');
            l.base.append(m == Mark::Base ? char(c) : ' ');
            l.lower.append(' ');
            if (m == Mark::Base)
                continue;
        }
        // The mark joins the latest position. B7 D5 E8 makes a single one: B7 in base, D5 in
        // upper, and E8 in top because an upper mark stands just before it.
        const int pos = int(l.base.size()) - 1;
        if (m == Mark::Upper && (afterUpper || beforeAm))
            l.top[pos] = char(c);
        else if (m == Mark::Upper)
            l.upper[pos] = char(c);
        else
            l.lower[pos] = char(c);
    }
    return l;
}

int ZQWriteLabelFile(const QString& folder, const QList<ZQLabelLine>& lines, QString* error)
{
    const QDir dir(folder);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return -1;
    };
    // Both templates are read before the output is opened, since opening empties it: a missing
    // template leaves the previous file as it was.
    QList<QByteArray> header, record;
    if (!readTemplate(dir.filePath(QStringLiteral("ZQTALN_R.txt")), header))
        return fail(ZQRes("READ_SCRIPT_FILE_ERROR").trimmed() + QStringLiteral("  ") + dir.filePath(QStringLiteral("ZQTALN_R.txt")));
    if (!readTemplate(dir.filePath(QStringLiteral("ZQTALN_S.txt")), record))
        return fail(ZQRes("READ_SCRIPT_FILE_ERROR").trimmed() + QStringLiteral("  ") + dir.filePath(QStringLiteral("ZQTALN_S.txt")));
    QFile out(dir.filePath(QStringLiteral("ZQTALN_RR.txt")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("can not create this file ") + out.fileName());
    QByteArray text;
    for (const QByteArray& line : std::as_const(header))
        text += line + "\r\n";
    int written = 0;
    // A record template of fewer than seven lines makes no records.
    if (record.size() >= 7) {
        for (const ZQLabelLine& l : lines) {
            const ZQLabelLayers layers = ZQThaiLabelLayers(l.name);
            // The order is fixed: value i goes into line i of the record template.
            const QByteArray values[7] = {ZQToTis620(l.barcode), layers.top, layers.upper, layers.base, layers.lower,
                                          ZQToTis620(l.place), QByteArray::number(l.rows)};
            for (int i = 0; i < 7; ++i) {
                const QByteArray& t = record[i];
                const int a = t.indexOf('!'), b = a < 0 ? -1 : t.indexOf('!', a + 1);
                // Only the first pair of exclamation marks counts, and it must enclose a single s:
                // T!s!E with the value 885 gives T885E. A record line without it adds nothing to
                // the output.
                if (b < 0 || t.mid(a + 1, b - a - 1) != "s")
                    continue;
                text += t.left(a) + values[i] + t.mid(b + 1) + "\r\n";
            }
            ++written;
        }
    }
    if (out.write(text) != text.size())
        return fail(ZQRes(QStringLiteral("CANNOT_WRITE_FILE")) + out.fileName());
    return written;
}

QString ZQLabelFolder()
{
    const QString own = QSettings().value(QStringLiteral("LabelFolder")).toString();
    return own.isEmpty() ? ZQApp().GetDataFolder() : own;
}

bool ZQSendLabelFile(QWidget* parent, const QString& path)
{
    QFile f(path);
    const QString port = QSettings().value(QStringLiteral("LabelPrinterPort"), QStringLiteral("/dev/ttyS0")).toString();
    // The port is opened only once the file is, and either failure ends in the same message.
    // O_NOCTTY keeps the port from becoming the program's controlling terminal.
    const int fd = f.open(QIODevice::ReadOnly) ? ::open(QFile::encodeName(port).constData(), O_WRONLY | O_NOCTTY) : -1;
    if (fd < 0) {
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("CANNOT_WRITE_FILE")) + port, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    termios tio{};
    // A port that is no terminal, such as a plain file, gets the bytes without line settings.
    if (isatty(fd) && tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetospeed(&tio, B9600);
        cfsetispeed(&tio, B9600);
        // Has to follow cfmakeraw, which turns parity off: 8 data bits, even parity, one stop bit,
        // modem lines ignored.
        tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARODD | CSTOPB)) | CS8 | PARENB | CLOCAL;
        tcsetattr(fd, TCSANOW, &tio);
    }
    const QByteArray data = f.readAll();
    // A single call has to take all the bytes; a short write counts as failure.
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    ::close(fd);
    if (!ok)
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("CANNOT_WRITE_FILE")) + port, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return ok;
}
