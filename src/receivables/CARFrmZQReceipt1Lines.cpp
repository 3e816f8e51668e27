// The lines of the receipt, the temporary receipt and the write-offs: a
// document typed in, the documents of a kind picked from the pop-up, the
// open lines of billing notes and temporary receipts, the documents ticked
// in the Select Document dialog; each row's limit, home amounts and the totals.

#include "CARFrmZQReceipt1View.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CDlgMultiCurrency.h"
#include "CMyDlgSelectDocument.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>

namespace {

int digits() { return ZQApp().AmountPoint; }

// The progress of a load of several documents in the status line.
class LoadProgress {
public:
    explicit LoadProgress(int count) : m_count(count)
    {
        if (count > 0) {
            m_bar = std::make_unique<CBStatusbarProgress>(QStringLiteral("Load Res"), 40, count, 0, 0);
            m_bar->SetText(QStringLiteral("%d%% Complete"));
        }
    }
    void Step()
    {
        if (m_bar)
            m_bar->StepIt();
    }

private:
    int m_count;
    std::unique_ptr<CBStatusbarProgress> m_bar;
};

} // namespace

// --- what the grid holds -----------------------------------------------------------------------------

QStringList CARFrmZQReceipt1View::numbersOnGrid(int skipRow, bool throughNotes) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (row != skipRow && !m_grid->GetData(ColDocNo, row).trimmed().isEmpty()
            && (throughNotes || m_grid->GetShadowData(HidRefType, row).trimmed() != QLatin1String("0")))
            out << m_grid->GetData(ColDocNo, row).trimmed() + QLatin1Char(',') + m_grid->GetData(ColKind, row).trimmed();
    return out;
}

double CARFrmZQReceipt1View::takenOnGrid(const QString& bill, int billType, int skipRow) const
{
    const int dg = digits();
    double taken = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (row != skipRow && m_grid->GetData(ColDocNo, row).trimmed() == bill && m_grid->GetData(ColKind, row).trimmed().toInt() == billType)
            taken += MoneyValue(m_grid->GetData(ColPay, row), dg);
    return ZQRound(taken, dg);
}

QStringList CARFrmZQReceipt1View::referencesOnGrid(int refType) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString ref = m_grid->GetShadowData(HidRefNo, row).trimmed();
        if (ref.isEmpty() || m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
            continue;
        // A write-off keeps every note and temporary receipt it holds a line of out.
        if (m_setup.openRule == OpenRule::WriteOff || m_grid->GetShadowData(HidRefType, row).toInt() == refType)
            out << ref;
    }
    out.removeDuplicates();
    return out;
}

double CARFrmZQReceipt1View::SumReceivedOnReference(const QString& refNo, const QString& invoiceNo, int refType)
{
    // What receipts and write-offs took of the line already.
    double sum = 0.0;
    for (const QString& t : QString::fromLatin1(Kind().tempTakers ? Kind().tempTakers : "").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM %1 WHERE RefNo = ? AND InvoiceNo = ? AND RefType = ?"
                                   " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0 AND DocNo <> ?")
                        .arg(t),
                    {refNo, invoiceNo, refType, IsNewRecord() ? QString() : CurrentKey()})
            && !rs.IsEOF())
            sum += rs.GetFieldValueDouble(1, digits());
    }
    return ZQRound(sum, digits());
}

// --- filling a row -----------------------------------------------------------------------------------

