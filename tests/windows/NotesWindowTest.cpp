// The notes that correct invoices, as a clerk keys them through the main
// window: the customer's credit and debit notes against a sales invoice, the
// supplier's return and debit notes against a purchase, each invoice keyed
// through its own window first, at home and in dollars, with goods sold in
// boxes, goods with serial numbers and goods kept in lots. Every step is
// checked against a rebuild: the customer's and the supplier's debts, what
// each invoice has left to pay and to return, the stock, the serial register
// and the lots.

#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotOut.h"
#include "CLIBDlgSerialNumber.h"
#include "CMyDlgBillProcessNew.h"
#include "CMyDlgDocMovement.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmRefund.h"
#include "CPOFrmStkRefund.h"
#include "ZQDocSettings.h"
#include "ZQFormDriver.h"
#include "ZQLotAnswers.h"
#include "ZQRemainQty.h"
#include "ZQSalesNoteForm.h"
#include "ZQSalesNotePosting.h"
#include "ZQStockEngine.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTestPdf.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using N = ZQNoteForm;
using Form = CMyEspeciallyFormView;

// One of the four notes and the invoice it corrects.
struct NoteForm {
    const char* name;
    quint32 command;
    bool supplier;
    bool credit;           // goods come back (credit note, return note); else goods added
    const char* header;    // the note's tables
    const char* lines;
    const char* invoiceHeader; // the invoice's
    const char* invoiceLines;
};

const NoteForm kCustomerCredit{"customer credit note", CBILLFrmInvCreditNote::kCommand, false, true, "ZQCreditNote", "ZQCreditNoteSub",
                               "ZQArInvoice", "ZQArInvoiceSub"};
const NoteForm kCustomerDebit{"customer debit note", CBILLFrmArDeposit::kCommand, false, false, "ZQDebitNote1", "ZQDebitNoteSub1",
                              "ZQArInvoice", "ZQArInvoiceSub"};
const NoteForm kSupplierReturn{"supplier return note", CPOFrmStkRefund::kCommand, true, true, "ZQStkRefund", "ZQStkRefundSub",
                               "ZQAPInvoice", "ZQAPInvoiceSub"};
const NoteForm kSupplierDebit{"supplier debit note", CPOFrmInvCreditNote::kCommand, true, false, "ZQDebitNote2", "ZQDebitNoteSub2",
                              "ZQAPInvoice", "ZQAPInvoiceSub"};

// A line of an invoice as the clerk keys it.
struct Line {
    const char* item;
    const char* unit; // empty: the item's own
    const char* qty;
    const char* price;
    const char* discount = ""; // the line's discount word, when any
};

class NotesWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Bought and sold on credit, VAT added at 7%, in baht or in dollars.
        run("UPDATE ZQConfigurations SET DefBuyBillType = 1, DefItemBillType = 1, DefaultTaxType = 0, DefaultTaxRate = 7,"
            " BillDiscount = 1, MultiCurrency = 1");
        run("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'Dollar', 30)");
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        const char* const accounts[][2] = {{"1100", "Cash"},       {"1130", "Receivables"}, {"1140", "Stock"},
                                           {"1190", "Input VAT"},  {"2100", "Suppliers"},   {"2150", "Output VAT"},
                                           {"4100", "Sales"},      {"5100", "Cost of sales"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Notes"),
                            {// a purchase, a sale on credit
                             {"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"CR01", 9, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 11}, {"1140", 1, 11}, {"4100", 1, 9}}},
                             // goods back from the customer and a price lowered; goods added and a price raised
                             {"CN01", 12, {{"1130", 1, 1}, {"4100", 0, 2}, {"2150", 0, 3}, {"1140", 0, 9}, {"5100", 1, 9}}},
                             {"CN02", 47, {{"1130", 1, 1}, {"4100", 0, 2}, {"2150", 0, 3}}},
                             {"DN01", 13, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 5}, {"1140", 1, 5}}},
                             {"DN02", 49, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}}},
                             // goods sent back to the supplier and a price lowered; goods added and a price raised
                             {"RT01", 5, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}, {"1140", 1, 4}}},
                             {"RT02", 50, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}}},
                             {"SD01", 6, {{"1140", 0, 2}, {"1190", 0, 3}, {"1140", 0, 4}, {"2100", 1, 1}}},
                             {"SD02", 51, {{"1140", 0, 2}, {"1190", 0, 3}, {"2100", 1, 1}}},
                             // the supplier's credit: the debt taken off, the purchase and its tax given back
                             {"PC01", 32, {{"2100", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}, {"1140", 1, 4}}}});
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece'), ('BOX', 'Box')");
        // Pens, pens in boxes of twelve, phones with serial numbers, ink kept in lots.
        const struct {
            const char* code;
            int stockType, costType, unitType;
            const char* unit;
            double cost, price;
        } items[] = {{"PEN", 0, 0, 0, "PCS", 6, 10},
                     {"BOXPEN", 0, 0, 1, "PCS", 6, 10},
                     {"PHONE", 2, 0, 0, "PCS", 600, 1000},
                     {"INK", 0, 1, 0, "PCS", 20, 40}};
        for (const auto& i : items) {
            run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax,"
                " StockProcess, ActiveStatus, CanMakePO)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'WH1', 'S1', 'WH1', 'S1', ?, 0, 1, 1, 0)",
                {i.code, i.code, i.code, i.stockType, i.costType, i.unitType, i.unit, i.unit, i.unit, i.price});
            run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH1', 'S1')", {i.code});
            run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, 'S1', ?, ?, 0)",
                {i.code, i.unit, i.cost});
        }
        run("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES ('BOXPEN', 'PCS', 1, 1), ('BOXPEN', 'BOX', 12, 1)");
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
            " VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, 7, '', '')");
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
            " DefaultTaxRate, TaxType) VALUES ('C1', 'Customer One', 'Customer One', 1, 0, 30, 10000000, 10000000, 0, 7, 0)");
    }
    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsMultiCurrency = 1;
        app().IsSerialMode = app().IsLotMode = 0;
    }

