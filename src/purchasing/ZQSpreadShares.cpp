/*
 * Match turns one query into two results: the grid row of each spreading line, and the rounded sum
 * of shares per row. Follow writes those rows back as line numbers, so the document's lines must
 * be stored under their grid row numbers before it runs. After a refused or failed Match both
 * results are empty, and Follow then changes nothing and returns true.
 */
#include "ZQSpreadShares.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "CZQSWinApp.h"

#include <QStringList>

void ZQSpreadShares::Clear()
{
    m_named.clear();
    m_shares.clear();
}

bool ZQSpreadShares::Match(CQDataSource& ds, const QString& storedNo, int rows, const std::function<RowLine(int)>& rowLine,
                           QString& refusal)
{
    Clear();
    refusal.clear();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT RowOrder, COALESCE(BillLineNumber, 0), ItemCode, ExpCostNo, COALESCE(Amount, 0)"
                                " FROM ZQWeightCostSub WHERE BuyDocNo = ? ORDER BY BillLineNumber, ExpCostNo, LineNumber"),
                 {storedNo}))
        return false;
    std::vector<RowLine> now;
    for (int r = 0; r < rows; ++r)
        now.push_back(rowLine(r));
    const int digits = ZQApp().AmountPoint;
    // The goods lines gone, each with the spreadings that name it.
    QStringList gone;
    QHash<QString, QStringList> goneBy;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int line = rs.GetFieldValueInt(2);
        const QString item = rs.GetFieldValue(3).trimmed(), spreading = rs.GetFieldValue(4).trimmed();
        // The first row with the same stored number and item wins; item case is ignored.
        int row = -1;
        for (int r = 0; r < rows && row < 0; ++r)
            if (now[size_t(r)].storedLine == line && now[size_t(r)].item.compare(item, Qt::CaseInsensitive) == 0)
                row = r;
        if (row < 0) {
            // The loop runs on after a miss, so the refusal can list every spreading on that goods
            // line.
            const QString key = QStringLiteral("%1\t%2").arg(line).arg(item);
            if (!gone.contains(key))
                gone << key;
            if (!goneBy[key].contains(spreading))
                goneBy[key] << spreading;
            continue;
        }
        m_named.push_back({rs.GetFieldValueEx(1).toLongLong(), row});
        // Each share is rounded before it is added: with 2 digits, 10.004 and 5.004 give 15.00,
        // not 15.01.
        m_shares[row] = ZQRound(m_shares.value(row) + ZQRound(rs.GetFieldValueDouble(5), digits), digits);
    }
    if (gone.isEmpty())
        return true;
    const QStringList first = gone.front().split(QLatin1Char('\t'));
    refusal = ZQRes("WEIGHTCOST_LINE_SPREAD")
                  .arg(QString::number(first.front().toInt() + 1), first.back(), goneBy.value(gone.front()).join(QStringLiteral(", ")));
    Clear();
    return false;
}

bool ZQSpreadShares::Follow(CQDataSource& ds, const QString& docNo) const
{
    // BillRowOrder keeps its old value when no current line has that number.
    for (const Named& n : m_named)
        if (ds.Execute(QStringLiteral("UPDATE ZQWeightCostSub SET BillLineNumber = ?,"
                                      " BillRowOrder = COALESCE((SELECT MAX(s.RowOrder) FROM ZQAPInvoiceSub s WHERE s.DocNo = ?"
                                      " AND s.LineNumber = ? AND COALESCE(s.TransState, 0) = 0), BillRowOrder) WHERE RowOrder = ?"),
                       {n.row, docNo, n.row, n.rowOrder})
            < 0)
            return false;
    return true;
}
