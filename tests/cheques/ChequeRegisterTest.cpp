// The three registers as a clerk keys them: cheques and card charges added,
// changed and deleted one row at a time (one receipt's cheques share a
// number), the checks that refuse a save or a delete, the status history of
// every change, rows that status documents have moved left to those
// documents, and the documents that carried a cheque opened from its grid.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CCQFrmChqInRegister.h"
#include "CCQFrmChqOutRegister.h"
#include "CCQFrmCreditCardRegister.h"
#include "ChequeFixture.h"
#include "CCQFrmChqFlow.h"
#include "CLIBDlgSelectForm.h"
#include "CSelectBillFormDlg.h"
#include "ZQItemDialogHelpers.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <memory>

namespace {
using R = ZQChqRegisterForm;

// Answers 0 to any right asked for. Tests hand its address to the program object and put the
// fixture's rights back before this local goes out of scope, so no pointer to a dead object is
// left behind.
struct NoRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned, const QString&) override { return 0; }
};
} // namespace

// The seeded cheque 111, paid cheque 222 and card 4111 come from the fixture, written straight to
// the tables, so they start without status history. Rows keyed through a form get theirs from the
// save.
class ChequeRegisterTest : public ChequeFixture {
protected:
    // Hands back a form with no record in it. A test must call LoadRecord or keyNew before it
    // saves, and LoadRecord takes the RowOrder as text, not the document number.
    template <class Form>
    std::unique_ptr<Form> open()
    {
        auto f = std::make_unique<Form>();
        f->InitialUpdate();
        return f;
    }
    static void combo(ZQChqRegisterForm& f, int id, const QString& code) { f.GetDlgItemT<CBMergeEdit>(id)->SetComboData(code); }
    // Hides the fixture's status(reg), which reads a status from the database. Inside this suite a
    // plain status(...) sets the form's combo instead.
    static void status(ZQChqRegisterForm& f, int status) { f.GetDlgItemT<CBMergeEdit>(R::IDC_STATUS)->SetComboData(status); }

