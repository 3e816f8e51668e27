#pragma once
// What the goods return's files share: the line columns kept as they are,
// the receipts open to returns and the item's settings.

#include "CPOFrmStkReturn.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"

#include <utility>

namespace zqstkreturn {

// Line columns kept as they are in hidden columns: the shadow, the column.
inline constexpr std::pair<int, const char*> kLineTexts[] = {
    {CPOFrmStkReturn::ShDesc, "MyDescription"}, {CPOFrmStkReturn::ShProject, "ProjectCode"},   {CPOFrmStkReturn::ShAllocate, "AllocateCode"},
    {CPOFrmStkReturn::ShOppUnit, "OppositeUnit"}, {CPOFrmStkReturn::ShBarCode, "BarCode"},    {CPOFrmStkReturn::ShCategory, "CategoryCode"},
    {CPOFrmStkReturn::ShGroup, "GroupCode"},     {CPOFrmStkReturn::ShBrand, "BrandCode"},      {CPOFrmStkReturn::ShTypeCode, "TypeCode"},
    {CPOFrmStkReturn::ShFormat, "FormatCode"},   {CPOFrmStkReturn::ShColor, "ColorCode"},      {CPOFrmStkReturn::ShSize, "SizeCode"},
    {CPOFrmStkReturn::ShStyle, "StyleCode"},     {CPOFrmStkReturn::ShLotNumber, "LotNumber"},
};

// The supplier's receipts open to returns: goods received, bill not yet, not all sent back.
inline constexpr const char* kOpenReceipt =
    "COALESCE(GRIRBillStatus, 0) = 1 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsCreditNote, 0) = 0";

inline int itemInt(CQDataSource& ds, const QString& item, const char* column)
{
    return ZQFirstValue(ds, QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QLatin1String(column)), {item}).toInt();
}

} // namespace zqstkreturn
