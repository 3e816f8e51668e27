/*
 * Runs the form on which a clerk records what a supplier delivered, as one header row in
 * ZQGoodsRecCheck and its lines in ZQGoodsRecChkSub. The grid holds the lines while they are
 * edited, in nine visible and thirteen hidden columns, and is filled by loading a record, by
 * entering or picking an item, or from open purchase orders. Its notifications pass through one
 * handler, which sends them on to those actions. A save passes the checks of ConfirmSaveData, then
 * OnSaveData writes the header and replaces the lines one by one. Printed lines are read from the
 * tables, not from the grid.
 */
#include "CICFrmGoodsRec.h"
#include "ZQSql.h"
#include "ZQItemDocHeader.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "CICDlgLineDetail.h"
#include "CICItemHelper.h"
#include "CExQList.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQLineDetails.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICFrmGoodsRec);

namespace {
// The position in this list is the number of the hidden column, so it has to stay in step with the
// Shadow enumeration and with kLineColumns. Position 5, CategoryCode, is ShCategory, and the codes
// after it are reached by adding to that, up to ShCategory + 7 for StyleCode at position 12. A
// name put in the middle would send values to the wrong stored columns.
const char* const kShadows[] = {"RowOrder",     "OppositeQty", "OppositeUnit", "PORefNo",   "MyDescription",
                                "CategoryCode", "GroupCode",   "BrandCode",    "TypeCode",  "FormatCode",
                                "ColorCode",    "SizeCode",    "StyleCode"};
// The stored column of each hidden column from 1 on (ColorCode is stored as Colorcode).
const char* const kLineColumns[] = {nullptr,      "OppositeQty", "OppositeUnit", "PORefNo",  "MyDescription",
                                    "CategoryCode", "GroupCode",  "BrandCode",    "TypeCode", "FormatCode",
                                    "Colorcode",  "SizeCode",    "StyleCode"};
} // namespace

// The controls are only built and placed here. The number field, the supplier field and the grid
// get their data source, columns and handlers in OnInitialUpdate, so no record can be shown before
// that has run.
CICFrmGoodsRec::CICFrmGoodsRec() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("80014$ตรวจรับสินค้า"));
    SetConfigKey(QStringLiteral("ICGoodsRecConfig"));
    SetHelpKey(QStringLiteral("GOODSREC_HELP"));
    SetUserAuthorization(33646);
    SetMainTable(QStringLiteral("ZQGoodsRecCheck"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQGoodsRecChkSub"));
    auto* lay = new QGridLayout(this);
    // The number field comes back through the callback, and m_number is null until then.
    // OnClearData tests it for that case.
    ZQLayoutItemDocHeader(this, *this, lay,
                          {{IDC_DOCNO, "DOCNO", 0, 0, kItemDocNumber},
                           {IDC_DOCDATE, "DOCDATE", 0, 2},
                           {IDC_SUPPLIER, "APCODE", 1, 0},
                           {IDC_BILLGROUP, "BILLGROUP", 1, 2},
                           {IDC_REMARK, "REMARK", 2, 0, kItemDocLines},
                           {IDC_SERVICE, "SERVICEREMARK", 2, 2, kItemDocLines}},
                          [this](int, CBRunningEdit* number) { m_number = number; }, 50);
    auto* pick = RegisterControlT(IDC_PICK_ORDERS, new QPushButton(ZQRes("PO_POTRANS"), this));
    connect(pick, &QPushButton::clicked, this, [this] { OnPickOrders(); });
    lay->addWidget(pick, 3, 3);
    lay->addWidget(DocStatusLabel(), 3, 0, 1, 2);
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 4, 0, 1, 4);
    lay->setRowStretch(4, 1);
}

