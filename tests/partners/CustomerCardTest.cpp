// The customer card driven as a clerk drives it: every page typed, saved,
// reopened, changed and deleted, with the billing address, the price sheet
// read back by the sales price lookup, and the open credit kept right.

#include "CARDlgAddress.h"
#include "CARDlgItemPriceList.h"
#include "CARFrmZqArView.h"
#include "CARPageMasterBarcode.h"
#include "CARPageMasterBilling.h"
#include "CARPageMasterCollector.h"
#include "CARPageMasterCredit.h"
#include "CARPageMasterDelivery.h"
#include "CARPageMasterDetail.h"
#include "CARPageMasterRoute.h"
#include "ZQTexts.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgMasterCondition.h"
#include "ZQContactPage.h"
#include "ZQMasterGrid.h"
#include "ZQDocSettings.h"
#include "ZQPriceLookup.h"
#include "PartnersKeys.h"
#include "ZQFormDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class CustomerCardTest : public PartnersKeysTest {
protected:
    void SetUp() override
    {
        PartnersKeysTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().CreditCheckMode = 1;
        put(QStringLiteral("ZQARGroup"), {{"Code", "RETAIL"}, {"Name", "Retail"}});
        put(QStringLiteral("ZQSale"), {{"Code", "S1"}, {"Name", "Sale one"}});
        put(QStringLiteral("ZQSale"), {{"Code", "S2"}, {"Name", "Sale two"}});
        put(QStringLiteral("ZQROUTE"), {{"Code", "R1"}, {"Name", "North"}});
        put(QStringLiteral("ZQROUTE"), {{"Code", "R2"}, {"Name", "South"}});
        put(QStringLiteral("ZQTranSport"), {{"Code", "TR"}, {"Name", "Truck"}});
        put(QStringLiteral("ZQItemUnit"), {{"Code", "BOX"}, {"Name", "Box"}});
        put(QStringLiteral("ZQChartOfAccount"), {{"Code", "1130-01"}, {"Name1", "Receivables"}});
        form = std::make_unique<CARFrmZqArView>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        PartnersKeysTest::TearDown();
    }
    QString card(const char* columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = 'C-001'").arg(QString::fromLatin1(columns))).value(0);
    }
    // A customer with every page filled.
    void typeCustomer()
    {
        using V = CARFrmZqArView;
        CARFrmZqArView& f = *form;
        f.SetCode(QStringLiteral("C-001"));
        type(f, V::IDC_NAME1, QStringLiteral("ร้าน ทดสอบ"));
        type(f, V::IDC_NAME2, QStringLiteral("Test Shop"));
        // The billing address from its parts.
        ui->AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CARDlgAddress*>(d);
            dlg->SetDlgItemText(1199, QStringLiteral("99/1"));
            dlg->SetDlgItemText(1203, QStringLiteral("Bangkok"));
            dlg->SetDlgItemText(1337, QStringLiteral("10200"));
            dlg->CheckDlgButton(CARDlgAddress::IDC_DISTRICT_1, true);
            dlg->OnOK();
            return dlg->Result();
        });
        EXPECT_TRUE(f.EditBillAddress());
        ZQField(f, V::IDC_PERSONTYPE)->SetComboData(1);
        ZQField(f, V::IDC_CUSTSTATUS)->SetComboData(2);
        type(f, V::IDC_BIRTHDAY, QStringLiteral("2000/05/01"));
        using D = CARPageMasterDetail;
        CARPageMasterDetail& d = *f.DetailPage();
        type(d, D::IDC_WORKADDRESS, QStringLiteral("work"));
        type(d, D::IDC_TAXNO, QStringLiteral("TAX1"));
        type(d, D::IDC_TEL, QStringLiteral("02"));
        ZQField(d, D::IDC_BILLSTATUS)->SetComboData(2);
        ZQField(d, D::IDC_GROUP)->SetComboData(QStringLiteral("RETAIL"));
        ZQField(d, D::IDC_SALE)->SetComboData(QStringLiteral("S1"));
        type(d, D::IDC_AUTHORIZE, QStringLiteral("1,500.00"));
        ZQField(*f.CollectorPage(), CARPageMasterCollector::IDC_CREDIT1)->SetComboData(QStringLiteral("S2"));
        using C = CARPageMasterCredit;
        CARPageMasterCredit& c = *f.CreditPage();
        ZQField(c, C::IDC_PRICELEVEL)->SetComboData(2);
        ZQField(c, C::IDC_TAXTYPE)->SetComboData(1);
        type(c, C::IDC_ACCOUNT, QStringLiteral("1130-01"));
        c.CheckDlgButton(C::IDC_USEGROUP, true);
        type(c, C::IDC_LIMIT, QStringLiteral("50,000.00"));
        c.CreditLineLeft();
        type(c, C::IDC_BILLDAYS, QStringLiteral("30"));
        gridRow(f.ContactPage()->Grid(), {"P1", "TRUE", "Khun A", "addr", "owner", "all", "081"});
        gridRow(f.ContactPage()->Grid(), {"", "FALSE", "no code"});
        gridRow(f.DeliveryPage()->Grid(), {"D1", "FALSE", "Warehouse", "TR", "back door", "02-9", "Khun B", "rem"});
        gridRow(f.DeliveryPage()->Grid(), {"D2", "TRUE", "Shop", "TR"});
        using B = CARPageMasterBilling;
        CARPageMasterBilling& b = *f.BillingPage();
        type(b, B::IDC_BILL_DAY, QStringLiteral("1,5"));
        type(b, B::IDC_PAY_DATE, QStringLiteral("10,25"));
        type(b, B::IDC_BILL_WEEK, QStringLiteral("2,4"));
        type(b, B::IDC_BILL_DISC, QStringLiteral("5%"));
        ZQField(*f.RoutePage(), CARPageMasterRoute::kRouteIds[0])->SetComboData(QStringLiteral("R2"));
        ZQField(*f.RoutePage(), CARPageMasterRoute::kRouteIds[1])->SetComboData(QStringLiteral("R1"));
        gridRow(f.BarcodePage()->Grid(), {"885000", "shelf tag", "", "new"});
        ZQArPriceRow p;
        p.ItemCode = QStringLiteral("ITEM-1");
        p.UnitCode = QStringLiteral("BOX");
        p.FromQty = 1;
        p.ToQty = 10;
        for (int i = 0; i < 8; ++i)
            p.PriceAmount[size_t(i)] = 100 + i;
        p.PriceFormula[0] = QStringLiteral("cost+10%");
        f.PriceSheet() = {p};
    }
    std::unique_ptr<CARFrmZqArView> form;
};

