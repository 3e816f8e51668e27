/*
 * Gives the forms that settle customers' or suppliers' bills their shared working: the numbered
 * document, its partner, the grid of bills and the totals under it. Kind() says which side a form
 * is on, so tables, columns and signs follow from it while the steps stay the same. A bill's row
 * takes its rates first, RecalcBillRowHome turns these into home amounts in hidden columns,
 * SumBillRows adds the rows into m_data and the home total field, and RecalcHeaderTotal works from
 * that field to the net. Each step reads what the one before stored, so the order matters.
 * LayOutFields comes before them all, since it makes the grid. The rest checks the document
 * against its VAT, withheld tax, cheques and cards, and lets the clerk pick bills.
 */
#include "CARReceivableFormView.h"

#include "CBComboPopup.h"
#include "CZQSWinApp.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgDocMovement.h"
#include "CMyMultiSelect.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

CARReceivableFormView::CARReceivableFormView(int templateId, const ZQSettlingKind& kind, const char* title,
                                             const char* configKey, const char* helpKey)
    : CMyEspeciallyFormView(templateId)
{
    // The title is read as UTF-8, so it may hold any script; the keys and table names are read as
    // Latin-1 and must keep to that.
    SetFormTitle(QString::fromUtf8(title));
    SetConfigKey(QLatin1String(configKey));
    SetHelpKey(QLatin1String(helpKey));
    SetUserAuthorization(kind.command);
    SetMainTable(QLatin1String(kind.header));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QLatin1String(kind.lines));
    // Built after the form's tables are set, from the same kind that named them, so the work and
    // the form speak of one header and one line table.
    m_work = std::make_unique<ZQReceiptWork>(kind, m_data, FormSides());
}

// Hands out addresses of the form's own lists, not copies: what is edited on the form is what the
// receiver sees, and the result may be used only while the form lives.
ZQDocumentSides CARReceivableFormView::FormSides()
{
    // The services the work uses are the form's own; the road refreshes their context.
    return ZQDocumentSides{&SideContext(), &TaxLines, &WTaxLines, &MoneyLines, &Deposits, &Serials, &Lots, &GLLines, &GLProcess};
}

// Builds the form from the field list and sets up the number, the grid and the status label.
// Methods that use m_grid without testing it, such as SumBillRows and GoToBills, rely on this
// having run.
QGridLayout* CARReceivableFormView::LayOutFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int gridRow,
                                                 const std::function<void(CBMergeEdit*, int)>& notify)
{
    // Stays 0 when the list has no number field; with several, the last one counts.
    int numberId = 0;
    for (const ZQFormFields::FieldPlace& f : fields)
        if (f.kind == ZQFormFields::FieldKind::Number)
            numberId = f.id;
    m_numberId = numberId;
    // The document is declared with the ids of its number and date fields, so the number's id must
    // have been found by now.
    SetDocument(Kind().Declaration().Number(numberId).Dated(dateId));
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, m_number, notify);
    // A stored document renumbered takes no number another one has.
    if (m_number)
        connect(m_number->Edit(), &QLineEdit::editingFinished, this, [this, numberId] {
            // The typed number is compared with the key the record is stored under, which a new
            // record does not have yet. The id is captured by value because the lambda runs long
            // after this method has returned.
            if (!IsNewRecord())
                ZQFormFields::CheckRenumber(this, *this, *m_number, CurrentKey(), numberId);
        });
    m_grid = RegisterControlT(2, new CBInputListWnd(this, 2));
    // The lines span the four field columns; the status label below goes into a fifth, beside the
    // first row, so the two never share a cell.
    lay->addWidget(m_grid, gridRow, 0, 1, 4);
    // Tab goes down the screen: from the fields above the lines into them.
    ZQFormFields::FocusLinesInTurn(lay, m_grid);
    lay->addWidget(DocStatusLabel(), 0, 4);
    // Spare height goes to the lines, and spare width to columns 1 and 3, so the rest keep their
    // size when the window grows.
    lay->setRowStretch(gridRow, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    return lay;
}

// Prepares the number field from the form's configuration. It uses m_number untested, so the form
// must have been laid out with a number field.
void CARReceivableFormView::InitNumber(int button)
{
    // Loaded first: the number format and the document groups used below both come out of this
    // configuration.
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, button);
    m_number->SetRunningDate(XTodayShown());
    m_number->SetOption(&DataSource(), QLatin1String(Kind().header), TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

// Empties the form for another document. The number and the date are left out of the loop because
// each has its own way of starting afresh further down.
void CARReceivableFormView::ClearFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int customerId)
{
    for (const ZQFormFields::FieldPlace& f : fields) {
        if (f.kind == ZQFormFields::FieldKind::Number || f.id == dateId)
            continue;
        // A merge edit may hold more than its visible text, so it clears itself; a plain control
        // only has its text emptied.
        if (auto* e = GetDlgItemT<CBMergeEdit>(f.id))
            e->ClearData();
        else
            SetDlgItemText(f.id, QString());
    }
    if (m_number)
        m_number->ClearData();
    // The date starts at the work date set in the options, or at today's date when none is set, so
    // a cleared form still has a date.
    if (auto* d = GetDlgItemT<CBMergeEdit>(dateId)) {
        const QString work = XDateToStore(ZQDlgOptions().WorkDate);
        d->SetDate(work.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : work);
    }
    // The totals and other values of the previous document go too; otherwise they would be carried
    // into the next one.
    m_data = ZQReceiptData();
    // The partner's field may have been locked for the document shown before, and a fresh one must
    // be able to name its partner.
    if (auto* e = GetDlgItem(customerId))
        e->setEnabled(true);
    if (m_grid)
        m_grid->DeleteContents();
}

void CARReceivableFormView::OnBeginNewRecord()
{
    // The base class goes first, so a number drawn below is not wiped by its preparation of the
    // new record.
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A customer's document draws its number at once; a supplier's waits for
    // the clerk's choice of a document group when its type has groups.
    if (m_number && !TransConfig().docFormat.isEmpty() && (Kind().customers() || TransConfig().docGroups.isEmpty()))
        m_number->RunningAgain(QString());
    // The focus goes to the number whether one was drawn or not. Without a number format none is
    // drawn on either side.
    if (m_number)
        m_number->Edit()->setFocus();
}

