// The document road as clerks meet it through their forms: a document changed
// or cancelled by someone else since it was opened, a number someone else has
// taken, a deposit, cheque or order line with too little left, a save that
// failed and is made again, the posting queue written with the document, and
// the options the side records read from the company and the user.

#include "RoadTestDocument.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"

namespace {

// A company document written with its date alone.
struct DateOnly : ZQDocumentHooks {
    QString date;
    bool OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f) override
    {
        f.AddFieldForSave(QStringLiteral("DocDate"), date, ZQFIELD_DATE);
        return true;
    }
};
// The company's own document headers.
const char* const kCompanyHeaders[] = {"ZQArInvoice", "ZQSaleOrder", "ZQDeliveryOrder", "ZQQuotation", "ZQPurchaseOrder",
                                       "ZQAPInvoice", "ZQReqConfirm", "ZQStkRequest", "ZQCreditNote", "ZQDebitNote1",
                                       "ZQDebitNote2", "ZQStkRefund"};

class BaseFormRoad : public RoadTestDb {
protected:
    void SetUp() override
    {
        RoadTestDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQApp().ZQOption[14] = 1;
        ZQApp().UserCode = QStringLiteral("ADMIN");
        exec("INSERT INTO TestOrder (DocNo) VALUES ('SO1')");
        exec("INSERT INTO TestOrderSub (DocNo, LineNumber, ItemCode, Qty, RemainQty) VALUES ('SO1', 0, 'TV', 10, 10)");
        a = std::make_unique<BaseFormTestForm>();
        b = std::make_unique<BaseFormTestForm>();
        a->InitialUpdate();
        b->InitialUpdate();
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        ZQApp().ZQOption[14] = 0;
        ZQSetCompanyDataSource(nullptr);
        RoadTestDb::TearDown();
    }

    // A clerk's document: a header and one goods line, with a transfer into the
    // bank book and, where asked, a part of the deposit.
    void enter(BaseFormTestForm& f, const QString& no, double amount, double qty = 2, double depositUsed = 0,
               const QString& order = QString())
    {
        f.Set(IDC_BF_DOCNO, no);
        f.Set(IDC_BF_DOCDATE, QStringLiteral("2026/05/10"));
        f.Set(IDC_BF_CUSTOMER, QStringLiteral("C001"));
        f.Set(IDC_BF_AMOUNT, QString::number(amount));
        f.lines = {{QStringLiteral("TV"), qty, amount, order, 0}};
        f.noteNo.clear();
        f.noteUsed = 0;
        _MONEYREC_LIST transfer;
        transfer.PaymentType = 3;
        transfer.RefNo = QStringLiteral("BK1");
        transfer.PayAmount = amount - depositUsed;
        f.MoneyList = {transfer};
        f.DepositList.clear();
        if (depositUsed > 0)
            f.DepositList = {_DEPOSIT_LIST(QStringLiteral("DP1"), QStringLiteral("used"), 1000, depositUsed, 0, depositUsed,
                                           1, 1, 0, 0, 0, -1, QStringLiteral("R-1"))};
    }

    std::unique_ptr<BaseFormTestForm> a, b;
};

