/*
 * Edits the component list of one item set in a grid and stores it as rows of ZQITEMComponents
 * under ParentCode. A code that is typed or picked goes through EnterSetCode, a loaded record
 * through OnLoadData, and both fill the grid in loadComponents. m_lastSet remembers the code last
 * handled, so leaving the field again does not reload over unsaved edits. Grid notifications pass
 * through onGridNotify, which fills or recomputes the line first and the total after it. A save
 * deletes the stored rows, inserts the grid's lines and then hands the total on as the set's sale
 * price.
 */
#include "CICFrmItemSet.h"

#include "CExQList.h"
#include "ZQSql.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQLineDetails.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QKeyEvent>
#include <QDate>
#include <QGridLayout>
#include <QLabel>

ZQ_REGISTER_VIEW(CICFrmItemSet);

CICFrmItemSet::CICFrmItemSet() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("80002$สินค้าชุด"));
    SetUserAuthorization(33326);
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    SetHelpKey(QStringLiteral("ITEMSET_HELP"));
    SetMainTable(QStringLiteral("ZQItem"));
    SetKeyField(QStringLiteral("Code"));
    // EnterSetCode and FindSet repeat this StockType condition in their own queries, so a change
    // here has to be made there too.
    SetBaseFilter(QStringLiteral("ZQItem.StockType = 5"));
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* label;
        int row, col;
    } fields[] = {{IDC_SETCODE, "ITEMSETCODE", 0, 0}, {IDC_SETNAME, "ITEMSETNAME", 0, 2}, {IDC_TOTAL, "AMOUNT", 1, 2}};
    for (const auto& f : fields) {
        // A label is registered under its field's id plus 20000, so the label of field 1464 is
        // 21464 and the two never share an id.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new CBMergeEdit(this, f.id)), f.row, f.col + 1);
    }
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(DocStatusLabel(), 1, 0, 1, 2);
    lay->addWidget(m_grid, 2, 0, 1, 4);
    lay->setRowStretch(2, 1);
}

void CICFrmItemSet::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CZQSWinApp& app = ZQApp();
    CQDataSource* ds = &DataSource();
    auto* code = GetDlgItemT<CBMergeEdit>(IDC_SETCODE);
    code->InitialLink(1468, ds, QString(), QStringLiteral("Code"), QString());
    // Returns true only for the lookup, which FindSet handles completely. Leaving the field runs
    // EnterSetCode and still returns false.
    code->SetNotifyHandler([this](CBMergeEdit* f, int n) {
        if (n == FN_LOOKUP) {
            FindSet();
            return true;
        }
        if (n == FN_KILLFOCUS)
            EnterSetCode(f->GetData().trimmed());
        return false;
    });
    // Key events go to whichever inner widget of the field has the focus, so the filter sits on
    // the field and on each child that exists now. A child made later would not be filtered.
    code->installEventFilter(this);
    for (QWidget* child : code->findChildren<QWidget*>())
        child->installEventFilter(this);
    GetDlgItemT<CBMergeEdit>(IDC_SETNAME)->SetReadOnly(true);
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->InitialNumber(0, app.AmountPoint);
    m_grid->SetDataSource(ds);
    // The position in this table becomes the column number, so the order has to match the Col
    // enum, through which the rest of the class addresses cells. For the number columns the last
    // value is the count of decimals from the application settings.
    const struct {
        const char* key;
        int width, kind, limit;
    } columns[] = {{"ITEMCODE", 100, GRID_PICK, 999},          {"ITEMNAME", 180, GRID_TEXT_LOCKED, 999},
                   {"UINTCODE", 80, GRID_LIST, 999},           {"UNITCOST", 80, GRID_NUMBER, app.CostPoint},
                   {"ITEMQTY", 80, GRID_NUMBER, app.QtyPoint}, {"AMOUNTS", 90, GRID_NUMBER, app.AmountPoint}};
    for (int c = 0; c < 6; ++c)
        m_grid->InsertColumn(c, ZQRes(columns[c].key), columns[c].width, columns[c].kind, QString(), columns[c].limit);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    // The unit list gets its visible columns, its query and the field Code in turn. onGridNotify
    // narrows the query for the line at hand each time the list opens.
    m_grid->AddComboData(ColUnit, QStringLiteral("Unit Code,Code,50^Unit Name,Name,150"));
    m_grid->AddComboData(ColUnit, QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    m_grid->AddComboData(ColUnit, QStringLiteral("Code"));
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int c, int col, int row) { onGridNotify(c, col, row); });
    OnClearData();
    OnBeginNewRecord();
}

