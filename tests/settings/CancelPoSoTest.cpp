// The batch cancellation of order lines as a user drives it: conditions typed,
// F5 lists the open lines, lines ticked, the cancel button pressed and the
// question answered; then the cancellation documents, their lines and the stock
// queue are read back. One document or nothing, dated, numbered under its
// unique key, and never cancelling the same remainder twice.
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMyFrmCancelPoSo.h"
#include "CZQSMainFrame.h"
#include "SettingsBFixture.h"
#include "ZQDialogOptions.h"
#include "ZQItemDialogHelpers.h"
#include "ZQRemainQty.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

using F = CMyFrmCancelPoSo;

// Written as a plain brace list, so the order of the members matters: {"I1", 10, 3, 50, 0, 0} is
// item I1, ordered 10, 3 still open, price 50, packing rate 0, line number 0.
struct OrderLine {
    const char* item;
    double qty, remain, price, packing;
    int lineNumber;
};

// Runs the form against a test database with fixed program settings. The helpers write orders,
// open the form on one side, drive its buttons and turn its list or the stored void lines into one
// line of text, so that a whole outcome can be compared in a single check.
class CancelPoSo : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog options are shared by the whole program and the tests change WorkDate in
        // them; this copy is put back in TearDown.
        m_savedOptions = ZQDlgOptions();
        // 0 selects Buddhist years for the document numbers, which is why most tests below build
        // their expected number with prefix(..., false).
        ZQApp().IsChristianYear = 0;
        // Two decimals in all three settings give list texts such as "10.00" and "3.00".
        ZQApp().QtyPoint = ZQApp().PricePoint = ZQApp().AmountPoint = 2;
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, ActiveStatus) VALUES ('I1', 'Bolt', 1), "
                                              "('I2', 'Nut', 1), ('I3', 'Washer', 1)")),
                  3);
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Shop'), ('D2', 'Store')")), 2);
    }
    void TearDown() override
    {
        ZQDlgOptions() = m_savedOptions;
        ZQApp().CurrentCommandId = 0;
        ZQApp().IsChristianYear = 0;
        // The double-click test installs a handler that refers to a local list of its own. It must
        // be gone before another test can send a command.
        ZQSetMainCommandHandler({});
        SettingsBTest::TearDown();
    }

    // An order with its header and lines; purchase orders unless sales is set.
    void addOrder(const char* docNo, const char* date, const char* code, const char* depart,
                  std::initializer_list<OrderLine> lines, bool sales = false)
    {
        // Table and column names cannot be bound as parameters, so the side picks them here and
        // they are put into the statement text; the values themselves are bound.
        const QString header = sales ? QStringLiteral("ZQSaleOrder") : QStringLiteral("ZQPurchaseOrder");
        const QString sub = header + QStringLiteral("Sub");
        const QString codeCol = sales ? QStringLiteral("ArCode") : QStringLiteral("ApCode");
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, %2, DepartCode, DueDate) VALUES (?, ?, ?, ?, '2024/03/31')")
                                   .arg(header, codeCol),
                               {QString::fromLatin1(docNo), QString::fromLatin1(date), QString::fromLatin1(code),
                                QString::fromLatin1(depart)}),
                  1);
        // Amount is the full ordered value, 10 x 50 = 500 for the first line of PO1, whatever is
        // left open. The one packing value goes into both rate columns.
        for (const OrderLine& l : lines)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, %2, DepartCode, ItemCode, UnitCode, Qty, "
                                                  "RemainQty, Price, Amount, PackingRate1, PackingRate2, TaxRate, WHCode, "
                                                  "ShelfCode, LineNumber, MyDescription) "
                                                  "VALUES (?, ?, ?, ?, ?, 'PCS', ?, ?, ?, ?, ?, ?, 7, 'W1', 'S1', ?, 'note')")
                                       .arg(sub, codeCol),
                                   {QString::fromLatin1(docNo), QString::fromLatin1(date), QString::fromLatin1(code),
                                    QString::fromLatin1(depart), QString::fromLatin1(l.item), l.qty, l.remain, l.price,
                                    l.qty * l.price, l.packing, l.packing, l.lineNumber}),
                      1);
    }
    // The form opened by a command, as the shell opens it.
    std::unique_ptr<F> open(int command = F::kPurchaseCommand)
    {
        // Set before the form is made, because the form takes its side, purchase or sales, from
        // the current command.
        ZQApp().CurrentCommandId = command;
        // The factory makes the form by name and the cast is not checked, so the name and F must
        // stay the same class. The caller owns the result.
        std::unique_ptr<F> f(static_cast<F*>(ZQViewFactory::Create(QStringLiteral("CMyFrmCancelPoSo"))));
        f->InitialUpdate();
        return f;
    }
    // Goes through the real button, so the form's own wiring is tested too; Qt ignores click() on
    // a disabled button.
    void press(F& f, int id) { f.GetDlgItemT<QPushButton>(id)->click(); }
    // The document numbers and item codes listed, as "PO1:I1 PO1:I2".
    QString listed(F& f)
    {
        // Keeps the order of the rows, so a comparison also checks the sorting. An empty list
        // gives an empty text, and a line without an item gives "PO2:".
        QStringList out;
        for (int r = 0; r < f.List()->rowCount(); ++r)
            out << f.List()->item(r, F::COL_DOCNO)->text() + QLatin1Char(':') + f.List()->item(r, F::COL_ITEM)->text();
        return out.join(QLatin1Char(' '));
    }
    // Finds the row by its content, so a test need not know the sort order. If a document holds
    // the same item twice, the first row is returned.
    int rowOf(F& f, const char* docNo, const char* item)
    {
        for (int r = 0; r < f.List()->rowCount(); ++r)
            if (f.List()->item(r, F::COL_DOCNO)->text() == QLatin1String(docNo)
                && f.List()->item(r, F::COL_ITEM)->text() == QLatin1String(item))
                return r;
        // ASSERT macros need a void function, so the failure is only recorded here and -1 goes
        // back to the caller.
        ADD_FAILURE() << "not listed: " << docNo << ":" << item;
        return -1;
    }
    // Loads, ticks the given lines, presses cancel and answers Yes.
    void cancel(F& f, ZQScriptedUi& ui, std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        // Loading first means the rows are looked up in a fresh list, not in one left from an
        // earlier step.
        press(f, F::IDC_LOAD);
        for (const auto& [docNo, item] : lines)
            f.SetRowCheck(rowOf(f, docNo, item), true);
        // The answer has to be queued before the press: the question comes up while click() is
        // still running, and nothing after it could reply in time.
        ui.Answer(IDYES);
        press(f, F::IDC_CANCEL_LINES);
    }
    // The void lines of a table as "DocNo/PONo/RefLineNumber/VoidQty" texts, by order line.
    QString voidLines(const char* table = "ZQPOVoidSub", const char* orderCol = "PONo")
    {
        QStringList out;
        CQRowset rs(db());
        // The first row is already current after Open, so the loop asks IsEOF once and then moves
        // on with FetchRow. Fields are counted from 1, DocNo being the first. A failed Open gives
        // an empty text.
        if (rs.Open(QStringLiteral("SELECT DocNo, %1, RefLineNumber, VoidQty FROM %2 ORDER BY %1, RefLineNumber, DocNo")
                        .arg(QString::fromLatin1(orderCol), QString::fromLatin1(table))))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3))
                           .arg(rs.GetFieldValueDouble(4));
        return out.join(QLatin1Char(' '));
    }
    static QString prefix(const char* side, bool christian)
    {
        // Takes today's date, not the work date: a cancellation dated 2024/02/01 by the work date
        // is still numbered in the current month. Any side other than "CCPO" counts as sales.
        return F::NumberPrefix(QLatin1String(side) == QLatin1String("CCPO"), QDate::currentDate(), christian);
    }

