// The texts check: every text key the program's code uses must have a Thai
// and an English text in src/resources/texts/*.tsv. Keys are found in calls
// of the text look-ups (GetMyRes, GetMenuRes, ZQRes, ZQTexts::Instance().Get,
// message helpers named AfxMessageBoxKey... and the files' own res helpers)
// with a literal key, and in caption literals "KEY$fallback text" (a key of
// capitals, digits and underscores, or "!KEY$..."). Comments are not scanned.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#ifndef ZQ_SOURCE_DIR
#error "ZQ_SOURCE_DIR must name the src folder"
#endif

namespace {

// One finding of either scanner. ScanKeys puts a text key in key, ScanShownLiterals puts the shown
// text itself there.
struct KeyUse {
    QString key;
    QString where; // file:line
};

// The offset is that of the opening quote in the source. The text is kept as written, with its
// escapes not decoded.
struct Literal {
    int offset;
    QString text;
};

// The code with its comments blanked (line breaks kept) and its string literals.
QString stripComments(const QString& src, std::vector<Literal>* literals)
{
    // Blanking happens in a copy of the same length, so an offset found in the result is also
    // valid in the source; both scanners take their line numbers from that. Decisions are made on
    // src, never on the half-blanked copy.
    QString out = src;
    const int n = src.size();
    int i = 0;
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    while (i < n) {
        const QChar c = src.at(i);
        const QChar next = i + 1 < n ? src.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && src.at(i) != QLatin1Char('\n'))
                out[i++] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = src.indexOf(QStringLiteral("*/"), i + 2);
            // A block comment without an end runs to the end of the text.
            const int stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (src.at(i) != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !isIdent(src.at(i - 1))
                                                                          || src.mid(i - 1, 1) == QLatin1String("u")
                                                                          || src.mid(i - 1, 1) == QLatin1String("L")
                                                                          || src.mid(i - 2, 2) == QLatin1String("u8"))) {
            // What stands between the quote and the bracket is the delimiter. For R"q(...)q" it is
            // q, so the text ends at )q" and a plain )" inside it does not close it.
            const int open = src.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            const QString delim = QLatin1Char(')') + src.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const int end = src.indexOf(delim, open + 1);
            const int stop = end < 0 ? n : end + int(delim.size());
            // The raw text is still listed before it is blanked, so a caption "KEY$..." written as
            // a raw literal is found by ScanKeys.
            if (literals)
                literals->push_back({i + 1, src.mid(open + 1, (end < 0 ? n : end) - open - 1)});
            // Raw texts (statements, scripts) hold no key calls: blank them for the call search.
            for (int k = open + 1; k < std::min(stop, n); ++k)
                if (src.at(k) != QLatin1Char('\n'))
                    out[k] = QLatin1Char(' ');
            i = stop;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && src.at(i - 1).isDigit()))) {
            // A ' right after a digit, as in 1'000, separates digits and falls to the last branch.
            // Any other ' opens a character literal, which is stepped over whole; otherwise the
            // quote in '"' would open a string and turn code and text round for what follows.
            const int start = i++;
            QString text;
            // An ordinary literal cannot cross a line break, so a quote left open costs the rest
            // of its line and not the rest of the file.
            while (i < n && src.at(i) != c && src.at(i) != QLatin1Char('\n')) {
                // The backslash and the character after it are taken together, so \" does not end
                // the text.
                if (src.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    text += src.at(i);
                    ++i;
                }
                text += src.at(i);
                ++i;
            }
            ++i;
            // Character literals are not listed. Strings stay readable in the result, since the
            // call patterns take the key or text from between the quotes.
            if (c == QLatin1Char('"') && literals)
                literals->push_back({start, text});
        } else {
            ++i;
        }
    }
    return out;
}

int lineOf(const QString& text, int offset) { return int(text.left(offset).count(QLatin1Char('\n'))) + 1; }

