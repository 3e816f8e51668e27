// Printed forms: loading form files, paging of documents and tables, and the
// printed result read back from PDF with pdftotext.

#include "CZQObForm.h"
#include "ZQShippedForms.h"
#include "ZQTexts.h"
#include "ZQTestPdf.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Most page counts below are worked from this form's 12 table rows a page: 15 lines take 2 pages,
// 30 take 3.
const QString kInvoiceForm = QStringLiteral(":/forms/invoice.wfm");

// Whether a page holds a text. Thai is compared in its decomposed form: the
// PDF's text layer gives SARA AM as NIKHAHIT and SARA AA. (Tone marks that the
// font moves over a short consonant drop out of the text layer, though they
// print; the values checked below are chosen without them.)
bool has(const QString& page, const QString& text)
{
    // The compatibility form is needed: SARA AM has no canonical decomposition, so plain NFD would
    // leave it whole on one side and split on the other.
    return page.normalized(QString::NormalizationForm_KD).contains(text.normalized(QString::NormalizationForm_KD));
}

// One table row with its values already formatted as text, so the tests compare what prints and
// not how numbers are formatted.
struct Line {
    QString code, name, qty, unit, price, amount;
};

// The header is keyed by the variable names of the form's fields, without the leading '$' that a
// last-page field carries.
struct Invoice {
    QHash<QString, QString> header;
    std::vector<Line> lines;
};

Invoice makeInvoice(const QString& docNo, int lines)
{
    Invoice inv;
    inv.header = {
        {QStringLiteral("COMPANY_NAME"), QStringLiteral("บริษัท ทดสอบ จำกัด Test Trading")},
        {QStringLiteral("COMPANY_ADDRESS"), QStringLiteral("99 ถนนสุขุมวิท กรุงเทพฯ")},
        {QStringLiteral("DOCNO"), docNo},
        {QStringLiteral("DOCDATE"), QStringLiteral("15/12/2569")},
        {QStringLiteral("AR_NAME"), QStringLiteral("ร้านสมใจ Somjai Shop")},
        {QStringLiteral("AR_CODE"), QStringLiteral("AR-001")},
        {QStringLiteral("TOTALAMOUNT"), QStringLiteral("1,234.50")},
        {QStringLiteral("NETAMOUNT"), QStringLiteral("1,320.92")},
    };
    for (int i = 1; i <= lines; ++i)
        inv.lines.push_back({QStringLiteral("ITEM%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("สินค้าแถว%1 goods").arg(i), QStringLiteral("2.00"), QStringLiteral("EA"),
                             QStringLiteral("10.00"), QStringLiteral("20.00")});
    return inv;
}

// A printing form as the entry forms are: documents by key, a header, one table.
struct Printer {
    // The form is borrowed, and the callbacks capture this object, so both must outlive the run
    // that uses them.
    CZQObForm& form;
    QMap<int, Invoice> docs;
    // Points into docs, which therefore must not lose this entry during a run. It is null before
    // the first document and after a refused one, and then table and header values stay empty.
    const Invoice* current = nullptr;
    // Keys in the order the form asked for them, refused ones included; this shows whether a
    // document is opened twice.
    QList<int> opened;
    QStringList tablesAsked;
    // The form's position at the moment it asks for the page number text. doc is the index among
    // the announced documents and page counts from 0 within the document, while curPage counts
    // from 1 over the pages of the whole run.
    struct PageSeen {
        int doc, page, curPage;
        bool last;
        // Needed to compare whole QLists of pages with EXPECT_EQ.
        bool operator==(const PageSeen& o) const
        {
            return doc == o.doc && page == o.page && curPage == o.curPage && last == o.last;
        }
    };
    QList<PageSeen> pages;

    explicit Printer(CZQObForm& f) : form(f) {}

    // The form writes its page count back into the argument; here that lands in the local copy and
    // is dropped, so tests read GetTotalPages instead.
    void announce(int key, int pages = 0)
    {
        // operator[] adds an empty invoice for an unknown key, which the document callback would
        // then accept. A key meant to be refused has to be announced straight on the form.
        const int lines = int(docs[key].lines.size());
        form.AddDocProperty(pages, key, lines);
    }

    CZQObForm::Callbacks callbacks()
    {
        CZQObForm::Callbacks cb;
        // Returning false refuses the document. current is cleared in the same step, so nothing of
        // the previous document can be printed under the refused key.
        cb.document = [this](int key) {
            opened << key;
            current = docs.contains(key) ? &docs[key] : nullptr;
            return current != nullptr;
        };
        cb.table = [this](CZQTableItem* item, const QString& name) {
            tablesAsked << name;
            // A table this printer does not know is left without rows, and the answer is still
            // true.
            if (name != QLatin1String("MAIN_DETAIL") || !current)
                return true;
            int no = 0;
            for (const Line& l : current->lines) {
                ++no;
                // Cells are chosen by the column's variable and not by position, so the same
                // callback fills the seven columns of the invoice and the three of the text form.
                // A variable not listed here leaves its cell blank.
                for (int c = 0; c < item->GetColSize(); ++c) {
                    const QString v = item->GetColVariable(c);
                    // The row number goes in as an integer, the other values as text.
                    if (v == QLatin1String("NO")) item->InsertData(v, no);
                    else if (v == QLatin1String("ITEMCODE")) item->InsertData(v, l.code);
                    else if (v == QLatin1String("ITEMNAME")) item->InsertData(v, l.name);
                    else if (v == QLatin1String("QTY")) item->InsertData(v, l.qty);
                    else if (v == QLatin1String("UNITCODE")) item->InsertData(v, l.unit);
                    else if (v == QLatin1String("PRICE")) item->InsertData(v, l.price);
                    else if (v == QLatin1String("AMOUNT")) item->InsertData(v, l.amount);
                }
                // Closes the row just filled; without it the next line's cells would go into the
                // same row.
                item->AddNewRow();
            }
            return true;
        };
        cb.text = [this](const QString& variable, int page) -> QString {
            QString name = variable;
            // PAGE_1 doubles as the probe: the tests' forms have it on each page, so one request
            // records one page. The index counts from 0, so page 0 of 2 prints "Page 1/2".
            if (name == QLatin1String("PAGE_1")) {
                pages << PageSeen{form.GetCurDocIndex(), page, form.GetCurPage(), form.IsEndPageOfCurDoc()};
                return QStringLiteral("Page %1/%2").arg(page + 1).arg(form.GetCurDocPageCount());
            }
            // Names the following page in the reader's count: on index 0 the next page is number
            // 2, hence the added 2. The last page gets an empty text.
            if (name == QLatin1String("PAGE_2"))
                return form.IsEndPageOfCurDoc() ? QString() : QStringLiteral("Continued on page %1").arg(page + 2);
            // A '$' before the name keeps a value for the document's last page. $TOTALAMOUNT is
            // empty on page 1 of 2, and on page 2 it is looked up as TOTALAMOUNT.
            if (name.startsWith(QLatin1Char('$'))) {
                if (!form.IsEndPageOfCurDoc())
                    return QString();
                name = name.mid(1);
            }
            // A variable the header does not hold gives an empty text and no failure.
            return current ? current->header.value(name) : QString();
        };
        return cb;
    }
};

class PrintFormTest : public ::testing::Test {
protected:
    // Without a directory each path below would point nowhere, so the test stops before its body
    // runs.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes a form file into the test's directory and returns its full path. A second call with
    // the same name replaces the first file.
    QString writeForm(const QString& name, const QByteArray& text) const
    {
        QFile f(path(name));
        // EXPECT is used because a fatal assertion cannot return from a function that has a
        // result. The file is closed when f leaves scope, so its bytes are written before a form
        // reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    // Made anew for each test and removed with the fixture, so files of one test are not seen by
    // the next.
    QTemporaryDir m_dir;
};

} // namespace

// Fifteen lines on a form of 12 rows: items 1 to 12 belong on the first page and 13 to 15 on the
// second.
TEST_F(PrintFormTest, PdfHoldsThaiAndEnglishValuesAndLongTableContinuesOnPageTwo)
{
    CZQObForm form;
    ASSERT_EQ(form.GetFileData(kInvoiceForm), 1) << form.GetLoadError().toStdString();
    // Stops here if the shipped form gets another number of rows, since the items looked for on
    // each page below depend on 12.
    ASSERT_EQ(form.GetItemPerPage(), 12);
    Printer pr(form);
    pr.docs[1] = makeInvoice(QStringLiteral("IV6912-0007"), 15);
    pr.announce(1);
    EXPECT_EQ(form.GetTotalPages(), 2);

    const QString pdf = path(QStringLiteral("invoice.pdf"));
    ASSERT_EQ(form.PrintToPdf(pdf, pr.callbacks()), 2);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << pages.join(QStringLiteral("\n----\n")).toStdString();

    // The header has to be repeated on each page. Texts with SARA AM go through has(); the others
    // survive the PDF's text layer unchanged and are searched directly.
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(has(page, QStringLiteral("บริษัท ทดสอบ จำกัด")));
        EXPECT_TRUE(page.contains(QStringLiteral("Test Trading")));
        EXPECT_TRUE(page.contains(QStringLiteral("สมใจ")));
        EXPECT_TRUE(page.contains(QStringLiteral("Somjai Shop")));
        EXPECT_TRUE(page.contains(QStringLiteral("IV6912-0007")));
        EXPECT_TRUE(has(page, QStringLiteral("ใบกำกับภาษี")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ITEM001")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ITEM012")));
    // Together with the check for ITEM012 this pins the break exactly between the twelfth and the
    // thirteenth row.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("ITEM013")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1/2")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Continued on page 2")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("1,234.50"))) << "totals belong to the last page";

    EXPECT_TRUE(pages[1].contains(QStringLiteral("ITEM013")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ITEM015")));
    // A row must not be repeated at the top of the next page.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("ITEM012")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("แถว15")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2/2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1,234.50")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Continued on page")));
}

// A run with nothing to print opens no page on the device: no blank sheet
// comes out of the printer, no empty page into the file. A text wider than
// its field or its column prints whole, in a smaller size, not cut at both ends.
TEST_F(PrintFormTest, ARunOfNothingOpensNoPageAndAWideTextPrintsWhole)
{
    CZQObForm form;
    // All margins are 0, so positions in the form are positions on the sheet and the word boxes
    // below can be compared with 0 and 12 mm directly. The field and the table's only column are
    // both 12 mm wide and start at the left edge.
    ASSERT_EQ(form.GetFileData(writeForm(QStringLiteral("narrow.wfm"),
                                         "ZQFORM 1\nPAGE A4 PORTRAIT\nMARGINS 0 0 0 0\nFONT f \"Garuda\" 10\nFIELD 0 0 12 6 f C UNITNAME\n"
                                         "TABLE T 0 10 6 2 f GRID\n  COLUMN UNITNAME 0 12 C\nEND\n")),
              1)
        << form.GetLoadError().toStdString();
    // Both callbacks hold this by reference, so the same pair gives nothing in the first run and
    // one row with text in the second.
    int rows = 0;
    CZQObForm::Callbacks cb;
    cb.table = [&rows](CZQTableItem* item, const QString&) {
        for (int r = 0; r < rows; ++r) {
            item->InsertData(QStringLiteral("UNITNAME"), QStringLiteral("Bag 25 kg"));
            item->AddNewRow();
        }
        return true;
    };
    cb.text = [&rows](const QString&, int) { return rows ? QStringLiteral("Bag 25 kg") : QString(); };
    int pages = 0;
    // Announces a document with neither pages nor lines. The document exists, yet the run has no
    // page to print.
    form.AddDocProperty(pages, 0, 0);
    const QString nothing = path(QStringLiteral("nothing.pdf"));
    {
        // The writer is closed by the end of this block, so whatever it would put into the file is
        // there before the file is read.
        QPdfWriter pdf(nothing);
        EXPECT_EQ(form.PrintToDevice(&pdf, cb), 0);
    }
    EXPECT_TRUE(ZQPdfPages(nothing).isEmpty()) << "a page was opened for nothing";

    // Takes the first document out; otherwise the second run would hold two.
    form.RemoveAllDocs();
    rows = 1;
    pages = 1;
    form.AddDocProperty(pages, 0, 1);
    const QString one = path(QStringLiteral("one.pdf"));
    ASSERT_EQ(form.PrintToPdf(one, cb), 1);
    const QStringList text = ZQPdfPages(one);
    ASSERT_EQ(text.size(), 1);
    // Once from the field and once from the single table row.
    EXPECT_EQ(text[0].count(QStringLiteral("Bag 25 kg")), 2) << text[0].toStdString();
    // Every word of it inside the 12 mm of its field and of its column.
    QProcess words;
    // With -bbox pdftotext gives each word with its rectangle in points, which shows where the
    // text landed and not only that it is there.
    words.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), one, QStringLiteral("-")});
    // Also false when the program cannot be started, so a machine without pdftotext fails here and
    // not in the count below.
    ASSERT_TRUE(words.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
    // Captures the left edge, the right edge and the word itself. The vertical positions are
    // matched but not kept, as only the width is checked.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    // Millimetres to points: 12 * 72 / 25.4 is about 34.02. The check below allows half a point
    // more for rounding.
    const double right = 12 * 72 / 25.4;
    int seen = 0;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto w = m.next();
        ++seen;
        EXPECT_GE(w.captured(1).toDouble(), 0.0) << w.captured(3).toStdString() << " begins left of its place";
        EXPECT_LE(w.captured(2).toDouble(), right + 0.5) << w.captured(3).toStdString() << " ends right of its place";
    }
    // "Bag 25 kg" is three words and prints twice. The count also keeps the loop from passing when
    // the pattern matches nothing.
    EXPECT_EQ(seen, 6) << boxes.toStdString();
}

