// Lines of the sales invoice taken from earlier documents: open sales orders
// and reservations, dispatch orders and quotations of the customer (or of a
// salesperson). The user ticks documents in the picker; the first one's header
// details come into the invoice header, and every open line of every chosen
// document is appended to the grid with its open quantity, marked with the
// document and line it came from. Nothing is written here: the save recounts
// the sources' open quantities from the invoice lines that take them.

#include "CBILLFrmBilling.h"
#include "ZQSql.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSaleLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

// The code chosen in a list field (its text when the list holds no such code).
QString fieldCode(const ZQControlHost& host, int id)
{
    // A form without this list field gives an empty code, which the import entry points take as no
    // salesperson chosen. The code is trimmed before it is tested, so one made of blanks also
    // falls back to the text shown in the field.
    auto* e = host.GetDlgItemT<CBMergeEdit>(id);
    if (!e)
        return QString();
    const QString code = e->GetComboData().trimmed();
    return code.isEmpty() ? ZQCodePart(e->GetData()).trimmed() : code;
}

// The delivery orders of a sales order still waiting for their invoice, each
// with the quantity it holds ("DO-0001 4.00, DO-0002 3.00"). The order's own
// remainder still counts what they hold: an invoice taking the order whole
// leaves them with nothing to invoice.
QString openDeliveries(CQDataSource& ds, const QString& order, int qd)
{
    // The quantities are summed per delivery order, so one with two open lines of 1 and 3 shows
    // once with 4. A header whose IsCancel is null counts as not cancelled. A query that fails
    // gives the same empty text as an order with nothing held, and runImport then says nothing
    // about it.
    CQRowset r(ds);
    if (!r.Open(QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) AS Qty FROM ZQDeliveryOrderSub s"
                               " JOIN ZQDeliveryOrder h ON h.DocNo = s.DocNo"
                               " WHERE s.SORefNo = ? AND s.IsCancel = 0 AND s.TransState = 0 AND s.RemainQty > 0"
                               " AND COALESCE(h.IsCancel, 0) = 0 GROUP BY s.DocNo ORDER BY s.DocNo"),
                {order}))
        return QString();
    QStringList held;
    for (; !r.IsEOF(); r.FetchRow())
        held << r.GetFieldValue("DocNo").trimmed() + QLatin1Char(' ')
                    + XMoneyFormat(r.GetFieldValueDouble("Qty", qd), QString(), QString(), qd);
    return held.join(QStringLiteral(", "));
}

// The lines of a delivery order that take more than their sales order has
// left to invoice ("SO6912-0001 line 0: 0.00 left for 4.00"): the order was
// invoiced beyond its open delivery orders, so that the delivery's own
// invoice would be refused.
QString deliveryBeyondItsOrder(CQDataSource& ds, const QString& delivery, int qd)
{
    // Compares each open delivery line with the order line it points to through SORefNo and
    // RefLineNumber. The join is an inner one, so a delivery line without a matching live order
    // line is not reported. The tiny margin keeps rounding from counting as a shortage: 4 left for
    // 4 taken passes, 0 left for 4 taken is listed.
    CQRowset r(ds);
    if (!r.Open(QStringLiteral("SELECT s.SORefNo, s.RefLineNumber, COALESCE(o.RemainQty, 0) AS OrderLeft, s.RemainQty AS Taken"
                               " FROM ZQDeliveryOrderSub s JOIN ZQSaleOrderSub o ON o.DocNo = s.SORefNo AND o.LineNumber = s.RefLineNumber"
                               " AND o.TransState = 0 AND COALESCE(o.IsCancel, 0) = 0"
                               " WHERE s.DocNo = ? AND s.IsCancel = 0 AND s.TransState = 0 AND s.RemainQty > 0"
                               " AND COALESCE(o.RemainQty, 0) < s.RemainQty - 0.0000001 ORDER BY s.LineNumber"),
                {delivery}))
        return QString();
    // The text resource is filled in this order: sales order, its line number, quantity left,
    // quantity taken.
    QStringList lines;
    for (; !r.IsEOF(); r.FetchRow())
        lines << ZQRes(QStringLiteral("DELIVERY_ORDER_LINE_LEFT"))
                     .arg(r.GetFieldValue("SORefNo").trimmed())
                     .arg(r.GetFieldValueInt("RefLineNumber"))
                     .arg(MoneyType(r.GetFieldValueDouble("OrderLeft", qd), qd), MoneyType(r.GetFieldValueDouble("Taken", qd), qd));
    return lines.join(QStringLiteral(", "));
}

} // namespace

