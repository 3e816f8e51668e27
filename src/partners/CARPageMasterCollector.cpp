/*
 * Builds the page from one field table handed to the base class, with no loading or saving code of
 * its own.
 */
#include "CARPageMasterCollector.h"

namespace {
// The ids are written as numbers; 1177 and 1186 must stay equal to IDC_CREDIT1 and IDC_PRESS3,
// which the constructor passes on.
const ZQCtlDef kMasterCollectorFields[] = {
    {0, CTL_GROUP, "GROUP_CREDIT", 0, 0, 1},
    {1177, CTL_TABLE, "CreditSale1", 1, 0, 1, "CreditMenCode", VAL_CODE, "ZQSale"},
    {1195, CTL_TABLE, "CREDITSALE2", 2, 0, 1, "CreditMenCode2", VAL_CODE, "ZQSale"},
    {1194, CTL_TABLE, "CREDITSALE3", 3, 0, 1, "CreditMenCode3", VAL_CODE, "ZQSale"},
    {0, CTL_GROUP, "GROUP_KEEP_MONEY", 4, 0, 1},
    {1176, CTL_TABLE, "KeepMoneyMen1", 5, 0, 1, "KeepMoneyMenCode", VAL_CODE, "ZQSale"},
    {1196, CTL_TABLE, "KeepMoneyMen2", 6, 0, 1, "KeepMoneyMenCode2", VAL_CODE, "ZQSale"},
    {1197, CTL_TABLE, "KeepMoneyMen3", 7, 0, 1, "KeepMoneyMenCode3", VAL_CODE, "ZQSale"},
    {0, CTL_GROUP, "GROUPPRESS", 8, 0, 1},
    {1175, CTL_TABLE, "Pressmen1", 9, 0, 1, "PressMenCode", VAL_CODE, "ZQSale"},
    {1198, CTL_TABLE, "Pressmen2", 10, 0, 1, "PressMenCode2", VAL_CODE, "ZQSale"},
    {1186, CTL_TABLE, "Pressmen3", 11, 0, 1, "PressMenCode3", VAL_CODE, "ZQSale"},
};
} // namespace

CARPageMasterCollector::CARPageMasterCollector(QWidget* parent) : CZQMasterPage(IDD, kMasterCollectorFields, parent)
{
    // The numbers 0 and 2 match PAGE_DETAIL and PAGE_CREDIT, the card's pages on either side of
    // this one.
    SetPageKeys(0, 2, IDC_PRESS3, IDC_CREDIT1);
}
