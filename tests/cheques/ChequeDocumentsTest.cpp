// The status documents as a cashier keys them: a received cheque deposited,
// cleared with a fee, returned, re-deposited; each saved, edited and deleted
// in turn, with the register, the bank book (equal to its recalculation), the
// customer's balances and the clearing voucher checked after each step. Then
// a cancellation after clearing, a paid cheque cleared and cancelled, a card
// charge cashed, what refuses a save or a delete, and two clerks clearing one
// cheque.

#include "CCQFrmChqFlow.h"
#include "CCQFrmStatusDocs.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "ChequeFixture.h"
#include "CSelectBillFormDlg.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <memory>

// Drives the cheque status forms through the same grid typing, save, load and delete calls a user
// triggers, then compares the database with the expected figures. SetUp adds accounts, a voucher
// format and a general ledger book to the fixture's data; open makes a form, key fills it, and
// RecSave posts it. The helpers bank, customer, status and chequeRow then read back what the save
// left, and expectSound recounts the books. The forms of one test share one database, so a cheque
// must pass through its statuses in order and documents are undone from the latest back. Figures
// carry over from step to step, so moving a step changes the numbers expected after it.
class ChequeDocumentsTest : public ChequeFixture {
protected:
    // Runs before each test and leaves the fixture's own records in place, adding what the
    // vouchers need.
    void SetUp() override
    {
        // The fixture's SetUp can skip the test or fail fatally, and a fatal failure there returns
        // from that function alone. The check that follows keeps the inserts below from running
        // without a usable database.
        ChequeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces the pause with one that does nothing, so a wait while posting costs the tests
        // no time.
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        // These are the accounts that voucher lines name in this file: 1121 the bank, 1130 cheques
        // on hand, 5210 the fee and 2130 returned cheques. The last is used only by the
        // re-deposit's format, which its own test adds.
        for (const char* a : {"1121", "1130", "5210", "2130"})
            put("ZQChartOfAccount", {{"Code", a}, {"Name1", QStringLiteral("Account %1").arg(a)}, {"IsHeader", 0}});
        put("ZQGLBook", {{"Code", "JV"}, {"Name", "Journal"}});
        // The clearing's format: the bank takes the net and the fee, the cheques on hand give the amount.
        put("ZQGLFormat", {{"Code", "CQP"}, {"Name", "Cheque cleared"}, {"FormatGroup", 16}, {"GLBookCode", "JV"}, {"IsDefault", 1}});
        // Condition picks the figure a line takes: 1 the net, 2 the cheque amount, 3 the fee.
        // IsDebit 0 lands in the voucher's Debit column and 1 in Credit. A cheque of 1000 with a
        // fee of 4.50 gives 1121 debit 995.5, 5210 debit 4.5 and 1130 credit 1000, so both sides
        // come to 1000.
        const struct {
            int line;
            const char* account;
            int isDebit, condition;
        } lines[] = {{0, "1121", 0, 1}, {1, "5210", 0, 3}, {2, "1130", 1, 2}};
        for (const auto& l : lines)
            put("ZQGLFormatSub", {{"Code", "CQP"}, {"LineNumber", l.line}, {"AccountCode", l.account}, {"IsDebit", l.isDebit},
                                  {"Condition", l.condition}});
    }

    template <class Form>
    std::unique_ptr<Form> open()
    {
        // The caller owns the form, and several forms may be open at once on the same database, as
        // when two clerks work on one cheque.
        auto f = std::make_unique<Form>();
        f->InitialUpdate();
        f->CreateGLTransOption = 1; // the voucher is made at once after the save
        return f;
    }

    // Types into a grid cell key by key and presses Enter, as a cashier does.
    static void typeCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        auto send = [g](int key, const QString& t) {
            // Looked up again for every key, because typing can open a cell editor: the first key
            // may go to the grid and the following ones to the editor. A target kept from the
            // start would miss that change.
            QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
            QApplication::sendEvent(target, &press);
            // The release goes to the widget that took the press, even if the press has just
            // opened an editor.
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
            QApplication::sendEvent(target, &release);
        };
        // Letters and digits carry a key code equal to their upper-case character; the rest, such
        // as the point in "4.50", go as an unknown key and are told apart by their text alone.
        for (const QChar& c : text)
            send(c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        // Enter commits the cell. For a cheque number this is when the form looks the cheque up
        // and fills the row or reports that it was not found.
        send(Qt::Key_Return, QStringLiteral("\r"));
    }

    // A new document keyed: number, date, book, the cheques typed (with a fee each).
    void key(CCQFrmBaseTransStatus& f, const QString& no, const char* book, const QList<QPair<QString, QString>>& cheques)
    {
        // Clears what the form held before, so one form can key several documents in a row, as the
        // refused saves do.
        f.OnClearData();
        f.SetDlgItemText(CCQFrmBaseTransStatus::IDC_DOCNO, no);
        // The date is typed as day, month and Buddhist year: 01/02/2569 is 1 February 2026, since
        // 2569 - 543 = 2026.
        f.GetDlgItemT<CBMergeEdit>(CCQFrmBaseTransStatus::IDC_DOCDATE)->SetData(QStringLiteral("01/02/2569"));
        f.SetDlgItemText(CCQFrmBaseTransStatus::IDC_BOOK, QString::fromLatin1(book));
        for (const auto& c : cheques) {
            // The record count is the index of the first free row. It is taken before the number
            // is typed, since an accepted number adds a record; the fee then goes into the same
            // row.
            const int row = f.Grid()->GetRecordCount();
            typeCell(f.Grid(), CCQFrmBaseTransStatus::ColNumber, row, c.first);
            if (!c.second.isEmpty())
                typeCell(f.Grid(), CCQFrmBaseTransStatus::ColFee, row, c.second);
        }
    }

