// The system configuration form as a user saves it: the first save inserts the
// row, later saves update it by the name it had, pages write their columns, a
// user without the rights or a row changed by another user is refused, and a
// failed save leaves the row as it was.
#include "CBMergeEdit.h"
#include "CMyDlgSysConfigEditLock.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyDlgSysConfigOption.h"
#include "CMyFrmSysConfig.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

class SettingsBSystem : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_points = {ZQApp().QtyPoint, ZQApp().PricePoint, ZQApp().CostPoint, ZQApp().AmountPoint};
        CMyDlgSysConfigOption::SetOptionFilePath(QDir(tempDir()).filePath(QStringLiteral("zqoption2.txt")));
        for (const char* c : {"THB", "USD"})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQCurrency (Code, Name) VALUES (?, ?)"),
                                   {QString::fromLatin1(c), QString::fromLatin1(c)}),
                      1);
    }
    void TearDown() override
    {
        CMyDlgSysConfigOption::SetOptionFilePath(QString());
        if (m_points.size() == 4) { // not set up when the engine was skipped
            ZQApp().QtyPoint = m_points[0];
            ZQApp().PricePoint = m_points[1];
            ZQApp().CostPoint = m_points[2];
            ZQApp().AmountPoint = m_points[3];
        }
        SettingsBTest::TearDown();
    }
    QString col(const char* c) { return scalar(QStringLiteral("SELECT %1 FROM ZQConfigurations").arg(QString::fromLatin1(c))); }
    // Types into a field as the user does: keys into a name field's editor, text into an address box.
    void setText(CMyFrmSysConfig& f, int id, const QString& t)
    {
        if (auto* e = f.GetDlgItemT<CBMergeEdit>(id)) {
            e->lineEdit()->selectAll();
            QTest::keyClick(e->lineEdit(), Qt::Key_Delete);
            // Each character as a key press carrying its text: Thai letters have no key code.
            for (const QChar ch : t)
                QTest::sendKeyEvent(QTest::Click, e->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        } else {
            f.SetDlgItemText(id, t);
        }
    }
    // What the user reads in a name field.
    QString shown(CMyFrmSysConfig& f, int id) { return f.GetDlgItemT<CBMergeEdit>(id)->lineEdit()->text(); }
    std::vector<int> m_points;
};

