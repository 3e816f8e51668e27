// A small building contractor's month through the main window: two
// building jobs kept apart by their project codes (PRJ-A, a house for
// Siam Wholesale; PRJ-B, a shop front), the customer's deposit with VAT and
// 3 % withheld, progress bills that each use part of it, cement bought into
// stock and issued to each job (and some of it given back), a subcontractor
// paid in advance and billed later. The company analyses sales (4100),
// deposits received (2150) and paid (1170), goods used (5350) and services
// bought (5250) by project; every other account carries no project code. After
// every step the books check passes, and the ledger split by project equals
// the documents of each job.
//
// By hand (VAT 7 %):
//   deposit of PRJ-A: 10,000.00 + 700.00 VAT, 300.00 withheld, 10,400.00 in cash
//     Dr 1110 10,400.00 + Dr 1180 300.00 = Cr 2150 10,000.00 (PRJ-A) + Cr 2160 700.00
//   cement: 100 bags at 150.00 = 15,000.00 + 1,050.00 from V0001 on credit
//   issued to PRJ-A 40 bags = 6,000.00, to PRJ-B 20 bags = 3,000.00; 5 bags of PRJ-A's back = 750.00
//     5350 by project: PRJ-A 5,250.00, PRJ-B 3,000.00; 45 bags = 6,750.00 on 1150

#include "CAPFrmApPayment1View.h"
#include "CBILLDlgExDescription.h"
#include "CFinanceDlgCellFormat.h"
#include "CMyXpFinanceSheet.h"
#include "CXpDlgTransDetail.h"
#include "ZQFinanceRecords.h"
#include "ZQSheetEdit.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CLIBDlgAccount.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmStkRefund.h"
#include "ZQBooksCheck.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQNoteForm.h"

#include <QRegularExpression>

