/*
 * Gives stock document forms their common body: a header laid out from a table of fields, a
 * running document number, and a line grid whose shadow columns hold per-line data beside the
 * visible cells. buildHeader comes first, because it creates the number control and the grid that
 * the init methods, and nearly everything after them, work on. Loading a document sets the
 * confirm/cancel state and clearing the form resets it. The line helpers read rows straight from
 * the grid and mostly skip rows without an item, so an empty last row does no harm. Checks that
 * fail tell the clerk and return false or an empty string, which callers take as the sign to stop.
 */
#include "CICStockDocForm.h"
#include "ZQRemainQty.h"
#include "ZQSql.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICItemHelper.h"
#include "CLIBDlgLotDescription.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

// The table drives the layout: each entry becomes a label at (row, col) with its control in the
// next column, and the label is registered under the field's id plus 20000, so field 1200 has
// label 21200. m_number exists only if the table holds an FNumber entry, and initNumber uses it
// without testing, so a form that calls initNumber or initHeader needs one.
QGridLayout* CICStockDocForm::buildHeader(const Field* fields, int count, int gridRow)
{
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(QString::fromLatin1(f.label)), this)), f.row, f.col);
        QWidget* w = nullptr;
        if (f.kind == FNumber) {
            m_number = new CBRunningEdit(this);
            RegisterControl(f.id, m_number->Edit());
            w = m_number;
        } else if (f.kind == FRemark) {
            auto* t = new QPlainTextEdit(this);
            t->setMaximumHeight(60);
            w = RegisterControlT(f.id, t);
        } else {
            w = RegisterControlT(f.id, new CBMergeEdit(this, f.id));
        }
        // A remark spans three columns: placed at column 0 its label takes 0 and the text takes 1
        // to 3, the full width of the grid below.
        lay->addWidget(w, f.row, f.col + 1, 1, f.kind == FRemark ? 3 : 1);
    }
    m_grid = new CBInputListWnd(this, 1);
    RegisterControl(1, m_grid);
    // The status label takes column 0 of the row just above the grid, so gridRow must be at least
    // 1 and the field table should leave that cell free. With gridRow 5 the label sits in row 4.
    lay->addWidget(DocStatusLabel(), gridRow - 1, 0);
    lay->addWidget(m_grid, gridRow, 0, 1, 4);
    lay->setRowStretch(gridRow, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    return lay;
}

// The configuration has to be loaded before anything else here, since both the document groups and
// the number format handed to SetOption are read from it.
void CICStockDocForm::initNumber(const QString& mainTable)
{
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, 1013);
    // The number button is a control of the form, clicked and reached like its fields.
    if (!GetDlgItem(1013))
        RegisterControl(1013, m_number->Button());
    m_number->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_number->SetOption(&DataSource(), mainTable, TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

void CICStockDocForm::addLineCodeFields()
{
    AddCanEditField(QStringLiteral("DepartCode"), QStringLiteral("DEPARTCODE"));
    AddCanEditField(QStringLiteral("AllocateCode"), QStringLiteral("ALLOCATE_CODE"));
    AddCanEditField(QStringLiteral("ProjectCode"), QStringLiteral("PROJECT_CODE"));
    AddCanEditField(QStringLiteral("MyDescription"), QStringLiteral("REMARK"));
}

// Runs once the controls exist, and sets up the number itself, so a form calling this need not
// call initNumber too. Entries without a CBMergeEdit under their id, such as the remark's plain
// text box, are passed over.
void CICStockDocForm::initHeader(const Field* fields, int count, const QString& mainTable)
{
    CQDataSource* ds = &DataSource();
    initNumber(mainTable);
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case FDate: e->InitialDate(1017); break;
        case FLink: e->InitialLink(0, ds, QString::fromLatin1(f.table), QStringLiteral("Code"), QString::fromLatin1(f.nameField)); break;
        case FDays: e->InitialNumber(0, 0, 0); break;
        // The total is shown with the decimals of quantities, not of money, and is read-only
        // because it is not for the clerk to type.
        case FTotal:
            e->InitialNumber(0, ZQApp().QtyPoint);
            e->SetReadOnly(true);
            break;
        default: break;
        }
    }
}

