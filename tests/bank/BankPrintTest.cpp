// The printed bank documents: a cash deposit's header variables and voucher
// lines, an advance request's own lines with the face value of its cheque,
// and the print count each print raises.

#include "BankFixture.h"
#include "CCASHFrmBankDocs.h"
#include "CCASHFrmIssueOtherExpense2.h"
#include "CZQTableItem.h"

namespace {

class BankPrintTest : public BankFixture {};

TEST_P(BankPrintTest, DepositPrintsItsBookAmountAndVoucher)
{
    ZQScriptedUi ui;
    CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    CCASHFrmCashDeposit f;
    f.InitialUpdate();
    f.CreateGLTransOption = 1;
    f.SetDlgItemText(f.NumberId(), QStringLiteral("CD-P1"));
    f.GetDlgItemT<CBMergeEdit>(f.DateId())->SetData(QStringLiteral("10/03/2569"));
    f.SetDlgItemText(CCASHFrmBankMovement::IDC_BOOK, QStringLiteral("A-100"));
    f.SetDlgItemText(CCASHFrmBankMovement::IDC_ACCOUNT, QStringLiteral("1110"));
    f.SetDlgItemText(f.AmountId(), QStringLiteral("1,250.50"));
    f.GetDlgItemT<CBMergeEdit>(f.GLBookId())->SetComboData(QStringLiteral("CB"));
    f.SetDlgItemText(f.DescriptionId(), QStringLiteral("takings"));
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_GT(f.OpenFormRowset("DocNo", "CD-P1", "CD-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    struct Var {
        const char* name;
        const char* value;
    };
    for (const Var v : {Var{"DOCNO", "CD-P1"}, Var{"AMOUNT", "1,250.50"}, Var{"BOOKNAME", "Current"},
                        Var{"MYDESCRIPTION", "takings"}, Var{"REFDOCNO", ""}}) {
        QString s = QString::fromLatin1(v.name);
        EXPECT_EQ(f.GetFormData(s, 1), 1) << v.name;
        EXPECT_EQ(s, v.value) << v.name;
    }
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTCODE", "DEBIT", "CREDIT"});
    ASSERT_EQ(f.TableData(&slip, "SLIP_TABLE"), 1);
    ASSERT_EQ(slip.GetRowCount(), 2);
    EXPECT_EQ(slip.GetData(0, "ACCOUNTCODE"), "1121");
    EXPECT_EQ(slip.GetData(1, "CREDIT"), "1,250.50");
    f.UpdatePrintLog("CD-P1", "CD-P1");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQCashBankIn WHERE DocNo = 'CD-P1'"), "1");
}

TEST_P(BankPrintTest, AdvanceRequestPrintsItsOwnLinesAndPagesByThem)
{
    exec("INSERT INTO ZQAllocate (Code, Name) VALUES ('AL', 'Sales team')");
    exec("INSERT INTO ZQOtherExpense2 (DocNo, DocDate, ApCode, SumofAmount) VALUES ('AR-P1', '2026/03/05', 'S1', 300)");
    exec("INSERT INTO ZQOtherExpSub2 (DocNo, MyDescription, Amount, AllocateCode, LineNumber) VALUES "
         "('AR-P1', 'Taxi', 100, 'AL', 0), ('AR-P1', 'Stamps', 200, '', 1)");
    exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo, ChqTotalAmount) VALUES "
         "('AR-P1', '2026/03/05', 30, 300, 2, 'Q-77', 300)");
    // Two voucher lines and three of its own: the pages are counted by its own.
    exec("INSERT INTO ZQTransSub (DocNo, Source, BookCode, AccountCode, Debit, Credit, LineNumber) VALUES "
         "('AR-P1', 37, 'CB', '1130', 300, 0, 0), ('AR-P1', 37, 'CB', '1110', 0, 300, 1)");
    exec("INSERT INTO ZQOtherExpSub2 (DocNo, MyDescription, Amount, LineNumber) VALUES ('AR-P1', 'Parking', 0, 2)");
    CCASHFrmIssueOtherExpense2 f;
    f.InitialUpdate();
    ASSERT_GT(f.OpenFormRowset("DocNo", "AR-P1", "AR-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    EXPECT_EQ(f.GetMaxDataFromMainTable(0, f.PrintRowset()), 3);
    CZQTableItem t("MAIN_DETAIL", {"NO", "MYDESCRIPTION", "AMOUNT", "ALLOCATE", "CHQAMOUNT", "ITEMCODE"});
    ASSERT_EQ(f.TableData(&t, "MAIN_DETAIL"), 1);
    ASSERT_EQ(t.GetRowCount(), 3);
    EXPECT_EQ(t.GetData(0, "NO"), "1");
    EXPECT_EQ(t.GetData(0, "MYDESCRIPTION"), "Taxi");
    EXPECT_EQ(t.GetData(0, "AMOUNT"), "100.00");
    EXPECT_EQ(t.GetData(0, "ALLOCATE"), "Sales team");
    EXPECT_EQ(t.GetData(1, "CHQAMOUNT"), "300.00");
    EXPECT_EQ(t.GetData(1, "ITEMCODE"), "") << "a name of no value prints empty";
    f.UpdatePrintLog("AR-P1", "AR-P1");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQOtherExpense2 WHERE DocNo = 'AR-P1'"), "1");
}

ZQ_INSTANTIATE_DB_TEST(BankPrintTest);

} // namespace
