#pragma once
// The cashier's company and what every bank, cash and cheque window test
// shares: the dates as the date fields take them, the status documents and the
// registers they move, and the fixture that opens the forms from the main window.

#include "CAPFrmApMasterView.h"
#include "CAPPageMasterBank.h"
#include "CARFrmZqArView.h"
#include "CARPageMasterCredit.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CCASHFrmBankDocs.h"
#include "CExQList.h"
#include "CCASHFrmIssueOtherExpense2.h"
#include "CCASHFrmOtherVouchers.h"
#include "CCASHFrmPettyCash.h"
#include "CCQFrmBaseTransStatus.h"
#include "CCQFrmChqFlow.h"
#include "CCQFrmChqRegister.h"
#include "CCQFrmStatusDocs.h"
#include "CCashFrmBankContact.h"
#include "CCashFrmBankService.h"
#include "CGLFrmJournal.h"
#include "CBRunningEdit.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveMoney.h"
#include "CMyDlgRecalcCheque.h"
#include "ZQChequeStatus.h"
#include "CLIBDlgSetListTax.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"
#include "ZQTestModal.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQVoucherLineGrid.h"
#include "ZQWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <deque>
#include <numeric>
#include <functional>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace ZQBankTest {


using M = CCASHFrmBankMovement;
using S = CCQFrmBaseTransStatus;

// A date as the date fields take it typed: day, month and the Buddhist year.
inline QString typedDate(int daysAgo)
{
    const QDate d = QDate::currentDate().addDays(-daysAgo);
    return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543);
}

inline QString day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy/MM/dd")); }

// A status document and the register row it moves.
struct StatusCase {
    const char* name;
    quint32 command;
    const char* table;
    ZQChqRegister reg;
    const char* cheque;
    int fromStatus, toStatus;
    bool book; // the cashier names the bank book (a cancellation of cheques on hand has none)
};
const StatusCase kStatusCases[] = {
    {"received deposited", 33218, "ZQChqInDeposit", ZQChqRegister::Received, "111", ZQChqIn::OnHand, ZQChqIn::Deposited, true},
    {"received cleared", 33219, "ZQChqInPass", ZQChqRegister::Received, "112", ZQChqIn::Deposited, ZQChqIn::Cleared, true},
    {"received cancelled", 33220, "ZQChqInCancel", ZQChqRegister::Received, "113", ZQChqIn::OnHand, ZQChqIn::Cancelled, false},
    {"received discounted", 33221, "ZQChqInSale", ZQChqRegister::Received, "114", ZQChqIn::OnHand, ZQChqIn::Discounted, true},
    {"received returned", 33489, "ZQChqInReturn", ZQChqRegister::Received, "115", ZQChqIn::Cleared, ZQChqIn::Returned, true},
    {"returned deposited again", 33490, "ZQChqInDeposit2", ZQChqRegister::Received, "116", ZQChqIn::Returned, ZQChqIn::Redeposited, true},
    {"paid cleared", 33222, "ZQChqOutPass", ZQChqRegister::Paid, "221", ZQChqOut::Issued, ZQChqOut::Cleared, true},
    {"paid cancelled", 33223, "ZQChqOutCancel", ZQChqRegister::Paid, "222", ZQChqOut::Issued, ZQChqOut::Cancelled, true},
    {"card cashed", 33224, "ZQCreditPass", ZQChqRegister::Card, "4111", ZQCard::NotCashed, ZQCard::Cashed, true},
    {"card cancelled", 33225, "ZQCreditCancel", ZQChqRegister::Card, "4112", ZQCard::NotCashed, ZQCard::Cancelled, false},
};