TEST_P(CustomerCardTest, EveryPageIsSavedReopenedEqualChangedAndDeleted)
{
    typeCustomer();
    ASSERT_EQ(form->RecSave(), 1) << ui->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(card("Name1, Name2, BillAddress, billno, billprovince, billzipcode, billisdistrict, PersonType, CustStatus, "
                   "BirthDay, MapPosition_X"),
              QStringLiteral("ร้าน ทดสอบ|Test Shop|99/1 Bangkok 10200|99/1|Bangkok|10200|1|1|2|2000/05/01|-1"));
    EXPECT_EQ(card("WorkAddress, TaxNo, IsMakeTrans, ActiveStatus, GroupCode, SaleCode, AuthorizeAmount, CreditMenCode, "
                   "ItemDescGroup"),
              QStringLiteral("work|TAX1|2|1|RETAIL|S1|1500|S2|0"));
    EXPECT_EQ(card("PRICELEVEL, TaxType, AccountCode, UseGroupMoney, DebtLimit1, DebtLimitBal, BillCredit, DefaultTaxRate"),
              QStringLiteral("3|1|1130-01|1|50000|50000|30|7"));
    EXPECT_EQ(card("PayBillByDay, ReceiveByDate, PayBillByWeek, Discount, RouteStep1, RouteStep2"),
              QStringLiteral("1,5|10,25|24|5%|R2|R1"));
    EXPECT_EQ(card("DefDeliveryAddr, DefTransport, DefContactCode, CreatorCode"), QStringLiteral("D2|TR|P1|CLERK_OF_S"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, DefaultStatus, Name FROM ZQContactList WHERE ParentCode = 'C-001' AND MyType = 0")),
              QStringList{"P1|1|Khun A"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, DefaultStatus, Transport, Contact FROM ZQDeliveryAddr WHERE ArCode = 'C-001' "
                                  "ORDER BY Code")),
              (QStringList{"D1|0|TR|Khun B", "D2|1|TR|"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Barcode, ActiveStatus FROM ZQArBarCodeMaster WHERE ArCode = 'C-001'")),
              QStringList{"885000|1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, UnitCode, FromQty, ToQty, PriceAmount1, PriceAmount8, PriceFormula1, "
                                  "LineNumber FROM ZQArPriceList WHERE ArCode = 'C-001'")),
              QStringList{"ITEM-1|BOX|1|10|100|107|cost+10%|0"});

    // The sales price lookup reads the customer's sheet first.
    ZQDocSettings s;
    QString word;
    EXPECT_DOUBLE_EQ(ResolveSalePrice(db(), QStringLiteral("ITEM-1"), QStringLiteral("BOX"), QStringLiteral("01/03/2026"), 5,
                                      QStringLiteral("C-001"), word, 0, 0, 0, s),
                     100.0);

    // Reopened equal.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-001")), 1);
    EXPECT_EQ(form->m_bill.value(11), QStringLiteral("Bangkok"));
    EXPECT_EQ(form->m_billIsDistrict, 1);
    EXPECT_EQ(ZQField(*form, CARFrmZqArView::IDC_CUSTSTATUS)->GetComboIndex(), 2);
    EXPECT_EQ(ZQField(*form->CreditPage(), CARPageMasterCredit::IDC_PRICELEVEL)->GetComboIndex(), 2);
    EXPECT_TRUE(form->CreditPage()->IsDlgButtonChecked(CARPageMasterCredit::IDC_USEGROUP));
    EXPECT_EQ(form->BillingPage()->GetDlgItemText(CARPageMasterBilling::IDC_BILL_WEEK), QStringLiteral("2,4"));
    EXPECT_EQ(form->BillingPage()->GetDlgItemText(CARPageMasterBilling::IDC_BILL_DAY_SHOW),
              ZQRes(QStringLiteral("MONDAY")) + QStringLiteral(",") + ZQRes(QStringLiteral("FRIDAY")));
    EXPECT_EQ(form->DeliveryPage()->DefaultPlace(), QStringLiteral("D2"));
    ASSERT_EQ(form->PriceSheet().size(), 1u);
    EXPECT_EQ(form->PriceSheet()[0].PriceFormula[0], QStringLiteral("cost+10%"));

    // Saving again does not multiply the price rows.
    ASSERT_EQ(form->RecSave(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQArPriceList")), 1);

    // Changed: the contact removed, a delivery place renamed, a barcode added.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-001")), 1);
    form->ContactPage()->Grid()->SetData(QString(), CZQContactPage::COL_CODE, 0);
    form->DeliveryPage()->Grid()->SetData(QStringLiteral("D1X"), CARPageMasterDelivery::COL_CODE, 0);
    gridRow(form->BarcodePage()->Grid(), {"885001", "second", "0"});
    ASSERT_EQ(form->RecSave(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQContactList")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM ZQDeliveryAddr WHERE ArCode = 'C-001' ORDER BY Code")),
              (QStringList{"D1X", "D2"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Barcode, ActiveStatus FROM ZQArBarCodeMaster ORDER BY Barcode")),
              (QStringList{"885000|1", "885001|0"}));
    EXPECT_EQ(card("LastEditorCode"), QStringLiteral("CLERK_OF_S"));

    // Used by a sales order: not deleted. Then deleted with its side rows (barcodes stay).
    put(QStringLiteral("ZQSaleOrder"), {{"DocNo", "SO1"}, {"ArCode", "C-001"}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-001")), 1);
    ui->Answer(IDOK);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQSaleOrder")), 0);
    ui->Answer(IDYES);
    EXPECT_EQ(form->RecDelete(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQArPriceList")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQDeliveryAddr")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQArBarCodeMaster")), 2);
}

TEST_P(CustomerCardTest, OpenCreditIsRecountedFromTheStoredBalancesOnlyWhenAsked)
{
    put(QStringLiteral("ZQAR"), {{"Code", "C-001"}, {"Name1", "x"}, {"BillAddress", "a"}, {"ActiveStatus", 1},
                                 {"DebtLimit1", 20000.0}, {"DebtLimitBal", 8000.0}, {"DebtAmount", 10000.0},
                                 {"CreditOnHand", 1000.0}, {"ChqOnHand", 1000.0}, {"PRICELEVEL", 1}});
    // The cheque on hand, received by a receipt whose save held its face on the credit.
    put(QStringLiteral("ZQChqIn"), {{"ChqNumber", "H-1"}, {"BankCode", "BBL"}, {"BankBranchCode", "0001"}, {"DocNo", "RE-1"},
                                    {"SaveFrom", 2}, {"Status", 0}, {"ArCode", "C-001"}, {"Amount", 1000.0}});
    put(QStringLiteral("ZQRecMoney"), {{"DocNo", "RE-1"}, {"SaveFrom", 2}, {"PaymentType", 2}, {"RefNo", "H-1"}, {"BankCode", "BBL"},
                                       {"BankBranchCode", "0001"}, {"ArCode", "C-001"}, {"PayAmount", 1000.0},
                                       {"CreditHeld", 1000.0}});
    using C = CARPageMasterCredit;
    const struct {
        const char* name;
        int answer;   // to "UPDATE_LIMIT"; 0: the line is not changed
        double debtMeanwhile;
        const char* expected;
    } cases[] = {
        {"line unchanged keeps the open credit", 0, 10000, "20000|8000"},
        {"line changed, recount refused", IDNO, 10000, "50000|8000"},
        // The recount keeps off the credit only what the customer's papers
        // hold of it, which their clearing or cashing gives back: the cheque
        // on hand that held its 1,000.00 at its receipt's save, not the card
        // slip, which held nothing.
        {"line changed and recounted", IDYES, 10000, "50000|39000"},
        {"recounted from a debt posted meanwhile", IDYES, 15000, "50000|34000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQAR SET DebtLimit1 = 20000, DebtLimitBal = 8000, DebtAmount = 10000")), 0);
        ASSERT_EQ(form->LoadRecord(QStringLiteral("C-001")), 1);
        if (c.answer) {
            type(*form->CreditPage(), C::IDC_LIMIT, QStringLiteral("50,000.00"));
            ZQField(*form->CreditPage(), C::IDC_LIMIT)->SetChanged(true);
            ui->Answer(c.answer);
            form->CreditPage()->CreditLineLeft();
        }
        ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQAR SET DebtAmount = ?"), {c.debtMeanwhile}), 0);
        ASSERT_EQ(form->RecSave(), 1);
        EXPECT_EQ(card("DebtLimit1, DebtLimitBal"), QString::fromLatin1(c.expected));
        // The balances the documents keep are never written back from the card.
        EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C-001'")), c.debtMeanwhile);
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
}

TEST_P(CustomerCardTest, SaveChecksRefuseAnIncompleteCard)
{
    const struct {
        const char* code, * name, * address, * message;
    } cases[] = {{"", "n", "a", "CANNOT_SAVE_NOTDOCNO"}, {"C1", "", "a", "CANNOT_SAVE_NOTARNAME"},
                 {"C1", "n", "", "CANNOT_SAVE_NO_BILL"}};
    for (const auto& c : cases) {
        form->OnRecNew();
        form->SetCode(QString::fromLatin1(c.code));
        type(*form, CARFrmZqArView::IDC_NAME1, QString::fromLatin1(c.name));
        type(*form, CARFrmZqArView::IDC_BILLADDRESS, QString::fromLatin1(c.address));
        ui->Answer(IDOK);
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(ui->LastMessage(), ZQRes(QString::fromLatin1(c.message)));
    }
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 0);
}

TEST_P(CustomerCardTest, AgeFromTheBirthYear)
{
    const struct {
        const char* birthday;
        const char* age;
    } cases[] = {{"01/01/2520", "49"}, {"01/01/1980", "46"}, {"01/01/1890", ""}, {"01/01/2030", "-4"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CARFrmZqArView::AgeOf(QString::fromLatin1(c.birthday), 2026), QString::fromLatin1(c.age)) << c.birthday;
}

TEST_P(CustomerCardTest, QuickSearchAndConditionsTakeHostileTextAsText)
{
    put(QStringLiteral("ZQAR"), {{"Code", "O'NEIL"}, {"Name1", "O'Neil & Sons 50%"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQAR"), {{"Code", "PLAIN"}, {"Name1", "Plain"}, {"ActiveStatus", 1}});
    for (const char* typed : {"?O'", "??'Neil", "??50%"}) {
        form->OnRecNew();
        form->SetCode(QString::fromUtf8(typed));
        form->OnRecFind();
        EXPECT_EQ(form->CurrentKey(), QStringLiteral("O'NEIL")) << typed;
    }
    for (const char* typed : {"?' OR 1=1 --", "??x' UNION SELECT Code FROM ZQAR --", "??_lain"}) {
        form->OnRecNew();
        form->SetCode(QString::fromUtf8(typed));
        ui->Answer(IDOK);
        form->OnRecFind();
        EXPECT_TRUE(form->IsNewRecord()) << typed;
    }
    EXPECT_TRUE(ui->AllAnswersUsed());
    EXPECT_EQ(count(QStringLiteral("ZQAR")), 2);
}

TEST_P(CustomerCardTest, PriceSheetChecksRowsAndFillsTheVatPartner)
{
    form->SetCode(QStringLiteral("C-9"));
    ZQArPriceRows rows;
    CARDlgItemPriceList dlg(&rows);
    dlg.m_masterCode = QStringLiteral("C-9");
    ASSERT_TRUE(dlg.OnInitDialog());
    CBInputListWnd* g = dlg.Grid();
    using D = CARDlgItemPriceList;
    gridRow(g, {"ITEM-1", "", "", "BOX", "1", "10"});
    g->SetData(QStringLiteral("107.00"), D::COL_PRICE1, 0);
    dlg.FillVatPartner(D::COL_PRICE1, 0);
    EXPECT_EQ(g->GetData(D::COL_PRICE1 + 1, 0), QStringLiteral("114.49"));
    g->SetData(QStringLiteral("107.00"), D::COL_PRICE1 + 3, 0);
    dlg.FillVatPartner(D::COL_PRICE1 + 3, 0);
    EXPECT_EQ(g->GetData(D::COL_PRICE1 + 2, 0), QStringLiteral("100.00"));
    // A partner that holds a price is left alone.
    g->SetData(QStringLiteral("200.00"), D::COL_PRICE1, 0);
    dlg.FillVatPartner(D::COL_PRICE1, 0);
    EXPECT_EQ(g->GetData(D::COL_PRICE1 + 1, 0), QStringLiteral("114.49"));
    // A second row from quantity 0 is refused by its number; the list is untouched.
    gridRow(g, {"ITEM-2", "", "", "BOX", "0", "5", "1", "1"});
    ui->Answer(IDOK);
    dlg.OnOK();
    EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("2")));
    EXPECT_TRUE(rows.empty());
    g->SetData(QStringLiteral("1"), D::COL_FROM, 1);
    dlg.OnOK();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ArCode, QStringLiteral("C-9"));
    EXPECT_DOUBLE_EQ(rows[0].PriceAmount[0], 200.0);
    EXPECT_EQ(dlg.Result(), int(D::IDOK_CODE));
}

// The legend under the sheet names the sale type of each of the sixteen
// price columns: the VAT fill pairs each odd column (VAT excluded) with the
// next (VAT included), and prices 9 to 16 are the formulas of prices 1 to 8.
TEST_P(CustomerCardTest, PriceSheetLegendNamesTheSaleTypeOfEachPriceColumn)
{
    ZQArPriceRows rows;
    CARDlgItemPriceList dlg(&rows);
    ASSERT_TRUE(dlg.OnInitDialog());
    const char* const types[] = {"Cash sale, collected, VAT excluded",   "Cash sale, collected, VAT included",
                                 "Cash sale, delivered, VAT excluded",   "Cash sale, delivered, VAT included",
                                 "Credit sale, collected, VAT excluded", "Credit sale, collected, VAT included",
                                 "Credit sale, delivered, VAT excluded", "Credit sale, delivered, VAT included"};
    QStringList amounts{QStringLiteral("Price as an amount")}, formulas{QStringLiteral("Price as a formula")};
    for (int i = 0; i < 8; ++i) {
        amounts << QStringLiteral("%1 = %2").arg(i + 1).arg(QLatin1String(types[i]));
        formulas << QStringLiteral("%1 = %2").arg(i + 9).arg(QLatin1String(types[i]));
    }
    EXPECT_EQ(dlg.AmountLegend().split(QLatin1Char('\n')), amounts);
    EXPECT_EQ(dlg.FormulaLegend().split(QLatin1Char('\n')), formulas);
    // In Thai, as the clerk reads it.
    ZQTexts::Instance().SetResMode(0);
    EXPECT_EQ(CARDlgItemPriceList::SaleTypeOfPrice(1), QStringLiteral("ขายสด รับเอง Vat แยกนอก"));
    EXPECT_EQ(CARDlgItemPriceList::SaleTypeOfPrice(16), QStringLiteral("ขายเชื่อ ส่งให้ Vat รวมใน"));
    ZQTexts::Instance().SetResMode(1);
    EXPECT_TRUE(CARDlgItemPriceList::SaleTypeOfPrice(17).isEmpty());
}

TEST_P(CustomerCardTest, PriceSheetShowsThousandsAndZeroAsADashAndKeepsItsValues)
{
    ZQArPriceRow p;
    p.ItemCode = QStringLiteral("ITEM-1");
    p.UnitCode = QStringLiteral("BOX");
    p.FromQty = 1;
    p.ToQty = 1000;
    p.PriceAmount[0] = 1234.5;
    p.PriceAmount[1] = 1320.92;
    ZQArPriceRows rows{p};
    CARDlgItemPriceList dlg(&rows);
    dlg.m_masterCode = QStringLiteral("C-9");
    ASSERT_TRUE(dlg.OnInitDialog());
    using D = CARDlgItemPriceList;
    CBInputListWnd* g = dlg.Grid();
    EXPECT_EQ(g->GetData(D::COL_TO, 0), QStringLiteral("1,000.00"));
    EXPECT_EQ(g->GetData(D::COL_PRICE1, 0), QStringLiteral("1,234.50"));
    EXPECT_EQ(g->GetData(D::COL_PRICE1 + 2, 0), QStringLiteral("-"));
    dlg.OnOK();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].PriceAmount[0], 1234.5);
    EXPECT_DOUBLE_EQ(rows[0].PriceAmount[2], 0.0);
    EXPECT_DOUBLE_EQ(rows[0].ToQty, 1000.0);
}

TEST_P(CustomerCardTest, AnItemsSheetKeepsARowOfCustomerGroupsAlone)
{
    put(QStringLiteral("ZQAR"), {{"Code", "C-1"}, {"Name1", "First"}, {"ActiveStatus", 1}});
    using D = CARDlgItemPriceList;
    ZQArPriceRows rows;
    D dlg(&rows);
    dlg.m_mode = D::MODE_ITEM;
    dlg.m_masterCode = QStringLiteral("ITEM-1");
    ASSERT_TRUE(dlg.OnInitDialog());
    gridRow(dlg.Grid(), {"", "", "RETAIL,WHOLE", "BOX", "1", "10", "90", "96.30"});
    gridRow(dlg.Grid(), {"C-1", "First", "", "BOX", "1", "10", "80", "85.60"});
    // A row naming neither a customer nor a group is refused.
    gridRow(dlg.Grid(), {"", "", "", "BOX", "1", "10", "70", "74.90"});
    ui->Answer(IDOK);
    dlg.OnOK();
    EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("3")));
    dlg.Grid()->SetData(QStringLiteral("C-1"), D::COL_CODE, 2);
    dlg.OnOK();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ArCode.isEmpty());
    EXPECT_EQ(rows[0].ArGroupCode, QStringLiteral("RETAIL,WHOLE"));
    EXPECT_EQ(rows[0].ItemCode, QStringLiteral("ITEM-1"));
    EXPECT_DOUBLE_EQ(rows[0].PriceAmount[0], 90.0);
    EXPECT_EQ(rows[1].ArCode, QStringLiteral("C-1"));
}

TEST_P(CustomerCardTest, RoutesMayNotRepeat)
{
    CARPageMasterRoute& p = *form->RoutePage();
    auto route = [&](int i) { return ZQField(p, CARPageMasterRoute::kRouteIds[i]); };
    route(1)->SetComboData(QStringLiteral("R1"));
    route(4)->SetComboData(QStringLiteral("R1"));
    EXPECT_TRUE(p.CheckRoutes()); // route 1 empty: nothing is checked
    route(0)->SetComboData(QStringLiteral("R2"));
    route(3)->SetComboData(QStringLiteral("R2"));
    ui->Answer(IDOK);
    EXPECT_FALSE(p.CheckRoutes());
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("REPEATDEFINE")));
    EXPECT_EQ(route(0)->GetComboData(), QStringLiteral("R2"));
    EXPECT_TRUE(route(3)->GetComboData().isEmpty());
}

