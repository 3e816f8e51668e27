// Defaults and value constructors of the side-record row records: a record
// built by a loader must land every value in the field it names.

#include "ZQRowRecords.h"

#include <gtest/gtest.h>

// Pins down the plain row records that pass between loaders and dialogs: their defaults, the
// argument order of their constructors, and the conversion from a received to a paid money line.
// The constructors take long runs of strings and numbers, so the compiler accepts two neighbours
// of one type in the wrong order. The tests therefore pass sample values and read them back by
// field name. No database or dialog is involved.
TEST(RowRecords, DefaultsMarkRecordsNotYetStored)
{
    // RowOrder must start at -1, not 0, so that a new record can be told from one that carries the
    // order of a stored row.
    EXPECT_EQ(_MONEYREC_LIST().RowOrder, -1);
    EXPECT_EQ(_MONEYREC_LIST().PaymentType, 0);
    EXPECT_EQ(_MONEYREC_LIST().IsDeleted, 0);
    EXPECT_EQ(_MONEYPAY_LIST().RowOrder, -1);
    EXPECT_EQ(_MULTITAX_LIST().RowOrder, -1);
    EXPECT_EQ(_MULTITAX_LIST().ReturnTax, 0);
    EXPECT_EQ(_WTAX_LIST().RowOrder, -1);
    EXPECT_EQ(_WTAXCASH_LIST().RowOrder, -1);
    EXPECT_EQ(_DEPOSIT_LIST().RowOrder, -1);
    EXPECT_EQ(_DEPOSIT_LIST().DeposTaxType, 0);
    EXPECT_EQ(_GLCHQ_LIST().RowOrder, -1);
    EXPECT_EQ(_LOTITEM_LIST().RowOrder, -1);
    EXPECT_EQ(_SERIAL_NUMBER_LIST().RowOrder, -1);
    EXPECT_EQ(_SERIAL_LIST().RowOrder, -1);
    EXPECT_TRUE(_MONEYREC_LIST().RefNo.isEmpty());
    EXPECT_EQ(_LOTITEM_LIST().LotQty, 0.0);
}

