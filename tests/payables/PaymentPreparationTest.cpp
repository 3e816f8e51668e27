// A payment prepared ahead and then taken over by the supplier payment: the
// preparation moves no balance; the payment that takes it pays its bills
// with its money, marks it taken while it stands and frees it again when it
// is cancelled; a preparation is taken by one payment only.

#include "CAPFrmApPayment2View.h"
#include "PaymentFixture.h"

namespace {

class PaymentPreparationTest : public PaymentFixture {
protected:
    // Prepares PI-1 in full and 1,500.00 of PI-2, by a cheque and a transfer.
    void prepare(const char* no, double cheque = 1000, double transfer = 1500)
    {
        ZQScriptedUi ui;
        auto prep = std::make_unique<CAPFrmApPayment2View>();
        prep->InitialUpdate();
        std::unique_ptr<F> payment(prep.release());
        std::swap(form, payment);
        newPayment(no);
        typeCell(F::ColDocNo, 0, "PI-1");
        typeCell(F::ColDocNo, 1, "PI-2");
        typeCell(F::ColPay, 1, "1500");
        payMoney(cheque, transfer);
        ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
        std::swap(form, payment);
    }
    QString billStatus(const char* no)
    {
        return scalar("SELECT BillStatus FROM ZQPaymentTemp WHERE DocNo = ?", {QString::fromLatin1(no)});
    }
};

TEST_P(PaymentPreparationTest, APreparedPaymentTurnsIntoAPayment)
{
    prepare("PP-1");
    EXPECT_EQ(count("ZQPaymentTempSub", "DocNo = 'PP-1'"), 2);
    EXPECT_EQ(count("ZQPayMoney2", "DocNo = 'PP-1' AND SaveFrom = 2"), 2);
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'PP-1'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PP-1'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 100000);
    EXPECT_EQ(billStatus("PP-1"), "0");
    expectBalancesSound("prepared", {{"PI-1", 1000}, {"PI-2", 2000}});

    // The payment takes the preparation over: its lines, locked, and its money.
    ZQScriptedUi ui;
    newPayment("PM-1");
    QStringList offered;
    AnswerPicker(ui, {"PP-1"}, &offered);
    EXPECT_EQ(form->LoadPreparedPayments(), 2);
    EXPECT_EQ(offered, QStringList({"PP-1"}));
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_TRUE(form->IsGridLocked());
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidPayBillNo, 1), "PP-1");
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 1), "1,500.00");
    EXPECT_EQ(form->MoneyList.size(), 2);
    EXPECT_DOUBLE_EQ(form->SumChqAmount, 1000);
    EXPECT_DOUBLE_EQ(form->SumBankAmount, 1500);
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NETAMOUNT), "2,500.00");
    // Taken already: a second take offers nothing more.
    offered.clear();
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(form->LoadPreparedPayments(), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT RefType, PayBillNo FROM ZQPaymentSub WHERE DocNo = 'PM-1' ORDER BY LineNumber"),
              QStringList({"1|PP-1", "1|PP-1"}));
    EXPECT_EQ(billStatus("PP-1"), "1");
    EXPECT_EQ(count("ZQChqOut", "ChqNumber = 'CQ-101'"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 98500);
    expectBalancesSound("paid from the preparation", {{"PI-1", 0}, {"PI-2", 500}});

    // Loaded again, the payment keeps its lines locked; saved again, the preparation stays taken.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    EXPECT_TRUE(form->IsGridLocked());
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(billStatus("PP-1"), "1");
    expectBalancesSound("saved again", {{"PI-1", 0}, {"PI-2", 500}});
    // Cleared, the grid is free again.
    form->OnRecNew();
    EXPECT_FALSE(form->IsGridLocked());

    // Cancelled, the payment gives the preparation back.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(billStatus("PP-1"), "0");
    expectBalancesSound("payment cancelled", {{"PI-1", 1000}, {"PI-2", 2000}});
}

TEST_P(PaymentPreparationTest, APaymentAndAPreparationOfOneNumberKeepTheirOwnCancelledLines)
{
    prepare("PX-1", 0, 2500);
    ZQScriptedUi ui;
    {
        auto prep = std::make_unique<CAPFrmApPayment2View>();
        prep->InitialUpdate();
        ASSERT_EQ(prep->LoadRecord(QStringLiteral("PX-1")), 1);
        ui.AnswerText(QStringLiteral("YES"));
        ASSERT_TRUE(prep->OnKey(Qt::Key_F5, Qt::ControlModifier));
        EXPECT_EQ(scalar("SELECT IsCancel FROM ZQPaymentTemp WHERE DocNo = 'PX-1'"), "1") << ui.Messages().join(" | ").toStdString();
    }
    // A payment of the same number, of PI-1 alone, cancelled.
    newPayment("PX-1");
    typeCell(F::ColDocNo, 0, "PI-1");
    payMoney(0, 1000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PX-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(count("ZQPaySubTemp", "DocNo = 'PX-1'"), 3);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PX-1")), 1);
    EXPECT_EQ(form->Grid()->GetRecordCount(), 1) << "the payment shows its own line";

    auto prep = std::make_unique<CAPFrmApPayment2View>();
    prep->InitialUpdate();
    ASSERT_EQ(prep->LoadRecord(QStringLiteral("PX-1")), 1);
    EXPECT_EQ(prep->Grid()->GetRecordCount(), 2) << "the cancelled preparation still shows its lines";
}

ZQ_INSTANTIATE_DB_TEST(PaymentPreparationTest);

} // namespace
