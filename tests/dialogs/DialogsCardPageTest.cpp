// The credit-card page of the receive-money dialog as the cashier fills it:
// card lines added with F9, their charge worked out from the charge text, a
// line chosen and changed, a stored line removed, and the card lines handed
// back on OK (or the document's lines left as they were on Cancel).

#include "CBMergeEdit.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveCredit.h"
#include "CLIBDlgReceiveMoney.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the card page inside a real CLIBDlgReceiveMoney. Each test queues a lambda with
// AnswerModal; it runs while DoModal has the dialog open, types into the page's fields, presses
// function keys and closes the dialog through its buttons. What it reads there goes into locals
// captured by reference, and the checks follow once DoModal has returned. The caller's
// ZQMoneyRecList is passed by pointer, so it must outlive the dialog; the later tests read it to
// see what OK or Cancel did to it. The codes typed for banks and card types are the ones SetUp
// inserts.
class DialogsCardPage : public DialogsBDb {
protected:
    // The base SetUp has to come first, because the inserts below need its database.
    void SetUp() override
    {
        DialogsBDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // asked for here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The options are global and outlive a test, so they start from their defaults here and
        // are put back in TearDown.
        ZQDlgOptions() = ZQDialogOptions();
        // The expected texts, such as 1,020.00, count on two decimals.
        ZQApp().AmountPoint = 2;
        exec(QStringLiteral("INSERT INTO ZQBank (Code, Name) VALUES ('BBL', 'Bangkok'), ('KTB', 'Krungthai')"));
        exec(QStringLiteral("INSERT INTO ZQBankBranch (Code, Name) VALUES ('SL', 'Silom')"));
        exec(QStringLiteral("INSERT INTO ZQCreditType (Code, Name) VALUES ('VISA', 'Visa')"));
    }
    void TearDown() override
    {
        ZQDlgOptions() = ZQDialogOptions();
        DialogsBDb::TearDown();
    }
};

using Page = CLIBDlgReceiveCredit;

// Leaves the field by moving to the note field, which no test checks and which therefore serves as
// a neutral place to land. The page works out its amounts from a field once it is left.
void typeAndLeave(Page* page, int id, const QString& text)
{
    ::typeAndLeave(page->Field(id), text, page->Field(Page::IdNote)->lineEdit());
}

// A card line typed as the cashier types it; the charge text last.
void typeCard(Page* page, const QString& number, const QString& bank, const QString& amount, const QString& charge,
              const QString& type = QStringLiteral("VISA"), const QString& date = QStringLiteral("05/03/2569"))
{
    // Every field is typed, empty texts included, so a value from an earlier line cannot slip into
    // this one.
    typeAndLeave(page, Page::IdNumber, number);
    typeAndLeave(page, Page::IdBank, bank);
    typeAndLeave(page, Page::IdType, type);
    // Dates are typed day first in the Buddhist era: 05/03/2569 is 5 March 2026, since 2569 - 543
    // = 2026.
    typeAndLeave(page, Page::IdDate, date);
    typeAndLeave(page, Page::IdAmount, amount);
    typeAndLeave(page, Page::IdChargeWord, charge);
}

// Shows the dialog, takes the proposed cash away and turns to the card page.
Page* openCardPage(CLIBDlgReceiveMoney* dlg)
{
    // The dialog must be visible before focus can move between its fields. With the cash at 0,
    // only card amounts count towards the amount due in these tests.
    ShowForTyping(dlg);
    ::typeAndLeave(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0"),
                   dlg->GetDlgItemT<QPushButton>(1008));
    dlg->GetDlgItemT<QTabWidget>(1079)->setCurrentWidget(dlg->CardPage);
    // Lets the events of the page change be handled before the caller starts typing.
    QApplication::processEvents();
    return dlg->CardPage;
}

