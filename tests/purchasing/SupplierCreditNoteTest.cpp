// The supplier credit note as a clerk keys it, against a credit purchase of
// ten pens at 6 (VAT added, 64.20) and a deposit of 107.00 paid to the same
// supplier: a table of notes (the invoice lowered at once, an open credit, a
// deposit lowered), each saved, reopened, edited and then cancelled or
// deleted; after every step the supplier's debt and its rebuild, the
// invoice's, the deposit's and the note's open amounts, the tax line and the
// voucher, with the ledger invariants holding. Then the amounts the header
// works out, and the refusals.

#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "CZQProcess.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

#include <QCheckBox>

namespace {

using CN = CPOFrmRefund;

class SupplierCreditNoteTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2100', 'Suppliers', 2)");
        postingFormats({
            {"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
            // The debt taken off, the purchase and its input VAT given back.
            {"CN01", 32, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}, {"1140", 1, 4}}},
        });
        buyOnCredit(QStringLiteral("PI1"), {{"PEN", "10"}});
        if (HasFatalFailure())
            return;
        ASSERT_DOUBLE_EQ(debt(), 64.2);
        // A deposit of 100 and its VAT paid to the supplier, nothing of it used
        // yet: its VAT on top, its balance is kept before VAT, as its form keeps it.
        exec("INSERT INTO ZQAPDeposit (DocNo, DocDate, TaxNo, TaxDate, ApCode, TaxType, TaxRate, ExchangeRate, BeforeTaxAmount,"
             " TaxAmount, TotalAmount, NetAmount, BillBalance, IsCancel, IsConfirm, IsCompleteSave)"
             " VALUES ('DP1', '2026/03/02', 'TDP1', '2026/03/02', 'S1', 0, 7, 1, 100, 7, 107, 107, 100, 0, 0, 1)");
        note = std::make_unique<CN>();
        note->InitialUpdate();
        note->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        note.reset();
        PurchaseFixture::TearDown();
    }

    CBMergeEdit* field(int id) { return note->GetDlgItemT<CBMergeEdit>(id); }
    // A note's header as a clerk keys it: number (also its tax number), 20 March, the supplier.
    void keyNote(const QString& no, bool deposit = false)
    {
        note->OnRecNew();
        if (note->GetDlgItemT<QCheckBox>(CN::IDC_DEPOSITMODE)->isChecked() != deposit)
            note->GetDlgItemT<QCheckBox>(CN::IDC_DEPOSITMODE)->click();
        note->SetDlgItemText(CN::IDC_DOCNO, no);
        note->SetDlgItemText(CN::IDC_TAXNO, no);
        field(CN::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
        field(CN::IDC_TAXDATE)->SetData(QStringLiteral("20/03/2569"));
        ZQFormDriver::TypeField(field(CN::IDC_APCODE), QStringLiteral("S1"));
    }
    QString shown(int id) { return note->GetDlgItemText(id); }
    double debt() { return num("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'"); }
    double invoiceBalance() { return num("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = 'PI1'"); }
    double depositBalance() { return num("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = 'DP1'"); }
    void expectSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        CZQProcess p(&db());
        ASSERT_EQ(p.apRecalculate("S1", "", 3, 0), kZQProcessOk) << when;
        EXPECT_DOUBLE_EQ(num("SELECT EndAmount FROM ZQAPPeriodState WHERE ApCode = 'S1' AND PeriodNo = 3"), debt()) << when;
    }

    std::unique_ptr<CN> note;
};

struct CreditCase {
    const char* name;
    bool deposit;          // the note lowers the deposit DP1; else the purchase PI1
    bool reduce;           // the invoice is lowered at once
    const char* net;       // the reduction typed
    double before, vat;
    const char* editNet;
    const char* undo;      // "cancel" or "delete"
};

const CreditCase kCases[] = {
    {"the invoice lowered at once", false, true, "10.70", 10, 0.70, "21.40", "cancel"},
    {"an open credit", false, false, "10.70", 10, 0.70, "5.35", "delete"},
    {"a deposit lowered", true, false, "53.50", 50, 3.50, "21.40", "delete"},
};

