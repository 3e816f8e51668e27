// The debt set-up from received goods as a clerk keys it: two goods receipts
// of the supplier, one taken whole and one in part; saved, edited, deleted
// and cancelled; after every step what each receipt line has left to bill,
// the receipts' billing status and the debt's own rows. Then the receipts
// offered, a partly billed line priced again, a save that would bill more
// than a receipt line has left, and what the clerk is told for debts that
// later documents took.

#include "CBComboPopup.h"
#include "CBILLDlgLineOther.h"
#include "CExQList.h"
#include "CLIBDlgDiscount.h"
#include "CPODlgOtherDetailReceive.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <QPushButton>
#include <QTableWidget>

namespace {

using GR = CPOFrmGoodsReceive;
using IR = CPOFrmInvoiceReceive;

class DebtSetupTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gr = std::make_unique<GR>();
        gr->InitialUpdate();
        ir = std::make_unique<IR>();
        ir->InitialUpdate();
    }
    void TearDown() override
    {
        ir.reset();
        gr.reset();
        PurchaseFixture::TearDown();
    }

    // A goods receipt of typed lines (item, quantity), dated 5 March.
    void receive(const QString& no, const QList<std::pair<const char*, const char*>>& lines)
    {
        ZQScriptedUi ui;
        gr->OnRecNew();
        gr->SetDlgItemText(GR::IDC_DOCNO, no);
        gr->GetDlgItemT<CBMergeEdit>(GR::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::TypeField(gr->GetDlgItemT<CBMergeEdit>(GR::IDC_SUPPLIER), QStringLiteral("S1"));
        for (int row = 0; row < lines.size(); ++row) {
            ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, row, lines[row].first);
            ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, row, lines[row].second);
        }
        ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    }
    // A new debt set-up of the supplier, dated 10 March.
    void irHeader(const QString& no)
    {
        ir->OnRecNew();
        ir->SetDlgItemText(IR::IDC_DOCNO, no);
        ir->GetDlgItemT<CBMergeEdit>(IR::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        ZQFormDriver::TypeField(ir->GetDlgItemT<CBMergeEdit>(IR::IDC_SUPPLIER), QStringLiteral("S1"));
        ZQFormDriver::TypeField(ir->GetDlgItemT<CBMergeEdit>(IR::IDC_TAXNO), QStringLiteral("TI-") + no); // the supplier's tax invoice
    }
    // The receipts picker answered: the receipts offered are noted, those named ticked.
    void pick(ZQScriptedUi& ui, const QStringList& tick) { pickDocuments(ui, tick, offered); }
    void irCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(ir->Grid(), col, row, text); }

    // What each line of a receipt has left to bill, and its billing status.
    QString left(const char* receipt)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT GRRemainQty FROM ZQAPInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {receipt}))
            return QStringLiteral("cannot read");
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QString::number(rs.GetFieldValueDouble(1));
        return out.join(' ') + " / " + scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = ?", {receipt});
    }
    QString amount(const char* column, const char* docNo)
    {
        return QString::number(num(QStringLiteral("SELECT %1 FROM ZQAPInvoice WHERE DocNo = ?").arg(column), {docNo}));
    }
    double owed() { return num("SELECT COALESCE(DebtAmount, 0) FROM ZQAP WHERE Code = 'S1'"); }
    void expectSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }

    // GR1: 10 pens at 6. GR2: 4 exempt books at 20 and 5 pens.
    void twoReceipts()
    {
        receive("GR1", {{"PEN", "10"}});
        receive("GR2", {{"BOOK", "4"}, {"PEN", "5"}});
    }

    std::unique_ptr<GR> gr;
    std::unique_ptr<IR> ir;
    QStringList offered;
};

