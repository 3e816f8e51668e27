// A mobile-phone shop's month with its head office (warehouse WH01) and one
// branch (WH02), every step through the main window. Phones are kept by
// serial number, phone cases by the piece. The shop buys from a
// VAT-registered wholesaler (V0001) on credit, sells over the counter to
// walk-in customers (CASH, no tax id, prices VAT included) and on credit to a
// registered buyer (C0001, VAT added). After every step each figure is the
// one worked out by hand below and the books check finds the books agreeing
// with themselves.
//
// By hand:
//   5 phones PH-001..PH-005 at 8,000.00 = 40,000.00 + VAT 2,800.00 = 42,800.00
//   20 cases at 100.00 = 2,000.00 + VAT 140.00 = 2,140.00; V0001 is owed 44,940.00, input VAT 2,940.00
//   5 cases moved to the branch
//   walk-in cash sale at the branch: 2 cases at 214.00 = 428.00 = 400.00 + VAT 28.00; cost 200.00
//   PH-002 sold on credit to C0001 at 12,000.00 + VAT 840.00 = 12,840.00, then cancelled: PH-002 is
//     back in stock naming no sale and no customer
//   PH-002 sold again, over the counter, at 12,840.00 = 12,000.00 + VAT 840.00; cost 8,000.00
//   PH-003 sold on credit to C0001 at 12,840.00 and given back on a credit note naming it: back in
//     stock at its cost 8,000.00, C0001 owes nothing
//   the count of the head office's cases finds 14 of 15: one case lost at its cost, 100.00
//   the month's stock: PH-001, PH-003, PH-004, PH-005 = 32,000.00; cases 14 + 3 = 17 x 100.00 =
//     1,700.00: 33,700.00; output VAT 28.00 + 840.00 = 868.00

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"
#include "ZQSerialModeTest.h"
#include "ZQTexts.h"

namespace {

const char kPhone[] = "PHONE";
const char kCase[] = "CASE";
const char kBuyer[] = "C0001";
const char kWalkIn[] = "CASH";
const char kWholesaler[] = "V0001";
const char kVanDealer[] = "V0002";
const char kSavings[] = "101-1-11111-1";
const char kCurrent[] = "102-3-22222-2"; // the one the shop's cheques are drawn on

class PhoneShopTrial38Windows : public ZQWithSerialMode<ZQDayWindowTest> {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        AddWalkInCustomer(db, kWalkIn);
        const auto item = [&db](const char* code, const char* thai, const char* english, int stockType, double price) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                   " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                                   " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                                   " VALUES (?, ?, ?, ?, 1, 0, 0, 0, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', ?, 0, 0)"),
                {QString::fromLatin1(code), QString::fromUtf8(thai), QString::fromLatin1(english), stockType, price}, 1);
            Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1)"),
                {QString::fromLatin1(code)}, 1);
            for (const char* wh : {"WH01", "WH02"})
                Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, ?, 'S01')"),
                    {QString::fromLatin1(code), QString::fromLatin1(wh)}, 1);
        };
        item(kPhone, "โทรศัพท์มือถือ", "Mobile phone", 2, 12840);
        item(kCase, "เคสโทรศัพท์", "Phone case", 0, 214);
        // The delivery van's kind: depreciated to 5450 against 1219.
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('VH', 'Vehicles', '5450', '1219')"), {}, 1);
    }

    double customer(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }
    // A phone's place in the register: "status|warehouse|sold on|to".
    QString serial(const char* number)
    {
        return scalar(QStringLiteral("SELECT StockStatus || '|' || COALESCE(WHCode, '') || '|' || COALESCE(SaleDocNo, '') || '|'"
                                     " || COALESCE(ArCode, '') FROM ZQSerialMaster WHERE CtrlNo = ?"),
                      {QString::fromLatin1(number)});
    }

    // The figures of a step: phones and cases in each place, the stock's
    // value, what the buyer owes and the wholesaler is owed, the month's tax
    // records; the register's phones in stock, the trial balance and the
    // books check.
    struct Figures {
        double phones, casesHead, casesBranch, value, buyerOwes, wholesaler, outputVat, inputVat;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(onHand(QString::fromLatin1(kPhone)), w.phones);
        EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("ItemCode = ? AND StockStatus = 0"), {QString::fromLatin1(kPhone)}),
                  long(w.phones))
            << "the phones in stock in the register";
        EXPECT_EQ(onHand(QString::fromLatin1(kCase), QStringLiteral("WH01")), w.casesHead);
        EXPECT_EQ(onHand(QString::fromLatin1(kCase), QStringLiteral("WH02")), w.casesBranch);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kPhone)) + stockValue(QString::fromLatin1(kCase)), 2), w.value);
        EXPECT_EQ(customer(kBuyer), w.buyerOwes);
        EXPECT_EQ(supplier(kWholesaler), w.wholesaler);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE COALESCE(IsCancel, 0) = 0")), w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }

    // A purchase on credit of one line under the wholesaler's tax invoice;
    // the phones' serial numbers typed into the line's dialog. Its number.
    QString buy(const char* item, const char* qty, const char* price, const QStringList& serials = {})
    {
        return purchaseLine(kWholesaler, 0, item, nullptr, qty, price, 1, nullptr, [&](ZQBuyingFormView* f) {
            if (!serials.isEmpty())
                lineSerials(f, f->Grid(), ZQBuyingFormView::ColItem, 0, serials);
        });
    }

    // A sale of one line from the warehouse given, in cash with VAT included
    // (paid whole, the net shown) or on credit with VAT added; the price
    // typed, the phone's serial number named. Its number.
    QString sell(bool cash, const char* to, const char* wh, const char* item, const char* qty, const char* price, double net,
                 const char* unit = nullptr)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(cash ? 0 : 1, to, cash ? 1 : 0, no);
        if (!f)
            return QString();
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
        if (qstrcmp(wh, "WH01") != 0) {
            typeCell(grid(f), B::ColWH, 0, QString::fromLatin1(wh));
            typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
        }
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(price));
        if (unit)
            lineSerials(f, grid(f), B::ColItem, 0, {QString::fromLatin1(unit)});
        return paySaleSaveAndClose(f, cash, net, no);
    }
    // A phone of the buyer's sale given back on a credit note naming its
    // serial number; saved and closed, its number.
    QString phoneBack(const QString& sale, const char* unit)
    {
        using N = ZQNoteForm;
        QString note;
        auto* n = beginCreditNote(kBuyer, QDate::currentDate(), kPhone, sale, nullptr, note);
        if (!n)
            return QString();
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        lineSerials(n, n->Grid(), N::ColItem, 0, {QString::fromLatin1(unit)});
        save("ZQCreditNote", note);
        close();
        return note;
    }
};

} // namespace