TEST_P(SupplierCreditNoteTest, NotesSavedReopenedEditedAndUndoneKeepTheBooks)
{
    int n = 0;
    for (const CreditCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("CN%1").arg(++n, 4, 10, QLatin1Char('0'));
        const QString source = QLatin1String(c.deposit ? "DP1" : "PI1");
        const double net = QString::fromLatin1(c.net).toDouble(), editNet = QString::fromLatin1(c.editNet).toDouble();

        keyNote(no, c.deposit);
        ZQFormDriver::TypeField(field(CN::IDC_SOURCE), source);
        // The source fills the header: what it came to, and the whole of it as the reduction.
        EXPECT_EQ(shown(CN::IDC_OLDTOTAL), MoneyType(c.deposit ? 107 : 64.2, 2));
        EXPECT_EQ(shown(CN::IDC_NET), MoneyType(c.deposit ? 107 : 64.2, 2));
        if (c.reduce)
            note->GetDlgItemT<QCheckBox>(CN::IDC_REDUCE)->click();
        ZQFormDriver::TypeField(field(CN::IDC_NET), QString::fromLatin1(c.net));
        EXPECT_EQ(shown(CN::IDC_BEFORETAX), MoneyType(c.before, 2));
        EXPECT_EQ(shown(CN::IDC_TAXAMOUNT), MoneyType(c.vat, 2));
        EXPECT_EQ(shown(CN::IDC_TRUE), MoneyType((c.deposit ? 107 : 64.2) - net, 2));
        ASSERT_EQ(note->RecSave(), 1) << told(ui);

        EXPECT_EQ(count("ZQStkRefund", QStringLiteral("DocNo = '%1' AND BillType = 1 AND IsCompleteSave = 1 AND ApCode = 'S1'"
                                                      " AND ReturnStatus = %2 AND IsCNDeposit = %3")
                                           .arg(no)
                                           .arg(c.reduce ? 1 : 0)
                                           .arg(c.deposit ? 1 : 0)),
                  1);
        EXPECT_EQ(count("ZQInvStkRefund", QStringLiteral("StkRefundNo = '%1' AND InvoiceNo = '%2' AND BillType = %3 AND DiffAmount = %4")
                                              .arg(no, source)
                                              .arg(c.deposit ? 8 : 3)
                                              .arg(net)),
                  1);
        EXPECT_DOUBLE_EQ(debt(), 64.2 - net);
        // Lowered at once, the note is no bill of its own; else it is open for its amount.
        EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQStkRefund WHERE DocNo = ?", {no}), c.reduce ? 0 : net);
        EXPECT_DOUBLE_EQ(invoiceBalance(), c.reduce ? 64.2 - net : 64.2);
        // The deposit falls by the part before VAT.
        EXPECT_DOUBLE_EQ(depositBalance(), c.deposit ? 100 - c.before : 100);
        EXPECT_EQ(count("ZQInputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = 5 AND TaxAmount = %2").arg(no).arg(c.vat)), 1);
        EXPECT_EQ(count("processdoc", QStringLiteral("DocNo = '%1' AND DocType = 7").arg(no)), 1);
        EXPECT_EQ(voucher(no, 3), (QStringList{QStringLiteral("2100 %1/0").arg(net), QStringLiteral("1140 0/%1").arg(c.before),
                                               QStringLiteral("1190 0/%1").arg(c.vat)}));
        expectSound(std::string(c.name) + ", saved");

        // Reopened and edited: the stored effect is taken back and the new one applied, never both.
        ASSERT_EQ(note->LoadRecord(no), 1);
        EXPECT_EQ(shown(CN::IDC_SOURCE), source);
        EXPECT_EQ(shown(CN::IDC_NET), MoneyType(net, 2));
        EXPECT_EQ(note->GetDlgItemT<QCheckBox>(CN::IDC_REDUCE)->isChecked(), c.reduce);
        EXPECT_EQ(note->GetDlgItemT<QCheckBox>(CN::IDC_DEPOSITMODE)->isChecked(), c.deposit);
        EXPECT_EQ(shown(CN::IDC_TAXNO), no);
        ZQFormDriver::TypeField(field(CN::IDC_NET), QString::fromLatin1(c.editNet));
        ASSERT_EQ(note->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(debt(), 64.2 - editNet);
        EXPECT_DOUBLE_EQ(invoiceBalance(), c.reduce ? 64.2 - editNet : 64.2);
        EXPECT_NEAR(depositBalance(), c.deposit ? 100 - editNet / 1.07 : 100, 0.005);
        EXPECT_EQ(count("ZQInvStkRefund", QStringLiteral("StkRefundNo = '%1'").arg(no)), 1);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        EXPECT_EQ(voucher(no, 3).value(0), QStringLiteral("2100 %1/0").arg(editNet));
        expectSound(std::string(c.name) + ", edited");

        // Undone: everything comes back.
        ASSERT_EQ(note->LoadRecord(no), 1);
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(note->OnKey(Qt::Key_F5, Qt::ControlModifier));
            EXPECT_EQ(count("ZQStkRefund", QStringLiteral("DocNo = '%1' AND IsCancel = 1 AND BillBalance = 0").arg(no)), 1) << told(ui);
            EXPECT_EQ(count("ZQInvStkRefund", QStringLiteral("StkRefundNo = '%1' AND IsCancel = 1").arg(no)), 1);
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(note->RecDelete(), 1) << told(ui);
            EXPECT_EQ(count("ZQStkRefund", QStringLiteral("DocNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count("ZQInvStkRefund", QStringLiteral("StkRefundNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count("ZQInputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = 5").arg(no)), 0);
        }
        EXPECT_DOUBLE_EQ(debt(), 64.2);
        EXPECT_DOUBLE_EQ(invoiceBalance(), 64.2);
        EXPECT_DOUBLE_EQ(depositBalance(), 100);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Source = 3 AND Debit > 0").arg(no)), 0);
        expectSound(std::string(c.name) + ", undone");
    }
}

