// The chart-of-accounts pick list: typed texts holding quotes, percent signs
// and underscores match literally, the edit mode keeps title accounts out,
// the caller's condition applies, and the pick hands back code and names.
#include "CQAccountList.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

class DbAccountList : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QList<QVariantList> rows = {
            {"11'01", "Cash 'petty'", "Petty cash", 1, 0}, {"11%02", "100% Bank", "Bank", 1, 0},
            {"11_03", "Under_score", "Receivable", 1, 0},  {"1104", "Assets title", "Assets", 1, 1},
            {"1105", "Plain", "Plain", 1, 0},              {"3101", "Capital", "Capital", 3, 0},
        };
        for (const QVariantList& r : rows)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, "
                                                  "IsHeader) VALUES (?, ?, ?, ?, ?)"),
                                   r),
                      1);
    }

    // Opens the list, records the codes it shows and picks the row of pickCode
    // (none: Cancel).
    int browse(CQAccountList& list, QStringList& shown, const QString& pickCode = QString(),
               const QString& search = QString())
    {
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* d) {
            auto* table = d->findChild<QTableWidget*>(QStringLiteral("list"));
            if (!search.isEmpty())
                d->findChild<QLineEdit*>(QStringLiteral("search"))->setText(search);
            for (int r = 0; r < table->rowCount(); ++r)
                if (!table->isRowHidden(r))
                    shown << table->item(r, 0)->text();
            const int row = int(shown.indexOf(pickCode));
            if (row < 0)
                return int(IDCANCEL);
            table->setCurrentCell(row, 0);
            return int(IDOK);
        });
        CQRowset rs(db());
        const int r = list.Browse(rs, QStringLiteral("GLChartOfAccountConfig"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        return r;
    }
};

TEST_P(DbAccountList, TypedTextsMatchLiterally)
{
    struct Case {
        const char* name;
        const char* typed;
        int editMode;
        const char* filter;
        QStringList codes;
    };
    const QList<Case> cases = {
        {"quote in a code prefix", "11'", 0, "", {"11'01"}},
        {"percent sign is no wildcard", "11%", 0, "", {"11%02"}},
        {"underscore is no wildcard", "11_", 0, "", {"11_03"}},
        {"question mark prefix", "?110", 0, "", {"1104", "1105"}},
        {"name search with a quote", "??'petty'", 0, "", {"11'01"}},
        {"name search with a percent sign", "??100%", 0, "", {"11%02"}},
        {"edit mode keeps title accounts out", "11", 1, "", {"11%02", "11'01", "11_03", "1105"}},
        {"caller's condition", "", 0, " AccountGroup = 3 ", {"3101"}},
        {"nothing matches", "11' OR '1'='1", 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQAccountList list(nullptr, c.editMode);
        list.SetExFilter(QString::fromUtf8(c.filter));
        list.SetTypedText(QString::fromUtf8(c.typed));
        QStringList shown;
        EXPECT_EQ(browse(list, shown), 0);
        QStringList sorted = shown;
        sorted.sort();
        QStringList want = c.codes;
        want.sort();
        EXPECT_EQ(sorted, want);
    }
}

TEST_P(DbAccountList, SearchFieldIsLiteralAndThePickHandsBackTheAccount)
{
    CQAccountList list;
    QStringList shown;
    // Typed into the list's own search field.
    ASSERT_EQ(browse(list, shown, QStringLiteral("11%02"), QStringLiteral("100%")), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("11%02")});
    EXPECT_EQ(list.PickedCode(), QStringLiteral("11%02"));
    EXPECT_EQ(list.PickedName1(), QStringLiteral("100% Bank"));
    EXPECT_EQ(list.PickedName2(), QStringLiteral("Bank"));

    // Cancel hands back nothing.
    shown.clear();
    EXPECT_EQ(browse(list, shown), 0);
    EXPECT_TRUE(list.PickedCode().isEmpty());
}

TEST_P(DbAccountList, ConfiguredListOfTheKeyIsUsed)
{
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, "
                                          "TransTitle, SearchStyle) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("GLChartOfAccountConfig"), QStringLiteral("ZQChartOfAccount"),
                            QStringLiteral("ZQChartOfAccount"), QStringLiteral("ZQChartOfAccount.AccountGroup = 1"),
                            QStringLiteral("ZQChartOfAccount.Code DESC"), QStringLiteral("Accounts"), 1}),
              1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, LineNumber) "
                                          "VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("GLChartOfAccountConfig"), QStringLiteral("ZQChartOfAccount.Code"),
                            QStringLiteral("Code"), 0}),
              1);
    CQAccountList list(nullptr, 1);
    list.SetCodePrefix(QStringLiteral("11"));
    QStringList shown;
    EXPECT_EQ(browse(list, shown, QStringLiteral("11_03")), 1);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("11%02"), QStringLiteral("11'01"), QStringLiteral("1105"),
                                  QStringLiteral("11_03")}));
    EXPECT_EQ(list.PickedCode(), QStringLiteral("11_03"));
}

ZQ_INSTANTIATE_DB_TEST(DbAccountList);

} // namespace
