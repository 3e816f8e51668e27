/*
 * Edits one formula as a header plus a grid of materials and writes both to their tables itself.
 * The constructor builds the controls, and OnInitialUpdate binds them to the data source before
 * the first clear. Loading keeps the RowOrder of each stored line in a hidden grid column, and
 * saving reads it back to choose between insert, update and delete. The confirmed flag is set by a
 * load, reset by a clear, and blocks both saving and deleting.
 */
#include "CICFrmFormula.h"
#include "ZQItemDocHeader.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QLabel>

ZQ_REGISTER_VIEW(CICFrmFormula);

CICFrmFormula::CICFrmFormula() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("87000$สูตรการผลิต"));
    SetConfigKey(QStringLiteral("ICFormulaConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    // No menu command of its own opens the formulas: they are production data,
    // kept under the rights of production's own document, the finished-goods
    // receipt.
    SetUserAuthorization(33321);
    SetMainTable(QStringLiteral("ZQFormula"));
    SetKeyField(QStringLiteral("Code"));
    SetLineTable(QStringLiteral("ZQFormulaSub"));
    auto* lay = new QGridLayout(this);
    // The callback hands back the edit built for the document number, which is where m_code gets
    // its value; the rest of the form reaches the code through that pointer.
    ZQLayoutItemDocHeader(this, *this, lay,
                          {{IDC_CODE, "FORMULACODE", 0, 0, kItemDocNumber},
                           {IDC_NAME, "FORMULANAME", 0, 2},
                           {IDC_ITEM, "ITEMCODE", 1, 0},
                           {IDC_REMARK, "Remark", 1, 2}},
                          [this](int, CBRunningEdit* code) { m_code = code; });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(DocStatusLabel(), 2, 0, 1, 2);
    lay->addWidget(m_grid, 3, 0, 1, 4);
    lay->setRowStretch(3, 1);
}

void CICFrmFormula::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    // Must come before SetOption below, which takes the number format and the group codes from the
    // loaded configuration.
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_code->OnInit(this, 1414);
    m_code->SetOption(ds, QStringLiteral("ZQFormula"), TransConfig().docFormat, groups, QStringLiteral("Code"));
    GetDlgItemT<CBMergeEdit>(IDC_ITEM)->InitialLink(1419, ds, QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                    QStringLiteral("Name1"));
    m_grid->SetDataSource(ds);
    m_grid->InsertColumn(ColItem, ZQRes(QStringLiteral("RAWMATCODE")), 120, GRID_PICK);
    m_grid->InsertColumn(ColName, ZQRes(QStringLiteral("RAWMATNAME")), 250, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(ColUnit, ZQRes(QStringLiteral("UINTCODE")), 150, GRID_LIST);
    m_grid->InsertColumn(ColQty, ZQRes(QStringLiteral("ITEMQTY")), 100, GRID_NUMBER, QString(), ZQApp().QtyPoint);
    // Shadow column 0 carries the stored key of a line. An empty value marks a line that is not in
    // the table yet, and OnSaveData relies on that.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->AddComboData(ColUnit, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("CODE"), ZQRes("UINTCODE")));
    m_grid->AddComboData(ColUnit, QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    m_grid->AddComboData(ColUnit, QStringLiteral("Code"));
    m_grid->SetLineColor(16772332);
    // Only a committed edit in the material column triggers the lookup; edits of unit or quantity
    // stay as typed until the save reads them.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && col == ColItem)
            EnterMaterial(row, m_grid->GetData(ColItem, row));
    });
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmFormula::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    for (int id : {IDC_ITEM, IDC_REMARK, IDC_NAME})
        SetDlgItemText(id, QString());
    if (m_code)
        m_code->ClearData();
    GotoDlgCtrl(IDC_CODE);
    m_confirmed = false;
    if (m_grid)
        m_grid->DeleteContents();
}

