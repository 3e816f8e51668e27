/*
 * Lets a clerk pick a party's unpaid credit invoices, recount their due dates and store them
 * together. m_Mode chooses between customer and supplier throughout: captions, lookup tables,
 * filter, edit right and the columns written. SelectBills fills the grid through BillFilter and
 * AddBill, RecountRow derives a due date from a row's date and days, and OnOK checks the right and
 * the locked invoices before anything is written. The grid is the only store of the pending
 * changes until then.
 */
#include "CBILLDlgUpdateDeliveryDate.h"

#include "CBILLDlgCommon.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQGridDialogShared.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMasterFields.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CBILLDlgUpdateDeliveryDate);

namespace {
using UpdateDeliveryDateDlg = CBILLDlgUpdateDeliveryDate;
const ZQCtlDef kUpdateDeliveryDateFields[] = {
    {UpdateDeliveryDateDlg::IDC_PARTY, CTL_LINK, nullptr, 0, 1, 1},
    {UpdateDeliveryDateDlg::IDC_PARTYNAME, CTL_SHOW, nullptr, 0, 2, 2},
    {UpdateDeliveryDateDlg::IDC_SELECTBILL, CTL_BUTTON, "SELECT_BILL1", 0, 4, 1},
    {UpdateDeliveryDateDlg::IDC_UPDATECREDIT, CTL_BUTTON, "UPDATE_CREDIT", 0, 5, 1},
};

QString stored(const QString& shown) { return ZQSalesStoredDate(shown); }
} // namespace

// Builds only what is the same in both modes. The mode is a property that still has its default
// while the constructor runs, so the title, the party label and the column captions wait for
// OnInitDialog.
CBILLDlgUpdateDeliveryDate::CBILLDlgUpdateDeliveryDate(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    resize(820, 480);
    auto* grid = new QGridLayout(this);
    grid->addWidget(RegisterControlT(IDC_PARTYLABEL, new QLabel(this)), 0, 0);
    ZQBuildFields(*this, this, grid, kUpdateDeliveryDateFields, nullptr);
    m_grid = RegisterControlT(1, new CBInputListWnd(this, 1));
    m_grid->SetAllowRowDelete(false);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(0x00FFECEC); // red 236, green 236, blue 255
    grid->addWidget(m_grid, 1, 0, 1, 6);
    grid->setRowStretch(1, 1);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2, "F11_OK", "CANCEL"), 2, 0, 1, 6);
    ZQAddDialogKey(this, Qt::Key_F11, [this] { OnOK(); });

    connect(GetDlgItemT<QPushButton>(IDC_SELECTBILL), &QPushButton::clicked, this, [this] { SelectBills(); });
    connect(GetDlgItemT<QPushButton>(IDC_UPDATECREDIT), &QPushButton::clicked, this, [this] { UpdateCredit(); });
    // A lookup request is answered here and reported as handled with true. Leaving the field
    // fetches the name again only when the code was changed, which spares a query each time the
    // focus passes through.
    ZQField(*this, IDC_PARTY)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_LOOKUP) {
            partyLookup();
            return true;
        }
        if (code == FN_KILLFOCUS && f->IsChanged())
            showPartyName();
        return false;
    });
    // Only the date and the days lead to a recount. A new due date typed by hand therefore stands
    // until one of those two cells of its row is committed or the recount button is pressed.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && (col == COL_DATE || col == COL_DAYS))
            RecountRow(row);
    });
}

bool CBILLDlgUpdateDeliveryDate::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQApp().GetMenuRes(purchasing() ? QStringLiteral("20024") : QStringLiteral("30011")));
    SetDlgItemText(IDC_PARTYLABEL, ZQRes(purchasing() ? QStringLiteral("APCODE") : QStringLiteral("ARCODE")));
    const struct {
        const char* sales;
        const char* purchase;
        int width, kind;
    } cols[] = {
        {"DOCNO", "DOCNO", 100, GRID_TEXT_LOCKED},
        {"DOCDATE", "DOCDATE", 90, GRID_DATE_LOCKED},
        {"CREDIT_OF_BILL", "CREDIT_OF_BILL", 80, GRID_NUMBER_LOCKED},
        {"OLD_DUEDATE", "OLD_DUEDATE", 90, GRID_DATE_LOCKED},
        {"DELIVERY_DATE", "BILL_DATE", 100, GRID_DATE},
        {"CREDIT_DELIVERY_DATE", "CREDITDAY", 100, GRID_NUMBER},
        {"NEW_DUEDATE", "NEW_DUEDATE", 100, GRID_DATE},
    };
    // Columns are numbered by their place in the table above, so its order must stay that of the
    // COL_ constants, through which every other method reads and writes the cells.
    int i = 0;
    for (const auto& c : cols)
        m_grid->InsertColumn(i++, ZQRes(QString::fromLatin1(purchasing() ? c.purchase : c.sales)), c.width, c.kind,
                             QString(), c.kind == GRID_NUMBER || c.kind == GRID_NUMBER_LOCKED ? 0 : 999);
    return true;
}

