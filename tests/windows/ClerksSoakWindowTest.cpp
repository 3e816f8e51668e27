// The clerks' soak: seeded random sequences of documents typed through the
// main window, the books reconciled after every step (ClerksSoak.h says what
// the sequences take and how the run is set).

#include "ClerksSoak.h"

#include "CPOFrmRefund.h"

namespace ZQClerksSoak {

void ClerksSoakWindows::PrepareCompany(CQDataSource& db)
{
    PrepareDayCompany(db, kItem, "น้ำดื่มบรรจุขวด", "Bottled water", 1000, 600);
    if (HasFatalFailure())
        return;
    const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
        ASSERT_GE(db.Execute(sql, params), 1) << sql.toStdString() << ": " << db.GetLastError().toStdString();
    };
    // The goods kept by lot, bought and sold in pieces like the day's own;
    // a lot number is used once.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                       " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                       " VALUES (?, 'ยาหยอดตา', 'Eye drops', 0, 1, 0, 1, 0, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01',"
                       " 300, 120, 120)"),
        {kLotItem});
    run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01'), (?, 'WH02', 'S01')"),
        {kLotItem, kLotItem});
    // The day's goods are kept in the second warehouse too, where they are moved to and sold from.
    run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH02', 'S01')"), {kItem});
    // Rice in kilograms and in its 25 kg bag.
    AddRiceInBags(db, kKgItem);
    if (HasFatalFailure())
        return;
    for (int saleType : {0, 1})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 300)"),
            {kLotItem, saleType});
    for (int saleType : {0, 1})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'KG', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 48)"),
            {kKgItem, saleType});
    const auto unitOf = [](const char* item) { return QString::fromLatin1(item == kKgItem ? "KG" : "PCS"); };
    for (const auto& [item, supplier, cost] :
         {std::tuple{kItem, kSupplier, 600}, std::tuple{kLotItem, kSupplier, 120}, std::tuple{kItem, kDollarSupplier, 17},
          std::tuple{kKgItem, kSupplier, 40}})
        run(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode, PriorityIndex)"
                           " VALUES (?, ?, ?, ?, ?, 0)"),
            {item, supplier, unitOf(item), cost, unitOf(item)});
    // Lamps kept in pieces, bought by the box of 12 and sold by the pack of 6.
    run(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box of 12'), ('PACK', 'Pack of 6')"));
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                       " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                       " VALUES (?, 'หลอดไฟ', 'Lamp', 0, 1, 0, 0, 1, 0, 1, 'PCS', 'PACK', 'BOX', 'WH01', 'S01', 'WH01', 'S01', 15, 10, 10)"),
        {kPackItem});
    run(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'PACK', 6, 1, 6),"
                       " (?, 'BOX', 12, 1, 12)"),
        {kPackItem, kPackItem, kPackItem});
    // Eye drops of another maker kept by lot in pieces and bought and sold by the box of 12 too.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                       " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                       " VALUES (?, 'ยาหยอดตากล่อง', 'Eye drops by the box', 0, 1, 0, 1, 1, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01',"
                       " 'S01', 40, 25, 25)"),
        {kLotBoxItem});
    run(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'BOX', 12, 1, 12)"),
        {kLotBoxItem, kLotBoxItem});
    run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {kLotBoxItem});
    for (int saleType : {0, 1})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'BOX', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 450)"),
            {kLotBoxItem, saleType});
    // Phones kept by serial number.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                       " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                       " VALUES (?, 'โทรศัพท์', 'Phone', 2, 1, 0, 0, 0, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', 5000, 4000,"
                       " 4000)"),
        {kSerialItem});
    for (const char* item : {kPackItem, kSerialItem})
        run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {item});
    for (int saleType : {0, 1})
        for (const auto& [item, unit, price] : {std::tuple{kPackItem, "PACK", 90}, std::tuple{kSerialItem, "PCS", 5000}})
            run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                               " TaxType, SalePrice1) VALUES (?, ?, 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                {item, unit, saleType, price});
    // A service exempt from VAT, kept in no stock.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                       " VALUES (?, 'ค่าอบรม', 'Training', 1, 1, 0, 0, 0, 1, 0, 'PCS', 'PCS', 'PCS', 800)"),
        {kExemptItem});
    for (int saleType : {0, 1})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 800)"),
            {kExemptItem, saleType});
    // A service with VAT whose tax invoice its receipt issues, and the
    // customer who buys it on credit.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                       " VALUES (?, 'งานบริการ', 'Servicing', 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 2000)"),
        {kServiceItem});
    for (int saleType : {0, 1, 2, 3})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 2000)"),
            {kServiceItem, saleType});
    run(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                       " EarnestAmount) VALUES (?, 'อู่ซ่อมรถ', 'Garage', 1, 30, 0, 0, 0, 0)"),
        {kServiceCustomer});
    // The day's goods are 900.00 a piece for ten or more.
    run(QStringLiteral("UPDATE ZQPriceList SET ToQty = 9 WHERE ItemCode = ?"), {kItem});
    for (int saleType : {0, 1})
        run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                           " TaxType, SalePrice1) VALUES (?, 'PCS', 10, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 900)"),
            {kItem, saleType});
    // A gift set, no goods of its own: a piece of the day's goods and 5 kg
    // of rice sold on the lines under it.
    run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                       " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                       " VALUES (?, 'ชุดของขวัญ', 'Gift set', 7, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', 0)"),
        {kGiftSet});
    run(QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1, Amount1) VALUES"
                       " (?, ?, 'PCS', 1, 1000, 1000), (?, ?, 'KG', 5, 48, 240)"),
        {kGiftSet, kItem, kGiftSet, kKgItem});
    // Exempt goods are kept apart on the bills and in the tax records.
    run(QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, IsLotTracking = 1, IsLotDuplicate = 0, ExceptTax = 1,"
                       " BillDiscount = 1, DetailDiscount = 1"));
    // The front desk's petty-cash fund.
    run(QStringLiteral("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES ('PC-01', 'Front desk', 50000, 50000,"
                       " 50000)"));
    // A supplier and a customer who deal in US dollars.
    run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
                       " VALUES (?, 'Ohio Parts Inc.', 'Ohio Parts Inc.', 1, 30, 0, 0)"),
        {kDollarSupplier});
    run(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                       " EarnestAmount) VALUES (?, 'Boston Foods Inc.', 'Boston Foods Inc.', 1, 30, 0, 0, 0, 0)"),
        {kDollarCustomer});
    // A customer who buys in euros.
    AddEuro(db, 39);
    run(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                       " EarnestAmount) VALUES (?, 'Lyon Primeurs SA', 'Lyon Primeurs SA', 1, 30, 0, 0, 0, 0)"),
        {kEuroCustomer});
}

