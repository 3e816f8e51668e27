// Find Goods (both set-ups), the print dialog and the document-movement list:
// what they offer, how the filters match, and what they hand back.

#include "CBMergeEdit.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgFindGoods.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgSelectForm.h"
#include "PickersFixture.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// Four nearly equal items serve the tests: each condition of a list is met by some and missed by
// others, so a wrong row names the condition that failed.
class PickersFindGoodsTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only. Without
        // this check the inserts below would run on a database that is not ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        // I1 and I2 differ in colour, group, weight and model. I3 and I4 copy I1, apart from the
        // active flag of I3 and the supplier record that I4 goes without.
        item("I1", 1, "Dark 50%_Red", "G1", 2.5, "Pro X");
        item("I2", 1, "Dark 50 Red", "G2", 2.0, "Basic");
        item("I3", 0, "Dark 50%_Red", "G1", 2.5, "Pro X"); // not active
        item("I4", 1, "Dark 50%_Red", "G1", 2.5, "Pro X"); // no supplier record
        // I4 is left out on purpose: the supplier's list must omit it, while the configured list
        // must show it.
        for (const char* code : {"I1", "I2", "I3"})
            put("ZQItemSupplier", {{"ItemCode", code}, {"ApCode", "V1"}});
        put("ZQItemGroup", {{"Code", "G1"}, {"Name", "Pens"}});
        put("ZQItemGroup", {{"Code", "G2"}, {"Name", "Paper"}});
    }
    // StockType is 0 for all of them, which lets them through the FilterBy of the configured list.
    void item(const char* code, int active, const char* colour, const char* group, double weight, const char* model)
    {
        put("ZQItem", {{"Code", code}, {"Name1", QStringLiteral("Name %1").arg(code)}, {"ActiveStatus", active},
                       {"ColorCode", colour}, {"GroupCode", group}, {"Weight", weight}, {"MyClass", model},
                       {"StockType", 0}});
    }
    // Works for push buttons and check boxes alike. Qt ignores click() on a disabled button, so a
    // control must be enabled before it is clicked here.
    static void click(CBaseDialog& d, int id) { d.GetDlgItemT<QAbstractButton>(id)->click(); }
    // Types into a text filter and leaves it, as a user does.
    static void typeAndLeave(CBaseDialog& d, int id, const QString& text, bool typed = true)
    {
        auto* edit = d.GetDlgItemT<QLineEdit>(id);
        if (typed) {
            // All but the last character is set directly and the last one arrives as a key press:
            // for "pro" the field gets "pr" and then the key "o". QLineEdit inserts the event's
            // text, so the fixed key code does not matter.
            edit->setText(text.left(text.size() - 1));
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text.right(1));
            QCoreApplication::sendEvent(edit, &key);
        }
        // Sets the final text in both modes, so the two calls differ only in whether a key was
        // pressed.
        edit->setText(text);
        // The event is sent straight to the field, so the test does not depend on which window
        // really has the focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
    }
    ZQScriptedUi ui;
};

