// Print runs of an entry form as a clerk starts them: the print dialog with its
// form, range and kinds, the run over the documents of the range to the
// printer, the preview or a PDF file, and the print log of what was printed,
// on both engines. The printed text is read back with pdftotext.

#include "CBMergeEdit.h"
#include "CMyBaseDBFormView.h"
#include "CSelectBillFormDlg.h"
#include "CZQObForm.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQFrameworkHelpers.h"
#include "ZQLocalDb.h"
#include "ZQTestDb.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

namespace {

// SetUp() runs these one statement at a time. IsCancel and PrintCount both default to 0. insert()
// never sets PrintCount, so a new document counts as not yet printed until a test or
// UpdatePrintLog() changes it.
const char* const kDdl[] = {
    "CREATE TABLE TestPrintDoc (DocNo TEXT, DocDate TEXT, ArName TEXT, Amount DOUBLE PRECISION,"
    " IsCancel INTEGER DEFAULT 0, PrintCount INTEGER DEFAULT 0)",
    "CREATE TABLE TestPrintDocSub (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, ItemName TEXT,"
    " Qty DOUBLE PRECISION, SerialNo TEXT)",
};

// Five lines a page; the amount in words only on a document's last page.
const QByteArray kDocForm = R"(ZQFORM 1
TITLE "เอกสารทดสอบ"
PAGE A4 PORTRAIT
FONT f "Garuda" 10
FIELD 0 0 90 6 f L DOCNO
FIELD 100 0 80 6 f R PAGE_1
FIELD 0 8 120 6 f L ARNAME
FIELD 120 8 60 6 f R #DOCNO
FIELD 0 16 120 6 f L AMOUNT_TEXT
FIELD 0 24 120 6 f L $AMOUNT_WORD
FIELD 120 24 60 6 f R PAGE_2
TABLE MAIN_DETAIL 0 40 7 5 f GRID
  COLUMN NO 0 10 C
  COLUMN ITEMCODE 10 40 L
  COLUMN ITEMNAME 50 90 L
  COLUMN QTY 140 30 R
END
)";

// The fixed text SLIP OF does not occur in the document form, so a test can tell from the PDF
// which of the two files was printed. SLIP_TABLE gets no rows, because TableData() fills
// MAIN_DETAIL only.
const QByteArray kSlipForm = R"(ZQFORM 1
TITLE "Slip"
FONT f "Garuda" 10
TEXT 0 0 60 6 f L "SLIP OF"
FIELD 60 0 60 6 f L DOCNO
TABLE SLIP_TABLE 0 10 7 10 f
  COLUMN ACCOUNTCODE 0 40 L
END
)";

// A document form over the test tables, printing as the document forms do.
class PrintTestForm : public CMyBaseDBFormView {
public:
    // The number 9301 comes back in UpdatePrintLog() and in the filter of printLogRows(). The
    // three must stay equal, or the log rows are written but not counted.
    PrintTestForm() : CMyBaseDBFormView(9301)
    {
        // Must match the TransKey that the fixture's config() writes. With another key the form
        // would open without the settings the tests prepare.
        SetConfigKey(QStringLiteral("TestPrintConfig"));
        SetMainTable(QStringLiteral("TestPrintDoc"));
        SetKeyField(QStringLiteral("DocNo"));
        SetLineTable(QStringLiteral("TestPrintDocSub"));
    }
    QStringList tablesAsked; // "kind:table:docNo"