void ClerksSoakWindows::SetUp()
{
    ZQDayWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    app().IsLotMode = 1;
    app().IsSerialMode = 1;
}

void ClerksSoakWindows::TearDown()
{
    if (!IsSkipped())
        app().IsLotMode = app().IsSerialMode = 0;
    ZQDayWindowTest::TearDown();
}

// The roads a clerk takes, each as often as it is listed; ZQ_SOAK_ROADS
// (names, comma-separated) keeps only the roads it names, to follow one
// fault down.
std::vector<ClerksSoakWindows::Road> ClerksSoakWindows::drawnRoads()
{
    const std::vector<Road> all = {
        {"invoice", [this] { invoice(); }},
        {"invoice", [this] { invoice(); }},
        {"receipt", [this] { payBill<CARFrmZQReceipt1View>(true); }},
        {"receipt", [this] { payBill<CARFrmZQReceipt1View>(true); }},
        {"purchase", [this] { purchase(); }},
        {"payment", [this] { payBill<CAPFrmApPayment1View>(false); }},
        {"payment", [this] { payBill<CAPFrmApPayment1View>(false); }},
        {"creditNote", [this] { creditNote(); }},
        {"deposit", [this] { deposit(); }},
        {"changeInvoice", [this] { changeInvoice(); }},
        {"depositCheque", [this] { depositCheque(); }},
        {"depositCheque", [this] { depositCheque(); }},
        {"supplierReturn", [this] { supplierReturn(); }},
        {"dollarPayment", [this] { settleDollars(true); }},
        {"dollarReceipt", [this] { settleDollars(false); }},
        {"lotPurchase", [this] { lotPurchase(); }},
        {"lotSale", [this] { lotSale(); }},
        {"lotSale", [this] { lotSale(); }},
        {"lotReturn", [this] { lotReturn(); }},
        {"remove", [this] { removeDocument(); }},
        {"remove", [this] { removeDocument(); }},
        {"editReceipt", [this] { editPaid(true); }},
        {"editPayment", [this] { editPaid(false); }},
        {"lotTransfer", [this] { lotTransfer(); }},
        {"lotWrittenOff", [this] { lotWrittenOff(); }},
        {"bagSale", [this] { inBags(false); }},
        {"bagPurchase", [this] { inBags(true); }},
        {"cashSaleByCheque", [this] { cashSaleByCheque(); }},
        {"supplierDebitNote", [this] { supplierReturn(true); }},
        {"otherExpense", [this] { otherExpense(); }},
        {"customerDeposit", [this] { customerDeposit(); }},
        {"invoiceUsingDeposit", [this] { invoiceUsingDeposit(); }},
        {"depositReturned", [this] { depositGivenBack(false, false, 0); }},
        {"salesOrder", [this] { salesOrder(); }},
        {"orderInvoiced", [this] { orderInvoiced(); }},
        {"orderInvoiced", [this] { orderInvoiced(); }},
        {"billingNote", [this] { billingNote(); }},
        {"billingNoteReceived", [this] { billingNoteReceived(); }},
        {"taxKindSale", [this] { taxKindSale(); }},
        {"goodsReceipt", [this] { goodsReceipt(); }},
        {"goodsReceiptBilled", [this] { goodsReceiptBilled(); }},
        {"stockIssue", [this] { stockIssue(); }},
        {"issueReturned", [this] { issueReturned(); }},
        {"changeDocument", [this] { changeDocument(); }},
        {"supplierDeposit", [this] { supplierDeposit(); }},
        {"cashPurchaseUsingDeposit", [this] { cashPurchaseUsingDeposit(); }},
        {"stockCount", [this] { stockCount(); }},
        {"transferAndSale", [this] { transferAndSale(); }},
        {"purchaseOrder", [this] { purchaseOrder(); }},
        {"orderReceived", [this] { orderReceived(); }},
        {"orderReceived", [this] { orderReceived(); }},
        {"reservation", [this] { reservation(); }},
        {"chequePayment", [this] { chequePayment(); }},
        {"paidChequeCleared", [this] { paidChequeCleared(); }},
        {"chequeRedeposited", [this] { chequeRedeposited(); }},
        {"bankTransfer", [this] { bankTransfer(); }},
        {"journal", [this] { journal(); }},
        {"closedPeriod", [this] { closedPeriod(); }},
        {"rebuildTool", [this] { rebuildTool(); }},
        {"customerDebitNote", [this] { customerDebitNote(); }},
        {"withholdingCertificate", [this] { withholdingCertificate(); }},
        {"pettyCashPayment", [this] { pettyCashPayment(); }},
        {"dollarCreditNote", [this] { dollarNote(false, true); }},
        {"dollarReturnNote", [this] { dollarNote(true, true); }},
        {"dollarCreditNoteAtItsRate", [this] { dollarNote(false, false); }},
        {"dollarReturnNoteAtItsRate", [this] { dollarNote(true, false); }},
        {"dollarCreditNoteLowering", [this] { dollarNote(false, pick(0, 1) == 1, true); }},
        {"dollarReturnNoteLowering", [this] { dollarNote(true, pick(0, 1) == 1, true); }},
        {"backdatedPurchase", [this] { backdated(true); }},
        {"backdatedSale", [this] { backdated(false); }},
        {"purchaseRepriced", [this] { purchaseRepriced(); }},
        {"customerPriceNote", [this] { priceNote(false, false); }},
        {"supplierPriceNote", [this] { priceNote(true, false); }},
        {"customerPriceRaised", [this] { priceNote(false, true); }},
        {"supplierPriceRaised", [this] { priceNote(true, true); }},
        {"bagReturn", [this] { bagReturn(); }},
        {"lotSentBack", [this] { lotSentBack(); }},
        {"lotSaleChanged", [this] { lotSaleChanged(); }},
        {"lotSaleFromSecond", [this] { lotSaleFromSecond(); }},
        {"backdatedLotPurchase", [this] { lotPurchase(pick(1, 9)); }},
        {"boxPurchase", [this] { inBoxesAndPacks(true); }},
        {"packSale", [this] { inBoxesAndPacks(false); }},
        {"serialPurchase", [this] { serialPurchase(); }},
        {"serialSale", [this] { serialSale(); }},
        {"serialReturn", [this] { serialReturn(); }},
        {"transferBack", [this] { transferBack(); }},
        {"transferChanged", [this] { transferChanged(); }},
        {"receiptMoneyChanged", [this] { moneyChanged(true); }},
        {"paymentMoneyChanged", [this] { moneyChanged(false); }},
        {"receiptBillTakenOff", [this] { billTakenOff(true); }},
        {"paymentBillTakenOff", [this] { billTakenOff(false); }},
        {"removedThenNew", [this] { removedThenNew(); }},
        {"receiptRemovedThenNew", [this] { removedThenPaid(true); }},
        {"paymentRemovedThenNew", [this] { removedThenPaid(false); }},
        {"noteOnPartlyPaid", [this] { noteOnPartlyPaid(); }},
        {"salesOrderClosed", [this] { orderClosed(false); }},
        {"purchaseOrderClosed", [this] { orderClosed(true); }},
        {"dollarPaymentOfTwo", [this] { dollarsOfTwoBills(true); }},
        {"dollarReceiptOfTwo", [this] { dollarsOfTwoBills(false); }},
        {"depositSaleChanged", [this] { depositSaleChanged(); }},
        {"cardReceipt", [this] { cardReceipt(); }},
        {"cashSaleByCard", [this] { cashSaleByCard(); }},
        {"cardSlipCashed", [this] { cardSlipCashed(); }},
        {"lotBoxPurchase", [this] { lotBoxPurchase(); }},
        {"lotBoxSale", [this] { lotBoxSale(); }},
        {"lotBoxReturn", [this] { lotBoxReturn(); }},
        {"chequeReturned", [this] { chequeReturned(); }},
        {"depositBillCancelled", [this] { depositBillCancelled(); }},
        {"dollarAdvanceOnBill", [this] { dollarAdvanceOnBill(); }},
        {"chequeCancelledReceivedAgain", [this] { chequeCancelledReceivedAgain(); }},
        {"paidChequeCancelledPaidAgain", [this] { paidChequeCancelledPaidAgain(); }},
        {"serviceCreditNote", [this] { serviceNoteThenReceipt(false); }},
        {"serviceDebitNote", [this] { serviceNoteThenReceipt(true); }},
        {"serviceRest", [this] { serviceRestReceived(); }},
        {"depositSlipCashed", [this] { depositSlipCashed(); }},
        {"issuedAndReturned", [this] { issuedAndReturned(); }},
        {"orderReceivedByWarehouse", [this] { orderReceivedByWarehouse(); }},
        {"orderBilledInPart", [this] { orderBilledInPart(); }},
        {"dollarCustomerPriceRaised", [this] { dollarPriceRaised(false); }},
        {"dollarSupplierPriceRaised", [this] { dollarPriceRaised(true); }},
        {"depositChequeCancelled", [this] { depositChequeCancelled(); }},
        {"dollarDepositOnCreditSale", [this] { dollarDepositOnCreditSale(); }},
        {"lotReturnInSecond", [this] { lotReturnInSecond(); }},
        {"lotTransferBack", [this] { lotTransfer(true); }},
        {"quotationOrderedInPacks", [this] { quotationOrderedInPacks(); }},
        {"issueReturnedInPieces", [this] { issueReturnedInPieces(); }},
        {"supplierDepositGivenBack", [this] { depositGivenBack(true, true); }},
        {"depositReturnNote", [this] { depositGivenBack(true); }},
        {"customerDepositGivenBack", [this] { depositGivenBack(false); }},
        {"depositUsedInParts", [this] { depositUsedInParts(); }},
        {"returnOnDepositBill", [this] { returnOnDepositBill(); }},
        {"cancelled", [this] { removeDocument(-1, true); }},
        {"giftSetSale", [this] { giftSetSale(); }},
        {"giftSetReturn", [this] { giftSetReturn(); }},
        {"giftSetChanged", [this] { giftSetChanged(); }},
        {"receiptWithheld", [this] { payBill<CARFrmZQReceipt1View>(true, true); }},
        {"dollarDepositUsed", [this] { invoiceUsingDeposit(pick(0, 1) == 1, nullptr, QStringLiteral("CurrencyCode = 'USD'"), false, 2); }},
        {"lotTransferChanged", [this] { lotTransferChanged(); }},
        {"priceBreakSale", [this] { priceBreakSale(); }},
        {"discountedSale", [this] { discounted(false); }},
        {"discountedPurchase", [this] { discounted(true); }},
        {"returnedChequeCancelled", [this] { returnedChequeCancelled(); }},
        {"clearedPaidChequeCancelled", [this] { clearedPaidChequeCancelled(); }},
        {"chequeDatedBeforeItsStatus", [this] { chequeDatedBeforeItsStatus(); }},
        {"priceNoteInKilograms", [this] { priceNoteInKilograms(); }},
        {"creditNoteOfItsInvoiceLine", [this] { creditNoteOfItsInvoiceLine(); }},
        {"openingStockInLot", [this] { openingStockInLot(); }},
        {"goodsMade", [this] { goodsMade(); }},
        {"dollarChequeCancelled", [this] { dollarChequeCancelled(false); }},
        {"dollarPaidChequeCancelled", [this] { dollarChequeCancelled(true); }},
        {"vatAndExemptSale", [this] { vatAndExemptSale(); }},
        {"invoiceChangedTwice", [this] { invoiceChangedTwice(); }},
        {"dollarChequePayment", [this] { dollarChequePayment(); }},
        {"euroCustomer", [this] { euroCustomer(); }},
        {"dollarBillingNoteReceived", [this] { dollarBillingNoteReceived(); }},
        {"dollarGoodsReceiptBilled", [this] { dollarGoodsReceiptBilled(); }},
        {"invoiceOfTwoOrders", [this] { invoiceOfTwoOrders(); }},
        {"goodsReceiptOfTwoOrders", [this] { goodsReceiptOfTwoOrders(); }},
        {"deliveryInvoiced", [this] { deliveryInvoiced(); }},
        {"deliveryBilled", [this] { deliveryBilled(); }},
    };
    const QStringList only = qEnvironmentVariable("ZQ_SOAK_ROADS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (only.isEmpty())
        return all;
    std::vector<Road> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&only](const Road& r) { return only.contains(QLatin1String(r.name)); });
    EXPECT_FALSE(kept.empty()) << "ZQ_SOAK_ROADS names no road";
    return kept.empty() ? all : kept;
}

