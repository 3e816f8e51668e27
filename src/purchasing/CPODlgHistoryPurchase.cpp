/*
 * Shows what is known of buying one item: the constructor builds three grids and a few read-only
 * fields, and Fill loads them from the database. OnInitDialog calls Fill, so the caller must set
 * m_ItemCode, and m_ApCode if one supplier is wanted, before the dialog opens. Each grid goes
 * through fillRows, which runs a statement and passes each row to a lambda returning the cell
 * texts in the grid's column order. Fill replaces whatever was shown, so it can be run again after
 * the codes change, though the window title is set in OnInitDialog alone.
 */
#include "CPODlgHistoryPurchase.h"

#include "CBILLDlgInquiryGrid.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A column's place in the vector becomes its grid index, so the text lists built in Fill must keep
// the same order as the columns given here. Headings are text keys resolved through ZQRes.
CBInputListWnd* listGrid(CBaseDialog* dlg, int id, const std::vector<ZQInquiryColumn>& columns)
{
    auto* grid = dlg->RegisterControlT(id, new CBInputListWnd(dlg, id));
    grid->SetAllowRowDelete(false);
    grid->ModifyStyle(0, GRID_NO_APPEND);
    grid->SetLineColor(0x00E8F3FF);
    for (size_t i = 0; i < columns.size(); ++i)
        grid->InsertColumn(int(i), ZQRes(columns[i].key), columns[i].width, columns[i].kind);
    return grid;
}

// Appends the rows of a statement, each column turned into its cell text.
void fillRows(CQDataSource& ds, CBInputListWnd* grid, const QString& sql, const QVariantList& params,
              const std::function<QStringList(const CQRowset&)>& cells)
{
    // The old rows go before the statement is opened, so a query that fails or finds nothing
    // leaves an empty grid instead of the previous item's rows.
    grid->DeleteContents();
    CQRowset rs(ds);
    if (rs.Open(sql, params))
        for (; !rs.IsEOF(); rs.FetchRow())
            ZQSalesGridRow(grid, cells(rs));
    grid->Redraw();
}

} // namespace

CPODlgHistoryPurchase::CPODlgHistoryPurchase(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // L is given to the text columns and N to quantities and prices; the discount takes L because
    // Fill shows it as the stored word, not as a number.
    constexpr int L = GRID_TEXT_LOCKED, N = 0x10;
    auto* top = new QVBoxLayout(this);
    m_received = listGrid(this, IDC_RECEIVED,
                          {{"PODATE", 90, L}, {"PO_DOCNO", 90, L}, {"ITEMQTY", 80, N}, {"BUYUNIT", 90, L},
                           {"PRICE_UNIT", 90, N}, {"DISCOUNTM", 90, L}, {"MST_APMASTER", 90, L}});
    m_ordered = listGrid(this, IDC_ORDERED,
                         {{"SUPPLIER", 170, L}, {"DOCNO_PO", 90, L}, {"DATE_PURCHASE_GOODS", 90, L}, {"UNIT_ORDER", 90, L},
                          {"REMAIN_QTY", 90, N}, {"DELIVERY_DATE", 90, L}});
    m_stock = listGrid(this, IDC_STOCK,
                       {{"WAREHOUSE_ITEM", 80, L}, {"SHELF", 80, L}, {"UINTCODE", 80, L}, {"BALANCE_NUMBER", 80, N}});
    top->addWidget(new QLabel(ZQRes("LB_HISTORY_PURCHASE"), this));
    // The stretch factors share the spare height 2 : 1 : 1 between the receipts, the open orders
    // and the bottom row, so the receipts get about half of it.
    top->addWidget(m_received, 2);
    top->addWidget(new QLabel(ZQRes("LIST_REMAIN_RECEIVE"), this));
    top->addWidget(m_ordered, 1);
    top->addWidget(new QLabel(ZQRes("BALANCE_PRESENT"), this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_stock, 2);
    auto* limits = new QVBoxLayout;
    for (auto [id, key] : {std::pair{int(IDC_STOCKMIN), "STOCK_MINIMUM"}, std::pair{int(IDC_STOCKMAX), "STOCK_MAXIMUM"}}) {
        limits->addWidget(new QLabel(ZQRes(key), this));
        auto* e = RegisterControlT(id, new QLineEdit(this));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        limits->addWidget(e);
    }
    limits->addStretch();
    auto* close = RegisterControlT(IDC_OK, new QPushButton(ZQRes("F11_OK"), this));
    QObject::connect(close, &QPushButton::clicked, this, [this] { OnOK(); });
    limits->addWidget(close);
    bottom->addLayout(limits, 1);
    top->addLayout(bottom, 1);
    top->addWidget(RegisterControlT(IDC_INFO, new QLabel(this)));
    resize(820, 600);
}

bool CPODlgHistoryPurchase::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 : %2 / %3").arg(ZQRes("DETAILITEMPRODUCT"), m_ItemCode, GetItemName(m_ItemCode)));
    Fill();
    return true;
}

