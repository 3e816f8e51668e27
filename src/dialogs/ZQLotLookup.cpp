/*
 * Looks up and checks the lots of an item with read-only queries on the company database:
 * ZQLotMaster rows give a lot's origin, expiry and balance at a place, ZQLotOut rows what document
 * lines took. For stock going out, a typed number goes through ZQCheckIssueLotNumber, which loads
 * the lot with ZQLoadIssueLot and weighs its stock against the line; a lot chosen from a list
 * comes from ZQPickIssueLot. For stock coming in, the field checks correct the text in the edit
 * itself and report that by returning false. Dates bound to queries go through ZQStoredDate first,
 * because the tables are compared on the stored form.
 */
#include "ZQLotLookup.h"
#include "ZQItemDialogHelpers.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QTableWidget>

namespace {
CQDataSource& company() { return ZQApp().CompanyDataSource(); }

// The lot of the row m was bought from a supplier (the two parameters): on a
// goods receipt or purchase, or as the goods of its debit note, wherever it
// has moved since.
const char* const kLotBoughtFrom =
    "EXISTS (SELECT 1 FROM ZQLotMaster r WHERE r.ItemCode = m.ItemCode AND r.LotNumber = m.LotNumber "
    "AND ((r.TransType = 2 AND EXISTS (SELECT 1 FROM ZQAPInvoice i WHERE i.DocNo = r.DocNo AND i.ApCode = ?)) "
    "OR (r.TransType = 3 AND EXISTS (SELECT 1 FROM ZQDebitNote2 d WHERE d.DocNo = r.DocNo AND d.ApCode = ?))))";
}

QString ZQLotBoughtFromCondition()
{
    return QLatin1String(kLotBoughtFrom);
}

// The supplier is bound twice because the condition has one placeholder for the receipt branch and
// one for the debit note branch. The outer table must keep the alias m, which the condition refers
// to. A query that does not open gives false, the same as a lot from someone else.
bool ZQLotBoughtFrom(const QString& itemCode, const QString& lotNumber, const QString& supplier)
{
    const QString s = supplier.trimmed();
    CQRowset rs(company());
    return rs.Open(QStringLiteral("SELECT 1 FROM ZQLotMaster m WHERE m.ItemCode = ? AND m.LotNumber = ? AND %1 LIMIT 1")
                       .arg(QLatin1String(kLotBoughtFrom)),
                   {itemCode, lotNumber.trimmed(), s, s})
           && !rs.IsEOF();
}

// Text that XDateToStore turns into nothing is passed on trimmed instead of being lost, so a query
// still gets the value the caller gave.
QString ZQStoredDate(const QString& date)
{
    const QString stored = XDateToStore(date);
    return stored.isEmpty() ? date.trimmed() : stored;
}

// Rows of one lot at the place are summed into one entry, while the cost comes from the row with
// the lowest RowOrder, not from an average. Rows of 5 at cost 10 and 3 at cost 12 give balance 8
// and cost 10. A query that does not open gives an empty list, just as a place without lots does.
QList<ZQPlaceLot> ZQLotsAtPlace(const QString& itemCode, const QString& whCode, const QString& shelfCode, bool onlyInStock)
{
    QList<ZQPlaceLot> lots;
    CQRowset rs(company());
    if (!rs.Open(QStringLiteral("SELECT LotNumber, MAX(MyDescription), MIN(ExpireDate), SUM(BalQty), "
                                "(SELECT f.Cost FROM ZQLotMaster f WHERE f.ItemCode = m.ItemCode AND f.LotNumber = m.LotNumber "
                                "AND f.WHCode = m.WHCode AND f.ShelfCode = m.ShelfCode ORDER BY f.RowOrder LIMIT 1) "
                                "FROM ZQLotMaster m WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ? "
                                "AND COALESCE(LotNumber, '') <> '' GROUP BY ItemCode, LotNumber, WHCode, ShelfCode "
                                "ORDER BY COALESCE(MIN(ExpireDate), '9999/12/31'), LotNumber"),
                 {itemCode, whCode, shelfCode}))
        return lots;
    const int qd = ZQApp().QtyPoint, cd = ZQApp().CostPoint;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQPlaceLot l{rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValueDouble(4, qd),
                     rs.GetFieldValueDouble(5, cd)};
        if (!onlyInStock || l.balance > 0)
            lots << l;
    }
    return lots;
}