// Shows the number, date and partner from an opened header row and returns the number. An empty
// result means the row has none, and then no field has been touched. The row must carry DocNo,
// DocDate and the kind's partner column.
QString CARReceivableFormView::LoadHeader(CQRowset& rs, int dateId, int customerId, int nameId)
{
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return no;
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    GetDlgItemT<CBMergeEdit>(dateId)->SetDate(rs.GetFieldValue("DocDate"));
    const QString customer = rs.GetFieldValue(QLatin1String(Kind().partnerColumn)).trimmed();
    SetDlgItemText(customerId, customer);
    // The name is looked up in the partner's own table and not read from the document, so a
    // renamed partner shows under the present name.
    SetDlgItemText(nameId, OLEDBGetTableData(QLatin1String(Kind().partnerTable), QStringLiteral("Code"), QStringLiteral("Name1"), customer));
    return no;
}

// Looks the typed partner up and fills in the name, the salesperson and, if asked for, the credit
// days. False goes back only by way of the refusal for an unknown code; an empty field passes,
// because having a partner at all is tested in ReadyForLines.
bool CARReceivableFormView::CheckCustomer(int customerId, int nameId, int saleId, int* creditDays)
{
    const QString ar = GetDlgItemText(customerId).trimmed();
    // Cleared before the lookup, so the name of the former partner cannot stand beside an empty or
    // unknown code.
    SetDlgItemText(nameId, QString());
    if (ar.isEmpty())
        return true;
    CQRowset rs(DataSource());
    // A supplier has no salesperson; its credit days are its own.
    const bool customers = Kind().customers();
    // Both statements return the same four positions, with an empty text where a supplier has no
    // salesperson, so the reading below serves both sides. A statement that fails is treated like
    // a code that is not found.
    if (!rs.Open(customers ? QStringLiteral("SELECT Name1, Name2, SaleCode, BillCredit FROM ZQAR WHERE Code = ?")
                           : QStringLiteral("SELECT Name1, Name2, '', CreditDay FROM ZQAP WHERE Code = ?"),
                 {ar})
        || rs.IsEOF()) {
        // The unknown code and its salesperson are taken off the form before the message, so
        // neither can be saved by accident afterwards.
        SetDlgItemText(customerId, QString());
        if (auto* sale = GetDlgItemT<CBMergeEdit>(saleId))
            sale->SetComboData(QString());
        return Refuse(customers ? QStringLiteral("ARCODE_NOT_DEFAULT") : QStringLiteral("APCODE_NOT_DEFAULT"), customerId);
    }
    SetDlgItemText(nameId, ZQMasterName(customers ? ZQNameKind::Customer : ZQNameKind::Supplier, rs, 1, 2));
    if (auto* sale = GetDlgItemT<CBMergeEdit>(saleId))
        sale->SetComboData(rs.GetFieldValue(3).trimmed());
    // The pointer may be null when the caller does not need the days. It is written only for a
    // partner that was found, so the caller's value stands for an empty code.
    if (creditDays)
        *creditDays = rs.GetFieldValueInt(4);
    return true;
}

// Finds the amount before VAT on which tax is withheld. The document's own tax line decides when
// it carries tax; otherwise the VAT inside the total is worked out bill by bill. The VAT taken off
// is left in m_baseVat for EditWithholding.
double CARReceivableFormView::WithholdingBase(double total)
{
    double base = 0, tax = 0;
    QString taxNo, taxDate;
    GetFirstTaxLine(base, tax, taxNo, taxDate);
    // Reset before the early return: a base read from the tax line then leaves 0 here, and
    // EditWithholding shows no note about a derived base.
    m_baseVat = 0;
    if (tax > 0)
        return base;
    // The share of VAT within an amount that includes it. At a rate of 7 it is 7 / 107, so a total
    // of 1070 holds 70 of VAT and leaves a base of 1000.
    const double rate = ZQApp().TaxRate, atRate = rate / (rate + 100);
    const int dg = ZQApp().AmountPoint;
    double vat = 0;
    bool rows = false;
    for (int row = 0; m_grid && row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(BillDocNo, row).trimmed().isEmpty())
            continue;
        // A share below zero means the bill's own VAT could not be told, and the general rate
        // stands in. A share of 0 is a true answer, a bill without VAT, and adds nothing.
        const double share = RowVatShare(row);
        const double paid = MoneyValue(m_grid->GetData(BillPay, row), dg);
        // Only the part being paid counts: a bill of 1070 with 70 of VAT, paid by 535, adds 35.
        // Rows that reduce the document take their VAT off again.
        vat += (ReducesDocument(m_grid->GetData(BillKind, row).toInt()) ? -paid : paid) * (share < 0 ? atRate : share);
        rows = true;
    }
    // With no bill on the grid the whole total is taken at the general rate. Rounding happens
    // once, on the sum, so the rows' fractions do not pile up.
    m_baseVat = ZQRound(rows ? vat : atRate * total, dg);
    return total - m_baseVat;
}

// Opens the withholding lines for the side the form is on, with the base worked out from the
// total, and tells whether the editor returned something other than 0.
bool CARReceivableFormView::EditWithholding(double total)
{
    const int dg = ZQApp().AmountPoint;
    // Must run before m_baseVat is read in the next statement, as this call is what sets it.
    const double base = WithholdingBase(total);
    // No tax is withheld on VAT: the clerk reads where the base came from.
    const QString note = m_baseVat > 0 && base > 0
        ? ZQRes(QStringLiteral("WTAX_BASE_OF_BILLS")).arg(MoneyType(base, dg), MoneyType(total, dg), MoneyType(m_baseVat, dg))
        : QString();
    return (Kind().customers() ? EditARWTaxLines(base, note) : EditAPWTaxLines(base, note)) != 0;
}

// Remembers a hint for each of the given fields, which eventFilter then shows in the status bar.
// Ids that are not merge edits are passed over.
void CARReceivableFormView::NameMoneyKeys(std::initializer_list<int> fieldIds, const char* moneyKey)
{
    const QString said = ZQRes(QStringLiteral("F6_TAX")) + QStringLiteral("  ") + ZQRes(QLatin1String(moneyKey));
    for (int id : fieldIds)
        if (auto* field = GetDlgItemT<CBMergeEdit>(id); field && field->lineEdit()) {
            m_keysNamed.insert(field->lineEdit(), said);
            // The filter sits on the inner line edit, since that is the widget that takes the
            // focus; the map is keyed by the same pointer.
            field->lineEdit()->installEventFilter(this);
        }
}

// Shows a field's key hint while it has the focus. On leaving, the bar is cleared only if it still
// shows that very hint, so a message put there meanwhile, such as the one from RecalcHeaderTotal,
// stays readable. The event is always passed on to the base class.
bool CARReceivableFormView::eventFilter(QObject* watched, QEvent* e)
{
    // Named while the field holds the focus only: another window, or the
    // next field, is not told of this form's keys.
    if (e->type() == QEvent::FocusIn && m_keysNamed.contains(watched))
        SetStatusBarText(m_keysNamed.value(watched));
    else if (e->type() == QEvent::FocusOut && m_keysNamed.contains(watched) && ZQApp().StatusBarText() == m_keysNamed.value(watched))
        SetStatusBarText(QString());
    return CMyEspeciallyFormView::eventFilter(watched, e);
}

