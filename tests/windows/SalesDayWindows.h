// The sales clerk's day on the sample company: the customer, the item and
// the helpers its window tests share.

#pragma once

#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CBMergeEdit.h"
#include "CCQFrmBaseTransStatus.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveCredit.h"
#include "CLIBDlgReceiveMoney.h"
#include "CMyDlgBillProcessNew.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQHeldRows.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQPostQueue.h"
#include "ZQStockService.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

namespace {

const char kCustomer[] = "C0001";
const char kItem[] = "DAY-1";
const char kItemName[] = "เครื่องกรองน้ำ";
// The clerk works in English: the screen and the paper name the customer and
// the item by their English names.
const char kCustomerNameEn[] = "Siam Wholesale Co., Ltd.";
const char kItemNameEn[] = "Water filter";
const char kBook[] = "101-1-11111-1";

class SalesDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, kItemName, kItemNameEn, 1000, 600);
        if (HasFatalFailure())
            return;
        // The credit of customers is checked when an invoice is saved; the
        // company gives line discounts.
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET CreditLimitFlag = 1, DebtOverWarning = 1,"
                                            " DetailDiscount = 1")),
                  1);
    }

    double onHand() { return ZQDayWindowTest::onHand(QString::fromLatin1(kItem)); }
    double owed() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomer}); }
    // Printed once: the number, the customer's name and the texts named come back.
    void expectPrinted(const QString& no, const QStringList& texts = {})
    {
        ZQDayWindowTest::expectPrinted(no, texts, {QString::fromLatin1(kCustomerNameEn), QString::fromLatin1(kCustomer)});
    }

    // The 20 units of the day's item on hand at 600, as the year began.
    void openingStock()
    {
        ZQDayWindowTest::openingStock(QString::fromLatin1(kItem), 20, 600);
        EXPECT_EQ(onHand(), 20);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 12000);
    }
    // The money of a receipt: a cheque of the customer's bank and a transfer into the company's book.
    void answerMoney(const QString& cheque, const QDate& due, double chequeAmount, double transfer)
    {
        ZQDayWindowTest::answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, chequeAmount, QString::fromLatin1(kBook), transfer});
    }
    // A receipt of the customer's documents, its money answered by money() after the withholding tax.
    QString receipt(const QStringList& bills, double base, const std::function<void()>& money)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        for (int row = 0; row < bills.size(); ++row) {
            typeCell(grid(f, R::IDC_GRID), R::ColDocNo, row, bills[row]);
            EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, row).trimmed(), bills[row]) << "the bill is offered: " << told();
        }
        if (base > 0) {
            answerWithholding(base);
            key(Qt::Key_F6);
        }
        money();
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        return no;
    }
    // A cheque status document of the cheque into the day's book.
    QString chequeStatus(quint32 command, const char* table, const QString& cheque, const QDate& date = QDate::currentDate(),
                         bool keep = true)
    {
        return ZQDayWindowTest::chequeStatus(command, table, cheque, QString::fromLatin1(kBook), date, keep);
    }
    int chequeState(const QString& cheque) { return scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(); }
    // A deposit received by transfer into the day's book: 1,000.00 before VAT
    // unless another amount is given, under the tax invoice typed (where one is
    // given: empty for none; else the one proposed), of the tax type chosen
    // where one is (0 VAT on top of the amount typed before VAT, 1 VAT included
    // in the total typed, 2 zero-rated); its number.
    QString receiveDeposit(const std::optional<QString>& taxNo = std::nullopt, int taxType = -1,
                           const QString& amount = QStringLiteral("1000"))
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
        if (taxType >= 0)
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), taxType);
        if (taxNo)
            typeInto(f, D::IDC_TAXNO, *taxNo);
        typeInto(f, taxType == 1 ? D::IDC_TOTAL : D::IDC_BEFORETAX, amount);
        const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
        ZQDayWindowTest::answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QString(), QDate::currentDate(), 0,
                                      QString::fromLatin1(kBook), net});
        key(Qt::Key_F7);
        save("ZQARDeposit", no);
        close();
        return no;
    }
    // A deposit credit note of the customer naming the deposit, left open; with
    // the tax number proposed, or none for a deposit kept without its tax invoice.
    ZQNoteForm* beginDepositNote(const QString& deposit, bool taxNo = true)
    {
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        if (!f)
            return nullptr;
        drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        if (!taxNo)
            typeInto(f, N::IDC_TAXNO, QString());
        click(f, N::IDC_DEPOSITNOTE);
        EXPECT_TRUE(f->CreditsDeposits());
        typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
        return f;
    }
    // An invoice of 2 (2,140.00 with VAT), half of it received before it is
    // billed, and then put on a billing note, which bills the other half.
    struct HalfBilled {
        QString bill, receipt, note;
    };
    void halfReceivedThenBilled(HalfBilled& h)
    {
        using R = CARFrmZQReceipt1View;
        openingStock();
        ASSERT_FALSE(HasFatalFailure());
        h.bill = invoice(QStringLiteral("2"));
        save("ZQArInvoice", h.bill);
        close();
        h.receipt = receipt({h.bill}, 0, [this] {
            typeCell(grid(qobject_cast<CBaseFormView*>(activeView()), R::IDC_GRID), R::ColPay, 0, QStringLiteral("1070"));
            answerCash(QStringLiteral("1070"));
        });
        close();
        h.note = billingNote({h.bill});
        ASSERT_FALSE(h.note.isEmpty());
    }
    // A billing note of the bills, one a row, typed from the menu (the first
    // row's amount typed over with part where given) and kept; its number.
    QString billingNote(const QStringList& bills, const QString& part = QString())
    {
        using P = CARFrmZqpaybill1View;
        auto* f = open<P>(33144);
        if (!f)
            return QString();
        const QString note = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        for (int row = 0; row < bills.size(); ++row)
            typeCell(grid(f, P::IDC_GRID), P::ColDocNo, row, bills[row]);
        if (!part.isEmpty())
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, part);
        save("ZQPaybill", note);
        close();
        return note;
    }
    // The receipt on screen paid in cash (F7) and kept: it takes the amount.
    void keepReceiptInCash(const QString& no, const QString& amount)
    {
        ui().Clear();
        answerCash(amount);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(PayAmount) FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), amount.toDouble()) << told();
    }
    double noteLeft(const QString& note)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note});
    }
    double billLeft(const QString& bill) { return number(QStringLiteral("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?"), {bill}); }
    // A saved receipt of one bill found again, its amount typed anew and taken in cash, kept with the bar.
    void changeReceipt(const QString& no, const QString& amount)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, amount);
        answerCash(amount);
        key(Qt::Key_F7);
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(PayAmount) FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), amount.toDouble()) << told();
    }
    // A saved receipt found again and deleted with the bar, its question answered yes.
    void deleteReceipt(const QString& no)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
        ui().Clear();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        close();
    }
    int noteStatus(const QString& note) { return scalar(QStringLiteral("SELECT BillStatus FROM ZQPaybill WHERE DocNo = ?"), {note}).toInt(); }
    // A credit invoice of the day's item typed line by line; its number.
    QString invoice(const QString& qty, const QString& price = QString())
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, qty);
        if (!price.isEmpty())
            typeCell(grid(f), B::ColPrice, 0, price);
        return no;
    }
};

} // namespace
