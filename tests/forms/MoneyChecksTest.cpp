// The checks a receipt, payment or cheque form makes on cheques, card charges
// and transfer references before it saves or cancels: read against small
// registers and money lines, codes with quotes taken literally.

#include "ZQMoneyChecks.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <gtest/gtest.h>

namespace {

class MoneyChecks : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* sql : {
                 "INSERT INTO ZQChqIn (ChqNumber, BankCode, Status) VALUES ('C0', 'BBL', 0), ('C1', 'BBL', 1),"
                 " ('C2', 'BBL', 2), ('C3', 'BBL', 3), ('C6', 'BBL', 6), ('C9', 'BBL', 9), ('CX', 'KTB', 3),"
                 " ('CX', 'BBL', 1), ('Q''1', 'B''B', 2)",
                 "INSERT INTO ZQChqOut (ChqNumber, BankCode, Status) VALUES ('P1', 'KTB', 2), ('P4', 'KTB', 4)",
                 "INSERT INTO ZQCreditCard (CreditCardNo, BankCode, DocNo, SaveFrom, Status) VALUES"
                 " ('4111', 'BBL', 'RC1', 5, 0), ('4222', 'BBL', 'RC1', 5, 1), ('4111', 'BBL', 'RC2', 5, 3)",
                 // Receipt RC1 holds cash, a card and cheque C0, which receipt RC2 passes on (state 1).
                 "INSERT INTO ZQRecMoney (DocNo, SaveFrom, PaymentType, RefNo, BankCode, BankBranchCode, PayChqState)"
                 " VALUES ('RC1', 5, 0, '', NULL, NULL, 0), ('RC1', 5, 1, '4111', 'BBL', 'SL', 0),"
                 " ('RC1', 5, 2, 'C0', 'BBL', 'SL', 0), ('RC2', 5, 2, 'C0', 'BBL', 'SL', 1),"
                 " ('RC3', 5, 2, 'C1', 'BBL', 'SL', 0), ('RC4', 5, 2, 'C1', 'BBL', 'ASOK', 1),"
                 " ('RC5', 5, 3, 'TR''9', NULL, NULL, 0), ('R''6', 5, 2, 'Q''1', 'B''B', NULL, 0),"
                 " ('R7', 5, 2, 'Q''1', 'B''B', NULL, 1)",
                 // Payment PV1 pays with cheque P1 and a transfer; no line passes P1 on.
                 "INSERT INTO ZQPayMoney (DocNo, SaveFrom, PaymentType, RefNo, BankCode, BankBranchCode, PayChqState)"
                 " VALUES ('PV1', 7, 2, 'P1', 'KTB', NULL, 0), ('PV1', 7, 3, 'TR-OUT', 'KTB', NULL, 0)",
             })
            ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << " " << db().GetLastError().toStdString();
    }
};

