// Printing through the Select Form dialog as a clerk does: a range of stored
// test documents, or the document on screen split by the warehouses of its
// lines, in one run or one run per warehouse (each announced), read back from
// the PDF files and counted once in the document's print count, on both engines.

#include "CMyDlgSelectForm.h"
#include "CZQTableItem.h"
#include "RoadTestDocument.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>

namespace {

// The test document printing its lines from OpenPrintLines, as the forms
// that print by warehouse do.
class WarehousePrintForm : public PrintingTestForm {
public:
    // The print command of a form that prints by warehouse.
    void OnPrintForm() override { printed = PrintBySelectForm(); }
    // Starts at -1 so that a test can tell a command that never ran from one that counted nothing:
    // cancel and preview both leave 0 here.
    int printed = -1; // the documents the last command counted
    int TableData(CZQTableItem* item, const QString& tableName) override
    {
        // Only MAIN_DETAIL is filled here; other tables keep the framework's own filling.
        if (tableName != QLatin1String("MAIN_DETAIL"))
            return CMyEspeciallyFormView::TableData(item, tableName);
        CQRowset lines(DataSource());
        // The number comes from the print rowset, not from the screen, so in a range each document
        // gets its own lines: IV2 prints CLIP although IV1 is the one loaded. If the lines can't
        // be opened, the table is reported as not filled.
        if (!OpenPrintLines(lines, PrintRowset().GetFieldValue("DocNo")))
            return 0;
        for (; !lines.IsEOF(); lines.FetchRow()) {
            item->InsertData(QStringLiteral("ITEMCODE"), lines.GetFieldValue("ItemCode"));
            // These names must match the COLUMN names in the form file that SetUp writes.
            item->InsertData(QStringLiteral("LINEWH"), lines.GetFieldValue("WHCode"));
            item->AddNewRow();
        }
        return 1;
    }
};

class BaseFormPrintWarehouse : public RoadTestDb {
protected:
    void SetUp() override
    {
        RoadTestDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQSetDataFolder(tempDir());
        ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
        exec("ALTER TABLE TestEntryDocSub ADD WHCode TEXT");
        exec("INSERT INTO TestEntryDoc (DocNo, DocDate, ArCode, Amount) VALUES ('IV1', '2026/05/10', 'C001', 30),"
             " ('IV2', '2026/05/11', 'C001', 5)");
        // The lines of IV1 alternate between warehouses (02, 01, 02), so a page for 02 has to
        // gather PEN and PAD from around INK. The first line lies in 02 while the first run
        // expected is 01. OLDPEN has TransState 1 and is expected on no page, not even that of its
        // own warehouse 01.
        exec("INSERT INTO TestEntryDocSub (DocNo, LineNumber, ItemCode, Qty, WHCode, TransState) VALUES"
             " ('IV1', 0, 'PEN', 1, '02', 0), ('IV1', 1, 'INK', 1, '01', 0), ('IV1', 2, 'PAD', 1, '02', 0),"
             " ('IV1', 3, 'OLDPEN', 1, '01', 1), ('IV2', 0, 'CLIP', 1, '01', 0)");
        ensure(QStringLiteral("ZQWarehouse"), {"Code TEXT", "Name TEXT"});
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('01', 'Front store'), ('02', 'Back store')");
        QFile f(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("bywh.wfm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZQFORM 1\nFONT f \"Garuda\" 10\n"
                "FIELD 0 0 40 6 f L DOCNO\nFIELD 40 0 20 6 f L WHCODE\nFIELD 60 0 60 6 f L WHNAME\n"
                "TABLE MAIN_DETAIL 0 10 6 10 f\n  COLUMN ITEMCODE 0 40 L\n  COLUMN LINEWH 40 20 L\nEND\n");
        // Closing flushes the buffered text, so the layout is complete on disk before the form is
        // set up below.
        f.close();
        // No print limit, so that one document can be printed run after run.
        exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, PrintLimit) VALUES ('TestEntryConfig', 'TestEntryDoc', 0)");
        exec("INSERT INTO ZQSysTRFom (TransKey, FormFileName) VALUES ('TestEntryConfig', 'bywh.wfm')");
        form = std::make_unique<WarehousePrintForm>();
        form->InitialUpdate();
        form->SetConfigKey(QStringLiteral("TestEntryConfig"));
        form->LoadTransactionConfig(QStringLiteral("TestEntryConfig"));
        // IV1 stays on screen for the tests: it is the document split by warehouse, and the one a
        // range up to IV2 begins with.
        ASSERT_EQ(form->LoadRecord(QStringLiteral("IV1")), 1);
    }
    void TearDown() override
    {
        // The form goes first, while the data source it works on is still set and the database
        // still open.
        form.reset();
        ZQSetCompanyDataSource(nullptr);
        RoadTestDb::TearDown();
    }
    // Answers the Select Form dialog: the boxes ticked, the last number, the button.
    void answerSelectForm(ZQScriptedUi& ui, bool split, bool perPrinter, const QString& last, int button,
                          QStringList* offered = nullptr)
    {
        // The answer runs later, when the dialog opens inside RecPrint, so the arguments are
        // captured by value. Only the pointer in offered is copied: the list it points to must
        // live until the print command returns.
        ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgSelectForm*>(d);
            if (!dlg)
                return int(IDCANCEL);
            if (offered)
                *offered = *dlg->FormNames;
            // A click toggles the box and emits its signals as a clerk's click does, so whatever
            // the dialog ties to the box takes place too.
            if (split)
                dlg->GetDlgItemT<QCheckBox>(1078)->click();
            dlg->CheckDlgButton(1079, perPrinter);
            // An empty number leaves the range as the dialog itself filled it.
            if (!last.isEmpty())
                dlg->SetDlgItemText(1427, last);
            // The handlers are called directly, and the result they leave in the dialog is handed
            // back as the modal answer. Any button other than preview or PDF counts as print.
            if (button == CMyDlgSelectForm::ID_PREVIEW)
                dlg->OnPreview();
            else if (button == CMyDlgSelectForm::ID_PDF)
                dlg->OnPdf();
            else
                dlg->OnPrint();
            return dlg->result();
        });
    }
    QString pdf(const QString& name) const { return QDir(tempDir()).filePath(name); }
    int printCount(const char* docNo)
    {
        return int(num("SELECT PrintCount FROM TestEntryDoc WHERE DocNo = ?", {QString::fromLatin1(docNo)}));
    }

    // Held by pointer so that it can be destroyed before the database closes, and replaced when a
    // test needs the configuration read again.
    std::unique_ptr<WarehousePrintForm> form;
};

