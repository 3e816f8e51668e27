// A shop whose items are of every kind the item card offers, through the
// main window on both engines: a consigned good (CONS), an outside good
// (OUTG), a service (SERV), a gift set whose components are sold on the
// lines under it (GIFT: a mug and two packs of tea), a boxed set kept in
// stock of its own (BOXSET, its components only printed), thermometers kept
// by serial number (THERM) and soap kept in pieces and bought and sold by
// the dozen too (SOAP). After every step the books check: every balance
// against a rebuild, vouchers balanced, stock against a replay, serials
// against stock, lots against stock, VAT against the tax records.
//
// What each kind moves. A consigned and an outside good are goods of the
// item card with no rule of their own on any document: they come in, go out
// and are costed as any goods. A service keeps no stock. The gift set keeps
// none either: its mug and tea move on the lines under it, so a set costs
// what its parts cost. The boxed set is goods of its own, at what it was
// bought at.
//
// By hand, bought on one purchase from the supplier:
//   CONS 10 at 50.00 (500.00), OUTG 5 at 80.00 (400.00), SERV 2 at 300.00
//   (no stock), MUG 10 at 60.00, TEA 20 at 30.00, BOXSET 4 at 250.00,
//   SOAP 2 dozen at 240.00 (24 pieces at 20.00), THERM T-001..T-003 at
//   200.00, their numbers typed (or scanned) into the line's dialog
//   a gift set from its parts: 1 x 60.00 + 2 x 30.00 = 120.00
// Sold on a credit invoice: T-001, 2 CONS, 1 OUTG, 1 SERV, 1 BOXSET, a dozen
//   SOAP, 1 GIFT: cost 200 + 100 + 80 + 0 + 250 + 240 + 120 = 990.00
// Sold for cash: T-002, 1 CONS, 1 OUTG, 1 SERV, 1 BOXSET, 6 pieces of SOAP,
//   1 GIFT: cost 200 + 50 + 80 + 0 + 250 + 120 + 120 = 820.00
// Left: CONS 7, OUTG 3, MUG 8, TEA 16, BOXSET 2, SOAP 6, THERM 1 (T-003),
//   nothing of SERV or GIFT; value 4,180.00 - 1,810.00 = 2,370.00
// The serial's state after each step: bought 0 in WH1; sold 2 with the sale.

#include "GiftSetsWindows.h"
#include "PharmacyWindows.h"
#include "ZQMoney.h"

namespace {

using ZQPharmacyTest::PharmacyWindows;

class ItemKindsTrial35Windows : public ZQLotsTest::ZQWithGiftSets<PharmacyWindows> {
protected:
    static inline const QString kCons = QStringLiteral("CONS");
    static inline const QString kOutside = QStringLiteral("OUTG");
    static inline const QString kService = QStringLiteral("SERV");
    static inline const QString kSoap = QStringLiteral("SOAP");

    void PrepareCompany(CQDataSource& db) override
    {
        ZQWithGiftSets::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        ASSERT_GE(db.Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('DOZ', 'Dozen')")), 0);
        const QString pcs = QStringLiteral("PCS");
        struct Kind {
            QString code;
            const char* name;
            int stockType;
            double price;
            QList<QPair<QString, int>> units;
        };
        for (const Kind& k : {Kind{kCons, "Consigned lamp", 4, 90, {{pcs, 1}}}, Kind{kOutside, "Outside fan", 6, 150, {{pcs, 1}}},
                              Kind{kService, "Installation", 1, 500, {{pcs, 1}}},
                              Kind{kSoap, "Soap", 0, 25, {{pcs, 1}, {QStringLiteral("DOZ"), 12}}}}) {
            const QString buyUnit = k.units.last().first;
            AddStoredItem(db, k.code, QString::fromLatin1(k.name), QString::fromLatin1(k.name), k.stockType, 0, buyUnit, pcs, k.price,
                          k.units);
            if (HasFatalFailure())
                return;
            ASSERT_GE(db.Execute(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice)"
                                                " VALUES (?, 'S1', ?, 0, 0)"),
                                 {k.code, buyUnit}),
                      0);
        }
    }

