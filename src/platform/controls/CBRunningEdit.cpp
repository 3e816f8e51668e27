#include "CBRunningEdit.h"
#include "ZQTypedNumber.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int kBuddhistOffset = 543;

// A text for LIKE with the escape of kZQLikeEscape: %, _ and \ match literally.
QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "YYYY/MM/DD", "YYYY-MM-DD" or "DD/MM/YYYY" (a year above 2400 is Buddhist era).
QDate parseDate(const QString& text)
{
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})"));
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})"));
    int y = 0, m = 0, d = 0;
    if (auto r = ymd.match(text); r.hasMatch()) {
        y = r.captured(1).toInt();
        m = r.captured(2).toInt();
        d = r.captured(3).toInt();
    } else if (auto r2 = dmy.match(text); r2.hasMatch()) {
        d = r2.captured(1).toInt();
        m = r2.captured(2).toInt();
        y = r2.captured(3).toInt();
    } else {
        return {};
    }
    if (y > 2400)
        y -= kBuddhistOffset;
    return QDate(y, m, d);
}

} // namespace

ZQTransDocConfig ZQReadTransDocConfig(CQDataSource& ds, const QString& transKey)
{
    ZQTransDocConfig c;
    CQRowset rs(&ds);
    if (rs.Open(QStringLiteral("SELECT DocFormat, TaxFormat FROM ZQSysTRFormat WHERE TransKey = ?"), {transKey})
        && rs.GetRecordCount() > 0) {
        c.found = true;
        c.docFormat = rs.GetFieldValue("DocFormat").trimmed();
        c.taxFormat = rs.GetFieldValue("TaxFormat").trimmed();
    }
    if (rs.Open(QStringLiteral("SELECT GoupCode, IsTaxGoup FROM ZQSysTRDocG WHERE TransKey = ? "
                               "ORDER BY LineNumber"),
                {transKey})) {
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow()) {
            const QString code = rs.GetFieldValue("GoupCode").trimmed();
            if (code.isEmpty())
                continue;
            (rs.GetFieldValueInt("IsTaxGoup") == 1 ? c.taxGroups : c.docGroups).append(code);
        }
    }
    return c;
}

ZQRunningPattern ZQExpandRunningFormat(const QString& format, const QDate& date, const QString& group)
{
    ZQRunningPattern p;
    const int ce = date.year();
    const int be = ce + kBuddhistOffset;
    bool seenDigits = false;
    QString* out = &p.prefix;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"YYYY")) {
            *out += QString::number(be);
            i += 4;
        } else if (rest.startsWith(u"yyyy")) {
            *out += QString::number(ce);
            i += 4;
        } else if (rest.startsWith(u"YY")) {
            *out += QStringLiteral("%1").arg(be % 100, 2, 10, QChar(u'0'));
            i += 2;
        } else if (rest.startsWith(u"yy")) {
            *out += QStringLiteral("%1").arg(ce % 100, 2, 10, QChar(u'0'));
            i += 2;
        } else if (rest.startsWith(u"MM")) {
            *out += QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
            i += 2;
        } else if (format.at(i) == u'@') {
            qsizetype run = 0;
            while (i + run < n && format.at(i + run) == u'@')
                ++run;
            *out += group.left(run);
            i += run;
        } else if (format.at(i) == u'#' && !seenDigits) {
            qsizetype run = 0;
            while (i + run < n && format.at(i + run) == u'#')
                ++run;
            p.digits = int(run);
            seenDigits = true;
            out = &p.suffix;
            i += run;
        } else {
            *out += format.at(i);
            ++i;
        }
    }
    return p;
}

CBRunningEdit::CBRunningEdit(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("number"));
    m_edit->setMaxLength(20);
    keepRoomFor(QStringLiteral("WW0000-0000"));
    ZQTellWhenTooLong(m_edit);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("numberButton"));
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &CBRunningEdit::onButton);
    // A number typed with a line break, tab or other control character is
    // refused as every text field refuses it, before the form hears of it.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        const QString refusal = m_typed ? ZQFieldTextRefusal(this) : QString();
        m_typed = false;
        if (!refusal.isEmpty()) {
            ZQTellRefusal(this, m_edit, refusal);
            return;
        }
        emit editingFinished();
    });
}

void CBRunningEdit::keepRoomFor(const QString& number)
{
    const int need = m_edit->fontMetrics().horizontalAdvance(number) + 12;
    if (need > m_edit->minimumWidth())
        m_edit->setMinimumWidth(need);
}

