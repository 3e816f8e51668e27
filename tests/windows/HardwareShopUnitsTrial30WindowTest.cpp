// A hardware shop's month with its head office (warehouse WH01) and one
// branch (WH02), every step through the main window. Bulbs are kept by the
// piece and sold by the piece and by the box of 12; screws by the piece and
// by the dozen, a dozen cheaper from ten dozen on; drills by serial number.
// The shop buys from a VAT-registered wholesaler (V0001) and from a
// carpenter who is not registered (V0003); it sells over the counter to
// walk-in customers (CASH, no tax id) and on credit to a registered buyer
// whose tax papers name its branch 00002 (C0001). After every step each
// figure is the one worked out by hand below and the books check finds the
// books agreeing with themselves.
//
// By hand (credit sales add VAT 7 % to the price; cash sales' prices include it):
//   bulbs from V0001 under its tax invoice: 10 boxes at 240.00 = 2,400.00 + VAT 168.00 = 2,568.00,
//     120 pieces at 20.00
//   drills from V0001 under its tax invoice: 3 at 1,500.00 = 4,500.00 + VAT 315.00 = 4,815.00, D-001..D-003
//   screws from V0003, who charges no VAT: 50 dozen at 6.00 = 300.00, 600 pieces at 0.50; no tax record
//   2 boxes of bulbs (24 pieces, 480.00) moved to the branch
//   walk-in cash sale at the head office: 4 bulbs at 32.10 (fewer than 10) = 128.40, 10 screws at 1.07
//     = 10.70: 139.10 = 130.00 + VAT 9.10; cost 4 x 20.00 + 10 x 0.50 = 85.00
//   walk-in cash sale at the branch: 1 box of bulbs at 321.00 = 300.00 + VAT 21.00; cost 240.00
//   credit sale to C0001: 3 boxes of bulbs at 300.00 = 900.00, 12 dozen screws at 9.00 (ten dozen or
//     more) = 108.00, drill D-001 at 2,000.00: 3,008.00 + VAT 210.56 = 3,218.56;
//     cost 36 x 20.00 + 144 x 0.50 + 1,500.00 = 2,292.00
//   C0001 gives back 5 bulbs of a box: 5 x 25.00 (300.00 / 12) = 125.00 + VAT 8.75 = 133.75; back in
//     stock at their cost 100.00; C0001 owes 3,084.81
//   C0001 pays 2,500.00 of it: a cheque of 2,000.00 and 500.00 in cash; owes 584.81
//   the invoice, part paid, changed on its window: refused with the reason, nothing changes
//   the count finds drill D-002 missing: the adjustment, naming no unit, is refused with the reason;
//     D-002 issued on a stock issue naming it, at its cost 1,500.00
//   D-003 sent back to V0001 on a return note naming it: 1,500.00 + VAT 105.00 = 1,605.00;
//     V0001 is owed 2,568.00 + 4,815.00 - 1,605.00 = 5,778.00
//   C0001 pays the rest in cash, the invoice's 718.56 less the credit note's 133.75: 584.81; owes nothing
//   the month's stock: bulbs 120 - 24 - 4 - 36 + 5 = 61 at the head office and 24 - 12 = 12 at the
//     branch, 73 x 20.00 = 1,460.00; screws 600 - 10 - 144 = 446 x 0.50 = 223.00; drills none:
//     1,683.00, the same when the stock is valued again from its first movement
//   tax records: output 9.10 + 21.00 + 210.56 - 8.75 = 231.91; input 168.00 + 315.00 - 105.00 = 378.00

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CICFrmStockIssue.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"
#include "ZQSerialModeTest.h"
#include "ZQTexts.h"

