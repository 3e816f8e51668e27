// The demo company's ledger as the sample files give it: every posting-format
// line names an account that vouchers take, every format a journal book and a
// format kind, in both the periodic and the perpetual set.

#include "ZQLedgerConstants.h"
#include "ZQSampleData.h"
#include "ZQTestDb.h"

class SampleLedgerTest : public ZQDbTest {
protected:
    long rows(const QString& sql)
    {
        CQRowset rs(&db());
        if (!rs.Open(sql) || rs.IsEOF())
            return -1;
        return rs.GetFieldValueInt(1);
    }
};

TEST_P(SampleLedgerTest, PostingFormatsNameAccountsAndBooksOfTheChart)
{
    QString error;
    ASSERT_TRUE(ZQLoadSampleRows(db(), &error)) << error.toStdString();
    ASSERT_GT(rows("SELECT COUNT(*) FROM ZQChartOfAccount"), 20);
    for (int group = 1; group <= 5; ++group)
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ZQChartOfAccount WHERE AccountGroup = %1 AND IsHeader = 1 AND AccLevel = 1")
                           .arg(group)),
                  1)
            << "one top header account for group " << group;
    // The close's two profit accounts are in group 3 and take vouchers.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ZQChartOfAccount WHERE Code IN ('3200', '3300') AND AccountGroup = 3 AND IsHeader = 0"), 2);
    for (const char* set : {"", "2"}) {
        const QString format = QStringLiteral("ZQGLFormat%1").arg(QString::fromLatin1(set));
        const QString lines = QStringLiteral("ZQGLFormatSub%1").arg(QString::fromLatin1(set));
        EXPECT_GT(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lines)), 0) << set;
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM %1 l LEFT JOIN ZQChartOfAccount a ON a.Code = l.AccountCode "
                                      "WHERE a.Code IS NULL OR a.IsHeader = 1 OR a.IsGLAccess = 0")
                           .arg(lines)),
                  0)
            << lines.toStdString() << ": every line an account vouchers take";
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM %1 f LEFT JOIN ZQGLBook b ON b.Code = f.GLBookCode WHERE b.Code IS NULL")
                           .arg(format)),
                  0)
            << format.toStdString() << ": every format a book";
        CQRowset rs(&db());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Code, FormatGroup FROM %1").arg(format)));
        for (; !rs.IsEOF(); rs.FetchRow())
            EXPECT_NE(ZQFindFormatKind(rs.GetFieldValueInt(2)), nullptr) << rs.GetFieldValue(1).toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(SampleLedgerTest);
