// Advances a customer pays without tax, as a clerk keys them, and the money
// given back of them: the customer's total of advances and free credit, the
// advance's open balance, the money lines and both vouchers after each step;
// a refund beyond what is open, and the change, delete or cancel of an
// advance already used, are refused; deleting the refund opens the advance
// again; an advance moved to another customer, cancelled with its cheque kept,
// and confirmed; both printed.

#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmEarnestAdvanceReturn.h"
#include "CBRunningEdit.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "SalesFixture.h"
#include "ZQFormDriver.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

namespace {

using A = CBILLFrmEarnestSpecail;
using R = CBILLFrmEarnestSpecailReturn;

class AdvanceReceiptTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("UPDATE ZQAR SET EarnestAmount = 0, ChqOnHand = 0");
        // A customer without a credit limit.
        exec("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, DebtLimit1, DebtLimitBal, EarnestAmount, ChqOnHand)"
             " VALUES ('C3', 'Cash Only', 'Cash Only', 1, 0, 0, 0, 0)");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('S1', 'Sally')");
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('2170', 'Advances received', 2)");
        // Received: cash and cheques on the debit side, the advance on the credit side; refunded the other way round.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
             " ('AV01', 'Advance', 40, 'SV', 'Advance received', 1), ('RF01', 'Refund', 41, 'SV', 'Advance refunded', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('AV01', 1, '1100', 0, 4), ('AV01', 2, '1120', 0, 6), ('AV01', 3, '2170', 1, 1),"
             " ('RF01', 1, '2170', 0, 1), ('RF01', 2, '1100', 1, 4)");
        advance = std::make_unique<A>();
        advance->InitialUpdate();
        advance->CreateGLTransOption = 1;
        refund = std::make_unique<R>();
        refund->InitialUpdate();
        refund->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        advance.reset();
        refund.reset();
        SalesFixture::TearDown();
    }

    static void paid(CMyEspeciallyFormView& f, double cash, double cheque = 0)
    {
        f.ClearMoneyLines();
        if (cash > 0)
            f.MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), cash, QString(), 0, 0, QString(),
                                                          QString(), QString(), QString(), QString(), 0, QString(), -1)));
        if (cheque > 0)
            f.MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(2, "CHQ-1", "2026/03/02", "2026/03/20", cheque, QString(), cheque, 0,
                                                          "BBL", "B01", QString(), QString(), QString(), 0, QString(), -1)));
        f.SumCashAmount = cash;
        f.SumChqAmount = cheque;
    }
    static void type(CBMergeEdit* f, const QString& text) { ZQFormDriver::TypeField(f, text); }
    void keyAdvance(const QString& no, const char* customer, double cash, double cheque = 0)
    {
        advance->OnRecNew();
        advance->SetDlgItemText(A::IDC_DOCNO, no);
        advance->Field(A::IDC_DOCDATE)->SetData(QStringLiteral("02/03/2569"));
        type(advance->Field(A::IDC_ARCODE), QString::fromLatin1(customer));
        type(advance->Field(A::IDC_AMOUNT), QString::number(cash + cheque));
        paid(*advance, cash, cheque);
    }
    void keyRefund(const QString& no, const QString& advanceNo, double amount)
    {
        refund->OnRecNew();
        refund->SetDlgItemText(R::IDC_DOCNO, no);
        refund->Field(R::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        type(refund->Field(R::IDC_ADVANCE), advanceNo);
        type(refund->Field(R::IDC_AMOUNT), QString::number(amount));
        paid(*refund, amount);
    }
    // The customer's total of advances and free credit.
    QString customer(const char* code)
    {
        return MoneyType(num("SELECT EarnestAmount FROM ZQAR WHERE Code = ?", {code}), 2) + QLatin1Char('/')
            + MoneyType(num("SELECT DebtLimitBal FROM ZQAR WHERE Code = ?", {code}), 2);
    }
    // The advance's open balance, confirmed and cancelled flags.
    QString advanceState(const char* no)
    {
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT BillBalance, IsConfirm, IsCancel FROM ZQARDepositSpecial WHERE DocNo = ?"), {no}))
            return QStringLiteral("cannot read");
        if (rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1/%2%3")
            .arg(MoneyType(rs.GetFieldValueDouble(1), 2))
            .arg(rs.GetFieldValueInt(2))
            .arg(rs.GetFieldValueInt(3) == 1 ? QStringLiteral(" cancelled") : QString());
    }
    QStringList voucher(const QString& no, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ? ORDER BY LineNumber"),
                     {no, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }

    std::unique_ptr<A> advance;
    std::unique_ptr<R> refund;
};

TEST_P(AdvanceReceiptTest, AdvanceRefundedInPartWithBalancesAndVouchers)
{
    ZQScriptedUi ui;
    keyAdvance("ADV001", "C1", 1000);
    EXPECT_EQ(advance->GetDlgItemText(A::IDC_ARNAME), "C1");
    EXPECT_EQ(advance->GetDlgItemText(A::IDC_BALANCE), "1,000.00") << "the balance follows the amount";
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    EXPECT_EQ(advanceState("ADV001"), "1,000.00/0");
    EXPECT_EQ(customer("C1"), "1,000.00/11,000.00");
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'ADV001' AND SaveFrom = 8 AND PayAmount = 1000"), 1);
    EXPECT_EQ(voucher("ADV001", 38), QStringList({"1100 1000/0", "2170 0/1000"}));
    expectBooksSound("received");

    // 300 given back in cash: the customer and codes come from the advance.
    keyRefund("RF001", "ADV001", 300);
    EXPECT_EQ(refund->GetDlgItemText(R::IDC_ARCODE), "C1");
    EXPECT_EQ(refund->GetDlgItemText(R::IDC_ADVANCE_BALANCE), "1,000.00");
    ASSERT_EQ(refund->RecSave(), 1) << told(ui);
    EXPECT_EQ(advanceState("ADV001"), "700.00/1");
    EXPECT_EQ(customer("C1"), "700.00/10,700.00");
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'RF001' AND SaveFrom = 9 AND PayAmount = 300"), 1);
    EXPECT_EQ(voucher("RF001", 39), QStringList({"2170 300/0", "1100 0/300"}));
    EXPECT_DOUBLE_EQ(num("SELECT EarnestBalance FROM ZQReturnDepSpecial WHERE DocNo = 'RF001'"), 700);
    expectBooksSound("refunded");

    // An advance something was given back of is neither changed, deleted nor cancelled.
    ASSERT_EQ(advance->LoadRecord("ADV001"), 1);
    ui.Clear();
    EXPECT_EQ(advance->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCONFIRM"));
    EXPECT_EQ(advance->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM"));
    EXPECT_TRUE(advance->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    EXPECT_EQ(advanceState("ADV001"), "700.00/1");

    // No more than is open is given back, on a new refund or by raising this one.
    struct Case {
        const char* name;
        const char* refundNo;
        double amount;
        bool saved;
        const char* state; // the advance after the try
    };
    const Case cases[] = {
        {"a second refund beyond the balance", "RF002", 800, false, "700.00/1"},
        {"the first raised from 300 to 400", "RF001", 400, true, "600.00/1"},
        {"the first raised beyond what it may take", "RF001", 1001, false, "600.00/1"},
        {"nothing given back", "RF003", 0, false, "600.00/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QLatin1String(c.refundNo) == QLatin1String("RF001")) {
            ASSERT_EQ(refund->LoadRecord("RF001"), 1);
            type(refund->Field(R::IDC_AMOUNT), QString::number(c.amount));
            paid(*refund, c.amount);
        } else {
            keyRefund(c.refundNo, "ADV001", c.amount);
        }
        ui.Clear();
        EXPECT_EQ(refund->RecSave(), c.saved ? 1 : 0) << told(ui);
        EXPECT_EQ(advanceState("ADV001"), c.state);
    }
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_WORNG"));
    EXPECT_EQ(count("ZQReturnDepSpecial"), 1);
    EXPECT_EQ(customer("C1"), "600.00/10,600.00");
    EXPECT_EQ(voucher("RF001", 39), QStringList({"2170 400/0", "1100 0/400"}));

    // The refund deleted: the advance is whole and free again, then deleted itself.
    ASSERT_EQ(refund->LoadRecord("RF001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(refund->RecDelete(), 1) << told(ui);
    EXPECT_EQ(advanceState("ADV001"), "1,000.00/0");
    EXPECT_EQ(customer("C1"), "1,000.00/11,000.00");
    EXPECT_TRUE(voucher("RF001", 39).isEmpty());
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'RF001'"), 0);
    ASSERT_EQ(advance->LoadRecord("ADV001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(advance->RecDelete(), 1) << told(ui);
    EXPECT_EQ(customer("C1"), "0.00/10,000.00");
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'ADV001'"), 0);
    EXPECT_TRUE(voucher("ADV001", 38).isEmpty());
    expectBooksSound("deleted");
}

TEST_P(AdvanceReceiptTest, MovedToAnotherCustomerCancelledWithItsChequeAndConfirmed)
{
    ZQScriptedUi ui;
    keyAdvance("ADV010", "C1", 100, 500);
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT ChqOnHand FROM ZQAR WHERE Code = 'C1'"), 500);

    // The same advance for the customer without a limit, for 700: the first
    // customer gets everything back, the second has no free credit to change.
    ASSERT_EQ(advance->LoadRecord("ADV010"), 1);
    type(advance->Field(A::IDC_ARCODE), "C3");
    type(advance->Field(A::IDC_AMOUNT), "700");
    paid(*advance, 200, 500);
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    EXPECT_EQ(customer("C1"), "0.00/10,000.00");
    EXPECT_EQ(customer("C3"), "700.00/0.00");
    EXPECT_DOUBLE_EQ(num("SELECT ChqOnHand FROM ZQAR WHERE Code = 'C1'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT ChqOnHand FROM ZQAR WHERE Code = 'C3'"), 500);
    EXPECT_EQ(voucher("ADV010", 38), QStringList({"1100 200/0", "1120 500/0", "2170 0/700"}));

    // Cancelled: nothing open, the customer's advance taken back, the cheque kept in the register.
    ASSERT_EQ(advance->LoadRecord("ADV010"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(advance->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(advanceState("ADV010"), "0.00/0 cancelled") << told(ui);
    EXPECT_EQ(customer("C3"), "0.00/0.00");
    EXPECT_EQ(count("ZQChqIn", "ChqNumber = 'CHQ-1'"), 1);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'ADV010' AND Source = 38"), 0);
    expectBooksSound("cancelled");

    // Nothing is given back of a cancelled advance, and it is not changed again.
    keyRefund("RF010", "ADV010", 100);
    ui.Clear();
    EXPECT_EQ(refund->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("ADVANCE_RECEIPT_NOT_OPEN"));
    ASSERT_EQ(advance->LoadRecord("ADV010"), 1);
    EXPECT_EQ(advance->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCANCEL"));

    // Confirmed by a user who may confirm: then neither changed nor deleted.
    ZQApp().ZQOption[8] = 1;
    keyAdvance("ADV011", "C1", 250);
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    ASSERT_EQ(advance->LoadRecord("ADV011"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(advance->OnKey(Qt::Key_F5, Qt::ShiftModifier));
    ZQApp().ZQOption[8] = 0;
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQARDepositSpecial WHERE DocNo = 'ADV011'"), "1") << told(ui);
    ASSERT_EQ(advance->LoadRecord("ADV011"), 1);
    ui.Clear();
    EXPECT_EQ(advance->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM"));
    EXPECT_EQ(customer("C1"), "250.00/10,250.00");
}

TEST_P(AdvanceReceiptTest, FieldsPutRightWhatIsTyped)
{
    ZQScriptedUi ui;
    advance->OnRecNew();
    // Keys typed into the number field, Enter, then the field left.
    auto typeNumber = [&](const QString& text) {
        QLineEdit* edit = advance->GetDlgItemT<QLineEdit>(A::IDC_DOCNO);
        ASSERT_TRUE(edit);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
        edit->selectAll();
        ZQFormDriver::Send(edit, Qt::Key_Delete, QString());
        for (const QChar& c : text)
            ZQFormDriver::Send(edit, ZQFormDriver::KeyOf(c), QString(c));
        ZQFormDriver::Send(edit, Qt::Key_Return, QStringLiteral("\r"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    };
    struct Case {
        const char* name;
        int field;
        QString typed;
        const char* told; // the message shown, empty for none
        int shown;        // the field then looked at
        QString expected;
    };
    const Case cases[] = {
        {"a customer not on file", A::IDC_ARCODE, "NOBODY", "SET_ARCODE_WRONG", A::IDC_ARCODE, ""},
        {"a number of 36 characters", A::IDC_DOCNO, QString(36, QLatin1Char('N')), "DOCNO_MORE_LENG", A::IDC_DOCNO,
         QString(35, QLatin1Char('N'))},
        {"a number of 35 characters", A::IDC_DOCNO, QString(35, QLatin1Char('M')), "", A::IDC_DOCNO, QString(35, QLatin1Char('M'))},
        {"a reservation not on file", A::IDC_RESERVE, "SONONE", "DATABASE_NOTHAVE_RESERVE", A::IDC_RESERVE, ""},
        {"the amount", A::IDC_AMOUNT, "450", "", A::IDC_BALANCE, "450.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        if (c.field == A::IDC_ARCODE) {
            advance->Field(A::IDC_SALE)->SetComboData(QStringLiteral("S1"));
            ASSERT_EQ(advance->Code(A::IDC_SALE), "S1");
        }
        if (c.field == A::IDC_DOCNO)
            typeNumber(c.typed);
        else
            type(advance->Field(c.field), c.typed);
        EXPECT_EQ(ui.LastMessage(), *c.told ? ZQRes(QString::fromLatin1(c.told)) : QString());
        EXPECT_EQ(advance->GetDlgItemText(c.shown).trimmed(), c.expected);
        if (c.field == A::IDC_ARCODE) {
            EXPECT_TRUE(advance->Code(A::IDC_SALE).isEmpty()) << "the salesperson goes with the wrong customer";
        }
    }
}

TEST_P(AdvanceReceiptTest, PrintedAdvanceAndRefundShowTheCustomerAndTheAmounts)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    keyAdvance("ADV020", "C1", 1000);
    ASSERT_EQ(advance->RecSave(), 1) << told(ui);
    keyRefund("RF020", "ADV020", 250);
    ASSERT_EQ(refund->RecSave(), 1) << told(ui);
    struct Case {
        const char* name;
        CMyEspeciallyFormView* form;
        const char* no;
        const char* table;
        QStringList texts;
    };
    const Case cases[] = {
        {"the advance", advance.get(), "ADV020", "ZQARDepositSpecial", {"ADV020", "C1", "1,000.00", "750.00"}},
        {"the refund", refund.get(), "RF020", "ZQReturnDepSpecial", {"RF020", "ADV020", "C1", "1,000.00", "250.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.form->LoadRecord(QString::fromLatin1(c.no)), 1);
        const QString file = QDir(tempDir()).filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.no)));
        ZQAnswerPrintToPdfFile(ui, file);
        EXPECT_EQ(c.form->RecPrint(), 1) << told(ui);
        const QStringList pages = ZQPdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        ZQExpectPdfTexts(pages[0], c.texts, {});
        EXPECT_EQ(num(QStringLiteral("SELECT PrintCount FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.table)), {c.no}), 1.0);
    }

    // The advance's voucher slip lists the lines of its own voucher.
    ASSERT_GT(advance->OpenFormRowset("DocNo", "ADV020", "ADV020"), 0);
    ASSERT_EQ(advance->ReOpenMainTable(0), 1);
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTCODE", "DEBIT", "CREDIT"});
    ASSERT_EQ(advance->TableData(&slip, "SLIP_TABLE"), 1);
    EXPECT_EQ(slip.GetRowCount(), 2);
}

ZQ_INSTANTIATE_DB_TEST(AdvanceReceiptTest);

} // namespace
