// A small shop's month on the sample company, every step through the main
// window: prices include their VAT (tax type 1), fresh goods are sold and
// bought exempt from VAT (the company keeps exempt lines apart), and the
// shop's notes correct invoices that mix the two. After each step the figures
// are the ones worked out by hand below and the books agree with each other.
//
// By hand: noodles NOODLE sold and bought at 107.00 a piece VAT included
// (100.00 + 7.00), eggs EGG at 50.00, exempt.
//   an invoice of one of each: 157.00 = taxable 107.00 (before tax 100.00, VAT 7.00) + exempt 50.00
//   a note that takes that invoice whole, without goods, gives back 157.00:
//   before tax 100.00, VAT 7.00, exempt 50.00; the partner's balance back to
//   where it was, and the note's tax record holds 100.00, 7.00 and 50.00.
//   that invoice received by the customer's cheque of 157.00, deposited and
//   cleared less the bank's fee of 10.00: the book 147.00 up; a fee of 200.00,
//   more than the cheque, is refused at its cell and the cheque stays whole.
//   the bank's charge of 50.00 paid from the current account on an other
//   expenses voucher: 5500 50.00 Dr / 1115 50.00 Cr, the book 50.00 down.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CCASHFrmOtherVouchers.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "CBILLFrmArDeposit.h"
#include "CPOFrmInvCreditNote.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kTaxed[] = "NOODLE";
const char kExempt[] = "EGG";
const char kBagRice[] = "RICE";
const char kBook[] = "102-3-22222-2"; // the shop's current account

class RetailShopWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareGroceryCompany(db, kTaxed, kExempt);
        if (HasFatalFailure())
            return;
        // Rice kept by the kilogram and sold in 25 kg bags too, its units as the
        // item card keeps them when none is ticked "in use".
        AddRiceInBags(db, kBagRice);
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQStkPacking SET UseFlag = 0 WHERE ItemCode = ?"), {QString::fromLatin1(kBagRice)}), 1);
    }

    double balance(bool supplier)
    {
        return number(supplier ? QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?")
                               : QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"),
                      {QString::fromLatin1(supplier ? kSupplier : kCustomer)});
    }
    // One noodle and one egg at the shop's prices, VAT included, on credit:
    // sold to the customer or bought from the supplier. The invoice's number.
    QString invoiceOfBoth(bool supplier) { return invoiceOf(supplier, true); }
    // The same, with or without the egg.
    QString invoiceOf(bool supplier, bool withEgg)
    {
        const int taxType = 1029;
        CBaseFormView* f = nullptr;
        QString no;
        CBInputListWnd* g = nullptr;
        if (supplier) {
            using P = CPOFrmPurchase;
            auto* p = open<P>(P::kCommand);
            if (!p)
                return {};
            f = p;
            no = drawNumber(p, P::IDC_DOCNO);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(p);
            g = p->Grid();
        } else {
            using B = CBILLFrmBilling;
            auto* b = open<B>(B::kCommand);
            if (!b)
                return {};
            f = b;
            no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
            g = grid(b);
        }
        // The partner's card may name prices before VAT: this bill's include it.
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(taxType), 1);
        settle();
        const int colItem = 0, colQty = supplier ? CPOFrmPurchase::ColQty : CBILLFrmBilling::ColQty,
                  colPrice = supplier ? CPOFrmPurchase::ColPrice : CBILLFrmBilling::ColPrice;
        for (const auto& [row, item, price] : {std::tuple{0, kTaxed, "107"}, std::tuple{1, kExempt, "50"}}) {
            if (row > 0 && !withEgg)
                break;
            typeCell(g, colItem, row, QString::fromLatin1(item));
            typeCell(g, colQty, row, QStringLiteral("1"));
            typeCell(g, colPrice, row, QString::fromLatin1(price));
        }
        const char* table = supplier ? "ZQAPInvoice" : "ZQArInvoice";
        save(table, no);
        close();
        return no;
    }
};

} // namespace

