/*
 * Checks unit conversions as they are typed and turns them into one stock adjustment. OnCellEdited
 * works row by row: it checks the item, reads both unit ratios, finds the stock of the old place
 * in the old unit and derives the new quantity. OnSave checks the complete grid again, collects
 * the rows as Change records and passes them to SaveChanges, which fills an adjustment form in
 * code and lets that form save them. SaveChanges is static and uses nothing of the dialog, so its
 * callers must bring quantities that are already checked.
 */
#include "CICDlgChangeUnit.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CICFrmStockAdjust.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CICDlgChangeUnit);

namespace {

using D = CICDlgChangeUnit;

// The entries stand in the order of enum Col, because the loop in OnInitDialog uses the array
// position as the column number. Moving an entry without its enumerator would make OnCellEdited
// and OnSave read the wrong cells.
const struct {
    const char* key;
    int width, kind;
} kChangeUnitColumns[] = {
    {"ITEMCODE", 65, GRID_TEXT}, {"ITEMNAME", 90, GRID_TEXT_LOCKED}, {"WH//O", 60, GRID_LIST},   {"SH//O", 60, GRID_LIST},
    {"OLDUNIT", 60, GRID_LIST},  {"WH//I", 60, GRID_LIST},           {"SH//I", 60, GRID_LIST},   {"NEWUNIT", 60, GRID_LIST},
    {"OLDAMOUNT", 50, GRID_NUMBER}, {"NEWAMOUNT", 50, GRID_NUMBER},  {"RATIO", 30, GRID_TEXT_LOCKED},
};
// In the order of enum Shadow. The code goes by position and not by these names: position 1 holds
// the old place's stock counted in the old unit, positions 2 and 3 hold the unit ratios and not
// unit codes.
const char* const kChangeUnitShadows[] = {"RowOrder", "Qty", "OldUnit", "NewUnit"};

} // namespace

