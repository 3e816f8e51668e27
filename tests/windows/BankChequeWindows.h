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
        putDocuments(put);
    }

    // The documents behind the register rows of the status cases, as their
    // saves leave them: receipt RC1 took cheques 111-116 of 1,000.00 and the
    // two card slips from the customer against a brought-forward debt of
    // 8,140.00, payment PY1 paid the supplier's 4,000.00 with cheques 221
    // and 222 drawn on book A-100. Each row is put in the state its case
    // takes: 112 handed to the bank, 115 cleared into A-100 and 116 cleared
    // and returned by the bank, by their own status documents (with their
    // vouchers), so that the customer's cheques on hand (111-114), returned
    // cheques (116), card slips and book A-100 (1,000.00 from 115) and its
    // account are what those documents give. The books check finds every cheque held by its document. (The
    // card slips on hand are put at the two slips' faces, as the counter is
    // meant to count them; no document's money lines raise that counter yet.)
    template <typename Put>
    void putDocuments(const Put& put)
    {
        const QString rc = QStringLiteral("RC1"), py = QStringLiteral("PY1"), taken = day(20), due = day(15);
        put("INSERT INTO ZQARInvBalance (DocNo, DocDate, ArCode, NetDebtAmount, BillBalance, IsCompleteSave) VALUES ('BF-C1', ?, 'C1', 8140, 0, 1)",
            {day(40)});
        put("INSERT INTO ZQReceipt1 (DocNo, DocDate, ArCode, SumOfInvoice, TotalAmount, NetAmount, SumChqAmount, SumCreditAmount,"
            " IsCompleteSave) VALUES (?, ?, 'C1', 8140, 8140, 8140, 6000, 2140, 1)",
            {rc, taken});
        put("INSERT INTO ZQReceiptSub1 (DocNo, DocDate, ArCode, InvoiceNo, InvoiceDate, InvBalance, PayAmount, BillType, HomeAmount1,"
            " HomeAmount2) VALUES (?, ?, 'C1', 'BF-C1', ?, 8140, 8140, 1, 8140, 8140)",
            {rc, taken, day(40)});
        put("INSERT INTO ZQAPInvBalance (DocNo, DocDate, ApCode, NetDebtAmount, BillBalance) VALUES ('BF-S1', ?, 'S1', 4000, 0)", {day(40)});
        put("INSERT INTO ZQPayment (DocNo, DocDate, ApCode, SumOfInvoice, TotalAmount, NetAmount, SumChqAmount, IsCompleteSave)"
            " VALUES (?, ?, 'S1', 4000, 4000, 4000, 4000, 1)",
            {py, taken});
        put("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, InvoiceDate, InvBalance, PayAmount, BillType, HomeAmount1,"
            " HomeAmount2) VALUES (?, ?, 'S1', 'BF-S1', ?, 4000, 4000, 1, 4000, 4000)",
            {py, taken, day(40)});
        int received = 0, paid = 0; // the money lines of RC1 and of PY1
        for (const StatusCase& c : kStatusCases) {
            const QString no = QString::fromLatin1(c.cheque);
            if (c.reg == ZQChqRegister::Received) {
                put("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, ArCode, LineNumber, PayAmount, PaymentType, RefNo, RefDate,"
                    " PayChqState, BankCode, BankBranchCode) VALUES (?, ?, 2, 'C1', ?, 1000, 2, ?, ?, 0, 'KB', 'SL')",
                    {rc, taken, received++, no, due});
                put("INSERT INTO ZQChqIn (DocNo, ChqNumber, BankCode, BankBranchCode, ArCode, ReceiveDate, DueDate, Amount, Status,"
                    " SaveFrom, Balance) VALUES (?, ?, 'KB', 'SL', 'C1', ?, ?, 1000, 0, 2, 0)",
                    {rc, no, taken, due});
            } else if (c.reg == ZQChqRegister::Paid) {
                put("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, ApCode, LineNumber, PayAmount, PaymentType, RefNo, RefDate,"
                    " PayChqState, BankCode, BookNo) VALUES (?, ?, 2, 'S1', ?, 2000, 2, ?, ?, 0, 'KB', 'A-100')",
                    {py, taken, paid++, no, due});
                put("INSERT INTO ZQChqOut (DocNo, ChqNumber, BankCode, BookNo, ApCode, PaymentDate, DueDate, Amount, Status, SaveFrom,"
                    " Balance) VALUES (?, ?, 'KB', 'A-100', 'S1', ?, ?, 2000, ?, 2, 0)",
                    {py, no, taken, due, c.fromStatus});
            } else {
                put("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, ArCode, LineNumber, PayAmount, PaymentType, RefNo, RefDate,"
                    " BankCode) VALUES (?, ?, 2, 'C1', ?, 1070, 1, ?, ?, 'KB')",
                    {rc, taken, received++, no, due});
                put("INSERT INTO ZQCreditCard (DocNo, CreditCardNo, BankCode, ArCode, ReceiveDate, DueDate, Amount, Status, SaveFrom)"
                    " VALUES (?, ?, 'KB', 'C1', ?, ?, 1070, ?, 2)",
                    {rc, no, taken, due, c.fromStatus});
            }
        }
        put("UPDATE ZQChqIn SET Status = 1, StatusDate = ?, BookNo = 'A-100' WHERE ChqNumber = '112'", {day(18)});
        // 115 and 116 cleared by one clearing, 116 then returned by the bank.
        put("INSERT INTO ZQChqInPass (DocNo, DocDate, BookNo, NetAmount, SumChqAmount)"
            " VALUES ('CP-0001', ?, 'A-100', 2000, 2000)",
            {day(17)});
        put("INSERT INTO ZQChqInReturn (DocNo, DocDate, BookNo, NetAmount, SumChqAmount)"
            " VALUES ('CR-0001', ?, 'A-100', 1000, 1000)",
            {day(16)});
        const struct {
            const char* table;
            const char* doc;
            const char* cheque;
            int line, before;
            const char* beforeDoc;
        } lines[] = {{"ZQChqInPassSub", "CP-0001", "115", 0, ZQChqIn::OnHand, ""},
                     {"ZQChqInPassSub", "CP-0001", "116", 1, ZQChqIn::OnHand, ""},
                     {"ZQChqInRetSub", "CR-0001", "116", 0, ZQChqIn::Cleared, "CP-0001"}};
        for (const auto& l : lines) {
            const QString date = QLatin1String(l.doc) == QLatin1String("CP-0001") ? day(17) : day(16);
            put(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, BankBranchCode, ArCode,"
                               " LineNumber, NetAmount, HomeAmount, ChqRowOrder, OrgChqStatus, OrgStatusDocNo, OrgStatusDate, OrgBookNo)"
                               " SELECT ?, ?, ChqNumber, 'A-100', 1000, 'KB', 'SL', 'C1', ?, 1000, 1000, RowOrder, ?, ?, ?, ?"
                               " FROM ZQChqIn WHERE ChqNumber = ?")
                    .arg(QLatin1String(l.table))
                    .toLatin1()
                    .constData(),
                {QString::fromLatin1(l.doc), date, l.line, l.before, QString::fromLatin1(l.beforeDoc),
                 *l.beforeDoc ? day(17) : QString(), *l.beforeDoc ? QStringLiteral("A-100") : QString(),
                 QString::fromLatin1(l.cheque)});
        }
        // The clearing and the return post their vouchers as their saves do:
        // the book's account against the cheques received (1130).
        const struct {
            const char* doc;
            int source;
            int daysAgo;
            double amount;
            const char *debit, *credit;
        } vouchers[] = {{"CP-0001", 11, 17, 2000, "1121", "1130"}, {"CR-0001", 24, 16, 1000, "1130", "1121"}};
        for (const auto& v : vouchers) {
            put("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, MyDescription) VALUES (?, 'CB', ?, ?, ?, ?)",
                {v.doc, v.source, day(v.daysAgo), v.amount, v.doc});
            int line = 0;
            for (const auto& [account, debit] : {std::pair{v.debit, true}, std::pair{v.credit, false}})
                put("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, LineNumber)"
                    " VALUES (?, 'CB', ?, ?, ?, ?, ?, ?)",
                    {v.doc, v.source, day(v.daysAgo), account, debit ? v.amount : 0.0, debit ? 0.0 : v.amount, ++line});
        }
        put("UPDATE ZQChqIn SET Status = 2, StatusDocNo = 'CP-0001', StatusDate = ?, BookNo = 'A-100' WHERE ChqNumber = '115'", {day(17)});
        put("UPDATE ZQChqIn SET Status = 3, StatusDocNo = 'CR-0001', StatusDate = ?, BookNo = 'A-100' WHERE ChqNumber = '116'", {day(16)});
        put("UPDATE ZQAR SET ChqOnHand = 4000, ChqReturn = 1000, CreditOnHand = 2140 WHERE Code = 'C1'", {});
        put("UPDATE ZQAP SET ChqOnHand = 4000 WHERE Code = 'S1'", {});
        put("UPDATE ZQBankBook SET Balance = 1000 WHERE BookNo = 'A-100'", {});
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