private:
    // Holds the options as they were before the test.
    ZQDialogOptions m_savedOptions;
};

// Follows one cancellation through every table it writes: header, line and stock queue. A second
// one then shows how the number runs on.
TEST_P(CancelPoSo, ATickedLineCancelsWhatIsLeftOnItInOneDatedDocument)
{
    // Day, month, year: 2567 - 543 = 2024, so the documents below must be dated 2024/02/01.
    ZQDlgOptions().WorkDate = QStringLiteral("01/02/2567"); // the work date, in the Buddhist era as shown
    // The two lines differ where it matters: I1 has 3 of 10 left and packing rate 0, I2 is wholly
    // open with packing rate 12 and line number 1.
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 0, 0}, {"I2", 5, 5, 20, 12, 1}});
    ZQScriptedUi ui;
    auto f = open();
    EXPECT_EQ(f->windowTitle(), ZQApp().GetMenuRes(QStringLiteral("110033")));
    press(*f, F::IDC_LOAD);
    // Both lines have something left, so both are offered, in line order.
    ASSERT_EQ(listed(*f), QStringLiteral("PO1:I1 PO1:I2"));
    EXPECT_EQ(f->List()->item(0, F::COL_QTY)->text(), QStringLiteral("10.00"));
    EXPECT_EQ(f->List()->item(0, F::COL_REMAIN)->text(), QStringLiteral("3.00"));
    EXPECT_EQ(f->List()->item(0, F::COL_ITEMNAME)->text(), QStringLiteral("Bolt"));

    f->SetRowCheck(0, true);
    ui.Answer(IDYES);
    press(*f, F::IDC_CANCEL_LINES);
    // The whole list of messages is compared, so the question must come first and the completion
    // notice second, with nothing in between.
    EXPECT_EQ(ui.Messages(), QStringList({ZQRes(QStringLiteral("CONF_DOC")), QStringLiteral("Save Data Complete !!!")}));
    const QString docNo = prefix("CCPO", false) + QStringLiteral("-00001");
    EXPECT_EQ(f->LastDocNo(), docNo);
    EXPECT_EQ(f->List()->rowCount(), 0); // cleared after the save

    // The fields are joined in SQL so that one comparison covers the header. A NULL in any of them
    // would make the whole text NULL and fail the check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocNo || '|' || DocDate || '|' || CreatorCode || '|' || VoidReasonCode || '|' || "
                                    "IsCompleteSave FROM ZQPOVoid")),
              docNo + QStringLiteral("|2024/02/01|BOSS|BOSS|1"));
    // The total is the value of what was cancelled, 3 x 50 = 150, not the 500 of the order line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM ZQPOVoid")).toDouble(), 150.0);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ZQPOVoidSub")));
    // Only the ticked line may be written, although two were listed.
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("DocNo"), docNo);
    EXPECT_EQ(rs.GetFieldValue("DocDate"), QStringLiteral("2024/02/01"));
    EXPECT_EQ(rs.GetFieldValue("PONo"), QStringLiteral("PO1"));
    EXPECT_EQ(rs.GetFieldValue("PODate"), QStringLiteral("2024/01/10"));
    EXPECT_EQ(rs.GetFieldValue("PODueDate"), QStringLiteral("2024/03/31"));
    EXPECT_EQ(rs.GetFieldValue("ApCode"), QStringLiteral("AP1"));
    EXPECT_EQ(rs.GetFieldValue("DepartCode"), QStringLiteral("D1"));
    EXPECT_EQ(rs.GetFieldValue("WHCode"), QStringLiteral("W1"));
    EXPECT_EQ(rs.GetFieldValue("UnitCode"), QStringLiteral("PCS"));
    // Qty and Amount repeat the order line, 10 and 500, while VoidQty and VoidAmount hold the open
    // part, 3 and 150. The two pairs must not be mixed up.
    EXPECT_EQ(rs.GetFieldValueDouble("Qty"), 10.0);
    EXPECT_EQ(rs.GetFieldValueDouble("VoidQty"), 3.0);
    EXPECT_EQ(rs.GetFieldValueDouble("Price"), 50.0);
    EXPECT_EQ(rs.GetFieldValueDouble("Amount"), 500.0);
    EXPECT_EQ(rs.GetFieldValueDouble("VoidAmount"), 150.0);
    EXPECT_EQ(rs.GetFieldValueDouble("PackingRate1"), 1.0); // 0 on the order
    // The second rate is treated like the first: a 0 on the order is stored as 1.
    EXPECT_EQ(rs.GetFieldValueDouble("PackingRate2"), 1.0);
    EXPECT_EQ(rs.GetFieldValueDouble("TaxRate"), 7.0);
    // RefLineNumber points back at the order line's own LineNumber, and the remainder is matched
    // through it; LineNumber counts within the cancellation. Both happen to be 0 here.
    EXPECT_EQ(rs.GetFieldValueInt("RefLineNumber"), 0);
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 0);
    // Expected to be 1 although 3 of 10 are cancelled: those 3 are all that was still open.
    EXPECT_EQ(rs.GetFieldValueInt("CancelAll"), 1);
    EXPECT_EQ(rs.GetFieldValueInt("IsProcess"), 0);
    // One queue entry for the cancelled item, with the document's date. The purchase side queues
    // type 4; the sales test below expects 10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ItemCode || '|' || DocDate || '|' || ProcessType || '|' || ProcessCase || '|' || "
                                    "ProcessFlag FROM ProcessStock")),
              QStringLiteral("I1|2024/02/01|4|1|0"));
    // The order itself is left to the recount.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE ItemCode = 'I1'")).toDouble(), 3.0);

    // The next cancellation of the month takes the running number after the highest.
    cancel(*f, ui, {{"PO1", "I2"}});
    // The list was loaded again for this one and I1 no longer counts as open, so I2 is cancelled
    // alone under the next number.
    EXPECT_EQ(f->LastDocNo(), prefix("CCPO", false) + QStringLiteral("-00002"));
    // A rate other than 0 is copied as it stands.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PackingRate1 FROM ZQPOVoidSub WHERE ItemCode = 'I2'")).toDouble(), 12.0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Checks the fallback date in all three tables, since header, line and queue entry must agree on
