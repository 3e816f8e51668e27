// The goods return's serial numbers and lots, its checks before the save and
// its road: the header, the lines, their lots and the receipts' returns.
#include "CPOFrmStkReturn.h"
#include "CPOFrmStkReturnParts.h"
#include "ZQLotLookup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CLIBDlgLotOut.h"
#include "CMakeSQLScript.h"
#include "CMyDlgShowBalance.h"
#include "CPODlgHistoryPurchase.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQNoteForm.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
using zqstkreturn::itemInt;
using zqstkreturn::kLineTexts;
using zqstkreturn::kOpenReceipt;
} // namespace

// --- serial numbers, lots and the item list -------------------------------------------------------------------------

void CPOFrmStkReturn::EditLineSerials()
{
    // Works on the selected grid row, so a caller that wants a certain line must select it first,
    // as ConfirmSaveData does. Outside serial mode, or with no real row selected, it returns
    // without a message.
    const int row = m_goods->GetSelectRow();
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return;
    // StockType 2 is the value that lets an item carry serial numbers; ConfirmSaveData tests the
    // same value before it asks for them. Other items get a message rather than an empty entry.
    if (itemInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    const QString line = m_goods->GetShadowData(ShLineNumber, row).trimmed();
    // The serials leave from the line's place on the receipt they came in with.
    const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    // Without a receipt the key is the bare item code. With one it is item, shelf, warehouse and
    // receipt joined by commas, the shelf before the warehouse: item A1 on shelf S1 in warehouse
    // W1 from receipt R9 gives "A1,S1,W1,R9".
    const QString itemKey = receipt.isEmpty() ? item
                                              : QStringList{item, ZQFormFields::LineCode(*m_goods, ColShelf, row),
                                                            ZQFormFields::LineCode(*m_goods, ColWH, row), receipt}
                                                    .join(QLatin1Char(','));
    // A line that carries a stored line number is looked up by it; a line without one goes by its
    // grid row, so an unsaved line in row 3 is passed as 3.
    EditSerialNumbers(kSerialKind, int(cell(ColQty, row)), itemKey, line.isEmpty() ? row : line.toInt(), m_number->GetData().trimmed());
}

// Opens the choice of outgoing lots for the selected row. It reads the grid's selection, so
// lotsCoverGoods selects the faulty line before calling it. Lines whose item has a CostType other
// than 1 hold no lots here and are passed over silently.
void CPOFrmStkReturn::EditLineLots()
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const int row = m_goods->GetSelectRow();
    if (!app.IsLotMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || itemInt(ds, item, "CostType") != 1)
        return;
    // The lots the goods are taken from: lots bought from the supplier they go back to.
    ChooseLineLotsOut(m_goods, row, ShLotScript, ShOldWH, ShOldShelf, item, ZQFormFields::LineCode(*m_goods, ColWH, row),
                      ZQFormFields::LineCode(*m_goods, ColShelf, row), ZQFormFields::LineCode(*m_goods, ColUnit, row),
                      cell(ColQty, row), m_number->GetData().trimmed(), GetDlgItemText(IDC_DOCDATE), Code(IDC_APCODE));
}

