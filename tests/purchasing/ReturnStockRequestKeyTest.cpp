// Two documents that send goods back to the supplier, of one kind and with
// numbers that begin alike (X1 and X10), ask the stock of past days at the same
// time: each reads what the worker answered for itself, never the answers of
// the other.

#include "CPOFrmStkRefund.h"
#include "CPOFrmStkReturn.h"
#include "PurchaseFixture.h"
#include "ZQStockService.h"

#include <functional>

namespace {

using RT = CPOFrmStkReturn;
using N = ZQNoteForm;

class ReturnStockRequestKeyTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2100', 'Suppliers', 2), ('2110', 'Goods received', 2)");
        postingFormat("GR01", 29, {{"1140", 0, 1}, {"2110", 1, 3}, {"1190", 0, 2}});
        postingFormat("PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}});
        // 5 March: ten pens received on a receipt and ten bought on credit; none before.
        receiveGoods(QStringLiteral("GR1"), "PEN", "10");
        buyOnCredit(QStringLiteral("PI1"), {{"PEN", "10"}});
        if (HasFatalFailure())
            return;
        ASSERT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'PEN'"), 20);
    }
    void TearDown() override
    {
        ZQApp().ItemWarehouseRestriction = ZQApp().StockLocationMode = 0;
        ZQSetStockInProcess(false);
        PurchaseFixture::TearDown();
    }
};

TEST_P(ReturnStockRequestKeyTest, AReturnReadsTheStockOfItsOwnDateNotThatOfAReturnItsNumberBegins)
{
    ZQScriptedUi ui;
    // Stock refused when short, the past asked of the engine, which the program answers itself.
    ZQApp().ItemWarehouseRestriction = 2;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    struct Case {
        const char* name;
        // The document keyed on 20 March with pens going back, then the date typed and left.
        std::function<std::unique_ptr<CMyEspeciallyFormView>(const char* no, const char* date)> keyed;
    };
    const Case cases[] = {
        {"goods return",
         [](const char* no, const char* date) {
             auto f = std::make_unique<RT>();
             f->InitialUpdate();
             f->OnRecNew();
             f->SetDlgItemText(RT::IDC_DOCNO, QString::fromLatin1(no));
             f->GetDlgItemT<CBMergeEdit>(RT::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
             ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(RT::IDC_APCODE), QStringLiteral("S1"));
             ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(RT::IDC_RETURNTYPE), 0);
             ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(RT::IDC_RECEIPT), QStringLiteral("GR1"));
             ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(RT::IDC_DOCDATE), QString::fromLatin1(date));
             return std::unique_ptr<CMyEspeciallyFormView>(std::move(f));
         }},
        {"return note",
         [](const char* no, const char* date) {
             auto f = std::make_unique<CPOFrmStkRefund>();
             f->InitialUpdate();
             f->OnRecNew();
             f->SetDlgItemText(N::IDC_DOCNO, QString::fromLatin1(no));
             f->SetDlgItemText(N::IDC_TAXNO, QString::fromLatin1(no));
             for (int id : {int(N::IDC_DOCDATE), int(N::IDC_TAXDATE)})
                 f->GetDlgItemT<CBMergeEdit>(id)->SetData(QStringLiteral("20/03/2569"));
             ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(N::IDC_ARCODE), QStringLiteral("S1"));
             ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 0);
             ZQFormDriver::TypeCell(f->Grid(), N::ColItem, 0, "PEN");
             ZQFormDriver::TypeCell(f->Grid(), N::ColInvoice, 0, "PI1");
             ZQFormDriver::TypeCell(f->Grid(), N::ColQty, 0, "2");
             ZQFormDriver::TypeField(f->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE), QString::fromLatin1(date));
             return std::unique_ptr<CMyEspeciallyFormView>(std::move(f));
         }},
    };
    const QString short_ = ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // X10 is dated 21 March, when 20 pens were in: enough.
        ui.Clear();
        const auto later = c.keyed("X10", "21/03/2569");
        EXPECT_FALSE(ui.Messages().join("|").contains(short_)) << told(ui);
        EXPECT_GT(count("FunctionStockResult", "ItemCode = 'PEN'"), 0) << "the worker answered X10";
        // X1, open beside it, is dated 4 March, before any pen came: short, whatever X10 was answered.
        ui.Clear();
        const auto first = c.keyed("X1", "04/03/2569");
        EXPECT_TRUE(ui.Messages().join("|").contains(short_)) << ui.Messages().join("|").toStdString();
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("CHECKSTOCK_BACKDATE"))))
            << "the back-dated check is told in the user's language: " << told(ui);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReturnStockRequestKeyTest);
