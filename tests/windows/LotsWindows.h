#pragma once
// The lots tests' company and what its clerks do in it through the main
// window: an importer's rice kept by lot, in kilograms and 25 kg bags, in
// two warehouses, bought from a mill and sold to a grocer; the documents
// typed, found, removed and cancelled as a clerk does, and the checks that
// the lots of each warehouse add up to its stock and the books reconcile.


#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotInOut.h"
#include "CLIBDlgLotOut.h"
#include "CPODlgGRByWarehouse.h"
#include "CPODlgSelectPOItem.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmStkRefund.h"
#include "CPOFrmStkReturn.h"
#include "ZQBuyingFormView.h"
#include "ZQFormDriver.h"
#include "ZQLotAnswers.h"
#include "ZQNoteForm.h"
#include "ZQStockEngine.h"
#include "ZQTestPicker.h"
#include "ZQTestPosting.h"
#include "ZQSchema.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

namespace ZQLotsTest {

using Form = CMyEspeciallyFormView;

class LotsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Bought and sold on credit, VAT added at 7%; a lot number is used once
        // (the company's setting), returns come back at their cost (likewise).
        run("UPDATE ZQConfigurations SET DefBuyBillType = 1, DefItemBillType = 1, DefaultTaxType = 0, DefaultTaxRate = 7,"
            " IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0");
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        const char* const accounts[][2] = {{"1130", "Receivables"}, {"1140", "Stock"},         {"1190", "Input VAT"},
                                           {"2100", "Suppliers"},   {"2150", "Output VAT"},    {"4100", "Sales"},
                                           {"5100", "Cost of sales"}, {"5200", "Stock losses"}, {"5300", "Production"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Lots"),
                            {{"PU02", 2, {{"1140", 0, 1}, {"1190", 0, 2}, {"2100", 1, 3}}},
                             {"CR01", 9, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 11}, {"1140", 1, 11}}},
                             {"CN01", 12, {{"1130", 1, 1}, {"4100", 0, 2}, {"2150", 0, 3}, {"1140", 0, 9}, {"5100", 1, 9}}},
                             // goods found and goods lost on a count
                             {"AJ46", 46, {{"1140", 0, 1}, {"5200", 1, 1}, {"5200", 0, 2}, {"1140", 1, 2}}},
                             // goods back from production
                             {"IR25", 25, {{"1140", 0, 1}, {"5300", 1, 1}}}});
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Port'), ('WH2', 'Town')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1'), ('S2', 'Shelf 2', 'WH2')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')");
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
            " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf, SalePrice1,"
            " ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
            " VALUES ('RICE', 'Rice', 'Rice', 0, 1, 1, 'KG', 'KG', 'KG', 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', 48, 0, 1, 1, 0)");
        run("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES ('RICE', 'KG', 1, 1, 1), ('RICE', 'BAG', 25, 1, 25)");
        run("UPDATE ZQItem SET DefFGWHCode = 'WH1', DefFGShelf = 'S1' WHERE Code = 'RICE'"); // milled at the port too
        // Beans, kept at their average cost without lots.
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
            " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf, SalePrice1,"
            " ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
            " VALUES ('BEAN', 'Beans', 'Beans', 0, 0, 0, 'KG', 'KG', 'KG', 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', 50, 0, 1, 1, 0)");
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('BEAN', 'WH1', 'S1')");
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('RICE', 'WH1', 'S1'), ('RICE', 'WH2', 'S2')");
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
            " VALUES ('S1', 'Rice Mill', 'Rice Mill', 1, 30, 7, '', '')");
        run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES ('RICE', 'S1', 'KG', 42.6, 0)");
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
            " DefaultTaxRate, TaxType) VALUES ('C1', 'Grocer', 'Grocer', 1, 0, 30, 10000000, 10000000, 0, 7, 0)");
    }
    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsMultiCurrency = 0;
        app().IsSerialMode = 0;
        app().IsLotMode = 1;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        ZQWindowTest::TearDown();
    }

    // An item kept at the port and in the town (WH1/S1, WH2/S2), bought,
    // sold and made there by default, VAT added; units: its packing, the
    // stock unit first, each with how many stock units it holds (more than
    // one unit: an item of several units).
    static void AddStoredItem(CQDataSource& db, const QString& code, const QString& name1, const QString& name2,
                              int stockType, int costType, const QString& buyUnit, const QString& saleUnit,
                              double salePrice, const QList<QPair<QString, int>>& units)
    {
        const auto run = [&db](const QString& sql, const QVariantList& params) {
            ASSERT_GE(db.Execute(sql, params), 1) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
            " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf, SalePrice1,"
            " ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', ?, 0, 1, 1, 0)",
            {code, name1, name2, stockType, costType, units.size() > 1 ? 1 : 0, units.value(0).first, buyUnit, saleUnit,
             salePrice});
        for (const auto& [unit, rate] : units)
            run("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, ?, ?, 1, ?)", {code, unit, rate, rate});
        run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH1', 'S1'), (?, 'WH2', 'S2')", {code, code});
    }