TEST_P(PickersFindGoodsTest, SupplierItemsFilteredByContainedTextAndTheCheckedOnesHandedBack)
{
    CMyDlgFindGoods dlg;
    dlg.SetDataSource(&db());
    CQRowset rs(db());
    struct Step {
        QString colour;
        QStringList listed;
    };
    // As a LIKE pattern "50%_" would match "Dark 50 Red" too and list I2. Only I1 may appear,
    // since its colour holds those very characters.
    const Step steps[] = {
        {"", {"I1", "I2"}},        // active items of the supplier
        {"50%_", {"I1"}},          // % and _ are the typed characters, not wildcards
        {"dark 50", {"I1", "I2"}}, // any letter case
        {kHostile, {}},
    };
    // The handler is only registered here; it runs when LoadFindConfig opens the dialog further
    // down. It captures by reference, so dlg and steps must still exist then.
    ui.AnswerModal([&](QDialog*) {
        dlg.FillItemList();
        EXPECT_EQ(dlg.List()->topLevelItemCount(), 0) << "nothing before a supplier is given";
        EXPECT_FALSE(dlg.IsControlEnabled(1388)) << "Process is off while Auto refreshes";
        // Auto has to go off first, because Process stays disabled while it is on and the clicks
        // below would do nothing.
        click(dlg, 1059); // Auto off
        EXPECT_TRUE(dlg.IsControlEnabled(1388));
        dlg.SupplierField->SetData(QStringLiteral("V1"));
        for (const Step& s : steps) {
            dlg.GetDlgItemT<QLineEdit>(1018)->setText(s.colour);
            click(dlg, 1388);
            EXPECT_EQ(column(dlg.List(), 1), s.listed) << s.colour.toStdString();
        }
        // The last step left the hostile text in the colour filter, which would keep the list
        // empty whatever the weight.
        dlg.GetDlgItemT<QLineEdit>(1018)->clear();
        dlg.GetDlgItemT<QLineEdit>(1020)->setText(QStringLiteral("2.5"));
        click(dlg, 1388);
        EXPECT_EQ(column(dlg.List(), 1), QStringList{"I1"}) << "weight compared as a number";
        dlg.GetDlgItemT<QLineEdit>(1020)->clear();
        // Lists both items again, so that the row at index 1, which is I2, exists to be checked.
        click(dlg, 1388);
        // Selecting all and then deselecting leaves I2 as the single checked row. If Deselect All
        // missed a row, I1 would be handed back as well and the FetchRow check below would fail.
        click(dlg, 1061); // Select All
        click(dlg, 1062); // Deselect All
        dlg.List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        click(dlg, 1878);
        return dlg.Result();
    });
    // The modal handler has run by the time this returns, and rs stands on the first chosen row.
    ASSERT_TRUE(dlg.LoadFindConfig(rs, QStringLiteral("ItemTransConfig")));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue("Code"), QStringLiteral("I2"));
    EXPECT_FALSE(rs.FetchRow());

    // Nothing checked, cancelled, or no key: false.
    CMyDlgFindGoods none;
    none.SetDataSource(&db());
    // Process is not clicked and no supplier is given, so the dialog is confirmed with nothing
    // checked.
    ui.AnswerModal([&](QDialog*) {
        click(none, 1878);
        return none.Result();
    });
    EXPECT_FALSE(none.LoadFindConfig(rs, QStringLiteral("ItemTransConfig")));
    CMyDlgFindGoods cancel;
    cancel.SetDataSource(&db());
    ui.AnswerModal(2);
    EXPECT_FALSE(cancel.LoadFindConfig(rs, QStringLiteral("ItemTransConfig")));
    CMyDlgFindGoods nokey;
    // A key of blanks counts as no key. No modal answer is registered, since the call must return
    // before it opens a dialog.
    EXPECT_FALSE(nokey.LoadFindConfig(rs, QStringLiteral("   ")));
    // This is the full list of messages for the test: confirming with nothing checked and
    // cancelling both return false silently, and only the blank key is reported.
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("CANNOT_LOAD_TRANS_CONFIG")});
    // All four items are still there after the hostile text went through the colour filter.
    EXPECT_EQ(count("ZQItem"), 4);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersFindGoodsTest, ConfiguredListRefreshesOnTypedFiltersAndRefusesUnsafeSettings)
{
    // One ZQSysTRFormat row describes the list, and one ZQSysTRFind row describes each of its
    // columns. They belong together through TransKey.
    put("ZQSysTRFormat", {{"TransKey", "ItemTransConfig"}, {"MainTable", "ZQItem"}, {"JoinTable", "ZQItem"},
                          {"FilterBy", "ZQItem.StockType = 0"}});
    // Each entry is the field, its stored alignment and its line number. The third field is an
    // expression, which the dialog must then know by its alias.
    const std::tuple<const char*, int, int> fields[] = {
        {"Code", 0, 1}, {"LastBuyPrice", 1, 2}, {"UPPER(Name1) AS BigName", 2, 3}};
    for (const auto& [field, align, n] : fields)
        put("ZQSysTRFind", {{"TransKey", "ItemTransConfig"}, {"FieldName", field}, {"ColText", field}, {"ColWidth", 90},
                            {"ColAlign", align}, {"LineNumber", n}});

    CMyDlgFindGoods2 dlg;
    dlg.SetDataSource(&db());
    CQRowset rs(db());
    ui.AnswerModal([&](QDialog*) {
        EXPECT_EQ(dlg.ColumnFields, (QStringList{"Code", "LastBuyPrice", "BigName"}));
        // Stored alignments are translated, not copied: LastBuyPrice is stored as 1 and held as 2,
        // BigName is stored as 2 and held as 1.
        EXPECT_EQ(dlg.ColumnAligns, (QList<int>{0, 2, 1})) << "1 centred, 2 right";
        typeAndLeave(dlg, 1019, QStringLiteral("pro"), false);
        EXPECT_EQ(dlg.List()->topLevelItemCount(), 0) << "left without typing: no refresh";
        typeAndLeave(dlg, 1019, QStringLiteral("pro"));
        // "pro" matches the model "Pro X" in any letter case. I3 drops out as inactive, while I4
        // is listed because this set-up asks for no supplier record.
        EXPECT_EQ(column(dlg.List(), 1), (QStringList{"I1", "I4"}));
        // Column 0 carries the check box, so the third configured field sits in column 3, in the
        // capitals its UPPER produces.
        EXPECT_EQ(column(dlg.List(), 3), (QStringList{"NAME I1", "NAME I4"}));
        dlg.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        dlg.List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        click(dlg, 1878);
        return dlg.Result();
    });
    ASSERT_TRUE(dlg.LoadTransFindConfig(rs, QStringLiteral("ItemTransConfig")));
    QStringList chosen;
    // rs already stands on the first row after loading, so the row is read before FetchRow moves
    // on; starting with FetchRow would lose I1 or I4.
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        chosen << rs.GetFieldValue("Code");
    // Sorting leaves the order of the handed-back rows out of the test.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"I1", "I4"}));

    // Settings that are not plain names and expressions are refused before anything runs.
    struct Case {
        const char *column, *value;
    };
    // A second statement, a second table and a comment mark, each in a different setting.
    const Case unsafe[] = {{"FilterBy", "1 = 1; DELETE FROM ZQItem"}, {"JoinTable", "ZQItem, NoSuchTable"},
                           {"MainTable", "ZQItem--"}};
    for (const Case& c : unsafe) {
        // Restores all three settings, so the refusal can come only from the column spoiled next
        // and not from the case before.
        db().Execute(QStringLiteral("UPDATE ZQSysTRFormat SET MainTable = 'ZQItem', JoinTable = 'ZQItem', FilterBy = ''"));
        // A column name cannot be bound as a parameter, so it is put into the text from the fixed
        // list above; the value itself is bound.
        db().Execute(QStringLiteral("UPDATE ZQSysTRFormat SET %1 = ?").arg(QString::fromLatin1(c.column)), {QString::fromLatin1(c.value)});
        CMyDlgFindGoods2 bad;
        bad.SetDataSource(&db());
        // No modal answer is registered, because the refusal has to come before the dialog opens.
        EXPECT_FALSE(bad.LoadTransFindConfig(rs, QStringLiteral("ItemTransConfig"))) << c.value;
        // Compared by its beginning, as more text may follow the message; for the unknown key
        // below the message must stand alone.
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("FINDGOODS_NO_CONFIG")))) << c.value;
    }
    CMyDlgFindGoods2 unknown;
    unknown.SetDataSource(&db());
    EXPECT_FALSE(unknown.LoadTransFindConfig(rs, QStringLiteral("NoSuchKey")));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("FINDGOODS_NO_CONFIG")));
    EXPECT_EQ(count("ZQItem"), 4);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersFindGoodsTest, SelectFormHandsBackTheChoicesOfPrintAndPreview)
{
    const QStringList forms{"Order.fom", "Picking.fom"};
    struct Case {
        int serialOption;
        bool split, serial;
        int button, result;
    };
    // Print returns 1077, preview 3, cancel 2, and PDF its own button id. The first three results
    // are written as numbers, so a change of those values shows up here.
    const Case cases[] = {
        {0, false, false, CMyDlgSelectForm::ID_PRINT, 1077},
        {1, true, true, CMyDlgSelectForm::ID_PREVIEW, 3},
        {1, false, false, 2, 2},
        {1, false, true, CMyDlgSelectForm::ID_PDF, CMyDlgSelectForm::ID_PDF},
    };
    for (const Case& c : cases) {
        CMyDlgSelectForm dlg;
        dlg.FirstDocNo = dlg.LastDocNo = QStringLiteral("SO0001");
        // The dialog is given a pointer to the list, so forms must outlive each dialog of the
        // loop.
        dlg.FormNames = &forms;
        dlg.ShowSerialOption = c.serialOption;
        ui.AnswerModal([&](QDialog*) {
            EXPECT_EQ(dlg.GetDlgItemText(1428), QStringLiteral("SO0001"));
            EXPECT_FALSE(dlg.IsControlEnabled(1079));
            // isVisibleTo tells whether the box would show if the dialog did, so the answer does
            // not depend on the dialog being on screen.
            EXPECT_EQ(dlg.GetDlgItem(1121)->isVisibleTo(&dlg), c.serialOption != 0);
            if (c.split) {
                // Ticking 1078 locks both document number fields and frees 1079. That is why the
                // split case still ends with SO0001, while the others can change the last number
                // to SO0009.
                click(dlg, 1078);
                EXPECT_FALSE(dlg.IsControlEnabled(1428));
                EXPECT_FALSE(dlg.IsControlEnabled(1427));
                EXPECT_TRUE(dlg.IsControlEnabled(1079));
                click(dlg, 1079);
            } else {
                dlg.SetDlgItemText(1427, QStringLiteral("SO0009"));
            }
            if (c.serial)
                click(dlg, 1121);
            click(dlg, c.button);
            return dlg.Result();
        });
        ASSERT_EQ(dlg.DoModal(), c.result);
        // A cancelled dialog hands nothing back, so there are no choices to compare.
        if (c.result == 2)
            continue;
        EXPECT_EQ(CMyDlgSelectForm::TargetOf(c.result), c.result == 3                          ? ZQPrintTarget::Preview
                                                        : c.result == CMyDlgSelectForm::ID_PDF ? ZQPrintTarget::Pdf
                                                                                               : ZQPrintTarget::Printer);
        // The test never picks a form, so the first name of the list is expected.
        EXPECT_EQ(dlg.FormName, QStringLiteral("Order.fom"));
        EXPECT_EQ(dlg.SplitByWarehouse, c.split ? 1 : 0);
        EXPECT_EQ(dlg.PrintPerWarehouse, c.split ? 1 : 0);
        EXPECT_EQ(dlg.PrintSerial, c.serial ? 1 : 0);
        EXPECT_EQ(dlg.LastDocNo, c.split ? QStringLiteral("SO0001") : QStringLiteral("SO0009"));
    }

    // No forms: an empty name, and still the button's result.
    CMyDlgSelectForm empty;
    // FormNames is not set on this dialog, which must still open and close normally.
    ui.AnswerModal([&](QDialog*) {
        click(empty, CMyDlgSelectForm::ID_PREVIEW);
        return empty.Result();
    });
    EXPECT_EQ(empty.DoModal(), 3);
    EXPECT_TRUE(empty.FormName.isEmpty());
}

