/*
 * Converts dates between the screen's era and the stored Christian form, and gathers the running
 * application's options into one settings value for the document functions. The conversions take
 * the era as an argument and read no application state. The settings come partly from the
 * application object and partly from the company's database.
 */
#include "ZQDocSettings.h"

#include "CZQSWinApp.h"
#include "ZQSideCommon.h"

#include <QStringList>

QString ZQDbDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QString::asprintf("%04d/%02d/%02d", d.year(), d.month(), d.day());
}

QString ZQDocDateToDb(const QString& text, bool christianYear)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QString();
    bool ok1 = false, ok2 = false, ok3 = false;
    int y, m, d;
    // A first part of four characters marks the stored form, so the era is not applied: 2024/01/05
    // comes back unchanged on a Buddhist screen too.
    if (parts[0].size() == 4) { // already year first
        y = parts[0].toInt(&ok1);
        m = parts[1].toInt(&ok2);
        d = parts[2].toInt(&ok3);
        if (ok1 && ok2 && ok3 && QDate(y, m, d).isValid())
            return ZQDbDate(QDate(y, m, d));
        return QString();
    }
    d = parts[0].toInt(&ok1);
    m = parts[1].toInt(&ok2);
    y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parts[2].size() != 4)
        return QString();
    // 05/01/2567 becomes 2024/01/05. The shift comes before the calendar test because leap years
    // follow the Christian year: 29/02/2567 is valid as 2024, while 2567 itself has no such day.
    if (!christianYear)
        y -= 543;
    const QDate date(y, m, d);
    return date.isValid() ? ZQDbDate(date) : QString();
}

QString ZQTodayText(const QDate& today, bool christianYear)
{
    const int year = today.year() + (christianYear ? 0 : 543);
    return QString::asprintf("%i/%02i/%02i", year, today.month(), today.day());
}

QString ZQDisplayDateYearFirst(const QString& display)
{
    const QString t = display.trimmed();
    const int first = t.indexOf(QLatin1Char('/'));
    const int second = first < 0 ? -1 : t.indexOf(QLatin1Char('/'), first + 1);
    // Splits by position without asking the calendar: 5/1/2567 gives 2567/01/05, the year being
    // the last four characters.
    if (first < 0 || second < 0 || t.size() < 4)
        return QString();
    const int day = t.left(first).toInt();
    const int month = t.mid(first + 1, second - first - 1).toInt();
    const int year = t.right(4).toInt();
    return QString::asprintf("%i/%02i/%02i", year, month, day);
}

ZQDocSettings ZQAppDocSettings()
{
    const CZQSWinApp& app = ZQApp();
    // costType, costMargin and lookups keep their defaults here, for the caller to fill.
    ZQDocSettings s;
    s.qtyPoint = app.QtyPoint;
    s.pricePoint = app.PricePoint;
    s.amountPoint = app.AmountPoint;
    s.costPoint = app.CostPoint;
    s.christianYear = app.IsChristianYear != 0;
    s.nameSetting = ZQApp().NameSetting(ZQNameKind::Item);
    s.parallelUnit = app.ParallelUnitMode;
    s.stockCheckMode = app.StockCheckMode;
    s.stockLocationMode = app.StockLocationMode;
    // Read from the company's table each time: the options can be changed
    // while forms stay open, and the stock forms must follow them at once.
    CQDataSource* c = ZQCompanyDataSource();
    CQDataSource& ds = c ? *c : ZQApp().CompanyDataSource();
    // Without a connection the three options read below stay at 0.
    if (ds.IsConnect()) {
        s.isItemRemainQty = ZQSide::ConfigOption(ds, "IsItemRemainQty", 0);
        s.isNoStockReword = ZQSide::ConfigOption(ds, "IsNoStockReword", 0);
        // Whether the sales documents' prices come from the promotion table
        // or from the promotion engine; the invoice prices its lines by it.
        s.promotionMode = ZQSide::ConfigOption(ds, "Promotionmode", 0);
    }
    return s;
}
