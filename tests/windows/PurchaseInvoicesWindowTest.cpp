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
#include "CMainFrame.h"
#include "CZQSMainFrame.h"
#include "CLIBDlgReceiveMoney.h"
#include "CMyBaseDBFormView.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyFrmSysConfig.h"
#include "CMyDlgTransDocGroup.h"
#include "CMyZQ5FrmTransConfig.h"
#include "CPOFrmEarnestAdvance.h"
#include "CPOFrmEarnestAdvanceReturn.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPODlgOtherDetailReceive.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgPayTax.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "CPOFrmStkRefund.h"
#include "CPOFrmStkReturn.h"
#include "CSelectBillFormDlg.h"
#include "ZQDialogOptions.h"
#include "ZQFormDriver.h"
#include "ZQTestPdf.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    // The configuration has document groups: the number is proposed in the first.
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
    // A supplier's earnest of 1,000.00 before tax, its withholding dialog
    // (F6) shown and worked by clerk, then closed with OK; the form, left
    // open (its number in no when asked for).
    Form* earnestWithholding(const std::function<void(CLIBDlgPayTax*)>& clerk, QString* no = nullptr)
    {
        using D = CPOFrmReceiveEarnest;
        auto* f = open<Form>(D::kCommand);
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        if (no)
            *no = shownNo(f);
        typeInto(f, D::IDC_APCODE, QStringLiteral("S1"));
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgPayTax*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            settle();
            clerk(dlg);
            dlg->GetDlgItemT<QPushButton>(1020)->click();
            dlg->hide();
            return dlg->Result();
        });
        formKey(f, Qt::Key_F6);
        return f;
    }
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
        // Pens at 6 from the supplier; pens also in boxes of twelve; ink that only another supplier sells.
        run(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES"
                           " ('PEN', 'S1', 'PCS', 6, 0)"));
        run(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')"));
        run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                           " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO, Weight) VALUES"
                           " ('BOXPEN', 'Boxed pen', 'Boxed pen', 0, 0, 1, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0, 0.25),"
                           " ('INK', 'Ink', 'Ink', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0, 0)"));
        run(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES ('BOXPEN', 'PCS', 1, 1),"
                           " ('BOXPEN', 'BOX', 12, 1)"));
        run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                           " VALUES ('S2', 'Supplier Two', 'Supplier Two', 1, 30, 7, '', '')"));
        run(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES"
                           " ('BOXPEN', 'S1', 'PCS', 6, 0), ('INK', 'S2', 'PCS', 20, 0)"));
        // The supplier's contact, dollars at 30, a current account at the bank that cheques are drawn on.
        run(QStringLiteral("INSERT INTO ZQContactList (ParentCode, Code, Name, MyType) VALUES ('S1', 'K1', 'Somchai', 1)"));
        run(QStringLiteral("UPDATE ZQAP SET DefContactCode = 'K1' WHERE Code = 'S1'"));
        run(QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1"));
        run(QStringLiteral("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'Dollar', 30)"));
        run(QStringLiteral("INSERT INTO ZQBank (Code, Name) VALUES ('KB', 'Kasikorn')"));
        run(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, AccountType, BankCode, BranchCode, AccountCode, Balance)"
                           " VALUES ('102-3', 'Current', 1, 'KB', '0002', '1110', 0)"));
        // Every document makes its voucher from the default posting format of its kind.
        run(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1110', 'Cash', 1), ('1140', 'Stock', 1),"
                           " ('1150', 'Advances paid', 1), ('1160', 'Deposits paid', 1), ('1190', 'Input VAT', 1),"
                           " ('2100', 'Suppliers', 2), ('2150', 'Goods received', 2), ('2160', 'Withholding tax payable', 2)"));
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Bought"),
                            {{"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"GR01", 29, {{"1140", 0, 1}, {"2150", 1, 1}}},
                             {"IR01", 30, {{"2150", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"DP01", 0, {{"1160", 0, 1}, {"1190", 0, 2}, {"1110", 1, 4}, {"2160", 1, 3}}},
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
        return scalar(QStringLiteral("SELECT GoupCode FROM ZQSysTRDocG WHERE TransKey = ? AND COALESCE(IsTaxGoup, 0) = 0 ORDER BY LineNumber"),
                      {QString::fromLatin1(config)})
            .trimmed();
    }
    // The number of a new document: proposed at once (in the first document
    // group when the configuration has groups), or drawn once the clerk chose
    // the group with the number's button.
    QString number(const FormCase& c, Form* f)
    {
        if (!shownNo(f).isEmpty() || !c.numberWaitsForGroup)
            return shownNo(f);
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
        if (command != CPOFrmGoodsReceive::kCommand)
            typeSupplierTaxInvoice(f);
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

    // The document found and printed on the company's own form (its file name and text).
    QString printOwnForm(const char* file, const char* text, const QString& no)
    {
        findDocument(no);
        return printOnOwnForm(file, QString::fromUtf8(text));
    }
    // The lines of a bill as stored (in its line table): item, quantity, net and home amounts.
    std::string storedLines(const QString& no, const char* table = "ZQAPInvoiceSub")
    {
        QStringList out;
        CQRowset rs(&db());
        if (rs.Open(QStringLiteral("SELECT ItemCode, Qty, NetAmount, HomeAmount FROM %1 WHERE DocNo = ?"
                                   " AND TransState = 0 ORDER BY LineNumber")
                        .arg(QLatin1String(table)),
                    {no}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(rs.GetFieldValue(1).trimmed())
                           .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                           .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                           .arg(rs.GetFieldValueDouble(4), 0, 'f', 2);
        return out.join(QLatin1Char('|')).toStdString();
    }

    // A buying document's header and one line of pens.
    static void typePens(PurchaseInvoiceWindows& t, Form* f, int n)
    {
        t.typeInto(f, ZQBuyingFormView::IDC_SUPPLIER, QStringLiteral("S1"));
        t.typeSupplierTaxInvoice(f);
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
        t.typeSupplierTaxInvoice(f);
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
    const QString group = firstGroup(c.config);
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
        EXPECT_EQ(modalsShown().join(QLatin1Char(',')).toStdString(), std::string(k.opens)) << told();
    };
    const PurchaseKey onCredit[] = {
        {"F2 voucher lines", Qt::Key_F2, Qt::NoModifier, "CLIBDlgAccount"},
        {"F3 input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {"F6 withholding tax", Qt::Key_F6, Qt::NoModifier, "CLIBDlgPayTax"},
        {"F7 money paid: none on credit", Qt::Key_F7, Qt::NoModifier, ""},
        {"Shift+F7 cash withholding: none on credit", Qt::Key_F7, Qt::ShiftModifier, ""},
        {"F8 deposits", Qt::Key_F8, Qt::NoModifier, "CLIBDlgSaveDeposit"},
        {"Ctrl+Page Up the item list", Qt::Key_PageUp, Qt::ControlModifier, "CMyDlgItemList"},
    };
    for (const PurchaseKey& k : onCredit)
        press(k);
    // The keys of the selected line: its details and its purchase history.
    grid(f, ZQBuyingFormView::IDC_GRID)->Select(ZQBuyingFormView::ColItem, 0);
    press({"Shift+F2 the line's details", Qt::Key_F2, Qt::ShiftModifier, "CPODlgOtherDetailReceive"});
    press({"Ctrl+F12 the item's purchase history", Qt::Key_F12, Qt::ControlModifier, "CPODlgHistoryPurchase"});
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

// The goods receipt's Ctrl+Page Up lays the item list over its lines.
TEST_P(PurchaseInvoiceWindows, TheReceiptsCtrlPageUpOpensTheItemList)
{
    auto* f = open<Form>(CPOFrmGoodsReceive::kCommand);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    ui().AnswerModal(IDCANCEL);
    formKey(f, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(modalsShown(), QStringList{"CMyDlgItemList"}) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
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

// In a company that keeps foreign money, with its bills in baht, the books
// check holds the payable to what the suppliers are owed: a goods return from
// a receipt not billed yet moves no debt, so the goods-received account its
// format names (2150) is no payable; a payable left 37.62 wrong on the bill's
// voucher is told.
TEST_P(PurchaseInvoiceWindows, TheBooksCheckHoldsThePayableOfAForeignMoneyCompanyToWhatTheSuppliersAreOwed)
{
    receipt = buyPens(CPOFrmGoodsReceive::kCommand);
    const QString bill = buyPens();
    ASSERT_FALSE(bill.isEmpty()) << told();
    auto* f = open<Form>(CPOFrmStkReturn::kCommand);
    ASSERT_NE(f, nullptr);
    const QString back = number(Case("goods return"), f);
    Case("goods return").type(*this, f, 0);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {back}), 1) << told();
    bar(ZQRecCmd::Close);
    ui().Clear();
    const QStringList sound = ZQCheckBooks(db());
    EXPECT_TRUE(sound.isEmpty()) << sound.join(u'\n').toStdString();

    exec(QStringLiteral("UPDATE ZQTransSub SET Credit = Credit + 37.62 WHERE DocNo = ? AND AccountCode = '2100'"), {bill});
    exec(QStringLiteral("UPDATE ZQTransSub SET Debit = Debit + 37.62 WHERE DocNo = ? AND AccountCode = '1140'"), {bill});
    const QStringList broken = ZQCheckBooks(db());
    EXPECT_TRUE(broken.contains(QStringLiteral("the payable accounts 2100 hold 101.82 over the vouchers, the suppliers are owed 64.2")))
        << broken.join(u'\n').toStdString();
    ZQSkipBooksCheck();
}

// --- the purchase's own bill, lines, menus and print ----------------------------------------------------

namespace {

using P = CPOFrmPurchase;
using B = ZQBuyingFormView;

} // namespace

// Prices that include VAT leave it out of the goods only when the
// supplier's tax invoice is named: without one no input tax is claimed, so
// the goods cost what was paid. Named after the lines, the lines follow. The
// purchase and the debt set-up alike, at home and in dollars.
TEST_P(PurchaseInvoiceWindows, AVatInclusiveBillTakesTheVatOutOfItsGoodsOnlyWithItsTaxInvoice)
{
    app().IsMultiCurrency = 1;
    const struct {
        quint32 command;
        const char* lines; // the form's line table
    } forms[] = {{P::kCommand, "ZQAPInvoiceSub"}, {CPOFrmInvoiceReceive::kCommand, "ZQIRSub"}};
    const struct {
        const char* name;
        bool dollars;
        const char* taxNo;
        const char* lines;
    } cases[] = {
        {"at home without a tax invoice", false, "", "PEN 1.00 107.00 107.00"},
        {"at home with its tax invoice", false, "TX-1", "PEN 1.00 100.00 100.00"},
        {"in dollars without a tax invoice", true, "", "PEN 1.00 107.00 3210.00"},
        {"in dollars with its tax invoice", true, "TX-2", "PEN 1.00 100.00 3000.00"},
    };
    for (const auto& form : forms)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.lines) + ", " + c.name);
            auto* f = open<Form>(form.command);
            ASSERT_NE(f, nullptr);
            const QString no = shownNo(f);
            typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 1);
            if (c.dollars) {
                auto* money = f->GetDlgItemT<CBMergeEdit>(B::IDC_CURRENCY);
                ASSERT_TRUE(money && money->comboBox());
                ZQFormDriver::Choose(money, money->comboBox()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
                typeInto(f, B::IDC_EXCHANGE, QStringLiteral("30"));
            }
            CBInputListWnd* g = grid(f, B::IDC_GRID);
            keyCell(g, B::ColItem, 0, QStringLiteral("PEN"));
            keyCell(g, B::ColQty, 0, QStringLiteral("1"));
            keyCell(g, B::ColPrice, 0, QStringLiteral("107"));
            // Each bill its own tax invoice: one is claimed once.
            if (*c.taxNo)
                typeInto(f, P::IDC_TAXNO, QString::fromLatin1(c.taxNo) + QString::fromLatin1(form.lines));
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(storedLines(no, form.lines), c.lines) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
    expectBooksSound("after the bills");
}

// A line taken from an order keeps the order's unit and, with the company
// holding purchases to their orders, no more than the order has left, also
// when the stored purchase is changed; an item another supplier sells is
// refused where the company buys each item only from its suppliers.
// "quantity*code" typed in the item cell: on the purchase a code that is no
// barcode is the item's own code, so "3*PEN" is three pens; the goods receipt
// takes barcodes only there and empties the line.
TEST_P(PurchaseInvoiceWindows, AQuantityAndAnItemCodeTypedTogetherFillThePurchasesLine)
{
    const struct {
        quint32 command;
        const char* item;
        const char* qty;
    } forms[] = {{CPOFrmPurchase::kCommand, "PEN", "3"}, {CPOFrmGoodsReceive::kCommand, "", ""}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.command);
        auto* f = open<Form>(form.command);
        ASSERT_NE(f, nullptr);
        typeInto(f, ZQBuyingFormView::IDC_SUPPLIER, QStringLiteral("S1"));
        CBInputListWnd* g = grid(f, ZQBuyingFormView::IDC_GRID);
        keyCell(g, ZQBuyingFormView::ColItem, 0, QStringLiteral("3*PEN"));
        EXPECT_EQ(g->GetData(ZQBuyingFormView::ColItem, 0).trimmed(), QString::fromLatin1(form.item)) << told();
        EXPECT_EQ(g->GetData(ZQBuyingFormView::ColQty, 0).trimmed(), QString::fromLatin1(form.qty)) << told();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

TEST_P(PurchaseInvoiceWindows, ALineOfAnOrderKeepsItsUnitAndNoMoreThanTheOrderHasLeft)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsItemRemainQty = 1, BuyItemSupplier = 1"));
    // Ten pens ordered through the order's window.
    using PO = CPOFrmPurchaseOrder;
    auto* o = open<PO>(PO::kCommand);
    ASSERT_NE(o, nullptr);
    const QString order = o->GetDlgItemText(PO::IDC_DOCNO).trimmed();
    typeInto(o, PO::IDC_SUPPLIER, QStringLiteral("S1"));
    keyCell(o->Grid(), PO::ColItem, 0, QStringLiteral("BOXPEN"));
    keyCell(o->Grid(), PO::ColQty, 0, QStringLiteral("10"));
    keyCell(o->Grid(), PO::ColPrice, 0, QStringLiteral("6"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {order}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();

    auto* f = open<Form>(P::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = shownNo(f);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    ui().AnswerModal([order](QDialog* d) { return ZQFormDriver::TickListRows(d, {order}); });
    formKey(f, Qt::Key_F3, Qt::ControlModifier);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    ASSERT_EQ(g->GetData(B::ColItem, 0).trimmed(), "BOXPEN") << told();
    // In boxes: the order's unit comes back.
    ui().Clear();
    keyCell(g, B::ColUnit, 0, QStringLiteral("BOX"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("CANNOT_CHANG_UNIT_PO")}) << told();
    EXPECT_EQ(g->GetComboData(B::ColUnit, 0).trimmed(), "PCS");
    // Twelve are more than the ten ordered: cut to ten.
    ui().Clear();
    keyCell(g, B::ColQty, 0, QStringLiteral("12"));
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("PURCHASE_MUCH_ORDER"))) << told();
    EXPECT_EQ(g->GetData(B::ColQty, 0).trimmed(), "10.00");
    // Another supplier's ink is not bought from this one.
    ui().Clear();
    keyCell(g, B::ColItem, 1, QStringLiteral("INK"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_ITEM_SUPPLIER")}) << told();
    EXPECT_EQ(g->GetData(B::ColItem, 1).trimmed(), "");
    keyCell(g, B::ColQty, 0, QStringLiteral("6"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 4);

    // Changed again: what it holds and the four left may be taken, no more.
    findDocument(no);
    ASSERT_EQ(shownNo(f), no) << told();
    ui().Clear();
    keyCell(g, B::ColQty, 0, QStringLiteral("10"));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    keyCell(g, B::ColQty, 0, QStringLiteral("11"));
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("PURCHASE_MUCH_ORDER"))) << told();
    EXPECT_EQ(g->GetData(B::ColQty, 0).trimmed(), "10.00");
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0) << told();
    ui().Clear();
    // Its print names the order billed, on the bill and on the line.
    const QString page = printOwnForm("purchase.wfm",
                                      "ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nFIELD 0 0 80 6 f L POREFNO\n"
                                      "TABLE MAIN_DETAIL 0 20 3 6 f\n  COLUMN ITEMCODE 0 30 L\n  COLUMN REFNO 32 40 L\nEND\n",
                                      no);
    EXPECT_EQ(page.count(order), 2) << page.toStdString();
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the order's goods were bought");
}

// Two clerks take from the same order of ten pens: the first keys a purchase
// of all ten but has not saved when the storekeeper receives six against the
// order; the purchase's save is then refused, as its cell would have cut it,
// and the four left are billed.
TEST_P(PurchaseInvoiceWindows, APurchaseTakingMoreThanItsOrderHasLeftWhenItIsSavedIsRefused)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsItemRemainQty = 1"));
    using PO = CPOFrmPurchaseOrder;
    auto* o = open<PO>(PO::kCommand);
    ASSERT_NE(o, nullptr);
    const QString order = o->GetDlgItemText(PO::IDC_DOCNO).trimmed();
    typeInto(o, PO::IDC_SUPPLIER, QStringLiteral("S1"));
    keyCell(o->Grid(), PO::ColItem, 0, QStringLiteral("BOXPEN"));
    keyCell(o->Grid(), PO::ColQty, 0, QStringLiteral("10"));
    keyCell(o->Grid(), PO::ColPrice, 0, QStringLiteral("6"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {order}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();
    // A purchase of the order's lines, its quantity keyed.
    auto bill = [&](quint32 command, const QString& qty) -> Form* {
        auto* f = open<Form>(command);
        if (!f)
            return nullptr;
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        ui().AnswerModal([order](QDialog* d) { return ZQFormDriver::TickListRows(d, {order}); });
        formKey(f, Qt::Key_F3, Qt::ControlModifier);
        keyCell(grid(f, B::IDC_GRID), B::ColQty, 0, qty);
        return f;
    };
    Form* first = bill(P::kCommand, QStringLiteral("10"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    Form* second = bill(CPOFrmGoodsReceive::kCommand, QStringLiteral("6"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    const QString secondNo = shownNo(second);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {secondNo}), 1) << told();
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 4);
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();

    // Back to the first window: ten are more than the four left.
    for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
        if (auto* child = qobject_cast<CZQSChildFrame*>(w); child && child->GetActiveView() == first)
            frame()->MdiArea()->setActiveSubWindow(w);
    settle();
    ASSERT_EQ(activeView(), first);
    // The receipt took the number the purchase showed (they share one numbering): the next one is drawn.
    ui().Answer(IDYES);
    bar(ZQRecCmd::Save);
    const QString firstNo = shownNo(first);
    ASSERT_NE(firstNo, secondNo) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {firstNo}), 0) << told();
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).section(QLatin1Char('%'), 0, 0)))
        << told();
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 4);
    ui().Clear();
    keyCell(grid(first, B::IDC_GRID), B::ColQty, 0, QStringLiteral("4"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {firstNo}), 1) << told();
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0);
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the order was taken twice");
}

// The line's row command opens its details; a description coded
// "# A*B) C" gives the line C + A x B pieces. The due date typed gives the
// days between, and the menus answer the main window, the right click and
// Ctrl with the right click.
TEST_P(PurchaseInvoiceWindows, ThePurchasesLinesAndMenusAnswerTheClerk)
{
    auto* f = open<Form>(P::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = shownNo(f);
    typePens(*this, f, 0);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    keyCell(g, B::ColPrice, 0, QStringLiteral("6"));
    ui().Clear();
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CPODlgOtherDetailReceive*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CBILLDlgLineOther::IDC_COMMENT, QStringLiteral("# 3*12) 5"));
        dlg->OnOK();
        return dlg->Result();
    });
    rowCommand(g, 0);
    EXPECT_EQ(g->GetData(B::ColQty, 0).trimmed(), "41.00") << told();
    EXPECT_EQ(g->GetData(B::ColAmount, 0).trimmed(), "246.00");

    // Thirty days on credit: the due date typed back gives thirty days.
    auto* doc = f->GetDlgItemT<CBMergeEdit>(B::IDC_DOCDATE);
    const QDate day = doc->GetDate();
    typeInto(f, B::IDC_DUEDATE, QStringLiteral("%1/%2/%3").arg(day.addDays(20).day(), 2, 10, QLatin1Char('0'))
                                    .arg(day.addDays(20).month(), 2, 10, QLatin1Char('0'))
                                    .arg(day.addDays(20).year() + 543));
    EXPECT_EQ(f->GetDlgItemText(B::IDC_CREDITDAY).trimmed(), "20") << told();

    enum class Via { Command, RightClick, CtrlRightClick };
    const struct {
        const char* name;
        Via via;
        quint32 sent;
        int entry; // of the pop-up
        const char* opens;
    } cases[] = {
        {"input tax from the command menu", Via::Command, 519, 1, "CLIBDlgSetListTax"},
        {"withholding tax from the right click", Via::RightClick, 0, 2, "CLIBDlgPayTax"},
        {"the amount summary from Ctrl and the right click", Via::CtrlRightClick, 0, 1, "CBComboPopup"},
        {"the route from the information menu", Via::Command, 517, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui().Clear();
        answerPopup(c.entry);
        ui().AnswerModal(IDCANCEL);
        if (c.via == Via::Command)
            frame()->OnCommand(c.sent);
        else
            rightClick(f, c.via == Via::CtrlRightClick ? Qt::ControlModifier : Qt::NoModifier);
        settle();
        EXPECT_EQ(modalsShown().join(QLatin1Char(' ')), (QStringLiteral("CBComboPopup ") + QLatin1String(c.opens)).trimmed()) << told();
    }
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(storedLines(no), "PEN 41.00 246.00 246.00");
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT CreditDay FROM ZQAPInvoice WHERE DocNo = ?"), {no}), 20);
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the purchase");
}

