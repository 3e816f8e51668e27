// A small trading company's December and January on the sample company,
// every step through the main window: lamps bought and sold on credit in both
// months (one customer in US dollars, paid in January at another rate), a
// customer's cheque received in December and cleared in January, a supplier
// paid by a post-dated company cheque cleared in January, the van's
// depreciation of December, the year closed month by month and then ended
// into the new year's opening voucher, which is posted; a document dated in
// the closed year and a cancel of a December document refused; the trial
// balance and the partners' balances at 31 December and at 31 January. After
// every step each figure is the one worked out by hand below and the books
// check finds the books agreeing with themselves.
//
// By hand (Y is last year, its December is period 12; January is this year's):
// LAMP is kept at its average cost, sold at 500.00 with VAT 7%.
//   1 Dec  the van put in by the owner (journal): Dr 1210 12,000.00 = Cr 3100
//   1 Dec  bought from V0001: 10 at 300.00 = 3,000.00 + VAT 210.00 = 3,210.00 (stock 10, 3,000.00)
//   5 Dec  sold to C0001: 4 at 500.00 = 2,000.00 + 140.00 = 2,140.00; cost 1,200.00 (stock 6, 1,800.00)
//  10 Dec  sold to US-CUS: 2 at 20.00 USD at 35.00 = 1,400.00, no VAT; cost 600.00 (stock 4, 1,200.00)
//  15 Dec  sold to C0002: 1 at 500.00 = 500.00 + 35.00 = 535.00; cost 300.00 (stock 3, 900.00)
//  20 Dec  C0001 pays 2,140.00 by cheque 7700001: Dr 1140 = Cr 1130
//  22 Dec  V0001 paid 3,210.00 by company cheque 0000801 due 15 Jan: Dr 2110 = Cr 2120
//  31 Dec  the van's December: (12,000.00 - 1.00) / 60 = 199.98: Dr 5450 = Cr 1219
//   the year's result: 3,900.00 - 2,100.00 - 199.98 = 1,600.02, closed into 3300
//   at 31 Dec: 1130 1,935.00 (C0002 535.00, US-CUS 40.00 USD = 1,400.00), 1140 2,140.00,
//     1150 900.00, 1160 210.00, 1210 12,000.00 = 17,185.00 against
//     1219 199.98, 2120 3,210.00, 2160 175.00, 3100 12,000.00, 3300 1,600.02 = 17,185.00
//   5-6 Jan  the cheque deposited and cleared: savings +2,140.00 (Dr 1120 = Cr 1140)
//   8 Jan  bought from V0002: 10 at 320.00 = 3,200.00 + 224.00 = 3,424.00 (stock 13, 4,100.00)
//  12 Jan  sold to C0001: 5 at 500.00 = 2,500.00 + 175.00 = 2,675.00; cost 4,100.00 x 5 / 13
//          = 1,576.92 (stock 8, 2,523.08)
//  15 Jan  the company cheque cleared: current account -3,210.00 (Dr 2120 = Cr 1115)
//  20 Jan  US-CUS pays 40.00 USD at 36.00 in cash: 1,440.00, gain 40.00 (Dr 1110 = Cr 1130 1,400.00
//          + Cr 4400 40.00); the receipt cancelled and made again
//  25 Jan  C0002 sends December's lamp back: 535.00 off its debt, the lamp back at its sale's cost
//          300.00 (stock 9, 2,823.08)
//   at 31 Jan: 1110 1,440.00, 1120 2,140.00, 1130 2,675.00 (C0001), 1150 2,823.08, 1160 434.00,
//     1210 12,000.00, 5100 1,276.92 = 22,789.00 against 1115 3,210.00, 1219 199.98, 2110 3,424.00
//     (V0002), 2160 315.00, 3100 12,000.00, 3300 1,600.02, 4100 2,000.00, 4400 40.00 = 22,789.00

#include "YearEndWindows.h"

using YearEndTrial6Windows = ZQYearEndTest::YearEndTrial6Windows;

