// The code-table grid dialogs and the work-date dialog driven as a user does:
// type into the grid, press Save, then read the table back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMasterTableGridDlg.h"
#include "CMyDlgCodeGroupList.h"
#include "CMyDlgImportExport.h"
#include "CMyDlgMapList.h"
#include "CMyDlgSetWorkDate.h"
#include "CZQSMainFrame.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

namespace {

// Fills the grid of a code-table dialog, saves it and compares the stored rows, including who
// created and who last changed them. Most tests call OnInitDialog and OnSave directly, so no modal
// loop is needed; the work-date test goes through DoModal with a scripted answer. SetUp points the
// connection settings at a file in the test's own folder and seeds two causes, 01 and 02, created
// by OLD. typeRow adds lines as a user would, and causes() turns the table into one string to
// compare.
class SettingsACodeTable : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A test below writes a setting, and with this path it lands in the temporary folder.
        CQConnectionConfig::SetFile(QDir(tempDir()).filePath(QStringLiteral("conn.cfg")));
        for (const char* c : {"01", "02"})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQCNMaster (Code, Name, Remark, CreatorCode) VALUES (?, ?, 'r', 'OLD')"),
                                   {QString::fromLatin1(c), QStringLiteral("Cause %1").arg(QString::fromLatin1(c))}),
                      1);
    }
    void TearDown() override
    {
        // The path is static and would otherwise carry over into later tests. TearDown also runs
        // when SetUp was left early, so this must work without the seeded rows.
        CQConnectionConfig::SetFile(QString());
        SettingsBTest::TearDown();
    }
    QString causes()
    {
        QStringList out;
        // The result looks like 02=Cause two[0]OLD/BOSS: code, name, DocType, creator and last
        // editor, with NULL shown as nothing. Open already stands on the first row, so the loop
        // tests for the end first and fetches afterwards. If Open fails the string is empty and
        // the caller's comparison fails.
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT Code, Name, COALESCE(DocType, ''), COALESCE(CreatorCode, ''), "
                                   "COALESCE(LastEditorCode, '') FROM ZQCNMaster ORDER BY Code")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                out << QStringLiteral("%1=%2[%3]%4/%5")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                                rs.GetFieldValue(5));
        return out.join(QLatin1Char(' '));
    }
    // A new grid line typed into the input row.
    static void typeRow(CBInputListWnd* g, const QStringList& cells)
    {
        // The index just past the last record is the input row. AppendRow then turns it into a
        // record, so the count has to be taken before the cells are set. Cells beyond the given
        // list stay blank.
        const int r = g->GetRecordCount();
        for (int c = 0; c < cells.size(); ++c)
            g->SetData(cells[c], c, r);
        g->AppendRow();
    }
};

TEST_P(SettingsACodeTable, SaveDeletesInsertsAndUpdatesWithStampsOnlyWhereChanged)
{
    CQConnectionConfig::SetValue(QStringLiteral("enableDTS"), QStringLiteral("1"));
    ZQScriptedUi ui;
    CMyDlgCodeGroupList dlg;
    dlg.SetMode(1);
    dlg.SetTable(QStringLiteral("ZQCNMaster"));
    dlg.OnInitDialog();
    CBInputListWnd* g = dlg.Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    // The order in which the grid loads the rows is not assumed: row02 is 0 or 1, and 1 - row02 is
    // the row of "01".
    const int row02 = g->GetData(0, 0) == QLatin1String("02") ? 0 : 1;
    g->SetData(QString(), 0, 1 - row02);          // clearing the code deletes "01"
    g->SetData(QStringLiteral("Cause two"), 1, row02);
    typeRow(g, {QStringLiteral("03"), QStringLiteral("Cause three")});
    typeRow(g, {QStringLiteral("04"), QString()}); // no name: not saved, no message
    typeRow(g, {QString(), QStringLiteral("no code")});
    EXPECT_TRUE(dlg.OnSave());
    EXPECT_EQ(dlg.Result(), IDOK);
    EXPECT_TRUE(ui.Messages().isEmpty());
    // Row 02 keeps its creator OLD and gains BOSS as editor, while the new 03 has BOSS as creator
    // and no editor. 01 is deleted, and neither incomplete line was stored.
    EXPECT_EQ(causes(), QStringLiteral("02=Cause two[0]OLD/BOSS 03=Cause three[0]BOSS/"));
}

TEST_P(SettingsACodeTable, RefusedOrFailedSaveWritesNothingAndStaysOpen)
{
    // debtor groups: a group without its payer stops the whole save
    {
        ZQScriptedUi ui;
        CMyDlgCodeGroupList dlg;
        dlg.SetMode(0);
        dlg.OnInitDialog();
        typeRow(dlg.Grid(), {QStringLiteral("G1"), QStringLiteral("Group one"), QStringLiteral("C1")});
        // G1 is complete and comes first, yet it must not be stored either. Here a missing cell
        // refuses the save with a message, whereas the cause list above drops a line without a
        // name silently.
        typeRow(dlg.Grid(), {QStringLiteral("G2"), QStringLiteral("Group two")});
        EXPECT_FALSE(dlg.OnSave());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SETDATA_FULLY")));
        EXPECT_NE(dlg.Result(), IDOK);
        EXPECT_EQ(count(QStringLiteral("ZQArDebtGroup")), 0);
    }
    // a statement that fails half-way: the rows before it are not kept either
    {
        ZQScriptedUi ui;
        CMasterTableGridDlg dlg(QStringLiteral("ZQCNMaster"));
        dlg.AddColumn(QStringLiteral("ID"), QStringLiteral("Code"), 75, 0, 2);
        dlg.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), 200, 0, 2);
        dlg.AddColumn(QStringLiteral("Date"), QStringLiteral("CreateDateTime"), 100, 2, 2);
        dlg.OnInitDialog();
        typeRow(dlg.Grid(), {QStringLiteral("05"), QStringLiteral("Five"), QStringLiteral("01/01/2024")});
        // The bad date stands in the second line, so the insert of 05 comes before the failure and
        // has to be taken back; the count stays at the two seeded rows.
        typeRow(dlg.Grid(), {QStringLiteral("06"), QStringLiteral("Six"), QStringLiteral("not a date")});
        ui.Answer(IDOK);
        EXPECT_FALSE(dlg.OnSave());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
        EXPECT_NE(dlg.Result(), IDOK);
        EXPECT_EQ(count(QStringLiteral("ZQCNMaster")), 2);
    }
}