namespace {

const char kCustomer[] = "C0001";
const char kMaterials[] = "V0001";
const char kCement[] = "CEMENT";
const char kWork[] = "WORK";
const char kSubcontractor[] = "V0002";
const char kSubWork[] = "SUBWORK";
const QString kHouse = QStringLiteral("PRJ-A");
const QString kShop = QStringLiteral("PRJ-B");
// The accounts the company analyses by project.
const char* const kByProject[] = {"4100", "2150", "1170", "5350", "5250"};

class ContractorProjectsTrial14Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kCement, "ปูนซีเมนต์", "Cement", 180, 150);
        if (HasFatalFailure())
            return;
        // The work billed as it progresses: a service, kept in no stock.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType,"
                               " ExceptTax, StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                               " VALUES (?, 'ค่างานก่อสร้าง', 'Construction work', 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 0)"),
            {QString::fromLatin1(kWork)}, 1);
        // The subcontractor's work, bought as a service.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType,"
                               " ExceptTax, StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                               " VALUES (?, 'ค่าจ้างผู้รับเหมาช่วง', 'Subcontracted work', 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 0)"),
            {QString::fromLatin1(kSubWork)}, 1);
        QStringList byProject;
        for (const char* account : kByProject)
            byProject << QString::fromLatin1(account);
        AddTwoJobs(db, byProject);
    }

    void expectReconciled(const char* when)
    {
        ZQConsumeStockQueue(db());
        ZQExpectBooksReconciled(db(), when);
        expectBooksSound(when);
    }
    // A document's voucher lines, "account project amount" (debit less
    // credit), in line order.
    QStringList projectLines(const QString& no)
    {
        QStringList lines;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT AccountCode, COALESCE(ProjectCode, ''), Debit - Credit FROM ZQTransSub"
                                           " WHERE DocNo = ? AND IsCancel = 0 ORDER BY LineNumber"),
                            {no}));
        for (; !rs.IsEOF(); rs.FetchRow())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed().isEmpty() ? QStringLiteral("-")
                                                                                                    : rs.GetFieldValue(2).trimmed())
                         .arg(rs.GetFieldValueDouble(3), 0, 'f', 2);
        return lines;
    }
    // What the live voucher lines put on an account for a project.
    double onProject(const char* account, const QString& project)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = ? AND IsCancel = 0"
                                  " AND COALESCE(ProjectCode, '') = ?"),
                   {QString::fromLatin1(account), project});
    }
    // No line of an account the company does not analyse by project carries a project code.
    void expectNoProjectOffTheProjectAccounts(const char* when)
    {
        QStringList in;
        for (const char* a : kByProject)
            in << QStringLiteral("'%1'").arg(QLatin1String(a));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE COALESCE(ProjectCode, '') <> '' AND AccountCode NOT IN (%1)")
                             .arg(in.join(u','))),
                  "0")
            << when;
    }

    // A deposit of 10,000.00 (paid: 5,000.00) before VAT under its own tax
    // invoice, received from the customer for the house (paid to the
    // subcontractor for the shop), 3 % of it withheld (F6), VAT then
    // included where asked (the tax type chosen after the tax withheld);
    // the money answered with the net. The form left open, its number in no.
    ZQDepositForm* typeTaxedDeposit(bool supplier, bool includedAfter, QString& no, const QString& project = QString())
    {
        using D = ZQDepositForm;
        auto* f = open<D>(supplier ? CPOFrmReceiveEarnest::kCommand : CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, supplier ? int(CPOFrmReceiveEarnest::IDC_APCODE) : int(CBILLFrmReceiveEarnest::IDC_ARCODE),
                 QString::fromLatin1(supplier ? kSubcontractor : kCustomer));
        chooseCode(f, D::IDC_PROJECT, !project.isEmpty() ? project : supplier ? kShop : kHouse);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 0);
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DT-") + no);
        const double before = supplier ? 5000 : 10000;
        typeInto(f, D::IDC_BEFORETAX, QString::number(before, 'f', 0));
        answerWithholding(before, false, QStringLiteral("ค่าก่อสร้าง"));
        key(Qt::Key_F6);
        if (includedAfter) {
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 1);
            settle();
        }
        answerCash(QString::number(f->Amount(D::IDC_NET), 'f', 2));
        f->setFocus();
        key(Qt::Key_F7);
        return f;
    }
    // The house's deposit (the job's given: the shop's): 10,000.00 before
    // VAT under its own tax invoice, 3 % withheld by the customer (F6), the
    // rest in cash (F7).
    QString houseDeposit(const QString& project = kHouse)
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
        chooseCode(f, D::IDC_PROJECT, project);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 0);
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DT-") + no);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("10000"));
        EXPECT_EQ(f->GetDlgItemText(D::IDC_TOTAL).trimmed(), "10,700.00") << told();
        answerWithholding(10000, false, QStringLiteral("ค่าก่อสร้าง"));
        key(Qt::Key_F6);
        EXPECT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed(), "10,400.00") << "what is paid, the tax withheld off; " << told();
        answerCash(QStringLiteral("10400"));
        key(Qt::Key_F7);
        save("ZQARDeposit", no);
        close();
        return no;
    }
    // The project of a sales invoice chosen on its other details (F5).
    void billProject(CBILLFrmBilling* f, const QString& project)
    {
        ui().AnswerModal([project](QDialog* d) {
            auto* x = qobject_cast<CBILLDlgExDescription*>(d);
            if (!x)
                return int(IDCANCEL);
            x->show();
            settle();
            auto* field = x->GetDlgItemT<CBMergeEdit>(CBILLDlgExDescription::IDC_PROJECT);
            QComboBox* box = field ? field->comboBox() : nullptr;
            if (!box)
                return int(IDCANCEL);
            box->setFocus();
            const int at = box->findText(project, Qt::MatchStartsWith);
            for (int n = 0; at >= 0 && box->currentIndex() != at && n < 20; ++n)
                QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
            x->OnOK();
            x->hide();
            return x->Result();
        });
        f->setFocus();
        key(Qt::Key_F5);
        EXPECT_EQ(f->HeaderOther.ProjectCode, project) << told();
    }
    // A progress bill of the house (the job's given: the shop's) on credit:
    // the work done at its value, part of the deposit used (F8); the form
    // left open, its number in no.
    CBILLFrmBilling* typeProgressBill(const QString& deposit, const char* work, double use, QString& no,
                                      const QString& project = kHouse)
    {
        return typeProgressBill({{deposit, use}}, work, no, project);
    }
    // The same using several deposits, each with the amount given (one F8).
    using Uses = std::vector<std::pair<QString, double>>;
    CBILLFrmBilling* typeProgressBill(const Uses& uses, const char* work, QString& no, const QString& project)
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(1, kCustomer, 0, no);
        if (!f)
            return nullptr;
        billProject(f, project);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kWork));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(work));
        answerDepositsUse(uses);
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        return f;
    }
    // The shop's work of 30,000.00 sold for cash using 4,000.00 of the
    // deposit (F8), 27,820.00 taken in cash (F7); typed, not saved, its
    // number in sale. nullptr where the form did not open.
    CBILLFrmBilling* typeShopsCashSale(const QString& deposit, QString& sale)
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(0, kCustomer, 0, sale);
        if (!f)
            return nullptr;
        billProject(f, kShop);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kWork));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("30000"));
        answerDepositsUse({{deposit, 4000}});
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        EXPECT_EQ(f->GetDlgItemText(B::IDC_NET).trimmed(), "27,820.00") << told();
        answerCash(QStringLiteral("27820"));
        key(Qt::Key_F7);
        return f;
    }
    // 20 bags of cement the subcontractor delivered to the house, received
    // on a goods receipt (saved), then billed on the debt set-up that takes
    // the receipt (Ctrl+F3) and uses 2,000.00 of the advance (F8); the bill
    // typed, not saved, its number in bill. nullptr where a form did not open.
    CPOFrmInvoiceReceive* typeBillOfReceivedCement(const QString& advance, QString& bill)
    {
        QString receipt;
        {
            using GR = CPOFrmGoodsReceive;
            auto* f = open<GR>(GR::kCommand);
            if (!f)
                return nullptr;
            receipt = drawNumber(f, GR::IDC_DOCNO);
            typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSubcontractor));
            typeSupplierTaxInvoice(f);
            chooseCode(f, GR::IDC_PROJECT, kHouse);
            typeCell(f->Grid(), GR::ColItem, 0, QString::fromLatin1(kCement));
            typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("20"));
            typeCell(f->Grid(), GR::ColPrice, 0, QStringLiteral("150"));
            save("ZQAPInvoice", receipt);
            close();
        }
        expectReconciled("the cement received");
        using IR = CPOFrmInvoiceReceive;
        auto* f = open<IR>(IR::kCommand);
        if (!f)
            return nullptr;
        bill = drawNumber(f, IR::IDC_DOCNO);
        typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kSubcontractor));
        typeSupplierTaxInvoice(f);
        chooseCode(f, IR::IDC_PROJECT, kHouse);
        AnswerPicker(ui(), {receipt});
        key(Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        ui().Clear();
        answerDepositsUse({{advance, 2000}});
        f->Grid()->Select(IR::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        return f;
    }
    double depositLeft(const QString& deposit)
    {
        return number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
    }
    // The subcontractor's bill on credit for the job given: the work at its
    // value, the advances used (F8); the form left open, its number in no.
    CPOFrmPurchase* typeSubcontractorBill(const Uses& uses, const char* work, const QString& project, QString& no)
    {
        using P = CPOFrmPurchase;
        auto* p = open<P>(P::kCommand);
        if (!p)
            return nullptr;
        no = drawNumber(p, P::IDC_DOCNO);
        ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 3);
        typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kSubcontractor));
        typeSupplierTaxInvoice(p);
        chooseCode(p, P::IDC_PROJECT, project);
        typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kSubWork));
        typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("1"));
        typeCell(p->Grid(), P::ColPrice, 0, QString::fromLatin1(work));
        answerDepositsUse(uses);
        p->Grid()->Select(P::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        return p;
    }

    // Cement bought on credit from the materials' supplier under its tax invoice.
    QString buyCement(const char* bags, const char* price)
    {
        using P = CPOFrmPurchase;
        auto* p = open<P>(P::kCommand);
        if (!p)
            return QString();
        const QString no = drawNumber(p, P::IDC_DOCNO);
        ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kMaterials));
        typeSupplierTaxInvoice(p);
        typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kCement));
        typeCell(p->Grid(), P::ColQty, 0, QString::fromLatin1(bags));
        typeCell(p->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // Cement issued to a project named on the issue's header.
    QString issueCement(const QString& project, const char* bags)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        typeInto(f, I::IDC_PROJECT, project);
        typeCell(f->Grid(), I::ColItem, 0, QString::fromLatin1(kCement));
        typeCell(f->Grid(), I::ColQty, 0, QString::fromLatin1(bags));
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // Part of an issue given back: the issue picked on the return, its line's
    // quantity typed over.
    QString returnCement(const QString& issue, const char* bags)
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<CBaseFormView>(R::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        AnswerPicker(ui(), {issue});
        click(f, R::IDC_PICK);
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 1) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, QString::fromLatin1(bags));
        save("ZQStkIssueRet", no);
        close();
        return no;
    }
};

