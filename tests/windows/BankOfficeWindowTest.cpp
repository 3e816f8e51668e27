// The bank's data, the cheque registers, contacts, petty cash, the cheques' history,
// the other vouchers and advance requests, and a cashier's rights, as a cashier works them
// through the main window; then the rows stored and every book against its rebuild.

#include "BankChequeWindows.h"

namespace ZQBankTest {

// --- bank data ------------------------------------------------------------------------------

class BankDataWindows : public BankChequeWindows {
protected:
    // Clicks the tab of a page.
    void showPage(CCashFrmBankService* f, int page)
    {
        // The page number doubles as the tab's index, so the enum of the form and the order of its
        // tabs must agree. A failed ASSERT here ends this helper alone; the test that called it
        // runs on.
        auto* tabs = f->GetDlgItemT<QTabWidget>(CCashFrmBankService::IDC_TABS);
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
        settle();
        // Checked after the click because the helper's callers go on to type into the grid of that
        // page, which must be the one in front.
        ASSERT_EQ(tabs->currentIndex(), page);
    }
};

// One bank, KB, is taken through three pages of the window, saving once from the bar, once by F11
// and once by the question on closing. The window is opened anew between the parts, so what is
// found later comes from the database and not from the grid.
TEST_P(BankDataWindows, ABanksLinesAreSavedByTheBarAndByF11AndAskedAboutOnClose)
{
    auto* f = open<CCashFrmBankService>(20134);
    ASSERT_NE(f, nullptr);
    // The bar is compared as a string of letters, one for each command it offers. Here it holds C
    // alone; choosing a bank adds S, so a save cannot be given without a bank to save under.
    EXPECT_EQ(barState(), "C") << "nothing to save before a bank is chosen";
    choose(f, CCashFrmBankService::IDC_BANK, QStringLiteral("KB"));
    EXPECT_EQ(barState(), "SC");
    typeCell(f->PageGrid(CCashFrmBankService::Interest), 0, 0, QStringLiteral("Savings 1.5%"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MYDESCRIPTION FROM ZQBANKINTERESTS WHERE BANKCODE = 'KB'")), "Savings 1.5%") << told();

    showPage(f, CCashFrmBankService::ServiceFee);
    typeCell(f->PageGrid(CCashFrmBankService::ServiceFee), 0, 0, QStringLiteral("Cheque book 50"));
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MYDESCRIPTION FROM ZQSERVICEFEE WHERE BANKCODE = 'KB'")), "Cheque book 50") << told();
    // The first save found no interest line to replace and logged nothing. The second, made from
    // the service fee page, wrote the bank's interest line again, and the line it replaced is the
    // one row in the log.
    EXPECT_EQ(count(QStringLiteral("ZQINTERESTSLOG")), 1) << "the second save logged the lines it replaced";

    // Nothing typed since: closes without a word.
    ui().Clear();
    // Both pages were saved above, so the close must find nothing changed. The messages were
    // cleared just before, which makes an empty list proof that this close asked nothing.
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();

    // A line typed and the window closed: No drops it, Yes keeps it.
    f = open<CCashFrmBankService>(20134);
    choose(f, CCashFrmBankService::IDC_BANK, QStringLiteral("KB"));
    showPage(f, CCashFrmBankService::Currency);
    // The currency page has to start empty, so that the line typed at row 0 is a new one and the
    // count of 0 after the answer No shows that it was dropped.
    EXPECT_EQ(f->PageGrid(CCashFrmBankService::Currency)->GetRecordCount(), 0);
    typeCell(f->PageGrid(CCashFrmBankService::Currency), 0, 0, QStringLiteral("USD 35.20"));
    // The answer is put in place before the close, because the question comes up while the bar's
    // command is still running and the test has no turn in between to answer it.
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(count(QStringLiteral("ZQBANKCURRENCY")), 0);
    // Opened afresh and typed again, since the answer No dropped the line together with its
    // window. The same text then has to reach the table on the answer Yes.
    f = open<CCashFrmBankService>(20134);
    choose(f, CCashFrmBankService::IDC_BANK, QStringLiteral("KB"));
    showPage(f, CCashFrmBankService::Currency);
    typeCell(f->PageGrid(CCashFrmBankService::Currency), 0, 0, QStringLiteral("USD 35.20"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MYDESCRIPTION FROM ZQBANKCURRENCY WHERE BANKCODE = 'KB'")), "USD 35.20") << told();

    // A cashier who may not change the bank data cannot save it.
    setRights(20134, true, false, false, false);
    // The rights are set before the window opens and the bar is read after a bank is chosen. With
    // full rights that point gives SC, so the missing S is due to the rights and not to an empty
    // form.
    f = open<CCashFrmBankService>(20134);
    choose(f, CCashFrmBankService::IDC_BANK, QStringLiteral("KB"));
    EXPECT_EQ(barState(), "C");
}


// --- the registers of cheques and card charges ---------------------------------------------

struct RegisterCase {
    // Goes into the trace and the message of the books check, so a failure inside the loop tells
    // which register it belongs to.
    const char* name;
    quint32 command;
    // The table and its number column are put into the SQL text itself, as names cannot be bound
    // to a question mark. They must stay fixed words from this list, never typed text.
    const char* table;
    const char* numberColumn;
    // C1 is a code of ZQAR and S1 one of ZQAP, so the partner must suit the table:
    // expectCounterAgrees looks the code up on the side that the table decides.
    const char* partner;
};
// The three registers share one form class and one set of control ids, and differ in command,
// table and partner alone. A register added here runs through the whole test, but its counter is
// checked only if its table is known to expectCounterAgrees.
const RegisterCase kRegisters[] = {
    {"received cheques", 33215, "ZQChqIn", "ChqNumber", "C1"},
    {"paid cheques", 33216, "ZQChqOut", "ChqNumber", "S1"},
    {"card charges", 33217, "ZQCreditCard", "CreditCardNo", "C1"},
};

class ChequeRegisterWindows : public BankChequeWindows {
protected:
    using R = ZQChqRegisterForm;
    // Fills the fields and leaves the saving to the caller, so that the test can save one row from
    // the bar and the next by Ctrl+S. It expects a form that stands on a new row.
    void keyIn(R* f, const RegisterCase& c, const QString& number, const QString& amount)
    {
        typeInto(f, R::IDC_PARTNER, QString::fromLatin1(c.partner));
        typeInto(f, R::IDC_DUEDATE, typedDate(0));
        typeInto(f, R::IDC_NUMBER, number);
        choose(f, R::IDC_BANK, QStringLiteral("KB"));
        choose(f, R::IDC_BRANCH, QStringLiteral("SL"));
        choose(f, R::IDC_BOOK, QStringLiteral("A-100"));
        typeInto(f, R::IDC_AMOUNT, amount);
    }
    // A cheque typed into its register is on the partner's cheques on hand
    // while open, as a document's cheque is: the counter agrees with the
    // register's open cheques (card slips keep no such counter).
    void expectCounterAgrees(const RegisterCase& c, const char* when)
    {
        // The table name decides the side: ZQChqOut is checked against ZQAP, ZQChqIn against ZQAR,
        // and ZQCreditCard returns at the next test with nothing compared.
        const bool paid = QLatin1String(c.table) == QLatin1String("ZQChqOut");
        if (!paid && QLatin1String(c.table) != QLatin1String("ZQChqIn"))
            return;
        const QString partner = QString::fromLatin1(c.partner);
        // Both figures are read from the database, so cheques the partner already had count on
        // both sides. With none before, the received register gives 500 after the first save, 560
        // after the second, 610 once 500 becomes 550, and 550 when the 60 is removed. COALESCE
        // turns the empty sum of a partner without open cheques into 0.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM %1 WHERE Code = ?").arg(paid ? "ZQAP" : "ZQAR"), {partner}),
                         number(paid ? QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE ApCode = ? AND Status = 0")
                                     : QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqIn WHERE ArCode = ? AND Status IN (0, 1)"),
                                {partner}))
            << when << ": the cheques on hand against the register";
    }
    // Reads the amount back from the table by the document's own number, not from the window, so
    // it shows what was stored.
    double stored(const RegisterCase& c, const char* number)
    {
        // The parameter named number hides the inherited function of that name, so the call has to
        // go through this.
        return this->number(QStringLiteral("SELECT Amount FROM %1 WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.numberColumn)),
                            {QString::fromLatin1(number)});
    }
};

// For each register, 9001 is saved, changed by closing with Yes and left alone by closing with No,
// while 9002 is saved and deleted. The cheques on hand are compared after each step that alters
// the table, and the books once at the end of each register.
TEST_P(ChequeRegisterWindows, EachRegisterKeepsARowTypedFoundChangedAndRemovedThroughTheWindow)
{
    for (const RegisterCase& c : kRegisters) {
        SCOPED_TRACE(c.name);
        auto* f = open<R>(c.command);
        ASSERT_NE(f, nullptr);
        // A new row has no D on the bar, as there is nothing stored to delete; the letter appears
        // once a stored row is found.
        EXPECT_EQ(barState(), "NSFPXC");
        EXPECT_FALSE(f->GetDlgItemText(R::IDC_DOCNO).trimmed().isEmpty()) << "a new row proposes its number";

        keyIn(f, c, QStringLiteral("9001"), QStringLiteral("500"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(stored(c, "9001"), 500.0) << told();
        expectCounterAgrees(c, "the first saved");
        // The second row is typed straight after the first save with no New in between. The save
        // must therefore leave the form on a new row, or 9002 would overwrite 9001, which is
        // looked up again below.
        keyIn(f, c, QStringLiteral("9002"), QStringLiteral("60"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(c, "9002"), 60.0) << told();
        expectCounterAgrees(c, "the second saved");

        find(QStringLiteral("9001"));
        // An ASSERT, because the lines after it change the row shown. If the search had stayed on
        // the new row, the close would store a different cheque.
        ASSERT_EQ(f->GetDlgItemText(R::IDC_NUMBER).trimmed(), "9001") << told();
        // The first three letters alone are compared: D has joined N and S, and what follows them
        // is left open.
        EXPECT_EQ(barState().substr(0, 3), "NSD");
        typeInto(f, R::IDC_AMOUNT, QStringLiteral("550"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(stored(c, "9001"), 550.0) << told();
        expectCounterAgrees(c, "the first changed");

        // The other half of the question: 1 is typed over 550 and refused with No, so the stored
        // amount must still be 550. An amount of 1 in the table would mean the close saved without
        // leave.
        f = open<R>(c.command);
        find(QStringLiteral("9001"));
        typeInto(f, R::IDC_AMOUNT, QStringLiteral("1"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(stored(c, "9001"), 550.0);

        f = open<R>(c.command);
        find(QStringLiteral("9002"));
        // The delete asks first, so its Yes is placed ahead of the key.
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QString::fromLatin1(c.numberColumn) + QStringLiteral(" = '9002'")), 0)
            << told();
        expectCounterAgrees(c, "the second removed");
        bar(ZQRecCmd::Close);
        // Clears what this register's questions left behind, so that a failure in the next
        // register does not report messages of the last one.
        ui().Clear();
        expectBooksSound(c.name);
    }
}

// --- bank contacts ---------------------------------------------------------------------------

class BankContactWindows : public BankChequeWindows {
protected:
    using K = CCashFrmBankContact;
    // Filters by bank and branch and not by the contact's code, so it gives a definite name only
    // while the branch has one contact, as it does throughout the test below.
    QString contact() { return scalar(QStringLiteral("SELECT NAME FROM ZQBANKCONTACT WHERE BankCode = 'KB' AND BranchCode = 'SL'")); }
};

// The contact's name shows which close was kept: Somchai is saved by key, Somsri by the answer
// Yes, and Nobody must vanish with the answer No. The last part deletes the branch's record and
// looks at both of its tables.
TEST_P(BankContactWindows, ABranchsContactsAreKeptFoundChangedAndRemovedThroughTheWindow)
{
    auto* f = open<K>(20144);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    choose(f, K::IDC_BANK, QStringLiteral("KB"));
    choose(f, K::IDC_BRANCH, QStringLiteral("SL"));
    typeCell(f->Grid(), K::ColCode, 0, QStringLiteral("P1"));
    typeCell(f->Grid(), K::ColName, 0, QStringLiteral("Somchai"));
    key(Qt::Key_S, Qt::ControlModifier);
    // A branch is kept as one row in ZQBankConHD with its people in ZQBANKCONTACT. Both are read,
    // since a header without lines, or the reverse, would pass a check of one table.
    ASSERT_EQ(count(QStringLiteral("ZQBankConHD")), 1) << told();
    EXPECT_EQ(contact(), "Somchai");

    // Searched by the bank's code alone, which is enough here because a single branch of KB has
    // contacts.
    find(QStringLiteral("KB"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_EQ(barState(), "NSDFPXC");
    typeCell(f->Grid(), K::ColName, 0, QStringLiteral("Somsri"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(contact(), "Somsri") << told();

    f = open<K>(20144);
    // Steps from a freshly opened, empty form, so Next must lead to a first record and not need
    // one already shown.
    bar(ZQRecCmd::Next);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << "Next shows the first branch";
    typeCell(f->Grid(), K::ColName, 0, QStringLiteral("Nobody"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(contact(), "Somsri");

    f = open<K>(20144);
    find(QStringLiteral("KB"));
    bar(ZQRecCmd::Delete);
    // The lines must go with their header. A line left in ZQBANKCONTACT would belong to a branch
    // record that no longer exists.
    EXPECT_EQ(count(QStringLiteral("ZQBankConHD")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQBANKCONTACT")), 0);
}

// --- petty-cash funds ------------------------------------------------------------------------

class PettyCashWindows : public BankChequeWindows {
protected:
    using P = CCASHFrmPettyCash;
    // The fund's code is fixed, so it serves the tests that name their fund PC1. The column is set
    // into the SQL text as a name and must be a literal from the test.
    QString fund(const char* column) { return scalar(QStringLiteral("SELECT %1 FROM ZQPettyCash WHERE Code = 'PC1'").arg(QLatin1String(column))); }
};

// The grid stands for the whole table of funds, so there is no search and no new record here: rows
// are typed in place and saved together. The fund's name and opening amount are then read from the
// table after each of the four ways out.
TEST_P(PettyCashWindows, TheFundsAreSavedByTheBarAndTheKeyAndAskedAboutOnClose)
{
    auto* f = open<P>(33290);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC") << "the grid holds every fund: saved and closed, nothing more";
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(P::IDC_GRID);
    ASSERT_NE(g, nullptr);
    typeCell(g, P::ColCode, 0, QStringLiteral("PC1"));
    typeCell(g, P::ColName, 0, QStringLiteral("Front desk"));
    typeCell(g, P::ColAmount, 0, QStringLiteral("5000"));
    typeCell(g, P::ColBegin, 0, QStringLiteral("1000"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(fund("Name"), "Front desk") << told();
    // With no money moved, the balance equals the opening amount: 1000 opened gives 1000.
    EXPECT_EQ(fund("Balance").toDouble(), 1000.0);

    typeCell(g, P::ColName, 0, QStringLiteral("Counter"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fund("Name"), "Counter") << told();

    typeCell(g, P::ColName, 0, QStringLiteral("Typed over"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(fund("Name"), "Counter");

    f = open<P>(33290);
    g = f->GetDlgItemT<CBInputListWnd>(P::IDC_GRID);
    // One row proves that the name refused with No made no second fund, and that row 0 below is
    // PC1.
    ASSERT_EQ(g->GetRecordCount(), 1);
    // Changing the opening amount must carry the balance along. From 1000 to 1200 with no
    // movements, both columns have to read 1200; a save that wrote BeginAmount alone would leave
    // the balance at 1000.
    typeCell(g, P::ColBegin, 0, QStringLiteral("1200"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(fund("BeginAmount").toDouble(), 1200.0) << told();
    EXPECT_EQ(fund("Balance").toDouble(), 1200.0);
}

// A fund's opening amount is the fund's own figure and makes no ledger
// entry: the save says so where an opening amount was set or changed, and
// writes no voucher; a save that leaves the opening amounts alone says only
// that it saved.
TEST_P(PettyCashWindows, AnOpeningAmountSavedSaysItMakesNoLedgerEntry)
{
    auto* f = open<P>(33290);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(P::IDC_GRID);
    ASSERT_NE(g, nullptr);
    // Counted before the fund is typed, so the later check asks whether the save added a voucher,
    // whatever vouchers were there already.
    const long vouchers = count(QStringLiteral("ZQTrans"));
    // The row after the last one filled, so a fund already in the grid is not typed over.
    const int row = g->GetRecordCount();
    typeCell(g, P::ColCode, row, QStringLiteral("PC1"));
    typeCell(g, P::ColName, row, QStringLiteral("Front desk"));
    typeCell(g, P::ColAmount, row, QStringLiteral("5000"));
    typeCell(g, P::ColBegin, row, QStringLiteral("1000"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    const QString saved = ZQRes(QStringLiteral("PAYAMOUNT_SAVE_COMPLETE"));
    // The save and the note about the ledger come as one message of two lines. Both texts are
    // taken from the resources, so the comparison holds in whatever language the program runs.
    EXPECT_EQ(ui().LastMessage(), saved + QLatin1Char('\n') + ZQRes(QStringLiteral("PETTY_OPENING_NOT_POSTED"))) << told();
    EXPECT_EQ(fund("BeginAmount").toDouble(), 1000.0);
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), vouchers) << "a voucher was made of the opening amount";

    // Only the name changed: nothing to tell beyond the save.
    int at = -1;
    // PC1 is looked up by its code instead of reusing the row it was typed into, because its place
    // in the grid after a save is not something the test should rely on.
    for (int r = 0; r < g->GetRecordCount(); ++r)
        if (g->GetData(P::ColCode, r).trimmed() == QLatin1String("PC1"))
            at = r;
    ASSERT_GE(at, 0);
    typeCell(g, P::ColName, at, QStringLiteral("Counter"));
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    // Equality, not a search within the text: the note about the opening amount must be gone once
    // a save leaves that amount as it was.
    EXPECT_EQ(ui().LastMessage(), saved) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectBooksSound("after the fund's opening amount");
}

// The grid fills the window, yet the window opens wide enough for what the
// funds hold: a long Thai name and large amounts read whole.
TEST_P(PettyCashWindows, TheFormOpensWideEnoughForItsFundsNamesAndAmounts)
{
    // Written straight to the table so that the window meets the long name when it opens. Typing
    // it into an open grid would not test the width chosen at opening. The balance is given equal
    // to the opening amount.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance)"
                                          " VALUES ('PC2', ?, 123456789, 98765432.1, 98765432.1)"),
                           {QStringLiteral("เงินสดย่อยแผนกบัญชีและการเงินสำนักงานใหญ่")}),
              1)
        << db().GetLastError().toStdString();
    auto* f = open<P>(33290);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(P::IDC_GRID);
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->GetRecordCount(), 1);
    const QFontMetrics fm = g->fontMetrics();
    for (int row = 0; row < g->GetRecordCount(); ++row)
        for (int col : {P::ColCode, P::ColName, P::ColAmount, P::ColBegin, P::ColBalance}) {
            const QString text = g->GetData(col, row);
            // The text's width in the grid's own font plus 6 pixels of room must fit its column. A
            // text of 200 pixels, for example, needs a column of at least 206.
            EXPECT_LE(fm.horizontalAdvance(text) + 6, g->columnWidth(col))
                << "column " << col << " cuts \"" << text.toStdString() << "\" (grid " << g->width() << " wide)";
        }
    // Wide columns alone could pass the check above while running past the window. A scroll bar
    // whose maximum is 0 has nowhere to go, so all the columns are in view.
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "the funds fit without scrolling sideways";
}

// --- the cheque history ----------------------------------------------------------------------

class ChequeHistoryWindows : public BankChequeWindows {};

// The document number is the thread of this test: it is taken from the clearing form, found in the
// table after the save, and expected again in the form that the double click opens.
TEST_P(ChequeHistoryWindows, ADocumentInTheChequesHistoryOpensInItsOwnFormOnADoubleClick)
{
    // Cleared through its own form.
    auto* clearing = open<S>(33219);
    ASSERT_NE(clearing, nullptr);
    // Read before the save, since a form that has saved may already show the number of its next
    // document.
    const QString no = clearing->GetDlgItemText(S::IDC_DOCNO).trimmed();
    typeInto(clearing, S::IDC_BOOK, QStringLiteral("A-100"));
    typeCell(clearing->Grid(), S::ColNumber, 0, QStringLiteral("112"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQChqInPass"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    bar(ZQRecCmd::Close);

    // The cheque picked in the history's list.
    auto* f = open<CCQFrmChqFlow>(CCQFrmChqFlow::kCommand);
    ASSERT_NE(f, nullptr);
    auto* lookup = f->GetDlgItem(CCQFrmChqFlow::IDC_CHQNO)->findChild<QToolButton*>();
    ASSERT_NE(lookup, nullptr);
    // The handler is set before the click because the list is modal and holds up the click until
    // it is closed. It picks cheque 112, the one just cleared.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("112")); });
    QTest::mouseClick(lookup, Qt::LeftButton);
    settle();
    CBInputListWnd* moves = f->StatusDocs();
    // One movement is expected, the clearing saved above, so the double click on the first row
    // cannot land on some other document.
    ASSERT_EQ(moves->GetRecordCount(), 1) << told();

    // Its clearing opened with a double click: the clearing's form shows it.
    const QRect cell = moves->visualRect(moves->model()->index(0, 1));
    // The rectangle of a cell is measured in the viewport, so the click goes to the viewport too;
    // sent to the grid itself it would be off by the headings.
    QTest::mouseDClick(moves->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    // The cast gives null when another kind of window is in front, and the message then names the
    // class that was found.
    auto* shown = qobject_cast<S*>(activeView());
    ASSERT_NE(shown, nullptr) << (activeView() ? activeView()->metaObject()->className() : "nothing");
    EXPECT_EQ(shown->GetDlgItemText(S::IDC_DOCNO).trimmed(), no);
}

// One journal voucher number in two books, each voucher carrying a cheque of
// its own (the received cheque in the payments book, the paid one in the cash
// book), their money lines holding the number only: the "GL" line of each
// register and of the cheque's history, double clicked, opens the journal on
// the voucher that carries that cheque, not on the first book's.
TEST_P(ChequeHistoryWindows, AJournalVoucherOpensFromAChequesGLLineInTheBookThatCarriesIt)
{
    using J = CGLFrmJournal;
    exec(QStringLiteral("INSERT INTO ZQGLBook (Code, Name) VALUES ('PV', 'Payments book')"));
    const QString today = day(0);
    // The CB voucher is stored first and its code sorts before PV. Cheque 311 belongs to PV, so a
    // search that takes the first JV-1 it meets opens the wrong voucher for that cheque.
    const struct {
        const char* book;
        const char* text;
        int amount;
        const char* cheque;
    } vouchers[] = {{"CB", "cheque paid to the supplier", 2000, "321"}, {"PV", "cheque taken from the customer", 1000, "311"}};
    for (const auto& v : vouchers) {
        // Number, book and date, in the order the statements below ask for them. The number and
        // date are the same for both vouchers, and the book alone tells them apart.
        const QVariantList key{QStringLiteral("JV-1"), QString::fromLatin1(v.book), today};
        exec(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, MyDescription, Amount, IsConfirm, IsCancel)"
                            " VALUES (?, ?, 0, ?, ?, ?, 0, 0)"),
             key + QVariantList{QString::fromLatin1(v.text), v.amount});
        // Two lines in one statement, so the key and amount are bound twice, eight values in all.
        // The amount is debited to 1121 and credited to 1130, which keeps each voucher balanced
        // for the books check at the end.
        exec(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, Credit,"
                            " IsConfirm, IsCancel) VALUES (?, ?, 0, ?, 0, '1121', ?, 0, 0, 0), (?, ?, 0, ?, 1, '1130', 0, ?, 0, 0)"),
             key + QVariantList{v.amount} + key + QVariantList{v.amount});
        // This row ties a cheque to one voucher and its book. The money lines below have no book
        // column, so the way from cheque to voucher leads through here.
        exec(QStringLiteral("INSERT INTO ZQGLChq (DocNo, BookCode, Source, DocDate, BankCode, Chqno, Amount) VALUES (?, ?, 0, ?, 'KB', ?, ?)"),
             key + QVariantList{QString::fromLatin1(v.cheque), v.amount});
    }
    // Carries the number JV-1 and the cheque's number in RefNo, which by themselves fit the
    // voucher of either book.
    exec(QStringLiteral("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, ArCode, PayAmount, PaymentType, RefNo, BankCode,"
                        " BankBranchCode) VALUES ('JV-1', ?, -1, 'C1', 1000, 2, '311', 'KB', 'SL')"),
         {today});
    exec(QStringLiteral("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, ApCode, PayAmount, PaymentType, RefNo, BankCode, BookNo)"
                        " VALUES ('JV-1', ?, -1, 'S1', 2000, 2, '321', 'KB', 'A-100')"),
         {today});
    // The cheques the vouchers took and paid, in their registers.
    exec(QStringLiteral("INSERT INTO ZQChqIn (DocNo, ChqNumber, BankCode, BankBranchCode, ArCode, ReceiveDate, DueDate, Amount, Status,"
                        " SaveFrom, Balance) VALUES ('JV-1', '311', 'KB', 'SL', 'C1', ?, ?, 1000, 0, -1, 0)"),
         {today, today});
    exec(QStringLiteral("INSERT INTO ZQChqOut (DocNo, ChqNumber, BankCode, BookNo, ApCode, PaymentDate, DueDate, Amount, Status, SaveFrom,"
                        " Balance) VALUES ('JV-1', '321', 'KB', 'A-100', 'S1', ?, ?, 2000, 0, -1, 0)"),
         {today, today});
    // The partners' cheques on hand as the documents that took the company's
    // cheques left them.
    exec(QStringLiteral("UPDATE ZQAR SET ChqOnHand = (SELECT SUM(Amount) FROM ZQChqIn WHERE ArCode = 'C1' AND Status IN (0, 1))"
                        " WHERE Code = 'C1'"));
    // Summed from the register instead of set to 2000, so that cheques S1 already had open are
    // counted and the books check finds the two in agreement.
    exec(QStringLiteral("UPDATE ZQAP SET ChqOnHand = (SELECT SUM(Amount) FROM ZQChqOut WHERE ApCode = 'S1' AND Status = 0)"
                        " WHERE Code = 'S1'"));

    const struct {
        const char* name;
        quint32 command; // a register's, or the history's
        bool paid;
        const char* cheque;
        // The book and text that the journal must show. The text differs between the vouchers, so
        // it confirms that the voucher's own contents were loaded and not just its book chosen.
        const char* book;
        const char* text;
    } cases[] = {
        {"received-cheque register", 33215, false, "311", "PV", "cheque taken from the customer"},
        {"paid-cheque register", 33216, true, "321", "CB", "cheque paid to the supplier"},
        {"history of the received cheque", CCQFrmChqFlow::kCommand, false, "311", "PV", "cheque taken from the customer"},
        {"history of the paid cheque", CCQFrmChqFlow::kCommand, true, "321", "CB", "cheque paid to the supplier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cheque = QString::fromLatin1(c.cheque);
        CBInputListWnd* g = nullptr;
        if (c.command == CCQFrmChqFlow::kCommand) {
            auto* f = open<CCQFrmChqFlow>(c.command);
            ASSERT_NE(f, nullptr);
            // Paid or received is chosen before the list is opened, as the cheque is looked for
            // among its own kind.
            QTest::mouseClick(f->GetDlgItem(c.paid ? CCQFrmChqFlow::IDC_PAID : CCQFrmChqFlow::IDC_RECEIVED), Qt::LeftButton);
            auto* lookup = f->GetDlgItem(CCQFrmChqFlow::IDC_CHQNO)->findChild<QToolButton*>();
            ASSERT_NE(lookup, nullptr);
            ui().AnswerModal([cheque](QDialog* d) { return ZQFormDriver::PickListRow(d, cheque); });
            QTest::mouseClick(lookup, Qt::LeftButton);
            settle();
            // The money lines are read here, while the clearing test reads the list of status
            // documents. The GL line stands among the former.
            g = f->MoneyDocs();
        } else {
            // The register lists the sources of the cheque it shows, so the cheque has to be found
            // and confirmed before its lines are read.
            auto* f = open<ZQChqRegisterForm>(c.command);
            ASSERT_NE(f, nullptr);
            find(cheque);
            ASSERT_EQ(f->GetDlgItemText(ZQChqRegisterForm::IDC_NUMBER).trimmed(), cheque) << told();
            g = f->Sources();
        }
        int row = -1;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (g->GetData(0, r) == QLatin1String("GL"))
                row = r;
        // Stops the test when no GL line was found: a row of -1 gives no valid cell, and the
        // double click would have nothing to hit.
        ASSERT_GE(row, 0) << "no GL line: " << told();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
        settle();
        auto* j = qobject_cast<J*>(activeView());
        ASSERT_NE(j, nullptr) << "the journal did not open: " << told();
        EXPECT_EQ(j->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), QStringLiteral("JV-1"));
        EXPECT_EQ(j->GetDlgItemT<QComboBox>(J::IDC_BOOK)->currentData().toString(), QString::fromLatin1(c.book));
        EXPECT_EQ(j->GetDlgItemText(J::IDC_DESCRIPTION).trimmed(), QString::fromLatin1(c.text));
        // Two closes, because the journal opened on top of the register or history it came from.
        // The count of 0 afterwards shows that both went.
        bar(ZQRecCmd::Close);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }
    expectBooksSound("the journal vouchers opened from their cheques");
}

// The cheque number is a field for looking up. Typing into it must not count as a change, or the
// close would ask about saving in a window that saves nothing.
TEST_P(ChequeHistoryWindows, TheHistoryOnlyShowsAndClosesWithoutAQuestion)
{
    auto* f = open<CCQFrmChqFlow>(CCQFrmChqFlow::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "the history enters and saves nothing";
    typeInto(f, CCQFrmChqFlow::IDC_CHQNO, QStringLiteral("111"));
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
}

// --- other income, other expenses and the advance request -----------------------------------

struct VoucherCase {
    const char* name;
    quint32 command;
    const char* table;
    // Two lines that balance. In keyIn the figures only choose the side: "1121 1000 0" has a debit
    // other than 0 and goes to the debit column, "4210 0 1000" goes to the credit column, and the
    // amount typed is the one handed in.
    const char* lines[2]; // "account debit credit"
    const char* transferBook; // money by transfer through this book, else from the fund
};
const VoucherCase kVouchers[] = {
    {"other income", 33291, "ZQOtherIncome", {"1121 1000 0", "4210 0 1000"}, "A-100"},
    {"other expenses", 33292, "ZQOtherExpense", {"5210 1000 0", "1110 0 1000"}, nullptr},
};

class OtherVoucherWindows : public BankChequeWindows {
protected:
    using V = CCASHFrmOtherVoucher;
    // The two vouchers share a form class but have control ids of their own, so the command
    // decides which set is used. Any command other than 33291 is taken as the expense.
    int glBookId(quint32 command) const { return command == 33291 ? CCASHFrmOtherIncome::IDC_GLBOOK : CCASHFrmOtherExpense::IDC_GLBOOK; }
    int numberId(quint32 command) const { return command == 33291 ? CCASHFrmOtherIncome::IDC_DOCNO : CCASHFrmOtherExpense::IDC_DOCNO; }
    // Fills both lines with the same amount and covers it with money, so the voucher balances and
    // can be saved at once. The form must stand on a new voucher, and the caller saves.
    void keyIn(V* f, const VoucherCase& c, const QString& amount)
    {
        choose(f, glBookId(c.command), QStringLiteral("CB"));
        for (int row = 0; row < 2; ++row) {
            const QStringList p = QString::fromLatin1(c.lines[row]).split(QLatin1Char(' '));
            typeCell(f->Grid(), ZQVoucherLineGrid::ColAccount, row, p[0]);
            const int col = p[1] != QLatin1String("0") ? ZQVoucherLineGrid::ColDebit : ZQVoucherLineGrid::ColCredit;
            typeCell(f->Grid(), col, row, amount);
        }
        // The answer to the money dialog is laid ready first; F7 below then opens the dialog that
        // uses it. The other order would open the dialog with no answer waiting.
        if (c.transferBook)
            answerMoney(amount, QString::fromLatin1(c.transferBook), QString(), QString());
        else
            answerMoney(QString(), QString(), amount, QStringLiteral("PC9"));
        key(Qt::Key_F7);
    }
    QString stored(const VoucherCase& c, const QString& no, const char* column)
    {
        // The table and column go in as names, the document number as a bound value.
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(QLatin1String(column), QLatin1String(c.table)), {no});
    }
    // The book list of the money dialog's transfer (F7 on the voucher), opened
    // with the book field's button once an amount is typed, shown and answered
    // by pick; the book the field then holds and its name.
    std::pair<QString, QString> pickBook(const std::function<int(CBComboPopup*)>& pick)
    {
        // Filled inside the handler while the dialog is open and returned after F7 has come back,
        // when the dialog can no longer be relied on.
        QString picked, name;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            // If some other dialog comes up it is cancelled and both strings stay empty, so the
            // caller's comparison fails instead of the test hanging.
            if (!dlg)
                return int(IDCANCEL);
            CBMergeEdit* transfer = typeTransfer(*dlg, QStringLiteral("500"));
            // Tab leaves the amount field as a cashier would, so the form takes in the 500 before
            // the book's list is asked for.
            QTest::keyClick(transfer->lineEdit(), Qt::Key_Tab);
            CBMergeEdit* book = dlg->CashPage->Field(CLIBDlgReceiveCash::IdBookNo);
            // The answer for the list is set from within the answer for the dialog, since the list
            // opens while the dialog is still up. The inner handler shows the popup itself,
            // because pick needs real rows to measure and click.
            ui().AnswerModal([&pick](QDialog* list) {
                auto* popup = qobject_cast<CBComboPopup*>(list);
                if (!popup)
                    return int(IDCANCEL);
                popup->show();
                QApplication::processEvents();
                return pick(popup);
            });
            EXPECT_TRUE(book->button() && book->button()->isEnabled()) << "no list to pick the book from";
            if (book->button())
                QTest::mouseClick(book->button(), Qt::LeftButton);
            QApplication::processEvents();
            picked = book->GetData();
            name = book->GetLinkName();
            dlg->hide();
            frame()->activateWindow();
            // The dialog is reported as cancelled: this helper is after the book picked, not after
            // money on the voucher. The main window is made active again first, so that later keys
            // reach it.
            return int(IDCANCEL);
        });
        key(Qt::Key_F7);
        settle();
        return {picked, name};
    }
    // A click on the list's entry of a book: IDOK when it picked it.
    static int clickBook(CBComboPopup* popup, const QString& bookNo)
    {
        const QList<QTreeWidgetItem*> rows = popup->list()->findItems(bookNo, Qt::MatchExactly, 0);
        // A book that is not in the list gives a cancel and no click, which the caller sees as an
        // empty or wrong book.
        if (rows.isEmpty())
            return int(IDCANCEL);
        QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {}, popup->list()->visualItemRect(rows.first()).center());
        // The popup's own result is asked after a single click. If one click merely marked the
        // row, the result would not be Accepted and the pick would count as cancelled.
        return popup->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    }
    // The money dialog shown, an amount typed into its transfer field, which keeps the focus.
    static CBMergeEdit* typeTransfer(CLIBDlgReceiveMoney& dlg, const QString& amount)
    {
        // Shown and its events handled before the focus is set, as a field in a hidden window
        // cannot hold the keyboard.
        dlg.show();
        QApplication::processEvents();
        CBMergeEdit* transfer = dlg.CashPage->Field(CLIBDlgReceiveCash::IdTransfer);
        transfer->lineEdit()->setFocus();
        QTest::keyClicks(transfer->lineEdit(), amount);
        return transfer;
    }
};

// Escape in a field of the money dialog's cash page is the dialog's: with an
// amount typed it asks whether to keep the changes, and No cancels the
// dialog; the page stays whole for the next opening.
TEST_P(OtherVoucherWindows, EscapeOnAPageOfTheMoneyDialogCancelsTheDialog)
{
    auto* f = open<V>(33291);
    ASSERT_NE(f, nullptr);
    // Opened twice because a page hidden by the first Escape would show up as missing in the
    // second opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        bool pageShown = false;
        int result = 0;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg)
                return int(IDCANCEL);
            CBMergeEdit* transfer = typeTransfer(*dlg, QStringLiteral("500"));
            ui().Answer(IDNO);
            // Sent to the field inside the page and not to the dialog, as the point is that the
            // key finds its way up from there.
            QTest::keyClick(transfer->lineEdit(), Qt::Key_Escape);
            QApplication::processEvents();
            // Read before the dialog is hidden. isHidden tells whether the page itself was hidden,
            // whatever the state of the dialog around it.
            pageShown = !dlg->CashPage->isHidden();
            result = dlg->Result();
            dlg->hide();
            frame()->activateWindow();
            // A result of 0 means that Escape did not end the dialog. It is then closed with OK so
            // the run can go on, while result keeps the 0 and fails the check after F7.
            return result == 0 ? int(IDOK) : result;
        });
        key(Qt::Key_F7);
        settle();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(result, int(IDCANCEL)) << "Escape did not cancel the dialog";
        EXPECT_TRUE(pageShown) << "Escape hid the cash page";
        // value(0) gives an empty text when there are no messages, so a question that never came
        // is reported as a failed comparison and not as an index out of range.
        EXPECT_EQ(ui().Messages().value(0), ZQRes(QStringLiteral("SAVE_ANY_CHANGES"))) << told();
        ui().Clear();
    }
}

// The book money is transferred through is picked from the book field's list
// with one click, under headings in the cashier's language: the bank book
// and the account's name.
TEST_P(OtherVoucherWindows, ABookIsPickedFromItsListWithOneClickUnderHeadingsInTheClerksLanguage)
{
    // The same steps run in both languages. The expected headings are looked up after the switch,
    // so each round compares the list with the texts of its own language.
    for (const quint32 language : {57920u, 57921u}) {
        SCOPED_TRACE(language == 57920u ? "Thai" : "English");
        frame()->MenuAction(language)->trigger();
        settle();
        auto* f = open<V>(33291);
        ASSERT_NE(f, nullptr);
        QStringList headings;
        const auto [picked, name] = pickBook([&headings](CBComboPopup* popup) {
            for (int c = 0; c < popup->list()->columnCount(); ++c)
                headings << popup->list()->headerItem()->text(c);
            return clickBook(popup, QStringLiteral("B-200"));
        });
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(headings, QStringList({ZQRes(QStringLiteral("BANK_BOOK_CODE")), ZQRes(QStringLiteral("ACCOUNTNAME"))}));
        EXPECT_EQ(picked, QStringLiteral("B-200")) << "one click did not pick the book";
        EXPECT_EQ(name, QStringLiteral("Savings"));
        closeWindows();
    }
}

// A book whose account's name is long reads whole in the book list: the list
// opens as wide as its columns need, within the screen, with nothing of the
// name cut or scrolled away, and the book is picked with its name.
TEST_P(OtherVoucherWindows, ALongAccountNameReadsWholeInTheBookList)
{
    const QString longName = QStringLiteral("บัญชีเงินฝากออมทรัพย์ ธนาคารกรุงไทย สาขาถนนสุขุมวิท 21 (อโศก) เพื่อรับชำระค่าสินค้า");
    // The book is added before the form opens, so it is in the list when the list is filled.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance)"
                                          " VALUES ('C-300', ?, 'KB', 'SL', '1122', 0)"),
                           {longName}),
              1)
        << db().GetLastError().toStdString();
    auto* f = open<V>(33291);
    ASSERT_NE(f, nullptr);
    QString shown;
    int need = 0, scroll = -1;
    QRect cell, room, popupAt, screen;
    const auto [picked, name] = pickBook([&](CBComboPopup* popup) {
        QTreeWidget* list = popup->list();
        const QList<QTreeWidgetItem*> rows = list->findItems(QStringLiteral("C-300"), Qt::MatchExactly, 0);
        if (rows.isEmpty())
            return int(IDCANCEL);
        shown = rows.first()->text(1);
        // What the names need, as the list measures a column fitted to what it shows.
        need = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(1);
        cell = list->visualRect(list->model()->index(list->indexOfTopLevelItem(rows.first()), 1));
        room = list->viewport()->rect();
        scroll = list->horizontalScrollBar()->maximum();
        popupAt = popup->frameGeometry();
        screen = popup->screen()->availableGeometry();
        // The click comes last: it closes the popup, after which none of the rectangles above
        // could be taken.
        return clickBook(popup, QStringLiteral("C-300"));
    });
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(shown, longName);
    // The column must be as wide as its contents need, and the checks below place that column
    // within the visible list. A wide column scrolled half out of view would pass this line alone.
    EXPECT_GE(cell.width(), need) << "the name's column cuts it";
    EXPECT_GE(cell.left(), 0);
    EXPECT_LE(cell.right(), room.right()) << "the name runs past the list's edge";
    EXPECT_EQ(scroll, 0) << "the list scrolls sideways";
    EXPECT_TRUE(screen.contains(popupAt)) << "the list at " << popupAt.x() << "," << popupAt.y() << " " << popupAt.width() << "x" << popupAt.height() << " runs off the screen of " << screen.width() << "x" << screen.height();
    EXPECT_EQ(picked, QStringLiteral("C-300"));
    EXPECT_EQ(name, longName);
}

// Two vouchers of each kind are needed, one to change, print and cancel, the other to delete. The
// books are compared with their rebuild after saving and again after the cancel and delete, when
// the money must have been taken back.
TEST_P(OtherVoucherWindows, EachVoucherIsKeptFoundChangedPrintedAndCancelledThroughTheWindow)
{
    for (const VoucherCase& c : kVouchers) {
        SCOPED_TRACE(c.name);
        auto* f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString first = f->GetDlgItemText(numberId(c.command)).trimmed();
        EXPECT_FALSE(first.isEmpty()) << "a new voucher proposes its number";
        keyIn(f, c, QStringLiteral("1000"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {first}), 1) << told();
        // Read after the save, when the form already stands on its next voucher. A number equal to
        // the first would make the second save overwrite it.
        const QString second = f->GetDlgItemText(numberId(c.command)).trimmed();
        EXPECT_NE(second, first);
        keyIn(f, c, QStringLiteral("200"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {second}), 1) << told();
        expectBooksSound(std::string(c.name) + " saved");

        find(first);
        ASSERT_EQ(f->GetDlgItemText(numberId(c.command)).trimmed(), first) << told();
        // Compared with a new voucher's NSFPXC, a stored one also offers D and R.
        EXPECT_EQ(barState(), "NSDFPXRC");
        EXPECT_TRUE(printed(pdf(c.name))) << told();
        typeInto(f, c.command == 33291 ? CCASHFrmOtherIncome::IDC_DESCRIPTION : CCASHFrmOtherExpense::IDC_DESCRIPTION,
                 QStringLiteral("checked"), false);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(stored(c, first, "MyDescription"), "checked") << told();

        f = open<V>(c.command);
        find(second);
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {second}), 0) << told();
        // The first voucher is sought in the same window that has just deleted the second, so the
        // form must still be usable after a delete.
        find(first);
        // Cancelling a voucher wants the word YES typed, unlike the delete above with its plain
        // Yes, so a text is laid ready here.
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        // A cancelled voucher stays in its table with the mark set, while a deleted one leaves no
        // row.
        EXPECT_EQ(stored(c, first, "IsCancel"), "1") << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectBooksSound(std::string(c.name) + " cancelled");
    }
}

// A voucher with a line on VAT (output VAT on other income, input VAT on an
// other expense) is refused until F3 keeps the tax invoice that holds it;
// then its VAT is in the register as in the line.
TEST_P(OtherVoucherWindows, AVoucherOnVatIsKeptOnlyWithItsTaxInvoice)
{
    exec(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1160', 'Input VAT', 0), ('2160', 'Output VAT', 0)"));
    // The formats name the VAT account beside the account for the goods, 1160 in PU01 and 2160 in
    // SL01. Those are the accounts that the refusals below must quote.
    exec(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                        " ('PU01', 'Purchase', 2, 'CB', 'Purchase', 1), ('SL01', 'Sale', 9, 'CB', 'Sale', 1)"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                        " ('PU01', 1, '5210', 0, 1), ('PU01', 2, '1160', 0, 2), ('SL01', 1, '4210', 1, 2), ('SL01', 2, '2160', 1, 3)"));
    struct Case {
        const char* name;
        quint32 command;
        int partyId;
        const char* party;
        const char* lines[3]; // "account debit credit"
        const char* vatAccount;
        const char* records;
        const char* transferBook;
    };
    // The lines hold 1000 and 70 of VAT against 1070 of money. Unlike in keyIn, the figures in
    // these texts are the amounts typed, as the three lines differ.
    const Case cases[] = {
        {"other income", 33291, CCASHFrmOtherIncome::IDC_ARCODE, "C1", {"1121 1070 0", "4210 0 1000", "2160 0 70"}, "2160",
         "ZQOutputTax", "A-100"},
        {"other expense", 33292, CCASHFrmOtherExpense::IDC_APCODE, "S1", {"5210 1000 0", "1160 70 0", "1110 0 1070"}, "1160",
         "ZQInputTax", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = open<V>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = f->GetDlgItemText(numberId(c.command)).trimmed();
        choose(f, glBookId(c.command), QStringLiteral("CB"));
        typeInto(f, c.partyId, QString::fromLatin1(c.party));
        for (int row = 0; row < 3; ++row) {
            const QStringList p = QString::fromLatin1(c.lines[row]).split(QLatin1Char(' '));
            typeCell(f->Grid(), ZQVoucherLineGrid::ColAccount, row, p[0]);
            if (p[1] != QLatin1String("0"))
                typeCell(f->Grid(), ZQVoucherLineGrid::ColDebit, row, p[1]);
            else
                typeCell(f->Grid(), ZQVoucherLineGrid::ColCredit, row, p[2]);
        }
        if (c.transferBook)
            answerMoney(QStringLiteral("1070"), QString::fromLatin1(c.transferBook), QString(), QString());
        else
            answerMoney(QString(), QString(), QStringLiteral("1070"), QStringLiteral("PC9"));
        key(Qt::Key_F7);
        ui().Clear();
        bar(ZQRecCmd::Save);
        // Nothing may be stored yet. The voucher balances and its money is given, so the missing
        // tax invoice is the one thing left to refuse it for.
        EXPECT_EQ(count(QString::fromLatin1(c.command == 33291 ? "ZQOtherIncome" : "ZQOtherExpense"), QStringLiteral("DocNo = ?"), {no}), 0)
            << told();
        EXPECT_EQ(ui().LastMessage(),
                  ZQRes(c.command == 33291 ? "OUTPUT_VAT_NEEDS_TAX_INVOICE" : "INPUT_VAT_NEEDS_TAX_INVOICE").arg(QLatin1String(c.vatAccount)))
            << told();
        // Fills in the number, date and base of the invoice and types no tax amount. It is set
        // before F3 because the tax lines open as a modal dialog.
        ui().AnswerModal([](QDialog* d) {
            auto* t = qobject_cast<CLIBDlgSetListTax*>(d);
            if (!t)
                return int(IDCANCEL);
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxNo, 0, QStringLiteral("TX-OV-1"));
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxDate, 0, XTodayShown());
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColBase, 0, QStringLiteral("1000"));
            t->GetDlgItemT<QPushButton>(1020)->click();
            return t->Result();
        });
        f->GotoDlgCtrl(c.partyId);
        key(Qt::Key_F3);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "F3 opened no tax lines; " << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        // The same number as before is expected: the refused save kept the voucher in the form,
        // and the second try stores it without retyping.
        ASSERT_EQ(count(QString::fromLatin1(c.command == 33291 ? "ZQOtherIncome" : "ZQOtherExpense"), QStringLiteral("DocNo = ?"), {no}), 1)
            << told();
        // The tax was not typed, so the 70 had to be worked out from the base of 1000, at 7
        // percent. It agrees with the VAT line of the voucher.
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(TaxAmount) FROM %1 WHERE DocNo = ? AND TaxNo = 'TX-OV-1'").arg(QLatin1String(c.records)), {no}),
                  70.0);
        expectBooksSound(c.name);
        bar(ZQRecCmd::Close);
    }
}

// An expense keyed by its lines and saved with no money given: the save stops
// once, saying what to do, and opens the money dialog with the net amount
// already proposed; after its OK the status line says to save again, and the
// next save keeps the voucher without a word.
TEST_P(OtherVoucherWindows, AnExpenseSavedWithoutItsMoneyIsRefusedOnceSayingWhatToDo)
{
    // The expense of the table above, whose money would come from the fund. Its lines are typed
    // here directly, because keyIn would also give the money and leave nothing to refuse.
    const VoucherCase& c = kVouchers[1];
    auto* f = open<V>(c.command);
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(numberId(c.command)).trimmed();
    choose(f, glBookId(c.command), QStringLiteral("CB"));
    for (int row = 0; row < 2; ++row) {
        const QStringList p = QString::fromLatin1(c.lines[row]).split(QLatin1Char(' '));
        typeCell(f->Grid(), ZQVoucherLineGrid::ColAccount, row, p[0]);
        typeCell(f->Grid(), p[1] != QLatin1String("0") ? ZQVoucherLineGrid::ColDebit : ZQVoucherLineGrid::ColCredit, row,
                 QStringLiteral("1000"));
    }
    QString proposed;
    ui().Clear();
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        QApplication::processEvents();
        // Read before the OK is clicked, so it is the amount the form proposed by itself and not
        // one typed by the test.
        proposed = dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash)->GetData();
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(1008), Qt::LeftButton);
        QApplication::processEvents();
        dlg->hide();
        frame()->activateWindow();
        return dlg->Result();
    });
    bar(ZQRecCmd::Save);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << "no money dialog";
    // The whole list is compared, so a second message, or the same advice split in two, would fail
    // as well.
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes(QStringLiteral("SUMAMOUNT_NOTEQUAL_SUMPAY")) + QLatin1Char('\n')
                                           + ZQRes(QStringLiteral("MONEY_DIALOG_THEN_SAVE"))});
    EXPECT_EQ(proposed.remove(QLatin1Char(',')).toDouble(), 1000) << "the money dialog proposed \"" << proposed.toStdString() << "\"";
    EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 0) << "the save went on past the money dialog";
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("MONEY_BALANCED_SAVE_AGAIN")));
    ui().Clear();
    // No answer is laid ready for this save. It must go through without opening the money dialog a
    // second time.
    bar(ZQRecCmd::Save);
    settle();
    EXPECT_TRUE(ui().Messages().isEmpty()) << "refused again: " << told();
    EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SumCashAmount FROM ZQOtherExpense WHERE DocNo = ?"), {no}), 1000);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectBooksSound("the expense");
}

