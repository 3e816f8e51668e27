// A line of an item kept by serial number, through the main window on both
// engines. While a document holds such a line its grid removes no line with
// Ctrl+Delete (the line's serial numbers live with the line): the key leaves
// the lines and their serials as they were and the status line tells the
// clerk the way instead, emptying the line's item code, which takes its
// serial numbers off. Done that way, the document keeps only what was typed
// again, and the register and the books agree.
//
// By hand, thermometers T-001 and T-002 bought at 200.00:
//   sale: T-001 typed, the line emptied, T-002 typed and saved:
//     T-002 2 with the sale, T-001 0 in WH1; one thermometer left
//   goods receipt: T-101 and T-102 typed, the line emptied, T-103 typed and
//     saved: T-103 0 in WH1, T-101 and T-102 never in the register
//   purchase: the same with T-201, T-202 and T-203; two thermometers in stock

#include "PharmacyWindows.h"
#include "ZQMoney.h"

namespace {

using ZQPharmacyTest::PharmacyWindows;

class SerialLineDeleteWindows : public PharmacyWindows {
protected:
    // Ctrl+Delete on the first line: it stays with its item and its
    // quantity, and the status line says how a line goes instead.
    void expectCtrlDeleteKeepsLineAndSaysWhy(CBInputListWnd* g, int colItem, int colQty, double qty)
    {
        ASSERT_EQ(g->GetDeleteSelectRow(), 2) << "a serial line keeps the grid's lines";
        const int rows = g->GetRecordCount();
        ZQApp().SetStatusBarText(QString());
        g->setFocus();
        g->Select(colItem, 0);
        settle();
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        EXPECT_EQ(g->GetRecordCount(), rows) << told();
        EXPECT_EQ(s(g->GetData(colItem, 0).trimmed()), s(kTherm)) << told();
        EXPECT_EQ(MoneyValue(g->GetData(colQty, 0), ZQApp().QtyPoint), qty) << told();
        EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes(QStringLiteral("SERIAL_LINE_KEPT"))))
            << "Ctrl+Delete did nothing and said nothing; " << told();
    }
};

} // namespace

TEST_P(SerialLineDeleteWindows, CtrlDeleteOnASaleLineOfASerialItemKeepsItAndSaysToEmptyTheItemCode)
{
    using B = CBILLFrmBilling;
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002")}).isEmpty()) << told();
    QString sale;
    auto* f = beginLine(kTherm, "PCS", "1", "350", sale);
    ASSERT_NE(f, nullptr) << told();
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    lineSerials(f, g, B::ColItem, {QStringLiteral("T-001")});
    ASSERT_TRUE(ui().Messages().isEmpty()) << told();

    expectCtrlDeleteKeepsLineAndSaysWhy(g, B::ColItem, B::ColQty, 1);
    if (HasFatalFailure())
        return;
    emptyItemCode(g, B::ColItem);
    if (HasFatalFailure())
        return;
    typeCell(g, B::ColItem, 0, kTherm);
    typeCell(g, B::ColQty, 0, QStringLiteral("1"));
    typeCell(g, B::ColPrice, 0, QStringLiteral("350"));
    lineSerials(f, g, B::ColItem, {QStringLiteral("T-002")});
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);

    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(sale)) << told();
    EXPECT_EQ(serial("T-001").substr(0, 6), "0|WH1|") << "the emptied line's unit stays in stock; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ? AND ItemCode = ?"), {sale, kTherm}), 1);
    EXPECT_EQ(pieces(kTherm), 1);
    expectPharmacySound("after the sale typed again");
}

// The goods receipt and the purchase (which takes its lines as the receipt
// does): the serial line typed, Ctrl+Delete, the line emptied and typed again.
TEST_P(SerialLineDeleteWindows, CtrlDeleteOnABuyingLineOfASerialItemKeepsItAndSaysToEmptyTheItemCode)
{
    using G = CPOFrmGoodsReceive;
    struct Road {
        const char* name;
        int command;
        bool taxInvoice;
        const char* typed[2];
        const char* kept;
    };
    for (const Road& r : {Road{"goods receipt", G::kCommand, false, {"T-101", "T-102"}, "T-103"},
                          Road{"purchase", CPOFrmPurchase::kCommand, true, {"T-201", "T-202"}, "T-203"}}) {
        SCOPED_TRACE(r.name);
        auto* f = open<Form>(r.command);
        ASSERT_NE(f, nullptr) << told();
        const QString no = drawNumber(f, G::IDC_DOCNO);
        typeInto(f, G::IDC_SUPPLIER, QStringLiteral("S1"));
        if (r.taxInvoice)
            typeSupplierTaxInvoice(f);
        CBInputListWnd* g = grid(f, G::IDC_GRID);
        typeCell(g, G::ColItem, 0, kTherm);
        typeCell(g, G::ColQty, 0, QStringLiteral("2"));
        typeCell(g, G::ColPrice, 0, QStringLiteral("200"));
        lineSerials(f, g, G::ColItem, {QString::fromLatin1(r.typed[0]), QString::fromLatin1(r.typed[1])});
        ASSERT_TRUE(ui().Messages().isEmpty()) << told();

        expectCtrlDeleteKeepsLineAndSaysWhy(g, G::ColItem, G::ColQty, 2);
        if (HasFatalFailure())
            return;
        emptyItemCode(g, G::ColItem);
        if (HasFatalFailure())
            return;
        typeCell(g, G::ColItem, 0, kTherm);
        typeCell(g, G::ColQty, 0, QStringLiteral("1"));
        typeCell(g, G::ColPrice, 0, QStringLiteral("200"));
        lineSerials(f, g, G::ColItem, {QString::fromLatin1(r.kept)});
        saveAndClose(QStringLiteral("ZQAPInvoice"), no);

        EXPECT_EQ(serial(r.kept), "0|WH1|") << told();
        EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("CtrlNo IN (?, ?)"),
                        {QString::fromLatin1(r.typed[0]), QString::fromLatin1(r.typed[1])}),
                  0)
            << "the emptied line's units were never received; " << told();
        expectPharmacySound(std::string("after the ") + r.name + " typed again");
    }
    EXPECT_EQ(pieces(kTherm), 2);
}

ZQ_INSTANTIATE_DB_TEST(SerialLineDeleteWindows);
