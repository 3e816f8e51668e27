// The sales invoice as a clerk keys it: a table of invoices (credit and cash,
// VAT added, included and none, line and bill discounts, exempt goods), each
// saved, reopened, edited, then cancelled or deleted; after every step the
// stored totals, the customer's balance and the bill balance, the stock and
// its cost, and the voucher, with the ledger and stock invariants holding;
// then the side records a sale carries: a deposit used, serial numbers sold.

#include "SalesFixture.h"
#include "ZQHeldRows.h"

#include "CGLTLSProcess.h"
#include "CLIBDlgLotOut.h"

namespace {

class SalesInvoiceTest : public SalesFixture {};

struct Line {
    const char* item;
    const char* qty;
    const char* discount; // typed line discount, or empty
};
struct InvoiceCase {
    const char* name;
    int saleType, taxType;
    std::vector<Line> lines;
    const char* billDiscount; // typed bill discount amount, or empty
    double net, vat, exempt;
    double cost;              // of the goods at the stock engine's cost
    const char* undo;         // "cancel" or "delete"
};

const InvoiceCase kInvoices[] = {
    {"credit sale, VAT added", 1, 0, {{"PEN", "10", ""}}, "", 107.00, 7.00, 0, 60, "cancel"},
    {"credit sale, VAT included, line and bill discount", 1, 1, {{"PEN", "10", "10%"}}, "10", 80.00, 5.23, 0, 60, "delete"},
    {"cash sale with exempt goods", 0, 0, {{"PEN", "2", ""}, {"BOOK", "1", ""}}, "", 71.40, 1.40, 50, 32, "delete"},
    {"credit sale without VAT", 1, 2, {{"PEN", "3", ""}}, "", 30.00, 0.00, 0, 18, "cancel"},
    {"cash sale, VAT included, cancelled", 0, 1, {{"PEN", "5", ""}}, "", 50.00, 3.27, 0, 30, "cancel"},
};

TEST_P(SalesInvoiceTest, InvoicesSavedReopenedEditedAndUndoneKeepTheBooks)
{
    int n = 0;
    for (const InvoiceCase& c : kInvoices) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("IV%1").arg(++n, 4, 10, QLatin1Char('0'));
        const bool credit = c.saleType == 1 || c.saleType == 3;
        const double debtBefore = debt(), creditBefore = creditLeft(), pensBefore = stock("PEN");

        // Keyed: the sale type, the customer (who brings a tax type), the
        // tax type of this sale, the lines, the bill discount.
        form->OnRecNew();
        choose(F::IDC_SALETYPE, c.saleType);
        keyHeader(no);
        choose(F::IDC_TAXTYPE, c.taxType);
        EXPECT_EQ(form->GetDlgItemText(F::IDC_ARNAME), "C1");
        for (size_t i = 0; i < c.lines.size(); ++i) {
            typeCell(F::ColItem, int(i), c.lines[i].item);
            typeCell(F::ColQty, int(i), c.lines[i].qty);
            if (*c.lines[i].discount)
                typeCell(F::ColDiscount, int(i), c.lines[i].discount);
        }
        ASSERT_EQ(form->Grid()->GetRecordCount(), int(c.lines.size()));
        if (*c.billDiscount)
            typeField(F::IDC_DISCOUNT, c.billDiscount);
        EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(form->GetDlgItemText(F::IDC_TAXAMOUNT), MoneyType(c.vat, 2));
        if (!credit)
            payInCash(c.net);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);

