// Printing a saved sales invoice as a clerk does: the print command, the
// print dialog's PDF button and a file name; the PDF read back. On the form
// shipped with the program the Thai customer name, the lines and the total
// in Thai words print; on a form of the user's form folder every variable
// prints its own value; each print counts once in the invoice's print count.

#include "CSelectBillFormDlg.h"
#include "SalesFixture.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQXHelpers.h"

#include <QDir>
#include <QFile>

namespace {

class SalesInvoicePrintTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetDataFolder(tempDir());
        exec("UPDATE ZQItem SET Weight = 0.5 WHERE Code = 'PEN'");
        exec("UPDATE ZQItem SET Weight = 1.2 WHERE Code = 'BOOK'");
        exec("UPDATE ZQAR SET Name1 = ?, Name2 = 'Thai Trading Co', Telephone = '02-111-2222' WHERE Code = 'C1'",
             {QStringLiteral("บริษัท ไทยค้าขาย จำกัด")});
        customer("C2", 1, 0);
        exec("UPDATE ZQAR SET Name2 = 'Head Office', Telephone = '02-999-0000' WHERE Code = 'C2'");
        // Two customers' delivery addresses under one code.
        exec("INSERT INTO ZQDeliveryAddr (ArCode, Code, Address) VALUES ('C9', 'D1', 'Another customer'),"
             " ('C1', 'D1', 'Warehouse gate 2')");
    }

    // A credit sale of 10 pens (VAT added) and an exempt book, billed to the
    // head office C2, as the header details dialog hands the bill-to back.
    void saveInvoice(const QString& no)
    {
        ZQScriptedUi ui;
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 1);
        choose(F::IDC_TAXTYPE, 0);
        keyHeader(no);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DELIVERYDATE)->SetData(QStringLiteral("20/03/2569"));
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        typeCell(F::ColItem, 1, "BOOK");
        form->HeaderOther.ArName = QStringLiteral("บริษัท ไทยค้าขาย จำกัด");
        form->HeaderOther.ArAddress = QStringLiteral("99 ถนนสุขุมวิท กรุงเทพฯ");
        form->HeaderOther.PassBillTo = QStringLiteral("C2");
        form->HeaderOther.DeliveryAddr = QStringLiteral("D1");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_EQ(form->LoadRecord(no), 1);
    }

    // The print command, answered: the document form to a PDF file.
    QStringList printToPdf(const QString& file)
    {
        ZQScriptedUi ui;
        ZQAnswerPrintToPdfFile(ui, file, ZQChooseDocumentFormOnly);
        EXPECT_TRUE(form->OnCommand(F::CMD_PRINT));
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(QLatin1Char('\n')).toStdString();
        return ZQPdfPages(file);
    }
};