// The text keys one source file uses.
std::vector<KeyUse> ScanKeys(const QString& code, const QString& file)
{
    // Calls are collected first and captions after them, so the result is not in source order, and
    // a key used several times is listed several times.
    std::vector<KeyUse> out;
    std::vector<Literal> literals;
    const QString stripped = stripComments(code, &literals);
    // Group 1 is an optional wrapper such as QStringLiteral( and group 2 the key. If the wrapper
    // was opened, its bracket must close right after the quote, and then a comma or bracket must
    // follow. So GetMyRes(QString("K_%1").arg(n)) does not match: that key is put together at run
    // time. The leading \b keeps m_res( and thres( from passing as res(.
    static const QRegularExpression call(QStringLiteral(
        R"re((?:\b(?:GetMyRes|GetMenuRes|ZQRes|res|AfxMessageBoxKey\w*)|ZQTexts::Instance\(\)\s*\.\s*Get)\s*\(\s*)re"
        R"re(((?:QStringLiteral|QLatin1String|QString|QString::fromUtf8|QString::fromLatin1|tr)\s*\(\s*)?)re"
        R"re((?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"(?=(?(1)\s*\))\s*[,)]))re"));
    for (auto it = call.globalMatch(stripped); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(2), QStringLiteral("%1:%2").arg(file).arg(lineOf(code, int(m.capturedStart())))});
    }
    // Tested on every string literal, whatever call it stands in. The key must start the text:
    // "!SET_BANK$F7=..." gives SET_BANK, while "lower$case" and "$TOTAL" give nothing.
    static const QRegularExpression caption(QStringLiteral(R"re(^!?([A-Z0-9][A-Z0-9_]*)\$)re"));
    for (const Literal& l : literals) {
        const auto m = caption.match(l.text);
        if (m.hasMatch())
            out.push_back({m.captured(1), QStringLiteral("%1:%2").arg(file).arg(lineOf(code, l.offset))});
    }
    return out;
}

// The flags tell whether some row had a text in that language; the two strings come from the last
// row with three columns. They can differ: a key with its Thai text in one file and its English
// text in a later one has thai set and thaiText empty. Ask the flags whether a text exists.
struct Texts {
    bool thai = false, english = false;
    QString thaiText, englishText;
};

// A text written straight into a message, title, caption or drawn text: such a
// text shows in one language whatever the user chose. Found where the text is
// the literal argument of a call that shows it (after arguments of simple
// expressions, or as a choice of a condition); key captions "KEY$...", keys
// of the tables and texts without a word (formats, codes in capitals) are not
// texts of that kind, unless the text is one of the tables' English texts.
// The English texts of the tables (trimmed), which a shown literal must not
// repeat either. Made once for a tree of sources.
QSet<QString> EnglishTextsOf(const std::map<QString, Texts>& texts)
{
    // A text that is the same in Thai and English is left out, as it reads the same whichever
    // language is chosen.
    QSet<QString> out;
    for (const auto& [key, t] : texts)
        if (!t.englishText.trimmed().isEmpty() && t.englishText != t.thaiText)
            out.insert(t.englishText.trimmed());
    return out;
}

