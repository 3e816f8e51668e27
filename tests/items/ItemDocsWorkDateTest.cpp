// New item documents take the user's work date, not the computer's date:
// the date field of a new document, and again after a save clears the form.

#include "CBMergeEdit.h"
#include "CICFrmFinishGood.h"
#include "CICFrmGoodsRec.h"
#include "CICFrmItemSetBuild.h"
#include "CICFrmItemSetPart.h"
#include "ItemDocsFixture.h"
#include "ZQDialogOptions.h"

#include <functional>
#include <memory>

namespace {

class ItemDocsWorkDateTest : public ItemDocsFixture {
protected:
    void TearDown() override
    {
        ZQDlgOptions().WorkDate.clear();
        ItemDocsFixture::TearDown();
    }
};

TEST_P(ItemDocsWorkDateTest, NewDocumentsTakeTheWorkDate)
{
    ZQScriptedUi ui;
    struct Case {
        const char* form;
        std::function<CMyBaseDBFormView*()> make;
        int dateId;
    };
    const Case cases[] = {
        {"finished-goods receipt", [] { return new CICFrmFinishGood; }, CICFrmFinishGood::IDC_DOCDATE},
        {"goods-receipt inspection", [] { return new CICFrmGoodsRec; }, CICFrmGoodsRec::IDC_DOCDATE},
        {"set building", [] { return new CICFrmItemSetBuild; }, CICItemSetFormBase::IDC_DATE},
        {"set breaking", [] { return new CICFrmItemSetPart; }, CICItemSetFormBase::IDC_DATE},
    };
    // The work date as the shell keeps it: shown, in the Buddhist era.
    ZQDlgOptions().WorkDate = QStringLiteral("15/02/2569");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<CMyBaseDBFormView> f(c.make());
        f->InitialUpdate();
        EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(c.dateId)->GetDate(), QDate(2026, 2, 15));
        f->OnRecNew();
        EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(c.dateId)->GetDate(), QDate(2026, 2, 15)) << "a new record again";
    }
}

ZQ_INSTANTIATE_DB_TEST(ItemDocsWorkDateTest);

} // namespace