void CBRunningEdit::OnInit(QWidget* form, int buttonId)
{
    m_form = form;
    m_buttonId = buttonId;
    m_button->setVisible(buttonId != 0);
    if (buttonId != 0)
        m_button->setProperty("ZQCtrlId", buttonId);
}

void CBRunningEdit::SetRunningDate(const QString& date) { m_date = parseDate(date); }
void CBRunningEdit::SetRunningDate(const QDate& date) { m_date = date; }
QDate CBRunningEdit::RunningDate() const { return m_date.isValid() ? m_date : QDate::currentDate(); }

void CBRunningEdit::SetOption(CQDataSource* ds, const QString& table, const QString& format,
                              const QStringList& groups, const QString& keyColumn)
{
    m_ds = ds;
    m_table = table.trimmed();
    m_keyColumn = keyColumn.trimmed();
    m_format = format.trimmed();
    m_groups.clear();
    for (const QString& g : groups)
        if (!g.trimmed().isEmpty())
            m_groups.append(g.trimmed());
    // Room for the longest number the format makes: groups at their widest
    // letters, the running digits in full.
    const ZQRunningPattern widest = ZQExpandRunningFormat(m_format, RunningDate(), QString(20, u'W'));
    keepRoomFor(widest.prefix + QString(widest.digits, u'0') + widest.suffix);
    // A number asked for before the field knew its table is drawn now.
    if (m_pending) {
        m_pending = false;
        if (GetData().isEmpty() && !m_table.isEmpty())
            RunningAgain(m_pendingGroup);
    }
}

bool CBRunningEdit::checkTarget(QString* error) const
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_ds || !m_ds->IsConnect())
        return fail(ZQRes(QStringLiteral("RUNNING_NO_TABLE")).arg(m_table));
    const ZQDialect& d = m_ds->Dialect();
    if (!ZQIsIdentifier(m_table) || !d.TableExists(*m_ds, m_table))
        return fail(ZQRes(QStringLiteral("RUNNING_NO_TABLE")).arg(m_table));
    if (!ZQIsIdentifier(m_keyColumn) || !d.ColumnExists(*m_ds, m_table, m_keyColumn))
        return fail(ZQRes(QStringLiteral("RUNNING_NO_COLUMN")).arg(m_table, m_keyColumn));
    return true;
}

QString CBRunningEdit::raiseHighest(const QString& group, bool byRange) const
{
    // The longest code of the group, the highest of those, that holds a
    // digit, raised by one. The index of the codes by length and code, where
    // the table has one, gives the codes of each length from the top.
    CQRowset rs(m_ds);
    const QString col = m_keyColumn;
    auto raised = [&]() -> QString {
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow()) {
            const QString v = rs.GetFieldValue(1).trimmed();
            QString next = v;
            if (v.startsWith(group) && XHighRunning(next))
                return next;
        }
        return QString();
    };
    const ZQDialect& d = m_ds->Dialect();
    const bool surrogates = std::any_of(group.cbegin(), group.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!byRange || surrogates || !d.IndexExists(*m_ds, NumberLengthIndex(m_table, col))) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?%3 ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 100")
                                .arg(col, m_table, QString::fromLatin1(kZQLikeEscape));
        return rs.Open(sql, {likeLiteral(group) + u'%'}) ? raised() : QString();
    }
    // The codes that begin with the group: from the group up to the group
    // with its last character raised (every code when there is no group).
    QString upper = group;
    while (!upper.isEmpty() && upper.back().unicode() == 0xFFFF)
        upper.chop(1);
    if (!upper.isEmpty())
        upper.back() = QChar(upper.back().unicode() + 1);
    QString range;
    QVariantList bounds;
    if (!group.isEmpty()) {
        range = QStringLiteral(" AND %1 >= ?").arg(col);
        bounds << group;
        if (!upper.isEmpty()) {
            range += QStringLiteral(" AND %1 < ?").arg(col);
            bounds << upper;
        }
    }
    const QString longest =
        QStringLiteral("SELECT LENGTH(%1) FROM %2 WHERE LENGTH(%1) < ? ORDER BY LENGTH(%1) DESC LIMIT 1").arg(col, m_table);
    const QString ofLength =
        QStringLiteral("SELECT %1 FROM %2 WHERE LENGTH(%1) = ?%3 ORDER BY %1 DESC LIMIT 100").arg(col, m_table, range);
    CQRowset lengths(m_ds);
    qint64 below = std::numeric_limits<int>::max();
    while (lengths.Open(longest, QVariantList{below}) && !lengths.IsEOF()) {
        below = qint64(lengths.GetFieldValueDouble(1));
        if (!rs.Open(ofLength, QVariantList{below} + bounds))
            return QString();
        if (const QString next = raised(); !next.isEmpty())
            return next;
    }
    return QString();
}