// The set-up runs from the configuration to the number field, then to the grid, and the clearing
// and the new record come last because both write to those controls.
void CICFrmGoodsRec::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    // The document groups and the number format come from this configuration, so it is loaded
    // before SetOption hands them to the number field and before OnBeginNewRecord tests them.
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, 1013);
    m_number->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_number->SetOption(ds, QStringLiteral("ZQGoodsRecCheck"), TransConfig().docFormat, groups, QStringLiteral("DocNo"));
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017);
    auto* supplier = GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER);
    supplier->InitialLink(1118, ds, QString(), QStringLiteral("Code"), QString());
    // Notifications other than the lookup are answered with false and left to the field. An empty
    // code from the picker means that nothing was chosen, and the old supplier stays. After a
    // choice the text is selected, so that typing replaces it.
    supplier->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code != FN_LOOKUP)
            return false;
        const QString picked = ZQPickCode(this, DataSource(), QStringLiteral("ApTransConfig"));
        if (!picked.isEmpty()) {
            f->SetData(picked);
            f->setFocus();
            if (f->lineEdit())
                f->lineEdit()->selectAll();
        }
        return true;
    });
    // Enter after the service remark goes on to the lines.
    if (auto* service = GetDlgItem(IDC_SERVICE))
        service->installEventFilter(this);
    const int q = ZQApp().QtyPoint;
    // The loop below uses the index in this table as the column number, so the order must be that
    // of the Col enumeration, from ITEMCODE at 0 to BROKENQTY at 8.
    const struct {
        const char* key;
        int width, kind;
    } columns[] = {{"ITEMCODE", 80, GRID_PICK},     {"ITEMNAME", 105, GRID_TEXT_LOCKED}, {"WAREHOUSE", 60, GRID_LIST},
                   {"SHELF", 60, GRID_LIST},        {"UINTCODE", 60, GRID_LIST},         {"QTY_RECEIVE", 60, GRID_NUMBER},
                   {"PERFECTQTY", 60, GRID_NUMBER}, {"BADQTY", 60, GRID_NUMBER},         {"BROKENQTY", 60, GRID_NUMBER}};
    m_grid->SetDataSource(ds);
    for (int c = 0; c < 9; ++c)
        m_grid->InsertColumn(c, ZQRes(columns[c].key), columns[c].width, columns[c].kind, QString(),
                             columns[c].kind == GRID_NUMBER ? q : 999);
    // Thirteen is the length of kShadows and of kLineColumns. The loops that load and save the
    // hidden values have the same bound and must change with it.
    for (int s = 0; s < 13; ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kShadows[s]));
    const char* const lists[][2] = {{"WH Code,Code,70^WH Name,Name,150", "SELECT Code, Name FROM ZQWarehouse"},
                                    {"Shelf Code,Code,70^Shelf Name,Name,150", "SELECT Code, Name FROM ZQShelf"},
                                    {"Unit Code,Code,50^Unit Name,Name,150", "SELECT Code, Name FROM ZQItemUnit"}};
    // Adding i to ColWH needs the warehouse, shelf and unit columns to stay next to each other: i
    // = 2 reaches ColUnit. Each column takes its list layout first, then the query, then the field
    // name.
    for (int i = 0; i < 3; ++i) {
        m_grid->AddComboData(ColWH + i, QString::fromLatin1(lists[i][0]));
        m_grid->AddComboData(ColWH + i, QString::fromLatin1(lists[i][1]));
        m_grid->AddComboData(ColWH + i, QStringLiteral("Code"));
    }
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmGoodsRec::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is drawn at once when there is a format and no document group. Where groups exist,
    // none has been chosen at this point, so the field is left alone.
    if (TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_DOCNO);
}

// Besides blanking the form at the start, this runs at the head of OnLoadData, so a loaded record
// never mixes with lines of the one shown before. The date goes back to the working date instead
// of being emptied.
void CICFrmGoodsRec::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    if (m_number)
        m_number->ClearData();
    for (int id : {IDC_SUPPLIER, IDC_REMARK, IDC_SERVICE, IDC_BILLGROUP})
        SetDlgItemText(id, QString());
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// The clearing comes before the test of the number, so a row without a DocNo leaves a blank form.
// The header is taken from the row passed in, the lines from a query of their own.
void CICFrmGoodsRec::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the loaded record is the pattern of a new one. Its number is not taken over,
    // as the new record would then collide with the one it was copied from.
    if (!IsRecallMode()) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
    }
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)->SetData(rs.GetFieldValue("ApCode"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_SERVICE, rs.GetFieldValue("ServiceRemark"));
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup"));
    CQRowset l(DataSource());
    if (!l.Open(QStringLiteral("SELECT * FROM ZQGoodsRecChkSub WHERE DocNo = ? ORDER BY LineNumber"), {no}))
        return;
    const int q = ZQApp().QtyPoint;
    // The lines arrive in LineNumber order and are put into rows 0, 1, 2 and so on. Each row is
    // filled first and AppendRow called after it.
    for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
        const QString item = l.GetFieldValue("ItemCode");
        m_grid->SetData(item, ColItem, row);
        // The name is not stored with the line but looked up from the item, so an item renamed
        // since then shows its present name.
        m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(item), ColName, row);
        m_grid->SetData(l.GetFieldValue("WHCode"), ColWH, row);
        m_grid->SetData(l.GetFieldValue("ShelfCode"), ColShelf, row);
        m_grid->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
        const char* const numbers[] = {"Qty", "PerfectQty", "BadQty", "BrokenQty"};
        // The four names must follow the order of the columns from ColQty on: i = 2 puts BadQty
        // into ColBad. OnSaveData relies on the same order.
        for (int i = 0; i < 4; ++i)
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QString::fromLatin1(numbers[i])), q), ColQty + i, row);
        // A record loaded as the pattern of a new one gets its lines as new lines.
        m_grid->SetShadowData(IsRecallMode() ? QString() : l.GetFieldValue("RowOrder"), ShRowOrder, row);
        // Starts at 1 because the row key was dealt with just above and kLineColumns has a null
        // pointer at position 0.
        for (int s = 1; s < 13; ++s)
            m_grid->SetShadowData(l.GetFieldValue(kLineColumns[s]), s, row);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
}

