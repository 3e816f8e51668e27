// The year-end closing view driven as a clerk drives it: the closing period,
// the retained-earnings account and the opening voucher typed, F5 pressed and
// the lines read, F11 pressed, the question about unposted vouchers and the
// close header answered; then the vouchers, balances, periods, archive, tax
// rows, customer and supplier states and the backup copy read back.

#include "CGLDlgCloseYearBatch.h"
#include "CBInputListWnd.h"
#include "CYearEndProcess.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQLedgerBatch.h"
#include "ZQTestPicker.h"
#include "ZQUi.h"
#include "ZQYearEnd.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

class YearEndTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General'), ('JV', 'Journal')");
        exec("INSERT INTO ZQAR (Code, Name1, Name2) VALUES ('C001', 'ลูกค้า', 'Customer')");
        exec("INSERT INTO ZQAP (Code, Name1, Name2) VALUES ('S001', 'ผู้ขาย', 'Supplier')");
        voucher("JV1", "2026/01/10", {{"1110", 1000, 0, ""}, {"4100", 0, 1000, "D1"}});
        voucher("JV2", "2026/03/15", {{"5100", 300, 0, ""}, {"1110", 0, 300, ""}});
        voucher("JV3", "2026/12/05", {{"1110", 50, 0, ""}, {"4100", 0, 50, "D1"}}); // after the closing period
        ASSERT_TRUE(ZQPostBatch(db(), {"B1", "", "2026/12/31", "U1", "PC", "", "", "Manager"},
                                {{"JV1", "GL", 0}, {"JV2", "GL", 0}, {"JV3", "GL", 0}})
                        .ok());
        voucher("JVU", "2026/02/01", {{"5100", 20, 0, ""}, {"1110", 0, 20, ""}}); // never posted
        // The year is closed up to November, month by month.
        exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo <= 11");
        for (int p : {10, 11, 12}) {
            exec("INSERT INTO ZQARPeriodState (PeriodNo, ArCode, EndAmount) VALUES (?, 'C001', ?)", {p, 100.0 * p});
            exec("INSERT INTO ZQAPPeriodState (PeriodNo, ApCode, EndAmount) VALUES (?, 'S001', ?)", {p, 10.0 * p});
            exec("INSERT INTO ZQARDebtTable (PeriodNo, ArCode, DebtAmount) VALUES (?, 'C001', 1)", {p});
            exec("INSERT INTO ZQAPDebtTable (PeriodNo, ApCode, DebtAmount) VALUES (?, 'S001', 1)", {p});
        }
        // Receivable documents: a settled bill, an unpaid one, and one of the new year.
        const char* bills[][4] = {{"IV1", "2026/04/01", "0", "0"}, {"IV2", "2026/06/01", "1", "200"},
                                  {"IV3", "2026/12/10", "0", "0"}};
        for (const auto& b : bills) {
            exec("INSERT INTO ZQArInvoice (DocNo, DocDate, BillType, BillBalance, NetDebtAmount) VALUES (?, ?, ?, ?, 500)",
                 {b[0], b[1], QString(b[2]).toInt(), QString(b[3]).toDouble()});
            exec("INSERT INTO ZQArInvoiceSub (DocNo, DocDate) VALUES (?, ?)", {b[0], b[1]});
        }
        for (const char* d : {"2026/05/20", "2026/06/20", "2026/10/20", "2026/11/20"}) {
            exec("INSERT INTO ZQInputTax (DocNo, DocDate) VALUES ('T', ?)", {d});
            exec("INSERT INTO ZQOutputTax (DocNo, DocDate) VALUES ('T', ?)", {d});
        }
        form.reset(static_cast<CYearEndProcess*>(ZQViewFactory::Create("CYearEndProcess")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
    }

    struct Line {
        const char* account;
        double debit, credit;
        const char* depart;
    };
    void voucher(const QString& docNo, const QString& date, std::initializer_list<Line> lines)
    {
        int n = 0;
        double amount = 0;
        for (const Line& l : lines) {
            exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, "
                 "LineNumber, DepartCode) VALUES (?, 'GL', 0, ?, ?, ?, ?, 0, ?, ?)",
                 {docNo, date, l.account, l.debit, l.credit, n++, *l.depart ? QVariant(l.depart) : QVariant()});
            amount += l.credit;
        }
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES (?, 'GL', 0, ?, ?, 0)",
             {docNo, date, amount});
    }

    void typeHeader(const QString& docNo)
    {
        form->GetDlgItemT<QSpinBox>(CYearEndProcess::IDC_PERIOD)->setValue(11);
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_DOCNO)->setText(docNo);
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_DATE)->setText("01/12/2569");
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_RETAINED)->setText("3300");
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_DESCRIPTION)->setText("Year end 2026");
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_BACKUP)->setText(backupFile());
    }
    QString backupFile() const { return tempDir() + "/before-year-end.db"; }
    static void answerHeader(ZQScriptedUi& ui, const QString& code)
    {
        ui.AnswerModal([code](QDialog* d) {
            auto* dlg = static_cast<CGLDlgCloseYearBatch*>(d);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_CLOSECODE)->setText(code);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_APPROVE)->setText("Manager");
            dlg->GetDlgItemT<QPushButton>(CGLDlgCloseYearBatch::IDC_OK)->click();
            return dlg->Result();
        });
    }
    // What the year end changes, as one text per table, to see that a refused one changed nothing.
    QStringList snapshot()
    {
        QStringList out;
        for (const char* sql :
             {"SELECT DocNo, IsConfirm FROM ZQTrans ORDER BY DocNo",
              "SELECT PeriodNo, StartDate, StopDate, Status FROM ZQPeriod ORDER BY PeriodNo",
              "SELECT DocNo, AccountCode, Debit, Credit FROM ZQTransSub ORDER BY DocNo, LineNumber",
              "SELECT PeriodNo, AccountCode, COALESCE(DepartCode, '-'), Debit, Credit FROM ZQPeriodBalance ORDER BY "
              "PeriodNo, AccountCode, DepartCode",
              "SELECT COUNT(*) FROM ZQYearPeriodBal", "SELECT COUNT(*) FROM ZQClosePeriod",
              "SELECT PeriodNo, EndAmount FROM ZQARPeriodState ORDER BY PeriodNo",
              "SELECT PeriodNo, EndAmount FROM ZQAPPeriodState ORDER BY PeriodNo",
              "SELECT PeriodNo FROM ZQARDebtTable ORDER BY PeriodNo", "SELECT DocNo FROM ZQArInvoice ORDER BY DocNo",
              "SELECT COUNT(*) FROM ZQInputTax", "SELECT COUNT(*) FROM ZQOutputTax"})
            out << storedRows(QString::fromLatin1(sql)).join(QLatin1Char(' '));
        return out;
    }

    // The closing grid's lines, the account name left out.
    QStringList closingLines() const
    {
        CBInputListWnd* g = form->ClosingGrid();
        QStringList shown;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->GetColumnCount(); ++c)
                if (c != 1)
                    cells << g->GetData(c, r);
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }

    std::unique_ptr<CYearEndProcess> form;
};

