// Every document prints out of the box. In a company with the sample's
// documents, saved through the forms, each document form is opened from the
// menu, its document found through the find list and printed to a PDF on the
// form the program ships for its type; the PDF reads back the document's own
// Thai title, its number and an amount as the company writes amounts. And in
// a new company every document form that prints offers a shipped form.

#include "CMyBaseDBFormView.h"
#include "CZQObForm.h"
#include "ZQCommandTable.h"
#include "ZQMoney.h"
#include "ZQSampleDocuments.h"
#include "ZQTestPdf.h"
#include "ZQWindowTest.h"

#include <QSet>

namespace {

// The company with the sample imported: its masters, options and printing settings.
class PrintedFormsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { importSample(db); }

};

} // namespace

TEST_P(PrintedFormsWindows, EveryDocumentPrintsOnItsShippedFormWithItsThaiTitleNumberAndAmount)
{
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ui().Clear();
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        const char* title;  // the form's Thai title
        const char* amount; // an amount (or a quantity) the form prints
    } docs[] = {
        {"journal", 33447, "ZQTrans", "ใบสำคัญทั่วไป", "SELECT MAX(Debit) FROM ZQTransSub WHERE DocNo = ?"},
        {"cash deposit", 33285, "ZQCashBankIn", "ใบบันทึกรายการธนาคาร", "SELECT Amount FROM ZQCashBankIn WHERE DocNo = ?"},
        {"bank charge", 33287, "ZQBankExpense", "ใบบันทึกรายการธนาคาร", "SELECT Amount FROM ZQBankExpense WHERE DocNo = ?"},
        {"opening stock", 33318, "ZQStkBalance", "ยอดสินค้าคงเหลือยกมา", "SELECT SumOfAmount FROM ZQStkBalance WHERE DocNo = ?"},
        {"purchase", 20076, "ZQAPInvoice", "ใบซื้อสินค้า", "SELECT TotalAmount FROM ZQAPInvoice WHERE DocNo = ?"},
        {"sales invoice", 20203, "ZQArInvoice", "ใบกำกับภาษี", "SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?"},
        {"billing note", 33144, "ZQPaybill", "ใบวางบิล", "SELECT TotalAmount FROM ZQPaybill WHERE DocNo = ?"},
        {"receipt", 33148, "ZQReceipt1", "ใบเสร็จรับเงิน", "SELECT TotalAmount FROM ZQReceipt1 WHERE DocNo = ?"},
        {"payment", 33092, "ZQPayment", "ใบสำคัญจ่าย", "SELECT TotalAmount FROM ZQPayment WHERE DocNo = ?"},
        {"stock transfer", 33322, "ZQStkTransfer", "ใบโอนสินค้า", "SELECT SUM(Qty) FROM ZQStkTransfSub WHERE DocNo = ?"},
        {"stock issue", 33319, "ZQStkIssue", "ใบเบิกสินค้า", "SELECT SUM(Qty) FROM ZQStkIssueSub WHERE DocNo = ?"},
        {"stock adjustment", 33325, "ZQStkAdjust", "ใบปรับปรุงสินค้า", "SELECT SumAmount2 FROM ZQStkAdjust WHERE DocNo = ?"},
        {"credit note", 20204, "ZQCreditNote", "ใบลดหนี้", "SELECT SUM(Amount) FROM ZQCreditNoteSub WHERE DocNo = ?"},
        {"quotation", 20197, "ZQQuotation", "ใบเสนอราคา", "SELECT SUM(Qty) FROM ZQQuotationSub WHERE DocNo = ?"},
        {"sales order", 20201, "ZQSaleOrder", "ใบสั่งขาย", "SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE DocNo = ?"},
        {"other expense", 33292, "ZQOtherExpense", "ใบสำคัญจ่าย", "SELECT NetAmount FROM ZQOtherExpense WHERE DocNo = ?"},
        {"other income", 33291, "ZQOtherIncome", "ใบสำคัญรับ", "SELECT NetAmount FROM ZQOtherIncome WHERE DocNo = ?"},
    };
    // Vouchers of other expenses and income, paid and received by cheque, as
    // their forms store them.
    for (const char* sql :
         {"INSERT INTO ZQOtherExpense (DocNo, DocDate, ApCode, NetAmount, SumChqAmount) VALUES ('OE-0001', '2026/03/12', 'V0001', 1030, 1030)",
          "INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PaymentType, RefNo, RefDate, PayAmount, BookNo, LineNumber) VALUES "
          "('OE-0001', '2026/03/12', 3, 2, 'Q-100', '2026/04/01', 1030, '102-3-22222-2', 0)",
          "INSERT INTO ZQTransSub (DocNo, Source, AccountCode, ExtDescription, Debit, Credit, LineNumber) VALUES "
          "('OE-0001', 20, '5200', 'ค่าเช่า', 1030, 0, 0), ('OE-0001', 20, '1110', '', 0, 1030, 1)",
          "INSERT INTO ZQOtherIncome (DocNo, DocDate, ArCode, NetAmount, SumChqAmount) VALUES ('OI-0001', '2026/03/12', 'C0001', 2500, 2500)",
          "INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PaymentType, RefNo, RefDate, PayAmount, ChqTotalAmount, LineNumber) VALUES "
          "('OI-0001', '2026/03/12', 3, 2, 'Q-55', '2026/03/25', 2500, 2500, 0)",
          "INSERT INTO ZQTransSub (DocNo, Source, AccountCode, ExtDescription, Debit, Credit, LineNumber) VALUES "
          "('OI-0001', 19, '1110', '', 2500, 0, 0), ('OI-0001', 19, '4100', 'ค่าบริการ', 0, 2500, 1)"})
        exec(QString::fromUtf8(sql));
    for (const auto& d : docs) {
        SCOPED_TRACE(d.name);
        const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM %1").arg(QLatin1String(d.table)));
        ASSERT_FALSE(no.isEmpty());
        QWidget* f = open(d.command);
        ASSERT_NE(f, nullptr);
        findRow(no);
        // The text read back with its blanks and Thai marks taken out.
        const QString text = printedText(QString::fromLatin1(d.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString amount = MoneyType(number(QString::fromLatin1(d.amount), {no}), 2);
        EXPECT_TRUE(text.contains(no)) << text.toStdString();
        EXPECT_TRUE(text.contains(amount)) << amount.toStdString() << "\n" << text.toStdString();
        if (*d.title)
            EXPECT_TRUE(text.contains(ZQThaiComparable(QString::fromUtf8(d.title)))) << text.toStdString();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// Every document form of the menu whose type prints offers a form the
// program ships for it, and each of those files loads. The types left out
// print nothing: masters, lists and the registers whose printing is off.
TEST_P(PrintedFormsWindows, EveryDocumentFormOfTheMenuOffersAShippedFormThatLoads)
{
    const QSet<QString> printsNothing = {
        "GLChartOfAccountConfig", "GLPostFormatConfig", "ApTransConfig",        "ArTransConfig",     "ArPayConditionConfig",
        "ArCreditGroupConfig",    "ItemTransConfig",    "ICItemSerialNum",      "PromotionConfig2",  "ApprovePurchaseConfig",
        "ArPayBillAutoConfig",    "ApInvBalanceConfig", "ArINVBalanceConfig",   "BankBookNewConfig", "CashFrmBankContactConfig",
        "CQFrmCreditCardConfig"};
    int forms = 0;
    for (const ZQCommandInfo& c : ZQCommandTable::Instance().Commands()) {
        const ZQTemplateInfo* t = ZQCommandTable::Instance().TemplateOf(c);
        if (c.kind != ZQCommandInfo::View || c.binding != 1 || !t || t->kind != QLatin1String("form") || !frame()->MenuAction(c.id))
            continue;
        auto* f = qobject_cast<CMyBaseDBFormView*>(open(c.id));
        if (f && !f->ConfigKey().isEmpty() && !printsNothing.contains(f->ConfigKey())) {
            SCOPED_TRACE(std::to_string(c.id) + " " + f->ConfigKey().toStdString());
            ++forms;
            const auto choices = f->PrintFormChoices();
            EXPECT_FALSE(choices.isEmpty()) << "no printed form";
            for (const auto& choice : choices) {
                CZQObForm form;
                EXPECT_NE(form.GetFileData(app().GetFomFolder() + QLatin1Char('/') + choice.second), 0) << choice.second.toStdString();
            }
        }
        ui().Clear();
        for (int i = 0; i < 3 && windowCount() > 0; ++i) {
            ui().Answer(IDNO);
            bar(ZQRecCmd::Close);
        }
        ui().Clear();
    }
    EXPECT_GE(forms, 70);
}

ZQ_INSTANTIATE_DB_TEST(PrintedFormsWindows);