// Returns false in every case, so that a bool check can end with it. The int checks write it
// before a comma and a 0, which shows the message and then returns 0. A focusId of 0 leaves the
// cursor where it is.
bool CICFrmGoodsRec::refuse(const char* key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

// The code behind the list entry comes first; a cell without one gives the code part of the text
// it shows. The save and the shelf filter both read the warehouse this way, so they agree on it.
QString CICFrmGoodsRec::lineCode(int col, int row) const
{
    const QString code = m_grid->GetComboData(col, row).trimmed();
    return code.isEmpty() ? ZQCodePart(m_grid->GetData(col, row)) : code;
}

// The cells hold formatted text, so it is turned back into a number with the same decimals that
// were used to write it.
double CICFrmGoodsRec::qty(int col, int row) const { return MoneyValue(m_grid->GetData(col, row), ZQApp().QtyPoint); }

// Returns 1 to let the save go on and 0 to stop it, at the first check that fails. Rows without an
// item are passed over when the warehouse, shelf and unit are looked for, since OnSaveData stores
// nothing for them.
int CICFrmGoodsRec::ConfirmSaveData()
{
    if (GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)->GetData().trimmed().isEmpty())
        return refuse("PLEASE_INSERT_AP", IDC_SUPPLIER), 0;
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return refuse("CANNOT_SAVE_NO_DOCNO", IDC_DOCNO), 0;
    // A line short of its warehouse, shelf or unit: named, and the cursor on it.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (const int c = ZQFirstEmptyCell(*m_grid, row, {ColWH, ColShelf, ColUnit});
            !m_grid->GetData(ColItem, row).trimmed().isEmpty() && c >= 0) {
            ZQUi().MessageBox(this, ZQMissingDetail(*m_grid, row, c), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->setFocus();
            return 0;
        }
    // A number may not be another record's, whether new or renumbered.
    const bool renumbered = !IsNewRecord() && no != CurrentKey();
    // A stored record that keeps its number skips the count, because it would find itself and be
    // refused as its own duplicate.
    if (IsNewRecord() || renumbered) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQGoodsRecCheck WHERE DocNo = ?"), {no}) && rs.GetFieldValueInt(1) > 0) {
            // A renumbered record is just refused. For a new one, Yes draws another number in the
            // same group and No empties the field; both return 0, so the clerk sees the result and
            // saves again.
            if (renumbered)
                return refuse("DOCNO_DUPLICATE", IDC_DOCNO), 0;
            const int answer = ZQUi().MessageBox(this, ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")),
                                                 ZQUiCaption(), MB_YESNO | MB_ICONQUESTION);
            if (answer == IDYES)
                m_number->RunningAgain(m_number->GetDocGroup());
            else
                m_number->ClearData();
            GotoDlgCtrl(IDC_DOCNO);
            return 0;
        }
    }
    return 1;
}