    // A line as the clerk types it: the item, its unit (empty: the one the
    // item proposes), quantity, price (empty: the one proposed) and the
    // serial numbers typed into its dialog; scanned: the last one comes from
    // the scanner, its number and Enter into the dialog's next row.
    struct Line {
        QString item;
        const char* unit = "";
        const char* qty = "1";
        const char* price = "";
        QStringList serials = {};
    };
    // The lines typed on a document's grid; a gift set brings its components
    // under its own line, so the next line goes below them.
    void typeLines(Form* f, CBInputListWnd* g, const QList<Line>& lines, int colItem, int colUnit, int colQty, int colPrice)
    {
        int row = 0;
        for (const Line& l : lines) {
            SCOPED_TRACE(s(l.item));
            const int before = g->GetRecordCount();
            typeCell(g, colItem, row, l.item);
            const int brought = std::max(1, g->GetRecordCount() - before);
            if (*l.unit)
                typeCell(g, colUnit, row, QLatin1String(l.unit));
            typeCell(g, colQty, row, QLatin1String(l.qty));
            if (*l.price)
                typeCell(g, colPrice, row, QLatin1String(l.price));
            if (!l.serials.isEmpty()) {
                answerSerials(l.serials);
                g->Select(colItem, row);
                formKey(f, Qt::Key_F9, Qt::ControlModifier);
            }
            row += brought;
        }
    }
    // Everything bought from the supplier on one purchase, the thermometers
    // with the serial numbers given; its number.
    QString buyEveryKind(const QStringList& serials = {QStringLiteral("T-001"), QStringLiteral("T-002"), QStringLiteral("T-003")})
    {
        using P = CPOFrmPurchase;
        auto* f = open<Form>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        typeLines(f, grid(f, P::IDC_GRID),
                  {{kCons, "", "10", "50"},
                   {kOutside, "", "5", "80"},
                   {kService, "", "2", "300"},
                   {kMug, "", "10", "60"},
                   {kTea, "", "20", "30"},
                   {kBox, "", "4", "250"},
                   {kSoap, "DOZ", "2", "240"},
                   {kTherm, "", qPrintable(QString::number(serials.size())), "200", serials}},
                  P::ColItem, P::ColUnit, P::ColQty, P::ColPrice);
        saveAndClose(QStringLiteral("ZQAPInvoice"), bill);
        return bill;
    }
    // A sale of the lines to the grocer, on credit or (cash) paid whole in
    // cash; its number.
    QString sellLines(bool cash, const QList<Line>& lines)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(no);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), cash ? 0 : 1);
        settle();
        typeLines(f, grid(f, B::IDC_GRID), lines, B::ColItem, B::ColUnit, B::ColQty, B::ColPrice);
        if (cash) {
            answerCash(f->GetDlgItemText(B::IDC_NET).trimmed().remove(QLatin1Char(',')));
            formKey(f, Qt::Key_F7);
        }
        saveAndClose(QStringLiteral("ZQArInvoice"), no);
        return no;
    }
    // Every kind's stock in pieces: "CONS OUTG SERV MUG TEA GIFT BOXSET SOAP THERM".
    std::string stock()
    {
        QStringList out;
        for (const QString& item : {kCons, kOutside, kService, kMug, kTea, kGift, kBox, kSoap, kTherm})
            out << QString::number(onHand(item));
        return s(out.join(QLatin1Char(' ')));
    }
    double allValue()
    {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse")), 2);
    }
    // What a document's lines of an item cost (SumOfCost).
    double costOf(const QString& table, const QString& no, const QString& item = QString())
    {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1Sub WHERE DocNo = ?%2")
                                  .arg(table, item.isEmpty() ? QString() : QStringLiteral(" AND ItemCode = ?")),
                              item.isEmpty() ? QVariantList{no} : QVariantList{no, item}),
                       2);
    }
    // The books, the serials, the lots: all agree; and no service nor gift set keeps stock.
    void expectShopSound(const std::string& when)
    {
        expectPharmacySound(when);
        EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("ItemCode IN (?, ?) AND (Qty <> 0 OR Amount <> 0)"),
                        {kService, kGift}),
                  0)
            << "a service and a gift set keep no stock, " << when;
    }
};

} // namespace

