// The quotation as a clerk makes it: the header keyed, the lines typed and
// priced from the price list, the save; reopened and edited; approved and
// taken by a sales order, whose lines leave the quotation its remainder;
// deleted and cancelled; and the quotations that expired offered to cancel.

#include "CBComboPopup.h"
#include "CBILLDlgUpdateQuotation.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CLIBDlgCheckPrice.h"
#include "CLIBDlgDiscount.h"
#include "CMyDlgShowBalance.h"
#include "ZQDialogOptions.h"
#include "CSelectBillFormDlg.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQLocalDb.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTreeWidget>


namespace {

using Q = CBILLFrmSubmitPrice;
using SO = CBILLFrmSaleOrder;

// Drives the quotation form the way the program does. SetUp fills the database and the global
// options, then builds the form; the helpers key and save through it, read the stored rows back by
// SQL, and the tests compare the two. Dialogs run inside the call that opens them, so a test
// queues its answer in ZQScriptedUi first and checks the log afterwards. The expected sums rest on
// two facts: the pen bears 7% VAT and the book is exempt.
class QuotationTest : public SalesFixture {
protected:
    void SetUp() override
    {
        // A fatal failure or a skip in the base SetUp ends only that function, so the state is
        // asked here before the database is touched.
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        // Stock at a past date (the orders' check) is answered by the program itself.
        ZQSetStockInProcess(true);
        ZQApp().ZQOption[8] = 1; // may confirm
        // If this fails SetUp returns with quote still null. GoogleTest then leaves out the test
        // body but still runs TearDown, where resetting a null pointer does nothing.
        ASSERT_TRUE(AddPickerSettings(db(), "QuotationTransConfig", "ZQQuotation", {"DocNo"}));
        exec("INSERT INTO ZQSale (Code, Name, UserGroup) VALUES ('CLERK', 'Clerk', 'NORTH')");
        // Pens cost 10 each, 9 from ten up; books 50.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, TaxType, SaleType, TransportType, StartDate, StopDate,"
             " SalePrice1) VALUES ('PEN', 'PCS', 0, 9.99, 0, 1, 0, '2026/01/01', '2026/12/31', 10),"
             " ('PEN', 'PCS', 10, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 9),"
             " ('BOOK', 'PCS', 0, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 50)");
        // Built last, so the options, the salesperson and the price list are in place before
        // InitialUpdate runs.
        quote = std::make_unique<Q>();
        quote->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the fixture it was working on. The options after it are global to
        // the program and would carry over into the next test if left set.
        quote.reset();
        ZQApp().ZQOption[8] = 0;
        ZQSetStockInProcess(false);
        SalesFixture::TearDown();
    }

