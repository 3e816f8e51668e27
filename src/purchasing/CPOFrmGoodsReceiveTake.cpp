// The goods receipt's lines taken from the supplier's open purchase orders:
// whole orders chosen in a multi-row picker. Each taken line names its order
// line, which the save recounts.

#include "CPOFrmGoodsReceive.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CPODlgGRByWarehouse.h"
#include "CPODlgSelectPOItem.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

// Copies the header of a purchase order or a debt set-up into the receipt's own controls. Both
// callers run it before they append lines, because appendOrderLine works out net and home amounts
// with the receipt's tax type, tax rate and exchange rate.
void CPOFrmGoodsReceive::takeHeader(CQRowset& h)
{
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(h.GetFieldValueInt(QStringLiteral("TaxType")));
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, h.GetFieldValueDouble(QStringLiteral("TaxRate")));
    SetDlgItemText(IDC_CREDITDAY, QString::number(h.GetFieldValueInt(QStringLiteral("CreditDay"))));
    // Comes after the credit days are set, so that the due date follows the new term and not the
    // one shown before.
    setDueDate();
    for (const auto& [id, column] : {std::pair{int(IDC_CONTACT), "ContactCode"}, std::pair{int(IDC_CURRENCY), "CurrencyCode"},
                                     std::pair{int(IDC_DEPART), "DepartCode"}, std::pair{int(IDC_PROJECT), "ProjectCode"},
                                     std::pair{int(IDC_ALLOCATE), "AllocateCode"}})
        GetDlgItemT<CBMergeEdit>(id)->SetComboData(h.GetFieldValue(column));
    // Read and shown with nine decimals instead of the money digits, since rounding the rate would
    // shift the home amounts worked out from it.
    ZQFormFields::SetNumber(*this, IDC_EXCHANGE, h.GetFieldValueDouble(QStringLiteral("ExChangeRate"), 9), 9);
    SetDlgItemText(IDC_DOCGROUP, h.GetFieldValue("BillGroup"));
    // Kept in the member because TakePurchaseOrders hands it to OrderDiscounts.Start straight
    // afterwards.
    DiscountWord = h.GetFieldValue("DiscountWord");
}

// Turns one purchase order line into a receipt line for the quantity still to come. It works out
// amount, net and home here and leaves the writing to appendTakenLine. Both whole orders and
// single picked lines pass through it.
void CPOFrmGoodsReceive::appendOrderLine(CQRowset& rs)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString item = rs.GetFieldValue("ItemCode"), word = rs.GetFieldValue("DiscountWord");
    QString unit = rs.GetFieldValue("UnitCode");
    const double qty = rs.GetFieldValueDouble(QStringLiteral("RemainQty"), app.QtyPoint);
    const double price = rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
    // What is left of a partly received line is priced again; an untouched line keeps its amount.
    double amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), digits);
    // The difference is rounded to the quantity digits so that a floating-point residue doesn't
    // make an untouched line look partly received. With 10 ordered at 5.00 and 4 remaining, the
    // difference is -6 and the amount becomes 4 * 5.00 = 20.00 before the line's discount.
    if (ZQRound(qty - rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint), app.QtyPoint) != 0.0) {
        double d = 0;
        amount = ZQRound(qty * price, digits);
        // XDiscount works on amount in place, which is why it is rounded again on the next line.
        // Nothing here reads d afterwards.
        XDiscount(amount, d, word);
        amount = ZQRound(amount, digits);
    }
    double net = amount;
    const double rate = taxRate();
    // When this test passes, the price has the tax inside it and the tax is taken out to give the
    // net: 107.00 at rate 7 holds 7 * 107 / 107 = 7.00 of tax, leaving 100.00. Otherwise the net
    // stays equal to the amount.
    if (taxType() == 1 && rs.GetFieldValueInt(QStringLiteral("ExceptTax")) == 0 && rate > 0 && rate != 1)
        net = ZQRound(amount - rate * amount / (rate + 100), digits);
    // Starts from the net already rounded, so the home amount agrees with the net the line shows:
    // 100.00 at an exchange rate of 35 gives 3500.00.
    const double home = ZQRound(net * exchangeRate(), digits);
    const QString order = rs.GetFieldValue("DocNo");
    // The braces fill TakenLine by position, so a change in its field order must be followed here
    // and in TakeDebtSetup. The old quantity is given in the item's base unit, while the quantity
    // shown stays in the order's unit.
    appendTakenLine(rs, {order, ShPORefNo, "ItemType", "ExChangeRate",
                         MoneyType(ConvertToBaseUnitQty(DataSource(), item, unit, qty, app.QtyPoint), app.QtyPoint), qty, price,
                         amount, net, home});
}