TEST_P(BaseFormPrintWarehouse, RangeOrWarehousesPrintAsTheDialogSays)
{
    // Texts are matched as substrings of the page, so PEN would also be found in OLDPEN; where PEN
    // is expected, OLDPEN is therefore listed as absent.
    struct Page {
        QStringList present, absent;
    };
    struct Case {
        const char* name;
        bool split, perPrinter;
        const char* last;           // the last number of the range; empty: the document alone
        int button;
        QStringList announced;      // the warehouses each run is announced with
        QList<QList<Page>> files;   // the PDF files written, in order, and their pages
        int documents;              // the documents the command counts
        int countIV1, countIV2;     // print counts after the command
    };
    const Page whole1{{"IV1", "PEN", "INK", "PAD"}, {"OLDPEN", "Front store"}};
    const Page whole2{{"IV2", "CLIP"}, {"PEN"}};
    const Page front{{"IV1", "01", "Front store", "INK"}, {"PEN", "PAD", "OLDPEN", "Back store"}};
    const Page back{{"IV1", "02", "Back store", "PEN", "PAD"}, {"INK", "Front store"}};
    // The cases share one form and one database, so their order matters and the print counts add
    // up. IV1 goes 1, 2, 3, 4, one for each command however many pages or files it makes, while
    // IV2 is printed by the range alone and stays at 1.
    const Case cases[] = {
        {"a range of documents, as the framework prints it", false, false, "IV2", CMyDlgSelectForm::ID_PDF, {},
         {{whole1, whole2}}, 2, 1, 1},
        {"by warehouse: one document for each, in one file; the range is not used", true, false, "IV2",
         CMyDlgSelectForm::ID_PDF, {}, {{front, back}}, 1, 2, 1},
        {"a file for each warehouse, each announced", true, true, "", CMyDlgSelectForm::ID_PDF,
         {"[01 : Front store]", "[02 : Back store]"}, {{front}, {back}}, 1, 3, 1},
        {"a printer for each warehouse, each announced", true, true, "", CMyDlgSelectForm::ID_PRINT,
         {"[01 : Front store]", "[02 : Back store]"}, {{front}, {back}}, 1, 4, 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        QStringList offered;
        answerSelectForm(ui, c.split, c.perPrinter, QString::fromLatin1(c.last), c.button, &offered);
        QStringList files;
        // One answer is queued for each file expected, in the order of the runs, before the
        // command starts. A run too few leaves an answer unused and a run too many shows up as
        // unexpected, so both are caught below. The run number keeps each case reading its own
        // files, such as run2-0.pdf and run2-1.pdf for the third.
        for (int i = 0; i < c.files.size(); ++i) {
            files << pdf(QStringLiteral("run%1-%2.pdf").arg(run).arg(i));
            if (c.button == CMyDlgSelectForm::ID_PDF)
                ui.AnswerFile(files.last());
            else
                ZQAnswerPrinterToPdf(ui, files.last());
        }
        ++run;
        form->RecPrint();
        EXPECT_EQ(form->printed, c.documents);
        EXPECT_EQ(offered, QStringList{QStringLiteral("bywh.wfm")});
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        const QStringList messages = ui.Messages();
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // announcements by the messages received.
        ASSERT_EQ(messages.size(), c.announced.size()) << messages.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages[i].contains(c.announced[i])) << messages[i].toStdString();
        for (int i = 0; i < c.files.size(); ++i) {
            const QStringList pages = ZQPdfPages(files[i]);
            ASSERT_EQ(pages.size(), c.files[i].size()) << files[i].toStdString();
            for (int p = 0; p < pages.size(); ++p) {
                for (const QString& t : c.files[i][p].present)
                    EXPECT_TRUE(pages[p].contains(t)) << t.toStdString() << "\n" << pages[p].toStdString();
                for (const QString& t : c.files[i][p].absent)
                    EXPECT_FALSE(pages[p].contains(t)) << t.toStdString() << "\n" << pages[p].toStdString();
            }
        }
        EXPECT_EQ(printCount("IV1"), c.countIV1);
        EXPECT_EQ(printCount("IV2"), c.countIV2);
    }
    EXPECT_EQ(form->PrintWarehouse(), QString()) << "nothing is left of the run";
}

