// Withholding-tax certificates and the PND 3 / PND 53 attachments as a clerk
// prints them: the person type chosen, the conditions typed, the lines listed
// and ticked, the shipped form chosen and printed to PDF, the pages read back
// with pdftotext.

#include "CTaxPrintView.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQRegistry.h"
#include "ZQTestPdf.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

// Drives the withholding-tax print view from end to end against a freshly seeded database:
// conditions go in through its widgets, its list is read back, and the printed PDF is compared as
// text. SetUp seeds the suppliers and tax lines before it builds the view, and the tests' expected
// figures all follow from those rows. A test must fill the list and tick lines before it prints,
// since printing takes ticked lines only. Each certificate page stands for one tax line, while the
// attachment gathers its lines on one sheet.
class TaxPrintTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        // The \n in the address is a real line break by the time it is stored. The tests expect
        // its two halves as separate address lines, the second through COMPANY_ADDRESS_2.
        exec("UPDATE ZQConfigurations SET CompanyName = 'บริษัท ทดสอบ จำกัด', Address = '99 ถนนสีลม\nบางรัก กรุงเทพฯ', "
             "TaxNumber = '0105551234567'");
        // Two companies (1) and two persons (0).
        exec("INSERT INTO ZQAP (Code, Name1, PersonType, TaxNo, IDCardNo, Address) VALUES "
             "('S1', 'บริษัท ขนส่งดี จำกัด', 1, '0105559876543', '', '1 ถนนพระราม 4'), "
             "('S2', 'บริษัท โฆษณา จำกัด', 1, '0105550001112', '', '2 ถนนสาทร'), "
             "('P1', 'นายสมชาย ใจดี', 0, '', '3100500123456', '5 ซอยอารีย์'), "
             "('P2', 'นางสาวสมศรี มีสุข', 0, '', '3100500654321', '7 ถนนงามวงศ์วาน')");
        // PV5 is the one line outside February, so a February range must drop it. PV1 to PV3 and
        // PV5 are in group T1, PV4 in T2. The February totals are 30,000 base and 500 tax for the
        // companies, 13,000 and 550 for the persons.
        const struct {
            const char *doc, *date, *ap, *group, *desc;
            double base, rate;
        } lines[] = {
            {"PV1", "2026/02/01", "S1", "T1", "ค่าขนส่ง", 10000, 1}, {"PV2", "2026/02/03", "S2", "T1", "ค่าโฆษณา", 20000, 2},
            {"PV3", "2026/02/04", "P1", "T1", "ค่าบริการ", 5000, 3},  {"PV4", "2026/02/05", "P2", "T2", "ค่าเช่า", 8000, 5},
            {"PV5", "2026/03/01", "S1", "T1", "ค่าขนส่ง", 1000, 1},
        };
        // The tax amount is worked out from base and rate, so it cannot disagree with them: PV2
        // gives 20000 * 2 / 100 = 400. Document date and payment date are the same for each line.
        for (const auto& l : lines)
            exec("INSERT INTO ZQAPWTaxList (DocNo, DocDate, PayDate, ApCode, TaxGroup, ShortDesc, BaseOfTax, WTaxRate, "
                 "WTaxAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {l.doc, l.date, l.date, l.ap, l.group, QString::fromUtf8(l.desc), l.base, l.rate, l.base * l.rate / 100});
        form.reset(static_cast<CTaxPrintView*>(ZQViewFactory::Create("CTaxPrintView")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
    }
    // Gives each listed line as document|tax number|tax amount, in list order, for instance
    // "PV1|0105559876543|100.00". For a person the middle part is the ID card number, as the
    // seeded persons have an empty TaxNo.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < form->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = form->List()->topLevelItem(i);
            out << it->text(6) + "|" + it->text(2) + "|" + it->text(5);
        }
        return out;
    }
    // Prints the ticked lines with the given form and returns the text of the PDF page by page.
    // The file answer has to be queued before PrintTicked, which asks for the target file. The
    // checks here are EXPECTs because a fatal assertion cannot be used in a function that returns
    // a value, so callers assert the page count themselves before they index the result.
    QStringList printTo(const char* formFile, const QString& pdf, int pages)
    {
        form->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->setCurrentText(QString::fromLatin1(formFile));
        ZQScriptedUi ui;
        ui.AnswerFile(pdf);
        EXPECT_EQ(form->PrintTicked(ZQPrintTarget::Pdf), pages) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        return ZQPdfPages(pdf);
    }
    // Built anew by SetUp for each test and owned here, so ticks and conditions do not carry over
    // from one test to the next.
    std::unique_ptr<CTaxPrintView> form;
};