TEST_P(MoneyChecks, ChequeStatusBySelector)
{
    struct Case {
        const char* number;
        int kind, selector;
        bool found;
    } cases[] = {
        {"C0", 0, 0, true},  {"C1", 0, 0, true},  {"C2", 0, 0, false}, {"C0", 0, 1, true},  {"C3", 0, 1, true},
        {"C1", 0, 1, false}, {"C2", 0, 2, true},  {"C6", 0, 2, true},  {"C3", 0, 2, false}, {"C3", 0, 3, true},
        {"C0", 0, 3, false}, {"C0", 0, 4, true},  {"C0", 0, 5, true},  {"C1", 0, 5, false}, {"C2", 0, 6, true},
        {"C6", 0, 6, false}, {"C1", 0, 7, true},  {"C6", 0, 8, true},  {"C2", 0, 8, false}, {"C9", 0, 9, true},
        {"C9", 0, -1, true}, {"NONE", 0, 9, false},
        // matched by number alone: CX is 3 at one bank and 1 at another
        {"CX", 0, 3, true},  {"CX", 0, 7, true},  {"CX", 0, 2, false},
        // paid cheques: the selector is the status
        {"P1", 1, 2, true},  {"P1", 1, 4, false}, {"P4", 1, 4, true},  {"C0", 1, 0, false},
        // cards: the selector is ignored, state 0 counts
        {"4111", 2, 7, true}, {"4222", 2, 1, false}, {"4222", 2, 0, false},
        // any other kind: any status of a received cheque
        {"C6", 5, 0, true},  {"P1", 5, 2, false},
        {"Q'1", 0, 2, true}, {"Q'1' OR '1'='1", 0, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckChqStatus(db(), QString::fromUtf8(c.number), c.kind, c.selector), c.found)
            << c.number << " kind " << c.kind << " selector " << c.selector;
}

TEST_P(MoneyChecks, StatusesReferencesAndUse)
{
    // Statuses: an unregistered cheque reads 0, like a registered one in state 0.
    struct Status {
        const char* number;
        const char* bank;
        int outFlag;
        int status;
    } statuses[] = {
        {"C0", "BBL", 0, 0}, {"C2", "BBL", 0, 2}, {"CX", "KTB", 0, 3}, {"CX", "BBL", 0, 1}, {"CX", "SCB", 0, 0},
        {"NONE", "BBL", 0, 0}, {"P1", "KTB", 1, 2}, {"P1", "KTB", 0, 0}, {"Q'1", "B'B", 0, 2},
    };
    for (const Status& s : statuses)
        EXPECT_EQ(GetChqStatus(db(), QString::fromUtf8(s.number), QString::fromUtf8(s.bank), s.outFlag), s.status)
            << s.number << "/" << s.bank;

    EXPECT_EQ(GetCreditCardStatus(db(), "4111", "BBL", "RC1", 5), 0);
    EXPECT_EQ(GetCreditCardStatus(db(), "4111", "BBL", "RC2", 5), 3);
    EXPECT_EQ(GetCreditCardStatus(db(), "4222", "BBL", "RC1", 5), 1);
    EXPECT_EQ(GetCreditCardStatus(db(), "4111", "BBL", "RC1", 6), 0);

    // The reference of a document's first line of a payment type; unchanged when none.
    struct Ref {
        const char* doc;
        int saveFrom, payFlag, type;
        const char* ref;
        const char* bank;
    } refs[] = {
        {"RC1", 5, 0, 2, "C0", "BBL"},   {"RC1", 5, 0, 1, "4111", "BBL"}, {"RC1", 5, 0, 3, "keep", "keep"},
        {"RC1", 6, 0, 2, "keep", "keep"}, {"PV1", 7, 1, 2, "P1", "KTB"},   {"PV1", 7, 0, 2, "keep", "keep"},
        {"PV1", 7, 2, 2, "keep", "keep"}, {"R'6", 5, 0, 2, "Q'1", "B'B"},
    };
    for (const Ref& r : refs) {
        QString ref = QStringLiteral("keep"), bank = QStringLiteral("keep");
        GetMoneyLineRef(db(), QString::fromUtf8(r.doc), r.saveFrom, r.payFlag, ref, bank, r.type);
        EXPECT_EQ(ref, QString::fromUtf8(r.ref)) << r.doc << " type " << r.type;
        EXPECT_EQ(bank, QString::fromUtf8(r.bank)) << r.doc << " type " << r.type;
    }

    // A document's cheque is used when a line of state 1 names the same cheque,
    // bank and branch.
    struct Used {
        const char* doc;
        int saveFrom, payFlag;
        bool used;
    } used[] = {
        {"RC1", 5, 0, true},  {"RC2", 5, 0, false}, {"RC3", 5, 0, false}, // RC4 names C1 at another branch
        {"RC5", 5, 0, false}, {"RC1", 6, 0, false}, {"PV1", 7, 1, false}, {"RC1", 5, 1, false},
        {"R'6", 5, 0, true},  // no branch on either line
    };
    for (const Used& u : used)
        EXPECT_EQ(CheckChqUsed(db(), QString::fromUtf8(u.doc), u.saveFrom, u.payFlag), u.used) << u.doc;

    EXPECT_TRUE(IsMoneyRefUsed(db(), "TR'9"));
    EXPECT_TRUE(IsMoneyRefUsed(db(), "TR-OUT"));
    EXPECT_FALSE(IsMoneyRefUsed(db(), "C0")) << "only transfer lines count";
    EXPECT_FALSE(IsMoneyRefUsed(db(), "TR' OR '1'='1"));
}

TEST(MoneyChecksGrid, DuplicateChequesInAGrid)
{
    const std::vector<ZQChqGridRow> rows = {
        {"A100", "BBL", "SL"}, {"a100", "bbl", "sl"}, {"A100", "KTB", "SL"}, {"B200", "BBL", "SL"}, {"A100", "BBL", "SL"},
    };
    struct Case {
        int row;
        int sameCheque;   // CheckChqRowDuplicate: the first row holding the same cheque
        int sameNumbers;  // CheckChqNumberDuplicate: warnings given
    } cases[] = {
        {0, 1, 2},  // rows 1 and 2 hold its number; the last row is not compared
        {1, 0, 2},
        {2, -1, 2}, // same number at another bank: not the same cheque
        {3, -1, 0},
        {4, 0, 3},
        {-1, -1, 0},
        {9, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ZQScriptedUi ui;
        EXPECT_EQ(CheckChqRowDuplicate(rows, c.row), c.sameCheque);
        EXPECT_EQ(ui.Messages().size(), c.sameCheque >= 0 ? 1 : 0);
        ui.Clear();
        EXPECT_EQ(CheckChqNumberDuplicate(rows, c.row), c.sameNumbers);
        EXPECT_EQ(ui.Messages(), QStringList(c.sameNumbers, ZQRes(QStringLiteral("Chq duplicate"))));
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(MoneyChecks);
