// The goods lines of a note: what the clerk types or picks on a line, the
// item and invoice line it takes, and the limits of a line taken from an
// invoice (no more than the line sold or bought, at no more than its price).

#include "ZQNoteForm.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMyDlgFindGoods2.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQNotePosting.h"
#include "ZQPriceLookup.h"
#include "ZQRemainQty.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <cmath>
#include <QCursor>
#include <QGuiApplication>

void ZQNoteForm::onGoodsNotify(int code, int col, int row)
{
    if (m_filling)
        return;
    if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        SpreadGoodsToInvoices();
        return;
    }
    if (code == GN_ROW_COMMAND && row >= 0 && row < m_goods->GetRecordCount() && !m_goods->GetData(ColItem, row).trimmed().isEmpty()) {
        EditGoodsLineDetails(row);
        return;
    }
    if (code == GN_LIST_OPENING && row >= 0) {
        narrowGoodsList(col, row);
        return;
    }
    if (code == GN_PICK && col == ColItem && row >= 0) {
        const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
        LookUpGoods(row, held & Qt::ShiftModifier ? GoodsLookup::Finder : held & Qt::ControlModifier ? GoodsLookup::ItemList : GoodsLookup::Plain);
        return;
    }
    if (code != GN_CELL_COMMITTED || row < 0 || row >= m_goods->GetRecordCount())
        return;
    if ((col == ColUnit || col == ColQty || col == ColPrice) && !takenFromInvoice(row))
        m_goods->SetShadowData(QStringLiteral("1"), ShTypedUnit, row);
    switch (col) {
    case ColItem: fillItem(row); break;
    case ColInvoice: fillFromInvoiceLine(row); break;
    case ColUnit:
        // A line taken from an invoice keeps its price in step with its unit.
        priceInvoiceLineUnit(row);
        withinInvoiceLine(col, row);
        shareInvoiceDiscount(row);
        CalcLineAmount(row);
        SpreadGoodsToInvoices();
        tellOtherLineOfUnit(row);
        return;
    case ColQty:
        if (withinInvoiceLine(col, row))
            askStockOfQuantity(row);
        shareInvoiceDiscount(row);
        CalcLineAmount(row);
        break;
    case ColPrice:
        withinInvoiceLine(col, row);
        CalcLineAmount(row);
        break;
    case ColDiscount: CalcLineAmount(row); break;
    case ColWH:
    case ColShelf: {
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_goods, ColWH, ColShelf, col, row))
            return;
        // Goods a supplier adds are told when the item is not kept at that place; the place stays.
        const QString item = m_goods->GetData(ColItem, row).trimmed(), wh = ZQFormFields::LineCode(*m_goods, ColWH, row),
                      shelf = ZQFormFields::LineCode(*m_goods, ColShelf, row);
        if (!m_kind.side->customer && !m_kind.credit && !item.isEmpty() && item != QLatin1String(".") && !wh.isEmpty()
            && !shelf.isEmpty() && !HasItemWarehouseShelf(DataSource(), item, wh, shelf))
            refuseKey("NOT_GOODSMASTER");
        return;
    }
    default: return;
    }
    SpreadGoodsToInvoices();
}

void ZQNoteForm::narrowGoodsList(int col, int row)
{
    CQDataSource& ds = DataSource();
    const QString item = row < m_goods->GetRecordCount() ? m_goods->GetData(ColItem, row).trimmed() : QString();
    const QString wh = row < m_goods->GetRecordCount() ? ZQFormFields::LineCode(*m_goods, ColWH, row) : QString();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    // Under the company's restriction of items to their places, a line offers the item's own places.
    const bool restricted = ZQApp().ItemWarehouseRestriction != 0;
    switch (col) {
    case ColWH:
        if (restricted)
            m_goods->SetComboFilter(QStringLiteral("Code IN (SELECT WHCode FROM ZQItemWarehouse WHERE ItemCode = %1)").arg(ZQQuote(item)));
        break;
    case ColShelf:
        if (restricted && !wh.isEmpty())
            m_goods->SetComboFilter(m_kind.side->customer || m_kind.credit
                                        ? QStringLiteral("Code IN (SELECT ShelfCode FROM ZQItemWarehouse WHERE ItemCode = %1 AND WHCode = %2)")
                                              .arg(ZQQuote(item), ZQQuote(wh))
                                        : QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        break;
    case ColUnit: m_goods->SetComboFilter(ItemUnitListFilter(ds, item)); break;
    default: break;
    }
}

QString ZQNoteForm::goodsItemFilter() const
{
    // A supplier's debit note adds only goods the company buys.
    return !m_kind.side->customer && !m_kind.credit ? QStringLiteral("(ZQItem.CanMakePO = 0 OR ZQItem.CanMakePO IS NULL)") : QString();
}

int ZQNoteForm::LookUpGoods(int row, GoodsLookup how)
{
    CQDataSource& ds = DataSource();
    int added = 0;
    const bool was = m_filling;
    auto put = [&](int at, const QString& code, const QString& name) {
        m_filling = true;
        if (at == row && m_goods->ActiveEditor())
            m_goods->SetControlData(code);
        m_goods->SetData(code, ColItem, at);
        m_goods->SetData(name, ColName, at);
        if (at >= m_goods->GetRecordCount())
            m_goods->AppendRow();
        m_filling = was;
        fillItem(at);
        ++added;
    };
    if (how == GoodsLookup::Plain && m_kind.credit) {
        added = PickInvoiceGoods(row);
    } else if (how == GoodsLookup::Finder) {
        // The finder: the first item takes this line, each further one a line of its own.
        CQRowset picked(ds);
        CMyDlgFindGoods2 dlg(this);
        if (dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) && picked.IsOpen() && !picked.IsEOF())
            for (bool first = true, more = true; more; more = picked.FetchRow()) {
                const QString code = picked.GetFieldValue("Code").trimmed().toUpper();
                if (code.isEmpty())
                    continue;
                put(first ? row : m_goods->GetRecordCount(), code, ZQMasterName(ZQNameKind::Item, picked));
                first = false;
            }
    } else {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        list.SetExFilter(goodsItemFilter());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), m_goods->GetControlData()) && !rs.IsEOF())
            put(row, rs.GetFieldValue("Code").trimmed().toUpper(), ZQMasterName(ZQNameKind::Item, rs));
    }
    m_goods->Redraw();
    m_goods->Select(ColItem, row);
    SpreadGoodsToInvoices();
    return added;
}

