// The dialogs that change documents in place: the delivery and due dates of
// open invoices, and the customer's answer and expiry date of quotations.
// Invoices and quotations are picked as the user picks them, the grid is
// typed into, and the rows are looked at after OK.
#include "CBILLDlgUpdateDeliveryDate.h"
#include "CBILLDlgUpdateQuotation.h"
#include "CBInputListWnd.h"
#include "CExQList.h"
#include "SalesDlgFixture.h"
#include "ZQTestRights.h"

#include <QPushButton>
#include <QTableWidget>
#include <QKeyEvent>

namespace {

using U = CBILLDlgUpdateDeliveryDate;
using Q = CBILLDlgUpdateQuotation;

// The update dialogs open a picker of their own, so a test here scripts a chain of dialogs: first
// the lambda for the update dialog, then one pick() for each press of its select button, in the
// order they open. SetUp gives the pickers their find lists, without which they would not know
// which table to list. What the picker offered, what the grid showed and what the tables hold
// after OK are checked apart, so a failure tells which stage went wrong. The grid and the typing
// use day/month/year, the tables year/month/day.
class SalesDlgUpdates : public SalesDlgTest {
protected:
    void SetUp() override
    {
        SalesDlgTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        configure("BillingTransConfig", "ZQARInvoice");
        configure("PurchaseConfig", "ZQAPInvoice");
        configure("QuotationTransConfig", "ZQQuotation");
    }
    // A find list over the table's documents, by number.
    void configure(const char* key, const char* table)
    {
        const QString k = QString::fromLatin1(key), t = QString::fromLatin1(table);
        // The single column is the document number. It comes out as column 0 of the picker's
        // table, which is where pick() reads the numbers and sets the ticks.
        put("ZQSysTRFormat", {{"TransKey", k}, {"MainTable", t}, {"JoinTable", t}, {"SortBy", t + ".DocNo"}, {"TransTitle", k}});
        put("ZQSysTRFind", {{"TransKey", k}, {"FieldName", t + ".DocNo"}, {"ColText", "DocNo"}, {"ColWidth", 100}, {"LineNumber", 0}});
    }
    // The documents the picker offers; the rows named are ticked and OK pressed
    // (none named: the picker is cancelled). Queued after the dialog that opens it.
    void pick(QStringList* offered, const QStringList& tick)
    {
        // The lambda runs long after pick() has returned, inside the test's DoModal. The tick list
        // is therefore copied, while offered is a bare pointer to a list that must live in the
        // test until then.
        ui->AnswerModal([offered, tick](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            // If some other dialog comes up at this point the test fails with its class name and
            // cancels it, instead of using a wrong pointer.
            EXPECT_NE(list, nullptr) << d->metaObject()->className();
            if (!list)
                return int(IDCANCEL);
            QTableWidget* t = list->Table();
            offered->clear();
            for (int r = 0; r < t->rowCount(); ++r) {
                const QString no = t->item(r, 0)->text();
                *offered << no;
                // Every number is recorded, ticked or not, so a test can also check documents it
                // does not choose.
                if (tick.contains(no))
                    t->item(r, 0)->setCheckState(Qt::Checked);
            }
            if (tick.isEmpty()) {
                d->reject();
                return int(IDCANCEL);
            }
            // OK is pressed through the list's own button, so the ticked rows are gathered by the
            // dialog's code as for a user.
            list->OkButton()->click();
            return int(IDOK);
        });
    }
    // Types a value into a grid cell and presses Enter, as a user does.
    static void typeCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        g->SetControlData(text);
        // When the cell has opened an editor, that widget gets the Enter; otherwise the grid
        // itself does. Enter is what commits the text and starts the recount of the row.
        QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &enter);
        // Lets posted events run, so that the caller can read the recounted cells right away.
        QApplication::processEvents();
    }
    static QStringList gridColumn(CBInputListWnd* g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << g->GetData(c, r);
        return out;
    }
    void invoice(const char* no, const char* ar, int billType, double balance, int cancel, const char* delivery,
                 const char* due)
    {
        // Only what decides whether an invoice is offered, and its two dates, can vary. An empty
        // delivery date means that none has been entered yet.
        put("ZQARInvoice", {{"DocNo", no}, {"DocDate", "2024/02/20"}, {"ArCode", ar}, {"BillType", billType},
                            {"BillBalance", balance}, {"IsCancel", cancel}, {"IsCompleteSave", 1}, {"CreditDay", 30},
                            {"DeliveryDate", delivery}, {"DueDate", due}});
    }
};