void CICFrmItemSet::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    GotoDlgCtrl(IDC_SETCODE);
}

void CICFrmItemSet::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    for (int id : {IDC_SETCODE, IDC_SETNAME, IDC_TOTAL})
        SetDlgItemText(id, QString());
    // The pointer stays null until the constructor has made the grid, so the fields can be cleared
    // without one.
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_SETCODE);
    // Cleared last, because moving the focus above can run EnterSetCode, which stores a code here.
    // Only an empty value lets the same set be typed and loaded again after a clear.
    m_lastSet.clear();
}

QString CICFrmItemSet::setCode() const { return GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->GetData().trimmed(); }

void CICFrmItemSet::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue("Code");
    GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->SetData(code);
    SetDlgItemText(IDC_SETNAME, CICItemHelper(&DataSource()).GetItemName(code));
    // Marks the loaded code as handled. Without this, leaving the code field would look like a new
    // entry and reload the grid over the user's edits.
    m_lastSet = code;
    loadComponents(code, true);
    GotoDlgCtrl(IDC_SETCODE);
}

// Compares with the code last handled before doing anything. With m_lastSet at A1, leaving the
// field on A1 changes nothing, while B2 empties the grid and is looked up as a set.
void CICFrmItemSet::EnterSetCode(const QString& code)
{
    if (code == m_lastSet)
        return;
    // Stored before the lookup, so a code that is no set is not queried again at the next loss of
    // focus. An emptied field is remembered as well, and typing the former code again then loads
    // it afresh.
    m_lastSet = code;
    if (code.isEmpty())
        return;
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    const bool isSet = rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE Code = ? AND StockType = 5"), {code}) && !rs.IsEOF();
    // Closed before the name lookup and loadComponents use the same data source.
    rs.Close();
    SetDlgItemText(IDC_SETNAME, isSet ? CICItemHelper(&DataSource()).GetItemName(code) : QString());
    if (isSet)
        loadComponents(code, false);
}

// Replaces the grid's lines with the stored components of a set, in RowOrder, and ends with the
// total. When the query cannot be opened, the grid stays empty and the total is not recomputed
// here.
void CICFrmItemSet::loadComponents(const QString& code, bool withRowOrder)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    m_grid->DeleteContents();
    struct Comp {
        QString item, unit, rowOrder;
        double price, qty, amount;
    };
    // The rows are collected first and the rowset ends with the inner block, so it is no longer
    // open when GetItemName is called for each line below.
    QList<Comp> comps;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, Price, Qty, Amount, RowOrder FROM ZQITEMComponents"
                                    " WHERE ParentCode = ? ORDER BY RowOrder"),
                     {code}))
            return;
        // Fields count from 1 in SELECT order, so 3, 4 and 5 are price, quantity and amount. The
        // values are listed in the member order of Comp, which is why field 6, RowOrder, comes
        // before them.
        for (; !rs.IsEOF(); rs.FetchRow())
            comps.append({rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(6), rs.GetFieldValueDouble(3),
                          rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5)});
    }
    for (int row = 0; row < comps.size(); ++row) {
        const Comp& c = comps[row];
        m_grid->SetData(c.item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(c.item), ColName, row);
        m_grid->SetData(c.unit, ColUnit, row);
        // Rounded to the price decimals but formatted with the cost decimals the column uses. With
        // PricePoint 2 and CostPoint 4, a stored 12.346 is rounded to 12.35 and then formatted
        // with four decimals.
        m_grid->SetData(FormatMoneyText(ZQRound(c.price, app.PricePoint), app.CostPoint), ColPrice, row);
        m_grid->SetData(FormatMoneyText(c.qty, app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(c.amount, app.AmountPoint), ColAmount, row);
        // Only OnLoadData asks for this. For a set that was typed or picked, the shadow cell is
        // not written.
        if (withRowOrder)
            m_grid->SetShadowData(c.rowOrder, 0, row);
        m_grid->AppendRow();
    }
    RecalcTotal();
}

