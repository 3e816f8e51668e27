// Purchase invoices, debt set-ups, supplier deposits and advances, debit and
// credit notes and returns as a clerk keys them in the running program: the
// form opened from the menu, a new document numbered and typed with the keys,
// saved through the record bar and through the key, found again in the find
// list, changed and closed with the question answered, printed to a PDF,
// cancelled and deleted where the form allows it; the record bar's state
// after each step; then the stored rows and every balance against its rebuild.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgReceiveMoney.h"
#include "CMyBaseDBFormView.h"
#include "CPOFrmEarnestAdvance.h"
#include "CPOFrmEarnestAdvanceReturn.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "CPOFrmStkRefund.h"
#include "CPOFrmStkReturn.h"
#include "CSelectBillFormDlg.h"
#include "ZQFormDriver.h"
#include "ZQTestPdf.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

class PurchaseInvoiceWindows;
using Form = CMyBaseDBFormView;

// One form of the group and what its clerk does with it.
struct FormCase {
    const char* name;
    quint32 command;
    const char* viewClass;
    const char* table;  // the header table
    const char* kind;   // the condition that tells the form's rows in it
    const char* config; // its transaction configuration (number format and document group)
    // The number waits for the clerk's document group (the configuration has groups).
    bool numberWaitsForGroup;
    // What the document needs on file first, keyed through its own window.
    std::function<void(PurchaseInvoiceWindows&)> before;
    // Types the least a new document needs (the n-th one of the test).
    std::function<void(PurchaseInvoiceWindows&, Form*, int n)> type;
    // Types a change into the loaded document.
    std::function<void(PurchaseInvoiceWindows&, Form*, const QString& value)> change;
    // What the stored document holds of that change (an expression over the header table).
    const char* changed;
    bool cancels, deletes;
    // The saved document stays on screen (else the form begins the next one).
    bool keepsAfterSave = false;
};