// One sequence: the documents of the seed, the books reconciled after each.
void ClerksSoakWindows::sequence(quint32 seed, int length)
{
    rng.seed(seed);
    m_seed = seed;
    cheques = 0;
    made = 0;
    serials = 0;
    steps.clear();
    const std::vector<Road> roads = drawnRoads();
    for (int i = 0; i < length && !HasFailure(); ++i) {
        const Road& road = roads.at(pick(0, int(roads.size()) - 1));
        road.take();
        if (HasFatalFailure())
            closeWindows();
        ZQConsumeStockQueue(db());
        const QStringList broken = ZQCheckBooks(db());
        EXPECT_TRUE(broken.isEmpty()) << "seed " << seed << ", after: " << steps.join(QStringLiteral("; ")).toStdString()
                                      << "\n" << broken.join(QLatin1Char('\n')).toStdString();
        expectStockAccountSound("seed " + std::to_string(seed) + ", after: " + steps.join(QStringLiteral("; ")).toStdString());
    }
    if (qEnvironmentVariableIntValue("ZQ_SOAK_VERBOSE") == 1)
        std::cout << "seed " << seed << ": " << steps.join(QStringLiteral("; ")).toStdString() << std::endl;
    if (HasFailure())
        ADD_FAILURE() << "the sequence of seed " << seed << " (" << length << " steps): "
                      << steps.join(QStringLiteral("; ")).toStdString();
}

