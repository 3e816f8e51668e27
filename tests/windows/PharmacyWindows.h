#pragma once
// A pharmacy and mini-mart through the main window: paracetamol kept by lot
// with its expiry date, bought by the box of 10 and sold by the piece and by
// the box; thermometers kept by serial number; a shop at the port (WH1/S1)
// and one in the town (WH2/S2). What its clerks do, and the checks that the
// lots of each warehouse add up to its stock, the serial register's units in
// stock to the stock, and the books agree.

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CPOFrmGoodsReceive.h"
#include "LotsWindows.h"
#include "ZQSerialModeTest.h"

namespace ZQPharmacyTest {

using ZQLotsTest::LotsWindows;

class PharmacyWindows : public ZQWithSerialMode<LotsWindows> {
protected:
    using Form = ZQLotsTest::Form;
    static inline const QString kPara = QStringLiteral("PARA");
    static inline const QString kTherm = QStringLiteral("THERM");

    void PrepareCompany(CQDataSource& db) override
    {
        ZQWithSerialMode<LotsWindows>::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece'), ('BOX', 'Box of 10')");
        // Paracetamol: kept by lot in pieces, bought by the box, sold by the piece.
        AddStoredItem(db, kPara, QStringLiteral("Paracetamol 500 mg"), QStringLiteral("Paracetamol 500 mg"), 0, 1,
                      QStringLiteral("BOX"), QStringLiteral("PCS"), 25, {{QStringLiteral("PCS"), 1}, {QStringLiteral("BOX"), 10}});
        // Thermometers: one serial number a piece, at their average cost.
        AddStoredItem(db, kTherm, QStringLiteral("Thermometer"), QStringLiteral("Thermometer"), 2, 0, QStringLiteral("PCS"),
                      QStringLiteral("PCS"), 350, {{QStringLiteral("PCS"), 1}});
        if (HasFatalFailure())
            return;
        for (const char* item : {"PARA", "THERM"})
            run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, 'S1', ?, 0, 0)",
                {item, QString::fromLatin1(qstrcmp(item, "PARA") == 0 ? "BOX" : "PCS")});
    }
    // The lots of paracetamol against its stock in every place, and the books.
    void expectPharmacySound(const std::string& when)
    {
        EXPECT_EQ(s(lotsAgainstStock(kPara)), "") << when;
        expectBooksSound(when);
    }
    double lotOf(const char* lot, const char* wh = "WH1") { return lotBalance(lot, wh, kPara); }
    double pieces(const QString& item, const char* wh = "WH1")
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                      {item, QString::fromLatin1(wh)});
    }
    // A new credit sale of one line opened from the menu: the item, its unit,
    // quantity and price typed, no lot named; the window stays open, its
    // number into no.
    Form* beginLine(const QString& item, const char* unit, const char* qty, const char* price, QString& no)
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(no);
        if (!f)
            return nullptr;
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeCell(g, B::ColItem, 0, item);
        typeCell(g, B::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        return f;
    }
    // The serial dialog of a grid's line opened with Ctrl+F9 and answered
    // with the numbers typed (the dialog's own refusals shown meanwhile).
    void lineSerials(Form* f, CBInputListWnd* g, int col, const QStringList& numbers, int row = 0)
    {
        answerSerials(numbers);
        g->Select(col, row);
        formKey(f, Qt::Key_F9, Qt::ControlModifier);
    }
    // A line's item code emptied as the clerk does it, in the cell's editor:
    // the line is cleared and its serial numbers go with it.
    void emptyItemCode(CBInputListWnd* g, int colItem)
    {
        g->setFocus();
        g->Select(colItem, 0);
        settle();
        QTest::keyClick(g, Qt::Key_Space, Qt::NoModifier); // the cell's editor opens on the key
        ASSERT_NE(g->ActiveEditor(), nullptr);
        QTest::keyClick(g->ActiveEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(g->ActiveEditor(), Qt::Key_Delete);
        QTest::keyClick(g->ActiveEditor(), Qt::Key_Return);
        settle();
        EXPECT_EQ(s(g->GetData(colItem, 0).trimmed()), "") << told();
    }
    // Thermometers bought from the supplier at 200.00 each, their serial
    // numbers typed into the line's dialog; the bill's number.
    QString buyThermometers(const QStringList& serials)
    {
        using P = CPOFrmPurchase;
        auto* f = open<Form>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, kTherm);
        typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(serials.size()));
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QStringLiteral("200"));
        lineSerials(f, grid(f, P::IDC_GRID), P::ColItem, serials);
        saveAndClose(QStringLiteral("ZQAPInvoice"), bill);
        return bill;
    }
    // The typed document of the active window left unsaved after its
    // refusal, and the window closed.
    void dropRefusedAndClose()
    {
        ZQConsumeStockQueue(db());
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // A new transfer from the port to the town of thermometers, the serial
    // numbers typed into its line's dialog; the window stays open, its
    // number into no.
    Form* beginSerialTransfer(const QStringList& serials, QString& no)
    {
        using T = CICFrmStockTransfer;
        auto* t = transferToTown(no);
        if (!t)
            return nullptr;
        typeCell(grid(t, T::IDC_GRID), T::ColItem, 0, kTherm);
        typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QString::number(serials.size()));
        click(t, 2013); // the header's places into the lines
        lineSerials(t, grid(t, T::IDC_GRID), T::ColItem, serials);
        return t;
    }
    // A thermometer issued to the shop's own use from the port, its serial
    // number typed into the line's dialog; the issue's number.
    QString issueUnit(const QString& unit)
    {
        using I = CICFrmStockIssue;
        auto* issue = open<I>(I::kCommand);
        if (!issue)
            return QString();
        const QString no = drawNumber(issue, I::IDC_DOCNO);
        typeCell(issue->Grid(), 0, 0, kTherm);
        typeCell(issue->Grid(), 5, 0, QStringLiteral("1"));
        lineSerials(issue, issue->Grid(), 0, {unit});
        saveAndClose(QStringLiteral("ZQStkIssue"), no);
        return no;
    }
    // A unit's place in the register: "status|warehouse|sold on".
    std::string serial(const char* ctrlNo)
    {
        return s(scalar(QStringLiteral("SELECT StockStatus || '|' || COALESCE(WHCode, '') || '|' || COALESCE(SaleDocNo, '')"
                                       " FROM ZQSerialMaster WHERE CtrlNo = ?"),
                        {QString::fromLatin1(ctrlNo)}));
    }
};

} // namespace ZQPharmacyTest