namespace {

const char kBulb[] = "BULB";
const char kScrew[] = "SCREW";
const char kDrill[] = "DRILL";
const char kBuyer[] = "C0001";
const char kWalkIn[] = "CASH";
const char kWholesaler[] = "V0001";
const char kCarpenter[] = "V0003";

class HardwareShopUnitsTrial30Windows : public ZQWithSerialMode<ZQDayWindowTest> {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The registered buyer's tax papers name its branch; the walk-in
        // customer has no tax id; the carpenter charges no VAT.
        Run(db, QStringLiteral("UPDATE ZQAR SET TaxBranchNo = '00002' WHERE Code = ?"), {QString::fromLatin1(kBuyer)}, 1);
        AddWalkInCustomer(db, kWalkIn);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, Address, ActiveStatus, PersonType, DefaultTaxRate, CreditDay, DebtLimit,"
                               " DebtAmount) VALUES (?, 'ช่างไม้สมชาย', 'Carpenter', 'ตลาดบางบัวทอง นนทบุรี', 1, 0, 0, 30, 100000, 0)"),
            {QString::fromLatin1(kCarpenter)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('DOZ', 'โหล')"), {}, 1);
        const auto item = [&db](const char* code, const char* thai, const char* english, int stockType, int unitType, const char* buyUnit,
                                const char* saleUnit, double price) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                   " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                                   " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                                   " VALUES (?, ?, ?, ?, 1, 0, 0, ?, 0, 1, 'PCS', ?, ?, 'WH01', 'S01', 'WH01', 'S01', ?, 0, 0)"),
                {QString::fromLatin1(code), QString::fromUtf8(thai), QString::fromLatin1(english), stockType, unitType,
                 QString::fromLatin1(saleUnit), QString::fromLatin1(buyUnit), price},
                1);
            for (const char* wh : {"WH01", "WH02"})
                Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, ?, 'S01')"),
                    {QString::fromLatin1(code), QString::fromLatin1(wh)}, 1);
        };
        item(kBulb, "หลอดไฟ LED", "LED bulb", 0, 1, "BOX", "PCS", 32.10);
        item(kScrew, "สกรูเกลียวปล่อย", "Wood screw", 0, 1, "DOZ", "PCS", 1.07);
        item(kDrill, "สว่านไฟฟ้า", "Electric drill", 2, 0, "PCS", "PCS", 2140);
        if (HasFatalFailure())
            return;
        for (const auto& [code, unit, rate] : {std::tuple{kBulb, "PCS", 1}, std::tuple{kBulb, "BOX", 12}, std::tuple{kScrew, "PCS", 1},
                                               std::tuple{kScrew, "DOZ", 12}, std::tuple{kDrill, "PCS", 1}})
            Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, ?, ?, 1, ?)"),
                {QString::fromLatin1(code), QString::fromLatin1(unit), rate, rate}, 1);
        // A price for each unit, VAT included (tax type 1, cash) and before
        // VAT (0, credit); ten pieces of bulb and ten dozen screws or more
        // sell cheaper.
        const struct {
            const char* item;
            const char* unit;
            double from, to, included, before;
        } prices[] = {{kBulb, "PCS", 0, 9, 32.10, 30.00},         {kBulb, "PCS", 10, 999999, 29.96, 28.00},
                      {kBulb, "BOX", 0, 999999, 321.00, 300.00},  {kScrew, "PCS", 0, 999999, 1.07, 1.00},
                      {kScrew, "DOZ", 0, 9, 10.70, 10.00},        {kScrew, "DOZ", 10, 999999, 9.63, 9.00},
                      {kDrill, "PCS", 0, 999999, 2140.00, 2000.00}};
        for (const auto& p : prices)
            for (int saleType : {0, 1})
                for (int taxType : {0, 1})
                    Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                           " TransportType, TaxType, SalePrice1) VALUES (?, ?, ?, ?, '2000/01/01', '2099/12/31', ?, 0, ?, ?)"),
                        {QString::fromLatin1(p.item), QString::fromLatin1(p.unit), p.from, p.to, saleType, taxType,
                         taxType == 1 ? p.included : p.before},
                        1);
    }

    double customer(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }
    double pieces(const char* item, const char* wh) { return onHand(QString::fromLatin1(item), QString::fromLatin1(wh)); }
    // A drill's place in the register: "status|warehouse".
    QString serial(const char* number)
    {
        return scalar(QStringLiteral("SELECT StockStatus || '|' || COALESCE(WHCode, '') FROM ZQSerialMaster WHERE CtrlNo = ?"),
                      {QString::fromLatin1(number)});
    }

    // The figures of a step: each item's pieces in each place, the stock's
    // value, what the buyer owes, what each supplier is owed, the month's tax
    // records; the trial balance and the books check.
    struct Figures {
        double bulbsHead, bulbsBranch, screws, drills, value;
        double buyerOwes, wholesaler, carpenter;
        double outputVat, inputVat;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(pieces(kBulb, "WH01"), w.bulbsHead);
        EXPECT_EQ(pieces(kBulb, "WH02"), w.bulbsBranch);
        EXPECT_EQ(onHand(QString::fromLatin1(kScrew)), w.screws);
        EXPECT_EQ(onHand(QString::fromLatin1(kDrill)), w.drills);
        EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("ItemCode = ? AND StockStatus = 0"), {QString::fromLatin1(kDrill)}),
                  long(w.drills))
            << "the drills in stock in the register";
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kBulb)) + stockValue(QString::fromLatin1(kScrew))
                              + stockValue(QString::fromLatin1(kDrill)),
                          2),
                  w.value);
        EXPECT_EQ(customer(kBuyer), w.buyerOwes);
        EXPECT_EQ(supplier(kWholesaler), w.wholesaler);
        EXPECT_EQ(supplier(kCarpenter), w.carpenter);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQInputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }

    // A purchase on credit of one line in the unit given, under the
    // supplier's tax invoice where taxed; the drills' serial numbers typed
    // into the line's dialog. Its number.
    QString buy(const char* from, const char* item, const char* unit, const char* qty, const char* price, bool taxed,
                const QStringList& serials = {})
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(from));
        if (taxed)
            typeSupplierTaxInvoice(f);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), P::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        if (!serials.isEmpty())
            lineSerials(f, f->Grid(), P::ColItem, 0, serials);
        save("ZQAPInvoice", bill);
        close();
        return bill;
    }

    // A goods line of a note typed on its row: the item, the bill it comes
    // back from, its unit where not the bill line's, the quantity.
    void noteLine(ZQNoteForm* n, int row, const char* item, const QString& bill, const char* unit, const char* qty)
    {
        using N = ZQNoteForm;
        typeCell(n->Grid(), N::ColItem, row, QString::fromLatin1(item));
        typeCell(n->Grid(), N::ColInvoice, row, bill);
        if (unit)
            typeCell(n->Grid(), N::ColUnit, row, QString::fromLatin1(unit));
        typeCell(n->Grid(), N::ColQty, row, QString::fromLatin1(qty));
    }

    // A new credit note of the customer opened from the menu, giving back
    // bulbs of a sale by the piece; the window stays open, its number into note.
    ZQNoteForm* bulbsBack(const char* from, const QString& sale, const char* qty, QString& note)
    {
        auto* n = beginReturn(true, from, sale, note);
        if (n)
            noteLine(n, 0, kBulb, sale, "PCS", qty);
        return n;
    }
    // A new note of goods back opened from the menu: the customer's credit
    // note, or the return note to the supplier naming its bill; its number into no.
    ZQNoteForm* beginReturn(bool customer, const char* party, const QString& bill, QString& no)
    {
        using N = ZQNoteForm;
        if (!customer)
            return beginSupplierNote(false, QString::fromLatin1(party), no, bill);
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (n) {
            no = drawNumber(n, N::IDC_DOCNO);
            typeInto(n, N::IDC_ARCODE, QString::fromLatin1(party));
        }
        return n;
    }

    // A line of a sale: the item, its unit, the quantity, the price the form
    // is expected to propose for them, the drill's serial number.
    struct Line {
        const char* item;
        const char* unit;
        const char* qty;
        const char* price;
        const char* serial = nullptr;
    };
    // A sale from the warehouse given, in cash with VAT included (paid whole,
    // the net shown) or on credit with VAT added; its number.
    QString sell(bool cash, const char* to, const char* wh, const QList<Line>& lines, double net)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(cash ? 0 : 1, to, cash ? 1 : 0, no);
        if (!f)
            return QString();
        int row = 0;
        for (const Line& l : lines) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(l.item));
            if (qstrcmp(wh, "WH01") != 0) {
                typeCell(grid(f), B::ColWH, row, QString::fromLatin1(wh));
                typeCell(grid(f), B::ColShelf, row, QStringLiteral("S01"));
            }
            typeCell(grid(f), B::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(l.qty));
            EXPECT_EQ(grid(f)->GetData(B::ColPrice, row).trimmed().toStdString(), l.price) << "line " << row + 1 << "; " << told();
            if (l.serial)
                lineSerials(f, grid(f), B::ColItem, row, {QString::fromLatin1(l.serial)});
            ++row;
        }
        return paySaleSaveAndClose(f, cash, net, no);
    }
};

} // namespace

