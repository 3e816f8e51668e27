/*
 * Edits the Code and Name rows of the table named in m_TableName, which must be set before
 * OnInitDialog loads the grid. F2 puts the next code from NextCode into the selected row, and F11
 * or the save button runs SaveRows. Saving first refuses duplicate codes, then updates or inserts
 * the filled rows in one unit of work and closes. Loading, proposing and saving each test the
 * table through tableUsable first.
 */
#include "CLIBDlgCodeMaster.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQGridDialogShared.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgCodeMaster::CLIBDlgCodeMaster(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("CODE_MASTER_TITLE"));
    resize(460, 420);
    auto* top = new QVBoxLayout(this);
    // Control 1042 exists only as a hidden, empty label outside the layout.
    auto* place = new QLabel(this);
    place->hide();
    RegisterControl(1042, place);
    m_Grid = RegisterControlT(123, new CBInputListWnd(this, 123));
    m_Grid->setFrameShape(QFrame::Box);
    top->addWidget(m_Grid, 1);
    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    bottom->addWidget(new QLabel(ZQRes("F2_RUNNING_CODE"), this), 1);
    auto* save = new QPushButton(ZQRes("SAVE_F11_BUTTON"), this);
    auto* cancel = new QPushButton(ZQRes("ESC_CANCEL"), this);
    // Without this, Enter in a dialog could press one of the buttons while the user is working in
    // the grid.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    RegisterControl(1020, save);
    RegisterControl(2, cancel);
    bottom->addWidget(save);
    bottom->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, [this] { SaveRows(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    ZQAddDialogKey(this, Qt::Key_F11, [this] { SaveRows(); });
    m_Grid->installEventFilter(this);
}

bool CLIBDlgCodeMaster::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_Grid->InsertColumn(ColCode, ZQRes(QStringLiteral("EMP_CODE")), 100, GRID_TEXT);
    m_Grid->InsertColumn(ColName, ZQRes(QStringLiteral("NAME")), 300, GRID_TEXT);
    m_Grid->SetDeleteSelectRow(0);
    m_Grid->SetAllowRowDelete(false);
    m_Grid->SetLineColor(0xFFECEC);
    m_Grid->SetDataSource(&ZQApp().CompanyDataSource());
    LoadRows();
    return true;
}

// A table name cannot be bound as a parameter and is put into the SQL as text, so it must pass the
// identifier test before any statement is built. The order matters: the existence query comes
// last, once there is a connection and a valid name.
bool CLIBDlgCodeMaster::tableUsable() const
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    return ds.IsConnect() && ZQIsIdentifier(m_TableName) && ds.Dialect().TableExists(ds, m_TableName);
}

void CLIBDlgCodeMaster::LoadRows()
{
    m_Grid->DeleteContents();
    if (!tableUsable())
        return;
    CQDataSource& ds = ZQApp().CompanyDataSource();
    CQRowset rs(ds);
    TRACEERR_OFF;
    const bool open = rs.Open(QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(m_TableName));
    TRACEERR_ON;
    if (!open)
        return;
    // The range is kept at 1 or more, even for an empty table.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, std::max(1, int(rs.GetRecordCount())), 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The record count is used as the index of the row to fill; AppendRow then follows, ready
        // for the next record.
        const int row = m_Grid->GetRecordCount();
        m_Grid->SetData(rs.GetFieldValue("Code"), ColCode, row);
        m_Grid->SetData(rs.GetFieldValue("Name"), ColName, row);
        m_Grid->AppendRow();
        bar.StepIt();
    }
}

// Starts from the last saved code in the database's sort order; for text codes that matches number
// order only while they have equal width, as 001 and 002 do. Rows not yet saved are not counted.
// An empty, unusable or unreadable table gives 001.
QString CLIBDlgCodeMaster::NextCode() const
{
    QString code;
    if (tableUsable()) {
        CQRowset rs(ZQApp().CompanyDataSource());
        if (rs.Open(QStringLiteral("SELECT Code FROM %1 ORDER BY Code DESC LIMIT 1").arg(m_TableName)) && !rs.IsEOF())
            code = rs.GetFieldValue("Code");
    }
    if (code.isEmpty())
        return QStringLiteral("001");
    XHighRunning(code);
    return code;
}

