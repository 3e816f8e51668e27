// The sales invoice form as a clerk works it: what a customer brings to the
// header, how a line's amount follows what is typed, an item set taken apart
// into its components, and the function keys and popup with the dialogs they
// open. Each is saved where it matters and the stored rows are looked at.

#include "SalesFixture.h"

#include "CBComboPopup.h"
#include "CBILLDlgExDescription.h"
#include "CBILLDlgLineOther.h"
#include "ZQDialogOptions.h"

#include <QResizeEvent>
#include <functional>
#include <QStyle>

namespace {

class SalesInvoiceFormTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('S1', 'Somchai'), ('CLERK', 'Clerk')");
        exec("INSERT INTO ZQContactList (MyType, ParentCode, Code, Name) VALUES (0, 'C5', 'K5', 'Buyer of C5')");
        // A customer with terms of its own: prices include VAT at 10%, 45 days.
        exec("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
             " TaxType, DefaultTaxRate, SaleCode, DefContactCode, DefTransport, DefDeliveryAddr, BillAddress, SaleAreaCode)"
             " VALUES ('C5', 'Five', 'Five', 1, 0, 45, 10000, 10000, 0, 1, 10, 'S1', 'K5', 'T9', 'D9', '9 Road', 'NORTH'),"
             " ('C6', 'Six', 'Six', 1, 0, 15, 10000, 10000, 0, 2, 7, '', '', '', '', '', ''),"
             " ('C7', 'Seven', 'Seven', 1, 0, 0, 10000, 10000, 0, 0, -1, '', '', '', '', '', '')");
        // A gift set of two pens and a book, the pens at 9 within the set.
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
             " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
             " VALUES ('KIT', 'Gift set', 'Gift set', 7, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 0, 0, 1)");
        exec("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1) VALUES"
             " ('KIT', 'PEN', 'PCS', 2, 9), ('KIT', 'BOOK', 'PCS', 1, 45)");
        exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('KIT', 'WH1', 'S1')");
        // The lists of the header are read when the form starts.
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
    }
    QString text(int id) { return form->GetDlgItemText(id); }
    QString cellText(int col, int row) { return form->Grid()->GetData(col, row); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(form.get(), &press);
    }
    QStringList modalsShown(const ZQScriptedUi& ui)
    {
        QStringList out;
        for (const auto& s : ui.Log())
            if (s.kind == QLatin1String("modal"))
                out << s.text;
        return out;
    }
};

struct CustomerCase {
    const char* code;
    int taxType;
    const char* rate, *creditDays, *saleCode, *contact;
    const char* transport, *address, *area;
};

TEST_P(SalesInvoiceFormTest, CustomerBringsTaxTermsSalespersonAndDetails)
{
    const CustomerCase cases[] = {
        {"C5", 1, "10.00", "45", "S1", "K5", "T9", "9 Road", "NORTH"},
        {"C6", 2, "0.00", "15", "", "", "", "", ""},
        // A rate below 0 means the company's.
        {"C7", 0, "7.00", "0", "", "", "", "", ""},
    };
    for (const CustomerCase& c : cases) {
        SCOPED_TRACE(c.code);
        ZQScriptedUi ui;
        form->OnRecNew();
        keyHeader(QStringLiteral("CU-%1").arg(c.code), c.code);
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXTYPE)->GetComboIndex(), c.taxType);
        EXPECT_EQ(text(F::IDC_TAXRATE), c.rate);
        EXPECT_EQ(text(F::IDC_CREDITDAY), c.creditDays);
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_DUEDATE)->GetDate(),
                  QDate(2026, 3, 16).addDays(QString::fromLatin1(c.creditDays).toInt()));
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_SALECODE)->GetComboData(), c.saleCode);
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_CONTACT)->GetComboData(), c.contact);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        const QString no = QStringLiteral("CU-%1").arg(c.code);
        EXPECT_EQ(scalar("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?", {no}).toInt(), c.taxType);
        EXPECT_EQ(scalar("SELECT TransportCode FROM ZQArInvoice WHERE DocNo = ?", {no}), c.transport);
        EXPECT_EQ(scalar("SELECT SaleCode FROM ZQArInvoice WHERE DocNo = ?", {no}), c.saleCode);
        EXPECT_EQ(scalar("SELECT ContactCode FROM ZQArInvoice WHERE DocNo = ?", {no}), c.contact);
        EXPECT_EQ(scalar("SELECT ArAddress FROM ZQArInvoice WHERE DocNo = ?", {no}), c.address);
        EXPECT_EQ(scalar("SELECT SaleAreaCode FROM ZQArInvoice WHERE DocNo = ?", {no}), c.area);
        EXPECT_EQ(scalar("SELECT CreditDay FROM ZQArInvoice WHERE DocNo = ?", {no}).toInt(), QString::fromLatin1(c.creditDays).toInt());
    }
    // Prices including VAT at the customer's 10%: 100 of goods hold 9.09 of VAT.
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = 'CU-C5'"), 9.09);
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQArInvoiceSub WHERE DocNo = 'CU-C5'"), 90.91);
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = 'CU-C6'"), 0);
}