// What differs between the sources of an import.
struct CBILLFrmBilling::ImportSource {
    // The kind picks the filter in importCondition, the header details in takeImportHeader and the
    // line columns in appendImportLines, so a new kind needs a branch in each of them.
    enum Kind { SaleOrder, SaleOrderBySalesperson, DeliveryOrder, Quotation, GoodsReceipt };
    Kind kind;
    const char* header;     // the source's header table
    const char* lines;      // its line table
    const char* configKey;  // the picker's configuration
    // Zero means no mark: appendImportLines writes ShRefType only for a value above zero, and
    // goods receipts pass 0.
    int refType;            // the mark of a line taken from it
    // When false, the amount stored on the source line stands while its whole quantity is open. It
    // is a starting value only: the stock check in appendImportLines can switch it either way for
    // a single line.
    bool freshAmount;       // the amount computed afresh from the open quantity
};

// The customer decides the route. With one, the salesperson merely narrows the orders offered;
// without one, the salesperson's orders are offered across customers; with neither, the import is
// refused at the customer field.
void CBILLFrmBilling::ImportSaleOrders()
{
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString salesperson = fieldCode(*this, IDC_SALECODE);
    if (customer.isEmpty()) {
        if (!salesperson.isEmpty()) {
            ImportSaleOrdersBySalesperson(salesperson);
            return;
        }
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return;
    }
    runImport({ImportSource::SaleOrder, "ZQSaleOrder", "ZQSaleOrderSub", "SaleOrderConfig", 1, true}, salesperson);
}

// ImportSaleOrders comes here when no customer is entered but a salesperson is. As the grid is
// emptied first, importCondition finds no documents already taken and the imported lines start at
// row 0.
void CBILLFrmBilling::ImportSaleOrdersBySalesperson(const QString& salesperson)
{
    // The orders of a salesperson replace every line typed before.
    m_grid->DeleteContents();
    m_grid->Redraw();
    runImport({ImportSource::SaleOrderBySalesperson, "ZQSaleOrder", "ZQSaleOrderSub", "SaleOrderConfig", 1, false},
              salesperson);
}

// The customer is required because the filter compares ArCode with it; the salesperson may be
// empty and then adds no condition. Mark 4 and the amounts computed afresh are what set these
// lines apart from those of a sales order.
void CBILLFrmBilling::ImportDeliveryOrders()
{
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return;
    }
    runImport({ImportSource::DeliveryOrder, "ZQDeliveryOrder", "ZQDeliveryOrderSub", "DeliveryOrderConfig", 4, true},
              fieldCode(*this, IDC_SALECODE));
}

// Quoted amounts are kept as they stand while a line is wholly open, hence the false for a fresh
// amount. A line partly taken before is still recalculated in appendImportLines.
void CBILLFrmBilling::ImportQuotations()
{
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return;
    }
    runImport({ImportSource::Quotation, "ZQQuotation", "ZQQuotationSub", "QuotationTransConfig", 2, false},
              fieldCode(*this, IDC_SALECODE));
}

// No customer is asked for beforehand: takeImportHeader fills it from the first receipt. The empty
// salesperson has no effect, since the filter for receipts returns before the salesperson is
// looked at.
void CBILLFrmBilling::ImportGoodsReceipts()
{
    runImport({ImportSource::GoodsReceipt, "ZQAPInvoice", "ZQAPInvoiceSub", "GoodsReceiveConfig", 0, false}, QString());
}