// Describes only the first ZQLotOut row of the line. With 4 taken at a CostOfLot of 50 and 6 still
// at the place, the text carries quantity 10 and unit cost 12.5.
QString ZQStoredLotOutText(const QString& itemCode, const QString& docNo, int kind, int lineNumber, const QString& whCode,
                           const QString& shelfCode)
{
    CQRowset rs(company());
    if (!rs.Open(QStringLiteral("SELECT LotNumber, LotQty, CostOfLot, RowOrder FROM ZQLotOut WHERE TransType = ? AND DocNo = ? "
                                "AND ItemCode = ? AND BillLineNumber = ? ORDER BY RowOrder LIMIT 1"),
                 {kind, docNo.trimmed(), itemCode, lineNumber})
        || rs.IsEOF())
        return QString();
    const QString lot = rs.GetFieldValue(1).trimmed();
    const double taken = rs.GetFieldValueDouble(2, ZQApp().QtyPoint);
    // CostOfLot is the cost of the whole quantity taken, so it is divided to get a unit cost; the
    // test keeps a zero quantity from being a divisor.
    const double unit = taken > 0 ? ZQRound(rs.GetFieldValueDouble(3) / taken, ZQApp().CostPoint) : 0.0;
    const int rowOrder = rs.GetFieldValueInt(4);
    double balance = 0.0;
    // Asks for lots without stock too, so that a balance below zero is counted with what was taken
    // and not read as 0. A lot no longer listed at the place leaves the balance at 0.
    for (const ZQPlaceLot& l : ZQLotsAtPlace(itemCode, whCode, shelfCode, false))
        if (l.lotNumber.compare(lot, Qt::CaseInsensitive) == 0)
            balance = l.balance;
    return ZQLotOutText(lot, balance + taken, unit, rowOrder);
}

// A lot taken in several rows is listed once, at its first position; rows with a blank lot number
// are skipped. A blank document number returns before any query is made.
QStringList ZQLotsTakenBy(const QString& itemCode, const QString& docNo, int lineNumber, int kind)
{
    QStringList lots;
    if (docNo.trimmed().isEmpty())
        return lots;
    CQRowset rs(company());
    if (rs.Open(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE TransType = ? AND DocNo = ? AND ItemCode = ? "
                               "AND BillLineNumber = ? ORDER BY RowOrder"),
                {kind, docNo.trimmed(), itemCode, lineNumber}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (const QString lot = rs.GetFieldValue(1).trimmed(); !lot.isEmpty() && !lots.contains(lot))
                lots << lot;
    return lots;
}

// The order of the checks matters: the text is made upper case first, so the length test and the
// lookups see what the field will hold. A cut number returns false without being looked up, so it
// has to be checked again before it is used.
bool ZQCheckNewLotNumber(CBMergeEdit* field, const QString& itemCode, int lotDuplicateAllowed, const QStringList& sourceLots,
                         const QString& ownDocNo, int ownKind)
{
    QString text = field->GetData().trimmed().toUpper();
    field->SetData(text);
    if (text.size() > 50) {
        AfxMessageBox(ZQRes(QStringLiteral("MORE_LOT_LENG")), MB_ICONWARNING);
        field->SetData(text.left(50));
        return false;
    }
    if (text.isEmpty() || lotDuplicateAllowed || sourceLots.contains(text, Qt::CaseInsensitive))
        return true;
    TRACEERR_OFF;
    CQRowset rs(company());
    // The document's own rows are left out only when both kind and number match. A query that does
    // not open counts as not found, and the number is accepted.
    const bool found = rs.Open(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE LotNumber = ? AND ItemCode = ?"
                                              " AND NOT (TransType = ? AND DocNo = ?)"),
                               {text, itemCode, ownKind, ownDocNo.trimmed()})
                       && !rs.IsEOF();
    TRACEERR_ON;
    if (!found)
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("LOT_DUPLICATE")), MB_ICONWARNING);
    field->SetData(QString());
    field->setFocus();
    return false;
}

