#pragma once
// One row of a customer's (or a customer group's) item price sheet: item,
// customer, groups ("G1,G2"), unit, quantity range, eight price levels by
// sale type and eight price formulas kept as text.

#include <QString>
#include <array>
#include <vector>

#include "zq_partners_export.h"

class CQDataSource;
class CQRowset;

struct ZQ_PARTNERS_EXPORT ZQArPriceRow {
    QString ItemCode, ArCode, ArGroupCode, UnitCode, Remark;
    double FromQty = 0, ToQty = 0;
    std::array<double, 8> PriceAmount{};
    std::array<QString, 8> PriceFormula{};

    static ZQArPriceRow FromRowset(const CQRowset& rs);
};
using ZQArPriceRows = std::vector<ZQArPriceRow>;

// A customer's rows, by item, unit and quantity.
ZQ_PARTNERS_EXPORT ZQArPriceRows ZQLoadCustomerPrices(CQDataSource& ds, const QString& customerCode);
// Replaces the customer's rows by the list (LineNumber the position from 0);
// false when a row could not be written.
ZQ_PARTNERS_EXPORT bool ZQSaveCustomerPrices(CQDataSource& ds, const QString& customerCode, const QString& oldCode,
                          const ZQArPriceRows& rows);