        EXPECT_EQ(count("ZQArInvoice", QStringLiteral("DocNo = '%1' AND IsCompleteSave = 1").arg(no)), 1);
        EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), c.net);
        EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), c.vat);
        EXPECT_DOUBLE_EQ(num("SELECT ExceptTaxAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), c.exempt);
        EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?", {no}), credit ? c.net : 0);
        EXPECT_DOUBLE_EQ(num("SELECT ZeroTaxAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), c.taxType == 2 ? c.net : 0);
        EXPECT_EQ(count("ZQArInvoiceSub", QStringLiteral("DocNo = '%1'").arg(no)), long(c.lines.size()));
        EXPECT_DOUBLE_EQ(debt(), debtBefore + (credit ? c.net : 0));
        EXPECT_DOUBLE_EQ(creditLeft(), creditBefore - (credit ? c.net : 0));
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), c.cost);
        EXPECT_LT(stock("PEN"), pensBefore);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1' AND Source = 6").arg(no)), 1) << "posted at once";
        // Its voucher balances: the goods are credited whatever the tax type.
        EXPECT_DOUBLE_EQ(num("SELECT ROUND(SUM(Debit), 2) FROM ZQTransSub WHERE DocNo = ? AND Source = 6", {no}),
                         num("SELECT ROUND(SUM(Credit), 2) FROM ZQTransSub WHERE DocNo = ? AND Source = 6", {no}));
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND Source = 6"
                             " AND AccountCode IN ('4100', '4110')", {no}),
                         c.net - c.vat);
        EXPECT_EQ(count("ZQOutputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = 1").arg(no)), 1);
        EXPECT_EQ(count("processdoc", QStringLiteral("DocNo = '%1' AND DocType = 4").arg(no)), 1);
        EXPECT_EQ(count("ProcessStock"), 0) << "costed at once";
        expectBooksSound(std::string(c.name) + ", saved");

        // Reopened as stored.
        ASSERT_EQ(form->LoadRecord(no), 1);
        EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_SALETYPE)->GetComboIndex(), c.saleType);
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXTYPE)->GetComboIndex(), c.taxType);
        ASSERT_EQ(form->Grid()->GetRecordCount(), int(c.lines.size()));
        EXPECT_EQ(form->Grid()->GetData(F::ColItem, 0), c.lines[0].item);
        EXPECT_EQ(form->Grid()->GetData(F::ColQty, 0), MoneyType(QString::fromLatin1(c.lines[0].qty).toDouble(), 2));

        // Edited: one pen more on the first line. The earlier effect is taken
        // back and the new one applied, never both.
        typeCell(F::ColQty, 0, QString::number(QString::fromLatin1(c.lines[0].qty).toInt() + 1));
        const double newNet = MoneyValue(form->GetDlgItemText(F::IDC_NET), 2);
        EXPECT_GT(newNet, c.net);
        if (!credit)
            payInCash(newNet);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), newNet);
        EXPECT_DOUBLE_EQ(debt(), debtBefore + (credit ? newNet : 0));
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), c.cost + 6);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        expectBooksSound(std::string(c.name) + ", edited");

        // Undone: the customer's balance, the stock and the voucher come back.
        ASSERT_EQ(form->LoadRecord(no), 1);
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
            EXPECT_EQ(scalar("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?", {no}), "1") << told(ui);
            EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?", {no}), 0);
            EXPECT_EQ(count("ZQArInvoiceSub", QStringLiteral("DocNo = '%1' AND IsCancel = 1").arg(no)), long(c.lines.size()));
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(form->RecDelete(), 1) << told(ui);
            EXPECT_EQ(count("ZQArInvoice", QStringLiteral("DocNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count("ZQArInvoiceSub", QStringLiteral("DocNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count("ZQOutputTax", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        }
        EXPECT_DOUBLE_EQ(debt(), debtBefore);
        EXPECT_DOUBLE_EQ(creditLeft(), creditBefore);
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Debit > 0").arg(no)), 0) << "no voucher amounts left";
        expectBooksSound(std::string(c.name) + ", " + c.undo);
    }
}

TEST_P(SalesInvoiceTest, CreditSaleVoucherTakesTheReceivableSalesVatAndCost)
{
    ZQScriptedUi ui;
    keyHeader("IV0100");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(voucherLines("IV0100"), QStringList({"1130 107/0", "4100 0/100", "2150 0/7", "5100 60/0", "1150 0/60"}));
    EXPECT_EQ(scalar("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = 'IV0100'"), "CR01");
}

// A confirmed voucher taken away by hand (the SQL console) leaves its period
// balances behind; the invoice's next posting, in another book and to another
// account now, clears them too.
TEST_P(SalesInvoiceTest, PostingAgainClearsTheBalancesOfAVoucherRemovedByHandInAnotherBook)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQConfigurations SET AutoPostGL = 1");
    keyHeader("IV0102");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    exec("DELETE FROM ZQTransSub WHERE DocNo = 'IV0102'");
    exec("DELETE FROM ZQTrans WHERE DocNo = 'IV0102'");
    exec("UPDATE ZQArInvoice SET IsPostGL = 0 WHERE DocNo = 'IV0102'");
    ASSERT_FALSE(ZQCheckLedger(db()).isEmpty()) << "the balances still hold the removed voucher";
    exec("UPDATE ZQGLFormat SET GLBookCode = 'SV2' WHERE Code = 'CR01'");
    exec("UPDATE ZQGLFormatSub SET AccountCode = '1100' WHERE Code = 'CR01' AND AccountCode = '1130'");

    // Posted again as its save posts it.
    ASSERT_EQ(form->Posting_GL(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT BookCode FROM ZQTrans WHERE DocNo = 'IV0102'"), "SV2");
    EXPECT_EQ(voucherLines("IV0102"), QStringList({"1100 107/0", "4100 0/100", "2150 0/7", "5100 60/0", "1150 0/60"}));
    expectBooksSound("posted again in another book");
}

TEST_P(SalesInvoiceTest, ForeignCurrencySaleIsBookedInHomeMoney)
{
    ZQScriptedUi ui;
    ZQApp().IsMultiCurrency = 1;
    exec("UPDATE ZQConfigurations SET MultiCurrency = 1");
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'Dollar', 30)");
    form = std::make_unique<F>();
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    keyHeader("FX1");
    auto* currency = form->GetDlgItemT<CBMergeEdit>(F::IDC_CURRENCY);
    choose(F::IDC_CURRENCY, currency->comboBox()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
    EXPECT_EQ(form->GetDlgItemText(F::IDC_EXCHANGE), MoneyType(30, 9));
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00") << "in dollars";
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT CurrencyCode FROM ZQArInvoice WHERE DocNo = 'FX1'"), "USD");
    EXPECT_DOUBLE_EQ(num("SELECT ExchangeRate FROM ZQArInvoice WHERE DocNo = 'FX1'"), 30);
    EXPECT_DOUBLE_EQ(num("SELECT HomeAmount FROM ZQArInvoice WHERE DocNo = 'FX1'"), 3210);
    EXPECT_DOUBLE_EQ(num("SELECT HomeAmount FROM ZQArInvoiceSub WHERE DocNo = 'FX1'"), 3000);
    EXPECT_DOUBLE_EQ(num("SELECT BeforeTaxAmount FROM ZQOutputTax WHERE DocNo = 'FX1'"), 3000);
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = 'FX1'"), 210);
    // The goods leave at their cost in baht, not at the rate.
    EXPECT_EQ(voucherLines("FX1"), QStringList({"1130 3210/0", "4100 0/3000", "2150 0/210", "5100 60/0", "1150 0/60"}));
    const double owed = debt();
    EXPECT_GT(owed, 0);
    expectBooksSound("foreign currency sale");

    // Reopened in its currency and rate; edited at a new rate, booked again at it.
    ASSERT_EQ(form->LoadRecord("FX1"), 1);
    EXPECT_EQ(form->GetDlgItemText(F::IDC_EXCHANGE), MoneyType(30, 9));
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00");
    typeField(F::IDC_EXCHANGE, "32");
    typeCell(F::ColQty, 0, "20");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "214.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT ExchangeRate FROM ZQArInvoice WHERE DocNo = 'FX1'"), 32);
    EXPECT_DOUBLE_EQ(num("SELECT HomeAmount FROM ZQArInvoice WHERE DocNo = 'FX1'"), 6848);
    EXPECT_DOUBLE_EQ(num("SELECT BeforeTaxAmount FROM ZQOutputTax WHERE DocNo = 'FX1'"), 6400);
    EXPECT_EQ(voucherLines("FX1"), QStringList({"1130 6848/0", "4100 0/6400", "2150 0/448", "5100 120/0", "1150 0/120"}));
    EXPECT_DOUBLE_EQ(debt(), owed * 2) << "the customer owes twice the dollars";
    expectBooksSound("foreign currency sale edited");

    // Deleted: nothing owed, the goods back, no voucher amounts left.
    ASSERT_EQ(form->LoadRecord("FX1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 100);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'FX1' AND Debit > 0"), 0);
    expectBooksSound("foreign currency sale deleted");
    ZQApp().IsMultiCurrency = 0;
}

