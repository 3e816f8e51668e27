// Every document prints out of the box. In a company with the sample's
// documents, saved through the forms, each document form is opened from the
// menu, its document found through the find list and printed to a PDF on the
// form the program ships for its type; the PDF reads back the document's own
// Thai title, its number and an amount as the company writes amounts. And in
// a new company every document form that prints offers a shipped form.

#include "CGLFrmPrintForm.h"
#include "CMyBaseDBFormView.h"
#include "CMyFrmBaseMaster.h"
#include "CZQObForm.h"
#include "ZQCommandTable.h"
#include "ZQMoney.h"
#include "ZQSampleDocuments.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSet>
#include <vector>

namespace {

// The language commands of the main window's menu.
const quint32 kPrintInThai = 57920, kPrintInEnglish = 57921;

// The company with the sample imported: its masters, options and printing settings.
class PrintedFormsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { importSample(db); }

    // The next print preview printed from its own printer to a PDF, as the
    // preview's print button does; the pages the run drew go to *pages.
    void answerPreviewToPdf(const QString& pdf, int* opened)
    {
        ui().AnswerModal([pdf, opened](QDialog* d) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
                ++*opened;
                QPrinter* printer = preview->printer();
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
                emit preview->paintRequested(printer);
            }
            return int(IDOK);
        });
    }
    // The sample's documents saved through their forms, each printable as often as asked.
    void saveSampleDocuments()
    {
        QString error;
        ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
        ui().Clear();
        exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    }
    // A document opened from the menu, found through the find list, printed to
    // a PDF (its withholding-tax certificate when asked) and closed; the text
    // read back with its blanks and Thai marks taken out.
    QString printOf(quint32 command, const QString& no, const QString& name, bool certificate = false)
    {
        return printedDocument(command, no, name, certificate);
    }
    // What no printed page may hold: a variable's name where its value belongs.
    static void expectNoKeyText(const QString& text)
    {
        EXPECT_FALSE(text.contains(QLatin1Char('_'))) << "a key printed: " << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('#'))) << "a key printed: " << text.toStdString();
        for (const char* key : {"COMPANY", "PAGE", "TODAY", "SUMWTAX"})
            EXPECT_FALSE(text.contains(QLatin1String(key))) << key << " printed: " << text.toStdString();
    }
};

} // namespace