TEST_P(TaxPrintTest, CertificatesOfTwoCompaniesAndTheListOfTwoPersons)
{
    // Companies, February only: the date range and its lines.
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_FROM)->setText("01/02/2569");
    // Dates are typed in the Buddhist Era, 543 years ahead of the stored ones: 28/02/2569 is
    // 2026/02/28.
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_TO)->setText("28/02/2569");
    form->GetDlgItemT<QPushButton>(CTaxPrintView::IDC_SHOW)->click();
    EXPECT_EQ(listed(), (QStringList{"PV1|0105559876543|100.00", "PV2|0105550001112|400.00"}));
    {
        // With lines listed but none ticked, printing answers 0 pages and a message. No file name
        // is queued, because the view must stop before it asks for one.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        EXPECT_EQ(form->PrintTicked(ZQPrintTarget::Pdf), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_WTAX_CHOOSE_ITEMS"));
    }
    form->GetDlgItemT<QCheckBox>(CTaxPrintView::IDC_SELECT_ALL)->setChecked(true);
    const QStringList certs = printTo("wtaxcert50.wfm", tempDir() + "/cert.pdf", 2);
    ASSERT_EQ(certs.size(), 2) << "one certificate a tax line";
    const struct {
        const char *name, *tax, *base, *words;
    } expected[] = {{"บริษัท ขนส่งดี จำกัด", "100.00", "10,000.00", "หนึ่งร้อยบาทถ้วน"},
                    {"บริษัท โฆษณา จำกัด", "400.00", "20,000.00", "สี่ร้อยบาทถ้วน"}};
    // The page must carry the amount in words as well as in figures, and the box for PND 53
    // crossed with the one for PND 3 left empty, since both suppliers are companies. Page and
    // expected text both go through ZQThaiComparable, so they are compared in the same form.
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QString& page = certs[p];
        for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QStringLiteral("มาตรา 50 ทวิ"),
                                    QStringLiteral("บริษัท ทดสอบ จำกัด"), QStringLiteral("0105551234567"),
                                    QStringLiteral("99 ถนนสีลม"), QStringLiteral("บางรัก กรุงเทพฯ"),
                                    QString::fromUtf8(expected[p].name), QString::fromLatin1(expected[p].tax),
                                    QString::fromLatin1(expected[p].base), QString::fromUtf8(expected[p].words),
                                    QStringLiteral("[X] (7) ภ.ง.ด.53"), QStringLiteral("[ ] (4) ภ.ง.ด.3")})
            EXPECT_TRUE(ZQThaiComparable(page).contains(ZQThaiComparable(text))) << text.toStdString() << "\n" << page.toStdString();
    }
    EXPECT_FALSE(ZQThaiComparable(certs[0]).contains(ZQThaiComparable("โฆษณา"))) << "each certificate shows its own supplier";

    // Persons: the PND 3 attachment lists both on one sheet with the totals.
    form->GetDlgItemT<QRadioButton>(CTaxPrintView::IDC_PND3)->setChecked(true);
    // isVisibleTo asks whether the control would show if the form did, so the check does not
    // depend on the form being on screen.
    EXPECT_FALSE(form->GetDlgItem(CTaxPrintView::IDC_SORT_PAYDATE)->isVisibleTo(form.get()));
    // The list is filled again for the new person type; the February dates typed earlier still
    // apply.
    form->GetDlgItemT<QPushButton>(CTaxPrintView::IDC_SHOW)->click();
    EXPECT_EQ(listed(), (QStringList{"PV3|3100500123456|150.00", "PV4|3100500654321|400.00"}));
    // Called directly rather than through the check box, which was checked earlier:
    // setChecked(true) on a box already checked emits no signal.
    form->SelectAll(true);
    const QStringList list = printTo("wtaxpnd3.wfm", tempDir() + "/pnd3.pdf", 1);
    ASSERT_EQ(list.size(), 1);
    // The totals are those of both persons, 5,000 + 8,000 = 13,000.00 and 150 + 400 = 550.00. The
    // ID number is expected with its digits set apart, as the form prints them one by one.
    for (const QString& text :
         {QStringLiteral("ใบแนบ ภ.ง.ด.3"), QStringLiteral("นายสมชาย ใจดี"), QStringLiteral("นางสาวสมศรี มีสุข"),
          QStringLiteral("3 1 0 0 5 0 0 1 2 3 4 5 6"), QStringLiteral("13,000.00"), QStringLiteral("550.00"),
          QStringLiteral("0105551234567")})
        EXPECT_TRUE(ZQThaiComparable(list[0]).contains(ZQThaiComparable(text))) << text.toStdString() << "\n" << list[0].toStdString();
}