struct ChequeCase {
    const char* name;
    const char* since;   // what became of the cheque after the sale, or empty
    const char* refusal; // of the delete and the cancel, or null when they go through
    bool editRefused = false;
};

TEST_P(SalesInvoiceTest, CashSalePaidByChequeKeepsTheChequeWhileTheSaleStands)
{
    const ChequeCase cases[] = {
        {"cheque on hand", "", nullptr},
        {"cheque passed at the bank", "UPDATE ZQChqIn SET Status = 2 WHERE ChqNumber = ?", "NOT_CANCEL_CHQPASS"},
        {"cheque deposited", "UPDATE ZQChqIn SET Status = 1 WHERE ChqNumber = ?", "NOT_CANCEL_CHQDEPOSIT"},
        {"cheque returned", "UPDATE ZQChqIn SET Status = 3 WHERE ChqNumber = ?", "NOT_CANCEL_CHQRETURN"},
        {"cheque cancelled", "UPDATE ZQChqIn SET Status = 4 WHERE ChqNumber = ?", "NOT_CANCEL_CHQCANCEL"},
        {"cheque sold", "UPDATE ZQChqIn SET Status = 5 WHERE ChqNumber = ?", "NOT_CANCEL_CHQSALE"},
        {"cheque deposited again", "UPDATE ZQChqIn SET Status = 6 WHERE ChqNumber = ?", "NOT_CANCEL_CHQRETDEP"},
        {"cheque drawn on by another payment",
         "INSERT INTO ZQRecMoney (DocNo, SaveFrom, PaymentType, RefNo, PayChqState, BankCode, BankBranchCode, PayAmount)"
         " VALUES ('RC1', 2, 2, ?, 1, 'BBL', 'B01', 5)",
         "CHQNOT_EDIT_DELETE_CANCEL", true},
    };
    int n = 0;
    for (const ChequeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("CQ%1").arg(++n), chq = QStringLiteral("CH%1").arg(n);
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 0);
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "5");
        const double net = 53.5;
        form->MoneyList.clear();
        form->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(2, chq, "2026/03/16", "2026/03/20", net, QString(), net, 0, "BBL",
                                                          "B01", QString(), QString(), QString(), 0, QString(), -1)));
        form->SumChqAmount = net;
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?", {chq}), net);
        EXPECT_DOUBLE_EQ(num("SELECT SumChqAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), net);
        EXPECT_TRUE(voucherLines(no).contains(QStringLiteral("1120 %1/0").arg(net))) << voucherLines(no).join(", ").toStdString();
        if (*c.since)
            exec(QString::fromLatin1(c.since), {chq});

        if (c.editRefused) {
            ASSERT_EQ(form->LoadRecord(no), 1);
            typeCell(F::ColQty, 0, "6");
            EXPECT_EQ(form->RecSave(), 0);
            EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.refusal)))) << told(ui);
        }
        if (!c.refusal) {
            // Edited while the cheque is on hand: one more pen, the cheque made out for the new amount.
            ASSERT_EQ(form->LoadRecord(no), 1);
            ASSERT_EQ(form->MoneyList.size(), 1);
            typeCell(F::ColQty, 0, "6");
            const double more = 64.2;
            form->MoneyList[0].PayAmount = form->MoneyList[0].ChqTotalAmount = more;
            form->SumChqAmount = more;
            ASSERT_EQ(form->RecSave(), 1) << told(ui);
            EXPECT_EQ(count("ZQChqIn", QStringLiteral("ChqNumber = '%1'").arg(chq)), 1);
            EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?", {chq}), more);
            EXPECT_DOUBLE_EQ(num("SELECT SUM(PayAmount) FROM ZQRecMoney WHERE DocNo = ?", {no}), more);
            EXPECT_TRUE(voucherLines(no).contains(QStringLiteral("1120 %1/0").arg(more))) << voucherLines(no).join(", ").toStdString();
            expectBooksSound(std::string(c.name) + ", edited");
        }
        ASSERT_EQ(form->LoadRecord(no), 1);
        ui.Answer(IDYES);
        const int deleted = form->RecDelete();
        if (!c.refusal) {
            EXPECT_EQ(deleted, 1) << told(ui);
            EXPECT_EQ(count("ZQChqIn", QStringLiteral("ChqNumber = '%1'").arg(chq)), 0) << "the cheque goes with the sale";
            EXPECT_EQ(count("ZQRecMoney", QStringLiteral("DocNo = '%1'").arg(no)), 0);
            expectBooksSound(std::string(c.name) + ", deleted");
            continue;
        }
        EXPECT_EQ(deleted, 0);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.refusal)))) << told(ui);
        ASSERT_EQ(form->LoadRecord(no), 1);
        ui.AnswerText(QStringLiteral("YES"));
        form->OnCommand(F::CMD_CANCEL);
        EXPECT_EQ(scalar("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?", {no}).toInt(), 0);
        EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?", {chq}), net) << "the cheque stays";
        EXPECT_EQ(count("ZQArInvoiceSub", QStringLiteral("DocNo = '%1'").arg(no)), 1);
    }
}

TEST_P(SalesInvoiceTest, ACancelledCashSaleCancelsTheChequeItReceived)
{
    // Left on hand, the cheque of a cancelled sale could be deposited against
    // money the cancel took back: it stays in the register, cancelled, as a
    // cancelled receipt's cheque does.
    ZQScriptedUi ui;
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 0);
    keyHeader(QStringLiteral("CQX"));
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "5");
    const double net = 53.5;
    form->MoneyList.clear();
    form->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(2, QStringLiteral("CHX"), "2026/03/16", "2026/03/20", net, QString(), net, 0,
                                                      "BBL", "B01", QString(), QString(), QString(), 0, QString(), -1)));
    form->SumChqAmount = net;
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("CQX")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    form->OnCommand(F::CMD_CANCEL);
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = 'CQX'").toInt(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CHX'").toInt(), 4);
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHX'"), net);
    expectBooksSound("cash sale cancelled");
}