TEST_P(YearEndTest, YearClosedIntoTheNewYearsOpeningVoucherWithItsPeriodsAndDebts)
{
    EXPECT_EQ(form->GetDlgItemT<QSpinBox>(CYearEndProcess::IDC_PERIOD)->value(), 12) << "the last period";
    EXPECT_EQ(form->GetDlgItem(CYearEndProcess::IDC_BACKUP)->isEnabled(), !isPg()) << "a server keeps its own backups";
    typeHeader("CLY1");
    form->GetDlgItemT<QCheckBox>(CYearEndProcess::IDC_CLEAR_DOC)->setChecked(true);
    ASSERT_TRUE(form->OnPreview());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->inherits("CShowAction") && w->isVisible()) << "the progress window is closed after the preview";
    EXPECT_EQ(form->GetDlgItemT<QTabWidget>(CYearEndProcess::IDC_TABS)->currentIndex(), 0) << "the accounts shown again";
    // The balance-sheet balances up to the end of November; the year's sales
    // less its rent closed into retained earnings.
    EXPECT_EQ(closingLines(), (QStringList{"1110||700.00|0.00", "3300||0.00|700.00"}));
    EXPECT_EQ(form->ClosingGrid()->GetData(1, 0), "Cash");
    EXPECT_EQ(form->ClosingGrid()->GetData(1, 1), "Retained earnings");
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_DEBIT_TOTAL), "700.00");
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_CREDIT_TOTAL), "700.00");
    EXPECT_EQ(form->PartnerGrid(false)->rowCount(), 1);
    EXPECT_EQ(form->PartnerGrid(false)->item(0, 1)->text(), "ลูกค้า");
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_AR_TOTAL), "1,100.00");
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_AP_TOTAL), "110.00");

    {
        ZQScriptedUi ui;
        answerHeader(ui, "Y2026");
        ui.Answer(IDYES); // the voucher of February left unposted
        ui.Answer(IDYES); // what the year end replaces and deletes
        ui.Answer(IDOK);
        EXPECT_TRUE(form->OnProcess()) << ui.LastMessage().toStdString();
        // Said before the run, the option ticked: the old receivable documents go as well.
        EXPECT_TRUE(ui.Messages().value(1).startsWith(ZQRes("YEAREND_WHAT_GOES").section('%', 0, 0)));
        EXPECT_TRUE(ui.Messages().value(1).endsWith(QStringLiteral("\n") + ZQRes("YEAREND_CLEAR_DOCS_ON").arg(1).arg(0) + QStringLiteral("\n")
                                                     + ZQRes("YEAREND_RUN_ASK")))
            << ui.Messages().join('|').toStdString();
        EXPECT_TRUE(ui.Messages().value(0).startsWith(ZQRes("MSG_YEAREND_UNPOSTED"))) << ui.Messages().join('|').toStdString();
        EXPECT_TRUE(ui.Messages().value(0).endsWith(" 1"));
        EXPECT_EQ(ui.LastMessage(), ZQRes("PROCESS_YEAREND_COMPLETE"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The confirmed history up to the closing date is replaced by the opening voucher, unconfirmed, of the new year.
    EXPECT_EQ(storedRows("SELECT DocNo, IsConfirm, Amount FROM ZQTrans ORDER BY DocNo"),
              (QStringList{"CLY1|0|700", "JV3|1|50", "JVU|0|20"}));
    EXPECT_EQ(storedRows("SELECT AccountCode, COALESCE(DepartCode, '-'), Debit, Credit, DocDate FROM ZQTransSub WHERE "
                         "DocNo = 'CLY1' ORDER BY LineNumber"),
              (QStringList{"1110|-|700|0|2026/12/01", "3300|-|0|700|2026/12/01"}));
    // Only the closed periods are archived, and only their balances leave.
    EXPECT_EQ(storedRows("SELECT YearCode, AccountCode, SUM(Debit), SUM(Credit) FROM ZQYearPeriodBal GROUP BY YearCode, "
                         "AccountCode ORDER BY AccountCode"),
              (QStringList{"Y2026|1110|1000|300", "Y2026|4100|0|1000", "Y2026|5100|300|0"}));
    // The closed year is period 0, December period 1 and the months after it follow.
    const QStringList periods = storedRows("SELECT PeriodNo, StartDate, StopDate, Status FROM ZQPeriod ORDER BY PeriodNo");
    ASSERT_EQ(periods.size(), 12);
    EXPECT_EQ(periods[0], "0|2025/01/01|2026/11/30|0");
    EXPECT_EQ(periods[1], "1|2026/12/01|2026/12/31|1");
    EXPECT_EQ(periods[2], "2|2027/01/01|2027/01/31|1");
    EXPECT_EQ(periods[11], "11|2027/10/01|2027/10/31|1");
    EXPECT_EQ(storedRows("SELECT DISTINCT PeriodNo FROM ZQPeriodBalance"), QStringList{"1"}) << "December's balances renumbered";
    EXPECT_EQ(count("ZQClosePeriod", "BatchNo = 'Y2026' AND BatchApprove = 'Manager' AND TransCount = 2"), 1);
    EXPECT_EQ(count("ZQCLSPDHISTORY", "BatchNo = 'Y2026' AND EventType = 1"), 1);
    // November becomes period 0 of the new year, December period 1.
    EXPECT_EQ(storedRows("SELECT PeriodNo, EndAmount FROM ZQARPeriodState ORDER BY PeriodNo"), (QStringList{"0|1100", "1|1200"}));
    EXPECT_EQ(storedRows("SELECT PeriodNo, EndAmount FROM ZQAPPeriodState ORDER BY PeriodNo"), (QStringList{"0|110", "1|120"}));
    EXPECT_EQ(storedRows("SELECT PeriodNo FROM ZQARDebtTable ORDER BY PeriodNo"), (QStringList{"0", "1"}));
    EXPECT_EQ(storedRows("SELECT PeriodNo FROM ZQAPDebtTable ORDER BY PeriodNo"), (QStringList{"0", "1"}));
    // Old receivables purged: the cash sale goes with its line; the unpaid bill
    // stays whole, its lines and what it was billed, since what settled part
    // of it still counts against it.
    EXPECT_EQ(storedRows("SELECT DocNo, NetDebtAmount FROM ZQArInvoice ORDER BY DocNo"), (QStringList{"IV2|500", "IV3|500"}));
    EXPECT_EQ(storedRows("SELECT DocNo FROM ZQArInvoiceSub ORDER BY DocNo"), (QStringList{"IV2", "IV3"}));
    // Input tax kept for six periods, output tax for one.
    EXPECT_EQ(storedRows("SELECT DocDate FROM ZQInputTax ORDER BY DocDate"),
              (QStringList{"2026/06/20", "2026/10/20", "2026/11/20"}));
    EXPECT_EQ(storedRows("SELECT DocDate FROM ZQOutputTax ORDER BY DocDate"), QStringList{"2026/11/20"});
    expectLedgerSound("after the year end");

    // The copy holds the books as they were before the close.
    EXPECT_EQ(QFile::exists(backupFile()), !isPg());
    if (!isPg()) {
        CQDataSource copy;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = backupFile();
        ASSERT_NE(copy.Connect(p), 0);
        CQRowset rs(&copy);
        ASSERT_TRUE(rs.Open("SELECT COUNT(*) FROM ZQTrans WHERE IsConfirm = 1"));
        EXPECT_EQ(rs.GetFieldValueInt(1), 3);
    }

    // Posting the opening voucher brings the balances into the new year's first period.
    ASSERT_TRUE(ZQPostBatch(db(), {"B2", "", "2026/12/31", "U1", "PC", "", "", "Manager"}, {{"CLY1", "GL", 0}}).ok());
    EXPECT_EQ(storedRows("SELECT PeriodNo, AccountCode, SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance GROUP BY PeriodNo, "
                         "AccountCode ORDER BY AccountCode"),
              (QStringList{"1|1110|750", "1|3300|-700", "1|4100|-50"}));
    expectLedgerSound("opening voucher posted");
}

// Where the company keeps foreign money the state the year end lists and
// carries is the card's baht: a dollar supplier's November state of its
// 1,070.00 USD bill at 35.50 is current at 37,985.00 and stale when it holds
// the dollars, as an earlier version wrote it; the pane lists it as stored.
TEST_P(YearEndTest, AForeignSuppliersStateIsCurrentInTheCardsBaht)
{
    exec("UPDATE ZQConfigurations SET MultiCurrency = 1");
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, NetDebtAmount, HomeAmount, CurrencyCode, ExchangeRate, IsCancel,"
         " IsCompleteSave) VALUES ('PI1', '2026/11/05', 'S001', 1, 1070, 37985, 'USD', 35.5, 0, 1)");
    exec("UPDATE ZQAP SET DebtAmount = 37985 WHERE Code = 'S001'");
    const struct {
        double kept;
        QStringList stale;
    } cases[] = {{1070, {"S001"}}, {37985, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        exec("UPDATE ZQAPPeriodState SET EndAmount = ? WHERE ApCode = 'S001' AND PeriodNo = 11", {c.kept});
        QStringList stale;
        ASSERT_TRUE(ZQStalePartnerStates(db(), true, 11, stale));
        EXPECT_EQ(stale, c.stale);
        std::vector<ZQPartnerState> listed;
        ASSERT_TRUE(ZQLoadPartnerStates(db(), true, 11, listed));
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].code, QStringLiteral("S001"));
        EXPECT_DOUBLE_EQ(listed[0].amount, c.kept);
    }
}