// Adds up the VAT that falls due with this payment, on invoices of BillType 3 that have no tax
// number yet and on the notes made against them. Each bill gives VAT in proportion to what is
// paid: tax 70 on a net of 1070, paid by 535, makes 35 due.
double CARReceivableFormView::ServiceVatDue()
{
    const int dg = ZQApp().AmountPoint;
    const QString bills = Kind().billTable(kArInvoice);
    // A customer's credit or debit note on such services before they were
    // paid kept no tax record: a credit note's VAT comes off what this
    // receipt declares, a debit note's is added to it.
    const struct WaitingNote {
        int kind;
        const char* header;
        const char* invoices;
        const char* noteColumn;
        const char* lines;
        const char* sign;
    } waitingNotes[] = {{kArCreditNote, "ZQCreditNote", "ZQInvCreditNote", "CreditNoteNo", "ZQCreditNoteSub", "-"},
                        {kArDebitNote, "ZQDebitNote1", "ZQInvDebitNote1", "DebitNoteNo", "ZQDebitNoteSub1", ""}};
    double due = 0;
    // If the kind has no usable invoice table the loop does not start, and nothing is due.
    for (int row = 0; m_grid && ZQIsIdentifier(bills) && row < m_grid->GetRecordCount(); ++row) {
        const QString bill = m_grid->GetData(BillDocNo, row).trimmed();
        const QString kindText = m_grid->GetData(BillKind, row).trimmed();
        // An empty kind must be skipped before the conversion, because toInt would turn it into 0,
        // a kind of its own.
        if (bill.isEmpty() || kindText.isEmpty())
            continue;
        const int kind = kindText.toInt();
        QString sql;
        if (kind == kArInvoice)
            sql = QStringLiteral("SELECT TaxAmount, NetDebtAmount FROM %1 WHERE DocNo = ? AND BillType = 3"
                                 " AND COALESCE(TaxNo, '') = '' AND COALESCE(IsCancel, 0) = 0")
                      .arg(bills);
        // A note is asked about only when this side keeps that kind of note in the very table
        // named here; on another table the statement stays empty and the row adds nothing. The
        // note must reach an untaxed BillType 3 invoice, through its invoice lines or its goods
        // lines. The sign is put before the tax, so a credit note with tax 7 on 107, taken in
        // full, gives -7.
        for (const WaitingNote& w : waitingNotes)
            if (kind == w.kind && Kind().billTable(w.kind).compare(QLatin1String(w.header), Qt::CaseInsensitive) == 0)
                sql = QStringLiteral("SELECT %6n.SumOfTaxAmount, n.NetDebtAmount FROM %2 n WHERE n.DocNo = ?"
                                     " AND COALESCE(n.TaxNo, '') = '' AND COALESCE(n.IsCancel, 0) = 0"
                                     " AND COALESCE(n.SumOfTaxAmount, 0) <> 0 AND EXISTS (SELECT 1 FROM %1 i"
                                     " WHERE i.BillType = 3 AND COALESCE(i.TaxNo, '') = '' AND i.DocNo IN"
                                     " (SELECT l.InvoiceNo FROM %3 l WHERE l.%4 = n.DocNo"
                                     " AND COALESCE(l.TransState, 0) = 0 UNION SELECT g.InvoiceNo FROM %5 g"
                                     " WHERE g.DocNo = n.DocNo AND COALESCE(g.TransState, 0) = 0))")
                          .arg(bills, QLatin1String(w.header), QLatin1String(w.invoices), QLatin1String(w.noteColumn),
                               QLatin1String(w.lines), QLatin1String(w.sign));
        CQRowset rs(DataSource());
        if (sql.isEmpty() || !rs.Open(sql, {bill}) || rs.IsEOF())
            continue;
        const double tax = rs.GetFieldValueDouble(1), net = rs.GetFieldValueDouble(2);
        // A net of 0 would divide by zero, so such a document is passed over. Each row is rounded
        // by itself, as an amount of its own.
        if (net != 0)
            due += ZQRound(tax * MoneyValue(m_grid->GetData(BillPay, row), dg) / net, dg);
    }
    return ZQRound(due, dg);
}

// Compares the VAT due on the bills with what the document's tax lines keep, and refuses when they
// differ. With nothing due it passes, whatever the tax lines hold.
bool CARReceivableFormView::ServiceVatKept(const QString& needsKey, const QString& differsKey)
{
    const int dg = ZQApp().AmountPoint;
    const double due = ServiceVatDue();
    bool numbered = false;
    const double kept = TaxLines.KeptTaxAmount(&numbered);
    // Both sides are brought to the same decimals before they are compared, so a difference below
    // the last shown digit is no reason to refuse.
    if (due == 0 || ZQMoneyEqual(due, ZQRound(kept, dg)))
        return true;
    // The flag filled in by KeptTaxAmount chooses the text: one names both amounts, the other only
    // the amount due.
    const QString why = numbered ? ZQRes(differsKey).arg(MoneyType(due, dg), MoneyType(ZQRound(kept, dg), dg))
                                 : ZQRes(needsKey).arg(MoneyType(due, dg));
    return ZQFormFields::Refuse(this, *this, why);
}

// Gives the VAT as a part of a bill's net debt, for example 70 / 1070, or -1 when it cannot be
// told. WithholdingBase takes -1 as the sign to use the general rate, so it must stay distinct
// from 0.
double CARReceivableFormView::RowVatShare(int row)
{
    // Where foreign money is kept, a bill with a currency code is not read here; an empty code
    // means home money.
    if (ZQApp().IsMultiCurrency == 1 && !m_grid->GetShadowData(BillCurrency, row).trimmed().isEmpty())
        return -1;
    const QString table = Kind().billTable(m_grid->GetData(BillKind, row).toInt());
    if (!ZQIsIdentifier(table))
        return -1;
    // The bill tables differ in their columns, so the columns are looked for first and a table
    // without them gives -1 instead of a failing statement.
    CQDataSource& ds = DataSource();
    // Notes keep their VAT as the note's total of it.
    const QString vatColumn = ds.Dialect().ColumnExists(ds, table, QStringLiteral("TaxAmount")) ? QStringLiteral("TaxAmount")
                              : ds.Dialect().ColumnExists(ds, table, QStringLiteral("SumOfTaxAmount")) ? QStringLiteral("SumOfTaxAmount")
                                                                                                       : QString();
    if (vatColumn.isEmpty() || !ds.Dialect().ColumnExists(ds, table, QStringLiteral("NetDebtAmount")))
        return -1;
    CQRowset rs(ds);
    // Error tracing is off for this one read. The outcome is kept in a variable, not returned at
    // once, so that tracing is switched on again on every path.
    TRACEERR_OFF;
    const bool read = rs.Open(QStringLiteral("SELECT COALESCE(%1, 0), COALESCE(NetDebtAmount, 0) FROM %2 WHERE DocNo = ?").arg(vatColumn, table),
                              {m_grid->GetData(BillDocNo, row).trimmed()})
                      && !rs.IsEOF();
    TRACEERR_ON;
    if (!read)
        return -1;
    const double net = rs.GetFieldValueDouble(2);
    // A net of zero or less gives no usable proportion and counts as unknown.
    return net > 0 ? rs.GetFieldValueDouble(1) / net : -1;
}