// Every kind bought on one purchase (serials typed) and sold on a
// credit invoice and for cash: each kind moves the stock its card says, each
// sale costs what its goods cost, the gift set what its parts cost.
TEST_P(ItemKindsTrial35Windows, EveryKindOfItemIsBoughtAndSoldOnCreditAndForCashAtWhatItsGoodsCost)
{
    const QString bill = buyEveryKind();
    ASSERT_FALSE(bill.isEmpty()) << told();
    EXPECT_EQ(stock(), "10 5 0 10 20 0 4 24 3") << told();
    EXPECT_EQ(allValue(), 4180.00) << "500 + 400 + 600 + 600 + 1,000 + 480 + 600; the service none";
    for (const char* t : {"T-001", "T-002", "T-003"})
        EXPECT_EQ(serial(t), "0|WH1|") << t;
    expectShopSound("after the purchase");

    const QString credit = sellLines(false, {{kTherm, "", "1", "350", {QStringLiteral("T-001")}},
                                             {kCons, "", "2", "90"},
                                             {kOutside, "", "1", "150"},
                                             {kService, "", "1", "500"},
                                             {kBox, "", "1", "400"},
                                             {kSoap, "DOZ", "1", "300"},
                                             {kGift, "", "1"}});
    ASSERT_FALSE(credit.isEmpty()) << told();
    EXPECT_EQ(stock(), "8 4 0 9 18 0 3 12 2") << told();
    EXPECT_EQ(costOf(QStringLiteral("ZQArInvoice"), credit), 990.00) << "200 + 100 + 80 + 250 + 240 + 120";
    EXPECT_EQ(costOf(QStringLiteral("ZQArInvoice"), credit, kMug) + costOf(QStringLiteral("ZQArInvoice"), credit, kTea), 120.00)
        << "the gift set costs its parts";
    EXPECT_EQ(serial("T-001"), "2|WH1|" + s(credit));
    expectShopSound("after the credit invoice");

    const QString cash = sellLines(true, {{kTherm, "", "1", "350", {QStringLiteral("T-002")}},
                                          {kCons, "", "1", "90"},
                                          {kOutside, "", "1", "150"},
                                          {kService, "", "1", "500"},
                                          {kBox, "", "1", "400"},
                                          {kSoap, "PCS", "6", "25"},
                                          {kGift, "", "1"}});
    ASSERT_FALSE(cash.isEmpty()) << told();
    EXPECT_EQ(stock(), "7 3 0 8 16 0 2 6 1") << told();
    EXPECT_EQ(costOf(QStringLiteral("ZQArInvoice"), cash), 820.00) << "200 + 50 + 80 + 250 + 120 + 120";
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(cash));
    EXPECT_EQ(serial("T-003"), "0|WH1|");
    EXPECT_EQ(allValue(), 2370.00) << "4,180.00 - 990.00 - 820.00";
    expectShopSound("after the cash sale");
}