TEST_P(CustomerCardTest, AddressAndScheduleTexts)
{
    auto parts = [](std::initializer_list<std::pair<int, const char*>> given) {
        QStringList p(CARDlgAddress::kParts, QString());
        for (auto [i, t] : given)
            p[i] = QString::fromUtf8(t);
        return p;
    };
    EXPECT_EQ(CARDlgAddress::Compose(parts({})), QString());
    EXPECT_EQ(CARDlgAddress::Compose(parts({{1, "12"}, {11, "Chiang Mai"}})), QStringLiteral("12 Chiang Mai "));
    EXPECT_EQ(CARDlgAddress::Compose(parts({{13, "50000"}})), QStringLiteral("50000"));
    EXPECT_EQ(CARDlgAddress::Compose(parts({{0, "house"}, {2, "4"}, {13, "1"}})), QStringLiteral("4 1"));
    using B = CARPageMasterBilling;
    EXPECT_EQ(B::Display(B::Weekdays, QStringLiteral("1,9")), ZQRes(QStringLiteral("MONDAY")) + QStringLiteral(","));
    EXPECT_EQ(B::Display(B::MonthDays, QStringLiteral("10,25")), ZQRes(QStringLiteral("EVERY_DATE")) + QStringLiteral(" 10,25"));
    EXPECT_EQ(B::Display(B::Weeks, QString()), QString());
    EXPECT_EQ(B::FromChoice({1, 3}), QStringLiteral("2,4"));
    EXPECT_EQ(B::FromChoice({}), QString());
}