TEST_P(YearEndTrial6Windows, ATradingCompanysDecemberAndJanuaryAcrossTheYearEndToTheSatang)
{
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    ASSERT_EQ(ledgerLines(), QStringList()) << "the sample company starts with no vouchers";

    // ================================ December ================================
    {
        SCOPED_TRACE("the van put in");
        const QString no = keyJournal(dec(1), QStringLiteral("รถกระบะที่เจ้าของนำมาลงทุน"), "1210", "3100", "12000");
        ASSERT_FALSE(no.isEmpty());
        save("ZQTrans", no);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {no}), stored(dec(1)));
        expectFigures({0, 0, 0, 0, 0, 0, 0, 0, savings, current}, "the van put in");
    }
    const QString bill1 = buy("V0001", dec(1), "10", "300");
    ASSERT_FALSE(bill1.isEmpty());
    EXPECT_EQ(voucher(bill1), (QStringList{"1150 3000.00", "1160 210.00", "2110 -3210.00"})) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQInputTax WHERE DocNo = ?"), {bill1}), stored(dec(1))) << "its tax record";
    expectFigures({10, 3000, 0, 0, 0, 3210, 0, 0, savings, current}, "bought in December");

    const QString sale1 = sell("C0001", dec(5), "4");
    ASSERT_FALSE(sale1.isEmpty());
    EXPECT_EQ(voucher(sale1), (QStringList{"1130 2140.00", "1150 -1200.00", "2160 -140.00", "4100 -2000.00", "5100 1200.00"})) << told();
    expectFigures({6, 1800, 2140, 0, 0, 3210, 0, 0, savings, current}, "sold to C0001");

    const QString sale2 = sell("US-CUS", dec(10), "2", QStringLiteral("35"), "20");
    ASSERT_FALSE(sale2.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", sale2), 40) << told();
    EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", sale2), 1400);
    EXPECT_EQ(voucher(sale2), (QStringList{"1130 1400.00", "1150 -600.00", "4100 -1400.00", "5100 600.00"})) << told();
    expectFigures({4, 1200, 2140, 0, 1400, 3210, 0, 0, savings, current}, "sold in dollars");

    const QString sale3 = sell("C0002", dec(15), "1");
    ASSERT_FALSE(sale3.isEmpty());
    EXPECT_EQ(voucher(sale3), (QStringList{"1130 535.00", "1150 -300.00", "2160 -35.00", "4100 -500.00", "5100 300.00"})) << told();
    expectFigures({3, 900, 2140, 535, 1400, 3210, 0, 0, savings, current}, "sold to C0002");

    const QString cheque = QStringLiteral("7700001");
    {
        SCOPED_TRACE("the cheque received");
        using R = CARFrmZQReceipt1View;
        const QString no = settleBill<R>(33148, R::IDC_ARCODE, "C0001", dec(20), sale1, "ZQReceipt1", [&] {
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, dec(20), 2140, QString(), 0});
        });
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1130 -2140.00", "1140 2140.00"})) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::OnHand);
        expectFigures({3, 900, 0, 535, 1400, 3210, 0, 2140, savings, current}, "the cheque received");
    }
    const QString ourCheque = QStringLiteral("0000801");
    {
        SCOPED_TRACE("paid by a post-dated cheque");
        using P = CAPFrmApPayment1View;
        const QString no = settleBill<P>(33092, P::IDC_APCODE, "V0001", dec(22), bill1, "ZQPayment", [&] {
            answerMoney({QString::fromLatin1(kCurrent), QString(), ourCheque, jan(15), 3210, QString(), 0});
        });
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"2110 3210.00", "2120 -3210.00"})) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ourCheque), ZQChqOut::Issued);
        expectFigures({3, 900, 0, 535, 1400, 0, 0, 2140, savings, current}, "paid by a post-dated cheque");
    }
    {
        SCOPED_TRACE("December's depreciation");
        const QString no = depreciateMonth(QStringLiteral("VAN-1"), QStringLiteral("Pick-up"), QStringLiteral("VH"), QStringLiteral("12000"),
                                           QStringLiteral("5"), dec(1));
        EXPECT_EQ(voucher(no), (QStringList{"1219 -199.98", "5450 199.98"})) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {no}), stored(dec(31)));
        expectFigures({3, 900, 0, 535, 1400, 0, 0, 2140, savings, current}, "December's depreciation");
    }

    // ======================= December posted and closed =======================
    const QStringList december{"1130 1935.00", "1140 2140.00", "1150 900.00", "1160 210.00", "1210 12000.00", "1219 -199.98",
                               "2120 -3210.00", "2160 -175.00", "3100 -12000.00", "4100 -3900.00", "5100 2100.00", "5450 199.98"};
    EXPECT_EQ(ledgerLines(), december);
    postAll(QStringLiteral("B-DEC"));
    EXPECT_EQ(periodBalances(12), december) << "the trial balance at 31 December";
    closeMonth(12);
    const QStringList closed{"1130 1935.00", "1140 2140.00", "1150 900.00", "1160 210.00", "1210 12000.00", "1219 -199.98",
                             "2120 -3210.00", "2160 -175.00", "3100 -12000.00", "3300 -1600.02"};
    EXPECT_EQ(periodBalances(12), closed) << "the year's result in retained earnings";
    EXPECT_EQ(number(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 12")), 1600.02);
    EXPECT_EQ(number(QStringLiteral("SELECT SummProfitLoss FROM ZQPeriod WHERE PeriodNo = 12")), 1600.02) << "nothing retained before";
    EXPECT_EQ(count(QStringLiteral("ZQPeriod"), QStringLiteral("PeriodNo <= 12 AND Status <> 0")), 0) << "the whole year closed";
    expectFigures({3, 900, 0, 535, 1400, 0, 0, 2140, savings, current}, "December closed");

    // ======================== January, before the year end ========================
    {
        SCOPED_TRACE("the cheque deposited and cleared");
        const QString book = QString::fromLatin1(kSavings);
        chequeStatus(33218, "ZQChqInDeposit", cheque, book, jan(5));
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Deposited) << told();
        const QString passed = chequeStatus(33219, "ZQChqInPass", cheque, book, jan(6));
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Cleared) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1120 2140.00", "1140 -2140.00"})) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {passed}), stored(jan(6)));
        expectFigures({3, 900, 0, 535, 1400, 0, 0, 0, savings + 2140, current}, "the cheque cleared in January");
    }
    const QString bill2 = buy("V0002", jan(8), "10", "320");
    ASSERT_FALSE(bill2.isEmpty());
    EXPECT_EQ(voucher(bill2), (QStringList{"1150 3200.00", "1160 224.00", "2110 -3424.00"})) << told();
    expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "bought in January");

    // ================================ the year end ================================
    {
        SCOPED_TRACE("the year end");
        const long january = count(QStringLiteral("ZQTrans"), QStringLiteral("DocDate > ?"), {stored(dec(31))});
        ASSERT_EQ(january, 2) << "the cheque cleared and the January bill";
        recalculateDebts(false);
        recalculateDebts(true);
        // US-CUS's 40.00 USD as its card holds them, at the invoice's rate: 1,400.00.
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 12 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 1400.00"}))
            << "the customers' balances at 31 December";
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 13 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 1400.00"}))
            << "and in January so far";
        EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 12 ORDER BY ApCode")), QStringList())
            << "the suppliers' balances at 31 December";
        EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 13 ORDER BY ApCode")),
                  QStringList{"V0002 3424.00"});
        const QStringList shown = endTheYear();
        // Listed as the states hold them: every partner, US-CUS in baht as its card.
        EXPECT_EQ(m_arPane, (QStringList{"C0001 0.00", "C0002 535.00", "US-CUS 1,400.00"})) << "the year end's customers";
        EXPECT_EQ(m_apPane, (QStringList{"US-SUP 0.00", "V0001 0.00", "V0002 0.00"})) << "the year end's suppliers";
        // One total in baht, the receivable account's 1,935.00 (never 575.00, baht and dollars added).
        EXPECT_EQ(m_arTotal, QStringLiteral("1,935.00")) << "the customers' total";
        EXPECT_EQ(m_apTotal, QStringLiteral("0.00")) << "the suppliers' total";
        // The customers' and suppliers' opening balances: December's states are the new year's period 0.
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 0 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 1400.00"}));
        EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 1 ORDER BY ApCode")),
                  QStringList{"V0002 3424.00"});
        EXPECT_EQ(shown, (QStringList{"1130 1,935.00/0.00", "1140 2,140.00/0.00", "1150 900.00/0.00", "1160 210.00/0.00",
                                      "1210 12,000.00/0.00", "1219 0.00/199.98", "2120 0.00/3,210.00", "2160 0.00/175.00",
                                      "3100 0.00/12,000.00", "3300 0.00/1,600.02"}))
            << "the opening balances at 31 December";
        // Last year's vouchers gave way to the opening voucher; January's stay.
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocDate <= ?"), {stored(dec(31))}), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocDate > ? AND DocNo <> 'OB-NEW'"), {stored(dec(31))}), january);
        EXPECT_EQ(voucher(QStringLiteral("OB-NEW")), closed);
        // December's tax records stay for its returns: output tax is kept a period, input tax six.
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo IN (?, ?)"), {sale1, sale3}), 175);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ?"), {bill1}), 210);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = 'OB-NEW'")), stored(jan(1)));
        // Last year archived under the close's code: its balances as they closed.
        EXPECT_EQ(trial(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQYearPeriodBal WHERE YearCode = 'Y-END'"
                                       " GROUP BY AccountCode ORDER BY AccountCode")),
                  closed);
        // Last year is period 0, closed; January is period 1, open.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 0")), "0");
        EXPECT_EQ(scalar(QStringLiteral("SELECT StopDate FROM ZQPeriod WHERE PeriodNo = 0")), stored(dec(31)));
        EXPECT_EQ(number(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 0")), 1600.02) << "the closed year's profit kept";
        EXPECT_EQ(scalar(QStringLiteral("SELECT StartDate FROM ZQPeriod WHERE PeriodNo = 1")), stored(jan(1)));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")), "1");
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "the year ended");
        postAll(QStringLiteral("B-OPEN"));
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'OB-NEW' AND IsConfirm = 1")), 1) << told();
        EXPECT_EQ(periodBalances(0), QStringList()) << "nothing is left in last year";
        EXPECT_EQ(periodBalances(1), (QStringList{"1120 2140.00", "1130 1935.00", "1150 4100.00", "1160 434.00", "1210 12000.00",
                                                  "1219 -199.98", "2110 -3424.00", "2120 -3210.00", "2160 -175.00", "3100 -12000.00",
                                                  "3300 -1600.02"}));
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "the opening voucher posted");
    }

    // ===================== the closed year, after its end =====================
    {
        SCOPED_TRACE("a sale dated in the closed year");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, dec(31));
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0002"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0);
        ui().Answer(IDNO);
        closeWindows();
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "a sale in the closed year refused");
    }
    {
        SCOPED_TRACE("a journal dated in the closed year");
        const QString no = keyJournal(dec(31), QStringLiteral("ปรับปรุงปลายปี"), "5450", "1219", "100");
        ASSERT_FALSE(no.isEmpty());
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0);
        closeWindows();
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "a journal in the closed year refused");
    }
    {
        SCOPED_TRACE("December's posting cancelled after the year end");
        ui().Clear();
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CGLDlgCancelPost*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgCancelPost::IDC_BATCHNO)->setText(QStringLiteral("B-DEC"));
            dlg->GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
            return int(IDCANCEL);
        });
        ui().Answer(IDYES);
        ui().Answer(IDOK);
        open(33629);
        EXPECT_EQ(ui().LastMessage(), ZQRes("MSG_BATCH_YEAR_ENDED") + QStringLiteral("\nB-DEC")) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT BatchStatus FROM ZQPostTrans WHERE BatchNo = 'B-DEC'")), "1") << "still posted";
        EXPECT_EQ(count(QStringLiteral("ZQPostHistory"), QStringLiteral("BatchNo = 'B-DEC' AND EventType = 2")), 0);
        ui().Clear();
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "December's posting kept");
    }
    {
        SCOPED_TRACE("December's sale cancelled after the year end");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale3);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), sale3) << told();
        // Posted before its year closed, it is refused as posted, the reason on the status line.
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes("CANNOT_CANCEL")}) << told();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes("CANCEL_POSTED_WHY")) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(IsCancel, 0) FROM ZQArInvoice WHERE DocNo = ?"), {sale3}), 0);
        closeWindows();
        expectFigures({13, 4100, 0, 535, 1400, 0, 3424, 0, savings + 2140, current}, "a cancel in the closed year refused");
    }

    // ======================== January, after the year end ========================
    const QString sale4 = sell("C0001", jan(12), "5");
    ASSERT_FALSE(sale4.isEmpty());
    EXPECT_EQ(voucher(sale4), (QStringList{"1130 2675.00", "1150 -1576.92", "2160 -175.00", "4100 -2500.00", "5100 1576.92"})) << told();
    expectFigures({8, 2523.08, 2675, 535, 1400, 0, 3424, 0, savings + 2140, current}, "sold in January");
    {
        SCOPED_TRACE("the company cheque cleared");
        const QString passed = chequeStatus(33222, "ZQChqOutPass", ourCheque, QString::fromLatin1(kCurrent), jan(15));
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ourCheque), ZQChqOut::Cleared) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1115 -3210.00", "2120 3210.00"})) << told();
        expectFigures({8, 2523.08, 2675, 535, 1400, 0, 3424, 0, savings + 2140, current - 3210}, "the company cheque cleared");
    }
    // The dollars received at 36.00; the receipt cancelled (a January document
    // settling a bill of the closed year) and received again.
    for (const bool cancelIt : {true, false}) {
        SCOPED_TRACE(cancelIt ? "the dollars received, then cancelled" : "the dollars received at 36.00");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, R::IDC_DOCNO);
        typeDate(f, R::IDC_DOCDATE, jan(20));
        typeInto(f, R::IDC_ARCODE, QStringLiteral("US-CUS"));
        chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, R::IDC_EXCHANGERATE, QStringLiteral("36"));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, sale2);
        EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed().toStdString(), "40.00") << "the invoice's own dollars; " << told();
        answerCash(QStringLiteral("40"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 40) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 1440.00", "1130 -1400.00", "4400 -40.00"})) << told();
        expectFigures({8, 2523.08, 2675, 535, 0, 0, 3424, 0, savings + 2140, current - 3210}, "the dollars received");
        if (!cancelIt)
            continue;
        ASSERT_NE(open<R>(33148), nullptr);
        find(no);
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        qobject_cast<CBaseFormView*>(activeView())->GotoDlgCtrl(R::IDC_REMARK);
        key(Qt::Key_F5, Qt::ControlModifier);
        closeWindows();
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQReceipt1 WHERE DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(voucher(no), QStringList()) << "its voucher gone with it";
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", sale2), 40);
        expectFigures({8, 2523.08, 2675, 535, 1400, 0, 3424, 0, savings + 2140, current - 3210}, "the dollar receipt cancelled");
    }

    // C0002 sends back in January the lamp it bought in December: back into stock at the sale's cost.
    {
        SCOPED_TRACE("December's lamp sent back in January");
        const QString no = lampBack("C0002", jan(25), sale3);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1130 -535.00", "1150 300.00", "2160 35.00", "4100 500.00", "5100 -300.00"})) << told();
        expectFigures({9, 2823.08, 2675, 0, 0, 0, 3424, 0, savings + 2140, current - 3210}, "the lamp sent back");
    }

    // ============================== 31 January ==============================
    postAll(QStringLiteral("B-JAN"));
    const QStringList january{"1110 1440.00", "1115 -3210.00", "1120 2140.00", "1130 2675.00", "1150 2823.08", "1160 434.00",
                              "1210 12000.00", "1219 -199.98", "2110 -3424.00", "2160 -315.00", "3100 -12000.00", "3300 -1600.02",
                              "4100 -2000.00", "4400 -40.00", "5100 1276.92"};
    EXPECT_EQ(ledgerLines(), january);
    EXPECT_EQ(periodBalances(1), january) << "the trial balance at 31 January";
    // The receivable and payable accounts against the partners' balances.
    EXPECT_EQ(owes("C0001") + owes("C0002"), 2675);
    EXPECT_EQ(owed("V0001") + owed("V0002"), 3424);
    expectFigures({9, 2823.08, 2675, 0, 0, 0, 3424, 0, savings + 2140, current - 3210}, "31 January");
}