// it.
TEST_P(CancelPoSo, WithoutAWorkDateTheCancellationIsDatedToday)
{
    ZQDlgOptions().WorkDate.clear();
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    ZQScriptedUi ui;
    auto f = open();
    cancel(*f, ui, {{"PO1", "I1"}});
    // Dates are stored as text with the year first, so they compare and sort in time order.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQPOVoid")), today);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQPOVoidSub")), today);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ProcessStock")), today);
}

// First checks the prefix alone for fixed dates, then the running number as the form works it out
// from what is stored.
TEST_P(CancelPoSo, TheNumberFollowsTheYearSettingAndTheHighestOfTheMonth)
{
    // The year digits of a day in 2005: Christian 05, Buddhist (2548) 48.
    EXPECT_EQ(F::NumberPrefix(true, QDate(2005, 6, 15), false), QStringLiteral("CCPO4806"));
    EXPECT_EQ(F::NumberPrefix(true, QDate(2005, 6, 15), true), QStringLiteral("CCPO0506"));
    // False as the first argument gives the sales letters; November 2005 in Christian years ends
    // in 0511.
    EXPECT_EQ(F::NumberPrefix(false, QDate(2005, 11, 1), true), QStringLiteral("CCSO0511"));

    // Each case starts from an empty month or from one stored number. From "-00041" the next is
    // "-00042", and "-00009" to "-00010" shows that the padding stays at five digits.
    const struct {
        bool christian;
        const char* stored; // suffix of a number of this month already stored, or none
        const char* expected;
    } cases[] = {{false, nullptr, "-00001"}, {true, nullptr, "-00001"}, {false, "-00041", "-00042"}, {true, "-00009", "-00010"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.christian ? "christian" : "buddhist");
        // Every case starts over with PO1. The void lines must go as well: one left from the case
        // before would count against the remainder of 3, and PO1 would no longer be listed.
        // Deleting no rows is fine, hence >= 0.
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPOVoid")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPOVoidSub")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPurchaseOrderSub")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPurchaseOrder")), 0);
        addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
        // Numbers of another month and of the other side do not count.
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPOVoid (DocNo) VALUES ('CCPO0001-00077'), (?)"),
                               {prefix("CCSO", c.christian) + QStringLiteral("-00055")}),
                  2);
        if (c.stored)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPOVoid (DocNo) VALUES (?)"),
                                   {prefix("CCPO", c.christian) + QString::fromLatin1(c.stored)}),
                      1);
        // Set before the form is opened, so that the form works under the year setting of this
        // case from the start.
        ZQApp().IsChristianYear = c.christian ? 1 : 0;
        ZQScriptedUi ui;
        auto f = open();
        cancel(*f, ui, {{"PO1", "I1"}});
        const QString expected = prefix("CCPO", c.christian) + QString::fromLatin1(c.expected);
        EXPECT_EQ(f->LastDocNo(), expected);
        // The line must carry the same number as the header, or the two could not be joined.
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocNo FROM ZQPOVoidSub")), expected);
        // Works the year digits out again without NumberPrefix, so a mistake there cannot hide in
        // the expected value. Characters 4 and 5 follow the four letters; 2005 + 543 = 2548 gives
        // "48", and a year ending in 5 is padded to "05".
        const int year = QDate::currentDate().year() + (c.christian ? 0 : 543);
        EXPECT_EQ(expected.mid(4, 2), QString::number(year % 100).rightJustified(2, QLatin1Char('0')));
    }
}