    // Fills the rows of one table of the form for the document being printed. Only MAIN_DETAIL
    // gets rows. For any other table it still answers 1 and leaves the table empty.
    int TableData(CZQTableItem* item, const QString& table) override
    {
        // The number comes from the rowset of the run, not from the record loaded in the form. A
        // run over A1 to A3 started while A2 is loaded therefore gets the lines of each document
        // in turn.
        const QString docNo = PrintRowset().GetFieldValue("DocNo");
        tablesAsked << QStringLiteral("%1:%2:%3").arg(int(PrintKind())).arg(table, docNo);
        if (table != QLatin1String("MAIN_DETAIL"))
            return 1;
        CQRowset rs(DataSource());
        // Ordering by LineNumber decides which items fall on which page. The expected first item
        // of a second page, such as A2-L6, depends on it.
        rs.Open(QStringLiteral("SELECT * FROM TestPrintDocSub WHERE DocNo = ? ORDER BY LineNumber"), {docNo});
        int no = 0;
        // Open() already stands on the first row, so FetchRow() comes only after the body has run.
        // An empty result skips the loop and adds no rows.
        for (bool row = !rs.IsEOF(); row; row = rs.FetchRow()) {
            item->InsertData(QStringLiteral("NO"), ++no);
            item->InsertData(QStringLiteral("ITEMCODE"), rs.GetFieldValue("ItemCode"));
            item->InsertData(QStringLiteral("ITEMNAME"), rs.GetFieldValue("ItemName"));
            item->InsertData(QStringLiteral("QTY"), rs.GetFieldValueDoubleSTR(QStringLiteral("Qty"), 2));
            item->AddNewRow();
            // A serial number takes a table row of its own with only the name column filled, and
            // it does not advance NO. At five rows a page, three items with serials make six rows
            // and spill onto a second page. The page counts expected below hold because the runs
            // leave the serial kind unticked.
            if (IsPrintSerial() && !rs.GetFieldValue("SerialNo").isEmpty()) {
                item->InsertData(QStringLiteral("ITEMNAME"), QStringLiteral("S/N ") + rs.GetFieldValue("SerialNo"));
                item->AddNewRow();
            }
        }
        return 1;
    }
    // The argument comes in as the variable's name and goes out as the text to print. AMOUNT_TEXT
    // is given on every page, while AMOUNT_WORD becomes Total-of- plus the number when lastPage is
    // set and an empty string otherwise. The empty string matters, since an untouched argument
    // would still hold the name.
    int GetFormData(QString& variable, int lastPage) override
    {
        if (variable == QLatin1String("AMOUNT_TEXT"))
            variable = QStringLiteral("Amount ") + PrintRowset().GetFieldValueDoubleSTR(QStringLiteral("Amount"), 2);
        else if (variable == QLatin1String("AMOUNT_WORD"))
            variable = lastPage ? QStringLiteral("Total-of-") + PrintRowset().GetFieldValue("DocNo") : QString();
        return 1; // any other name is left as it is
    }
    // Called with the first and last number of what was printed. It notes the call, raises
    // PrintCount for the numbers in between and adds one log book row. The tests expect a call for
    // each document with both ends equal, such as A1-A1. A wider span would also raise cancelled
    // documents such as A2X, because BETWEEN does not look at IsCancel.
    void UpdatePrintLog(const QString& from, const QString& to) override
    {
        logged << from + QLatin1Char('-') + to;
        DataSource().Execute(
            QStringLiteral("UPDATE TestPrintDoc SET PrintCount = PrintCount + 1 WHERE DocNo BETWEEN ? AND ?"), {from, to});
        AddUserLogBook(QStringLiteral("PRINTFORM"), 0, LOGBOOK_PRINT, 9301, QString(), from, 0);
    }
    // One entry for each call of UpdatePrintLog(), as from-to, in the order of the calls.
    QStringList logged;
};

// A test document in short form. The number of lines also sets the amount, at 100 a line, and
// isCancel may be left out of the braces for a document in force.
struct Doc {
    const char* docNo;
    const char* arName;
    int lines;
    int isCancel = 0;
};