// A cash purchase paid by cheque prints what the company's own form names:
// the cheque and its bank, the money in words, the contact, the discount,
// the goods' weight, and the table of the cheques paid.
TEST_P(PurchaseInvoiceWindows, APurchasePaidByChequePrintsTheMoneyPaidAndItsCheques)
{
    auto* f = open<Form>(P::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = shownNo(f);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 0);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    keyCell(g, B::ColItem, 0, QStringLiteral("BOXPEN"));
    keyCell(g, B::ColQty, 0, QStringLiteral("10"));
    keyCell(g, B::ColPrice, 0, QStringLiteral("6"));
    keyCell(g, B::ColDiscount, 0, QStringLiteral("5"));
    // 60 less 5, with 7% VAT: 58.85 paid by one cheque.
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg || !dlg->CashPage || !dlg->ChequePage)
            return int(IDCANCEL);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        settle();
        // Typed as the clerk types, each field left for the next.
        const auto fill = [](CBMergeEdit* field, const QString& text, QWidget* next) {
            if (!field || !field->lineEdit())
                return;
            field->lineEdit()->setFocus();
            field->lineEdit()->selectAll();
            QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(field->lineEdit(), text);
            if (next)
                next->setFocus();
            settle();
        };
        auto* ok = dlg->GetDlgItemT<QPushButton>(1008);
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0"), ok);
        if (auto* tabs = dlg->GetDlgItemT<QTabWidget>(1079))
            tabs->setCurrentWidget(dlg->ChequePage);
        settle();
        CLIBDlgReceiveChq* chq = dlg->ChequePage;
        auto* update = chq->GetDlgItemT<QPushButton>(1987);
        const QDate due = QDate::currentDate().addDays(14);
        fill(chq->Field(CLIBDlgReceiveChq::IdBank), QStringLiteral("102-3"), update);
        fill(chq->Field(CLIBDlgReceiveChq::IdNumber), QStringLiteral("0000777"), update);
        fill(chq->Field(CLIBDlgReceiveChq::IdDueDate),
             QStringLiteral("%1/%2/%3").arg(due.day(), 2, 10, QLatin1Char('0')).arg(due.month(), 2, 10, QLatin1Char('0')).arg(due.year() + 543),
             update);
        fill(chq->Field(CLIBDlgReceiveChq::IdAmount), QStringLiteral("58.85"), update);
        if (update)
            update->click();
        if (ok)
            ok->click();
        dlg->hide();
        return dlg->Result();
    });
    formKey(f, Qt::Key_F7);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ASSERT_EQ(count(QStringLiteral("ZQPayMoney"), QStringLiteral("DocNo = ? AND PaymentType = 2"), {no}), 1)
        << told() << scalar(QStringLiteral("SELECT COUNT(*) || ':' || MIN(PaymentType) || ':' || MIN(PayAmount) FROM ZQPayMoney")).toStdString();
    ui().Clear();

    // The company's own purchase form.
    const QString page = printOwnForm(
        "purchase.wfm",
        "ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n"
        "FIELD 0 0 60 6 f L CHEQUE_NO\nFIELD 60 0 60 6 f L BANKNAME\nFIELD 120 0 60 6 f L CONTACT_NAME\n"
        "FIELD 0 8 60 6 f L SUMDISCOUNT\nFIELD 60 8 60 6 f L SUMCHQAMOUNT\nFIELD 120 8 120 6 f L SUMCHQAMOUNT_WORD\n"
        "TABLE CHQ_TABLE 0 20 3 6 f\n  COLUMN CHQ_NO 0 40 L\n  COLUMN CHQ_BANK 42 40 L\n  COLUMN CHQ_AMOUNT 84 30 R\nEND\n"
        "TABLE MAIN_DETAIL 0 50 3 6 f\n  COLUMN ORDER 0 10 L\n  COLUMN ITEMCODE 12 30 L\n  COLUMN ITEM_WEIGHT 44 20 R\nEND\n",
        no);
    ZQExpectPdfTexts(page,
                     {QStringLiteral("0000777"), QStringLiteral("Kasikorn"), QStringLiteral("Somchai"), QStringLiteral("5.00"),
                      QStringLiteral("58.85"), ZQThaiComparable(XMoneyWord(58.85, 1)), QStringLiteral("1BOXPEN0.25")},
                     {});
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the cheque purchase");
}

