#include "ZQTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

ZQTexts& ZQTexts::Instance()
{
    static ZQTexts t;
    return t;
}

ZQTexts::ZQTexts() { LoadShipped(); }

QString ZQTexts::Get(const QString& key, int) const { return Get(key, m_lang); }

QString ZQTexts::Get(const QString& key, Language lang) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return key;
    const QString& t = lang == English ? it->second : it->first;
    if (!t.isEmpty())
        return t;
    const QString& other = lang == English ? it->first : it->second;
    return other.isEmpty() ? key : other;
}

bool ZQTexts::Has(const QString& key) const { return m_texts.contains(key); }

QString ZQTexts::Caption(const QString& caption) const
{
    const int d = caption.indexOf(QLatin1Char('$'));
    if (d < 0)
        return Has(caption) ? Get(caption) : caption;
    // "!KEY$text" names its key the same way.
    const QString key = caption.startsWith(QLatin1Char('!')) ? caption.mid(1, d - 1) : caption.left(d);
    if (Has(key))
        return Get(key);
    return caption.mid(d + 1);
}

QString ZQTexts::FindListText(const QString& text) const
{
    const QString shown = Caption(text);
    if (shown != text || m_lang == Thai)
        return shown;
    if (m_findTexts.isEmpty())
        for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
            if (it.key().startsWith(QLatin1String("FIND_TEXT_")))
                m_findTexts.insert(it.value().first, it.key());
    const auto key = m_findTexts.constFind(text.trimmed());
    return key == m_findTexts.constEnd() ? text : Get(*key);
}

void ZQTexts::Set(const QString& key, const QString& thai, const QString& english)
{
    m_texts.insert(key, {thai, english});
    m_findTexts.clear();
}

static QString unescape(const QString& s)
{
    if (!s.contains(QLatin1Char('\\')))
        return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s.at(++i);
            if (n == QLatin1Char('n')) out += QLatin1Char('\n');
            else if (n == QLatin1Char('t')) out += QLatin1Char('\t');
            else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
            else out += n;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

int ZQTexts::parse(const QByteArray& data)
{
    int n = 0;
    const QList<QByteArray> lines = data.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 3 || f.at(0).isEmpty())
            continue;
        Set(QString::fromUtf8(f.at(0)), unescape(QString::fromUtf8(f.at(1))), unescape(QString::fromUtf8(f.at(2))));
        ++n;
    }
    return n;
}

int ZQTexts::LoadShipped()
{
    QDir dir(QStringLiteral(":/texts"));
    QCryptographicHash h(QCryptographicHash::Sha1);
    int n = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        h.addData(data);
        n += parse(data);
    }
    m_checksum = QString::fromLatin1(h.result().toHex());
    return n;
}

int ZQTexts::LoadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return parse(f.readAll());
}
