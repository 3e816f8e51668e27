// The printed item lines of a receipt: tax amounts from the paid invoice's
// settings, exempt items, text lines and the running number.

#include "SideRecordsTest.h"
#include "ZQSideReceiptItems.h"

// Checks what a receipt prints for each item line when the tax comes from the settings of the
// invoice that the line pays. SetUp creates the receipt, invoice and item tables and seeds them,
// line() then adds receipt lines that point at those seeds by code, and FillPrintBillItemLines
// reads it all back from the database. The results are compared as formatted text, so rounding,
// dashes and blanks count as much as the amounts.
class SideRecordsReceiptItems : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or failure there has to
        // be caught before tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ensure(QStringLiteral("ZQRecBillItemSub"),
               {"DocNo TEXT", "RecType INTEGER", "ItemCode TEXT", "ItemName TEXT", "LineNumber INTEGER", "InvoiceNo TEXT",
                "Amount DOUBLE PRECISION", "NetAmount DOUBLE PRECISION", "Qty DOUBLE PRECISION", "PRICE DOUBLE PRECISION"});
        ensure(QStringLiteral("ZQARInvoice"), {"DocNo TEXT", "TaxType INTEGER", "TaxRate DOUBLE PRECISION", "TaxNo TEXT",
                                               "BillType INTEGER"});
        ensure(QStringLiteral("ZQItem"), {"Code TEXT", "ExceptTax INTEGER DEFAULT 0"});
        exec("INSERT INTO ZQItem (Code, ExceptTax) VALUES ('A', 0), ('EX', 1)");
        exec("INSERT INTO ZQARInvoice (DocNo, TaxType, TaxRate, TaxNo, BillType) VALUES "
             "('INC', 1, 7, 'T1', 1), ('TOP', 0, 7, 'T2', 1), ('B3', 0, 7, '', 3)");
    }
    void line(int order, const char* item, const char* invoice, double amount)
    {
        exec("INSERT INTO ZQRecBillItemSub (RowOrder, DocNo, RecType, ItemCode, ItemName, LineNumber, InvoiceNo, Amount, "
             "NetAmount, Qty, PRICE) VALUES (?, 'RC1', 0, ?, 'name', ?, ?, ?, ?, 1, ?)",
             {order, QString::fromLatin1(item), order, QString::fromLatin1(invoice), amount, amount, amount});
    }
};

TEST_P(SideRecordsReceiptItems, TaxAmountsFollowTheInvoice)
{
    line(1, "A", "INC", 107);
    // The line with item "." prints no running number, so the line after it is 2.
    line(2, ".", "", 0);
    line(3, "A", "TOP", 107);
    line(4, "EX", "TOP", 50);
    line(5, "A", "B3", 100);
    const ZQSideReceiptItems items(ctx);
    const ZQPrintRows rows = items.FillPrintBillItemLines(
        {"NO", "ITEMNAME", "TAXAMOUNT", "BEFOREVAT", "AMOUNTVAT", "AMOUNTITEMVAT", "AMOUNT_EXCEPTTAX"}, 0, "RC1");
    ASSERT_EQ(rows.size(), 5);
    struct Expect {
        const char *no, *tax, *before, *vat1, *vat2, *exempt;
    };
    // At 7 percent, 107 on INC already holds its tax (107 * 7 / 107 = 7.00), while TOP adds it
    // (107 * 0.07 = 7.49, giving 114.49). The exempt 50.00 shows no tax, yet AMOUNTVAT still
    // prints 53.50. B3 prints 7.00 but leaves its totals at 100.00.
    const Expect expected[] = {{"1", "7.00", "100.00", "107.00", "107.00", ""},
                               {"", "-", "0.00", "-", "0.00", ""},
                               {"2", "7.49", "107.00", "114.49", "114.49", ""},
                               {"3", "-", "50.00", "53.50", "50.00", "50.00"},
                               {"4", "7.00", "100.00", "100.00", "100.00", ""}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ZQPrintValue(rows[i], "NO"), expected[i].no);
        EXPECT_EQ(ZQPrintValue(rows[i], "TAXAMOUNT"), expected[i].tax);
        EXPECT_EQ(ZQPrintValue(rows[i], "BEFOREVAT"), expected[i].before);
        EXPECT_EQ(ZQPrintValue(rows[i], "AMOUNTVAT"), expected[i].vat1);
        EXPECT_EQ(ZQPrintValue(rows[i], "AMOUNTITEMVAT"), expected[i].vat2);
        EXPECT_EQ(ZQPrintValue(rows[i], "AMOUNT_EXCEPTTAX"), expected[i].exempt);
    }
    EXPECT_EQ(ZQPrintValue(rows[0], "ITEMNAME"), "name");
}

ZQ_INSTANTIATE_DB_TEST(SideRecordsReceiptItems);
