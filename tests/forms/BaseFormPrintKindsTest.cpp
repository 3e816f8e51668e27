// Printing a stored test document on its kinds of form, as a clerk chooses
// them in the print dialog: the document form, the voucher slip of its
// posting and its serial numbers, read back from the PDF and counted once a
// print command in the document's print count, on both engines.

#include "CSelectBillFormDlg.h"
#include "RoadTestDocument.h"
#include "ZQLocalDb.h"
#include "ZQShippedForms.h"
#include "ZQTestPdf.h"

#include <QDir>
#include <QFile>

namespace {

// The test document, counting its prints as the document forms do.
class PrintingTestForm : public BaseFormTestForm {
public:
    // Receives the range of numbers that was printed and adds one to the stored count. The tests
    // read PrintCount to learn how often a print command comes through here.
    void UpdatePrintLog(const QString& from, const QString& to) override
    {
        IncPrintCount(from, to, QStringLiteral("TestEntryDoc"), QString());
    }
};

class BaseFormPrintKinds : public RoadTestDb {
protected:
    void SetUp() override
    {
        RoadTestDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // Moves the data folder into the test's own temporary directory. The check after it makes
        // sure that the form folder has followed, since one of the tests writes a form file there.
        ZQSetDataFolder(tempDir());
        ASSERT_TRUE(ZQApp().GetFomFolder().startsWith(tempDir()));
        // Kept so that TearDown can put back whatever was set before, and not just 0.
        m_serialMode = ZQApp().IsSerialMode;
        ZQApp().IsSerialMode = 1;
        exec("INSERT INTO TestEntryDoc (DocNo, DocDate, ArCode, Amount) VALUES ('IV1', '2026/05/10', 'C001', 107)");
        // A balanced voucher for the 107 of the document: 107 debit against 100 + 7 credit. The
        // fourth row belongs to IV2, and its account 9999-99 must not get onto the slip of IV1.
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, LineNumber)"
             " VALUES ('IV1', 'SB', 6, '2026/05/10', '1100-01', 107, 0, 1),"
             " ('IV1', 'SB', 6, '2026/05/10', '4100-01', 0, 100, 2),"
             " ('IV1', 'SB', 6, '2026/05/10', '2100-07', 0, 7, 3),"
             " ('IV2', 'SB', 6, '2026/05/10', '9999-99', 5, 0, 1)");
        // SN-OTHER has the same document number and item but another SaveFrom, so a form that
        // picks serials by number alone would print it.
        exec("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, DocDate, CtrlNo, ItemCode, ItemLineNumber)"
             " VALUES ('IV1', 2, '2026/05/10', 'SN-A1', 'TV', 0), ('IV1', 2, '2026/05/10', 'SN-A2', 'TV', 0),"
             " ('IV1', 4, '2026/05/10', 'SN-OTHER', 'TV', 0)");
        form = std::make_unique<PrintingTestForm>();
        form->InitialUpdate();
        // RecPrint works on the document in the form, so IV1 is loaded before any test starts.
        ASSERT_EQ(form->LoadRecord(QStringLiteral("IV1")), 1);
    }
    void TearDown() override
    {
        form.reset();
        ZQApp().IsSerialMode = m_serialMode;
        ZQSetCompanyDataSource(nullptr);
        RoadTestDb::TearDown();
    }
    // Prepares the clerk's choice; the lambda runs later, when RecPrint opens the dialog. It holds
    // copies of the arguments because this call has ended by then. The two pointers are copied
    // too, so the flags they point at must live until printing is over.
    void answerDialog(ZQScriptedUi& ui, bool doc, bool slip, bool serial, int button, bool* slipOffered = nullptr,
                      bool* serialOffered = nullptr)
    {
        ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
            // Some other dialog is simply cancelled, and the test fails on its own checks instead
            // of on a null pointer.
            if (!dlg)
                return int(IDCANCEL);
            // Read before anything is ticked, so the flags tell what the dialog itself offers for
            // this document.
            if (slipOffered)
                *slipOffered = dlg->IsControlEnabled(CSelectBillFormDlg::IDC_GLSLIP);
            if (serialOffered)
                *serialOffered = dlg->IsControlEnabled(CSelectBillFormDlg::IDC_SERIAL);
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, doc);
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, slip);
            dlg->CheckDlgButton(CSelectBillFormDlg::IDC_SERIAL, serial);
            // Brings the buttons in line with the ticks just set, before one of them is pressed.
            dlg->UpdateButtons();
            // ResultPdf takes the PDF button; any other value takes the print button.
            if (button == CSelectBillFormDlg::ResultPdf)
                dlg->OnPdf();
            else
                dlg->OnPrint();
            return dlg->Result();
        });
    }
    QString pdf(const QString& name) const { return QDir(tempDir()).filePath(name); }
    int printCount() { return int(num("SELECT PrintCount FROM TestEntryDoc WHERE DocNo = 'IV1'")); }

    std::unique_ptr<PrintingTestForm> form;
    int m_serialMode = 0;
};