// Writes one source line into the grid: visible cells first, then shadow data. Order lines and
// debt set-up lines share it; v carries what the two callers work out themselves and the names of
// the columns that differ between their tables.
void CPOFrmGoodsReceive::appendTakenLine(CQRowset& rs, const TakenLine& v)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString item = rs.GetFieldValue("ItemCode"), unit = rs.GetFieldValue("UnitCode"), word = rs.GetFieldValue("DiscountWord");
    // An item code of "." takes its own description as the name when it has one. Any line still
    // without a name falls back to the item's name by code.
    QString name = rs.GetFieldValue("ItemName");
    if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
        name = rs.GetFieldValue("MyDescription");
    else if (name.isEmpty())
        name = GetItemName(item);
    // The line is written at the index equal to the record count, and AppendRow follows once it is
    // filled. The next line relies on that order to get an index of its own.
    const int row = m_grid->GetRecordCount();
    // The position in this array is the grid column number, so the entries must stay in the order
    // of the Col constants.
    const QString cells[] = {item, name, rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"), unit,
                             MoneyType(v.qty, app.QtyPoint), MoneyType(v.price, app.PricePoint), word,
                             MoneyType(v.amount, digits), v.source};
    for (int c = 0; c < int(std::size(cells)); ++c)
        m_grid->SetData(cells[c], c, row);
    // Values passed through unchanged from the source row. The item type and exchange rate columns
    // come from the caller: order lines name the type ItemType, set-up lines StockType.
    const struct {
        int shadow;
        const char* column;
    } copied[] = {{ShItemType, v.itemTypeColumn}, {ShDesc, "MyDescription"},     {ShProject, "ProjectCode"},
                  {ShAllocate, "AllocateCode"}, {ShOppQty, "OppositeQty"},   {ShOppUnit, "OppositeUnit"},
                  {ShExceptTax, "ExceptTax"}, {ShBarCode, "BarCode"},        {ShCategory, "CategoryCode"},
                  {ShGroup, "GroupCode"},     {ShBrand, "BrandCode"},        {ShTypeCode, "TypeCode"},
                  {ShFormat, "FormatCode"},   {ShDepart, "DepartCode"},      {ShCurrency, "CurrencyCode"},
                  {ShExchange, v.exchangeColumn}, {ShSourceLine, "LineNumber"}, {ShColor, "ColorCode"},
                  {ShSize, "SizeCode"},       {ShStyle, "StyleCode"}};
    for (const auto& c : copied)
        m_grid->SetShadowData(rs.GetFieldValue(c.column), c.shadow, row);
    // Values worked out by the caller or formatted here. Net and home are stored twice, plain and
    // under the My entries, and both start out equal; the old item and unit likewise start as the
    // current ones.
    const struct {
        int shadow;
        QString value;
    } worked[] = {{v.sourceShadow, v.source},
                  {ShOldQty, v.oldQty},
                  {ShDiscountWord, word},
                  {ShAmount, MoneyType(v.amount, digits)},
                  {ShNetAmount, MoneyType(v.net, digits)},
                  {ShHomeAmount, MoneyType(v.home, digits)},
                  {ShDiscountAmount, MoneyType(rs.GetFieldValueDouble(QStringLiteral("DiscountAmount")), digits)},
                  {ShMyPrice, MoneyType(v.price, app.PricePoint)},
                  {ShMyDiscount, word},
                  {ShMyNetAmount, MoneyType(v.net, digits)},
                  {ShMyHomeAmount, MoneyType(v.home, digits)},
                  {ShOldItem, item},
                  {ShOldUnit, unit}};
    for (const auto& w : worked)
        m_grid->SetShadowData(w.value, w.shadow, row);
    m_grid->AppendRow();
}

