/*
 * Lists purchase orders that are neither confirmed nor cancelled and confirms the ticked ones by
 * direct updates on ZQPurchaseOrder. The constructor builds the condition fields, buttons and
 * list; OnInitialUpdate then prepares them and leaves the form empty. FillOrderList turns the
 * conditions into a query and adds a row for each order found, and ApproveTickedOrders reads the
 * order numbers back from the ticked rows. The list is all that links the two steps, so the update
 * tests the state of an order again.
 */
#include "CPOFrmApprovePurchaseOrder.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CPOFrmApprovePurchaseOrder);

namespace {
using ApprovePurchaseOrderForm = CPOFrmApprovePurchaseOrder;

// The entries stand in the order of enum Column, since FillOrderList hands its cells over by
// position. A column added to the enum needs a definition here and a cell there, both at the same
// place.
const ZQBuyingListView::ListColumn kApprovePurchaseOrderColumns[ApprovePurchaseOrderForm::ColCount] = {
    {"S", 30, false},          {"DOCNO_PO", 90, false},  {"DATE_PURCHASE", 70, false}, {"MST_APMASTER", 190, false},
    {"DEPART", 100, false},    {"TAXAMOUNT", 80, true},  {"TOTAL_NET", 80, true},      {"FAX", 0, true},
};
const unsigned kOddRowColour = 0xE6F2F2;
} // namespace

CPOFrmApprovePurchaseOrder::CPOFrmApprovePurchaseOrder() : ZQBuyingListView(IDD, kCommand, kOrderCommand)
{
    setWindowTitle(ZQRes("20019"));
    auto* lay = new QGridLayout(this);
    const int row = layOutRanges(lay, {{IDC_FROM_DOCNO, IDC_TO_DOCNO, ZQRes("FORM_PONO")},
                                       {IDC_FROM_DATE, IDC_TO_DATE, ZQRes("FROM_DATE1")},
                                       {IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, ZQRes("FROM_CODEAP")},
                                       {IDC_FROM_DEPART, IDC_TO_DEPART, ZQRes("DEPART_CODE")}});
    const std::pair<int, const char*> buttons[] = {
        {IDC_LOAD, "!F5_PROCESS_CONDIT"}, {IDC_APPROVE, "!F11_ITEM_APPROVE"}, {IDC_APPROVE_FAX, "!APPROVE_SENDFAX"}};
    std::vector<QWidget*> made;
    for (const auto& [id, key] : buttons)
        made.push_back(RegisterControl(id, new QPushButton(ZQRes(key), this)));
    connect(GetDlgItemT<QPushButton>(IDC_LOAD), &QPushButton::clicked, this, [this] { FillOrderList(); });
    for (int id : {IDC_APPROVE, IDC_APPROVE_FAX})
        connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, [this] { ApproveTickedOrders(); });
    layOutList(lay, row, made, IDC_LIST, ColCount);
    // Approving the ticked orders is the view's save (F11, the record bar and
    // its keys), open to a user who may confirm documents.
    BindRecordCommand(ZQRecCmd::Save, [this] { ApproveTickedOrders(); }, [] {
        // The two buttons call ApproveTickedOrders directly and do not pass through this
        // condition, which is why that method repeats the same test. A change to one must be made
        // in the other.
        const CZQSWinApp& app = ZQApp();
        return app.IsAdministrator() || app.ZQOption[8] == 1;
    });
}

void CPOFrmApprovePurchaseOrder::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setWindowTitle(ZQRes("20019"));
    setUpCriteria({IDC_FROM_DATE, IDC_TO_DATE}, {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER},
                  {IDC_FROM_DEPART, IDC_TO_DEPART});
    setUpColumns(kApprovePurchaseOrderColumns, ColCount);
    ClearCriteria();
}

void CPOFrmApprovePurchaseOrder::ClearCriteria()
{
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER})
        Field(id)->ClearData();
    // The ticks live in the rows, so emptying the list also drops a selection that was not yet
    // approved.
    m_list->setRowCount(0);
    GotoDlgCtrl(IDC_FROM_DOCNO);
}

void CPOFrmApprovePurchaseOrder::lookup(int id)
{
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        // These are the two tests FillOrderList starts from, so the browse list does not offer a
        // number that the order list would then leave out.
        QString filter = QStringLiteral(" ZQPurchaseOrder.IsConfirm = 0 AND ZQPurchaseOrder.IsCancel = 0 ");
        // What the user typed is the start of the number, taken literally.
        const QString typed = Field(id)->GetData().trimmed();
        // The escape keeps % and _ as ordinary characters: PO_1 finds PO_105 but not POA105. With
        // nothing typed, no condition on the number is added.
        if (!typed.isEmpty())
            filter += QStringLiteral(" AND ZQPurchaseOrder.DocNo LIKE %1%2")
                          .arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape));
        lookupNumber(id, QStringLiteral("POConfig"), filter);
    } else if (id == IDC_FROM_SUPPLIER || id == IDC_TO_SUPPLIER) {
        lookupSupplier(id);
    }
}

