// The headers asked for before a posting batch, a period close and a year
// close, answered as a clerk answers them; and a period close from its form,
// cancelled at the header and then written with the header's texts.

#include "CGLDlgClosePeriodBatch.h"
#include "CGLDlgCloseYearBatch.h"
#include "CGLDlgPostBatch.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgClosingVoucher.h"
#include "CGLDlgClosingVoucherEdit.h"
#include "CGLFrmClosePeriod.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQLedgerBatch.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>
#include <memory>

// Drives the batch header dialogs with scripted clicks and checks what they refuse, what they pass
// on in m_Header and what a period close then stores. A ZQScriptedUi holds answers queued in
// advance: opening a dialog runs the queued callback, which reads and fills the controls and
// returns the dialog's result, and a message box takes the queued button. The answers therefore
// have to be queued before the call that opens the dialog. The fixture signs in as CLERK1, because
// the header takes its owner from the application's UserCode, and puts the former user back
// afterwards.
class BatchHeaderTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first; when it skips or fails fatally the test body will not run,
        // so the user is not changed.
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = ZQApp().UserCode;
        ZQApp().UserCode = QStringLiteral("CLERK1");
    }
    void TearDown() override
    {
        // UserCode belongs to the application object and outlives the test, so a changed value
        // would carry over into later tests of the same process.
        ZQApp().UserCode = m_user;
        LedgerFormFixture::TearDown();
    }
    QString m_user;
};