// Looks up the list price of an item in one unit. If several price rows match, the first by
// RowOrder counts. An empty item or unit, a failed query or no match gives 0, which
// ConfirmSaveData refuses, so the user then has to key a price.
double CICFrmItemSet::salePrice1(const QString& item, const QString& unit)
{
    CQRowset rs(DataSource());
    if (item.isEmpty() || unit.isEmpty()
        || !rs.Open(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? ORDER BY RowOrder"),
                    {item, unit})
        || rs.IsEOF())
        return 0;
    return ZQRound(rs.GetFieldValueDouble(1), ZQApp().PricePoint);
}

// Turns the entry in the item cell into a complete line: code, unit, name, price, quantity and
// amount. On false only the item cell has been rewritten and the other cells keep their old
// values, so onGridNotify clears the line itself. The total is left to the caller.
bool CICFrmItemSet::FillLineFromCode(int row)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QString entry = m_grid->GetData(ColItem, row).trimmed().toUpper(), barcodeUnit;
    double qty = 0;
    // The entry is rewritten here and goes back to the cell, so from this point the line holds
    // what the parser left, not what was typed.
    const bool barcode = CICItemHelper(&ds).ParseQtyTimesCode(entry, qty, barcodeUnit);
    m_grid->SetData(entry, ColItem, row);
    CQRowset rs(ds);
    if (entry.isEmpty()
        || !rs.Open(QStringLiteral("SELECT DefSaleUnitCode, UnitType, OppositeUnit, DefStkUnitCode FROM ZQItem"
                                   " WHERE Code = ? AND ActiveStatus = 1"),
                    {entry})
        || rs.IsEOF())
        return false;
    // The unit is chosen by rank: OppositeUnit for an item of UnitType 2, even when a barcode
    // named another, then the barcode's unit, then the default sale unit. If the choice is blank,
    // the stock unit is taken. A barcode for BOX on an item of UnitType 1 therefore gives BOX, and
    // the plain code gives DefSaleUnitCode.
    QString unit = rs.GetFieldValueInt(2) == 2 ? rs.GetFieldValue(3).trimmed()
                   : barcode                  ? barcodeUnit
                                              : rs.GetFieldValue(1).trimmed();
    if (unit.isEmpty())
        unit = rs.GetFieldValue(4).trimmed();
    rs.Close();
    m_grid->SetData(unit, ColUnit, row);
    m_grid->SetData(CICItemHelper(&ds).GetItemName(entry), ColName, row);
    m_grid->SetData(FormatMoneyText(salePrice1(entry, unit), app.CostPoint), ColPrice, row);
    // A quantity above 0 is kept when the item is changed. If the barcode entry carried 3, a blank
    // line takes 3, but a line already at 5 stays at 5. A plain code on a blank line gets 1.
    if (MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint) <= 0)
        m_grid->SetData(FormatMoneyText(barcode ? qty : 1.0, app.QtyPoint), ColQty, row);
    RecalcLineAmount(row, ColItem);
    return true;
}

// Blanks the cells but keeps the row, so the numbers of the rows below do not shift. A line with
// no item is skipped by the total, the checks and the save. A row outside the records is ignored.
void CICFrmItemSet::clearLine(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    for (int c = ColItem; c <= ColAmount; ++c)
        m_grid->SetData(QString(), c, row);
    m_grid->SetShadowData(QString(), 0, row);
}

// Writes price times quantity, so 12.50 times 3 gives 37.50. A commit in the amount column returns
// at once, which lets an amount typed by hand stand until the line is next recalculated.
void CICFrmItemSet::RecalcLineAmount(int row, int col)
{
    if (col >= ColAmount)
        return;
    CZQSWinApp& app = ZQApp();
    const double amount = ZQRound(MoneyValue(m_grid->GetData(ColPrice, row), app.CostPoint)
                                      * MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint),
                                  app.AmountPoint);
    m_grid->SetData(FormatMoneyText(amount, app.AmountPoint), ColAmount, row);
}