// Gives one text per list row with its cells joined by a bar, for example
// "4111|BBL|400.00|1250|1,250.00|1,650.00", so a whole list can be compared at once. Card type and
// date are not part of it.
QStringList rowsOf(QTreeWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        // The expected row texts depend on this column order.
        for (int c : {Page::ColNumber, Page::ColBank, Page::ColAmount, Page::ColChargeWord, Page::ColCharge, Page::ColTotal})
            cells << list->topLevelItem(r)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The key is sent to the note field's editor, as it would be from a field with the focus, and has
// to reach the page from there. In these tests F9 takes the typed line and F6 removes the chosen
// one.
void press(Page* page, Qt::Key key)
{
    page->Field(Page::IdNote)->lineEdit()->setFocus();
    QTest::keyClick(page->Field(Page::IdNote)->lineEdit(), key);
}

// Runs a fresh dialog with an empty list for each case. The charge and total are read from the
// fields before F9 and from the list row after it.
TEST_P(DialogsCardPage, ChargesFollowTheChargeTextAndTotalsFeedTheDialog)
{
    // The parts of the charge text are added up: "1%,15" on 1000 is 10 + 15 = 25. "10%,10%" gives
    // 100 + 100 = 200, not 100 + 90 = 190. 3% of 999.99 is 29.9997, rounded to 30.00, for a total
    // of 1,029.99. A plain amount may exceed the card amount, as 1250 does.
    struct Case {
        const char* amount;
        const char* charge;
        const char* chargeAmount;
        const char* total;
    } cases[] = {
        {"1000", "2%", "20.00", "1,020.00"},
        {"1000", "10%,10%", "200.00", "1,200.00"}, // each share is of the card amount
        {"1000", "1%,15", "25.00", "1,025.00"},
        {"1000", "", "0.00", "1,000.00"},
        {"999.99", "3%", "30.00", "1,029.99"},
        {"1000", "1250", "1,250.00", "2,250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charge);
        ZQMoneyRecList list;
        ZQScriptedUi ui;
        QStringList rows;
        // No case expects -1, so the checks fail if the lambda did not get as far as reading the
        // totals.
        double cardTotal = -1, chargeTotal = -1;
        QString fieldCharge, fieldTotal;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
            Page* page = openCardPage(dlg);
            typeCard(page, QStringLiteral("4111"), QStringLiteral("BBL"), QString::fromLatin1(c.amount),
                     QString::fromLatin1(c.charge));
            fieldCharge = page->Field(Page::IdCharge)->GetData();
            fieldTotal = page->Field(Page::IdTotal)->GetData();
            press(page, Qt::Key_F9);
            rows = rowsOf(page->List());
            // The dialog's own totals are read while it is still open, right after F9 has taken
            // the line.
            cardTotal = dlg->CardAmount;
            chargeTotal = dlg->CardChargeAmount;
            dlg->GetDlgItemT<QPushButton>(2)->click();
            return dlg->Result();
        });
        CLIBDlgReceiveMoney dlg;
        dlg.Mode = 0;
        // No card amount here is above 1000, so no line is refused for going over, even where the
        // charge lifts its total to 2,250.00.
        dlg.AmountDue = 1000.0;
        dlg.MoneyList = &list;
        dlg.DoModal();
        EXPECT_EQ(fieldCharge, QString::fromLatin1(c.chargeAmount));
        EXPECT_EQ(fieldTotal, QString::fromLatin1(c.total));
        // The amount goes through MoneyValue and MoneyType because the list shows "1000" as
        // 1,000.00; the charge text is shown as typed.
        EXPECT_EQ(rows, QStringList{QStringLiteral("4111|BBL|%1|%2|%3|%4")
                                        .arg(MoneyType(MoneyValue(QString::fromLatin1(c.amount), 2), 2),
                                             QString::fromLatin1(c.charge), QString::fromLatin1(c.chargeAmount),
                                             QString::fromLatin1(c.total))});
        EXPECT_DOUBLE_EQ(cardTotal, MoneyValue(QString::fromLatin1(c.amount), 2)) << "only the card amount counts";
        EXPECT_DOUBLE_EQ(chargeTotal, MoneyValue(QString::fromLatin1(c.chargeAmount), 2));
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

// One dialog session in which each step builds on the lines before it, so the order of the steps
// matters. The card amounts run 300 stored, 700 after the first card, 800 after the second, 850
// after the edit, 550 after the removal and 1000 after the last card, which is exactly the amount
// due.
TEST_P(DialogsCardPage, LinesAddedChangedRefusedAndHandedBack)
{
    // The document already holds a stored card line and a cash line.
    ZQMoneyRecList list;
    // The leading 1 is the PaymentType picked out again at the end, and the closing 17 is the
    // RowOrder by which the stored line is recognised after OK.
    list.append(_MONEYREC_LIST(1, "4999", "2026/03/01", "", 300.0, "old card", 300.0, 0, "KTB", "", "", "VISA", "", 0.0,
                               "AP-1", 17));
    ZQScriptedUi ui;
    QString proposed;
    QStringList afterDuplicate, afterEdit, afterResave, afterDelete;
    QStringList messages;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
        Page* page = openCardPage(dlg);
        // Entering the empty card amount proposes what is still due.
        page->Field(Page::IdAmount)->lineEdit()->setFocus();
        // The proposal is read only after the focus change has been handled: 1000 due less 300
        // stored gives 700.00.
        QApplication::processEvents();
        proposed = page->Field(Page::IdAmount)->GetData();

        // The charge of 1,250.00 takes the line to 1,650.00, but the line is accepted because only
        // its 400.00 counts against the amount due.
        typeCard(page, "4111", "BBL", "400", "1250");
        press(page, Qt::Key_F9);
        typeCard(page, "4111", "BBL", "100", "");   // the same card of the same bank
        press(page, Qt::Key_F9);
        // The refused duplicate must not have added a row, so two rows are expected here.
        afterDuplicate = rowsOf(page->List());
        press(page, Qt::Key_F5);
        typeCard(page, "4111", "KTB", "100", "");   // the same number at another bank is another card
        press(page, Qt::Key_F9);
        // The lines already come to 300 + 400 + 100 = 800, so 200 is left and 500 is refused.
        typeCard(page, "4222", "BBL", "500", "");   // more than is due
        press(page, Qt::Key_F9);
        press(page, Qt::Key_F5);

        // The first new line chosen and its amount changed: the charge text is
        // worked out again; chosen again and taken unchanged, its charge of
        // 1,250.00 stays 1,250.00.
        page->OnRowChosen(1);
        // Only the amount changes: the charge stays 1,250.00 and the total becomes 450 + 1250 =
        // 1,700.00. The cards now come to 850.
        typeAndLeave(page, Page::IdAmount, "450");
        press(page, Qt::Key_F9);
        afterEdit = rowsOf(page->List());
        page->OnRowChosen(1);
        press(page, Qt::Key_F9);
        afterResave = rowsOf(page->List());

        // The stored line removed.
        page->OnRowChosen(0);
        press(page, Qt::Key_F6);
        // The removed line leaves the visible list at once, while its record stays in the
        // document's list, as checked after OK.
        afterDelete = rowsOf(page->List());
        messages = ui.Messages();
        // The last card makes the money cover the amount due.
        typeCard(page, "4333", "BBL", "450", "");
        // 450 + 100 + 450 = 1000 covers the amount due, which lets the OK button, 1008, close the
        // dialog.
        press(page, Qt::Key_F9);
        dlg->GetDlgItemT<QPushButton>(1008)->click();
        return dlg->Result();
    });
    CLIBDlgReceiveMoney dlg;
    dlg.Mode = 0;
    dlg.AmountDue = 1000.0;
    dlg.MoneyList = &list;
    // It has to agree with the 300.00 of the card line in the list above.
    dlg.CardAmount = 300.0; // the document's totals, as the form copies them in
    // The rest depends on OK having written the list, so anything else ends the test here and
    // prints the messages shown.
    ASSERT_EQ(dlg.DoModal(), IDOK) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(proposed, "700.00") << "the amount due less the stored card";
    EXPECT_EQ(afterDuplicate, (QStringList{"4999|KTB|300.00||0.00|300.00", "4111|BBL|400.00|1250|1,250.00|1,650.00"}));
    EXPECT_EQ(messages, (QStringList{ZQRes(QStringLiteral("MONEY_CARD_DUPLICATE")), ZQRes("MONEY_OVER")}));
    EXPECT_EQ(afterEdit, (QStringList{"4999|KTB|300.00||0.00|300.00", "4111|BBL|450.00|1250|1,250.00|1,700.00",
                                      "4111|KTB|100.00||0.00|100.00"}));
    EXPECT_EQ(afterResave, afterEdit);
    EXPECT_EQ(afterDelete, (QStringList{"4111|BBL|450.00|1250|1,250.00|1,700.00", "4111|KTB|100.00||0.00|100.00"}));

    // The stored line keeps its row with its deletion mark; the new lines follow.
    QStringList lines;
    // Lines of other payment types are left out, so the comparison covers the cards alone.
    for (const _MONEYREC_LIST& l : list)
        if (l.PaymentType == 1)
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(l.RefNo, l.BankCode, MoneyType(l.PayAmount, 2), MoneyType(l.ChargeAmount, 2),
                              MoneyType(l.ChqTotalAmount, 2))
                         .arg(l.RowOrder)
                         .arg(l.IsDeleted);
    // New lines carry RowOrder -1 where the stored one keeps 17. The removed line still has its
    // amounts and is told apart only by the 1 at its end.
    EXPECT_EQ(lines, (QStringList{"4999|KTB|300.00|0.00|300.00|17|1", "4111|BBL|450.00|1,250.00|1,700.00|-1|0",
                                  "4111|KTB|100.00|0.00|100.00|-1|0", "4333|BBL|450.00|0.00|450.00|-1|0"}));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

// Each case spoils one field of an otherwise complete card, so the message can only come from that
// field.
TEST_P(DialogsCardPage, AnIncompleteCardBlocksOkAndCancelLeavesTheDocumentsLines)
{
    // The list is shared by the cases, so each Cancel must leave it whole for the next one.
    ZQMoneyRecList list;
    list.append(_MONEYREC_LIST(1, "4999", "2026/03/01", "", 1000.0, "", 1000.0, 0, "KTB", "", "", "VISA", "", 0.0, "", 17));
    struct Case {
        const char* name;
        const char* bank;
        const char* type;
        const char* date;
        const char* amount;
    } cases[] = {
        {"no bank", "", "VISA", "05/03/2569", "10"},
        {"no type", "BBL", "", "05/03/2569", "10"},
        {"no date", "BBL", "VISA", "", "10"},
        {"no amount", "BBL", "VISA", "05/03/2569", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        QStringList shown;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
            Page* page = openCardPage(dlg);
            page->OnRowChosen(0);
            // The stored 1,000.00 covers the amount due by itself. Removing it makes room for the
            // typed card and gives Cancel something to undo.
            press(page, Qt::Key_F6);   // the stored card removed ...
            typeCard(page, "4111", QString::fromLatin1(c.bank), QString::fromLatin1(c.amount), "",
                     QString::fromLatin1(c.type), QString::fromLatin1(c.date));
            // OK is pressed without F9, so the card still in the fields must be checked as well.
            // The refusal keeps the dialog open for the Cancel below.
            dlg->GetDlgItemT<QPushButton>(1008)->click();
            shown = ui.Messages();
            dlg->GetDlgItemT<QPushButton>(2)->click(); // ... and the dialog cancelled
            return dlg->Result();
        });
        CLIBDlgReceiveMoney dlg;
        dlg.Mode = 0;
        dlg.AmountDue = 1000.0;
        dlg.MoneyList = &list;
        dlg.CardAmount = 1000.0;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, QStringList{ZQRes(QStringLiteral("MONEY_CARD_INCOMPLETE"))});
        // Fatal on a mismatch, because list[0] is read next.
        ASSERT_EQ(list.size(), 1);
        // F6 removed the line in the dialog, yet the mark must not reach the caller's list without
        // OK.
        EXPECT_EQ(list[0].IsDeleted, 0) << "the document's card line is as it was";
        EXPECT_EQ(list[0].RefNo, "4999");
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

} // namespace

// TEST_P bodies run only for the parameters an instantiation supplies, so the suite needs this
// line.
ZQ_INSTANTIATE_DB_TEST(DialogsCardPage);
