/*
 * Lets the clerk gather one partner's open documents into a billing note, a customer's or a
 * supplier's as Setup and Kind() say. A typed number, the pop-up of kinds and the F8 dialog end in
 * fillFromDocument, which asks what may still be billed and writes the row with its hidden limit.
 * Grid events check amounts against that limit and recount the header's totals. OnLoadData sets
 * the flags by which ConfirmSaveData and ConfirmDeleteData refuse a note; DocumentValues recounts,
 * reads the screen into m_data and asks m_work for the values. While m_picking is above zero,
 * typed numbers are not looked up.
 */
#include "CARFrmZqpaybill1View.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgSelectDocument.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQReceivablePrint.h"
#include "ZQSql.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CARFrmZqpaybill1View);

namespace {

using B = CARFrmZqpaybill1View;
using K = ZQFormFields::FieldKind;
const std::vector<ZQFormFields::FieldPlace> kZqpaybill1ViewFields = {
    {B::IDC_DOCNO, K::Number, "BILL_NO", 0, 0},        {B::IDC_DOCDATE, K::Edit, "BILL_DATE", 0, 2},
    {B::IDC_ARCODE, K::Edit, "ARCODE", 1, 0},          {B::IDC_ARNAME, K::Display, nullptr, 1, 2},
    {B::IDC_CREDITDAY, K::Edit, "CREDITDAY", 2, 0},    {B::IDC_DUEDATE, K::Edit, "PAY_DATE", 2, 2},
    {B::IDC_SALECODE, K::Edit, "SALE_ID", 3, 0},       {B::IDC_DEPART, K::Edit, "DEPART_CODE", 3, 2},
    {B::IDC_REMARK, K::Edit, "REMARK", 4, 0},          {B::IDC_BILLGROUP, K::Edit, "DOCGROUP", 4, 2},
    {B::IDC_SUMINVOICE, K::Edit, "BILL_VALUE", 6, 0},  {B::IDC_SUMDEBIT, K::Edit, "ADD_AMOUNT", 6, 2},
    {B::IDC_SUMCREDIT, K::Edit, "DIFF_AMOUNT", 7, 0},  {B::IDC_TOTAL, K::Edit, "TOTAL_VALUE", 7, 2},
};

struct ColumnDef {
    const char* caption;
    int width, kind;
};
// A column's place in this array is its index in the grid, so the order has to agree with ColDocNo
// to ColKind, by which cells are read and written. The last one, without a caption, holds the kind
// of document.
const ColumnDef kZqpaybill1ViewColumns[] = {
    {"DOCNO", 115, GRID_PICK},         {"DATED", 85, GRID_DATE_LOCKED}, {"SETTLE_DATE", 85, GRID_DATE_LOCKED}, {"DAY/EXPLAIN", 140, GRID_TEXT},
    {"ITEMAMOUNT", 90, GRID_AMOUNT & ~1}, {"PAYAMOUNT", 90, GRID_AMOUNT}, {nullptr, 20, 0},
};

// Amounts are parsed, rounded and formatted with this one number of decimals; if two sides of a
// comparison used different ones, a line could be refused over a fraction.
int digits() { return ZQApp().AmountPoint; }

} // namespace

// The customers' billing note is only one Setup handed to the constructor below. The closing 4 is
// the list mode of the F8 dialog; a Setup with 0 there has no such dialog.
CARFrmZqpaybill1View::CARFrmZqpaybill1View()
    : CARFrmZqpaybill1View(Setup{&kZQBillingNote,
                                 IDD,
                                 "50005$บันทึกใบวางบิล",
                                 "ArPayBillConfig",
                                 "ARPayBill_HELP",
                                 &kZqpaybill1ViewFields,
                                 {{"INVOICE", kArInvoice, nullptr, "BillingTransConfig"},
                                  {"INVOICE_YEAR", kArBroughtForward, nullptr, "ArINVBalanceConfig"},
                                  {"CREDITNOTE", kArCreditNote, nullptr, "InvCreditNoteConfig"},
                                  {"DEBITNOTE", kArDebitNote, nullptr, "InvDebitNote1Config"},
                                  {"OTHER_AR", kArOtherDebt, nullptr, "ArOtherDebtConfig"}},
                                 {"INVOICE", "INVOICE_YEAR", "CREDITNOTE", "DEBITNOTE", "OTHER_AR"},
                                 "INSERT_ARCODE_BEFORE_DETAIL",
                                 "CANNOT_SAVE_NOTARCODE",
                                 nullptr,
                                 4})
{
}

// The base is built before m_setup exists, so its values are read from the argument and not from
// the member.
CARFrmZqpaybill1View::CARFrmZqpaybill1View(const Setup& setup)
    : CARReceivableFormView(setup.templateId, *setup.kind, setup.title, setup.configKey, setup.helpKey), m_setup(setup)
{
    // The partner is checked on leaving the field only when its text changed, or at once when
    // picked from the link list, so passing through the field does not overwrite credit days the
    // clerk set by hand. Leaving the credit days recounts the due date even when they are
    // unchanged.
    LayOutFields(*m_setup.fields, IDC_DOCDATE, 5, [this](CBMergeEdit* field, int code) {
        const int id = field->GetDlgCtrlID();
        if (id == IDC_ARCODE && ((code == FN_KILLFOCUS && field->IsChanged()) || code == FN_LINK_PICKED))
            OnCustomerLeft();
        else if (id == IDC_CREDITDAY && code == FN_KILLFOCUS)
            setDueDate();
    });
}

