// The document forms keep the Home key for their back-dated stock check. In
// a company that checks no stock the key does nothing, even in a field where
// a clerk presses it to go to the start of the text: the status line tells
// why the cursor stayed, on each form that keeps the key, and nothing of the
// field changes.

#include "CBILLFrmBilling.h"
#include "CBILLFrmSaleOrder.h"
#include "CPOFrmStkRefund.h"
#include "CPOFrmStkReturn.h"
#include "ZQDayWindowTest.h"

#include <QLineEdit>
#include <QTest>

namespace {

class HomeKeyWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, "HK-1", "แก้วน้ำ", "Glass", 50, 0); }
};

} // namespace

TEST_P(HomeKeyWindows, HomeInAFieldOfADocumentSaysWhyTheCursorStayedWhereTheCompanyChecksNoStock)
{
    ASSERT_EQ(app().ItemWarehouseRestriction, 0) << "the company checks no stock";
    const struct {
        const char* name;
        quint32 command;
        int field;
    } forms[] = {{"invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::IDC_ARCODE},
                 {"sales order", CBILLFrmSaleOrder::kCommand, CBILLFrmSaleOrder::IDC_ARCODE},
                 {"supplier's return note", CPOFrmStkRefund::kCommand, ZQNoteForm::IDC_ARCODE},
                 {"goods return", CPOFrmStkReturn::kCommand, CPOFrmStkReturn::IDC_REMARK}};
    const QString said = ZQRes(QStringLiteral("HOME_KEY_CHECKS_NO_STOCK"));
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        ui().Clear();
        CBaseFormView* f = open<CBaseFormView>(form.command);
        ASSERT_NE(f, nullptr);
        f->GotoDlgCtrl(form.field);
        settle();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << "the field takes the focus";
        QTest::keyClicks(edit, QStringLiteral("AB"));
        frame()->SetStatusBarText(QString());
        QTest::keyClick(edit, Qt::Key_Home);
        settle();
        EXPECT_EQ(frame()->StatusBarText(), said);
        EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << "the form keeps the key";
        EXPECT_TRUE(edit->text().endsWith(QStringLiteral("AB")));
        EXPECT_TRUE(ui().Messages().isEmpty()) << told();
        ui().Answer(IDNO); // its changes dropped as it closes
        closeWindows();
    }
}

ZQ_INSTANTIATE_DB_TEST(HomeKeyWindows);