    // A new quotation on credit as the clerk keys it: number, a date in March, the customer.
    void keyQuote(const QString& no)
    {
        // OnRecNew starts each quotation from a cleared form, so one test can key several in a
        // row. The date is in the Buddhist calendar: 2569 less 543 is 2026, which falls inside the
        // 2026 validity of the price rows.
        quote->OnRecNew();
        quote->SetDlgItemText(Q::IDC_DOCNO, no);
        quote->GetDlgItemT<CBMergeEdit>(Q::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        quote->GetDlgItemT<CBMergeEdit>(Q::IDC_QUOTYPE)->SetComboData(1);
        // The code is typed rather than set, since typing is what brings in the customer's name
        // and credit days. The lines come after it, so callers add them once this has returned.
        typeFieldOn(*quote, Q::IDC_ARCODE, QStringLiteral("C1"));
    }
    void typeLine(int row, const QString& item, const QString& qty)
    {
        // The item goes in before the quantity: it brings the unit, and the quantity then picks
        // the price break. 12 pens fall in the row from 10 up and cost 9 each, 108.00 in all.
        typeCellOn(quote->Grid(), Q::ColItem, row, item);
        typeCellOn(quote->Grid(), Q::ColQty, row, qty);
    }
    QString gridRow(int row)
    {
        // Gives item, unit, quantity, price, discount and amount as the grid shows them. An empty
        // discount leaves two bars together, as in "PEN|PCS|12.00|9.00||108.00".
        CBInputListWnd* g = quote->Grid();
        return QStringList{g->GetData(Q::ColItem, row), g->GetData(Q::ColUnit, row), g->GetData(Q::ColQty, row),
                           g->GetData(Q::ColPrice, row), g->GetData(Q::ColDiscount, row), g->GetData(Q::ColAmount, row)}
            .join(QLatin1Char('|'));
    }
    // The quotation's lines as stored: "item qty left price amount".
    QStringList storedLines(const QString& no)
    {
        QStringList out;
        // Reads the lines with TransState 0 in line order, so the expected list must follow the
        // order of the grid. RemainQty is what orders may still take; it equals Qty until an order
        // is saved.
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT ItemCode, Qty, RemainQty, Price, Amount, IsCancel FROM ZQQuotationSub WHERE DocNo = ?"
                                    " AND TransState = 0 ORDER BY LineNumber"),
                     {no}))
            return {QStringLiteral("cannot read")};
        // Open already stands on the first row, so FetchRow comes at the end of each turn. Fields
        // are numbered from 1 in the order of the SELECT. The cancelled mark carries its own
        // leading space, so an ordinary line ends right after its amount.
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3 %4 %5%6")
                       .arg(rs.GetFieldValue(1))
                       .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(4), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(5), 0, 'f', 2)
                       .arg(rs.GetFieldValueInt(6) == 1 ? QStringLiteral(" cancelled") : QString());
        return out;
    }
    // The rows of a query, each as its values joined by "|".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(&db());
        // A query that fails gives a text no expected list contains, so the comparison in the test
        // fails and shows it, where an empty list could pass for "no rows".
        if (!rs.Open(sql))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList values;
            // GetColumnCount counts slot 0 as well, so the values run from 1 to one below it: two
            // selected columns give a count of 3 and the fields 1 and 2.
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                values << rs.GetFieldValue(c);
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    QString header(const QString& no, const char* columns)
    {
        // The columns argument is pasted into the SQL as it stands, so it may be an expression
        // joining several columns with '|' into one value. Only the number is bound as a
        // parameter.
        return scalar(QStringLiteral("SELECT %1 FROM ZQQuotation WHERE DocNo = ?").arg(QLatin1String(columns)), {no});
    }
    // A saved quotation of 12 pens and 4 books, accepted by the customer.
    void makeQuote(ZQScriptedUi& ui, const QString& no)
    {
        // The sums other tests build on: 12 pens at 9 are 108.00 with VAT of 7.56, 4 books at 50
        // are 200.00 exempt, net 315.56. ASSERT_EQ leaves only this helper, not the test that
        // called it.
        keyQuote(no);
        typeLine(0, "PEN", "12");
        typeLine(1, "BOOK", "4");
        ASSERT_EQ(quote->RecSave(), 1) << told(ui);
    }
    // A quotation row as another clerk left it, with an expiry date and the customer's answer.
    void storedQuote(const char* no, const char* expires, int answer)
    {
        // Written by SQL and not through the form, so that a past expiry date and any answer can
        // be given: 0 not answered, 1 accepted, 2 refused. An empty date stands for no expiry.
        exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, TaxType, ExpireDate, AssertStatus, IsConfirm, IsCancel, BillStatus,"
             " IsCompleteSave) VALUES (?, '2026/01/05', 'C1', 0, ?, ?, 0, 0, 0, 1)",
             {no, expires, answer});
        // One line with its whole quantity still open: 2 pens at 10, 20 in all. The sweep for
        // expired quotations must mark this row together with its header.
        exec("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, UnitCode, Qty, RemainQty, Price, Amount, LineNumber,"
             " TransState, IsCancel) VALUES (?, '2026/01/05', 'C1', 'PEN', 'PCS', 2, 2, 10, 20, 0, 0, 0)",
             {no});
    }

    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // sendEvent delivers the key at once and does not take the event over, so it can live on
        // the stack. Any dialog the key opens has closed again when this returns, so its answer
        // must be queued beforehand.
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(quote.get(), &press);
    }
    static QStringList modalsShown(const ZQScriptedUi& ui)
    {
        // Gives the dialogs in the order they opened. The log grows through the whole test, so a
        // test that wants only the latest ones calls Clear first, and queues its answers after
        // that.
        QStringList out;
        for (const auto& s : ui.Log())
            if (s.kind == QLatin1String("modal"))
                out << s.text;
        return out;
    }
    // The loaded quotation printed on its document form into a PDF file; its pages' text.
    QStringList printToPdf(ZQScriptedUi& ui, const QString& name)
    {
        // The answer to the print dialog is queued before the command that opens it: it ticks the
        // document form and has the buttons brought up to date. A quotation must be loaded
        // already. A refused command gives no pages, which the callers' page count catches.
        const QString file = QDir(tempDir()).filePath(name);
        ZQAnswerPrintToPdfFile(ui, file, [](CSelectBillFormDlg& dlg) {
            dlg.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, true);
            dlg.UpdateButtons();
        });
        if (!quote->OnCommand(Q::CMD_PRINT))
            return {};
        return ZQPdfPages(file);
    }
    // A date as the clerk types it: day, month and the Buddhist year.
    static QString typedDate(const QDate& d)
    {
        // Day and month are padded to two digits and 543 is added to the year: 5 April 2026
        // becomes "05/04/2569".
        return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543);
    }

    // Owned by the fixture. A test may put a new form in its place; make_unique builds the new one
    // before the old one is destroyed.
    std::unique_ptr<Q> quote;
};