bool CARFrmZQReceipt1View::fillFromDocument(int row, int billType, const QString& docNo, const QStringList& exclude,
                                            const QString& reference, bool typed)
{
    const QString table = Kind().billTable(billType);
    if (table.isEmpty() || docNo.isEmpty())
        return false;
    // A write-off takes a number once, whatever its kind; the others once a kind.
    for (const QString& e : exclude)
        if (e == docNo + QLatin1Char(',') + QString::number(billType)
            || (m_setup.openRule == OpenRule::WriteOff && Kind().customers() && e.section(QLatin1Char(','), 0, -2) == docNo))
            return false;
    const ZQDialect& d = DataSource().Dialect();
    // A document kept in the home currency has no rate of its own; an advance
    // in foreign money carries the rate it was received at.
    const bool rated = d.ColumnExists(DataSource(), table, QStringLiteral("ExchangeRate"))
        && d.ColumnExists(DataSource(), table, QStringLiteral("CurrencyCode"));
    const bool reserved = d.ColumnExists(DataSource(), table, QStringLiteral("BillTemporary"));
    const auto column = [&](const char* name) {
        return d.ColumnExists(DataSource(), table, QLatin1String(name)) ? QLatin1String(name) : QStringLiteral("''");
    };
    // The customer of a document of the group is its own.
    const QString partner = m_grid->GetShadowData(HidArCode, row).trimmed().isEmpty() ? Code(IDC_ARCODE)
                                                                                       : m_grid->GetShadowData(HidArCode, row).trimmed();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, BillBalance, %1, %2, %6, %7, %8, %9 FROM %3 WHERE %5 = ? AND DocNo = ? AND %4")
                     .arg(rated ? QStringLiteral("ExchangeRate") : QStringLiteral("1.0"),
                          rated ? QStringLiteral("CurrencyCode") : QStringLiteral("''"), table,
                          openCondition(billType, !reference.isEmpty(), typed), QLatin1String(Kind().partnerColumn),
                          reserved ? QStringLiteral("BillTemporary") : QStringLiteral("0"), column("DepartCode"),
                          column("ProjectCode"), column("AllocateCode")),
                 {partner, docNo})
        || rs.IsEOF())
        return false;
    const int dg = digits();
    FillBillRow(rs, row, billType, kindLabel(billType));
    for (int hid : {int(HidLimitDesc), int(HidBillBalance)})
        m_grid->SetShadowData(QString(), hid, row);
    m_grid->SetShadowData(QStringLiteral("-1"), HidRefType, row);
    m_grid->SetShadowData(billType == kArDeposit ? QStringLiteral("0.0") : m_grid->GetData(ColBalance, row), HidLimitReturn, row);
    if (Kind().customers() && KeepsMoney())
        m_grid->SetShadowData(QString::number(billType), HidRowOrder, row);
    if (m_setup.limitRule == LimitRule::Reserved) {
        // A temporary receipt reserves what no other one reserved of the document.
        const double balance = rs.GetFieldValueDouble(3, dg), temporary = rs.GetFieldValueDouble(6, dg);
        const double open = temporary > 0 ? temporary : balance;
        m_grid->SetData(XMoneyFormat(temporary, QStringLiteral("-"), QString(), dg), ColBalance, row);
        m_grid->SetData(XMoneyFormat(open, QStringLiteral("-"), QString(), dg), ColPay, row);
        m_grid->SetShadowData(MoneyType(open, dg), HidBillBalance, row);
    }
    // The first document a receipt takes gives it its department (an invoice
    // its project and allocation too, where none is chosen).
    if (Kind().customers() && KeepsMoney() && billType != kArDeposit && m_loading && m_headerDefaults) {
        m_headerDefaults = false;
        if (auto* depart = GetDlgItemT<CBMergeEdit>(IDC_DEPART))
            depart->SetComboData(rs.GetFieldValue(7).trimmed());
        const std::pair<int, int> others[] = {{IDC_PROJECT, 8}, {IDC_ALLOCATE, 9}};
        for (const auto& [id, col] : others)
            if (billType == kArInvoice && Code(id).isEmpty())
                if (auto* f = GetDlgItemT<CBMergeEdit>(id))
                    f->SetComboData(rs.GetFieldValue(col).trimmed());
    }
    RecalcLineHomeAmounts(row);
    TellOpenNotesOfBill(row, billType, docNo, partner);
    return true;
}

// A line of a billing note: InvoiceNo, InvoiceDate, MyDescription, PayBalance,
// BillType, InvBalance, the note's date. Named by its bill's number (typed),
// the line proposes all the bill owes that the note lets it take: the note's
// part and what the bill has on no note beside it.
bool CARFrmZQReceipt1View::fillFromNoteLine(int row, const QString& note, CQRowset& line, bool typed)
{
    const QString invoice = line.GetFieldValue(1).trimmed();
    const int billType = line.GetFieldValueInt(5);
    // A bill billed in parts on several notes is received through each of
    // them: a note picked beside another keeps its own line of the bill,
    // which takes what the bill has left beside the rows already on the grid.
    const bool besideOtherNotes = !typed && m_setup.limitRule == LimitRule::BalanceOrReference && m_setup.openRule == OpenRule::Receipt;
    if (!fillFromDocument(row, billType, invoice, numbersOnGrid(row, !besideOtherNotes), note))
        return false;
    const int dg = digits();
    double balance = MoneyValue(m_grid->GetData(ColBalance, row), dg);
    if (besideOtherNotes) {
        balance = ZQRound(balance - takenOnGrid(invoice, billType, row), dg);
        if (balance <= 0) {
            ClearBillRow(row);
            return false;
        }
    }
    // What the note left of the bill, and no more than the bill has left.
    const double billed = line.GetFieldValueDouble(4, dg);
    const double left = std::min(billed, balance);
    m_grid->SetShadowData(note, HidRefNo, row);
    m_grid->SetShadowData(QStringLiteral("0"), HidRefType, row);
    m_grid->SetShadowData(QString(), HidRowOrder, row);
    if (m_setup.limitRule == LimitRule::Reserved) {
        // A temporary receipt takes what the note billed, and no more than the bill has not reserved.
        const double listed = line.GetFieldValueDouble(6, dg);
        const double wanted = billed > 0 ? billed : listed;
        const double open = std::min(wanted, MoneyValue(referenceLimit(billType, invoice, 1, 0.0), dg));
        m_grid->SetData(line.GetFieldValue(2), ColDate, row);
        m_grid->SetData(line.GetFieldValue(3), ColDesc, row);
        m_grid->SetData(XMoneyFormat(listed, QStringLiteral("-"), QString(), dg), ColBalance, row);
        m_grid->SetData(XMoneyFormat(open, QStringLiteral("-"), QString(), dg), ColPay, row);
        m_grid->SetShadowData(MoneyType(open, dg), HidBillBalance, row);
    } else {
        if (m_setup.linesOfBills) {
            m_grid->SetData(line.GetFieldValue(2), ColDate, row);
            m_grid->SetData(line.GetFieldValue(3), ColDesc, row);
        } else {
            m_grid->SetData(line.GetFieldValue(7), ColDate, row);
            m_grid->SetData(Kind().customers() ? ZQRes("PAYBILL") : ZQRes("STATEMENT"), ColDesc, row);
        }
        // Through the note a receipt may take what the bill has not billed beside the note, within what it has left.
        double proposed = left;
        if (m_setup.limitRule == LimitRule::BalanceOrReference) {
            const double limit = std::min(MoneyValue(referenceLimit(billType, invoice, 0, left), dg), balance);
            m_grid->SetShadowData(MoneyType(limit, dg), HidBillBalance, row);
            if (typed)
                proposed = std::max(left, limit);
        }
        m_grid->SetData(MoneyType(proposed, dg), ColBalance, row);
        m_grid->SetData(MoneyType(proposed, dg), ColPay, row);
        m_grid->SetShadowData(MoneyType(proposed, dg), HidLimitReturn, row);
    }
    RecalcLineHomeAmounts(row);
    return true;
}