std::vector<KeyUse> ScanShownLiterals(const QString& code, const QString& file, const std::map<QString, Texts>& texts,
                                      const QSet<QString>& englishTexts)
{
    const QString stripped = stripComments(code, nullptr);
    // One match covers a call name, optional earlier arguments ending in a comma, ? or :, an
    // optional wrapper and the literal. The earlier part may hold closed brackets one level deep,
    // as in drawText(QRect(0, 0, 9, 9), ..., "Banner text"), but no quote. So a call yields its
    // first literal at most, and a literal inside another call, as in setText(Col, one(ds, "SELECT
    // ...")), is not reached. Nothing is asked of what follows the quote, so "Total : %1" is found
    // although .arg(n) comes after it.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:AfxMessageBox\w*|MessageBox|information|warning|critical|question|about|setText|setWindowTitle)re"
        R"re(|setToolTip|setStatusTip|setPlaceholderText|setTitle|setTabText|addTab|insertTab|addItems?|SetDlgItemText)re"
        R"re(|SetWindowText|SetCaptionText|SetCaptionSuffix|SetStatus|SetStatusBarText|showMessage|refuse)re"
        R"re(|drawText|InsertColumn|ZQAddButton)re"
        R"re(|new\s+(?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QToolButton|QAction))\s*\(\s*)re"
        R"re((?:(?:[^;"{}()]|\([^;"{}()]*\))*?[,?:]\s*)?)re"
        R"re((?:(?:QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1|QString|tr)\s*\(\s*)?)re"
        R"re((?:u8|u|L)?"((?:[^"\\\n]|\\.)*)")re"));
    // The same form of caption that ScanKeys reads its key from; such texts are checked there.
    static const QRegularExpression keyCaption(QStringLiteral(R"re(^!?[A-Z0-9][A-Z0-9_]*\$)re"));
    // Two small Latin letters in a row or one Thai character make a word. "F1=Help" has one, "F11
    // OK" has none. In "%1\n%2" the escape is still a backslash and an n, and a single letter is
    // not enough.
    static const QRegularExpression word(QStringLiteral("[a-z]{2,}|[\u0E00-\u0E7F]"));
    std::vector<KeyUse> out;
    for (auto it = call.globalMatch(stripped); it.hasNext();) {
        const auto m = it.next();
        const QString text = m.captured(1);
        // A key (the call resolves it) is fine; an English text of the tables is not.
        if (keyCaption.match(text).hasMatch() || texts.count(text))
            continue;
        // The second test catches what has no word by that measure: "F11=OK" is reported when the
        // tables hold it as an English text, while "F11 OK", which they do not hold, passes.
        if (!word.match(text).hasMatch() && !englishTexts.contains(text.trimmed()))
            continue;
        out.push_back({text, QStringLiteral("%1:%2").arg(file).arg(lineOf(code, int(m.capturedStart())))});
    }
    return out;
}

// Builds the set of English texts anew on each call, which suits single snippets; a walk over a
// whole tree makes the set once and uses the overload above.
std::vector<KeyUse> ScanShownLiterals(const QString& code, const QString& file, const std::map<QString, Texts>& texts = {})
{
    return ScanShownLiterals(code, file, texts, EnglishTextsOf(texts));
}


// key -> which languages have a text, over every .tsv of the folder.
std::map<QString, Texts> LoadTexts(const QString& folder)
{
    std::map<QString, Texts> out;
    // The files are read in order of name, so which row counts as the last one for a key does not
    // depend on the file system.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Lines and columns are split as bytes and decoded afterwards. That works because UTF-8
        // never uses the byte of a tab or line break inside another character.
        for (QByteArray line : f.readAll().split('\n')) {
            // With Windows line ends the English text would otherwise keep a carriage return at
            // its end.
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // The line is not empty here, so there is at least one part. A line that starts with a
            // tab has no key and is passed over.
            const QList<QByteArray> parts = line.split('\t');
            if (parts.at(0).isEmpty())
                continue;
            // The entry is made even if the row has no text, which lets CheckTree tell a key
            // without a row ("no texts") from a row with empty columns ("no Thai and no English
            // text").
            Texts& t = out[QString::fromUtf8(parts.at(0))];
            // Once set, a flag stays set, so rows for the same key in several files complete each
            // other.
            t.thai = t.thai || (parts.size() > 1 && !parts.at(1).trimmed().isEmpty());
            t.english = t.english || (parts.size() > 2 && !parts.at(2).trimmed().isEmpty());
            if (parts.size() > 2) {
                t.thaiText = QString::fromUtf8(parts.at(1));
                t.englishText = QString::fromUtf8(parts.at(2));
            }
        }
    }
    return out;
}

// One line per key without both texts: "KEY: no Thai text (file:line, ...)".
QStringList CheckTree(const QString& srcDir)
{
    const std::map<QString, Texts> texts = LoadTexts(srcDir + QStringLiteral("/resources/texts"));
    // The map keeps the keys sorted, so the problems come out in the same order on every run and
    // the test below can compare the whole list.
    std::map<QString, QStringList> uses;
    QDirIterator it(srcDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Places are given relative to the source folder, as in mod/Form.cpp:2.
        const QString rel = QDir(srcDir).relativeFilePath(path);
        for (const KeyUse& u : ScanKeys(QString::fromUtf8(f.readAll()), rel))
            uses[u.key] << u.where;
    }
    QStringList problems;
    for (const auto& [key, where] : uses) {
        // Looked up with find, because the table is const and a key that is not in it must stay
        // apart from one with empty texts.
        const auto t = texts.find(key);
        QString what;
        if (t == texts.end())
            what = QStringLiteral("no texts");
        else if (!t->second.thai && !t->second.english)
            what = QStringLiteral("no Thai and no English text");
        else if (!t->second.thai)
            what = QStringLiteral("no Thai text");
        else if (!t->second.english)
            what = QStringLiteral("no English text");
        else
            continue;
        QStringList places = where;
        // A key used twice on one line gives the same place twice. Duplicates go first, so that
        // the three places shown are different ones.
        places.removeDuplicates();
        if (places.size() > 3)
            places = places.mid(0, 3) << QStringLiteral("...");
        // The three values are filled in by one call, so a % followed by a digit inside a key or
        // path is not taken for a place marker.
        problems << QStringLiteral("%1: %2 (%3)").arg(key, what, places.join(QStringLiteral(", ")));
    }
    return problems;
}

// Order and repeats are kept, so a comparison also notices a key found twice.
QStringList keysOf(const std::vector<KeyUse>& uses)
{
    QStringList out;
    for (const KeyUse& u : uses)
        out << u.key;
    return out;
}

} // namespace

TEST(TextsCheck, ScannerFindsKeysInCallsAndCaptionsButNotInComments)
{
    struct Case {
        const char* code;
        QStringList keys;
    };
    // Each case is a snippet of source and the keys expected from it, in the order ScanKeys
    // returns them. Besides the call forms the cases cover what must not throw the scanner off:
    // comment marks in a string, a key call inside a raw text and a quote in a character literal.
    const Case cases[] = {
        {R"(AfxMessageBox(GetMyRes(QStringLiteral("CANNOT_LOADFORM")));)", {"CANNOT_LOADFORM"}},
        {R"(x = GetMyRes("PRINTFORM", 0) + GetMenuRes(u"30007");)", {"PRINTFORM", "30007"}},
        {R"(s = ZQRes( QLatin1String ( "A_KEY" ) ); t = ZQTexts::Instance().Get(QStringLiteral("B_KEY"));)",
         {"A_KEY", "B_KEY"}},
        {R"(AfxMessageBoxKey("MSG_SAVED", MB_OK);)", {"MSG_SAVED"}},
        {R"(box(res("LOCAL_HELPER")); m_res("NOT_A_LOOKUP"); thres("NOR_THIS");)", {"LOCAL_HELPER"}},
        {R"(setText(ZQTexts::Instance().Caption(QStringLiteral("TAB_GENERAL$ทั่วไป")));)", {"TAB_GENERAL"}},
        {R"(new QLabel(QStringLiteral("!SET_BANK$F7=ธนาคาร"));)", {"SET_BANK"}},
        {R"(// GetMyRes("IN_LINE_COMMENT") and "COMMENT_KEY$x"
/* ZQRes("IN_BLOCK")
   "BLOCK_KEY$y" */ ZQRes("AFTER_BLOCK");)",
         {"AFTER_BLOCK"}},
        {R"(const char* url = "http://x/y"; ZQRes("AFTER_URL");)", {"AFTER_URL"}},
        {R"(auto sql = R"q(SELECT '$1' -- ZQRes("IN_RAW") )q"; ZQRes("AFTER_RAW");)", {"AFTER_RAW"}},
        {R"(ZQRes(key); GetMyRes(QString("K_%1").arg(n)); x = "lower$case"; y = "$TOTAL";)", {}},
        {R"(char q = '"'; ZQRes("AFTER_CHAR");)", {"AFTER_CHAR"}},
    };
    for (const Case& c : cases) {
        // A failed comparison does not end the loop; the trace tells which snippet it belongs to.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(keysOf(ScanKeys(QString::fromUtf8(c.code), QStringLiteral("f.cpp"))), c.keys);
    }
    const auto uses = ScanKeys(QStringLiteral("\n\nZQRes(\"LINE3\");"), QStringLiteral("a/b.cpp"));
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].where, QStringLiteral("a/b.cpp:3"));
}

