/*
 * Lists goods receipts within ranges of date, number, supplier and department, and has the billing
 * status of the ticked ones worked out again. FillReceiptList builds the rows from the criteria;
 * AdjustBillStatus takes the ticked numbers, has them recounted in one unit of work and reports
 * how many now stand as billed. The list widget holds the only copy of the rows, and a successful
 * adjustment empties both it and the criteria.
 */
#include "CPOFrmAdjGRStatus.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQRemainQty.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CPOFrmAdjGRStatus);

namespace {
using AdjGRStatusForm = CPOFrmAdjGRStatus;

// The receipt fills the first five columns and its debt set-up the last two; the cell lists built
// in FillReceiptList rely on that split and order.
const ZQBuyingListView::ListColumn kAdjGRStatusColumns[AdjGRStatusForm::ColCount] = {
    {"S", 25, false},           {"DOCNO", 100, false},        {"DOCDATE", 80, false},       {"APCODE", 100, false},
    {"MST_APMASTER", 200, false}, {"REFERANCE_NO", 100, false}, {"REFERANCE_DATE", 80, false}};
} // namespace

CPOFrmAdjGRStatus::CPOFrmAdjGRStatus() : ZQBuyingListView(IDD, kCommand, kReceiptCommand)
{
    auto* lay = new QGridLayout(this);
    // The value returned is the grid row from which the list is laid out below the ranges.
    const int row = layOutRanges(lay, {{IDC_FROM_DATE, IDC_TO_DATE, ZQRes("FROM_DATE1")},
                                       {IDC_FROM_DOCNO, IDC_TO_DOCNO, ZQRes("FROM_PRODUCT_RECEIPT")},
                                       {IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, ZQRes("FROM_CODEAP")},
                                       {IDC_FROM_DEPART, IDC_TO_DEPART, ZQRes("FROM_DEPART_CODE")}});
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(ZQRes("PROCESS"), this));
    auto* adjust = RegisterControlT(IDC_ADJUST, new QPushButton(ZQRes("ADJUST"), this));
    auto* all = RegisterControlT(IDC_SELECT_ALL, new QRadioButton(ZQRes("SELECT_ALL"), this));
    auto* none = RegisterControlT(IDC_DESELECT_ALL, new QRadioButton(ZQRes("DESELECT_ALL"), this));
    connect(process, &QPushButton::clicked, this, [this] { FillReceiptList(); });
    connect(adjust, &QPushButton::clicked, this, [this] { AdjustBillStatus(); });
    connect(all, &QRadioButton::clicked, this, [this] { CheckAll(true); });
    connect(none, &QRadioButton::clicked, this, [this] { CheckAll(false); });
    layOutList(lay, row, {process, adjust, all, none}, IDC_LIST, ColCount);
}

void CPOFrmAdjGRStatus::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("20020")));
    // The ids are grouped by kind: dates, codes with a lookup, and departments. A new criterion
    // also needs its place in clearCriteria() and in the ranges of FillReceiptList, and in
    // lookup() if it has one.
    setUpCriteria({IDC_FROM_DATE, IDC_TO_DATE}, {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER},
                  {IDC_FROM_DEPART, IDC_TO_DEPART});
    setUpColumns(kAdjGRStatusColumns, ColCount);
    clearCriteria();
}

void CPOFrmAdjGRStatus::clearCriteria()
{
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER,
                   IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->ClearData();
}

// Ids outside the receipt number and supplier pairs are ignored.
void CPOFrmAdjGRStatus::lookup(int id)
{
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO)
        // Only receipts not yet billed are offered here.
        lookupNumber(id, QStringLiteral("PurchaseConfig"), QStringLiteral(" GRIRBillStatus = 1 AND GRBillStatus = 0 "));
    else if (id == IDC_FROM_SUPPLIER || id == IDC_TO_SUPPLIER)
        lookupSupplier(id);
}