TEST_P(BaseFormRoad, EditOfADocumentChangedOrCancelledMeanwhileIsRefusedAndShownAgain)
{
    struct Case {
        const char* name;
        bool cancelFirst;         // the other clerk cancels it; otherwise edits it
        const char* messageKey;
    };
    const Case cases[] = {{"edited by another clerk", false, "DOC_CHANGED_ELSEWHERE"},
                          {"cancelled by another clerk", true, "DOC_IS_CANCELLED"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("IV%1").arg(++n);
        enter(*a, no, 1000);
        ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
        ASSERT_EQ(a->LoadRecord(no), 1);
        ASSERT_EQ(b->LoadRecord(no), 1);
        if (c.cancelFirst) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_EQ(b->CancelDocument(QStringLiteral("TestEntryDoc"), no), 1) << ui.LastMessage().toStdString();
        } else {
            b->Set(IDC_BF_AMOUNT, QStringLiteral("1500"));
            b->lines = {{QStringLiteral("TV"), 3, 1500}};
            b->MoneyList[0].PayAmount = 1500;
            ASSERT_EQ(b->RecSave(), 1) << ui.LastMessage().toStdString();
        }
        const QString versionBefore = scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = ?", {no});
        // The first clerk, still holding the version it loaded, saves its own change.
        a->Set(IDC_BF_AMOUNT, QStringLiteral("1200"));
        a->lines.append({QStringLiteral("MED"), 1, 200});
        EXPECT_EQ(a->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.messageKey)));
        EXPECT_EQ(scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = ?", {no}), versionBefore);
        EXPECT_EQ(count("TestEntryDocSub", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "no lines doubled";
        // The form shows the document as stored now.
        EXPECT_FALSE(a->IsNewRecord());
        EXPECT_EQ(a->LastRoadResult().outcome, c.cancelFirst ? ZQRoadResult::Cancelled : ZQRoadResult::Stale);
        EXPECT_EQ(a->Get(IDC_BF_AMOUNT).toDouble(), c.cancelFirst ? 1000.0 : 1500.0);
        EXPECT_EQ(a->LoadedVersion(), versionBefore.toInt());
        if (c.cancelFirst) {
            EXPECT_EQ(count("ZQRecMoney", QStringLiteral("DocNo = '%1'").arg(no)), 0)
                << "the cancelled document got nothing back";
        }
        a->OnClearData();
        a->SetNewRecord(1);
    }
    expectRebuilt("after both");
    EXPECT_DOUBLE_EQ(bank(), 11500.0) << "only the second clerk's edit of IV1 moves money";
}

TEST_P(BaseFormRoad, TakenNumberIsRefusedInsideTheUnitAndTheNextNumberOffered)
{
    struct Case {
        const char* name;
        int answer;
        const char* numberAfter;
    };
    for (const Case c : {Case{"yes: the next number", IDYES, "IV0003"}, Case{"no: the number emptied", IDNO, ""}}) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        exec("DELETE FROM TestEntryDoc");
        exec("DELETE FROM TestEntryDocSub");
        exec("DELETE FROM ZQRecMoney");
        exec("UPDATE ZQBankBook SET Balance = 10000");
        exec("UPDATE TestEntryBalance SET Balance = 0");
        enter(*b, QStringLiteral("IV0001"), 300);
        ASSERT_EQ(b->RecSave(), 1);
        enter(*b, QStringLiteral("IV0002"), 300);
        ASSERT_EQ(b->RecSave(), 1);
        a->number->SetOption(&db(), QStringLiteral("TestEntryDoc"), QStringLiteral("IV####"), {}, QStringLiteral("DocNo"));
        // The clerk's own check passed before the other clerk took the number.
        enter(*a, QStringLiteral("IV0002"), 700);
        ui.Answer(c.answer);
        EXPECT_EQ(a->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")));
        EXPECT_EQ(a->LastRoadResult().outcome, ZQRoadResult::Duplicate);
        EXPECT_EQ(a->Get(IDC_BF_DOCNO), QString::fromLatin1(c.numberAfter));
        EXPECT_EQ(count("TestEntryDoc"), 2);
        EXPECT_DOUBLE_EQ(num("SELECT Amount FROM TestEntryDoc WHERE DocNo = 'IV0002'"), 300.0);
        EXPECT_TRUE(a->IsNewRecord());
        EXPECT_EQ(a->MoneyList.size(), 1) << "the clerk's money lines wait for the next save";
        expectRebuilt(c.name);
    }
}

// Another program stores the number after the road's check: the unique key
// fails the insert, and the clerk is asked about the next number, not shown a
// database error. (On the file database nobody writes while the unit does.)
TEST_P(BaseFormRoad, NumberTakenAfterTheCheckFailsTheUniqueKeyAndTheNextNumberIsOffered)
{
    if (!isPg())
        GTEST_SKIP() << "a unit of the file database writes alone";
    ZQScriptedUi ui;
    QStringList dbErrors;
    ZQSetDbErrorHandler([&](const QString& m) { dbErrors << m; });
    auto other = openSecond();
    a->number->SetOption(&db(), QStringLiteral("TestEntryDoc"), QStringLiteral("IV####"), {}, QStringLiteral("DocNo"));
    a->onWriteHeader = [&](ZQDocRoad& road) {
        if (road.Attempt() == 1)
            other->Execute(QStringLiteral("INSERT INTO TestEntryDoc (DocNo, Amount) VALUES (?, 0)"), {road.DocNo()});
    };
    enter(*a, QStringLiteral("IV0001"), 700);
    ui.Answer(IDYES);
    EXPECT_EQ(a->RecSave(), 0);
    a->onWriteHeader = nullptr;
    ZQSetDbErrorHandler(nullptr);
    EXPECT_EQ(a->LastRoadResult().outcome, ZQRoadResult::Duplicate);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY"))});
    EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(a->Get(IDC_BF_DOCNO), "IV0002");
    EXPECT_EQ(count("TestEntryDoc"), 1);
    EXPECT_EQ(count("ZQRecMoney"), 0);
    // Saved again under the number offered, whole.
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV0002'"), 1);
    expectRebuilt("after the next number");
}

TEST_P(BaseFormRoad, TakingMoreThanIsLeftIsRefusedAndChangesNothing)
{
    ZQScriptedUi ui;
    // What the other clerks took first.
    enter(*b, QStringLiteral("IV1"), 900, 6, 800, QStringLiteral("SO1"));
    ASSERT_EQ(b->RecSave(), 1) << ui.LastMessage().toStdString();
    enter(*b, QStringLiteral("IV2"), 500);
    b->MoneyList = {RoadTestCheque(QStringLiteral("CHQ-1"), 500)};
    b->noteNo = QStringLiteral("CN1");
    b->noteUsed = 700;
    ASSERT_EQ(b->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), 4.0);
    ASSERT_DOUBLE_EQ(deposit(), 200.0);
    ASSERT_DOUBLE_EQ(noteOpen(), 300.0);

    struct Case {
        const char* name;
        std::function<void()> enterIt;
        QString message;
    };
    const Case cases[] = {
        {"a deposit with 200 left used for 300", [&] { enter(*a, QStringLiteral("IV9"), 400, 1, 300); },
         ZQRes("DEPOSIT_BALANCE_SHORT").arg("DP1", "200.00", "300.00")},
        {"an order line with 4 left taken for 5", [&] { enter(*a, QStringLiteral("IV9"), 400, 5, 0, QStringLiteral("SO1")); },
         ZQRes("SOURCE_REMAIN_SHORT").arg("SO1", "1", "4.00", "5.00")},
        {"a cheque another document holds",
         [&] {
             enter(*a, QStringLiteral("IV9"), 500);
             a->MoneyList = {RoadTestCheque(QStringLiteral("CHQ-1"), 500)};
         },
         QStringLiteral("Chq Duplicate")},
        {"a registered cheque with 300 left used for 400",
         [&] {
             exec("INSERT INTO ZQChqIn (ChqNumber, BankCode, BankBranchCode, DocNo, SaveFrom, Amount, Balance, ChqUseStatus)"
                  " VALUES ('CHQ-P', 'BBL', '', 'OLD', 2, 1000, 300, 1)");
             enter(*a, QStringLiteral("IV9"), 400);
             _MONEYREC_LIST use = RoadTestCheque(QStringLiteral("CHQ-P"), 400);
             use.BankBranchCode.clear();
             use.PayChqState = 1;
             a->MoneyList = {use};
         },
         ZQRes("CHEQUE_BALANCE_SHORT").arg("CHQ-P", "300.00", "400.00")},
        {"a credit note with 300 open taken for 400",
         [&] {
             enter(*a, QStringLiteral("IV9"), 400);
             a->noteNo = QStringLiteral("CN1");
             a->noteUsed = 400;
         },
         ZQRes("OPEN_AMOUNT_SHORT").arg("CN1", "300.00", "400.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enterIt();
        const double bankBefore = bank();
        EXPECT_EQ(a->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), c.message);
        EXPECT_EQ(a->LastRoadResult().outcome, ZQRoadResult::Refused);
        EXPECT_EQ(count("TestEntryDoc", "DocNo = 'IV9'"), 0);
        EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV9'"), 0);
        EXPECT_DOUBLE_EQ(bank(), bankBefore);
        EXPECT_DOUBLE_EQ(deposit(), 200.0);
        EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), 4.0);
        EXPECT_EQ(scalar("SELECT DocNo FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), "IV2") << "the cheque stays where it is";
        EXPECT_DOUBLE_EQ(noteOpen(), 300.0);
        expectRebuilt(c.name);
    }
    // What is left may be taken, and a document may keep what it took.
    enter(*a, QStringLiteral("IV9"), 400, 4, 200, QStringLiteral("SO1"));
    a->noteNo = QStringLiteral("CN1");
    a->noteUsed = 300;
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), 0.0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM TestOrder WHERE DocNo = 'SO1'"), "1");
    EXPECT_DOUBLE_EQ(deposit(), 0.0);
    EXPECT_DOUBLE_EQ(noteOpen(), 0.0);
    ASSERT_EQ(b->LoadRecord(QStringLiteral("IV1")), 1);
    b->Set(IDC_BF_AMOUNT, QStringLiteral("950"));
    ASSERT_EQ(b->RecSave(), 1) << "taking no more than before: " << ui.LastMessage().toStdString();
    ASSERT_EQ(b->LoadRecord(QStringLiteral("IV2")), 1);
    b->Set(IDC_BF_AMOUNT, QStringLiteral("520"));
    ASSERT_EQ(b->RecSave(), 1) << "the note's part it holds stays its own: " << ui.LastMessage().toStdString();
    EXPECT_DOUBLE_EQ(noteOpen(), 0.0);
    expectRebuilt("after the takes that fit");
}

