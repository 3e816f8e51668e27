// The printed payment voucher as the clerk prints it to a PDF: the supplier,
// the bills with what stays open on each, the money and the cheques; the
// print counted on the payment and logged.

#include "CZQTableItem.h"
#include "PayablesAnswers.h"
#include "ZQLocalDb.h"
#include "PaymentFixture.h"
#include "ZQTestPdf.h"
#include "ZQXHelpers.h"

#include <QDir>

namespace {

class PaymentPrintTest : public PaymentFixture {};

TEST_P(PaymentPrintTest, PrintedVoucherShowsTheBillsTheMoneyAndTheCheques)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    newPayment("PM-1");
    typeCell(F::ColDocNo, 0, "PI-1");
    typeCell(F::ColDocNo, 1, "PI-2");
    typeCell(F::ColPay, 1, "1500");
    payMoney(1000, 1500);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("payment.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(form->RecPrint(), 1) << ui.Unexpected().join(" | ").toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"PM-1", "Siam Supply", "PI-1", "PI-2", "2,000.00", "1,500.00", "500.00", "2,500.00", "CQ-101",
                                "Krung Bank"},
                     {});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQPayment WHERE DocNo = 'PM-1'"), 1.0);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'PM-1' AND ActionType = 4"), 1);

    // What the voucher's tables and variables give, row by row.
    ASSERT_GT(form->OpenFormRowset("DocNo", "PM-1", "PM-1"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    CZQTableItem bills("MAIN_DETAIL", {"NO", "INVOICENO", "NETDEBTAMOUNT", "PAYAMOUNT", "INVBALANCE2", "LASTPAY", "TAXNO"});
    ASSERT_EQ(form->TableData(&bills, "MAIN_DETAIL"), 1);
    ASSERT_EQ(bills.GetRowCount(), 2);
    EXPECT_EQ(bills.GetData(1, "NO"), "2");
    EXPECT_EQ(bills.GetData(1, "NETDEBTAMOUNT"), "2,000.00");
    EXPECT_EQ(bills.GetData(1, "PAYAMOUNT"), "1,500.00");
    EXPECT_EQ(bills.GetData(1, "INVBALANCE2"), "500.00");
    EXPECT_EQ(bills.GetData(1, "LASTPAY"), "0.00");
    CZQTableItem cheques("CHQ_TABLE", {"CHQ_NO", "CHQ_BANK", "CHQ_AMOUNT"});
    ASSERT_EQ(form->TableData(&cheques, "CHQ_TABLE"), 1);
    ASSERT_EQ(cheques.GetRowCount(), 1) << "the transfer is no cheque";
    EXPECT_EQ(cheques.GetData(0, "CHQ_BANK"), "Krung Bank");
    const std::pair<const char*, const char*> variables[] = {
        {"CHEQUE_NO", "CQ-101"}, {"CHEQUEAMOUNT", "1,000.00"}, {"TOTALAMOUNT", "2,500.00"},
        {"SUMBANKAMOUNT", "1,500.00"}, {"BASE_WTAX", "0.00"}, {"TRANSBANKDATE", "2026/03/20"}, {"DocDate", "2026/03/20"},
    };
    for (const auto& [name, expected] : variables) {
        QString v = QString::fromLatin1(name);
        form->GetFormData(v, 0);
        EXPECT_EQ(v, expected) << name;
    }
    QString words = QStringLiteral("TOTALAMOUNT_TH");
    form->GetFormData(words, 0);
    EXPECT_EQ(words, XMoneyWord(2500, 1));
}

ZQ_INSTANTIATE_DB_TEST(PaymentPrintTest);

} // namespace