void CICFrmFormula::OnLoadData(CQRowset& rs)
{
    // Clearing first means that a rowset without a code leaves an empty, unconfirmed form, not the
    // remains of the previous formula.
    OnClearData();
    const QString code = rs.GetFieldValue("Code");
    if (code.isEmpty())
        return;
    if (!IsRecallMode())
        m_code->SetData(code);
    SetDlgItemText(IDC_NAME, rs.GetFieldValue("Name"));
    SetDlgItemText(IDC_ITEM, rs.GetFieldValue("ItemCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    // In recall mode the flag stays false from the clear above, so a copy of a confirmed formula
    // can still be edited and saved.
    if (!IsRecallMode()) {
        m_code->SetDuplicate(0);
        m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) != 0;
    }
    CQRowset l(DataSource());
    // Fields are read below by their position, counted from 1: RowOrder 1, ItemCode 2, UnitCode 3,
    // Qty 4. Changing the select list means changing those numbers too.
    if (!l.Open(QStringLiteral("SELECT RowOrder, ItemCode, UnitCode, Qty FROM ZQFormulaSub WHERE Code = ? ORDER BY LineNumber"),
                {code}))
        return;
    for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
        const QString item = l.GetFieldValue(2);
        m_grid->SetData(item, ColItem, row);
        // The name is not kept in the line table, so it is looked up for each material on every
        // load.
        m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(item), ColName, row);
        m_grid->SetData(l.GetFieldValue(3), ColUnit, row);
        m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(4), ZQApp().QtyPoint), ColQty, row);
        // A formula loaded as the pattern of a new one gets its lines as new lines.
        m_grid->SetShadowData(IsRecallMode() ? QString() : l.GetFieldValue(1), 0, row);
        m_grid->AppendRow();
    }
    ShowDocStatus(m_confirmed ? 1 : 0, 0, 1.0);
}