// Each kind is printed alone. The texts that must be absent include a row of the other kind and
// one that belongs to another document or source, so a form that mixes them up is caught.
TEST_P(BaseFormPrintKinds, SlipAndSerialFormsPrintTheDocumentsOwnRows)
{
    struct Case {
        const char* name;
        bool slip, serial;
        QStringList present, absent;
    };
    const Case cases[] = {
        {"voucher slip", true, false,
         {QStringLiteral("1100-01"), QStringLiteral("4100-01"), QStringLiteral("2100-07"), QStringLiteral("107.00"),
          QStringLiteral("IV1"), QStringLiteral("1/1")},
         {QStringLiteral("9999-99"), QStringLiteral("SN-A1")}},
        {"serial numbers", false, true,
         {QStringLiteral("SN-A1"), QStringLiteral("SN-A2"), QStringLiteral("IV1")},
         {QStringLiteral("SN-OTHER"), QStringLiteral("1100-01")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        bool slipOffered = false, serialOffered = false;
        // The document form is left unticked in both cases, so the PDF holds nothing but the kind
        // under test.
        answerDialog(ui, false, c.slip, c.serial, CSelectBillFormDlg::ResultPdf, &slipOffered, &serialOffered);
        const QString file = pdf(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".pdf");
        // The second answer, for the question where to save the PDF. The name comes from the case,
        // as in voucher_slip.pdf, so the cases do not overwrite each other.
        ui.AnswerFile(file);
        EXPECT_EQ(form->RecPrint(), 1);
        EXPECT_TRUE(slipOffered) << "the document makes a voucher";
        EXPECT_TRUE(serialOffered) << "the document carries serials";
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        const QStringList pages = ZQPdfPages(file);
        // Must be an ASSERT, as pages[0] is read right after it.
        ASSERT_EQ(pages.size(), 1);
        for (const QString& t : c.present)
            EXPECT_TRUE(pages[0].contains(t)) << t.toStdString() << "\n" << pages[0].toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(pages[0].contains(t)) << t.toStdString();
    }
    // Two print commands, one for each case. Output to a PDF file counts like output to a printer.
    EXPECT_EQ(printCount(), 2);
}

// All three kinds are ticked, yet just two runs come out, and the document's count goes up by one
// for the command as a whole.
TEST_P(BaseFormPrintKinds, SeveralKindsInOneCommandCountTheDocumentOnce)
{
    // The document form is a copy of the slip form in the form folder, so
    // that each run is told apart by its title.
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("testentry.wfm")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("ZQFORM 1\nFONT f \"Garuda\" 10\nTEXT 0 0 60 6 f L \"DOCUMENT FORM\"\nFIELD 60 0 40 6 f L DOCNO\n"
              "FIELD 100 0 40 6 f L ARCODE\n");
    // Closed here so that the text is on disk when printing reads the form.
    own.close();
    // These two rows tie the key to its main table and to the form file written above; the load
    // below finds the document form through them.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable) VALUES ('TestEntryConfig', 'TestEntryDoc')");
    exec("INSERT INTO ZQSysTRFom (TransKey, FormFileName) VALUES ('TestEntryConfig', 'testentry.wfm')");
    form->SetConfigKey(QStringLiteral("TestEntryConfig"));
    form->LoadTransactionConfig(QStringLiteral("TestEntryConfig"));

    ZQScriptedUi ui;
    answerDialog(ui, true, true, true, CSelectBillFormDlg::ResultPrint);
    // One answer for each expected run, used in this order: the document form first, then the
    // slip. Swapped runs would fail below, since each file is checked for text of its own.
    ZQAnswerPrinterToPdf(ui, pdf(QStringLiteral("doc.pdf")));
    ZQAnswerPrinterToPdf(ui, pdf(QStringLiteral("slip.pdf")));
    EXPECT_EQ(form->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui.AllAnswersUsed()) << "the serials print within the document form, not on a run of their own";
    const QStringList doc = ZQPdfPages(pdf(QStringLiteral("doc.pdf")));
    ASSERT_EQ(doc.size(), 1);
    EXPECT_TRUE(doc[0].contains(QStringLiteral("DOCUMENT FORM")));
    // ARCODE is named in the form file and nowhere filled by this test, so its value has to come
    // from the stored header.
    EXPECT_TRUE(doc[0].contains(QStringLiteral("C001"))) << "a header column the form does not compute";
    const QStringList slip = ZQPdfPages(pdf(QStringLiteral("slip.pdf")));
    ASSERT_EQ(slip.size(), 1);
    EXPECT_TRUE(slip[0].contains(QStringLiteral("1100-01")));
    // Two runs and one command: counting each run would give 2 here.
    EXPECT_EQ(printCount(), 1);
}

ZQ_INSTANTIATE_DB_TEST(BaseFormPrintKinds);

} // namespace