// Follows one quotation through its whole life, comparing the grid with the stored rows after each
// save. It also fixes the arithmetic of price breaks, line discounts and exempt goods that the
// later tests rely on.
TEST_P(QuotationTest, QuotationSavedReopenedEditedAndDeleted)
{
    ZQScriptedUi ui;
    keyQuote("QT0001");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_ARNAME), "C1");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_CREDITDAY), "30") << "the customer's credit days";
    typeLine(0, "pen", "5");
    EXPECT_EQ(gridRow(0), "PEN|PCS|5.00|10.00||50.00") << "upper-cased and priced from the price list";
    // Typing the quantity again looks the price up again: 5 was in the row up to 9.99 at 10, 12 is
    // in the row from 10 at 9.
    typeCellOn(quote->Grid(), Q::ColQty, 0, "12");
    EXPECT_EQ(gridRow(0), "PEN|PCS|12.00|9.00||108.00") << "twelve fall in the next quantity break";
    typeLine(1, "BOOK", "4");
    // The discount is taken off the line itself: 4 times 50 is 200, less 10% is 180.
    typeCellOn(quote->Grid(), Q::ColDiscount, 1, "10%");
    EXPECT_EQ(gridRow(1), "BOOK|PCS|4.00|50.00|10%|180.00");
    // A full stop as the item makes a text line. It has no quantity and no price, yet the save
    // accepts it, and its text is held in the shadow column of the row.
    typeCellOn(quote->Grid(), Q::ColItem, 2, ".");
    quote->Grid()->SetShadowData(QStringLiteral("Delivery in two weeks"), Q::ShDesc, 2);
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_SUMITEM), "108.00") << "the book is exempt and counted apart";
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_EXEMPT), "180.00");
    // 7% of the 108.00 for the pens alone. The net is 108.00 + 7.56 + 180.00 = 295.56.
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TAXAMOUNT), "7.56");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "295.56");
    ASSERT_EQ(quote->RecSave(), 1) << told(ui);

    EXPECT_EQ(storedLines("QT0001"),
              (QStringList{"PEN 12.00 12.00 9.00 108.00", "BOOK 4.00 4.00 50.00 180.00", ". 0.00 0.00 0.00 0.00"}));
    // The clerk and the group NORTH were never keyed: the form fills them in, the group matching
    // the ZQSale row from SetUp. The zeros say not confirmed, not cancelled and not used up; the 1
    // is the customer's acceptance.
    EXPECT_EQ(header("QT0001", "ArCode || '|' || SaleCode || '|' || UserGroup || '|' || AssertStatus || '|' || IsConfirm"
                               " || '|' || IsCancel || '|' || BillStatus || '|' || CreatorCode"),
              "C1|CLERK|NORTH|1|0|0|0|CLERK");
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQQuotation WHERE DocNo = 'QT0001'"), 295.56);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQQuotationSub WHERE DocNo = 'QT0001' AND LineNumber = 2"), "Delivery in two weeks");
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'QT0001'"), 1);

    // Reopened, it shows what was saved; edited, the lines are rewritten.
    ASSERT_EQ(quote->LoadRecord("QT0001"), 1);
    EXPECT_EQ(gridRow(0), "PEN|PCS|12.00|9.00||108.00");
    EXPECT_EQ(gridRow(1), "BOOK|PCS|4.00|50.00|10%|180.00");
    EXPECT_EQ(quote->Grid()->GetData(Q::ColName, 2), "Delivery in two weeks") << "a text line shows its description";
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "295.56");
    typeCellOn(quote->Grid(), Q::ColQty, 0, "8");
    EXPECT_EQ(gridRow(0), "PEN|PCS|8.00|10.00||80.00") << "back below the break";
    ASSERT_EQ(quote->RecSave(), 1) << told(ui);
    // The open quantity follows the edit, 12 to 8, since no order has taken anything. Exactly
    // three lines must remain: lines added beside the old ones would show up here.
    EXPECT_EQ(storedLines("QT0001"),
              (QStringList{"PEN 8.00 8.00 10.00 80.00", "BOOK 4.00 4.00 50.00 180.00", ". 0.00 0.00 0.00 0.00"}));
    EXPECT_EQ(count("ZQQuotation", "DocNo = 'QT0001'"), 1);

    // Deleted: its rows go.
    ASSERT_EQ(quote->LoadRecord("QT0001"), 1);
    // The delete asks for confirmation, so the Yes has to be waiting before RecDelete is called.
    ui.Answer(IDYES);
    ASSERT_EQ(quote->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQQuotation", "DocNo = 'QT0001'"), 0);
    EXPECT_EQ(count("ZQQuotationSub", "DocNo = 'QT0001'"), 0);
}

TEST_P(QuotationTest, SaveRefusesWhatCannotBeSaved)
{
    ZQScriptedUi ui;
    // Each case keys a fresh quotation and spoils one thing, so the message it expects can only
    // come from that. The lambda prepares the form, and the text after it is the resource key of
    // the refusal.
    expectSavesRefused(ui, *quote, {
        {"no number", [&] { keyQuote("QT0010"); quote->SetDlgItemText(Q::IDC_DOCNO, QString()); typeLine(0, "PEN", "1"); },
         "CANNOT_SAVE_NOTDOCNO"},
        {"no customer", [&] { keyQuote("QT0011"); quote->SetDlgItemText(Q::IDC_ARCODE, QString()); typeLine(0, "PEN", "1"); },
         "CANNOT_SAVE_NOTARCODE"},
        {"no lines", [&] { keyQuote("QT0012"); }, "CANNOT_SAVE_NOTITEM"},
        {"a line without a quantity",
         [&] {
             keyQuote("QT0013");
             typeLine(0, "PEN", "1");
             // SetData writes the cell without the recalculation that typing starts. A bad value
             // can so reach the save on its own, with the rest of the line left as it was.
             quote->Grid()->SetData(QStringLiteral("0"), Q::ColQty, 0);
         },
         "QTY_ZERO_LIST"},
        {"a priced line without an amount",
         [&] {
             keyQuote("QT0014");
             typeLine(0, "PEN", "1");
             // The goods total still says 10.00, so it no longer matches the lines either. The
             // message expected shows that the zero amount is reported ahead of that mismatch.
             quote->Grid()->SetData(QStringLiteral("0"), Q::ColAmount, 0);
         },
         "CHECK_AMOUNT_ZERO"},
        {"goods value not the lines'",
         [&] {
             keyQuote("QT0015");
             typeLine(0, "PEN", "1");
             // One pen makes a goods total of 10.00. The line now claims 20.00 while the total
             // stays, which is the disagreement the save has to notice.
             quote->Grid()->SetData(QStringLiteral("20.00"), Q::ColAmount, 0);
         },
         "CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT"},
    });
    // Checked once after all the cases: a refusal that had already written a header would be
    // counted here.
    EXPECT_EQ(count("ZQQuotation"), 0);
}