    // A new row keyed in full: number, cheque or card number, partner, book, amount.
    void keyNew(ZQChqRegisterForm& f, const QString& docNo, const QString& number, const char* partner, const char* book,
                const QString& amount)
    {
        // Comes first so that the save adds a row. Without it, a form that still holds a loaded
        // record would write over that record.
        f.OnRecNew();
        f.SetDlgItemText(R::IDC_DOCNO, docNo);
        // Dates are keyed day first in Buddhist years, 543 ahead: 05/01/2569 is stored as
        // 2026/01/05.
        f.GetDlgItemT<CBMergeEdit>(R::IDC_DATE)->SetData(QStringLiteral("05/01/2569"));
        f.SetDlgItemText(R::IDC_PARTNER, QString::fromLatin1(partner));
        f.GetDlgItemT<CBMergeEdit>(R::IDC_DUEDATE)->SetData(QStringLiteral("20/01/2569"));
        f.SetDlgItemText(R::IDC_NUMBER, number);
        combo(f, R::IDC_BANK, "KB");
        combo(f, R::IDC_BRANCH, "SL");
        combo(f, R::IDC_BOOK, QString::fromLatin1(book));
        f.SetDlgItemText(R::IDC_AMOUNT, amount);
    }
    int rowOf(const char* table, const QString& number)
    {
        // Takes the highest RowOrder because a number need not be unique: a card may be charged
        // twice. The card table keeps its number in another column than the two cheque tables.
        return scalar(QStringLiteral("SELECT MAX(RowOrder) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(strcmp(table, "ZQCreditCard") == 0 ? "CreditCardNo" : "ChqNumber")),
                      {number})
            .toInt();
    }
    QStringList log(int rowOrder, int type = 0)
    {
        // Type 0 is a received cheque and 1 a paid one. Nulls are read as empty text, so the
        // fields keep their places: "777|KB|SL||0||CASHIER" has no extended status, status 0 and
        // no status document. Rows come in the order of their RowOrder, so the last entry is the
        // newest change.
        return rows("SELECT CHQNUMBER, BANKCODE, BANKBRANCHCODE, COALESCE(STATUSCODE, ''), ChqStatus, COALESCE(StatusDocNo, ''), "
                    "CREATORCODE FROM ZQChqStatusLog WHERE CHQTYPE = ? AND ChqRowOrder = ? ORDER BY RowOrder",
                    {type, rowOrder});
    }
    // A clearing document stored for the register row and applied or taken back by the engine in one unit.
    bool clear(int row, int sign)
    {
        const ZQChqStatusKind& k = *ZQChqStatusKindOf(QStringLiteral("ZQChqInPassSub"));
        // Only +1 stores CLR-1. A call with -1 takes back the document that an earlier +1 stored,
        // so it must come second, and +1 fits once in a test because the number is fixed.
        if (sign > 0) {
            put("ZQChqInPass", {{"DocNo", "CLR-1"}, {"DocDate", "2026/02/01"}, {"BookNo", "A-100"}, {"MyDescription", "cleared"}});
            // Cheque number and amount are fixed to the fixture's received cheque, so row must be
            // that cheque's RowOrder.
            put("ZQChqInPassSub", {{"DocNo", "CLR-1"}, {"DocDate", "2026/02/01"}, {"BookNo", "A-100"}, {"ChqNumber", "111"},
                                   {"ChqAmount", 1000}, {"NetAmount", 1000}, {"ChqRowOrder", QString::number(row)}, {"LineNumber", 0}});
        }
        ZQChqRefusal refusal;
        QString error;
        return ZQRunInTransaction(&db(), error, [&](CQDataSource& d) { return ZQChqStatusProcess(d, k, QStringLiteral("CLR-1"), sign, refusal); });
    }
};

TEST_P(ChequeRegisterTest, AReceivedChequeKeyedChangedAndLoggedAtEverySave)
{
    // Stands in for the clerk at message boxes and dialogs. Answers are queued before the call
    // that asks, and LastMessage tells why a save was refused.
    ZQScriptedUi ui;
    put("ZQChqStatus", {{"Code", "HOLD"}, {"Name", "Held by the manager"}});
    auto f = open<CCQFrmCheqIn>();
    keyNew(*f, "CI-1", "777", "C1", "", "1,500.25");
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    const int row = rowOf("ZQChqIn", "777");
    // The amount keyed as 1,500.25 is stored without its comma. SaveFrom 4 is what a cheque keyed
    // in this form gets; a later test checks that the fixture's cheque keeps its own 0.
    EXPECT_EQ(rows("SELECT DocNo, ArCode, BankCode, BankBranchCode, ReceiveDate, DueDate, Amount, Status, SaveFrom, CreatorCode "
                   "FROM ZQChqIn WHERE RowOrder = ?",
                   {row}),
              QStringList{"CI-1|C1|KB|SL|2026/01/05|2026/01/20|1500.25|0|4|CASHIER"});
    EXPECT_EQ(log(row), QStringList{"777|KB|SL||0||CASHIER"});

    // Deposited into the book with an extra status: a second history row, the edit stamped.
    ASSERT_EQ(f->LoadRecord(QString::number(row)), 1);
    EXPECT_EQ(f->GetDlgItemText(R::IDC_PARTNER_NAME), "Customer");
    EXPECT_EQ(f->GetDlgItemText(R::IDC_HOME_AMOUNT), "1,500.25");
    // Status 1 is deposited, and control 1241 holds the extended status, which ends up in
    // ExtendStatus. The book is left out on purpose for the refusal below.
    status(*f, 1);
    combo(*f, 1241, "HOLD");
    ASSERT_EQ(f->RecSave(), 0) << "a deposited cheque needs its book";
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NO_BOOKBANK"));
    // A save refused for the book leaves the form as keyed, so adding the book is enough; status
    // and HOLD are still there for the next save.
    combo(*f, R::IDC_BOOK, "A-100");
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT Status || '|' || BookNo || '|' || ExtendStatus || '|' || LastEditorCode FROM ZQChqIn WHERE RowOrder = ?", {row}),
              "1|A-100|HOLD|CASHIER");
    EXPECT_EQ(log(row), (QStringList{"777|KB|SL||0||CASHIER", "777|KB|SL|HOLD|1||CASHIER"}));
    // Two rows are the fixture's 111 and the 777 keyed here. A third would mean that the edit had
    // added a row.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQChqIn"), 2) << "the edit wrote over its own row";
}

