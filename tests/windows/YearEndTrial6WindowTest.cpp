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

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CCASHDlgRecalcBankBook.h"
#include "CGLDlgReprocess.h"
#include "CICDlgRecalcItem.h"
#include "CGLDlgCancelPost.h"
#include "CGLDlgCloseYearBatch.h"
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

#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

namespace {

const char kLamp[] = "LAMP";
const char kSavings[] = "101-1-11111-1";
const char kCurrent[] = "102-3-22222-2";

class YearEndTrial6Windows : public ZQDayWindowTest {
protected:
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
    // customer owes (US-CUS in dollars), what each supplier is owed, the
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

    // Lamps bought on credit under the supplier's tax invoice, dated as given; the bill's number.
    QString buy(const char* from, const QDate& date, const char* qty, const char* price, const QString& rate = QString())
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
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // Lamps sold on credit at the card's price (in dollars at a rate, at the price typed); the invoice's number.
    QString sell(const char* to, const QDate& date, const char* qty, const QString& rate = QString(), const char* usd = nullptr)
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
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        if (usd)
            typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(usd));
        else
            EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "500.00") << told();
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
    QStringList endTheYear(bool purgeReceivables = false)
    {
        using Y = CYearEndProcess;
        auto* y = previewYearEnd(QStringLiteral("OB-NEW"), purgeReceivables, QStringLiteral("before-year-end.db"));
        if (!y)
            return {};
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
        EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typedDate(jan(1))) << "dated on the new year's first day";
        ui().Clear();
        ui().Answer(IDYES);
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CGLDlgCloseYearBatch*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_CLOSECODE)->setText(QStringLiteral("Y-END"));
            dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_APPROVE)->setText(QStringLiteral("Manager"));
            dlg->GetDlgItemT<QPushButton>(CGLDlgCloseYearBatch::IDC_OK)->click();
            return dlg->Result();
        });
        ui().Answer(IDOK);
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
    // The customers' (or suppliers') balances of every period rebuilt from the menu's recalculation.
    void recalculateDebts(bool payables)
    {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgRecalcDebtBalance*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QPushButton>(CMyDlgRecalcDebtBalance::IDC_START)->click();
            settle();
            return int(IDCANCEL);
        });
        open(payables ? 20015 : 20008);
        settle();
        ui().Clear();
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
    QString billingNote(const char* to, const QDate& date, const QString& bill)
    {
        using P = CARFrmZqpaybill1View;
        auto* f = open<P>(33144);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, date);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(to));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        save("ZQPaybill", no);
        close();
        return no;
    }
    // A lamp of the customer's invoice given back on a credit note dated as given; its number.
    QString lampBack(const char* from, const QDate& date, const QString& invoice)
    {
        using N = ZQNoteForm;
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeDate(f, N::IDC_DOCDATE, date);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(from));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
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

} // namespace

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
    expectFigures({4, 1200, 2140, 0, 40, 3210, 0, 0, savings, current}, "sold in dollars");

    const QString sale3 = sell("C0002", dec(15), "1");
    ASSERT_FALSE(sale3.isEmpty());
    EXPECT_EQ(voucher(sale3), (QStringList{"1130 535.00", "1150 -300.00", "2160 -35.00", "4100 -500.00", "5100 300.00"})) << told();
    expectFigures({3, 900, 2140, 535, 40, 3210, 0, 0, savings, current}, "sold to C0002");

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
        expectFigures({3, 900, 0, 535, 40, 3210, 0, 2140, savings, current}, "the cheque received");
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
        expectFigures({3, 900, 0, 535, 40, 0, 0, 2140, savings, current}, "paid by a post-dated cheque");
    }
    {
        SCOPED_TRACE("December's depreciation");
        const QString no = depreciateMonth(QStringLiteral("VAN-1"), QStringLiteral("Pick-up"), QStringLiteral("VH"), QStringLiteral("12000"),
                                           QStringLiteral("5"), dec(1));
        EXPECT_EQ(voucher(no), (QStringList{"1219 -199.98", "5450 199.98"})) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {no}), stored(dec(31)));
        expectFigures({3, 900, 0, 535, 40, 0, 0, 2140, savings, current}, "December's depreciation");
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
    expectFigures({3, 900, 0, 535, 40, 0, 0, 2140, savings, current}, "December closed");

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
        expectFigures({3, 900, 0, 535, 40, 0, 0, 0, savings + 2140, current}, "the cheque cleared in January");
    }
    const QString bill2 = buy("V0002", jan(8), "10", "320");
    ASSERT_FALSE(bill2.isEmpty());
    EXPECT_EQ(voucher(bill2), (QStringList{"1150 3200.00", "1160 224.00", "2110 -3424.00"})) << told();
    expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "bought in January");

    // ================================ the year end ================================
    {
        SCOPED_TRACE("the year end");
        const long january = count(QStringLiteral("ZQTrans"), QStringLiteral("DocDate > ?"), {stored(dec(31))});
        ASSERT_EQ(january, 2) << "the cheque cleared and the January bill";
        recalculateDebts(false);
        recalculateDebts(true);
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 12 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 40.00"}))
            << "the customers' balances at 31 December";
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 13 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 40.00"}))
            << "and in January so far";
        EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 12 ORDER BY ApCode")), QStringList())
            << "the suppliers' balances at 31 December";
        EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 13 ORDER BY ApCode")),
                  QStringList{"V0002 3424.00"});
        const QStringList shown = endTheYear();
        // Listed as the states hold them: every partner, US-CUS in its dollars.
        EXPECT_EQ(m_arPane, (QStringList{"C0001 0.00", "C0002 535.00", "US-CUS 40.00 USD"})) << "the year end's customers";
        EXPECT_EQ(m_apPane, (QStringList{"US-SUP 0.00", "V0001 0.00", "V0002 0.00"})) << "the year end's suppliers";
        // Each currency totalled on its own: 535.00 baht and 40.00 dollars, never 575.00.
        const QString home = ZQApp().HomeCurrency.trimmed();
        EXPECT_EQ(m_arTotal, (home.isEmpty() ? QStringLiteral("535.00") : QStringLiteral("535.00 ") + home) + QStringLiteral("; 40.00 USD"))
            << "the customers' total";
        EXPECT_EQ(m_apTotal, QStringLiteral("0.00")) << "the suppliers' total";
        // The customers' and suppliers' opening balances: December's states are the new year's period 0.
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 0 ORDER BY ArCode")),
                  (QStringList{"C0002 535.00", "US-CUS 40.00"}));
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
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "the year ended");
        postAll(QStringLiteral("B-OPEN"));
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'OB-NEW' AND IsConfirm = 1")), 1) << told();
        EXPECT_EQ(periodBalances(0), QStringList()) << "nothing is left in last year";
        EXPECT_EQ(periodBalances(1), (QStringList{"1120 2140.00", "1130 1935.00", "1150 4100.00", "1160 434.00", "1210 12000.00",
                                                  "1219 -199.98", "2110 -3424.00", "2120 -3210.00", "2160 -175.00", "3100 -12000.00",
                                                  "3300 -1600.02"}));
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "the opening voucher posted");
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
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "a sale in the closed year refused");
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
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "a journal in the closed year refused");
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
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "December's posting kept");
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
        expectFigures({13, 4100, 0, 535, 40, 0, 3424, 0, savings + 2140, current}, "a cancel in the closed year refused");
    }

    // ======================== January, after the year end ========================
    const QString sale4 = sell("C0001", jan(12), "5");
    ASSERT_FALSE(sale4.isEmpty());
    EXPECT_EQ(voucher(sale4), (QStringList{"1130 2675.00", "1150 -1576.92", "2160 -175.00", "4100 -2500.00", "5100 1576.92"})) << told();
    expectFigures({8, 2523.08, 2675, 535, 40, 0, 3424, 0, savings + 2140, current}, "sold in January");
    {
        SCOPED_TRACE("the company cheque cleared");
        const QString passed = chequeStatus(33222, "ZQChqOutPass", ourCheque, QString::fromLatin1(kCurrent), jan(15));
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ourCheque), ZQChqOut::Cleared) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1115 -3210.00", "2120 3210.00"})) << told();
        expectFigures({8, 2523.08, 2675, 535, 40, 0, 3424, 0, savings + 2140, current - 3210}, "the company cheque cleared");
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
        expectFigures({8, 2523.08, 2675, 535, 40, 0, 3424, 0, savings + 2140, current - 3210}, "the dollar receipt cancelled");
    }

    // C0002 sends back in January the lamp it bought in December: back into stock at the sale's cost.
    {
        SCOPED_TRACE("December's lamp sent back in January");
        using N = ZQNoteForm;
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeDate(f, N::IDC_DOCDATE, jan(25));
        typeInto(f, N::IDC_ARCODE, QStringLiteral("C0002"));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(f->Grid(), N::ColInvoice, 0, sale3);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQCreditNote", no);
        close();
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
    expectFigures({3, 900, 0, 535, 40, 3210, 0, 1070, savings, current}, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    const QStringList closed = periodBalances(12);

    // What the clearing keeps, in number order, with its reasons; the lamps
    // billed and paid for kept as what the stock is built from.
    QList<QPair<QString, QString>> kept{{sale1, ZQRes("YEAREND_KEPT_STOCK")}};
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
    expectFigures({3, 900, 0, 535, 40, 3210, 0, 1070, savings, current}, "the year ended, old receivables cleared");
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
        expectFigures({3, 900, 0, 535, 40, 3210, 0, 0, savings + 1070, current}, "the cheque cleared");
    }
    const QString bill2 = buy("V0002", jan(8), "10", "320");
    const QString sale4 = sell("C0001", jan(12), "5");
    ASSERT_FALSE(bill2.isEmpty() || sale4.isEmpty());
    EXPECT_EQ(voucher(sale4), (QStringList{"1130 2675.00", "1150 -1576.92", "2160 -175.00", "4100 -2500.00", "5100 1576.92"})) << told();
    expectFigures({8, 2523.08, 2675, 535, 40, 3210, 3424, 0, savings + 1070, current}, "January's sale");
    EXPECT_EQ(voucher(receiveInCash("C0002", jan(14), sale3, "535")), (QStringList{"1110 535.00", "1130 -535.00"})) << told();
    expectFigures({8, 2523.08, 2675, 0, 40, 3210, 3424, 0, savings + 1070, current}, "C0002 paid");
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
// The lamps' bills stay (the stock and their returns are built from them),
// and so do the receipts and the note that name them. The clearing changes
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
    QList<QPair<QString, QString>> keptBills{{sale1, ZQRes("YEAREND_KEPT_STOCK")}, {sale2, ZQRes("YEAREND_KEPT_STOCK")},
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
        {"received with the lamp",
         [&](const QString& b) { return QStringList{receive("C0001", nov(22), {b, lamp}, [&] { answerCash(QStringLiteral("1605")); })}; },
         "YEAREND_KEPT_NAMED"},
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

    QList<QPair<QString, QString>> keptBills{{lamp, ZQRes("YEAREND_KEPT_STOCK")}};
    int going = 0, receiptsGoing = 0;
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
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {lamp}), 1);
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

