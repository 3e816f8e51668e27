#pragma once
// A small company for supplier payments: one supplier owed two credit
// purchase invoices (PI-1 of 1,000 and PI-2 of 2,000), posted by the
// purchase posting as the purchase form posts them; a bank book to pay
// transfers from, a bank for paid cheques, the year's open periods and a
// posting format of payments (creditors against cash, cheques, transfers,
// withholding tax and the exchange result). The clerk holds every right.

#include "ZQBooksCheck.h"
#include "CAPFrmApPayment1View.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgBillProcessNew.h"
#include "CZQSWinApp.h"
#include "ZQCompanyTest.h"
#include "ZQDataAccess.h"
#include "ZQFormDriver.h"
#include "ZQLedgerCheck.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQTestTotals.h"
#include "ZQUi.h"

#include <QDate>
#include <algorithm>
#include <memory>

class PaymentFixture : public ZQCompanyTest {
protected:
    using F = CAPFrmApPayment1View;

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
        app.ZQOption[8] = 1;  // may confirm
        app.ZQOption[14] = 1; // may cancel
        app.AmountPoint = 2;
        app.IsMultiCurrency = 0;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency) VALUES ('Test Co', 0, 0)");
        for (const auto& [code, name] :
             {std::pair{"1110", "Cash"}, std::pair{"1120", "Bank"}, std::pair{"2110", "Creditors"},
              std::pair{"2120", "Cheques paid"}, std::pair{"2130", "Withholding tax"}, std::pair{"4910", "Exchange gain"},
              std::pair{"5910", "Exchange loss"}})
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, 0)", {code, name});
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('PV', 'Payments')");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('PY01', 'Payment', 14, 'PV', 'Paid', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('PY01', 1, '2110', 0, 1), ('PY01', 2, '5910', 0, 10), ('PY01', 3, '1110', 1, 2), ('PY01', 4, '2120', 1, 3),"
             " ('PY01', 5, '1120', 1, 5), ('PY01', 6, '2130', 1, 6), ('PY01', 7, '4910', 1, 9)");
        exec("INSERT INTO ZQBank (Code, Name) VALUES ('KB', 'Krung Bank')");
        exec("INSERT INTO ZQBankBranch (Code, Name) VALUES ('SL', 'Silom')");
        exec("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance)"
             " VALUES ('B-01', 'Current account', 'KB', 'SL', '1120', 100000)");
        exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'US dollar', 35.5)");
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, DebtAmount, EarnestAmount)"
             " VALUES ('S1', 'Siam Supply', 'Siam Supply', 1, 0, 0)");
        invoice("PI-1", 1000);
        invoice("PI-2", 2000);
        // The find lists the clerk picks open documents from.
        for (const auto& [key, table] :
             {std::pair{"PurchaseConfig", "ZQAPInvoice"}, std::pair{"InvoiceReceiveConfig", "ZQAPInvoice"},
              std::pair{"ApInvBalanceConfig", "ZQAPInvBalance"}, std::pair{"POCreditNoteConfig", "ZQStkRefund"},
              std::pair{"InvDebitNote2Config", "ZQDebitNote2"}, std::pair{"ApOtherDebtConfig", "ZQAPOtherDebt"},
              std::pair{"APEarnestSpecailConfig", "ZQAPDepositSpecial"}, std::pair{"ApStatementConfig", "ZQStatement"},
              std::pair{"ApPaymentConfig2", "ZQPaymentTemp"}})
            ASSERT_TRUE(AddPickerSettings(db(), QLatin1String(key), QLatin1String(table), {"DocNo", "DocDate"})) << key;
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1; // the voucher is made at once after the save
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        form.reset();
        CZQSWinApp& app = ZQApp();
        app.ZQOption[8] = app.ZQOption[14] = 0;
        app.IsMultiCurrency = 0;
        app.SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQCompanyTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    // A credit purchase of the supplier, saved to the end and posted: the
    // supplier is owed it and all of it is open.
    void invoice(const char* no, double amount, const char* currency = "", double rate = 1.0)
    {
        exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, GRIRBillStatus, NetDebtAmount, TotalAmount,"
             " CurrencyCode, ExchangeRate, HomeAmount, IsCancel, IsCompleteSave)"
             " VALUES (?, '2026/03/02', 'S1', 1, 0, ?, ?, ?, ?, ?, 0, 1)",
             {no, amount, amount, QString::fromLatin1(currency), rate, amount * rate});
        QString error;
        ASSERT_EQ(BuyAPProcess(db(), QString::fromLatin1(no), kBuyApply, &error, false), 1) << error.toStdString();
    }
    double left(const char* no) { return number("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = ?", {QString::fromLatin1(no)}); }
    double owed() { return number("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'"); }

    // What the stored balances are, and that they are what a recount of the
    // documents gives: each invoice by the bill recalculation's rule, the
    // supplier's debt as the invoices less the lines that pay them.
    void expectBalancesSound(const char* when, const std::vector<std::pair<const char*, double>>& bills)
    {
        double open = 0;
        for (const auto& [no, expected] : bills) {
            EXPECT_DOUBLE_EQ(left(no), expected) << when << ": " << no;
            ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QString::fromLatin1(no), 2)) << when;
            EXPECT_DOUBLE_EQ(left(no), expected) << when << ": a recount changed " << no;
            open += expected;
        }
        const double invoiced = number("SELECT COALESCE(SUM(NetDebtAmount), 0) FROM ZQAPInvoice WHERE IsCancel = 0");
        const double paid = number("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQPaymentSub WHERE TransState = 0 AND IsCancel = 0");
        EXPECT_DOUBLE_EQ(owed(), invoiced - paid) << when;
        EXPECT_DOUBLE_EQ(owed(), open) << when;
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const QStringList totals = ZQCheckDocumentTotals(db());
        EXPECT_TRUE(totals.isEmpty()) << when << ": " << totals.join("; ").toStdString();
    }

    void typeField(int id, const QString& text) { ZQFormDriver::TypeField(form->GetDlgItemT<CBMergeEdit>(id), text); }
    void typeCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(form->Grid(), col, row, text); }
    // A new payment of the supplier, number and date keyed.
    void newPayment(const char* no, const char* shownDate = "20/03/2569")
    {
        form->OnRecNew();
        form->SetDlgItemText(F::IDC_DOCNO, QString::fromLatin1(no));
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QString::fromLatin1(shownDate));
        typeField(F::IDC_APCODE, "S1");
    }
    // The money paid, as the money dialog hands it back: a cheque and a
    // transfer from the bank book; the lines already there keep their rows
    // and take the new amounts, a line brought to nothing is removed.
    void payMoney(double cheque, double transfer)
    {
        for (const auto& [type, amount] : {std::pair{2, cheque}, std::pair{3, transfer}}) {
            auto line = std::find_if(form->MoneyList.begin(), form->MoneyList.end(),
                                     [type = type](const _MONEYREC_LIST& m) { return m.PaymentType == type && !m.IsDeleted; });
            if (line != form->MoneyList.end()) {
                line->PayAmount = amount;
                if (type == 2)
                    line->ChqTotalAmount = amount;
                line->IsDeleted = amount > 0 ? 0 : 1;
            } else if (amount > 0 && type == 2) {
                form->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(2, QStringLiteral("CQ-101"), QStringLiteral("2026/03/25"),
                                                                  QString(), amount, QString(), amount, 0, QStringLiteral("KB"),
                                                                  QStringLiteral("SL"), QString(), QString(), QString(), 0,
                                                                  QString(), -1)));
            } else if (amount > 0) {
                form->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(3, QStringLiteral("B-01"), QStringLiteral("2026/03/20"),
                                                                  QStringLiteral("2026/03/20"), amount, QString(), 0, 0,
                                                                  QStringLiteral("KB"), QStringLiteral("SL"),
                                                                  QStringLiteral("B-01"), QString(), QString(), 0, QString(), -1)));
            }
        }
        form->SumChqAmount = cheque;
        form->SumBankAmount = transfer;
    }
    // The voucher's lines as "account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo, int source = 9)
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

    ZQAllRights rights;
    std::unique_ptr<F> form;
};

#include "ZQTestPrint.h"
