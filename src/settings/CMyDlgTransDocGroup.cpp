/*
 * Shows and stores the numbering formats and document groups of one key. LoadConfig fills the page
 * from ZQSysTRDocG and ZQSysTRFormat, and SaveConfig writes back by deleting and reinserting the
 * groups and updating the two formats in place. The grid is the only store for the groups between
 * the two calls. SaveConfig opens no transaction, so undoing a partial write after it returns
 * false is up to the caller.
 */
#include "CMyDlgTransDocGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

CMyDlgTransDocGroup::CMyDlgTransDocGroup(QWidget* parent) : CMyBaseDialog(31799, parent)
{
    auto* g = new QGridLayout(this);
    g->addWidget(RegisterControlT(1143, new QLabel(QStringLiteral("TYPE_DOC$รูปแบบเลขที่เอกสาร"), this)), 0, 0);
    g->addWidget(RegisterControlT(1141, new QLineEdit(QStringLiteral(" "), this)), 0, 1);
    g->addWidget(RegisterControlT(1144, new QLabel(QStringLiteral("TYPE_TAX$รูปแบบเลขที่ใบกำกับภาษี"), this)), 1, 0);
    g->addWidget(RegisterControlT(1142, new QLineEdit(QStringLiteral(" "), this)), 1, 1);
    g->addWidget(RegisterControlT(1145, new QLabel(QStringLiteral("GROUP_DOC$กลุ่มเอกสาร"), this)), 2, 0, 1, 2);
    m_grid = new CBInputListWnd(this, 1140);
    RegisterControl(1140, m_grid);
    m_grid->SetDataSource(&DataSource());
    m_grid->InsertColumn(0, ZQRes("DOC_GROUP_COLUMN"), 80, GRID_TEXT);
    m_grid->InsertColumn(1, ZQRes("DESCRIPTION"), 120, GRID_TEXT);
    m_grid->InsertColumn(2, ZQRes("WH_CODE_COLUMN"), 80, GRID_LIST);
    m_grid->AddComboData(2, QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
    m_grid->AddComboData(2, QStringLiteral("SELECT DISTINCT ZQWarehouse.Code, ZQWarehouse.Name FROM ZQWarehouse ORDER BY ZQWarehouse.Code LIMIT 50"));
    m_grid->AddComboData(2, QStringLiteral("ZQWarehouse.Code"));
    m_grid->InsertColumn(3, ZQRes("SHELF_CODE_COLUMN"), 80, GRID_LIST);
    m_grid->AddComboData(3, QStringLiteral("Shelf Code,Code,70^Shelf Name,Name,150"));
    m_grid->AddComboData(3, QStringLiteral("SELECT DISTINCT ZQShelf.Code, ZQShelf.Name FROM ZQShelf ORDER BY ZQShelf.Code LIMIT 50"));
    m_grid->AddComboData(3, QStringLiteral("ZQShelf.Code"));
    // Holds the texts TRUE and FALSE, which LoadConfig and SaveConfig translate from and to 1 and
    // 0 in IsTaxGoup.
    m_grid->InsertColumn(4, QStringLiteral("T"), 20, GRID_CHECK);
    m_grid->SetLineColor(0xF5FFEC);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { OnGridNotify(code, col, row); });
    g->addWidget(m_grid, 3, 0, 1, 2);
    g->addWidget(RegisterControlT(1146, new QLabel(QStringLiteral("EXAM_DATE_TYPE$ตัวอย่าง YYMM-@@##### = ปี เดือน - กลุ่ม กลุ่ม เลขที่"), this)),
                 4, 0, 1, 2);
}

void CMyDlgTransDocGroup::ClearConfig()
{
    m_grid->DeleteContents();
    // A single space is the blank state of both formats, the same as in the constructor;
    // SaveConfig passes the text on without trimming it.
    SetDlgItemText(1141, QStringLiteral(" "));
    SetDlgItemText(1142, QStringLiteral(" "));
}

void CMyDlgTransDocGroup::LoadConfig(const QString& key)
{
    m_grid->SetDataSource(&DataSource());
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT GoupCode, GoupDesc, WHCode, ShelfCode, IsTaxGoup FROM ZQSysTRDocG WHERE TransKey = ? "
                               "ORDER BY LineNumber"),
                {key})) {
        // Open already stands on the first row, so FetchRow is called only after a row has been
        // used.
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            const int r = m_grid->AppendRow();
            // Fields count from 1 and grid columns from 0: GoupCode, field 1, goes to column 0 and
            // ShelfCode, field 4, to column 3.
            for (int c = 0; c < 4; ++c)
                m_grid->SetData(rs.GetFieldValue(c + 1), c, r);
            // Only 1 counts as ticked; a stored 2 would show as FALSE and be saved as 0.
            m_grid->SetData(rs.GetFieldValueInt(5) == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 4, r);
        }
    }
    // Blanked before the query, so a key without a format row does not keep the formats of the key
    // loaded before it.
    SetDlgItemText(1141, QStringLiteral(" "));
    SetDlgItemText(1142, QStringLiteral(" "));
    CQRowset fr(DataSource());
    if (fr.Open(QStringLiteral("SELECT DocFormat, TaxFormat FROM ZQSysTRFormat WHERE TransKey = ?"), {key}) && !fr.IsEOF()) {
        SetDlgItemText(1141, fr.GetFieldValue(1));
        SetDlgItemText(1142, fr.GetFieldValue(2));
    }
}

bool CMyDlgTransDocGroup::SaveConfig(const QString& key)
{
    CQDataSource& ds = DataSource();
    const QString docFormat = GetDlgItemText(1141);
    const QString taxFormat = GetDlgItemText(1142);
    // Only a negative result is a failure; a key that has no groups yet deletes zero rows and goes
    // on.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQSysTRDocG WHERE TransKey = ?"), {key}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString code = m_grid->GetData(0, r);
        // Rows without a group code are not stored. LineNumber is the grid row, so it can have
        // gaps: with row 1 blank, rows 0 and 2 are saved as 0 and 2, and the ORDER BY in
        // LoadConfig still restores their order.
        if (code.trimmed().isEmpty())
            continue;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, GoupDesc, LineNumber, WHCode, ShelfCode, IsTaxGoup) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {key, code, m_grid->GetData(1, r), r, m_grid->GetData(2, r), m_grid->GetData(3, r),
                        m_grid->GetData(4, r) == QLatin1String("TRUE") ? 1 : 0})
            != 1)
            return false;
    }
    // Succeeds only when exactly one row is updated. CMyDlgTransFind::SaveConfig deletes and
    // reinserts the ZQSysTRFormat row without these two formats, so for the same key it has to run
    // before this method.
    return ds.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET DocFormat = ?, TaxFormat = ? WHERE TransKey = ?"),
                      {docFormat, taxFormat, key})
           == 1;
}

void CMyDlgTransDocGroup::OnGridNotify(int code, int col, int row)
{
    if (code == GN_CELL_LEFT && col == 2) {
        // The selected row wins over the reported one, which serves when nothing is selected. The
        // range test then has to come before the GetData calls. A row with both a group code and a
        // warehouse gets its flag ticked.
        const int r = m_grid->GetSelectRow() >= 0 ? m_grid->GetSelectRow() : row;
        if (r >= 0 && r < m_grid->GetRecordCount() && !m_grid->GetData(0, r).isEmpty() && !m_grid->GetData(2, r).isEmpty())
            m_grid->SetData(QStringLiteral("TRUE"), 4, r);
    }
}