CICDlgChangeUnit::CICDlgChangeUnit(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("81009$แปลงหน่วยสินค้า"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_DOCDATE + 20000, new QLabel(ZQRes("DOCDATE"), this)), 0, 0);
    m_date = RegisterControlT(IDC_DOCDATE, new CBMergeEdit(this, IDC_DOCDATE));
    lay->addWidget(m_date, 0, 1);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1, 0, 1, 4);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(ZQRes("SAVE"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(ZQRes("CLOSE"), this));
    lay->addWidget(save, 2, 2);
    lay->addWidget(close, 2, 3);
    lay->setRowStretch(1, 1);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CICDlgChangeUnit::OnInitDialog()
{
    m_ds = ZQCompanyDataSource();
    m_date->InitialDate(0, 8);
    m_date->SetDate(ZQItemDocWorkDate());
    m_grid->SetDataSource(m_ds);
    const int qp = ZQApp().QtyPoint;
    // Columns whose kind has GRID_NUMBER_FLAG get the program's quantity decimals, the same
    // precision OnCellEdited and OnSave use when they read and round quantities.
    for (int c = 0; c < int(std::size(kChangeUnitColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kChangeUnitColumns[c].key), kChangeUnitColumns[c].width, kChangeUnitColumns[c].kind, QString(),
                             kChangeUnitColumns[c].kind & GRID_NUMBER_FLAG ? qp : 999);
    for (int s = 0; s < int(std::size(kChangeUnitShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kChangeUnitShadows[s]));
    m_grid->SetLineColor(16772332);
    const struct {
        int col;
        const char* spec;
        const char* sql;
    } lists[] = {
        {ColOldWH, "CODE,Code,60^WAREHOUSE,Name,150", "SELECT DISTINCT Code, Name FROM ZQWarehouse"},
        {ColOldShelf, "CODE,Code,60^SHELF,Name,150", "SELECT DISTINCT Code, Name FROM ZQShelf"},
        {ColOldUnit, "CODE,Code,60^UINTCODE,Name,150", "SELECT Code, Name FROM ZQItemUnit"},
        {ColNewWH, "CODE,Code,60^WAREHOUSE,Name,150", "SELECT Code, Name FROM ZQWarehouse"},
        {ColNewShelf, "CODE,Code,60^SHELF,Name,150", "SELECT Code, Name FROM ZQShelf"},
        {ColNewUnit, "CODE,Code,60^UINTCODE,Name,150", "SELECT Code, Name FROM ZQItemUnit"},
    };
    // Each list column takes three calls in a fixed order: the layout of the drop-down, the query
    // that fills it and the name of its code field.
    for (const auto& l : lists) {
        m_grid->AddComboData(l.col, QString::fromLatin1(l.spec));
        m_grid->AddComboData(l.col, QString::fromLatin1(l.sql));
        m_grid->AddComboData(l.col, QStringLiteral("Code"));
    }
    // Changed and committed cells take the same path, so OnCellEdited can run more than once for
    // one entry and has to give the same result each time.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_CHANGED || code == GN_CELL_COMMITTED)
            OnCellEdited(col, row);
    });
    return true;
}

// Tells how many base units one such unit holds: a carton with Rate1 12 and Rate2 1 gives 12.
// Callers take 0 as "no usable packing", so it also stands for an empty code, a failed query and a
// rate that is not positive, which keeps a zero Rate2 out of the division.
double CICDlgChangeUnit::UnitRatio(CQDataSource& ds, const QString& item, const QString& unit)
{
    CQRowset rs(ds);
    if (item.isEmpty() || unit.isEmpty()
        || !rs.Open(QStringLiteral("SELECT Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"), {item, unit})
        || rs.IsEOF())
        return 0;
    // Fields are counted from 1 in the order of the SELECT.
    const double r1 = rs.GetFieldValueDouble(1), r2 = rs.GetFieldValueDouble(2);
    return r1 > 0 && r2 > 0 ? r1 / r2 : 0;
}

// Runs after each edit and goes from the item to the units to the quantities, since each step
// needs the one before. A failed check shows a message, clears the cells that depend on the bad
// value and leaves the rest of the row alone.
void CICDlgChangeUnit::OnCellEdited(int col, int row)
{
    CQDataSource& ds = *m_ds;
    const int qp = ZQApp().QtyPoint;
    // Prefers the code held by the drop-down; without one, the code is cut from the text of the
    // cell.
    auto code = [&](int c) {
        const QString k = m_grid->GetComboData(c, row).trimmed();
        return k.isEmpty() ? ZQCodePart(m_grid->GetData(c, row)).trimmed() : k;
    };
    // Clears a range of columns with both ends included, so it relies on the order of enum Col.
    auto clear = [&](int from, int to) {
        for (int c = from; c <= to; ++c)
            m_grid->SetData(QString(), c, row);
    };
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (col == ColItem) {
        m_grid->SetData(item, ColItem, row);
        // An item is accepted only if it exists and its UnitType is 1; otherwise the whole row is
        // cleared, the code included.
        if (item.isEmpty() || !CICItemHelper(&ds).IsItemCodeExist(item) || ZQItemDocInt(ds, item, "UnitType") != 1) {
            ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            clear(ColItem, ColRatio);
            return;
        }
        // The stock check at the end looks at one row alone. Two rows of one item could each pass
        // it and together take out more than the place holds, so a repeated code, whatever its
        // case, is reported and the rest of the row cleared.
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            if (r != row && m_grid->GetData(ColItem, r).trimmed().compare(item, Qt::CaseInsensitive) == 0) {
                ZQUi().MessageBox(this, ZQRes("MSG_DATA_REPEATED"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                clear(ColName, ColRatio);
                return;
            }
        m_grid->SetData(CICItemHelper(&ds).GetItemName(item), ColName, row);
    }
    // Quantities entered for another item, old place or old unit no longer hold, so they are
    // dropped. The new shelf and the new unit lie beyond this range: changing them keeps the old
    // quantity, and the new one is worked out again below.
    if (col <= ColNewWH)
        clear(ColOldQty, ColNewQty);
    if ((col == ColOldQty || col == ColNewQty) && MoneyValue(m_grid->GetData(col, row), qp) <= 0) {
        ZQUi().MessageBox(this, ZQRes("PUT_NOT_QTY"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        clear(ColOldQty, ColNewQty);
        return;
    }
    const QString oldUnit = code(ColOldUnit), newUnit = code(ColNewUnit);
    if (!oldUnit.isEmpty() && !newUnit.isEmpty()) {
        // A conversion into the same unit would change nothing, so the new unit is emptied and has
        // to be chosen again.
        if (oldUnit.compare(newUnit, Qt::CaseInsensitive) == 0) {
            ZQUi().MessageBox(this, ZQRes("VERIFY_ITEM_UNIT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetData(QString(), ColNewUnit, row);
            return;
        }
        // The ratios are shown as old:new, for example 12:1 for cartons into pieces. A unit
        // without packing shows as 0.
        const double oldRatio = UnitRatio(ds, item, oldUnit), newRatio = UnitRatio(ds, item, newUnit);
        m_grid->SetShadowData(QString::number(oldRatio), ShOldRatio, row);
        m_grid->SetShadowData(QString::number(newRatio), ShNewRatio, row);
        m_grid->SetData(QStringLiteral("%1:%2").arg(oldRatio).arg(newRatio), ColRatio, row);
        const QString wh = code(ColOldWH), shelf = code(ColOldShelf);
        if (!item.isEmpty() && !wh.isEmpty() && !shelf.isEmpty()) {
            // The place keeps its stock in the base unit; what it holds in the old unit.
            CQRowset rs(ds);
            const double base = rs.Open(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"
                                                       " AND WHCode = ? AND ShelfCode = ?"),
                                        {item, wh, shelf})
                    && !rs.IsEOF()
                ? rs.GetFieldValueDouble(1)
                : 0.0;
            // Turns base units into old units: 150 pieces at ratio 12 are 12.5 cartons. With ratio
            // 0 the stock counts as 0, so any quantity is refused further down.
            m_grid->SetShadowData(QString::number(oldRatio > 0 ? ZQRound(base / oldRatio, qp) : 0.0), ShStock, row);
            const double oldQty = MoneyValue(m_grid->GetData(ColOldQty, row), qp);
            // The new quantity is derived from the old: 5 cartons at 12:1 give 5 * 12 / 1 = 60
            // pieces. A new quantity typed by hand is replaced here as well. If the new unit has
            // no packing the cell stays empty, and OnSave will not take the row.
            m_grid->SetData(newRatio > 0 && oldQty > 0 ? FormatMoneyText(ZQRound(oldQty * oldRatio / newRatio, qp), qp) : QString(),
                            ColNewQty, row);
        }
    }
    // An empty shadow cell reads as 0, so a quantity entered before the units and the old place
    // are known is refused too. Taking out exactly the whole stock is allowed.
    const double oldQty = MoneyValue(m_grid->GetData(ColOldQty, row), qp), stock = m_grid->GetShadowData(ShStock, row).toDouble();
    if (oldQty > 0 && oldQty > stock) {
        ZQUi().MessageBox(this, QStringLiteral("%1  %2").arg(ZQRes("OVER_PACKING")).arg(stock, 0, 'f', qp), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        clear(ColOldQty, ColNewQty);
    }
}

// Checks all rows before collecting any, so one incomplete row stops the whole save. Rows without
// an item are skipped in both loops and do not count as entries.
QString CICDlgChangeUnit::OnSave()
{
    const int qp = ZQApp().QtyPoint;
    auto code = [&](int c, int row) {
        const QString k = m_grid->GetComboData(c, row).trimmed();
        return k.isEmpty() ? ZQCodePart(m_grid->GetData(c, row)).trimmed() : k;
    };
    int rows = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        ++rows;
        // The range starts after the item name and ends with the ratio, so each place, unit and
        // quantity must be filled, and both quantities must be above zero.
        for (int c = ColOldWH; c <= ColRatio; ++c)
            if (m_grid->GetData(c, row).trimmed().isEmpty() || (c >= ColOldQty && c <= ColNewQty && MoneyValue(m_grid->GetData(c, row), qp) <= 0)) {
                ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE_NEEDDETAIL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                return QString();
            }
    }
    if (rows == 0) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE_NEEDDETAIL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return QString();
    }
    QList<Change> changes;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        Change c;
        c.item = m_grid->GetData(ColItem, row).trimmed();
        if (c.item.isEmpty())
            continue;
        c.oldWH = code(ColOldWH, row);
        c.oldShelf = code(ColOldShelf, row);
        c.oldUnit = code(ColOldUnit, row);
        c.newWH = code(ColNewWH, row);
        c.newShelf = code(ColNewShelf, row);
        c.newUnit = code(ColNewUnit, row);
        c.oldQty = MoneyValue(m_grid->GetData(ColOldQty, row), qp);
        c.newQty = MoneyValue(m_grid->GetData(ColNewQty, row), qp);
        changes << c;
    }
    const QString no = SaveChanges(this, m_date->GetDate().toString(QStringLiteral("yyyy/MM/dd")), changes);
    // On failure the grid keeps its rows so that the user can correct them and save again; only a
    // saved document empties it.
    if (no.isEmpty())
        return QString();
    ZQUi().MessageBox(this, ZQRes("COMPLETE_SAVE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    m_grid->DeleteContents();
    m_grid->Redraw();
    return no;
}

QString CICDlgChangeUnit::SaveChanges(QWidget* parent, const QString& date, const QList<Change>& changes)
{
    Q_UNUSED(parent);
    // The pairs go onto a correction, which the adjustment form saves as any other.
    CICFrmStockAdjust adjust;
    adjust.InitialUpdate();
    adjust.CreateGLTransOption = 1;
    adjust.ChooseAdjustType(CICFrmStockAdjust::TypeAdjust);
    adjust.SetUnitChange(true);
    adjust.SetDlgItemText(CICFrmStockAdjust::IDC_REMARK, ZQRes("UNITTRANS"));
    if (auto* d = adjust.GetDlgItemT<CBMergeEdit>(CICFrmStockAdjust::IDC_DOCDATE))
        d->SetDate(date);
    CBInputListWnd* g = adjust.Grid();
    CQDataSource& ds = adjust.DataSource();
    const CZQSWinApp& app = ZQApp();
    int line = 0;
    for (const Change& c : changes) {
        // The old unit goes out at the cost of its own packing: the cost of
        // one stock unit times the stock units it holds; the new unit comes in
        // at the same amount spread over its quantity.
        const double stockCost = adjust.GetItemAdjustCost(c.item);
        // An item without a packing row for its stock unit counts that unit as one.
        const double stockRate = UnitRatio(ds, c.item, OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                                         QStringLiteral("DefStkUnitCode"), c.item));
        // Also keeps the division below from using zero.
        const double baseRate = stockRate > 0 ? stockRate : 1.0;
        const double oldRatio = UnitRatio(ds, c.item, c.oldUnit);
        // With a cost of 10 per piece, a stock unit ratio of 1 and an old ratio of 12, a carton
        // goes out at 12 * 10 / 1 = 120. If the old unit has the stock unit's ratio, or no packing
        // at all, the stock cost is taken as it is.
        const double outCost = ZQRound(oldRatio > 0 && oldRatio != baseRate ? oldRatio * stockCost / baseRate : stockCost, app.CostPoint);
        // Continuing the example, 5 cartons at 120 make an amount of 600, and 60 pieces come in at
        // 600 / 60 = 10 each. A new quantity of zero gives cost 0 instead of a division by zero.
        const double amount = ZQRound(c.oldQty * outCost, app.AmountPoint);
        const double inCost = c.newQty != 0 ? ZQRound(amount / c.newQty, app.CostPoint) : 0.0;
        // The members are references to the strings of c, which outlives the array. The outgoing
        // side comes first, so each change fills two neighbouring lines, "-" and then "+".
        const struct {
            const QString &wh, &shelf, &unit;
            double qty, cost;
            const char* mark;
        } sides[] = {{c.oldWH, c.oldShelf, c.oldUnit, c.oldQty, outCost, "-"},
                     {c.newWH, c.newShelf, c.newUnit, c.newQty, inCost, "+"}};
        for (const auto& s : sides) {
            // line runs on over all changes; rows are added only when the form's grid does not
            // have enough.
            while (line >= g->GetRecordCount())
                g->AppendRow();
            g->SetData(c.item, CICFrmStockAdjust::ColItem, line);
            adjust.SetLineItem(c.item, line, s.qty, s.unit);
            g->SetData(s.wh, CICFrmStockAdjust::ColWH, line);
            g->SetData(s.shelf, CICFrmStockAdjust::ColShelf, line);
            g->SetData(QString::fromLatin1(s.mark), CICFrmStockAdjust::ColMark, line);
            g->SetData(FormatMoneyText(s.cost, app.CostPoint), CICFrmStockAdjust::ColCost, line);
            // Has to run before the total is written, or the recalculation could replace it. An
            // amount of 100 over 3 pieces costs 33.33 each at two decimals, which multiplies back
            // to 99.99, while the line must keep 100.
            adjust.RecalcLine(line, CICFrmStockAdjust::ColQty);
            // Both lines carry the one amount, whatever the rounding of the new unit's cost.
            g->SetData(FormatMoneyText(amount, app.AmountPoint), CICFrmStockAdjust::ColTotal, line);
            ++line;
        }
    }
    adjust.RecalcTotals();
    // Used only when the form has given no number of its own; the time down to the millisecond
    // keeps such numbers apart.
    if (adjust.GetDlgItemText(CICFrmStockAdjust::IDC_DOCNO).trimmed().isEmpty())
        adjust.SetDlgItemText(CICFrmStockAdjust::IDC_DOCNO,
                              QStringLiteral("UC") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmsszzz")));
    // Read before saving, so the number returned is the one the document was saved under. Any
    // result of RecSave other than 1 counts as not saved.
    const QString no = adjust.GetDlgItemText(CICFrmStockAdjust::IDC_DOCNO).trimmed();
    return adjust.RecSave() == 1 ? no : QString();
}