TEST_P(SalesInvoicePrintTest, ShippedFormPrintsThaiNameLinesAndTotalInWords)
{
    saveInvoice("IV0001");
    const QStringList pages = printToPdf(QDir(tempDir()).filePath("invoice.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0].simplified();
    // The customer's Thai name and address, the total owed and its Thai words.
    for (const QString& t : {QStringLiteral("บริษัท ไทยค้าขาย จำกัด"), QStringLiteral("99 ถนนสุขุมวิท กรุงเทพฯ"),
                             QStringLiteral("IV0001"), ZQRes("CB_DOCTYPE_2"),
                             QStringLiteral("02-999-0000"), QStringLiteral("157.00"),
                             QStringLiteral("หนึ่งร้อยห้าสิบเจ็ดบาทถ้วน"), QStringLiteral("One Hundred Fifty-Seven")})
        EXPECT_TRUE(ZQThaiComparable(page).contains(ZQThaiComparable(t))) << t.toStdString() << "\n" << page.toStdString();
    // The lines: number, code, name, quantity, unit name, price, amount.
    EXPECT_TRUE(page.contains(QStringLiteral("1 PEN Pen 10.00 Piece 10.00 100.00"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("2 BOOK Book 1.00 Piece 50.00 50.00"))) << page.toStdString();
    EXPECT_EQ(num("SELECT PrintCount FROM ZQArInvoice WHERE DocNo = 'IV0001'"), 1);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'IV0001' AND ActionType = 4 AND MenuID = 20203"), 1) << "the print is logged";
}

TEST_P(SalesInvoicePrintTest, EveryVariablePrintsItsOwnValue)
{
    saveInvoice("IV0002");
    struct Case {
        const char* variable;
        QString expected;
    };
    const Case cases[] = {
        {"BILLTYPE", ZQRes("CB_DOCTYPE_2")},
        {"BillType", "1"}, // another case: the stored column
        {"TAXARNAME", "บริษัท ไทยค้าขาย จำกัด"},
        {"_AR_NAME", "บริษัท ไทยค้าขาย จำกัด"},
        {"TAXADDRESS", "99 ถนนสุขุมวิท กรุงเทพฯ"},
        {"_AR_CODE", "C2"},
        {"_AR_NAME_2", "Head Office"},
        {"_AR_TEL", "02-999-0000"},
        {"TAXDATE", "16/03/2569"}, // on paper as on screen
        {"WHNAME", "Main"},
        {"_DELIVERYADDRNAME", "Warehouse gate 2"},
        {"SUMQTY", "11.00"},
        {"SUMWEIGHT", "6.20"},
        {"SUMDISCOUNT", "-"},
        {"TOTALDISCOUNT", "-"},
        {"SUMOFDEPOSIT", "-"},
        {"SUMOFITEMAMOUNT", "100.00"}, // the goods that bear VAT
        {"TAXAMOUNT", "7.00"},
        {"EXCEPTTAXAMOUNT", "50.00"},
        {"TOTALAMOUNT", "107.00"},
        {"NETDEBTAMOUNT", "157.00"},
        {"TOTALAMOUNT_WORD_TH", "หนึ่งร้อยเจ็ดบาทถ้วน"},
        {"NETDEBTAMOUNT_WORD_TH", "หนึ่งร้อยห้าสิบเจ็ดบาทถ้วน"},
        {"TAXAMOUNT_WORD_TH", "เจ็ดบาทถ้วน"},
        {"TOTALAMOUNT_WORD_EN", "One Hundred Seven Baht Only"}, // in the invoice's money
        {"AFTER_DISCOUNT", MoneyType(num("SELECT BeforeTaxAmount FROM ZQArInvoice WHERE DocNo = 'IV0002'"), 2)},
        {"CASHRECEIPT", "0.00"},
        {"DELIVERYDATE_ENG", XGetDateWord(2026, 3, 20, 0)},
        {"SUMWTAXCASH", "-"},
        {"DocNo", "IV0002"},
    };
    // One line per variable: its name, then its value.
    QString text = QStringLiteral("ZQFORM 1\nPAGE A4\nFONT f \"Garuda\" 9\n");
    int y = 0;
    for (const Case& c : cases) {
        text += QStringLiteral("TEXT 0 %1 50 5 f L \"%2:\"\nFIELD 52 %1 130 5 f L %2\n").arg(y).arg(QString::fromLatin1(c.variable));
        y += 6;
    }
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("billing.wfm")));
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write(text.toUtf8());
    own.close();

    const QStringList pages = printToPdf(QDir(tempDir()).filePath("variables.pdf"));
    ASSERT_EQ(pages.size(), 1);
    // Each name is followed by its value and then by the next name.
    const QString page = ZQThaiComparable(pages[0]);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString printed = ZQThaiComparable(QString::fromLatin1(cases[i].variable) + QLatin1Char(':') + cases[i].expected)
                                + (i + 1 < std::size(cases) ? ZQThaiComparable(QString::fromLatin1(cases[i + 1].variable) + QLatin1Char(':'))
                                                            : QString());
        EXPECT_TRUE(page.contains(printed)) << cases[i].variable << "\n" << pages[0].toStdString();
    }
}