// Cement bought into stock and issued to each job, some of it given back
// from the house's issue: each issue's and return's voucher puts its project
// on goods used (5350) and none on the stock (1150); the return takes the
// project of the issue it returns to; goods used by project equal each job's
// issues less its returns.
TEST_P(ContractorProjectsTrial14Windows, CementIssuedToEachJobAndPartlyReturnedSplitsGoodsUsedByProject)
{
    ASSERT_FALSE(buyCement("100", "150").isEmpty()) << told();
    expectReconciled("the cement bought");
    const QString house = issueCement(kHouse, "40");
    ASSERT_FALSE(house.isEmpty()) << told();
    expectReconciled("40 bags issued to the house");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQStkIssueSub WHERE DocNo = ?"), {house}), kHouse)
        << "the line takes the header's project";
    EXPECT_EQ(projectLines(house), (QStringList{"5350 PRJ-A 6000.00", "1150 - -6000.00"})) << told();

    const QString shop = issueCement(kShop, "20");
    ASSERT_FALSE(shop.isEmpty()) << told();
    expectReconciled("20 bags issued to the shop");
    EXPECT_EQ(projectLines(shop), (QStringList{"5350 PRJ-B 3000.00", "1150 - -3000.00"})) << told();

    const QString back = returnCement(house, "5");
    ASSERT_FALSE(back.isEmpty()) << told();
    expectReconciled("5 bags of the house's given back");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQStkIssueRet WHERE DocNo = ?"), {back}), kHouse)
        << "the return takes the project of the issue it returns to";
    EXPECT_EQ(projectLines(back), (QStringList{"1150 - 750.00", "5350 PRJ-A -750.00"})) << told();

    EXPECT_NEAR(onProject("5350", kHouse), 5250.00, 0.005);
    EXPECT_NEAR(onProject("5350", kShop), 3000.00, 0.005);
    EXPECT_NEAR(onProject("5350", QString()), 0.00, 0.005) << "no goods used without a job";
    EXPECT_NEAR(onHand(QString::fromLatin1(kCement)), 45, 0.005);
    EXPECT_NEAR(ledger("1150"), 6750.00, 0.005);
    expectNoProjectOffTheProjectAccounts("the cement's month");
}

// The house's deposit with its VAT and the tax withheld, and two progress
// bills that each use part of it: each voucher puts the house's project on
// sales and deposits received and none on cash, tax or the receivable; the
// second bill raised after its use keeps the use; the first cancelled gives
// its part of the deposit back. Sales and deposits by project equal the
// house's documents.
//   bill 1: 30,000.00 of work, 4,000.00 of the deposit used; VAT on the rest 1,820.00; owed 27,820.00
//   bill 2: 20,000.00 of work, 3,000.00 used; VAT 1,190.00; owed 18,190.00
//     raised to 25,000.00: VAT 1,540.00, owed 23,540.00; 3,000.00 still used
//   bill 1 cancelled: the deposit has 7,000.00 left
//   bill 2 received less 3 % of its 22,000.00 of work: 660.00 withheld, 22,880.00 in cash
TEST_P(ContractorProjectsTrial14Windows, TheHousesDepositUsedInPartOnProgressBillsKeepsTheProjectOnSalesAndDeposits)
{
    const QString deposit = houseDeposit();
    ASSERT_FALSE(deposit.isEmpty()) << told();
    // What the bills may still use of the deposit is what the deposit
    // account still holds of it for the house.
    const auto expectReconciledWithTheDeposit = [&](const char* when) {
        expectReconciled(when);
        EXPECT_NEAR(depositLeft(deposit), -onProject("2150", kHouse), 0.005) << when;
    };
    expectReconciledWithTheDeposit("the house's deposit");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), kHouse);
    EXPECT_EQ(projectLines(deposit), (QStringList{"1110 - 10400.00", "2150 PRJ-A -10000.00", "2160 - -700.00", "1180 - 300.00"}))
        << told();

    const struct {
        const char* work;
        double use, vat, owed;
    } bills[] = {{"30000", 4000, 1820, 27820}, {"20000", 3000, 1190, 18190}};
    QStringList numbers;
    for (const auto& b : bills) {
        SCOPED_TRACE(b.work);
        QString no;
        ASSERT_NE(typeProgressBill(deposit, b.work, b.use, no), nullptr);
        save("ZQArInvoice", no);
        close();
        numbers << no;
        expectReconciledWithTheDeposit("a progress bill");
        EXPECT_NEAR(amount("ZQArInvoice", "TaxAmount", no), b.vat, 0.005);
        EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", no), b.owed, 0.005);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQArInvoice WHERE DocNo = ?"), {no}), kHouse);
    }
    EXPECT_NEAR(depositLeft(deposit), 3000.00, 0.005);
    EXPECT_NEAR(onProject("4100", kHouse), -50000.00, 0.005);
    EXPECT_NEAR(onProject("2150", kHouse), -3000.00, 0.005) << "the deposit left for the house";

    // The second bill's work raised after its deposit was used.
    {
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(numbers[1]);
        ui().Clear();
        auto* f = qobject_cast<B*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("25000"));
        save("ZQArInvoice", numbers[1]);
        close();
    }
    expectReconciledWithTheDeposit("the second bill raised");
    EXPECT_NEAR(amount("ZQArInvoice", "TaxAmount", numbers[1]), 1540.00, 0.005);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", numbers[1]), 23540.00, 0.005);
    EXPECT_NEAR(depositLeft(deposit), 3000.00, 0.005) << "the raised bill keeps its use";
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQArInvoice WHERE DocNo = ?"), {numbers[1]}), kHouse)
        << "the raised bill keeps its project";

    cancelFound(CBILLFrmBilling::kCommand, numbers[0]);
    expectReconciledWithTheDeposit("the first bill cancelled");
    EXPECT_NEAR(depositLeft(deposit), 7000.00, 0.005) << told();
    EXPECT_NEAR(onProject("4100", kHouse), -25000.00, 0.005);
    EXPECT_NEAR(onProject("2150", kHouse), -7000.00, 0.005);
    EXPECT_NEAR(onProject("4100", QString()), 0.00, 0.005) << "no sale without its job";

    // The second bill received less 3 % of the work it still bills.
    QString receipt;
    ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), numbers[1], QString(), receipt), nullptr);
    answerWithholding(22000, true, QStringLiteral("ค่าก่อสร้าง"));
    key(Qt::Key_F6);
    answerCash(QStringLiteral("22880"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receipt);
    close();
    expectReconciledWithTheDeposit("the second bill received");
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", numbers[1]), 0.00, 0.005);
    EXPECT_EQ(voucher(receipt), (QStringList{"1110 22880.00", "1130 -23540.00", "1180 660.00"})) << told();
    EXPECT_NEAR(ledger("1180"), 960.00, 0.005) << "withheld by the customer: 300.00 on the deposit, 660.00 on the bill";
    expectNoProjectOffTheProjectAccounts("the house's bills");
}