public:
    using ZQWindowTest::key;
    using ZQWindowTest::typeCell;
    static std::string s(const QString& t) { return t.toStdString(); }
    static CBInputListWnd* grid(Form* f, int id) { return f->GetDlgItemT<CBInputListWnd>(id); }
    QString shownNo(Form* f, int id = 1023) { return f->GetDlgItemText(id).trimmed(); }

    // Presses a key on a form wherever the focus is in it.
    void formKey(Form* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(k, m);
    }
    // A list field set to the entry that starts with code.
    void chooseCode(Form* f, int id, const QString& code)
    {
        auto* field = f->GetDlgItemT<CBMergeEdit>(id);
        ASSERT_TRUE(field && field->comboBox()) << id;
        const int at = field->comboBox()->findText(code, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << "no entry " << s(code);
        ZQFormDriver::Choose(field, at);
        settle();
    }
    // The number of a new document: drawn at once, or once the clerk chose the
    // first document group with the number's button.
    QString newNumber(Form* f)
    {
        if (!shownNo(f).isEmpty())
            return shownNo(f);
        for (CBRunningEdit* e : f->findChildren<CBRunningEdit*>())
            if ((e->Edit() == f->GetDlgItem(1023) || e == f->GetDlgItem(1023)) && e->Button()->isVisible()) {
                ui().AnswerModal(IDOK);
                QTest::mouseClick(e->Button(), Qt::LeftButton);
                settle();
            }
        return shownNo(f);
    }
    // Ten pens bought from S1 on the purchase form, under the supplier's tax invoice taxNo; the purchase's number.
    QString buyPensWithTaxInvoice(const QString& taxNo)
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        const QString no = newNumber(f);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        typeInto(f, CPOFrmPurchase::IDC_TAXNO, taxNo);
        typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("PEN"));
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("10"));
        bar(ZQRecCmd::Save);
        ui().Clear();
        bar(ZQRecCmd::Close);
        return no;
    }
    // Finds a stored document through the find list (Ctrl+F).
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }

    // --- the invoices, keyed through their own windows ---------------------------------------------

    // The serial numbers of a line typed into the serial dialog, each in its row.
    void answerSerials(const QStringList& numbers)
    {
        ui().AnswerModal([numbers](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgSerialNumber*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (int r = 0; r < numbers.size(); ++r)
                ZQFormDriver::TypeCell(dlg->m_SerialGrid, 0, r, numbers[r]);
            dlg->OnOK();
            return dlg->Result();
        });
    }
    // The serial numbers the line's source document gave out, loaded with F9 in the dialog.
    void answerSourceSerials()
    {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgSerialNumber*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->m_SerialGrid->setFocus();
            QTest::keyClick(dlg->m_SerialGrid, Qt::Key_F9);
            dlg->OnOK();
            return dlg->Result();
        });
    }
    // A lot coming in: its number typed into the lot dialog.
    void answerLotIn(const QString& lot) { ZQAnswerLotIn(ui(), lot); }
    // A lot going out: the lot the line takes from, typed into its dialog.
    void answerLotOut(const QString& lot) { ZQAnswerLotOut(ui(), lot); }

    // A purchase from S1 keyed through its window, in dollars at 30 when foreign;
    // serial numbers and lots typed into their dialogs. Its number.
    QString buy(const std::vector<Line>& lines, bool foreign, const QStringList& serials = {}, const QString& lot = {},
                quint32 command = CPOFrmPurchase::kCommand)
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(command);
        if (!f)
            return QString();
        const QString no = newNumber(f);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        if (foreign) {
            chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, B::IDC_EXCHANGE, QStringLiteral("30"));
        }
        keyLines(f, grid(f, B::IDC_GRID), B::ColItem, B::ColUnit, B::ColQty, B::ColPrice, B::ColDiscount, lines, serials, lot, true);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        ZQConsumeStockQueue(db());
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    // A sale to C1 keyed through its window, in dollars at 30 when foreign, with
    // its tax invoice's number when given. Its number.
    QString sell(const std::vector<Line>& lines, bool foreign, const QStringList& serials = {}, const QString& lot = {},
                 const QString& taxNo = {})
    {
        using B = CBILLFrmBilling;
        auto* f = open<Form>(B::kCommand);
        if (!f)
            return QString();
        const QString no = newNumber(f);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        if (!taxNo.isEmpty()) {
            // The tax number proposed is rubbed out and the invoice's typed over it.
            f->GotoDlgCtrl(B::IDC_TAXNO);
            settle();
            for (int n = f->GetDlgItemText(B::IDC_TAXNO).size(); n > 0; --n) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            }
            typeInto(f, B::IDC_TAXNO, taxNo);
        }
        if (foreign) {
            chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, B::IDC_EXCHANGE, QStringLiteral("30"));
        }
        keyLines(f, grid(f, B::IDC_GRID), B::ColItem, B::ColUnit, B::ColQty, B::ColPrice, B::ColDiscount, lines, serials, lot, false);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        // The stock service takes the goods out of stock.
        ZQConsumeStockQueue(db());
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    void keyLines(Form* f, CBInputListWnd* g, int colItem, int colUnit, int colQty, int colPrice, int colDiscount, const std::vector<Line>& lines,
                  const QStringList& serials, const QString& lot, bool in)
    {
        for (int row = 0; row < int(lines.size()); ++row) {
            const Line& l = lines[size_t(row)];
            typeCell(g, colItem, row, QString::fromLatin1(l.item));
            if (*l.unit)
                typeCell(g, colUnit, row, QString::fromLatin1(l.unit));
            typeCell(g, colQty, row, QString::fromLatin1(l.qty));
            if (*l.price)
                typeCell(g, colPrice, row, QString::fromLatin1(l.price));
            if (*l.discount)
                typeCell(g, colDiscount, row, QString::fromLatin1(l.discount));
            g->Select(colItem, row);
            if (qstrcmp(l.item, "PHONE") == 0) {
                answerSerials(serials);
                formKey(f, Qt::Key_F9, Qt::ControlModifier);
            }
            if (qstrcmp(l.item, "INK") == 0) {
                in ? answerLotIn(lot) : answerLotOut(lot);
                formKey(f, Qt::Key_F9, Qt::ShiftModifier);
            }
        }
    }

    // --- the notes -----------------------------------------------------------------------------------

    // A new note opened from the menu, its party typed. The note's number.
    QString beginNote(const NoteForm& n, N*& f)
    {
        f = open<N>(n.command);
        if (!f)
            return QString();
        const QString no = newNumber(f);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(n.supplier ? "S1" : "C1"));
        // The supplier's own note carries the supplier's tax number.
        if (n.supplier)
            typeInto(f, N::IDC_TAXNO, QStringLiteral("T-") + no);
        return no;
    }
    // A goods line taken from an invoice: the item, then the invoice's number.
    void takeLine(N* f, int row, const char* item, const QString& invoice)
    {
        typeCell(f->Grid(), N::ColItem, row, QString::fromLatin1(item));
        typeCell(f->Grid(), N::ColInvoice, row, invoice);
    }
    // The note's money and rate in its header details (F5): dollars at 30.
    void noteInDollars(N* f)
    {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CBILLDlgNoteOther*>(d);
            if (!dlg)
                return int(IDCANCEL);
            QComboBox* box = dlg->GetDlgItemT<CBMergeEdit>(CBILLDlgNoteOther::IDC_CURRENCY)->comboBox();
            const int at = box->findData(QStringLiteral("USD"));
            EXPECT_GE(at, 0);
            box->setCurrentIndex(at);
            emit box->activated(at);
            EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CBILLDlgNoteOther::IDC_RATE)->GetDouble(), 30) << "the rate of the money chosen";
            dlg->OnOK();
            return dlg->Result();
        });
        formKey(f, Qt::Key_F5);
        EXPECT_EQ(f->CurrencyCode, "USD") << told();
        EXPECT_EQ(f->ExchangeRate, 30);
    }
    QString cellText(N* f, int col, int row = 0) { return f->Grid()->GetData(col, row).trimmed(); }
    // The note found and printed through the bar with the company's own form (file
    // name) of its goods lines, one column each; the first page's text, for comparing.
    QString printLines(const char* form, const QString& no, const QStringList& columns)
    {
        QString text = QStringLiteral("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nTABLE MAIN_DETAIL 0 10 6 4 f\n");
        for (int i = 0; i < columns.size(); ++i)
            text += QStringLiteral("  COLUMN %1 %2 30 L\n").arg(columns[i]).arg(i * 32);
        text += QStringLiteral("END\n");
        find(no);
        return printOnOwnForm(form, text);
    }
    // The messages shown since the mark.
    QStringList shownSince(int mark) { return ui().Messages().mid(mark); }
    int mark() { return int(ui().Messages().size()); }

    // --- the rebuilds ------------------------------------------------------------------------------

    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(sql, params))
            return {QStringLiteral("cannot read: ") + sql};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                cells << rs.GetFieldValue(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QString money(const QString& sql, const QVariantList& params = {}) { return QString::number(number(sql, params), 'f', 2); }

    // Every balance the notes touch equals its rebuild: the books, the stock,
    // the debts (expectBooksSound), then each invoice's balance and what its
    // lines have left to return, recounted from every note that took them.
    void expectRebuilt(const std::string& when, const QStringList& salesInvoices, const QStringList& purchases)
    {
        ZQConsumeStockQueue(db());
        expectBooksSound(when);
        const struct {
            const QStringList& docs;
            const char* header;
            const char* lines;
            bool supplier;
        } sides[] = {{salesInvoices, "ZQArInvoice", "ZQArInvoiceSub", false}, {purchases, "ZQAPInvoice", "ZQAPInvoiceSub", true}};
        for (const auto& side : sides)
            for (const QString& doc : side.docs) {
                const QString balance = QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.header));
                const QString left = QStringLiteral("SELECT LineNumber, ItemCode, CNQty FROM %1 WHERE DocNo = ? ORDER BY LineNumber")
                                         .arg(QLatin1String(side.lines));
                const QString kept = money(balance, {doc});
                const QStringList keptLeft = rows(left, {doc});
                if (side.supplier) {
                    EXPECT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, doc, 2)) << when;
                    EXPECT_TRUE(ZQRecountRemain(db(), ZQPurchaseReturnRule(), {doc})) << when;
                } else {
                    EXPECT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, doc, 2)) << when;
                    EXPECT_TRUE(ZQRecountRemain(db(), ZQInvoiceReturnRule(), {doc})) << when;
                }
                EXPECT_EQ(money(balance, {doc}), kept) << when << ": the balance of " << s(doc) << " against its recount";
                EXPECT_EQ(rows(left, {doc}), keptLeft) << when << ": what " << s(doc) << " has left to return, against its recount";
            }
    }
    // A serial number's place in the register: its stock status, warehouse and shelf.
    QString serial(const char* ctrl)
    {
        return rows(QStringLiteral("SELECT StockStatus, WHCode, ShelfCode FROM ZQSerialMaster WHERE CtrlNo = ?"), {ctrl}).join(';');
    }
    // What a document moved of the ink's lots: "lot|quantity" in and out.
    // The documents' kinds among the lot and serial movements.
    enum Kind { Purchase = 2, Sale = 4, CustomerCredit = 5, CustomerDebit = 6, SupplierDebit = 3, SupplierReturn = 7 };
    QStringList lotsMoved(const QString& doc, Kind kind)
    {
        return rows(QStringLiteral("SELECT 'in', LotNumber, Qty FROM ZQLotMaster WHERE ItemCode = 'INK' AND DocNo = ? AND TransType = ?"
                                   " UNION ALL SELECT 'out', LotNumber, LotQty FROM ZQLotOut"
                                   " WHERE ItemCode = 'INK' AND DocNo = ? AND TransType = ? ORDER BY 1, 2"),
                    {doc, int(kind), doc, int(kind)});
    }
    double debt(bool supplier)
    {
        return number(supplier ? QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'")
                               : QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'"));
    }
};

} // namespace

