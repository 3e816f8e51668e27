// The salesperson, shelf and sale price update forms as a user drives them:
// entries put into the list or grid, saved in one unit of work, a failing save
// leaving the rows as they were and saying so.
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyFrmSaleMaster.h"
#include "CMyFrmUpdatePrice.h"
#include "CMyFrmWarehouseMaster.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QTableWidget>

namespace {

// Helpers for the three forms. The tables are read with plain SQL and compared as one text, so a
// row too many or a changed neighbour shows at once.
class SettingsBMasters : public SettingsBTest {
protected:
    QString rows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(sql))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
                QStringList r;
                // Column 0 is not one of the selected fields, yet it is in the count: five
                // selected columns give a count of 6, and c runs from 1 to 5.
                for (int c = 1; c < rs.GetColumnCount(); ++c)
                    r << rs.GetFieldValue(c).trimmed();
                out << r.join(QLatin1Char('|'));
            }
        return out.join(QLatin1Char(' '));
    }
    // Each call writes all four fields, so an address left from the previous person is replaced by
    // the empty default. The texts are read as UTF-8 because one name is Thai.
    void type(CMyFrmSaleMaster& f, const char* code, const char* name, const char* user, const char* email = "")
    {
        f.CodeField()->SetData(QString::fromUtf8(code));
        f.Field(CMyFrmSaleMaster::IDC_NAME)->SetData(QString::fromUtf8(name));
        f.Field(CMyFrmSaleMaster::IDC_USERID)->SetData(QString::fromUtf8(user));
        f.Field(CMyFrmSaleMaster::IDC_EMAIL)->SetData(QString::fromUtf8(email));
    }
    QString sales() { return rows(QStringLiteral("SELECT Code, Name, UserID, QuoApprove, ActiveStatus FROM ZQSale ORDER BY Code")); }
};

TEST_P(SettingsBMasters, SalespersonsAreAddedCheckedAndSavedTogether)
{
    ZQScriptedUi ui;
    CMyFrmSaleMaster f;
    struct Refusal {
        const char *code, *name, *user, *email, *message;
    };
    // Each line breaks one rule and keeps the others, so the message shows which check answered;
    // the last address has no @. The texts must match the program's messages letter by letter.
    const Refusal refused[] = {
        {"", "A", "U", "", "Data Wornging!!!  Employee Code is not Empty!!!"},
        {"S1", "", "U", "", "Data Wornging!!!  Employee Name is not Empty!!!"},
        {"S1", "A", "", "", "Data Wornging!!!  User ID is not Empty!!!"},
        {"S1", "A", "U", "a.example.com", "Data Wornging!!!  E-mail Address is specify Worng!!!"},
    };
    for (const Refusal& r : refused) {
        type(f, r.code, r.name, r.user, r.email);
        EXPECT_FALSE(f.Add());
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(f.List()->rowCount(), 0);

    type(f, "S1", "สมชาย", "CLERK", "s1@example.com");
    // Ticked for S1 only. S2, added later without touching the box, is expected with 0, so Add has
    // to clear it.
    f.CheckDlgButton(CMyFrmSaleMaster::IDC_QUO, true);
    ASSERT_TRUE(f.Add());
    type(f, "S1", "Again", "X");
    EXPECT_FALSE(f.Add()); // the code is already listed and no row is chosen
    type(f, "S2", "Somsri", "CASHIER");
    // The combo value is the reverse of the column: 1 here is stored as ActiveStatus 0, while S1,
    // left at the form's default, gets 1.
    f.Field(CMyFrmSaleMaster::IDC_STATUS)->SetComboData(1);
    ASSERT_TRUE(f.Add());
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Complete"));
    EXPECT_EQ(sales(), QStringLiteral("S1|สมชาย|CLERK|1|1 S2|Somsri|CASHIER|0|0"));

    // A failing row undoes the whole save: the table stays, the failure is told.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX UX_ZQSale_User ON ZQSale (UserID)")), 0);
    // With a row chosen, Add changes that row instead of adding one, which is why S1 is accepted
    // here though its code is listed.
    f.ChooseRow(0);
    f.Field(CMyFrmSaleMaster::IDC_NAME)->SetData(QStringLiteral("Renamed"));
    ASSERT_TRUE(f.Add());
    // Add does not look for a user code used twice, so the clash with S2 is met only by the index
    // during the save.
    type(f, "S3", "Third", "CASHIER"); // the user code of S2
    ASSERT_TRUE(f.Add());
    TRACEERR_OFF;
    EXPECT_FALSE(f.Save());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    // S1 is not called Renamed although that change was valid: it went back together with the
    // failing S3.
    EXPECT_EQ(sales(), QStringLiteral("S1|สมชาย|CLERK|1|1 S2|Somsri|CASHIER|0|0"));
    EXPECT_EQ(f.List()->rowCount(), 3); // the list keeps the edits

    // Delete asks, then removes the person at once.
    f.LoadList();
    f.ChooseRow(1);
    // The question comes up inside Delete, so the answer must be waiting. No Save follows: the row
    // has to be gone already.
    ui.Answer(IDYES);
    EXPECT_TRUE(f.Delete());
    EXPECT_EQ(sales(), QStringLiteral("S1|สมชาย|CLERK|1|1"));
}

// Renaming a code that documents refer to would cut them off. IV1 is complete and not cancelled,
// so the code of S1 is locked; IV2 is cancelled and leaves S2 free.
TEST_P(SettingsBMasters, APersonOnAKeptDocumentKeepsTheCode)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSale (Code, Name, UserID, ActiveStatus) VALUES ('S1', 'A', 'U1', 1), "
                                          "('S2', 'B', 'U2', 1)")),
              2);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, SaleCode, IsCompleteSave, IsCancel) VALUES "
                                          "('IV1', 'S1', 1, 0), ('IV2', 'S2', 1, 1)")),
              2);
    ZQScriptedUi ui;
    CMyFrmSaleMaster f;
    ASSERT_EQ(f.List()->rowCount(), 2);
    f.ChooseRow(0);
    EXPECT_FALSE(f.IsControlEnabled(CMyFrmSaleMaster::IDC_CODE));
    // Clearing must unlock the field again, or no new code could be typed after looking at S1.
    f.ClearEntry(CMyFrmSaleMaster::ClearF5);
    EXPECT_TRUE(f.IsControlEnabled(CMyFrmSaleMaster::IDC_CODE));
    f.ChooseRow(1); // only on a cancelled invoice
    EXPECT_TRUE(f.IsControlEnabled(CMyFrmSaleMaster::IDC_CODE));
}