// A deposit received or paid with 3 % withheld keeps its whole value for
// its bills: only the money changes hands less the tax, which the deposit's
// voucher puts on the withholding account; the deposit account takes the
// whole deposit and the balance the bills may use is the same (before VAT
// where VAT is added; the total where VAT is included, the tax type chosen
// after the tax was withheld).
//   received: 10,000.00 + 700.00, 300.00 withheld, 10,400.00 paid; balance 10,000.00 (included: 10,700.00)
//   paid:      5,000.00 + 350.00, 150.00 withheld,  5,200.00 paid; balance  5,000.00 (included:  5,350.00)
TEST_P(ContractorProjectsTrial14Windows, ADepositWithTaxWithheldKeepsItsWholeValueForItsBills)
{
    const struct {
        const char* name;
        bool supplier, includedAfter;
        double net, balance;
        const char* account;
        double onAccount; // the deposit account, for the project
    } cases[] = {
        {"received", false, false, 10400, 10000, "2150", -10000},
        {"received, VAT included after", false, true, 10400, 10700, "2150", -10000},
        {"paid", true, false, 5200, 5000, "1170", 5000},
        {"paid, VAT included after", true, true, 5200, 5350, "1170", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString no;
        ZQDepositForm* f = typeTaxedDeposit(c.supplier, c.includedAfter, no);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->Amount(ZQDepositForm::IDC_NET), c.net, 0.005) << "the money paid, the tax withheld off";
        EXPECT_NEAR(f->Amount(ZQDepositForm::IDC_BALANCE), c.balance, 0.005) << "what the bills may use, on screen";
        save(c.supplier ? "ZQAPDeposit" : "ZQARDeposit", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(c.supplier ? "ZQAPDeposit" : "ZQARDeposit"),
                           {no}),
                    c.balance, 0.005);
        EXPECT_NEAR(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"
                                       " AND ProjectCode = ?"),
                        {no, QString::fromLatin1(c.account), c.supplier ? kShop : kHouse}),
                    c.onAccount, 0.005)
            << voucher(no).join(u'\n').toStdString();
        expectReconciled(c.name);
    }
}

// The subcontractor of the shop paid in advance with its tax invoice and 3 %
// withheld, then billed for the work: the bill takes the advance whole and
// charges VAT on the rest; services bought and the advance keep the shop's
// project, the payable and the taxes none.
//   advance: 5,000.00 + 350.00, 150.00 withheld, 5,200.00 paid; Dr 1170 5,000.00 (PRJ-B)
//   bill: 20,000.00 of work less the advance 5,000.00: VAT 1,050.00, owed 16,050.00
//     Dr 5250 20,000.00 (PRJ-B) + Dr 1160 1,050.00 = Cr 2110 16,050.00 + Cr 1170 5,000.00 (PRJ-B)
//   paid less 3 % of the 15,000.00 of work still owed for: 450.00 withheld, 15,600.00 in cash
TEST_P(ContractorProjectsTrial14Windows, TheSubcontractorsAdvanceIsTakenWholeByItsBillUnderTheShopsProject)
{
    QString advance;
    ASSERT_NE(typeTaxedDeposit(true, false, advance), nullptr);
    save("ZQAPDeposit", advance);
    close();
    expectReconciled("the subcontractor's advance");

    QString bill;
    auto* p = typeSubcontractorBill({{advance, 5000}}, "20000", kShop, bill);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetDlgItemText(CPOFrmPurchase::IDC_NET).trimmed(), "16,050.00") << "what is owed, on screen; " << told();
    save("ZQAPInvoice", bill);
    close();
    expectReconciled("the subcontractor's bill");
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {advance}), 0.00, 0.005)
        << "the advance taken whole";
    EXPECT_NEAR(amount("ZQAPInvoice", "TaxAmount", bill), 1050.00, 0.005);
    EXPECT_NEAR(supplier(kSubcontractor), 16050.00, 0.005);
    EXPECT_EQ(projectLines(bill),
              (QStringList{"5250 PRJ-B 20000.00", "1160 - 1050.00", "2110 - -16050.00", "1170 PRJ-B -5000.00"}))
        << told();
    EXPECT_NEAR(onProject("1170", kShop), 0.00, 0.005) << "nothing left of the advance";
    EXPECT_NEAR(onProject("5250", kShop), 20000.00, 0.005);

    // The bill paid in cash less 3 % of the work it still owes for.
    using Pay = CAPFrmApPayment1View;
    auto* pay = open<Pay>(33092);
    ASSERT_NE(pay, nullptr);
    const QString paid = drawNumber(pay, Pay::IDC_DOCNO);
    typeInto(pay, Pay::IDC_APCODE, QString::fromLatin1(kSubcontractor));
    typeCell(grid(pay, Pay::IDC_GRID), 0, 0, bill);
    ASSERT_EQ(grid(pay, Pay::IDC_GRID)->GetData(0, 0).trimmed(), bill) << told();
    answerWithholding(15000, true, QStringLiteral("ค่าจ้างเหมา"));
    key(Qt::Key_F6);
    answerCash(QStringLiteral("15600"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", paid);
    close();
    expectReconciled("the subcontractor paid");
    EXPECT_NEAR(amount("ZQPayment", "SumOfWTax", paid), 450.00, 0.005) << told();
    EXPECT_NEAR(supplier(kSubcontractor), 0.00, 0.005);
    EXPECT_EQ(voucher(paid), (QStringList{"1110 -15600.00", "2110 16050.00", "2170 -450.00"})) << told();
    EXPECT_NEAR(ledger("2170"), -600.00, 0.005) << "the tax withheld from the subcontractor: 150.00 on the advance, 450.00 on the bill";
    expectNoProjectOffTheProjectAccounts("the subcontractor's month");
}

// A deposit received for one job and used on the other job's bill: the
// bill's sales belong to the bill's job, but what it takes off the deposit
// account comes off under the job of the deposit it uses, where that
// deposit's own voucher put it, so that what each job's deposits still hold
// for its bills is what the deposit account holds for the job. The shop's
// bill uses the house's deposit and its own; raised after; cancelled.
//   deposits: the house's and the shop's, each 10,000.00 + 700.00, 300.00 withheld
//   the shop's bill: 30,000.00 of work, 4,000.00 of the house's deposit and
//     2,000.00 of the shop's used; VAT on 24,000.00 1,680.00; owed 25,680.00
//     Dr 1130 25,680.00 + 2150 4,000.00 (PRJ-A) + 2150 2,000.00 (PRJ-B)
//       = Cr 4100 30,000.00 (PRJ-B) + 2160 1,680.00
//   raised to 35,000.00: VAT 2,030.00, owed 31,030.00; the uses stay
//   cancelled: each deposit whole again, the sales gone
TEST_P(ContractorProjectsTrial14Windows, ADepositOfOneJobUsedOnTheOtherJobsBillComesOffUnderItsOwnJob)
{
    const QString house = houseDeposit(kHouse), shop = houseDeposit(kShop);
    ASSERT_FALSE(house.isEmpty() || shop.isEmpty()) << told();
    const auto expectEachJobsDeposits = [&](const char* when, double sales) {
        expectReconciled(when);
        EXPECT_NEAR(depositLeft(house), -onProject("2150", kHouse), 0.005) << when << ": the house's deposit";
        EXPECT_NEAR(depositLeft(shop), -onProject("2150", kShop), 0.005) << when << ": the shop's deposit";
        EXPECT_NEAR(onProject("2150", QString()), 0.00, 0.005) << when << ": no deposit without its job";
        EXPECT_NEAR(onProject("4100", kShop), sales, 0.005) << when;
        EXPECT_NEAR(onProject("4100", kHouse), 0.00, 0.005) << when << ": the house sold nothing";
        expectNoProjectOffTheProjectAccounts(when);
    };
    expectEachJobsDeposits("the two deposits", 0);

    QString bill;
    ASSERT_NE(typeProgressBill({{house, 4000}, {shop, 2000}}, "30000", bill, kShop), nullptr);
    save("ZQArInvoice", bill);
    close();
    expectEachJobsDeposits("the shop's bill", -30000);
    EXPECT_NEAR(depositLeft(house), 6000.00, 0.005);
    EXPECT_NEAR(depositLeft(shop), 8000.00, 0.005);
    EXPECT_NEAR(amount("ZQArInvoice", "TaxAmount", bill), 1680.00, 0.005);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 25680.00, 0.005);
    QStringList lines = projectLines(bill);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"1130 - 25680.00", "2150 PRJ-A 4000.00", "2150 PRJ-B 2000.00", "2160 - -1680.00",
                                  "4100 PRJ-B -30000.00"}))
        << told();

    {
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(bill);
        ui().Clear();
        auto* f = qobject_cast<B*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("35000"));
        save("ZQArInvoice", bill);
        close();
    }
    expectEachJobsDeposits("the shop's bill raised", -35000);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 31030.00, 0.005);
    EXPECT_NEAR(depositLeft(house), 6000.00, 0.005) << "the raised bill keeps its uses";

    cancelFound(CBILLFrmBilling::kCommand, bill);
    expectEachJobsDeposits("the shop's bill cancelled", 0);
    EXPECT_NEAR(depositLeft(house), 10000.00, 0.005) << told();
    EXPECT_NEAR(depositLeft(shop), 10000.00, 0.005) << told();
}