// Both cheques carry document number CI-5, so an update or delete that went by DocNo would hit the
// two of them. The row's own RowOrder has to decide.
TEST_P(ChequeRegisterTest, OneDocumentsChequesAreChangedAndDeletedOneByOne)
{
    ZQScriptedUi ui;
    auto f = open<CCQFrmCheqIn>();
    for (const char* n : {"601", "602"}) {
        keyNew(*f, "CI-5", QString::fromLatin1(n), "C1", "", "100");
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    }
    const int first = rowOf("ZQChqIn", "601"), second = rowOf("ZQChqIn", "602");
    ASSERT_EQ(f->LoadRecord(QString::number(first)), 1);
    f->SetDlgItemText(R::IDC_AMOUNT, "250");
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(rows("SELECT ChqNumber, Amount FROM ZQChqIn WHERE DocNo = 'CI-5' ORDER BY ChqNumber"), (QStringList{"601|250", "602|100"}));
    // The one entry is from the second cheque's own first save.
    EXPECT_EQ(log(second).size(), 1) << "the other cheque of the document is not logged again";

    ASSERT_EQ(f->LoadRecord(QString::number(first)), 1);
    // Queued before RecDelete because the question is asked inside that call.
    ui.Answer(IDYES);
    ASSERT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(rows("SELECT ChqNumber FROM ZQChqIn WHERE DocNo = 'CI-5'"), QStringList{"602"});

    // A cheque a receipt made asks before it changes, keeps its origin, and goes only with its receipt.
    const int receipt = registerRow(ZQChqRegister::Received);
    ASSERT_EQ(f->LoadRecord(QString::number(receipt)), 1);
    f->SetDlgItemText(R::IDC_AMOUNT, "990");
    // Answering No makes RecSave return 0 and clears the form, so the record has to be loaded
    // again before the next try.
    ui.Answer(IDNO);
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_UPDATE_REFERENCE_OTHER"));
    EXPECT_EQ(f->GetDlgItemText(R::IDC_NUMBER), QString()) << "No empties the form";
    EXPECT_EQ(number("SELECT Amount FROM ZQChqIn WHERE RowOrder = ?", {receipt}), 1000);
    ASSERT_EQ(f->LoadRecord(QString::number(receipt)), 1);
    f->SetDlgItemText(R::IDC_DESCRIPTION, "phoned the customer");
    ui.Answer(IDYES);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // SaveFrom stays 0 after the edit. Had the save stamped the 4 of a keyed cheque, the row would
    // have lost its tie to the receipt, and the delete below could no longer be refused for it.
    EXPECT_EQ(scalar("SELECT SaveFrom || '|' || MyDescription FROM ZQChqIn WHERE RowOrder = ?", {receipt}), "0|phoned the customer");
    ASSERT_EQ(f->LoadRecord(QString::number(receipt)), 1);
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_CANNOT_DELETE") + ZQRes("CHQREG_FROM_OTHER"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQChqIn WHERE RowOrder = ?", {receipt}), 1);
}

TEST_P(ChequeRegisterTest, ASaveRefusedNamesWhatIsMissing)
{
    // Used as the index into forms below, so the order here and the order of that array must
    // match.
    enum Reg { In, Out, Card };
    struct Case {
        const char* name;
        Reg reg;
        int emptied; // control emptied, 0 none
        int status;
        const char* book;
        const char* number;
        const char* expected; // text key, or fixed text; nullptr: saved
    };
    // Order matters. The forms and the table are shared by the cases, and the case that saves 801
    // comes after those that expect 801 refused for something else; 901 follows the same pattern.
    // A saving case moved up would leave its number registered for the later ones. The status 2
    // case has no book, and it is the missing book that is reported, not the rule that a clearing
    // document must give that status.
    const Case cases[] = {
        {"no document number", In, R::IDC_DOCNO, 0, "", "801", "CANNOT_SAVE_NODOCNO"},
        {"no receive date", In, R::IDC_DATE, 0, "", "801", "CANNOT_SAVE_NO_CHQDAY"},
        {"no customer", In, R::IDC_PARTNER, 0, "", "801", "CANNOT_SAVE_NOTARCODE"},
        {"no due date", In, R::IDC_DUEDATE, 0, "", "801", "CANNOT_SAVE_NO_DUEDATE"},
        {"no cheque number", In, R::IDC_NUMBER, 0, "", "801", "CANNOT_SAVE_NO_CHQNO"},
        {"no amount", In, R::IDC_AMOUNT, 0, "", "801", "CANNOT_SAVE_NO_AMOUNT"},
        {"cleared without a book", In, 0, 2, "", "801", "CANNOT_SAVE_NO_BOOKBANK"},
        {"on hand without a book", In, 0, 0, "", "801", nullptr},
        {"a cheque already registered", In, 0, 0, "", "111", "Chq Number Duplicate !!!"},
        {"no pay date", Out, R::IDC_DATE, 0, "A-100", "901", "CANNOT_SAVE_NO_CHQPAY"},
        {"no supplier", Out, R::IDC_PARTNER, 0, "A-100", "901", "CANNOT_SAVE_NO_APCODE"},
        {"a paid cheque always needs its book", Out, 0, 0, "", "901", "CANNOT_SAVE_NO_BOOKBANK"},
        {"a paid cheque already written", Out, 0, 0, "A-100", "222", "MSG_CHQOUT_DUPLICATE"},
        {"a paid cheque", Out, 0, 0, "A-100", "901", nullptr},
        {"no card number", Card, R::IDC_NUMBER, 0, "", "4111", "CANNOT_SAVE_NO_CREDITNO"},
        {"no card date", Card, R::IDC_DATE, 0, "", "4111", "CANNOT_SAVE_NO_CREDITDATE"},
        {"a second charge of one card, no book", Card, 0, 0, "", "4111", nullptr},
    };
    // The fixture's paid cheque has no branch, while keyNew keys SL. With the same branch on both,
    // number 222 meets a row that agrees with it in bank, branch and number.
    db().Execute(QStringLiteral("UPDATE ZQChqOut SET BankBranchCode = 'SL'"));
    std::unique_ptr<ZQChqRegisterForm> forms[] = {open<CCQFrmCheqIn>(), open<CCQFrmCheqOut>(), open<CCQFrmCreditCard>()};
    for (const Case& c : cases) {
        // Made anew for each case, so LastMessage cannot return a message left by the case before.
        ZQScriptedUi ui;
        ZQChqRegisterForm& f = *forms[c.reg];
        // The document number is built from the case name and so differs from row to row. The
        // duplicate cases are therefore refused for the cheque number and not for DocNo.
        keyNew(f, QStringLiteral("R-%1").arg(c.name), QString::fromLatin1(c.number), c.reg == Out ? "S1" : "C1", c.book, "10");
        status(f, c.status);
        if (c.emptied == R::IDC_DATE || c.emptied == R::IDC_DUEDATE)
            f.GetDlgItemT<CBMergeEdit>(c.emptied)->ClearData();
        else if (c.emptied)
            f.SetDlgItemText(c.emptied, QString());
        EXPECT_EQ(f.RecSave(), c.expected ? 0 : 1) << c.name << ": " << ui.LastMessage().toStdString();
        if (c.expected)
            EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.expected))) << c.name;
    }
    // The fixture's charge and the one saved by the last case. The two refused card cases must
    // have added nothing.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQCreditCard WHERE CreditCardNo = '4111'"), 2);
}