// The documents of a kind a note may bill: still to be paid and not all
// billed yet, not cancelled; credit notes not refunded; a customer's
// invoices not of the point of sale, a supplier's complete and not
// waiting for their goods.
QString CARFrmZqpaybill1View::billableCondition(int billType) const
{
    // Both amounts must be positive: a document still owed but wholly billed fails on
    // PayBillAmount, a paid one on BillBalance. COALESCE lets rows with a null status pass as 0,
    // whereas a supplier's invoice with a null IsCompleteSave is left out.
    QString c = QStringLiteral("BillBalance > 0 AND PayBillAmount > 0");
    switch (billType) {
    case kArInvoice:
        return c + (Kind().customers() ? QStringLiteral(" AND COALESCE(PosStatus, 0) = 0")
                                       : QStringLiteral(" AND COALESCE(GRIRBillStatus, 0) <> 1 AND IsCompleteSave = 1"))
            + QStringLiteral(" AND COALESCE(IsCancel, 0) = 0");
    case kArCreditNote:
        return c + QStringLiteral(" AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0");
    case kArDebitNote:
    case kArOtherDebt: return c + QStringLiteral(" AND COALESCE(IsCancel, 0) = 0");
    // Brought-forward invoices are tested by the two amounts alone. A deposit would land here too,
    // but the callers of takeCondition turn deposits away first.
    default: return c;
    }
}

QString CARFrmZqpaybill1View::takeCondition(int billType, const Loader* loader, bool allInvoices) const
{
    // The loader's own condition is added to the rule of the kind, except for a customer's
    // invoices with Shift held: there the whole text is replaced, so neither the point-of-sale
    // test nor the loader's condition applies.
    QString condition = billableCondition(billType);
    // Shift held: a customer's invoices of the point of sale too.
    if (allInvoices && billType == kArInvoice && Kind().customers())
        condition = QStringLiteral("BillBalance > 0 AND PayBillAmount > 0 AND COALESCE(IsCancel, 0) = 0");
    else if (loader && loader->condition)
        condition += QStringLiteral(" AND ") + QLatin1String(loader->condition);
    return condition;
}

// The lists offer what a line typed takes: a document the note may still
// bill something of, by the rule of its line (what other live notes ask of it
// counted off), never a second form of it in SQL.
QString CARFrmZqpaybill1View::roomCondition(int billType) const
{
    // Table names qualify DocNo in the returned text because it is appended to the condition of a
    // pick list. It begins with AND, so it can only follow another condition.
    const QString table = Kind().billTable(billType);
    QMap<QString, ZQNoteRoom> rooms;
    QStringList open;
    // The key of the stored note is passed so that its own lines are not counted as another note's
    // claim; a new note has no key and passes an empty one.
    if (ZQNoteRoomsOfPartner(DataSource(), Kind(), billType, Code(IDC_ARCODE), IsNewRecord() ? QString() : CurrentKey(), digits(), rooms))
        for (auto it = rooms.cbegin(); it != rooms.cend(); ++it)
            if (it.value().room > 0)
                open << ZQQuote(it.key());
    // With rooms of 100.00 for A and 0.00 for B only A is listed. When nothing has room, or the
    // rooms could not be read, the condition matches no row, since an empty IN list is not valid
    // SQL everywhere and leaving the condition out would offer every document.
    return open.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND %1.DocNo IN (%2)").arg(table, open.join(QLatin1Char(',')));
}

void CARFrmZqpaybill1View::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const int dg = digits();
    InitNumber(1251);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1254, 8);
    GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->InitialDate(1257, 2);
    GetDlgItemT<CBMergeEdit>(IDC_CREDITDAY)->InitialNumber(0, 0);
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->InitialLink(1250, ds, QLatin1String(Kind().partnerTable), QStringLiteral("Code"),
                                                       QStringLiteral("Name1"));
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->SetNameBeside(false); // the name field beside shows it
    // The null test lets a form whose field table has no sales code use the same code; the
    // department goes through the same test.
    for (const auto& [id, table] : {std::pair{IDC_SALECODE, "ZQSale"}, std::pair{IDC_DEPART, "ZQDepartment"}})
        if (auto* combo = GetDlgItemT<CBMergeEdit>(id))
            combo->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(table)));
    // The four sums are results of UpdateTotals and are what readScreen saves, so they are
    // disabled: a figure typed here would be overwritten at the next recount.
    for (int id : {IDC_SUMINVOICE, IDC_SUMDEBIT, IDC_SUMCREDIT, IDC_TOTAL}) {
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, dg);
        GetDlgItem(id)->setEnabled(false);
    }
    m_grid->SetDataSource(ds);
    // A kind with bit 0x10 set gets the decimals of money, the others get 999. Because c is both
    // the array index and the column number, a column inserted in the middle shifts the ones after
    // it.
    for (int c = 0; c < int(std::size(kZqpaybill1ViewColumns)); ++c)
        m_grid->InsertColumn(c, kZqpaybill1ViewColumns[c].caption ? ZQRes(kZqpaybill1ViewColumns[c].caption) : QStringLiteral("S"), kZqpaybill1ViewColumns[c].width,
                             kZqpaybill1ViewColumns[c].kind, QString(), (kZqpaybill1ViewColumns[c].kind & 0x10) ? dg : 999);
    // Hidden columns travel with the row. HidLimit is the most the line may bill, kept apart from
    // the visible balance because CheckLineAmount must compare with it whatever the balance cell
    // shows.
    m_grid->InsertShadowColumn(HidRowOrder, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(HidLimit, QStringLiteral("PayBillAmount"));
    m_grid->SetLineColor(0xF2F2E6);
    m_grid->SetDeleteSelectRow(0);
    // The handler is set after the columns are in place and before the form is cleared, so events
    // raised by clearing already reach onGrid with a complete grid.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    for (const auto& [column, key] : {std::pair{"DepartCode", "DEPARTCODE"}, std::pair{"MyDescription", "REMARK"},
                                      std::pair{"SaleCode", "SALE_CODE"}})
        if (Kind().customers() || QLatin1String(column) != QLatin1String("SaleCode"))
            AddCanEditField(QLatin1String(column), ZQRes(key), 1);
    // Clearing touches the fields and the grid, so it comes after their initialisation; the new
    // record is begun on the emptied form.
    OnClearData();
    OnBeginNewRecord();
}

