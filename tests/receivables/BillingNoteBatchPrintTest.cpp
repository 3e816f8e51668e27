// Billing notes printed in one run as a clerk prints them: ranges typed, the
// notes listed and ticked, a form file chosen, the run written to one PDF and
// read back; which notes are marked printed and left out of the next run;
// the form's variables resolved for the note being printed.

#include "CARFrmPrintBillAutoView.h"
#include "ReceiptFixture.h"
#include "ZQRegistry.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTreeWidget>

namespace {

using V = CARFrmPrintBillAutoView;

// Five lines a page; "$TOTALAMOUNT" only on a note's last page.
const char* const kForm = R"(ZQFORM 1
PAGE A4 PORTRAIT
FONT body "Garuda" 9
FIELD 0 0 60 6 body L DOCNO
FIELD 60 0 40 6 body L PAGE_1
FIELD 100 0 80 6 body L AR_NAME
FIELD 0 8 60 6 body L SUMOFTAXAMOUNT
FIELD 60 8 60 6 body L $TOTALAMOUNT
TABLE MAIN_DETAIL 0 20 6 5 body
  COLUMN NO 0 10 L
  COLUMN INVOICENO 10 30 L
  COLUMN TAXNO 40 30 L
  COLUMN VAT 70 30 R
  COLUMN NETAMOUNT 100 30 R
END
)";

class BillingNoteBatchPrintTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        writeForm("batch.wfm", kForm);
        ZQApp().TaxRate = 7;
        exec("UPDATE ZQConfigurations SET Address = '9 Silom Road', TaxNumber = '1234567890'");
        exec("UPDATE ZQAR SET BillAddress = '1 Rama IV Road\nBangkok 10500' WHERE Code = 'C1'");
        exec("INSERT INTO ZQAR (Code, Name1, ActiveStatus, SaleAreaCode, CreditMenCode) VALUES ('C2', 'Dao Shop', 1, 'N', 'K1')");
        exec("INSERT INTO ZQSaleArea (Code, Name) VALUES ('N', 'North')");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('S1', 'Somchai')");
        exec("UPDATE ZQArInvoice SET TaxNo = 'TX-' || DocNo");
        exec("INSERT INTO ZQCreditNote (DocNo, DocDate, ArCode, TaxNo, NetDebtAmount, BillBalance, IsCancel, IsCompleteSave)"
             " VALUES ('CN-1', '2026/03/03', 'C1', 'TX-CN-1', 107, 107, 0, 1)");
        // PB-01: an invoice, a credit note and a brought-forward invoice of C1.
        note("PB-01", "2026/03/10", "C1", 1033, {{"IV-1", 0, 1070}, {"CN-1", 2, 107}, {"BF-1", 1, 70}}, "S1");
        // PB-02: twelve invoice lines of C2, three pages of five.
        std::vector<Line> many;
        for (int i = 1; i <= 12; ++i)
            many.push_back({QStringLiteral("IX-%1").arg(i, 2, 10, QLatin1Char('0')), 0, 100});
        note("PB-02", "2026/03/12", "C2", 1200, many);
        // PB-03: April, outside the month printed.
        note("PB-03", "2026/04/02", "C1", 500, {{"IV-2", 0, 500}});
        view = std::make_unique<V>();
        view->InitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        V::HeldKeys() = [] { return QGuiApplication::queryKeyboardModifiers(); };
        ReceiptFixture::TearDown();
    }
    struct Line {
        QString invoice;
        int billType;
        double amount;
    };
    void note(const char* no, const char* date, const char* ar, double total, const std::vector<Line>& lines,
              const char* sale = "")
    {
        exec("INSERT INTO ZQPaybill (DocNo, DocDate, ArCode, SaleCode, TotalAmount, MyDescription, IsCompleteSave, IsPrintAuto)"
             " VALUES (?, ?, ?, ?, ?, 'Remark one\nRemark two', 1, 0)",
             {no, date, ar, sale, total});
        int n = 0;
        for (const Line& l : lines)
            exec("INSERT INTO ZQPaybillSub (DocNo, DocDate, ArCode, InvoiceNo, InvoiceDate, InvBalance, PayAmount, BillType,"
                 " PAYBALANCE, LineNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {no, date, ar, l.invoice, date, l.amount, l.amount, l.billType, l.amount, n++});
    }
    void field(int id, const QString& value) { view->GetDlgItemT<CBMergeEdit>(id)->SetData(value); }
    QStringList run(bool reprint, const QString& pdf, int expectPages)
    {
        view->GetDlgItemT<QCheckBox>(V::IDC_REPRINT)->setChecked(reprint);
        field(V::IDC_FORM_FILE, QStringLiteral("batch.wfm"));
        ZQScriptedUi ui;
        ui.AnswerFile(pdf);
        EXPECT_EQ(view->OnPrintDocNo(ZQPrintTarget::Pdf), expectPages) << ui.LastMessage().toStdString();
        return expectPages > 0 ? ZQPdfPages(pdf) : QStringList();
    }
    int printedFlag(const char* no) { return int(number("SELECT IsPrintAuto FROM ZQPaybill WHERE DocNo = ?", {QString::fromLatin1(no)})); }
    std::unique_ptr<V> view;
};