TEST_P(PickersFindGoodsTest, DocumentMovementListsTheQueryRowsInOrder)
{
    ensure(QStringLiteral("ZQMovementTest"), QStringLiteral("CREATE TABLE ZQMovementTest (RowOrder INTEGER, DocNo TEXT, "
                                                            "DocDate TEXT, Amount DOUBLE PRECISION)"));
    // Shows the dialog once and returns it closed, so that its title, list and query can be read
    // afterwards. One modal answer is registered for each DoModal.
    auto open = [&](const QString& suffix, bool columns) {
        auto dlg = std::make_unique<CMyDlgDocMovement>();
        dlg->SetDataSource(&db());
        dlg->SetQuery(QStringLiteral("SELECT RowOrder, DocNo, DocDate, Amount FROM ZQMovementTest ORDER BY DocDate DESC"));
        dlg->SetCaptionSuffix(suffix);
        dlg->SetHeaderText(QStringLiteral("Used by SO0001"));
        if (columns) {
            // The columns are added in another order than the query selects them. List column 0
            // must show DocDate, the third field selected, so values have to be found by field
            // name and not by position.
            dlg->AddColumn(QStringLiteral("Date"), QStringLiteral("DocDate"), 100, 0);
            dlg->AddColumn(QStringLiteral("No."), QStringLiteral("DocNo"), 200, 0);
            dlg->AddColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), 200, 1);
        }
        ui.AnswerModal(1);
        dlg->DoModal();
        return dlg;
    };
    auto empty = open(QString(), true);
    EXPECT_EQ(empty->List()->topLevelItemCount(), 0);
    EXPECT_EQ(empty->windowTitle(), ZQRes("DOC_MOVEMENT_TITLE"));

    put("ZQMovementTest", {{"RowOrder", 1}, {"DocNo", "IV0001"}, {"DocDate", "2026/01/05"}, {"Amount", 10.0}});
    // Inserted second but dated later, so the descending order must bring it to the top. Its
    // hostile number must also come through the list unchanged.
    put("ZQMovementTest", {{"RowOrder", 2}, {"DocNo", kHostile}, {"DocDate", "2026/01/07"}, {"Amount", 20.0}});
    auto full = open(QStringLiteral("SO0001"), true);
    // The dash belongs to the suffix: with an empty suffix, as above, the title stands without it.
    EXPECT_EQ(full->windowTitle(), ZQRes("DOC_MOVEMENT_TITLE") + QStringLiteral("-SO0001"));
    EXPECT_EQ(column(full->List(), 1), (QStringList{kHostile, "IV0001"}));
    // Dates and amounts as they read everywhere on screen.
    EXPECT_EQ(column(full->List(), 0), (QStringList{XDateToShow("2026/01/07"), XDateToShow("2026/01/05")}));
    EXPECT_EQ(column(full->List(), 2), (QStringList{"20.00", "10.00"}));
    EXPECT_EQ(full->GetDlgItemText(1072), QStringLiteral("Used by SO0001"));
    // Read before the next dialog opens, while the query of this one is still the latest.
    QFile trace(CMyDlgDocMovement::TraceFilePath());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(trace.readAll()), full->MovementQuery);

    // With no columns added the dialog must still open and close, with a list of zero columns.
    auto bare = open(QString(), false);
    EXPECT_EQ(bare->List()->columnCount(), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(PickersFindGoodsTest);