// Phones bought by serial number, one sold on credit and the sale
// cancelled, the same phone sold again over the counter, another sold and
// given back on a credit note naming it, the cases counted: each phone's
// place in the register and every figure by hand after each step.
TEST_P(PhoneShopTrial38Windows, APhoneShopsMonthBySerialNumberWithASaleCancelledAndAPhoneGivenBack)
{
    // --- bought: phones by serial and cases, under the wholesaler's tax invoices ---
    {
        SCOPED_TRACE("bought");
        const QString phones = buy(kPhone, "5", "8000",
                                   {QStringLiteral("PH-001"), QStringLiteral("PH-002"), QStringLiteral("PH-003"), QStringLiteral("PH-004"),
                                    QStringLiteral("PH-005")});
        ASSERT_FALSE(phones.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", phones), 42800) << told();
        EXPECT_EQ(voucher(phones), (QStringList{"1150 40000.00", "1160 2800.00", "2110 -42800.00"})) << told();
        for (const char* n : {"PH-001", "PH-002", "PH-003", "PH-004", "PH-005"})
            EXPECT_EQ(serial(n), "0|WH01||") << n;
        const QString cases = buy(kCase, "20", "100");
        ASSERT_FALSE(cases.isEmpty());
        EXPECT_EQ(voucher(cases), (QStringList{"1150 2000.00", "1160 140.00", "2110 -2140.00"})) << told();
        expectFigures({5, 20, 0, 42000, 0, 44940, 0, 2940}, "bought");
    }

    // --- five cases to the branch, two of them sold there over the counter ---
    {
        SCOPED_TRACE("the branch");
        ASSERT_FALSE(moveGoods(0, QString::fromLatin1(kCase), QStringLiteral("5")).isEmpty());
        expectFigures({5, 15, 5, 42000, 0, 44940, 0, 2940}, "moved to the branch");
        const QString sale = sell(true, kWalkIn, "WH02", kCase, "2", "214", 428);
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", sale), 400) << told();
        EXPECT_EQ(voucher(sale), (QStringList{"1110 428.00", "1150 -200.00", "2160 -28.00", "4100 -400.00", "5100 200.00"})) << told();
        expectFigures({5, 15, 3, 41800, 0, 44940, 28, 2940}, "the branch's cash sale");
    }

    // --- PH-002 on credit to the buyer, then the sale cancelled ---
    {
        SCOPED_TRACE("sale cancelled");
        const QString sale = sell(false, kBuyer, "WH01", kPhone, "1", "12000", 12840, "PH-002");
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(serial("PH-002"), "2|WH01|" + sale + "|" + kBuyer) << told();
        expectFigures({4, 15, 3, 33800, 12840, 44940, 868, 2940}, "PH-002 sold");
        cancelFound(CBILLFrmBilling::kCommand, sale);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {sale}), 1) << told();
        EXPECT_EQ(serial("PH-002"), "0|WH01||") << "back in stock, sold to nobody";
        expectFigures({5, 15, 3, 41800, 0, 44940, 28, 2940}, "the sale cancelled");
    }

    // --- PH-002 sold again over the counter ---
    {
        SCOPED_TRACE("sold again");
        const QString sale = sell(true, kWalkIn, "WH01", kPhone, "1", "12840", 12840, "PH-002");
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(serial("PH-002"), "2|WH01|" + sale + "|" + kWalkIn) << told();
        EXPECT_EQ(voucher(sale), (QStringList{"1110 12840.00", "1150 -8000.00", "2160 -840.00", "4100 -12000.00", "5100 8000.00"})) << told();
        expectFigures({4, 15, 3, 33800, 0, 44940, 868, 2940}, "PH-002 sold again");
    }

    // --- PH-003 on credit to the buyer, given back on a credit note naming it ---
    {
        SCOPED_TRACE("given back");
        const QString sale = sell(false, kBuyer, "WH01", kPhone, "1", "12000", 12840, "PH-003");
        ASSERT_FALSE(sale.isEmpty());
        expectFigures({3, 15, 3, 25800, 12840, 44940, 1708, 2940}, "PH-003 sold");

        const QString note = phoneBack(sale, "PH-003");
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 12840) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {note}), 8000) << "back at its cost";
        EXPECT_EQ(serial("PH-003").left(7), "0|WH01|") << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CNDocNo FROM ZQSerialMaster WHERE CtrlNo = 'PH-003'")), note);
        expectFigures({4, 15, 3, 33800, 0, 44940, 868, 2940}, "PH-003 given back");
    }

    // --- the head office's cases counted: one short ---
    {
        SCOPED_TRACE("the count");
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kCase), 15, 14);
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment}), 100) << told();
        expectFigures({4, 14, 3, 33700, 0, 44940, 868, 2940}, "the count");
    }
}