// The thermometers and the sets on every other road: part of a gift set and
// a thermometer given back, a thermometer sent back to the supplier, a sale's
// unit changed, a unit and a boxed set moved to the town, a count that finds
// a unit missing, the rest sold, a return removed and a sale cancelled.
//
// By hand, after T-001..T-006 and the rest bought as in the test above:
//   credit invoice: T-001, T-002, 2 gift sets (2 mugs, 4 teas), a boxed set
//   cash sale: T-003, a dozen soap
//   credit note: 2 teas of the gift sets (60.00 back at their cost) and T-002
//     T-002 0 in WH1 again
//   return note to the supplier: T-006 (200.00) leaves the stock: 5
//   the cash sale's T-003 typed over: refused, the dialog saying why; its
//     line emptied and typed again with T-005: T-003 0 in WH1, T-005 2 with it
//   transfer of T-004 and a boxed set to the town: T-004 0 in WH2;
//     boxed sets 2 at the port, 1 in the town
//   count at the port: T-002 and T-003 on the register, one found; the
//     adjustment names no unit and is refused with the reason; T-003 issued
//     as missing on a stock issue naming it: 1 (issued)
//   the rest sold: T-002 on credit: 2 with that sale
//   the credit note removed: refused, T-002 is sold again
//   that sale cancelled: T-002 0 in WH1; now the credit note removed: T-002
//     2 again, sold on the credit invoice (its customer, day and price), not
//     on the sale cancelled; the two teas go with it
TEST_P(ItemKindsTrial35Windows, SerialsAndSetsGivenBackSentBackChangedMovedCountedRemovedAndCancelledKeepTheRegisterWithTheStock)
{
    QStringList units;
    for (int n = 1; n <= 6; ++n)
        units << QStringLiteral("T-00%1").arg(n);
    const QString bill = buyEveryKind(units);
    ASSERT_FALSE(bill.isEmpty()) << told();
    EXPECT_EQ(onHand(kTherm), 6);
    const QString credit = sellLines(false, {{kTherm, "", "2", "350", {units[0], units[1]}},
                                             {kBox, "", "1", "400"},
                                             {kGift, "", "2"}});
    ASSERT_FALSE(credit.isEmpty()) << told();
    const QString cash = sellLines(true, {{kTherm, "", "1", "350", {units[2]}}, {kSoap, "DOZ", "1", "300"}});
    ASSERT_FALSE(cash.isEmpty()) << told();
    EXPECT_EQ(stock(), "10 5 0 8 16 0 3 12 3") << told();
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(credit));
    expectShopSound("after the sales");

    // Two teas of the gift sets and T-002 given back on one credit note.
    using N = ZQNoteForm;
    N* n = nullptr;
    const QString note = creditNote(credit, kTea, QStringLiteral("2"), &n);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColItem, 1, kTherm);
    typeCell(n->Grid(), N::ColInvoice, 1, credit);
    typeCell(n->Grid(), N::ColQty, 1, QStringLiteral("1"));
    lineSerials(n, n->Grid(), N::ColItem, {units[1]}, 1);
    const double before = allValue();
    saveAndClose(QStringLiteral("ZQCreditNote"), note);
    EXPECT_EQ(stock(), "10 5 0 8 18 0 3 12 4") << told();
    EXPECT_EQ(ZQRound(allValue() - before, 2), 260.00) << "2 teas at 30.00 and a thermometer at 200.00";
    EXPECT_EQ(serial("T-002").substr(0, 6), "0|WH1|") << told();
    expectShopSound("after the credit note");

    // T-006 sent back to the supplier on a return note against the purchase.
    const QString refund = returnNote(bill, "1", &n, kTherm);
    ASSERT_NE(n, nullptr);
    lineSerials(n, n->Grid(), N::ColItem, {units[5]});
    saveAndClose(QStringLiteral("ZQStkRefund"), refund);
    EXPECT_EQ(onHand(kTherm), 3) << told();
    EXPECT_EQ(serial("T-006"), "5|WH1|") << "sent back to the supplier";
    expectShopSound("after the return to the supplier");

    // The cash sale's unit changed on its window: T-003 typed over in the
    // line's dialog is refused (a unit sold keeps its number on the sale
    // that sold it), the dialog saying so. The clerk empties the line's item
    // cell, which takes its units off, and types the line again with T-005.
    {
        using B = CBILLFrmBilling;
        auto* f = open<Form>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(cash);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        ui().Clear();
        lineSerials(f, g, B::ColItem, {units[4]});
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_EDIT_SERIAL2")))) << told();
        ASSERT_EQ(s(g->GetData(B::ColItem, 0).trimmed()), s(kTherm));
        emptyItemCode(g, B::ColItem);
        if (HasFatalFailure())
            return;
        typeLines(f, g, {{kTherm, "", "1", "350", {units[4]}}}, B::ColItem, B::ColUnit, B::ColQty, B::ColPrice);
        ui().Clear();
        answerCash(f->GetDlgItemText(B::IDC_NET).trimmed().remove(QLatin1Char(','))); // its money taken again at the save
        saveAndClose(QStringLiteral("ZQArInvoice"), cash);
    }
    EXPECT_EQ(serial("T-003").substr(0, 6), "0|WH1|") << told();
    EXPECT_EQ(serial("T-005"), "2|WH1|" + s(cash));
    EXPECT_EQ(onHand(kTherm), 3);
    expectShopSound("after the cash sale's unit was changed");

    // T-004 and a boxed set moved to the town.
    {
        using T = CICFrmStockTransfer;
        QString transfer;
        auto* t = transferToTown(transfer);
        ASSERT_NE(t, nullptr);
        typeLines(t, grid(t, T::IDC_GRID), {{kTherm, "", "1"}, {kBox, "", "1"}}, T::ColItem, T::ColUnit, T::ColQty, T::ColPrice);
        click(t, 2013); // the header's places into the lines
        lineSerials(t, grid(t, T::IDC_GRID), T::ColItem, {units[3]});
        saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    }
    EXPECT_EQ(serial("T-004"), "0|WH2|") << told();
    EXPECT_EQ(pieces(kBox, "WH1"), 2);
    EXPECT_EQ(pieces(kBox, "WH2"), 1);
    EXPECT_EQ(pieces(kTherm, "WH1"), 2);
    expectShopSound("after the transfer");

    // The port's count finds one of T-002 and T-003: the adjustment names no
    // unit and is refused, saying how; T-003 goes out on an issue naming it.
    QString adjust;
    ASSERT_NE(adjustToCount(QStringLiteral("CT35"), kTherm, QStringLiteral("PCS"), 2, 1, -1, adjust), nullptr) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQStkAdjust"), QStringLiteral("DocNo = ?"), {adjust}), 0) << told();
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("ADJUST_NAMES_NO_SERIAL")).arg(kTherm))) << told();
    dropRefusedAndClose();
    const QString issued = issueUnit(units[2]);
    ASSERT_FALSE(issued.isEmpty()) << told();
    EXPECT_EQ(serial("T-003").substr(0, 6), "1|WH1|");
    EXPECT_EQ(pieces(kTherm, "WH1"), 1);
    expectShopSound("after the unit missing was issued");

    // The rest sold: T-002 on credit.
    const QString rest = sellLines(false, {{kTherm, "", "1", "350", {units[1]}}});
    ASSERT_FALSE(rest.isEmpty()) << told();
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(rest));
    EXPECT_EQ(pieces(kTherm, "WH1"), 0);
    expectShopSound("after the rest was sold");

    // The credit note removed: refused, for T-002 it gave back is sold again,
    // with the reason; nothing changes.
    ASSERT_NE(open<Form>(CBILLFrmInvCreditNote::kCommand), nullptr);
    find(note);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 1) << told();
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_DELETE_SERIALSTATUS")))) << told();
    closeWindows();
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(rest));
    expectShopSound("after the credit note's removal was refused");

    // The last sale cancelled: T-002 back at the port; the credit note can
    // go now, and T-002 and the two teas go back to the customer with it.
    cancelThroughCommands(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), rest);
    EXPECT_EQ(serial("T-002").substr(0, 6), "0|WH1|") << told();
    EXPECT_EQ(pieces(kTherm, "WH1"), 1);
    expectShopSound("after the sale was cancelled");
    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), note);
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(credit)) << "sold on the credit invoice, not on the sale cancelled; " << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ArCode || '|' || SaleDate FROM ZQSerialMaster WHERE CtrlNo = 'T-002'"))),
              "C1|" + s(scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {credit})))
        << "the customer and day of that sale";
    EXPECT_EQ(number(QStringLiteral("SELECT Price FROM ZQSerialMaster WHERE CtrlNo = 'T-002'")), 350) << "and its price";
    EXPECT_EQ(stock(), "10 5 0 8 16 0 3 12 1") << "T-004 in the town alone; " << told();
    expectShopSound("after the credit note was removed");
}

