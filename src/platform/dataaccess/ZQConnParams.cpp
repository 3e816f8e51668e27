// Connection parameters as the settings keep them (a connection string), and
// the file of connection settings beside the program.

#include "ZQDataAccess.h"

#include <QFile>
#include <QTextStream>

// ---------------------------------------------------------------- connection string

namespace {
// Walks the text once, with i as the only position, and returns the pairs in the order written,
// repeats included. An empty text gives an empty list and no error, so callers must look at error
// rather than at the list to learn of a failure.
QList<QPair<QString, QString>> splitConnectionString(const QString& s, QString* error)
{
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        // Skips blanks and empty parts, so "Port=1;;" gives one pair. It also steps over the ';'
        // at which the previous value stopped.
        while (i < n && (s.at(i).isSpace() || s.at(i) == QLatin1Char(';')))
            ++i;
        if (i >= n)
            break;
        const int eq = s.indexOf(QLatin1Char('='), i);
        // The pairs already read are dropped as well: a failure never returns half a list.
        if (eq < 0) {
            if (error)
                *error = QStringLiteral("The connection string has a part without '='.");
            return {};
        }
        const QString key = s.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && s.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && s.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (s.at(i) == QLatin1Char('"')) {
                    // A doubled quote is one quote of the value and the reading goes on; a single
                    // one ends it. So "a;b""c" in quotes is read as a;b"c.
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s.at(i++);
            }
            // Moves to the separator after the closing quote; text between the two is ignored.
            while (i < n && s.at(i) != QLatin1Char(';'))
                ++i;
        } else {
            const int semi = s.indexOf(QLatin1Char(';'), i);
            const int end = semi < 0 ? n : semi;
            // An unquoted value loses its outer blanks, whereas a quoted one keeps them.
            value = s.mid(i, end - i).trimmed();
            i = end;
        }
        out.append({key, value});
    }
    return out;
}

// The counterpart of splitConnectionString: it quotes the values that the reader would otherwise
// cut at ';', misread at a quote or trim. Change both together, or a string built here will not
// parse back to the same fields.
QString quoteValue(const QString& v)
{
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) || v != v.trimmed()) {
        QString q = v;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return v;
}
} // namespace

// When a key is repeated, the last value wins, and unknown keys are passed over. The caller's
// error text is written only on failure and not cleared on success, so pass an empty one in.
ZQConnParams ZQConnParams::Parse(const QString& connectionString, QString* error)
{
    ZQConnParams p;
    QString err;
    const auto parts = splitConnectionString(connectionString, &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return p;
    }
    for (const auto& kv : parts) {
        // Case and inner spaces do not count: "User ID", "user id" and "UserID" all become
        // "userid". New names compared below must be lower case without spaces.
        const QString k = kv.first.toLower().remove(QLatin1Char(' '));
        const QString& v = kv.second;
        if (k == QLatin1String("provider")) {
            if (v.compare(QLatin1String(kZQProviderSQLite), Qt::CaseInsensitive) == 0)
                p.provider = ZQProvider::SQLite;
            else if (v.compare(QLatin1String(kZQProviderPostgreSQL), Qt::CaseInsensitive) == 0)
                p.provider = ZQProvider::PostgreSQL;
            else {
                if (error)
                    *error = QStringLiteral("The provider \"%1\" is not known; use SQLite or PostgreSQL.").arg(v);
                // Fields already filled are discarded, so the provider stays None.
                return ZQConnParams();
            }
        } else if (k == QLatin1String("datasource") || k == QLatin1String("file")) {
            p.file = v;
        } else if (k == QLatin1String("mode")) {
            p.create = v.compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0;
        } else if (k == QLatin1String("host") || k == QLatin1String("server")) {
            p.host = v;
        } else if (k == QLatin1String("port")) {
            p.port = v;
        } else if (k == QLatin1String("database") || k == QLatin1String("initialcatalog")) {
            p.database = v;
        } else if (k == QLatin1String("userid") || k == QLatin1String("user") || k == QLatin1String("uid")) {
            p.user = v;
        } else if (k == QLatin1String("password") || k == QLatin1String("pwd")) {
            p.password = v;
        } else if (k == QLatin1String("schema")) {
            p.schema = v;
        } else if (k == QLatin1String("options")) {
            p.options = v;
        }
    }
    // Here the other fields are still returned; the None provider marks the result as unusable
    // even when no error text was asked for.
    if (p.provider == ZQProvider::None && error)
        *error = QStringLiteral("The connection string names no provider.");
    return p;
}