bool ZQKeepLotExpiry(CBMergeEdit* field, const QString& itemCode, const QString& lotNumber, int exceptKind,
                     const QString& exceptDocNo, bool tell)
{
    // The date the lot came in with: the row that first brought it, not a row
    // a transfer wrote at another place.
    CQRowset rs(company());
    // Sorting rows of TransType 10 last makes the first row one that brought the lot in, whenever
    // there is such a row. No lot number, no row or a failed query leaves the typed date alone.
    if (lotNumber.trimmed().isEmpty()
        || !rs.Open(QStringLiteral("SELECT COALESCE(ExpireDate, '') FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? "
                                   "AND NOT (TransType = ? AND DocNo = ?) "
                                   "ORDER BY CASE WHEN TransType = 10 THEN 1 ELSE 0 END, RowOrder"),
                    {itemCode, lotNumber.trimmed(), exceptKind, exceptDocNo})
        || rs.IsEOF())
        return true;
    const QString own = XDateToStore(rs.GetFieldValue(1));
    // Both dates are compared in stored form, so the same day written in two ways is no
    // difference.
    if (XDateToStore(field->GetData()) == own)
        return true;
    const QString shown = XDateToShow(own);
    // When the lot has no expiry, this empties the field, and the message shows "-" in place of a
    // date.
    field->SetData(shown);
    if (!tell)
        return false;
    AfxMessageBox(ZQRes(QStringLiteral("LOT_KEEPS_EXPIRY")).arg(lotNumber.trimmed(), shown.isEmpty() ? QStringLiteral("-") : shown),
                  MB_ICONINFORMATION);
    return false;
}

// Exactly 200 characters pass; the text is measured as typed, without trimming.
bool ZQCheckLotDescription(CBMergeEdit* field)
{
    const QString text = field->GetData();
    if (text.size() <= 200)
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("LOTDESC_MORE")), MB_ICONWARNING);
    field->SetData(text.left(200));
    return false;
}

// A costOfLot of 50 with lotQty 4 gives 12.5; with lotQty 0 and a line of 5 it gives 10. When
// neither quantity is above 0, costOfLot is returned undivided, only rounded.
double ZQIssueLot::UnitCostTaken(double lineQty) const
{
    if (!hasOut)
        return 0.0;
    double unit = costOfLot;
    const double divisor = lotQty > 0.0 ? lotQty : lineQty;
    if (divisor > 0.0)
        unit = costOfLot / divisor;
    return XRound(unit, ZQApp().CostPoint);
}

