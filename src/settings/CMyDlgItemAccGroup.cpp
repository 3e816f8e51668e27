/*
 * Describes the item account groups to the inherited grid, entirely in the constructor because
 * table and columns are fixed. Picks in the account columns go to the shared account picker.
 */
#include "CMyDlgItemAccGroup.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"

ZQ_REGISTER_VIEW(CMyDlgItemAccGroup);

CMyDlgItemAccGroup::CMyDlgItemAccGroup(QWidget* parent) : CMasterTableGridDlg(QStringLiteral("ZQItemAccGroup"), parent)
{
    CZQSWinApp& app = ZQApp();
    SetTitle(app.GetMyRes(QStringLiteral("110019")));
    AddColumn(app.GetMyRes(QStringLiteral("GROUPCODE")), QStringLiteral("Code"), 100, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("GROUP_NAME")), QStringLiteral("Name"), 200, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("ID_ACC")), QStringLiteral("ItemAccount"), 100, KIND_PICK, 2);
    AddColumn(app.GetMyRes(QStringLiteral("ID_ACC_COST")), QStringLiteral("CostAccount"), 100, KIND_PICK, 2);
    AddColumn(app.GetMyRes(QStringLiteral("ID_ACC_REV")), QStringLiteral("RevenueAccount"), 100, KIND_PICK, 2);
}

void CMyDlgItemAccGroup::OnPick(int col, int row)
{
    // Matches by suffix: ItemAccount, CostAccount and RevenueAccount qualify. A new pick column
    // whose field ends in "Account" would open the account picker as well.
    if (FieldOfColumn(col).endsWith(QLatin1String("Account")))
        PickAccount(col, row);
}
