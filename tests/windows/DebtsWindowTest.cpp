// The receivables and payables as a clerk works them through the main window:
// each document form opened from the menu, a document typed and saved through
// the record bar and through the key, found again through the find list,
// changed and closed with the question answered Yes and No, printed to a PDF,
// cancelled or removed where the form allows it, with the record bar's state
// after every step and for a clerk without rights; then the books against
// their rebuilds. The tools of the group (automatic billing notes, the batch
// printing of billing notes, the customer labels) offer only their own
// commands.

#include "CAPFrmApInvBalanceView.h"
#include "CAPFrmApOtherDebtView.h"
#include "CAPFrmApPayment1View.h"
#include "CAPFrmApPaymentZeroView.h"
#include "CAPFrmApStatement1View.h"
#include "CApFrmZQWeightCostView.h"
#include "CARFrmPaybillAutoView.h"
#include "CARFrmPrintBillAutoView.h"
#include "CARFrmPrintLabel.h"
#include "CARFrmZQARInvBalanceView.h"
#include "CARFrmZQArOtherDebtView.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZQRecipt3View.h"
#include "CARFrmZQReciptZeroView.h"
#include "CARFrmZqpaybill1View.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveMoney.h"
#include "CZQSWinApp.h"
#include "ZQDebtEffects.h"
#include "ZQFormDriver.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// One document form of the group and what a clerk types to store one of it.
struct DebtDoc {
    const char* name;
    quint32 command;
    const char* table;
    int numberId, partyId, remarkId;
    const char* party;
    // The open documents the first and the second save settle (or the amount of a debt).
    const char* bills[2];
    // The number is proposed on New, in the type's first document group when it has groups
    // (else it waits for the clerk to draw it).
    bool numberAtOnce;
    // The money of the document: 0 none, 1 received (F7), 2 paid (F7).
    int money;
    bool prints;
    // Ctrl+F5 cancels a stored document.
    bool cancels;
    // What the form needs beyond its number: the partner and the bills it
    // settles, the money; the partner and the amount; the partner and the lines.
    enum class Kind { Settling, BroughtForward, OtherDebt } kind;
};

class DebtsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
        // A customer owing eight credit invoices of 1,000 and a supplier owed six purchases of 1,000.
        run(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                           " EarnestAmount) VALUES ('C1', 'Chai Trading', 'Chai Trading', 1, 30, 100000, 92000, 8000, 0)"));
        for (int i = 1; i <= 8; ++i)
            run(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, DueDate, ArCode, BillType, PosStatus, NetDebtAmount,"
                               " TotalAmount, BillBalance, PayBillAmount, BillTemporary, PayBillStatus, ExchangeRate, IsCancel,"
                               " IsCompleteSave) VALUES (?, ?, ?, 'C1', 1, 0, 1000, 1000, 1000, 1000, 1000, 0, 1, 0, 1)"),
                {QStringLiteral("IV-%1").arg(i), day, day});
        run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
                           " VALUES ('S1', 'Siam Supply', 'Siam Supply', 1, 30, 0, 0)"));
        for (int i = 1; i <= 6; ++i) {
            const QString no = QStringLiteral("PI-%1").arg(i);
            run(QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, DueDate, ApCode, BillType, GRIRBillStatus, NetDebtAmount,"
                               " TotalAmount, ExchangeRate, IsCancel, IsCompleteSave)"
                               " VALUES (?, ?, ?, 'S1', 1, 0, 1000, 1000, 1, 0, 1)"),
                {no, day, day});
            QString error;
            ASSERT_EQ(BuyAPProcess(db, no, kBuyApply, &error, false), 1) << error.toStdString();
        }
        // Two lines of the first purchase, of goods the stock does not keep,
        // for the hidden cost to be spread over.
        run(QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ApCode, ItemCode, Qty, Amount, HomeAmount, LineNumber,"
                           " TransState, IsCancel, SumOfExpCost) VALUES ('PI-1', ?, 'S1', 'FRT-A', 2, 600, 600, 0, 0, 0, 0),"
                           " ('PI-1', ?, 'S1', 'FRT-B', 1, 400, 400, 1, 0, 0, 0)"),
            {day, day});
        // The ledger: a journal book and the accounts the other debts' lines name.
        run(QStringLiteral("INSERT INTO ZQGLBook (Code, Name) VALUES ('JV', 'Journal')"));
        run(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, IsHeader) VALUES ('5100', 'Fees', 'Fees', 0),"
                           " ('2100', 'Other payables', 'Other payables', 0), ('1300', 'Other receivables', 'Other receivables', 0),"
                           " ('4100', 'Other income', 'Other income', 0), ('1160', 'Input VAT', 'Input VAT', 0)"));
        // Purchases put their VAT on 1160: the input VAT account.
        run(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                           " ('PU01', 'Purchase on credit', 2, 'JV', 'Purchase', 1)"));
        run(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                           " ('PU01', 1, '5100', 0, 1), ('PU01', 2, '1160', 0, 2), ('PU01', 3, '2100', 1, 3)"));
        // The write-offs post at once after their save, from these formats: a
        // customer's debt written off leaves the receivable (a credit) for the
        // loss, a supplier's leaves the payable (a debit) for income.
        run(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                           " ('WR01', 'Receivable write-off', 36, 'JV', 'Written off', 1),"
                           " ('WP01', 'Payable write-off', 37, 'JV', 'Written off', 1)"));
        run(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                           " ('WR01', 1, '1300', 1, 1), ('WR01', 2, '5100', 0, 2), ('WP01', 1, '2100', 0, 1), ('WP01', 2, '4100', 1, 2)"));
    }

    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk may cancel and confirm documents.
        ZQApp().ZQOption[8] = 1;
        ZQApp().ZQOption[14] = 1;
    }
    void TearDown() override
    {
        ZQApp().ZQOption[8] = ZQApp().ZQOption[14] = 0;
        ZQWindowTest::TearDown();
    }

