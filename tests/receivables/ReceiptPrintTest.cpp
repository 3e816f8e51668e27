// The printed receipt as the cashier prints it to a PDF: the bills received
// on, the money and the cheque; then what its tables and properties give for
// a bill settled in full (the bill's own VAT and amounts) and one in part
// (the VAT of the amount received at the company's rate).

#include "CZQTableItem.h"
#include "ReceiptFixture.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

namespace {

class ReceiptPrintTest : public ReceiptFixture {};

TEST_P(ReceiptPrintTest, ThePrintedReceiptsBillsVatMoneyAndCheque)
{
    ZQSetDataFolder(tempDir());
    ZQApp().TaxRate = 7;
    exec("UPDATE ZQArInvoice SET TaxNo = 'TX-' || DocNo, TaxAmount = NetDebtAmount * 7 / 107,"
         " BeforeTaxAmount = NetDebtAmount - NetDebtAmount * 7 / 107, ExceptTaxAmount = 0");
    // Their VAT kept in their tax records, as their saves keep it.
    exec("INSERT INTO ZQOutputTax (DocNo, DocDate, SaveFrom, ArCode, TaxNo, TaxDate, BeforeTaxAmount, TaxAmount, TaxRate)"
         " SELECT DocNo, DocDate, 1, ArCode, TaxNo, DocDate, BeforeTaxAmount, TaxAmount, 7 FROM ZQArInvoice");
    ZQScriptedUi ui;
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC-1"));
    form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
    typeField(F::IDC_ARCODE, "C1");
    typeCell(F::ColDocNo, 0, "IV-1");
    typeCell(F::ColDocNo, 1, "IV-2");
    typeCell(F::ColPay, 1, "1500");
    takeMoney(1000, 1500);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("receipt.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(form->RecPrint(), 1) << ui.Unexpected().join(" | ").toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"RC-1", "Chai Trading", "IV-1", "IV-2", "2,000.00", "1,500.00", "500.00", "2,500.00", "CQ-001",
                                "Krung Bank"},
                     {});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQReceipt1 WHERE DocNo = 'RC-1'"), 1.0);

    ASSERT_GT(form->OpenFormRowset("DocNo", "RC-1", "RC-1"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    CZQTableItem bills("MAIN_DETAIL", {"NO", "INVOICENO", "TAXNO", "VAT", "NETAMOUNT", "BEFORETAXAMOUNT", "LASTPAY", "INVBALANCE2"});
    ASSERT_EQ(form->TableData(&bills, "MAIN_DETAIL"), 1);
    ASSERT_EQ(bills.GetRowCount(), 2);
    const struct {
        int row;
        const char *variable, *text;
    } cells[] = {
        {0, "NO", "1"},           {0, "TAXNO", "TX-IV-1"}, {0, "VAT", "65.42"},   {0, "BEFORETAXAMOUNT", "934.58"},
        {0, "INVBALANCE2", "0.00"}, {1, "NO", "2"},         {1, "VAT", "98.13"},   {1, "NETAMOUNT", "1,401.87"},
        {1, "BEFORETAXAMOUNT", ""}, {1, "INVBALANCE2", "500.00"}, {1, "LASTPAY", "0.00"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(bills.GetData(c.row, QString::fromLatin1(c.variable)), QString::fromLatin1(c.text)) << c.row << " " << c.variable;
    CZQTableItem cheques("CHQ_TABLE", {"CHQ_NO", "CHQ_BANK", "CHQ_BANKBRANCH", "CHQ_AMOUNT"});
    ASSERT_EQ(form->TableData(&cheques, "CHQ_TABLE"), 1);
    ASSERT_EQ(cheques.GetRowCount(), 1);
    EXPECT_EQ(cheques.GetData(0, "CHQ_BANKBRANCH"), "Silom");
    const std::pair<const char*, const char*> properties[] = {
        {"TAXRATE", "7.00"},           {"SUMOFTAXAMOUNT", "163.55"}, {"SUMTRUEAMOUNT", "2,336.45"}, {"CHEQUE_NO", "CQ-001"},
        {"RECEIPTAMOUNT", "2,500.00"}, {"CASHRECEIPT", "1,000.00"}, {"CUR_AMOUNT", "2,500.00"},   {"CREDITCARD_NO", ""},
    };
    for (const auto& [name, expected] : properties) {
        QString v = QString::fromLatin1(name);
        form->GetFormData(v, 0);
        EXPECT_EQ(v, expected) << name;
    }
    // The money lines, one a line: cash, then the cheque.
    QString lines = QStringLiteral("RECEIVETYPE");
    form->GetFormData(lines, 0);
    EXPECT_TRUE(lines.contains(ZQRes(QStringLiteral("CASH")))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(ZQRes(QStringLiteral("MST_CHQIN")))) << lines.toStdString();
    EXPECT_EQ(lines.count(QLatin1Char('\n')), 2);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReceiptPrintTest);