// Goes through the ways a cancellation can stop before writing: empty list, no tick, a tick that
// does not count, and No to the question.
TEST_P(CancelPoSo, NothingTickedOrNotConfirmedWritesNothing)
{
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    addOrder("PO2", "2024/01/10", "AP1", "D1", {{"", 1, 1, 5, 1, 0}}); // a line without an item
    ZQScriptedUi ui;
    auto f = open();
    EXPECT_FALSE(f->CancelCheckedLines()); // an empty list
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_CANCEL")));
    press(*f, F::IDC_LOAD);
    ASSERT_EQ(listed(*f), QStringLiteral("PO1:I1 PO2:"));
    // No answer is queued for this press or the next, because the form must refuse before it asks
    // anything.
    press(*f, F::IDC_CANCEL_LINES); // listed, none ticked
    f->SetRowCheck(1, true);        // only the line without an item: it does not count
    // F11 on the form does the same as the cancel button.
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(f.get(), &f11);
    // Three refusals so far: the empty list, nothing ticked, and the tick on the line without an
    // item.
    EXPECT_EQ(ui.Messages(), QStringList(3, ZQRes(QStringLiteral("NOT_CANCEL"))));

    // Now a line that counts is ticked, so the question is reached and its answer alone decides.
    f->SetRowCheck(0, true);
    ui.Answer(IDNO);
    press(*f, F::IDC_CANCEL_LINES);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CONF_DOC")));
    // After No the list stays as it was, so the user can go on from there; after a save it is
    // emptied.
    EXPECT_EQ(f->List()->rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("ZQPOVoid")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQPOVoidSub")), 0);
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// The insert right is looked up for the form's own command: neither the edit right nor the insert
// right of the other side is enough.
TEST_P(CancelPoSo, OnlyAUserWithTheInsertRightOfTheCommandCancels)
{
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    // The allowed case stands last because it uses up the remainder of PO1; placed earlier, the
    // following cases would find no line to tick.
    const struct {
        const char* what;
        int menu, make, edit, insert;
        bool cancels;
    } cases[] = {
        {"no rights row", 0, 0, 0, 0, false},
        {"may open and edit only", F::kPurchaseCommand, 1, 1, 0, false},
        {"may insert on the sales side only", F::kSalesCommand, 1, 1, 1, false},
        {"may insert on the purchase side", F::kPurchaseCommand, 1, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().Execute(QStringLiteral("DELETE FROM UserAuthorization"));
        // Menu 0 stands for a user without any rights row, so nothing is granted.
        if (c.menu)
            grant("CLERK", c.menu, c.make, c.edit, c.insert);
        // Logged on after the rights are written, so they are in place whenever the program reads
        // them.
        logon("CLERK");
        ZQScriptedUi ui;
        auto f = open();
        // Listing and ticking work without the insert right; the refusal comes with the
        // cancellation.
        press(*f, F::IDC_LOAD);
        f->SetRowCheck(rowOf(*f, "PO1", "I1"), true);
        // Answered only where the question is expected. A refused user must not be asked at all.
        if (c.cancels)
            ui.Answer(IDYES);
        EXPECT_EQ(f->CancelCheckedLines(), c.cancels);
        EXPECT_EQ(count(QStringLiteral("ZQPOVoidSub")), c.cancels ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("ZQPOVoid")), c.cancels ? 1 : 0);
        // Exactly one message: the refusal takes the place of the question instead of following
        // it.
        if (!c.cancels)
            EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("NOT_HAVE_RIGHT"))});
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// Makes the database refuse one statement in the middle of the save and checks that everything
// written before it is gone too.
TEST_P(CancelPoSo, AFailingLineOrHeaderLeavesNoDocumentAtAll)
{
    const struct {
        const char* name;
        const char* breaker; // makes one statement of the cancellation fail
    } cases[] = {
        // Two lines of one item: the second line is refused.
        {"line", "CREATE UNIQUE INDEX UX_Test_VoidItem ON ZQPOVoidSub (ItemCode)"},
        // A stored document with the same total: the header is refused after every line was written.
        {"header", "CREATE UNIQUE INDEX UX_Test_VoidTotal ON ZQPOVoid (TotalAmount)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both indexes are dropped first, so that the one made for the case before cannot make
        // this one fail at the wrong statement.
        ASSERT_GE(db().Execute(QStringLiteral("DROP INDEX IF EXISTS UX_Test_VoidItem")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DROP INDEX IF EXISTS UX_Test_VoidTotal")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPOVoid")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPurchaseOrderSub")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQPurchaseOrder")), 0);
        // Both lines have the item I1, which trips the first index at the second line. Their open
        // values, 3 x 50 + 4 x 25 = 250, equal the total of OLD-1 below, which trips the second
        // index at the header.
        addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}, {"I1", 4, 4, 25, 1, 1}});
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPOVoid (DocNo, TotalAmount) VALUES ('OLD-1', 250)")), 1);
        ASSERT_GE(db().Execute(QString::fromLatin1(c.breaker)), 0);
        ZQScriptedUi ui;
        auto f = open();
        press(*f, F::IDC_LOAD);
        ASSERT_EQ(f->List()->rowCount(), 2);
        // Sets the box from code so that the first click turns it off and the second turns it on.
        // The rows must follow the state after each click.
        f->CheckDlgButton(F::IDC_SELECT_ALL, true);
        f->GetDlgItemT<QCheckBox>(F::IDC_SELECT_ALL)->click(); // the user's click clears it again
        EXPECT_FALSE(f->IsRowChecked(0));
        f->GetDlgItemT<QCheckBox>(F::IDC_SELECT_ALL)->click();
        ASSERT_TRUE(f->IsRowChecked(0) && f->IsRowChecked(1));
        ui.Answer(IDYES);
        // The database error is provoked on purpose, so tracing is off around this one call and
        // must be turned on again afterwards.
        TRACEERR_OFF;
        EXPECT_FALSE(f->CancelCheckedLines());
        TRACEERR_ON;
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Can not save !!!"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQPOVoid WHERE DocNo <> 'OLD-1'")).toInt(), 0);
        // In the "line" case the first line had been accepted before the second was refused, so an
        // empty table shows that the work was rolled back.
        EXPECT_EQ(count(QStringLiteral("ZQPOVoidSub")), 0);
        EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
        EXPECT_EQ(f->List()->rowCount(), 2); // kept as it was
    }
}