void CARFrmZqpaybill1View::setDueDate()
{
    // Text that is empty or not a number counts as 0 days, which makes the due date the bill date.
    // A note of 10 March with 30 days falls due on 9 April. Without a valid bill date the due date
    // stays as it is.
    const QDate billed = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate();
    if (billed.isValid())
        GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(billed.addDays(GetDlgItemText(IDC_CREDITDAY).toInt()));
}

// --- record state ----------------------------------------------------------------------------------

void CARFrmZqpaybill1View::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    ClearFields(*m_setup.fields, IDC_DOCDATE, IDC_ARCODE);
    // OnLoadData clears first and may stop at an empty number, so the flags have to fall here;
    // otherwise the previous note's state would decide whether the form may be saved or deleted.
    m_confirmed = m_billStatus = 0;
    m_takenByTemporary = false;
    GotoDlgCtrl(IDC_DOCNO);
}

void CARFrmZqpaybill1View::OnLoadData(CQRowset& rs)
{
    OnClearData();
    // An empty number means no header was loaded, and the form stays cleared.
    const QString no = LoadHeader(rs, IDC_DOCDATE, IDC_ARCODE, IDC_ARNAME);
    if (no.isEmpty())
        return;
    const int dg = digits();
    if (auto* sale = GetDlgItemT<CBMergeEdit>(IDC_SALECODE))
        sale->SetComboData(rs.GetFieldValue("SaleCode").trimmed());
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode").trimmed());
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup").trimmed());
    SetDlgItemText(IDC_CREDITDAY, rs.GetFieldValue("CreditDay").trimmed());
    GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    m_billStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
    // Anything but 1 in IsConfirm, null included, counts as not confirmed.
    m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    // Temporary receipts take customers' notes only.
    m_takenByTemporary = Kind().customers()
        && ZQRound(rs.GetFieldValueDouble(QStringLiteral("TotalAmount")) - rs.GetFieldValueDouble(QStringLiteral("BillTemporary")),
                   dg)
            != 0.0;
    ShowDocStatus(m_confirmed, 0, 1.0);
    CQRowset lines(DataSource());
    // The columns are read by position counted from 1, so the order of the SELECT matters: 4 is
    // InvBalance, 5 PayAmount, 6 BillType and 7 RowOrder. Ordering by LineNumber brings the rows
    // back in the order in which readScreen numbered them.
    if (lines.Open(QStringLiteral("SELECT InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, RowOrder"
                                  " FROM %1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber")
                       .arg(QLatin1String(Kind().lines)),
                   {no}))
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            const int kind = lines.GetFieldValueInt(6);
            const QString invoice = lines.GetFieldValue(1).trimmed();
            const QString table = Kind().billTable(kind);
            const double paid = lines.GetFieldValueDouble(5);
            // It may bill again what it bills now, and what its document has
            // not billed yet, no more than the document owes less what the
            // other notes ask of it.
            ZQNoteRoom room;
            // Kinds without a table, and deposits, have no document to ask about, so neither the
            // room nor, further down, the due date is looked up for them.
            if (!table.isEmpty() && kind != kArDeposit)
                ZQNoteRoomOnBill(DataSource(), Kind(), kind, invoice, no, dg, room);
            m_grid->SetData(invoice, ColDocNo, row);
            m_grid->SetData(lines.GetFieldValue(2), ColDate, row);
            if (!table.isEmpty() && kind != kArDeposit)
                m_grid->SetData(OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("DueDate"), invoice), ColDueDate, row);
            m_grid->SetData(lines.GetFieldValue(3), ColDesc, row);
            // This is the balance stored with the line, while the limit in the hidden column is
            // worked out now. The two may differ when other notes or receipts have touched the
            // document since.
            m_grid->SetData(MoneyType(lines.GetFieldValueDouble(4), dg), ColBalance, row);
            m_grid->SetData(MoneyType(paid, dg), ColPay, row);
            m_grid->SetData(QString::number(kind), ColKind, row);
            m_grid->SetShadowData(lines.GetFieldValue(7), HidRowOrder, row);
            m_grid->SetShadowData(MoneyType(room.room, dg), HidLimit, row);
            // The cells are written at the index just past the last record, and AppendRow then
            // takes that row into the count. The loaders further down work in the same order.
            m_grid->AppendRow();
        }
    // The sums are recounted from the lines and replace whatever the header held.
    UpdateTotals();
    // The lines belong to this partner's documents, so the partner of a stored note cannot be
    // changed.
    GetDlgItem(IDC_ARCODE)->setEnabled(false);
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the lines -------------------------------------------------------------------------------------