TEST_P(BillingNoteBatchPrintTest, TheNotesOfTheRangesPrintedInOneRunAndNotTwice)
{
    field(V::IDC_FROM_DATE, QStringLiteral("2026/03/01"));
    field(V::IDC_TO_DATE, QStringLiteral("2026/03/31"));
    const QStringList pages = run(false, tempDir() + "/run1.pdf", 4);
    ASSERT_EQ(pages.size(), 4);
    // PB-01 on one page: VAT at the company's rate, negated on the credit
    // note; a brought-forward invoice prints its own number as its tax number.
    ZQExpectPdfTexts(pages[0], {"PB-01", "1/1", "Chai Trading", "TX-IV-1", "70.00", "1,000.00", "TX-CN-1", "(7.00)", "(100.00)",
                                "BF-1", "67.58", "1,033.00"},
                     {"PB-02"});
    // PB-02 on three pages of five lines; its total only on the last one.
    ZQExpectPdfTexts(pages[1], {"PB-02", "1/3", "Dao Shop", "IX-01", "IX-05"}, {"IX-06", "1,200.00"});
    ZQExpectPdfTexts(pages[2], {"2/3", "IX-06", "IX-10"}, {"IX-11", "1,200.00"});
    ZQExpectPdfTexts(pages[3], {"3/3", "IX-11", "IX-12", "1,200.00"}, {"IX-10"});
    EXPECT_EQ(printedFlag("PB-01"), 1);
    EXPECT_EQ(printedFlag("PB-02"), 1);
    EXPECT_EQ(printedFlag("PB-03"), 0);

    // Printed notes are left out of the next run unless reprinting is asked for.
    {
        ZQScriptedUi ui;
        EXPECT_EQ(view->OnPrintDocNo(ZQPrintTarget::Pdf), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PRINT_NOTHING")));
    }
    EXPECT_EQ(run(true, tempDir() + "/run2.pdf", 4).size(), 4);

    // A preview marks nothing printed.
    exec("UPDATE ZQPaybill SET IsPrintAuto = 0");
    {
        ZQScriptedUi ui;
        ui.AnswerModal(IDCANCEL);
        field(V::IDC_FORM_FILE, QStringLiteral("batch.wfm"));
        view->OnPrintDocNo(ZQPrintTarget::Preview);
    }
    EXPECT_EQ(printedFlag("PB-01"), 0);
    EXPECT_EQ(printedFlag("PB-02"), 0);
}

TEST_P(BillingNoteBatchPrintTest, TheListTheTicksAndTheCustomersRanges)
{
    // Nothing to go by: the run is refused before the form loads.
    {
        ZQScriptedUi ui;
        EXPECT_EQ(view->OnPrintDocNo(ZQPrintTarget::Pdf), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PAYBILL_CHOOSE_CONDITION")));
    }
    // The list shows the completely saved notes of the ranges; a "to" alone narrows nothing.
    exec("UPDATE ZQPaybill SET IsCompleteSave = 0 WHERE DocNo = 'PB-03'");
    field(V::IDC_TO_CUST, QStringLiteral("C1"));
    EXPECT_EQ(view->OnShowParticular(), 2);
    EXPECT_EQ(view->List()->topLevelItem(0)->text(V::ColDocNo), "PB-01");
    EXPECT_EQ(view->List()->topLevelItem(1)->text(V::ColArName), "Dao Shop");
    EXPECT_EQ(view->List()->topLevelItem(1)->text(V::ColAmount), "1,200.00");
    view->GetDlgItemT<QCheckBox>(V::IDC_SELECT_ALL)->click();
    EXPECT_EQ(view->List()->topLevelItem(1)->checkState(V::ColSel), Qt::Checked);
    view->GetDlgItemT<QCheckBox>(V::IDC_SELECT_ALL)->click();
    EXPECT_EQ(view->List()->topLevelItem(1)->checkState(V::ColSel), Qt::Unchecked);

    // Ticked rows narrow the run to them.
    view->List()->topLevelItem(1)->setCheckState(V::ColSel, Qt::Checked);
    EXPECT_EQ(run(false, tempDir() + "/ticked.pdf", 3).size(), 3);
    EXPECT_EQ(printedFlag("PB-01"), 0);
    EXPECT_EQ(printedFlag("PB-02"), 1);

    // The print takes the customers' sale area; it does not ask for a complete save.
    view->OnCleanData();
    EXPECT_EQ(view->List()->topLevelItemCount(), 0);
    view->GetDlgItemT<CBMergeEdit>(V::IDC_FROM_AREA)->SetComboData(QStringLiteral("N"));
    QVariantList params;
    EXPECT_FALSE(view->BuildPrintCondition(params).isEmpty());
    EXPECT_EQ(run(true, tempDir() + "/area.pdf", 3).size(), 3);
    view->GetDlgItemT<CBMergeEdit>(V::IDC_FROM_AREA)->ClearData();
    field(V::IDC_FROM_BILL, QStringLiteral("PB-03"));
    const QStringList april = run(false, tempDir() + "/april.pdf", 1);
    ASSERT_EQ(april.size(), 1);
    ZQExpectPdfTexts(april[0], {"PB-03", "IV-2"}, {"PB-01"});
}

TEST_P(BillingNoteBatchPrintTest, TheFormsVariablesOfTheNoteBeingPrinted)
{
    ASSERT_EQ(view->Form().GetFileData(QDir(ZQApp().GetFomFolder()).filePath("batch.wfm")), 1);
    const int key = int(number("SELECT RowOrder FROM ZQPaybill WHERE DocNo = 'PB-01'"));
    ASSERT_EQ(view->ReOpenMainTable(key), 1);
    const struct {
        const char* variable;
        QString text;
    } cases[] = {
        {"  totalamount_word ", QStringLiteral("หนึ่งพันสามสิบสามบาทถ้วน")}, // trimmed, any case
        {"^TOTALAMOUNT", "1,033.00"},            // a note without a rate counts 1
        {"TAXRATE", "7.00"},
        {"SUMOFTAXAMOUNT", "67.58"},
        {"SUMTRUEAMOUNT", "965.42"},
        {"DOCNO", "PB-01"},
        {"AR_CODE", "C1"},
        {"AR_NAME", "Chai Trading"},
        {"AR_ADDR_1", "1 Rama IV Road"},
        {"AR_ADDR_2", "Bangkok 10500"},
        {"AR_ADDR_3", ""},
        {"REMARK_2", "Remark two"},
        {"SALENAME", "Somchai"},
        {"COMPANY_ADDRESS_1", "9 Silom Road"},   // one line: the whole address
        {"COMPANY_ADDRESS_2", ""},
        {"LTD_TAX_3", "3"},
        {"LTD_TAX_0", "1"},
        {"LTD_TAX_11", "1"},
        {"USER_ID", "CASHIER"},
        {"#USERCODE", "CASHIER"},
        {"#DOCNO", "PB-01"},
        {"MAX_ITEM", "5"},
        {"AR_DELIVERY_NOTE", "AR_DELIVERY_NOTE"}, // any other delivery name is its own
        {"CONTACT_NAME", ""},
        {"NOSUCHCOLUMN", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->ResolveFormVariable(QString::fromUtf8(c.variable), 0), c.text) << c.variable;
    // A company tax number of another length gives no characters.
    exec("UPDATE ZQConfigurations SET TaxNumber = '0105551234567'");
    V fresh;
    fresh.InitialUpdate();
    ASSERT_EQ(fresh.ReOpenMainTable(key), 1);
    EXPECT_EQ(fresh.ResolveFormVariable("LTD_TAX_3", 0), "");
    // A form being laid out: with Ctrl held each field shows its name.
    V::HeldKeys() = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    EXPECT_EQ(view->ResolveFormVariable(" ar_name ", 0), "AR_NAME");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(BillingNoteBatchPrintTest);
