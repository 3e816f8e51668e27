/*
 * Collects the serial numbers of one document line in a grid and closes with OK only when the
 * number of filled rows equals the line quantity and no number repeats. The caller sets the kind
 * (m_SaveFrom), item and quantity before the dialog opens; OnInitDialog unpacks them and loads the
 * line's rows from the shared list, which the code here reads but does not change. Edits arrive
 * through onGridNotify, which checks the quantity and then the row, while function keys fill rows
 * by running numbers, by picking or from a source document. Hidden columns keep each row's last
 * accepted values and stock status, so CheckRow can tell a changed number from one already
 * accepted. The second grid shows the numbers condensed into ranges.
 */
#include "CLIBDlgSerialNumber.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CLIBDlgAutoSerial.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// Queries in this dialog go through this source, except in UnitHolder, which takes its source as a
// parameter and uses no dialog state.
CQDataSource& company() { return ZQApp().CompanyDataSource(); }
// The H_ constants address these hidden columns by position, so the order here must match them.
// The first column carries two values joined by a tab: row order 12 with old number A5 is stored
// as "12", a tab, "A5".
const char* const kHidden[] = {"RowOrder\tOldCtrlNo", "WHCode", "ShelfCode", "ItemCode", "StockStatus",
                               "CtrlNo",              "SerialNo", "ReisterNo", "Remark",   "ItemPrice"};
} // namespace

