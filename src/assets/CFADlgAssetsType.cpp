/*
 * Sets up a grid of asset types on the base class, with columns for code, name and two accounts.
 * An account code is checked as soon as its cell is committed, one cell at a time, while CanSave
 * goes over the rows together before a save.
 */
#include "CFADlgAssetsType.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CFADlgAssetsType);

CFADlgAssetsType::CFADlgAssetsType(QWidget* parent) : CMasterTableGridDlg(QStringLiteral("ZQAssetsType"), parent)
{
    CZQSWinApp& app = ZQApp();
    SetTitle(app.GetMyRes(QStringLiteral("110021")));
    AddColumn(app.GetMyRes(QStringLiteral("TYPE_CODE")), QStringLiteral("Code"), 75, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("TYPE_NAME")), QStringLiteral("Name"), 280, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("DEBIT")), QStringLiteral("DrAccountCode"), 120, KIND_PICK, 2);
    AddColumn(app.GetMyRes(QStringLiteral("CREDIT")), QStringLiteral("CrAccountCode"), 120, KIND_PICK, 2);
}

void CFADlgAssetsType::OnPick(int col, int row)
{
    // Columns count from 0 in the order the constructor adds them, so 2 and 3 are the debit and
    // credit accounts. Moving a column means changing these numbers here, in OnCellCommitted and
    // in CanSave.
    if (col == 2 || col == 3)
        PickAccount(col, row);
    else
        Grid()->Select(col, row);
}

void CFADlgAssetsType::OnCellCommitted(int col, int row)
{
    if (col != 2 && col != 3)
        return;
    const QString code = Grid()->GetData(col, row).trimmed();
    if (code.isEmpty())
        return;
    CQRowset rs(DataSource());
    // A null IsHeader counts as 0, so such an account is accepted.
    if (rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE Code = ? AND COALESCE(IsHeader, 0) = 0"), {code})
        && !rs.IsEOF())
        return;
    ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("NO_GL_CODE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    // The refused code is emptied after the message, so it cannot stay in the cell and be saved.
    Grid()->SetData(QString(), col, row);
}

bool CFADlgAssetsType::CanSave()
{
    // A row with neither code nor name passes, so blank lines do not block the save.
    CBInputListWnd* g = Grid();
    // A stored row whose code was emptied is to be deleted; a new one needs its code.
    for (int r = 0; r < g->GetRecordCount(); ++r)
        if (g->GetShadowData(0, r).trimmed().isEmpty() && g->GetData(0, r).trimmed().isEmpty()
            && !g->GetData(1, r).trimmed().isEmpty()) {
            ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("NOT_TYPE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    return true;
}