public:
    static std::string s(const QString& t) { return t.toStdString(); }
    static CBInputListWnd* grid(Form* f, int id) { return f->GetDlgItemT<CBInputListWnd>(id); }
    // Presses a key on a form wherever the focus is in it.
    void formKey(Form* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(k, m);
    }
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    void saveAndClose(const QString& table, const QString& no)
    {
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(table, QStringLiteral("DocNo = ?"), {no}), 1) << s(table) << " " << s(no) << ": " << told();
        ZQConsumeStockQueue(db());
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }

    // A stored document found, removed through the bar after the form's question, and its window closed.
    void removeThroughBar(quint32 command, const QString& table, const QString& no)
    {
        ASSERT_NE(open<Form>(command), nullptr);
        find(no);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(table, QStringLiteral("DocNo = ?"), {no}), 0) << s(table) << " " << s(no) << ": " << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // LOT-A's 625 kg received on a goods receipt of the mill (its number,
    // "" when not saved), and LOT-B's 175 kg, which expires first, bought.
    QString receiveTwoLots()
    {
        const QString receipt = buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"), CPOFrmGoodsReceive::kCommand);
        if (receipt.isEmpty() || buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty())
            return QString();
        return receipt;
    }
    // The port's lots from two mills and the factory: LOT-A on a goods
    // receipt of the mill (its number, "" when not saved) and LOT-B on its
    // invoice, LOT-C bought from the other mill (S2) and LOT-F made in the
    // factory, both expiring sooner.
    QString lotsFromTwoMillsAndTheFactory()
    {
        exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                            " VALUES ('S2', 'Other Mill', 'Other Mill', 1, 30, 7, '', '')"));
        exec(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES ('RICE', 'S2', 'KG', 41, 0)"));
        const QString receipt = receiveTwoLots();
        if (receipt.isEmpty()
            || buy("100", "41", QStringLiteral("LOT-C"), QStringLiteral("29/03/2570"), CPOFrmPurchase::kCommand, QStringLiteral("RICE"), {},
                   QStringLiteral("S2"))
                   .isEmpty()
            || makeGoods("40", "40", QStringLiteral("LOT-F"), QStringLiteral("29/01/2570")).isEmpty())
            return QString();
        return receipt;
    }
    // A new credit note to the grocer opened from the menu, its line giving
    // back qty of an item sold on an invoice; its number ("" when the window
    // did not open); the window stays open (into form).
    QString creditNote(const QString& sale, const QString& item, const QString& qty, ZQNoteForm** form = nullptr)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (form)
            *form = n;
        if (!n)
            return QString();
        const QString no = drawNumber(n, 1023);
        typeInto(n, N::IDC_ARCODE, QStringLiteral("C1"));
        typeCell(n->Grid(), N::ColItem, 0, item);
        typeCell(n->Grid(), N::ColInvoice, 0, sale);
        typeCell(n->Grid(), N::ColQty, 0, qty);
        return no;
    }
    // A stored note found, its first line's quantity typed over, saved and its window closed.
    void changeNoteQty(quint32 command, const QString& table, const QString& no, const QString& qty)
    {
        auto* n = open<ZQNoteForm>(command);
        ASSERT_NE(n, nullptr);
        find(no);
        typeCell(n->Grid(), ZQNoteForm::ColQty, 0, qty);
        saveAndClose(table, no);
    }
    // A new goods return to the mill opened from the menu against a goods
    // receipt, its line sending back qty kilograms: its number ("" when the
    // window did not open); the window stays open (into form).
    QString returnAgainst(const QString& receipt, const QString& qty, Form** form = nullptr)
    {
        using G = CPOFrmStkReturn;
        auto* f = open<Form>(G::kCommand);
        if (form)
            *form = f;
        if (!f)
            return QString();
        const QString no = drawNumber(f, G::IDC_DOCNO);
        typeInto(f, G::IDC_APCODE, QStringLiteral("S1"));
        typeInto(f, G::IDC_RECEIPT, receipt);
        typeCell(grid(f, G::IDC_GOODS), G::ColQty, 0, qty);
        return no;
    }
    // A lot coming in, typed into its dialog: number and expiry as the clerk types them.
    void answerLotIn(const QString& lot, const QString& expiry) { ZQAnswerLotIn(ui(), lot, expiry); }
    // A lot going out, picked from the dialog's list of lots; the lots the
    // list offered, in its order, go to offered.
    void answerLotPicked(const QString& lot, QStringList* offered) { ZQAnswerLotPicked(ui(), lot, offered); }

    // A document's date typed as the field shows it (none: the work date).
    void typeDate(Form* f, const QDate& d)
    {
        if (!d.isValid())
            return;
        f->GotoDlgCtrl(1022);
        settle();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << "the date field takes no focus";
        QTest::keyClick(edit, Qt::Key_End);
        for (int n = int(edit->text().size()); n > 0; --n)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543));
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    }
    // A purchase of rice from the mill: one line in kilograms into a new lot
    // (no lot given: none asked for).
    QString buy(const char* qty, const char* price, const QString& lot, const QString& expiry,
                quint32 command = CPOFrmPurchase::kCommand, const QString& item = QStringLiteral("RICE"), const QDate& date = {},
                const QString& supplier = QStringLiteral("S1"))
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(command);
        if (!f)
            return QString();
        typeDate(f, date);
        const QString no = drawNumber(f, 1023);
        typeInto(f, B::IDC_SUPPLIER, supplier);
        if (command != CPOFrmGoodsReceive::kCommand)
            typeSupplierTaxInvoice(f);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeCell(g, B::ColItem, 0, item);
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        g->Select(B::ColItem, 0);
        if (!lot.isEmpty()) { // no lot where lots are not kept
            answerLotIn(lot, expiry);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        saveAndClose(QStringLiteral("ZQAPInvoice"), no);
        return no;
    }

    // What is wrong between the lots and the stock: every warehouse and shelf
    // whose lots do not add up to the stock there ("" when none).
    QString lotsAgainstStock(const QString& item = QStringLiteral("RICE"))
    {
        ZQConsumeStockQueue(db());
        QStringList wrong;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT w.WHCode, w.ShelfCode, w.Qty, (SELECT COALESCE(SUM(m.BalQty), 0) FROM ZQLotMaster m"
                                    " WHERE m.ItemCode = w.ItemCode AND m.WHCode = w.WHCode AND m.ShelfCode = w.ShelfCode)"
                                    " FROM ZQStkWarehouse w WHERE w.ItemCode = ? ORDER BY w.WHCode, w.ShelfCode"),
                     {item}))
            return QStringLiteral("cannot read the stock");
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(3) - rs.GetFieldValueDouble(4)) > 0.005)
                wrong << QStringLiteral("%1/%2 holds %3 kg, its lots %4").arg(rs.GetFieldValue(1), rs.GetFieldValue(2),
                                                                            rs.GetFieldValue(3), rs.GetFieldValue(4));
        return wrong.join(QStringLiteral("; "));
    }
    // The balance of a lot in a warehouse.
    double lotBalance(const char* lot, const char* wh, const QString& item = QStringLiteral("RICE"))
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"
                                     " AND WHCode = ?"),
                      {item, QString::fromLatin1(lot), QString::fromLatin1(wh)});
    }
    // The lots a document took (brought: the lots it brought in), "LOT:qty"
    // in the order taken.
    std::string lotsTaken(const QString& docNo, bool brought = false)
    {
        QStringList out;
        CQRowset rs(&db());
        if (rs.Open(brought ? QStringLiteral("SELECT LotNumber, Qty FROM ZQLotMaster WHERE DocNo = ? ORDER BY RowOrder")
                            : QStringLiteral("SELECT LotNumber, LotQty FROM ZQLotOut WHERE DocNo = ? ORDER BY RowOrder"),
                    {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << rs.GetFieldValue(1) + QLatin1Char(':') + QString::number(rs.GetFieldValueDouble(2));
        return s(out.join(QLatin1Char(' ')));
    }
    // A stock issue of rice (or the item given) from the port naming no lot,
    // dated as given (none: the work date); its number ("" when refused).
    QString issueNamingNoLot(const char* qty, const QDate& date = {}, const QString& item = QStringLiteral("RICE"))
    {
        using I = CICFrmStockIssue;
        auto* issue = open<I>(I::kCommand);
        if (!issue)
            return QString();
        typeDate(issue, date);
        const QString no = drawNumber(issue, I::IDC_DOCNO);
        typeCell(issue->Grid(), 0, 0, item);
        typeCell(issue->Grid(), 5, 0, QString::fromLatin1(qty));
        bar(ZQRecCmd::Save);
        const bool saved = count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {no}) == 1;
        ZQConsumeStockQueue(db());
        if (!saved) // the window stays open with what it said
            return QString();
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        return no;
    }
    // A new issue return opened from the menu, the lines of an issue taken
    // with the form's button and the first one's quantity typed; the form
    // (nullptr when it did not open or took no line), its number into no.
    Form* issueReturnFrom(const QString& issued, const QString& qty, QString& no)
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<Form>(R::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, R::IDC_DOCNO);
        AnswerPicker(ui(), {issued});
        click(f, R::IDC_PICK);
        if (grid(f, R::IDC_GRID)->GetRecordCount() != 1)
            return nullptr;
        typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, qty);
        return f;
    }
    // A count of today (countNo) whose line found inspectQty of the item at
    // the port where its stock was stkQty (diffQty as the count keeps it), in
    // the unit given; a new adjustment opened from the menu takes the count's
    // lines with its button. The adjustment's window (its number into no),
    // nullptr when it did not open or took no line.
    CICFrmStockAdjust* adjustToCount(const QString& countNo, const QString& item, const QString& unit, double stkQty,
                                     double inspectQty, double diffQty, QString& no)
    {
        const QString today = QDate::currentDate().toString("yyyy/MM/dd");
        exec(QStringLiteral("INSERT INTO ZQStkInspect (DocNo, DocDate, IsConfirm) VALUES (?, ?, 0)"), {countNo, today});
        exec(QStringLiteral("INSERT INTO ZQStkInspectSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, StkQty, InspectQty,"
                            " DiffQty, AdjustStatus, LineNumber, TransState) VALUES (?, ?, ?, 'WH1', 'S1', ?, ?, ?, ?, 0, 0, 0)"),
             {countNo, today, item, unit, stkQty, inspectQty, diffQty});
        EXPECT_TRUE(AddPickerSettings(db(), QStringLiteral("ICStkInspectConfig"), QStringLiteral("ZQStkInspect"),
                                      {QStringLiteral("DocNo"), QStringLiteral("DocDate")}));
        using A = CICFrmStockAdjust;
        auto* adj = open<A>(A::kCommand);
        if (!adj)
            return nullptr;
        no = drawNumber(adj, A::IDC_DOCNO);
        adj->ChooseAdjustType(A::TypeAdjust);
        AnswerListChoice(ui(), countNo);
        adj->GetDlgItemT<CBMergeEdit>(A::IDC_INSPECTNO)->PressButton();
        settle();
        return adj->Grid()->GetRecordCount() > 0 ? adj : nullptr;
    }
    // The first column of every row of a query, as text.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        CQRowset rs(&db());
        if (rs.Open(sql, params))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << rs.GetFieldValue(1);
        return out;
    }
    // A sale to the grocer of 10 kg of rice opened, the lot typed into its
    // line's lot-out dialog: the expiry date the dialog shows for the lot;
    // the lot taken (OK) or left (Esc). The sale's number drawn into no.
    QString lotExpiryOnASale(const QString& lot, bool take, QString* no = nullptr)
    {
        using B = CBILLFrmBilling;
        auto* f = open<Form>(B::kCommand);
        if (!f)
            return QStringLiteral("no sale window");
        if (no)
            *no = drawNumber(f, 1023);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("RICE"));
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("10"));
        typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("48"));
        grid(f, B::IDC_GRID)->Select(B::ColItem, 0);
        QString shown;
        ui().AnswerModal([&shown, lot, take](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
            if (!dlg)
                return int(IDCANCEL);
            ZQFormDriver::TypeField(dlg->m_LotNumberEdit, lot);
            shown = dlg->GetDlgItemText(1003);
            if (!take)
                return int(IDCANCEL);
            dlg->OnOK();
            return dlg->Result();
        });
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        return shown;
    }
    double stockValue(const QString& item = QStringLiteral("RICE"))
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item});
    }
    // What a voucher puts on an account, debit less credit.
    double onAccount(const QString& docNo, const char* account)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"),
                      {docNo, QString::fromLatin1(account)});
    }
    // The lot a line of goods going out takes, typed into its dialog.
    void answerLotOut(const QString& lot) { ZQAnswerLotOut(ui(), lot); }
    // A new sale to the grocer opened from the menu, its number drawn into
    // no; nullptr when the window did not open.
    Form* beginSale(QString& no)
    {
        auto* f = open<Form>(CBILLFrmBilling::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, 1023);
        typeInto(f, CBILLFrmBilling::IDC_ARCODE, QStringLiteral("C1"));
        return f;
    }
    // A sale to the grocer begun with one line of rice typed (no lot yet); its grid.
    CBInputListWnd* beginRiceSale(Form*& f, QString& no, const char* qty, const char* price)
    {
        using B = CBILLFrmBilling;
        f = beginSale(no);
        if (!f)
            return nullptr;
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeCell(g, B::ColItem, 0, QStringLiteral("RICE"));
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        return g;
    }
    // A sale to the grocer of one line taken from a lot typed into its dialog.
    QString sell(const char* qty, const char* price, const QString& lot, const QString& item = QStringLiteral("RICE"),
                 const QDate& date = {})
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(no);
        if (!f)
            return QString();
        typeDate(f, date);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeCell(g, B::ColItem, 0, item);
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        g->Select(B::ColItem, 0);
        if (!lot.isEmpty()) { // an item kept without lots names none
            answerLotOut(lot);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        saveAndClose(QStringLiteral("ZQArInvoice"), no);
        return no;
    }
    // A new transfer from the port (WH1, S1) to the town (WH2, S2), its
    // number drawn; nullptr when the form does not open.
    Form* transferToTown(QString& no)
    {
        using T = CICFrmStockTransfer;
        auto* t = open<Form>(T::kCommand);
        if (!t)
            return nullptr;
        no = drawNumber(t, T::IDC_DOCNO);
        typeInto(t, T::IDC_WH_OUT, QStringLiteral("WH1"));
        typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S1"));
        typeInto(t, T::IDC_WH_IN, QStringLiteral("WH2"));
        typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S2"));
        return t;
    }
    // Rice (or the item given) of a lot moved from the port to the town,
    // keeping its number (or into lotIn, with the expiry typed where given);
    // the transfer's number; what the window said before the save to said.
    QString moveToTown(const char* qty, const QString& lot, const QString& item = QStringLiteral("RICE"),
                       const QString& lotIn = QString(), const QString& expiry = QString(), QStringList* said = nullptr)
    {
        using T = CICFrmStockTransfer;
        QString transfer;
        auto* t = transferToTown(transfer);
        if (!t)
            return QString();
        CBInputListWnd* tg = grid(t, T::IDC_GRID);
        typeCell(tg, T::ColItem, 0, item);
        typeCell(tg, T::ColQty, 0, QString::fromLatin1(qty));
        click(t, 2013); // the header's places into the lines
        tg->Select(T::ColItem, 0);
        ZQAnswerLotMoved(ui(), lot, lotIn.isEmpty() ? lot : lotIn, expiry);
        formKey(t, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_DUPLICATE")))) << told();
        if (said)
            *said = ui().Messages();
        saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
        return transfer;
    }
    static constexpr quint32 kFinishGoods = 33321;
    // Rice made in the factory, received at the port on a finished-goods
    // receipt, into a lot typed into its dialog (none: no lot named); its
    // number, "" when the window refused it (the lot entry it then opens is
    // left, and the window closed without the typed receipt); what the
    // window said goes to said.
    QString makeGoods(const char* qty, const char* cost, const QString& lot = QString(), const QString& expiry = QString(),
                      QStringList* said = nullptr)
    {
        using F = CICFrmFinishGood;
        auto* f = open<F>(kFinishGoods);
        if (!f)
            return QString();
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeCell(f->Grid(), F::ColItem, 0, QStringLiteral("RICE"));
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), F::ColCost, 0, QString::fromLatin1(cost));
        f->Grid()->Select(F::ColItem, 0);
        if (!lot.isEmpty()) {
            answerLotIn(lot, expiry);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        if (lot.isEmpty())
            ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        bar(ZQRecCmd::Save);
        const bool saved = count(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo = ?"), {no}) == 1;
        ZQConsumeStockQueue(db());
        if (said)
            *said = ui().Messages();
        ui().Clear();
        if (!saved)
            ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        return saved ? no : QString();
    }
    // A new return note to the mill sending back qty of rice (or the item
    // given, in its buying unit) bought on an invoice, opened from the menu; its number; the window
    // stays open.
    QString returnNote(const QString& invoice, const char* qty, ZQNoteForm** form, const QString& item = QStringLiteral("RICE"))
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CPOFrmStkRefund::kCommand);
        *form = n;
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QStringLiteral("S1"));
        typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(n->Grid(), N::ColItem, 0, item);
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        return no;
    }
    void expectSound(const std::string& when)
    {
        EXPECT_EQ(s(lotsAgainstStock()), "") << when;
        expectBooksSound(when);
    }
};

} // namespace ZQLotsTest