TEST_P(SalesInvoiceTest, ADepositIsUsedOnceByACashSaleAndGivenBackWhenTheSaleGoes)
{
    ZQScriptedUi ui;
    // The customer paid a deposit of 50 earlier; deposits used are booked to their own account.
    exec("INSERT INTO ZQARDeposit (DocNo, ArCode, refno, BillBalance) VALUES ('DP1', 'C1', '', 50)");
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('2170', 'Deposits received', 2)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CS01', 8, '2170', 0, 8)");
    auto useDeposit = [this](double amount) {
        form->DepositList = {_DEPOSIT_LIST("DP1", QString(), 50, amount, 0, amount, 1, 1, amount, amount, 0, -1, QString())};
        form->SumOfDeposit1 = amount;
        // As the deposit dialog's OK does: what is left to pay follows.
        form->CalcBillTax();
    };
    // The stored use of the deposit, changed in the deposit dialog.
    auto changeDeposit = [this](double amount) {
        _DEPOSIT_LIST& d = form->DepositList[0];
        d.Amount = d.NetAmount = d.HomeAmount1 = d.HomeAmount2 = amount;
        form->SumOfDeposit1 = amount;
        form->CalcBillTax();
    };
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 0);
    keyHeader("DU1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    useDeposit(50);
    payInCash(57);
    // A new invoice has no stored uses to read, and its uses are applied from
    // the rows as they were written: none is read.
    const auto usesRead = [this] {
        int reads = 0;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
            reads += s.sql.simplified().startsWith(QLatin1String("SELECT * FROM ZQARDepositUse WHERE DocNo"));
        ZQLogStatements(db(), false);
        return reads;
    };
    ZQLogStatements(db(), true);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(usesRead(), 0);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQARDepositUse WHERE DocNo = 'DU1' AND DepositNo = 'DP1'"), 50);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfDeposit1 FROM ZQArInvoice WHERE DocNo = 'DU1'"), 50);
    EXPECT_TRUE(voucherLines("DU1").contains("2170 50/0")) << voucherLines("DU1").join(", ").toStdString();
    expectBooksSound("deposit used");
    // Reopened and saved again, the deposit is taken once.
    ASSERT_EQ(form->LoadRecord("DU1"), 1);
    ASSERT_EQ(form->DepositList.size(), 1);
    EXPECT_DOUBLE_EQ(form->SumOfDeposit1, 50);
    payInCash(57);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 0);
    EXPECT_EQ(count("ZQARDepositUse", "DepositNo = 'DP1'"), 1);
    // Edited to use 30 of it: 20 are the customer's again.
    ASSERT_EQ(form->LoadRecord("DU1"), 1);
    ASSERT_EQ(form->DepositList.size(), 1);
    changeDeposit(30);
    payInCash(77);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 20);
    EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQARDepositUse WHERE DocNo = 'DU1' AND DepositNo = 'DP1'"), 30);
    EXPECT_TRUE(voucherLines("DU1").contains("2170 30/0")) << voucherLines("DU1").join(", ").toStdString();
    expectBooksSound("less of the deposit used");
    // Back to all of it.
    ASSERT_EQ(form->LoadRecord("DU1"), 1);
    changeDeposit(50);
    payInCash(57);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 0);
    // Another sale cannot use what is gone; nothing of it is stored.
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 0);
    keyHeader("DU2");
    typeCell(F::ColItem, 0, "PEN");
    useDeposit(10);
    payInCash(0.7);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains("DP1")) << told(ui);
    EXPECT_EQ(count("ZQArInvoice", "DocNo = 'DU2'"), 0);
    // The sale deleted, the deposit is the customer's again.
    ASSERT_EQ(form->LoadRecord("DU1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 50);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'DU1'"), 0);
    expectBooksSound("deposit given back");
}