TEST(TextsCheck, TreeCheckNamesEachKeyWithoutBothTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("resources/texts")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("mod")));
    // The ASSERT leaves this lambda alone and not the test, which is also why the lambda must
    // return nothing. The file is closed when f goes out of scope, so its data is written before
    // CheckTree reads it.
    auto write = [&](const QString& rel, const QByteArray& data) {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // GOOD has both texts, NO_ENG and NO_THAI lack one each, and LATER has its Thai text here and
    // its English text in b.tsv, so it must not be reported.
    write(QStringLiteral("resources/texts/a.tsv"), "# key\tThai\tEnglish\nGOOD\tดี\tGood\nNO_ENG\tไทย\t\nNO_THAI\t\tEnglish\n"
                                                  "LATER\tภายหลัง\t\n");
    write(QStringLiteral("resources/texts/b.tsv"), "LATER\t\tLater\n");
    // MISSING has no row in either table and stands on the second line, hence Form.cpp:2 below.
    write(QStringLiteral("mod/Form.cpp"), "ZQRes(\"GOOD\"); ZQRes(\"NO_ENG\");\nZQRes(\"MISSING\");\nZQRes(\"LATER\");");
    // This key is used through a caption in a header, so the test covers captions and .h files as
    // well.
    write(QStringLiteral("mod/Form.h"), "auto c = \"NO_THAI$ไทย\";");
    // Not a .cpp or .h file: if it were scanned, NOT_CODE would be reported as having no texts.
    write(QStringLiteral("mod/notes.txt"), "ZQRes(\"NOT_CODE\");");
    const QStringList problems = CheckTree(dir.path());
    EXPECT_EQ(problems, (QStringList{QStringLiteral("MISSING: no texts (mod/Form.cpp:2)"),
                                     QStringLiteral("NO_ENG: no English text (mod/Form.cpp:1)"),
                                     QStringLiteral("NO_THAI: no Thai text (mod/Form.h:1)")}));
}

