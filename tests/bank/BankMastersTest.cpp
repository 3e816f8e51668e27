// The bank contacts and the bank data as a cashier keeps them: a branch's
// contacts saved from the grid, moved to another branch or refused when that
// branch has its own, and deleted; a bank's interest, exchange-rate and fee
// lines saved, each save keeping the previous lines in the logs.

#include "BankFixture.h"
#include "CCashFrmBankContact.h"
#include "CCashFrmBankService.h"

#include <memory>

namespace {

using C = CCashFrmBankContact;
using S = CCashFrmBankService;

// Adds a second bank and branch, SC and BN, as a place for contacts to move to; the fixture alone
// has only KB and SL.
class BankMastersTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQBank (Code, Name) VALUES ('SC', 'Siam Bank')");
        exec("INSERT INTO ZQBankBranch (Code, Name) VALUES ('BN', 'Bang Na')");
    }
    // Reads the stored contacts, not the grid, as "code name default" in code order, so a default
    // contact P1 ends in 1.
    QStringList contacts(const char* bank, const char* branch)
    {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT CODE, NAME, DEFAULTSTATUS FROM ZQBANKCONTACT WHERE BankCode = ? AND BranchCode = ? ORDER BY CODE"),
                {QString::fromLatin1(bank), QString::fromLatin1(branch)});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1), rs.GetFieldValue(2)).arg(rs.GetFieldValueInt(3));
        return out;
    }
};

TEST_P(BankMastersTest, BranchContactsAreSavedMovedAndDeleted)
{
    ZQScriptedUi ui;
    auto f = std::make_unique<C>();
    f->InitialUpdate();
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BANK)->SetComboData(QStringLiteral("KB"));
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BRANCH)->SetComboData(QStringLiteral("SL"));
    CBInputListWnd* g = f->Grid();
    // Two rows claim to be the default and the third has no code. The save must accept the first
    // and leave out the second oddity, so two rows are stored.
    const char* rows[][3] = {{"TRUE", "P1", "Somchai"}, {"TRUE", "P2", "Malee"}, {"FALSE", "", "no code"}};
    for (int r = 0; r < 3; ++r) {
        g->SetData(QString::fromLatin1(rows[r][0]), C::ColDefault, r);
        g->SetData(QString::fromLatin1(rows[r][1]), C::ColCode, r);
        g->SetData(QString::fromUtf8(rows[r][2]), C::ColName, r);
        g->AppendRow();
    }
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(contacts("KB", "SL"), QStringList({"P1 Somchai 1", "P2 Malee 1"})) << "two defaults kept, the row without a code dropped";

    // Another branch holds its own record: moving there is refused and nothing is lost.
    exec("INSERT INTO ZQBankConHD (BankCode, BranchCode) VALUES ('SC', 'BN')");
    // Loading fixes KB/SL as the branch being edited. Changing the two fields afterwards makes the
    // next save a move and not a new record.
    ASSERT_EQ(f->LoadBranch(QStringLiteral("KB"), QStringLiteral("SL")), 1);
    ASSERT_EQ(g->GetRecordCount(), 2);
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BANK)->SetComboData(QStringLiteral("SC"));
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BRANCH)->SetComboData(QStringLiteral("BN"));
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(contacts("KB", "SL").size(), 2);
    // The header row is checked as well as the contacts: a refused move must leave both under KB.
    EXPECT_EQ(count("ZQBankConHD", "BankCode = 'KB'"), 1);

    // Moved to a free branch, the contacts follow.
    exec("DELETE FROM ZQBankConHD WHERE BankCode = 'SC'");
    // Loaded again so that the second attempt starts from the stored branch and not from what the
    // refused save left in the form.
    ASSERT_EQ(f->LoadBranch(QStringLiteral("KB"), QStringLiteral("SL")), 1);
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BANK)->SetComboData(QStringLiteral("SC"));
    f->GetDlgItemT<CBMergeEdit>(C::IDC_BRANCH)->SetComboData(QStringLiteral("BN"));
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // A move, not a copy: nothing remains at the old branch.
    EXPECT_EQ(contacts("KB", "SL"), QStringList());
    EXPECT_EQ(contacts("SC", "BN").size(), 2);

    ASSERT_EQ(f->LoadBranch(QStringLiteral("SC"), QStringLiteral("BN")), 1);
    ASSERT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
    // Deleting takes the branch's header along with its contacts. A header left behind would keep
    // the branch taken and block a later move to it.
    EXPECT_EQ(count("ZQBankConHD"), 0);
    EXPECT_EQ(count("ZQBANKCONTACT"), 0);
}

TEST_P(BankMastersTest, BankDataSavedTwiceKeepsItsLinesAndLogsThePreviousOnes)
{
    ZQScriptedUi ui;
    auto f = std::make_unique<S>();
    f->InitialUpdate();
    // Without a bank the save gives up quietly: it returns false and shows no message.
    EXPECT_FALSE(f->Save()) << "no bank chosen";
    EXPECT_TRUE(ui.Messages().isEmpty());
    f->GetDlgItemT<CBMergeEdit>(S::IDC_BANK)->SetComboData(QStringLiteral("KB"));
    f->LoadBank();
    const char* lines[] = {"Savings 0.5%", "USD 35.10", "Cheque book 100"};
    // One line per page, in the order interest, exchange rate, fee; each page is stored in its own
    // table.
    for (int p = 0; p < 3; ++p) {
        f->PageGrid(p)->SetData(QString::fromLatin1(lines[p]), 0, 0);
        f->PageGrid(p)->AppendRow();
    }
    ASSERT_TRUE(f->Save());
    // The second save is the one under test. It replaces the current lines, so each table still
    // has one, and puts the first save's line in the log: two saves, one log row.
    ASSERT_TRUE(f->Save());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("COMPLETE_SAVE")));
    EXPECT_EQ(scalar("SELECT MYDESCRIPTION FROM ZQBANKINTERESTS WHERE BANKCODE = 'KB' AND ACCOUNTTYPE = '.'"), "Savings 0.5%");
    EXPECT_EQ(count("ZQBANKINTERESTS"), 1);
    EXPECT_EQ(count("ZQBANKCURRENCY"), 1);
    EXPECT_EQ(count("ZQSERVICEFEE", "SERVICECODE = '.'"), 1);
    EXPECT_EQ(count("ZQINTERESTSLOG"), 1) << "the first save had nothing before it";
    EXPECT_EQ(count("ZQCURRENCYLOG"), 1);
    // Loading again fills the grids from the database, so the text read next is what was stored
    // and not what was typed.
    f->LoadBank();
    EXPECT_EQ(f->PageGrid(1)->GetData(0, 0), "USD 35.10");
}

ZQ_INSTANTIATE_DB_TEST(BankMastersTest);

} // namespace