TEST_P(SalesDlgUpdates, DeliveryDatesOfOpenCreditInvoicesRecountTheirDueDates)
{
    ZQTestFormRights rights(U::SALES_COMMAND);
    put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer one"}, {"TransportCredit", 30}});
    // IV1 and IV6 are the ones to be offered. Each of the four others misses by a single
    // condition: IV2 by its bill type, IV3 by its zero balance, IV4 by being cancelled, IV5 by its
    // customer. Bill types 1 and 3 both count as credit, as IV1 and IV6 show.
    invoice("IV1", "C1", 1, 500, 0, "2024/02/20", "2024/03/21");
    invoice("IV2", "C1", 0, 500, 0, "2024/02/20", "2024/02/20"); // cash sale
    invoice("IV3", "C1", 1, 0, 0, "2024/02/20", "2024/03/21");   // paid
    invoice("IV4", "C1", 3, 200, 1, "2024/02/20", "2024/03/21"); // cancelled
    invoice("IV5", "C2", 1, 300, 0, "2024/02/20", "2024/03/21"); // another customer's
    invoice("IV6", "C1", 3, 80, 0, "", "2024/03/21");
    QStringList firstOffer, secondOffer, days, newDue, afterTyping;
    QString name;
    ui->AnswerModal([&](QDialog* d) {
        auto* u = static_cast<U*>(d);
        showForTyping(u);
        typeAndLeave(*u, U::IDC_PARTY, QStringLiteral("C1"));
        name = u->GetDlgItemText(U::IDC_PARTYNAME);
        u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL)->click();
        // Invoices already in the grid are not offered again; with both taken, the second picker
        // has an empty list and is cancelled.
        u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL)->click(); // nothing more to add
        days = gridColumn(u->Grid(), U::COL_DAYS);
        // IV1 counts from its delivery date: 20 February plus 30 days is 21 March in a leap year.
        // IV6 has no date to count from and keeps its due date.
        u->GetDlgItemT<QPushButton>(U::IDC_UPDATECREDIT)->click();
        newDue = gridColumn(u->Grid(), U::COL_NEWDUE);
        // The goods of IV6 arrived on 1 March: its due date follows at once.
        typeCell(u->Grid(), U::COL_DATE, 1, QStringLiteral("01/03/2024"));
        afterTyping = gridColumn(u->Grid(), U::COL_NEWDUE);
        u->OnOK();
        return u->Result();
    });
    // The answers are used in the order they are queued, so the pickers must follow the dialog
    // that opens them, first offer before second.
    pick(&firstOffer, {"IV1", "IV6"});
    pick(&secondOffer, {});
    U dlg;
    // The mode picks the side, 0 for sales and 1 for purchasing, and is set before DoModal because
    // the dialog's captions and tables depend on it.
    dlg.setProperty("mode", 0);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(name, QStringLiteral("Customer one"));
    EXPECT_EQ(firstOffer, (QStringList{"IV1", "IV6"}));
    EXPECT_TRUE(secondOffer.isEmpty());
    EXPECT_EQ(days, (QStringList{"30", "30"}));
    EXPECT_EQ(newDue, (QStringList{"21/03/2024", "21/03/2024"})); // IV6 has no delivery date yet: kept
    EXPECT_EQ(afterTyping, (QStringList{"21/03/2024", "31/03/2024"}));
    // The four invoices that were not picked are listed too, to show that the update touches only
    // the rows of the grid.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, DeliveryDate, DueDate FROM ZQARInvoice ORDER BY DocNo")),
              (QStringList{"IV1|2024/02/20|2024/03/21", "IV2|2024/02/20|2024/02/20", "IV3|2024/02/20|2024/03/21",
                           "IV4|2024/02/20|2024/03/21", "IV5|2024/02/20|2024/03/21", "IV6|2024/03/01|2024/03/31"}));
}