// A line of a temporary receipt: InvoiceNo, InvoiceDate, MyDescription,
// InvBalance, PayAmount, BillType, the temporary receipt's date.
bool CARFrmZQReceipt1View::fillFromTemporaryLine(int row, const QString& temp, CQRowset& line)
{
    const QString invoice = line.GetFieldValue(1).trimmed();
    const int billType = line.GetFieldValueInt(6);
    const int dg = digits();
    // What receipts and write-offs did not take of it yet.
    const double open = ZQRound(line.GetFieldValueDouble(5, dg) - SumReceivedOnReference(temp, invoice, 1), dg);
    if (open <= 0 || !fillFromDocument(row, billType, invoice, numbersOnGrid(row), temp))
        return false;
    const double balance = MoneyValue(m_grid->GetData(ColBalance, row), dg);
    const double taken = std::min(open, balance);
    m_grid->SetShadowData(temp, HidRefNo, row);
    m_grid->SetShadowData(QStringLiteral("1"), HidRefType, row);
    m_grid->SetShadowData(QString(), HidRowOrder, row);
    if (m_setup.linesOfBills) {
        m_grid->SetData(line.GetFieldValue(2), ColDate, row);
        m_grid->SetData(line.GetFieldValue(3), ColDesc, row);
        m_grid->SetData(MoneyType(line.GetFieldValueDouble(4, dg), dg), ColBalance, row);
    } else {
        m_grid->SetData(line.GetFieldValue(7), ColDate, row);
        m_grid->SetData(ZQRes("52009"), ColDesc, row);
        m_grid->SetData(MoneyType(taken, dg), ColBalance, row);
    }
    m_grid->SetData(MoneyType(taken, dg), ColPay, row);
    m_grid->SetShadowData(MoneyType(taken, dg), HidLimitReturn, row);
    // Through the temporary receipt a receipt may take what the bill has not reserved beside it.
    if (m_setup.limitRule == LimitRule::BalanceOrReference)
        m_grid->SetShadowData(MoneyType(std::min(MoneyValue(referenceLimit(billType, invoice, 1, taken), dg), balance), dg),
                              HidBillBalance, row);
    RecalcLineHomeAmounts(row);
    return true;
}

