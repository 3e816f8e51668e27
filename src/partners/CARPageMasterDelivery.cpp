/*
 * Fills a grid with a customer's delivery places, lets the user edit addresses and map points, and
 * writes the rows back to ZQDeliveryAddr. One column table drives both loading and saving, while
 * each row's hidden RowOrder tells a stored place from a new one. The dialogs change just the
 * grid; the database follows when SaveRows runs. Grid notifications go through SelectRow, which
 * keeps the default mark on a single row, and the default place and transport are read from that
 * row.
 */
#include "CARPageMasterDelivery.h"

#include "CARDlgAddress.h"
#include "CBInputListWnd.h"
#include "CMyDlgMapControl.h"
#include "ZQDataAccess.h"
#include "ZQMasterGrid.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QPushButton>

namespace {
using MasterDeliveryPage = CARPageMasterDelivery;
// The number in each entry is a grid column, or a shadow column where the flag is true. Shadow
// numbers 1 to 17 must match the order in which the constructor inserts them. RowOrder has no
// entry, so it is not written back as a field; LoadRows puts it in the shadow column itself.
const ZQGridColumn kMasterDeliveryColumns[] = {
    {"Code", MasterDeliveryPage::COL_CODE, false},
    {"DefaultStatus", MasterDeliveryPage::COL_DEFAULT, false, GV_CHECK},
    {"Address", MasterDeliveryPage::COL_ADDRESS, false},
    {"Transport", MasterDeliveryPage::COL_TRANSPORT, false, GV_CODE},
    {"TransportRemark", MasterDeliveryPage::COL_TRANSPORT_REMARK, false},
    {"Telephone", MasterDeliveryPage::COL_TEL, false},
    {"Contact", MasterDeliveryPage::COL_CONTACT, false},
    {"MyDescription", MasterDeliveryPage::COL_REMARK, false},
    {"MapCode", MasterDeliveryPage::SH_MAPCODE, true},
    {"MapPosition_X", MasterDeliveryPage::SH_MAPX, true, GV_INT},
    {"MapPosition_Y", MasterDeliveryPage::SH_MAPY, true, GV_INT},
    {"delirestype", 4, true},  {"delino", 5, true},       {"delimoo", 6, true},       {"delivillage", 7, true},
    {"delibuilding", 8, true}, {"delifloor", 9, true},    {"deliroom", 10, true},     {"delisoi", 11, true},
    {"deliroad", 12, true},    {"delisubdist", 13, true}, {"delidistrict", 14, true}, {"deliprovince", 15, true},
    {"delicountry", 16, true}, {"delizipcode", 17, true},
};
} // namespace

CARPageMasterDelivery::CARPageMasterDelivery(QWidget* parent) : CZQMasterPage(IDD, {}, parent)
{
    SetPageKeys(3, 5);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    const struct {
        const char* key;
        int width, kind;
    } cols[] = {{"ID_PLACE", 60, GRID_TEXT},        {"D", 20, GRID_CHECK},  {"DeliveryAddr", 100, GRID_TEXT},
                {"TRANSPORT_CODE", 60, GRID_LIST},  {"TransportRemark", 100, GRID_TEXT}, {"Tel", 80, GRID_TEXT},
                {"CODE_CONTACT", 80, GRID_TEXT},    {"Remark", 110, GRID_TEXT}};
    int c = 0;
    for (const auto& col : cols) {
        const QString key = QString::fromLatin1(col.key);
        // "D" serves as its own heading; the other keys are looked up as texts. The order of cols
        // must follow the COL_ enum, because c simply counts up from 0.
        m_grid->InsertColumn(c++, key == QLatin1String("D") ? key : ZQRes(key), col.width, col.kind, QString(), 999);
    }
    m_grid->AddComboData(COL_TRANSPORT, QStringLiteral("CODE,Code,50^DETAIL,Name,150"));
    m_grid->AddComboData(COL_TRANSPORT, QStringLiteral("SELECT Code,Name FROM ZQTranSport"));
    m_grid->AddComboData(COL_TRANSPORT, QStringLiteral("Code"));
    // Each shadow column goes in at the current count, so this order yields SH_ROWORDER 0 to
    // SH_MAPY 3 and leaves 4, SH_ADDRESS, for the first address part.
    for (const char* s : {"RowOrder", "MapCode", "MapPosition_X", "MapPosition_Y"})
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(s));
    // Entry 11 of the table is "delirestype", the first address part. An entry added ahead of it
    // would shift this offset.
    for (int i = 0; i < CARDlgAddress::kParts; ++i)
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(kMasterDeliveryColumns[11 + i].column));
    m_grid->SetOtherCommandIcon(196);
    SetStartGrid(m_grid);
    auto* map = RegisterControlT(IDC_MAP, new QPushButton(ZQRes(QStringLiteral("MAP")), this));
    CZQMasterPage::Grid()->addWidget(m_grid, 0, 0);
    CZQMasterPage::Grid()->addWidget(map, 1, 0, Qt::AlignLeft);
    connect(map, &QPushButton::clicked, this, [this] { EditMap(m_grid->GetSelectRow()); });
    // Leaving a cell rechecks the selected row, whereas a changed default mark rechecks the row it
    // was changed in. The row command opens the address dialog.
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) {
        if (code == GN_CELL_LEFT)
            SelectRow(m_grid->GetSelectRow());
        else if (code == GN_CELL_CHANGED && col == COL_DEFAULT)
            SelectRow(row);
        else if (code == GN_ROW_COMMAND)
            EditAddress(row);
    });
}

