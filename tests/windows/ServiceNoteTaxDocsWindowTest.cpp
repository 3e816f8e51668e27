// A credit sale of services declares its VAT under the tax invoice its
// receipt issues, not when it is sold: until then 2160 holds VAT no register
// does. A credit note on such a sale before it is paid lowers the price of
// services no tax invoice has named yet: it keeps no tax record of its own,
// its VAT comes off what waits, and the receipt's tax invoice declares what
// is paid after the note. Once the services are paid the tax invoice exists,
// and a note on it gives its VAT back under its own tax number. Either way
// the note takes back service income (4250), which the service sale credited.
// A debit note charging more for the services is the mirror: before payment
// its VAT waits with the sale's, after payment it declares its own.
//
// By hand, at 7 %:
//   a repair sold on credit: 10,000.00 + VAT 700.00 = 10,700.00, waiting (2160 -700.00, register 0)
//   a credit note of 1,000.00 + VAT 70.00 before payment: no record, 2160 -630.00, register 0
//   the rest received, 9,630.00, under the tax invoice of 9,000.00 + VAT 630.00: register 630.00 = 2160
//   a credit note of the same after payment: its record -70.00, register 630.00 = 2160 -630.00
//   a debit note of 1,000.00 + VAT 70.00 before payment: no record, 2160 -770.00, register 0
//   both received, 11,770.00, under the tax invoice of 11,000.00 + VAT 770.00: register 770.00 = 2160
//   a debit note of the same after payment: its record 70.00 beside the receipt's 700.00
//   a debit note's voucher: Dr 1130 1,070.00, Cr 2160 70.00, Cr 4250 1,000.00 (service income)

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"

namespace {

const char kRepairJob[] = "SVC-RP";
const char kSpareParts[] = "GD-SP";

class ServiceNoteTaxDocsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                               " VALUES (?, 'งานซ่อม', 'Repair', 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 10000)"),
            {QString::fromLatin1(kRepairJob)}, 1);
        for (int saleType : {0, 1, 2, 3})
            Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                   " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0,"
                                   " 10000)"),
                {QString::fromLatin1(kRepairJob), saleType}, 1);
        AddDayItem(db, kSpareParts, "ชุดอะไหล่", "Spare parts", 500, 300);
    }

    // The output register's VAT (credit notes give it back).
    double register2160()
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                  " WHERE COALESCE(IsCancel, 0) = 0"));
    }
    // The books after a step: sound, the register and the VAT still waiting
    // on unpaid services together equal to 2160.
    void expectVat(double declared, double waiting, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(register2160(), declared) << "the output register";
        EXPECT_EQ(ledger("2160"), -ZQRound(declared + waiting, 2)) << "2160: the register and what waits for its tax invoice";
    }

    // A repair sold to the customer on credit, its tax invoice left to its receipt.
    QString sellRepair(const char* customer)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(3, customer, 0, no);
        if (!f)
            return QString();
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kRepairJob));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        EXPECT_TRUE(f->GetDlgItemText(B::IDC_TAXNO).trimmed().isEmpty()) << "issued when paid; " << told();
        save("ZQArInvoice", no);
        close();
        return no;
    }

    // Spare parts sold to the customer on credit, under their tax invoice.
    QString sellSpareParts(const char* customer)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(1, customer, 0, no);
        if (!f)
            return QString();
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kSpareParts));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        save("ZQArInvoice", no);
        close();
        return no;
    }

    // A credit note of 1,000.00 off the repair, taken off the invoice itself
    // where asked, or a debit note of 1,000.00 more charged on it. Its
    // number; what the status line said at the save.
    QString noteOnRepair(bool debit, const char* customer, const QString& invoice, bool reducesInvoice, QString& said)
    {
        using N = ZQNoteForm;
        const char* header = debit ? "ZQDebitNote1" : "ZQCreditNote";
        auto* f = qobject_cast<N*>(open(debit ? CBILLFrmArDeposit::kCommand : CBILLFrmInvCreditNote::kCommand));
        if (!f)
            return QString();
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(customer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kRepairJob));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("1000"));
        if (reducesInvoice) {
            typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
            click(f, N::IDC_REDUCETAX);
        }
        save(header, no);
        said = frame()->StatusBarText();
        close();
        EXPECT_EQ(amount(header, "SumOfTaxAmount", no), 70) << told();
        // The credit note takes back service income, which the sale credited,
        // and the debit note adds to it; the debit note's VAT waits in 2160
        // beside the debt it raises.
        const QStringList lines = voucher(no);
        if (debit) {
            EXPECT_EQ(lines, (QStringList{"1130 1070.00", "2160 -70.00", "4250 -1000.00"})) << "the note's voucher";
        } else {
            EXPECT_EQ(lines, (QStringList{"1130 -1070.00", "2160 70.00", "4250 1000.00"})) << "the note's voucher";
        }
        return no;
    }
    QString creditRepair(const char* customer, const QString& invoice, bool reducesInvoice, QString& said)
    {
        return noteOnRepair(false, customer, invoice, reducesInvoice, said);
    }

    // The customer's receipt of the documents (each at what it proposes), in
    // cash, under the tax invoice keyed with F3 on the base given. Its number
    // where saved; what the window said.
    QString receive(const char* customer, const QStringList& docs, const QString& taxNo, const QString& base, const QString& cash,
                    QStringList& said)
    {
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* r = receiveDocument(QString::fromLatin1(customer), docs.value(0), QString(), no);
        if (!r)
            return QString();
        for (int row = 1; row < docs.size(); ++row)
            typeCell(grid(r, R::IDC_GRID), R::ColDocNo, row, docs[row]);
        answerTaxInvoice(taxNo, base);
        r->GotoDlgCtrl(R::IDC_ARCODE);
        key(Qt::Key_F3);
        answerCash(cash);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        said = ui().Messages();
        const bool saved = count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}) == 1;
        closeWindows();
        return saved ? no : QString();
    }
};

} // namespace