bool CARFrmZqpaybill1View::fillFromDocument(int row, int billType, const QString& docNo, const Loader* loader, bool allInvoices,
                                            bool sourceRow)
{
    // Each test that can fail comes before the first SetData, so a refused document leaves the row
    // as it was.
    const QString table = Kind().billTable(billType);
    if (table.isEmpty() || billType == kArDeposit)
        return false;
    // A document already on the note is not billed twice.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (r != row && m_grid->GetData(ColDocNo, r).trimmed() == docNo && m_grid->GetData(ColKind, r).toInt() == billType)
            return false;
    CQRowset rs(DataSource());
    const QString condition = takeCondition(billType, loader, allInvoices);
    // A customer's document picked through the Select Document dialog keeps its own row number beside it.
    sourceRow = sourceRow && Kind().customers();
    // The partner is part of the search, so another partner's document with the same number is not
    // found. The condition is tested again even for documents picked from a list, because they may
    // have been paid or billed while the list was open. RowOrder is selected only when wanted and
    // is then column 6.
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, DueDate, BillBalance, PayBillAmount%4 FROM %1 WHERE %3 = ?"
                                " AND DocNo = ? AND %2")
                     .arg(table, condition, QLatin1String(Kind().partnerColumn), sourceRow ? QStringLiteral(", RowOrder") : QString()),
                 {Code(IDC_ARCODE), docNo})
        || rs.IsEOF())
        return false;
    const int dg = digits();
    // What may be billed: what is not billed yet, but never more than is left
    // to receive less what the other notes still ask of it.
    ZQNoteRoom room;
    // The number is taken from the row found, not from what was typed, so the stored spelling is
    // used here and in the grid.
    if (!ZQNoteRoomOnBill(DataSource(), Kind(), billType, rs.GetFieldValue(1).trimmed(), IsNewRecord() ? QString() : CurrentKey(),
                          dg, room))
        return false;
    // The document exists and is owed, but other notes ask for all of it, for example 500.00 owed
    // and 500.00 held. The figures are kept for FillLineFromDocNo, which would otherwise report
    // the number as unknown.
    if (room.room <= 0) {
        m_fullyAsked = room;
        return false;
    }
    const double billable = room.room;
    m_grid->SetData(rs.GetFieldValue(1).trimmed(), ColDocNo, row);
    m_grid->SetData(rs.GetFieldValue(2), ColDate, row);
    m_grid->SetData(rs.GetFieldValue(3), ColDueDate, row);
    // A row from the pop-up is described by the text of its entry, a typed one or one from the F8
    // dialog by the text of its kind.
    m_grid->SetData(ZQRes(loader ? loader->key : m_setup.kindKeys[billType]), ColDesc, row);
    // Balance, amount to pay and hidden limit start equal: with a room of 350.00 all three hold
    // 350.00. The clerk may then lower the amount, and the limit stays to check it against.
    m_grid->SetData(MoneyType(billable, dg), ColBalance, row);
    m_grid->SetData(MoneyType(billable, dg), ColPay, row);
    m_grid->SetData(QString::number(billType), ColKind, row);
    m_grid->SetShadowData(sourceRow ? rs.GetFieldValue(6).trimmed() : QString(), HidRowOrder, row);
    m_grid->SetShadowData(MoneyType(billable, dg), HidLimit, row);
    return true;
}