// The announced count is a lower limit: the rows the table callback delivers decide how far the
// document runs.
TEST_F(PrintFormTest, RowsBeyondTheAnnouncedPagesAreNotLeftOff)
{
    CZQObForm form;
    ASSERT_TRUE(form.GetFileData(kInvoiceForm));
    Printer pr(form);
    pr.docs[5] = makeInvoice(QStringLiteral("IV-5"), 30);
    int pages = 1; // the caller counted too few lines
    // With no line count to correct it, the 1 given by the caller stands until the table is
    // filled.
    form.AddDocProperty(pages, 5, 0);
    EXPECT_EQ(pages, 1);

    const QString pdf = path(QStringLiteral("more.pdf"));
    // Thirty rows at 12 a page need 12 + 12 + 6, so two pages are added to the one announced.
    ASSERT_EQ(form.PrintToPdf(pdf, pr.callbacks()), 3);
    const QStringList text = ZQPdfPages(pdf);
    ASSERT_EQ(text.size(), 3);
    EXPECT_TRUE(text[2].contains(QStringLiteral("ITEM025")));
    EXPECT_TRUE(text[2].contains(QStringLiteral("ITEM030")));
    // By the last page the document's own total has grown to 3 as well.
    EXPECT_TRUE(text[2].contains(QStringLiteral("Page 3/3")));
}

