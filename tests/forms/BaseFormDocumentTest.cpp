// The entry-form base driven as a user drives a document form: fields set,
// side records filled as their dialogs leave them, then the framework's save,
// delete and cancel; afterwards the rows, the balances and the messages.
// The test document (RoadTestDocument.h) declares itself to the base and runs
// on its document road: header and lines, output tax, withholding tax, a
// deposit used, money lines with a cheque, serial numbers, lots and a
// hand-keyed voucher, saved, deleted and cancelled as a real form does it.

#include "RoadTestDocument.h"
#include "ZQTexts.h"

namespace {

class BaseFormDocument : public RoadTestDb {
protected:
    void SetUp() override
    {
        RoadTestDb::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function and control comes
        // back here, so without this check the code below would go on to use a database that may
        // not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The source and the mode switches come first and the form last, so that the form is built
        // and InitialUpdate runs with both already in place.
        ZQSetCompanyDataSource(&db());
        ZQApp().IsSerialMode = 1;
        ZQApp().IsLotMode = 1;
        // The application object outlives the test. Each switch turned on here is put back to 0 in
        // TearDown, so a switch added here needs its line there too.
        ZQApp().ZQOption[14] = 1;
        ZQApp().ZQOption[8] = 1;
        // The save test finds this code again in CreatorCode and the cancel test finds it in
        // CancelCode.
        ZQApp().UserCode = QStringLiteral("ADMIN");
        form = std::make_unique<BaseFormTestForm>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the data source is taken away, so that nothing it does while
        // closing runs without a database.
        form.reset();
        ZQApp().IsSerialMode = 0;
        ZQApp().IsLotMode = 0;
        ZQApp().ZQOption[14] = 0;
        ZQApp().ZQOption[8] = 0;
        ZQSetCompanyDataSource(nullptr);
        RoadTestDb::TearDown();
    }

