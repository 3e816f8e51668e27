// Credit and debit notes to a customer as a clerk keys them, against a credit
// invoice of ten pens (VAT added, with a tax invoice) and two exempt books: a
// table of notes (goods back that lower the invoice, goods back that leave an
// open credit, a price corrected, goods added), each saved, reopened, edited
// and then cancelled or deleted; after every step the customer's debt, the
// bill balances, what is still returnable on the invoice lines, the stock and
// its cost, and the voucher, with the ledger and stock invariants holding.

#include "CBILLFrmArDeposit.h"
#include "CZQProcess.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBComboPopup.h"
#include "CBILLDlgExchangeAdjust.h"
#include "CBILLDlgLineOther.h"
#include "CBILLDlgNoteOther.h"
#include "CLIBDlgLotDescription.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgShowBalance.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQLocalDb.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <QCheckBox>

namespace {

using N = ZQSalesNoteForm;

class SalesNoteTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Goods back (12) and a price corrected (47) credit the receivable,
        // the sales before VAT and the VAT given back, and take the goods back
        // into stock at their cost; goods added (13) are a sale of their own.
        ZQAddPostingFormats(db(), QStringLiteral("SV"), QStringLiteral("Note"), {
            {"CN01", 12, {{"1130", 1, 1}, {"4100", 0, 2}, {"2150", 0, 3}, {"4110", 0, 8}, {"1150", 0, 9}, {"5100", 1, 9}}},
            {"CN02", 47, {{"1130", 1, 1}, {"4100", 0, 2}, {"2150", 0, 3}, {"4110", 0, 8}}},
            {"DN01", 13, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"4110", 1, 4}, {"5100", 0, 5}, {"1150", 1, 5}}},
        });
        // The invoice the notes correct: 10 pens at 10 (107.00 with VAT) and 2 exempt books at 50.
        ZQScriptedUi ui;
        form->OnRecNew();
        choose(F::IDC_SALETYPE, 1);
        keyHeader(QStringLiteral("IV0001"));
        choose(F::IDC_TAXTYPE, 0);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "10");
        typeCell(F::ColItem, 1, "BOOK");
        typeCell(F::ColQty, 1, "2");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = 'IV0001'"), 207);
        credit = std::make_unique<CBILLFrmInvCreditNote>();
        debit = std::make_unique<CBILLFrmArDeposit>();
        for (N* n : {static_cast<N*>(credit.get()), static_cast<N*>(debit.get())}) {
            n->InitialUpdate();
            n->CreateGLTransOption = 1;
        }
    }
    void TearDown() override
    {
        credit.reset();
        debit.reset();
        SalesFixture::TearDown();
    }

    // A note's header as a clerk keys it: number (also its tax number), a date in March, the customer, the type.
    void keyNote(N& n, const QString& no, int type)
    {
        n.OnRecNew();
        n.SetDlgItemText(N::IDC_DOCNO, no);
        n.SetDlgItemText(N::IDC_TAXNO, no);
        n.GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
        n.GetDlgItemT<CBMergeEdit>(N::IDC_TAXDATE)->SetData(QStringLiteral("20/03/2569"));
        typeFieldOn(n, N::IDC_ARCODE, "C1");
        auto* t = n.GetDlgItemT<CBMergeEdit>(n.Kind().noteTypeId);
        t->comboBox()->setCurrentIndex(type);
        emit t->comboBox()->activated(type);
    }
    // A goods line taken from the invoice.
    void keyGoods(N& n, int row, const char* item, const char* qty, const char* price = "")
    {
        typeCellOn(n.Grid(), N::ColItem, row, item);
        typeCellOn(n.Grid(), N::ColInvoice, row, "IV0001");
        if (*qty)
            typeCellOn(n.Grid(), N::ColQty, row, qty);
        if (*price)
            typeCellOn(n.Grid(), N::ColPrice, row, price);
    }
    double returnable(const char* item)
    {
        return num("SELECT CNQty FROM ZQArInvoiceSub WHERE DocNo = 'IV0001' AND ItemCode = ?", {item});
    }
    double invoiceBalance() { return num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV0001'"); }
    // The note's voucher as "account debit/credit" in line order.
    QStringList voucher(const QString& no, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ? ORDER BY LineNumber"),
                     {no, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }

    std::unique_ptr<CBILLFrmInvCreditNote> credit;
    std::unique_ptr<CBILLFrmArDeposit> debit;
};

struct NoteCase {
    const char* name;
    bool credit;
    int type;
    bool reduceInvoice;     // the credit note lowers the invoice it names
    const char* qty;        // typed quantity (empty: as the invoice line has left)
    const char* price;      // typed price (empty: the invoice's)
    double net, vat;
    double stockMove;       // pens into stock (+) or out (-)
    double returnedQty;     // pens no longer returnable on the invoice
    QStringList lines;      // the voucher
    const char* editQty;    // the quantity after the edit
    double editNet;
    const char* undo;       // "cancel" or "delete"
};

const NoteCase kNotes[] = {
    {"goods back, the invoice lowered", true, 0, true, "3", "", 32.10, 2.10, 3, 3,
     {"1130 0/32.1", "4100 30/0", "2150 2.1/0", "1150 18/0", "5100 0/18"}, "4", 42.80, "cancel"},
    {"goods back, an open credit", true, 0, false, "2", "", 21.40, 1.40, 2, 2,
     {"1130 0/21.4", "4100 20/0", "2150 1.4/0", "1150 12/0", "5100 0/12"}, "1", 10.70, "delete"},
    {"a price corrected", true, 1, true, "", "1", 10.70, 0.70, 0, 0, {"1130 0/10.7", "4100 10/0", "2150 0.7/0"}, "", 10.70,
     "delete"},
    {"goods added", false, 0, false, "2", "", 21.40, 1.40, -2, 0,
     {"1130 21.4/0", "4100 0/20", "2150 0/1.4", "5100 12/0", "1150 0/12"}, "3", 32.10, "cancel"},
};

TEST_P(SalesNoteTest, NotesSavedReopenedEditedAndUndoneKeepTheBooks)
{
    int n = 0;
    for (const NoteCase& c : kNotes) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        N& note = c.credit ? static_cast<N&>(*credit) : static_cast<N&>(*debit);
        const QString no = QStringLiteral("%1%2").arg(QLatin1String(c.credit ? "CN" : "DN")).arg(++n, 4, 10, QLatin1Char('0'));
        const QString header = QLatin1String(note.Kind().header), lines = QLatin1String(note.Kind().lines);
        const int source = c.credit ? 7 : 8;
        const double debtBefore = debt(), pensBefore = stock("PEN"), balanceBefore = invoiceBalance();
        const double sign = c.credit ? -1 : 1;

        keyNote(note, no, c.type);
        if (c.reduceInvoice)
            note.GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->click();
        typeCellOn(note.InvoiceGrid(), N::InvNo, 0, "IV0001");
        EXPECT_EQ(note.InvoiceGrid()->GetData(N::InvOld, 0), MoneyType(207, 2));
        keyGoods(note, 0, "PEN", c.qty, c.price);
        EXPECT_EQ(note.GetDlgItemText(N::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(note.GetDlgItemText(N::IDC_TAXAMOUNT), MoneyType(c.vat, 2));
        ASSERT_EQ(note.RecSave(), 1) << told(ui);

        EXPECT_EQ(count(header, QStringLiteral("DocNo = '%1' AND IsCompleteSave = 1").arg(no)), 1);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT NetDebtAmount FROM %1 WHERE DocNo = ?").arg(header), {no}), c.net);
        EXPECT_DOUBLE_EQ(debt(), debtBefore + sign * c.net);
        // A note that lowers the invoice is no bill of its own; one that does not is open for its amount.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(header), {no}),
                         c.reduceInvoice ? 0 : c.net);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore - (c.reduceInvoice ? c.net : 0));
        EXPECT_DOUBLE_EQ(returnable("PEN"), 10 - c.returnedQty);
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore + c.stockMove);
        EXPECT_EQ(count(QStringLiteral("processdoc"), QStringLiteral("DocNo = '%1'").arg(no)), 1);
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = '%1' AND SaveFrom = %2").arg(no).arg(note.Kind().taxFrom)), 1);
        EXPECT_EQ(voucher(no, source), c.lines);
        expectBooksSound(std::string(c.name) + ", saved");

        // Reopened and edited: the stored effect is taken back and the new one applied, never both.
        ASSERT_EQ(note.LoadRecord(no), 1);
        EXPECT_EQ(note.GetDlgItemText(N::IDC_NET), MoneyType(c.net, 2));
        ASSERT_EQ(note.Grid()->GetRecordCount(), 1);
        if (*c.editQty)
            typeCellOn(note.Grid(), N::ColQty, 0, c.editQty);
        ASSERT_EQ(note.RecSave(), 1) << told(ui);
        const double editedQty = *c.editQty ? QString::fromLatin1(c.editQty).toDouble() : 0;
        EXPECT_DOUBLE_EQ(debt(), debtBefore + sign * c.editNet);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore - (c.reduceInvoice ? c.editNet : 0));
        if (c.returnedQty > 0) {
            EXPECT_DOUBLE_EQ(returnable("PEN"), 10 - editedQty);
        }
        if (c.stockMove != 0) {
            EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore + (c.stockMove > 0 ? editedQty : -editedQty));
        }
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        EXPECT_EQ(count(lines, QStringLiteral("DocNo = '%1'").arg(no)), 1);
        expectBooksSound(std::string(c.name) + ", edited");

        // Undone: everything comes back.
        ASSERT_EQ(note.LoadRecord(no), 1);
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(note.OnCommand(N::CMD_CANCEL));
            EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(header), {no}).toInt(), 1) << told(ui);
            EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(header), {no}), 0);
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(note.RecDelete(), 1) << told(ui);
            EXPECT_EQ(count(header, QStringLiteral("DocNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count(lines, QStringLiteral("DocNo = '%1'").arg(no)), 0);
            EXPECT_EQ(count(QLatin1String(note.Kind().invoices), QStringLiteral("%1 = '%2'").arg(QLatin1String(note.Kind().noteColumn), no)), 0);
        }
        EXPECT_DOUBLE_EQ(debt(), debtBefore);
        EXPECT_DOUBLE_EQ(invoiceBalance(), balanceBefore);
        EXPECT_DOUBLE_EQ(returnable("PEN"), 10);
        EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore);
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = '%1' AND Credit > 0").arg(no)), 0);
        expectBooksSound(std::string(c.name) + ", undone");
    }
}

