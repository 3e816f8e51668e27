// The status engine over whole cheque and card lives: each step is a stored
// status document applied in its own unit of work, then every step is taken
// back in reverse. After each move the register status, the bank book, the
// partner balances and the bank-book recalculation are checked to the satang.

#include "ChequeFixture.h"
#include "ZQBankBookNumber.h"

#include <vector>

namespace {

// The state after a step: register status, bank book, and the partner
// balances the register moves (received and cards: ChqOnHand, ChqReturn,
// CreditOnHand, DebtLimitBal of the customer; paid: ChqOnHand and ChqReturn,
// its cancelled cheques, of the supplier).
struct State {
    // The table below fills these members by position, so their order is part of the data: {2,
    // 995.5, 0, 0, 1070, 5000} reads status 2, bank 995.5, nothing on hand or returned, cards
    // 1070, credit 5000.
    int status;
    double bank, onHand, returned, cardOnHand, credit;
};

// One status document of a life, found by its line table. The gross amount isn't kept here but
// comes from amountOf(), so net can differ from it, as 995.5 does from 1000.
struct Step {
    const char* lineTable;
    double net;     // what reaches the bank book
    // Says where the cheque stood when cancelled. The received lives use 0 on hand, 1 cleared, 2
    // deposited, 3 re-deposited and 4 returned; the paid ones use 0 before clearing and 1 after
    // it.
    int cancelType; // of a cancellation
    State after;
};

// The start must match what the fixture's own data gives, since no step produces it. Each step's
// state is given in full, not as a change from the step before.
struct Life {
    const char* name;
    ZQChqRegister reg;
    State start;
    std::vector<Step> steps;
};

// Cheques and cards share this start because both belong to the same customer: a cheque step must
// leave the card's 1070 alone, and a card step the cheque's 1000.
constexpr State kIn{0, 0, 1000, 0, 1070, 4000};
// The last two figures are fillers: expectState() returns before it compares card and credit
// figures for a paid cheque.
constexpr State kOut{0, 0, 2000, 0, 0, 0};

const std::vector<Life>& lives()
{
    using R = ZQChqRegister;
    // Built on the first call and kept, so the returned reference stays valid. Clearing brings the
    // net 995.5 into the bank but frees the gross 1000 of credit, 4000 to 5000; a later return
    // empties the bank again and leaves the credit at 5000. A paid cheque of 2000 takes its net
    // 2010 out of the book.
    static const std::vector<Life> all = {
        {"deposited then cleared", R::Received, kIn,
         {{"ZQChqInDeposSub", 0, 0, {1, 0, 1000, 0, 1070, 4000}},
          {"ZQChqInPassSub", 995.5, 0, {2, 995.5, 0, 0, 1070, 5000}}}},
        {"cleared, returned, re-deposited, returned", R::Received, kIn,
         {{"ZQChqInPassSub", 995.5, 0, {2, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInRetSub", 995.5, 0, {3, 0, 0, 1000, 1070, 5000}},
          {"ZQChqInDepo2Sub", 995.5, 0, {6, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInRetSub", 995.5, 0, {3, 0, 0, 1000, 1070, 5000}}}},
        {"discounted", R::Received, kIn, {{"ZQChqInSaleSub", 980.25, 0, {5, 980.25, 0, 0, 1070, 5000}}}},
        {"cancelled on hand", R::Received, kIn, {{"ZQChqInCancelSub", 1000, 0, {4, 0, 0, 0, 1070, 5000}}}},
        {"cancelled when deposited", R::Received, kIn,
         {{"ZQChqInDeposSub", 0, 0, {1, 0, 1000, 0, 1070, 4000}},
          {"ZQChqInCancelSub", 1000, 2, {4, 0, 0, 0, 1070, 5000}}}},
        {"cancelled when cleared", R::Received, kIn,
         {{"ZQChqInPassSub", 995.5, 0, {2, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInCancelSub", 995.5, 1, {4, 0, 0, 0, 1070, 5000}}}},
        {"cancelled when re-deposited", R::Received, kIn,
         {{"ZQChqInPassSub", 995.5, 0, {2, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInRetSub", 995.5, 0, {3, 0, 0, 1000, 1070, 5000}},
          {"ZQChqInDepo2Sub", 995.5, 0, {6, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInCancelSub", 995.5, 3, {4, 0, 0, 0, 1070, 5000}}}},
        // The return took its money out of the book: its cancellation moves none.
        {"cancelled when returned", R::Received, kIn,
         {{"ZQChqInPassSub", 995.5, 0, {2, 995.5, 0, 0, 1070, 5000}},
          {"ZQChqInRetSub", 995.5, 0, {3, 0, 0, 1000, 1070, 5000}},
          {"ZQChqInCancelSub", 995.5, 4, {4, 0, 0, 0, 1070, 5000}}}},
        {"paid cleared", R::Paid, kOut, {{"ZQChqOutPassSub", 2010, 0, {1, -2010, 0, 0, 0, 0}}}},
        {"paid cleared then cancelled", R::Paid, kOut,
         {{"ZQChqOutPassSub", 2010, 0, {1, -2010, 0, 0, 0, 0}},
          {"ZQChqOutCancelSub", 2010, 1, {2, 0, 0, 2000, 0, 0}}}},
        {"paid cancelled before clearing", R::Paid, kOut, {{"ZQChqOutCancelSub", 2000, 0, {2, 0, 0, 2000, 0, 0}}}},
        {"card cashed", R::Card, kIn, {{"ZQCreditPassSub", 1040.1, 0, {1, 1040.1, 1000, 0, 0, 5070}}}},
        {"card cancelled", R::Card, kIn, {{"ZQCreditCancelSub", 1070, 0, {2, 0, 1000, 0, 1070, 4000}}}},
    };
    return all;
}

} // namespace

// The tests are built from these helpers: line() stores a document, process() runs it forward or
// back, expectState() compares the outcome. line() has to come first, because process() hands the
// engine a document number and no line data.
class ChequeStatusTest : public ChequeFixture {
protected:
    // Stores one line of a status document naming the register row.
    void line(const ZQChqStatusKind& k, const QString& docNo, int row, double amount, double net, int cancelType)
    {
        // The number, amount and row columns are named differently per register, hence the
        // lookups. In the book's condition || binds tighter than ?:, so the book is named when
        // money moves or the cheque is a paid one.
        QVariantMap v{{"DocNo", docNo},
                      {"DocDate", "2026/02/01"},
                      {"BookNo", net != 0.0 || k.reg == ZQChqRegister::Paid ? "A-100" : ""},
                      {ZQChqNumberColumn(k.reg), "N"},
                      {ZQChqAmountColumn(k.reg), amount},
                      {"NetAmount", net},
                      {ZQChqRowColumn(k.reg), QString::number(row)},
                      {"LineNumber", 0}};
        // A deposit names the book it goes into, though it moves no money.
        if (k.status == ZQChqIn::Deposited && k.reg == ZQChqRegister::Received)
            v["BookNo"] = "A-100";
        // For kinds without a cancel type the cancelType argument is dropped, so callers can pass
        // 0.
        if (k.cancelTyped)
            v["CancelStatus"] = cancelType;
        put(QString::fromLatin1(k.lineTable), v);
    }
    // One unit of work running the engine; the refusal key, empty when it ran.
    QString process(const ZQChqStatusKind& k, const QString& docNo, int sign, bool dropLines = false)
    {
        // Declared outside the work because it is filled inside the transaction and read after
        // that has ended.
        ZQChqRefusal refusal;
        QString error;
        const bool ok = ZQRunInTransaction(&db(), error, [&](CQDataSource& d) {
            if (!ZQChqStatusProcess(d, k, docNo, sign, refusal))
                return false;
            // The lines go in the same unit as the take-back, and after the engine has run, since
            // it knows them just by document number. This frees the number: the next life stores
            // its own D1 again.
            return !dropLines
                || d.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(QLatin1String(k.lineTable)), {docNo}) >= 0;
        });
        // This key is treated as a failed store, not a refusal by rule, so it fails the test with
        // the database's own text. Other keys go back to the caller, which may be expecting them.
        if (!ok && refusal.key == QLatin1String("Can not save"))
            ADD_FAILURE() << error.toStdString() << " " << db().GetLastError().toStdString();
        return ok ? QString() : refusal.key;
    }
    // Gross amounts, equal to the on-hand figures of the start states: 2000 paid, 1070 card, 1000
    // received.
    double amountOf(ZQChqRegister reg) { return reg == ZQChqRegister::Paid ? 2000 : reg == ZQChqRegister::Card ? 1070 : 1000; }

    void expectState(const Life& life, const State& s, const std::string& where)
    {
        SCOPED_TRACE(life.name + std::string(": ") + where);
        EXPECT_EQ(status(life.reg), s.status);
        EXPECT_DOUBLE_EQ(bank(), s.bank);
        // The balance the engine moved and the one worked out afresh are held to the same figure,
        // so a kept balance that drifts from the rule shows up at the step that caused it.
        EXPECT_DOUBLE_EQ(bankByRule(), s.bank) << "the recalculation would change the book";
        if (life.reg == ZQChqRegister::Paid) {
            EXPECT_DOUBLE_EQ(supplier("ChqOnHand"), s.onHand);
            EXPECT_DOUBLE_EQ(supplier("ChqReturn"), s.returned);
            return;
        }
        EXPECT_DOUBLE_EQ(customer("ChqOnHand"), s.onHand);
        EXPECT_DOUBLE_EQ(customer("ChqReturn"), s.returned);
        EXPECT_DOUBLE_EQ(customer("CreditOnHand"), s.cardOnHand);
        EXPECT_DOUBLE_EQ(customer("DebtLimitBal"), s.credit);
    }
};

TEST_P(ChequeStatusTest, EveryLifeAppliesAndTakesBackToTheSatang)
{
    // The lives run one after another on the same database. Each has to end where it began, or the
    // start check of the next one fails.
    for (const Life& life : lives()) {
        const int row = registerRow(life.reg);
        expectState(life, life.start, "start");
        std::vector<QString> docs;
        for (size_t i = 0; i < life.steps.size(); ++i) {
            const Step& st = life.steps[i];
            const ZQChqStatusKind* k = ZQChqStatusKindOf(QString::fromLatin1(st.lineTable));
            ASSERT_NE(k, nullptr);
            const QString doc = QStringLiteral("D%1").arg(i + 1);
            line(*k, doc, row, amountOf(life.reg), st.net, st.cancelType);
            // An assertion, not an expectation: the later steps and the take-backs build on this
            // one, so going on after a failure would only add misleading errors.
            ASSERT_EQ(process(*k, doc, +1), QString()) << life.name << " step " << i;
            // The register row names the document that moved it last, so this value has to change
            // with each step.
            EXPECT_EQ(scalar(QStringLiteral("SELECT StatusDocNo FROM %1 WHERE RowOrder = ?").arg(ZQChqRegisterTable(life.reg)),
                             {row}),
                      doc);
            expectState(life, st.after, "after step " + std::to_string(i));
            docs.push_back(doc);
        }
        // A document the cheque has moved on from may not be taken back.
        if (life.steps.size() > 1) {
            // Tries the oldest document while a later one stands, for example D1 after D2 has
            // cleared the cheque. The refusal must also leave the figures of the last step
            // untouched.
            const ZQChqStatusKind* first = ZQChqStatusKindOf(QString::fromLatin1(life.steps[0].lineTable));
            EXPECT_EQ(process(*first, docs[0], -1), QStringLiteral("CANNOT_EDIT_REFERENCE")) << life.name;
            expectState(life, life.steps.back().after, "after a refused take-back");
        }
        // The test comes before the decrement, so the body sees size - 1 down to 0 and the
        // unsigned index is not used after it wraps. With two steps it runs for 1, then 0.
        for (size_t i = life.steps.size(); i-- > 0;) {
            const ZQChqStatusKind* k = ZQChqStatusKindOf(QString::fromLatin1(life.steps[i].lineTable));
            ASSERT_EQ(process(*k, docs[i], -1, true), QString()) << life.name << " undo " << i;
            // Taking back step i must restore what step i - 1 left, or the start for the first.
            // Undoing the final return of the four-step life gives status 6 and 995.5 in the bank
            // again.
            expectState(life, i == 0 ? life.start : life.steps[i - 1].after, "after taking back step " + std::to_string(i));
        }
        // COALESCE lets NULL and an empty text count alike, and keeps one NULL from making the
        // whole joined text NULL. A paid cheque still names its book A-100 at the end; the other
        // registers are blank again.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(StatusDocNo, '') || '|' || COALESCE(BookNo, '') FROM %1 "
                                        "WHERE RowOrder = ?")
                             .arg(ZQChqRegisterTable(life.reg)),
                         {row}),
                  life.reg == ZQChqRegister::Paid ? QStringLiteral("|A-100") : QStringLiteral("|"))
            << life.name;
    }
}

TEST_P(ChequeStatusTest, RefusesRowsItMayNotTake)
{
    const ZQChqStatusKind* clear = ZQChqStatusKindOf(QStringLiteral("ZQChqInPassSub"));
    const ZQChqStatusKind* ret = ZQChqStatusKindOf(QStringLiteral("ZQChqInRetSub"));
    const ZQChqStatusKind* cancel = ZQChqStatusKindOf(QStringLiteral("ZQChqInCancelSub"));
    const ZQChqStatusKind* deposit = ZQChqStatusKindOf(QStringLiteral("ZQChqInDeposSub"));
    const int row = registerRow(ZQChqRegister::Received);
    struct Case {
        const char* what;
        // Deferred, so a case's lines are stored only when the loop reaches it. The lookup of the
        // newest document below relies on that.
        std::function<void()> store;
        const ZQChqStatusKind* kind;
        QString key;
    };
    const std::vector<Case> cases = {
        {"one cheque twice in a document", [&] { line(*clear, "X1", row, 1000, 1000, 0); line(*clear, "X1", row, 1000, 1000, 0); },
         clear, QStringLiteral("Chq duplicate")},
        {"a cheque on hand returned", [&] { line(*ret, "X2", row, 1000, 1000, 0); }, ret,
         QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND")},
        {"an on-hand cheque cancelled as cleared", [&] { line(*cancel, "X3", row, 1000, 1000, 1); }, cancel,
         QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND")},
        {"a row no longer in the register", [&] { line(*clear, "X4", row + 100, 1000, 1000, 0); }, clear,
         QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND")},
        // A returned cheque goes to the bank again by the re-deposit, which takes
        // it out of the returned cheques; a deposit would count it off the
        // cheques on hand once more when it is cleared.
        {"a returned cheque on a deposit",
         [&] {
             // Written straight into the register as returned, without a status document, so the
             // customer's ChqOnHand stays at the 1000 checked below.
             put("ZQChqIn", {{"DocNo", "RC9"}, {"ChqNumber", "999"}, {"BankCode", "KB"}, {"ArCode", "C1"}, {"BookNo", "A-100"},
                             {"ReceiveDate", "2026/01/05"}, {"DueDate", "2026/01/10"}, {"Amount", 1000}, {"Status", ZQChqIn::Returned}});
             line(*deposit, "X5", scalar("SELECT RowOrder FROM ZQChqIn WHERE ChqNumber = '999'").toInt(), 1000, 0, 0);
         },
         deposit,
         QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND")},
    };
    for (const Case& c : cases) {
        c.store();
        // Refused documents keep their lines, so X1 is still in the clearing table when X4 is
        // tried. The names rise from case to case so that MAX finds the one just stored.
        const QString doc = scalar(QStringLiteral("SELECT MAX(DocNo) FROM %1").arg(QLatin1String(c.kind->lineTable)));
        EXPECT_EQ(process(*c.kind, doc, +1), c.key) << c.what;
        // A refusal has to leave no trace: status, bank and cheques on hand are still those from
        // before the document.
        EXPECT_EQ(status(ZQChqRegister::Received), 0) << c.what;
        EXPECT_DOUBLE_EQ(bank(), 0) << c.what;
        EXPECT_DOUBLE_EQ(customer("ChqOnHand"), 1000) << c.what;
    }
}

TEST_P(ChequeStatusTest, CreditGoesBackOnlyWithTheOptionAndACreditLine)
{
    const ZQChqStatusKind* clear = ZQChqStatusKindOf(QStringLiteral("ZQChqInPassSub"));
    const int row = registerRow(ZQChqRegister::Received);
    struct Case {
        int option;
        double limit;
        double creditAfter;
    };
    // Starting from 4000, clearing 1000 gives 5000 when the option is on and the limit is 5000.
    // With the option off, or a limit of 0, the credit stays at 4000.
    for (const Case& c : {Case{1, 5000, 5000}, Case{0, 5000, 4000}, Case{1, 0, 4000}}) {
        db().Execute(QStringLiteral("UPDATE ZQConfigurations SET ChqCreditBalance = ?"), {c.option});
        db().Execute(QStringLiteral("UPDATE ZQAR SET DebtLimit1 = ?"), {c.limit});
        line(*clear, "CR", row, 1000, 1000, 0);
        ASSERT_EQ(process(*clear, "CR", +1), QString());
        EXPECT_DOUBLE_EQ(customer("DebtLimitBal"), c.creditAfter) << c.option << " " << c.limit;
        ASSERT_EQ(process(*clear, "CR", -1, true), QString());
        // In the two cases where nothing was given back, the take-back must not subtract 1000
        // either, or the credit would fall to 3000.
        EXPECT_DOUBLE_EQ(customer("DebtLimitBal"), 4000);
    }
}

TEST_P(ChequeStatusTest, BookRenumberedBetweenStepsKeepsTheRegisterAndTheRecalculation)
{
    const ZQChqStatusKind* deposit = ZQChqStatusKindOf(QStringLiteral("ZQChqInDeposSub"));
    const ZQChqStatusKind* clear = ZQChqStatusKindOf(QStringLiteral("ZQChqInPassSub"));
    const int row = registerRow(ZQChqRegister::Received);
    const auto book = [&] { return scalar("SELECT BookNo FROM ZQChqIn WHERE RowOrder = ?", {row}).trimmed(); };
    // Finds a row only once the book has its new number, so it is called after the renumbering.
    const auto kept = [&] { return number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'A-101'"); };
    const auto byRule = [&] {
        double b = 0;
        // An expectation, because the lambda returns a value and a fatal assertion can only return
        // from a void function.
        EXPECT_TRUE(ZQBankBookBalance(db(), QStringLiteral("A-101"), 2, b));
        return b;
    };
    line(*deposit, "D1", row, 1000, 0, 0);
    ASSERT_EQ(process(*deposit, "D1", +1), QString());
    line(*clear, "D2", row, 1000, 995.5, 0);
    ASSERT_EQ(process(*clear, "D2", +1), QString());
    // The book gets another number while the cheque stands cleared in it.
    QString error;
    // Done while D2 stands, so the register row, the kept balance and the records behind the
    // recalculation must all follow to A-101.
    ASSERT_TRUE(ZQChangeBankBookNo(db(), QStringLiteral("A-100"), QStringLiteral("A-101"), &error)) << error.toStdString();
    EXPECT_EQ(book(), "A-101");
    EXPECT_DOUBLE_EQ(kept(), 995.5);
    EXPECT_DOUBLE_EQ(byRule(), kept());
    // The clearing taken back: the cheque is deposited again in the book as it is now numbered.
    ASSERT_EQ(process(*clear, "D2", -1, true), QString());
    EXPECT_EQ(status(ZQChqRegister::Received), ZQChqIn::Deposited);
    EXPECT_EQ(book(), "A-101") << "the book the line restores was renumbered with it";
    EXPECT_DOUBLE_EQ(kept(), 0.0);
    EXPECT_DOUBLE_EQ(byRule(), kept());
    // The deposit can go only now: while the clearing stood, D1 was not the cheque's latest
    // document.
    ASSERT_EQ(process(*deposit, "D1", -1, true), QString());
    EXPECT_EQ(status(ZQChqRegister::Received), ZQChqIn::OnHand);
}

// TEST_P bodies need parameters to run with; this line supplies them for the suite.
ZQ_INSTANTIATE_DB_TEST(ChequeStatusTest);
