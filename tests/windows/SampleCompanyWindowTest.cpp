// A company as a newcomer starts one: made through the creation dialog from
// the main window, it numbers, finds and prints every document type at once;
// given the sample, the sample's documents are saved through the forms of the
// main window and every balance they move agrees with its rebuild.

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBRunningEdit.h"
#include "CCreateDataSource.h"
#include "CDlgUserLogin.h"
#include "ZQCompanySettingsCheck.h"
#include "ZQLocalDb.h"
#include "ZQSampleData.h"
#include "ZQSampleDocuments.h"
#include "ZQStockEngine.h"
#include "ZQRegistry.h"
#include "ZQTestProgram.h"
#include "ZQWindowTest.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>

namespace {

// The year and month a number of today carries: "6912" for December 2569.
QString thisMonth()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("%1%2").arg((today.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0'));
}

class NewCompanyWindows : public ZQWindowTest {
protected:
    // The creation dialog answered with a company of the name, on the test
    // server's database given when one is, else in a file of its own; what
    // is to be done while the dialog is open, first.
    void answerCreation(const char* name, const ZQConnParams& pg, const QString& database,
                        const std::function<void()>& meanwhile = {}, const QString& file = {})
    {
        ZQQueueNewCompany(ui(), QString::fromLatin1(name), pg, database, meanwhile, file);
    }

    // The connection of a company of the list, on the test server's user.
    bool connectListed(CQDataSource& company, const QString& name, const ZQConnParams& pg)
    {
        CQRowset rs(app().UsersDatabase());
        if (!rs.Open(QStringLiteral("SELECT SERVER_DSN, DATABASE_NAME, PROVIDER FROM DBCONNECTION WHERE COMPANY_NAME = ?"), {name})
            || rs.IsEOF())
            return false;
        const ZQCompanyConnection c{rs.GetFieldValue(1), rs.GetFieldValue(2), name, rs.GetFieldValue(3)};
        return company.Connect(ZQCompanyConnectionString(c, pg.user, pg.password)) != 0;
    }
};

// The company with the sample imported, its options the sample's.
class SampleDocumentsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { importSample(db); }
};

// The same company, its stock kept perpetually with the template's formats
// of that method.
class PerpetualSampleWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        importSample(db);
        if (!HasFatalFailure())
            KeepStockPerpetually(db);
    }
};

} // namespace

TEST_P(NewCompanyWindows, ACompanyOfTheCreationDialogNumbersFindsAndPrintsEveryDocumentType)
{
    // The server company goes into an empty database of the test's own.
    ZQConnParams pg;
    QString database;
    if (isPg()) {
        ASSERT_TRUE(ZQTestPgParams(pg));
        QString err;
        ASSERT_TRUE(ZQTestMakePgDatabase(database, &err)) << err.toStdString();
    }
    answerCreation("Beta Trading", pg, database);
    open(CCreateDataSource::IDD);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();

    CQDataSource beta;
    {
        CQRowset rs(app().UsersDatabase());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT SERVER_DSN, DATABASE_NAME, PROVIDER FROM DBCONNECTION WHERE COMPANY_NAME = ?"),
                            {QStringLiteral("Beta Trading")}));
        ASSERT_FALSE(rs.IsEOF()) << "the new company is not listed: " << told();
        const ZQCompanyConnection c{rs.GetFieldValue(1), rs.GetFieldValue(2), QStringLiteral("Beta Trading"), rs.GetFieldValue(3)};
        ASSERT_TRUE(beta.Connect(ZQCompanyConnectionString(c, pg.user, pg.password))) << beta.GetLastError().toStdString();
    }
    {
        CQRowset rs(beta);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")));
        EXPECT_EQ(rs.GetFieldValue(1), QStringLiteral("Beta Trading"));
    }
    ZQExpectEveryKeyResolves(beta, "the new company");
    beta.Disconnect();
    if (!database.isEmpty()) {
        QString err;
        EXPECT_TRUE(ZQTestDropPgDatabase(database, &err)) << err.toStdString();
    }
}