// Builds the controls and their handlers only. Grid columns wait for OnInitDialog because their
// widths and locks depend on the kind. The serial list is kept as a pointer and not copied, so it
// must outlive the dialog; it may be null, and its users test for that.
CLIBDlgSerialNumber::CLIBDlgSerialNumber(ZQSerialList* serialList, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_pSerialList(serialList)
{
    SetCaptionText(ZQRes("SERIAL_NUMBER_CAPTION"));
    resize(900, 560);
    auto* top = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    top->addLayout(grids, 1);
    m_SerialGrid = RegisterControlT(1, new CBInputListWnd(this, 1));
    m_PrintGrid = RegisterControlT(124, new CBInputListWnd(this, 124));
    grids->addWidget(m_SerialGrid, 3);
    grids->addWidget(m_PrintGrid, 1);
    auto* checks = new QHBoxLayout;
    top->addLayout(checks);
    checks->addWidget(RegisterControlT(1050, new QLabel(ZQRes(QStringLiteral("SELECT_TO_USE")), this)));
    const std::pair<int, const char*> boxes[] = {{1060, "CTRL_NO_TO_SERIAL"}, {1062, "REGISTERNO"},
                                                 {1061, "CASENO"},            {1063, "REMARK"},
                                                 {1064, "PRINT_SERIAL_SUM"}};
    for (const auto& [id, key] : boxes) {
        auto* b = RegisterControlT(id, new QCheckBox(ZQRes(QString::fromLatin1(key)), this));
        checks->addWidget(b);
        // The id is captured by an initialiser because it is a structured binding. Qt emits
        // clicked for user actions and not for setChecked, so this runs when the clerk clicks a
        // box.
        connect(b, &QCheckBox::clicked, this, [this, id = id](bool on) {
            switch (id) {
            case 1060: m_CtrlNoToRegisterNo = on; break;
            case 1062: m_UseRegisterNo = on; applyColumnLocks(); break;
            case 1061: m_UseCaseNo = on; applyColumnLocks(); break;
            case 1063: m_UseRemark = on; applyColumnLocks(); break;
            case 1064:
                // The flag has to be set before RefreshPrintLines, which returns at once while it
                // is false. Switching it off leaves the print grid empty and locked.
                m_PrintSerialSum = on;
                m_PrintGrid->DeleteContents();
                if (on)
                    RefreshPrintLines();
                m_PrintGrid->SetColStyle(0, on ? GRID_TEXT : GRID_TEXT_LOCKED);
                break;
            }
        });
    }
    checks->addStretch();
    top->addWidget(RegisterControlT(1320, new QLabel(this)));
    top->addWidget(RegisterControlT(1321, new QLabel(this)));
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    connect(ZQAddButton(this, this, buttons, 1021, QStringLiteral("BASEMASTER_IMPORT_EXPORT")), &QPushButton::clicked, this, [this] {
        // The file and the choice come from the import and export dialog.
        CBaseDialog* dlg = qobject_cast<CBaseDialog*>(ZQViewFactory::Create(QStringLiteral("CMyDlgImportExport")));
        if (!dlg)
            return;
        // Takes ownership straight away, so the dialog is deleted on each of the returns below.
        std::unique_ptr<CBaseDialog> owner(dlg);
        if (dlg->DoModal() != IDOK)
            return;
        const QString path = dlg->property("FileName").toString();
        if (path.isEmpty())
            return;
        // Choice 1 exports. Any other value imports, and so does a property that is not there,
        // since an invalid QVariant converts to 0.
        if (dlg->property("Choice").toInt() == 1)
            ExportSerials(path);
        else
            ImportSerials(path);
    });
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    m_SerialGrid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
}

// A status outside 0 to 2 gives an empty text. LoadSourceSerials uses this by passing -1 when the
// status cell is to stay blank.
QString CLIBDlgSerialNumber::StatusText(int status)
{
    switch (status) {
    case 0: return ZQRes(QStringLiteral("IN_STOCK"));
    case 1: return ZQRes(QStringLiteral("ISSUE_ITEM"));
    case 2: return ZQRes(QStringLiteral("SOLD"));
    default: return QString();
    }
}

// The order matters: columns must exist before applyColumnLocks and before rows are written, and
// m_ItemCode must be reduced to the bare item code before the list is filtered by it.
bool CLIBDlgSerialNumber::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const bool fresh = IsNewSerialKind();
    const int widths[2][6] = {{90, 90, 80, 100, 70, 90}, {90, 90, 80, 200, 70, 70}};
    const char* captions[] = {"CTRL_NO", "REGISTERNO", "CASENO", "REMARK", "STATUS_SERIAL", "SERIAL_NO"};
    for (int c = 0; c < 6; ++c) {
        // The control number can be typed for all kinds and the status column for none. The other
        // columns open only for a new-serial kind, and applyColumnLocks then closes columns 1 to 3
        // again unless their option is on.
        const int kind = c == 0 ? GRID_TEXT : (fresh && c != 4 ? GRID_TEXT : GRID_TEXT_LOCKED);
        m_SerialGrid->InsertColumn(c, ZQRes(QString::fromLatin1(captions[c])), widths[fresh ? 0 : 1][c], kind,
                                   QString(), 999, 1);
    }
    for (int h = 0; h < 10; ++h)
        m_SerialGrid->InsertShadowColumn(h, QString::fromLatin1(kHidden[h]));
    m_PrintGrid->InsertColumn(0, ZQRes(QStringLiteral("DATA_PRINT_FROM")), 120, GRID_TEXT, QString(), 999, 1);
    for (const char* h : {"RowOrder", "StartDocNo", "StopDocNo"})
        m_PrintGrid->InsertShadowColumn(m_PrintGrid->GetShadowColumnCount(), QString::fromLatin1(h));
    m_SerialGrid->SetLineColor(15400938);
    m_PrintGrid->SetLineColor(15138815);
    m_SerialGrid->SetAllowRowDelete(false);
    m_PrintGrid->SetAllowRowDelete(false);
    applyColumnLocks();
    CheckDlgButton(1060, m_CtrlNoToRegisterNo);
    CheckDlgButton(1061, m_UseCaseNo);
    CheckDlgButton(1062, m_UseRegisterNo);
    CheckDlgButton(1063, m_UseRemark);
    CheckDlgButton(1064, m_PrintSerialSum);
    // For kinds that are not new, the register number, case number and remark are locked columns,
    // so the options that steer typing them are cleared and disabled.
    if (!fresh) {
        SetDlgItemText(1050, QString());
        for (int id : {1060, 1061, 1062, 1063}) {
            CheckDlgButton(id, false);
            EnableControl(id, false);
        }
        EnableControl(1050, false);
    }

    const QStringList parts = m_ItemCode.split(QLatin1Char(','));
    // The caller may pack more than the item code into m_ItemCode. Kind 5 carries "item,source
    // document" and keeps everything after the first comma as the document number, even further
    // commas. It must be tested before the general branch, which would read the second part as a
    // shelf.
    if (m_SaveFrom == 5) {
        const int comma = m_ItemCode.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            m_SourceDocNo = m_ItemCode.mid(comma + 1).trimmed();
            m_ItemCode = m_ItemCode.left(comma);
        }
    } else if (m_SaveFrom >= 4) {
        // The other kinds from 4 up carry "item,shelf,warehouse", and kinds 7 and 9 may add a
        // source document. With kind 7, "P1,S2,W3,D9" gives item P1, shelf S2, warehouse W3 and
        // source D9. A part that is left out keeps the value its member already had.
        m_ItemCode = parts.value(0);
        if (parts.size() > 1)
            m_ShelfCode = parts.at(1).trimmed();
        if (parts.size() > 2)
            m_WHCode = parts.at(2).trimmed();
        if ((m_SaveFrom == 7 || m_SaveFrom == 9) && parts.size() > 3)
            m_SourceDocNo = parts.at(3).trimmed();
    }
    // List entries are compared by their trimmed item code, so this side has to be trimmed as
    // well.
    m_ItemCode = m_ItemCode.trimmed();
    setWindowTitle(ZQRes("SERIAL_NUMBER_TITLE")
                       .arg(ZQRes(QStringLiteral("ITEMCODE")), m_ItemCode, GetItemName(m_ItemCode))
                       .arg(m_SerialQty));

    m_PrintGrid->DeleteContents();
    if (m_pSerialList) {
        for (const _SERIAL_NUMBER_LIST& r : *m_pSerialList) {
            // The shared list can hold rows of other lines and items. Only rows not marked
            // removed, with this item and this line number, belong here.
            if (r.IsRemoved != 0 || r.ItemCode.trimmed() != m_ItemCode || r.ItemLineNumber != m_ItemLineNumber)
                continue;
            // Text entries are lines to print and not units, so they go to the print grid and do
            // not count towards the quantity.
            if (r.IsSerialText == 1) {
                const int row = m_PrintGrid->GetRecordCount();
                m_PrintGrid->SetData(r.ItemRemark, 0, row);
                m_PrintGrid->AppendRow();
                continue;
            }
            // Cells are written at the index one past the last record, and AppendRow then makes
            // that line a record. The same pattern is used wherever rows are added here.
            const int row = m_SerialGrid->GetRecordCount();
            m_SerialGrid->SetData(r.CtrlNo, 0, row);
            m_SerialGrid->SetData(r.RegisterNo, 1, row);
            m_SerialGrid->SetData(r.CaseNo, 2, row);
            m_SerialGrid->SetData(r.ItemRemark, 3, row);
            m_SerialGrid->SetData(StatusText(r.StockStatus), 4, row);
            if (fresh)
                m_SerialGrid->SetData(r.SerialNo, 5, row);
            // This value is never empty for a loaded row, as it holds at least a number and a tab.
            // appendSerialRow relies on that to tell a loaded row whose number was erased from a
            // line that is free to fill.
            m_SerialGrid->SetShadowData(QStringLiteral("%1\t%2").arg(r.RowOrder).arg(r.OldCtrlNo), H_ROW_OLD, row);
            m_SerialGrid->SetShadowData(r.WHCode, H_WH, row);
            m_SerialGrid->SetShadowData(r.ShelfCode, H_SHELF, row);
            m_SerialGrid->SetShadowData(r.ItemCode, H_ITEM, row);
            m_SerialGrid->SetShadowData(QString::number(r.StockStatus), H_STATUS, row);
            // The accepted values start out equal to the visible cells, so CheckRow sees a loaded
            // serial as unchanged and does not look it up in the register again.
            m_SerialGrid->SetShadowData(r.CtrlNo, H_CTRL, row);
            m_SerialGrid->SetShadowData(r.RegisterNo, H_SERIAL, row);
            m_SerialGrid->SetShadowData(r.CaseNo, H_CASE, row);
            m_SerialGrid->SetShadowData(r.ItemRemark, H_REMARK, row);
            m_SerialGrid->AppendRow();
        }
    }
    if (fresh)
        SetDlgItemText(1320, ZQRes("SERIAL_KEYS_NEW"));
    else if (IsReturnKind())
        SetDlgItemText(1320, ZQRes("SERIAL_KEYS_RETURN"));
    else
        SetDlgItemText(1320, ZQRes("SERIAL_KEYS_PICK"));
    m_SerialGrid->setFocus();
    m_SerialGrid->Select(0, 0);
    return true;
}