TEST_P(SalesInvoiceFormTest, UnknownCustomerIsRefusedAndTheTermsEmptied)
{
    ZQScriptedUi ui;
    keyHeader("CU-X", "C5");
    ASSERT_EQ(text(F::IDC_CREDITDAY), "45");
    typeField(F::IDC_ARCODE, "NOBODY");
    EXPECT_EQ(ui.LastMessage(), ZQRes("SET_ARCODE_WRONG"));
    EXPECT_EQ(text(F::IDC_ARCODE), "");
    EXPECT_EQ(text(F::IDC_ARNAME), "");
    EXPECT_EQ(text(F::IDC_CREDITDAY), "");
    EXPECT_EQ(text(F::IDC_TAXRATE), "7.00");
    EXPECT_TRUE(form->HeaderOther.TransportCode.isEmpty());
}

struct AmountCase {
    const char* name;
    std::vector<std::pair<int, const char*>> typed; // cell, text, in order
    const char* amount;
    double discount, net;
};

TEST_P(SalesInvoiceFormTest, LineAmountFollowsWhatIsTyped)
{
    const AmountCase cases[] = {
        {"quantity times price", {{F::ColQty, "4"}}, "40.00", 0, 40},
        {"a percent off", {{F::ColQty, "10"}, {F::ColDiscount, "10%"}}, "90.00", 10, 90},
        {"an amount off", {{F::ColQty, "10"}, {F::ColDiscount, "5"}}, "95.00", 5, 95},
        {"a typed amount stands", {{F::ColQty, "4"}, {F::ColAmount, "35"}}, "35.00", 0, 35},
        {"a changed price after a typed amount counts again", {{F::ColAmount, "35"}, {F::ColPrice, "12"}}, "12.00", 0, 12},
    };
    int n = 0;
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("AM%1").arg(++n);
        form->OnRecNew();
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        for (const auto& [col, t] : c.typed)
            typeCell(col, 0, t);
        EXPECT_EQ(cellText(F::ColAmount, 0), c.amount);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), MoneyValue(c.amount, 2));
        EXPECT_DOUBLE_EQ(num("SELECT DiscountAmount FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), c.discount);
        EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), c.net);
        EXPECT_DOUBLE_EQ(num("SELECT SumOfItemAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), MoneyValue(c.amount, 2));
    }
}