TEST_P(HardwareShopUnitsTrial30Windows, AShopsMonthInBoxesDozensPiecesAndSerialsAtTheHeadOfficeAndItsBranchToTheSatang)
{
    // --- bought: bulbs by the box and drills by serial from the wholesaler, screws by the dozen from the carpenter ---
    QString drills;
    {
        SCOPED_TRACE("bought");
        const QString bulbs = buy(kWholesaler, kBulb, "BOX", "10", "240", true);
        ASSERT_FALSE(bulbs.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bulbs), 2568) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT PackingRate1 FROM ZQAPInvoiceSub WHERE DocNo = ?"), {bulbs}), 12);
        EXPECT_EQ(voucher(bulbs), (QStringList{"1150 2400.00", "1160 168.00", "2110 -2568.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQInputTax WHERE DocNo = ?"), {bulbs}), 168) << "its tax record";
        expectFigures({120, 0, 0, 0, 2400, 0, 2568, 0, 0, 168}, "the bulbs bought");
        EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT AverageCost FROM ZQStkWarehouse WHERE ItemCode = ?"), {QString::fromLatin1(kBulb)}), 2),
                  20)
            << "a piece's cost";

        drills = buy(kWholesaler, kDrill, "PCS", "3", "1500", true, {QStringLiteral("D-001"), QStringLiteral("D-002"), QStringLiteral("D-003")});
        ASSERT_FALSE(drills.isEmpty());
        EXPECT_EQ(voucher(drills), (QStringList{"1150 4500.00", "1160 315.00", "2110 -4815.00"})) << told();
        for (const char* n : {"D-001", "D-002", "D-003"})
            EXPECT_EQ(serial(n), "0|WH01") << n;
        expectFigures({120, 0, 0, 3, 6900, 0, 7383, 0, 0, 483}, "the drills bought");

        const QString screws = buy(kCarpenter, kScrew, "DOZ", "50", "6", false);
        ASSERT_FALSE(screws.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", screws), 0) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", screws), 300);
        EXPECT_EQ(voucher(screws), (QStringList{"1150 300.00", "2110 -300.00"})) << told();
        EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {screws}), 0) << "no VAT, no tax record";
        expectFigures({120, 0, 600, 3, 7200, 0, 7383, 300, 0, 483}, "the screws bought");
    }

    // --- two boxes of bulbs to the branch ---
    {
        SCOPED_TRACE("transfer");
        ASSERT_FALSE(moveGoods(0, QString::fromLatin1(kBulb), QStringLiteral("24")).isEmpty());
        expectFigures({96, 24, 600, 3, 7200, 0, 7383, 300, 0, 483}, "the transfer");
    }

    // --- over the counter: pieces at the head office, a box at the branch ---
    {
        SCOPED_TRACE("cash sales");
        const QString head = sell(true, kWalkIn, "WH01", {{kBulb, "PCS", "4", "32.10"}, {kScrew, "PCS", "10", "1.07"}}, 139.10);
        ASSERT_FALSE(head.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", head), 130) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", head), 9.1);
        EXPECT_EQ(voucher(head), (QStringList{"1110 139.10", "1150 -85.00", "2160 -9.10", "4100 -130.00", "5100 85.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {head}), 9.1) << "its tax record";
        expectFigures({92, 24, 590, 3, 7115, 0, 7383, 300, 9.10, 483}, "the head office's cash sale");

        const QString branch = sell(true, kWalkIn, "WH02", {{kBulb, "BOX", "1", "321.00"}}, 321);
        ASSERT_FALSE(branch.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {branch}).trimmed(), "WH02");
        EXPECT_EQ(number(QStringLiteral("SELECT PackingRate1 FROM ZQArInvoiceSub WHERE DocNo = ?"), {branch}), 12);
        EXPECT_EQ(voucher(branch), (QStringList{"1110 321.00", "1150 -240.00", "2160 -21.00", "4100 -300.00", "5100 240.00"})) << told();
        expectFigures({92, 12, 590, 3, 6875, 0, 7383, 300, 30.10, 483}, "the branch's cash sale");
    }

    // --- on credit to the registered buyer: boxes, dozens at the lower price, a drill ---
    QString invoice;
    {
        SCOPED_TRACE("credit sale");
        invoice = sell(false, kBuyer, "WH01",
                       {{kBulb, "BOX", "3", "300.00"}, {kScrew, "DOZ", "12", "9.00"}, {kDrill, "PCS", "1", "2,000.00", "D-001"}}, 3218.56);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 3008) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 210.56);
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {invoice}), 2292);
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 3218.56", "1150 -2292.00", "2160 -210.56", "4100 -3008.00", "5100 2292.00"})) << told();
        EXPECT_EQ(serial("D-001"), "2|WH01");
        expectFigures({56, 12, 446, 2, 4583, 3218.56, 7383, 300, 240.66, 483}, "the credit sale");
    }

    // --- five bulbs of a box given back, credited by the piece ---
    QString fiveBack;
    {
        SCOPED_TRACE("five bulbs back");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kBuyer));
        noteLine(n, 0, kBulb, invoice, "PCS", "5");
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "25.00") << "a piece of the box's price; " << told();
        fiveBack = note;
        save("ZQCreditNote", note);
        close();
        EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", note), 8.75) << told();
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 133.75);
        EXPECT_EQ(number(QStringLiteral("SELECT PackingRate1 FROM ZQCreditNoteSub WHERE DocNo = ?"), {note}), 1);
        EXPECT_EQ(sum(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {note}), 100) << "five pieces at their cost";
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {note}), 8.75) << "its tax record";
        expectFigures({61, 12, 446, 2, 4683, 3084.81, 7383, 300, 231.91, 483}, "the five bulbs back");
    }

    // --- the buyer pays 2,500.00 of it: a cheque and cash ---
    {
        SCOPED_TRACE("paid in part");
        QString no;
        ASSERT_NE(receiveDocument(QString::fromLatin1(kBuyer), invoice, QStringLiteral("2500"), no), nullptr);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("8800001"), QDate::currentDate(), 2000, QString(), 0, 500});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT PayAmount FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), 2500) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 500.00", "1130 -2500.00", "1140 2000.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = '8800001'")), 2000);
        expectFigures({61, 12, 446, 2, 4683, 584.81, 7383, 300, 231.91, 483}, "paid in part");
    }

    // --- the invoice, part paid, changed on its window: refused with the reason ---
    {
        SCOPED_TRACE("the paid invoice changed");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(invoice);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), invoice) << told();
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("20"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")))) << told();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ? AND ItemCode = ?"), {invoice, QString::fromLatin1(kScrew)}),
                  12);
        expectFigures({61, 12, 446, 2, 4683, 584.81, 7383, 300, 231.91, 483}, "the change refused");
    }

    // --- the count finds D-002 missing ---
    {
        SCOPED_TRACE("the count");
        QStringList said;
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kDrill), 2, 1, QDate(), &said);
        EXPECT_TRUE(adjustment.isEmpty()) << "adjusted without naming the unit: " << adjustment.toStdString();
        EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("ADJUST_NAMES_NO_SERIAL")).arg(QString::fromLatin1(kDrill))))
            << said.join(QLatin1Char('\n')).toStdString();
        expectFigures({61, 12, 446, 2, 4683, 584.81, 7383, 300, 231.91, 483}, "the adjustment refused");

        using I = CICFrmStockIssue;
        auto* issue = open<I>(I::kCommand);
        ASSERT_NE(issue, nullptr);
        const QString no = drawNumber(issue, I::IDC_DOCNO);
        typeCell(issue->Grid(), 0, 0, QString::fromLatin1(kDrill));
        typeCell(issue->Grid(), 5, 0, QStringLiteral("1"));
        lineSerials(issue, issue->Grid(), 0, 0, {QStringLiteral("D-002")});
        save("ZQStkIssue", no);
        close();
        EXPECT_EQ(serial("D-002").left(2), "1|") << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = ?"), {no}), 1500);
        expectFigures({61, 12, 446, 1, 3183, 584.81, 7383, 300, 231.91, 483}, "the missing drill issued");
    }

    // --- D-003 sent back to the wholesaler ---
    {
        SCOPED_TRACE("the drill sent back");
        QString no;
        ZQNoteForm* n = beginSupplierNote(false, QString::fromLatin1(kWholesaler), no, drills);
        ASSERT_NE(n, nullptr);
        noteLine(n, 0, kDrill, drills, nullptr, "1");
        lineSerials(n, n->Grid(), ZQNoteForm::ColItem, 0, {QStringLiteral("D-003")});
        save("ZQStkRefund", no);
        close();
        EXPECT_EQ(amount("ZQStkRefund", "NetDebtAmount", no), 1605) << told();
        EXPECT_EQ(serial("D-003").left(2), "5|") << "gone back to the supplier; " << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQInputTax WHERE DocNo = ?"), {no}), 105) << "its tax record";
        expectFigures({61, 12, 446, 0, 1683, 584.81, 5778, 300, 231.91, 378}, "the drill sent back");
    }

    // --- the buyer pays the rest in cash: the invoice settled ---
    {
        SCOPED_TRACE("the rest paid");
        QString no;
        auto* r = receiveDocument(QString::fromLatin1(kBuyer), invoice, QString(), no);
        ASSERT_NE(r, nullptr);
        // The invoice keeps its own balance; the credit note is a document of
        // its own that the receipt takes off it.
        EXPECT_EQ(grid(r, CARFrmZQReceipt1View::IDC_GRID)->GetData(CARFrmZQReceipt1View::ColPay, 0).trimmed(), "718.56") << told();
        typeCell(grid(r, CARFrmZQReceipt1View::IDC_GRID), CARFrmZQReceipt1View::ColDocNo, 1, fiveBack);
        EXPECT_EQ(grid(r, CARFrmZQReceipt1View::IDC_GRID)->GetData(CARFrmZQReceipt1View::ColDocNo, 1).trimmed(), fiveBack) << told();
        answerCash(QStringLiteral("584.81"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        for (const auto& [doc, paid] : {std::pair{invoice, 718.56}, std::pair{fiveBack, 133.75}})
            EXPECT_EQ(sum(QStringLiteral("SELECT PayAmount FROM ZQReceiptSub1 WHERE DocNo = ? AND InvoiceNo = ?"), {no, doc}), paid)
                << doc.toStdString() << "; " << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 584.81", "1130 -584.81"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0);
        expectFigures({61, 12, 446, 0, 1683, 0, 5778, 300, 231.91, 378}, "the rest paid");
    }

    // --- the month's stock valued again from its first movement: the same figures ---
    {
        SCOPED_TRACE("the month's stock");
        recalculateStock();
        expectFigures({61, 12, 446, 0, 1683, 0, 5778, 300, 231.91, 378}, "the stock recalculated");
        EXPECT_EQ(ledger("1150"), 1683) << "the stock account holds the stock";
    }
}

// Over the counter the price follows the unit and the quantity as the clerk
// types them: a tenth bulb takes the lower price, a box its own; a box sold
// for cash is given back by the piece at a twelfth of the box's price with
// its VAT inside, and no more pieces than the box held are taken back.
// By hand: 1 box at 321.00 (300.00 + VAT 21.00), cost 240.00; 3 pieces back
// at 26.75 = 80.25 = 75.00 + VAT 5.25, into stock at 60.00; 10 pieces more
// are more than the 9 left: the line takes the 0.75 box left at 321.00 =
// 240.75 = 225.00 + VAT 15.75, into stock at 180.00.
TEST_P(HardwareShopUnitsTrial30Windows, APriceFollowsTheUnitAndQuantityTypedAndABoxComesBackByThePieceNoMoreThanItHeld)
{
    using B = CBILLFrmBilling;
    ASSERT_FALSE(buy(kWholesaler, kBulb, "BOX", "10", "240", true).isEmpty());
    expectSound("the bulbs bought");

    QString no;
    auto* f = beginSale(0, kWalkIn, 1, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kBulb));
    const struct {
        const char* unit;
        const char* qty;
        const char* price;
    } typed[] = {{"PCS", "5", "32.10"}, {"PCS", "12", "29.96"}, {"PCS", "9", "32.10"}, {"BOX", "9", "321.00"}, {"BOX", "1", "321.00"}};
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.unit) + " " + t.qty);
        typeCell(grid(f), B::ColUnit, 0, QString::fromLatin1(t.unit));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(t.qty));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), t.price) << told();
    }
    const QString sale = paySaleSaveAndClose(f, true, 321, no);
    EXPECT_EQ(number(QStringLiteral("SELECT Qty * PackingRate1 FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 12) << told();
    EXPECT_EQ(voucher(sale), (QStringList{"1110 321.00", "1150 -240.00", "2160 -21.00", "4100 -300.00", "5100 240.00"})) << told();
    expectSound("the box sold");

    using N = ZQNoteForm;
    const auto giveBack = [&](const char* qty, QString& note) { return bulbsBack(kWalkIn, sale, qty, note); };
    QString note;
    auto* n = giveBack("3", note);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "26.75") << "a twelfth of the box, VAT inside; " << told();
    save("ZQCreditNote", note);
    close();
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 80.25) << told();
    EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", note), 5.25);
    EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {note}), 5.25) << "its tax record";
    EXPECT_EQ(sum(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {note}), 60);
    EXPECT_EQ(pieces(kBulb, "WH01"), 111);
    expectSound("three pieces back");

    // Ten pieces more: the line is told it holds no more than the box's
    // nine pieces left, and goes back to the box's unit and what is left
    // of it; saved so, the nine come back.
    QString rest;
    n = giveBack("10", rest);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NUM_ITEM_NOTMORE")))) << told();
    EXPECT_EQ(n->Grid()->GetData(N::ColUnit, 0).trimmed(), "BOX");
    EXPECT_EQ(n->Grid()->GetData(N::ColQty, 0).trimmed(), "0.75");
    EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "321.00");
    save("ZQCreditNote", rest);
    close();
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", rest), 240.75) << told();
    EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", rest), 15.75);
    EXPECT_EQ(sum(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {rest}), 180) << "nine pieces at their cost";
    EXPECT_EQ(pieces(kBulb, "WH01"), 120);
    expectSound("the rest of the box back");
}

