// The purchase as a buyer keys it: goods bought on credit, saved, edited,
// printed and deleted; goods of a purchase order bought and the purchase
// cancelled; a cash purchase that is not paid in full. After every step the
// supplier's payable, the bill's balance, the stock the engine keeps, the
// order's open quantities and the voucher.

#include "CLIBDlgARWTaxCash.h"
#include "CPOFrmPurchase.h"
#include "CSelectBillFormDlg.h"
#include "CZQProcess.h"
#include "PurchaseFixture.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

namespace {

using PI = CPOFrmPurchase;

class PurchaseInvoiceTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The posting format of goods bought on credit: goods and VAT against what is owed.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2100', 'Suppliers', 2)");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('PU02', 'Credit purchase', 2, 'JV', 'Goods bought', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('PU02', 1, '1140', 0, 1), ('PU02', 2, '1190', 0, 2), ('PU02', 3, '2100', 1, 3)");
        pi = std::make_unique<PI>();
        pi->InitialUpdate();
    }
    void TearDown() override
    {
        pi.reset();
        PurchaseFixture::TearDown();
    }

    void piCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(pi->Grid(), col, row, text); }
    // A new purchase of the type as the buyer keys it: number, 5 March, the supplier S1.
    void piHeader(const QString& no, int billType)
    {
        pi->OnRecNew();
        pi->SetDlgItemText(PI::IDC_DOCNO, no);
        pi->GetDlgItemT<CBMergeEdit>(PI::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::Choose(pi->GetDlgItemT<CBMergeEdit>(PI::IDC_BILLTYPE), billType);
        ZQFormDriver::TypeField(pi->GetDlgItemT<CBMergeEdit>(PI::IDC_SUPPLIER), QStringLiteral("S1"));
        ZQFormDriver::TypeField(pi->GetDlgItemT<CBMergeEdit>(PI::IDC_TAXNO), QStringLiteral("TI-") + no); // the supplier's tax invoice
    }
    // Ten pens at 6 and two exempt books at 20: 60 + 4.20 VAT + 40 exempt = 104.20.
    void keyPensAndBooks(const char* pens = "10")
    {
        piCell(PI::ColItem, 0, "PEN");
        piCell(PI::ColQty, 0, pens);
        piCell(PI::ColItem, 1, "BOOK");
        piCell(PI::ColQty, 1, "2");
    }
    double debt() { return num("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'"); }
    QString bill(const char* no)
    {
        return scalar("SELECT NetDebtAmount || '/' || BillBalance || '/' || PayBillAmount FROM ZQAPInvoice WHERE DocNo = ?", {no});
    }
    double stock(const char* item) { return num("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}); }
    // The stock the engine keeps equals a replay, the payable equals the rebuild, the books hold.
    void expectSound(const std::string& when)
    {
        for (const char* item : {"PEN", "BOOK"}) {
            const double kept = stock(item);
            ASSERT_TRUE(ZQRecalcStockItem(db(), item));
            EXPECT_DOUBLE_EQ(stock(item), kept) << when << ": " << item;
        }
        CZQProcess p(&db());
        ASSERT_EQ(p.apRecalculate("S1", "", 3, 0), kZQProcessOk) << when;
        EXPECT_DOUBLE_EQ(num("SELECT EndAmount FROM ZQAPPeriodState WHERE ApCode = 'S1' AND PeriodNo = 3"), debt()) << when;
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }

    std::unique_ptr<PI> pi;
};

TEST_P(PurchaseInvoiceTest, CreditPurchaseSavedEditedPrintedAndDeleted)
{
    // A receipt numbered beside it keeps its own print count.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES ('GR0', '2026/03/01', 'S1', 1, 1)");
    ZQScriptedUi ui;
    piHeader("PI1", 1);
    keyPensAndBooks();
    EXPECT_DOUBLE_EQ(ZQFormFields::Number(*pi, PI::IDC_NET), 104.2);
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PI1' AND GRIRBillStatus = 0 AND BillType = 1 AND IsCompleteSave = 1"
                                   " AND TaxAmount = 4.2 AND ExceptTaxAmount = 40 AND DueDate = '2026/04/04'"),
              1);
    EXPECT_EQ(bill("PI1"), "104.2/104.2/104.2");
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PI1' AND CNQty = Qty"), 2);
    EXPECT_DOUBLE_EQ(debt(), 104.2);
    EXPECT_DOUBLE_EQ(stock("PEN"), 10);
    EXPECT_DOUBLE_EQ(stock("BOOK"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT AverageCost FROM ZQItem WHERE Code = 'PEN'"), 6) << "bought in at its amount net of VAT";
    EXPECT_EQ(voucher("PI1"), QStringList({"1140 100/0", "1190 4.2/0", "2100 0/104.2"}));
    expectSound("saved");

    // Three pens fewer came: saved again, the payable follows, nothing doubled.
    ASSERT_EQ(pi->LoadRecord("PI1"), 1);
    EXPECT_EQ(pi->BillType(), 1);
    piCell(PI::ColQty, 0, "7");
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PI1'"), 2) << "the lines replaced, not added";
    EXPECT_EQ(bill("PI1"), "84.94/84.94/84.94");
    EXPECT_DOUBLE_EQ(debt(), 84.94);
    EXPECT_DOUBLE_EQ(stock("PEN"), 7);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PI1' AND Source = 2"), 1) << "one voucher, replaced";
    expectSound("edited");

    // Printed from what is stored, with its lines; only purchases count their prints.
    ZQSetDataFolder(tempDir());
    ASSERT_EQ(pi->LoadRecord("PI1"), 1);
    const QString file = answerPrintToPdf(ui, QStringLiteral("purchase.pdf"));
    EXPECT_EQ(pi->RecPrint(), 1);
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"PI1", "Supplier One", "Pen", "Book", "42.00", "84.94"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'PI1'"), 1);
    pi->UpdatePrintLog("GR0", "PI9");
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'PI1'"), 2);
    EXPECT_EQ(num("SELECT COALESCE(PrintCount, 0) FROM ZQAPInvoice WHERE DocNo = 'GR0'"), 0);

    // A payment took part of the bill: it is no longer changed or deleted.
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount, IsCancel, TransState)"
         " VALUES ('PM1', '2026/03/20', 'S1', 'PI1', 0, 10, 0, 0)");
    ASSERT_EQ(pi->LoadRecord("PI1"), 1);
    piCell(PI::ColQty, 0, "8");
    EXPECT_EQ(pi->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_BILLSTATUS_REF"));
    ui.Answer(IDYES);
    EXPECT_EQ(pi->RecDelete(), 0);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PI1'"), 1);
    exec("DELETE FROM ZQPaymentSub");

    // Deleted: nothing of it is left, and everything is given back.
    ASSERT_EQ(pi->LoadRecord("PI1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(pi->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PI1'") + count("ZQAPInvoiceSub", "DocNo = 'PI1'"), 0);
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PI1'"), 0);
    expectSound("deleted");
}

// Each purchase type's default posting format: cash purchase the first group,
// the three others groups 2 to 4, an unknown type the first again.
TEST_P(PurchaseInvoiceTest, EachPurchaseTypeTakesTheDefaultFormatOfItsGroup)
{
    exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, IsDefault) VALUES ('PU01', 'Cash purchase', 1, 'JV', 1),"
         " ('PU03', 'Service', 3, 'JV', 1), ('PU04', 'Service on credit', 4, 'JV', 1)");
    const struct {
        int type;
        const char* format;
    } cases[] = {{0, "PU01"}, {1, "PU02"}, {2, "PU03"}, {3, "PU04"}, {4, "PU01"}, {-1, "PU01"}};
    for (const auto& c : cases)
        EXPECT_EQ(pi->GetGLFormatByType(c.type), QString::fromLatin1(c.format)) << "type " << c.type;
}

