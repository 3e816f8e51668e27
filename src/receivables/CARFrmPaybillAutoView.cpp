/*
 * Turns a query for open receivable documents into a grid of ticked rows, and the ticked rows into
 * billing notes. OnSetCondition() keeps the dialog's query in m_query, OnShowParticular() runs it
 * and lists what can still be billed, and OnSaveData() walks the grid and saves a note for each
 * run of ticked rows with the same customer. The steps depend on that order: listing needs a
 * query, and saving works from the grid alone without running the query again. The bill date,
 * credit days and due date typed above the grid are shared by all notes of one save.
 */
#include "CARFrmPaybillAutoView.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQReceiptWork.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CARFrmPaybillAutoView);

namespace {

using A = CARFrmPaybillAutoView;
using K = ZQFormFields::FieldKind;
// The last two numbers are grid row and column. The constructor puts the query box on row 2, so a
// field placed there would collide with it.
const std::vector<ZQFormFields::FieldPlace> kPaybillAutoViewFields = {
    {A::IDC_BILLDATE, K::Edit, "BILL_DATE", 0, 0},
    {A::IDC_CREDITDAY, K::Edit, "CREDITDAY", 0, 2},
    {A::IDC_DUEDATE, K::Edit, "PAY_DATE", 1, 0},
};

// The kinds' names, by the number the statement gives each.
const char* const kKindKeys[] = {"INVOICE", "INVOICE_YEAR", "CREDITNOTE", "DEBITNOTE", "OTHER_AR"};

struct ColumnDef {
    const char* caption; // a text key, or a fixed caption when quoted
    int width, kind;
};
// The order is the column number: the cells array in OnShowParticular() fills these nine columns
// by position, and OnSaveData() reads them back through the Col names.
const ColumnDef kPaybillAutoViewColumns[] = {
    {"\"Sel.", 20, GRID_CHECK},       {"ARCODE", 70, GRID_TEXT},          {"DOCNO", 90, GRID_TEXT},
    {"DATED", 75, GRID_DATE_LOCKED},  {"SETTLE_DATE", 75, GRID_DATE_LOCKED}, {"DAY/EXPLAIN", 70, GRID_TEXT},
    {"ITEMAMOUNT", 90, GRID_AMOUNT_LOCKED}, {"PAYAMOUNT", 90, GRID_AMOUNT}, {"\"S", 20, GRID_TEXT_LOCKED},
};

} // namespace

