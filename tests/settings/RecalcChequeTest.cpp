// The cheque recalculation dialog run as a user runs it: register and range
// chosen, Start pressed, then the cheque rows and status lines read back.

#include "CMyDlgRecalcCheque.h"
#include "CBMergeEdit.h"
#include "SettingsToolFixture.h"
#include "ZQChequeStatus.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QRadioButton>

// Rebuilds the status and balance of received and paid cheques from their status documents and
// money lines, and checks the rows afterwards. The helpers chqIn, inLine and received write
// matching rows for one fixed bank, branch, book and customer, so a test spells out only what
// differs. run() then drives the dialog for one register and an optional number range, and stores
// the messages, status and condition texts in members. Each call overwrites those members, so they
// have to be checked before the next run.
class RecalcChequeTest : public SettingsToolTest {
protected:
    // Opens the dialog, picks the register and range and presses Start once.
    void run(bool paid, const QString& from = QString(), const QString& to = QString())
    {
        ZQScriptedUi ui;
        // The status rule is the cheque documents' own.
        ZQRegisterChequeEffects();
        CMyDlgRecalcCheque dlg;
        // The handler captures the dialog by reference, which is fine because DoModal runs it
        // while dlg is in scope. The register and the range have to be filled in before Start is
        // pressed, since the run starts from that click.
        ui.AnswerModal([&](QDialog*) {
            dlg.GetDlgItemT<QRadioButton>(paid ? CMyDlgRecalcCheque::IDC_CHQ_OUT : CMyDlgRecalcCheque::IDC_CHQ_IN)->click();
            dlg.GetDlgItemT<CBMergeEdit>(CMyDlgRecalcCheque::IDC_FROM_CHQ)->SetData(from);
            dlg.GetDlgItemT<CBMergeEdit>(CMyDlgRecalcCheque::IDC_TO_CHQ)->SetData(to);
            dlg.GetDlgItemT<QPushButton>(CMyDlgRecalcCheque::IDC_START)->click();
            status = dlg.GetDlgItemText(CMyDlgRecalcCheque::IDC_STATUS);
            condition = dlg.GetDlgItemText(CMyDlgRecalcCheque::IDC_CONDITION);
            return 2;
        });
        dlg.DoModal();
        messages = ui.Messages();
        // This is checked after the failing run too, so the message shown there does not count as
        // unexpected.
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The defaults 9 and -1 are values that no rebuilt cheque in these tests ends up with, so a
    // row the run did not touch can be told from one it did.
    void chqIn(const char* no, double amount, const char* date, int oldStatus = 9, double oldBalance = -1)
    {
        exec("INSERT INTO ZQChqIn (ChqNumber, BankCode, BankBranchCode, BookNo, ArCode, Amount, ReceiveDate, Status, Balance) "
             "VALUES (?, 'BBL', '001', 'B1', 'C1', ?, ?, ?, ?)",
             {no, amount, date, oldStatus, oldBalance});
    }
    // A null bank is bound as an invalid QVariant and so stored as NULL, which is how a line saved
    // without its bank looks. ChqAmount is 0 here, so these lines have to find their cheque
    // without the help of the amount.
    void inLine(const char* table, const char* no, const char* date, const char* bank = "BBL")
    {
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, BankBranchCode, ArCode) "
                            "VALUES ('D', ?, ?, 'B1', 0, ?, '001', 'C1')")
                 .arg(table),
             {date, no, bank ? QVariant(bank) : QVariant()});
    }
    // PaymentType 2 marks money paid by cheque, with the cheque number in RefNo. Number, bank and
    // branch must all agree with the cheque for the amount to count against it.
    void received(const char* no, double amount, const char* bank = "BBL", const char* branch = "001")
    {
        exec("INSERT INTO ZQRecMoney (DocNo, PaymentType, RefNo, BankCode, BankBranchCode, PayAmount) VALUES ('RE', 2, ?, ?, ?, ?)",
             {no, bank, branch, amount});
    }
    QStringList messages;
    QString status, condition;
};

