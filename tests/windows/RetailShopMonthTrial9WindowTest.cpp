// A retail shop's month with two branches on the sample company, every step
// through the main window: the main shop (department BR1, warehouse WH01)
// and the branch (department BR2, warehouse WH02). Soap is kept by the piece
// and sold by the piece and by the box of 12, its prices including VAT; a
// promotion sells six pieces or more at a lower price; phones are kept by
// serial number. A customer's cheque bounces and is deposited again; the
// shop's small expenses are paid from petty cash; a display fridge is bought
// on credit, depreciated for the month and sold at a loss. After every step
// each figure is the one worked out by hand below and the books check finds
// the books agreeing with themselves.
//
// By hand (prices of the sales include VAT 7 %; the purchases' prices are before VAT):
//   opening stock: 240 pieces of soap at 6.00 = 1,440.00, all in WH01
//   transfer of 120 pieces to WH02: WH01 120, WH02 120, still 1,440.00
//   phones from V0001 with its tax invoice: 3 at 4,000.00 = 12,000.00 + VAT 840.00 = 12,840.00,
//     serial numbers SN-A1, SN-A2, SN-A3 in WH01
//   promotion PM-SOAP: 6 to 999 pieces at 9.63 a piece (9.00 + 0.63 VAT) instead of 10.70
//   cash sale in BR1 (WH01): 12 pieces at the promotion's 9.63 = 115.56, 2 boxes at 107.00 = 214.00,
//     phone SN-A1 at 5,350.00 = 5,679.56: before VAT 108.00 + 200.00 + 5,000.00 = 5,308.00, VAT 371.56;
//     cost 36 x 6.00 + 4,000.00 = 4,216.00; paid in cash; WH01 84 pieces
//   cash sale in BR2 (WH02): 3 pieces (too few for the promotion) at 10.70 = 32.10: 30.00 + VAT 2.10,
//     cost 18.00; WH02 117 pieces
//   credit sale to C0001 in BR1: phone SN-A2 at 5,350.00 (5,000.00 + 350.00), cost 4,000.00
//   C0001 pays it by cheque 7700001 of 5,350.00; deposited, cleared into the savings book (+5,350.00),
//     returned by the bank (-5,350.00, the customer's returned cheques 5,350.00), deposited again (+5,350.00)
//   credit sale to C0002 in BR2 of phone SN-A3 at 5,350.00; returned on a credit note naming SN-A3:
//     5,000.00 + VAT 350.00 back, the phone back in stock at its cost 4,000.00; C0002 owes nothing
//   petty cash: the fund PC1 filled by a journal with 2,000.00 (Dr 1111 = Cr 1110); cleaning goods
//     from V0002 paid from it: 200.00 + VAT 14.00 = 214.00 under tax invoice CL-TX-1; the fund keeps 1,786.00
//   the display fridge from V0002 on credit under tax invoice FR-TX-1: Dr 1210 30,000.00 + Dr 1160 2,100.00
//     = Cr 2110 32,100.00; over 5 years from the 1st of the month, salvage 1.00:
//     a month (30,000.00 - 1.00) / 60 = 499.98 (Dr 5450 = Cr 1219); book value 29,500.02
//   the fridge sold for cash on the last day of the month, after the month's whole depreciation, on an
//     other income voucher under tax invoice FR-OUT-1: 28,000.00 + VAT 1,960.00
//     = 29,960.00: Dr 1110 29,960.00 = Cr 1210 28,000.00 + Cr 2160 1,960.00 (the voucher's money is its
//     debits); the rest written off by a journal: Dr 1219 499.98 + Dr 5600 1,500.02 (the loss:
//     28,000.00 - 29,500.02) = Cr 1210 2,000.00; the card keeps the sale and its book value 29,500.02
//   tax records: output 371.56 + 2.10 + 350.00 + 350.00 - 350.00 + 1,960.00 = 2,683.66 = 2160;
//     input 840.00 + 14.00 + 2,100.00 = 2,954.00 = 1160

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBillFrmPromotion.h"
#include "CCASHFrmOtherVouchers.h"
#include "CCASHFrmPettyCash.h"
#include "CGLFrmJournal.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgSetListTax.h"
#include "CPOFrmPurchase.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQSerialModeTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"
#include "ZQVoucherLineGrid.h"