int CARFrmZQReceipt1View::FillLineFromDocNo(int row)
{
    if (m_loading)
        return 1;
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return 0;
    }
    const QString typed = m_grid->GetData(ColDocNo, row).trimmed();
    // A number typed over a line that held a document: the line is emptied
    // when nothing is found, and the clerk is told which number was not.
    const bool heldOne = !m_grid->GetData(ColKind, row).trimmed().isEmpty();
    const QStringList exclude = numbersOnGrid(row);
    m_grid->SetData(QString(), ColDocNo, row);
    m_grid->SetShadowData(QString(), HidArCode, row);
    bool found = false;
    // A receipt finds a bill through the billing notes and temporary receipts
    // that hold it too. A bill on a billing note is received through the note
    // first, even where what it has not billed still covers its balance (it
    // was partly received before it was billed): received as a bill alone,
    // the note would keep asking for what was paid.
    const bool throughNotes = m_setup.linesOfBills && KeepsMoney();
    if (throughNotes) {
        CQRowset lines(DataSource());
        if (lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.PayBalance, l.BillType, l.InvBalance,"
                                      " h.DocDate, h.DocNo FROM ZQPaybillSub l JOIN ZQPaybill h ON h.DocNo = l.DocNo"
                                      " WHERE h.ArCode = ? AND l.InvoiceNo = ? AND l.PayBalance > 0 AND l.TransState = 0"
                                      " AND COALESCE(l.IsCancel, 0) = 0 AND h.IsCompleteSave = 1 AND COALESCE(h.BillStatus, 0) <> 1"
                                      " ORDER BY h.DocDate, h.DocNo"),
                       {Code(IDC_ARCODE), typed}))
            for (; !found && !lines.IsEOF(); lines.FetchRow())
                found = fillFromNoteLine(row, lines.GetFieldValue(8).trimmed(), lines, true);
    }
    for (int kind : m_setup.typedKinds)
        if (found || (found = fillFromDocument(row, kind, typed, exclude, QString(), true)))
            break;
    if (!found && throughNotes) {
        CQRowset temps(DataSource());
        if (temps.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.InvBalance, l.PayAmount, l.BillType,"
                                         " h.DocDate, h.DocNo FROM ZQReceiptSub2 l JOIN ZQReceipt2 h ON h.DocNo = l.DocNo"
                                         " WHERE h.ArCode = ? AND l.InvoiceNo = ? AND l.InvBalance > 0 AND l.TransState = 0"
                                         " AND COALESCE(l.IsCancel, 0) = 0 AND h.IsCompleteSave = 1 ORDER BY h.DocDate, h.DocNo"),
                          {Code(IDC_ARCODE), typed}))
            for (; !found && !temps.IsEOF(); temps.FetchRow())
                found = fillFromTemporaryLine(row, temps.GetFieldValue(8).trimmed(), temps);
    }
    if (!found && heldOne)
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("LINE_TYPED_OVER_NOT_FOUND")).arg(ZQRes(m_setup.notFoundKey), typed).arg(row + 1),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
    else if (!found)
        ZQUi().MessageBox(this, ZQRes(m_setup.notFoundKey), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    RecalcTotals();
    return found ? 1 : 0;
}

void CARFrmZQReceipt1View::ClearLineCells(int row) { ClearBillRow(row); }

void CARFrmZQReceipt1View::RecalcLineHomeAmounts(int row) { RecalcBillRowHome(row, true); }

void CARFrmZQReceipt1View::RecalcTotals()
{
    SumBillRows(IDC_BATHTOTAL, IDC_PROFIT);
    RecalcReceiptAmounts();
}

void CARFrmZQReceipt1View::RecalcReceiptAmounts()
{
    RecalcHeaderTotal(IDC_BATHTOTAL, IDC_EXCHANGERATE, IDC_CURRENCY, IDC_TOTAL, IDC_DISCOUNT, IDC_RECEIPT);
}

void CARFrmZQReceipt1View::CheckLineAmount(int row)
{
    const int dg = digits();
    const QString refType = m_grid->GetShadowData(HidRefType, row);
    const bool referenced = refType == QLatin1String("0") || refType == QLatin1String("1");
    double limit = MoneyValue(m_grid->GetData(ColBalance, row), dg);
    if (m_setup.limitRule == LimitRule::Reserved || (m_setup.limitRule == LimitRule::BalanceOrReference && referenced))
        limit = MoneyValue(m_grid->GetShadowData(HidBillBalance, row), dg);
    const double paid = MoneyValue(m_grid->GetData(ColPay, row), dg);
    if (ZQRound(paid - limit, dg) > 0) {
        const QString from = refType == QLatin1String("0") ? ZQRes("FROM_BILL") : refType == QLatin1String("1") ? ZQRes("FROM_STATEMENT") : QString();
        QString text;
        switch (m_setup.limitRule) {
        case LimitRule::BalanceOrReference:
            text = ZQRes("DATA_INCORRECT_INSERT_NEWPAY") + QLatin1Char(' ') + from + QLatin1Char('\n') + MoneyType(limit, dg);
            break;
        case LimitRule::Balance:
            text = ZQRes("DATA_INCORRECT_INSERT_NEWPAY") + QLatin1Char(' ') + MoneyType(limit, dg) + QLatin1Char('\n') + from;
            break;
        case LimitRule::Reserved:
            text = QStringLiteral("%1  \n%2 %3").arg(ZQRes("DATA_INCORRECT_PLEASE_NEWPAY"), ZQRes("ITEMAMOUNT"),
                                                      XMoneyFormat(limit, QStringLiteral("-"), QString(), dg));
            break;
        }
        ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        // What the row may take, and the totals that follow from it; a
        // temporary receipt's row is left for the clerk to type again.
        m_grid->SetData(m_setup.limitRule == LimitRule::Reserved ? QString() : MoneyType(limit, dg), ColPay, row);
        m_grid->Select(ColDesc, row);
    }
    m_grid->SetShadowData(m_grid->GetData(ColPay, row), HidLimitReturn, row);
    RecalcLineHomeAmounts(row);
    RecalcTotals();
}