// The full tax invoice of a sale on credit to the registered buyer names
// the buyer's tax id with its branch and the shop's head office; the
// walk-in customer's cash sale, of a customer with no tax id, names no
// office of the buyer.
TEST_P(HardwareShopUnitsTrial30Windows, TheRegisteredBuyersTaxInvoiceNamesItsBranchAndTheShopsHeadOfficeAndTheWalkInsNone)
{
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    ASSERT_FALSE(buy(kWholesaler, kBulb, "BOX", "10", "240", true).isEmpty());
    const QString credit = sell(false, kBuyer, "WH01", {{kBulb, "BOX", "1", "300.00"}}, 321);
    const QString cash = sell(true, kWalkIn, "WH01", {{kBulb, "PCS", "2", "32.10"}}, 64.20);
    ASSERT_FALSE(credit.isEmpty() || cash.isEmpty());
    const auto holds = [](const QString& text, const char* what) { return text.contains(ZQThaiComparable(QString::fromUtf8(what))); };

    const QString full = printedDocument(CBILLFrmBilling::kCommand, credit, QStringLiteral("full"));
    EXPECT_TRUE(holds(full, "0105533000011")) << full.toStdString();
    EXPECT_TRUE(holds(full, "สาขาที่ 00002 / Branch 00002")) << "the buyer's branch:\n" << full.toStdString();
    EXPECT_TRUE(holds(full, "สำนักงานใหญ่ / Head office")) << "the seller's office:\n" << full.toStdString();

    const QString walkIn = printedDocument(CBILLFrmBilling::kCommand, cash, QStringLiteral("walk-in"));
    EXPECT_FALSE(walkIn.isEmpty());
    EXPECT_FALSE(holds(walkIn, "Branch 0")) << walkIn.toStdString();
    EXPECT_EQ(walkIn.count(ZQThaiComparable(QStringLiteral("สำนักงานใหญ่ / Head office"))), 1) << "the seller's office only:\n" << walkIn.toStdString();
    expectSound("printed");
}