void CLIBDlgSerialNumber::applyColumnLocks()
{
    // Does nothing until all six columns exist, and nothing for other kinds, whose columns 1 to 3
    // stay locked as OnInitDialog made them.
    if (!IsNewSerialKind() || m_SerialGrid->GetColumnCount() < 6)
        return;
    m_SerialGrid->SetColStyle(1, m_UseRegisterNo ? GRID_TEXT : GRID_TEXT_LOCKED);
    m_SerialGrid->SetColStyle(2, m_UseCaseNo ? GRID_TEXT : GRID_TEXT_LOCKED);
    m_SerialGrid->SetColStyle(3, m_UseRemark ? GRID_TEXT : GRID_TEXT_LOCKED);
}

int CLIBDlgSerialNumber::ctrlCount() const
{
    // Counts rows with a control number, not records, so blank rows between filled ones do not
    // count towards the quantity.
    int n = 0;
    for (int r = 0; r < m_SerialGrid->GetRecordCount(); ++r)
        if (!m_SerialGrid->GetData(0, r).trimmed().isEmpty())
            ++n;
    return n;
}

QStringList CLIBDlgSerialNumber::gridCtrlNos() const
{
    // Blank rows are kept as empty strings so that the index in the list equals the grid row. OnOK
    // depends on this when it selects the row at fault; other callers skip the blanks themselves.
    QStringList out;
    for (int r = 0; r < m_SerialGrid->GetRecordCount(); ++r)
        out << m_SerialGrid->GetData(0, r).trimmed();
    return out;
}

void CLIBDlgSerialNumber::clearRow(int row)
{
    // Empties the visible cells up to the status and the first four hidden columns. With the row
    // order and old number gone, appendSerialRow can use the line again.
    for (int c = 0; c <= 4; ++c)
        m_SerialGrid->SetData(QString(), c, row);
    for (int h = 0; h <= 3; ++h)
        m_SerialGrid->SetShadowData(QString(), h, row);
}

bool CLIBDlgSerialNumber::trimToQuantity()
{
    // Returns false when the rows were cut, so that the caller skips the row check. With a
    // quantity of 3 and rows 0 to 3 filled, the count is 4 and row 3 is emptied. A count below the
    // quantity is allowed here, since the clerk may still be typing; OnOK asks for the exact
    // number.
    const int count = ctrlCount();
    if (count <= m_SerialQty)
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("CANNOT_SET_SERIAL")), MB_ICONWARNING);
    // Rows beyond the quantity are emptied.
    for (int r = std::max(0, m_SerialQty); r < m_SerialGrid->GetRecordCount(); ++r)
        clearRow(r);
    return false;
}

void CLIBDlgSerialNumber::setRowCells(int row, const QString& ctrl, const QString& reg, const QString& caseNo,
                                      const QString& remark, const QString& status)
{
    // Writes visible cells only. The hidden place, status and accepted values are the caller's
    // task, and markAccepted must come after this call because it copies from these cells.
    m_SerialGrid->SetData(ctrl, 0, row);
    m_SerialGrid->SetData(reg, 1, row);
    m_SerialGrid->SetData(caseNo, 2, row);
    m_SerialGrid->SetData(remark, 3, row);
    m_SerialGrid->SetData(status, 4, row);
}

bool CLIBDlgSerialNumber::existsInMaster(const QString& ctrl) const
{
    TRACEERR_OFF;
    CQRowset rs(company());
    // Looks through the whole register whatever the item, place or status, because a control
    // number may be used only once. A query that fails to open counts as not found.
    const bool found = rs.Open(QStringLiteral("SELECT CtrlNo FROM ZQSerialMaster WHERE CtrlNo = ?"), {ctrl}) && !rs.IsEOF();
    TRACEERR_ON;
    return found;
}

// Names the latest document that explains where a unit is now, for the message in CheckRow.
// Returns an empty string when the register does not know the number or no such document is found.
QString CLIBDlgSerialNumber::UnitHolder(CQDataSource& ds, const QString& ctrlNo, int exceptKind, const QString& exceptDocNo)
{
    TRACEERR_OFF;
    QString holder;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = ?"), {ctrlNo}) && !rs.IsEOF()) {
        // Field positions start at 1. A status other than 0 means the unit is out, so kinds 4, 6,
        // 7 and 8 are searched; for a unit in stock only kind 10 is.
        const bool out = rs.GetFieldValueInt(1) != 0;
        CQRowset t(ds);
        // A row is left out only when both its document number and its kind match the exception.
        // With D1 of kind 4 excepted, a row for D1 of kind 6 can still be returned. The highest
        // RowOrder wins, and the parameters must follow the order of the question marks.
        if (t.Open(QStringLiteral("SELECT DocNo FROM ZQSerialTrans WHERE CtrlNo = ? AND SaveFrom IN (%1)"
                                  " AND (DocNo <> ? OR SaveFrom <> ?) ORDER BY RowOrder DESC")
                       .arg(out ? QStringLiteral("4, 6, 7, 8") : QStringLiteral("10")),
                   {ctrlNo, exceptDocNo, exceptKind})
            && !t.IsEOF())
            holder = t.GetFieldValue(1);
    }
    TRACEERR_ON;
    return holder;
}