TEST_P(SettingsACodeTable, CurrenciesOpenedByNameShowNumbersAndDates)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQCurrency (Code, Name, ExchangeRate, ExchangeDate) VALUES ('USD', 'Dollar', 35.25, '2024/01/02')")), 1);
    ZQScriptedUi ui;
    // Created by class name and set up through property and invokeMethod, as a caller without the
    // class header would do it. invokeMethod returns false when no invokable method fits the name
    // and arguments, so the asserts guard those signatures.
    std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CMasterTableGridDlg")));
    auto* dlg = qobject_cast<CMasterTableGridDlg*>(w.get());
    ASSERT_NE(dlg, nullptr);
    dlg->setProperty("table", QStringLiteral("ZQCurrency"));
    ASSERT_TRUE(QMetaObject::invokeMethod(dlg, "SetTitle", Q_ARG(QString, QStringLiteral("Currencies"))));
    for (auto [field, kind, extra] : {std::tuple{"Code", 0, 2}, {"Name", 0, 2}, {"ExchangeRate", 4, 7}, {"ExchangeDate", 2, 2}})
        ASSERT_TRUE(QMetaObject::invokeMethod(dlg, "AddColumn", Q_ARG(QString, QString::fromLatin1(field)),
                                              Q_ARG(QString, QString::fromLatin1(field)), Q_ARG(int, 100), Q_ARG(int, kind),
                                              Q_ARG(int, extra)));
    dlg->OnInitDialog();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Currencies"));
    ASSERT_EQ(dlg->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(dlg->Grid()->GetData(2, 0).remove(QLatin1Char(',')).toDouble(), 35.25);
    dlg->Grid()->SetData(QStringLiteral("36.1234567"), 2, 0);
    EXPECT_TRUE(dlg->OnSave());
    // The seven decimals must survive the trip through the grid unrounded, and the date in the
    // same row must come back in its stored form although only the rate was edited.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency")).toDouble(), 36.1234567);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExchangeDate FROM ZQCurrency")), QStringLiteral("2024/01/02"));
}

TEST_P(SettingsACodeTable, MapFilesKeepOnlyTheirNameInThePictureFolder)
{
    ZQScriptedUi ui;
    CMyDlgMapList dlg;
    dlg.OnInitDialog();
    // Only the part after the last separator is stored, for forward slashes here and for
    // backslashes in the next line.
    typeRow(dlg.Grid(), {QStringLiteral("M1"), QStringLiteral("Old town"), QStringLiteral("../../etc/passwd.png")});
    typeRow(dlg.Grid(), {QStringLiteral("M2"), QStringLiteral("Harbour"), QStringLiteral("C:\\maps\\harbour.png")});
    EXPECT_TRUE(dlg.OnSave());
    EXPECT_EQ(scalar(QStringLiteral("SELECT FileName FROM ZQMap WHERE Code = 'M1'")), QStringLiteral("passwd.png"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FileName FROM ZQMap WHERE Code = 'M2'")), QStringLiteral("harbour.png"));
}

TEST_P(SettingsACodeTable, WorkDateAndImportExportHandTheirValuesBackByName)
{
    ZQScriptedUi ui;
    std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CMyDlgSetWorkDate")));
    auto* dlg = qobject_cast<CBaseDialog*>(w.get());
    ASSERT_NE(dlg, nullptr);
    ui.AnswerModal([](QDialog* d) {
        auto* wd = static_cast<CMyDlgSetWorkDate*>(d);
        // The date goes in year first and comes back day first in the Buddhist era: 2024 + 543 =
        // 2567.
        wd->DateEdit()->SetData(QStringLiteral("2024/03/15"));
        wd->OnOK();
        return wd->Result();
    });
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(dlg->property("WorkDate").toString(), QStringLiteral("15/03/2567"));

    // A fresh dialog is used so that the date accepted above cannot leak into the check that
    // cancelling hands back nothing.
    CMyDlgSetWorkDate cancelled;
    ui.AnswerModal(IDCANCEL);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.property("WorkDate").toString().isEmpty());

    std::unique_ptr<QWidget> w2(ZQViewFactory::Create(QStringLiteral("CMyDlgImportExport")));
    auto* io = qobject_cast<CMyDlgImportExport*>(w2.get());
    ASSERT_NE(io, nullptr);
    // Import is the preselected choice; checking export and confirming gives Choice 1. OnOK
    // accepts the dialog although no file was named.
    EXPECT_TRUE(io->IsDlgButtonChecked(CMyDlgImportExport::IDC_IMPORT));
    io->CheckDlgButton(CMyDlgImportExport::IDC_EXPORT, true);
    io->OnOK();
    EXPECT_EQ(io->Result(), IDOK);
    EXPECT_EQ(io->property("Choice").toInt(), 1);
    EXPECT_TRUE(io->property("FileName").toString().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(SettingsACodeTable);

} // namespace