TEST_F(PrintFormTest, DocumentsPrintInOrderWithTheirOwnPagesWhicheverDriverRuns)
{
    // Two invoices of 15 and 3 lines: 2 pages and 1 page; a key with no
    // document (the callback refuses it) prints nothing.
    using Seen = Printer::PageSeen;
    // Index 1, the refused key 8, is missing, but it does not shift the run's count: the third
    // invoice in the list prints as page 3 although key 8 had one page announced before it.
    const QList<Seen> expected = {{0, 0, 1, false}, {0, 1, 2, true}, {2, 0, 3, true}};
    // The same documents go once through PrintToPdf and once through a loop like that of a print
    // framework, and both must ask the same things in the same order.
    for (const bool pageByPage : {false, true}) {
        SCOPED_TRACE(pageByPage ? "page by page" : "whole run");
        CZQObForm form;
        ASSERT_TRUE(form.GetFileData(kInvoiceForm));
        Printer pr(form);
        pr.docs[7] = makeInvoice(QStringLiteral("IV-7"), 15);
        pr.docs[9] = makeInvoice(QStringLiteral("IV-9"), 3);
        pr.announce(7);
        int none = 1;
        // Key 8 is announced with a page and a line but has no entry in docs, so the callback
        // turns it down.
        form.AddDocProperty(none, 8, 1);
        pr.announce(9);
        // The announced sum is 2 + 1 + 1. It still counts the refused document, so one page fewer
        // is printed than the total says.
        EXPECT_EQ(form.GetTotalPages(), 4);
        const CZQObForm::Callbacks cb = pr.callbacks();

        int printed = 0;
        if (!pageByPage) {
            printed = form.PrintToPdf(path(QStringLiteral("two.pdf")), cb);
        } else {
            QPdfWriter pdf(path(QStringLiteral("two.pdf")));
            // Declared after the writer, so the painter is destroyed first and ends its work while
            // the device still exists.
            QPainter p(&pdf);
            CZQPrintInfo info;
            form.OnPrepareFormPrinting(info);
            EXPECT_EQ(info.m_nMaxPage, 4);
            // The form ends this loop by clearing m_bContinuePrinting. Going by m_nMaxPage would
            // be one page too far, since 4 were announced and 3 print; only pages that PrintForm
            // reports as printed are counted.
            for (info.m_nCurPage = 1; info.m_bContinuePrinting; ++info.m_nCurPage) {
                form.OnPrepareDC(p, info);
                if (form.PrintForm(p, info, cb))
                    ++printed;
            }
        }
        EXPECT_EQ(printed, 3);
        // Each document is opened once, in the order announced, even the one with two pages.
        EXPECT_EQ(pr.opened, (QList<int>{7, 8, 9}));
        // Two requests for three pages: a table is asked for once per accepted document, and the
        // refused one is not asked for its table at all.
        EXPECT_EQ(pr.tablesAsked, (QStringList{QStringLiteral("MAIN_DETAIL"), QStringLiteral("MAIN_DETAIL")}));
        EXPECT_EQ(pr.pages, expected);
    }
}

// A preview may ask for pages in any order, so a page must come out the same when it is reached by
// going back.
TEST_F(PrintFormTest, GoingBackToAnEarlierPageReplaysTheRun)
{
    CZQObForm form;
    ASSERT_TRUE(form.GetFileData(kInvoiceForm));
    Printer pr(form);
    pr.docs[1] = makeInvoice(QStringLiteral("IV-1"), 30);
    pr.announce(1);
    const auto cb = pr.callbacks();
    QPdfWriter pdf(path(QStringLiteral("back.pdf")));
    QPainter p(&pdf);
    CZQPrintInfo info;
    form.OnPrepareFormPrinting(info);
    // Page 3 first makes the form pass over two pages, 1 then makes it start again, and 2 goes
    // forward as usual.
    for (const int page : {3, 1, 2}) {
        info.m_nCurPage = page;
        ASSERT_TRUE(form.PrintForm(p, info, cb));
        // GetCurDocPage counts from 0, m_nCurPage from 1.
        EXPECT_EQ(form.GetCurDocPage(), page - 1);
        EXPECT_EQ(form.IsEndPageOfCurDoc(), page == 3);
    }
    // Thirty lines fill 3 pages. Asking for a fourth prints nothing and tells the driver to stop.
    info.m_nCurPage = 4;
    EXPECT_FALSE(form.PrintForm(p, info, cb));
    EXPECT_FALSE(info.m_bContinuePrinting);
}

TEST_F(PrintFormTest, PagesOfADocumentFollowItsLinesAndTheFormsItems)
{
    // pagesIn is what the caller passes, pagesOut what AddDocProperty leaves in the same variable.
    struct Case {
        int pagesIn, lines, pagesOut;
    };
    // The results fit the larger of the caller's count and the lines divided by 12, rounded up.
    // {1, 13} needs 2 pages and is raised, {3, 5} needs 1 and keeps 3, and {-2, 0} comes back as
    // 0. The pair 12 and 13 tests the step to a second page.
    const Case cases[] = {{0, 0, 0}, {0, 12, 1}, {0, 13, 2}, {1, 13, 2}, {3, 5, 3}, {-2, 0, 0}, {0, 25, 3}};
    for (const Case& c : cases) {
        // A new form for each case, because the total runs over all documents announced to one
        // form.
        CZQObForm form;
        ASSERT_TRUE(form.GetFileData(kInvoiceForm));
        int pages = c.pagesIn;
        form.AddDocProperty(pages, 1, c.lines);
        EXPECT_EQ(pages, c.pagesOut) << "pages " << c.pagesIn << ", lines " << c.lines;
        EXPECT_EQ(form.GetTotalPages(), c.pagesOut);
    }
}