TEST_P(DebtSetupTest, ReceiptsTakenWholeAndInPartThenEditedDeletedAndCancelled)
{
    twoReceipts();
    EXPECT_EQ(left("GR1"), "10 / 0");
    EXPECT_EQ(left("GR2"), "4 5 / 0");

    // Both receipts taken: their open lines come in, the bill follows them.
    ZQScriptedUi ui;
    irHeader("IR1");
    pick(ui, {"GR1", "GR2"});
    EXPECT_EQ(ir->TakeGoodsReceipts(), 3) << told(ui);
    EXPECT_EQ(offered, QStringList({"GR1", "GR2"}));
    CBInputListWnd* g = ir->Grid();
    ASSERT_EQ(g->GetRecordCount(), 3);
    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << QStringList{g->GetData(IR::ColItem, r), g->GetData(IR::ColQty, r), g->GetData(IR::ColAmount, r),
                            g->GetData(IR::ColReceipt, r), g->GetShadowData(IR::ShReceiptLine, r)}
                    .join('|');
    EXPECT_EQ(rows, QStringList({"PEN|10.00|60.00|GR1|0", "BOOK|4.00|80.00|GR2|0", "PEN|5.00|30.00|GR2|1"}));
    // Pens taxed (90 + 7% VAT), books exempt.
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_ITEMSUM), "90.00");
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_TAXAMOUNT), "6.30");
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_EXEMPT), "80.00");
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_NET), "176.30");
    EXPECT_FALSE(ir->GetDlgItem(IR::IDC_SUPPLIER)->isEnabled()) << "the receipts' supplier stays";

    // Only 2 of GR2's pens are billed now.
    irCell(IR::ColQty, 2, "2");
    EXPECT_EQ(g->GetData(IR::ColAmount, 2), "12.00");
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_NET), "157.04");
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'IR1' AND GRIRBillStatus = 2 AND BillType = 1 AND IsCompleteSave = 1"), 1);
    EXPECT_EQ(amount("NetDebtAmount", "IR1"), "157.04");
    EXPECT_EQ(amount("BillBalance", "IR1"), "157.04");
    EXPECT_DOUBLE_EQ(owed(), 157.04) << "the supplier's debt";
    EXPECT_EQ(count("ZQIRSub", "DocNo = 'IR1' AND CNQty = 0 AND GRRefLinenum IS NOT NULL"), 3)
        << "billed receipt lines have nothing left to receive";
    EXPECT_EQ(left("GR1"), "0 / 1");
    EXPECT_EQ(left("GR2"), "0 3 / 0");
    EXPECT_EQ(count("processdoc", "DocNo = 'IR1' AND DocType = 2"), 1);
    expectSound("saved");

    // Edited: the first pens line lowered to 6, nothing doubled.
    ASSERT_EQ(ir->LoadRecord("IR1"), 1);
    ASSERT_EQ(g->GetRecordCount(), 3);
    EXPECT_EQ(g->GetData(IR::ColReceipt, 0), "GR1");
    irCell(IR::ColQty, 0, "6");
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQIRSub", "DocNo = 'IR1'"), 3) << "the lines replaced, not added";
    EXPECT_EQ(left("GR1"), "4 / 0");
    EXPECT_EQ(left("GR2"), "0 3 / 0");
    ASSERT_EQ(ir->LoadRecord("IR1"), 1);
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(left("GR1"), "4 / 0") << "saved again unchanged";
    EXPECT_DOUBLE_EQ(owed(), 131.36) << "the edited debt, once";
    expectSound("edited");

    // A second debt set-up takes what is left: GR2's pens come in with 3 left, priced again.
    irHeader("IR2");
    pick(ui, {"GR1", "GR2"});
    EXPECT_EQ(ir->TakeGoodsReceipts(), 2) << told(ui);
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(g->GetData(IR::ColQty, 1), "3.00");
    EXPECT_EQ(g->GetData(IR::ColAmount, 1), "18.00");
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(left("GR1"), "0 / 1");
    EXPECT_EQ(left("GR2"), "0 0 / 1");
    EXPECT_DOUBLE_EQ(owed(), 131.36 + 44.94);

    // Cancelled: its quantities go back and its lines stay, cancelled.
    ASSERT_EQ(ir->LoadRecord("IR2"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(ir->OnCommand(IR::CMD_CANCEL));
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'IR2' AND IsCancel = 1 AND BillBalance = 0"), 1) << told(ui);
    EXPECT_EQ(count("ZQIRSub", "DocNo = 'IR2' AND IsCancel = 1"), 2);
    EXPECT_EQ(left("GR1"), "4 / 0");
    EXPECT_EQ(left("GR2"), "0 3 / 0");
    EXPECT_DOUBLE_EQ(owed(), 131.36);
    expectSound("cancelled");

    // The first deleted: the receipts are open again in full.
    ASSERT_EQ(ir->LoadRecord("IR1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(ir->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'IR1'"), 0);
    EXPECT_EQ(count("ZQIRSub", "DocNo = 'IR1'"), 0);
    EXPECT_EQ(left("GR1"), "10 / 0");
    EXPECT_EQ(left("GR2"), "4 5 / 0");
    EXPECT_DOUBLE_EQ(owed(), 0);
    expectSound("deleted");
}

// Which receipts are offered: the supplier's complete, uncancelled receipts
// with something left, not yet on the document; of the other tax type when
// none has the document's.
TEST_P(DebtSetupTest, OnlyOpenReceiptsNotYetTakenAreOffered)
{
    twoReceipts();
    receive("GR3", {{"PEN", "1"}});
    exec("UPDATE ZQAPInvoice SET IsCancel = 1 WHERE DocNo = 'GR3'");
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, TaxType, IsCompleteSave, GRBillStatus) VALUES"
         " ('PU1', '2026/03/01', 'S1', 0, 0, 1, 0), ('GR4', '2026/03/01', 'S1', 1, 0, 1, 1)");
    ZQScriptedUi ui;
    irHeader("IR1");
    pick(ui, {"GR1"});
    EXPECT_EQ(ir->TakeGoodsReceipts(), 1) << told(ui);
    EXPECT_EQ(offered, QStringList({"GR1", "GR2"}));
    pick(ui, {});
    EXPECT_EQ(ir->TakeGoodsReceipts(), 0);
    EXPECT_EQ(offered, QStringList({"GR2"})) << "a receipt on the document is not offered again";

    // Receipts with VAT included only: the document follows their tax type.
    exec("UPDATE ZQAPInvoice SET TaxType = 1 WHERE GRIRBillStatus = 1");
    irHeader("IR2");
    ASSERT_EQ(ir->GetDlgItemT<CBMergeEdit>(IR::IDC_TAXTYPE)->GetComboIndex(), 0);
    pick(ui, {"GR1"});
    EXPECT_EQ(ir->TakeGoodsReceipts(), 1) << told(ui);
    EXPECT_EQ(offered, QStringList({"GR1", "GR2"}));
    EXPECT_EQ(ir->GetDlgItemT<CBMergeEdit>(IR::IDC_TAXTYPE)->GetComboIndex(), 1);
}