bool CICFrmGoodsRec::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const QString no = m_number->GetData().trimmed(), supplier = GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)->GetData().trimmed();
    const QDate d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate();
    // An invalid date becomes an empty string here, and the same text goes to the header and to
    // each line.
    const QString date = d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    ZQSideFields h;
    h.Add(QStringLiteral("DocNo"), no);
    h.AddDate(QStringLiteral("DocDate"), date);
    h.Add(QStringLiteral("ApCode"), supplier);
    h.Add(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    h.Add(QStringLiteral("ServiceRemark"), GetDlgItemText(IDC_SERVICE));
    h.Add(QStringLiteral("BillGroup"), GetDlgItemText(IDC_BILLGROUP));
    h.Add(IsNewRecord() ? QStringLiteral("CreatorCode") : QStringLiteral("LastEditorCode"), ZQApp().UserCode.left(10));
    h.Add(IsNewRecord() ? QStringLiteral("CreateDateTime") : QStringLiteral("LastEditDateT"), stamp);
    // The row is found by CurrentKey, the number it was stored under, while the DocNo among the
    // fields may be a new one: this is how a record is renumbered. Any count other than 1 is a
    // failure, such as 0 when the row has gone in the meantime.
    if (IsNewRecord() ? !h.Insert(ds, QStringLiteral("ZQGoodsRecCheck"))
                      : h.Update(ds, QStringLiteral("ZQGoodsRecCheck"), QStringLiteral("DocNo = ?"), {CurrentKey()}) != 1)
        return false;
    // Each line replaces its stored row; a line whose item was rubbed out is only deleted.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // The key is read back as grid text and may carry thousands separators. Left as 1,234 it
        // would make toInt return 0, so the comma is taken out to give 1234.
        const QString rowOrder = QString(m_grid->GetShadowData(ShRowOrder, row)).remove(QLatin1Char(',')).trimmed();
        // A new line has no key and skips the delete. The row is removed by its own key and not by
        // DocNo, so this also works after a renumbering. Deleting no row is accepted; a negative
        // result ends the save.
        if (!rowOrder.isEmpty()
            && ds.Execute(QStringLiteral("DELETE FROM ZQGoodsRecChkSub WHERE RowOrder = ?"), {rowOrder.toInt()}) < 0)
            return false;
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), no);
        l.Add(QStringLiteral("ApCode"), supplier);
        l.AddDate(QStringLiteral("DocDate"), date);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
        l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
        l.Add(QStringLiteral("UnitCode"), lineCode(ColUnit, row));
        const char* const numbers[] = {"Qty", "PerfectQty", "BadQty", "BrokenQty"};
        for (int i = 0; i < 4; ++i)
            l.Add(QString::fromLatin1(numbers[i]), qty(ColQty + i, row));
        // Hidden column 1 holds formatted text but is stored as a number, so it is converted here
        // and the loop below starts at 2.
        l.Add(QStringLiteral("OppositeQty"), MoneyValue(m_grid->GetShadowData(ShOppQty, row), ZQApp().QtyPoint));
        for (int s = 2; s < 13; ++s)
            l.Add(QString::fromLatin1(kLineColumns[s]), m_grid->GetShadowData(s, row));
        // The number is the grid row, so skipped blank rows leave gaps: rows 0 and 2 are stored as
        // 0 and 2. The order still holds, because the readers sort by this column.
        l.Add(QStringLiteral("LineNumber"), row);
        if (!l.Insert(ds, QStringLiteral("ZQGoodsRecChkSub")))
            return false;
    }
    return true;
}

int CICFrmGoodsRec::ConfirmDeleteData()
{
    if (m_number->GetData().trimmed().isEmpty())
        return refuse("CANNOT_DELETE_NOTDOCNO"), 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

// The stored key is used, not the number field, whose text may have been changed since the load.
// The lines go first, and a failure there stops the header from being deleted and leaving lines
// without one. A document without lines passes, since 0 is not below 0.
bool CICFrmGoodsRec::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const QString no = CurrentKey();
    return ds.Execute(QStringLiteral("DELETE FROM ZQGoodsRecChkSub WHERE DocNo = ?"), {no}) >= 0
        && ds.Execute(QStringLiteral("DELETE FROM ZQGoodsRecCheck WHERE DocNo = ?"), {no}) >= 0;
}