public:
    static std::string s(const QString& t) { return t.toStdString(); }
    QString shown(CBaseFormView* f, int id) { return f->GetDlgItemText(id).trimmed(); }
    CBInputListWnd* grid(CBaseFormView* f, int id = 2) { return f->GetDlgItemT<CBInputListWnd>(id); }
    // A field typed over as a clerk does it where Ctrl with a letter is the
    // form's (the receipts take every such key): the text selected from its
    // end to its start, removed, the new text typed, Tab to the next field.
    void typeOver(CBaseFormView* f, int id, const QString& text)
    {
        QWidget* control = f->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << "no control " << id;
        ASSERT_TRUE(control->isEnabled()) << "control " << id << " is greyed";
        f->GotoDlgCtrl(id);
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "control " << id << " takes no focus";
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        QTest::keyClicks(focus, text);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Tab);
        settle();
    }
    // A cell typed as a clerk types it: the first key opens the cell's
    // editor, the others go to the editor that has the focus, Enter ends it.
    void typeCellKeys(CBInputListWnd* g, int col, int row, const QString& text)
    {
        ASSERT_NE(g, nullptr);
        g->setFocus();
        g->Select(col, row);
        settle();
        QTest::keyClicks(g, text.left(1));
        settle();
        QWidget* editor = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Return);
        settle();
    }

    // The printer's dialog answered with a PDF printer writing to that file.
    void answerPrinterPdf(const QString& pdf)
    {
        ui().AnswerModal([pdf](QDialog* d) {
            auto* dlg = qobject_cast<QPrintDialog*>(d);
            EXPECT_NE(dlg, nullptr) << (d ? d->metaObject()->className() : "no dialog");
            if (!dlg)
                return int(IDCANCEL);
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(pdf);
            return int(IDOK);
        });
    }
    // The find list answered with the document of that number.
    void answerFind(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
    }
    // A pop-up list answered with its entry of that text; its texts go to offered.
    void answerPopup(const QString& entry, QStringList* offered = nullptr)
    {
        ui().AnswerModal([entry, offered](QDialog* d) {
            auto* p = qobject_cast<CBComboPopup*>(d);
            EXPECT_NE(p, nullptr);
            if (!p)
                return int(IDCANCEL);
            QStringList texts;
            for (int i = 0; i < p->GetCount(); ++i)
                texts << p->list()->topLevelItem(i)->text(0);
            if (offered)
                *offered = texts;
            const int i = int(texts.indexOf(entry));
            if (i < 0)
                return int(IDCANCEL);
            p->Choose(i);
            return int(IDOK);
        });
    }
    QString stored(const DebtDoc& d, const QString& column, const QString& no)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(column, q(d.table)), {no});
    }
    long storedCount(const DebtDoc& d, const QString& no) { return count(q(d.table), QStringLiteral("DocNo = ?"), {no}); }

    // A settling document: its partner, the bill typed into the first row of
    // its grid (the row fills from the open bill), the money when it takes any.
    void fillSettling(CBaseFormView* f, const DebtDoc& d, const char* bill)
    {
        typeOver(f, d.partyId, q(d.party));
        typeCellKeys(grid(f), 0, 0, q(bill));
        ASSERT_EQ(grid(f)->GetData(0, 0).trimmed(), q(bill)) << d.name << ": the row did not fill; " << told();
        if (d.money) {
            answerCash(QStringLiteral("1000"));
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << d.name << ": F7 opened no money dialog";
            // The dialog closed: the main window is the active one again.
            QApplication::setActiveWindow(frame());
            settle();
        }
    }
    void fill(CBaseFormView* f, const DebtDoc& d, const char* bill)
    {
        switch (d.kind) {
        case DebtDoc::Kind::Settling: fillSettling(f, d, bill); break;
        case DebtDoc::Kind::BroughtForward: fillBroughtForward(f, d, bill); break;
        case DebtDoc::Kind::OtherDebt: fillOtherDebt(f, d, bill); break;
        }
    }
    void fillBroughtForward(CBaseFormView* f, const DebtDoc& d, const char* amount)
    {
        typeOver(f, d.partyId, q(d.party));
        typeOver(f, ZQBroughtForwardForm::IDC_AMOUNT, q(amount));
    }
    // An other debt: the partner, the journal book and two lines that balance.
    void fillOtherDebt(CBaseFormView* f, const DebtDoc& d, const char* amount)
    {
        auto* form = static_cast<ZQOtherDebtForm*>(f);
        typeOver(f, d.partyId, q(d.party));
        form->GotoDlgCtrl(ZQOtherDebtForm::IDC_BOOK);
        settle();
        QComboBox* book = form->Field(ZQOtherDebtForm::IDC_BOOK)->comboBox();
        ASSERT_NE(book, nullptr);
        const int at = book->findText(QStringLiteral("JV"), Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << "no journal book offered";
        book->setFocus();
        while (book->currentIndex() != at) {
            const int before = book->currentIndex();
            key(before < at ? Qt::Key_Down : Qt::Key_Up);
            if (book->currentIndex() == before)
                break;
        }
        ASSERT_EQ(book->currentIndex(), at);
        const bool supplier = form->Setup().party->supplier;
        CBInputListWnd* g = form->Grid();
        typeCellKeys(g, 0, 0, q(supplier ? "5100" : "1300"));
        typeCellKeys(g, form->DebitCol(), 0, q(amount));
        typeCellKeys(g, 0, 1, q(supplier ? "2100" : "4100"));
        typeCellKeys(g, form->CreditCol(), 1, q(amount));
    }
};