// Follows RemainQty and BillStatus as orders take from a quotation and give back. Open pens go 12,
// 7, 0 and 7 again; BillStatus is 1 only while nothing is left open on any line.
TEST_P(QuotationTest, ApprovedQuotationTakenByTwoOrdersIsRecountedAndGivenBack)
{
    ZQScriptedUi ui;
    makeQuote(ui, "QT0002");
    ASSERT_EQ(quote->LoadRecord("QT0002"), 1);
    // The confirmation is a typed word, not a button, so it is answered with AnswerText.
    ui.AnswerText("YES");
    ASSERT_TRUE(quote->OnCommand(Q::CMD_CONFIRM));
    EXPECT_EQ(header("QT0002", "IsConfirm"), "1") << told(ui);

    // An approved quotation is neither changed nor deleted.
    ASSERT_EQ(quote->LoadRecord("QT0002"), 1);
    // Cleared before each attempt, so that LastMessage is the refusal of this very call and not an
    // earlier text.
    ui.Clear();
    EXPECT_EQ(quote->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCONFIRM"));
    ui.Clear();
    EXPECT_EQ(quote->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM"));

    // The first order takes 5 pens and every book; the second the other 7 pens.
    auto order = std::make_unique<SO>();
    order->InitialUpdate();
    // Keys an order for the same customer, brings in the quotation's open lines and sets the pens
    // on the first row. Other lines keep the quantity they came with, which is how the first order
    // takes all 4 books.
    const auto takeOrder = [&](const QString& no, const QString& pens) {
        order->OnRecNew();
        order->SetDlgItemText(SO::IDC_DOCNO, no);
        order->GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->SetData(QStringLiteral("17/03/2569"));
        order->GetDlgItemT<CBMergeEdit>(SO::IDC_ORDERKIND)->SetComboData(1);
        typeFieldOn(*order, SO::IDC_ARCODE, QStringLiteral("C1"));
        // ImportQuotations opens the picker itself, so the choice is queued just before it.
        AnswerPicker(ui, {"QT0002"});
        order->ImportQuotations();
        ASSERT_GE(order->Grid()->GetRecordCount(), 1) << told(ui);
        typeCellOn(order->Grid(), SO::ColQty, 0, pens);
        ASSERT_EQ(order->RecSave(), 1) << told(ui);
    };
    takeOrder("SO0001", "5");
    // 12 less 5 leaves 7 pens, and 4 less 4 leaves no books. Quantity and amount of the
    // quotation's lines stay as agreed; only the remainder moves.
    EXPECT_EQ(storedLines("QT0002"), (QStringList{"PEN 12.00 7.00 9.00 108.00", "BOOK 4.00 0.00 50.00 200.00"}));
    EXPECT_EQ(header("QT0002", "BillStatus"), "0");
    takeOrder("SO0002", "7");
    EXPECT_EQ(storedLines("QT0002"), (QStringList{"PEN 12.00 0.00 9.00 108.00", "BOOK 4.00 0.00 50.00 200.00"}));
    EXPECT_EQ(header("QT0002", "BillStatus"), "1") << "every line taken";

    // Deleting the second order gives its pens back.
    ASSERT_EQ(order->LoadRecord("SO0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(order->RecDelete(), 1) << told(ui);
    // The 7 pens come back, 0 + 7, while the 5 pens and 4 books of the first order stay taken.
    // BillStatus has to fall back to 0 with them, or the pens could not be told from a used-up
    // quotation.
    EXPECT_EQ(storedLines("QT0002"), (QStringList{"PEN 12.00 7.00 9.00 108.00", "BOOK 4.00 0.00 50.00 200.00"}));
    EXPECT_EQ(header("QT0002", "BillStatus"), "0");

    // Taken by a current order, the quotation cannot be cancelled away: it is approved.
    ASSERT_EQ(quote->LoadRecord("QT0002"), 1);
    ui.Clear();
    // OnCommand returns true even though the cancel is refused: it tells that the command was
    // handled. The refusal is read from the message and from the unchanged row.
    ASSERT_TRUE(quote->OnCommand(Q::CMD_CANCEL));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    EXPECT_EQ(header("QT0002", "IsCancel"), "0");
}

TEST_P(QuotationTest, CancelledQuotationKeepsItsRemainderAndIsNotSavedAgain)
{
    ZQScriptedUi ui;
    makeQuote(ui, "QT0003");
    ASSERT_EQ(quote->LoadRecord("QT0003"), 1);
    ui.AnswerText("YES");
    ASSERT_TRUE(quote->OnCommand(Q::CMD_CANCEL));
    EXPECT_EQ(header("QT0003", "IsCancel || '|' || BillStatus"), "1|0") << told(ui);
    // Cancelling marks each line but leaves its open quantity alone, so 12 and 4 are still there.
    // BillStatus stays 0 because nothing was taken.
    EXPECT_EQ(storedLines("QT0003"),
              (QStringList{"PEN 12.00 12.00 9.00 108.00 cancelled", "BOOK 4.00 4.00 50.00 200.00 cancelled"}));
    ASSERT_EQ(quote->LoadRecord("QT0003"), 1);
    ui.Clear();
    EXPECT_EQ(quote->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCANCEL"));
    ui.Clear();
    EXPECT_EQ(quote->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCANCEL"));
}

TEST_P(QuotationTest, ExpiredQuotationsAreOfferedAndCancelledOnce)
{
    ZQScriptedUi ui;
    // Dates are stored as yyyy/MM/dd, which sorts as text in the order of the calendar. The day is
    // read once, so the list and the cut-off below agree.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
    storedQuote("QX1", "2026/01/31", 0);                   // expired, not answered
    storedQuote("QX2", today.toLatin1().constData(), 2);    // expires today, refused
    storedQuote("QX3", "2026/01/31", 1);                   // accepted: never expires
    storedQuote("QX4", "", 0);                             // no expiry date
    storedQuote("QX5", tomorrow.toLatin1().constData(), 0); // not yet
    // The cut-off day itself counts as expired, which brings in QX2, and a refused quotation is
    // offered like an unanswered one. QX4 needs an exclusion of its own, since an empty text sorts
    // before any date.
    EXPECT_EQ(Q::ExpiredQuotations(db(), today), (QStringList{"QX1", "QX2"}));

    // A user who may not cancel documents is not asked.
    ZQApp().ZQOption[14] = 0;
    // Without the right the sweep returns 0 before it shows anything; the empty message list
    // proves the question was not asked.
    EXPECT_EQ(quote->CancelExpiredQuotations(), 0);
    EXPECT_TRUE(ui.Messages().isEmpty()) << told(ui);
    ZQApp().ZQOption[14] = 1;
    // Answered No, nothing is cancelled; answered Yes, the ones picked are.
    ui.Answer(IDNO);
    EXPECT_EQ(quote->CancelExpiredQuotations(), 0);
    EXPECT_EQ(count("ZQQuotation", "IsCancel = 1"), 0);
    // Two answers in the order they are used: Yes to the question, then the picker. The number
    // returned is what was cancelled, not what was offered.
    ui.Answer(IDYES);
    AnswerPicker(ui, {"QX1"});
    EXPECT_EQ(quote->CancelExpiredQuotations(), 1) << told(ui);
    EXPECT_EQ(header("QX1", "IsCancel"), "1");
    EXPECT_EQ(count("ZQQuotationSub", "DocNo = 'QX1' AND IsCancel = 1"), 1) << "with its lines";
    EXPECT_EQ(header("QX2", "IsCancel"), "0") << "not picked";

    // Run again over the same list, the sweep changes nothing more.
    int cancelled = -1;
    // CancelQuotations tests each number again and does not rely on the list it is given: QX1 is
    // cancelled already, QX3 accepted, QX4 without a date, QX5 not due. It still returns true, and
    // the count starting at -1 shows that the 0 was really written.
    ASSERT_TRUE(Q::CancelQuotations(db(), {"QX1", "QX3", "QX4", "QX5"}, today, &cancelled));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(rows("SELECT DocNo, IsCancel FROM ZQQuotation ORDER BY DocNo"),
              (QStringList{"QX1|1", "QX2|0", "QX3|0", "QX4|0", "QX5|0"}));
    ASSERT_TRUE(Q::CancelQuotations(db(), {"QX2"}, today, &cancelled));
    EXPECT_EQ(cancelled, 1) << "expiring on the cut-off date";
    EXPECT_TRUE(Q::ExpiredQuotations(db(), today).isEmpty());
}

TEST_P(QuotationTest, ExpiredQuotationRevivedByALaterExpiryDateIsNoLongerOffered)
{
    ZQScriptedUi ui;
    makeQuote(ui, "QR1");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // Time passes: the quotation's expiry date is behind us.
    exec("UPDATE ZQQuotation SET ExpireDate = '2026/03/31', AssertStatus = 0 WHERE DocNo = 'QR1'");
    // The answer had to be set back to 0 along with the date: makeQuote saves the quotation as
    // accepted, and accepted ones are not offered.
    EXPECT_EQ(Q::ExpiredQuotations(db(), today), QStringList{"QR1"});
    // The clerk gives the customer another month.
    ASSERT_EQ(quote->LoadRecord("QR1"), 1);
    const QDate later = QDate::currentDate().addDays(30);
    typeFieldOn(*quote, Q::IDC_EXPIREDATE, typedDate(later));
    ASSERT_EQ(quote->RecSave(), 1) << told(ui);
    // Typed with the Buddhist year, stored with the Gregorian one.
    EXPECT_EQ(header("QR1", "ExpireDate || '|' || IsCancel"), later.toString(QStringLiteral("yyyy/MM/dd")) + "|0");
    EXPECT_TRUE(Q::ExpiredQuotations(db(), today).isEmpty());
    ui.Clear();
    EXPECT_EQ(quote->CancelExpiredQuotations(), 0);
    EXPECT_TRUE(ui.Messages().isEmpty()) << "nothing to offer: " << told(ui);
    EXPECT_EQ(storedLines("QR1"), (QStringList{"PEN 12.00 12.00 9.00 108.00", "BOOK 4.00 4.00 50.00 200.00"}));
}

// The price check, the sales history and the bill discount open showing the
// line's item, the customer and the goods amount, as they do from an order.
TEST_P(QuotationTest, TheLineAndBillDialogsOpenFilledIn)
{
    ZQScriptedUi ui;
    keyQuote("QD1");
    typeLine(0, "PEN", "12");
    // The keys work on the selected line, so the pen is selected before any of them is sent.
    quote->Grid()->Select(Q::ColItem, 0);
    QString priceTitle, historyTitle, goodsShown;
    // Each answer reads what it needs while the dialog is open and then cancels it. The captured
    // strings are filled by the time key returns.
    ui.AnswerModal([&priceTitle](QDialog* d) {
        priceTitle = d->windowTitle();
        return int(IDCANCEL);
    });
    key(Qt::Key_F1, Qt::ControlModifier);
    ui.AnswerModal([&historyTitle](QDialog* d) {
        historyTitle = d->windowTitle();
        return int(IDCANCEL);
    });
    key(Qt::Key_F3, Qt::ShiftModifier);
    ui.AnswerModal([&goodsShown](QDialog* d) {
        // The cast holds only because answers are used in the order queued and the discount dialog
        // is the third to open. The list of dialogs checked below confirms that order.
        goodsShown = static_cast<CLIBDlgDiscount*>(d)->m_AmountEdit->GetData();
        return int(IDCANCEL);
    });
    quote->OnCommand(Q::CMD_DISCOUNT);
    EXPECT_EQ(modalsShown(ui), (QStringList{"CLIBDlgCheckPrice", "CBILLDlgSaleHistory", "CLIBDlgDiscount"})) << told(ui);
    EXPECT_TRUE(priceTitle.contains("PEN")) << priceTitle.toStdString();
    EXPECT_TRUE(historyTitle.contains("C1")) << historyTitle.toStdString();
    EXPECT_DOUBLE_EQ(MoneyValue(goodsShown, 2), 108) << goodsShown.toStdString();
    // Cancelled, they leave the line and the bill as they were.
    EXPECT_EQ(gridRow(0), "PEN|PCS|12.00|9.00||108.00");
}

TEST_P(QuotationTest, KeysAndPopupsRunTheLineAndBillTools)
{
    ZQScriptedUi ui;
    keyQuote("QK1");
    typeLine(0, "PEN", "12");
    typeLine(1, "BOOK", "4");
    quote->Grid()->Select(Q::ColItem, 0);

    // Ctrl+F1: the price picked in the price check comes onto the line; a price of 0 changes nothing.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgCheckPrice*>(d);
        dlg->m_Quantity = 20;
        dlg->m_Price = 8;
        return int(IDOK);
    });
    // Quantity and price both come from the dialog: 20 times 8 is 160. The price list would give 9
    // for twenty pens, so the picked price is kept and not looked up again.
    key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(gridRow(0), "PEN|PCS|20.00|8.00||160.00") << told(ui);
    ui.AnswerModal([](QDialog* d) {
        static_cast<CLIBDlgCheckPrice*>(d)->m_Price = 0;
        return int(IDOK);
    });
    // Ctrl+P opens the same price check as Ctrl+F1. It is accepted with OK here, so it is the
    // price of 0, not a cancel, that leaves the line alone.
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(gridRow(0), "PEN|PCS|20.00|8.00||160.00");
    // 160.00 + 11.20 VAT + 200.00 for the exempt books.
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "371.20");

    // Shift+F3 the sales history, Shift+F12 the price inquiry.
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    ui.AnswerModal(IDCANCEL);
    key(Qt::Key_F3, Qt::ShiftModifier);
    key(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(modalsShown(ui), (QStringList{"CBILLDlgSaleHistory", "CBILLDlgPriceCheck"}));

    // The function popup: its header-details entry opens them.
    EXPECT_EQ(Q::FunctionMenuTexts().size(), 4);
    ui.Clear();
    // Two dialogs follow each other: the popup, where the first entry is chosen, and then the
    // header details that this entry opens, which are cancelled.
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBComboPopup*>(d)->Choose(0);
        return int(IDOK);
    });
    ui.AnswerModal(IDCANCEL);
    EXPECT_EQ(quote->OnFunctionMenu(QPoint(400, 600)), 0);
    EXPECT_EQ(modalsShown(ui), (QStringList{"CBComboPopup", "CBILLDlgQuotationOther"}));

    // The totals list: goods, tax and the exempt book apart.
    QStringList rows;
    // The local list hides the fixture's rows() for the rest of this test. It is filled while the
    // totals list is open, so it can be read only after OnTotalsMenu has returned.
    answerTotalsList(ui, rows);
    EXPECT_EQ(quote->OnTotalsMenu(QPoint(500, 500)), 1);
    ASSERT_EQ(rows.size(), 11) << rows.join(" | ").toStdString();
    EXPECT_TRUE(rows[0].endsWith("160.00")) << rows[0].toStdString();
    EXPECT_TRUE(rows[4].endsWith("11.20")) << "the VAT: " << rows[4].toStdString();
    EXPECT_TRUE(rows[6].endsWith("200.00")) << "the exempt book: " << rows[6].toStdString();
    EXPECT_TRUE(rows[8].endsWith("371.20")) << "exempt and total: " << rows[8].toStdString();
    EXPECT_TRUE(rows[10].endsWith("371.20")) << "the net: " << rows[10].toStdString();

    // The "%" button: the bill discount word from the dialog, the VAT on what is left.
    ui.AnswerModal([](QDialog* d) {
        // The answer sets all three results itself, and they must agree: 10% of 160 is 16, leaving
        // 144. The form then works the VAT out on the 144, which gives 10.08.
        auto* dlg = static_cast<CLIBDlgDiscount*>(d);
        dlg->m_DiscountWord = QStringLiteral("10%");
        dlg->m_DiscountAmount = 16;
        dlg->m_NetAmount = 144;
        return int(IDOK);
    });
    ASSERT_TRUE(quote->OnCommand(Q::CMD_DISCOUNT));
    EXPECT_EQ(quote->DiscountWord, "10%");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_DISCOUNT), "16.00");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TAXAMOUNT), "10.08");

    // Shift+F5 without the right to confirm.
    ZQApp().ZQOption[8] = 0;
    ui.Clear();
    key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_CONFIRM_NO"));
    ZQApp().ZQOption[8] = 1;

    // Ctrl+F2: the first stock row picked takes the line, the next one a line of its own.
    const int lines = quote->Grid()->GetRecordCount();
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CMyDlgShowBalance*>(d);
        _SELSTOCK_ITEM book, pen;
        book.ItemCode = QStringLiteral("BOOK");
        book.WHCode = QStringLiteral("WH2");
        book.UnitCode = QStringLiteral("PCS");
        pen.ItemCode = QStringLiteral("PEN");
        pen.WHCode = QStringLiteral("WH1");
        pen.UnitCode = QStringLiteral("PCS");
        // The order of the list matters: the book replaces the pen on the selected line and the
        // pen is added below. Rows count from 0, so the old record count is the index of the added
        // row.
        dlg->PickList = {book, pen};
        return int(IDOK);
    });
    key(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(quote->Grid()->GetData(Q::ColItem, 0), "BOOK") << told(ui);
    // The 20 belonged to the pen that stood here before, so it must not pass to the book.
    EXPECT_EQ(quote->Grid()->GetData(Q::ColQty, 0), "") << "the quantity is keyed again";
    EXPECT_EQ(quote->Grid()->GetShadowData(Q::ShWH, 0), "WH2");
    EXPECT_EQ(quote->Grid()->GetRecordCount(), lines + 1);
    EXPECT_EQ(quote->Grid()->GetData(Q::ColItem, lines), "PEN");
}