TEST_P(SalesInvoiceFormTest, ItemSetIsTakenApartAndItsComponentsLeaveStock)
{
    ZQScriptedUi ui;
    keyHeader("SET1");
    typeCell(F::ColItem, 0, "KIT");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(cellText(F::ColItem, 1), "PEN");
    EXPECT_EQ(cellText(F::ColItem, 2), "BOOK");
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShItemSet, 1), "KIT");
    EXPECT_EQ(cellText(F::ColQty, 1), "2.00");
    // The components take their prices within the set; the set line carries none.
    EXPECT_EQ(cellText(F::ColPrice, 1), "9.00");
    EXPECT_EQ(cellText(F::ColPrice, 2), "45.00");
    // Three sets: the components follow.
    typeCell(F::ColQty, 0, "3");
    EXPECT_EQ(cellText(F::ColQty, 1), "6.00");
    EXPECT_EQ(cellText(F::ColQty, 2), "3.00");
    // The pens carry VAT, the book is exempt.
    EXPECT_EQ(text(F::IDC_NET), MoneyType(54 * 1.07 + 135, 2));
    const double pens = stock("PEN"), books = stock("BOOK");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'SET1' AND ItemSetCode = 'KIT'"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQArInvoiceSub WHERE DocNo = 'SET1' AND ItemCode = 'KIT'"), 3);
    EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQArInvoiceSub WHERE DocNo = 'SET1' AND ItemCode = 'KIT'"), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), pens - 6);
    EXPECT_DOUBLE_EQ(stock("BOOK"), books - 3);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = 'SET1'"), 6 * 6 + 3 * 20);
    expectBooksSound("item set saved");

    // Reopened, the set and its components are there as saved; two sets
    // instead of three, the components follow; cancelled, the stock comes back.
    ASSERT_EQ(form->LoadRecord("SET1"), 1);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShItemSet, 2), "KIT");
    EXPECT_EQ(text(F::IDC_NET), MoneyType(54 * 1.07 + 135, 2));
    typeCell(F::ColQty, 0, "2");
    EXPECT_EQ(cellText(F::ColQty, 1), "4.00");
    EXPECT_EQ(cellText(F::ColQty, 2), "2.00");
    EXPECT_EQ(text(F::IDC_NET), MoneyType(36 * 1.07 + 90, 2));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'SET1'"), 3);
    EXPECT_DOUBLE_EQ(stock("PEN"), pens - 4);
    EXPECT_DOUBLE_EQ(stock("BOOK"), books - 2);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = 'SET1'"), 4 * 6 + 2 * 20);
    expectBooksSound("item set edited");
    ASSERT_EQ(form->LoadRecord("SET1"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    EXPECT_DOUBLE_EQ(stock("PEN"), pens);
    EXPECT_DOUBLE_EQ(stock("BOOK"), books);
    expectBooksSound("item set cancelled");
}

TEST_P(SalesInvoiceFormTest, QuantityFormulaTypedAsTheLineRemark)
{
    ZQScriptedUi ui;
    keyHeader("QF1");
    typeCell(F::ColItem, 0, "PEN");
    form->Grid()->Select(F::ColItem, 0);
    // Shift+F2 opens the line's other details; the remark "#(3*12)+5" gives 41 pens.
    ui.AnswerModal([](QDialog* d) {
        auto* x = static_cast<CBILLDlgLineOther*>(d);
        x->m_Comment = QStringLiteral("#(3*12)+5");
        return int(IDOK);
    });
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(modalsShown(ui), QStringList{"CBILLDlgLineOther"});
    EXPECT_EQ(cellText(F::ColQty, 0), "41.00");
    EXPECT_EQ(cellText(F::ColAmount, 0), "410.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQArInvoiceSub WHERE DocNo = 'QF1'"), 41);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQArInvoiceSub WHERE DocNo = 'QF1'"), "#(3*12)+5");
}

TEST_P(SalesInvoiceFormTest, FunctionKeysAndPopupOpenTheirDialogs)
{
    ZQScriptedUi ui;
    // Without a number, F5 does nothing at all.
    form->OnRecNew();
    form->SetDlgItemText(F::IDC_DOCNO, QString());
    key(Qt::Key_F5);
    EXPECT_TRUE(ui.Log().empty());
    // With one it opens the other header details, whose OK keeps what was typed.
    keyHeader("FK1");
    ui.AnswerModal([](QDialog* d) {
        auto* x = static_cast<CBILLDlgExDescription*>(d);
        x->SetDlgItemText(CBILLDlgExDescription::IDC_REFPONO, QStringLiteral("PO-9"));
        x->OnOK();
        return x->Result();
    });
    key(Qt::Key_F5);
    EXPECT_EQ(modalsShown(ui), QStringList{"CBILLDlgExDescription"});
    EXPECT_EQ(form->HeaderOther.RefDocNo, "PO-9");
    // Ctrl+A: no over-credit warning for this invoice; a new invoice warns again.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->OverCreditWarning, 0);

    // The popup lists 24 functions; its confirm entry without a number is refused.
    EXPECT_EQ(F::FunctionMenuTexts().size(), 24);
    ui.Clear();
    form->SetDlgItemText(F::IDC_DOCNO, QString());
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBComboPopup*>(d)->Choose(9);
        return int(IDOK);
    });
    EXPECT_EQ(form->OnFunctionMenu(QPoint(400, 600)), 9);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NODOCNO"));
    // Its entry of the other header details opens them even without a number.
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBComboPopup*>(d)->Choose(2);
        return int(IDOK);
    });
    ui.AnswerModal(IDCANCEL);
    form->OnFunctionMenu(QPoint(400, 600));
    EXPECT_EQ(modalsShown(ui), (QStringList{"CBComboPopup", "CBComboPopup", "CBILLDlgExDescription"}));
    EXPECT_EQ(form->HeaderOther.RefDocNo, "PO-9") << "cancelled: unchanged";
    // The header details are saved with the invoice.
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("FK1"));
    typeCell(F::ColItem, 0, "PEN");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT RefDocNo FROM ZQArInvoice WHERE DocNo = 'FK1'"), "PO-9");
    form->OnRecNew();
    EXPECT_EQ(form->OverCreditWarning, 1);
}