TEST_P(SettingsBMasters, ShelfSaveReplacesTheTableOrNothing)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('W1', 'Main'), ('W2', 'Back')")), 2);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('A1', 'Old', 'W1')")), 1);
    const QString before = rows(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf ORDER BY Code"));
    ZQScriptedUi ui;
    CMyFrmWarehouseMaster f;
    CBInputListWnd* g = f.Grid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    // Fills the open line behind the last record and closes it with AppendRow, as a user would.
    auto line = [g](const char* code, const char* name, const char* wh) {
        const int r = g->GetRecordCount();
        g->SetData(QString::fromUtf8(code), 0, r);
        g->SetData(QString::fromUtf8(name), 1, r);
        g->SetData(QString::fromUtf8(wh), 2, r);
        g->AppendRow();
    };
    line("", "no code", "");
    line("B1", "Bin", "");
    EXPECT_FALSE(f.Save());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("%1 3 %2").arg(ZQRes(QStringLiteral("LIST_AT")), ZQRes(QStringLiteral("NOT_SET_WHCODE"))));
    EXPECT_EQ(g->GetSelectRow(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf ORDER BY Code")), before);

    g->Select(2, 2);
    f.CopyWarehouse(); // F5 takes the warehouse of the row above... which is empty here
    EXPECT_TRUE(g->GetData(2, 2).isEmpty());
    // Now the row above has a warehouse, though still no code, and that is enough for the copy.
    g->SetData(QStringLiteral("W1"), 2, 1);
    g->Select(2, 2);
    f.CopyWarehouse();
    EXPECT_EQ(g->GetData(2, 2), QStringLiteral("W1"));
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data Complete !!!"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf ORDER BY Code")), QStringLiteral("A1|Old|W1 B1|Bin|W1"));

    // A failing insert keeps every shelf that was there.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX UX_ZQShelf_Code ON ZQShelf (Code)")), 0);
    // The save stores A1 and the first B1 again before this line breaks the index. Afterwards the
    // two old shelves must be there exactly as before.
    line("B1", "Twice", "W2");
    TRACEERR_OFF;
    EXPECT_FALSE(f.Save());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf ORDER BY Code")), QStringLiteral("A1|Old|W1 B1|Bin|W1"));
}