TEST_P(SalesNoteTest, ReturningMoreThanWasSoldIsRefusedAndNothingIsStored)
{
    ZQScriptedUi ui;
    keyNote(*credit, QStringLiteral("CN0001"), 0);
    keyGoods(*credit, 0, "PEN", "7");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    // Seven came back already: four more is more than the invoice line has left,
    // told at the cell, which goes back to what is left.
    keyNote(*credit, QStringLiteral("CN0002"), 0);
    ui.Clear();
    keyGoods(*credit, 0, "PEN", "4");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NUM_ITEM_NOTMORE"))) << told(ui);
    EXPECT_EQ(credit->Grid()->GetData(N::ColQty, 0), "3.00");
    // Put past the cell, the save refuses it.
    credit->Grid()->SetData(QStringLiteral("4"), N::ColQty, 0);
    credit->CalcLineAmount(0);
    credit->SpreadGoodsToInvoices();
    EXPECT_EQ(credit->RecSave(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = 'CN0002'")), 0);
    EXPECT_DOUBLE_EQ(returnable("PEN"), 3);
    EXPECT_DOUBLE_EQ(debt(), 207 - 74.90);
    // Three is what is left.
    typeCellOn(credit->Grid(), N::ColQty, 0, "3");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(returnable("PEN"), 0);
    expectBooksSound("returned in full");
}

TEST_P(SalesNoteTest, RenumberingKeepsOneNoteAndRefusesATakenNumber)
{
    ZQScriptedUi ui;
    for (const char* no : {"CN0001", "CN0002"}) {
        keyNote(*credit, QString::fromLatin1(no), 0);
        keyGoods(*credit, 0, "PEN", "1");
        ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    }
    ASSERT_EQ(credit->LoadRecord(QStringLiteral("CN0002")), 1);
    credit->SetDlgItemText(N::IDC_DOCNO, QStringLiteral("CN0001"));
    EXPECT_EQ(credit->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("DOCNO_DUPLICATE")))) << told(ui);
    credit->SetDlgItemText(N::IDC_DOCNO, QStringLiteral("CN0009"));
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo IN ('CN0002', 'CN0009')")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNoteSub"), QStringLiteral("DocNo = 'CN0009'")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQInvCreditNote"), QStringLiteral("CreditNoteNo = 'CN0009'")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNoteSub"), QStringLiteral("DocNo = 'CN0002'")), 0);
    EXPECT_DOUBLE_EQ(returnable("PEN"), 8);
    EXPECT_DOUBLE_EQ(debt(), 207 - 2 * 10.70);
    expectBooksSound("renumbered");
}

