// The goods receipt's checks, its save on the document road, its loading,
// and the checks of its delete and cancel.
//
// What the quantities between orders, receipts and debt set-ups mean (each
// recounted from the live lines that take it, under the source's lock, never
// nudged by plus and minus):
//   ZQPurchaseOrderSub.RemainQty  what the order line still waits for: its Qty
//       less every live receiving line naming it (receipts and purchases,
//       ZQAPInvoiceSub PORefNo/PORefLinenum) and every void line; never below 0.
//   ZQPurchaseOrder.BillStatus    1 once no line waits for anything.
//   ZQPurchaseOrder.PoStatus      by what was received, in base units: 2 all,
//       3 a part, 0 nothing; a cancelled order keeps its 4.
//   ZQAPInvoiceSub.GRRemainQty    of a receipt line: what a debt set-up may
//       still take of it: its Qty less the live debt set-up lines naming it
//       (recounted by the debt set-up); a receipt is saved with it equal to Qty
//       and cannot be saved again once anything of it was taken.
//   ZQAPInvoiceSub.CNQty          of a receipt line: what a goods return may
//       still send back; saved equal to Qty.
//   ZQAPInvoice.GRBillStatus      of a receipt: 0 open to debt set-ups, 1 all
//       taken by them, 2 its goods were invoiced before they came (a line taken
//       from a debt set-up).

#include "CPOFrmGoodsReceive.h"

#include "ZQDocRights.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPurchaseOrderStatus.h"
#include "ZQRemainQty.h"
#include "ZQSideCommon.h"
#include "ZQSpreadShares.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

// The distinct values of the first column of a query.
QStringList distinct(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok = nullptr)
{
    QStringList out;
    CQRowset rs(ds);
    const bool opened = rs.Open(sql, params);
    if (ok)
        *ok = opened;
    for (; opened && !rs.IsEOF(); rs.FetchRow()) {
        const QString v = rs.GetFieldValue(1).trimmed();
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
    return out;
}

QStringList receiptOrders(CQDataSource& ds, const QString& docNo, bool* ok = nullptr)
{
    return distinct(ds, QStringLiteral("SELECT DISTINCT PORefNo FROM ZQAPInvoiceSub WHERE DocNo = ? AND PORefNo IS NOT NULL"),
                    {docNo}, ok);
}

// The debt set-ups whose goods the receipt's lines received.
QStringList receiptDebtSetups(CQDataSource& ds, const QString& docNo, bool* ok = nullptr)
{
    return distinct(ds, QStringLiteral("SELECT DISTINCT IRRefNo FROM ZQAPInvoiceSub WHERE DocNo = ? AND IRRefNo IS NOT NULL"),
                    {docNo}, ok);
}

// Whether the live receipt lines received more of a debt set-up line than it
// bills; read under the set-up's lock, so two receipts cannot both take the rest.
bool debtSetupOverReceived(CQDataSource& ds, const QStringList& setups, int qtyPoint, bool& failed)
{
    for (const QString& setup : setups) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT s.LineNumber, s.Qty, (SELECT COALESCE(SUM(g.Qty), 0) FROM ZQAPInvoiceSub g"
                                    " WHERE g.IRRefNo = s.DocNo AND g.PORefLinenum = s.LineNumber AND g.IsCancel = 0"
                                    " AND g.TransState = 0) AS Received FROM ZQIRSub s WHERE s.DocNo = ? AND s.IsCancel = 0"
                                    " AND s.TransState = 0 AND s.GRRefLinenum IS NULL"),
                     {setup})) {
            failed = true;
            return true;
        }
        for (; !rs.IsEOF(); rs.FetchRow())
            if (ZQRound(rs.GetFieldValueDouble(QStringLiteral("Received"), qtyPoint) - rs.GetFieldValueDouble(QStringLiteral("Qty"), qtyPoint),
                        qtyPoint)
                > 0.0)
                return true;
    }
    return false;
}

} // namespace

