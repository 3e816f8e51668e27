/*
 * Puts the company into the test database and points the application's global state at it: data
 * source, database error handler, rights, user and options. SetUp does so after the base class's
 * own, and TearDown checks the books first, then takes out the hooks that lead into the fixture
 * before the base class finishes. In between, a test drives a form and reads rows back through the
 * helpers, while told() joins the last message and the collected database errors for the text of a
 * failing assertion.
 */
#pragma once
// A small company for the debt forms: one supplier (30 days' credit) and one
// customer (15 days, salesman SM1), each with a default contact, two books,
// a few accounts and the year's open periods. Forms are driven as a clerk
// drives them: typed fields, scripted answers; the rows are read back.

#include "ZQBooksCheck.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQCompanyTest.h"
#include "ZQDataAccess.h"
#include "ZQFormDriver.h"
#include "ZQLedgerCheck.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QDate>

class DebtsFixture : public ZQCompanyTest {
protected:
    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // The handler holds this fixture's address, so TearDown has to replace it with nullptr
        // before the object goes.
        ZQSetDbErrorHandler([this](const QString& m) { dbErrors << m; });
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CLERK");
        app.AmountPoint = 2;
        app.ZQOption[8] = 1;  // may confirm
        app.ZQOption[14] = 1; // may cancel
        app.IsMultiCurrency = 0;
        for (int& n : app.NameSettings)
            n = 0;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, MultiCurrency) VALUES ('Test Co', 0)");
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefContactCode, DebtAmount)"
             " VALUES ('S1', 'Supplier One', 'Supplier 1', 1, 30, 'K1', 0)");
        exec("INSERT INTO ZQAR (Code, Name1, Name2, BillCredit, DefContactCode, SaleCode, DebtAmount, DebtLimitBal)"
             " VALUES ('C1', 'Customer One', 'Customer 1', 15, 'K2', 'SM1', 0, 5000)");
        exec("INSERT INTO ZQContactList (MyType, ParentCode, Code, Name) VALUES (1, 'S1', 'K1', 'Supplier contact'),"
             " (0, 'C1', 'K2', 'Customer contact')");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('SM1', 'Salesman')");
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('JV', 'Journal'), ('PV', 'Purchases')");
        // 5000 is the heading account (IsHeader 1), kept here so that a test can see it refused on
        // a line.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, IsHeader) VALUES ('5100', 'Fees', 'Fees', 0),"
             " ('1190', 'Input tax', 'Input tax', 0), ('2100', 'Other payables', 'Other payables', 0),"
             " ('5000', 'Expenses', 'Expenses', 1)");
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        CZQSWinApp& app = ZQApp();
        app.ZQOption[8] = app.ZQOption[14] = 0;
        app.SetRightsProvider(nullptr);
        ZQSetDbErrorHandler(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQCompanyTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // ASSERT_GE leaves exec, not its caller: statements after a failed one still run, though a
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double debtOf(bool supplier, const char* code)
    {
        return number(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM %1 WHERE Code = ?").arg(supplier ? "ZQAP" : "ZQAR"),
                      {code});
    }
    static void type(CBMergeEdit* f, const QString& text) { ZQFormDriver::TypeField(f, text); }
    void expectLedgerSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }
    std::string told(const ZQScriptedUi& ui) const { return (ui.LastMessage() + " " + dbErrors.join("; ")).toStdString(); }

    ZQAllRights rights;
    QStringList dbErrors;
};

#include "ZQTestPrint.h"