    // The books as stored equal the books recounted by the rule; the ledger's invariants hold.
    void expectSound(const char* when)
    {
        // The stored balance is read first because the recalculation rewrites the book in place.
        // Reading it afterwards would compare the recounted figure with itself.
        const double kept = bank();
        // A failed ASSERT here leaves this helper only; the calling test goes on with its next
        // step.
        ASSERT_GE(ZQRecalcBankBooks(db(), QString(), QString(), 2), 1) << when;
        EXPECT_DOUBLE_EQ(bank(), kept) << when << ": a recalculation changed the book";
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }
    // Gives status, last document and bank book as one string, such as "2|CLR-1|A-100". COALESCE
    // turns a null into an empty text, so an untouched cheque reads "0||". The query names no
    // cheque, so it suits only tests that keep a single row in ZQChqIn; those that add a second
    // one do not call it.
    QString chequeRow() { return scalar("SELECT Status || '|' || COALESCE(StatusDocNo, '') || '|' || COALESCE(BookNo, '') FROM ZQChqIn"); }
    // Returns one "account|debit|credit" text per voucher line in line order, and an empty list
    // when the document has no voucher.
    QStringList voucher(const QString& docNo)
    {
        return rows("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? ORDER BY LineNumber", {docNo});
    }
};

// The received cheque of 1000 goes through the statuses 0, 1, 2, 3 and 6 and back. The bank book
// follows with 0, 995.5, -4.5 and 995.5 on the way out, and each delete must return to the figure
// before it. The steps depend on each other, so a save that fails ends the test through ASSERT.
TEST_P(ChequeDocumentsTest, AReceivedChequeThroughItsLifeAndBackAgain)
{
    ZQScriptedUi ui;
    auto dep = open<CCQFrmCheqInDeposit>();
    auto clr = open<CCQFrmCheqInPass>();
    auto ret = open<CCQFrmCheqInReturn>();
    auto rdp = open<CCQFrmCheqInDeposit2>();

    key(*dep, "DEP-1", "A-100", {{"111", ""}});
    // Only the number was typed; the bank and branch names in this cell come from the register row
    // the form found.
    EXPECT_EQ(dep->Grid()->GetData(CCQFrmBaseTransStatus::ColBank, 0), QStringLiteral("Krung Bank ") + ZQRes("BRANCH") + QStringLiteral(" Silom")) << ui.Messages().join("|").toStdString();
    EXPECT_FALSE(dep->Grid()->CanEditCell(CCQFrmBaseTransStatus::ColFee, 0)) << "a deposit takes no fee";
    ASSERT_EQ(dep->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "1|DEP-1|A-100");
    // A deposit marks the cheque and its book but moves no money; the balance changes when the
    // cheque is cleared.
    EXPECT_DOUBLE_EQ(bank(), 0);

    key(*clr, "CLR-1", "A-100", {{"111", "4.50"}});
    // The net is the amount less the fee: 1000 - 4.50 = 995.50.
    EXPECT_DOUBLE_EQ(clr->SumNet(), 995.5);
    ASSERT_EQ(clr->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "2|CLR-1|A-100");
    EXPECT_DOUBLE_EQ(bank(), 995.5);
    EXPECT_DOUBLE_EQ(customer("ChqOnHand"), 0);
    // Clearing gives the customer 1000 of credit room back. The same figure reads 4000 at the end
    // of the test, when the cheque is on hand again.
    EXPECT_DOUBLE_EQ(customer("DebtLimitBal"), 5000);
    EXPECT_EQ(voucher("CLR-1"), (QStringList{"1121|995.5|0", "5210|4.5|0", "1130|0|1000"}));
    expectSound("cleared");

    // The deposit may no longer be deleted: the cheque has moved on.
    ASSERT_EQ(dep->LoadRecord("DEP-1"), 1);
    // The answer is queued before the call, since the delete asks its question while it runs.
    ui.Answer(IDYES);
    EXPECT_EQ(dep->RecDelete(), 0);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("MSG_CANNOT_DELETE"))) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "2|CLR-1|A-100");

    key(*ret, "RET-1", "A-100", {{"111", ""}});
    ASSERT_EQ(ret->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "3|RET-1|A-100");
    // The return takes out the full amount and leaves the clearing's fee spent: 995.5 - 1000 =
    // -4.5.
    EXPECT_DOUBLE_EQ(bank(), -4.5);
    EXPECT_DOUBLE_EQ(customer("ChqReturn"), 1000);
    expectSound("returned");

    key(*rdp, "RDP-1", "A-100", {{"111", ""}});
    ASSERT_EQ(rdp->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "6|RDP-1|A-100");
    // The amount comes back in without a new fee: -4.5 + 1000 = 995.5.
    EXPECT_DOUBLE_EQ(bank(), 995.5);
    EXPECT_DOUBLE_EQ(customer("ChqReturn"), 0);
    expectSound("re-deposited");

    // Back again, each document deleted as the cashier loads it.
    struct Back {
        // One undo step: the form, the document it deletes, and what must hold after the delete.
        // The member row is the text chequeRow gives then, so it names the previous document, not
        // the deleted one.
        CCQFrmBaseTransStatus* form;
        const char* no;
        const char* row;
        double bank, onHand, returned;
    };
    // First the clearing is edited while it still holds the cheque: a fee of 10.
    for (const Back& b : {Back{rdp.get(), "RDP-1", "3|RET-1|A-100", -4.5, 0, 1000}, Back{ret.get(), "RET-1", "2|CLR-1|A-100", 995.5, 0, 0}}) {
        SCOPED_TRACE(b.no);
        // RecDelete works on the document the form has loaded. These forms still hold what was
        // keyed earlier, so each one loads its document afresh first.
        ASSERT_EQ(b.form->LoadRecord(b.no), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(b.form->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(chequeRow(), b.row);
        EXPECT_DOUBLE_EQ(bank(), b.bank);
        EXPECT_DOUBLE_EQ(customer("ChqOnHand"), b.onHand);
        EXPECT_DOUBLE_EQ(customer("ChqReturn"), b.returned);
        // The table name comes from the form's own Kind, so one check serves each document type in
        // the loop.
        EXPECT_EQ(count(QString::fromLatin1(b.form->Kind().lineTable), QStringLiteral("DocNo = '%1'").arg(b.no)), 0);
        expectSound(b.no);
    }
    // With the re-deposit and the return gone, CLR-1 is again the last document of the cheque, at
    // status 2, and may be edited.
    ASSERT_EQ(clr->LoadRecord("CLR-1"), 1);
    EXPECT_EQ(clr->Grid()->GetShadowData(QStringLiteral("ChqStatus"), 0), "2");
    typeCell(clr->Grid(), CCQFrmBaseTransStatus::ColFee, 0, QStringLiteral("10"));
    ASSERT_EQ(clr->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "2|CLR-1|A-100");
    // The edit replaces the old posting: 1000 - 10 = 990. Adding the new net to the old one would
    // give 1985.5.
    EXPECT_DOUBLE_EQ(bank(), 990);
    EXPECT_DOUBLE_EQ(customer("ChqOnHand"), 0) << "moved once, not twice";
    // The voucher is made anew with the same three lines; an edit that kept the old ones would
    // give six.
    EXPECT_EQ(voucher("CLR-1"), (QStringList{"1121|990|0", "5210|10|0", "1130|0|1000"}));
    expectSound("clearing edited");

    // The clearing goes before the deposit, because a deposit whose cheque has moved on refuses
    // its delete. On hand is 1000 after both steps: a deposited cheque still counts as on hand, so
    // undoing the deposit changes only the register row.
    for (const Back& b : {Back{clr.get(), "CLR-1", "1|DEP-1|A-100", 0, 1000, 0}, Back{dep.get(), "DEP-1", "0||", 0, 1000, 0}}) {
        SCOPED_TRACE(b.no);
        ASSERT_EQ(b.form->LoadRecord(b.no), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(b.form->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(chequeRow(), b.row);
        EXPECT_DOUBLE_EQ(bank(), b.bank);
        EXPECT_DOUBLE_EQ(customer("ChqOnHand"), b.onHand);
        expectSound(b.no);
    }
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'CLR-1'"), 0) << "the voucher goes with the clearing";
    EXPECT_DOUBLE_EQ(customer("DebtLimitBal"), 4000);
}

// Clears a cheque straight from on hand, with no deposit between, then cancels it. The cancel type
// decides which cheques the form will find: 0 those on hand, 1 those already cleared.
TEST_P(ChequeDocumentsTest, CancellingAClearedChequeTakesItsMoneyOutOfTheBook)
{
    ZQScriptedUi ui;
    auto clr = open<CCQFrmCheqInPass>();
    auto can = open<CCQFrmCheqInCancel>();
    key(*clr, "CLR-1", "A-100", {{"111", ""}});
    ASSERT_EQ(clr->Grid()->GetRecordCount(), 1) << ui.Messages().join("|").toStdString();
    EXPECT_EQ(clr->Grid()->GetData(CCQFrmBaseTransStatus::ColHome, 0), "1,000.00");
    ASSERT_EQ(clr->RecSave(), 1) << ui.LastMessage().toStdString();
    // No fee was typed, so the whole 1000 reaches the bank book.
    EXPECT_DOUBLE_EQ(bank(), 1000);

    // An on-hand cancellation does not find a cleared cheque.
    key(*can, "CAN-1", "A-100", {});
    // The type is set after the header is keyed and before the number is typed, because the lookup
    // that runs on Enter depends on it.
    can->SetCancelType(0);
    typeCell(can->Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QStringLiteral("111"));
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND"));
    // A number that is not found leaves no row behind, so the next attempt types into row 0 again.
    EXPECT_EQ(can->Grid()->GetRecordCount(), 0);

    can->SetCancelType(1);
    typeCell(can->Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QStringLiteral("111"));
    ASSERT_EQ(can->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "4|CAN-1|A-100");
    // The cancellation takes back what the clearing put in: 1000 - 1000 = 0.
    EXPECT_DOUBLE_EQ(bank(), 0);
    EXPECT_DOUBLE_EQ(customer("ChqOnHand"), 0) << "a cleared cheque is no longer on hand";
    expectSound("cancelled");

    // Deleting the cancellation gives the cheque back as cleared, with its money.
    ASSERT_EQ(can->LoadRecord("CAN-1"), 1);
    // The type was stored with the document and comes back on load.
    EXPECT_EQ(can->CancelType(), 1);
    can->SetCancelType(0); // the type shown does not decide what the delete restores
    ui.Answer(IDYES);
    ASSERT_EQ(can->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(chequeRow(), "2|CLR-1|A-100");
    EXPECT_DOUBLE_EQ(bank(), 1000);
    expectSound("cancellation deleted");
}

// Runs four document types through one sequence of save, check, load and delete. Cases share the
// register rows 222 and 4111, so each must end with its row back at status 0 and the bank at 0
// before the next one starts.
TEST_P(ChequeDocumentsTest, PaidChequesAndCardCharges)
{
    ZQScriptedUi ui;
    struct Case {
        const char* what;
        // A factory, so that a form is opened only when its case runs and is closed before the
        // next; the base pointer lets different form classes share the table.
        std::function<std::unique_ptr<CCQFrmBaseTransStatus>()> make;
        const char* number;
        const char* fee;
        int cancelType;
        int status;
        // Expected balance after the save. A paid cheque takes its amount and fee out, -2000 - 10
        // = -2010; a cashed card brings its amount in less the fee, 1070 - 29.90 = 1040.10.
        // Cancelling something that was not cleared moves nothing.
        double bank;
        // Partner kind and column in one text: "S:" reads the column from the supplier, "C:" from
        // the customer.
        const char* partnerColumn;
        double partner;
    };
    // Cashing the card brings the customer's CreditOnHand to 0, while cancelling it leaves 1070
    // there. A cancelled paid cheque does bring the supplier's ChqOnHand to 0.
    const std::vector<Case> cases = {
        {"paid cleared with a fee", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqOutPass>()); }, "222",
         "10", 0, 1, -2010, "S:ChqOnHand", 0},
        {"paid cancelled uncleared", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqOutCancel>()); }, "222",
         "", 0, 2, 0, "S:ChqOnHand", 0},
        {"card cashed", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCreditPass>()); }, "4111", "29.90", 0, 1,
         1040.1, "C:CreditOnHand", 0},
        {"card cancelled", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCreditCancel>()); }, "4111", "", 0, 2,
         0, "C:CreditOnHand", 1070},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = c.make();
        const QString no = QStringLiteral("DOC-%1").arg(QLatin1String(c.number));
        // Keyed without cheques, so that the cancel type can be set before a number is looked up.
        key(*f, no, "A-100", {});
        f->SetCancelType(c.cancelType);
        typeCell(f->Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QString::fromLatin1(c.number));
        // An empty fee text skips the cell, which leaves the fee as the form set it.
        if (*c.fee)
            typeCell(f->Grid(), CCQFrmBaseTransStatus::ColFee, 0, QString::fromLatin1(c.fee));
        // The VAT in a card company's fee is kept under its tax invoice.
        if (f->Form().feeTax && f->FeeTax() != 0)
            f->SetSingleTaxLine(QStringLiteral("TX-%1").arg(QLatin1String(c.number)), "01/02/2569", 7, f->FeeBeforeTax(), 0, f->FeeTax(),
                                "card fee", QString(), 0);
        // A card charge whose fee holds VAT is refused without a matching tax line, so the line
        // above has to be set before this save.
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        const ZQChqRegister reg = f->Kind().reg;
        // Skips the two characters of the prefix: "S:ChqOnHand" becomes "ChqOnHand".
        const QString col = QString::fromLatin1(c.partnerColumn + 2);
        // A lambda, so that the figure is read after the save, at the moment it is checked.
        auto partner = [&] { return c.partnerColumn[0] == 'S' ? supplier(col.toLatin1().constData()) : customer(col.toLatin1().constData()); };
        EXPECT_EQ(status(reg), c.status);
        EXPECT_DOUBLE_EQ(bank(), c.bank);
        EXPECT_DOUBLE_EQ(partner(), c.partner);
        expectSound(c.what);
        ASSERT_EQ(f->LoadRecord(no), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(status(reg), 0);
        EXPECT_DOUBLE_EQ(bank(), 0);
        expectSound("deleted");
    }
}