namespace {

const char kSoap[] = "SOAP";
const char kPhone[] = "PHONE";
const char kCustomer[] = "C0001";
const char kOther[] = "C0002";
const char kPhoneSupplier[] = "V0001";
const char kShopSupplier[] = "V0002";
const char kSavings[] = "101-1-11111-1";

class RetailShopMonthTrial9Windows : public ZQWithSerialMode<ZQDayWindowTest> {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The two shops, told apart by department; the promotion engine prices the sales.
        Run(db, QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('BR1', 'Main shop'), ('BR2', 'Branch shop')"), {}, 1);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET Promotionmode = 1"));
        // Soap kept by the piece, sold by the piece and by the box of 12, prices including VAT.
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box of 12')"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                               " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                               " VALUES (?, 'สบู่', 'Soap', 0, 1, 0, 0, 1, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', 10.70, 6, 6)"),
            {kSoap}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'BOX', 12, 1, 12)"),
            {kSoap, kSoap}, 1);
        // The phone, kept by serial number.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                               " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                               " VALUES (?, 'โทรศัพท์', 'Phone', 2, 1, 0, 0, 0, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', 5350, 4000, 4000)"),
            {kPhone}, 1);
        for (const char* item : {kSoap, kPhone})
            for (const char* wh : {"WH01", "WH02"})
                Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, ?, 'S01')"), {item, wh}, 1);
        // The prices of each unit, VAT included (tax type 1) and before VAT (0), for cash and credit sales.
        for (int saleType : {0, 1})
            for (const auto& [item, unit, taxType, price] :
                 {std::tuple{kSoap, "PCS", 1, 10.70}, std::tuple{kSoap, "BOX", 1, 107.0}, std::tuple{kPhone, "PCS", 1, 5350.0},
                  std::tuple{kSoap, "PCS", 0, 10.0}, std::tuple{kSoap, "BOX", 0, 100.0}, std::tuple{kPhone, "PCS", 0, 5000.0}})
                Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                       " TransportType, TaxType, SalePrice1) VALUES (?, ?, 0, 999999, '2000/01/01', '2099/12/31', ?, 0, ?, ?)"),
                    {QString::fromLatin1(item), QString::fromLatin1(unit), saleType, taxType, price}, 1);
        // The fridge's kind: depreciated to 5450 against 1219; the loss on a sale of equipment.
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('EQ', 'Equipment', '5450', '1219')"));
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess)"
                               " VALUES ('5600', 'ขาดทุนจากการขายสินทรัพย์', 'Loss on sale of assets', 5, 2, 0, 1)"));
    }
    double customer(const char* column, const char* code)
    {
        return sum(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)), {QString::fromLatin1(code)});
    }
    // A phone's place in the register: "status|warehouse".
    QString serial(const char* number)
    {
        return scalar(QStringLiteral("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = ?"), {QString::fromLatin1(number)}) + "|"
               + scalar(QStringLiteral("SELECT WHCode FROM ZQSerialMaster WHERE CtrlNo = ?"), {QString::fromLatin1(number)}).trimmed();
    }

    // The figures of a step: soap in each shop, the stock's value, what each
    // customer owes (and C0001's returned cheques), what each supplier is
    // owed, the savings book, the petty-cash fund, the month's tax records;
    // the trial balance and the books check.
    struct Figures {
        double soapMain, soapBranch, phones, value;
        double owes, chequesReturned, otherOwes;
        double phoneSupplier, shopSupplier;
        double savings, petty;
        double outputVat, inputVat;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(onHand(QString::fromLatin1(kSoap), QStringLiteral("WH01")), w.soapMain);
        EXPECT_EQ(onHand(QString::fromLatin1(kSoap), QStringLiteral("WH02")), w.soapBranch);
        EXPECT_EQ(onHand(QString::fromLatin1(kPhone)), w.phones);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kSoap)) + stockValue(QString::fromLatin1(kPhone)), 2), w.value);
        EXPECT_EQ(customer("DebtAmount", kCustomer), w.owes);
        EXPECT_EQ(customer("ChqReturn", kCustomer), w.chequesReturned);
        EXPECT_EQ(customer("DebtAmount", kOther), w.otherOwes);
        EXPECT_EQ(supplier(kPhoneSupplier), w.phoneSupplier);
        EXPECT_EQ(supplier(kShopSupplier), w.shopSupplier);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), w.savings);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Balance), 0) FROM ZQPettyCash WHERE Code = 'PC1'")), w.petty);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE COALESCE(IsCancel, 0) = 0")), w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }

    // The lines of a voucher typed row by row: the account (first column),
    // then its amount in the debit or the credit column.
    struct VoucherLine {
        const char* account;
        bool debit;
        const char* amount;
    };
    void typeVoucherLines(CBInputListWnd* g, int debitCol, int creditCol, const QList<VoucherLine>& lines)
    {
        int row = 0;
        for (const VoucherLine& l : lines) {
            typeCell(g, 0, row, QString::fromLatin1(l.account));
            typeCell(g, l.debit ? debitCol : creditCol, row, QString::fromLatin1(l.amount));
            ++row;
        }
    }

    // Phones bought from V0001 at 4,000.00 each before VAT under its tax
    // invoice, their serial numbers typed into the line's dialog; the bill's number.
    QString buyPhones(const QStringList& serials)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kPhoneSupplier));
        typeSupplierTaxInvoice(f);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kPhone));
        typeCell(f->Grid(), P::ColQty, 0, QString::number(serials.size()));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("4000"));
        lineSerials(f, f->Grid(), P::ColItem, 0, serials);
        save("ZQAPInvoice", bill);
        close();
        return bill;
    }
    // A phone of the invoice given back on a credit note, the line taking the
    // invoice and the phone's serial number; the note's number.
    QString returnPhone(const char* from, const QString& invoice, const char* number)
    {
        using N = ZQNoteForm;
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!f)
            return QString();
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(from));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kPhone));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        lineSerials(f, f->Grid(), N::ColItem, 0, {QString::fromLatin1(number)});
        save("ZQCreditNote", note);
        close();
        return note;
    }

    // A line of a sale: the item, its unit where not the item's own, the
    // quantity, the price the form is expected to propose, the phone's serial number.
    struct Line {
        const char* item;
        const char* unit;
        const char* qty;
        const char* price;
        const char* serial = nullptr;
    };
    // A sale in the shop given (department and warehouse), VAT included
    // (or, with tax type 0, added), in cash (paid whole, the amount shown,
    // in notes or by the customer's cheque of the number given) or on
    // credit; its number.
    QString sell(bool cash, const char* to, const char* depart, const char* wh, const QList<Line>& lines, double net, int taxType = 1,
                 const char* cheque = nullptr)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(cash ? 0 : 1, to, taxType, no);
        if (!f)
            return QString();
        chooseCode(f, B::IDC_DEPART, QString::fromLatin1(depart));
        int row = 0;
        for (const Line& l : lines) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(l.item));
            if (qstrcmp(wh, "WH01") != 0) {
                typeCell(grid(f), B::ColWH, row, QString::fromLatin1(wh));
                typeCell(grid(f), B::ColShelf, row, QStringLiteral("S01"));
            }
            if (l.unit)
                typeCell(grid(f), B::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(l.qty));
            EXPECT_EQ(grid(f)->GetData(B::ColPrice, row).trimmed().toStdString(), l.price) << "line " << row + 1 << "; " << told();
            if (l.serial)
                lineSerials(f, grid(f), B::ColItem, row, {QString::fromLatin1(l.serial)});
            ++row;
        }
        return paySaleSaveAndClose(f, cash, net, no, cheque);
    }
};

} // namespace

