/*
 * Reads the text of a form file into a ZQFormLayout, and measures and pads text for forms laid out
 * on a character grid. Parse takes the text line by line: splitWords cuts a statement into words,
 * its first word picks a branch, and the branch checks the rest before adding to the fonts,
 * elements or tables. Elements refer to fonts and tables by index into those lists, so a FONT must
 * stand before the statement that uses it. Checks that need the whole form, such as margins
 * against page size, wait until the last line is read. ZQTextCells supplies the width of fixed
 * texts on the grid, and ZQTextFit cuts text with the same cell rule.
 */
#include "ZQFormLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

QStringList ZQFormTable::Variables() const
{
    QStringList out;
    for (const ZQFormColumn& c : columns)
        out << c.variable;
    return out;
}

// ITEMS 0 counts as given and yields 0; only the negative default falls through to the first
// table, and a form without tables then yields 0 too.
int ZQFormLayout::ItemsPerPage() const
{
    if (itemsPerPage >= 0)
        return itemsPerPage;
    return tables.isEmpty() ? 0 : tables.first().rowsPerPage;
}

bool ZQIsFormVariableName(const QString& name)
{
    // After any leading marks there must be a letter, digit or underscore, so "#NO" passes and "#"
    // alone does not. The limit of 80 characters counts from that first plain character.
    static const QRegularExpression re(QStringLiteral("^[@^$#]*[A-Za-z0-9_][A-Za-z0-9_.@^$#]{0,79}$"));
    return re.match(name).hasMatch();
}

namespace {

// Splits a statement into words; quoted texts are one word. False on an open quote.
bool splitWords(const QString& line, QStringList& words, QList<bool>& quoted)
{
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        // A quote opens a quoted text only at the start of a word; further inside an unquoted word
        // it is an ordinary character.
        if (line.at(i) == QLatin1Char('"')) {
            QString w;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line.at(i);
                // A backslash takes the next character as it stands, except that n becomes a line
                // break. This must be tested before the quote, or \" would end the text.
                if (c == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = line.at(i + 1);
                    w += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e;
                    i += 2;
                } else if (c == QLatin1Char('"')) {
                    // A doubled quote inside a quoted text stands for one quote, so "a""b" gives
                    // a"b.
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        w += c;
                        i += 2;
                    } else {
                        ++i;
                        closed = true;
                        break;
                    }
                } else {
                    w += c;
                    ++i;
                }
            }
            if (!closed)
                return false;
            // The two lists grow together, so quoted.at(i) always belongs to words.at(i). A quoted
            // text may be empty and still counts as a word.
            words << w;
            quoted << true;
        } else {
            const int s = i;
            while (i < n && !line.at(i).isSpace())
                ++i;
            words << line.mid(s, i - s);
            quoted << false;
        }
    }
    return true;
}

bool parseAlign(const QString& word, int& align, bool& wrap)
{
    QString w = word.toUpper();
    // The wrap mark is taken only from a two-letter word: "RW" gives R with wrap, while a lone "W"
    // stays whole and is refused below.
    wrap = w.endsWith(QLatin1Char('W')) && w.size() == 2;
    if (wrap)
        w.chop(1);
    if (w == QLatin1String("L"))
        align = Qt::AlignLeft;
    else if (w == QLatin1String("C"))
        align = Qt::AlignHCenter;
    else if (w == QLatin1String("R"))
        align = Qt::AlignRight;
    else
        return false;
    return true;
}

} // namespace