// Gives each test a database with the two tables, a form folder of its own and an open form. A
// test then inserts documents, loads one, queues the answers to the dialogs in a ZQScriptedUi and
// calls RecPrint(). Afterwards it checks the PDF, the print counts and the log. The answers have
// to be queued first, because the dialogs come up inside RecPrint().
class PrintRunTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or a failed ASSERT in the base class returns only from the base's SetUp(), so it
        // has to be asked for here. Otherwise the lines below would go on without a usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* sql : kDdl)
            ASSERT_GE(db().Execute(QString::fromLatin1(sql)), 0) << db().GetLastError().toStdString();
        ZQSetCompanyDataSource(&db());
        // Comes before the form folder is asked for, so that the folder lies under the temporary
        // directory. The assertion below stops the test before writeForm() could overwrite form
        // files anywhere else.
        ZQSetDataFolder(tempDir());
        m_forms = ZQApp().GetFomFolder();
        ASSERT_TRUE(m_forms.startsWith(tempDir())) << "the form folder must be the test's own: " << m_forms.toStdString();
        writeForm(QStringLiteral("testdoc.wfm"), kDocForm);
        writeForm(QStringLiteral("testslip.wfm"), kSlipForm);
        // Last, because config() also creates and opens the form, which needs the tables, the data
        // source and the form files in place.
        config(QStringLiteral("testdoc.wfm"), QString());
    }
    void TearDown() override
    {
        // The form works through the data source, so it goes before the source is taken away and
        // the base class closes down. GoogleTest calls TearDown() after a skipped or failed
        // SetUp() too, when form may still be null, and reset() accepts that.
        form.reset();
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    // Opening for writing empties an existing file. The text is flushed and the file closed when f
    // goes out of scope, before anything reads the form. A failed ASSERT here leaves only this
    // function, not the calling test.
    void writeForm(const QString& name, const QByteArray& text)
    {
        QFile f(QDir(m_forms).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The printing settings of the test's document type; the form opens on them.
    void config(const QString& docForms, const QString& slip, const QString& names = QString())
    {
        // The old rows go first, so config() can be called again within a test, as the loops over
        // cases do, without doubling the settings.
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = 'TestPrintConfig'"));
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFom WHERE TransKey = 'TestPrintConfig'"));
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFomName WHERE transkey = 'TestPrintConfig'"));
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, SlipFomName, WTaxFomName)"
                                              " VALUES ('TestPrintConfig', 'TestPrintDoc', ?, '')"),
                               {slip}),
                  1);
        // A comma-separated list, one row for each file. Empty parts are dropped, so an empty
        // string sets no form at all.
        for (const QString& f : docForms.split(QLatin1Char(','), Qt::SkipEmptyParts))
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFom (TransKey, FormFileName) VALUES ('TestPrintConfig', ?)"),
                                   {f}),
                      1);
        // Each entry reads file=caption and is cut at the first equals sign, so a caption may
        // itself contain one. Files without an entry here are offered under their file names.
        for (const QString& n : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFomName (transkey, formfilename, formname)"
                                                  " VALUES ('TestPrintConfig', ?, ?)"),
                                   {n.section(QLatin1Char('='), 0, 0), n.section(QLatin1Char('='), 1)}),
                      1);
        // A new form is needed for changed settings to take effect. It replaces the previous one,
        // so a loaded record or a base filter set earlier is gone, and callers must call
        // LoadRecord() and SetBaseFilter() after config().
        form = std::make_unique<PrintTestForm>();
        form->InitialUpdate();
    }
    // Writes a document and its lines with values that can be worked out from the number alone. A2
    // with 7 lines has the amount 700, and its sixth line has the item code A2-L6, quantity 6 and
    // serial SN6. With 0 lines it has no detail rows.
    void insert(const Doc& d)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestPrintDoc (DocNo, DocDate, ArName, Amount, IsCancel)"
                                              " VALUES (?, '2026/12/15', ?, ?, ?)"),
                               {QString::fromLatin1(d.docNo), QString::fromUtf8(d.arName), 100.0 * d.lines, d.isCancel}),
                  1);
        for (int i = 1; i <= d.lines; ++i)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestPrintDocSub (DocNo, LineNumber, ItemCode, ItemName, Qty,"
                                                  " SerialNo) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {QString::fromLatin1(d.docNo), i, QStringLiteral("%1-L%2").arg(QString::fromLatin1(d.docNo)).arg(i),
                                    QStringLiteral("ปากกา%1").arg(i), double(i), QStringLiteral("SN%1").arg(i)}),
                      1);
    }
    // The clerk's answers in the print dialog: the range, the kinds ticked
    // (document, slip, serial) and the button.
    struct Choice {
        // A null string leaves what the dialog itself has filled in. An empty but non-null string
        // clears the field.
        QString from, to;
        int result = CSelectBillFormDlg::ResultPdf;
        bool doc = true, slip = false, serial = false;
        QString formName; // empty: the one preselected
    };
    // The common case: a range and a button, with only the document kind ticked and the form left
    // as preselected.
    static Choice range(const QString& from, const QString& to, int result = CSelectBillFormDlg::ResultPdf)
    {
        Choice c;
        c.from = from;
        c.to = to;
        c.result = result;
        return c;
    }
    // Queues the clerk's answer to the print dialog; nothing happens until RecPrint() opens it.
    // The choice is therefore captured by value, while the list behind offered must live until the
    // run is over. Any other kind of dialog that turns up in its place is cancelled.
    void answerDialog(ZQScriptedUi& ui, const Choice& c, QStringList* offered = nullptr)
    {
        ui.AnswerModal([c, offered](QDialog* d) {
            auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            if (offered)
                *offered = dlg->m_FormNames;
            if (!c.from.isNull())
                dlg->SetDlgItemText(CSelectBillFormDlg::IDC_FROMNO, c.from);
            if (!c.to.isNull())
                dlg->SetDlgItemText(CSelectBillFormDlg::IDC_TONO, c.to);
            if (!c.formName.isEmpty()) {
                QComboBox* box = dlg->GetDlgItemT<CBMergeEdit>(CSelectBillFormDlg::IDC_FORM)->comboBox();
                // The box is searched by the caption shown, not by the file name. A caption that
                // is not in the list gives index -1, which clears the selection.
                box->setCurrentIndex(box->findText(c.formName));
            }
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, c.doc);
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, c.slip);
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_SERIAL, c.serial);
            // Brings the buttons in line with the ticks just set, before one of the handlers is
            // called.
            dlg->UpdateButtons();
            // The handlers are called directly, as if the button had been pressed. The dialog's
            // own Result() is then returned as the outcome of the modal call, so a press the
            // dialog refuses does not pass for a success.
            switch (c.result) {
            case CSelectBillFormDlg::ResultPrint: dlg->OnPrint(); break;
            case CSelectBillFormDlg::ResultPreview: dlg->OnPreview(); break;
            case CSelectBillFormDlg::ResultPdf: dlg->OnPdf(); break;
            default: dlg->OnCancel(); break;
            }
            return dlg->Result();
        });
    }
    // All documents as number=count in the order of their numbers, for example A1=1 A2=0, so that
    // one comparison also shows documents that should not have been touched. Columns are addressed
    // here from 1.
    QString printCounts()
    {
        QStringList out;
        CQRowset rs(db());
        rs.Open(QStringLiteral("SELECT DocNo, PrintCount FROM TestPrintDoc ORDER BY DocNo"));
        for (bool row = !rs.IsEOF(); row; row = rs.FetchRow())
            out << rs.GetFieldValue(1) + QLatin1Char('=') + rs.GetFieldValue(2);
        return out.join(QLatin1Char(' '));
    }
    // Counts all matching rows in the log book, not just those of the last run. A test with
    // several runs has to empty the table between them.
    long printLogRows() { return count(QStringLiteral("ZQUserLogBook"), QStringLiteral("ActionType = 4 AND MenuID = 9301")); }
    QString pdf(const QString& name) const { return QDir(tempDir()).filePath(name); }

    std::unique_ptr<PrintTestForm> form;
    QString m_forms;
};

} // namespace