// The fee typed includes its VAT and is split at the header's rate: 107 at 7 percent gives 107 /
// 1.07 = 100 and a tax of 7. The net is 1070 - 107 = 963. A tax invoice line must carry the same
// VAT, or the save is refused and the stored document stays as it was.
TEST_P(ChequeDocumentsTest, ACardCashingSplitsItsFeeIntoTaxAtTheHeadersRate)
{
    ZQScriptedUi ui;
    auto f = open<CCQFrmCreditPass>();
    key(*f, "CCP-1", "A-100", {{"4111", "107"}});
    EXPECT_DOUBLE_EQ(f->FeeBeforeTax(), 100);
    EXPECT_DOUBLE_EQ(f->FeeTax(), 7);
    // Its VAT is claimed only under the card company's tax invoice.
    ASSERT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CARD_FEE_VAT_NEEDS_TAX_INVOICE").arg("7.00"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQCreditPass WHERE DocNo = 'CCP-1'"), 0);
    // The line repeats the form's split, 100 and 7, which lets the same document be saved without
    // keying it again.
    f->SetSingleTaxLine("TX-9", "01/02/2569", 7, 100, 0, 7, "card fee", QString(), 0);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // Reads the stored header anew at each call, so it shows what a refused save left as well as
    // what a good one wrote.
    auto header = [this] {
        return rows("SELECT TaxRate, BeforeTaxAmount, TaxAmount, SumExpend, NetAmount FROM ZQCreditPass WHERE DocNo = 'CCP-1'")
            .join(QLatin1Char('/'));
    };
    EXPECT_EQ(header(), "7|100|7|107|963");
    EXPECT_DOUBLE_EQ(bank(), 963);

    // The rate changed alone: the save stores the split at the rate it stores.
    ASSERT_EQ(f->LoadRecord("CCP-1"), 1);
    EXPECT_EQ(f->GetDlgItemText(CCQFrmBaseTransStatus::IDC_FEE_TAX), "7.00");
    // At 10 percent the same 107 splits into 107 / 1.10 = 97.27 and 9.73. The message that follows
    // sets this 9.73 against the 7.00 on the invoice.
    f->GetDlgItemT<CBMergeEdit>(CCQFrmBaseTransStatus::IDC_TAX_RATE)->SetData(10.0);
    // The tax invoice kept holds the VAT at the old rate.
    ASSERT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CARD_FEE_VAT_NOT_TAX_INVOICE").arg("9.73", "7.00"));
    EXPECT_EQ(header(), "7|100|7|107|963");
    f->SetSingleTaxLine("TX-9", "01/02/2569", 10, 97.27, 0, 9.73, "card fee", QString(), 0);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // Only the rate and the split change. The fee total stays 107 and the net 963, so the bank
    // book needs no new amount.
    EXPECT_EQ(header(), "10|97.27|9.73|107|963");
    expectSound("fee tax");

    // The acquirer's tax invoice for the fee is kept with the document and goes with it.
    ASSERT_EQ(f->LoadRecord("CCP-1"), 1);
    // Saved again with nothing changed: the tax line read by the load must be written back once,
    // neither lost nor doubled.
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(rows("SELECT TaxNo, TaxAmount FROM ZQInputTax WHERE DocNo = 'CCP-1' AND SaveFrom = 7 AND Source = 13"),
              QStringList{"TX-9|9.73"});
    ASSERT_EQ(f->LoadRecord("CCP-1"), 1);
    EXPECT_EQ(f->TaxList.size(), 1);

    // The keys menu offers the voucher lines; the recurring command stores the document as a pattern.
    ASSERT_EQ(f->LoadRecord("CCP-1"), 1);
    QString shown;
    // Two dialogs open one after the other during a single command, so both handlers are queued
    // before it. This one takes the first entry of the keys menu and cancels if another kind of
    // dialog appears.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(0);
        return int(IDOK);
    });
    // Notes the class of the dialog that the chosen entry opens and closes it again. A non-empty
    // name is the proof that it came up.
    ui.AnswerModal([&shown](QDialog* d) {
        shown = QString::fromLatin1(d->metaObject()->className());
        return int(IDCANCEL);
    });
    EXPECT_TRUE(f->OnCommand(CCQFrmBaseTransStatus::CMD_KEYS_MENU));
    EXPECT_FALSE(shown.isEmpty()) << "the voucher lines opened";
    // The name for the pattern, queued before the command asks for it.
    ui.AnswerText(QStringLiteral("Monthly card fees"));
    EXPECT_TRUE(f->OnCommand(CCQFrmBaseTransStatus::CMD_RECUR));
    EXPECT_EQ(scalar("SELECT RecurName FROM ZQCreditPass WHERE DocNo = 'CCP-1'"), "Monthly card fees");

    ASSERT_EQ(f->LoadRecord("CCP-1"), 1);
    ui.Answer(IDYES);
    // The delete takes the tax line and the bank movement with the document.
    ASSERT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQInputTax WHERE DocNo = 'CCP-1'"), 0);
    EXPECT_DOUBLE_EQ(bank(), 0);
}