// The document forms of the group, in menu order.
const std::vector<DebtDoc>& debtDocs()
{
    using R = CARFrmZQReceipt1View;
    using B = CARFrmZqpaybill1View;
    using P = CAPFrmApPayment1View;
    using F = ZQBroughtForwardForm;
    using O = ZQOtherDebtForm;
    using K = DebtDoc::Kind;
    static const std::vector<DebtDoc> docs = {
        {"billing note", 33144, "ZQPaybill", B::IDC_DOCNO, B::IDC_ARCODE, B::IDC_REMARK, "C1", {"IV-1", "IV-2"}, true, 0, true, false, K::Settling},
        {"receipt", 33148, "ZQReceipt1", R::IDC_DOCNO, R::IDC_ARCODE, R::IDC_REMARK, "C1", {"IV-3", "IV-4"}, true, 1, true, true, K::Settling},
        {"temporary receipt", 33146, "ZQReceipt2", R::IDC_DOCNO, R::IDC_ARCODE, R::IDC_REMARK, "C1", {"IV-5", "IV-6"}, true, 0, true, false, K::Settling},
        {"customer write-off", 33721, "ZQReceipt3", R::IDC_DOCNO, R::IDC_ARCODE, R::IDC_REMARK, "C1", {"IV-7", "IV-8"}, true, 0, true, false, K::Settling},
        {"supplier payment", 33092, "ZQPayment", P::IDC_DOCNO, P::IDC_APCODE, P::IDC_REMARK, "S1", {"PI-1", "PI-2"}, true, 2, true, true, K::Settling},
        {"payment preparation", 33037, "ZQPaymentTemp", P::IDC_DOCNO, P::IDC_APCODE, P::IDC_REMARK, "S1", {"PI-5", "PI-6"}, true, 2, true, true, K::Settling},
        {"supplier write-off", 33720, "ZQPayment2", R::IDC_DOCNO, R::IDC_ARCODE, R::IDC_REMARK, "S1", {"PI-3", "PI-4"}, true, 0, true, false, K::Settling},
        {"received billing note", 33090, "ZQStatement", B::IDC_DOCNO, B::IDC_ARCODE, B::IDC_REMARK, "S1", {"PI-5", "PI-6"}, true, 0, true, false, K::Settling},
        {"brought-forward payable", 33088, "ZQAPInvBalance", F::IDC_DOCNO, F::IDC_PARTY, F::IDC_REMARK, "S1", {"500", "700"}, true, 0, false, false, K::BroughtForward},
        {"brought-forward receivable", 33142, "ZQARInvBalance", F::IDC_DOCNO, F::IDC_PARTY, F::IDC_REMARK, "C1", {"500", "700"}, true, 0, false, false, K::BroughtForward},
        {"other payable", 33089, "ZQAPOtherDebt", O::IDC_DOCNO, O::IDC_PARTY, O::IDC_REMARK, "S1", {"300", "400"}, true, 0, true, true, K::OtherDebt},
        {"other receivable", 33143, "ZQAROtherDebt", O::IDC_DOCNO, O::IDC_PARTY, O::IDC_REMARK, "C1", {"300", "400"}, true, 0, true, true, K::OtherDebt},
    };
    return docs;
}

} // namespace

// Every document form of the group through the window: kept through the bar
// and the key, found, changed with the question answered Yes and No, printed,
// cancelled or removed; the bar follows each step.
TEST_P(DebtsWindows, EveryDocumentIsKeptFoundChangedPrintedAndRemovedThroughTheWindow)
{
    expectBooksSound("as the company was prepared");
    int n = 0;
    for (const DebtDoc& d : debtDocs()) {
        SCOPED_TRACE(d.name);
        ++n;
        const QString no1 = QStringLiteral("W%1-001").arg(n), no2 = QStringLiteral("W%1-002").arg(n);
        auto* f = dynamic_cast<CBaseFormView*>(open(d.command));
        ASSERT_NE(f, nullptr) << d.name;
        ASSERT_EQ(f->AuthorizationCommand(), d.command);
        // A new document: nothing to remove or print yet.
        EXPECT_EQ(barState(), "NSFPXC");
        // Its number: proposed at once, or left for the clerk's document group.
        EXPECT_EQ(!shown(f, d.numberId).isEmpty(), d.numberAtOnce) << s(shown(f, d.numberId));

        // Typed and saved through the bar.
        typeOver(f, d.numberId, no1);
        fill(f, d, d.bills[0]);
        if (HasFatalFailure())
            return;
        bar(ZQRecCmd::Save);
        ASSERT_EQ(storedCount(d, no1), 1) << told();
        EXPECT_TRUE(shown(f, d.partyId).isEmpty()) << "a saved document makes room for the next";
        // And once through the key.
        typeOver(f, d.numberId, no2);
        fill(f, d, d.bills[1]);
        if (HasFatalFailure())
            return;
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(storedCount(d, no2), 1) << told();
        EXPECT_EQ(stored(d, QStringLiteral("IsCompleteSave"), no2), "1");
        ui().Clear();

        // Found again through the find list.
        answerFind(no1);
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(shown(f, d.numberId), no1) << told();
        EXPECT_EQ(barState(), d.prints ? "NSDFPXRC" : "NSDFPXC");

        // Changed and closed: the question, Yes keeps the change.
        typeOver(f, d.remarkId, QStringLiteral("Changed once"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION"));
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(stored(d, QStringLiteral("MyDescription"), no1), "Changed once") << told();
        ui().Clear();

        // Changed again and closed: No drops it.
        f = dynamic_cast<CBaseFormView*>(open(d.command));
        answerFind(no1);
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(shown(f, d.numberId), no1) << told();
        typeOver(f, d.remarkId, QStringLiteral("Dropped"));
        ui().Answer(IDCANCEL);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1) << "Cancel keeps the window";
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(stored(d, QStringLiteral("MyDescription"), no1), "Changed once");
        ui().Clear();

        f = dynamic_cast<CBaseFormView*>(open(d.command));
        // Printed to a PDF file.
        if (d.prints) {
            answerFind(no2);
            key(Qt::Key_F, Qt::ControlModifier);
            ASSERT_EQ(shown(f, d.numberId), no2);
            const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(n);
            ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
            bar(ZQRecCmd::Print);
            EXPECT_TRUE(QFile::exists(pdf)) << told();
            EXPECT_FALSE(ZQPdfPages(pdf).isEmpty());
            ui().Clear();
        }
        // Removed through the bar.
        answerFind(no2);
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(shown(f, d.numberId), no2);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(storedCount(d, no2), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
        ui().Clear();
        // Cancelled with Ctrl+F5, where the form cancels: kept, marked and greyed.
        if (d.cancels) {
            answerFind(no1);
            key(Qt::Key_F, Qt::ControlModifier);
            ui().AnswerText(QStringLiteral("YES"));
            ui().Answer(IDOK);
            f->GotoDlgCtrl(d.remarkId);
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(stored(d, QStringLiteral("IsCancel"), no1), "1") << told();
            ui().Clear();
            answerFind(no1);
            key(Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(shown(f, d.numberId), no1);
            EXPECT_EQ(barState().find('S'), std::string::npos) << "a cancelled document is not saved again: " << barState();
            EXPECT_EQ(barState().find('D'), std::string::npos) << "nor removed: " << barState();
        }
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        ui().Clear();
        expectBooksSound(d.name);
    }
    EXPECT_EQ(n, int(debtDocs().size()));
}

// A write-off posts at once with its save: a format that lost its second
// line gives a voucher of one side only, and the save is refused with the
// reason; nothing of the write-off is kept (no document, no voucher, the bill
// still open). With the line back the same write-off saves with its voucher.
TEST_P(DebtsWindows, AWriteOffWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    for (const char* name : {"customer write-off", "supplier write-off"}) {
        SCOPED_TRACE(name);
        const DebtDoc& d = *std::find_if(debtDocs().begin(), debtDocs().end(), [&](const DebtDoc& x) { return q(x.name) == q(name); });
        const bool supplier = q(d.party) == "S1";
        const QString format = supplier ? QStringLiteral("WP01") : QStringLiteral("WR01");
        const QString bills = supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
        const QString line = QStringLiteral("SELECT AccountCode FROM ZQGLFormatSub WHERE Code = ? AND LineNumber = 2");
        const QString account = scalar(line, {format});
        const QString side = scalar(QStringLiteral("SELECT IsDebit FROM ZQGLFormatSub WHERE Code = ? AND LineNumber = 2"), {format});
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND LineNumber = 2"), {format});
        auto* f = dynamic_cast<CBaseFormView*>(open(d.command));
        ASSERT_NE(f, nullptr);
        const QString no = supplier ? QStringLiteral("WO-S") : QStringLiteral("WO-C");
        typeOver(f, d.numberId, no);
        fill(f, d, d.bills[0]);
        if (HasFatalFailure())
            return;
        key(Qt::Key_S, Qt::ControlModifier);
        bool toldWhy = false;
        for (const QString& m : ui().Messages())
            toldWhy = toldWhy || m.contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED")));
        EXPECT_TRUE(toldWhy) << told();
        EXPECT_EQ(storedCount(d, no), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0);
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {no}), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {q(d.bills[0])}), 1000.0);
        EXPECT_EQ(shown(f, d.numberId), no) << "the write-off stays on screen";
        ui().Clear();

        exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 2, ?, ?, 2)"),
             {format, account, side.toInt()});
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(storedCount(d, no), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {no}), 0.0);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?"), {no}), 1000.0) << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectBooksSound(name);
    }
}