// A column's number is its position in the table, and the same holds for shadows. The col and
// shadow arguments of the other methods are these positions, so inserting an entry in the middle
// shifts every index after it. Negative decimals are passed to the grid as 999.
void CICStockDocForm::initGrid(const Column* columns, int count, const char* const* shadows, int shadowCount)
{
    m_grid->SetDataSource(&DataSource());
    for (int c = 0; c < count; ++c)
        m_grid->InsertColumn(c, ZQRes(QString::fromLatin1(columns[c].key)), columns[c].width, columns[c].kind, QString(),
                             columns[c].decimals < 0 ? 999 : columns[c].decimals);
    for (int s = 0; s < shadowCount; ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(shadows[s]));
    m_grid->SetLineColor(16772332);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
}

// Each list is given in three calls: the headings as "title,field,width" parts joined by ^, then
// the query, then the field that supplies the value. Nothing but their order tells the strings
// apart, so the order must stay. The field names in the headings must match the columns the query
// selects.
void CICStockDocForm::addCodeList(int col, CodeList list)
{
    switch (list) {
    case CodeList::Warehouse:
        m_grid->AddComboData(col, QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
        m_grid->AddComboData(col, QStringLiteral("SELECT DISTINCT Code, Name FROM ZQWarehouse"));
        break;
    case CodeList::Shelf:
        m_grid->AddComboData(col, QStringLiteral("Shelf Code,Code,70^Shelf Name,Name,150"));
        m_grid->AddComboData(col, QStringLiteral("SELECT Code, Name FROM ZQShelf"));
        break;
    case CodeList::Unit:
        m_grid->AddComboData(col, QStringLiteral("Unit Code,Code,50^Unit Name,Name,150"));
        m_grid->AddComboData(col, QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
        break;
    }
    m_grid->AddComboData(col, QStringLiteral("Code"));
}

// The number and the dates are left out of the first pass because they have their own way of being
// emptied. Only the field whose id is m_dateId gets the work date; other dates become blank.
void CICStockDocForm::clearHeader(const Field* fields, int count)
{
    for (int i = 0; i < count; ++i)
        if (fields[i].kind != FNumber && fields[i].kind != FDate)
            SetDlgItemText(fields[i].id, QString());
    if (m_number)
        m_number->ClearData();
    for (int i = 0; i < count; ++i)
        if (fields[i].kind == FNumber)
            GotoDlgCtrl(fields[i].id);
    for (int i = 0; i < count; ++i)
        if (auto* d = GetDlgItemT<CBMergeEdit>(fields[i].id); d && fields[i].kind == FDate) {
            // The document's own date takes the work date, whatever its field.
            if (fields[i].id == m_dateId)
                d->SetDate(ZQItemDocWorkDate());
            else
                d->ClearData();
        }
    if (m_grid) {
        // setDeleteMode may have forbidden row deletion for the document shown before, so both
        // settings go back to the default before the rows are removed.
        m_grid->SetDeleteSelectRow(0);
        m_grid->SetAllowRowDelete(true);
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    m_docState = 0;
}

// One serial line (stock type 2) locks the whole grid: with types 1, 2, 1 none of the three rows
// can be deleted as a row. An empty grid allows deletion. Call it after the lines and their stock
// type shadows are filled, and again when a change of lines could alter the answer.
void CICStockDocForm::setDeleteMode(int stockTypeShadow)
{
    bool serial = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        serial = serial || m_grid->GetShadowData(stockTypeShadow, row).toInt() == 2;
    m_grid->SetDeleteSelectRow(serial ? 2 : 0);
    m_grid->SetAllowRowDelete(!serial);
}

// Returns 1 only when the stored document lacks its complete-save mark and the clerk answers Yes
// to the question; 0 stands both for a complete document and for the answer No. In recall mode the
// date is still taken over, but the number is left alone.
int CICStockDocForm::loadDocState(CQRowset& rs, int dateId)
{
    if (!IsRecallMode()) {
        m_number->SetData(rs.GetFieldValue("DocNo"));
        GotoDlgCtrl(GetDlgCtrlID(m_number->Edit()));
    }
    if (auto* d = GetDlgItemT<CBMergeEdit>(dateId))
        d->SetDate(rs.GetFieldValue("DocDate"));
    // Starting from 0 means a recalled document counts as neither confirmed nor cancelled,
    // whatever its source row says.
    m_docState = 0;
    if (!IsRecallMode()) {
        m_number->SetDuplicate(0);
        if (rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1)
            m_docState = 1;
        // Tested after IsConfirm so that cancelling wins: a row with both flags at 1 ends in state
        // 2.
        if (rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1)
            m_docState = 2;
    }
    return rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
            && ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVEDETAIL_WANT_OLDITEM")), ZQUiCaption(),
                                 MB_YESNO | MB_ICONQUESTION)
                == IDYES
        ? 1
        : 0;
}

// Turns what was typed into an item code, with any quantity and unit typed along with it. Blank
// text and an unknown code both clear the row and return an empty string, but only the unknown
// code brings a message and a rejected edit. Test the returned code before using qty or unit,
// which may have been filled from text that was then refused. When the code is found the row is
// not touched; filling it is up to the caller.
QString CICStockDocForm::typedItem(int row, const QString& typed, int stockTypeShadow, const std::function<void(int)>& emptyRow,
                                   double& qty, QString& unit)
{
    QString t = typed.trimmed().toUpper();
    // Read before anything changes the row, because emptyRow may wipe the stock type that this
    // decision rests on.
    const bool serialLine = m_grid->GetShadowData(stockTypeShadow, row).toInt() == 2;
    qty = 0;
    unit.clear();
    if (!t.isEmpty()) {
        CICItemHelper helper(&DataSource());
        helper.ParseQtyTimesCode(t, qty, unit);
        if (helper.IsItemCodeExist(t))
            return t;
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_SEEITEMCODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        m_grid->SetEditAccepted(false);
    }
    // The serials go first, while the row still holds the data of the line they belong to.
    if (serialLine)
        RemoveLineSerials(row);
    emptyRow(row);
    return QString();
}

// True means the command was dealt with, even if it was refused or failed; false leaves the id to
// the caller.
bool CICStockDocForm::docCommand(int id, const QString& table)
{
    enum { FocusNumber = 33546, FocusGrid = 33547, Confirm = 33571, Cancel = 33572 };
    const QString no = m_number ? m_number->GetData().trimmed() : QString();
    switch (id) {
    case FocusNumber:
        if (m_number)
            GotoDlgCtrl(GetDlgCtrlID(m_number->Edit()));
        return true;
    case FocusGrid:
        m_grid->Select(0, 0);
        m_grid->setFocus();
        return true;
    case Confirm:
        // Option 8 set to 1 opens this command to everyone; with another value only an
        // administrator gets through.
        if (ZQApp().ZQOption[8] != 1 && !ZQApp().IsAdministrator())
            refuse(QStringLiteral("NOT_CONFIRM_NO"));
        else
            ConfirmDocument(table, no, QStringLiteral("DocNo"));
        return true;
    case Cancel: CancelDocument(table, no); return true;
    default: return false;
    }
}

// The dialog works on local copies, so a cancelled dialog leaves the row as it was and returns
// false. After true, the unit, the quantity and their opposite pair have all been replaced, and
// figures derived from them need computing again. The price is passed only because the dialog
// takes one; its result is dropped.
bool CICStockDocForm::editOppositeUnit(int row, int itemCol, int unitCol, int qtyCol, int oppUnitShadow, int oppQtyShadow)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return false;
    const int qp = ZQApp().QtyPoint;
    const QString item = m_grid->GetData(itemCol, row).trimmed();
    QString unit = lineCode(unitCol, row), opposite = m_grid->GetShadowData(oppUnitShadow, row);
    double qty = MoneyValue(m_grid->GetData(qtyCol, row), qp), oppQty = MoneyValue(m_grid->GetShadowData(oppQtyShadow, row), qp),
           price = 0;
    if (!AskParallelUnit(item, unit, opposite, qty, oppQty, price, 0))
        return false;
    m_grid->SetData(unit, unitCol, row);
    m_grid->SetData(FormatMoneyText(qty, qp), qtyCol, row);
    m_grid->SetShadowData(opposite, oppUnitShadow, row);
    m_grid->SetShadowData(FormatMoneyText(oppQty, qp), oppQtyShadow, row);
    return true;
}

// The dialog sees every listed shadow, but those in keep are not written back. With shadows 4, 5,
// 6 and keep 5, three texts go in, and the first and third return to 4 and 6. Both lambdas capture
// by reference, so they must have run before this method returns.
void CICStockDocForm::editLineDetail(const QString& dialog, int row, int itemCol, const QList<int>& shadows,
                                     const QList<int>& keep, int unitType)
{
    if (row < 0 || m_grid->GetData(itemCol, row).trimmed().isEmpty())
        return;
    OpenNamedDialog(
        dialog,
        [&](QWidget& dlg) {
            QStringList texts;
            for (int s : shadows)
                texts << m_grid->GetShadowData(s, row);
            dlg.setProperty("Texts", texts);
            if (unitType >= 0)
                dlg.setProperty("UnitType", unitType);
        },
        [&](QWidget& dlg) {
            const QStringList texts = dlg.property("Texts").toStringList();
            // Texts are matched by position, kept ones included, so the dialog must return them in
            // the order it got them. A shorter list leaves the remaining shadows unchanged.
            for (int i = 0; i < shadows.size() && i < texts.size(); ++i)
                if (!keep.contains(shadows[i]))
                    m_grid->SetShadowData(texts[i], shadows[i], row);
        });
}

// Gives the item of a row that may carry a lot, else an empty string. Being out of lot mode, a bad
// row or a row without an item passes silently; only an item whose CostType is not 1 brings a
// message.
QString CICStockDocForm::lotItem(int row, int itemCol)
{
    if (!ZQApp().IsLotMode || row < 0 || row >= m_grid->GetRecordCount())
        return QString();
    const QString item = m_grid->GetData(itemCol, row).trimmed();
    if (item.isEmpty())
        return QString();
    if (ZQItemDocInt(DataSource(), item, "CostType") != 1) {
        refuse(QStringLiteral("CANNOT_SET_LOT"));
        return QString();
    }
    return item;
}

bool CICStockDocForm::editLineLotText(int row, int itemCol, int lotShadow)
{
    const QString item = lotItem(row, itemCol);
    if (item.isEmpty())
        return false;
    CLIBDlgLotDescription dlg(this);
    dlg.m_ItemCode = item;
    dlg.m_LotText = m_grid->GetShadowData(lotShadow, row);
    if (dlg.DoModal() != IDOK)
        return false;
    m_grid->SetShadowData(dlg.m_LotText, lotShadow, row);
    return true;
}

// The result is false in every case, so a check can end with "return refuse(...)". A focusId of 0
// leaves the focus where it is.
bool CICStockDocForm::refuse(const QString& key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

// Year first with fixed widths, so stored dates compare correctly as text: "2024/02/01" sorts
// before "2024/11/01". A missing field or an invalid date gives an empty string.
QString CICStockDocForm::docDateStored(int dateId) const
{
    auto* d = GetDlgItemT<CBMergeEdit>(dateId);
    const QDate date = d ? d->GetDate() : QDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The code kept by the cell's combo comes first; when there is none, the code is cut from the
// visible text.
QString CICStockDocForm::lineCode(int col, int row) const
{
    const QString code = m_grid->GetComboData(col, row).trimmed();
    return code.isEmpty() ? ZQCodePart(m_grid->GetData(col, row)).trimmed() : code;
}

QString CICStockDocForm::headerCode(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    return (e ? e->GetData() : GetDlgItemText(id)).trimmed();
}

// The conversion works on a copy of the unit, so the caller's value cannot change.
double CICStockDocForm::baseQty(const QString& item, const QString& unit, double qty) const
{
    QString u = unit;
    return ConvertToBaseUnitQty(DataSource(), item, u, qty, ZQApp().QtyPoint);
}

// Rows count from 0 inside the grid but from 1 for the clerk: row 2 is announced as 3.
QString CICStockDocForm::lineText(int row, int itemCol, const QStringList& keys, bool withCode) const
{
    QStringList parts{ZQRes(QStringLiteral("ITEMCODE"))};
    if (withCode)
        parts << m_grid->GetData(itemCol, row).trimmed();
    parts << ZQRes(QStringLiteral("LIST_AT")) << QString::number(row + 1);
    for (const QString& k : keys)
        parts << ZQRes(k);
    return parts.join(QLatin1Char(' '));
}

// Each source number once, in the order of the grid: lines referring to A, B, A and nothing give
// A, B. A reference left on a row without an item does not count.
QStringList CICStockDocForm::sourceNumbers(int refShadow) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString ref = m_grid->GetShadowData(refShadow, row).trimmed();
        if (!ref.isEmpty() && !m_grid->GetData(0, row).trimmed().isEmpty() && !out.contains(ref))
            out << ref;
    }
    return out;
}

// The result is empty when no line has a source, and SQL does not accept an empty IN list, so test
// for that before building a condition with it.
QString CICStockDocForm::quotedSources(int refShadow) const
{
    QStringList quoted;
    for (const QString& ref : sourceNumbers(refShadow))
        quoted << ZQQuote(ref);
    return quoted.join(QLatin1Char(','));
}

// Each key is the source number, a tab and the source line, such as "A", tab, "3". The parts are
// not trimmed, so whoever looks a line up must build the key from equally raw values.
QStringList CICStockDocForm::takenLines(int refShadow, int refLineShadow) const
{
    QStringList taken;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetShadowData(refShadow, row).isEmpty())
            taken << m_grid->GetShadowData(refShadow, row) + QLatin1Char('\t') + m_grid->GetShadowData(refLineShadow, row);
    return taken;
}