// Turns a text key into the message shown and moves the focus if a field is given. Callers return
// its result as their own answer.
bool CARReceivableFormView::Refuse(const QString& key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId);
}

// Reads a field's value as stored: for a combo the code behind the chosen entry, for other fields
// the visible text. Comparing or testing a combo by its text could go by the caption instead of
// the code.
QString CARReceivableFormView::Code(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    if (e && (e->FieldKind() == CBMergeEdit::ComboTable || e->FieldKind() == CBMergeEdit::Combo))
        return e->GetComboData().trimmed();
    return GetDlgItemText(id).trimmed();
}

// Lists the partner's documents that meet the condition, oldest first. The condition goes into the
// statement as it stands and must be SQL written by the program; the partner is bound as a value.
// An empty list may also mean that the table name was refused or the statement failed.
QStringList CARReceivableFormView::OpenDocuments(const QString& table, const QString& condition, const QString& customer)
{
    QStringList numbers;
    CQRowset rs(DataSource());
    if (!ZQIsIdentifier(table)
        || !rs.Open(QStringLiteral("SELECT DocNo FROM %1 WHERE %3 = ? AND %2 ORDER BY DocDate, DocNo")
                        .arg(table, condition, QLatin1String(Kind().partnerColumn)),
                    {customer}))
        return numbers;
    for (; !rs.IsEOF(); rs.FetchRow())
        numbers << rs.GetFieldValue(1).trimmed();
    return numbers;
}

// Lets the clerk choose among the partner's open documents, or takes them all without asking when
// there is no pick key. Closing the picker without a choice gives an empty list, the same as
// finding nothing.
QStringList CARReceivableFormView::PickDocuments(const char* pickKey, const QString& table, const QString& condition,
                                                 const QString& partner)
{
    if (!pickKey)
        return OpenDocuments(table, condition, partner);
    QStringList numbers;
    if (!ZQIsIdentifier(table))
        return numbers;
    CMyMultiSelect picker(this);
    // Columns are written with their table's name throughout, so they stay unambiguous whatever
    // the picker puts around them in its statement.
    picker.SetTable(table, table + QStringLiteral(".DocNo"));
    picker.SetSortBy(table + QStringLiteral(".DocDate, ") + table + QStringLiteral(".DocNo"));
    // The number, the date and what is open of each (a note's or temporary receipt's total).
    const bool bills = DataSource().Dialect().ColumnExists(DataSource(), table, QStringLiteral("BillBalance"));
    picker.AddColumn(table + QStringLiteral(".DocNo"), QStringLiteral("DOCNO"), 110);
    picker.AddColumn(table + QStringLiteral(".DocDate"), QStringLiteral("DOCDATE"), 90);
    picker.AddColumn(table + (bills ? QStringLiteral(".BillBalance") : QStringLiteral(".TotalAmount")),
                     bills ? QStringLiteral("BILL_INVBALANCE") : QStringLiteral("TOTALAMOUNT"), 110, 2);
    // Each balance is in its document's money: the picker names it, where the
    // company keeps foreign money (an empty code is the home money).
    if (ZQApp().IsMultiCurrency == 1 && DataSource().Dialect().ColumnExists(DataSource(), table, QStringLiteral("CurrencyCode")))
        picker.AddColumn(table + QStringLiteral(".CurrencyCode"), QStringLiteral("CURRENCY"), 60);
    // The picker's condition is code text: the partner's code goes in quoted.
    picker.SetExFilter(QStringLiteral("%1.%2 = %3 AND %4").arg(table, QLatin1String(Kind().partnerColumn), ZQQuote(partner), condition));
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, QLatin1String(pickKey)))
        return numbers;
    // The statement is put together by the picker, so the number is read by its column name and
    // not by a position.
    for (bool row = !rs.IsEOF(); row; row = rs.FetchRow())
        numbers << rs.GetFieldValue(QStringLiteral("DocNo")).trimmed();
    return numbers;
}

// Tells whether lines may be entered yet: the document needs a number and a partner first. It
// stops at the first one missing and puts the focus there, so the clerk gets one message at a
// time.
bool CARReceivableFormView::ReadyForLines(const char* partnerFirstKey)
{
    if (m_number->GetData().trimmed().isEmpty())
        return Refuse(QStringLiteral("INSERT_DOCNO_BEFORE_DETAIL"), m_numberId);
    // The partner's field is 1027 on every settling form.
    if (Code(1027).isEmpty())
        return Refuse(QLatin1String(partnerFirstKey), 1027);
    return true;
}

// Shows the documents that have taken a given one. The query must return DocDate, DocNo, BillDesc,
// InvoiceNo and XAmount, as the columns are tied to those names.
void CARReceivableFormView::ShowTakers(const QString& query, const char* captionKey, const QString& no)
{
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(query);
    dlg.SetCaptionSuffix(ZQRes(captionKey) + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes("REFERANCE_NO") + QLatin1Char(' ') + no);
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 100, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(ZQRes("INVOICE_NO_COLUMN"), QStringLiteral("InvoiceNo"), 100, 0);
    dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("XAmount"), 150, 1);
    dlg.DoModal();
}

// Offers the texts in a small menu near the mouse and returns the index of the one chosen, or -1
// when the menu is left without a valid choice.
int CARReceivableFormView::AskKind(const QStringList& texts)
{
    // The menu is moved left by its width of 150 and up by 17 for each text and one more: three
    // texts put it 68 above the pointer.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * (int(texts.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), texts);
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() < 0 || popup.GetSelIndex() >= texts.size())
        return -1;
    return popup.GetSelIndex();
}