// --- what later documents did with a receipt ----------------------------------------------------------

QList<ZQDocTaker> CPOFrmGoodsReceive::ReceiptTakers()
{
    // A debt set-up line naming it, or a line of it with less left than was received.
    return {{QStringLiteral("ZQIRSub"), QStringLiteral("GRRefNo"), QStringLiteral("COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0")},
            {QStringLiteral("ZQAPInvoiceSub"), QStringLiteral("DocNo"), QStringLiteral("COALESCE(TransState, 0) = 0 AND GRRemainQty < Qty")}};
}

bool CPOFrmGoodsReceive::isTaken(CQDataSource& ds, const QString& docNo, bool* failed) const
{
    // Read as the save's road reads it inside its unit.
    const int n = ZQDocumentRoad::TakerCounts(ds, Document(), docNo).value(kReceiptTakers);
    if (n < 0 && failed)
        *failed = true;
    return n != 0;
}

// --- the checks before a save ---------------------------------------------------------------------------

// A receipt whose goods a bill of goods received (debt set-up) took stays as
// it is: the clerk is told so with the bills that took it, which are changed
// or deleted first.
bool CPOFrmGoodsReceive::refuseBilled(const char* key)
{
    QStringList bills;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT DISTINCT DocNo FROM ZQIRSub WHERE GRRefNo = ? AND COALESCE(TransState, 0) = 0"
                               " AND COALESCE(IsCancel, 0) = 0 ORDER BY DocNo"),
                {CurrentKey()}))
        for (; !rs.IsEOF(); rs.FetchRow())
            bills << rs.GetFieldValue(1).trimmed();
    QString why = ZQRes(key);
    if (!bills.isEmpty())
        why += QLatin1Char('\n') + ZQRes("GR_BILLED_ON").arg(bills.join(QStringLiteral(", ")));
    return refuse(why);
}