TEST_P(RetailShopMonthTrial9Windows, TwoShopsSellWithAPromotionAndSerialsTakeABouncedChequePayFromPettyCashAndSellTheirFridgeToTheSatang)
{
    const QString soap = QString::fromLatin1(kSoap);
    // --- the opening stock, all in the main shop ---
    openingStock(soap, 240, 6);
    ASSERT_FALSE(HasFatalFailure());
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2);
    expectFigures({240, 0, 0, 1440, 0, 0, 0, 0, 0, savings, 0, 0, 0}, "the opening stock");

    // --- half of it moved to the branch ---
    {
        SCOPED_TRACE("transfer");
        ASSERT_FALSE(moveGoods(0, soap, QStringLiteral("120")).isEmpty());
        expectFigures({120, 120, 0, 1440, 0, 0, 0, 0, 0, savings, 0, 0, 0}, "the transfer");
    }

    // --- three phones bought with their serial numbers ---
    {
        SCOPED_TRACE("phones bought");
        const QString bill = buyPhones({QStringLiteral("SN-A1"), QStringLiteral("SN-A2"), QStringLiteral("SN-A3")});
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 12840) << told();
        EXPECT_EQ(voucher(bill), (QStringList{"1150 12000.00", "1160 840.00", "2110 -12840.00"})) << told();
        for (const char* n : {"SN-A1", "SN-A2", "SN-A3"})
            EXPECT_EQ(serial(n), "0|WH01") << n;
        expectFigures({120, 120, 3, 13440, 0, 0, 0, 12840, 0, savings, 0, 0, 840}, "the phones bought");
    }

    // --- the promotion: six pieces or more at 9.63 ---
    {
        SCOPED_TRACE("promotion");
        using M = CBillFrmPromotion;
        auto* f = open<M>(33035);
        ASSERT_NE(f, nullptr);
        typeInto(f, M::IDC_CODE, QStringLiteral("PM-SOAP"));
        typeInto(f, M::IDC_REMARK, QStringLiteral("Soap by the half dozen"));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(M::IDC_TYPE), 2);
        settle();
        CBInputListWnd* g = f->Grid(2);
        ASSERT_NE(g, nullptr);
        typeCell(g, 0, 0, soap);
        typeCell(g, 3, 0, QStringLiteral("6"));
        typeCell(g, 4, 0, QStringLiteral("999"));
        typeCell(g, 5, 0, QStringLiteral("9.63"));
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = 'PM-SOAP' AND ItemCode = 'SOAP' AND promotiontype = 2")), 1)
            << told();
    }

    // --- a cash sale in the main shop: soap at the promotion's price, boxes at theirs, a phone ---
    QString mainSale;
    {
        SCOPED_TRACE("cash sale, main shop");
        mainSale = sell(true, kOther, "BR1", "WH01",
                        {{kSoap, nullptr, "12", "9.63"}, {kSoap, "BOX", "2", "107.00"}, {kPhone, nullptr, "1", "5,350.00", "SN-A1"}},
                        5679.56);
        ASSERT_FALSE(mainSale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", mainSale), 5308) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", mainSale), 371.56);
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", mainSale), 5679.56);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQArInvoice WHERE DocNo = ?"), {mainSale}).trimmed(), "BR1");
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE DocNo = ? AND DepartCode = 'BR1'"), {mainSale}), 3)
            << "each line in the shop's department";
        EXPECT_EQ(voucher(mainSale),
                  (QStringList{"1110 5679.56", "1150 -4216.00", "2160 -371.56", "4100 -5308.00", "5100 4216.00"}))
            << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {mainSale}), 371.56) << "its tax record";
        EXPECT_EQ(sum(QStringLiteral("SELECT BeforeTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {mainSale}), 5308);
        EXPECT_EQ(serial("SN-A1"), "2|WH01");
        expectFigures({84, 120, 2, 9224, 0, 0, 0, 12840, 0, savings, 0, 371.56, 840}, "the main shop's cash sale");
    }

    // --- a cash sale in the branch: too few pieces for the promotion ---
    {
        SCOPED_TRACE("cash sale, branch");
        const QString no = sell(true, kOther, "BR2", "WH02", {{kSoap, nullptr, "3", "10.70"}}, 32.10);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", no), 2.1) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(), "BR2");
        EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}).trimmed(), "BR2");
        EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}).trimmed(), "WH02");
        EXPECT_EQ(voucher(no), (QStringList{"1110 32.10", "1150 -18.00", "2160 -2.10", "4100 -30.00", "5100 18.00"})) << told();
        expectFigures({84, 117, 2, 9206, 0, 0, 0, 12840, 0, savings, 0, 373.66, 840}, "the branch's cash sale");
    }

    // --- a phone on credit to C0001, paid by a cheque that bounces and is deposited again ---
    const QString cheque = QStringLiteral("7700001");
    {
        SCOPED_TRACE("credit sale and the cheque");
        const QString invoice = sell(false, kCustomer, "BR1", "WH01", {{kPhone, nullptr, "1", "5,350.00", "SN-A2"}}, 5350);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(serial("SN-A2"), "2|WH01");
        expectFigures({84, 117, 1, 5206, 5350, 0, 0, 12840, 0, savings, 0, 723.66, 840}, "the credit sale");

        const QString no = receiveDocumentSaved(QString::fromLatin1(kCustomer), invoice, QString(),
                                                {QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 5350, QString(), 0});
        EXPECT_EQ(voucher(no), (QStringList{"1130 -5350.00", "1140 5350.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings, 0, 723.66, 840}, "the cheque received");

        const QString book = QString::fromLatin1(kSavings);
        chequeStatus(33218, "ZQChqInDeposit", cheque, book);
        close();
        const QString passed = chequeStatus(33219, "ZQChqInPass", cheque, book);
        close();
        EXPECT_EQ(voucher(passed), (QStringList{"1120 5350.00", "1140 -5350.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings + 5350, 0, 723.66, 840}, "the cheque cleared");
        const QString returned = chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Returned) << told();
        EXPECT_EQ(voucher(returned), (QStringList{"1120 -5350.00", "1130 5350.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 5350, 0, 12840, 0, savings, 0, 723.66, 840}, "the cheque returned");
        const QString again = chequeStatus(33490, "ZQChqInDeposit2", cheque, book);
        close();
        EXPECT_EQ(voucher(again), (QStringList{"1120 5350.00", "1130 -5350.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings + 5350, 0, 723.66, 840}, "the cheque deposited again");
    }

    // --- a phone on credit to C0002 in the branch, returned by its serial number ---
    {
        SCOPED_TRACE("phone returned");
        const QString invoice = sell(false, kOther, "BR2", "WH01", {{kPhone, nullptr, "1", "5,350.00", "SN-A3"}}, 5350);
        ASSERT_FALSE(invoice.isEmpty());
        expectFigures({84, 117, 0, 1206, 0, 0, 5350, 12840, 0, savings + 5350, 0, 1073.66, 840}, "the phone sold");

        const QString note = returnPhone(kOther, invoice, "SN-A3");
        ASSERT_FALSE(note.isEmpty());
        // The note takes the invoice's prices as they were sold, VAT included.
        EXPECT_EQ(number(QStringLiteral("SELECT TaxType FROM ZQCreditNote WHERE DocNo = ?"), {note}), 1) << told();
        EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", note), 350) << told();
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 5350);
        EXPECT_EQ(serial("SN-A3"), "0|WH01") << "back in stock";
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 5"), {note}), 350) << "its tax record";
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings + 5350, 0, 723.66, 840}, "the phone returned");
    }

    // --- the petty-cash fund filled and the cleaning goods paid from it ---
    {
        SCOPED_TRACE("petty cash");
        fillPettyCash();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings + 5350, 2000, 723.66, 840}, "the fund");

        const QString expense = otherExpense(kShopSupplier,
                                             {{QStringLiteral("5250"), QStringLiteral("200"), QString()},
                                              {QStringLiteral("1160"), QStringLiteral("14"), QString()},
                                              {QStringLiteral("1111"), QString(), QStringLiteral("214")}},
                                             [this] {
                                                 answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                                                                 {CLIBDlgReceiveCash::IdPetty, QStringLiteral("214.00")},
                                                                 {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC1")}});
                                             },
                                             QStringLiteral("CL-TX-1"), QStringLiteral("200"));
        ASSERT_FALSE(expense.isEmpty());
        EXPECT_EQ(voucher(expense), (QStringList{"1111 -214.00", "1160 14.00", "5250 200.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 0, savings + 5350, 1786, 723.66, 854}, "the cleaning goods");
    }

    // --- the fridge bought on credit, depreciated for the month ---
    {
        SCOPED_TRACE("the fridge bought");
        const QString no = equipmentOnCredit(kShopSupplier, QStringLiteral("FR-TX-1"), 30000);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1160 2100.00", "1210 30000.00", "2110 -32100.00"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 32100, savings + 5350, 1786, 723.66, 2954}, "the fridge bought");

        const QString voucherNo = depreciateThisMonth(QStringLiteral("FA-FRIDGE"), QStringLiteral("ตู้แช่หน้าร้าน"), QStringLiteral("EQ"),
                                                      QStringLiteral("30000"), QStringLiteral("5"));
        ASSERT_FALSE(voucherNo.isEmpty());
        EXPECT_EQ(voucher(voucherNo), (QStringList{"1219 -499.98", "5450 499.98"})) << told();
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 32100, savings + 5350, 1786, 723.66, 2954}, "the depreciation");
    }

    // --- the fridge sold for cash at a loss, and the sale kept on its card ---
    {
        SCOPED_TRACE("the fridge sold");
        // Sold on the last day of the month it was depreciated for, so that the
        // book value on the day of the sale is after the month's whole 499.98;
        // a sale dated earlier in the month is depreciated only to its day.
        const QDate today = QDate::currentDate();
        const QDate monthEnd = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
        const QString no = otherIncome(kOther, {{"1110", true, "29960"}, {"1210", false, "28000"}, {"2160", false, "1960"}},
                                       [this] { answerCash(QStringLiteral("29960.00")); }, QStringLiteral("FR-OUT-1"), QStringLiteral("28000"),
                                       monthEnd);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1110 29960.00", "1210 -28000.00", "2160 -1960.00"})) << told();
        const QString lastDay = monthEnd.toString(QStringLiteral("yyyy/MM/dd"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQOtherIncome WHERE DocNo = ?"), {no}).left(10), lastDay) << "kept on the day typed";
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), 1960) << "its tax record";
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 32100, savings + 5350, 1786, 2683.66, 2954}, "the fridge sold");

        // The rest of its cost written off by a journal: its depreciation and the loss.
        using J = CGLFrmJournal;
        auto* j = open<J>(33447);
        ASSERT_NE(j, nullptr);
        typeDate(j, J::IDC_DOCDATE, monthEnd);
        const QString off = drawNumber(j, J::IDC_DOCNO);
        typeInto(j, J::IDC_DESCRIPTION, QStringLiteral("ตัดจำหน่ายตู้แช่ที่ขาย"));
        typeVoucherLines(j->Grid(), j->DebitCol(), j->CreditCol(), {{"1219", true, "499.98"}, {"5600", true, "1500.02"}, {"1210", false, "2000"}});
        save("ZQTrans", off);
        close();
        EXPECT_EQ(voucher(off), (QStringList{"1210 -2000.00", "1219 499.98", "5600 1500.02"})) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {off}).left(10), lastDay) << "kept on the day typed";
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 32100, savings + 5350, 1786, 2683.66, 2954}, "the fridge written off");

        using A = CFAFrmAssetsMaster;
        auto* card = open<A>(33402);
        ASSERT_NE(card, nullptr);
        key(Qt::Key_PageDown);
        ASSERT_EQ(card->CodeField()->GetData().trimmed(), "FA-FRIDGE") << told();
        typeInto(card, A::IDC_SALEDATE, typedDate(monthEnd));
        typeInto(card, A::IDC_SALEPRICE, QStringLiteral("28000"));
        typeInto(card, A::IDC_SALEDOCNO, no);
        typeInto(card, A::IDC_SALEDOCDATE, typedDate(monthEnd));
        click(card, A::IDC_CALC);
        bar(ZQRecCmd::Save);
        close();
        const double bookValue = number(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'FA-FRIDGE'"));
        EXPECT_EQ(ZQRound(bookValue, 2), 29500.02) << "the book value on the day of the sale; " << told();
        EXPECT_EQ(ZQRound(number(QStringLiteral("SELECT SalePrice FROM ZQAssetsMaster WHERE Code = 'FA-FRIDGE'")) - bookValue, 2), -1500.02)
            << "the loss the voucher books";
    }

    // --- the month's VAT against its tax records, the ledger posted ---
    {
        SCOPED_TRACE("the month's VAT");
        EXPECT_EQ(ledger("2160"), -2683.66);
        EXPECT_EQ(ledger("1160"), 2954);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -BeforeTaxAmount ELSE BeforeTaxAmount END), 0)"
                                     " FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")),
                  5308 + 30 + 5000 + 5000 - 5000 + 28000)
            << "the sales the VAT was charged on";
        postAll(QStringLiteral("B-SHOP"));
        for (const auto& [account, balance] :
             {std::pair{"1130", 0.0}, std::pair{"1140", 0.0}, std::pair{"1111", 1786.0},
              std::pair{"1210", 0.0}, std::pair{"1219", 0.0}, std::pair{"2110", -44940.0}, std::pair{"5100", 8234.0},
              std::pair{"5450", 499.98}, std::pair{"5600", 1500.02}, std::pair{"5250", 200.0}})
            EXPECT_EQ(ledger(account), balance) << account;
        EXPECT_EQ(ledger("1150"), 3766) << "the stock's 5,206.00 less the opening stock's 1,440.00, which the ledger's opening balance holds";
        EXPECT_EQ(ledger("4100"), -10338) << "the sales, 15,338.00, less the phone given back, 5,000.00";
        expectFigures({84, 117, 1, 5206, 0, 0, 0, 12840, 32100, savings + 5350, 1786, 2683.66, 2954}, "the month posted");
    }
}

