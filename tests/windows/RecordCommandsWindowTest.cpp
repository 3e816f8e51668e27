// The record commands as a clerk uses them: the main window's record bar, its
// window-commands menu and the keys reach the active form; the bar greys what
// the clerk's rights and the form's state do not allow; New, Find, Previous,
// Next, Close and closing the program ask before they drop what was typed.
// The bank book stands for every form on the framework's record navigation.

#include "CBILLFrmBilling.h"
#include "CCASHFrmBankBookNew.h"
#include "CBRunningEdit.h"
#include "CFAFrmAssetsMaster.h"
#include "CMyBaseDBFormView.h"
#include "CFinanceDlgNewSheet.h"
#include "CMyXpFinanceSheet.h"
#include "ZQFormDriver.h"
#include "ZQTestSheet.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <algorithm>

#include <QAction>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QDate>
#include <QMenu>
#include <QMdiArea>

namespace {

using B = CCASHFrmBankBookNew;
const quint32 kBankBook = 33275, kAssetsCard = 33402;

class RecordCommandsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        for (const char* no : {"B-100", "B-200", "B-300"})
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name) VALUES (?, ?)"),
                                 {QString::fromLatin1(no), QStringLiteral("Book ") + QString::fromLatin1(no)}),
                      1);
    }
    QString shownNo(B* f) { return f->GetDlgItemText(B::IDC_BOOKNO).trimmed(); }
    // Readable failures.
    static std::string s(const QString& t) { return t.toStdString(); }
    QString storedName(const char* no) { return scalar(QStringLiteral("SELECT Name FROM ZQBankBook WHERE BookNo = ?"), {QString::fromLatin1(no)}); }
};

} // namespace

