// Held bills as the salesperson uses them: a hold number asked for, a held
// bill picked to recall, held bills cancelled; the rows are looked at after.
#include "CBILLDlgCancelHoldBill.h"
#include "CBILLDlgHoldBillNo.h"
#include "CBILLDlgSelectHoldBill.h"
#include "SalesDlgFixture.h"

#include <QShortcut>
#include <QLineEdit>

namespace {

// Each test queues its answers on ui first, then runs a real dialog with DoModal; a callback given
// to AnswerModal drives the dialog while it is open. What the callback sees goes into locals,
// mostly compared after DoModal has returned. The tests count on exactly the rows put here, so a
// bill added to SetUp changes the expected lists of several of them.
class SalesDlgHeldBills : public SalesDlgTest {
protected:
    void SetUp() override
    {
        SalesDlgTest::SetUp();
        // A return inside the base SetUp leaves only that function, so the skip or failure has to
        // be asked for again before rows are put.
        if (IsSkipped() || HasFatalFailure())
            return;
        put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer one"}});
        // Bills held by U1 and by U2; SO002 was held twice by U1.
        const char* const bills[][4] = {{"SO001", "U1-SO001", "U1", "C1"},
                                        {"SO002", "U1-SO002", "U1", "C1"},
                                        {"SO002", "LUNCH", "U1", "C1"},
                                        {"SO003", "U2-SO003", "U2", "C2"}};
        for (const auto& b : bills) {
            // DocNo alone does not identify a held bill, since SO002 is there twice. Number and
            // RecurName together do, and the lines below carry both.
            put("ZQRecurTemp", {{"DocNo", b[0]}, {"RecurName", b[1]}, {"CreatorCode", b[2]}, {"ArCode", b[3]},
                                {"MyType", 0}, {"DocDate", "2024/03/01"}});
            for (int line = 1; line <= 2; ++line)
                put("ZQRecurTempSub", {{"DocNo", b[0]}, {"RecurName", b[1]}, {"MyType", 0}, {"LineNumber", line}});
        }
        // A bill already taken into a sales order is no longer held.
        put("ZQRecurTemp", {{"DocNo", "SO009"}, {"RecurName", "U1-SO009"}, {"CreatorCode", "U1"}, {"MyType", 1}});
    }