// The year ended with "Is Clear old transaction" ticked removes the closed
// year's cash sales and bills no longer owed, but only those no figure is
// still built from: the stock is replayed from the goods lines (and a return
// takes the cost of the line it gives back), a customer's balance from the
// bills and the receipts that settle them, a deposit's from its uses, the
// cheque register and the bank books from the money rows. Removing those
// would take back the lamps sold (10 at 3,000.00 in place of 3 at 900.00,
// January's sale costed 1,550.00 in place of 1,576.92), count C0001's
// receipt against no bill (-2,140.00), give the deposit back, and leave the
// cheque and the transfer without the money they came from. So each
// document either goes with its lines and money rows or stays whole, named
// in the question with its reason; a bill settled whole by a cash receipt of
// the year goes with that receipt, which takes off the debt just what the
// bill put on it, and one paid by a deposit of the year it used up goes with
// that deposit. Before and after, every balance equals its rebuild and the
// January figures are the hand figures.
TEST_P(YearEndTrial6Windows, ClearingOldReceivablesRemovesWhatNoFigureIsBuiltFromAndNamesWhatItKeeps)
{
    // The clerk keying a cash sale takes its money.
    Run(db(), QStringLiteral("UPDATE ZQConfigurations SET IsReceiveMoney = 0"));
    const QString bill1 = buy("V0001", dec(1), "10", "300");
    const QString sale1 = sell("C0001", dec(5), "4");
    const QString sale2 = sell("US-CUS", dec(10), "2", QStringLiteral("35"), "20");
    const QString sale3 = sell("C0002", dec(15), "1");
    ASSERT_FALSE(bill1.isEmpty() || sale1.isEmpty() || sale2.isEmpty() || sale3.isEmpty());
    const QString receipt1 = receiveInCash("C0001", dec(20), sale1, "2140");
    ASSERT_FALSE(receipt1.isEmpty());
    const QString deposit = receiveDeposit("C0002", nov(2));
    ASSERT_FALSE(deposit.isEmpty());
    const QString chequeNo = QStringLiteral("7700002");
    QString settled; // the cash receipt of the setting up billed on credit: it goes with its bill
    // A setting up billed each way the clearing tells apart; nullptr: it goes.
    struct Setup {
        const char* what;
        std::function<QString()> bill;
        const char* kept;
        QString no;
    } setups[] = {
        {"for cash", [&] { return sellSetup("C0001", nov(11), [&] { answerCash(QStringLiteral("1070")); }); }, nullptr},
        {"for cash in December", [&] { return sellSetup("C0001", dec(11), [&] { answerCash(QStringLiteral("1070")); }); },
         "YEAREND_KEPT_TAX"},
        {"for a cheque",
         [&] {
             return sellSetup("C0001", dec(12), [&] { answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), chequeNo, dec(12), 1070, QString(), 0}); });
         },
         "YEAREND_KEPT_MONEY"},
        {"for a transfer",
         [&] {
             return sellSetup("C0001", dec(13), [&] {
                 answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")}, {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("1070.00")},
                                 {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kSavings)}});
             });
         },
         "YEAREND_KEPT_MONEY"},
        {"on credit, then received",
         [&] {
             const QString no = sellSetup("C0001", nov(14));
             settled = receiveInCash("C0001", nov(21), no, "1070");
             EXPECT_FALSE(settled.isEmpty());
             return no;
         },
         nullptr},
        {"against the deposit", [&] { return billAgainstDeposit("C0002", nov(16), "1", deposit); }, nullptr},
    };
    for (Setup& c : setups) {
        SCOPED_TRACE(c.what);
        c.no = c.bill();
        ASSERT_FALSE(c.no.isEmpty());
    }
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", setups[5].no), 0) << "the deposit pays the bill whole";
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    expectFigures({3, 900, 0, 535, 1400, 3210, 0, 1070, savings, current}, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    const QStringList closed = periodBalances(12);

    // What the clearing keeps, in number order, with its reasons; the lamps
    // billed and paid for in December kept with the receipt that names them
    // (December's output-tax record stays for its return).
    QList<QPair<QString, QString>> kept{{sale1, ZQRes("YEAREND_KEPT_NAMED")}};
    for (const Setup& c : setups)
        if (c.kept)
            kept.append({c.no, ZQRes(c.kept)});
    std::sort(kept.begin(), kept.end());
    QString said = ZQRes("YEAREND_CLEAR_DOCS_ON").arg(3).arg(kept.size()) + QStringLiteral("\n")
        + ZQRes("YEAREND_CLEAR_SETTLING").arg(1).arg(0).arg(1);
    for (const auto& [no, why] : std::as_const(kept))
        said += QStringLiteral("\n%1: %2").arg(no, why);
    said += QStringLiteral("\n") + ZQRes("YEAREND_RUN_ASK");
    // The rows on the other side of the documents, to see what of them goes.
    const QString cashSale = setups[0].no;
    const auto sides = [&](const QString& no) {
        return QStringList{QString::number(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no})),
                           QString::number(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {no})),
                           QString::number(count(QStringLiteral("ZQRecMoney"), QStringLiteral("DocNo = ? AND SaveFrom = 1"), {no})),
                           QString::number(count(QStringLiteral("ZQARDepositUse"), QStringLiteral("DocNo = ?"), {no})),
                           QString::number(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {no}), 'f', 2)};
    };
    EXPECT_EQ(sides(cashSale), (QStringList{"1", "1", "1", "0", "70.00"}));
    QHash<QString, QStringList> before;
    for (const QString& no : {sale1, sale2, sale3, setups[1].no, setups[2].no, setups[3].no})
        before.insert(no, sides(no));
    const auto receiptRows = [&](const QString& no) {
        return QStringList{QString::number(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no})),
                           QString::number(count(QStringLiteral("ZQReceiptSub1"), QStringLiteral("DocNo = ?"), {no})),
                           QString::number(count(QStringLiteral("ZQRecMoney"), QStringLiteral("DocNo = ? AND SaveFrom = 2"), {no}))};
    };
    EXPECT_EQ(receiptRows(settled), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(receiptRows(receipt1), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(before.value(setups[2].no), (QStringList{"1", "1", "1", "0", "70.00"})) << "the cheque's money row";
    EXPECT_EQ(sides(setups[5].no), (QStringList{"1", "1", "0", "1", "0.00"})) << "the deposit taken";
    const auto depositRows = [&] {
        return QStringList{QString::number(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ?"), {deposit})),
                           QString::number(count(QStringLiteral("ZQRecMoney"), QStringLiteral("DocNo = ? AND SaveFrom = 0"), {deposit})),
                           QString::number(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {deposit}), 'f', 2)};
    };
    EXPECT_EQ(depositRows(), (QStringList{"1", "1", "70.00"}));

    endTheYear(true);
    EXPECT_TRUE(m_asked.endsWith(QStringLiteral("\n") + said)) << m_asked.toStdString();
    // The November cash sale paid in cash is gone with its line and its money,
    // its tax record gone as the year end removes November's; December's stays
    // with its record for the month's return.
    EXPECT_EQ(sides(cashSale), (QStringList{"0", "0", "0", "0", "0.00"}));
    // The setting up billed on credit goes with the cash receipt that settled
    // it whole: C0001's balance loses 1,070.00 billed and 1,070.00 received.
    // The receipt of the lamps stays with the lamps' bill.
    EXPECT_EQ(sides(setups[4].no), (QStringList{"0", "0", "0", "0", "0.00"}));
    EXPECT_EQ(receiptRows(settled), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(receiptRows(receipt1), (QStringList{"1", "1", "1"}));
    // The deposit used up by the bill goes with it and its money.
    EXPECT_EQ(sides(setups[5].no), (QStringList{"0", "0", "0", "0", "0.00"}));
    EXPECT_EQ(depositRows(), (QStringList{"0", "0", "0.00"}));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(sides(it.key()), it.value()) << it.key().toStdString() << " kept whole";
    // The cheque is on hand with the money row it came from, the transfer in its bank book.
    EXPECT_EQ(chequeStatusOf("ZQChqIn", chequeNo), ZQChqIn::OnHand);
    EXPECT_EQ(count(QStringLiteral("ZQRecMoney"), QStringLiteral("RefNo = ? AND PaymentType = 2"), {chequeNo}), 1);
    EXPECT_EQ(voucher(QStringLiteral("OB-NEW")), closed) << "the opening voucher: the closed balances";
    expectFigures({3, 900, 0, 535, 1400, 3210, 0, 1070, savings, current}, "the year ended, old receivables cleared");
    postAll(QStringLiteral("B-OPEN"));

    // January: the cheque deposited and cleared, more lamps bought and sold, C0002 pays its December lamp.
    {
        SCOPED_TRACE("the cash sale's cheque cleared");
        const QString book = QString::fromLatin1(kSavings);
        chequeStatus(33218, "ZQChqInDeposit", chequeNo, book, jan(5));
        close();
        chequeStatus(33219, "ZQChqInPass", chequeNo, book, jan(6));
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", chequeNo), ZQChqIn::Cleared) << told();
        expectFigures({3, 900, 0, 535, 1400, 3210, 0, 0, savings + 1070, current}, "the cheque cleared");
    }
    const QString bill2 = buy("V0002", jan(8), "10", "320");
    const QString sale4 = sell("C0001", jan(12), "5");
    ASSERT_FALSE(bill2.isEmpty() || sale4.isEmpty());
    EXPECT_EQ(voucher(sale4), (QStringList{"1130 2675.00", "1150 -1576.92", "2160 -175.00", "4100 -2500.00", "5100 1576.92"})) << told();
    expectFigures({8, 2523.08, 2675, 535, 1400, 3210, 3424, 0, savings + 1070, current}, "January's sale");
    EXPECT_EQ(voucher(receiveInCash("C0002", jan(14), sale3, "535")), (QStringList{"1110 535.00", "1130 -535.00"})) << told();
    expectFigures({8, 2523.08, 2675, 0, 1400, 3210, 3424, 0, savings + 1070, current}, "C0002 paid");
}

// A goods company's December on the sample company, then the year ended with
// "Is Clear old transaction": lamps bought and sold on credit and received in
// cash, one given back on a credit note, settings up (a service) billed on
// credit and received, one through a billing note, one in part, one received
// in January before the year end.
//   1 Dec  V0001: 10 lamps at 300.00 (stock 10, 3,000.00)
//   5 Dec  C0001: 4 lamps, 2,140.00, cost 1,200.00; received in cash 20 Dec
//   8 Dec  C0002: 2 lamps, 1,070.00, cost 600.00, received 18 Dec; one back 24 Dec (535.00 off
//          what C0002 owes, the lamp at its cost 300.00: stock 5, 1,500.00)
//  11 Nov  C0001: setting up 1,070.00, received 21 Nov                      -> goes with its receipt
//  12 Nov  C0002: setting up 1,070.00, billed 13 Nov, received 22 Nov       -> goes with its note and receipt
//          (November's output-tax records go at the year end; December's stay for its
//          return, and so do the documents they name by number)
//  14 Dec  C0002: setting up 1,070.00, 500.00 received 23 Dec (owes 570.00) -> owed: stays
//          (C0002 owes 570.00 - 535.00 = 35.00)
//  16 Dec  C0001: setting up 1,070.00, received 3 Jan                       -> named by January: stays
// The lamps' bills of December stay (their tax records stay for December's
// return: the receipt that names one stays, and the credit note names the
// other), and so do the receipts and the note that name them. The clearing changes
// no figure a rebuild gives: the stock, the customers' and suppliers' debts
// and period states, the bank books, the period balances; every rebuild run
// from the menu afterwards changes nothing; in January 2 lamps sold cost
// 600.00 and a lamp of the 5 December sale given back comes in at its 300.00.
TEST_P(YearEndTrial6Windows, AGoodsCompanysYearClearedKeepsEveryFigureItsRebuildsGive)
{
    const QString bill1 = buy("V0001", dec(1), "10", "300");
    const QString sale1 = sell("C0001", dec(5), "4");
    const QString sale2 = sell("C0002", dec(8), "2");
    ASSERT_FALSE(bill1.isEmpty() || sale1.isEmpty() || sale2.isEmpty());
    const QString lampReceipts[] = {receiveInCash("C0002", dec(18), sale2, "1070"), receiveInCash("C0001", dec(20), sale1, "2140")};
    const QString back = lampBack("C0002", dec(24), sale2);
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(voucher(back), (QStringList{"1130 -535.00", "1150 300.00", "2160 35.00", "4100 500.00", "5100 -300.00"})) << told();
    const QString setupA = sellSetup("C0001", nov(11));
    const QString receiptA = receiveInCash("C0001", nov(21), setupA, "1070");
    const QString setupB = sellSetup("C0002", nov(12));
    const QString noteB = billingNote("C0002", nov(13), setupB);
    const QString receiptB = receiveInCash("C0002", nov(22), setupB, "1070");
    const QString setupC = sellSetup("C0002", dec(14));
    const QString partReceipt = receive("C0002", dec(23), {setupC}, [&] { answerCash(QStringLiteral("500")); }, QStringLiteral("500"));
    const QString setupE = sellSetup("C0001", dec(16));
    for (const QString& no : {lampReceipts[0], lampReceipts[1], setupA, receiptA, setupB, noteB, receiptB, setupC, partReceipt, setupE})
        ASSERT_FALSE(no.isEmpty()) << told();
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    expectFigures({5, 1500, 1070, 35, 0, 3210, 0, 0, savings, current}, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    ASSERT_FALSE(receiveInCash("C0001", jan(3), setupE, "1070").isEmpty());
    expectFigures({5, 1500, 0, 35, 0, 3210, 0, 0, savings, current}, "setupE received in January");
    recalculateDebts(false);
    recalculateDebts(true);
    const QString states = QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = ? ORDER BY ArCode");
    const QStringList december = rows(states, {12});
    EXPECT_EQ(trial(states, {12}), (QStringList{"C0001 1070.00", "C0002 35.00"})) << "the customers' balances at 31 December";
    const QStringList before = kept(false);
    const QString billBalances = QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE DocNo IN (?, ?, ?, ?) ORDER BY DocNo");
    const QStringList billsBefore = rows(billBalances, {sale1, sale2, setupC, setupE});
    const QString outputTax = QStringLiteral("SELECT DocNo, TaxAmount FROM ZQOutputTax WHERE DocDate > ? ORDER BY DocNo");
    const QStringList taxBefore = rows(outputTax, {stored(nov(30))});

    // The two settings up paid whole in December go with their receipts and
    // the billing note; the lamps' bills and the one named in January stay.
    // The lamps' bills stay with what names them: sale1's receipt (its
    // December tax record stays for the month's return), sale2's credit note.
    QList<QPair<QString, QString>> keptBills{{sale1, ZQRes("YEAREND_KEPT_NAMED")}, {sale2, ZQRes("YEAREND_KEPT_NAMED")},
                                             {setupE, ZQRes("YEAREND_KEPT_NAMED")}};
    std::sort(keptBills.begin(), keptBills.end());
    QString said = ZQRes("YEAREND_CLEAR_DOCS_ON").arg(2).arg(3) + QStringLiteral("\n") + ZQRes("YEAREND_CLEAR_SETTLING").arg(2).arg(1).arg(0);
    for (const auto& [no, why] : std::as_const(keptBills))
        said += QStringLiteral("\n%1: %2").arg(no, why);
    endTheYear(true);
    EXPECT_TRUE(m_asked.endsWith(QStringLiteral("\n") + said + QStringLiteral("\n") + ZQRes("YEAREND_RUN_ASK"))) << m_asked.toStdString();
    const struct {
        const char* table;
        const QString& no;
        long left;
    } documents[] = {{"ZQArInvoice", setupA, 0}, {"ZQReceipt1", receiptA, 0}, {"ZQArInvoice", setupB, 0}, {"ZQPaybill", noteB, 0},
                     {"ZQReceipt1", receiptB, 0}, {"ZQArInvoice", setupC, 1}, {"ZQReceipt1", partReceipt, 1}, {"ZQArInvoice", setupE, 1},
                     {"ZQArInvoice", sale1, 1}, {"ZQArInvoice", sale2, 1}, {"ZQCreditNote", back, 1}, {"ZQReceipt1", lampReceipts[0], 1},
                     {"ZQReceipt1", lampReceipts[1], 1}};
    for (const auto& d : documents)
        EXPECT_EQ(count(QString::fromLatin1(d.table), QStringLiteral("DocNo = ?"), {d.no}), d.left) << d.table << " " << d.no.toStdString();
    for (const char* lines : {"ZQArInvoiceSub", "ZQReceiptSub1", "ZQPaybillSub"})
        for (const QString& no : {setupA, receiptA, setupB, noteB, receiptB})
            EXPECT_EQ(count(QString::fromLatin1(lines), QStringLiteral("DocNo = ?"), {no}), 0) << lines << " " << no.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQRecMoney"), QStringLiteral("DocNo IN (?, ?, ?, ?)"), {setupA, receiptA, setupB, receiptB}), 0);
    // Every figure the rebuilds give is as it was; the tax records stay.
    EXPECT_EQ(kept(false), before) << "the stock, debts, deposits and bank books";
    EXPECT_EQ(rows(billBalances, {sale1, sale2, setupC, setupE}), billsBefore);
    EXPECT_EQ(rows(outputTax, {stored(nov(30))}), taxBefore) << "December's output-tax records kept";
    expectFigures({5, 1500, 0, 35, 0, 3210, 0, 0, savings, current}, "the year ended, old receivables cleared");
    recalculateDebts(false);
    EXPECT_EQ(rows(states, {0}), december) << "December's states are the new year's period 0";
    postAll(QStringLiteral("B-OPEN"));
    const QStringList opened = kept();
    rebuildEverything();
    EXPECT_EQ(kept(), opened) << "every rebuild after the clearing changes nothing; " << told();

    // January: 2 lamps sold at the average left, 300.00; one of the 5 December sale given back at its cost.
    const QString sale4 = sell("C0001", jan(12), "2");
    ASSERT_FALSE(sale4.isEmpty());
    EXPECT_EQ(voucher(sale4), (QStringList{"1130 1070.00", "1150 -600.00", "2160 -70.00", "4100 -1000.00", "5100 600.00"})) << told();
    const QString back4 = lampBack("C0001", jan(14), sale1);
    ASSERT_FALSE(back4.isEmpty());
    EXPECT_EQ(voucher(back4), (QStringList{"1130 -535.00", "1150 300.00", "2160 35.00", "4100 500.00", "5100 -300.00"})) << told();
    expectFigures({4, 1200, 535, 35, 0, 3210, 0, 0, savings, current}, "January");
    const QStringList january = kept();
    rebuildEverything();
    EXPECT_EQ(kept(), january) << "every rebuild in January changes nothing; " << told();
}

// Which receipts of the closed year go with the bills they settled: only one
// whose every line settles a bill that goes, taken in cash. A receipt that
// stays keeps every bill it names, so that no customer's balance counts a
// receipt against a bill removed, nor a bill without the receipts that paid it.
TEST_P(YearEndTrial6Windows, AReceiptOfTheYearGoesWithItsBillsOnlyWhenAllOfItCanGo)
{
    ASSERT_FALSE(buy("V0001", nov(1), "10", "300").isEmpty());
    const QString lamp = sell("C0001", nov(2), "1");
    ASSERT_FALSE(lamp.isEmpty());
    const QString cash = QStringLiteral("1070");
    struct Case {
        const char* what;
        std::function<QStringList(const QString&)> receipts; // of the setting up billed
        const char* kept;                                    // the bill's reason; nullptr: it goes with its receipts
        QString bill;
        QStringList took;
    } cases[] = {
        {"received in cash", [&](const QString& b) { return QStringList{receive("C0001", nov(20), {b}, [&] { answerCash(cash); })}; }, nullptr},
        {"received in two halves",
         [&](const QString& b) {
             return QStringList{receive("C0001", nov(20), {b}, [&] { answerCash(QStringLiteral("535")); }, QStringLiteral("535")),
                                receive("C0001", nov(21), {b}, [&] { answerCash(QStringLiteral("535")); }, QStringLiteral("535"))};
         },
         nullptr},
        // The lamp's bill goes too: the lamp is brought into the new year
        // with its stock, which the stock is replayed from.
        {"received with the lamp",
         [&](const QString& b) { return QStringList{receive("C0001", nov(22), {b, lamp}, [&] { answerCash(QStringLiteral("1605")); })}; },
         nullptr},
        {"received by cheque",
         [&](const QString& b) {
             return QStringList{receive("C0001", nov(23), {b}, [&] {
                 answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("7700003"), nov(23), 1070, QString(), 0});
             })};
         },
         "YEAREND_KEPT_NAMED"},
    };
    int day = 10;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.bill = sellSetup("C0001", nov(day++));
        ASSERT_FALSE(c.bill.isEmpty());
        c.took = c.receipts(c.bill);
        for (const QString& r : std::as_const(c.took))
            ASSERT_FALSE(r.isEmpty()) << told();
    }
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    expectFigures({9, 2700, 0, 0, 0, 3210, 0, 1070, savings, current}, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    const QStringList before = kept(false);

    QList<QPair<QString, QString>> keptBills;
    int going = 1, receiptsGoing = 0; // the lamp's bill, and the settings up that go
    for (const Case& c : cases) {
        if (c.kept)
            keptBills.append({c.bill, ZQRes(c.kept)});
        else
            ++going, receiptsGoing += int(c.took.size());
    }
    std::sort(keptBills.begin(), keptBills.end());
    QString said = ZQRes("YEAREND_CLEAR_DOCS_ON").arg(going).arg(keptBills.size()) + QStringLiteral("\n")
        + ZQRes("YEAREND_CLEAR_SETTLING").arg(receiptsGoing).arg(0).arg(0);
    for (const auto& [no, why] : std::as_const(keptBills))
        said += QStringLiteral("\n%1: %2").arg(no, why);
    endTheYear(true);
    EXPECT_TRUE(m_asked.endsWith(QStringLiteral("\n") + said + QStringLiteral("\n") + ZQRes("YEAREND_RUN_ASK"))) << m_asked.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long left = c.kept ? 1 : 0;
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {c.bill}), left);
        for (const QString& r : c.took) {
            EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {r}), left) << r.toStdString();
            if (!c.kept)
                EXPECT_EQ(count(QStringLiteral("ZQReceiptSub1"), QStringLiteral("DocNo = ?"), {r}), 0) << "its lines gone with it";
        }
    }
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {lamp}), 0);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {lamp}), 0);
    EXPECT_EQ(count(QStringLiteral("ZQRecMoney"), QStringLiteral("RefNo = '7700003' AND PaymentType = 2")), 1) << "the cheque's money row";
    EXPECT_EQ(kept(false), before) << "the stock, debts, cheques, deposits and bank books";
    expectFigures({9, 2700, 0, 0, 0, 3210, 0, 1070, savings, current}, "the year ended, old receivables cleared");
    postAll(QStringLiteral("B-OPEN"));
    const QStringList opened = kept();
    rebuildEverything();
    EXPECT_EQ(kept(), opened) << "every rebuild after the clearing changes nothing; " << told();
}

