// The credit-limit check methods dialog: rows kept by their row number, a
// new row needs a code and a name, an emptied code removes a stored method.

#include "CARDlgCreditLimitRule.h"
#include "CBInputListWnd.h"
#include "PartnersFixture.h"

// Edits the grid of credit methods and compares the stored table after OK and after Cancel.
// Changes stay in the grid until OnOK writes them, each to the row it was loaded from, so a code
// can be renamed in place. The stored rows are put in first, since OnInitDialog loads them.
class CreditMethodsTest : public PartnersTest {};

TEST_P(CreditMethodsTest, GridRowsAreAddedRewrittenAndRemovedByRowNumber)
{
    using D = CARDlgCreditLimitRule;
    put(QStringLiteral("ZQCreditLimit"), {{"Code", "Z-LATE"}, {"Name", "first added"}, {"CreditCheck", 1}, {"OverDay", 5}});
    put(QStringLiteral("ZQCreditLimit"), {{"Code", "A-EARLY"}, {"Name", "second added"}, {"OverDueCheck", 1}});
    put(QStringLiteral("ZQCreditLimit"), {{"Code", "GONE"}, {"Name", "to remove"}});

    D dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    CBInputListWnd* g = dlg.Grid();
    ASSERT_EQ(g->GetRecordCount(), 3);
    // Listed in the order added, whatever the code.
    EXPECT_EQ(g->GetData(D::COL_CODE, 0), QStringLiteral("Z-LATE"));
    EXPECT_EQ(g->GetComboData(D::COL_CREDIT, 0), QStringLiteral("1"));
    EXPECT_EQ(g->GetComboData(D::COL_OVERDUE, 1), QStringLiteral("1"));

    g->SetData(QStringLiteral("RENAMED"), D::COL_CODE, 0);      // same row, new code
    g->SetData(QStringLiteral("1,000"), D::COL_EXPIREDAY, 0);    // typed with a separator
    g->SetData(QString(), D::COL_CODE, 2);                       // removed
    // Only the first of the three is stored; a row lacking its name or its code is left out
    // without stopping the save.
    const struct {
        const char* code;
        const char* name;
    } added[] = {{"NEW", "added now"}, {"NONAME", ""}, {"", "no code"}};
    for (const auto& a : added) {
        // Row numbers start at 0, so the record count is the index just past the last row.
        const int r = g->GetRecordCount();
        g->SetData(QString::fromLatin1(a.code), D::COL_CODE, r);
        g->SetData(QString::fromLatin1(a.name), D::COL_NAME, r);
        g->SetData(QStringLiteral("1"), D::COL_EXPIRE, r);
        g->AppendRow();
    }
    ui->Answer(IDOK);
    dlg.OnOK();
    EXPECT_EQ(dlg.Result(), int(D::IDOK_CODE));
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("DATA_COMPLETE")));
    // RENAMED still comes first by RowOrder, which shows that its row was updated and not deleted
    // and added again.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, Name, CreditCheck, OverDay, CreditExpireCheck, ExpireDay FROM ZQCreditLimit "
                                  "ORDER BY RowOrder")),
              (QStringList{"RENAMED|first added|1|5|0|1000", "A-EARLY|second added|0|0|0|0", "NEW|added now|0|0|1|0"}));
}

TEST_P(CreditMethodsTest, CancelWritesNothing)
{
    put(QStringLiteral("ZQCreditLimit"), {{"Code", "KEEP"}, {"Name", "kept"}});
    CARDlgCreditLimitRule dlg;
    dlg.OnInitDialog();
    // On OK this would remove the method, so KEEP surviving shows that Cancel drops the edit.
    dlg.Grid()->SetData(QString(), CARDlgCreditLimitRule::COL_CODE, 0);
    dlg.OnCancel();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM ZQCreditLimit")), QStringList{"KEEP"});
}

ZQ_INSTANTIATE_DB_TEST(CreditMethodsTest);