// Builds the picker's filter as plain text joined with AND. There are no bound parameters here, so
// the customer, the salesperson and the document numbers have to go through ZQQuote before they
// become part of it.
QString CBILLFrmBilling::importCondition(const ImportSource& src, const QString& salesperson) const
{
    // Column names carry the header table's name as prefix, so they stay unambiguous if the picker
    // joins other tables.
    const QString h = QString::fromLatin1(src.header) + QLatin1Char('.');
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const int sale = saleType(), tax = taxType();
    // The documents already in the grid are not offered again.
    QStringList taken;
    // Lines from a delivery order carry both numbers, the delivery's in ShDORefNo and its sales
    // order's in ShSORefNo. A sales order therefore also drops out of the offer when one of its
    // deliveries is in the grid already.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no =
            m_grid->GetShadowData(src.kind == ImportSource::DeliveryOrder ? ShDORefNo : ShSORefNo, row).trimmed();
        // Several lines usually share one source, so a number is added once: two lines of SO-1 and
        // one of SO-2 give 'SO-1','SO-2'. Typed lines without a source number are passed over.
        if (!no.isEmpty() && !taken.contains(ZQQuote(no)))
            taken << ZQQuote(no);
    }
    QStringList c;
    switch (src.kind) {
    case ImportSource::SaleOrder:
        // The brackets round the OR conditions are needed because AND binds tighter in SQL;
        // without them the null branch would let in orders of other customers. A null BillType
        // matches either kind of sale, and a null DeliveryStatus counts as 0.
        c << h + QStringLiteral("HoldingStatus = 0") << h + QStringLiteral("BillStatus = 0") << h + QStringLiteral("IsCancel = 0")
          << h + QStringLiteral("ArCode = ") + ZQQuote(customer) << h + QStringLiteral("TaxType = %1").arg(tax)
          << QStringLiteral("(%1BillType = %2 OR %1BillType IS NULL)").arg(h).arg(sale)
          << QStringLiteral("(%1DeliveryStatus = 0 OR %1DeliveryStatus IS NULL)").arg(h);
        break;
    case ImportSource::SaleOrderBySalesperson:
        // Neither the customer nor the kind of sale is compared here. What ties the orders to the
        // clerk's choice is the SaleCode condition added after the switch, so this kind must be
        // run with a salesperson.
        c << h + QStringLiteral("HoldingStatus = 0") << h + QStringLiteral("BillStatus = 0") << h + QStringLiteral("IsCancel = 0")
          << h + QStringLiteral("TaxType = %1").arg(tax);
        break;
    case ImportSource::DeliveryOrder:
        c << h + QStringLiteral("BillStatus = 0") << h + QStringLiteral("IsCancel = 0")
          << h + QStringLiteral("ArCode = ") + ZQQuote(customer) << h + QStringLiteral("TaxType = %1").arg(tax)
          << QStringLiteral("(%1BillType = %2 OR %1BillType IS NULL)").arg(h).arg(sale);
        break;
    case ImportSource::GoodsReceipt:
        // Receipts holding goods received for a customer.
        c << h + QStringLiteral("GRIRBillStatus = 1") << h + QStringLiteral("IsCompleteSave = 1") << h + QStringLiteral("IsCancel = 0")
          << h + QStringLiteral("DocNo IN (SELECT DocNo FROM ZQAPInvoiceSub WHERE StatusReceive IN (4, 5) AND TransState = 0"
                                " AND IsCancel = 0)");
        if (!taken.isEmpty())
            c << h + QStringLiteral("DocNo NOT IN (%1)").arg(taken.join(QLatin1Char(',')));
        // Receipts leave here with their own complete set of conditions, so the salesperson and
        // completeness tests below do not apply to them.
        return c.join(QStringLiteral(" AND "));
    case ImportSource::Quotation:
        c << h + QStringLiteral("ArCode = ") + ZQQuote(customer) << h + QStringLiteral("BillStatus = 0")
          << h + QStringLiteral("AssertStatus = 1") << h + QStringLiteral("IsCancel = 0") << h + QStringLiteral("IsConfirm = 1")
          << h + QStringLiteral("TaxType = %1").arg(tax);
        break;
    }
    // For quotations, delivery orders and a customer's sales orders this narrows the offer
    // further; an empty salesperson leaves it as wide as the customer.
    if (!salesperson.isEmpty())
        c << h + QStringLiteral("SaleCode = ") + ZQQuote(salesperson);
    if (!taken.isEmpty())
        c << h + QStringLiteral("DocNo NOT IN (%1)").arg(taken.join(QLatin1Char(',')));
    if (src.kind != ImportSource::Quotation && salesperson.isEmpty() && taken.isEmpty())
        c << h + QStringLiteral("IsCompleteSave = 1");
    return c.join(QStringLiteral(" AND "));
}