// With the item descriptions printed, each description of the item in the
// supplier's group takes a printed row under its line, and the pages are
// counted with them: one line of boxed pens with two descriptions fills a
// page of two rows and goes on to a second.
TEST_P(PurchaseInvoiceWindows, APurchasesItemDescriptionsPrintUnderTheirLineAndAreCountedInItsPages)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDetailDesc = 1, IsEditItemName = 0"));
    exec(QStringLiteral("UPDATE ZQAP SET ItemDescGroup = 2 WHERE Code = 'S1'"));
    exec(QStringLiteral("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES"
                        " ('BOXPEN', 2, 'Blue ink', 0), ('BOXPEN', 2, 'Fine tip', 1), ('BOXPEN', 0, 'Any pen', 0)"));
    auto* f = open<Form>(P::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = shownNo(f);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    keyCell(g, B::ColItem, 0, QStringLiteral("BOXPEN"));
    keyCell(g, B::ColQty, 0, QStringLiteral("10"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    const QString page = printOwnForm("purchase.wfm",
                                      "ZQFORM 1\nPAGE A4 PORTRAIT\nFONT f \"Garuda\" 8\nFIELD 0 0 40 6 f L PAGE_1\n"
                                      "TABLE MAIN_DETAIL 0 10 6 2 f\n  COLUMN NO 0 10 L\n  COLUMN ITEMNAME 12 60 L\nEND\n",
                                      no);
    ZQExpectPdfTexts(page, {QStringLiteral("1/2"), ZQThaiComparable(QStringLiteral("1Boxed pen")), ZQThaiComparable(QStringLiteral("Blue ink"))},
                     {ZQThaiComparable(QStringLiteral("Fine tip")), ZQThaiComparable(QStringLiteral("Any pen"))});
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// A supplier's deposit paid less 3% withheld prints the tax kept, its base
// and its certificate's book, in Thai words and in English.
TEST_P(PurchaseInvoiceWindows, ADepositPaidLessWithholdingTaxPrintsTheTaxInWords)
{
    QString no;
    // Services at 3% of the whole, on book B-7.
    Form* f = earnestWithholding(
        [this](CLIBDlgPayTax* dlg) {
            keyCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, 0, QStringLiteral("Services"));
            keyCell(dlg->m_Grid, CLIBDlgPayTax::ColBookNo, 0, QStringLiteral("B-7"));
        },
        &no);
    ASSERT_NE(f, nullptr);
    payInCash(f);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPDeposit"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ASSERT_EQ(ZQWindowTest::number(QStringLiteral("SELECT SumOfWTax FROM ZQAPDeposit WHERE DocNo = ?"), {no}), 30) << told();
    ui().Clear();

    const QString page = printOwnForm("depositpay.wfm",
                                      "ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n"
                                      "FIELD 0 0 60 6 f L BASE_WTAX\nFIELD 60 0 60 6 f L WTAX_BOOKNO\n"
                                      "FIELD 0 8 200 6 f L WTAX_AMOUNT_WORD\nFIELD 0 16 200 6 f L WTAX_AMOUNT_WORD_ENG\n",
                                      no);
    ZQExpectPdfTexts(page, {QStringLiteral("1,000.00"), QStringLiteral("B-7"), ZQThaiComparable(XMoneyWord(30, 1))}, {});
    EXPECT_TRUE(page.contains(QStringLiteral("THIRTY"), Qt::CaseInsensitive)) << page.toStdString();
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the deposit");
}

// The withholding rate is typed only by a clerk with the right to edit tax:
// without it the rate proposed stays whatever is typed, and the status line
// says why as the dialog opens.
TEST_P(PurchaseInvoiceWindows, AWithholdingRateTheClerkMayNotTypeIsToldOnTheStatusLine)
{
    ASSERT_EQ(ZQDlgOptions().IsUserEditTax, 0);
    app().SetStatusBarText(QString());
    QString status, rate;
    earnestWithholding([&](CLIBDlgPayTax* dlg) {
        status = frame()->StatusBarText();
        keyCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, 0, QStringLiteral("Services"));
        keyCell(dlg->m_Grid, CLIBDlgPayTax::ColRate, 0, QStringLiteral("5"));
        rate = dlg->m_Grid->GetData(CLIBDlgPayTax::ColRate, 0);
    });
    // After what the new line of the empty dialog takes (the deposit's 1,000.00).
    EXPECT_EQ(status, ZQRes(QStringLiteral("WTAX_NEW_LINE_TAKES_BASE")).arg(QStringLiteral("1,000.00")) + QStringLiteral("  ")
                          + ZQRes(QStringLiteral("WTAX_RATE_NEEDS_TAX_RIGHT")))
        << told();
    EXPECT_EQ(MoneyValue(rate, 2), 3) << "the rate was typed over without the right";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// A withholding line typed without its kind of income counts as removed: the
// status line says so while the line shows a tax, the total leaves it out,
// and once the kind is typed the line counts and the note goes.
TEST_P(PurchaseInvoiceWindows, AWithholdingLineWithoutItsKindOfIncomeIsToldOnTheStatusLine)
{
    QString unnamedStatus, unnamedTotal, namedStatus, namedTotal;
    earnestWithholding([&](CLIBDlgPayTax* dlg) {
        keyCell(dlg->m_Grid, CLIBDlgPayTax::ColBase, 0, QStringLiteral("1000"));
        unnamedStatus = frame()->StatusBarText();
        unnamedTotal = dlg->GetDlgItemText(1238);
        keyCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, 0, QStringLiteral("Services"));
        namedStatus = frame()->StatusBarText();
        namedTotal = dlg->GetDlgItemText(1238);
    });
    EXPECT_EQ(unnamedStatus, ZQRes(QStringLiteral("WTAX_LINE_WITHOUT_INCOME_TYPE"))) << told();
    EXPECT_EQ(unnamedTotal, ZQRes(QStringLiteral("SUM_OF_TAX")).arg(QStringLiteral("0.00")));
    EXPECT_EQ(namedTotal, ZQRes(QStringLiteral("SUM_OF_TAX")).arg(QStringLiteral("30.00")));
    EXPECT_NE(namedStatus, ZQRes(QStringLiteral("WTAX_LINE_WITHOUT_INCOME_TYPE"))) << "the note stayed once the kind was typed";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// Where the company numbers documents in each user's document group of their
// type, a new purchase is numbered again when its type changes: the group the
// clerk chose for the credit purchase gives way to the user's group of cash
// purchases (none here, so the type's first group). A company that does not
// number so, and a stored purchase, keep the number.
TEST_P(PurchaseInvoiceWindows, APurchaseWhoseTypeChangesIsNumberedInTheUsersGroupOfTheType)
{
    const struct {
        const char* name;
        int byType; // the company's numbering by the user's group of the type
        bool stored;
        bool renumbered;
    } cases[] = {{"numbered by the user's group of the type", 1, false, true},
                 {"numbered by the group the clerk chose", 0, false, false},
                 {"a stored purchase", 1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZQConfigurations SET AutoBillDocGroup = ?"), {c.byType});
        auto* f = open<Form>(P::kCommand);
        ASSERT_NE(f, nullptr);
        // A credit purchase begins in the type's first group: the user has none of his own.
        EXPECT_TRUE(shownNo(f).startsWith(QStringLiteral("PI"))) << told();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("PI"));
        ASSERT_TRUE(no.startsWith(QStringLiteral("PI"))) << no.toStdString() << told();
        if (c.stored) {
            typePens(*this, f, 0);
            keyCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("6"));
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            ui().Clear();
            findDocument(no);
            ASSERT_EQ(shownNo(f), no) << told();
        }
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 0);
        settle();
        if (c.renumbered)
            EXPECT_EQ(shownNo(f), firstNumber("PurchaseConfig", firstGroup("PurchaseConfig"))) << told();
        else
            EXPECT_EQ(shownNo(f), no) << told();
        EXPECT_EQ(f->GetDlgItemText(B::IDC_CREDITDAY).trimmed(), "") << told();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ? AND BillType = 1"), {no}), c.stored ? 1 : 0);
    }
    expectBooksSound("after the numbers");
}