// A second workstation, or a company restored from its backup: "New company"
// on a database or file that already holds a company asks, and adds it to the
// list as it is instead of making it again over its data.
TEST_P(NewCompanyWindows, ACompanyAlreadyThereIsAddedToTheListAsItIsNotMadeAgain)
{
    ZQConnParams pg;
    QString database, err;
    const QString file = tempDir() + QStringLiteral("/golf.db");
    if (isPg()) {
        ASSERT_TRUE(ZQTestPgParams(pg));
        ASSERT_TRUE(ZQTestMakePgDatabase(database, &err)) << err.toStdString();
    }
    answerCreation("Golf Trading", pg, database, {}, file);
    open(CCreateDataSource::IDD);
    {
        CQDataSource golf;
        ASSERT_TRUE(connectListed(golf, QStringLiteral("Golf Trading"), pg)) << told();
        ASSERT_EQ(golf.Execute(QStringLiteral("UPDATE ZQConfigurations SET CompanyName = 'Golf Trading Ltd'")), 1);
        ASSERT_EQ(golf.Execute(QStringLiteral("INSERT INTO ZQArCreditGroup (Code, Name) VALUES ('G-KEPT', 'Kept')")), 1);
    }
    // Another computer's list does not hold it.
    ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("DELETE FROM DBCONNECTION WHERE COMPANY_NAME = 'Golf Trading'")), 1);
    ui().Clear();
    // Declined, nothing is listed; accepted, it is listed with its data.
    for (const int answer : {IDNO, IDYES}) {
        answerCreation("Golf", pg, database, {}, file);
        ui().Answer(answer);
        open(CCreateDataSource::IDD);
    }
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    const QStringList said = ui().Messages();
    ASSERT_GE(said.size(), 3) << told();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Golf Trading Ltd"))) << told();
    EXPECT_TRUE(said.last().contains(QStringLiteral("added"))) << told();
    EXPECT_FALSE(said.join('|').contains(QStringLiteral("created"))) << told();
    CQDataSource golf;
    ASSERT_TRUE(connectListed(golf, QStringLiteral("Golf"), pg)) << told();
    CQRowset rs(golf);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")));
    EXPECT_EQ(rs.GetFieldValue(1), QStringLiteral("Golf Trading Ltd"));
    CQRowset kept(golf);
    ASSERT_TRUE(kept.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArCreditGroup WHERE Code = 'G-KEPT'")));
    EXPECT_EQ(kept.GetFieldValueInt(1), 1);
    golf.Disconnect();
    if (!database.isEmpty())
        EXPECT_TRUE(ZQTestDropPgDatabase(database, &err)) << err.toStdString();
}