// Uses the same test as RunViewCommand, so a command is claimed here exactly when the form or its
// base would be the one to run it.
bool CARReceivableFormView::HandlesViewCommand(quint32 id) const
{
    return HasFormCommand(int(id)) || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CARReceivableFormView::RunViewCommand(quint32 id)
{
    // The form's own commands come before those of the base class, which lets a form replace a
    // common command with the same id.
    if (HasFormCommand(int(id)))
        return OnCommand(int(id));
    return CMyEspeciallyFormView::RunViewCommand(id);
}

void CARReceivableFormView::contextMenuEvent(QContextMenuEvent* e)
{
    // A form that has command 519 runs it in place of a context menu. The event is accepted, so no
    // parent opens a menu of its own on top.
    if (HasFormCommand(519)) {
        OnCommand(519);
        e->accept();
        return;
    }
    CMyEspeciallyFormView::contextMenuEvent(e);
}

int CARReceivableFormView::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The key is given with its table's name, since a print query may join other tables that have
    // a DocNo too.
    keyField = QLatin1String(Kind().header) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

void CARReceivableFormView::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QLatin1String(Kind().header));
}

// Tells whether the document's stored cards and cheques are still untouched, so that it may be
// changed; true means go on. The first line whose card or cheque has a status other than 0 brings
// a refusal, worded for a cheque or for a card.
bool CARReceivableFormView::MoneyStillOpen(const QString& moneyTable, const QString& chequeTable, int saveFrom, bool cardsOnly)
{
    // A new record has no stored money lines that could have moved on, so there is nothing to ask.
    if (IsNewRecord() || !ZQIsIdentifier(moneyTable) || !ZQIsIdentifier(chequeTable))
        return true;
    CQRowset rs(DataSource());
    // Payment type 1 is a card and 2 a cheque; a line with no record behind it counts as status 0.
    // A cheque is matched by its number and bank together, as two banks can use the same number.
    // With cardsOnly the list becomes (1, 1), which leaves the cheques out.
    if (rs.Open(QStringLiteral("SELECT m.PaymentType, COALESCE(c.Status, k.Status, 0) FROM %1 m"
                               " LEFT JOIN %2 c ON m.PaymentType = 2 AND c.ChqNumber = m.RefNo AND c.BankCode = m.BankCode"
                               " LEFT JOIN ZQCreditCard k ON m.PaymentType = 1 AND k.CreditCardNo = m.RefNo"
                               " AND k.DocNo = m.DocNo"
                               " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType IN (1, %3)")
                    .arg(moneyTable, chequeTable, cardsOnly ? QStringLiteral("1") : QStringLiteral("2")),
                {CurrentKey(), saveFrom}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (rs.GetFieldValueInt(2) != 0)
                return rs.GetFieldValueInt(1) == 2 ? RefuseMovedCheque(moneyTable, saveFrom, chequeTable)
                                                   : Refuse(QStringLiteral("CANCEL_UPDATE_CREDITCARD"));
    return true;
}

// Refuses, and adds to the reason which cheque moved and which document moved it, when that can be
// found. Every path ends in the refusal; only the text differs.
bool CARReceivableFormView::RefuseMovedCheque(const QString& moneyTable, int saveFrom, const QString& chequeTable, const QString& key)
{
    QString why = ZQRes(key);
    // A paid cheque cancelled has status 2, a received one 4.
    const bool received = chequeTable.compare(QLatin1String("ZQChqIn"), Qt::CaseInsensitive) == 0;
    const QString cancels = received ? QStringLiteral("ZQChqInCancel") : QStringLiteral("ZQChqOutCancel");
    const QString cheques = received ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut");
    // Without a usable money table the cheque cannot be looked up, and the plain reason has to do.
    if (!ZQIsIdentifier(moneyTable))
        return ZQFormFields::Refuse(this, *this, why);
    // One statement serves both lookups, with the condition filled in for each. Sorted by line,
    // its first row is the first such cheque on the document, and only that one is named.
    const QString moved = QStringLiteral("SELECT c.ChqNumber, c.StatusDocNo FROM %1 m JOIN %2 c ON c.ChqNumber = m.RefNo"
                                         " AND c.BankCode = m.BankCode WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2 AND %3"
                                         " ORDER BY m.LineNumber");
    CQRowset rs(DataSource());
    // Cancellation is looked for first, because a cancelled cheque also has a status and a status
    // document and would match the wider lookup below. The cancel table is tested beforehand, as
    // the statement could not run without it. The status alone is not enough: the document it
    // points to must be in the cancel table.
    if (DataSource().Dialect().TableExists(DataSource(), cancels)
        && rs.Open(moved.arg(moneyTable, cheques,
                             QStringLiteral("c.Status = %1 AND EXISTS (SELECT 1 FROM %2 x WHERE x.DocNo = c.StatusDocNo)")
                                 .arg(received ? QStringLiteral("4") : QStringLiteral("2"), cancels)),
                   {CurrentKey(), saveFrom})
        && !rs.IsEOF())
        return ZQFormFields::Refuse(
            this, *this,
            why + QLatin1Char('\n')
                + ZQRes(received ? QStringLiteral("RECEIPT_CHQ_CANCELLED_RECEIVE_AGAIN") : QStringLiteral("PAYMENT_CHQ_CANCELLED_PAY_AGAIN"))
                      .arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed()));
    // The row set is opened a second time below, so the first result is let go here.
    rs.Close();
    // Otherwise the cheque and the status document that moved it on (a
    // deposit, a clearing, a return ...), which is deleted first.
    if (rs.Open(moved.arg(moneyTable, cheques, QStringLiteral("COALESCE(c.Status, 0) <> 0 AND COALESCE(c.StatusDocNo, '') <> ''")),
                {CurrentKey(), saveFrom})
        && !rs.IsEOF())
        why += QLatin1Char('\n') + ZQRes(QStringLiteral("CHQ_MOVED_BY")).arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed());
    return ZQFormFields::Refuse(this, *this, why);
}

void CARReceivableFormView::GoToBills()
{
    m_grid->setFocus();
    m_grid->Select(BillDocNo, 0);
}

// Confirms the document if the user is entitled to, by option 8 or as administrator, and says so
// if not. Without a number it does nothing.
void CARReceivableFormView::ConfirmByKey(const QString& docNo)
{
    if (docNo.isEmpty())
        return;
    if (ZQApp().ZQOption[8] == 1 || ZQApp().IsAdministrator())
        ConfirmDocument(QLatin1String(Kind().header), docNo, QStringLiteral("DocNo"));
    else
        Refuse(QStringLiteral("NOT_CONFIRM_NO"));
}

// --- the bill grid ---------------------------------------------------------------------------------