// Each document prints on its shipped form with what the reader needs: its
// title, number and amount, and for a document handed to a customer or a
// supplier the company's name, tax id and office, the partner's particulars,
// the currency and the amount in words in both languages; for the tax
// invoice the particulars of section 86/4 of the Revenue Code, for a note
// the original tax invoice it corrects, for the certificate of a payment the
// payer's and payee's tax ids and the return box of the payee. Nothing prints
// a field's name in place of its value, whichever language the clerk works in.
TEST_P(PrintedFormsWindows, EveryDocumentPrintsOnItsShippedFormWithItsThaiTitleNumberAndAmount)
{
    saveSampleDocuments();
    // The longest unit name a line prints, and a juristic payee with its address.
    exec(QStringLiteral("UPDATE ZQItemUnit SET Name = 'Bag 25 kg' WHERE Code IN (SELECT UnitCode FROM ZQArInvoiceSub)"));
    const char* const customerTaxNo = "SELECT TaxNo FROM ZQAR WHERE Code = (SELECT ArCode FROM %1 WHERE DocNo = ?)";
    const char* const supplierTaxNo = "SELECT TaxNo FROM ZQAP WHERE Code = (SELECT ApCode FROM %1 WHERE DocNo = ?)";
    const char* const customerAddress = "SELECT BillAddress FROM ZQAR WHERE Code = (SELECT ArCode FROM %1 WHERE DocNo = ?)";
    const char* const supplierAddress = "SELECT Address FROM ZQAP WHERE Code = (SELECT ApCode FROM %1 WHERE DocNo = ?)";
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        const char* title;  // the form's Thai title
        const char* amount; // an amount (or a quantity) the form prints
        bool heading;       // the company's name, tax id and office
        std::vector<const char*> holds; // further texts, or statements of them (%1 the table, ? the number)
    } docs[] = {
        {"journal", 33447, "ZQTrans", "ใบสำคัญทั่วไป", "SELECT MAX(Debit) FROM ZQTransSub WHERE DocNo = ?", false, {}},
        {"cash deposit", 33285, "ZQCashBankIn", "ใบบันทึกรายการธนาคาร", "SELECT Amount FROM ZQCashBankIn WHERE DocNo = ?", false, {}},
        {"bank charge", 33287, "ZQBankExpense", "ใบบันทึกรายการธนาคาร", "SELECT Amount FROM ZQBankExpense WHERE DocNo = ?", false, {}},
        {"opening stock", 33318, "ZQStkBalance", "ยอดสินค้าคงเหลือยกมา", "SELECT SumOfAmount FROM ZQStkBalance WHERE DocNo = ?", false, {}},
        {"purchase", 20076, "ZQAPInvoice", "ใบซื้อสินค้า", "SELECT TotalAmount FROM ZQAPInvoice WHERE DocNo = ?", false, {}},
        {"sales invoice", 20203, "ZQArInvoice", "ใบกำกับภาษี", "SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?", true,
         {"TAX INVOICE", "SELECT ArName FROM ZQArInvoice WHERE DocNo = ?", "SELECT ArAddress FROM ZQArInvoice WHERE DocNo = ?",
          customerTaxNo, "SELECT COALESCE(NULLIF(TaxNo, ''), DocNo) FROM ZQArInvoice WHERE DocNo = ?", "SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = ?",
          "ภาษีมูลค่าเพิ่ม", "Bag 25 kg", " Baht", "บาท"}},
        {"billing note", 33144, "ZQPaybill", "ใบวางบิล", "SELECT TotalAmount FROM ZQPaybill WHERE DocNo = ?", true,
         {customerTaxNo, customerAddress, "THB", " Baht", "บาท"}},
        {"receipt", 33148, "ZQReceipt1", "ใบเสร็จรับเงิน", "SELECT TotalAmount FROM ZQReceipt1 WHERE DocNo = ?", true,
         {customerTaxNo, customerAddress, "THB", " Baht", "บาท"}},
        {"payment", 33092, "ZQPayment", "ใบสำคัญจ่าย", "SELECT TotalAmount FROM ZQPayment WHERE DocNo = ?", true,
         {supplierTaxNo, supplierAddress, "THB", " Baht", "บาท"}},
        {"stock transfer", 33322, "ZQStkTransfer", "ใบโอนสินค้า", "SELECT SUM(Qty) FROM ZQStkTransfSub WHERE DocNo = ?", false, {}},
        {"stock issue", 33319, "ZQStkIssue", "ใบเบิกสินค้า", "SELECT SUM(Qty) FROM ZQStkIssueSub WHERE DocNo = ?", false, {}},
        {"stock adjustment", 33325, "ZQStkAdjust", "ใบปรับปรุงสินค้า", "SELECT SumAmount2 FROM ZQStkAdjust WHERE DocNo = ?", false, {}},
        {"credit note", 20204, "ZQCreditNote", "ใบลดหนี้", "SELECT SUM(Amount) FROM ZQCreditNoteSub WHERE DocNo = ?", true,
         {customerTaxNo, "CREDIT NOTE",
          "SELECT MIN(InvoiceNo) FROM ZQInvCreditNote WHERE CreditNoteNo = ?",
          "มูลค่าที่ถูกต้อง", "เหตุผล"}},
        {"quotation", 20197, "ZQQuotation", "ใบเสนอราคา", "SELECT SUM(Qty) FROM ZQQuotationSub WHERE DocNo = ?", true,
         {customerTaxNo, customerAddress, "THB", " Baht", "บาท"}},
        {"sales order", 20201, "ZQSaleOrder", "ใบสั่งขาย", "SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE DocNo = ?", true,
         {customerTaxNo, customerAddress, "THB", " Baht", "บาท"}},
        {"other expense", 33292, "ZQOtherExpense", "ใบสำคัญจ่าย", "SELECT NetAmount FROM ZQOtherExpense WHERE DocNo = ?", false, {}},
        {"other income", 33291, "ZQOtherIncome", "ใบสำคัญรับ", "SELECT NetAmount FROM ZQOtherIncome WHERE DocNo = ?", false, {}},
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
    const QString company = scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations"));
    const QString companyTaxNo = scalar(QStringLiteral("SELECT TaxNumber FROM ZQConfigurations"));
    ASSERT_EQ(companyTaxNo.size(), 13);
    for (const quint32 language : {kPrintInThai, kPrintInEnglish}) {
        SCOPED_TRACE(language == kPrintInThai ? "in Thai" : "in English");
        frame()->MenuAction(language)->trigger();
        for (const auto& d : docs) {
            SCOPED_TRACE(d.name);
            const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM %1").arg(QLatin1String(d.table)));
            ASSERT_FALSE(no.isEmpty());
            const QString text = printOf(d.command, no, QString::fromLatin1(d.name).replace(QLatin1Char(' '), QLatin1Char('-')));
            const QString amount = MoneyType(number(QString::fromLatin1(d.amount), {no}), 2);
            EXPECT_TRUE(text.contains(no)) << text.toStdString();
            EXPECT_TRUE(text.contains(amount)) << amount.toStdString() << "\n" << text.toStdString();
            if (*d.title)
                EXPECT_TRUE(text.contains(ZQThaiComparable(QString::fromUtf8(d.title)))) << text.toStdString();
            QStringList holds;
            if (d.heading)
                holds << company << companyTaxNo << QString::fromUtf8("สำนักงานใหญ่");
            for (const char* h : d.holds) {
                const QString what = QString::fromUtf8(h);
                const QString sql = what.contains(QLatin1String("%1")) ? what.arg(QLatin1String(d.table)) : what;
                const QString must = what.startsWith(QLatin1String("SELECT ")) ? scalar(sql, {no}) : what;
                EXPECT_FALSE(must.trimmed().isEmpty()) << h;
                holds << (what.startsWith(QLatin1String("SELECT TaxAmount")) ? MoneyType(must.toDouble(), 2) : must);
            }
            for (const QString& must : holds)
                EXPECT_TRUE(text.contains(ZQThaiComparable(must))) << must.toStdString() << "\n" << text.toStdString();
            expectNoKeyText(text);
        }
    }
    frame()->MenuAction(kPrintInThai)->trigger();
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

// The code master's printed list heads its pages with the company's name,
// the page and the date, never with the names of those fields; a table of no
// codes prints nothing and opens no preview, and the clerk is told why.
TEST_P(PrintedFormsWindows, TheCodeListPrintsItsHeadingAndNothingOfNoCodes)
{
    auto* f = open<CMyFrmBaseMaster>(CMyFrmBaseMaster::kCommand);
    ASSERT_NE(f, nullptr);
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("codes.pdf"));
    struct Case {
        const char* table;
        int previews; // the previews opened
    };
    exec(QStringLiteral("DELETE FROM ZQBranch"));
    for (const Case c : {Case{"ZQItemUnit", 1}, Case{"ZQBranch", 0}}) {
        SCOPED_TRACE(c.table);
        QFile::remove(pdf);
        const int index = int(CMyFrmBaseMaster::Tables().indexOf(QLatin1String(c.table)));
        ASSERT_GE(index, 0);
        // The table chosen with the arrow keys, as the clerk does.
        auto* tables = f->GetDlgItemT<QComboBox>(CMyFrmBaseMaster::IDC_TABLES);
        for (int guard = 0; tables->currentIndex() != index && guard < 100; ++guard) {
            f->GotoDlgCtrl(CMyFrmBaseMaster::IDC_TABLES);
            key(tables->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(tables->currentIndex(), index);
        int previews = 0;
        answerPreviewToPdf(pdf, &previews);
        bar(ZQRecCmd::Print);
        EXPECT_EQ(previews, c.previews) << told();
        if (c.previews == 0) {
            EXPECT_EQ(ui().LastMessage(), ZQRes("PRINT_NO_ROWS")) << told();
            EXPECT_FALSE(QFileInfo::exists(pdf));
        } else {
            const QString text = ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
            EXPECT_TRUE(text.contains(ZQThaiComparable(scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations"))))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("1/1"))) << text.toStdString();
            expectNoKeyText(text);
        }
        ui().Clear();
    }
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
}

// The withholding-tax register heads its pages with the company's name and
// tax id and lists each payee by name and tax id under the return of its
// person type: ภ.ง.ด.3 for a natural person, ภ.ง.ด.53 for a juristic one.
TEST_P(PrintedFormsWindows, TheWithholdingRegisterNamesTheCompanyAndEachPayee)
{
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, PersonType, IDCardNo, TaxNo) VALUES ('V0009', 'นายสมชาย ใจดี', 0, '3100600000019', '')"));
    exec(QStringLiteral("INSERT INTO ZQAPWTaxList (DocNo, DocDate, ApCode, TaxGroup, WTaxAmount, ShortDesc, SaveFrom) VALUES "
                        "('PV-0001', '2026/03/12', 'V0001', '53', 30, 'ค่าขนส่ง', 2), ('PV-0002', '2026/03/13', 'V0009', '3', 15, 'ค่าบริการ', 2)"));
    auto* f = open<CGLFrmPrintForm>(32939);
    ASSERT_NE(f, nullptr);
    click(f, CGLFrmPrintForm::IDC_PROCESS);
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("register.pdf"));
    int previews = 0;
    answerPreviewToPdf(pdf, &previews);
    bar(ZQRecCmd::Print);
    ASSERT_EQ(previews, 1) << told();
    const QString text = ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
    for (const QString& must : {scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")), QStringLiteral("0105500000000"),
                                scalar(QStringLiteral("SELECT Name1 FROM ZQAP WHERE Code = 'V0001'")), QStringLiteral("0115544000033"),
                                QString::fromUtf8("นายสมชาย ใจดี"), QStringLiteral("3100600000019"), QStringLiteral("45.00")})
        EXPECT_TRUE(text.contains(ZQThaiComparable(must))) << must.toStdString() << "\n" << text.toStdString();
    expectNoKeyText(text);
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();
}

// The withholding-tax certificate of a payment (section 50 bis): the payer's
// and the payee's names, addresses and tax ids, the income, the date paid,
// the amounts in figures and the tax in Thai words, the book and number and
// the return box of the payee's person type: ภ.ง.ด.53 for a juristic person,
// ภ.ง.ด.3 for a natural person known by the number of his id card.
TEST_P(PrintedFormsWindows, TheCertificateOfAPaymentCarriesBothPartiesAndThePayeesReturn)
{
    saveSampleDocuments();
    const QString no = withholdingPayment();
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQPayment WHERE DocNo = ?"), {no});
    ASSERT_FALSE(supplier.isEmpty());
    const QString company = scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations"));
    const QString address = scalar(QStringLiteral("SELECT Address FROM ZQAP WHERE Code = ?"), {supplier});
    const struct {
        const char* payee;
        int personType;
        const char* payeeTaxId;
        const char *ticked, *open;
    } cases[] = {
        {"a juristic person", 1, nullptr, "[X] (7) ภ.ง.ด.53", "[ ] (4) ภ.ง.ด.3"},
        {"a natural person", 0, "3100600000019", "[X] (4) ภ.ง.ด.3", "[ ] (7) ภ.ง.ด.53"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payee);
        exec(QStringLiteral("UPDATE ZQAP SET PersonType = ?, IDCardNo = ? WHERE Code = ?"),
             {c.personType, c.payeeTaxId ? QString::fromLatin1(c.payeeTaxId) : QString(), supplier});
        const QString taxId = c.payeeTaxId ? QString::fromLatin1(c.payeeTaxId) : scalar(QStringLiteral("SELECT TaxNo FROM ZQAP WHERE Code = ?"), {supplier});
        const QString text = printOf(33092, no, QStringLiteral("certificate-%1").arg(c.personType), true);
        for (const QString& must : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), company, QStringLiteral("0105500000000"),
                                    QStringLiteral("สำนักงานใหญ่"), address, taxId, QString::fromUtf8(c.ticked), QString::fromUtf8(c.open),
                                    QStringLiteral("ค่าขนส่ง"), QStringLiteral("1,000.00"), QStringLiteral("30.00"),
                                    QStringLiteral("สามสิบบาทถ้วน"), QStringLiteral("WT-07"), no, QStringLiteral("12/03/2569"),
                                    QStringLiteral("ลงชื่อ")})
            EXPECT_TRUE(text.contains(ZQThaiComparable(must))) << must.toStdString() << "\n" << text.toStdString();
        expectNoKeyText(text);
    }
}

// A document in foreign money names its currency and says its amount in
// words in that currency, in Thai and in English. The currency goes by the
// name the clerk's language reads (the language chosen in the window menu):
// its Thai name for a clerk working in Thai, its English wording from the
// currency card for one working in English (before, the Thai name too).
TEST_P(PrintedFormsWindows, ADocumentInForeignMoneyNamesItsCurrencyAndSaysItsAmountInIt)
{
    saveSampleDocuments();
    const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM ZQSaleOrder"));
    exec(QStringLiteral("UPDATE ZQSaleOrder SET CurrencyCode = 'USD', ExchangeRate = 35.5, TotalAmount = 1021.5 WHERE DocNo = ?"), {no});
    const struct {
        const char* language;
        quint32 menu;
        const char *named, *notNamed;
    } clerks[] = {{"Thai", 57920, "USD ดอลลาร์สหรัฐ", "USD Dollars"}, {"English", 57921, "USD Dollars", "USD ดอลลาร์สหรัฐ"}};
    for (const auto& c : clerks) {
        SCOPED_TRACE(c.language);
        QAction* language = frame()->MenuAction(c.menu);
        ASSERT_NE(language, nullptr);
        language->trigger();
        settle();
        const QString text = printOf(20201, no, QStringLiteral("usd-order-") + QLatin1String(c.language));
        for (const char* must : {c.named, "หนึ่งพันยี่สิบเอ็ดดอลลาร์สหรัฐ 50/100", "One Thousand Twenty-One and 50/100 Dollars"})
            EXPECT_TRUE(text.contains(ZQThaiComparable(QString::fromUtf8(must)))) << must << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(ZQThaiComparable(QString::fromUtf8(c.notNamed)))) << text.toStdString();
        EXPECT_FALSE(text.contains(ZQThaiComparable(QStringLiteral("บาท")))) << text.toStdString();
        expectNoKeyText(text);
    }
}

