/*
 * Builds one approval screen and runs it for two kinds of document through constant setup records.
 * A setup supplies the table, SQL fragments, captions and commands, so the shared methods need
 * hardly any test of the kind. RunFilter turns the filter fields into a bound WHERE clause and
 * fills the grid. ApproveChecked reads the document numbers back from the grid and updates each
 * one under the same waiting condition that listed it, so a row that has gone stale on screen
 * changes nothing in the database.
 */
#include "CBILLApproveList.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CBILLFrmApproveSalesOrder);
ZQ_REGISTER_VIEW(CBILLFrmApproveSubmit);

namespace {

using ApproveListForm = CBILLApproveList;

// The SQL fragments are joined into statements as they stand, so they must stay constants without
// user input. Approval sets HoldingStatus to 0, which takes the order out of its own waiting
// condition; a second approval of the same number then changes no row. The two marks take the user
// code and the time, in that order. The null sixth column is hidden in the grid.
const ApproveListForm::Setup kSaleOrders{
    20056, 32612, "30012", "!PROCESS_COND", "!APPROVEMENT", "ZQSaleOrder",
    "IsCancel = 0 AND IsCompleteSave = 1 AND HoldingStatus = 1",
    {"DOCNO_SALE", "DOCDATE", "ARCODE", "ARNAME1", "TOTAL_NET", nullptr},
    {"DocNo", "DocDate", "ArCode", "@ARNAME", "NetAmount", nullptr},
    "HoldingStatus = 0, ApproveCode = ?, ApproveDateTime = ?, IsConfirm = 1",
    "UPDATE ZQSaleOrderSub SET HoldingStatus = 0 WHERE DocNo = ?",
    "APPROVE_SALESORDER_OK", "SaleOrderConfig",
    "ZQSaleOrder.IsCompleteSave = 1 AND ZQSaleOrder.IsCancel = 0 AND ZQSaleOrder.HoldingStatus <> 0", 20201};

// The null after the approval clause means there is no line statement to run, so only the header
// row changes. Here it is IsConfirm = 1 that ends the waiting condition.
const ApproveListForm::Setup kQuotations{
    20200, 242, "30003", "!F5_PROCESS_CONDIT", "!F11_ITEM_APPROVE", "ZQQuotation",
    "IsConfirm = 0 AND IsCancel = 0",
    {"BILL_QUOTATION", "QUO_DATE", "ARCODE", "SUBJECT", "TAXRATE", "NET_AMOUNT"},
    {"DocNo", "DocDate", "ArCode", "Subject", "TaxAmount", "TotalAmount"},
    "ConfirmCode = ?, ConfirmDateTime = ?, IsConfirm = 1", nullptr,
    "APPROVE_QUOTATION_OK", "QuotationTransConfig", "ZQQuotation.IsConfirm = 0 AND ZQQuotation.IsCancel = 0", 20197};

// Entry c is the width of grid column c + 1, because column 0 holds the tick box.
const int kWidths[] = {100, 80, 90, 240, 100, 100};
const unsigned kOddRowColour = 0xE6F2F2;

} // namespace

CBILLFrmApproveSalesOrder::CBILLFrmApproveSalesOrder() : CBILLApproveList(kSaleOrders) {}
CBILLFrmApproveSubmit::CBILLFrmApproveSubmit() : CBILLApproveList(kQuotations) {}