TEST_P(YearEndTest, TheClerkChangesAndAddsClosingLinesBeforeTheClose)
{
    typeHeader("CLY1");
    ASSERT_TRUE(form->OnPreview());
    showForm(form.get());
    CBInputListWnd* g = form->ClosingGrid();
    const int debit = g->GetColumnCount() - 2;
    auto target = [g]() -> QWidget* { return g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g); };
    auto typeInto = [&](int col, int row, const QString& text) {
        g->setFocus();
        g->Select(col, row);
        for (const QChar& c : text)
            QTest::keyClicks(target(), QString(c));
        QTest::keyClick(target(), Qt::Key_Return);
    };
    // Of the cash, 50 was in the bank: the cash line lowered, the bank picked from the chart.
    typeInto(debit, 0, QStringLiteral("650"));
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_DEBIT_TOTAL), "650.00") << "the totals follow the lines";
    {
        ZQScriptedUi ui;
        AnswerListChoice(ui, QStringLiteral("1120"));
        g->setFocus();
        g->Select(0, 2);
        QTest::keyClick(target(), Qt::Key_F4);
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_EQ(g->GetData(0, 2), "1120");
    EXPECT_EQ(g->GetData(1, 2), "Bank");
    typeInto(debit, 2, QStringLiteral("50"));
    EXPECT_EQ(closingLines(), (QStringList{"1110||650.00|0.00", "3300||0.00|700.00", "1120||50.00|"}));
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_DEBIT_TOTAL), "700.00");
    EXPECT_EQ(form->GetDlgItemText(CYearEndProcess::IDC_CREDIT_TOTAL), "700.00");

    ZQScriptedUi ui;
    answerHeader(ui, "Y2026");
    ui.Answer(IDYES);
    ui.Answer(IDYES); // what the year end replaces and deletes
    ui.Answer(IDOK);
    EXPECT_TRUE(form->OnProcess()) << ui.LastMessage().toStdString();
    EXPECT_EQ(storedRows("SELECT AccountCode, Debit, Credit, LineNumber FROM ZQTransSub WHERE DocNo = 'CLY1' ORDER BY LineNumber"),
              (QStringList{"1110|650|0|0", "3300|0|700|1", "1120|50|0|2"}));
    expectLedgerSound("closed with lines of the clerk");
}

