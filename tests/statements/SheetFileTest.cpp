// The sheet file: written byte for byte in the archive layout, read back
// equal, texts in code page 874, damaged files stopped where they break.

#include "StatementsFixture.h"
#include "ZQCp874.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Little-endian pieces of an expected file.
struct Bytes {
    // Holds the expected file so far. The helpers append here and return the object itself, so a
    // chained expression reads in the order of the bytes in the file.
    QByteArray b;
    // The integer helpers copy the value's memory as it stands, so the bytes come out
    // little-endian only because the host is.
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    // One length byte, then the characters without a terminator: "60%" becomes 03 36 30 25. This
    // form can't carry 255 characters or more, because a first byte of 0xFF announces a longer
    // length field.
    Bytes& str(const char* s) { u8(uint8_t(strlen(s))); b.append(s); return *this; }
    // Announces a class the first time it occurs: the marker FFFF, a zero word, the name's length
    // as a word, then the name. "_ROW_OBJECT" has 11 characters, so its bytes start FF FF 00 00 0B
    // 00.
    Bytes& cls(const char* name) { u16(0xFFFF).u16(0).u16(uint16_t(strlen(name))); b.append(name); return *this; }
    Bytes& raw(const void* p, int n) { b.append(static_cast<const char*>(p), n); return *this; }
    // The default sheet members before the column arrays.
    Bytes& header(int32_t nextRow)
    {
        i32(nextRow).i32(2100).i32(2970).u16(1).u16(9).i32(0).i32(2).i32(70).i32(1);
        i32(100).i32(100).i32(100).i32(100).i32(0).i32(0).i32(0).i32(0);
        i32(-50).i32(0).i32(0).i32(0).i32(400);
        for (uint8_t v : {0, 0, 0, 222, 0, 0, 0, 0x20})
            u8(v);
        // The face name fills a fixed field of 32 bytes, so "AngsanaUPC" with its 10 characters is
        // followed by 22 zeros. A shorter field would shift everything after it.
        QByteArray face("AngsanaUPC");
        face.append(QByteArray(32 - face.size(), '\0'));
        b.append(face);
        return *this;
    }
    // The part both cell kinds share, with the text last. A label has 0 and 0 in the two integers
    // before the text, where a formula cell has 1 and 2.
    Bytes& labelBody(const char* text) { return i32(400).u8(0).u8(0).u8(0).i32(0).i32(0xFFFFFF).u8(0).i32(0).i32(0).str(text); }
    Bytes& formulaBody(const char* text, const char* name)
    {
        // Starts with the label layout, then adds the cell's name, two empty strings and six
        // integers. The name is a parameter because it differs from cell to cell.
        i32(400).u8(0).u8(0).u8(0).i32(0).i32(0xFFFFFF).u8(0).i32(1).i32(2).str(text);
        str(name).str("").str("");
        return i32(1).i32(2).i32(0).i32(1).i32(0).i32(0);
    }
};