// The suppliers' pane lists each state in its own money, so its total is one
// figure per currency: a December bill in baht and one in dollars are never added.
TEST_P(YearEndTrial6Windows, TheYearEndsSuppliersTotalKeepsDollarsApartFromBaht)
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
              (QStringList{"US-SUP 20.00", "V0001 1284.00"}));
    endTheYear();
    EXPECT_EQ(m_apPane, (QStringList{"US-SUP 20.00 USD", "V0001 1,284.00", "V0002 0.00"})) << "the year end's suppliers";
    const QString home = ZQApp().HomeCurrency.trimmed();
    EXPECT_EQ(m_apTotal, (home.isEmpty() ? QStringLiteral("1,284.00") : QStringLiteral("1,284.00 ") + home) + QStringLiteral("; 20.00 USD"))
        << "the suppliers' total, not 1,304.00";
    EXPECT_EQ(m_arTotal, QStringLiteral("0.00")) << "no customer owes anything";
    // The 2110 the new year opens with is the baht the two bills keep: 1,284.00 + 710.00.
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQTransSub WHERE AccountCode = '2110'")), 2), 1994);
}

// A partner owing in two currencies: its one state adds dollars to baht
// (40.00 USD + 500.00 THB kept as 540.00), so the panes show a row for each
// money the partner owes, each amount with its currency, and the totals keep
// each currency apart. Customers and suppliers alike.
TEST_P(YearEndTrial6Windows, APartnerOwingInTwoCurrenciesHasARowForEachMoneyInTheYearEndsPanes)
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
    // The states as the rebuild keeps them, each a sum of two moneys.
    EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 12 AND ArCode = 'US-CUS'")),
              QStringList{"US-CUS 540.00"});
    EXPECT_EQ(trial(QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = 12 AND ApCode = 'US-SUP'")),
              QStringList{"US-SUP 320.00"});
    endTheYear();
    const QString home = ZQApp().HomeCurrency.trimmed();
    const QString homeTotal = home.isEmpty() ? QString() : QLatin1Char(' ') + home;
    const struct {
        const char* side;
        const QStringList& pane;
        const QString& total;
        QStringList rows;
        QString sums;
    } panes[] = {
        {"customers", m_arPane, m_arTotal, {"C0001 0.00", "C0002 0.00", "US-CUS 500.00", "US-CUS 40.00 USD"},
         QStringLiteral("500.00") + homeTotal + QStringLiteral("; 40.00 USD")},
        {"suppliers", m_apPane, m_apTotal, {"US-SUP 300.00", "US-SUP 20.00 USD", "V0001 0.00", "V0002 0.00"},
         QStringLiteral("300.00") + homeTotal + QStringLiteral("; 20.00 USD")},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.side);
        EXPECT_EQ(p.pane, p.rows);
        EXPECT_EQ(p.total, p.sums);
    }
    // Brought forward as the states were; the ledger keeps the baht of all four.
    EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 0 AND ArCode = 'US-CUS'")),
              QStringList{"US-CUS 540.00"});
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode = '1130'")), 2), 1900);
    EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQTransSub WHERE AccountCode = '2110'")), 2), 1010);
    expectFigures({0, 0, 0, 0, 540, 0, 0, 0, ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2),
                   ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2)},
                  "the year ended");
}

ZQ_INSTANTIATE_DB_TEST(YearEndTrial6Windows);