TEST_F(PrintFormTest, BrokenOrMissingFormFilesFailToLoadAndSaySo)
{
    struct Case {
        const char* name;
        QByteArray text; // empty: no file at all
        const char* reason;
    };
    // Two valid lines, so the statement a case adds is the third line of the file and a column
    // after a TABLE is the fourth. The line numbers in the reasons are counted from this.
    const QByteArray font = "ZQFORM 1\nFONT f \"Garuda\" 10\n";
    // Each reason is a part of the load error, enough to show that the file was refused for the
    // intended cause. The case "empty" does have a file, holding just a blank line and a comment.
    const Case cases[] = {
        {"missing", QByteArray(), "cannot open"},
        {"empty", QByteArray("\n# nothing\n"), "empty"},
        {"no header", QByteArray("PAGE A4\n"), "ZQFORM 1"},
        {"unknown statement", font + "PICTURE 1 2 3 4\n", "line 3"},
        {"variable made to reach a statement", font + "FIELD 0 0 10 5 f L DOCNO';DROP\n", "bad variable name"},
        {"quoted variable", font + "FIELD 0 0 10 5 f L \"DOC NO\"\n", "bad variable name"},
        {"column variable with brackets", font + "TABLE T 0 0 5 10 f\nCOLUMN A(1) 0 10 L\nEND\n", "line 4"},
        {"unknown font", font + "TEXT 0 0 10 5 g L \"x\"\n", "unknown font"},
        {"unclosed table", font + "TABLE T 0 0 5 10 f\nCOLUMN A 0 10 L\n", "not closed"},
        {"table without columns", font + "TABLE T 0 0 5 10 f\nEND\n", "no columns"},
        {"unclosed quote", font + "TEXT 0 0 10 5 f L \"open\n", "line 3"},
        {"bad number", font + "BOX 0 zero 10 5\n", "line 3"},
        {"zero rows per page", font + "TABLE T 0 0 5 0 f\nCOLUMN A 0 10 L\nEND\n", "line 3"},
        {"not UTF-8", QByteArray("ZQFORM 1\nTITLE \"\xff\xfe\"\n"), "UTF-8"},
    };
    // The lookup must give more than the bare key, or the check on the start of the message would
    // be satisfied by the key itself.
    const QString message = ZQRes(QStringLiteral("CANNOT_LOADFORM"));
    ASSERT_NE(message, QStringLiteral("CANNOT_LOADFORM")) << "the text of the key is shipped";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // none.wfm is never written, so the case without text asks for a file that does not exist.
        const QString file = c.text.isEmpty() ? path(QStringLiteral("none.wfm"))
                                              : writeForm(QStringLiteral("f.wfm"), c.text);
        CZQObForm form;
        EXPECT_EQ(form.GetFileData(file), 0);
        EXPECT_FALSE(form.IsLoaded());
        EXPECT_TRUE(form.GetLoadError().contains(QLatin1String(c.reason))) << form.GetLoadError().toStdString();
        EXPECT_EQ(form.GetItemPerPage(), 0);
        // -1 stands apart from 0, which a run with nothing to print returns. The form is turned
        // down before it needs a callback, so an empty set will do.
        EXPECT_EQ(form.PrintToPdf(path(QStringLiteral("x.pdf")), {}), -1);

        // A new scripted UI per case starts with an empty message list, so the count of 1 belongs
        // to this call of LoadOrReport.
        ZQScriptedUi ui;
        EXPECT_FALSE(form.LoadOrReport(file));
        ASSERT_EQ(ui.Messages().size(), 1);
        EXPECT_TRUE(ui.LastMessage().startsWith(message));
        // No dialog may appear beyond the one message.
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_F(PrintFormTest, ShippedFormIsFoundFromAFormFolderPathWithBackslashes)
{
    CZQObForm form;
    // The directory holds no invoice.wfm yet, so the name after the backslash has to be found
    // among the shipped forms. The backslash must be taken as a separator on systems where it is
    // an ordinary character too.
    ASSERT_TRUE(form.GetFileData(m_dir.path() + QStringLiteral("\\invoice.wfm")));
    EXPECT_EQ(form.Layout().title, QStringLiteral("ใบกำกับภาษี / Tax Invoice"));
    // Owned by the form; it is not used after the next load.
    const CZQTableItem* t = form.GetTable(QStringLiteral("MAIN_DETAIL"));
    ASSERT_NE(t, nullptr);
    // The seven are the variables the table callback fills, NO first and AMOUNT last.
    EXPECT_EQ(t->GetColSize(), 7);
    EXPECT_EQ(t->GetColVariable(0), QStringLiteral("NO"));
    EXPECT_EQ(t->GetColVariable(6), QStringLiteral("AMOUNT"));

    // A file of the folder wins over the shipped one.
    writeForm(QStringLiteral("invoice.wfm"), "ZQFORM 1\nFONT f \"Loma\" 9\nTABLE L 0 0 5 4 f\nCOLUMN X 0 9 R\nEND\n");
    ASSERT_TRUE(form.GetFileData(m_dir.path() + QStringLiteral("\\invoice.wfm")));
    EXPECT_EQ(form.GetItemPerPage(), 4);
}

TEST_F(PrintFormTest, TableItemBuildsRowsByColumnVariable)
{
    // Built without a form: a name and its column variables are enough.
    CZQTableItem t(QStringLiteral("T"), {QStringLiteral("NO"), QStringLiteral("Name"), QStringLiteral("AMOUNT")});
    EXPECT_EQ(t.GetColSize(), 3);
    EXPECT_EQ(t.GetColVariable(1), QStringLiteral("Name"));
    // An index past either end gives an empty string, so callers may probe without checking the
    // range.
    EXPECT_EQ(t.GetColVariable(3), QString());
    EXPECT_EQ(t.GetColVariable(-1), QString());

    // A number 0 must be kept as the text "0" and not be taken for an empty cell.
    t.InsertData(QStringLiteral("NO"), 0);
    t.InsertData(QStringLiteral("Name"), QStringLiteral("แรก"));
    // Variables are compared with their case: NAME is no column here, so the value is dropped and
    // Name keeps what it had.
    t.InsertData(QStringLiteral("NAME"), QStringLiteral("other case"));
    t.AddNewRow();
    // Closing a row without cells still makes a row, index 1, which prints as an empty line.
    t.AddNewRow(); // a blank line
    // Starts row 2 and leaves it open; it is counted and readable before AddNewRow closes it.
    t.InsertData(QStringLiteral("AMOUNT"), QStringLiteral("1.00"));
    EXPECT_EQ(t.GetRowCount(), 3) << "the row being built counts once it holds a cell";
    EXPECT_EQ(t.GetData(0, QStringLiteral("NO")), QStringLiteral("0"));
    EXPECT_EQ(t.GetData(0, QStringLiteral("Name")), QStringLiteral("แรก"));
    EXPECT_EQ(t.GetData(1, QStringLiteral("Name")), QString());
    EXPECT_EQ(t.GetData(2, QStringLiteral("AMOUNT")), QStringLiteral("1.00"));
    // Rows go, columns stay, so the item can be filled again for the next document.
    t.DeleteContents();
    EXPECT_EQ(t.GetRowCount(), 0);
    EXPECT_EQ(t.GetColSize(), 3);
}

TEST_F(PrintFormTest, PreviewAndPrintGoThroughTheGateway)
{
    CZQObForm form;
    ASSERT_TRUE(form.GetFileData(kInvoiceForm));
    Printer pr(form);
    pr.docs[1] = makeInvoice(QStringLiteral("IV-P"), 20);
    pr.announce(1);

    // Answers dialogs in the order they are queued, which is why each answer is set just before
    // the call that opens its dialog.
    ZQScriptedUi ui;
    // Stays -1 if the dialog holds no preview widget, so the check after the preview fails instead
    // of passing by chance.
    int previewPages = -1;
    ui.AnswerModal([&](QDialog* d) {
        auto* w = d->findChild<QPrintPreviewWidget*>();
        if (w) {
            // Makes the widget lay out its pages now; pageCount is read before the dialog is ever
            // shown.
            w->updatePreview();
            previewPages = w->pageCount();
        }
        return IDCANCEL;
    });
    // The result is the number of pages previewed, though the dialog was closed with cancel.
    EXPECT_EQ(form.PrintPreview(nullptr, pr.callbacks()), 2);
    EXPECT_EQ(previewPages, 2);

    const QString pdf = path(QStringLiteral("printed.pdf"));
    ZQAnswerPrinterToPdf(ui, pdf);
    EXPECT_EQ(form.Print(nullptr, pr.callbacks()), 2);
    const QStringList text = ZQPdfPages(pdf);
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[1].contains(QStringLiteral("ITEM020")));

    // The two runs before this have filled the list, and the check below is about the cancelled
    // one alone.
    pr.opened.clear();
    ui.AnswerModal(IDCANCEL);
    // Cancel returns 0, not -1: the form is loaded and nothing has failed.
    EXPECT_EQ(form.Print(nullptr, pr.callbacks()), 0);
    EXPECT_TRUE(pr.opened.isEmpty()) << "a cancelled print asks nothing of the form";

    // The chosen name has no ending; the export is expected to add ".pdf".
    ui.AnswerFile(path(QStringLiteral("exported")));
    EXPECT_EQ(form.ExportPdf(nullptr, pr.callbacks()), 2);
    EXPECT_EQ(ZQPdfPages(path(QStringLiteral("exported.pdf"))).size(), 2);

    // Four dialogs in all: the preview, two printer dialogs and the file choice.
    ASSERT_EQ(ui.Log().size(), 4u);
    EXPECT_EQ(ui.Log()[0].text, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(ui.Log()[1].text, QStringLiteral("QPrintDialog"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    // An answer left over would mean that a dialog was never opened.
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(PrintFormTest, PrinterDialogPageRangePrintsOnlyThosePages)
{
    struct Case {
        int from, to;
        QStringList firstItems; // the first line of each printed page
    };
    // Thirty lines make three pages, starting with items 1, 13 and 25. 0 to 0 stands for no range
    // and prints all of them; 3 to 9 ends at the last page there is.
    const Case cases[] = {
        {0, 0, {QStringLiteral("ITEM001"), QStringLiteral("ITEM013"), QStringLiteral("ITEM025")}},
        {2, 3, {QStringLiteral("ITEM013"), QStringLiteral("ITEM025")}},
        {3, 9, {QStringLiteral("ITEM025")}},
        {1, 1, {QStringLiteral("ITEM001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        CZQObForm form;
        ASSERT_TRUE(form.GetFileData(kInvoiceForm));
        Printer pr(form);
        pr.docs[1] = makeInvoice(QStringLiteral("IV-R"), 30);
        pr.announce(1);
        const QString pdf = path(QStringLiteral("range.pdf"));
        // Removes the file of the case before, which would otherwise be read again if this print
        // wrote none.
        QFile::remove(pdf);
        ZQScriptedUi ui;
        ZQAnswerPrinterToPdf(ui, pdf, c.from, c.to);
        // The result counts the pages printed, not those of the document: 2 to 3 gives 2.
        EXPECT_EQ(form.Print(nullptr, pr.callbacks()), c.firstItems.size());
        const QStringList text = ZQPdfPages(pdf);
        ASSERT_EQ(text.size(), c.firstItems.size());
        for (int i = 0; i < text.size(); ++i) {
            EXPECT_TRUE(text[i].contains(c.firstItems[i])) << i;
            // Leaving out earlier pages must not leave out the work they do, such as opening the
            // document.
            EXPECT_TRUE(text[i].contains(QStringLiteral("IV-R"))) << "each page has its document's header";
        }
    }
}

TEST_F(PrintFormTest, EveryShippedFormLoads)
{
    const QStringList files =
        QDir(QStringLiteral(":/forms")).entryList({QStringLiteral("*.wfm"), QStringLiteral("*.pft")}, QDir::Files);
    // These names guard the loop: with an empty or renamed resource folder it would run over
    // nothing and pass.
    ASSERT_TRUE(files.contains(QStringLiteral("invoice.wfm")));
    ASSERT_TRUE(files.contains(QStringLiteral("finishgoods.pft")));
    ASSERT_TRUE(files.contains(QStringLiteral("mstfom.wfm")));
    ASSERT_TRUE(files.contains(QStringLiteral("glslip.wfm")));
    ASSERT_TRUE(files.contains(QStringLiteral("serial.wfm")));
    for (const QString& f : files) {
        CZQObForm form;
        EXPECT_EQ(form.GetFileData(QStringLiteral(":/forms/") + f), 1) << f.toStdString() << ": "
                                                                      << form.GetLoadError().toStdString();
        // Each shipped form must have a table with rows, since the paging divides the lines by
        // this number.
        EXPECT_GT(form.GetItemPerPage(), 0) << f.toStdString();
        for (const ZQFormTable& t : form.Layout().tables)
            EXPECT_FALSE(t.columns.isEmpty());
    }
}

// Every fixed caption of every shipped drawn form prints whole: its text, in
// the form's font measured on the PDF device as the renderer draws it, fits
// its box (a caption carrying both languages is measured as one text).
TEST_F(PrintFormTest, EveryShippedCaptionFitsItsBox)
{
    // Nothing is painted on it; the writer serves as the device whose resolution the font metrics
    // are taken from.
    QPdfWriter pdf(path(QStringLiteral("m.pdf")));
    pdf.setResolution(600);
    // Device dots per millimetre, about 23.6 at 600 dpi. Form measures are in millimetres, so
    // boxes are multiplied by it and the reported widths divided.
    const double k = pdf.logicalDpiX() / 25.4;
    // Drawn forms only: a text-mode form has no fonts to measure, and its captions are held to the
    // grid when the form is loaded.
    const QStringList files = QDir(QStringLiteral(":/forms")).entryList({QStringLiteral("*.wfm")}, QDir::Files);
    ASSERT_TRUE(files.contains(QStringLiteral("billing.wfm")));
    for (const QString& f : files) {
        CZQObForm form;
        ASSERT_EQ(form.GetFileData(QStringLiteral(":/forms/") + f), 1) << f.toStdString();
        // Collects all captions of a form that do not fit, so one run names them all.
        QStringList cut;
        for (const ZQFormElement& e : form.Layout().elements) {
            if (e.kind != ZQFormElement::Text)
                continue;
            const QFontMetricsF m(ZQFormPrintFont(form.Layout(), e.font), &pdf);
            const QRectF box(0, 0, e.rect.width() * k, e.rect.height() * k);
            // A wrapping caption keeps to the width of its box by itself, so its height is what
            // can run over. Half a dot is allowed for rounding.
            if (e.wrap) {
                if (m.boundingRect(box, int(Qt::TextWordWrap), e.text).height() > box.height() + 0.5)
                    cut << QStringLiteral("\"%1\" wraps past its box").arg(e.text);
                continue;
            }
            // Without wrapping each line stands alone: the widest one decides, and measuring the
            // text as a whole would add the lines together.
            for (const QString& line : e.text.split(QLatin1Char('\n')))
                if (m.horizontalAdvance(line) > box.width())
                    cut << QStringLiteral("\"%1\" is %2 mm wide in a box of %3 mm")
                               .arg(line)
                               .arg(m.horizontalAdvance(line) / k, 0, 'f', 1)
                               .arg(e.rect.width());
        }
        EXPECT_TRUE(cut.isEmpty()) << f.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
    }
}

namespace {

// The places where something of a form prints over something else. What puts
// ink on the page: a fixed text or a field, anywhere in its box (a field's
// value may fill it whole, and each caption fits its own box, as the test
// above holds); a table, over its columns and down its rows of a page, and
// each column of a table in its own cells. Lines and boxes are the form's
// rules and frames, drawn around, under and between texts on purpose: they
// count only where one runs into a text's or field's box deeper than 1 mm
// from its edges, striking the text through. A field printed only on the
// last page of its document ('$') and one printed only before it (PAGE_2) may
// share a place. A text-mode form is held to the same on its grid of
// characters, where a later element would overwrite the earlier in the cells
// they share.
QStringList overlapsOf(const ZQFormLayout& layout)
{
    // When an element prints: on every page, on the last page of a document
    // only, or on the pages before it.
    enum When { Always, LastPage, BeforeLast };
    // text is false for a table, because rules between its rows and columns are part of its look
    // and are not reported.
    struct Ink {
        QRectF box;
        QString what;
        When when;
        bool text;
    };
    const QString unit = layout.textMode ? QStringLiteral("cells") : QStringLiteral("mm");
    // A place as the file writes it (a text-mode form counts from 1).
    const int from = layout.textMode ? 1 : 0;
    // Written in the order of the form file, x y width height, so a finding can be searched for in
    // the file. The layout counts cells from 0: a text at 20 1 is held at 19 0 and shown as 20 1
    // again.
    auto at = [&](const QRectF& r) {
        return QStringLiteral("(%1 %2 %3 %4)").arg(r.x() + from).arg(r.y() + from).arg(r.width()).arg(r.height());
    };
    QList<Ink> inks;
    // Lines as rectangles without width or height; frames are added as their four edges.
    QList<QRectF> rules;
    QStringList found;
    for (const ZQFormElement& e : layout.elements) {
        switch (e.kind) {
        case ZQFormElement::Text:
            inks << Ink{e.rect, QStringLiteral("text \"%1\" %2").arg(e.text.left(24), at(e.rect)), Always, true};
            break;
        case ZQFormElement::Field: {
            // The variable alone decides when a field counts as printed, by the same two marks the
            // text callback of Printer acts on.
            const When when = e.text.startsWith(QLatin1Char('$'))      ? LastPage
                              : e.text == QLatin1String("PAGE_2") ? BeforeLast
                                                                       : Always;
            inks << Ink{e.rect, QStringLiteral("field %1 %2").arg(e.text, at(e.rect)), when, true};
            break;
        }
        case ZQFormElement::Line:
            // A line may be given from right to left or upwards; the comparison below needs left
            // before right and top before bottom.
            rules << e.rect.normalized();
            break;
        case ZQFormElement::Box: {
            // Only the edges are ink. Taken as a filled area, a frame around a caption would be
            // reported as covering it.
            const QRectF b = e.rect.normalized();
            rules << QRectF(b.topLeft(), b.topRight()) << QRectF(b.bottomLeft(), b.bottomRight())
                  << QRectF(b.topLeft(), b.bottomLeft()) << QRectF(b.topRight(), b.bottomRight());
            break;
        }
        case ZQFormElement::Table: {
            const ZQFormTable& t = layout.tables.at(e.table);
            // Start values that the first column replaces. There is always one, as a table without
            // columns does not load.
            double left = 1e9, right = -1e9;
            for (int i = 0; i < t.columns.size(); ++i) {
                const ZQFormColumn& a = t.columns.at(i);
                left = std::min(left, a.x);
                right = std::max(right, a.x + a.w);
                for (int j = i + 1; j < t.columns.size(); ++j) {
                    const ZQFormColumn& b = t.columns.at(j);
                    // Width common to both columns, negative when there is a gap. For A from 0 to
                    // 50 and B from 45 to 65 it is 50 - 45 = 5.
                    const double shared = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                    // Columns that only touch share 0; the small margin keeps rounding in the sums
                    // from being reported.
                    if (shared > 0.01)
                        found << QStringLiteral("columns %1 and %2 of table %3 share %4 %5")
                                     .arg(a.variable, b.variable, t.name)
                                     .arg(shared)
                                     .arg(unit);
                }
            }
            // Column positions are relative to the table. The height is that of a full page of
            // rows, so 10 rows of 5 mm at y 40 reach down to 90 even if a document fills fewer.
            const QRectF rows(t.x + left, t.y, right - left, t.rowHeight * t.rowsPerPage);
            inks << Ink{rows, QStringLiteral("table %1 %2").arg(t.name, at(rows)), Always, false};
            break;
        }
        }
    }
    for (int i = 0; i < inks.size(); ++i) {
        const Ink& a = inks.at(i);
        // Starts after i, so a pair is reported once and nothing is compared with itself.
        for (int j = i + 1; j < inks.size(); ++j) {
            const Ink& b = inks.at(j);
            // These two never appear on the same page. Anything printed always is still compared
            // with both.
            if ((a.when == LastPage && b.when == BeforeLast) || (a.when == BeforeLast && b.when == LastPage))
                continue;
            const QRectF shared = a.box.intersected(b.box);
            if (shared.width() > 0.01 && shared.height() > 0.01)
                found << QStringLiteral("%1 and %2 share %3 by %4 %5").arg(a.what, b.what).arg(shared.width()).arg(shared.height()).arg(unit);
        }
        // A rule that runs into a text's box past a millimetre of its edges.
        const QRectF inside = a.box.adjusted(1, 1, -1, -1);
        if (!a.text || !inside.isValid())
            continue;
        // Compared by hand because QRectF::intersects is false for a rectangle without width or
        // height, which each rule here is.
        for (const QRectF& r : std::as_const(rules))
            if (r.left() < inside.right() && r.right() > inside.left() && r.top() < inside.bottom() && r.bottom() > inside.top())
                found << QStringLiteral("a rule %1 runs through %2").arg(at(r), a.what);
    }
    return found;
}

} // namespace

// Nothing of a shipped form prints on top of anything else (overlapsOf).
TEST_F(PrintFormTest, NothingOfAShippedFormPrintsOverAnythingElse)
{
    const QStringList files =
        QDir(QStringLiteral(":/forms")).entryList({QStringLiteral("*.wfm"), QStringLiteral("*.pft")}, QDir::Files);
    // Makes sure that both kinds of form are in the list before the loop is trusted to have seen
    // them.
    ASSERT_TRUE(files.contains(QStringLiteral("receipt.wfm")));
    ASSERT_TRUE(files.contains(QStringLiteral("stockbalance.pft")));
    for (const QString& f : files) {
        CZQObForm form;
        ASSERT_EQ(form.GetFileData(QStringLiteral(":/forms/") + f), 1) << f.toStdString();
        const QStringList found = overlapsOf(form.Layout());
        EXPECT_TRUE(found.isEmpty()) << f.toStdString() << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
    }
}

// What counts as printing over something else, and what does not, on small
// forms of each kind.
TEST_F(PrintFormTest, OverlapsAreFoundWhereInkMeetsInk)
{
    // The heads of the two kinds: positions after the first are millimetres from 0, after the
    // second cells from 1 on a grid of 40 by 10.
    const QByteArray drawn = "ZQFORM 1\nFONT f \"Garuda\" 9\n";
    const QByteArray text = "ZQTEXT 1\nSIZE 40 10\n";
    struct Case {
        const char* name;
        QByteArray form;
        QString found; // what the finding names; empty: nothing
    };
    // In the first case the upper field reaches to 5 and the lower begins at 4, hence 1 mm over
    // the full 60. The rule at 18.5 lies below its caption, which ends at 18, while the one at 14
    // crosses it. On the line printer a field of 20 cells from column 1 ends in column 20, where
    // "abc" starts. The Thai caption has 10 characters but takes 6 cells, so a field at column 7
    // is free of it.
    const Case cases[] = {
        {"a field 1 mm into the one below", drawn + "FIELD 0 0 60 5 f R PAGE_1\nFIELD 0 4 60 6 f L DOCDATE\n",
         QStringLiteral("field PAGE_1 (0 0 60 5) and field DOCDATE (0 4 60 6) share 60 by 1 mm")},
        {"boxes that touch", drawn + "FIELD 0 0 60 4 f R PAGE_1\nFIELD 0 4 60 6 f L DOCDATE\nTEXT 60 4 20 6 f L \"x\"\n",
         QString()},
        {"a title over the company's name", drawn + "FIELD 0 0 120 8 f L COMPANY_NAME\nTEXT 110 0 70 8 f R \"Receipt\"\n",
         QStringLiteral("share 10 by 8 mm")},
        {"a frame around a caption and a rule under it",
         drawn + "BOX 0 10 100 8\nTEXT 0 10 40 8 f C \"No.\"\nLINE 0 18.5 40 18.5\n", QString()},
        {"a rule through a caption", drawn + "TEXT 0 10 40 8 f C \"No.\"\nLINE 0 14 100 14\n",
         QStringLiteral("a rule (0 14 100 0) runs through text \"No.\"")},
        {"a frame's edge through a field", drawn + "BOX 20 0 50 20\nFIELD 0 5 40 6 f L DOCNO\n",
         QStringLiteral("runs through field DOCNO")},
        {"the total of the last page where the others say 'continued'",
         drawn + "FIELD 100 200 80 6 f R $TOTALAMOUNT\nFIELD 100 200 80 6 f R PAGE_2\n", QString()},
        {"a total on every page over 'continued'", drawn + "FIELD 100 200 80 6 f R TOTALAMOUNT\nFIELD 100 200 80 6 f R PAGE_2\n",
         QStringLiteral("field TOTALAMOUNT")},
        {"a caption in a table's rows", drawn + "TABLE T 0 40 5 10 f\nCOLUMN A 0 50 L\nEND\nTEXT 10 80 20 5 f L \"x\"\n",
         QStringLiteral("table T (0 40 50 50)")},
        {"two columns of a table", drawn + "TABLE T 0 40 5 10 f\nCOLUMN A 0 50 L\nCOLUMN B 45 20 R\nEND\n",
         QStringLiteral("columns A and B of table T share 5 mm")},
        {"a caption on a line printer's field", text + "FIELD 1 1 20 L COMPANY_NAME\nTEXT 20 1 \"abc\"\n",
         QStringLiteral("field COMPANY_NAME (1 1 20 1) and text \"abc\" (20 1 3 1) share 1 by 1 cells")},
        {"Thai marks take no cell of their own", text + "TEXT 1 1 \"วันที่นับ:\"\nFIELD 7 1 10 R DOCDATE\n", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQObForm form;
        // The text-mode cases use the same .wfm name: the first line of the file, not its ending,
        // makes the kind.
        ASSERT_EQ(form.GetFileData(writeForm(QStringLiteral("o.wfm"), c.form)), 1) << form.GetLoadError().toStdString();
        const QStringList found = overlapsOf(form.Layout());
        if (c.found.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
            continue;
        }
        // Exactly one, so an overlap is neither missed nor reported a second time under another
        // rule.
        ASSERT_EQ(found.size(), 1) << found.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(found.first().contains(c.found)) << found.first().toStdString();
    }
}

TEST_F(PrintFormTest, DefaultFormsOfADocumentTypeAreReadFromTheTable)
{
    // Holds what a hand-edited table may hold: a comment with a tab and a file name, a blank line,
    // spaces before a key and after a comma, and a key without files.
    const QString table = QStringLiteral("# comment\tignored.wfm\n"
                                         "SaleOrderConfig\tso.wfm, so2.wfm\n"
                                         "\n"
                                         "  GLJournalConfig\tjournal.wfm\n"
                                         "EmptyConfig\t\n");
    struct Case {
        const char* key;
        QStringList files;
    };
    // Keys match without regard to case. A comment line is no entry even when asked for by its
    // exact text, and the empty key does not match the blank line.
    const Case cases[] = {
        {"SaleOrderConfig", {QStringLiteral("so.wfm"), QStringLiteral("so2.wfm")}},
        {"saleorderconfig", {QStringLiteral("so.wfm"), QStringLiteral("so2.wfm")}},
        {"GLJournalConfig", {QStringLiteral("journal.wfm")}},
        {"EmptyConfig", {}},
        {"# comment", {}},
        {"", {}},
        {"NoSuchConfig", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZQDefaultFormFiles(QString::fromLatin1(c.key), table), c.files) << c.key;
    // Every default the program ships names a shipped form.
    QFile f(QStringLiteral(":/forms/defaults.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList shipped = ZQShippedFormFiles();
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Called without a table, the function reads the shipped one, so each key found in the
        // file is looked up the way the program does it.
        for (const QString& file : ZQDefaultFormFiles(line.section(QLatin1Char('\t'), 0, 0)))
            EXPECT_TRUE(shipped.contains(file)) << line.toStdString();
    }
}

TEST_F(PrintFormTest, ShippedFormsAreCopiedOnceAndTheUsersCopyIsKept)
{
    const QString folder = path(QStringLiteral("Forms"));
    const QStringList shipped = ZQShippedFormFiles();
    ASSERT_TRUE(shipped.contains(ZQDefaultSlipForm()));
    ASSERT_TRUE(shipped.contains(ZQDefaultSerialForm()));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Stands for a form the user has changed before the copying runs. Its title is how it is
    // recognised afterwards.
    QFile own(QDir(folder).filePath(QStringLiteral("invoice.wfm")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("ZQFORM 1\nTITLE \"mine\"\n");
    // Closed so that the content is on disk when the copying looks at the folder.
    own.close();
    // A name that is not shipped: it must not affect the number copied, but has to show up among
    // the choices.
    QFile extra(QDir(folder).filePath(QStringLiteral("Mine.wfm")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();

    // One fewer than shipped, because invoice.wfm is already there.
    EXPECT_EQ(ZQInstallShippedForms(folder), shipped.size() - 1);
    EXPECT_EQ(ZQInstallShippedForms(folder), 0) << "nothing is copied twice";
    CZQObForm form;
    ASSERT_TRUE(form.GetFileData(QDir(folder).filePath(QStringLiteral("invoice.wfm"))));
    EXPECT_EQ(form.Layout().title, QStringLiteral("mine")) << "the user's copy is not replaced";
    // Files in the Qt resources are read-only and QFile::copy carries the permissions over, so a
    // plain copy could not be opened for writing.
    QFile copied(QDir(folder).filePath(ZQDefaultSlipForm()));
    EXPECT_TRUE(copied.open(QIODevice::ReadWrite)) << "the copy can be edited";

    QStringList expected = shipped;
    expected << QStringLiteral("Mine.wfm");
    // The choices are sorted without regard to case, which puts Mine.wfm among the lower-case
    // names and not before them.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(ZQFormFileChoices(folder), expected);
    // Without a folder the shipped forms alone are offered.
    EXPECT_EQ(ZQFormFileChoices(QString()), shipped);
}

// A text-mode form: a small grid, a header with Thai, a table of three rows a
// page and a total on the last page only.
const QByteArray kTextForm = "ZQTEXT 1\n"
                             "TITLE \"Text invoice\"\n"
                             "SIZE 48 10\n"
                             "TEXT 1 1 \"ใบส่งของ\"\n"
                             "FIELD 20 1 16 R DOCNO\n"
                             "FIELD 37 1 12 R PAGE_1\n"
                             "FIELD 1 2 30 L AR_NAME\n"
                             "TABLE MAIN_DETAIL 4 3\n"
                             "  COLUMN NO 1 3 R\n"
                             "  COLUMN ITEMNAME 5 20 L\n"
                             "  COLUMN AMOUNT 26 8 R\n"
                             "END\n"
                             "TEXT 1 9 \"รวม\"\n"
                             "FIELD 26 9 23 R $TOTALAMOUNT\n";

TEST_F(PrintFormTest, TextFormPrintsEachValueInItsColumnsPageByPage)
{
    CZQObForm form;
    ASSERT_EQ(form.GetFileData(writeForm(QStringLiteral("inv.pft"), kTextForm)), 1) << form.GetLoadError().toStdString();
    EXPECT_TRUE(form.Layout().textMode);
    EXPECT_EQ(form.GetItemPerPage(), 3);
    Printer pr(form);
    pr.docs[1] = makeInvoice(QStringLiteral("IV-7"), 4);
    pr.announce(1);
    ASSERT_EQ(form.GetTotalPages(), 2);
    const QString file = path(QStringLiteral("inv.txt"));
    ASSERT_EQ(form.PrintToText(file, pr.callbacks()), 2);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A form feed stands between pages only. One after the last page would make a third, empty
    // piece and fail the count.
    const QStringList pages = QString::fromUtf8(f.readAll()).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    const QStringList one = pages[0].split(QLatin1Char('\n')), two = pages[1].split(QLatin1Char('\n'));
    // The form's 10 lines are all written, the empty ones too; a line feed at the very end may add
    // one more piece.
    ASSERT_GE(one.size(), 10);
    ASSERT_GE(two.size(), 10);
    // The column where a text starts on a line, counted as the printer counts:
    // Thai vowel and tone marks take none of their own.
    auto column = [](const QString& line, const QString& text) {
        // The index counts characters, so the part before the text is measured in cells and 1
        // added. With the Thai item name before it, the amount has a higher index than its column.
        const int at = int(line.indexOf(text));
        return at < 0 ? -1 : ZQTextCells(line.left(at)) + 1;
    };
    struct Case {
        const char* name;
        // Both count from 1, as the form file does.
        int page, line;
        QString text;
        int column; // where it starts; -1: not on that line
    };
    // A right-aligned value starts at its field's last column less its length plus 1. DOCNO covers
    // columns 20 to 35, so the 4 characters of IV-7 start at 32; the amount's column ends at 33,
    // so 20.00 starts at 29; the page number and the total end at 48 and start at 41.
    const Case cases[] = {
        {"fixed Thai text", 1, 1, QStringLiteral("ใบส่งของ"), 1},
        {"number ends at its field's right edge", 1, 1, QStringLiteral("IV-7"), 32},
        {"page of the document", 1, 1, QStringLiteral("Page 1/2"), 41},
        {"Thai and English name", 1, 2, QStringLiteral("ร้านสมใจ Somjai Shop"), 1},
        {"first line number", 1, 4, QStringLiteral("1"), 3},
        {"Thai item name", 1, 4, QStringLiteral("สินค้าแถว1 goods"), 5},
        {"amount after the Thai name, where its column starts", 1, 4, QStringLiteral("20.00"), 29},
        {"third line", 1, 6, QStringLiteral("สินค้าแถว3 goods"), 5},
        {"no total before the last page", 1, 9, QStringLiteral("1,234.50"), -1},
        {"fourth line on the next page", 2, 4, QStringLiteral("สินค้าแถว4 goods"), 5},
        {"second page", 2, 1, QStringLiteral("Page 2/2"), 41},
        {"total on the last page", 2, 9, QStringLiteral("1,234.50"), 41},
        {"no more lines", 2, 5, QStringLiteral("goods"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString& line = (c.page == 1 ? one : two).at(c.line - 1);
        EXPECT_EQ(column(line, c.text), c.column) << line.toStdString();
    }
    // No value may push a line past the 48 columns of SIZE.
    for (const QString& line : one + two)
        EXPECT_LE(ZQTextCells(line), 48) << line.toStdString();
}

TEST_F(PrintFormTest, TextFormPdfHoldsItsPagesAndThaiText)
{
    CZQObForm form;
    ASSERT_EQ(form.GetFileData(writeForm(QStringLiteral("inv.pft"), kTextForm)), 1) << form.GetLoadError().toStdString();
    Printer pr(form);
    // Four lines at 3 a page take two pages and the single line one more, so the second document
    // starts on the third page.
    pr.docs[1] = makeInvoice(QStringLiteral("IV-7"), 4);
    pr.docs[2] = makeInvoice(QStringLiteral("IV-8"), 1);
    pr.announce(1);
    pr.announce(2);
    const QString file = path(QStringLiteral("inv.pdf"));
    ASSERT_EQ(form.PrintToPdf(file, pr.callbacks()), 3);
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    struct Case {
        // Here the page is an index from 0 into the whole file.
        int page;
        QStringList present, absent;
    };
    // "1,234.50" is missing from the first page only, as the other two are each the last of their
    // document. The 1/1 on the third page shows that the count starts again for each document.
    const Case cases[] = {
        {0, {QStringLiteral("IV-7"), QStringLiteral("แถว1 goods"), QStringLiteral("Somjai"), QStringLiteral("1/2")},
         {QStringLiteral("1,234.50"), QStringLiteral("แถว4")}},
        {1, {QStringLiteral("IV-7"), QStringLiteral("แถว4 goods"), QStringLiteral("1,234.50"), QStringLiteral("2/2")},
         {QStringLiteral("แถว1")}},
        {2, {QStringLiteral("IV-8"), QStringLiteral("แถว1 goods"), QStringLiteral("1,234.50"), QStringLiteral("1/1")},
         {QStringLiteral("IV-7"), QStringLiteral("แถว2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        for (const QString& t : c.present)
            EXPECT_TRUE(has(pages[c.page], t)) << t.toStdString() << "\n" << pages[c.page].toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(has(pages[c.page], t)) << t.toStdString();
    }
    EXPECT_TRUE(has(pages[0], QStringLiteral("ใบส่งของ"))) << pages[0].toStdString();
    EXPECT_TRUE(has(pages[0], QStringLiteral("ร้านสมใจ"))) << pages[0].toStdString();
    // Positions in the order announced, not keys: the keys were 1 and 2.
    EXPECT_EQ(form.PrintedDocs(), (std::vector<int>{0, 1}));
}

TEST_F(PrintFormTest, TextFormsKeepToTheirGrid)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* reason;
    };
    // A grid of 40 columns and 10 lines; the limits in the cases below follow from it.
    const QByteArray head = "ZQTEXT 1\nSIZE 40 10\n";
    const Case cases[] = {
        {"a font", head + "FONT f \"Garuda\" 10\n", "not part of a text-mode form"},
        {"a box", head + "BOX 0 0 10 10\n", "not part of a text-mode form"},
        {"a field past the last column", head + "FIELD 35 1 10 L DOCNO\n", "outside"},
        {"a text past the last column", head + "TEXT 38 1 \"ABCD\"\n", "outside"},
        {"a field below the last line", head + "FIELD 1 11 5 L DOCNO\n", "outside"},
        {"a table running off the page", head + "TABLE T 8 5\nCOLUMN A 1 5 L\nEND\n", "outside"},
        {"a column past the last column", head + "TABLE T 1 5\nCOLUMN A 38 5 L\nEND\n", "outside"},
        {"column 0", head + "FIELD 0 1 5 L DOCNO\n", "bad position"},
        {"a wrapping field", head + "FIELD 1 1 5 LW DOCNO\n", "bad alignment"},
        {"a text not quoted", head + "TEXT 1 1 ABC\n", "quoted text"},
        {"a drawn form's field", head + "FIELD 0 0 10 5 f L DOCNO\n", "FIELD takes"},
        {"a grid size on a drawn form", "ZQFORM 1\nSIZE 80 66\n", "SIZE takes"},
        {"a fraction of a line", head + "TABLE T 1.5 3\nCOLUMN A 1 5 L\nEND\n", "bad table line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQObForm form;
        EXPECT_EQ(form.GetFileData(writeForm(QStringLiteral("t.pft"), c.text)), 0);
        EXPECT_TRUE(form.GetLoadError().contains(QLatin1String(c.reason))) << form.GetLoadError().toStdString();
    }
    // A drawn form prints no text pages.
    CZQObForm drawn;
    ASSERT_EQ(drawn.GetFileData(kInvoiceForm), 1);
    // The form is loaded, so -1 here means that the output does not suit this kind of form. No
    // callback is needed for that answer.
    EXPECT_EQ(drawn.PrintToText(path(QStringLiteral("d.txt")), {}), -1);
}

TEST(TextFormCells, ValuesAreCutAndAlignedByTheColumnsTheyTake)
{
    struct Case {
        QString text;
        int width, align;
        QString fitted;
    };
    // Centring puts the odd space on the right: 3 spare cells become 1 and 2. A text too long
    // loses its end even when it is right-aligned. The second Thai word shows that SARA AM takes a
    // cell while the tone mark does not, so three cells hold four characters. A line break becomes
    // a space, as it would break the grid.
    const Case cases[] = {
        {QStringLiteral("abc"), 5, Qt::AlignLeft, QStringLiteral("abc  ")},
        {QStringLiteral("abc"), 5, Qt::AlignRight, QStringLiteral("  abc")},
        {QStringLiteral("abc"), 6, Qt::AlignHCenter, QStringLiteral(" abc  ")},
        {QStringLiteral("abcdef"), 3, Qt::AlignRight, QStringLiteral("abc")},
        {QStringLiteral("ที่นี่"), 5, Qt::AlignLeft, QStringLiteral("ที่นี่   ")},
        {QStringLiteral("น้ำใจดี"), 3, Qt::AlignLeft, QStringLiteral("น้ำใ")},
        {QStringLiteral("a\nb"), 3, Qt::AlignLeft, QStringLiteral("a b")},
        {QStringLiteral("x"), 0, Qt::AlignLeft, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ZQTextFit(c.text, c.width, c.align), c.fitted);
        // The result always fills the width exactly, cut or padded, which keeps the columns after
        // it in their place.
        EXPECT_EQ(ZQTextCells(ZQTextFit(c.text, c.width, c.align)), c.width);
    }
    // Six characters, of which only the two consonants take a cell.
    EXPECT_EQ(ZQTextCells(QStringLiteral("ที่นี่")), 2);
}

TEST(TextFormDefaults, ADocumentTypeOffersTheShippedFormsOfTheKindItPrints)
{
    // One document type lists forms of both kinds. The flag picks the drawn one when false and the
    // text-mode one when true.
    EXPECT_EQ(ZQDefaultFormFilesOfKind(QStringLiteral("ICFinishGoodConfig"), false), QStringList{QStringLiteral("finishgoods.wfm")});
    EXPECT_EQ(ZQDefaultFormFilesOfKind(QStringLiteral("ICFinishGoodConfig"), true), QStringList{QStringLiteral("finishgoods.pft")});
    EXPECT_TRUE(ZQDefaultFormFilesOfKind(QStringLiteral("NoSuchConfig"), true).isEmpty());
}