TEST_P(RecalcChequeTest, ReceivedChequesGetTheirStatusAndBalanceRebuilt)
{
    // Each cheque starts with a wrong status (9) and balance (-1).
    chqIn("Q1", 5000, "2026/01/01");
    inLine("ZQChqInDeposSub", "Q1", "2026/01/05");
    inLine("ZQChqInPassSub", "Q1", "2026/01/08");
    // Only this 1000 and the 2000 after it belong to Q1, so its balance is 5000 - 1000 - 2000 =
    // 2000. The three further amounts each miss on one point: bank, branch or payment type.
    received("Q1", 1000);
    received("Q1", 2000);
    received("Q1", 400, "KTB");       // another bank's cheque of the same number
    received("Q1", 300, "BBL", "002"); // another branch
    exec("INSERT INTO ZQRecMoney (DocNo, PaymentType, RefNo, BankCode, BankBranchCode, PayAmount) "
         "VALUES ('RE', 1, 'Q1', 'BBL', '001', 700)"); // not paid by cheque
    chqIn("Q2", 800, "2026/01/02");
    inLine("ZQChqInDeposSub", "Q2", "2026/01/05");
    inLine("ZQChqInRetSub", "Q2", "2026/01/05");
    // Starts with status 4 instead of 9 to show that a received cheque with no status document
    // goes back to 0 whatever it held before.
    chqIn("Q3", 1200, "2026/01/03", 4);
    chqIn("Q4", 600, "2026/01/04");
    inLine("ZQChqInSaleSub", "Q4", "2026/01/06", nullptr); // saved without its bank
    chqIn("Q5", 100, "2026/01/04");
    // The cancellation is inserted first but dated later than the second deposit, so taking the
    // last inserted line would give the wrong status.
    inLine("ZQChqInCancelSub", "Q5", "2026/02/01");
    inLine("ZQChqInDepo2Sub", "Q5", "2026/01/20");
    received("Q5", 150); // more than the cheque: the balance goes negative

    run(false);
    EXPECT_EQ(status, ZQRes("PROCESS_CHEQUE_FINISH"));
    EXPECT_TRUE(messages.isEmpty());
    struct Case {
        const char* no;
        int status;
        double balance;
    } cases[] = {
        {"Q1", 2, 2000}, // deposited, then passed
        {"Q2", 3, 800},  // deposited and returned on one date: the return wins
        {"Q3", 0, 1200}, // no status document
        {"Q4", 5, 600},  // the line without a bank takes the cheque's
        {"Q5", 4, -50},  // latest by date, not by type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = '%1'").arg(c.no)).toInt(), c.status);
        EXPECT_NEAR(num(QStringLiteral("SELECT Balance FROM ZQChqIn WHERE ChqNumber = '%1'").arg(c.no)), c.balance, 1e-9);
    }
    // The missing bank must also be written back to the line itself, not just assumed while the
    // status is worked out.
    EXPECT_EQ(count("ZQChqInSaleSub", "Bankcode = 'BBL' AND ChqNumber = 'Q4'"), 1);
}