int CPOFrmGoodsReceive::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const bool editing = !IsNewRecord();
    const QString date = storedDate(IDC_DOCDATE);
    if (!date.isEmpty() && IsPeriodClosed(ds, date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (editing && LoadedCancel == 1)
        return refuseKey("NOT_SAVE_ISCANCEL");
    if (editing && LoadedConfirm == 1)
        return refuseKey("NOT_SAVE_ISCONFIRM");
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (editing && docNo.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE", IDC_SUPPLIER);
    if (OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Code"), supplier).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE_INDB", IDC_SUPPLIER);
    if (editing) {
        if (LoadedBillStatus == 1 || isTaken(ds, CurrentKey()))
            return refuseBilled("NOT_EDIT_BILLBALANCE");
        if (IsPostGL(0))
            return refuseKey("CANNOT_SAVE_POSTGL");
    }
    const int rows = m_grid->GetRecordCount();
    if (rows == 0)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    auto lineText = [&](int row, const char* key) {
        return QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes(key));
    };
    auto serialRefusal = [&](int row, const char* key) {
        lineRefusal(row, ColItem, lineText(row, key));
        EditLineSerials(row);
        return 0;
    };
    if (!checkLinePlaces(QString(), -1))
        return 0;
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        const int stockType = ZQItemDocInt(ds, item, "StockType");
        if (stockType == 1 || stockType == 7)
            continue;
        touch(item);
        if (!app.IsSerialMode || stockType != 2)
            continue;
        if (editing && !IsLineSerialStatusClear(item, row))
            return refuseKey("NOTEDIT_SERIALSTATUS");
        if (!HasLineSerials(item, row))
            return serialRefusal(row, "NOT_SPECIFY_SERIAL");
        if (!IsLineSerialCountEqual(item, row, cell(ColQty, row)))
            return serialRefusal(row, "SPECIFY_NOTEQUAL_SERIAL");
        if (editing && IsLineSerialElsewhere(item, row, m_grid->GetShadowData(ShOldWH, row), m_grid->GetShadowData(ShOldShelf, row)))
            return refuseKey("CANNOT_DELETE_SERIALWH");
    }
    if (app.IsLotMode) {
        RefreshSideContext();
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || item == QLatin1String(".") || ZQItemDocInt(ds, item, "StockType") == 1
                || ZQItemDocInt(ds, item, "CostType") != 1)
                continue;
            const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
            if (parts.size() < 4 || parts[0].trimmed().isEmpty()) {
                // Under the automatic choice the save puts goods naming no lot into one.
                if (Lots.ChoosesLot(item)) {
                    for (int sh : {ShLotNumber, ShLotExpire, ShLotDesc})
                        m_grid->SetShadowData(QString(), sh, row);
                    continue;
                }
                lineRefusal(row, ColItem,
                            QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("NOT_SET_LOT")));
                EditLineLot(row);
                return 0;
            }
            m_grid->SetShadowData(parts[0].trimmed(), ShLotNumber, row);
            m_grid->SetShadowData(parts[1], ShLotExpire, row);
            m_grid->SetShadowData(parts[2], ShLotDesc, row);
        }
    }
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    if (!setsOffStockAccount())
        return 0;
    if (!editing && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

// Stock kept perpetually, a posting format with no stock line by condition 14
// puts all that is bought on the account of its debit by condition 1, the
// stock account: an item set comes into no stock (its goods are bought on
// lines of their own), and neither does a service bought beside the goods,
// so their amounts there would make the account hold more than the stock.
// Such a save is refused with the reason, naming the format, the account and
// the line. A purchase of services puts its lines where its own format says.
bool CPOFrmGoodsReceive::setsOffStockAccount()
{
    int row = -1;
    const QString said = ZQFormFields::NoStockGoodsOnGoodsLine(DataSource(), GLFormat, 1, true, 14, *m_grid, ColItem,
                                                               BuysGoods() ? "SERVICE_ON_STOCK_LINE_OF_FORMAT" : nullptr, row);
    if (said.isEmpty())
        return true;
    lineRefusal(row, ColItem, said);
    return false;
}

// --- the save on the road --------------------------------------------------------------------------------

void CPOFrmGoodsReceive::DocumentValues(ZQDocValues& v)
{
    supplierValues(v, Remark);
    v.sourceNumbers = {orderNumbers()};
    v.lineLocations.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            v.lineLocations << QStringList{m_grid->GetData(ColItem, row).trimmed(), lineCode(ColWH, row), lineCode(ColShelf, row)}
                                   .join(QLatin1Char('\t'));
    // The voucher is the receipt's kind of routine 1.
    GLProcess.m_SubKind = 1;
}

bool CPOFrmGoodsReceive::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    CQDataSource& ds = road.DataSource();
    const ZQRoadWork work = road.Work();
    // Made again under the lock: a debt set-up, a goods return or an approval may have come meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(GRBillStatus, 0), COALESCE(IsPostGL, 0),"
                                " COALESCE(GRIRBillStatus, 0) FROM ZQAPInvoice WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    const int confirmed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1), status = rs.IsEOF() ? 0 : rs.GetFieldValueInt(2),
              posted = rs.IsEOF() ? 0 : rs.GetFieldValueInt(3), kind = rs.IsEOF() ? DocKind : rs.GetFieldValueInt(4);
    rs.Close();
    auto say = [&](const char* save, const char* del, const char* cancel) {
        road.Refuse(ZQRes(work == ZQRoadWork::Save ? save : work == ZQRoadWork::Delete ? del : cancel));
        return false;
    };
    if (kind != DocKind)
        return say("DOC_CHANGED_ELSEWHERE", "DOC_CHANGED_ELSEWHERE", "DOC_CHANGED_ELSEWHERE");
    if (confirmed == 1)
        return say("NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM", "CANNOT_CANCEL");
    if (posted == 1)
        return say("CANNOT_SAVE_POSTGL", "CANNOT_DELETE_POSGL", "CANNOT_CANCEL");
    if (status == 1)
        return say("NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL");
    // The declared takers, with the same messages.
    if (!road.NotTaken(kReceiptTakers))
        return false;
    // Hidden costs spread onto the goods would be left on no goods: the
    // spreading is changed or deleted first.
    if (work != ZQRoadWork::Save) {
        bool ok = true;
        const QStringList spreadings = distinct(ds, QStringLiteral("SELECT DISTINCT ExpCostNo FROM ZQWeightCostSub WHERE BuyDocNo = ?"),
                                                {road.StoredNo()}, &ok);
        if (!ok)
            return false;
        if (!spreadings.isEmpty()) {
            road.Refuse(ZQRes("WEIGHTCOST_DOC_SPREAD").arg(spreadings.join(QStringLiteral(", "))));
            return false;
        }
    } else {
        // An edit keeps each spread cost with its goods line wherever the line now stands.
        QString refusal;
        const auto rowLine = [this](int row) {
            const QString stored = m_grid->GetShadowData(ShLineNumber, row).remove(QLatin1Char(',')).trimmed();
            return ZQSpreadShares::RowLine{stored.isEmpty() ? -1 : stored.toInt(), m_grid->GetData(ColItem, row).trimmed()};
        };
        if (!m_spread.Match(ds, road.StoredNo(), m_grid->GetRecordCount(), rowLine, refusal)) {
            if (!refusal.isEmpty())
                road.Refuse(refusal);
            return false;
        }
    }
    if (work == ZQRoadWork::Cancel) {
        bool ok = true;
        const QStringList returns =
            distinct(ds, QStringLiteral("SELECT DISTINCT DocNo FROM ZQStkRefundSub WHERE InvoiceNo = ? AND COALESCE(TransState, 0) = 0"
                                        " AND COALESCE(IsCancel, 0) = 0 UNION SELECT DISTINCT CreditNoteNo FROM ZQInvStkRefund"
                                        " WHERE InvoiceNo = ? AND BillType = 0 AND IsCancel = 0 AND TransState = 0"),
                     {road.StoredNo(), road.StoredNo()}, &ok);
        if (!ok)
            return false;
        if (!returns.isEmpty())
            return say("CANNOT_CANCEL_USE", "CANNOT_CANCEL_USE", "CANNOT_CANCEL_USE");
    }
    return true;
}