// Tells whether the lots can supply the lines, and shows the reason itself when they cannot.
// ZQConfigurations.LotStatus chooses between two checks: with 1 each lot-kept line must name its
// lot and stay within it; with another value the needs of the lines are gathered and judged
// together. Outside lot mode there is nothing to check and the answer is true.
bool CPOFrmStkReturn::lotsCoverGoods()
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    if (!app.IsLotMode)
        return true;
    if (ZQFirstValue(ds, QStringLiteral("SELECT LotStatus FROM ZQConfigurations"), {}).toInt() != 1) {
        // Without the lot check the program takes the lots of a line naming
        // none: those at its place must hold its goods.
        QList<ZQSideLots::Need> needs;
        RefreshSideContext();
        // ReturnType stands in the loop condition, so for a type other than 0 no need is gathered
        // and the list goes on empty: such a return takes no goods out of any lot.
        for (int r = 0; ReturnType() == 0 && r < m_goods->GetRecordCount(); ++r) {
            const QString item = m_goods->GetData(ColItem, r).trimmed();
            // Blank rows, rows whose item is just ".", items of StockType 1 and items not costed
            // by lot (CostType other than 1) need no lot. The strict loop further down skips the
            // same rows, and the two conditions have to stay alike.
            if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1
                || itemInt(ds, item, "CostType") != 1)
                continue;
            QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, r);
            // The lot choice is kept as one text of four parts separated by tabs, the lot first
            // and its quantity second. A text with any other number of parts counts as no lot
            // named.
            const QStringList parts = m_goods->GetShadowData(ShLotScript, r).split(QLatin1Char('\t'));
            const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
            // The quantity goes in converted to the base unit, so that lines in different units
            // can be weighed against the same lots. The flag after it tells whether the line names
            // its own lot, and receiptLots adds the lots its goods receipt brought.
            needs << ZQSideLots::Need{r, item, ZQFormFields::LineCode(*m_goods, ColWH, r), ZQFormFields::LineCode(*m_goods, ColShelf, r),
                                      ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), app.QtyPoint), !lot.isEmpty(), lot,
                                      receiptLots(r), Code(IDC_APCODE)};
        }
        // The callback puts the cursor on the line found short; it is given the row number stored
        // as the first member of each Need.
        return RefuseUncoveredLots(needs, kSerialKind, [this](int r) { m_goods->Select(ColItem, r); });
    }
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1 || itemInt(ds, item, "CostType") != 1)
            continue;
        double qty = cell(ColQty, r);
        QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, r);
        // Items with UnitType 1 are converted to the base unit before the comparison with the lot;
        // the others are compared as typed.
        if (itemInt(ds, item, "UnitType") == 1)
            qty = ConvertToBaseUnitQty(ds, item, unit, qty, app.QtyPoint);
        const QStringList parts = m_goods->GetShadowData(ShLotScript, r).split(QLatin1Char('\t'));
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        // A line without its lot, or moved off the place its lot was taken from, opens the lot entry.
        const char* wrong = nullptr;
        // A missing lot is tested first, because the place remembered in ShOldWH and ShOldShelf
        // says something only once a lot has been taken. The codes are compared without regard to
        // case, so "wh1" and "WH1" are the same place.
        if (lot.isEmpty())
            wrong = "NOT_SET_LOT";
        else if (ZQFormFields::LineCode(*m_goods, ColWH, r).compare(m_goods->GetShadowData(ShOldWH, r).trimmed(), Qt::CaseInsensitive) != 0
                 || ZQFormFields::LineCode(*m_goods, ColShelf, r).compare(m_goods->GetShadowData(ShOldShelf, r).trimmed(), Qt::CaseInsensitive)
                        != 0)
            wrong = "CHANG_WH_SHELF";
        if (wrong) {
            // Rows count from 0 in the grid but from 1 in the message: row 0 is reported as 1. The
            // request for a new lot is added only where a lot was named and the place has changed
            // since.
            QString text = QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(r + 1).arg(ZQRes(wrong));
            if (!lot.isEmpty())
                text += QLatin1Char(' ') + ZQRes("SPECIF_NEWLOT");
            ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
            // The line must be selected before EditLineLots, which works on the selection. The
            // save is refused even if the clerk picks a lot there, so the checks run anew at the
            // next save.
            m_goods->Select(ColItem, r);
            EditLineLots();
            return false;
        }
        // Reading parts[1] is possible because a lot that is not empty implies four parts. The
        // small margin keeps binary rounding from refusing an exact match: with 10 in the lot, a
        // line of 10 passes and one of 10.01 does not.
        if (qty > MoneyValue(parts[1], app.QtyPoint) + 0.0000001) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lot, ZQRes("STOCK_NOT_ENOUGHLIST")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
        // The plain lot number is copied to its own shadow column once the line has passed. When a
        // later line fails, the lines before it keep the number already set.
        m_goods->SetShadowData(lot, ShLotNumber, r);
    }
    return true;
}