// --- a line held to its invoice line ---------------------------------------------------------------

// A note line taken from an invoice line may give back no more than the line
// sold or bought, counted in whatever unit the clerk keys, and at no more than
// its price: the cell refuses it at once and puts back what it held; 24
// pieces of 2 boxes are all of them and save.
TEST_P(NotesWindows, ALineTakenFromAnInvoiceIsHeldToItsQuantityAndPriceInAnyUnit)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn})
        for (const bool foreign : {false, true}) {
            SCOPED_TRACE(std::string(n->name) + (foreign ? " in dollars" : " at home"));
            // Two boxes of twelve pens at 120 a box: 10 a pen.
            const QString invoice = n->supplier ? buy({{"BOXPEN", "BOX", "2", "120"}}, foreign)
                                                : sell({{"BOXPEN", "BOX", "2", "120"}}, foreign);
            ASSERT_FALSE(invoice.isEmpty()) << told();
            const double debtBefore = debt(n->supplier);
            N* f = nullptr;
            const QString no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            takeLine(f, 0, "BOXPEN", invoice);
            EXPECT_EQ(cellText(f, N::ColUnit), "BOX") << told();
            if (foreign)
                noteInDollars(f);
            // In pieces: the price follows the unit.
            typeCell(f->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
            EXPECT_EQ(cellText(f, N::ColPrice), "10.00") << told();
            // A twenty-fifth piece is more than the two boxes.
            int at = mark();
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("25"));
            EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("NUM_ITEM_NOTMORE"))) << told();
            // The line is set back to the invoice line's.
            EXPECT_EQ(cellText(f, N::ColUnit), "BOX");
            EXPECT_EQ(cellText(f, N::ColQty), "2.00");
            EXPECT_EQ(cellText(f, N::ColPrice), "120.00");
            // Dearer than it was bought or sold.
            typeCell(f->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("24"));
            at = mark();
            typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("11"));
            EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
            EXPECT_EQ(cellText(f, N::ColPrice), "10.00");
            // All 24 pieces at 10: the whole line, saved.
            EXPECT_EQ(cellText(f, N::ColQty), "24.00");
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT CNQty FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->invoiceLines)), {invoice}),
                      "0.00")
                << "nothing is left to give back";
            // 240 and its VAT off the debt, kept in the invoice's money; the voucher in baht at the note's rate.
            EXPECT_NEAR(debtBefore - debt(n->supplier), 256.80, 0.005) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?"), {no}), foreign ? "7704.00" : "256.80");
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(HomeAmount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}),
                      foreign ? "7200.00" : "240.00");
            expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
}

// A note of a price corrected gives back at most the price sold or bought at,
// whether the clerk types the price before or after the invoice's number, and
// the save holds it too; goods given back whole are credited at what the whole
// invoice line came to, its discount of an amount included.
TEST_P(NotesWindows, ANoteCreditsNoMoreThanTheInvoiceLineWhateverTheOrderItIsTypedIn)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn}) {
        SCOPED_TRACE(n->name);
        // Ten pens at 6: 60 and 4.20 VAT.
        const QString invoice = n->supplier ? buy({{"PEN", "", "10", "6"}}, false) : sell({{"PEN", "", "10", "6"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        double before = debt(n->supplier);
        N* f = nullptr;
        QString no = beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        // The price first, then the invoice: the invoice line's price holds.
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PEN"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("100"));
        int at = mark();
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
        EXPECT_EQ(cellText(f, N::ColPrice), "6.00") << told();
        // A price that came past the cells is refused at the save, put back, and nothing is stored.
        f->Grid()->SetData(QStringLiteral("100.00"), N::ColPrice, 0);
        at = mark();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
        EXPECT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(cellText(f, N::ColPrice), "6.00") << told();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_NEAR(before - debt(n->supplier), 64.20, 0.005) << told();
        EXPECT_GE(debt(n->supplier), 0.0);
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();

        // Ten pens at 6 less 5: 55 and 3.85 VAT, all of it given back.
        exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1"));
        const QString discounted = n->supplier ? buy({{"PEN", "", "10", "6", "5"}}, false) : sell({{"PEN", "", "10", "6", "5"}}, false);
        ASSERT_FALSE(discounted.isEmpty()) << told();
        ASSERT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->invoiceLines)), {discounted}),
                  "55.00");
        before = debt(n->supplier);
        no = beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", discounted);
        EXPECT_EQ(cellText(f, N::ColQty), "10.00") << told();
        EXPECT_EQ(cellText(f, N::ColAmount), "55.00") << told();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}), "55.00");
        EXPECT_NEAR(before - debt(n->supplier), 58.85, 0.005) << told();
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{discounted},
                      n->supplier ? QStringList{discounted} : QStringList{});
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();

        // The same line given back in parts, 4 and then the 6 left: each part
        // takes its share of the 5 off, so that together they credit the 55.
        const QString inParts = n->supplier ? buy({{"PEN", "", "10", "6", "5"}}, false) : sell({{"PEN", "", "10", "6", "5"}}, false);
        ASSERT_FALSE(inParts.isEmpty()) << told();
        const struct {
            const char* qty;   // typed, or none: what is left
            const char* amount;
        } parts[] = {{"4", "22.00"}, {nullptr, "33.00"}};
        for (const auto& part : parts) {
            SCOPED_TRACE(part.qty ? part.qty : "the rest");
            before = debt(n->supplier);
            no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            takeLine(f, 0, "PEN", inParts);
            if (part.qty)
                typeCell(f->Grid(), N::ColQty, 0, QString::fromLatin1(part.qty));
            EXPECT_EQ(cellText(f, N::ColAmount), part.amount) << told();
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}), part.amount);
            EXPECT_NEAR(before - debt(n->supplier), QString::fromLatin1(part.amount).toDouble() * 1.07, 0.005) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{inParts}, n->supplier ? QStringList{inParts} : QStringList{});
    }
}

