// The supplier card driven as a clerk drives it: every page typed, saved,
// reopened, changed and deleted; balances kept by the documents survive a
// save; a failed save leaves nothing; hostile text in the finds is taken as text.

#include "CAPFrmApMasterView.h"
#include "CAPPageMasterBank.h"
#include "CAPPageMasterCredit.h"
#include "CAPPageMasterDetail.h"
#include "CAPPageMasterItem.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "ZQContactPage.h"
#include "ZQPartnerOptions.h"
#include "PartnersKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

class SupplierCardTest : public PartnersKeysTest {
protected:
    void SetUp() override
    {
        PartnersKeysTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        put(QStringLiteral("ZQApGroup"), {{"Code", "G1"}, {"Name", "Group one"}});
        put(QStringLiteral("ZQApType"), {{"Code", "T1"}, {"Name", "Type one"}});
        put(QStringLiteral("ZQChartOfAccount"), {{"Code", "2100-01"}, {"Name1", "Payables"}});
        put(QStringLiteral("ZQBank"), {{"Code", "KB"}, {"Name", "Bank"}});
        put(QStringLiteral("ZQItemUnit"), {{"Code", "PCS"}, {"Name", "Piece"}});
        form = std::make_unique<CAPFrmApMasterView>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        PartnersKeysTest::TearDown();
    }
    // A supplier with every page filled, as a clerk types it.
    void typeSupplier()
    {
        using V = CAPFrmApMasterView;
        CAPFrmApMasterView& f = *form;
        f.SetCode(QStringLiteral("S-001"));
        type(f, V::IDC_NAME1, QStringLiteral("บริษัท ทดสอบ จำกัด"));
        type(f, V::IDC_NAME2, QStringLiteral("Test Co., Ltd."));
        type(f, V::IDC_ADDRESS, QStringLiteral("1 Road\nBangkok"));
        ZQField(f, V::IDC_TYPE)->SetComboData(QStringLiteral("T1"));
        ZQField(f, V::IDC_GROUP)->SetComboData(QStringLiteral("G1"));
        using D = CAPPageMasterDetail;
        CAPPageMasterDetail& d = *f.DetailPage();
        type(d, D::IDC_TAXNO, QStringLiteral("0105551234567"));
        ZQField(d, D::IDC_PERSON_TYPE)->SetComboData(1);
        type(d, D::IDC_IDCARD, QStringLiteral("3100"));
        type(d, D::IDC_USERGROUP, QStringLiteral("U1,U2"));
        type(d, D::IDC_TEL, QStringLiteral("02-1"));
        type(d, D::IDC_FAX, QStringLiteral("02-2"));
        type(d, D::IDC_DESCGROUP, QStringLiteral("3"));
        type(d, D::IDC_LEADTIME, QStringLiteral("7"));
        type(d, D::IDC_EMAIL, QStringLiteral("a@b.c"));
        type(d, D::IDC_TRANSPORT, QStringLiteral("by truck"));
        type(d, D::IDC_STATEMENT, QStringLiteral("monthly"));
        type(d, D::IDC_PAYMENT, QStringLiteral("cheque"));
        using C = CAPPageMasterCredit;
        CAPPageMasterCredit& c = *f.CreditPage();
        type(c, C::IDC_LAST_CONTACT, QStringLiteral("2026/01/15"));
        type(c, C::IDC_LAST_PAY, QStringLiteral("2026/02/01"));
        type(c, C::IDC_DETAIL_DISC, QStringLiteral("5%"));
        type(c, C::IDC_BILL_DISC, QStringLiteral("2%+10"));
        type(c, C::IDC_CASH_DISC, QStringLiteral("1%"));
        type(c, C::IDC_ACCOUNT, QStringLiteral("2100-01"));
        type(c, C::IDC_WTAX, QStringLiteral("3"));
        type(c, C::IDC_CREDIT_DAY, QStringLiteral("30"));
        type(c, C::IDC_LIMIT, QStringLiteral("100,000.00"));
        type(c, C::IDC_TAXRATE, QStringLiteral("7.00"));
        CBInputListWnd* contacts = f.ContactPage()->Grid();
        gridRow(contacts, {"K1", "TRUE", "Somchai", "addr 1", "buyer", "purchase", "081"});
        gridRow(contacts, {"K2", "FALSE", "Somsri", "addr 2", "clerk", "accounts", "082"});
        gridRow(contacts, {"", "FALSE", "no code", "", "", "", ""});
        gridRow(f.BankPage()->Grid(), {"123-4-56789-0", "Test Co.", "KB", ""});
        gridRow(f.ItemPage()->Grid(), {"ITEM-1", "PCS", "3", "12.50", "volume", "net 30", "1", "2026/03/01",
                                       "2026/03/31", "11.00", "SUP-1", "Their name"});
        gridRow(f.ItemPage()->Grid(), {"", "PCS", "1"});
    }
    QString card(const char* columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM ZQAP WHERE Code = 'S-001'").arg(QString::fromLatin1(columns))).value(0);
    }
    std::unique_ptr<CAPFrmApMasterView> form;
};