// The same on a cash sale, where the money comes in on the invoice itself:
// the shop's work sold for cash using 4,000.00 of the house's deposit; the
// deposit comes off under the house, the sale stays the shop's.
//   30,000.00 less 4,000.00 used: VAT 1,820.00, 27,820.00 in cash
TEST_P(ContractorProjectsTrial14Windows, ADepositOfOneJobUsedOnTheOtherJobsCashSaleComesOffUnderItsOwnJob)
{
    const QString house = houseDeposit(kHouse);
    ASSERT_FALSE(house.isEmpty()) << told();
    QString sale;
    ASSERT_NE(typeShopsCashSale(house, sale), nullptr);
    save("ZQArInvoice", sale);
    close();

    expectReconciled("the shop's cash sale");
    EXPECT_NEAR(depositLeft(house), 6000.00, 0.005);
    EXPECT_NEAR(depositLeft(house), -onProject("2150", kHouse), 0.005) << "the house's deposit";
    EXPECT_NEAR(onProject("2150", kShop), 0.00, 0.005) << "the shop had no deposit";
    EXPECT_NEAR(onProject("2150", QString()), 0.00, 0.005) << "no deposit without its job";
    EXPECT_NEAR(onProject("4100", kShop), -30000.00, 0.005);
    QStringList lines = projectLines(sale);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"1110 - 27820.00", "2150 PRJ-A 4000.00", "2160 - -1820.00", "4100 PRJ-B -30000.00"})) << told();
    expectNoProjectOffTheProjectAccounts("the shop's cash sale");
}

// The same on the debt set up from received goods: cement the subcontractor
// delivered to the house on a goods receipt, billed on the debt set-up that
// takes the receipt (Ctrl+F3) and uses 2,000.00 of the shop's advance (F8);
// the advance comes off under the shop.
//   20 bags at 150.00 = 3,000.00 less 2,000.00 used: VAT 70.00, owed 1,070.00
TEST_P(ContractorProjectsTrial14Windows, AnAdvanceOfOneJobUsedOnTheOtherJobsBillOfReceivedGoodsComesOffUnderItsOwnJob)
{
    QString advance;
    ASSERT_NE(typeTaxedDeposit(true, false, advance, kShop), nullptr);
    save("ZQAPDeposit", advance);
    close();
    QString bill;
    ASSERT_NE(typeBillOfReceivedCement(advance, bill), nullptr);
    save("ZQAPInvoice", bill);
    close();

    expectReconciled("the house's bill of the cement");
    EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", bill), 1070.00, 0.005) << told();
    EXPECT_NEAR(supplier(kSubcontractor), 1070.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {advance}), 3000.00, 0.005);
    EXPECT_NEAR(onProject("1170", kShop), 3000.00, 0.005) << "what the shop's advance still holds";
    EXPECT_NEAR(onProject("1170", kHouse), 0.00, 0.005) << "the house paid no advance";
    EXPECT_NEAR(onProject("1170", QString()), 0.00, 0.005);
    const QStringList advanceLines = projectLines(bill).filter(QRegularExpression(QStringLiteral("^1170 ")));
    EXPECT_EQ(advanceLines, QStringList{QStringLiteral("1170 PRJ-B -2000.00")}) << projectLines(bill).join(u'\n').toStdString();
    expectNoProjectOffTheProjectAccounts("the house's bill of the cement");
}