    // What a clerk enters: the header, two goods lines, and what the tax, withholding
    // tax, deposit, money, serial, lot and GL dialogs leave in the form's lists.
    void enterDocument(const QString& no, const QString& date = QStringLiteral("2026/05/10"))
    {
        BaseFormTestForm& f = *form;
        f.Set(IDC_BF_DOCNO, no);
        f.Set(IDC_BF_DOCDATE, date);
        f.Set(IDC_BF_CUSTOMER, QStringLiteral("C001"));
        // Keyed with its thousands comma, as on screen. The voucher and the customer's balance are
        // later expected to hold 1070.
        f.Set(IDC_BF_AMOUNT, QStringLiteral("1,070.00"));
        f.lines = {{QStringLiteral("TV"), 2, 800}, {QStringLiteral("MED"), 4, 200}};
        // One tab-separated text for each goods line, in the same order as the lines above.
        f.lineLocations = {QStringLiteral("TV\tWH1\tS1"), QStringLiteral("MED\tWH1\tS1")};
        f.TaxList = {_MULTITAX_LIST(QStringLiteral("TX-1"), date, QString(), QStringLiteral("sale"), 7, 1000, 70,
                                    QStringLiteral("V7"), 0, 0, -1, 0)};
        // The totals beside the lists are set by hand, as nothing in this helper adds them up.
        // Whoever changes a list entry must change its total as well: 7 percent of 1000 is the 70
        // here, and 3 percent of 1000 the 30 of SumOfWTax.
        f.TaxAmount = 70;
        f.BeforeTaxAmount = 1000;
        f.WTaxList = {_WTAX_LIST(QStringLiteral("service"), 1000, 3, 30, QStringLiteral("W3"), -1, date, QStringLiteral("B1"))};
        f.SumOfWTax = 30;
        // Of the deposit of 1000 this document uses 300, which is why the tests expect deposit()
        // to fall to 700 on save and to return to 1000 on delete or cancel.
        f.DepositList = {_DEPOSIT_LIST(QStringLiteral("DP1"), QStringLiteral("used"), 1000, 300, 0, 300, 1, 1, 0, 0, 0,
                                       -1, QStringLiteral("R-1"))};
        f.SumOfDeposit1 = 300;
        // This line moves the bank balance, from 10000 to 10240. The cheque below does not: it
        // gets a row in the cheque register instead, so its 500 must not turn up in bank().
        _MONEYREC_LIST cash;
        cash.PaymentType = 3;
        cash.RefNo = QStringLiteral("BK1");
        cash.PayAmount = 240;
        _MONEYREC_LIST chq;
        chq.PaymentType = 2;
        chq.RefNo = QStringLiteral("CHQ-1");
        chq.BankCode = QStringLiteral("BBL");
        chq.RefDate = QStringLiteral("2026/06/30");
        chq.PayAmount = 500;
        f.MoneyList = {cash, chq};
        f.SumBankAmount = 240;
        f.SumChqAmount = 500;
        // Two serials for the TV line, which has 2 as its first figure. The control numbers U1 and
        // U2 are what the serial master is looked up by.
        f.SerialList = {_SERIAL_NUMBER_LIST(QStringLiteral("TV"), QStringLiteral("U1"), QString(), QString(), QString(),
                                            QString(), QString(), QString(), 0, 0, 0, 0, -1, 0, QStringLiteral("SN1")),
                        _SERIAL_NUMBER_LIST(QStringLiteral("TV"), QStringLiteral("U2"), QString(), QString(), QString(),
                                            QString(), QString(), QString(), 0, 0, 0, 0, -1, 0, QStringLiteral("SN2"))};
        // The lists above are replaced whole, but a lot line is added to what is there. Without
        // the clear, a second document entered on the same form could carry the lots of the first.
        f.LotList.clear();
        f.RefreshSideContext();
        // The lot text packs its fields with tabs. A failing ASSERT leaves this helper alone and
        // not the calling test, which then goes on with a document that has no voucher lines and
        // is reported as failed all the same.
        ASSERT_EQ(f.Lots.AddLotLine(QStringLiteral("MED"), QStringLiteral("WH1"), QStringLiteral("S1"),
                                    QStringLiteral("L1\t2027/01/01\tfirst\t-1"), 4, QStringLiteral("BOX"), 200, 1),
                  1);
        f.GLFormat = QStringLiteral("SI");
        // Marks the three lines below as the voucher itself. With 1 the save stores them and
        // queues no posting; the queue test sets it to 0 and empties GLList to get the other road.
        f.IsManualKey = 1;
        f.GLList.clear();
        // The voucher balances: 1070 debit against 1000 + 70 credit. Its debit side is the 1070
        // that the tests look for in the period balances.
        f.AddGLLine(QStringLiteral("1100"), QString(), QString(), QString(), QString(), 1070, 0, -1, QString());
        f.AddGLLine(QStringLiteral("4100"), QString(), QString(), QString(), QString(), 0, 1000, -1, QString());
        f.AddGLLine(QStringLiteral("2150"), QString(), QString(), QString(), QString(), 0, 70, -1, QString());
    }

    // Side rows stored under a number, table by table.
    struct Side {
        long header, lines, tax, wtax, deposit, money, cheques, serials, lots, voucher, voucherLines;
    };
    // The number is set between quotes in the SQL text as it stands, so it must not hold a quote
    // itself.
    Side side(const QString& no)
    {
        return {count("TestEntryDoc", "DocNo = '" + no + "'"),
                count("TestEntryDocSub", "DocNo = '" + no + "'"),
                count("ZQOutputTax", "DocNo = '" + no + "'"),
                count("ZQARWTaxList", "DocNo = '" + no + "'"),
                count("ZQARDepositUse", "DocNo = '" + no + "'"),
                count("ZQRecMoney", "DocNo = '" + no + "'"),
                count("ZQChqIn", "DocNo = '" + no + "'"),
                count("ZQSerialTrans", "DocNo = '" + no + "'"),
                count("ZQLotMaster", "DocNo = '" + no + "'"),
                count("ZQTrans", "DocNo = '" + no + "'"),
                count("ZQTransSub", "DocNo = '" + no + "'")};
    }
    // Uses EXPECT throughout, so one run shows all the tables that differ and not just the first.
    // The trace adds the document number, which matters where a test checks an old and a new
    // number in turn.
    void expectSide(const QString& no, const Side& want)
    {
        SCOPED_TRACE(no.toStdString());
        const Side got = side(no);
        EXPECT_EQ(got.header, want.header);
        EXPECT_EQ(got.lines, want.lines);
        EXPECT_EQ(got.tax, want.tax);
        EXPECT_EQ(got.wtax, want.wtax);
        EXPECT_EQ(got.deposit, want.deposit);
        EXPECT_EQ(got.money, want.money);
        EXPECT_EQ(got.cheques, want.cheques);
        EXPECT_EQ(got.serials, want.serials);
        EXPECT_EQ(got.lots, want.lots);
        EXPECT_EQ(got.voucher, want.voucher);
        EXPECT_EQ(got.voucherLines, want.voucherLines);
    }
    // CheckBalances puts the differences it finds into diffs, which are printed on failure. The
    // text in when tells which step of the test broke the balances.
    void expectBalancesRebuilt(const char* when)
    {
        SCOPED_TRACE(when);
        CGLAutoProcess checker(&db());
        QStringList diffs;
        EXPECT_TRUE(checker.CheckBalances(&diffs)) << diffs.join("; ").toStdString();
    }
    // Gives back the result of RecSave: 1 when the document was stored, 0 when the save failed and
    // was undone.
    int save()
    {
        const int r = form->RecSave();
        return r;
    }