bool CPOFrmGoodsReceive::OnTakeBack(ZQDocRoad& road)
{
    // The orders the stored lines took from: their status is recounted after the work.
    bool ok = true;
    m_storedOrders = road.IsNew() ? QStringList() : receiptOrders(road.DataSource(), road.StoredNo(), &ok);
    m_storedSetups = road.IsNew() || !ok ? QStringList() : receiptDebtSetups(road.DataSource(), road.StoredNo(), &ok);
    // The stored lots go; the save writes the lots of the lines as they are now.
    return ok && (road.IsNew() || road.Work() != ZQRoadWork::Save || Lots.UndoLotLines(kSideKind, road.StoredNo()));
}

bool CPOFrmGoodsReceive::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    SumLines();
    // Taxable goods apart from exempt and zero-rated goods and text lines.
    double taxable = 0, exempt = 0, items = 0;
    bool fromDebtSetup = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const double amount = cell(ColAmount, row), net = MoneyValue(m_grid->GetShadowData(ShNetAmount, row), digits);
        if (m_grid->GetShadowData(ShExceptTax, row).toInt() == 0 && item != QLatin1String(".")) {
            taxable += net;
            items += amount;
        } else {
            exempt += net;
        }
        fromDebtSetup = fromDebtSetup || !m_grid->GetShadowData(ShIRRefNo, row).trimmed().isEmpty();
    }
    const int tax = taxType();
    const double rate = taxRate(), net = ZQRound(taxable, digits);
    // Zero-rated goods carry no VAT, whatever the rate shown.
    const double vat = tax == 1 ? ZQRound(items - net, digits) : tax == 2 ? 0.0 : ZQRound(net * rate * 0.01, digits);
    const double debt = ZQRound(net + vat + exempt, digits);
    auto code = [&](int id) { return fieldCode(id); };
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("BillType"), 1);
    f.AddFieldForSave(QStringLiteral("GRIRBillStatus"), 1);
    f.AddFieldForSave(QStringLiteral("GRBillStatus"), fromDebtSetup ? 2 : 0);
    f.AddFieldForSave(QStringLiteral("TaxType"), tax);
    f.AddFieldForSave(QStringLiteral("ApCode"), code(IDC_SUPPLIER));
    f.AddFieldForSave(QStringLiteral("MyDescription"), Remark);
    f.AddFieldForSave(QStringLiteral("CreditDay"), int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)));
    f.AddFieldForSave(QStringLiteral("DueDate"), storedDate(IDC_DUEDATE));
    f.AddFieldForSave(QStringLiteral("ContactCode"), code(IDC_CONTACT));
    f.AddFieldForSave(QStringLiteral("DepartCode"), code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), code(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("BillGroup"), code(IDC_DOCGROUP));
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), DiscountWord);
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), ZeroTaxSum, digits);
    f.AddFieldForSave(QStringLiteral("OwnerTransport"), code(IDC_TRANSPORT));
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), net, digits);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), net, digits);
    f.AddFieldForSave(QStringLiteral("TaxAmount"), vat, digits);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), ZQRound(net + vat, digits), digits);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), debt, digits);
    f.AddFieldForSave(QStringLiteral("BillBalance"), debt, digits);
    f.AddFieldForSave(QStringLiteral("SumOfItemAmount"), ZQRound(items, digits), digits);
    f.AddFieldForSave(QStringLiteral("TaxRate"), rate, digits);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), ZQRound(exempt, digits), digits);
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), code(IDC_CURRENCY));
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), exchangeRate(), 9);
    f.AddFieldForSave(QStringLiteral("HomeAmount"), ZQRound(debt * exchangeRate(), digits), digits);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetDefaultGLFormat(road.DataSource(), kFormatGroup) : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    if (road.IsNew()) {
        f.AddFieldForSave(QStringLiteral("StatementState"), 0);
        f.AddFieldForSave(QStringLiteral("IsCreditNote"), 0);
    }
    return true;
}