class PurchaseInvoiceWindows : public ZQWindowTest {
public:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql) {
            ASSERT_GE(db.Execute(sql), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Bought on credit by default, VAT added at 7%.
        run(QStringLiteral("UPDATE ZQConfigurations SET DefBuyBillType = 1, DefaultTaxType = 0, DefaultTaxRate = 7"));
        run(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')"));
        run(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')"));
        run(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')"));
        run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                           " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                           " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0)"));
        run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                           " VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, 7, '', '')"));
        // Pens at 6 from the supplier.
        run(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES"
                           " ('PEN', 'S1', 'PCS', 6, 0)"));
        // Every document makes its voucher from the default posting format of its kind.
        run(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1110', 'Cash', 1), ('1140', 'Stock', 1),"
                           " ('1150', 'Advances paid', 1), ('1160', 'Deposits paid', 1), ('1190', 'Input VAT', 1),"
                           " ('2100', 'Suppliers', 2), ('2150', 'Goods received', 2)"));
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Bought"),
                            {{"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"GR01", 29, {{"1140", 0, 1}, {"2150", 1, 1}}},
                             {"IR01", 30, {{"2150", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"DP01", 0, {{"1160", 0, 1}, {"1190", 0, 2}, {"1110", 1, 4}}},
                             {"AV01", 42, {{"1150", 0, 1}, {"1110", 1, 2}}},
                             {"AR01", 43, {{"1110", 0, 2}, {"1150", 1, 1}}},
                             {"DN01", 6, {{"1140", 0, 2}, {"1190", 0, 3}, {"2100", 1, 1}}},
                             {"RT01", 5, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}}},
                             {"CN01", 32, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}}},
                             {"GT01", 31, {{"2150", 0, 1}, {"1140", 1, 2}}}});
    }

    // The clerk may also do what the user options grant (14: cancel documents).
    void grantOption(int option)
    {
        ASSERT_GE(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption%1 = 1 WHERE Code = ?").arg(option),
                                                {clerk()}),
                  1);
        app().ReadUserSettings();
    }

    CBInputListWnd* grid(Form* f, int id) { return f->GetDlgItemT<CBInputListWnd>(id); }
    QString shownNo(Form* f) { return f->GetDlgItemText(1023).trimmed(); }
    // The first number of a configuration's format in this month, for a document group.
    QString firstNumber(const char* config, const QString& group)
    {
        const QString format = scalar(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = ?"), {QString::fromLatin1(config)});
        const ZQRunningPattern p = ZQExpandRunningFormat(format.trimmed(), QDate::currentDate(), group);
        return p.prefix + QStringLiteral("%1").arg(1, p.digits, 10, QLatin1Char('0')) + p.suffix;
    }
    QString firstGroup(const char* config)
    {
        return scalar(QStringLiteral("SELECT GoupCode FROM ZQSysTRDocG WHERE TransKey = ? ORDER BY LineNumber"),
                      {QString::fromLatin1(config)})
            .trimmed();
    }
    // The number of a new document: proposed at once, or drawn once the clerk
    // chose the document group with the number's button.
    QString number(const FormCase& c, Form* f)
    {
        if (!c.numberWaitsForGroup)
            return shownNo(f);
        EXPECT_EQ(shownNo(f), "") << "the number waits for the document group";
        CBRunningEdit* edit = nullptr;
        for (CBRunningEdit* e : f->findChildren<CBRunningEdit*>())
            if (e->Edit() == f->GetDlgItem(1023) || e == f->GetDlgItem(1023))
                edit = e;
        EXPECT_TRUE(edit && edit->Button()->isVisible()) << "no button chooses the document group";
        if (!edit || !edit->Button()->isVisible())
            return QString();
        ui().AnswerModal(IDOK); // the first group
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        settle();
        return shownNo(f);
    }
    // Types into a grid cell as a clerk does, each key where the focus is
    // (the cell's editor once the first key opened it), then Enter.
    void keyCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        ASSERT_NE(g, nullptr);
        g->setFocus();
        g->Select(col, row);
        settle();
        for (const QChar ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    // Presses a key on the form itself, wherever the focus is in it.
    void formKey(Form* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(k, m);
    }
    // The money dialog opened by its key answered with what it proposes (the whole amount in cash).
    void payInCash(Form* f)
    {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QPushButton>(1008)->click();
            return dlg->Result();
        });
        formKey(f, Qt::Key_F7);
    }
    // Finds a stored document through the find list (Ctrl+F).
    void findDocument(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    QString stored(const FormCase& c, const QString& no)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(QString::fromLatin1(c.changed), QString::fromLatin1(c.table)),
                      {no})
            .trimmed();
    }
    long documents(const FormCase& c) { return count(QString::fromLatin1(c.table), QString::fromLatin1(c.kind)); }
    long stored(const FormCase& c, const QString& no, const char* what)
    {
        return count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ? AND ") + QString::fromLatin1(what), {no});
    }

    // Documents the notes and returns name, keyed through their windows: a
    // credit purchase of ten pens, goods received, an advance paid.
    QString buyPens(quint32 command = CPOFrmPurchase::kCommand)
    {
        auto* f = open<Form>(command);
        if (!f)
            return QString();
        const QString no = shownNo(f);
        typeInto(f, ZQBuyingFormView::IDC_SUPPLIER, QStringLiteral("S1"));
        CBInputListWnd* g = grid(f, ZQBuyingFormView::IDC_GRID);
        keyCell(g, ZQBuyingFormView::ColItem, 0, QStringLiteral("PEN"));
        keyCell(g, ZQBuyingFormView::ColQty, 0, QStringLiteral("10"));
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    QString payAdvance()
    {
        using A = CPOFrmEarnestSpecail;
        auto* f = open<Form>(A::kCommand);
        if (!f)
            return QString();
        const QString no = number(Case("advance"), f);
        typeInto(f, A::IDC_APCODE, QStringLiteral("S1"));
        typeInto(f, A::IDC_AMOUNT, QStringLiteral("500"));
        payInCash(f);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQAPDepositSpecial"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    QString invoice, receipt, advance;

    // A buying document's header and one line of pens.
    static void typePens(PurchaseInvoiceWindows& t, Form* f, int n)
    {
        t.typeInto(f, ZQBuyingFormView::IDC_SUPPLIER, QStringLiteral("S1"));
        CBInputListWnd* g = t.grid(f, ZQBuyingFormView::IDC_GRID);
        t.keyCell(g, ZQBuyingFormView::ColItem, 0, QStringLiteral("PEN"));
        t.keyCell(g, ZQBuyingFormView::ColQty, 0, QString::number(10 + n));
    }
    static void changePens(PurchaseInvoiceWindows& t, Form* f, const QString& value)
    {
        t.keyCell(t.grid(f, ZQBuyingFormView::IDC_GRID), ZQBuyingFormView::ColQty, 0, value);
    }
    // A note's supplier and one line of pens of the purchase.
    static void typeNote(PurchaseInvoiceWindows& t, Form* f, int n)
    {
        using N = ZQNoteForm;
        t.typeInto(f, N::IDC_ARCODE, QStringLiteral("S1"));
        CBInputListWnd* g = t.grid(f, N::IDC_GOODS);
        t.keyCell(g, N::ColItem, 0, QStringLiteral("PEN"));
        t.keyCell(g, N::ColInvoice, 0, t.invoice);
        t.keyCell(g, N::ColQty, 0, QString::number(1 + n));
    }
    static void changeNote(PurchaseInvoiceWindows& t, Form* f, const QString& value)
    {
        t.keyCell(t.grid(f, ZQNoteForm::IDC_GOODS), ZQNoteForm::ColQty, 0, value);
    }
    static void typeRemark(PurchaseInvoiceWindows& t, Form* f, const QString& value) { t.typeInto(f, 1196, value); }

    // The whole road of one form, as its clerk walks it.
    void walk(const FormCase& c);

    static const std::vector<FormCase>& Cases();
    static const FormCase& Case(const char* name)
    {
        for (const FormCase& c : Cases())
            if (qstrcmp(c.name, name) == 0)
                return c;
        throw std::out_of_range(name);
    }
};

const std::vector<FormCase>& PurchaseInvoiceWindows::Cases()
{
    static const std::vector<FormCase> cases = {
        {"purchase", CPOFrmPurchase::kCommand, "CPOFrmPurchase", "ZQAPInvoice", "GRIRBillStatus = 0", "PurchaseConfig", false, {},
         typePens, changePens,
         "(SELECT CAST(SUM(Qty) AS INTEGER) FROM ZQAPInvoiceSub s WHERE s.DocNo = ZQAPInvoice.DocNo)", true, true},
        {"debt set-up", CPOFrmInvoiceReceive::kCommand, "CPOFrmInvoiceReceive", "ZQAPInvoice", "GRIRBillStatus = 2",
         "InvoiceReceiveConfig", false, {}, typePens, changePens,
         "(SELECT CAST(SUM(Qty) AS INTEGER) FROM ZQIRSub s WHERE s.DocNo = ZQAPInvoice.DocNo)", true, true},
        {"deposit", CPOFrmReceiveEarnest::kCommand, "CPOFrmReceiveEarnest", "ZQAPDeposit", "1 = 1", "APDepositConfig", false, {},
         [](PurchaseInvoiceWindows& t, Form* f, int n) {
             using D = CPOFrmReceiveEarnest;
             t.typeInto(f, D::IDC_APCODE, QStringLiteral("S1"));
             t.typeInto(f, D::IDC_BEFORETAX, QString::number(1000 + n));
             t.payInCash(f);
         },
         typeRemark, "MyDescription", true, true},
        {"advance", CPOFrmEarnestSpecail::kCommand, "CPOFrmEarnestSpecail", "ZQAPDepositSpecial", "1 = 1",
         "APEarnestSpecailConfig", true, {},
         [](PurchaseInvoiceWindows& t, Form* f, int n) {
             using A = CPOFrmEarnestSpecail;
             t.typeInto(f, A::IDC_APCODE, QStringLiteral("S1"));
             t.typeInto(f, A::IDC_AMOUNT, QString::number(500 + n));
             t.payInCash(f);
         },
         typeRemark, "MyDescription", true, true, true},
        {"advance refund", CPOFrmEarnestSpecailReturn::kCommand, "CPOFrmEarnestSpecailReturn", "ZQAPReturnDepSpecial", "1 = 1",
         "APEarnestSpecailReturnConfig", true, [](PurchaseInvoiceWindows& t) { t.advance = t.payAdvance(); },
         [](PurchaseInvoiceWindows& t, Form* f, int n) {
             using R = CPOFrmEarnestSpecailReturn;
             t.typeInto(f, R::IDC_ADVANCE, t.advance);
             t.typeInto(f, R::IDC_AMOUNT, QString::number(100 + n));
             t.payInCash(f);
         },
         typeRemark, "MyDescription", false, true},
        {"debit note", CPOFrmInvCreditNote::kCommand, "CPOFrmInvCreditNote", "ZQDebitNote2", "1 = 1", "InvDebitNote2Config", true,
         [](PurchaseInvoiceWindows& t) { t.invoice = t.buyPens(); }, typeNote, changeNote,
         "(SELECT CAST(SUM(DiscQty) AS INTEGER) FROM ZQDebitNoteSub2 s WHERE s.DocNo = ZQDebitNote2.DocNo)", true, true},
        {"return note", CPOFrmStkRefund::kCommand, "CPOFrmStkRefund", "ZQStkRefund", "BillType = 0", "POCreditNoteConfig", true,
         [](PurchaseInvoiceWindows& t) { t.invoice = t.buyPens(); }, typeNote, changeNote,
         "(SELECT CAST(SUM(DiscQty) AS INTEGER) FROM ZQStkRefundSub s WHERE s.DocNo = ZQStkRefund.DocNo)", true, true},
        {"credit note", CPOFrmRefund::kCommand, "CPOFrmRefund", "ZQStkRefund", "BillType = 1", "PORefundConfig", true,
         [](PurchaseInvoiceWindows& t) { t.invoice = t.buyPens(); },
         [](PurchaseInvoiceWindows& t, Form* f, int n) {
             using C = CPOFrmRefund;
             t.typeInto(f, C::IDC_APCODE, QStringLiteral("S1"));
             t.typeInto(f, C::IDC_SOURCE, t.invoice);
             t.typeInto(f, C::IDC_NET, QString::number(10 + n));
         },
         typeRemark, "MyDescription", true, true},
        {"goods return", CPOFrmStkReturn::kCommand, "CPOFrmStkReturn", "ZQStkRefund", "BillType = 2", "POStkReturnConfig", true,
         [](PurchaseInvoiceWindows& t) { t.receipt = t.buyPens(CPOFrmGoodsReceive::kCommand); },
         [](PurchaseInvoiceWindows& t, Form* f, int n) {
             using G = CPOFrmStkReturn;
             t.typeInto(f, G::IDC_APCODE, QStringLiteral("S1"));
             t.typeInto(f, G::IDC_RECEIPT, t.receipt);
             t.keyCell(t.grid(f, G::IDC_GOODS), G::ColQty, 0, QString::number(1 + n));
         },
         [](PurchaseInvoiceWindows& t, Form* f, const QString& value) {
             t.keyCell(t.grid(f, CPOFrmStkReturn::IDC_GOODS), CPOFrmStkReturn::ColQty, 0, value);
         },
         "(SELECT CAST(SUM(DiscQty) AS INTEGER) FROM ZQStkRefundSub s WHERE s.DocNo = ZQStkRefund.DocNo)", true, true},
    };
    return cases;
}

void PurchaseInvoiceWindows::walk(const FormCase& c)
{
    SCOPED_TRACE(c.name);
    if (c.before) {
        c.before(*this);
        if (HasFatalFailure())
            return;
    }
    const long others = documents(c);
    auto* f = open<Form>(c.command);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->metaObject()->className(), c.viewClass);
    EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print yet";

    // The first document, numbered from its format and saved through the bar.
    const QString group = c.numberWaitsForGroup ? firstGroup(c.config) : QString();
    const QString first = number(c, f);
    EXPECT_EQ(first, firstNumber(c.config, group));
    ASSERT_FALSE(first.isEmpty()) << "no number";
    c.type(*this, f, 0);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {first}), 1) << told();
    if (c.keepsAfterSave) {
        EXPECT_EQ(shownNo(f), first) << "the saved document stays on screen";
        EXPECT_EQ(barState(), "NSDFPXRC");
        key(Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_EQ(barState(), "NSFPXC") << "a new document after the save";
    ui().Clear();

    // The second through the key.
    const QString second = number(c, f);
    EXPECT_NE(second, first);
    ASSERT_FALSE(second.isEmpty());
    c.type(*this, f, 1);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {second}), 1) << told();
    EXPECT_EQ(documents(c), others + 2);
    ui().Clear();

    // Found again, changed, and kept by the question's Yes when the window closes.
    findDocument(first);
    ASSERT_EQ(shownNo(f), first) << told();
    EXPECT_EQ(barState(), "NSDFPXRC");
    c.change(*this, f, QStringLiteral("5"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().Messages().value(0), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION"))) << told();
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(stored(c, first), "5") << told();
    ui().Clear();

    // Changed again: Cancel keeps it on screen, No drops it.
    f = open<Form>(c.command);
    ASSERT_NE(f, nullptr);
    findDocument(first);
    ASSERT_EQ(shownNo(f), first) << told();
    c.change(*this, f, QStringLiteral("6"));
    ui().Answer(IDCANCEL);
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(shownNo(f), first) << "Cancel keeps what was typed";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(stored(c, first), "5");
    ui().Clear();

    // Printed to a PDF from the stored document.
    f = open<Form>(c.command);
    ASSERT_NE(f, nullptr);
    findDocument(first);
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.command == 0 ? "x" : c.viewClass)));
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    EXPECT_GT(QFileInfo(pdf).size(), 0) << told();
    ui().Clear();

    // The second cancelled with its key (Ctrl+F5), then nothing more to save or delete.
    if (c.cancels) {
        grantOption(14);
        findDocument(second);
        ASSERT_EQ(shownNo(f), second) << told();
        ui().AnswerText(QStringLiteral("YES"));
        formKey(f, Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(stored(c, second, "IsCancel = 1"), 1) << told();
        ui().Clear();
        findDocument(second);
        EXPECT_EQ(barState(), "NFPXRC") << "a cancelled document is neither saved nor deleted";
    }
    // The first deleted through the bar.
    if (c.deletes) {
        findDocument(first);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {first}), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
    }
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);

    // A clerk who may only look finds the documents but keys none.
    setRights(c.command, true, false, false, false);
    f = open<Form>(c.command);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "FPXC") << "no right to add";
    findDocument(second);
    ASSERT_EQ(shownNo(f), second) << told();
    EXPECT_EQ(barState(), "FPXRC") << "no right to change or delete";
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Messages().isEmpty()) << "a document only looked at closes without a question: " << told();
    expectBooksSound(c.name);
}

