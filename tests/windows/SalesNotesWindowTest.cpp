// The sales notes, deposits and advances, the price list, the promotions and
// the approval lists as a clerk works them through the main window: opened
// from the menu, typed into with the keys, saved through the record bar and
// through the keys, found again through the find list, changed and closed with
// the question answered, printed, cancelled or deleted; the record bar
// following the clerk's rights and the form's state; then the stored rows and
// every balance against its rebuild.

#include "CBILLApproveList.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmEarnestAdvanceReturn.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmPriceList.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBillFrmPromotion.h"
#include "CLIBDlgReceiveMoney.h"
#include "CSelectBillFormDlg.h"
#include "ZQDialogOptions.h"
#include "ZQFormDriver.h"
#include "ZQHeldRows.h"
#include "ZQStockEngine.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace {

using V = CMyEspeciallyFormView;

class SalesNotesWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        auto run = [&db](const char* sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(QString::fromLatin1(sql), params), 0) << sql << ": " << db.GetLastError().toStdString();
        };
        const char* const accounts[][2] = {{"1100", "Cash"},        {"1120", "Cheques on hand"}, {"1130", "Receivables"},
                                           {"1150", "Stock"},       {"2150", "Output VAT"},      {"2160", "Deposits received"},
                                           {"2170", "Advances"},    {"4100", "Sales"},           {"5100", "Cost of sales"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        run("INSERT INTO ZQGLBook (Code, Name) VALUES ('SV', 'Sales book')");
        // Posting formats: goods back (12) and goods added (13), a deposit (7), an advance (40) and its refund (41).
        const struct {
            const char* code;
            int group;
            const char* lines; // account:isDebit:condition, ...
        } formats[] = {{"CN01", 12, "1130:1:1,4100:0:2,2150:0:3"}, {"DN01", 13, "1130:0:1,4100:1:2,2150:1:3"},
                       {"DP01", 7, "1100:0:4,1120:0:6,2160:1:1,2150:1:2"}, {"AV01", 40, "1100:0:4,1120:0:6,2170:1:1"},
                       {"RF01", 41, "2170:0:1,1100:1:4"}};
        for (const auto& f : formats) {
            run("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES (?, ?, ?, 'SV', ?, 1)",
                {f.code, f.code, f.group, f.code});
            int line = 0;
            for (const QString& l : QString::fromLatin1(f.lines).split(QLatin1Char(','))) {
                const QStringList p = l.split(QLatin1Char(':'));
                run("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, ?, ?, ?, ?)",
                    {f.code, ++line, p[0], p[1].toInt(), p[2].toInt()});
            }
        }
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH01', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S01', 'Shelf 1', 'WH01')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
            " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
            " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'WH01', 'S01', 10, 0, 1, 1)");
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH01', 'S01')");
        // A hundred pens came in at 6 each.
        run("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', '2020/01/02', 600, 1)");
        run("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
            " TransState, PackingRate1, PackingRate2)"
            " VALUES ('IN1', '2020/01/02', 'PEN', 'WH01', 'S01', 'PCS', 100, 6, 600, 0, 0, 1, 1)");
        ASSERT_TRUE(ZQRecalcStockItem(db, "PEN"));
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
            " EarnestAmount, ChqOnHand, DefaultTaxRate, TaxType) VALUES ('C1', 'Chai', 'Chai', 1, 0, 30, 10000, 10000, 0, 0, 0, 7, 0)");
        // Two sales orders waiting for approval and two quotations not yet confirmed.
        for (const char* no : {"SO-1", "SO-2"}) {
            run("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, NetAmount, HoldingStatus, IsCancel, IsCompleteSave, IsConfirm)"
                " VALUES (?, '2020/03/02', 'C1', 100, 1, 0, 1, 0)",
                {no});
            run("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ItemCode, Qty, LineNumber, HoldingStatus) VALUES (?, '2020/03/02', 'PEN', 0, 0, 1)",
                {no});
        }
        for (const char* no : {"QT-1", "QT-2"})
            run("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, Subject, TaxAmount, TotalAmount, IsConfirm, IsCancel)"
                " VALUES (?, '2020/03/02', 'C1', 'Pens', 7, 107, 0, 0)",
                {no});
    }