// The branch keeps its tax papers under its own office, typed in the
// company settings: the cash sale's full tax invoice names "สาขาที่ 00001"
// beside the shop's tax id, never the head office.
TEST_P(PhoneShopTrial38Windows, TheBranchsCashSaleOfAPhoneNamesItsOfficeOnTheTaxInvoice)
{
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    typeCompanyBranch(QStringLiteral("1"));
    ASSERT_FALSE(buy(kPhone, "1", "8000", {QStringLiteral("PH-101")}).isEmpty());
    const QString sale = sell(true, kWalkIn, "WH01", kPhone, "1", "12840", 12840, "PH-101");
    ASSERT_FALSE(sale.isEmpty());
    const QString paper = printedDocument(CBILLFrmBilling::kCommand, sale, QStringLiteral("branch"));
    const auto holds = [&paper](const char* what) { return paper.contains(ZQThaiComparable(QString::fromUtf8(what))); };
    EXPECT_TRUE(holds("สาขาที่ 00001 / Branch 00001")) << paper.toStdString();
    EXPECT_FALSE(holds("สำนักงานใหญ่")) << paper.toStdString();
    EXPECT_TRUE(holds("12,840.00")) << paper.toStdString();
    expectSound("printed");
}

// The rest of the month's money: a phone sold on credit paid by a cheque
// that the bank returns and that is presented again; the delivery van bought
// on credit under its tax invoice, depreciated for its first month by the
// fixed-asset window and paid by the shop's cheque; the month closed. By hand:
//   PH-004 on credit to C0001: 12,000.00 + VAT 840.00 = 12,840.00
//   C0001's cheque 7700001 of 12,840.00: on hand, deposited (a return refused while it is only
//     deposited), cleared into the savings book, returned (C0001 owes it again), presented again
//   the van: 800,000.00 + VAT 56,000.00 = 856,000.00 owed to V0002; five years from the first of
//     the month, less one baht kept on the books: 799,999.00 / 60 = 13,333.32 a month
//   V0002 paid 856,000.00 by the shop's cheque on the current account, cleared
TEST_P(PhoneShopTrial38Windows, APhonePaidByAChequeReturnedAndPresentedAgainAndTheVanBoughtDepreciatedAndPaid)
{
    ASSERT_FALSE(buy(kPhone, "5", "8000",
                     {QStringLiteral("PH-001"), QStringLiteral("PH-002"), QStringLiteral("PH-003"), QStringLiteral("PH-004"),
                      QStringLiteral("PH-005")})
                     .isEmpty());
    const QString cheque = QStringLiteral("7700001");
    const auto chequeIs = [&](int status) {
        return number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}) == status;
    };
    // The figures of a step: what C0001 owes, the cheques on hand and
    // returned in the ledger, the savings book, what V0002 is owed, the
    // cheques the shop has drawn and not yet cleared; the books check.
    const auto expectMoney = [&](double owes, double onHand, double savings, double dealer, double drawn, const std::string& when) {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(ZQRound(customer(kBuyer) + sum(QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = ?"),
                                                  {QString::fromLatin1(kBuyer)}),
                          2),
                  owes)
            << "its documents' balance and its cheques returned";
        EXPECT_EQ(ledger("1130"), owes) << "the receivables";
        EXPECT_EQ(ledger("1140"), onHand) << "cheques on hand";
        EXPECT_EQ(bookBalance(QString::fromLatin1(kSavings)), savings);
        EXPECT_EQ(ledger("1120"), savings) << "the savings account";
        EXPECT_EQ(supplier(kVanDealer), dealer);
        EXPECT_EQ(ledger("2110"), -42800 - dealer) << "trade payables: the phones' bill and the van";
        EXPECT_EQ(-ledger("2120"), drawn) << "cheques drawn";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    };

    // --- PH-004 on credit, paid by cheque ---
    const QString sale = sell(false, kBuyer, "WH01", kPhone, "1", "12000", 12840, "PH-004");
    ASSERT_FALSE(sale.isEmpty());
    expectMoney(12840, 0, 0, 0, 0, "PH-004 sold");
    {
        SCOPED_TRACE("the receipt");
        const QString no = receiveDocumentSaved(QString::fromLatin1(kBuyer), sale, QString(),
                                                {QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 12840, QString(), 0});
        EXPECT_EQ(voucher(no), (QStringList{"1130 -12840.00", "1140 12840.00"})) << told();
        EXPECT_TRUE(chequeIs(ZQChqIn::OnHand)) << told();
        expectMoney(0, 12840, 0, 0, 0, "paid by cheque");
    }

    // --- the cheque deposited, returned by the bank, presented again ---
    {
        SCOPED_TRACE("the cheque's road");
        const QString book = QString::fromLatin1(kSavings);
        chequeStatus(33218, "ZQChqInDeposit", cheque, book);
        close();
        EXPECT_TRUE(chequeIs(ZQChqIn::Deposited)) << told();
        expectMoney(0, 12840, 0, 0, 0, "deposited");
        // Returned while only deposited: the return takes cleared cheques
        // alone, and the clerk is told to record it cleared first.
        chequeStatus(33489, "ZQChqInReturn", cheque, book, QDate::currentDate(), false);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CHQ_DEPOSITED_CLEAR_FIRST")))) << told();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQChqInReturn")), 0);
        expectMoney(0, 12840, 0, 0, 0, "the return refused");
        const QString passed = chequeStatus(33219, "ZQChqInPass", cheque, book);
        close();
        EXPECT_TRUE(chequeIs(ZQChqIn::Cleared)) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1120 12840.00", "1140 -12840.00"})) << told();
        expectMoney(0, 0, 12840, 0, 0, "cleared");
        const QString returned = chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        EXPECT_TRUE(chequeIs(ZQChqIn::Returned)) << told();
        EXPECT_EQ(voucher(returned), (QStringList{"1120 -12840.00", "1130 12840.00"})) << told();
        expectMoney(12840, 0, 0, 0, 0, "returned by the bank");
        const QString again = chequeStatus(33490, "ZQChqInDeposit2", cheque, book);
        close();
        EXPECT_TRUE(chequeIs(ZQChqIn::Redeposited)) << told();
        EXPECT_EQ(voucher(again), (QStringList{"1120 12840.00", "1130 -12840.00"})) << told();
        expectMoney(0, 0, 12840, 0, 0, "presented again");
    }

    // --- the van bought on credit, its first month depreciated ---
    QString van;
    {
        SCOPED_TRACE("the van");
        van = equipmentOnCredit(kVanDealer, QStringLiteral("VAN-TX-38"), 800000);
        ASSERT_FALSE(van.isEmpty());
        EXPECT_EQ(voucher(van), (QStringList{"1160 56000.00", "1210 800000.00", "2110 -856000.00"})) << told();
        expectMoney(0, 0, 12840, 856000, 0, "the van bought");
        const QString voucherNo = depreciateThisMonth(QStringLiteral("FA-VAN"), QStringLiteral("รถตู้ส่งของ"), QStringLiteral("VH"),
                                                      QStringLiteral("800000"), QStringLiteral("5"));
        ASSERT_FALSE(voucherNo.isEmpty());
        EXPECT_EQ(voucher(voucherNo), (QStringList{"1219 -13333.32", "5450 13333.32"})) << told();
        expectMoney(0, 0, 12840, 856000, 0, "the first month's depreciation");
    }

    // --- the van paid by the shop's cheque, cleared ---
    {
        SCOPED_TRACE("the van paid");
        const QString ours = QStringLiteral("PAY-0038");
        const QString no = payDocumentSaved(QString::fromLatin1(kVanDealer), van, QString(),
                                            {QString::fromLatin1(kCurrent), QString(), ours, QDate::currentDate(), -1, QString(), 0});
        EXPECT_EQ(voucher(no), (QStringList{"2110 856000.00", "2120 -856000.00"})) << told();
        expectMoney(0, 0, 12840, 0, 856000, "the van paid");
        const QString passed = chequeStatus(33222, "ZQChqOutPass", ours, QString::fromLatin1(kCurrent));
        close();
        EXPECT_EQ(voucher(passed), (QStringList{"1115 -856000.00", "2120 856000.00"})) << told();
        expectMoney(0, 0, 12840, 0, 0, "our cheque cleared");
    }

    // --- everything posted, the month closed ---
    {
        SCOPED_TRACE("the close");
        postAll(QStringLiteral("B-38"));
        closeThisMonth();
        EXPECT_EQ(ledger("1219"), -13333.32);
        EXPECT_EQ(ledger("1160"), 2800 + 56000) << "input VAT: the phones and the van";
        EXPECT_EQ(ledger("2160"), -840) << "output VAT: PH-004";
        expectMoney(0, 0, 12840, 0, 0, "the month closed");
    }
}

