// Brought-forward payables and receivables as a clerk keys them: the partner's
// defaults, save, edit and delete with the partner's balance after each step,
// the log book; a debt that a later document used (paid, billed, confirmed,
// returned against, named by a line) is neither changed nor deleted; the
// checks before a save; and the movement list of the documents that used it.

#include "CAPFrmApInvBalanceView.h"
#include "CARFrmZQARInvBalanceView.h"
#include "CMyDlgDocMovement.h"
#include "DebtsFixture.h"
#include "ZQTexts.h"

#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

using F = ZQBroughtForwardForm;

// One side of the brought-forward debts.
struct Side {
    const char* name;
    // Builds a new form on each call, so no case starts with the fields or the loaded record of
    // the one before.
    std::function<std::unique_ptr<F>()> make;
    // Picks the balance column, the index into a case's pairs (0 payable, 1 receivable) and the
    // checks made for customers alone.
    bool supplier;
    const char* table;
    const char* party;
    const char* partyName;
    // The credit days the form should fill in from the partner. The expected due date is counted
    // from them: 1 March 2026 plus 30 is 31 March, plus 15 is 16 March.
    int creditDays;
    const char* contact;
};

// The order counts: tests that run a single side take kSides[0] for payables and kSides[1] for
// receivables, and some of them name that side's table in their SQL.
const Side kSides[] = {
    {"payables", [] { return std::unique_ptr<F>(new CAPFrmApInvBalanceView); }, true, "ZQAPInvBalance", "S1", "Supplier One",
     30, "K1"},
    {"receivables", [] { return std::unique_ptr<F>(new CARFrmZQARInvBalanceView); }, false, "ZQARInvBalance", "C1",
     "Customer One", 15, "K2"},
};

class BroughtForwardTest : public DebtsFixture {
protected:
    std::unique_ptr<F> open(const Side& s)
    {
        auto f = s.make();
        f->InitialUpdate();
        return f;
    }
    // A new debt as the clerk keys it: number, 1 March 2026, the partner, the amount.
    void key(F& f, const Side& s, const QString& no, const QString& amount, const QString& date = QStringLiteral("01/03/2569"))
    {
        // OnRecNew comes first, so that the values land in a new record even when the form still
        // holds a saved one. The date is in the Buddhist era: 2569 less 543 is 2026. The partner
        // goes through type() and not SetData, as the first test expects the name, credit days and
        // contact to follow from the partner's code alone.
        f.OnRecNew();
        f.SetDlgItemText(F::IDC_DOCNO, no);
        f.Field(F::IDC_DOCDATE)->SetData(date);
        type(f.Field(F::IDC_PARTY), QLatin1String(s.party));
        type(f.Field(F::IDC_AMOUNT), amount);
    }
    QString stored(const Side& s, const char* no)
    {
        // Joins the row with bars for one comparison, such as
        // 1000|1000|1000|1000|1|30|2026/03/31|K1. The fourth column is BillTemporary of a
        // receivable; a payable repeats NetDebtAmount there, which keeps both sides in one shape.
        // A number without a row gives an empty string.
        return rows(QStringLiteral("SELECT NetDebtAmount, BillBalance, PayBillAmount, %1, BillType, CreditDay, DueDate, ContactCode"
                                   " FROM %2 WHERE DocNo = ?")
                        .arg(s.supplier ? "NetDebtAmount" : "BillTemporary", s.table),
                    {no})
            .value(0);
    }
    QStringList logBook(const char* no)
    {
        return rows("SELECT ActionType FROM ZQUserLogBook WHERE DocNo = ? ORDER BY RowOrder", {no});
    }
};

