/*
 * Runs the form for a master made of a header row and its lines, with tables, ids and columns
 * supplied by the derived form. OnLoadData fills the header and then the grid, keeping each line's
 * RowOrder in a hidden column for ZQSaveMasterLines. OnSaveData writes the header first and the
 * lines after it, while OnDeleteData goes the other way round. CurrentKey is the code as stored
 * and the code field is what the clerk typed; the two differ while a master is being renamed.
 */
#include "ZQLinesMasterView.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>

// The strings in master are kept as pointers and read again on load, save and delete, so they have
// to outlive the view; literals do.
CZQLinesMasterView::CZQLinesMasterView(int dialogId, const ZQLinesMaster& master, ZQCtlDefs header, ZQGridColumns lines)
    : CMyEspeciallyFormView(dialogId), m_master(master), m_header(header), m_lines(lines)
{
    SetMainTable(QString::fromLatin1(master.table));
    SetKeyField(QStringLiteral("Code"));
    m_layout = new QGridLayout(this);
    auto* codeLabel = new QLabel(ZQRes(QString::fromLatin1(master.codeLabel)), this);
    m_layout->addWidget(codeLabel, 0, 0);
    m_code = RegisterControlT(master.codeId, new CBRunningEdit(this));
    codeLabel->setBuddy(m_code); // the code's name when what is typed into it is refused
    m_layout->addWidget(m_code, 0, 1);
    ZQBuildFields(*this, this, m_layout, m_header, &DataSource());
    m_grid = RegisterControlT(master.gridId, new CBInputListWnd(this, master.gridId));
    m_grid->SetLineColor(0xFFECEC);
    // Row 20 leaves room for the header above; a header field placed that far down would share
    // cells with the grid.
    m_layout->addWidget(m_grid, 20, 0, 1, 4);
    m_layout->setColumnStretch(3, 1);
    m_code->OnInit(this, master.codeButtonId);
}

void CZQLinesMasterView::OnInitialUpdate()
{
    // The grid and the code field get their data source before the base class starts up, so they
    // are ready for whatever it triggers.
    m_grid->SetDataSource(&DataSource());
    // Codes have no numbering format: the next code raises the highest one.
    m_code->SetOption(&DataSource(), QString::fromLatin1(m_master.table), QString(), {}, QStringLiteral("Code"));
    CMyEspeciallyFormView::OnInitialUpdate();
}

void CZQLinesMasterView::OnBeginNewRecord()
{
    // The base class goes first, so nothing it does while starting the record can overwrite the
    // proposed code.
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A new master proposes the code after the highest stored one; the
    // clerk may type another.
    m_code->RunningAgain();
    GotoDlgCtrl(m_master.codeId);
}

void CZQLinesMasterView::OnClearData()
{
    m_code->ClearData();
    ZQClearFields(*this, m_header);
    m_grid->DeleteContents();
}

// Clears the form before anything else; a row with a blank code therefore leaves it empty. If the
// lines cannot be read, the header stays shown with an empty grid.
void CZQLinesMasterView::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    if (code.isEmpty())
        return;
    m_code->SetData(code);
    ZQLoadFields(*this, m_header, rs);
    CQRowset lines(DataSource());
    // A table name cannot be bound as a parameter, so it is put into the text from the form's own
    // definition, while the code is bound.
    if (!lines.Open(QStringLiteral("SELECT * FROM %1 WHERE MasterCode = ? ORDER BY LineNumber, RowOrder")
                        .arg(QString::fromLatin1(m_master.lineTable)),
                    {code}))
        return;
    // At least 1, so that a master without lines does not give the progress bar an empty range.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(qMax<long>(1, lines.GetRecordCount())));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, lines, m_lines);
        m_grid->SetShadowData(lines.GetFieldValue(QStringLiteral("RowOrder")), QStringLiteral("RowOrder"), r);
        m_grid->AppendRow();
        bar.StepIt();
    }
}

// A code of blanks counts as missing. 0 refuses the save, 1 lets it go on.
int CZQLinesMasterView::ConfirmSaveData()
{
    if (m_code->GetData().trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE_NO_DOCNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

bool CZQLinesMasterView::OnSaveData()
{
    const bool isNew = IsNewRecord();
    const QString code = m_code->GetData().trimmed();
    const QString table = QString::fromLatin1(m_master.table);
    // Has to come before the fields are collected: a derived form recounts its totals here, and
    // later changes would miss the header row.
    BeforeSave();
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("Code"), code);
    ZQSaveFields(*this, m_header, *this);
    // The update looks for the stored code and writes the typed one: renaming P1 to P2 sets Code
    // to P2 where it is P1. Any count but 1 stops before the lines are touched, for instance when
    // the header no longer exists.
    const long n = isNew ? InsertDB(table) : UpdateDB(table, QStringLiteral("Code = ?"), {CurrentKey()});
    if (n != 1)
        return false;
    // A new master has no earlier lines and passes an empty old code; otherwise the old code lets
    // the lines be found and moved to the new one. The callback collects the fields of one grid
    // row at a time.
    return ZQSaveMasterLines(DataSource(), *this, m_grid, QString::fromLatin1(m_master.lineTable), code,
                             isNew ? QString() : CurrentKey(), m_master.lineKeyCol, m_master.keepEmptyNew,
                             [this](int r) { ZQGridRowFields(m_grid, r, m_lines, *this); });
}

int CZQLinesMasterView::ConfirmDeleteData()
{
    if (m_code->GetData().trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE_NOTDOCNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

// Deletes by the stored code, even if another has been typed into the field since. Having no lines
// is fine, but if their delete fails the header is kept, so no lines are left without a master.
bool CZQLinesMasterView::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const QString code = CurrentKey();
    return ds.Execute(QStringLiteral("DELETE FROM %1 WHERE MasterCode = ?").arg(QString::fromLatin1(m_master.lineTable)), {code}) >= 0
           && ds.Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(QString::fromLatin1(m_master.table)), {code}) >= 0;
}

void CZQLinesMasterView::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QString::fromLatin1(m_master.table), QStringLiteral("Code"));
}