TEST_P(SupplierCardTest, EveryPageIsSavedReopenedEqualChangedAndDeleted)
{
    typeSupplier();
    ASSERT_EQ(form->RecSave(), 1) << ui->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(card("Name1, Name2, Address, TypeCode, GroupCode, ActiveStatus, TaxNo, PersonType, IDCardNo, UserGroup"),
              QStringLiteral("บริษัท ทดสอบ จำกัด|Test Co., Ltd.|1 Road\nBangkok|T1|G1|1|0105551234567|1|3100|U1,U2"));
    EXPECT_EQ(card("Telephone, Fax, ItemDescGroup, LeadTime, EmailAddress, TransportRemark, StatementRemark, PaymentRemark"),
              QStringLiteral("02-1|02-2|3|7|a@b.c|by truck|monthly|cheque"));
    EXPECT_EQ(card("LastContactDate, LastPayDate, DetailDiscount, Discount, CASHDISCOUNT, AccountCode, DefaultWTaxCash, "
                   "CreditDay, DebtLimit, DefaultTaxRate, DefContactCode, CreatorCode, LastEditorCode"),
              QStringLiteral("2026/01/15|2026/02/01|5%|2%+10|1%|2100-01|3|30|100000|7|K1|CLERK_OF_S|"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, DefaultStatus, Name, PersonPosition, MyJob, Telephone FROM ZQContactList "
                                  "WHERE ParentCode = 'S-001' AND MyType = 1 ORDER BY Code")),
              (QStringList{"K1|1|Somchai|buyer|purchase|081", "K2|0|Somsri|clerk|accounts|082"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BookNo, Name, BankCode FROM ZQApBankBook WHERE ApCode = 'S-001'")),
              QStringList{"123-4-56789-0|Test Co.|KB"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, UnitCode, TransportTime, BuyPrice, PriorityIndex, ProStartDate, "
                                  "ProStopDate, ProBuyPrice, ItemCodeSupplier FROM ZQItemSupplier WHERE ApCode = 'S-001'")),
              QStringList{"ITEM-1|PCS|3|12.5|1|2026/03/01|2026/03/31|11|SUP-1"});
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = 'S-001' AND ActionType = 0")), 1);

    // Reopened: the card shows what was typed.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-001")), 1);
    EXPECT_FALSE(form->CodeField()->isEnabled());
    EXPECT_EQ(form->GetDlgItemText(CAPFrmApMasterView::IDC_NAME2), QStringLiteral("Test Co., Ltd."));
    EXPECT_EQ(ZQField(*form->DetailPage(), CAPPageMasterDetail::IDC_PERSON_TYPE)->GetComboIndex(), 1);
    EXPECT_EQ(ZQField(*form->CreditPage(), CAPPageMasterCredit::IDC_LIMIT)->GetDouble(), 100000.0);
    // Shown in the year of the screen's era; the same date as stored.
    EXPECT_EQ(ZQNormalizeDate(form->CreditPage()->GetDlgItemText(CAPPageMasterCredit::IDC_LAST_PAY)),
              QStringLiteral("2026/02/01"));
    EXPECT_EQ(form->ContactPage()->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->ContactPage()->DefaultContact(), QStringLiteral("K1"));
    EXPECT_EQ(form->BankPage()->Grid()->GetComboData(CAPPageMasterBank::COL_BANK, 0), QStringLiteral("KB"));
    EXPECT_EQ(form->ItemPage()->Grid()->GetData(CAPPageMasterItem::COL_SUPPNAME, 0), QStringLiteral("Their name"));

    // Changed: a new name, the second contact removed, the first renamed.
    type(*form, CAPFrmApMasterView::IDC_NAME1, QStringLiteral("New name"));
    CBInputListWnd* contacts = form->ContactPage()->Grid();
    contacts->SetData(QString(), CZQContactPage::COL_CODE, 1);
    contacts->SetData(QStringLiteral("K1B"), CZQContactPage::COL_CODE, 0);
    ASSERT_EQ(form->RecSave(), 1);
    EXPECT_EQ(card("Name1, CreatorCode, LastEditorCode"), QStringLiteral("New name|CLERK_OF_S|CLERK_OF_S"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM ZQContactList WHERE ParentCode = 'S-001' AND MyType = 1")),
              QStringList{"K1B"});

    // A supplier used by a purchase order cannot be deleted.
    put(QStringLiteral("ZQPurchaseOrder"), {{"DocNo", "PO1"}, {"ApCode", "S-001"}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-001")), 1);
    ui->Answer(IDOK);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 1);
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPurchaseOrder")), 0);

    // No to the question keeps it; Yes deletes the card and its contacts, not its bank accounts.
    ui->Answer(IDNO);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-001")), 1);
    ui->Answer(IDYES);
    EXPECT_EQ(form->RecDelete(), 1);
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQContactList")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQApBankBook")), 1);
}

