/*
 * Fills a read-only grid with the ZQStkWarehouse rows of one item, in warehouse order. The caller
 * sets m_ItemCode, and for conversion m_UnitCode and m_Convert = 1, before OnInitDialog runs,
 * since the rows are read there and nowhere else. The constructor only builds the columns.
 */
#include "CICDlgBalanceByWarehouse.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgBalanceByWarehouse);

CICDlgBalanceByWarehouse::CICDlgBalanceByWarehouse(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("SHOW_QTY_BY_WH"));
    auto* top = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->InsertColumn(COL_WH, ZQRes("WHCODENAME"), 200, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_UNIT, ZQRes("UNIT"), 150, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_QTY, ZQRes("QTY"), 100, GRID_NUMBER_LOCKED, QString(), ZQApp().QtyPoint);
    m_grid->InsertColumn(COL_DATE, ZQRes("LAST_RECEIVE_DATE"), 105, GRID_DATE_LOCKED);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    top->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_CLOSE, ZQRes("ESC_CLOSE")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    resize(620, 320);
}

bool CICDlgBalanceByWarehouse::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Rows are appended below, so the grid is emptied first.
    m_grid->DeleteContents();
    CQDataSource& ds = DataSource();
    const int qp = ZQApp().QtyPoint;
    // Rate1 and Rate2 come from the item's packing row for the caller's unit. They are read once
    // here and applied to each stock row in the loop.
    double r1 = 1, r2 = 1;
    if (m_Convert == 1) {
        CQRowset p(ds);
        if (p.Open(QStringLiteral("SELECT Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                   {m_ItemCode, m_UnitCode})
            && !p.IsEOF()) {
            r1 = p.GetFieldValueDouble(1);
            r2 = p.GetFieldValueDouble(2);
        }
    }
    CQRowset rs(ds);
    // The left joins keep a stock row whose warehouse or unit code has no master row. Fields are
    // read by their position in this list, counted from 1, so a change of the column order means
    // changing the indexes in the loop too. If the query fails the dialog still opens, with no
    // rows.
    if (!rs.Open(QStringLiteral("SELECT k.DocDate, k.WHCode, w.Name, k.UnitCode, u.Name, k.Qty FROM ZQStkWarehouse k "
                                "LEFT JOIN ZQWarehouse w ON w.Code = k.WHCode LEFT JOIN ZQItemUnit u ON u.Code = k.UnitCode "
                                "WHERE k.ItemCode = ? ORDER BY k.WHCode, k.RowOrder"),
                 {m_ItemCode}))
        return true;
    // An empty code gives an empty cell instead of a lone "/".
    auto named = [](const QString& code, const QString& name) {
        return code.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(code, name);
    };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        double qty = ZQRound(rs.GetFieldValueDouble(6), qp);
        QString unit = rs.GetFieldValue(4).trimmed(), unitName = rs.GetFieldValue(5).trimmed();
        // The test on r1 prevents a division by zero; such a row keeps its stored unit and
        // quantity. With Rate1 = 12 and Rate2 = 1, a stored quantity of 30 becomes 1 * 30 / 12 =
        // 2.5 in the caller's unit, subject to rounding to QtyPoint decimals.
        if (m_Convert == 1 && r1 != 0) {
            // Shown in the caller's unit.
            qty = ZQRound(r2 * qty / r1, qp);
            unit = m_UnitCode;
            unitName = GetUnitName(ds, m_UnitCode);
        }
        m_grid->SetData(named(rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed()), COL_WH, r);
        m_grid->SetData(named(unit, unitName), COL_UNIT, r);
        m_grid->SetData(FormatMoneyText(qty, qp), COL_QTY, r);
        m_grid->SetData(rs.GetFieldValue(1).trimmed(), COL_DATE, r);
        m_grid->AppendRow();
    }
    return true;
}