// Decides whether this kind of document may take the serial. The reference arguments are filled
// only when it returns true.
bool CLIBDlgSerialNumber::findInStock(const QString& ctrl, QString& reg, QString& caseNo, QString& remark,
                                      int& status) const
{
    TRACEERR_OFF;
    CQRowset rs(company());
    // Tells whether the source document, under the given kind, has a movement row for this serial.
    // Kinds 5, 7 and 9 need this so that only units from that document are accepted.
    auto sourceHas = [&](int kind) {
        CQRowset t(company());
        return t.Open(QStringLiteral("SELECT CtrlNo FROM ZQSerialTrans WHERE SaveFrom = ? AND DocNo = ? AND CtrlNo = ?"),
                      {kind, m_SourceDocNo, ctrl})
               && !t.IsEOF();
    };
    bool ok = false;
    const QString base = QStringLiteral("SELECT RegisterNo, CaseNo, ItemRemark, StockStatus FROM ZQSerialMaster "
                                        "WHERE ItemCode = ? AND CtrlNo = ?");
    switch (m_SaveFrom) {
    // These kinds take units that are active, have status 0 and lie on exactly this warehouse and
    // shelf.
    case 4: case 6: case 8: case 10:
        ok = rs.Open(base + QStringLiteral(" AND WHCode = ? AND ShelfCode = ? AND ActiveStatus = 1 AND StockStatus = 0"),
                     {m_ItemCode, ctrl, m_WHCode, m_ShelfCode});
        break;
    case 5:
        // The unit must be on the source document of kind 4 and have neither status 0 nor 1. The
        // place is not compared, because the unit is not in stock.
        ok = sourceHas(4) && rs.Open(base + QStringLiteral(" AND StockStatus <> 0 AND StockStatus <> 1"), {m_ItemCode, ctrl});
        break;
    case 7:
        // Needs both the source document of kind 2 and the unit still in stock at this place.
        ok = sourceHas(2)
             && rs.Open(base + QStringLiteral(" AND WHCode = ? AND ShelfCode = ? AND ActiveStatus = 1 AND StockStatus = 0"),
                        {m_ItemCode, ctrl, m_WHCode, m_ShelfCode});
        break;
    case 9:
        // Needs the source document of kind 8 and a unit with status 1, that is, issued and not
        // sold.
        ok = sourceHas(8) && rs.Open(base + QStringLiteral(" AND StockStatus = 1"), {m_ItemCode, ctrl});
        break;
    // A kind not listed above leaves ok false, so its serials are refused without a query.
    default: break;
    }
    // The test of ok comes first so that the rowset is asked for its end only after it was opened.
    ok = ok && !rs.IsEOF();
    if (ok) {
        reg = rs.GetFieldValue("RegisterNo");
        caseNo = rs.GetFieldValue("CaseNo");
        remark = rs.GetFieldValue("ItemRemark");
        status = rs.GetFieldValueInt(QStringLiteral("StockStatus"));
    }
    TRACEERR_ON;
    return ok;
}

// Checks one row in a fixed order: repeats in the grid, then a change to a unit that is locked by
// its status, then the register. Returns false when the row was refused, after telling the clerk.
bool CLIBDlgSerialNumber::CheckRow(int row)
{
    // A row outside the records is no error. onGridNotify passes the reported row minus one, which
    // is -1 for row 0.
    if (row < 0 || row >= m_SerialGrid->GetRecordCount())
        return true;
    const QString ctrl = m_SerialGrid->GetData(0, row).trimmed();
    if (!ctrl.isEmpty()) {
        for (int r = 0; r < m_SerialGrid->GetRecordCount(); ++r) {
            // Compares trimmed text and respects case. Blank numbers are left out by the test
            // above, so several empty rows do not clash.
            if (r != row && m_SerialGrid->GetData(0, r).trimmed() == ctrl) {
                AfxMessageBox(ZQRes("SERIAL_DUPLICATE_AT")
                                  .arg(ZQRes(QStringLiteral("LIST_AT")))
                                  .arg(row + 1)
                                  .arg(ZQRes(QStringLiteral("DUPLICATE")), ZQRes(QStringLiteral("LIST_AT")))
                                  .arg(r + 1),
                              MB_ICONWARNING);
                return false;
            }
        }
    }
    const QString accepted = m_SerialGrid->GetShadowData(H_CTRL, row);
    const int status = ZQIntText(m_SerialGrid->GetShadowData(H_STATUS, row));
    const bool changed = ctrl != accepted;
    // A status other than 0 means the unit has already left stock, so its number is fixed and all
    // four cells go back to the accepted values. If a row holds A5 with status 2 and A6 is typed,
    // A5 returns. Erasing the number is a change too and is undone in the same way.
    if (changed && status != 0) {
        m_SerialGrid->SetData(accepted, 0, row);
        m_SerialGrid->SetData(m_SerialGrid->GetShadowData(H_SERIAL, row), 1, row);
        m_SerialGrid->SetData(m_SerialGrid->GetShadowData(H_CASE, row), 2, row);
        m_SerialGrid->SetData(m_SerialGrid->GetShadowData(H_REMARK, row), 3, row);
        AfxMessageBox(ZQRes(status == 1 ? QStringLiteral("CANNOT_EDIT_SERIAL1") : QStringLiteral("CANNOT_EDIT_SERIAL2")),
                      MB_ICONWARNING);
        return false;
    }
    if (IsNewSerialKind()) {
        // New numbers must not be in the register yet. Only a changed number is looked up,
        // otherwise a line whose serials are already registered would be refused when it is opened
        // again.
        if (changed && !ctrl.isEmpty() && existsInMaster(ctrl)) {
            AfxMessageBox(ZQRes(QStringLiteral("CONTROL_DUPLICATE1")), MB_ICONWARNING);
            m_SerialGrid->Select(0, row);
            return false;
        }
        // Fills the register number only where it is empty, so one typed by hand is kept.
        if (m_CtrlNoToRegisterNo && m_SerialGrid->GetData(1, row).isEmpty())
            m_SerialGrid->SetData(ctrl, 1, row);
        if (!ctrl.isEmpty())
            m_SerialGrid->SetShadowData(m_ItemCode, H_ITEM, row);
        markAccepted(row);
    } else if (!ctrl.isEmpty() && changed) {
        // A serial already on the document keeps its place; a new one must be in stock.
        QString reg, caseNo, remark;
        int st = 0;
        if (!findInStock(ctrl, reg, caseNo, remark, st)) {
            // The Part's words first, then the document that has the unit,
            // where the register names one, so the clerk knows where it went.
            QString said = ZQRes(QStringLiteral("NOTHAS_SERIAL"));
            // This document's own number and kind are passed as the exception, so it is not named
            // as the holder of its own unit.
            if (const QString holder = UnitHolder(company(), ctrl, m_SaveFrom, m_DocNo); !holder.isEmpty())
                said += QLatin1Char(' ') + ZQRes(QStringLiteral("SERIAL_HELD_BY")).arg(holder);
            AfxMessageBox(said, MB_ICONWARNING);
            clearRow(row);
            // The early return skips the refresh at the end of the method, so the ranges are
            // rebuilt here after the row was cleared.
            RefreshPrintLines();
            return false;
        }
        // The register's values replace whatever the other cells held, so a picked unit shows its
        // registered details and not typed ones.
        setRowCells(row, ctrl, reg, caseNo, remark, StatusText(st));
        m_SerialGrid->SetShadowData(m_WHCode, H_WH, row);
        m_SerialGrid->SetShadowData(m_ShelfCode, H_SHELF, row);
        m_SerialGrid->SetShadowData(m_ItemCode, H_ITEM, row);
        m_SerialGrid->SetShadowData(QString::number(st), H_STATUS, row);
        markAccepted(row);
    }
    RefreshPrintLines();
    return true;
}

