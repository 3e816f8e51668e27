// Lines of the sales order taken from the customer's approved quotations. The
// clerk ticks quotations in the picker; the first one's terms come into the
// header and every open line is appended with what is left of it, marked with
// the quotation and line it came from, and the free goods the order's
// promotions give it below it. Nothing is written here: the order's save
// recounts the quotations from the order lines that take them.

#include "CBILLFrmSaleOrder.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

void CBILLFrmSaleOrder::ImportQuotations()
{
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString salesperson = listCode(IDC_SALECODE);
    if (customer.isEmpty()) {
        if (salesperson.isEmpty())
            refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        else
            ImportQuotationsBySalesperson(salesperson);
        return;
    }
    // Approved, open quotations of the customer, not expired, of the order's tax type, not on the order yet.
    QStringList c = openQuotationConditions();
    c << QStringLiteral("ZQQuotation.ArCode = %1").arg(ZQQuote(customer)) << QStringLiteral("ZQQuotation.TaxType = %1").arg(taxType())
      << QStringLiteral("(ZQQuotation.ExpireDate IS NULL OR ZQQuotation.ExpireDate = '' OR ZQQuotation.ExpireDate >= %1)")
             .arg(ZQQuote(storedDate(IDC_DOCDATE)));
    if (!salesperson.isEmpty())
        c << QStringLiteral("ZQQuotation.SaleCode = %1").arg(ZQQuote(salesperson));
    if (tellUnconfirmedQuotations(c, customer))
        return;
    CQRowset docs(DataSource());
    if (!pickQuotations(docs, c))
        return;
    EnableControl(IDC_ARCODE, false);
    applySourceLocks();
    takeQuotations(docs, QString(), true);
}

void CBILLFrmSaleOrder::ImportQuotationsBySalesperson(const QString& salesperson)
{
    // Every open quotation of the salesperson, whatever its customer, tax type or expiry.
    QStringList c = openQuotationConditions();
    c << QStringLiteral("ZQQuotation.SaleCode = %1").arg(ZQQuote(salesperson));
    m_grid->DeleteContents();
    CQRowset docs(DataSource());
    if (!pickQuotations(docs, c))
        return;
    applySourceLocks();
    // The first quotation's customer is the order's; the others give only lines of that customer.
    const QString customer = docs.GetFieldValue("ArCode").trimmed();
    SetDlgItemText(IDC_ARCODE, customer);
    OnCustomerChange();
    EnableControl(IDC_ARCODE, false);
    takeQuotations(docs, customer, false);
}

QStringList CBILLFrmSaleOrder::openQuotationConditions() const
{
    QStringList c = {QStringLiteral("ZQQuotation.BillStatus = 0"), QStringLiteral("ZQQuotation.AssertStatus = 1"),
                     QStringLiteral("ZQQuotation.IsConfirm = 1"), QStringLiteral("ZQQuotation.IsCancel = 0")};
    QStringList taken;
    for (const QString& q : sourceNumbers(kRefQuotation))
        taken << ZQQuote(q);
    if (!taken.isEmpty())
        c << QStringLiteral("ZQQuotation.DocNo NOT IN (%1)").arg(taken.join(QLatin1Char(',')));
    return c;
}