void CPOFrmStkReturn::ShowItems()
{
    // The list puts items and their prices into the grid but not reliable line amounts, so the
    // loop after it runs RecalcLineAmount on the rows that hold an item, those entered earlier
    // included.
    ShowItemList(m_goods, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColDiscount,
                 Code(IDC_APCODE), GetDlgItemText(IDC_DOCDATE), 0, 2, true);
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (!m_goods->GetData(ColItem, r).trimmed().isEmpty())
            RecalcLineAmount(r, ColItem);
}

// --- checks ---------------------------------------------------------------------------------------------------------

int CPOFrmStkReturn::ConfirmSaveData()
{
    // Returns 1 to let the save go on and 0 to stop it, after the reason has been shown. The
    // header comes first, then the receipt, the places and serials line by line, the lots, the
    // stock, and last the posting format. The lot check relies on warehouse, shelf and unit, so it
    // must stay behind the loop that requires them.
    CQDataSource& ds = DataSource();
    if (!CheckHeaderForSave())
        return 0;
    if (m_goods->GetRecordCount() == 0)
        return Refuse("CANNOT_SAVE_NOTITEM");
    // A receipt named must be the supplier's and still open to returns (or the one the document was stored with).
    const QString receipt = Code(IDC_RECEIPT);
    // A receipt passes in one of three ways: it is among those remembered by OnTakeBack, it is
    // this supplier's and still open, or this document is already linked to it. The tests stop at
    // the first that succeeds, so the database is not asked for a remembered receipt. Without the
    // first and third, resaving a return that used up its receipt would be refused.
    if (!receipt.isEmpty() && !m_storedReceipts.contains(receipt)
        && ZQFirstValue(ds, QStringLiteral("SELECT DocNo FROM ZQAPInvoice WHERE DocNo = ? AND ApCode = ? AND %1").arg(QLatin1String(kOpenReceipt)),
                        {receipt, Code(IDC_APCODE)})
               .isEmpty()
        && ZQFirstValue(ds, QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ? AND InvoiceNo = ?"), {CurrentKey(), receipt})
               .isEmpty())
        return Refuse("NOT_FOUND_INVOICENO_AP", IDC_RECEIPT);
    const QString head = ZQRes("NOT_SAVE_FORMITEM");
    m_goods->Select(0, 0);
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        const int stockType = itemInt(ds, item, "StockType");
        // Items of StockType 1 or 7 need no warehouse, shelf or unit, and are not asked for serial
        // numbers either.
        if (stockType == 1 || stockType == 7)
            continue;
        // The codes are tried in this order and the first one missing is reported, with the cursor
        // on its cell. A line lacking both shelf and unit is therefore refused for the shelf
        // first.
        const std::pair<int, const char*> needed[] = {{ColWH, "NOT_SET_WHCODE"}, {ColShelf, "NOT_SET_SHELFCODE"}, {ColUnit, "NOT_SET_UNITCODE"}};
        for (const auto& [col, key] : needed)
            if (ZQFormFields::LineCode(*m_goods, col, r).isEmpty()) {
                m_goods->Select(col, r);
                return ZQFormFields::Refuse(this, *this, head + QStringLiteral("  ") + item + QStringLiteral("  ") + ZQRes(key));
            }
        // A serial item's line names as many serial numbers as it sends back.
        if (ZQApp().IsSerialMode && stockType == 2) {
            // Whether there are any serial numbers is asked before their count, so a line with
            // none gets its own message instead of the one about an unequal number.
            const char* missing = !HasLineSerials(item, r) ? "NOT_SPECIFY_SERIAL"
                                  : !IsLineSerialCountEqual(item, r, cell(ColQty, r)) ? "SPECIFY_NOTEQUAL_SERIAL"
                                                                                      : nullptr;
            if (missing) {
                ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(r + 1).arg(ZQRes(missing)),
                                  ZQUiCaption(), MB_OK | MB_ICONSTOP);
                // EditLineSerials takes its line from the selection, so this must come before the
                // call. The save stays refused whatever is entered there and has to be started
                // again.
                m_goods->Select(ColItem, r);
                EditLineSerials();
                return 0;
            }
        }
    }
    if (!lotsCoverGoods())
        return 0;
    // The stock is looked at only when the item and warehouse restriction is 2 and goods really
    // leave, which is ReturnType 0.
    if (ZQApp().ItemWarehouseRestriction == 2 && ReturnType() == 0 && !stockCoversGoods())
        return 0;
    // An item set or a service sent back moves no stock: as on the return
    // note, a format that takes all the goods off the stock account without
    // its stock line may not take them off it too.
    int row = -1;
    // An empty answer from NoStockGoodsOnGoodsLine means the format may be used. Otherwise the
    // answer is the text to show, and row, which starts at -1, is where the offending line comes
    // back.
    const ZQNoteSide& side = ZQSupplierNoteSide();
    if (const QString said = ZQFormFields::NoStockGoodsOnGoodsLine(ds, GLFormat, side.goodsCondition, false, side.stockCondition, *m_goods,
                                                                   ColItem, side.serviceOnGoodsLine, row, side.setOnGoodsLine);
        !said.isEmpty()) {
        m_goods->Select(ColItem, row);
        return ZQFormFields::Refuse(this, *this, said);
    }
    return FinishSaveChecks() ? 1 : 0;
}