TEST_P(SalesNoteTest, ANoteCarriedByALiveReceivableDocumentIsNotCancelled)
{
    const struct {
        const char* table;
        int isCancel;
        bool blocks;
    } carriers[] = {{"ZQPaybillSub", 0, true}, {"ZQReceiptSub1", 0, true}, {"ZQReceiptSub2", 0, true}, {"ZQReceiptSub1", 1, false}};
    int n = 0;
    for (const auto& c : carriers) {
        SCOPED_TRACE(c.table);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("CN%1").arg(++n, 4, 10, QLatin1Char('0'));
        keyNote(*credit, no, 0);
        keyGoods(*credit, 0, "PEN", "1");
        ASSERT_EQ(credit->RecSave(), 1) << told(ui);
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, InvoiceNo, BillType, PayAmount, TransState, IsCancel)"
                            " VALUES ('RE1', '2026/03/25', ?, 2, 10.70, 0, ?)")
                 .arg(QLatin1String(c.table)),
             {no, c.isCancel});
        ASSERT_EQ(credit->LoadRecord(no), 1);
        ui.AnswerText(QStringLiteral("YES"));
        credit->OnCommand(N::CMD_CANCEL);
        EXPECT_EQ(scalar("SELECT IsCancel FROM ZQCreditNote WHERE DocNo = ?", {no}).toInt(), c.blocks ? 0 : 1);
        EXPECT_EQ(ui.Messages().join("|").contains(ZQRes(QStringLiteral("CANNOT_CANCEL_USE"))), c.blocks) << told(ui);
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }
}

// Every goods line is checked, and the program answers the stock of a day itself, while it lives.
struct EveryLineCheckedInProcess {
    EveryLineCheckedInProcess()
    {
        ZQApp().ItemWarehouseRestriction = 1;
        ZQSetStockInProcess(true);
    }
    ~EveryLineCheckedInProcess()
    {
        ZQApp().ItemWarehouseRestriction = 0;
        ZQSetStockInProcess(false);
    }
};

