// Stock re-processing as the storekeeper runs it: the items of a range
// recalculated by the engine with a step log; a run stopped half way leaves
// every balance as it was before the run; the step log written to a file.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockReProcess.h"
#include "ZQTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

namespace {

using F = CICFrmStockReProcess;

class StockReProcessTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The balances were lost: the re-processing is to bring them back.
        exec("DELETE FROM ZQStkWarehouse");
        view = std::make_unique<F>();
        view->InitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        StockDocsFixture::TearDown();
    }
    std::unique_ptr<F> view;
};

TEST_P(StockReProcessTest, StoppedRunLeavesTheDataAsItWasAndAFullRunRebuildsIt)
{
    ZQScriptedUi ui;
    // Stopped after the first item: nothing of the run remains.
    view->SetStepHook([&](int done) {
        if (done == 1)
            view->OnCommand(F::IDC_STOP);
    });
    EXPECT_FALSE(view->Start());
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("RECALC_STOPPED")));
    EXPECT_EQ(count("ZQStkWarehouse"), 0) << "the item done before the stop is rolled back too";
    EXPECT_FALSE(view->IsRunning());
    EXPECT_TRUE(view->IsControlEnabled(F::IDC_START));
    EXPECT_FALSE(view->IsControlEnabled(F::IDC_STOP));

    // The whole range: each item's balance rebuilt, one log row an item.
    view->SetStepHook({});
    view->SetDlgItemText(F::IDC_FROM_ITEM, "FG1");
    view->SetDlgItemText(F::IDC_TO_ITEM, "FG2");
    ASSERT_TRUE(view->Start()) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("STOCK_RECALC_DONE")));
    EXPECT_EQ(S(stock("FG1")), "20 1200");
    EXPECT_EQ(S(stock("FG2")), "24 240");
    ASSERT_EQ(view->List()->topLevelItemCount(), 2);
    EXPECT_TRUE(view->List()->topLevelItem(0)->text(3).contains("FG1"));
    expectStockSound("FG1", "re-processed");

    // The log to a file: the header, then one line a row.
    QTemporaryDir dir;
    const QString path = dir.filePath("steps.txt");
    ui.AnswerFile(path);
    view->OnCommand(F::IDC_EXPORT);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(S(lines[0]), "Row\tDate\tDocno\tTransaction\tQuantity\tSum Total");
    EXPECT_TRUE(lines[1].startsWith("1\t"));

    // With no period that holds the dates nothing runs.
    exec("DELETE FROM ZQPeriod");
    EXPECT_FALSE(view->Start());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("STOCK_CANNOT_RECALC")));
}

ZQ_INSTANTIATE_DB_TEST(StockReProcessTest);

} // namespace