// The kinds are tried in a fixed order and the first that accepts the number wins, so a number
// used by both an invoice and a debit note is taken as the invoice while that can be billed.
int CARFrmZqpaybill1View::FillLineFromDocNo(int row)
{
    // Answering 1 tells onGrid the row is in order; with 0 it would empty the cells that the open
    // list is about to fill.
    if (m_picking)
        return 1;
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return 0;
    }
    const QString typed = m_grid->GetData(ColDocNo, row).trimmed();
    // The cell is emptied before the search, so an unknown number does not stay behind; on success
    // fillFromDocument writes the number back.
    m_grid->SetData(QString(), ColDocNo, row);
    bool found = false;
    // Reset for each number typed, else the figures of an earlier document could appear in this
    // one's message.
    m_fullyAsked = ZQNoteRoom{};
    for (int kind : {kArInvoice, kArBroughtForward, kArCreditNote, kArDebitNote, kArOtherDebt})
        if ((found = fillFromDocument(row, kind, typed, nullptr)))
            break;
    const int dg = digits();
    // A document still owed whose whole balance other notes ask for says so with its figures.
    if (!found && m_fullyAsked.found)
        ZQUi().MessageBox(this,
                          ZQRes("NOTE_NOTHING_LEFT_TO_BILL").arg(typed, MoneyType(m_fullyAsked.owed, dg), MoneyType(m_fullyAsked.held, dg)),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
    else if (!found)
        ZQUi().MessageBox(this, ZQRes("NOT_DATA_INVOICE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    UpdateTotals();
    return found ? 1 : 0;
}

int CARFrmZqpaybill1View::LoadOpenDocuments(int entry, bool allInvoices)
{
    if (entry < 0 || entry >= int(m_setup.loaders.size()))
        return 0;
    // A copy, because its condition may be dropped below and the entry in m_setup has to keep its
    // own.
    Loader loader = m_setup.loaders[size_t(entry)];
    const QString table = Kind().billTable(loader.billType);
    if (table.isEmpty() || loader.billType == kArDeposit || Code(IDC_ARCODE).isEmpty())
        return 0;
    QString condition = takeCondition(loader.billType, &loader, allInvoices) + roomCondition(loader.billType);
    // The documents of the kind on the note are not offered again.
    QStringList held;
    // Only rows of the same kind are left out, since documents of different kinds may share a
    // number.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(ColDocNo, r).trimmed().isEmpty() && m_grid->GetData(ColKind, r).toInt() == loader.billType)
            held << ZQQuote(m_grid->GetData(ColDocNo, r).trimmed());
    if (!held.isEmpty())
        condition += QStringLiteral(" AND %1.DocNo NOT IN (%2)").arg(table, held.join(QLatin1Char(',')));
    // The first document chosen goes into the row the clerk stood on when it
    // holds no document (a number typed there is replaced), its number into
    // the cell being edited too, so that the cell shows what it holds; the
    // others after the last line. A line that holds a document keeps it: the
    // chosen ones follow the last line.
    int selected = m_grid->GetSelectRow();
    // A filled kind marks a row that holds a document; a number typed but not looked up has none
    // yet. With -1 no row is replaced and the chosen documents are appended.
    if (selected >= 0 && selected < m_grid->GetRecordCount() && !m_grid->GetData(ColKind, selected).trimmed().isEmpty())
        selected = -1;
    const QStringList numbers = PickDocuments(loader.pickKey, table, condition, Code(IDC_ARCODE));
    if (allInvoices)
        loader.condition = nullptr;
    int added = 0;
    // Writing into the cell being edited can end its edit, which would look the number up again;
    // the counter keeps FillLineFromDocNo out until the loop is done.
    ++m_picking;
    for (const QString& no : std::as_const(numbers)) {
        // The blank row after the last line counts as selected too. With lines on rows 0 to 2 and
        // the clerk on row 3, A goes to row 3 and B to row 4. Because added is tested and not the
        // position in the list, the next document takes the row when the first is refused.
        const bool first = added == 0 && selected >= 0 && selected <= m_grid->GetRecordCount();
        const int row = first ? selected : m_grid->GetRecordCount();
        if (!fillFromDocument(row, loader.billType, no, &loader, allInvoices))
            continue;
        // Only a row past the end has to be taken into the count; a replaced row is already in it.
        if (row == m_grid->GetRecordCount())
            m_grid->AppendRow();
        if (first && m_grid->IsEditing() && m_grid->GetSelectRow() == row)
            m_grid->SetControlData(m_grid->GetData(ColDocNo, row));
        ++added;
    }
    --m_picking;
    UpdateTotals();
    m_grid->Redraw();
    return added;
}

int CARFrmZqpaybill1View::LoadSelectedDocuments()
{
    if (!m_setup.selectMode)
        return 0;
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return 0;
    }
    CMyDlgSelectDocument dlg(this);
    dlg.PartnerCode = Code(IDC_ARCODE);
    dlg.ListMode = m_setup.selectMode;
    // The documents on the note are not listed again: number and kind of each.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(ColDocNo, r).trimmed().isEmpty())
            dlg.DocumentList << m_grid->GetData(ColDocNo, r).trimmed() + QLatin1Char(',') + m_grid->GetData(ColKind, r).trimmed();
    // Kept to tell afterwards whether the clerk changed the list at all.
    const QStringList held = dlg.DocumentList;
    // Each document offered with what this note may still bill of it, by the
    // rule of a line typed; one whose whole balance other notes ask is left out.
    const int dg = digits();
    const QString self = IsNewRecord() ? QString() : CurrentKey();
    // A document the note does not take (an invoice of the point of sale) is not listed.
    dlg.Offer = [this, dg, self](int kind, const QString& no) -> std::optional<double> {
        const QString table = Kind().billTable(kind);
        if (kind == kArDeposit || table.isEmpty())
            return std::nullopt;
        // The same condition as for a typed line is counted for this one document, so the dialog
        // does not offer what fillFromDocument would refuse.
        CQRowset taken(DataSource());
        if (!taken.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND DocNo = ? AND %3")
                            .arg(table, QLatin1String(Kind().partnerColumn), takeCondition(kind, nullptr, false)),
                        {Code(IDC_ARCODE), no})
            || taken.IsEOF() || taken.GetFieldValueInt(1) == 0)
            return std::nullopt;
        ZQNoteRoom room;
        if (!ZQNoteRoomOnBill(DataSource(), Kind(), kind, no, self, dg, room) || !room.found)
            return std::nullopt;
        return room.room;
    };
    // Closing without OK, or with the list unchanged, adds nothing and skips the recount.
    if (dlg.DoModal() != CMyDlgSelectDocument::IDOK_CODE || dlg.DocumentList == held)
        return 0;
    int added = 0;
    ++m_picking;
    // Documents already on the note may be in the list again; the duplicate test in
    // fillFromDocument passes over them.
    for (const QString& entry : std::as_const(dlg.DocumentList)) {
        // The last comma separates number and kind, so a number may contain commas itself: A,1,0
        // is document A,1 of kind 0.
        const int comma = entry.lastIndexOf(QLatin1Char(','));
        bool known = false;
        const int kind = entry.mid(comma + 1).toInt(&known);
        // Without a comma the position is -1, with an empty number 0; both are skipped, as is a
        // kind that is not a number. Without the last test such a kind would read as 0.
        if (comma <= 0 || !known)
            continue;
        if (fillFromDocument(m_grid->GetRecordCount(), kind, entry.left(comma), nullptr, false, true)) {
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_picking;
    UpdateTotals();
    m_grid->Redraw();
    return added;
}

void CARFrmZqpaybill1View::showLoaderMenu()
{
    // While the kind list is open a number typed into the line is not looked
    // up (the list takes the focus from the cell being edited, which ends
    // its edit): a document picked takes the line in its place.
    const int row = m_grid->GetSelectRow();
    ++m_picking;
    const int chosen = AskLoader(m_setup.loaders, m_setup.partnerFirstKey);
    // The counter has to come down before the typed number is looked up below, or
    // FillLineFromDocNo would answer 1 without looking and the bare number would stay on the line.
    --m_picking;
    // Shift held as the invoices are chosen lists those of the point of sale too.
    if (chosen >= 0)
        LoadOpenDocuments(chosen, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    // Nothing picked into it: the number typed is looked up as one typed.
    if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColDocNo, row).trimmed().isEmpty()
        && m_grid->GetData(ColKind, row).trimmed().isEmpty() && !FillLineFromDocNo(row))
        for (int c = ColDocNo; c <= ColKind; ++c)
            m_grid->SetData(QString(), c, row);
    // The partner can be changed only on a new note without lines, as the lines are that partner's
    // documents.
    GetDlgItem(IDC_ARCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
}

void CARFrmZqpaybill1View::CheckLineAmount(int row)
{
    const int dg = digits();
    const double limit = MoneyValue(m_grid->GetShadowData(HidLimit, row), dg);
    // The difference is rounded before the test, so binary fractions do not refuse an equal
    // amount. With a limit of 700.00, 700.00 passes and 700.01 is refused and its cell emptied.
    if (ZQRound(MoneyValue(m_grid->GetData(ColPay, row), dg) - limit, dg) > 0) {
        ZQUi().MessageBox(this, QStringLiteral("%1  \n%2 %3").arg(ZQRes("DATAINCORRECT_PLEASENEWBILL"), ZQRes("BILL_PAY_BALANCE"), MoneyType(limit, dg)),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        m_grid->SetData(QString(), ColPay, row);
        m_grid->Select(ColDesc, row);
    }
    // The totals follow the line, also when its amount was refused.
    UpdateTotals();
}

void CARFrmZqpaybill1View::UpdateTotals()
{
    const int dg = digits();
    double invoices = 0, debitNotes = 0, creditNotes = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // Rows without a number are passed over here as in readScreen, so the totals cover the
        // same lines that are saved.
        if (m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
            continue;
        const double amount = MoneyValue(m_grid->GetData(ColPay, row), dg);
        switch (m_grid->GetData(ColKind, row).toInt()) {
        case kArInvoice:
        case kArBroughtForward:
        case kArOtherDebt: invoices += amount; break;
        case kArDebitNote: debitNotes += amount; break;
        case kArCreditNote: creditNotes += amount; break;
        default: break;
        }
    }
    ZQFormFields::SetNumber(*this, IDC_SUMINVOICE, ZQRound(invoices, dg));
    ZQFormFields::SetNumber(*this, IDC_SUMDEBIT, ZQRound(debitNotes, dg));
    ZQFormFields::SetNumber(*this, IDC_SUMCREDIT, ZQRound(creditNotes, dg));
    // Credit notes are held as positive amounts and subtracted only here: invoices of 1,000.00,
    // debit notes of 200.00 and credit notes of 150.00 give 1,050.00.
    ZQFormFields::SetNumber(*this, IDC_TOTAL, ZQRound(invoices + debitNotes - creditNotes, dg));
}

bool CARFrmZqpaybill1View::onGrid(int code, int col, int row)
{
    // An emptied number or a failed search clears the visible cells up to the kind. The kind must
    // go too, because LoadOpenDocuments takes a row with one as holding a document.
    if (code == GN_CELL_COMMITTED && col == ColDocNo) {
        if (m_grid->GetData(ColDocNo, row).trimmed().isEmpty() || !FillLineFromDocNo(row))
            for (int c = ColDocNo; c <= ColKind; ++c)
                m_grid->SetData(QString(), c, row);
        GetDlgItem(IDC_ARCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
    } else if (code == GN_CELL_COMMITTED && col == ColPay) {
        CheckLineAmount(row);
    } else if (code == GN_PICK && col == ColDocNo) {
        showLoaderMenu();
    } else if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        UpdateTotals();
    }
    return true;
}

bool CARFrmZqpaybill1View::OnCustomerLeft()
{
    int creditDays = 0;
    // A partner who fails the check must not leave the previous one's credit days and due date on
    // the form.
    if (!CheckCustomer(IDC_ARCODE, IDC_ARNAME, IDC_SALECODE, &creditDays)) {
        SetDlgItemText(IDC_CREDITDAY, QString());
        SetDlgItemText(IDC_DUEDATE, QString());
        return false;
    }
    // An empty code that passes the check brings no terms, so the days and due date are left
    // alone.
    if (!Code(IDC_ARCODE).isEmpty()) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(creditDays));
        setDueDate();
    }
    return true;
}

// --- checks and the save ---------------------------------------------------------------------------

int CARFrmZqpaybill1View::ConfirmSaveData()
{
    // One row with a document number is enough; blank rows do not stop the save and are skipped
    // when the screen is read.
    bool any = false;
    for (int row = 0; row < m_grid->GetRecordCount() && !any; ++row)
        any = !m_grid->GetData(ColDocNo, row).trimmed().isEmpty();
    if (!any) {
        Refuse(QStringLiteral("CANNOT_SAVE_NO_DETAIL"));
        m_grid->Select(ColDocNo, 0);
        return 0;
    }
    // The comma operator discards what Refuse returns and gives 0, which stops the save; the
    // refusals below work alike.
    if (m_number->GetData().trimmed().isEmpty())
        return Refuse(QStringLiteral("CANNOT_SAVE_NOTDOCNO"), IDC_DOCNO), 0;
    if (Code(IDC_ARCODE).isEmpty())
        return Refuse(QLatin1String(m_setup.partnerMissingKey), IDC_ARCODE), 0;
    // A setup without this message leaves the test out. Deleting a confirmed note is refused in
    // either case.
    if (!IsNewRecord() && m_confirmed && m_setup.confirmedEditKey)
        return Refuse(QLatin1String(m_setup.confirmedEditKey)), 0;
    // The flag is set on load when TotalAmount and BillTemporary differ after rounding: 1,000.00
    // against 1,000.00 leaves the note free, 1,000.00 against 600.00 locks it.
    if (!IsNewRecord() && m_takenByTemporary)
        return Refuse(QStringLiteral("NOT_EDIT_TEMP")), 0;
    if (!IsNewRecord() && m_billStatus != 0)
        return Refuse(QLatin1String(Kind().refuseEdit)), 0;
    const QString no = m_number->GetData().trimmed();
    // A stored note that keeps its number is not tested, as it would find its own number in use. A
    // new or renumbered one is.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

int CARFrmZqpaybill1View::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return Refuse(QStringLiteral("CANNOT_DELETE")), 0;
    if (m_confirmed)
        return Refuse(QStringLiteral("CANCEL_DELETE_CONFIRM")), 0;
    if (m_billStatus != 0)
        return Refuse(QLatin1String(Kind().refuseDelete)), 0;
    // What a temporary receipt took of the note stays billed: the note is not deleted either.
    if (m_takenByTemporary)
        return Refuse(QStringLiteral("NOT_EDIT_TEMP")), 0;
    // The question comes last, so the clerk is not asked about a note that would then be refused.
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CARFrmZqpaybill1View::readScreen()
{
    const int dg = digits();
    ZQReceiptData& d = m_data;
    d.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    d.dueDate = ZQFormFields::StoredDate(*this, IDC_DUEDATE);
    d.arCode = Code(IDC_ARCODE);
    d.saleCode = Code(IDC_SALECODE);
    d.departCode = Code(IDC_DEPART);
    d.remark = GetDlgItemText(IDC_REMARK);
    d.billGroup = GetDlgItemText(IDC_BILLGROUP).trimmed();
    // Going through a number turns an empty field into 0 and 030 into 30.
    d.creditDay = QString::number(GetDlgItemText(IDC_CREDITDAY).toInt());
    d.sumOfInvoice = ZQFormFields::Number(*this, IDC_SUMINVOICE);
    d.sumOfDebitNote = ZQFormFields::Number(*this, IDC_SUMDEBIT);
    d.sumOfCreditNote = ZQFormFields::Number(*this, IDC_SUMCREDIT);
    d.totalAmount = ZQFormFields::Number(*this, IDC_TOTAL);
    // m_data outlives a save, so lines of an earlier reading would otherwise be saved again with
    // the new ones.
    d.lines.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        ZQReceiptLine l;
        l.invoiceNo = m_grid->GetData(ColDocNo, row).trimmed();
        if (l.invoiceNo.isEmpty())
            continue;
        // The grid row is kept as the line number even after a blank row: documents on rows 0 and
        // 2 are numbered 0 and 2. Gaps do no harm to the loading order, which only sorts by it.
        l.lineNumber = row;
        l.invoiceDate = m_grid->GetData(ColDate, row);
        l.description = m_grid->GetData(ColDesc, row);
        l.invBalance = MoneyValue(m_grid->GetData(ColBalance, row), dg);
        l.payAmount = MoneyValue(m_grid->GetData(ColPay, row), dg);
        l.billType = m_grid->GetData(ColKind, row).toInt();
        d.lines.append(l);
    }
}

void CARFrmZqpaybill1View::DocumentValues(ZQDocValues& v)
{
    // readScreen takes the sums from the header fields, so they have to be recounted first; an
    // amount changed since the last recount would otherwise be saved with an old total.
    UpdateTotals();
    readScreen();
    m_work->Values(m_number->GetData().trimmed(), v);
}

// --- keys and printing -----------------------------------------------------------------------------

bool CARFrmZqpaybill1View::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        QWidget* remark = GetDlgItem(IDC_REMARK);
        // The focus may be on a child widget inside the remark field, so the ancestor test is
        // needed beside the plain comparison. Elsewhere Ctrl+Enter is left to the base class.
        if (QApplication::focusWidget() != remark && !remark->isAncestorOf(QApplication::focusWidget()))
            return false;
        GoToBills();
        return true;
    }
    // Tested before the switch, where F5 without Shift is taken and does nothing.
    if (key == Qt::Key_F5 && (modifiers & Qt::ShiftModifier)) {
        ConfirmByKey(no);
        return true;
    }
    switch (key) {
    case Qt::Key_F5: return true;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_DOCNO); return true;
    case Qt::Key_PageDown: GoToBills(); return true;
    case Qt::Key_F8:
        // Returning false passes the key on to the base class when the form has no such dialog.
        if (!m_setup.selectMode)
            return false;
        LoadSelectedDocuments();
        return true;
    case Qt::Key_F12:
        ShowDocMovement();
        return true;
    default: return false;
    }
}