TEST(StatementSheetFile, ASheetIsWrittenInTheArchiveLayout)
{
    ZQSheetData sheet;
    // Three columns by two rows. Column 0 holds label cells and the others formula cells, which is
    // why the expected rows alternate between the two cell classes.
    ZQBuildSheet(sheet, 3, 2);
    sheet.m_lstRows[0]->GetCellAt(0)->m_strText = QStringLiteral("Cash");
    sheet.m_lstRows[0]->GetCellAt(1)->m_strText = QStringLiteral("ACC(1101)");
    sheet.m_arColPrint[2] = 0;
    sheet.m_arTitle << QStringLiteral("Acme");

    Bytes want;
    want.header(3);
    // Integer arrays begin with a 32-bit count, while the string arrays and the row list below
    // begin with a 16-bit one.
    want.i32(3).i32(0).i32(2).i32(2);                          // alignments
    want.i32(3).i32(1).i32(1).i32(0);                          // printed flags, widened
    want.u16(3).str("60%").str("300").str("300");
    want.u16(3).str("Column 1").str("Column 2").str("Column 3");
    want.u16(3).str("C1").str("C2").str("C3");
    want.u16(1).str("Acme");
    want.u16(2);                                               // rows
    // Class and object numbers: row class 1, row 2, label class 3, cell 4,
    // formula class 5, cells 6, 7; the second row 8 refers to class 1.
    want.cls("_ROW_OBJECT").i32(0).i32(0).u16(3);
    want.cls("_FS_CELL_OBJECT").labelBody("Cash");
    want.cls("_FS_FML_CELL_OBJECT").formulaBody("ACC(1101)", "C2R1");
    // A class already announced is referred to by 0x8000 plus its number, so 0x8005 means class 5
    // and no name follows. Objects take numbers from the same sequence, so the order of the cells
    // decides these values.
    want.u16(0x8005).formulaBody("", "C3R1");
    want.u16(0x8001).i32(0).i32(0).u16(3);
    want.u16(0x8003).labelBody("");
    want.u16(0x8005).formulaBody("", "C2R2");
    want.u16(0x8005).formulaBody("", "C3R2");
    want.u16(0);                                               // heading lines
    // Compared as hex text so that a mismatch prints readable bytes.
    EXPECT_EQ(sheet.Save().toHex().toStdString(), want.b.toHex().toStdString());

    ZQSheetData back;
    // Loads the bytes built by hand, not the output of Save, so a mistake shared by writer and
    // reader can't hide here.
    ASSERT_TRUE(back.Load(want.b));
    EXPECT_EQ(back.RowCount(), 2);
    EXPECT_EQ(back.m_arColPrint, (QList<uint8_t>{1, 1, 0}));
    ASSERT_NE(back.RowAt(0)->GetCellAt(1)->AsFormula(), nullptr);
    EXPECT_EQ(back.RowAt(0)->GetCellAt(1)->AsFormula()->m_strName, QStringLiteral("C2R1"));
    EXPECT_EQ(back.RowAt(0)->GetCellAt(0)->AsFormula(), nullptr);
}

TEST(StatementSheetFile, ASheetReadBackIsWrittenAgainByteForByte)
{
    ZQSheetData sheet;
    ZQBuildSheet(sheet, 4, 40);
    sheet.m_arTitle << QStringLiteral("บริษัท ตัวอย่าง จำกัด") << QStringLiteral("งบดุล") << QString(300, QLatin1Char('x'));
    sheet.m_lstRows[3]->m_bHeader = 1;
    sheet.m_lstRows[5]->m_bNoPrint = 1;
    _FS_CELL_OBJECT* label = sheet.m_lstRows[1]->GetCellAt(0);
    label->m_strText = QStringLiteral("เงินสด “ในมือ” …");
    label->m_nWeight = 700;
    label->m_bItalic = label->m_bUnderline = label->m_bStrikeOut = 1;
    label->m_crText = 0x0000FF;
    label->m_crBack = 0x00FFEE;
    // The values set on this label and on the formula below mostly differ from one another, so a
    // field lost or swapped with its neighbour would show after reading.
    label->m_nIndent = 3;
    label->m_nAlign = 3;
    _FS_FML_CELL_OBJECT* f = sheet.m_lstRows[1]->GetCellAt(2)->AsFormula();
    f->m_strText = QStringLiteral("ACC(1101:1199)~DEP(D1)");
    f->m_strValue = QStringLiteral("1250");
    f->m_strPeriod = QStringLiteral("PERIOD(NO,1:3)");
    f->m_bComma = 0;
    f->m_nDecimals = 4;
    f->m_bNoPrintValue = f->m_bNoPrintRowIfZero = 1;
    f->m_bNoPrintZero = 0;
    f->m_nSignRule = 4;
    sheet.m_lstHeadings.push_back(std::make_unique<_FS_COL_OBJECT>());
    sheet.m_lstHeadings.back()->m_arText << QStringLiteral("หน่วย: บาท");
    sheet.m_lstHeadings.back()->m_arPos << 1500;
    sheet.m_nDisplayMode = 3;
    sheet.m_nOrientation = 2;
    sheet.m_logFont.lfFaceName = QStringLiteral("Garuda");

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("balance.wfs"));
    ASSERT_TRUE(sheet.SaveSheet(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains(ZQToCp874(QStringLiteral("งบดุล"))));
    // 300 characters don't fit a length byte, so the prefix is FF followed by the length as a
    // little-endian word: 0x012C is 300, stored 2C 01.
    EXPECT_TRUE(written.contains(QByteArray("\xFF\x2C\x01", 3) + QByteArray(300, 'x'))); // a long title's prefix

    ZQSheetData back;
    ASSERT_TRUE(back.LoadSheet(path));
    // Comparing the whole file covers each saved member without naming it. The checks after it
    // make sure the values also arrived in the right members.
    EXPECT_EQ(back.Save(), written);
    EXPECT_EQ(back.m_arTitle.value(1), QStringLiteral("งบดุล"));
    EXPECT_EQ(back.RowAt(1)->GetTextAt(0), QStringLiteral("เงินสด “ในมือ” …"));
    EXPECT_EQ(back.m_logFont.lfFaceName, QStringLiteral("Garuda"));
    ASSERT_EQ(back.m_lstHeadings.size(), 1u);
    EXPECT_EQ(back.m_lstHeadings[0]->m_arPos, (QList<uint32_t>{1500}));

    // Bytes the code page leaves undefined come back as they were.
    const QByteArray odd("\xDB\xFC\xFF\x81", 4);
    EXPECT_EQ(ZQToCp874(ZQFromCp874(odd)), odd);
}