TEST_P(RecalcChequeTest, ARangeRebuildsOnlyItsChequesButRepairsEveryLine)
{
    chqIn("A1", 100, "2026/01/01");
    chqIn("B1", 200, "2026/01/01");
    chqIn("C1", 300, "2026/01/01");
    // A deposit line of C1 saved without customer and branch; its cheque is
    // known by number, book and amount.
    exec("INSERT INTO ZQChqInDeposSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode) "
         "VALUES ('D', '2026/01/02', 'C1', 'B1', 300, 'BBL')");

    // The range limits which cheques are rebuilt, not which lines are repaired. A from-number
    // alone means that one cheque; a to-number alone is ignored, and the condition text then stays
    // empty.
    struct Case {
        const char *from, *to;
        QStringList rebuilt;
        QString condition;
    } cases[] = {
        {"B1", "C1", {"B1", "C1"},
         ZQRes("CONDITION") + " " + ZQRes("START_CHQNO") + " B1 " + ZQRes("STOP_CHQNO") + " C1"},
        {"B1", "", {"B1"}, ZQRes("CONDITION") + " " + ZQRes("START_CHQNO") + " B1"},
        {"", "B1", {"A1", "B1", "C1"}, ""}, // no from-number: every cheque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from, c.to).toStdString());
        // Each case needs the wrong values and the incomplete line back, because the run before it
        // has already corrected them.
        exec("UPDATE ZQChqIn SET Status = 9, Balance = -1");
        exec("UPDATE ZQChqInDeposSub SET ArCode = NULL, BankBranchCode = NULL");
        run(false, c.from, c.to);
        EXPECT_EQ(status, ZQRes("PROCESS_CHEQUE_FINISH"));
        // C1 has a deposit line and so becomes 1, while A1 and B1 have no document and become 0. A
        // cheque outside the range keeps the 9.
        for (const char* no : {"A1", "B1", "C1"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = '%1'").arg(no)).toInt(),
                      c.rebuilt.contains(no) ? (QString(no) == "C1" ? 1 : 0) : 9)
                << no;
        // Holds in the second case as well, where only B1 is rebuilt: the line of C1 is completed
        // although C1 itself is left alone.
        EXPECT_EQ(count("ZQChqInDeposSub", "ArCode = 'C1' AND BankBranchCode = '001'"), 1);
        EXPECT_EQ(condition, c.condition);
    }
}

TEST_P(RecalcChequeTest, PaidChequesTakeTheirBankOnlyOnLinesOfTheirSupplier)
{
    exec("INSERT INTO ZQChqOut (ChqNumber, BankCode, BookNo, ApCode, Amount, PaymentDate, Status, Balance) VALUES "
         "('P1', 'SCB', 'K1', 'S1', 5000, '2026/01/01', 9, -1), ('P2', 'SCB', 'K1', 'S1', 700, '2026/01/02', 9, -1)");
    // The two lines differ only in document and supplier. P1 belongs to S1, so D1 receives bank
    // SCB and D2, of supplier S2, keeps its NULL.
    exec("INSERT INTO ZQChqOutPassSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, ApCode) VALUES "
         "('D1', '2026/01/05', 'P1', 'K1', 5000, NULL, 'S1'), ('D2', '2026/01/05', 'P1', 'K1', 5000, NULL, 'S2')");
    exec("INSERT INTO ZQChqOutCancelSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, ApCode) VALUES "
         "('D3', '2026/01/04', 'P2', 'K1', 700, 'SCB', 'S1')");
    // For paid cheques the branch plays no part: the 3000 counts although its branch is 'ANY',
    // while the 100 of another bank does not, which leaves 5000 - 3000 = 2000.
    exec("INSERT INTO ZQPayMoney (DocNo, PaymentType, RefNo, BankCode, BankBranchCode, PayAmount) VALUES "
         "('PS', 2, 'P1', 'SCB', 'ANY', 3000), ('PS', 2, 'P1', 'KTB', NULL, 100)");
    run(true);
    EXPECT_EQ(status, ZQRes("PROCESS_CHEQUE_FINISH"));
    EXPECT_EQ(count("ZQChqOutPassSub", "DocNo = 'D1' AND Bankcode = 'SCB'"), 1);
    EXPECT_EQ(count("ZQChqOutPassSub", "DocNo = 'D2' AND Bankcode IS NULL"), 1);
    // The paid register has its own codes: cleared is 1 and cancelled is 2, where received cheques
    // use 2 and 4.
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqOut WHERE ChqNumber = 'P1'").toInt(), 1);
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqOut WHERE ChqNumber = 'P1'"), 2000);
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqOut WHERE ChqNumber = 'P2'").toInt(), 2);
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqOut WHERE ChqNumber = 'P2'"), 700);
}

TEST_P(RecalcChequeTest, TheStatusIsThatOfTheDocumentThatTookTheChequeLast)
{
    // Two cheques of one number, bank and branch: each line names its own row.
    chqIn("R1", 1000, "2026/01/01");
    chqIn("R1", 2000, "2026/01/02");
    // This relies on RowOrder growing with each insert, so the lowest value is the cheque of 1000
    // and the highest that of 2000.
    const QString first = scalar("SELECT MIN(RowOrder) FROM ZQChqIn WHERE ChqNumber = 'R1'");
    const QString second = scalar("SELECT MAX(RowOrder) FROM ZQChqIn WHERE ChqNumber = 'R1'");
    // The first deposited on the 10th and cleared by a clearing dated the 5th: cleared, by the clearing.
    exec("INSERT INTO ZQChqInDeposSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, BankBranchCode, ArCode, ChqRowOrder,"
         " OrgChqStatus, OrgStatusDocNo) VALUES ('DP1', '2026/01/10', 'R1', 'B1', 1000, 'BBL', '001', 'C1', ?, 0, 'RE1')",
         {first});
    // The line records what it found: status 1, set by DP1. That link puts the clearing after the
    // deposit; by date alone the deposit of the 10th would win and the status would be 1 instead
    // of 2.
    exec("INSERT INTO ZQChqInPassSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode, BankBranchCode, ArCode, ChqRowOrder,"
         " OrgChqStatus, OrgStatusDocNo) VALUES ('PS1', '2026/01/05', 'R1', 'B1', 1000, 'BBL', '001', 'C1', ?, 1, 'DP1')",
         {first});
    // A paid cheque prepared for payment and named by no document stays prepared.
    exec("INSERT INTO ZQChqOut (ChqNumber, BankCode, BookNo, ApCode, Amount, PaymentDate, Status, Balance) VALUES "
         "('P3', 'SCB', 'K1', 'S1', 300, '2026/01/01', 3, 300)");

    run(false);
    // The columns are joined so that status, document and date are checked as one set. A NULL
    // among them would turn the whole string into NULL and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || StatusDocNo || '|' || StatusDate || '|' || BookNo FROM ZQChqIn "
                                    "WHERE RowOrder = %1").arg(first)),
              "2|PS1|2026/01/05|B1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE RowOrder = %1").arg(second)).toInt(), 0)
        << "no document took the other cheque";
    run(true);
    // Unlike a received cheque without documents, which falls back to 0, this one keeps the status
    // 3 it started with.
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqOut WHERE ChqNumber = 'P3'").toInt(), 3);
}

