/*
 * Edits price rows in a grid on behalf of a caller who owns the list. m_mode and m_masterCode must
 * be set before the dialog is shown, since OnInitDialog picks titles and column kinds by the mode
 * and copies the rows into cells. While the user works, the grid's notify signal leads to Pick,
 * CodeEntered and FillVatPartner, which fill neighbouring cells. OnOK asks FirstWrongRow first,
 * then reads the cells back into a new list that replaces the caller's.
 */
#include "CARDlgItemPriceList.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps the pointer rather than a copy, so the list must outlive the dialog. The columns are not
// built here because m_mode is still at its default at this point.
CARDlgItemPriceList::CARDlgItemPriceList(ZQArPriceRows* rows, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_rows(rows)
{
    setWindowTitle(ZQRes(QStringLiteral("BILL_PRICE_ITEM")));
    auto* lay = new QVBoxLayout(this);
    // IDC_GRID and IDC_OK are both 1, so the grid is registered as 1042 and 1 is left to the OK
    // button.
    m_grid = RegisterControlT(1042, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid);
    // Which sale type each of the sixteen price columns is: eight amounts,
    // then the formulas of the same eight.
    auto legend = [this](const char* title, int first) {
        QStringList lines{ZQRes(QString::fromLatin1(title))};
        for (int n = first; n < first + 8; ++n)
            lines << QStringLiteral("%1 = %2").arg(n).arg(SaleTypeOfPrice(n));
        auto* l = new QLabel(lines.join(QLatin1Char('\n')), this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto* legends = new QHBoxLayout;
    legends->setSpacing(32);
    legends->addWidget(m_amountLegend = legend("PRICE_AMOUNT", 1));
    legends->addWidget(m_formulaLegend = legend("PRICE_FORMULA", 9));
    legends->addStretch(1);
    lay->addLayout(legends);
    lay->addLayout(ZQDialogButtons(*this, 1, 2));
    resize(1100, 480);
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) {
        // Committing a price cell and leaving it both count; the second call changes nothing once
        // the partner is filled. The price columns are 6 to 13.
        if ((code == GN_CELL_COMMITTED || code == GN_CELL_LEFT) && col >= COL_PRICE1 && col < COL_FORMULA1)
            FillVatPartner(col, row);
        if (code == GN_CELL_COMMITTED && col == COL_CODE)
            CodeEntered(row);
        if (code == GN_PICK)
            Pick(col, row);
        // The list of units is narrowed as it opens, because in customer mode the item can differ
        // from row to row and may have changed since the last opening.
        if (code == GN_LIST_OPENING && col == COL_UNIT)
            ZQNarrowUnitList(m_grid, DataSource(), m_mode == MODE_ITEM ? m_masterCode : m_grid->GetData(COL_CODE, row));
    });
}

QString CARDlgItemPriceList::SaleTypeOfPrice(int n)
{
    if (n < 1 || n > 16)
        return QString();
    // Formulas share the sale types of their amounts: 9 gives (9 - 1) % 8 + 1 = 1, and 16 gives 8.
    return ZQRes(QStringLiteral("PRICE_SALE_TYPE_%1").arg((n - 1) % 8 + 1));
}

QString CARDlgItemPriceList::AmountLegend() const { return m_amountLegend->text(); }

QString CARDlgItemPriceList::FormulaLegend() const { return m_formulaLegend->text(); }

bool CARDlgItemPriceList::OnInitDialog()
{
    const CZQSWinApp& app = ZQApp();
    const bool item = m_mode == MODE_ITEM;
    m_grid->SetLineColor(0xFFFFE6);
    m_grid->InsertColumn(COL_CODE, ZQRes(item ? QStringLiteral("ARCODE") : QStringLiteral("ITEMCODE")), 90, GRID_PICK);
    m_grid->InsertColumn(COL_NAME, ZQRes(item ? QStringLiteral("AR_NAME") : QStringLiteral("ITEMNAME")), 150, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_GROUP, ZQRes(QStringLiteral("AR_GROUP")), 90, item ? GRID_PICK : GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_UNIT, ZQRes(QStringLiteral("UINTCODE")), 60, GRID_LIST);
    m_grid->AddComboData(COL_UNIT, QStringLiteral("%1,Code,50^%2,Name,150")
                                       .arg(ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("UINTCODE"))));
    m_grid->AddComboData(COL_UNIT, QStringLiteral("SELECT Code,Name FROM ZQItemUnit"));
    m_grid->AddComboData(COL_UNIT, QStringLiteral("Code"));
    m_grid->InsertColumn(COL_FROM, ZQRes(QStringLiteral("FROM_QTY")), 60, GRID_NUMBER, QString(), app.QtyPoint);
    m_grid->InsertColumn(COL_TO, ZQRes(QStringLiteral("TO_QTY")), 60, GRID_NUMBER, QString(), app.QtyPoint);
    // The titles run from 1 to 8 for the amounts and from 9 to 16 for the formulas, the same
    // numbers the legends use.
    for (int i = 0; i < 8; ++i)
        m_grid->InsertColumn(COL_PRICE1 + i, ZQRes("PRICE_N").arg(i + 1), 70, GRID_NUMBER, QString(), app.PricePoint);
    for (int i = 0; i < 8; ++i)
        m_grid->InsertColumn(COL_FORMULA1 + i, ZQRes("PRICE_N").arg(i + 9), 70, GRID_TEXT, QString(), 529);
    m_grid->SetDataSource(&DataSource());

    // Quantities and prices with thousands separators, a zero as "-".
    auto shown = [](double v, int digits) { return IsDoubleEqual(v, 0.0, digits) ? QStringLiteral("-") : MoneyType(v, digits); };
    for (const ZQArPriceRow& p : *m_rows) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(item ? p.ArCode : p.ItemCode, COL_CODE, r);
        // The name is looked up afresh rather than taken from the row's Remark, though OnOK stores
        // the shown name there.
        m_grid->SetData(item ? GetArName(p.ArCode) : GetItemName(p.ItemCode), COL_NAME, r);
        m_grid->SetData(p.ArGroupCode, COL_GROUP, r);
        m_grid->SetData(p.UnitCode, COL_UNIT, r);
        m_grid->SetData(shown(p.FromQty, app.QtyPoint), COL_FROM, r);
        m_grid->SetData(shown(p.ToQty, app.QtyPoint), COL_TO, r);
        for (int i = 0; i < 8; ++i) {
            m_grid->SetData(shown(p.PriceAmount[size_t(i)], app.PricePoint), COL_PRICE1 + i, r);
            m_grid->SetData(p.PriceFormula[size_t(i)], COL_FORMULA1 + i, r);
        }
        m_grid->AppendRow();
    }
    return true;
}

