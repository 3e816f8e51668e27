/*
 * Edits the ZQMap rows on the inherited master grid and ties the file column to the picture
 * folder. OnPick offers the files of that folder, while CanSave reduces every name in the grid to
 * its bare file name, whether typed or picked.
 */
#include "CMyDlgMapList.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQSecurityData.h"
#include "ZQUi.h"

#include <QDir>

ZQ_REGISTER_VIEW(CMyDlgMapList);

CMyDlgMapList::CMyDlgMapList(QWidget* parent) : CMasterTableGridDlg(QStringLiteral("ZQMap"), parent)
{
    CZQSWinApp& app = ZQApp();
    SetTitle(app.GetMyRes(QStringLiteral("SET_MAP")));
    AddColumn(app.GetMyRes(QStringLiteral("ID")), QStringLiteral("Code"), 100, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("NAME_MAP")), QStringLiteral("Name"), 300, KIND_TEXT, 2);
    AddColumn(app.GetMyRes(QStringLiteral("NAME_FIELD")), QStringLiteral("FileName"), 200, KIND_PICK, 2);
}

bool CMyDlgMapList::CanSave()
{
    const int file = GridColumnOf(QStringLiteral("FileName"));
    // A name such as "plans/floor1.bmp" becomes "floor1.bmp". The check corrects cells and never
    // refuses the save.
    for (int r = 0; r < Grid()->GetRecordCount(); ++r) {
        const QString name = Grid()->GetData(file, r);
        const QString base = ZQBaseFileName(name);
        if (base != name)
            Grid()->SetData(base, file, r);
    }
    return true;
}

void CMyDlgMapList::OnPick(int col, int row)
{
    if (col != GridColumnOf(QStringLiteral("FileName")))
        return;
    const QStringList files = QDir(ZQApp().GetPictureFolder()).entryList(QDir::Files, QDir::Name);
    CBMasterSel pick(this);
    pick.SetOption(QStringLiteral("FileName,FileName,300"), files);
    // Cancelling, or confirming without a selected row, leaves the cell as it was; the cell is
    // selected again in either case.
    if (ZQUi().DoModal(&pick) == IDOK && pick.GetSelIndex() >= 0)
        Grid()->SetData(pick.GetSelText(), col, row);
    Grid()->Select(col, row);
}