void CARFrmZqpaybill1View::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

void CARFrmZqpaybill1View::showMenu(const QString& text, const std::function<void()>& action)
{
    CBComboPopup popup(QCursor::pos() - QPoint(150, 34), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {text});
    // The action runs only when the popup closed with OK on its single entry; dismissing it does
    // nothing.
    if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() == 0)
        action();
}

bool CARFrmZqpaybill1View::OnCommand(int id)
{
    switch (id) {
    case CMD_DOC_MOVEMENT: ShowDocMovement(); return true;
    case CMD_ROUTE_MENU: showMenu(ZQRes("SHOW_ROUTE_DOC"), [this] { ShowDocMovement(); }); return true;
    case CMD_KEYS_MENU:
        showMenu(ZQRes(Kind().customers() ? "F8_ALLRECBILL" : "F8_ALLPAYBILL"), [this] { LoadSelectedDocuments(); });
        return true;
    default: return false;
    }
}

// Receipts name the note in RefNo with RefType 0, temporary receipts in PaybillNo, so the two
// tables are searched separately and joined. The sort is by column position because it applies to
// the whole union.
void CARFrmZqpaybill1View::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return;
    // The receipts and temporary receipts that took lines of the note.
    ShowTakers(QStringLiteral("SELECT DocDate, DocNo, InvoiceNo, %1 AS BillDesc, PayAmount AS XAmount FROM ZQReceiptSub1"
                              " WHERE RefNo = %3 AND TransState = 0 AND RefType = 0 UNION"
                              " SELECT DocDate, DocNo, InvoiceNo, %2 AS BillDesc, PayAmount AS XAmount FROM ZQReceiptSub2"
                              " WHERE PaybillNo = %3 AND TransState = 0 ORDER BY 1, 2, 3")
                   .arg(ZQQuote(ZQRes("RECEIPT_PAYMENT")), ZQQuote(ZQRes("TEMPERARY_BILL")), ZQQuote(no)),
               "PAYBILL", no);
}

