// The transaction configuration view driven as the administrator uses it: pick a
// key, fill the Find, Form and Document pages, save, and read the tables back.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CMyDlgTransConfigExpand.h"
#include "CMyDlgTransDocGroup.h"
#include "CMyDlgTransFind.h"
#include "CMyDlgTransForm.h"
#include "CMyZQ5FrmTransConfig.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

// Stands in for the rights provider. The two switches let a test withdraw the edit or the insert
// right alone and give it back before the next save; HasRight turns the bool into 1 or 0 and
// ignores its other two arguments.
class GrantAll : public ZQRightsProvider {
public:
    bool edit = true, insert = true;
    int HasRight(const QString&, unsigned, const QString& right) override
    {
        if (right == QLatin1String("IsEdit"))
            return edit;
        if (right == QLatin1String("IsInsert"))
            return insert;
        // Any right other than the two above is granted, so a refusal over rights can only come
        // from a switch the test turned off.
        return 1;
    }
};

// One view per test, built on the test's database and on m_rights. A test goes through pick,
// fillValid and save in that order: pick makes a key current, fillValid types into the pages of
// that key, and save runs OnSave. The tables are then read back with formatCol, scalar and count,
// past the view, so that a mistake shared by its load and save code cannot hide.
class SettingsATransConfig : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // When the base set-up skipped or failed, nothing here is built and m_view stays null.
        // GoogleTest still calls TearDown then, and resetting a null pointer there does no harm.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        // The data source and the rights go in before the view is made, so that its constructor
        // and InitialUpdate already find both.
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(&m_rights);
        m_view = std::make_unique<CMyZQ5FrmTransConfig>();
        m_view->InitialUpdate();
    }
    void TearDown() override
    {
        // Undone in reverse: the view goes first, while the database and the rights it was built
        // on are still set. The application's pointers are cleared next, before the base class
        // tears down and before m_rights dies with the fixture.
        m_view.reset();
        ZQApp().SetRightsProvider(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    // Gives the first row whose column 1 holds the key, or -1 when there is none. A cell that was
    // never given an item is null in a QTableWidget, hence the check before its text is read.
    int rowOf(const QString& key)
    {
        QTableWidget* l = m_view->List();
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->item(r, 1) && l->item(r, 1)->text() == key)
                return r;
        return -1;
    }
    // Goes through the click handler, so the pages are loaded just as for a user. A failing ASSERT
    // leaves only this helper; the calling test runs on with whatever key was current before.
    void pick(const QString& key)
    {
        const int r = rowOf(key);
        ASSERT_GE(r, 0) << key.toStdString();
        m_view->OnClickRow(r);
        ASSERT_EQ(m_view->CurrentKey(), key);
    }
    // A complete, valid configuration of the current key, as typed.
    void fillValid(const QString& title = QStringLiteral("Supplier payments"))
    {
        CMyDlgTransFind* f = m_view->FindPage();
        f->SetDlgItemText(1100, QStringLiteral("ZQSysTRFind"));
        f->SetDlgItemText(1098, QStringLiteral("ZQSysTRFind"));
        f->SetDlgItemText(1096, QStringLiteral("ZQSysTRFind.LineNumber >= 0"));
        // The blanks at the end of the sort order, and of the title below, are typed on purpose:
        // the round trip test expects both stored without them.
        f->SetDlgItemText(1099, QStringLiteral("ZQSysTRFind.FieldName  "));
        f->SetDlgItemText(1003, title + QStringLiteral("   "));
        f->SetDlgItemText(1006, QStringLiteral("600"));
        CBInputListWnd* g = f->Grid();
        g->DeleteContents();
        g->AppendRow(); // a line without a field is skipped, its number kept
        const int r = g->AppendRow();
        // The empty line above took index 0, so r is 1, and 1 is the LineNumber the round trip
        // test looks for.
        g->SetData(QStringLiteral("ZQSysTRFind.FieldName AS FName"), 0, r);
        g->SetData(QStringLiteral("Field"), 1, r);
        g->SetData(QStringLiteral("ZQSysTRFind.FieldName"), 2, r);
        g->SetData(QStringLiteral("1200"), 3, r);
        // The grid holds the word, the table a number: this line is expected back as ColAlign 2,
        // and as "Right" again after loading.
        g->SetData(QStringLiteral("Right"), 4, r);
        g->SetData(QStringLiteral("255"), 5, r);

        CMyDlgTransForm* p = m_view->FormPage();
        CBInputListWnd* pg = p->Grid();
        pg->DeleteContents();
        const int f0 = pg->AppendRow();
        // A path with folders, in lower case. The save must keep just the last part in capitals,
        // PAYMENT.WFM; the backslash path given to 1074 below checks the same for the other
        // separator.
        pg->SetData(QStringLiteral("../../etc/payment.wfm"), 0, f0);
        // Names gives a reference to the list kept for that form row, so assigning to it sets the
        // names. The second form gets none and must leave no row in ZQSysTRFomName.
        p->Names(f0) = QStringList{QStringLiteral("Payment"), QStringLiteral("Payment (copy)")};
        const int f1 = pg->AppendRow();
        pg->SetData(QStringLiteral("voucher.wfm"), 0, f1);
        p->SetDlgItemText(1675, QStringLiteral("slip.wfm"));
        p->SetDlgItemText(1074, QStringLiteral("C:\\forms\\wtax.wfm"));
        p->SetDlgItemText(1343, QStringLiteral("3"));

        CMyDlgTransDocGroup* d = m_view->DocPage();
        d->SetDlgItemText(1141, QStringLiteral("6703-@@#####"));
        d->SetDlgItemText(1142, QStringLiteral("TX-@@####"));
        CBInputListWnd* dg = d->Grid();
        dg->DeleteContents();
        const int g0 = dg->AppendRow();
        dg->SetData(QStringLiteral("AB"), 0, g0);
        dg->SetData(QStringLiteral("Branch AB"), 1, g0);
        dg->SetData(QStringLiteral("FALSE"), 4, g0);
        dg->AppendRow();
        const int g2 = dg->AppendRow();
        dg->SetData(QStringLiteral("T1"), 0, g2);
        dg->SetData(QStringLiteral("TRUE"), 4, g2);
    }
    // The answer is queued before OnSave because the message comes up inside that call. A refused
    // save shows a message as well, so the same answer serves tests that expect true and tests
    // that expect false.
    bool save(ZQScriptedUi& ui)
    {
        ui.Answer(IDOK);
        return m_view->OnSave();
    }
    // A column name cannot be a bound parameter, so it is put into the text, and callers pass
    // fixed names only. The key is bound.
    QString formatCol(const char* col, const char* key = "ApPaymentConfig")
    {
        return scalar(QStringLiteral("SELECT %1 FROM ZQSysTRFormat WHERE TransKey = ?").arg(QLatin1String(col)),
                      {QString::fromLatin1(key)});
    }

    // Declared before m_view and so destroyed after it, should the view still exist when the
    // fixture goes.
    GrantAll m_rights;
    std::unique_ptr<CMyZQ5FrmTransConfig> m_view;
};

