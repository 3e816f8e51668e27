// The spreadsheet export: files written from a rowset, a table of texts and
// record by record, then read back from the .xlsx (a zip of XML parts).
#include "CExportTools.h"
#include "ZQTestDb.h"
#include "ZQTestXlsx.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Drives CExportTools in its three ways of writing and reads each sheet back to judge the file
// rather than the calls. The first test fills a table, opens a rowset over it and exports it
// whole; the second writes record by record and then from a ready table of texts. Both put their
// files in the fixture's temporary directory and look cells up by address, with "sheet" holding
// the sheet's name. Types are checked beside values, since a code and an amount can look alike and
// still differ as cells.
class DbControlsExport : public ZQDbTest {};

TEST_P(DbControlsExport, RowsetBecomesASheetOfTextsAndNumbers)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestItem (Code TEXT, Name TEXT, Qty INTEGER, Price DOUBLE PRECISION)")), 0);
    // The first row has a code with leading zeros, the second characters that XML must escape and
    // negative numbers, the third nulls after its code. Inserted through placeholders, the texts
    // reach the table unchanged.
    const QVariantList rows[] = {
        {QStringLiteral("00123"), QStringLiteral("ปากกาลูกลื่น สีน้ำเงิน"), 12, 1234.5},
        {QStringLiteral("A&B"), QStringLiteral("<Tag> \"quoted\" O'Brien"), -3, -0.25},
        {QStringLiteral("N1"), QVariant(), QVariant(), QVariant()},
    };
    for (const QVariantList& r : rows)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestItem (Code, Name, Qty, Price) VALUES (?, ?, ?, ?)"), r), 1);
    CQRowset rs(&db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Code, Name, Qty, Price FROM TestItem ORDER BY Code")));
    const QString path = QDir(tempDir()).filePath(QStringLiteral("items.xlsx"));
    QString error;
    ASSERT_TRUE(CExportTools::ExportRowset(rs, path, QStringLiteral("รายการ:สินค้า"), &error)) << error.toStdString();

    Cells cells;
    ZQ_READ_BACK(path, cells, error);
    // The colon of the name passed in comes back as an underscore, because a spreadsheet does not
    // allow a colon in a sheet name.
    EXPECT_EQ(cells.value("sheet").value, QStringLiteral("รายการ_สินค้า"));
    // Headers, as the engine names the columns.
    EXPECT_EQ(cells.value("A1").value.toLower(), QStringLiteral("code"));
    // Headers are compared in lower case because engines differ in the case they report for
    // unquoted column names.
    EXPECT_EQ(cells.value("D1").value.toLower(), QStringLiteral("price"));
    // Rows in the rowset's order: "00123", "A&B", "N1".
    EXPECT_EQ(cells.value("A2").type, QStringLiteral("s"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("00123")) << "a code stays text with its zeros";
    EXPECT_EQ(cells.value("B2").value, QStringLiteral("ปากกาลูกลื่น สีน้ำเงิน"));
    // Qty was bound as an integer and must come back as a number cell, while "00123" in the same
    // row is text.
    EXPECT_EQ(cells.value("C2").type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(cells.value("C2").value.toDouble(), 12);
    EXPECT_DOUBLE_EQ(cells.value("D2").value.toDouble(), 1234.5);
    EXPECT_EQ(cells.value("A3").value, QStringLiteral("A&B"));
    EXPECT_EQ(cells.value("B3").value, QStringLiteral("<Tag> \"quoted\" O'Brien"));
    EXPECT_DOUBLE_EQ(cells.value("C3").value.toDouble(), -3);
    EXPECT_DOUBLE_EQ(cells.value("D3").value.toDouble(), -0.25);
    EXPECT_EQ(cells.value("A4").value, QStringLiteral("N1"));
    EXPECT_FALSE(cells.contains("B4")) << "a null is an empty cell";
    EXPECT_FALSE(cells.contains("D4"));
    // Row 1 is the header and the three records fill rows 2 to 4, so a cell in row 5 would mean an
    // extra record.
    EXPECT_FALSE(cells.contains("A5"));
}

TEST_P(DbControlsExport, RecordByRecordAndTablesOfTexts)
{
    // The statement sheet's way: named columns, a table, then records.
    const QString path = QDir(tempDir()).filePath(QStringLiteral("sheet.xls"));
    {
        // The inner block ends the exporter's life before the file is read back.
        CExportTools x;
        ASSERT_NE(x.CreateFileA(path), 0);
        x.InsertColumn(QStringLiteral("C1"), 0);
        x.InsertColumn(QStringLiteral("C2"), 0);
        // The columns are declared before the table that takes them, and the table's name becomes
        // the sheet's name.
        ASSERT_NE(x.CreateTable(QStringLiteral("ZQFinanceSheet")), 0);
        x.InsertData(QStringLiteral("งบกำไรขาดทุน"));
        // UpdateData ends a record. The first has one value for two columns and fills A2; the next
        // two values go left to right into A3 and B3.
        x.UpdateData();
        x.InsertData(QStringLiteral("    รายได้จากการขาย"));
        x.InsertData(QStringLiteral("(1,250.00)"));
        x.UpdateData();
        ASSERT_NE(x.CloseFile(1), 0);
    }
    Cells cells;
    QString error;
    ZQ_READ_BACK(path, cells, error);
    EXPECT_EQ(cells.value("sheet").value, QStringLiteral("ZQFinanceSheet"));
    EXPECT_EQ(cells.value("A1").value, QStringLiteral("C1"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("งบกำไรขาดทุน"));
    EXPECT_EQ(cells.value("A3").value, QStringLiteral("    รายได้จากการขาย")) << "indent kept";
    EXPECT_EQ(cells.value("B3").type, QStringLiteral("s")) << "a text column keeps amount texts as shown";
    EXPECT_EQ(cells.value("B3").value, QStringLiteral("(1,250.00)"));

    // A grid's cells: the number columns become numbers when they read as one.
    const QString grid = QDir(tempDir()).filePath(QStringLiteral("grid.xlsx"));
    // The last argument lists number columns counted from 0, so {1} is column B. There "1,234.50"
    // is read as 1234.5 and "(5.00)" as -5, whereas the record-by-record sheet above keeps
    // "(1,250.00)" as text.
    ASSERT_TRUE(CExportTools::ExportTable(grid, QStringLiteral("Lines"), {QStringLiteral("รหัส"), QStringLiteral("จำนวนเงิน")},
                                          {{QStringLiteral("I-01"), QStringLiteral("1,234.50")},
                                           {QStringLiteral("I-02"), QStringLiteral("(5.00)")},
                                           {QStringLiteral("I-03"), QStringLiteral("-")}},
                                          {1}));
    Cells g;
    ASSERT_TRUE(readBack(grid, g, error)) << error.toStdString();
    EXPECT_EQ(g.value("B1").value, QStringLiteral("จำนวนเงิน"));
    EXPECT_EQ(g.value("B2").type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(g.value("B2").value.toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(g.value("B3").value.toDouble(), -5);
    EXPECT_EQ(g.value("B4").type, QStringLiteral("s")) << "the zero dash stays text";

    // A file that cannot be made: nothing written, failure reported.
    CExportTools bad;
    // The folder does not exist, so creation returns 0, and the later calls on the same object
    // must go on returning 0 instead of reporting success for a file that was not made.
    EXPECT_EQ(bad.CreateFileA(QDir(tempDir()).filePath(QStringLiteral("no/such/folder/x.xlsx"))), 0);
    EXPECT_EQ(bad.CreateTable(QStringLiteral("T")), 0);
    EXPECT_EQ(bad.CloseFile(1), 0);
}

} // namespace

// TEST_P bodies run only once their suite is instantiated with parameters.
ZQ_INSTANTIATE_DB_TEST(DbControlsExport);
