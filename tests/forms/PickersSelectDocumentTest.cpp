// The open-documents picker of payments, receipts and billing notes: which
// documents it offers per mode, the documents the form already holds, Select
// All, and what it hands back.

#include "CMyDlgSelectDocument.h"
#include "PickersFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

class PickersSelectDocumentTest : public PickersTest {
protected:
    // Runs the picker; the handler drives it and returns the gateway's answer.
    int run(CMyDlgSelectDocument& dlg, std::function<void(CMyDlgSelectDocument&)> drive)
    {
        dlg.SetDataSource(&db());
        ui.AnswerModal([&](QDialog*) {
            shown = column(dlg.List(), 1);
            kinds = column(dlg.List(), 5);
            drive(dlg);
            return dlg.Result();
        });
        return dlg.DoModal();
    }
    ZQScriptedUi ui;
    QStringList shown, kinds;
};

TEST_P(PickersSelectDocumentTest, SupplierDocumentsLeaveOutHeldOnesAndHostileCodeIsLiteral)
{
    const QString ap = kHostile;
    doc("ZQApInvoice", {{"DocNo", "IV0001"}, {"ApCode", ap}, {"DocDate", "2026/01/05"}, {"GRIRBillStatus", 0}});
    doc("ZQApInvoice", {{"DocNo", "IV0002"}, {"ApCode", ap}, {"DocDate", "2026/01/06"}, {"GRIRBillStatus", 2}});
    doc("ZQApInvoice", {{"DocNo", "IV0003"}, {"ApCode", ap}, {"GRIRBillStatus", 1}});            // not a billable state
    doc("ZQApInvoice", {{"DocNo", "IV0004"}, {"ApCode", ap}, {"BillBalance", 0.0}});             // paid
    doc("ZQApInvoice", {{"DocNo", "IV0005"}, {"ApCode", ap}, {"IsCancel", 1}});                  // cancelled
    doc("ZQApInvoice", {{"DocNo", "IV0009"}, {"ApCode", "O'Bri"}});                               // another supplier
    doc("ZQStkRefund", {{"DocNo", "IV0001"}, {"ApCode", ap}, {"DocDate", "2026/01/04"}});         // a credit note of the same number
    doc("ZQStatement", {{"DocNo", "ST0001"}, {"ApCode", ap}, {"BillBalance", 0.0}, {"TotalAmount", 50.0}, {"DocDate", "2026/01/07"}});
    doc("ZQStatement", {{"DocNo", "ST0002"}, {"ApCode", ap}, {"BillStatus", 1}});
    doc("ZQAPDepositSpecial", {{"DocNo", "EA0001"}, {"ApCode", ap}, {"DocDate", "2026/01/03"}});

    struct Case { int mode; QStringList held; QStringList expected; };
    const Case cases[] = {
        // newest first; the held invoice IV0001 is left out, its namesake credit note is not
        {1, {"IV0001,0", "NOCOMMA", "IV0002,9", ",0"}, {"ST0001", "IV0002", "IV0001", "EA0001"}},
        {1, {}, {"ST0001", "IV0002", "IV0001", "IV0001", "EA0001"}},
        // billing notes to a supplier: no billing notes or deposits offered
        {3, {"IV0002,0"}, {"IV0001", "IV0001"}},
    };
    for (const Case& c : cases) {
        CMyDlgSelectDocument dlg;
        dlg.PartnerCode = ap;
        dlg.ListMode = c.mode;
        dlg.DocumentList = c.held;
        EXPECT_EQ(run(dlg, [](CMyDlgSelectDocument& d) { d.OnOK(); }), 1);
        EXPECT_EQ(shown, c.expected) << c.mode << " " << c.held.join('|').toStdString();
        EXPECT_TRUE(dlg.DocumentList.isEmpty()); // nothing checked
    }
    EXPECT_EQ(count("ZQItem"), 0); // the hostile code changed no statement
    EXPECT_TRUE(ui.Messages().isEmpty());
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersSelectDocumentTest, AHeldNumberWithACommaIsLeftOut)
{
    doc("ZQApInvoice", {{"DocNo", "IV,0001"}, {"ApCode", "S1"}, {"DocDate", "2026/01/05"}, {"GRIRBillStatus", 0}});
    doc("ZQApInvoice", {{"DocNo", "IV"}, {"ApCode", "S1"}, {"DocDate", "2026/01/04"}, {"GRIRBillStatus", 0}});
    CMyDlgSelectDocument dlg;
    dlg.PartnerCode = QStringLiteral("S1");
    dlg.ListMode = 1;
    dlg.DocumentList = {QStringLiteral("IV,0001,0")};
    EXPECT_EQ(run(dlg, [](CMyDlgSelectDocument& d) { d.OnOK(); }), 1);
    EXPECT_EQ(shown, QStringList({"IV"}));
}