bool CARDlgItemPriceList::Pick(int col, int row)
{
    const bool item = m_mode == MODE_ITEM;
    if (col == COL_CODE && !item) {
        // Items of stock type 1 are not sold by price sheet.
        const QStringList codes =
            ZQPickItems(this, DataSource(), m_grid, QStringLiteral("ItemTransConfig"), QStringLiteral(" (ZQITEM.STOCKTYPE<>1) "));
        if (codes.isEmpty())
            return false;
        ZQPutPickedCodes(m_grid, COL_CODE, row, codes, [this](int r) { CodeEntered(r); });
        return true;
    }
    // Item mode: the branch above has already returned for customer mode.
    if (col == COL_CODE) {
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(DataSource());
        if (!list.Browse2(rs, QStringLiteral("ArTransConfig"), m_grid->GetControlData()) || rs.IsEOF())
            return false;
        ZQPutPickedCodes(m_grid, COL_CODE, row, {rs.GetFieldValue(QStringLiteral("Code")).trimmed()},
                         [this](int r) { CodeEntered(r); });
        return true;
    }
    if (col == COL_GROUP && item) {
        QString groups;
        if (!ZQPickCodes(this, DataSource(), QStringLiteral("ZQArGroup"), "AR_GROUP", "CUSTGROUP_NAME", 250, groups))
            return false;
        // The chosen groups go into one cell as a single text. No callback is passed, as a group
        // brings no name or unit with it.
        ZQPutPickedCodes(m_grid, COL_GROUP, row, {groups}, {});
        return true;
    }
    return false;
}