public:
    // The clerk's hands, for the steps of the cases below.
    using ZQWindowTest::key;
    using ZQWindowTest::typeCell;
    using ZQWindowTest::typeInto;
    static std::string s(const QString& t) { return t.toStdString(); }
    QString shown(CBaseFormView* f, int id) { return f->GetDlgItemText(id).trimmed(); }

    // Answers the next money dialog with OK: the amount it proposes is what is handed over.
    void answerMoney()
    {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QPushButton>(1008)->click();
            return dlg->Result();
        });
    }
    // Finds a stored record through the find list (Ctrl+F).
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }

    QString advanceNo; // the advance a refund gives money back of
};

// --- the documents ----------------------------------------------------------------------------------

struct DocCase {
    const char* name;
    bool note;  // changed by its goods line's quantity, else by its remark
    bool stays; // a saved document stays on screen (the clerk presses New for the next)
    quint32 command;
    const char* table;
    int numberId;
    // Types the least the document needs to be stored (the form open on a new one).
    std::function<void(SalesNotesWindows&, V*)> fill;
    // Changes the loaded document; what the stored value then reads.
    std::function<void(SalesNotesWindows&, V*, const QString&)> change;
    const char* changedSql; // SELECT of the changed value, by DocNo
    const char* undo;       // "cancel" (Ctrl+F5) or "delete" (the bar)
};

template <class F> F* as(V* v) { return static_cast<F*>(v); }

void fillNote(SalesNotesWindows& t, V* v)
{
    auto* n = as<ZQNoteForm>(v);
    t.typeInto(n, ZQNoteForm::IDC_ARCODE, QStringLiteral("C1"));
    t.typeCell(n->Grid(), ZQNoteForm::ColItem, 0, QStringLiteral("PEN"));
    t.typeCell(n->Grid(), ZQNoteForm::ColQty, 0, QStringLiteral("2"));
    t.typeCell(n->Grid(), ZQNoteForm::ColPrice, 0, QStringLiteral("10"));
}
void changeNote(SalesNotesWindows& t, V* v, const QString& qty)
{
    t.typeCell(as<ZQNoteForm>(v)->Grid(), ZQNoteForm::ColQty, 0, qty);
}

// The fields typed, then the money handed over in the money dialog (F7) as it proposes it.
void typeThenPay(SalesNotesWindows& t, V* v, const std::vector<std::pair<int, QString>>& fields)
{
    for (const auto& [id, text] : fields)
        t.typeInto(v, id, text);
    t.answerMoney();
    t.key(Qt::Key_F7);
}
void fillDeposit(SalesNotesWindows& t, V* v)
{
    typeThenPay(t, v, {{CBILLFrmReceiveEarnest::IDC_ARCODE, QStringLiteral("C1")}, {ZQDepositForm::IDC_BEFORETAX, QStringLiteral("1000")}});
}
void fillAdvance(SalesNotesWindows& t, V* v)
{
    typeThenPay(t, v, {{CBILLFrmEarnestSpecail::IDC_ARCODE, QStringLiteral("C1")}, {CBILLFrmEarnestSpecail::IDC_AMOUNT, QStringLiteral("500")}});
}
void fillRefund(SalesNotesWindows& t, V* v)
{
    typeThenPay(t, v, {{CBILLFrmEarnestSpecailReturn::IDC_ADVANCE, t.advanceNo}, {CBILLFrmEarnestSpecailReturn::IDC_AMOUNT, QStringLiteral("100")}});
}
void changeRemark(SalesNotesWindows& t, V* v, const QString& text) { t.typeInto(v, ZQDepositForm::IDC_REMARK, text); }

const DocCase kDocs[] = {
    {"credit note", true, false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", ZQNoteForm::IDC_DOCNO, fillNote, changeNote,
     "SELECT SumOfItemAmount FROM ZQCreditNote WHERE DocNo = ?", "cancel"},
    {"debit note", true, false, CBILLFrmArDeposit::kCommand, "ZQDebitNote1", ZQNoteForm::IDC_DOCNO, fillNote, changeNote,
     "SELECT SumOfItemAmount FROM ZQDebitNote1 WHERE DocNo = ?", "delete"},
    {"deposit receipt", false, false, 20202, "ZQARDeposit", ZQDepositForm::IDC_DOCNO, fillDeposit, changeRemark,
     "SELECT MyDescription FROM ZQARDeposit WHERE DocNo = ?", "cancel"},
    {"advance receipt", false, true, CBILLFrmEarnestSpecail::kCommand, "ZQARDepositSpecial", ZQAdvanceForm::IDC_DOCNO, fillAdvance,
     changeRemark, "SELECT MyDescription FROM ZQARDepositSpecial WHERE DocNo = ?", "cancel"},
    {"advance refund", false, false, CBILLFrmEarnestSpecailReturn::kCommand, "ZQReturnDepSpecial", ZQAdvanceForm::IDC_DOCNO, fillRefund,
     changeRemark, "SELECT MyDescription FROM ZQReturnDepSpecial WHERE DocNo = ?", "delete"},
};

} // namespace