// The cash sale and the debt set up from received goods, each using the
// other job's deposit, where the posting format lost one side of the
// voucher (the deposit's line, or the VAT's): the save is refused with the
// reason and nothing of it is kept (no document, no voucher, the deposit
// and the cash as they were); with the line back the same document, still
// on screen, saves with its deposit off under its own job.
//   cash sale: the shop's work of 30,000.00 less 4,000.00 of the house's deposit
//     Dr 1110 27,820.00 + Dr 2150 4,000.00 (PRJ-A) = Cr 4100 30,000.00 (PRJ-B) + Cr 2160 1,820.00
//   the house's bill of 20 bags received (3,000.00) less 2,000.00 of the shop's advance
//     Dr 2115 3,000.00 + Dr 1160 70.00 = Cr 2110 1,070.00 + Cr 1170 2,000.00 (PRJ-B)
TEST_P(ContractorProjectsTrial14Windows, TheCashSaleAndTheBillOfReceivedGoodsUsingTheOtherJobsDepositRefuseAVoucherThatDoesNotBalance)
{
    const QString house = houseDeposit(kHouse);
    ASSERT_FALSE(house.isEmpty()) << told();
    QString advance;
    ASSERT_NE(typeTaxedDeposit(true, false, advance, kShop), nullptr);
    save("ZQAPDeposit", advance);
    close();
    expectReconciled("the two jobs' deposits");

    // A format's condition set aside (negated) and back.
    const auto lose = [](const char* codes, int condition) {
        return QStringLiteral("UPDATE ZQGLFormatSub SET Condition = %1 WHERE Code IN (%2) AND Condition = %3")
            .arg(-condition)
            .arg(QLatin1String(codes))
            .arg(condition);
    };
    const auto bringBack = [](const char* codes, int condition) {
        return QStringLiteral("UPDATE ZQGLFormatSub SET Condition = %1 WHERE Code IN (%2) AND Condition = %3")
            .arg(condition)
            .arg(QLatin1String(codes))
            .arg(-condition);
    };
    const auto cashSale = [this, house] {
        QString sale;
        typeShopsCashSale(house, sale);
        return sale;
    };
    const auto billOfReceivedGoods = [this, advance] {
        QString bill;
        typeBillOfReceivedCement(advance, bill);
        return bill;
    };
    const char* sales = "'SLC01', 'SSC01'";
    const char* bills = "'IRV01', 'IRN01'";
    const QStringList saleVoucher{"1110 27820.00", "2150 4000.00", "2160 -1820.00", "4100 -30000.00"};
    const QStringList billVoucher{"1160 70.00", "1170 -2000.00", "2110 -1070.00", "2115 3000.00"};
    const UnbalancedCase cases[] = {
        {"a cash sale whose format lost the deposit's line", "ZQArInvoice", lose(sales, 8), bringBack(sales, 8), cashSale, saleVoucher},
        {"a cash sale whose format lost the VAT's line", "ZQArInvoice", lose(sales, 3), bringBack(sales, 3), cashSale, saleVoucher},
        {"a bill of received goods whose format lost the advance's line", "ZQAPInvoice", lose(bills, 8), bringBack(bills, 8),
         billOfReceivedGoods, billVoucher},
        {"a bill of received goods whose format lost the VAT's line", "ZQAPInvoice", lose(bills, 2), bringBack(bills, 2),
         billOfReceivedGoods, billVoucher},
    };
    double houseLeft = 10000.00, advanceLeft = 5000.00;
    for (const UnbalancedCase& c : cases) {
        expectRefusedUntilMended(c, [&] {
            const double cash = ledger("1110"), owed = supplier(kSubcontractor);
            return [=, this] {
                EXPECT_NEAR(depositLeft(house), houseLeft, 0.005) << "the house's deposit as it was";
                EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {advance}), advanceLeft, 0.005)
                    << "the shop's advance as it was";
                EXPECT_NEAR(ledger("1110"), cash, 0.005);
                EXPECT_NEAR(supplier(kSubcontractor), owed, 0.005);
            };
        });
        ASSERT_FALSE(HasFatalFailure());
        (QLatin1String(c.table) == QLatin1String("ZQArInvoice") ? houseLeft : advanceLeft) -=
            QLatin1String(c.table) == QLatin1String("ZQArInvoice") ? 4000.00 : 2000.00;
        expectReconciled(c.name);
        EXPECT_NEAR(depositLeft(house), houseLeft, 0.005) << c.name;
        EXPECT_NEAR(depositLeft(house), -onProject("2150", kHouse), 0.005) << c.name << ": the house's deposit under its job";
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {advance}), advanceLeft, 0.005) << c.name;
        EXPECT_NEAR(onProject("1170", kShop), advanceLeft, 0.005) << c.name << ": the shop's advance under its job";
        EXPECT_NEAR(onProject("2150", QString()), 0.00, 0.005) << c.name;
        EXPECT_NEAR(onProject("1170", QString()), 0.00, 0.005) << c.name;
        expectNoProjectOffTheProjectAccounts(c.name);
    }
}

// The same on the supplier's side: the subcontractor's advance paid for
// the shop taken by its bill for the house; the work bought belongs to the
// house, the advance comes off under the shop.
//   advance: 5,000.00 + 350.00, 150.00 withheld; Dr 1170 5,000.00 (PRJ-B)
//   the house's bill: 20,000.00 of work less the advance: VAT 1,050.00, owed 16,050.00
//     Dr 5250 20,000.00 (PRJ-A) + 1160 1,050.00 = Cr 2110 16,050.00 + 1170 5,000.00 (PRJ-B)
//   cancelled: the advance whole again
TEST_P(ContractorProjectsTrial14Windows, AnAdvanceOfOneJobTakenByTheOtherJobsBillComesOffUnderItsOwnJob)
{
    QString advance;
    ASSERT_NE(typeTaxedDeposit(true, false, advance, kShop), nullptr);
    save("ZQAPDeposit", advance);
    close();
    const auto expectTheAdvance = [&](const char* when, double left, double bought) {
        expectReconciled(when);
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {advance}), left, 0.005) << when;
        EXPECT_NEAR(onProject("1170", kShop), left, 0.005) << when << ": what the shop's advance still holds";
        EXPECT_NEAR(onProject("1170", kHouse), 0.00, 0.005) << when << ": the house paid no advance";
        EXPECT_NEAR(onProject("1170", QString()), 0.00, 0.005) << when;
        EXPECT_NEAR(onProject("5250", kHouse), bought, 0.005) << when;
        EXPECT_NEAR(onProject("5250", kShop), 0.00, 0.005) << when;
        expectNoProjectOffTheProjectAccounts(when);
    };
    expectTheAdvance("the shop's advance", 5000, 0);

    QString bill;
    ASSERT_NE(typeSubcontractorBill({{advance, 5000}}, "20000", kHouse, bill), nullptr);
    save("ZQAPInvoice", bill);
    close();
    expectTheAdvance("the house's bill", 0, 20000);
    EXPECT_NEAR(supplier(kSubcontractor), 16050.00, 0.005);
    EXPECT_EQ(projectLines(bill),
              (QStringList{"5250 PRJ-A 20000.00", "1160 - 1050.00", "2110 - -16050.00", "1170 PRJ-B -5000.00"}))
        << told();

    cancelFound(CPOFrmPurchase::kCommand, bill);
    expectTheAdvance("the house's bill cancelled", 5000, 0);
    EXPECT_NEAR(supplier(kSubcontractor), 0.00, 0.005);
}