// A note that takes a mixed invoice whole, the clerk typing only its number,
// gives back what the invoice came to: its taxed part with its VAT and its
// exempt part once, not the exempt part on top of a whole counted as taxed.
// An amount typed on the line is what the note credits, split as the invoice
// was: 78.50 of 157.00 is half of each part (53.50 taxed with 3.50 VAT, 25.00
// exempt); 100.00 is 68.15 taxed (63.69 + 4.46 VAT) and 31.85 exempt.
TEST_P(RetailShopWindows, ANoteTakingAMixedInvoiceWholeGivesBackWhatTheInvoiceCameTo)
{
    struct Case {
        const char* name;
        bool supplier;
        quint32 command;
        const char* header;
        const char* lines;
        const char* taxTable;
        const char* typed; // on the invoice line; none: the invoice whole
        double net, beforeTax, vat, exempt;
    };
    const Case cases[] = {
        {"customer credit note", false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "ZQInvCreditNote", "ZQOutputTax", "", 157, 100, 7, 50},
        {"supplier return note", true, CPOFrmStkRefund::kCommand, "ZQStkRefund", "ZQInvStkRefund", "ZQInputTax", "", 157, 100, 7, 50},
        {"customer credit note of half", false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "ZQInvCreditNote", "ZQOutputTax", "78.50",
         78.5, 50, 3.5, 25},
        {"supplier return note of 100.00", true, CPOFrmStkRefund::kCommand, "ZQStkRefund", "ZQInvStkRefund", "ZQInputTax", "100", 100, 63.69,
         4.46, 31.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString invoice = invoiceOfBoth(c.supplier);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        const char* invoiceTable = c.supplier ? "ZQAPInvoice" : "ZQArInvoice";
        ASSERT_EQ(amount(invoiceTable, "NetDebtAmount", invoice), 157) << told();
        ASSERT_EQ(amount(invoiceTable, "TaxAmount", invoice), 7);
        ASSERT_EQ(amount(invoiceTable, "ExceptTaxAmount", invoice), 50);
        const double before = balance(c.supplier);
        expectSound(std::string(c.name) + ", the invoice");

        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(c.supplier ? kSupplier : kCustomer));
        if (c.supplier)
            typeInto(f, N::IDC_TAXNO, QStringLiteral("SCN-") + note.right(4));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        if (*c.typed)
            typeCell(f->InvoiceGrid(), N::InvDiff, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->GetDlgItemText(N::IDC_NET).trimmed(), MoneyType(c.net, 2)) << "shown before the save; " << told();
        save(c.header, note);
        close();
        EXPECT_NEAR(amount(c.header, "NetDebtAmount", note), c.net, 0.005) << told();
        EXPECT_NEAR(amount(c.header, "SumOfBeforeTax", note), c.beforeTax, 0.005);
        EXPECT_NEAR(amount(c.header, "SumOfTaxAmount", note), c.vat, 0.005);
        EXPECT_NEAR(amount(c.header, "SumOfExceptTax", note), c.exempt, 0.005);
        EXPECT_NEAR(balance(c.supplier), before - c.net, 0.005);
        // Its invoice line credits the taxed part with its VAT, the exempt part apart.
        const QString noteColumn = QLatin1String(c.supplier ? "StkRefundNo" : "CreditNoteNo");
        for (const auto& [column, want] : {std::pair{"DiffAmount", c.beforeTax + c.vat}, std::pair{"ExceptTaxAmount", c.exempt},
                                           std::pair{"ZeroTaxAmount", 0.0}})
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ?")
                                   .arg(QLatin1String(column), QLatin1String(c.lines), noteColumn),
                               {note}),
                        want, 0.005)
                << column;
        // Its tax record holds what it gives back, each part once.
        for (const auto& [column, want] :
             {std::pair{"BeforeTaxAmount", c.beforeTax}, std::pair{"TaxAmount", c.vat}, std::pair{"ExceptTaxAmount", c.exempt}})
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ?")
                                   .arg(QLatin1String(column), QLatin1String(c.taxTable)),
                               {note}),
                        want, 0.005)
                << column;
        expectSound(std::string(c.name) + ", the note");
    }
}

