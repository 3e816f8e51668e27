// A cash sale of ten pens (107.00 with VAT) returned in part and paid back in
// money, as a clerk keys it: the money paid out of the till, or out of a bank
// book by transfer, keyed in the money dialog (F7), saved, reopened and
// edited, then cancelled or deleted. After every step the bank book equals its
// recount, the customer's debt and the sale's balance stay as the cash sale
// left them, the stock follows the goods and the voucher pays the money out.
// A refund whose money does not add up to the note is refused and the money
// dialog opens.

#include "CBILLFrmInvCreditNote.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveMoney.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQBankBookRule.h"
#include "ZQFormDriver.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using N = CBILLFrmInvCreditNote;

// The money paid back: in cash, and by transfer from a book.
struct Paid {
    const char* cash;
    const char* transfer;
};

// Answers the next money dialog with the money paid back, then OK.
void answerMoney(ZQScriptedUi& ui, const Paid& p)
{
    ui.AnswerModal([p](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        QApplication::processEvents();
        CLIBDlgReceiveCash* cash = dlg->CashPage;
        ZQFormDriver::TypeField(cash->Field(CLIBDlgReceiveCash::IdCash), QString::fromLatin1(p.cash));
        if (*p.transfer) {
            ZQFormDriver::TypeField(cash->Field(CLIBDlgReceiveCash::IdTransfer), QString::fromLatin1(p.transfer));
            ZQFormDriver::TypeField(cash->Field(CLIBDlgReceiveCash::IdBookNo), QStringLiteral("BK1"));
        }
        dlg->GetDlgItemT<QPushButton>(1008)->click();
        return dlg->Result();
    });
}

class SalesNoteCashRefundTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1110', 'Bank', 1)");
        exec("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance) VALUES"
             " ('BK1', 'Main bank', 'BBL', 'B01', '1110', 5000)");
        // What the book holds was brought forward by a deposit of its own,
        // which makes no voucher.
        exec("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, Amount, IsCancel, IsBankBalance)"
             " VALUES ('BI1', '2026/03/01', 'BK1', 5000, 0, 1)");
        // Goods back paid in money: the sales and VAT given back and the goods
        // back at their cost, against the cash and the transfers paid out, or
        // against the customer's debt when nothing is paid back.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('CN01', 'Goods back', 12, 'SV', 'Note', 1)");
        int n = 0;
        for (const auto& [account, credit, condition] :
             {std::tuple{"4100", 0, 2}, std::tuple{"2150", 0, 3}, std::tuple{"1150", 0, 9}, std::tuple{"5100", 1, 9},
              std::tuple{"1100", 1, 4}, std::tuple{"1110", 1, 7}, std::tuple{"1130", 1, 1}})
            exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CN01', ?, ?, ?, ?)",
                 {++n, account, credit, condition});
        ZQScriptedUi ui;
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 0);
        keyHeader(QStringLiteral("IV0001"));
        choose(F::IDC_TAXTYPE, 0);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        payInCash(107);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV0001'"), 0);
        note = std::make_unique<N>();
        note->InitialUpdate();
        note->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        note.reset();
        SalesFixture::TearDown();
    }

    QCheckBox* box(int id) { return note->GetDlgItemT<QCheckBox>(id); }
    double book() { return num("SELECT Balance FROM ZQBankBook WHERE BookNo = 'BK1'"); }
    // The book as kept equals the book recounted from every document's movements.
    void expectBookRecounted(const std::string& when)
    {
        double recounted = -1;
        ASSERT_TRUE(ZQBankBookBalance(db(), QStringLiteral("BK1"), 2, recounted)) << when;
        EXPECT_DOUBLE_EQ(book(), recounted) << when;
        expectBooksSound(when);
    }
    QStringList voucher(const QString& no)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = 7 ORDER BY LineNumber"),
                     {no}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
    // F7 with the money dialog answered.
    void keyMoney(ZQScriptedUi& ui, const Paid& p)
    {
        answerMoney(ui, p);
        ASSERT_TRUE(note->HandleKey(Qt::Key_F7, Qt::NoModifier));
        EXPECT_TRUE(ui.AllAnswersUsed()) << "F7 opens the money dialog";
    }

    std::unique_ptr<N> note;
};

struct RefundCase {
    const char* name;
    Paid paid, edited;          // for three pens back (32.10), then four (42.80)
    double bookSaved, bookEdited;
    QStringList lines;          // the voucher after the save
    bool cancel;                // undone by a cancel, else by a delete
};

const RefundCase kRefunds[] = {
    {"paid back in cash", {"32.10", ""}, {"42.80", ""}, 5000, 5000,
     {"4100 30/0", "2150 2.1/0", "1150 18/0", "5100 0/18", "1100 0/32.1"}, true},
    {"paid back by transfer", {"0", "32.10"}, {"0", "42.80"}, 4967.90, 4957.20,
     {"4100 30/0", "2150 2.1/0", "1150 18/0", "5100 0/18", "1110 0/32.1"}, false},
    {"paid back in cash and by transfer", {"12.10", "20"}, {"2.80", "40"}, 4980, 4960,
     {"4100 30/0", "2150 2.1/0", "1150 18/0", "5100 0/18", "1100 0/12.1", "1110 0/20"}, true},
};

} // namespace