TEST_P(RecalcChequeTest, AFailingRunLeavesEveryChequeAsItWasAndSaysSo)
{
    chqIn("Q1", 500, "2026/01/01");
    chqIn("Q2", 600, "2026/01/02");
    // This line lacks its bank and the next one its customer and branch. Both would be completed
    // in a good run, so they show whether repairs are undone too.
    inLine("ZQChqInDeposSub", "Q1", "2026/01/05", nullptr);
    exec("INSERT INTO ZQChqInPassSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, Bankcode) "
         "VALUES ('D', '2026/01/06', 'Q1', 'B1', 500, 'BBL')");
    // The second-deposit lines cannot be read: the status of the first cheque fails.
    exec("DROP TABLE ZQChqInDepo2Sub");
    run(false);
    EXPECT_EQ(messages, QStringList{ZQRes("RECALC_NOT_COMPLETE")});
    EXPECT_NE(status, ZQRes("PROCESS_CHEQUE_FINISH"));
    // Cheques and lines have to be restored together: a run that kept the line repairs but dropped
    // the new statuses would pass here and fail on the two checks below.
    EXPECT_EQ(count("ZQChqIn", "Status = 9 AND Balance = -1"), 2);
    EXPECT_EQ(count("ZQChqInDeposSub", "Bankcode IS NULL"), 1);
    EXPECT_EQ(count("ZQChqInPassSub", "ArCode IS NULL"), 1);
}

TEST_P(RecalcChequeTest, WithoutACompanyNothingOpens)
{
    // With no company data source the dialog must return the cancel code without showing anything,
    // so no answer is queued for it.
    ZQApp().SetCompanyDataSource(nullptr);
    ZQScriptedUi ui;
    CMyDlgRecalcCheque dlg;
    EXPECT_EQ(dlg.DoModal(), CBaseDialog::IDCANCEL_CODE);
    EXPECT_TRUE(ui.Log().empty());
}

ZQ_INSTANTIATE_DB_TEST(RecalcChequeTest);