// Fills the name and replaces the unit with the item's DefStkUnitCode, also when a unit was chosen
// before. In item mode the entered code is a customer's, so the unit comes from the item in
// m_masterCode. A blank code leaves the row as it is.
void CARDlgItemPriceList::CodeEntered(int row)
{
    const QString code = m_grid->GetData(COL_CODE, row).trimmed();
    if (code.isEmpty())
        return;
    const bool item = m_mode == MODE_ITEM;
    m_grid->SetData(item ? GetArName(code) : GetItemName(code), COL_NAME, row);
    const QString itemCode = item ? m_masterCode : code;
    m_grid->SetData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DefStkUnitCode"), itemCode),
                    COL_UNIT, row);
}

void CARDlgItemPriceList::FillVatPartner(int col, int row)
{
    const int dec = ZQApp().PricePoint;
    const double rate = ZQApp().TaxRate;
    const int level = col - COL_PRICE1;            // 0..7
    const bool excluded = level % 2 == 0;          // levels 1, 3, 5, 7 are without VAT
    // Pairs are neighbouring columns: 6 goes with 7, 7 with 6, and 13 with 12.
    const int partner = excluded ? col + 1 : col - 1;
    const double p = MoneyValue(m_grid->GetData(col, row), dec);
    // A partner that already holds a price is kept, so correcting one price later does not
    // overwrite the other.
    if (!(p > 0) || !IsDoubleEqual(MoneyValue(m_grid->GetData(partner, row), dec), 0.0, dec))
        return;
    const double v = excluded ? p * (rate + 100.0) * 0.01 : p * 100.0 / (rate + 100.0);
    m_grid->SetData(MoneyType(ZQRound(v, dec), dec), partner, row);
}

int CARDlgItemPriceList::FirstWrongRow() const
{
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        auto num = [&](int c) { return MoneyValue(m_grid->GetData(c, r), 6); };
        // A code or a group is enough to name the row. Of the eight prices just the first pair is
        // required, and both of its halves must be above zero.
        if ((m_grid->GetData(COL_CODE, r).trimmed().isEmpty() && m_grid->GetData(COL_GROUP, r).trimmed().isEmpty())
            || m_grid->GetComboData(COL_UNIT, r).trimmed().isEmpty() || num(COL_FROM) <= 0 || num(COL_TO) <= 0
            || num(COL_PRICE1) <= 0 || num(COL_PRICE1 + 1) <= 0)
            return r + 1;
    }
    return 0;
}

void CARDlgItemPriceList::OnOK()
{
    if (const int wrong = FirstWrongRow()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PRICE_ROW_WRONG")).arg(wrong), QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    const bool item = m_mode == MODE_ITEM;
    // Rows are gathered in a local list and assigned at the end, so the caller's list stays whole
    // until the grid has been read through.
    ZQArPriceRows rows;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        ZQArPriceRow p;
        const QString code = m_grid->GetData(COL_CODE, r).trimmed();
        p.ItemCode = item ? m_masterCode : code;
        p.ArCode = item ? code : m_masterCode;
        p.ArGroupCode = m_grid->GetData(COL_GROUP, r).trimmed();
        p.UnitCode = m_grid->GetComboData(COL_UNIT, r).trimmed();
        p.Remark = m_grid->GetData(COL_NAME, r);
        p.FromQty = MoneyValue(m_grid->GetData(COL_FROM, r), 6);
        p.ToQty = MoneyValue(m_grid->GetData(COL_TO, r), 6);
        for (int i = 0; i < 8; ++i) {
            p.PriceAmount[size_t(i)] = MoneyValue(m_grid->GetData(COL_PRICE1 + i, r), 6);
            p.PriceFormula[size_t(i)] = m_grid->GetData(COL_FORMULA1 + i, r);
        }
        // An item's row may name customer groups alone: the price of those
        // groups' customers, kept without a customer code.
        const bool named = !p.ArCode.isEmpty() || (item && !p.ArGroupCode.isEmpty());
        // FirstWrongRow has already checked unit, quantities and prices. What can still drop a row
        // here is a missing item code or, in customer mode, an empty m_masterCode.
        if (p.ItemCode.isEmpty() || p.UnitCode.isEmpty() || !named || !(p.FromQty > 0) || !(p.ToQty > 0)
            || (p.PriceAmount[0] == 0 && p.PriceAmount[1] == 0))
            continue;
        rows.push_back(p);
    }
    *m_rows = rows;
    EndDialog(IDOK_CODE);
}