// Only the last row is examined. Three rows with the last one empty give 2, three filled rows give
// 3, which is a row that does not exist yet, and an empty grid gives 0. Gaps higher up are not
// reused.
int CICStockDocForm::nextFreeRow() const
{
    // The last row may be the empty row of a fresh form.
    const int row = m_grid->GetRecordCount();
    return row > 0 && m_grid->GetData(0, row - 1).trimmed().isEmpty() ? row - 1 : row;
}

// An empty warehouse or shelf still keeps its place, so every entry splits into three parts at the
// tabs. Two lines with the same item and place give two equal entries.
QStringList CICStockDocForm::lineLocations(int whCol, int shelfCol) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(0, row).trimmed();
        if (!item.isEmpty())
            out << QStringList{item, lineCode(whCol, row), lineCode(shelfCol, row)}.join(QLatin1Char('\t'));
    }
    return out;
}

// The first three places are copied even when blank, which clears the cells of the lines; the
// fourth is copied only when filled. With header codes W1, blank, W2, blank, the second column is
// emptied while the fourth keeps what each line had.
void CICStockDocForm::applyHeaderPlaces(int itemCol, const int (&cols)[4], const int (&ids)[4])
{
    QString codes[4];
    for (int i = 0; i < 4; ++i)
        codes[i] = headerCode(ids[i]);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(itemCol, row).trimmed().isEmpty())
            continue;
        for (int i = 0; i < 4; ++i)
            if (i < 3 || !codes[i].isEmpty())
                m_grid->SetData(codes[i], cols[i], row);
    }
    m_grid->Redraw();
}

