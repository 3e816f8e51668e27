#include "ZQLotLookup.h"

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
}

QString ZQStoredDate(const QString& date)
{
    const QString stored = XDateToStore(date);
    return stored.isEmpty() ? date.trimmed() : stored;
}

bool ZQCheckNewLotNumber(CBMergeEdit* field, const QString& itemCode, int lotDuplicateAllowed)
{
    QString text = field->GetData().trimmed().toUpper();
    field->SetData(text);
    if (text.size() > 50) {
        AfxMessageBox(ZQRes(QStringLiteral("MORE_LOT_LENG")), MB_ICONWARNING);
        field->SetData(text.left(50));
        return false;
    }
    if (text.isEmpty() || lotDuplicateAllowed)
        return true;
    TRACEERR_OFF;
    CQRowset rs(company());
    const bool found = rs.Open(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE LotNumber = ? AND ItemCode = ?"),
                               {text, itemCode})
                       && !rs.IsEOF();
    TRACEERR_ON;
    if (!found)
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("LOT_DUPLICATE")), MB_ICONWARNING);
    field->SetData(QString());
    field->setFocus();
    return false;
}

bool ZQCheckLotDescription(CBMergeEdit* field)
{
    const QString text = field->GetData();
    if (text.size() <= 200)
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("LOTDESC_MORE")), MB_ICONWARNING);
    field->SetData(text.left(200));
    return false;
}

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
    if (rs.Open(QStringLiteral("SELECT BalQty, Cost FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? "
                               "AND WHCode = ? AND ShelfCode = ?"),
                {itemCode, lotNumber, whCode, shelfCode})
        && !rs.IsEOF()) {
        out.hasMaster = true;
        out.balance = rs.GetFieldValueDouble(QStringLiteral("BalQty"), qd);
        out.cost = rs.GetFieldValueDouble(QStringLiteral("Cost"), cd);
    }
    rs.Close();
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

bool ZQPickIssueLot(QWidget* parent, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                    const QString& docDate, ZQPickedLot& out)
{
    CQRowset rs(company());
    TRACEERR_OFF;
    const bool opened = rs.Open(QStringLiteral("SELECT LotNumber, MyDescription, ExpireDate, Qty, BalQty, DocDate "
                                               "FROM ZQLotMaster WHERE LotNumber IS NOT NULL AND ItemCode = ? "
                                               "AND BalQty > 0 AND WHCode = ? AND ShelfCode = ? AND DocDate <= ? "
                                               "ORDER BY ExpireDate, LotNumber, BalQty, WHCode, ShelfCode"),
                                {itemCode, whCode, shelfCode, ZQStoredDate(docDate)});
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
    available = isNewDocument ? lot.balance : lot.StockWithOwnTake();
    if (!lot.hasMaster || available + 1e-9 < lineQty) {
        AfxMessageBox(ZQRes(QStringLiteral("SPECIFY_WRONG_LOT")), MB_ICONWARNING);
        field->SetData(QString());
        checked.clear();
        field->setFocus();
        return ZQIssueLotCheck::Refused;
    }
    return ZQIssueLotCheck::Ok;
}