// --- the road ---------------------------------------------------------------------------------------------------------

void CPOFrmStkReturn::DocumentValues(ZQDocValues& v)
{
    // The base class fills the values first; whatever it left in lineLocations is then dropped and
    // built again from this grid, so the two do not mix. Reversing the order would let the base
    // class write over this form's lists.
    ZQStkRefundForm::DocumentValues(v);
    v.lineLocations.clear();
    QStringList receipts;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        // One entry for each filled line, with item, warehouse and shelf separated by tabs: "A1",
        // "W1" and "S1" become a single text. Lines at the same place are repeated, unlike the
        // receipts below.
        v.lineLocations << QStringList{item, ZQFormFields::LineCode(*m_goods, ColWH, row), ZQFormFields::LineCode(*m_goods, ColShelf, row)}
                               .join(QLatin1Char('\t'));
        const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
        // Receipts are kept once each, in line order: lines naming R1, R2 and R1 give R1 and R2.
        if (!receipt.isEmpty() && !receipts.contains(receipt))
            receipts << receipt;
    }
    v.sourceNumbers = {receipts};
}

QStringList CPOFrmStkReturn::lineReceipts(CQDataSource& ds, const QString& no, bool* ok) const
{
    // Reads the receipts from the lines stored under the given number, not from the grid. An empty
    // list can mean no receipts or a failed query, so the caller must look at ok before using it.
    QStringList out;
    CQRowset rs(ds);
    *ok = rs.Open(QStringLiteral("SELECT DISTINCT InvoiceNo FROM ZQStkRefundSub WHERE DocNo = ? AND InvoiceNo IS NOT NULL"), {no});
    // A failed open ends the loop before the first row is read. The query leaves out null
    // receipts, and the test inside leaves out blank ones.
    for (; *ok && !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            out << rs.GetFieldValue(1).trimmed();
    return out;
}

bool CPOFrmStkReturn::OnTakeBack(ZQDocRoad& road)
{
    // Remembers which receipts the stored version names while its lines are still there. OnApply
    // needs them after the rewrite: a receipt dropped from the document could not be found any
    // more and would keep its old return marks. A new document has none, and ok then stays true.
    bool ok = true;
    m_storedReceipts = road.IsNew() ? QStringList() : lineReceipts(road.DataSource(), road.StoredNo(), &ok);
    return ok;
}

bool CPOFrmStkReturn::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // The three totals are read from the screen before CalcReturnTotals runs, saved from these
    // copies, and put back on the screen at the end. If the user corrected a total from 100.00 to
    // 99.98, the 99.98 is saved even where the calculation gives 100.00 again.
    const int d = ZQApp().AmountPoint;
    // What lowers the receipt is the taxable total as the user left it.
    const double typed = ZQRound(Amount(IDC_TAXABLE), d), typedExempt = ZQRound(Amount(IDC_EXEMPT), d),
                 typedNet = ZQRound(Amount(IDC_NET), d);
    f.AddFieldForSave(QStringLiteral("CauseType"), ReturnType());
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("DueDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ApCode"), Code(IDC_APCODE));
    f.AddFieldForSave(QStringLiteral("DepartCode"), Code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    f.AddFieldForSave(QStringLiteral("CauseCode"), Code(IDC_CAUSE));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), Code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), Code(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_BILLGROUP).trimmed());
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), Code(IDC_CURRENCY));
    const double rate = Field(IDC_RATE)->GetDouble();
    // A rate that is empty, zero or negative is saved as 1, kept to nine decimals. OnWriteLines
    // applies the same rule, so header and lines agree on the rate.
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("SumOfBeforeTax"), typed, d);
    // Run here for the tax amount and the members saved after it. It has to stay after the reading
    // of the typed totals above, since they are restored from those copies.
    CalcReturnTotals();
    f.AddFieldForSave(QStringLiteral("SumOfTaxAmount"), m_taxAmount, d);
    f.AddFieldForSave(QStringLiteral("SumOfTotalTax"), typed, d);
    f.AddFieldForSave(QStringLiteral("SumOfExceptTax"), typedExempt, d);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), typedNet, d);
    f.AddFieldForSave(QStringLiteral("SumOfZeroTax"), m_zeroTax, d);
    f.AddFieldForSave(QStringLiteral("TaxType"), m_taxType);
    f.AddFieldForSave(QStringLiteral("TaxRate"), m_taxRate, d);
    f.AddFieldForSave(QStringLiteral("ReturnMoney"), 0);
    f.AddFieldForSave(QStringLiteral("BillBalance"), 0.0, d);
    f.AddFieldForSave(QStringLiteral("BillType"), int(kBillType));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    // The totals shown stay as the user left them.
    SetAmount(IDC_TAXABLE, typed);
    SetAmount(IDC_EXEMPT, typedExempt);
    SetAmount(IDC_NET, typedNet);
    return true;
}