TEST_P(BroughtForwardTest, DebtSavedEditedAndDeletedWithThePartnersBalance)
{
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        ZQScriptedUi ui;
        auto f = open(s);
        key(*f, s, "BF001", "1,000");
        EXPECT_EQ(f->GetDlgItemText(F::IDC_PARTYNAME), QLatin1String(s.partyName));
        EXPECT_EQ(f->Field(F::IDC_CREDITDAY)->GetData(), QString::number(s.creditDays));
        EXPECT_EQ(f->Field(F::IDC_CONTACT)->GetComboData(), QLatin1String(s.contact));
        if (!s.supplier) {
            EXPECT_EQ(f->Field(F::IDC_SALE)->GetComboData(), "SM1");
        }
        ASSERT_EQ(f->RecSave(), 1) << told(ui);
        const QString due = QDate(2026, 3, 1).addDays(s.creditDays).toString("yyyy/MM/dd");
        EXPECT_EQ(stored(s, "BF001"), QStringLiteral("1000|1000|1000|1000|1|%1|%2|%3").arg(s.creditDays).arg(due, s.contact));
        EXPECT_DOUBLE_EQ(debtOf(s.supplier, s.party), 1000);
        if (!s.supplier) {
            EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'"), 4000);
        }

        // Raised to 1,200 as the other document type: the old amount goes out of the balance.
        ASSERT_EQ(f->LoadRecord("BF001"), 1);
        // The button's index is not the stored value: button 1 is written as BillType 3, while the
        // debt saved with the default choice has 1.
        f->TypeButton(1)->setChecked(true);
        type(f->Field(F::IDC_AMOUNT), "1200");
        ASSERT_EQ(f->RecSave(), 1) << told(ui);
        EXPECT_TRUE(stored(s, "BF001").startsWith("1200|1200|1200|1200|3|")) << stored(s, "BF001").toStdString();
        // 1,000 out and 1,200 in; a balance of 2,200 would mean that the first amount stayed.
        EXPECT_DOUBLE_EQ(debtOf(s.supplier, s.party), 1200);
        // Loaded again so that the type shown, and the delete after it, go by the stored row and
        // not by what the save left on the form.
        ASSERT_EQ(f->LoadRecord("BF001"), 1);
        EXPECT_TRUE(f->TypeButton(1)->isChecked()) << "the stored type is shown again";

        // Queued before the call, because the delete asks for confirmation while it runs.
        ui.Answer(IDYES);
        ASSERT_EQ(f->RecDelete(), 1) << told(ui);
        EXPECT_EQ(count(QLatin1String(s.table), "DocNo = 'BF001'"), 0);
        EXPECT_DOUBLE_EQ(debtOf(s.supplier, s.party), 0);
        // One entry for each step, in the order written: 0 for the first save, 1 for the edit, 3
        // for the delete.
        EXPECT_EQ(logBook("BF001"), QStringList({"0", "1", "3"}));
        // Both sides use the number BF001 and logBook() looks by number alone, so the payable's
        // entries would otherwise be counted with the receivable's.
        exec("DELETE FROM ZQUserLogBook");
    }
}