    // Only MyType 0 counts as held, which leaves out U1-SO009. heldLines() below does not look at
    // the header rows at all, so lines left behind by a deleted bill would still show up there.
    QStringList held() { return rows(QStringLiteral("SELECT RecurName FROM ZQRecurTemp WHERE MyType = 0 ORDER BY RecurName")); }
    QStringList heldLines()
    {
        return rows(QStringLiteral("SELECT RecurName, COUNT(*) FROM ZQRecurTempSub GROUP BY RecurName ORDER BY RecurName"));
    }
    // A key of the dialog, as pressed anywhere in it.
    static void press(QWidget* w, int key)
    {
        // The shortcut's signal is emitted directly, so the dialog needs neither focus nor a
        // visible window. A key without a shortcut does nothing, and shows only in the list that
        // did not change.
        QKeySequence seq(key);
        for (QShortcut* s : w->findChildren<QShortcut*>())
            if (s->key() == seq)
                emit s->activated();
    }
};

TEST_P(SalesDlgHeldBills, HoldNumberProposedCheckedAndKept)
{
    struct Case {
        const char* name;
        const char* docNo;
        const char* given;    // the number from an earlier recall
        const char* typed;    // nullptr: confirm what is proposed
        const char* proposed;
        bool refused;
        const char* result;
    };
    // The check is on document and number together: LUNCH is refused for SO002, which is already
    // held under that name, but taken for SO001.
    const Case cases[] = {
        {"new hold proposes user and number", "SO005", "", nullptr, "U1-SO005", false, "U1-SO005"},
        {"earlier number is shown", "SO005", "AFTERNOON", nullptr, "AFTERNOON", false, "AFTERNOON"},
        {"number used for the document", "SO002", "", "LUNCH", "U1-SO002", true, nullptr},
        {"same number, other document", "SO001", "", "LUNCH", "U1-SO001", false, "LUNCH"},
        {"empty number is not checked", "SO001", "", "", "U1-SO001", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are compared as a whole list in each case, so those of the case before must
        // go first.
        ui->Clear();
        QString proposed;
        bool stayedOpen = false;
        // Queued only where a refusal is expected; a refusal in another case would then meet no
        // answer and fail the test.
        if (c.refused)
            ui->Answer(IDOK);
        ui->AnswerModal([&](QDialog* d) {
            auto* h = static_cast<CBILLDlgHoldBillNo*>(d);
            proposed = h->GetDlgItemText(CBILLDlgHoldBillNo::IDC_HOLDNO);
            // A null pointer leaves the proposal alone, while an empty string is typed and wipes
            // it out.
            if (c.typed)
                h->SetDlgItemText(CBILLDlgHoldBillNo::IDC_HOLDNO, QString::fromLatin1(c.typed));
            h->OnOK();
            // A refused number leaves the dialog open without IDOK. Cancelling it here ends the
            // callback with IDCANCEL, which DoModal is then expected to return.
            if (h->Result() != IDOK) {
                stayedOpen = true;
                h->OnCancel();
            }
            return h->Result();
        });
        CBILLDlgHoldBillNo dlg;
        dlg.m_DocNo = QString::fromLatin1(c.docNo);
        // The field goes both ways: the earlier number is read from it when the dialog opens, and
        // after OK it holds the number accepted.
        dlg.m_HoldBillNo = QString::fromLatin1(c.given);
        const int answer = dlg.DoModal();
        EXPECT_EQ(proposed, QString::fromLatin1(c.proposed));
        EXPECT_EQ(stayedOpen, c.refused);
        if (c.refused) {
            EXPECT_EQ(answer, IDCANCEL);
            EXPECT_EQ(ui->Messages(), QStringList{ZQRes(QStringLiteral("HOLDBILL_DUPLICATE"))});
        } else {
            EXPECT_EQ(answer, IDOK);
            EXPECT_EQ(dlg.m_HoldBillNo, QString::fromLatin1(c.result));
            EXPECT_TRUE(ui->Messages().isEmpty());
        }
    }
}

// One dialog goes through all the views in turn, so each step starts from the state the last one
// left. The list is copied after each step because the next one fills it anew.
TEST_P(SalesDlgHeldBills, RecallListsOwnBillsAndRecallsOnlyThose)
{
    using S = CBILLDlgSelectHoldBill;
    QStringList own, everyone, againOwn, searched, nothing, cleared;
    QString refusal;
    ui->Answer(IDOK); // the refusal of another user's bill
    ui->AnswerModal([&](QDialog* d) {
        auto* s = static_cast<S*>(d);
        own = column(s->List(), S::COL_HOLDNO);
        // F5 brings in the bills of every user, F9 goes back to those of U1.
        press(s, Qt::Key_F5);
        everyone = column(s->List(), S::COL_HOLDNO);
        press(s, Qt::Key_F9);
        againOwn = column(s->List(), S::COL_HOLDNO);
        auto* search = s->GetDlgItemT<QLineEdit>(S::IDC_SEARCH);
        // The search starts from the view of U1's own bills and still finds the bill of U2, so it
        // is not bound to that view.
        search->setText(QStringLiteral("U2-SO003"));
        searched = column(s->List(), S::COL_HOLDNO);
        // Another user's bill can be seen but not recalled.
        s->ChooseRow(s->List()->topLevelItem(0), true);
        // The refusal must not close the dialog, as the steps below go on working in it.
        EXPECT_NE(s->Result(), IDOK);
        refusal = ui->LastMessage();
        // Two hold numbers begin with U1, yet no row is expected: a part of a number does not
        // match.
        search->setText(QStringLiteral("U1"));
        nothing = column(s->List(), S::COL_HOLDNO);
        search->clear();
        cleared = column(s->List(), S::COL_HOLDNO);
        // Row 1 is U1-SO001 only because the cleared search has brought back the list LUNCH,
        // U1-SO001, U1-SO002.
        s->ChooseRow(s->List()->topLevelItem(1), true); // U1-SO001, by a double click
        return s->Result();
    });
    S dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(own, (QStringList{"LUNCH", "U1-SO001", "U1-SO002"}));
    EXPECT_EQ(everyone, (QStringList{"LUNCH", "U1-SO001", "U1-SO002", "U2-SO003"}));
    EXPECT_EQ(againOwn, own);
    EXPECT_EQ(searched, QStringList{"U2-SO003"});
    EXPECT_EQ(nothing, QStringList{});
    EXPECT_EQ(cleared, own);
    EXPECT_EQ(refusal, QStringLiteral("Cannot load Hold Bill No. [U2-SO003] is not a bill you held"));
    // Hold number and document number are checked as a pair, to show that both come from the row
    // chosen.
    EXPECT_EQ(dlg.m_HoldBillNo + QLatin1Char('/') + dlg.m_DocNo, QStringLiteral("U1-SO001/SO001"));
}

// The three calls of OnOK use up the five answers in order: Yes and OK with nothing ticked, No to
// the question, then Yes and OK for the real cancelling. The question comes before the check for
// ticked rows, so even the first call needs a Yes.
TEST_P(SalesDlgHeldBills, CancelDeletesTheTickedOwnBillsWithTheirLines)
{
    using C = CBILLDlgCancelHoldBill;
    // Nothing ticked: told so, the dialog stays open, nothing deleted.
    ui->Answer(IDYES);
    ui->Answer(IDOK);
    // Ticked, but the question answered No: nothing happens.
    ui->Answer(IDNO);
    // Ticked and confirmed.
    ui->Answer(IDYES);
    ui->Answer(IDOK);
    QStringList listed;
    int afterNone = -1, afterNo = -1;
    ui->AnswerModal([&](QDialog* d) {
        auto* c = static_cast<C*>(d);
        listed = column(c->List(), 1);
        c->OnOK();
        afterNone = c->Result();
        c->List()->topLevelItem(1)->setCheckState(0, Qt::Checked); // U1-SO001
        // U1-SO002 stays unticked to show that only ticked bills go. The ticks are not set again
        // before the last OnOK, so they have to outlive the No.
        c->List()->topLevelItem(0)->setCheckState(0, Qt::Checked); // LUNCH
        c->OnOK();
        afterNo = c->Result();
        c->OnOK();
        return c->Result();
    });
    C dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, (QStringList{"LUNCH", "U1-SO001", "U1-SO002"}));
    EXPECT_NE(afterNone, IDOK);
    EXPECT_NE(afterNo, IDOK);
    EXPECT_EQ(ui->Messages(), (QStringList{ZQRes(QStringLiteral("HOLDBILL_CANCEL_ASK")),
                                           QStringLiteral("Not select item cancel hold bill !!!!!"),
                                           ZQRes(QStringLiteral("HOLDBILL_CANCEL_ASK")),
                                           ZQRes(QStringLiteral("HOLDBILL_CANCEL_ASK")), QStringLiteral("Complete !!!!!")}));
    // LUNCH and U1-SO002 are both held for SO002. Deleting by document number alone would take
    // U1-SO002 or its two lines along with LUNCH.
    EXPECT_EQ(held(), (QStringList{"U1-SO002", "U2-SO003"}));
    EXPECT_EQ(heldLines(), (QStringList{"U1-SO002|2", "U2-SO003|2"}));
}

TEST_P(SalesDlgHeldBills, BillGoneMeanwhileIsReportedNotClaimedCancelled)
{
    using C = CBILLDlgCancelHoldBill;
    ui->Answer(IDYES);
    ui->Answer(IDOK);
    QString message;
    int result = -1;
    ui->AnswerModal([&](QDialog* d) {
        auto* c = static_cast<C*>(d);
        // The tick comes before the update, so the list still offers a bill that the table no
        // longer holds.
        c->List()->topLevelItem(0)->setCheckState(0, Qt::Checked); // LUNCH
        // Another window recalls and saves the bill before OK.
        EXPECT_EQ(db().Execute(QStringLiteral("UPDATE ZQRecurTemp SET MyType = 1 WHERE RecurName = 'LUNCH'")), 1);
        c->OnOK();
        // The message and result are taken before OnCancel, so they show what OnOK did and not how
        // the dialog was closed.
        message = ui->LastMessage();
        result = c->Result();
        c->OnCancel();
        return c->Result();
    });
    C dlg;
    dlg.DoModal();
    EXPECT_NE(result, IDOK);
    EXPECT_EQ(message, QStringLiteral("These held bills could not be cancelled: LUNCH [SO002]"));
    // LUNCH keeps its two lines: the bill was no longer held, so its lines must not be deleted
    // either.
    EXPECT_EQ(heldLines(), (QStringList{"LUNCH|2", "U1-SO001|2", "U1-SO002|2", "U2-SO003|2"}));
}

} // namespace

// The tests above are parameterized and run only through this instantiation.
ZQ_INSTANTIATE_DB_TEST(SalesDlgHeldBills);