// Lets the clerk choose whole orders and appends their open lines, returning how many were added.
// A missing supplier, a failed query, no open order or an empty choice returns 0 before anything
// on the receipt changes.
int CPOFrmGoodsReceive::TakePurchaseOrders()
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("PLEASEINSERTDATAINAPCODE", IDC_SUPPLIER), 0;
    // The supplier's open orders not yet on the receipt, not expired at its date.
    const QStringList taken = orderNumbers();
    // The values must follow the question marks in the query: supplier, date, then one for each
    // order already on the receipt. With two such orders there are four values, and NOT IN gets
    // two markers.
    QVariantList params{supplier, storedDate(IDC_DOCDATE)};
    for (const QString& o : taken)
        params << o;
    CQRowset rs(ds);
    // An order that expires on the receipt's own date still counts, and one with a null or empty
    // expiry date has no limit. With no orders on the receipt the NOT IN part is left out, as an
    // empty list isn't valid SQL.
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, NetAmount FROM ZQPurchaseOrder WHERE ApCode = ? AND COALESCE(IsCancel, 0) = 0"
                                " AND COALESCE(BillStatus, 0) = 0 AND IsCompleteSave = 1"
                                " AND (ExpireDate >= ? OR ExpireDate IS NULL OR ExpireDate = '')%1 ORDER BY DocNo")
                     .arg(taken.isEmpty() ? QString() : QStringLiteral(" AND DocNo NOT IN (%1)").arg(markers(taken.size()))),
                 params))
        return 0;
    if (rs.IsEOF())
        return 0; // nothing open to take
    const QStringList chosen = pickDocuments(rs, "PO_POTRANS", "DOCNO_PO", "NetAmount");
    if (chosen.isEmpty())
        return 0;
    // The supplier is fixed from here on, since the lines about to come in belong to that
    // supplier's orders.
    EnableControl(IDC_SUPPLIER, false);
    // The header from the first order chosen.
    CQRowset h(ds);
    if (h.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrder WHERE DocNo = ?"), {chosen.first()}) && !h.IsEOF()) {
        // Must run before OrderDiscounts.Start, which is given the DiscountWord loaded here.
        takeHeader(h);
        // The goods of each order bear that order's bill discount (SumLines).
        OrderDiscounts.Start(DiscountWord);
    }
    h.Close();
    // Stays set for the whole fill and is cleared before the redraw, so SumLines runs once over
    // the finished grid.
    m_entering = true;
    int added = 0;
    for (const QString& order : std::as_const(chosen)) {
        CQRowset l(ds);
        // Lines coded "." come along even with no quantity remaining, unlike in PickOrderLines. An
        // order whose lines can't be read is passed over and the remaining orders are still taken.
        if (!l.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                   " AND (RemainQty > 0 OR ItemCode = '.') ORDER BY LineNumber, ItemCode, UnitCode"),
                    {order}))
            continue;
        for (; !l.IsEOF(); l.FetchRow(), ++added)
            appendOrderLine(l);
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    // Lines taken in are the clerk's work, not yet kept.
    if (added > 0)
        SetEdited(true);
    return added;
}

// --- a debt set-up still to receive -----------------------------------------------------------------------

