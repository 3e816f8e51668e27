// The printed bank documents: a cash deposit's header variables and voucher
// lines, an advance request's own lines with the face value of its cheque,
// the print count each print raises; the other expenses and other income
// vouchers' tax, withholding-tax, card and word variables and their cheque
// and voucher tables, and the advance request's variables and tables.

#include "BankFixture.h"
#include "CCASHFrmBankDocs.h"
#include "CCASHFrmIssueOtherExpense2.h"
#include "CCASHFrmOtherVouchers.h"
#include "CZQTableItem.h"
#include "ZQXHelpers.h"

#include <vector>

namespace {

// Adds no setup of its own; each test puts its rows on top of the fixture's books, accounts and
// names. Printing keeps one order throughout: OpenFormRowset() for a range of numbers,
// ReOpenMainTable(0), then GetFormData() for single variables and TableData() for tables.
class BankPrintTest : public BankFixture {};

// The deposit is saved through the form and not inserted as rows, so the printed lines come from
// the voucher that the save itself makes.
TEST_P(BankPrintTest, DepositPrintsItsBookAmountAndVoucher)
{
    ZQScriptedUi ui;
    CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    CCASHFrmCashDeposit f;
    f.InitialUpdate();
    // Has to be set before RecSave(), since the slip table below needs the voucher to exist by
    // then.
    f.CreateGLTransOption = 1;
    f.SetDlgItemText(f.NumberId(), QStringLiteral("CD-P1"));
    f.GetDlgItemT<CBMergeEdit>(f.DateId())->SetData(QStringLiteral("10/03/2569"));
    // No leave handler is called for the book or the account; the save works from the codes in the
    // fields.
    f.SetDlgItemText(CCASHFrmBankMovement::IDC_BOOK, QStringLiteral("A-100"));
    f.SetDlgItemText(CCASHFrmBankMovement::IDC_ACCOUNT, QStringLiteral("1110"));
    f.SetDlgItemText(f.AmountId(), QStringLiteral("1,250.50"));
    f.GetDlgItemT<CBMergeEdit>(f.GLBookId())->SetComboData(QStringLiteral("CB"));
    f.SetDlgItemText(f.DescriptionId(), QStringLiteral("takings"));
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    // The first and last number are the same, so the range holds one document.
    ASSERT_GT(f.OpenFormRowset("DocNo", "CD-P1", "CD-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    struct Var {
        const char* name;
        const char* value;
    };
    // REFDOCNO was never keyed. A known name without a value still returns 1 and prints empty.
    for (const Var v : {Var{"DOCNO", "CD-P1"}, Var{"AMOUNT", "1,250.50"}, Var{"BOOKNAME", "Current"},
                        Var{"MYDESCRIPTION", "takings"}, Var{"REFDOCNO", ""}}) {
        // GetFormData() takes the name in s and puts the value in its place, so each variable
        // needs a fresh string.
        QString s = QString::fromLatin1(v.name);
        EXPECT_EQ(f.GetFormData(s, 1), 1) << v.name;
        EXPECT_EQ(s, v.value) << v.name;
    }
    // The columns named here are the ones TableData() fills and GetData() is later asked for.
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTCODE", "DEBIT", "CREDIT"});
    ASSERT_EQ(f.TableData(&slip, "SLIP_TABLE"), 1);
    // Row 0 is the debit on the book's account 1121 and row 1 the credit on the keyed account
    // 1110, both of 1,250.50.
    ASSERT_EQ(slip.GetRowCount(), 2);
    EXPECT_EQ(slip.GetData(0, "ACCOUNTCODE"), "1121");
    EXPECT_EQ(slip.GetData(1, "CREDIT"), "1,250.50");
    // The count is raised by this call alone: it stands at 1 although the document was opened and
    // its table filled before.
    f.UpdatePrintLog("CD-P1", "CD-P1");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQCashBankIn WHERE DocNo = 'CD-P1'"), "1");
}

// The request has three lines of its own against two voucher lines, so the number 3 shows which of
// them the pages follow.
TEST_P(BankPrintTest, AdvanceRequestPrintsItsOwnLinesAndPagesByThem)
{
    // The request line keeps only the code AL; the name printed under ALLOCATE has to be looked up
    // from this row.
    exec("INSERT INTO ZQAllocate (Code, Name) VALUES ('AL', 'Sales team')");
    exec("INSERT INTO ZQOtherExpense2 (DocNo, DocDate, ApCode, SumofAmount) VALUES ('AR-P1', '2026/03/05', 'S1', 300)");
    exec("INSERT INTO ZQOtherExpSub2 (DocNo, MyDescription, Amount, AllocateCode, LineNumber) VALUES "
         "('AR-P1', 'Taxi', 100, 'AL', 0), ('AR-P1', 'Stamps', 200, '', 1)");
    exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo, ChqTotalAmount) VALUES "
         "('AR-P1', '2026/03/05', 30, 300, 2, 'Q-77', 300)");
    // Two voucher lines and three of its own: the pages are counted by its own.
    exec("INSERT INTO ZQTransSub (DocNo, Source, BookCode, AccountCode, Debit, Credit, LineNumber) VALUES "
         "('AR-P1', 37, 'CB', '1130', 300, 0, 0), ('AR-P1', 37, 'CB', '1110', 0, 300, 1)");
    // A line with an amount of 0 still counts, both for the pages and as a row of the table.
    exec("INSERT INTO ZQOtherExpSub2 (DocNo, MyDescription, Amount, LineNumber) VALUES ('AR-P1', 'Parking', 0, 2)");
    CCASHFrmIssueOtherExpense2 f;
    f.InitialUpdate();
    ASSERT_GT(f.OpenFormRowset("DocNo", "AR-P1", "AR-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    EXPECT_EQ(f.GetMaxDataFromMainTable(0, f.PrintRowset()), 3);
    CZQTableItem t("MAIN_DETAIL", {"NO", "MYDESCRIPTION", "AMOUNT", "ALLOCATE", "CHQAMOUNT", "ITEMCODE"});
    ASSERT_EQ(f.TableData(&t, "MAIN_DETAIL"), 1);
    ASSERT_EQ(t.GetRowCount(), 3);
    // The printed number starts at 1, while LineNumber in the table starts at 0.
    EXPECT_EQ(t.GetData(0, "NO"), "1");
    EXPECT_EQ(t.GetData(0, "MYDESCRIPTION"), "Taxi");
    EXPECT_EQ(t.GetData(0, "AMOUNT"), "100.00");
    EXPECT_EQ(t.GetData(0, "ALLOCATE"), "Sales team");
    // The second line's own amount is 200. The 300.00 is the face value held in the ZQPayMoney row
    // of the document.
    EXPECT_EQ(t.GetData(1, "CHQAMOUNT"), "300.00");
    EXPECT_EQ(t.GetData(1, "ITEMCODE"), "") << "a name of no value prints empty";
    f.UpdatePrintLog("AR-P1", "AR-P1");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQOtherExpense2 WHERE DocNo = 'AR-P1'"), "1");
}

// The answers of a printed document's variables, in turn.
struct Var {
    const char* name;
    // Held as a QString so that Thai words and computed values, such as the result of
    // XMoneyWord(), can be expected too.
    QString value;
};

// Serves the different form classes, as it needs nothing of them but GetFormData().
template <class Form>
void expectVariables(Form& f, const std::vector<Var>& vars)
{
    for (const Var& v : vars) {
        QString s = QString::fromLatin1(v.name);
        // The result is not looked at. A name the form does not answer stays in s as it was, and
        // so fails the comparison below.
        f.GetFormData(s, 1);
        EXPECT_EQ(s, v.value) << v.name;
    }
}

// The Thai words for one thousand baht exactly, expected wherever a sum of 1000 is printed in
// words.
const QString kThousandTh = QStringLiteral("หนึ่งพันบาทถ้วน");

// OE-P1 has tax, two withholding lines and a cheque, and OE-P2 has none of them. One form prints
// both in turn, so a value kept from the first would show in the second.
TEST_P(BankPrintTest, OtherExpensePrintsItsTaxWithholdingTaxWordsAndCheques)
{
    exec("INSERT INTO ZQAp (Code, Name1, Name2) VALUES ('S1', 'Office Supply Co', 'Office Supply (EN)')");
    // The cheque's money line below names only the book C-300. Its bank and branch are reached
    // through this row: C-300 gives TB and AS, and those give Thai Bank and Asoke.
    exec("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode) VALUES ('C-300', 'Cheques', 'TB', 'AS', '1121')");
    exec("INSERT INTO ZQBank (Code, Name) VALUES ('TB', 'Thai Bank')");
    exec("INSERT INTO ZQBankBranch (Code, Name) VALUES ('AS', 'Asoke')");
    exec("INSERT INTO ZQOtherExpense (DocNo, DocDate, ApCode, GLBookCode, DepartCode, NetAmount, SumOfWTax, SumChqAmount, "
         "SumBankAmount, SumCreditAmount) VALUES ('OE-P1', '2026/03/12', 'S1', 'CB', 'D1', 1000, 30, 1000, 0, 0), "
         "('OE-P2', '2026/03/12', 'S1', 'CB', '', 500, 0, 0, 0, 0)");
    exec("INSERT INTO ZQInputTax (DocNo, SaveFrom, Source, TaxNo, TaxDate, TaxDate2, TaxAmount, LineNumber) VALUES "
         "('OE-P1', 3, 20, 'TX-9', '2026/03/11', '2026/03/12', 70, 0)");
    // Two lines share one book number and date. Their bases print as one sum, 600 + 400 =
    // 1,000.00, and their tax of 18 + 12 = 30 agrees with SumOfWTax above.
    exec("INSERT INTO ZQAPWTaxList (DocNo, SaveFrom, BookNo, PayDate, BaseOfTax, WTaxAmount, LineNumber) VALUES "
         "('OE-P1', 3, 'W-1', '2026/03/31', 600, 18, 0), ('OE-P1', 3, 'W-1', '2026/03/31', 400, 12, 1)");
    exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PaymentType, RefNo, RefDate, PayAmount, BookNo, LineNumber) VALUES "
         "('OE-P1', '2026/03/12', 3, 2, 'Q-100', '2026/04/01', 1000, 'C-300', 0)");
    exec("INSERT INTO ZQTransSub (DocNo, Source, BookCode, AccountCode, ExtDescription, DepartCode, Debit, Credit, LineNumber) VALUES "
         "('OE-P1', 20, 'CB', '5210', 'fees', 'D1', 1030, 0, 0), ('OE-P1', 20, 'CB', '1121', '', '', 0, 1030, 1)");
    exec("UPDATE ZQChartOfAccount SET Name2 = 'Bank charges (EN)' WHERE Code = '5210'");
    // Suppliers and accounts shown by their second names.
    ZQApp().NameSetting(ZQNameKind::Account) = 1;
    // The settings belong to the application and not to the form. They would outlast this test, so
    // they are put back to 0 at its end.
    ZQApp().NameSetting(ZQNameKind::Supplier) = 1;
    CCASHFrmOtherExpense f;
    f.InitialUpdate();
    QString key, value;
    f.SetDlgItemText(CCASHFrmOtherExpense::IDC_DOCNO, QStringLiteral("OE-P1"));
    f.GetPrepareFormData(key, value);
    // The key comes back with its table in front, while OpenFormRowset() is given the bare column
    // name.
    EXPECT_EQ(key, "ZQOtherExpense.DocNo");
    ASSERT_GT(f.OpenFormRowset("DocNo", "OE-P1", "OE-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // The first name is in small letters with a blank at its end and must still be found, so this
    // form ignores both. The bank and card sums are 0, and their words print empty.
    expectVariables(f, {{"taxno ", "TX-9"},
                        {"TAXDATE2", "2026/03/12"},
                        {"TAXAMOUNT", "70.00"},
                        {"APNAME", "Office Supply (EN)"},
                        {"BOOK_NAME", "Cash book"},
                        {"DEPART_NAME", "Office"},
                        {"CHQAMOUNT_WORD_TH", kThousandTh},
                        {"BANKAMOUNT_WORD_TH", ""},
                        {"CREDITAMOUNT_WORD_EN", ""},
                        {"SUMOFWTAX", "30.00"},
                        {"BASE_WTAX", "1,000.00"},
                        {"WTAX_BOOKNO", "W-1"},
                        {"WTAX_PAYDATE", "2026/03/31"}});
    // The string is overwritten by each answer, so it is given a new name before the next
    // question.
    QString words = QStringLiteral("CHQAMOUNT_WORD_EN");
    f.GetFormData(words, 1);
    EXPECT_TRUE(words.contains(QLatin1String("One Thousand"))) << words.toStdString();
    words = QStringLiteral("WTAX_AMOUNT_WORD");
    f.GetFormData(words, 1);
    // The Thai words for thirty baht exactly, the sum of both withholding lines.
    EXPECT_EQ(words, QStringLiteral("สามสิบบาทถ้วน"));

    // The table lists the two withholding lines one by one, where BASE_WTAX gave their sum.
    CZQTableItem wtax("WTAX_TABLE", {"BASEOFTAX", "WTAXAMOUNT"});
    f.TableData(&wtax, "WTAX_TABLE");
    EXPECT_EQ(wtax.GetRowCount(), 2);
    // The last column is written as the database column and not in capitals; the form takes its
    // value from the money line.
    CZQTableItem chq("CHQ_TABLE", {"CHQ_NO", "CHQDUE_DATE", "BANK_CODE", "CHQ_BANK", "CHQ_BANKBRANCH", "CHQ_AMOUNT", "BookNo"});
    f.TableData(&chq, "CHQ_TABLE");
    ASSERT_EQ(chq.GetRowCount(), 1);
    EXPECT_EQ(chq.GetData(0, "CHQ_NO"), "Q-100");
    EXPECT_EQ(chq.GetData(0, "CHQDUE_DATE"), "2026/04/01");
    EXPECT_EQ(chq.GetData(0, "BANK_CODE"), "TB") << "a paid cheque is drawn on the book's bank";
    EXPECT_EQ(chq.GetData(0, "CHQ_BANK"), "Thai Bank");
    EXPECT_EQ(chq.GetData(0, "CHQ_BANKBRANCH"), "Asoke");
    EXPECT_EQ(chq.GetData(0, "CHQ_AMOUNT"), "1,000.00");
    EXPECT_EQ(chq.GetData(0, "BookNo"), "C-300") << "a column of the money line by its name";
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTCODE", "ACCOUNTNAME", "ACCOUNTNAME_1", "DESCRIPTION", "DEPART_NAME", "DEBIT"});
    f.TableData(&slip, "SLIP_TABLE");
    ASSERT_EQ(slip.GetRowCount(), 2);
    // ACCOUNTNAME follows the name setting and shows the second name, while ACCOUNTNAME_1 keeps to
    // the first.
    EXPECT_EQ(slip.GetData(0, "ACCOUNTNAME"), "Bank charges (EN)");
    EXPECT_EQ(slip.GetData(0, "ACCOUNTNAME_1"), "Bank charges");
    EXPECT_EQ(slip.GetData(0, "DESCRIPTION"), "fees");
    EXPECT_EQ(slip.GetData(0, "DEPART_NAME"), "Office");
    EXPECT_EQ(slip.GetData(0, "DEBIT"), "1,030.00");
    // The advance request counts its own lines instead, so the two forms must not share one way of
    // paging.
    EXPECT_EQ(f.GetMaxDataFromMainTable(0, f.PrintRowset()), 2) << "paged by its voucher lines";

    // A voucher without tax, withholding tax or cheques prints them empty.
    ASSERT_GT(f.OpenFormRowset("DocNo", "OE-P2", "OE-P2"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // The base is a sum and prints 0.00 when there are no lines; the numbers and dates have
    // nothing to show and print empty.
    expectVariables(f, {{"TAXNO", ""}, {"TAXDATE", ""}, {"TAXDATE2", ""}, {"WTAX_BOOKNO", ""}, {"WTAX_PAYDATE", ""},
                        {"BASE_WTAX", "0.00"}, {"CHQAMOUNT_WORD_TH", ""}});
    CZQTableItem none("CHQ_TABLE", {"CHQ_NO"});
    f.TableData(&none, "CHQ_TABLE");
    EXPECT_EQ(none.GetRowCount(), 0);
    ZQApp().NameSetting(ZQNameKind::Account) = 0;
    ZQApp().NameSetting(ZQNameKind::Supplier) = 0;
}

// The receipt of 1,500 is paid in two ways, 500 by card and 1,000 by cheque. The card variables
// must take the line of payment type 1 and the cheque table the line of type 2.
TEST_P(BankPrintTest, OtherIncomePrintsItsCardChargeTotalsAndReceivedCheques)
{
    exec("INSERT INTO ZQAr (Code, Name1) VALUES ('C1', 'Landlord')");
    exec("INSERT INTO ZQCreditType (Code, Name) VALUES ('VI', 'Visa')");
    // OI-P2 is paid through the bank alone, and no ZQRecMoney line is inserted for it.
    exec("INSERT INTO ZQOtherIncome (DocNo, DocDate, ArCode, GLBookCode, NetAmount, SumChqAmount, SumCreditAmount, SumBankAmount) "
         "VALUES ('OI-P1', '2026/03/12', 'C1', 'CB', 1500, 1000, 500, 0), ('OI-P2', '2026/03/12', 'C1', 'CB', 200, 0, 0, 200)");
    // The cheque has line number 0 and the card 1. Taking the first line by number would print the
    // cheque's data as the card's.
    exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PaymentType, RefNo, RefDate, PayAmount, ChargeAmount, "
         "ChqTotalAmount, ConfirmNo, CreditType, BankCode, BankBranchCode, ChargeWord, LineNumber) VALUES "
         "('OI-P1', '2026/03/12', 3, 1, '4111-22', '2026/03/20', 500, 0, 500, 'APP-7', 'VI', 'KB', 'SL', 'three per cent', 1), "
         "('OI-P1', '2026/03/12', 3, 2, 'Q-55', '2026/03/25', 1000, 0, 1000, '', '', 'KB', 'SL', '', 0)");
    CCASHFrmOtherIncome f;
    f.InitialUpdate();
    ASSERT_GT(f.OpenFormRowset("DocNo", "OI-P1", "OI-P1"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // The card's charge of 0 prints as a dash and not as 0.00. The bank sum is 0 as well, and its
    // words print empty in both languages.
    expectVariables(f, {{"ARNAME", "Landlord"},
                        {"SUMCHQAMOUNT", "1,000.00"},
                        {"CHQAMOUNT_WORD_TH", kThousandTh},
                        {"BANKAMOUNT_WORD_TH", ""},
                        {"BANKAMOUNT_WORD_EN", ""},
                        {"CREDITCARD_NO", "4111-22"},
                        {"CREDITCARD_APPCODE", "APP-7"},
                        {"CREDITCARD_BANK", "Krung Bank"},
                        {"CREDITCARD_BANKBRANCH", "Silom"},
                        {"CREDITCARD_DUEDATE", "2026/03/20"},
                        {"CREDITCARD_CHARGEWORD", "three per cent"},
                        {"CREDITCARD_TYPE", "Visa"},
                        {"CREDITCARD_PAYAMOUNT", "500.00"},
                        {"CREDITCARD_CHARGEAMOUNT", "-"}});
    CZQTableItem chq("CHQ_TABLE", {"CHQ_NO", "BANK_CODE", "CHQ_BANK", "CHQ_BANKBRANCH", "CHQ_AMOUNT"});
    f.TableData(&chq, "CHQ_TABLE");
    // One row only: the card line of the same receipt must not turn up among the cheques.
    ASSERT_EQ(chq.GetRowCount(), 1);
    EXPECT_EQ(chq.GetData(0, "CHQ_NO"), "Q-55");
    EXPECT_EQ(chq.GetData(0, "BANK_CODE"), "KB") << "a received cheque names its own bank";
    EXPECT_EQ(chq.GetData(0, "CHQ_BANKBRANCH"), "Silom");

    // Without card lines the card variables print empty.
    ASSERT_GT(f.OpenFormRowset("DocNo", "OI-P2", "OI-P2"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // With no money line to read, the words for two hundred baht have to come from the voucher's
    // own SumBankAmount.
    expectVariables(f, {{"CREDITCARD_NO", ""}, {"CREDITCARD_PAYAMOUNT", ""}, {"CHQAMOUNT_WORD_TH", ""},
                        {"BANKAMOUNT_WORD_TH", QStringLiteral("สองร้อยบาทถ้วน")}});
}

// AR-P2 is paid by a cheque of 1,000 and AR-P3 is a request of 0. Both go through one form, so
// nothing of the first may remain in the second.
TEST_P(BankPrintTest, AdvanceRequestPrintsItsSupplierWordsChequesAndVoucher)
{
    exec("INSERT INTO ZQAp (Code, Name1, Name2, Address, Telephone, Fax) VALUES "
         "('S1', 'Office Supply Co', 'Office Supply (EN)', '1 Silom Road', '02-111', '02-112')");
    exec("INSERT INTO ZQOtherExpense2 (DocNo, DocDate, ApCode, DepartCode, SumofAmount, SumCashAmount, SumChqAmount) VALUES "
         "('AR-P2', '2026/03/05', 'S1', 'D1', 1000, 0, 1000), ('AR-P3', '2026/03/05', 'S1', '', 0, 0, 0)");
    // No ZQPayMoney line is inserted in this test, so the number Q-9 and the rows of CHQ_TABLE can
    // come only from here.
    exec("INSERT INTO ZQChqOut (DocNo, SaveFrom, ChqNumber, BankCode, BookNo, DueDate, Amount) VALUES "
         "('AR-P2', 30, 'Q-9', 'KB', 'A-100', '2026/03/31', 1000)");
    exec("INSERT INTO ZQTransSub (DocNo, Source, BookCode, AccountCode, Debit, Credit, LineNumber) VALUES "
         "('AR-P2', 37, 'CB', '5210', 1000, 0, 0), ('AR-P2', 37, 'CB', '1121', 0, 1000, 1)");
    exec("UPDATE ZQChartOfAccount SET Name2 = 'Bank charges (EN)' WHERE Code = '5210'");
    // Asks for second names, so that the slip below can show that the request's ACCOUNTNAME does
    // not follow this setting.
    ZQApp().NameSetting(ZQNameKind::Account) = 1;
    CCASHFrmIssueOtherExpense2 f;
    f.InitialUpdate();
    ASSERT_GT(f.OpenFormRowset("DocNo", "AR-P2", "AR-P2"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // The expected words for a cash sum of 0 are taken from XMoneyWord() itself, so this check
    // follows whatever the helper gives for zero.
    expectVariables(f, {{"DOCNO", "AR-P2"},
                        {"APNAME1", "Office Supply Co"},
                        {"APADDRESS", "1 Silom Road"},
                        {"APTEL", "02-111"},
                        {"APFAX", "02-112"},
                        {"DEPARTNAME", "Office"},
                        {"CHQNO", "Q-9"},
                        {"AMOUNTWORDTH", kThousandTh},
                        {"NET_AMOUNT_WORD", kThousandTh},
                        {"NETAMOUNT", "1,000.00"},
                        {"SUMCASHAMOUNT", "0.00"},
                        {"CHQAMOUNT_WORD_TH", kThousandTh},
                        {"CASHAMOUNT_WORD_TH", XMoneyWord(0.0, 1)}});
    // A name that is not matched is left in the string unchanged, and that is how the miss is seen
    // here.
    QString lower = QStringLiteral("apname1");
    f.GetFormData(lower, 1);
    EXPECT_EQ(lower, "apname1") << "the request's names are matched as written";
    // BankCode is a column of the cheque's row and holds KB there, yet it stays empty. The other
    // expenses form does fill a column asked for by its database name.
    CZQTableItem chq("CHQ_TABLE", {"CHQNO", "BOOKNO", "CHQDUEDATE", "CHQAMOUNT", "BankCode"});
    f.TableData(&chq, "CHQ_TABLE");
    ASSERT_EQ(chq.GetRowCount(), 1);
    EXPECT_EQ(chq.GetData(0, "CHQNO"), "Q-9");
    EXPECT_EQ(chq.GetData(0, "BOOKNO"), "A-100");
    EXPECT_EQ(chq.GetData(0, "CHQDUEDATE"), "2026/03/31");
    EXPECT_EQ(chq.GetData(0, "CHQAMOUNT"), "1,000.00");
    EXPECT_EQ(chq.GetData(0, "BankCode"), "") << "only the cheque's own names are filled";
    // Both names are asked for at once: ACCOUNTNAME must give the first name although the setting
    // is 1, and ACCOUNTNAME_2 the second.
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTNAME", "ACCOUNTNAME_2"});
    f.TableData(&slip, "SLIP_TABLE");
    ASSERT_EQ(slip.GetRowCount(), 2);
    EXPECT_EQ(slip.GetData(0, "ACCOUNTNAME"), "Bank charges") << "the request prints the Thai name";
    EXPECT_EQ(slip.GetData(0, "ACCOUNTNAME_2"), "Bank charges (EN)");

    // A request of nothing, paid without cheques.
    ASSERT_GT(f.OpenFormRowset("DocNo", "AR-P3", "AR-P3"), 0);
    ASSERT_EQ(f.ReOpenMainTable(0), 1);
    // There is no cheque row to give a number, and a sum of 0 prints no words under AMOUNTWORDTH.
    expectVariables(f, {{"CHQNO", ""}, {"AMOUNTWORDTH", ""}});
    CZQTableItem none("CHQ_TABLE", {"CHQNO"});
    f.TableData(&none, "CHQ_TABLE");
    // The row of Q-9 from the request before must not be carried over into this table.
    EXPECT_EQ(none.GetRowCount(), 0);
    // Put back for the tests that follow, as the setting lives longer than the form.
    ZQApp().NameSetting(ZQNameKind::Account) = 0;
}

// Needed for the tests of this class to run, as they are all written with TEST_P.
ZQ_INSTANTIATE_DB_TEST(BankPrintTest);

} // namespace
