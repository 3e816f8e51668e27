// The sample data and the configuration templates as an administrator uses
// them: the sample database made from the shipped files, the import into a
// company, and the template load that then numbers the next document.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

#include "CBRunningEdit.h"
#include "CMyDlgSelectTemplate.h"
#include "CMyDlgTransferSample.h"
#include "CMyZQ5FrmTransConfig.h"
#include "SettingsBFixture.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSampleData.h"
#include "ZQConfigTemplateLoad.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

class SettingsASample : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQRegUseFile(QDir(tempDir()).filePath(QStringLiteral("registry.ini")));
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        CQConnectionConfig::SetFile(QDir(tempDir()).filePath(QStringLiteral("conn.cfg")));
        QString error;
        m_sample = ZQEnsureExampleData(tempDir(), &error);
        ASSERT_FALSE(m_sample.isEmpty()) << error.toStdString();
    }
    void TearDown() override
    {
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        CQConnectionConfig::SetFile(QString());
        SettingsBTest::TearDown();
    }
    int rowOf(CMyFrmTransConfig2& view, const QString& key)
    {
        for (int r = 0; r < view.List()->rowCount(); ++r)
            if (view.List()->item(r, 1) && view.List()->item(r, 1)->text() == key)
                return r;
        return -1;
    }
    // Presses "Template" on the view and ticks the given keys in the select dialog.
    void answerSelect(ZQScriptedUi& ui, const QStringList& keys, bool find, bool form, bool doc)
    {
        ui.AnswerModal([keys, find, form, doc](QDialog* d) {
            auto* s = qobject_cast<CMyDlgSelectTemplate*>(d);
            if (!s)
                return int(IDCANCEL);
            for (int r = 0; r < s->List()->rowCount(); ++r)
                if (keys.contains(s->List()->item(r, 2)->text()))
                    s->SetRowChecked(r, true);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_FIND, find);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_FORM, form);
            s->CheckDlgButton(CMyDlgSelectTemplate::IDC_DOC, doc);
            s->OnOK();
            return s->Result();
        });
    }
    QString m_sample;
};

TEST_P(SettingsASample, SampleDatabaseHoldsATemplateForEveryKey)
{
    CQDataSource sample;
    ASSERT_TRUE(sample.Connect(QStringLiteral("Provider=SQLite;Data Source=") + m_sample));
    CMyZQ5FrmTransConfig view;
    view.InitialUpdate();
    int keys = 0;
    for (int r = 0; r < view.List()->rowCount(); ++r) {
        const QString key = view.List()->item(r, 1)->text();
        if (key.isEmpty())
            continue;
        ++keys;
        CQRowset rs(sample);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSysTRFormat WHERE TransKey = ?"), {key}));
        EXPECT_EQ(rs.GetFieldValueInt(1), 1) << key.toStdString();
    }
    EXPECT_EQ(keys, 89);
    // made once: a second call keeps the file
    const QDateTime made = QFileInfo(m_sample).lastModified();
    EXPECT_EQ(ZQEnsureExampleData(tempDir()), m_sample);
    EXPECT_EQ(QFileInfo(m_sample).lastModified(), made);
}