// A clerk who may only look: the bar offers finding and walking, nothing
// that writes; and nothing the clerk cannot save is asked about.
TEST_P(DebtsWindows, TheBarFollowsTheClerksRights)
{
    std::vector<DebtDoc> forms = debtDocs();
    forms.push_back({"hidden cost", 33632, "ZQWeightCost", CApFrmZQWeightCostView::IDC_DOCNO, 0,
                     CApFrmZQWeightCostView::IDC_REMARK, "", {}, false, 0, true, false, DebtDoc::Kind::Settling});
    for (const DebtDoc& d : forms) {
        SCOPED_TRACE(d.name);
        setRights(d.command, true, false, false, false);
        auto* f = dynamic_cast<CBaseFormView*>(open(d.command));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "FPXC");
        typeOver(f, d.remarkId, QStringLiteral("Not mine to keep"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(q(d.table)), 0);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "nothing the clerk may save is asked about";
        EXPECT_TRUE(ui().Log().empty()) << told();
        ui().Clear();
    }
}

// The pop-ups of the forms' own commands: a right click and the main
// window's command 519 open the pop-up of the form's keys, 517 its route or
// details; each entry does what its key does.
TEST_P(DebtsWindows, TheFormsOwnMenusReachTheirCommands)
{
    struct Menu {
        quint32 form;
        quint32 command;
        std::vector<const char*> entries;
    };
    const std::vector<Menu> menus = {
        {33148, 519, {"F2GL", "F3BILLTAX", "F6_TAX", "F7_BL_RECEIVE", "F9_SERVECE", "CTRL_F6_SHOWDETAIL", "F8_ALLRECEIVE"}},
        {33146, 519, {"F8_ALLRECBILL"}},
        {33146, 517, {"SHOW_ROUTE_DOC"}},
        {33721, 519, {"F2GL"}},
        {33720, 519, {"F2GL"}},
        {33144, 519, {"F8_ALLRECBILL"}},
        {33144, 517, {"SHOW_ROUTE_DOC"}},
        {33090, 519, {"F8_ALLPAYBILL"}},
        {33090, 517, {"SHOW_ROUTE_DOC"}},
        {33092, 519, {"F2GL", "F3POTAX", "F6_TAX", "F7PAYMENT", "F8_ALLPAYMENT"}},
        {33089, 519, {"F3_SAVEVAT"}},
        {33089, 517, {"SHOW_ROUTE_DOC"}},
        {33143, 517, {"SHOW_ROUTE_DOC"}},
        {33088, 517, {"SHOW_ROUTE_DOC"}},
        {33632, 519, {"F5_PROCESS", "F7 = Clear Data", "F9_SHOWITEM", "F12 = Update weight cost to all bill purchase"}},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(testing::Message() << "form " << m.form << ", command " << m.command);
        QStringList expected;
        for (const char* e : m.entries)
            expected << (QString::fromLatin1(e).contains(QLatin1Char(' ')) ? q(e) : ZQRes(e));
        auto* f = dynamic_cast<CBaseFormView*>(open(m.form));
        ASSERT_NE(f, nullptr);
        QStringList offered;
        answerPopup(QString(), &offered);
        frame()->OnCommand(m.command);
        settle();
        EXPECT_EQ(offered, expected) << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the main window's command reached no pop-up";
        if (m.command == 519) {
            // A right click anywhere in the form offers the same.
            offered.clear();
            answerPopup(QString(), &offered);
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), f->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(f, &click);
            settle();
            EXPECT_EQ(offered, expected);
        }
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }

    // An entry does what its key does: the receipt's money entry opens the money dialog.
    auto* r = open<CARFrmZQReceipt1View>(33148);
    ASSERT_NE(r, nullptr);
    answerPopup(ZQRes("F7_BL_RECEIVE"));
    bool money = false;
    ui().AnswerModal([&money](QDialog* d) {
        money = qobject_cast<CLIBDlgReceiveMoney*>(d) != nullptr;
        return int(IDCANCEL);
    });
    frame()->OnCommand(519);
    settle();
    EXPECT_TRUE(money) << told();
    // The payment's 517 shows what its bills come to.
    ui().Clear();
    bar(ZQRecCmd::Close);
    auto* p = open<CAPFrmApPayment1View>(33092);
    ASSERT_NE(p, nullptr);
    QString shownDialog;
    ui().AnswerModal([&shownDialog](QDialog* d) {
        shownDialog = QString::fromLatin1(d->metaObject()->className());
        return int(IDCANCEL);
    });
    frame()->OnCommand(517);
    settle();
    EXPECT_EQ(shownDialog, "CAPDlgDebtDetails");
    ui().Clear();
}

