// Customer name labels as a clerk prints them: ranges chosen, the active
// customers shown, a label form chosen and the sheet written to a PDF and
// read back; what a slot past the last customer prints; the refusals.

#include "CARFrmPrintLabel.h"
#include "ReceiptFixture.h"
#include "ZQRegistry.h"
#include "ZQTestPdf.h"

#include <QDir>
#include <QFile>

namespace {

using V = CARFrmPrintLabel;

class CustomerLabelTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("UPDATE ZQAR SET BillAddress = '1 Rama IV Road', Telephone = '02-111', GroupCode = 'G1' WHERE Code = 'C1'");
        // C02 to C15 active, C16 not; every other customer in group G2.
        for (int i = 2; i <= 16; ++i)
            exec("INSERT INTO ZQAR (Code, Name1, BillAddress, Telephone, GroupCode, ActiveStatus) VALUES (?, ?, ?, ?, ?, ?)",
                 {QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Customer %1").arg(i),
                  QStringLiteral("%1 Silom Road").arg(i), QStringLiteral("02-%1").arg(i, 3, 10, QLatin1Char('0')),
                  i % 2 ? "G1" : "G2", i == 16 ? 0 : 1});
        exec("INSERT INTO ZQARGroup (Code, Name) VALUES ('G1', 'Shops'), ('G2', 'Wholesale')");
        // Two slots a page: the code and phone of slot 01, a column the customer lacks in slot 02.
        writeForm("two.wfm", "ZQFORM 1\nPAGE A5 LANDSCAPE\nFONT body \"Garuda\" 10\n"
                             "FIELD 0 0 60 6 body L CUST_CODE_01\nFIELD 60 0 60 6 body L TELEPHONE_01\n"
                             "FIELD 0 10 60 6 body L NAME1_02\nFIELD 60 10 60 6 body L NOSUCH_02\n");
        view = std::make_unique<V>();
        view->InitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        ReceiptFixture::TearDown();
    }
    void field(int id, const QString& value) { view->GetDlgItemT<CBMergeEdit>(id)->SetData(value); }
    std::unique_ptr<V> view;
};

TEST_P(CustomerLabelTest, ASheetOfLabelsOfTheActiveCustomers)
{
    EXPECT_EQ(view->OnShowLabelData(), 15); // the inactive customer left out, in code order
    EXPECT_EQ(view->Grid()->GetData(V::ColCode, 0), "C02");
    EXPECT_EQ(view->Grid()->GetData(V::ColCode, 8), "C1");
    EXPECT_EQ(view->Grid()->GetData(V::ColCode, 14), "C15");
    // Two across and seven down on the shipped sheet: 15 customers on two pages.
    field(V::IDC_ACROSS, "2");
    field(V::IDC_DOWN, "7");
    field(V::IDC_FORM_PATH, "customerlabel.wfm");
    const QString pdf = tempDir() + "/labels.pdf";
    ZQScriptedUi ui;
    ui.AnswerFile(pdf);
    EXPECT_EQ(view->OnPrintLabels(ZQPrintTarget::Pdf), 2) << ui.LastMessage().toStdString();
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    ZQExpectPdfTexts(pages[0], {"Customer 2", "2 Silom Road", "C02", "Chai Trading", "1 Rama IV Road", "Customer 14"},
                     {"Customer 15"});
    // The second sheet carries the last customer alone; its other slots stay empty.
    ZQExpectPdfTexts(pages[1], {"Customer 15", "15 Silom Road", "C15"}, {"Chai Trading", "C02", "Customer 14"});
}

TEST_P(CustomerLabelTest, SlotsRangesAndRefusals)
{
    // Only the group asked for; a "to" value alone narrows nothing.
    view->GetDlgItemT<CBMergeEdit>(V::IDC_FROM_GROUP)->SetComboData(QStringLiteral("G1"));
    field(V::IDC_TO_AR, "C05");
    EXPECT_EQ(view->OnShowLabelData(), 8); // C03, C05, C07, C09, C1, C11, C13, C15
    ASSERT_EQ(view->Grid()->GetData(V::ColCode, 0), "C03");
    // Two slots a page: the slot's row on each page; past the last row, nothing.
    field(V::IDC_DOWN, "2");
    const struct {
        const char* name;
        int page;
        const char* text;
    } cases[] = {
        {"CUST_CODE_01", 0, "C03"},  {"NAME1_02", 0, "Customer 5"}, {"TELEPHONE_01", 1, "02-007"},
        {"BILL_ADDRESS_02", 1, "9 Silom Road"}, {"MEMBER_ID_01", 0, ""}, {"NOSUCH_02", 0, ""},
        {"NAME1_01", 2, "Chai Trading"}, {"NAME1_01", 4, ""}, {"NAME1_3", 1, ""}, {"name1_01", 0, "Customer 3"},
        {"CUST_CODE_00", 1, ""}, {"", 0, ""}, {"TELEPHONE", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->ResolveLabelVariable(QString::fromLatin1(c.name), c.page), QString::fromLatin1(c.text))
            << c.name << " page " << c.page;

    // The refusals, each before anything loads.
    ZQScriptedUi ui;
    ui.AnswerFile(QString()); // the label form dialog closed without a choice
    EXPECT_EQ(view->OnPrintLabels(ZQPrintTarget::Pdf), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_SELECT_LABEL_FORM")));
    field(V::IDC_FORM_PATH, "two.wfm");
    field(V::IDC_DOWN, "0");
    EXPECT_EQ(view->OnPrintLabels(ZQPrintTarget::Pdf), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_SPEC_LABEL_PER_PAGE")));
    field(V::IDC_DOWN, "2");
    field(V::IDC_FORM_PATH, "missing.wfm");
    EXPECT_EQ(view->OnPrintLabels(ZQPrintTarget::Pdf), -1);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("CANNOT_LOADFORM")))) << ui.LastMessage().toStdString();
    field(V::IDC_FROM_AR, "NOBODY");
    view->OnShowLabelData();
    field(V::IDC_FORM_PATH, "two.wfm");
    EXPECT_EQ(view->OnPrintLabels(ZQPrintTarget::Pdf), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_DATA_EMPTY")));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(CustomerLabelTest);