// Only confirmed quotations may be taken: where none of the customer's is,
// but some open one waits for its confirmation, the clerk is told so rather
// than shown an empty list.
bool CBILLFrmSaleOrder::tellUnconfirmedQuotations(const QStringList& conditions, const QString& customer)
{
    const auto count = [this](const QString& where, const QVariantList& params) {
        CQRowset rs(DataSource());
        return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQQuotation WHERE ") + where, params) && !rs.IsEOF()
                   ? rs.GetFieldValueInt(1)
                   : 0;
    };
    if (count(conditions.join(QStringLiteral(" AND ")), {}) > 0)
        return false;
    if (count(QStringLiteral("ArCode = ? AND COALESCE(BillStatus, 0) = 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsConfirm, 0) = 0"),
              {customer})
        == 0)
        return false;
    ZQUi().MessageBox(this, ZQRes("QUOTATION_NOT_CONFIRMED"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool CBILLFrmSaleOrder::pickQuotations(CQRowset& docs, const QStringList& conditions)
{
    CMyMultiSelect picker;
    picker.SetTable(QStringLiteral("ZQQuotation"), QStringLiteral("DocNo"));
    picker.SetSortBy(QStringLiteral("ZQQuotation.DocNo"));
    picker.SetExFilter(conditions.join(QStringLiteral(" AND ")));
    return picker.Browse(docs, QStringLiteral("QuotationTransConfig")) && docs.GetRecordCount() > 0;
}

void CBILLFrmSaleOrder::applySourceLocks()
{
    // Lines taken from quotations keep their prices, discounts and number as the company says.
    if (companyOption("SONoEditPrice") == 1) {
        m_grid->SetColStyle(ColPrice, GRID_NUMBER_LOCKED);
        m_grid->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
    }
    if (companyOption("SONoEditDiscount") == 1)
        m_grid->SetColStyle(ColDiscount, GRID_TEXT_LOCKED);
    if (companyOption("SONoAddnew") == 1) {
        m_grid->ModifyStyle(0, GRID_NO_APPEND);
        m_grid->SetColStyle(ColItem, GRID_TEXT_LOCKED);
    } else {
        m_grid->SetColStyle(ColItem, GRID_PICK);
    }
}

void CBILLFrmSaleOrder::takeQuotations(CQRowset& docs, const QString& customer, bool withSalesperson)
{
    CQDataSource& ds = DataSource();
    const int chosen = docs.GetRecordCount();
    const int firstTaken = m_grid->GetRecordCount();
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, chosen));
    progress.SetText(QStringLiteral("%d%% Complete"));
    bool first = true;
    for (bool more = chosen > 0; more; more = docs.FetchRow(), progress.StepIt()) {
        const QString docNo = docs.GetFieldValue("DocNo");
        if (first) {
            // The first quotation's terms.
            first = false;
            if (MyDescription.isEmpty())
                MyDescription = docs.GetFieldValue("MyDescription1");
            setNumber(IDC_EXCHANGE, docs.GetFieldValueDouble("ExchangeRate", 9), 9);
            for (const auto& [id, column] : {std::pair{int(IDC_CURRENCY), "CurrencyCode"}, std::pair{int(IDC_SALECODE), "SaleCode"},
                                             std::pair{int(IDC_DEPART), "DepartCode"}, std::pair{int(IDC_CONTACT), "ContactCode"}})
                if (auto* e = GetDlgItemT<CBMergeEdit>(id); e && !docs.GetFieldValue(column).isEmpty()
                                                            && (withSalesperson || id != IDC_SALECODE))
                    e->SetComboData(docs.GetFieldValue(column));
            SetDlgItemText(IDC_CREDITDAY, QString::number(docs.GetFieldValueInt("CreditDay")));
            if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); d && !docs.GetFieldValue("DueDate").isEmpty())
                d->SetDate(docs.GetFieldValue("DueDate"));
            DiscountWord = docs.GetFieldValue("DiscountWord").trimmed();
            // The goods taken from each quotation bear that quotation's
            // discount, an amount by their share (RecomputeTotals).
            SourceDiscounts.Start(DiscountWord);
            ProjectCode = docs.GetFieldValue("ProjectCode");
            AllocateCode = docs.GetFieldValue("AllocateCode");
        }
        CQRowset l(ds);
        const QString open = QStringLiteral("SELECT * FROM ZQQuotationSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                            " AND (RemainQty > 0 OR ItemCode = '.')");
        if (customer.isEmpty() ? l.Open(open + QStringLiteral(" ORDER BY LineNumber"), {docNo})
                               : l.Open(open + QStringLiteral(" AND ArCode = ? ORDER BY RowOrder"), {docNo, customer}))
            appendSourceLines(l, docNo, kRefQuotation);
    }
    // A quotation gives no free goods: the order's promotions give the lines
    // taken theirs as they give a line typed, below each paid line (the last
    // first, so that each free line lands under its own).
    for (int row = m_grid->GetRecordCount() - 1; row >= firstTaken; --row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (!item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 7)
            ApplyFreeGoods(item, row);
    }
    m_grid->Redraw();
    m_grid->Select(ColItem, 0);
    RecomputeTotals();
}