// Keeps a reference to the setup and not a copy, so the record must outlive the view; both derived
// classes pass constants of this unit. The controls are registered here because OnInitialUpdate
// finds them by their numbers.
CBILLApproveList::CBILLApproveList(const Setup& setup) : CMyBaseFormView(setup.templateId), m_setup(setup)
{
    setWindowTitle(ZQApp().GetMenuRes(QString::fromLatin1(setup.menuKey)));
    SetUserAuthorization(setup.command);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    const struct {
        int from, to;
        const char* caption;
    } rows[] = {{IDC_FROM_DOCNO, IDC_TO_DOCNO, "DOCNO"},  {IDC_FROM_DATE, IDC_TO_DATE, "DOCDATE"},
                {IDC_FROM_AR, IDC_TO_AR, "ARCODE"},      {IDC_FROM_DEPART, IDC_TO_DEPART, "DEPART_CODE"},
                {IDC_FROM_SALE, IDC_TO_SALE, "SALE_CODE"}};
    // Each pass fills one layout row, and its last addWidget moves row on. After the five passes
    // row is 5, which takes the tick-all box and the buttons; the list then goes to row 6.
    int row = 0;
    for (const auto& r : rows) {
        lay->addWidget(new QLabel(ZQRes(r.caption), this), row, 0);
        for (int id : {r.from, r.to}) {
            auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
            f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code != FN_LOOKUP)
                    return false;
                lookup(field->GetDlgCtrlID());
                return true;
            });
        }
        lay->addWidget(GetDlgItem(r.from), row, 1);
        lay->addWidget(new QLabel(ZQRes("TO"), this), row, 2);
        lay->addWidget(GetDlgItem(r.to), row++, 3);
    }
    auto* all = RegisterControlT(IDC_SELECT_ALL, new QCheckBox(ZQRes(QStringLiteral("SELECT_ALL_ITEMS")), this));
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code would leave the row ticks alone.
    connect(all, &QCheckBox::clicked, this, [this](bool on) { SelectAll(on); });
    lay->addWidget(all, row, 0);
    auto* run = RegisterControlT(IDC_RUN, new QPushButton(ZQRes(setup.runCaption), this));
    auto* approve = RegisterControlT(IDC_APPROVE, new QPushButton(ZQRes(setup.approveCaption), this));
    connect(run, &QPushButton::clicked, this, [this] { RunFilter(); });
    connect(approve, &QPushButton::clicked, this, [this] { ApproveChecked(); });
    lay->addWidget(run, row, 1);
    lay->addWidget(approve, row, 3);
    // Seven columns: the tick box and the six of the setup. Cell texts can't be edited, so the
    // number in column 1 can be read back as it was loaded; ticking still works, being an item
    // flag and not an edit.
    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, 7, this));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { OpenDocument(r); });
    lay->addWidget(m_list, ++row, 0, 1, 5);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(4, 1);
}

CBMergeEdit* CBILLApproveList::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

void CBILLApproveList::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        Field(id)->InitialDate(0, 2);
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_AR, IDC_TO_AR})
        Field(id)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    for (int id : {IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQDepartment"));
    for (int id : {IDC_FROM_SALE, IDC_TO_SALE})
        Field(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQSale"));
    QStringList headers{QStringLiteral("S")};
    m_list->setColumnWidth(0, 35);
    for (int c = 0; c < 6; ++c) {
        // A null key hides its column but doesn't remove it, so column numbers mean the same in
        // both lists.
        const char* key = m_setup.columns[c];
        headers << (key ? ZQRes(key) : QString());
        m_list->setColumnWidth(c + 1, kWidths[c]);
        m_list->setColumnHidden(c + 1, !key);
    }
    m_list->setHorizontalHeaderLabels(headers);
    ClearFilters();
}

// Also runs after an approval, when the rows on screen are out of date.
void CBILLApproveList::ClearFilters()
{
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_AR, IDC_TO_AR})
        Field(id)->ClearData();
    m_list->setRowCount(0);
    GotoDlgCtrl(IDC_FROM_DOCNO);
}

