#pragma once
// A small company for the supplier's billing notes and write-offs: one
// supplier owed two credit purchase invoices (PI-1 of 1,000 and PI-2 of
// 2,000) and a purchase return RT-1 of 300 against it, the year's open
// periods and a posting format of payable write-offs (the payables against
// the written-off income). The clerk holds every right.

#include "ZQBooksCheck.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgBillProcessNew.h"
#include "CZQSWinApp.h"
#include "ZQCompanyTest.h"
#include "ZQDataAccess.h"
#include "ZQFormDriver.h"
#include "ZQLedgerCheck.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQTestTotals.h"
#include "ZQUi.h"

#include <QDate>

class ApNotesFixture : public ZQCompanyTest {
protected:
    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQTexts::Instance().LoadShipped();
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CLERK");
        app.ZQOption[8] = 1; // may confirm
        app.AmountPoint = 2;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency) VALUES ('Test Co', 0, 0)");
        for (const auto& [code, name] : {std::pair{"2110", "Creditors"}, std::pair{"4900", "Debts written off"}})
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, 0)", {code, name});
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('JV', 'Journal')");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('WP01', 'Payable write-off', 37, 'JV', 'Written off', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('WP01', 1, '2110', 0, 1), ('WP01', 2, '4900', 1, 2)");
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount)"
             " VALUES ('S1', 'Siam Supply', 'Siam Supply', 1, 30, 2700)");
        invoice("PI-1", 1000);
        invoice("PI-2", 2000);
        exec("INSERT INTO ZQStkRefund (DocNo, DocDate, ApCode, DueDate, NetDebtAmount, BillBalance, PayBillAmount,"
             " StatementState, ReturnStatus, ReturnMoney, IsCancel, IsCompleteSave)"
             " VALUES ('RT-1', '2026/03/05', 'S1', '2026/04/05', 300, 300, 300, 0, 0, 0, 0, 1)");
        // The find lists the clerk picks open documents from.
        for (const auto& [key, table] :
             {std::pair{"PurchaseConfig", "ZQAPInvoice"}, std::pair{"InvoiceReceiveConfig", "ZQAPInvoice"},
              std::pair{"ApInvBalanceConfig", "ZQAPInvBalance"}, std::pair{"POCreditNoteConfig", "ZQStkRefund"},
              std::pair{"InvDebitNote2Config", "ZQDebitNote2"}, std::pair{"ApOtherDebtConfig", "ZQAPOtherDebt"},
              std::pair{"ApStatementConfig", "ZQStatement"}})
            ASSERT_TRUE(AddPickerSettings(db(), QLatin1String(key), QLatin1String(table), {"DocNo", "DocDate"})) << key;
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        CZQSWinApp& app = ZQApp();
        app.ZQOption[8] = 0;
        app.SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQCompanyTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    // A credit purchase invoice of the supplier, saved to the end, not yet billed nor paid.
    void invoice(const char* no, double amount)
    {
        exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, DueDate, BillType, GRIRBillStatus, NetDebtAmount, TotalAmount,"
             " BillBalance, PayBillAmount, StatementState, ExchangeRate, IsCancel, IsCompleteSave)"
             " VALUES (?, '2026/03/02', 'S1', '2026/04/01', 1, 0, ?, ?, ?, ?, 0, 1, 0, 1)",
             {no, amount, amount, amount, amount});
    }
    double invoiceColumn(const char* column, const char* no)
    {
        return number(QStringLiteral("SELECT %1 FROM ZQAPInvoice WHERE DocNo = ?").arg(QLatin1String(column)), {QString::fromLatin1(no)});
    }
    double owed() { return number("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'"); }

    // The invoices' column as stored, and again after the bill recalculation
    // recounted them from the documents that bill and settle them.
    void expectInvoices(const char* when, const char* column, double pi1, double pi2)
    {
        EXPECT_DOUBLE_EQ(invoiceColumn(column, "PI-1"), pi1) << when << " " << column;
        EXPECT_DOUBLE_EQ(invoiceColumn(column, "PI-2"), pi2) << when << " " << column;
        for (const char* no : {"PI-1", "PI-2"})
            ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QString::fromLatin1(no), 2)) << when;
        EXPECT_DOUBLE_EQ(invoiceColumn(column, "PI-1"), pi1) << when << ": a recount changed PI-1's " << column;
        EXPECT_DOUBLE_EQ(invoiceColumn(column, "PI-2"), pi2) << when << ": a recount changed PI-2's " << column;
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const QStringList totals = ZQCheckDocumentTotals(db());
        EXPECT_TRUE(totals.isEmpty()) << when << ": " << totals.join("; ").toStdString();
    }
    // The voucher's lines as "account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo, int source)
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                    " ORDER BY LineNumber"),
                     {docNo, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
    QString messages(const ZQScriptedUi& ui) const { return ui.Messages().join(QStringLiteral(" | ")); }

    ZQAllRights rights;
};

#include "ZQTestPrint.h"