    std::unique_ptr<BaseFormTestForm> form;
    // What enterDocument leaves once saved, in the order of Side: one header, two goods lines, one
    // tax, one withholding tax and one deposit row, two money rows of which one also makes a
    // cheque row, two serials, one lot, and one voucher of three lines.
    const Side full{1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 3};
    const Side none{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// One document taken through its whole life. The save is checked table by table, the stored rows
// are read back into the form, and the delete must bring rows and balances to where they began.
TEST_P(BaseFormDocument, SaveWritesEverySideRecordAndDeleteUndoesThem)
{
    ZQScriptedUi ui;
    enterDocument(QStringLiteral("IV1"));
    ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
    expectSide(QStringLiteral("IV1"), full);
    // 10000 + 240 from the bank line. A figure of 10740 would mean that the cheque had been taken
    // for money in the bank.
    EXPECT_DOUBLE_EQ(bank(), 10240.0);
    EXPECT_DOUBLE_EQ(deposit(), 700.0);
    EXPECT_EQ(scalar("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = 'U1'"), "0");
    EXPECT_EQ(scalar("SELECT IsManualKey FROM ZQTrans WHERE DocNo = 'IV1'"), "1");
    // The voucher header carries one side of the voucher, 1070, and not debit and credit added
    // together.
    EXPECT_DOUBLE_EQ(num("SELECT Amount FROM ZQTrans WHERE DocNo = 'IV1'"), 1070.0);
    EXPECT_EQ(count("ZQGLPostque"), 0) << "hand-keyed lines are not posted again";
    expectBalancesRebuilt("after save");
    // The road's own part: the header stamped and versioned, the customer's
    // balance, the stock queue and document log, the user log book.
    EXPECT_GT(scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'IV1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT IsCompleteSave FROM TestEntryDoc WHERE DocNo = 'IV1'"), "1");
    EXPECT_EQ(scalar("SELECT CreatorCode FROM TestEntryDoc WHERE DocNo = 'IV1'"), "ADMIN");
    EXPECT_DOUBLE_EQ(customerBalance(), 1070.0);
    // One queue row for each of the two goods lines. The save writes them with ProcessCase 1, the
    // delete further down adds two with ProcessCase 3.
    EXPECT_EQ(count("ProcessStock", "ProcessType = 11 AND ProcessCase = 1"), 2);
    EXPECT_EQ(count("doctrans", "docno = 'IV1' AND docmode = 1"), 1);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'IV1' AND ActionType = 0 AND LineCount = 2"), 1);
    expectRebuilt("after save");
    // The document date in May 2026 falls in period 1 of the test's fiscal periods; the
    // renumbering test moves to August and finds its voucher in period 2.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE PeriodNo = 1"), 1070.0);
    // The form is empty again, ready for the next document.
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_TRUE(form->TaxList.isEmpty() && form->MoneyList.isEmpty() && form->GLList.isEmpty());

    // Loaded again, the lists come back from the stored rows.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("IV1")), 1);
    EXPECT_EQ(form->TaxList.size(), 1);
    EXPECT_EQ(form->WTaxList.size(), 1);
    EXPECT_EQ(form->DepositList.size(), 1);
    EXPECT_EQ(form->MoneyList.size(), 2);
    EXPECT_EQ(form->SerialList.size(), 2);
    EXPECT_EQ(form->LotList.size(), 1);
    EXPECT_EQ(form->GLList.size(), 3);
    // The flag must come back with the lines. If it were lost, saving the loaded document again
    // would treat its hand-keyed voucher as one to be posted.
    EXPECT_EQ(form->IsManualKey, 1);

    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    expectSide(QStringLiteral("IV1"), none);
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
    EXPECT_DOUBLE_EQ(deposit(), 1000.0);
    // The balance rows are gone altogether, not left behind with zero amounts.
    EXPECT_EQ(count("ZQPeriodBalance"), 0);
    expectBalancesRebuilt("after delete");
    EXPECT_DOUBLE_EQ(customerBalance(), 0.0);
    EXPECT_EQ(count("ProcessStock", "ProcessType = 11 AND ProcessCase = 3"), 2);
    // The log book outlives the document: the delete adds its own entry under the number whose
    // rows have just been removed.
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'IV1' AND ActionType = 3"), 1);
    expectRebuilt("after delete");
    // The scripted user interface has been listening since before the first save, so this covers
    // save, load and delete: none of them showed a message when all went well.
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
}

// A save is all or nothing. The last step is made to fail once for a new document and once for an
// edited one, and rows, balances and amounts must be the same as just before the attempt.
TEST_P(BaseFormDocument, FailureInTheLastStepLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool edit;
    };
    for (const Case c : {Case{"new document", false}, Case{"edited document", true}}) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // Each pass starts with no headers, so that the sum of Amount below belongs to IV2 alone.
        exec("DELETE FROM TestEntryDoc");
        if (c.edit) {
            enterDocument(QStringLiteral("IV2"));
            ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
            // The first save emptied the form. Loading the document turns the next save into an
            // edit, which has old effects to take back before the new ones are written.
            ASSERT_EQ(form->LoadRecord(QStringLiteral("IV2")), 1);
            // The edit changes amounts and not the number of rows. A half-kept edit could pass the
            // row counts of expectSide, but it would show in the amounts compared below.
            form->Set(IDC_BF_AMOUNT, QStringLiteral("2,000.00"));
            form->MoneyList[0].PayAmount = 900;
        } else {
            enterDocument(QStringLiteral("IV2"));
        }
        // Taken just before the failing save: zeros for the new document, the full set for the
        // edited one. One list of checks can thus serve both cases.
        const Side before = side(QStringLiteral("IV2"));
        const double bankBefore = bank(), depositBefore = deposit();
        // SUM over no rows is NULL, as in the new-document case; COALESCE turns it into 0 so that
        // the texts before and after can be compared.
        const QString amountBefore = scalar("SELECT COALESCE(SUM(Amount), 0) FROM TestEntryDoc");
        const long balanceRows = count("ZQPeriodBalance");
        form->failLastStep = true;
        EXPECT_EQ(save(), 0);
        // Switched off at once, before any check, so that the clean-up and the next pass run with
        // a working last step.
        form->failLastStep = false;
        expectSide(QStringLiteral("IV2"), before);
        EXPECT_DOUBLE_EQ(bank(), bankBefore);
        EXPECT_DOUBLE_EQ(deposit(), depositBefore);
        EXPECT_EQ(scalar("SELECT COALESCE(SUM(Amount), 0) FROM TestEntryDoc"), amountBefore);
        EXPECT_EQ(count("ZQPeriodBalance"), balanceRows);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
        expectBalancesRebuilt(c.name);
        if (c.edit) {
            // Clean up for the next case through the form itself.
            ASSERT_EQ(form->LoadRecord(QStringLiteral("IV2")), 1);
            // The delete takes back the effects of the first, successful save, so that the bank is
            // at 10000 again for the check after the loop.
            ASSERT_EQ(form->RecDelete(), 1);
        }
        // A failed save is not followed by the emptying that a good one brings, so the form is
        // cleared and set to a new record by hand.
        form->OnClearData();
        form->SetNewRecord(1);
    }
    expectSide(QStringLiteral("IV2"), none);
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
}

// Saving a loaded document under another number must take back what the old number did and apply
// the new one once, leaving no row under the old number.
TEST_P(BaseFormDocument, ResaveUnderANewNumberMovesEverySideRecord)
{
    ZQScriptedUi ui;
    enterDocument(QStringLiteral("IV3"));
    ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("IV3")), 1);
    const int loaded = form->LoadedVersion();
    form->Set(IDC_BF_DOCNO, QStringLiteral("IV3-B"));
    // A date in another period, so that the voucher has to leave the balances of period 1 and
    // enter those of period 2, along with the change of number.
    form->Set(IDC_BF_DOCDATE, QStringLiteral("2026/08/01"));
    ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
    expectSide(QStringLiteral("IV3"), none);
    expectSide(QStringLiteral("IV3-B"), full);
    EXPECT_DOUBLE_EQ(bank(), 10240.0) << "the money was taken back once and applied once";
    // Counted twice, the deposit would stand at 400 and the customer below at 2140; the bank above
    // would read 10480.
    EXPECT_DOUBLE_EQ(deposit(), 700.0);
    EXPECT_DOUBLE_EQ(customerBalance(), 1070.0);
    // The version goes on from the loaded row. The renumbered document is the same record edited
    // once more, not a new one that starts counting again.
    EXPECT_EQ(scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'IV3-B'").toInt(), loaded + 1);
    expectRebuilt("after renumbering");
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 1"), 0) << "the voucher left the first period";
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE PeriodNo = 2"), 1070.0);
    expectBalancesRebuilt("after edit");
}

// Three attempts on one document: an undo that fails, an answer that is not yes, and a real
// cancel. The first two must leave it open, since the third can only succeed on a document not yet
// cancelled.
TEST_P(BaseFormDocument, CancelStampsAndUndoesInOneUnit)
{
    ZQScriptedUi ui;
    enterDocument(QStringLiteral("IV4"));
    ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("IV4")), 1);

    // A cancel whose undo fails changes nothing, and "Complete" is not shown.
    form->failCancel = true;
    // The answer is yes, so the attempt gets past the question and fails in the undo. The stamp
    // must be rolled back with it, hence IsCancel is still 0.
    ui.AnswerText(QStringLiteral("yes"));
    EXPECT_EQ(form->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV4")), 0);
    EXPECT_EQ(scalar("SELECT IsCancel FROM TestEntryDoc WHERE DocNo = 'IV4'"), "0");
    EXPECT_DOUBLE_EQ(bank(), 10240.0);
    EXPECT_FALSE(ui.Messages().contains(QStringLiteral("Complete")));
    form->failCancel = false;

    // Anything but YES keeps the document.
    ui.AnswerText(QStringLiteral("no"));
    EXPECT_EQ(form->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV4")), 0);
    EXPECT_EQ(scalar("SELECT IsCancel FROM TestEntryDoc WHERE DocNo = 'IV4'"), "0");

    // Mixed case is accepted here, so the answer need not be typed in capitals.
    ui.AnswerText(QStringLiteral("Yes"));
    ASSERT_EQ(form->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV4")), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("COMPLETE_DONE")));
    EXPECT_EQ(scalar("SELECT IsCancel FROM TestEntryDoc WHERE DocNo = 'IV4'"), "1");
    EXPECT_EQ(scalar("SELECT CancelCode FROM TestEntryDoc WHERE DocNo = 'IV4'"), "ADMIN");
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
    EXPECT_DOUBLE_EQ(deposit(), 1000.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'IV4'"), 0);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'IV4'"), 0);
    // A cancel differs from a delete: money, deposit and voucher lines go, while the tax row stays
    // with its amount at 0 and the voucher header stays with a cancel stamp.
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'IV4'"), 1) << "a cancelled tax line keeps its number";
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = 'IV4'"), 0.0);
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'IV4'"), "1");
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'IV4'"), 0);
    expectBalancesRebuilt("after cancel");
    EXPECT_DOUBLE_EQ(customerBalance(), 0.0);
    EXPECT_EQ(scalar("SELECT IsCancel FROM TestEntryDocSub WHERE DocNo = 'IV4' AND LineNumber = 0"), "1");
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 500.0)
        << "a cancel keeps the cheque it registered, its whole amount unused again";
    expectRebuilt("after cancel");
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_TRUE(form->TaxList.isEmpty());
    EXPECT_EQ(form->DocStatusLabel()->text(), QStringLiteral("N"));

    // A cancelled document cannot be cancelled again.
    EXPECT_EQ(form->CancelDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV4")), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_CANNOT_CANCEL")));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