TEST_P(SettingsATransConfig, ViewsRegisteredAndKeyListFilled)
{
    EXPECT_TRUE(ZQViewFactory::Has(QStringLiteral("CMyFrmTransConfig2")));
    EXPECT_TRUE(ZQViewFactory::Has(QStringLiteral("CMyZQ5FrmTransConfig")));
    // rowOf gives -1 for a missing key and row 0 belongs to a group, so a result of at least 1
    // proves that the key is listed.
    EXPECT_GE(rowOf(QStringLiteral("ItemTransConfig")), 1);
    EXPECT_GE(rowOf(QStringLiteral("AssetsBuildConfig")), 1);
    EXPECT_EQ(m_view->List()->item(0, 1)->text(), QString()); // a group row first
}

// Follows one key from its defaults through a save into each table and back onto the pages.
// fillValid mixes in empty lines, trailing blanks and folder paths, so the expected values differ
// from the typed ones wherever the save tidies them.
TEST_P(SettingsATransConfig, SaveAndLoadRoundTrip)
{
    ZQScriptedUi ui;
    pick(QStringLiteral("ApPaymentConfig"));
    // a key never saved loads with the defaults
    EXPECT_EQ(m_view->FindPage()->GetDlgItemText(1004), QStringLiteral("20"));
    EXPECT_EQ(m_view->FindPage()->GetDlgItemText(1007), QStringLiteral("550"));
    EXPECT_EQ(m_view->FormPage()->GetDlgItemText(1343), QStringLiteral("1"));
    EXPECT_EQ(m_view->DocPage()->Grid()->GetRecordCount(), 0);

    fillValid();
    ASSERT_TRUE(save(ui));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("TRCFG_SAVE_COMPLETE")));

    EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat"), QStringLiteral("TransKey = 'ApPaymentConfig'")), 1);
    EXPECT_EQ(formatCol("TransTitle"), QStringLiteral("Supplier payments"));
    EXPECT_EQ(formatCol("SortBy"), QStringLiteral("ZQSysTRFind.FieldName"));
    // Each of the four numbers ends with a tab, the last one too. Only 600 was typed; the 20s and
    // the 550 are defaults that must survive a save in which nobody touched them.
    EXPECT_EQ(formatCol("FindRect"), QStringLiteral("20\t20\t600\t550\t"));
    EXPECT_EQ(formatCol("PrintLimit"), QStringLiteral("3"));
    EXPECT_EQ(formatCol("DocFormat"), QStringLiteral("6703-@@#####"));
    EXPECT_EQ(formatCol("TaxFormat"), QStringLiteral("TX-@@####"));
    // form files keep only their base name under the form folder
    EXPECT_EQ(formatCol("SlipFomName"), QStringLiteral("SLIP.WFM"));
    EXPECT_EQ(formatCol("WTaxFomName"), QStringLiteral("WTAX.WFM"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQSysTRFom WHERE TransKey = 'ApPaymentConfig' AND FormFileName = 'PAYMENT.WFM'"))
                  .toInt(),
              1);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFom"), QStringLiteral("FormFileName LIKE '%/%'")), 0);
    // One row for each name of the first form. The next check expects 0 for the second form, whose
    // name list was left empty.
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFomName"), QStringLiteral("formfilename = 'PAYMENT.WFM'")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFomName"), QStringLiteral("formfilename = 'VOUCHER.WFM'")), 0);
    // columns and groups keep their line numbers
    EXPECT_EQ(scalar(QStringLiteral("SELECT LineNumber FROM ZQSysTRFind WHERE TransKey = 'ApPaymentConfig'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ColWidth FROM ZQSysTRFind WHERE TransKey = 'ApPaymentConfig'")).toInt(), 1200);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ColAlign FROM ZQSysTRFind WHERE TransKey = 'ApPaymentConfig'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LineNumber FROM ZQSysTRDocG WHERE GoupCode = 'T1'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsTaxGoup FROM ZQSysTRDocG WHERE GoupCode = 'T1'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsTaxGoup FROM ZQSysTRDocG WHERE GoupCode = 'AB'")).toInt(), 0);

    // after the save the pages are empty; picking the key again shows what was saved
    EXPECT_EQ(m_view->FindPage()->GetDlgItemText(1003), QString());
    // Loading another key, one never saved, puts its own values on the pages first, so what
    // appears for ApPaymentConfig afterwards was read from the tables. Its document format shows
    // as a single blank, not as empty text.
    pick(QStringLiteral("ApOtherDebtConfig"));
    EXPECT_EQ(m_view->DocPage()->GetDlgItemText(1141), QStringLiteral(" "));
    pick(QStringLiteral("ApPaymentConfig"));
    CMyDlgTransFind* f = m_view->FindPage();
    EXPECT_EQ(f->GetDlgItemText(1003), QStringLiteral("Supplier payments"));
    EXPECT_EQ(f->GetDlgItemText(1006), QStringLiteral("600"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(f->Grid()->GetData(0, 0), QStringLiteral("ZQSysTRFind.FieldName AS FName"));
    EXPECT_EQ(f->Grid()->GetData(4, 0), QStringLiteral("Right"));
    CMyDlgTransForm* p = m_view->FormPage();
    ASSERT_EQ(p->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(p->GetDlgItemText(1343), QStringLiteral("3"));
    // The order in which the two forms come back is not taken for granted, so the row is found by
    // its file name before its names are compared.
    const int payRow = p->Grid()->GetData(0, 0) == QLatin1String("PAYMENT.WFM") ? 0 : 1;
    EXPECT_EQ(p->Names(payRow), (QStringList{QStringLiteral("Payment"), QStringLiteral("Payment (copy)")}));
    CMyDlgTransDocGroup* d = m_view->DocPage();
    EXPECT_EQ(d->GetDlgItemText(1141), QStringLiteral("6703-@@#####"));
    ASSERT_EQ(d->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(d->Grid()->GetData(4, 1), QStringLiteral("TRUE"));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
}

// Each AnswerModal serves one dialog. The first is cancelled and must leave the names alone; the
// second adds a line behind "Old", which the dialog already shows, and confirms.
TEST_P(SettingsATransConfig, NameDialogEditsOrKeepsTheNames)
{
    ZQScriptedUi ui;
    pick(QStringLiteral("ApPaymentConfig"));
    CMyDlgTransForm* p = m_view->FormPage();
    const int r = p->Grid()->AppendRow();
    p->Grid()->SetData(QStringLiteral("pay.wfm"), 0, r);
    p->Names(r) = QStringList{QStringLiteral("Old")};
    ui.AnswerModal(IDCANCEL);
    p->EditNames(r);
    EXPECT_EQ(p->Names(r), QStringList{QStringLiteral("Old")});
    ui.AnswerModal([](QDialog* dlg) {
        auto* e = static_cast<CMyDlgTransConfigExpand*>(dlg);
        // AppendRow is an argument and so runs before SetData, which then writes into the row just
        // made.
        e->Grid()->SetData(QStringLiteral("New"), 0, e->Grid()->AppendRow());
        e->OnOK();
        return int(IDOK);
    });
    p->EditNames(r);
    EXPECT_EQ(p->Names(r), (QStringList{QStringLiteral("Old"), QStringLiteral("New")}));
}

TEST_P(SettingsATransConfig, RefusedSavesWriteNothing)
{
    struct Case {
        const char* name;
        bool edit, insert, groupRow;
        const char* message;
    };
    const Case cases[] = {
        {"no edit right", false, true, false, "TRCFG_NO_EDIT_RIGHT"},
        {"no insert right", true, false, false, "TRCFG_NO_INSERT_RIGHT"},
        {"group row picked", true, true, true, "TRCFG_CANT_SAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // Both switches are set in every round, so a right withdrawn in one case does not carry
        // over into the next.
        m_rights.edit = c.edit;
        m_rights.insert = c.insert;
        if (c.groupRow)
            m_view->OnClickRow(0);
        else
            pick(QStringLiteral("ApPaymentConfig"));
        // The pages are filled with valid data even for the group row, so that the refusal comes
        // from the right or the row and not from the content.
        fillValid();
        EXPECT_FALSE(save(ui));
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        // Counted without a key, so a row written under some other or an empty key would be
        // noticed too.
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")), 0);
    }
}

TEST_P(SettingsATransConfig, FailingSaveLeavesTheConfigurationAsItWas)
{
    ZQScriptedUi ui;
    pick(QStringLiteral("ApPaymentConfig"));
    fillValid(QStringLiteral("First"));
    ASSERT_TRUE(save(ui));
    const long findRows = count(QStringLiteral("ZQSysTRFind"));

    // the last page's table is gone: its statements fail after the first pages wrote theirs
    ASSERT_GE(db().Execute(QStringLiteral("DROP TABLE ZQSysTRDocG")), 0);
    // The first save emptied the pages, so the key has to be picked again before new values are
    // typed.
    pick(QStringLiteral("ApPaymentConfig"));
    fillValid(QStringLiteral("Second"));
    m_view->FormPage()->SetDlgItemText(1343, QStringLiteral("9"));
    m_view->DocPage()->SetDlgItemText(1141, QStringLiteral("ZZ-#####"));
    // Forgets the "complete" message of the first save. Without this the checks on the messages
    // below would see it and fail.
    ui.Clear();
    ui.Answer(IDOK);
    EXPECT_FALSE(m_view->OnSave());
    const QStringList shown = ui.Messages();
    EXPECT_FALSE(shown.contains(ZQRes(QStringLiteral("TRCFG_SAVE_COMPLETE"))));
    EXPECT_EQ(shown.size(), 1);

    EXPECT_EQ(count(QStringLiteral("ZQSysTRFormat")), 1);
    // The second save typed "Second", 9 and ZZ-##### before it failed. Finding "First", 3 and
    // 6703-@@##### shows that the statements which had already succeeded were undone with the
    // failing one.
    EXPECT_EQ(formatCol("TransTitle"), QStringLiteral("First"));
    EXPECT_EQ(formatCol("PrintLimit"), QStringLiteral("3"));
    EXPECT_EQ(formatCol("DocFormat"), QStringLiteral("6703-@@#####"));
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFind")), findRows);
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFomName")), 2);
}

TEST_P(SettingsATransConfig, HostileFindFragmentsRefused)
{
    struct Case {
        const char* name;
        int id;
        const char* text;
    };
    // The ids are the fields fillValid writes: 1096 the filter, 1098 the FROM list, 1099 the sort
    // order and 1100 the main table.
    const Case cases[] = {
        {"second statement in the filter", 1096, "1=1; DELETE FROM ZQSysTRFormat"},
        {"comment in the filter", 1096, "1=1 -- everything"},
        {"block comment in the filter", 1096, "1=1 /* x */"},
        {"unknown column in the filter", 1096, "NoSuchColumn = 1"},
        {"unknown table in the FROM list", 1098, "ZQSysTRFind, NoSuchTable"},
        {"statement in the sort order", 1099, "FieldName; DROP TABLE ZQSysTRFind"},
        {"unknown main table", 1100, "NoSuchTable"},
    };
    ZQScriptedUi ui;
    pick(QStringLiteral("ApPaymentConfig"));
    fillValid(QStringLiteral("Kept"));
    // A stored configuration must exist first: if one of the fragments were run, this row or its
    // column line would be changed or gone, and the checks at the end of the loop would see it.
    ASSERT_TRUE(save(ui));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pick(QStringLiteral("ApPaymentConfig"));
        // Everything is typed anew in each round, so exactly one field differs from a valid entry.
        fillValid(QStringLiteral("Hostile"));
        m_view->FindPage()->SetDlgItemText(c.id, QString::fromUtf8(c.text));
        ui.Clear();
        EXPECT_FALSE(save(ui));
        // Only the start is compared, as the message may go on with details of what was refused.
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("TRCFG_FIND_REFUSED"))));
        EXPECT_EQ(formatCol("TransTitle"), QStringLiteral("Kept"));
        EXPECT_EQ(count(QStringLiteral("ZQSysTRFind")), 1);
    }
}