CARFrmPaybillAutoView::CARFrmPaybillAutoView() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("500051$บันทึกใบวางบิลอัตโนมัติ"));
    SetConfigKey(QStringLiteral("ArPayBillAutoConfig"));
    SetHelpKey(QStringLiteral("ARPayBill_HELP"));
    SetLineTable(QStringLiteral("ZQPaybillSub"));
    SetKeyField(QStringLiteral("DocNo"));
    // The notes it makes are billing notes: the clerk needs the billing note's right to add them.
    SetUserAuthorization(kZQBillingNote.command);
    // It makes billing notes and keeps none on screen: New clears it, Save
    // makes the notes; it neither finds, walks through, removes nor prints one.
    for (ZQRecCmd c : {ZQRecCmd::Delete, ZQRecCmd::Find, ZQRecCmd::Prev, ZQRecCmd::Next, ZQRecCmd::Print})
        BindRecordCommand(c, {});
    CBRunningEdit* none = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kPaybillAutoViewFields, none, [this](CBMergeEdit* field, int code) {
        if (code != FN_KILLFOCUS)
            return;
        // The credit days share the bill date's branch: changing them moves the due date and
        // leaves the bill date alone.
        if (field->GetDlgCtrlID() == IDC_DUEDATE)
            OnDueDateKillFocus();
        else
            OnDocDateKillFocus();
    });
    auto* query = RegisterControlT(IDC_QUERY, new QPlainTextEdit(this));
    query->setReadOnly(true);
    query->setMaximumHeight(80);
    lay->addWidget(query, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    lay->addLayout(buttons, 3, 0, 1, 4);
    auto* all = RegisterControlT(IDC_SELECTALL, new QCheckBox(ZQRes("SELECT_ITEM_ALL"), this));
    buttons->addWidget(all);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_SETCONDITION, ZQRes("SET_CONDITION")), &QPushButton::clicked, this,
            [this] { OnSetCondition(); });
    connect(ZQAddButton(this, this, buttons, IDC_SHOW, ZQRes("SHOWPARTICULAR")), &QPushButton::clicked, this,
            [this] { OnShowParticular(); });
    // clicked() is not emitted by setChecked(), so ticking the box in OnInitialUpdate() does not
    // run OnSelectAll().
    connect(all, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 4, 0, 1, 4);
    lay->setRowStretch(4, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CARFrmPaybillAutoView::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    const int dg = ZQApp().AmountPoint;
    GetDlgItemT<CBMergeEdit>(IDC_BILLDATE)->InitialDate(0, 8);
    GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->InitialDate(0, 8);
    GetDlgItemT<CBMergeEdit>(IDC_CREDITDAY)->InitialNumber(0, 0);
    m_grid->SetDataSource(&DataSource());
    for (int c = 0; c < int(std::size(kPaybillAutoViewColumns)); ++c) {
        const QString caption = QLatin1String(kPaybillAutoViewColumns[c].caption);
        // A leading quote marks a fixed caption: "Sel. is shown as Sel. without a text lookup.
        // Columns whose kind has the number flag get the amount decimals, the others 999.
        m_grid->InsertColumn(c, caption.startsWith(QLatin1Char('"')) ? caption.mid(1) : ZQRes(kPaybillAutoViewColumns[c].caption), kPaybillAutoViewColumns[c].width,
                             kPaybillAutoViewColumns[c].kind, QString(), (kPaybillAutoViewColumns[c].kind & GRID_NUMBER_FLAG) ? dg : 999);
    }
    m_grid->InsertShadowColumn(HidRowOrder, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(HidDepart, QStringLiteral("DepartCode"));
    m_grid->InsertShadowColumn(HidSale, QStringLiteral("SaleCode"));
    m_grid->SetLineColor(0xF2F2E6);
    // Matches the rows, which OnShowParticular() lists already ticked.
    GetDlgItemT<QCheckBox>(IDC_SELECTALL)->setChecked(true);
    OnClearData();
}

void CARFrmPaybillAutoView::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    GetDlgItemT<CBMergeEdit>(IDC_BILLDATE)->ClearData();
    GetDlgItemT<CBMergeEdit>(IDC_CREDITDAY)->ClearData();
    SetDlgItemText(IDC_QUERY, QString());
    // Dropped along with its text, so showing documents after New does nothing until conditions
    // are set again.
    m_query = ZQBillingQuery();
    m_grid->DeleteContents();
    GotoDlgCtrl(IDC_BILLDATE);
}

void CARFrmPaybillAutoView::SetQuery(const ZQBillingQuery& query)
{
    m_query = query;
    SetDlgItemText(IDC_QUERY, query.display);
}

void CARFrmPaybillAutoView::OnSetCondition()
{
    // Leaving the dialog without OK keeps the earlier query. OK with no kind ticked stores an
    // empty one, which OnShowParticular() declines to run.
    CARDlgPaybillCondition dlg(this);
    if (dlg.DoModal() == CARDlgPaybillCondition::IDOK_CODE)
        SetQuery(dlg.Query());
}