// Runs three independent lookups, each with its own flag; a lookup that finds nothing leaves its
// flag false and its fields at their defaults. Test the flag before trusting a zero. The one
// rowset is closed before each reuse.
ZQIssueLot ZQLoadIssueLot(const QString& itemCode, const QString& lotNumber, const QString& whCode,
                          const QString& shelfCode, const QString& docNo, const QString& docDate)
{
    ZQIssueLot out;
    const int qd = ZQApp().QtyPoint, cd = ZQApp().CostPoint;
    TRACEERR_OFF;
    CQRowset rs(company());
    if (rs.Open(QStringLiteral("SELECT MyDescription, ExpireDate FROM ZQLOTMASTERPERIOD "
                               "WHERE ItemCode = ? AND LotNumber = ? AND DocDate = ?"),
                {itemCode, lotNumber, ZQStoredDate(docDate)})
        && !rs.IsEOF()) {
        out.hasPeriod = true;
        out.description = rs.GetFieldValue("MyDescription");
        out.expireDate = rs.GetFieldValue("ExpireDate");
    }
    rs.Close();
    // A lot may have several rows at a place (goods that came back into it,
    // or came to it again): its balance there is theirs together, its cost
    // that of the first.
    if (rs.Open(QStringLiteral("SELECT SUM(BalQty) AS BalQty, COUNT(*), "
                               "(SELECT f.Cost FROM ZQLotMaster f WHERE f.ItemCode = ? AND f.LotNumber = ? "
                               "AND f.WHCode = ? AND f.ShelfCode = ? ORDER BY f.RowOrder LIMIT 1) AS Cost "
                               "FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? AND WHCode = ? AND ShelfCode = ?"),
                {itemCode, lotNumber, whCode, shelfCode, itemCode, lotNumber, whCode, shelfCode})
        && !rs.IsEOF() && rs.GetFieldValueInt(2) > 0) {
        out.hasMaster = true;
        out.balance = rs.GetFieldValueDouble(QStringLiteral("BalQty"), qd);
        out.cost = rs.GetFieldValueDouble(QStringLiteral("Cost"), cd);
    }
    rs.Close();
    // A blank document number skips this lookup, which is how a new document ends up with hasOut
    // false.
    if (!docNo.trimmed().isEmpty()
        && rs.Open(QStringLiteral("SELECT LotQty, CostOfLot FROM ZQLotOut WHERE ItemCode = ? AND LotNumber = ? "
                                  "AND DocNo = ? AND DocDate = ?"),
                   {itemCode, lotNumber, docNo.trimmed(), ZQStoredDate(docDate)})
        && !rs.IsEOF()) {
        out.hasOut = true;
        out.lotQty = rs.GetFieldValueDouble(QStringLiteral("LotQty"), qd);
        out.costOfLot = rs.GetFieldValueDouble(QStringLiteral("CostOfLot"), cd);
    }
    TRACEERR_ON;
    return out;
}

// Fills out only when the user confirms a row; each false return leaves it untouched.
bool ZQPickIssueLot(QWidget* parent, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                    const QString& docDate, ZQPickedLot& out, const QString& receivedFrom)
{
    CQRowset rs(company());
    TRACEERR_OFF;
    QVariantList params{itemCode, whCode, shelfCode, ZQStoredDate(docDate)};
    // Goods going back to a supplier: only lots bought from it (on a goods
    // receipt or purchase, or the goods of its debit note), wherever they
    // have moved since.
    QString received;
    if (!receivedFrom.trimmed().isEmpty()) {
        received = QStringLiteral("AND %1 ").arg(QLatin1String(kLotBoughtFrom));
        // These two values must come last, since the supplier condition is inserted after the four
        // placeholders for item, warehouse, shelf and date.
        params << receivedFrom.trimmed() << receivedFrom.trimmed();
    }
    // One row a lot, its rows at the place together; the earliest expiry
    // first, a lot without one last.
    const bool opened = rs.Open(QStringLiteral("SELECT LotNumber, MAX(MyDescription) AS MyDescription, MIN(ExpireDate) AS ExpireDate, "
                                               "SUM(Qty) AS Qty, SUM(BalQty) AS BalQty, MIN(DocDate) AS DocDate "
                                               "FROM ZQLotMaster m WHERE LotNumber IS NOT NULL AND ItemCode = ? "
                                               "AND WHCode = ? AND ShelfCode = ? AND DocDate <= ? %1GROUP BY LotNumber "
                                               "HAVING SUM(BalQty) > 0 "
                                               "ORDER BY COALESCE(MIN(ExpireDate), '9999/12/31'), LotNumber, SUM(BalQty)")
                                    .arg(received),
                                params);
    // The result was kept in opened so that TRACEERR_ON runs on both paths before the function can
    // return.
    TRACEERR_ON;
    if (!opened)
        return false;
    auto col = [](const QString& field, const char* key, int width, int align) {
        ZQFindColumn c;
        c.field = field;
        c.caption = ZQRes(QString::fromLatin1(key));
        c.width = width;
        c.align = align;
        return c;
    };
    const QList<ZQFindColumn> columns = {col(QStringLiteral("LotNumber"), "LOTNUM", 100, 0),
                                         col(QStringLiteral("MyDescription"), "COMMENT&DESCRIPT", 150, 0),
                                         col(QStringLiteral("ExpireDate"), "EXPIREDATE", 80, 0),
                                         col(QStringLiteral("Qty"), "SUM", 80, 2),
                                         col(QStringLiteral("BalQty"), "BALANCE", 80, 2),
                                         col(QStringLiteral("DocDate"), "RECEIVEDATE", 80, 0)};
    // The warehouse and shelf names serve the window title only; a shelf that is not found leaves
    // its name blank and the list still opens.
    const QString whName = OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), whCode);
    QString shelfName;
    {
        TRACEERR_OFF;
        CQRowset s(company());
        if (s.Open(QStringLiteral("SELECT Name FROM ZQShelf WHERE Code = ? AND WHCode = ?"), {shelfCode, whCode})
            && !s.IsEOF())
            shelfName = s.GetFieldValue("Name");
        TRACEERR_ON;
    }
    CExQListDlg dlg(parent, false);
    dlg.setWindowTitle(QStringLiteral("%1 : %2 %3 : %4")
                           .arg(ZQRes(QStringLiteral("LOTNUM")) + QLatin1Char(' ') + ZQRes(QStringLiteral("WAREHOUSE_ITEM")),
                                whCode + QLatin1Char('/') + whName, ZQRes(QStringLiteral("SHELF")),
                                shelfCode + QLatin1Char('/') + shelfName));
    dlg.setGeometry(20, 20, 730, 530);
    dlg.Fill(rs, columns, 1);
    if (ZQUi().DoModal(&dlg) != IDOK || dlg.CurrentRow() < 0)
        return false;
    // The selected row number is used as a position in the rowset, so the list must keep the order
    // of the query. Row 2 means going back to the first record and fetching twice, which lands on
    // the third.
    rs.MoveFirst();
    for (int i = 0; i < dlg.CurrentRow(); ++i)
        rs.FetchRow();
    if (rs.IsEOF())
        return false;
    out.lotNumber = rs.GetFieldValue("LotNumber");
    out.description = rs.GetFieldValue("MyDescription");
    out.expireDate = rs.GetFieldValue("ExpireDate");
    out.qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), ZQApp().QtyPoint);
    out.balance = rs.GetFieldValueDouble(QStringLiteral("BalQty"), ZQApp().QtyPoint);
    return true;
}