class SalesNotesDocuments : public SalesNotesWindows {};

TEST_P(SalesNotesDocuments, EachDocumentIsKeptFoundChangedPrintedAndUndoneThroughTheWindow)
{
    app().ZQOption[14] = 1; // the clerk may cancel documents
    for (const DocCase& c : kDocs) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        const bool note = c.note;
        V* f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print yet";

        // New: the next number is proposed at once.
        const QString first = shown(f, c.numberId);
        EXPECT_FALSE(first.isEmpty()) << "no number proposed";
        c.fill(*this, f);
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(table, QStringLiteral("DocNo = ?"), {first}), 1) << told();
        if (c.stays) {
            EXPECT_EQ(shown(f, c.numberId), first);
            EXPECT_EQ(barState(), "NSDFPXRC") << "the saved document, as stored";
            bar(ZQRecCmd::New);
        }
        // The next one, saved through the key.
        const QString second = shown(f, c.numberId);
        EXPECT_FALSE(second.isEmpty());
        EXPECT_NE(second, first);
        c.fill(*this, f);
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(count(table, QStringLiteral("DocNo = ?"), {second}), 1) << told();
        if (QString::fromLatin1(c.name) == QLatin1String("advance receipt"))
            advanceNo = second;

        // Found again; a stored document can be deleted and printed.
        find(first);
        ASSERT_EQ(shown(f, c.numberId), first) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");

        // Changed and closed: Yes keeps the change.
        const QString kept = note ? QStringLiteral("3") : QStringLiteral("Kept");
        c.change(*this, f, kept);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        const QString keptValue = scalar(QString::fromLatin1(c.changedSql), {first});
        if (note)
            EXPECT_DOUBLE_EQ(keptValue.toDouble(), 30) << told();
        else
            EXPECT_EQ(keptValue, kept) << told();

        // Only looked at: closing asks nothing.
        f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        find(first);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << "a document only loaded holds no changes; " << told();

        // Changed again and closed: No drops it.
        f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        find(first);
        c.change(*this, f, note ? QStringLiteral("5") : QStringLiteral("Dropped"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(scalar(QString::fromLatin1(c.changedSql), {first}), keptValue);

        // Printed to a PDF through the bar.
        f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        find(second);
        const QString pdf = QDir(tempDir()).filePath(QStringLiteral("%1.pdf").arg(second));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty()) << "no PDF written; " << told();
        EXPECT_TRUE(ZQThaiComparable(pages[0]).contains(second)) << s(pages[0]);

        // Undone as the form allows: cancelled with Ctrl+F5, or deleted through the bar.
        find(first);
        ui().Answer(IDYES);
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui().AnswerText(QStringLiteral("YES")); // the warning, typed back
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(table), {first}).toInt(), 1) << told();
            // Shown again, a cancelled document is neither saved again nor deleted.
            find(first);
            EXPECT_EQ(barState(), "NFPXRC");
        } else {
            bar(ZQRecCmd::Delete);
            EXPECT_EQ(count(table, QStringLiteral("DocNo = ?"), {first}), 0) << told();
            EXPECT_EQ(barState(), "NSFPXC");
        }
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        expectBooksSound(c.name);
    }
}