TEST_P(PurchaseInvoiceTest, GoodsOfAnOrderBoughtThenThePurchaseCancelled)
{
    exec("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, BillStatus, PoStatus, IsCancel, IsCompleteSave)"
         " VALUES ('PO1', '2026/03/01', 'S1', 0, 0, 0, 1)");
    exec("INSERT INTO ZQPurchaseOrderSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, UnitCode, WHCode, ShelfCode, Qty,"
         " RemainQty, Price, Amount, IsCancel, TransState) VALUES ('PO1', '2026/03/01', 'S1', 0, 'PEN', 'PCS', 'WH1', 'S1', 10,"
         " 10, 6, 60, 0, 0)");
    ZQScriptedUi ui;
    piHeader("PI2", 1);
    // The order line as the order picker takes it, six of the ten pens.
    piCell(PI::ColItem, 0, "PEN");
    pi->Grid()->SetShadowData(QStringLiteral("PO1"), PI::ShPORefNo, 0);
    pi->Grid()->SetShadowData(QStringLiteral("0"), PI::ShSourceLine, 0);
    piCell(PI::ColQty, 0, "6");
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO1'"), 4);
    EXPECT_DOUBLE_EQ(debt(), 38.52);
    EXPECT_DOUBLE_EQ(stock("PEN"), 6);

    ASSERT_EQ(pi->LoadRecord("PI2"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(pi->OnCommand(PI::CMD_CANCEL));
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PI2' AND IsCancel = 1 AND BillBalance = 0 AND PayBillAmount = 0"), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PI2' AND IsCancel = 1"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO1'"), 10);
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 0);
    expectSound("cancelled");
}