// The year end run a second time: after the first, the closed year is period
// 0 and its December's number belongs to the new year's twelfth month, still
// open; the run is refused with the reason before anything is asked, and
// nothing of the books moves.
TEST_P(YearEndTrial6Windows, TheYearEndRunAgainIsRefusedWhileTheNewYearsPeriodsAreOpen)
{
    ASSERT_FALSE(buy("V0001", dec(1), "10", "300").isEmpty());
    ASSERT_FALSE(sell("C0001", dec(5), "4").isEmpty());
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    endTheYear(true);
    const QStringList after = kept();
    ASSERT_NE(previewYearEnd(QStringLiteral("OB-AGAIN"), true, QStringLiteral("again.db")), nullptr);
    ui().Clear();
    ui().Answer(IDOK);
    key(Qt::Key_F11);
    EXPECT_TRUE(ui().Messages().value(0).startsWith(ZQRes(QStringLiteral("MSG_YEAREND_PERIOD_OPEN")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQClosePeriod"), QStringLiteral("BatchNo = 'Y-END'")), 1) << "one close";
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'OB-AGAIN'")), 0);
    ui().Clear();
    ui().Answer(IDNO);
    closeWindows();
    ui().Clear();
    EXPECT_EQ(kept(), after) << "nothing moved";
    expectFigures({6, 1800, 2140, 0, 0, 3210, 0, 0, ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2),
                   ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2)},
                  "the second run refused");
}

// A deposit received in December under its tax invoice and used by a
// January bill after the year end: the bill takes the deposit off what is
// owed and off the deposit account the opening voucher brought forward.
TEST_P(YearEndTrial6Windows, ADecemberDepositUsedByAJanuaryBillAfterTheYearEnd)
{
    const QString deposit = receiveDeposit("C0001", dec(10));
    ASSERT_FALSE(deposit.isEmpty());
    const QStringList depositVoucher = voucher(deposit);
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    expectFigures({0, 0, 0, 0, 0, 0, 0, 0, savings, current}, "the deposit");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    endTheYear();
    EXPECT_EQ(voucher(QStringLiteral("OB-NEW")), depositVoucher) << "the deposit's voucher restated";
    expectFigures({0, 0, 0, 0, 0, 0, 0, 0, savings, current}, "the year ended");
    postAll(QStringLiteral("B-OPEN"));

    const QString bill = billAgainstDeposit("C0001", jan(10), "2", deposit);
    ASSERT_FALSE(bill.isEmpty());
    // 2,000.00 + 140.00, less the deposit's 1,000.00 + 70.00: 1,070.00 owed.
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", bill), 1070) << told();
    expectFigures({0, 0, 1070, 0, 0, 0, 0, 0, savings, current}, "the deposit used in January");
    postAll(QStringLiteral("B-JAN"));
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode = '1130'")), 2), 1070);
    expectFigures({0, 0, 1070, 0, 0, 0, 0, 0, savings, current}, "31 January");
}

// The suppliers' pane lists each state as the card holds it, in baht at the
// bills' rates, so its one total is the payable account's: a December bill in
// baht and one in dollars add up in baht (before, 20.00 dollars were listed
// beside 1,284.00 baht and never met the 1,994.00 of 2110).
TEST_P(YearEndTrial6Windows, TheYearEndsSuppliersTotalIsThePayableAccountsBaht)
{
    // V0001: 4 lamps at 300.00 + 7 % = 1,284.00; US-SUP: 2 at 10.00 USD at 35.50 = 710.00, no VAT.
    const QString baht = buy("V0001", dec(5), "4", "300");
    const QString dollars = buy("US-SUP", dec(8), "2", "10", QStringLiteral("35.5"));
    ASSERT_FALSE(baht.isEmpty());
    ASSERT_FALSE(dollars.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", baht), 1284) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", dollars), 20) << told();
    EXPECT_EQ(voucher(dollars), (QStringList{"1150 710.00", "2110 -710.00"})) << told();
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    recalculateDebts(true);
    EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 12 ORDER BY ApCode")),
              (QStringList{"US-SUP 710.00", "V0001 1284.00"}));
    endTheYear();
    EXPECT_EQ(m_apPane, (QStringList{"US-SUP 710.00", "V0001 1,284.00", "V0002 0.00"})) << "the year end's suppliers";
    EXPECT_EQ(m_apTotal, QStringLiteral("1,994.00")) << "the suppliers' total, as 2110";
    EXPECT_EQ(m_arTotal, QStringLiteral("0.00")) << "no customer owes anything";
    // The 2110 the new year opens with is the baht the two bills keep: 1,284.00 + 710.00.
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQTransSub WHERE AccountCode = '2110'")), 2), 1994);
}

