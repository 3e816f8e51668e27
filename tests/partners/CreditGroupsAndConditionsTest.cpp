// The credit-limit groups with their guarantees, the payment conditions with
// their lines, and the search conditions of both card lists.

#include "CARFrmPayCondition.h"
#include "CArFrmCreditGroup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgMasterCondition.h"
#include "ZQMasterFields.h"
#include "PartnersFixture.h"

// Fills the credit group and payment condition forms as a user would, saves them, and reads the
// tables back as text with the columns joined by "|". Each form is reloaded before it is changed,
// so the second save works on stored lines. A line is removed by emptying its key cell: the
// document number for a guarantee, the remark for a payment line. The search dialog is tested both
// by the condition text it builds and by running that text as SQL.
class GroupsConditionsTest : public PartnersTest {};

TEST_P(GroupsConditionsTest, CreditGroupTotalsGuaranteesAndKeepsThemByRowNumber)
{
    using F = CArFrmCreditGroup;
    put(QStringLiteral("ZQInsureType"), {{"Code", "BG"}, {"Name", "Bank guarantee"}});
    F form;
    form.InitialUpdate();
    form.CodeField()->SetData(QStringLiteral("GRP-1"));
    ZQField(form, F::IDC_NAME)->SetData(QStringLiteral("Dealers"));
    // A percentage added on top of the guarantees: 100000 + 50000 is 150000, and 20 percent more
    // gives the maximum of 180000.
    ZQField(form, F::IDC_CLEAN)->SetData(20.0);
    gridRow(form.Grid(), {"LG-1", "2026/01/01", "2026/12/31", "first", "100,000.00", "BG"});
    gridRow(form.Grid(), {"LG-2", "", "", "second", "50,000.00", ""});
    // Its 1,000.00 would make the total 151000 if the row were counted.
    gridRow(form.Grid(), {"", "", "", "no document", "1,000.00", ""});
    ASSERT_EQ(form.RecSave(), 1) << ui->Messages().join(QStringLiteral(" | ")).toStdString();
    // The row without a document is not kept and counts in no total.
    EXPECT_EQ(rows(QStringLiteral("SELECT Name, CleanValue, Amount, MaxAmount FROM ZQArCreditGroup")),
              QStringList{"Dealers|20|150000|180000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT RefDocNo, LineNumber, Amount, InsureType, StartDate FROM ZQArCreditGrpDe ORDER BY LineNumber")),
              (QStringList{"LG-1|0|100000|BG|2026/01/01", "LG-2|1|50000||"}));

    ASSERT_EQ(form.LoadRecord(QStringLiteral("GRP-1")), 1);
    ASSERT_EQ(form.Grid()->GetRecordCount(), 2);
    form.Grid()->SetData(QString(), F::COL_DOCNO, 1);     // the second guarantee removed
    // A new document number on a stored row rewrites that row. Were rows matched by document, LG-1
    // would be left beside LG-1A.
    form.Grid()->SetData(QStringLiteral("LG-1A"), F::COL_DOCNO, 0);
    // With no percentage the maximum equals the amount, so both must come back as 100000 once LG-2
    // is gone.
    ZQField(form, F::IDC_CLEAN)->SetData(0.0);
    ASSERT_EQ(form.RecSave(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT RefDocNo FROM ZQArCreditGrpDe")), QStringList{"LG-1A"});
    // The guarantee removed no longer counts.
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount, MaxAmount FROM ZQArCreditGroup")), QStringList{"100000|100000"});

    ASSERT_EQ(form.LoadRecord(QStringLiteral("GRP-1")), 1);
    // Deleting the group has to take its guarantee lines along, or they would be left without a
    // group.
    EXPECT_EQ(form.RecDelete(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQArCreditGroup")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQArCreditGrpDe")), 0);
}

