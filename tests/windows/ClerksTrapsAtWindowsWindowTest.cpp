// What a clerk of a service firm met at the real windows in a month's work:
// each window either does what the clerk expects or says why it does not.

#include "CARFrmZqArView.h"
#include "CBComboPopup.h"
#include "CICFrmItemMaster.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "CICItemFieldPages.h"
#include "SalesDayWindows.h"

#include <QTabWidget>

namespace {

class ClerksTrapsAtWindows : public SalesDayWindows {
protected:
    using R = CARFrmZQReceipt1View;
    using P = CARFrmZqpaybill1View;

    // The day's invoice of 10 (10,000.00 before VAT, 10,700.00 with it), kept; its number.
    QString keptInvoice()
    {
        openingStock();
        const QString no = invoice(QStringLiteral("10"));
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A receipt of the customer opened from the menu, its number drawn.
    R* openReceipt(QString& no)
    {
        auto* f = open<R>(33148);
        if (!f)
            return nullptr;
        no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        return f;
    }
    double owedOn(const QString& bill) { return billLeft(bill); }
    static std::string s(const QString& t) { return t.toStdString(); }
};

} // namespace

// The customer paid 10,400.00 of an invoice of 10,700.00 and withheld 300.00
// (3 % of 10,000.00): the first receipt took the money, the second takes the
// certificate alone. The clerk types 0.00 on the line (no money comes): the
// amount to receive falls to -300.00, as the receipt reckons it, and the
// status line says why; the line typed with what it settles, 300.00, leaves
// nothing to receive, and the receipt leaves the invoice paid.
TEST_P(ClerksTrapsAtWindows, AReceiptOfTheWithholdingAloneSaysWhyItsAmountFallsBelowNothing)
{
    const QString bill = keptInvoice();
    ASSERT_FALSE(HasFatalFailure());
    receipt({bill}, 0, [this] {
        typeCell(grid(qobject_cast<CBaseFormView*>(activeView()), R::IDC_GRID), R::ColPay, 0, QStringLiteral("10400"));
        answerCash(QStringLiteral("10400"));
    });
    close();
    ASSERT_EQ(owedOn(bill), 300) << told();

    QString no;
    auto* f = openReceipt(no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    typeCell(g, R::ColDocNo, 0, bill);
    ASSERT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("300.00")) << told();
    typeCell(g, R::ColPay, 0, QStringLiteral("0"));
    ui().Clear();
    answerWithholding(10000, false);
    key(Qt::Key_F6);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed(), QStringLiteral("-300.00")) << told();
    EXPECT_EQ(frame()->StatusBarText(),
              ZQRes(QStringLiteral("NET_BELOW_WITHHOLDING")).arg(QStringLiteral("-300.00"), QStringLiteral("300.00"), QStringLiteral("0.00")))
        << told();
    // Saved so, the receipt would pay the 300.00 out: refused at once with
    // why, no question of a missing amount and no money window, nothing kept.
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("RECEIPT_PAYS_OUT_WITHHOLDING"))
                                      .arg(QStringLiteral("-300.00"), QStringLiteral("300.00"), QStringLiteral("0.00")))
        << told();
    EXPECT_EQ(ui().Messages().size(), 1) << told();
    EXPECT_EQ(windowCount(), 1) << "no money window; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(owedOn(bill), 300) << told();

    typeCell(g, R::ColPay, 0, QStringLiteral("300"));
    EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed(), QStringLiteral("0.00")) << "nothing to receive; " << told();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(owedOn(bill), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(WTaxAmount) FROM ZQARWTaxList WHERE DocNo = ?"), {no}), 300) << told();
    close();
    expectSound("the withholding received alone");
}