// The receipt's own keys: Ctrl with any other key does nothing, while the
// program's record keys stay the program's; Shift+F5 confirms a stored
// receipt, which then is neither changed nor removed.
TEST_P(DebtsWindows, TheReceiptsKeysAndAConfirmedReceipt)
{
    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    const DebtDoc& d = debtDocs()[1];
    ASSERT_EQ(d.command, 33148u);
    typeOver(f, R::IDC_DOCNO, QStringLiteral("RC-001"));
    fillSettling(f, d, "IV-3");
    // Ctrl+C, Ctrl+V and the like are the form's: nothing happens.
    f->GotoDlgCtrl(R::IDC_REMARK);
    typeKeys(QStringLiteral("Paid"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f->GetDlgItemText(R::IDC_REMARK), "Paid");
    // Ctrl+S still saves.
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = 'RC-001'")), 1) << told();
    ui().Clear();

    // Page Up and Page Down are the form's: the salesperson and the bills.
    answerFind(QStringLiteral("RC-001"));
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(shown(f, R::IDC_DOCNO), "RC-001");
    key(Qt::Key_PageDown);
    EXPECT_TRUE(grid(f)->hasFocus() || grid(f)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(shown(f, R::IDC_DOCNO), "RC-001") << "Page Down goes to the bills, not to the next receipt";

    // Confirmed with Shift+F5: the form clears, and the receipt found again
    // can be neither saved nor removed.
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM ZQReceipt1 WHERE DocNo = 'RC-001'")), "1") << told();
    EXPECT_EQ(barState(), "NSFPXC") << "the form is ready for the next receipt";
    ui().Clear();
    answerFind(QStringLiteral("RC-001"));
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(shown(f, R::IDC_DOCNO), "RC-001");
    EXPECT_EQ(barState(), "NFPXRC");
    expectBooksSound("after the confirmed receipt");
}

// A supplier's document proposes its number at once in its document group,
// as a customer's receipt does in its own; the number's button offers the
// groups, and the number follows the one chosen.
TEST_P(DebtsWindows, ASuppliersNumberFollowsTheGroupChosen)
{
    using P = CAPFrmApPayment1View;
    const QDate today = QDate::currentDate();
    const QString month = QStringLiteral("%1%2").arg((today.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0'));
    auto* f = open<P>(33092);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f, P::IDC_DOCNO), QStringLiteral("PV") + month + QStringLiteral("-0001"));
    QStringList groups;
    ui().AnswerModal([&groups](QDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(IDCANCEL);
        for (int i = 0; i < list->count(); ++i)
            groups << list->item(i)->text();
        list->setCurrentRow(0);
        return int(IDOK);
    });
    auto* number = f->findChild<CBRunningEdit*>();
    ASSERT_NE(number, nullptr);
    number->Button()->click();
    settle();
    EXPECT_EQ(groups, QStringList{"PV"});
    EXPECT_EQ(shown(f, P::IDC_DOCNO), QStringLiteral("PV") + month + QStringLiteral("-0001"));
    // A customer's receipt proposes its number at once in its own group.
    bar(ZQRecCmd::Close);
    auto* r = open<CARFrmZQReceipt1View>(33148);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(shown(r, CARFrmZQReceipt1View::IDC_DOCNO), QStringLiteral("RE") + month + QStringLiteral("-0001"));
}

// A supplier's other debt with a line on input VAT tells the clerk to key the
// supplier's tax invoice with F3 rather than claim VAT no register holds; with
// it the debt is kept and its input VAT is in the register.
TEST_P(DebtsWindows, AnOtherPayableOnInputVatIsKeptWithItsSuppliersTaxInvoice)
{
    using O = ZQOtherDebtForm;
    const auto it = std::find_if(debtDocs().begin(), debtDocs().end(), [](const DebtDoc& d) { return d.command == 33089; });
    ASSERT_NE(it, debtDocs().end());
    auto* f = open<O>(33089);
    ASSERT_NE(f, nullptr);
    typeOver(f, O::IDC_DOCNO, QStringLiteral("OP-VAT"));
    // Fees of 300 and 21 VAT owed to the supplier: 321.
    fillOtherDebt(f, *it, "300");
    if (HasFatalFailure())
        return;
    typeCellKeys(f->Grid(), f->CreditCol(), 1, QStringLiteral("321"));
    typeCellKeys(f->Grid(), 0, 2, QStringLiteral("1160"));
    typeCellKeys(f->Grid(), f->DebitCol(), 2, QStringLiteral("21"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQAPOtherDebt"), QStringLiteral("DocNo = 'OP-VAT'")), 0) << told();
    EXPECT_EQ(ui().LastMessage(), ZQRes("INPUT_VAT_NEEDS_TAX_INVOICE").arg(QStringLiteral("1160"))) << told();
    // F3: the supplier's tax invoice.
    answerTaxInvoice(QStringLiteral("SUP-TX-7"), QStringLiteral("300"));
    f->GotoDlgCtrl(O::IDC_REMARK);
    key(Qt::Key_F3);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPOtherDebt"), QStringLiteral("DocNo = 'OP-VAT'")), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(TaxAmount) FROM ZQInputTax WHERE DocNo = 'OP-VAT' AND TaxNo = 'SUP-TX-7'")), 21);
    expectBooksSound("the other payable on input VAT");
}

// A document that charges VAT keeps it in its tax record or is refused with
// the reason: a customer's other debt with a line on output VAT, a supplier's
// whose tax invoice holds less VAT than its line, and a receipt paying a
// credit sale of services (whose VAT falls due on payment, under the
// receipt's tax invoice), and a supplier's given the tax invoice another of
// its debts was claimed with. Each is refused, then kept with its own tax invoice, the VAT in the
// register as in the lines, and saved again it keeps it.
TEST_P(DebtsWindows, ADocumentChargingVatKeepsItsTaxRecordOrIsRefusedWithTheReason)
{
    using O = ZQOtherDebtForm;
    using R = CARFrmZQReceipt1View;
    // Sales put their VAT on 2160; a credit sale of services of 1,000 + 70 VAT that issued no tax invoice.
    exec(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, IsHeader) VALUES ('2160', 'Output VAT', 'Output VAT', 0)"));
    exec(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                        " ('SV01', 'Sale on credit', 9, 'JV', 'Sale', 1)"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                        " ('SV01', 1, '1300', 1, 1), ('SV01', 2, '2160', 0, 3), ('SV01', 3, '4100', 0, 2)"));
    const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
    exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, DueDate, ArCode, BillType, PosStatus, BeforeTaxAmount, TaxAmount,"
                        " NetDebtAmount, TotalAmount, BillBalance, PayBillAmount, BillTemporary, PayBillStatus, ExchangeRate, IsCancel,"
                        " IsCompleteSave, TaxNo) VALUES ('IV-S', ?, ?, 'C1', 3, 0, 1000, 70, 1070, 1070, 1070, 1070, 1070, 0, 1, 0, 1, '')"),
         {day, day});
    exec(QStringLiteral("UPDATE ZQAR SET DebtAmount = DebtAmount + 1070, DebtLimitBal = DebtLimitBal - 1070 WHERE Code = 'C1'"));
    expectBooksSound("with the sale of services");
    const auto docOf = [](quint32 command) {
        return *std::find_if(debtDocs().begin(), debtDocs().end(), [command](const DebtDoc& d) { return d.command == command; });
    };
    struct Case {
        const char* name;
        quint32 command;
        const char* no;
        const char* taxRecords; // ZQOutputTax or ZQInputTax
        const char* taxBase;    // the base of the tax invoice keyed first; null: none keyed
        const char* firstTaxNo; // the number of that tax invoice; null: the case's own
        QString refusal;
        const char* keptBase;   // the tax invoice's base that keeps it
        double vat;
    };
    const Case cases[] = {
        {"other receivable on output VAT", 33143, "OR-VAT", "ZQOutputTax", nullptr, nullptr,
         ZQRes("OUTPUT_VAT_NEEDS_TAX_INVOICE").arg(QStringLiteral("2160")), "300", 21},
        {"other payable whose tax invoice holds less", 33089, "OP-VAT", "ZQInputTax", "100", nullptr,
         ZQRes("VAT_LINES_NOT_TAX_INVOICES").arg(QStringLiteral("21.00"), QStringLiteral("7.00")), "300", 21},
        {"receipt of a sale of services", 33148, "RE-VAT", "ZQOutputTax", nullptr, nullptr,
         ZQRes("SERVICE_VAT_NEEDS_TAX_INVOICE").arg(QStringLiteral("70.00")), "1000", 70},
        {"other payable under the tax invoice the supplier's other was claimed with", 33089, "OP-DUP", "ZQInputTax", "300", "TX-VAT-2",
         ZQRes("DUPLICATE_TAXNO") + QStringLiteral(" : TX-VAT-2"), "300", 21},
        {"supplier payment under that tax invoice again", 33092, "PV-DUP", "ZQInputTax", "100", "TX-VAT-2",
         ZQRes("DUPLICATE_TAXNO") + QStringLiteral(" : TX-VAT-2"), "100", 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DebtDoc d = docOf(c.command);
        const QString taxNo = QStringLiteral("TX-VAT-%1").arg(++n);
        const auto keyTaxInvoice = [&](const char* base, const QString& no) {
            answerTaxInvoice(no, QString::fromLatin1(base));
            key(Qt::Key_F3);
            EXPECT_TRUE(ui().AllAnswersUsed()) << "F3 opened no tax lines; " << told();
        };
        auto* f = dynamic_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        typeOver(f, d.numberId, q(c.no));
        if (d.kind == DebtDoc::Kind::OtherDebt) {
            // Fees of 300 and their 21 VAT: the customer's credited to output VAT, the supplier's debited to input VAT.
            auto* o = static_cast<O*>(f);
            const bool supplier = o->Setup().party->supplier;
            fillOtherDebt(f, d, "300");
            if (HasFatalFailure())
                return;
            // The partner's line (the supplier's credit, the customer's debit) becomes 321.
            typeCellKeys(o->Grid(), supplier ? o->CreditCol() : o->DebitCol(), supplier ? 1 : 0, QStringLiteral("321"));
            typeCellKeys(o->Grid(), 0, 2, q(supplier ? "1160" : "2160"));
            typeCellKeys(o->Grid(), supplier ? o->DebitCol() : o->CreditCol(), 2, QStringLiteral("21"));
        } else {
            // The whole bill received (the sale of services) or paid (a purchase) in cash.
            const bool receipt = c.command == 33148;
            const QString bill = receipt ? QStringLiteral("IV-S") : QStringLiteral("PI-6");
            typeOver(f, d.partyId, q(d.party));
            typeCellKeys(grid(f), 0, 0, bill);
            ASSERT_EQ(grid(f)->GetData(0, 0).trimmed(), bill) << told();
            answerCash(receipt ? QStringLiteral("1070") : QStringLiteral("1000"));
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << "F7 opened no money dialog";
            QApplication::setActiveWindow(frame());
            settle();
        }
        f->GotoDlgCtrl(d.remarkId);
        if (c.taxBase)
            keyTaxInvoice(c.taxBase, c.firstTaxNo ? q(c.firstTaxNo) : taxNo);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(storedCount(d, q(c.no)), 0) << told();
        EXPECT_EQ(ui().LastMessage(), c.refusal) << told();
        f->GotoDlgCtrl(d.remarkId);
        keyTaxInvoice(c.keptBase, taxNo);
        ui().Clear();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(storedCount(d, q(c.no)), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(TaxAmount) FROM %1 WHERE DocNo = ? AND TaxNo = ?").arg(q(c.taxRecords)), {q(c.no), taxNo}),
                  c.vat);
        expectBooksSound(c.name);
        // Found again and its remark changed: saved again, it keeps its VAT.
        bar(ZQRecCmd::Close);
        f = dynamic_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        answerFind(q(c.no));
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(shown(f, d.numberId), q(c.no)) << told();
        typeOver(f, d.remarkId, QStringLiteral("Checked"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(stored(d, QStringLiteral("MyDescription"), q(c.no)), "Checked") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(TaxAmount) FROM %1 WHERE DocNo = ? AND TaxNo = ?").arg(q(c.taxRecords)), {q(c.no), taxNo}),
                  c.vat);
        expectBooksSound(std::string(c.name) + " saved again");
        bar(ZQRecCmd::Close);
    }
}

// The hidden cost of a purchase: the bill typed into the grid brings its
// lines, F5 spreads the amount by quantity, the save adds each share to its
// purchase line; found, changed with the question answered Yes, printed and
// removed through the bar, the purchase lines follow every step.
TEST_P(DebtsWindows, AHiddenCostIsSpreadOverItsBillThroughTheWindow)
{
    using W = CApFrmZQWeightCostView;
    const auto share = [this](const char* item) {
        return number(QStringLiteral("SELECT SumOfExpCost FROM ZQAPInvoiceSub WHERE DocNo = 'PI-1' AND ItemCode = ?"), {q(item)});
    };
    auto* f = open<W>(33632);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    typeOver(f, W::IDC_DOCNO, QStringLiteral("HC-001"));
    typeOver(f, W::IDC_AMOUNT, QStringLiteral("300"));
    typeCellKeys(f->Grid(), W::ColBill, 0, QStringLiteral("PI-1"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(f->Grid()->GetData(W::ColItem, 1).trimmed(), "FRT-B");
    f->GotoDlgCtrl(W::IDC_REMARK);
    key(Qt::Key_F5);
    EXPECT_EQ(f->Grid()->GetData(W::ColShare, 0).trimmed(), "200.00");
    EXPECT_EQ(f->Grid()->GetData(W::ColShare, 1).trimmed(), "100.00");
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("ZQWeightCost"), QStringLiteral("DocNo = 'HC-001'")), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQWeightCostSub"), QStringLiteral("ExpCostNo = 'HC-001'")), 2);
    EXPECT_EQ(share("FRT-A"), 200.0);
    EXPECT_EQ(share("FRT-B"), 100.0);
    ui().Clear();

    // Found again; the cost raised by the second share and the window closed: Yes keeps it.
    answerFind(QStringLiteral("HC-001"));
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(shown(f, W::IDC_DOCNO), "HC-001") << told();
    EXPECT_EQ(barState(), "NSDFPXRC");
    typeOver(f, W::IDC_AMOUNT, QStringLiteral("350"));
    typeCellKeys(f->Grid(), W::ColShare, 1, QStringLiteral("150"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION"));
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(share("FRT-A"), 200.0) << "the old shares are taken back before the new ones are added";
    EXPECT_EQ(share("FRT-B"), 150.0);
    ui().Clear();

    // Printed to a PDF, then removed: the
    // purchase lines carry no hidden cost any more.
    f = open<W>(33632);
    answerFind(QStringLiteral("HC-001"));
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(shown(f, W::IDC_DOCNO), "HC-001");
    const QString pdf = tempDir() + QStringLiteral("/hidden.pdf");
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(QFile::exists(pdf)) << told();
    EXPECT_FALSE(ZQPdfPages(pdf).isEmpty());
    ui().Clear();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQWeightCost")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQWeightCostSub")), 0);
    EXPECT_EQ(share("FRT-A"), 0.0);
    EXPECT_EQ(share("FRT-B"), 0.0);
    EXPECT_EQ(barState(), "NSFPXC");
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    expectBooksSound("after the hidden cost");
}

// The tools of the group offer only their own commands: the automatic
// billing notes make notes (New clears, Save makes them), the batch printing
// and the labels print.
TEST_P(DebtsWindows, TheToolsOfferOnlyTheirOwnCommands)
{
    auto* a = open<CARFrmPaybillAutoView>(20143);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(barState(), "NSC");
    // The conditions as the dialog gives them with every kind ticked; the open invoices listed.
    answerByButton(1020);
    click(a, CARFrmPaybillAutoView::IDC_SETCONDITION);
    click(a, CARFrmPaybillAutoView::IDC_SHOW);
    ASSERT_EQ(a->Grid()->GetRecordCount(), 8) << told();
    typeOver(a, CARFrmPaybillAutoView::IDC_BILLDATE, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQPaybill")), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQPaybillSub")), 8);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(PayBillAmount) FROM ZQArInvoice")), 0.0);
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    expectBooksSound("after the automatic billing notes");

    auto* b = open<CARFrmPrintBillAutoView>(20146);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(barState(), "RC");
    // Nothing chosen to print: told, nothing printed.
    ui().Answer(IDOK);
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    // The note just made, chosen by its number, on the shipped form: printed
    // through the print dialog to a PDF and marked printed.
    const QString note = scalar(QStringLiteral("SELECT DocNo FROM ZQPaybill"));
    typeOver(b, CARFrmPrintBillAutoView::IDC_FROM_BILL, note);
    typeOver(b, CARFrmPrintBillAutoView::IDC_TO_BILL, note);
    typeOver(b, CARFrmPrintBillAutoView::IDC_FORM_FILE, QStringLiteral("billingnote.wfm"));
    const QString notes = tempDir() + QStringLiteral("/notes.pdf");
    answerPrinterPdf(notes);
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(QFile::exists(notes)) << told();
    EXPECT_FALSE(ZQPdfPages(notes).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsPrintAuto FROM ZQPaybill WHERE DocNo = ?"), {note}), "1");
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);

    auto* l = open<CARFrmPrintLabel>(20069);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(barState(), "RC");
    click(l, CARFrmPrintLabel::IDC_SHOW);
    EXPECT_EQ(l->Grid()->GetRecordCount(), 1);
    // No label form chosen: told, and the form's file asked for (none chosen).
    ui().Answer(IDOK);
    ui().AnswerFile(QString());
    bar(ZQRecCmd::Print);
    EXPECT_EQ(ui().LastMessage(), ZQRes("MSG_SELECT_LABEL_FORM"));
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    // The shipped sheet chosen through its button, two across and seven down:
    // the label of the customer printed to a PDF.
    ui().AnswerFile(ZQApp().GetFomFolder() + QStringLiteral("/customerlabel.wfm"));
    click(l, CARFrmPrintLabel::IDC_CHOOSE);
    typeOver(l, CARFrmPrintLabel::IDC_ACROSS, QStringLiteral("2"));
    typeOver(l, CARFrmPrintLabel::IDC_DOWN, QStringLiteral("7"));
    const QString labels = tempDir() + QStringLiteral("/labels.pdf");
    answerPrinterPdf(labels);
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(QFile::exists(labels)) << told();
    const QStringList pages = ZQPdfPages(labels);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"Chai Trading"}, {});
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