void CARReceivableFormView::ClearBillRow(int row)
{
    // Goes by the column numbers, so the columns from BillDocNo to BillKind must stay in one
    // unbroken run. The hidden columns keep their values; a row emptied this way is recognised by
    // its empty document number.
    for (int c = BillDocNo; c <= BillKind; ++c)
        m_grid->SetData(QString(), c, row);
}

namespace {

int billDigits() { return ZQApp().AmountPoint; }

// One visible column of the bill grid: the key of its heading, its width and its grid kind. A null
// caption gets the plain heading S.
struct BillGridColumn {
    const char* caption;
    int width, kind;
};
// The place in this table is the column's number on the grid, so the order must agree with
// BillDocNo, BillDate and the others used to read the cells.
const BillGridColumn kBillColumns[] = {
    {"DOCNO", 100, GRID_PICK},           {"DATED", 80, GRID_DATE_LOCKED},    {"DAY/EXPLAIN", 190, GRID_TEXT},
    {"ITEMAMOUNT", 113, GRID_AMOUNT & ~1}, {"CUT_PAY_AMOUNT", 115, GRID_AMOUNT}, {nullptr, 15, 0},
};

} // namespace

void CARReceivableFormView::SetUpBillGrid(const QStringList& hidden, unsigned lineColor,
                                          const std::function<void(int, int, int)>& notify)
{
    const int dg = billDigits();
    m_grid->SetDataSource(&DataSource());
    // Kinds with bit 0x10 set get the company's decimals for amounts; the remaining columns are
    // given 999.
    for (int c = 0; c < int(std::size(kBillColumns)); ++c)
        m_grid->InsertColumn(c, kBillColumns[c].caption ? ZQRes(QLatin1String(kBillColumns[c].caption)) : QStringLiteral("S"),
                             kBillColumns[c].width, kBillColumns[c].kind, QString(), (kBillColumns[c].kind & 0x10) ? dg : 999);
    // What a bill is settled by is never below zero: a credit note's row is
    // taken off by its kind, not by its sign.
    m_grid->SetColumnNoNegative(BillPay);
    // Hidden columns are numbered by their place in the list, so the caller must pass the names in
    // the order of BillRowOrder, BillInvRate and the rest.
    for (int s = 0; s < hidden.size(); ++s)
        m_grid->InsertShadowColumn(s, hidden[s]);
    m_grid->SetLineColor(lineColor);
    m_grid->SetDeleteSelectRow(0);
    if (ZQApp().IsMultiCurrency == 1)
        m_grid->SetOtherCommandIcon(196);
    // The handler is kept by the grid beyond this call, so it captures its own copy of notify; a
    // reference would be left dangling. The grid pointer is dropped, as a form has only this one
    // bill grid.
    m_grid->SetNotifyHandler([notify](CBInputListWnd*, int code, int col, int row) { notify(code, col, row); });
}

// Works out what a row's payment is worth in home money, at the bill's rate and at the settling
// rate, and the exchange difference between them. To be run after a payment or a rate has changed,
// and before SumBillRows, which reads only the results.
void CARReceivableFormView::RecalcBillRowHome(int row, bool gainNewLessOld)
{
    const int dg = billDigits();
    const double paid = MoneyValue(m_grid->GetData(BillPay, row), dg);
    // A row without a balance holds no bill to settle, and its hidden amounts are left alone.
    if (m_grid->GetData(BillBalance, row).trimmed().isEmpty())
        return;
    // The payment itself is the starting value for both, so in home money, or with a missing rate,
    // the row is worth what is paid and the difference is 0.
    double home1 = paid, home2 = paid;
    if (ZQApp().IsMultiCurrency == 1) {
        const double rate1 = MoneyValue(m_grid->GetShadowData(BillInvRate, row), 9);
        const double rate2 = MoneyValue(m_grid->GetShadowData(BillNewRate, row), 9);
        // The old-rate side is given the balance together with the payment, not the payment alone.
        if (rate1 > 0)
            home1 = ZQSettledAtRate(MoneyValue(m_grid->GetData(BillBalance, row), dg), paid, rate1, dg);
        // For 100 paid at a new rate of 31 this gives 3100.
        if (rate2 > 0)
            home2 = ZQRound(rate2 * paid, dg);
    }
    m_grid->SetShadowData(MoneyType(home1, dg), BillHome1, row);
    m_grid->SetShadowData(MoneyType(home2, dg), BillHome2, row);
    // The order of subtraction gives the sign: with 3000 at the old rate and 3100 at the new, the
    // row shows 100 one way round and -100 the other.
    m_grid->SetShadowData(MoneyType(RowGainNewLessOld(row, gainNewLessOld) ? home2 - home1 : home1 - home2, dg), BillProfit, row);
}

// Tells whether a row is taken off the document instead of added. Its payment is entered as a
// positive amount, so each sum has to ask here for the sign.
bool CARReceivableFormView::ReducesDocument(int billType) const
{
    return billType == kArCreditNote || billType == kArDeposit || (!Kind().customers() && billType == kDepositLine);
}

// Decides which way round a row's difference is a gain. Rows that reduce the document turn it
// over: if a rise from 3000 to 3100 gains 100 on an invoice, the same rise on a credit note loses
// 100.
bool CARReceivableFormView::RowGainNewLessOld(int row, bool gainNewLessOld) const
{
    // A supplier's write-off (it posts a voucher but moves no money) takes
    // every row's difference alike.
    const ZQSettlingKind& k = Kind();
    if (!k.customers() && k.source >= 0 && k.saveFrom < 0)
        return gainNewLessOld;
    return ReducesDocument(m_grid->GetData(BillKind, row).toInt()) ? !gainNewLessOld : gainNewLessOld;
}

// Gives the document's rate for a bill in the given currency, or 0 when there is none to follow.
double CARReceivableFormView::SettlingRate(const QString& billCurrency) const
{
    if (ZQApp().IsMultiCurrency != 1 || billCurrency.trimmed().isEmpty())
        return 0.0;
    const QString currency = Code(SettlingCurrencyId);
    const double rate = MoneyValue(GetDlgItemText(SettlingRateId), 9);
    // The rate typed on the document holds for its own currency only, so a bill in another
    // currency must not take it. Upper and lower case make no difference.
    if (currency.isEmpty() || rate <= 0 || currency.compare(billCurrency.trimmed(), Qt::CaseInsensitive) != 0)
        return 0.0;
    return rate;
}

// Puts the document's rate on a row as its new rate. With none to follow, the rate already there
// stands. The home amounts are not touched, so RecalcBillRowHome has to come after.
void CARReceivableFormView::FollowSettlingRate(int row)
{
    if (m_rowsKeepBillRate)
        return;
    const double rate = SettlingRate(m_grid->GetShadowData(BillCurrency, row));
    if (rate > 0)
        m_grid->SetShadowData(QString::number(rate, 'f', 9), BillNewRate, row);
}