TEST_P(ChequeRegisterTest, AMovedChequeKeepsItsRemarkAndExtendedStatusOpenAndNoStatusMovesMoneyFromHere)
{
    ZQScriptedUi ui;
    put("ZQChqStatus", {{"Code", "HOLD"}, {"Name", "Held by the manager"}});
    const int row = registerRow(ZQChqRegister::Received);
    // Clearing gives the row status 2, document CLR-1 and book A-100. It must run before
    // LoadRecord, as the form decides from the loaded row which fields stay open.
    ASSERT_TRUE(clear(row, +1)) << db().GetLastError().toStdString();
    auto f = open<CCQFrmCheqIn>();
    ASSERT_EQ(f->LoadRecord(QString::number(row)), 1);
    // What the clearing wrote stays the clearing's; the remark and the extended status are the clerk's.
    for (int id : {int(R::IDC_AMOUNT), int(R::IDC_STATUS), int(R::IDC_BOOK), int(R::IDC_NUMBER), int(R::IDC_PARTNER)})
        EXPECT_FALSE(f->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(f->GetDlgItem(R::IDC_DESCRIPTION)->isEnabled());
    EXPECT_TRUE(f->GetDlgItem(1241)->isEnabled());
    f->SetDlgItemText(R::IDC_DESCRIPTION, QStringLiteral("customer called"));
    combo(*f, 1241, "HOLD");
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT Status || '|' || StatusDocNo || '|' || BookNo || '|' || MyDescription || '|' || ExtendStatus"
                     " FROM ZQChqIn WHERE RowOrder = ?",
                     {row}),
              "2|CLR-1|A-100|customer called|HOLD");
    EXPECT_EQ(number("SELECT Amount FROM ZQChqIn WHERE RowOrder = ?", {row}), 1000);
    // Entry 0 is the engine's, written by the clearing, and entry 1 is this save's. value(1) gives
    // an empty string when the history is too short, so the check fails with a message instead of
    // reading past the end.
    EXPECT_EQ(log(row).value(1), "111|KB|SL|HOLD|2|CLR-1|CASHIER") << log(row).join(' ').toStdString();

    // A row of its own cannot be given a status whose money only its document moves.
    struct Case {
        int status;
        bool saved;
    } cases[] = {{ZQChqIn::Cleared, false}, {ZQChqIn::Returned, false}, {ZQChqIn::Cancelled, false}, {ZQChqIn::Deposited, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The number is made from the status, so status 1 gives 901, and the count below finds
        // just this case's row. Book A-100 is keyed so that a missing book cannot be the reason
        // for the refusal.
        keyNew(*f, "CI-9", QStringLiteral("90%1").arg(c.status), "C1", "A-100", "100");
        status(*f, c.status);
        EXPECT_EQ(f->RecSave(), c.saved ? 1 : 0);
        if (!c.saved)
            EXPECT_EQ(ui.LastMessage(), ZQRes("CHQ_STATUS_BY_DOCUMENT"));
        EXPECT_EQ(count("ZQChqIn", QStringLiteral("ChqNumber = '90%1'").arg(c.status)), c.saved ? 1 : 0);
    }
}