TEST_P(YearEndTest, RefusedOrFailedYearEndsLeaveEverythingAsItWas)
{
    const QStringList before = snapshot();
    auto setField = [this](int id, const char* text) { form->GetDlgItemT<QLineEdit>(id)->setText(text); };
    const struct {
        const char* name;
        const char* docNo;
        std::function<void()> arrange, restore;
        int unposted;          // the answer to the question about the unposted voucher, 0 when it is not asked
        int goes;              // the answer to what the year end replaces and deletes, 0 when it is not asked
        int header;            // the close header is 0 not asked for, 1 answered, 2 cancelled
        const char* shown;     // the text key the clerk is told last (none: nothing is said)
    } cases[] = {
        {"no number", "", nullptr, nullptr, 0, 0, 0, "CANNOT_SAVE_NOTDOCNO"},
        {"number of 21", "123456789012345678901", nullptr, nullptr, 0, 0, 0, "MESS_ERROR_DOCNO_LENGTHOVER20"},
        {"unequal totals", "CLY1",
         [this] { form->ClosingGrid()->SetData("701.00", form->ClosingGrid()->GetColumnCount() - 2, 0); }, nullptr, 0, 0, 0,
         "MSG_CREDIT_NOTEQUAL_DEBIT"},
        {"a period of the year still open", "CLY1", [this] { exec("UPDATE ZQPeriod SET Status = 1 WHERE PeriodNo = 5"); },
         [this] { exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 5"); }, 0, 0, 0, "MSG_YEAREND_PERIOD_OPEN"},
        {"dated in the year closed", "CLY1", [&] { setField(CYearEndProcess::IDC_DATE, "30/11/2569"); }, nullptr, 0, 0, 0,
         "MSG_YEAREND_DATE_NEW_YEAR"},
        {"dated past the new year's first period", "CLY1", [&] { setField(CYearEndProcess::IDC_DATE, "01/01/2570"); },
         nullptr, 0, 0, 0, "MSG_YEAREND_DATE_NEW_YEAR"},
        {"no retained-earnings account", "CLY1", [&] { setField(CYearEndProcess::IDC_RETAINED, ""); }, nullptr, 0, 0, 0,
         "MSG_YEAREND_RETAINED_ACCOUNT"},
        {"an income account carried", "CLY1", [this] { form->ClosingGrid()->SetData("4100", 0, 0); }, nullptr, 0, 0, 0,
         "MSG_YEAREND_PROFIT_LINE"},
        {"an unknown account carried", "CLY1", [this] { form->ClosingGrid()->SetData("9999", 0, 0); }, nullptr, 0, 0, 0,
         "MSG_CLOSE_LINE_ACCOUNT"},
        {"the unposted voucher answered No", "CLY1", nullptr, nullptr, IDNO, 0, 0, "MSG_YEAREND_UNPOSTED"},
        {"voucher number taken", "JVU", nullptr, nullptr, IDYES, IDYES, 1, "MESS_NOTSAVE_CLOSEPERIOD"},
        // A step near the end fails: the suppliers' debt table has gone.
        {"failure in the last step", "CLY1", [this] { exec("DROP TABLE ZQAPDebtTable"); }, nullptr, IDYES, IDYES, 1,
         "SAVE_NOT_COMPLETE"},
        // The clerk cancels the close header: no backup, nothing closed.
        {"header cancelled", "CLY1", nullptr, nullptr, IDYES, IDYES, 2, "YEAREND_WHAT_GOES"},
        // Told what the run replaces and deletes, the clerk answers No: nothing run.
        {"what goes answered No", "CLY1", nullptr, nullptr, IDYES, IDNO, 0, "YEAREND_WHAT_GOES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeHeader(QString::fromLatin1(c.docNo));
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_BACKUP)->setText(tempDir() + "/" + c.name + ".db");
        ASSERT_TRUE(form->OnPreview());
        if (c.arrange)
            c.arrange();
        ZQScriptedUi ui;
        if (c.header == 1)
            answerHeader(ui, "Y2026");
        if (c.header == 2)
            ui.AnswerModal([](QDialog*) { return int(CBaseDialog::IDCANCEL_CODE); });
        if (c.unposted)
            ui.Answer(c.unposted);
        if (c.goes)
            ui.Answer(c.goes);
        ui.Answer(IDOK);
        EXPECT_FALSE(form->OnProcess());
        if (*c.shown)
            EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QString::fromLatin1(c.shown)).section('%', 0, 0)))
                << ui.LastMessage().toStdString();
        else
            EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
        if (c.header == 2) {
            EXPECT_FALSE(QFile::exists(tempDir() + "/" + c.name + ".db"));
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        if (c.restore)
            c.restore();
        EXPECT_EQ(snapshot(), before);
        expectLedgerSound(c.name);
    }
}