TEST_P(BaseFormRoad, FailedSaveKeepsTheMoneyLinesForTheNextTry)
{
    ZQScriptedUi ui;
    enter(*a, QStringLiteral("IV1"), 700);
    a->MoneyList.append(RoadTestCheque(QStringLiteral("CHQ-7"), 0));
    a->MoneyList[1].PayAmount = 300;
    a->MoneyList[0].PayAmount = 400;
    a->failLastStep = true;
    EXPECT_EQ(a->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("SAVE_NOT_COMPLETE"));
    EXPECT_EQ(a->MoneyList.size(), 2) << "nothing a saver did to the lists outlives the failed unit";
    a->failLastStep = false;
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV1'"), 2);
    EXPECT_EQ(count("ZQChqIn", "DocNo = 'IV1'"), 1);
    EXPECT_DOUBLE_EQ(bank(), 10400.0);
    EXPECT_TRUE(a->MoneyList.isEmpty()) << "emptied once they were stored";

    if (!isPg())
        return; // a failure the unit may retry is made on the server only
    // A serialisation failure after the money was written: tried again, saved once, whole.
    enter(*a, QStringLiteral("IV2"), 250);
    a->MoneyList.append(RoadTestCheque(QStringLiteral("CHQ-8"), 100));
    a->MoneyList[0].PayAmount = 150;
    a->onWriteSide = [this](ZQDocRoad& road) {
        if (road.Attempt() == 1)
            db().Execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'conflict' USING ERRCODE = '40001'; END $$"));
    };
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    a->onWriteSide = nullptr;
    EXPECT_EQ(a->LastSaveAttempts(), 2);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV2'"), 2);
    EXPECT_EQ(count("ZQChqIn", "DocNo = 'IV2'"), 1);
    EXPECT_DOUBLE_EQ(bank(), 10550.0);
    expectRebuilt("after the retried save");
}