// The service, the soap, the consigned and the outside goods on the other
// documents: given back on a credit note (the soap by the piece though sold
// by the dozen), sent back to the supplier, moved to the town, counted short,
// the note removed and the sale cancelled. Each moves the stock its card
// says at its cost; the service nothing.
//
// By hand, after the purchase of the first test (stock 4,180.00):
//   credit sale: 1 SERV at 500.00, 1 dozen SOAP at 300.00, 2 CONS at 90.00,
//     1 OUTG at 150.00; cost 240 + 100 + 80 = 420.00, stock 3,760.00
//   credit note: the service (nothing comes in), 6 pieces of soap at 25.00
//     (back at 6 x 20.00 = 120.00), 1 CONS (50.00): stock 3,930.00
//   return note: 1 OUTG (80.00) and 6 pieces of the 2 dozen soap bought
//     (120.00): stock 3,730.00
//   transfer to the town: 6 pieces of soap, 2 CONS, 1 OUTG: value unchanged
//   count at the port: 6 pieces of soap on hand, 5 found: 20.00 lost,
//     stock 3,710.00
//   credit note removed: 6 pieces of soap and a CONS out again (170.00),
//     stock 3,540.00
//   sale cancelled: its goods back (420.00), stock 3,960.00
TEST_P(ItemKindsTrial35Windows, AServiceSoapByThePieceAndConsignedAndOutsideGoodsGoBackAreSentBackMovedAndCountedAtTheirCost)
{
    const QString bill = buyEveryKind();
    ASSERT_FALSE(bill.isEmpty()) << told();
    const QString sale = sellLines(false, {{kService, "", "1", "500"}, {kSoap, "DOZ", "1", "300"}, {kCons, "", "2", "90"},
                                           {kOutside, "", "1", "150"}});
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(stock(), "8 4 0 10 20 0 4 12 3") << told();
    EXPECT_EQ(allValue(), 3760.00);
    expectShopSound("after the sale");

    using N = ZQNoteForm;
    N* n = nullptr;
    const QString note = creditNote(sale, kService, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColItem, 1, kSoap);
    typeCell(n->Grid(), N::ColInvoice, 1, sale);
    typeCell(n->Grid(), N::ColUnit, 1, QStringLiteral("PCS"));
    typeCell(n->Grid(), N::ColQty, 1, QStringLiteral("6"));
    EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 1).trimmed()), "25.00") << "the dozen's price by the piece; " << told();
    typeCell(n->Grid(), N::ColItem, 2, kCons);
    typeCell(n->Grid(), N::ColInvoice, 2, sale);
    typeCell(n->Grid(), N::ColQty, 2, QStringLiteral("1"));
    saveAndClose(QStringLiteral("ZQCreditNote"), note);
    EXPECT_EQ(stock(), "9 4 0 10 20 0 4 18 3") << told();
    EXPECT_EQ(allValue(), 3930.00);
    expectShopSound("after the credit note");

    const QString refund = returnNote(bill, "1", &n, kOutside);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColItem, 1, kSoap);
    typeCell(n->Grid(), N::ColInvoice, 1, bill);
    typeCell(n->Grid(), N::ColUnit, 1, QStringLiteral("PCS"));
    typeCell(n->Grid(), N::ColQty, 1, QStringLiteral("6"));
    saveAndClose(QStringLiteral("ZQStkRefund"), refund);
    EXPECT_EQ(stock(), "9 3 0 10 20 0 4 12 3") << told();
    EXPECT_EQ(allValue(), 3730.00);
    expectShopSound("after the return to the supplier");

    {
        using T = CICFrmStockTransfer;
        QString transfer;
        auto* t = transferToTown(transfer);
        ASSERT_NE(t, nullptr);
        typeLines(t, grid(t, T::IDC_GRID), {{kSoap, "PCS", "6"}, {kCons, "", "2"}, {kOutside, "", "1"}}, T::ColItem, T::ColUnit,
                  T::ColQty, T::ColPrice);
        click(t, 2013); // the header's places into the lines
        saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    }
    EXPECT_EQ(s(QStringLiteral("%1 %2 %3").arg(pieces(kSoap, "WH2")).arg(pieces(kCons, "WH2")).arg(pieces(kOutside, "WH2"))), "6 2 1");
    EXPECT_EQ(stock(), "9 3 0 10 20 0 4 12 3") << told();
    EXPECT_EQ(allValue(), 3730.00);
    expectShopSound("after the transfer");

    QString adjust;
    ASSERT_NE(adjustToCount(QStringLiteral("CT35"), kSoap, QStringLiteral("PCS"), 6, 5, -1, adjust), nullptr) << told();
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust}), 20.00);
    EXPECT_EQ(pieces(kSoap, "WH1"), 5);
    EXPECT_EQ(allValue(), 3710.00);
    expectShopSound("after the count");

    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), note);
    EXPECT_EQ(stock(), "8 3 0 10 20 0 4 5 3") << told();
    EXPECT_EQ(allValue(), 3540.00);
    expectShopSound("after the credit note was removed");

    cancelThroughCommands(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(stock(), "10 4 0 10 20 0 4 17 3") << told();
    EXPECT_EQ(allValue(), 3960.00);
    expectShopSound("after the sale was cancelled");
}