void CPOFrmApprovePurchaseOrder::FillOrderList()
{
    QString where = QStringLiteral(" WHERE IsConfirm = 0 AND IsCancel = 0");
    QVariantList params;
    // The text and its values grow together here; the values travel in params and are not written
    // into the SQL.
    addRanges(where, params,
              {{"DocNo", IDC_FROM_DOCNO, IDC_TO_DOCNO, Range::Text},
               {"DocDate", IDC_FROM_DATE, IDC_TO_DATE, Range::Date},
               {"ApCode", IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, Range::Text},
               {"DepartCode", IDC_FROM_DEPART, IDC_TO_DEPART, Range::List}});

    // The old rows go before the query runs, so a failed query or an empty result leaves an empty
    // list and not orders that miss the new conditions.
    m_list->setRowCount(0);
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, ApCode, DepartCode, TaxAmount, TotalAmount FROM ZQPurchaseOrder")
                     + where + QStringLiteral(" ORDER BY DocNo, ApCode"),
                 params)
        || rs.IsEOF())
        return;
    // An empty result has already returned above, so the percentage below does not divide by zero.
    // With 8 orders, row 2 shows 2 * 100 / 8 = 25.
    const int n = int(rs.GetRecordCount()), digits = ZQApp().AmountPoint;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    for (int r = 0; r < n; ++r, rs.FetchRow()) {
        bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / n));
        const QString depart = rs.GetFieldValue(QStringLiteral("DepartCode")).trimmed();
        // One cell for each column, in the order of enum Column. The first is blank because it is
        // the tick, the last because nothing is loaded for the FAX column, which has width 0.
        const QStringList cells = {
            QString(),
            rs.GetFieldValue(QStringLiteral("DocNo")).trimmed(),
            XDateToShow(rs.GetFieldValue(QStringLiteral("DocDate"))),
            GetApName(rs.GetFieldValue(QStringLiteral("ApCode")).trimmed()),
            depart.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQDepartment"), depart),
            MoneyType(rs.GetFieldValueDouble(QStringLiteral("TaxAmount")), digits),
            MoneyType(rs.GetFieldValueDouble(QStringLiteral("TotalAmount")), digits),
            QString(),
        };
        addRow(cells, kApprovePurchaseOrderColumns, r % 2 ? XColorFromRef(kOddRowColour) : QColor(Qt::white));
        bar.StepIt();
    }
}

int CPOFrmApprovePurchaseOrder::ApproveTickedOrders()
{
    const QStringList orders = tickedNumbers();
    if (orders.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("NOT_PARTICULAR"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Approving is confirming: the menu right alone does not give it.
    CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator() && app.ZQOption[8] != 1) {
        ShowNoRight();
        return 0;
    }
    CQDataSource& ds = DataSource();
    // A negative result from Execute counts as failure and ends the unit of work with false. A
    // result of 0 passes, so an order confirmed or cancelled since the list was filled does not
    // stop the approval of the others.
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        for (const QString& no : std::as_const(orders))
            if (ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET IsConfirm = 1 WHERE DocNo = ? AND IsConfirm = 0"
                                          " AND IsCancel = 0"),
                           {no})
                < 0)
                return false;
        return true;
    });
    // After a failure the rows and their ticks stay, so the user can try again without choosing
    // the orders anew.
    if (!ok)
        return 0;
    ZQUi().MessageBox(this, ZQRes("APPROVE_ORDERPO_OK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    ClearCriteria();
    return int(orders.size());
}

void CPOFrmApprovePurchaseOrder::keyPressEvent(QKeyEvent* e)
{
    // PageDown and F7 are swallowed: returning here keeps them from the base view. F11 goes
    // through the bound record command and not straight to ApproveTickedOrders, so it behaves as
    // the record bar does.
    switch (e->key()) {
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_FROM_DOCNO); return;
    case Qt::Key_PageDown:
    case Qt::Key_F7: return;
    case Qt::Key_F5: FillOrderList(); return;
    case Qt::Key_F11: ExecuteRecordCommand(ZQRecCmd::Save); return;
    default: break;
    }
    CMyBaseFormView::keyPressEvent(e);
}