// Adds the amount cells as they stand, including amounts typed by hand, and skips lines without an
// item. The result goes into the total field, from which OnSaveData reads the set's price.
void CICFrmItemSet::RecalcTotal()
{
    CZQSWinApp& app = ZQApp();
    double total = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            total += MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint);
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetData(ZQRound(total, app.AmountPoint));
}

bool CICFrmItemSet::eventFilter(QObject* watched, QEvent* e)
{
    // Enter after the set code goes on to the components.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taking the focus from the code field also triggers its kill-focus handling, so the
            // components of a newly typed set are loaded. Returning true keeps the key from
            // reaching the field itself.
            m_grid->setFocus();
            return true;
        }
    }
    return CMyEspeciallyFormView::eventFilter(watched, e);
}

void CICFrmItemSet::keyPressEvent(QKeyEvent* e)
{
    // These two keys move between the set code and the first item cell and are not passed to the
    // base form.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
        if (e->key() == Qt::Key_PageUp) {
            GotoDlgCtrl(IDC_SETCODE);
        } else {
            m_grid->setFocus();
            m_grid->Select(ColItem, 0);
        }
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CICFrmItemSet::OnRecFind() { FindSet(); }

void CICFrmItemSet::FindSet()
{
    const QString code = ZQPickCode(this, DataSource(), QStringLiteral("ItemTransConfig"), QStringLiteral("ZQItem.StockType = 5"));
    // An empty code means nothing was picked, and the form stays as it is.
    if (code.isEmpty())
        return;
    // The field has to hold the code too, because saving and deleting take it from there through
    // setCode() and not from m_lastSet.
    GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->SetData(code);
    EnterSetCode(code);
}

void CICFrmItemSet::PickComponent(int row)
{
    // Any item but a set can be a component.
    const QString code = ZQPickCode(this, DataSource(), QStringLiteral("ItemTransConfig"),
                                    QStringLiteral("ZQItem.StockType <> 5 AND ZQItem.StockType <> 7"));
    if (!code.isEmpty()) {
        // An open cell editor holds its own text, so the code is put there as well as in the cell
        // to make the two agree.
        if (m_grid->IsEditing())
            m_grid->SetControlData(code);
        m_grid->SetData(code, ColItem, row);
        // A pick on the line just below the last record has to make that line a record.
        // RecalcTotal and the save only run up to GetRecordCount() and would otherwise pass it
        // over.
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
        FillLineFromCode(row);
        RecalcTotal();
    }
    m_grid->Select(ColItem, row);
}

void CICFrmItemSet::onGridNotify(int code, int col, int row)
{
    if (code == GN_PICK && col == ColItem) {
        PickComponent(row);
        return;
    }
    if (code == GN_CELL_COMMITTED) {
        if (col == ColItem) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            // A single dot is accepted without a lookup: the line is neither filled nor cleared.
            // It still counts as a line with an item, so the save checks apply to it.
            if (item != QLatin1String(".") && !FillLineFromCode(row)) {
                ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                clearLine(row);
            }
        } else {
            RecalcLineAmount(row, col);
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (col == ColPrice && !item.isEmpty() && item != QLatin1String(".")) {
                CZQSWinApp& app = ZQApp();
                const QString listUnit = m_grid->GetComboData(ColUnit, row).trimmed();
                // The code from the unit list comes first and the code part of the cell text
                // second. OnSaveData chooses the same way, so the price is checked for the unit
                // that would be stored. The result of the call is not used, so the keyed price
                // stays.
                ZQWarnComponentPrice(this, DataSource(), item, listUnit.isEmpty() ? ZQCodePart(m_grid->GetData(ColUnit, row)) : listUnit,
                                     MoneyValue(m_grid->GetData(ColPrice, row), app.CostPoint),
                                     MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint));
            }
        }
        // The total follows every change of a line, so that what is shown is what a save writes.
        RecalcTotal();
    } else if (code == GN_LIST_OPENING && col == ColUnit) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        QString stockUnit;
        const bool multi = GetItemStockUnit(DataSource(), item, stockUnit);
        if (multi && !item.isEmpty())
            m_grid->SetComboFilter(
                QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)").arg(ZQQuote(item)));
        else if (!stockUnit.isEmpty())
            m_grid->SetComboFilter(QStringLiteral("Code = %1").arg(ZQQuote(stockUnit)));
    } else if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        RecalcTotal();
    }
}