TEST_P(PrintRunTest, RunOfSeveralDocumentsToPdfPrintsEachWithItsPagesAndLogsEachOnce)
{
    // Within A1..A3: 3, 7 and 1 lines (1, 2 and 1 pages); B1 lies outside.
    for (const Doc& d : {Doc{"A1", "ร้านสมใจ Somjai", 3}, Doc{"A2", "บริษัท ดี Dee", 7}, Doc{"A3", "Third", 1},
                         Doc{"B1", "Other", 2}})
        insert(d);
    // The loaded record lies in the middle of the range on purpose of the check: the run must
    // start at A1 and follow the range, not the record on screen.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A2")), 1);
    ZQScriptedUi ui;
    answerDialog(ui, range(QStringLiteral("A1"), QStringLiteral("A3")));
    // Given without an extension, yet read back below as run.pdf, so the run has to add the
    // extension itself.
    ui.AnswerFile(pdf(QStringLiteral("run")));
    EXPECT_EQ(form->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();

    const QStringList pages = ZQPdfPages(pdf(QStringLiteral("run.pdf")));
    ASSERT_EQ(pages.size(), 4) << pages.join(QStringLiteral("\n----\n")).toStdString();
    struct Page {
        const char* docNo;
        const char* pageOf;
        const char* firstItem;
        bool last;
    };
    // At five lines a page, the 7 lines of A2 give L1 to L5 on its first page and L6 and L7 on its
    // second. Page numbers start again with each document, and the four pages are 1 + 2 + 1.
    const Page expected[] = {{"A1", "1/1", "A1-L1", true}, {"A2", "1/2", "A2-L1", false},
                             {"A2", "2/2", "A2-L6", true}, {"A3", "1/1", "A3-L1", true}};
    for (int i = 0; i < 4; ++i) {
        const Page& e = expected[i];
        const QString page = pages[i];
        SCOPED_TRACE(page.toStdString());
        const QString docNo = QString::fromLatin1(e.docNo);
        EXPECT_TRUE(page.contains(QString::fromLatin1(e.pageOf)));
        EXPECT_TRUE(page.contains(QString::fromLatin1(e.firstItem)));
        EXPECT_GE(page.count(docNo), 2) << "the number field and the owner variable #DOCNO of the printed document";
        EXPECT_EQ(page.contains(QStringLiteral("Total-of-") + docNo), e.last) << "the last-page mark";
        EXPECT_EQ(page.contains(QStringLiteral("Amount ")), true);
        EXPECT_FALSE(page.contains(QStringLiteral("B1")));
        EXPECT_FALSE(page.contains(QStringLiteral("AMOUNT_WORD"))) << "a variable left as it is prints no name";
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("สมใจ"))) << "Thai header text";
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ปากกา1")));
    // Seven lines at 100 each. The amount is checked on the first page of A2 because, unlike the
    // amount in words, it is printed on every page.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("700.00")));
    // In the extracted text the page number may end its line or be followed by more text, so both
    // forms are accepted.
    EXPECT_TRUE(pages[1].contains(QStringLiteral(" 2\n")) || pages[1].contains(QStringLiteral(" 2 "))) << "PAGE_2 on page 1 of 2";

    EXPECT_EQ(form->logged, (QStringList{"A1-A1", "A2-A2", "A3-A3"}));
    EXPECT_EQ(printCounts(), QStringLiteral("A1=1 A2=1 A3=1 B1=0"));
    EXPECT_EQ(printLogRows(), 3);
    // Documents are counted here, not pages: three documents on four pages give 3.
    EXPECT_EQ(form->LastPrintedCount(), 3);
}