TEST_P(ChequeRegisterTest, AChequeMovedByAStatusDocumentIsLeftToIt)
{
    ZQScriptedUi ui;
    const int row = registerRow(ZQChqRegister::Received);
    // The money document that the grid should find for the cheque. It agrees with the register row
    // in document number, customer, bank, branch and cheque number.
    put("ZQRecMoney", {{"DocNo", "RC1"}, {"DocDate", "2026/01/05"}, {"SaveFrom", 2}, {"ArCode", "C1"}, {"PayAmount", 1000},
                       {"PaymentType", 2}, {"RefNo", "111"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}, {"MyDescription", "receipt"}});
    ASSERT_TRUE(clear(row, +1)) << db().GetLastError().toStdString();
    EXPECT_EQ(log(row), QStringList{"111|KB|SL||2|CLR-1|CASHIER"}) << "the engine logs what it gives";

    auto f = open<CCQFrmCheqIn>();
    ASSERT_EQ(f->LoadRecord(QString::number(row)), 1);
    // The clearing's stored date 2026/02/01 is shown as 01/02/2569.
    EXPECT_EQ(f->StatusInfoText(), ZQRes("UPDATE_CHQPASS_ID") + " " + ZQRes("AS_DATE") + "  CLR-1 01/02/2569");
    CBInputListWnd* g = f->Sources();
    // Two sources: the receipt that brought the cheque in row 0, then the clearing that moved it
    // in row 1. The OpenSource calls below use these positions.
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(g->GetData(R::ColType, 0), ZQRes("RECEIPT_PAY"));
    EXPECT_EQ(g->GetData(R::ColAmount, 0), "1,000.00");
    EXPECT_EQ(g->GetData(R::ColType, 1), ZQRes("60040"));
    EXPECT_EQ(g->GetData(R::ColDocNo, 1), "CLR-1");

    // Setting the text from code works on a disabled field too, so this reaches the refusal inside
    // RecSave and not just the locked control.
    f->SetDlgItemText(R::IDC_AMOUNT, "1");
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CHQ_REGISTER_MOVED"));
    ASSERT_EQ(f->LoadRecord(QString::number(row)), 1);
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_CANNOT_DELETE") + ZQRes("MSG_REFERANCE"));
    EXPECT_EQ(number("SELECT Amount FROM ZQChqIn WHERE RowOrder = ?", {row}), 1000);

    // The receipt opens in its own form; the clearing opens nothing from here; without the right nothing opens.
    QList<quint32> sent;
    // The handler keeps a reference to sent, so it is taken off again before the list goes out of
    // scope.
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    EXPECT_TRUE(f->OpenSource(0));
    EXPECT_EQ(ZQApp().ParamString, "DocNo = 'RC1'");
    EXPECT_FALSE(f->OpenSource(1));
    NoRights none;
    ZQApp().SetRightsProvider(&none);
    EXPECT_FALSE(f->OpenSource(0));
    // The earlier open had left DocNo = 'RC1' here. A stale filter would make the next form opened
    // show the wrong document.
    EXPECT_TRUE(ZQApp().ParamString.isEmpty()) << "nothing is left for the next form";
    ZQApp().SetRightsProvider(&rights);
    ZQSetMainCommandHandler({});
    // The document's command, then the main window's show-record command.
    EXPECT_EQ(sent, (QList<quint32>{33148, 1353}));

    ASSERT_TRUE(clear(row, -1));
    // Taking the clearing back adds an entry with status 0 and no document; the entry for status 2
    // stays in the history.
    EXPECT_EQ(log(row).last(), "111|KB|SL||0||CASHIER") << "the undo is logged too";
}