TEST_P(SalesNoteTest, ABackDatedDebitNoteTellsWhichGoodsTheStockOfThatDayDidNotCover)
{
    // 90 pens are left after the invoice; the note sends 60 on one line and 40 on another.
    ZQScriptedUi ui;
    const EveryLineCheckedInProcess checked;
    keyNote(*debit, QStringLiteral("DN0001"), 0);
    keyGoods(*debit, 0, "PEN", "60");
    keyGoods(*debit, 1, "PEN", "40");
    keyGoods(*debit, 2, "BOOK", "5");
    const int before = int(ui.Messages().size());
    typeFieldOn(*debit, N::IDC_DOCDATE, "21/03/2569");
    const QString told = ui.Messages().mid(before).join("|");
    EXPECT_TRUE(told.contains(ZQRes(QStringLiteral("CHECKSTOCK_BACKDATE")))) << told.toStdString();
    EXPECT_EQ(told.count(ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST"))), 1) << "the pens once, both lines added: " << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("PEN"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("BOOK"))) << told.toStdString();
    // The same day again asks nothing more.
    const int again = int(ui.Messages().size());
    debit->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
    typeFieldOn(*debit, N::IDC_DOCDATE, "21/03/2569");
    EXPECT_EQ(int(ui.Messages().size()), again) << ui.Messages().mid(again).join("|").toStdString();
}

TEST_P(SalesNoteTest, ABackDatedNoteHeldPerShelfComparesEachShelfWithItsOwnStock)
{
    // 90 pens are left on shelf S1; an empty shelf S2 stands in the same warehouse.
    // The note sends 50 from each: the warehouse lacks 10, and S2 lacks all 50.
    const EveryLineCheckedInProcess checked;
    exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH1')");
    const struct {
        int perShelf;
        const char* shortage; // what the one message about pens says was sent and held
    } cases[] = {{0, "100.00"}, {1, "50.00"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perShelf);
        exec("UPDATE ZQConfigurations SET IsItemRemainQty = ?", {c.perShelf});
        ZQScriptedUi ui;
        keyNote(*debit, QStringLiteral("DN%1").arg(++n, 4, 10, QLatin1Char('0')), 0);
        keyGoods(*debit, 0, "PEN", "50");
        keyGoods(*debit, 1, "PEN", "50");
        typeCellOn(debit->Grid(), N::ColShelf, 1, "S2");
        ASSERT_EQ(debit->Grid()->GetData(N::ColShelf, 1).trimmed(), "S2");
        const int before = int(ui.Messages().size());
        debit->OnCommand(N::CMD_CHECK_STOCK);
        const QStringList told = ui.Messages().mid(before).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        const QStringList short_ = told.filter(ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")));
        ASSERT_EQ(short_.size(), 1) << told.join("|").toStdString();
        EXPECT_TRUE(short_[0].contains(QStringLiteral("PEN %1 %2").arg(ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")),
                                                                         ZQRes(QStringLiteral("OPENED_ITEM")))))
            << short_[0].toStdString();
        EXPECT_TRUE(short_[0].contains(QStringLiteral(" %1 ").arg(QLatin1String(c.shortage)))) << short_[0].toStdString();
        if (c.perShelf)
            EXPECT_TRUE(short_[0].contains(QStringLiteral("%1 0.00").arg(ZQRes(QStringLiteral("BALANCE"))))) << short_[0].toStdString();
    }
}

TEST_P(SalesNoteTest, PrintedNotesShowTheInvoicesTheyCorrectAndTheirGoods)
{
    ZQSetDataFolder(tempDir());
    const struct {
        bool credit;
        const char* no;
        QStringList texts;
    } cases[] = {
        {true, "CN0001", {"CN0001", "IV0001", "Pen", "3.00", "30.00", "2.10", "32.10", "207.00", "174.90"}},
        {false, "DN0001", {"DN0001", "IV0001", "Pen", "2.00", "20.00", "1.40", "21.40", "207.00", "228.40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        ZQScriptedUi ui;
        N& note = c.credit ? static_cast<N&>(*credit) : static_cast<N&>(*debit);
        keyNote(note, QString::fromLatin1(c.no), 0);
        typeCellOn(note.InvoiceGrid(), N::InvNo, 0, "IV0001");
        keyGoods(note, 0, "PEN", c.credit ? "3" : "2");
        ASSERT_EQ(note.RecSave(), 1) << told(ui);
        ASSERT_EQ(note.LoadRecord(QString::fromLatin1(c.no)), 1);
        const QString file = QDir(tempDir()).filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.no)));
        ZQAnswerPrintToPdfFile(ui, file);
        EXPECT_EQ(note.RecPrint(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        const QStringList pages = ZQPdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        ZQExpectPdfTexts(pages[0], c.texts, {});
        EXPECT_EQ(num(QStringLiteral("SELECT PrintCount FROM %1 WHERE DocNo = ?").arg(QLatin1String(note.Kind().header)), {c.no}), 1.0);
    }
}

TEST_P(SalesNoteTest, TheTotalsToolMendsNotesLeftWithoutTheirNetAmount)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    for (const char* no : {"CN0001", "CN0002"}) {
        keyNote(*credit, QString::fromLatin1(no), 0);
        keyGoods(*credit, 0, "PEN", "3");
        ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    }
    EXPECT_EQ(credit->RefreshNoteTotals(), 0) << "nothing to mend";
    EXPECT_FALSE(QFile::exists(credit->BatchNumberFile()));
    // CN0001 stored as though its totals were lost, the customer's debt as it then stood.
    exec("UPDATE ZQCreditNote SET NetDebtAmount = 0, SumOfBeforeTax = 0, SumOfTaxAmount = 0, SumOfTotalTax = 0 WHERE DocNo = 'CN0001'");
    exec("UPDATE ZQAR SET DebtAmount = DebtAmount + 32.10, DebtLimitBal = DebtLimitBal - 32.10 WHERE Code = 'C1'");
    const QString batch = scalar("SELECT BatchNo FROM ZQTrans WHERE DocNo = 'CN0001' AND Source = 7");
    ASSERT_EQ(count("ZQTrans", "DocNo = 'CN0001' AND Source = 7"), 1) << told(ui);
    EXPECT_EQ(credit->RefreshNoteTotals(), 1);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQCreditNote WHERE DocNo = 'CN0001'"), 32.10);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfBeforeTax FROM ZQCreditNote WHERE DocNo = 'CN0001'"), 30);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfTaxAmount FROM ZQCreditNote WHERE DocNo = 'CN0001'"), 2.10);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQCreditNote WHERE DocNo = 'CN0001'"), 32.10);
    EXPECT_DOUBLE_EQ(debt(), 207 - 2 * 32.10);
    QFile f(credit->BatchNumberFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString() << " " << told(ui);
    EXPECT_EQ(QString::fromUtf8(f.readAll()), batch);
}