// Adds a format for the re-deposit and follows its voucher from save to delete. The cheque must be
// cleared and returned first, since a re-deposit takes returned cheques.
TEST_P(ChequeDocumentsTest, AReturnedChequeDepositedAgainMakesItsVoucher)
{
    ZQScriptedUi ui;
    // The re-deposit's format: the bank takes the amount back from the returned cheques.
    put("ZQGLFormat", {{"Code", "CRD"}, {"Name", "Cheque re-deposited"}, {"FormatGroup", 19}, {"GLBookCode", "JV"}, {"IsDefault", 1}});
    // As in the clearing's format, IsDebit 0 fills Debit: 1121 gets 1000 there and 2130 gets 1000
    // in Credit.
    put("ZQGLFormatSub", {{"Code", "CRD"}, {"LineNumber", 0}, {"AccountCode", "1121"}, {"IsDebit", 0}, {"Condition", 1}});
    put("ZQGLFormatSub", {{"Code", "CRD"}, {"LineNumber", 1}, {"AccountCode", "2130"}, {"IsDebit", 1}, {"Condition", 2}});
    auto clr = open<CCQFrmCheqInPass>();
    auto ret = open<CCQFrmCheqInReturn>();
    auto rdp = open<CCQFrmCheqInDeposit2>();
    key(*clr, "CLR-1", "A-100", {{"111", ""}});
    ASSERT_EQ(clr->RecSave(), 1) << ui.LastMessage().toStdString();
    key(*ret, "RET-1", "A-100", {{"111", ""}});
    ASSERT_EQ(ret->RecSave(), 1) << ui.LastMessage().toStdString();
    key(*rdp, "RDP-1", "A-100", {{"111", ""}});
    ASSERT_EQ(rdp->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucher("RDP-1"), (QStringList{"1121|1000|0", "2130|0|1000"}));
    expectSound("re-deposited");
    ASSERT_EQ(rdp->LoadRecord("RDP-1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(rdp->RecDelete(), 1) << ui.LastMessage().toStdString();
    // The voucher goes with its document; the clearing and the return before it remain.
    EXPECT_TRUE(voucher("RDP-1").isEmpty());
    expectSound("re-deposit deleted");
}

// Each case lacks one thing and has the others, so the message can be traced to that gap. One form
// serves all three, and key clears it between them.
TEST_P(ChequeDocumentsTest, SavesItRefuses)
{
    ZQScriptedUi ui;
    auto clr = open<CCQFrmCheqInPass>();
    struct Case {
        const char* what;
        const char* no;
        const char* book;
        // Whether cheque 111 is keyed as a line.
        bool cheque;
        const char* message;
    };
    for (const Case& c : {Case{"no lines", "C-1", "A-100", false, "MSG_CHEQAMOUNT_ERROR"},
                          Case{"no bank book", "C-2", "", true, "CANNOT_SAVE_NO_BOOKBANK"},
                          Case{"no number", "", "A-100", true, "CANNOT_SAVE_NODOCNO"}}) {
        SCOPED_TRACE(c.what);
        key(*clr, c.no, c.book, c.cheque ? QList<QPair<QString, QString>>{{"111", ""}} : QList<QPair<QString, QString>>{});
        EXPECT_EQ(clr->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        // A refused save must leave the register and the table untouched; the next case also needs
        // the cheque still on hand.
        EXPECT_EQ(status(ZQChqRegister::Received), 0);
        EXPECT_EQ(count("ZQChqInPass"), 0);
    }
}

TEST_P(ChequeDocumentsTest, EachDocumentTellsWhatItRefusesInItsOwnWords)
{
    ZQScriptedUi ui;
    // A second paid cheque with the number 222 from the same bank, so that the number alone no
    // longer tells which one is meant.
    put("ZQChqOut", {{"DocNo", "PY2"}, {"ChqNumber", "222"}, {"BankCode", "KB"}, {"BookNo", "A-100"}, {"ApCode", "S1"},
                     {"PaymentDate", "2026/01/06"}, {"DueDate", "2026/01/10"}, {"Amount", 300}, {"Status", 0}});
    // The discounting case saves its document, so it gets a cheque of its own and leaves 111 to
    // the others.
    put("ZQChqIn", {{"DocNo", "RC3"}, {"ChqNumber", "333"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}, {"ArCode", "C1"},
                    {"ReceiveDate", "2026/01/05"}, {"DueDate", "2026/01/10"}, {"Amount", 250}, {"Status", 0}});
    // The option is held by the application object, not by this test, so it is set back after the
    // loop. An ASSERT inside an act leaves just that act, so the loop still runs on to the reset.
    ZQApp().ZQOption[8] = 1; // the cashier may confirm documents
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CCQFrmBaseTransStatus>()> make;
        // May be null, in which case the document is saved as keyed, with no lines.
        std::function<void(CCQFrmBaseTransStatus&)> act; // after the header is keyed
        bool save;                                       // the act ends in a save
        const char* message;
    };
    // The order matters: documents are numbered DOC-1 onwards as the cases run, and the
    // discounting case loads itself by the name DOC-5.
    const std::vector<Case> cases = {
        {"a card cashing without charges", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCreditPass>()); },
         nullptr, true, "MSG_CREDITAMOUNT_ERROR"},
        {"returned cheques picked without a book", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqInReturn>()); },
         [](CCQFrmBaseTransStatus& f) {
             // The header was keyed with book A-100, so the book is emptied again before the
             // register rows are picked.
             f.SetDlgItemText(CCQFrmBaseTransStatus::IDC_BOOK, QString());
             f.PickRegisterRows(0);
         },
         false, "CHQ_STATUS_WARN"},
        {"a fee total typed over the lines", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqInPass>()); },
         [](CCQFrmBaseTransStatus& f) {
             // The line holds a fee of 5 while the total is set to 7; the save must notice that
             // they differ.
             typeCell(f.Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QStringLiteral("111"));
             typeCell(f.Grid(), CCQFrmBaseTransStatus::ColFee, 0, QStringLiteral("5"));
             f.GetDlgItemT<CBMergeEdit>(CCQFrmBaseTransStatus::IDC_SUM_FEE)->SetData(7.0);
         },
         true, "MSG_CHQ_FEEAMOUNT_ERR"},
        {"a paid cheque number written twice", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqOutPass>()); },
         [](CCQFrmBaseTransStatus& f) { typeCell(f.Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QStringLiteral("222")); },
         false, "MSG_MULTI_CHQOUT"},
        {"a confirmed discounting saved again", [this] { return std::unique_ptr<CCQFrmBaseTransStatus>(open<CCQFrmCheqInSale>()); },
         [this, &ui](CCQFrmBaseTransStatus& f) {
             typeCell(f.Grid(), CCQFrmBaseTransStatus::ColNumber, 0, QStringLiteral("333"));
             ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
             ASSERT_EQ(f.LoadRecord(QStringLiteral("DOC-5")), 1);
             ui.AnswerText(QStringLiteral("YES"));
             // Shift+F5 confirms the loaded document once the queued YES is given. The flag is
             // then read from the table, and the document is loaded again so that the form holds
             // it as confirmed before the last save.
             EXPECT_TRUE(f.OnKey(Qt::Key_F5, Qt::ShiftModifier));
             EXPECT_EQ(number("SELECT IsConfirm FROM ZQChqInSale WHERE DocNo = 'DOC-5'"), 1);
             ASSERT_EQ(f.LoadRecord(QStringLiteral("DOC-5")), 1);
         },
         true, "CANNOT_UPDATE_ISCONFIRM"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = c.make();
        key(*f, QStringLiteral("DOC-%1").arg(++n), "A-100", {});
        // Drops the messages from keying, so that the last one comes from the act or the save. In
        // a case without a save, the act itself has to produce it.
        ui.Clear();
        if (c.act)
            c.act(*f);
        if (c.save)
            EXPECT_EQ(f->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
    }
    ZQApp().ZQOption[8] = 0;

    // A cancellation of cheques on hand names no book.
    auto can = open<CCQFrmCheqInCancel>();
    key(*can, "CAN-1", "A-100", {});
    can->SetCancelType(1);
    EXPECT_TRUE(can->IsControlEnabled(CCQFrmBaseTransStatus::IDC_BOOK));
    // Going to type 0 empties the book that was keyed and locks the field; types 1 and 2 open it.
    can->SetCancelType(0);
    EXPECT_TRUE(can->GetDlgItemText(CCQFrmBaseTransStatus::IDC_BOOK).trimmed().isEmpty());
    EXPECT_FALSE(can->IsControlEnabled(CCQFrmBaseTransStatus::IDC_BOOK));
    can->SetCancelType(2);
    EXPECT_TRUE(can->IsControlEnabled(CCQFrmBaseTransStatus::IDC_BOOK));
}

