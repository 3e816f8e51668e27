// A sales clerk's day on the sample company, every step through the main
// window: a quotation becomes a sales order, a dispatch order and a credit
// invoice; an invoice beyond the customer's credit is refused; goods come
// back on a credit note; the debts are billed and received half by a
// post-dated cheque and half by transfer less withholding tax; the cheque is
// deposited and cleared, another one comes back unpaid; a document is
// cancelled. After every step the figures are those worked out by hand below
// and every balance the engines keep agrees with its rebuild; each document
// is printed once and its Thai text read back.
//
// By hand: the customer C0001 (credit 50,000, 30 days) buys item DAY-1 sold
// at 1,000, of which 20 came in at 600.
//   quotation 10 less 5%          9,500.00 + VAT 665.00 = 10,165.00
//   invoice of 8 from the order   7,600.00 + VAT 532.00 =  8,132.00, cost 4,800
//   credit note of 1                950.00 + VAT  66.50 =  1,016.50, cost 600
//   owed then                                              7,115.50
//   withholding tax 3% of 6,650.00 = 199.50; money 6,916.00: cheque 3,458.00, transfer 3,458.00

#include "SalesDayWindows.h"

TEST_P(SalesDayWindows, AQuotationBecomesAnOrderADispatchAndAnInvoiceThatIsReturnedBilledReceivedAndItsChequesFollowed)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());

    // --- the quotation: 10 units less 5% ---
    QString quotation;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), Q::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), Q::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), Q::ColDiscount, 0, QStringLiteral("5%"));
        save("ZQQuotation", quotation);
        EXPECT_EQ(amount("ZQQuotation", "BeforeTaxAmount", quotation), 9500);
        EXPECT_EQ(amount("ZQQuotation", "TaxAmount", quotation), 665);
        EXPECT_EQ(amount("ZQQuotation", "TotalAmount", quotation), 10165);
        expectPrinted(quotation, {QString::fromLatin1(kItemNameEn), QStringLiteral("10,165.00")});
        // The customer accepted it (the form's default answer); it is confirmed with Shift+F5.
        EXPECT_EQ(amount("ZQQuotation", "AssertStatus", quotation), 1);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        key(Qt::Key_F5, Qt::ShiftModifier);
        EXPECT_EQ(amount("ZQQuotation", "IsConfirm", quotation), 1) << told();
        close();
        expectSound("the quotation");
    }

    // --- the sales order takes the quotation ---
    QString order;
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {quotation});
        click(f, O::IDC_QUOTATIONS);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        save("ZQSaleOrder", order);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 10);
        EXPECT_EQ(amount("ZQSaleOrder", "TotalAmount", order), 10165);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQQuotationSub WHERE DocNo = ?"), {quotation}), 0)
            << "the quotation is taken in full";
        // The order names its customer where its form asks for the name.
        ZQDayWindowTest::expectPrinted(order, {QString::fromLatin1(kItemNameEn), QString::fromLatin1(kCustomerNameEn)});
        close();
        expectSound("the sales order");
    }

    // --- the dispatch order of 8 of the order's 10 ---
    QString dispatch;
    {
        SCOPED_TRACE("dispatch order");
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        dispatch = drawNumber(f, 1023, QStringLiteral("DO"));
        typeInto(f, 1027, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {order});
        click(f, D::IDC_IMPORT);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        typeCell(grid(f), D::ColQty, 0, QStringLiteral("8"));
        save("ZQDeliveryOrder", dispatch);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQDeliveryOrderSub WHERE DocNo = ?"), {dispatch}), 8);
        expectPrinted(dispatch, {QString::fromLatin1(kItemNameEn)});
        close();
        expectSound("the dispatch order");
        EXPECT_EQ(onHand(), 20) << "a dispatch order moves no stock";
    }

    // --- the credit invoice of the dispatch: 8 units ---
    QString first;
    {
        SCOPED_TRACE("first invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        first = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {dispatch});
        key(Qt::Key_F6, Qt::ShiftModifier);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(grid(f)->GetData(B::ColQty, 0).trimmed().toDouble(), 8);
        save("ZQArInvoice", first);
        EXPECT_EQ(amount("ZQArInvoice", "BillType", first), 1) << "sold on credit";
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", first), 7600);
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", first), 532);
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", first), 8132);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = ?"), {first}),
                  QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy/MM/dd")))
            << "due in the customer's 30 days";
        expectPrinted(first, {QString::fromLatin1(kItemNameEn), QStringLiteral("8,132.00")});
        close();
        expectSound("the first invoice");
        EXPECT_EQ(onHand(), 12);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 2) << "the order's remainder";
        EXPECT_EQ(owed(), 8132);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ?"), {kItem}), 7200) << "12 left at 600";
        // Receivable, sales and output VAT; the cost of the 8 units out of stock.
        EXPECT_EQ(voucher(first), (QStringList{"1130 8132.00", "1150 -4800.00", "2160 -532.00", "4100 -7600.00", "5100 4800.00"}));
    }

    // --- a second invoice beyond the credit left (50,000 less 8,132) is refused ---
    {
        SCOPED_TRACE("invoice beyond the credit");
        const QString no = invoice(QStringLiteral("12"), QStringLiteral("4000"));
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("CREDIT_ARCODE_OVER")))) << told();
        EXPECT_EQ(windowCount(), 1) << "the invoice stays on screen to be changed";
        ui().Answer(IDNO);
        close();
        expectSound("the refused invoice");
        EXPECT_EQ(onHand(), 12);
        EXPECT_EQ(owed(), 8132);
    }

    // --- a credit note: one unit of the first invoice comes back ---
    QString credit;
    {
        SCOPED_TRACE("credit note");
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        credit = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, first);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQCreditNote", credit);
        EXPECT_EQ(amount("ZQCreditNote", "SumOfItemAmount", credit), 950) << "credited at the invoice's price less its 5%";
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", credit), 1016.5) << told();
        expectPrinted(credit, {QString::fromLatin1(kItemNameEn), QStringLiteral("1,016.50")});
        close();
        expectSound("the credit note");
        EXPECT_EQ(onHand(), 13);
        EXPECT_EQ(owed(), 7115.5);
        EXPECT_EQ(voucher(credit), (QStringList{"1130 -1016.50", "1150 600.00", "2160 66.50", "4100 950.00", "5100 -600.00"}));
    }

    // --- the billing note of the invoice and the credit note ---
    {
        SCOPED_TRACE("billing note");
        using P = CARFrmZqpaybill1View;
        auto* f = open<P>(33144);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, P::IDC_GRID), 0, 0, first);
        typeCell(grid(f, P::IDC_GRID), 0, 1, credit);
        save("ZQPaybill", no);
        EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", no), 8132) << told();
        EXPECT_EQ(amount("ZQPaybill", "SumOfCreditNote", no), 1016.5);
        expectPrinted(no, {first});
        close();
        expectSound("the billing note");
        EXPECT_EQ(owed(), 7115.5) << "a billing note moves no debt";
    }

    // --- the receipt: 3% withheld, half by a post-dated cheque, half by transfer ---
    const QString cheque = QStringLiteral("5500001");
    const QDate due = QDate::currentDate().addDays(20);
    {
        SCOPED_TRACE("receipt");
        const double bookBefore = bookBalance(QString::fromLatin1(kBook));
        const QString no = receipt({first, credit}, 6650, [&] { answerMoney(cheque, due, 3458, 3458); });
        EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 199.5) << told();
        expectPrinted(no, {first, QStringLiteral("7,115.50")});
        close();
        expectSound("the receipt");
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(chequeState(cheque), ZQChqIn::OnHand);
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), bookBefore + 3458) << "the transfer";
        EXPECT_EQ(voucher(no), (QStringList{"1120 3458.00", "1130 -7115.50", "1140 3458.00", "1180 199.50"}));
    }

    // --- the cheque deposited and cleared ---
    {
        SCOPED_TRACE("cheque deposited and cleared");
        const double bookBefore = bookBalance(QString::fromLatin1(kBook));
        const QString deposit = chequeStatus(33218, "ZQChqInDeposit", cheque);
        EXPECT_EQ(chequeState(cheque), ZQChqIn::Deposited) << told();
        close();
        // Cleared on its date, not before.
        const QString pass = chequeStatus(33219, "ZQChqInPass", cheque, due);
        EXPECT_EQ(chequeState(cheque), ZQChqIn::Cleared) << told();
        ZQDayWindowTest::expectPrinted(pass, {QStringLiteral("3,458.00")});
        close();
        expectSound("the cheque cleared");
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), bookBefore + 3458);
        EXPECT_EQ(voucher(pass), (QStringList{"1120 3458.00", "1140 -3458.00"}));
    }

    // --- a second sale paid by a cheque that the bank returns: the customer owes it again ---
    {
        SCOPED_TRACE("returned cheque");
        const QString no = invoice(QStringLiteral("2"));
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(owed(), 2140);
        const QString bounced = QStringLiteral("5500002");
        receipt({no}, 0, [&] { answerMoney(bounced, QDate::currentDate(), 2140, 0); });
        close();
        EXPECT_EQ(owed(), 0);
        chequeStatus(33218, "ZQChqInDeposit", bounced);
        close();
        chequeStatus(33219, "ZQChqInPass", bounced);
        close();
        const double bookBefore = bookBalance(QString::fromLatin1(kBook));
        const QString back = chequeStatus(33489, "ZQChqInReturn", bounced);
        EXPECT_EQ(chequeState(bounced), ZQChqIn::Returned) << told();
        ZQDayWindowTest::expectPrinted(back, {bounced, QStringLiteral("2,140.00")});
        close();
        expectSound("the returned cheque");
        EXPECT_EQ(number(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = ?"), {kCustomer}), 2140) << "owed as a returned cheque";
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), bookBefore - 2140) << "the money leaves the bank book";
        EXPECT_EQ(onHand(), 11);
        EXPECT_EQ(voucher(back), (QStringList{"1120 -2140.00", "1130 2140.00"})) << "the receivable back, out of the bank";
    }

    // --- an invoice cancelled: its stock, debt and voucher are undone ---
    {
        SCOPED_TRACE("cancelled invoice");
        const QString no = invoice(QStringLiteral("3"));
        save("ZQArInvoice", no);
        ZQConsumeStockQueue(db());
        EXPECT_EQ(onHand(), 8);
        EXPECT_EQ(owed(), 3210);
        EXPECT_FALSE(voucher(no).isEmpty());
        find(no);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        close();
        expectSound("the cancelled invoice");
        EXPECT_EQ(onHand(), 11);
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(voucher(no), QStringList()) << "the voucher of a cancelled invoice moves nothing";
    }
}