TEST_P(CustomerCardTest, UnitListOffersTheItemsOwnUnits)
{
    for (const char* u : {"PCS", "PACK", "KG"})
        put(QStringLiteral("ZQItemUnit"), {{"Code", u}, {"Name", u}});
    put(QStringLiteral("ZQItem"), {{"Code", "ONE"}, {"Name1", "single"}, {"DefStkUnitCode", "KG"}, {"UnitType", 0}});
    put(QStringLiteral("ZQItem"), {{"Code", "MANY'S"}, {"Name1", "several"}, {"DefStkUnitCode", "PCS"}, {"UnitType", 1}});
    for (const char* u : {"PCS", "BOX"})
        put(QStringLiteral("ZQStkPacking"), {{"ItemCode", "MANY'S"}, {"UnitCode", u}});
    ZQArPriceRows sheet;
    CARDlgItemPriceList dlg(&sheet);
    dlg.OnInitDialog();
    const struct {
        const char* item;
        QStringList units;
    } cases[] = {{"ONE", {"KG"}}, {"MANY'S", {"BOX", "PCS"}}};
    for (const auto& c : cases) {
        ZQNarrowUnitList(dlg.Grid(), db(), QString::fromLatin1(c.item));
        EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM ZQItemUnit WHERE %1 ORDER BY Code").arg(dlg.Grid()->GetComboFilter())),
                  c.units)
            << c.item;
    }
}

