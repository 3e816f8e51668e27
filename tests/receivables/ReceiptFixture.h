#pragma once
// A small company for the receivables: one customer owing two credit
// invoices (IV-1 of 1,000 and IV-2 of 2,000), a bank for received cheques,
// the year's open periods and a posting format of receipts (cash, cheques
// and withholding tax against the debtors). The cashier holds every right.

#include "ZQBooksCheck.h"
#include "CARFrmZQReceipt1View.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgBillProcessNew.h"
#include "CSelectBillFormDlg.h"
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
#include "ZQRegistry.h"

#include <QDir>
#include <QFile>

#include <QDate>
#include <memory>

// A cashier of a second connection, without a window: the receipt's work on
// the road, as the form runs it.
class ReceiptClerk {
public:
    explicit ReceiptClerk(CQDataSource& ds)
        : tax(ctx), wtax(ctx), money(ctx), deposits(ctx), serials(ctx), lots(ctx), gl(ctx, tax.GLFormat), posting(&ds),
          work(kZQReceipt, data, sides())
    {
        ctx.ds = &ds;
        ctx.UserID = QStringLiteral("CASHIER");
        ctx.SerialOption = ctx.LotOption = false;
    }
    // A receipt of one invoice paid in cash.
    ZQRoadResult SaveCash(const QString& no, const QString& invoice, double amount)
    {
        data = ZQReceiptData();
        data.docDate = QStringLiteral("2026/03/20");
        data.arCode = QStringLiteral("C1");
        data.totalAmount = data.netAmount = data.sumOfInvoice = amount;
        ZQReceiptLine l;
        l.invoiceNo = invoice;
        l.payAmount = l.homeAmount1 = l.homeAmount2 = l.debtLimitReturn = amount;
        data.lines = {l};
        money.MoneyList = {_MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), amount, QString(), 0, 0, QString(),
                                                      QString(), QString(), QString(), QString(), 0, QString(), -1))};
        money.SumCashAmount = amount;
        ZQDocValues v;
        work.Values(no, v);
        ZQDocumentRoad road(decl, sides(), work);
        return road.Save(QString(), -1, v);
    }

    ZQDocumentDecl decl = kZQReceipt.Declaration();
    ZQReceiptData data;
    ZQSideContext ctx;
    ZQSideTaxLines tax;
    ZQSideWTaxLines wtax;
    ZQSideMoneyLines money;
    ZQSideDeposits deposits;
    ZQSideSerials serials;
    ZQSideLots lots;
    ZQSideGLLines gl;
    CGLTLSProcess posting;
    ZQReceiptWork work;

private:
    ZQDocumentSides sides() { return {&ctx, &tax, &wtax, &money, &deposits, &serials, &lots, &gl, &posting}; }
};