TEST_P(BroughtForwardTest, UsedDebtIsNeitherChangedNorDeleted)
{
    struct Case {
        const char* name;
        // nullptr leaves the side out of the case, as for the temporary receipt, which is tried on
        // receivables alone.
        const char* step[2];      // what a later document did, to the payable and to the receivable (%1: the table)
        const char* saveKey[2];   // the refusal of a change ("" saves)
        const char* deleteKey[2]; // and of a delete
    };
    // The first cases change the debt's own row: less left open than the 1,000 keyed, or a state
    // set. The last two leave that row alone and add a row elsewhere that names BF002. The final
    // one pays 0, so the amount may still be changed but the debt may not be deleted.
    const Case cases[] = {
        {"partly paid", {"UPDATE %1 SET BillBalance = 400", "UPDATE %1 SET BillBalance = 400"},
         {"CANNOT_UPDATE_STATEMENT", "CANNOT_UPDATE_PAY"}, {"CANNOT_DELETE_STATEMENT", "CANNOT_DELETE_PAY"}},
        {"taken by a temporary receipt", {nullptr, "UPDATE %1 SET BillTemporary = 700"}, {"", "CANNOT_UPDATE_PAY"},
         {"", "CANNOT_DELETE_PAY"}},
        {"partly on a billing note", {"UPDATE %1 SET PayBillAmount = 600", "UPDATE %1 SET PayBillAmount = 600"},
         {"CANNOT_UPDATE_BILL", "CANNOT_UPDATE_BILL"}, {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL"}},
        {"wholly billed", {"UPDATE %1 SET StatementState = 1", "UPDATE %1 SET PayBillStatus = 1"},
         {"CANNOT_UPDATE_BILL", "CANNOT_UPDATE_BILL"}, {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL"}},
        {"confirmed", {"UPDATE %1 SET IsConfirm = 1", "UPDATE %1 SET IsConfirm = 1"},
         {"CANNOT_UPDATE_ISCONFIRM", "CANNOT_UPDATE_ISCONFIRM"}, {"CANCEL_DELETE_CONFIRM", "CANCEL_DELETE_CONFIRM"}},
        {"returned against",
         {"INSERT INTO ZQInvStkRefund (CreditNoteNo, DocDate, InvoiceNo, BillType, DiffAmount) VALUES ('RT1', '2026/03/05', 'BF002', 1, 100)",
          "INSERT INTO ZQInvCreditNote (CreditNoteNo, DocDate, InvoiceNo, BillType, DiffAmount) VALUES ('CN1', '2026/03/05', 'BF002', 1, 100)"},
         {"CANCEL_UPDATE_CREDIT", "CANCEL_UPDATE_CREDIT"}, {"CANNOT_DELETE_USE", "CANNOT_DELETE_USE"}},
        {"named by a line that has not paid yet",
         {"INSERT INTO ZQPaymentSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('PY1', '2026/03/05', 'BF002', 1, 0)",
          "INSERT INTO ZQPaybillSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('PB1', '2026/03/05', 'BF002', 1, 0)"},
         {"", ""}, {"CANNOT_DELETE_USE", "CANNOT_DELETE_USE"}},
    };
    for (const Side& s : kSides)
        for (const Case& c : cases) {
            const int side = s.supplier ? 0 : 1;
            const char* step = c.step[side];
            if (!step)
                continue;
            SCOPED_TRACE(std::string(s.name) + ": " + c.name);
            ZQScriptedUi ui;
            auto f = open(s);
            key(*f, s, "BF002", "1000");
            ASSERT_EQ(f->RecSave(), 1) << told(ui);
            const QString sql = QString::fromLatin1(step);
            // The INSERT steps have no %1, and QString::arg needs a marker to replace. The UPDATE
            // steps have no WHERE: they rely on BF002 being the one row of the table, which the
            // clean-up at the end of the loop keeps true.
            exec(sql.contains("%1") ? sql.arg(s.table) : sql);
            // Read after the step, so the comparison below shows what the refused save did and not
            // what the later document did.
            const QString before = stored(s, "BF002");

            ASSERT_EQ(f->LoadRecord("BF002"), 1);
            type(f->Field(F::IDC_AMOUNT), "1500");
            ui.Clear();
            // An empty key marks a change that is let through; the debt then stands at 1,500 and
            // the delete below is still refused.
            const bool saves = *c.saveKey[side] == 0;
            EXPECT_EQ(f->RecSave(), saves ? 1 : 0) << told(ui);
            if (!saves) {
                EXPECT_EQ(ui.LastMessage(), ZQRes(c.saveKey[side]));
                EXPECT_EQ(stored(s, "BF002"), before);
                EXPECT_DOUBLE_EQ(debtOf(s.supplier, s.party), 1000);
            }
            ASSERT_EQ(f->LoadRecord("BF002"), 1);
            ui.Clear();
            EXPECT_EQ(f->RecDelete(), 0);
            EXPECT_EQ(ui.LastMessage(), ZQRes(c.deleteKey[side]));
            EXPECT_EQ(count(QLatin1String(s.table), "DocNo = 'BF002'"), 1);

            // The form refuses to delete a used debt, so the rows go by plain SQL and the
            // partners' balances are reset by hand. Without the reset, the 1,000 left from a
            // refused case would make the next one find 2,000.
            for (const char* t : {"ZQAPInvBalance", "ZQARInvBalance", "ZQInvStkRefund", "ZQInvCreditNote", "ZQPaymentSub",
                                  "ZQPaybillSub"})
                exec(QStringLiteral("DELETE FROM %1").arg(t));
            exec("UPDATE ZQAP SET DebtAmount = 0");
            exec("UPDATE ZQAR SET DebtAmount = 0");
        }
}

TEST_P(BroughtForwardTest, ChecksBeforeTheSave)
{
    // Closes the period of the case dated 15/01/2569, which is 15 January 2026; the other dates
    // are in March, outside it.
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 1");
    struct Case {
        const char* name;
        const char* date;
        const char* amount;
        const char* rate;
        const char* refusal; // nullptr saves
        const char* stored;  // NetDebtAmount|ExchangeRate when saved
    };
    // An empty amount is refused while a keyed zero is saved, so the check must tell the two
    // apart. A rate of -2 is not refused either: the debt is stored at rate 1.
    const Case cases[] = {
        {"an empty amount", "01/03/2569", "", nullptr, "CANNOT_SAVE_NO_SUMDEBT", nullptr},
        {"an amount of zero", "01/03/2569", "0", nullptr, nullptr, "0|1"},
        {"no date", "", "100", nullptr, "CANNOT_SAVE_NODOCDATE", nullptr},
        {"a date in a closed period", "15/01/2569", "100", nullptr, "DATE_CLOSE_PERIOD", nullptr},
        {"a rate below zero", "01/03/2569", "100", "-2", nullptr, "100|1"},
    };
    for (const Side& s : kSides)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ": " + c.name);
            ZQScriptedUi ui;
            auto f = open(s);
            key(*f, s, "BF003", QLatin1String(c.amount), QLatin1String(c.date));
            if (c.rate)
                f->Field(F::IDC_RATE)->SetData(QLatin1String(c.rate));
            EXPECT_EQ(f->RecSave(), c.refusal ? 0 : 1) << told(ui);
            if (c.refusal) {
                EXPECT_EQ(ui.LastMessage(), ZQRes(c.refusal));
                EXPECT_EQ(count(QLatin1String(s.table)), 0);
            } else {
                EXPECT_EQ(rows(QStringLiteral("SELECT NetDebtAmount, ExchangeRate FROM %1").arg(s.table)),
                          QStringList({QLatin1String(c.stored)}));
            }
            // The refusals count the whole table and the saves compare all its rows, so the next
            // case needs it empty.
            exec(QStringLiteral("DELETE FROM %1").arg(s.table));
        }
}

TEST_P(BroughtForwardTest, NumberTakenIsOfferedTheNextOrEmptied)
{
    const Side& s = kSides[0];
    ZQScriptedUi ui;
    auto f = open(s);
    key(*f, s, "BF004", "100");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    key(*f, s, "BF004", "200");
    // No turns down the offer of another number: the save fails, the number field is emptied, and
    // the stored debt keeps its 100.
    ui.Answer(IDNO);
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")));
    EXPECT_TRUE(f->GetDlgItemText(F::IDC_DOCNO).isEmpty());
    EXPECT_DOUBLE_EQ(number("SELECT NetDebtAmount FROM ZQAPInvBalance WHERE DocNo = 'BF004'"), 100);
}

TEST_P(BroughtForwardTest, MovementListsTheDocumentsThatUsedTheDebt)
{
    const Side& s = kSides[0];
    ZQScriptedUi ui;
    auto f = open(s);
    key(*f, s, "BF005", "1000");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // Two payments, the later one settling in two equal lines; a replaced line and a billing note.
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount, TransState) VALUES"
         " ('PY2', '2026/03/20', 'BF005', 1, 100, 0), ('PY2', '2026/03/20', 'BF005', 1, 100, 0),"
         " ('PY1', '2026/03/10', 'BF005', 1, 300, 0), ('PY0', '2026/03/09', 'BF005', 1, 999, 1),"
         " ('PY3', '2026/03/11', 'OTHER', 1, 50, 0)");
    exec("INSERT INTO ZQStatementSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('ST1', '2026/03/05', 'BF005', 1, 1000)");
    ASSERT_EQ(f->LoadRecord("BF005"), 1);
    QStringList listed;
    QString caption;
    // Runs while F12 has the dialog open, so it is queued before the key and copies the rows out.
    // Another kind of dialog is cancelled, which leaves the list empty and fails the comparison
    // below.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
        if (!dlg)
            return int(IDCANCEL);
        caption = dlg->CaptionSuffix;
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = dlg->List()->topLevelItem(i);
            listed << QStringLiteral("%1 %2 %3 %4").arg(it->text(0), it->text(1), it->text(2), it->text(3));
        }
        return int(IDOK);
    });
    EXPECT_TRUE(f->OnKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(caption, ZQRes("BRING_FORWORD_AP") + " BF005");
    // The rows come by date, not as inserted: the 5th, the 10th, the 20th. PY0 has TransState 1
    // and PY3 names another invoice, so neither is listed; PY2's two equal lines stand as one row.
    const QString paid = ZQRes("DEBT_PAYMENT"), billed = ZQRes("STATEMENT");
    // Dates and amounts as they read everywhere on screen.
    EXPECT_EQ(listed, QStringList({"05/03/2569 ST1 " + billed + " 1,000.00", "10/03/2569 PY1 " + paid + " 300.00",
                                   "20/03/2569 PY2 " + paid + " 100.00"}));
}