ZQ_INSTANTIATE_DB_TEST(DebtsWindows);

// What a settling document's grid shows when an amount or a bill is refused:
// the temporary receipt leaves a row's amount above what the bill may take
// empty, for the clerk to type again, where the receipt puts back the most the
// bill takes; a supplier payment whose grid holds no bill shows its home total
// as a dash, and one bill's home total as its amount.
TEST_P(DebtsWindows, ARefusedAmountOrBillLeavesTheGridAndTotalsAsEachDocumentShowsThem)
{
    using R = CARFrmZQReceipt1View;
    const struct {
        const char* name;
        quint32 command;
        const char* bill;
        const char* left; // the amount the row holds after 5,000 was refused
    } receipts[] = {{"receipt", 33148, "IV-3", "1,000.00"}, {"temporary receipt", 33146, "IV-5", ""}};
    for (const auto& c : receipts) {
        SCOPED_TRACE(c.name);
        auto* f = open<R>(c.command);
        ASSERT_NE(f, nullptr);
        typeOver(f, R::IDC_ARCODE, QStringLiteral("C1"));
        typeCellKeys(grid(f), R::ColDocNo, 0, QString::fromLatin1(c.bill));
        ASSERT_EQ(grid(f)->GetData(R::ColDocNo, 0).trimmed(), QString::fromLatin1(c.bill)) << told();
        const int shownBefore = int(ui().Messages().size());
        typeCellKeys(grid(f), R::ColPay, 0, QStringLiteral("5000"));
        EXPECT_GT(int(ui().Messages().size()), shownBefore) << "the clerk is told";
        EXPECT_EQ(grid(f)->GetData(R::ColPay, 0).trimmed().toStdString(), c.left) << told();
        closeWindows();
    }

    using P = CAPFrmApPayment1View;
    auto* p = open<P>(33092);
    ASSERT_NE(p, nullptr);
    typeOver(p, P::IDC_APCODE, QStringLiteral("S1"));
    typeCellKeys(grid(p), 0, 0, QStringLiteral("PI-1"));
    ASSERT_EQ(grid(p)->GetData(0, 0).trimmed(), "PI-1") << told();
    EXPECT_EQ(shown(p, P::IDC_BATHTOTAL), "1,000.00");
    // A number that is no open bill of the supplier empties the row: nothing is left to pay.
    typeCellKeys(grid(p), 0, 0, QStringLiteral("NO-SUCH"));
    EXPECT_TRUE(grid(p)->GetData(0, 0).trimmed().isEmpty() || grid(p)->GetData(0, 0).trimmed() == "NO-SUCH") << told();
    EXPECT_EQ(shown(p, P::IDC_BATHTOTAL), "-") << told();
    closeWindows();
}

