// The bill of a sales invoice as a clerk works it beyond its lines: the bill
// discount typed in the discount dialog, a VAT amount typed over the computed
// one, the customer's cash discount for paying sooner, the tax number's
// checks, the list of the bill's other sums, and the withholding tax a card
// company keeps from a cash sale; each saved where it matters.

#include "SalesFixture.h"

#include "CBComboPopup.h"
#include "CLIBDlgARWTaxCash.h"
#include "CLIBDlgDiscount.h"
#include "ZQDialogOptions.h"

#include <QTreeWidget>

#include <functional>

namespace {

class SalesInvoiceTotalsTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // This clerk may type tax amounts.
        ZQDlgOptions().IsUserEditTax = 1;
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
        // Goods paid by a cash card: the card company keeps 3% of the sale as
        // its discount and withholds 3% tax on that discount.
        item("CARD", "Card goods", 0, 1000);
        exec("UPDATE ZQItem SET DiscCashCard = 1, WTaxRate = 3 WHERE Code = 'CARD'");
        exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('CARD', 'WH1', 'S1')");
        exec("UPDATE ZQAR SET CashDiscount = '2%' WHERE Code = 'C1'");
    }
    void TearDown() override
    {
        ZQDlgOptions().IsUserEditTax = 0;
        SalesFixture::TearDown();
    }
    QString text(int id) { return form->GetDlgItemText(id); }
    // Ten pens (VAT added) and an exempt book.
    void keyPensAndBook(const QString& no)
    {
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        typeCell(F::ColItem, 1, "BOOK");
    }
};

TEST_P(SalesInvoiceTotalsTest, BillDiscountTypedVatAndCashDiscountGiveTheNet)
{
    ZQScriptedUi ui;
    keyPensAndBook("TT1");
    ASSERT_EQ(text(F::IDC_NET), "157.00");
    // The discount dialog: 10% of both, the exempt book's share (5) kept apart.
    double offered = 0;
    ui.AnswerModal([&offered](QDialog* d) {
        auto* x = qobject_cast<CLIBDlgDiscount*>(d);
        if (!x)
            return int(IDCANCEL);
        offered = x->m_Amount;
        x->m_DiscountWord = QStringLiteral("10%");
        x->m_DiscountAmount = 15;
        return int(IDOK);
    });
    ASSERT_TRUE(form->OnCommand(F::CMD_DISCOUNT));
    EXPECT_DOUBLE_EQ(offered, 150);
    EXPECT_EQ(text(F::IDC_DISCOUNT), "15.00");
    EXPECT_EQ(text(F::IDC_TAXAMOUNT), "6.30");
    EXPECT_EQ(text(F::IDC_NET), "141.30") << "96.30 with VAT and the book at 45";
    // Cancelled, the dialog changes nothing.
    ui.AnswerModal(IDCANCEL);
    form->OnCommand(F::CMD_DISCOUNT);
    EXPECT_EQ(text(F::IDC_NET), "141.30");
    // A VAT amount typed over the computed one: the total follows it.
    typeField(F::IDC_TAXAMOUNT, "6.00");
    EXPECT_EQ(text(F::IDC_TOTALTAX), "96.00");
    EXPECT_EQ(text(F::IDC_NET), "141.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT DiscountWord FROM ZQArInvoice WHERE DocNo = 'TT1'"), "10%");
    EXPECT_DOUBLE_EQ(num("SELECT DiscountAmount FROM ZQArInvoice WHERE DocNo = 'TT1'"), 15);
    // The typed VAT is the one stored, in the header and on the tax line.
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = 'TT1'"), 6);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'TT1'"), 141);
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = 'TT1'"), 6);

    // Paying in 10 of the customer's 30 days earns the customer's cash discount.
    form->OnRecNew();
    keyPensAndBook("TT2");
    EXPECT_EQ(text(F::IDC_CREDITDAY), "30");
    typeField(F::IDC_CREDITDAY, "30");
    EXPECT_EQ(MoneyValue(text(F::IDC_DISCOUNT), 2), 0) << "the customer's own terms: no discount";
    typeField(F::IDC_CREDITDAY, "10");
    EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_DUEDATE)->GetDate(), QDate(2026, 3, 26));
    EXPECT_EQ(form->DiscountWord, "2%");
    EXPECT_EQ(text(F::IDC_DISCOUNT), "2.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT DiscountWord FROM ZQArInvoice WHERE DocNo = 'TT2'"), "2%");
    EXPECT_DOUBLE_EQ(num("SELECT CreditDay FROM ZQArInvoice WHERE DocNo = 'TT2'"), 10);
}