int ZQNoteForm::PickInvoiceGoods(int row)
{
    const ZQNoteSide& side = *m_kind.side;
    const CZQSWinApp& app = ZQApp();
    QStringList numbers;
    bool any = false;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        any = any || !no.isEmpty();
        if (!no.isEmpty() && no != QLatin1String("."))
            numbers << ZQQuote(no);
    }
    if (!any) {
        refuseKey(side.customer ? "INPUT_DOCNO" : "INPUT_DOCNO_REFUND");
        m_invoices->Select(InvNo, 0);
        return 0;
    }
    if (numbers.isEmpty())
        return 0;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT s.ItemCode, %6 AS SItemName, s.UnitCode, s.Price, s.CNQty, s.DiscountWord, s.Amount,"
                                " s.DocNo, s.LineNumber FROM %1 s JOIN %2 h ON h.DocNo = s.DocNo LEFT JOIN ZQItem i ON i.Code = s.ItemCode"
                                " WHERE h.%3 = ? AND s.TransState = 0 AND COALESCE(h.IsCancel, 0) = 0 AND s.DocNo IN (%4)"
                                " AND EXISTS (SELECT 1 FROM %2 f WHERE f.DocNo = s.DocNo AND %5) ORDER BY s.DocNo, s.LineNumber")
                     .arg(QLatin1String(side.InvoiceLineSource()), QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn),
                          numbers.join(QLatin1Char(',')), QLatin1String(side.invoiceFilter),
                          ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("i"))),
                 {GetDlgItemText(IDC_ARCODE).trimmed()}))
        return 0;
    CMyMultiSelect picker(this);
    picker.SetTitle(ZQRes("LIST_ITEM_TITLE"));
    const struct {
        const char* field;
        const char* caption;
        int width, align;
    } columns[] = {{"ItemCode", "ITEMCODE", 70, 0},     {"SItemName", "ITEMNAME", 100, 0}, {"UnitCode", "UINTCODE", 60, 0},
                   {"Price", "UNITPRICE", 70, 2},       {"CNQty", side.customer ? "ISSUERET_NUMBER" : "STKREFUND_NUMBER", 70, 2},
                   {"DiscountWord", "DISCOUNT", 70, 0}, {"Amount", "AMOUNT", 70, 2},
                   {"DocNo", side.customer ? "INVOICE_NO" : "PO_DOCNO", 80, 0}};
    for (const auto& c : columns)
        picker.AddColumn(QString::fromLatin1(c.field), QString::fromLatin1(c.caption), c.width, c.align);
    if (!picker.CUDFMultiSelect::Browse(rs))
        return 0;
    int added = 0;
    const bool was = m_filling;
    for (bool more = rs.GetRecordCount() > 0, first = true; more; more = rs.FetchRow()) {
        const QString item = rs.GetFieldValue("ItemCode").trimmed();
        if (item.isEmpty())
            continue;
        int at = first ? row : m_goods->GetRecordCount();
        if (!first && at > 0 && m_goods->GetData(ColItem, at - 1).trimmed().isEmpty())
            --at;
        m_filling = true;
        if (first && m_goods->ActiveEditor())
            m_goods->SetControlData(item);
        m_goods->SetData(item, ColItem, at);
        m_goods->SetData(rs.GetFieldValue("DocNo").trimmed(), ColInvoice, at);
        m_goods->SetData(QString(), ColQty, at);
        if (at >= m_goods->GetRecordCount())
            m_goods->AppendRow();
        m_filling = was;
        fillItem(at, rs.GetFieldValueInt(QStringLiteral("LineNumber")));
        first = false;
        ++added;
    }
    (void)app;
    return added;
}