TEST_P(SalesInvoicePrintTest, ItemLineColumnsGiveEachLinesTaxAndNames)
{
    // A user's form whose lines show the tax columns, a master name and the item's column.
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("billing.wfm")));
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nTABLE MAIN_DETAIL 0 0 6 10 f\n"
              "  COLUMN NO 0 8 L\n  COLUMN ITEMCODE 8 18 L\n  COLUMN QTY 26 18 R\n  COLUMN VATITEM 44 18 R\n"
              "  COLUMN BEFOREVAT 62 20 R\n  COLUMN AMOUNTVAT 82 20 R\n  COLUMN AMOUNT_EXCEPTTAX 102 20 R\n"
              "  COLUMN UNITNAME 122 18 L\n  COLUMN ZQITEM.Name2 140 24 L\n  COLUMN ITEMWEIGHT2 164 16 R\n"
              "  COLUMN TRANSPORTTYPE 180 40 L\nEND\n");
    own.close();
    struct Case {
        const char* name;
        int taxType;
        const char* penPrice;
        QStringList pen, book; // the printed cells of each line, in column order
    };
    const QString own_ = ZQRes("OWN_RECEIVE");
    const Case cases[] = {
        {"prices include VAT", 1, "10.70",
         {"1", "PEN", "10.00", "7.00", "100.00", "107.00", "Piece", "Pen", "5.00", own_},
         {"2", "BOOK", "1.00", "50.00", "50.00", "50.00", "Piece", "Book", "1.20", own_}},
        // AMOUNTVAT adds the rate to every line of a VAT-added invoice, the
        // exempt one too; AMOUNT_EXCEPTTAX shows the exempt amount.
        {"VAT added", 0, "10.00",
         {"1", "PEN", "10.00", "7.00", "100.00", "107.00", "Piece", "Pen", "5.00", own_},
         {"2", "BOOK", "1.00", "50.00", "53.50", "50.00", "Piece", "Book", "1.20", own_}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("IV%1").arg(++n, 4, 10, QLatin1Char('0'));
        form->OnRecNew();
        keyHeader(no);
        // The customer's terms first, then the sale and tax type the clerk chooses.
        choose(F::IDC_SALETYPE, 1);
        choose(F::IDC_TAXTYPE, c.taxType);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        typeCell(F::ColPrice, 0, c.penPrice);
        typeCell(F::ColItem, 1, "BOOK");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_EQ(form->LoadRecord(no), 1);
        const QStringList pages = printToPdf(QDir(tempDir()).filePath(no + ".pdf"));
        ASSERT_EQ(pages.size(), 1);
        const QString page = ZQThaiComparable(pages[0]);
        EXPECT_TRUE(page.contains(ZQThaiComparable(c.pen.join(QString())))) << c.pen.join(" ").toStdString() << "\n" << pages[0].toStdString();
        EXPECT_TRUE(page.contains(ZQThaiComparable(c.book.join(QString())))) << c.book.join(" ").toStdString() << "\n" << pages[0].toStdString();
    }
}