TEST_P(ChequeRegisterTest, PaidChequesAndCardChargesKeepTheirOwnRules)
{
    ZQScriptedUi ui;
    // A supplier payment's cheque shows in the register with its payment.
    db().Execute(QStringLiteral("UPDATE ZQChqOut SET SaveFrom = 2, BankBranchCode = 'SL'"));
    put("ZQPayMoney", {{"DocNo", "PY1"}, {"DocDate", "2026/01/05"}, {"SaveFrom", 2}, {"ApCode", "S1"}, {"PayAmount", 2000},
                       {"PaymentType", 2}, {"RefNo", "222"}, {"BankCode", "KB"}, {"BookNo", "A-100"}});
    auto out = open<CCQFrmCheqOut>();
    ASSERT_EQ(out->LoadRecord(QString::number(registerRow(ZQChqRegister::Paid))), 1);
    EXPECT_EQ(out->GetDlgItemText(R::IDC_PARTNER_NAME), "Supplier");
    ASSERT_EQ(out->Sources()->GetRecordCount(), 1);
    EXPECT_EQ(out->Sources()->GetData(R::ColType, 0), ZQRes("42006"));

    // A prepared payment holds its whole amount; its history is a paid cheque's.
    keyNew(*out, "CO-1", "903", "S1", "A-100", "3,000");
    status(*out, ZQChqOut::Prepared);
    ASSERT_EQ(out->RecSave(), 1) << ui.LastMessage().toStdString();
    const int prepared = rowOf("ZQChqOut", "903");
    // Prepared is stored as 3, and Balance takes the full 3,000 keyed.
    EXPECT_EQ(rows("SELECT Status, Balance FROM ZQChqOut WHERE RowOrder = ?", {prepared}), QStringList{"3|3000"});
    EXPECT_EQ(log(prepared, 1), QStringList{"903|KB|SL||3||CASHIER"});

    // A card charge keeps what its receipt wrote; the home amount takes the rate at five decimals.
    ZQApp().IsMultiCurrency = 1;
    // Gives the charge values that the test never keys. The save must leave them in place instead
    // of writing blanks over them.
    db().Execute(QStringLiteral("UPDATE ZQCreditCard SET CreditType = 'VISA', ChargeAmount = 32.1, ConfirmNo = 'OK7', SaveFrom = 4"));
    auto card = open<CCQFrmCreditCard>();
    const int charge = registerRow(ZQChqRegister::Card);
    ASSERT_EQ(card->LoadRecord(QString::number(charge)), 1);
    card->SetDlgItemText(R::IDC_AMOUNT, "100,000");
    // 1.123456789 is rounded to 1.12346 before it is multiplied, which gives 112,346.00 for
    // 100,000. The unrounded rate would give 112,345.68. The row still stores the rate as keyed,
    // with its nine decimals.
    card->SetDlgItemText(R::IDC_RATE, "1.123456789");
    card->UpdateHomeAmount();
    EXPECT_EQ(card->GetDlgItemText(R::IDC_HOME_AMOUNT), "112,346.00");
    combo(*card, R::IDC_BRANCH, "SL");
    ASSERT_EQ(card->RecSave(), 1) << ui.LastMessage().toStdString();
    ZQApp().IsMultiCurrency = 0;
    EXPECT_EQ(rows("SELECT CreditType, ChargeAmount, ConfirmNo, Amount, ExchangeRate FROM ZQCreditCard WHERE RowOrder = ?", {charge}),
              QStringList{"VISA|32.1|OK7|100000|1.123456789"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQChqStatusLog WHERE CHQTYPE NOT IN (0, 1)"), 0) << "card charges keep no history";
}

TEST_P(ChequeRegisterTest, PaidChequesPrintOnTheBankLeafInThaiWords)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    db().Execute(QStringLiteral("UPDATE ZQAP SET Name1 = 'บริษัท ผู้ขาย จำกัด'"));
    // 1,021.50 tries the satang and the special Thai word for a final one after tens. The second
    // cheque, 20,000,000, tries millions and the closing word for whole baht. The due date has a
    // one-digit day and month, to show that the boxes are filled with zeros.
    db().Execute(QStringLiteral("UPDATE ZQChqOut SET Amount = 1021.5, BankBranchCode = 'SL', DueDate = '2026/03/09'"));
    put("ZQChqOut", {{"DocNo", "PY1"}, {"ChqNumber", "223"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}, {"BookNo", "A-100"},
                     {"ApCode", "S1"}, {"PaymentDate", "2026/01/05"}, {"DueDate", "2026/01/31"}, {"Amount", 20000000}, {"Status", 0}});
    auto out = open<CCQFrmCheqOut>();
    const int first = registerRow(ZQChqRegister::Paid);
    ASSERT_EQ(out->LoadRecord(QString::number(first)), 1);

    // The print dialog offers the cheque on screen; the clerk widens the cheque range to both.
    QString offered;
    // Runs when the print dialog opens. Any other dialog is cancelled, so an unexpected one ends
    // in missing pages and not in a hang.
    ui.AnswerModal([&offered](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgSelectForm*>(d);
        if (!dlg)
            return int(IDCANCEL);
        offered = dlg->m_FromNoEdit->text() + "|" + dlg->m_FromChqEdit->GetData() + "|" + dlg->m_ToChqEdit->GetData();
        dlg->m_ToChqEdit->SetData(QStringLiteral("223"));
        dlg->OnPrint();
        return dlg->Result();
    });
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("cheques.pdf"));
    // Answers the printer choice that follows the form dialog. Both answers must be in place
    // before RecPrint, which does not return until the dialogs are done.
    ZQAnswerPrinterToPdf(ui, pdf);
    out->RecPrint();
    EXPECT_EQ(offered, "PY1|222|222");
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << ui.Messages().join("|").toStdString();
    const QString leaf = ZQThaiComparable(pages[0]);
    // The last list holds what must not appear: 223 belongs on the second leaf, so finding it here
    // would mean that the two cheques were mixed.
    ZQExpectPdfTexts(leaf, {ZQThaiComparable("บริษัท ผู้ขาย จำกัด"), "**1,021.50**", ZQThaiComparable("หนึ่งพันยี่สิบเอ็ดบาทห้าสิบสตางค์"),
                            "222", ZQThaiComparable("Silom")},
                     {"223"});
    // The date boxes: 09 03 2569.
    ZQExpectPdfTexts(pages[0].simplified().remove(' '), {"09032569"}, {});
    ZQExpectPdfTexts(ZQThaiComparable(pages[1]), {"**20,000,000.00**", ZQThaiComparable("ยี่สิบล้านบาทถ้วน")}, {});
    EXPECT_EQ(rows("SELECT ChqNumber, PrintCount FROM ZQChqOut ORDER BY ChqNumber"), (QStringList{"222|1", "223|1"}));

    // Cancelled in the dialog: nothing is printed.
    ui.AnswerModal(CLIBDlgSelectForm::ResultCancel);
    out->RecPrint();
    // Still 2, one for each cheque from the first print, so a cancelled dialog counts no print.
    EXPECT_EQ(number("SELECT SUM(PrintCount) FROM ZQChqOut"), 2);
}