bool CPOFrmStkReturn::OnWriteLines(ZQDocRoad& road)
{
    // Writes the link to the header's receipt first, then one row for each filled grid line. False
    // at any point tells the road that the writing failed.
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint, type = ReturnType();
    const QString supplier = Code(IDC_APCODE), receipt = Code(IDC_RECEIPT), depart = Code(IDC_DEPART), currency = Code(IDC_CURRENCY);
    double rate = Field(IDC_RATE)->GetDouble();
    // The same fallback as in the header: without a usable rate the amounts count one to one.
    if (rate <= 0)
        rate = 1;
    // The link to the receipt, rewritten under the document's number.
    if (!road.IsNew() && ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {road.StoredNo()}) < 0)
        return false;
    // Without a receipt in the header no link row is written, though single lines may still name
    // receipts of their own.
    if (!receipt.isEmpty()) {
        const double net = ZQRound(Amount(IDC_NET), d), exempt = ZQRound(Amount(IDC_EXEMPT), d);
        ZQSideFields k;
        k.Add(QStringLiteral("StkRefundNo"), road.DocNo());
        k.Add(QStringLiteral("CreditNoteNo"), road.DocNo());
        k.AddDate(QStringLiteral("DocDate"), road.DocDate());
        k.Add(QStringLiteral("ApCode"), supplier);
        k.Add(QStringLiteral("ReturnMoney"), 0);
        k.Add(QStringLiteral("ReturnStatus"), 0);
        k.Add(QStringLiteral("InvoiceNo"), receipt);
        k.AddNumber(QStringLiteral("DiffAmount"), net);
        k.AddNumber(QStringLiteral("ExceptTaxAmount"), exempt);
        k.AddNumber(QStringLiteral("ZeroTaxAmount"), m_zeroTax);
        // The parts are added and rounded first, and the product with the rate is rounded again.
        // With zero-rated 10, exempt 20, net 70 and a rate of 35, the sum is 100 and 3500 is
        // stored.
        k.AddNumber(QStringLiteral("HomeAmount2"), ZQRound(ZQRound(m_zeroTax + exempt + net, d) * rate, d));
        k.Add(QStringLiteral("BillType"), 0);
        k.Add(QStringLiteral("IsCancel"), 0);
        k.Add(QStringLiteral("TransState"), 0);
        k.Add(QStringLiteral("LineNumber"), 0);
        if (!k.Insert(ds, QStringLiteral("ZQInvStkRefund")))
            return false;
    }
    // Read once before the loop, so that all lines added in this save carry the same time.
    const int serverTime = GetServerTime(ds);
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_goods->GetShadowData(s, row); };
        const double qty = cell(ColQty, row);
        const QString wh = ZQFormFields::LineCode(*m_goods, ColWH, row), shelf = ZQFormFields::LineCode(*m_goods, ColShelf, row),
                      unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
        // A receipt named on the line wins over the one in the header. A line without its own
        // takes the header's, and this is the value lineReceipts later finds in the table.
        const QString lineReceipt = sh(ShRefDocNo).trimmed().isEmpty() ? receipt : sh(ShRefDocNo).trimmed();
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ApCode"), supplier);
        l.Add(QStringLiteral("CauseType"), type);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_goods->GetData(ColName, row));
        l.Add(QStringLiteral("InvoiceNo"), lineReceipt);
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_goods->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
        // A price lowered moves no goods.
        l.AddNumber(QStringLiteral("DiscQty"), type == 0 ? qty : 0.0);
        // TempQty keeps the line's quantity for either kind of return, while DiscQty holds it only
        // when goods move. RecountReceiptReturns adds up TempQty, so a change here also changes
        // how receipts are marked.
        l.AddNumber(QStringLiteral("TempQty"), qty);
        l.Add(QStringLiteral("StockProcess"), sh(ShStockProcess).toInt());
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), d));
        l.Add(QStringLiteral("DepartCode"), sh(ShDepart).trimmed().isEmpty() ? depart : sh(ShDepart).trimmed());
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        // Each pair joins a shadow column to the name of the table column it is saved in, so a
        // further text column is added in kLineTexts and not here.
        for (const auto& t : kLineTexts)
            l.Add(QString::fromLatin1(t.second), sh(t.first));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), d));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), d));
        l.AddNumber(QStringLiteral("BillQty"), MoneyValue(sh(ShBillQty), app.QtyPoint));
        l.Add(QStringLiteral("CurrencyCode"), currency);
        l.AddNumber(QStringLiteral("ExChangeRate"), rate);
        l.Add(QStringLiteral("RefLineNumber"), sh(ShRefLine).toInt());
        l.Add(QStringLiteral("TaxType"), m_taxType);
        l.AddNumber(QStringLiteral("TaxRate"), m_taxRate);
        // Both packing rates stay at 1 unless the item has UnitType 1, and a rate of zero or less
        // is replaced by 1, so neither is stored as zero.
        double r1 = 1, r2 = 1;
        if (itemInt(ds, item, "UnitType") == 1)
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString behind = sh(ShBehind).trimmed();
        // A line that already has a value keeps it when its document is saved again. Lines of a
        // new document, and lines added to a stored one, get the server time read above.
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        // The grid row itself is the line number, so blank rows leave gaps: with rows 0 and 2
        // filled, the numbers are 0 and 2. The lot call below uses the same row, which keeps a
        // line and its lots together.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        l.Add(QStringLiteral("IsCancel"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQStkRefundSub")))
            return false;
        // The lot the goods leave from (nothing leaves when only the price was lowered).
        // A line naming no lot takes the lots the program chooses (when it does), of those bought from the supplier.
        if (app.IsLotMode) {
            AddLotLineAtLotCost(item, wh, shelf, sh(ShLotScript), type == 0 ? qty : 0.0, unit, row);
            Lots.PreferLots(row, receiptLots(row), Code(IDC_APCODE));
        }
    }
    return true;
}