TEST_P(PurchaseInvoiceTest, ACashPurchaseIsPaidInFullOrNotSaved)
{
    ZQScriptedUi ui;
    piHeader("PI3", 0);
    keyPensAndBooks();
    // The money dialog is opened for the buyer and closed without paying.
    ui.AnswerModal([](QDialog*) { return int(IDCANCEL); });
    EXPECT_EQ(pi->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().contains(ZQRes("AMOUNT_NOT_EQUAL_PAYMENT"))) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PI3'"), 0);
    EXPECT_DOUBLE_EQ(debt(), 0);
}

TEST_P(PurchaseInvoiceTest, OpenDepositsOfTheSupplierAreRecalledBeforeTheSave)
{
    exec("UPDATE ZQConfigurations SET IsWarnDeposit = 1");
    exec("INSERT INTO ZQAPDeposit (DocNo, DocDate, ApCode, NetAmount, BillBalance, IsCancel, IsCompleteSave)"
         " VALUES ('DP1', '2026/03/01', 'S1', 50, 50, 0, 1)");
    const struct {
        int answer;
        int saved;
    } cases[] = {{IDYES, 0}, {IDNO, 1}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == IDYES ? "apply the deposits first" : "go on without them");
        ZQScriptedUi ui;
        const QString no = QStringLiteral("PI%1").arg(++n);
        piHeader(no, 1);
        keyPensAndBooks();
        ui.Answer(c.answer);
        EXPECT_EQ(pi->RecSave(), c.saved) << told(ui);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("AP_DEPOSIT_OFFSET")))) << told(ui);
        EXPECT_EQ(count("ZQAPInvoice", QStringLiteral("DocNo = '%1'").arg(no)), c.saved);
    }
    // Without open deposits nothing is asked.
    exec("UPDATE ZQAPDeposit SET BillBalance = 0");
    ZQScriptedUi ui;
    piHeader(QStringLiteral("PI3"), 1);
    keyPensAndBooks();
    EXPECT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_FALSE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("AP_DEPOSIT_OFFSET"))));
}