// A phone given back on a credit note that names its invoice on the goods
// line is credited as it was sold, whichever way the invoice's prices held
// the VAT: 5,000.00 + VAT 350.00 = 5,350.00 back, the customer's debt back
// to nothing, the phone back in stock at its cost and the note's tax record
// the VAT the invoice charged. A note left at the company's prices before
// VAT once added VAT to an invoice's price that already held it (5,724.50).
TEST_P(RetailShopMonthTrial9Windows, APhoneGivenBackOnItsInvoicesGoodsLineIsCreditedAtTheInvoicesOwnTaxType)
{
    const struct {
        const char* name;
        int taxType;
        const char* price; // proposed on the invoice
        const char* serial;
    } cases[] = {{"prices including VAT", 1, "5,350.00", "SN-B1"}, {"prices before VAT", 0, "5,000.00", "SN-B2"}};
    ASSERT_FALSE(buyPhones({QStringLiteral("SN-B1"), QStringLiteral("SN-B2")}).isEmpty());
    expectSound("the phones bought");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString invoice = sell(false, kOther, "BR1", "WH01", {{kPhone, nullptr, "1", c.price, c.serial}}, 5350, c.taxType);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(customer("DebtAmount", kOther), 5350) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 350);
        expectSound(std::string(c.name) + ", sold");

        const QString note = returnPhone(kOther, invoice, c.serial);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(number(QStringLiteral("SELECT TaxType FROM ZQCreditNote WHERE DocNo = ?"), {note}), c.taxType) << told();
        EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", note), 350) << told();
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 5350);
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 5"), {note}), 350) << "its tax record";
        EXPECT_EQ(customer("DebtAmount", kOther), 0) << "nothing owed, nothing owed to the customer";
        EXPECT_EQ(serial(c.serial), "0|WH01") << "back in stock";
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kPhone)), 2), 8000) << "both phones at their cost";
        expectSound(std::string(c.name) + ", given back");
    }
}