TEST_P(SettingsBSystem, FirstSaveInsertsEveryPageAndLaterSavesFollowTheRename)
{
    ZQScriptedUi ui;
    CMyFrmSysConfig f;
    f.InitialUpdate();
    setText(f, CMyFrmSysConfig::IDC_COMPANY, QStringLiteral("บริษัท ทดสอบ จำกัด"));
    setText(f, CMyFrmSysConfig::IDC_ADDRESS_ENG, QStringLiteral("1 Main Road\nBangkok"));
    CMyDlgSysConfigGeneral* g = f.General();
    g->Field(1062)->SetData(QStringLiteral("02-111-2222"));
    g->Field(CMyDlgSysConfigGeneral::IDC_INVENTORY_METHOD)->SetComboData(1); // perpetual
    g->Field(CMyDlgSysConfigGeneral::IDC_BEHIND_INDEX)->SetComboData(0);
    g->Field(1064)->lineEdit()->setText(QStringLiteral("1,234")); // a decimal field typed with a separator
    g->Field(CMyDlgSysConfigGeneral::IDC_SALE_PRICE_LEVEL)->lineEdit()->setText(QStringLiteral("0"));
    g->CheckDlgButton(CMyDlgSysConfigGeneral::IDC_BUY_WARNING, true);
    CMyDlgSysConfigOption* o = f.Options();
    o->CheckRow(o->RowOf(QStringLiteral("IsCheckService")), true);
    o->HomeCurrency()->SetComboData(QStringLiteral("USD"));
    o->CashBalance()->SetData(1500.25);
    o->CheckDlgButton(CMyDlgSysConfigOption::IDC_NEG1 + 2, true);
    f.Locks()->CheckDlgButton(CMyDlgSysConfigEditLock::IDC_LAST, true);
    ASSERT_TRUE(f.OnSave());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Complete"));
    EXPECT_EQ(count(QStringLiteral("ZQConfigurations")), 1);
    EXPECT_EQ(col("CompanyName"), QStringLiteral("บริษัท ทดสอบ จำกัด"));
    EXPECT_EQ(col("AddressEng"), QStringLiteral("1 Main Road\nBangkok"));
    EXPECT_EQ(col("Telephone"), QStringLiteral("02-111-2222"));
    EXPECT_EQ(col("IsBehindIndex"), QStringLiteral("1"));
    EXPECT_EQ(col("QtyPoint"), QStringLiteral("1234"));
    EXPECT_EQ(col("SalePriceLevel"), QStringLiteral("1"));
    EXPECT_EQ(col("BuyPriceWarning"), QStringLiteral("1"));
    EXPECT_EQ(col("IsCheckService"), QStringLiteral("1"));
    EXPECT_EQ(col("HCurrencyCode"), QStringLiteral("USD"));
    EXPECT_EQ(col("isstockamounttype"), QStringLiteral("3"));
    EXPECT_EQ(col("GRNoEditPrice"), QStringLiteral("1")); // the third box of the goods-receipt group
    EXPECT_EQ(col("GRNoEditQty"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(col("CASHBALANCE").toDouble(), 1500.25);
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook")), 1);

    // A rename updates the row found by its old name; every save clears IsNotEditdoc.
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET IsNotEditdoc = 1")), 1);
    CMyFrmSysConfig again;
    again.InitialUpdate();
    EXPECT_EQ(again.General()->Field(1062)->GetData(), QStringLiteral("02-111-2222"));
    EXPECT_TRUE(again.Options()->IsRowChecked(again.Options()->RowOf(QStringLiteral("IsCheckService"))));
    EXPECT_EQ(shown(again, CMyFrmSysConfig::IDC_COMPANY), QStringLiteral("บริษัท ทดสอบ จำกัด"));
    setText(again, CMyFrmSysConfig::IDC_COMPANY, QStringLiteral("New Name Co"));
    setText(again, CMyFrmSysConfig::IDC_MANAGER_ENG, QStringLiteral("Mr Manager"));
    ASSERT_TRUE(again.OnSave());
    EXPECT_EQ(count(QStringLiteral("ZQConfigurations")), 1);
    EXPECT_EQ(col("CompanyName"), QStringLiteral("New Name Co"));
    EXPECT_EQ(col("ManagerNameEng"), QStringLiteral("Mr Manager"));
    EXPECT_EQ(col("IsNotEditdoc"), QStringLiteral("0"));
    EXPECT_EQ(col("HCurrencyCode"), QStringLiteral("USD"));
}

TEST_P(SettingsBSystem, StoredValuesShowAsThePagesReadThem)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, IsCheckService, MultiCurrency, "
                                          "isstockamounttype, SalePriceLevel, YearType, IsBoxDuplicate) "
                                          "VALUES ('Co', 2, 1, 2, 0, 1, 2)")),
              1);
    ZQScriptedUi ui;
    CMyFrmSysConfig f;
    f.InitialUpdate();
    CMyDlgSysConfigOption* o = f.Options();
    // Only a file database has the trial-insert row.
    const bool file = db().Provider() == ZQProvider::SQLite;
    EXPECT_EQ(o->Columns().size(), file ? 76 : 75);
    EXPECT_EQ(o->Columns().last(), QStringLiteral("IsLotNumberRequired"));
    EXPECT_EQ(o->RowOf(QStringLiteral("IsBoxDuplicate")) >= 0, file);
    EXPECT_FALSE(o->IsRowChecked(o->RowOf(QStringLiteral("IsCheckService")))); // 2 is not on
    EXPECT_TRUE(o->IsRowChecked(o->RowOf(QStringLiteral("MultiCurrency"))));
    for (int id = CMyDlgSysConfigOption::IDC_NEG1; id <= CMyDlgSysConfigOption::IDC_NEG4; ++id)
        EXPECT_FALSE(o->IsDlgButtonChecked(id));
    EXPECT_EQ(f.General()->Field(CMyDlgSysConfigGeneral::IDC_SALE_PRICE_LEVEL)->GetData(), QStringLiteral("1"));
    EXPECT_EQ(f.General()->Field(1049)->GetComboIndex(), 1);

    // Opening the form wrote the list file, ticked or not, in list order.
    QFile list(CMyDlgSysConfigOption::OptionFilePath());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = list.readAll().split('\n');
    EXPECT_EQ(lines.size(), o->Columns().size() + 1); // the lines and the empty rest
    EXPECT_TRUE(lines.at(5).startsWith("Yes\t=\t6) "));
    EXPECT_TRUE(lines.at(0).startsWith("No\t=\t1) "));

    ASSERT_TRUE(f.OnSave());
    EXPECT_EQ(col("IsCheckService"), QStringLiteral("0"));
    EXPECT_EQ(col("isstockamounttype"), QStringLiteral("2")); // no button chosen: left as it was
    EXPECT_EQ(col("SalePriceLevel"), QStringLiteral("1"));
    // The server company neither shows nor writes the file database's switch.
    EXPECT_EQ(col("IsBoxDuplicate"), file ? QStringLiteral("0") : QStringLiteral("2"));
}