namespace {
// What one of the unit holds of the item's base unit (1 for an item of one unit).
double baseOfUnit(CQDataSource& ds, const QString& item, const QString& unit)
{
    QString u = unit;
    return ConvertToBaseUnitQty(ds, item, u, 1.0, 9);
}

// What the kind's other notes of a price corrected (kept, not cancelled)
// took off each of an invoice line's units, in the invoice line's unit: the
// price a later one may still give back is the line's price less that.
double pricedBefore(CQDataSource& ds, const ZQNoteKind& kind, const QString& own, const QString& invoice, int line,
                    const QString& item, const QString& invoiceUnit)
{
    CQRowset rs(ds);
    QVariantList params{invoice, line, own};
    if (kind.headerBillType >= 0)
        params << kind.headerBillType;
    if (!rs.Open(QStringLiteral("SELECT s.Price, s.UnitCode FROM %1 s JOIN %2 h ON h.DocNo = s.DocNo WHERE s.InvoiceNo = ?"
                                " AND s.RefLineNumber = ? AND COALESCE(s.TransState, 0) = 0 AND h.CauseType = 1"
                                " AND COALESCE(h.IsCancel, 0) = 0 AND s.DocNo <> ?%3")
                     .arg(QLatin1String(kind.lines), QLatin1String(kind.header),
                          kind.headerBillType >= 0 ? QStringLiteral(" AND h.BillType = ?") : QString()),
                 params))
        return 0;
    const double invoiced = baseOfUnit(ds, item, invoiceUnit);
    double taken = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double base = baseOfUnit(ds, item, rs.GetFieldValue(2).trimmed());
        taken += invoiced > 0 && base > 0 ? rs.GetFieldValueDouble(1) * invoiced / base : rs.GetFieldValueDouble(1);
    }
    return taken;
}
} // namespace

double ZQNoteForm::invoicePriceLeft(int row)
{
    const CZQSWinApp& app = ZQApp();
    const double price = MoneyValue(m_goods->GetShadowData(ShOldPrice, row), app.PricePoint);
    if (!m_kind.credit || NoteType() != 1 || !takenFromInvoice(row))
        return price;
    const double before = pricedBefore(DataSource(), m_kind, IsNewRecord() ? QString() : CurrentKey(),
                                       m_goods->GetShadowData(ShRefDocNo, row).trimmed(), m_goods->GetShadowData(ShRefLine, row).toInt(),
                                       m_goods->GetData(ColItem, row).trimmed(), invoiceLineUnit(row));
    return std::max(0.0, ZQRound(price - before, app.PricePoint));
}

bool ZQNoteForm::takenFromInvoice(int row) const
{
    const QString ref = m_goods->GetShadowData(ShRefDocNo, row).trimmed(), item = m_goods->GetData(ColItem, row).trimmed();
    return !ref.isEmpty() && ref != QLatin1String(".") && !item.isEmpty() && item != QLatin1String(".");
}

QString ZQNoteForm::invoiceLineUnit(int row) const
{
    const QString unit = m_goods->GetShadowData(ShOldUnit, row).trimmed();
    return unit.isEmpty() ? ZQFormFields::LineCode(*m_goods, ColUnit, row) : unit;
}

void ZQNoteForm::priceInvoiceLineUnit(int row)
{
    if (!m_kind.credit || !takenFromInvoice(row))
        return;
    CQDataSource& ds = DataSource();
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    const double invoiced = baseOfUnit(ds, item, invoiceLineUnit(row)), now = baseOfUnit(ds, item, ZQFormFields::LineCode(*m_goods, ColUnit, row));
    if (invoiced <= 0 || now <= 0)
        return;
    const int places = ZQApp().PricePoint;
    m_goods->SetData(MoneyType(ZQRound(MoneyValue(m_goods->GetShadowData(ShOldPrice, row), places) * now / invoiced, places), places),
                     ColPrice, row);
}

void ZQNoteForm::tellOtherLineOfUnit(int row)
{
    // The line stays of the invoice line it was taken from, in the unit
    // chosen; where another line of the invoice sold the item in that unit
    // (at its own price and discount), the clerk is told how to take it.
    const QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
    if (!takenFromInvoice(row) || unit.isEmpty() || unit.compare(invoiceLineUnit(row), Qt::CaseInsensitive) == 0)
        return;
    const QString no = m_goods->GetShadowData(ShRefDocNo, row).trimmed(), item = m_goods->GetData(ColItem, row).trimmed();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT LineNumber, Price, DiscountWord FROM %1 WHERE DocNo = ? AND ItemCode = ? AND UnitCode = ?"
                                " AND TransState = 0 AND LineNumber <> ? ORDER BY LineNumber")
                     .arg(QLatin1String(m_kind.side->InvoiceLineSource())),
                 {no, item, unit, m_goods->GetShadowData(ShRefLine, row).toInt()})
        || rs.IsEOF())
        return;
    const CZQSWinApp& app = ZQApp();
    QString price = MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint);
    if (const QString word = rs.GetFieldValue("DiscountWord").trimmed(); !word.isEmpty() && word != QLatin1String("0"))
        price += QStringLiteral(" - ") + word;
    SetStatusBarText(ZQRes(QStringLiteral("NOTE_OTHER_LINE_OF_UNIT"))
                         .arg(row + 1)
                         .arg(no, item, unit)
                         .arg(rs.GetFieldValueInt(QStringLiteral("LineNumber")) + 1)
                         .arg(price)
                         .arg(m_goods->GetShadowData(ShRefLine, row).toInt() + 1)
                         .arg(invoiceLineUnit(row)));
}