// --- the pop-up of kinds -----------------------------------------------------------------------------

int CARFrmZQReceipt1View::appendDocuments(const QStringList& numbers, int billType)
{
    int added = 0;
    LoadProgress bar(int(numbers.size()));
    for (const QString& no : numbers) {
        const int row = m_grid->GetRecordCount();
        m_grid->SetShadowData(QString(), HidArCode, row);
        if (fillFromDocument(row, billType, no, numbersOnGrid(-1))) {
            if (added == 0)
                m_grid->SetControlData(no);
            m_grid->AppendRow();
            ++added;
        }
        bar.Step();
    }
    return added;
}

int CARFrmZQReceipt1View::loadReferenceLines(const Loader& loader)
{
    const QString partner = Code(IDC_ARCODE);
    const bool notes = loader.billType == kBillingNoteLines;
    const char* header = notes ? Kind().noteHeader : Kind().tempHeader;
    if (!header || partner.isEmpty())
        return 0;
    const QString table = QLatin1String(header);
    // Which notes are open to the form: a temporary receipt takes those with a
    // line not received yet, a receipt and a write-off those not received in
    // full; a temporary receipt is taken while nothing took it over.
    QString condition = QStringLiteral("%1.IsCompleteSave = 1 AND COALESCE(%1.IsCancel, 0) = 0").arg(table);
    if (!notes)
        condition += QStringLiteral(" AND COALESCE(%1.BillStatus, 0) = 0").arg(table);
    else if (m_setup.openRule == OpenRule::Temporary)
        condition += QStringLiteral(" AND EXISTS (SELECT 1 FROM %2 s WHERE s.DocNo = %1.DocNo AND s.PayBalance > 0"
                                    " AND s.TransState = 0)")
                         .arg(table, QLatin1String(Kind().noteLines));
    else
        condition += QStringLiteral(" AND COALESCE(%1.BillStatus, 0) <> 1").arg(table);
    // A note or temporary receipt on the grid is not offered again.
    const QStringList held = referencesOnGrid(notes ? 0 : 1);
    if (!held.isEmpty()) {
        QStringList quoted;
        for (const QString& h : held)
            quoted << ZQQuote(h);
        condition += QStringLiteral(" AND %1.DocNo NOT IN (%2)").arg(table, quoted.join(QLatin1Char(',')));
    }
    const QStringList chosen = PickDocuments(loader.pickKey, table, condition, Code(IDC_ARCODE));
    const int dg = digits();
    int added = 0;
    LoadProgress bar(int(chosen.size()));
    for (const QString& doc : chosen) {
        CQRowset lines(DataSource());
        const bool opened = notes
            ? lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.PayBalance, l.BillType, l.InvBalance,"
                                        " h.DocDate FROM %1 l JOIN %2 h ON h.DocNo = l.DocNo WHERE l.DocNo = ? AND l.TransState = 0"
                                        " AND COALESCE(l.IsCancel, 0) = 0 AND l.PayBalance > 0 ORDER BY l.LineNumber")
                             .arg(QLatin1String(Kind().noteLines), table),
                         {doc})
            : lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.InvBalance, l.PayAmount, l.BillType,"
                                        " h.DocDate FROM ZQReceiptSub2 l JOIN %1 h ON h.DocNo = l.DocNo WHERE l.DocNo = ?"
                                        " AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0 AND l.InvBalance > 0"
                                        " ORDER BY l.LineNumber")
                             .arg(table),
                         {doc});
        for (; opened && !lines.IsEOF(); lines.FetchRow()) {
            const int row = m_grid->GetRecordCount();
            m_grid->SetShadowData(QString(), HidArCode, row);
            const bool filled = notes ? fillFromNoteLine(row, doc, lines) : fillFromTemporaryLine(row, doc, lines);
            if (!filled)
                continue;
            // The first line of a receipt's first note gives it its department.
            if (added == 0) {
                m_grid->SetControlData(lines.GetFieldValue(1).trimmed());
                if (Kind().customers() && KeepsMoney())
                    if (auto* depart = GetDlgItemT<CBMergeEdit>(IDC_DEPART)) {
                        const QString code = OLEDBGetTableData(Kind().billTable(lines.GetFieldValueInt(notes ? 5 : 6)),
                                                               QStringLiteral("DocNo"), QStringLiteral("DepartCode"),
                                                               lines.GetFieldValue(1).trimmed());
                        depart->SetComboData(code.trimmed());
                    }
            }
            m_grid->AppendRow();
            ++added;
        }
        bar.Step();
    }
    (void)dg;
    if (notes && KeepsMoney())
        tellOwedBeyondNotes(chosen);
    return added;
}