TEST_P(BaseFormRoad, PostingQueueRowIsWrittenWithTheDocument)
{
    ZQScriptedUi ui;
    int queuedAtCommit = -1;
    a->onCommitted = [&](ZQDocRoad& road) {
        queuedAtCommit = int(count("ZQGLPostque", QStringLiteral("DocNo = '%1' AND GLGroup = 6").arg(road.DocNo())));
    };
    // Posting at once with a routine that writes the voucher, of a document
    // that moves stock: where nothing costs its items (no costing installed,
    // no service) it is built once, in its unit, and leaves the queue there.
    a->CreateGLTransOption = 1;
    int valued = 0, posted = 0;
    CGLTLSProcess::RegisterRoutine(6, [&](CGLTLSProcess& p) {
        ++(p.m_CheckOnly ? valued : posted);
        return 1;
    });
    enter(*a, QStringLiteral("IV1"), 500);
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(queuedAtCommit, 0);
    EXPECT_EQ(valued, 0);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(a->LastPostStatus(), ZQPostStatus::Posted);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'IV1'"), 0);
    // Costed after its commit, the next is only valued in its unit, stays
    // queued at the commit, and is built once after its costing, leaving the
    // queue then.
    ZQDocumentRoad::SetStockCosting(
        [](CQDataSource& ds, const QStringList&, const QString&) { ds.Execute(QStringLiteral("DELETE FROM ProcessStock")); });
    queuedAtCommit = -1;
    enter(*a, QStringLiteral("IV3"), 500);
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    ZQDocumentRoad::SetStockCosting({});
    CGLTLSProcess::RegisterRoutine(6, {});
    EXPECT_EQ(queuedAtCommit, 1);
    EXPECT_EQ(valued, 1);
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(a->LastPostStatus(), ZQPostStatus::Posted);
    EXPECT_EQ(count("ZQGLPostque"), 0);
    // Deleted, the document leaves no queue row behind.
    a->CreateGLTransOption = 0;
    enter(*a, QStringLiteral("IV2"), 500);
    ASSERT_EQ(a->RecSave(), 1);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'IV2'"), 1);
    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV2")), 1);
    ASSERT_EQ(a->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQGLPostque"), 0);
}

TEST_P(BaseFormRoad, CommittedDocumentHandsItsItemsToTheStockCosting)
{
    ZQScriptedUi ui;
    QStringList costed;
    QString from;
    ZQDocumentRoad::SetStockCosting([&](CQDataSource& ds, const QStringList& items, const QString& date) {
        EXPECT_FALSE(ds.InUnitOfWork()) << "costing runs after the commit";
        costed = items;
        from = date;
    });
    enter(*a, QStringLiteral("IV1"), 500);
    a->lines.append({QStringLiteral("MED"), 1, 0});
    a->failLastStep = true;
    EXPECT_EQ(a->RecSave(), 0);
    EXPECT_TRUE(costed.isEmpty()) << "nothing is costed for a save that did not happen";
    a->failLastStep = false;
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    costed.sort();
    EXPECT_EQ(costed, (QStringList{"MED", "TV"}));
    EXPECT_EQ(from, "2026/05/10");
    // Moved to an earlier date, the items are costed again from the earlier one.
    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV1")), 1);
    a->Set(IDC_BF_DOCDATE, QStringLiteral("2026/04/02"));
    a->lines = {{QStringLiteral("TV"), 1, 500}};
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    costed.sort();
    EXPECT_EQ(costed, (QStringList{"MED", "TV"})) << "the item the edit dropped is costed again too";
    EXPECT_EQ(from, "2026/04/02");
    ZQDocumentRoad::SetStockCosting({});
}

TEST_P(BaseFormRoad, CancelOfADocumentChangedMeanwhileIsRefused)
{
    ZQScriptedUi ui;
    enter(*a, QStringLiteral("IV1"), 600);
    ASSERT_EQ(a->RecSave(), 1);
    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV1")), 1);
    ASSERT_EQ(b->LoadRecord(QStringLiteral("IV1")), 1);
    b->Set(IDC_BF_AMOUNT, QStringLiteral("800"));
    b->MoneyList[0].PayAmount = 800;
    ASSERT_EQ(b->RecSave(), 1);
    // The first clerk cancels what it saw; the document is no longer that one.
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_EQ(a->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV1")), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("DOC_CHANGED_ELSEWHERE"));
    EXPECT_FALSE(ui.Messages().contains(QStringLiteral("Complete")));
    EXPECT_EQ(scalar("SELECT IsCancel FROM TestEntryDoc WHERE DocNo = 'IV1'"), "0");
    EXPECT_EQ(a->Get(IDC_BF_AMOUNT).toDouble(), 800.0) << "shown again as stored";
    // Loaded again, it cancels, and everything it did is taken back once.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_EQ(a->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV1")), 1) << ui.LastMessage().toStdString();
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
    EXPECT_DOUBLE_EQ(customerBalance(), 0.0);
    expectRebuilt("after the cancel");
}

TEST_P(BaseFormRoad, SideRecordsReadTheCompanyAndUserOptions)
{
    exec("INSERT INTO ZQSale (Code, UserID) VALUES ('S07', 'ADMIN')");
    exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (7, '2027/01/01', '2027/12/31', 1)");
    // A form opened by the salesperson's user (the code is read once per user).
    a = std::make_unique<BaseFormTestForm>();
    ZQDialogOptions saved = ZQDlgOptions();
    struct Case {
        const char* name;
        int moneyOver, incomeOther;
        int balanced; // over-payment 100 and other income 50 on a net of 1,000
    };
    for (const Case c : {Case{"both options on", 1, 1, 1}, Case{"both options off", 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        ZQDlgOptions().IsMoneyOver = c.moneyOver;
        ZQDlgOptions().IsIncomePayOther = c.incomeOther;
        ZQSideContext& ctx = a->RefreshSideContext();
        EXPECT_EQ(ctx.MoneyOver, c.moneyOver == 1);
        EXPECT_EQ(ctx.IncomePayOther, c.incomeOther == 1);
        EXPECT_EQ(ctx.SaleCode, "S07");
        EXPECT_EQ(ctx.Period("2026/08/15"), 2) << "the accounting period, not the month";
        EXPECT_EQ(ctx.Period("2027/03/01"), 7);
        // Cash 1,000 plus 100 kept as over-payment, less 50 of other income.
        a->ClearMoneyLines();
        a->SumCashAmount = 950;
        a->ExcessAmount1 = 100;
        a->SumBankAmount = 200;
        a->OtherIncome = 50;
        EXPECT_EQ(a->IsPaymentBalanced(0, 1000.0), c.balanced);
    }
    ZQDlgOptions() = saved;
}

// A clerk holding a document that another deleted and a third stored again
// under the same number holds a version that is not the new one's.
TEST_P(BaseFormRoad, DocumentDeletedAndStoredAgainIsNotTakenForTheOneLoadedBefore)
{
    RoadTestWorker w(db());
    auto enterIt = [&](double amount) {
        w.data = {QStringLiteral("IV7"), QStringLiteral("2026/05/10"), QStringLiteral("C001"), QString::number(amount),
                  {{QStringLiteral("TV"), 1, amount}}, {}, QString()};
        _MONEYREC_LIST transfer;
        transfer.PaymentType = 3;
        transfer.RefNo = QStringLiteral("BK1");
        transfer.PayAmount = amount;
        w.money.MoneyList = {transfer};
    };
    enterIt(100);
    ASSERT_TRUE(w.Save().ok());
    const int loaded = scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'IV7'").toInt();
    ASSERT_TRUE(w.Delete(QStringLiteral("IV7"), loaded).ok());
    enterIt(300);
    ASSERT_TRUE(w.Save().ok());
    // The first clerk saves what it loaded of the deleted one.
    enterIt(150);
    const ZQRoadResult stale = w.Save(QStringLiteral("IV7"), loaded);
    EXPECT_EQ(stale.outcome, ZQRoadResult::Stale);
    EXPECT_DOUBLE_EQ(num("SELECT Amount FROM TestEntryDoc WHERE DocNo = 'IV7'"), 300.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV7'"), 1);
    EXPECT_DOUBLE_EQ(bank(), 10300.0);
    expectRebuilt("after the stale save");
}

// The company's own document headers keep the version the road checks: an
// edit of a version that is no longer stored is refused on each of them.
TEST_P(BaseFormRoad, EveryDocumentHeaderRefusesAnEditOfAVersionNoLongerStored)
{
    ZQSideContext ctx;
    ctx.ds = &db();
    for (const char* header : kCompanyHeaders) {
        SCOPED_TRACE(header);
        const QString h = QString::fromLatin1(header);
        ASSERT_TRUE(db().Dialect().ColumnExists(db(), h, ZQDocumentRoad::VersionColumn()));
        const ZQDocumentDecl decl(h);
        DateOnly hooks;
        ZQDocumentSides sides;
        sides.ctx = &ctx;
        ZQDocumentRoad road(decl, sides, hooks);
        ZQDocValues v;
        v.docNo = QStringLiteral("V1");
        v.docDate = hooks.date = QStringLiteral("2026/05/10");
        ASSERT_EQ(road.Save(QString(), -1, v).outcome, ZQRoadResult::Done);
        const int loaded = scalar(QStringLiteral("SELECT RowVersion FROM %1 WHERE DocNo = 'V1'").arg(h)).toInt();
        // Two clerks loaded that version; the first one's edit raises it.
        hooks.date = QStringLiteral("2026/05/11");
        ASSERT_EQ(road.Save(QStringLiteral("V1"), loaded, v).outcome, ZQRoadResult::Done);
        hooks.date = QStringLiteral("2026/05/12");
        const ZQRoadResult second = road.Save(QStringLiteral("V1"), loaded, v);
        EXPECT_EQ(second.outcome, ZQRoadResult::Stale);
        EXPECT_EQ(second.message, ZQRes("DOC_CHANGED_ELSEWHERE"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = 'V1'").arg(h)), "2026/05/11");
        EXPECT_EQ(road.Delete(QStringLiteral("V1"), loaded, v).outcome, ZQRoadResult::Stale);
        EXPECT_EQ(count(h, "DocNo = 'V1'"), 1);
    }
}

// Once its period is closed, a document posted there stays as it is: moved
// into an open period, deleted or cancelled, it is refused and nothing moves.
TEST_P(BaseFormRoad, ADocumentOfAClosedPeriodStaysWhereItIs)
{
    ZQScriptedUi ui;
    a->CreateGLTransOption = 1;
    CGLTLSProcess::RegisterRoutine(6, [](CGLTLSProcess&) { return 1; });
    enter(*a, QStringLiteral("IV1"), 500);
    ASSERT_EQ(a->RecSave(), 1) << ui.LastMessage().toStdString();
    CGLTLSProcess::RegisterRoutine(6, {});
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 1");
    const double bankBefore = bank();
    const QString refused = ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"));

    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV1")), 1);
    a->Set(IDC_BF_DOCDATE, QStringLiteral("2026/08/10"));
    EXPECT_EQ(a->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), refused);
    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV1")), 1);
    EXPECT_EQ(a->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), refused);
    ASSERT_EQ(a->LoadRecord(QStringLiteral("IV1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_EQ(a->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV1")), 0);
    EXPECT_EQ(ui.LastMessage(), refused);
    EXPECT_EQ(scalar("SELECT DocDate || ' ' || COALESCE(IsCancel, 0) FROM TestEntryDoc WHERE DocNo = 'IV1'"), "2026/05/10 0");
    EXPECT_DOUBLE_EQ(bank(), bankBefore);
    expectRebuilt("a closed period's document left alone");

    // The company's own documents take the same road.
    ZQSideContext ctx;
    ctx.ds = &db();
    for (const char* header : kCompanyHeaders) {
        SCOPED_TRACE(header);
        const QString h = QString::fromLatin1(header);
        const ZQDocumentDecl decl(h);
        DateOnly hooks;
        ZQDocumentSides sides;
        sides.ctx = &ctx;
        ZQDocumentRoad road(decl, sides, hooks);
        ZQDocValues v;
        v.docNo = QStringLiteral("V1");
        v.docDate = hooks.date = QStringLiteral("2026/09/10");
        ASSERT_EQ(road.Save(QString(), -1, v).outcome, ZQRoadResult::Done);
        exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 2");
        v.docDate = hooks.date = QStringLiteral("2027/01/05");
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (3, '2027/01/01', '2027/06/30', 1)");
        for (const ZQRoadResult& r : {road.Save(QStringLiteral("V1"), -1, v), road.Delete(QStringLiteral("V1"), -1, v),
                                      road.Cancel(QStringLiteral("V1"), -1, v)}) {
            EXPECT_EQ(r.outcome, ZQRoadResult::Refused);
            EXPECT_EQ(r.message, refused);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = 'V1'").arg(h)), "2026/09/10");
        exec("DELETE FROM ZQPeriod WHERE PeriodNo = 3");
        exec("UPDATE ZQPeriod SET Status = 1 WHERE PeriodNo = 2");
    }
}

ZQ_INSTANTIATE_DB_TEST(BaseFormRoad);

} // namespace
