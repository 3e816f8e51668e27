// The item price check as the clerk uses it: quantities typed, a unit chosen,
// a price clicked, OK pressed, and what the calling line would take.
#include "DialogsAFixture.h"

#include "CBMergeEdit.h"
#include "CLIBDlgCheckPrice.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// Opens CLIBDlgCheckPrice for a seeded item and checks which quantity breaks it lists and which
// price, unit and quantity it hands back. The caller's values go in through public members before
// DoModal, a queued script types and clicks in the open dialog, and the same members are read
// after an OK. Rows are found by their displayed text, so the decimal settings in ZQApp() matter
// to nearly every check; SetUp sets them and TearDown puts them back, since they outlive a single
// test.
class DialogsAPrice : public DialogsADb {
protected:
    void SetUp() override
    {
        DialogsADb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two decimals make a quantity of 1 read "1.00"; row() and the expected break texts are
        // written for that form.
        ZQApp().QtyPoint = 2;
        ZQApp().PricePoint = 2;
        exec("INSERT INTO ZQItem (Code, Name1, StockType, ActiveStatus) VALUES ('A1', 'Apple', 0, 1)");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box'), ('KG', 'Kilogram'), ('PC', 'Piece')");
        // KG exists as a unit but is no packing of A1, so the unit choice must offer two units and
        // not three.
        exec("INSERT INTO ZQStkPacking (ItemCode, UnitCode) VALUES ('A1', 'PC'), ('A1', 'BOX')");
        // Two breaks of the piece price, each with both tax types; one break of the box.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, TaxType, SalePrice1, SalePrice2) VALUES "
             "('A1', 'PC', 1, 10, 0, 100, 95), ('A1', 'PC', 1, 10, 1, 107, 101.65), "
             "('A1', 'PC', 11, 50, 0, 90, 85), ('A1', 'PC', 11, 50, 1, 96.3, 90.95), "
             "('A1', 'BOX', 1, 5, 0, 1100, 0), ('A1', 'BOX', 1, 5, 1, 1177, 0)");
        // For 2026/03/15 the first three breaks apply and the April one does not. Only 1-4 has
        // prices, 80 for tax type 0 and 85.6 for type 1 (80 x 1.07). 5-9 and 20-99 carry zero
        // prices, one between priced and later breaks, the other at the end, which the dialog
        // treats differently.
        exec("INSERT INTO ZQPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate, TaxType, SalePrice) VALUES "
             "('A1', 'PC', 1, 4, '2026/03/01', '2026/03/31', 0, 80), ('A1', 'PC', 1, 4, '2026/03/01', '2026/03/31', 1, 85.6), "
             "('A1', 'PC', 5, 9, '2026/03/01', '2026/03/31', 0, 0), "
             "('A1', 'PC', 20, 99, '2026/03/01', '2026/03/31', 0, 0), "
             "('A1', 'PC', 1, 4, '2026/04/01', '2026/04/30', 0, 70)");
    }
    void TearDown() override
    {
        // googletest calls TearDown even when SetUp gave up early, so this must not rely on the
        // seeded rows.
        ZQApp().QtyPoint = 2;
        ZQApp().PricePoint = 2;
        DialogsADb::TearDown();
    }
    // The from-to quantities of the level-1 rows listed.
    static QStringList levelOneBreaks(CLIBDlgCheckPrice* d)
    {
        QStringList out;
        for (int i = 0; i < d->m_PriceList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = d->m_PriceList->topLevelItem(i);
            // A break can be listed once for each price level, so keeping level 1 names it a
            // single time.
            if (it->text(CLIBDlgCheckPrice::PColLevel) == "1")
                out << it->text(CLIBDlgCheckPrice::PColFromQty) + "-" + it->text(CLIBDlgCheckPrice::PColToQty);
        }
        return out;
    }
    static void type(CBMergeEdit* f, const QString& text)
    {
        f->setFocus();
        f->lineEdit()->selectAll();
        // keyClicks with empty text sends nothing, and the field may open with the caller's
        // quantity in it, so clearing needs a real Delete on the selected text.
        if (text.isEmpty())
            QTest::keyClick(f->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(f->lineEdit(), text);
        QTest::keyClick(f->lineEdit(), Qt::Key_Tab); // leaving the field reloads the lists
    }
    static void click(QTreeWidget* list, QTreeWidgetItem* item)
    {
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates. The list must already be shown and laid out, so ShowForTyping comes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Finds a row by its displayed from-quantity, such as "11.00", or returns nullptr. Level 0
    // stands for the promotion list, which has no level to match and keeps the quantity in a
    // column of its own.
    static QTreeWidgetItem* row(QTreeWidget* list, int level, const QString& from)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = list->topLevelItem(i);
            if ((level == 0 || it->text(CLIBDlgCheckPrice::PColLevel) == QString::number(level))
                && it->text(level == 0 ? int(CLIBDlgCheckPrice::MColFromQty) : int(CLIBDlgCheckPrice::PColFromQty)) == from)
                return it;
        }
        return nullptr;
    }
};