// Requests have a form of their own with a person and lines of comment and amount, so the voucher
// helpers of the class above do not fit and the tests fill the fields themselves.
class AdvanceRequestWindows : public BankChequeWindows {
protected:
    using A = CCASHFrmIssueOtherExpense2;
};

// The fund's balance follows the request: 300 paid from PC9 leaves 200, and cancelling brings back
// 500. The change of description in between is refused, so it must not touch the stored request.
TEST_P(AdvanceRequestWindows, ARequestIsKeptFoundChangedAndCancelledThroughTheWindow)
{
    auto* f = open<A>(33722);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    const QString no = f->GetDlgItemText(A::IDC_DOCNO).trimmed();
    EXPECT_FALSE(no.isEmpty()) << "a new request proposes its number";
    choose(f, A::IDC_PERSON, QStringLiteral("E1"));
    typeInto(f, A::IDC_APCODE, QStringLiteral("S1"));
    typeCell(f->Grid(), A::ColComment, 0, QStringLiteral("Taxi"));
    typeCell(f->Grid(), A::ColAmount, 0, QStringLiteral("300"));
    answerMoney(QString(), QString(), QStringLiteral("300"), QStringLiteral("PC9"));
    key(Qt::Key_F7);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("ZQOtherExpense2"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC9'")), 200.0);

    // Saving leaves the request behind, so it is searched for by its number before the bar of a
    // stored request is checked.
    find(no);
    ASSERT_EQ(f->GetDlgItemText(A::IDC_DOCNO).trimmed(), no) << told();
    EXPECT_EQ(barState(), "NSDFPXRC");
    EXPECT_TRUE(printed(pdf("advance"))) << told();
    typeInto(f, A::IDC_DESCRIPTION, QStringLiteral("trip"), false);
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_NE(scalar(QStringLiteral("SELECT MyDescription FROM ZQOtherExpense2 WHERE DocNo = ?"), {no}), "trip");

    f = open<A>(33722);
    find(no);
    ui().AnswerText(QStringLiteral("YES"));
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQOtherExpense2 WHERE DocNo = ?"), {no}), "1") << told();
    // The 300 returned to the fund, 200 + 300 = 500. A cancel that only set the mark would leave
    // the balance at 200.
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC9'")), 500.0);
    ui().Clear();
    expectBooksSound("advance cancelled");
}

// A request posts at once with its save, from its format: paid by transfer
// where the format has no transfer line, its voucher debits the advance and
// credits nothing, and the save is refused with the reason; nothing of it is
// kept (no request, no money line, no voucher, the bank book untouched). Paid
// from the fund instead, it saves with its balanced voucher.
TEST_P(AdvanceRequestWindows, ARequestWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    exec(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                        " VALUES ('AD01', 'Advance', 38, 'CB', 'Advance paid', 1)"));
    // In this table 0 in IsDebit puts a line on the debit side and 1 on the credit side: 1130 with
    // 0 is debited below, and 1110 with 1 is credited. No line of the format covers a bank
    // transfer.
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                        " ('AD01', 1, '1130', 0, 1), ('AD01', 2, '1110', 1, 5)"));
    auto* f = open<A>(33722);
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(A::IDC_DOCNO).trimmed();
    ASSERT_FALSE(no.isEmpty());
    choose(f, A::IDC_PERSON, QStringLiteral("E1"));
    typeInto(f, A::IDC_APCODE, QStringLiteral("S1"));
    typeCell(f->Grid(), A::ColComment, 0, QStringLiteral("Taxi"));
    typeCell(f->Grid(), A::ColAmount, 0, QStringLiteral("300"));
    // Taken before the attempt, since the refused save must leave the bank book at exactly this
    // balance.
    const double book = number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = 'A-100'"));
    answerMoney(QStringLiteral("300"), QStringLiteral("A-100"), QString(), QString());
    key(Qt::Key_F7);
    key(Qt::Key_S, Qt::ControlModifier);
    bool toldWhy = false;
    for (const QString& m : ui().Messages())
        toldWhy = toldWhy || (m.contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED"))) && m.contains(QStringLiteral("300.00")));
    EXPECT_TRUE(toldWhy) << told();
    // The request, its lines, its money and its voucher are each looked for. A row in one of them
    // would mean that part of the save stayed behind when the rest was refused.
    for (const char* table : {"ZQOtherExpense2", "ZQOtherExpSub2", "ZQPayMoney", "ZQTrans", "ZQTransSub"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}), 0) << table;
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = 'A-100'")), book);
    ui().Clear();

    // The transfer is set to 0 explicitly, as the refused request is still in the form with its
    // 300 by transfer. Left standing, it would be counted with the 300 from the fund.
    answerMoney(QStringLiteral("0"), QString(), QStringLiteral("300"), QStringLiteral("PC9"));
    key(Qt::Key_F7);
    key(Qt::Key_S, Qt::ControlModifier);
    // The same number is used, so the refused attempt neither stored it nor moved the form to
    // another one.
    ASSERT_EQ(count(QStringLiteral("ZQOtherExpense2"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1130'"), {no}), 300.0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1110'"), {no}), 300.0);
    // The fund is charged once: 500 less 300 leaves 200. A first attempt that had half succeeded
    // would show as a different balance here.
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC9'")), 200.0);
    ui().Clear();
    expectBooksSound("advance paid from the fund");
}

// --- rights -------------------------------------------------------------------------------------

class BankRightsWindows : public BankChequeWindows {};

// Seven windows are opened twice, with the right to open alone and then with the right to add. The
// rights are set before each opening and the bar shows their effect, so no data is typed or saved.
TEST_P(BankRightsWindows, ACashierWhoMayOnlyLookFindsAndStepsButNeitherAddsNorSaves)
{
    const struct {
        const char* name;
        quint32 command;
        // Windows that step through records keep F, P and X without the right to add. Petty cash
        // has no search, so it falls to C, and the cheque history reads C in both cases as it has
        // nothing to save.
        const char* lookOnly; // the bar with the right to open the form alone
        const char* addOnly;  // with the right to add as well
    } forms[] = {
        {"cheques cleared", 33219, "FPXC", "NSFPXC"},   {"received cheques", 33215, "FPXC", "NSFPXC"},
        {"bank contacts", 20144, "FPXC", "NSFPXC"},     {"other income", 33291, "FPXC", "NSFPXC"},
        {"advance request", 33722, "FPXC", "NSFPXC"},   {"petty cash", 33290, "C", "SC"},
        {"cheque history", CCQFrmChqFlow::kCommand, "C", "C"},
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.name);
        setRights(c.command, true, false, false, false);
        ASSERT_NE(open(c.command), nullptr);
        EXPECT_EQ(barState(), c.lookOnly);
        bar(ZQRecCmd::Close);
        setRights(c.command, true, true, false, false);
        ASSERT_NE(open(c.command), nullptr);
        EXPECT_EQ(barState(), c.addOnly);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
    // Covers all the windows together: neither opening nor closing them with limited rights may
    // ask or tell anything.
    EXPECT_TRUE(ui().Log().empty()) << told();
}

// A TEST_P test runs only where its class is instantiated, so a new window class in this group
// needs a line here as well, or its tests are not run.
ZQ_INSTANTIATE_DB_TEST(BankDataWindows);
ZQ_INSTANTIATE_DB_TEST(ChequeRegisterWindows);
ZQ_INSTANTIATE_DB_TEST(BankContactWindows);
ZQ_INSTANTIATE_DB_TEST(PettyCashWindows);
ZQ_INSTANTIATE_DB_TEST(ChequeHistoryWindows);
ZQ_INSTANTIATE_DB_TEST(OtherVoucherWindows);
ZQ_INSTANTIATE_DB_TEST(AdvanceRequestWindows);
ZQ_INSTANTIATE_DB_TEST(BankRightsWindows);

} // namespace ZQBankTest
