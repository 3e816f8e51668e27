// A special advance as a buyer pays it and the supplier gives part of it
// back: the supplier's total of advances, the advance's open balance and
// both vouchers after each step; a return beyond what is open and the change
// of an advance already used are refused; deleting the return opens the
// advance again.

#include "CPOFrmEarnestAdvance.h"
#include "CPOFrmEarnestAdvanceReturn.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

namespace {

// Two live forms, one for the advance and one for its return, work on the same database, and the
// tests judge them by what they leave in the tables rather than by their own fields. The key
// helpers fill a form, the test calls RecSave, and the small readers turn the stored rows into
// short texts or numbers to compare. Both forms stay open through a test, so a form must load its
// record again before it acts on a row that the other has changed since.
class SupplierAdvanceTest : public PurchaseFixture {
protected:
    using A = CPOFrmEarnestSpecail;
    using R = CPOFrmEarnestSpecailReturn;

    void SetUp() override
    {
        // The base can skip or fail without leaving this function, so the check that follows has
        // to return by itself. The two form pointers are then still null.
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().AmountPoint = 2;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1110', 'Cash', 0), ('1150', 'Advances paid', 0)");
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('PV', 'Payments')");
        // Paid: advances on the debit side, cash on the credit side; returned the other way round.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
             " ('AV01', 'Advance', 42, 'PV', 'Advance paid', 1), ('AR01', 'Advance back', 43, 'PV', 'Advance back', 1)");
        // IsDebit works against its name here: 0 puts the amount in the debit column and 1 in the
        // credit column. AV01 has 1150 with 0, and an advance of 1000 is expected as "PV 1150
        // 1000/0".
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('AV01', 1, '1150', 0, 1), ('AV01', 2, '1110', 1, 2), ('AR01', 1, '1110', 0, 2), ('AR01', 2, '1150', 1, 1)");
        // The tests compare the supplier's total with absolute amounts such as 1000 and 600, so it
        // has to start from zero.
        exec("UPDATE ZQAP SET EarnestAmount = 0, ChqOnHand = 0");
        advance = std::make_unique<A>();
        advance->InitialUpdate();
        advance->CreateGLTransOption = 1;
        giveBack = std::make_unique<R>();
        giveBack->InitialUpdate();
        giveBack->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp; reset() on a null pointer does nothing. The
        // forms go first, in the reverse order of SetUp, where the base came before them.
        advance.reset();
        giveBack.reset();
        PurchaseFixture::TearDown();
    }
    // Replaces the payment rows instead of adding one, so that a loaded return raised from 400 to
    // 1000 holds a single row of 1000. The row and SumCashAmount must carry the same amount as the
    // one typed in the form.
    static void paidInCash(CMyEspeciallyFormView& f, double amount)
    {
        f.MoneyList.clear();
        f.MoneyList.append(_MONEYREC_LIST());
        f.MoneyList.last().PaymentType = 0;
        f.MoneyList.last().PayAmount = amount;
        f.SumCashAmount = amount;
    }
    void keyAdvance(const QString& no, const char* amount)
    {
        advance->OnRecNew();
        advance->SetDlgItemText(A::IDC_DOCNO, no);
        // The year is of the Buddhist era: 2569 is 2026.
        advance->Field(A::IDC_DOCDATE)->SetData(QStringLiteral("02/03/2569"));
        typeInto(advance->Field(A::IDC_APCODE), "S1");
        typeInto(advance->Field(A::IDC_AMOUNT), amount);
        paidInCash(*advance, QString::fromLatin1(amount).toDouble());
    }
    // No supplier is keyed: typing the advance number brings it in, so that field comes before the
    // amount. An unknown number leaves the return without a supplier.
    void keyReturn(const QString& no, const QString& advanceNo, const char* amount)
    {
        giveBack->OnRecNew();
        giveBack->SetDlgItemText(R::IDC_DOCNO, no);
        giveBack->Field(R::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        typeInto(giveBack->Field(R::IDC_ADVANCE), advanceNo);
        typeInto(giveBack->Field(R::IDC_AMOUNT), amount);
        paidInCash(*giveBack, QString::fromLatin1(amount).toDouble());
    }
    static void typeInto(CBMergeEdit* f, const QString& text) { ZQFormDriver::TypeField(f, text); }
    double supplierAdvances() { return num("SELECT EarnestAmount FROM ZQAP WHERE Code = 'S1'"); }
    // Joins the open balance and IsConfirm, as in "600.00/1". The flag turns 1 once a return has
    // drawn on the advance, stays 1 when the balance reaches 0.00, and is 0 again after that
    // return is deleted.
    QString advanceState(const char* no)
    {
        return MoneyType(num("SELECT BillBalance FROM ZQAPDepositSpecial WHERE DocNo = ?", {no}), 2) + QLatin1Char('/')
            + scalar("SELECT IsConfirm FROM ZQAPDepositSpecial WHERE DocNo = ?", {no});
    }
    // One text for each posted line, in line order: book, account, debit/credit. The source is the
    // FormatGroup of the posting format, 42 for an advance and 43 for a return.
    QStringList voucher(const QString& no, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        // A failed read gives a one-line list, not an empty one, so it cannot pass for a deleted
        // voucher where isEmpty() is expected.
        if (!rs.Open(QStringLiteral("SELECT BookCode, AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                    " ORDER BY LineNumber"),
                     {no, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed())
                       .arg(rs.GetFieldValueDouble(3, 2))
                       .arg(rs.GetFieldValueDouble(4, 2));
        return out;
    }
    void expectLedgerSound(const char* when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }

    std::unique_ptr<A> advance;
    std::unique_ptr<R> giveBack;
};

TEST_P(SupplierAdvanceTest, AdvancePaidPartlyReturnedWithItsVouchers)
{
    ZQScriptedUi ui;
    keyAdvance("AV001", "1000");
    EXPECT_EQ(advance->GetDlgItemText(A::IDC_APNAME), "Supplier One");
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    EXPECT_EQ(advanceState("AV001"), "1,000.00/0");
    EXPECT_DOUBLE_EQ(supplierAdvances(), 1000);
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'AV001' AND SaveFrom = 8 AND PayAmount = 1000"), 1);
    EXPECT_EQ(voucher("AV001", 42), QStringList({"PV 1150 1000/0", "PV 1110 0/1000"}));
    expectLedgerSound("paid");

    // 400 back in cash.
    keyReturn("AR001", "AV001", "400");
    EXPECT_EQ(giveBack->GetDlgItemText(R::IDC_APCODE), "S1") << "the supplier comes from the advance";
    ASSERT_EQ(giveBack->RecSave(), 1) << told(ui);
    EXPECT_EQ(advanceState("AV001"), "600.00/1");
    EXPECT_DOUBLE_EQ(supplierAdvances(), 600);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'AR001' AND SaveFrom = 9 AND PayAmount = 400"), 1);
    EXPECT_EQ(voucher("AR001", 43), QStringList({"PV 1110 400/0", "PV 1150 0/400"}));
    // The return row keeps the balance left after it: 1000 - 400 = 600.
    EXPECT_DOUBLE_EQ(num("SELECT EarnestBalance FROM ZQAPReturnDepSpecial WHERE DocNo = 'AR001'"), 600);

    // A used advance is neither changed nor deleted.
    ASSERT_EQ(advance->LoadRecord("AV001"), 1);
    ui.Clear();
    EXPECT_EQ(advance->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCONFIRM"));
    EXPECT_EQ(advance->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM"));

    // More than is still open is not taken back, on a new return nor by raising this one.
    struct Case {
        const char* name;
        const char* returnNo;
        const char* amount;
        const char* state; // the advance after the try
    };
    // A return being edited may take what is open plus its own stored amount: 600 + 400 = 1000, so
    // 1001 is refused and 1000 passes. A new return has only the 600. The case that succeeds must
    // stay last, because the two before it expect the balance still at 600.
    const Case cases[] = {
        {"a second return beyond the balance", "AR002", "700", "600.00/1"},
        {"the first raised beyond what it may take", "AR001", "1001", "600.00/1"},
        {"the first raised to all of it", "AR001", "1000", "0.00/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool edit = QLatin1String(c.returnNo) == QLatin1String("AR001");
        if (edit) {
            // Loading again drops the 1001 that the refused try left in the form.
            ASSERT_EQ(giveBack->LoadRecord("AR001"), 1);
            typeInto(giveBack->Field(R::IDC_AMOUNT), c.amount);
            paidInCash(*giveBack, QString::fromLatin1(c.amount).toDouble());
        } else {
            keyReturn(c.returnNo, "AV001", c.amount);
        }
        ui.Clear();
        const bool allowed = QLatin1String(c.amount) == QLatin1String("1000");
        EXPECT_EQ(giveBack->RecSave(), allowed ? 1 : 0) << told(ui);
        EXPECT_EQ(advanceState("AV001"), c.state);
    }
    // Still one row: AR002 was refused and never stored, and the edits changed AR001 in place.
    EXPECT_EQ(count("ZQAPReturnDepSpecial"), 1);
    EXPECT_DOUBLE_EQ(supplierAdvances(), 0);
    // Two lines, not four: saving the edit replaces the voucher of 400.
    EXPECT_EQ(voucher("AR001", 43), QStringList({"PV 1110 1000/0", "PV 1150 0/1000"}));

    // The return deleted: the advance is whole and free again, then deleted itself.
    ASSERT_EQ(giveBack->LoadRecord("AR001"), 1);
    // The answer has to be queued before RecDelete, which asks for it while it runs.
    ui.Answer(IDYES);
    ASSERT_EQ(giveBack->RecDelete(), 1) << told(ui);
    EXPECT_EQ(advanceState("AV001"), "1,000.00/0");
    EXPECT_DOUBLE_EQ(supplierAdvances(), 1000);
    EXPECT_TRUE(voucher("AR001", 43).isEmpty());
    ASSERT_EQ(advance->LoadRecord("AV001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(advance->RecDelete(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(supplierAdvances(), 0);
    // The cash row goes with the advance that wrote it.
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'AV001'"), 0);
    EXPECT_TRUE(voucher("AV001", 42).isEmpty());
    expectLedgerSound("deleted");
}

TEST_P(SupplierAdvanceTest, ReturnNeedsAnOpenAdvance)
{
    ZQScriptedUi ui;
    keyAdvance("AV002", "500");
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    // Only the cancel flag is set, straight in the table. The balance stays at 500, so the 100
    // would fit and the refusal can come only from the cancellation.
    exec("UPDATE ZQAPDepositSpecial SET IsCancel = 1 WHERE DocNo = 'AV002'");
    keyReturn("AR009", "AV002", "100");
    ui.Clear();
    EXPECT_EQ(giveBack->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("ADVANCE_NOT_OPEN"));
    EXPECT_EQ(count("ZQAPReturnDepSpecial"), 0);
    // Without an advance there is no supplier to give the money back.
    keyReturn("AR010", "NOPE", "100");
    ui.Clear();
    EXPECT_EQ(giveBack->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NOTAPCODE"));
}

TEST_P(SupplierAdvanceTest, PrintedAdvanceAndReturnShowTheSupplierAndTheAmounts)
{
    ZQSetDataFolder(tempDir());
    exec("UPDATE ZQAP SET Address = '9 Market Road', Telephone = '02-555-0101' WHERE Code = 'S1'");
    ZQScriptedUi ui;
    keyAdvance("ADV20", "1000");
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    keyReturn("RET20", "ADV20", "250");
    ASSERT_EQ(giveBack->RecSave(), 1) << told(ui);
    struct Case {
        const char* name;
        CMyEspeciallyFormView* form;
        const char* no;
        const char* table;
        QStringList texts;
    };
    // The advance is printed after 250 of it came back, so its page must show both the 1,000.00
    // paid and the 750.00 still open.
    const Case cases[] = {
        {"the advance", advance.get(), "ADV20", "ZQAPDepositSpecial",
         {"ADV20", "S1", "Supplier One", "9 Market Road", "02-555-0101", "1,000.00", "750.00"}},
        {"the return", giveBack.get(), "RET20", "ZQAPReturnDepSpecial", {"RET20", "ADV20", "S1", "Supplier One", "250.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The advance form last saved before the return existed; loading brings in the balance as
        // it is now.
        ASSERT_EQ(c.form->LoadRecord(QString::fromLatin1(c.no)), 1);
        // Queues the answer to the print question and gives the path of the PDF, so it must come
        // before RecPrint.
        const QString file = answerPrintToPdf(ui, QStringLiteral("%1.pdf").arg(QLatin1String(c.no)));
        EXPECT_EQ(c.form->RecPrint(), 1) << told(ui);
        const QStringList pages = ZQPdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        ZQExpectPdfTexts(pages[0], c.texts, {});
        // Each document is printed once, and the count is kept on its own row.
        EXPECT_EQ(num(QStringLiteral("SELECT PrintCount FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.table)), {c.no}), 1.0);
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated.
ZQ_INSTANTIATE_DB_TEST(SupplierAdvanceTest);

} // namespace