// Brings every bill to the document's rate after that has changed, and tells whether any row is
// different, in which case the totals need summing again.
bool CARReceivableFormView::FollowSettlingRateAll(bool gainNewLessOld)
{
    bool changed = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(BillDocNo, row).trimmed().isEmpty())
            continue;
        const QString before = m_grid->GetShadowData(BillNewRate, row);
        FollowSettlingRate(row);
        // Compared as text. Rates are written with nine decimals here, in FillBillRow and in
        // ShowBillRow alike, so an equal rate gives equal text and is not taken for a change.
        if (m_grid->GetShadowData(BillNewRate, row) == before)
            continue;
        changed = true;
        RecalcBillRowHome(row, gainNewLessOld);
    }
    if (changed)
        m_grid->Redraw();
    return changed;
}

// Adds the rows' home amounts into the document's totals. The two home sums are signed, while the
// sums by kind in m_data are kept as positive amounts: an invoice of 3100 and a credit note of 620
// give a home total of 2480.
void CARReceivableFormView::SumBillRows(int bathTotalId, int profitId)
{
    const int dg = billDigits();
    const bool payables = !Kind().customers();
    double invoices = 0, debitNotes = 0, creditNotes = 0, deposits = 0, home1 = 0, home2 = 0, profit = 0, none = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(BillDocNo, row).trimmed().isEmpty())
            continue;
        const int kind = m_grid->GetData(BillKind, row).toInt();
        const double h1 = MoneyValue(m_grid->GetShadowData(BillHome1, row), dg);
        const double h2 = MoneyValue(m_grid->GetShadowData(BillHome2, row), dg);
        // Used for the home sums only. The sums by kind below take h2 unsigned; on the supplier's
        // side kind 5 goes into none of them, though it still counts in the home sums.
        const bool reduces = ReducesDocument(kind);
        home1 += reduces ? -h1 : h1;
        home2 += reduces ? -h2 : h2;
        // Added as it stands, because RecalcBillRowHome has already given the difference its sign.
        profit += MoneyValue(m_grid->GetShadowData(BillProfit, row), dg);
        (kind == kArCreditNote ? creditNotes : kind == kArDeposit ? deposits : kind == kArDebitNote ? debitNotes
             : payables && kind == 5                                                              ? none
                                                                                                  : invoices) += h2;
    }
    // In the document's currency, as its total is (see RecalcHeaderTotal).
    const double rate = MoneyValue(GetDlgItemText(SettlingRateId), 9);
    // The divisor is 1 for a document in home money, so the same lines serve both. At a rate of
    // 31, invoices of 3100 are kept as 100.
    const double over = ZQApp().IsMultiCurrency == 1 && rate > 0 && !Code(SettlingCurrencyId).isEmpty() ? rate : 1.0;
    m_data.sumOfInvoice = ZQRound(invoices / over, dg);
    m_data.sumOfDebitNote = ZQRound(debitNotes / over, dg);
    m_data.sumOfCreditNote = ZQRound(creditNotes / over, dg);
    m_data.sumOfEarnest = ZQRound(deposits / over, dg);
    // Stays in home money, unlike the sums above it.
    m_data.sumHomeAmount1 = ZQRound(home1, dg);
    ZQFormFields::SetNumber(*this, bathTotalId, ZQRound(home2, dg));
    // The supplier's payment shows a home total of nothing as a dash (read back as nothing);
    // the field is filled by the form alone, so the dash stands until the next total.
    if (payables && ZQRound(home2, dg) == 0)
        if (auto* field = GetDlgItemT<CBMergeEdit>(bathTotalId))
            if (auto* edit = field->findChild<QLineEdit*>())
                edit->setText(XMoneyFormat(0, QStringLiteral("-"), QString(), dg));
    ZQFormFields::SetNumber(*this, profitId, ZQRound(profit, dg));
}

// Carries the home total on to the document's total, discount and net. It reads the home total
// from its field, so SumBillRows must have filled that first. A home total of 3100 at 31 makes
// 100; less a discount of 5 and withheld tax of 3, the net is 92.
void CARReceivableFormView::RecalcHeaderTotal(int bathTotalId, int rateId, int currencyId, int totalId, int discountId, int netId)
{
    const int dg = billDigits();
    const double rate = MoneyValue(GetDlgItemText(rateId), 9);
    double total = ZQFormFields::Number(*this, bathTotalId);
    // Divided only when the document has both a currency and a rate; otherwise the home total is
    // the document's total already.
    if (ZQApp().IsMultiCurrency == 1 && rate > 0 && !Code(currencyId).isEmpty())
        total = ZQRound(total / rate, dg);
    ZQFormFields::SetNumber(*this, totalId, ZQRound(total, dg));
    // Kept apart from the net because the message below shows it: it is what the bills come to
    // before tax is withheld.
    const double settled = ZQRound(total - ZQFormFields::Number(*this, discountId), dg);
    const double net = ZQRound(settled - SumOfWTax, dg);
    ZQFormFields::SetNumber(*this, netId, net);
    // A line's amount is what it takes off its bill, the withheld tax
    // included: a clerk who typed only the money (none, for a certificate
    // received alone) sees the withholding come out below nothing, and why.
    if (net < 0 && SumOfWTax > 0)
        SetStatusBarText(ZQRes(QStringLiteral("NET_BELOW_WITHHOLDING")).arg(MoneyType(net, dg), MoneyType(SumOfWTax, dg), MoneyType(settled, dg)));
}

// Turns a grid row into a receipt line, money at the company's decimals and rates at nine. A blank
// row is not skipped: it comes back with an empty invoiceNo for the caller to test.
ZQReceiptLine CARReceivableFormView::ReadBillRow(int row) const
{
    const int dg = billDigits();
    ZQReceiptLine l;
    l.invoiceNo = m_grid->GetData(BillDocNo, row).trimmed();
    // The line's number is its place on the grid, counted from 0.
    l.lineNumber = row;
    l.invoiceDate = m_grid->GetData(BillDate, row);
    l.description = m_grid->GetData(BillDesc, row);
    l.invBalance = MoneyValue(m_grid->GetData(BillBalance, row), dg);
    l.payAmount = MoneyValue(m_grid->GetData(BillPay, row), dg);
    l.billType = m_grid->GetData(BillKind, row).toInt();
    l.refNo = m_grid->GetShadowData(BillRefNo, row).trimmed();
    l.invExchangeRate = MoneyValue(m_grid->GetShadowData(BillInvRate, row), 9);
    l.newExchangeRate = MoneyValue(m_grid->GetShadowData(BillNewRate, row), 9);
    l.homeAmount1 = MoneyValue(m_grid->GetShadowData(BillHome1, row), dg);
    l.homeAmount2 = MoneyValue(m_grid->GetShadowData(BillHome2, row), dg);
    l.exchangeProfit = MoneyValue(m_grid->GetShadowData(BillProfit, row), dg);
    l.invCurrency = m_grid->GetShadowData(BillCurrency, row).trimmed();
    return l;
}