// The carpenter, who charges no VAT, takes back screws bought by the dozen
// and returned by the piece, at a twelfth of the dozen's price, with no VAT
// and no tax record; a drill sold is refused on a return to the wholesaler
// with the reason, and screws counted short by the dozen go out at their
// cost. By hand: 50 dozen at 6.00 = 300.00; 30 pieces back at 0.50 = 15.00,
// the carpenter owed 285.00; 2 dozen more billed at 6.00 = 12.00, owed
// 297.00; 594 pieces counted as 49 dozen (588): 6 short, 3.00 lost. The
// return note and the debit note once took the company's 7 % for the carpenter,
// whose card gives no rate: the return added 1.05 of VAT that the bill never
// charged and refused to save without a tax invoice number.
TEST_P(HardwareShopUnitsTrial30Windows, ACarpenterWithoutVatTakesScrewsBackByThePieceAndASoldDrillIsNotSentBack)
{
    const QString screws = buy(kCarpenter, kScrew, "DOZ", "50", "6", false);
    const QString drills = buy(kWholesaler, kDrill, "PCS", "2", "1500", true, {QStringLiteral("D-101"), QStringLiteral("D-102")});
    ASSERT_FALSE(screws.isEmpty() || drills.isEmpty());
    ASSERT_FALSE(sell(false, kBuyer, "WH01", {{kDrill, "PCS", "1", "2,000.00", "D-101"}}, 2140).isEmpty());
    expectSound("bought and a drill sold");

    using N = ZQNoteForm;
    auto* n = qobject_cast<N*>(open(CPOFrmStkRefund::kCommand));
    ASSERT_NE(n, nullptr);
    const QString back = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCarpenter));
    typeCell(n->InvoiceGrid(), N::InvNo, 0, screws);
    noteLine(n, 0, kScrew, screws, "PCS", "30");
    EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "0.50") << told();
    save("ZQStkRefund", back);
    close();
    EXPECT_EQ(amount("ZQStkRefund", "NetDebtAmount", back), 15) << told();
    EXPECT_EQ(amount("ZQStkRefund", "SumOfTaxAmount", back), 0);
    EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {back}), 0) << "no VAT, no tax record";
    EXPECT_EQ(voucher(back), (QStringList{"1150 -15.00", "2110 15.00"})) << told();
    EXPECT_EQ(supplier(kCarpenter), 285);
    EXPECT_EQ(onHand(QString::fromLatin1(kScrew)), 570);
    expectSound("screws back to the carpenter");

    // Two dozen more billed on a debit note of the same bill: no VAT either.
    auto* raised = qobject_cast<N*>(open(CPOFrmInvCreditNote::kCommand));
    ASSERT_NE(raised, nullptr);
    const QString more = drawNumber(raised, N::IDC_DOCNO);
    typeInto(raised, N::IDC_ARCODE, QString::fromLatin1(kCarpenter));
    noteLine(raised, 0, kScrew, screws, nullptr, "2");
    EXPECT_EQ(raised->GetDlgItemText(N::IDC_TAXRATE).trimmed(), "0.00") << told();
    save("ZQDebitNote2", more);
    close();
    EXPECT_EQ(amount("ZQDebitNote2", "NetDebtAmount", more), 12) << told();
    EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {more}), 0) << "no VAT, no tax record";
    EXPECT_EQ(voucher(more), (QStringList{"1150 12.00", "2110 -12.00"})) << told();
    EXPECT_EQ(supplier(kCarpenter), 297);
    expectSound("two dozen more billed");

    // D-101, sold, named on a return to the wholesaler: refused, nothing kept.
    QString refused;
    n = beginSupplierNote(false, QString::fromLatin1(kWholesaler), refused, drills);
    ASSERT_NE(n, nullptr);
    noteLine(n, 0, kDrill, drills, nullptr, "1");
    answerSerials({QStringLiteral("D-101")});
    n->Grid()->Select(N::ColItem, 0);
    n->setFocus();
    key(Qt::Key_F9, Qt::ControlModifier);
    const QStringList saidAtSerial = ui().Messages();
    ui().Clear();
    ui().AnswerModal(IDCANCEL); // a serial dialog the refused save may open
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {refused}), 0) << "a sold drill sent back; " << told();
    EXPECT_FALSE((saidAtSerial + ui().Messages()).isEmpty()) << "nothing said";
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(serial("D-101"), "2|WH01");
    EXPECT_EQ(serial("D-102"), "0|WH01");
    expectSound("the sold drill refused");

    // Counted: 49 dozen (588 pieces) on the shelf, 6 pieces short.
    const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kScrew), 594, 588);
    ASSERT_FALSE(adjustment.isEmpty()) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment}), 3) << "six pieces at 0.50";
    EXPECT_EQ(onHand(QString::fromLatin1(kScrew)), 588);
    EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kScrew)), 2), 294);
    expectSound("the screws counted");
}