// Before the services are paid: the note keeps no tax record and names no
// tax invoice (the number the form proposed is left off, and the status line
// says why); its VAT comes off what waits in 2160. The receipt then declares
// the VAT of what is paid after the note, whether the note lowered the
// invoice or is taken on the receipt beside it; the tax invoice of the whole
// sale is refused, naming the 630.00 due.
TEST_P(ServiceNoteTaxDocsWindows, ACreditNoteBeforeTheServicesArePaidLowersTheVatTheirTaxInvoiceDeclares)
{
    const struct Road {
        const char* name;
        const char* customer;
        bool reducesInvoice;
    } roads[] = {{"the note taken on the receipt beside its invoice", "C0001", false},
                 {"the note taken off the invoice itself", "C0002", true}};
    double declared = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const QString invoice = sellRepair(road.customer);
        ASSERT_FALSE(invoice.isEmpty());
        expectVat(declared, 700, "the repair sold");
        QString said;
        const QString note = creditRepair(road.customer, invoice, road.reducesInvoice, said);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQCreditNote WHERE DocNo = ?"), {note}), QString())
            << "no tax invoice of the services exists to be lowered";
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {note}), 0) << "no tax record of the note";
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOTE_SERVICE_VAT_WAITS")).arg(MoneyType(70, 2)))) << "the status line says why: "
                                                                                                   << said.toStdString();
        expectVat(declared, 630, "the note before payment");

        const QStringList docs = road.reducesInvoice ? QStringList{invoice} : QStringList{invoice, note};
        QStringList saidThere;
        EXPECT_TRUE(receive(road.customer, docs, QStringLiteral("TX-W-%1").arg(road.customer), QStringLiteral("10000"),
                            QStringLiteral("9630.00"), saidThere)
                        .isEmpty())
            << "the tax invoice of the whole sale";
        EXPECT_TRUE(saidThere.join(QLatin1Char('\n')).contains(MoneyType(630, 2))) << saidThere.join(QLatin1Char('\n')).toStdString();
        const QString receipt = receive(road.customer, docs, QStringLiteral("TX-%1").arg(road.customer), QStringLiteral("9000"),
                                        QStringLiteral("9630.00"), saidThere);
        ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {receipt}), 630) << "the receipt's tax invoice";
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(road.customer)}), 0);
        declared += 630;
        expectVat(declared, 0, "the rest paid");
    }
}