// Serves typed and picked items alike. A quantity above 0 comes from the text typed with the code;
// 0 leaves the quantity cell as it is.
void CICFrmGoodsRec::fillRowFromItem(const QString& item, int row, double q, const QString& unit)
{
    const ZQItemDocDefaults d = ZQGetItemDocDefaults(DataSource(), item, 5, ZQApp().PricePoint, unit);
    m_grid->SetData(item, ColItem, row);
    m_grid->SetData(CICItemHelper(&DataSource()).GetItemName(item), ColName, row);
    m_grid->SetData(d.whCode, ColWH, row);
    m_grid->SetData(d.shelfCode, ColShelf, row);
    m_grid->SetData(d.unitCode, ColUnit, row);
    if (q > 0)
        m_grid->SetData(FormatMoneyText(q, ZQApp().QtyPoint), ColQty, row);
    // The query names its columns in the order of the hidden ones from ShCategory on, and fields
    // count from 1, so i = 2 copies BrandCode, field 3, to ShCategory + 2. A code already in the
    // row is kept.
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode FROM ZQItem WHERE Code = ?"),
                {item})
        && !rs.IsEOF())
        for (int i = 0; i < 5; ++i)
            if (m_grid->GetShadowData(ShCategory + i, row).isEmpty())
                m_grid->SetShadowData(rs.GetFieldValue(i + 1), ShCategory + i, row);
}

// The text may carry a quantity and a unit besides the code, and the row is filled from what
// ParseQtyTimesCode leaves in the three variables. An emptied cell blanks the row without a
// message, an unknown code after one.
void CICFrmGoodsRec::EnterItem(int row, const QString& text)
{
    QString code = text.trimmed().toUpper(), unit;
    double q = 0;
    CICItemHelper(&DataSource()).ParseQtyTimesCode(code, q, unit);
    if (!code.isEmpty() && CICItemHelper(&DataSource()).IsItemCodeExist(code)) {
        fillRowFromItem(code, row, q, unit);
        return;
    }
    if (!text.trimmed().isEmpty())
        refuse("NOT_SEEITEMCODE");
    // The row is blanked but keeps the key of the stored line it showed, so
    // that the next save removes that line instead of leaving it behind.
    const QString rowOrder = m_grid->GetShadowData(ShRowOrder, row);
    CICItemHelper(&DataSource()).FillGridEmptyCells(row, ColBad + 1, m_grid, 13);
    m_grid->SetShadowData(rowOrder, ShRowOrder, row);
    m_grid->SetEditAccepted(false);
}

void CICFrmGoodsRec::EditLineDetail(int row)
{
    if (row < 0 || m_grid->GetData(ColItem, row).trimmed().isEmpty())
        return;
    // The dialog's order: parallel quantity and unit, remark, order number
    // (shown only), then the item's codes.
    const QList<int> shadows{ShOppQty, ShOppUnit, ShDesc, ShPORef, ShCategory,    ShCategory + 1,
                             ShCategory + 2, ShCategory + 3, ShCategory + 4, ShCategory + 5, ShCategory + 6, ShCategory + 7};
    QStringList texts;
    for (int s : shadows)
        texts << m_grid->GetShadowData(s, row);
    CICDlgReceiveLineDetail dlg(this);
    dlg.setProperty("Texts", texts);
    if (dlg.DoModal() != IDOK)
        return;
    // The texts come back by position, and the double bound copes with a shorter list. The order
    // number is not written back, as OnPickOrders uses it to tell which orders are already in the
    // grid.
    const QStringList back = dlg.property("Texts").toStringList();
    for (int i = 0; i < shadows.size() && i < back.size(); ++i)
        if (shadows[i] != ShPORef)
            m_grid->SetShadowData(back[i], shadows[i], row);
}

void CICFrmGoodsRec::PickItem(int row)
{
    const QString code = ZQPickCode(this, DataSource(), QStringLiteral("ItemTransConfig"));
    if (!code.isEmpty()) {
        // When the cell is open for editing, its editor gets the code too, so that editor and cell
        // hold the same text.
        if (m_grid->IsEditing())
            m_grid->SetControlData(code);
        fillRowFromItem(code, row, 0, QString());
        // The row just past the last one becomes a line of the document only through AppendRow. A
        // row already counted needs no further one.
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
        m_rowFilled = false;
    }
    m_grid->Select(ColItem, row);
}

// Returning true keeps the key from the remark field, so Enter moves to the first line of the grid
// and puts no line break in the text.
bool CICFrmGoodsRec::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == GetDlgItem(IDC_SERVICE)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_PageDown) {
            m_grid->setFocus();
            m_grid->Select(ColItem, 0);
            return true;
        }
    }
    return CMyEspeciallyFormView::eventFilter(watched, e);
}