bool CPOFrmGoodsReceive::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const int serverTime = GetServerTime(ds);
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    const double rate = taxRate();
    LotList.clear();
    ZQItemPlacements places; // made after the lines, so that nothing comes between their writes
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        const double qty = cell(ColQty, row), amount = cell(ColAmount, row);
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
        ZQSideFields l;
        addLineFields(l, road, row);
        l.AddNumber(QStringLiteral("GRRemainQty"), qty);
        l.AddNumber(QStringLiteral("BalanceAmount"), amount);
        l.AddNumber(QStringLiteral("TaxRate"), rate);
        double r1 = 1, r2 = 1;
        if (item != QLatin1String("."))
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString stored = sh(ShBehind).trimmed();
        l.Add(QStringLiteral("behindindex"), road.IsNew() || stored.isEmpty() ? serverTime : stored.toInt());
        l.Add(QStringLiteral("PORefLinenum"), sh(ShSourceLine).remove(QLatin1Char(',')).toInt());
        l.Add(QStringLiteral("StatusReceive"), sh(ShStatusReceive).toInt());
        l.Add(QStringLiteral("IRRefNo"), sh(ShIRRefNo).trimmed());
        l.Add(QStringLiteral("LotNumber"), sh(ShLotNumber));
        l.AddDate(QStringLiteral("LotExpireDate"), XDateToStore(sh(ShLotExpire)));
        l.Add(QStringLiteral("LotMyDesc"), sh(ShLotDesc));
        l.Add(QStringLiteral("IsProcess"), road.IsNew() && behind ? 0 : 1);
        // The hidden costs spread onto the line stay with it when the document
        // is saved again: its share is the sum of the spreading lines naming it.
        if (!road.IsNew())
            l.AddNumber(QStringLiteral("SumOfExpCost"), m_spread.ShareOf(row));
        OnLineFields(row, l);
        if (!l.Insert(ds, QStringLiteral("ZQAPInvoiceSub")))
            return false;
        places.Add(item, wh, shelf);
        // The lot received on the line, at the line's cost in home money; the stored lots were taken back.
        // A line naming no lot where the program chooses: the save puts its goods into one.
        if (app.IsLotMode && (!sh(ShLotNumber).trimmed().isEmpty() || Lots.ChoosesLot(item))) {
            QStringList lot = sh(ShLotScript).split(QLatin1Char('\t')).mid(0, 3);
            while (lot.size() < 3)
                lot << QString();
            AddLotLine(item, wh, shelf, (lot << QStringLiteral("-1")).join(QLatin1Char('\t')), qty, unit,
                       MoneyValue(sh(ShHomeAmount), digits), row);
        }
    }
    return places.Ensure(ds);
}