QString CBRunningEdit::NumberLengthIndex(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("Length");
}

QString CBRunningEdit::NextNumber(const QString& group, QString* error) const
{
    if (!checkTarget(error))
        return QString();
    // The names were checked against the schema above; every value is bound.
    CQRowset rs(m_ds);
    const QString col = m_keyColumn;
    const ZQDialect& d = m_ds->Dialect();
    // Where the engine orders texts by their characters' codes, the numbers
    // that begin with a text are one range of the key column's index, read
    // from its top: the next number costs the same however many the table holds.
    const bool byRange = d.TextOrderByCode(*m_ds);
    if (m_format.isEmpty())
        return pastNamed(raiseHighest(group, byRange));
    const ZQRunningPattern p = ZQExpandRunningFormat(m_format, RunningDate(), group);
    if (p.digits == 0)
        return p.prefix + p.suffix;
    // A number of the format: its length, the prefix, digits, the suffix.
    const qsizetype length = p.prefix.size() + p.digits + p.suffix.size();
    qint64 highest = 0;
    const auto ofFormat = [&](const QString& v) {
        if (v.size() != length || !v.startsWith(p.prefix) || !v.endsWith(p.suffix))
            return false;
        const QStringView mid = QStringView(v).mid(p.prefix.size(), p.digits);
        if (!allDigits(mid))
            return false;
        highest = mid.toLongLong();
        return true;
    };
    if (!byRange) {
        const QString pattern = likeLiteral(p.prefix) + QString(p.digits, u'_') + likeLiteral(p.suffix);
        if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?%3 ORDER BY %1 DESC LIMIT 100")
                         .arg(col, m_table, QString::fromLatin1(kZQLikeEscape)),
                     {pattern}))
            return QString();
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow())
            if (ofFormat(rs.GetFieldValue(1)))
                break; // the rows come highest first
    } else {
        // The format's numbers are the prefix, a digit, ...: from prefix + "0"
        // up to prefix + ":", the character after "9"; by the index of the
        // codes by length, where the table has one, only those of the
        // format's length. (The engines count characters, a QString counts a
        // character beyond the first 65,536 twice.) Read from the top of the
        // range, a row first, then 100 at a time below the last one read,
        // until one is of the format: a statement whose plan is the same
        // for any prefix, which the server plans once and keeps.
        const QString fixed = p.prefix + p.suffix;
        const bool byLength = std::none_of(fixed.cbegin(), fixed.cend(), [](QChar c) { return c.isSurrogate(); })
            && d.IndexExists(*m_ds, NumberLengthIndex(m_table, col));
        QVariantList params;
        if (byLength)
            params << qint64(length);
        params << p.prefix + u'0' << p.prefix + u':';
        for (int page = 1;; page = 100) {
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%1 >= ? AND %1 < ? ORDER BY %1 DESC LIMIT %4")
                                    .arg(col, m_table, byLength ? QStringLiteral("LENGTH(%1) = ? AND ").arg(col) : QString())
                                    .arg(page);
            if (!rs.Open(sql, params))
                return QString();
            int read = 0;
            bool found = false;
            for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow()) {
                ++read;
                const QString v = rs.GetFieldValue(1);
                params.last() = v; // the next page goes on below it
                if ((found = ofFormat(v)))
                    break;
            }
            if (found || read < page)
                break;
        }
    }
    qint64 limit = 1;
    for (int i = 0; i < p.digits && limit < (qint64(1) << 60); ++i)
        limit *= 10;
    const auto numbered = [&p](qint64 n) { return p.prefix + QStringLiteral("%1").arg(n, p.digits, 10, QChar(u'0')) + p.suffix; };
    // A number a document still names, its own row gone, is passed over.
    while (highest + 1 < limit && namedElsewhere(numbered(highest + 1)))
        ++highest;
    if (highest + 1 >= limit) {
        if (error)
            *error = ZQRes(QStringLiteral("RUNNING_FULL")).arg(m_format);
        return QString();
    }
    return numbered(highest + 1);
}

void CBRunningEdit::AlsoNamedIn(const QString& table, const QString& column, const QString& condition)
{
    m_namedIn.push_back({table.trimmed(), column.trimmed(), condition.trimmed()});
}