// A note cancelled before the services are paid gives what it took off back
// to what waits: the receipt then declares the whole sale's VAT.
TEST_P(ServiceNoteTaxDocsWindows, ACreditNoteCancelledBeforeTheServicesArePaidLeavesTheirWholeVatToTheReceipt)
{
    const QString invoice = sellRepair("C0001");
    ASSERT_FALSE(invoice.isEmpty());
    QString said;
    const QString note = creditRepair("C0001", invoice, false, said);
    ASSERT_FALSE(note.isEmpty());
    expectVat(0, 630, "the note");
    cancelFound(CBILLFrmInvCreditNote::kCommand, note);
    EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQCreditNote WHERE DocNo = ?"), {note}), 1) << told();
    expectVat(0, 700, "the note cancelled");
    QStringList saidThere;
    const QString receipt = receive("C0001", {invoice}, QStringLiteral("TX-WHOLE"), QStringLiteral("10000"), QStringLiteral("10700.00"), saidThere);
    ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
    expectVat(700, 0, "the repair paid");
}

// Once the services are paid their tax invoice exists: a note on them gives
// its VAT back under its own tax number, in its own record; so does a note
// whose VAT is more than still waits on what is owed (all but 700.00 paid,
// under a tax invoice of 654.21: 45.79 waits, the note gives 70.00 back).
TEST_P(ServiceNoteTaxDocsWindows, ACreditNoteAfterTheServicesArePaidGivesItsVatBackUnderItsOwnTaxNumber)
{
    const struct Road {
        const char* name;
        const char* customer;
        const char* paid;
        const char* base;
        double declared, waiting;
    } roads[] = {{"paid whole", "C0001", "10700.00", "10000", 700, 0}, {"paid all but 700.00", "C0002", "10000.00", "9345.79", 654.21, 45.79}};
    double declared = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const QString invoice = sellRepair(road.customer);
        ASSERT_FALSE(invoice.isEmpty());
        using R = CARFrmZQReceipt1View;
        QString receipt;
        auto* r = receiveDocument(QString::fromLatin1(road.customer), invoice, QString::fromLatin1(road.paid), receipt);
        ASSERT_NE(r, nullptr);
        answerTaxInvoice(QStringLiteral("TX-%1").arg(road.customer), QString::fromLatin1(road.base));
        r->GotoDlgCtrl(R::IDC_ARCODE);
        key(Qt::Key_F3);
        answerCash(QString::fromLatin1(road.paid));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        declared += road.declared;
        expectVat(declared, road.waiting, "the repair paid");
        QString said;
        const QString note = creditRepair(road.customer, invoice, false, said);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_FALSE(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQCreditNote WHERE DocNo = ?"), {note}).isEmpty()) << said.toStdString();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 5"), {note}), 70);
        declared -= 70;
        expectVat(declared, road.waiting, "the note after payment");
    }
}

// A debit note charging more for such services before they are paid adds
// to a price no tax invoice has named yet: like the credit note it keeps no
// tax record of its own (the status line says why), its VAT waits in 2160
// with the sale's, and the receipt of both declares 770.00 under one tax
// invoice (the tax invoice of the sale alone, 700.00, is refused naming the
// 770.00 due). Once the services are paid their tax invoice exists: a debit
// note on them declares its own 70.00 under its own tax number.
TEST_P(ServiceNoteTaxDocsWindows, ADebitNoteBeforeTheServicesArePaidWaitsForTheirTaxInvoiceAndAfterDeclaresItsOwn)
{
    double declared = 0;
    {
        SCOPED_TRACE("before payment");
        const QString invoice = sellRepair("C0001");
        ASSERT_FALSE(invoice.isEmpty());
        expectVat(declared, 700, "the repair sold");
        QString said;
        const QString note = noteOnRepair(true, "C0001", invoice, false, said);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQDebitNote1 WHERE DocNo = ?"), {note}), QString())
            << "no tax invoice of the services exists yet";
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {note}), 0) << "no tax record of the note";
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOTE_DEBIT_SERVICE_VAT_WAITS")).arg(MoneyType(70, 2))))
            << "the status line says why: " << said.toStdString();
        expectVat(declared, 770, "the debit note before payment");

        const QStringList docs{invoice, note};
        QStringList saidThere;
        EXPECT_TRUE(receive("C0001", docs, QStringLiteral("TX-W-D"), QStringLiteral("10000"), QStringLiteral("11770.00"), saidThere).isEmpty())
            << "the tax invoice of the sale alone";
        EXPECT_TRUE(saidThere.join(QLatin1Char('\n')).contains(MoneyType(770, 2))) << saidThere.join(QLatin1Char('\n')).toStdString();
        const QString receipt = receive("C0001", docs, QStringLiteral("TX-D"), QStringLiteral("11000"), QStringLiteral("11770.00"), saidThere);
        ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {receipt}), 770) << "the receipt's tax invoice";
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C0001'")), 0);
        declared += 770;
        expectVat(declared, 0, "the repair and the note paid");
    }
    {
        SCOPED_TRACE("after payment");
        const QString invoice = sellRepair("C0002");
        ASSERT_FALSE(invoice.isEmpty());
        QStringList saidThere;
        const QString receipt = receive("C0002", {invoice}, QStringLiteral("TX-P"), QStringLiteral("10000"), QStringLiteral("10700.00"), saidThere);
        ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
        declared += 700;
        expectVat(declared, 0, "the repair paid");
        QString said;
        const QString note = noteOnRepair(true, "C0002", invoice, false, said);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_FALSE(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQDebitNote1 WHERE DocNo = ?"), {note}).isEmpty()) << said.toStdString();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 4"), {note}), 70);
        EXPECT_FALSE(said.contains(ZQRes(QStringLiteral("NOTE_DEBIT_SERVICE_VAT_WAITS")).arg(MoneyType(70, 2)))) << said.toStdString();
        declared += 70;
        expectVat(declared, 0, "the debit note after payment");
    }
}