bool CPOFrmGoodsReceive::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    QStringList orders = m_storedOrders, setups = m_storedSetups;
    if (road.Work() == ZQRoadWork::Save) {
        // The spreading lines name their goods lines where they now stand.
        if (!road.IsNew() && !m_spread.Follow(ds, road.DocNo()))
            return false;
        bool ok = true;
        orders << receiptOrders(ds, road.DocNo(), &ok);
        if (ok)
            setups << receiptDebtSetups(ds, road.DocNo(), &ok);
        // The processing service is told of the saved receipt.
        if (!ok || ds.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = 2"), {road.DocNo()}) < 0
            || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 2)"), {road.DocNo()}) != 1)
            return false;
    } else if (road.Work() == ZQRoadWork::Cancel
               && ds.Execute(QStringLiteral("UPDATE ZQAPInvoice SET BillBalance = 0 WHERE DocNo = ? AND GRIRBillStatus = ?"),
                             {road.StoredNo(), DocKind})
                      != 1) {
        return false;
    }
    orders.removeDuplicates();
    setups.removeDuplicates();
    // What the debt set-ups still wait for follows what every live receipt received of them.
    if (!setups.isEmpty()) {
        const int qtyPoint = ZQApp().QtyPoint;
        if (!ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::DebtSetupToReceive), setups, qtyPoint))
            return false;
        bool failed = false;
        if (road.Work() == ZQRoadWork::Save && debtSetupOverReceived(ds, setups, qtyPoint, failed)) {
            if (!failed)
                road.Refuse(ZQRes("RECEIVE_MORE_THAN_IR"));
            return false;
        }
    }
    // The orders' lines wait for the service again, and their status follows what was received.
    return orders.isEmpty()
        || (ResetDocProcessFlag(ds, QStringLiteral("ZQPurchaseOrderSub"), orders)
            && ZQRecountPurchaseOrderStatus(ds, orders, ZQApp().QtyPoint));
}

// --- loading ------------------------------------------------------------------------------------------------

