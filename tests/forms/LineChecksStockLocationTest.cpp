// The stock-location check of a goods line: when the line's place does not hold
// the item, the clerk picks another place in the dialog, which is given the
// line's item, unit and quantity and shows where the item is in stock.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CLIBDlgSelectWHShelf.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <gtest/gtest.h>

namespace {

class LineChecksStockLocation : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The database is registered in two places, with the application object and through the
        // free function. TearDown clears both, so that neither keeps a pointer to a database that
        // is gone.
        ZQApp().SetCompanyDataSource(&db());
        ZQSetCompanyDataSource(&db());
        ZQApp().QtyPoint = 2;
        // The unit matters: for a line in PCS the 9 boxes in the back store do not count. GLUE has
        // no stock at all. A failed insert ends SetUp before the form exists, and the test body is
        // then not run.
        for (const char* sql : {
                 "INSERT INTO ZQItem (Code, Name1) VALUES ('SOAP', 'Bath soap'), ('GLUE', 'Glue')",
                 "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'piece'), ('BOX', 'box')",
                 "INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Front store'), ('WH2', 'Back store')",
                 "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf one', 'WH1'), ('S2', 'Shelf two', 'WH2')",
                 // The line's own place holds 3 pieces; the back store 20; boxes elsewhere.
                 "INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES"
                 " ('SOAP', 'WH1', 'S1', 'PCS', 3), ('SOAP', 'WH2', 'S2', 'PCS', 20), ('SOAP', 'WH2', 'S2', 'BOX', 9)",
             })
            ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << db().GetLastError().toStdString();
        form = std::make_unique<CMyEspeciallyFormView>(9103);
    }
    void TearDown() override
    {
        form.reset();
        // The application object outlives the test, so the mode goes back to 0, in which no place
        // is checked.
        ZQApp().StockLocationMode = 0;
        ZQApp().SetCompanyDataSource(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    std::unique_ptr<CMyEspeciallyFormView> form;
};

// What the clerk does in the dialog.
enum class Clerk { NotAsked, PicksBackStore, Cancels, ConfirmsEmptyList };

TEST_P(LineChecksStockLocation, TheDialogGetsTheLineAndGivesBackThePlace)
{
    // What the cases show of the modes: 0 asks nothing; 1 is content with a stock row at the
    // place, even for 50 pieces where 3 lie; 2 wants the quantity, so 3 passes and 5 opens the
    // dialog; 3 opens it although 2 would fit. The dialog lists the places that hold the quantity
    // in the line's unit: one for 5 pieces, two for 2.
    struct Case {
        const char* name;
        int mode;
        const char* item;
        double qty;
        Clerk clerk;
        int result;
        const char* wh;    // the line's place afterwards
        const char* shelf;
        int stockRows;     // rows the dialog lists
    } cases[] = {
        {"no check", 0, "SOAP", 50, Clerk::NotAsked, 1, "WH1", "S1", 0},
        {"the place has a row", 1, "SOAP", 50, Clerk::NotAsked, 1, "WH1", "S1", 0},
        {"the place holds the quantity", 2, "SOAP", 3, Clerk::NotAsked, 1, "WH1", "S1", 0},
        {"too little here, back store chosen", 2, "SOAP", 5, Clerk::PicksBackStore, 1, "WH2", "S2", 1},
        {"too little here, dialog cancelled", 2, "SOAP", 5, Clerk::Cancels, 0, "WH1", "S1", 1},
        {"always asked", 3, "SOAP", 2, Clerk::PicksBackStore, 1, "WH2", "S2", 2},
        {"no stock anywhere", 1, "GLUE", 1, Clerk::ConfirmsEmptyList, 0, "", "S1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQApp().StockLocationMode = c.mode;
        ZQScriptedUi ui;
        QString shownItem, shownUnit;
        int shownRows = -1;
        bool asked = false;
        if (c.clerk != Clerk::NotAsked)
            ui.AnswerModal([&](QDialog* d) {
                auto* dlg = qobject_cast<CLIBDlgSelectWHShelf*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                asked = true;
                // The fields are read before the clerk acts, as they stand when the dialog opens.
                // The unit is shown as code and name.
                shownItem = dlg->GetDlgItemText(1011);
                shownUnit = dlg->GetDlgItemText(1198);
                shownRows = dlg->m_StockGrid->GetRecordCount();
                switch (c.clerk) {
                case Clerk::PicksBackStore:
                    dlg->m_WHEdit->SetComboData(QStringLiteral("WH2"));
                    dlg->m_ShelfEdit->SetComboData(QStringLiteral("S2"));
                    dlg->OnOK();
                    break;
                case Clerk::ConfirmsEmptyList:
                    dlg->OnOK();
                    break;
                default:
                    dlg->OnCancel();
                }
                // The dialog's own result goes back to the form. Confirming the empty list does
                // not count as a choice, and the check then returns 0.
                return dlg->Result();
            });
        // CheckStockLocation writes the chosen place into these variables. After a cancel they
        // keep WH1 and S1; after the empty list the warehouse comes back empty while the shelf
        // stays S1.
        QString wh = QStringLiteral("WH1"), shelf = QStringLiteral("S1");
        double qty = c.qty;
        EXPECT_EQ(form->CheckStockLocation(QString::fromLatin1(c.item), wh, shelf, QStringLiteral("PCS"), qty), c.result);
        EXPECT_EQ(wh, QString::fromLatin1(c.wh));
        EXPECT_EQ(shelf, QString::fromLatin1(c.shelf));
        EXPECT_DOUBLE_EQ(qty, c.qty);
        EXPECT_EQ(asked, c.clerk != Clerk::NotAsked);
        if (asked) {
            EXPECT_EQ(shownItem, QString::fromLatin1(c.item));
            EXPECT_EQ(shownUnit, QStringLiteral("PCS/piece"));
            EXPECT_EQ(shownRows, c.stockRows);
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(QLatin1Char('|')).toStdString();
    }
}

// A place chosen in the dialog that does not hold the line's quantity is refused
// and the dialog stays open.
TEST_P(LineChecksStockLocation, APlaceWithTooLittleIsRefused)
{
    // Mode 1 asks only for a stock row, and WH9 with S9 has none, so the dialog opens.
    ZQApp().StockLocationMode = 1;
    ZQScriptedUi ui;
    int firstTry = -1;
    ui.Answer(IDOK); // the refusal
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgSelectWHShelf*>(d);
        dlg->m_WHEdit->SetComboData(QStringLiteral("WH1"));
        dlg->m_ShelfEdit->SetComboData(QStringLiteral("S1"));
        dlg->OnOK();
        // A refused OK leaves a result other than IDOK, which gives 0. The start value -1 would
        // mean that the answer never ran.
        firstTry = dlg->Result() == IDOK ? 1 : 0;
        dlg->m_WHEdit->SetComboData(QStringLiteral("WH2"));
        dlg->m_ShelfEdit->SetComboData(QStringLiteral("S2"));
        dlg->OnOK();
        return dlg->Result();
    });
    QString wh = QStringLiteral("WH9"), shelf = QStringLiteral("S9");
    // WH1 has 3 pieces and is refused, WH2 has 20 and is taken. The dialog compares the quantity
    // even in mode 1, where the check of the line's own place does not.
    double qty = 5;
    EXPECT_EQ(form->CheckStockLocation(QStringLiteral("SOAP"), wh, shelf, QStringLiteral("PCS"), qty), 1);
    EXPECT_EQ(firstTry, 0);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("SPECIFY_WHSHELF_WRONG"))});
    EXPECT_EQ(wh, QStringLiteral("WH2"));
    EXPECT_EQ(shelf, QStringLiteral("S2"));
}

ZQ_INSTANTIATE_DB_TEST(LineChecksStockLocation);

} // namespace