// Starts from a fresh layout, so nothing of an earlier parse remains. On failure the object keeps
// what was read up to the bad statement, so callers must go by the result. The error pointer may
// be null, and its text is left alone on success.
bool ZQFormLayout::Parse(const QString& text, QString* error)
{
    *this = ZQFormLayout();
    QHash<QString, int> fontIds;
    QHash<QString, int> tableNames;
    bool sawHeader = false;
    // Index of the table whose COLUMN lines are being read, or -1 between tables.
    int openTable = -1;
    int lineNo = 0;
    QString why;

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // '#' starts a comment only at the start of a line; later in a line it can be the first
        // mark of a variable name.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        QStringList w;
        QList<bool> q;
        // Returns false so that a branch can report its reason and leave Parse in one statement.
        auto fail = [&](const QString& reason) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(lineNo).arg(reason);
            return false;
        };
        if (!splitWords(trimmed, w, q))
            return fail(QStringLiteral("a quoted text is not closed"));
        // The line is not blank here, so there is at least one word. Keywords are matched without
        // regard to case.
        const QString kw = w.first().toUpper();
        bool ok = true;
        // Reads word i as a number. A missing or quoted word, a word that is no number and a value
        // beyond 10000 either way clear ok instead of stopping, so a branch can read several
        // numbers and test ok once afterwards.
        auto num = [&](int i) {
            bool good = false;
            const double v = i < w.size() && !q.at(i) ? w.at(i).toDouble(&good) : 0.0;
            if (!good || !std::isfinite(v) || v < -10000 || v > 10000)
                ok = false;
            return v;
        };
        auto need = [&](int count) { return w.size() >= count; };
        // Finds only fonts defined on earlier lines. On failure the reason goes into why, which
        // the caller hands to fail.
        auto fontRef = [&](int i, int& out) {
            const auto it = fontIds.constFind(i < w.size() ? w.at(i) : QString());
            if (it == fontIds.constEnd()) {
                why = QStringLiteral("unknown font \"%1\"").arg(i < w.size() ? w.at(i) : QString());
                return false;
            }
            out = *it;
            return true;
        };

        // Only blank lines and comments may precede the header. It settles textMode, on which the
        // reading of the later statements depends.
        if (!sawHeader) {
            if ((kw != QLatin1String("ZQFORM") && kw != QLatin1String("ZQTEXT")) || w.size() != 2
                || w.at(1) != QLatin1String("1"))
                return fail(QStringLiteral("the file does not start with \"ZQFORM 1\" or \"ZQTEXT 1\""));
            textMode = kw == QLatin1String("ZQTEXT");
            sawHeader = true;
            continue;
        }
        // Whole numbers from 1, as the statements of a text-mode form count.
        auto whole = [&](int i, int most) {
            const double v = num(i);
            // Once ok is false, later calls for the same statement also return 0. Callers subtract
            // 1 from the result before testing ok, so a -1 can exist briefly but is refused before
            // it is stored in the layout.
            if (!ok || v < 1 || v > most || v != std::floor(v)) {
                ok = false;
                return 0;
            }
            return int(v);
        };
        if (textMode && (kw == QLatin1String("FONT") || kw == QLatin1String("LINE") || kw == QLatin1String("BOX")))
            return fail(QStringLiteral("%1 is not part of a text-mode form").arg(kw));
        // Nothing but COLUMN and END may follow TABLE until it is closed, so columns always go to
        // the table opened last.
        if (openTable >= 0 && kw != QLatin1String("COLUMN") && kw != QLatin1String("END"))
            return fail(QStringLiteral("table \"%1\" is not closed by END").arg(tables[openTable].name));

        if (kw == QLatin1String("TITLE")) {
            if (w.size() != 2)
                return fail(QStringLiteral("TITLE takes one text"));
            title = w.at(1);
        } else if (kw == QLatin1String("PAGE")) {
            // An unquoted word has at least one character, so at(0) is valid; the quoted test must
            // come first because a quoted word can be empty. A letter here means a named size,
            // anything else a width and height.
            if (w.size() >= 2 && !q.at(1) && w.at(1).at(0).isLetter()) {
                const QString name = w.at(1).toUpper();
                QSizeF s;
                if (name == QLatin1String("A4")) s = {210, 297};
                else if (name == QLatin1String("A5")) s = {148, 210};
                else if (name == QLatin1String("LETTER")) s = {215.9, 279.4};
                else return fail(QStringLiteral("unknown page size \"%1\"").arg(w.at(1)));
                if (w.size() == 3) {
                    const QString o = w.at(2).toUpper();
                    // The named sizes are upright, so landscape swaps the sides: A4 becomes 297 by
                    // 210.
                    if (o == QLatin1String("LANDSCAPE")) s.transpose();
                    else if (o != QLatin1String("PORTRAIT")) return fail(QStringLiteral("unknown orientation \"%1\"").arg(w.at(2)));
                } else if (w.size() > 3) {
                    return fail(QStringLiteral("PAGE takes a size and an orientation"));
                }
                pageSize = s;
            } else {
                if (w.size() != 3)
                    return fail(QStringLiteral("PAGE takes a width and a height"));
                pageSize = QSizeF(num(1), num(2));
                if (!ok || pageSize.width() < 20 || pageSize.height() < 20)
                    return fail(QStringLiteral("bad page size"));
            }
        } else if (kw == QLatin1String("MARGINS")) {
            if (w.size() != 5)
                return fail(QStringLiteral("MARGINS takes four lengths"));
            marginLeft = num(1);
            marginTop = num(2);
            marginRight = num(3);
            marginBottom = num(4);
            // Only the signs can be judged here, since a PAGE statement may still follow; whether
            // the margins fit is checked after the loop.
            if (!ok || marginLeft < 0 || marginTop < 0 || marginRight < 0 || marginBottom < 0)
                return fail(QStringLiteral("bad margins"));
        } else if (kw == QLatin1String("FONT")) {
            if (!need(4) || w.size() > 6)
                return fail(QStringLiteral("FONT takes an id, a family, a size and BOLD or ITALIC"));
            ZQFormFont f;
            f.id = w.at(1);
            f.family = w.at(2);
            f.points = num(3);
            if (!ok || f.points < 2 || f.points > 200)
                return fail(QStringLiteral("bad font size"));
            for (int i = 4; i < w.size(); ++i) {
                const QString s = w.at(i).toUpper();
                if (s == QLatin1String("BOLD")) f.bold = true;
                else if (s == QLatin1String("ITALIC")) f.italic = true;
                else return fail(QStringLiteral("unknown font style \"%1\"").arg(w.at(i)));
            }
            if (fontIds.contains(f.id))
                return fail(QStringLiteral("font \"%1\" is defined twice").arg(f.id));
            // The index is taken before the font is appended, so it is the position the font gets
            // on the next line.
            fontIds.insert(f.id, int(fonts.size()));
            fonts << f;
        } else if (kw == QLatin1String("SIZE")) {
            if (!textMode || w.size() != 3)
                return fail(QStringLiteral("SIZE takes the columns and lines of a text-mode form"));
            columns = whole(1, 1000);
            // The local list of text lines hides the member of the same name, hence this->.
            this->lines = whole(2, 1000);
            if (!ok)
                return fail(QStringLiteral("bad size"));
        } else if (textMode && kw == QLatin1String("TEXT")) {
            // The text must be quoted even when it is a single word, unlike in the millimetre form
            // of TEXT.
            if (w.size() != 4 || !q.at(3))
                return fail(QStringLiteral("TEXT takes a column, a line and a quoted text"));
            ZQFormElement e;
            e.kind = ZQFormElement::Text;
            e.text = w.at(3);
            const int col = whole(1, 1000), row = whole(2, 1000);
            // A text takes one line of the grid, so a line break in it is refused.
            if (!ok || e.text.contains(QLatin1Char('\n')))
                return fail(QStringLiteral("bad position or text"));
            // Positions count from 1 in the file and from 0 here: TEXT 5 2 "Total" gives left 4,
            // top 1, width 5. An empty text still takes one cell.
            e.rect = QRectF(col - 1, row - 1, std::max(1, ZQTextCells(e.text)), 1);
            e.align = Qt::AlignLeft;
            elements << e;
        } else if (textMode && kw == QLatin1String("FIELD")) {
            if (w.size() != 6)
                return fail(QStringLiteral("FIELD takes a column, a line, a width, an alignment and a variable"));
            ZQFormElement e;
            e.kind = ZQFormElement::Field;
            const int col = whole(1, 1000), row = whole(2, 1000), width = whole(3, 1000);
            if (!ok)
                return fail(QStringLiteral("bad position or width"));
            e.rect = QRectF(col - 1, row - 1, width, 1);
            // parseAlign accepts the wrapping forms, so they are turned away separately here.
            if (!parseAlign(w.at(4), e.align, e.wrap) || e.wrap)
                return fail(QStringLiteral("bad alignment \"%1\"").arg(w.at(4)));
            e.text = w.at(5);
            if (q.at(5) || !ZQIsFormVariableName(e.text))
                return fail(QStringLiteral("bad variable name \"%1\"").arg(e.text));
            elements << e;
        } else if (kw == QLatin1String("TEXT") || kw == QLatin1String("FIELD")) {
            if (w.size() != 8)
                return fail(QStringLiteral("%1 takes x, y, width, height, font, alignment and a text").arg(kw));
            ZQFormElement e;
            e.kind = kw == QLatin1String("TEXT") ? ZQFormElement::Text : ZQFormElement::Field;
            e.rect = QRectF(num(1), num(2), num(3), num(4));
            if (!ok || e.rect.width() <= 0 || e.rect.height() <= 0)
                return fail(QStringLiteral("bad position or size"));
            if (!fontRef(5, e.font))
                return fail(why);
            if (!parseAlign(w.at(6), e.align, e.wrap))
                return fail(QStringLiteral("bad alignment \"%1\"").arg(w.at(6)));
            e.text = w.at(7);
            // A variable must be a bare word with an allowed name; a fixed text may be anything,
            // quoted or not.
            if (e.kind == ZQFormElement::Field && (q.at(7) || !ZQIsFormVariableName(e.text)))
                return fail(QStringLiteral("bad variable name \"%1\"").arg(e.text));
            elements << e;
        } else if (kw == QLatin1String("LINE") || kw == QLatin1String("BOX")) {
            if (w.size() != 5 && w.size() != 6)
                return fail(QStringLiteral("%1 takes four lengths and a pen width").arg(kw));
            ZQFormElement e;
            e.kind = kw == QLatin1String("LINE") ? ZQFormElement::Line : ZQFormElement::Box;
            // A line is kept as its two end points, so its rectangle may have a negative width or
            // height: from x 100 to x 20 the width is -80. That is why no positive size is asked
            // for here, and why readers must not normalise it.
            if (e.kind == ZQFormElement::Line)
                e.rect = QRectF(QPointF(num(1), num(2)), QPointF(num(3), num(4)));
            else
                e.rect = QRectF(num(1), num(2), num(3), num(4));
            // Without a sixth word the element keeps its default pen width.
            if (w.size() == 6)
                e.pen = num(5);
            if (!ok || e.pen < 0 || e.pen > 10)
                return fail(QStringLiteral("bad length"));
            elements << e;
        } else if (kw == QLatin1String("TABLE")) {
            if (textMode && w.size() != 4)
                return fail(QStringLiteral("TABLE takes a name, a line and rows per page"));
            if (!textMode && w.size() != 7 && w.size() != 8)
                return fail(QStringLiteral("TABLE takes a name, x, y, row height, rows per page, a font and GRID"));
            ZQFormTable t;
            t.name = w.at(1);
            if (textMode) {
                t.y = whole(2, 1000) - 1;
                t.rowHeight = 1;
                t.rowsPerPage = whole(3, 1000);
                if (!ok)
                    return fail(QStringLiteral("bad table line or rows per page"));
            } else {
                t.x = num(2);
                t.y = num(3);
                t.rowHeight = num(4);
                // Kept as a double until it is known to be whole, so 2.5 rows are refused instead
                // of being cut to 2.
                const double rows = num(5);
                if (!ok || t.rowHeight <= 0 || rows < 1 || rows > 1000 || rows != std::floor(rows))
                    return fail(QStringLiteral("bad table position, row height or rows per page"));
                t.rowsPerPage = int(rows);
                if (!fontRef(6, t.font))
                    return fail(why);
            }
            // Only a millimetre form gets here with eight words, since a text-mode TABLE must have
            // exactly four.
            if (w.size() == 8) {
                if (w.at(7).toUpper() != QLatin1String("GRID"))
                    return fail(QStringLiteral("unknown table option \"%1\"").arg(w.at(7)));
                t.grid = true;
            }
            if (t.name.isEmpty() || tableNames.contains(t.name))
                return fail(QStringLiteral("table \"%1\" is defined twice").arg(t.name));
            // The table is stored before its columns are known, so COLUMN writes to
            // tables[openTable]. The element added below holds only the index, and gives the table
            // its place in the drawing order.
            openTable = int(tables.size());
            tableNames.insert(t.name, openTable);
            tables << t;
            ZQFormElement e;
            e.kind = ZQFormElement::Table;
            e.table = openTable;
            elements << e;
        } else if (kw == QLatin1String("COLUMN")) {
            if (openTable < 0)
                return fail(QStringLiteral("COLUMN outside a table"));
            if (w.size() != 5)
                return fail(QStringLiteral("COLUMN takes a variable, x, width and alignment"));
            ZQFormColumn c;
            c.variable = w.at(1);
            if (q.at(1) || !ZQIsFormVariableName(c.variable))
                return fail(QStringLiteral("bad variable name \"%1\"").arg(c.variable));
            if (textMode) {
                // A text-mode table has no x of its own, so its columns count from the left edge
                // of the grid: column 11 becomes x 10.
                c.x = whole(2, 1000) - 1;
                c.w = whole(3, 1000);
            } else {
                c.x = num(2);
                c.w = num(3);
            }
            if (!ok || c.w <= 0)
                return fail(QStringLiteral("bad column position or width"));
            if (!parseAlign(w.at(4), c.align, c.wrap) || (textMode && c.wrap))
                return fail(QStringLiteral("bad alignment \"%1\"").arg(w.at(4)));
            tables[openTable].columns << c;
        } else if (kw == QLatin1String("END")) {
            if (openTable < 0 || w.size() != 1)
                return fail(QStringLiteral("END without a table"));
            if (tables[openTable].columns.isEmpty())
                return fail(QStringLiteral("table \"%1\" has no columns").arg(tables[openTable].name));
            openTable = -1;
        } else if (kw == QLatin1String("ITEMS")) {
            // A wrong number of words yields -1, which the range test below refuses along with bad
            // numbers. Zero is allowed.
            const double n = w.size() == 2 ? num(1) : -1;
            if (!ok || n < 0 || n > 1000 || n != std::floor(n))
                return fail(QStringLiteral("ITEMS takes a whole number"));
            itemsPerPage = int(n);
        } else {
            return fail(QStringLiteral("unknown statement \"%1\"").arg(w.first()));
        }
    }
    // Reached when the text held nothing but blank lines and comments.
    if (!sawHeader) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return false;
    }
    if (openTable >= 0) {
        if (error)
            *error = QStringLiteral("table \"%1\" is not closed by END").arg(tables[openTable].name);
        return false;
    }
    // Some printable width and height must remain: the default A4 page with margins of 10 leaves
    // 190 by 277.
    if (marginLeft + marginRight >= pageSize.width() || marginTop + marginBottom >= pageSize.height()) {
        if (error)
            *error = QStringLiteral("the margins leave no room on the page");
        return false;
    }
    // Checked only now because SIZE may come after the statements it limits.
    if (textMode) {
        // Everything of a text-mode form lies on its grid.
        auto off = [&](const QString& what) {
            if (error)
                *error = QStringLiteral("%1 lies outside the %2 columns and %3 lines of the form").arg(what).arg(columns).arg(this->lines);
            return false;
        };
        // Right and bottom edges are exclusive: on 80 columns a field at column 71 of width 10
        // ends at 80 and fits, while one at column 72 does not. Table elements have no rectangle
        // of their own and are checked through the tables below.
        for (const ZQFormElement& e : std::as_const(elements))
            if (e.kind != ZQFormElement::Table && (e.rect.right() > columns || e.rect.bottom() > this->lines))
                return off(e.kind == ZQFormElement::Text ? QStringLiteral("text \"%1\"").arg(e.text)
                                                         : QStringLiteral("field %1").arg(e.text));
        for (const ZQFormTable& t : std::as_const(tables)) {
            if (t.y + t.rowsPerPage > this->lines)
                return off(QStringLiteral("table %1").arg(t.name));
            for (const ZQFormColumn& c : t.columns)
                if (c.x + c.w > columns)
                    return off(QStringLiteral("column %1 of table %2").arg(c.variable, t.name));
        }
    }
    return true;
}

