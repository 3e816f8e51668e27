/*
 * Keeps a customer's barcodes in an editable grid and moves them to and from ZQArBarCodeMaster.
 * LoadRows empties the grid and fills it through the column table below; SaveRows deletes the rows
 * of the old code and inserts the grid lines under the current one. While the clerk types, the
 * grid's notifications run MarkActive, which fills in a missing status.
 */
#include "CARPageMasterBarcode.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQMasterGrid.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using MasterBarcodePage = CARPageMasterBarcode;
// Used for loading only; SaveRows names its columns itself, so a new column must be added in both
// places.
const ZQGridColumn kMasterBarcodeColumns[] = {
    {"Barcode", MasterBarcodePage::COL_BARCODE, false},
    {"BarcodeName", MasterBarcodePage::COL_NAME, false},
    {"ActiveStatus", MasterBarcodePage::COL_ACTIVE, false, GV_INT},
    {"Remark", MasterBarcodePage::COL_REMARK, false},
};
} // namespace

CARPageMasterBarcode::CARPageMasterBarcode(QWidget* parent) : CZQMasterPage(IDD, {}, parent)
{
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    m_grid->InsertColumn(COL_BARCODE, ZQRes(QStringLiteral("BARCODE")), 100, GRID_TEXT);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("BARCODE_NAME")), 210, GRID_TEXT);
    m_grid->InsertColumn(COL_ACTIVE, ZQRes(QStringLiteral("ACTIVE")), 70, GRID_CHOICE);
    m_grid->AddComboData(COL_ACTIVE, QStringLiteral("%1,X,100").arg(ZQRes(QStringLiteral("ACTIVE"))));
    // Inactive goes in before active because the stored numbers are 0 and 1; MarkActive and
    // SaveRows both write 1 for active.
    m_grid->AddComboData(COL_ACTIVE, ZQRes(QStringLiteral("INACTIVE")));
    m_grid->AddComboData(COL_ACTIVE, ZQRes(QStringLiteral("ACTIVE")));
    m_grid->InsertColumn(COL_REMARK, ZQRes(QStringLiteral("REMARK")), 210, GRID_TEXT);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    SetStartGrid(m_grid);
    CZQMasterPage::Grid()->addWidget(m_grid, 0, 0);
    // New barcodes are active: the row being typed once its barcode or name
    // is edited, and the row the clerk leaves.
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) {
        if ((code == GN_CELL_CHANGED || code == GN_CELL_COMMITTED) && (col == COL_BARCODE || col == COL_NAME))
            MarkActive(row);
        else if (code == GN_ROW_LEFT)
            MarkActive(row - 1); // the row left comes as its number + 1
    });
}

// A status already set is kept, so an inactive barcode stays inactive. Row -1, which comes from a
// GN_ROW_LEFT with number 0, is turned away by the range check.
void CARPageMasterBarcode::MarkActive(int row)
{
    // The row being typed stands below the last line (row GetRecordCount()).
    if (row < 0 || row > m_grid->GetRecordCount() || m_grid->GetData(COL_BARCODE, row).trimmed().isEmpty()
        || !m_grid->GetData(COL_ACTIVE, row).trimmed().isEmpty())
        return;
    m_grid->SetData(QStringLiteral("1"), COL_ACTIVE, row);
}

void CARPageMasterBarcode::ClearPage() { m_grid->DeleteContents(); }

void CARPageMasterBarcode::LoadRows(const QString& code)
{
    ClearPage();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQArBarCodeMaster WHERE ArCode = ? ORDER BY RowOrder"), {code}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The record count is the index of the row below the last line, so the row is filled first
        // and AppendRow then takes it into the count.
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, rs, kMasterBarcodeColumns);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), 0, r);
        m_grid->AppendRow();
    }
}

// An empty oldCode means there are no stored rows to replace. When the code was changed, say from
// A1 to A2, the rows of A1 are deleted and the grid is inserted under A2. It stops at the first
// failed statement and undoes nothing itself.
bool CARPageMasterBarcode::SaveRows(const QString& code, const QString& oldCode)
{
    CQDataSource& ds = DataSource();
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM ZQArBarCodeMaster WHERE ArCode = ?"), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // A line without a barcode is not stored, even when it has a name or remark.
        if (m_grid->GetData(COL_BARCODE, r).trimmed().isEmpty())
            continue;
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("Barcode"), m_grid->GetData(COL_BARCODE, r));
        AddFieldForSave(QStringLiteral("BarcodeName"), m_grid->GetData(COL_NAME, r));
        AddFieldForSave(QStringLiteral("ArCode"), code);
        AddFieldForSave(QStringLiteral("Remark"), m_grid->GetData(COL_REMARK, r));
        // A barcode left without a status is active.
        const QString status = m_grid->GetComboData(COL_ACTIVE, r).trimmed();
        AddFieldForSave(QStringLiteral("ActiveStatus"), status.isEmpty() ? 1 : status.toInt());
        if (InsertDB(QStringLiteral("ZQArBarCodeMaster")) != 1)
            return false;
    }
    return true;
}