// A debit note adds to the income its sales credited: what it charges more
// on the repair to service income (4250), as the service sale credited it,
// and on the spare parts to sales (4100), on either kind of note (more
// goods or a price corrected). At 7 %: 1,000.00 + 500.00 = 1,500.00 before
// VAT, VAT 105.00, 1,605.00 owed more.
TEST_P(ServiceNoteTaxDocsWindows, ADebitNoteCreditsTheIncomeOfTheSalesItsLinesName)
{
    const struct Kind {
        const char* name;
        int kind;
        const char* customer;
    } kinds[] = {{"more goods or services", 0, "C0001"}, {"a price corrected", 1, "C0002"}};
    double declared = 0, waiting = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString repair = sellRepair(k.customer);
        const QString parts = sellSpareParts(k.customer);
        ASSERT_FALSE(repair.isEmpty() || parts.isEmpty());
        declared += 35;
        waiting += 700;
        expectVat(declared, waiting, "the sales");
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(CBILLFrmArDeposit::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CBILLFrmArDeposit::IDC_NOTETYPE), k.kind);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(k.customer));
        const struct {
            const char* item;
            const QString& invoice;
            const char* price;
        } lines[] = {{kRepairJob, repair, "1000"}, {kSpareParts, parts, "500"}};
        for (int row = 0; row < 2; ++row) {
            typeCell(f->Grid(), N::ColItem, row, QString::fromLatin1(lines[row].item));
            typeCell(f->Grid(), N::ColInvoice, row, lines[row].invoice);
            typeCell(f->Grid(), N::ColQty, row, QStringLiteral("1"));
            typeCell(f->Grid(), N::ColPrice, row, QString::fromLatin1(lines[row].price));
        }
        save("ZQDebitNote1", no);
        close();
        EXPECT_EQ(amount("ZQDebitNote1", "SumOfTaxAmount", no), 105) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1130 1605.00", "2160 -105.00", "4100 -500.00", "4250 -1000.00"})) << "the note's voucher";
        // Beside the spare parts' tax invoice the note declares its own VAT.
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 4"), {no}), 105) << told();
        declared += 105;
        expectVat(declared, waiting, "the debit note");
    }
}