TEST_P(SalesDlgUpdates, PageKeysMoveBetweenThePartyAndTheDates)
{
    put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer one"}, {"TransportCredit", 30}});
    invoice("IV1", "C1", 1, 500, 0, "2024/02/20", "2024/03/21");
    QStringList where, offered;
    ui->AnswerModal([&](QDialog* d) {
        auto* u = static_cast<U*>(d);
        showForTyping(u);
        typeAndLeave(*u, U::IDC_PARTY, QStringLiteral("C1"));
        u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL)->click();
        auto press = [u](int key) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            // The key goes to the dialog and not to the focused control, as it is the dialog that
            // moves the focus.
            QApplication::sendEvent(u, &e);
            QApplication::processEvents();
        };
        auto focus = [u] {
            if (u->Grid()->hasFocus())
                return QStringLiteral("grid %1,%2").arg(u->Grid()->GetSelectCol()).arg(u->Grid()->GetSelectRow());
            // The party field is made of several widgets and the focus sits on one inside it, so
            // its ancestor is asked. A "?" in the failure text means the focus went somewhere
            // else.
            return field(*u, U::IDC_PARTY)->isAncestorOf(QApplication::focusWidget()) ? QStringLiteral("party") : QStringLiteral("?");
        };
        press(Qt::Key_PageDown);
        where << focus();
        press(Qt::Key_PageUp);
        where << focus();
        return int(IDCANCEL);
    });
    pick(&offered, {"IV1"});
    U dlg;
    dlg.DoModal();
    EXPECT_EQ(where, (QStringList{"grid 4,0", "party"}));
}

TEST_P(SalesDlgUpdates, PurchaseBillDatesWriteTheCreditDaysOfTheGrid)
{
    ZQTestFormRights rights(U::PURCHASING_COMMAND);
    put("ZQAP", {{"Code", "V1"}, {"Name1", "Vendor one"}});
    // The statement date differs from the document date on purpose: 20 days from 5 February give
    // 25 February, while counting from DocDate would give 21 February. The 45 days stored on the
    // bill do not fill the grid, which is why PI2, left empty, is written with 0.
    for (const char* no : {"PI1", "PI2"})
        put("ZQAPInvoice", {{"DocNo", no}, {"DocDate", "2024/02/01"}, {"ApCode", "V1"}, {"BillType", 1}, {"BillBalance", 10},
                            {"IsCancel", 0}, {"IsCompleteSave", 1}, {"GRIRBillStatus", 0}, {"CreditDay", 45},
                            {"StatementDate", "2024/02/05"}, {"DueDate", "2024/03/17"}});
    QStringList offered, header;
    ui->AnswerModal([&](QDialog* d) {
        auto* u = static_cast<U*>(d);
        showForTyping(u);
        header << u->GetDlgItemText(U::IDC_PARTYLABEL) << u->Grid()->GetColumnCaption(U::COL_DATE);
        typeAndLeave(*u, U::IDC_PARTY, QStringLiteral("V1"));
        u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL)->click();
        // Only PI1 gets its days. The due date follows from the Enter alone, without the update
        // button.
        typeCell(u->Grid(), U::COL_DAYS, 0, QStringLiteral("20"));
        u->OnOK();
        return u->Result();
    });
    pick(&offered, {"PI1", "PI2"});
    U dlg;
    dlg.setProperty("mode", 1);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(offered, (QStringList{"PI1", "PI2"}));
    EXPECT_EQ(header, (QStringList{ZQRes(QStringLiteral("APCODE")), ZQRes(QStringLiteral("BILL_DATE"))}));
    // Days typed count from the bill date; days left empty write 0 and keep the due date.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, CreditDay, DueDate FROM ZQAPInvoice ORDER BY DocNo")),
              (QStringList{"PI1|20|2024/02/25", "PI2|0|2024/03/17"}));
}