// The invoices a till keeps (PosStatus 1) were paid at the till: no receipt,
// billing note or note offers them, so they are no debt of the customer. The
// customers' recalculation run from the menu leaves the debt and the period
// states at the clerk's own invoices, and the books check (the same rule)
// finds the customer sound with the till's credit invoice and cash sale in
// the file.
TEST_P(DebtsWindows, ATillsInvoicesAreNoDebtOfTheCustomerForTheRecalculationNorTheBooks)
{
    const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
    for (const auto& [no, billType] : {std::pair{"POS-1", 1}, std::pair{"POS-2", 3}, std::pair{"POS-3", 0}})
        exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, DueDate, ArCode, BillType, PosStatus, NetDebtAmount,"
                            " TotalAmount, BillBalance, PayBillAmount, BillTemporary, PayBillStatus, ExchangeRate, IsCancel,"
                            " IsCompleteSave) VALUES (?, ?, ?, 'C1', ?, 1, 535, 535, 535, 535, 535, 0, 1, 0, 1)"),
             {q(no), day, day, billType});
    expectBooksSound("with the till's invoices");
    const auto states = [this] {
        return number(QStringLiteral("SELECT COALESCE(MAX(EndAmount), 0) FROM ZQARPeriodState WHERE ArCode = 'C1'"
                                     " AND PeriodNo = (SELECT MAX(s.PeriodNo) FROM ZQARPeriodState s WHERE s.ArCode = 'C1')"));
    };
    EXPECT_EQ(recalculateDebts(false), ZQRes("PROCESS_FINISH"));
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'")), 8000) << "the eight invoices of 1,000 alone";
    EXPECT_EQ(states(), 8000) << "the last period's state: the eight invoices alone";
    expectBooksSound("the customers recalculated");
}