// Void lines count against the remainder as soon as they are stored, before any recount. Two open
// forms show that this is checked again when saving, not just when listing.
TEST_P(CancelPoSo, TheSameRemainderIsNotCancelledTwice)
{
    // What invoices took is already out of RemainQty: 7 of PO1's I1, 4 of PO2's I3.
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}, {"I2", 8, 8, 10, 1, 1}});
    addOrder("PO2", "2024/01/11", "AP1", "D1", {{"I3", 10, 6, 5, 1, 0}});
    // These invoice lines are needed for the recount at the end, which works the remainder out
    // again from the ordered quantity: without them 7 of I1 and 4 of I3 would come back as open.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, ItemCode, Qty, PORefNo, PORefLinenum) "
                                          "VALUES ('PI1', 'I1', 7, 'PO1', 0), ('PI1', 'I3', 4, 'PO2', 0)")),
              2);
    ZQScriptedUi ui;
    auto f = open();
    auto other = open(); // a second user, listing the same lines
    // Loaded before the first form saves, so its list is out of date from then on.
    press(*other, F::IDC_LOAD);
    ASSERT_EQ(listed(*other), QStringLiteral("PO1:I1 PO1:I2 PO2:I3"));

    cancel(*f, ui, {{"PO1", "I1"}, {"PO2", "I3"}});
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data Complete !!!"));
    // Not recounted yet, yet no longer listed.
    press(*f, F::IDC_LOAD);
    // RemainQty of PO1's I1 still reads 3, but the stored void quantity of 3 is taken off: 3 - 3 =
    // 0.
    EXPECT_EQ(listed(*f), QStringLiteral("PO1:I2"));

    // The second user still has them listed and ticks them: nothing is written
    // again, the user is told that another took them (not that nothing was
    // ticked) and the list shows what is still open.
    other->SetRowCheck(rowOf(*other, "PO1", "I1"), true);
    other->SetRowCheck(rowOf(*other, "PO2", "I3"), true);
    ui.Answer(IDYES);
    EXPECT_FALSE(other->CancelCheckedLines());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANCEL_TAKEN_MEANWHILE")));
    EXPECT_NE(ui.LastMessage(), ZQRes(QStringLiteral("NOT_CANCEL")));
    // The form has loaded its list again by itself; the load button was not pressed.
    EXPECT_EQ(listed(*other), QStringLiteral("PO1:I2"));
    const QString first = prefix("CCPO", false) + QStringLiteral("-00001");
    // Lines of two orders share one document: 3 from PO1 and 6 from PO2.
    EXPECT_EQ(voidLines(), QStringLiteral("%1/PO1/0/3 %1/PO2/0/6").arg(first));
    EXPECT_EQ(count(QStringLiteral("ZQPOVoid")), 1);

    // With a line it may still cancel, only that one is written.
    other->SetRowCheck(rowOf(*other, "PO1", "I2"), true);
    ui.Answer(IDYES);
    EXPECT_TRUE(other->CancelCheckedLines());
    EXPECT_EQ(voidLines(), QStringLiteral("%1/PO1/0/3 %2/PO1/1/8 %1/PO2/0/6").arg(first, other->LastDocNo()));

    // After the recount the lines have nothing left and stay out of the list.
    for (const char* po : {"PO1", "PO2"})
        ASSERT_TRUE(ZQRecountOrderRemain(db(), ZQOrderRemainKind::PurchaseOrder, QString::fromLatin1(po)));
    // Ordered less invoiced less cancelled: 10 - 7 - 3 for I1, 8 - 0 - 8 for I2 and 10 - 4 - 6 for
    // I3 all come to 0, so nothing is taken off twice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub")).toDouble(), 0.0);
    press(*f, F::IDC_LOAD);
    EXPECT_EQ(listed(*f), QString());
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// The same form under the sales command must read and write the sales tables throughout, leaving
// the purchase side alone.
TEST_P(CancelPoSo, Command33103WorksOnSalesOrders)
{
    ZQDlgOptions().WorkDate = QStringLiteral("05/02/2567");
    // A purchase order with an open line, which the sales form must neither list nor touch.
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    addOrder("SO1", "2024/01/12", "AR1", "D2", {{"I2", 6, 4, 30, 2, 0}}, true);
    // Sales invoices refer to the order line through RefLineNumber, where purchase invoices use
    // PORefLinenum.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQArInvoiceSub (DocNo, ItemCode, Qty, SORefNo, RefLineNumber) "
                                          "VALUES ('IV1', 'I2', 2, 'SO1', 0)")),
              1);
    addOrder("SO2", "2024/01/13", "AR1", "D2", {{"I3", 6, 6, 30, 2, 0}}, true);
    // A cancellation of sales order SO2 that the recount has not seen yet.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSOVoidSub (DocNo, SONo, RefLineNumber, ItemCode, VoidQty) "
                                          "VALUES ('CCSO-OLD', 'SO2', 0, 'I3', 6)")),
              1);
    ZQScriptedUi ui;
    auto f = open(F::kSalesCommand);
    EXPECT_FALSE(f->IsPurchase());
    EXPECT_EQ(f->windowTitle(), ZQApp().GetMenuRes(QStringLiteral("110032")));
    EXPECT_EQ(f->GetDlgItemText(F::IDC_DOCNO_LABEL), ZQRes(QStringLiteral("SALE_DOCNO")));
    EXPECT_EQ(f->GetDlgItemText(F::IDC_CODE_LABEL), ZQRes(QStringLiteral("ARCODE")));
    cancel(*f, ui, {{"SO1", "I2"}});
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data Complete !!!"));
    // CCSO-OLD does not have this month's prefix, so counting starts at 1.
    const QString docNo = prefix("CCSO", false) + QStringLiteral("-00001");
    EXPECT_EQ(f->LastDocNo(), docNo);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocNo || '|' || DocDate FROM ZQSOVoid")), docNo + QStringLiteral("|2024/02/05"));
    // 4 open x 30 = 120.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM ZQSOVoid")).toDouble(), 120.0);
    // Asked for by document number, because the table also holds the CCSO-OLD line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SONo || '|' || ArCode || '|' || SODate || '|' || SODueDate FROM ZQSOVoidSub "
                                    "WHERE DocNo = ?"),
                     {docNo}),
              QStringLiteral("SO1|AR1|2024/01/12|2024/03/31"));
    EXPECT_EQ(voidLines("ZQSOVoidSub", "SONo"), QStringLiteral("%1/SO1/0/4 CCSO-OLD/SO2/0/6").arg(docNo));
    // The sales order not yet recounted is not offered again.
    press(*f, F::IDC_LOAD);
    // Both orders are used up by void lines alone: 4 - 4 for SO1 and 6 - 6 for SO2.
    EXPECT_EQ(listed(*f), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProcessType FROM ProcessStock")), QStringLiteral("10"));
    EXPECT_EQ(count(QStringLiteral("ZQPOVoid")) + count(QStringLiteral("ZQPOVoidSub")), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Another user takes the number this form computed, just before it writes.
class CancelPoSoRaced : public CMyFrmCancelPoSo {
public:
    // A connection of its own, standing for the other user. It is borrowed, not owned, and must be
    // set before races is raised above 0.
    CQDataSource* other = nullptr;
    // How many more numbers the other user takes. At 0 the form runs undisturbed.
    int races = 0;

protected:
    // Gets the number the form is about to use and stores a header under it first, so that the
    // form's own write meets the unique key. The total of 1 marks these rows for counting.
    void OnNumberTaken(const QString& docNo) override
    {
        // Counts down once per try: with 2, the first and second numbers are lost and the third
        // try goes through. Going below 0 does no harm.
        if (races-- > 0)
            ASSERT_EQ(other->Execute(QStringLiteral("INSERT INTO ZQPOVoid (DocNo, TotalAmount) VALUES (?, 1)"), {docNo}), 1);
    }
};

// Checks that a taken number costs just another try, and that the tries end after kNumberTries
// with nothing left behind.
TEST_P(CancelPoSo, ANumberTakenMeanwhileIsRetriedWithTheNext)
{
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 3, 3, 50, 1, 0}, {"I2", 5, 5, 20, 1, 1}});
    auto second = openSecond();
    ZQScriptedUi ui;
    // open() would make the plain form through the factory, so the racing one is set up by hand in
    // the same order: command, form, InitialUpdate.
    ZQApp().CurrentCommandId = F::kPurchaseCommand;
    CancelPoSoRaced f;
    f.InitialUpdate();
    // The connection was made before the form, so it is destroyed after it and the pointer stays
    // valid for the form's whole life.
    f.other = second.get();
    f.races = 2;
    press(f, F::IDC_LOAD);
    f.SelectAll(true);
    ui.Answer(IDYES);
    EXPECT_TRUE(f.CancelCheckedLines());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Save Data Complete !!!"));
    const QString p = prefix("CCPO", false);
    // 00001 and 00002 went to the other user, so the form ends on 00003.
    EXPECT_EQ(f.LastDocNo(), p + QStringLiteral("-00003"));
    // Both lines carry the final number; none is left under the two that were lost.
    EXPECT_EQ(voidLines(), QStringLiteral("%1-00003/PO1/0/3 %1-00003/PO1/1/5").arg(p));
    // The form's own header totals 3 x 50 + 5 x 20 = 250, so a total of 1 finds just the two rows
    // of the other user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQPOVoid WHERE TotalAmount = 1")).toInt(), 2);
    // One entry for each cancelled line; the lost tries must not add to the queue.
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 2);

    // A number taken at every try: nothing written, and said so.
    f.races = F::kNumberTries;
    press(f, F::IDC_LOAD);
    ASSERT_EQ(f.List()->rowCount(), 0); // all cancelled
    // Adds a fresh line to cancel, as PO1 has nothing left. The loads in between use up no races,
    // since only a save asks for a number.
    addOrder("PO2", "2024/01/10", "AP1", "D1", {{"I3", 2, 2, 20, 1, 0}});
    press(f, F::IDC_LOAD);
    f.SelectAll(true);
    ui.Answer(IDYES);
    TRACEERR_OFF;
    EXPECT_FALSE(f.CancelCheckedLines());
    TRACEERR_ON;
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Can not save !!!"));
    EXPECT_EQ(count(QStringLiteral("ZQPOVoidSub"), QStringLiteral("PONo = 'PO2'")), 0);
    // Still the two entries from the first save.
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 2);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Each pair of fields is tried alone against the same orders, so a wrong column or comparison
// shows up in one named case.
TEST_P(CancelPoSo, ConditionsSelectTheListedLines)
{
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    // I3 of PO2 has nothing left and must stay out of every result, even where the number or the
    // item range would take it in.
    addOrder("PO2", "2024/01/20", "AP2", "D2", {{"I2", 10, 1, 50, 1, 0}, {"I3", 10, 0, 50, 1, 1}});
    addOrder("PO'3", "2024/02/01", "AP1", "D1", {{"I3", 10, 2, 50, 1, 0}});
    // Lines that are cancelled or of a cancelled state are never listed.
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQPurchaseOrderSub SET IsCancel = 1 WHERE DocNo = 'PO1'")), 1);
    // Dated inside the date ranges below, so it is TransState alone that keeps it out.
    addOrder("PO4", "2024/01/15", "AP1", "D1", {{"I1", 10, 2, 50, 1, 0}});
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQPurchaseOrderSub SET TransState = 1 WHERE DocNo = 'PO4'")), 1);
    // Lies between PO1 and PO2 as text: the range from PO1 to PO2 must list it, while PO1 itself
    // is cancelled.
    addOrder("PO1A", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});

    // The first value alone asks for that value exactly, both together give a range with its ends
    // included: 2024/01/11 to 2024/02/01 still lists the order of 1 February. A 0 as field means
    // no condition. The expected texts run by order date, so PO'3 comes last.
    const struct {
        int from, to;
        const char *fromValue, *toValue;
        const char* expected;
    } cases[] = {
        {0, 0, "", "", "PO1A:I1 PO2:I2 PO'3:I3"},
        {F::IDC_FROM_DOCNO, F::IDC_TO_DOCNO, "PO2", "", "PO2:I2"},
        {F::IDC_FROM_DOCNO, F::IDC_TO_DOCNO, "", "PO2", "PO1A:I1 PO2:I2 PO'3:I3"}, // the "to" end alone filters nothing
        {F::IDC_FROM_DOCNO, F::IDC_TO_DOCNO, "PO1", "PO2", "PO1A:I1 PO2:I2"},
        {F::IDC_FROM_DOCNO, F::IDC_TO_DOCNO, "PO'3", "", "PO'3:I3"},                 // a quote is a value, not SQL
        {F::IDC_FROM_DOCNO, F::IDC_TO_DOCNO, "x' OR '1'='1", "", ""},
        {F::IDC_FROM_DATE, F::IDC_TO_DATE, "2024/01/20", "", "PO2:I2"},
        {F::IDC_FROM_DATE, F::IDC_TO_DATE, "2024/01/11", "2024/02/01", "PO2:I2 PO'3:I3"},
        {F::IDC_FROM_CODE, F::IDC_TO_CODE, "AP1", "", "PO1A:I1 PO'3:I3"},
        {F::IDC_FROM_CODE, F::IDC_TO_CODE, "AP1", "AP2", "PO1A:I1 PO2:I2 PO'3:I3"},
        {F::IDC_FROM_DEPART, F::IDC_TO_DEPART, "D2", "", "PO2:I2"},
        {F::IDC_FROM_ITEM, F::IDC_TO_ITEM, "I2", "I3", "PO2:I2 PO'3:I3"},
    };
    ZQScriptedUi ui;
    auto f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Empties the fields of the case before, so that conditions do not add up from case to
        // case.
        press(*f, F::IDC_CLEAR);
        for (int id : {F::IDC_FROM_DEPART, F::IDC_TO_DEPART})
            f->Field(id)->SetComboData(-1); // departments are kept by the clear
        if (c.from) {
            f->Field(c.from)->SetData(QString::fromUtf8(c.fromValue));
            f->Field(c.to)->SetData(QString::fromUtf8(c.toValue));
        }
        press(*f, F::IDC_LOAD);
        EXPECT_EQ(listed(*f), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Fills the conditions, lists with F5, opens the order by double click and clears, once for each
// side.
TEST_P(CancelPoSo, ClearAndDoubleClickAsTheUserSeesThem)
{
    addOrder("PO1", "2024/01/10", "AP1", "D1", {{"I1", 10, 3, 50, 1, 0}});
    addOrder("SO1", "2024/01/12", "AR1", "D2", {{"I2", 6, 4, 30, 2, 0}}, true);
    QList<quint32> sent;
    // The handler catches the commands the form sends to the main frame, so no other window has to
    // open.
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    ZQScriptedUi ui;
    // The ids are cast to int so that both tuples have the same type, which a brace list in a for
    // loop needs.
    for (const auto& [command, docNo, opens] : {std::tuple{int(F::kPurchaseCommand), "PO1", 20195u},
                                                std::tuple{int(F::kSalesCommand), "SO1", 20201u}}) {
        SCOPED_TRACE(docNo);
        sent.clear();
        auto f = open(command);
        f->Field(F::IDC_FROM_CODE)->SetData(command == F::kSalesCommand ? QStringLiteral("AR1") : QStringLiteral("AP1"));
        f->Field(F::IDC_FROM_DEPART)->SetComboData(command == F::kSalesCommand ? QStringLiteral("D2") : QStringLiteral("D1"));
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(f.get(), &f5);
        ASSERT_EQ(f->List()->rowCount(), 1);
        // Emits the table's signal directly, so no mouse position has to be worked out for the
        // row.
        emit f->List()->cellDoubleClicked(0, F::COL_ITEM);
        // The order counts: first the command that differs by side, then 1353, which is the same
        // for both.
        EXPECT_EQ(sent, (QList<quint32>{opens, 1353u}));
        // The order number travels to the opened form through this shared text.
        EXPECT_EQ(ZQApp().ParamString, QStringLiteral("DOCNO='%1'").arg(QString::fromLatin1(docNo)));

        press(*f, F::IDC_CLEAR);
        // Clearing empties the list and the code condition, but the department stays chosen for
        // the next search.
        EXPECT_EQ(f->List()->rowCount(), 0);
        EXPECT_TRUE(f->Field(F::IDC_FROM_CODE)->GetData().isEmpty());
        EXPECT_FALSE(f->Field(F::IDC_FROM_DEPART)->GetComboData().isEmpty()); // kept
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// What is already in the field filters the lookup as the beginning of a number, and the row picked
// there replaces it.
TEST_P(CancelPoSo, TheNumberLookupOffersOpenOrdersBeginningWithWhatWasTyped)
{
    for (const char* docNo : {"PO1", "PO2", "PO'3", "XPO4"})
        addOrder(docNo, "2024/01/10", "AP1", "D1", {{"I1", 1, 1, 1, 1, 0}});
    // A confirmed order is not offered, so PO2 is missing from every expected list.
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET IsConfirm = 1 WHERE DocNo = 'PO2'")), 1);
    // The lookup dialog is set up from these two tables: this row names the table and its sorting,
    // the next one the single column shown.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, SortBy, TransTitle, SearchStyle, "
                                          "IsSearchFirst, DisplayStyle) VALUES ('POConfig', 'ZQPurchaseOrder', 'DocNo', "
                                          "'Orders', 1, 0, 0)")),
              1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, SortBy, ColWidth, ColAlign, "
                                          "LineNumber, ColColor) VALUES ('POConfig', 'DocNo', 'No.', 'DocNo', 100, 0, 0, 0)")),
              1);
    // "PO" leaves out XPO4, since the text must stand at the beginning. "P%" finds nothing, so the
    // percent sign is not taken as a wildcard, and the field keeps what was typed.
    const struct {
        const char* typed;
        const char* offered;
        const char* picked; // the field's text after the first row was chosen
    } cases[] = {{"", "PO'3 PO1 XPO4", "PO'3"}, {"PO", "PO'3 PO1", "PO'3"}, {"PO'", "PO'3", "PO'3"}, {"P%", "", "P%"}};
    ZQScriptedUi ui;
    auto f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList offered;
        // Runs while the lookup is open, so it must be set before the button is pressed. Any other
        // dialog is cancelled, which leaves the offered list empty and fails the case.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (int r = 0; r < dlg->Table()->rowCount(); ++r)
                offered << dlg->Table()->item(r, 0)->text();
            // With no row there is nothing to choose; the user would cancel.
            if (dlg->Table()->rowCount() == 0)
                return int(IDCANCEL);
            dlg->Table()->setCurrentCell(0, 0);
            dlg->OkButton()->click();
            // Reports what the dialog itself decided, so an OK that was not accepted counts as a
            // cancel.
            return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        f->Field(F::IDC_FROM_DOCNO)->SetData(QString::fromUtf8(c.typed));
        f->Field(F::IDC_FROM_DOCNO)->PressButton();
        // Sorted here so that the comparison does not depend on the order of the rows; the picked
        // value still does, as it is the first row shown.
        offered.sort();
        EXPECT_EQ(offered.join(QLatin1Char(' ')), QString::fromUtf8(c.offered));
        EXPECT_EQ(f->Field(F::IDC_FROM_DOCNO)->GetData(), QString::fromUtf8(c.picked));
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

} // namespace

// TEST_P only defines the tests; they run once the suite has been instantiated with its
// parameters.
ZQ_INSTANTIATE_DB_TEST(CancelPoSo);
