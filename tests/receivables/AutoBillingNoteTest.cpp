// Automatic billing notes as a clerk makes them: the conditions set in their
// dialog, the open documents listed and ticked, one note a customer saved
// with what each document has left to bill; a run that would bill more than
// is left saves nothing; the numbers the notes take.

#include "CARDlgPaybillCondition.h"
#include "CARFrmPaybillAutoView.h"
#include "ReceiptFixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

using A = CARFrmPaybillAutoView;
using C = CARDlgPaybillCondition;

// Drives the automatic billing run through its real form against a database, with the dialog and
// message answers scripted beforehand. Each test queues the condition dialog's answer, calls
// OnSetCondition to build the query, OnShowParticular to fill the grid and RecSave to write the
// notes. The checks then read both the grid and the tables, because a save has to lower
// PayBillAmount on the billed documents as well as add notes.
class AutoBillingNoteTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before any insert relies on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A second customer, so that one run can have to split its documents into two notes.
        exec("INSERT INTO ZQAR (Code, Name1, ActiveStatus, DebtLimit1, DebtLimitBal, DebtAmount) VALUES ('C2', 'Dao Shop', 1, 0, 0, 800)");
        // Dated March 6, one day past the range of the first run, so it must stay out until the
        // run without conditions.
        exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
             " PayBillAmount, BillTemporary, ExchangeRate, IsCancel, IsCompleteSave)"
             " VALUES ('IV-5', '2026/03/06', 'C2', 1, 0, 800, 800, 800, 800, 800, 1, 0, 1)");
        // Dated March 4 and owned by C1, so it falls inside the first range and is deducted on the
        // same note as C1's invoices.
        exec("INSERT INTO ZQCreditNote (DocNo, DocDate, ArCode, NetDebtAmount, BillBalance, PayBillAmount, BillTemporary,"
             " ReturnStatus, ReturnMoney, IsPos, IsCancel, IsCompleteSave)"
             " VALUES ('CN-2', '2026/03/04', 'C1', 100, 100, 100, 100, 0, 0, 0, 0, 1)");
        form.reset();
        autoNotes = std::make_unique<A>();
        autoNotes->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. After a skipped SetUp the pointer is
        // still null and reset does nothing.
        autoNotes.reset();
        ReceiptFixture::TearDown();
    }
    // The conditions dialog answered: rows of (grid, from, to) typed in, kinds left out unticked.
    void conditions(ZQScriptedUi& ui, const std::vector<std::tuple<int, const char*, const char*>>& ranges,
                    const std::vector<int>& unticked = {})
    {
        // The handler runs later, when OnSetCondition opens the dialog. It captures both lists by
        // value because the callers pass temporaries that are gone by then.
        ui.AnswerModal([ranges, unticked](QDialog* d) {
            auto* dlg = qobject_cast<C*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (const auto& [id, from, to] : ranges) {
                CBInputListWnd* g = dlg->Grid(id);
                // The row is read again for each range, since every range ends by appending a row;
                // two ranges for one grid therefore do not share an index.
                const int row = g->GetRecordCount();
                g->SetData(QString::fromLatin1(from), 0, row);
                g->SetData(QString::fromLatin1(to), 1, row);
                g->AppendRow();
            }
            // click() toggles, so a box named here has to start out ticked.
            for (int box : unticked)
                dlg->GetDlgItemT<QCheckBox>(box)->click();
            dlg->OnOK();
            return dlg->Result();
        });
    }
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < autoNotes->Grid()->GetRecordCount(); ++r)
            out << autoNotes->Grid()->GetData(A::ColArCode, r) + QLatin1Char(' ') + autoNotes->Grid()->GetData(A::ColDocNo, r)
                       + QLatin1Char(' ') + autoNotes->Grid()->GetData(A::ColPay, r);
        return out;
    }
    // The table name is put into the text because SQL cannot bind an identifier; the document
    // number is bound.
    double unbilled(const char* table, const char* no)
    {
        return number(QStringLiteral("SELECT PayBillAmount FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {QString::fromLatin1(no)});
    }
    std::unique_ptr<A> autoNotes;
};

TEST_P(AutoBillingNoteTest, OneNoteACustomerOfTheDocumentsTicked)
{
    ZQScriptedUi ui;
    // Documents of March 1 to 5, debit notes left out.
    conditions(ui, {{C::IDC_DOCDATE, "01/03/2569", "05/03/2569"}}, {C::IDC_DEBITNOTE});
    autoNotes->OnSetCondition();
    const QString shown = autoNotes->GetDlgItemText(A::IDC_QUERY);
    EXPECT_TRUE(shown.contains(QStringLiteral("BETWEEN '2026/03/01' AND '2026/03/05'"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("ZQDebitNote1")));
    ASSERT_EQ(autoNotes->OnShowParticular(), 3);
    EXPECT_EQ(listed(), QStringList({"C1 IV-1 1,000.00", "C1 IV-2 2,000.00", "C1 CN-2 100.00"}));

    // The clerk bills 600 of IV-1 and the credit note, not IV-2; C2's invoice of a day later by a second run.
    autoNotes->Grid()->SetData(QStringLiteral("600.00"), A::ColPay, 0);
    // Rows are listed ticked, so one Tick takes IV-2 out of the run.
    ZQFormDriver::Tick(autoNotes->Grid(), A::ColSel, 1);
    ASSERT_EQ(autoNotes->Grid()->GetData(A::ColSel, 1), "FALSE");
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_BILLDATE), QStringLiteral("10/01/2567"));
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_CREDITDAY), QStringLiteral("30"));
    // Years are typed in the Buddhist era, 543 ahead: 10/01/2567 is 2024/01/10, and 30 credit days
    // later is 2024/02/09.
    EXPECT_EQ(ZQFormFields::StoredDate(*autoNotes, A::IDC_DUEDATE), "2024/02/09");
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_DUEDATE), QStringLiteral("19/02/2567"));
    // A typed due date moves the billing date back by the credit days: 2024/02/19 less 30 days is
    // 2024/01/20.
    EXPECT_EQ(ZQFormFields::StoredDate(*autoNotes, A::IDC_BILLDATE), "2024/01/20");
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_BILLDATE), QStringLiteral("20/03/2569"));
    ASSERT_EQ(autoNotes->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    // The credit note is subtracted: 600 - 100 = 500. The 30 days still stand, so March 20 gives a
    // due date of April 19.
    EXPECT_EQ(rows("SELECT DocNo, ArCode, DocDate, SumOfInvoice, SumOfCreditNote, TotalAmount, BillTemporary, CreditDay, DueDate,"
                   " IsCompleteSave FROM ZQPaybill ORDER BY DocNo"),
              QStringList({"1|C1|2026/03/20|600|100|500|500|30|2026/04/19|1"}));
    EXPECT_EQ(rows("SELECT InvoiceNo, BillType, InvBalance, PayAmount, PayBalance FROM ZQPaybillSub WHERE DocNo = '1' ORDER BY LineNumber"),
              QStringList({"IV-1|0|1000|600|600", "CN-2|2|100|100|100"}));
    // Only the 600 billed is taken off: 1000 - 600 leaves 400 for the next run.
    EXPECT_DOUBLE_EQ(unbilled("ZQArInvoice", "IV-1"), 400);
    EXPECT_DOUBLE_EQ(unbilled("ZQCreditNote", "CN-2"), 0);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = '1' AND ActionType = 0"), 1);

    // Every customer and kind: what is left of IV-1, IV-2 and C2's IV-5, a note each.
    conditions(ui, {});
    autoNotes->OnSetCondition();
    ASSERT_EQ(autoNotes->OnShowParticular(), 3);
    EXPECT_EQ(listed(), QStringList({"C1 IV-1 400.00", "C1 IV-2 2,000.00", "C2 IV-5 800.00"}));
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_BILLDATE), QStringLiteral("21/03/2569"));
    ASSERT_EQ(autoNotes->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    // C1's note sums what was left, 400 + 2000 = 2400, and the numbers continue from 1.
    EXPECT_EQ(rows("SELECT DocNo, ArCode, TotalAmount FROM ZQPaybill WHERE DocNo <> '1' ORDER BY DocNo"),
              QStringList({"2|C1|2400", "3|C2|800"}));
    for (const char* no : {"IV-1", "IV-2", "IV-5"})
        EXPECT_DOUBLE_EQ(unbilled("ZQArInvoice", no), 0) << no;
    // Nothing is left to bill: nothing is listed.
    conditions(ui, {});
    autoNotes->OnSetCondition();
    EXPECT_EQ(autoNotes->OnShowParticular(), 0);
}