TEST_P(SettingsBSystem, RefusedSavesLeaveTheRowAsItWas)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, Telephone) VALUES ('Co', '111')")), 1);
    struct Case {
        const char* name;
        int edit, insert;
        const char* company;
        const char* message;
    };
    const Case cases[] = {
        {"no edit right", 0, 1, "Co", "Your permission can't change record"},
        {"edit without insert", 1, 0, "Co", "Your permission can't insert new record"},
        {"empty company name", 1, 1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM UserAuthorization")), 0);
        grant("CLERK", CMyFrmSysConfig::kCommand, 1, c.edit, c.insert);
        logon("CLERK");
        ZQScriptedUi ui;
        CMyFrmSysConfig f;
        f.InitialUpdate();
        f.SetDlgItemText(CMyFrmSysConfig::IDC_COMPANY, QString::fromUtf8(c.company));
        f.General()->Field(1062)->SetData(QStringLiteral("999"));
        EXPECT_FALSE(f.OnSave());
        EXPECT_EQ(ui.LastMessage(), c.message ? QString::fromUtf8(c.message) : ZQRes(QStringLiteral("PLEASE_SET_COMPANY")));
        EXPECT_EQ(col("Telephone"), QStringLiteral("111"));
    }
}

TEST_P(SettingsBSystem, AnotherUsersSaveIsNotOverwrittenAndAFailedSaveChangesNothing)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, Telephone, Fax) VALUES ('Co', '111', 'F')")), 1);
    ZQScriptedUi ui;
    CMyFrmSysConfig mine;
    mine.InitialUpdate();
    {
        CMyFrmSysConfig theirs;
        theirs.InitialUpdate();
        theirs.General()->Field(1076)->SetData(QStringLiteral("FAX-2"));
        ASSERT_TRUE(theirs.OnSave());
    }
    mine.General()->Field(1062)->SetData(QStringLiteral("222"));
    EXPECT_FALSE(mine.OnSave());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CONFIG_CHANGED_BY_OTHER")));
    EXPECT_EQ(col("Fax"), QStringLiteral("FAX-2"));
    EXPECT_EQ(col("Telephone"), QStringLiteral("111"));

    // The service's own stamp is no other user's edit.
    CMyFrmSysConfig next;
    next.InitialUpdate();
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET LastProcess = '2026/01/01 10:00:00'")), 1);
    next.General()->Field(1062)->SetData(QStringLiteral("333"));
    EXPECT_TRUE(next.OnSave());
    EXPECT_EQ(col("Telephone"), QStringLiteral("333"));

    // Two rows under one name: the update would write both, so nothing is written.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, Telephone) VALUES ('Co', '333')")), 1);
    CMyFrmSysConfig twice;
    twice.InitialUpdate();
    twice.General()->Field(1062)->SetData(QStringLiteral("444"));
    TRACEERR_OFF;
    EXPECT_FALSE(twice.OnSave());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_EQ(count(QStringLiteral("ZQConfigurations"), QStringLiteral("Telephone = '333'")), 2);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsBSystem);