TEST_P(GroupsConditionsTest, CreditGroupMaximum)
{
    // The maximum is amount + amount * clean / 100, and a negative percentage counts as zero:
    // 150000 with -5 stays 150000 and does not drop to 142500.
    const struct {
        double amount, clean, max;
    } cases[] = {{150000, 20, 180000}, {150000, 0, 150000}, {150000, -5, 150000}, {0, 50, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CArFrmCreditGroup::MaximumOf(c.amount, c.clean), c.max) << c.clean;
}

TEST_P(GroupsConditionsTest, PaymentConditionLinesAreRenumberedRemovedAndFollowARenamedCode)
{
    using F = CARFrmPayCondition;
    // A line stored with only the older day columns.
    put(QStringLiteral("ZQConditPay"), {{"Code", "OLD"}, {"Name", "older"}});
    put(QStringLiteral("ZQConditPaySub"), {{"MasterCode", "OLD"}, {"LineNumber", 0}, {"Remark", "r"}, {"Start", "1"}, {"Stop", "9"}});
    F form;
    // Opening the form is enough to carry Start and Stop over into StartDay and StopDay; nothing
    // has been saved when the query below finds 1 and 9.
    form.InitialUpdate();
    EXPECT_EQ(rows(QStringLiteral("SELECT StartDay, StopDay FROM ZQConditPaySub")), QStringList{"1|9"});

    // The save without a code shows a message, which needs its answer queued first. It returns 0.
    ui->Answer(IDOK);
    EXPECT_EQ(form.RecSave(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_NO_DOCNO")));
    form.CodeField()->SetData(QStringLiteral("NET30"));
    ZQField(form, F::IDC_NAME)->SetData(QStringLiteral("Net 30"));
    gridRow(form.Grid(), {"first", "1", "15", "cash", "1"});
    // The separator must be dropped on saving: "1,000" is stored as 1000.
    gridRow(form.Grid(), {"second", "16", "1,000", "cheque", "2"});
    gridRow(form.Grid(), {"third", "31", "60", "", "3"});
    ASSERT_EQ(form.RecSave(), 1);
    // Line numbers start at 0 and follow the order of the grid.
    EXPECT_EQ(rows(QStringLiteral("SELECT Remark, LineNumber, StartDay, StopDay, Condition, Priority FROM ZQConditPaySub "
                                  "WHERE MasterCode = 'NET30' ORDER BY LineNumber")),
              (QStringList{"first|0|1|15|cash|1", "second|1|16|1000|cheque|2", "third|2|31|60||3"}));

    ASSERT_EQ(form.LoadRecord(QStringLiteral("NET30")), 1);
    form.Grid()->SetData(QString(), F::COL_REMARK, 1); // the second line removed
    // Renaming and removing a line go into the same save, so the lines must move to the new code
    // without leaving any under NET30.
    form.CodeField()->SetData(QStringLiteral("NET30B"));
    ASSERT_EQ(form.RecSave(), 1);
    // The lines left keep their numbers: "third" stays at 2 and the gap at 1 is not closed.
    EXPECT_EQ(rows(QStringLiteral("SELECT MasterCode, Remark, LineNumber FROM ZQConditPaySub WHERE MasterCode LIKE 'NET%' "
                                  "ORDER BY LineNumber")),
              (QStringList{"NET30B|first|0", "NET30B|third|2"}));
    EXPECT_EQ(count(QStringLiteral("ZQConditPay"), QStringLiteral("Code = 'NET30'")), 0);

    ASSERT_EQ(form.LoadRecord(QStringLiteral("NET30B")), 1);
    EXPECT_EQ(form.RecDelete(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQConditPaySub"), QStringLiteral("MasterCode = 'NET30B'")), 0);
    // The one condition left is OLD, which shows that the deletion kept to its own code.
    EXPECT_EQ(count(QStringLiteral("ZQConditPay")), 1);
}

TEST_P(GroupsConditionsTest, SearchConditionsQuoteCodesAndRunOnBothKinds)
{
    // The quote in this code must be doubled in the condition, or the SQL run below would break at
    // it.
    put(QStringLiteral("ZQARGroup"), {{"Code", "A'1"}, {"Name", "quoted"}});
    put(QStringLiteral("ZQARGroup"), {{"Code", "B"}, {"Name", "plain"}});
    put(QStringLiteral("ZQAR"), {{"Code", "C1"}, {"Name1", "x"}, {"GroupCode", "A'1"}, {"PersonType", 0}, {"DebtLimit1", 5000.0}});
    put(QStringLiteral("ZQAR"), {{"Code", "C2"}, {"Name1", "y"}, {"GroupCode", "B"}, {"PersonType", 1}, {"DebtLimit1", 9000.0}});
    using D = CDlgMasterCondition;
    const struct {
        const char* kind;
        // A lower end alone becomes an equality, both ends become BETWEEN, and an upper end alone
        // is ignored: the third case sets only "B" and gets no group condition.
        const char* groupFrom, * groupTo;
        // The lower end of the type is left at its starting value of 0, so this gives BETWEEN 0
        // AND typeTo.
        int typeTo;
        const char* limitFrom;
        const char* age;
        // Compared letter by letter, so the order of the parts and the number format, such as
        // 5000.000000, are fixed by these cases.
        const char* condition;
        QStringList found;
    } cases[] = {
        {"Ar", "A'1", "", 0, "", "", "ZQAr.GroupCode = 'A''1' AND ZQAr.PersonType BETWEEN 0 AND 0", {"C1"}},
        {"Ar", "A'1", "B", 1, "", "", "ZQAr.GroupCode BETWEEN 'A''1' AND 'B' AND ZQAr.PersonType BETWEEN 0 AND 1", {"C1", "C2"}},
        {"Ar", "", "B", 1, "5000", "", "ZQAr.PersonType BETWEEN 0 AND 1 AND ZQAr.DebtLimit1 = 5000.000000", {"C1"}},
        // Typed text in a number range becomes a number, never SQL.
        {"Ar", "", "", 1, "", "1 OR 1=1", "ZQAr.PersonType BETWEEN 0 AND 1 AND ZQAr.CustAge = 0", {}},
        // A supplier's hidden ranges are never used, whatever they hold.
        {"Ap", "", "", 0, "", "1; DROP TABLE ZQAR", "ZQAp.PersonType BETWEEN 0 AND 0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        D dlg;
        dlg.m_kind = QString::fromLatin1(c.kind);
        ASSERT_TRUE(dlg.OnInitDialog());
        dlg.Field(D::IDC_GROUP_FROM)->SetComboData(QString::fromLatin1(c.groupFrom));
        dlg.Field(D::IDC_GROUP_TO)->SetComboData(QString::fromLatin1(c.groupTo));
        dlg.Field(D::IDC_TYPE_TO)->SetComboData(c.typeTo);
        dlg.Field(D::IDC_LIMIT_FROM)->SetData(QString::fromLatin1(c.limitFrom));
        // Set for suppliers too, although their condition must not use it.
        dlg.Field(D::IDC_AGE_FROM)->SetData(QString::fromLatin1(c.age));
        dlg.OnOK();
        EXPECT_EQ(dlg.Result(), int(D::IDOK_CODE));
        EXPECT_EQ(dlg.Condition(), QString::fromLatin1(c.condition));
        const bool ar = QByteArray(c.kind) == "Ar";
        EXPECT_TRUE(dlg.m_result.endsWith(ar ? QStringLiteral("ORDER BY ZQAr.Code") : QStringLiteral("ORDER BY ZQAp.Code")));
        const QString table = ar ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP");
        // Running the condition proves it is valid SQL and selects the right cards, which the
        // comparison of texts alone would not show.
        EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM %1 WHERE %2 ORDER BY Code").arg(table, dlg.Condition())), c.found);
    }
    // Both customers are still there, so none of the typed SQL was carried out.
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 2);
}

ZQ_INSTANTIATE_DB_TEST(GroupsConditionsTest);