// An empty or overlong number returns before the lookup, leaving lot and available as the caller
// passed them. A refusal for wrong lot or short stock comes after both were filled, so the result
// must be tested before they are used.
ZQIssueLotCheck ZQCheckIssueLotNumber(CBMergeEdit* field, QString& checked, const QString& itemCode,
                                      const QString& whCode, const QString& shelfCode, bool isNewDocument,
                                      const QString& docNo, const QString& docDate, double lineQty, ZQIssueLot& lot,
                                      double& available)
{
    const QString text = field->GetData().trimmed().toUpper();
    field->SetData(text);
    field->SetChanged(false);
    checked = text;
    if (text.isEmpty())
        return ZQIssueLotCheck::Empty;
    if (text.size() > 50) {
        AfxMessageBox(ZQRes(QStringLiteral("MORE_LOT_LENG")), MB_ICONWARNING);
        field->SetData(text.left(50));
        checked = text.left(50);
        return ZQIssueLotCheck::Refused;
    }
    lot = ZQLoadIssueLot(itemCode, text, whCode, shelfCode, isNewDocument ? QString() : docNo, docDate);
    // A saved document's own take is already out of the balance, so it is added back: balance 2
    // with 5 taken allows a line of up to 7.
    available = isNewDocument ? lot.balance : lot.StockWithOwnTake();
    // The small tolerance keeps floating-point remainders from refusing a line that uses up the
    // lot exactly, such as 0.3 available against a need computed as 0.1 + 0.2.
    if (!lot.hasMaster || available + 1e-9 < lineQty) {
        AfxMessageBox(ZQRes(QStringLiteral("SPECIFY_WRONG_LOT")), MB_ICONWARNING);
        field->SetData(QString());
        checked.clear();
        field->setFocus();
        return ZQIssueLotCheck::Refused;
    }
    return ZQIssueLotCheck::Ok;
}