class ReceiptFixture : public ZQCompanyTest {
protected:
    using F = CARFrmZQReceipt1View;

    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQTexts::Instance().LoadShipped();
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CASHIER");
        app.ZQOption[8] = 1;  // may confirm
        app.ZQOption[14] = 1; // may cancel
        app.AmountPoint = 2;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency) VALUES ('Test Co', 0, 0)");
        for (const auto& [code, name] : {std::pair{"1110", "Cash"}, std::pair{"1140", "Cheques in hand"},
                                         std::pair{"1130", "Debtors"}, std::pair{"1150", "Withholding tax"},
                                         std::pair{"2170", "Deposits received"}})
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, 0)", {code, name});
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('RV', 'Receipts')");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('RC01', 'Receipt', 15, 'RV', 'Received', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('RC01', 1, '1110', 0, 2), ('RC01', 2, '1140', 0, 3), ('RC01', 3, '1150', 0, 6), ('RC01', 4, '1130', 1, 1),"
             " ('RC01', 9, '2170', 0, 15)"); // special deposits used against the debt
        // Write-offs: the loss against the debtors.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('5300', 'Bad debts', 0)");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('WO01', 'Write-off', 36, 'RV', 'Written off', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('WO01', 1, '5300', 0, 2), ('WO01', 2, '1130', 1, 1)");
        exec("INSERT INTO ZQBank (Code, Name) VALUES ('KB', 'Krung Bank')");
        exec("INSERT INTO ZQBankBranch (Code, Name) VALUES ('SL', 'Silom')");
        exec("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, DebtLimit1, DebtLimitBal, DebtAmount, EarnestAmount)"
             " VALUES ('C1', 'Chai Trading', 'Chai Trading', 1, 10000, 7000, 3000, 0)");
        invoice("IV-1", 1000);
        invoice("IV-2", 2000);
        // The find lists the clerk picks open documents from.
        for (const char* key : {"BillingTransConfig", "ArINVBalanceConfig", "InvCreditNoteConfig", "InvDebitNote1Config",
                                "ArOtherDebtConfig", "ARDepositSpecialConfig", "ArPayBillConfig", "ArReceipt2Config"}) {
            exec("DELETE FROM ZQSysTRFormat WHERE TransKey = ?", {QString::fromLatin1(key)});
            exec("INSERT INTO ZQSysTRFormat (TransKey, SearchStyle, IsSearchFirst, DisplayStyle) VALUES (?, 1, 0, 0)",
                 {QString::fromLatin1(key)});
        }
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
        app.SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQCompanyTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    // A credit invoice of the customer, saved to the end and not yet received.
    void invoice(const char* no, double amount)
    {
        exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
             " PayBillAmount, BillTemporary, ExchangeRate, IsCancel, IsCompleteSave)"
             " VALUES (?, '2026/03/02', 'C1', 1, 0, ?, ?, ?, ?, ?, 1, 0, 1)",
             {no, amount, amount, amount, amount, amount});
    }
    // A form file in the company's form folder (the data folder moved to the test's own).
    void writeForm(const char* name, const char* text)
    {
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        QFile f(QDir(ZQApp().GetFomFolder()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    double left(const char* no) { return number("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?", {QString::fromLatin1(no)}); }
    double owed() { return number("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'"); }

    // What the stored balances are, and what they are again when recounted
    // from the documents: every invoice by the bill recalculation's rule, the
    // customer's debt as the invoices less the lines that settle them.
    void expectBalancesSound(const char* when, double iv1, double iv2)
    {
        EXPECT_DOUBLE_EQ(left("IV-1"), iv1) << when;
        EXPECT_DOUBLE_EQ(left("IV-2"), iv2) << when;
        for (const char* no : {"IV-1", "IV-2"})
            ASSERT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, QString::fromLatin1(no), 2)) << when;
        EXPECT_DOUBLE_EQ(left("IV-1"), iv1) << when << ": a recount changed IV-1";
        EXPECT_DOUBLE_EQ(left("IV-2"), iv2) << when << ": a recount changed IV-2";
        const double settled =
            number("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQReceiptSub1 WHERE TransState = 0 AND IsCancel = 0")
            + number("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQReceiptSub3 WHERE TransState = 0 AND IsCancel = 0");
        EXPECT_DOUBLE_EQ(owed(), 3000 - settled) << when;
        EXPECT_DOUBLE_EQ(owed(), iv1 + iv2) << when;
        EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'"), 10000 - owed()) << when;
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const QStringList totals = ZQCheckDocumentTotals(db());
        EXPECT_TRUE(totals.isEmpty()) << when << ": " << totals.join("; ").toStdString();
    }

    void typeField(int id, const QString& text) { ZQFormDriver::TypeField(form->GetDlgItemT<CBMergeEdit>(id), text); }
    void typeCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(form->Grid(), col, row, text); }
    // The money the cashier takes, as the money dialog hands it back: a
    // stored line of the kind keeps its row with the new amount, one no longer
    // wanted is marked removed, a new one is added.
    void takeMoney(double cash, double cheque)
    {
        const auto take = [this](int type, double amount) {
            for (_MONEYREC_LIST& m : form->MoneyList)
                if (m.PaymentType == type && !m.IsDeleted) {
                    m.PayAmount = amount;
                    m.ChqTotalAmount = type == 2 ? amount : 0.0;
                    m.IsDeleted = amount > 0 ? 0 : 1;
                    return;
                }
            if (amount > 0)
                form->MoneyList.append(moneyLine(type, type == 2 ? QStringLiteral("CQ-001") : QString(), amount));
        };
        // Lines not yet stored that the cashier takes back are simply gone.
        form->MoneyList.erase(std::remove_if(form->MoneyList.begin(), form->MoneyList.end(),
                                             [](const _MONEYREC_LIST& m) { return m.RowOrder == -1 && m.IsDeleted; }),
                              form->MoneyList.end());
        take(0, cash);
        take(2, cheque);
        form->SumCashAmount = cash;
        form->SumChqAmount = cheque;
    }
    // A money line not yet stored: cash, a cheque of the customer's drawn on
    // Krung Bank Silom (refNo its number), or a transfer into the bank book refNo.
    static _MONEYREC_LIST moneyLine(int type, const QString& refNo, double amount)
    {
        switch (type) {
        case 2:
            return _MONEYREC_LIST(ZQMoneyLine(2, refNo, QStringLiteral("2026/03/25"), QString(), amount, QString(), amount, 0,
                                              QStringLiteral("KB"), QStringLiteral("SL"), QString(), QString(), QString(), 0,
                                              QString(), -1));
        case 3:
            return _MONEYREC_LIST(ZQMoneyLine(3, refNo, QStringLiteral("2026/03/20"), QStringLiteral("2026/03/20"), amount,
                                              QString(), 0, 0, QString(), QString(), QString(), QString(), QString(), 0,
                                              QString(), -1));
        default:
            return _MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), amount, QString(), 0, 0, QString(), QString(),
                                              QString(), QString(), QString(), 0, QString(), -1));
        }
    }
    // The money totals of the form as the money dialog hands them back: the
    // sums of the live lines of each kind.
    void sumMoney()
    {
        double sums[4] = {0, 0, 0, 0};
        for (const _MONEYREC_LIST& m : std::as_const(form->MoneyList))
            if (!m.IsDeleted && m.PaymentType >= 0 && m.PaymentType < 4)
                sums[m.PaymentType] += m.PayAmount;
        form->SumCashAmount = sums[0];
        form->SumCreditAmount = sums[1];
        form->SumChqAmount = sums[2];
        form->SumBankAmount = sums[3];
    }
    // One money line of the loaded receipt changed where it stands, as the
    // cashier edits one row of the money dialog: the line of that kind and
    // reference keeps its place and its stored row; every other line stays as
    // it was loaded. A cheque's face value follows its amount.
    void editMoneyLine(int type, const QString& refNo, double amount)
    {
        int found = 0;
        for (_MONEYREC_LIST& m : form->MoneyList)
            if (m.PaymentType == type && m.RefNo == refNo && !m.IsDeleted) {
                m.PayAmount = amount;
                if (type == 2)
                    m.ChqTotalAmount = amount;
                ++found;
            }
        ASSERT_EQ(found, 1) << "one live money line " << type << " " << refNo.toStdString();
        sumMoney();
    }
    // The receipt's stored money lines are exactly lines ("type|reference|amount"
    // in line order), and what they moved agrees with them: a cheque
    // registered for each cheque line at its amount and no other of the
    // receipt, and each bank book holding the transfers into it.
    void expectMoneySound(const char* when, const QString& docNo, const QStringList& lines)
    {
        QStringList stored;
        for (const QString& r :
             rows("SELECT PaymentType, RefNo, PayAmount FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 2 ORDER BY LineNumber", {docNo})) {
            QStringList c = r.split(QLatin1Char('|'));
            c[2] = QString::number(c[2].toDouble());
            stored << c.join(QLatin1Char('|'));
        }
        EXPECT_EQ(stored, lines) << when;
        QStringList cheques, books;
        for (const QString& l : lines) {
            const QStringList c = l.split(QLatin1Char('|'));
            if (c[0] == QLatin1String("2"))
                cheques << QStringLiteral("%1|%2|0").arg(c[1], c[2]);
        }
        cheques.sort();
        QStringList registered;
        for (const QString& r : rows("SELECT ChqNumber, Amount, Balance FROM ZQChqIn WHERE DocNo = ? ORDER BY ChqNumber", {docNo})) {
            QStringList c = r.split(QLatin1Char('|'));
            c[1] = QString::number(c[1].toDouble());
            c[2] = QString::number(c[2].toDouble());
            registered << c.join(QLatin1Char('|'));
        }
        EXPECT_EQ(registered, cheques) << when << ": the cheques registered";
        for (const QString& b : rows("SELECT BookNo, Balance FROM ZQBankBook ORDER BY BookNo")) {
            const QString book = b.section(QLatin1Char('|'), 0, 0);
            EXPECT_DOUBLE_EQ(b.section(QLatin1Char('|'), 1).toDouble(),
                             number("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney WHERE PaymentType = 3 AND RefNo = ?", {book}))
                << when << ": bank book " << book.toStdString();
        }
    }
    // A new document of the customer on the form: its number, date and customer.
    template <typename Form>
    void header(Form& f, const char* no, const char* date = "20/03/2569")
    {
        f.OnRecNew();
        f.SetDlgItemText(Form::IDC_DOCNO, QString::fromLatin1(no));
        f.template GetDlgItemT<CBMergeEdit>(Form::IDC_DOCDATE)->SetData(QString::fromLatin1(date));
        ZQFormDriver::TypeField(f.template GetDlgItemT<CBMergeEdit>(Form::IDC_ARCODE), QStringLiteral("C1"));
    }
    // The grid's rows as "number kind amount reference refType".
    static QStringList gridRows(CBInputListWnd* g)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList parts{g->GetData(0, r), g->GetData(5, r), g->GetData(4, r), g->GetShadowData(1, r), g->GetShadowData(8, r)};
            parts.removeAll(QString());
            out << parts.join(QLatin1Char(' '));
        }
        return out;
    }
    // The voucher's lines as "account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo, int source = 10)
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