// A zero-rated sale keeps its value in its tax record, whether its tax
// number was typed before or after its lines.
TEST_P(NotesWindows, AZeroRatedSaleKeepsItsValueInItsTaxRecord)
{
    using B = CBILLFrmBilling;
    auto* f = open<Form>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = newNumber(f);
    typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 2);
    settle();
    const QString taxNo = f->GetDlgItemText(B::IDC_TAXNO).trimmed();
    ASSERT_FALSE(taxNo.isEmpty()) << "a sale proposes its tax number";
    keyLines(f, grid(f, B::IDC_GRID), B::ColItem, B::ColUnit, B::ColQty, B::ColPrice, B::ColDiscount, {{"PEN", "", "10", "6"}}, {}, {},
             false);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ASSERT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND TaxNo = ?"), {no, taxNo}), 1) << told();
    EXPECT_EQ(money(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), "60.00");
    EXPECT_EQ(money(QStringLiteral("SELECT BeforeTaxAmount + TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), "0.00");
    ZQConsumeStockQueue(db());
    expectBooksSound("the zero-rated sale");
}

// A document that charges or gives back VAT keeps it in its tax record: the
// bills and the notes of both sides without their tax number are refused with
// the reason and nothing is kept; a tax number another document carries is
// refused (a supplier's only for that supplier, whose tax invoice is claimed
// once); a supplier's bill whose prices include VAT and that has no tax
// invoice keeps the VAT in its goods and claims none.
TEST_P(NotesWindows, EveryDocumentThatChargesVatKeepsItsTaxRecordOrSaysWhy)
{
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                        " VALUES ('S2', 'Supplier Two', 'Supplier Two', 1, 30, 7, '', '')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    const QString takenIn = scalar(QStringLiteral("SELECT TaxNo FROM ZQInputTax WHERE DocNo = ?"), {purchase}).trimmed();
    const QString sale = sell({{"PEN", "", "2", "10"}}, false, {}, {}, QStringLiteral("OUT-1"));
    ASSERT_FALSE(takenIn.isEmpty());
    ASSERT_FALSE(HasFailure()) << told();
    const struct {
        const char* name;
        quint32 command;
        const NoteForm* note; // a note of the invoice of its side; else a bill of one pen at 100
        const char* party;
        const char* taxNo;    // "": rubbed out; "IN": the purchase's; "OUT": the sale's
        const char* refusal;  // the text key shown, or nothing when it is kept
    } cases[] = {
        {"purchase without its tax invoice", CPOFrmPurchase::kCommand, nullptr, "S1", "", "INPUT_VAT_WITHOUT_TAXNO"},
        {"debt set-up without its tax invoice", CPOFrmInvoiceReceive::kCommand, nullptr, "S1", "", "INPUT_VAT_WITHOUT_TAXNO"},
        {"sale without its tax number", CBILLFrmBilling::kCommand, nullptr, "C1", "", "VAT_WITHOUT_TAXNO"},
        {"purchase under a tax invoice claimed", CPOFrmPurchase::kCommand, nullptr, "S1", "IN", "DUPLICATE_TAXNO"},
        {"debt set-up under a tax invoice claimed", CPOFrmInvoiceReceive::kCommand, nullptr, "S1", "IN", "DUPLICATE_TAXNO"},
        // A new sale asks whether to draw the next number (No: none, refused).
        {"sale under a tax number used", CBILLFrmBilling::kCommand, nullptr, "C1", "OUT", "TAXNO_DUPLICATED_TRY"},
        {"another supplier's tax invoice of that number", CPOFrmPurchase::kCommand, nullptr, "S2", "IN", nullptr},
        {"supplier's return note without its number", kSupplierReturn.command, &kSupplierReturn, "S1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"supplier's debit note without its number", kSupplierDebit.command, &kSupplierDebit, "S1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"supplier's return note under a tax invoice claimed", kSupplierReturn.command, &kSupplierReturn, "S1", "IN", "DUPLICATE_TAXNO"},
        {"customer's credit note without its number", kCustomerCredit.command, &kCustomerCredit, "C1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"customer's debit note under a tax number used", kCustomerDebit.command, &kCustomerDebit, "C1", "OUT", "DUPLICATE_TAXNO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = open<Form>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = newNumber(f);
        typeInto(f, c.note ? int(N::IDC_ARCODE) : c.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::IDC_ARCODE)
                                                                                          : int(ZQBuyingFormView::IDC_SUPPLIER),
                 QString::fromLatin1(c.party));
        if (c.note) {
            takeLine(static_cast<N*>(f), 0, "PEN", c.note->supplier ? purchase : sale);
            typeCell(static_cast<N*>(f)->Grid(), N::ColQty, 0, QStringLiteral("1"));
        } else {
            CBInputListWnd* g = grid(f, c.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::IDC_GRID) : int(ZQBuyingFormView::IDC_GRID));
            const int item = c.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::ColItem) : int(ZQBuyingFormView::ColItem);
            const int qty = c.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::ColQty) : int(ZQBuyingFormView::ColQty);
            const int price = c.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::ColPrice) : int(ZQBuyingFormView::ColPrice);
            typeCell(g, item, 0, QStringLiteral("PEN"));
            typeCell(g, qty, 0, QStringLiteral("1"));
            typeCell(g, price, 0, QStringLiteral("100"));
        }
        // What the clerk leaves in the tax number: nothing, or a number taken.
        const QString taxNo = qstrcmp(c.taxNo, "IN") == 0 ? takenIn : qstrcmp(c.taxNo, "OUT") == 0 ? QStringLiteral("OUT-1") : QString();
        // What the field held (a number proposed) is rubbed out first.
        f->GotoDlgCtrl(1026);
        settle();
        for (int n = f->GetDlgItemText(1026).size(); n > 0; --n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        }
        typeInto(f, 1026, taxNo);
        EXPECT_EQ(f->GetDlgItemText(1026).trimmed(), taxNo);
        const QString header = c.note ? QString::fromLatin1(c.note->header) : c.command == CBILLFrmBilling::kCommand
                                                                                  ? QStringLiteral("ZQArInvoice")
                                                                                  : QStringLiteral("ZQAPInvoice");
        const int shown = mark();
        if (c.refusal && qstrcmp(c.refusal, "TAXNO_DUPLICATED_TRY") == 0)
            ui().Answer(IDNO);
        bar(ZQRecCmd::Save);
        if (c.refusal) {
            EXPECT_TRUE(shownSince(shown).contains(ZQRes(c.refusal))) << told();
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
        } else {
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ? AND TaxNo = ? AND ApCode = ?"), {no, taxNo, c.party}), 1);
        }
        ui().Clear();
        ui().Answer(IDNO); // the typed document is dropped, not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // VAT-inclusive prices without a tax invoice: the pen costs what was paid, no VAT claimed.
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = newNumber(f);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 1);
        typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("PEN"));
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("107"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(money(QStringLiteral("SELECT TaxAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), "0.00");
        EXPECT_EQ(money(QStringLiteral("SELECT BeforeTaxAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), "107.00");
        EXPECT_EQ(money(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}), "107.00");
        EXPECT_EQ(voucher(no), (QStringList{"1140 107.00", "2100 -107.00"}));
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    ZQConsumeStockQueue(db());
    expectBooksSound("after the documents refused and kept");
}

// --- serial numbers and lots -----------------------------------------------------------------------

// Goods with serial numbers and lots come back on a credit note only with
// their numbers, as many as the line gives back, and with the lot they come
// back into; the dialog that is missing opens at the line. Goods sent out
// again on a debit note take numbers and lots in stock; a credit note whose
// numbers have moved on since is not deleted.
TEST_P(NotesWindows, SerialNumbersAndLotsGoWithTheCustomersNotesLineByLine)
{
    app().IsSerialMode = app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1")); // the clerk names every lot
    const QString purchase =
        buy({{"PHONE", "", "3", "600"}, {"INK", "", "10", "20"}}, false, {"P1", "P2", "P3"}, QStringLiteral("L1"));
    ASSERT_EQ(serial("P1"), "0|WH1|S1") << told();
    ASSERT_EQ(lotsMoved(purchase, Purchase), QStringList{"in|L1|10"}) << told();
    const QString invoice = sell({{"PHONE", "", "2", "1000"}, {"INK", "", "4", "40"}}, false, {"P1", "P2"}, QStringLiteral("L1"));
    ASSERT_EQ(serial("P1"), "2|WH1|S1") << "sold; " << told();
    ASSERT_EQ(lotsMoved(invoice, Sale), QStringList{"out|L1|4"}) << told();
    expectRebuilt("after the sale", {invoice}, {purchase});

    // One phone and two bottles of ink back.
    N* f = nullptr;
    const QString credit = beginNote(kCustomerCredit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PHONE", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", invoice);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("2"));
    // No serial number: the line is named, nothing is kept, and the serial dialog opens: the clerk gives the number.
    const auto saveRefused = [&](const QString& message, const std::function<void()>& answer) {
        ui().Clear();
        answer();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(message)) << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the line's dialog opened; " << told();
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 0);
    };
    const QString phoneLine = QStringLiteral("%1 %2 1 ").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"));
    saveRefused(phoneLine + ZQRes("NOT_SPECIFY_SERIAL"), [&] { answerSerials({"P1"}); });
    // Two phones back with one number.
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    saveRefused(phoneLine + ZQRes("SPECIFY_NOTEQUAL_SERIAL"), [&] { ui().AnswerModal(IDCANCEL); });
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    // The ink names no lot to come back into.
    saveRefused(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT")),
                [&] { answerLotIn(QStringLiteral("L2")); });
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 1) << told();
    EXPECT_EQ(serial("P1"), "0|WH1|S1") << "back in stock";
    EXPECT_EQ(serial("P2"), "2|WH1|S1");
    EXPECT_EQ(lotsMoved(credit, CustomerCredit), QStringList{"in|L2|2"});
    expectRebuilt("after the credit note", {invoice}, {purchase});
    {
        const QString page = printLines("creditnote.wfm", credit, {"ITEMCODE", "LOTNUMBER", "LOTNUMBER2"});
        EXPECT_TRUE(page.contains(QStringLiteral("INKL2L2"))) << s(page);
    }
    ui().Clear();
    bar(ZQRecCmd::Close);

    // The phone that came back goes out again on a debit note, with ink of the lot it came back into.
    const QString debitNo = beginNote(kCustomerDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PHONE", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", invoice);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("1"));
    answerSerials({"P1"});
    f->Grid()->Select(N::ColItem, 0);
    formKey(f, Qt::Key_F9, Qt::ControlModifier);
    // A bottle from the lot of two that came back, then three wanted of it.
    answerLotOut(QStringLiteral("L2"));
    f->Grid()->Select(N::ColItem, 1);
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("3"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("Lot No. [L2] %1").arg(ZQRes("STOCK_NOT_ENOUGHLIST")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {debitNo}), 0);
    ui().Clear();
    answerLotOut(QStringLiteral("L1"));
    f->Grid()->Select(N::ColItem, 1);
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {debitNo}), 1) << told();
    EXPECT_EQ(serial("P1"), "2|WH1|S1") << "sold again";
    EXPECT_EQ(lotsMoved(debitNo, CustomerDebit), QStringList{"out|L1|3"});
    expectRebuilt("after the debit note", {invoice}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);

    // The credit note's phone has moved on: the note stays.
    f = open<N>(kCustomerCredit.command);
    ASSERT_NE(f, nullptr);
    find(credit);
    ASSERT_EQ(shownNo(f), credit) << told();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 1) << told();
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("CANNOT_DELETE_SERIALSTATUS"))) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectRebuilt("after the refused delete", {invoice}, {purchase});
}