// What a credit sale using a deposit reads and writes, on either engine: a
// new invoice has no stored number, so nothing is sent under it (its stored
// tax lines, money lines and cards); the deposit's balance and the
// customer's are each read once, under the unit's lock (on PostgreSQL the
// customer's figures come with the locking read itself); an edit still takes
// back what is stored, and the deposit's uses are not read again after they
// are written. The figures are those of a rebuild either way.
TEST_P(SalesInvoiceTest, ACreditSaleReadsEachBalanceItMovesOnceAndNothingUnderItsEmptyNumber)
{
    ZQScriptedUi ui;
    const bool pg = db().Dialect().IsPostgreSQL();
    exec("INSERT INTO ZQARDeposit (DocNo, ArCode, refno, BillBalance) VALUES ('DP1', 'C1', '', 50)");
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('2170', 'Deposits received', 2)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CR01', 8, '2170', 0, 8)");
    auto useDeposit = [this](double amount) {
        form->DepositList = {_DEPOSIT_LIST("DP1", QString(), 50, amount, 0, amount, 1, 1, amount, amount, 0, -1, QString())};
        form->SumOfDeposit1 = amount;
        form->CalcBillTax();
    };
    struct Read {
        const char* what;
        const char* start; // how the statement begins (a lock's FOR UPDATE read is not counted)
        int newSqlite, newPg, editSqlite, editPg;
    };
    const Read reads[] = {
        {"stored output tax deleted", "DELETE FROM ZQOutputTax WHERE SaveFrom", 0, 0, 1, 1},
        {"stored money lines read", "SELECT * FROM ZQRecMoney WHERE SaveFrom = ? AND DocNo = ? AND ((PaymentType", 0, 0, 1, 1},
        {"cards of the document read", "SELECT RowOrder FROM ZQCreditCard WHERE SaveFrom", 0, 0, 1, 1},
        // New: the cover check, with the use's earlier effect in the same
        // statement. Edit: the use given back (its effect read alone), then
        // the cover check of the new use.
        // (The customer's row on SQLite: read by the take-back and again by the new effect.)
        {"deposit's balance read alone", "SELECT COUNT(*), SUM(COALESCE(BillBalance, 0)) FROM ZQARDeposit", 0, 0, 0, 0},
        {"deposit's balance read with the use's effect", "SELECT CASE WHEN e.EffectKey IS NULL THEN 0 ELSE 1 END", 1, 1, 1, 1},
        {"deposit's balance read for its move", "SELECT BillBalance FROM ZQARDeposit", 0, 0, 1, 1},
        {"deposit use's effect read", "SELECT TargetKey, Amount FROM ZQProcessEffect", 0, 0, 1, 1},
        {"customer's balance read", "SELECT DebtAmount, DebtLimitBal FROM ZQAR", 1, 0, 2, 0},
        // The uses are applied from the rows as they were written: only an
        // edit reads the stored ones, to give them back.
        {"deposit uses read", "SELECT * FROM ZQARDepositUse", 0, 0, 1, 1},
        // The customer's and salesman's groups are asked in the save's check read.
        {"groups read alone", "SELECT (SELECT GroupCode FROM ZQAR", 0, 0, 0, 0},
    };
    const auto expectReads = [&](bool edit) {
        const QList<ZQLoggedStatement> log = ZQLoggedStatements(db());
        ZQLogStatements(db(), false);
        for (const Read& r : reads) {
            int n = 0;
            for (const ZQLoggedStatement& st : log) {
                const QString sql = st.sql.simplified();
                n += sql.startsWith(QLatin1String(r.start)) && !sql.contains(QLatin1String("FOR UPDATE"));
            }
            EXPECT_EQ(n, edit ? (pg ? r.editPg : r.editSqlite) : (pg ? r.newPg : r.newSqlite)) << (edit ? "edit: " : "new: ") << r.what;
        }
    };
    const auto expectFigures = [&](double used, const std::string& when) {
        EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 50 - used) << when;
        EXPECT_DOUBLE_EQ(num("SELECT SUM(Amount) FROM ZQARDepositUse WHERE DepositNo = 'DP1'"), used) << when;
        // The customer owes what the invoice left owing; the credit left follows.
        const double owed = num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'SD1'");
        EXPECT_GT(owed, 0) << when;
        EXPECT_DOUBLE_EQ(debt(), owed) << when;
        EXPECT_DOUBLE_EQ(creditLeft(), 10000 - owed) << when;
        EXPECT_EQ(count("ZQOutputTax", "DocNo = 'SD1'"), 1) << when;
        // The groups asked with the checks, on the header and its lines.
        EXPECT_EQ(scalar("SELECT CustGroupCode || '/' || CustTypeCode FROM ZQArInvoice WHERE DocNo = 'SD1'"), "G1/T1") << when;
        EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'SD1' AND CustGroupCode = 'G1'"), 1) << when;
        expectBooksSound(when);
    };
    exec("UPDATE ZQAR SET TypeCode = 'T1' WHERE Code = 'C1'");
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 1);
    keyHeader("SD1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    useDeposit(30);
    ZQLogStatements(db(), true);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    expectReads(false);
    expectFigures(30, "new");
    // Edited: 12 pens, 40 of the deposit.
    ASSERT_EQ(form->LoadRecord("SD1"), 1);
    typeCell(F::ColQty, 0, "12");
    form->DepositList[0].Amount = form->DepositList[0].NetAmount = form->DepositList[0].HomeAmount1 =
        form->DepositList[0].HomeAmount2 = 40;
    form->SumOfDeposit1 = 40;
    form->CalcBillTax();
    ZQLogStatements(db(), true);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    expectReads(true);
    expectFigures(40, "edited");
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = 'SD1'"), 12);
}

// A line from a place its item has no row for gets the row with its save,
// once: the next sale from the same place adds none, and a place the item
// has already is not written again.
TEST_P(SalesInvoiceTest, ALineFromAPlaceItsItemHasNoRowForGetsOneOnce)
{
    ZQScriptedUi ui;
    exec("DELETE FROM ZQItemWarehouse WHERE ItemCode = 'PEN'");
    for (const char* no : {"PL1", "PL2"}) {
        SCOPED_TRACE(no);
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 1);
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "1");
        typeCell(F::ColItem, 1, "BOOK");
        typeCell(F::ColQty, 1, "1");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'PEN' AND WHCode = 'WH1' AND ShelfCode = 'S1'"), 1);
        EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'PEN'"), 1);
        EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'BOOK'"), 1);
        expectBooksSound(no);
    }
}