// The sale types the clerk picks from name what their vouchers book: the
// third and the fourth post by the formats of services sold, in cash and on
// credit, as the first two post goods; none is named for a kind of tax
// invoice its format does not give. The third once read "cash sale (short
// tax invoice)", so a shop's goods sold by it were booked as service income.
TEST_P(RetailShopMonthTrial9Windows, EachSaleTypeOfferedNamesTheSaleItsPostingFormatBooks)
{
    // The clerk works in Thai, the language the sample's posting formats are named in.
    ZQTexts::Instance().SetResMode(0);
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    QComboBox* box = f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE)->comboBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 4);
    const QString services = QStringLiteral("บริการ"), cash = QStringLiteral("เงินสด"), credit = QStringLiteral("เงินเชื่อ");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        const QString offered = box->itemText(type);
        const QString format =
            scalar(QStringLiteral("SELECT Name FROM ZQGLFormat WHERE FormatGroup = ? ORDER BY IsDefault DESC, Code"), {8 + type}).trimmed();
        ASSERT_FALSE(format.isEmpty());
        for (const QString& word : {services, cash, credit})
            EXPECT_EQ(offered.contains(word), format.contains(word))
                << offered.toStdString() << " against the format " << format.toStdString() << " on " << word.toStdString();
        EXPECT_FALSE(offered.contains(QStringLiteral("อย่างย่อ"))) << offered.toStdString();
    }
    close();
}