TEST_P(SalesInvoiceFormTest, AUserAllowedOneKindOfSaleStartsEveryInvoiceWithIt)
{
    // The company sells on credit by default (type 1).
    const struct {
        int cash, credit;
        int type;
        bool free;
    } cases[] = {{1, 0, 1, false}, {0, 1, 0, false}, {0, 0, 1, true}, {1, 1, 1, true}};
    ZQDialogOptions& user = ZQDlgOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cash " << c.cash << " credit " << c.credit);
        user.IsBillCash = c.cash;
        user.IsBillCredit = c.credit;
        form->OnRecNew();
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_SALETYPE)->GetComboIndex(), c.type);
        EXPECT_EQ(form->GetDlgItem(F::IDC_SALETYPE)->isEnabled(), c.free);
        EXPECT_EQ(form->GetDlgItem(F::IDC_CREDITDAY)->isEnabled(), c.type == 1) << "credit days only on credit";
    }
    user.IsBillCash = user.IsBillCredit = 0;
}

TEST_P(SalesInvoiceFormTest, TheMoneyOfACashSaleIsTakenByWhoMayTakeIt)
{
    // The company lets only its cashiers take money.
    exec("UPDATE ZQConfigurations SET IsReceiveMoney = 1");
    const char* const kPaid = "1100 10.7/0|4100 0/10|2150 0/0.7|5100 6/0|1150 0/6";
    ZQDialogOptions& user = ZQDlgOptions();
    for (int cashier : {0, 1}) {
        SCOPED_TRACE(cashier ? "a cashier" : "a salesman");
        ZQScriptedUi ui;
        user.IsReceiveCash = cashier;
        const QString no = QStringLiteral("RM%1").arg(cashier);
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 0);
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        // F7 opens the money only for the cashier.
        if (cashier)
            ui.AnswerModal(IDCANCEL);
        key(Qt::Key_F7);
        EXPECT_EQ(modalsShown(ui).size(), cashier ? 1 : 0);
        if (cashier) {
            ui.AnswerModal(IDCANCEL);
            EXPECT_EQ(form->RecSave(), 0) << "a cashier takes the money first";
            EXPECT_TRUE(ui.Messages().contains(ZQRes("AMOUNT_NOT_EQUAL_RECEIVE") + QLatin1Char('\n') + ZQRes("MONEY_DIALOG_THEN_SAVE")));
            payInCash(10.7);
        }
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_EQ(scalar("SELECT IsReceiveMoney FROM ZQArInvoice WHERE DocNo = ?", {no}).toInt(), cashier);
        EXPECT_DOUBLE_EQ(num("SELECT SumCashAmount FROM ZQArInvoice WHERE DocNo = ?", {no}), cashier ? 10.7 : 0);
        // The salesman's sale waits for its money: no voucher with nothing to
        // debit, the sale left queued; the cashier's is posted with its cash.
        EXPECT_EQ(voucherLines(no).join(QLatin1Char('|')), cashier ? QString::fromLatin1(kPaid) : QString())
            << told(ui);
        EXPECT_EQ(num("SELECT COUNT(*) FROM ZQGLPostque WHERE DocNo = ?", {no}), cashier ? 0 : 1);
    }
    // A cashier takes the money of the salesman's sale: its voucher is written then.
    {
        ZQScriptedUi ui;
        user.IsReceiveCash = 1;
        ASSERT_EQ(form->LoadRecord("RM0"), 1);
        payInCash(10.7);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        EXPECT_EQ(voucherLines("RM0").join(QLatin1Char('|')), QString::fromLatin1(kPaid))
            << told(ui);
        EXPECT_EQ(num("SELECT COUNT(*) FROM ZQGLPostque WHERE DocNo = 'RM0'"), 0);
    }
    user.IsReceiveCash = 0;
}