TEST_P(SalesNoteTest, KeysAndThePopupOpenTheNotesDetailsAndItsMovement)
{
    ZQScriptedUi ui;
    keyNote(*credit, QStringLiteral("CN0001"), 0);
    keyGoods(*credit, 0, "PEN", "2");
    // F5: the other header details; the remark given there is saved with the note.
    ui.AnswerModal([](QDialog* d) {
        auto* o = dynamic_cast<CBILLDlgCreditNoteOther*>(d);
        if (!o)
            return int(IDCANCEL);
        o->OnInitDialog();
        o->SetDlgItemText(CBILLDlgNoteOther::IDC_REMARK, QStringLiteral("Box damaged"));
        o->OnOK();
        return o->Result();
    });
    EXPECT_TRUE(credit->HandleKey(Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(credit->MyDescription, "Box damaged");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQCreditNote WHERE DocNo = 'CN0001'"), "Box damaged");
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQCreditNote WHERE DocNo = 'CN0001'"), 21.40) << "the goods worked out again";

    // The popup's document movement lists the receipt that carries the note, and only it.
    exec("INSERT INTO ZQReceiptSub1 (DocNo, DocDate, InvoiceNo, BillType, PayAmount, TransState, IsCancel)"
         " VALUES ('RE1', '2026/03/25', 'CN0001', 2, 21.40, 0, 0), ('RE2', '2026/03/26', 'IV0001', 0, 50, 0, 0)");
    ASSERT_EQ(credit->LoadRecord(QStringLiteral("CN0001")), 1);
    const QStringList texts = credit->FunctionMenuTexts();
    const int movement = int(texts.indexOf(ZQRes(QStringLiteral("F12_CHECK_DOCUMENT"))));
    ASSERT_GE(movement, 0);
    ui.AnswerModal([movement](QDialog* d) {
        static_cast<CBComboPopup*>(d)->Choose(movement);
        return int(IDOK);
    });
    QStringList listed;
    ui.AnswerModal([&listed](QDialog* d) {
        auto* m = qobject_cast<CMyDlgDocMovement*>(d);
        if (!m)
            return int(IDCANCEL);
        m->OnInitDialog();
        for (int i = 0; i < m->List()->topLevelItemCount(); ++i)
            listed << m->List()->topLevelItem(i)->text(1);
        return int(IDOK);
    });
    EXPECT_EQ(credit->OnFunctionMenu(QPoint(400, 600)), movement);
    EXPECT_EQ(listed, QStringList{"RE1"});
}


} // namespace

namespace {

TEST_P(SalesNoteTest, ADepositUsedInPartIsGivenBackByADepositCreditNote)
{
    ZQScriptedUi ui;
    ASSERT_TRUE(AddPickerSettings(db(), "ARDepositConfig", "ZQARDeposit", {"DocNo"}));
    // A deposit of 500 received from C1, 200 of it used; another customer's deposit beside it.
    exec("INSERT INTO ZQARDeposit (DocNo, DocDate, ArCode, TaxType, NetAmount, TotalAmount, BillBalance, IsCompleteSave)"
         " VALUES ('DP1', '2026/03/01', 'C1', 0, 500, 500, 300, 1), ('DP2', '2026/03/01', 'C2', 0, 80, 80, 80, 1)");
    // Two invoices used 150 and 50 of it.
    exec("INSERT INTO ZQARDepositUse (DocNo, DocDate, DepositNo, Amount, NetAmount, LineNumber) VALUES ('IV0009', '2026/03/05', 'DP1',"
         " 150, 150, 0), ('IV0010', '2026/03/06', 'DP1', 50, 50, 0)");
    const double debtBefore = debt();
    const auto deposit = [&](const char* column) { return num(QStringLiteral("SELECT %1 FROM ZQARDeposit WHERE DocNo = 'DP1'").arg(QLatin1String(column))); };
    const auto uses = [&](const char* note) {
        return num("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DocNo = ? AND DepositNo = 'DP1'", {QString::fromLatin1(note)});
    };

    // A deposit kept without its tax invoice is given back on a note without a tax number.
    const auto keyDepositNote = [&](const char* no) {
        keyNote(*credit, no, 1);
        credit->SetDlgItemText(N::IDC_TAXNO, QString());
    };
    // The rest is given back: the deposit is picked from the customer's open deposits.
    keyDepositNote("CND1");
    credit->GetDlgItemT<QCheckBox>(N::IDC_DEPOSITNOTE)->click();
    ASSERT_TRUE(credit->CreditsDeposits());
    QStringList offered;
    AnswerPicker(ui, {"DP1"}, &offered);
    EXPECT_EQ(credit->PickDeposits(), 1) << told(ui);
    EXPECT_EQ(offered, QStringList{"DP1"}) << "only the customer's own open deposits";
    EXPECT_EQ(credit->InvoiceGrid()->GetData(N::InvDiff, 0), "300.00") << "what is left of it";
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(uses("CND1"), 300);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 0);
    EXPECT_DOUBLE_EQ(deposit("IsReturnMoney"), 1);
    EXPECT_EQ(scalar("SELECT BillType FROM ZQInvCreditNote WHERE CreditNoteNo = 'CND1'"), "3");
    EXPECT_DOUBLE_EQ(debt(), debtBefore - 300) << "the deposit is set against the customer's debt";
    EXPECT_DOUBLE_EQ(invoiceBalance(), 207) << "no invoice is touched";
    {
        // The debt rebuilt from the documents agrees.
        CZQProcess p(&db());
        ASSERT_EQ(p.arRecalculate("C1", "", 3, 0), kZQProcessOk);
        EXPECT_DOUBLE_EQ(num("SELECT EndAmount FROM ZQARPeriodState WHERE ArCode = 'C1' AND PeriodNo = 3"), debt());
    }

    // Edited to give back 100 only: one use, the deposit keeps 200.
    ASSERT_EQ(credit->LoadRecord("CND1"), 1);
    typeCellOn(credit->InvoiceGrid(), N::InvDiff, 0, "100");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(uses("CND1"), 100);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'CND1'"), 1);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 200);
    // More than the deposit has left is refused, and nothing changes.
    ASSERT_EQ(credit->LoadRecord("CND1"), 1);
    credit->InvoiceGrid()->SetData(QStringLiteral("350.00"), N::InvDiff, 0);
    ui.Clear();
    EXPECT_EQ(credit->RecSave(), 0);
    EXPECT_DOUBLE_EQ(uses("CND1"), 100);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 200);

    // Cancelled: the deposit has its balance back and is open again.
    ASSERT_EQ(credit->LoadRecord("CND1"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    credit->OnCommand(N::CMD_CANCEL);
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQCreditNote WHERE DocNo = 'CND1'"), "1") << told(ui);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'CND1'"), 0);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 300);
    EXPECT_DOUBLE_EQ(deposit("IsReturnMoney"), 0);

    // Deposits and invoices are not credited on one note: unticking the box takes the deposit line off.
    keyDepositNote("CNDX");
    typeCellOn(credit->InvoiceGrid(), N::InvNo, 0, "DP1");
    ASSERT_EQ(credit->InvoiceGrid()->GetData(N::InvDiff, 0), "300.00") << told(ui);
    credit->GetDlgItemT<QCheckBox>(N::IDC_DEPOSITNOTE)->click();
    EXPECT_FALSE(credit->CreditsDeposits());
    EXPECT_TRUE(credit->InvoiceGrid()->GetRecordCount() == 0 || credit->InvoiceGrid()->GetData(N::InvNo, 0).trimmed().isEmpty());
    credit->GetDlgItemT<QCheckBox>(N::IDC_DEPOSITNOTE)->click();

    // A deposit number typed: another note gives it back and is deleted.
    keyDepositNote("CND2");
    EXPECT_TRUE(credit->CreditsDeposits()) << "a deposit note stays one for the next note";
    typeCellOn(credit->InvoiceGrid(), N::InvNo, 0, "DP1");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 0);
    // Given back whole, the deposit is offered to no other note.
    keyDepositNote("CND3");
    ui.Clear();
    typeCellOn(credit->InvoiceGrid(), N::InvNo, 0, "DP1");
    EXPECT_TRUE(credit->InvoiceGrid()->GetData(N::InvDiff, 0).isEmpty()) << told(ui);
    ASSERT_EQ(credit->LoadRecord("CND2"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(credit->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'CND2'"), 0);
    EXPECT_DOUBLE_EQ(deposit("BillBalance"), 300);
    EXPECT_DOUBLE_EQ(deposit("IsReturnMoney"), 0);
    EXPECT_DOUBLE_EQ(debt(), debtBefore);
    expectBooksSound("after the deposit notes");
}

} // namespace

namespace {

TEST_P(SalesNoteTest, F9PullsTheInvoicesGoodsStillReturnable)
{
    ZQScriptedUi ui;
    // Three pens went back already.
    keyNote(*credit, "CNP1", 0);
    keyGoods(*credit, 0, "PEN", "3");
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    ASSERT_DOUBLE_EQ(returnable("PEN"), 7);

    keyNote(*credit, "CNP2", 0);
    typeCellOn(credit->InvoiceGrid(), N::InvNo, 0, "IV0001");
    credit->InvoiceGrid()->Select(N::InvNo, 0);
    EXPECT_TRUE(credit->HandleKey(Qt::Key_F9, Qt::NoModifier));
    const auto line = [&](int row) {
        CBInputListWnd* g = credit->Grid();
        return QStringList{g->GetData(N::ColItem, row), g->GetData(N::ColInvoice, row), g->GetData(N::ColQty, row),
                           g->GetData(N::ColPrice, row)}
            .join(QLatin1Char('|'));
    };
    ASSERT_GE(credit->Grid()->GetRecordCount(), 2) << told(ui);
    EXPECT_EQ(line(0), "PEN|IV0001|7.00|10.00") << "what is still returnable";
    EXPECT_EQ(line(1), "BOOK|IV0001|2.00|50.00");
    // Pulled again, the invoice's items already on the note are left out.
    EXPECT_EQ(credit->PullInvoiceGoods(), 0);
    // Shift+F9: the lot pens come back into; books are not costed by lot. Ctrl+F9: pens keep no serial numbers.
    ZQApp().IsLotMode = ZQApp().IsSerialMode = 1;
    exec("UPDATE ZQItem SET CostType = 1 WHERE Code = 'PEN'");
    ui.AnswerModal([](QDialog* d) {
        static_cast<CLIBDlgLotDescription*>(d)->m_LotText = QStringLiteral("LOT-7");
        return int(IDOK);
    });
    credit->Grid()->Select(N::ColItem, 0);
    credit->HandleKey(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(credit->Grid()->GetShadowData(N::ShLotScript, 0), "LOT-7") << told(ui);
    ui.Clear();
    credit->EditGoodsLot(1);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SET_LOT"));
    credit->EditGoodsSerials(0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("ITEM_NO_SERIAL")));
    ZQApp().IsLotMode = ZQApp().IsSerialMode = 0;
    exec("UPDATE ZQItem SET CostType = 0 WHERE Code = 'PEN'");
    credit->Grid()->SetShadowData(QString(), N::ShLotScript, 0);
    typeCellOn(credit->Grid(), N::ColQty, 1, "1");
    // The line's other details, kept with it.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CBILLDlgLineOther*>(d);
        EXPECT_EQ(dlg->m_RefNo, "IV0001");
        dlg->m_ProjectCode = QStringLiteral("PRJ1");
        return int(IDOK);
    });
    credit->EditGoodsLineDetails(1);
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT ProjectCode FROM ZQCreditNoteSub WHERE DocNo = 'CNP2' AND ItemCode = 'BOOK'"), "PRJ1");
    EXPECT_DOUBLE_EQ(returnable("PEN"), 0);
    EXPECT_DOUBLE_EQ(returnable("BOOK"), 1);
    // Shift+F12: the price inquiry.
    ui.Clear();
    ui.AnswerModal(IDCANCEL);
    EXPECT_TRUE(credit->HandleKey(Qt::Key_F12, Qt::ShiftModifier));
    ASSERT_FALSE(ui.Log().empty());
    EXPECT_EQ(ui.Log().back().text, "CBILLDlgPriceCheck");
    expectBooksSound("after the goods pulled");
}

} // namespace