TEST(TextsCheck, EveryKeyTheProgramUsesHasThaiAndEnglishTexts)
{
    const QString src = QStringLiteral(ZQ_SOURCE_DIR);
    // A wrong folder would hold no sources, and the check would then pass with nothing read.
    // Asking for the texts folder first makes that a failure that names the path.
    ASSERT_TRUE(QDir(src + QStringLiteral("/resources/texts")).exists()) << src.toStdString();
    const QStringList problems = CheckTree(src);
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " text keys lack a Thai or an English text in "
                                    << "src/resources/texts/*.tsv:\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString();
}

TEST(TextsCheck, ShownLiteralScannerFindsTextsWrittenStraightIntoTheScreen)
{
    struct Case {
        const char* code;
        QStringList texts;
    };
    // Each case lists the literals to be reported. The one with "Input Tax" and "Output Tax"
    // expects just the first, since a call gives one match.
    const Case cases[] = {
        {R"(AfxMessageBox(QStringLiteral("Save Complete"));)", {"Save Complete"}},
        {R"(ZQUi().MessageBox(this, QStringLiteral("Can not save !!!"), ZQUiCaption(), MB_OK);)", {"Can not save !!!"}},
        {R"(QMessageBox::warning(this, "Title here", msg);)", {"Title here"}},
        {R"(label->setText(QStringLiteral("บันทึกแล้ว")); setWindowTitle(tr("Select Form"));)", {"บันทึกแล้ว", "Select Form"}},
        {R"(SetDlgItemText(IDC_NOTE, QStringLiteral("Total : %1").arg(n));)", {"Total : %1"}},
        {R"(auto* b = new QPushButton(QStringLiteral("F1=Help"), this); new QGroupBox(u"Lot In :", this);)",
         {"F1=Help", "Lot In :"}},
        {R"(p.drawText(QRect(0, 0, 9, 9), Qt::AlignLeft, QStringLiteral("Banner text"));)", {"Banner text"}},
        {R"(m_grid->InsertColumn(0, QStringLiteral("Form list"), 300, GRID_PICK);)", {"Form list"}},
        {R"(setWindowTitle(mode == 1 ? QStringLiteral("Input Tax") : QStringLiteral("Output Tax"));)", {"Input Tax"}},
        // An English text of the tables, though it has no word in small letters; a key is resolved.
        {R"(ZQAddButton(this, this, row, 1020, QStringLiteral("F11=OK")); ZQAddButton(this, this, row, 2, "ESC_KEY");)",
         {"F11=OK"}},
        // Texts through the tables, key captions, formats and codes are not flagged.
        {R"(AfxMessageBox(ZQRes("SAVE_COMPLETE")); new QLabel(QStringLiteral("AT_DAY$ณ วันที่"), this);)", {}},
        {R"(setText(QStringLiteral("%1\n%2").arg(a, b)); setTitle(QStringLiteral("F11 OK")); setText(QString());)", {}},
        // A literal inside another call's arguments is that call's business (a query, a table name).
        {R"(it->setText(Col, one(ds, QStringLiteral("SELECT Name FROM ZQShelf"), {x}));)", {}},
        {R"(SetDlgItemText(ID, OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), code));)", {}},
        {R"(// AfxMessageBox(QStringLiteral("in a comment"));)", {}},
    };
    // A small table of two keys. "F11=OK" is the English text of one and is reported when written
    // straight into a call; "ESC_KEY" is itself a key and is not.
    std::map<QString, Texts> texts;
    texts[QStringLiteral("F11_OK")] = {true, true, QStringLiteral("F11=ตกลง"), QStringLiteral("F11=OK")};
    texts[QStringLiteral("ESC_KEY")] = {true, true, QStringLiteral("Esc=ยกเลิก"), QStringLiteral("Esc=Cancel")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QStringList found;
        for (const KeyUse& u : ScanShownLiterals(QString::fromUtf8(c.code), QStringLiteral("f.cpp"), texts))
            found << u.key;
        EXPECT_EQ(found, c.texts);
    }
}