// Returns 1 to let the save go on and 0 to stop it after a message. Lines without an item are
// skipped, as they are not stored either.
int CICFrmItemSet::ConfirmSaveData()
{
    CZQSWinApp& app = ZQApp();
    auto refuse = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    if (setCode().isEmpty())
        return refuse("CANNOT_SAVE_ITEM");
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        // The first of the unit, quantity and price the line lacks: named, and the cursor on it.
        int missing = ZQFirstEmptyCell(*m_grid, row, {ColUnit});
        // A negative value means nothing is missing so far, and each check runs only then. A line
        // with a unit but with quantity 0 and price 0 is therefore reported for its quantity
        // alone.
        if (missing < 0 && MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint) <= 0)
            missing = ColQty;
        if (missing < 0 && MoneyValue(m_grid->GetData(ColPrice, row), app.CostPoint) <= 0)
            missing = ColPrice;
        if (missing >= 0) {
            ZQUi().MessageBox(this, ZQMissingDetail(*m_grid, row, missing), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->setFocus();
            return 0;
        }
    }
    return 1;
}

// Replaces the whole stored list with the grid's lines. It opens no transaction itself, so when it
// returns false after the delete, undoing the partial work is up to the caller.
bool CICFrmItemSet::OnSaveData()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const QString set = setCode();
    // The total as the lines stand, not as the field last showed it.
    RecalcTotal();
    // A new set has no rows to delete, so a count of 0 is fine and only a negative result is a
    // failure.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQITEMComponents WHERE ParentCode = ?"), {set}) < 0)
        return false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const QString listUnit = m_grid->GetComboData(ColUnit, row).trimmed();
        ZQSideFields f;
        f.Add(QStringLiteral("ParentCode"), set);
        f.Add(QStringLiteral("ItemCode"), item);
        f.Add(QStringLiteral("UnitCode"), listUnit.isEmpty() ? ZQCodePart(m_grid->GetData(ColUnit, row)) : listUnit);
        f.Add(QStringLiteral("Price"), MoneyValue(m_grid->GetData(ColPrice, row), app.CostPoint));
        f.Add(QStringLiteral("Qty"), MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint));
        f.Add(QStringLiteral("Amount"), MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint));
        if (!f.Insert(ds, QStringLiteral("ZQITEMComponents")))
            return false;
    }
    // The set's total becomes its sale price 1 in its sale unit.
    const double total = MoneyValue(GetDlgItemText(IDC_TOTAL), app.AmountPoint);
    const QDate today = QDate::currentDate();
    const QString start = today.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00:00");
    // The same day and month 100 years on. Both are padded to two digits, so March becomes 03, as
    // in the yyyy/MM/dd form of the start.
    const QString stop = QStringLiteral("%1/%2/%3").arg(today.year() + 100).arg(today.month(), 2, 10, QLatin1Char('0')).arg(
        today.day(), 2, 10, QLatin1Char('0'));
    // The price comes last, so a line that fails to insert ends the save before this call is made.
    return ZQWriteSetSalePrice(ds, set, 1, total, start, stop, true);
}

// A code is required because OnDeleteData finds the rows by it. The question is asked only when
// there is one.
int CICFrmItemSet::ConfirmDeleteData()
{
    if (setCode().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_DELETE_ITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

bool CICFrmItemSet::OnDeleteData()
{
    // Removes the component rows alone and does not touch the item or its prices here. A set that
    // has none deletes 0 rows and still succeeds.
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQITEMComponents WHERE ParentCode = ?"), {setCode()}) >= 0;
}