TEST_P(SettingsASample, TemplateLoadDrivesTheNextInvoiceNumber)
{
    ZQScriptedUi ui;
    CMyZQ5FrmTransConfig view;
    view.InitialUpdate();
    // a key the template knows nothing of keeps its own settings
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, LineNumber) VALUES ('OwnKey', 'ZZ', 0)")), 1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, LineNumber) VALUES ('BillingTransConfig', 'OLD', 0)")), 1);
    if (isPg())
        ui.AnswerModal([](QDialog* d) {
            d->findChild<QLineEdit*>()->setText(QStringLiteral("template-pw-1"));
            static_cast<CBaseDialog*>(d)->OnOK();
            return static_cast<CBaseDialog*>(d)->Result();
        });
    if (isPg())
        ui.AnswerText(QStringLiteral("template-pw-1")); // the first password, typed again
    answerSelect(ui, {QStringLiteral("BillingTransConfig"), QStringLiteral("OwnKey")}, true, false, true);
    EXPECT_TRUE(ZQLoadTemplatesFromView(&view, view.List(), db()));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Load Data Template Is Complate !!!"));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQSysTRDocG"), QStringLiteral("GoupCode = 'OLD'")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRDocG"), QStringLiteral("TransKey = 'OwnKey'")), 1);
    if (isPg()) {
        EXPECT_TRUE(ZQHasTemplatePassword());
        EXPECT_FALSE(CQConnectionConfig::GetValue(QStringLiteral("TemplatePassword")).contains(QStringLiteral("template-pw-1")));
    }

    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo) VALUES ('IV6703-0041')")), 1);
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(db(), QStringLiteral("BillingTransConfig"));
    ASSERT_TRUE(cfg.found);
    EXPECT_EQ(cfg.docGroups, QStringList{QStringLiteral("IV")});
    EXPECT_EQ(cfg.taxGroups, QStringList{QStringLiteral("TI")});
    CBRunningEdit edit;
    edit.SetRunningDate(QStringLiteral("2024/03/15"));
    edit.SetOption(&db(), QStringLiteral("ZQArInvoice"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
    QString error;
    EXPECT_EQ(edit.NextNumber(QStringLiteral("IV"), &error), QStringLiteral("IV6703-0042")) << error.toStdString();
}

TEST_P(SettingsASample, TemplateLoadRefusedToUsersWhoAreNoAdministrator)
{
    for (const char* user : {"CLERK", "SA", "ADMIN"}) {
        SCOPED_TRACE(user);
        ZQScriptedUi ui;
        logon(user);
        CMyZQ5FrmTransConfig view;
        view.InitialUpdate();
        EXPECT_FALSE(ZQLoadTemplatesFromView(&view, view.List(), db()));
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Your haven't a permission to load template"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")), 0);
    }
}

TEST_P(SettingsASample, SampleImportByAnAdministratorOnly)
{
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ? WHERE Code IN ('BOSS', 'CLERK')"),
                           {ZQPasswordHash(QStringLiteral("approve-1"))}),
              2);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('MAIN', 'Own warehouse')")), 1);
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        const char* message;
        bool imported;
    };
    const Case cases[] = {
        {"wrong approval code", "BOSS", "wrong", "User Not Found", false},
        {"not an administrator", "CLERK", "approve-1", "SAMPLE_ADMIN_ONLY", false},
        {"administrator", "BOSS", "approve-1", "SAMPLE_DONE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        CMyDlgTransferSample dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.GetDlgItemText(CMyDlgTransferSample::IDC_PATH), m_sample);
        dlg.SetDlgItemText(CMyDlgTransferSample::IDC_USER, QString::fromLatin1(c.user));
        dlg.SetDlgItemText(CMyDlgTransferSample::IDC_PASSWORD, QString::fromLatin1(c.password));
        if (c.imported)
            ui.Answer(IDYES);
        ui.Answer(IDOK);
        EXPECT_EQ(dlg.OnTransfer(), c.imported);
        const QString expected = QString::fromLatin1(c.message);
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQTexts::Instance().Has(expected) ? ZQRes(expected).section(QLatin1Char('%'), 0, 0) : expected))
            << ui.LastMessage().toStdString();
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")) > 0, c.imported);
    }
    // the sample's masters and documents came in; a table holding rows was left alone
    EXPECT_EQ(count(QStringLiteral("ZQAR"), QStringLiteral("Code = 'C0001'")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = 'IV6703-0041'")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQWarehouse")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQConfigurations")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = 'BillingTransConfig'")),
              QStringLiteral("@@YYMM-####"));
    // importing again doubles nothing
    ZQScriptedUi ui;
    CMyDlgTransferSample again;
    again.OnInitDialog();
    again.SetDlgItemText(CMyDlgTransferSample::IDC_USER, QStringLiteral("BOSS"));
    again.SetDlgItemText(CMyDlgTransferSample::IDC_PASSWORD, QStringLiteral("approve-1"));
    ui.Answer(IDYES);
    ui.Answer(IDOK);
    EXPECT_TRUE(again.OnTransfer());
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat"), QStringLiteral("TransKey = 'BillingTransConfig'")), 1);
}

ZQ_INSTANTIATE_DB_TEST(SettingsASample);

} // namespace
