#pragma once
// The year end tests' company and what its clerks do in it through the main
// window: the sample company with lamps kept at their average cost, a
// service (setting up), customers and suppliers in baht and dollars; lamps
// bought and sold, bills received, noted and given back, the months closed
// and the year ended from its window (with or without clearing the old
// receivables), and the rebuilds run from the menu.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CCASHDlgRecalcBankBook.h"
#include "CGLDlgReprocess.h"
#include "CICDlgRecalcItem.h"
#include "CGLDlgCancelPost.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBMergeEdit.h"
#include "CGLFrmJournal.h"
#include "CPOFrmPurchase.h"
#include "CMyDlgRecalcDebtBalance.h"
#include "CYearEndProcess.h"
#include "ZQChequeStatus.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"
#include "ZQYearEndAnswers.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

namespace ZQYearEndTest {

class YearEndTrial6Windows : public ZQDayWindowTest {
protected:
    static constexpr char kLamp[] = "LAMP";
    static constexpr char kSavings[] = "101-1-11111-1";
    static constexpr char kCurrent[] = "102-3-22222-2";
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kLamp, "โคมไฟตั้งโต๊ะ", "Desk lamp", 500, 300);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
        if (HasFatalFailure())
            return;
        // The buyer and the supplier abroad are billed without Thai VAT; the van's kind is depreciated to 5450 against 1219.
        Run(db, QStringLiteral("UPDATE ZQAR SET DefaultTaxRate = 0, TaxType = 0 WHERE Code = 'US-CUS'"));
        Run(db, QStringLiteral("UPDATE ZQAP SET DefaultTaxRate = 0 WHERE Code = 'US-SUP'"));
        // The lamps' setting up, a service kept in no stock.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, ExceptTax, StockProcess,"
                               " DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1, ActiveStatus, CanMakePO)"
                               " VALUES ('SETUP', 'ค่าติดตั้ง', 'Setting up', 1, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 1000, 1, 0)"));
        for (int saleType : {0, 1})
            Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                   " TransportType, TaxType, SalePrice1) VALUES ('SETUP', 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 1000)"),
                {saleType});
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('VH', 'Vehicles', '5450', '1219')"));
    }
    static QDate dec(int d) { return QDate(QDate::currentDate().year() - 1, 12, d); }
    // November: its output-tax records go at the year end, December's stay for its return.
    static QDate nov(int d) { return QDate(QDate::currentDate().year() - 1, 11, d); }
    static QDate jan(int d) { return QDate(QDate::currentDate().year(), 1, d); }
    static QString stored(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

    double owes(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }
    double owed(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(code)}); }
    // The trial balance a query of (account, debit less credit) gives: "account balance" for each
    // account it leaves uneven, in account order.
    QStringList trial(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(sql, params))
            return {QStringLiteral("cannot read: ") + db().GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(2)) >= 0.005)
                out << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
    // Every voucher line kept, posted or waiting.
    QStringList ledgerLines()
    {
        return trial(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0"
                                    " GROUP BY AccountCode ORDER BY AccountCode"));
    }
    // The period balances up to a period: the ledger's own trial balance.
    QStringList periodBalances(int upTo)
    {
        return trial(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance WHERE PeriodNo <= ?"
                                    " GROUP BY AccountCode ORDER BY AccountCode"),
                     {upTo});
    }
    // The figures of a step: the lamps on hand and their value, what each
    // customer owes (US-CUS in baht, its dollars at their rates), what each supplier is owed, the
    // partners' cheques on hand, the two bank books; and the books check.
    struct Figures {
        double lamps, value;
        double c1, c2, us;
        double v1, v2;
        double chequesOnHand;
        double savings, current;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(onHand(QString::fromLatin1(kLamp)), w.lamps);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), w.value);
        EXPECT_EQ(owes("C0001"), w.c1);
        EXPECT_EQ(owes("C0002"), w.c2);
        EXPECT_EQ(owes("US-CUS"), w.us);
        EXPECT_EQ(owed("V0001"), w.v1);
        EXPECT_EQ(owed("V0002"), w.v2);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ChqOnHand), 0) FROM ZQAR")), w.chequesOnHand);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), w.savings);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2), w.current);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0")), 0)
            << "the trial balance";
    }

    // Lamps (or the item given) bought on credit under the supplier's tax invoice, dated as given; the bill's number.
    QString buy(const char* from, const QDate& date, const char* qty, const char* price, const QString& rate = QString(),
                const char* item = kLamp)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, date);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(from));
        if (rate.isEmpty()) {
            typeSupplierTaxInvoice(f);
            typeDate(f, P::IDC_TAXDATE, date);
        } else {
            // In dollars at the rate typed, without Thai VAT.
            chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, P::IDC_EXCHANGE, rate);
        }
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // Lamps sold on credit at the card's price (in dollars at a rate, at the price typed); the invoice's number.
    // (Or the item given, at its card's price shown.)
    QString sell(const char* to, const QDate& date, const char* qty, const QString& rate = QString(), const char* usd = nullptr,
                 const char* item = kLamp, const char* cardPrice = "500.00")
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, date);
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(to));
        if (!rate.isEmpty()) {
            chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(f, B::IDC_EXCHANGE, rate);
        }
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        if (usd)
            typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(usd));
        else
            EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), cardPrice) << told();
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A settling document (receipt or payment) dated as given, the bill typed on its first row; left open.
    template <class F> F* settling(quint32 command, int partyId, const char* party, const QDate& date, const QString& bill, QString& no)
    {
        auto* f = open<F>(command);
        if (!f)
            return nullptr;
        no = drawNumber(f, F::IDC_DOCNO);
        typeDate(f, F::IDC_DOCDATE, date);
        typeInto(f, partyId, QString::fromLatin1(party));
        typeCell(grid(f, F::IDC_GRID), F::ColDocNo, 0, bill);
        EXPECT_EQ(grid(f, F::IDC_GRID)->GetData(F::ColDocNo, 0).trimmed(), bill) << told();
        return f;
    }
    // The settling document saved, its money dialog (F7) answered by money; its number.
    template <class F>
    QString settleBill(quint32 command, int partyId, const char* party, const QDate& date, const QString& bill, const char* table,
                   const std::function<void()>& money)
    {
        QString no;
        if (!settling<F>(command, partyId, party, date, bill, no))
            return QString();
        money();
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(table, no);
        close();
        return no;
    }
    // The bill received whole in cash on the date; the receipt's number.
    QString receiveInCash(const char* from, const QDate& date, const QString& bill, const char* cash)
    {
        using R = CARFrmZQReceipt1View;
        return settleBill<R>(33148, R::IDC_ARCODE, from, date, bill, "ZQReceipt1", [&] { answerCash(QString::fromLatin1(cash)); });
    }
    // A receipt of the bills typed one a row, the first paid what pay says
    // (else what it owes), its money dialog (F7) answered by money; its number.
    QString receive(const char* from, const QDate& date, const QStringList& bills, const std::function<void()>& money,
                    const QString& pay = QString())
    {
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = settling<R>(33148, R::IDC_ARCODE, from, date, bills.value(0), no);
        if (!f)
            return QString();
        for (int r = 1; r < bills.size(); ++r)
            typeCell(grid(f, R::IDC_GRID), R::ColDocNo, r, bills[r]);
        if (!pay.isEmpty())
            typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, pay);
        money();
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }
    double chequeStatusOf(const char* table, const QString& cheque)
    {
        return number(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ?").arg(QLatin1String(table)), {cheque});
    }
    // The year ended from its window: last year's December (period 12) closed into the new year's
    // opening voucher OB-NEW, retained earnings 3300; the lines the preview shows ("account debit/credit").
    // The year end window opened from the menu, period 12 closed into 3300
    // with the opening voucher's number typed, previewed (F5); nullptr when it did not open.
    CYearEndProcess* previewYearEnd(const QString& docNo, bool purgeReceivables, const QString& backup)
    {
        using Y = CYearEndProcess;
        auto* y = open<Y>(33633);
        if (!y)
            return nullptr;
        typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
        typeInto(y, Y::IDC_RETAINED, QStringLiteral("3300"));
        typeInto(y, Y::IDC_DOCNO, docNo);
        typeInto(y, Y::IDC_DESCRIPTION, QStringLiteral("ยอดยกมาต้นปี"));
        if (!isPg())
            typeInto(y, Y::IDC_BACKUP, tempDir() + QLatin1Char('/') + backup);
        if (purgeReceivables)
            click(y, Y::IDC_CLEAR_DOC);
        y->GotoDlgCtrl(Y::IDC_DESCRIPTION);
        key(Qt::Key_F5);
        return y;
    }
    // (A later year ended: the day the new year opens and its opening voucher's number.)
    QStringList endTheYear(bool purgeReceivables = false, const QDate& opens = jan(1), const QString& docNo = QStringLiteral("OB-NEW"))
    {
        using Y = CYearEndProcess;
        auto* y = previewYearEnd(docNo, purgeReceivables, QStringLiteral("before-year-end-%1.db").arg(opens.year()));
        if (!y)
            return {};
        // The opening is proposed on the new year's first day, whatever the
        // work date (today, in the new year's first month or not).
        // The customers' and suppliers' balances of the closing period: "code amount".
        for (bool payables : {false, true}) {
            QStringList& pane = payables ? m_apPane : m_arPane;
            pane.clear();
            QTableWidget* t = y->PartnerGrid(payables);
            for (int r = 0; t && r < t->rowCount(); ++r)
                pane << t->item(r, 0)->text().trimmed() + QLatin1Char(' ') + t->item(r, 2)->text().trimmed();
            (payables ? m_apTotal : m_arTotal) = y->GetDlgItemText(payables ? Y::IDC_AP_TOTAL : Y::IDC_AR_TOTAL).trimmed();
        }
        QStringList lines;
        CBInputListWnd* g = y->ClosingGrid();
        for (int r = 0; r < g->GetRecordCount(); ++r)
            lines << g->GetData(0, r) + QLatin1Char(' ') + g->GetData(g->GetColumnCount() - 2, r) + QLatin1Char('/')
                         + g->GetData(g->GetColumnCount() - 1, r);
        EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typedDate(opens)) << "dated on the new year's first day";
        ui().Clear();
        const QString closeCode = opens == jan(1) ? QStringLiteral("Y-END") : QStringLiteral("Y-END-%1").arg(opens.year());
        ZQAnswerYearEndRun(ui(), closeCode);
        key(Qt::Key_F11);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("PROCESS_YEAREND_COMPLETE")))) << told();
        m_asked = ui().Messages().value(0);
        close();
        return lines;
    }
    // A journal voucher of one amount from the debit account to the credit
    // one typed, dated as given, not saved; its number.
    QString keyJournal(const QDate& date, const QString& description, const char* debit, const char* credit, const char* amount)
    {
        using J = CGLFrmJournal;
        auto* j = open<J>(33447);
        if (!j)
            return QString();
        const QString no = drawNumber(j, J::IDC_DOCNO);
        typeDate(j, J::IDC_DOCDATE, date);
        typeInto(j, J::IDC_DESCRIPTION, description);
        typeCell(j->Grid(), 0, 0, QString::fromLatin1(debit));
        typeCell(j->Grid(), j->DebitCol(), 0, QString::fromLatin1(amount));
        typeCell(j->Grid(), 0, 1, QString::fromLatin1(credit));
        typeCell(j->Grid(), j->CreditCol(), 1, QString::fromLatin1(amount));
        return no;
    }
    // A setting up (1,000.00 + VAT 70.00) sold to the customer on the date:
    // for cash (its money taken by money, F7) or on credit (money empty); its number.
    QString sellSetup(const char* to, const QDate& date, const std::function<void()>& money = {})
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        if (money)
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 0);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, date);
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(to));
        typeCell(grid(f), B::ColItem, 0, QStringLiteral("SETUP"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        if (money) {
            money();
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", no), 1070) << told();
        return no;
    }
    // A deposit of 1,000.00 + VAT 70.00 received in cash under its tax invoice; its number.
    QString receiveDeposit(const char* from, const QDate& date)
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeDate(f, D::IDC_DOCDATE, date);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(from));
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        EXPECT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed().toStdString(), "1,070.00") << told();
        answerCash(QStringLiteral("1070"));
        key(Qt::Key_F7);
        save("ZQARDeposit", no);
        close();
        return no;
    }
    // Settings up billed to the customer on the date on credit, the deposit's
    // 1,000.00 (and its VAT) taken off; the bill's number.
    QString billAgainstDeposit(const char* to, const QDate& date, const char* qty, const QString& deposit)
    {
        using B = CBILLFrmBilling;
        auto* b = open<B>(B::kCommand);
        if (!b)
            return QString();
        const QString bill = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(b, B::IDC_DOCDATE, date);
        typeInto(b, B::IDC_ARCODE, QString::fromLatin1(to));
        typeCell(grid(b), B::ColItem, 0, QStringLiteral("SETUP"));
        typeCell(grid(b), B::ColQty, 0, QString::fromLatin1(qty));
        answerDepositUse(deposit, true, 1000);
        grid(b)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQArInvoice", bill);
        close();
        return bill;
    }
    // A billing note of the customer's bill dated as given; its number.
    QString billingNote(const char* to, const QDate& date, const QString& bill) { return billingNoteOf(to, date, {bill}); }
    // A credit note dated as given, a lamp of the customer's invoice typed on
    // its first line to be given back, left open; its number in no.
    ZQNoteForm* lampNote(const char* from, const QDate& date, const QString& invoice, QString& no)
    {
        using N = ZQNoteForm;
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, N::IDC_DOCNO);
        typeDate(f, N::IDC_DOCDATE, date);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(from));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        return f;
    }
    // The lamp given back on it, saved; its number.
    QString lampBack(const char* from, const QDate& date, const QString& invoice)
    {
        QString no;
        if (!lampNote(from, date, invoice, no))
            return QString();
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // What the rebuilds keep: the stock by warehouse, every partner's debt,
    // cheques and deposits held, the bills' balances, the bank books, the
    // ledger's lines and the period balances.
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return ZQQueryRows(db(), sql, params); }
    // ledger: with the bills, the ledger's lines and the period balances,
    // which the year end itself restates.
    QStringList kept(bool ledger = true)
    {
        ZQConsumeStockQueue(db());
        QStringList out;
        for (const char* sql : {"SELECT ItemCode, WHCode, Qty, Amount FROM ZQStkWarehouse ORDER BY ItemCode, WHCode",
                                "SELECT Code, DebtAmount, ChqOnHand, EarnestAmount FROM ZQAR ORDER BY Code",
                                "SELECT Code, DebtAmount FROM ZQAP ORDER BY Code",
                                "SELECT DocNo, BillBalance FROM ZQARDeposit ORDER BY DocNo",
                                "SELECT BookNo, Balance FROM ZQBankBook ORDER BY BookNo"})
            out << rows(QString::fromLatin1(sql));
        if (!ledger)
            return out;
        out << rows(QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice ORDER BY DocNo"))
            << rows(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance GROUP BY AccountCode ORDER BY AccountCode"));
        return out << ledgerLines();
    }
    // The rebuilds run from the menu: the customers' and suppliers' debts,
    // the stock, the bank books and the period balances.
    void rebuildEverything()
    {
        recalculateDebts(false);
        recalculateDebts(true);
        int ran = 0;
        const struct {
            quint32 command;
            int asks; // the stock's questions: every item, and the costing runs here
            std::function<int(QDialog*)> run;
        } tools[] = {
            {33333, 2,
             [&ran](QDialog* d) {
                 auto* dlg = qobject_cast<CICDlgRecalcItem*>(d);
                 if (dlg) {
                     ++ran;
                     dlg->show();
                     settle();
                     QTest::keyClick(dlg, Qt::Key_F5);
                     QTest::keyClick(dlg, Qt::Key_Escape);
                 }
                 return int(IDCANCEL);
             }},
            {20023, 0,
             [&ran](QDialog* d) {
                 if (auto* dlg = qobject_cast<CCASHDlgRecalcBankBook*>(d)) {
                     ++ran;
                     dlg->GetDlgItemT<QPushButton>(CCASHDlgRecalcBankBook::IDC_START)->click();
                     settle();
                 }
                 return int(IDCANCEL);
             }},
            {33630, 0,
             [this, &ran](QDialog* d) {
                 if (auto* dlg = qobject_cast<CGLDlgReprocess*>(d)) {
                     ++ran;
                     ui().Answer(IDOK);
                     dlg->OnOK();
                     settle();
                     EXPECT_TRUE(dlg->LastRunDone());
                 }
                 return int(IDCANCEL);
             }},
        };
        for (const auto& t : tools) {
            ui().Clear();
            for (int i = 0; i < t.asks; ++i)
                ui().Answer(i == 0 ? IDYES : IDOK);
            ui().AnswerModal(t.run);
            open(t.command);
            settle();
            closeWindows();
        }
        EXPECT_EQ(ran, int(std::size(tools))) << "a rebuild was not run; " << told();
        ui().Clear();
    }
    QStringList m_arPane, m_apPane;
    QString m_arTotal, m_apTotal; // the panes' totals as shown
    QString m_asked;              // the question the year end asked before it ran
};


} // namespace ZQYearEndTest
