// What a clerk meets at the keyboard on the money documents and the order:
// a save refused for money not yet given says what to do and opens the money
// window, and the second save keeps the document; Tab goes down the screen,
// through the rate and into the lines; a new document's proposed number is
// selected, so that what is typed replaces it rather than joining it; a
// status text about a line goes once the line is mended.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQXHelpers.h"

#include <QLineEdit>
#include <QTest>

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kItem[] = "KEY-1";

class ClerksKeysWindows : public ZQDayWindowTest {
protected:
    // The clerk who keys a cash sale takes its money.
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    // The widget with the focus, or the grid that holds it.
    static QWidget* focusedPart(QWidget* whole)
    {
        QWidget* w = QApplication::focusWidget();
        return w && whole && (w == whole || whole->isAncestorOf(w)) ? whole : w;
    }
};

} // namespace

// The supplier payment, the customer receipt and a cash sale keyed up to
// their money but not yet paid: the save is refused, as the forms' checks refuse it, and the
// refusal says that the money window opens and that the document is saved
// again after it; once the money comes to the amount the status line says
// so, and the second save keeps the document with its money.
TEST_P(ClerksKeysWindows, MoneyNotYetGivenIsRefusedWithWhatToDoAndTheSecondSaveKeepsTheDocument)
{
    const QString bill = purchaseLine(kSupplier, 0, kItem, nullptr, "1", "600");
    ASSERT_FALSE(bill.isEmpty()) << told();
    const QString sale = creditSale(kCustomer, 0, kItem, "1");
    ASSERT_FALSE(sale.isEmpty()) << told();
    struct Case {
        const char* name;
        const char* table;
        const char* refusal;
        std::function<CBaseFormView*(QString&)> keyIn;
        std::function<double(CBaseFormView*)> owed;
    } cases[] = {
        {"supplier payment", "ZQPayment", "AMOUNT_NOT_EQUAL_PAYMENT",
         [this, &bill](QString& no) -> CBaseFormView* { return payDocument(QString::fromLatin1(kSupplier), bill, QString(), no); },
         [&](CBaseFormView*) { return amount("ZQAPInvoice", "BillBalance", bill); }},
        {"customer receipt", "ZQReceipt1", "AMOUNT_NOT_EQUAL_RECEIVE",
         [this, &sale](QString& no) -> CBaseFormView* { return receiveDocument(QString::fromLatin1(kCustomer), sale, QString(), no); },
         [&](CBaseFormView*) { return amount("ZQArInvoice", "BillBalance", sale); }},
        {"cash sale", "ZQArInvoice", "AMOUNT_NOT_EQUAL_RECEIVE",
         [this](QString& no) -> CBaseFormView* { return typeCashSale(kCustomer, kItem, QStringLiteral("1"), no); },
         [](CBaseFormView* f) { return MoneyValue(f->GetDlgItemText(CBILLFrmBilling::IDC_NET), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString no;
        CBaseFormView* f = c.keyIn(no);
        ASSERT_NE(f, nullptr) << told();
        const double owed = c.owed(f);
        ASSERT_GT(owed, 0) << told();
        ui().Clear();
        answerCash(QString::number(owed, 'f', 2));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes(QLatin1String(c.refusal)) + QLatin1Char('\n')
                                               + ZQRes(QStringLiteral("MONEY_DIALOG_THEN_SAVE"))})
            << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the money window opened; " << told();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("MONEY_BALANCED_SAVE_AGAIN")));
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 0) << "refused: nothing kept yet";
        ui().Clear();
        save(c.table, no);
        EXPECT_TRUE(ui().Messages().isEmpty()) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(PayAmount) FROM %1 WHERE DocNo = ?")
                               .arg(QLatin1String(c.table == QLatin1String("ZQPayment") ? "ZQPayMoney" : "ZQRecMoney")),
                           {no}),
                    owed, 0.005)
            << told();
        close();
    }
    expectSound("paid, received and sold at the second save");
}

// Tab goes down the screen as the fields stand: on the payment and the
// receipt from the last field above the lines into the lines (where the
// bill's number is typed), on the order from the currency to its rate.
TEST_P(ClerksKeysWindows, TabGoesFromTheFieldsAboveIntoTheLinesAndFromTheCurrencyToItsRate)
{
    app().IsMultiCurrency = 1;
    const QString bill = purchaseLine(kSupplier, 0, kItem, nullptr, "1", "600");
    ASSERT_FALSE(bill.isEmpty()) << told();
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        f->GotoDlgCtrl(P::IDC_EXCHANGERATE);
        key(Qt::Key_Tab);
        CBInputListWnd* lines = grid(f, P::IDC_GRID);
        EXPECT_EQ(focusedPart(lines), lines) << "Tab from the payment's rate goes to its bills";
        typeKeys(bill);
        key(Qt::Key_Return);
        EXPECT_EQ(lines->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        ui().Answer(IDNO);
        closeWindows();
    }
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        f->GotoDlgCtrl(R::IDC_EXCHANGERATE);
        key(Qt::Key_Tab);
        CBInputListWnd* lines = grid(f, R::IDC_GRID);
        EXPECT_EQ(focusedPart(lines), lines) << "Tab from the receipt's rate goes to its bills";
        closeWindows();
    }
    {
        using O = CPOFrmPurchaseOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        f->GotoDlgCtrl(O::IDC_CURRENCY);
        key(Qt::Key_Tab);
        QWidget* rate = f->GetDlgItem(O::IDC_EXCHANGE);
        EXPECT_TRUE(QApplication::focusWidget() && (QApplication::focusWidget() == rate || rate->isAncestorOf(QApplication::focusWidget())))
            << "Tab from the order's currency went to the control "
            << (QApplication::focusWidget() ? f->GetDlgCtrlID(QApplication::focusWidget()->parentWidget()) : 0);
        closeWindows();
    }
}

// A new document proposes its number with the cursor in it, as its form
// says; the number is selected, so that a number typed replaces it whole
// and not after its last digit.
TEST_P(ClerksKeysWindows, ANewDocumentsProposedNumberIsSelectedSoThatWhatIsTypedReplacesIt)
{
    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit, f->GetDlgItem(R::IDC_DOCNO)) << "the cursor starts in the number";
    const QString proposed = edit->text();
    ASSERT_FALSE(proposed.trimmed().isEmpty()) << "a customer's document proposes its number at once";
    EXPECT_EQ(edit->selectedText(), proposed);
    typeKeys(QStringLiteral("RE-77"));
    EXPECT_EQ(edit->text(), QStringLiteral("RE-77"));
    ui().Answer(IDNO);
    closeWindows();
}

ZQ_INSTANTIATE_DB_TEST(ClerksKeysWindows);