// The supplier's notes: a goods receipt waiting for its invoice is no invoice
// to name; each note keeps its own header, line and exchange details, in the
// supplier's money; goods sent back go with the numbers and the lot they
// were bought with, goods added bring new ones; a debit note tells every
// missing field of its head at once. The clerk chooses every lot (where
// the program chooses, a line naming none is saved: LotsWindows).
TEST_P(NotesWindows, TheSuppliersNotesKeepTheirOwnDetailsSerialsAndLotsAndNameNoGoodsReceipt)
{
    app().IsSerialMode = app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
    const QString receipt = buy({{"PEN", "", "5", "6"}}, false, {}, {}, CPOFrmGoodsReceive::kCommand);
    const QString purchase = buy({{"PHONE", "", "3", "20"}, {"INK", "", "10", "1"}}, true, {"P1", "P2", "P3"}, QStringLiteral("L1"));
    ASSERT_FALSE(receipt.isEmpty());
    ASSERT_FALSE(purchase.isEmpty());

    // The receipt is refused on an invoice line and on a goods line.
    ASSERT_NE(receipt, purchase);
    N* f = nullptr;
    beginNote(kSupplierReturn, f);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    typeCell(f->InvoiceGrid(), N::InvNo, 0, receipt);
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_FOUND_INVOICENO_AP")}) << told();
    EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), "") << told();
    ui().Clear();
    takeLine(f, 0, "PEN", receipt);
    EXPECT_EQ(cellText(f, N::ColInvoice), "") << told();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_FOUND_INVOICENO_AP")}) << told();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 0) << told();

    const QString back = beginNote(kSupplierReturn, f);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PHONE"));
    typeCell(f->Grid(), N::ColInvoice, 0, purchase);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", purchase);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("4"));
    noteInDollars(f);
    // The goods line's details (547) and the invoice line's exchange (262) open from their rows.
    ui().Clear();
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->Grid(), 0);
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->InvoiceGrid(), 0);
    EXPECT_EQ(modalsShown(), (QStringList{"CPODlgOtherDetailStkRefund", "CBILLDlgExchangeAdjust"})) << told();
    // Sent back without its number, then without its lot: each line is named and its dialog opens.
    ui().Clear();
    answerSerials({"P2"});
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SPECIFY_SERIAL"))))
        << told();
    ui().Clear();
    answerLotOut(QStringLiteral("L1"));
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {back}), 0);
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {back}), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQStkRefund WHERE DocNo = ?"), {back}), "USD");
    EXPECT_NE(serial("P2"), "0|WH1|S1") << "sent back";
    EXPECT_EQ(serial("P1"), "0|WH1|S1");
    EXPECT_EQ(lotsMoved(back, SupplierReturn), QStringList{"out|L1|4"});
    // One phone and four bottles at 20 and 1 dollar, with VAT, off the debt; in baht at 30 in the books.
    EXPECT_EQ(money(QStringLiteral("SELECT NetDebtAmount FROM ZQStkRefund WHERE DocNo = ?"), {back}), "25.68");
    EXPECT_EQ(money(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?"), {back}), "770.40");
    expectRebuilt("after the return note", {}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);

    // A debit note with its number and supplier emptied: both are told before the refusal.
    const QString added = beginNote(kSupplierDebit, f);
    ASSERT_NE(f, nullptr);
    typeInto(f, N::IDC_DOCNO, QString());
    typeInto(f, N::IDC_ARCODE, QString());
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().Messages(), (QStringList{ZQRes("CANNOT_SAVE_NOTDOCNO"), ZQRes("CANNOT_SAVE_NOTAPCODE")})) << told();
    typeInto(f, N::IDC_DOCNO, added);
    typeInto(f, N::IDC_ARCODE, QStringLiteral("S1"));
    typeInto(f, N::IDC_TAXNO, QStringLiteral("T-") + added);
    // Two more phones and a bottle: new numbers, a new lot.
    takeLine(f, 0, "PHONE", purchase);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    takeLine(f, 1, "INK", purchase);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("1"));
    noteInDollars(f);
    ui().Clear();
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->Grid(), 0);
    EXPECT_EQ(modalsShown(), QStringList{"CPODlgOtherDetailCN"}) << told();
    ui().Clear();
    answerSerials({"P8", "P9"});
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SPECIFY_SERIAL"))))
        << told();
    ui().Clear();
    answerLotIn(QStringLiteral("L3"));
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"))))
        << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote2"), QStringLiteral("DocNo = ?"), {added}), 1) << told();
    EXPECT_EQ(serial("P9"), "0|WH1|S1") << "in stock";
    EXPECT_EQ(lotsMoved(added, SupplierDebit), QStringList{"in|L3|1"});
    EXPECT_EQ(money(QStringLiteral("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {added}), "1316.10");
    expectRebuilt("after the debit note", {}, {purchase});
    // Its print names the lot of its line.
    {
        const QString page = printLines("supplierdebitnote.wfm", added, {"ITEMCODE", "LOTNUMBER", "LOTNUMBER2"});
        EXPECT_TRUE(page.contains(QStringLiteral("INKL3L3"))) << s(page);
    }
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// The supplier's notes answer their own keys wherever the focus is: F2
// the voucher lines, F3 the input tax, F5 each note's header details; Ctrl+F2
// is the goods line's stock on the return note, whose goods leave, and the
// voucher lines on the debit note, whose goods come in.
TEST_P(NotesWindows, TheSuppliersNotesKeysOpenTheirOwnDialogs)
{
    const QString purchase = buy({{"PEN", "", "5", "6"}}, false);
    ASSERT_FALSE(purchase.isEmpty()) << told();
    const struct {
        const NoteForm* note;
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* opens;
    } cases[] = {
        {&kSupplierReturn, "F2 the voucher lines", Qt::Key_F2, Qt::NoModifier, "CLIBDlgAccount"},
        {&kSupplierReturn, "Ctrl+F2 the line's stock", Qt::Key_F2, Qt::ControlModifier, "CMyDlgShowBalance"},
        {&kSupplierReturn, "F3 the input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {&kSupplierReturn, "F5 the header details", Qt::Key_F5, Qt::NoModifier, "CPODlgDetailOtherStkRefund"},
        {&kSupplierDebit, "Ctrl+F2 the voucher lines", Qt::Key_F2, Qt::ControlModifier, "CLIBDlgAccount"},
        {&kSupplierDebit, "F3 the input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {&kSupplierDebit, "F5 the header details", Qt::Key_F5, Qt::NoModifier, "CPODlgDetailOtherCN"},
    };
    for (const NoteForm* n : {&kSupplierReturn, &kSupplierDebit}) {
        SCOPED_TRACE(n->name);
        N* f = nullptr;
        beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", purchase);
        for (const auto& c : cases) {
            if (c.note != n)
                continue;
            SCOPED_TRACE(c.name);
            f->Grid()->Select(N::ColItem, 0);
            ui().Clear();
            ui().AnswerModal(IDCANCEL);
            formKey(f, c.key, c.modifiers);
            EXPECT_EQ(modalsShown(), QStringList{QString::fromLatin1(c.opens)}) << told();
        }
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// --- the stock a debit note sends out, the totals tool ------------------------------------------------

// A debit note's quantity that the stock does not cover asks at once, when
// the company refuses a shortage: No keeps the quantity, Yes opens the stock
// of the item by place and, with nothing picked there, empties it. Saving
// prints no warning of a text left without its value.
TEST_P(NotesWindows, ADebitNoteAsksAtTheCellWhenTheStockDoesNotCoverItsQuantity)
{
    app().ItemWarehouseRestriction = 2;
    const QString purchase = buy({{"PEN", "", "5", "6"}}, false);
    const QString invoice = sell({{"PEN", "", "3", "10"}}, false);
    N* f = nullptr;
    const QString no = beginNote(kCustomerDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", invoice);
    // Two pens are left in stock.
    ui().Clear();
    ui().Answer(IDNO);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("4"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("STOCK_NOT_ENOUGH")}) << told();
    EXPECT_EQ(cellText(f, N::ColQty), "4.00");
    ui().Clear();
    ui().Answer(IDYES);
    ui().AnswerModal(IDCANCEL);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("5"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("STOCK_NOT_ENOUGH")}) << told();
    EXPECT_EQ(modalsShown(), QStringList{"CMyDlgShowBalance"}) << told();
    EXPECT_EQ(cellText(f, N::ColQty), "");
    ui().Clear();
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    // The save, watched for the toolkit's warnings.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    bar(ZQRecCmd::Save);
    qInstallMessageHandler(previous);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_TRUE(warnings.filter(QStringLiteral("QString::arg")).isEmpty()) << s(warnings.join('\n'));
    expectRebuilt("after the debit note", {invoice}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// A debit note that names a bill and adds to it before any goods are keyed
// shows the bill at what it comes to with the addition, and keeps that when
// saved so: the bill as it was, the amount added, and the two together.
TEST_P(NotesWindows, ADebitNoteNamingABillStandsAtWhatTheBillComesToBeforeItsGoods)
{
    for (const NoteForm* n : {&kCustomerDebit, &kSupplierDebit}) {
        SCOPED_TRACE(n->name);
        const QString invoice = n->supplier ? buy({{"PEN", "", "10", "10"}}, false) : sell({{"PEN", "", "10", "10"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        N* f = nullptr;
        beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        const auto shown = [f](int col) { return s(f->InvoiceGrid()->GetData(col, 0).trimmed()); };
        EXPECT_EQ(shown(N::InvOld), "107.00") << told();
        EXPECT_EQ(shown(N::InvDiff), "107.00");
        EXPECT_EQ(shown(N::InvTrue), "214.00") << "the bill with what the note adds";
        typeCell(f->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("53.50"));
        EXPECT_EQ(shown(N::InvTrue), "160.50");
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

// The tool that rewrites the totals of stored notes left without their net
// amount (Ctrl+Shift+F7) runs only for a clerk who may change notes, once
// asked, tells how many it mended and writes that in the log book.
TEST_P(NotesWindows, TheNoteTotalsToolAsksForTheRightAndTheClerkAndLogsWhatItMended)
{
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false);
    N* f = nullptr;
    const QString no = beginNote(kCustomerCredit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    const QString net = QStringLiteral("SELECT NetDebtAmount FROM ZQCreditNote WHERE DocNo = ?");
    ASSERT_EQ(money(net, {no}), "21.40");
    // A note stored by an older release without its totals, and so without its effect on the customer.
    exec(QStringLiteral("UPDATE ZQCreditNote SET NetDebtAmount = 0, SumOfTotalTax = 0, SumOfBeforeTax = 0, SumOfTaxAmount = 0"
                        " WHERE DocNo = ?"),
         {no});
    exec(QStringLiteral("UPDATE ZQAR SET DebtAmount = DebtAmount + 21.40 WHERE Code = 'C1'"));
    const auto runTool = [&] {
        f = open<N>(kCustomerCredit.command);
        ASSERT_NE(f, nullptr);
        formKey(f, Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier);
    };
    const QString logged = QStringLiteral("MenuText = ? AND LineCount = 1");
    // A clerk who may not change notes.
    setRights(kCustomerCredit.command, true, true, false, true);
    ui().Clear();
    runTool();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_HAVE_RIGHT")}) << told();
    EXPECT_EQ(money(net, {no}), "0.00");
    bar(ZQRecCmd::Close);
    // Asked, and answered No.
    setRights(kCustomerCredit.command, true, true, true, true);
    ui().Clear();
    ui().Answer(IDNO);
    runTool();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOTE_TOTALS_ASK")}) << told();
    EXPECT_EQ(money(net, {no}), "0.00");
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), logged, {ZQRes("NOTE_TOTALS_LOG")}), 0);
    // Answered Yes: the one note mended, told and logged.
    ui().Clear();
    ui().Answer(IDYES);
    runTool();
    EXPECT_EQ(ui().Messages(), (QStringList{ZQRes("NOTE_TOTALS_ASK"), ZQRes("NOTE_TOTALS_DONE").arg(1)})) << told();
    EXPECT_EQ(money(net, {no}), "21.40");
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), logged, {ZQRes("NOTE_TOTALS_LOG")}), 1);
    bar(ZQRecCmd::Close);
    expectRebuilt("after the totals tool", {invoice}, {});
}

// --- printing ------------------------------------------------------------------------------------

// Each note prints what its own form names: the reason in the tax invoice
// rules' words, the invoice it corrects and that invoice's tax invoice as its
// kind gives them, and on the goods lines the running number, the party's
// own code and name of the item (kept with the suppliers' codes, a customer's
// under the customer's code) and the item's group.
TEST_P(NotesWindows, EachNotePrintsItsInvoicesReasonAndTheSuppliersNamesOfItsGoods)
{
    exec(QStringLiteral("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Writing')"));
    exec(QStringLiteral("UPDATE ZQItem SET GroupCode = 'G1' WHERE Code = 'PEN'"));
    exec(QStringLiteral("UPDATE ZQItemSupplier SET ItemCodeSupplier = 'S-PEN', ItemNameSupplier = 'Their pen' WHERE ItemCode = 'PEN'"));
    // The customer's own code and name of the pen, kept in the same table under the customer's code.
    exec(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, ItemCodeSupplier, ItemNameSupplier) VALUES ('PEN', 'C1', 'C-PEN', 'Our pen')"));
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false, {}, {}, QStringLiteral("TXS-1"));
    // The purchase carries the supplier's tax invoice.
    const QString purchase = buyPensWithTaxInvoice(QStringLiteral("TXP-1"));
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ? AND TaxNo = 'TXP-1'"), {purchase}), 1) << told();
    const QString saleTax = scalar(QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 1"), {invoice});
    // The tax dates as the paper shows dates.
    const QString saleTaxDate = XDateToShow(scalar(QStringLiteral("SELECT TaxDate FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 1"), {invoice}));
    ASSERT_FALSE(saleTaxDate.isEmpty());
    const QString purchaseTaxDate = XDateToShow(scalar(QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 1"), {purchase}));
    ASSERT_EQ(saleTax, QStringLiteral("TXS-1")) << "the sale's tax invoice";

    const struct {
        const NoteForm* note;
        const char* form;
        QStringList header; // the variables printed, each followed by its value
        QStringList values;
        const char* line; // the first goods line: running number, the party's code and name, group
    } cases[] = {
        {&kCustomerCredit, "creditnote.wfm", {"CAUSETYPE", "INVTAXNO", "INVOICENO"},
         {QString::fromUtf8("ได้รับสินค้าที่ขายกลับคืนมาเนื่องจากสินค้าชำรุดบกพร่อง/ไม่ตรงตามคำพรรณนา"), saleTax, invoice},
         "1C-PENOur penWriting"},
        {&kCustomerDebit, "debitnote.wfm", {"CAUSETYPE", "INVTAX_NO", "INVOICENO", "INVTAXDATE"},
         {QString::fromUtf8("มีการเพิ่มราคาเนื่องจากคำนวณราคาสินค้าผิดพลาดต่ำกว่าเป็นจริง"),
          scalar(QStringLiteral("SELECT TaxNo FROM ZQArInvoice WHERE DocNo = ?"), {invoice}), invoice, saleTaxDate},
         "1C-PENOur penWriting"},
        // The supplier's return note prints its invoice's tax number in the invoice's place.
        {&kSupplierReturn, "supplierreturn.wfm", {"INVOICENO", "REF_TAXNO"}, {QStringLiteral("TXP-1"), QStringLiteral("TXP-1")},
         "1S-PENTheir penWriting"},
        {&kSupplierDebit, "supplierdebitnote.wfm", {"INVOICENO", "INVTAX_NO", "INVTAX_DATE"},
         {purchase, QStringLiteral("TXP-1"), purchaseTaxDate},
         "1S-PENTheir penWriting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        // The company's own form of the note: its header variables and its goods lines.
        QString text = QStringLiteral("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n");
        for (int i = 0; i < c.header.size(); ++i)
            text += QStringLiteral("TEXT 0 %1 40 5 f L \"%2:\"\nFIELD 42 %1 200 5 f L %2\n").arg(i * 6).arg(c.header[i]);
        text += QStringLiteral("TABLE MAIN_DETAIL 0 40 6 4 f\n  COLUMN ORDER 0 10 L\n  COLUMN ITEMCODE_SUPPLIER 12 30 L\n"
                               "  COLUMN ITEMNAME_SUPPLIER 44 40 L\n  COLUMN ITEMGROUPNAME 86 40 L\nEND\n");
        QFile own(QDir(ZQApp().GetFomFolder()).filePath(QString::fromLatin1(c.form)));
        ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write(text.toUtf8());
        own.close();

        N* f = nullptr;
        const QString no = beginNote(*c.note, f);
        ASSERT_NE(f, nullptr);
        // The invoice named first in the invoice grid, then its pen.
        const QString corrected = c.note->supplier ? purchase : invoice;
        typeCell(f->InvoiceGrid(), N::InvNo, 0, corrected);
        takeLine(f, 0, "PEN", corrected);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        find(no);
        const QString pdf = QDir(tempDir()).filePath(QString::fromLatin1(c.form) + QStringLiteral(".pdf"));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty()) << told();
        const QString page = ZQThaiComparable(pages[0]);
        for (int i = 0; i < c.header.size(); ++i) {
            const QString printed = ZQThaiComparable(c.header[i] + QLatin1Char(':') + c.values[i]);
            EXPECT_TRUE(page.contains(printed)) << s(c.header[i]) << "\n" << s(pages[0]);
        }
        EXPECT_TRUE(page.contains(ZQThaiComparable(QString::fromLatin1(c.line)))) << s(pages[0]);
        ui().Clear();
        bar(ZQRecCmd::Close);
    }
}

// Each note printed on the form the program ships: its kind ("ใบลดหนี้",
// "ใบเพิ่มหนี้"), the company with its tax id and office, the partner's tax
// id, the invoice it corrects with that invoice's tax invoice number, and the
// value as invoiced, the correct value, the difference and its VAT; no
// field's name in place of its value.
TEST_P(NotesWindows, EachNotePrintsBothPartiesAndTheTaxInvoiceItCorrectsOnItsShippedForm)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET CompanyName = 'บริษัท ทดสอบ จำกัด', Address = '99 ถนนสีลม กรุงเทพฯ', "
                        "TaxNumber = '0105551234567'"));
    exec(QStringLiteral("UPDATE ZQAR SET TaxNo = '0105533000011', BillAddress = '12 ถนนพระราม 4' WHERE Code = 'C1'"));
    exec(QStringLiteral("UPDATE ZQAP SET TaxNo = '0115544000033', Address = '88 ถนนบางนา' WHERE Code = 'S1'"));
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false, {}, {}, QStringLiteral("TXS-1"));
    const QString purchase = buyPensWithTaxInvoice(QStringLiteral("TXP-2"));
    const struct {
        const NoteForm* note;
        const char* kind;
        const char* partnerTaxNo;
        const char* invoiceTax;
    } cases[] = {
        {&kCustomerCredit, "ใบลดหนี้", "0105533000011", "TXS-1"},
        {&kCustomerDebit, "ใบเพิ่มหนี้", "0105533000011", "TXS-1"},
        {&kSupplierReturn, "ใบลดหนี้", "0115544000033", "TXP-2"},
        {&kSupplierDebit, "ใบเพิ่มหนี้", "0115544000033", "TXP-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = nullptr;
        const QString no = beginNote(*c.note, f);
        ASSERT_NE(f, nullptr);
        const QString corrected = c.note->supplier ? purchase : invoice;
        typeCell(f->InvoiceGrid(), N::InvNo, 0, corrected);
        takeLine(f, 0, "PEN", corrected);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        find(no);
        const QString pdf = QDir(tempDir()).filePath(QStringLiteral("shipped-%1.pdf").arg(no));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty()) << told();
        const QString page = ZQThaiComparable(pages[0]);
        const QString header = QString::fromLatin1(c.note->header);
        for (const QString& must : {QString::fromUtf8(c.kind), QStringLiteral("บริษัท ทดสอบ จำกัด"), QStringLiteral("0105551234567"),
                                    QStringLiteral("สำนักงานใหญ่"), QString::fromLatin1(c.partnerTaxNo), corrected,
                                    QString::fromLatin1(c.invoiceTax), QStringLiteral("มูลค่าเดิม"), QStringLiteral("มูลค่าที่ถูกต้อง"),
                                    QStringLiteral("ผลต่าง"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), no})
            EXPECT_TRUE(page.contains(ZQThaiComparable(must))) << s(must) << "\n" << s(pages[0]);
        EXPECT_FALSE(page.contains(QLatin1Char('_'))) << "a field's name printed:\n" << s(pages[0]);
        ui().Clear();
        bar(ZQRecCmd::Close);
    }
}

// --- what the windows show beyond their lines ---------------------------------------------------

// A stored note whose goods leave stock reminds the clerk, once brought back,
// of the key that checks the stock at the note's date: the customer's debit
// note when it is dated today, the supplier's return note when dated another
// day. The notes that bring goods in never remind.
TEST_P(NotesWindows, AStoredNoteWhoseGoodsLeaveStockRemindsOfTheStockKeyByItsDate)
{
    app().ItemWarehouseRestriction = 2;
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    const QString invoice = sell({{"PEN", "", "3", "10"}}, false);
    const struct {
        const NoteForm* note;
        bool today, yesterday; // reminded when dated so
    } cases[] = {{&kCustomerDebit, true, false},
                 {&kSupplierReturn, false, true},
                 {&kCustomerCredit, false, false},
                 {&kSupplierDebit, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = nullptr;
        const QString no = beginNote(*c.note, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", c.note->supplier ? purchase : invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        for (const bool today : {true, false}) {
            SCOPED_TRACE(today ? "dated today" : "dated yesterday");
            if (!today)
                exec(QStringLiteral("UPDATE %1 SET DocDate = ? WHERE DocNo = ?").arg(QString::fromLatin1(c.note->header)),
                     {ZQDbDate(QDate::currentDate().addDays(-1)), no});
            f = open<N>(c.note->command);
            ASSERT_NE(f, nullptr);
            ui().Clear();
            find(no);
            ASSERT_EQ(shownNo(f), no) << told();
            const bool reminded = today ? c.today : c.yesterday;
            EXPECT_EQ(ui().Messages(), reminded ? QStringList{ZQRes("BUTTON_HOME")} : QStringList{}) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
        }
    }
    // Without the stock check, none.
    app().ItemWarehouseRestriction = 0;
    N* f = open<N>(kSupplierReturn.command);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    find(scalar(QStringLiteral("SELECT DocNo FROM ZQStkRefund")));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    bar(ZQRecCmd::Close);
}

// The debit notes head their invoice grids for what they name; the customer's
// notes lock the goods cells their type leaves alone, the supplier's do not;
// the customer's credit note offers the entry advice from its button; the
// supplier's debit note tells of a shelf that does not keep the item, and keeps
// the shelf typed.
TEST_P(NotesWindows, TheNotesHeadTheirInvoicesByKindAndTellOfAShelfThatDoesNotKeepTheItem)
{
    const struct {
        const NoteForm* note;
        const char* number;
        const char* amount; // the heading of the amount the note changes
        bool advice;
    } cases[] = {{&kCustomerCredit, "DOCNO", nullptr, true},
                 {&kCustomerDebit, "INVOICE_NO", "UPDATE_AMOUNT", false},
                 {&kSupplierReturn, "DOCNO", nullptr, false},
                 {&kSupplierDebit, "PO_DOCNO", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = open<N>(c.note->command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->InvoiceGrid()->GetColumnCaption(N::InvNo), ZQRes(c.number));
        if (c.amount)
            EXPECT_EQ(f->InvoiceGrid()->GetColumnCaption(N::InvDiff), ZQRes(c.amount));
        // A note of a price corrected: the customer's lock the quantity, the supplier's leave it to the clerk.
        auto* type = f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId);
        ASSERT_NE(type, nullptr);
        ZQFormDriver::Choose(type, 1);
        settle();
        EXPECT_EQ(f->Grid()->IsColumnEditable(N::ColQty), c.note->supplier);
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColPrice));
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColDiscount));
        ZQFormDriver::Choose(type, 0);
        settle();
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColQty));
        EXPECT_EQ(f->Grid()->IsColumnEditable(N::ColDiscount), c.note->supplier);
        auto* advice = f->GetDlgItemT<QPushButton>(ZQSalesNoteForm::IDC_ENTRYADVICE);
        ASSERT_EQ(advice != nullptr, c.advice);
        if (advice) {
            ui().Clear();
            ui().AnswerModal(IDCANCEL);
            QTest::mouseClick(advice, Qt::LeftButton);
            settle();
            EXPECT_EQ(modalsShown(), QStringList{"CBILLDlgEntryAdvice"}) << told();
        }
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
    }
    exec(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH1')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    N* f = nullptr;
    beginNote(kSupplierDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", purchase);
    ui().Clear();
    typeCell(f->Grid(), N::ColShelf, 0, QStringLiteral("S2"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_GOODSMASTER")}) << told();
    EXPECT_TRUE(cellText(f, N::ColShelf).startsWith(QStringLiteral("S2"))) << told();
    // The shelf that keeps it is taken without a word.
    ui().Clear();
    typeCell(f->Grid(), N::ColShelf, 0, QStringLiteral("S1"));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

// Goods a supplier's note names without an invoice are priced as the supplier
// sells them on the note's date: its promotion price while one runs, without
// one its latest invoice's price in that unit; not the item card's last buying
// price.
TEST_P(NotesWindows, GoodsOfNoInvoiceOnASuppliersNoteTakeTheSuppliersPriceOfTheDay)
{
    buy({{"PEN", "", "10", "7"}}, false);
    exec(QStringLiteral("UPDATE ZQItem SET LastBuyPrice = 99 WHERE Code = 'PEN'"));
    const struct {
        const char* name;
        const char* promotion; // from, to: days from today; empty for none
        int from, to;
        const char* price;
    } cases[] = {{"no promotion", "", 0, 0, "7.00"},
                 {"a promotion running", "5", -1, 1, "5.00"}};
    for (const NoteForm* note : {&kSupplierReturn, &kSupplierDebit})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(note->name) + ", " + c.name);
            if (*c.promotion)
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = ?, ProStartDate = ?, ProStopDate = ?"
                                    " WHERE ItemCode = 'PEN' AND ApCode = 'S1'"),
                     {QString::fromLatin1(c.promotion), ZQDbDate(QDate::currentDate().addDays(c.from)),
                      ZQDbDate(QDate::currentDate().addDays(c.to))});
            else
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = 0, ProStartDate = NULL, ProStopDate = NULL"
                                    " WHERE ItemCode = 'PEN' AND ApCode = 'S1'"));
            N* f = nullptr;
            beginNote(*note, f);
            ASSERT_NE(f, nullptr);
            typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PEN"));
            EXPECT_EQ(cellText(f, N::ColPrice), c.price) << told();
            ui().Clear();
            ui().Answer(IDNO);
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
}