// A service bought through a card company: 3% of it is the card company's
// commission, and 3% of that commission is withheld.
TEST_P(PurchaseInvoiceTest, CashCardLinesWithholdTaxOnTheCommissionOnCreditAndInCash)
{
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode, DefBuyWHCode,"
         " DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO, DiscCashCard, WTaxRate)"
         " VALUES ('CARD', 'Card service', 'Card service', 1, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0, 1, 3)");
    exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate)"
         " VALUES ('CARD', 'S1', 'PCS', 1000, 0, '2026/01/01', '2026/12/31')");
    ZQScriptedUi ui;
    // On credit the lines keep their withholding tax and the bill its sums; the debt is the bill.
    piHeader("PC1", 1);
    piCell(PI::ColItem, 0, "CARD");
    EXPECT_DOUBLE_EQ(pi->LineComWTaxSum, 30);
    EXPECT_DOUBLE_EQ(pi->LineWTaxSum, 0.9);
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PC1' AND DiscCashCard = 1 AND ComWTax = 30 AND BaseWTax = 30 AND WTaxAmount = 0.9"), 1);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PC1' AND SumOfWTaxCash = 0.9 AND SumBaseWTaxCash = 30 AND SumComWTaxCash = 30"), 1);
    EXPECT_DOUBLE_EQ(debt(), 1070);

    // In cash the save asks for the withholding tax first; the buyer enters the certificate.
    piHeader("PC2", 0);
    piCell(PI::ColItem, 0, "CARD");
    ui.Answer(IDYES);
    double base = -1;
    ui.AnswerModal([&base](QDialog* d) {
        auto* x = qobject_cast<CLIBDlgARWTaxCash*>(d);
        if (!x || !x->OnInitDialog())
            return int(IDCANCEL);
        base = x->m_BaseAmount;
        x->AddWTaxLine(ZQWTaxLine(QStringLiteral("ค่าบริการ"), 30, 3, 0.9, QStringLiteral("53"), -1, QStringLiteral("16/03/2569"), QString()));
        x->CalcWTaxTotal();
        return int(IDOK);
    });
    EXPECT_EQ(pi->RecSave(), 0);
    EXPECT_EQ(ui.Messages().value(0), ZQRes("DISC_CHECK_WTAX")) << told(ui);
    EXPECT_DOUBLE_EQ(base, 30);
    EXPECT_EQ(pi->GetDlgItemText(PI::IDC_NET), MoneyType(1040.9, 2)) << "less the commission, with the tax withheld on it";
    pi->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), 1040.9, QString(), 0, 0, QString(), QString(),
                                                    QString(), QString(), QString(), 0, QString(), -1)));
    pi->SumCashAmount = 1040.9;
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQAPInvoice WHERE DocNo = 'PC2'"), 1040.9);
    EXPECT_EQ(scalar("SELECT ShortDesc || '/' || ApCode FROM ZQAPWTaxCashList WHERE DocNo = 'PC2' AND SaveFrom = 1"),
              QStringLiteral("ค่าบริการ/S1"));
    EXPECT_EQ(count("ZQAPWTaxCashList", "DocNo = 'PC2' AND BaseOfTax = 30 AND WTaxAmount = 0.9"), 1);
    EXPECT_DOUBLE_EQ(debt(), 1070) << "a cash purchase owes nothing";
    expectSound("card purchases saved");

    // Reopened, Shift+F7 shows the certificate; emptied there, it goes at the next save.
    ASSERT_EQ(pi->LoadRecord("PC2"), 1);
    ASSERT_EQ(pi->WTaxCashList.size(), 1);
    EXPECT_EQ(pi->GetDlgItemText(PI::IDC_NET), MoneyType(1040.9, 2));
    ui.AnswerModal([](QDialog* d) {
        auto* x = qobject_cast<CLIBDlgARWTaxCash*>(d);
        if (!x || !x->OnInitDialog() || x->m_Grid->GetRecordCount() != 1)
            return int(IDCANCEL);
        x->m_Grid->SetData(QString(), CLIBDlgPayTax::ColDesc, 0);
        x->CalcWTaxTotal();
        return int(IDOK);
    });
    QKeyEvent shiftF7(QEvent::KeyPress, Qt::Key_F7, Qt::ShiftModifier);
    QApplication::sendEvent(pi.get(), &shiftF7);
    EXPECT_EQ(pi->GetDlgItemText(PI::IDC_NET), MoneyType(1070, 2)) << told(ui);
    pi->MoneyList.first().PayAmount = 1070;
    pi->SumCashAmount = 1070;
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPWTaxCashList", "DocNo = 'PC2'"), 0);
    // Deleted, nothing of it is left.
    ASSERT_EQ(pi->LoadRecord("PC1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(pi->RecDelete(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(debt(), 0);
    expectSound("card purchases edited and deleted");
}

TEST_P(PurchaseInvoiceTest, SupplierFreeGoodsComeWithTheBoughtPens)
{
    // A cap for every ten pens and a book for every two, from S1 in March; a book with every cap bought.
    item("CAP", "Cap", 0);
    exec("INSERT INTO ZQSUPPLIERPROMO (ItemCode, ApCode, ITEMPROMO, UnitCode, Qty, ProStartDate, ProStopDate, LineNumber)"
         " VALUES ('PEN', 'S1', 'CAP', 'PCS', 0.1, '2026/03/01', '2026/03/31', 0),"
         " ('PEN', 'S1', 'BOOK', 'PCS', 0.5, '2026/03/01', '2026/03/31', 1),"
         " ('CAP', 'S1', 'BOOK', 'PCS', 1, '2026/03/01', '2026/03/31', 0)");
    const auto expectLines = [this](const std::vector<std::pair<const char*, const char*>>& lines, const char* when) {
        SCOPED_TRACE(when);
        CBInputListWnd* g = pi->Grid();
        ASSERT_EQ(g->GetRecordCount(), int(lines.size()));
        for (int row = 0; row < int(lines.size()); ++row) {
            EXPECT_EQ(g->GetData(PI::ColItem, row), lines[row].first) << "line " << row;
            EXPECT_EQ(g->GetData(PI::ColQty, row), lines[row].second) << "line " << row;
            const bool free = row > 0;
            EXPECT_EQ(g->GetShadowData(PI::ShPromotionItem, row), free ? "999" : "") << "line " << row;
            EXPECT_EQ(g->GetShadowData(PI::ShItemCodePromo, row), free ? "PEN" : "") << "line " << row;
            if (free) {
                EXPECT_EQ(g->GetData(PI::ColPrice, row) + g->GetData(PI::ColAmount, row), "") << "line " << row;
            }
        }
    };
    ZQScriptedUi ui;
    piHeader("PI5", 1);
    piCell(PI::ColItem, 0, "PEN");
    ui.Answer(IDYES);
    piCell(PI::ColQty, 0, "20");
    ASSERT_EQ(ui.Messages().size(), 1) << told(ui);
    EXPECT_TRUE(ui.LastMessage().contains("[PEN]")) << told(ui);
    expectLines({{"PEN", "20.00"}, {"CAP", "2.00"}, {"BOOK", "10.00"}}, "the offer taken");

    // More pens: the same free lines follow.
    ui.Answer(IDYES);
    piCell(PI::ColQty, 0, "30");
    expectLines({{"PEN", "30.00"}, {"CAP", "3.00"}, {"BOOK", "15.00"}}, "more pens");

    // Declined: the free lines stay as they were; a free cap's quantity brings no offer of its own.
    ui.Answer(IDNO);
    piCell(PI::ColQty, 0, "40");
    piCell(PI::ColQty, 1, "4");
    EXPECT_EQ(ui.Messages().size(), 3) << told(ui);
    EXPECT_TRUE(ui.AllAnswersUsed());
    expectLines({{"PEN", "40.00"}, {"CAP", "4.00"}, {"BOOK", "15.00"}}, "declined");
    EXPECT_DOUBLE_EQ(ZQFormFields::Number(*pi, PI::IDC_NET), 256.8) << "40 pens at 6 and VAT; the free goods add nothing";

    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PI5'"), 3);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'PI5' AND ItemCode IN ('CAP', 'BOOK') AND Price = 0 AND Amount = 0"
                                      " AND NetAmount = 0"),
              2);
    EXPECT_EQ(bill("PI5"), "256.8/256.8/256.8");
    EXPECT_DOUBLE_EQ(debt(), 256.8);
    EXPECT_DOUBLE_EQ(stock("PEN"), 40);
    EXPECT_DOUBLE_EQ(stock("CAP"), 4) << "free goods come into stock";
    EXPECT_DOUBLE_EQ(stock("BOOK"), 15);
    ASSERT_TRUE(ZQRecalcStockItem(db(), "CAP"));
    EXPECT_DOUBLE_EQ(stock("CAP"), 4);
    expectSound("bought with free goods");

    // An item found with the supplier's item finder is offered its free goods at the quantity it was given.
    exec("UPDATE ZQConfigurations SET BuyItemSupplier = 1");
    piHeader("PI6", 1);
    AnswerPicker(ui, {"PEN"});
    ui.Answer(IDYES);
    pi->Grid()->Select(PI::ColItem, 0);
    pi->FindLineItems(PI::ColItem, 0, Qt::NoModifier);
    EXPECT_TRUE(ui.AllAnswersUsed()) << told(ui);
    expectLines({{"PEN", "1.00"}, {"CAP", "0.10"}, {"BOOK", "0.50"}}, "found with the finder");
}