TEST_P(QuotationTest, TheCodeCellsLookupsFillTheLine)
{
    ZQScriptedUi ui;
    // The item list opened from the code cell reads its columns from these settings, as the
    // quotation picker does from those in SetUp.
    ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}));
    keyQuote("QL1");
    // The item list: the line takes the item chosen, priced from the price list.
    AnswerListChoice(ui, QStringLiteral("BOOK"));
    quote->Grid()->Select(Q::ColItem, 0);
    quote->OnLineGridLookup(Q::ColItem, 0, Qt::NoModifier);
    // No quantity was typed: the lookup puts in 1 itself, and the price follows from it.
    EXPECT_EQ(gridRow(0), "BOOK|PCS|1.00|50.00||50.00") << told(ui);
    // Ctrl: the item finder.
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    quote->OnLineGridLookup(Q::ColItem, 1, Qt::ControlModifier);
    EXPECT_EQ(modalsShown(ui), QStringList{"CICDlgStockMasterFiding"});
    // Items kept by customer group are looked for only once the customer is known, who then stays.
    ZQApp().IsCustGroup = 1;
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    // The list is cancelled, yet the customer is locked from here on: opening it is enough, since
    // the items offered depended on the customer's group.
    quote->OnLineGridLookup(Q::ColItem, 1, Qt::NoModifier);
    EXPECT_FALSE(quote->GetDlgItem(Q::IDC_ARCODE)->isEnabled()) << "the customer is kept";
    quote->OnRecNew();
    // The customer field is enabled by hand and then emptied, so that the next lookup starts with
    // no customer and has to refuse.
    quote->EnableControl(Q::IDC_ARCODE, true);
    quote->SetDlgItemText(Q::IDC_ARCODE, QString());
    ui.Clear();
    quote->OnLineGridLookup(Q::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_FINDITEM_ARGROUP"));
    ZQApp().IsCustGroup = 0;
    // Items kept by the salesperson's group: the salesperson first, who then stays
    // until the form is cleared.
    ZQApp().IsUserGroup = 1;
    quote->OnRecNew();
    // A new quotation may come with a salesperson filled in, so the field is emptied to reach the
    // refusal.
    quote->GetDlgItemT<CBMergeEdit>(Q::IDC_SALECODE)->SetComboData(QString());
    ui.Clear();
    quote->OnLineGridLookup(Q::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_FINDITEM_SALEGROUP"));
    // A lookup that was refused must not lock the field, or the clerk could not fill in the
    // salesperson the message asks for.
    EXPECT_TRUE(quote->GetDlgItem(Q::IDC_SALECODE)->isEnabled());
    EXPECT_TRUE(modalsShown(ui).isEmpty()) << "no list opens";
    quote->GetDlgItemT<CBMergeEdit>(Q::IDC_SALECODE)->SetComboData(QStringLiteral("CLERK"));
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    quote->OnLineGridLookup(Q::ColItem, 0, Qt::NoModifier);
    EXPECT_FALSE(quote->GetDlgItem(Q::IDC_SALECODE)->isEnabled()) << "the salesperson is kept";
    quote->OnRecNew();
    EXPECT_TRUE(quote->GetDlgItem(Q::IDC_SALECODE)->isEnabled()) << "until the clear";
    ZQApp().IsUserGroup = 0;
}

TEST_P(QuotationTest, TypedBillTotalsStandForAUserWhoMayEditThem)
{
    ZQScriptedUi ui;
    ZQApp().ZQOption[4] = 0;
    // The option is changed first and a new form built after it, here and again below, so each
    // form is initialised under the rights being tested.
    quote = std::make_unique<Q>();
    quote->InitialUpdate();
    // Without the right the totals follow the lines only.
    EXPECT_TRUE(quote->GetDlgItemT<CBMergeEdit>(Q::IDC_TAXAMOUNT)->lineEdit()->isReadOnly()
                || !quote->GetDlgItemT<CBMergeEdit>(Q::IDC_TAXAMOUNT)->isEnabled());
    // The VAT field above may be either read-only or disabled, but the goods total must be
    // read-only.
    EXPECT_TRUE(quote->GetDlgItemT<CBMergeEdit>(Q::IDC_SUMITEM)->lineEdit()->isReadOnly());
    ZQApp().ZQOption[4] = 1;
    // Both settings are on for the editable case: the user's right and the dialog option for the
    // tax.
    ZQDlgOptions().IsUserEditTax = 1;
    quote = std::make_unique<Q>();
    quote->InitialUpdate();
    keyQuote("QT1");
    typeLine(0, "PEN", "12");
    typeLine(1, "BOOK", "4");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "315.56");
    // A typed VAT stands and the total follows it.
    typeFieldOn(*quote, Q::IDC_TAXAMOUNT, QStringLiteral("8"));
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TOTALTAX), "116.00");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "316.00");
    // A typed transport total is added to the goods, and the VAT computed again.
    typeFieldOn(*quote, Q::IDC_TRANSPORT, QStringLiteral("10"));
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TRANSPORT), "10.00");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_SUMITEM), "118.00");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TAXAMOUNT), "8.26");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "326.26");
    // A typed exempt amount changes the net only.
    typeFieldOn(*quote, Q::IDC_EXEMPT, QStringLiteral("100"));
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_TOTALTAX), "126.26");
    EXPECT_EQ(quote->GetDlgItemText(Q::IDC_NET), "226.26");
    ZQApp().ZQOption[4] = 0;
    ZQDlgOptions().IsUserEditTax = 0;
}