// A number typed over a line that took a bill, and found nowhere: the line is
// emptied (the receipt finds its documents by the number on the line) and the
// message names the number typed and the line emptied; the bill typed again
// is taken and received.
TEST_P(ClerksTrapsAtWindows, AWrongNumberTypedOverATakenLineIsNamedWithTheLineItEmptied)
{
    const QString bill = keptInvoice();
    ASSERT_FALSE(HasFatalFailure());
    QString no;
    auto* f = openReceipt(no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    typeCell(g, R::ColDocNo, 0, bill);
    ASSERT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("10,700.00")) << told();
    ui().Clear();
    typeCell(g, R::ColDocNo, 0, QStringLiteral("IV-NONE"));
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("LINE_TYPED_OVER_NOT_FOUND")).arg(ZQRes(QStringLiteral("NO_LIST")), QStringLiteral("IV-NONE")).arg(1))
        << told();
    EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), QString()) << told();
    EXPECT_EQ(g->GetData(R::ColPay, 0).trimmed(), QString()) << told();

    typeCell(g, R::ColDocNo, 0, bill);
    ASSERT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("10,700.00")) << told();
    keepReceiptInCash(no, QStringLiteral("10700"));
    EXPECT_EQ(owedOn(bill), 0) << told();
    expectSound("the bill typed again and received");
}

// An invoice on a billing note is not in the receipt's list of credit sales
// (it is received through its note): the status line names it, and the note
// taken from the list of billing notes brings it.
TEST_P(ClerksTrapsAtWindows, TheReceiptsListOfSalesSaysWhichInvoicesAreOnBillingNotes)
{
    const QString bill = keptInvoice();
    ASSERT_FALSE(HasFatalFailure());
    const QString note = billingNote({bill});
    ASSERT_FALSE(note.isEmpty());
    QString no;
    auto* f = openReceipt(no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    const auto pick = [&](int entry, const QStringList& ticks) {
        QStringList shown;
        g->setFocus();
        g->Select(R::ColDocNo, g->GetRecordCount());
        settle();
        ui().Clear();
        answerPopup(entry);
        AnswerPicker(ui(), ticks, &shown);
        key(Qt::Key_F4);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        return shown;
    };
    EXPECT_EQ(pick(0, {}), QStringList()) << "the invoice is on its note";
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("RECEIPT_LIST_LEAVES_NOTES_BILLS")).arg(bill)) << told();
    EXPECT_EQ(g->GetRecordCount(), 0) << told();

    EXPECT_EQ(pick(4, {note}), QStringList{note}) << told();
    ASSERT_EQ(g->GetRecordCount(), 1) << told();
    EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
    keepReceiptInCash(no, QStringLiteral("10700"));
    EXPECT_EQ(owedOn(bill), 0) << told();
    EXPECT_EQ(noteLeft(note), 0) << told();
    expectSound("the note received");
}

// On a billing note the clerk stands on the first line's number and picks two
// open invoices from the list of credit sales (F4): the first goes into that
// line, its number into the cell being edited, the second after it. The cell
// left with Enter keeps the number (it showed empty and was emptied with it).
TEST_P(ClerksTrapsAtWindows, AnInvoicePickedIntoTheLineBeingEditedShowsItsNumberThere)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    QStringList bills;
    for (int i = 0; i < 2; ++i) {
        bills << invoice(QStringLiteral("1"));
        save("ZQArInvoice", bills.last());
        close();
    }
    auto* f = open<P>(33144);
    ASSERT_NE(f, nullptr);
    const QString note = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
    CBInputListWnd* g = grid(f, P::IDC_GRID);
    g->setFocus();
    g->Select(P::ColDocNo, 0);
    settle();
    key(Qt::Key_F2);
    ASSERT_TRUE(g->IsEditing()) << "the number cell is being edited";
    ui().Clear();
    answerPopup(0);
    AnswerPicker(ui(), bills);
    key(Qt::Key_F4);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ASSERT_EQ(g->GetRecordCount(), 2) << told();
    EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bills[0]) << told();
    EXPECT_EQ(g->GetData(P::ColDocNo, 1).trimmed(), bills[1]) << told();
    ASSERT_TRUE(g->IsEditing());
    EXPECT_EQ(g->GetControlData().trimmed(), bills[0]) << "the cell being edited shows the number it holds";
    key(Qt::Key_Return);
    EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bills[0]) << told();
    EXPECT_EQ(f->GetDlgItemText(P::IDC_TOTAL).trimmed(), QStringLiteral("2,140.00")) << told();
    save("ZQPaybill", note);
    close();
    EXPECT_EQ(count(QStringLiteral("ZQPaybillSub"), QStringLiteral("DocNo = ?"), {note}), 2) << told();
    EXPECT_EQ(noteLeft(note), 2140) << told();
    expectSound("the note of two invoices");
}

