#pragma once
// The notes tests' company and what its clerks do in it through the main
// window: the customer's credit and debit notes and the supplier's return and
// debit notes, each invoice keyed through its own window first, at home and in
// dollars, with goods sold in boxes, goods with serial numbers and goods kept
// in lots; and the rebuilds every step is checked against: the debts, what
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

namespace ZQNotesTest {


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
    // A new note that corrects the price only ("the price was wrong"): one
    // piece of the item taken from the invoice, at a price of 5. The note's number.
    QString beginPriceNote(const NoteForm& n, N*& f, const char* item, const QString& invoice)
    {
        const QString no = beginNote(n, f);
        if (!f)
            return no;
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        takeLine(f, 0, item, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("5"));
        return no;
    }
    // A note of one pen on the invoice it corrects (named in its invoice
    // grid first, then on the pen's line), saved, found again and printed on
    // its form to a PDF named after the stem and the note's number: the
    // note's number and the pages printed.
    void printOnePenNote(const NoteForm& n, const QString& corrected, const QString& stem, QString& no, QStringList& pages)
    {
        N* f = nullptr;
        no = beginNote(n, f);
        ASSERT_NE(f, nullptr);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, corrected);
        takeLine(f, 0, "PEN", corrected);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n.header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        find(no);
        const QString pdf = QDir(tempDir()).filePath(QStringLiteral("%1-%2.pdf").arg(stem, no));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        pages = ZQPdfPages(pdf);
    }
    // The party, then one pen: a note's taken from the invoice of its side
    // (purchase or sale), a bill's (a sale, or a purchase of the form's kind) at 100.
    void keyOnePen(Form* f, quint32 command, const NoteForm* note, const char* party, const QString& purchase, const QString& sale)
    {
        const bool bill = command == CBILLFrmBilling::kCommand;
        typeInto(f, note ? int(N::IDC_ARCODE) : bill ? int(CBILLFrmBilling::IDC_ARCODE) : int(ZQBuyingFormView::IDC_SUPPLIER),
                 QString::fromLatin1(party));
        if (note) {
            takeLine(static_cast<N*>(f), 0, "PEN", note->supplier ? purchase : sale);
            typeCell(static_cast<N*>(f)->Grid(), N::ColQty, 0, QStringLiteral("1"));
            return;
        }
        CBInputListWnd* g = grid(f, bill ? int(CBILLFrmBilling::IDC_GRID) : int(ZQBuyingFormView::IDC_GRID));
        typeCell(g, bill ? int(CBILLFrmBilling::ColItem) : int(ZQBuyingFormView::ColItem), 0, QStringLiteral("PEN"));
        typeCell(g, bill ? int(CBILLFrmBilling::ColQty) : int(ZQBuyingFormView::ColQty), 0, QStringLiteral("1"));
        typeCell(g, bill ? int(CBILLFrmBilling::ColPrice) : int(ZQBuyingFormView::ColPrice), 0, QStringLiteral("100"));
    }
    // What the tax-number field (1026) held (a number proposed) rubbed out, then the number typed.
    void retypeTaxNumber(Form* f, const QString& taxNo)
    {
        f->GotoDlgCtrl(1026);
        settle();
        for (int n = f->GetDlgItemText(1026).size(); n > 0; --n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        }
        typeInto(f, 1026, taxNo);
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

} // namespace ZQNotesTest