// An amount typed over a line's price and discount is what the line costs:
// on the purchase its discount, which no longer explains the amount, goes; the
// goods receipt keeps it, as its own rule says.
TEST_P(PurchaseInvoiceWindows, AnAmountTypedOnAPurchaseLineDropsItsDiscount)
{
    const struct {
        const char* name;
        quint32 command;
        const char* word; // the stored line's discount word and amount
        double discount;
    } forms[] = {{"purchase", P::kCommand, "", 0}, {"goods receipt", CPOFrmGoodsReceive::kCommand, "10%", 6}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        auto* f = open<Form>(form.command);
        ASSERT_NE(f, nullptr);
        const QString no = shownNo(f);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        keyCell(g, B::ColItem, 0, QStringLiteral("PEN"));
        keyCell(g, B::ColQty, 0, QStringLiteral("10"));
        keyCell(g, B::ColPrice, 0, QStringLiteral("6"));
        keyCell(g, B::ColDiscount, 0, QStringLiteral("10%"));
        EXPECT_EQ(g->GetData(B::ColAmount, 0).trimmed(), "54.00") << told();
        keyCell(g, B::ColAmount, 0, QStringLiteral("50"));
        EXPECT_EQ(g->GetData(B::ColAmount, 0).trimmed(), "50.00") << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        const QString line = QStringLiteral(" FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0");
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(DiscountWord, '')") + line, {no}).trimmed(),
                  QString::fromLatin1(form.word));
        EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT COALESCE(DiscountAmount, 0)") + line, {no}), form.discount);
        EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT Amount") + line, {no}), 50);
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    expectBooksSound("after the typed amounts");
}