// The other header details open showing what the invoice has: OK without a
// change keeps them.
TEST_P(SalesInvoiceFormTest, TheOtherHeaderDetailsOpenWithWhatTheInvoiceHas)
{
    ZQScriptedUi ui;
    keyHeader("HO1");
    ui.AnswerModal([](QDialog* d) {
        auto* x = static_cast<CBILLDlgExDescription*>(d);
        x->SetDlgItemText(CBILLDlgExDescription::IDC_REFPONO, QStringLiteral("PO-7"));
        x->OnOK();
        return x->Result();
    });
    key(Qt::Key_F5);
    ASSERT_EQ(form->HeaderOther.RefDocNo, "PO-7") << told(ui);
    // Opened again and confirmed as it stands.
    QString shown;
    ui.AnswerModal([&shown](QDialog* d) {
        auto* x = static_cast<CBILLDlgExDescription*>(d);
        shown = x->GetDlgItemText(CBILLDlgExDescription::IDC_REFPONO);
        x->OnOK();
        return x->Result();
    });
    key(Qt::Key_F5);
    EXPECT_EQ(shown, "PO-7");
    typeCell(F::ColItem, 0, "PEN");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT RefDocNo FROM ZQArInvoice WHERE DocNo = 'HO1'"), "PO-7");
}

// The line's other details open showing what the line has: OK without a
// change keeps its remark and its transport charge.
TEST_P(SalesInvoiceFormTest, TheLineDetailsOpenWithWhatTheLineHas)
{
    ZQScriptedUi ui;
    keyHeader("LD1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    form->Grid()->Select(F::ColItem, 0);
    ui.AnswerModal([](QDialog* d) {
        auto* x = static_cast<CBILLDlgLineOther*>(d);
        x->m_Comment = QStringLiteral("Gift wrapped");
        x->m_DeliveryCharge = 2;
        return int(IDOK);
    });
    key(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_EQ(text(F::IDC_TRANSPORT), "20.00") << told(ui);
    // Opened again and confirmed as it stands.
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBILLDlgLineOther*>(d)->OnOK();
        return int(IDOK);
    });
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(text(F::IDC_TRANSPORT), "20.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQArInvoiceSub WHERE DocNo = 'LD1'"), "Gift wrapped");
    EXPECT_DOUBLE_EQ(num("SELECT TotalTransport FROM ZQArInvoice WHERE DocNo = 'LD1'"), 20);
}

// A transport charge per piece given in a line's other details: the bill
// charges it on the quantity, with VAT, and stores it with the line and the bill.
TEST_P(SalesInvoiceFormTest, ATransportChargePerPieceIsChargedOnTheQuantity)
{
    ZQScriptedUi ui;
    keyHeader("TR1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    form->Grid()->Select(F::ColItem, 0);
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBILLDlgLineOther*>(d)->m_DeliveryCharge = 2;
        return int(IDOK);
    });
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(text(F::IDC_TRANSPORT), "20.00");
    EXPECT_EQ(text(F::IDC_SUMITEM), "120.00");
    EXPECT_EQ(text(F::IDC_TAXAMOUNT), "8.40");
    EXPECT_EQ(text(F::IDC_NET), "128.40");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT TotalTransport FROM ZQArInvoice WHERE DocNo = 'TR1'"), 20);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'TR1'"), 128.4);
    EXPECT_DOUBLE_EQ(num("SELECT TransportAmount FROM ZQArInvoiceSub WHERE DocNo = 'TR1'"), 2);
    ASSERT_EQ(form->LoadRecord("TR1"), 1);
    EXPECT_EQ(text(F::IDC_NET), "128.40");
    typeCell(F::ColQty, 0, "5");
    EXPECT_EQ(text(F::IDC_TRANSPORT), "10.00");
    EXPECT_EQ(text(F::IDC_NET), "64.20");
}