TEST_P(DialogsAPrice, QuantitiesTypedNarrowTheBreaksListed)
{
    struct Case {
        const char* from;
        const char* to;
        QStringList expected;
    };
    // With 5 and 30, break 1-10 stays because it holds 5, while 11-50 neither holds 5 nor ends by
    // 30. With 20 and 60, 11-50 holds 20 and 1-10 ends at 10, below 60, so both stay. With only 20
    // as the upper quantity, 1-10 ends too early and 11-50 is left.
    const Case cases[] = {
        {"", "", {"1.00-10.00", "11.00-50.00"}}, // every break
        {"5", "", {"1.00-10.00"}},                // the break that holds it
        {"20", "", {"11.00-50.00"}},
        {"5", "30", {"1.00-10.00"}},              // holds 5, or ends by 30
        {"20", "60", {"1.00-10.00", "11.00-50.00"}},
        {"", "20", {"11.00-50.00"}},              // ends at 20 or later
        {"60", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to);
        ZQScriptedUi ui;
        QStringList shown;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CLIBDlgCheckPrice*>(dlg);
            ShowForTyping(d);
            type(d->m_FromQtyEdit, c.from);
            type(d->m_ToQtyEdit, c.to);
            shown = levelOneBreaks(d);
            return IDCANCEL;
        });
        CLIBDlgCheckPrice dlg;
        dlg.m_ItemCode = "A1";
        dlg.m_UnitCode = "PC";
        dlg.m_DocDate = "15/03/2569";
        // Left in the from field, this 3 would narrow the list to 1-10; the first case therefore
        // depends on type() really clearing the field.
        dlg.m_Quantity = 3;
        dlg.DoModal();
        EXPECT_EQ(shown, c.expected);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsAPrice, ClickedPriceFollowsTheBillTaxType)
{
    struct Case {
        int billTaxType;
        double price;
    };
    // The row clicked is the 11-50 break at level 1: 90 for tax type 0 and 96.3 for type 1 (90 x
    // 1.07). Bill type 2 has no prices of its own in the seed and takes those of type 1.
    for (const Case& c : {Case{0, 90.0}, Case{1, 96.3}, Case{2, 96.3}}) {
        SCOPED_TRACE(c.billTaxType);
        ZQScriptedUi ui;
        QString chosenText;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CLIBDlgCheckPrice*>(dlg);
            ShowForTyping(d);
            // The quantity 3 has to go first, or the 11-50 break would not be listed and could not
            // be clicked.
            type(d->m_FromQtyEdit, "");
            QTreeWidgetItem* it = row(d->m_PriceList, 1, "11.00");
            // ASSERT macros need a function returning void and this lambda returns int, so the
            // null check is an EXPECT followed by an if.
            EXPECT_NE(it, nullptr);
            if (it)
                click(d->m_PriceList, it);
            chosenText = d->GetDlgItemText(1137);
            d->GetDlgItemT<QPushButton>(1020)->click();
            // The OK click has already ended the dialog with IDOK, and the check on DoModal below
            // shows that this value does not replace it.
            return IDCANCEL;
        });
        CLIBDlgCheckPrice dlg;
        dlg.m_ItemCode = "A1";
        dlg.m_UnitCode = "PC";
        dlg.m_DocDate = "15/03/2569";
        dlg.m_Quantity = 3;
        dlg.m_BillTaxType = c.billTaxType;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(dlg.m_Price, c.price);
        EXPECT_DOUBLE_EQ(dlg.m_Quantity, 11.0) << "the cleared field leaves the clicked row's quantity";
        EXPECT_EQ(dlg.m_UnitCode, "PC");
        EXPECT_EQ(chosenText, QStringLiteral("%1 (%2)  %3")
                                  .arg(ZQRes("SELECT_NEWPRICE"), ZQRes("SALEPRICE1"), MoneyType(c.price, 2)));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsAPrice, PromotionsOfTheDocumentDateAndAnotherUnitChosen)
{
    ZQScriptedUi ui;
    QStringList promos, boxBreaks;
    int units = 0;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgCheckPrice*>(dlg);
        ShowForTyping(d);
        for (int i = 0; i < d->m_PromoList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = d->m_PromoList->topLevelItem(i);
            // Columns 1 to 4 hold the from and to quantities and the prices of tax types 0 and 1,
            // so the first break reads "1.00 4.00 80.00 85.60".
            promos << QStringList{it->text(1), it->text(2), it->text(3), it->text(4)}.join(' ');
        }
        // The promotion is clicked while the unit is still PC; the unit changes afterwards, and
        // the checks below want the price and quantity to survive that.
        click(d->m_PromoList, row(d->m_PromoList, 0, "1.00"));
        units = d->m_UnitEdit->GetComboCount();
        QComboBox* combo = d->m_UnitEdit->comboBox();
        combo->setFocus();
        // The combo box needs the focus for the key to reach it. Changing the unit reloads the
        // price list, so the box breaks are read after the key.
        QTest::keyClick(combo, Qt::Key_Up); // PC -> BOX
        boxBreaks = levelOneBreaks(d);
        d->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    CLIBDlgCheckPrice dlg;
    dlg.m_ItemCode = "A1";
    dlg.m_UnitCode = "PC";
    dlg.m_DocDate = "15/03/2569";
    dlg.m_Quantity = 2;
    dlg.m_BillTaxType = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // March's breaks; a middle break without prices shows "-", the last one is left out.
    EXPECT_EQ(promos, (QStringList{"1.00 4.00 80.00 85.60", "5.00 9.00 - -"}));
    EXPECT_EQ(units, 2) << "the units the item is packed in";
    EXPECT_EQ(boxBreaks, QStringList{"1.00-5.00"});
    EXPECT_EQ(dlg.m_UnitCode, "BOX");
    // Bill tax type 1 selects 85.6 and not 80 from the clicked promotion.
    EXPECT_DOUBLE_EQ(dlg.m_Price, 85.6);
    EXPECT_DOUBLE_EQ(dlg.m_Quantity, 2.0) << "the quantity typed stands over the clicked row's";
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAPrice, LookOnlyModeHidesTheChoiceButFiltersByTheQuantity)
{
    ZQScriptedUi ui;
    QStringList shown;
    // Both start as true, so the expected false can only come from the script having looked.
    bool okShown = true, fromShown = true;
    QString closeText;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgCheckPrice*>(dlg);
        ShowForTyping(d);
        // Nothing is typed here: the filter comes from the caller's quantity 20, which only the
        // 11-50 break holds.
        shown = levelOneBreaks(d);
        // isVisible() is true only while the parents are shown too, so it tells something only on
        // the open dialog, after ShowForTyping and before the close button is clicked.
        okShown = d->GetDlgItem(1020)->isVisible();
        fromShown = d->GetDlgItem(1131)->isVisible();
        closeText = d->GetDlgItemText(2);
        d->GetDlgItemT<QPushButton>(2)->click();
        return IDCANCEL;
    });
    CLIBDlgCheckPrice dlg;
    dlg.m_ItemCode = "A1";
    dlg.m_UnitCode = "PC";
    dlg.m_Quantity = 20;
    dlg.m_Mode = CLIBDlgCheckPrice::LookOnlyMode;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, QStringList{"11.00-50.00"});
    EXPECT_FALSE(okShown);
    EXPECT_FALSE(fromShown);
    EXPECT_EQ(closeText, ZQRes("ESC_CLOSE"));
    // The last price query is kept in the user's cache folder, not on a fixed drive.
    EXPECT_TRUE(CLIBDlgCheckPrice::PriceQueryFile().startsWith(tempDir()));
    QFile f(CLIBDlgCheckPrice::PriceQueryFile());
    // Reading makes sense only once the file has opened, so a failure ends the test here.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("ZQPriceList"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAPrice, ItemWithoutPricesGivesEmptyListsAndNoPrice)
{
    exec("INSERT INTO ZQItem (Code, Name1) VALUES ('B2', 'Banana')");
    ZQScriptedUi ui;
    // Starting at -1 keeps a script that never ran from looking like two empty lists.
    int prices = -1, promos = -1;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgCheckPrice*>(dlg);
        prices = d->m_PriceList->topLevelItemCount();
        promos = d->m_PromoList->topLevelItemCount();
        d->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    CLIBDlgCheckPrice dlg;
    dlg.m_ItemCode = "B2";
    dlg.m_UnitCode = "PC";
    dlg.m_DocDate = "15/03/2569";
    // OK is accepted without a clicked row, and the price then handed back is zero.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(prices, 0);
    EXPECT_EQ(promos, 0);
    EXPECT_DOUBLE_EQ(dlg.m_Price, 0.0);
}

ZQ_INSTANTIATE_DB_TEST(DialogsAPrice);