// A new line of the supplier's goods is priced as the supplier sells them in
// the line's unit on the document's date: its promotion price while one
// runs, its listed price when it was never billed for them and when the
// promotion is over (not nothing), a box at the box's price. The purchase,
// the goods receipt and the purchase order alike; the purchase is saved at
// the prices proposed.
TEST_P(PurchaseInvoiceWindows, ANewLineTakesTheSuppliersPriceOfItsUnitOnTheDay)
{
    // Boxed pens from S1: 6 a piece, 70 a box of twelve.
    exec(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice)"
                        " VALUES ('BOXPEN', 'S1', 'BOX', 70, 0)"));
    const auto day = [](int days) { return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy/MM/dd")); };
    const struct {
        const char* name;
        int from, to; // the pieces' promotion at 5, in days from today; none when from > to
        const char* piece;
    } cases[] = {{"the supplier's list price", 1, 0, "6.00"},
                 {"a promotion running", -1, 1, "5.00"},
                 {"a promotion that is over", -9, -2, "6.00"}};
    const struct {
        const char* name;
        quint32 command;
        bool unitPrices; // a unit chosen later takes that unit's price
    } forms[] = {{"purchase", P::kCommand, true},
                 {"goods receipt", CPOFrmGoodsReceive::kCommand, true},
                 {"purchase order", CPOFrmPurchaseOrder::kCommand, false}};
    for (const auto& form : forms)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.name);
            if (c.from <= c.to)
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = 5, ProStartDate = ?, ProStopDate = ?"
                                    " WHERE ItemCode = 'BOXPEN' AND ApCode = 'S1' AND UnitCode = 'PCS'"),
                     {day(c.from), day(c.to)});
            else
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = 0, ProStartDate = NULL, ProStopDate = NULL"
                                    " WHERE ItemCode = 'BOXPEN' AND ApCode = 'S1'"));
            auto* f = open<Form>(form.command);
            ASSERT_NE(f, nullptr);
            const QString no = shownNo(f);
            typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
            typeSupplierTaxInvoice(f);
            auto* buying = qobject_cast<ZQBuyingFormView*>(f);
            ASSERT_NE(buying, nullptr);
            CBInputListWnd* g = buying->Grid();
            keyCell(g, B::ColItem, 0, QStringLiteral("BOXPEN"));
            EXPECT_EQ(g->GetData(B::ColPrice, 0).trimmed(), c.piece) << told();
            keyCell(g, B::ColItem, 1, QStringLiteral("BOXPEN"));
            if (form.unitPrices) {
                keyCell(g, B::ColUnit, 1, QStringLiteral("BOX"));
                EXPECT_EQ(g->GetData(B::ColPrice, 1).trimmed(), "70.00") << told();
            }
            ui().Clear();
            if (form.command == P::kCommand && c.from > c.to) {
                keyCell(g, B::ColQty, 0, QStringLiteral("2"));
                keyCell(g, B::ColQty, 1, QStringLiteral("1"));
                bar(ZQRecCmd::Save);
                ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
                // Two pieces at 6 and a box at 70.
                EXPECT_EQ(storedLines(no), "BOXPEN 2.00 12.00 12.00|BOXPEN 1.00 70.00 70.00") << told();
                ui().Clear();
            } else {
                ui().Answer(IDNO);
            }
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
    expectBooksSound("after the priced purchase");
}