TEST_P(CustomerCardTest, PageKeysMoveBetweenThePages)
{
    using V = CARFrmZqArView;
    checkKeys(form->Tabs(), {
        {"Enter on the age: the details", form.get(), V::IDC_AGE, nullptr, Qt::Key_Return, Qt::NoModifier, V::PAGE_CONTACT, V::PAGE_DETAIL},
        {"Down on the age: the details", form.get(), V::IDC_AGE, nullptr, Qt::Key_Down, Qt::NoModifier, V::PAGE_ROUTE, V::PAGE_DETAIL},
        {"Up on the age stays", form.get(), V::IDC_AGE, nullptr, Qt::Key_Up, Qt::NoModifier, V::PAGE_ROUTE, V::PAGE_ROUTE},
        {"Enter in the authorised amount: the collectors", form->DetailPage(), CARPageMasterDetail::IDC_AUTHORIZE, nullptr,
         Qt::Key_Return, Qt::NoModifier, V::PAGE_DETAIL, V::PAGE_COLLECTOR},
        {"Enter in the tax rate: the contacts", form->CreditPage(), CARPageMasterCredit::IDC_TAXRATE, nullptr,
         Qt::Key_Return, Qt::NoModifier, V::PAGE_CREDIT, V::PAGE_CONTACT},
        {"F5 on the credit page: the collectors", nullptr, 0, form->CreditPage(), Qt::Key_F5, Qt::NoModifier, V::PAGE_CREDIT,
         V::PAGE_COLLECTOR},
        {"F6 on the routes: the details", nullptr, 0, form->RoutePage(), Qt::Key_F6, Qt::NoModifier, V::PAGE_ROUTE, V::PAGE_DETAIL},
        {"Enter on the group box stays on the credit page", form->CreditPage(), CARPageMasterCredit::IDC_USEGROUP, nullptr,
         Qt::Key_Return, Qt::NoModifier, V::PAGE_CREDIT, V::PAGE_CREDIT},
    });

    // Enter on the group box: on to the credit group only when the box is ticked.
    form->show();
    QApplication::setActiveWindow(form.get());
    form->Tabs()->setCurrentIndex(V::PAGE_CREDIT);
    CARPageMasterCredit& credit = *form->CreditPage();
    auto* box = credit.GetDlgItemT<QCheckBox>(CARPageMasterCredit::IDC_USEGROUP);
    ASSERT_NE(box, nullptr);
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        box->setChecked(ticked);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->isChecked(), ticked);
        QWidget* group = credit.GetDlgItem(CARPageMasterCredit::IDC_CREDITGROUP);
        const bool onGroup = QApplication::focusWidget() && (QApplication::focusWidget() == group
                                                             || group->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(onGroup, ticked);
    }

    // A page of rows starts on its first cell.
    form->Tabs()->setCurrentIndex(V::PAGE_DELIVERY);
    CBInputListWnd* places = form->DeliveryPage()->Grid();
    EXPECT_EQ(QApplication::focusWidget(), places);
    EXPECT_EQ(places->GetSelectRow(), 0);
    EXPECT_EQ(places->GetSelectCol(), 0);
}

