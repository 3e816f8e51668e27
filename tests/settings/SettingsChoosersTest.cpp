// The pickers of the configuration pages and the price form, as a user works
// them: the form-file chooser offers the form folder's files of the print mode,
// the field chooser the main table's columns, and the price form keeps item
// codes in capitals.
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CMyDlgTransFind.h"
#include "CMyDlgTransForm.h"
#include "CMyFrmUpdatePrice.h"
#include "SettingsBFixture.h"
#include "ZQRegistry.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class SettingsChoosers : public SettingsBTest {
protected:
    void TearDown() override
    {
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        SettingsBTest::TearDown();
    }
    // Answers the next pick list: records what it offers and chooses the entry named (none: cancel).
    void pickNext(ZQScriptedUi& ui, QStringList& offered, const QString& choose)
    {
        ui.AnswerModal([&offered, choose](QDialog* d) {
            auto* pick = qobject_cast<CBComboPopup*>(d);
            if (!pick)
                return int(IDCANCEL);
            offered.clear();
            for (int i = 0; i < pick->list()->topLevelItemCount(); ++i)
                offered << pick->list()->topLevelItem(i)->text(0);
            const int at = int(offered.indexOf(choose));
            if (at < 0)
                return int(IDCANCEL);
            pick->Choose(at);
            return int(IDOK);
        });
    }
};

TEST_P(SettingsChoosers, TheFormFileChooserOffersTheFilesOfThePrintMode)
{
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    for (const char* name : {"bill.wfm", "SLIP.WFM", "text.pft", "notes.txt"}) {
        QFile f(QDir(ZQApp().GetFomFolder()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(ZQApp().GetFomFolder()).mkdir(QStringLiteral("sub.wfm"))); // a folder is no form
    ZQScriptedUi ui;
    CMyDlgTransForm page;
    QStringList offered;

    // A grid row's pick button (F4 on the cell) writes the chosen file into the row.
    page.Grid()->Select(0, 0);
    pickNext(ui, offered, QStringLiteral("SLIP.WFM"));
    QTest::keyClick(page.Grid(), Qt::Key_F4);
    EXPECT_EQ(offered, (QStringList{"bill.wfm", "SLIP.WFM"}));
    EXPECT_EQ(page.Grid()->GetData(0, 0), QStringLiteral("SLIP.WFM"));

    // In text mode the slip form's button offers the plain-text forms.
    page.CheckDlgButton(1001, true);
    pickNext(ui, offered, QStringLiteral("text.pft"));
    page.GetDlgItemT<QToolButton>(CMyDlgTransForm::IDC_PICK_SLIP)->click();
    EXPECT_EQ(offered, QStringList{QStringLiteral("text.pft")});
    EXPECT_EQ(page.GetDlgItemText(1675), QStringLiteral("text.pft"));

    // Cancelling leaves the edit as it was.
    pickNext(ui, offered, QString());
    page.GetDlgItemT<QToolButton>(CMyDlgTransForm::IDC_PICK_SLIP)->click();
    EXPECT_EQ(page.GetDlgItemText(1675), QStringLiteral("text.pft"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsChoosers, TheFieldChooserOffersTheMainTablesColumnsInCapitals)
{
    ZQScriptedUi ui;
    CMyDlgTransFind page;
    page.SetDataSource(&db());
    QStringList offered;
    page.Grid()->Select(0, 0);
    const struct {
        const char* mainTable;
        bool offers;
    } cases[] = {{"", false}, {"ZQNoSuchTable", false}, {"ZQItemUnit; DROP TABLE ZQItem", false}, {"ZQItemUnit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainTable);
        page.SetDlgItemText(1100, QString::fromLatin1(c.mainTable));
        offered.clear();
        if (c.offers)
            pickNext(ui, offered, QStringLiteral("NAME"));
        QTest::keyClick(page.Grid(), Qt::Key_F4);
        EXPECT_EQ(!offered.isEmpty(), c.offers);
    }
    EXPECT_TRUE(offered.contains(QStringLiteral("CODE")));
    EXPECT_EQ(page.Grid()->GetData(0, 0), QStringLiteral("NAME"));
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 0); // the table is still there
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsChoosers, ThePriceFormKeepsItemCodesInCapitals)
{
    ZQScriptedUi ui;
    CMyFrmUpdatePrice f;
    CBInputListWnd* g = f.Grid();
    g->ModifyStyle(GRID_NO_APPEND, 0);
    g->SetData(QStringLiteral("ab-1"), CMyFrmUpdatePrice::COL_ITEM, 0);
    g->AppendRow();
    g->SetData(QStringLiteral("cd-2"), CMyFrmUpdatePrice::COL_ITEM, 1);
    g->AppendRow();
    g->Select(CMyFrmUpdatePrice::COL_PRICE1, 0);
    QTest::keyClick(g, Qt::Key_Down); // the user leaves row 0
    EXPECT_EQ(g->GetData(CMyFrmUpdatePrice::COL_ITEM, 0), QStringLiteral("AB-1"));
    EXPECT_EQ(g->GetData(CMyFrmUpdatePrice::COL_ITEM, 1), QStringLiteral("cd-2"));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsChoosers);