std::optional<double> ZQNoteForm::otherUnitGross(int row)
{
    if (!takenFromInvoice(row) || m_goods->GetShadowData(ShOldPrice, row).trimmed().isEmpty())
        return std::nullopt;
    const QString item = m_goods->GetData(ColItem, row).trimmed(), unit = ZQFormFields::LineCode(*m_goods, ColUnit, row),
                  invoiceUnit = invoiceLineUnit(row);
    if (unit.isEmpty() || unit.compare(invoiceUnit, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    CQDataSource& ds = DataSource();
    const double invoiced = baseOfUnit(ds, item, invoiceUnit), now = baseOfUnit(ds, item, unit);
    if (invoiced <= 0 || now <= 0)
        return std::nullopt;
    const CZQSWinApp& app = ZQApp();
    // The price the line takes of its invoice line: what it sold (bought) at,
    // or of a price corrected what is left of that price.
    const double price = m_kind.credit && NoteType() == 1 ? invoicePriceLeft(row)
                                                          : MoneyValue(m_goods->GetShadowData(ShOldPrice, row), app.PricePoint);
    if (ZQRound(cell(ColPrice, row) - ZQRound(price * now / invoiced, app.PricePoint), app.PricePoint) != 0)
        return std::nullopt;
    return ZQRound(price * cell(ColQty, row) * now / invoiced, app.AmountPoint);
}

QString ZQNoteForm::holdPriceCorrectedQty(int row)
{
    if (!m_kind.credit || !m_kind.side->customer || ReceiptInvoice() || NoteType() != 1 || !takenFromInvoice(row)
        || m_goods->GetShadowData(ShBillQty, row).trimmed().isEmpty())
        return QString();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString item = m_goods->GetData(ColItem, row).trimmed(), unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
    const double left = MoneyValue(m_goods->GetShadowData(ShBillQty, row), app.QtyPoint);
    const double invoicedBase = baseOfUnit(ds, item, invoiceLineUnit(row)), lineBase = baseOfUnit(ds, item, unit);
    // The invoice line's quantity in the line's unit.
    const double held = invoicedBase > 0 && lineBase > 0 ? ZQRound(left * invoicedBase / lineBase, app.QtyPoint) : left;
    const double shown = cell(ColQty, row);
    if (ZQRound(shown - held, app.QtyPoint) == 0)
        return QString();
    m_goods->SetData(MoneyType(held, app.QtyPoint), ColQty, row);
    return ZQRes(QStringLiteral("NOTE_PRICE_QTY_OF_INVOICE"))
        .arg(row + 1)
        .arg(m_goods->GetShadowData(ShRefDocNo, row).trimmed(), MoneyType(held, app.QtyPoint), unit, MoneyType(shown, app.QtyPoint));
}

bool ZQNoteForm::withinInvoiceLine(int col, int row)
{
    // Only the credit notes give back what an invoice line holds; a debit note adds to it.
    if (!m_kind.credit || !takenFromInvoice(row))
        return true;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString item = m_goods->GetData(ColItem, row).trimmed(), unit = ZQFormFields::LineCode(*m_goods, ColUnit, row),
                  invoiceUnit = invoiceLineUnit(row);
    const double invoicedBase = baseOfUnit(ds, item, invoiceUnit), lineBase = baseOfUnit(ds, item, unit);
    if (col == ColPrice) {
        // The price of the invoice line, in the line's unit, is the most a
        // note gives back; of a price corrected, less what earlier notes of
        // a price corrected took off it.
        if (m_goods->GetShadowData(ShOldPrice, row).trimmed().isEmpty())
            return true;
        const double invoicePrice = invoicePriceLeft(row);
        const double limit = invoicedBase > 0 && lineBase > 0 ? ZQRound(invoicePrice * lineBase / invoicedBase, app.PricePoint) : invoicePrice;
        if (ZQRound(cell(ColPrice, row) - limit, app.PricePoint) <= 0)
            return true;
        m_goods->SetEditAccepted(false);
        refuseKey("INCORRECT_CREDIT_PRICE");
        m_goods->SetData(MoneyType(limit, app.PricePoint), ColPrice, row);
        return false;
    }
    // The quantity is no more than what the invoice line still holds. That
    // is kept in the invoice line's unit at the quantity decimals, so it is
    // compared there: of a line of 3 boxes of 12, 5 pieces given back leave
    // 2.58 boxes, and the 31 pieces they are may still come back.
    const double left = MoneyValue(m_goods->GetShadowData(ShBillQty, row), app.QtyPoint);
    const double asInvoiced = invoicedBase > 0 && lineBase > 0 ? cell(ColQty, row) * lineBase / invoicedBase : cell(ColQty, row);
    if (ZQRound(asInvoiced - left, app.QtyPoint) <= 0)
        return true;
    m_goods->SetEditAccepted(false);
    refuseKey("NUM_ITEM_NOTMORE");
    m_goods->SetData(invoiceUnit, ColUnit, row);
    m_goods->SetData(MoneyType(left, app.QtyPoint), ColQty, row);
    priceInvoiceLineUnit(row);
    return false;
}

std::optional<double> ZQNoteForm::wholeInvoiceLineAmount(int row) const
{
    const QStringList taken = m_goods->GetShadowData(ShInvoiceLine, row).split(QLatin1Char('\t'));
    if (taken.size() < 2 || taken[0].isEmpty() || !takenFromInvoice(row))
        return std::nullopt;
    const CZQSWinApp& app = ZQApp();
    const bool same = ZQFormFields::LineCode(*m_goods, ColUnit, row) == invoiceLineUnit(row)
        && ZQRound(cell(ColQty, row) - MoneyValue(m_goods->GetShadowData(ShBillQty, row), app.QtyPoint), app.QtyPoint) == 0
        && ZQRound(cell(ColPrice, row) - MoneyValue(m_goods->GetShadowData(ShOldPrice, row), app.PricePoint), app.PricePoint) == 0
        && m_goods->GetData(ColDiscount, row).trimmed() == taken[1];
    if (!same)
        return std::nullopt;
    return MoneyValue(taken[0], app.AmountPoint);
}

bool ZQNoteForm::goodsWithinInvoices()
{
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        if (const QString said = holdPriceCorrectedQty(row); !said.isEmpty()) {
            CalcLineAmount(row);
            SpreadGoodsToInvoices();
            ZQFormFields::Refuse(this, *this, said);
            PutCursorOnCell(*m_goods, ColQty, row);
            return false;
        }
        if (const int col = nothingLeftToCredit(row); col >= 0) {
            PutCursorOnCell(*m_goods, col, row);
            refuseKey("NOTE_LINE_NOTHING_LEFT_TO_CREDIT");
            return false;
        }
        for (const int col : {int(ColPrice), int(ColQty)})
            if (!withinInvoiceLine(col, row)) {
                CalcLineAmount(row);
                SpreadGoodsToInvoices();
                PutCursorOnCell(*m_goods, col, row);
                return false;
            }
    }
    return true;
}

bool ZQNoteForm::setsOffGoodsAccount()
{
    const ZQNoteSide& side = *m_kind.side;
    if (side.goodsCondition <= 0)
        return true;
    int row = -1;
    const int stock = !m_kind.credit && side.debitStockCondition > 0 ? side.debitStockCondition : side.stockCondition;
    QList<int> goods{side.goodsCondition};
    const int rest = m_kind.credit ? side.creditRestOfGoods : side.debitRestOfGoods;
    if (rest > 0)
        goods << rest;
    // The rest of the goods holds no line of an invoice that sold services.
    const auto carries = [&](int condition, int r) {
        if (condition != rest || !side.servicesSale)
            return true;
        const QString invoice = m_goods->GetData(ColInvoice, r).trimmed();
        return invoice.isEmpty()
            || ZQFirstValue(DataSource(),
                            QStringLiteral("SELECT 1 FROM %1 WHERE DocNo = ? AND %2").arg(QLatin1String(side.invoiceHeader),
                                                                                        QLatin1String(side.servicesSale)),
                            {invoice})
                   .isEmpty();
    };
    const QString said = ZQFormFields::NoStockGoodsOnGoodsLine(DataSource(), GLFormat, goods, !GoodsLeave(), stock, *m_goods, ColItem,
                                                               side.serviceOnGoodsLine, row, side.setOnGoodsLine, carries);
    if (said.isEmpty())
        return true;
    PutCursorOnCell(*m_goods, ColItem, row);
    return ZQFormFields::Refuse(this, *this, said);
}

int ZQNoteForm::nothingLeftToCredit(int row)
{
    // A price corrected on an invoice line whose goods were all given back,
    // or whose whole price earlier notes already took off, credits nothing:
    // the column that has nothing left, or -1.
    if (!m_kind.credit || NoteType() != 1 || !takenFromInvoice(row) || m_goods->GetShadowData(ShOldPrice, row).trimmed().isEmpty())
        return -1;
    const CZQSWinApp& app = ZQApp();
    if (ZQRound(MoneyValue(m_goods->GetShadowData(ShBillQty, row), app.QtyPoint), app.QtyPoint) <= 0)
        return ColQty;
    return ZQRound(invoicePriceLeft(row), app.PricePoint) <= 0 ? int(ColPrice) : -1;
}

void ZQNoteForm::askStockOfQuantity(int row)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Goods leaving stock are checked as they are typed when the company refuses a shortage;
    // a supplier's return of goods an invoice brought in is held to the invoice line instead.
    if (!GoodsLeave() || app.ItemWarehouseRestriction != 2 || NoteType() == 1 || (!m_kind.side->customer && takenFromInvoice(row)))
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    const int type = ItemInt(ds, item, "StockType");
    if (item.isEmpty() || item == QLatin1String(".") || type == 1 || type == 7 || cell(ColQty, row) <= 0)
        return;
    const QString wh = ZQFormFields::LineCode(*m_goods, ColWH, row), shelf = ZQFormFields::LineCode(*m_goods, ColShelf, row);
    const ZQDocSettings settings = ZQAppDocSettings();
    const QString key = StockRequestKey(), shown = GetDlgItemText(IDC_DOCDATE);
    if (RequestStockBalanceCalc(ds, key, shown, item, settings) == ZQStockRequestResult::TimedOut)
        return;
    if (GetWarehouseStockQty(ds, item, wh, shelf, ZQFormFields::LineCode(*m_goods, ColUnit, row), cell(ColQty, row), false,
                             storedGoodsOut(item, wh, storedDate(IDC_DOCDATE)), key, shown, settings))
        return;
    m_goods->SetEditAccepted(false);
    if (ZQUi().MessageBox(this, ZQRes("STOCK_NOT_ENOUGH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES
        && ChooseStockLocations(row) == 0)
        m_goods->SetData(QString(), ColQty, row);
}

// The item typed on a line: its name, unit, warehouse, shelf, price and classification.
void ZQNoteForm::fillItem(int row, int lineNumber)
{
    const CZQSWinApp& app = ZQApp();
    QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    // A quantity and a barcode joined by "*": the barcode's item, in the barcode's unit.
    QString typedQty, barcodeUnit;
    if (const int star = item.indexOf(QLatin1Char('*')); star >= 0) {
        typedQty = item.left(star).trimmed();
        const QString barcode = item.mid(star + 1).trimmed();
        QString code;
        if (barcode.isEmpty() || !FindBarcodeItem(DataSource(), barcode, code, barcodeUnit) || code.isEmpty()) {
            ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), barcode, ZQRes("NOT_FOUND_ITEM")));
            m_goods->SetData(QString(), ColItem, row);
            m_goods->SetShadowData(QString(), ShBarCode, row);
            m_goods->SetEditAccepted(false); // the code is typed again where it was refused
            return;
        }
        item = code.trimmed();
        m_goods->SetData(item, ColItem, row);
        m_goods->SetShadowData(barcode, ShBarCode, row);
    }
    CQRowset rs(DataSource());
    const ZQNoteSide& side = *m_kind.side;
    if (!rs.Open(QStringLiteral("SELECT Code, Name1, Name2, %1 AS ItemUnit, %2 AS ItemWH, %3 AS ItemShelf, %4 AS ItemPrice, StockType,"
                                " ExceptTax, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode FROM ZQItem WHERE Code = ?"
                                " AND COALESCE(ActiveStatus, 1) = 1%5")
                     .arg(QLatin1String(side.itemUnit), QLatin1String(side.itemWH), QLatin1String(side.itemShelf),
                          QLatin1String(side.itemPrice),
                          goodsItemFilter().isEmpty() ? QString() : QStringLiteral(" AND ") + goodsItemFilter()),
                 {item})
        || rs.IsEOF()) {
        ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_FOUND_ITEM")));
        m_goods->SetData(QString(), ColItem, row);
        m_goods->SetEditAccepted(false);
        return;
    }
    m_goods->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    m_goods->SetData(rs.GetFieldValue("ItemWH"), ColWH, row);
    m_goods->SetData(rs.GetFieldValue("ItemShelf"), ColShelf, row);
    const QString unit = barcodeUnit.trimmed().isEmpty() ? rs.GetFieldValue("ItemUnit").trimmed() : barcodeUnit.trimmed();
    m_goods->SetData(unit, ColUnit, row);
    if (!typedQty.isEmpty() && cell(ColQty, row) <= 0)
        m_goods->SetData(MoneyType(typedQty.toDouble(), app.QtyPoint), ColQty, row);
    m_goods->SetShadowData(rs.GetFieldValue("StockType"), ShItemType, row);
    ZQFormFields::TellSetMovesNoGoods(this, item, rs.GetFieldValueInt(QStringLiteral("StockType")));
    m_goods->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
    int s = ShCategory;
    for (const char* c : {"CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"})
        m_goods->SetShadowData(rs.GetFieldValue(c), s++, row);
    m_goods->SetShadowData(QString::number(NoteType()), ShStockProcess, row);
    m_goods->SetShadowData(item, ShOldItem, row);
    m_goods->SetShadowData(QString(), ShTypedUnit, row);
    // A line of an invoice is priced by the invoice line.
    if (!m_goods->GetData(ColInvoice, row).trimmed().isEmpty())
        fillFromInvoiceLine(row, lineNumber);
    else
        m_goods->SetData(QStringLiteral("."), ColInvoice, row);
    // No price yet: the customer's is the item's sale price; the supplier's is what
    // the supplier sells it at on the note's date, in the line's unit.
    if (m_goods->GetData(ColPrice, row).trimmed().isEmpty())
        m_goods->SetData(MoneyType(side.customer ? rs.GetFieldValueDouble(QStringLiteral("ItemPrice"))
                                                 : GetSupplierBuyPrice(DataSource(), GetDlgItemText(IDC_ARCODE).trimmed(), item, unit,
                                                                       GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings()),
                                   app.PricePoint),
                         ColPrice, row);
    CalcLineAmount(row);
}