TEST(RowRecords, ValueConstructorsTakeFieldsInTheirOrder)
{
    // All numbers here differ, and so do all strings, so a swapped pair shows up. For example, 400
    // must land in PayAmount and 1000 in ChqTotalAmount.
    const _MONEYREC_LIST m(2, "CHQ1", "2026/01/31", "2026/01/02", 400.0, "note", 1000.0, 1, "BBL", "SILOM", "B-01",
                           "VISA", "3%", 12.5, "OK77", 42);
    EXPECT_EQ(m.PaymentType, 2);
    EXPECT_EQ(m.RefNo, "CHQ1");
    EXPECT_EQ(m.RefDate, "2026/01/31");
    EXPECT_EQ(m.TransBankDate, "2026/01/02");
    EXPECT_EQ(m.PayAmount, 400.0);
    EXPECT_EQ(m.MyDescription, "note");
    EXPECT_EQ(m.ChqTotalAmount, 1000.0);
    EXPECT_EQ(m.PayChqState, 1);
    EXPECT_EQ(m.BankCode, "BBL");
    EXPECT_EQ(m.BankBranchCode, "SILOM");
    EXPECT_EQ(m.BookNo, "B-01");
    EXPECT_EQ(m.CreditType, "VISA");
    EXPECT_EQ(m.ChargeWord, "3%");
    EXPECT_EQ(m.ChargeAmount, 12.5);
    EXPECT_EQ(m.ConfirmNo, "OK77");
    EXPECT_EQ(m.RowOrder, 42);
    // The constructor has no argument for IsDeleted, so it must keep its default of 0.
    EXPECT_EQ(m.IsDeleted, 0);

    // RowOrder is not the last argument here: the pay date and book number follow it.
    const _WTAX_LIST w("service", 1000.0, 3.0, 30.0, "G1", 7, "2026/02/01", "BK9");
    EXPECT_EQ(w.ShortDesc, "service");
    EXPECT_EQ(w.BaseOfTax, 1000.0);
    EXPECT_EQ(w.WTaxRate, 3.0);
    EXPECT_EQ(w.WTaxAmount, 30.0);
    EXPECT_EQ(w.TaxGroup, "G1");
    EXPECT_EQ(w.RowOrder, 7);
    EXPECT_EQ(w.Paydate, "2026/02/01");
    EXPECT_EQ(w.BookNo, "BK9");

    // The figures agree with each other: 200 at 35.5 is 7100, 200 at 34.25 is 6850, and the
    // difference is 250. The record is handed all of them, so exact comparison of doubles is fine.
    const _DEPOSIT_LIST d("DP1", "desc", 500.0, 200.0, 1, 187.0, 35.5, 34.25, 7100.0, 6850.0, 250.0, 3, "REF");
    EXPECT_EQ(d.DepositNo, "DP1");
    EXPECT_EQ(d.MyDescription, "desc");
    EXPECT_EQ(d.Balance, 500.0);
    EXPECT_EQ(d.Amount, 200.0);
    EXPECT_EQ(d.DeposTaxType, 1);
    EXPECT_EQ(d.NetAmount, 187.0);
    EXPECT_EQ(d.NewExchangeRate, 35.5);
    EXPECT_EQ(d.DPExchangeRate, 34.25);
    EXPECT_EQ(d.HomeAmount1, 7100.0);
    EXPECT_EQ(d.HomeAmount2, 6850.0);
    EXPECT_EQ(d.ExchangeProfit, 250.0);
    EXPECT_EQ(d.RowOrder, 3);
    EXPECT_EQ(d.RefNo, "REF");

    // Eight strings are followed by six integers and a last string. The integers are all
    // different, because a swap among them would compile silently.
    const _SERIAL_NUMBER_LIST s("IT", "C1", "CASE", "REG", "rem", "C0", "WH", "SH", 1, 4, 2, 5, 9, 0, "SN");
    EXPECT_EQ(s.ItemCode, "IT");
    EXPECT_EQ(s.CtrlNo, "C1");
    EXPECT_EQ(s.CaseNo, "CASE");
    EXPECT_EQ(s.RegisterNo, "REG");
    EXPECT_EQ(s.ItemRemark, "rem");
    EXPECT_EQ(s.OldCtrlNo, "C0");
    EXPECT_EQ(s.WHCode, "WH");
    EXPECT_EQ(s.ShelfCode, "SH");
    EXPECT_EQ(s.IsRemoved, 1);
    EXPECT_EQ(s.LineNumber, 4);
    EXPECT_EQ(s.ItemLineNumber, 2);
    EXPECT_EQ(s.StockStatus, 5);
    EXPECT_EQ(s.RowOrder, 9);
    EXPECT_EQ(s.IsSerialText, 0);
    EXPECT_EQ(s.SerialNo, "SN");

    // The two dates are a day apart, so TaxDate2 cannot pass by holding the first one.
    const _MULTITAX_LIST t("T1", "2026/01/05", "2026/01/06", "d", 7.0, 100.0, 7.0, "VAT", 3.0, 4.0, 11, 1);
    EXPECT_EQ(t.TaxDate2, "2026/01/06");
    EXPECT_EQ(t.ShortTaxDesc, "d");
    EXPECT_EQ(t.ExceptTaxAmount, 3.0);
    EXPECT_EQ(t.ZeroTaxAmount, 4.0);
    EXPECT_EQ(t.RowOrder, 11);
    EXPECT_EQ(t.ReturnTax, 1);

    const _LOTITEM_LIST l("IT", "L1", "2027/01/01", "d", "WH", "SH", 100.0, 4.0, 25.0, 3, 8);
    EXPECT_EQ(l.WHCode, "WH");
    EXPECT_EQ(l.ShelfCode, "SH");
    EXPECT_EQ(l.Amount, 100.0);
    EXPECT_EQ(l.LotQty, 4.0);
    EXPECT_EQ(l.CostOfLot, 25.0);
    EXPECT_EQ(l.BillLineNumber, 3);
    EXPECT_EQ(l.RowOrder, 8);
}

TEST(RowRecords, MoneyRecordsConvertBetweenTheTwoClasses)
{
    _MONEYREC_LIST rec(2, "CHQ", "", "", 10.0, "", 0.0, 0, "B", "BR", "BK", "", "", 0.0, "", 5);
    // Set by hand, since the constructor cannot pass it. A non-zero value proves that the
    // conversion copies the mark instead of resetting it to the default.
    rec.IsDeleted = 1;
    const _MONEYPAY_LIST pay(static_cast<const ZQMoneyLine&>(rec));
    EXPECT_EQ(pay.RefNo, "CHQ");
    EXPECT_EQ(pay.BookNo, "BK");
    EXPECT_EQ(pay.RowOrder, 5);
    EXPECT_EQ(pay.IsDeleted, 1);
}
