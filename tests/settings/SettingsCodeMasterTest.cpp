// The general code master's tools as a user works them: the list of tables by
// their captions in the text language, F2 for the next code, the text-file
// export and import, the printed list and the example codes.
#include "CBInputListWnd.h"
#include "CMyDlgImportExport.h"
#include "CMyFrmBaseMaster.h"
#include "CZQObForm.h"
#include "CZQSMainFrame.h"
#include "SettingsBFixture.h"
#include "ZQRegistry.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPrintPreviewWidget>

namespace {

// Works the code master through its grid, key presses and scripted dialogs, and compares the
// result with the grid's rows written as text or with the database. Dialogs open inside the calls
// under test, so each answer is queued before the call that needs it. Grid changes and imports
// stay in the form until Save or F11, which is why several tests look at the grid first and the
// tables afterwards. The text language, the view factory and the DataFolder setting outlive a
// single form, so whatever a test changes there is put back.
class SettingsCodeMaster : public SettingsBTest {
protected:
    // The text mode is shared by the whole process. A failed ASSERT in the caption test can return
    // while mode 0 is set, so the reset belongs here and not at the end of that test.
    void TearDown() override
    {
        ZQTexts::Instance().SetResMode(1);
        SettingsBTest::TearDown();
    }
    // The search is case-sensitive and gives -1 for a name not in the list; "zqregion" is listed
    // in small letters.
    int indexOf(const char* table) { return int(CMyFrmBaseMaster::Tables().indexOf(QString::fromLatin1(table))); }
    // Writes the grid as code=name pairs parted by blanks, so one comparison covers row count,
    // order and content. An empty grid gives an empty string.
    QString rows(CMyFrmBaseMaster& f)
    {
        QStringList out;
        for (int r = 0; r < f.Grid()->GetRecordCount(); ++r)
            out << f.Grid()->GetData(CMyFrmBaseMaster::COL_CODE, r) + QLatin1Char('=') + f.Grid()->GetData(CMyFrmBaseMaster::COL_NAME, r);
        return out.join(QLatin1Char(' '));
    }
    // The event goes straight to the widget and is handled before the call returns, so neither
    // focus nor a visible window is needed.
    void press(QWidget& w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    // Answers the next import/export dialog with a path and a direction.
    void answerTransfer(ZQScriptedUi& ui, const QString& path, bool exporting)
    {
        // Captured by value: the lambda runs later, when the dialog opens, and by then this
        // method's parameters are gone.
        ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgImportExport*>(d);
            // Any other dialog is cancelled, so the transfer does not go ahead by mistake.
            if (!dlg)
                return int(IDCANCEL);
            dlg->SetDlgItemText(CMyDlgImportExport::IDC_PATH, path);
            dlg->CheckDlgButton(exporting ? CMyDlgImportExport::IDC_EXPORT : CMyDlgImportExport::IDC_IMPORT, true);
            dlg->OnOK();
            return int(IDOK);
        });
    }
};

TEST_P(SettingsCodeMaster, TheListShowsEachTablesCaptionInTheTextLanguage)
{
    const struct {
        int mode;
        const char *unit, *region;
    } cases[] = {{0, "กำหนดรหัสหน่วยนับ", "กำหนดรหัสภาค"}, {1, "Item Unit Master", "Region code master"}};
    for (const auto& c : cases) {
        ZQTexts::Instance().SetResMode(c.mode);
        // Built anew after the mode is set, so the captions come from a list filled in that
        // language.
        CMyFrmBaseMaster f;
        auto* list = f.GetDlgItemT<QComboBox>(CMyFrmBaseMaster::IDC_TABLES);
        // Guards the look-ups below: 41 entries make 40 the last valid index.
        ASSERT_EQ(list->count(), 41);
        EXPECT_EQ(list->itemText(indexOf("ZQItemUnit")), QString::fromUtf8(c.unit));
        EXPECT_EQ(list->itemText(40), QString::fromUtf8(c.region));
        EXPECT_EQ(CMyFrmBaseMaster::Tables().at(40), QStringLiteral("zqregion"));
    }
}

TEST_P(SettingsCodeMaster, F2GivesTheNextCodeAfterTheRowAbove)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('U09', 'Nine'), ('ZZ', 'Letters')")), 2);
    ZQScriptedUi ui;
    CMyFrmBaseMaster f;
    f.ChooseTable(indexOf("ZQItemUnit"));
    ASSERT_EQ(rows(f), QStringLiteral("U09=Nine ZZ=Letters"));
    f.Grid()->Select(0, 0);
    press(f, Qt::Key_F2); // the first row has none above it
    EXPECT_EQ(rows(f), QStringLiteral("U09=Nine ZZ=Letters"));
    f.Grid()->Select(0, 1);
    // Row 1 takes both code and name from row 0: U09 counts up to U10, keeping its two digits, and
    // Letters becomes Nine.
    press(f, Qt::Key_F2);
    EXPECT_EQ(rows(f), QStringLiteral("U09=Nine U10=Nine"));
    // Row 1 stays selected while the code above it changes. ZZ has no number to count up, so F2
    // reports that and leaves the row alone.
    f.Grid()->SetData(QStringLiteral("ZZ"), CMyFrmBaseMaster::COL_CODE, 0);
    press(f, Qt::Key_F2);
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Can not Run")});
    EXPECT_EQ(rows(f), QStringLiteral("ZZ=Nine U10=Nine"));
    // The code of the new last row is a new code: F11 saves it.
    f.Grid()->SetData(QStringLiteral("U09"), CMyFrmBaseMaster::COL_CODE, 0);
    // Row 2 is the empty row after the last; U10=Nine above it gives U11=Nine.
    f.Grid()->Select(0, 2);
    press(f, Qt::Key_F2);
    press(f, Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'U11' AND Name = 'Nine'")), QStringLiteral("1"));
}