// A cash sale changed after its money was taken asks for the money of its
// new net and is refused until it has it, then kept with it; a drill that was never
// sold is not taken back on the buyer's credit note, with the reason. By
// hand: 4 bulbs at 32.10 = 128.40 made 5 = 160.50 = 150.00 + VAT 10.50,
// cost 100.00.
TEST_P(HardwareShopUnitsTrial30Windows, ACashSaleChangedAsksForItsNewMoneyAndADrillNeverSoldIsNotTakenBack)
{
    using B = CBILLFrmBilling;
    ASSERT_FALSE(buy(kWholesaler, kBulb, "BOX", "10", "240", true).isEmpty());
    ASSERT_FALSE(buy(kWholesaler, kDrill, "PCS", "2", "1500", true, {QStringLiteral("D-101"), QStringLiteral("D-102")}).isEmpty());
    const QString cash = sell(true, kWalkIn, "WH01", {{kBulb, "PCS", "4", "32.10"}}, 128.40);
    const QString credit = sell(false, kBuyer, "WH01", {{kDrill, "PCS", "1", "2,000.00", "D-101"}}, 2140);
    ASSERT_FALSE(cash.isEmpty() || credit.isEmpty());
    expectSound("sold");

    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(cash);
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("5"));
    ui().Clear();
    answerCash(QStringLiteral("160.50"));
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE")) + QLatin1Char('\n')
                                         + ZQRes(QStringLiteral("MONEY_DIALOG_THEN_SAVE"))))
        << told();
    EXPECT_TRUE(ui().AllAnswersUsed()) << "the money asked for; " << told();
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", cash), 128.4) << "kept before the money was taken";
    save("ZQArInvoice", cash);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", cash), 160.5) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(PayAmount) FROM ZQRecMoney WHERE DocNo = ?"), {cash}), 160.5);
    EXPECT_EQ(voucher(cash), (QStringList{"1110 160.50", "1150 -100.00", "2160 -10.50", "4100 -150.00", "5100 100.00"})) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {cash}), 10.5) << "its tax record";
    EXPECT_EQ(pieces(kBulb, "WH01"), 115);
    expectSound("the cash sale changed");

    using N = ZQNoteForm;
    auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(n, nullptr);
    const QString note = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kBuyer));
    noteLine(n, 0, kDrill, credit, nullptr, "1");
    answerSerials({QStringLiteral("D-102")});
    n->Grid()->Select(N::ColItem, 0);
    n->setFocus();
    key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTHAS_SERIAL")))) << told();
    ui().Clear();
    ui().AnswerModal(IDCANCEL); // the serial dialog the refused save opens
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 0) << told();
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("NOT_SPECIFY_SERIAL")))) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(serial("D-102"), "0|WH01");
    EXPECT_EQ(serial("D-101"), "2|WH01");
    expectSound("the drill never sold refused");
}