void CPOFrmGoodsReceive::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    if (!pattern)
        m_number->SetData(no);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    IsManualKey = rs.GetFieldValue("GLTransData").trimmed() == QLatin1String("1") ? 1 : 0;
    const QString format = rs.GetFieldValue("GLFormat");
    GLFormat = pattern || format.isEmpty() ? GetDefaultGLFormat(DataSource(), kFormatGroup) : format;
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("TaxType")));
    const QString supplier = rs.GetFieldValue("ApCode");
    SetDlgItemText(IDC_SUPPLIER, supplier);
    SetDlgItemText(IDC_SUPPLIERNAME, ZQSupplierTerms::Read(DataSource(), supplier).name);
    Remark = rs.GetFieldValue("MyDescription");
    SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); d && !rs.GetFieldValue("DueDate").isEmpty())
        d->SetDate(rs.GetFieldValue("DueDate"));
    for (const auto& [id, column] : {std::pair{int(IDC_CONTACT), "ContactCode"}, std::pair{int(IDC_DEPART), "DepartCode"},
                                     std::pair{int(IDC_PROJECT), "ProjectCode"}, std::pair{int(IDC_ALLOCATE), "AllocateCode"},
                                     std::pair{int(IDC_CURRENCY), "CurrencyCode"}})
        GetDlgItemT<CBMergeEdit>(id)->SetComboData(rs.GetFieldValue(column));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    ZQFormFields::SetNumber(*this, IDC_EXCHANGE, rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9), 9);
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, rs.GetFieldValueDouble(QStringLiteral("TaxRate")));
    ItemSum = rs.GetFieldValueDouble(QStringLiteral("SumOfItemAmount"));
    DiscountWord = rs.GetFieldValue("DiscountWord");
    ZeroTaxSum = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"));
    SetDlgItemText(IDC_TRANSPORT, rs.GetFieldValue("OwnerTransport"));
    RecurName = pattern ? QString() : rs.GetFieldValue("RecurName");
    int transState = 0;
    if (!pattern) {
        m_number->SetDuplicate(0);
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("GRBillStatus"));
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillStatus == 1 ? 0 : 1);
        // A receipt whose lines were not all written may be shown with its earlier lines.
        if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
    }
    loadLines(no, transState);
    if (!pattern) {
        LoadSerialTrans(kSideKind, no);
        LoadLotLines(kSideKind, no);
        LoadGLTrans(no, kSource);
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmGoodsReceive::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    m_entering = true;
    bool serials = false, fromOrder = false, fromSetup = false;
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        QString name = rs.GetFieldValue("ItemName");
        if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        const QString order = rs.GetFieldValue("PORefNo").trimmed(), debtSetup = rs.GetFieldValue("IRRefNo").trimmed();
        const QString word = rs.GetFieldValue("DiscountWord");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
        const int line = rs.GetFieldValueInt(QStringLiteral("LineNumber"));
        const QString cells[] = {item,
                                 name,
                                 rs.GetFieldValue("WHCode"),
                                 rs.GetFieldValue("ShelfCode"),
                                 rs.GetFieldValue("UnitCode"),
                                 MoneyType(qty, app.QtyPoint),
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint),
                                 word == QLatin1String("0") ? QString() : word,
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), digits),
                                 debtSetup.isEmpty() ? order : debtSetup};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        const struct {
            int shadow;
            const char* column;
            int decimals; // -1: as stored
        } shadows[] = {{ShRowOrder, "RowOrder", -1},          {ShItemType, "StockType", -1},
                       {ShDesc, "MyDescription", -1},         {ShProject, "ProjectCode", -1},
                       {ShAllocate, "AllocateCode", -1},      {ShOppQty, "OppositeQty", app.QtyPoint},
                       {ShOppUnit, "OppositeUnit", -1},       {ShExceptTax, "ExceptTax", -1},
                       {ShBarCode, "BarCode", -1},            {ShCategory, "CategoryCode", -1},
                       {ShGroup, "GroupCode", -1},            {ShBrand, "BrandCode", -1},
                       {ShTypeCode, "TypeCode", -1},          {ShFormat, "FormatCode", -1},
                       {ShDepart, "DepartCode", -1},          {ShCurrency, "CurrencyCode", -1},
                       {ShExchange, "ExchangeRate", 9},       {ShPORefNo, "PORefNo", -1},
                       {ShDiscountWord, "DiscountWord", -1},  {ShAmount, "Amount", digits},
                       {ShNetAmount, "NetAmount", digits},    {ShHomeAmount, "HomeAmount", digits},
                       {ShDiscountAmount, "DiscountAmount", digits}, {ShLineNumber, "LineNumber", -1},
                       {ShMyPrice, "Price", app.PricePoint},  {ShMyDiscount, "DiscountWord", -1},
                       {ShSourceLine, "PORefLinenum", -1},    {ShIRRefNo, "IRRefNo", -1},
                       {ShStatusReceive, "StatusReceive", -1}, {ShLotNumber, "LotNumber", -1},
                       {ShLotExpire, "LotExpireDate", -1},    {ShLotDesc, "LotMyDesc", -1},
                       {ShOldWH, "WHCode", -1},               {ShOldShelf, "ShelfCode", -1},
                       {ShColor, "ColorCode", -1},            {ShSize, "SizeCode", -1},
                       {ShStyle, "StyleCode", -1},            {ShMyNetAmount, "NetAmount", digits},
                       {ShMyHomeAmount, "HomeAmount", digits}, {ShBehind, "behindindex", -1},
                       {ShOldItem, "ItemCode", -1},           {ShOldUnit, "UnitCode", -1}};
        for (const auto& s : shadows)
            m_grid->SetShadowData(s.decimals < 0 ? rs.GetFieldValue(s.column)
                                                 : MoneyType(rs.GetFieldValueDouble(QLatin1String(s.column)), s.decimals),
                                  s.shadow, row);
        m_grid->SetShadowData(MoneyType(GetOrderLineRemainQty(order, item, rs.GetFieldValueInt(QStringLiteral("PORefLinenum"))),
                                        app.QtyPoint),
                              ShOldQty, row);
        m_grid->SetShadowData(QStringList{rs.GetFieldValue("LotNumber"), rs.GetFieldValue("LotExpireDate"),
                                          rs.GetFieldValue("LotMyDesc"), QString::number(line)}
                                  .join(QLatin1Char('\t')),
                              ShLotScript, row);
        serials = serials || rs.GetFieldValueInt(QStringLiteral("StockType")) == 2;
        fromOrder = fromOrder || !order.isEmpty() || !debtSetup.isEmpty();
        fromSetup = fromSetup || !debtSetup.isEmpty();
        touch(item);
        m_grid->AppendRow();
    }
    m_entering = false;
    if (serials)
        m_grid->SetDeleteSelectRow(2);
    // A receipt of an order stays the supplier's.
    if (fromOrder)
        EnableControl(IDC_SUPPLIER, false);
    // Goods of a debt set-up keep what the set-up bills.
    if (fromSetup)
        lockTakenColumns(true);
    m_grid->Redraw();
}