// Both forms take the cheque while it is still on hand, so the second one holds a line that was
// right when typed. Its save has to look at the register again and refuse, or the bank would show
// 2000 instead of 1000.
TEST_P(ChequeDocumentsTest, TwoClerksClearingOneChequeMoveItOnce)
{
    ZQScriptedUi ui;
    auto first = open<CCQFrmCheqInPass>();
    auto second = open<CCQFrmCheqInPass>();
    key(*first, "CLR-A", "A-100", {{"111", ""}});
    key(*second, "CLR-B", "A-100", {{"111", ""}});
    // Shows that the second form did accept the cheque, so the refusal below comes from the save
    // and not from the typing.
    ASSERT_EQ(second->Grid()->GetRecordCount(), 1);
    ASSERT_EQ(first->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(second->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND") + QStringLiteral(" : 111"));
    EXPECT_EQ(chequeRow(), "2|CLR-A|A-100");
    EXPECT_DOUBLE_EQ(bank(), 1000);
    // One header and one line: the refused document left neither behind.
    EXPECT_EQ(count("ZQChqInPass"), 1);
    EXPECT_EQ(count("ZQChqInPassSub"), 1);
    expectSound("second refused");
}

// Cheques are told apart by their register row, not by their number. A second cheque 111 with its
// own clearing is set up to show that its document stays out of the list.
TEST_P(ChequeDocumentsTest, TheHistoryShowsEveryDocumentThatHoldsOrMovedTheCheque)
{
    ZQScriptedUi ui;
    // The receipt that brought the cheque in. It carries the cheque's number, bank and branch, and
    // is the one entry expected among the money documents.
    put("ZQRecMoney", {{"DocNo", "RC1"}, {"DocDate", "2026/01/05"}, {"PaymentType", 2}, {"RefNo", "111"}, {"BankCode", "KB"},
                       {"BankBranchCode", "SL"}, {"PayAmount", 1000}, {"SaveFrom", 2}, {"MyDescription", "by cheque"}});
    // The same number from another bank, cleared elsewhere, is another cheque.
    put("ZQChqIn", {{"ChqNumber", "111"}, {"BankCode", "XB"}, {"ArCode", "C1"}, {"Amount", 50}, {"Status", 0}});
    // The key of the row just added, taken as the highest RowOrder; the clearing line below points
    // to the cheque by it.
    const int other = scalar("SELECT MAX(RowOrder) FROM ZQChqIn").toInt();
    put("ZQChqInPass", {{"DocNo", "ELSE-1"}, {"DocDate", "2026/01/20"}});
    put("ZQChqInPassSub", {{"DocNo", "ELSE-1"}, {"ChqNumber", "111"}, {"ChqRowOrder", QString::number(other)}});

    // Deposited, cleared, returned and re-deposited; the later kinds keyed first.
    auto rdp = open<CCQFrmCheqInDeposit2>();
    auto ret = open<CCQFrmCheqInReturn>();
    auto clr = open<CCQFrmCheqInPass>();
    auto dep = open<CCQFrmCheqInDeposit>();
    // The forms are opened in reverse but saved in the order of the cheque's life, as each accepts
    // the status the one before left. The list type is written out because the pointers are of
    // different classes and need the common base.
    for (CCQFrmBaseTransStatus* f : std::initializer_list<CCQFrmBaseTransStatus*>{dep.get(), clr.get(), ret.get(), rdp.get()}) {
        // Numbers are built from the header table, such as ZQChqInDeposit-1, so each listed entry
        // shows which table it came from.
        key(*f, QString::fromLatin1(f->Kind().headerTable) + "-1", "A-100", {{"111", ""}});
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    }

    CCQFrmChqFlow view;
    view.InitialUpdate();
    view.ShowCheque(QStringLiteral("111"), registerRow(ZQChqRegister::Received));
    EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_STATUS), ZQRes("CB_CHEQ_TYPE_7"));
    EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_BANK), "Krung Bank / Silom");
    EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_PARTNER), "Customer");
    EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_BOOKNO), "A-100");
    // Joins the first two columns of each row, the kind and the document number.
    auto listed = [](CBInputListWnd* g) {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << g->GetData(0, r) + "|" + g->GetData(1, r);
        return out;
    };
    EXPECT_EQ(listed(view.MoneyDocs()), QStringList{ZQRes("RECEIPT_PAY") + "|RC1"});
    // The four documents in the order they were saved; ELSE-1 is absent because its line names the
    // other cheque's row.
    EXPECT_EQ(listed(view.StatusDocs()),
              (QStringList{ZQRes("CHQ_DEPO") + "|ZQChqInDeposit-1", ZQRes("CB_CHEQ_TYPE_3") + "|ZQChqInPass-1",
                           ZQRes("CB_CHEQ_TYPE_4") + "|ZQChqInReturn-1", ZQRes("CB_CHEQ_TYPE_7") + "|ZQChqInDeposit2-1"}));

    // A cheque that is not there under that key shows nothing.
    view.ShowCheque(QStringLiteral("111"), 999999);
    // The view still showed the earlier cheque, so this also checks that a failed search clears
    // it.
    EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_STATUS), QString());
    EXPECT_EQ(view.StatusDocs()->GetRecordCount(), 0);
    EXPECT_EQ(view.MoneyDocs()->GetRecordCount(), 0);

    // Paid cheques read their statuses as their own register lists them.
    struct Case {
        int status;
        const char* key;
    };
    // The same number means different things in the two registers: 2 is cleared for a received
    // cheque and cancelled for a paid one, while 1 is deposited there and cleared here. The texts
    // must follow the register chosen.
    for (const Case& c : {Case{0, "CB_CHEQ_TYPE_1"}, Case{1, "CB_CHEQ_TYPE_3"}, Case{2, "CB_CHEQ_TYPE_5"}, Case{3, "PREPAIR_PAYMENT"}}) {
        db().Execute(QStringLiteral("UPDATE ZQChqOut SET Status = ?"), {c.status});
        view.SetRegister(1);
        view.ShowCheque(QStringLiteral("222"), registerRow(ZQChqRegister::Paid));
        EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_STATUS), ZQRes(QString::fromLatin1(c.key))) << c.status;
        EXPECT_EQ(view.GetDlgItemText(CCQFrmChqFlow::IDC_PARTNER), "Supplier");
    }
}