// A note asks what was left of its bills when it was made, less what was
// received through it. A bill may owe more since (a receipt taken off it
// before the note was deleted or cancelled): that part is on no note, the
// receipt does not take it from the note, and the clerk is told which bill
// owes how much beyond what the receipt has taken of it, so that he types
// its number on a line (or raises its line) rather than pay in vain what
// the bills owe.
void CARFrmZQReceipt1View::tellOwedBeyondNotes(const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    const int dg = digits();
    QStringList quoted;
    for (const QString& n : notes)
        quoted << ZQQuote(n);
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT DISTINCT InvoiceNo, BillType FROM %1 WHERE DocNo IN (%2) AND TransState = 0"
                                   " AND COALESCE(IsCancel, 0) = 0 ORDER BY InvoiceNo")
                        .arg(QLatin1String(Kind().noteLines), quoted.join(QLatin1Char(',')))))
        return;
    // The notes on the grid; the other open notes of the customer may bill the rest.
    QStringList held;
    for (const QString& n : referencesOnGrid(0) + notes)
        held << ZQQuote(n);
    held.removeDuplicates();
    QStringList beyond, elsewhere;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const QString bill = lines.GetFieldValue(1).trimmed();
        const int billType = lines.GetFieldValueInt(2);
        if (billType < kArInvoice || billType > kArOtherDebt)
            continue;
        const double owed =
            MoneyValue(OLEDBGetTableData(Kind().billTable(billType), QStringLiteral("DocNo"), QStringLiteral("BillBalance"), bill), dg);
        double more = ZQRound(owed - takenOnGrid(bill, billType, -1), dg);
        if (more <= 0)
            continue;
        CQRowset others(DataSource());
        if (others.Open(QStringLiteral("SELECT l.DocNo, SUM(l.PayBalance) FROM %1 l JOIN %2 h ON h.DocNo = l.DocNo WHERE l.InvoiceNo = ?"
                                       " AND l.BillType = ? AND l.PayBalance > 0 AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0"
                                       " AND h.%3 = ? AND h.IsCompleteSave = 1 AND COALESCE(h.IsCancel, 0) = 0"
                                       " AND COALESCE(h.BillStatus, 0) <> 1 AND h.DocNo NOT IN (%4) GROUP BY l.DocNo ORDER BY l.DocNo")
                            .arg(QLatin1String(Kind().noteLines), QLatin1String(Kind().noteHeader), QLatin1String(Kind().partnerColumn),
                                 held.join(QLatin1Char(','))),
                        {bill, billType, Code(IDC_ARCODE)})) {
            QStringList onNotes;
            double billed = 0;
            for (; !others.IsEOF() && billed < more; others.FetchRow()) {
                onNotes << others.GetFieldValue(1).trimmed();
                billed = ZQRound(billed + others.GetFieldValueDouble(2, dg), dg);
            }
            billed = std::min(billed, more);
            if (billed > 0) {
                elsewhere << QStringLiteral("%1 %2 (%3)").arg(bill, MoneyType(billed, dg), onNotes.join(QStringLiteral(", ")));
                more = ZQRound(more - billed, dg);
            }
        }
        if (more > 0)
            beyond << QStringLiteral("%1 %2").arg(bill, MoneyType(more, dg));
    }
    // What other notes bill is received by taking those notes too (F4);
    // what no note bills, by the bill's number or by raising its row.
    QStringList said;
    if (!elsewhere.isEmpty())
        said << ZQRes(QStringLiteral("RECEIPT_BILL_ON_OTHER_NOTE")).arg(elsewhere.join(QStringLiteral(", ")));
    if (!beyond.isEmpty())
        said << ZQRes(QStringLiteral("RECEIPT_BILL_OWES_BEYOND_NOTE")).arg(beyond.join(QStringLiteral(", ")));
    if (!said.isEmpty())
        SetStatusBarText(said.join(QLatin1Char(' ')));
}

// The documents of a kind the list leaves out because a billing note or a
// temporary receipt holds them are received through those: the status line
// names them, so that an empty list is no riddle.
void CARFrmZQReceipt1View::sayHeldByNotes(int billType, const QString& table)
{
    if (m_setup.openRule == OpenRule::WriteOff)
        return;
    const QString open = openCondition(billType, true), listed = openCondition(billType);
    if (open.isEmpty() || open == listed)
        return;
    CQRowset rs(DataSource());
    QStringList numbers;
    if (rs.Open(QStringLiteral("SELECT DocNo FROM %1 WHERE %2 = ? AND %3 AND NOT (%4) ORDER BY DocNo")
                    .arg(table, QLatin1String(Kind().partnerColumn), open, listed),
                {Code(IDC_ARCODE)}))
        for (; !rs.IsEOF(); rs.FetchRow())
            numbers << rs.GetFieldValue(1).trimmed();
    // What the receipt already takes is not named.
    for (const QString& e : numbersOnGrid(-1, true))
        numbers.removeAll(e.section(QLatin1Char(','), 0, -2));
    if (!numbers.isEmpty())
        SetStatusBarText(ZQRes(QStringLiteral("RECEIPT_LIST_LEAVES_NOTES_BILLS")).arg(numbers.join(QStringLiteral(", "))));
}