// A clerk without the right to type document numbers reads the number the
// format draws on the purchase but cannot type over it, and begins on the
// supplier; a number put into the field past it (as code would set the text)
// is refused at save and nothing is stored. With the right, the number he
// types is the document's.
TEST_P(PurchaseInvoiceWindows, ANumberTheClerkMayNotTypeIsLockedAndRefusedAtSave)
{
    int n = 0;
    for (const char* name : {"purchase"}) {
        const FormCase& c = Case(name);
        for (const bool right : {false, true}) {
            SCOPED_TRACE(std::string(name) + (right ? ", with the right" : ", without it"));
            ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = ? WHERE Code = ?"),
                                                    {int(right), clerk()}),
                      1);
            app().ReadUserSettings();
            if (c.before) {
                c.before(*this);
                ASSERT_FALSE(HasFatalFailure());
            }
            ui().Clear();
            auto* f = open<Form>(c.command);
            ASSERT_NE(f, nullptr);
            const QString drawn = number(c, f);
            ASSERT_FALSE(drawn.isEmpty()) << told();
            QWidget* field = f->GetDlgItem(1023);
            auto* edit = qobject_cast<QLineEdit*>(field);
            if (auto* running = qobject_cast<CBRunningEdit*>(field))
                edit = running->Edit();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isEnabled(), right);
            if (c.command == CPOFrmPurchase::kCommand) {
                // The purchase begins on the number, or on the supplier for a clerk who may not type it.
                QWidget* start = f->GetDlgItem(right ? 1023 : 1114);
                EXPECT_TRUE(start == QApplication::focusWidget() || start->isAncestorOf(QApplication::focusWidget()));
            }
            const QString own = QStringLiteral("OWN-%1").arg(++n);
            if (right)
                typeInto(f, 1023, own);
            else
                edit->setText(own);
            c.type(*this, f, 0);
            bar(ZQRecCmd::Save);
            const QString refusal = ZQRes(QStringLiteral("NO_RIGHT_DOCNO_SAVE"));
            const QStringList shown = ui().Messages();
            EXPECT_EQ(std::any_of(shown.begin(), shown.end(), [&](const QString& m) { return m.startsWith(refusal); }), !right)
                << told();
            EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {own}), right ? 1 : 0) << told();
            EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {drawn}), 0) << told();
            if (!right)
                ui().Answer(IDNO); // the refused document is dropped
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectBooksSound("after the numbers typed and refused");
}