namespace {
// A character with the marks that follow it: what one column of a text form holds.
QStringList textCells(const QString& text)
{
    QStringList cells;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Each of these becomes one blank, so that a value from a form cannot break out of its
        // line or shift the columns after it.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            cells << QStringLiteral(" ");
            continue;
        }
        // A mark at the very start has no character to sit on, so it gets a cell of its own.
        const bool mark = c.isMark() && !cells.isEmpty();
        // Keeps the two halves of a character beyond 16 bits in one cell, so it counts once and is
        // never cut in two.
        const bool lowSurrogate = c.isLowSurrogate() && !cells.isEmpty();
        if (mark || lowSurrogate)
            cells.last() += c;
        else
            cells << QString(c);
    }
    return cells;
}
} // namespace

int ZQTextCells(const QString& text) { return int(textCells(text).size()); }

QString ZQTextFit(const QString& text, int width, int align)
{
    if (width <= 0)
        return QString();
    QStringList cells = textCells(text);
    // Cutting whole cells keeps marks with their character, which cutting the string by length
    // would not.
    if (cells.size() > width)
        cells = cells.mid(0, width);
    const int blanks = width - int(cells.size());
    // Right is tested before centre, and anything else counts as left. With centring an odd blank
    // goes behind the text: 3 cells in a width of 8 leave 5 blanks, 2 before and 3 after.
    const int before = align & Qt::AlignRight ? blanks : align & Qt::AlignHCenter ? blanks / 2 : 0;
    return QString(before, QLatin1Char(' ')) + cells.join(QString()) + QString(blanks - before, QLatin1Char(' '));
}