// The opening stock, then the sequences the environment asks for, one after
// the other on the same company.
void ClerksSoakWindows::runSequences()
{
    // Kept since before the days the documents dated back are dated on.
    const QDate opened = QDate::currentDate().addDays(-10);
    openingStock(QString::fromLatin1(kItem), 100, 600, opened);
    openingStock(QString::fromLatin1(kKgItem), 500, 40, opened);
    ASSERT_FALSE(HasFailure());
    const int first = setting("ZQ_SOAK_FIRST_SEED", 1), seeds = setting("ZQ_SOAK_SEEDS", 3), length = setting("ZQ_SOAK_STEPS", 8);
    for (int s = first; s < first + seeds && !HasFailure(); ++s)
        sequence(quint32(s), length);
}

} // namespace ZQClerksSoak

using ZQClerksSoak::ClerksSoakWindows;

TEST_P(ClerksSoakWindows, SeededSequencesOfDocumentsKeepTheBooksReconciledAfterEveryStep) { runSequences(); }

// A dollar bill's number typed on a note's line, the clerk leaving the
// note's details as they are: the note is in the bill's dollars at the
// bill's rate, as when the bill is picked from the list. Kept at rate 1 in
// no currency, it took the dollars off the debt but booked them as baht.
TEST_P(ClerksSoakWindows, ANoteTypedOnADollarBillIsInItsDollarsAtItsRate)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    for (const bool supplier : {false, true}) {
        SCOPED_TRACE(supplier ? "the supplier's return note" : "the customer's credit note");
        dollarDebt(supplier);
        ASSERT_FALSE(HasFatalFailure());
        dollarNote(supplier, false);
        expectSound(supplier ? "after the return note" : "after the credit note");
    }
}

