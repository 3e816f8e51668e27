#pragma once
// A small company for the cheque and card documents: one bank book, a
// customer with a credit line and cheques on hand, a supplier with paid
// cheques outstanding, the year's open periods, and one register row of each
// kind that the tests move.

#include "CMyBaseDBFormView.h"
#include "CSelectBillFormDlg.h"
#include "CZQSWinApp.h"
#include "ZQBankBookRule.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"
#include "ZQPostingUtil.h"
#include "ZQTestPdf.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QDate>

class ChequeFixture : public ZQCompanyTest {
protected:
    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(&rights);
        ZQApp().UserCode = QStringLiteral("CASHIER");
        ZQApp().AmountPoint = 2;
        // The program object, made on first use above, set the texts to the
        // user's language; the tests read them in English.
        ZQTexts::Instance().SetResMode(1);
        openYear();
        put("ZQConfigurations", {{"CompanyName", "Test Co"}, {"ChqCreditBalance", 1}});
        put("ZQBank", {{"Code", "KB"}, {"Name", "Krung Bank"}});
        put("ZQBankBranch", {{"Code", "SL"}, {"Name", "Silom"}});
        put("ZQBankBook", {{"BookNo", "A-100"}, {"Name", "Current"}, {"BankCode", "KB"}, {"AccountCode", "1121"}, {"Balance", 0}});
        put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer"}, {"DebtLimit1", 5000}, {"DebtLimitBal", 4000}, {"ChqOnHand", 1000},
                     {"ChqReturn", 0}, {"CreditOnHand", 1070}});
        put("ZQAP", {{"Code", "S1"}, {"Name1", "Supplier"}, {"ChqOnHand", 2000}, {"ChqReturn", 0}});
        put("ZQChqIn", {{"DocNo", "RC1"}, {"ChqNumber", "111"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}, {"ArCode", "C1"},
                        {"ReceiveDate", "2026/01/05"}, {"DueDate", "2026/01/10"}, {"Amount", 1000}, {"Status", 0}});
        put("ZQChqOut", {{"DocNo", "PY1"}, {"ChqNumber", "222"}, {"BankCode", "KB"}, {"BookNo", "A-100"}, {"ApCode", "S1"},
                         {"PaymentDate", "2026/01/05"}, {"DueDate", "2026/01/10"}, {"Amount", 2000}, {"Status", 0}});
        put("ZQCreditCard", {{"DocNo", "RC1"}, {"CreditCardNo", "4111"}, {"BankCode", "KB"}, {"ArCode", "C1"},
                             {"ReceiveDate", "2026/01/05"}, {"DueDate", "2026/01/05"}, {"Amount", 1070}, {"Status", 0}});
    }
    void TearDown() override
    {
        ZQApp().SetRightsProvider(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        ZQApp().UserCode.clear();
        ZQCompanyTest::TearDown();
    }

    ZQAllRights rights;

    // The print command of a loaded form answered as a clerk does: the first
    // form offered, the document form only, to a PDF file. The forms offered
    // (joined by ",") and the pages' text as printed.
    static QPair<QString, QStringList> printToPdf(ZQScriptedUi& ui, CMyBaseDBFormView& form, const QString& pdf)
    {
        QString offered;
        ZQAnswerPrintToPdfFile(ui, pdf, [&offered](CSelectBillFormDlg& dlg) {
            offered = dlg.m_FormNames.join(",");
            ZQChooseDocumentFormOnly(dlg);
        });
        form.RecPrint();
        return {offered, ZQPdfPages(pdf)};
    }

    int registerRow(ZQChqRegister reg)
    {
        return scalar(QStringLiteral("SELECT MIN(RowOrder) FROM %1").arg(ZQChqRegisterTable(reg))).toInt();
    }
    double bank() { return number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'A-100'"); }
    // The book's balance as the bank-book recalculation counts it.
    double bankByRule()
    {
        double b = 0;
        EXPECT_TRUE(ZQBankBookBalance(db(), QStringLiteral("A-100"), 2, b));
        return b;
    }
    double customer(const char* column) { return number(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = 'C1'").arg(QLatin1String(column))); }
    double supplier(const char* column) { return number(QStringLiteral("SELECT %1 FROM ZQAP WHERE Code = 'S1'").arg(QLatin1String(column))); }
    int status(ZQChqRegister reg)
    {
        return scalar(QStringLiteral("SELECT Status FROM %1 WHERE RowOrder = ?").arg(ZQChqRegisterTable(reg)), {registerRow(reg)})
            .toInt();
    }
};