// Keys that tell why they do nothing, or ask first: deposits on a credit
// sale where deposits are taken in cash only (F8), confirming where the
// company does not confirm (Shift+F5), one warehouse for every line (Ctrl+F8).
TEST_P(SalesInvoiceFormTest, KeysTellWhyTheyDoNothingOrAskFirst)
{
    exec("UPDATE ZQConfigurations SET IsDepositCash = 1, BillConfirm = 0");
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* told;
    } cases[] = {
        {"deposits on a credit sale", Qt::Key_F8, Qt::NoModifier, "EARNEST_CASH"},
        {"confirm", Qt::Key_F5, Qt::ShiftModifier, "NOT_CONFIRM_NO"},
        {"warehouse of every line, answered No", Qt::Key_F8, Qt::ControlModifier, "DEFAULT_WH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 1);
        keyHeader("KY1");
        typeCell(F::ColItem, 0, "PEN");
        ui.Clear();
        ui.Answer(IDNO);
        key(c.key, c.modifiers);
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QString::fromLatin1(c.told))});
        EXPECT_TRUE(modalsShown(ui).isEmpty()) << modalsShown(ui).join(", ").toStdString();
        EXPECT_EQ(form->Grid()->GetData(F::ColWH, 0), "WH1");
    }
    exec("UPDATE ZQConfigurations SET IsDepositCash = 0");
}

// What the grid and the number field tell the clerk while keying, each a
// notice only: an item keyed twice, a price at or below the goods' cost, a
// line without a price; and the number field's length.
TEST_P(SalesInvoiceFormTest, KeyingNoticesTellOfDuplicatesLowPricesAndLongNumbers)
{
    exec("UPDATE ZQConfigurations SET PriceWarning = 1");
    const struct {
        const char* name;
        std::function<void()> key;
        QString told;
    } cases[] = {
        {"an item keyed twice",
         [&] {
             typeCell(F::ColItem, 0, "PEN");
             typeCell(F::ColItem, 1, "PEN");
         },
         QStringLiteral("%1 %2 1, 2").arg(ZQRes("ITEM_DUPLICATE"), ZQRes("LIST_AT"))},
        {"a price below the cost",
         [&] {
             typeCell(F::ColItem, 0, "PEN");
             typeCell(F::ColPrice, 0, "5");
         },
         ZQRes("SALE_LOW_COST")},
        {"no price",
         [&] {
             typeCell(F::ColItem, 0, "PEN");
             typeCell(F::ColPrice, 0, "0");
         },
         ZQRes("PRICE_MORE_ZERE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        form->OnRecNew();
        keyHeader("KN1");
        ui.Clear();
        c.key();
        EXPECT_TRUE(ui.Messages().contains(c.told)) << told(ui) << " | " << ui.Messages().join(" | ").toStdString();
    }
    // The number field takes twenty characters at most, and says so once at the keys past them.
    {
        ZQScriptedUi ui;
        typeField(F::IDC_DOCNO, "IV-2026-03-0000000000001");
        EXPECT_EQ(text(F::IDC_DOCNO), "IV-2026-03-000000000");
        ASSERT_EQ(ui.Messages().size(), 1) << told(ui);
        EXPECT_TRUE(ui.Messages().first().contains(QStringLiteral("20"))) << told(ui);
    }
    exec("UPDATE ZQConfigurations SET PriceWarning = 0");
}

// The form made wider or narrower: every column of the grid gains or loses
// the same width, and together they fill the grid.
TEST_P(SalesInvoiceFormTest, TheColumnsShareTheGridsWidthAsTheFormIsResized)
{
    CBInputListWnd* g = form->Grid();
    auto widthsAt = [&](int width) {
        const QSize old = g->size();
        g->resize(width, 300);
        QResizeEvent e(g->size(), old);
        QApplication::sendEvent(g, &e);
        QList<int> w;
        for (int c = 0; c < g->GetColumnCount(); ++c)
            w << g->columnWidth(c);
        return w;
    };
    const QList<int> wide = widthsAt(1600), narrow = widthsAt(1000);
    ASSERT_EQ(wide.size(), 11);
    const int thumb = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    int sum = 0;
    for (int w : wide)
        sum += w;
    EXPECT_LE(sum + thumb + 42, 1600);
    EXPECT_GT(sum + thumb + 42, 1600 - 11) << "the columns fill the grid";
    for (int c = 1; c < wide.size(); ++c)
        EXPECT_EQ(wide[c] - narrow[c], wide[0] - narrow[0]) << "column " << c;
    EXPECT_GT(wide[0], narrow[0]);
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceFormTest);

} // namespace