TEST(TextsCheck, NoMessageOrCaptionOfTheProgramIsWrittenInOneLanguage)
{
    // Deliberate: the log-on banner names the program in both languages at once.
    const QStringList allowed = {
        QStringLiteral("app/CDlgUserLogin.cpp\tZQ5 Account"),
        QStringLiteral("app/CDlgUserLogin.cpp\tระบบบัญชีและการค้า · Accounting and trading"),
    };
    const QString src = QStringLiteral(ZQ_SOURCE_DIR);
    const std::map<QString, Texts> texts = LoadTexts(src + QStringLiteral("/resources/texts"));
    // Made once here and handed to the scanner for each file, instead of being built again for
    // every source.
    const QSet<QString> englishTexts = EnglishTextsOf(texts);
    QStringList found;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString rel = QDir(src).relativeFilePath(path);
        for (const KeyUse& u : ScanShownLiterals(QString::fromUtf8(f.readAll()), rel, texts, englishTexts))
            if (!allowed.contains(rel + QLatin1Char('\t') + u.key))
                found << u.where + QStringLiteral(": ") + u.key;
    }
    // The folder iterator promises no order, so the findings are sorted to keep the message the
    // same from run to run.
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " texts are shown as written instead of through a text key of "
                                 << "src/resources/texts/*.tsv:\n  " << found.join(QStringLiteral("\n  ")).toStdString();
}