TEST_P(CustomerCardTest, TheBillingProvinceIsTheGroupOnlyWhenItIsAGroupsCode)
{
    put(QStringLiteral("ZQARGroup"), {{"Code", "Chiang Mai"}, {"Name", "Northern customers"}});
    using D = CARPageMasterDetail;
    const struct {
        const char* name;
        const char* province;
        const char* expectedGroup; // the group chosen before was RETAIL
    } cases[] = {
        {"a province that is a group's code", "Chiang Mai", "Chiang Mai"},
        {"a province that is no group's code keeps the group", "Bangkok", "RETAIL"},
        {"no province keeps the group", "", "RETAIL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->OnRecNew();
        form->SetCode(QStringLiteral("C-1"));
        ZQField(*form->DetailPage(), D::IDC_GROUP)->SetComboData(QStringLiteral("RETAIL"));
        const QString province = QString::fromUtf8(c.province);
        ui->AnswerModal([province](QDialog* d) {
            auto* dlg = static_cast<CARDlgAddress*>(d);
            dlg->SetDlgItemText(1199, QStringLiteral("7"));
            dlg->SetDlgItemText(1203, province);
            dlg->OnOK();
            return dlg->Result();
        });
        ASSERT_TRUE(form->EditBillAddress());
        EXPECT_EQ(ZQField(*form->DetailPage(), D::IDC_GROUP)->GetComboData(), QString::fromUtf8(c.expectedGroup));
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
}

TEST_P(CustomerCardTest, ANewCardStartsWithTheCompanysTaxTypeAndRate)
{
    if (count(QStringLiteral("ZQConfigurations")) == 0)
        put(QStringLiteral("ZQConfigurations"), {{"CompanyName", "Test"}});
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 2, DefaultTaxRate = 10")), 0);
    ZQApp().ReadCompanySettings();
    ZQApp().IsChristianYear = 1;
    ZQApp().CreditCheckMode = 1;
    EXPECT_EQ(ZQApp().DefaultTaxType, 2);
    form->OnRecNew();
    using C = CARPageMasterCredit;
    EXPECT_EQ(ZQField(*form->CreditPage(), C::IDC_TAXTYPE)->GetComboIndex(), 2);
    form->SetCode(QStringLiteral("C-001"));
    type(*form, CARFrmZqArView::IDC_NAME1, QStringLiteral("New"));
    type(*form, CARFrmZqArView::IDC_BILLADDRESS, QStringLiteral("Somewhere"));
    ASSERT_EQ(form->RecSave(), 1) << ui->LastMessage().toStdString();
    EXPECT_EQ(card("TaxType, DefaultTaxRate"), QStringLiteral("2|10"));
    ZQApp().DefaultTaxType = 0;
    ZQApp().TaxRate = 7.0;
}

TEST_P(CustomerCardTest, ANewBarcodeIsShownActiveUnlessSetOtherwise)
{
    form->SetCode(QStringLiteral("C-001"));
    type(*form, CARFrmZqArView::IDC_NAME1, QStringLiteral("Barcodes"));
    type(*form, CARFrmZqArView::IDC_BILLADDRESS, QStringLiteral("Somewhere"));
    using B = CARPageMasterBarcode;
    CBInputListWnd* g = form->BarcodePage()->Grid();
    ZQFormDriver::TypeCell(g, B::COL_BARCODE, 0, QStringLiteral("885002"));
    EXPECT_EQ(g->GetData(B::COL_ACTIVE, 0), QStringLiteral("1"));
    // Set inactive by the clerk: left as chosen when the name is typed after.
    g->SetData(QStringLiteral("0"), B::COL_ACTIVE, 0);
    ZQFormDriver::TypeCell(g, B::COL_NAME, 0, QStringLiteral("tag"));
    EXPECT_EQ(g->GetData(B::COL_ACTIVE, 0), QStringLiteral("0"));
    ZQFormDriver::TypeCell(g, B::COL_BARCODE, 1, QStringLiteral("885003"));
    EXPECT_EQ(g->GetData(B::COL_ACTIVE, 1), QStringLiteral("1"));
    ASSERT_EQ(form->RecSave(), 1) << ui->LastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Barcode, ActiveStatus FROM ZQArBarCodeMaster ORDER BY Barcode")),
              (QStringList{"885002|0", "885003|1"}));
}

TEST_P(CustomerCardTest, SearchConditionsNarrowTheNavigationUntilTheNextFind)
{
    put(QStringLiteral("ZQARGroup"), {{"Code", "WHOLE"}, {"Name", "Wholesale"}});
    for (const char* code : {"A1", "B1", "C1", "D1"})
        put(QStringLiteral("ZQAR"), {{"Code", code}, {"Name1", code}, {"BillAddress", "x"}, {"ActiveStatus", 1},
                                     {"PersonType", 0}, {"GroupCode", code[0] == 'A' || code[0] == 'C' ? "RETAIL" : "WHOLE"}});
    using D = CDlgMasterCondition;
    auto answer = [this](const char* group, int typeFrom) {
        ui->AnswerModal([group, typeFrom](QDialog* d) {
            auto* dlg = static_cast<D*>(d);
            dlg->Field(D::IDC_GROUP_FROM)->SetComboData(QString::fromLatin1(group));
            dlg->Field(D::IDC_TYPE_FROM)->SetComboData(typeFrom);
            dlg->OnOK();
            return dlg->Result();
        });
    };
    // Shift+F4: the retail customers, the first one shown.
    answer("RETAIL", 0);
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("A1"));
    EXPECT_TRUE(form->IsNarrowed());
    form->OnRecNext();
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("C1"));
    form->OnRecNext();
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("C1"));
    // Conditions that choose no customer change nothing.
    answer("WHOLE", 1);
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("C1"));
    form->OnRecPrev();
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("A1"));
    // A quick search looks through every customer, and so does the navigation after it.
    form->SetCode(QStringLiteral("?B1"));
    form->OnRecFind();
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("B1"));
    EXPECT_FALSE(form->IsNarrowed());
    form->OnRecNext();
    form->OnRecNext();
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("D1"));
    EXPECT_TRUE(ui->AllAnswersUsed());
}