TEST_P(TaxPrintTest, HeaderVariablesOfAFormOfTheUser)
{
    // A form of the user's own in the form folder, with the header variables the view answers.
    {
        // The inner block closes the file, and so writes out its buffer, before the form is
        // printed from it.
        QFile f(QDir(ZQApp().GetFomFolder()).filePath("own.wfm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Covers a leading ^, an @ inside a name, and a name that the view does not know.
        f.write("ZQFORM 1\nPAGE A4 PORTRAIT\nFONT body \"Garuda\" 9\n"
                "FIELD 0 0 90 5 body L ^SUMAMOUNT\nFIELD 0 6 90 5 body L SUM@TAXAMOUNT\n"
                "FIELD 0 12 90 5 body L CURPAGE_OF_TOTAL\nFIELD 0 18 90 5 body L MAX_ITEM\n"
                "FIELD 0 24 90 5 body L COMPANY_ADDRESS_2\nFIELD 0 30 90 5 body L COMPANY_TAXNO\n"
                "FIELD 0 36 90 5 body L NOT_A_VARIABLE\n");
    }
    // The company shows currency symbols: "@" is a mark, not a letter of the name.
    exec("UPDATE ZQConfigurations SET CurrencySymbol = 1");
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_FROM)->setText("01/02/2569");
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_TO)->setText("28/02/2569");
    form->GetDlgItemT<QPushButton>(CTaxPrintView::IDC_SHOW)->click();
    form->SelectAll(true);
    const QStringList pages = printTo("own.wfm", tempDir() + "/own.pdf", 2);
    ASSERT_EQ(pages.size(), 2);
    // Both sums run over all ticked lines, not just the line of the page: 10,000 + 20,000 and 100
    // + 400. An unknown name is printed as it stands, so NOT_A_VARIABLE is expected on the page.
    for (const char* text : {"30,000.00", "500.00", "1/2", "2", "บางรัก กรุงเทพฯ", "0105551234567", "NOT_A_VARIABLE"})
        EXPECT_TRUE(ZQThaiComparable(pages[0]).contains(ZQThaiComparable(QString::fromUtf8(text)))) << text << "\n"
                                                                                                    << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("2/2")) << pages[1].toStdString();
    EXPECT_FALSE(pages[0].contains('^') || pages[0].contains('@')) << "the marks are not printed";
}