// Credit days on a debit note are whole days: "2.9" typed counts two, and the
// due date is two days on, as on the orders.
TEST_P(SalesNotesDocuments, TheDebitNoteCountsWholeCreditDays)
{
    auto* f = open<ZQNoteForm>(CBILLFrmArDeposit::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, ZQNoteForm::IDC_ARCODE, QStringLiteral("C1"));
    // The form keeps Home for a command of its own: the clerk rubs the days out.
    f->GotoDlgCtrl(ZQNoteForm::IDC_CREDITDAY);
    settle();
    key(Qt::Key_End);
    for (int i = f->GetDlgItemText(ZQNoteForm::IDC_CREDITDAY).size(); i > 0; --i)
        key(Qt::Key_Backspace);
    typeKeys(QStringLiteral("2.9"));
    key(Qt::Key_Tab);
    EXPECT_EQ(f->GetDlgItemText(ZQNoteForm::IDC_CREDITDAY).trimmed(), "2") << told();
    const QDate day = f->GetDlgItemT<CBMergeEdit>(ZQNoteForm::IDC_DOCDATE)->GetDate();
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(ZQNoteForm::IDC_DUEDATE)->GetDate(), day.addDays(2)) << told();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// The tax type of a deposit chosen again, the same as it shows, sets the
// amounts by the tax type's rule again: a tax amount typed by hand gives way
// to the tax the rate gives, and the total, net and balance follow.
TEST_P(SalesNotesDocuments, ADepositsTaxTypeChosenAgainSetsItsAmountsByItsRule)
{
    using D = ZQDepositForm;
    const int mayEditTax = ZQDlgOptions().IsUserEditTax;
    ZQDlgOptions().IsUserEditTax = 1;
    auto* f = open<D>(20202);
    ASSERT_NE(f, nullptr);
    typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QStringLiteral("C1"));
    auto* type = f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE);
    ASSERT_NE(type, nullptr);
    ZQFormDriver::Choose(type, 0);
    settle();
    typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
    const auto amounts = [f] {
        QStringList out;
        for (int id : {int(D::IDC_BEFORETAX), int(D::IDC_TAXAMOUNT), int(D::IDC_TOTAL), int(D::IDC_NET), int(D::IDC_BALANCE)})
            out << f->GetDlgItemText(id).trimmed();
        return out.join(QLatin1Char('|')).toStdString();
    };
    const std::string byRule = amounts();
    typeInto(f, D::IDC_TAXAMOUNT, QStringLiteral("75"));
    ASSERT_NE(amounts(), byRule) << "the tax typed by hand is shown; " << told();
    ZQFormDriver::Choose(type, 0);
    settle();
    EXPECT_EQ(amounts(), byRule) << told();
    ZQDlgOptions().IsUserEditTax = mayEditTax;
    closeWindows();
}

TEST_P(SalesNotesDocuments, TheBarFollowsTheClerksRightsOnEachDocument)
{
    for (const DocCase& c : kDocs) {
        SCOPED_TRACE(c.name);
        // May open and look: nothing to make, change or remove.
        setRights(c.command, true, false, false, false);
        V* f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "FPXC");
        bar(ZQRecCmd::Close);
        // May add, not change or remove.
        setRights(c.command, true, true, false, false);
        f = open<V>(c.command);
        EXPECT_EQ(barState(), "NSFPXC");
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
}