// A table name cannot be bound as a parameter, so it must pass as a plain identifier before it
// enters the statement; the document number is bound. A result of 0 covers a refused name and a
// failed query as well as a document without live lines.
long CICStockDocForm::liveLineCount(const QString& lineTable, CQRowset& header)
{
    CQRowset n(DataSource());
    return ZQIsIdentifier(lineTable)
                   && n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransState = 0 AND DocNo = ?").arg(lineTable),
                             {header.GetFieldValue("DocNo")})
                   && !n.IsEOF()
               ? n.GetFieldValueInt(1)
               : 0;
}

// Rows without an item stay untouched, so the empty last row does not come to look like a line.
// Filling from an empty cell clears the column.
void CICStockDocForm::fillColumnFromSelected(int itemCol)
{
    const int row = m_grid->GetSelectRow(), col = m_grid->GetSelectCol();
    if (row < 0 || col < 0)
        return;
    const QString v = m_grid->GetData(col, row);
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(itemCol, r).trimmed().isEmpty())
            m_grid->SetData(v, col, r);
    m_grid->Redraw();
}

// False means the variable is not one of these and the caller must supply it. Stored line numbers
// start at 0, so the line stored as 0 prints as 1.
bool CICStockDocForm::printedLineColumn(const QString& v, const CQRowset& line, QString& value) const
{
    if (v == QLatin1String("ITEMNAME")) {
        value = CICItemHelper(&DataSource()).GetItemName(line.GetFieldValue("ItemCode"));
        return true;
    }
    if (v == QLatin1String("LINENUMBER") || v.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0) {
        value = QString::number(line.GetFieldValueInt(QStringLiteral("LineNumber")) + 1);
        return true;
    }
    return false;
}