TEST_P(TaxPrintTest, EachCertificatePrintsItsOwnLinesSupplierPaymentAndOwnerValues)
{
    {
        QFile f(QDir(ZQApp().GetFomFolder()).filePath("rows.wfm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZQFORM 1\nPAGE A4 PORTRAIT\nFONT body \"Garuda\" 9\n");
        const char* const fields[] = {"#COMPANYNAME", "#DOCNO",    "#USERCODE", "AP_CODE", "AP_NAME_2", "AP_TEL",
                                      "DOCDATE_THAI", "BANK_BOOK_NO", "AP_TAX_0", "AP_TAX_4", "SUM@TAXAMOUNT", "AR_TEL",
                                      "PAGE_1"};
        int y = 0;
        // The fields are placed 6 apart so that each value lands on a text line of its own, which
        // the exact line match further down relies on.
        for (const char* v : fields) {
            f.write(QStringLiteral("FIELD 0 %1 150 5 body L %2\n").arg(y).arg(QLatin1String(v)).toUtf8());
            y += 6;
        }
    }
    ZQApp().UserCode = QStringLiteral("CASHIER");
    exec("UPDATE ZQAP SET Name2 = 'Good Transport Co', Telephone = '02-111-2222' WHERE Code = 'S1'");
    // Ten characters long, so AP_TAX_4 gives "4", and AP_TAX_0, whose place is out of range, gives
    // the first character, "1".
    exec("UPDATE ZQAP SET TaxNo = '1234567890' WHERE Code = 'S2'");
    // PV1 was paid by transfer from bank book K-001.
    exec("INSERT INTO ZQPayMoney (DocNo, SaveFrom, PaymentType, RefNo, PayAmount) VALUES ('PV1', 0, 3, 'K-001', 9900)");
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_FROM)->setText("01/02/2569");
    form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_TO)->setText("28/02/2569");
    form->ShowParticular();
    form->SelectAll(true);
    const QStringList pages = printTo("rows.wfm", tempDir() + "/rows.pdf", 2);
    ASSERT_EQ(pages.size(), 2);
    // One entry a page. The absent texts catch values leaking from the other certificate, such as
    // K-001 on the page of PV2, which has no payment row, and names printed where a known variable
    // should have been replaced. With SUM@TAXAMOUNT left as a plain name, the total 500.00 must
    // not appear either.
    const struct {
        QStringList present, absent;
    } expected[] = {
        // The company shows no currency symbols: "@" is a letter of a name no value has.
        {{"PV1", "S1", "Good Transport Co", "02-111-2222", "1 กุมภาพันธ์ 2569", "K-001", "SUM@TAXAMOUNT", "1/2"},
         {"PV2", "AR_TEL", "AP_TAX_0", "500.00"}},
        {{"PV2", "S2", "2/2"}, {"PV1", "K-001", "Good Transport", "AP_TAX_4"}},
    };
    // A ten-character tax number gives its characters one by one, the first for any place outside 1 to 10.
    QStringList lines;
    // The page is split into trimmed lines because the list's contains matches whole entries; a
    // search of the page text for "1" would also hit longer numbers.
    for (const QString& l : pages[1].split('\n'))
        lines << l.trimmed();
    EXPECT_TRUE(lines.contains("1") && lines.contains("4")) << pages[1].toStdString();
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QString page = ZQThaiComparable(pages[p]);
        EXPECT_TRUE(page.contains(ZQThaiComparable("บริษัท ทดสอบ จำกัด"))) << pages[p].toStdString();
        EXPECT_TRUE(page.contains("CASHIER")) << pages[p].toStdString();
        for (const QString& t : expected[p].present)
            EXPECT_TRUE(page.contains(ZQThaiComparable(t))) << t.toStdString() << "\n" << pages[p].toStdString();
        for (const QString& t : expected[p].absent)
            EXPECT_FALSE(page.contains(ZQThaiComparable(t))) << t.toStdString() << "\n" << pages[p].toStdString();
    }

    // With Ctrl held while it prints, a form being laid out shows its fields' names.
    CTaxPrintView::HeldKeys() = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    const QStringList names = printTo("rows.wfm", tempDir() + "/names.pdf", 2);
    // HeldKeys is reached through the class, not the form, so a replacement outlives this test.
    // The real keyboard query is put back before the next assertion, which could otherwise leave
    // the test with Ctrl still held.
    CTaxPrintView::HeldKeys() = [] { return QGuiApplication::queryKeyboardModifiers(); };
    ASSERT_EQ(names.size(), 2);
    for (const char* n : {"#COMPANYNAME", "AP_CODE", "BANK_BOOK_NO", "SUM@TAXAMOUNT"})
        EXPECT_TRUE(names[0].contains(QLatin1String(n))) << n << "\n" << names[0].toStdString();
    // The field shows its name in place of its value, so the bank book number is gone from the
    // page.
    EXPECT_FALSE(names[0].contains("K-001"));
    ZQApp().UserCode.clear();
}