void CPOFrmAdjGRStatus::FillReceiptList()
{
    // GRBillStatus is not tested here, so unlike the number lookup this also brings up receipts
    // already billed, and they can be counted again.
    QString where = QStringLiteral(" WHERE GRIRBillStatus = 1 AND IsCompleteSave = 1");
    QVariantList params;
    // The condition and its parameters are extended together, so the placeholders and their values
    // stay in the same order.
    addRanges(where, params,
              {{"DocDate", IDC_FROM_DATE, IDC_TO_DATE, Range::Date},
               {"DocNo", IDC_FROM_DOCNO, IDC_TO_DOCNO, Range::Text},
               {"ApCode", IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, Range::Text},
               {"DepartCode", IDC_FROM_DEPART, IDC_TO_DEPART, Range::List}});
    // Cleared before the query runs, so that a failed open leaves an empty list and not the rows
    // of earlier criteria.
    m_list->setRowCount(0);
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocDate, DocNo, ApCode FROM ZQApInvoice") + where
                     + QStringLiteral(" ORDER BY DocDate, DocNo, ApCode"),
                 params))
        return;
    auto add = [this](const QStringList& cells) { addRow(cells, kAdjGRStatusColumns); };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString no = rs.GetFieldValue("DocNo").trimmed(), supplier = rs.GetFieldValue("ApCode").trimmed();
        const QStringList receipt{QString(), no, XDateToShow(rs.GetFieldValue("DocDate")), supplier, GetApName(supplier)};
        // One row per debt set-up the receipt's live lines name; further ones under it.
        CQRowset refs(ds);
        bool first = true;
        // DISTINCT folds lines that name the same set-up into one row. The left join keeps a
        // reference whose header is not found; its date is then blank.
        if (refs.Open(QStringLiteral("SELECT DISTINCT s.IRRefNo, h.DocDate FROM ZQApInvoiceSub s LEFT JOIN ZQApInvoice h"
                                     " ON h.DocNo = s.IRRefNo WHERE s.DocNo = ? AND s.TransState = 0 AND s.IsCancel = 0"
                                     " ORDER BY s.IRRefNo"),
                      {no}))
            for (; !refs.IsEOF(); refs.FetchRow(), first = false) {
                // Columns are numbered from 1 here: 1 is IRRefNo and 2 is the date.
                const QString date = refs.GetFieldValue(2);
                const QStringList ref{refs.GetFieldValue(1).trimmed(), date.isEmpty() ? QString() : XDateToShow(date)};
                // A receipt with two set-ups gives two rows: the first has all seven cells, the
                // second has five blanks and then its own number and date.
                add(first ? receipt + ref : QStringList{QString(), QString(), QString(), QString(), QString()} + ref);
            }
        // Still true when the query failed or found no live line; the receipt is then listed on
        // its own with its five cells.
        if (first)
            add(receipt);
    }
}

// Returns how many ticked receipts stand as billed afterwards, or -1 when the adjustment did not
// go through: an empty list, an answer other than yes, no ticks, or a failed unit of work. In
// those cases the rows and criteria stay for another try.
int CPOFrmAdjGRStatus::AdjustBillStatus()
{
    if (m_list->rowCount() == 0) {
        ZQUi().MessageBox(this, ZQRes("NO_LIST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (ZQUi().MessageBox(this, ZQRes("ADJUST_GR_CONFIRM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    const QStringList receipts = tickedNumbers();
    if (receipts.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("NOT_ADJUST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    CQDataSource& ds = DataSource();
    // All ticked receipts are counted again in one unit of work, under their lines' lock.
    CBStatusbarProgress bar(QStringLiteral("Update data (GR)"), 40, int(receipts.size()));
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        return ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::GoodsReceipt), receipts, ZQApp().QtyPoint);
    });
    bar.SetPos(int(receipts.size()));
    if (!ok)
        return -1;
    // The status is read after the recount, so this counts receipts that stand at 1 now, not those
    // that changed: statuses 1, 0 and 1 give 2. A null status counts as 0.
    int billed = 0;
    for (const QString& no : std::as_const(receipts)) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT COALESCE(GRBillStatus, 0) FROM ZQApInvoice WHERE DocNo = ?"), {no}) && !rs.IsEOF())
            billed += rs.GetFieldValueInt(1) == 1;
    }
    ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3").arg(ZQRes("TOTAL_ADJUST")).arg(billed).arg(ZQRes("LIST")), ZQUiCaption(),
                      MB_OK | MB_ICONINFORMATION);
    m_list->setRowCount(0);
    clearCriteria();
    return billed;
}