int CARFrmZQReceipt1View::LoadOpenDocuments(int entry)
{
    if (entry < 0 || entry >= int(m_setup.loaders.size()) || Code(IDC_ARCODE).isEmpty())
        return 0;
    const Loader loader = m_setup.loaders[size_t(entry)];
    int added = 0;
    ++m_loading;
    m_headerDefaults = true;
    if (loader.billType == kBillingNoteLines || loader.billType == kTempReceiptLines) {
        added = loadReferenceLines(loader);
    } else {
        const QString table = Kind().billTable(loader.billType);
        if (!table.isEmpty()) {
            QString condition = openCondition(loader.billType);
            if (loader.condition)
                condition += QStringLiteral(" AND ") + QLatin1String(loader.condition);
            sayHeldByNotes(loader.billType, table);
            // The documents of the kind on the grid are not offered again (a write-off's numbers not at all).
            QStringList held;
            for (const QString& e : numbersOnGrid(-1))
                if (m_setup.openRule == OpenRule::WriteOff || e.section(QLatin1Char(','), -1) == QString::number(loader.billType))
                    held << ZQQuote(e.section(QLatin1Char(','), 0, -2));
            if (!held.isEmpty())
                condition += QStringLiteral(" AND %1.DocNo NOT IN (%2)").arg(table, held.join(QLatin1Char(',')));
            added = appendDocuments(PickDocuments(loader.pickKey, table, condition, Code(IDC_ARCODE)), loader.billType);
        }
    }
    m_headerDefaults = false;
    --m_loading;
    RecalcTotals();
    m_grid->Redraw();
    return added;
}

void CARFrmZQReceipt1View::showLoaderMenu()
{
    const int chosen = AskLoader(m_setup.loaders, m_setup.partnerFirstKey);
    if (chosen >= 0)
        LoadOpenDocuments(chosen);
}

// --- the Select Document dialog ------------------------------------------------------------------------