TEST_P(BaseFormDocument, QueuedPostingAfterTheCommitAndConfirmAndPrintCount)
{
    ZQScriptedUi ui;
    enterDocument(QStringLiteral("IV5"));
    // Without the manual flag and with no lines, the voucher is left to posting, and the save puts
    // the document in the posting queue.
    form->IsManualKey = 0;
    form->GLList.clear();
    // Saved twice, first as a new document and then as an edited one. The queue must still hold a
    // single row for IV5 afterwards.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(save(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(form->LastPostStatus(), ZQPostStatus::Queued);
        ASSERT_EQ(form->LoadRecord(QStringLiteral("IV5")), 1);
        // Set again after the load, which fills the form from the stored record, so that the
        // second save takes the same road as the first.
        form->IsManualKey = 0;
    }
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'IV5' AND Source = 6 AND GLGroup = 6"), 1);
    // A queued document has no voucher yet; the save leaves that to whoever works through the
    // queue.
    EXPECT_EQ(count("ZQTrans"), 0);

    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_EQ(form->ConfirmDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV5")), 1);
    EXPECT_EQ(scalar("SELECT IsConfirm FROM TestEntryDoc WHERE DocNo = 'IV5'"), "1");
    EXPECT_TRUE(form->IsNewRecord());
    // The one scripted answer was used up by the first call. This second confirm is turned down
    // because the document is already confirmed.
    EXPECT_EQ(form->ConfirmDocument(QStringLiteral("TestEntryDoc"), QStringLiteral("IV5")), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_CANNOT_CONFIRM")));

    // IV9 lies outside the range IV5 to IV7 printed below and must stay at 0. IV5 is in both
    // ranges and ends at 1 + 1 = 2, IV7 only in the second and ends at 1.
    exec("INSERT INTO TestEntryDoc (DocNo) VALUES ('IV6'), ('IV7'), ('IV9')");
    EXPECT_TRUE(form->IncPrintCount(QStringLiteral("IV5"), QStringLiteral("IV5"), QStringLiteral("TestEntryDoc")));
    EXPECT_TRUE(form->IncPrintCount(QStringLiteral("IV5"), QStringLiteral("IV7"), QStringLiteral("TestEntryDoc"), QStringLiteral("DocNo")));
    EXPECT_EQ(scalar("SELECT PrintCount FROM TestEntryDoc WHERE DocNo = 'IV5'"), "2");
    EXPECT_EQ(scalar("SELECT PrintCount FROM TestEntryDoc WHERE DocNo = 'IV7'"), "1");
    EXPECT_EQ(scalar("SELECT PrintCount FROM TestEntryDoc WHERE DocNo = 'IV9'"), "0");
    // A table argument that is more than a plain name is refused with false.
    EXPECT_FALSE(form->IncPrintCount(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("TestEntryDoc; DROP")));
}

// A stamp of -1 in GLStartPosting is not a finished posting. Posting_GL must put the document in
// the queue and say so in LastPostStatus, even though its return value is 1.
TEST_P(BaseFormDocument, NegativeProcessingStampIsQueuedNotReportedPosted)
{
    ZQScriptedUi ui;
    ensure(QStringLiteral("zqarinvoice"), {"DocNo TEXT", "GLStartPosting INTEGER DEFAULT 0"});
    exec("INSERT INTO zqarinvoice (DocNo, GLStartPosting) VALUES ('IV8', -1)");
    // Replaces the pause between looks at the posting stamp with nothing, so that the test need
    // not sit through the wait.
    CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    ZQApp().InventoryMethod = 1;
    form->CreateGLTransOption = 1;
    form->GLProcess.m_DocNo = QStringLiteral("IV8");
    form->GLProcess.m_DocDate = QStringLiteral("2026/05/10");
    form->GLProcess.m_Source = 6;
    form->GLProcess.m_GLGroup = 6;
    EXPECT_EQ(form->Posting_GL(), 1);
    EXPECT_EQ(form->LastPostStatus(), ZQPostStatus::Queued);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'IV8'"), 1);
    // TearDown does not reset this one. The checks above are EXPECT and not ASSERT, so this line
    // is reached even when one of them fails.
    ZQApp().InventoryMethod = 0;
    // A source without a document table is neither posted nor queued.
    form->GLProcess.m_DocNo = QStringLiteral("X1");
    form->GLProcess.m_Source = 26;
    EXPECT_EQ(form->Posting_GL(), 0);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'X1'"), 0);
}

// The TEST_P bodies above are only patterns; this line makes them run, once for each database
// parameter.
ZQ_INSTANTIATE_DB_TEST(BaseFormDocument);

} // namespace