// The common path of the imports: offer the documents, take the header from the first one chosen,
// append the lines of each, then warn once about deliveries. If the picker is cancelled, that part
// is skipped, but the grid is still redrawn and the totals worked out again.
void CBILLFrmBilling::runImport(const ImportSource& src, const QString& salesperson)
{
    CQDataSource& ds = DataSource();
    CMyMultiSelect picker;
    picker.SetTable(QString::fromLatin1(src.header), QStringLiteral("DocNo"));
    picker.SetSortBy(QString::fromLatin1(src.header) + QStringLiteral(".DocNo"));
    picker.SetExFilter(importCondition(src, salesperson));
    CQRowset docs(ds);
    if (picker.Browse(docs, QString::fromLatin1(src.configKey))) {
        // The customer stays as the documents have it until the form is cleared.
        EnableControl(IDC_ARCODE, false);
        // Done before any line is appended, so the company's restrictions are in place when the
        // clerk gets the grid back.
        lockSourceLines();
        const int chosen = docs.GetRecordCount();
        // The step count is held at 1 or more, so an empty choice does not give the progress bar a
        // range of zero.
        CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, chosen));
        progress.SetText(QStringLiteral("%d%% Complete"));
        bool first = true;
        const bool order = src.kind == ImportSource::SaleOrder || src.kind == ImportSource::SaleOrderBySalesperson;
        QStringList delivering;
        // The rowset already stands on the first chosen document, so the loop handles that one
        // before it fetches the next; fetching first would skip it.
        for (bool more = chosen > 0; more; more = docs.FetchRow()) {
            // The header has to come before the first lines: appendImportLines reads the exchange
            // rate back from the form, and for a salesperson's orders the customer too. Later
            // documents add lines but leave the header as it is.
            if (first)
                takeImportHeader(src, docs);
            first = false;
            appendImportLines(src, docs);
            const QString no = docs.GetFieldValue("DocNo").trimmed();
            // The two checks look from opposite ends: an order is searched for deliveries still
            // holding its goods, a delivery for order lines with too little left. The findings are
            // collected, so several documents lead to one message.
            if (order) {
                const QString held = openDeliveries(ds, no, ZQApp().QtyPoint);
                if (!held.isEmpty())
                    delivering << ZQRes(QStringLiteral("SALEORDER_OPEN_DELIVERY")).arg(no, held);
            } else if (src.kind == ImportSource::DeliveryOrder) {
                const QString beyond = deliveryBeyondItsOrder(ds, no, ZQApp().QtyPoint);
                if (!beyond.isEmpty())
                    delivering << ZQRes(QStringLiteral("DELIVERY_ORDER_INVOICED_ON_ORDER")).arg(no, beyond);
            }
            progress.StepIt();
        }
        // Goods on their way under a delivery order are still in the order's
        // remainder: the clerk is told before saving, not when the delivery's
        // own invoice is refused; and a delivery whose order was invoiced
        // beyond it is told to be cancelled, its goods invoiced already.
        if (!delivering.isEmpty())
            ZQUi().MessageBox(this, delivering.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    }
    m_grid->Redraw();
    // Lines from delivery orders skip both steps below, and goods receipts skip the back-date
    // check but still get their paired goods. The loop reads the record count again on each pass,
    // so rows added while it runs are visited as well.
    if (src.kind != ImportSource::DeliveryOrder) {
        if (src.kind != ImportSource::GoodsReceipt)
            CheckStockBackDate();
        // The goods paired with the items taken, not on the invoice yet.
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            AppendPairedGoods(m_grid->GetData(ColItem, row).trimmed());
    }
    m_grid->Select(ColItem, 0);
    // Comes last because the totals depend on the appended lines and on the discount word and
    // source discounts set by takeImportHeader.
    RecalcBillTotals();
}

// Each option is tested for the value 1. For price, amount and discount there is no opposite
// branch, so with the option off those columns keep whatever style they had.
void CBILLFrmBilling::lockSourceLines()
{
    // What the company does not let a clerk change on lines taken from orders.
    if (companyOption("BILLNoEditPrice") == 1) {
        m_grid->SetColStyle(ColPrice, GRID_NUMBER_LOCKED);
        m_grid->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
    }
    if (companyOption("BILLNoEditDiscount") == 1)
        m_grid->SetColStyle(ColDiscount, GRID_TEXT_LOCKED);
    if (companyOption("BILLNoAddnew") == 1) {
        // The zero removes no style and the second value adds one. Locking the item column as well
        // stops an existing line from being turned into another item, which barring new rows alone
        // would not prevent.
        m_grid->ModifyStyle(0, GRID_NO_APPEND);
        m_grid->SetColStyle(ColItem, GRID_TEXT_LOCKED);
    } else {
        m_grid->SetColStyle(ColItem, GRID_PICK);
    }
}