void CBILLFrmSaleOrder::ImportReservations()
{
    CQDataSource& ds = DataSource();
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    if (customer.isEmpty()) {
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return;
    }
    // The customer's open reservations of the order's tax type, not held for credit, not on the order yet.
    QStringList c = {QStringLiteral("ZQSaleOrder.SOStatus = 1"), QStringLiteral("ZQSaleOrder.ArCode = %1").arg(ZQQuote(customer)),
                     QStringLiteral("COALESCE(ZQSaleOrder.BillStatus, 0) = 0"), QStringLiteral("COALESCE(ZQSaleOrder.IsCancel, 0) = 0"),
                     QStringLiteral("COALESCE(ZQSaleOrder.HoldingStatus, 0) <> 1"),
                     QStringLiteral("ZQSaleOrder.TaxType = %1").arg(taxType())};
    QStringList taken;
    for (const QString& q : sourceNumbers(kRefReservation))
        taken << ZQQuote(q);
    if (m_number && !m_number->GetData().trimmed().isEmpty())
        taken << ZQQuote(m_number->GetData().trimmed());
    if (!taken.isEmpty())
        c << QStringLiteral("ZQSaleOrder.DocNo NOT IN (%1)").arg(taken.join(QLatin1Char(',')));
    CMyMultiSelect picker;
    picker.SetTable(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"));
    picker.SetSortBy(QStringLiteral("ZQSaleOrder.DocNo"));
    picker.SetExFilter(c.join(QStringLiteral(" AND ")));
    CQRowset docs(ds);
    if (!picker.Browse(docs, QStringLiteral("SaleReserveConfig")))
        return;
    EnableControl(IDC_ARCODE, false);
    for (bool more = docs.GetRecordCount() > 0; more; more = docs.FetchRow()) {
        const QString docNo = docs.GetFieldValue("DocNo");
        CQRowset l(ds);
        if (l.Open(QStringLiteral("SELECT * FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                  " AND (RemainQty > 0 OR ItemCode = '.') ORDER BY LineNumber"),
                   {docNo}))
            appendSourceLines(l, docNo, kRefReservation);
    }
    m_grid->Redraw();
    m_grid->Select(ColItem, 0);
    RecomputeTotals();
}

void CBILLFrmSaleOrder::appendSourceLines(CQRowset& l, const QString& docNo, int refType)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int qd = app.QtyPoint, pd = app.PricePoint, ad = app.AmountPoint;
    m_entering = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int row = m_grid->GetRecordCount();
        const QString item = l.GetFieldValue("ItemCode");
        const QString word = l.GetFieldValue("DiscountWord").trimmed() == QLatin1String("0") ? QString()
                                                                                            : l.GetFieldValue("DiscountWord").trimmed();
        const double qty = l.GetFieldValueDouble("Qty", qd), price = l.GetFieldValueDouble("Price", pd),
                     left = l.GetFieldValueDouble("RemainQty", qd);
        double amount = l.GetFieldValueDouble("Amount", ad);
        // Part of the line was taken already: the amount of what is left.
        if (!ZQMoneyEqual(left, qty, qd)) {
            amount = ZQRound(left * price, ad);
            double d = 0;
            XDiscount(amount, d, word, ad);
        }
        QString name = l.GetFieldValue("ItemName");
        if (item == QLatin1String(".") && !l.GetFieldValue("MyDescription").isEmpty())
            name = l.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        const bool fixed = app.StockLocationMode == 1;
        auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
        const QString cells[] = {item, name, fixed ? QString() : l.GetFieldValue("WHCode"),
                                 fixed ? QString() : l.GetFieldValue("ShelfCode"), l.GetFieldValue("UnitCode"),
                                 money(left, qd), money(price, pd), word, money(amount, ad),
                                 QString::number(l.GetFieldValueInt("IsConditionSend"))};
        for (int col = 0; col < int(std::size(cells)); ++col)
            m_grid->SetData(cells[col], col, row);
        const struct {
            int shadow;
            const char* column;
        } copies[] = {{ShItemType, "ItemType"},         {ShDesc, "MyDescription"},      {ShProject, "ProjectCode"},
                      {ShAllocate, "AllocateCode"},     {ShOppQty, "OppositeQty"},      {ShOppUnit, "OppositeUnit"},
                      {ShExceptTax, "ExceptTax"},       {ShBarCode, "BarCode"},         {ShCategory, "CategoryCode"},
                      {ShGroup, "GroupCode"},           {ShBrand, "BrandCode"},         {ShTypeCode, "TypeCode"},
                      {ShFormat, "FormatCode"},         {ShNetAmount, "NetAmount"},     {ShHomeAmount, "HomeAmount"},
                      {ShDepart, "DepartCode"},         {ShCurrency, "CurrencyCode"},   {ShSaleCode, "SaleCode"},
                      {ShDiscountAmount, "DiscountAmount"}, {ShTransport, "TransportAmount"}, {ShColor, "ColorCode"},
                      {ShSize, "SizeCode"},             {ShStyle, "StyleCode"},         {ShItemSet, "ItemSetCode"},
                      {ShOldUnit, "UnitCode"},          {ShOldItem, "ItemCode"},        {ShRefLineNumber, "LineNumber"}};
        for (const auto& cp : copies)
            m_grid->SetShadowData(l.GetFieldValue(cp.column), cp.shadow, row);
        m_grid->SetShadowData(MoneyType(l.GetFieldValueDouble("ExchangeRate", 9), 9), ShExchange, row);
        // Where the line came from: the save recounts the quotation or reservation by this mark.
        m_grid->SetShadowData(docNo, ShRefDocNo, row);
        m_grid->SetShadowData(QString::number(refType), ShRefType, row);
        if (item != QLatin1String(".")) {
            m_grid->SetShadowData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockProcess"), item),
                                  ShStockProcess, row);
            m_grid->SetShadowData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockQty"), item),
                                  ShQtyBalance, row);
            double r1 = 1, r2 = 1;
            GetPackingOrTaxRate(ds, item, l.GetFieldValue("UnitCode"), 1, QString(), r1, r2);
            m_grid->SetShadowData(MoneyType(r1 > 0 ? r1 : 1.0, ad), ShPacking1, row);
            m_grid->SetShadowData(MoneyType(r2 > 0 ? r2 : 1.0, ad), ShPacking2, row);
        }
        m_grid->AppendRow();
    }
    m_entering = false;
}