// The month closed with the vouchers' numbers it proposes: they are numbers
// of their own, not the next of whichever document's vouchers sort last.
// The close took the issue returns' next two numbers for its vouchers, and
// every later issue return was refused: its number was already a voucher of
// the journal book.
TEST_P(ClerksSoakWindows, AClosedMonthsVouchersLeaveTheDocumentsTheirNextNumbers)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    // Two issues: some of one comes back before the close, some after.
    stockIssue();
    stockIssue();
    issueReturned();
    ASSERT_EQ(count(QStringLiteral("ZQStkIssueRet")), 1) << told();
    closedPeriod();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo LIKE 'SR%'")), 1) << "the close took the returns' numbers";
    issueReturned();
    EXPECT_EQ(count(QStringLiteral("ZQStkIssueRet")), 2) << told();
    expectSound("after the second return");
}

// A receipt (a payment) of two bills found again and one bill's number
// taken out of its cell: what is to be received is the other bill's, its
// money is taken and kept, and the bill taken off owes again. The totals
// kept the bill taken off, the money of the one left was refused as short,
// and the document could not be kept.
TEST_P(ClerksSoakWindows, ABillTakenOffAReceiptOrAPaymentLeavesItsTotalToTheOthers)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    rng.seed(1);
    for (const bool receipt : {true, false}) {
        SCOPED_TRACE(receipt ? "the receipt" : "the payment");
        for (int i = 0; i < 2; ++i)
            receipt ? invoice() : purchase();
        billTakenOff(receipt);
        expectSound(receipt ? "after the receipt" : "after the payment");
    }
}

