// The asset types grid and the cancel-document dialog driven as a user does.

#include "AssetsFixture.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CFADlgAssetsType.h"
#include "CFADlgCancelDocument.h"
#include "CGLFrmJournal.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQUi.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Plays a user at the asset types dialog, the cancel-document dialog and the journal form, then
// reads the tables back to see what was written. ZQScriptedUi stands in for the person: it
// collects the messages shown and answers a modal dialog, so it is created before the dialog or
// command it serves. Accounts and the types T1 and T2 come from AssetsTest, while the tests insert
// their own vouchers. Both cancel tests share vouchers among their cases, so the case that writes
// comes last.
class AssetsDialogs : public AssetsTest {
protected:
    QStringList types()
    {
        return rows("SELECT Code, Name, COALESCE(DrAccountCode, '-'), COALESCE(CrAccountCode, '-') FROM ZQAssetsType ORDER BY Code");
    }
};

TEST_P(AssetsDialogs, AssetTypesTakeOnlyPostingAccountsAndSaveAsTyped)
{
    ZQScriptedUi ui;
    CFADlgAssetsType dlg;
    dlg.OnInitDialog();
    CBInputListWnd* g = dlg.Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    // Rows count from 0, so with T1 and T2 stored the count, 2, is the index of the row after
    // them.
    int r = g->GetRecordCount();
    TypeIntoGrid(g, 0, r, QStringLiteral("T3"));
    TypeIntoGrid(g, 1, r, QStringLiteral("Buildings"));
    TypeIntoGrid(g, 2, r, QStringLiteral("1500")); // a header account
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("NO_GL_CODE"))});
    EXPECT_EQ(g->GetData(2, r), QString());
    TypeIntoGrid(g, 2, r, QStringLiteral("9999")); // no such account
    EXPECT_EQ(ui.Messages().size(), 2);
    EXPECT_EQ(g->GetData(2, r), QString());
    TypeIntoGrid(g, 2, r, QStringLiteral("5300"));
    TypeIntoGrid(g, 3, r, QStringLiteral("1590"));
    // Still two, one for 1500 and one for 9999: messages add up until Clear, and the posting
    // accounts 5300 and 1590 raise none.
    EXPECT_EQ(ui.Messages().size(), 2);
    // A name without a code refuses the whole save.
    const int bad = g->GetRecordCount();
    TypeIntoGrid(g, 1, bad, QStringLiteral("No code"));
    ui.Clear();
    EXPECT_FALSE(dlg.OnSave());
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("NOT_TYPE"))});
    // T3 was complete, yet it is not stored either: one bad row holds back the others.
    EXPECT_EQ(types().size(), 2);
    g->SetData(QString(), 1, bad);
    // Emptying the code of a stored row deletes that type.
    const int t2 = g->GetData(0, 0) == QLatin1String("T2") ? 0 : 1;
    g->SetData(QString(), 0, t2);
    ui.Clear();
    EXPECT_TRUE(dlg.OnSave()) << ui.Messages().join('|').toStdString();
    // One save carries out both changes: T3, typed before the refused save, is inserted and T2
    // goes, while T1 stays as it was.
    EXPECT_EQ(types(), (QStringList{"T1|Machines|5300|1590", "T3|Buildings|5300|1590"}));
}

TEST_P(AssetsDialogs, CancelDocumentMarksOnlyATypedVoucherAfterYes)
{
    // Source is what tells the two apart: 0 for the voucher that may be cancelled, -2 for the
    // depreciation one that is refused even with Yes.
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('JV-1', 'JV', 0, '2026/03/01')");
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('DP-1', 'JV', -2, '2026/03/01')");
    struct Case {
        const char* what;
        const char* docNo;
        int choice; // 0 No, 1 Yes
        int result;
        const char* cancelled; // numbers cancelled afterwards
        bool confirmOnly = false; // the caller cancels in its own unit of work
    };
    // JV-1 serves three cases and is not reset between them, so the two that must leave it
    // unmarked come before the one that writes.
    const Case cases[] = {
        {"No chosen", "JV-1", 0, 0, ""},
        {"a depreciation voucher is not a typed one", "DP-1", 1, 0, ""},
        {"no such voucher", "JV-9", 1, 0, ""},
        {"Yes, only asked: nothing written", "JV-1", 1, CFADlgCancelDocument::kCancelled, "", true},
        {"Yes on a typed voucher", "JV-1", 1, CFADlgCancelDocument::kCancelled, "JV-1"},
    };
    for (const Case& c : cases) {
        ZQScriptedUi ui;
        CFADlgCancelDocument dlg;
        dlg.SetDocNo(QString::fromLatin1(c.docNo));
        dlg.SetBookCode(QStringLiteral("JV"));
        dlg.SetConfirmOnly(c.confirmOnly);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.GetDlgItemText(CFADlgCancelDocument::IDC_DOCUMENT), QString::fromLatin1(c.docNo));
        dlg.GetDlgItemT<CBMergeEdit>(CFADlgCancelDocument::IDC_CONFIRM)->SetComboData(c.choice);
        dlg.OnOK();
        // A result other than kCancelled counts as 0, so the table does not fix which value a
        // refusal returns.
        EXPECT_EQ(dlg.Result() == CFADlgCancelDocument::kCancelled ? dlg.Result() : 0, c.result) << c.what;
        EXPECT_EQ(rows("SELECT DocNo FROM ZQTrans WHERE IsCancel = 1").join(','), QString::fromLatin1(c.cancelled)) << c.what;
    }
}