TEST_P(CustomerCardTest, ACodeChangeTakesThePriceSheetAndTheBarcodesAlong)
{
    put(QStringLiteral("ZQAR"), {{"Code", "C-OLD"}, {"Name1", "Old"}, {"BillAddress", "x"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQArPriceList"), {{"ItemCode", "ITEM-1"}, {"ArCode", "C-OLD"}, {"UnitCode", "BOX"}, {"FromQty", 1.0},
                                          {"ToQty", 10.0}, {"PriceAmount1", 100.0}, {"PriceAmount2", 107.0}});
    put(QStringLiteral("ZQArBarCodeMaster"), {{"Barcode", "885000"}, {"ArCode", "C-OLD"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQDeliveryAddr"), {{"ArCode", "C-OLD"}, {"Code", "D1"}, {"DefaultStatus", 1}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-OLD")), 1);
    answerCodeChange(0, QStringLiteral("C-NEW"), {"ZQAR,Code", "ZQDeliveryAddr,ArCode", "ZQContactList,ParentCode"});
    form->ChangeCode();
    EXPECT_TRUE(ui->AllAnswersUsed());
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("C-NEW"));
    ASSERT_EQ(form->PriceSheet().size(), 1u);
    EXPECT_EQ(form->BarcodePage()->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form->DeliveryPage()->Grid()->GetRecordCount(), 1);
    // Saved again under the new code, nothing is left under the old one.
    ASSERT_EQ(form->RecSave(), 1) << ui->LastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ArCode, PriceAmount1 FROM ZQArPriceList")), QStringList{"C-NEW|100"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ArCode, Barcode FROM ZQArBarCodeMaster")), QStringList{"C-NEW|885000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ArCode, Code FROM ZQDeliveryAddr")), QStringList{"C-NEW|D1"});
}

ZQ_INSTANTIATE_DB_TEST(CustomerCardTest);