// The company's settings changed while a purchase stays open: the next new
// purchase takes the tax type and rate as they are now, not as they were
// when the window opened; nor does the purchase on screen keep a stale rate
// once the clerk begins it again.
TEST_P(PurchaseInvoiceWindows, ANewPurchaseTakesTheCompanysTaxSettingsAsChangedWhileItsWindowStayedOpen)
{
    using B = ZQBuyingFormView;
    auto* f = open<Form>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* purchase = frame()->MdiArea()->currentSubWindow();
    const auto taxType = [&] { return f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE)->GetComboIndex(); };
    const auto rate = [&] { return MoneyValue(f->GetDlgItemText(B::IDC_TAXRATE), 2); };
    ASSERT_EQ(taxType(), 0);
    ASSERT_EQ(rate(), 7);

    // The manager sets prices to include VAT, at 10 %, in the company's settings.
    auto* s = open<CMyFrmSysConfig>(CMyFrmSysConfig::kCommand);
    ASSERT_NE(s, nullptr);
    typeInto(s, CMyFrmSysConfig::IDC_COMPANY, QStringLiteral("Alpha"));
    typeInto(s->General(), 1065, QStringLiteral("10"));
    // "Tax included", the list's second entry, with the arrow keys.
    QComboBox* list = s->General()->Field(1050)->comboBox();
    ASSERT_NE(list, nullptr);
    list->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(list->hasFocus());
    key(Qt::Key_Home);
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    ASSERT_EQ(s->General()->Field(1050)->GetComboIndex(), 1) << told();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(scalar(QStringLiteral("SELECT DefaultTaxType FROM ZQConfigurations")).trimmed(), "1") << told();
    ASSERT_EQ(ZQWindowTest::number(QStringLiteral("SELECT DefaultTaxRate FROM ZQConfigurations")), 10) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 1) << told();

    frame()->MdiArea()->setActiveSubWindow(purchase);
    settle();
    bar(ZQRecCmd::New);
    EXPECT_EQ(taxType(), 1) << "the new purchase keeps the tax type of the window's opening" << told();
    EXPECT_EQ(rate(), 10) << "the new purchase keeps the rate of the window's opening" << told();

    // Saved so, a purchase of ten pens at 6 including VAT at 10 %.
    const QString no = shownNo(f);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    CBInputListWnd* g = grid(f, B::IDC_GRID);
    keyCell(g, B::ColItem, 0, QStringLiteral("PEN"));
    keyCell(g, B::ColQty, 0, QStringLiteral("11"));
    keyCell(g, B::ColPrice, 0, QStringLiteral("10"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQAPInvoice WHERE DocNo = ?"), {no}).trimmed(), "1");
    // The supplier's card gives its own rate (7 %): 110 including VAT at 7 %.
    EXPECT_EQ(ZQWindowTest::number(QStringLiteral("SELECT TaxAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), 7.2);
    ui().Clear();

    // The number's format changed in the transaction settings: the next new
    // purchase is numbered by it.
    auto* t = open<CMyZQ5FrmTransConfig>(33469);
    ASSERT_NE(t, nullptr);
    QTableWidget* keys = t->List();
    int row = -1;
    for (int r = 0; r < keys->rowCount(); ++r)
        if (keys->item(r, 1) && keys->item(r, 1)->text() == QLatin1String("PurchaseConfig"))
            row = r;
    ASSERT_GE(row, 0);
    keys->scrollToItem(keys->item(row, 0));
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, keys->visualItemRect(keys->item(row, 0)).center());
    settle();
    ASSERT_EQ(t->CurrentKey(), "PurchaseConfig");
    typeInto(t->DocPage(), 1141, QStringLiteral("PX-YYMM-###"));
    key(Qt::Key_F11);
    ASSERT_EQ(scalar(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = 'PurchaseConfig'")).trimmed(), "PX-YYMM-###")
        << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 1) << told();
    frame()->MdiArea()->setActiveSubWindow(purchase);
    settle();
    bar(ZQRecCmd::New);
    EXPECT_EQ(shownNo(f), firstNumber("PurchaseConfig", QString())) << "the new purchase is numbered by the format of the window's opening";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    expectBooksSound("after the purchase under the new settings");
}

ZQ_INSTANTIATE_DB_TEST(PurchaseInvoiceWindows);