// The row's cells as accepted: a later check of the row sees them unchanged.
void CLIBDlgSerialNumber::markAccepted(int row)
{
    // Copies from the visible cells, so it must run after they have been written.
    m_SerialGrid->SetShadowData(m_SerialGrid->GetData(0, row), H_CTRL, row);
    m_SerialGrid->SetShadowData(m_SerialGrid->GetData(1, row), H_SERIAL, row);
    m_SerialGrid->SetShadowData(m_SerialGrid->GetData(2, row), H_CASE, row);
    m_SerialGrid->SetShadowData(m_SerialGrid->GetData(3, row), H_REMARK, row);
}

void CLIBDlgSerialNumber::onGridNotify(int code, int col, int row)
{
    // The checks write to the grid and may move the selection, which can raise further
    // notifications. Those are dropped while a check runs. There must be no return between the
    // increment and the decrement, or later edits would be ignored.
    if (m_inCheck)
        return;
    ++m_inCheck;
    // A commit in any of the columns 0 to 3 checks the quantity, but the row itself is checked
    // only after a control number was entered.
    if (code == GN_CELL_COMMITTED && col >= 0 && col <= 3) {
        if (trimToQuantity() && col == 0)
            CheckRow(row);
    } else if (code == GN_ROW_LEFT) {
        if (trimToQuantity())
            CheckRow(row - 1);
    } else if (code == GN_ROWS_CHANGED) {
        RefreshPrintLines();
    }
    --m_inCheck;
}

// Condenses numbers into ranges in the order given, without sorting. If XHighRunning raises A01 to
// A02 and so on, the list A01, A02, A03, A07 gives "A01-A03" and "A07". Blank entries are skipped
// and do not break a run.
QStringList CLIBDlgSerialNumber::SerialRuns(const QStringList& ctrlNos)
{
    QStringList lines;
    QString first, last;
    for (const QString& raw : ctrlNos) {
        const QString c = raw.trimmed();
        if (c.isEmpty())
            continue;
        if (!first.isEmpty()) {
            // XHighRunning changes its argument, so a copy is raised. The run goes on only when
            // the raised number is exactly the next one in the list.
            QString next = last;
            if (XHighRunning(next) && next == c) {
                last = c;
                continue;
            }
            lines << (first == last ? first : first + QLatin1Char('-') + last);
        }
        first = last = c;
    }
    // The loop writes a run only when the next one begins, so the last run is written here. An
    // empty list gives no lines.
    if (!first.isEmpty())
        lines << (first == last ? first : first + QLatin1Char('-') + last);
    return lines;
}

void CLIBDlgSerialNumber::RefreshPrintLines()
{
    // With the option off the print grid is left alone, which keeps the text lines loaded from the
    // list. With it on, the grid is rebuilt and any line typed there is replaced.
    if (!m_PrintSerialSum)
        return;
    m_PrintGrid->DeleteContents();
    for (const QString& line : SerialRuns(gridCtrlNos())) {
        const int row = m_PrintGrid->GetRecordCount();
        m_PrintGrid->SetData(line, 0, row);
        m_PrintGrid->AppendRow();
    }
}

void CLIBDlgSerialNumber::RunFromAbove()
{
    const int row = m_SerialGrid->GetSelectRow();
    // Fills a blank row from the one above, so row 0 has nothing to copy from and a row that
    // already has a number is not overwritten.
    if (IsNewSerialKind() && row > 0 && m_SerialGrid->GetData(0, row).trimmed().isEmpty()) {
        // Copies are taken because XHighRunning raises them in place. The control, register and
        // case numbers go up; remark and status are carried over as they are.
        QString c0 = m_SerialGrid->GetData(0, row - 1), c1 = m_SerialGrid->GetData(1, row - 1),
                c2 = m_SerialGrid->GetData(2, row - 1);
        XHighRunning(c0);
        XHighRunning(c1);
        XHighRunning(c2);
        // The entry line past the last record has to be appended after it is filled; a blank row
        // among the records only needs its cells.
        if (row == m_SerialGrid->GetRecordCount()) {
            setRowCells(row, c0, c1, c2, m_SerialGrid->GetData(3, row - 1), m_SerialGrid->GetData(4, row - 1));
            m_SerialGrid->AppendRow();
        } else {
            setRowCells(row, c0, c1, c2, m_SerialGrid->GetData(3, row - 1), m_SerialGrid->GetData(4, row - 1));
        }
    }
    RefreshPrintLines();
}

void CLIBDlgSerialNumber::appendSerialRow(const QString& ctrl, const QString& reg, const QString& caseNo,
                                          const QString& remark, int status, const QString& wh, const QString& shelf)
{
    // Starts with the line past the last record and falls back to the first free one. A free line
    // has no control number and no stored row order, so a loaded row whose number was erased is
    // not taken.
    int row = m_SerialGrid->GetRecordCount();
    // An empty line is filled before a new one is added.
    for (int r = 0; r < m_SerialGrid->GetRecordCount(); ++r)
        if (m_SerialGrid->GetData(0, r).trimmed().isEmpty() && m_SerialGrid->GetShadowData(H_ROW_OLD, r).isEmpty()) {
            row = r;
            break;
        }
    setRowCells(row, ctrl, reg, caseNo, remark, StatusText(status));
    m_SerialGrid->SetShadowData(wh, H_WH, row);
    m_SerialGrid->SetShadowData(shelf, H_SHELF, row);
    m_SerialGrid->SetShadowData(m_ItemCode, H_ITEM, row);
    m_SerialGrid->SetShadowData(QString::number(status), H_STATUS, row);
    // The caller took the serial from the register, so it is stored as accepted and a later
    // CheckRow does not search for it again.
    markAccepted(row);
    if (row == m_SerialGrid->GetRecordCount())
        m_SerialGrid->AppendRow();
}

