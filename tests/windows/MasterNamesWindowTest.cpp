// The name beside a code, as the clerk types the code: a customer and an item
// on the sales invoice, a supplier on the purchase order, an account on the
// journal voucher. Each kind shows its second (English) name where the
// company's settings page asks for it or the clerk works in English, and its
// first name otherwise and wherever it has no second one.

#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CGLFrmJournal.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyFrmSysConfig.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// Menu command numbers, which chooseLanguage looks up in the frame's menu.
const quint32 kThai = 57920, kEnglish = 57921;

// PrepareCompany seeds one record of each kind with two distinct names, so a wrong choice of name
// shows up as a different string. The two helpers then set the things that decide between the
// names: the interface language and the company's settings.
class MasterNamesWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        AddPensInStock(db, 10, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        // An ASSERT inside the lambda leaves only the lambda, so a failed statement is reported
        // with its SQL and the later ones still run. Only a negative result counts as failure.
        const auto run = [&db](const char* sql) {
            ASSERT_GE(db.Execute(QString::fromUtf8(sql)), 0) << sql << ": " << db.GetLastError().toStdString();
        };
        run("UPDATE ZQItem SET Name1 = 'ปากกาลูกลื่น', Name2 = 'Ballpoint pen' WHERE Code = 'PEN'");
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount, EarnestAmount)"
            " VALUES ('C1', 'บริษัท สยามค้าส่ง จำกัด', 'Siam Wholesale Co., Ltd.', 1, 30, 0, 0, 0, 0),"
            " ('C2', 'ร้านป้าแดง', '', 1, 30, 0, 0, 0, 0)");
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
            " VALUES ('S1', 'ห้างหุ้นส่วน เครื่องเขียนไทย', 'Thai Stationery Ltd. Part.', 1, 30, 0, 0)");
        run("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsHeader, IsGLAccess)"
            " VALUES ('5100', 'ค่าเช่า', 'Rent', 5, 0, 1)");
    }
    // A failed ASSERT here returns to the caller without stopping the test; the test body checks
    // for that itself.
    void chooseLanguage(quint32 command)
    {
        QAction* a = frame()->MenuAction(command);
        ASSERT_NE(a, nullptr) << "no menu item " << command;
        a->trigger();
        settle();
    }
    // The four name choices of the general page of the company's settings,
    // picked with the keys and saved with the record bar.
    void chooseNames(int accounts, int suppliers, int customers, int items)
    {
        using S = CMyFrmSysConfig;
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        // Each pair is a control id and the list position wanted there. For chooseNames(1, 0, 0,
        // 1), controls 1056 and 1051 get Home and one Down, while 1053 and 1052 get Home alone.
        for (const auto& [id, position] :
             {std::pair{1056, accounts}, std::pair{1053, suppliers}, std::pair{1052, customers}, std::pair{1051, items}}) {
            s->General()->GotoDlgCtrl(id);
            settle();
            // The keys go to whichever widget really holds the focus after the jump, so it is
            // asked for only once the events have settled.
            QWidget* list = QApplication::focusWidget();
            ASSERT_NE(list, nullptr) << id;
            // Home makes the position absolute. The list may still show what an earlier case
            // saved, and Down alone would count from there.
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < position; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            settle();
        }
        bar(ZQRecCmd::Save);
        // The weights 1, 2, 4 and 8 pack four 0-or-1 choices into one number, so a single query
        // checks them all: accounts and items by second name give 1 + 8 = 9. The sum is
        // unambiguous only while each choice stays 0 or 1.
        EXPECT_EQ(number(QStringLiteral("SELECT DefaultAccName + 2 * DefaultApName + 4 * DefaultArName + 8 * DefaultItemName"
                                        " FROM ZQConfigurations")),
                  accounts + 2 * suppliers + 4 * customers + 8 * items);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();
    }
};