TEST_P(BroughtForwardTest, ConfirmedWithShiftF5ByWhoMayConfirm)
{
    const Side& s = kSides[1];
    ZQScriptedUi ui;
    auto f = open(s);
    key(*f, s, "BF006", "300");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    ASSERT_EQ(f->LoadRecord("BF006"), 1);
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::NoModifier)) << "F5 alone does nothing, and is taken";
    // With option 8 off the key is still taken, but the clerk gets a refusal and IsConfirm stays
    // 0.
    ZQApp().ZQOption[8] = 0;
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_CONFIRM_NO"));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQARInvBalance WHERE DocNo = 'BF006'"), "0");
    ZQApp().ZQOption[8] = 1;
    // The confirmation wants a typed word and not a button, hence AnswerText.
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQARInvBalance WHERE DocNo = 'BF006'"), "1");
    ASSERT_EQ(f->LoadRecord("BF006"), 1);
    ui.Clear();
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_UPDATE_ISCONFIRM"));
}

TEST_P(BroughtForwardTest, RenumberedDebtIsCheckedWhenTheNumberIsLeft)
{
    const Side& s = kSides[0];
    ZQScriptedUi ui;
    auto f = open(s);
    for (const char* no : {"BF007", "BF008"}) {
        key(*f, s, no, "100");
        ASSERT_EQ(f->RecSave(), 1) << told(ui);
    }
    ASSERT_EQ(f->LoadRecord("BF008"), 1);
    f->SetDlgItemText(F::IDC_DOCNO, "BF007");
    f->CheckRenumber();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("DUPLICATE_RUN_AGAIN")));
    EXPECT_TRUE(f->GetDlgItemText(F::IDC_DOCNO).isEmpty());
    // 22 characters, of which the last two, GH, are cut. The record on the form is still the one
    // loaded as BF008, so the save that follows renames that row.
    f->SetDlgItemText(F::IDC_DOCNO, "BF-0123456789-ABCDEFGH");
    f->CheckRenumber();
    EXPECT_EQ(f->GetDlgItemText(F::IDC_DOCNO), "BF-0123456789-ABCDEF") << "a number keeps 20 characters";
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // Two rows and no BF008: a save that inserted would leave three. The long number comes first
    // because the hyphen sorts before 0.
    EXPECT_EQ(rows("SELECT DocNo FROM ZQAPInvBalance ORDER BY DocNo"), QStringList({"BF-0123456789-ABCDEF", "BF007"}))
        << "the renumbered debt keeps its row";
}

TEST_P(BroughtForwardTest, NumberWithQuotesListsItsMovementsOnly)
{
    const Side& s = kSides[0];
    ZQScriptedUi ui;
    auto f = open(s);
    // The quotes and the dashes have a meaning in SQL text, so the number finds its own rows only
    // when it is taken as a plain value. PY2 below names O, the part before the first quote, and
    // must not be listed.
    const QString no = QStringLiteral("O'B-1'--");
    key(*f, s, no, "100");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('PY1', '2026/03/10', ?, 1, 40),"
         " ('PY2', '2026/03/11', 'O', 1, 60)",
         {no});
    ASSERT_EQ(f->LoadRecord(no), 1);
    // -1 stands for no dialog or a different one, and so cannot be mistaken for an empty list.
    int listed = -1;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
        listed = dlg ? dlg->List()->topLevelItemCount() : -1;
        return int(IDOK);
    });
    f->ShowDocMovement();
    EXPECT_EQ(listed, 1);
    ui.Clear();
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_USE"));
}

ZQ_INSTANTIATE_DB_TEST(BroughtForwardTest);

} // namespace