// The payee a leaf prints is the supplier named as the clerk sees it: by its
// second name where the company shows suppliers so or the clerk works in
// English, by its first name otherwise.
TEST_P(ChequeRegisterTest, TheLeafNamesThePayeeAsTheClerkSeesTheSupplier)
{
    db().Execute(QStringLiteral("UPDATE ZQAP SET Name1 = 'บริษัท ผู้ขาย จำกัด', Name2 = 'Seller Co., Ltd.'"));
    auto out = open<CCQFrmCheqOut>();
    const int first = registerRow(ZQChqRegister::Paid);
    ASSERT_EQ(out->LoadRecord(QString::number(first)), 1);
    // Opens the form's rows for this one cheque, from and to the same RowOrder, and the next call
    // readies the main table. After that GetFormData can be asked for a field without printing.
    ASSERT_GT(out->OpenFormRowset(QStringLiteral("RowOrder"), QString::number(first), QString::number(first)), 0);
    ASSERT_EQ(out->ReOpenMainTable(0), 1);
    CZQSWinApp& app = ZQApp();
    // Kept so that the language can be put back at the end; the name setting goes back to 0 there
    // too.
    const int language = app.ResMode;
    struct Case {
        int setting, language;
        const char* payee;
    };
    // Either the setting or the language alone is enough for the second name. With both at 0 the
    // first name is used.
    for (const Case& c : {Case{0, 0, "บริษัท ผู้ขาย จำกัด"}, Case{1, 0, "Seller Co., Ltd."}, Case{0, 1, "Seller Co., Ltd."}}) {
        SCOPED_TRACE(testing::Message() << "supplier setting " << c.setting << ", language " << c.language);
        app.NameSetting(ZQNameKind::Supplier) = c.setting;
        app.ResMode = c.language;
        // The same string takes the field name in and brings the value out, so it has to be set
        // again on each turn.
        QString v = QStringLiteral("PAYEE_NAME");
        out->GetFormData(v, 1);
        EXPECT_EQ(v, QString::fromUtf8(c.payee));
    }
    app.NameSetting(ZQNameKind::Supplier) = 0;
    app.ResMode = language;
}

TEST_P(ChequeRegisterTest, TheHistoryOpensTheDocumentsThatCarriedAndMovedACheque)
{
    ZQScriptedUi ui;
    const int row = registerRow(ZQChqRegister::Received);
    put("ZQRecMoney", {{"DocNo", "RC1"}, {"DocDate", "2026/01/05"}, {"SaveFrom", 2}, {"ArCode", "C1"}, {"PayAmount", 1000},
                       {"PaymentType", 2}, {"RefNo", "111"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}});
    ASSERT_TRUE(clear(row, +1));
    CCQFrmChqFlow view;
    view.InitialUpdate();
    // Takes the row as well as the number, as a cheque number alone need not point to one register
    // row.
    view.ShowCheque(QStringLiteral("111"), row);
    ASSERT_EQ(view.MoneyDocs()->GetRecordCount(), 1);
    ASSERT_EQ(view.StatusDocs()->GetRecordCount(), 1);
    QList<quint32> sent;
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    // False picks the money documents and true the status documents; the second argument is the
    // row in that grid. Unlike the register form, this view does open the clearing.
    EXPECT_TRUE(view.OpenDocument(false, 0));
    EXPECT_EQ(ZQApp().ParamString, "DocNo = 'RC1'");
    EXPECT_TRUE(view.OpenDocument(true, 0));
    EXPECT_EQ(ZQApp().ParamString, "DocNo = 'CLR-1'");
    EXPECT_FALSE(view.OpenDocument(true, 1)) << "no such row";
    NoRights none;
    ZQApp().SetRightsProvider(&none);
    EXPECT_FALSE(view.OpenDocument(true, 0));
    EXPECT_TRUE(ZQApp().ParamString.isEmpty());
    ZQApp().SetRightsProvider(&rights);
    ZQSetMainCommandHandler({});
    // Two opens went through, each sending its document's command and then the show-record
    // command. The missing row and the open without rights added none.
    EXPECT_EQ(sent, (QList<quint32>{33148, 1353, 33219, 1353}));
}