TEST_P(RecordCommandsWindows, ABookIsKeptFoundChangedAndRemovedThroughTheBarAndTheKeys)
{
    EXPECT_EQ(barState(), "") << "no window, nothing to send the commands to";
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    // A new record: nothing to delete or print yet.
    EXPECT_EQ(barState(), "NSFPXC");

    // Typed and saved through the bar.
    typeInto(f, B::IDC_BOOKNO, QStringLiteral("B-400"));
    typeInto(f, B::IDC_NAME, QStringLiteral("Savings"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(storedName("B-400"), "Savings") << told();
    EXPECT_EQ(shownNo(f), "") << "a saved record makes room for the next";

    // And once through the key.
    typeInto(f, B::IDC_BOOKNO, QStringLiteral("B-500"));
    typeInto(f, B::IDC_NAME, QStringLiteral("Payroll"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedName("B-500"), "Payroll") << told();

    // Found again through the find list.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("B-400")); });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shownNo(f), "B-400") << told();
    EXPECT_EQ(barState(), "NSDFPXC") << "a stored book can be deleted; no printed form is set for books";

    // Changed, then Next: the question; Yes keeps the change and goes on
    // from the book that was saved.
    typeInto(f, B::IDC_NAME, QStringLiteral("Savings account"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
    EXPECT_EQ(storedName("B-400"), "Savings account") << told();
    EXPECT_EQ(shownNo(f), "B-500");

    // Page Up and Page Down walk the books in number order, from any field.
    ui().Clear();
    f->GotoDlgCtrl(B::IDC_NAME);
    key(Qt::Key_PageUp);
    EXPECT_EQ(shownNo(f), "B-400");
    key(Qt::Key_PageUp);
    EXPECT_EQ(shownNo(f), "B-300");
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownNo(f), "B-400");
    key(Qt::Key_PageUp);

    // A change answered No is dropped, Cancel keeps the clerk where he was.
    typeInto(f, B::IDC_NAME, QStringLiteral("Typed over"));
    ui().Answer(IDCANCEL);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(shownNo(f), "B-300");
    EXPECT_EQ(f->GetDlgItemText(B::IDC_NAME), "Typed over");
    ui().Answer(IDNO);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(shownNo(f), "B-400");
    EXPECT_EQ(storedName("B-300"), "Book B-300");

    // Removed through the bar; Next goes on from where it stood.
    ui().Answer(IDYES); // the form's own question
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo = 'B-400'")), 0) << told();
    EXPECT_EQ(barState(), "NSFPXC");
    bar(ZQRecCmd::Next);
    EXPECT_EQ(shownNo(f), "B-500");
    ui().Clear();

    // The window-commands menu holds the same commands.
    QMenu* menu = frame()->RecordMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(frame()->RecordAction(kZQCmdRecSave)));
    frame()->RecordAction(kZQCmdRecClose)->trigger();
    settle();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(barState(), "");
    expectBooksSound("after the books");
}

TEST_P(RecordCommandsWindows, ClosingAskesBeforeDroppingWhatWasTyped)
{
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    // Nothing typed: closes without a word.
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Log().empty());

    f = open<B>(kBankBook);
    typeInto(f, B::IDC_BOOKNO, QStringLiteral("B-600"));
    typeInto(f, B::IDC_NAME, QStringLiteral("Petty"));
    ui().Answer(IDCANCEL);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 1) << "Cancel keeps the window";
    // Closing the program asks too, and Cancel keeps it running.
    ui().Answer(IDCANCEL);
    frame()->close();
    settle();
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(windowCount(), 1);
    // Yes saves, then the window closes.
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(storedName("B-600"), "Petty");

    // A save refused keeps the window open with what was typed.
    f = open<B>(kBankBook);
    typeInto(f, B::IDC_NAME, QStringLiteral("No number"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(f->GetDlgItemText(B::IDC_NAME), "No number");
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

// Closing the program asks about every window that holds typed work, in
// turn: Yes keeps that one's, Cancel keeps that window and the program open;
// closed again, No drops the rest and the program ends.
TEST_P(RecordCommandsWindows, ClosingTheProgramAsksAboutEveryWindowInTurn)
{
    B* book = open<B>(kBankBook);
    ASSERT_NE(book, nullptr);
    typeInto(book, B::IDC_BOOKNO, QStringLiteral("B-800"));
    typeInto(book, B::IDC_NAME, QStringLiteral("Deposits"));
    auto* other = qobject_cast<CBaseFormView*>(open(kAssetsCard));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(windowCount(), 2);
    typeInto(other, CFAFrmAssetsMaster::IDC_NAME, QStringLiteral("Typed, not kept"));
    ASSERT_TRUE(book->HasUnsavedChanges() && other->HasUnsavedChanges());

    ui().Answer(IDYES);
    ui().Answer(IDCANCEL);
    frame()->close();
    settle();
    EXPECT_EQ(ui().Messages().size(), 2) << told();
    EXPECT_EQ(storedName("B-800"), "Deposits") << told();
    EXPECT_TRUE(frame()->isVisible()) << "a window kept keeps the program";
    EXPECT_EQ(windowCount(), 1);
    ui().Clear();

    ui().Answer(IDNO);
    frame()->close();
    settle();
    EXPECT_EQ(ui().Messages().size(), 1) << told();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(count(QStringLiteral("ZQAssetsMaster"), QStringLiteral("Name = 'Typed, not kept'")), 0);
}

TEST_P(RecordCommandsWindows, TheBarFollowsTheClerksRights)
{
    // May open and look, nothing more.
    setRights(kBankBook, true, false, false, false);
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "FPXC");
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownNo(f), "B-100");
    EXPECT_EQ(barState(), "FPXC");
    // A key for a greyed command does nothing.
    typeInto(f, B::IDC_NAME, QStringLiteral("Not mine to change"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedName("B-100"), "Book B-100");
    // Nothing the clerk can save is asked about.
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);

    // May change and remove, not add.
    setRights(kBankBook, true, false, true, true);
    f = open<B>(kBankBook);
    EXPECT_EQ(barState(), "FPXC");
    key(Qt::Key_PageDown);
    EXPECT_EQ(barState(), "SDFPXC");
}

TEST_P(RecordCommandsWindows, AFormOpenedOnARecordShowsIt)
{
    // A view hands on the record it opens the form on, as the reminder of
    // due invoices does: the form shows that record.
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    app().ParamString = QStringLiteral("@BookNo='B-300'");
    frame()->OnCommand(33615);
    settle();
    EXPECT_EQ(shownNo(f), "B-300");
    // The same through the main window's show-record command.
    app().ParamString = QStringLiteral("BOOKNO='B-100'");
    frame()->OnCommand(1353);
    settle();
    EXPECT_EQ(shownNo(f), "B-100");
}

TEST_P(RecordCommandsWindows, TabAndShiftTabGoRoundTheFormsOwnFields)
{
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    // Typed field after field with the keyboard alone.
    f->GotoDlgCtrl(B::IDC_BOOKNO);
    typeKeys(QStringLiteral("B-700"));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->GetDlgItem(B::IDC_NAME)) << "Tab goes to the next field, not out of the form";
    typeKeys(QStringLiteral("Keyed"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->GetDlgItem(B::IDC_BOOKNO));
    // However far the clerk tabs, the focus stays in the form.
    for (int i = 0; i < 40; ++i) {
        key(Qt::Key_Tab);
        ASSERT_TRUE(f->isAncestorOf(QApplication::focusWidget())) << "after " << i + 1 << " Tabs";
    }
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedName("B-700"), "Keyed") << told();
}

TEST_P(RecordCommandsWindows, TheFormsOwnCommandsAreLiveWhileTheActiveFormAnswersThem)
{
    // The function list, the pattern recall, the other-menu, the movement,
    // confirm and cancel: live for the form that answers each, grey otherwise.
    const quint32 own[] = {519, 520, 517, 33673, 33571, 33572};
    const auto lit = [this, &own] {
        std::string out;
        for (quint32 id : own) {
            QAction* a = frame()->RecordAction(id);
            EXPECT_NE(a, nullptr) << id;
            out += a && a->isEnabled() ? '1' : '0';
        }
        return out;
    };
    EXPECT_EQ(lit(), "000000") << "no window";
    ASSERT_NE(open<B>(kBankBook), nullptr);
    EXPECT_EQ(lit(), "000000") << "the bank book has none of them";
    ASSERT_NE(open<CBILLFrmBilling>(20203), nullptr);
    EXPECT_EQ(lit(), "111101") << "the invoice answers all but confirm";
    EXPECT_TRUE(frame()->RecordMenu()->actions().contains(frame()->RecordAction(519)));
}

// The bar follows the state of the document on screen: a stored open one
// may be saved and removed; a cancelled or confirmed one neither, and the
// keys of what the bar greys do nothing; a posted one is not removed. The
// stock issue stands for every document on the framework's record navigation.
TEST_P(RecordCommandsWindows, TheBarFollowsTheStateOfTheDocumentOnScreen)
{
    const quint32 kIssue = 33319;
    const struct {
        const char* no;
        int confirmed, cancelled, posted;
        const char* bar;
    } docs[] = {
        {"IS-OPEN", 0, 0, 0, "NSDFPXRC"},
        {"IS-CONFIRMED", 1, 0, 0, "NFPXRC"},
        {"IS-CANCELLED", 0, 1, 0, "NFPXRC"},
        {"IS-POSTED", 0, 0, 1, "NSFPXRC"}, // its fields that stay open after posting
    };
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    for (const auto& d : docs)
        exec(QStringLiteral("INSERT INTO ZQStkIssue (DocNo, DocDate, MyDescription, IsConfirm, IsCancel, IsPostGL, IsCompleteSave)"
                            " VALUES (?, ?, 'As stored', ?, ?, ?, 1)"),
             {QString::fromLatin1(d.no), today, d.confirmed, d.cancelled, d.posted});
    const auto state = [this](const QString& no) {
        return scalar(QStringLiteral("SELECT IsConfirm * 100 + IsCancel * 10 + IsPostGL FROM ZQStkIssue WHERE DocNo = ?"), {no});
    };
    auto* f = qobject_cast<CMyBaseDBFormView*>(open(kIssue));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC") << "nothing loaded: a new document";
    for (const auto& d : docs) {
        SCOPED_TRACE(d.no);
        const QString no = QString::fromLatin1(d.no);
        const QString before = state(no);
        ui().AnswerModal([no](QDialog* dlg) { return ZQFormDriver::PickListRow(dlg, no); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->CurrentKey(), no) << told();
        EXPECT_EQ(barState(), d.bar);
        if (!d.confirmed && !d.cancelled && !d.posted)
            continue;
        // Saved and removed with the keys, every question answered Yes.
        ui().Clear();
        const bool saveLive = enabled(ZQRecCmd::Save), deleteLive = enabled(ZQRecCmd::Delete);
        for (int i = 0; i < 4; ++i)
            ui().Answer(IDYES);
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(state(no), before) << told();
        EXPECT_EQ(ui().Log().empty(), !saveLive && !deleteLive)
            << "what the bar greys runs not at all; what the form refuses is told: " << told();
        ui().Clear();
    }
    // New leaves the locked document for a new one the clerk may keep.
    bar(ZQRecCmd::New);
    EXPECT_EQ(barState(), "NSFPXC");
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

// A confirmed document on each kind of form that no longer changes or
// removes one: reached with the bar's Previous, it offers neither Save nor
// Delete, and their keys do nothing (nothing asked, nothing told); a new
// document after it may be kept again. The purchase invoice refuses only the
// change (its removal depends on its kind); the receipt answers for its own
// states. A document the form may not change shows the same as the stock issue.
TEST_P(RecordCommandsWindows, AConfirmedDocumentGreysWhatItsFormRefuses)
{
    const struct {
        quint32 command;
        const char* bar;
    } forms[] = {
        {33319, "NFPXC"},   // stock issue
        {33322, "NFPXC"},   // stock transfer
        {20195, "NFPXC"},   // purchase order
        {20197, "NFPXC"},   // quotation
        {33654, "NDFPXC"},  // purchase invoice from goods received
        {33148, "NFPXC"},   // receipt
    };
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    static const QRegularExpression equals(QStringLiteral("^\\s*(?:\\w+\\.)?(\\w+)\\s*=\\s*(-?\\d+)\\s*$"));
    for (const auto& c : forms) {
        SCOPED_TRACE(c.command);
        auto* f = qobject_cast<CMyBaseDBFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        // One confirmed document in the form's own table, of the kind the form shows.
        const QString table = f->MainTable(), keyField = f->KeyField().section(QLatin1Char('.'), -1);
        QStringList cols{keyField, QStringLiteral("IsConfirm")};
        QVariantList values{QStringLiteral("CF-%1").arg(c.command), 1};
        for (const char* col : {"DocDate", "IsCompleteSave"})
            if (db().Dialect().ColumnExists(db(), table, QString::fromLatin1(col))) {
                cols << QString::fromLatin1(col);
                values << (QByteArray(col) == "DocDate" ? QVariant(today) : QVariant(1));
            }
        if (const QRegularExpressionMatch m = equals.match(f->BaseFilter()); m.hasMatch()) {
            cols << m.captured(1);
            values << m.captured(2).toInt();
        } else {
            ASSERT_TRUE(f->BaseFilter().trimmed().isEmpty()) << f->BaseFilter().toStdString();
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             values);
        ui().Clear();
        bar(ZQRecCmd::Prev);
        ASSERT_EQ(f->CurrentKey(), values[0].toString()) << told();
        EXPECT_TRUE(f->IsLoadedConfirmed());
        // Print follows the printed forms the company has, not the state.
        std::string shown = barState();
        shown.erase(std::remove(shown.begin(), shown.end(), 'R'), shown.end());
        EXPECT_EQ(shown, c.bar);
        ui().Clear();
        for (int i = 0; i < 4; ++i)
            ui().Answer(IDYES);
        key(Qt::Key_S, Qt::ControlModifier);
        if (!enabled(ZQRecCmd::Delete))
            key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(ui().Log().empty()) << "a greyed command ran: " << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM %1 WHERE %2 = ?").arg(table, keyField), {values[0]}), "1");
        bar(ZQRecCmd::New);
        EXPECT_TRUE(enabled(ZQRecCmd::Save)) << barState();
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();
    }
}

// Forms whose New draws the next number at once propose it in their type's
// group, so that it carries its prefix: with the format "@@YYMM-####" and the
// groups AA and BB, the number proposed is the first group's ("AAYYMM-0001");
// the number button then offers the groups, and the one picked draws that
// group's number ("BBYYMM-0001"); New after it proposes the first group's again.
TEST_P(RecordCommandsWindows, ANumberDrawnAtOnceTakesItsTypesFirstGroupUntilTheClerkPicksAnother)
{
    const struct {
        quint32 command;
        const char* config;
    } forms[] = {
        {20197, "QuotationTransConfig"},     // quotation
        {20195, "POConfig"},                 // purchase order
        {33148, "ArReceipt1Config"},         // receipt
        {33285, "CashDepositConfig"},        // cash deposit
        {33218, "CQFrmCheqInDepositConfig"}, // received-cheque deposit
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.config);
        const QString config = QString::fromLatin1(c.config);
        exec(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {config});
        exec(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, DocFormat) VALUES (?, '@@YYMM-####')"), {config});
        exec(QStringLiteral("DELETE FROM ZQSysTRDocG WHERE TransKey = ?"), {config});
        for (int i = 0; i < 2; ++i)
            exec(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, GoupDesc, LineNumber) VALUES (?, ?, ?, ?)"),
                 {config, i ? QStringLiteral("BB") : QStringLiteral("AA"), QStringLiteral("Group"), i});
    }
    for (const auto& c : forms) {
        SCOPED_TRACE(c.config);
        auto* f = qobject_cast<CMyBaseDBFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        CBRunningEdit* number = f->findChild<CBRunningEdit*>();
        ASSERT_NE(number, nullptr);
        // The running date is the form's: the work date, or today where the form numbers by the day.
        const QDate on = number->RunningDate();
        const QString month = QStringLiteral("%1%2").arg((on.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(on.month(), 2, 10, QLatin1Char('0'));
        EXPECT_EQ(number->GetData(), QStringLiteral("AA") + month + QStringLiteral("-0001")) << told();
        EXPECT_EQ(number->DocGroups(), QStringList({QStringLiteral("AA"), QStringLiteral("BB")}));
        const int id = f->GetDlgCtrlID(number->Edit()) ? f->GetDlgCtrlID(number->Edit()) : f->GetDlgCtrlID(number);
        ui().Clear();
        EXPECT_EQ(drawNumber(f, id, QStringLiteral("BB")), QStringLiteral("BB") + month + QStringLiteral("-0001")) << told();
        EXPECT_EQ(modalsShown(), QStringList{QStringLiteral("QDialog")}) << "the groups offered";
        f->SetEdited(false);
        bar(ZQRecCmd::New);
        EXPECT_EQ(number->GetData(), QStringLiteral("AA") + month + QStringLiteral("-0001"));
        f->SetEdited(false);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();
    }
}

// On the clerk's smallest screen (1366 wide) the record bar shows every one
// of its commands, in Thai and in English, with a document form open: none
// goes into the bar's overflow menu, where a clerk would not look for it.
TEST_P(RecordCommandsWindows, TheBarShowsEveryCommandOnTheClerksScreenInBothLanguages)
{
    ASSERT_NE(open(20203), nullptr); // the sales invoice: every command of the bar is its
    auto* recordBar = frame()->findChild<QToolBar*>(QStringLiteral("RecordBar"));
    ASSERT_NE(recordBar, nullptr);
    EXPECT_LE(frame()->width(), 1366);
    for (const quint32 language : {57921u, 57920u}) {
        SCOPED_TRACE(language == 57921u ? "English" : "Thai");
        frame()->MenuAction(language)->trigger();
        settle();
        int shown = 0;
        for (QAction* a : recordBar->actions()) {
            if (a->isSeparator())
                continue;
            QWidget* button = recordBar->widgetForAction(a);
            ASSERT_NE(button, nullptr) << s(a->text());
            EXPECT_TRUE(button->isVisible() && recordBar->rect().contains(button->geometry())) << s(a->text()) << " is out of sight";
            EXPECT_FALSE(a->iconText().isEmpty());
            EXPECT_TRUE(a->toolTip().startsWith(a->text())) << "the tip reads the whole command: " << s(a->toolTip());
            ++shown;
        }
        EXPECT_EQ(shown, 14);
        for (auto* more : recordBar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(more->isVisible()) << "the bar overflows";
    }
}

// A text a window puts in the status line goes with the window, and with
// its record: closed, or moved on to another record or a new one, the status
// line shows again what the program showed before (the processing service's
// state), not "saved" of a window or a record no longer there.
TEST_P(RecordCommandsWindows, TheStatusLineForgetsTheTextsOfAWindowClosed)
{
    const QString before = frame()->StatusBarText();
    B* f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    typeInto(f, B::IDC_BOOKNO, QStringLiteral("B-400"));
    typeInto(f, B::IDC_NAME, QStringLiteral("Savings"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(storedName("B-400"), "Savings") << told();
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("SAVE_COMPLETE")));
    // The clerk moves on to another record: "saved" is not said of it.
    bar(ZQRecCmd::Prev);
    EXPECT_EQ(f->GetDlgItemText(B::IDC_BOOKNO).trimmed(), QStringLiteral("B-400")) << told();
    EXPECT_EQ(frame()->StatusBarText(), before) << "the text of the record left stays";
    bar(ZQRecCmd::Save);
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("SAVE_COMPLETE")));
    bar(ZQRecCmd::New);
    EXPECT_EQ(frame()->StatusBarText(), before) << "the text of the record left stays";
    bar(ZQRecCmd::Prev);
    bar(ZQRecCmd::Save);
    // Another window opened meanwhile does not take the text over.
    auto* invoice = open(20203);
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("SAVE_COMPLETE")));
    closeWindows();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(frame()->StatusBarText(), before) << "the text of a window closed stays";
    // The processing service's state, told by the heartbeat while a window
    // is open, stays after the window.
    f = open<B>(kBankBook);
    ASSERT_NE(f, nullptr);
    app().IsCheckService = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LastProcess = NULL"));
    frame()->OnTimer(1034);
    app().IsCheckService = 0;
    const QString service = ZQRes(QStringLiteral("SERVICE_STATUS_UNKNOWN"));
    EXPECT_EQ(frame()->StatusBarText(), service);
    f->SetEdited(false);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(frame()->StatusBarText(), service);
}

TEST_P(RecordCommandsWindows, AStatementSheetTheWizardBuiltIsAskedAboutOnClosing)
{
    // The wizard's choice, its pages gone through to Finish: a sheet that no
    // file holds yet.
    ZQAnswerNewSheet(ui(), 1);
    ui().AnswerModal([](QDialog* d) {
        auto* w = qobject_cast<CFinanceWizard*>(d);
        if (!w)
            return int(IDCANCEL);
        w->OnNext();
        w->OnFinish();
        return w->Result();
    });
    auto* sheet = open<CMyXpFinanceSheet>(33609);
    ASSERT_NE(sheet, nullptr) << told();
    ui().Clear();
    ui().Answer(IDCANCEL);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION")) << "dropped without a question: " << told();
    EXPECT_EQ(windowCount(), 1) << "Cancel keeps the sheet";
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();

    // An empty sheet not touched goes without a question.
    answerEmptySheet();
    ASSERT_NE(open<CMyXpFinanceSheet>(33609), nullptr) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
}

ZQ_INSTANTIATE_DB_TEST(RecordCommandsWindows);