// The invoice typed on a goods line: the invoice's line of the item gives the
// price, the place and what is still returnable of it.
void ZQNoteForm::fillFromInvoiceLine(int row, int lineNumber)
{
    const CZQSWinApp& app = ZQApp();
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    const QString no = m_goods->GetData(ColInvoice, row).trimmed().toUpper();
    m_goods->SetData(no, ColInvoice, row);
    if (no.isEmpty() || no == QLatin1String(".") || item.isEmpty()) {
        m_goods->SetShadowData(QStringLiteral("."), ShRefDocNo, row);
        return;
    }
    CQRowset rs(DataSource());
    const ZQNoteSide& side = *m_kind.side;
    // Of the invoice's lines of the item, the line of the unit the clerk chose
    // (an invoice may sell it in boxes on one line and in pieces on another),
    // else the first.
    QVariantList params{no, item, GetDlgItemText(IDC_ARCODE).trimmed()};
    if (lineNumber >= 0)
        params << lineNumber;
    params << ZQFormFields::LineCode(*m_goods, ColUnit, row);
    if (!rs.Open(QStringLiteral("SELECT s.LineNumber, s.Price, s.WHCode, s.ShelfCode, s.UnitCode, s.CNQty, s.DiscountWord, s.Qty, s.Amount"
                                " FROM %1 s JOIN %2 h ON h.DocNo = s.DocNo"
                                " WHERE s.DocNo = ? AND s.ItemCode = ? AND s.TransState = 0 AND h.%3 = ?"
                                " AND COALESCE(h.IsCancel, 0) = 0%4"
                                " AND EXISTS (SELECT 1 FROM %2 f WHERE f.DocNo = s.DocNo AND %5)"
                                " ORDER BY CASE WHEN s.UnitCode = ? THEN 0 ELSE 1 END, s.LineNumber")
                     .arg(QLatin1String(side.InvoiceLineSource()), QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn),
                          lineNumber >= 0 ? QStringLiteral(" AND s.LineNumber = ?") : QString(),
                          QLatin1String(side.invoiceFilter)),
                 params)
        || rs.IsEOF()) {
        refuseInvoice(no, item);
        m_goods->SetData(QString(), ColInvoice, row);
        return;
    }
    m_goods->SetShadowData(no, ShRefDocNo, row);
    m_goods->SetShadowData(rs.GetFieldValue("LineNumber"), ShRefLine, row);
    // The first bill typed on the note gives it the bill's tax type, as the
    // first bill of the invoice grid does: goods sold at prices including
    // VAT come back at those prices with the VAT they held, not with VAT
    // added on top. On a note of no money yet it gives the bill's money and
    // rate too, as a bill picked from the list does: the goods of a dollar
    // bill are credited in its dollars, not booked as baht.
    if (NamesOnlyInvoice(no, row, -1)) {
        TakeInvoiceTaxType(no);
        TakeForeignInvoiceTerms(no);
    }
    // What the invoice line still holds, with what this stored note took of it, in the line's unit.
    const double left = rs.GetFieldValueDouble(QStringLiteral("CNQty"))
        + (m_kind.credit ? storedTakeOf(no, rs.GetFieldValueInt(QStringLiteral("LineNumber"))) : 0.0);
    m_goods->SetShadowData(MoneyType(left, app.QtyPoint), ShBillQty, row);
    m_goods->SetShadowData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ShOldPrice, row);
    const QString invoiceUnit = rs.GetFieldValue("UnitCode").trimmed();
    m_goods->SetShadowData(invoiceUnit, ShOldUnit, row);
    m_goods->SetData(rs.GetFieldValue("WHCode"), ColWH, row);
    m_goods->SetData(rs.GetFieldValue("ShelfCode"), ColShelf, row);
    // A unit, quantity or price typed before the invoice was typed in the
    // line's unit: the line keeps that unit (the invoice line's limits are
    // converted into it), so that its quantity and price stay of the unit
    // they were typed in. Otherwise the line takes the invoice line's unit.
    CQDataSource& ds = DataSource();
    const QString typedUnit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
    const double invoiceBase = baseOfUnit(ds, item, invoiceUnit);
    const bool typed = m_goods->GetShadowData(ShTypedUnit, row) == QLatin1String("1");
    m_goods->SetShadowData(QString(), ShTypedUnit, row);
    double lineBase = typed && !typedUnit.isEmpty() && typedUnit.compare(invoiceUnit, Qt::CaseInsensitive) != 0
            && invoiceBase > 0 && IsItemUnitValid(ds, item, typedUnit)
        ? baseOfUnit(ds, item, typedUnit)
        : 0.0;
    const double sold = rs.GetFieldValueDouble(QStringLiteral("Qty"));
    // What the line still holds, unrounded: the invoice line's quantity less
    // what the other notes took, each in its own unit. Kept at the quantity
    // decimals, a part of a box is a near figure (5 pieces of 3 boxes of 12
    // leave 2.58 boxes, 30.96 pieces): proposed in that unit it would leave
    // a part of a piece, and what it came to, owed.
    // Trusted where it rounds to the figure kept, which the limits hold to.
    const double counted = m_kind.credit ? exactLeftOf(no, rs.GetFieldValueInt(QStringLiteral("LineNumber")), item, sold) : left;
    const double exact = ZQRound(counted - left, app.QtyPoint) == 0 ? counted : left;
    // A rest that is no whole number of the invoice line's unit is proposed
    // in the item's stock unit, which holds it whole (31 pieces).
    if (lineBase <= 0 && m_kind.credit && !typed && cell(ColQty, row) <= 0 && invoiceBase > 0 && ZQRound(exact - sold, app.QtyPoint) != 0
        && std::fabs(exact - std::round(exact)) > 1e-6) {
        QString stockUnit;
        GetItemStockUnit(ds, item, stockUnit);
        const double stockBase = stockUnit.trimmed().isEmpty() ? 0.0 : baseOfUnit(ds, item, stockUnit.trimmed());
        if (stockBase > 0 && stockUnit.trimmed().compare(invoiceUnit, Qt::CaseInsensitive) != 0) {
            m_goods->SetData(stockUnit.trimmed(), ColUnit, row);
            lineBase = stockBase;
        }
    }
    const bool ownUnit = lineBase > 0;
    if (!ownUnit)
        m_goods->SetData(invoiceUnit, ColUnit, row);
    const bool whole = !ownUnit && ZQRound(left - sold, app.QtyPoint) == 0
        && (cell(ColQty, row) <= 0 || ZQRound(cell(ColQty, row) - sold, app.QtyPoint) == 0);
    m_goods->SetShadowData(QString(), ShInvoiceLine, row);
    if (NoteType() != 1) {
        const double price = rs.GetFieldValueDouble(QStringLiteral("Price"));
        m_goods->SetData(MoneyType(ownUnit ? ZQRound(price * lineBase / invoiceBase, app.PricePoint) : price, app.PricePoint), ColPrice, row);
        // Goods back are credited at what they were sold for: a discount in
        // percent on the invoice line holds for any part of its quantity; the
        // whole line still returnable is credited at the line's own amount,
        // whatever its discount.
        const QStringList parts = rs.GetFieldValue("DiscountWord").trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
        const bool percent = !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](const QString& p) {
            return p.contains(QLatin1Char('%'));
        });
        m_goods->SetData(percent || whole ? parts.join(QLatin1Char(',')) : QString(), ColDiscount, row);
        // "amount\tword" of a line given back whole; a discount of an amount
        // adds "\tdiscount\tsold": a part of the line takes its share of it,
        // so the parts of a line credit no more, and no less, than it came to.
        const double lineAmount = rs.GetFieldValueDouble(QStringLiteral("Amount"));
        QStringList taken{whole ? MoneyType(lineAmount, app.AmountPoint) : QString(), parts.join(QLatin1Char(','))};
        if (!parts.isEmpty() && !percent && sold > 0)
            taken << QString::number(ZQRound(sold * rs.GetFieldValueDouble(QStringLiteral("Price")) - lineAmount, app.AmountPoint), 'f',
                                     app.AmountPoint)
                  << QString::number(sold, 'f', app.QtyPoint);
        if (whole || taken.size() == 4)
            m_goods->SetShadowData(taken.join(QLatin1Char('\t')), ShInvoiceLine, row);
    } else if (m_goods->GetData(ColPrice, row).trimmed().isEmpty()) {
        // A price lowered is at most the price sold at, less what earlier
        // notes lowered it by: without one typed, that price.
        const double price = invoicePriceLeft(row);
        m_goods->SetData(MoneyType(ownUnit ? ZQRound(price * lineBase / invoiceBase, app.PricePoint) : price, app.PricePoint), ColPrice, row);
    }
    // Nothing left of the line proposes nothing, never a quantity below it.
    if (cell(ColQty, row) <= 0)
        m_goods->SetData(MoneyType(std::max(0.0, ownUnit ? ZQRound(exact * invoiceBase / lineBase, app.QtyPoint) : left), app.QtyPoint),
                         ColQty, row);
    else if (const QString said = holdPriceCorrectedQty(row); !said.isEmpty())
        SetStatusBarText(said);
    // A price typed before the invoice is held to the invoice line as well.
    withinInvoiceLine(ColPrice, row);
    shareInvoiceDiscount(row);
    CalcLineAmount(row);
}