// Prints to PDF and compares the text read back. Two cheques on the slip test the total; the
// return then shows that a document prints its own lines alone.
TEST_P(ChequeDocumentsTest, TheDepositSlipAndTheReturnPrintTheirCheques)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    // A Thai name and a branch for the book, so that the printed header has Thai text to compare.
    db().Execute(QStringLiteral("UPDATE ZQBankBook SET Name = 'บัญชีกระแสรายวัน', BranchCode = 'SL'"));
    put("ZQBank", {{"Code", "BB"}, {"Name", "Bangkok Bank"}});
    put("ZQBankBranch", {{"Code", "RM"}, {"Name", "Rama 4"}});
    put("ZQChqIn", {{"DocNo", "RC2"}, {"ChqNumber", "112"}, {"BankCode", "BB"}, {"BankBranchCode", "RM"}, {"ArCode", "C1"},
                    {"ReceiveDate", "2026/01/06"}, {"DueDate", "2026/01/12"}, {"Amount", 521.5}, {"Status", 0}});
    // The print command, answered: the first form offered to a PDF file; the forms offered.
    auto print = [&ui](CCQFrmBaseTransStatus& f, const QString& pdf) {
        // Gives the names of the forms offered and the printed text. One text is expected;
        // value(0) gives an empty string if there is none, so the comparison fails without reading
        // past the list.
        const auto printed = printToPdf(ui, f, pdf);
        EXPECT_EQ(printed.second.size(), 1) << ui.Messages().join("|").toStdString();
        return QPair<QString, QString>(printed.first, ZQThaiComparable(printed.second.value(0)));
    };

    auto dep = open<CCQFrmCheqInDeposit>();
    key(*dep, "DEP-1", "A-100", {{"111", ""}, {"112", ""}});
    ASSERT_EQ(dep->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(dep->LoadRecord("DEP-1"), 1);
    const auto slip = print(*dep, QDir(tempDir()).filePath("deposit.pdf"));
    EXPECT_EQ(slip.first, "chequedeposit.wfm");
    // The total is 1,000.00 + 521.50 = 1,521.50, also in Thai words. Expected Thai goes through
    // the same ZQThaiComparable as the printed text. The last list names what must be absent:
    // dates as stored, such as 2026/01/10, have to print as 10/01/2569.
    ZQExpectPdfTexts(slip.second,
                     {"DEP-1", "01/02/2569", "A-100", ZQThaiComparable("บัญชีกระแสรายวัน"), "111", "KrungBank/Silom", "10/01/2569",
                      "1,000.00", "112", "BangkokBank/Rama4", "12/01/2569", "521.50", "1,521.50",
                      ZQThaiComparable("หนึ่งพันห้าร้อยยี่สิบเอ็ดบาทห้าสิบสตางค์")},
                     {"2026/01"});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQChqInDeposit WHERE DocNo = 'DEP-1'"), 1);

    auto clr = open<CCQFrmCheqInPass>();
    key(*clr, "CLR-1", "A-100", {{"111", "4.50"}});
    ASSERT_EQ(clr->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(clr->LoadRecord("CLR-1"), 1);
    const auto cleared = print(*clr, QDir(tempDir()).filePath("cleared.pdf"));
    // A clearing offers the voucher slip alone, while the return further down offers its own form
    // first and the slip second.
    EXPECT_EQ(cleared.first, "glslip.wfm");
    ZQExpectPdfTexts(cleared.second, {"CLR-1", "1121", "995.50", "5210", "4.50", "1130", "1,000.00"}, {});

    auto ret = open<CCQFrmCheqInReturn>();
    key(*ret, "RET-1", "A-100", {{"111", "20"}});
    ret->SetDlgItemText(CCQFrmBaseTransStatus::IDC_REMARK, "NSF");
    ASSERT_EQ(ret->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(ret->LoadRecord("RET-1"), 1);
    const auto returned = print(*ret, QDir(tempDir()).filePath("returned.pdf"));
    EXPECT_EQ(returned.first, "chequereturn.wfm,glslip.wfm");
    // The fee of 20 is taken off the amount: 1000 - 20 = 980. Cheque 112 was deposited with 111
    // but not returned, so it must not appear.
    ZQExpectPdfTexts(returned.second,
                     {"RET-1", "A-100", ZQThaiComparable("บัญชีกระแสรายวัน"), "NSF", "111", "10/01/2569", "1,000.00", "20.00",
                      "980.00"},
                     {"112"});
}

// Sends keys from the header and checks where the focus lands: forward keys go to the grid, Page
// Up goes round to the fee total.
TEST_P(ChequeDocumentsTest, PageKeysMoveBetweenTheHeaderTheGridAndTheTotals)
{
    ZQScriptedUi ui;
    auto clr = open<CCQFrmCheqInPass>();
    clr->show();
    // Focus works only in an active window, so the form is shown and activated before any key is
    // sent.
    QApplication::setActiveWindow(clr.get());
    // Focus is set anew for each case, as the one before moved it. The key goes to whichever
    // widget really has the focus, which can be an editor inside the one named; handling the
    // events before and after lets the moves take effect.
    auto press = [](QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        w->setFocus();
        QApplication::processEvents();
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &e);
        QApplication::processEvents();
    };
    auto* remark = clr->GetDlgItemT<QPlainTextEdit>(CCQFrmBaseTransStatus::IDC_REMARK);
    auto* date = clr->GetDlgItem(CCQFrmBaseTransStatus::IDC_DOCDATE);
    const struct {
        const char* what;
        QWidget* from;
        int key;
        Qt::KeyboardModifiers mods;
        bool toGrid;
    } cases[] = {
        {"Ctrl+Enter in the remark", remark, Qt::Key_Return, Qt::ControlModifier, true},
        {"Page Down in the remark", remark, Qt::Key_PageDown, Qt::NoModifier, true},
        {"Page Down in the date", date, Qt::Key_PageDown, Qt::NoModifier, true},
        {"Page Up in the remark", remark, Qt::Key_PageUp, Qt::NoModifier, false},
        {"Page Up in the date", date, Qt::Key_PageUp, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.from, c.key, c.mods);
        QWidget* focus = QApplication::focusWidget();
        if (c.toGrid) {
            EXPECT_TRUE(focus == clr->Grid() || clr->Grid()->isAncestorOf(focus));
            // The grid is entered at its first row, even though the document has no lines yet.
            EXPECT_EQ(clr->Grid()->GetSelectRow(), 0);
        } else {
            // The focus may sit on an editor inside the control, so a child counts as well.
            QWidget* fee = clr->GetDlgItem(CCQFrmBaseTransStatus::IDC_SUM_FEE);
            EXPECT_TRUE(focus == fee || fee->isAncestorOf(focus));
        }
    }
    EXPECT_TRUE(remark->toPlainText().isEmpty()) << "Ctrl+Enter starts no new line";
}

// Supplies the database parameter for the TEST_P bodies above; without an instantiation they would
// not run.
ZQ_INSTANTIATE_DB_TEST(ChequeDocumentsTest);