// The tables of a user's form beside the item lines, each printing its rows
// of the invoice: cheques received, withholding tax, the cash withholding
// tax, the voucher slip, the packing list, the lines in home money; and the
// price-list difference of the goods and how the sale was paid.
TEST_P(SalesInvoicePrintTest, SideTablesPrintTheRowsOfTheInvoice)
{
    auto writeForm = [this](const QString& body) {
        QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("billing.wfm")));
        ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write(("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n" + body).toUtf8());
    };
    auto table = [](const char* name, int y, const QStringList& columns) {
        QString t = QStringLiteral("TABLE %1 0 %2 6 4 f\n").arg(QLatin1String(name)).arg(y);
        int x = 0;
        for (const QString& c : columns) {
            t += QStringLiteral("  COLUMN %1 %2 30 L\n").arg(c).arg(x);
            x += 32;
        }
        return t + QStringLiteral("END\n");
    };
    writeForm(QStringLiteral("TEXT 0 0 30 5 f L \"DIFF:\"\nFIELD 32 0 40 5 f L DIFF_AMOUNT\n"
                             "TEXT 80 0 30 5 f L \"PAID:\"\nFIELD 112 0 60 5 f L RECEIVETYPE\n")
              + table("CHQ_TABLE", 10, {"CHQ_NO", "CHQ_BANK", "CHQ_AMOUNT"})
              + table("WTAX_TABLE", 40, {"SHORTDESC", "BASEOFTAX", "WTAXAMOUNT"})
              + table("WTAXCASH_TABLE", 70, {"SHORTDESC", "BASEOFTAX", "WTAXAMOUNT"})
              + table("SLIP_TABLE", 100, {"ACCOUNTCODE", "DEBIT", "CREDIT"})
              + table("PACKINGLIST_TABLE", 130, {"ITEM", "DESCRIPTIONS", "QUANTITY", "GROSSWEIGHT"}));
    // A cash sale of ten pens, paid by a cheque less 3% withheld on the goods.
    exec("INSERT INTO ZQBank (Code, Name) VALUES ('BBL', 'Bangkok Bank')");
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Tax withheld by customers', 1)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CS01', 9, '1140', 0, 10)");
    exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1, SalePrice2, TaxType) VALUES"
         " ('PEN', 'PCS', 1, 99, 12, 10.5, 0)");
    ZQScriptedUi ui;
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 0);
    keyHeader("ST1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    form->WTaxList = {_WTAX_LIST(QStringLiteral("goods"), 100, 3, 3, QStringLiteral("53"), -1, QStringLiteral("16/03/2569"), QString())};
    form->SumOfWTax = 3;
    form->RecalcBillTotals();
    ASSERT_EQ(form->GetDlgItemText(F::IDC_NET), "104.00");
    form->MoneyList = {_MONEYREC_LIST(ZQMoneyLine(2, "CH77", "2026/03/16", "2026/03/20", 104, QString(), 104, 0, "BBL", "B01",
                                                  QString(), QString(), QString(), 0, QString(), -1))};
    form->SumChqAmount = 104;
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    // What no form of the program writes: a cash withholding-tax certificate
    // and the packing list kept with the invoice.
    exec("INSERT INTO ZQARWTaxCashList (SaveFrom, DocNo, BaseOfTax, WTaxRate, WTaxAmount, ShortDesc, LineNumber)"
         " VALUES (1, 'ST1', 30, 3, 0.9, 'card', 0)");
    exec("INSERT INTO ZQPackingList (DocNo, Item, Descriptions, Quantity, NetWeight, GrossWeight) VALUES"
         " ('ST1', 1, 'Carton of pens', 10, 5, 5.5), ('ST1', 2, 'Spare box', 1, 0, 0.25)");
    ASSERT_EQ(form->LoadRecord("ST1"), 1);
    const QStringList pages = printToPdf(QDir(tempDir()).filePath("tables.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    const QString page = ZQThaiComparable(pages.join(QString()));
    // The cheque's amount prints as stored, and the payment by its type's name.
    EXPECT_TRUE(page.contains(ZQThaiComparable(QStringLiteral("PAID:") + ZQRes("MST_CHQIN") + QStringLiteral("104"))))
        << pages.join("\n").toStdString();
    for (const char* printed : {"DIFF:15.00", "CH77BangkokBank104", "goods100.003.00", "card30.000.90", "1120104.00",
                                "11403.00", "41000.00100.00", "21500.007.00", "1.00Cartonofpens10.005.50",
                                "2.00Sparebox1.000.25"})
        EXPECT_TRUE(page.contains(ZQThaiComparable(QString::fromLatin1(printed)))) << printed << "\n" << pages.join("\n").toStdString();

    // A foreign sale: the home table prints prices and amounts in baht.
    ZQApp().IsMultiCurrency = 1;
    writeForm(table("MAIN_DETAIL", 0, {"ITEMCODE", "PRICE", "AMOUNT", "@PRICE", "@AMOUNT"})
              + table("MAIN_DETAIL_HOME", 40, {"ITEMCODE", "PRICE", "AMOUNT"}));
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate, Symbol) VALUES ('USD', 'Dollar', 35, 'USD$')");
    form = std::make_unique<F>();
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    keyHeader("ST2");
    auto* currency = form->GetDlgItemT<CBMergeEdit>(F::IDC_CURRENCY);
    choose(F::IDC_CURRENCY, currency->comboBox()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    typeCell(F::ColPrice, 0, "2");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("ST2"), 1);
    const QString foreign = ZQThaiComparable(printToPdf(QDir(tempDir()).filePath("home.pdf")).join(QString()));
    EXPECT_TRUE(foreign.contains(ZQThaiComparable("PEN2.0020.00"))) << foreign.toStdString();
    EXPECT_TRUE(foreign.contains(ZQThaiComparable("PEN70.00700.00"))) << foreign.toStdString();
    // A column written with "@" carries the invoice's currency symbol.
    EXPECT_TRUE(foreign.contains(ZQThaiComparable("PEN2.0020.002.00USD$20.00USD$"))) << foreign.toStdString();
    ZQApp().IsMultiCurrency = 0;
}

// With the company's bill descriptions an item prints the descriptions of the
// customer's group, one row each, and a line without any its name; with the
// discount taken off the unit price, the net price is the price less the word.
TEST_P(SalesInvoicePrintTest, BillDescriptionsAndTheNetUnitPricePrintAsTheCompanyChose)
{
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("billing.wfm")));
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nTABLE MAIN_DETAIL 0 0 6 10 f\n"
              "  COLUMN NO 0 8 L\n  COLUMN ITEMNAME 10 60 L\n  COLUMN NETPRICE 72 20 R\n  COLUMN AMOUNT 94 20 R\nEND\n");
    own.close();
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 1, DISCOUNTMETHOD = 1");
    exec("UPDATE ZQAR SET ItemDescGroup = '3' WHERE Code = 'C1'");
    exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES ('PEN', 3, 'Blue ballpoint', 0),"
         " ('PEN', 3, 'with spare refill', 1), ('PEN', 0, 'Other customers pen', 0)");
    ZQScriptedUi ui;
    form->OnRecNew();
    choose(F::IDC_SALETYPE, 1);
    keyHeader("BD1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    typeCell(F::ColDiscount, 0, "10%");
    typeCell(F::ColItem, 1, "BOOK");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("BD1"), 1);
    CQRowset header(&db());
    ASSERT_TRUE(header.Open(QStringLiteral("SELECT * FROM ZQArInvoice WHERE DocNo = 'BD1'")));
    EXPECT_EQ(form->GetMaxDataFromMainTable(0, header), 3) << "two description rows and the book";
    const QStringList pages = printToPdf(QDir(tempDir()).filePath("descriptions.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString page = ZQThaiComparable(pages[0]);
    for (const char* printed : {"1Blueballpoint9.0090.00", "withsparerefill", "2Book50.0050.00"})
        EXPECT_TRUE(page.contains(ZQThaiComparable(QString::fromLatin1(printed)))) << printed << "\n" << pages[0].toStdString();
    EXPECT_FALSE(page.contains(ZQThaiComparable("Other customers pen")));
    EXPECT_FALSE(page.contains(ZQThaiComparable("1Pen"))) << "the item's name gives way to its descriptions";
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoicePrintTest);

} // namespace