void ZQNoteForm::shareInvoiceDiscount(int row)
{
    const QStringList taken = m_goods->GetShadowData(ShInvoiceLine, row).split(QLatin1Char('\t'));
    if (taken.size() != 4 || !takenFromInvoice(row))
        return;
    const CZQSWinApp& app = ZQApp();
    const double discount = taken[2].toDouble(), sold = taken[3].toDouble();
    // Counted in the invoice line's unit; in another unit the share is that unit's quantity in it.
    double qty = cell(ColQty, row);
    QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row), invoiceUnit = invoiceLineUnit(row);
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (unit != invoiceUnit) {
        const double perUnit = ConvertToBaseUnitQty(DataSource(), item, invoiceUnit, 1.0, 9);
        qty = perUnit > 0 ? ConvertToBaseUnitQty(DataSource(), item, unit, qty, 9) / perUnit : 0.0;
    }
    // The whole line keeps its own word (and its own amount).
    if (!taken[0].isEmpty() && ZQRound(qty - sold, app.QtyPoint) == 0) {
        m_goods->SetData(taken[1], ColDiscount, row);
        return;
    }
    const double share = sold > 0 ? ZQRound(discount * std::min(qty, sold) / sold, app.AmountPoint) : 0.0;
    m_goods->SetData(share > 0 ? QString::number(share, 'f', app.AmountPoint) : QString(), ColDiscount, row);
}