void CPOFrmGoodsReceive::lockTakenColumns(bool locked)
{
    // The columns a line taken from a debt set-up keeps as the set-up has them.
    const int cols[] = {ColItem, ColUnit, ColQty, ColPrice, ColDiscount};
    // A filled m_lockedKinds doubles as the sign that the columns are locked. Without this test a
    // second lock would save the locked styles over the originals, and unlocking could no longer
    // restore them.
    if (locked && m_lockedKinds.isEmpty()) {
        for (int c : cols) {
            m_lockedKinds << m_grid->GetColStyle(c);
            const int kind = m_grid->GetColStyle(c);
            // A style with bit 0x10 keeps everything but its lowest bit, so 0x13 becomes 0x12; a
            // style without it becomes 0, as 0x03 does.
            m_grid->SetColStyle(c, (kind & 0x10) ? (kind & ~1) : 0);
        }
    } else if (!locked && !m_lockedKinds.isEmpty()) {
        // Styles were saved in the order of cols, so the same index brings each one back to its
        // column.
        for (int i = 0; i < int(std::size(cols)); ++i)
            m_grid->SetColStyle(cols[i], m_lockedKinds.value(i));
        // Emptying the list marks the columns as unlocked, so that the next lock saves their
        // styles afresh.
        m_lockedKinds.clear();
    }
}

// Adds up what earlier, uncancelled receipts have booked against one line of a set-up. COALESCE
// turns no receipts into zeros, so false means the read failed, and net and home are then left
// untouched.
bool CPOFrmGoodsReceive::receivedOfSetupLine(const QString& setup, int line, double& net, double& home)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(NetAmount), 0), COALESCE(SUM(HomeAmount), 0) FROM ZQAPInvoiceSub"
                                " WHERE IRRefNo = ? AND PORefLinenum = ? AND IsCancel = 0 AND TransState = 0"),
                 {setup, line})
        || rs.IsEOF())
        return false;
    // Read by position, counted from 1, and left unrounded; the caller rounds after subtracting.
    net = rs.GetFieldValueDouble(1);
    home = rs.GetFieldValueDouble(2);
    return true;
}