TEST_P(YearEndTest, TinyBalancesAreCarriedWithTheirSignAndTheTiniestLeftOut)
{
    // Kept at six decimals: cheques of 0.0001 on hand owed the other way, 0.00005 in the bank.
    voucher("JT", "2026/05/05", {{"1120", 0.00005, 0, ""}, {"1140", 0, 0.0001, ""}, {"2160", 0.00005, 0, ""}});
    exec("UPDATE ZQPeriod SET Status = 1 WHERE PeriodNo = 5");
    ASSERT_TRUE(ZQPostBatch(db(), {"B9", "", "2026/05/31", "U1", "PC", "", "", "Manager"}, {{"JT", "GL", 0}}, 6).ok());
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 5");
    typeHeader("CLY1");
    ASSERT_TRUE(form->OnPreview());
    EXPECT_EQ(closingLines(), (QStringList{"1110||700.00|0.00", "1140||0.00|0.0001", "3300||0.00|700.00"}));
    ZQScriptedUi ui;
    answerHeader(ui, "Y2026");
    ui.Answer(IDYES);
    ui.Answer(IDYES); // what the year end replaces and deletes
    ui.Answer(IDOK);
    ASSERT_TRUE(form->OnProcess()) << ui.LastMessage().toStdString();
    EXPECT_EQ(storedRows("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = 'CLY1' ORDER BY LineNumber"),
              (QStringList{"1110|700|0", "1140|0|0.0001", "3300|0|700"}));
}