// A drill and five bulbs of a box come back from the buyer, the note is
// changed to six bulbs, the drill goes on to the wholesaler with five bulbs
// by the piece; the buyer's note, whose drill has gone on, is not removed.
// By hand: sold D-101 at 2,000.00 and 2 boxes at 300.00: 2,600.00 + VAT
// 182.00 = 2,782.00; back D-101 and 5 bulbs at 25.00: 2,125.00 + 148.75 =
// 2,273.75, the buyer owes 508.25; 6 bulbs: 2,150.00 + 150.50 = 2,300.50,
// owes 481.50, into stock at 1,500.00 + 120.00; to the wholesaler D-101 at
// 1,500.00 + 105.00 = 1,605.00 and 5 bulbs at 20.00 = 100.00 + 7.00.
TEST_P(HardwareShopUnitsTrial30Windows, ADrillComesBackFromTheBuyerAndGoesOnToTheWholesalerWithBulbsByThePiece)
{
    using N = ZQNoteForm;
    const QString bulbs = buy(kWholesaler, kBulb, "BOX", "10", "240", true);
    const QString drills = buy(kWholesaler, kDrill, "PCS", "2", "1500", true, {QStringLiteral("D-101"), QStringLiteral("D-102")});
    const QString credit = sell(false, kBuyer, "WH01", {{kDrill, "PCS", "1", "2,000.00", "D-101"}, {kBulb, "BOX", "2", "300.00"}}, 2782);
    ASSERT_FALSE(bulbs.isEmpty() || drills.isEmpty() || credit.isEmpty());
    expectSound("sold");
    // D-101 and five bulbs back from the buyer.
    auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(n, nullptr);
    const QString note = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kBuyer));
    noteLine(n, 0, kDrill, credit, nullptr, "1");
    lineSerials(n, n->Grid(), N::ColItem, 0, {QStringLiteral("D-101")});
    noteLine(n, 1, kBulb, credit, "PCS", "5");
    save("ZQCreditNote", note);
    close();
    EXPECT_EQ(serial("D-101"), "0|WH01") << told();
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 2273.75);
    EXPECT_EQ(customer(kBuyer), 508.25);
    EXPECT_EQ(pieces(kBulb, "WH01"), 101);
    expectSound("note");
    // The note changed: six bulbs.
    n = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(n, nullptr);
    find(note);
    typeCell(n->Grid(), N::ColQty, 1, QStringLiteral("6"));
    save("ZQCreditNote", note);
    close();
    EXPECT_EQ(serial("D-101"), "0|WH01") << told();
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 2300.5);
    EXPECT_EQ(customer(kBuyer), 481.5);
    EXPECT_EQ(pieces(kBulb, "WH01"), 102);
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQCreditNoteSub WHERE DocNo = ?"), {note}), 1620);
    expectSound("note changed");
    // D-101 to the wholesaler, and five bulbs by the piece.
    QString back;
    n = beginSupplierNote(false, QString::fromLatin1(kWholesaler), back, drills);
    ASSERT_NE(n, nullptr);
    noteLine(n, 0, kDrill, drills, nullptr, "1");
    lineSerials(n, n->Grid(), N::ColItem, 0, {QStringLiteral("D-101")});
    save("ZQStkRefund", back);
    close();
    EXPECT_EQ(serial("D-101"), "5|WH01") << told();
    EXPECT_EQ(amount("ZQStkRefund", "NetDebtAmount", back), 1605);
    EXPECT_EQ(supplier(kWholesaler), 4173);
    expectSound("drill back to supplier");
    QString back2;
    n = beginSupplierNote(false, QString::fromLatin1(kWholesaler), back2, bulbs);
    ASSERT_NE(n, nullptr);
    noteLine(n, 0, kBulb, bulbs, "PCS", "5");
    EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "20.00") << "a twelfth of the box's price; " << told();
    save("ZQStkRefund", back2);
    close();
    EXPECT_EQ(amount("ZQStkRefund", "NetDebtAmount", back2), 107) << told();
    EXPECT_EQ(supplier(kWholesaler), 4066);
    EXPECT_EQ(pieces(kBulb, "WH01"), 97);
    EXPECT_EQ(voucher(back2), (QStringList{"1150 -100.00", "1160 -7.00", "2110 107.00"}));
    expectSound("bulbs back to supplier");
    // The buyer's note removed after its drill went on: refused with the reason.
    n = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(n, nullptr);
    find(note);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 1) << told();
    EXPECT_FALSE(ui().Messages().isEmpty()) << "removed without a word";
    EXPECT_EQ(serial("D-101"), "5|WH01");
    ui().Clear();
    closeWindows();
    ui().Clear();
    expectSound("note deleted");
}