TEST_P(ChequeRegisterTest, APaidChequeCannotFallDueBeforeItIsPaid)
{
    ZQScriptedUi ui;
    auto out = open<CCQFrmCheqOut>();
    // The date check runs when the field loses focus, and Qt gives a widget keyboard focus only in
    // an active window, so the form is shown and activated first.
    out->show();
    QApplication::setActiveWindow(out.get());
    // Types a date as a clerk does and leaves the field for the next one.
    auto typeDate = [&out](int id, const char* text) {
        QLineEdit* edit = out->GetDlgItemT<CBMergeEdit>(id)->lineEdit();
        edit->setFocus();
        QApplication::processEvents();
        edit->setText(QString::fromLatin1(text));
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand to make the change count as keyed.
        emit edit->textEdited(edit->text());
        ZQControlHost::MoveFocusOn(edit);
        QApplication::processEvents();
    };
    const struct {
        const char* name;
        int typed;
        const char *paid, *due;
        bool refused;
    } cases[] = {
        {"due before the pay date", R::IDC_DUEDATE, "10/01/2569", "09/01/2569", true},
        {"due on the pay date", R::IDC_DUEDATE, "10/01/2569", "10/01/2569", false},
        {"paid after the due date", R::IDC_DATE, "11/01/2569", "10/01/2569", true},
        {"paid before the due date", R::IDC_DATE, "09/01/2569", "10/01/2569", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        out->OnRecNew();
        // Drops the messages of the case before, so an empty list below really means that this
        // case raised none.
        ui.Clear();
        // Both dates are in place before one of them is typed again with the same value. The check
        // then runs on leaving that field and has the other date to compare with.
        out->GetDlgItemT<CBMergeEdit>(R::IDC_DATE)->SetData(QString::fromLatin1(c.paid));
        out->GetDlgItemT<CBMergeEdit>(R::IDC_DUEDATE)->SetData(QString::fromLatin1(c.due));
        typeDate(c.typed, c.typed == R::IDC_DATE ? c.paid : c.due);
        if (c.refused) {
            EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_CHQOUT_DUEDATE_ERR"));
            // It is the due date that is emptied, even when the pay date was the one typed.
            EXPECT_TRUE(out->GetDlgItemText(R::IDC_DUEDATE).trimmed().isEmpty()) << "the due date is emptied";
        } else {
            EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join("|").toStdString();
            EXPECT_EQ(out->GetDlgItemText(R::IDC_DUEDATE).trimmed(), QString::fromLatin1(c.due));
        }
    }
}

TEST_P(ChequeRegisterTest, AReceivedChequePrintsItsSlipWithTheAmountInWords)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    db().Execute(QStringLiteral("UPDATE ZQAR SET Name1 = 'ห้างหุ้นส่วน ลูกค้าดี'"));
    db().Execute(QStringLiteral("UPDATE ZQChqIn SET Amount = 21021.25"));
    // Supplies what the register row lacks: the slip prints this receipt's kind, number, amount
    // and description beside the cheque's own data.
    put("ZQRecMoney", {{"DocNo", "RC1"}, {"DocDate", "2026/01/05"}, {"SaveFrom", 2}, {"ArCode", "C1"}, {"PayAmount", 21021.25},
                       {"PaymentType", 2}, {"RefNo", "111"}, {"BankCode", "KB"}, {"BankBranchCode", "SL"}, {"MyDescription", "ค่างวด"}});
    auto in = open<CCQFrmCheqIn>();
    const int row = registerRow(ZQChqRegister::Received);
    ASSERT_EQ(in->LoadRecord(QString::number(row)), 1);
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("received.pdf"));
    const auto [offered, pages] = printToPdf(ui, *in, pdf);
    EXPECT_EQ(offered, "chequein.wfm") << "the register's own slip is offered";
    ASSERT_EQ(pages.size(), 1) << ui.Messages().join("|").toStdString();
    // 2026/01 must not appear: it would mean that a date was printed as stored and not as
    // 05/01/2569.
    ZQExpectPdfTexts(ZQThaiComparable(pages[0]),
                     {ZQThaiComparable("ห้างหุ้นส่วน ลูกค้าดี"), "**21,021.25**",
                      ZQThaiComparable("สองหมื่นหนึ่งพันยี่สิบเอ็ดบาทยี่สิบห้าสตางค์"), "05/01/2569", "10/01/2569", "111",
                      ZQThaiComparable("Silom"), ZQThaiComparable(ZQRes("RECEIPT_PAY")), "RC1", "21,021.25",
                      ZQThaiComparable("ค่างวด")},
                     {"2026/01"});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQChqIn WHERE RowOrder = ?", {row}), 1);
}

// gtest runs TEST_P tests only for a suite that has been instantiated, so the tests above depend
// on this line.
ZQ_INSTANTIATE_DB_TEST(ChequeRegisterTest);