// Expects the rowset to stand on the first chosen document. Some details overwrite what the form
// holds, others fill it only when the source has a value or the form has none; the difference
// matters when the clerk typed something before importing.
void CBILLFrmBilling::takeImportHeader(const ImportSource& src, CQRowset& doc)
{
    CZQSWinApp& app = ZQApp();
    // An empty code in the document is ignored, so it does not wipe out a code already chosen in
    // the form.
    auto set = [&](int id, const QString& code) {
        if (auto* e = GetDlgItemT<CBMergeEdit>(id); e && !code.isEmpty())
            e->SetComboData(code);
    };
    // The salesperson's orders may belong to several customers, and the first order's customer
    // becomes the invoice's. appendImportLines then reads this field to filter the lines, so
    // orders of other customers contribute none.
    if (src.kind == ImportSource::SaleOrderBySalesperson) {
        SetDlgItemText(IDC_ARCODE, doc.GetFieldValue("ArCode"));
        EnableControl(IDC_ARCODE, false);
    }
    if (src.kind == ImportSource::GoodsReceipt) {
        // The customer the goods were received for, and the name on the card.
        const QString customer = doc.GetFieldValue("OwnerTransport");
        SetDlgItemText(IDC_ARCODE, customer);
        SetDlgItemText(IDC_ARNAME, GetArName(customer));
    }
    // The customer's reference is replaced even by an empty one, whereas the description just
    // below is taken only when the invoice has none yet. Quotations and goods receipts leave the
    // reference alone.
    if (src.kind == ImportSource::SaleOrder || src.kind == ImportSource::SaleOrderBySalesperson)
        HeaderOther.RefDocNo = doc.GetFieldValue("RefDocNo");
    else if (src.kind == ImportSource::DeliveryOrder)
        HeaderOther.RefDocNo = doc.GetFieldValue("PORefNo");
    if (HeaderOther.MyDescription.isEmpty())
        HeaderOther.MyDescription =
            doc.GetFieldValue(src.kind == ImportSource::Quotation ? "MyDescription1" : "MyDescription");
    // The column is looked up first because not every source has to carry a currency. A rate of
    // zero or below leaves the rate in the form, which appendImportLines uses for the home
    // amounts.
    if (doc.FieldIndex("CurrencyCode") > 0) {
        set(IDC_CURRENCY, doc.GetFieldValue("CurrencyCode"));
        const double rate = doc.GetFieldValueDouble("ExchangeRate", 9);
        if (rate > 0)
            SetDlgItemText(IDC_EXCHANGE, MoneyType(rate, 9));
    }
    set(IDC_DEPART, doc.GetFieldValue("DepartCode"));
    // A delivery order leaves the invoice's project and allocation as they were; the other sources
    // overwrite them, with empty values too.
    if (src.kind != ImportSource::DeliveryOrder) {
        HeaderOther.ProjectCode = doc.GetFieldValue("ProjectCode");
        HeaderOther.AllocateCode = doc.GetFieldValue("AllocateCode");
    }
    if (src.kind == ImportSource::SaleOrder || src.kind == ImportSource::DeliveryOrder) {
        HeaderOther.DeliveryAddr = doc.GetFieldValue("DeliveryAddr");
        HeaderOther.TimeTransport = doc.GetFieldValue("TimeTransport");
    }
    // In a salesperson's import the field already holds the code the orders were picked by, so it
    // is not set again.
    if (src.kind != ImportSource::SaleOrderBySalesperson && src.kind != ImportSource::GoodsReceipt)
        set(IDC_SALECODE, doc.GetFieldValue("SaleCode"));
    set(IDC_CONTACT, doc.GetFieldValue("ContactCode"));
    if (doc.FieldIndex("DiscountWord") > 0) {
        QString word = doc.GetFieldValue("DiscountWord").trimmed();
        const double amount = doc.GetFieldValueDouble("DiscountAmount", app.AmountPoint);
        if (src.kind != ImportSource::SaleOrderBySalesperson && src.kind != ImportSource::GoodsReceipt) {
            // A discount stored as an amount without a word is turned into one. The thousands
            // separators are taken out so that it reads as a single number: 1,250.00 becomes
            // 1250.00.
            if (amount > 0 && word.isEmpty())
                word = MoneyType(amount, app.AmountPoint).remove(QLatin1Char(','));
            setNumber(IDC_DISCOUNT, amount);
        }
        // Set for a salesperson's orders and for receipts as well, although for those the discount
        // amount is not put into the form.
        DiscountWord = word;
        // The goods taken from each source bear that source's discount
        // (RecalcBillTotals), for as long as the clerk keeps the word.
        if (src.kind != ImportSource::GoodsReceipt)
            SourceDiscounts.Start(DiscountWord);
        else
            SourceDiscounts.Stop();
    }
    if (src.kind != ImportSource::DeliveryOrder) {
        // Credit days of zero and an empty due date leave the form's own values standing.
        if (doc.GetFieldValueDouble("CreditDay") > 0)
            SetDlgItemText(IDC_DELIVERYDAY, QString::number(doc.GetFieldValueInt("CreditDay")));
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DELIVERYDATE); d && !doc.GetFieldValue("DueDate").isEmpty())
            d->SetDate(doc.GetFieldValue("DueDate"));
    }
}