TEST(StatementSheetFile, ADamagedFileKeepsWhatWasReadBeforeTheFault)
{
    ZQSheetData sheet;
    ZQBuildSheet(sheet, 2, 3);
    const QByteArray full = sheet.Save();

    ZQSheetData cut;
    QString error;
    // The last 26 bytes are the six integers that end the last formula cell and the heading count.
    // Taking away 10 therefore ends the file inside the third row, and only the two complete rows
    // stay.
    EXPECT_FALSE(cut.Load(full.left(full.size() - 10), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(cut.RowCount(), 2);
    EXPECT_EQ(cut.ColumnCount(), 2);

    QByteArray renamed = full;
    // The new name is as long as the old one, so no length or offset changes and the class name is
    // the only fault. It occurs in the first cell of the first row, so no row is completed.
    renamed.replace("_FS_CELL_OBJECT", "_XX_CELL_OBJECT");
    ZQSheetData unknown;
    EXPECT_FALSE(unknown.Load(renamed, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("_XX_CELL_OBJECT")));
    EXPECT_EQ(unknown.RowCount(), 0);

    ZQSheetData missing;
    QTemporaryDir dir;
    EXPECT_FALSE(missing.LoadSheet(QDir(dir.path()).filePath(QStringLiteral("none.wfs"))));
    EXPECT_EQ(missing.RowCount(), 0);
}

TEST(StatementSheetFile, WideTextsAreRead)
{
    ZQSheetData sheet;
    QByteArray bytes = sheet.Save();
    // The title array (count 0) is the fourth string array: put one wide title there.
    const QString title = QStringLiteral("กำไร");
    Bytes wide;
    // One title, then the prefix of a wide string: FF, the word FFFE, and the length in UTF-16
    // units, here 4. Eight bytes of text follow, two to a unit.
    wide.u16(1).u8(0xFF).u16(0xFFFE).u8(uint8_t(title.size()));
    wide.raw(title.utf16(), int(title.size() * 2));
    // An empty sheet ends with three zero counts of two bytes each, so the title count starts six
    // bytes before the end. Those two bytes are replaced by the whole title array, and the row and
    // heading counts stay behind it.
    const qsizetype at = bytes.size() - 2 /*headings*/ - 2 /*rows*/ - 2 /*titles*/;
    bytes.replace(at, 2, wide.b);
    ZQSheetData back;
    ASSERT_TRUE(back.Load(bytes));
    EXPECT_EQ(back.m_arTitle, QStringList{title});
}

} // namespace