TEST_P(SalesInvoiceTest, SerialNumbersSoldGoWithTheInvoiceAndComeBackWithIt)
{
    ZQScriptedUi ui;
    CZQSWinApp& app = ZQApp();
    app.IsSerialMode = 1;
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
         " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
         " VALUES ('TV', 'Television', 'Television', 2, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 500, 0, 1, 1)");
    exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('TV', 'WH1', 'S1')");
    exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
         " TransState, PackingRate1, PackingRate2) VALUES ('IN1', '2026/01/02', 'TV', 'WH1', 'S1', 'PCS', 3, 300, 900, 2, 0, 1, 1)");
    ASSERT_TRUE(ZQRecalcStockItem(db(), "TV"));
    exec("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, WHCode, ShelfCode, StockStatus) VALUES"
         " ('TV-1', 'TV', 'WH1', 'S1', 0), ('TV-2', 'TV', 'WH1', 'S1', 0), ('TV-3', 'TV', 'WH1', 'S1', 0)");
    // The serials of the television's line (the grid's second row).
    auto unit = [](const char* ctrl) {
        return _SERIAL_NUMBER_LIST("TV", QString::fromLatin1(ctrl), QString(), QString(), QString(), QString(), "WH1", "S1", 0,
                                   0, 1, 0, -1, 0, QString());
    };
    keyHeader("SN1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColItem, 1, "TV");
    typeCell(F::ColQty, 1, "2");
    // With a serial item on it, the grid removes no line: the pen is emptied instead.
    form->Grid()->setFocus();
    form->Grid()->Select(F::ColItem, 0);
    QKeyEvent ctrlDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(form->Grid(), &ctrlDelete);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    typeCell(F::ColItem, 0, " ");
    EXPECT_TRUE(form->Grid()->GetData(F::ColItem, 0).trimmed().isEmpty());
    // One serial for two sets: refused, and the serial entry of the line opens.
    form->SerialList = {unit("TV-1")};
    ui.AnswerModal(IDCANCEL);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes("SPECIFY_NOTEQUAL_SERIAL"))) << told(ui);
    EXPECT_EQ(ui.Log().back().kind, "modal") << "the serial entry";
    form->SerialList = {unit("TV-1"), unit("TV-2")};
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 4 AND DocNo = 'SN1'"), 2);
    EXPECT_EQ(count("ZQSerialMaster", "StockStatus = 2 AND SaleDocNo = 'SN1' AND ArCode = 'C1'"), 2);
    EXPECT_DOUBLE_EQ(stock("TV"), 1);
    // Reopened with its serials; one set fewer, its serial is free again.
    ASSERT_EQ(form->LoadRecord("SN1"), 1);
    ASSERT_EQ(form->SerialList.size(), 2);
    // As the serial entry leaves it: the second unit's control number emptied.
    _SERIAL_NUMBER_LIST& dropped = form->SerialList[form->SerialList[0].CtrlNo == QLatin1String("TV-2") ? 0 : 1];
    ASSERT_EQ(dropped.CtrlNo, "TV-2");
    dropped.CtrlNo.clear();
    dropped.IsRemoved = 1;
    const int tvRow = form->Grid()->GetData(F::ColItem, 0).trimmed() == QLatin1String("TV") ? 0 : 1;
    typeCell(F::ColQty, tvRow, "1");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 4 AND DocNo = 'SN1'"), 1);
    EXPECT_EQ(count("ZQSerialMaster", "CtrlNo = 'TV-1' AND StockStatus = 2 AND SaleDocNo = 'SN1'"), 1);
    EXPECT_EQ(count("ZQSerialMaster", "CtrlNo = 'TV-2' AND StockStatus = 0"), 1);
    EXPECT_DOUBLE_EQ(stock("TV"), 2);
    // Deleted, the sets are in stock again.
    ASSERT_EQ(form->LoadRecord("SN1"), 1);
    EXPECT_EQ(form->SerialList.size(), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQSerialMaster", "StockStatus = 0"), 3);
    EXPECT_EQ(count("ZQSerialTrans", "DocNo = 'SN1'"), 0);
    EXPECT_DOUBLE_EQ(stock("TV"), 3);
    app.IsSerialMode = 0;
}