// Shows the message for a text key and always returns false. Callers that must return an int use
// the comma operator to drop that result and return 0.
bool CICFrmFormula::refuse(const char* key)
{
    ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

int CICFrmFormula::ConfirmSaveData()
{
    if (m_confirmed)
        return refuse("CANNOT_SAVE_DOCUMENTCONFIRM"), 0;
    if (m_code->GetData().trimmed().isEmpty())
        return refuse("CANNOT_SAVE_FORMULA"), 0;
    return 1;
}

bool CICFrmFormula::OnSaveData()
{
    CQDataSource& ds = DataSource();
    // The old key is what the record is stored under, while code is what the edit holds now. The
    // conditions below use the old key, so a changed code still finds its rows.
    const QString code = m_code->GetData().trimmed(), old = IsNewRecord() ? QString() : CurrentKey();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    ZQSideFields h;
    h.Add(QStringLiteral("Code"), code);
    h.Add(QStringLiteral("Name"), GetDlgItemText(IDC_NAME));
    h.Add(QStringLiteral("ItemCode"), GetDlgItemText(IDC_ITEM).trimmed());
    h.Add(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    h.Add(IsNewRecord() ? QStringLiteral("CreatorCode") : QStringLiteral("LastEditorCode"), ZQApp().UserCode.left(10));
    h.Add(IsNewRecord() ? QStringLiteral("CreateDateTime") : QStringLiteral("LastEditDateT"), stamp);
    if (ZQApp().ZQOption[16])
        h.Add(QStringLiteral("isexport"), 0);
    // An update has to hit exactly one header row. If none matches the old key, the save stops
    // here, before any line is written.
    if (IsNewRecord() ? !h.Insert(ds, QStringLiteral("ZQFormula"))
                      : h.Update(ds, QStringLiteral("ZQFormula"), QStringLiteral("Code = ?"), {old}) != 1)
        return false;
    // Lines by their stored key: an emptied material deletes its line, a
    // changed code carries the lines to the new code.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // Grouping commas are removed because toInt gives 0 for text such as "1,234"; without them
        // the key is read as 1234.
        const QString rowOrder = QString(m_grid->GetShadowData(0, row)).remove(QLatin1Char(',')).trimmed();
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // A blank row with no stored key is simply skipped, so empty rows in the grid do no harm.
        if (item.isEmpty()) {
            if (!rowOrder.isEmpty()
                && ds.Execute(QStringLiteral("DELETE FROM ZQFormulaSub WHERE RowOrder = ? AND Code = ?"),
                              {rowOrder.toInt(), old})
                       < 0)
                return false;
            continue;
        }
        ZQSideFields l;
        l.Add(QStringLiteral("Code"), code);
        l.Add(QStringLiteral("ItemCode"), item);
        // The code picked from the unit list wins; when the list gives none, the text in the cell
        // is stored instead.
        const QString unit = m_grid->GetComboData(ColUnit, row).trimmed();
        l.Add(QStringLiteral("UnitCode"), unit.isEmpty() ? m_grid->GetData(ColUnit, row).trimmed() : unit);
        l.Add(QStringLiteral("Qty"), MoneyValue(m_grid->GetData(ColQty, row), ZQApp().QtyPoint));
        // The grid row becomes the sort key used by OnLoadData. Blank rows leave gaps, for example
        // 0, 1, 3, which do not disturb the order.
        l.Add(QStringLiteral("LineNumber"), row);
        // With a code changed from A to B, a line with key 7 is found by Code = A and RowOrder = 7
        // and is given Code = B by the same update.
        const bool ok = rowOrder.isEmpty()
            ? l.Insert(ds, QStringLiteral("ZQFormulaSub"))
            : l.Update(ds, QStringLiteral("ZQFormulaSub"), QStringLiteral("Code = ? AND RowOrder = ?"), {old, rowOrder.toInt()}) >= 0;
        if (!ok)
            return false;
    }
    return true;
}

int CICFrmFormula::ConfirmDeleteData()
{
    if (m_confirmed)
        return refuse("CANNOT_DELETE_DOCCONFIRM"), 0;
    if (m_code->GetData().trimmed().isEmpty())
        return refuse("CANNOT_DELETE_NOTDOCNO"), 0;
    // Only an answer of No returns 0 and stops the delete; the two checks above return 0 before
    // the question is asked.
    return ZQUi().MessageBox(this, ZQRes(QStringLiteral("WANT_DELETE_ITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDNO
        ? 0
        : 1;
}

bool CICFrmFormula::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const QString code = CurrentKey();
    // The lines are deleted only if the header statement did not fail. A formula without lines
    // still succeeds, since a count of 0 passes the test.
    return ds.Execute(QStringLiteral("DELETE FROM ZQFormula WHERE Code = ?"), {code}) >= 0
        && ds.Execute(QStringLiteral("DELETE FROM ZQFormulaSub WHERE Code = ?"), {code}) >= 0;
}

// Turns typed text into a complete line. The code is trimmed and put in upper case before the
// lookup, so " ab1 " is looked up and stored as "AB1". Blank text changes nothing here.
void CICFrmFormula::EnterMaterial(int row, const QString& typed)
{
    const QString code = typed.trimmed().toUpper();
    if (code.isEmpty())
        return;
    if (!CICItemHelper(&DataSource()).IsItemCodeExist(code)) {
        refuse("NOT_SEEITEMCODE");
        // Relies on the Col values running without a gap from ColItem to ColQty. The hidden
        // RowOrder is left alone, so a stored line that stays blank is deleted at the next save.
        for (int c = ColItem; c <= ColQty; ++c)
            m_grid->SetData(QString(), c, row);
        m_grid->SetEditAccepted(false);
        return;
    }
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(DataSource(), code, 4, ZQApp().PricePoint);
    m_grid->SetData(code, ColItem, row);
    m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(code), ColName, row);
    m_grid->SetData(d.unitCode, ColUnit, row);
    // Entering a material again also sets the quantity back to 1, replacing whatever was in the
    // cell.
    m_grid->SetData(FormatMoneyText(1.0, ZQApp().QtyPoint), ColQty, row);
}

// The result says whether the command is known, not whether it succeeded: a refused confirmation
// still returns true.
bool CICFrmFormula::OnCommand(int id)
{
    switch (id) {
    case CMD_FOCUS_CODE: GotoDlgCtrl(IDC_CODE); return true;
    case CMD_FOCUS_GRID:
        m_grid->Select(ColItem, 0);
        m_grid->setFocus();
        return true;
    case CMD_CONFIRM:
        // Confirming needs option 8 to be exactly 1 or an administrator; either one is enough.
        if (ZQApp().ZQOption[8] != 1 && !ZQApp().IsAdministrator())
            refuse("NOT_CONFIRM_NO");
        else
            ConfirmDocument(QStringLiteral("ZQFormula"), m_code->GetData().trimmed(), QStringLiteral("Code"));
        return true;
    default: return false;
    }
}