TEST_P(MasterNamesWindows, EachKindShowsItsEnglishNameWhereTheCompanyOrTheClerksLanguageAsks)
{
    const QString pen1 = QStringLiteral("ปากกาลูกลื่น"), pen2 = QStringLiteral("Ballpoint pen");
    const QString c1 = QStringLiteral("บริษัท สยามค้าส่ง จำกัด"), c1en = QStringLiteral("Siam Wholesale Co., Ltd.");
    const QString c2 = QStringLiteral("ร้านป้าแดง");
    const QString s1 = QStringLiteral("ห้างหุ้นส่วน เครื่องเขียนไทย"), s1en = QStringLiteral("Thai Stationery Ltd. Part.");
    const QString rent = QStringLiteral("ค่าเช่า"), rentEn = QStringLiteral("Rent");
    // The four numbers stand in the order chooseNames takes them, but the expected names follow in
    // another order: customer, item, supplier, account. Mind this when adding a row.
    struct Case {
        const char* name;
        quint32 language;
        int accounts, suppliers, customers, items;
        QString customer, item, supplier, account;
    };
    // The Thai rows switch kinds on separately, showing that one kind's choice leaves the others
    // alone. The second row has every choice at 0 and still expects English names, so there the
    // language alone decides; the last row has both reasons at once.
    const Case cases[] = {
        {"Thai, the first names", kThai, 0, 0, 0, 0, c1, pen1, s1, rent},
        {"English, the English names", kEnglish, 0, 0, 0, 0, c1en, pen2, s1en, rentEn},
        {"Thai, customers by their second name", kThai, 0, 0, 1, 0, c1en, pen1, s1, rent},
        {"Thai, items and accounts by their second name", kThai, 1, 0, 0, 1, c1, pen2, s1, rentEn},
        {"Thai, suppliers by their second name", kThai, 0, 1, 0, 0, c1, pen1, s1en, rent},
        {"English, every second name chosen too", kEnglish, 1, 1, 1, 1, c1en, pen2, s1en, rentEn},
    };
    // The cases run in one test on the same company, so language and settings carry over; each
    // pass therefore sets both afresh before opening a document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseLanguage(c.language);
        chooseNames(c.accounts, c.suppliers, c.customers, c.items);
        // Catches a fatal failure from either helper, since their ASSERTs leave only the helper
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        {
            using B = CBILLFrmBilling;
            auto* f = open<B>(B::kCommand);
            ASSERT_NE(f, nullptr);
            typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
            // The customer's name is read in two places, the separate name field and the link name
            // held by the code field, and both must agree.
            EXPECT_EQ(f->GetDlgItemText(B::IDC_ARNAME).trimmed(), c.customer) << told();
            EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(B::IDC_ARCODE)->GetLinkName(), c.customer) << "the name beside the code";
            typeCell(f->Grid(), B::ColItem, 0, QStringLiteral("PEN"));
            EXPECT_EQ(f->Grid()->GetData(B::ColName, 0), c.item) << told();
            closeWindows();
            // A customer without a second name shows its first one in either language.
            f = open<B>(B::kCommand);
            ASSERT_NE(f, nullptr);
            typeInto(f, B::IDC_ARCODE, QStringLiteral("C2"));
            // The expected name is fixed and not taken from the case, because neither language nor
            // settings may change it.
            EXPECT_EQ(f->GetDlgItemText(B::IDC_ARNAME).trimmed(), c2) << told();
            closeWindows();
        }
        {
            using P = CPOFrmPurchaseOrder;
            auto* f = open<P>(P::kCommand);
            ASSERT_NE(f, nullptr);
            typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
            EXPECT_EQ(f->GetDlgItemText(P::IDC_SUPPLIERNAME).trimmed(), c.supplier) << told();
            closeWindows();
        }
        {
            using J = CGLFrmJournal;
            auto* f = open<J>(J::COMMAND);
            ASSERT_NE(f, nullptr);
            // Column 0 of the first row takes the account code, and the name is then read from
            // column 1 of that row.
            typeCell(f->Grid(), 0, 0, QStringLiteral("5100"));
            EXPECT_EQ(f->Grid()->GetData(1, 0), c.account) << told();
            closeWindows();
        }
    }
}

} // namespace

// A TEST_P body runs only for an instantiated suite.
ZQ_INSTANTIATE_DB_TEST(MasterNamesWindows);
