// The transfer of depreciation to the ledger driven as a user does: the
// selection typed, Process, Save, the questions answered; then the vouchers,
// the record of what was transferred and the ledger's rules checked.

#include "AssetsFixture.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CFADlgTransferGL.h"
#include "ZQAssetsSchedule.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Transfer {
    QString docNo = QStringLiteral("DP-001");
    QDate date = QDate(2026, 3, 31);
    QString fromType = QStringLiteral("T1"), toType = QStringLiteral("T2");
    QString year = QStringLiteral("2569"); // Buddhist era: 2026
    QString first = QStringLiteral("1"), last = QStringLiteral("3");
    QString fromDepart, toDepart;
    bool separate = false;
};

class DepreciationTransfer : public AssetsTest {
protected:
    void SetUp() override
    {
        AssetsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRegister();
        ZQScheduleRun run;
        ASSERT_TRUE(ZQRunDepreciation(db(), QString(), QString(), 1, 2, run)) << run.error.toStdString();
    }

    void fill(CFADlgTransferGL& dlg, const Transfer& t)
    {
        dlg.OnInitDialog();
        dlg.NumberField()->SetData(t.docNo);
        dlg.Field(CFADlgTransferGL::IDC_BOOK)->SetComboData(QStringLiteral("JV"));
        dlg.Field(CFADlgTransferGL::IDC_DATE)->SetDate(t.date);
        dlg.Field(CFADlgTransferGL::IDC_FROM_TYPE)->SetComboData(t.fromType);
        dlg.Field(CFADlgTransferGL::IDC_TO_TYPE)->SetComboData(t.toType);
        if (!t.fromDepart.isEmpty())
            dlg.Field(CFADlgTransferGL::IDC_FROM_DEPART)->SetComboData(t.fromDepart);
        if (!t.toDepart.isEmpty())
            dlg.Field(CFADlgTransferGL::IDC_TO_DEPART)->SetComboData(t.toDepart);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_YEAR, t.year);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_FIRST_PERIOD, t.first);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_LAST_PERIOD, t.last);
        dlg.CheckDlgButton(CFADlgTransferGL::IDC_SEPARATE, t.separate);
    }
    // Fills the dialog, presses Process and Save; the messages shown.
    QStringList transfer(const Transfer& t, std::initializer_list<int> answers = {}, QStringList* grid = nullptr)
    {
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        fill(dlg, t); // opening tells of a closed work date; not the matter here
        ui.Clear();
        for (int a : answers)
            ui.Answer(a);
        dlg.OnProcess();
        if (grid) {
            CBInputListWnd* g = dlg.Grid();
            for (int r = 0; r < g->GetRecordCount(); ++r)
                *grid << QStringLiteral("%1 %2 %3/%4").arg(g->GetData(0, r), g->GetData(1, r), g->GetData(2, r), g->GetData(3, r));
        }
        dlg.OnSave();
        EXPECT_TRUE(ui.AllAnswersUsed());
        return ui.Messages();
    }
    QStringList lines(const QString& docNo)
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit, COALESCE(DepartCode, '-'), LineNumber, IsConfirm FROM "
                                   "ZQTransSub WHERE DocNo = ? AND Source = -2 ORDER BY LineNumber"),
                    {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2/%3 %4 #%5 c%6")
                           .arg(rs.GetFieldValue(1))
                           .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                           .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                           .arg(rs.GetFieldValue(4), rs.GetFieldValue(5), rs.GetFieldValue(6));
        return out;
    }
    double vouchers() { return number("SELECT COUNT(*) FROM ZQTrans WHERE Source = -2"); }
};

// January to March 2026: A1 455 (155 + 140 + 155 at 5.00 a day), A2 443.84
// (1,800 over 365 days, rounded on the accumulation), A3 450 until its sale.
TEST_P(DepreciationTransfer, BooksTheLinesShownOnceAndRefusesThePeriodsASecondTime)
{
    QStringList grid;
    const QStringList shown = transfer({}, {}, &grid);
    EXPECT_EQ(grid, (QStringList{"5300 Depreciation 893.84/", "1590 Accumulated depreciation, machines /893.84",
                                 "5300 Depreciation 450.00/", "1591 Accumulated depreciation, cars /450.00"}));
    EXPECT_EQ(shown, QStringList{"Process complete"});
    EXPECT_EQ(lines("DP-001"), (QStringList{"5300 893.84/0.00 - #0 c1", "1590 0.00/893.84 - #1 c1", "5300 450.00/0.00 - #2 c1",
                                            "1591 0.00/450.00 - #3 c1"}));
    EXPECT_EQ(rows("SELECT BookCode, DocDate, IsConfirm FROM ZQTrans WHERE DocNo = 'DP-001' AND Source = -2"),
              QStringList{"JV|2026/03/31|1"});
    EXPECT_NEAR(number("SELECT Amount FROM ZQTrans WHERE DocNo = 'DP-001'"), 1343.84, 0.001);
    EXPECT_NEAR(number("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE AccountCode = '5300'"), 1343.84, 0.001);
    expectSoundLedger();

    // Another voucher over periods that overlap: refused, nothing written.
    Transfer again;
    again.docNo = QStringLiteral("DP-002");
    again.first = QStringLiteral("3");
    again.last = QStringLiteral("4");
    const QStringList refused = transfer(again);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(QLatin1String("The depreciation of this period was transferred already"))) << refused[0].toStdString();
    EXPECT_TRUE(refused[0].contains(QLatin1String("DP-001"))) << refused[0].toStdString();
    EXPECT_EQ(vouchers(), 1);
    expectSoundLedger();

    // The next period alone goes on a voucher of its own.
    again.first = QStringLiteral("4");
    EXPECT_EQ(transfer(again), QStringList{"Process complete"});
    EXPECT_EQ(lines("DP-002"), (QStringList{"5300 297.94/0.00 - #0 c1", "1590 0.00/297.94 - #1 c1"}))
        << "April: A1 150.00 and A2 147.94; A3 was sold";
    EXPECT_EQ(vouchers(), 2);

    // The same voucher again replaces itself once the clerk agrees.
    EXPECT_EQ(transfer({}, {IDYES}), (QStringList{"This number is already used; replace that voucher?", "Process complete"}));
    EXPECT_EQ(vouchers(), 2);
    EXPECT_EQ(lines("DP-001").size(), 4);
    expectSoundLedger();
}