void CLIBDlgSerialNumber::PickSerials()
{
    if (IsNewSerialKind())
        return;
    // Numbers on any line of the shared list and numbers now in the grid are hidden from the
    // choice, so the same unit cannot be picked twice. Entries marked removed are excluded too.
    QStringList excluded;
    if (m_pSerialList)
        for (const _SERIAL_NUMBER_LIST& r : *m_pSerialList)
            if (!r.CtrlNo.trimmed().isEmpty())
                excluded << r.CtrlNo.trimmed();
    for (const QString& c : gridCtrlNos())
        if (!c.isEmpty())
            excluded << c;
    const QString title = QStringLiteral("%1 %2 %3").arg(ZQRes(QStringLiteral("LIST_SERIAL_GOODS")),
                                                         ZQRes(QStringLiteral("ITEMCODE")), m_ItemCode);
    if (!IsReturnKind()) {
        PickStockSerials(excluded, title);
        return;
    }
    // The source document's kind and the status its units must have now: kind 5 reads kind 4 and
    // wants status 2, kind 7 reads kind 2 and wants status 0, and the remaining case reads kind 8
    // and wants status 1.
    const int from = m_SaveFrom == 5 ? 4 : (m_SaveFrom == 7 ? 2 : 8);
    const int status = m_SaveFrom == 5 ? 2 : (m_SaveFrom == 7 ? 0 : 1);
    QString sql = QStringLiteral("SELECT m.CtrlNo, m.RegisterNo, m.CaseNo, m.ItemRemark, m.SaleDate, m.ArCode, m.ReceiveDate, "
                                 "m.ApCode, m.StockStatus FROM ZQSerialTrans t JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo "
                                 "WHERE t.DocNo = ? AND m.ItemCode = ? AND t.SaveFrom = ? AND m.StockStatus = ?");
    // Values are bound by position, so each condition added to the text below must add its values
    // in the same order.
    QVariantList params = {m_SourceDocNo, m_ItemCode, from, status};
    // For kind 5 the units are not in stock, so warehouse and shelf are not compared.
    if (m_SaveFrom != 5) {
        sql += QStringLiteral(" AND m.WHCode = ? AND m.ShelfCode = ? AND m.ActiveStatus = 1");
        params << m_WHCode << m_ShelfCode;
    }
    // An empty NOT IN list is not valid SQL, so the condition is added only when there is
    // something to exclude.
    if (!excluded.isEmpty()) {
        QStringList marks;
        for (const QString& c : excluded) {
            marks << QStringLiteral("?");
            params << c;
        }
        sql += QStringLiteral(" AND m.CtrlNo NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    sql += QStringLiteral(" ORDER BY m.ReceiveDate, m.CtrlNo, m.CaseNo");
    CQRowset rs(company());
    TRACEERR_OFF;
    const bool opened = rs.Open(sql, params);
    TRACEERR_ON;
    if (!opened)
        return;
    auto col = [](const char* key, int width) {
        ZQFindColumn c;
        c.caption = ZQRes(QString::fromLatin1(key));
        c.width = width;
        return c;
    };
    QList<ZQFindColumn> columns = {col("CTRL_NO", 90), col("REGISTERNO", 150), col("SERIAL_NO", 90), col("REMARK", 70)};
    // Positions in the SELECT list, counted from 1, one for each shown column. Positions 5 and 6
    // are the sale date and customer code, 7 and 8 the receive date and supplier code.
    QList<int> rsCols = {1, 2, 3, 4};
    if (m_SaveFrom == 5) {
        columns << col("FA_SALEDATE", 90) << col("FA_CUSTNAME", 90);
        rsCols << 5 << 6;
    } else {
        columns << col("RECEIVEDATE", 90) << col("PURCHASEBY", 90);
        rsCols << 7 << 8;
    }
    CExQListDlg dlg(this, true);
    dlg.setWindowTitle(title);
    dlg.Fill(rs, columns, rsCols);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    const QList<long> chosen = dlg.ChosenRows();
    // The chosen rows are indexes from 0, so for index 3 the rowset goes back to the first row and
    // fetches three times. Starting over each time makes the order of the choice unimportant.
    for (long i : chosen) {
        rs.MoveFirst();
        for (long k = 0; k < i; ++k)
            rs.FetchRow();
        if (rs.IsEOF())
            continue;
        appendSerialRow(rs.GetFieldValue("CtrlNo"), rs.GetFieldValue("RegisterNo"), rs.GetFieldValue("CaseNo"),
                        rs.GetFieldValue("ItemRemark"), rs.GetFieldValueInt(QStringLiteral("StockStatus")), m_WHCode,
                        m_ShelfCode);
    }
    m_SerialGrid->Select(0, std::max(0, m_SerialGrid->GetRecordCount() - 1));
    RefreshPrintLines();
}

// Serials in stock on the line's shelf, picked from the serial register's find
// list: its settings give the columns, the order and the window.
void CLIBDlgSerialNumber::PickStockSerials(const QStringList& excluded, const QString& title)
{
    static const QString key = QStringLiteral("ICItemSerialNum");
    const QString m = QStringLiteral("ZQSerialMaster");
    // The picker takes its filter as text and not as bound values, so each value has to pass
    // through ZQQuote.
    QStringList terms = {m + QStringLiteral(".ItemCode = ") + ZQQuote(m_ItemCode),
                         m + QStringLiteral(".StockStatus = 0"),
                         m + QStringLiteral(".WHCode = ") + ZQQuote(m_WHCode),
                         m + QStringLiteral(".ShelfCode = ") + ZQQuote(m_ShelfCode),
                         m + QStringLiteral(".ActiveStatus = 1")};
    if (!excluded.isEmpty()) {
        QStringList quoted;
        for (const QString& c : excluded)
            quoted << ZQQuote(c);
        terms << m + QStringLiteral(".CtrlNo NOT IN (%1)").arg(quoted.join(QLatin1Char(',')));
    }
    CMyMultiSelect picker(this);
    picker.SetTitle(title);
    picker.SetExFilter(terms.join(QStringLiteral(" AND ")));
    // Where the settings name no table, columns or order, the register's own.
    picker.SetTable(m, QStringLiteral("CtrlNo"));
    picker.SetSortBy(m + QStringLiteral(".ReceiveDate, ") + m + QStringLiteral(".CtrlNo, ") + m +
                     QStringLiteral(".CaseNo"));
    ZQFindConfig cfg;
    const bool configured = ZQLoadFindConfig(company(), key, cfg);
    // Default columns are needed both without settings and with settings that list no columns.
    if (!configured || cfg.columns.isEmpty()) {
        picker.AddColumn(m + QStringLiteral(".CtrlNo"), QStringLiteral("CTRL_NO"), 90);
        picker.AddColumn(m + QStringLiteral(".RegisterNo"), QStringLiteral("REGISTERNO"), 150);
        picker.AddColumn(m + QStringLiteral(".CaseNo"), QStringLiteral("SERIAL_NO"), 90);
        picker.AddColumn(m + QStringLiteral(".ItemRemark"), QStringLiteral("REMARK"), 70);
    }
    CQRowset rs(company());
    if (!(configured ? picker.Browse(rs, key) : picker.Browse(rs)))
        return;
    // After Browse the rowset holds the chosen serials. Status 0 can be passed as a constant
    // because the filter admits no other.
    for (; !rs.IsEOF(); rs.FetchRow())
        appendSerialRow(rs.GetFieldValue("CtrlNo"), rs.GetFieldValue("RegisterNo"), rs.GetFieldValue("CaseNo"),
                        rs.GetFieldValue("ItemRemark"), 0, m_WHCode, m_ShelfCode);
    m_SerialGrid->Select(0, std::max(0, m_SerialGrid->GetRecordCount() - 1));
    RefreshPrintLines();
}

void CLIBDlgSerialNumber::LoadSourceSerials()
{
    // Needs a return kind, an item and a source document; without them the key does nothing.
    if (!IsReturnKind() || m_ItemCode.isEmpty() || m_SourceDocNo.isEmpty())
        return;
    const int from = m_SaveFrom == 5 ? 4 : (m_SaveFrom == 7 ? 2 : 8);
    // For kind 5 this is wider than the choice in PickSerials: any status except 0 is loaded,
    // while the list there offers status 2 only.
    QString cond = m_SaveFrom == 5 ? QStringLiteral("m.StockStatus <> 0")
                                   : (m_SaveFrom == 7 ? QStringLiteral("m.StockStatus = 0")
                                                      : QStringLiteral("m.StockStatus <> 2 AND m.StockStatus <> 0"));
    CQRowset rs(company());
    TRACEERR_OFF;
    const bool opened = rs.Open(QStringLiteral("SELECT m.CtrlNo, m.RegisterNo, m.CaseNo, m.ItemRemark, m.StockStatus "
                                               "FROM ZQSerialTrans t JOIN ZQSerialMaster m ON m.CtrlNo = t.CtrlNo "
                                               "WHERE t.DocNo = ? AND m.ItemCode = ? AND t.SaveFrom = ? AND ")
                                    + cond + QStringLiteral(" ORDER BY t.LineNumber, m.CtrlNo"),
                                {m_SourceDocNo, m_ItemCode, from});
    TRACEERR_ON;
    if (!opened)
        return;
    // Numbers already in the grid are passed over, so loading the same document a second time does
    // not repeat them.
    const QStringList have = gridCtrlNos();
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString c = rs.GetFieldValue("CtrlNo").trimmed();
        if (c.isEmpty() || have.contains(c))
            continue;
        // A status other than 0 and 2 is handed on as -1, which leaves the status cell blank.
        const int st = rs.GetFieldValueInt(QStringLiteral("StockStatus"));
        appendSerialRow(c, rs.GetFieldValue("RegisterNo"), rs.GetFieldValue("CaseNo"), rs.GetFieldValue("ItemRemark"),
                        st == 0 || st == 2 ? st : -1, m_WHCode, m_ShelfCode);
        m_SerialGrid->SetShadowData(QString::number(st), H_STATUS, m_SerialGrid->GetRecordCount() - 1);
    }
    RefreshPrintLines();
}

// Fills rows from a start number. New-serial kinds create numbers that are not in the register
// yet; kinds 4 and 8 take existing units in stock from the start number on. Other kinds leave
// without a change.
void CLIBDlgSerialNumber::AutoSerial()
{
    CLIBDlgAutoSerial dlg(this);
    dlg.m_StartCtrlNo.clear();
    dlg.m_CopyCtrlNo = m_CtrlNoToRegisterNo;
    dlg.m_UseCaseNo = m_UseCaseNo;
    if (dlg.DoModal() != IDOK)
        return;
    // The conversion cuts off decimals, so 3.7 gives 3 rows, and anything below 1 ends here.
    const int count = int(ZQNumberText(dlg.m_Count));
    if (count <= 0)
        return;
    const bool fresh = IsNewSerialKind();
    if (!fresh && m_SaveFrom != 4 && m_SaveFrom != 8)
        return;
    if (dlg.m_StartCtrlNo.trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("START_RUN")), MB_ICONWARNING);
        return;
    }
    if (AfxMessageBox(ZQRes(QStringLiteral("SERIAL_CONFIRM_AUTO")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QString ctrl = dlg.m_StartCtrlNo.trimmed(), reg = dlg.m_StartRegisterNo, caseNo = dlg.m_StartCaseNo;
    if (fresh) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, count, 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        for (int i = 0; i < count; ++i) {
            // The first row uses the start values as entered; raising begins with the second row.
            // The run ends when the control number cannot be raised further.
            if (i > 0) {
                if (!XHighRunning(ctrl))
                    break;
                XHighRunning(reg);
                XHighRunning(caseNo);
            }
            // A number already in the register is passed over; the run ends when it cannot be raised.
            bool stuck = false;
            // Only the control number moves on here, so the register and case numbers stay without
            // gaps. Starting at A01 and R1 for three rows with A02 already registered, and numbers
            // rising by one, the rows are A01 with R1, A03 with R2 and A04 with R3.
            while (existsInMaster(ctrl))
                if (!XHighRunning(ctrl)) {
                    stuck = true;
                    break;
                }
            if (stuck)
                break;
            const int row = m_SerialGrid->GetRecordCount();
            setRowCells(row, ctrl, reg, caseNo, QString(), QString());
            m_SerialGrid->SetShadowData(m_ItemCode, H_ITEM, row);
            // The number was just checked against the register, so it is stored as accepted and
            // CheckRow does not query it again.
            m_SerialGrid->SetShadowData(ctrl, H_CTRL, row);
            m_SerialGrid->SetShadowData(reg, H_SERIAL, row);
            m_SerialGrid->SetShadowData(caseNo, H_CASE, row);
            m_SerialGrid->AppendRow();
            SetDlgItemText(1321, ZQRes("SERIAL_RUNNING_STATUS").arg(i + 1).arg(ctrl));
            bar.StepIt();
        }
    } else {
        // Here the result replaces the rows in the grid. If the start number is not in stock, the
        // grid stays empty.
        m_SerialGrid->DeleteContents();
        TRACEERR_OFF;
        CQRowset rs(company());
        if (rs.Open(QStringLiteral("SELECT CtrlNo FROM ZQSerialMaster WHERE CtrlNo = ? AND StockStatus = 0"), {ctrl})
            && !rs.IsEOF()) {
            appendSerialRow(ctrl, reg, caseNo, QString(), 0, m_WHCode, m_ShelfCode);
            // The rowset is closed before it is opened again for the units that follow.
            rs.Close();
            if (rs.Open(QStringLiteral("SELECT CtrlNo, RegisterNo, CaseNo, ItemRemark FROM ZQSerialMaster WHERE "
                                       "ItemCode = ? AND StockStatus = 0 AND CtrlNo > ? ORDER BY ReceiveDate, CtrlNo"),
                        {m_ItemCode, ctrl})) {
                // The limit is the line quantity, with the start row included: for a quantity of
                // 5, up to four more units are added.
                for (; !rs.IsEOF() && m_SerialGrid->GetRecordCount() < m_SerialQty; rs.FetchRow())
                    appendSerialRow(rs.GetFieldValue("CtrlNo"), rs.GetFieldValue("RegisterNo"), rs.GetFieldValue("CaseNo"),
                                    rs.GetFieldValue("ItemRemark"), 0, m_WHCode, m_ShelfCode);
            }
        }
        TRACEERR_ON;
    }
    RefreshPrintLines();
}

bool CLIBDlgSerialNumber::ExportSerials(const QString& path)
{
    QFile f(path);
    // Opened without text mode, so the line ends written below reach the file as they are. An
    // existing file is overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&f);
    out << "SERIAL NO.\tREGISTER NO.\tCASE NO.\tREMARK\r\n";
    for (int r = 0; r < m_SerialGrid->GetRecordCount(); ++r)
        out << QStringList{m_SerialGrid->GetData(0, r), m_SerialGrid->GetData(1, r), m_SerialGrid->GetData(2, r),
                           m_SerialGrid->GetData(3, r)}
                   .join(QLatin1Char('\t'))
            << "\r\n";
    return true;
}

bool CLIBDlgSerialNumber::ImportSerials(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AfxMessageBox(ZQRes(QStringLiteral("READ_TEXT_FILE_ERROR")), MB_ICONWARNING);
        return false;
    }
    // The grid is emptied only after the file could be opened, so a file that cannot be read
    // leaves the rows as they were.
    m_SerialGrid->DeleteContents();
    QTextStream in(&f);
    while (!in.atEnd()) {
        // Lines are cut to 255 characters. Splitting gives at least one part even for an empty
        // line, so the first part can be read without a test.
        const QString line = in.readLine().left(255);
        const QStringList parts = line.split(QLatin1Char('\t'));
        const int row = m_SerialGrid->GetRecordCount();
        m_SerialGrid->SetData(parts.at(0), 0, row);
        // The second field is the register number. A line with "A1" and "R1" gives both, but with
        // the copy option on, or with a single field, the register number is A1 as well. Further
        // fields are ignored.
        m_SerialGrid->SetData(m_CtrlNoToRegisterNo || parts.size() < 2 ? parts.at(0) : parts.at(1), 1, row);
        m_SerialGrid->AppendRow();
    }
    return true;
}