// A server company made in the creation dialog is the program's to its server
// user at once: a server user who is no user of the program yet becomes its
// administrator, so that he opens the company's windows and gives the rights.
TEST_P(NewCompanyWindows, AServerCompanyOfTheCreationDialogOpensToTheServerUserWhoMadeIt)
{
    if (!isPg())
        GTEST_SKIP() << "a file company's users are the program's own";
    ZQConnParams pg;
    ASSERT_TRUE(ZQTestPgParams(pg));
    ASSERT_EQ(clerk(), pg.user) << "on the server the clerk is the server user";
    QString database, err;
    ASSERT_TRUE(ZQTestMakePgDatabase(database, &err)) << err.toStdString();
    CQDataSource& local = app().UsersDatabase();
    // The server user is no user of the program when he makes the company.
    answerCreation("Delta Trading", pg, database, [&] {
        EXPECT_GE(local.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ?"), {pg.user}), 0);
        EXPECT_EQ(local.Execute(QStringLiteral("DELETE FROM ZQUSER WHERE Code = ?"), {pg.user}), 1);
    });
    open(CCreateDataSource::IDD);
    CQRowset rs(local);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT IsAdmin FROM ZQUSER WHERE Code = ?"), {pg.user}));
    ASSERT_FALSE(rs.IsEOF()) << "the server user is no user of the program: " << told();
    EXPECT_EQ(rs.GetFieldValueInt(1), 1);
    // His next log-on reads him as the administrator.
    app().ReadUserSettings();
    EXPECT_NE(open(33141), nullptr) << "the customer card does not open: " << told();
    closeWindows();
    EXPECT_TRUE(ZQTestDropPgDatabase(database, &err)) << err.toStdString();
}

// Made at the log-on of another company, a server company is proposed with
// the server user who made it, not with the user of the last log-on (the
// administrator of a file company); his password is asked next, and he logs
// on with it.
TEST_P(NewCompanyWindows, AServerCompanyMadeAtTheLogOnIsProposedWithTheServerUserWhoMadeIt)
{
    if (!isPg())
        GTEST_SKIP() << "a file company is logged on to by the program's own users";
    ZQConnParams pg;
    ASSERT_TRUE(ZQTestPgParams(pg));
    QString database, err;
    ASSERT_TRUE(ZQTestMakePgDatabase(database, &err)) << err.toStdString();
    ZQRegSetValue(QStringLiteral("LOGIN_DEFAULT"), QStringLiteral("Alpha^ADMIN"));
    QString proposed, focused;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CDlgUserLogin*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        EXPECT_EQ(dlg->GetDlgItemText(CDlgUserLogin::IDC_USER), QStringLiteral("ADMIN")) << "the last log-on's user";
        answerCreation("Echo Trading", pg, database);
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(CDlgUserLogin::IDC_NEWCOMPANY), Qt::LeftButton);
        settle();
        proposed = dlg->GetDlgItemText(CDlgUserLogin::IDC_USER);
        focused = dlg->focusWidget() == dlg->GetDlgItem(CDlgUserLogin::IDC_PASSWORD) ? QStringLiteral("password") : QStringLiteral("elsewhere");
        EXPECT_EQ(dlg->GetDlgItemText(CDlgUserLogin::IDC_COMPANY), QStringLiteral("Echo Trading"));
        // The new company asks for the work date once he is in.
        ui().AnswerModal(IDOK);
        QTest::keyClicks(dlg->GetDlgItem(CDlgUserLogin::IDC_PASSWORD), pg.password);
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(CDlgUserLogin::IDC_CONNECT), Qt::LeftButton);
        dlg->hide();
        return dlg->Result();
    });
    frame()->OnCommand(20050); // choose another company
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(proposed, pg.user);
    EXPECT_EQ(focused, QStringLiteral("password"));
    EXPECT_EQ(app().CompanyName, QStringLiteral("Echo Trading")) << told();
    EXPECT_EQ(app().UserCode, pg.user);
    // Back to the test's company, so that the new one can go.
    ZQQueueTestLogon(ui(), QStringLiteral("Alpha"), clerk(), pg.password);
    frame()->OnCommand(20050);
    EXPECT_EQ(app().CompanyName, QStringLiteral("Alpha")) << told();
    EXPECT_TRUE(ZQTestDropPgDatabase(database, &err)) << err.toStdString();
}

// The sample's numbering as a clerk meets it on a sales invoice: the number
// is proposed at once in the invoices' group ("IV") and the tax number in the
// tax invoices' ("TI"); each button offers its numbering's groups alone.
TEST_P(SampleDocumentsWindows, EachNumberOffersTheGroupsOfItsOwnNumbering)
{
    const QString month = thisMonth();
    auto* invoice = open<CBILLFrmBilling>(20203);
    ASSERT_NE(invoice, nullptr);
    for (const auto& [id, group] : {std::pair{int(CBILLFrmBilling::IDC_DOCNO), "IV"}, std::pair{int(CBILLFrmBilling::IDC_TAXNO), "TI"}}) {
        SCOPED_TRACE(group);
        const QString expected = QString::fromLatin1(group) + month + QStringLiteral("-0001");
        EXPECT_EQ(invoice->GetDlgItemText(id).trimmed(), expected) << "proposed in its group";
        CBRunningEdit* running = nullptr;
        for (CBRunningEdit* e : invoice->findChildren<CBRunningEdit*>())
            if (e->Edit() == invoice->GetDlgItem(id) || e == invoice->GetDlgItem(id))
                running = e;
        ASSERT_NE(running, nullptr);
        QStringList offered;
        ui().AnswerModal([&offered](QDialog* d) {
            auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
            if (!list)
                return int(IDCANCEL);
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            return int(IDOK);
        });
        QTest::mouseClick(running->Button(), Qt::LeftButton);
        settle();
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(group)});
        EXPECT_EQ(invoice->GetDlgItemText(id).trimmed(), expected);
    }
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
}