// A cash sale is paid on the spot: its tax invoice is its receipt too and
// says so; a sale on credit is a tax invoice and the invoice of the debt.
TEST_P(PrintedFormsWindows, ACashSalesTaxInvoiceIsItsReceipt)
{
    saveSampleDocuments();
    const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM ZQArInvoice"));
    const struct {
        int billType;
        const char *thai, *english, *not_;
    } cases[] = {{0, "ใบกำกับภาษี/ใบเสร็จรับเงิน", "TAX INVOICE / RECEIPT", "ใบแจ้งหนี้"},
                 {1, "ใบกำกับภาษี/ใบแจ้งหนี้", "TAX INVOICE / INVOICE", "ใบเสร็จรับเงิน"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.billType);
        exec(QStringLiteral("UPDATE ZQArInvoice SET BillType = ? WHERE DocNo = ?"), {c.billType, no});
        const QString text = printOf(20203, no, QStringLiteral("sale-%1").arg(c.billType));
        EXPECT_TRUE(text.contains(ZQThaiComparable(QString::fromUtf8(c.thai)))) << text.toStdString();
        EXPECT_TRUE(text.contains(ZQThaiComparable(QString::fromUtf8(c.english)))) << text.toStdString();
        EXPECT_FALSE(text.contains(ZQThaiComparable(QString::fromUtf8(c.not_)))) << text.toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(PrintedFormsWindows);
