// One document's side records saved together, as the save driver does: a new
// number moves every side record, and a failure in the last step leaves
// nothing of the save behind.

#include "SideRecordsTest.h"
#include "ZQSideDeposits.h"
#include "ZQSideLots.h"
#include "ZQSideMoneyLines.h"
#include "ZQSideSerials.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"

// Checks that six services, each saving one kind of side record of a sales invoice, act as one
// when run inside a single unit. SetUp gives every service one line to save and seeds the bank
// book, deposit and serial they touch; saveAll runs them in sequence, and rowsOf counts what is
// stored under a document number. The tests save IV-1, then renumber it, break a later step or
// make an undo fail, and compare row counts and balances. All services share the fixture's ctx, so
// a change to it reaches each of them.
class SideRecordsDocument : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('BK1', 'main', 1000)");
        exec("INSERT INTO ZQARDeposit (DocNo, refno, BillBalance) VALUES ('DP1', '', 300)");
        tax.TaxBookCode = QStringLiteral("SALE");
        tax.TaxList = {_MULTITAX_LIST("TX1", "2026/08/01", "", "", 7, 1000, 70, "", 0, 0, -1, 0)};
        wtax.WTaxList = {_WTAX_LIST("service", 1000, 3, 30, "", -1, "2026/08/01", "")};
        dep.DepositList = {_DEPOSIT_LIST("DP1", "", 300, 100, 0, 100, 1, 1, 0, 0, 0, -1, "")};
        _MONEYREC_LIST transfer;
        transfer.PaymentType = 3;
        transfer.RefNo = "BK1";
        transfer.PayAmount = 870;
        money.MoneyList = {transfer};
        serials.SerialList = {_SERIAL_NUMBER_LIST("TV", "U1", "", "", "", "", "", "", 0, 0, 0, 0, -1, 0, "")};
        lots.LotList = {_LOTITEM_LIST("MED", "L1", "", "", "", "", 0, 2, 20, 1, -1)};
        exec("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus) VALUES ('U1', 'TV', 0)");
    }

    // The side records of a sales invoice, in the order the form writes them.
    bool saveAll(const QString& key, const QString& no)
    {
        // The && chain stops at the first service that returns false, and that false becomes the
        // unit's result. An empty key means a new document; otherwise key is the number it is
        // stored under and no the number it gets.
        return tax.SaveOutputTaxLines(1, key, no, "2026/08/01", "C001", 1, 6, "", 0)
               && wtax.SaveARWTaxList(1, key, no, "2026/08/01", "C001")
               && dep.SaveARDepositUse(key, no, "2026/08/01")
               && money.SaveRecMoneyList(1, key, no, "2026/08/01", "C001", "", 1, "", "", "")
               && serials.SaveSerialStatus(4, key, no, "2026/08/01", "", nullptr)
               && lots.SaveLotLines(4, key, no, "2026/08/01");
    }
    long rowsOf(const QString& no)
    {
        const QVariantList p{no};
        long n = 0;
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list, while the document number stays bound.
        for (const char* t : {"ZQOutputTax", "ZQARWTaxList", "ZQARDepositUse", "ZQRecMoney"})
            n += scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(QLatin1String(t)), p).toLong();
        // Serial and lot rows are also told apart by source; the 4 here must match the 4 that
        // saveAll passes. One line per service makes a full save count 4 + 1 + 1 = 6.
        n += scalar("SELECT COUNT(*) FROM ZQSerialTrans WHERE SaveFrom = 4 AND DocNo = ?", p).toLong();
        n += scalar("SELECT COUNT(*) FROM ZQLotOut WHERE TransType = 4 AND DocNo = ?", p).toLong();
        return n;
    }

    ZQSideTaxLines tax{ctx};
    ZQSideWTaxLines wtax{ctx};
    ZQSideDeposits dep{ctx};
    ZQSideMoneyLines money{ctx};
    ZQSideSerials serials{ctx};
    ZQSideLots lots{ctx};
};