// A deposit given back whole on a note that names no job (a deposit
// credit note to the customer, a deposit return note from the
// subcontractor): the note takes the deposit off its account under the
// deposit's own job, where its voucher put it, and the deposit account holds
// nothing more for that job.
//   the house's deposit 10,000.00 + 700.00 (PRJ-A); the shop's advance 5,000.00 + 350.00 (PRJ-B)
TEST_P(ContractorProjectsTrial14Windows, ADepositGivenBackOnANoteOfNoJobComesOffUnderItsOwnJob)
{
    const struct {
        const char* name;
        bool supplier;
        const char* account;
        const QString& project;
        double booked; // what the deposit put on its account for the job
    } cases[] = {
        {"the house's deposit given back", false, "2150", kHouse, -10000},
        {"the shop's advance given back", true, "1170", kShop, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString deposit;
        if (c.supplier) {
            ASSERT_NE(typeTaxedDeposit(true, false, deposit, c.project), nullptr);
            save("ZQAPDeposit", deposit);
            close();
        } else {
            deposit = houseDeposit(c.project);
            ASSERT_FALSE(deposit.isEmpty()) << told();
        }
        expectReconciled(c.name);
        EXPECT_NEAR(onProject(c.account, c.project), c.booked, 0.005);

        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(c.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(c.supplier ? kSubcontractor : kCustomer));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("DN-") + no);
        click(f, N::IDC_DEPOSITNOTE);
        ASSERT_TRUE(f->CreditsDeposits());
        typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
        save(c.supplier ? "ZQStkRefund" : "ZQCreditNote", no);
        close();
        expectReconciled(c.name);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ProjectCode, '') FROM %1 WHERE DocNo = ?")
                             .arg(c.supplier ? "ZQStkRefund" : "ZQCreditNote"),
                         {no}),
                  "")
            << "the note names no job";
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(c.supplier ? "ZQAPDeposit" : "ZQARDeposit"),
                           {deposit}),
                    0.00, 0.005)
            << told();
        EXPECT_NEAR(onProject(c.account, c.project), 0.00, 0.005) << projectLines(no).join(u'\n').toStdString();
        EXPECT_NEAR(onProject(c.account, QString()), 0.00, 0.005) << "nothing on the account without a job";
        expectNoProjectOffTheProjectAccounts(c.name);
    }
}

// The cement's supplier sends back a credit note for 10 bags returned and a
// debit note for 5 bags billed short, each against the bill: the supplier's
// debt, the input VAT and the stock follow, and no line of them carries a
// project (neither the payable, the VAT nor the stock is kept by project).
//   bill: 100 bags at 150.00 = 15,000.00 + 1,050.00 = 16,050.00 owed
//   returned 10 bags: 1,500.00 + 105.00 off; 14,445.00 owed; 90 bags, 13,500.00
//   billed 5 bags more: 750.00 + 52.50; 15,247.50 owed
TEST_P(ContractorProjectsTrial14Windows, TheCementSuppliersCreditAndDebitNotesKeepTheDebtTheTaxAndTheStock)
{
    const QString bill = buyCement("100", "150");
    ASSERT_FALSE(bill.isEmpty()) << told();
    EXPECT_NEAR(supplier(kMaterials), 16050.00, 0.005);
    const QString credit = supplierNote(false, QString::fromLatin1(kMaterials), bill, {{QString::fromLatin1(kCement), QStringLiteral("10")}});
    ASSERT_FALSE(credit.isEmpty()) << told();
    expectReconciled("10 bags sent back");
    EXPECT_NEAR(supplier(kMaterials), 14445.00, 0.005) << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kCement)), 90, 0.005);
    EXPECT_NEAR(stockValue(QString::fromLatin1(kCement)), 13500.00, 0.005);
    const QString debit = supplierNote(true, QString::fromLatin1(kMaterials), bill, {{QString::fromLatin1(kCement), QStringLiteral("5")}});
    ASSERT_FALSE(debit.isEmpty()) << told();
    expectReconciled("5 bags billed again");
    EXPECT_NEAR(supplier(kMaterials), 15247.50, 0.005) << told();
    EXPECT_NEAR(ledger("2110"), -15247.50, 0.005);
    EXPECT_NEAR(ledger("1160"), 1050.00 - 105.00 + 52.50, 0.005);
    expectNoProjectOffTheProjectAccounts("the supplier's notes");
}

// The house's issue keyed with its voucher lines by hand (F2), the clerk
// putting the house's project on both lines as the header has it: the
// stock account is not kept by project, so the lines' OK is refused naming
// it, as the journal refuses such a line; with the code taken off that line
// the issue is saved with the voucher as keyed, the project on goods used
// alone.
TEST_P(ContractorProjectsTrial14Windows, AnIssuesVoucherKeyedByHandKeepsNoProjectOnAnAccountNotKeptByProject)
{
    ASSERT_FALSE(buyCement("100", "150").isEmpty()) << told();
    using I = CICFrmStockIssue;
    auto* f = open<I>(I::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, I::IDC_DOCNO);
    typeInto(f, I::IDC_PROJECT, kHouse);
    typeCell(f->Grid(), I::ColItem, 0, QString::fromLatin1(kCement));
    typeCell(f->Grid(), I::ColQty, 0, QStringLiteral("40"));
    QStringList refused;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        dlg->GetDlgItemT<QCheckBox>(CLIBDlgAccount::IdManualKey)->setChecked(true);
        dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("5350"), QString(), QString(), kHouse, QString(), 6000, 0, -1, QString()));
        dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1150"), QString(), QString(), kHouse, QString(), 0, 6000, -1, QString()));
        dlg->OnOK();
        refused = ui().Messages();
        if (dlg->result() != QDialog::Accepted) {
            dlg->m_Grid->SetData(QString(), CLIBDlgAccount::ColProject, 1);
            dlg->OnOK();
        }
        dlg->hide();
        return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    key(Qt::Key_F2);
    ASSERT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(refused.size(), 1) << "the line on the stock account refused; " << told();
    EXPECT_TRUE(!refused.isEmpty() && refused.first().contains(QStringLiteral("1150"))) << told();
    ui().Clear();
    save("ZQStkIssue", no);
    close();
    expectReconciled("the house's issue keyed by hand");
    EXPECT_EQ(projectLines(no), (QStringList{"5350 PRJ-A 6000.00", "1150 - -6000.00"})) << told();
    expectNoProjectOffTheProjectAccounts("the issue keyed by hand");
}

