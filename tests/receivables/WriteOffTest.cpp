// The bad-debt write-off as a clerk keys it: what a receipt left of an
// invoice written off, edited and deleted, the balances checked against a
// recount after each step; never more than is left.

#include "CARFrmZQReciptZeroView.h"
#include "ReceiptFixture.h"

namespace {

using W = CARFrmZQReciptZeroView;

// The opening state of each case: 1,500 of IV-2 is already received, so 1,000 of IV-1 and 500 of
// IV-2 are open.
class WriteOffTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp leaves that method alone, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1,500 of IV-2 received by a cashier beforehand.
        ReceiptClerk cashier(db());
        const ZQRoadResult r = cashier.SaveCash(QStringLiteral("RC-1"), QStringLiteral("IV-2"), 1500);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // The inherited receipt form is let go here, so cases of this class must not use it.
        form.reset();
        writeOff = std::make_unique<W>();
        writeOff->InitialUpdate();
        writeOff->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        // The form goes before the base class takes down what it was set up on.
        writeOff.reset();
        ReceiptFixture::TearDown();
    }
    void cell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(writeOff->Grid(), col, row, text); }
    std::unique_ptr<W> writeOff;
};

TEST_P(WriteOffTest, WhatIsLeftWrittenOffEditedAndDeleted)
{
    ZQScriptedUi ui;
    expectBalancesSound("received in part", 1000, 500);
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WO-1"));
    writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_DOCDATE)->SetData(QStringLiteral("31/03/2569"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_ARCODE), "C1");
    cell(W::ColDocNo, 0, "IV-2");
    ASSERT_EQ(writeOff->Grid()->GetRecordCount(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColBalance, 0), "500.00");
    // More than is left goes back to what is left.
    cell(W::ColPay, 0, "800");
    // 800 typed against 500 left: the cell and the total both fall back to 500.00.
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColPay, 0), "500.00");
    EXPECT_EQ(writeOff->GetDlgItemText(W::IDC_RECEIPT), "500.00");
    ASSERT_EQ(writeOff->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQReceiptSub3", "DocNo = 'WO-1'"), 1);
    EXPECT_EQ(voucherLines("WO-1", 35), QStringList({"5300 500/0", "1130 0/500"}));
    expectBalancesSound("written off", 1000, 0);

    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WO-1")), 1);
    // The amount is put straight into the cell, so the case calls the line check itself before it
    // saves.
    writeOff->Grid()->SetData(QStringLiteral("300.00"), W::ColPay, 0);
    writeOff->CheckLineAmount(0);
    ASSERT_EQ(writeOff->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(voucherLines("WO-1", 35), QStringList({"5300 300/0", "1130 0/300"}));
    // The edit replaces the first write-off instead of adding to it: 500 left by the receipt less
    // 300 is 200.
    expectBalancesSound("written off in part", 1000, 200);

    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WO-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(writeOff->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQReceipt3"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'WO-1'"), 0);
    // Deleting gives back the 300, so 200 becomes 500 again; the 1,500 received stays received.
    expectBalancesSound("write-off deleted", 1000, 500);
}

ZQ_INSTANTIATE_DB_TEST(WriteOffTest);

} // namespace