// Checks that PrintCount and the log follow the pages that really went to the printer, not the
// range asked for. A document counts once at least one of its pages is printed: pages 3-4 take
// only the second page of A2, and A2 is still counted along with A3.
TEST_P(PrintRunTest, OnlyDocumentsWithAPrintedPageAreCounted)
{
    // A1 page 1, A2 pages 2-3, X (cancelled, outside the form's documents), A3 page 4.
    for (const Doc& d : {Doc{"A1", "One", 3}, Doc{"A2", "Two", 7}, Doc{"A2X", "Cancelled", 2, 1}, Doc{"A3", "Three", 1}})
        insert(d);
    struct Case {
        const char* name;
        int result;
        int from, to; // printer dialog page range (0: all)
        bool cancelPrinter;
        const char* counts;
        long logRows;
    };
    const Case cases[] = {
        {"all pages", CSelectBillFormDlg::ResultPrint, 0, 0, false, "A1=1 A2=1 A2X=0 A3=1", 3},
        {"pages 2-3", CSelectBillFormDlg::ResultPrint, 2, 3, false, "A1=0 A2=1 A2X=0 A3=0", 1},
        {"pages 3-4", CSelectBillFormDlg::ResultPrint, 3, 4, false, "A1=0 A2=1 A2X=0 A3=1", 2},
        {"printer dialog cancelled", CSelectBillFormDlg::ResultPrint, 0, 0, true, "A1=0 A2=0 A2X=0 A3=0", 0},
        {"preview", CSelectBillFormDlg::ResultPreview, 0, 0, false, "A1=0 A2=0 A2X=0 A3=0", 0},
        {"print dialog cancelled", CSelectBillFormDlg::ResultCancel, 0, 0, false, "A1=0 A2=0 A2X=0 A3=0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so counts and log are set back before each. Otherwise the
        // expected numbers would add up from case to case.
        db().Execute(QStringLiteral("UPDATE TestPrintDoc SET PrintCount = 0"));
        db().Execute(QStringLiteral("DELETE FROM ZQUserLogBook"));
        config(QStringLiteral("testdoc.wfm"), QString());
        // Set after config(), which has just replaced the form, and before the record is loaded.
        form->SetBaseFilter(QStringLiteral("IsCancel = 0"));
        ASSERT_EQ(form->LoadRecord(QStringLiteral("A1")), 1);
        ZQScriptedUi ui;
        answerDialog(ui, range(QStringLiteral("A1"), QStringLiteral("A3"), c.result));
        // Starts at a value no preview can have, so a preview window that never opens fails the
        // page check below.
        int previewPages = -1;
        if (c.result == CSelectBillFormDlg::ResultPreview) {
            // Queued after the answer to the print dialog, because the windows come up in that
            // order.
            ui.AnswerModal([&](QDialog* d) {
                if (auto* w = d->findChild<QPrintPreviewWidget*>()) {
                    // Lays out the pages first, so that pageCount() tells the size of the finished
                    // run.
                    w->updatePreview();
                    previewPages = w->pageCount();
                }
                return int(IDCANCEL);
            });
        } else if (c.cancelPrinter) {
            ui.AnswerModal(IDCANCEL);
        } else if (c.result == CSelectBillFormDlg::ResultPrint) {
            ZQAnswerPrinterToPdf(ui, pdf(QStringLiteral("range.pdf")), c.from, c.to);
        }
        form->RecPrint();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        // Complements the check above: that one catches a dialog nobody planned for, this one a
        // planned dialog that never appeared.
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(printCounts(), QString::fromLatin1(c.counts));
        EXPECT_EQ(printLogRows(), c.logRows);
        if (c.result == CSelectBillFormDlg::ResultPreview)
            EXPECT_EQ(previewPages, 4) << "the cancelled document is not in the run";
        // Both ends are included, so pages 2-3 must give 3 - 2 + 1 = 2 pages in the file.
        if (c.from > 0) {
            const QStringList pages = ZQPdfPages(pdf(QStringLiteral("range.pdf")));
            EXPECT_EQ(pages.size(), c.to - c.from + 1);
        }
    }
}

// A document is printed while its PrintCount is below the limit. With limit 2, A2 has been printed
// once and goes through, rising to 2, while A3 already stands at 2 and is refused. The message
// names the refused documents, and the others in the range are still printed.
TEST_P(PrintRunTest, PrintLimitLeavesOutDocumentsPrintedAsOftenAsAllowed)
{
    // A1 never printed, A2 printed once, A3 twice.
    for (const Doc& d : {Doc{"A1", "One", 1}, Doc{"A2", "Two", 1}, Doc{"A3", "Three", 1}})
        insert(d);
    struct Case {
        const char* name;
        // Placed into the statement as SQL text, so that NULL can be given as well as a number.
        const char* limit; // PrintLimit of the document type (SQL); nullptr: no settings row
        int result;
        const char* printed; // documents in the PDF, in order
        const char* counts;  // print counts after the command
        const char* refused; // documents the message names; empty: no message
    };
    const Case cases[] = {
        {"limit 1", "1", CSelectBillFormDlg::ResultPdf, "A1", "A1=1 A2=1 A3=2", "A2, A3"},
        {"limit 2", "2", CSelectBillFormDlg::ResultPdf, "A1 A2", "A1=1 A2=2 A3=2", "A3"},
        {"limit 3", "3", CSelectBillFormDlg::ResultPdf, "A1 A2 A3", "A1=1 A2=2 A3=3", ""},
        {"limit left empty counts as 1", "NULL", CSelectBillFormDlg::ResultPdf, "A1", "A1=1 A2=1 A3=2", "A2, A3"},
        {"limit 0: no limit", "0", CSelectBillFormDlg::ResultPdf, "A1 A2 A3", "A1=1 A2=2 A3=3", ""},
        {"no settings saved: no limit", nullptr, CSelectBillFormDlg::ResultPdf, "A1 A2 A3", "A1=1 A2=2 A3=3", ""},
        {"to the printer", "1", CSelectBillFormDlg::ResultPrint, "A1", "A1=1 A2=1 A3=2", "A2, A3"},
        {"preview is not limited", "1", CSelectBillFormDlg::ResultPreview, "", "A1=0 A2=1 A3=2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("UPDATE TestPrintDoc SET PrintCount = CASE DocNo WHEN 'A2' THEN 1 WHEN 'A3' THEN 2"
                                    " ELSE 0 END"));
        config(QStringLiteral("testdoc.wfm"), QString());
        if (c.limit)
            db().Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = %1 WHERE TransKey = 'TestPrintConfig'")
                             .arg(QString::fromLatin1(c.limit)));
        else
            db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = 'TestPrintConfig'"));
        // config() opened its form before PrintLimit was changed or the settings row deleted. The
        // form is built again so that it opens on the final settings.
        form = std::make_unique<PrintTestForm>();
        form->InitialUpdate();
        ASSERT_EQ(form->LoadRecord(QStringLiteral("A1")), 1);
        // The position in the array makes the file name unique to the case. This needs c to be a
        // reference into cases, not a copy.
        const QString file = pdf(QStringLiteral("limit-%1.pdf").arg(&c - cases));
        // The preview case writes no PDF but is still read back below, and must find no pages. A
        // leftover file would be taken for its output.
        QFile::remove(file);
        ZQScriptedUi ui;
        answerDialog(ui, range(QStringLiteral("A1"), QStringLiteral("A3"), c.result));
        if (c.result == CSelectBillFormDlg::ResultPdf)
            ui.AnswerFile(file);
        else if (c.result == CSelectBillFormDlg::ResultPrint)
            ZQAnswerPrinterToPdf(ui, file);
        else
            ui.AnswerModal(IDCANCEL); // the preview window
        // Only a case that expects a refusal queues an answer for the message, so a missing
        // message leaves an answer unused and a needless one shows up as unexpected.
        if (*c.refused)
            ui.Answer(IDOK);
        form->RecPrint();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(printCounts(), QString::fromLatin1(c.counts));
        QStringList printed;
        // Each document here has a single line and so fills one page. The first document number
        // found on each page therefore gives the printed documents in order.
        for (const QString& page : ZQPdfPages(file))
            printed << QRegularExpression(QStringLiteral("A\\d")).match(page).captured();
        EXPECT_EQ(printed.join(QLatin1Char(' ')), QString::fromLatin1(c.printed));
        if (*c.refused) {
            // An empty limit works as 1, and the message must name the number in force.
            const QString limit = QString::fromLatin1(c.limit).replace(QStringLiteral("NULL"), QStringLiteral("1"));
            EXPECT_EQ(ui.LastMessage(),
                      ZQRes(QStringLiteral("PRINT_OVER_LIMIT")).arg(limit, QString::fromLatin1(c.refused)));
        }
    }
}