// Posted at once, a voucher that does not balance is never stored: a credit
// sale whose format lost the credit of the goods' cost (the cost the stock
// engine gives them), and a cheque cleared where its format lost the cheque's
// side. Each save is refused with the reason and nothing of the document is
// kept: no invoice, no debt and the goods on hand; no clearing, the cheque
// still deposited and the bank book as it was. With the line back the same
// document, still on screen, saves with its balanced voucher.
TEST_P(SalesDayWindows, ASaleOrAClearedChequeWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const QString cheque = QStringLiteral("5500009");
    const QString line = QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ");
    const UnbalancedCase cases[] = {
        {"a credit sale at the engine's cost", "ZQArInvoice", QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'SLR01' AND LineNumber = 6"),
         line + QStringLiteral("('SLR01', 6, '1150', 1, 11)"), [&] { return invoice(QStringLiteral("2")); },
         {"1130 2140.00", "1150 -1200.00", "2160 -140.00", "4100 -2000.00", "5100 1200.00"}},
        {"a deposited cheque cleared", "ZQChqInPass", QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CQP01' AND LineNumber = 3"),
         line + QStringLiteral("('CQP01', 3, '1140', 1, 2)"),
         [&] {
             // The sale just kept, received by a cheque that is banked.
             const QString sale = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQArInvoice"));
             receipt({sale}, 0, [&] { answerMoney(cheque, QDate::currentDate(), 2140, 0); });
             close();
             chequeStatus(33218, "ZQChqInDeposit", cheque);
             close();
             EXPECT_EQ(chequeState(cheque), ZQChqIn::Deposited) << told();
             return chequeStatus(33219, "ZQChqInPass", cheque, QDate::currentDate(), false);
         },
         {"1120 2140.00", "1140 -2140.00"}},
    };
    for (const UnbalancedCase& c : cases)
        expectRefusedUntilMended(c, [&] {
            const double owes = owed(), held = onHand(), banked = bookBalance(QString::fromLatin1(kBook));
            const int state = chequeState(cheque);
            return [=, this] {
                EXPECT_EQ(owed(), owes);
                EXPECT_EQ(onHand(), held);
                EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), banked);
                EXPECT_EQ(chequeState(cheque), state);
            };
        });
    EXPECT_EQ(chequeState(cheque), ZQChqIn::Cleared);
    EXPECT_EQ(onHand(), 18);
}