TEST_P(PickersSelectDocumentTest, CheckedRowsComeBackAsNumberAndKind)
{
    doc("ZQArInvoice", {{"DocNo", "SI1"}, {"ArCode", "C1"}, {"DocDate", "2026/02/01"}});
    doc("ZQCreditNote", {{"DocNo", "CN1"}, {"ArCode", "C1"}, {"DocDate", "2026/02/02"}});
    doc("ZQPaybill", {{"DocNo", "PB1"}, {"ArCode", "C1"}, {"DocDate", "2026/02/03"}, {"TotalAmount", 10.0}});
    doc("ZQARDepositSpecial", {{"DocNo", "ER1"}, {"ArCode", "C1"}, {"DocDate", "2026/02/04"}});
    doc("ZQARINVBALANCE", {{"DocNo", "BF1"}, {"ArCode", "C1"}, {"DocDate", "2025/12/31"}});

    // Select All with no row highlighted checks every row.
    CMyDlgSelectDocument all;
    all.PartnerCode = "C1";
    all.ListMode = 2;
    run(all, [](CMyDlgSelectDocument& d) {
        d.findChild<QCheckBox*>()->click();
        QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &f11);
    });
    EXPECT_EQ(shown, (QStringList{"ER1", "PB1", "CN1", "SI1", "BF1"}));
    EXPECT_EQ(kinds, (QStringList{"8", "7", "2", "0", "1"}));
    EXPECT_EQ(all.DocumentList, (QStringList{"ER1,8", "PB1,7", "CN1,2", "SI1,0", "BF1,1"}));

    // With rows highlighted only those are checked; clearing the box unchecks everything.
    CMyDlgSelectDocument some;
    some.PartnerCode = "C1";
    some.ListMode = 2;
    run(some, [](CMyDlgSelectDocument& d) {
        QTreeWidget* list = d.List();
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);   // by hand
        auto* box = d.findChild<QCheckBox*>();
        box->click();                                            // on: all
        box->click();                                            // off: none, also the one by hand
        list->topLevelItem(1)->setSelected(true);
        list->topLevelItem(3)->setSelected(true);
        box->click();
        d.OnOK();
    });
    EXPECT_EQ(some.DocumentList, (QStringList{"PB1,7", "SI1,0"}));

    // The Cancel button hands back an empty list with the OK result; Esc keeps the caller's list.
    CMyDlgSelectDocument cancel;
    cancel.PartnerCode = "C1";
    cancel.ListMode = 2;
    cancel.DocumentList = {"SI1,0"};
    EXPECT_EQ(run(cancel, [](CMyDlgSelectDocument& d) { d.List()->topLevelItem(0)->setCheckState(0, Qt::Checked); d.OnCancelList(); }), 1);
    EXPECT_TRUE(cancel.DocumentList.isEmpty());
    CMyDlgSelectDocument esc;
    esc.PartnerCode = "C1";
    esc.ListMode = 2;
    esc.DocumentList = {"SI1,0"};
    EXPECT_EQ(run(esc, [](CMyDlgSelectDocument& d) {
                  QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QCoreApplication::sendEvent(&d, &k);
              }),
              2);
    EXPECT_EQ(esc.DocumentList, QStringList{"SI1,0"});
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersSelectDocumentTest, BillingTemporaryAndParentModes)
{
    doc("ZQArInvoice", {{"DocNo", "SI1"}, {"ArCode", "C1"}, {"PayBillAmount", 0.0}, {"BillTemporary", 0.0}});
    doc("ZQArInvoice", {{"DocNo", "SI2"}, {"ArCode", "C1"}, {"PayBillAmount", 5.0}, {"BillTemporary", 3.0}, {"DocDate", "2026/01/20"}});
    doc("ZQPaybill", {{"DocNo", "PB1"}, {"ArCode", "C1"}, {"BillTemporary", 4.0}, {"TotalAmount", 0.0}, {"DocDate", "2026/01/01"}});
    doc("ZQPaybill", {{"DocNo", "PB2"}, {"ArCode", "C2"}, {"BillTemporary", 0.0}, {"TotalAmount", 9.0}});
    doc("ZQArInvoice", {{"DocNo", "SI3"}, {"ArCode", "C2"}, {"BillTemporary", 2.0}, {"DocDate", "2026/01/02"}});
    put("ZQAR", {{"Code", "C1"}, {"Name1", "First"}, {"ParentCode", "P"}});
    put("ZQAR", {{"Code", "C2"}, {"Name1", "Second"}, {"ParentCode", "P"}});
    ZQSetCompanyDataSource(&db()); // the customer names are read from the company

    struct Case { int mode; QString partner; int flag; QStringList expected; };
    const Case cases[] = {
        {4, "C1", 0, {"SI2"}},            // nothing billed: not offered
        {4, "C1", 1, {"SI2", "SI1"}},     // the billing flag offers it
        {5, "C1", 0, {"SI2", "PB1"}},     // temporary-receipt balance only
        {99, "P", 0, {"PB1", "SI2", "SI3"}}, // by customer, oldest first
        {7, "C1", 0, {}},                 // unknown mode lists nothing
        {2, "", 0, {}},                   // empty partner matches nothing
    };
    for (const Case& c : cases) {
        CMyDlgSelectDocument dlg;
        dlg.PartnerCode = c.partner;
        dlg.ListMode = c.mode;
        dlg.BillingFlag = c.flag;
        run(dlg, [](CMyDlgSelectDocument& d) { d.OnOK(); });
        EXPECT_EQ(shown, c.expected) << c.mode << " flag " << c.flag;
        if (c.mode == 99) {
            EXPECT_EQ(column(dlg.List(), 7), (QStringList{"First", "First", "Second"}));
        }
    }
    EXPECT_TRUE(ui.Messages().isEmpty());
    ZQSetCompanyDataSource(nullptr);
}

ZQ_INSTANTIATE_DB_TEST(PickersSelectDocumentTest);