TEST_P(SideRecordsDocument, NewNumberMovesEverySideRecord)
{
    ASSERT_TRUE(inUnit([&] { return saveAll("", "IV-1"); }));
    EXPECT_EQ(rowsOf("IV-1"), 6);
    EXPECT_EQ(num("SELECT Balance FROM ZQBankBook"), 1870.0);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 200.0);

    // The form reloads the document, the user changes its number and saves.
    ZQSideTaxLines t(ctx);
    ZQSideWTaxLines w(ctx);
    ZQSideDeposits d(ctx);
    ZQSideMoneyLines m(ctx);
    ZQSideSerials s(ctx);
    ZQSideLots l(ctx);
    t.TaxBookCode = tax.TaxBookCode;
    ASSERT_TRUE(t.LoadOutputTaxLines(1, "IV-1", 6) && w.LoadARWTaxList(1, "IV-1") && d.LoadARDepositUse("IV-1")
                && m.LoadRecMoneyList(1, "IV-1") && s.LoadSerialTrans(4, "IV-1") && l.LoadLotLines(4, "IV-1"));
    // saveAll works on the fixture's services, so the lists read by the fresh ones are handed over
    // to it, carrying what was really stored.
    tax.TaxList = t.TaxList;
    wtax.WTaxList = w.WTaxList;
    dep.DepositList = d.DepositList;
    money.MoneyList = m.MoneyList;
    serials.SerialList = s.SerialList;
    lots.LotList = l.LotList;
    ASSERT_TRUE(inUnit([&] { return saveAll("IV-1", "IV-2"); }));
    EXPECT_EQ(rowsOf("IV-1"), 0);
    EXPECT_EQ(rowsOf("IV-2"), 6);
    // The renumbering takes the old effect back and applies it again: 1870 - 870 + 870. A missed
    // take-back would give 2740.
    EXPECT_EQ(num("SELECT Balance FROM ZQBankBook"), 1870.0);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 200.0);
    EXPECT_EQ(scalar("SELECT SaleDocNo FROM ZQSerialMaster WHERE CtrlNo = 'U1'"), "IV-2");
}

TEST_P(SideRecordsDocument, FailureInTheLastStepLeavesNothingBehind)
{
    ASSERT_TRUE(inUnit([&] { return saveAll("", "IV-1"); }));
    const QString before = scalar("SELECT COUNT(*) FROM ZQOutputTax") + "/" + scalar("SELECT Balance FROM ZQBankBook");

    // The re-save gets as far as the lots, whose table is then refused.
    money.LoadRecMoneyList(1, "IV-1");
    lots.LotList[0].LotNumber = "L2";
    TRACEERR_OFF;
    // The tax and money rows of IV-3 are already written when the insert into an unknown column
    // fails. Execute then returns less than 0, the chain ends before SaveLotLines, and the unit
    // has real work to roll back.
    const bool saved = inUnit([&] {
        return tax.SaveOutputTaxLines(1, "IV-1", "IV-3", "2026/08/01", "C001", 1, 6, "", 0)
               && money.SaveRecMoneyList(1, "IV-1", "IV-3", "2026/08/01", "C001", "", 1, "", "", "")
               && db().Execute("INSERT INTO ZQLotOut (NoSuchColumn) VALUES (1)") >= 0
               && lots.SaveLotLines(4, "IV-1", "IV-3", "2026/08/01");
    });
    TRACEERR_ON;
    EXPECT_FALSE(saved);
    EXPECT_EQ(rowsOf("IV-3"), 0);
    EXPECT_EQ(rowsOf("IV-1"), 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQOutputTax") + "/" + scalar("SELECT Balance FROM ZQBankBook"), before);
}

TEST_P(SideRecordsDocument, ServiceFailingItselfFailsTheUnit)
{
    // A lot that the stock job cannot take back fails the undo and the whole unit.
    ASSERT_TRUE(inUnit([&] { return saveAll("", "IV-1"); }));
    // Replaces the stock job with one that refuses. The services were built earlier, so this
    // relies on their reading Posting from ctx at the time of the call.
    ctx.Posting.UpdateLotOut = [](CQDataSource&, int, const QString&, double, double, double, const QString&,
                                  const QString&) { return false; };
    // The lots come last on purpose: the tax rows are deleted and the 870 taken back before the
    // refusal, so the checks below show that both are restored.
    const bool undone = inUnit([&] {
        return tax.DeleteOutputTax(1, "IV-1", 6) && money.UndoRecMoney(1, "IV-1") && lots.UndoLotLines(4, "IV-1");
    });
    EXPECT_FALSE(undone);
    EXPECT_EQ(rowsOf("IV-1"), 6);
    EXPECT_EQ(num("SELECT Balance FROM ZQBankBook"), 1870.0);
}

ZQ_INSTANTIATE_DB_TEST(SideRecordsDocument);