// A debit note's amount typed on an invoice line of taxed and exempt goods is
// what it adds to the invoice, split as the invoice was made up: 78.50 on the
// 157.00 invoice (107.00 with VAT, 50.00 exempt) is 53.50 taxed (50.00 + 3.50
// VAT) and 25.00 exempt; 314.00, twice the invoice, 214.00 taxed (200.00 +
// 14.00 VAT) and 100.00 exempt, not the invoice's whole exempt part and the
// rest as taxed.
TEST_P(RetailShopWindows, ADebitNotesTypedAmountIsSplitAsItsInvoiceWasMadeUp)
{
    struct Case {
        const char* name;
        bool supplier;
        quint32 command;
        const char* header;
        const char* lines;
        const char* taxTable;
        const char* typed;
        double net, beforeTax, vat, exempt;
    };
    const Case cases[] = {
        {"customer debit note of half", false, CBILLFrmArDeposit::kCommand, "ZQDebitNote1", "ZQInvDebitNote1", "ZQOutputTax", "78.50",
         78.5, 50, 3.5, 25},
        {"supplier debit note of half", true, CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", "ZQInvDebitNote2", "ZQInputTax", "78.50",
         78.5, 50, 3.5, 25},
        {"customer debit note of twice the invoice", false, CBILLFrmArDeposit::kCommand, "ZQDebitNote1", "ZQInvDebitNote1", "ZQOutputTax",
         "314", 314, 200, 14, 100},
        {"supplier debit note of twice the invoice", true, CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", "ZQInvDebitNote2", "ZQInputTax",
         "314", 314, 200, 14, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString invoice = invoiceOfBoth(c.supplier);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        const char* invoiceTable = c.supplier ? "ZQAPInvoice" : "ZQArInvoice";
        ASSERT_EQ(amount(invoiceTable, "NetDebtAmount", invoice), 157) << told();
        ASSERT_EQ(amount(invoiceTable, "ExceptTaxAmount", invoice), 50);
        const double before = balance(c.supplier);

        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(c.supplier ? kSupplier : kCustomer));
        if (c.supplier)
            typeInto(f, N::IDC_TAXNO, QStringLiteral("SDN-") + note.right(4));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(f->InvoiceGrid(), N::InvDiff, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->GetDlgItemText(N::IDC_NET).trimmed(), MoneyType(c.net, 2)) << "shown before the save; " << told();
        save(c.header, note);
        close();
        EXPECT_NEAR(amount(c.header, "NetDebtAmount", note), c.net, 0.005) << told();
        EXPECT_NEAR(amount(c.header, "SumOfBeforeTax", note), c.beforeTax, 0.005);
        EXPECT_NEAR(amount(c.header, "SumOfTaxAmount", note), c.vat, 0.005);
        EXPECT_NEAR(amount(c.header, "SumOfExceptTax", note), c.exempt, 0.005);
        EXPECT_NEAR(balance(c.supplier), before + c.net, 0.005) << "the debt is raised by the note";
        for (const auto& [column, want] : {std::pair{"DiffAmount", c.beforeTax + c.vat}, std::pair{"ExceptTaxAmount", c.exempt},
                                           std::pair{"ZeroTaxAmount", 0.0}})
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DebitNoteNo = ?")
                                   .arg(QLatin1String(column), QLatin1String(c.lines)),
                               {note}),
                        want, 0.005)
                << column;
        for (const auto& [column, want] :
             {std::pair{"BeforeTaxAmount", c.beforeTax}, std::pair{"TaxAmount", c.vat}, std::pair{"ExceptTaxAmount", c.exempt}})
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ?")
                                   .arg(QLatin1String(column), QLatin1String(c.taxTable)),
                               {note}),
                        want, 0.005)
                << column;
        expectSound(std::string(c.name) + ", the note");
    }
}

// The bank's fee on a cleared cheque comes out of the cheque: a fee above the
// cheque's amount, as a clerk keys who types the next cheque's number where
// the cursor went after the first (the fee), is refused at its cell saying
// why, and the cheque stays whole; the fee the bank took is kept.
TEST_P(RetailShopWindows, AClearedChequesFeeIsNoMoreThanTheChequeAndSaysSoAtItsCell)
{
    const QString invoice = invoiceOfBoth(false);
    ASSERT_FALSE(invoice.isEmpty()) << told();
    const QString cheque = QStringLiteral("5550001");
    {
        SCOPED_TRACE("received by cheque");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 157, QString(), 0, 0});
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        close();
    }
    chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
    close();
    const double book = bookBalance(QString::fromLatin1(kBook));
    expectSound("the cheque deposited");

    using S = CCQFrmBaseTransStatus;
    const QString no = chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook), QDate::currentDate(), false);
    auto* f = qobject_cast<S*>(activeView());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetData(S::ColNet, 0).trimmed(), QStringLiteral("157.00")) << told();
    ui().Clear();
    typeCell(f->Grid(), S::ColFee, 0, QStringLiteral("200"));
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("CHQ_FEE_OVER_AMOUNT")))) << told();
    EXPECT_EQ(f->Grid()->GetData(S::ColFee, 0).trimmed(), QString()) << "the fee refused";
    EXPECT_EQ(f->Grid()->GetData(S::ColNet, 0).trimmed(), QStringLiteral("157.00"));
    typeCell(f->Grid(), S::ColFee, 0, QStringLiteral("10"));
    EXPECT_EQ(f->Grid()->GetData(S::ColNet, 0).trimmed(), QStringLiteral("147.00")) << told();
    save("ZQChqInPass", no);
    close();
    EXPECT_EQ(amount("ZQChqInPass", "SumExpend", no), 10) << told();
    EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), book + 147);
    expectSound("the cheque cleared less its fee");
}