TEST_P(SalesNoteCashRefundTest, CashSaleReturnedAndPaidBackKeepsBankDebtAndSale)
{
    int n = 0;
    for (const RefundCase& c : kRefunds) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("CN%1").arg(++n, 4, 10, QLatin1Char('0'));
        const double pens = stock("PEN");
        note->OnRecNew();
        note->SetDlgItemText(N::IDC_DOCNO, no);
        note->SetDlgItemText(N::IDC_TAXNO, no);
        note->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
        note->GetDlgItemT<CBMergeEdit>(N::IDC_TAXDATE)->SetData(QStringLiteral("20/03/2569"));
        typeFieldOn(*note, N::IDC_ARCODE, "C1");
        ASSERT_TRUE(box(N::IDC_CASHREFUND) && box(N::IDC_CASHREFUND)->isVisibleTo(note.get()));
        box(N::IDC_CASHREFUND)->click();
        // Money paid back leaves the receivable alone and gives back neither credit nor tax invoices.
        EXPECT_TRUE(box(N::IDC_NOREFRETURN)->isChecked());
        EXPECT_FALSE(box(N::IDC_NOREFRETURN)->isEnabled());
        EXPECT_FALSE(box(N::IDC_LIMITBACK)->isChecked());
        EXPECT_FALSE(box(N::IDC_REDUCETAX)->isEnabled());
        typeCellOn(note->InvoiceGrid(), N::InvNo, 0, "IV0001");
        typeCellOn(note->Grid(), N::ColItem, 0, "PEN");
        typeCellOn(note->Grid(), N::ColInvoice, 0, "IV0001");
        typeCellOn(note->Grid(), N::ColQty, 0, "3");
        ASSERT_EQ(note->GetDlgItemText(N::IDC_NET), "32.10");

        // Saved before the money is keyed: refused, and the money dialog opens for it.
        answerMoney(ui, c.paid);
        EXPECT_EQ(note->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes("AMOUNT_NOT_EQUAL_RECEIVE"));
        EXPECT_TRUE(ui.AllAnswersUsed()) << "the refusal opens the money dialog";
        EXPECT_EQ(count("ZQCreditNote", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        ASSERT_EQ(note->RecSave(), 1) << told(ui);

        EXPECT_EQ(count("ZQCreditNote", QStringLiteral("DocNo = '%1' AND ReturnCash = 1 AND ReturnMoney = 1 AND BillBalance = 0"
                                                       " AND DebtLimitState = 0").arg(no)),
                  1);
        const double cash = QString::fromLatin1(c.paid.cash).toDouble(), transfer = QString::fromLatin1(c.paid.transfer).toDouble();
        EXPECT_DOUBLE_EQ(num("SELECT SumCashAmount FROM ZQCreditNote WHERE DocNo = ?", {no}), cash);
        EXPECT_DOUBLE_EQ(num("SELECT SumBankAmount FROM ZQCreditNote WHERE DocNo = ?", {no}), transfer);
        EXPECT_DOUBLE_EQ(num("SELECT SUM(PayAmount) FROM ZQPayMoney WHERE SaveFrom = 10 AND DocNo = ?", {no}), 32.10);
        EXPECT_EQ(count("ZQRecMoney", QStringLiteral("DocNo = '%1'").arg(no)), 0) << "nothing comes in";
        EXPECT_DOUBLE_EQ(book(), c.bookSaved);
        EXPECT_DOUBLE_EQ(debt(), 0);
        EXPECT_DOUBLE_EQ(creditLeft(), 10000);
        EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV0001'"), 0);
        EXPECT_DOUBLE_EQ(stock("PEN"), pens + 3);
        EXPECT_EQ(voucher(no), c.lines);
        expectBookRecounted(std::string(c.name) + ", saved");

        // Reopened: the box ticked, its money there; four pens back and the money keyed again.
        ASSERT_EQ(note->LoadRecord(no), 1);
        EXPECT_TRUE(box(N::IDC_CASHREFUND)->isChecked());
        EXPECT_TRUE(box(N::IDC_NOREFRETURN)->isChecked());
        EXPECT_FALSE(box(N::IDC_NOREFRETURN)->isEnabled());
        EXPECT_DOUBLE_EQ(note->SumCashAmount + note->SumBankAmount, 32.10);
        EXPECT_EQ(note->IsPaymentBalanced(1, 32.10), 1);
        typeCellOn(note->Grid(), N::ColQty, 0, "4");
        keyMoney(ui, c.edited);
        ASSERT_EQ(note->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num("SELECT SUM(PayAmount) FROM ZQPayMoney WHERE SaveFrom = 10 AND DocNo = ?", {no}), 42.80);
        EXPECT_DOUBLE_EQ(book(), c.bookEdited);
        EXPECT_DOUBLE_EQ(debt(), 0);
        EXPECT_DOUBLE_EQ(stock("PEN"), pens + 4);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        expectBookRecounted(std::string(c.name) + ", edited");

        // Undone: the money comes back into the book it was paid from.
        ASSERT_EQ(note->LoadRecord(no), 1);
        if (c.cancel) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(note->OnCommand(N::CMD_CANCEL));
            EXPECT_EQ(scalar("SELECT IsCancel FROM ZQCreditNote WHERE DocNo = ?", {no}).toInt(), 1) << told(ui);
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(note->RecDelete(), 1) << told(ui);
            EXPECT_EQ(count("ZQCreditNote", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        }
        EXPECT_EQ(count("ZQPayMoney", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        EXPECT_DOUBLE_EQ(book(), 5000);
        EXPECT_DOUBLE_EQ(debt(), 0);
        EXPECT_DOUBLE_EQ(stock("PEN"), pens);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Credit > 0").arg(no)), 0);
        expectBookRecounted(std::string(c.name) + ", undone");
    }
}

TEST_P(SalesNoteCashRefundTest, MoneyGoesBackWhenTheBoxIsCleared)
{
    ZQScriptedUi ui;
    note->OnRecNew();
    note->SetDlgItemText(N::IDC_DOCNO, QStringLiteral("CN0009"));
    note->SetDlgItemText(N::IDC_TAXNO, QStringLiteral("CN0009"));
    note->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
    note->GetDlgItemT<CBMergeEdit>(N::IDC_TAXDATE)->SetData(QStringLiteral("20/03/2569"));
    typeFieldOn(*note, N::IDC_ARCODE, "C1");
    // F7 without the box opens nothing.
    EXPECT_TRUE(note->HandleKey(Qt::Key_F7, Qt::NoModifier));
    EXPECT_TRUE(ui.Log().empty());
    box(N::IDC_CASHREFUND)->click();
    typeCellOn(note->InvoiceGrid(), N::InvNo, 0, "IV0001");
    typeCellOn(note->Grid(), N::ColItem, 0, "PEN");
    typeCellOn(note->Grid(), N::ColInvoice, 0, "IV0001");
    typeCellOn(note->Grid(), N::ColQty, 0, "1");
    keyMoney(ui, {"0", "10.70"});
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(book(), 4989.30);

    // The box cleared on the stored note: the money goes back into the book and the note credits the customer.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("CN0009")), 1);
    box(N::IDC_CASHREFUND)->click();
    EXPECT_FALSE(box(N::IDC_NOREFRETURN)->isChecked());
    EXPECT_TRUE(box(N::IDC_LIMITBACK)->isChecked());
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'CN0009'"), 0);
    EXPECT_EQ(count("ZQCreditNote", "DocNo = 'CN0009' AND ReturnCash = 0 AND SumBankAmount = 0 AND BillBalance = 10.7"), 1);
    EXPECT_DOUBLE_EQ(book(), 5000);
    EXPECT_DOUBLE_EQ(debt(), -10.70);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = 'CN0009' AND AccountCode = '1130'"), 10.7);
    EXPECT_DOUBLE_EQ(num("SELECT ROUND(SUM(Debit), 2) FROM ZQTransSub WHERE DocNo = 'CN0009'"),
                     num("SELECT ROUND(SUM(Credit), 2) FROM ZQTransSub WHERE DocNo = 'CN0009'"));
    expectBookRecounted("box cleared");
}

TEST_P(SalesNoteCashRefundTest, TheInvoiceLookupOffersSalesPaidInMoneyOnlyToARefundInMoney)
{
    ZQScriptedUi ui;
    ASSERT_TRUE(AddPickerSettings(db(), "BillingTransConfig", "ZQArInvoice", {"DocNo"}));
    note->OnRecNew();
    note->SetDlgItemText(N::IDC_DOCNO, QStringLiteral("CN0010"));
    note->SetDlgItemText(N::IDC_TAXNO, QStringLiteral("CN0010"));
    typeFieldOn(*note, N::IDC_ARCODE, "C1");
    // The cash sale owes nothing: a note that credits the customer finds nothing open.
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(note->PickInvoices(), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    // Paid back in money: the sales paid in money, straight from the cell's lookup (no choice of bills).
    box(N::IDC_CASHREFUND)->click();
    offered.clear();
    AnswerPicker(ui, {"IV0001"}, &offered);
    EXPECT_EQ(note->OnInvoiceLookup(QPoint()), 1) << told(ui);
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    EXPECT_EQ(offered, QStringList{"IV0001"});
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvNo, 0), "IV0001");
    EXPECT_EQ(note->InvoiceGrid()->GetData(N::InvDiff, 0), "107.00");
}

ZQ_INSTANTIATE_DB_TEST(SalesNoteCashRefundTest);