void CBILLApproveList::RunFilter()
{
    // The waiting condition is always present, so each range can begin with AND.
    QString where = QStringLiteral(" WHERE %1").arg(QLatin1String(m_setup.waiting));
    QVariantList params;
    // Adds a range to the text and its values to params in the same step, since the marks are
    // filled by position. A blank from value adds no condition, whatever the to value holds.
    const auto range = [&](const char* column, QString from, QString to, bool date) {
        from = from.trimmed();
        to = to.trimmed();
        if (from.isEmpty())
            return;
        if (date) {
            from = XDateToStore(from);
            to = XDateToStore(to);
            // A start date was typed but has no stored form. The false condition gives an empty
            // list, where dropping the range would list documents of other dates.
            if (from.isEmpty())
                return void(where += QStringLiteral(" AND 1 = 0"));
        }
        ZQAddFromTo(where, params, QString::fromLatin1(column), from, to);
    };
    range("DocNo", Field(IDC_FROM_DOCNO)->GetData(), Field(IDC_TO_DOCNO)->GetData(), false);
    range("DocDate", Field(IDC_FROM_DATE)->GetData(), Field(IDC_TO_DATE)->GetData(), true);
    range("ArCode", Field(IDC_FROM_AR)->GetData(), Field(IDC_TO_AR)->GetData(), false);
    range("DepartCode", Field(IDC_FROM_DEPART)->GetComboData(), Field(IDC_TO_DEPART)->GetComboData(), false);
    range("SaleCode", Field(IDC_FROM_SALE)->GetComboData(), Field(IDC_TO_SALE)->GetComboData(), false);
    // Emptied before the query, so a failed or empty result leaves no old rows to tick and
    // approve.
    m_list->setRowCount(0);
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM %1%2 ORDER BY DocNo, ArCode").arg(QLatin1String(m_setup.table), where), params)
        || rs.IsEOF()) {
        GotoDlgCtrl(IDC_FROM_DOCNO);
        return;
    }
    const int n = int(rs.GetRecordCount());
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (int i = 0; !rs.IsEOF(); rs.FetchRow(), ++i) {
        bar.SetPos(i);
        m_list->insertRow(i);
        auto* check = new QTableWidgetItem();
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        m_list->setItem(i, 0, check);
        for (int c = 0; c < 6; ++c) {
            const char* field = m_setup.fields[c];
            if (!field)
                continue;
            // Positions in the setup carry meaning: entry 1 must be a date, entries 4 and 5
            // amounts. For a sales order, c = 3 is the name marker, resolved from ArCode, and c =
            // 4 is NetAmount, formatted with AmountPoint and aligned right.
            const bool money = c >= 4;
            const QString text = QLatin1String(field) == QLatin1String("@ARNAME") ? GetArName(rs.GetFieldValue("ArCode"))
                                 : money ? MoneyType(rs.GetFieldValueDouble(QString::fromLatin1(field)), ZQApp().AmountPoint)
                                 : c == 1 ? XDateToShow(rs.GetFieldValue(field))
                                          : rs.GetFieldValue(field);
            auto* item = new QTableWidgetItem(text);
            if (money)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(i, c + 1, item);
        }
        // A null field left its cell without an item, hence the test. Rows count from 0, so the
        // second, fourth and so on are coloured.
        for (int c = 0; c < 7; ++c)
            if (QTableWidgetItem* item = m_list->item(i, c))
                item->setBackground(i % 2 == 1 ? XColorFromRef(kOddRowColour) : QColor(Qt::white));
        bar.StepIt();
    }
    GotoDlgCtrl(IDC_FROM_DOCNO);
}