// A key of the purchase's key table and what it opens (the dialog's class; empty: nothing).
struct PurchaseKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* opens;
};

} // namespace

// The purchase's own keys, pressed wherever the focus is in the form, on a
// credit purchase, then on a cash one, then on the stored purchase.
TEST_P(PurchaseInvoiceWindows, ThePurchaseKeysOpenTheirDialogs)
{
    using P = CPOFrmPurchase;
    auto* f = open<Form>(P::kCommand);
    ASSERT_NE(f, nullptr);
    typePens(*this, f, 0);
    const auto press = [&](const PurchaseKey& k) {
        SCOPED_TRACE(k.name);
        ui().Clear();
        if (*k.opens)
            ui().AnswerModal(IDCANCEL);
        formKey(f, k.key, k.modifiers);
        QStringList modals;
        for (const ZQScriptedUi::Shown& s : ui().Log())
            if (s.kind == QLatin1String("modal"))
                modals << s.text;
        EXPECT_EQ(modals.join(QLatin1Char(',')).toStdString(), std::string(k.opens)) << told();
    };
    const PurchaseKey onCredit[] = {
        {"F2 voucher lines", Qt::Key_F2, Qt::NoModifier, "CLIBDlgAccount"},
        {"F3 input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {"F6 withholding tax", Qt::Key_F6, Qt::NoModifier, "CLIBDlgPayTax"},
        {"F7 money paid: none on credit", Qt::Key_F7, Qt::NoModifier, ""},
        {"Shift+F7 cash withholding: none on credit", Qt::Key_F7, Qt::ShiftModifier, ""},
        {"F8 deposits", Qt::Key_F8, Qt::NoModifier, "CLIBDlgSaveDeposit"},
    };
    for (const PurchaseKey& k : onCredit)
        press(k);
    // Page Up goes to the contact, Page Down to the first line.
    formKey(f, Qt::Key_PageUp);
    QWidget* contact = f->GetDlgItem(ZQBuyingFormView::IDC_CONTACT);
    EXPECT_TRUE(QApplication::focusWidget() == contact || contact->isAncestorOf(QApplication::focusWidget()));
    formKey(f, Qt::Key_PageDown);
    CBInputListWnd* lines = grid(f, ZQBuyingFormView::IDC_GRID);
    EXPECT_TRUE(QApplication::focusWidget() == lines || lines->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(lines->GetSelectCol(), int(ZQBuyingFormView::ColItem));
    EXPECT_EQ(lines->GetSelectRow(), 0);

    // Paid at once: F7 takes the money.
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 0);
    press({"F7 money paid on a cash purchase", Qt::Key_F7, Qt::NoModifier, "CLIBDlgReceiveMoney"});
    payInCash(f);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("BillType = 0")), 1) << told();
    ui().Clear();
    findDocument(scalar(QStringLiteral("SELECT DocNo FROM ZQAPInvoice")));
    press({"F12 what became of the purchase", Qt::Key_F12, Qt::NoModifier, "CMyDlgDocMovement"});
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_TRUE(ui().Messages().isEmpty()) << "a purchase only looked at closes without a question: " << told();
    expectBooksSound("after the keys");
}

TEST_P(PurchaseInvoiceWindows, APurchase) { walk(Case("purchase")); }
TEST_P(PurchaseInvoiceWindows, ADebtSetUp) { walk(Case("debt set-up")); }
TEST_P(PurchaseInvoiceWindows, ADepositPayment) { walk(Case("deposit")); }
TEST_P(PurchaseInvoiceWindows, AnAdvancePayment) { walk(Case("advance")); }
TEST_P(PurchaseInvoiceWindows, AnAdvanceRefund) { walk(Case("advance refund")); }
TEST_P(PurchaseInvoiceWindows, ADebitNote) { walk(Case("debit note")); }
TEST_P(PurchaseInvoiceWindows, AReturnNote) { walk(Case("return note")); }
TEST_P(PurchaseInvoiceWindows, ACreditNote) { walk(Case("credit note")); }
TEST_P(PurchaseInvoiceWindows, AGoodsReturn) { walk(Case("goods return")); }

ZQ_INSTANTIATE_DB_TEST(PurchaseInvoiceWindows);