// A debit note whose VAT waits with the repair's, cancelled or deleted: before
// the receipt its 70.00 stops waiting and the receipt of the repair alone
// declares 700.00; once a receipt has paid it (and declared 770.00) both
// are refused, the window saying why, and nothing moves; the receipt
// cancelled, the note's VAT waits with the repair's again until the note
// goes too. The books check after every step.
TEST_P(ServiceNoteTaxDocsWindows, AWaitingDebitNoteCancelledOrDeletedTakesItsVatOffWhatWaits)
{
    const struct Road {
        const char* name;
        const char* customer;
        bool deletes;
        const char* refusal; // what the window says once the note is paid
    } roads[] = {{"cancelled", "C0001", false, "CANNOT_CANCEL_USE"}, {"deleted", "C0002", true, "NOT_EDIT_BILLBALANCE"}};
    double declared = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The note taken off the books: found on its form, cancelled with
        // Ctrl+F5 or deleted through the bar, the questions answered yes;
        // what the window said.
        const auto takeOff = [&](const QString& note) {
            if (!road.deletes)
                return cancelFound(CBILLFrmArDeposit::kCommand, note);
            if (!open(CBILLFrmArDeposit::kCommand))
                return QStringList{QStringLiteral("no debit note form")};
            find(note);
            ui().Clear();
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            EXPECT_TRUE(enabled(ZQRecCmd::Delete)) << "the bar offers the delete";
            bar(ZQRecCmd::Delete);
            const QStringList said = ui().Messages();
            closeWindows();
            return said;
        };
        const auto gone = [&](const QString& note) {
            return road.deletes ? count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {note}) == 0
                                : number(QStringLiteral("SELECT IsCancel FROM ZQDebitNote1 WHERE DocNo = ?"), {note}) == 1;
        };
        const QString customer = QString::fromLatin1(road.customer);
        QString said;
        {
            SCOPED_TRACE("before the receipt");
            const QString invoice = sellRepair(road.customer);
            ASSERT_FALSE(invoice.isEmpty());
            const QString note = noteOnRepair(true, road.customer, invoice, false, said);
            ASSERT_FALSE(note.isEmpty());
            expectVat(declared, 770, "the debit note");
            takeOff(note);
            EXPECT_TRUE(gone(note)) << told();
            EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {note}), 0) << "no tax record of the note";
            EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {customer}), 10700);
            expectVat(declared, 700, "the note taken off");
            QStringList saidThere;
            const QString receipt = receive(road.customer, {invoice}, QStringLiteral("TX-B-%1").arg(customer), QStringLiteral("10000"),
                                            QStringLiteral("10700.00"), saidThere);
            ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {receipt}), 700);
            declared += 700;
            expectVat(declared, 0, "the repair paid");
        }
        {
            SCOPED_TRACE("after the receipt");
            const QString invoice = sellRepair(road.customer);
            ASSERT_FALSE(invoice.isEmpty());
            const QString note = noteOnRepair(true, road.customer, invoice, false, said);
            ASSERT_FALSE(note.isEmpty());
            QStringList saidThere;
            const QString receipt = receive(road.customer, {invoice, note}, QStringLiteral("TX-A-%1").arg(customer), QStringLiteral("11000"),
                                            QStringLiteral("11770.00"), saidThere);
            ASSERT_FALSE(receipt.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
            declared += 770;
            expectVat(declared, 0, "the repair and the note paid");
            // Paid, the note stays: the window says why.
            const QStringList refused = takeOff(note);
            EXPECT_FALSE(gone(note)) << told();
            EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(IsCancel, 0) FROM ZQDebitNote1 WHERE DocNo = ?"), {note}), 0);
            EXPECT_TRUE(refused.join(QLatin1Char('\n')).contains(ZQRes(QLatin1String(road.refusal))))
                << "the window says why: " << refused.join(QLatin1Char('\n')).toStdString();
            expectVat(declared, 0, "the paid note kept");
            // The receipt cancelled: the repair and the note are owed again,
            // the note's VAT waiting with the repair's.
            cancelFound(33148, receipt, CARFrmZQReceipt1View::IDC_REMARK);
            EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQReceipt1 WHERE DocNo = ?"), {receipt}), 1) << told();
            declared -= 770;
            expectVat(declared, 770, "the receipt cancelled");
            takeOff(note);
            EXPECT_TRUE(gone(note)) << told();
            expectVat(declared, 700, "the note taken off after the receipt's cancel");
            const QString again = receive(road.customer, {invoice}, QStringLiteral("TX-C-%1").arg(customer), QStringLiteral("10000"),
                                          QStringLiteral("10700.00"), saidThere);
            ASSERT_FALSE(again.isEmpty()) << saidThere.join(QLatin1Char('\n')).toStdString();
            declared += 700;
            expectVat(declared, 0, "the repair paid again");
            EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {customer}), 0);
        }
    }
}

ZQ_INSTANTIATE_DB_TEST(ServiceNoteTaxDocsWindows);