int CARFrmPaybillAutoView::OnShowParticular()
{
    // The statement run is the one the conditions made, its values bound; the box only shows it.
    if (m_query.isEmpty())
        return 0;
    // Cleared after the check for an empty query, so without conditions the old rows stay, while a
    // query that finds nothing leaves an empty grid.
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(m_query.sql, m_query.params) || rs.IsEOF())
        return 0;
    const int dg = ZQApp().AmountPoint;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(rs.GetRecordCount()), 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (bool more = true; more; more = rs.FetchRow()) {
        const int row = m_grid->GetRecordCount();
        const int kind = rs.GetFieldValueInt(QStringLiteral("MyType"));
        // Offered at what a note may still bill of it, by the rule its save
        // keeps (what other notes still ask counted off); one with nothing
        // left is not offered.
        double billable = rs.GetFieldValueDouble(QStringLiteral("PayBillAmount"), dg);
        ZQNoteRoom room;
        if (!ZQNoteRoomOnBill(DataSource(), kZQBillingNote, kind, rs.GetFieldValue(QStringLiteral("DocNo")).trimmed(), QString(), dg, room))
            return 0;
        if (room.found && room.room <= 0) {
            bar.StepIt();
            continue;
        }
        // If PayBillAmount is 1,000 and the room found is 600, the balance and the pay amount both
        // start at 600. When no room is found, PayBillAmount stands.
        if (room.found)
            billable = room.room;
        const QString open = XMoneyFormat(billable, QStringLiteral("-"), QString(), dg);
        // A kind outside the names table shows a blank description instead of reading past the
        // array. Its number still goes into the last column, which OnSaveData() uses to choose the
        // sum.
        const QString cells[] = {QStringLiteral("TRUE"),
                                 rs.GetFieldValue(QStringLiteral("Arcode")).trimmed(),
                                 rs.GetFieldValue(QStringLiteral("DocNo")).trimmed(),
                                 rs.GetFieldValue(QStringLiteral("DocDate")),
                                 rs.GetFieldValue(QStringLiteral("DueDate")),
                                 kind >= 0 && kind < int(std::size(kKindKeys)) ? ZQRes(kKindKeys[kind]) : QString(),
                                 open,
                                 open,
                                 QString::number(kind)};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        m_grid->SetShadowData(QString(), HidRowOrder, row);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("DepartCode")).trimmed(), HidDepart, row);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("SaleCode")).trimmed(), HidSale, row);
        m_grid->AppendRow();
        m_grid->Redraw();
        bar.StepIt();
    }
    m_grid->Redraw();
    return m_grid->GetRecordCount();
}

void CARFrmPaybillAutoView::OnSelectAll()
{
    // OnSaveData() takes a row only when this cell is exactly TRUE, so the spelling must agree.
    const QString mark = GetDlgItemT<QCheckBox>(IDC_SELECTALL)->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        m_grid->SetData(mark, ColSel, r);
}

// A bill date of 1 March with 30 credit days sets the due date to 31 March. Commas are removed
// first because toInt() would read "1,000" as 0; empty days count as 0.
void CARFrmPaybillAutoView::OnDocDateKillFocus()
{
    const QDate billed = GetDlgItemT<CBMergeEdit>(IDC_BILLDATE)->GetDate();
    if (billed.isValid())
        GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(billed.addDays(GetDlgItemText(IDC_CREDITDAY).remove(QLatin1Char(',')).toInt()));
}

// The reverse reckoning: a due date of 31 March with 30 days sets the bill date to 1 March. An
// invalid date changes nothing.
void CARFrmPaybillAutoView::OnDueDateKillFocus()
{
    const QDate due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->GetDate();
    if (due.isValid())
        GetDlgItemT<CBMergeEdit>(IDC_BILLDATE)->SetDate(due.addDays(-GetDlgItemText(IDC_CREDITDAY).remove(QLatin1Char(',')).toInt()));
}

QString CARFrmPaybillAutoView::GetNextPaybillNo()
{
    // The running part follows the first hyphen; the greatest number's prefix
    // is kept, and its running part counts by value, not as text (PB-1000 is
    // above PB-999), widened with zeros to the width it has.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo FROM ZQPaybill")))
        return QString();
    QStringList numbers;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        numbers << rs.GetFieldValue(1).trimmed();
    if (numbers.isEmpty())
        return QStringLiteral("1");
    // The text order only picks the prefix. With PB-999 and PB-1000, PB-999 sorts last and gives
    // "PB-"; the loop below then finds 1000 as the greatest value, and the result is PB-1001.
    std::sort(numbers.begin(), numbers.end());
    const auto split = [](const QString& no, QString& prefix, QString& running) {
        const int hyphen = no.indexOf(QLatin1Char('-'));
        // The hyphen stays with the prefix: PB-0012 splits into "PB-" and "0012", while 15 has no
        // prefix and is all running part.
        prefix = hyphen < 0 ? QString() : no.left(hyphen + 1);
        running = hyphen < 0 ? no : no.mid(hyphen + 1);
    };
    QString prefix, running;
    split(numbers.last(), prefix, running);
    qlonglong best = -1;
    int width = int(running.size());
    for (const QString& no : std::as_const(numbers)) {
        QString p, r;
        split(no, p, r);
        bool ok = false;
        const qlonglong value = r.toLongLong(&ok);
        if (p != prefix || !ok)
            continue;
        // Of equal values the longer one sets the width: 7 and 007 lead to 008.
        if (value > best || (value == best && r.size() > width)) {
            best = value;
            width = int(r.size());
        }
    }
    // The width is a minimum, so 99 grows to 100. arg() applies to the "%1" alone, so a percent
    // sign in the prefix is left as it is.
    return prefix + QStringLiteral("%1").arg(best + 1, width, 10, QLatin1Char('0'));
}