void CARPageMasterDelivery::ClearPage() { m_grid->DeleteContents(); }

void CARPageMasterDelivery::LoadRows(const QString& code)
{
    // Clearing comes before the query, so a query that fails leaves an empty grid rather than
    // another customer's places.
    ClearPage();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQDeliveryAddr WHERE ArCode = ? ORDER BY RowOrder"), {code}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, rs, kMasterDeliveryColumns);
        // SaveRows depends on this value: without it a loaded row would count as new and be
        // inserted a second time.
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), SH_ROWORDER, r);
        m_grid->AppendRow();
    }
}

// Saves row by row and stops with false at the first failing statement. Stored rows are found
// under oldCode and written with code, so a renamed customer keeps its places. No transaction is
// opened or rolled back here.
bool CARPageMasterDelivery::SaveRows(const QString& code, const QString& oldCode)
{
    CQDataSource& ds = DataSource();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const qint64 rowOrder = ZQGridRowOrder(m_grid, r);
        const bool noCode = m_grid->GetData(COL_CODE, r).trimmed().isEmpty();
        if (rowOrder == 0 && noCode)
            continue; // a place without a code is not kept
        // A stored row whose code was emptied is deleted; new rows without a code were already
        // skipped above.
        if (noCode) {
            if (ds.Execute(QStringLiteral("DELETE FROM ZQDeliveryAddr WHERE RowOrder = ? AND ArCode = ?"), {rowOrder, oldCode}) < 0)
                return false;
            continue;
        }
        // The page itself collects the fields, so those of the previous row must go before the
        // next row adds its own.
        ClearFieldDataTemp();
        ZQGridRowFields(m_grid, r, kMasterDeliveryColumns, *this);
        AddFieldForSave(QStringLiteral("ArCode"), code);
        AddFieldForSave(QStringLiteral("deliisdefault"), 0);
        const long n = rowOrder == 0 ? InsertDB(QStringLiteral("ZQDeliveryAddr"))
                                     : UpdateDB(QStringLiteral("ZQDeliveryAddr"), QStringLiteral("RowOrder = ? AND ArCode = ?"),
                                                {rowOrder, oldCode});
        // An insert must report exactly one row; for an update a negative result alone counts as
        // failure.
        if (n < 0 || (rowOrder == 0 && n != 1))
            return false;
    }
    return true;
}

bool CARPageMasterDelivery::DeleteRows(const QString& code)
{
    // A blank code matches no customer, so there is nothing to delete and the call succeeds.
    if (code.trimmed().isEmpty())
        return true;
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQDeliveryAddr WHERE ArCode = ?"), {code}) >= 0;
}

int CARPageMasterDelivery::defaultRow() const
{
    // The first ticked row that has a code wins. A ticked row without one is passed over, since
    // SaveRows would not keep it.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (m_grid->GetData(COL_DEFAULT, r).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            && !m_grid->GetData(COL_CODE, r).trimmed().isEmpty())
            return r;
    return -1;
}

QString CARPageMasterDelivery::DefaultPlace() const
{
    const int r = defaultRow();
    return r < 0 ? QString() : m_grid->GetData(COL_CODE, r).trimmed();
}

QString CARPageMasterDelivery::DefaultTransport() const
{
    const int r = defaultRow();
    return r < 0 ? QString() : m_grid->GetComboData(COL_TRANSPORT, r).trimmed();
}

void CARPageMasterDelivery::SelectRow(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // A lone place with a code becomes the default by itself. With two or more rows the choice
    // stays with the user.
    if (!m_grid->GetData(COL_CODE, row).trimmed().isEmpty() && row == 0 && m_grid->GetRecordCount() <= 1)
        m_grid->SetData(QStringLiteral("TRUE"), COL_DEFAULT, row);
    // Runs after the automatic tick above, so a row ticked there is treated like one the user
    // ticked.
    if (m_grid->GetData(COL_DEFAULT, row).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        ZQGridOnlyChecked(m_grid, COL_DEFAULT, row);
}

bool CARPageMasterDelivery::EditAddress(int row)
{
    return CARDlgAddress::EditGridRow(this, m_grid, row, COL_CODE, SH_ADDRESS, COL_ADDRESS);
}

bool CARPageMasterDelivery::EditMap(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(COL_CODE, row).trimmed().isEmpty())
        return false;
    CMyDlgMapControl dlg(this);
    dlg.MapCode = m_grid->GetShadowData(SH_MAPCODE, row);
    const QString x = m_grid->GetShadowData(SH_MAPX, row), y = m_grid->GetShadowData(SH_MAPY, row);
    // An empty coordinate becomes -1, because toInt() would turn it into 0, which could be taken
    // for a real position.
    dlg.X = x.isEmpty() ? -1 : x.toInt();
    dlg.Y = y.isEmpty() ? -1 : y.toInt();
    dlg.PlaceMode = 1;
    if (dlg.DoModal() != IDOK)
        return false;
    // The point is kept in the shadow columns and reaches the table with the next SaveRows.
    m_grid->SetShadowData(dlg.MapCode, SH_MAPCODE, row);
    m_grid->SetShadowData(QString::number(dlg.X), SH_MAPX, row);
    m_grid->SetShadowData(QString::number(dlg.Y), SH_MAPY, row);
    return true;
}