TEST_P(PurchaseInvoiceTest, ATypedVatAmountAndBillDiscountAreTheOnesSaved)
{
    // Only a user who may edit tax types the VAT amount; the bill discount where the company allows it.
    EXPECT_FALSE(pi->GetDlgItem(PI::IDC_TAXAMOUNT)->isEnabled());
    EXPECT_TRUE(pi->GetDlgItem(PI::IDC_DISCOUNT)->isEnabled());
    for (int id : {PI::IDC_ITEMSUM, PI::IDC_TOTAL, PI::IDC_EXCEPTTAX, PI::IDC_NET})
        EXPECT_FALSE(pi->GetDlgItem(id)->isEnabled()) << id;
    struct EditTax {
        EditTax() { ZQDlgOptions().IsUserEditTax = 1; }
        ~EditTax() { ZQDlgOptions().IsUserEditTax = 0; }
    } editTax;
    pi = std::make_unique<PI>();
    pi->InitialUpdate();
    ASSERT_TRUE(pi->GetDlgItem(PI::IDC_TAXAMOUNT)->isEnabled());
    const auto typeTotal = [this](int id, const char* text) {
        ZQFormDriver::TypeField(pi->GetDlgItemT<CBMergeEdit>(id), QString::fromLatin1(text));
    };
    const auto shown = [this](int id) { return ZQFormFields::Number(*pi, id); };

    ZQScriptedUi ui;
    piHeader("PV1", 1);
    keyPensAndBooks();
    // The supplier's tax invoice says 4.25 of VAT on the 60 of pens.
    ZQFormDriver::TypeField(pi->GetDlgItemT<CBMergeEdit>(PI::IDC_TAXNO), QStringLiteral("TX1"));
    typeTotal(PI::IDC_TAXAMOUNT, "4.25");
    EXPECT_DOUBLE_EQ(shown(PI::IDC_TAXAMOUNT), 4.25);
    EXPECT_DOUBLE_EQ(shown(PI::IDC_TOTAL), 64.25);
    EXPECT_DOUBLE_EQ(shown(PI::IDC_NET), 104.25);
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PV1' AND TaxAmount = 4.25 AND TotalAmount = 64.25 AND BeforeTaxAmount = 60"), 1);
    EXPECT_EQ(bill("PV1"), "104.25/104.25/104.25");
    EXPECT_DOUBLE_EQ(num("SELECT SUM(TaxAmount) FROM ZQInputTax WHERE DocNo = 'PV1'"), 4.25);
    EXPECT_DOUBLE_EQ(debt(), 104.25);

    // Reopened and saved again, the typed VAT stays.
    ASSERT_EQ(pi->LoadRecord("PV1"), 1);
    EXPECT_DOUBLE_EQ(shown(PI::IDC_TAXAMOUNT), 4.25);
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(bill("PV1"), "104.25/104.25/104.25");

    // More pens: the VAT is worked out again; a typed bill discount lowers the amount it is worked on.
    ASSERT_EQ(pi->LoadRecord("PV1"), 1);
    piCell(PI::ColQty, 0, "20");
    EXPECT_DOUBLE_EQ(shown(PI::IDC_TAXAMOUNT), 8.4);
    typeTotal(PI::IDC_DISCOUNT, "20");
    EXPECT_DOUBLE_EQ(shown(PI::IDC_TAXAMOUNT), 7) << "VAT on the 100 left of the pens";
    EXPECT_DOUBLE_EQ(shown(PI::IDC_NET), 147);
    ASSERT_EQ(pi->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'PV1' AND DiscountAmount = 20 AND TaxAmount = 7 AND TotalAmount = 107"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(TaxAmount) FROM ZQInputTax WHERE DocNo = 'PV1'"), 7);
    EXPECT_DOUBLE_EQ(debt(), 147);
    expectSound("typed VAT and discount");
}

ZQ_INSTANTIATE_DB_TEST(PurchaseInvoiceTest);

} // namespace