TEST_P(SupplierCardTest, DocumentsUsingASupplierEachStopItsDeletion)
{
    for (const char* table : {"ZQAPInvoice", "ZQStkRefund", "ZQDebitNote2", "ZQApInvBalance", "ZQApOtherDebt",
                              "ZQPurchaseOrder"}) {
        SCOPED_TRACE(table);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQAP")), 0);
        put(QStringLiteral("ZQAP"), {{"Code", "USED"}, {"Name1", "used"}, {"ActiveStatus", 1}});
        put(QString::fromLatin1(table), {{"DocNo", "D1"}, {"ApCode", "USED"}});
        ASSERT_EQ(form->LoadRecord(QStringLiteral("USED")), 1);
        ui->Answer(IDOK);
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
        EXPECT_EQ(count(QStringLiteral("ZQAP")), 1);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table))), 0);
    }
}

TEST_P(SupplierCardTest, BalancesKeptByDocumentsSurviveASaveOfTheCard)
{
    typeSupplier();
    ASSERT_EQ(form->RecSave(), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-001")), 1);
    // A payment posted while the card is open.
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQAP SET DebtAmount = 4321.5, ChqOnHand = 100, ChqReturn = 7, "
                                          "EarnestAmount = 9 WHERE Code = 'S-001'")),
              1);
    type(*form, CAPFrmApMasterView::IDC_NAME1, QStringLiteral("Edited"));
    ASSERT_EQ(form->RecSave(), 1);
    EXPECT_EQ(card("Name1, DebtAmount, ChqOnHand, ChqReturn, EarnestAmount"), QStringLiteral("Edited|4321.5|100|7|9"));
}

TEST_P(SupplierCardTest, AFailedSaveLeavesNothingAndKeepsTheCard)
{
    typeSupplier();
    // The bank accounts cannot be written: the whole card must not be either.
    ASSERT_GE(db().Execute(QStringLiteral("DROP TABLE ZQApBankBook")), 0);
    for (int i = 0; i < 3; ++i)
        ui->Answer(IDOK); // the failed statement and the save's refusal
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQContactList")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQItemSupplier")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = 'S-001'")), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_EQ(form->Code(), QStringLiteral("S-001"));
    EXPECT_EQ(form->GetDlgItemText(CAPFrmApMasterView::IDC_NAME2), QStringLiteral("Test Co., Ltd."));
}