// The line and bill dialogs open showing the line's item, the customer, the
// invoice or the goods amount, as they do from an order.
TEST_P(SalesInvoiceTotalsTest, TheLineAndBillDialogsOpenFilledIn)
{
    ZQScriptedUi ui;
    keyPensAndBook("TD1");
    form->Grid()->Select(F::ColItem, 0);
    auto title = [](QDialog* d) { return d->windowTitle(); };
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QString(QDialog*)> shown;
        const char* expected;
    } cases[] = {
        {"the price check", [this] { form->RunFunction(19); }, title, "PEN"},
        {"the sales history", [this] { form->RunFunction(9); }, title, "C1"},
        {"the goods to come and to go", [this] { form->RunFunction(23); }, title, "PEN"},
        {"the documents that name the invoice", [this] { form->RunFunction(7); }, title, "TD1"},
        {"the bill discount", [this] { form->OnCommand(F::CMD_DISCOUNT); },
         [](QDialog* d) { return static_cast<CLIBDlgDiscount*>(d)->m_AmountEdit->GetData(); }, "150.00"},
    };
    for (const auto& c : cases) {
        QString shown;
        ui.AnswerModal([&](QDialog* d) {
            shown = c.shown(d);
            return int(IDCANCEL);
        });
        c.open();
        EXPECT_TRUE(shown.contains(QLatin1String(c.expected))) << c.what << ": " << shown.toStdString() << told(ui);
    }
    EXPECT_EQ(text(F::IDC_NET), "157.00");
}

TEST_P(SalesInvoiceTotalsTest, TaxNumbersAreCutToTwentyAndNotTakenFromAnotherInvoice)
{
    ZQScriptedUi ui;
    keyPensAndBook("TN1");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    form->OnRecNew();
    keyPensAndBook("TN2");
    // The field holds twenty characters at most.
    typeField(F::IDC_TAXNO, "TAX-0123456789-ABCDEFG");
    EXPECT_EQ(text(F::IDC_TAXNO), "TAX-0123456789-ABCDE");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    // Edited, the invoice cannot take the first invoice's tax number.
    ASSERT_EQ(form->LoadRecord("TN2"), 1);
    typeField(F::IDC_TAXNO, "TN1");
    EXPECT_EQ(ui.LastMessage(), ZQRes("DUPLICATE_TAXNO"));
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(scalar("SELECT TaxNo FROM ZQArInvoice WHERE DocNo = 'TN2'"), "TAX-0123456789-ABCDE");
}