// Carries the saved settings into the code that numbers documents: AB takes the place of @@ and
// the five # hold the counter, so after 6703-AB00041 the next number is 6703-AB00042.
TEST_P(SettingsATransConfig, SavedFormatDrivesTheNextDocumentNumber)
{
    ZQScriptedUi ui;
    pick(QStringLiteral("ApPaymentConfig"));
    fillValid();
    ASSERT_TRUE(save(ui));
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE SettingsADoc (DocNo TEXT)")), 0);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO SettingsADoc (DocNo) VALUES ('6703-AB00041')")), 1);

    const ZQTransDocConfig cfg = ZQReadTransDocConfig(db(), QStringLiteral("ApPaymentConfig"));
    ASSERT_TRUE(cfg.found);
    // The TRUE or FALSE of column 4 decides the list: AB was saved with FALSE and is a document
    // group, T1 with TRUE and is a tax group. The empty line between them appears in neither.
    EXPECT_EQ(cfg.docGroups, QStringList{QStringLiteral("AB")});
    EXPECT_EQ(cfg.taxGroups, QStringList{QStringLiteral("T1")});
    CBRunningEdit edit;
    edit.SetRunningDate(QStringLiteral("2024/03/15"));
    edit.SetOption(&db(), QStringLiteral("SettingsADoc"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
    QString error;
    EXPECT_EQ(edit.NextNumber(QStringLiteral("AB"), &error), QStringLiteral("6703-AB00042")) << error.toStdString();
}

// TEST_P bodies run only once they are given parameters; this supplies the databases.
ZQ_INSTANTIATE_DB_TEST(SettingsATransConfig);

} // namespace