// Part of a number typed into the billing note's line, then the look-up key
// (F4): the kind list takes the focus as it opens, and the typed part is not
// looked up beside it (no message over the list); the invoice picked takes
// the line in place of the typed part.
TEST_P(ClerksTrapsAtWindows, APartNumberTypedBeforeTheKindListIsReplacedByThePickAndNotLookedUp)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const QString bill = invoice(QStringLiteral("1"));
    save("ZQArInvoice", bill);
    close();
    auto* f = open<P>(33144);
    ASSERT_NE(f, nullptr);
    const QString note = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
    CBInputListWnd* g = grid(f, P::IDC_GRID);
    g->setFocus();
    g->Select(P::ColDocNo, 0);
    settle();
    typeKeys(bill.left(4));
    ASSERT_TRUE(g->IsEditing());
    ui().Clear();
    // The list shown takes the focus from the cell being edited, as it does on screen.
    ui().AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->show();
        popup->activateWindow();
        popup->setFocus();
        settle();
        popup->Choose(0);
        popup->hide();
        return int(IDOK);
    });
    AnswerPicker(ui(), {bill});
    key(Qt::Key_F4);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    settle();
    if (g->IsEditing())
        key(Qt::Key_Return);
    EXPECT_EQ(g->GetRecordCount(), 1) << told();
    EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
    EXPECT_EQ(f->GetDlgItemText(P::IDC_TOTAL).trimmed(), QStringLiteral("1,070.00")) << told();
    save("ZQPaybill", note);
    close();
    EXPECT_EQ(count(QStringLiteral("ZQPaybillSub"), QStringLiteral("DocNo = ?"), {note}), 1) << told();
    expectSound("the note of the picked invoice");
}