// --- delete and cancel ------------------------------------------------------------------------------------------

int CPOFrmGoodsReceive::ConfirmDeleteData()
{
    if (!IsNewRecord() && LoadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (!IsNewRecord() && LoadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    if (IsPostGL(0))
        return refuseKey("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (LoadedBillStatus == 1 || isTaken(DataSource(), CurrentKey()))
        return refuseBilled("NOT_DELETE_BILLBALANCE");
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (m_grid->GetShadowData(ShItemType, row).toInt() != 2)
            continue;
        if (!IsLineSerialStatusClear(item, row))
            return refuseKey("CANNOT_DELETE_SERIALSTATUS");
        if (IsLineSerialElsewhere(item, row, m_grid->GetShadowData(ShOldWH, row), m_grid->GetShadowData(ShOldShelf, row)))
            return refuseKey("CANNOT_DELETE_SERIALWH");
    }
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CPOFrmGoodsReceive::CanCancel()
{
    if (IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return false;
    }
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedConfirm == 1 || IsPostGL(0) || LoadedBillStatus == 1)
        return refuseKey("CANNOT_CANCEL");
    // A debt set-up or a goods return took it.
    if (ZQBuyingForm::AnyCounted(
            DataSource(),
            {QStringLiteral("SELECT COUNT(*) FROM ZQIRSub WHERE GRRefNo = ? AND COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0"),
             QStringLiteral("SELECT COUNT(*) FROM ZQStkRefundSub WHERE InvoiceNo = ? AND COALESCE(TransState, 0) = 0"
                            " AND COALESCE(IsCancel, 0) = 0")},
            {CurrentKey()}))
        return refuseKey("CANNOT_CANCEL_USE");
    return true;
}