// With the whole range refused, RecPrint() returns 0 and asks for no file. The limit of 1 applies
// although this test sets none, as the settings row from SetUp() gives no PrintLimit.
TEST_P(PrintRunTest, EveryDocumentOverTheLimitPrintsNothingAndSaysWhy)
{
    insert({"A1", "One", 1});
    db().Execute(QStringLiteral("UPDATE TestPrintDoc SET PrintCount = 1"));
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A1")), 1);
    ZQScriptedUi ui;
    answerDialog(ui, range(QStringLiteral("A1"), QStringLiteral("A1")));
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecPrint(), 0);
    // Compares the complete list, so a second message would fail the test as well as a wrong text.
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("PRINT_OVER_LIMIT")).arg(1).arg(QStringLiteral("A1"))})
        << "one message, not also the empty-range one";
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(printCounts(), QStringLiteral("A1=1"));
    EXPECT_EQ(printLogRows(), 0);
}

TEST_P(PrintRunTest, DialogOffersTheFormsByTheirNamesAndRefusesAnEmptyRange)
{
    insert({"A1", "One", 1});
    config(QStringLiteral("testdoc.wfm,testslip.wfm"), QString(), QStringLiteral("testslip.wfm=ใบแนบ Slip copy"));
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A1")), 1);
    ZQScriptedUi ui;
    QStringList offered;
    bool slipOffered = true;
    QString rangeMessage;
    // Uses a handler of its own instead of answerDialog(), because it presses the PDF button
    // twice: once with an empty end of range, which must be refused, and once with the range
    // completed.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        offered = dlg->m_FormNames;
        slipOffered = dlg->IsControlEnabled(CSelectBillFormDlg::IDC_GLSLIP);
        dlg->SetDlgItemText(CSelectBillFormDlg::IDC_TONO, QString());
        // The message comes up inside OnPdf(), while the print dialog is still open, so its answer
        // has to be queued just before the press.
        ui.Answer(IDOK);
        dlg->OnPdf();
        rangeMessage = ui.LastMessage();
        // A result of 0 means that no button has ended the dialog yet, so the range can be
        // corrected and the press repeated.
        EXPECT_EQ(dlg->Result(), 0) << "the dialog stays open";
        dlg->SetDlgItemText(CSelectBillFormDlg::IDC_TONO, QStringLiteral("A1"));
        QComboBox* box = dlg->GetDlgItemT<CBMergeEdit>(CSelectBillFormDlg::IDC_FORM)->comboBox();
        box->setCurrentIndex(box->findText(QStringLiteral("ใบแนบ Slip copy")));
        dlg->OnPdf();
        return dlg->Result();
    });
    ui.AnswerFile(pdf(QStringLiteral("named.pdf")));
    EXPECT_EQ(form->RecPrint(), 1);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("testdoc.wfm"), QStringLiteral("ใบแนบ Slip copy")}));
    EXPECT_FALSE(slipOffered) << "no slip form is set for the document type";
    EXPECT_EQ(rangeMessage, ZQRes(QStringLiteral("PRINT_RANGE_EMPTY")));
    const QStringList pages = ZQPdfPages(pdf(QStringLiteral("named.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SLIP OF"))) << "the file behind the chosen name";
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
}

