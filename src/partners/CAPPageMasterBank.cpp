/*
 * Shows one supplier's bank accounts in an editable grid and stores them by deleting the saved
 * rows and inserting the grid's lines again. The constructor lays out the columns and sends the
 * grid's pick notification to the bank book search, which fills the account number of the line.
 * One column table serves both loading and saving, so the two directions stay in step. LoadRows
 * empties the grid before it reads, and SaveRows takes two codes, so that rows stored under an old
 * supplier code can move to a new one.
 */
#include "CAPPageMasterBank.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQMasterGrid.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using MasterBankPage = CAPPageMasterBank;
// Read by LoadRows and SaveRows alike: a column added here is both loaded and saved, and its grid
// column has to be inserted in the constructor too.
const ZQGridColumn kMasterBankColumns[] = {
    {"BookNo", MasterBankPage::COL_BOOKNO, false},
    {"Name", MasterBankPage::COL_NAME, false},
    {"BankCode", MasterBankPage::COL_BANK, false, GV_CODE},
    {"BranchCode", MasterBankPage::COL_BRANCH, false, GV_CODE},
};
} // namespace

CAPPageMasterBank::CAPPageMasterBank(QWidget* parent) : CZQMasterPage(IDD, {}, parent)
{
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    m_grid->InsertColumn(COL_BOOKNO, ZQRes(QStringLiteral("BANK_ACCNO")), 120, GRID_PICK);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("BANK_BOOK_NAME")), 220, GRID_TEXT);
    const QString spec = QStringLiteral("%1,Code,100^%2,Name,150").arg(ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("NAME")));
    const struct {
        int col;
        const char* key;
        const char* table;
    } lists[] = {{COL_BANK, "BANK_CODE", "ZQBank"}, {COL_BRANCH, "BANK_BRANCH", "ZQBankBranch"}};
    for (const auto& l : lists) {
        m_grid->InsertColumn(l.col, ZQRes(QString::fromLatin1(l.key)), 120, GRID_LIST);
        // A list column takes three strings in this order: the layout of the drop-down (caption,
        // field and width, the entries parted by ^), the query that fills it, and the field name
        // Code.
        m_grid->AddComboData(l.col, spec);
        m_grid->AddComboData(l.col, QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(l.table)));
        m_grid->AddComboData(l.col, QStringLiteral("Code"));
    }
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    SetStartGrid(m_grid);
    CZQMasterPage::Grid()->addWidget(m_grid, 0, 0);
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) {
        if (code == GN_PICK && col == COL_BOOKNO)
            PickBankBook(row);
    });
}

bool CAPPageMasterBank::PickBankBook(int row)
{
    ZQFindConfig cfg;
    cfg.key = cfg.mainTable = cfg.joinTable = QStringLiteral("ZQBankBook");
    cfg.title = ZQRes(QStringLiteral("BANK_ACCNO"));
    cfg.searchStyle = 1;
    cfg.sortBy = QStringLiteral("ZQBankBook.BookNo");
    const struct {
        const char* field, * caption;
        int width;
    } columns[] = {{"BookNo", "BANK_BOOK_CODE", 150}, {"Name", "BANK_BOOK_NAME", 150}, {"BankCode", "BANK_CODE", 150},
                   {"Balance", "BALANCE", 100}};
    for (const auto& c : columns) {
        ZQFindColumn col;
        col.field = QStringLiteral("ZQBankBook.") + QString::fromLatin1(c.field);
        col.caption = QString::fromLatin1(c.caption);
        col.width = c.width;
        // Wrapping both sides compares the text; a plain == on two char pointers would compare
        // addresses.
        col.align = QLatin1String(c.field) == QLatin1String("Balance") ? 2 : 0;
        cfg.columns.append(col);
    }
    CExQList list(this);
    list.SetRoomColumn(1);
    CQRowset rs(DataSource());
    // The order of the tests matters: the rowset is looked at only after the search has succeeded.
    // A cancelled or empty search leaves the line as it was.
    if (!list.BrowseConfig(rs, cfg, m_grid->GetControlData()) || rs.IsEOF())
        return false;
    ZQPutPickedCodes(m_grid, COL_BOOKNO, row, {rs.GetFieldValue(QStringLiteral("BookNo")).trimmed()}, {});
    return true;
}

void CAPPageMasterBank::ClearPage() { m_grid->DeleteContents(); }

void CAPPageMasterBank::LoadRows(const QString& code)
{
    // Cleared before the query, so a failed read leaves an empty grid and not the accounts of the
    // supplier shown before.
    ClearPage();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQApBankBook WHERE ApCode = ? ORDER BY RowOrder"), {code}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQGridPutRow(m_grid, m_grid->GetRecordCount(), rs, kMasterBankColumns);
        m_grid->AppendRow();
    }
}

bool CAPPageMasterBank::SaveRows(const QString& code, const QString& oldCode)
{
    CQDataSource& ds = DataSource();
    // An empty old code means nothing is stored yet, so the delete is skipped. Deleting no rows
    // counts as success; only a negative result stops the save.
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM ZQApBankBook WHERE ApCode = ?"), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(COL_BOOKNO, r).trimmed().isEmpty())
            continue;
        // The field buffer belongs to the page and is filled anew for each line, so it is emptied
        // first to keep the preceding line's values out of this insert.
        ClearFieldDataTemp();
        ZQGridRowFields(m_grid, r, kMasterBankColumns, *this);
        AddFieldForSave(QStringLiteral("ApCode"), code);
        if (InsertDB(QStringLiteral("ZQApBankBook")) != 1)
            return false;
    }
    return true;
}