// An other expenses voucher is its whole ledger entry: keyed with its
// expense alone and paid with F7, its save is refused saying what its totals
// are and that the account the money leaves needs a line of its own; with
// that line the same voucher is kept and the book pays the charge.
TEST_P(RetailShopWindows, AnExpenseKeyedAloneIsRefusedSayingWhichLineIsMissing)
{
    using V = CCASHFrmOtherExpense;
    auto* f = open<CCASHFrmOtherVoucher>(33292);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, V::IDC_DOCNO);
    chooseCode(f, V::IDC_GLBOOK, QStringLiteral("PV"));
    typeCell(f->Grid(), ZQVoucherLineGrid::ColAccount, 0, QStringLiteral("5500"));
    typeCell(f->Grid(), ZQVoucherLineGrid::ColDebit, 0, QStringLiteral("50"));
    // Paid by transfer from the current account.
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0"));
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdTransfer), QStringLiteral("50"));
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdBookNo), QString::fromLatin1(kBook));
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(1008), Qt::LeftButton);
        settle();
        dlg->hide();
        return dlg->Result();
    });
    key(Qt::Key_F7);
    const double book = bookBalance(QString::fromLatin1(kBook));
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    const QString said = ui().Messages().join('|');
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("EXPENSE_VOUCHER_BOTH_SIDES")).arg(QStringLiteral("50.00"), QStringLiteral("0.00"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQOtherExpense"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), book);
    typeCell(f->Grid(), ZQVoucherLineGrid::ColAccount, 1, QStringLiteral("1115"));
    typeCell(f->Grid(), ZQVoucherLineGrid::ColCredit, 1, QStringLiteral("50"));
    save("ZQOtherExpense", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{"1115 -50.00", "5500 50.00"})) << told();
    EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), book - 50);
    expectSound("the bank's charge");
}

// The line beside the invoice's grid tells the stock on hand in the unit the
// stock is kept in, whatever unit the line sells in: 100 kilograms are not
// 100 bags.
TEST_P(RetailShopWindows, TheStockShownBesideALineInAnotherUnitIsInTheStocksOwnUnit)
{
    ZQDayWindowTest::openingStock(QString::fromLatin1(kBagRice), 100, 40);
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kBagRice));
    typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BAG"));
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
    const QString info = f->GetDlgItemText(B::IDC_INFO);
    EXPECT_TRUE(info.endsWith(QStringLiteral(" %1 100.00 Kilogram").arg(ZQRes(QStringLiteral("BALANCE"))))) << info.toStdString();
    closeWindows();
}

// A second note on an invoice already credited in part offers what is left
// of it: 107.00 sold, 10.00 credited, the next note takes 97.00 and the
// customer owes nothing, not 10.00 less than nothing.
TEST_P(RetailShopWindows, ASecondNoteOnAnInvoiceOffersWhatTheFirstLeft)
{
    const QString invoice = invoiceOf(false, false);
    ASSERT_FALSE(invoice.isEmpty()) << told();
    ASSERT_EQ(balance(false), 107) << told();
    using N = ZQNoteForm;
    for (const auto& [credited, offered] : {std::pair{"10", "107.00"}, std::pair{"", "97.00"}}) {
        SCOPED_TRACE(offered);
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), QString::fromLatin1(offered)) << told();
        if (*credited)
            typeCell(f->InvoiceGrid(), N::InvDiff, 0, QString::fromLatin1(credited));
        save("ZQCreditNote", note);
        close();
    }
    EXPECT_NEAR(balance(false), 0, 0.005) << told();
    expectSound("the invoice credited whole by two notes");
}

// An item made exempt on its card is sold and bought exempt only where the
// company keeps exempt lines apart (its settings' option): the card says so
// on the field and, when the company does not, at once on the status line.
TEST_P(RetailShopWindows, TheItemCardSaysAnExemptItemNeedsTheCompanysExemptLines)
{
    using G = CICPageItemGeneral;
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kTaxed)); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->Code(), QString::fromLatin1(kTaxed)) << told();
    auto* taxCase = f->General()->GetDlgItemT<CBMergeEdit>(G::IDC_TAXCASE);
    ASSERT_NE(taxCase, nullptr);
    const QString why = ZQRes(QStringLiteral("EXEMPT_NEEDS_EXEMPT_LINES"));
    EXPECT_EQ(taxCase->toolTip(), why);
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "kept apart" : "not kept apart");
        app().IsExceptTaxApart = apart ? 1 : 0;
        frame()->SetStatusBarText(QString());
        ZQFormDriver::Choose(taxCase, 0);
        ZQFormDriver::Choose(taxCase, 1);
        EXPECT_EQ(frame()->StatusBarText() == why, !apart) << frame()->StatusBarText().toStdString();
    }
    closeWindows();
}

ZQ_INSTANTIATE_DB_TEST(RetailShopWindows);