TEST_P(BaseFormPrintWarehouse, ThePrintLimitLeavesOutDocumentsPrintedEnoughAndSaysWhich)
{
    exec("UPDATE ZQSysTRFormat SET PrintLimit = 1 WHERE TransKey = 'TestEntryConfig'");
    exec("UPDATE TestEntryDoc SET PrintCount = CASE DocNo WHEN 'IV2' THEN 1 ELSE 0 END");
    // The form from SetUp loaded its configuration while the limit was still 0, so a new one is
    // made after the change and IV1 loaded into it again.
    form = std::make_unique<WarehousePrintForm>();
    form->InitialUpdate();
    form->SetConfigKey(QStringLiteral("TestEntryConfig"));
    form->LoadTransactionConfig(QStringLiteral("TestEntryConfig"));
    ASSERT_EQ(form->LoadRecord(QStringLiteral("IV1")), 1);
    const QString overLimit = ZQRes(QStringLiteral("PRINT_OVER_LIMIT"));
    struct Case {
        const char* name;
        bool split;
        const char* last;
        bool printsIV1;       // a file is written with IV1
        const char* refused;  // the documents the message names; empty: no message
        int countIV1, countIV2;
    };
    // The second case depends on the first: printing the range raises IV1 from 0 to 1, which is
    // the limit, so the same document is refused when split by warehouse.
    const Case cases[] = {
        {"a range: the document printed before is left out", false, "IV2", true, "IV2", 1, 1},
        {"by warehouse: now the document on screen is at its limit", true, "", false, "IV1", 1, 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        answerSelectForm(ui, c.split, false, QString::fromLatin1(c.last), CMyDlgSelectForm::ID_PDF);
        const QString file = pdf(QStringLiteral("limit%1.pdf").arg(run++));
        // A file answer is queued only where a file is due; left over, it would fail the check
        // that all answers were used.
        if (c.printsIV1)
            ui.AnswerFile(file);
        if (*c.refused)
            ui.Answer(IDOK);
        form->RecPrint();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        if (*c.refused)
            EXPECT_EQ(ui.Messages(), QStringList{overLimit.arg(1).arg(QString::fromLatin1(c.refused))});
        else
            EXPECT_TRUE(ui.Messages().isEmpty());
        if (c.printsIV1) {
            const QStringList pages = ZQPdfPages(file);
            // A single page shows that IV2 was left out of the range, not merely named in the
            // message.
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains(QStringLiteral("IV1")));
        }
        EXPECT_EQ(printCount("IV1"), c.countIV1);
        EXPECT_EQ(printCount("IV2"), c.countIV2);
    }
}

TEST_P(BaseFormPrintWarehouse, PreviewByWarehouseShowsTheFirstWarehouseAndCountsNothing)
{
    ZQScriptedUi ui;
    answerSelectForm(ui, true, true, QString(), CMyDlgSelectForm::ID_PREVIEW);
    int previews = 0;
    QString shown;
    ui.AnswerModal([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d))
            ++previews;
        // The warehouse is read while the preview is open, since it is expected to be empty again
        // once a run has ended.
        shown = form->PrintWarehouse();
        return int(IDCANCEL);
    });
    form->RecPrint();
    EXPECT_EQ(form->printed, 0);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(shown, QStringLiteral("01"));
    EXPECT_TRUE(ui.Messages().isEmpty()) << "a preview chooses no printer";
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(printCount("IV1"), 0);
}

TEST_P(BaseFormPrintWarehouse, CancelPrintsNothing)
{
    ZQScriptedUi ui;
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgSelectForm*>(d);
        // Cancelling through the dialog's own handler tests the path of a clerk's cancel; any
        // other dialog is simply dismissed.
        if (dlg)
            dlg->OnCancel();
        return dlg ? dlg->result() : int(IDCANCEL);
    });
    form->RecPrint();
    // The value 0, not the initial -1, proves that the command ran and came back with nothing
    // counted.
    EXPECT_EQ(form->printed, 0);
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    EXPECT_EQ(printCount("IV1"), 0);
}

ZQ_INSTANTIATE_DB_TEST(BaseFormPrintWarehouse);

} // namespace