TEST_P(SalesDlgUpdates, DatesAreNotWrittenWithoutTheEditRight)
{
    // Ten days from 20 February is 1 March, so a due date counted from these days could not be
    // mistaken for the stored 21 March.
    put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer one"}, {"TransportCredit", 10}});
    invoice("IV1", "C1", 1, 500, 0, "2024/02/20", "2024/03/21");
    QStringList offered;
    ui->Answer(IDOK);
    ui->AnswerModal([&](QDialog* d) {
        auto* u = static_cast<U*>(d);
        showForTyping(u);
        typeAndLeave(*u, U::IDC_PARTY, QStringLiteral("C1"));
        u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL)->click();
        u->UpdateCredit();
        u->OnOK();
        // The refusal leaves the dialog open, so it takes a cancel to end it.
        EXPECT_NE(u->Result(), IDOK);
        u->OnCancel();
        return u->Result();
    });
    pick(&offered, {"IV1"});
    // No rights object is made in this test, and the user is changed before the dialog exists, so
    // the check on OK meets a user without the edit right.
    ZQApp().UserCode = QStringLiteral("NOBODY");
    U dlg;
    dlg.DoModal();
    EXPECT_EQ(ui->Messages(), QStringList{ZQRes(QStringLiteral("UPDATE_DATES_NO_RIGHT"))});
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQARInvoice WHERE DocNo = 'IV1'")), QStringLiteral("2024/03/21"));
}

TEST_P(SalesDlgUpdates, QuotationAnswersAndExpiryDatesAreWritten)
{
    ZQTestFormRights rights(Q::QUOTATION_COMMAND);
    put("ZQAR", {{"Code", "C1"}, {"Name1", "Customer one"}});
    // The columns are number, IsConfirm and IsCancel. QT3 is not confirmed and QT4 is cancelled,
    // so neither may be offered.
    const char* const quotations[][3] = {{"QT1", "1", "0"}, {"QT2", "1", "0"}, {"QT3", "0", "0"}, {"QT4", "1", "1"}};
    for (const auto& q : quotations)
        put("ZQQuotation", {{"DocNo", q[0]}, {"DocDate", "2024/03/01"}, {"ArCode", "C1"}, {"IsConfirm", q[1]}, {"IsCancel", q[2]},
                            {"ExpireDate", "2024/03/31"}, {"AssertStatus", 0}});
    QStringList offered, again, customers;
    ui->AnswerModal([&](QDialog* d) {
        auto* q = static_cast<Q*>(d);
        showForTyping(q);
        q->GetDlgItemT<QPushButton>(Q::IDC_SELECT)->click();
        // QT1 is in the grid by now, so this picker offers QT2 alone, and its row is added below.
        q->GetDlgItemT<QPushButton>(Q::IDC_SELECT)->click();
        customers = gridColumn(q->Grid(), Q::COL_CUSTOMER);
        typeCell(q->Grid(), Q::COL_EXPIRE, 0, QStringLiteral("30/04/2024"));
        // The answer is set straight into the cell, 1 for accepted and 2 for refused, and is
        // stored in AssertStatus with the same number.
        q->Grid()->SetData(QStringLiteral("1"), Q::COL_ASSERT, 0); // the customer accepted QT1
        q->Grid()->SetData(QStringLiteral("2"), Q::COL_ASSERT, 1); // and refused QT2
        q->OnOK();
        return q->Result();
    });
    pick(&offered, {"QT1"});
    pick(&again, {"QT2"});
    Q dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(offered, (QStringList{"QT1", "QT2"}));
    EXPECT_EQ(again, QStringList{"QT2"});
    EXPECT_EQ(customers, (QStringList{"C1 / Customer one", "C1 / Customer one"}));
    // Two quotations were written and this is still 1, so it tells whether anything was updated,
    // not how many.
    EXPECT_EQ(dlg.m_Updated, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, AssertStatus, ExpireDate FROM ZQQuotation ORDER BY DocNo")),
              (QStringList{"QT1|1|2024/04/30", "QT2|2|2024/03/31", "QT3|0|2024/03/31", "QT4|0|2024/03/31"}));
}

TEST_P(SalesDlgUpdates, NoQuotationPickedWritesNothing)
{
    // OK on an empty grid shows one message, and this is the answer to it.
    ui->Answer(IDOK);
    ui->AnswerModal([](QDialog* d) {
        auto* q = static_cast<Q*>(d);
        q->OnOK();
        return q->Result();
    });
    Q dlg;
    // The dialog closes with IDOK even though nothing was written; a caller that needs to know has
    // to look at m_Updated.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui->Messages(), QStringList{ZQRes(QStringLiteral("NOT_QUOTATION_UPDATE"))});
    EXPECT_EQ(dlg.m_Updated, 0);
}

} // namespace

// Runs the suite against the test databases; a new TEST_P above needs no line of its own here.
ZQ_INSTANTIATE_DB_TEST(SalesDlgUpdates);