// --- printing --------------------------------------------------------------------------------------

long CARFrmZqpaybill1View::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Only table 0 has lines to count. The count uses the same TransState test as OnLoadData, and
    // a failed query gives 0.
    if (table != 0 || rs.IsEOF())
        return 0;
    CQRowset n(DataSource());
    return n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(Kind().lines)),
                  {rs.GetFieldValue("DocNo").trimmed()})
                   && !n.IsEOF()
               ? n.GetFieldValueInt(1)
               : 0;
}

void CARFrmZqpaybill1View::UpdatePrintLog(const QString& from, const QString& to)
{
    CARReceivableFormView::UpdatePrintLog(from, to);
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_setup.templateId, ZQFormFields::StoredDate(*this, IDC_DOCDATE), from,
                   m_grid->GetRecordCount());
}

int CARFrmZqpaybill1View::GetFormData(QString& variable, int lastPage)
{
    CQRowset& h = PrintRowset();
    // A supplier's note, or a print without a current record, is answered by the base class.
    if (!Kind().customers() || h.IsEOF())
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    // The VAT rate and the VAT inside the note's total, else the customer's name and the header's columns.
    if (ZQBillingNoteTotal(DataSource(), h.GetFieldValue("DocNo").trimmed(), variable))
        return 1;
    // variable carries the name in and the value out, so the name is copied before the lookup
    // writes its answer over it.
    const QString name = variable;
    if (!ZQHeaderProperty(h, name, variable))
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    return 1;
}

int CARFrmZqpaybill1View::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& h = PrintRowset();
    if (!Kind().customers() || !item || h.IsEOF())
        return CMyEspeciallyFormView::TableData(item, tableName);
    // Lines are filled for the main detail table only, from the note the print rowset stands on
    // and not from the one on screen.
    if (tableName == QLatin1String("MAIN_DETAIL"))
        ZQFillReceivableLines(item, DataSource(), QLatin1String(Kind().lines), h.GetFieldValue("DocNo").trimmed(),
                              ZQLinePrint::BillingNote);
    return 1;
}