// Both sides are rounded to the quantity decimals before comparing, so a trace of floating-point
// error does not count as exceeding. With a bound of 10, typing 12 puts back 10 with a message,
// while exactly 10 passes.
void CICStockDocForm::boundQty(int row, int qtyCol, int boundShadow)
{
    const int qp = ZQApp().QtyPoint;
    const double bound = MoneyValue(m_grid->GetShadowData(boundShadow, row), qp);
    if (ZQRound(MoneyValue(m_grid->GetData(qtyCol, row), qp), qp) > ZQRound(bound, qp)) {
        m_grid->SetData(FormatMoneyText(bound, qp), qtyCol, row);
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_EDIT_OVER")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    }
}

// Here the bound is kept in base units while the line may use another unit. With a bound of 24 and
// a unit worth 12, the line may hold 2, so typing 3 is cut to 2.
void CICStockDocForm::boundQtyInBase(int row, int itemCol, int unitCol, int qtyCol, int boundShadow)
{
    const int qp = ZQApp().QtyPoint;
    const QString item = lineCode(itemCol, row);
    QString unit = lineCode(unitCol, row);
    // Nine decimals rather than the quantity's own: a unit worth 0.001 of the base would round to
    // 0 at two decimals and spoil the division below.
    const double rate = ConvertToBaseUnitQty(DataSource(), item, unit, 1.0, 9);
    // A rate of 0 or less would make the division meaningless, so the bound is then taken as if
    // the line were in base units.
    const double bound = MoneyValue(m_grid->GetShadowData(boundShadow, row), qp) / (rate > 0.0 ? rate : 1.0);
    if (ZQRound(MoneyValue(m_grid->GetData(qtyCol, row), qp), qp) > ZQRound(bound, qp)) {
        m_grid->SetData(FormatMoneyText(ZQRound(bound, qp), qp), qtyCol, row);
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_EDIT_OVER")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    }
}

// Adds own, given in the line's unit, to what the source line has left in base units: 5 left and
// an own quantity of 2 in a unit worth 12 make 29. Rounding waits until the sum is turned into
// text.
QString CICStockDocForm::openInBase(const ZQRemainRule& rule, const QString& sourceNo, int sourceLine, const QString& item,
                                    const QString& unit, double own) const
{
    QString u = unit;
    const double open = ZQRemainLeftInBase(DataSource(), rule, sourceNo, sourceLine)
                        + ConvertToBaseUnitQty(DataSource(), item, u, own, 9);
    return FormatMoneyText(open, ZQApp().QtyPoint);
}

// Only a text of exactly four tab-separated parts is changed: A, B, C, 7 becomes A, B, C, -1.
// Other texts, the empty one included, come back as they were.
QString CICStockDocForm::freshLotText(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('\t'));
    if (parts.size() != 4)
        return text;
    parts[3] = QStringLiteral("-1");
    return parts.join(QLatin1Char('\t'));
}

// Lot lines are undone only when an already stored document is saved again and its declaration has
// a lot kind; otherwise there is nothing to take back and the answer is true. The stored number is
// used, as that is the one the earlier lines were written under. A failed undo is passed on as
// false.
bool CICStockDocForm::OnTakeBack(ZQDocRoad& road)
{
    const int kind = road.Decl().lotKind;
    if (road.Work() != ZQRoadWork::Save || road.IsNew() || kind < 0)
        return true;
    return Lots.UndoLotLines(kind, road.StoredNo());
}

void CICStockDocForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is drawn at once only when a format exists and there are no groups, since no group
    // is passed here to draw it for.
    if (TransConfig().docGroups.isEmpty() && m_number && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    if (m_number)
        GotoDlgCtrl(GetDlgCtrlID(m_number->Edit()));
}

// Must agree with RunViewCommand: both consult m_viewCommands, so a form's own command has to be
// listed there to be offered and to reach OnCommand by this way.
bool CICStockDocForm::HandlesViewCommand(quint32 id) const
{
    return m_viewCommands.contains(int(id)) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CICStockDocForm::RunViewCommand(quint32 id)
{
    // A listed command that OnCommand does not handle still goes on to the base class.
    if (m_viewCommands.contains(int(id)) && OnCommand(int(id)))
        return true;
    return CMyEspeciallyFormView::RunViewCommand(id);
}