namespace {

TEST_P(SalesNoteTest, TheInvoiceCellsPickersOfferOpenInvoicesBalancesAndOtherDebts)
{
    ZQScriptedUi ui;
    ASSERT_TRUE(AddPickerSettings(db(), "BillingTransConfig", "ZQArInvoice", {"DocNo"}));
    ASSERT_TRUE(AddPickerSettings(db(), "ArINVBalanceConfig", "ZQARInvBalance", {"DocNo"}));
    exec("INSERT INTO ZQARInvBalance (DocNo, DocDate, ArCode, ExchangeRate, NetDebtAmount, BillBalance, PayBillStatus)"
         " VALUES ('BF1', '2026/01/01', 'C1', 1, 300, 300, 0), ('BF2', '2026/01/01', 'C2', 1, 90, 90, 0)");
    exec("UPDATE ZQAR SET DebtAmount = DebtAmount + 300 WHERE Code = 'C1'");
    // The customer's open invoices.
    keyNote(*credit, "CNK1", 1);
    QStringList offered;
    AnswerPicker(ui, {"IV0001"}, &offered);
    EXPECT_EQ(credit->PickInvoices(), 1) << told(ui);
    EXPECT_EQ(offered, QStringList{"IV0001"});
    EXPECT_EQ(credit->InvoiceGrid()->GetData(N::InvNo, 0), "IV0001");
    // What is left of it: the pens with their VAT in the cell, the exempt books apart.
    EXPECT_EQ(credit->InvoiceGrid()->GetData(N::InvDiff, 0), "107.00");
    EXPECT_EQ(credit->InvoiceGrid()->GetShadowData(N::IvExceptTax, 0), "100.00");
    EXPECT_EQ(credit->GetDlgItemText(N::IDC_NET).trimmed(), "207.00") << "what is left of it";
    // The row button: the line's exchange rates.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CBILLDlgExchangeAdjust*>(d);
        EXPECT_EQ(dlg->m_DocKind, ZQRes("INVOICE"));
        dlg->m_NewRate = 1.25;
        return int(IDOK);
    });
    credit->EditInvoiceExchange(0);
    EXPECT_EQ(credit->InvoiceGrid()->GetShadowData(N::IvNewExchange, 0), "1.250000000");
    // Brought-forward balances wait for a tax type that includes VAT while the grid is empty.
    keyNote(*credit, "CNK2", 1);
    credit->GetDlgItemT<CBMergeEdit>(N::IDC_TAXTYPE)->SetComboData(0);
    ui.Clear();
    EXPECT_EQ(credit->PickOpenDebts(1), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOTE_SELECT_INCLUSIVE_TAX")));
    credit->GetDlgItemT<CBMergeEdit>(N::IDC_TAXTYPE)->SetComboData(1);
    offered.clear();
    AnswerPicker(ui, {"BF1"}, &offered);
    EXPECT_EQ(credit->PickOpenDebts(1), 1) << told(ui);
    EXPECT_EQ(offered, QStringList{"BF1"}) << "the customer's own";
    EXPECT_EQ(credit->InvoiceGrid()->GetShadowData(N::IvBillType, 0), "1");
    // 100 of it credited lowers the balance brought forward and the customer's debt.
    credit->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->click();
    typeCellOn(credit->InvoiceGrid(), N::InvDiff, 0, "100");
    const double debtBefore = debt();
    ASSERT_EQ(credit->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARInvBalance WHERE DocNo = 'BF1'"), 200);
    EXPECT_DOUBLE_EQ(debt(), debtBefore - 100);
    ASSERT_EQ(credit->LoadRecord("CNK2"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(credit->RecDelete(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARInvBalance WHERE DocNo = 'BF1'"), 300);
    EXPECT_DOUBLE_EQ(debt(), debtBefore);
}

TEST_P(SalesNoteTest, ADebitNotePullsTheInvoicesGoodsAndSplitsALineOverStockLocations)
{
    ZQScriptedUi ui;
    keyNote(*debit, "DNP1", 0);
    typeCellOn(debit->InvoiceGrid(), N::InvNo, 0, "IV0001");
    debit->InvoiceGrid()->Select(N::InvNo, 0);
    EXPECT_EQ(debit->PullInvoiceGoods(), 2) << told(ui);
    EXPECT_EQ(debit->Grid()->GetData(N::ColItem, 0), "PEN");
    EXPECT_EQ(debit->Grid()->GetData(N::ColItem, 1), "BOOK");
    // Ctrl+F2: the stock by location; the pens go out of two places, each quantity keyed again.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CMyDlgShowBalance*>(d);
        _SELSTOCK_ITEM front, back;
        front.ItemCode = back.ItemCode = QStringLiteral("PEN");
        front.UnitCode = back.UnitCode = QStringLiteral("PCS");
        front.WHCode = QStringLiteral("WH1");
        front.ShelfCode = QStringLiteral("S1");
        back.WHCode = QStringLiteral("WH9");
        dlg->PickList = {front, back};
        return int(IDOK);
    });
    debit->Grid()->Select(N::ColItem, 0);
    EXPECT_TRUE(debit->HandleKey(Qt::Key_F2, Qt::ControlModifier));
    ASSERT_EQ(debit->Grid()->GetRecordCount(), 3) << told(ui);
    EXPECT_EQ(debit->Grid()->GetData(N::ColWH, 0), "WH1");
    EXPECT_EQ(debit->Grid()->GetData(N::ColItem, 2), "PEN");
    EXPECT_EQ(debit->Grid()->GetData(N::ColWH, 2), "WH9");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SalesNoteTest);