class BankChequeWindows : public ZQWindowTest {
    int m_interval = 0;

protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto put = [&db](const char* sql, const QVariantList& values) {
            ASSERT_EQ(db.Execute(QString::fromLatin1(sql), values), 1) << sql << ": " << db.GetLastError().toStdString();
        };
        for (const char* a : {"1110", "1121", "1122", "1130", "2130", "4210", "5210"})
            put("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, 0)", {a, QStringLiteral("Account %1").arg(a)});
        put("INSERT INTO ZQGLBook (Code, Name) VALUES (?, ?)", {"CB", "Cash book"});
        put("INSERT INTO ZQBank (Code, Name) VALUES (?, ?)", {"KB", "Krung Bank"});
        put("INSERT INTO ZQBankBranch (Code, Name) VALUES (?, ?)", {"SL", "Silom"});
        put("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance) VALUES (?, ?, 'KB', 'SL', ?, 0)",
            {"A-100", "Current", "1121"});
        put("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance) VALUES (?, ?, 'KB', 'SL', ?, 0)",
            {"B-200", "Savings", "1122"});
        put("INSERT INTO ZQAR (Code, Name1) VALUES (?, ?)", {"C1", "Customer"});
        put("INSERT INTO ZQAP (Code, Name1) VALUES (?, ?)", {"S1", "Supplier"});
        put("INSERT INTO ZQSale (Code, Name) VALUES (?, ?)", {"E1", "Somsak"});
        put("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES (?, 'Front desk', 2000, 500, 500)", {"PC9"});
        // The pickers' lists as a company keeps them when its settings name
        // the columns only: the register is the list's table.
        const std::pair<const char*, const char*> lists[] = {
            {"CQFrmCheqInConfig", "ZQChqIn.ChqNumber"}, {"CQFrmCheqOutConfig", "ZQChqOut.ChqNumber"},
            {"CQFrmCreditCardConfig", "ZQCreditCard.CreditCardNo"}};
        for (const auto& [key, first] : lists) {
            put("INSERT INTO ZQSysTRFormat (TransKey, TransTitle) VALUES (?, ?)", {key, key});
            put("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, 'No.', 100, 0)", {key, first});
            put("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, 'Amount', 100, 1)",
                {key, QString::fromLatin1(first).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".Amount")});
        }
        // One register row for each status document, in the state that document takes.
        for (const StatusCase& c : kStatusCases) {
            if (c.reg == ZQChqRegister::Received)
                put("INSERT INTO ZQChqIn (DocNo, ChqNumber, BankCode, BankBranchCode, ArCode, BookNo, ReceiveDate, DueDate, Amount,"
                    " Status) VALUES ('RC1', ?, 'KB', 'SL', 'C1', 'A-100', ?, ?, 1000, ?)",
                    {c.cheque, day(20), day(15), c.fromStatus});
            else if (c.reg == ZQChqRegister::Paid)
                put("INSERT INTO ZQChqOut (DocNo, ChqNumber, BankCode, BookNo, ApCode, PaymentDate, DueDate, Amount, Status)"
                    " VALUES ('PY1', ?, 'KB', 'A-100', 'S1', ?, ?, 2000, ?)",
                    {c.cheque, day(20), day(15), c.fromStatus});
            else
                put("INSERT INTO ZQCreditCard (DocNo, CreditCardNo, BankCode, ArCode, ReceiveDate, DueDate, Amount, Status)"
                    " VALUES ('RC1', ?, 'KB', 'C1', ?, ?, 1070, ?)",
                    {c.cheque, day(20), day(15), c.fromStatus});
        }
    }

    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A list field takes the entry whose text begins with the keys typed
        // since the last pause; the cashier's pauses between fields, short here.
        m_interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(1);
        // The cashier may confirm and cancel documents.
        app().ZQOption[8] = 1;
        app().ZQOption[14] = 1;
    }

    void TearDown() override
    {
        QApplication::setKeyboardInputInterval(m_interval);
        ZQWindowTest::TearDown();
    }

    // Chooses the entry of a list field by typing the first keys of its code
    // and leaves the field.
    void choose(CBaseFormView* form, int id, const QString& code)
    {
        form->GotoDlgCtrl(id);
        settle();
        ASSERT_TRUE(form->GetDlgItem(id) && form->GetDlgItem(id)->isAncestorOf(QApplication::focusWidget()))
            << "field " << id << " takes no focus";
        typeKeys(code);
        key(Qt::Key_Tab);
    }

    // Types into a grid cell as the keys come: each to the control that has
    // the focus (the cell's editor once the first key opened it), then Enter.
    void typeCell(CBInputListWnd* grid, int col, int row, const QString& text)
    {
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        grid->Select(col, row);
        settle();
        for (const QChar& c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        key(Qt::Key_Return);
    }

    // Answers the next money dialog as the cashier types it: a transfer into
    // (or out of) a book, or a payment from a petty-cash fund; then OK.
    void answerMoney(const QString& transfer, const QString& book, const QString& petty, const QString& fund)
    {
        ui().AnswerModal([=, this](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            QApplication::processEvents();
            CLIBDlgReceiveCash* cash = dlg->CashPage;
            const std::pair<int, QString> typed[] = {{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                                                     {CLIBDlgReceiveCash::IdTransfer, transfer},
                                                     {CLIBDlgReceiveCash::IdBookNo, book},
                                                     {CLIBDlgReceiveCash::IdPetty, petty},
                                                     {CLIBDlgReceiveCash::IdPettyCode, fund}};
            for (const auto& [id, text] : typed) {
                if (text.isEmpty())
                    continue;
                CBMergeEdit* field = cash->Field(id);
                field->lineEdit()->setFocus();
                QApplication::processEvents();
                field->lineEdit()->selectAll();
                QTest::keyClicks(field->lineEdit(), text);
                QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
                QApplication::processEvents();
            }
            dlg->GetDlgItemT<QPushButton>(1008)->click();
            // Closed, the dialog hands the keyboard back to the main window.
            dlg->hide();
            frame()->activateWindow();
            QApplication::processEvents();
            return dlg->Result();
        });
    }
    QString pdf(const char* name) const { return tempDir() + QStringLiteral("/%1.pdf").arg(QLatin1String(name)); }
    // Prints the document on screen through the record bar to a PDF file; true when one was written.
    bool printed(const QString& file)
    {
        ZQAnswerPrintToPdfFile(ui(), file, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        return QFileInfo(file).size() > 0;
    }
    // Finds a document with Ctrl+F, choosing its row in the find list.
    void find(const QString& key)
    {
        ui().AnswerModal([key](QDialog* d) { return ZQFormDriver::PickListRow(d, key); });
        this->key(Qt::Key_F, Qt::ControlModifier);
    }
};

} // namespace ZQBankTest