// Three boxes sold on credit come back by the piece, all of them: five
// first, then the thirty-one left, which the invoice line keeps as 2.58
// boxes. By hand: 3 boxes at 300.00 = 900.00 + VAT 63.00 = 963.00, cost
// 720.00; 5 pieces at 25.00 = 125.00 + 8.75 = 133.75; 31 pieces = 775.00 +
// 54.25 = 829.25: the buyer owes nothing, the bulbs are all back at their
// cost. The thirty-one were refused as more than the line held (the 2.58
// boxes counted as 30.96 pieces), and the form put back 2.58 boxes: 774.00
// credited, 30.96 pieces into stock, 1.07 owed for goods all given back.
TEST_P(HardwareShopUnitsTrial30Windows, ABoxLineSoldComesBackWholeByThePieceAfterPartOfItCameBack)
{
    using N = ZQNoteForm;
    ASSERT_FALSE(buy(kWholesaler, kBulb, "BOX", "10", "240", true).isEmpty());
    const QString sale = sell(false, kBuyer, "WH01", {{kBulb, "BOX", "3", "300.00"}}, 963);
    ASSERT_FALSE(sale.isEmpty());
    expectSound("three boxes sold");
    const auto giveBack = [&](const char* qty, QString& note) { return bulbsBack(kBuyer, sale, qty, note); };
    const struct {
        const char* qty;
        double net, owes, bulbs;
    } steps[] = {{"5", 133.75, 829.25, 89}, {"31", 829.25, 0, 120}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.qty);
        QString note;
        auto* n = giveBack(st.qty, note);
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("NUM_ITEM_NOTMORE")))) << told();
        EXPECT_EQ(n->Grid()->GetData(N::ColUnit, 0).trimmed(), "PCS");
        EXPECT_EQ(n->Grid()->GetData(N::ColQty, 0).trimmed().toDouble(), QByteArray(st.qty).toDouble());
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "25.00");
        save("ZQCreditNote", note);
        close();
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), st.net) << told();
        EXPECT_EQ(customer(kBuyer), st.owes);
        EXPECT_EQ(pieces(kBulb, "WH01"), st.bulbs);
        expectSound(std::string(st.qty) + " pieces back");
    }
    EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kBulb)), 2), 2400) << "all back at their cost";
    EXPECT_EQ(number(QStringLiteral("SELECT CNQty FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 0) << "nothing left to give back";

    // A piece more: nothing is left of the line.
    QString more;
    auto* n = giveBack("1", more);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NUM_ITEM_NOTMORE")))) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("a piece more refused");
}

// Five pieces of a box line come back, then the rest is taken as the note
// proposes it, on the buyer's credit note and on the return to the
// wholesaler. The rest is proposed by the piece, the whole pieces the line
// still holds, not as the 2.58 boxes (9.58 of the wholesaler's ten) its
// quantity left is kept at: taken so, those boxes left 1.07 owed and 0.04 of
// a bulb in no one's hands. By hand: 3 boxes sold at 300.00 = 900.00 + VAT
// 63.00 = 963.00; 5 pieces back at 25.00 = 133.75; the 31 left at 25.00 =
// 775.00 + 54.25 = 829.25, the buyer owes nothing. 10 boxes bought at 240.00
// = 2,568.00; 5 pieces back at 20.00 = 107.00; the 115 left at 20.00 =
// 2,300.00 + 161.00 = 2,461.00, the wholesaler is owed nothing.
TEST_P(HardwareShopUnitsTrial30Windows, TheRestOfABoxLineAfterPiecesCameBackIsProposedByThePieceAndLeavesNothingOwed)
{
    using N = ZQNoteForm;
    const QString bought = buy(kWholesaler, kBulb, "BOX", "10", "240", true);
    const QString sold = sell(false, kBuyer, "WH01", {{kBulb, "BOX", "3", "300.00"}}, 963);
    ASSERT_FALSE(bought.isEmpty() || sold.isEmpty());
    expectSound("bought and sold");
    const struct {
        bool customer;
        const char* party;
        QString bill;
        const char* table;
        const char* billLines;
        const char* proposed;
        const char* price;
        double firstNet, restNet, bulbsAfterFive, bulbs;
    } sides[] = {{true, kBuyer, sold, "ZQCreditNote", "ZQArInvoiceSub", "31.00", "25.00", 133.75, 829.25, 89, 120},
                 {false, kWholesaler, bought, "ZQStkRefund", "ZQAPInvoiceSub", "115.00", "20.00", 107, 2461, 115, 0}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.table);
        const auto begin = [&](QString& no) { return beginReturn(side.customer, side.party, side.bill, no); };
        const auto owed = [&] { return side.customer ? customer(side.party) : supplier(side.party); };
        QString five;
        auto* n = begin(five);
        ASSERT_NE(n, nullptr);
        noteLine(n, 0, kBulb, side.bill, "PCS", "5");
        save(side.table, five);
        close();
        EXPECT_EQ(amount(side.table, "NetDebtAmount", five), side.firstNet) << told();
        EXPECT_EQ(pieces(kBulb, "WH01"), side.bulbsAfterFive);
        expectSound("five pieces back");

        // The rest: the item and its bill typed, the unit, quantity and price as proposed.
        QString rest;
        n = begin(rest);
        ASSERT_NE(n, nullptr);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kBulb));
        typeCell(n->Grid(), N::ColInvoice, 0, side.bill);
        EXPECT_EQ(n->Grid()->GetData(N::ColUnit, 0).trimmed(), "PCS") << told();
        EXPECT_EQ(n->Grid()->GetData(N::ColQty, 0).trimmed(), side.proposed);
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), side.price);
        save(side.table, rest);
        close();
        EXPECT_EQ(amount(side.table, "NetDebtAmount", rest), side.restNet) << told();
        EXPECT_EQ(owed(), 0) << "all the goods given back";
        EXPECT_EQ(pieces(kBulb, "WH01"), side.bulbs);
        EXPECT_EQ(number(QStringLiteral("SELECT CNQty FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.billLines)), {side.bill}), 0)
            << "nothing left to give back";
        expectSound("the rest back as proposed");
    }
    EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kBulb)), 2), 0) << "every bulb back with the wholesaler";
}

// A dozen screws bought at 10.00 and sold at 10.00 a dozen come back by the
// piece, at 0.83 a piece shown: five from the buyer, then the seven left,
// and then all twelve go back to the wholesaler the same way. A line in
// pieces comes to the dozen's price of its twelfths, rounded once, as the
// stock takes the pieces: five are 4.17 (not 5 x 0.83 = 4.15), seven 5.83,
// and the parts add up to the dozen. By hand: bought 10.00 + VAT 0.70 =
// 10.70, 0.8333 a piece; sold 10.00 + 0.70 = 10.70 at cost 10.00; 5 back
// 4.17 + 0.29 = 4.46, owes 6.24, in stock at 4.17; 7 back 5.83 + 0.41 =
// 6.24, owes nothing, in stock at 10.00; the same two notes to the
// wholesaler leave it owed nothing and the stock empty.
TEST_P(HardwareShopUnitsTrial30Windows, PiecesOfADozenComeBackAtTheDozensPriceOfTheirTwelfthsOnNoteDebtAndStockAlike)
{
    using N = ZQNoteForm;
    const QString bought = buy(kWholesaler, kScrew, "DOZ", "1", "10", true);
    const QString sold = sell(false, kBuyer, "WH01", {{kScrew, "DOZ", "1", "10.00"}}, 10.70);
    ASSERT_FALSE(bought.isEmpty() || sold.isEmpty());
    expectSound("a dozen bought and sold");
    const struct {
        bool customer;
        const char* qty;
        double amount, net, owed, screws, value;
    } steps[] = {{true, "5", 4.17, 4.46, 6.24, 5, 4.17},
                 {true, "7", 5.83, 6.24, 0, 12, 10},
                 {false, "5", 4.17, 4.46, 6.24, 7, 5.83},
                 {false, "7", 5.83, 6.24, 0, 0, 0}};
    for (const auto& st : steps) {
        SCOPED_TRACE(std::string(st.customer ? "from the buyer: " : "to the wholesaler: ") + st.qty);
        const char* table = st.customer ? "ZQCreditNote" : "ZQStkRefund";
        QString no;
        N* n = beginReturn(st.customer, st.customer ? kBuyer : kWholesaler, st.customer ? sold : bought, no);
        ASSERT_NE(n, nullptr);
        noteLine(n, 0, kScrew, st.customer ? sold : bought, "PCS", st.qty);
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "0.83") << told();
        EXPECT_EQ(MoneyValue(n->Grid()->GetData(N::ColAmount, 0), 2), st.amount);
        save(table, no);
        close();
        EXPECT_EQ(amount(table, "NetDebtAmount", no), st.net) << told();
        EXPECT_EQ(st.customer ? customer(kBuyer) : supplier(kWholesaler), st.owed);
        EXPECT_EQ(onHand(QString::fromLatin1(kScrew)), st.screws);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kScrew)), 2), st.value);
        expectSound("screws back");
    }
}

ZQ_INSTANTIATE_DB_TEST(HardwareShopUnitsTrial30Windows);