// A lot item sold from a lot, the sale changed to another lot and then
// cancelled: the invoice's lots, the goods' cost and the stock follow each step.
TEST_P(SalesInvoiceTest, ALotItemIsSoldFromItsLotAtTheLotsCost)
{
    ZQApp().IsLotMode = 1;
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
         " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
         " VALUES ('INK', 'Ink by lot', 'Ink by lot', 0, 1, 0, 'PCS', 'PCS', 'WH1', 'S1', 50, 0, 1, 1)");
    exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('INK', 'WH1', 'S1')");
    for (const auto& [no, lot, cost] : {std::tuple{"RL1", "A", 30.0}, std::tuple{"RL2", "B", 40.0}}) {
        exec("INSERT INTO ZQFinishGoods (DocNo, DocDate, IsCompleteSave, SumOfAmount) VALUES (?, '2026/01/05', 1, ?)",
             {no, 10 * cost});
        exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
             " LineNumber, TransState, PackingRate1, PackingRate2, MyType, LotNumber)"
             " VALUES (?, '2026/01/05', 'INK', 'WH1', 'S1', 'PCS', 10, ?, ?, 0, 0, 1, 1, 1, ?)",
             {no, cost, 10 * cost, lot});
        exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, TransType, DocNo, DocDate, Qty, Cost, Amount,"
             " BalQty, BalAmount) VALUES ('INK', ?, 'WH1', 'S1', 1, ?, '2026/01/05', 10, ?, ?, 10, ?)",
             {lot, no, cost, 10 * cost, 10 * cost});
    }
    ASSERT_TRUE(ZQRecalcStockItem(db(), "INK"));
    auto lotRows = [&] {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT LotNumber, LotQty FROM ZQLotOut WHERE DocNo = 'LT1' AND TransType = 4 ORDER BY RowOrder"));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2));
        return out.join(QStringLiteral(" | "));
    };
    // The lot dialog (Shift+F9) hands back the lot chosen for the selected line.
    auto chooseLot = [&](ZQScriptedUi& ui, const QString& lot, double qty, double cost) {
        ui.AnswerModal([=](QDialog* d) {
            auto* x = static_cast<CLIBDlgLotOut*>(d);
            QStringList parts = x->m_LotText.split(QLatin1Char('\t'));
            const QString order = parts.size() == 4 ? parts[3] : QStringLiteral("-1");
            x->m_LotText = QStringList{lot, QString::number(qty), QString::number(cost), order}.join(QLatin1Char('\t'));
            x->m_WHCode = QStringLiteral("WH1");
            x->m_ShelfCode = QStringLiteral("S1");
            return int(IDOK);
        });
        form->Grid()->Select(F::ColItem, 0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::ShiftModifier);
        QApplication::sendEvent(form.get(), &press);
    };
    ZQScriptedUi ui;
    keyHeader("LT1");
    typeCell(F::ColItem, 0, "INK");
    typeCell(F::ColQty, 0, "4");
    chooseLot(ui, "A", 10, 30);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(lotRows(), "A 4");
    EXPECT_EQ(scalar("SELECT LotNumber FROM ZQArInvoiceSub WHERE DocNo = 'LT1'"), "A");
    EXPECT_DOUBLE_EQ(num("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = 'LT1'"), 120) << "at lot A's cost";
    EXPECT_DOUBLE_EQ(stock("INK"), 16);
    expectBooksSound("lot sold");

    // Edited: six from lot B instead.
    ASSERT_EQ(form->LoadRecord("LT1"), 1);
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShLotScript, 0).section(QLatin1Char('\t'), 0, 0), "A");
    typeCell(F::ColQty, 0, "6");
    chooseLot(ui, "B", 10, 40);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(lotRows(), "B 6");
    EXPECT_EQ(scalar("SELECT LotNumber FROM ZQArInvoiceSub WHERE DocNo = 'LT1'"), "B");
    EXPECT_DOUBLE_EQ(num("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = 'LT1'"), 240) << "at lot B's cost";
    EXPECT_DOUBLE_EQ(stock("INK"), 14);
    // Saved again unchanged: the lot is not taken twice.
    ASSERT_EQ(form->LoadRecord("LT1"), 1);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(lotRows(), "B 6");

    // Cancelled: no lot of the invoice is left and the goods are back.
    ASSERT_EQ(form->LoadRecord("LT1"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    EXPECT_EQ(lotRows(), "");
    EXPECT_DOUBLE_EQ(stock("INK"), 20);
    expectBooksSound("lot sale cancelled");
    ZQApp().IsLotMode = 0;
}

// A saved invoice given another number: it and everything it caused move to
// the new number, and nothing is counted twice.
TEST_P(SalesInvoiceTest, ARenumberedInvoiceMovesWithItsRecords)
{
    ZQScriptedUi ui;
    keyHeader("RN1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    const double owed = debt(), pens = stock("PEN");
    ASSERT_EQ(form->LoadRecord("RN1"), 1);
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RN9"));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    for (const char* table : {"ZQArInvoice", "ZQArInvoiceSub", "ZQOutputTax", "ZQTrans"}) {
        EXPECT_EQ(count(table, "DocNo = 'RN1'"), 0) << table;
        EXPECT_EQ(count(table, "DocNo = 'RN9'"), 1) << table;
    }
    EXPECT_DOUBLE_EQ(debt(), owed);
    EXPECT_DOUBLE_EQ(stock("PEN"), pens);
    expectBooksSound("renumbered");
}

// A sale made at a point of sale is never found by the invoice form, and its
// voucher is the point of sale's (source -1), not the invoice's.
TEST_P(SalesInvoiceTest, PointOfSaleInvoicesAreNotTheFormsAndPostUnderTheirOwnSource)
{
    ZQScriptedUi ui;
    for (const char* no : {"IV1", "POS1"}) {
        form->OnRecNew();
        keyHeader(QString::fromLatin1(no));
        typeCell(F::ColItem, 0, "PEN");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
    }
    // As the point of sale leaves its sale: marked, its voucher still to
    // make. It was settled at the till: no debt of the customer, and its
    // format takes the money into cash.
    exec("UPDATE ZQAR SET DebtAmount = DebtAmount - (SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'POS1'),"
         " DebtLimitBal = DebtLimitBal + (SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'POS1') WHERE Code = 'C1'");
    exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES ('PS01', 'Till sale', 9, 'SV', 'Till', 0)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
         " SELECT 'PS01', LineNumber, CASE WHEN AccountCode = '1130' THEN '1100' ELSE AccountCode END, IsDebit, Condition"
         " FROM ZQGLFormatSub WHERE Code = 'CR01'");
    exec("UPDATE ZQArInvoice SET PosStatus = 1, GLFormat = 'PS01' WHERE DocNo = 'POS1'");
    exec("DELETE FROM ZQTransSub WHERE DocNo = 'POS1'");
    exec("DELETE FROM ZQTrans WHERE DocNo = 'POS1'");
    QStringList found;
    CMyBaseDBFormView::SetFindListHandler([&](CBaseDBFormView&, CQRowset& rs, const QString&, const QString& filter) {
        if (rs.Open(QStringLiteral("SELECT * FROM ZQArInvoice WHERE ") + filter + QStringLiteral(" ORDER BY DocNo")))
            for (; !rs.IsEOF(); rs.FetchRow())
                found << rs.GetFieldValue("DocNo");
        return 0;
    });
    form->OnRecFind();
    CMyBaseDBFormView::SetFindListHandler({});
    EXPECT_EQ(found, QStringList{"IV1"});
    auto post = [&](int source) {
        CGLTLSProcess p(&db());
        p.m_DocNo = QStringLiteral("POS1");
        p.m_DocDate = QStringLiteral("16/03/2569");
        p.m_Source = source;
        p.m_GLGroup = 6;
        return p.PostDocument(0, 1, 0);
    };
    post(6);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'POS1'"), 0) << "not an invoice of the form";
    EXPECT_EQ(post(-1), ZQPostStatus::Posted);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'POS1' AND Source = -1"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = 'POS1'"),
                     num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'POS1'") + 6);
}