void CPODlgHistoryPurchase::Fill()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Quantities and stock limits use the program's quantity decimals, prices its price decimals.
    const int qd = app.QtyPoint, pd = app.PricePoint;
    auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
    // A code with its name, as "code / name".
    auto named = [](const QString& code, const QString& name) { return code.isEmpty() ? QString() : code + QStringLiteral(" / ") + name; };
    // A blank code gives an empty cell instead of a lone " / "; code "A1" with the name "Main"
    // gives "A1 / Main".
    auto master = [&](const char* table, const QString& code) {
        return named(code.trimmed(), OLEDBGetMasterName(QString::fromLatin1(table), code.trimmed()));
    };
    // Trimmed once here because both values are bound into the queries, and a supplier code of
    // blanks must count as no supplier.
    const QString item = m_ItemCode.trimmed(), supplier = m_ApCode.trimmed();

    // The nine latest receipts and purchases (not the debt set-ups), of the supplier when one is given.
    QString sql = QStringLiteral("SELECT s.DocDate, s.DocNo, s.Qty, s.UnitCode, s.Price, s.DiscountWord, s.ApCode"
                                 " FROM ZQApInvoiceSub s JOIN ZQApInvoice h ON h.DocNo = s.DocNo"
                                 " WHERE s.ItemCode = ? AND s.TransState = 0 AND s.IsCancel = 0"
                                 " AND COALESCE(h.GRIRBillStatus, 0) <> 2");
    // Values are bound by position: the item answers the first question mark, and the supplier is
    // appended together with its own condition. The COALESCE above keeps headers whose status is
    // null, since null <> 2 is not true in SQL and would drop them.
    QVariantList params{item};
    if (!supplier.isEmpty()) {
        sql += QStringLiteral(" AND s.ApCode = ?");
        params << supplier;
    }
    // Must be added last, after the optional supplier condition, which still belongs to WHERE. The
    // limit counts lines, not documents: if the latest receipt holds twelve lines of the item, its
    // first nine fill the grid.
    sql += QStringLiteral(" ORDER BY s.DocDate DESC, s.DocNo DESC, s.LineNumber LIMIT 9");
    fillRows(ds, m_received, sql, params, [&](const CQRowset& rs) {
        return QStringList{XDateToShow(rs.GetFieldValue("DocDate")), rs.GetFieldValue("DocNo"),
                           money(rs.GetFieldValueDouble("Qty"), qd), rs.GetFieldValue("UnitCode"),
                           money(rs.GetFieldValueDouble("Price"), pd), rs.GetFieldValue("DiscountWord"),
                           rs.GetFieldValue("ApCode")};
    });

    // Every supplier's order lines still to come.
    fillRows(ds, m_ordered,
             QStringLiteral("SELECT s.ApCode, s.DocNo, s.DocDate, s.UnitCode, s.RemainQty, h.DueDate FROM ZQPurchaseOrderSub s"
                            " LEFT JOIN ZQPurchaseOrder h ON h.DocNo = s.DocNo"
                            " WHERE s.ItemCode = ? AND s.TransState = 0 AND s.IsCancel = 0 AND s.RemainQty > 0"
                            " ORDER BY s.ApCode, s.DocDate, s.DocNo, s.LineNumber LIMIT 9"),
             {item}, [&](const CQRowset& rs) {
                 // The header is left-joined, so a line without one still appears; its due date is
                 // then empty and the cell stays blank.
                 const QString ap = rs.GetFieldValue("ApCode").trimmed(), due = rs.GetFieldValue("DueDate");
                 return QStringList{named(ap, GetApName(ap)), rs.GetFieldValue("DocNo"), XDateToShow(rs.GetFieldValue("DocDate")),
                                    master("ZQItemUnit", rs.GetFieldValue("UnitCode")),
                                    money(rs.GetFieldValueDouble("RemainQty"), qd), due.isEmpty() ? QString() : XDateToShow(due)};
             });

    // Stock rows are summed per warehouse, shelf and unit: 5 and 7 on the same shelf in the same
    // unit show as one row of 12, while another unit gets its own row. Groups that sum to zero are
    // listed too.
    fillRows(ds, m_stock,
             QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, SUM(Qty) AS Qty FROM ZQStkWarehouse WHERE ItemCode = ?"
                            " GROUP BY WHCode, ShelfCode, UnitCode ORDER BY WHCode, ShelfCode, UnitCode LIMIT 9"),
             {item}, [&](const CQRowset& rs) {
                 return QStringList{master("ZQWarehouse", rs.GetFieldValue("WHCode")), master("ZQShelf", rs.GetFieldValue("ShelfCode")),
                                    master("ZQItemUnit", rs.GetFieldValue("UnitCode")), money(rs.GetFieldValueDouble("Qty"), qd)};
             });

    // IsEOF is asked only after a successful Open, so a failed query and an unknown item both end
    // as not found.
    CQRowset card(ds);
    const bool found = card.Open(QStringLiteral("SELECT StockMin, StockMax, Name2, MyDescription, StockQtyWord FROM ZQItem WHERE Code = ?"),
                                 {item})
        && !card.IsEOF();
    // Blank limits mean that no item card was found; a card whose limit is zero goes through the
    // number format instead.
    SetDlgItemText(IDC_STOCKMIN, found ? money(card.GetFieldValueDouble("StockMin"), qd) : QString());
    SetDlgItemText(IDC_STOCKMAX, found ? money(card.GetFieldValueDouble("StockMax"), qd) : QString());
    // The item's short name, description and stock word, those it has.
    QStringList info;
    if (found)
        for (auto [key, column] : {std::pair{"SHORTNAME", "Name2"}, std::pair{"BILLOTHER_PROPERTIES", "MyDescription"},
                                   std::pair{"QTY", "StockQtyWord"}}) {
            // The column names in the list above must also be in the SELECT of the card.
            const QString v = card.GetFieldValue(column).trimmed();
            if (!v.isEmpty())
                info << ZQRes(key) + QStringLiteral(" : ") + v;
        }
    // Joining after the blanks are skipped leaves no stray slashes: with a short name and a stock
    // word but no description, the line has two parts and one slash. An item not found clears the
    // line.
    SetDlgItemText(IDC_INFO, info.join(QLatin1Char('/')));
}