// A service on the credit invoice: its line shows the name but no stock
// balance (nothing of it is kept), and from its code the cursor goes on to the
// quantity, past the warehouse and shelf it does not take. Sold, it moves no
// stock and the books agree.
TEST_P(ClerksTrapsAtWindows, AServiceLineShowsNoStockBalanceAndGoesOnToItsQuantity)
{
    exec(QStringLiteral("UPDATE ZQItem SET StockType = 1, DefSaleWHCode = '', DefSaleShelf = '' WHERE Code = ?"), {QString::fromLatin1(kItem)});
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    CBInputListWnd* g = grid(f);
    typeCell(g, B::ColItem, 0, QString::fromLatin1(kItem));
    EXPECT_EQ(g->GetSelectRow(), 0);
    EXPECT_EQ(g->GetSelectCol(), int(B::ColQty)) << "the cursor is on the quantity";
    const QString info = f->GetDlgItemText(B::IDC_INFO);
    EXPECT_TRUE(info.contains(QString::fromUtf8(kItemName)) || info.contains(QString::fromLatin1(kItemNameEn))) << s(info);
    EXPECT_FALSE(info.contains(ZQRes(QStringLiteral("BALANCE")))) << s(info);
    typeKeys(QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(g->GetData(B::ColQty, 0).trimmed(), QStringLiteral("2.00")) << told();
    EXPECT_FALSE(f->GetDlgItemText(B::IDC_INFO).contains(ZQRes(QStringLiteral("BALANCE"))));
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", no), 2140) << told();
    EXPECT_EQ(onHand(), 0) << "a service keeps no stock";
    expectSound("the service sold");
}

// A new customer card is a natural person, the first entry of its list, as
// the card empties: kept so, the status line says so and what to choose for a
// company; a company's card with juristic person chosen is kept so, and the
// status line says nothing of it.
TEST_P(ClerksTrapsAtWindows, ANewCustomerCardKeptAsANaturalPersonSaysWhatAnotherTypeTakes)
{
    using V = CARFrmZqArView;
    auto* f = open<CBaseFormView>(V::kCommand);
    ASSERT_NE(f, nullptr);
    const QString said = ZQRes(QStringLiteral("NEW_CUSTOMER_NATURAL_PERSON"));
    const struct {
        const char* code;
        int personType;
        bool told;
    } cards[] = {{"C-NEW", -1, true}, {"C-CO", 1, false}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ZQField(*f, V::IDC_PERSONTYPE)->GetComboIndex(), 0) << "a new card";
        typeInto(f, V::IDC_CODE, QString::fromLatin1(c.code));
        typeInto(f, V::IDC_NAME1, QStringLiteral("Bangna Pumps Co., Ltd."));
        typeInto(f, V::IDC_BILLADDRESS, QStringLiteral("12 Bangna-Trad Road"));
        if (c.personType >= 0)
            pickByMouse(ZQField(*f, V::IDC_PERSONTYPE), c.personType);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(scalar(QStringLiteral("SELECT PersonType FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(c.code)}).toInt(),
                  std::max(0, c.personType))
            << told();
        EXPECT_EQ(frame()->StatusBarText().contains(said), c.told) << s(frame()->StatusBarText());
        bar(ZQRecCmd::New);
    }
    close();
}

// On the item card "several units" chosen by the mouse leaves the cursor in
// the field, and the units page follows only when the field is left: the
// status line says so; left with Tab, the units page shows.
TEST_P(ClerksTrapsAtWindows, SeveralUnitsChosenByTheMouseSayTheUnitsPageFollowsOnLeavingTheField)
{
    using I = CICFrmItemMaster;
    using G = CICPageItemGeneral;
    auto* f = open<I>(20207);
    ASSERT_NE(f, nullptr);
    CBMergeEdit* unitType = ZQField(*f->General(), G::IDC_UNITTYPE);
    pickByMouse(unitType, 1);
    ASSERT_EQ(unitType->GetComboIndex(), 1);
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("UNITS_PAGE_ON_LEAVING"))) << told();
    EXPECT_NE(f->General()->Upper()->currentIndex(), int(I::TAB_UNITS)) << "the field is not left yet";
    key(Qt::Key_Tab);
    settle();
    EXPECT_EQ(f->General()->Upper()->currentIndex(), int(I::TAB_UNITS)) << told();
    ui().Answer(IDNO); // the new item is not kept
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// The count results show each line's unit, warehouse and shelf as a code and
// its name: each reads whole, the window wider where the main window has room.
TEST_P(ClerksTrapsAtWindows, TheCountResultsShowTheirWarehouseAndShelfWhole)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const QString wh = scalar(QStringLiteral("SELECT WHCode FROM ZQStkWarehouse WHERE ItemCode = ? AND Qty > 0"), {QString::fromLatin1(kItem)});
    ASSERT_FALSE(wh.isEmpty());
    exec(QStringLiteral("UPDATE ZQWarehouse SET Name = ? WHERE Code = ?"), {QStringLiteral("คลังสินค้าหลักสำนักงานใหญ่ บางนา"), wh});
    exec(QStringLiteral("UPDATE ZQShelf SET Name = ? WHERE WHCode = ?"), {QStringLiteral("ชั้นวางสินค้าที่หนึ่ง แถวหน้า"), wh});
    using C = CICFrmStockInspect;
    auto* f = open<C>(C::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, C::IDC_DOCNO, QStringLiteral("SC-01"));
    for (int id : {int(C::IDC_FROM_WH), int(C::IDC_TO_WH)})
        typeInto(f, id, wh);
    for (int id : {int(C::IDC_FROM_ITEM), int(C::IDC_TO_ITEM)})
        typeInto(f, id, QString::fromLatin1(kItem));
    click(f, C::IDC_PROCESS);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkInspectSub"), QStringLiteral("DocNo = 'SC-01'")), 1) << told();
    bar(ZQRecCmd::Close);
    using CR = CICFrmStockInspectResult;
    auto* r = open<CR>(33535);
    ASSERT_NE(r, nullptr);
    typeInto(r, CR::IDC_DOCNO, QStringLiteral("SC-01"), false);
    QTest::keyClick(r->GetDlgItem(CR::IDC_DOCNO), Qt::Key_Return);
    settle();
    CBInputListWnd* g = r->Grid();
    ASSERT_EQ(g->GetRecordCount(), 1) << told();
    for (int c : {int(CR::ColUnit), int(CR::ColWH), int(CR::ColShelf)}) {
        const QString text = g->GetData(c, 0);
        SCOPED_TRACE(s(text));
        ASSERT_FALSE(text.trimmed().isEmpty());
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(text)) << "the cell is cut";
        const int left = g->columnViewportPosition(c);
        EXPECT_TRUE(left >= 0 && left + g->columnWidth(c) <= g->viewport()->width()) << "the column is outside the grid";
    }
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

ZQ_INSTANTIATE_DB_TEST(ClerksTrapsAtWindows);
