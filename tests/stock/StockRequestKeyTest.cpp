// Two stock documents of one kind whose numbers begin alike (X1 and X10) ask
// the stock of past days at the same time: each reads what the worker answered
// for itself, never the answers of the other.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockTransfer.h"
#include "ZQFormDriver.h"
#include "ZQStockService.h"

#include <functional>
#include <memory>

namespace {

class StockRequestKeyTest : public StockDocsFixture {
protected:
    void TearDown() override
    {
        ZQApp().StockLocationMode = 0;
        ZQSetStockInProcess(false);
        StockDocsFixture::TearDown();
    }
};

TEST_P(StockRequestKeyTest, ADocumentReadsTheStockOfItsOwnDateNotThatOfADocumentItsNumberBegins)
{
    ZQScriptedUi ui;
    // Every line is checked, and the program answers the stock of a day itself.
    ZQApp().ItemWarehouseRestriction = 1;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CICStockDocForm>()> make;
        int qtyCol;
    };
    const Case cases[] = {
        {"issue", [] { return std::make_unique<CICFrmStockIssue>(); }, CICFrmStockIssue::ColQty},
        {"transfer", [] { return std::make_unique<CICFrmStockTransfer>(); }, CICFrmStockTransfer::ColQty},
        {"adjustment", [] { return std::make_unique<CICFrmStockAdjust>(); }, CICFrmStockAdjust::ColQty},
    };
    // 15 chairs keyed, the date typed and left: the form asks the stock of that day.
    auto keyed = [](const Case& c, const char* no, const char* date) {
        std::unique_ptr<CICStockDocForm> f = c.make();
        f->InitialUpdate();
        f->SetDlgItemText(CICFrmStockIssue::IDC_DOCNO, QString::fromLatin1(no));
        typeCell(f->Grid(), 0, 0, QStringLiteral("FG1"));
        typeCell(f->Grid(), c.qtyCol, 0, QStringLiteral("15"));
        ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(CICFrmStockIssue::IDC_DOCDATE), QString::fromLatin1(date));
        return f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // X10 is dated the 6th, when all 20 chairs had come: enough.
        ui.Clear();
        const std::unique_ptr<CICStockDocForm> later = keyed(c, "X10", "06/01/2569");
        EXPECT_EQ(S(ui.Messages()), S(ZQRes("CHECKSTOCK_BACKDATE")));
        // X1, open beside it, is dated the 5th, when 10 had come: short, whatever X10 was answered.
        ui.Clear();
        const std::unique_ptr<CICStockDocForm> first = keyed(c, "X1", "05/01/2569");
        const QStringList shown = ui.Messages();
        ASSERT_EQ(shown.size(), 2) << S(shown);
        EXPECT_TRUE(shown[1].contains("FG1") && shown[1].contains(ZQRes("STOCK_NOT_ENOUGHLIST")) && shown[1].contains("15.00")
                    && shown[1].contains("10.00"))
            << S(shown[1]);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(StockRequestKeyTest);