void CICFrmGoodsRec::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) {
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CICFrmGoodsRec::onGridNotify(int code, int col, int row)
{
    if (code == GN_PICK && col == ColItem) {
        PickItem(row);
        return;
    }
    if (code == GN_ROW_COMMAND) {
        EditLineDetail(row);
        return;
    }
    if (code == GN_CELL_LEFT || code == GN_ROW_LEFT) {
        // Item codes are kept in capitals.
        const int r = code == GN_ROW_LEFT ? row - 1 : row;
        // For GN_ROW_LEFT the row looked at is the one above the row reported. A report of row 0
        // gives -1, which this test drops.
        if (r >= 0 && r < m_grid->GetRecordCount()) {
            const QString item = m_grid->GetData(ColItem, r);
            if (item != item.toUpper())
                m_grid->SetData(item.toUpper(), ColItem, r);
        }
        return;
    }
    if (code == GN_CELL_COMMITTED) {
        if (col == ColItem) {
            EnterItem(row, m_grid->GetData(ColItem, row));
        } else if (col >= ColPerfect && col <= ColBroken
                   && qty(ColQty, row) < qty(ColPerfect, row) + qty(ColBad, row) + qty(ColBroken, row)) {
            // The goods inspected cannot be more than the goods received.
            refuse("QTY_OVER");
            // With 10 received, 6 perfect and 3 bad, a broken count of 2 makes 11 and is emptied
            // again, while 1 makes exactly 10 and stays. The cell just entered is the one that
            // gives way.
            m_grid->SetData(QString(), col, row);
        }
    } else if (code == GN_LIST_OPENING) {
        // The warehouse and shelf lists are narrowed to the item's own places only when
        // StockLocationMode is not 0 and the row has an item. The shelves also depend on the
        // warehouse of the same row.
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (ZQApp().StockLocationMode != 0 && !item.isEmpty() && col == ColWH)
            m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT WHCode FROM ZQItemWarehouse WHERE ItemCode = %1)").arg(ZQQuote(item)));
        else if (ZQApp().StockLocationMode != 0 && !item.isEmpty() && col == ColShelf)
            m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT ShelfCode FROM ZQItemWarehouse WHERE ItemCode = %1 AND WHCode = %2)")
                                       .arg(ZQQuote(item), ZQQuote(lineCode(ColWH, row))));
        else if (col == ColUnit && !item.isEmpty()) {
            // Three outcomes are possible: true narrows the list to the item's packing units,
            // false with a stock unit leaves that one unit, and false without one sets no filter.
            QString stockUnit;
            if (GetItemStockUnit(DataSource(), item, stockUnit))
                m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)").arg(ZQQuote(item)));
            else if (!stockUnit.isEmpty())
                m_grid->SetComboFilter(QStringLiteral("Code = %1").arg(ZQQuote(stockUnit)));
        }
    }
}

// Returns the number of lines appended, which is 0 when the order table does not exist, the query
// fails or the order has no open line.
int CICFrmGoodsRec::AddOrderLines(const QString& orderNo)
{
    CQDataSource& ds = DataSource();
    struct L {
        QString item, wh, shelf, unit, oppUnit, desc;
        double qty, oppQty;
    };
    // The lines are gathered first and the row set closes with its block, before the item names
    // are looked up on the same data source.
    QList<L> lines;
    {
        CQRowset rs(ds);
        if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQPurchaseOrderSub"))
            || !rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, OppositeQty, OppositeUnit, MyDescription"
                                       " FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"
                                       " ORDER BY LineNumber"),
                        {orderNo}))
            return 0;
        // The values follow the members of L and not the query: the texts in fields 7 and 8 come
        // before the quantities in fields 5 and 6.
        for (; !rs.IsEOF(); rs.FetchRow())
            lines.append({rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                          rs.GetFieldValue(7), rs.GetFieldValue(8), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(6)});
    }
    const int q = ZQApp().QtyPoint;
    for (const L& l : lines) {
        const int row = m_grid->GetRecordCount();
        m_grid->SetData(l.item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(l.item), ColName, row);
        m_grid->SetData(l.wh, ColWH, row);
        m_grid->SetData(l.shelf, ColShelf, row);
        m_grid->SetData(l.unit, ColUnit, row);
        m_grid->SetData(FormatMoneyText(l.qty, q), ColQty, row);
        m_grid->SetShadowData(FormatMoneyText(l.oppQty, q), ShOppQty, row);
        m_grid->SetShadowData(l.oppUnit, ShOppUnit, row);
        // The number is saved with the line as PORefNo, and it keeps this order out of the next
        // pick.
        m_grid->SetShadowData(orderNo, ShPORef, row);
        m_grid->SetShadowData(l.desc, ShDesc, row);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
    return int(lines.size());
}

