#include "CPODlgHistoryPurchase.h"

#include "CBILLDlgInquiryGrid.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

CBInputListWnd* listGrid(CBaseDialog* dlg, int id, const std::vector<ZQInquiryColumn>& columns)
{
    auto* grid = dlg->RegisterControlT(id, new CBInputListWnd(dlg, id));
    grid->SetAllowRowDelete(false);
    grid->ModifyStyle(0, GRID_NO_APPEND);
    grid->SetLineColor(0x00E8F3FF);
    for (size_t i = 0; i < columns.size(); ++i)
        grid->InsertColumn(int(i), res(columns[i].key), columns[i].width, columns[i].kind);
    return grid;
}

// Appends the rows of a statement, each column turned into its cell text.
void fillRows(CQDataSource& ds, CBInputListWnd* grid, const QString& sql, const QVariantList& params,
              const std::function<QStringList(const CQRowset&)>& cells)
{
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
    constexpr int L = GRID_TEXT_LOCKED;
    auto* top = new QVBoxLayout(this);
    m_received = listGrid(this, IDC_RECEIVED,
                          {{"DOCNO_DATE", 80, L}, {"DOCNO", 100, L}, {"ITEMQTY", 70, L}, {"UNITCODE", 60, L},
                           {"BUYPRICE", 80, L}, {"DISCOUNT", 70, L}, {"AMOUNT", 90, L}, {"APCODE", 80, L}});
    m_ordered = listGrid(this, IDC_ORDERED,
                         {{"APCODE", 80, L}, {"DOCNO", 100, L}, {"DOCNO_DATE", 80, L}, {"ITEMQTY", 70, L},
                          {"QTY_REMAIN", 70, L}, {"UNITCODE", 60, L}, {"BUYPRICE", 80, L}});
    m_stock = listGrid(this, IDC_STOCK, {{"WAREHOUSE_ITEM", 90, L}, {"SHELF", 90, L}, {"UNITCODE", 70, L}, {"ITEMQTY", 90, L}});
    top->addWidget(new QLabel(res("HISTORY_PURCHASE"), this));
    top->addWidget(m_received, 2);
    top->addWidget(new QLabel(res("ITEM_PURCHASE_ORDER"), this));
    top->addWidget(m_ordered, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_stock, 2);
    auto* limits = new QVBoxLayout;
    for (auto [id, key] : {std::pair{int(IDC_STOCKMIN), "STOCK_MIN"}, std::pair{int(IDC_STOCKMAX), "STOCK_MAX"}}) {
        limits->addWidget(new QLabel(res(key), this));
        auto* e = RegisterControlT(id, new QLineEdit(this));
        e->setReadOnly(true);
        limits->addWidget(e);
    }
    limits->addStretch();
    auto* close = RegisterControlT(2, new QPushButton(res("ESC_CLOSE"), this));
    QObject::connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    limits->addWidget(close);
    bottom->addLayout(limits, 1);
    top->addLayout(bottom, 1);
    resize(820, 600);
}

bool CPODlgHistoryPurchase::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 %2 / %3").arg(res("HISTORY_PURCHASE"), m_ItemCode, GetItemName(m_ItemCode)));
    Fill();
    return true;
}

void CPODlgHistoryPurchase::Fill()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int qd = app.QtyPoint, pd = app.PricePoint, ad = app.AmountPoint;
    auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
    const QString item = m_ItemCode.trimmed(), supplier = m_ApCode.trimmed();

    QString sql = QStringLiteral("SELECT s.DocDate, s.DocNo, s.Qty, s.UnitCode, s.Price, s.DiscountWord, s.Amount, s.ApCode"
                                 " FROM ZQApInvoiceSub s JOIN ZQApInvoice h ON h.DocNo = s.DocNo"
                                 " WHERE s.ItemCode = ? AND s.TransState = 0 AND s.IsCancel = 0"
                                 " AND COALESCE(h.GRIRBillStatus, 0) <> 2");
    QVariantList params{item};
    if (!supplier.isEmpty()) {
        sql += QStringLiteral(" AND s.ApCode = ?");
        params << supplier;
    }
    sql += QStringLiteral(" ORDER BY s.DocDate DESC, s.DocNo DESC, s.LineNumber");
    fillRows(ds, m_received, sql, params, [&](const CQRowset& rs) {
        return QStringList{XDateToShow(rs.GetFieldValue("DocDate")), rs.GetFieldValue("DocNo"),
                           money(rs.GetFieldValueDouble("Qty"), qd), rs.GetFieldValue("UnitCode"),
                           money(rs.GetFieldValueDouble("Price"), pd), rs.GetFieldValue("DiscountWord"),
                           money(rs.GetFieldValueDouble("Amount"), ad), rs.GetFieldValue("ApCode")};
    });

    fillRows(ds, m_ordered,
             QStringLiteral("SELECT ApCode, DocNo, DocDate, Qty, RemainQty, UnitCode, Price FROM ZQPurchaseOrderSub"
                            " WHERE ItemCode = ? AND TransState = 0 AND IsCancel = 0 AND RemainQty > 0"
                            " ORDER BY ApCode, DocDate, DocNo, LineNumber"),
             {item}, [&](const CQRowset& rs) {
                 return QStringList{rs.GetFieldValue("ApCode"), rs.GetFieldValue("DocNo"),
                                    XDateToShow(rs.GetFieldValue("DocDate")), money(rs.GetFieldValueDouble("Qty"), qd),
                                    money(rs.GetFieldValueDouble("RemainQty"), qd), rs.GetFieldValue("UnitCode"),
                                    money(rs.GetFieldValueDouble("Price"), pd)};
             });

    fillRows(ds, m_stock,
             QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, SUM(Qty) AS Qty FROM ZQStkWarehouse WHERE ItemCode = ?"
                            " GROUP BY WHCode, ShelfCode, UnitCode ORDER BY WHCode, ShelfCode, UnitCode"),
             {item}, [&](const CQRowset& rs) {
                 return QStringList{rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"), rs.GetFieldValue("UnitCode"),
                                    money(rs.GetFieldValueDouble("Qty"), qd)};
             });

    CQRowset limits(ds);
    const bool found = limits.Open(QStringLiteral("SELECT StockMin, StockMax FROM ZQItem WHERE Code = ?"), {item}) && !limits.IsEOF();
    SetDlgItemText(IDC_STOCKMIN, found ? money(limits.GetFieldValueDouble("StockMin"), qd) : QString());
    SetDlgItemText(IDC_STOCKMAX, found ? money(limits.GetFieldValueDouble("StockMax"), qd) : QString());
}