// A department, project, allocation and currency chosen from their lists on
// a receipt, and the debt set-up that takes it: each header and line keeps
// the codes, not the code and name the lists show; the currency brings its
// exchange rate.
TEST_P(DebtSetupTest, ChosenDepartmentProjectAllocationAndCurrencyAreStoredAsCodes)
{
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores')");
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'Shop fit-out')");
    exec("INSERT INTO ZQAllocate (Code, Name) VALUES ('A1', 'Branch one')");
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'Dollar', 35)");
    const int lists[] = {GR::IDC_DEPART, GR::IDC_PROJECT, GR::IDC_ALLOCATE, GR::IDC_CURRENCY};
    for (int id : lists) {
        gr->GetDlgItemT<CBMergeEdit>(id)->ReloadList();
        ir->GetDlgItemT<CBMergeEdit>(id)->ReloadList();
    }
    ZQScriptedUi ui;
    gr->OnRecNew();
    gr->SetDlgItemText(GR::IDC_DOCNO, QStringLiteral("GR1"));
    gr->GetDlgItemT<CBMergeEdit>(GR::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
    ZQFormDriver::TypeField(gr->GetDlgItemT<CBMergeEdit>(GR::IDC_SUPPLIER), QStringLiteral("S1"));
    for (int id : lists)
        ZQFormDriver::Choose(gr->GetDlgItemT<CBMergeEdit>(id), 1);
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, QStringLiteral("PEN"));
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, 0, QStringLiteral("2"));
    EXPECT_EQ(gr->GetDlgItemText(GR::IDC_EXCHANGE).toDouble(), 35);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT ExchangeRate FROM ZQAPInvoice WHERE DocNo = 'GR1'"), 35);
    irHeader("IR1");
    pick(ui, {"GR1"});
    ASSERT_EQ(ir->TakeGoodsReceipts(), 1) << told(ui);
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    const struct {
        const char* docNo;
        const char* lines;
    } docs[] = {{"GR1", "ZQAPInvoiceSub"}, {"IR1", "ZQIRSub"}};
    const QString codes = QStringLiteral(
        "SELECT DepartCode || '/' || ProjectCode || '/' || AllocateCode || '/' || CurrencyCode FROM %1 WHERE DocNo = ?");
    for (const auto& d : docs) {
        SCOPED_TRACE(d.docNo);
        EXPECT_EQ(scalar(codes.arg("ZQAPInvoice"), {d.docNo}), QStringLiteral("D1/P1/A1/USD"));
        EXPECT_EQ(scalar(codes.arg(d.lines), {d.docNo}), QStringLiteral("D1/P1/A1/USD"));
    }
}

