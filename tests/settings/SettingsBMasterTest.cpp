// The general code master: a save is one unit of work, a failure is told as
// one, stamps go on the rows inserted or changed, and several user groups fit.
#include "CBInputListWnd.h"
#include "CMyFrmBaseMaster.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QDir>

namespace {

// Two units created by OLD while BOSS is logged on, so the stamps show who wrote a row: OLD for
// what was there, BOSS for what the test's save did.
class SettingsBMaster : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests set options, so the configuration is moved into the test's own folder first;
        // TearDown takes the path away again.
        CQConnectionConfig::SetFile(QDir(tempDir()).filePath(QStringLiteral("conn.cfg")));
        for (const char* c : {"U1", "U2"})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name, CreatorCode) VALUES (?, ?, 'OLD')"),
                                   {QString::fromLatin1(c), QStringLiteral("Unit %1").arg(QString::fromLatin1(c))}),
                      1);
    }
    void TearDown() override
    {
        CQConnectionConfig::SetFile(QString());
        SettingsBTest::TearDown();
    }
    // One text per unit, as code=name[groups]creator/last editor, for example U2=Unit
    // U2[G1,G2]OLD/BOSS. Nulls read as empty.
    QString units()
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT Code, Name, COALESCE(UserGroup, ''), COALESCE(CreatorCode, ''), "
                                   "COALESCE(LastEditorCode, '') FROM ZQItemUnit ORDER BY Code")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                out << QStringLiteral("%1=%2[%3]%4/%5")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                                rs.GetFieldValue(5));
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(SettingsBMaster, SaveStampsOnlyWhatChangedAndTakesSeveralGroups)
{
    CQConnectionConfig::SetValue(QStringLiteral("enableDTS"), QStringLiteral("1"));
    ZQScriptedUi ui;
    CMyFrmBaseMaster f;
    f.ChooseTable(int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQItemUnit"))));
    CBInputListWnd* g = f.Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    g->SetData(QStringLiteral("G1,G2"), CMyFrmBaseMaster::COL_GROUP, 1);
    // The count is the index of the open line, which AppendRow then turns into a record.
    const int n = g->GetRecordCount();
    g->SetData(QStringLiteral("U3"), 0, n);
    // The comma checks that a name stays one value, just as the two groups above stay in one
    // column.
    g->SetData(QStringLiteral("Unit, three"), 1, n);
    g->AppendRow();
    EXPECT_TRUE(f.Save());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Complete"));
    // U1 was not touched and has no editor. U2 was changed: it keeps its creator and gets BOSS as
    // editor. U3 is new, so BOSS is the creator and the editor stays empty.
    EXPECT_EQ(units(), QStringLiteral("U1=Unit U1[]OLD/ U2=Unit U2[G1,G2]OLD/BOSS U3=Unit, three[]BOSS/"));
    EXPECT_TRUE(f.CurrentTable().isEmpty());
}

// A change, a deletion and two inserts go into one save, and only the last insert fails. The old
// name of U1 and the row of U2 must both come back, and no U9 may remain.
TEST_P(SettingsBMaster, FailedSaveLeavesTheTableAsItWasAndSaysSo)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX UX_ZQItemUnit_Code ON ZQItemUnit (Code)")), 0);
    ZQScriptedUi ui;
    CMyFrmBaseMaster f;
    f.ChooseTable(int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQItemUnit"))));
    CBInputListWnd* g = f.Grid();
    g->SetData(QStringLiteral("Renamed"), 1, 0);
    g->SetData(QString(), 0, 1); // deletes U2
    for (int k = 0; k < 2; ++k) { // the second U9 breaks the unique code
        const int n = g->GetRecordCount();
        g->SetData(QStringLiteral("U9"), 0, n);
        g->SetData(QStringLiteral("Nine"), 1, n);
        g->AppendRow();
    }
    TRACEERR_OFF;
    EXPECT_FALSE(f.Save());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_FALSE(ui.Messages().contains(QStringLiteral("Complete")));
    EXPECT_EQ(units(), QStringLiteral("U1=Unit U1[]OLD/ U2=Unit U2[]OLD/"));
    EXPECT_EQ(f.CurrentTable(), QStringLiteral("ZQItemUnit")); // the grid keeps the edits

    // A code with a refused character writes nothing either.
    g->SetData(QStringLiteral("U/1"), 0, 0);
    EXPECT_FALSE(f.Save());
    EXPECT_TRUE(ui.LastMessage().startsWith(QStringLiteral("Data at row [0]")));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsBMaster);