void CLIBDlgCodeMaster::ProposeCode()
{
    // With no row selected the index is negative, and the first row is used. A code already in the
    // row is overwritten.
    const int row = std::max(0, m_Grid->GetSelectRow());
    m_Grid->SetData(NextCode(), ColCode, row);
}

bool CLIBDlgCodeMaster::eventFilter(QObject* watched, QEvent* e)
{
    // F2 proposes the code, then goes on to the grid, which opens the cell.
    if (watched == m_Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
        ProposeCode();
    return CMyBaseDialog::eventFilter(watched, e);
}

// Returns true only when at least one row was written. Duplicates and failures leave the dialog
// open with the typed rows still in the grid.
bool CLIBDlgCodeMaster::SaveRows()
{
    const int rows = m_Grid->GetRecordCount();
    // Each pair is compared once, trimmed and without regard to case, so "a01 " and "A01" clash.
    // Blank codes are ignored, but a code without a name still counts. The selection goes to the
    // later row of the pair.
    for (int g = 0; g < rows; ++g)
        for (int h = g + 1; h < rows; ++h) {
            const QString a = m_Grid->GetData(ColCode, g).trimmed(), b = m_Grid->GetData(ColCode, h).trimmed();
            if (!a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0) {
                AfxMessageBox(ZQRes("MASTER_CODE_DUPLICATE_AT")
                                  .arg(ZQRes(QStringLiteral("LIST_AT")))
                                  .arg(g + 1)
                                  .arg(ZQRes(QStringLiteral("AND")), ZQRes(QStringLiteral("LIST_AT")))
                                  .arg(h + 1)
                                  .arg(ZQRes(QStringLiteral("DUPLICATE"))),
                              MB_ICONWARNING);
                m_Grid->Select(ColCode, h);
                return false;
            }
        }
    const QString fail = ZQRes(QStringLiteral("SAVE_DATA_FAIL_SEVE"));
    if (!tableUsable()) {
        AfxMessageBox(fail, MB_ICONWARNING);
        return false;
    }
    CQDataSource& ds = ZQApp().CompanyDataSource();
    int written = 0;
    // All rows or none: a failed statement undoes the whole save.
    const bool ok = ZQRunUnitOfWork(ds, [&]() {
        // Reset inside the body, so the count is right even if the body is run more than once.
        written = 0;
        for (int r = 0; r < rows; ++r) {
            const QString code = m_Grid->GetData(ColCode, r).trimmed(), name = m_Grid->GetData(ColName, r).trimmed();
            // A row lacking its code or its name is skipped and does not fail the save.
            if (code.isEmpty() || name.isEmpty())
                continue;
            // The code is the key: a known code gets the new name, and an update that changes no
            // row leads to an insert. Retyping a loaded row's code therefore adds a row and leaves
            // the old one in the table. A negative count means the statement failed.
            const long changed =
                ds.Execute(QStringLiteral("UPDATE %1 SET Name = ? WHERE Code = ?").arg(m_TableName), {name, code});
            if (changed < 0)
                return false;
            if (changed == 0
                && ds.Execute(QStringLiteral("INSERT INTO %1 (Code, Name) VALUES (?, ?)").arg(m_TableName), {code, name}) != 1)
                return false;
            ++written;
        }
        return true;
    });
    if (!ok) {
        AfxMessageBox(fail, MB_ICONWARNING);
        return false;
    }
    if (written == 0) {
        // Nothing to write: said as the failure it is, and the dialog closes.
        AfxMessageBox(fail, MB_ICONWARNING);
        EndDialog(IDOK);
        return false;
    }
    AfxMessageBox(ZQRes(QStringLiteral("SAVE_DATA_COMPLETE_SEVE")), MB_ICONINFORMATION);
    EndDialog(IDOK);
    return true;
}

ZQ_REGISTER_VIEW(CLIBDlgCodeMaster);