// A phone given back on a credit note and sold again over the counter: the
// first sale and the note each stay while the phone has moved on; once the
// sale over the counter is cancelled (the phone in stock, sold to nobody),
// removing the note gives the phone back to its first buyer on its first sale.
TEST_P(PhoneShopTrial38Windows, APhoneGivenBackAndSoldAgainGoesBackToItsFirstSaleOnlyOnceTheSecondIsCancelled)
{
    ASSERT_FALSE(buy(kPhone, "1", "8000", {QStringLiteral("PH-001")}).isEmpty());
    const QString first = sell(false, kBuyer, "WH01", kPhone, "1", "12000", 12840, "PH-001");
    ASSERT_FALSE(first.isEmpty());
    const QString note = phoneBack(first, "PH-001");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(serial("PH-001"), "0|WH01|" + first + "|" + kBuyer) << "in stock, the note's sale kept for its undo; " << told();
    const QStringList said = cancelFound(CBILLFrmBilling::kCommand, first);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 0) << said.join('\n').toStdString();
    expectSound("the first sale kept");

    const QString again = sell(true, kWalkIn, "WH01", kPhone, "1", "12840", 12840, "PH-001");
    ASSERT_FALSE(again.isEmpty());
    deleteFound(CBILLFrmInvCreditNote::kCommand, note);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 1) << "the phone has moved on; " << told();
    EXPECT_EQ(serial("PH-001"), "2|WH01|" + again + "|" + kWalkIn);
    expectSound("the note kept");

    cancelFound(CBILLFrmBilling::kCommand, again);
    EXPECT_EQ(serial("PH-001"), "0|WH01||") << told();
    deleteFound(CBILLFrmInvCreditNote::kCommand, note);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 0) << told();
    EXPECT_EQ(serial("PH-001"), "2|WH01|" + first + "|" + kBuyer) << "back on its first sale";
    EXPECT_EQ(customer(kBuyer), 12840);
    expectSound("the note removed");
}

ZQ_INSTANTIATE_DB_TEST(PhoneShopTrial38Windows);