// The shop's issue was meant for the house: found again, its project typed
// over and saved, the issue, its lines and its voucher all move to the
// house (lines that took the header's project take its new one), and goods
// used by project follow.
TEST_P(ContractorProjectsTrial14Windows, AnIssueMovedToTheOtherJobTakesItsLinesAndItsVoucherWithIt)
{
    ASSERT_FALSE(buyCement("100", "150").isEmpty()) << told();
    const QString no = issueCement(kShop, "20");
    ASSERT_FALSE(no.isEmpty()) << told();
    using I = CICFrmStockIssue;
    auto* f = open<I>(I::kCommand);
    ASSERT_NE(f, nullptr);
    find(no);
    ui().Clear();
    typeInto(f, I::IDC_PROJECT, kHouse);
    save("ZQStkIssue", no);
    close();
    expectReconciled("the issue moved to the house");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQStkIssue WHERE DocNo = ?"), {no}), kHouse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProjectCode FROM ZQStkIssueSub WHERE DocNo = ?"), {no}), kHouse)
        << "the line that took the header's project";
    EXPECT_EQ(projectLines(no), (QStringList{"5350 PRJ-A 3000.00", "1150 - -3000.00"})) << told();
    EXPECT_NEAR(onProject("5350", kShop), 0.00, 0.005);
}

// Cement of both jobs given back on one return: the return takes the first
// issue's project, as its header has one, so its voucher credits goods used
// of the house with the shop's bags too; the window says so as the issues
// are taken, naming the issue of the other job, so that the clerk gives
// each job's goods back on a return of its own.
//   5 bags of each issue back: 1,500.00 off goods used of the house
TEST_P(ContractorProjectsTrial14Windows, ReturningTwoJobsIssuesOnOneReturnSaysItPostsUnderTheFirstJob)
{
    ASSERT_FALSE(buyCement("100", "150").isEmpty()) << told();
    const QString house = issueCement(kHouse, "40");
    const QString shop = issueCement(kShop, "20");
    ASSERT_FALSE(shop.isEmpty()) << told();
    using R = CICFrmStockIssueRet;
    auto* f = open<CBaseFormView>(R::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    AnswerPicker(ui(), {house, shop});
    click(f, R::IDC_PICK);
    ASSERT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 2) << told();
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("ISSUERET_OTHER_CODES")).arg(house, shop)) << told();
    EXPECT_EQ(f->GetDlgItemText(R::IDC_PROJECT).trimmed(), kHouse);
    for (int row = 0; row < 2; ++row)
        typeCell(grid(f, R::IDC_GRID), R::ColQty, row, QStringLiteral("5"));
    save("ZQStkIssueRet", no);
    close();
    expectReconciled("both jobs' bags back on one return");
    EXPECT_EQ(projectLines(no), (QStringList{"1150 - 1500.00", "5350 PRJ-A -1500.00"})) << told();
}

// The month's ledger split by project, read as the accountant reads it: the
// vouchers posted from the posting window, a new statement sheet with one
// cell per account and job (its formula typed in the cell's dialog),
// computed with F9: each cell equals the job's documents, the stock and the
// cash none; F12 on a cell lists the voucher lines of that job alone.
//   5350: PRJ-A 6,000.00 - 750.00 = 5,250.00; PRJ-B 3,000.00
//   4100: PRJ-A -30,000.00; 2150: PRJ-A -10,000.00 + 4,000.00 = -6,000.00
//   1150 and 1110 by either job: nothing
TEST_P(ContractorProjectsTrial14Windows, TheMonthsLedgerByProjectOnAStatementSheetEqualsEachJobsDocuments)
{
    ASSERT_FALSE(buyCement("100", "150").isEmpty()) << told();
    const QString house = issueCement(kHouse, "40");
    const QString shop = issueCement(kShop, "20");
    ASSERT_FALSE(returnCement(house, "5").isEmpty()) << told();
    const QString deposit = houseDeposit();
    ASSERT_FALSE(deposit.isEmpty()) << told();
    QString bill;
    ASSERT_NE(typeProgressBill(deposit, "30000", 4000, bill), nullptr);
    save("ZQArInvoice", bill);
    close();
    expectReconciled("the month's documents");
    postAll(QStringLiteral("PJ-01"));

    const struct {
        const char* formula;
        double value;
        int lines; // voucher lines behind the cell
    } cells[] = {
        {"ACC(5350)~PROJ(PRJ-A)", 5250.00, 2}, {"ACC(5350)~PROJ(PRJ-B)", 3000.00, 1}, {"ACC(4100)~PROJ(PRJ-A)", -30000.00, 1},
        {"ACC(2150)~PROJ(PRJ-A)", -6000.00, 2}, {"ACC(1150)~PROJ(PRJ-A)", 0.00, 0},   {"ACC(1110)~PROJ(PRJ-A)", 0.00, 0},
    };
    QStringList formulas;
    for (const auto& c : cells)
        formulas << QString::fromLatin1(c.formula);
    auto* sheet = sheetOfFormulas(formulas);
    ASSERT_NE(sheet, nullptr);
    for (int r = 0; r < int(std::size(cells)); ++r) {
        SCOPED_TRACE(cells[r].formula);
        sheet->SelectCell(r, 1);
        auto* cell = dynamic_cast<_FS_FML_CELL_OBJECT*>(sheet->CurrentCell());
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(ZQSheetValue(cell->m_strValue), cells[r].value, 0.005) << cell->m_strValue.toStdString();
        int lines = -1;
        ui().AnswerModal([&lines](QDialog* d) {
            auto* dlg = qobject_cast<CXpDlgTransDetail*>(d);
            if (!dlg)
                return int(IDCANCEL);
            lines = dlg->List()->rowCount();
            return int(IDCANCEL);
        });
        QTest::keyClick(sheet, Qt::Key_F12);
        settle();
        ui().Clear();
        if (cells[r].lines > 0)
            EXPECT_EQ(lines, cells[r].lines) << "the cell's voucher lines; " << told();
    }
    closeWindows();
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ContractorProjectsTrial14Windows);