void CBILLDlgUpdateDeliveryDate::keyPressEvent(QKeyEvent* e)
{
    // The party field is a composite widget whose inner editor holds the focus, hence the ancestor
    // test instead of a plain comparison. Enter moves to the grid only from that field; elsewhere
    // it goes on to the base dialog.
    const bool inParty = ZQField(*this, IDC_PARTY)->isAncestorOf(focusWidget());
    if (e->key() == Qt::Key_PageUp) {
        GotoDlgCtrl(IDC_PARTY);
        return;
    }
    if (e->key() == Qt::Key_PageDown || (inParty && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))) {
        m_grid->setFocus();
        m_grid->Select(COL_DATE, 0);
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

void CBILLDlgUpdateDeliveryDate::partyLookup()
{
    CQRowset rs(DataSource());
    CExQList list(this);
    if (!list.Browse2(rs, purchasing() ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig")) || rs.IsEOF())
        return;
    CBMergeEdit* f = ZQField(*this, IDC_PARTY);
    f->SetData(rs.GetFieldValue("Code"));
    f->setFocus();
    f->lineEdit()->selectAll();
    // The name is fetched at once, because the focus stays in the field and the handler for
    // leaving it has not run yet.
    showPartyName();
}

void CBILLDlgUpdateDeliveryDate::showPartyName()
{
    const QString code = ZQField(*this, IDC_PARTY)->GetData().trimmed();
    SetDlgItemText(IDC_PARTYNAME, purchasing() ? GetApName(code) : GetArName(code));
}

// Returns a condition as text, so the party code and the document numbers are quoted into it. With
// A1 and A2 already in the grid it ends in a NOT IN list of those two, which lets the clerk open
// the picker repeatedly without getting an invoice twice. Rows with a blank number are passed
// over, and an empty grid adds no list, since an empty NOT IN would not be valid SQL.
QString CBILLDlgUpdateDeliveryDate::BillFilter() const
{
    // Unpaid credit invoices of the party, saved and not cancelled, each once.
    const QString table = purchasing() ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQARInvoice");
    const QString party = ZQField(*this, IDC_PARTY)->GetData().trimmed();
    QString filter = QStringLiteral("%1.%2 = %3 AND BillType <> 0 AND BillType <> 2 AND BillBalance <> 0.0 "
                                    "AND %1.IsCancel = 0 AND %1.IsCompleteSave = 1")
                         .arg(table, purchasing() ? QStringLiteral("ApCode") : QStringLiteral("ArCode"), ZQQuote(party));
    if (purchasing())
        filter += QStringLiteral(" AND ZQAPInvoice.GRIRBillStatus <> 2");
    QStringList inGrid;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(COL_DOCNO, r).trimmed().isEmpty())
            inGrid << ZQQuote(m_grid->GetData(COL_DOCNO, r).trimmed());
    if (!inGrid.isEmpty())
        filter += QStringLiteral(" AND %1.DocNo NOT IN (%2)").arg(table, inGrid.join(QLatin1Char(',')));
    return filter;
}

void CBILLDlgUpdateDeliveryDate::SelectBills()
{
    const QString party = ZQField(*this, IDC_PARTY)->GetData().trimmed();
    // Reset before the query, so that a customer who is not found does not inherit the days of the
    // one before. AddBill copies the value into each row it adds.
    m_transportCredit = 0;
    if (!purchasing()) {
        CQRowset ar(DataSource());
        ar.Open(QStringLiteral("SELECT TransportCredit FROM ZQAR WHERE Code = ?"), {party});
        if (!ar.IsEOF())
            m_transportCredit = ar.GetFieldValueDouble("TransportCredit");
    }
    CQRowset rs(DataSource());
    CMyMultiSelect picker(this);
    picker.SetExFilter(BillFilter());
    if (!picker.Browse(rs, purchasing() ? QStringLiteral("PurchaseConfig") : QStringLiteral("BillingTransConfig")))
        return;
    // The rowset already stands on its first row after the picker, so that row is added before the
    // first FetchRow. An empty result skips the loop.
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0)
        AddBill(rs);
    m_grid->Redraw();
}

void CBILLDlgUpdateDeliveryDate::AddBill(const CQRowset& rs)
{
    // The row number is taken once, before any cell is set, so that all values land in the same
    // row; AppendRow comes only after them.
    const int r = m_grid->GetRecordCount();
    m_grid->SetData(rs.GetFieldValue("DocNo"), COL_DOCNO, r);
    m_grid->SetData(rs.GetFieldValue("DocDate"), COL_DOCDATE, r);
    m_grid->SetData(QString::number(rs.GetFieldValueDouble("CreditDay")), COL_CREDIT, r);
    m_grid->SetData(rs.GetFieldValue("DueDate"), COL_OLDDUE, r);
    m_grid->SetData(rs.GetFieldValue(purchasing() ? "StatementDate" : "DeliveryDate"), COL_DATE, r);
    // A supplier's invoice gets no proposed days; the clerk types them.
    if (!purchasing())
        m_grid->SetData(QString::number(m_transportCredit), COL_DAYS, r);
    // The new due date starts as the present one, so a row that is never recounted or edited
    // writes back the due date it came with.
    m_grid->SetData(rs.GetFieldValue("DueDate"), COL_NEWDUE, r);
    m_grid->AppendRow();
}

// Adds the row's days to its date. From 2024/01/30 with 30 days the new due date is 2024/02/29.
// Fractions of a day are cut off, so 7.5 counts as 7. A row with an empty or unreadable date is
// left alone and keeps the due date it shows.
void CBILLDlgUpdateDeliveryDate::RecountRow(int row)
{
    const QDate from = QDate::fromString(stored(m_grid->GetData(COL_DATE, row)), QStringLiteral("yyyy/MM/dd"));
    if (!from.isValid())
        return;
    const int days = int(ZQNumberText(m_grid->GetData(COL_DAYS, row)));
    m_grid->SetData(from.addDays(days).toString(QStringLiteral("yyyy/MM/dd")), COL_NEWDUE, row);
}

void CBILLDlgUpdateDeliveryDate::UpdateCredit()
{
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        RecountRow(r);
    m_grid->Redraw();
}

// Runs in three stages: the edit right of the mode's command, then a look at every invoice as it
// is stored now, then the writing. The first two end without closing the dialog, so the clerk
// keeps the typed dates.
void CBILLDlgUpdateDeliveryDate::OnOK()
{
    const unsigned command = purchasing() ? PURCHASING_COMMAND : SALES_COMMAND;
    if (!ZQApp().IsMenuEnable(command, QStringLiteral("IsEdit"))) {
        AfxMessageBox(ZQRes(QStringLiteral("UPDATE_DATES_NO_RIGHT")), MB_ICONSTOP);
        return;
    }
    const QString party = ZQField(*this, IDC_PARTY)->GetData().trimmed();
    CQDataSource& ds = DataSource();
    // A posted invoice, or one dated in a closed period, keeps its dates, as
    // every other change of a document's dates does: the clerk is told which.
    QStringList locked;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString docNo = m_grid->GetData(COL_DOCNO, r).trimmed();
        if (docNo.isEmpty())
            continue;
        CQRowset rs(ds);
        // The two selected columns are read by position counted from 1: the document date is 1 and
        // the posting flag 2. The flag is tested first, so an invoice that is both posted and in a
        // closed period is named once, as posted.
        if (!rs.Open(QStringLiteral("SELECT DocDate, COALESCE(IsPostGL, 0) FROM %1 WHERE DocNo = ?")
                         .arg(purchasing() ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice")),
                     {docNo})
            || rs.IsEOF())
            continue;
        if (rs.GetFieldValueInt(2) != 0)
            locked << QStringLiteral("%1 : %2").arg(docNo, ZQRes(QStringLiteral("DOC_POSTED_GL")));
        else if (ZQIsInClosedPeriod(ds, rs.GetFieldValue(1).trimmed()))
            locked << QStringLiteral("%1 : %2").arg(docNo, ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")));
    }
    // Refused invoices are gathered over the whole grid first, so that one message names them all,
    // and a single one stops the entire update.
    if (!locked.isEmpty()) {
        AfxMessageBox(locked.join(QLatin1Char('\n')), MB_ICONSTOP);
        return;
    }
    // An empty date is passed as a null value instead of an empty string.
    auto dateValue = [](const QString& shown) {
        const QString d = stored(shown);
        return d.isEmpty() ? QVariant() : QVariant(d);
    };
    // Every row or none: a row that cannot be written leaves all invoices as they were.
    const bool ok = ZQSalesWriteRows(
        ds, m_grid->GetRecordCount(), [this](int r) { return m_grid->GetData(COL_DOCNO, r); },
        [&](CQTransaction& trans, int r) {
            const QString docNo = m_grid->GetData(COL_DOCNO, r).trimmed();
            const QVariant due = dateValue(m_grid->GetData(COL_NEWDUE, r));
            // A supplier's row stores the due date and the credit days, a customer's row the
            // delivery date and the due date. The party code in the condition keeps an update from
            // touching an invoice that belongs to another party.
            if (purchasing())
                return trans.Execute(QStringLiteral("UPDATE ZQAPINVOICE SET DueDate = ?, CreditDay = ? WHERE ApCode = ? AND DocNo = ?"),
                                     {due, int(ZQNumberText(m_grid->GetData(COL_DAYS, r))), party, docNo});
            return trans.Execute(QStringLiteral("UPDATE ZQARINVOICE SET DeliveryDate = ?, DueDate = ? WHERE ArCode = ? AND DocNo = ?"),
                                 {dateValue(m_grid->GetData(COL_DATE, r)), due, party, docNo});
        });
    // A failed write leaves the dialog open with its rows, so the clerk can try again.
    if (!ok)
        return;
    EndDialog(IDOK_CODE);
}