void CICFrmGoodsRec::OnPickOrders()
{
    const QString supplier = GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)->GetData().trimmed();
    if (supplier.isEmpty()) {
        refuse("PLEASE_INSERT_AP", IDC_SUPPLIER);
        return;
    }
    // Collects each order number of the grid once, already quoted for the filter. Lines typed by
    // hand have none and add nothing; lines of A1, A1 and B2 give two entries.
    QStringList taken;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetShadowData(ShPORef, row).trimmed();
        if (!no.isEmpty() && !taken.contains(ZQQuote(no)))
            taken << ZQQuote(no);
    }
    QString filter = QStringLiteral("ZQPurchaseOrder.ApCode = %1 AND ZQPurchaseOrder.BillStatus = 0 AND ZQPurchaseOrder.IsCancel = 0")
                         .arg(ZQQuote(supplier));
    // An empty list would make NOT IN () of the condition, which is not valid SQL in general, so
    // the part is left out when no order has been taken.
    if (!taken.isEmpty())
        filter += QStringLiteral(" AND ZQPurchaseOrder.DocNo NOT IN (%1)").arg(taken.join(QLatin1Char(',')));
    CMyMultiSelect pick(this);
    pick.SetTable(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"));
    pick.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!pick.Browse(rs, QStringLiteral("POConfig")))
        return;
    // The numbers are copied and the row set closed before AddOrderLines opens row sets of its
    // own.
    QStringList orders;
    for (; !rs.IsEOF(); rs.FetchRow())
        orders << rs.GetFieldValue("DocNo");
    rs.Close();
    for (const QString& o : orders)
        AddOrderLines(o);
}

int CICFrmGoodsRec::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQGoodsRecCheck.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CICFrmGoodsRec::GetMaxDataFromMainTable(int, CQRowset& rs)
{
    CQRowset n(DataSource());
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQGoodsRecChkSub WHERE DocNo = ?"), {rs.GetFieldValue("DocNo")}) && !n.IsEOF()
        ? n.GetFieldValueInt(1)
        : 0;
}

// The variable comes in as a name and goes out as the text to print, and 1 says that it was
// answered. Names not known here go to the base class.
int CICFrmGoodsRec::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    if (variable == QLatin1String("APNAME")) {
        variable = GetApName(rs.GetFieldValue("ApCode").trimmed());
        return 1;
    }
    if (variable == QLatin1String("DOCDATE")) {
        variable = XDateToShow(rs.GetFieldValue("DocDate").trimmed());
        return 1;
    }
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// Returns 0 for a table other than MAIN_DETAIL. The callback answers true when it has set the
// value itself and false for a column it does not handle.
int CICFrmGoodsRec::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item || tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    CQRowset lines(DataSource());
    if (lines.Open(QStringLiteral("SELECT * FROM ZQGoodsRecChkSub WHERE DocNo = ? ORDER BY LineNumber"),
                   {PrintRowset().GetFieldValue("DocNo")}))
        FillPrintItemLines(item, lines, [this](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
            if (v == QLatin1String("ITEMNAME")) {
                value = CICItemHelper(&DataSource()).GetItemName(line.GetFieldValue("ItemCode"));
                return true;
            }
            // The perfect, bad and broken counts in the quantity's digits, as
            // the received quantity prints.
            static const char* const kCounts[][2] = {
                {"PERFECTQTY", "PerfectQty"}, {"BADQTY", "BadQty"}, {"BROKENQTY", "BrokenQty"}};
            for (const auto& c : kCounts)
                if (v == QLatin1String(c[0])) {
                    const int digits = ZQApp().QtyPoint;
                    value = MoneyType(line.GetFieldValueDouble(QString::fromLatin1(c[1]), digits), digits);
                    return true;
                }
            return false;
        });
    return 1;
}

void CICFrmGoodsRec::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQGoodsRecCheck"));
}
