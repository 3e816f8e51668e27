#include "ZQPaymentTypes.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQTexts.h"

QString ZQPaymentTypeText(CQDataSource& ds, int paymentType, const QString& code, const QString& description)
{
    switch (paymentType) {
    case 0: return ZQRes(QStringLiteral("CASH"));
    case 1: return ZQRes(QStringLiteral("CREDITCARD")) + QLatin1Char(' ');
    case 2: return ZQRes(QStringLiteral("MST_CHQIN"));
    case 3: return ZQRes(QStringLiteral("SUMBANKAMOUNT"));
    case 6: return ZQRes(QStringLiteral("REDUCE_OVER"));
    case 8: return ZQRes(QStringLiteral("PAY_OTHER"));
    case 99: break;
    default: return QString();
    }
    // The company's own payment types are a table it may not keep.
    QString label;
    if (ds.Dialect().TableExists(ds, QStringLiteral("ZQPaymentType"))) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Name FROM ZQPaymentType WHERE Code = ?"), {code.trimmed()}) && !rs.IsEOF())
            label = rs.GetFieldValue(1).trimmed();
    }
    const QString d = description.trimmed();
    // A description saying only "cash sale" adds nothing to the type's name.
    if (!d.isEmpty() && d.compare(QStringLiteral("ขายเงินสด"), Qt::CaseInsensitive) != 0)
        label += QLatin1Char('/') + d;
    return label;
}
