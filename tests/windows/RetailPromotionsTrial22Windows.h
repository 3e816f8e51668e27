#pragma once
// The retail chain under price lists and promotions: cola by the piece and
// the carton of 24, glasses given free with cartons, every price VAT
// included. The company, its price lists and promotions typed on their
// windows, and the sales, orders and notes its clerks type, for the
// chain's month and for the messages and numbers of its sales documents.

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmPriceList.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CLIBDlgCheckPrice.h"
#include "CBillFrmPromotion.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QDialog>
#include <QTreeWidget>

namespace ZQRetailPromotionsTrial22 {

const char kCola[] = "COLA";
const char kGlass[] = "GLASS";

class RetailPromotionsTrial22Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The shops sell VAT included; the promotion engine prices the lines.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET Promotionmode = 1, DefaultTaxType = 1"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('CTN', 'Carton of 24')"), {}, 1);
        // Cola kept by the piece, sold by the piece and the carton; the glass by the piece.
        const char* insertItem = "INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                 " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                                 " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                                 " VALUES (?, ?, ?, 0, 1, 0, 0, ?, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', 0, ?, ?)";
        Run(db, QLatin1String(insertItem), {kCola, QStringLiteral("โคล่า"), QStringLiteral("Cola"), 1, 8, 8}, 1);
        Run(db, QLatin1String(insertItem), {kGlass, QStringLiteral("แก้ว"), QStringLiteral("Glass"), 0, 15, 15}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'CTN', 24, 1, 24)"),
            {kCola, kCola}, 1);
        for (const char* item : {kCola, kGlass})
            Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {item}, 1);
        // The customers, each billed VAT included: the shop's walk-in account, a wholesale shop, a member.
        Run(db, QStringLiteral("INSERT INTO ZQARGroup (Code, Name) VALUES ('RET', 'Retail'), ('WS', 'Wholesale'), ('MEM', 'Members')"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " EarnestAmount, PriceLevel, GroupCode, TaxType) VALUES"
                               " ('WALKIN', 'ลูกค้าหน้าร้าน', 'Walk-in', 1, 0, 0, 0, 0, 0, 1, 'RET', 1),"
                               " ('WS-01', 'ร้านส่งดี', 'Songdee Wholesale', 1, 30, 0, 0, 0, 0, 1, 'WS', 1),"
                               " ('MEM-01', 'สมาชิก หนึ่ง', 'Member One', 1, 30, 0, 0, 0, 0, 1, 'MEM', 1)"),
            {}, 3);
        // The wholesale group's sheet of a carton: before VAT in the odd columns, VAT included in the even.
        Run(db, QStringLiteral("INSERT INTO ZQArPriceList (ArGroupCode, ItemCode, UnitCode, FromQty, ToQty, PriceAmount1, PriceAmount2,"
                               " PriceAmount3, PriceAmount4, PriceAmount5, PriceAmount6, PriceAmount7, PriceAmount8, LineNumber)"
                               " VALUES ('WS', ?, 'CTN', 0, 999999, 210, 224.70, 210, 224.70, 210, 224.70, 210, 224.70, 1)"),
            {kCola}, 1);
    }

    static QString code(const char* c) { return QString::fromLatin1(c); }

    // The item's prices typed on the price list window opened from the menu:
    // per unit, level 1, VAT included (the company's own tax type, which
    // the window proposes); saved with the bar.
    void typePriceList(const char* item, const std::vector<std::pair<const char*, const char*>>& prices, int beforeVatFrom = -1)
    {
        using P = CBILLFrmPriceList;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        f->GotoDlgCtrl(P::IDC_ITEM);
        settle();
        typeKeys(code(item));
        key(Qt::Key_Return);
        ASSERT_EQ(f->LoadedItem(), code(item)) << told();
        CBInputListWnd* g = f->GridOf(P::QtyPrices);
        int row = 0;
        for (const auto& [unit, price] : prices) {
            typeCell(g, 0, row, QLatin1String(unit));
            typeCell(g, 7, row, QLatin1String(price));
            if (beforeVatFrom >= 0 && row >= beforeVatFrom) {
                // Before VAT: the tax type's list, one entry up from "VAT included".
                g->setFocus();
                g->Select(15, row);
                settle();
                QTest::keyClick(g, Qt::Key_F2);
                settle();
                if (g->ActiveEditor()) {
                    QTest::keyClick(g->ActiveEditor(), Qt::Key_Up);
                    QTest::keyClick(g->ActiveEditor(), Qt::Key_Return);
                }
                settle();
            }
            ++row;
        }
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QStringLiteral("ZQPriceList"), QStringLiteral("ItemCode = ? AND TaxType = 1"), {code(item)}),
                  long(beforeVatFrom >= 0 ? beforeVatFrom : prices.size()))
            << told();
    }

    // A line of a special price or discount (type 2): the item, its unit,
    // the quantity range, the price (may be empty) and the discount word.
    void specialLine(CBillFrmPromotion* f, int row, const char* item, const char* unit, const char* from, const char* to,
                     const char* price, const char* word)
    {
        CBInputListWnd* g = f->Grid(2);
        typeCell(g, 0, row, code(item));
        typeCell(g, 2, row, QLatin1String(unit));
        typeCell(g, 3, row, QLatin1String(from));
        typeCell(g, 4, row, QLatin1String(to));
        if (*price)
            typeCell(g, 5, row, QLatin1String(price));
        if (*word)
            typeCell(g, 6, row, QLatin1String(word));
    }
    void savePromotion(const char* promo, int lines)
    {
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = ?"), {code(promo)}), lines) << promo << "; " << told();
    }
    // The month's price list and promotions, each on its window.
    void typePricesAndPromotions()
    {
        typePriceList(kCola, {{"PCS", "10.70"}, {"CTN", "235.40"}});
        typePriceList(kGlass, {{"PCS", "32.10"}});
        using M = CBillFrmPromotion;
        M* f = beginPromotion("PM-DOZEN", "A dozen or more", 2);
        ASSERT_NE(f, nullptr);
        specialLine(f, 0, kCola, "PCS", "12", "99999", "9.63", "");
        savePromotion("PM-DOZEN", 1);

        f = beginPromotion("PM-MEMBER", "Members ten percent off", 2);
        ASSERT_NE(f, nullptr);
        typeInto(f, M::IDC_CUSTGROUP, QStringLiteral("MEM"));
        specialLine(f, 0, kCola, "PCS", "1", "11", "", "10%");
        specialLine(f, 1, kCola, "CTN", "1", "99999", "", "10%");
        savePromotion("PM-MEMBER", 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT custgroup FROM zqpromotionSub WHERE Code = 'PM-MEMBER'")).trimmed(), "MEM") << told();

        f = beginPromotion("PM-WEEK", "A carton's week", 2);
        ASSERT_NE(f, nullptr);
        typeDate(f, M::IDC_STARTDATE, QDate::currentDate().addDays(-7));
        typeDate(f, M::IDC_STOPDATE, QDate::currentDate().addDays(-1));
        specialLine(f, 0, kCola, "CTN", "1", "99999", "214", "");
        savePromotion("PM-WEEK", 1);

        f = beginPromotion("PM-FREE", "A glass with every five cartons", 1);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = f->Grid(1);
        typeCell(g, 0, 0, code(kCola));
        typeCell(g, 2, 0, QStringLiteral("CTN"));
        typeCell(g, 3, 0, QStringLiteral("5"));
        typeCell(g, 4, 0, code(kGlass));
        typeCell(g, 6, 0, QStringLiteral("1"));
        savePromotion("PM-FREE", 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT FOCUnitCode FROM zqpromotionSub WHERE Code = 'PM-FREE'")).trimmed(), "PCS") << told();
    }

    // PM-BILL on its window: bills of 1,000.00 and more, any sale type, 2 % off.
    void typeBillPromotion()
    {
        auto* f = beginPromotion("PM-BILL", "Two percent off a big bill", 3);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(3), 1, 0, QStringLiteral("1000"));
        typeCell(f->Grid(3), 3, 0, QStringLiteral("2%"));
        savePromotion("PM-BILL", 1);
    }

    // A line as the clerk types it: the item, its unit (none: the item's
    // own), the quantity; then what the form proposes: the price and the
    // discount.
    struct Line {
        const char* item;
        const char* unit;
        const char* qty;
        const char* price;
        const char* discount = "";
    };
    void typeLines(CBaseFormView* f, const QList<Line>& lines)
    {
        using B = CBILLFrmBilling;
        int row = 0;
        for (const Line& l : lines) {
            SCOPED_TRACE(row + 1);
            typeCell(grid(f), B::ColItem, row, code(l.item));
            if (l.unit)
                typeCell(grid(f), B::ColUnit, row, QLatin1String(l.unit));
            typeCell(grid(f), B::ColQty, row, QLatin1String(l.qty));
            EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, row).trimmed()), l.price) << told();
            EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, row).trimmed()), l.discount) << told();
            ++row;
        }
    }
    // A sale (0 in cash, paid whole in notes; 1 on credit), VAT included,
    // dated days from today, its lines typed, then what the status line says
    // where given; saved and closed: its number. With tax type 0 VAT is added.
    QString sell(int saleType, const char* to, int days, const QList<Line>& lines, double net, const QString& said = QString(),
                 int taxType = 1)
    {
        QString no;
        auto* f = beginSale(saleType, to, taxType, no);
        if (!f)
            return QString();
        if (days != 0)
            typeDate(f, CBILLFrmBilling::IDC_DOCDATE, QDate::currentDate().addDays(days));
        typeLines(f, lines);
        if (!said.isEmpty())
            EXPECT_EQ(s(frame()->StatusBarText()), s(said)) << told();
        return paySaleSaveAndClose(f, saleType == 0, net, no);
    }

    // A sales order of the wholesale shop typed on its window: 10 cartons at
    // the sheet's 224.70, the 2 glasses PM-FREE gives added below them; the
    // form still open, its number in no; null where either is missing.
    CBILLFrmSaleOrder* orderTenCartons(QString& no)
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QStringLiteral("WS-01"));
        CBInputListWnd* g = f->Grid();
        typeCell(g, O::ColItem, 0, code(kCola));
        typeCell(g, O::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(g, O::ColQty, 0, QStringLiteral("10"));
        EXPECT_EQ(s(g->GetData(O::ColPrice, 0).trimmed()), "224.70") << told();
        EXPECT_EQ(g->GetRecordCount(), 2) << told();
        if (g->GetRecordCount() != 2)
            return nullptr;
        EXPECT_EQ(s(g->GetData(O::ColItem, 1).trimmed()), kGlass);
        EXPECT_EQ(g->GetData(O::ColQty, 1).trimmed().toDouble(), 2) << told();
        return f;
    }
    // A quotation to the wholesale shop typed on its window: 10 cartons of
    // cola; the form still open, its number in no; null where it did not open.
    CBILLFrmSubmitPrice* quoteTenCartons(QString& no)
    {
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QStringLiteral("WS-01"));
        typeCell(f->Grid(), Q::ColItem, 0, code(kCola));
        typeCell(f->Grid(), Q::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), Q::ColQty, 0, QStringLiteral("10"));
        return f;
    }
    // A credit note of the customer typed on its window, each line's item,
    // the invoice it comes from, its unit (none: the item's) and quantity;
    // then what the window proposes for each: its price (empty: not looked
    // at) and amount (likewise). The form still open, its number in no.
    struct Back {
        const char* item;
        const char* unit;
        const char* qty;
        const char* price;
        const char* amount = "";
    };
    ZQNoteForm* beginCreditNote(const char* customer, const QString& invoice, const QList<Back>& lines, QString& no)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, code(customer));
        int row = 0;
        for (const Back& b : lines) {
            SCOPED_TRACE(b.item);
            typeCell(n->Grid(), N::ColItem, row, code(b.item));
            typeCell(n->Grid(), N::ColInvoice, row, invoice);
            if (b.unit)
                typeCell(n->Grid(), N::ColUnit, row, QLatin1String(b.unit));
            typeCell(n->Grid(), N::ColQty, row, QLatin1String(b.qty));
            if (*b.price)
                EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, row).trimmed()), b.price) << "the invoice's price; " << told();
            if (*b.amount)
                EXPECT_EQ(s(n->Grid()->GetData(N::ColAmount, row).trimmed()), b.amount) << "what was paid; " << told();
            ++row;
        }
        return n;
    }
    // A credit invoice to the wholesale shop taking its order (Ctrl+F3):
    // the form with the order's cartons and free glasses, its number in no;
    // null where either is missing.
    CBILLFrmBilling* invoiceOrder(const QString& order, QString& no)
    {
        auto* f = beginSale(1, "WS-01", 1, no);
        if (!f)
            return nullptr;
        takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(grid(f)->GetRecordCount(), 2) << told();
        return grid(f)->GetRecordCount() == 2 ? f : nullptr;
    }
    QStringList column(const QString& sql, const QVariantList& params) { return ZQQueryRows(db(), sql, params); }
    static std::string s(const QString& t) { return t.toStdString(); }
    double owes(const char* customer)
    {
        return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {code(customer)});
    }
    // The month's output VAT in the register (credit notes lower it).
    double outputVat()
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                  " WHERE COALESCE(IsCancel, 0) = 0"));
    }

    // The figures of a step: the pieces of cola and the glasses on hand,
    // the stock's value, what the wholesale shop and the member owe, the
    // output VAT; the register against 2160, the books check.
    struct Figures {
        double cola, glasses, value, wholesale, member, vat;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(onHand(code(kCola)), w.cola);
        EXPECT_EQ(onHand(code(kGlass)), w.glasses);
        EXPECT_EQ(ZQRound(stockValue(code(kCola)) + stockValue(code(kGlass)), 2), w.value);
        EXPECT_EQ(owes("WS-01"), w.wholesale);
        EXPECT_EQ(owes("MEM-01"), w.member);
        EXPECT_EQ(outputVat(), w.vat);
        EXPECT_EQ(-ledger("2160"), w.vat) << "the VAT register against its account";
        EXPECT_EQ(ledger("1150"), ZQRound(w.value - 4440, 2)) << "the stock account: the month's movements of the stock";
    }
    void openTheMonth()
    {
        openingStock(code(kCola), 480, 8);
        ASSERT_FALSE(HasFatalFailure());
        openingStock(code(kGlass), 40, 15);
        ASSERT_FALSE(HasFatalFailure());
        typePricesAndPromotions();
        ASSERT_FALSE(HasFatalFailure());
        expectFigures({480, 40, 4440, 0, 0, 0}, "the opening stock and the prices");
    }
};

} // namespace ZQRetailPromotionsTrial22
