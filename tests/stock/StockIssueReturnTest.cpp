// The issue return as a storekeeper keys it: part of an issue's goods taken
// back from the issue's lines, the return saved, edited, cancelled and
// deleted; after each step what each issue line may still return, the
// issue's return status, the warehouse balance, the cost of the goods back
// and the voucher, with the ledger and stock invariants. An issue with
// returns stays as it is.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"

#include <functional>
#include <memory>

namespace {

using I = CICFrmStockIssue;
using R = CICFrmStockIssueRet;

class StockIssueReturnTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQScriptedUi ui;
        // The issue: 10 chairs and 12 cups.
        issue = std::make_unique<I>();
        issue->InitialUpdate();
        issue->CreateGLTransOption = 1;
        issue->SetDlgItemText(I::IDC_DOCNO, "IS0100");
        issue->GetDlgItemT<CBMergeEdit>(I::IDC_DOCDATE)->SetData("10/03/2569");
        typeCell(issue->Grid(), I::ColItem, 0, "FG1");
        typeCell(issue->Grid(), I::ColQty, 0, "10");
        typeCell(issue->Grid(), I::ColItem, 1, "FG2");
        typeCell(issue->Grid(), I::ColQty, 1, "12");
        ASSERT_EQ(issue->RecSave(), 1) << ui.LastMessage().toStdString();
        ASSERT_EQ(S(stock("FG1")), "10 600");
        form = std::make_unique<R>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        form.reset();
        issue.reset();
        StockDocsFixture::TearDown();
    }

    // What the issue's lines may still return, and its return status.
    QString returnable()
    {
        QStringList left;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT RetQty FROM ZQStkIssueSub WHERE DocNo = 'IS0100' ORDER BY LineNumber"));
        for (; !rs.IsEOF(); rs.FetchRow())
            left << QString::number(rs.GetFieldValueDouble(1));
        return left.join(' ') + " status " + scalar("SELECT BillRetStatus FROM ZQStkIssue WHERE DocNo = 'IS0100'");
    }
    // A return of the issue's lines with the quantities given (empty: the line removed).
    void keyReturn(const char* no, const QStringList& qtys)
    {
        form->SetDlgItemText(R::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(R::IDC_DOCDATE)->SetData("12/03/2569");
        ASSERT_TRUE(form->AppendIssueLines("IS0100"));
        CBInputListWnd* g = form->Grid();
        for (int i = qtys.size() - 1; i >= 0; --i) {
            if (qtys[i].isEmpty())
                deleteLine(g, i);
            else
                typeCell(g, R::ColQty, i, qtys[i]);
        }
    }

    std::unique_ptr<I> issue;
    std::unique_ptr<R> form;
};