// The pop-ups the forms answer: the function pop-up (command 519, the context
// menu), the information pop-up (command 517, the context menu with Ctrl) and
// the document movement (command 33673); a chosen entry runs its command.
TEST_P(SalesNotesDocuments, ThePopUpsAndTheFormsOwnCommandsRunWhatTheyName)
{
    enum class Via { Command, RightClick, CtrlRightClick };
    const struct {
        const char* name;
        quint32 command;
        Via via;
        quint32 sent; // the command sent, with Via::Command
        int entry;    // the pop-up's entry chosen; -1: no pop-up
        const char* opens;
    } cases[] = {
        {"deposit: money from the function pop-up", 20202, Via::Command, 519, 3, "CLIBDlgReceiveMoney"},
        {"deposit: totals from the information pop-up", 20202, Via::CtrlRightClick, 0, 2, "CBComboPopup"},
        {"deposit: its uses", 20202, Via::Command, 33673, -1, "CMyDlgDocMovement"},
        {"advance: money from the context menu", CBILLFrmEarnestSpecail::kCommand, Via::RightClick, 0, 3, "CLIBDlgReceiveMoney"},
        {"advance: its movement from the information pop-up", CBILLFrmEarnestSpecail::kCommand, Via::Command, 517, 0,
         "CMyDlgDocMovement"},
        {"refund: money paid from the function pop-up", CBILLFrmEarnestSpecailReturn::kCommand, Via::Command, 519, 1,
         "CLIBDlgReceiveMoney"},
        {"credit note: other details from the context menu", CBILLFrmInvCreditNote::kCommand, Via::RightClick, 0, 2,
         "CBILLDlgNoteOther"},
        {"debit note: the voucher lines from the function pop-up", CBILLFrmArDeposit::kCommand, Via::Command, 519, 0,
         "CLIBDlgAccount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        V* f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        if (c.entry >= 0)
            answerPopup(c.entry);
        ui().AnswerModal(IDCANCEL);
        if (c.via == Via::Command)
            frame()->OnCommand(c.sent);
        else
            rightClick(f, c.via == Via::CtrlRightClick ? Qt::ControlModifier : Qt::NoModifier);
        settle();
        EXPECT_EQ(modalsShown().join(QLatin1Char(' ')),
                  (c.entry >= 0 ? QStringLiteral("CBComboPopup ") : QString()) + QLatin1String(c.opens));
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
}

// The customer's refund of an advance prints the customer's card under the
// names its form gives them, and the withholding tax kept with it: its lines,
// their base and the tax in words.
TEST_P(SalesNotesDocuments, TheAdvanceRefundPrintsTheCustomersCardAndItsWithholdingTax)
{
    exec(QStringLiteral("UPDATE ZQAR SET Name2 = 'Chai Trading', BillAddress = '9 River Road', Telephone = '02-111', Fax = '02-222'"
                        " WHERE Code = 'C1'"));
    V* f = open<V>(CBILLFrmEarnestSpecail::kCommand);
    ASSERT_NE(f, nullptr);
    advanceNo = shown(f, ZQAdvanceForm::IDC_DOCNO);
    fillAdvance(*this, f);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQARDepositSpecial"), QStringLiteral("DocNo = ?"), {advanceNo}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    f = open<V>(CBILLFrmEarnestSpecailReturn::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = shown(f, ZQAdvanceForm::IDC_DOCNO);
    fillRefund(*this, f);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQReturnDepSpecial"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    // Tax withheld on the refund, kept by the withholding-tax book.
    exec(QStringLiteral("UPDATE ZQReturnDepSpecial SET SumOfWTax = 3 WHERE DocNo = ?"), {no});
    exec(QStringLiteral("INSERT INTO ZQAPWTaxList (DocNo, SaveFrom, BaseOfTax, WTaxRate, WTaxAmount, LineNumber)"
                        " VALUES (?, 0, 60, 3, 1.8, 0), (?, 0, 40, 3, 1.2, 1)"),
         {no, no});

    const QStringList names{"ARNAME1", "AR_NAME2", "APADDRESS", "APTEL", "APFAX", "BASE_WTAX", "WTAX_AMOUNT_WORD", "WTAX_AMOUNT_WORD_ENG"};
    QString text = QStringLiteral("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("TEXT 0 %1 40 5 f L \"%2:\"\nFIELD 42 %1 200 5 f L %2\n").arg(i * 6).arg(names[i]);
    text += QStringLiteral("TABLE WTAX_TABLE 0 60 6 4 f\n  COLUMN BASEOFTAX 0 30 R\n  COLUMN WTAXAMOUNT 32 30 R\nEND\n");
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("advancerefund.wfm")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write(text.toUtf8());
    own.close();

    f = open<V>(CBILLFrmEarnestSpecailReturn::kCommand);
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(shown(f, ZQAdvanceForm::IDC_DOCNO), no) << told();
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("refund.pdf"));
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty()) << told();
    const QString page = ZQThaiComparable(pages[0]);
    const QStringList values{"Chai", "Chai Trading", "9 River Road", "02-111", "02-222", "100.00",
                             QString::fromUtf8("สามบาทถ้วน"), "Three"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_TRUE(page.contains(ZQThaiComparable(names[i] + QLatin1Char(':') + values[i]))) << s(names[i]) << "\n" << s(pages[0]);
    EXPECT_TRUE(page.contains(QStringLiteral("60.001.80"))) << s(pages[0]);
    EXPECT_TRUE(page.contains(QStringLiteral("40.001.20"))) << s(pages[0]);
    ui().Clear();
    bar(ZQRecCmd::Close);
}

ZQ_INSTANTIATE_DB_TEST(SalesNotesDocuments);

// --- the price list ------------------------------------------------------------------------------

namespace {
using P = CBILLFrmPriceList;
} // namespace

class SalesPriceListWindows : public SalesNotesWindows {
protected:
    // The item shown by its code typed and Enter, as a clerk brings it up.
    void bringUp(P* f, const char* item)
    {
        f->GotoDlgCtrl(P::IDC_ITEM);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        typeKeys(QString::fromLatin1(item));
        key(Qt::Key_Return);
    }
    double level1(const char* unit = "PCS")
    {
        return number(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'PEN' AND UnitCode = ?"), {unit});
    }
};

TEST_P(SalesPriceListWindows, PricesAreKeptThroughTheBarAndTheKeysAndAskedBeforeTheyAreDropped)
{
    P* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    // A tool on one item: clear and save, nothing to find, walk, print or delete.
    EXPECT_EQ(barState(), "NSC");
    bringUp(f, "PEN");
    EXPECT_EQ(shown(f, P::IDC_NAME), "Pen");
    EXPECT_EQ(f->LoadedItem(), "PEN");
    typeCell(f->GridOf(P::QtyPrices), 0, 0, QStringLiteral("PCS"));
    typeCell(f->GridOf(P::QtyPrices), 7, 0, QStringLiteral("12"));
    bar(ZQRecCmd::Save);
    EXPECT_DOUBLE_EQ(level1(), 12) << told();
    EXPECT_EQ(shown(f, P::IDC_ITEM), "") << "a save clears the view for the next item";

    // Brought up again, changed and saved with the key.
    bringUp(f, "PEN");
    ASSERT_EQ(f->GridOf(P::QtyPrices)->GetRecordCount() >= 1, true);
    typeCell(f->GridOf(P::QtyPrices), 7, 0, QStringLiteral("13"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(level1(), 13) << told();

    // Only bringing up an item changes nothing: closing asks nothing.
    bringUp(f, "PEN");
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Log().empty()) << told();

    // A change closed with Yes is kept, with No dropped, Cancel stays.
    for (const auto& [answer, typed, stored] : {std::tuple{IDCANCEL, "14", 13.0}, std::tuple{IDYES, "15", 15.0}, std::tuple{IDNO, "16", 15.0}}) {
        SCOPED_TRACE(typed);
        if (windowCount() == 0) {
            f = open<P>(P::kCommand);
            ASSERT_NE(f, nullptr);
            bringUp(f, "PEN");
        }
        typeCell(f->GridOf(P::QtyPrices), 7, 0, QString::fromLatin1(typed));
        ui().Answer(answer);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        EXPECT_EQ(windowCount(), answer == IDCANCEL ? 1 : 0);
        EXPECT_DOUBLE_EQ(level1(), stored) << told();
    }

    // New clears the view, after the same question.
    f = open<P>(P::kCommand);
    bringUp(f, "PEN");
    typeCell(f->GridOf(P::QtyPrices), 7, 0, QStringLiteral("17"));
    ui().Answer(IDNO);
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(shown(f, P::IDC_ITEM), "");
    EXPECT_EQ(f->GridOf(P::QtyPrices)->GetRecordCount() <= 1, true);
    EXPECT_DOUBLE_EQ(level1(), 15);

    // A clerk who may not change prices cannot save them.
    bar(ZQRecCmd::Close);
    setRights(P::kCommand, true, true, false, false);
    f = open<P>(P::kCommand);
    EXPECT_EQ(barState(), "NC");
    expectBooksSound("after the prices");
}

// As it opens, the form sets the item cards' price levels left unset to 0.0,
// so that every level reads as a number. Where every card has its prices the
// opening writes nothing: before, each opening sent sixteen updates, each
// reading every item card (on a company of 20,000 items sixteen times over,
// under the file's write lock), for a clerk who may only look as well.
TEST_P(SalesPriceListWindows, AnOpeningSetsTheUnsetCardPricesAndWritesNothingWhereEveryCardHasThem)
{
    // A card made without its prices beside the pen, whose first level alone is set.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, ActiveStatus) VALUES ('INK', 'Ink', 'PCS', 1)")), 1);
    const QString unset = QStringLiteral("SELECT COUNT(*) FROM ZQItem WHERE SalePrice1 IS NULL OR SalePrice2 IS NULL OR SalePrice8 IS NULL"
                                         " OR PriceVatOut1 IS NULL OR PriceVatOut8 IS NULL");
    ASSERT_EQ(number(unset), 2);
    ASSERT_NE(open<P>(P::kCommand), nullptr);
    EXPECT_EQ(number(unset), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SalePrice1 FROM ZQItem WHERE Code = 'PEN'")), 10) << "a level set stays";
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT PriceVatOut8 FROM ZQItem WHERE Code = 'INK'")), 0);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    // Opened again by a clerk who may change prices and by one who may only look.
    for (const bool mayChange : {true, false}) {
        SCOPED_TRACE(mayChange);
        setRights(P::kCommand, true, true, mayChange, false);
        const quint64 writes = ZQTableWrites(db(), QStringLiteral("ZQItem"));
        ASSERT_NE(open<P>(P::kCommand), nullptr);
        EXPECT_EQ(ZQTableWrites(db(), QStringLiteral("ZQItem")), writes) << "the opening wrote the item cards";
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
    expectBooksSound("after the openings");
}

// The opening finds the cards with a price level unset by their index even
// where SQLite's statistics were taken while the cards lacked their prices (a
// company whose items came in without prices, then had them set): before, it
// weighed the index as holding every card and read every card at each opening
// (20,000 at a busy company). PostgreSQL chooses by the rows it finds and reads
// a table of a few cards whole, so there the plan is not asked for.
TEST_P(SalesPriceListWindows, AnOpeningFindsTheUnsetCardsByTheirIndexWhateverTheStatistics)
{
    for (int n = 0; n < 40; ++n)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, ActiveStatus) VALUES (?, 'Ink', 'PCS', 1)"),
                               {QStringLiteral("INK%1").arg(n, 2, 10, QLatin1Char('0'))}),
                  1);
    ASSERT_GE(db().Execute(QStringLiteral("ANALYZE ZQItem")), 0) << db().GetLastError().toStdString();
    // The first opening gives every card its prices; the statistics stay as they were.
    ASSERT_NE(open<P>(P::kCommand), nullptr);
    bar(ZQRecCmd::Close);
    ASSERT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQItem WHERE SalePrice3 IS NULL OR PriceVatOut8 IS NULL")), 0);
    ZQLogStatements(db(), true);
    ASSERT_NE(open<P>(P::kCommand), nullptr);
    QStringList reads;
    for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
        if (s.sql.contains(QLatin1String("FROM ZQItem WHERE SalePrice1 IS NULL")))
            reads << s.sql;
    ZQLogStatements(db(), false);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    ASSERT_EQ(reads.size(), 1) << "the cards with a level unset are looked for once";
    if (!isPg()) {
        CQRowset plan(db());
        ASSERT_TRUE(plan.Open(QStringLiteral("EXPLAIN QUERY PLAN ") + reads[0], QVariantList{})) << db().GetLastError().toStdString();
        QStringList steps;
        for (; !plan.IsEOF(); plan.FetchRow())
            steps << plan.GetFieldValue(4);
        EXPECT_TRUE(steps.join(QLatin1Char(' ')).contains(QLatin1String("IX_ZQItem_PriceUnset"))) << steps.join(QLatin1String("; ")).toStdString();
    }
    expectBooksSound("after the openings");
}

ZQ_INSTANTIATE_DB_TEST(SalesPriceListWindows);

// --- the promotions ------------------------------------------------------------------------------

namespace {
using M = CBillFrmPromotion;
} // namespace

class SalesPromotionWindows : public SalesNotesWindows {
protected:
    // A promotion of free goods: buy one to ninety-nine pens, get one free.
    void keyPromotion(M* f, const char* code, const char* remark)
    {
        typeInto(f, M::IDC_CODE, QString::fromLatin1(code));
        typeInto(f, M::IDC_REMARK, QString::fromLatin1(remark));
        CBInputListWnd* g = f->Grid(0);
        typeCell(g, 0, 0, QStringLiteral("PEN"));
        typeCell(g, 5, 0, QStringLiteral("PEN"));
        typeCell(g, 7, 0, QStringLiteral("1"));
    }
    QString remark(const char* code) { return scalar(QStringLiteral("SELECT MyDescription FROM zqpromotion WHERE Code = ?"), {code}); }
};

TEST_P(SalesPromotionWindows, PromotionsAreKeptFoundChangedAndRemovedThroughTheWindow)
{
    M* f = open<M>(33035);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    keyPromotion(f, "PM-1", "Pens");
    bar(ZQRecCmd::Save);
    ASSERT_EQ(remark("PM-1"), "Pens") << told();
    EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = 'PM-1' AND ItemCode = 'PEN' AND FOCQty = 1")), 1);
    keyPromotion(f, "PM-2", "More pens");
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(remark("PM-2"), "More pens") << told();

    find(QStringLiteral("PM-1"));
    ASSERT_EQ(shown(f, M::IDC_CODE), "PM-1") << told();
    EXPECT_EQ(barState(), "NSDFPXC") << "a promotion has no printed form";
    EXPECT_EQ(f->Grid(0)->GetData(0, 0), "PEN");

    typeInto(f, M::IDC_REMARK, QStringLiteral("Pens for schools"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(remark("PM-1"), "Pens for schools") << told();

    f = open<M>(33035);
    find(QStringLiteral("PM-1"));
    typeInto(f, M::IDC_REMARK, QStringLiteral("Typed over"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(remark("PM-1"), "Pens for schools");

    // Removed through the bar after the form's own question.
    f = open<M>(33035);
    find(QStringLiteral("PM-2"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("zqpromotion"), QStringLiteral("Code = 'PM-2'")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = 'PM-2'")), 0);
    EXPECT_EQ(barState(), "NSFPXC");
    bar(ZQRecCmd::Close);

    setRights(33035, true, false, true, false);
    f = open<M>(33035);
    EXPECT_EQ(barState(), "FPXC");
    find(QStringLiteral("PM-1"));
    EXPECT_EQ(barState(), "SFPXC");
}

ZQ_INSTANTIATE_DB_TEST(SalesPromotionWindows);

// --- the approval lists ----------------------------------------------------------------------------

class SalesApprovalWindows : public SalesNotesWindows {};

TEST_P(SalesApprovalWindows, TickedDocumentsAreApprovedWithTheKeysAndTheButtons)
{
    const struct {
        const char* name;
        quint32 command;
        bool keys; // F5 and F11, else the buttons
        const char* okKey;
        const char* approvedSql;
    } lists[] = {{"sales orders", 20056, true, "APPROVE_SALESORDER_OK",
                  "SELECT COUNT(*) FROM ZQSaleOrder s JOIN ZQSaleOrderSub l ON l.DocNo = s.DocNo"
                  " WHERE s.HoldingStatus = 0 AND s.IsConfirm = 1 AND l.HoldingStatus = 0 AND s.ApproveCode = ?"},
                 {"quotations", 20200, false, "APPROVE_QUOTATION_OK",
                  "SELECT COUNT(*) FROM ZQQuotation WHERE IsConfirm = 1 AND ConfirmCode = ?"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        auto* f = open<CBILLApproveList>(l.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "C") << "a list: nothing to make, keep or walk";
        auto run = [&] { l.keys ? key(Qt::Key_F5) : click(f, CBILLApproveList::IDC_RUN); };
        auto approve = [&] { l.keys ? key(Qt::Key_F11) : click(f, CBILLApproveList::IDC_APPROVE); };
        run();
        ASSERT_EQ(f->List()->rowCount(), 2) << told();
        // Nothing ticked: nothing approved.
        approve();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("NOT_PARTICULAR")));
        EXPECT_EQ(number(QString::fromLatin1(l.approvedSql), {clerk()}), 0);
        // Every row ticked with Select All, approved.
        click(f, CBILLApproveList::IDC_SELECT_ALL);
        approve();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QString::fromLatin1(l.okKey))) << told();
        EXPECT_EQ(number(QString::fromLatin1(l.approvedSql), {clerk()}), 2);
        EXPECT_EQ(f->List()->rowCount(), 0);
        run();
        EXPECT_EQ(f->List()->rowCount(), 0) << "approved documents leave the list";
        // Nothing typed that closing could drop.
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();
    }
    expectBooksSound("after the approvals");
}

// Of the documents ticked, one was cancelled by another user meanwhile: the
// others are approved, and the clerk is told which one was not and why.
TEST_P(SalesApprovalWindows, AnApprovalThatPartlyFailsNamesTheDocumentsLeftAndWhy)
{
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        const char* okKey;
    } lists[] = {{"sales orders", 20056, "ZQSaleOrder", "APPROVE_SALESORDER_OK"},
                 {"quotations", 20200, "ZQQuotation", "APPROVE_QUOTATION_OK"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        auto* f = open<CBILLApproveList>(l.command);
        ASSERT_NE(f, nullptr);
        key(Qt::Key_F5);
        ASSERT_EQ(f->List()->rowCount(), 2) << told();
        const QString first = f->List()->item(0, 1)->text(), second = f->List()->item(1, 1)->text();
        click(f, CBILLApproveList::IDC_SELECT_ALL);
        exec(QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE DocNo = ?").arg(QLatin1String(l.table)), {second});
        ui().Clear();
        key(Qt::Key_F11);
        const QString message = ui().LastMessage();
        EXPECT_TRUE(message.startsWith(ZQRes(QString::fromLatin1(l.okKey)))) << message.toStdString();
        EXPECT_TRUE(message.contains(second + QStringLiteral(" : ") + ZQRes(QStringLiteral("APPROVE_DOC_CANCELLED")))) << message.toStdString();
        EXPECT_FALSE(message.contains(first)) << message.toStdString();
        EXPECT_EQ(count(QString::fromLatin1(l.table), QStringLiteral("DocNo = ? AND IsConfirm = 1"), {first}), 1);
        EXPECT_EQ(count(QString::fromLatin1(l.table), QStringLiteral("DocNo = ? AND IsConfirm = 1"), {second}), 0);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
    expectBooksSound("after a partly failed approval");
}

ZQ_INSTANTIATE_DB_TEST(SalesApprovalWindows);