// Where a processing service holds the company, it costs a sale's goods after
// the save and then posts the queue. The sale is valued at its save all the
// same: without the VAT line of its format it would not balance, costs or no
// costs, and is refused. Saved with the line back, it waits in the posting
// queue with no voucher, rather than with one short of its cost of goods,
// until the service's pass: then its voucher is built once, with the cost.
TEST_P(SalesDayWindows, ASaleWhoseGoodsTheServiceCostsWaitsForItsCostBeforeItsVoucher)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    CQDataSource service;
    ASSERT_TRUE(service.Connect(db().Params())) << service.GetLastError().toStdString();
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(service));

    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'SLR01' AND LineNumber = 4"));
    const QString no = invoice(QStringLiteral("2"));
    ASSERT_FALSE(no.isEmpty()) << told();
    expectVoucherRefused("ZQArInvoice", no);
    EXPECT_EQ(onHand(), 20);

    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('SLR01', 4, '2160', 1, 3)"));
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << "a voucher before its cost";
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {no}), 0);
    close();

    // The service's pass: the goods costed, then the queue posted.
    EXPECT_GT(ZQConsumeStockQueue(service), 0);
    EXPECT_EQ(ZQProcessWaitingQueue(service).posted, 1);
    lock.Release();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_EQ(voucher(no), QStringList({"1130 2140.00", "1150 -1200.00", "2160 -140.00", "4100 -2000.00", "5100 1200.00"}));
    EXPECT_EQ(onHand(), 18);
    expectSound("after the service's pass");
}

// A sale that posts at once is written with its voucher in its own unit of
// work and is never queued to be taken out of the queue again: the unit only
// takes out a row that an earlier save may have left. One whose voucher is
// left out (its format lost its book) waits in the posting queue, queued in
// the same unit, and is posted from there once the format is mended.
TEST_P(SalesDayWindows, ASalePostedWithItsSaveIsNotQueuedAndOneLeftOutWaitsInTheQueue)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList voucherOfTwo{"1130 2140.00", "1150 -1200.00", "2160 -140.00", "4100 -2000.00", "5100 1200.00"};
    // The statements of a save that name the posting queue, by their first word.
    const auto queueStatements = [this](const QString& no) {
        ZQLogStatements(db(), true);
        save("ZQArInvoice", no);
        QStringList out;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db()))
            for (const QString& one : st.sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (one.contains(QLatin1String("ZQGLPostque"), Qt::CaseInsensitive))
                    out << one.simplified().section(QLatin1Char(' '), 0, 0).toUpper();
        ZQLogStatements(db(), false);
        close();
        return out;
    };
    const QString posted = invoice(QStringLiteral("2"));
    ASSERT_FALSE(posted.isEmpty()) << told();
    EXPECT_EQ(queueStatements(posted), QStringList{"DELETE"});
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_EQ(voucher(posted), voucherOfTwo) << told();
    expectSound("a sale posted with its save");

    const QString book = scalar(QStringLiteral("SELECT GLBookCode FROM ZQGLFormat WHERE Code = 'SLR01'"));
    ASSERT_FALSE(book.isEmpty());
    exec(QStringLiteral("UPDATE ZQGLFormat SET GLBookCode = NULL WHERE Code = 'SLR01'"));
    const QString leftOut = invoice(QStringLiteral("2"));
    ASSERT_FALSE(leftOut.isEmpty()) << told();
    queueStatements(leftOut);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {leftOut}), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {leftOut}), 0);
    exec(QStringLiteral("UPDATE ZQGLFormat SET GLBookCode = ? WHERE Code = 'SLR01'"), {book});
    EXPECT_EQ(ZQProcessWaitingQueue(db()).posted, 1);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_EQ(voucher(leftOut), voucherOfTwo);
    expectSound("a sale left out, posted from the queue");
}

// On the server the costing writes a sold line's cost beside the line in its
// own page, not as a new row with an entry in every index of the line table:
// the line tables leave room on their pages for it. An invoice of more lines
// than one page holds, each line costed at 600, its item's state after its
// last costing forgotten (as the lock of costs leaves it), so that the sale
// writes its lines without their costs and the costing writes each.
TEST_P(SalesDayWindows, TheCostsOfASaleOfManyLinesAreWrittenInTheirPagesOnTheServer)
{
    if (!db().Dialect().IsPostgreSQL())
        GTEST_SKIP() << "the file database keeps no room on its pages";
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    // The server's counters of the line table are the database's since it was
    // made, and a test's company may come from a pool of databases others used:
    // what this sale adds is what counts.
    const auto updates = [this] {
        exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
        exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return std::pair{number(QStringLiteral("SELECT n_tup_upd FROM pg_stat_user_tables WHERE relid = CAST('zqarinvoicesub' AS regclass)")),
                         number(QStringLiteral("SELECT n_tup_hot_upd FROM pg_stat_user_tables WHERE relid = CAST('zqarinvoicesub' AS regclass)"))};
    };
    ASSERT_TRUE(ZQForgetStockRunningStates(db()));
    const auto [updatedBefore, inPlaceBefore] = updates();
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_TRUE(f);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    // The 20 on hand, one a line.
    constexpr int lines = 20;
    for (int row = 0; row < lines; ++row) {
        typeCell(grid(f), B::ColItem, row, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, row, QStringLiteral("1"));
    }
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE DocNo = ? AND SumOfCost = 600"), {no}), lines) << told();
    const auto [updatedAfter, inPlaceAfter] = updates();
    const double updated = updatedAfter - updatedBefore, inPlace = inPlaceAfter - inPlaceBefore;
    EXPECT_GE(updated, lines);
    EXPECT_EQ(inPlace, updated) << "line costs written anew, with their index entries";
    expectSound("after the sale of many lines");
}