// A cash sale paid by the customer's cheque is cancelled only while the
// cheque is still on hand; once the cheque has moved on (deposited, cleared,
// returned by the bank, deposited again) the cancel is refused with the
// reason at each step, and the sale, its cheque and the books stay as they
// were. By hand: 2 boxes of soap at 107.00 = 214.00 (200.00 + VAT 14.00),
// cost 144.00; the savings book +214.00 once cleared, back when returned,
// +214.00 again when deposited again.
TEST_P(RetailShopMonthTrial9Windows, ACashSalePaidByChequeIsCancelledOnlyWhileTheChequeIsOnHandAndSaysWhyOnceItMovedOn)
{
    using B = CBILLFrmBilling;
    const QString soap = QString::fromLatin1(kSoap), book = QString::fromLatin1(kSavings);
    openingStock(soap, 240, 6);
    ASSERT_FALSE(HasFatalFailure());
    const double savings = ZQRound(bookBalance(book), 2);
    const auto chequeOf = [this](const QString& cheque) {
        return number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque});
    };
    const auto cancelled = [this](const QString& no) { return number(QStringLiteral("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?"), {no}); };

    const QString cheque = QStringLiteral("7700101");
    const QString sale = sell(true, kCustomer, "BR1", "WH01", {{kSoap, "BOX", "2", "107.00"}}, 214, 1, "7700101");
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(voucher(sale), (QStringList{"1140 214.00", "1150 -144.00", "2160 -14.00", "4100 -200.00", "5100 144.00"})) << told();
    EXPECT_EQ(chequeOf(cheque), ZQChqIn::OnHand);
    EXPECT_EQ(customer("ChqOnHand", kCustomer), 214);
    expectSound("the sale paid by cheque");

    const struct {
        const char* name;
        quint32 command;
        const char* table;
        int status;
        double inBook; // the savings book's rise
        const char* refusal;
    } steps[] = {{"deposited", 33218, "ZQChqInDeposit", ZQChqIn::Deposited, 0, "NOT_CANCEL_CHQDEPOSIT"},
                 {"cleared", 33219, "ZQChqInPass", ZQChqIn::Cleared, 214, "NOT_CANCEL_CHQPASS"},
                 {"returned by the bank", 33489, "ZQChqInReturn", ZQChqIn::Returned, 0, "NOT_CANCEL_CHQRETURN"},
                 {"deposited again", 33490, "ZQChqInDeposit2", ZQChqIn::Redeposited, 214, "NOT_CANCEL_CHQRETDEP"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        chequeStatus(s.command, s.table, cheque, book);
        close();
        EXPECT_EQ(chequeOf(cheque), s.status) << told();
        const QStringList said = cancelFound(B::kCommand, sale);
        EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(ZQRes(QString::fromLatin1(s.refusal)))) << said.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cancelled(sale), 0) << "the sale stands";
        EXPECT_EQ(chequeOf(cheque), s.status) << "the cheque where it was";
        EXPECT_EQ(onHand(soap), 216);
        EXPECT_EQ(ZQRound(bookBalance(book), 2), ZQRound(savings + s.inBook, 2));
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {sale}), 14) << "its tax record";
        expectSound(std::string(s.name) + ", the cancel refused");
    }

    // A second sale whose cheque is still on hand is cancelled: its goods, its VAT and the cheque go back.
    const QString other = QStringLiteral("7700102");
    const QString second = sell(true, kCustomer, "BR1", "WH01", {{kSoap, "BOX", "1", "107.00"}}, 107, 1, "7700102");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(onHand(soap), 204);
    expectSound("the second sale");
    cancelFound(B::kCommand, second);
    EXPECT_EQ(cancelled(second), 1) << told();
    EXPECT_EQ(onHand(soap), 216);
    EXPECT_EQ(customer("ChqOnHand", kCustomer), 0) << "the cheque no longer on hand";
    EXPECT_EQ(voucher(second), QStringList()) << told();
    expectSound("the second sale cancelled");
}

ZQ_INSTANTIATE_DB_TEST(RetailShopMonthTrial9Windows);