// A thermometer issued to the shop's display comes back on an issue return,
// is issued again, and that issue is cancelled; then the return is removed
// (the unit never came back): the unit is issued again on the first issue,
// and the register says so, not the issue cancelled.
//   issued on IS-1: 1; back on the return: 0; issued on IS-2: 1; IS-2
//   cancelled: 0; the return removed: 1 on IS-1
TEST_P(ItemKindsTrial35Windows, AUnitOfARemovedIssueReturnIsIssuedOnTheIssueItCameBackFrom)
{
    ASSERT_FALSE(buyEveryKind().isEmpty()) << told();
    const QString first = issueUnit(QStringLiteral("T-003"));
    ASSERT_FALSE(first.isEmpty()) << told();
    EXPECT_EQ(serial("T-003"), "1|WH1|" + s(first));
    QString back;
    Form* r = issueReturnFrom(first, QStringLiteral("1"), back);
    ASSERT_NE(r, nullptr) << told();
    lineSerials(r, grid(r, CICFrmStockIssueRet::IDC_GRID), CICFrmStockIssueRet::ColItem, {QStringLiteral("T-003")});
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_EQ(serial("T-003").substr(0, 6), "0|WH1|") << told();
    expectShopSound("after the unit came back");

    const QString second = issueUnit(QStringLiteral("T-003"));
    ASSERT_FALSE(second.isEmpty()) << told();
    EXPECT_EQ(serial("T-003"), "1|WH1|" + s(second));
    cancelThroughCommands(CICFrmStockIssue::kCommand, QStringLiteral("ZQStkIssue"), second);
    EXPECT_EQ(serial("T-003").substr(0, 6), "0|WH1|") << told();
    expectShopSound("after the second issue was cancelled");

    removeThroughBar(CICFrmStockIssueRet::kCommand, QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_EQ(serial("T-003"), "1|WH1|" + s(first)) << "issued on the first issue, not on the one cancelled; " << told();
    EXPECT_EQ(pieces(kTherm, "WH1"), 2);
    expectShopSound("after the issue return was removed");
}

// A credit note giving back T-002 of two thermometers sold, found to be
// T-001 on the counter: the clerk types T-001 over T-002 in the line's dialog
// and saves the note again. T-001 is back in stock; T-002, which the
// customer still holds, is sold again on its invoice, and cannot be sold
// twice.
//   sold: T-001, T-002 2; the note: T-002 0; the note changed: T-001 0 (on
//   the note), T-002 2 (on no note)
TEST_P(ItemKindsTrial35Windows, ACreditNoteChangedToAnotherUnitBringsThatUnitBackAndTheOtherStaysSold)
{
    ASSERT_FALSE(buyEveryKind().isEmpty()) << told();
    const QString sale = sellLines(false, {{kTherm, "", "2", "350", {QStringLiteral("T-001"), QStringLiteral("T-002")}}});
    ASSERT_FALSE(sale.isEmpty()) << told();
    using N = ZQNoteForm;
    N* n = nullptr;
    const QString note = creditNote(sale, kTherm, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    lineSerials(n, n->Grid(), N::ColItem, {QStringLiteral("T-002")});
    saveAndClose(QStringLiteral("ZQCreditNote"), note);
    EXPECT_EQ(serial("T-002").substr(0, 2), "0|") << told();
    expectShopSound("after the credit note");

    n = open<N>(CBILLFrmInvCreditNote::kCommand);
    ASSERT_NE(n, nullptr);
    find(note);
    lineSerials(n, n->Grid(), N::ColItem, {QStringLiteral("T-001")});
    saveAndClose(QStringLiteral("ZQCreditNote"), note);
    const QString cnOf = QStringLiteral("SELECT StockStatus || '|' || COALESCE(CNDocNo, '') FROM ZQSerialMaster WHERE CtrlNo = ?");
    EXPECT_EQ(s(scalar(cnOf, {QStringLiteral("T-001")})), "0|" + s(note)) << "back on the note; " << told();
    EXPECT_EQ(s(scalar(cnOf, {QStringLiteral("T-002")})), "2|") << "still the customer's";
    EXPECT_EQ(pieces(kTherm, "WH1"), 2);
    expectShopSound("after the credit note was changed");

    // T-002 cannot be sold again; T-001 can.
    QString again;
    Form* f = beginLine(kTherm, "PCS", "1", "350", again);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    lineSerials(f, grid(f, CBILLFrmBilling::IDC_GRID), CBILLFrmBilling::ColItem, {QStringLiteral("T-002")});
    EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("NOTHAS_SERIAL")))) << told();
    ui().Clear();
    lineSerials(f, grid(f, CBILLFrmBilling::IDC_GRID), CBILLFrmBilling::ColItem, {QStringLiteral("T-001")});
    saveAndClose(QStringLiteral("ZQArInvoice"), again);
    EXPECT_EQ(serial("T-001"), "2|WH1|" + s(again)) << told();
    expectShopSound("after T-001 was sold again");
}

ZQ_INSTANTIATE_DB_TEST(ItemKindsTrial35Windows);