// Each row gets a new dialog, lays its typed texts over the proposed ones and presses OK once; a
// refusal has to leave the dialog open after a single message.
TEST_P(BatchHeaderTest, EachHeaderNeedsItsNumbersAndApprover)
{
    // These stored numbers are the source of the proposals: PB0041 leads to PB0042 and CP09 to
    // CP10, the trailing digits raised by one at the same width.
    exec("INSERT INTO ZQPostTrans (BatchNo, BatchStatus) VALUES ('PB0041', 1)");
    exec("INSERT INTO ZQClosePeriod (BatchNo, BatchStatus) VALUES ('CP09', 1)");
    using Make = std::function<CGLDlgBatchHeader*()>;
    const Make post = [] { return new CGLDlgPostBatch; };
    const Make period = [] { return new CGLDlgClosePeriodBatch; };
    const Make year = [] { return new CGLDlgCloseYearBatch; };
    // Twenty characters, the longest posting number accepted; a later row appends one more to
    // reach 21 and be refused.
    const QString twenty = QStringLiteral("B2345678901234567890");
    const struct {
        const char* name;
        Make make;
        // Only the controls listed here are overwritten. The empty list of the year close without
        // an approver leaves the proposed code in place, so that refusal comes from the blank
        // approver alone.
        std::vector<std::pair<int, QString>> typed; // control id, text
        const char* refusal;                        // the message shown; none: accepted
    } cases[] = {
        {"post: number and approver cleared", post,
         {{CGLDlgPostBatch::IDC_BATCHNO, ""}, {CGLDlgPostBatch::IDC_APPROVE, ""}},
         "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME"},
        {"post: a number of 20", post, {{CGLDlgPostBatch::IDC_BATCHNO, twenty}, {CGLDlgPostBatch::IDC_APPROVE, "Mgr"}},
         nullptr},
        {"post: a number of 21", post,
         {{CGLDlgPostBatch::IDC_BATCHNO, twenty + "1"}, {CGLDlgPostBatch::IDC_APPROVE, "Mgr"}},
         "MESS_ERROR_POSNO_LANGHTOVER20"},
        {"period: no posting number", period,
         {{CGLDlgClosePeriodBatch::IDC_BATCHNO, ""}, {CGLDlgClosePeriodBatch::IDC_APPROVE, "Mgr"}},
         "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME"},
        {"period: no close code", period,
         {{CGLDlgClosePeriodBatch::IDC_CLOSECODE, ""}, {CGLDlgClosePeriodBatch::IDC_APPROVE, "Mgr"}},
         "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME"},
        {"period: numbers proposed and an approver", period, {{CGLDlgClosePeriodBatch::IDC_APPROVE, "Mgr"}}, nullptr},
        {"year: no approver", year, {}, "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME"},
        {"year: no close code", year,
         {{CGLDlgCloseYearBatch::IDC_CLOSECODE, " "}, {CGLDlgCloseYearBatch::IDC_APPROVE, "Mgr"}},
         "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME"},
        {"year: code proposed and an approver", year, {{CGLDlgCloseYearBatch::IDC_APPROVE, "Mgr"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGLDlgBatchHeader> dlg(c.make());
        ZQScriptedUi ui;
        // Runs inside DoModal and uses the captured dlg instead of its argument, so the header's
        // own helpers can be called without a cast.
        ui.AnswerModal([&](QDialog*) {
            // The fixed fields are locked and filled; the numbers proposed.
            EXPECT_FALSE(dlg->GetDlgItem(CGLDlgBatchHeader::IDC_OWNER)->isEnabled());
            EXPECT_FALSE(dlg->GetDlgItem(CGLDlgBatchHeader::IDC_WORKSTATION)->isEnabled());
            EXPECT_FALSE(dlg->GetDlgItem(CGLDlgBatchHeader::IDC_DATE)->isEnabled());
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgBatchHeader::IDC_OWNER), "CLERK1");
            // Today as the screen shows dates, not as they are stored.
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgBatchHeader::IDC_DATE), XDateToShow(QDate::currentDate().toString("yyyy/MM/dd")));
            // Without this check the one above would also pass if XDateToShow returned the stored
            // text unchanged.
            EXPECT_NE(dlg->GetDlgItemText(CGLDlgBatchHeader::IDC_DATE), QDate::currentDate().toString("yyyy/MM/dd"));
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgBatchHeader::IDC_WORKSTATION), CGLDlgBatchHeader::WorkStation());
            // A posting and a period close propose the next number after ZQPostTrans; a period
            // close and a year close propose the next code after ZQClosePeriod.
            if (dynamic_cast<CGLDlgPostBatch*>(dlg.get())) {
                EXPECT_EQ(dlg->GetDlgItemText(CGLDlgPostBatch::IDC_BATCHNO), "PB0042");
            }
            if (dynamic_cast<CGLDlgClosePeriodBatch*>(dlg.get())) {
                EXPECT_EQ(dlg->GetDlgItemText(CGLDlgClosePeriodBatch::IDC_BATCHNO), "PB0042");
                EXPECT_EQ(dlg->GetDlgItemText(CGLDlgClosePeriodBatch::IDC_CLOSECODE), "CP10");
            }
            if (dynamic_cast<CGLDlgCloseYearBatch*>(dlg.get())) {
                EXPECT_EQ(dlg->GetDlgItemText(CGLDlgCloseYearBatch::IDC_CLOSECODE), "CP10");
            }
            for (const auto& [id, text] : c.typed)
                dlg->GetDlgItemT<QLineEdit>(id)->setText(text);
            dlg->GetDlgItemT<QPushButton>(CGLDlgBatchHeader::IDC_OK)->click();
            // Read before Cancel is pressed: 0 means that OK did not end the dialog, whereas after
            // Cancel the result is IDCANCEL.
            const int first = dlg->Result();
            if (c.refusal) {
                EXPECT_EQ(first, 0) << "the dialog stays open";
                dlg->GetDlgItemT<QPushButton>(CGLDlgBatchHeader::IDC_CANCEL)->click();
            }
            return dlg->Result();
        });
        // Serves the message box of a refusal. In the accepted rows it stays unused, so this test
        // cannot demand that all answers were used.
        ui.Answer(IDOK);
        const int result = dlg->DoModal();
        if (c.refusal) {
            EXPECT_EQ(result, IDCANCEL);
            // Comparing the whole list also catches a second message.
            EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QString::fromLatin1(c.refusal))});
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
            EXPECT_EQ(dlg->m_Header.approver, "Mgr");
            EXPECT_EQ(dlg->m_Header.owner, "CLERK1");
            // The description and the two checkers are optional: OK accepts them blank and hands
            // them on blank.
            EXPECT_TRUE(dlg->m_Header.description.isEmpty() && dlg->m_Header.check1.isEmpty()
                        && dlg->m_Header.check2.isEmpty());
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// One prepared form is saved twice, first with the header cancelled and then accepted, so the
// second half also shows that a cancelled save leaves the form usable.
TEST_P(BatchHeaderTest, PeriodCloseCancelledAtTheHeaderClosesNothingThenWritesTheHeader)
{
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
         "VALUES ('JV1', 'GL', 0, '2026/01/05', '1110', 800, 0, 0, 0), ('JV1', 'GL', 0, '2026/01/05', '4100', 0, 800, 0, 1)");
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES ('JV1', 'GL', 0, '2026/01/05', 800, 0)");
    // JV1 has to be posted first so that January holds confirmed amounts to close; B7 is also the
    // number from which B8 is proposed later.
    ASSERT_TRUE(ZQPostBatch(db(), {"B7", "", "2026/01/31", "U1", "PC", "", "", "Manager"}, {{"JV1", "GL", 0}}).ok());
    // Status 0 marks a closed period. Period 0 is closed by hand here, so closing period 1 brings
    // the count at the end to two.
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 0");

    exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')");
    std::unique_ptr<CGLFrmClosePeriod> f(static_cast<CGLFrmClosePeriod*>(ZQViewFactory::Create("CGLFrmClosePeriod")));
    ASSERT_TRUE(f);
    f->InitialUpdate();
    f->GetDlgItemT<QSpinBox>(CGLFrmClosePeriod::IDC_PERIOD)->setValue(1);
    f->GetDlgItemT<QLineEdit>(CGLFrmClosePeriod::IDC_CURRENT_ACCOUNT)->setText("3200");
    f->GetDlgItemT<QLineEdit>(CGLFrmClosePeriod::IDC_ACCUMULATED_ACCOUNT)->setText("3300");
    // Builds the vouchers on both pages, so it must come before their numbers are typed.
    ASSERT_TRUE(f->ProcessClosingVouchers());
    // The pages take the first book and January's last day; the numbers are typed over.
    f->ClosingPage()->NumberField()->SetData("CL01");
    f->TransferPage()->NumberField()->SetData("TR01");
    // A snapshot of what a close would change, one string each for closed periods, close batches,
    // posting batches and vouchers. Before the close these stand at period 0, nothing, B7 and JV1.
    const auto closed = [this] {
        return QStringList{storedRows("SELECT PeriodNo FROM ZQPeriod WHERE Status = 0 ORDER BY PeriodNo").join(' '),
                           storedRows("SELECT BatchNo FROM ZQClosePeriod").join(' '),
                           storedRows("SELECT BatchNo FROM ZQPostTrans ORDER BY BatchNo").join(' '),
                           storedRows("SELECT DocNo FROM ZQTrans ORDER BY DocNo").join(' ')};
    };
    const QStringList before = closed();
    {
        ZQScriptedUi ui;
        ui.Answer(IDYES); // vouchers not posted are left out
        // SaveClose creates this dialog itself, so the test reaches it only through the callback's
        // argument.
        ui.AnswerModal([](QDialog* d) {
            static_cast<CGLDlgClosePeriodBatch*>(d)->GetDlgItemT<QPushButton>(CGLDlgClosePeriodBatch::IDC_CANCEL)->click();
            return static_cast<CGLDlgClosePeriodBatch*>(d)->Result();
        });
        EXPECT_FALSE(f->SaveClose());
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    EXPECT_EQ(closed(), before);
    EXPECT_EQ(f->ClosingPage()->Grid()->GetRecordCount(), 1) << "the vouchers stay for another try";

    {
        // A new script, so that the messages and answers of the cancelled attempt do not mix with
        // this one.
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CGLDlgClosePeriodBatch*>(d);
            // B7 is followed by B8; with no row in ZQClosePeriod the close code starts at 0001.
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgClosePeriodBatch::IDC_BATCHNO), "B8");
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgClosePeriodBatch::IDC_CLOSECODE), "0001");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgBatchHeader::IDC_DESCRIPTION)->setText("January close");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgBatchHeader::IDC_CHECK1)->setText("Ann");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgBatchHeader::IDC_CHECK2)->setText("Ben");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgBatchHeader::IDC_APPROVE)->setText("Manager");
            dlg->GetDlgItemT<QPushButton>(CGLDlgBatchHeader::IDC_OK)->click();
            return dlg->Result();
        });
        EXPECT_TRUE(f->SaveClose()) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    const QString today = QDate::currentDate().toString("yyyy/MM/dd");
    // Listed in the order of the columns selected below, as storedRows separates a row's fields
    // with a bar. The batch date is the day of the run in stored form, not the last day of the
    // period.
    const QStringList header{"0001", "January close", "CLERK1", CGLDlgBatchHeader::WorkStation(), "Ann", "Ben", "Manager", today};
    EXPECT_EQ(storedRows("SELECT BatchNo, MyDescription, BatchOwner, WorkStation, BatchCheck1, BatchCheck2, BatchApprove, "
                         "BatchDate FROM ZQClosePeriod"),
              QStringList{header.join('|')});
    // The close writes a posting batch of its own, with the owner and approver of the same header.
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'B8' AND BatchApprove = 'Manager' AND BatchOwner = 'CLERK1'"), 1);
    // Both vouchers are stored under the numbers typed on the pages and are confirmed in that
    // batch.
    EXPECT_EQ(count("ZQTrans", "DocNo IN ('CL01', 'TR01') AND BatchNo = 'B8' AND IsConfirm = 1"), 2);
    EXPECT_EQ(count("ZQPeriod", "Status = 0"), 2);
    expectLedgerSound("closed with its header");
}

// TEST_P bodies run only when their suite is instantiated, so the tests above depend on this line.
ZQ_INSTANTIATE_DB_TEST(BatchHeaderTest);