// Every document type of the sample proposes its number in its own group
// the moment it opens, so that no two types share a number: the prefix tells
// the clerk what the document is.
TEST_P(SampleDocumentsWindows, EveryNewDocumentProposesItsNumberInItsTypesGroup)
{
    const QString month = thisMonth();
    const struct {
        const char* name;
        quint32 command;
        const char* group;
    } forms[] = {{"sales invoice", 20203, "IV"},      {"credit note", CBILLFrmInvCreditNote::kCommand, "CN"},
                 {"billing note", 33144, "BL"},       {"receipt", 33148, "RE"},
                 {"supplier payment", 33092, "PV"},   {"cheque deposit", 33218, "ID"},
                 {"cheque cleared", 33219, "IP"},     {"other expense", 33292, "OE"},
                 {"goods receipt", 33653, "GR"},      {"debt set-up", 33654, "RI"},
                 {"stock transfer", 33322, "TF"},     {"stock count", 33324, "SC"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        auto* form = qobject_cast<CBaseFormView*>(open(f.command));
        ASSERT_NE(form, nullptr) << told();
        QString shown;
        for (CBRunningEdit* e : form->findChildren<CBRunningEdit*>())
            if (e->KeyColumn().compare(QLatin1String("DocNo"), Qt::CaseInsensitive) == 0 && !e->DocGroups().isEmpty())
                shown = e->GetData();
        EXPECT_EQ(shown, QString::fromLatin1(f.group) + month + QStringLiteral("-0001"));
        closeWindows();
        ui().Clear();
    }
}

TEST_P(SampleDocumentsWindows, TheSampleDocumentsAreSavedThroughTheFormsAndAgreeWithEveryBalance)
{
    expectBooksSound("the sample's masters");
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    EXPECT_EQ(windowCount(), 0) << "every form closed after its document";

    // Each kind of document, with a full header.
    const struct {
        const char* table;
        const char* party;
        long documents;
    } kinds[] = {{"ZQTrans", nullptr, -1},          {"ZQCashBankIn", nullptr, 1}, {"ZQBankExpense", nullptr, 1},
                 {"ZQAPInvoice", "ApCode", 2},      {"ZQArInvoice", "ArCode", 2}, {"ZQReceipt1", "ArCode", 1},
                 {"ZQPayment", "ApCode", 2},        {"ZQStkTransfer", nullptr, 1}, {"ZQStkIssue", nullptr, 1},
                 {"ZQStkAdjust", nullptr, 1},       {"ZQCreditNote", "ArCode", 1}, {"ZQStkBalance", nullptr, 1},
                 {"ZQPaybill", "ArCode", 1},
                 {"ZQQuotation", "ArCode", 1},      {"ZQSaleOrder", "ArCode", 1}};
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table);
        if (k.documents >= 0)
            EXPECT_EQ(count(table), k.documents);
        else
            EXPECT_GE(count(table), 2);
        EXPECT_EQ(count(table, QStringLiteral("DocDate = ?"), {today}), count(table));
        if (k.party)
            EXPECT_EQ(count(table, QStringLiteral("COALESCE(%1, '') = ''").arg(QLatin1String(k.party))), 0);
    }
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("TotalAmount > 0 AND BillType = 1")), 2) << "sold on credit";
    // Every line of goods stands on a shelf of the company.
    for (const char* lines : {"ZQArInvoiceSub", "ZQAPInvoiceSub", "ZQStkIssueSub", "ZQStkAdjustSub", "ZQCreditNoteSub"})
        EXPECT_EQ(count(QString::fromLatin1(lines), QStringLiteral("COALESCE(WHCode, '') <> '' AND NOT EXISTS (SELECT 1 FROM ZQShelf s"
                                                                   " WHERE s.WHCode = %1.WHCode AND s.Code = %1.ShelfCode)")
                                                        .arg(QLatin1String(lines))),
                  0)
            << lines;
    // What came in, went out and moved: 240 bottles bought, 60 sold, one of them
    // returned, 24 moved to the branch; 120 cans bought, 24 sold, 2 taken for
    // the office, one found beyond the books.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'A-0001'")), 181);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'A-0001' AND WHCode = 'WH02'")), 24);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'A-0002'")), 120 - 24 - 2 + 1);
    // The phones on hand from the start, by their serial numbers.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'N-0001'")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("ItemCode = 'N-0001'")), 2) << told();
    // The first invoice is settled, the second stays owed; both purchases are paid.
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C0001'")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C0002'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = 'V0001'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = 'V0002'")), 0) << "paid by cheque";
    EXPECT_EQ(count(QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber = '0000101' AND BookNo = '102-3-22222-2' AND ApCode = 'V0002'")),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = '101-1-11111-1'")), 200000 - 50);
    // Each document that posts made its voucher.
    for (const char* table : {"ZQAPInvoice", "ZQArInvoice", "ZQReceipt1", "ZQPayment", "ZQCashBankIn", "ZQBankExpense", "ZQStkIssue",
                              "ZQStkAdjust", "ZQCreditNote"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = %1.DocNo)")
                                                        .arg(QLatin1String(table))),
                  0)
            << table << " without its voucher";
    // Every document that charges or reverses VAT keeps its tax record, and
    // no tax number or voucher number is used twice in its register or book.
    for (const auto& [header, vat, tax, saveFrom] : {std::tuple{"ZQArInvoice", "TaxAmount", "ZQOutputTax", 1},
                                                     std::tuple{"ZQAPInvoice", "TaxAmount", "ZQInputTax", 1},
                                                     std::tuple{"ZQCreditNote", "SumOfTaxAmount", "ZQOutputTax", 5}})
        EXPECT_EQ(count(QString::fromLatin1(header),
                        QStringLiteral("%4 <> 0 AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.DocNo = %2.DocNo AND t.SaveFrom = %3)")
                            .arg(QLatin1String(tax), QLatin1String(header))
                            .arg(saveFrom)
                            .arg(QLatin1String(vat))),
                  0)
            << header << " with VAT and no tax record";
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("TaxNo IN (SELECT TaxNo FROM ZQOutputTax GROUP BY TaxNo HAVING COUNT(*) > 1)")),
              0)
        << "a tax number given twice";
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("EXISTS (SELECT 1 FROM ZQTrans o WHERE o.BookCode = ZQTrans.BookCode"
                                                              " AND o.DocNo = ZQTrans.DocNo AND o.Source <> ZQTrans.Source)")),
              0)
        << "two vouchers of one number in one book";
    expectBooksSound("the sample documents");
}