// Tests the dialog alone, without a form or a run. Printing needs at least one kind ticked.
// Preview and PDF need that too, but go off as soon as the slip is ticked, whatever else is
// chosen.
TEST_P(PrintRunTest, ButtonsFollowTheKindsTicked)
{
    struct Case {
        bool doc, slip, serial;
        bool print, preview;
    };
    const Case cases[] = {
        {true, false, false, true, true},  {true, true, false, true, false}, {false, false, true, true, true},
        {false, false, false, false, false}, {true, false, true, true, true}, {false, true, true, true, false},
    };
    CSelectBillFormDlg dlg;
    // Both kinds are allowed before OnInitDialog() runs, so that slip and serial can take part in
    // the cases.
    dlg.m_AllowSlip = dlg.m_AllowSerial = 1;
    dlg.OnInitDialog();
    // One dialog serves all cases, so each sets all three ticks and leaves nothing over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.doc) + std::to_string(c.slip) + std::to_string(c.serial));
        dlg.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, c.doc);
        dlg.CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, c.slip);
        dlg.CheckDlgButton(CSelectBillFormDlg::IDC_SERIAL, c.serial);
        dlg.UpdateButtons();
        EXPECT_EQ(dlg.IsControlEnabled(CSelectBillFormDlg::IDC_PRINT), c.print);
        EXPECT_EQ(dlg.IsControlEnabled(CSelectBillFormDlg::IDC_PREVIEW), c.preview);
        EXPECT_EQ(dlg.IsControlEnabled(CSelectBillFormDlg::IDC_PDF), c.preview);
    }
}