// Item codes may hold any sign a clerk types: the inch sign of a screen's
// size, a comma, a backslash, braces. Four such items, 10 of each on hand at
// their own costs, sold on one invoice of a line each and then on a second:
// each line goes out at its item's cost, each item's stock falls by what
// was sold, and every balance is what a rebuild gives (on the server the
// costing names the items it reads as one list in one value, in which
// those signs mean something).
TEST_P(SalesDayWindows, ItemsWhoseCodesHoldQuotesCommasBackslashesOrBracesAreCostedTogether)
{
    const QStringList codes = {QStringLiteral("TV-32\""), QStringLiteral("BOLT,M8"), QStringLiteral("PIPE\\2"), QStringLiteral("{KIT}")};
    for (int i = 0; i < codes.size(); ++i) {
        AddDayItem(db(), codes[i].toLatin1().constData(), "สินค้า", "Goods", 1000, 100 * (i + 1));
        ASSERT_FALSE(HasFatalFailure());
        ZQDayWindowTest::openingStock(codes[i], 10, 100 * (i + 1));
        ASSERT_FALSE(HasFatalFailure());
    }
    using B = CBILLFrmBilling;
    for (const QString& qty : {QStringLiteral("2"), QStringLiteral("3")}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("sold %1 of each").arg(qty)));
        auto* f = open<B>(B::kCommand);
        ASSERT_TRUE(f);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        for (int row = 0; row < codes.size(); ++row) {
            typeCell(grid(f), B::ColItem, row, codes[row]);
            typeCell(grid(f), B::ColQty, row, qty);
        }
        save("ZQArInvoice", no);
        close();
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ? AND ItemCode = ?"), {no, codes[i]}),
                      qty.toDouble() * 100 * (i + 1))
                << qPrintable(codes[i]) << " " << told();
    }
    for (const QString& code : codes)
        EXPECT_EQ(ZQDayWindowTest::onHand(code), 5) << qPrintable(code);
    expectSound("after the sales of the items");
}

// The costing rewrites the sold item's stock figures on its row in ZQItem,
// whose nine indexes (four of them text indexes of the find lists) hold none
// of them: on the server the new version stays in the row's page and no
// index is written. The item's page is filled first with other items, as a
// company of many items has it (what earlier versions of its row left on the
// page cleared away first, as the server's own vacuum does).
TEST_P(SalesDayWindows, TheStockFiguresOfASoldItemAreRewrittenInItsPageOnTheServer)
{
    if (!db().Dialect().IsPostgreSQL())
        GTEST_SKIP() << "the file database keeps no room on its pages";
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("VACUUM ZQItem"));
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockQty, Amount, AverageCost) "
                        "SELECT 'FILL-' || CAST(g AS TEXT), 'x', 'y', 0, 0, 0 FROM generate_series(1, 300) g"));
    const auto figures = [this](const char* column) {
        exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
        return number(QStringLiteral("SELECT %1 FROM pg_stat_user_tables WHERE relid = CAST('zqitem' AS regclass)").arg(QLatin1String(column)));
    };
    const double updatedBefore = figures("n_tup_upd"), inPlaceBefore = figures("n_tup_hot_upd");
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_TRUE(f);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(onHand(), 18) << told();
    const double updated = figures("n_tup_upd") - updatedBefore, inPlace = figures("n_tup_hot_upd") - inPlaceBefore;
    EXPECT_GE(updated, 1) << "the item's figures were not written";
    EXPECT_EQ(inPlace, updated) << "the item's row written anew, with its index entries";
    expectSound("after the sale");
}

// The receivables account moves with the customers' debts: a credit invoice of
// 4 (4,280.00), half of it received by transfer, then a credit note of one
// unit (1,070.00), each posted at once with its save. A note ticked as one
// that leaves the customer's debt alone, with no money paid back, has nothing
// to credit in place of the receivable: the tick is refused at once with the
// reason. Taken off the debt, it takes the same off the
// receivables account 1130, which then holds what the customer owes.
TEST_P(SalesDayWindows, TheReceivablesAccountMovesWithTheCustomersDebtOnEveryDocument)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const auto receivables = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '1130'"));
    };
    const QString bill = invoice(QStringLiteral("4"));
    save("ZQArInvoice", bill);
    close();
    EXPECT_EQ(owed(), 4280);

    {
        SCOPED_TRACE("half received");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, bill);
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("2140"));
        ZQDayWindowTest::answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QString(), QDate::currentDate(), 0,
                                      QString::fromLatin1(kBook), 2140});
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(owed(), 2140) << told();
        expectSound("half received");
    }

    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString credit = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    {
        SCOPED_TRACE("the debt left alone, nothing paid back");
        ui().Clear();
        click(f, N::IDC_NOREFRETURN);
        EXPECT_FALSE(f->GetDlgItemT<QCheckBox>(N::IDC_NOREFRETURN)->isChecked());
        EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 0) << told();
        EXPECT_EQ(owed(), 2140);
        EXPECT_EQ(receivables(), 2140);
        ui().Clear();
    }
    {
        SCOPED_TRACE("taken off the debt");
        save("ZQCreditNote", credit);
        close();
        EXPECT_EQ(owed(), 1070) << told();
        EXPECT_EQ(receivables(), 1070);
        EXPECT_EQ(voucher(credit), (QStringList{"1130 -1070.00", "1150 600.00", "2160 70.00", "4100 1000.00", "5100 -600.00"}));
        expectSound("the note");
    }
}