// The supplier's credit note prints the reason its cause code keeps, and shows
// its movement under the name of a return to the supplier.
TEST_P(NotesWindows, TheSuppliersCreditNotePrintsItsReasonAndNamesItsMovement)
{
    using C = CPOFrmRefund;
    exec(QStringLiteral("INSERT INTO ZQCNMaster (Code, Name, Remark) VALUES ('R1', 'Damage', 'Broken on the way')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    auto* f = open<Form>(C::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = newNumber(f);
    typeInto(f, C::IDC_APCODE, QStringLiteral("S1"));
    typeInto(f, C::IDC_TAXNO, QStringLiteral("T-") + no);
    typeInto(f, C::IDC_SOURCE, purchase);
    typeInto(f, C::IDC_NET, QStringLiteral("10.70"));
    typeInto(f, C::IDC_CAUSE, QStringLiteral("R1"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND BillType = 1 AND CauseCode = 'R1'"), {no}), 1) << told();
    expectRebuilt("after the credit note", {}, {purchase});

    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("suppliercreditnote.wfm")));
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nTEXT 0 0 40 5 f L \"CAUSENAME:\"\nFIELD 42 0 200 5 f L CAUSENAME\n");
    own.close();
    find(no);
    ASSERT_EQ(shownNo(f), no) << told();
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("credit.pdf"));
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty()) << told();
    EXPECT_TRUE(ZQThaiComparable(pages[0]).contains(ZQThaiComparable(QStringLiteral("CAUSENAME:Broken on the way")))) << s(pages[0]);

    QString title, header;
    ui().AnswerModal([&](QDialog* d) {
        title = d->windowTitle();
        if (auto* m = qobject_cast<CMyDlgDocMovement*>(d))
            header = m->GetDlgItemText(1072);
        return int(IDCANCEL);
    });
    formKey(f, Qt::Key_F12);
    EXPECT_TRUE(title.endsWith(ZQRes("PORETURN_NO") + QLatin1Char(' ') + no)) << s(title);
    EXPECT_EQ(header, ZQRes("DAILY_REF_PORETURN_NO") + QLatin1Char(' ') + no);
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// A quantity and a barcode joined by "*" in the item cell give the barcode's
// item in the barcode's unit with that quantity, on every note; a barcode no
// item carries is told and leaves the line empty.
TEST_P(NotesWindows, AQuantityTimesABarcodeGivesTheBarcodesItemUnitAndQuantity)
{
    exec(QStringLiteral("INSERT INTO ZQBarCodeMaster (BarCode, ItemCode, UnitCode, ActiveStatus) VALUES ('885001', 'BOXPEN', 'BOX', 1)"));
    for (const NoteForm* note : {&kCustomerCredit, &kCustomerDebit, &kSupplierReturn, &kSupplierDebit}) {
        SCOPED_TRACE(note->name);
        N* f = nullptr;
        beginNote(*note, f);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("3*885001"));
        EXPECT_EQ(cellText(f, N::ColItem), "BOXPEN") << told();
        EXPECT_TRUE(cellText(f, N::ColUnit).startsWith(QStringLiteral("BOX"))) << s(cellText(f, N::ColUnit));
        EXPECT_EQ(cellText(f, N::ColQty), "3.00");
        EXPECT_EQ(f->Grid()->GetShadowData(N::ShBarCode, 0).trimmed(), "885001");
        // A line that has its quantity keeps it.
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("5*885001"));
        EXPECT_EQ(cellText(f, N::ColQty), "3.00");
        ui().Clear();
        typeCell(f->Grid(), N::ColItem, 1, QStringLiteral("2*999999"));
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes("ITEMCODE") + QStringLiteral(" 999999 ") + ZQRes("NOT_FOUND_ITEM")}) << told();
        EXPECT_EQ(cellText(f, N::ColItem, 1), "");
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

ZQ_INSTANTIATE_DB_TEST(NotesWindows);