// A credit sale moved to another customer: the first owes nothing of it any
// more, the second owes it, and the voucher names the second.
TEST_P(SalesInvoiceTest, ACreditSaleMovedToAnotherCustomerMovesItsDebt)
{
    customer("C2", 1, 0);
    ZQScriptedUi ui;
    keyHeader("MV1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_DOUBLE_EQ(debt("C1"), 107);
    ASSERT_EQ(form->LoadRecord("MV1"), 1);
    typeField(F::IDC_ARCODE, "C2");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt("C1"), 0);
    EXPECT_DOUBLE_EQ(creditLeft("C1"), 10000);
    EXPECT_DOUBLE_EQ(debt("C2"), 107);
    EXPECT_DOUBLE_EQ(creditLeft("C2"), 10000 - 107);
    EXPECT_EQ(scalar("SELECT ArCode FROM ZQArInvoiceSub WHERE DocNo = 'MV1'"), "C2");
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'MV1' AND ArCode = 'C2'"), 1);
    expectBooksSound("moved to another customer");
    // Then paid at once instead: a cash sale, owed by nobody.
    ASSERT_EQ(form->LoadRecord("MV1"), 1);
    choose(F::IDC_SALETYPE, 0);
    payInCash(107);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt("C2"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'MV1'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT SumCashAmount FROM ZQArInvoice WHERE DocNo = 'MV1'"), 107);
    EXPECT_TRUE(voucherLines("MV1").contains(QStringLiteral("1100 107/0"))) << voucherLines("MV1").join(", ").toStdString();
    expectBooksSound("made a cash sale");
}

// A credit sale the customer withholds tax on: owed less the tax withheld;
// the certificate changed on an edit, the debt and the withholding lines follow.
TEST_P(SalesInvoiceTest, TaxWithheldByTheCustomerLowersWhatIsOwed)
{
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Tax withheld by customers', 1)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CR01', 9, '1140', 0, 10)");
    ZQScriptedUi ui;
    auto withhold = [&](double base, double amount) {
        form->WTaxList = {_WTAX_LIST(QStringLiteral("goods"), base, 3, amount, QStringLiteral("53"), -1,
                                     QStringLiteral("16/03/2569"), QString())};
        form->SumOfWTax = amount;
        form->RecalcBillTotals();
    };
    keyHeader("WT1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    withhold(100, 3);
    ASSERT_EQ(form->GetDlgItemText(F::IDC_NET), "104.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt(), 104);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'WT1'"), 104);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(WTaxAmount) FROM ZQARWTaxList WHERE DocNo = 'WT1' AND SaveFrom = 1"), 3);
    EXPECT_TRUE(voucherLines("WT1").contains(QStringLiteral("1140 3/0"))) << voucherLines("WT1").join(", ").toStdString();
    expectBooksSound("withheld");
    // Edited: twenty pens, the certificate made out again for 200.
    ASSERT_EQ(form->LoadRecord("WT1"), 1);
    ASSERT_EQ(form->WTaxList.size(), 1);
    typeCell(F::ColQty, 0, "20");
    form->WTaxList[0].BaseOfTax = 200;
    form->WTaxList[0].WTaxAmount = 6;
    form->SumOfWTax = 6;
    form->RecalcBillTotals();
    ASSERT_EQ(form->GetDlgItemText(F::IDC_NET), "208.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt(), 208);
    EXPECT_EQ(count("ZQARWTaxList", "DocNo = 'WT1' AND SaveFrom = 1"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(WTaxAmount) FROM ZQARWTaxList WHERE DocNo = 'WT1' AND SaveFrom = 1"), 6);
    expectBooksSound("withholding edited");
    // Cancelled: nothing owed, no certificate left.
    ASSERT_EQ(form->LoadRecord("WT1"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_EQ(count("ZQARWTaxList", "DocNo = 'WT1'"), 0);
    expectBooksSound("withholding cancelled");
}

// A credit sale of services starts without a tax number: its VAT is worked
// out all the same, no output-tax line is kept, and the customer owes it.
TEST_P(SalesInvoiceTest, ACreditSaleOfServicesHasNoTaxNumberAndNoTaxLine)
{
    ZQScriptedUi ui;
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 3);
    keyHeader("SV1");
    form->SetDlgItemText(F::IDC_TAXNO, QString());
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_TAXAMOUNT), "7.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'SV1'"), 0);
    EXPECT_EQ(scalar("SELECT COALESCE(TaxNo, '') FROM ZQArInvoice WHERE DocNo = 'SV1'"), "");
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'SV1'"), 107);
    EXPECT_DOUBLE_EQ(debt(), 107);
    expectBooksSound("credit sale of services");
    // Given a tax number and date later, the tax line is kept with them.
    ASSERT_EQ(form->LoadRecord("SV1"), 1);
    typeField(F::IDC_TAXNO, "TX-SV1");
    form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QStringLiteral("20/03/2569"));
    typeField(F::IDC_TAXDATE, "20/03/2569");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT TaxNo || ' ' || TaxDate FROM ZQOutputTax WHERE DocNo = 'SV1' AND SaveFrom = 1"),
              "TX-SV1 2026/03/20");
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = 'SV1'"), 7);
    // The number of a new one is not its tax number.
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 3);
    EXPECT_EQ(form->GetDlgItemText(F::IDC_TAXNO), "");
}

// A monthly invoice: named as recurring, then recalled as the pattern of a
// new one, which carries the customer and lines but not the number, money
// or balance of the first, and is owed on its own.
TEST_P(SalesInvoiceTest, ARecurringInvoiceIsRecalledAsANewInvoiceOwedOnItsOwn)
{
    ZQScriptedUi ui;
    keyHeader("RC1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("RC1"), 1);
    ui.AnswerText(QStringLiteral("Monthly"));
    EXPECT_TRUE(form->OnCommand(F::CMD_RECUR));
    EXPECT_EQ(scalar("SELECT RecurName FROM ZQArInvoice WHERE DocNo = 'RC1'"), "Monthly");

    form->OnRecNew();
    QString filterSeen;
    CMyBaseDBFormView::SetFindListHandler([&](CBaseDBFormView&, CQRowset& rs, const QString&, const QString& filter) {
        filterSeen = filter;
        return rs.Open(QStringLiteral("SELECT * FROM ZQArInvoice WHERE ") + filter);
    });
    EXPECT_TRUE(form->OnCommand(F::CMD_RECUR));
    CMyBaseDBFormView::SetFindListHandler({});
    EXPECT_TRUE(filterSeen.contains("RecurName"));
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_NE(form->GetDlgItemText(F::IDC_DOCNO), "RC1") << "the pattern's number is not taken";
    EXPECT_EQ(form->GetDlgItemText(F::IDC_ARCODE), "C1");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form->Grid()->GetData(F::ColItem, 0), "PEN");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00");
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC2"));
    form->SetDlgItemText(F::IDC_TAXNO, QStringLiteral("RC2"));
    form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("16/04/2569"));
    form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QStringLiteral("16/04/2569"));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInvoice", "DocNo = 'RC2' AND BillBalance = 107 AND COALESCE(RecurName, '') = ''"), 1);
    EXPECT_EQ(count("ZQArInvoice", "DocNo = 'RC1' AND BillBalance = 107 AND RecurName = 'Monthly'"), 1) << "the pattern stays";
    EXPECT_DOUBLE_EQ(debt(), 214);
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'RC2' AND ItemCode = 'PEN' AND Qty = 10"), 1);
    expectBooksSound("recalled and saved");
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceTest);

} // namespace