// Fills the receipt from one debt set-up and returns the number of lines. Unlike
// TakePurchaseOrders, which adds to the lines present, it replaces them and locks the columns the
// set-up decides.
int CPOFrmGoodsReceive::TakeDebtSetup()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("PLEASEINSERTDATAINAPCODE", IDC_SUPPLIER), 0;
    // The supplier's complete debt set-ups whose goods have not all come.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, NetDebtAmount FROM ZQAPInvoice WHERE ApCode = ? AND GRIRBillStatus = 2"
                                " AND COALESCE(IsCancel, 0) = 0 AND COALESCE(GRBillStatus, 0) = 0 AND IsCompleteSave = 1"
                                " ORDER BY DocNo"),
                 {supplier})
        || rs.IsEOF())
        return 0;
    const QStringList chosen = pickDocuments(rs, "SELECT_IR", "DOCNO", "NetDebtAmount");
    if (chosen.isEmpty())
        return 0;
    // One debt set-up is received at a time: the first ticked.
    const QString setup = chosen.first();
    CQRowset h(ds);
    if (!h.Open(QStringLiteral("SELECT * FROM ZQAPInvoice WHERE DocNo = ? AND GRIRBillStatus = 2"), {setup}) || h.IsEOF())
        return 0;
    // The set-up's lines replace whatever was typed, with their serial numbers and lots; its header is the receipt's.
    ClearSerialLines();
    ClearLotLines();
    m_grid->DeleteContents();
    lockTakenColumns(true);
    EnableControl(IDC_SUPPLIER, false);
    takeHeader(h);
    // All lines now come from one document with the one discount word takeHeader loaded, so the
    // discounts kept for each order are ended.
    OrderDiscounts.Stop();
    h.Close();
    CQRowset l(ds);
    // Only lines with a quantity still to receive are read. The sort on GRRefNo matters as well,
    // because the first row alone can give the receipt its number.
    if (!l.Open(QStringLiteral("SELECT * FROM ZQIRSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0 AND CNQty > 0"
                               " ORDER BY GRRefNo, LineNumber, ItemCode, UnitCode"),
                {setup}))
        return 0;
    m_entering = true;
    int added = 0;
    for (; !l.IsEOF(); l.FetchRow(), ++added) {
        const QString word = l.GetFieldValue("DiscountWord");
        // CNQty is what is still to receive. When it equals Qty, the amount, net and home stored
        // on the line are used as they are.
        const double qty = l.GetFieldValueDouble(QStringLiteral("CNQty"), app.QtyPoint);
        const double price = l.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
        double amount = l.GetFieldValueDouble(QStringLiteral("Amount"), digits);
        double net = l.GetFieldValueDouble(QStringLiteral("NetAmount"), digits);
        double home = l.GetFieldValueDouble(QStringLiteral("HomeAmount"), digits);
        // What is left of a partly received line is priced again; its goods
        // are worth what the line is left with once the receipts before took
        // theirs, so that the whole line, with its share of the bill
        // discount, comes into stock at what the set-up booked.
        if (ZQRound(qty - l.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint), app.QtyPoint) != 0.0) {
            double d = 0;
            amount = ZQRound(qty * price, digits);
            XDiscount(amount, d, word);
            amount = ZQRound(amount, digits);
            double receivedNet = 0, receivedHome = 0;
            // A failed read must not pass for nothing received, because the remainder would then
            // carry the net of the whole line. The fill ends instead, with m_entering lowered
            // first.
            if (!receivedOfSetupLine(setup, l.GetFieldValueInt(QStringLiteral("LineNumber")), receivedNet, receivedHome)) {
                m_entering = false;
                return 0;
            }
            // Subtracting lets the last receipt absorb the rounding. If a net of 100.00 comes in
            // three parts and the first two took 33.33 each, the last gets 100.00 - 66.66 = 33.34,
            // and the three add up to the set-up's figure.
            net = ZQRound(net - receivedNet, digits);
            home = ZQRound(home - receivedHome, digits);
        }
        // The receipt the set-up expects gives the receipt its number.
        if (added == 0 && !l.GetFieldValue("GRRefNo").trimmed().isEmpty() && IsNewRecord())
            m_number->SetData(l.GetFieldValue("GRRefNo").trimmed());
        // Here the old quantity is the remaining quantity as it stands, without the base unit
        // conversion that order lines get.
        appendTakenLine(l, {setup, ShIRRefNo, "StockType", "ExchangeRate", MoneyType(qty, app.QtyPoint), qty, price, amount, net, home});
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    // Lines taken in are the clerk's work, not yet kept.
    if (added > 0)
        SetEdited(true);
    return added;
}

// --- single order lines -------------------------------------------------------------------------------------

int CPOFrmGoodsReceive::PickOrderLines()
{
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("BEFORE_ARCODE_PO", IDC_SUPPLIER), 0;
    CPODlgSelectPOItem dlg(this);
    dlg.m_ApCode = supplier;
    dlg.m_TaxType = taxType();
    // Tells the dialog which items are already on the receipt. Blank rows and "." lines are left
    // out, as they name no stock item.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (!item.isEmpty() && item != QLatin1String("."))
            dlg.m_Items << item;
    }
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    // Each chosen line is read again: it may have been received meanwhile.
    m_entering = true;
    int added = 0;
    for (const QString& entry : std::as_const(dlg.m_Items)) {
        const QStringList parts = entry.split(QLatin1Char('\t'));
        if (parts.size() < 2)
            continue;
        CQRowset l(DataSource());
        // The RemainQty test is repeated here so that a line fully received while the dialog was
        // open isn't taken again.
        if (l.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE TransState = 0 AND IsCancel = 0 AND RemainQty > 0"
                                  " AND DocNo = ? AND LineNumber = ?"),
                   {parts[0], parts[1].toInt()})
            && !l.IsEOF()) {
            appendOrderLine(l);
            ++added;
        }
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    // Lines taken in are the clerk's work, not yet kept.
    if (added > 0)
        SetEdited(true);
    return added;
}