// Checks how FillPrintItemLines() finds each column's value: in the line itself, in the item, in a
// master table by way of a code, or through the caller's function.
TEST_P(PrintRunTest, ItemColumnsOfALineTableComeFromTheLineItsItemAndTheMasters)
{
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, BrandCode, MySize, Weight) VALUES"
                                          " ('TV', 'โทรทัศน์', 'SNY', '42 in', 12.5), ('RAD', 'Radio', '<none>', '', 0)")),
              2);
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO ZQItemBrand (Code, Name) VALUES ('SNY', 'Sony Thai')")), 1);
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('EA', 'เครื่อง')")), 1);
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('W1', 'Main store')")), 1);
    ASSERT_GE(db().Execute(QStringLiteral(
                  "CREATE TABLE TestItemLine (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, UnitCode TEXT,"
                  " WHCode TEXT, Qty DOUBLE PRECISION, Price DOUBLE PRECISION, Amount DOUBLE PRECISION, MyDescription TEXT)")),
              0);
    // The second line has a dot as its item code and stands for plain text. It takes a row with
    // its description but gets no running number and no item name.
    ASSERT_GE(db().Execute(QStringLiteral(
                  "INSERT INTO TestItemLine VALUES ('D1', 1, 'TV', 'EA', 'W1', 2, 15000.5, 30001, 'first'),"
                  " ('D1', 2, '.', '', '', 0, 0, 0, 'a text line'), ('D1', 3, 'RAD', 'EA', 'W1', 1.25, 99, 123.75, 'x')")),
              3);
    // An asterisk leads from a code to the name in another table. The list also holds a table name
    // that is not a plain identifier, a column that does not exist and a variable only the caller
    // knows, to show that these do not stop the filling.
    const QStringList columns = {"NO", "ZQITEM.Name1", "ZQITEM.BrandCode*ZQItemBrand", "ZQITEM.BrandCode*Bad;Table",
                                 "ZQITEM.NoSuchColumn", "UNITNAME", "WHNAME", "ITEMSIZE", "ITEMWEIGHT", "QTY", "PRICE",
                                 "AMOUNT", "MYDESCRIPTION", "#DOCNO", "OWN"};
    CZQTableItem table(QStringLiteral("MAIN_DETAIL"), columns);
    CQRowset lines(db());
    ASSERT_TRUE(lines.Open(QStringLiteral("SELECT * FROM TestItemLine ORDER BY LineNumber")));
    // The result counts rows, including the text line. The function passed in returns true when it
    // has supplied the value itself, and false to leave the column to the usual lookup.
    ASSERT_EQ(form->FillPrintItemLines(&table, lines,
                                       [](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
                                           if (v != QLatin1String("OWN"))
                                               return false;
                                           value = QStringLiteral("own ") + line.GetFieldValue("LineNumber");
                                           return true;
                                       }),
              3);
    struct Cell {
        int row;
        const char* variable;
        QString value;
    };
    // Rows count from 0 while NO counts items from 1 and passes over the text line, so RAD in row
    // 2 has number 2. Where the brand name cannot be looked up, the code itself is printed, as
    // with SNY for the bad table name. Amounts come with two decimals and thousands separators:
    // 15000.5 becomes 15,000.50.
    const Cell cells[] = {
        {0, "NO", QStringLiteral("1")},
        {0, "ZQITEM.Name1", QStringLiteral("โทรทัศน์")},
        {0, "ZQITEM.BrandCode*ZQItemBrand", QStringLiteral("Sony Thai")},
        {0, "ZQITEM.BrandCode*Bad;Table", QStringLiteral("SNY")},
        {0, "ZQITEM.NoSuchColumn", QString()},
        {0, "UNITNAME", QStringLiteral("เครื่อง")},
        {0, "WHNAME", QStringLiteral("Main store")},
        {0, "ITEMSIZE", QStringLiteral("42 in")},
        {0, "QTY", QStringLiteral("2.00")},
        {0, "PRICE", QStringLiteral("15,000.50")},
        {0, "AMOUNT", QStringLiteral("30,001.00")},
        {0, "MYDESCRIPTION", QStringLiteral("first")},
        {0, "#DOCNO", QString()},
        {0, "OWN", QStringLiteral("own 1")},
        {1, "NO", QString()},
        {1, "ZQITEM.Name1", QString()},
        {1, "MYDESCRIPTION", QStringLiteral("a text line")},
        {2, "NO", QStringLiteral("2")},
        {2, "ZQITEM.BrandCode*ZQItemBrand", QStringLiteral("<none>")},
        {2, "QTY", QStringLiteral("1.25")},
        {2, "AMOUNT", QStringLiteral("123.75")},
    };
    ASSERT_EQ(table.GetRowCount(), 3);
    for (const Cell& c : cells)
        EXPECT_EQ(table.GetData(c.row, QString::fromLatin1(c.variable)), c.value) << c.row << " " << c.variable;
    // Only the beginning is compared, so the number of decimals is left open: 12.5 and 12.50 both
    // pass.
    EXPECT_TRUE(table.GetData(0, QStringLiteral("ITEMWEIGHT")).startsWith(QStringLiteral("12.5")));
}

// The TEST_P bodies above run only for the parameters a suite is instantiated with, which here are
// the database engines.
ZQ_INSTANTIATE_DB_TEST(PrintRunTest);