TEST_P(SupplierCardTest, SaveChecksRefuseWithoutCodeAndForAUsedCode)
{
    ui->Answer(IDOK);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_NOTAPCODE")));
    put(QStringLiteral("ZQAP"), {{"Code", "TAKEN"}, {"Name1", "x"}});
    form->SetCode(QStringLiteral("TAKEN"));
    ui->Answer(IDNO);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(form->Code().isEmpty());
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 1);
    // A code of 25 characters is cut to 20 when the field is left.
    form->SetCode(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    ui->Answer(IDOK);
    form->CheckCodeLength();
    EXPECT_EQ(form->Code(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

TEST_P(SupplierCardTest, QuickSearchTakesHostileTextAsText)
{
    put(QStringLiteral("ZQAP"), {{"Code", "A100"}, {"Name1", "Alpha 100% Co"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQAP"), {{"Code", "A_20"}, {"Name1", "O'Brien Trading"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQAP"), {{"Code", "B300"}, {"Name1", "Beta"}, {"ActiveStatus", 0}});
    const struct {
        const char* typed;
        const char* found; // "" none
    } cases[] = {
        {"?A1", "A100"},          {"??100%", "A100"},       {"??O'Brien", "A_20"},  {"?A_", "A_20"},
        {"??%", "A100"},          {"?B", ""},               {"??Beta", ""},         {"?' OR '1'='1", ""},
        {"??'; DROP TABLE ZQAP; --", ""}, {"?%", ""},       {"?\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->OnRecNew();
        form->SetCode(QString::fromUtf8(c.typed));
        if (!*c.found)
            ui->Answer(IDOK);
        form->OnRecFind();
        EXPECT_EQ(form->IsNewRecord() ? QString() : form->CurrentKey(), QString::fromLatin1(c.found));
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
    EXPECT_EQ(count(QStringLiteral("ZQAP")), 3);
}

TEST_P(SupplierCardTest, PageKeysMoveBetweenThePagesAndBackToTheHeader)
{
    using V = CAPFrmApMasterView;
    CZQMasterPage* detail = form->DetailPage();
    CZQMasterPage* credit = form->CreditPage();
    CZQMasterPage* contact = form->ContactPage();
    checkKeys(form->Tabs(), {
        {"Ctrl+Enter in the payment terms: the credit page", detail, CAPPageMasterDetail::IDC_PAYMENT, nullptr,
         Qt::Key_Return, Qt::ControlModifier, V::PAGE_DETAIL, V::PAGE_CREDIT},
        {"Enter in the payment terms is a new line", detail, CAPPageMasterDetail::IDC_PAYMENT, nullptr, Qt::Key_Return,
         Qt::NoModifier, V::PAGE_DETAIL, V::PAGE_DETAIL},
        {"Ctrl+Enter in the address: the first page", form.get(), V::IDC_ADDRESS, nullptr, Qt::Key_Return,
         Qt::ControlModifier, V::PAGE_BANK, V::PAGE_DETAIL},
        {"Enter in the tax rate: the contacts", credit, CAPPageMasterCredit::IDC_TAXRATE, nullptr, Qt::Key_Return,
         Qt::NoModifier, V::PAGE_CREDIT, V::PAGE_CONTACT},
        {"Ctrl+Enter in the tax rate stays", credit, CAPPageMasterCredit::IDC_TAXRATE, nullptr, Qt::Key_Return,
         Qt::ControlModifier, V::PAGE_CREDIT, V::PAGE_CREDIT},
        {"F6 on the details: the credit page", nullptr, 0, detail, Qt::Key_F6, Qt::NoModifier, V::PAGE_DETAIL, V::PAGE_CREDIT},
        {"F5 on the contacts: the credit page", nullptr, 0, contact, Qt::Key_F5, Qt::NoModifier, V::PAGE_CONTACT,
         V::PAGE_CREDIT},
        {"F6 on the contacts: the first page", nullptr, 0, contact, Qt::Key_F6, Qt::NoModifier, V::PAGE_CONTACT,
         V::PAGE_DETAIL},
        {"Ctrl+F6 passes on", nullptr, 0, contact, Qt::Key_F6, Qt::ControlModifier, V::PAGE_CONTACT, V::PAGE_CONTACT},
    });
    // Enter in a field of several lines still makes a new line when it does not move on.
    auto* terms = form->DetailPage()->GetDlgItemT<QPlainTextEdit>(CAPPageMasterDetail::IDC_PAYMENT);
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->toPlainText().contains(QLatin1Char('\n')));
}

TEST_P(SupplierCardTest, ANaturalPersonPaysNoTaxWhileTheOptionIsOn)
{
    ZQPartnerOptions& o = ZQPartnerOptions::Get();
    const ZQPartnerOptions saved = o;
    const struct {
        const char* name;
        bool option;
        int personType; // chosen by the clerk
        const char* typedRate;
        const char* refusal; // "" saved
        const char* storedRate;
    } cases[] = {
        {"natural person, option on", true, 0, "7.00", "", "0"},
        {"juristic person, option on", true, 1, "7.00", "", "7"},
        {"natural person, option off", false, 0, "7.00", "", "7"},
        {"juristic person without a rate, option on", true, 1, "0", "TAXRATE_NOT_GIVEN", ""},
        {"juristic person without a rate, option off", false, 1, "0", "", "0"},
    };
    using D = CAPPageMasterDetail;
    using C = CAPPageMasterCredit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o.taxAndAmount = c.option;
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQAP")), 0);
        form->OnRecNew();
        form->SetCode(QStringLiteral("S-001"));
        type(*form, CAPFrmApMasterView::IDC_NAME1, QStringLiteral("Supplier"));
        // The clerk types the rate, then chooses the person type in its list.
        type(*form->CreditPage(), C::IDC_TAXRATE, QString::fromLatin1(c.typedRate));
        auto* list = ZQField(*form->DetailPage(), D::IDC_PERSON_TYPE)->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        ZQField(*form->DetailPage(), D::IDC_PERSON_TYPE)->SetComboData(1 - c.personType);
        QTest::keyClick(list, c.personType == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(ZQField(*form->DetailPage(), D::IDC_PERSON_TYPE)->GetComboIndex(), c.personType);
        if (c.option && c.personType == 0)
            EXPECT_EQ(ZQFieldNumber(*form->CreditPage(), C::IDC_TAXRATE), 0.0);
        if (*c.refusal) {
            ui->Answer(IDOK);
            EXPECT_EQ(form->RecSave(), 0);
            EXPECT_EQ(ui->LastMessage(), ZQRes(QString::fromLatin1(c.refusal)));
            EXPECT_EQ(count(QStringLiteral("ZQAP")), 0);
            continue;
        }
        ASSERT_EQ(form->RecSave(), 1) << ui->LastMessage().toStdString();
        EXPECT_EQ(card("DefaultTaxRate, PersonType"), QStringLiteral("%1|%2").arg(QString::fromLatin1(c.storedRate)).arg(c.personType));
        // Reopened, a natural person shows no rate while the option is on, whatever is stored.
        ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQAP SET DefaultTaxRate = 7")), 0);
        ASSERT_EQ(form->LoadRecord(QStringLiteral("S-001")), 1);
        EXPECT_EQ(ZQFieldNumber(*form->CreditPage(), C::IDC_TAXRATE), c.option && c.personType == 0 ? 0.0 : 7.0);
    }
    o = saved;
}

TEST_P(SupplierCardTest, ACodeChangeTakesTheBankAccountsAlong)
{
    put(QStringLiteral("ZQAP"), {{"Code", "S-OLD"}, {"Name1", "Old"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQApBankBook"), {{"ApCode", "S-OLD"}, {"BookNo", "123-4"}, {"Name", "Their account"}});
    put(QStringLiteral("ZQItemSupplier"), {{"ApCode", "S-OLD"}, {"ItemCode", "ITEM-1"}, {"UnitCode", "PCS"}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-OLD")), 1);
    answerCodeChange(1, QStringLiteral("S-NEW"), {"ZQAP,Code", "ZQItemSupplier,ApCode", "ZQContactList,ParentCode"});
    form->ChangeCode();
    EXPECT_TRUE(ui->AllAnswersUsed());
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("S-NEW"));
    EXPECT_EQ(form->BankPage()->Grid()->GetRecordCount(), 1);
    ASSERT_EQ(form->RecSave(), 1) << ui->LastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ApCode, BookNo FROM ZQApBankBook")), QStringList{"S-NEW|123-4"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ApCode, ItemCode FROM ZQItemSupplier")), QStringList{"S-NEW|ITEM-1"});
}

ZQ_INSTANTIATE_DB_TEST(SupplierCardTest);