TEST_P(DepreciationTransfer, RefusedTransfersWriteNothing)
{
    struct Case {
        const char* what;
        const char* prepare; // a statement run first, or empty
        Transfer t;
        const char* message;
    };
    Transfer t;
    Transfer noYear = t;
    noYear.year.clear();
    const Case cases[] = {
        {"closed period", "UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 3", t, "DATE_CLOSE_PERIOD"},
        {"number of a journal voucher",
         "INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('DP-001', 'JV', 0, '2026/03/01')", t,
         "ASSETS_NUMBER_OTHER_SOURCE"},
        {"type without a credit account", "UPDATE ZQAssetsType SET CrAccountCode = '' WHERE Code = 'T2'", t,
         "ASSETS_TYPE_NO_ACCOUNT"},
        {"no year", "", noYear, "ASSETS_NO_YEAR"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM ZQTrans");
        exec("UPDATE ZQPeriod SET Status = 1");
        exec("UPDATE ZQAssetsType SET CrAccountCode = '1591' WHERE Code = 'T2'");
        if (*c.prepare)
            exec(QString::fromLatin1(c.prepare));
        const QStringList shown = transfer(c.t);
        QString expected = ZQRes(QString::fromLatin1(c.message));
        expected = expected.left(expected.indexOf(QLatin1Char('%')) < 0 ? expected.size() : expected.indexOf(QLatin1Char('%')));
        EXPECT_TRUE(!shown.isEmpty() && shown.last().startsWith(expected)) << c.what << ": " << shown.join('|').toStdString();
        EXPECT_EQ(vouchers(), 0) << c.what;
        EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsTransfer"), 0) << c.what;
        expectSoundLedger();
    }
}

TEST_P(DepreciationTransfer, PeriodsOfACancelledOrDeletedVoucherMayGoOnANewOne)
{
    struct Case {
        const char* what;
        const char* undo;
    };
    const Case cases[] = {
        {"cancelled", "UPDATE ZQTrans SET IsCancel = 1 WHERE DocNo = 'DP-001'"},
        {"deleted", "DELETE FROM ZQTrans WHERE DocNo = 'DP-001'"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM ZQTrans");
        exec("DELETE FROM ZQTransSub");
        exec("DELETE FROM ZQAssetsTransfer");
        ASSERT_EQ(transfer({}), QStringList{"Process complete"}) << c.what;
        exec(QString::fromLatin1(c.undo));
        exec("DELETE FROM ZQTransSub WHERE DocNo = 'DP-001'");
        Transfer again;
        again.docNo = QStringLiteral("DP-002");
        EXPECT_EQ(transfer(again), QStringList{"Process complete"}) << c.what;
        EXPECT_EQ(lines("DP-002").size(), 4) << c.what;
    }
}

TEST_P(DepreciationTransfer, ByDepartmentOneLinePairPerTypeAndDepartment)
{
    Transfer t;
    t.toType = QStringLiteral("T1");
    t.fromDepart = QStringLiteral("D1");
    t.toDepart = QStringLiteral("D2");
    t.separate = true;
    EXPECT_EQ(transfer(t), QStringList{"Process complete"});
    // The expense account takes the department; the accumulated depreciation does not.
    EXPECT_EQ(lines("DP-001"), (QStringList{"5300 450.00/0.00 D1 #0 c1", "1590 0.00/450.00 - #1 c1", "5300 443.84/0.00 D2 #2 c1",
                                            "1590 0.00/443.84 - #3 c1"}));
    expectSoundLedger();
}

ZQ_INSTANTIATE_DB_TEST(DepreciationTransfer);

} // namespace