// A deposit given back on a deposit credit note is set against the customer:
// the deposit is used up, the note takes its amount off the customer's debt,
// and its voucher moves the deposits received and the receivables account
// by as much. The deposit of 1,000.00 charged 70.00 VAT on top under its tax
// invoice: the customer paid 1,070.00, all of it given back.
TEST_P(SalesDayWindows, ADepositCreditNoteSetsTheDepositAgainstTheCustomersDebtAndTheReceivablesAccount)
{
    const auto receivables = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '1130'"));
    };
    QString deposit;
    {
        SCOPED_TRACE("the deposit received");
        deposit = receiveDeposit();
        ASSERT_FALSE(deposit.isEmpty());
        EXPECT_EQ(owed(), 0) << "a deposit is no debt";
        EXPECT_EQ(receivables(), 0);
        expectSound("the deposit");
    }
    using N = ZQNoteForm;
    auto* f = beginDepositNote(deposit);
    ASSERT_NE(f, nullptr);
    const QString credit = f->GetDlgItemText(N::IDC_DOCNO);
    // What is left of the deposit with the VAT it charged, given back whole.
    ASSERT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), QStringLiteral("1,070.00")) << told();
    save("ZQCreditNote", credit);
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 0);
    EXPECT_EQ(owed(), -1070) << told();
    EXPECT_EQ(receivables(), -1070);
    EXPECT_EQ(voucher(credit), (QStringList{"1130 -1070.00", "2150 1000.00", "2160 70.00"}));
    expectSound("the deposit credit note");
}

// A deposit credit note takes back only the VAT its deposit charged: a deposit
// taken without a tax invoice, or zero-rated, charged none, and the note gives
// it back whole before VAT (one without a tax invoice on a note without a tax
// number); one whose amount included its VAT gives that VAT back.
TEST_P(SalesDayWindows, ADepositCreditNoteTakesBackOnlyTheVatItsDepositCharged)
{
    struct Case {
        const char* name;
        int taxType;   // of the deposit: 0 VAT on top, 1 VAT included, 2 zero-rated
        bool taxNo;    // the deposit kept its tax invoice number
        const char* amount;
        const char* credited;
        double beforeTax, vat;
        double recorded;   // the value on the note's tax record, before VAT or zero-rated; -1 for no record
        QStringList voucher;
    };
    const Case cases[] = {
        {"VAT on top, no tax invoice", 0, false, "1000", "1,000.00", 1000, 0, -1, {"1130 -1000.00", "2150 1000.00"}},
        {"VAT included, no tax invoice", 1, false, "1070", "1,070.00", 1070, 0, -1, {"1130 -1070.00", "2150 1070.00"}},
        {"zero-rated under a tax invoice", 2, true, "1000", "1,000.00", 1000, 0, 1000, {"1130 -1000.00", "2150 1000.00"}},
        {"VAT included under a tax invoice", 1, true, "1070", "1,070.00", 1000, 70, 1000,
         {"1130 -1070.00", "2150 1000.00", "2160 70.00"}},
    };
    double owes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deposit = receiveDeposit(c.taxNo ? std::nullopt : std::optional<QString>(QString()), c.taxType,
                                               QString::fromLatin1(c.amount));
        expectSound(std::string(c.name) + ", the deposit");
        using N = ZQNoteForm;
        auto* f = beginDepositNote(deposit, c.taxNo);
        ASSERT_NE(f, nullptr);
        const QString credit = f->GetDlgItemText(N::IDC_DOCNO);
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), QString::fromLatin1(c.credited)) << told();
        save("ZQCreditNote", credit);
        close();
        owes -= MoneyValue(QString::fromLatin1(c.credited), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT SumOfBeforeTax FROM ZQCreditNote WHERE DocNo = ?"), {credit}), c.beforeTax);
        EXPECT_EQ(number(QStringLiteral("SELECT SumOfTaxAmount FROM ZQCreditNote WHERE DocNo = ?"), {credit}), c.vat);
        // Its tax invoice holds the VAT given back and the value it was charged on;
        // a note of deposits that were charged none keeps no tax record.
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND SaveFrom = 5"), {credit}), c.recorded < 0 ? 0 : 1);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(BeforeTaxAmount + ZeroTaxAmount), 0) FROM ZQOutputTax"
                                        " WHERE DocNo = ? AND SaveFrom = 5"),
                         {credit}),
                  qMax(0.0, c.recorded));
        EXPECT_EQ(owed(), owes) << told();
        EXPECT_EQ(voucher(credit), c.voucher);
        expectSound(std::string(c.name) + ", the note");
    }
}