TEST_P(QuotationTest, ApprovalNoticeListsWaitingQuotationsAndAnUpdateClosesTheForm)
{
    ZQScriptedUi ui;
    // With nothing waiting the notice is an empty text and the user is told so.
    EXPECT_EQ(quote->SendApprovalNotice(), QString());
    EXPECT_EQ(ui.LastMessage(), ZQRes("NO_DOCMENT_APPROVE"));
    storedQuote("QA2", "", 0);
    storedQuote("QA1", "", 0);
    storedQuote("QA3", "", 0);
    exec("UPDATE ZQQuotation SET IsConfirm = 1 WHERE DocNo = 'QA3'");
    // QA2 gets the earlier date, 4 January against the 5th, so sorting by date puts it first where
    // sorting by number would put QA1 first.
    exec("UPDATE ZQQuotation SET DocDate = '2026/01/04', SaleCode = 'CLERK' WHERE DocNo = 'QA2'");
    const QStringList lines = quote->SendApprovalNotice().split(QLatin1Char('\n'));
    // One line for each waiting quotation; QA3 is confirmed and must be left out.
    ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].startsWith(ZQRes("DOCNO") + " [QA2] ")) << "the oldest first: " << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("[Clerk]")) << "the salesperson's name: " << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("[QA1]")) << lines[1].toStdString();

    // The update of quotations: the form stays when nothing changed, and closes when something did.
    ui.AnswerModal(IDCANCEL);
    EXPECT_FALSE(quote->OnUpdateQuotations());
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBILLDlgUpdateQuotation*>(d)->m_Updated = 1;
        return int(IDOK);
    });
    // True means the form closes. It follows m_Updated from the dialog: the cancelled run above
    // left the form open.
    EXPECT_TRUE(quote->OnUpdateQuotations());
}