// A purchase order and a sales order closed on the order lines'
// cancellation, then recounted by the order bills' recalculation from the
// menu: nothing is left on order or held for the customer, as a rebuild of
// the stock gives. The recount set the orders' open quantities to nothing
// and left the stock holding them on order.
TEST_P(ClerksSoakWindows, AClosedOrderRecountedLeavesNothingOnOrder)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    rng.seed(1);
    for (const bool purchase : {true, false}) {
        SCOPED_TRACE(purchase ? "the purchase order" : "the sales order");
        purchase ? purchaseOrder() : salesOrder();
        orderClosed(purchase);
        expectSound(purchase ? "after the purchase order" : "after the sales order");
    }
}

// A receipt (a cash sale) paid by card slip whose slip the card company
// has paid since: cancelling or deleting it is refused with the reason, as
// it is once its cheque has moved on, and the customer's slips on hand stay
// with the register. The cancel was kept and took the slip off the counter
// a second time (cashing had taken it off already): on hand -642.00 where
// the register held no slip.
TEST_P(ClerksSoakWindows, ADocumentWhoseCardSlipWasCashedIsNeitherCancelledNorDeleted)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    rng.seed(1);
    const auto onHand = [this] { return number(QStringLiteral("SELECT COALESCE(CreditOnHand, 0) FROM ZQAR WHERE Code = 'C0001'")); };
    for (const bool receipt : {true, false}) {
        SCOPED_TRACE(receipt ? "the receipt" : "the cash sale");
        QString no;
        if (receipt) {
            invoice();
            cardReceipt();
            no = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQReceipt1"));
        } else {
            cashSaleByCard();
            no = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQArInvoice"));
        }
        ASSERT_GT(onHand(), 0) << told();
        cardSlipCashed();
        EXPECT_NEAR(onHand(), 0, 0.005) << told();
        const char* table = receipt ? "ZQReceipt1" : "ZQArInvoice";
        const quint32 command = receipt ? 33148 : CBILLFrmBilling::kCommand;
        EXPECT_TRUE(cancelFound(command, no, receipt ? int(CARFrmZQReceipt1View::IDC_REMARK) : 0)
                        .contains(ZQRes(QStringLiteral("CANCEL_UPDATE_CREDITCARD"))))
            << told();
        EXPECT_EQ(amount(table, "IsCancel", no), 0) << told();
        deleteFound(command, no);
        EXPECT_EQ(count(QLatin1String(table), QStringLiteral("DocNo = ?"), {no}), 1) << "kept; " << told();
        EXPECT_NEAR(onHand(), 0, 0.005) << told();
        expectSound(receipt ? "after the receipt" : "after the cash sale");
    }
}

// A phone bought under its serial number, sold, given back on a credit note
// and sold again: the purchase, the first sale and the credit note left the
// unit somewhere it no longer stands, and each is refused its delete and its
// cancel with the number and the document that moved it last. Before, each
// went through: the register put the unit back in stock (or sold) while the
// stock moved by one the other way (two units in stock in the register, the
// stock one or three). Taken back from the last document to the first, each
// removal is allowed in its turn and the books stay sound.
TEST_P(ClerksSoakWindows, ADocumentWhoseSerialUnitMovedOnSinceIsNeitherDeletedNorCancelled)
{
    const QString item = QString::fromLatin1(ZQClerksSoak::kSerialItem), unit = QStringLiteral("PH-0001");
    QString purchase, firstSale, note, secondSale;
    {
        using P = ZQBuyingFormView;
        CBaseFormView* f = nullptr;
        purchase = typePurchase(f, item, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QStringLiteral("4000"));
        serialsOfLine(f, grid(f, P::IDC_GRID), {unit});
        save("ZQAPInvoice", purchase);
        close();
    }
    const auto sell = [&](QString& no) {
        CBILLFrmBilling* f = nullptr;
        no = typeSale(f, item, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        serialsOfLine(f, grid(f), {unit});
        save("ZQArInvoice", no);
        close();
    };
    sell(firstSale);
    {
        ZQNoteForm* f = typeReturn(ZQClerksSoak::kSerialItem, firstSale, QStringLiteral("1"), note);
        ASSERT_NE(f, nullptr);
        serialsOfLine(f, f->Grid(), {unit});
        save("ZQCreditNote", note);
        close();
    }
    sell(secondSale);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(serialPlace(unit), QStringLiteral("2|WH01")) << told();
    expectSound("the phone sold again");

    const struct Document {
        const char* what;
        quint32 command;
        const char* table;
        const QString& no;
    } documents[] = {{"the purchase", CPOFrmPurchase::kCommand, "ZQAPInvoice", purchase},
                     {"the first sale", CBILLFrmBilling::kCommand, "ZQArInvoice", firstSale},
                     {"the credit note", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", note},
                     {"the second sale", CBILLFrmBilling::kCommand, "ZQArInvoice", secondSale}};
    // The document found on its form and cancelled (Ctrl+F5) or deleted (the
    // record bar); whether it went, what was said in told.
    QString said;
    const auto removed = [&](const Document& d, bool cancel) {
        auto* f = dynamic_cast<CBaseFormView*>(open(d.command));
        EXPECT_NE(f, nullptr);
        if (!f)
            return false;
        find(d.no);
        removeOnScreen(cancel);
        said = ui().Messages().join(QLatin1Char('\n'));
        closeWindows();
        return cancel ? count(QString::fromLatin1(d.table), QStringLiteral("DocNo = ? AND IsCancel = 1"), {d.no}) == 1
                      : count(QString::fromLatin1(d.table), QStringLiteral("DocNo = ?"), {d.no}) == 0;
    };
    for (const Document& d : {documents[0], documents[1], documents[2]})
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(d.what) + (cancel ? " cancelled" : " deleted"));
            const QStringList before = standing(d.table, d.no);
            EXPECT_FALSE(removed(d, cancel)) << told();
            // A delete the form's own check refuses first says it its way.
            EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("SERIAL_MOVED_NOT_REMOVED")).arg(unit, secondSale))
                        || (!cancel && said.contains(ZQRes(QStringLiteral("CANNOT_DELETE_SERIALSTATUS")))))
                << "the unit and the document that moved it last are named: " << said.toStdString();
            EXPECT_EQ(standing(d.table, d.no), before) << told();
            ui().Clear();
            expectSound("after the refusal");
        }
    // From the last document back, each is cancelled in its turn.
    for (const Document& d : {documents[3], documents[2], documents[1], documents[0]}) {
        SCOPED_TRACE(std::string(d.what) + " cancelled in its turn");
        EXPECT_TRUE(removed(d, true)) << said.toStdString();
        ui().Clear();
        expectSound("after the cancel");
    }
    EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("CtrlNo = ?"), {unit}), 0) << "the purchase's unit is gone with it; " << told();
}