QStringList CPOFrmStkReturn::receiptLots(int row)
{
    // Goods sent back leave the lots their goods receipt's line brought first.
    const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    // A line without a receipt of its own gives an empty list, meaning no lot is preferred on that
    // account. The receipt in the header is not used in its place.
    if (receipt.isEmpty())
        return {};
    // Lots is asked right after this, so its context is brought up to date first; lotsCoverGoods
    // calls this method outside the writing of the document.
    RefreshSideContext();
    // The commas are removed because toInt gives 0 for a text with group separators: "1,200" has
    // to become 1200.
    return Lots.LotsBroughtBy(receipt, m_goods->GetData(ColItem, row).trimmed(),
                              m_goods->GetShadowData(ShRefLine, row).remove(QLatin1Char(',')).toInt());
}

// Works out the return marks of each receipt anew from the stored lines instead of adding to
// earlier marks, so running it twice gives the same result. It must run after the document's lines
// have been written or marked cancelled, since cancelled lines are left out of the sums.
bool CPOFrmStkReturn::RecountReceiptReturns(CQDataSource& ds, const QStringList& receipts, int qtyDigits)
{
    QStringList done;
    for (const QString& receipt : receipts) {
        // The caller joins the receipts of the stored and the new version, so the same one may
        // come twice; it is counted once.
        if (receipt.isEmpty() || done.contains(receipt))
            continue;
        done << receipt;
        bool ok = false;
        const double received = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT SUM(Qty) FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0"
                                                                           " AND COALESCE(IsCancel, 0) = 0"),
                                                        {receipt}, &ok),
                                           qtyDigits);
        // A failed query would otherwise look like a sum of zero and wipe the receipt's marks, so
        // it ends the work instead.
        if (!ok)
            return false;
        const double returned = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT SUM(TempQty) FROM ZQStkRefundSub WHERE InvoiceNo = ?"
                                                                           " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                                                        {receipt}, &ok),
                                           qtyDigits);
        if (!ok)
            return false;
        // With 10 received, 4 returned sets only IsConfirm, 10 returned sets both marks, and 0
        // clears both. The difference is rounded so that a tiny remainder does not keep a fully
        // returned receipt open. Asking for more than 0 returned keeps a receipt without
        // quantities from counting as returned in full.
        const bool all = returned > 0 && ZQRound(received - returned, qtyDigits) <= 0, some = returned > 0;
        // Only a receipt with GRIRBillStatus 1 is touched.
        if (ds.Execute(QStringLiteral("UPDATE ZQAPInvoice SET IsCreditNote = ?, IsConfirm = ? WHERE DocNo = ? AND GRIRBillStatus = 1"),
                       {all ? 1 : 0, some ? 1 : 0, receipt})
            < 0)
            return false;
    }
    return true;
}