TEST_P(TaxPrintTest, ConditionsNarrowTheListAsTheirFirstFieldSays)
{
    // With no person type chosen the list holds companies only, so PV3 and PV4 never appear. A
    // first field alone means exactly that value: 01/02/2569 finds PV1 but not PV5 of 1 March. The
    // order counts too: PV5 comes before PV2 despite its later date, which keeps the lines of S1
    // together.
    const struct {
        const char *dateFrom, *dateTo, *apFrom, *apTo, *groupFrom;
        QStringList docs;
    } cases[] = {
        {"", "", "", "", "", {"PV1", "PV5", "PV2"}},
        {"01/02/2569", "", "", "", "", {"PV1"}},                // one date
        {"", "28/02/2569", "", "", "", {"PV1", "PV5", "PV2"}},  // the second date alone adds nothing
        {"", "", "S2", "", "", {"PV2"}},
        {"", "", "", "S1", "", {"PV1", "PV5", "PV2"}},          // the second code alone adds nothing
        {"", "", "S1", "S1", "T1", {"PV1", "PV5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateFrom << "/" << c.dateTo << "/" << c.apFrom << "/" << c.apTo);
        // All cases share one form, so each starts from CleanData and then sets all five fields,
        // the empty ones included.
        form->CleanData();
        form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_FROM)->setText(c.dateFrom);
        form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_DATE_TO)->setText(c.dateTo);
        form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_AP_FROM)->setText(c.apFrom);
        form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_AP_TO)->setText(c.apTo);
        form->GetDlgItemT<QLineEdit>(CTaxPrintView::IDC_GROUP_FROM)->setText(c.groupFrom);
        form->ShowParticular();
        QStringList docs;
        for (const QString& l : listed())
            docs << l.section('|', 0, 0);
        EXPECT_EQ(docs, c.docs);
    }
    // A form file chosen in the form folder is taken by its name; one chosen elsewhere is refused.
    {
        // Opening the file for writing is enough to create it; it stays empty, since only its name
        // and folder matter here.
        QFile own(QDir(ZQApp().GetFomFolder()).filePath("mine.wfm1"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        ZQScriptedUi ui;
        ui.AnswerFile(QDir(ZQApp().GetFomFolder()).filePath("mine.wfm1"));
        EXPECT_TRUE(form->BrowseFormFile());
        EXPECT_EQ(form->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->currentText(), "mine.wfm1");
        // The refusal must also leave the earlier choice, mine.wfm1, in the box.
        ui.AnswerFile(tempDir() + "/elsewhere.wfm");
        ui.Answer(IDOK);
        EXPECT_FALSE(form->BrowseFormFile());
        EXPECT_EQ(ui.LastMessage(), ZQRes("FS_BAD_FILE_NAME"));
        EXPECT_EQ(form->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->currentText(), "mine.wfm1");
    }
    // A form file typed as a path elsewhere is taken from the form folder only.
    form->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->setCurrentText("/etc/../tmp/wtaxpnd53.wfm");
    // Only the last part of the typed path is kept and joined to the form folder, so neither the
    // leading directories nor the ".." have an effect.
    EXPECT_EQ(form->FormFilePath(), QDir(ZQApp().GetFomFolder()).filePath("wtaxpnd53.wfm"));
}

// TEST_P bodies run only for the parameters an instantiation supplies, so the tests above depend
// on this line.
ZQ_INSTANTIATE_DB_TEST(TaxPrintTest);