// --- order lines received by warehouse ----------------------------------------------------------------------

int CPOFrmGoodsReceive::ReceiveByWarehouse()
{
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("PLEASEINSERTDATAINAPCODE", IDC_SUPPLIER), 0;
    CPODlgGRByWarehouse dlg(this);
    dlg.m_ApCode = supplier;
    dlg.m_DocDate = storedDate(IDC_DOCDATE);
    dlg.m_TaxRate = taxRate();
    dlg.m_TaxType = taxType();
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    using W = CPODlgGRByWarehouse;
    // This grid is reached through dlg, so it is read completely before dlg goes out of scope.
    CBInputListWnd* rows = dlg.Receipt();
    const CZQSWinApp& app = ZQApp();
    m_entering = true;
    int added = 0;
    for (int r = 0; r < rows->GetRecordCount(); ++r, ++added) {
        const int row = m_grid->GetRecordCount();
        auto hidden = [&](int s) { return rows->GetShadowData(s, r); };
        const QString item = rows->GetData(W::RItem, r), unit = rows->GetComboData(W::RUnit, r).trimmed();
        const QString qty = rows->GetData(W::RQty, r), word = hidden(W::HDiscountWord);
        // Laid out in grid column order like the array in appendTakenLine; the table below also
        // depends on it when it picks cells[ColWH], cells[ColAmount] and cells[ColPrice].
        const QString cells[] = {item,
                                 rows->GetData(W::RName, r),
                                 rows->GetComboData(W::RWH, r).trimmed(),
                                 rows->GetComboData(W::RShelf, r).trimmed(),
                                 unit,
                                 qty,
                                 rows->GetData(W::RPrice, r),
                                 word,
                                 MoneyType(MoneyValue(rows->GetData(W::RAmount, r), app.AmountPoint), app.AmountPoint),
                                 dlg.m_OrderNo};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        // The same index is used to read the dialog's grid and to write this one, so both must
        // number the shadows from ShItemType to ShFormat alike. Shadows numbered differently are
        // mapped by name in the table that follows.
        for (int s = ShItemType; s <= ShFormat; ++s)
            m_grid->SetShadowData(hidden(s), s, row);
        const struct {
            int shadow;
            QString value;
        } taken[] = {{ShWHCode, cells[ColWH]},
                     {ShDepart, hidden(W::HDepart)},
                     {ShCurrency, hidden(W::HCurrency)},
                     {ShExchange, hidden(W::HExchange)},
                     {ShPORefNo, dlg.m_OrderNo},
                     {ShOldQty, qty},
                     {ShDiscountWord, word},
                     {ShAmount, cells[ColAmount]},
                     {ShNetAmount, hidden(W::HNetAmount)},
                     {ShHomeAmount, hidden(W::HHomeAmount)},
                     {ShDiscountAmount, hidden(W::HDiscountAmount)},
                     {ShMyPrice, cells[ColPrice]},
                     {ShMyDiscount, word},
                     {ShSourceLine, hidden(W::HLineNumber)},
                     {ShColor, hidden(W::HColor)},
                     {ShSize, hidden(W::HSize)},
                     {ShStyle, hidden(W::HStyle)},
                     {ShMyNetAmount, hidden(W::HNetAmount)},
                     {ShMyHomeAmount, hidden(W::HHomeAmount)},
                     {ShOldItem, item},
                     {ShOldUnit, unit}};
        for (const auto& t : taken)
            m_grid->SetShadowData(t.value, t.shadow, row);
        // row was fixed before the append, so it still points at the line just filled when
        // RecalcLine gets it. A line with zero quantity isn't recalculated and keeps the dialog's
        // amounts.
        m_grid->AppendRow();
        // The receipt's own tax and exchange rules give the line its net and home amounts.
        if (MoneyValue(qty, app.QtyPoint) != 0.0)
            RecalcLine(row, ColQty);
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    // Lines taken in are the clerk's work, not yet kept.
    if (added > 0)
        SetEdited(true);
    return added;
}