// The sample company counts its stock periodically (its options leave the
// method periodic, and its posting formats are the template's periodic
// ones): no document of its month moves the stock account, which the count
// at the period's close sets; the goods bought are on 5100, and what was
// used, made or found over or short moves against them there.
TEST_P(SampleDocumentsWindows, TheSampleMonthLeavesTheStockAccountToTheCountAtTheClose)
{
    EXPECT_EQ(app().InventoryMethod, 0) << "the sample's options";
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ZQConsumeStockQueue(db());
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("AccountCode = '1150'")), 0) << "no voucher on the stock account";
    const QString issue = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkIssue"));
    const double used = number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue});
    EXPECT_GT(used, 0);
    EXPECT_EQ(voucher(issue), (QStringList{QStringLiteral("5100 %1").arg(-used, 0, 'f', 2), QStringLiteral("5350 %1").arg(used, 0, 'f', 2)}));
}

// With the stock kept perpetually, the same month keeps the stock account at
// what the stock holds after every document: the goods bought come onto it,
// those sold, used, moved, found and returned move it by their cost.
TEST_P(PerpetualSampleWindows, TheSampleMonthKeepsTheStockAccountAtTheStocksValue)
{
    EXPECT_EQ(app().InventoryMethod, 1);
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    EXPECT_GT(count(QStringLiteral("ZQTransSub"), QStringLiteral("AccountCode = '1150'")), 0);
    expectStockAccountHoldsTheStock("after the sample's month");
    expectBooksSound("the sample's month, perpetually");
}

ZQ_INSTANTIATE_DB_TEST(NewCompanyWindows);
ZQ_INSTANTIATE_DB_TEST(PerpetualSampleWindows);
ZQ_INSTANTIATE_DB_TEST(SampleDocumentsWindows);