int CARFrmZQReceipt1View::receiveSelected(int mode, const QString& code, bool group)
{
    if (code.isEmpty())
        return 0;
    // What the grid holds, number and kind: a note's lines by the note (kind 7).
    QStringList held;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetData(ColDocNo, row).trimmed();
        if (no.isEmpty())
            continue;
        const QString ref = m_grid->GetShadowData(HidRefNo, row).trimmed();
        const int refType = m_grid->GetShadowData(HidRefType, row).toInt();
        if (!ref.isEmpty() && refType == 0)
            held << ref + QStringLiteral(",7");
        else if (ref.isEmpty() || refType != 1)
            held << no + QLatin1Char(',') + m_grid->GetData(ColKind, row).trimmed();
    }
    held.removeDuplicates();
    CMyDlgSelectDocument dlg(this);
    dlg.PartnerCode = code;
    dlg.ListMode = mode;
    dlg.DocumentList = held;
    // Listed is only what a line takes when its number is typed (an invoice
    // of the point of sale is not): the one condition of the line's fill.
    dlg.Takes = [this](int kind, const QString& no) {
        if (kind == 7 && Kind().noteLines)
            return true;
        const QString table = Kind().billTable(kind);
        if (table.isEmpty() || (kind == kArDeposit && !KeepsMoney()))
            return false;
        const QString condition = openCondition(kind, false, true);
        if (condition.isEmpty())
            return false;
        CQRowset taken(DataSource());
        return taken.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND %2").arg(table, condition), {no})
            && !taken.IsEOF() && taken.GetFieldValueInt(1) > 0;
    };
    if (dlg.DoModal() != CMyDlgSelectDocument::IDOK_CODE || dlg.DocumentList.isEmpty())
        return 0;
    const QStringList chosen = dlg.DocumentList;
    const QString parent = group ? OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("ParentCode"),
                                                     Code(IDC_ARCODE))
                                         .trimmed()
                                 : QString();
    int added = 0;
    ++m_loading;
    LoadProgress bar(int(chosen.size()));
    for (const QString& item : chosen) {
        const int comma = item.indexOf(QLatin1Char(','));
        const QChar last = item.isEmpty() ? QChar() : item.at(item.size() - 1);
        bar.Step();
        if (comma <= 0 || !last.isDigit())
            continue;
        const QString no = item.left(comma);
        const int kind = last.digitValue();
        if (kind == 7 && Kind().noteLines) {
            // The note's open lines, of a customer of the group when it is the group's.
            const QString customer = OLEDBGetTableData(QLatin1String(Kind().noteHeader), QStringLiteral("DocNo"),
                                                       QLatin1String(Kind().partnerColumn), no)
                                         .trimmed();
            if (customer.isEmpty() || (group ? customer != Code(IDC_ARCODE)
                                                   && OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"),
                                                                        QStringLiteral("ParentCode"), customer)
                                                              .trimmed()
                                                          != parent
                                             : customer != Code(IDC_ARCODE)))
                continue;
            CQRowset lines(DataSource());
            if (!lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.PayBalance, l.BillType,"
                                           " l.InvBalance, h.DocDate FROM %1 l JOIN %2 h ON h.DocNo = l.DocNo WHERE l.DocNo = ?"
                                           " AND l.PayBalance > 0 AND COALESCE(l.IsCancel, 0) = 0 AND l.TransState = 0"
                                           " AND h.IsCompleteSave = 1 AND COALESCE(h.BillStatus, 0) <> 1 ORDER BY l.LineNumber")
                                .arg(QLatin1String(Kind().noteLines), QLatin1String(Kind().noteHeader)),
                            {no}))
                continue;
            for (; !lines.IsEOF(); lines.FetchRow()) {
                const int row = m_grid->GetRecordCount();
                m_grid->SetShadowData(customer == Code(IDC_ARCODE) ? QString() : customer, HidArCode, row);
                if (fillFromNoteLine(row, no, lines)) {
                    m_grid->SetShadowData(QStringLiteral("7"), HidRowOrder, row);
                    m_grid->AppendRow();
                    ++added;
                }
            }
            continue;
        }
        const QString table = Kind().billTable(kind);
        if (table.isEmpty() || (kind == kArDeposit && !KeepsMoney()))
            continue;
        QString customer = Code(IDC_ARCODE);
        if (group) {
            customer = OLEDBGetTableData(table, QStringLiteral("DocNo"), QLatin1String(Kind().partnerColumn), no).trimmed();
            if (customer != Code(IDC_ARCODE)
                && OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("ParentCode"), customer).trimmed()
                       != parent)
                continue;
        }
        const int row = m_grid->GetRecordCount();
        m_grid->SetShadowData(customer == Code(IDC_ARCODE) ? QString() : customer, HidArCode, row);
        if (fillFromDocument(row, kind, no, numbersOnGrid(-1), QString(), true)) {
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_loading;
    m_grid->Redraw();
    RecalcTotals();
    return added;
}

int CARFrmZQReceipt1View::ReceiveSelectedDocuments()
{
    if (!m_setup.selectMode)
        return 0;
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return 0;
    }
    return receiveSelected(m_setup.selectMode, Code(IDC_ARCODE), false);
}

int CARFrmZQReceipt1View::ReceiveGroupDocuments()
{
    if (!m_setup.selectMode || !Has(kMoneyKeys) || Code(IDC_ARCODE).isEmpty())
        return 0;
    // The documents of every customer under the customer's parent.
    const QString parent =
        OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("ParentCode"), Code(IDC_ARCODE)).trimmed();
    return receiveSelected(99, parent, true);
}

// --- grid events -------------------------------------------------------------------------------------

void CARFrmZQReceipt1View::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == ColDocNo) {
            if (m_grid->GetData(ColDocNo, row).trimmed().isEmpty() || !FillLineFromDocNo(row)) {
                // A bill taken off the line (its number cleared or not found)
                // leaves the totals to the bills still on the receipt.
                ClearLineCells(row);
                RecalcTotals();
            }
        } else if (col == ColPay) {
            CheckLineAmount(row);
        }
        break;
    case GN_PICK:
        if (col == ColDocNo)
            showLoaderMenu();
        m_grid->Select(col, row);
        break;
    case GN_ROW_COMMAND:
        EditRowExchange(row);
        m_grid->Select(col, row);
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecalcTotals(); break;
    default: break;
    }
    // The customer of a document with lines stays.
    if (code == GN_CELL_COMMITTED || code == GN_PICK || code == GN_ROWS_CHANGED)
        GetDlgItem(IDC_ARCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
}

void CARFrmZQReceipt1View::EditRowExchange(int row)
{
    if (ZQApp().IsMultiCurrency != 1 || m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
        return;
    // A credit note given back at a higher rate is a loss; any other bill received so is a gain.
    ZQEditBillExchange(*m_grid, row, {ColDocNo, ColPay, HidRefNo, HidInvRate, HidNewRate, HidHome1, HidHome2, HidProfit, HidCurrency},
                       RowGainNewLessOld(row, true) ? 1 : 0, QStringLiteral("1.00"));
    m_grid->Redraw();
    RecalcTotals();
}