// The journal's cancel command (Ctrl+F5) opens the dialog above by its class
// name: only "Yes" and OK cancel the voucher, by mirror lines.
TEST_P(AssetsDialogs, JournalCancelAsksThroughTheCancelDocumentDialog)
{
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, TransType, IsConfirm, IsCancel, BatchNo, Amount) "
         "VALUES ('JV-7', 'JV', 0, '2026/03/10', 3, 0, 0, 'GLNULL', 100)");
    exec("INSERT INTO ZQTransSub (BatchNo, BookCode, DocDate, DocNo, AccountCode, Debit, Credit, Source, LineNumber, IsConfirm, "
         "IsCancel) VALUES ('GLNULL', 'JV', '2026/03/10', 'JV-7', '5300', 100, 0, 0, 1, 0, 0), "
         "('GLNULL', 'JV', '2026/03/10', 'JV-7', '1590', 0, 100, 0, 2, 0, 0)");
    std::unique_ptr<CGLFrmJournal> form(static_cast<CGLFrmJournal*>(ZQViewFactory::Create("CGLFrmJournal")));
    ASSERT_TRUE(form);
    form->PostOnSave = 0;
    form->CancelRight = 1;
    form->InitialUpdate();
    auto lines = [this] {
        return rows("SELECT AccountCode, CAST(Debit AS INTEGER), CAST(Credit AS INTEGER), IsCancel FROM ZQTransSub WHERE DocNo = 'JV-7' ORDER BY LineNumber, RowOrder")
            .join(',');
    };
    const QString untouched = lines();
    struct Case {
        const char* what;
        int choice;  // 0 No, 1 Yes in the confirmation box
        bool pressOk;
        int done;
        const char* headerCancelled;
        bool mirrored;
    };
    const Case cases[] = {
        {"closed with Cancel", 1, false, 0, "0", false},
        {"OK with No keeps the dialog open; then Cancel", 0, true, 0, "0", false},
        {"Yes and OK", 1, true, 1, "1", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(form->LoadVoucher(QStringLiteral("JV-7"), QStringLiteral("JV"), 0)) << c.what;
        ZQScriptedUi ui;
        QString shownNo;
        // CancelVoucher opens the dialog itself, so the answer has to be in place beforehand. The
        // lambda holds references to shownNo and c, which both outlive that call.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CFADlgCancelDocument*>(d);
            // Another kind of dialog is dismissed and leaves shownNo empty, which the check on
            // JV-7 below then reports.
            if (!dlg)
                return int(CBaseDialog::IDCANCEL_CODE);
            shownNo = dlg->GetDlgItemText(CFADlgCancelDocument::IDC_DOCUMENT);
            dlg->GetDlgItemT<CBMergeEdit>(CFADlgCancelDocument::IDC_CONFIRM)->SetComboData(c.choice);
            if (c.pressOk)
                dlg->OnOK();
            // Both the unpressed OK and the OK refused for No end here; OnCancel closes the
            // dialog, which would otherwise stay open.
            if (dlg->Result() != CFADlgCancelDocument::kCancelled)
                dlg->OnCancel();
            return dlg->Result();
        });
        EXPECT_EQ(form->CancelVoucher(), c.done) << c.what;
        EXPECT_EQ(shownNo, QStringLiteral("JV-7")) << c.what;
        EXPECT_EQ(rows("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'JV-7'").join(','), QString::fromLatin1(c.headerCancelled)) << c.what;
        if (c.mirrored)
            // Every debit, stored or mirrored, before every credit.
            EXPECT_EQ(lines().toStdString(), "5300|100|0|1,1590|100|0|1,5300|0|100|1,1590|0|100|1") << c.what;
        else
            EXPECT_EQ(lines().toStdString(), untouched.toStdString()) << c.what;
        expectSoundLedger();
    }
}

ZQ_INSTANTIATE_DB_TEST(AssetsDialogs);

} // namespace