TEST_P(SupplierCreditNoteTest, TheHeaderWorksOutTheReductionFromWhatIsTyped)
{
    ZQScriptedUi ui;
    keyNote(QStringLiteral("CN0001"));
    ZQFormDriver::TypeField(field(CN::IDC_SOURCE), QStringLiteral("PI1"));
    const struct {
        int typed;
        const char* text;
        double before, vat, total, net;
    } cases[] = {
        {CN::IDC_NET, "107", 100, 7, 107, 107},          // the reduction: VAT taken out of it
        {CN::IDC_BEFORETAX, "100", 100, 7, 107, 107},    // before tax: VAT added
        {CN::IDC_GOODS, "30", 30, 2.1, 32.1, 32.1},      // the goods value, through the bill's tax rules
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ZQFormDriver::TypeField(field(c.typed), QString::fromLatin1(c.text));
        EXPECT_EQ(shown(CN::IDC_BEFORETAX), MoneyType(c.before, 2));
        EXPECT_EQ(shown(CN::IDC_TAXAMOUNT), MoneyType(c.vat, 2));
        EXPECT_EQ(shown(CN::IDC_TOTAL), MoneyType(c.total, 2));
        EXPECT_EQ(shown(CN::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(shown(CN::IDC_TRUE), MoneyType(64.2 - c.net, 2));
    }
    // A rate of one percent works out no tax (typed by a user who may edit tax).
    note->EnableControl(CN::IDC_TAXRATE, true);
    ZQFormDriver::TypeField(field(CN::IDC_TAXRATE), QStringLiteral("1"));
    ZQFormDriver::TypeField(field(CN::IDC_BEFORETAX), QStringLiteral("50"));
    EXPECT_EQ(shown(CN::IDC_TAXAMOUNT), MoneyType(0, 2));
    EXPECT_EQ(shown(CN::IDC_NET), MoneyType(50, 2));
    // Ticking the deposit box empties every amount and the box that lowers an invoice.
    note->GetDlgItemT<QCheckBox>(CN::IDC_REDUCE)->click();
    note->GetDlgItemT<QCheckBox>(CN::IDC_DEPOSITMODE)->click();
    EXPECT_TRUE(shown(CN::IDC_SOURCE).isEmpty());
    EXPECT_EQ(ZQFormFields::Number(*note, CN::IDC_NET), 0.0);
    EXPECT_FALSE(note->GetDlgItemT<QCheckBox>(CN::IDC_REDUCE)->isChecked());
    EXPECT_FALSE(note->GetDlgItemT<QCheckBox>(CN::IDC_REDUCE)->isEnabled());
    // A deposit number typed in deposit mode is the supplier's deposit, not an invoice.
    ZQFormDriver::TypeField(field(CN::IDC_SOURCE), QStringLiteral("DP1"));
    EXPECT_EQ(shown(CN::IDC_NET), MoneyType(107, 2));
    // Without a supplier the source list is not opened.
    field(CN::IDC_APCODE)->ClearData();
    EXPECT_EQ(note->PickSource(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("IR_BEFORE_AP")));
}

TEST_P(SupplierCreditNoteTest, ANoteIsRefusedWithoutASourceOfItsSupplierAndOnceAPaymentTakesIt)
{
    ZQScriptedUi ui;
    keyNote(QStringLiteral("CN0001"));
    ZQFormDriver::TypeField(field(CN::IDC_NET), QStringLiteral("10.70"));
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_NOTIR_DOCNO")));
    // Another supplier's invoice number, set past the lookup, is refused at the save.
    exec("UPDATE ZQAPInvoice SET ApCode = 'S2' WHERE DocNo = 'PI1'");
    field(CN::IDC_SOURCE)->SetData(QStringLiteral("PI1"));
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_FOUND_INVOICENO_AP")));
    exec("UPDATE ZQAPInvoice SET ApCode = 'S1' WHERE DocNo = 'PI1'");
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'CN0001'"), 1);
    EXPECT_DOUBLE_EQ(debt(), 53.5);

    // A payment takes the note as a bill: no edit, delete or cancel any more.
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount, IsCancel, TransState)"
         " VALUES ('PM1', '2026/03/25', 'S1', 'CN0001', 2, 10.70, 0, 0)");
    ASSERT_EQ(note->LoadRecord(QStringLiteral("CN0001")), 1);
    ZQFormDriver::TypeField(field(CN::IDC_NET), QStringLiteral("5.35"));
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_EDIT_REFERENCE")));
    ASSERT_EQ(note->LoadRecord(QStringLiteral("CN0001")), 1);
    EXPECT_EQ(note->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DELETE_BILLBALANCE")));
    note->OnKey(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_CANCEL_USE")));
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'CN0001' AND IsCancel = 0 AND NetDebtAmount = 10.7"), 1);
    EXPECT_DOUBLE_EQ(debt(), 53.5);
    // The form sees credit notes only, not the return notes that share its table.
    exec("INSERT INTO ZQStkRefund (DocNo, DocDate, ApCode, BillType, IsCompleteSave) VALUES ('RT1', '2026/03/21', 'S1', 0, 1)");
    EXPECT_EQ(note->LoadRecord(QStringLiteral("RT1")), 0);
}

TEST_P(SupplierCreditNoteTest, ADepositACreditNoteLowersIsNoLongerEditedDeletedOrCancelled)
{
    ZQScriptedUi ui;
    keyNote(QStringLiteral("CN0001"), true);
    ZQFormDriver::TypeField(field(CN::IDC_SOURCE), QStringLiteral("DP1"));
    ZQFormDriver::TypeField(field(CN::IDC_NET), QStringLiteral("21.40"));
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(depositBalance(), 80);
    CPOFrmReceiveEarnest deposit;
    deposit.InitialUpdate();
    ASSERT_EQ(deposit.LoadRecord(QStringLiteral("DP1")), 1);
    EXPECT_EQ(deposit.RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DELETE_BILLBALANCE")));
    EXPECT_EQ(deposit.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")));
    EXPECT_DOUBLE_EQ(depositBalance(), 80);
    EXPECT_EQ(count("ZQAPDeposit", "DocNo = 'DP1'"), 1);
}

TEST_P(SupplierCreditNoteTest, APrintedNoteShowsTheSupplierTheInvoiceTheAmountsAndTheVoucher)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    keyNote(QStringLiteral("CN0001"));
    ZQFormDriver::TypeField(field(CN::IDC_SOURCE), QStringLiteral("PI1"));
    ZQFormDriver::TypeField(field(CN::IDC_NET), QStringLiteral("10.70"));
    ASSERT_EQ(note->RecSave(), 1) << told(ui);
    ASSERT_EQ(note->LoadRecord(QStringLiteral("CN0001")), 1);
    const QString file = answerPrintToPdf(ui, QStringLiteral("CN0001.pdf"));
    EXPECT_EQ(note->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    // The old and correct totals print without their VAT; the voucher's lines follow.
    ZQExpectPdfTexts(pages[0], {"CN0001", "PI1", "Supplier One", "60.00", "50.00", "10.00", "0.70", "10.70", "2100", "1190"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQStkRefund WHERE DocNo = 'CN0001'"), 1.0);
}

TEST_P(SupplierCreditNoteTest, TheSourceListsOfferTheSuppliersOpenInvoicesOrDeposits)
{
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("InvoiceReceiveConfig"), QStringLiteral("ZQAPInvoice"), {"DocNo", "DocDate"}));
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("APDepositConfig"), QStringLiteral("ZQAPDeposit"), {"DocNo", "DocDate"}));
    // A deposit without a tax invoice is not offered to a note that has one.
    exec("INSERT INTO ZQAPDeposit (DocNo, DocDate, ApCode, TaxType, TaxRate, NetAmount, BillBalance, IsCancel, IsCompleteSave)"
         " VALUES ('DP2', '2026/03/03', 'S1', 0, 7, 50, 50, 0, 1)");
    ZQScriptedUi ui;
    keyNote(QStringLiteral("CN0001"));
    QStringList offered;
    AnswerListChoice(ui, QStringLiteral("PI1"), &offered);
    EXPECT_EQ(note->PickSource(), 1);
    EXPECT_EQ(offered, QStringList{"PI1"});
    // Picked, the reduction is what the invoice still has open.
    EXPECT_EQ(shown(CN::IDC_NET), MoneyType(64.2, 2));
    keyNote(QStringLiteral("CN0002"), true);
    offered.clear();
    AnswerListChoice(ui, QStringLiteral("DP1"), &offered);
    EXPECT_EQ(note->PickSource(), 1);
    EXPECT_EQ(offered, QStringList{"DP1"});
    EXPECT_EQ(shown(CN::IDC_SOURCE), QStringLiteral("DP1"));
}

ZQ_INSTANTIATE_DB_TEST(SupplierCreditNoteTest);

} // namespace