// Returns 0 to refuse and 1 to go on. The comma expression reports the missing bill date first and
// then yields the 0.
int CARFrmPaybillAutoView::ConfirmSaveData()
{
    if (ZQFormFields::StoredDate(*this, IDC_BILLDATE).isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NODOCDATE"), IDC_BILLDATE), 0;
    return 1;
}

bool CARFrmPaybillAutoView::OnSaveData()
{
    ZQSideContext& ctx = RefreshSideContext();
    const ZQDocumentSides sides{&ctx, &TaxLines, &WTaxLines, &MoneyLines, &Deposits, &Serials, &Lots, &GLLines, &GLProcess};
    const ZQDocumentDecl decl = kZQBillingNote.Declaration();
    const int dg = ZQApp().AmountPoint;
    const QString date = ZQFormFields::StoredDate(*this, IDC_BILLDATE);
    const QString creditDays = QString::number(GetDlgItemText(IDC_CREDITDAY).remove(QLatin1Char(',')).toInt());
    const QString dueDate = ZQFormFields::StoredDate(*this, IDC_DUEDATE);
    ZQReceiptData note;
    // One note of the ticked rows of one customer standing together.
    const auto store = [&]() {
        // Lets the closing store() succeed without making a note when no row is ticked.
        if (note.lines.isEmpty())
            return true;
        note.docDate = date;
        note.creditDay = creditDays;
        note.dueDate = dueDate;
        // Credit notes are summed as positive amounts and subtracted here: invoices 1,000, debit
        // notes 50 and credit notes 200 make 850.
        note.totalAmount = ZQRound(note.sumOfInvoice + note.sumOfDebitNote - note.sumOfCreditNote, dg);
        ZQReceiptWork work(kZQBillingNote, note, sides);
        ZQDocValues values;
        // The number is read from the table for each note as it is stored, after the previous one
        // was saved, so a batch moves on from number to number.
        work.Values(GetNextPaybillNo(), values);
        ZQDocumentRoad road(decl, sides, work);
        const ZQRoadResult r = road.Save(QString(), -1, values);
        if (!r.ok()) {
            FailSave(r.message.isEmpty() ? ZQRes("SAVEDETAIL_NOTCOMPLETE") : r.message);
            return false;
        }
        // A fresh note resets the sums and the lines; without it the next customer's note would
        // carry this one's.
        note = ZQReceiptData();
        return true;
    };
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColSel, row) != QLatin1String("TRUE"))
            continue;
        const QString customer = m_grid->GetData(ColArCode, row).trimmed();
        // A change of customer closes the note before the new row is added. Ticked rows of
        // customers A, A, B, A make three notes, because the last A no longer stands beside the
        // first two. An unticked row between two rows of A was skipped above and does not split
        // them.
        if (!note.lines.isEmpty() && customer != note.arCode && !store())
            return false;
        note.arCode = customer;
        // Set again for each ticked row, so the note ends up with the salesperson and department
        // of its last row.
        note.saleCode = m_grid->GetShadowData(HidSale, row).trimmed();
        note.departCode = m_grid->GetShadowData(HidDepart, row).trimmed();
        ZQReceiptLine l;
        l.invoiceNo = m_grid->GetData(ColDocNo, row).trimmed();
        l.invoiceDate = m_grid->GetData(ColDate, row).trimmed();
        l.description = m_grid->GetData(ColDesc, row);
        l.invBalance = MoneyValue(m_grid->GetData(ColBalance, row), dg);
        l.payAmount = MoneyValue(m_grid->GetData(ColPay, row), dg);
        l.billType = m_grid->GetData(ColKind, row).toInt();
        // Taken before the append, so lines count from 0 within each note.
        l.lineNumber = int(note.lines.size());
        note.lines.append(l);
        // Kinds other than credit and debit notes, such as yearly invoices and other receivables,
        // count as invoices.
        switch (l.billType) {
        case kArCreditNote: note.sumOfCreditNote += l.payAmount; break;
        case kArDebitNote: note.sumOfDebitNote += l.payAmount; break;
        default: note.sumOfInvoice += l.payAmount; break;
        }
    }
    // The loop stores a note only when the customer changes, so the last one is still waiting
    // here.
    return store();
}
