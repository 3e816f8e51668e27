// The details dialogs of the notes, the quotation, the sales order and the
// deposit receipt, as the clerk fills them: amounts typed and recomputed,
// numbers proposed, values confirmed or dropped.
#include "CBILLDlgDepositReceipt.h"
#include "CBILLDlgEntryAdvice.h"
#include "CBILLDlgExchangeAdjust.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLDlgQuotationOther.h"
#include "CBILLDlgSaleOrderOther.h"
#include "SalesDlgFixture.h"
#include "ZQDialect.h"

#include <QComboBox>
#include <QLabel>

namespace {

using E = CBILLDlgExchangeAdjust;
using N = CBILLDlgNoteOther;
using R = CBILLDlgDepositReceipt;

// The tests drive real dialogs from the inside. The clerk's part is a lambda queued with
// AnswerModal, and it has to be queued before DoModal, which returns only after the dialog has
// been answered. Inside the lambda the controls are typed into and read into locals of the test.
// The expectations after DoModal then compare those locals with the amounts shown, and the
// caller's record or the dialog's members with what OK or Esc should leave behind. Rows for
// lookups and running numbers are put into the test database first, since the dialogs read them
// while they run.
class SalesDlgNotes : public SalesDlgTest {};

TEST_P(SalesDlgNotes, ExchangeAdjustmentAtANewRate)
{
    struct Case {
        const char* name;
        double oldRate, newRate, oldHome, newHome, profit;
        const char* typedRate; // nullptr: nothing typed
        bool confirm;
        double shownNewHome, shownProfit; // after typing
        double outNewRate, outNewHome, outProfit;
    };
    // The amount is 100 in every row, so the old value at 35 is 3,500. The profit is the old home
    // value less the new one: 3,500 - 3,600 = -100 at a rate of 36, and 3,500 - 3,400 = 100 at 34.
    const Case cases[] = {
        {"new rate entered", 35, 0, 0, 0, 0, "36", true, 3600, -100, 36, 3600, -100},
        {"same rate: nothing gained", 35, 35, 0, 0, 0, nullptr, true, 3500, 0, 35, 3500, 0},
        {"re-opened adjustment shows what was stored", 35, 34, 3500, 3400, 100, nullptr, true, 3400, 100, 34, 3400, 100},
        {"Esc keeps the caller's values", 35, 0, 0, 0, 0, "36", false, 3600, -100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects -1, so a dialog that was not opened, or not read, cannot pass by
        // accident.
        double shownNewHome = -1, shownProfit = -1, shownOldHome = -1;
        QString kind;
        ui->AnswerModal([&](QDialog* d) {
            auto* e = static_cast<E*>(d);
            showForTyping(e);
            shownOldHome = field(*e, E::IDC_OLDHOME)->GetDouble();
            kind = e->GetDlgItemText(E::IDC_DOCKIND);
            if (c.typedRate)
                typeAndLeave(*e, E::IDC_NEWRATE, QString::fromLatin1(c.typedRate));
            // Read before OK or Esc, so the row that is cancelled still proves that the amounts
            // were recomputed on the screen.
            shownNewHome = field(*e, E::IDC_NEWHOME)->GetDouble();
            shownProfit = field(*e, E::IDC_PROFIT)->GetDouble();
            c.confirm ? e->OnOK() : e->OnCancel();
            return e->Result();
        });
        E dlg;
        dlg.m_OldRate = c.oldRate;
        dlg.m_NewRate = c.newRate;
        // Three rows hand in 0 here and still expect 3,500 on the screen: the dialog works the old
        // home value out from m_Amount and m_OldRate, 100 x 35.
        dlg.m_OldHomeAmount = c.oldHome;
        dlg.m_NewHomeAmount = c.newHome;
        dlg.m_Profit = c.profit;
        dlg.m_Amount = 100;
        dlg.m_DocKind = QStringLiteral("Invoice");
        const int answer = dlg.DoModal();
        EXPECT_EQ(answer, c.confirm ? IDOK : IDCANCEL);
        EXPECT_DOUBLE_EQ(shownOldHome, 3500);
        EXPECT_EQ(kind, QStringLiteral("Invoice"));
        EXPECT_DOUBLE_EQ(shownNewHome, c.shownNewHome);
        EXPECT_DOUBLE_EQ(shownProfit, c.shownProfit);
        if (c.confirm) {
            EXPECT_DOUBLE_EQ(dlg.m_NewRate, c.outNewRate);
            EXPECT_DOUBLE_EQ(dlg.m_NewHomeAmount, c.outNewHome);
            EXPECT_DOUBLE_EQ(dlg.m_Profit, c.outProfit);
        }
    }
}

_DEBITNOTEOTHER_DATA debitNote()
{
    // Only the inputs are filled. The computed amounts are left at their defaults, which lets the
    // cancel test recognise an untouched record by its zeros.
    _DEBITNOTEOTHER_DATA d;
    d.TaxType = 0;
    d.TaxRate = 7;
    d.OldAmount = 5000;
    d.DiscountWord = QStringLiteral("10%");
    d.Remark = QStringLiteral("price corrected");
    return d;
}

TEST_P(SalesDlgNotes, DebitNoteAmountsFollowTheItemAmount)
{
    _DEBITNOTEOTHER_DATA d = debitNote();
    QStringList shown;
    ui->AnswerModal([&](QDialog* dlg) {
        auto* n = static_cast<N*>(dlg);
        showForTyping(n);
        typeAndLeave(*n, N::IDC_ITEMAMOUNT, QStringLiteral("1000"));
        // The order of the ids is the order of the expected list. These six are read before the
        // exempt amount is typed; the two appended after it show what that amount changes.
        for (int id : {N::IDC_DISCOUNT, N::IDC_BEFORETAX, N::IDC_TAX, N::IDC_TOTAL, N::IDC_ADDED, N::IDC_CORRECT})
            shown << field(*n, id)->GetData();
        typeAndLeave(*n, N::IDC_EXEMPT, QStringLiteral("37"));
        shown << field(*n, N::IDC_ADDED)->GetData() << field(*n, N::IDC_CORRECT)->GetData();
        n->OnOK();
        return n->Result();
    });
    CBILLDlgDebitNoteOther dlg(&d);
    // The first six texts are 1,000 - 100 = 900, 7% of 900 = 63, 900 + 63 = 963 and 5,000 + 963 =
    // 5,963. The exempt 37 carries no VAT and goes on top: 963 + 37 = 1,000, and 5,000 + 1,000 =
    // 6,000.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // 10% off 1,000, VAT 7% added, the debt added on top of the old 5,000.
    EXPECT_EQ(shown, (QStringList{"100.00", "900.00", "63.00", "963.00", "963.00", "5,963.00", "1,000.00", "6,000.00"}));
    // The dialog works on d through the pointer it was given, so d must outlive it, and the
    // confirmed values are looked for in d and not in the dialog.
    EXPECT_DOUBLE_EQ(d.ItemAmount, 1000);
    EXPECT_DOUBLE_EQ(d.AddedAmount, 1000);
    EXPECT_DOUBLE_EQ(d.CorrectAmount, 6000);
    EXPECT_DOUBLE_EQ(d.ExceptTaxAmount, 37);
    // The remark was not typed into; OK has to hand it back as it came.
    EXPECT_EQ(d.Remark, QStringLiteral("price corrected"));
}

TEST_P(SalesDlgNotes, CancelledNoteDetailsLeaveTheRecordAsItWas)
{
    _DEBITNOTEOTHER_DATA d = debitNote();
    ui->AnswerModal([&](QDialog* dlg) {
        auto* n = static_cast<N*>(dlg);
        showForTyping(n);
        typeAndLeave(*n, N::IDC_ITEMAMOUNT, QStringLiteral("1000"));
        // Typing over the VAT as well covers a value the dialog would otherwise work out itself,
        // so both typed and computed amounts are pending when Esc comes.
        typeAndLeave(*n, N::IDC_TAX, QStringLiteral("70"));
        typeAndLeave(*n, N::IDC_EXEMPT, QStringLiteral("5"));
        n->OnCancel();
        return n->Result();
    });
    CBILLDlgDebitNoteOther dlg(&d);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // debitNote() sets none of these four, and the typing above would have made them non-zero, so
    // a zero shows that nothing reached the record before the confirmation.
    EXPECT_DOUBLE_EQ(d.BeforeTaxAmount, 0);
    EXPECT_DOUBLE_EQ(d.ExceptTaxAmount, 0);
    EXPECT_DOUBLE_EQ(d.CorrectAmount, 0);
    EXPECT_DOUBLE_EQ(d.ItemAmount, 0);
}

TEST_P(SalesDlgNotes, CreditNoteBeforeTaxRecountsOnlyWithATaxInvoice)
{
    struct Case {
        const char* name;
        const char* taxNo;
        double rate;
        const char* tax, *total, *difference, *correct;
    };
    // A credit note lowers the old amount: 200 before tax gives 14 VAT and 214 in total, and 1,000
    // - 214 leaves 786. In the other two rows the 200 is typed all the same, but the four amounts
    // stay at zero, because the recount needs both a tax invoice number and a real rate; a rate of
    // 1 does not count as one.
    const Case cases[] = {
        {"tax invoice and rate", "TX-1", 7, "14.00", "214.00", "214.00", "786.00"},
        {"no tax invoice", "", 7, "0.00", "0.00", "0.00", "0.00"},
        {"rate of 1", "TX-1", 1, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so that the zeros of the later rows are not amounts left
        // over from the first.
        _CREDITNOTEOTHER_DATA d;
        d.TaxRate = c.rate;
        d.OldAmount = 1000;
        d.SaleAreaCode = QStringLiteral("S1");
        // The record names this sale area, and nobody touches the field. The row is there for the
        // dialog to find, and the code must come back unchanged after OK.
        code("ZQSaleArea", "S1");
        QStringList shown;
        ui->AnswerModal([&](QDialog* dlg) {
            auto* n = static_cast<N*>(dlg);
            showForTyping(n);
            typeAndLeave(*n, N::IDC_BEFORETAX, QStringLiteral("200"));
            for (int id : {N::IDC_TAX, N::IDC_TOTAL, N::IDC_ADDED, N::IDC_CORRECT})
                shown << field(*n, id)->GetData();
            n->OnOK();
            return n->Result();
        });
        CBILLDlgCreditNoteOther dlg(&d);
        // The tax invoice number is a member of the dialog, not part of the record, so it has to
        // be set between construction and DoModal.
        dlg.m_TaxNo = QString::fromLatin1(c.taxNo);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, (QStringList{c.tax, c.total, c.difference, c.correct}));
        EXPECT_EQ(d.SaleAreaCode, QStringLiteral("S1"));
        // S1 is put in again on each round; emptying the table keeps a second S1 from piling up.
        db().Execute(QStringLiteral("DELETE FROM ZQSaleArea"));
    }
}

TEST_P(SalesDlgNotes, AlternativeModeTakesTheAmountsAsGiven)
{
    ZQSalesDlgOpts().IsAlternativeMode = 1;
    // debitNote() leaves the cause empty and the lambda does not choose one, so the 07 expected in
    // the record at the end was filled in by the dialog from this row.
    code("ZQCNMaster", "07");
    _DEBITNOTEOTHER_DATA d = debitNote();
    std::vector<bool> enabled;
    ui->AnswerModal([&](QDialog* dlg) {
        auto* n = static_cast<N*>(dlg);
        // The flags are pushed in this order and compared by position: item amount, total and
        // currency are locked, the project stays open.
        for (int id : {N::IDC_ITEMAMOUNT, N::IDC_TOTAL, N::IDC_CURRENCY, N::IDC_PROJECT})
            enabled.push_back(n->IsControlEnabled(id));
        n->OnOK();
        return n->Result();
    });
    CBILLDlgDebitNoteOther dlg(&d);
    dlg.m_NoteType = 3;
    dlg.DoModal();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(d.CauseCode, QStringLiteral("07"));

    // A deposit receipt takes its numbers, dates and VAT as given: only the total is typed.
    std::vector<bool> deposit;
    // The option set at the top is still on. Only the state of the controls is of interest here,
    // so the lambda presses nothing and ends the dialog with its return value.
    ui->AnswerModal([&](QDialog* dlg) {
        auto* r = static_cast<R*>(dlg);
        // IDC_TOTAL has to stay last: it is the one true at the end of the expected list.
        for (int id : {R::IDC_DOCNO, R::IDC_TAXNO, R::IDC_DOCDATE, R::IDC_TAXDATE, R::IDC_TAXRATE, R::IDC_BEFORETAX,
                       R::IDC_TAXAMOUNT, R::IDC_TOTAL})
            deposit.push_back(r->IsControlEnabled(id));
        return int(IDCANCEL);
    });
    R receipt;
    receipt.m_TotalAmount = 107;
    receipt.DoModal();
    EXPECT_EQ(deposit, (std::vector<bool>{false, false, false, false, false, false, false, true}));
}

TEST_P(SalesDlgNotes, DepositReceiptNumbersAndSplitsTheAmount)
{
    // The table is made only where the test database lacks it, with just the two columns this test
    // fills. A negative result from Execute means the statement failed, and going on without the
    // table would make no sense.
    if (!db().Dialect().TableExists(db(), QStringLiteral("ZQARDeposit")))
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQARDeposit (DocNo TEXT, TaxNo TEXT)")), 0);
    // The stored numbers are the last ones used in March 2024. With yyMM as 2403 the next ones are
    // DP2403-005 after 004 and TX2403-010 after 009, the latter also checking that the counter
    // carries and keeps its three digits.
    put("ZQSysTRFormat", {{"TransKey", "ARDepositConfig"}, {"DocFormat", "DPyyMM-###"}, {"TaxFormat", "TXyyMM-###"}});
    put("ZQARDeposit", {{"DocNo", "DP2403-004"}, {"TaxNo", "TX2403-009"}});
    ZQDlgOptions().WorkDate = QStringLiteral("05/03/2024");
    struct Case {
        const char* name;
        const char* givenNo;
        double rate, tax, total;
        const char* docNo;
        const char* taxNo;
        double outBefore, outTax;
        bool refused;
    };
    // The total includes VAT: 1,070 x 100 / 107 = 1,000 and 70 VAT. VAT that was typed is not
    // recomputed but taken off the total, 107 - 10 = 97. A form number given beforehand stops only
    // the document number from being proposed; the tax number still is. DP2403-005 can come up in
    // more than one row because no receipt is stored in between.
    const Case cases[] = {
        {"numbers proposed, VAT split out", "", 7, 0, 1070, "DP2403-005", "TX2403-010", 1000, 70, false},
        {"the form's number is kept", "DP-OWN", 7, 0, 107, "DP-OWN", "TX2403-010", 100, 7, false},
        {"VAT typed stays", "", 7, 10, 107, "DP2403-005", "TX2403-010", 97, 10, false},
        {"no amount", "", 7, 0, 0, nullptr, nullptr, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are compared as a whole list further down, so those of earlier rounds have
        // to go first.
        ui->Clear();
        if (c.refused)
            ui->Answer(IDOK);
        bool stayedOpen = false;
        ui->AnswerModal([&](QDialog* dlg) {
            auto* r = static_cast<R*>(dlg);
            r->OnOK();
            // A refused OK leaves the dialog open with a result other than IDOK. It is then
            // cancelled, as the clerk would have to do, and the flag keeps the refusal apart from
            // a plain cancel.
            if (r->Result() != IDOK) {
                stayedOpen = true;
                r->OnCancel();
            }
            return r->Result();
        });
        R dlg;
        dlg.m_DocNo = QString::fromLatin1(c.givenNo);
        dlg.m_DocDate = QStringLiteral("2024/03/05");
        dlg.m_TaxRate = c.rate;
        dlg.m_TaxAmount = c.tax;
        dlg.m_TotalAmount = c.total;
        const int answer = dlg.DoModal();
        EXPECT_EQ(stayedOpen, c.refused);
        if (c.refused) {
            EXPECT_EQ(answer, IDCANCEL);
            EXPECT_EQ(ui->Messages(), QStringList{QStringLiteral("Please Enter Deposit Amount")});
            // The refused row has null pointers for its expected numbers, so the comparisons below
            // are not for it.
            continue;
        }
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(dlg.m_DocNo, QString::fromLatin1(c.docNo));
        EXPECT_EQ(dlg.m_TaxNo, QString::fromLatin1(c.taxNo));
        EXPECT_EQ(dlg.m_DocDate, QStringLiteral("2024/03/05"));
        EXPECT_DOUBLE_EQ(dlg.m_BeforeTaxAmount, c.outBefore);
        EXPECT_DOUBLE_EQ(dlg.m_TaxAmount, c.outTax);
        // Whatever the split, the two parts must add up to the total the customer paid.
        EXPECT_DOUBLE_EQ(dlg.m_BeforeTaxAmount + dlg.m_TaxAmount, c.total);
    }
    EXPECT_EQ(count(QStringLiteral("ZQARDeposit")), 1); // the dialog writes no deposit
}

TEST_P(SalesDlgNotes, QuotationAndSalesOrderDetailsOfferTheCustomersOwnEntries)
{
    // Each list gets one entry of C1 and one of C2. The second is there to be left out: a dialog
    // that forgot to filter by customer would offer K2 or D2 as well.
    put("ZQContactList", {{"Code", "K1"}, {"Name", "Ann"}, {"ParentCode", "C1"}, {"MyType", 0}});
    put("ZQContactList", {{"Code", "K2"}, {"Name", "Bob"}, {"ParentCode", "C2"}, {"MyType", 0}});
    put("ZQCurrency", {{"Code", "USD"}, {"Name", "Dollar"}, {"ExchangeRate", 35}});
    put("ZQDeliveryAddr", {{"ArCode", "C1"}, {"Code", "D1"}, {"Address", "1 Main Road"}});
    put("ZQDeliveryAddr", {{"ArCode", "C2"}, {"Code", "D2"}, {"Address", "2 Far Road"}});
    auto codes = [](ZQControlHost& h, int id) {
        QStringList out;
        QComboBox* box = field(h, id)->comboBox();
        // The codes are read from the item data, since that is the key behind an entry, whatever
        // text the box displays. The expected lists begin with an empty code, the blank entry for
        // choosing nothing.
        for (int i = 0; i < box->count(); ++i)
            out << box->itemData(i).toString();
        return out;
    };
    _QUOTATIONOTHER_DATA q;
    q.ArCode = QStringLiteral("C1");
    q.NetAmount = 100;
    q.ExchangeRate = 1;
    q.HomeAmount = 100;
    QStringList contacts;
    double homeAfterCurrency = 0;
    ui->AnswerModal([&](QDialog* dlg) {
        auto* o = static_cast<CBILLDlgQuotationOther*>(dlg);
        showForTyping(o);
        contacts = codes(*o, CBILLDlgQuotationOther::IDC_CONTACT);
        // Choosing USD brings in its rate of 35, and the home amount follows at once, 100 x 35 =
        // 3,500. It is read before OK to show that the recount does not wait for the confirmation.
        choose(*o, CBILLDlgQuotationOther::IDC_CURRENCY, QStringLiteral("USD"));
        homeAfterCurrency = field(*o, CBILLDlgQuotationOther::IDC_HOMEAMOUNT)->GetDouble();
        choose(*o, CBILLDlgQuotationOther::IDC_CONTACT, QStringLiteral("K1"));
        typeAndLeave(*o, CBILLDlgQuotationOther::IDC_SUBJECT, QStringLiteral("Office chairs"));
        o->OnOK();
        return o->Result();
    });
    CBILLDlgQuotationOther quotation(&q);
    EXPECT_EQ(quotation.DoModal(), IDOK);
    EXPECT_EQ(contacts, (QStringList{"", "K1"}));
    EXPECT_DOUBLE_EQ(homeAfterCurrency, 3500);
    // QString::number writes whole doubles without decimals, hence "35" and "3500", which lets
    // texts and amounts be compared in one list.
    EXPECT_EQ(QStringList({q.CurrencyCode, q.ContactCode, q.Subject, QString::number(q.ExchangeRate), QString::number(q.HomeAmount)}),
              (QStringList{"USD", "K1", "Office chairs", "35", "3500"}));

    QStringList addresses;
    ui->AnswerModal([&](QDialog* dlg) {
        auto* o = static_cast<CBILLDlgSaleOrderOther*>(dlg);
        addresses = codes(*o, CBILLDlgSaleOrderOther::IDC_DELIVERY);
        choose(*o, CBILLDlgSaleOrderOther::IDC_DELIVERY, QStringLiteral("D1"));
        // The receiver comes back in m_OwnReceive. The car licence is not touched and must survive
        // OK.
        o->SetDlgItemText(CBILLDlgSaleOrderOther::IDC_RECEIVER, QStringLiteral("Mr. Somchai"));
        o->OnOK();
        return o->Result();
    });
    CBILLDlgSaleOrderOther order;
    order.m_ArCode = QStringLiteral("C1");
    order.m_CarLicense = QStringLiteral("1234");
    EXPECT_EQ(order.DoModal(), IDOK);
    EXPECT_EQ(addresses, (QStringList{"", "D1"}));
    EXPECT_EQ(QStringList({order.m_DeliveryAddr, order.m_OwnReceive, order.m_CarLicense}),
              (QStringList{"D1", "Mr. Somchai", "1234"}));
}

TEST_P(SalesDlgNotes, EntryAdviceOnlyShowsHowAndCloses)
{
    QStringList texts;
    ui->AnswerModal([&](QDialog* d) {
        auto* a = static_cast<CBILLDlgEntryAdvice*>(d);
        for (int id : {CBILLDlgEntryAdvice::IDC_HEADING, CBILLDlgEntryAdvice::IDC_STEP1, CBILLDlgEntryAdvice::IDC_STEP2,
                       CBILLDlgEntryAdvice::IDC_STEP3})
            texts << a->GetDlgItemText(id);
        // There is nothing to confirm in this dialog, so closing it gives IDCANCEL.
        a->OnCancel();
        return a->Result();
    });
    CBILLDlgEntryAdvice dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Stops the test before the indexing below if the lambda did not run. Index 0 is the heading,
    // so texts[1] and texts[2] are the first and second step.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[1].contains(QStringLiteral("(.)")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Ctrl+F4")));
}

} // namespace

// TEST_P only describes tests; without an instantiation of the suite none of the ones above would
// run.
ZQ_INSTANTIATE_DB_TEST(SalesDlgNotes);
