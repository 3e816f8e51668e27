#pragma once
// A small company for the bank and cash documents: a cash account, two bank
// books (a current account and a savings account, each with its ledger
// account), an expense and an income account, a journal book, a department,
// and the year's open periods. The cashier holds every right.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveMoney.h"
#include "CZQSWinApp.h"
#include "ZQBankBookRule.h"
#include "ZQDataAccess.h"
#include "ZQLedgerCheck.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <map>

class BankFixture : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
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
        const char* const accounts[][3] = {{"1110", "Cash", "0"},          {"1120", "Bank accounts", "1"},
                                           {"1121", "Current account", "0"}, {"1122", "Savings account", "0"},
                                           {"5210", "Bank charges", "0"},    {"4210", "Interest received", "0"}};
        for (const auto& a : accounts)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, ?)", {a[0], a[1], QString(a[2]).toInt()});
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('CB', 'Cash book'), ('JV', 'Journal')");
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Office')");
        exec("INSERT INTO ZQBank (Code, Name) VALUES ('KB', 'Krung Bank')");
        exec("INSERT INTO ZQBankBranch (Code, Name) VALUES ('SL', 'Silom')");
        exec("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance) VALUES "
             "('A-100', 'Current', 'KB', 'SL', '1121', 0), ('B-200', 'Savings', 'KB', 'SL', '1122', 0)");
    }
    void TearDown() override
    {
        ZQApp().ZQOption[8] = ZQApp().ZQOption[14] = 0;
        ZQApp().SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }

    ZQAllRights rights;

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double balance(const char* book)
    {
        return scalar("SELECT Balance FROM ZQBankBook WHERE BookNo = ?", {QString::fromLatin1(book)}).toDouble();
    }
    std::map<QString, double> balances()
    {
        std::map<QString, double> out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT BookNo, Balance FROM ZQBankBook ORDER BY BookNo"));
        for (; !rs.IsEOF(); rs.FetchRow())
            out[rs.GetFieldValue(1).trimmed()] = rs.GetFieldValueDouble(2, 2);
        return out;
    }
    // The books as stored equal the books recounted by the rule, and the
    // ledger's invariants hold.
    void expectBooksSound(const char* when)
    {
        const auto kept = balances();
        ASSERT_EQ(ZQRecalcBankBooks(db(), QString(), QString(), 2), int(kept.size())) << when;
        EXPECT_EQ(balances(), kept) << when << ": a recalculation changed the books";
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }
    // Types into a grid cell key by key and presses Enter, as a cashier does.
    static void typeCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        auto send = [g](int key, const QString& t) {
            QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
            QApplication::sendEvent(target, &release);
        };
        for (const QChar& c : text)
            send(c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        send(Qt::Key_Return, QStringLiteral("\r"));
    }
    // What the cashier types on the cash page of the money dialog; an empty
    // text leaves its field as the dialog shows it.
    struct MoneyTyped {
        QString cash, transfer, bookNo, petty, pettyCode;
    };
    // Answers the next money dialog as the cashier does: types the amounts,
    // leaving each field, and presses OK.
    static void answerMoney(const MoneyTyped& t)
    {
        auto* ui = dynamic_cast<ZQScriptedUi*>(&ZQUi());
        ASSERT_NE(ui, nullptr);
        ui->AnswerModal([t](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            QApplication::processEvents();
            CLIBDlgReceiveCash* cash = dlg->CashPage;
            QWidget* ok = dlg->GetDlgItemT<QPushButton>(1008);
            const std::pair<int, QString> typed[] = {{CLIBDlgReceiveCash::IdCash, t.cash},
                                                     {CLIBDlgReceiveCash::IdTransfer, t.transfer},
                                                     {CLIBDlgReceiveCash::IdBookNo, t.bookNo},
                                                     {CLIBDlgReceiveCash::IdPetty, t.petty},
                                                     {CLIBDlgReceiveCash::IdPettyCode, t.pettyCode}};
            for (const auto& [id, text] : typed) {
                if (text.isEmpty())
                    continue;
                CBMergeEdit* field = cash->Field(id);
                field->lineEdit()->setFocus();
                QApplication::processEvents();
                field->lineEdit()->setText(text);
                emit field->lineEdit()->textEdited(text);
                ok->setFocus();
                QApplication::processEvents();
            }
            dlg->GetDlgItemT<QPushButton>(1008)->click();
            return dlg->Result();
        });
    }
    // The voucher's lines as "book account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT BookCode, AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                    " ORDER BY LineNumber"),
                     {docNo, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed())
                       .arg(rs.GetFieldValueDouble(3, 2))
                       .arg(rs.GetFieldValueDouble(4, 2));
        return out;
    }
};

#include "ZQTestPrint.h"