bool CBRunningEdit::namedElsewhere(const QString& number) const
{
    if (number.isEmpty() || !m_ds || !m_ds->IsConnect())
        return false;
    const ZQDialect& d = m_ds->Dialect();
    for (const NamedIn& n : m_namedIn) {
        // The names and the condition are the program's own; the number is bound.
        if (!ZQIsIdentifier(n.table) || !ZQIsIdentifier(n.column) || !d.ColumnExists(*m_ds, n.table, n.column))
            continue;
        CQRowset rs(m_ds);
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                                .arg(n.table, n.column, n.condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(n.condition));
        if (rs.Open(sql, {number}) && rs.GetRecordCount() > 0)
            return true;
    }
    return false;
}

QString CBRunningEdit::pastNamed(QString number) const
{
    for (int tries = 0; tries < 1000 && !number.isEmpty() && namedElsewhere(number); ++tries)
        if (!XHighRunning(number))
            return QString();
    return number;
}

bool CBRunningEdit::NumbersByGroup() const { return !m_groups.isEmpty() && m_format.contains(u'@'); }

QString CBRunningEdit::DefaultGroup() const
{
    if (!NumbersByGroup())
        return QString();
    for (const QString& own : m_userGroups)
        if (m_groups.contains(own.trimmed()))
            return own.trimmed();
    return m_groups.first();
}

bool CBRunningEdit::RunningAgain(const QString& group)
{
    QString g = group.trimmed();
    if (const QDate d = parseDate(g); d.isValid()) {
        m_date = d;
        g.clear();
    }
    if (g.isEmpty())
        g = DefaultGroup();
    // A form that asks for its first number while it is still being set up
    // gets it as soon as the field knows what it numbers.
    if (m_table.isEmpty() && !m_ds) {
        m_pending = true;
        m_pendingGroup = g;
        return false;
    }
    QString error;
    const QString next = NextNumber(g, &error);
    if (next.isEmpty()) {
        if (!error.isEmpty())
            AfxMessageBox(error, MB_ICONWARNING);
        return false;
    }
    m_group = g;
    m_hasOwn = false;
    m_own.clear();
    m_edit->setText(next);
    // A number proposed is selected whole: what the clerk types in the field
    // replaces it, rather than joining it after its last digit.
    m_edit->selectAll();
    m_drawn = m_edit->text().trimmed();
    // Past the highest number stored, unless the format gives one fixed number.
    const bool raised = m_format.isEmpty() || ZQExpandRunningFormat(m_format, RunningDate(), g).digits > 0;
    m_nextDrawn = raised ? m_drawn : QString();
    emit numberDrawn(next);
    return true;
}

int CBRunningEdit::IsDuplicate(const QString& number) const
{
    const QString n = (number.isEmpty() ? GetData() : number).trimmed();
    if (n.isEmpty() || (m_hasOwn && n == m_own))
        return 0;
    if (!checkTarget(nullptr))
        return 0;
    CQRowset rs(m_ds);
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(m_table, m_keyColumn);
    return (rs.Open(sql, {n}) && rs.GetRecordCount() > 0) || namedElsewhere(n) ? 1 : 0;
}

void CBRunningEdit::SetDuplicate(int duplicate)
{
    m_hasOwn = duplicate == 0;
    m_own = m_hasOwn ? GetData() : QString();
}

QString CBRunningEdit::GetUserDocGroup(int type) const
{
    return type >= 0 && type < m_userGroups.size() ? m_userGroups.at(type).trimmed() : QString();
}

QString CBRunningEdit::GetData() const { return m_edit->text().trimmed(); }

void CBRunningEdit::SetData(const QString& text)
{
    m_edit->setText(text.trimmed());
    m_drawn = m_edit->text().trimmed();
    m_nextDrawn.clear();
}

void CBRunningEdit::ClearData()
{
    m_edit->clear();
    m_group.clear();
    m_drawn.clear();
    m_nextDrawn.clear();
    m_own.clear();
    m_hasOwn = false;
}

void CBRunningEdit::onButton()
{
    if (m_groups.isEmpty()) {
        RunningAgain();
        return;
    }
    // Several groups: the user picks the group, then the number is drawn.
    QDialog dlg(window());
    dlg.setObjectName(QStringLiteral("CBRunningGroupDlg"));
    dlg.setWindowTitle(ZQRes(QStringLiteral("RUNNING_GROUP_TITLE")));
    auto* lay = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("groups"));
    list->addItems(m_groups);
    list->setCurrentRow(qMax(0, m_groups.indexOf(m_group)));
    lay->addWidget(list);
    lay->addWidget(ZQOkCancelButtons(&dlg));
    connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    if (ZQUi().DoModal(&dlg) != IDOK || !list->currentItem())
        return;
    RunningAgain(list->currentItem()->text());
}
