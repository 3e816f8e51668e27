// The entry form's own members over the voucher tax rows and the payment
// preparation's money lines, used as a voucher form and a preparation form use them.

#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "SideRecordsTest.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"

#include <gtest/gtest.h>

namespace {

// Saves voucher tax rows and preparation money lines through a form and checks what reaches the
// tables. SetUp ties one form to the test database; each test fills a list on it, saves inside
// inUnit, counts rows by SQL, clears the form, loads the rows back and deletes them. Both tests
// depend on that order, since the later checks read what the earlier save wrote.
class BaseFormSideMembers : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        // A return inside the base SetUp leaves just that function, so the skip or failure must be
        // asked for again here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQApp().UserCode = QStringLiteral("ADMIN");
        form = std::make_unique<CMyEspeciallyFormView>(9103);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the form goes while its data source is still set. After a
        // skipped SetUp the pointer is null and reset does nothing.
        form.reset();
        ZQSetCompanyDataSource(nullptr);
        SideRecordsDb::TearDown();
    }
    std::unique_ptr<CMyEspeciallyFormView> form;
};

} // namespace

TEST_P(BaseFormSideMembers, VoucherTaxRowsKeptUnderTheirBookAndPrinted)
{
    CMyEspeciallyFormView& f = *form;
    f.TaxList = {_MULTITAX_LIST(QStringLiteral("TX-9"), QStringLiteral("2026/05/10"), QString(), QStringLiteral("fee"), 7,
                                1000, 70, QStringLiteral("V7"), 0, 0, -1, 0)};
    ASSERT_TRUE(inUnit([&] {
        return f.SaveVoucherOutputTaxLines(QString(), QStringLiteral("JV-1"), QStringLiteral("0"), QStringLiteral("GB"),
                                           QStringLiteral("2026/05/10"), QStringLiteral("C1"), 1);
    }));
    // Another book's voucher of the same number stays apart.
    f.TaxList = {_MULTITAX_LIST(QStringLiteral("TX-10"), QStringLiteral("2026/05/10"), QString(), QStringLiteral("other"),
                                7, 500, 35, QStringLiteral("V7"), 0, 0, -1, 0)};
    ASSERT_TRUE(inUnit([&] {
        return f.SaveVoucherOutputTaxLines(QString(), QStringLiteral("JV-1"), QStringLiteral("0"), QStringLiteral("PB"),
                                           QStringLiteral("2026/05/10"), QStringLiteral("C1"), 1);
    }));
    // The second save replaced TaxList and used book PB, so finding TX-9 still under GB shows that
    // a save replaces rows of its own book, not those of the whole document number.
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-1' AND SaveFrom = -1 AND Source = 0 AND BookCode = 'GB' AND TaxNo = 'TX-9'"), 1);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-1'"), 2);

    // Emptying the list first means the TX-9 checked below can have come from the table alone; the
    // form last held TX-10.
    f.OnClearData();
    ASSERT_TRUE(f.LoadVoucherOutputTaxLines(QStringLiteral("GB"), QStringLiteral("JV-1"), 0));
    ASSERT_EQ(f.TaxList.size(), 1);
    EXPECT_EQ(f.TaxList[0].TaxNo, QStringLiteral("TX-9"));
    double before = 0, tax = 0;
    QString no, date;
    f.GetFirstTaxLine(before, tax, no, date);
    EXPECT_EQ(no, QStringLiteral("TX-9"));
    EXPECT_DOUBLE_EQ(tax, 70);

    CZQTableItem item(QStringLiteral("TAX"), {QStringLiteral("TAXNO"), QStringLiteral("TAXAMOUNT")});
    f.FillPrintOutputTaxLines(&item, -1, QStringLiteral("JV-1"));
    // The print fill is given no book code, so it takes the rows of both books: TX-9 and TX-10.
    ASSERT_EQ(item.GetRowCount(), 2);

    ASSERT_TRUE(inUnit([&] { return f.DeleteTempOutputTax(QStringLiteral("GB"), QStringLiteral("JV-1")); }));
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-1' AND BookCode = 'GB'"), 0);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-1' AND BookCode = 'PB'"), 1);
    EXPECT_FALSE(f.DeleteTempOutputTax(QStringLiteral("PB"), QStringLiteral("JV-1"))) << "never outside a unit of work";
}

TEST_P(BaseFormSideMembers, PaymentPreparationLinesRegisterTheirChequeAndUndoRemovesIt)
{
    CMyEspeciallyFormView& f = *form;
    _MONEYREC_LIST chq; // the form keeps paid and received lines in one list
    chq.PaymentType = 2;
    chq.RefNo = QStringLiteral("Q-77");
    chq.BankCode = QStringLiteral("BBL");
    chq.BookNo = QStringLiteral("BK1");
    chq.RefDate = QStringLiteral("2026/06/30");
    chq.PayAmount = 800;
    chq.MyDescription = QStringLiteral("typed by the clerk");
    f.MoneyList = {chq};
    ASSERT_TRUE(inUnit([&] {
        return f.SavePayMoney2List(2, QString(), QStringLiteral("PP-1"), QStringLiteral("2026/05/10"), QStringLiteral("S1"));
    }));
    EXPECT_EQ(count("ZQPayMoney2", "DocNo = 'PP-1' AND SaveFrom = 2 AND PayAmount = 800 AND RefNo = 'Q-77'"), 1);
    // One save writes two tables: the money line and, for this cheque, an entry in ZQChqOut. The
    // undo below has to clear both.
    EXPECT_EQ(count("ZQChqOut", "ChqNumber = 'Q-77' AND Status = 3"), 1);

    f.OnClearData();
    ASSERT_TRUE(f.LoadPayMoney2List(2, QStringLiteral("PP-1")));
    ASSERT_EQ(f.MoneyList.size(), 1);
    EXPECT_EQ(f.MoneyList[0].BookNo, QStringLiteral("BK1"));

    ASSERT_TRUE(inUnit([&] { return f.UndoPayMoney2(2, QStringLiteral("PP-1")); }));
    EXPECT_EQ(count("ZQPayMoney2", "DocNo = 'PP-1'"), 0);
    EXPECT_EQ(count("ZQChqOut", "ChqNumber = 'Q-77'"), 0);
}

// TEST_P bodies run only for the parameters an instantiation supplies.
ZQ_INSTANTIATE_DB_TEST(BaseFormSideMembers);