// With provider None the result is an empty string.
static QString buildConnectionString(const ZQConnParams& p, bool withPassword)
{
    QStringList parts;
    if (p.provider == ZQProvider::SQLite) {
        parts << QStringLiteral("Provider=SQLite") << QStringLiteral("Data Source=") + quoteValue(p.file);
        if (p.create)
            parts << QStringLiteral("Mode=Create");
    } else if (p.provider == ZQProvider::PostgreSQL) {
        parts << QStringLiteral("Provider=PostgreSQL");
        auto add = [&](const char* k, const QString& v) {
            // An empty field is left out, which parses back to the same empty field.
            if (!v.isEmpty())
                parts << QLatin1String(k) + QLatin1Char('=') + quoteValue(v);
        };
        add("Host", p.host);
        add("Port", p.port);
        add("Database", p.database);
        add("User ID", p.user);
        if (withPassword)
            add("Password", p.password);
        add("Schema", p.schema);
        add("Options", p.options);
    }
    return parts.join(QLatin1Char(';'));
}

QString ZQConnParams::ToDisplayString() const { return buildConnectionString(*this, false); }
QString ZQConnParams::ToString() const { return buildConnectionString(*this, true); }

// ---------------------------------------------------------------- configuration

namespace {
// Built on first use, so it is ready whatever the order of static initialisation. The reference
// lets SetFile assign through it; the path is empty until then.
QString& configFile()
{
    static QString f;
    return f;
}
} // namespace

void CQConnectionConfig::SetFile(const QString& path) { configFile() = path; }
QString CQConnectionConfig::File() { return configFile(); }

// Reads the file afresh on each call, so edits made outside are seen. No path, or a file that
// cannot be opened, gives an empty list.
static QList<QPair<QString, QString>> readConfig()
{
    QList<QPair<QString, QString>> out;
    QFile f(configFile());
    if (configFile().isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';')))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        // Drops lines with no '=' and lines whose key is empty.
        if (eq <= 0)
            continue;
        // Only the first '=' separates: "a=b=c" gives key a and value b=c. That is why SetValue
        // refuses '=' in a key but allows it in a value.
        out.append({t.left(eq).trimmed(), t.mid(eq + 1).trimmed()});
    }
    return out;
}

QString CQConnectionConfig::GetValue(const QString& key)
{
    // The first matching line wins. A missing key gives a null string, which isEmpty() does not
    // tell from a key with an empty value.
    for (const auto& kv : readConfig())
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
            return kv.second;
    return QString();
}

bool CQConnectionConfig::SetValue(const QString& key, const QString& value)
{
    // A line break in either text would split the entry into two lines when read back.
    if (configFile().isEmpty() || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\n')))
        return false;
    // Must come before the file is opened for writing, since Truncate empties it.
    auto all = readConfig();
    bool found = false;
    for (auto& kv : all)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps its spelling in the file, and repeated lines of it all take the new
            // value.
            kv.second = value;
            found = true;
        }
    if (!found)
        all.append({key, value});
    QFile f(configFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // Declared after f, so it is destroyed first and flushes its buffer while the file is still
    // open.
    QTextStream out(&f);
    for (const auto& kv : all)
        out << kv.first << '=' << kv.second << '\n';
    return true;
}

// Returns the number of parts: "a,,b" at "," gives 3. An empty text gives 0, where split alone
// would give one empty part.
int StrToArray(const QString& text, const QString& separator, QStringList& out)
{
    out.clear();
    if (text.isEmpty())
        return 0;
    // An empty separator keeps the text whole; split would otherwise cut it between characters.
    out = separator.isEmpty() ? QStringList{text} : text.split(separator);
    return int(out.size());
}