// Puts a stored line back on the grid. Fields are read by position, so the statement behind the
// row set must list its 14 columns in this order. The home amounts and the difference are shown as
// stored and not worked out again.
void CARReceivableFormView::ShowBillRow(CQRowset& lines, int row)
{
    const int dg = billDigits();
    m_grid->SetData(lines.GetFieldValue(1).trimmed(), BillDocNo, row);
    m_grid->SetData(lines.GetFieldValue(2), BillDate, row);
    m_grid->SetData(lines.GetFieldValue(3), BillDesc, row);
    m_grid->SetData(MoneyType(lines.GetFieldValueDouble(4), dg), BillBalance, row);
    m_grid->SetData(MoneyType(lines.GetFieldValueDouble(5), dg), BillPay, row);
    m_grid->SetData(QString::number(lines.GetFieldValueInt(6)), BillKind, row);
    m_grid->SetShadowData(lines.GetFieldValue(7), BillRowOrder, row);
    m_grid->SetShadowData(lines.GetFieldValue(8).trimmed(), BillRefNo, row);
    m_grid->SetShadowData(QString::number(lines.GetFieldValueDouble(9), 'f', 9), BillInvRate, row);
    m_grid->SetShadowData(QString::number(lines.GetFieldValueDouble(10), 'f', 9), BillNewRate, row);
    m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(11), dg), BillHome1, row);
    m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(12), dg), BillHome2, row);
    m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(13), dg), BillProfit, row);
    m_grid->SetShadowData(lines.GetFieldValue(14).trimmed(), BillCurrency, row);
}

// Starts a row for a bill just taken. The row set must give number, date, balance, rate and
// currency in that order. The home amounts are not set here, so RecalcBillRowHome must follow.
void CARReceivableFormView::FillBillRow(CQRowset& doc, int row, int billType, const QString& label)
{
    const QString balance = MoneyType(doc.GetFieldValueDouble(3), billDigits());
    double rate = doc.GetFieldValueDouble(4);
    // A bill without a usable rate is taken at 1, so its home amount equals its own amount and
    // does not become nothing.
    if (rate <= 0)
        rate = 1.0;
    m_grid->SetData(doc.GetFieldValue(1).trimmed(), BillDocNo, row);
    m_grid->SetData(doc.GetFieldValue(2), BillDate, row);
    m_grid->SetData(label, BillDesc, row);
    m_grid->SetData(balance, BillBalance, row);
    // The payment starts as the whole balance, which the clerk can lower.
    m_grid->SetData(balance, BillPay, row);
    m_grid->SetData(QString::number(billType), BillKind, row);
    // The row may have held another bill before, and these values belong to that one.
    for (int hid : {int(BillRowOrder), int(BillRefNo), int(BillProfit)})
        m_grid->SetShadowData(QString(), hid, row);
    m_grid->SetShadowData(QString::number(rate, 'f', 9), BillInvRate, row);
    m_grid->SetShadowData(QString::number(rate, 'f', 9), BillNewRate, row);
    m_grid->SetShadowData(doc.GetFieldValue(5).trimmed(), BillCurrency, row);
    // Comes last because it looks up the row's currency, set just above. The new rate has been set
    // to the bill's own, which stays if the document has no rate for that currency.
    FollowSettlingRate(row);
}

// When a bill is taken, names in the status bar the partner's open notes against it that are not
// on the grid yet. It only informs: no row is changed and nothing is refused. Rows of other kinds
// leave the bar as it is.
void CARReceivableFormView::TellOpenNotesOfBill(int row, int billType, const QString& docNo, const QString& partner)
{
    // The kinds of the grid, the same on both sides: 0 the bill, 2 the note that takes off it.
    constexpr int bill = 0, note = 2;
    if (billType == note) {
        SetStatusBarText(QString()); // a note taken: what was said of it is done
        return;
    }
    if (billType != bill || docNo.isEmpty() || partner.isEmpty())
        return;
    const bool customers = Kind().customers();
    // A note names its bill on its bill lines or on its goods lines. Notes on
    // a billing note are named too: typed, they are taken through it.
    const QString notes = customers ? QStringLiteral("ZQCreditNote") : QStringLiteral("ZQStkRefund");
    // The bill's number is bound twice, once for each kind of line a note can name it on.
    // Cancelled notes and those with nothing left are passed over.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo, BillBalance FROM %1 WHERE %2 = ? AND BillBalance > 0 AND COALESCE(IsCancel, 0) = 0"
                                " AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0"
                                " AND (DocNo IN (SELECT %3 FROM %4 WHERE InvoiceNo = ?) OR DocNo IN (SELECT DocNo FROM %5 WHERE InvoiceNo = ?))"
                                " ORDER BY DocNo")
                     .arg(notes, QLatin1String(Kind().partnerColumn),
                          customers ? QStringLiteral("CreditNoteNo") : QStringLiteral("StkRefundNo"),
                          customers ? QStringLiteral("ZQInvCreditNote") : QStringLiteral("ZQInvStkRefund"), notes + QStringLiteral("Sub")),
                 {partner, docNo, docNo}))
        return;
    QStringList onGrid;
    // Notes already on the grid need no mention; the row in hand is left out of the list.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (r != row && m_grid->GetData(BillKind, r).trimmed().toInt() == note)
            onGrid << m_grid->GetData(BillDocNo, r).trimmed();
    const int dg = billDigits();
    QStringList open;
    double left = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString no = rs.GetFieldValue(1).trimmed();
        if (onGrid.contains(no))
            continue;
        open << no;
        // Only the notes that are named count: of two notes open with 200 and 50, the first
        // already on the grid, the message gives the second and 50.
        left += rs.GetFieldValueDouble(2, dg);
    }
    if (!open.isEmpty())
        SetStatusBarText(ZQRes(customers ? QStringLiteral("RECEIPT_INVOICE_OPEN_CREDITNOTE") : QStringLiteral("PAYMENT_BILL_OPEN_RETURNNOTE"))
                             .arg(docNo, open.join(QStringLiteral(", ")), MoneyType(ZQRound(left, dg), dg)));
}