TEST_P(AutoBillingNoteTest, ARunThatBillsMoreThanIsLeftSavesNothing)
{
    ZQScriptedUi ui;
    // A row with only its upper bound is no condition.
    conditions(ui, {{C::IDC_CUSTOMER, "C1", ""}, {C::IDC_DUEDATE, "", "01/01/2569"}});
    autoNotes->OnSetCondition();
    // A lower bound alone becomes an equality on that one value, while an upper bound alone adds
    // nothing to the query.
    EXPECT_FALSE(autoNotes->GetDlgItemText(A::IDC_QUERY).contains(QStringLiteral("(DueDate")));
    EXPECT_TRUE(autoNotes->GetDlgItemText(A::IDC_QUERY).contains(QStringLiteral("(ArCode = 'C1')")));
    ASSERT_EQ(autoNotes->OnShowParticular(), 3);
    // Meanwhile IV-2 is billed by hand in part.
    exec("UPDATE ZQArInvoice SET PayBillAmount = 500 WHERE DocNo = 'IV-2'");
    ZQFormDriver::TypeField(autoNotes->GetDlgItemT<CBMergeEdit>(A::IDC_BILLDATE), QStringLiteral("20/03/2569"));
    // The grid still asks 2,000.00 for IV-2, but only 500 is left in the table by now.
    EXPECT_EQ(autoNotes->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT")).arg("IV-2", "500.00", "2,000.00"));
    EXPECT_EQ(count("ZQPaybill"), 0);
    EXPECT_EQ(count("ZQPaybillSub"), 0);
    // IV-1 had enough left on its own, yet its amount is untouched: one short document holds back
    // the whole run.
    EXPECT_DOUBLE_EQ(unbilled("ZQArInvoice", "IV-1"), 1000);
    // Without a billing date nothing is saved either.
    autoNotes->SetDlgItemText(A::IDC_BILLDATE, QString());
    ui.Answer(IDOK);
    EXPECT_EQ(autoNotes->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_NODOCDATE")));
}

TEST_P(AutoBillingNoteTest, TheNextNumberCountsTheRunningPartByValue)
{
    // PB-0099 keeps its zero padding, and PB-999 grows a digit. In text order PB-999 sorts after
    // PB-1000 and 9 after 17, so a text maximum would give PB-1000 again, or 10 instead of 18.
    const struct {
        std::vector<const char*> stored;
        const char* next;
    } cases[] = {
        {{}, "1"},
        {{"PB-0099"}, "PB-0100"},
        {{"PB-999"}, "PB-1000"},
        {{"PB-999", "PB-1000"}, "PB-1001"},
        {{"17", "9"}, "18"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, or the numbers of the case before would count towards the next
        // one.
        exec("DELETE FROM ZQPaybill");
        for (const char* no : c.stored)
            exec("INSERT INTO ZQPaybill (DocNo, ArCode, IsCompleteSave) VALUES (?, 'C1', 1)", {QString::fromLatin1(no)});
        EXPECT_EQ(autoNotes->GetNextPaybillNo(), QString::fromLatin1(c.next));
    }
}

ZQ_INSTANTIATE_DB_TEST(AutoBillingNoteTest);

} // namespace