TEST_P(SalesInvoiceTotalsTest, TheOtherSumsListTheBillsTotals)
{
    ZQScriptedUi ui;
    keyPensAndBook("OS1");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("OS1"), 1);
    QStringList rows;
    answerTotalsList(ui, rows);
    EXPECT_EQ(form->OnTotalsMenu(QPoint(500, 500)), 1);
    ASSERT_GE(rows.size(), 13) << rows.join(" | ").toStdString();
    EXPECT_TRUE(rows[0].startsWith(ZQRes("SUMOF_ITMEAMOUNT"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith("100.00")) << rows[0].toStdString();
    EXPECT_TRUE(rows[11].endsWith("157.00")) << "the net amount: " << rows[11].toStdString();
    EXPECT_TRUE(rows.last().endsWith("157.00")) << "the balance of a credit sale: " << rows.last().toStdString();
}

TEST_P(SalesInvoiceTotalsTest, ACardCompanysWithholdingTaxOnACashSaleIsKeptWithTheSale)
{
    // The cash sale's format books what the card company keeps and the tax withheld on it.
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('5200', 'Card discount', 5),"
         " ('2160', 'Withholding tax payable', 2)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
         " ('CS01', 10, '5200', 0, 16), ('CS01', 11, '2160', 1, 17)");
    ZQScriptedUi ui;
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 0);
    keyHeader("WC1");
    typeCell(F::ColItem, 0, "CARD");
    ASSERT_EQ(text(F::IDC_NET), "1,070.00");
    EXPECT_DOUBLE_EQ(form->BaseWTax, 30) << "3% of the sale";
    EXPECT_DOUBLE_EQ(form->HeaderWTax, 0.9);
    // The save asks for the withholding tax first; the clerk enters the certificate.
    ui.Answer(IDYES);
    double base = 0;
    ui.AnswerModal([&base](QDialog* d) {
        auto* x = qobject_cast<CLIBDlgARWTaxCash*>(d);
        if (!x || !x->OnInitDialog())
            return int(IDCANCEL);
        base = x->m_BaseAmount;
        x->AddWTaxLine(ZQWTaxLine(QStringLiteral("ค่าบริการ"), 30, 3, 0.9, QStringLiteral("53"), -1,
                                  QStringLiteral("16/03/2569"), QString()));
        x->CalcWTaxTotal();
        return int(IDOK);
    });
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.Messages().value(0), ZQRes("DISC_CHECK_WTAX"));
    EXPECT_DOUBLE_EQ(base, 30);
    EXPECT_EQ(text(F::IDC_NET), "1,040.90") << "less the card's discount, with the tax it withheld";
    payInCash(1040.90);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'WC1'"), 1040.9);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfWTaxCash FROM ZQArInvoice WHERE DocNo = 'WC1'"), 0.9);
    EXPECT_DOUBLE_EQ(num("SELECT SumBaseWTaxCash FROM ZQArInvoice WHERE DocNo = 'WC1'"), 30);
    EXPECT_EQ(scalar("SELECT ShortDesc || '/' || ArCode FROM ZQARWTaxCashList WHERE DocNo = 'WC1' AND SaveFrom = 1"),
              QStringLiteral("ค่าบริการ/C1"));
    EXPECT_DOUBLE_EQ(num("SELECT BaseOfTax FROM ZQARWTaxCashList WHERE DocNo = 'WC1'"), 30);
    EXPECT_DOUBLE_EQ(num("SELECT WTaxAmount FROM ZQARWTaxCashList WHERE DocNo = 'WC1'"), 0.9);
    // Its voucher: cash 1,040.90 and the card's discount 30.00 against sales
    // 1,000.00, VAT 70.00 and the tax withheld 0.90.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = 'WC1' AND AccountCode = '5200'"), 30);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = 'WC1' AND AccountCode = '2160'"), 0.9);
    EXPECT_DOUBLE_EQ(num("SELECT ROUND(SUM(Debit), 2) FROM ZQTransSub WHERE DocNo = 'WC1'"),
                     num("SELECT ROUND(SUM(Credit), 2) FROM ZQTransSub WHERE DocNo = 'WC1'"));
    expectBooksSound("card sale saved");

    // Reopened, Shift+F7 shows the certificate; emptied there, the line goes at the next save.
    ASSERT_EQ(form->LoadRecord("WC1"), 1);
    ASSERT_EQ(form->WTaxCashList.size(), 1);
    EXPECT_EQ(text(F::IDC_NET), "1,040.90");
    ui.AnswerModal([](QDialog* d) {
        auto* x = qobject_cast<CLIBDlgARWTaxCash*>(d);
        if (!x || !x->OnInitDialog() || x->m_Grid->GetRecordCount() != 1)
            return int(IDCANCEL);
        x->m_Grid->SetData(QString(), CLIBDlgPayTax::ColDesc, 0);
        x->CalcWTaxTotal();
        return int(IDOK);
    });
    QKeyEvent shiftF7(QEvent::KeyPress, Qt::Key_F7, Qt::ShiftModifier);
    QApplication::sendEvent(form.get(), &shiftF7);
    EXPECT_EQ(text(F::IDC_NET), "1,070.00") << "without the certificate nothing is kept back: " << told(ui);
    payInCash(1070);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQARWTaxCashList", "DocNo = 'WC1'"), 0);
    // A credit sale has no such key: Shift+F7 does nothing.
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 1);
    keyHeader("WC2");
    typeCell(F::ColItem, 0, "CARD");
    ui.Clear();
    QApplication::sendEvent(form.get(), &shiftF7);
    EXPECT_TRUE(ui.Log().empty());
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceTotalsTest);

} // namespace
