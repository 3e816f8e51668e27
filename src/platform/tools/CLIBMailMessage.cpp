#include "CLIBMailMessage.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

bool CLIBMailMessage::IsSafeHeaderText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            return false;
        else if (c.unicode() == 0x7f || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.unicode() == 0x85)
            return false;
    return true;
}

bool CLIBMailMessage::AddRecipient(const QString& address, const QString& name)
{
    if (!IsSafeHeaderText(address) || !IsSafeHeaderText(name)) {
        m_Error = QStringLiteral("A recipient holds a line break");
        return false;
    }
    m_Recipients.emplace_back(address, name);
    return true;
}

bool CLIBMailMessage::AddRecipientList(const QString& list)
{
    const QStringList entries = list.split(QLatin1Char(';'));
    for (const QString& e : entries) {
        const int lt = e.indexOf(QLatin1Char('<'));
        if (lt < 0) {
            if (!AddRecipient(e))
                return false;
            continue;
        }
        const int gt = e.indexOf(QLatin1Char('>'));
        if (gt < 0 || gt < lt)
            return false;
        if (!AddRecipient(e.mid(lt + 1, gt - lt - 1), e.left(lt)))
            return false;
    }
    return true;
}

bool CLIBMailMessage::GetRecipient(QString& address, QString& name, int index) const
{
    if (index < 0 || index >= GetRecipientCount())
        return false;
    address = m_Recipients[size_t(index)].first;
    name = m_Recipients[size_t(index)].second;
    return true;
}

namespace {
bool isAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// Date in the form mail requires, with English names whatever the user's locale.
QByteArray mailDate(const QDateTime& t)
{
    const int off = t.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(off < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(off) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(off) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}
} // namespace

QByteArray CLIBMailMessage::EncodeHeaderText(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    // Encoded words of at most 75 characters, cut between characters.
    QByteArray out;
    QByteArray chunk;
    const QByteArray prefix("=?UTF-8?B?"), suffix("?=");
    auto flush = [&]() {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += prefix + chunk.toBase64() + suffix;
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        QString ch(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch += text.at(++i);
        const QByteArray b = ch.toUtf8();
        if (((chunk.size() + b.size() + 2) / 3) * 4 + prefix.size() + suffix.size() > 75)
            flush();
        chunk += b;
    }
    flush();
    return out;
}

bool CLIBMailMessage::bodyIsAscii() const { return isAscii(m_Body); }

bool CLIBMailMessage::PrepareHeader()
{
    if (m_Recipients.empty())
        return false;
    if (!IsSafeHeaderText(m_From) || !IsSafeHeaderText(m_Subject)) {
        m_Error = QStringLiteral("The sender or the subject holds a line break");
        return false;
    }
    QByteArray to;
    for (size_t i = 0; i < m_Recipients.size(); ++i) {
        const auto& r = m_Recipients[i];
        if (!IsSafeHeaderText(r.first) || !IsSafeHeaderText(r.second)) {
            m_Error = QStringLiteral("A recipient holds a line break");
            return false;
        }
        if (i)
            to += ',';
        to += EncodeHeaderText(r.second) + '<' + r.first.toUtf8() + '>';
    }
    const QDateTime now = QDateTime::currentDateTime();
    m_Date = now.toSecsSinceEpoch();
    QByteArray h;
    h += "Date: " + mailDate(now) + "\r\n";
    h += "From: " + m_From.toUtf8() + "\r\n";
    h += "To: " + to + "\r\n";
    h += "Subject: " + EncodeHeaderText(m_Subject) + "\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: text/plain; charset=UTF-8\r\n";
    h += bodyIsAscii() ? "Content-Transfer-Encoding: 7bit\r\n" : "Content-Transfer-Encoding: quoted-printable\r\n";
    m_Header = QString::fromUtf8(h);
    return true;
}

namespace {
// One line of text as quoted-printable lines of at most 76 characters.
QList<QByteArray> quotedPrintable(const QByteArray& line)
{
    QList<QByteArray> out;
    QByteArray cur;
    for (int i = 0; i < line.size(); ++i) {
        const uchar c = uchar(line.at(i));
        const bool last = i == line.size() - 1;
        QByteArray enc;
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
            enc = QByteArray(1, char(c));
        else
            enc = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        if (cur.size() + enc.size() > 75) {
            out << cur + "=";
            cur.clear();
        }
        cur += enc;
    }
    out << cur;
    return out;
}
} // namespace

void CLIBMailMessage::PrepareBody()
{
    QString body = m_Body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = body.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the text ended with a line break
    const bool ascii = bodyIsAscii();
    m_Wire.clear();
    for (const QString& line : lines) {
        const QList<QByteArray> wire = ascii ? QList<QByteArray>{line.toLatin1()} : quotedPrintable(line.toUtf8());
        for (const QByteArray& w : wire) {
            if (w.startsWith('.'))
                m_Wire += '.';
            m_Wire += w + "\r\n";
        }
    }
}