// Acts on the rows present now; a later RunFilter adds its rows unticked, whatever the box shows.
void CBILLApproveList::SelectAll(bool checked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (QTableWidgetItem* item = m_list->item(r, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Why a ticked document was no longer waiting for approval when it was reached.
QString CBILLApproveList::notWaitingReason(const QString& no)
{
    // Called after the caller's rollback, this reads the row as it stands now. A failed read gives
    // the same answer as a missing row.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT IsCancel, IsConfirm FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_setup.table)), {no})
        || rs.IsEOF())
        return ZQRes("APPROVE_DOC_GONE");
    // Fields are numbered from 1 in SELECT order, so 1 is IsCancel and 2 is IsConfirm.
    // Cancellation is tested first and wins when both are set.
    if (rs.GetFieldValueInt(1) == 1)
        return ZQRes("APPROVE_DOC_CANCELLED");
    if (rs.GetFieldValueInt(2) == 1)
        return ZQRes("APPROVE_DOC_APPROVED");
    // Reached when the waiting condition failed in another way, such as a sales order whose
    // IsCompleteSave is no longer 1.
    return ZQRes("APPROVE_DOC_CHANGED");
}

// Collects the numbers, checks the right, then updates one document at a time. A failure is noted
// and the loop goes on, so the result can lie anywhere from 0 to the number ticked.
int CBILLApproveList::ApproveChecked()
{
    // Column 1 is the document number because both setups put DocNo first in their fields; a new
    // setup must do the same.
    QStringList ticked;
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, 0) && m_list->item(r, 0)->checkState() == Qt::Checked && m_list->item(r, 1))
            ticked << m_list->item(r, 1)->text();
    if (ticked.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("NOT_PARTICULAR"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Approving changes the documents: it takes the edit right of the list.
    if (!HasRight(QStringLiteral("IsEdit"))) {
        ShowNoRight();
        return 0;
    }
    CQDataSource& ds = DataSource();
    // Taken once, so documents approved together carry the same time, for example 2024/05/03
    // 14:07:09:00. The last 00 is literal text in the format.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    int approved = 0;
    // The documents left as they were, each with why: the clerk is told them all.
    QStringList notDone;
    for (const QString& no : std::as_const(ticked)) {
        // Lives for one pass of the loop, so an abort here can't undo documents committed earlier.
        CQTransaction t(ds);
        if (!t.StartTransaction()) {
            notDone << QStringLiteral("%1 : %2").arg(no, ZQRes("APPROVE_WRITE_FAILED"));
            continue;
        }
        // Only a document still waiting: another user may have approved or cancelled it meanwhile.
        const long changed = t.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE DocNo = ? AND %3")
                                           .arg(QLatin1String(m_setup.table), QLatin1String(m_setup.approveSet),
                                                QLatin1String(m_setup.waiting)),
                                       {ZQApp().UserCode, stamp, no});
        // No row matched the number and the waiting condition together. The unit of work is closed
        // before the reason is queried.
        if (changed == 0) {
            t.Abort();
            notDone << QStringLiteral("%1 : %2").arg(no, notWaitingReason(no));
            continue;
        }
        // Exactly one header must change; a negative result or several rows with the same number
        // are rolled back. The line update may change 0 rows, and only a negative result undoes
        // the header.
        if (changed != 1 || (m_setup.lineUpdate && t.Execute(QString::fromLatin1(m_setup.lineUpdate), {no}) < 0)) {
            t.Abort();
            notDone << QStringLiteral("%1 : %2").arg(no, ZQRes("APPROVE_WRITE_FAILED"));
            continue;
        }
        if (t.Commit())
            ++approved;
        else
            notDone << QStringLiteral("%1 : %2").arg(no, ZQRes("APPROVE_WRITE_FAILED"));
    }
    // One approval is enough for the success text, and the others are listed below it. With 2 of 3
    // approved, the message opens with the okKey text, names the third and shows the stop icon.
    QString text = ZQRes(approved > 0 ? m_setup.okKey : "APPROVE_NOT_DONE");
    if (!notDone.isEmpty())
        text += QStringLiteral("\n\n") + ZQRes("APPROVE_NOT_APPROVED") + QStringLiteral("\n") + notDone.join(QLatin1Char('\n'));
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | (approved > 0 && notDone.isEmpty() ? MB_ICONINFORMATION : MB_ICONSTOP));
    // When nothing was approved, the same filters run again, so documents that are no longer
    // waiting leave the list.
    if (approved > 0)
        ClearFilters();
    else
        RunFilter();
    return approved;
}

void CBILLApproveList::OpenDocument(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, 1) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The document form reads the number from the parameter string as it opens.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    // Sent only after ParamString is set, because the form reads it while opening. The number is
    // escaped as it stands between quotes there.
    ZQSendMainCommand(m_setup.openCommand);
    ZQSendMainCommand(1353);
}

void CBILLApproveList::lookup(int id)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    // These defaults serve the customer fields; the number fields replace both, and other fields
    // return without a list.
    QString key = QStringLiteral("ArTransConfig"), value = QStringLiteral("Code");
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        key = QString::fromLatin1(m_setup.configKey);
        value = QStringLiteral("DocNo");
        QString filter = QString::fromLatin1(m_setup.lookupFilter);
        // Typed text narrows the list to numbers that start with it. The filter is plain SQL text
        // without bound values, so the pattern has to be quoted here.
        const QString typed = f->GetData().trimmed();
        if (!typed.isEmpty())
            filter += QStringLiteral(" AND %1.DocNo LIKE %2%3")
                          .arg(QLatin1String(m_setup.table), ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape));
        list.SetExFilter(filter);
    } else if (id != IDC_FROM_AR && id != IDC_TO_AR) {
        return;
    }
    CQRowset rs(DataSource());
    // Without a chosen row the typed text stays in the field.
    if (list.Browse2(rs, key) && !rs.IsEOF())
        f->SetData(rs.GetFieldValue(value).trimmed());
}

void CBILLApproveList::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F5: RunFilter(); return;
    case Qt::Key_F11: ApproveChecked(); return;
    default: break;
    }
    // The quotation list also takes Page Up to its first filter and keeps Page Down and F7.
    if (m_setup.command == kQuotations.command) {
        switch (e->key()) {
        case Qt::Key_PageUp: GotoDlgCtrl(IDC_FROM_DOCNO); return;
        case Qt::Key_PageDown:
        case Qt::Key_F7: return;
        default: break;
        }
    }
    CMyBaseFormView::keyPressEvent(e);
}