// Two clerks bill the same receipt line: the second save may take only what is left.
TEST_P(DebtSetupTest, MoreThanAReceiptLineHasLeftIsRefusedAtTheSave)
{
    receive("GR1", {{"PEN", "10"}});
    ZQScriptedUi ui;
    irHeader("IR1");
    pick(ui, {"GR1"});
    ASSERT_EQ(ir->TakeGoodsReceipts(), 1);
    irCell(IR::ColQty, 0, "7");
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);

    // A debt set-up made from the receipt before IR1 was saved, for 5 pens.
    irHeader("IR2");
    CBInputListWnd* g = ir->Grid();
    irCell(IR::ColItem, 0, "PEN");
    irCell(IR::ColQty, 0, "5");
    g->SetData(QStringLiteral("GR1"), IR::ColReceipt, 0);
    g->SetShadowData(QStringLiteral("0"), IR::ShReceiptLine, 0);
    EXPECT_EQ(ir->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("GR1"))) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'IR2'"), 0) << "nothing of the refused save remains";
    EXPECT_EQ(left("GR1"), "3 / 0");
    irCell(IR::ColQty, 0, "3");
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(left("GR1"), "0 / 1");
}

// What a stored debt set-up has become, and what the clerk is told for each work.
struct StateCase {
    const char* name;
    const char* change; // run on the stored debt set-up IR9
    const char* save;   // message of a save
    const char* del;
    const char* cancel;
};
const StateCase kStates[] = {
    {"paid in part", "UPDATE ZQAPInvoice SET BillBalance = 10 WHERE DocNo = 'IR9'", "NOT_EDIT_BILLBALANCE",
     "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
    {"on a statement", "INSERT INTO ZQStatementSub (DocNo, InvoiceNo, BillType, IsCancel, TransState) VALUES ('ST1', 'IR9', 0, 0, 0)",
     nullptr, "CANNOT_DELETE_BILLSTATUS_REF", "CANNOT_CANCEL_USE"},
    {"approved", "UPDATE ZQAPInvoice SET IsConfirm = 1 WHERE DocNo = 'IR9'", "NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM",
     "CANNOT_CANCEL"},
    {"cancelled", "UPDATE ZQAPInvoice SET IsCancel = 1 WHERE DocNo = 'IR9'", "NOT_SAVE_ISCANCEL", "NOT_DELETE_ISCANCEL",
     "MSG_CANNOT_CANCEL"},
};

TEST_P(DebtSetupTest, PaidApprovedOrCancelledDebtsStayAsTheyAre)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        for (const char* t : {"ZQAPInvoice", "ZQAPInvoiceSub", "ZQIRSub", "ZQStatementSub"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        receive("GR9", {{"PEN", "5"}});
        irHeader("IR9");
        pick(ui, {"GR9"});
        ASSERT_EQ(ir->TakeGoodsReceipts(), 1);
        ASSERT_EQ(ir->RecSave(), 1) << told(ui);
        exec(QString::fromLatin1(c.change));

        auto loaded = [&] {
            ui.Clear();
            return ir->LoadRecord("IR9");
        };
        ASSERT_EQ(loaded(), 1);
        irCell(IR::ColQty, 0, "4");
        if (c.save) {
            EXPECT_EQ(ir->RecSave(), 0);
            EXPECT_EQ(ui.LastMessage(), ZQRes(c.save));
            EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQIRSub WHERE DocNo = 'IR9'"), 5);
        }
        ASSERT_EQ(loaded(), 1);
        ui.Answer(IDYES);
        EXPECT_EQ(ir->RecDelete(), 0);
        EXPECT_TRUE(ui.Messages().contains(ZQRes(c.del))) << told(ui);
        EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'IR9'"), 1);
        ASSERT_EQ(loaded(), 1);
        ui.AnswerText(QStringLiteral("YES"));
        ir->OnCommand(IR::CMD_CANCEL);
        EXPECT_TRUE(ui.Messages().contains(ZQRes(c.cancel))) << told(ui);
        EXPECT_EQ(left("GR9"), "0 / 1") << "the receipt stays billed";
    }
}

TEST_P(DebtSetupTest, NavigationShowsDebtSetUpsOnly)
{
    receive("GR1", {{"PEN", "1"}});
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES ('PU1', '2026/03/01', 'S1', 0, 1)");
    ZQScriptedUi ui;
    EXPECT_EQ(ir->LoadRecord("PU1"), 0);
    EXPECT_EQ(ir->LoadRecord("GR1"), 0);
}

// The debt printed on its shipped form: the receipt it bills, its live lines,
// a text line's remark; only debt set-ups count their prints.
TEST_P(DebtSetupTest, PrintedDebtShowsTheReceiptAndItsLines)
{
    ZQSetDataFolder(tempDir());
    receive("GR1", {{"PEN", "10"}});
    ZQScriptedUi ui;
    irHeader("IR1");
    pick(ui, {"GR1"});
    ASSERT_EQ(ir->TakeGoodsReceipts(), 1);
    irCell(IR::ColItem, 1, ".");
    ir->Grid()->SetData(QStringLiteral("as invoiced"), IR::ColName, 1);
    ir->Grid()->SetShadowData(QStringLiteral("as invoiced"), IR::ShDesc, 1);
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    // A receipt numbered inside the range printed keeps its print count.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES ('IR15', '2026/03/01', 'S1', 1, 1)");

    ASSERT_EQ(ir->LoadRecord("IR1"), 1);
    const QString file = answerPrintToPdf(ui, QStringLiteral("debt.pdf"));
    EXPECT_EQ(ir->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"IR1", "Supplier One", "GR1", "Pen", "as invoiced", "10.00", "60.00", "64.20"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'IR1'"), 1);
    ir->UpdatePrintLog("IR1", "IR2");
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'IR1'"), 2);
    EXPECT_EQ(num("SELECT COALESCE(PrintCount, 0) FROM ZQAPInvoice WHERE DocNo = 'IR15'"), 0);

    // The rows as the table shows them: the text line keeps no number and no code.
    ASSERT_GT(ir->OpenFormRowset("DocNo", "IR1", "IR1"), 0);
    ASSERT_EQ(ir->ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "GRREFNO"});
    ASSERT_EQ(ir->TableData(&t, "MAIN_DETAIL"), 1);
    QStringList rows;
    for (int r = 0; r < t.GetRowCount(); ++r)
        rows << QStringList{t.GetData(r, "NO"), t.GetData(r, "ITEMCODE"), t.GetData(r, "ITEMNAME"), t.GetData(r, "QTY"),
                            t.GetData(r, "GRREFNO")}
                    .join('|');
    EXPECT_EQ(rows, QStringList({"1|PEN|Pen|10.00|GR1", "||as invoiced|0.00|"}));
    for (const auto& [name, value] : {std::pair{"SUMQTY", "10.00"}, std::pair{"GRDOCNO", "GR1"}, std::pair{"SUMDISCOUNT", "-"}}) {
        QString v = QString::fromLatin1(name);
        ir->GetFormData(v, 0);
        EXPECT_EQ(v, value) << name;
    }
    // The pages are planned for the rows the table gives, also once the lines are cancelled.
    EXPECT_EQ(ir->GetMaxDataFromMainTable(0, ir->PrintRowset()), t.GetRowCount());
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(ir->OnCommand(IR::CMD_CANCEL));
    ASSERT_EQ(count("ZQIRSub", "DocNo = 'IR1' AND IsCancel = 1"), 2) << told(ui);
    ASSERT_GT(ir->OpenFormRowset("DocNo", "IR1", "IR1"), 0);
    ASSERT_EQ(ir->ReOpenMainTable(0), 1);
    CZQTableItem cancelled("MAIN_DETAIL", {"NO", "ITEMCODE"});
    ASSERT_EQ(ir->TableData(&cancelled, "MAIN_DETAIL"), 1);
    EXPECT_EQ(cancelled.GetRowCount(), 0);
    EXPECT_EQ(ir->GetMaxDataFromMainTable(0, ir->PrintRowset()), 0);
}

TEST_P(DebtSetupTest, LineKeysOpenTheDetailsAndTheHistory)
{
    ZQScriptedUi ui;
    irHeader("IR1");
    irCell(IR::ColItem, 0, "PEN");
    irCell(IR::ColQty, 0, "3");
    // Shift+F2: the line's details; what the clerk enters is saved with the line.
    QStringList opened;
    ui.AnswerModal([&opened](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        auto* dlg = dynamic_cast<CPODlgOtherDetailReceive*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::Choose(dlg->GetDlgItemT<CBMergeEdit>(CPODlgOtherDetailReceive::IDC_STATUS_RECEIVE), 2);
        dlg->SetDlgItemText(CBILLDlgLineOther::IDC_COMMENT, QStringLiteral("blue ink"));
        dlg->OnOK();
        return dlg->Result();
    });
    ui.AnswerModal([&opened](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        return int(IDCANCEL);
    });
    ir->Grid()->Select(IR::ColItem, 0);
    QKeyEvent details(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    QApplication::sendEvent(ir.get(), &details);
    // Ctrl+F12: the supplier's earlier purchases of the item.
    QKeyEvent history(QEvent::KeyPress, Qt::Key_F12, Qt::ControlModifier);
    QApplication::sendEvent(ir.get(), &history);
    EXPECT_EQ(opened, QStringList({"CPODlgOtherDetailReceive", "CPODlgHistoryPurchase"}));
    ASSERT_EQ(ir->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT StatusReceive || '/' || MyDescription FROM ZQIRSub WHERE DocNo = 'IR1'"), "2/blue ink");
    // On a line without an item the history is not opened.
    ir->Grid()->Select(IR::ColItem, 1);
    QApplication::sendEvent(ir.get(), &history);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SET_CURSER_ITEM")));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(DebtSetupTest, ShortcutTotalsAndDiscountMenus)
{
    ZQScriptedUi ui;
    irHeader("IR1");
    irCell(IR::ColItem, 0, "PEN");
    irCell(IR::ColQty, 0, "10");
    EXPECT_EQ(IR::ShortcutMenuTexts().size(), 9);
    // The shortcut menu's history entry opens the item's purchase history.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(8);
        return int(IDOK);
    });
    bool history = false;
    ui.AnswerModal([&history](QDialog* d) {
        history = d->metaObject()->className() == QByteArray("CPODlgHistoryPurchase");
        return int(IDCANCEL);
    });
    ir->Grid()->Select(IR::ColItem, 0);
    EXPECT_EQ(ir->ShowShortcutMenu(QPoint(300, 300)), 8);
    EXPECT_TRUE(history);
    // The totals menu shows the bill's amounts: ten pens at 6 and their VAT.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(1);
        return int(IDOK);
    });
    int rows = 0;
    ui.AnswerModal([&rows](QDialog* d) {
        if (auto* popup = qobject_cast<CBComboPopup*>(d))
            rows = popup->GetCount();
        return int(IDCANCEL);
    });
    EXPECT_EQ(ir->ShowTotals(QPoint(300, 300)), 1);
    EXPECT_EQ(rows, 17);
    const auto lines = ir->TotalsLines();
    EXPECT_EQ(lines.value(0).second, MoneyType(60, 2));
    EXPECT_EQ(lines.value(11).second, MoneyType(64.2, 2)) << "the net";
    // The discount dialog (1267): 10% off the bill, its VAT and net following.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgDiscount*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->m_DiscountWord = QStringLiteral("10%");
        return int(IDOK);
    });
    EXPECT_TRUE(ir->OnCommand(IR::CMD_DISCOUNT_WORD));
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_DISCOUNT), MoneyType(6, 2));
    EXPECT_EQ(ir->GetDlgItemText(IR::IDC_NET), MoneyType(57.78, 2));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

ZQ_INSTANTIATE_DB_TEST(DebtSetupTest);

} // namespace