// Builds on the masters fixture for rows(). Three prices: I1 with a quantity band finer than the
// display, I2 as a plain second row, and I9 of an inactive item, which has to stay 5, 5, 5 through
// every update.
class SettingsBPrice : public SettingsBMasters {
protected:
    void SetUp() override
    {
        SettingsBMasters::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // These belong to the application and outlive the test, so they are kept and put back. Two
        // decimals are fixed because the expected prices depend on the rounding.
        m_points = {ZQApp().QtyPoint, ZQApp().PricePoint, ZQApp().AmountPoint};
        ZQApp().QtyPoint = ZQApp().PricePoint = ZQApp().AmountPoint = 2;
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, ActiveStatus, GroupCode) VALUES "
                                              "('I1', 'One', 1, 'G1'), ('I2', 'Two', 1, 'G2'), ('I9', 'Gone', 0, 'G1')")),
                  3);
        // The quantity band of P1 does not survive being shown with two decimals.
        const char* const prices[] = {"'I1', 'PC', 1.005, 10, 99.99, 50, 30",
                                      "'I2', 'PC', 1, 99999, 10, 20, 30",
                                      "'I9', 'PC', 1, 99999, 5, 5, 5"};
        // Row by row, so that the order of insertion is known and a failing row is told on its
        // own.
        for (const char* p : prices)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1, "
                                                  "SalePrice2, SalePrice3, StartDate, StopDate, SaleType, TransportType, "
                                                  "TaxType) VALUES (%1, '2026/01/01', '2026/12/31', 0, 0, 0)")
                                       .arg(QString::fromLatin1(p))),
                      1);
    }
    void TearDown() override
    {
        // Empty when SetUp left early; then nothing was changed and there is nothing to put back.
        if (!m_points.empty()) {
            ZQApp().QtyPoint = m_points[0];
            ZQApp().PricePoint = m_points[1];
            ZQApp().AmountPoint = m_points[2];
        }
        SettingsBMasters::TearDown();
    }
    QString prices()
    {
        return rows(QStringLiteral("SELECT ItemCode, SalePrice1, SalePrice2, SalePrice3 FROM ZQPriceList ORDER BY ItemCode, RowOrder"));
    }
    std::vector<int> m_points;
};

TEST_P(SettingsBPrice, ShowCalculateAndUpdateByTheRowsIdentity)
{
    ZQScriptedUi ui;
    CMyFrmUpdatePrice f;
    f.Field(CMyFrmUpdatePrice::IDC_TAXTYPE)->SetComboData(2); // all
    // A range whose "to" end alone is filled does not filter; an inactive item is never shown.
    f.Field(CMyFrmUpdatePrice::IDC_TO_GROUP)->SetData(QStringLiteral("G1"));
    f.Show();
    ASSERT_EQ(f.Grid()->GetRecordCount(), 2);
    // The lower end alone does filter. I9 is in G1 too but inactive, so only I1 is left.
    f.Field(CMyFrmUpdatePrice::IDC_FROM_GROUP)->SetData(QStringLiteral("G1"));
    f.Field(CMyFrmUpdatePrice::IDC_TO_GROUP)->SetData(QString());
    f.Show();
    ASSERT_EQ(f.Grid()->GetRecordCount(), 1);

    f.Field(CMyFrmUpdatePrice::IDC_FROM_GROUP)->SetData(QString());
    f.Show();
    // All levels, raise by 10 % of level 1: 99.99 + 10.00 (9.999 rounded).
    f.Field(CMyFrmUpdatePrice::IDC_KIND)->SetComboData(CMyFrmUpdatePrice::KIND_PERCENT);
    // Only level 1 gets a value, so levels 2 and 3 keep their prices although all levels are
    // selected.
    f.ValueField(1)->SetData(10.0);
    f.Calculate();
    // Had it gone on from the 109.99 in the grid, the second run would add another 11.00 and show
    // 120.99.
    f.Calculate(); // from the loaded prices again
    EXPECT_EQ(f.Grid()->GetData(CMyFrmUpdatePrice::COL_PRICE1, 0), QStringLiteral("109.99"));
    ASSERT_TRUE(f.Update());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Update Price Complete !!!!! "));
    EXPECT_EQ(f.Grid()->GetRecordCount(), 0);
    // No row was added: each was found by its identity.
    EXPECT_EQ(prices(), QStringLiteral("I1|109.99|50|30 I2|11|20|30 I9|5|5|5"));

    // One level chosen: only its column is written, edits elsewhere are not.
    f.Show();
    f.Field(CMyFrmUpdatePrice::IDC_LEVEL)->SetComboData(3);
    f.Field(CMyFrmUpdatePrice::IDC_MODE)->SetComboData(CMyFrmUpdatePrice::MODE_SET);
    f.ValueField(3)->SetData(50.0);
    f.Calculate();
    // Changes level 2 of I1 in the grid while level 3 is chosen; the table must still show 50
    // there and not 1.
    f.Grid()->SetData(QStringLiteral("1.00"), CMyFrmUpdatePrice::COL_PRICE1 + 1, 0);
    ASSERT_TRUE(f.Update());
    EXPECT_EQ(prices(), QStringLiteral("I1|109.99|50|50 I2|11|20|50 I9|5|5|5"));

    // A row removed meanwhile is added again with its keys.
    f.Show();
    // Deleted after Show, so the grid still holds the row. Update finds nothing under its identity
    // and inserts it again with unit and start date from the grid.
    ASSERT_EQ(db().Execute(QStringLiteral("DELETE FROM ZQPriceList WHERE ItemCode = 'I2'")), 1);
    ASSERT_TRUE(f.Update());
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, UnitCode, StartDate, LineNumber FROM ZQPriceList WHERE ItemCode = 'I2'")),
              QStringLiteral("I2|PC|2026/01/01|1"));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsBMasters);
ZQ_INSTANTIATE_DB_TEST(SettingsBPrice);
