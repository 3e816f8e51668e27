#pragma once
// The importer-exporter's company: pumps bought from a maker in Europe in
// euros and sold to a buyer in America in dollars, with the steps its
// months type through the main window (bills, price notes, payments and
// receipts) and the figures checked after each.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmSaleOrder.h"
#include "CGLFrmPeriod.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QComboBox>

namespace ZQImporterExporterTrial21 {

const char kPump[] = "PUMP";
const char kMaker[] = "EU-MAKER"; // the pump maker in Europe, billing in euros with VAT
const char kBuyer[] = "US-CUS";   // the buyer in America, in dollars (the day fixture's)

class ImporterExporterTrial21Windows : public ZQForeignMoneyDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPump, "ปั๊มน้ำ", "Water pump", 5000, 1000);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
        AddEuro(db, 40);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET OtherIncome = 1, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
                               " VALUES (?, 'Rhein Pumpenwerk GmbH', 'Rhein Pumpenwerk GmbH', 1, 30, 0, 0)"),
            {kMaker}, 1);
    }

    // A partner's figures by hand: owed in its own money, the same in baht,
    // its deposits (advances) left in its money.
    struct Owed {
        double own, home, deposit;
    };
    // Every figure of a step against its hand figure and the rows it is
    // built from: the card, the open documents, the control account (which
    // holds a customer's cheques returned by the bank, in baht, beside its
    // documents), the rebuild by money, the VAT records against their accounts.
    void expectOwed(bool supplier, const Owed& o, const std::string& when, const char* partner = nullptr, double chequesReturned = 0)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const QString code = QString::fromLatin1(partner ? partner : supplier ? kMaker : kBuyer);
        const QString card = QLatin1String(supplier ? "ZQAP" : "ZQAR");
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(card), {code}), o.home)
            << "the card, in baht at the documents' rates";
        const auto [own, home] = openDocuments(supplier, code);
        EXPECT_EQ(own, o.own) << "its open documents in its money";
        EXPECT_EQ(home, o.home) << "the same at their rates in baht";
        EXPECT_EQ(supplier ? -ledger("2110") : ZQRound(ledger("1130") - chequesReturned, 2), o.home) << "the control account against the documents";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM %1 WHERE %2 = ? AND IsCancel = 0")
                          .arg(QLatin1String(supplier ? "ZQAPDeposit" : "ZQARDeposit"), QLatin1String(supplier ? "ApCode" : "ArCode")),
                      {code}),
                  o.deposit)
            << "its deposits left";
        EXPECT_EQ(rebuiltByMoney(supplier, code), o.own) << "rebuilt from the documents";
        EXPECT_NEAR(stockValue(QString::fromLatin1(kPump)), ledger("1150") + opening, 0.005) << "the stock account";
        for (const auto& [table, account, sign] : {std::tuple{"ZQOutputTax", "2160", -1}, std::tuple{"ZQInputTax", "1160", 1}})
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM %1"
                                         " WHERE COALESCE(IsCancel, 0) = 0")
                              .arg(QLatin1String(table))),
                      sign * ledger(account))
                << table << " against " << account;
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    }
    double opening = 0; // the opening stock's value, on no voucher

    // The book the company's cheques are drawn on.
    static constexpr const char* kCompanyChequeBook = "102-3-22222-2";
    // The cheque of the number cancelled on its cancellation from the menu:
    // a paid one not yet cleared, of the company's book; a received one on
    // hand. Saved and closed; its number.
    QString cancelCheque(bool supplier, const QString& cheque)
    {
        if (supplier)
            return cancelPaidCheque(QString::fromLatin1(kCompanyChequeBook), cheque, false);
        const QString no = chequeStatus(33220, "ZQChqInCancel", cheque, QString(), QDate::currentDate(), true, 0);
        close();
        return no;
    }

    // What the clerk is told at the save (Ctrl+S) of the document on screen.
    QString saveSays()
    {
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        return ui().Messages().join(QLatin1Char('\n'));
    }

    // A credit bill in the money at the rate: a purchase from the maker
    // (or the partner given) under its tax invoice or a sale to the buyer,
    // pumps at the price, a deposit used on it (F8) where given; saved and
    // closed. Its number.
    QString bill(bool supplier, const char* currency, const char* rate, const char* qty, const char* price,
                 const QString& deposit = QString(), double use = 0, const char* partner = nullptr)
    {
        QString no;
        if (!typeBill(supplier, currency, rate, qty, price, no, deposit, use, partner))
            return QString();
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
        close();
        return no;
    }
    // The same bill typed on its form and left open, not saved: the form,
    // its number in no (null where the form did not open).
    CBaseFormView* typeBill(bool supplier, const char* currency, const char* rate, const char* qty, const char* price, QString& no,
                            const QString& deposit = QString(), double use = 0, const char* partner = nullptr)
    {
        using B = CBILLFrmBilling;
        using P = CPOFrmPurchase;
        static_assert(int(B::IDC_CURRENCY) == int(P::IDC_CURRENCY) && int(B::IDC_EXCHANGE) == int(P::IDC_EXCHANGE));
        static_assert(int(B::ColItem) == 0 && int(B::ColQty) == 5 && int(B::ColPrice) == 6 && int(P::ColItem) == 0 && int(P::ColQty) == 5
                      && int(P::ColPrice) == 6);
        CBaseFormView* f = nullptr;
        if (supplier) {
            auto* p = open<P>(P::kCommand);
            if (!p)
                return nullptr;
            f = p;
            no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(partner ? partner : kMaker));
            typeSupplierTaxInvoice(p);
        } else {
            auto* b = open<B>(B::kCommand);
            if (!b)
                return nullptr;
            f = b;
            ZQFormDriver::Choose(b->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
            no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(b, B::IDC_ARCODE, QString::fromLatin1(partner ? partner : kBuyer));
        }
        chooseCode(f, B::IDC_CURRENCY, QLatin1String(currency));
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        typeBillLine(supplier ? static_cast<P*>(f)->Grid() : grid(f), QString::fromLatin1(kPump), QLatin1String(qty), QLatin1String(price),
                     deposit, use);
        return f;
    }
    // A customer's order of the item at the price in the money at the rate,
    // zero-rated (tax type 2), in the unit given; its number.
    QString orderInMoney(const char* customer, const char* item, const char* unit, const QDate& date, const QString& money,
                         const char* rate, const char* qty, const char* price)
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeDate(f, O::IDC_DOCDATE, date);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(customer));
        chooseCode(f, O::IDC_CURRENCY, money);
        typeOver(f, O::IDC_EXCHANGE, QLatin1String(rate));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(O::IDC_TAXTYPE), 2);
        typeCell(f->Grid(), O::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), O::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(f->Grid(), O::ColQty, 0, QLatin1String(qty));
        typeCell(f->Grid(), O::ColPrice, 0, QLatin1String(price));
        save("ZQSaleOrder", no);
        close();
        return no;
    }
    // A new credit sale to the customer of the tax type (0 VAT added, 2
    // zero-rated) dated as given, left open; its number in no.
    CBILLFrmBilling* creditSaleOn(const char* customer, int taxType, const QDate& date, QString& no)
    {
        auto* f = beginSale(1, customer, taxType, no);
        if (f)
            typeDate(f, CBILLFrmBilling::IDC_DOCDATE, date);
        return f;
    }
    // A zero-rated invoice to the customer taking its order (Ctrl+F3), in
    // the order's money at the rate typed, its line in the order's unit,
    // the money given of the deposit used (F8), one with a tax invoice where
    // taxed; its number.
    QString invoiceOfOrderInMoney(const char* customer, const QDate& date, const QString& order, const QString& money, const char* rate,
                                  const QString& deposit, double use, bool taxed, const char* unit)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = creditSaleOn(customer, 2, date, no);
        if (!f)
            return QString();
        AnswerPicker(ui(), {order});
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); }); // the output tax after the take, as proposed
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        if (grid(f)->GetRecordCount() != 1) {
            ADD_FAILURE() << "the order's line is taken; " << told();
            return QString();
        }
        EXPECT_TRUE(f->GetDlgItemText(B::IDC_CURRENCY).startsWith(money)) << "the order's money; " << told();
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        EXPECT_EQ(grid(f)->GetData(B::ColUnit, 0).trimmed().toStdString(), unit) << told();
        if (!deposit.isEmpty())
            useDeposit(grid(f), deposit, taxed, use);
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // An invoice found on its form opened from the menu, left open to be
    // changed; nullptr when it is not the one shown.
    CBILLFrmBilling* findInvoice(const QString& no)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return nullptr;
        find(no);
        if (f->GetDlgItemText(B::IDC_DOCNO).trimmed() == no)
            return f;
        ADD_FAILURE() << s(no) << " not found; " << told();
        return nullptr;
    }
    // A receipt from the customer in the money at the rate, dated as given,
    // the documents typed one a row (the first in part where given); left
    // open, its number in no.
    CARFrmZQReceipt1View* receiptOf(const char* customer, const QString& money, const QDate& date, const char* rate, const QStringList& docs,
                                    const QString& part, QString& no)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = receiptInMoney(customer, date, money, QLatin1String(rate), docs, no);
        if (f && !part.isEmpty())
            typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, part);
        return f;
    }
    // The maker's bill of 20 pumps at 250.00 EUR at 39.8742 with 1,500.00 EUR
    // paid at 40.15, or the buyer's invoice of 8 pumps at 450.00 USD at
    // 35.4322 with 1,000.00 USD received at 35.95, both in cash. The bill's
    // number.
    QString partPaidBill(bool supplier)
    {
        const QString no = supplier ? bill(true, "EUR", "39.8742", "20", "250") : bill(false, "USD", "35.4322", "8", "450");
        if (no.isEmpty())
            return no;
        const QString part = supplier ? settleBills(true, "EUR", "40.15", {{no, QStringLiteral("1500")}}, "1,500.00", "-413.70")
                                      : settleBills(false, "USD", "35.95", {{no, QStringLiteral("1000")}}, "1,000.00", "517.80");
        return part.isEmpty() ? QString() : no;
    }
    // A note of a price against a bill, in the bill's money at its own rate
    // typed in its other details (F5), left open for a payment or receipt
    // to take: the maker's debit note or its return note of a price, or the
    // buyer's credit note of goods back (qty given) at the bill's price.
    // The amount typed on the bill's row includes the VAT; the note is ticked
    // to lower the bill itself where asked (a goods note then names the bill
    // in its bills first). Its number.
    QString priceNote(quint32 command, const char* header, const QString& partner, const QString& billNo, const char* currency,
                      const char* rate, const char* net, const char* qty = nullptr, bool lowersBill = false)
    {
        const QString no = typeNote(command, partner, billNo, currency, rate, net, qty, lowersBill);
        if (no.isEmpty())
            return no;
        save(header, no);
        close();
        EXPECT_EQ(amount(header, "ExchangeRate", no), MoneyValue(QLatin1String(rate), 9)) << "kept at its own rate";
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM %1 WHERE DocNo = ?").arg(QLatin1String(header)), {no}).trimmed()),
                  currency);
        return no;
    }
    // The same note typed on its window and left open, not saved; its number.
    QString typeNote(quint32 command, const QString& partner, const QString& billNo, const char* currency, const char* rate,
                     const char* net, const char* qty, bool lowersBill)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(command));
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, partner);
        if (command != CBILLFrmInvCreditNote::kCommand)
            typeInto(n, N::IDC_TAXNO, QStringLiteral("TX-") + no);
        if (qty) {
            // A note lowering the bill names it in its bills first.
            if (lowersBill)
                typeCell(n->InvoiceGrid(), N::InvNo, 0, billNo);
            typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kPump));
            typeCell(n->Grid(), N::ColInvoice, 0, billNo);
            typeCell(n->Grid(), N::ColQty, 0, QLatin1String(qty));
        } else {
            ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), 1); // the price was wrong
            settle();
            typeCell(n->InvoiceGrid(), N::InvNo, 0, billNo);
            typeCell(n->InvoiceGrid(), N::InvDiff, 0, QLatin1String(net));
        }
        typeOtherMoney<CBILLDlgNoteOther>(n, QLatin1String(currency), QLatin1String(rate));
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), net) << "in the bill's money; " << told();
        if (lowersBill) {
            click(n, N::IDC_REDUCETAX);
            EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        }
        return no;
    }
    // A payment to the maker or a receipt from the buyer in the money at the
    // rate, each document typed into a row and taken whole unless a part is
    // given for it; what the form shows to pay and its exchange result, the
    // money in cash, or as given (of the maker or buyer, or the partner
    // given). Its number.
    QString settleBills(bool supplier, const char* currency, const char* rate, const std::vector<std::pair<QString, QString>>& rows,
                   const char* shown, const char* profit, const char* partner = nullptr, const Money* money = nullptr)
    {
        using R = CARFrmZQReceipt1View;
        using P = CAPFrmApPayment1View;
        static_assert(int(R::IDC_DOCNO) == int(P::IDC_DOCNO) && int(R::IDC_ARCODE) == int(P::IDC_APCODE)
                      && int(R::IDC_CURRENCY) == int(P::IDC_CURRENCY) && int(R::IDC_EXCHANGERATE) == int(P::IDC_EXCHANGERATE)
                      && int(R::IDC_GRID) == int(P::IDC_GRID) && int(R::IDC_RECEIPT) == int(P::IDC_NETAMOUNT)
                      && int(R::IDC_PROFIT) == int(P::IDC_PROFIT) && int(R::ColDocNo) == int(P::ColDocNo)
                      && int(R::ColPay) == int(P::ColPay));
        auto* f = qobject_cast<CBaseFormView*>(open(supplier ? 33092 : 33148));
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(partner ? partner : supplier ? kMaker : kBuyer));
        chooseCode(f, R::IDC_CURRENCY, QLatin1String(currency));
        typeInto(f, R::IDC_EXCHANGERATE, QLatin1String(rate));
        for (int row = 0; row < int(rows.size()); ++row) {
            typeCell(grid(f, R::IDC_GRID), R::ColDocNo, row, rows[size_t(row)].first);
            EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, row).trimmed(), rows[size_t(row)].first) << told();
            if (!rows[size_t(row)].second.isEmpty())
                typeCell(grid(f, R::IDC_GRID), R::ColPay, row, rows[size_t(row)].second);
        }
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), shown) << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), profit) << told();
        if (money)
            answerMoney(*money);
        else
            answerCash(QString::fromLatin1(shown).remove(QLatin1Char(',')));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(supplier ? "ZQPayment" : "ZQReceipt1", no);
        close();
        return no;
    }
};

} // namespace ZQImporterExporterTrial21