// Two pieces sold on credit and one given back on a credit note naming the
// invoice on its goods line: the invoice is neither cancelled nor deleted
// under the note, which says why. Before, both went through without a word:
// the note went on crediting the customer 1,070.00 for a sale no longer
// there, and the piece it took back stayed in stock beside the two the
// invoice no longer took out.
TEST_P(ClerksSoakWindows, AnInvoiceWhoseGoodsCameBackOnANoteIsNeitherCancelledNorDeleted)
{
    const QString item = QString::fromLatin1(ZQClerksSoak::kItem);
    openingStock(item, 100, 600);
    ASSERT_FALSE(HasFailure());
    CBILLFrmBilling* f = nullptr;
    const QString bill = typeSale(f, item, QStringLiteral("2"));
    ASSERT_NE(f, nullptr);
    save("ZQArInvoice", bill);
    close();
    QString note;
    ASSERT_NE(typeReturn(ZQClerksSoak::kItem, bill, QStringLiteral("1"), note), nullptr);
    save("ZQCreditNote", note);
    close();
    const QStringList before = standing("ZQArInvoice", bill);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "deleted");
        open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        find(bill);
        removeOnScreen(cancel);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QLatin1String(cancel ? "CANNOT_CANCEL_USE" : "CANNOT_DELETE_BILLSTATUS_REF")))) << told();
        EXPECT_EQ(standing("ZQArInvoice", bill), before) << told();
        ui().Clear();
        closeWindows();
    }
    EXPECT_NEAR(onHand(item), 99, 0.005) << "two out, one back; " << told();
    expectSound("after the refusals");
}

// A deposit paid to the supplier without his tax invoice, given back whole
// and in part on the supplier's credit note naming it: it charged no VAT and
// none comes back; the note has no tax number and keeps no VAT. Before, the
// note proposed the deposit with 7 % on top (214.00 for 200.00 left) and its
// save was refused as more than the balance; half of it typed (107.00) kept
// 7.00 of VAT on a note with no tax record.
TEST_P(ClerksSoakWindows, ASuppliersDepositWithoutItsTaxInvoiceComesBackOnTheCreditNoteWithNoVat)
{
    rng.seed(1);
    for (const int part : {0, 1}) {
        SCOPED_TRACE(part ? "in part" : "whole");
        supplierDeposit(0);
        const QString deposit = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQAPDeposit"));
        const double left = number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit});
        depositGivenBack(true, true, part);
        ASSERT_FALSE(HasFatalFailure());
        const QString note = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkRefund"));
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfTaxAmount FROM ZQStkRefund WHERE DocNo = ?"), {note}), 0, 0.005) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), part ? left - qFloor(left / 2) : 0,
                    0.005)
            << "what came back is off the deposit, no VAT on top; " << told();
        expectSound(part ? "after the part given back" : "after the whole given back");
    }
}