// A deposit kept with its tax invoice is given back on a note with a tax
// number, whose tax record reverses its VAT; one kept without, on a note
// without. The note's list offers only the deposits that go with its tax
// number and the status line names the others; one of them typed, or a
// tax number emptied after, is refused saying why. The VAT added on top of a
// deposit comes back only with the note's tax number: emptied or given again,
// the line follows, a part given back staying that part.
TEST_P(SalesDayWindows, ADepositIsGivenBackOnANoteWhoseTaxNumberGoesWithItsTaxInvoice)
{
    const QString taxed = receiveDeposit();   // 1,000.00 and 70.00 VAT on top, under its tax invoice
    const QString untaxed = receiveDeposit(QString());
    ASSERT_FALSE(taxed.isEmpty() || untaxed.isEmpty());
    expectSound("the deposits");
    using N = ZQNoteForm;
    // F4 in the number cell opens the list of the deposits the note may give back; the one named is ticked.
    const auto pickDeposits = [&](N* f, const QString& tick, QStringList* offered) {
        AnswerPicker(ui(), {tick}, offered);
        f->InvoiceGrid()->setFocus();
        f->InvoiceGrid()->Select(N::InvNo, 0);
        settle();
        key(Qt::Key_F4);
    };
    const auto line = [](N* f, int row = 0) { return f->InvoiceGrid()->GetData(N::InvDiff, row).trimmed(); };
    const auto left = [this](const QString& deposit) {
        return number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
    };
    const auto statusLine = [this] { return frame()->StatusBarText(); };

    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString first = drawNumber(f, N::IDC_DOCNO);
    ASSERT_FALSE(f->GetDlgItemText(N::IDC_TAXNO).trimmed().isEmpty()) << "the note's tax number is proposed";
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    click(f, N::IDC_DEPOSITNOTE);
    ASSERT_TRUE(f->CreditsDeposits());
    {
        SCOPED_TRACE("a note with a tax number");
        QStringList offered;
        pickDeposits(f, taxed, &offered);
        EXPECT_EQ(offered, QStringList{taxed}) << told();
        EXPECT_TRUE(statusLine().contains(untaxed)) << statusLine().toStdString();
        EXPECT_EQ(statusLine(), ZQRes(QStringLiteral("NOTE_DEPOSIT_WITHOUT_TAXINVOICE")).arg(untaxed));
        ASSERT_EQ(line(f), QStringLiteral("1,070.00")) << told();
        ui().Clear();
        typeCell(f->InvoiceGrid(), N::InvNo, 1, untaxed);
        EXPECT_TRUE(f->InvoiceGrid()->GetData(N::InvNo, 1).trimmed().isEmpty()) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_WITHOUT_TAXINVOICE")).arg(untaxed))) << told();
    }
    {
        SCOPED_TRACE("the note made zero-rated and back");
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(N::IDC_TAXTYPE), 2);
        EXPECT_EQ(line(f), QStringLiteral("1,000.00")) << "a zero-rated note adds no VAT";
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(N::IDC_TAXTYPE), 0);
        EXPECT_EQ(line(f), QStringLiteral("1,070.00"));
    }
    {
        SCOPED_TRACE("half given back, the tax number emptied and given again");
        typeCell(f->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("535"));
        typeInto(f, N::IDC_TAXNO, QString());
        EXPECT_EQ(line(f), QStringLiteral("500.00")) << "no VAT comes back without a tax number";
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {first}), 0) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_WITH_TAXINVOICE")).arg(taxed))) << told();
        EXPECT_EQ(left(taxed), 1000);
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + first);
        EXPECT_EQ(line(f), QStringLiteral("535.00"));
        EXPECT_EQ(f->SumOfTaxAmount, 35);
        save("ZQCreditNote", first);
        close();
        EXPECT_EQ(left(taxed), 500) << told();
        EXPECT_EQ(owed(), -535);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ? AND TaxNo = ?"),
                         {first, QStringLiteral("CN-") + first}),
                  35);
        EXPECT_EQ(voucher(first), (QStringList{"1130 -535.00", "2150 500.00", "2160 35.00"}));
        expectSound("the note of the deposit with its tax invoice");
    }
    {
        SCOPED_TRACE("a note without a tax number");
        f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString second = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        click(f, N::IDC_DEPOSITNOTE);
        typeInto(f, N::IDC_TAXNO, QString());
        QStringList offered;
        pickDeposits(f, untaxed, &offered);
        EXPECT_EQ(offered, QStringList{untaxed}) << told();
        // The other deposit was named on the first note: given back there, it is offered to none.
        EXPECT_TRUE(statusLine().isEmpty()) << statusLine().toStdString();
        EXPECT_EQ(line(f), QStringLiteral("1,000.00")) << told();
        save("ZQCreditNote", second);
        close();
        EXPECT_EQ(left(untaxed), 0) << told();
        EXPECT_EQ(owed(), -1535);
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {second}), 0) << "no VAT given back, no record";
        EXPECT_EQ(voucher(second), (QStringList{"1130 -1000.00", "2150 1000.00"}));
        expectSound("the note of the deposit without one");
    }
}

// A deposit credit note sets the deposit against the customer's debt and holds
// no money of its own: ticked also to leave the debt alone, it would have
// nothing to set in the debt's place and its voucher could not balance. The
// tick is refused at once, saying why; the note is then saved as a deposit
// credit note.
TEST_P(SalesDayWindows, ADepositCreditNoteIsNotAlsoTickedToLeaveTheDebtAlone)
{
    const QString deposit = receiveDeposit(std::nullopt, 1, QStringLiteral("1070"));
    using N = ZQNoteForm;
    auto* f = beginDepositNote(deposit);
    ASSERT_NE(f, nullptr);
    const QString credit = f->GetDlgItemText(N::IDC_DOCNO);
    auto* leaveAlone = f->GetDlgItemT<QCheckBox>(N::IDC_NOREFRETURN);
    ASSERT_TRUE(leaveAlone);
    ui().Clear();
    click(f, N::IDC_NOREFRETURN);
    EXPECT_FALSE(leaveAlone->isChecked());
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE")))) << told();
    ASSERT_TRUE(f->CreditsDeposits());
    ui().Clear();
    save("ZQCreditNote", credit);
    close();
    EXPECT_EQ(owed(), -1070) << told();
    EXPECT_EQ(voucher(credit), (QStringList{"1130 -1070.00", "2150 1000.00", "2160 70.00"}));
    expectSound("the deposit credit note");
}

// A deposit taken in baht with its tax invoice or without one, by a company
// that works in baht only or in several currencies, is offered to a later
// invoice of its customer (F8) and used there: its use is stored, it has
// nothing left, and the books agree.
TEST_P(SalesDayWindows, ADepositWithOrWithoutItsTaxInvoiceIsUsedOnALaterInvoice)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool taxed, currencies;
    } cases[] = {{"with its tax invoice", true, false},
                 {"without a tax invoice", false, false},
                 {"with its tax invoice, several currencies", true, true},
                 {"without a tax invoice, several currencies", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool taxed = c.taxed;
        exec(QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = ?"), {c.currencies ? 1 : 0});
        app().IsMultiCurrency = c.currencies ? 1 : 0;
        const QString deposit = receiveDeposit(taxed ? QStringLiteral("DT-%1").arg(c.currencies) : QString());
        ASSERT_FALSE(deposit.isEmpty());
        const double left = number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
        ASSERT_GT(left, 0);
        const QString bill = invoice(QStringLiteral("2"));
        ASSERT_FALSE(bill.isEmpty());
        QStringList offered;
        answerDepositUse(deposit, taxed, left, &offered);
        grid(qobject_cast<CBaseFormView*>(activeView()))->Select(CBILLFrmBilling::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(offered.contains(deposit)) << offered.join(QLatin1Char(',')).toStdString() << told();
        save("ZQArInvoice", bill);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DocNo = ? AND DepositNo = ?"),
                           {bill, deposit}),
                    left, 0.005)
            << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 0, 0.005);
        expectSound("the deposit used");
    }
    app().IsMultiCurrency = 0;
}

