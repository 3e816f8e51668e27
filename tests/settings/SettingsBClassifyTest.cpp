// The item classification dialog as a user drives it: ranges typed into the grid,
// Load, ticks, Save; the chosen column written on the ticked items only, a missing
// code refused, and a failing save leaving every item as it was and saying so.
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgItemClassify.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using D = CMyDlgItemClassify;

// Five items chosen so that each rule shows in one of them: inactive, outside the ranges, without
// a group, or sharing a name. The helpers work the dialog's own controls, and listed and items
// turn a whole column into one text, so a single comparison checks content, order and what was
// left alone.
class SettingsBClassify : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // I1A lies inside the range I1..I2 but is inactive; I3 is outside every range.
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, ActiveStatus, GroupCode, BrandCode) VALUES "
                                              "('I1', 'Same', 1, 'G1', 'B0'), ('I1A', 'Off', 0, 'G1', 'B0'), "
                                              "('I2', 'Same', 1, 'G1', 'B9'), ('I3', 'Three', 1, '', ''), "
                                              "('I4', 'Four', 1, 'G1', '')")),
                  5);
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Alpha'), ('G2', 'Beta')")), 2);
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemBrand (Code, Name) VALUES ('B1', 'Brand')")), 1);
    }
    // GetRecordCount is also the index of the open line behind the last record. The ends are typed
    // there and AppendRow then makes it a record, so a second call lands one row lower.
    void range(D& d, const char* from, const char* to)
    {
        const int r = d.Grid()->GetRecordCount();
        d.Grid()->SetData(QString::fromLatin1(from), D::COL_FROM, r);
        d.Grid()->SetData(QString::fromLatin1(to), D::COL_TO, r);
        d.Grid()->AppendRow();
    }
    void press(D& d, int id) { d.GetDlgItemT<QPushButton>(id)->click(); }
    void choose(D& d, int radio) { d.GetDlgItemT<QAbstractButton>(radio)->click(); }
    // An empty cell still adds its separator and shows up as two blanks in a row, so a missing
    // value cannot go unnoticed.
    QString listed(D& d, int col = D::LIST_CODE)
    {
        QStringList out;
        for (int r = 0; r < d.List()->rowCount(); ++r)
            out << d.List()->item(r, col)->text();
        return out.join(QLatin1Char(' '));
    }
    QString items(const char* column)
    {
        QStringList out;
        CQRowset rs(db());
        // Open already stands on the first row, so the loop tests IsEOF once and moves on with
        // FetchRow. Fields count from 1. COALESCE makes a null and an empty code read alike.
        if (rs.Open(QStringLiteral("SELECT Code, COALESCE(%1, '') FROM ZQItem ORDER BY Code").arg(QString::fromLatin1(column))))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                out << rs.GetFieldValue(1).trimmed() + QLatin1Char('=') + rs.GetFieldValue(2).trimmed();
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(SettingsBClassify, LoadWithoutACodeIsRefusedWithTheKindsMessage)
{
    // Pairs each kind's button with the resource key of the message that must name that kind.
    const std::pair<int, const char*> kinds[] = {{D::IDC_GROUP, "NOT_GROUP"}, {D::IDC_TYPE, "NOT_ITEMTYPE"},
                                                 {D::IDC_CATEGORY, "NOT_CATEGORY"}, {D::IDC_BRAND, "NOT_BRAND"},
                                                 {D::IDC_FORMAT, "NOT_FORMAT"}};
    ZQScriptedUi ui;
    D d;
    for (const auto& [radio, key] : kinds) {
        SCOPED_TRACE(key);
        // A code is put in first, so that Load can only complain if the choice of a kind really
        // emptied the field.
        d.CodeField()->SetData(QStringLiteral("G1"));
        choose(d, radio); // choosing a kind empties the code
        press(d, D::IDC_LOAD);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(key)));
        EXPECT_EQ(d.List()->rowCount(), 0);
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsBClassify, TickedItemsOfTheRangesTakeTheChosenCode)
{
    ZQScriptedUi ui;
    D d;
    // No kind is chosen in this test, so the dialog works with the one it starts with: the save
    // below writes GroupCode.
    d.CodeField()->SetData(QStringLiteral("G2"));
    press(d, D::IDC_LOAD); // an empty grid lists every active item
    EXPECT_EQ(listed(d), QStringLiteral("I1 I2 I3 I4"));
    // I3 has no group, which leaves the two blanks before the last entry. I1A is missing because
    // it is inactive.
    EXPECT_EQ(listed(d, D::LIST_GROUP), QStringLiteral("G1/Alpha G1/Alpha  G1/Alpha"));

    range(d, "I1", "I2");
    // The upper end is left empty and I4 is still found. I3 lies between the two ranges and stays
    // out.
    range(d, "I4", "");
    press(d, D::IDC_LOAD);
    ASSERT_EQ(listed(d), QStringLiteral("I1 I2 I4"));
    // Rows 0 and 2 are I1 and I4. I2 is listed but not ticked and must keep G1.
    d.SetChecked(0, true);
    d.SetChecked(2, true);
    press(d, D::IDC_SAVE);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data Complete !!!"));
    // I1A keeps G1 as well: its code falls inside I1 to I2, but an inactive item is never listed
    // and so cannot be ticked.
    EXPECT_EQ(items("GroupCode"), QStringLiteral("I1=G2 I1A=G1 I2=G1 I3= I4=G2"));
    // The same save must not touch the columns of the other kinds.
    EXPECT_EQ(items("BrandCode"), QStringLiteral("I1=B0 I1A=B0 I2=B9 I3= I4="));

    // Nothing ticked: nothing written, and not told as done.
    d.SelectAll(false);
    EXPECT_FALSE(d.Save());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data is fail !!!"));
    EXPECT_EQ(items("GroupCode"), QStringLiteral("I1=G2 I1A=G1 I2=G1 I3= I4=G2"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsBClassify, AFailingSaveLeavesEveryItemAsItWas)
{
    // Giving I1 and I2 (both "Same") one brand breaks this index on the second item.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX UX_ZQItem_NameBrand ON ZQItem (Name1, BrandCode)")), 0);
    // Before the save the pairs are Same/B0 and Same/B9, which the index allows. I1 becomes
    // Same/B1, then I2 would become Same/B1 too and fails, so I1 has to get its B0 back.
    ZQScriptedUi ui;
    D d;
    choose(d, D::IDC_BRAND);
    d.CodeField()->SetData(QStringLiteral("B1"));
    range(d, "I1", "I4");
    press(d, D::IDC_LOAD);
    ASSERT_EQ(d.List()->rowCount(), 4);
    d.CheckDlgButton(D::IDC_SELECTALL, true);
    d.SelectAll(true);
    // The database error is wanted here, so tracing is off for this one call and on again right
    // after it.
    TRACEERR_OFF;
    EXPECT_FALSE(d.Save());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_EQ(items("BrandCode"), QStringLiteral("I1=B0 I1A=B0 I2=B9 I3= I4="));
}

TEST_P(SettingsBClassify, ThePickButtonOfARangeCellOpensTheItemListOnce)
{
    // The item list the range cells look up: active items by code.
    const QString key = QStringLiteral("ItemTransConfig");
    // Rows that may already exist for this key go first, so the list has exactly the one column
    // and the filter inserted below.
    db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {key});
    db().Execute(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {key});
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, TransTitle) "
                                          "VALUES (?, 'ZQItem', 'ZQItem', 'ZQItem.ActiveStatus = 1', 'ZQItem.Code', 'Items')"),
                           {key}),
              1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) "
                                          "VALUES (?, 'Code', 'Code', 100, 0)"),
                           {key}),
              1);
    ZQScriptedUi ui;
    D d;
    QStringList offered;
    // Notes what the list offers, chooses I3 and presses OK. A dialog of another type is
    // cancelled, which leaves offered empty and lets the checks below fail.
    ui.AnswerModal([&](QDialog* shown) {
        auto* list = qobject_cast<CExQListDlg*>(shown);
        if (!list)
            return int(IDCANCEL);
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            offered << list->Table()->item(r, 0)->text().trimmed();
        list->Table()->setCurrentCell(offered.indexOf(QStringLiteral("I3")), 0);
        list->OkButton()->click();
        return int(IDOK);
    });
    // Adds 1 for each log entry of kind "modal", so a dialog opened twice for one key press gives
    // 2.
    auto modals = [&] {
        int n = 0;
        for (const auto& s : ui.Log())
            n += s.kind == QLatin1String("modal");
        return n;
    };
    d.Grid()->Select(D::COL_TO, 0);
    QTest::keyClick(d.Grid(), Qt::Key_F4);
    EXPECT_EQ(modals(), 1);
    EXPECT_EQ(offered, (QStringList{"I1", "I2", "I3", "I4"})); // the active items
    EXPECT_EQ(d.Grid()->GetData(D::COL_TO, 0), QStringLiteral("I3"));

    // With Shift the finder of many items opens, once; the first ticked item goes
    // into the cell being edited and each further one into a new row.
    ui.Clear();
    ui.AnswerModal([&](QDialog* shown) {
        auto* finder = dynamic_cast<CMyDlgFindGoods2*>(shown);
        if (!finder)
            return int(IDCANCEL);
        // The finder has to list its items before any can be ticked.
        finder->FillItemList();
        for (int i = 0; i < finder->List()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = finder->List()->topLevelItem(i);
            const QString code = it->text(1).trimmed();
            if (code == QLatin1String("I2") || code == QLatin1String("I4"))
                it->setCheckState(0, Qt::Checked);
        }
        finder->GetDlgItemT<QAbstractButton>(1878)->click();
        // The button has ended the finder, and its own result is passed on to the grid instead of
        // a made-up one.
        return finder->Result();
    });
    // With this answer waiting, a second finder would be cancelled and the count of 1 below would
    // report it.
    ui.AnswerModal(int(IDCANCEL)); // a second finder, were there one
    d.Grid()->Select(D::COL_FROM, 0);
    QTest::keyClick(d.Grid(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(modals(), 1);
    // I2 is in the open editor and not yet taken over by the grid, so it is read with
    // GetControlData; I4 went into a row and is found with GetData.
    EXPECT_EQ(d.Grid()->GetControlData(), QStringLiteral("I2"));
    QStringList rows;
    for (int r = 0; r < d.Grid()->GetRecordCount(); ++r)
        rows << d.Grid()->GetData(D::COL_FROM, r);
    EXPECT_TRUE(rows.contains(QStringLiteral("I4"))) << rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsBClassify);