TEST_P(SettingsCodeMaster, ExportAndImportATextFileOfCodesAndNames)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name, UserGroup) VALUES ('U1', 'หนึ่ง', 'G1')")), 1);
    ZQScriptedUi ui;
    CMyFrmBaseMaster f;
    f.ChooseTable(indexOf("ZQItemUnit"));
    const QString out = QDir(tempDir()).filePath(QStringLiteral("units.txt"));
    answerTransfer(ui, out, true);
    EXPECT_TRUE(f.ImportExport());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // UserGroup is stored as G1 but is not part of the file; only code and name are written, as
    // UTF-8 below a header line.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("CODE\tNAME\nU1\tหนึ่ง\n"));

    // The first line is a header whatever it holds; a line without a tab is passed over;
    // the name keeps a second tab; a last line without a line break counts.
    const QString in = QDir(tempDir()).filePath(QStringLiteral("in.txt"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("H1\tfirst row lost\nno tab here\nA1\tOne\textra\nA2\tสอง").toUtf8());
    file.close();
    answerTransfer(ui, in, false);
    EXPECT_TRUE(f.ImportExport());
    // Four lines give two rows: H1 is lost as the header and the line without a tab is skipped.
    // The import takes the place of U1 in the grid.
    EXPECT_EQ(rows(f), QStringLiteral("A1=One\textra A2=สอง"));
    ASSERT_TRUE(f.Save());
    // U1 left the grid but not the table: saving adds A1 and A2 to it, which makes 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQItemUnit")), QStringLiteral("3"));

    // Loads the three stored rows again, so the count after the failed import shows that the grid
    // was left as it was.
    f.ChooseTable(indexOf("ZQItemUnit"));
    answerTransfer(ui, QDir(tempDir()).filePath(QStringLiteral("missing.txt")), false);
    EXPECT_FALSE(f.ImportExport());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Error to read text file  "));
    EXPECT_EQ(f.Grid()->GetRecordCount(), 3);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsCodeMaster, PrintShowsThePagesTheRowsNeed)
{
    CZQObForm probe;
    ASSERT_TRUE(probe.GetFileData(ZQApp().GetFomFolder() + QStringLiteral("/mstfom.wfm"))) << probe.GetLoadError().toStdString();
    // Read from the form file itself, so the test follows its layout instead of a fixed row count.
    const int perPage = probe.GetItemPerPage();
    ASSERT_GT(perPage, 0);
    // The loop includes perPage, so it stores one row more than a page holds and needs exactly two
    // pages.
    for (int i = 0; i <= perPage; ++i)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES (?, ?)"),
                               {QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Unit")}),
                  1);
    ZQScriptedUi ui;
    CMyFrmBaseMaster f;
    EXPECT_EQ(f.Print(), 0); // no table chosen
    f.ChooseTable(indexOf("ZQItemUnit"));
    QStringList printed;
    ui.AnswerModal([&](QDialog* d) { // the preview: drawn as it is shown
        if (auto* w = d->findChild<QPrintPreviewWidget*>()) {
            // The pages are drawn here, so the count is taken from a finished preview. Without a
            // preview widget the list stays empty and the comparison below fails.
            w->updatePreview();
            printed << QString::number(w->pageCount());
        }
        return int(IDOK);
    });
    EXPECT_EQ(f.Print(), 2);
    EXPECT_EQ(printed, QStringList{QStringLiteral("2")});
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Stands in for the program's user check in these tests.
class FakeEnterUser : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int m_bVerified MEMBER m_bVerified)
public:
    FakeEnterUser() : CMyBaseDialog(32618) {}
    // Published as a property, so code that holds just a QWidget can read it by name.
    int m_bVerified = 0;
};

TEST_P(SettingsCodeMaster, ExamplesComeOnlyAfterTheUserIsConfirmed)
{
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    // Static, so the factory function can read it without a capture; each dialog takes the value
    // current when it is created.
    static bool verified = false;
    ZQViewFactory::Register(QStringLiteral("CDlgEnterUser"), [] {
        auto* d = new FakeEnterUser;
        d->m_bVerified = verified ? 1 : 0;
        return static_cast<QWidget*>(d);
    });
    // The Yes case comes last because its rows stay in the database; a refused case after it would
    // still find PCS.
    const struct {
        const char* what;
        bool verified;
        int answer; // to the question; 0: not asked
        bool loaded;
    } cases[] = {{"the user not confirmed", false, 0, false},
                 {"confirmed, then No", true, IDNO, false},
                 {"confirmed, then Yes", true, IDYES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        verified = c.verified;
        ZQScriptedUi ui;
        // The user check is closed with OK even when the user is not confirmed, so the refusal
        // rests on m_bVerified and not on a cancelled dialog.
        ui.AnswerModal(IDOK);
        if (c.answer)
            ui.Answer(c.answer);
        CMyFrmBaseMaster f;
        EXPECT_EQ(f.LoadSampleData(), c.loaded);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'PCS'")), c.loaded ? QStringLiteral("1")
                                                                                                        : QStringLiteral("0"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQWarehouse WHERE Code = 'WH01'")), QStringLiteral("1"));
    // The registration would otherwise outlive this test and hand the fake to later ones.
    ZQViewFactory::Unregister(QStringLiteral("CDlgEnterUser"));
    ZQRegSetValue(QStringLiteral("DataFolder"), QString());
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsCodeMaster);

#include "SettingsCodeMasterTest.moc"