bool CPOFrmStkReturn::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const bool save = road.Work() == ZQRoadWork::Save;
    // A save works under the number just written; cancelling and deleting work under the number
    // the document was stored with.
    const QString no = save ? road.DocNo() : road.StoredNo();
    switch (road.Work()) {
    case ZQRoadWork::Save:
        if (!QueueProcessDoc(ds, no))
            return false;
        break;
    case ZQRoadWork::Cancel:
        // The lines are marked before the recount at the end, which skips cancelled lines. The
        // other way round, the receipts would still count these goods as returned.
        if (ds.Execute(QStringLiteral("UPDATE ZQStkRefundSub SET IsCancel = 1 WHERE DocNo = ?"), {no}) < 0
            || ds.Execute(QStringLiteral("UPDATE ZQInvStkRefund SET IsCancel = 1 WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    case ZQRoadWork::Delete:
        if (ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    }
    // The receipts the stored and the new version name, marked by what came back of them.
    QStringList receipts = m_storedReceipts;
    // If the document named R1 and now names R2, both are recounted: R1 loses what this document
    // had returned and R2 gains it. Cancelling and deleting need only the remembered receipts.
    if (save) {
        bool ok = false;
        receipts += lineReceipts(ds, no, &ok);
        if (!ok)
            return false;
    }
    return RecountReceiptReturns(ds, receipts, ZQApp().QtyPoint);
}