// A deposit used (F8) on an invoice of two units of the day's item, cash or
// credit: taken with its tax invoice, its VAT was charged then, and the invoice
// charges VAT on what is left after it; taken without one, the invoice charges
// VAT on the whole goods and the deposit comes off after VAT. Either way the
// customer owes (or pays in money) the goods with their VAT less the deposit,
// the voucher takes the deposit off the deposit account as the deposit put it
// there (before its own VAT), the tax record holds the VAT charged, and the
// deposit has nothing left. The invoice deleted or cancelled gives the deposit
// back whole.
//   VAT added, deposit 1,000 + its VAT 70: 2,000 - 1,000 = 1,000 + VAT 70 = 1,070
//   VAT added, deposit 1,000 without VAT:  2,000 + VAT 140 = 2,140 - 1,000 = 1,140
//   VAT included, deposit 1,070 with VAT:  2,140 - 1,070 = 1,070, of it VAT 70
//   VAT included, deposit 1,070 without:   2,140, of it VAT 140, - 1,070 = 1,070
TEST_P(SalesDayWindows, ADepositUsedOnAnInvoiceComesOffWhatIsOwedAndComesBackWithIt)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    const struct {
        const char* name;
        int saleType, taxType;
        bool taxed;
        const char* deposit; // typed before VAT (VAT added) or with it (VAT included)
        const char* price;
        double net, taxBase, vat, booked;
        bool cancel; // given back by cancelling the invoice, else by deleting it
    } cases[] = {
        {"credit, VAT added, deposit with its tax invoice", 1, 0, true, "1000", "1000", 1070, 1000, 70, 1000, false},
        {"credit, VAT added, deposit without a tax invoice", 1, 0, false, "1000", "1000", 1140, 2000, 140, 1000, true},
        {"credit, VAT included, deposit with its tax invoice", 1, 1, true, "1070", "1070", 1070, 1000, 70, 1000, true},
        {"credit, VAT included, deposit without a tax invoice", 1, 1, false, "1070", "1070", 1070, 2000, 140, 1070, false},
        {"cash, VAT added, deposit with its tax invoice", 0, 0, true, "1000", "1000", 1070, 1000, 70, 1000, true},
        {"cash, VAT included, deposit without a tax invoice", 0, 1, false, "1070", "1070", 1070, 2000, 140, 1070, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool credit = c.saleType == 1;
        const QString deposit = receiveDeposit(c.taxed ? std::nullopt : std::optional<QString>(QString()), c.taxType,
                                               QString::fromLatin1(c.deposit));
        ASSERT_FALSE(deposit.isEmpty());
        const double left = number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
        ASSERT_NEAR(left, QString::fromLatin1(c.deposit).toDouble(), 0.005) << told();
        const double owedBefore = owed();

        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), c.saleType);
        const QString bill = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), c.taxType);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(c.price));
        answerDepositUse(deposit, c.taxed, left);
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(f->GetDlgItemText(B::IDC_NET).trimmed(), MoneyType(c.net, 2)) << "what is left to pay, on screen; " << told();
        ui().Clear();
        if (!credit) {
            ZQDayWindowTest::answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QString(), QDate::currentDate(), 0,
                                          QString::fromLatin1(kBook), c.net});
            key(Qt::Key_F7);
        }
        save("ZQArInvoice", bill);
        close();

        EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", bill), c.net, 0.005) << told();
        EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), credit ? c.net : 0, 0.005);
        EXPECT_NEAR(amount("ZQArInvoice", "SumBankAmount", bill), credit ? 0 : c.net, 0.005) << "the money received is the rest";
        EXPECT_NEAR(owed() - owedBefore, credit ? c.net : 0, 0.005) << "the customer owes the rest only";
        EXPECT_NEAR(amount("ZQArInvoice", "TaxAmount", bill), c.vat, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(BeforeTaxAmount) FROM ZQOutputTax WHERE DocNo = ?"), {bill}), c.taxBase, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(TaxAmount) FROM ZQOutputTax WHERE DocNo = ?"), {bill}), c.vat, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 0, 0.005);
        QStringList lines;
        for (const QString& l : voucher(bill))
            if (l.startsWith(QLatin1String("1130 ")) || l.startsWith(QLatin1String("2150 ")) || l.startsWith(QLatin1String("2160 "))
                || l.startsWith(QLatin1String("4100 ")))
                lines << l;
        QStringList expected;
        if (credit)
            expected << QStringLiteral("1130 %1").arg(c.net, 0, 'f', 2);
        expected << QStringLiteral("2150 %1").arg(c.booked, 0, 'f', 2) << QStringLiteral("2160 %1").arg(-c.vat, 0, 'f', 2)
                 << QStringLiteral("4100 -2000.00");
        EXPECT_EQ(lines, expected) << told();
        expectSound("the deposit used");
        if (credit) {
            // A credit note naming the invoice reads it as it was raised: the
            // goods with their VAT, 2,140.00, whichever deposit came off it.
            using N = ZQNoteForm;
            auto* n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
            ASSERT_NE(n, nullptr);
            drawNumber(n, N::IDC_DOCNO);
            typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
            typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
            EXPECT_EQ(n->InvoiceGrid()->GetData(N::InvOld, 0).trimmed(), MoneyType(2140, 2)) << "the invoice as raised; " << told();
            ui().Answer(IDNO);
            close();
            ui().Clear();
        }

        // Given back: the deposit is whole again and the customer owes nothing of it.
        open<B>(B::kCommand);
        find(bill);
        if (c.cancel) {
            ui().AnswerText(QStringLiteral("YES"));
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {bill}), 1) << told();
        } else {
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
        }
        ui().Clear();
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), left, 0.005) << told();
        EXPECT_NEAR(owed(), owedBefore, 0.005);
        expectSound("the invoice given back");
    }
}