TEST_P(StockIssueReturnTest, ReturnOfPartOfAnIssueGivesBackWhatCameBack)
{
    ZQScriptedUi ui;
    EXPECT_EQ(S(returnable()), "10 12 status 0");
    keyReturn("RT0001", {"4", ""});
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(S(g->GetData(R::ColIssue, 0)), "IS0100");
    typeCell(g, R::ColQty, 0, "11");
    EXPECT_EQ(S(g->GetData(R::ColQty, 0)), "10.00") << "no more than the issue line gave out";
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NO_EDIT_OVER")));
    typeCell(g, R::ColQty, 0, "4");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(returnable()), "6 12 status 1") << "partly returned";
    EXPECT_EQ(S(stock("FG1")), "14 840") << "4 chairs back at the average of 60";
    EXPECT_EQ(num("SELECT SumOfCost FROM ZQStkIssRetSub WHERE DocNo = 'RT0001'"), 240.0);
    EXPECT_EQ(S(voucherLines("RT0001", 22)), "1150 240/0 | 1160 0/240");
    EXPECT_EQ(count("processdoc", "DocNo = 'RT0001' AND DocType = 9"), 1);
    EXPECT_EQ(count("doctrans", "DocNo = 'RT0001' AND doctype = 15 AND docmode = 1"), 1);
    expectStockSound("FG1", "returned");

    // The issue, with a return pointing at it, is neither saved, deleted nor cancelled.
    struct Refusal {
        const char* name;
        std::function<int()> run;
        const char* message;
    };
    const Refusal refusals[] = {
        {"save", [&] { return issue->RecSave(); }, "CANNOT_SAVE_BILLSTATUS_REF"},
        {"delete", [&] { return issue->RecDelete(); }, "CANNOT_DELETE_USE"},
        {"cancel",
         [&] {
             issue->OnCommand(I::CMD_CANCEL);
             return scalar("SELECT IsCancel FROM ZQStkIssue WHERE DocNo = 'IS0100'") == "1" ? 1 : 0;
         },
         "ISSUE_RETURNED_NOT_CANCELLED"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(issue->LoadRecord("IS0100"), 1);
        EXPECT_EQ(S(issue->Grid()->GetData(I::ColReturned, 0)), "4.00") << "the issue shows what came back";
        ui.Answer(IDYES);
        ui.AnswerText(QStringLiteral("YES"));
        EXPECT_EQ(r.run(), 0);
        EXPECT_EQ(S(ui.LastMessage()), S(ZQRes(r.message)));
        EXPECT_EQ(S(returnable()), "6 12 status 1");
    }

    // The return edited, cancelled and deleted: the issue is recounted from what stays returned.
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* returnable;
        const char* stock;
    };
    const Step steps[] = {
        {"raised to all 10 and the cups added",
         [&] {
             ASSERT_EQ(form->LoadRecord("RT0001"), 1);
             EXPECT_EQ(S(g->GetShadowData(R::ShRetQty, 0)), "10.00") << "its own 4 and the 6 left";
             typeCell(g, R::ColQty, 0, "10");
             ASSERT_TRUE(form->AppendIssueLines("IS0100"));
             ASSERT_EQ(g->GetRecordCount(), 3) << "the chairs' line is offered again with what it has open";
             deleteLine(g, 1);
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "0 0 status 2", "20 1200"},
        {"lowered to 3 chairs, the cups removed",
         [&] {
             ASSERT_EQ(form->LoadRecord("RT0001"), 1);
             deleteLine(g, 1);
             typeCell(g, R::ColQty, 0, "3");
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "7 12 status 1", "13 780"},
        {"cancelled",
         [&] {
             ASSERT_EQ(form->LoadRecord("RT0001"), 1);
             ui.AnswerText(QStringLiteral("YES"));
             ASSERT_TRUE(form->OnCommand(R::CMD_CANCEL));
             EXPECT_EQ(scalar("SELECT IsCancel FROM ZQStkIssueRet WHERE DocNo = 'RT0001'"), "1");
         },
         "10 12 status 0", "10 600"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        EXPECT_EQ(S(returnable()), s.returnable);
        EXPECT_EQ(S(stock("FG1")), s.stock);
        expectStockSound("FG1", s.name);
        expectStockSound("FG2", s.name);
    }

    // A second return, deleted: everything is as before any return.
    form->OnClearData();
    form->SetNewRecord(1);
    keyReturn("RT0002", {"2", "5"});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(returnable()), "8 7 status 1");
    ASSERT_EQ(form->LoadRecord("RT0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(returnable()), "10 12 status 0");
    EXPECT_EQ(count("ZQTrans", "DocNo = 'RT0002'"), 0);
    EXPECT_EQ(S(stock("FG1")), "10 600");
    expectStockSound("FG1", "deleted");
    // With no return left in force, the issue may be changed again.
    ASSERT_EQ(issue->LoadRecord("IS0100"), 1);
    EXPECT_EQ(issue->RecSave(), 1) << ui.LastMessage().toStdString();
}

ZQ_INSTANTIATE_DB_TEST(StockIssueReturnTest);

} // namespace