TEST_P(YearEndTest, TheBackupIsMadeAndCheckedBeforeAnythingIsClosed)
{
    if (isPg())
        GTEST_SKIP() << "a server company is backed up by its server";
    const QStringList before = snapshot();
    typeHeader("CLY1");
    const struct {
        const char* name;
        QString target;
        int replace;       // answer to the question about an existing file, 0 when none is asked
        const char* shown;
    } cases[] = {
        {"no name", "", 0, "PLEASE_ENTER_BKNAME"},
        {"the company file itself", db().Params().file, IDYES, "MSG_BACKUP_IS_COMPANY_FILE"},
        {"a folder that does not exist", tempDir() + "/no/such/folder/copy.db", 0, "MSG_BACKUP_FAILED"},
        {"an existing file kept", tempDir() + "/old.db", IDNO, "MSG_BACKUP_REPLACE"},
    };
    QFile old(tempDir() + "/old.db");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->GetDlgItemT<QLineEdit>(CYearEndProcess::IDC_BACKUP)->setText(c.target);
        ZQScriptedUi ui;
        if (!c.target.isEmpty())
            answerHeader(ui, "Y2026");
        ui.Answer(IDYES); // the unposted voucher of February
        if (!c.target.isEmpty())
            ui.Answer(IDYES); // what the year end replaces and deletes
        if (c.replace)
            ui.Answer(c.replace);
        if (c.replace != IDNO)
            ui.Answer(IDOK);
        EXPECT_FALSE(form->OnProcess());
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QString::fromLatin1(c.shown)))) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_EQ(snapshot(), before);
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "keep me");
}

ZQ_INSTANTIATE_DB_TEST(YearEndTest);