double ZQNoteForm::exactLeftOf(const QString& invoice, int lineNumber, const QString& item, double sold)
{
    const ZQRemainRule& rule = m_kind.side->returnRule();
    if (rule.taking.empty())
        return sold;
    const ZQRemainTaking& t = rule.taking.front();
    QVariantList params{invoice, lineNumber, item};
    QString other;
    if (!IsNewRecord() && !CurrentKey().isEmpty()) {
        other = QStringLiteral(" AND DocNo <> ?");
        params << CurrentKey();
    }
    const double taken = ZQFirstValue(DataSource(),
                                      QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ? AND %4 = ? AND ItemCode = ? AND %5%6")
                                          .arg(QLatin1String(t.qty), QLatin1String(t.table), QLatin1String(t.reference),
                                               QLatin1String(t.lineRef), QLatin1String(t.condition), other),
                                      params)
                             .toDouble();
    return std::max(0.0, sold - taken);
}

double ZQNoteForm::storedTakeOf(const QString& invoice, int lineNumber)
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return 0;
    const QString lines = QLatin1String(m_kind.lines);
    return ZQFirstValue(DataSource(), QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ? AND InvoiceNo = ?"
                                                     " AND RefLineNumber = ? AND TransState = 0")
                                          .arg(QLatin1String(ZQNoteTakenQty(m_kind.lines, m_kind.side->InvoiceLineSource())), lines),
                        {CurrentKey(), invoice, lineNumber})
        .toDouble();
}