// Appends the open lines of the document the rowset stands on. For each line it settles the
// amounts from what is open, then the quantity against the stock where that applies, and writes
// the visible cells and the shadow data last. It relies on the form's header being filled already.
void CBILLFrmBilling::appendImportLines(const ImportSource& src, CQRowset& doc)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int qd = app.QtyPoint, pd = app.PricePoint, ad = app.AmountPoint;
    const QString docNo = doc.GetFieldValue("DocNo");
    // Reserved goods (SOStatus 1) of an order are checked against the stock they take.
    const int soStatus = doc.FieldIndex("SOStatus") > 0 ? doc.GetFieldValueInt("SOStatus") : 0;
    // Of the five kinds, delivery orders and goods receipts are never checked against the stock
    // here.
    const bool stockChecked = app.ItemWarehouseRestriction == 2
                              && (src.kind == ImportSource::SaleOrder || src.kind == ImportSource::SaleOrderBySalesperson
                                  || src.kind == ImportSource::Quotation);
    const bool perUnitDiscount = companyOption("DISCOUNTMETHOD") == 1;
    const double orderRate = doc.GetFieldValueDouble("TaxRate", ad);
    const int orderTaxType = doc.GetFieldValueInt("TaxType");
    // Read from the form and not from the document, so lines from several documents are converted
    // at the one rate of this invoice.
    const double exchange = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    // The order's IsConfirm goes to ShHolding further down. An empty text means nothing to pass
    // on; delivery lines get a fixed 0 instead.
    const QString holding = src.kind == ImportSource::Quotation || src.kind == ImportSource::DeliveryOrder
                                    || src.kind == ImportSource::GoodsReceipt
                                ? QString()
                                : QString::number(doc.GetFieldValueInt("IsConfirm"));
    // Only the table name is put into the text; the document number is bound. Lines whose item is
    // "." are let through for orders and deliveries whatever their remainder, since they carry
    // text and would otherwise be lost.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0").arg(QString::fromLatin1(src.lines));
    QVariantList params{docNo};
    if (src.kind == ImportSource::Quotation)
        sql += QStringLiteral(" AND RemainQty > 0 ORDER BY LineNumber");
    else if (src.kind == ImportSource::GoodsReceipt)
        sql += QStringLiteral(" AND GRRemainQty > 0 AND StatusReceive IN (4, 5) ORDER BY RowOrder");
    else if (src.kind != ImportSource::SaleOrderBySalesperson)
        sql += QStringLiteral(" AND (RemainQty > 0 OR ItemCode = '.') ORDER BY LineNumber");
    else {
        // The lines of the first order's customer only, in the order they were keyed.
        sql += QStringLiteral(" AND (RemainQty > 0 OR ItemCode = '.') AND ArCode = ? ORDER BY RowOrder");
        // The placeholders are filled by position, so the customer has to follow the document
        // number.
        params << GetDlgItemText(IDC_ARCODE).trimmed();
    }
    CQRowset l(ds);
    if (!l.Open(sql, params))
        return;
    // Raised only once the query has opened, so the early return above cannot leave it set. It
    // stays up while the code writes to the grid, except during the stock question.
    m_entering = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        // The record count is the index just past the last line. The cells are written there
        // first, and AppendRow at the end of the pass makes the row count.
        const int row = m_grid->GetRecordCount();
        const QString item = l.GetFieldValue("ItemCode");
        const double q = l.GetFieldValueDouble("Qty", qd), p = l.GetFieldValueDouble("Price", pd);
        const double r = l.GetFieldValueDouble(src.kind == ImportSource::GoodsReceipt ? "GRRemainQty" : "RemainQty", qd);
        const QString word = l.GetFieldValue("DiscountWord").trimmed();
        // The line's net and home amounts: its own, unless part of it was taken already.
        double net = l.GetFieldValueDouble("NetAmount", ad), homeAmount = net;
        double amount = l.GetFieldValueDouble("Amount", ad), discount = l.GetFieldValueDouble("DiscountAmount", ad);
        // With 4 of 10 open at 100.00 and no discount, the amount becomes 400.00. With tax type 1
        // and a rate of 7 the tax is inside the price, so the net is 400 - 400 * 7 / 107 = 373.83.
        // A line wholly open keeps its stored figures and so any amount agreed by hand.
        if (!ZQMoneyEqual(r, q, qd)) {
            amount = ZQRound(r * p, ad);
            double d = 0;
            XDiscount(amount, d, word, ad);
            net = amount;
            if (orderTaxType == 1)
                net = ZQRound(amount - amount * orderRate / (100 + orderRate), ad);
            homeAmount = net;
        }
        // A net of 100.00 at a rate of 35.5 gives 3550.00. Without multiple currencies, or without
        // a rate, the home amount stays equal to the net.
        if (app.IsMultiCurrency == 1 && exchange > 0)
            homeAmount = ZQRound(net * exchange, ad);
        // The quantity taken: what is open, or what the stock covers of reserved goods.
        double qty = r;
        bool fresh = src.freshAmount, emptied = false;
        const QString ownType = l.FieldIndex("ItemType") > 0 ? l.GetFieldValue("ItemType").trimmed() : QString();
        // A salesperson's orders use the type stored on the line; the other sources look it up on
        // the item's card. The skip test below follows the same split: type 7 is exempt from the
        // stock check only in the second case.
        const QString lineType = src.kind == ImportSource::SaleOrderBySalesperson
                                     ? ownType
                                     : OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                         QStringLiteral("StockType"), item);
        const bool skipType = src.kind == ImportSource::SaleOrderBySalesperson
                                  ? lineType == QLatin1String("1")
                                  : lineType == QLatin1String("1") || lineType == QLatin1String("7");
        if (stockChecked && !skipType && item != QLatin1String(".")) {
            double available = 0;
            // Asked for the whole open quantity, at the line's own warehouse, shelf and unit.
            const bool enough = HasStockForLine(item, l.GetFieldValue("WHCode"), l.GetFieldValue("ShelfCode"),
                                                l.GetFieldValue("UnitCode"), r, available);
            // A checked line keeps the amount settled above, even for a source that normally
            // computes afresh. Only a quantity cut down to the stock switches the calculation on
            // again.
            fresh = false;
            // Without the reserved status a shortage raises no question here, and the line is
            // taken with its full open quantity.
            if (!enough && soStatus == 1) {
                const QString question = QStringLiteral("%1 [%2] \n%3 \n%4 = %5 \n%6 = %7 \n%8")
                                             .arg(ZQRes(QStringLiteral("ITEMCODE")), item,
                                                  ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")),
                                                  ZQRes(QStringLiteral("QTY_SALEORDER_RESERVED")), QString::number(r, 'f', 2),
                                                  ZQRes(QStringLiteral("REMAIN_CARGO_SHELF")),
                                                  QString::number(available, 'f', 2), ZQRes(QStringLiteral("DO_YOU_WANT")));
                // Lowered while the message box is open and raised again before the row is
                // written.
                m_entering = false;
                const bool take = ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
                m_entering = true;
                if (take) {
                    // With 10 reserved and 6 in stock, a yes takes 6 and has the amount worked out
                    // for those 6.
                    qty = available;
                    fresh = true;
                } else {
                    // The line is still appended with its item, price and source marks, but its
                    // quantity and amount are left blank for the clerk.
                    emptied = true;
                }
            }
        }
        // Has to follow the stock question, because the quantity may have been cut there. Amount
        // and discount are replaced together so that they belong to the same quantity.
        if (fresh) {
            const ZQSaleLineAmount line = ZQSaleLineAmountOf(qty, p, word, perUnitDiscount, pd, ad);
            amount = line.amount;
            discount = line.discount;
        }
        QString name = l.GetFieldValue("ItemName");
        // A "." line shows its description as the name when it has one. For other lines the name
        // kept in the source wins over the one on the item's card, so a wording changed in the
        // order survives.
        if (item == QLatin1String(".") && !l.GetFieldValue("MyDescription").isEmpty())
            name = l.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        // Both helpers write to the row in hand; the second takes the value unchanged from the
        // source line's column of the given name.
        auto shadow = [&](int s, const QString& v) { m_grid->SetShadowData(v, s, row); };
        auto copy = [&](int s, const char* column) { shadow(s, l.GetFieldValue(column)); };
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(name, ColName, row);
        m_grid->SetData(l.GetFieldValue("WHCode"), ColWH, row);
        m_grid->SetData(l.GetFieldValue("ShelfCode"), ColShelf, row);
        m_grid->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
        m_grid->SetData(emptied ? QString() : XMoneyFormat(qty, QStringLiteral("-"), QString(), qd), ColQty, row);
        m_grid->SetData(XMoneyFormat(p, QStringLiteral("-"), QString(), pd), ColPrice, row);
        // A discount word of 0 means no discount and is shown as an empty cell.
        m_grid->SetData(word == QLatin1String("0") ? QString() : word, ColDiscount, row);
        m_grid->SetData(emptied ? QString() : XMoneyFormat(amount, QStringLiteral("-"), QString(), ad), ColAmount, row);
        if (src.kind == ImportSource::Quotation)
            m_grid->SetData(ZQRes(QString::fromLatin1(l.GetFieldValueInt("IsConditionSend") ? "SEND_TO" : "OWN_RECEIVE")),
                            ColSend, row);
        shadow(ShItemType, item == QLatin1String(".") ? QString() : lineType);
        copy(ShDesc, "MyDescription");
        copy(ShProject, "ProjectCode");
        copy(ShAllocate, "AllocateCode");
        copy(ShOppQty, "OppositeQty");
        copy(ShOppUnit, "OppositeUnit");
        copy(ShExceptTax, "ExceptTax");
        // Relies on the six shadow columns from ShBarCode on being numbered one after another in
        // this very order: index 3 puts BrandCode into ShBarCode + 3. Moving an entry here or
        // there would mix up the classes.
        const char* const classes[] = {"BarCode", "CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"};
        for (int i = 0; i < 6; ++i)
            copy(ShBarCode + i, classes[i]);
        copy(ShOldUnit, "UnitCode");
        shadow(ShNetAmount, XMoneyFormat(net, QString(), QString(), ad));
        shadow(ShHomeAmount, XMoneyFormat(homeAmount, QString(), QString(), ad));
        // Where the line came from: the save recounts the source by these marks.
        shadow(ShSORefNo, src.kind == ImportSource::DeliveryOrder ? l.GetFieldValue("SORefNo") : docNo);
        // The delivery's own number goes into ShDORefNo, while ShSORefNo above received the sales
        // order behind it. importCondition reads the same two columns to leave out documents
        // already taken.
        if (src.kind == ImportSource::DeliveryOrder) {
            shadow(ShDORefNo, docNo);
            shadow(ShHolding, QStringLiteral("0"));
        } else if (!holding.isEmpty())
            shadow(ShHolding, holding);
        // The line number within the document the line was read from; for a delivery that is the
        // delivery's line, not the order's.
        shadow(ShSOLineNumber, l.GetFieldValue("LineNumber"));
        if (src.refType > 0)
            shadow(ShRefType, QString::number(src.refType));
        copy(ShDepart, "DepartCode");
        copy(ShCurrency, "CurrencyCode");
        copy(ShExchange, "ExchangeRate");
        const bool receipt = src.kind == ImportSource::GoodsReceipt;
        if (!receipt) {
            copy(ShSaleCode, "SaleCode");
            if (l.FieldIndex("OppositePrice2") > 0)
                copy(ShOppPrice2, "OppositePrice2");
        }
        shadow(ShDiscountAmount, MoneyType(discount, ad));
        // These values come from the item's card as it stands now, not from the source document. A
        // "." line names no item, so the lookups are left out.
        if (item != QLatin1String(".")) {
            shadow(ShStockProcess, OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockProcess"), item));
            shadow(ShQtyBalance, OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockQty"), item));
            if (!receipt) {
                shadow(ShDiscCashCard, OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DiscCashCard"), item));
                shadow(ShWTaxRate, OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("WTaxRate"), item));
            }
        }
        // A salesperson's orders and goods receipts do not pass on these details; quotations pass
        // on the transport amount and the item but not the colour, size, style and set.
        if (src.kind != ImportSource::SaleOrderBySalesperson && !receipt) {
            copy(ShTransport, "TransportAmount");
            shadow(ShOldItem, item);
            if (src.kind != ImportSource::Quotation) {
                copy(ShColor, "ColorCode");
                copy(ShSize, "SizeCode");
                copy(ShStyle, "StyleCode");
                copy(ShItemSet, "ItemSetCode");
            }
        }
        if (src.kind != ImportSource::Quotation && !receipt)
            copy(ShPORefNo, "PORefNo");
        // The packing rates of the line's unit, as typed lines keep them.
        double r1 = 1, r2 = 1;
        // A "." line has no unit to look up and keeps the rates of 1 set above. A rate that comes
        // back as zero or less is stored as 1 too, so the packing columns never hold zero from a
        // missing rate.
        if (item != QLatin1String("."))
            GetPackingOrTaxRate(ds, item, l.GetFieldValue("UnitCode"), 1, QString(), r1, r2);
        shadow(ShPacking1, MoneyType(r1 > 0 ? r1 : 1.0, ad));
        shadow(ShPacking2, MoneyType(r2 > 0 ? r2 : 1.0, ad));
        // Comes after the cells are filled: it raises the record count, so the next pass gets a
        // row of its own.
        m_grid->AppendRow();
    }
    m_entering = false;
}
