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
    const QString field = FieldOfColumn(col);
    if (!field.endsWith(QLatin1String("Account")))
        return;
    CQRowset rs(DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (list.Browse2(rs, QStringLiteral("GLChartOfAccountConfig")) && !rs.IsEOF())
        Grid()->SetData(rs.GetFieldValue(QStringLiteral("Code")), col, row);
    Grid()->Select(col, row);
}