void CLIBDlgSerialNumber::OnOK()
{
    const int count = ctrlCount();
    // The count must match exactly, so a line with quantity 0 closes only with no numbers entered.
    if (count != m_SerialQty) {
        AfxMessageBox(QStringLiteral("%1 [%2] ").arg(ZQRes(QStringLiteral("SET_CONTROL_NO"))).arg(m_SerialQty),
                      MB_ICONWARNING);
        return;
    }
    const QStringList ctrls = gridCtrlNos();
    for (int g = 0; g < ctrls.size(); ++g) {
        if (ctrls.at(g).isEmpty())
            continue;
        // Each pair is compared once. For rows 1 and 4 the message names 5 and then 2, counted
        // from 1, and the earlier row is selected.
        for (int h = g + 1; h < ctrls.size(); ++h) {
            if (ctrls.at(h) == ctrls.at(g)) {
                const QString ctrlKey = ZQRes(QStringLiteral("CTRL_NO")), at = ZQRes(QStringLiteral("LIST_AT"));
                AfxMessageBox(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                  .arg(ctrlKey, at)
                                  .arg(h + 1)
                                  .arg(ZQRes(QStringLiteral("MSG_DATA_REPEATED")), ctrlKey, at)
                                  .arg(g + 1),
                              MB_ICONWARNING);
                m_SerialGrid->Select(0, g);
                return;
            }
        }
    }
    if (m_pSerialList) {
        for (int r = 0; r < ctrls.size(); ++r) {
            if (ctrls.at(r).isEmpty())
                continue;
            for (const _SERIAL_NUMBER_LIST& s : *m_pSerialList) {
                // A number may not stand under another item in the same list. Text lines and
                // removed entries hold no unit and are skipped. Entries of this item pass, as the
                // list also holds this line's own rows, which would otherwise clash with the grid.
                if (s.IsSerialText == 0 && s.IsRemoved == 0 && s.CtrlNo.trimmed() == ctrls.at(r)
                    && s.ItemCode.trimmed() != m_ItemCode) {
                    AfxMessageBox(ZQRes(QStringLiteral("SERIAL_DUPLICATE_ITEM")).arg(ctrls.at(r), s.ItemCode),
                                  MB_ICONWARNING);
                    m_SerialGrid->Select(0, r);
                    return;
                }
            }
        }
    }
    EndDialog(IDOK);
}

// The function keys handled here return without reaching the base class, even when the kind does
// not allow the action. Other keys go on to the base dialog.
void CLIBDlgSerialNumber::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        if (IsNewSerialKind())
            RunFromAbove();
        return;
    case Qt::Key_F3:
        if (!IsNewSerialKind())
            PickSerials();
        return;
    // Not limited by kind here, because AutoSerial decides that itself once its dialog has been
    // confirmed.
    case Qt::Key_F5: AutoSerial(); return;
    case Qt::Key_F7: RefreshPrintLines(); return;
    case Qt::Key_F9:
        if (IsReturnKind())
            LoadSourceSerials();
        return;
    case Qt::Key_F11: OnOK(); return;
    default: break;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgSerialNumber);