// A deposit of 1,070.00 with VAT included under its own tax invoice (1,000.00
// on the deposit account, 70.00 VAT) used in three parts on invoices with VAT
// included: 356.67, 356.67 and 356.66. Each part alone less its VAT is
// 333.34, 333.34 and 333.33, 1,000.01 together: the deposit account was left
// 0.01 in debit with nothing of the deposit left. Each part takes what the
// account holds for the deposit less what it is to hold for the balance the
// part leaves (713.33 less its VAT 666.66, 356.66 less its VAT 333.33, then
// nothing): 333.34, 333.33 and 333.33. The first invoice deleted gives its
// 333.34 back with its 356.67, and another invoice taking the 356.67 takes the
// 333.34 the account holds again.
TEST_P(SalesDayWindows, AVatIncludedDepositUsedInPartsLeavesNothingOnItsAccountOnceUsedUp)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    const double before = ledger("2150");
    const auto held = [&] { return ZQRound(before - ledger("2150"), 2); };
    const QString deposit = receiveDeposit(std::nullopt, 1, QStringLiteral("1070"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(amount("ZQARDeposit", "BeforeTaxAmount", deposit), 1000) << told();
    EXPECT_EQ(held(), 1000) << "the deposit before its VAT";
    // An invoice of one at 1,070.00 with VAT included, that much of the deposit used on it.
    const auto invoice = [&](double use) {
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 1);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("1070"));
        answerDepositUse(deposit, true, use);
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQArInvoice", no);
        close();
        return no;
    };
    const auto offTheAccount = [&](const QString& no) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '2150'"), {no});
    };
    const struct {
        double use, taken, held;
    } parts[] = {{356.67, 333.34, 666.66}, {356.67, 333.33, 333.33}, {356.66, 333.33, 0}};
    QString first;
    for (const auto& p : parts) {
        SCOPED_TRACE(p.use);
        const QString no = invoice(p.use);
        ASSERT_FALSE(no.isEmpty());
        if (first.isEmpty())
            first = no;
        EXPECT_EQ(offTheAccount(no), p.taken) << "the part off the deposit account: " << voucher(no).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(held(), p.held) << "the deposit account holds what is left of the deposit before its VAT";
        expectSound("a part used");
    }
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 0);

    deleteFound(B::kCommand, first);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {first}), 0) << "the first invoice deleted";
    EXPECT_EQ(held(), 333.34) << "its part back on the account";
    const QString last = invoice(356.67);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(offTheAccount(last), 333.34);
    EXPECT_EQ(held(), 0) << "the deposit used up again";
    expectSound("the deposit used up again");
}


// A deposit with its tax invoice of 1,500 before VAT used on an invoice of
// goods of 1,000: it would come off more than the goods, and the customer would
// lose the rest of it; the save is refused saying why. With a second unit on
// the line the bill takes it: 2,000 - 1,500 = 500 + VAT 35 = 535.
TEST_P(SalesDayWindows, ADepositUsedBeyondTheBillIsRefused)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    const QString deposit = receiveDeposit(std::nullopt, 0, QStringLiteral("1500"));
    ASSERT_FALSE(deposit.isEmpty());
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
    const QString bill = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
    answerDepositUse(deposit, true, 1500);
    grid(f)->Select(B::ColItem, 0);
    key(Qt::Key_F8);
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("DEPOSIT_MORE_THAN_BILL")))) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 1500);
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
    ui().Clear();
    save("ZQArInvoice", bill);
    close();
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", bill), 535, 0.005) << told();
    EXPECT_NEAR(amount("ZQArInvoice", "TaxAmount", bill), 35, 0.005);
    EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), 0);
    expectSound("the deposit used on two units");
}

// An invoice half received, then billed on a billing note for the other
// half, is received on a receipt that names the invoice: the note has
// nothing left to ask. That receipt changed to half of what it took: the
// other half is what the note has left, and receiving the note takes it,
// after which the note and the invoice have nothing left.
// The card amount proposes what is still due as the clerk enters it, and
// is typed over as every other amount field is: entered with Tab or with the
// mouse, what it proposes is selected, and the keys replace it.
TEST_P(SalesDayWindows, TheCardAmountProposedIsTypedOverAsTheOtherAmountsAre)
{
    using B = CBILLFrmBilling;
    const QString bill = invoice(QStringLiteral("2"));
    ASSERT_FALSE(bill.isEmpty());
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 1) << told();
    close();
    using R = CARFrmZQReceipt1View;
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "entered with the mouse" : "entered with Tab");
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, bill);
        QString proposed, selected, typed;
        bool reached = false;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg || !dlg->CardPage)
                return int(IDCANCEL);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            settle();
            // Nothing in cash: the whole is left for the card.
            ZQFormDriver::TypeField(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0"));
            dlg->findChild<QTabWidget*>()->setCurrentWidget(dlg->CardPage);
            settle();
            CLIBDlgReceiveCredit* c = dlg->CardPage;
            typeInto(c, CLIBDlgReceiveCredit::IdNumber, QStringLiteral("4111"));
            QLineEdit* amount = c->Field(CLIBDlgReceiveCredit::IdAmount)->lineEdit();
            if (mouse) {
                QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(3, amount->height() / 2));
                settle();
            } else {
                c->GotoDlgCtrl(CLIBDlgReceiveCredit::IdBranch);
                settle();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
            }
            reached = QApplication::focusWidget() == amount;
            proposed = amount->text();
            selected = amount->selectedText();
            QTest::keyClicks(amount, QStringLiteral("500"));
            typed = amount->text();
            return int(IDCANCEL);
        });
        key(Qt::Key_F7);
        EXPECT_TRUE(reached) << "the card amount has not the focus";
        EXPECT_GT(MoneyValue(proposed, 2), 0) << "nothing proposed";
        EXPECT_EQ(selected.toStdString(), proposed.toStdString()) << "what is proposed is not selected";
        EXPECT_EQ(MoneyValue(typed, 2), 500) << typed.toStdString();
        ui().Answer(IDNO);
        close();
        ui().Clear();
    }
}

ZQ_INSTANTIATE_DB_TEST(SalesDayWindows);