TEST_P(QuotationTest, PrintedOnTheShippedFormWithItsLinesAndCounted)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    keyQuote("QT0009");
    typeLine(0, "PEN", "12");
    typeLine(1, "BOOK", "4");
    typeCellOn(quote->Grid(), Q::ColItem, 2, ".");
    quote->Grid()->SetShadowData(QStringLiteral("Prices stand for 30 days"), Q::ShDesc, 2);
    ASSERT_EQ(quote->RecSave(), 1) << told(ui);
    ASSERT_EQ(quote->LoadRecord("QT0009"), 1);
    const QStringList pages = printToPdf(ui, "quotation.pdf");
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(pages.size(), 1);
    // simplified() turns each run of blanks and line breaks into one space, so a printed row can
    // be looked for as a single string whatever the gaps between its columns.
    const QString page = pages[0].simplified();
    // Number, code, name, quantity, unit name, price, amount; the text line without a number.
    for (const QString& t : {QStringLiteral("QT0009"), QStringLiteral("1 PEN Pen 12.00 Piece 9.00 108.00"),
                             QStringLiteral("2 BOOK Book 4.00 Piece 50.00 200.00"), QStringLiteral("Prices stand for 30 days"),
                             QStringLiteral("315.56"), QStringLiteral("Clerk")})
        EXPECT_TRUE(page.contains(t)) << t.toStdString() << "\n" << page.toStdString();
    EXPECT_EQ(header("QT0009", "PrintCount"), "1");
    // Saving writes to the log book too, so the count is narrowed to the action and menu of the
    // print.
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'QT0009' AND ActionType = 4 AND MenuID = 157"), 1) << "the print is logged";
}