// A customer's deposit given back in part on a deposit credit note is marked
// given back: a second note typing it is refused, the window naming the note
// that gave it back, and what is left of it is still used on a sale. Before,
// the second note was told "the customer has no such invoice" of a deposit
// the clerk had just seen open.
TEST_P(ClerksSoakWindows, ADepositGivenBackInPartIsRefusedToASecondNoteThatIsToldWhichNoteGaveItBack)
{
    openingStock(QString::fromLatin1(ZQClerksSoak::kItem), 100, 600);
    ASSERT_FALSE(HasFailure());
    rng.seed(1);
    customerDeposit(nullptr, 1);
    const QString deposit = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQARDeposit"));
    depositGivenBack(false, false, 1);
    expectSound("after the part given back");
    depositGivenBack(false, false, 0);
    expectSound("after the second note refused");
    const double left = number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
    ASSERT_GT(left, 0) << told();
    invoiceUsingDeposit(false, nullptr, QStringLiteral("DocNo = '%1'").arg(deposit), true);
    EXPECT_LT(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), left) << told();
    expectSound("after the rest used on a sale");
}

// A deposit of dollars paid to the supplier, half given back on the
// supplier's credit note, the rest on a deposit return note, then the credit
// note deleted: each note takes its dollars off the deposit account at the
// deposit's rate, and what the deposit has left again is on the account at
// that rate. Before, the return note took its 10.00 dollars off the account
// as 10.00 baht (not 355.60), and once the credit note was deleted the
// account held 701.20 for a deposit of 10.00 dollars (355.60).
TEST_P(ClerksSoakWindows, ADollarDepositGivenBackOnTwoNotesComesOffItsAccountAtItsRate)
{
    rng.seed(1);
    supplierDeposit(2);
    const QString deposit = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQAPDeposit"));
    const double rate = number(QStringLiteral("SELECT ExchangeRate FROM ZQAPDeposit WHERE DocNo = ?"), {deposit});
    const double dollars = number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit});
    depositGivenBack(true, true, 1);
    const QString creditNote = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkRefund"));
    expectSound("after the credit note");
    depositGivenBack(true, false, 0);
    const QString returnNote = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkRefund WHERE DocNo <> ?"), {creditNote});
    expectSound("after the return note");
    for (const QString& note : {creditNote, returnNote})
        EXPECT_NEAR(-onAccount(note, "1170"), ZQRound(dollars / 2 * rate, 2), 0.005)
            << note.toStdString() << ": " << voucher(note).join(QStringLiteral(", ")).toStdString();
    deleteFound(CPOFrmRefund::kCommand, creditNote);
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {creditNote}), 0) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), dollars / 2, 0.005) << told();
    expectSound("after the credit note deleted");
}

// A sale further down the find list than its first page of 200 rows found
// by its number (Ctrl+F) and cancelled: the form shows that sale and the
// cancel takes it, not the first sale listed. In a long soak the returned
// cheque's receipt RE6912-0217 was looked for past the page, the first
// receipt RE6912-0001 confirmed in its place and cancelled, and its bill
// owed 1,605.00 again.
TEST_P(ClerksSoakWindows, ADocumentPastTheFindListsFirstPageIsTheOneFoundAndCancelled)
{
    const QString item = QString::fromLatin1(ZQClerksSoak::kItem);
    openingStock(item, 100, 600);
    ASSERT_FALSE(HasFailure());
    CBILLFrmBilling* f = nullptr;
    const QString first = typeSale(f, item, QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    save("ZQArInvoice", first);
    close();
    // Earlier sales of the day, numbered ahead of the one looked for.
    for (int i = 0; i < 205; ++i)
        exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, IsCancel, BillBalance, NetDebtAmount, TotalAmount)"
                            " VALUES (?, ?, 'C0001', 0, 0, 0, 0)"),
             {QStringLiteral("AA%1").arg(i, 4, 10, QLatin1Char('0')), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
    CBILLFrmBilling* g = nullptr;
    const QString last = typeSale(g, item, QStringLiteral("1"));
    ASSERT_NE(g, nullptr);
    save("ZQArInvoice", last);
    close();
    ASSERT_GT(count(QStringLiteral("ZQArInvoice")), 200);
    auto* shown = open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
    ASSERT_NE(shown, nullptr);
    find(last);
    EXPECT_EQ(shown->GetDlgItemText(CBILLFrmBilling::IDC_DOCNO).trimmed(), last) << told();
    closeWindows();
    cancelFound(CBILLFrmBilling::kCommand, last);
    EXPECT_EQ(amount("ZQArInvoice", "IsCancel", last), 1) << told();
    EXPECT_EQ(amount("ZQArInvoice", "IsCancel", first), 0) << "the first sale listed stays; " << told();
    exec(QStringLiteral("DELETE FROM ZQArInvoice WHERE DocNo LIKE 'AA%'"));
    expectSound("after the cancel");
}

ZQ_INSTANTIATE_DB_TEST(ClerksSoakWindows);