// A partner owing in two currencies: its one state is what its card holds,
// the dollars at their bill's rate and the baht as they are (before, 40.00 USD
// + 500.00 THB were kept as 540.00 and the panes split them by money), so the
// panes show one row of it in baht and the totals are the control accounts'.
// Customers and suppliers alike.
TEST_P(YearEndTrial6Windows, APartnerOwingInTwoCurrenciesHasOneRowInBahtInTheYearEndsPanes)
{
    // US-CUS: 2 lamps at 20.00 USD at 35.00 and one at 500.00 baht, no VAT; US-SUP: 2 at 10.00 USD at 35.50 and 1 at 300.00 baht.
    ASSERT_FALSE(sell("US-CUS", dec(10), "2", QStringLiteral("35"), "20").isEmpty());
    ASSERT_FALSE(sell("US-CUS", dec(12), "1").isEmpty());
    ASSERT_FALSE(buy("US-SUP", dec(3), "2", "10", QStringLiteral("35.5")).isEmpty());
    ASSERT_FALSE(buy("US-SUP", dec(4), "1", "300").isEmpty());
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    recalculateDebts(false);
    recalculateDebts(true);
    // The states as the rebuild keeps them: 1,400.00 + 500.00 and 710.00 + 300.00.
    EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 12 AND ArCode = 'US-CUS'")),
              QStringList{"US-CUS 1900.00"});
    EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 12 AND ApCode = 'US-SUP'")),
              QStringList{"US-SUP 1010.00"});
    endTheYear();
    const struct {
        const char* side;
        const QStringList& pane;
        const QString& total;
        QStringList rows;
        QString sums;
    } panes[] = {
        {"customers", m_arPane, m_arTotal, {"C0001 0.00", "C0002 0.00", "US-CUS 1,900.00"}, QStringLiteral("1,900.00")},
        {"suppliers", m_apPane, m_apTotal, {"US-SUP 1,010.00", "V0001 0.00", "V0002 0.00"}, QStringLiteral("1,010.00")},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.side);
        EXPECT_EQ(p.pane, p.rows);
        EXPECT_EQ(p.total, p.sums);
    }
    // Brought forward as the states were; the ledger keeps the same baht.
    EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 0 AND ArCode = 'US-CUS'")),
              QStringList{"US-CUS 1900.00"});
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode = '1130'")), 2), 1900);
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQTransSub WHERE AccountCode = '2110'")), 2), 1010);
    expectFigures({0, 0, 0, 0, 1900, 0, 0, 0, ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2),
                   ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2)},
                  "the year ended");
}

ZQ_INSTANTIATE_DB_TEST(YearEndTrial6Windows);