TEST_P(QuotationTest, PrintedWithTheItemsBillDescriptionsOfTheCustomersGroup)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 1");
    exec("UPDATE ZQAR SET ItemDescGroup = '2' WHERE Code = 'C1'");
    exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES ('PEN', 2, 'Blue ink pen', 0),"
         " ('PEN', 2, 'with a cap', 1), ('PEN', 1, 'Other group', 0)");
    makeQuote(ui, "QT0019");
    ASSERT_EQ(quote->LoadRecord("QT0019"), 1);
    const QStringList pages = printToPdf(ui, "described.pdf");
    ASSERT_EQ(pages.size(), 1) << told(ui);
    const QString page = pages[0].simplified();
    // The pen prints its descriptions, the first on its own line; the book, with none, its name.
    for (const QString& t : {QStringLiteral("1 PEN Blue ink pen 12.00 Piece 9.00 108.00"), QStringLiteral("with a cap"),
                             QStringLiteral("2 BOOK Book 4.00 Piece 50.00 200.00")})
        EXPECT_TRUE(page.contains(t)) << t.toStdString() << "\n" << page.toStdString();
    // The pen's description from group 1 must not reach a customer of group 2.
    EXPECT_FALSE(page.contains("Other group"));
}

} // namespace

// TEST_P only declares the tests; without this line none of them would run. It stands outside the
// unnamed namespace, whose names are still visible in the rest of the file.
ZQ_INSTANTIATE_DB_TEST(QuotationTest);
