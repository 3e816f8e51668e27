/*
 * Sets up the inherited master-code grid for one of two code tables, chosen by the mode, which has
 * to be set before the dialog is initialised. The first initialisation names the table, the title
 * and the columns, and then the base class takes over with that description. The check before
 * saving and the cell picker branch on the same mode, so a change to the columns of one mode has
 * to be followed in both.
 */
#include "CMyDlgCodeGroupList.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CMyDlgCodeGroupList);

CMyDlgCodeGroupList::CMyDlgCodeGroupList(QWidget* parent) : CMasterTableGridDlg(QString(), parent) {}

bool CMyDlgCodeGroupList::OnInitDialog()
{
    // The mode is a property set after construction, so the columns can't be described in the
    // constructor. The flag keeps a second initialisation from adding them again.
    if (!m_described) {
        m_described = true;
        CZQSWinApp& app = ZQApp();
        if (m_mode == 1) {
            // A table name set beforehand is kept; the default fills in only when there is none.
            if (Table().isEmpty())
                SetTable(QStringLiteral("ZQCNMaster"));
            SetTitle(app.GetMyRes(QStringLiteral("110018")));
            AddColumn(app.GetMyRes(QStringLiteral("ID")), QStringLiteral("Code"), 75, KIND_TEXT, 2);
            AddColumn(app.GetMyRes(QStringLiteral("NAME")), QStringLiteral("Name"), 250, KIND_TEXT, 2);
            AddColumn(app.GetMyRes(QStringLiteral("REMARK")), QStringLiteral("Remark"), 250, KIND_TEXT, 2);
            // With width 0 the user has no visible cell to fill; CanSave writes this column.
            AddColumn(app.GetMyRes(QStringLiteral("DEBT_TYPE")), QStringLiteral("DocType"), 0, KIND_TEXT, 2);
        } else {
            if (Table().isEmpty())
                SetTable(QStringLiteral("ZQArDebtGroup"));
            SetTitle(app.GetMyRes(QStringLiteral("110020")));
            AddColumn(app.GetMyRes(QStringLiteral("GROUPCODE")), QStringLiteral("Code"), 100, KIND_TEXT, 2);
            AddColumn(app.GetMyRes(QStringLiteral("GROUP_NAME")), QStringLiteral("Name"), 350, KIND_TEXT, 2);
            AddColumn(app.GetMyRes(QStringLiteral("AT_KEEP_MONEY")), QStringLiteral("PaymentBy"), 150, KIND_PICK, 2);
        }
    }
    return CMasterTableGridDlg::OnInitDialog();
}

bool CMyDlgCodeGroupList::CanSave()
{
    CBInputListWnd* g = Grid();
    const int code = GridColumnOf(QStringLiteral("Code"));
    if (m_mode == 1) {
        const int docType = GridColumnOf(QStringLiteral("DocType"));
        // Each row with a code gets "0", whatever it held before; rows with a blank code are left
        // alone.
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!g->GetData(code, r).trimmed().isEmpty())
                g->SetData(QStringLiteral("0"), docType, r);
        return true;
    }
    const int payer = GridColumnOf(QStringLiteral("PaymentBy"));
    // The first coded row without a payer stops the save. A row with a blank code isn't checked,
    // even if its other cells are filled.
    for (int r = 0; r < g->GetRecordCount(); ++r)
        if (!g->GetData(code, r).trimmed().isEmpty() && g->GetData(payer, r).trimmed().isEmpty()) {
            AfxMessageBox(ZQApp().GetMyRes(QStringLiteral("SETDATA_FULLY")), MB_ICONWARNING);
            return false;
        }
    return true;
}

void CMyDlgCodeGroupList::OnPick(int col, int row)
{
    if (m_mode != 0 || col != GridColumnOf(QStringLiteral("PaymentBy")))
        return;
    CQRowset rs(DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (list.Browse2(rs, QStringLiteral("ArTransConfig")) && !rs.IsEOF())
        Grid()->SetData(rs.GetFieldValue(QStringLiteral("Code")), col, row);
    // Runs after a cancelled pick too, so the selection returns to the cell that was being filled.
    Grid()->Select(col, row);
}
