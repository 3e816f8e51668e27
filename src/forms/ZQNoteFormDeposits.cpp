// A credit note that gives the party's deposits back: its invoice lines name
// deposits instead of invoices. Each line becomes a use of its deposit
// (ZQARDepositUse / ZQAPDepositUse, keyed by the note's number) that lowers
// the deposit's open balance; a customer's deposit is also marked given back
// (IsReturnMoney). Taking the note back (a new save, a delete or a cancel)
// gives the uses back and opens the deposits again.
//
// A customer's credit note paid back in money (ReturnCash): the amount goes
// out to the customer in paid-money lines, as any payment does, so cash,
// cheques and transfers leave the books they are paid from; the note then
// leaves the receivable alone (ReturnMoney).

#include "ZQNoteForm.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDepositVat.h"
#include "ZQDocumentRoad.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>

namespace {
QString shownNumbers(const CBInputListWnd& grid, int col);
} // namespace

bool ZQNoteForm::CreditsDeposits() const
{
    return m_kind.credit && m_kind.side->depositHeader && box(IDC_DEPOSITNOTE);
}

bool ZQNoteForm::RefundsMoney() const { return m_kind.refundMoneyFrom >= 0 && box(IDC_CASHREFUND); }

bool ZQNoteForm::debtLeftWithNothingInItsPlace() const
{
    // The debt condition of the note's format gives nothing when the note leaves
    // the debt alone; only money paid back through the note's own lines takes
    // its place. A company that keeps no posting format for notes posts none.
    if (!m_kind.credit || !box(IDC_NOREFRETURN) || RefundsMoney() || IsManualKey == 1)
        return false;
    return !(GLFormat.isEmpty() ? GetNoteGLFormat() : GLFormat).isEmpty();
}

int ZQNoteForm::EditRefundMoney()
{
    const QString no = m_number->GetData().trimmed();
    if (!RefundsMoney() || no.isEmpty())
        return 0;
    return EditPayMoneyLines(NetDebtAmount, 1, MyDescription, no, GetDlgItemText(IDC_ARCODE).trimmed());
}

std::array<std::pair<const char*, double*>, 10> ZQNoteForm::refundTotals()
{
    return {{{"ExcessAmount1", &ExcessAmount1},
             {"ExcessAmount2", &ExcessAmount2},
             {"OtherIncome", &OtherIncome},
             {"OtherExpense", &OtherExpense},
             {"SumCashAmount", &SumCashAmount},
             {"SumChqAmount", &SumChqAmount},
             {"SumCreditAmount", &SumCreditAmount},
             {"ChargeAmount", &ChargeAmount},
             {"SumBankAmount", &SumBankAmount},
             {"ChangeAmount", &ChangeAmount}}};
}

bool ZQNoteForm::refundChequeUsed()
{
    if (m_kind.refundMoneyFrom < 0 || IsNewRecord() || !CheckChqUsed(DataSource(), CurrentKey(), m_kind.refundMoneyFrom, 1))
        return false;
    refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    return true;
}

QString ZQNoteForm::depositUseTable() const
{
    return m_kind.side->customer ? QStringLiteral("ZQARDepositUse") : QStringLiteral("ZQAPDepositUse");
}

// Only customers' deposits carry the given-back mark: a supplier's deposit is
// open to a note as long as it has a balance.
bool ZQNoteForm::marksDepositsGivenBack() const { return m_kind.side->customer; }

bool ZQNoteForm::FillDepositLine(const QString& party, const QString& number, int row)
{
    const int digits = ZQApp().AmountPoint;
    CQDataSource& ds = DataSource();
    const ZQNoteSide& side = *m_kind.side;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT TaxType, NetAmount, BillBalance, ExchangeRate, TaxRate, %3 FROM %1"
                                " WHERE DocNo = ? AND %2 = ? AND COALESCE(IsCancel, 0) = 0")
                     .arg(QLatin1String(side.depositHeader), QLatin1String(side.partyColumn),
                          marksDepositsGivenBack() ? QStringLiteral("COALESCE(IsReturnMoney, 0)") : QStringLiteral("0")),
                 {number, party})
        || rs.IsEOF())
        return false;
    const double own = IsNewRecord() ? 0.0 : ownDepositUse(CurrentKey(), number);
    // Given back by another note, or nothing left: not offered.
    const double left = ZQRound(rs.GetFieldValueDouble(3) + own, digits);
    if ((rs.GetFieldValueInt(6) == 1 && own == 0) || left <= 0)
        return false;
    if (row == 0) {
        GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(1), 2));
        TaxRate = rs.GetFieldValueDouble(5);
    }
    const double net = rs.GetFieldValueDouble(2), rate = rs.GetFieldValueDouble(4);
    rs.Close();
    const DepositVat vat = depositVat(number);
    const double balance = depositCredit(left, vat);
    const bool was = m_filling;
    m_filling = true;
    m_invoices->SetData(number, InvNo, row);
    m_invoices->SetData(QString(), InvDiscount, row);
    m_invoices->SetData(MoneyType(net, digits), InvOld, row);
    m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
    m_invoices->SetData(QString(), InvTrue, row);
    m_invoices->SetShadowData(QString(), IvRowOrder, row);
    m_invoices->SetShadowData(MoneyType(rate, 9), IvExchange, row);
    m_invoices->SetShadowData(MoneyType(net, digits), IvHome1, row);
    // The deposit's kind among the bills a note names: 3 on a customer's note, 8 on a supplier's.
    m_invoices->SetShadowData(side.customer ? QStringLiteral("3") : QStringLiteral("8"), IvBillType, row);
    m_invoices->SetShadowData(QStringLiteral("0"), IvItemAmount, row);
    m_invoices->SetShadowData(QStringLiteral("0.0"), IvDiscount, row);
    m_invoices->SetShadowData(QString(), IvZeroTax, row);
    m_invoices->SetShadowData(QString(), IvExceptTax, row);
    m_invoices->SetShadowData(MoneyType(balance, digits), IvBalance, row);
    m_invoices->SetShadowData(QString(), IvCredited, row);
    m_invoices->SetShadowData(QString::number(vat), IvDepositVat, row);
    m_filling = was;
    return true;
}

bool ZQNoteForm::readDeposit(CQRowset& rs, const QString& columns, const QString& number)
{
    const ZQNoteSide& side = *m_kind.side;
    return rs.Open(QStringLiteral("SELECT %3 FROM %1 WHERE DocNo = ? AND %2 = ?")
                       .arg(QLatin1String(side.depositHeader), QLatin1String(side.partyColumn), columns),
                   {number, GetDlgItemText(IDC_ARCODE).trimmed()})
        && !rs.IsEOF();
}

ZQNoteForm::DepositVat ZQNoteForm::depositVat(const QString& number)
{
    const ZQNoteSide& side = *m_kind.side;
    return ZQDepositVatOf(DataSource(), QLatin1String(side.depositHeader), QLatin1String(side.partyColumn), GetDlgItemText(IDC_ARCODE).trimmed(),
                          number);
}

double ZQNoteForm::depositCredit(double balance, DepositVat vat) const
{
    return ZQDepositGivenBack(balance, vat, !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty(), TaxRate, ZQApp().AmountPoint);
}

double ZQNoteForm::depositsWithoutVat() const
{
    if (!CreditsDeposits())
        return 0;
    const int digits = ZQApp().AmountPoint;
    double untaxed = 0;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (!no.isEmpty() && no != QLatin1String(".") && m_invoices->GetShadowData(IvDepositVat, r).toInt() == DepositNoVat)
            untaxed += MoneyValue(m_invoices->GetData(InvDiff, r), digits);
    }
    return ZQRound(untaxed, digits);
}

double ZQNoteForm::ownDepositUse(const QString& noteNo, const QString& number)
{
    CQRowset u(DataSource());
    return u.Open(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE DocNo = ? AND DepositNo = ?").arg(depositUseTable()),
                  {noteNo, number})
            && !u.IsEOF()
        ? u.GetFieldValueDouble(1)
        : 0;
}

double ZQNoteForm::depositLineBalance(const QString& noteNo, const QString& number, int row)
{
    CQRowset rs(DataSource());
    if (!readDeposit(rs, QStringLiteral("BillBalance"), number))
        return 0;
    const double balance = rs.GetFieldValueDouble(1);
    rs.Close();
    const DepositVat vat = depositVat(number);
    m_invoices->SetShadowData(QString::number(vat), IvDepositVat, row);
    return depositCredit(ZQRound(balance + ownDepositUse(noteNo, number), ZQApp().AmountPoint), vat);
}

void ZQNoteForm::refreshDepositLines()
{
    if (!CreditsDeposits())
        return;
    const int digits = ZQApp().AmountPoint;
    const QString noteNo = IsNewRecord() ? QString() : CurrentKey();
    const bool was = m_filling;
    m_filling = true;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        const double before = MoneyValue(m_invoices->GetShadowData(IvBalance, r), digits), given = invCell(InvDiff, r);
        const double left = depositLineBalance(noteNo, no, r);
        // A part of the deposit given back stays that part of it, with or without the VAT on top.
        const double now = before > 0 && ZQRound(given - before, digits) != 0 ? ZQRound(given * left / before, digits) : left;
        m_invoices->SetData(MoneyType(now, digits), InvDiff, r);
        m_invoices->SetShadowData(MoneyType(left, digits), IvBalance, r);
        if (!m_invoices->GetData(InvTrue, r).trimmed().isEmpty())
            m_invoices->SetData(MoneyType(qMax(0.0, invCell(InvOld, r) - now), digits), InvTrue, r);
    }
    m_filling = was;
}

namespace {

// A note's condition on the invoices it corrects and the deposits it gives
// back: with their tax invoice when the note has a tax number, else without.
QString taxInvoiceFilter(const QString& table, bool taxed)
{
    return taxed ? QStringLiteral(" AND COALESCE(%1.TaxNo, '') <> ''").arg(table) : QStringLiteral(" AND COALESCE(%1.TaxNo, '') = ''").arg(table);
}

// Why deposits kept with (or without) their tax invoice are not given back on this note.
QString depositTaxInvoiceText(bool depositTaxed, const QString& numbers)
{
    return ZQRes(depositTaxed ? QStringLiteral("NOTE_DEPOSIT_WITH_TAXINVOICE") : QStringLiteral("NOTE_DEPOSIT_WITHOUT_TAXINVOICE")).arg(numbers);
}

} // namespace

QString ZQNoteForm::depositTaxInvoiceRefusal(const QString& number)
{
    CQRowset rs(DataSource());
    if (!readDeposit(rs, QStringLiteral("COALESCE(TaxNo, '')"), number))
        return QString();
    const bool depositTaxed = !rs.GetFieldValue(1).trimmed().isEmpty();
    return depositTaxed == !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() ? QString() : depositTaxInvoiceText(depositTaxed, number);
}

QString ZQNoteForm::depositGivenBackRefusal(const QString& number)
{
    if (!marksDepositsGivenBack())
        return QString();
    CQRowset rs(DataSource());
    if (!readDeposit(rs, QStringLiteral("COALESCE(IsReturnMoney, 0), COALESCE(IsCancel, 0)"), number) || rs.GetFieldValueInt(1) != 1
        || rs.GetFieldValueInt(2) == 1)
        return QString();
    rs.Close();
    const QString own = IsNewRecord() ? QString() : CurrentKey();
    if (!own.isEmpty() && ownDepositUse(own, number) != 0)
        return QString();
    // The note that gave it back, the latest where several did.
    QString note;
    if (rs.Open(QStringLiteral("SELECT MAX(i.CreditNoteNo) FROM ZQInvCreditNote i JOIN ZQCreditNote c ON c.DocNo = i.CreditNoteNo"
                               " WHERE i.InvoiceNo = ? AND c.IsCNDeposit = 1 AND c.DocNo <> ?"),
                {number, own})
        && !rs.IsEOF())
        note = rs.GetFieldValue(1).trimmed();
    return ZQRes(QStringLiteral("NOTE_DEPOSIT_GIVEN_BACK_BEFORE")).arg(number, note.isEmpty() ? QStringLiteral("-") : note);
}

bool ZQNoteForm::depositsFitTaxInvoice()
{
    if (!CreditsDeposits())
        return true;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        const QString why = depositTaxInvoiceRefusal(no);
        if (!why.isEmpty()) {
            m_invoices->Select(InvNo, r);
            return ZQFormFields::Refuse(this, *this, why, IDC_TAXNO);
        }
    }
    return true;
}

bool ZQNoteForm::depositsGivenBackAnswered()
{
    // A deposit whose cheque never brought its money (a customer's returned
    // or cancelled, the company's to a supplier cancelled) stays usable, but
    // giving it back asks first. A deposit the stored note already gave back
    // was asked about then.
    if (!CreditsDeposits())
        return true;
    const bool customer = m_kind.side->customer;
    const ZQOnHandSide side{QLatin1String(m_kind.side->depositHeader), QLatin1String(m_kind.side->partyColumn), !customer, 0, customer};
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String(".") || (!IsNewRecord() && ownDepositUse(CurrentKey(), no) != 0))
            continue;
        if (!ZQPayBackAnswered(this, DataSource(), side, no)) {
            m_invoices->Select(InvNo, r);
            return false;
        }
    }
    return true;
}

bool ZQNoteForm::depositsCarryNoGoods()
{
    // Goods are no deposit, and the posting format of a deposit note has no
    // account for them: they would go on the deposit account beside the
    // deposits given back, come into (or leave) the stock, and credit the
    // party with what no deposit gave. They go on a note of their invoice.
    // A note an earlier version saved so is told what else it may do.
    const int row = depositGoodsRow();
    if (row < 0)
        return true;
    return RefuseAtCell(*m_goods, ColItem, row,
                        ZQRes(IsNewRecord() ? QStringLiteral("NOTE_DEPOSIT_NO_GOODS") : QStringLiteral("NOTE_DEPOSIT_GOODS_SAVED")));
}

int ZQNoteForm::depositGoodsRow() const
{
    if (!CreditsDeposits())
        return -1;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
            return row;
    return -1;
}

void ZQNoteForm::tellDepositGoodsSaved()
{
    // An earlier version let a note giving deposits back be saved with goods
    // lines; such a note is not saved again as it stands: the clerk is told
    // the moment it opens, and that it may be cancelled or deleted. No
    // upgrade mends such a note: whether its goods came back at all, and on
    // which invoice they are to be credited, is for the clerk to say.
    if (depositGoodsRow() >= 0)
        SetStatusBarText(ZQRes(QStringLiteral("NOTE_DEPOSIT_GOODS_SAVED")));
}

void ZQNoteForm::loadBillBalances(const QString& noteNo)
{
    const int digits = ZQApp().AmountPoint;
    const ZQNoteSide& side = *m_kind.side;
    const QString party = GetDlgItemText(IDC_ARCODE).trimmed();
    const bool deposits = CreditsDeposits();
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        CQRowset rs(DataSource());
        double left = 0;
        if (deposits) {
            left = depositLineBalance(noteNo, no, r);
        } else if (rs.Open(QStringLiteral("SELECT BillType, NetDebtAmount, BillBalance FROM %1 WHERE DocNo = ? AND %2 = ?")
                               .arg(QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn)),
                           {no, party})
                   && !rs.IsEOF()) {
            const int billType = rs.GetFieldValueInt(1);
            left = rs.GetFieldValueDouble(billType == 0 || billType == 2 ? 2 : 3);
        }
        m_invoices->SetShadowData(MoneyType(ZQRound(left, digits), digits), IvBalance, r);
    }
}

int ZQNoteForm::PickDeposits()
{
    const QString party = GetDlgItemText(IDC_ARCODE).trimmed();
    if (party.isEmpty()) {
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return 0;
    }
    const ZQNoteSide& side = *m_kind.side;
    const QString table = QLatin1String(side.depositHeader);
    // The party's open deposits of the note's tax type, not given back, not on the grid yet.
    QString filter = QStringLiteral("%1.%2 = %3 AND COALESCE(%1.IsCancel, 0) = 0 AND %1.BillBalance > 0 AND %1.TaxType = %4")
                         .arg(table, QLatin1String(side.partyColumn), ZQQuote(party))
                         .arg(TaxType());
    if (marksDepositsGivenBack())
        filter += QStringLiteral(" AND COALESCE(%1.IsReturnMoney, 0) = 0").arg(table);
    // A note with a tax invoice gives back only deposits kept with one, and one
    // without only those without; the status line names those left out and why.
    const bool taxed = !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty();
    QStringList left;
    CQRowset other(DataSource());
    if (other.Open(QStringLiteral("SELECT %1.DocNo FROM %1 WHERE %2%3 ORDER BY %1.DocNo").arg(table, filter, taxInvoiceFilter(table, !taxed))))
        for (; !other.IsEOF(); other.FetchRow())
            left << other.GetFieldValue(1).trimmed();
    other.Close();
    SetStatusBarText(left.isEmpty() ? QString() : depositTaxInvoiceText(!taxed, left.join(QStringLiteral(", "))));
    filter += taxInvoiceFilter(table, taxed);
    const int added = pickInto(table, filter, side.customer ? QStringLiteral("ARDepositConfig") : QStringLiteral("APDepositConfig"),
                               [&](const QString& no, int row) { return FillDepositLine(party, no, row); });
    SumInvoiceLines();
    return added;
}

void ZQNoteForm::depositUsesForSave()
{
    if (!m_kind.credit || !m_kind.side->depositHeader)
        return;
    ZQDepositList& list = DepositList;
    list.clear();
    // The stored uses go; the lines on screen are written anew.
    if (!IsNewRecord()) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT RowOrder FROM %1 WHERE DocNo = ?").arg(depositUseTable()), {CurrentKey()}))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                _DEPOSIT_LIST gone;
                gone.RowOrder = rs.GetFieldValueInt(1);
                list << gone;
            }
    }
    if (!CreditsDeposits())
        return;
    const int digits = ZQApp().AmountPoint;
    const bool taxed = !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty();
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        auto sh = [&](int s) { return MoneyValue(m_invoices->GetShadowData(s, r), s == IvExchange || s == IvNewExchange ? 9 : digits); };
        const double amount = invCell(InvDiff, r);
        const auto vat = DepositVat(m_invoices->GetShadowData(IvDepositVat, r).toInt());
        // The amount without its VAT when the note carries a tax invoice and the deposit charged VAT.
        const bool vatBack = taxed && TaxRate > 0 && vat != DepositNoVat;
        const double net = vatBack ? ZQRound(amount - amount * TaxRate / (TaxRate + 100), digits) : amount;
        // The use lowers the deposit's balance, kept before VAT for VAT added on top.
        const double used = vatBack && vat == DepositVatOnTop ? net : amount;
        list << _DEPOSIT_LIST(no, QString(), sh(IvBalance), used, TaxType(), net, sh(IvNewExchange), sh(IvExchange), sh(IvHome1),
                              sh(IvHome2), sh(IvProfit), -1, QString());
    }
}

bool ZQNoteForm::reopenStoredDeposits(ZQDocRoad& road)
{
    if (road.IsNew() || !m_kind.side->depositHeader || !marksDepositsGivenBack())
        return true;
    return road.DataSource().Execute(QStringLiteral("UPDATE %1 SET IsReturnMoney = 0 WHERE DocNo IN (SELECT DepositNo FROM %2 WHERE DocNo = ?)")
                                         .arg(QLatin1String(m_kind.side->depositHeader), depositUseTable()),
                                     {road.StoredNo()})
           >= 0;
}

bool ZQNoteForm::OnWriteSide(ZQDocRoad& road)
{
    if (!CMyEspeciallyFormView::OnWriteSide(road))
        return false;
    if (!CreditsDeposits() || !marksDepositsGivenBack())
        return true;
    // The deposits this note gives back are marked so.
    CQDataSource& ds = road.DataSource();
    for (const _DEPOSIT_LIST& d : std::as_const(DepositList))
        if (!d.DepositNo.isEmpty()
            && ds.Execute(QStringLiteral("UPDATE %1 SET IsReturnMoney = 1 WHERE DocNo = ?").arg(QLatin1String(m_kind.side->depositHeader)),
                          {d.DepositNo})
                   < 0)
            return false;
    return true;
}

// --- the pickers of the invoice lines ---------------------------------------------------------------

namespace {

// The grid's numbers, quoted, for a "not among them" condition; empty when none.
QString shownNumbers(const CBInputListWnd& grid, int col)
{
    QStringList shown;
    for (int r = 0; r < grid.GetRecordCount(); ++r) {
        const QString no = grid.GetData(col, r).trimmed();
        if (!no.isEmpty())
            shown << ZQQuote(no);
    }
    return shown.join(QLatin1Char(','));
}

} // namespace

int ZQNoteForm::nextInvoiceRow() const
{
    // The grid's last row is an empty one to type into, or the next row to add.
    int row = m_invoices->GetRecordCount();
    if (row > 0 && m_invoices->GetData(InvNo, row - 1).trimmed().isEmpty())
        --row;
    return row;
}

void ZQNoteForm::commitInvoiceRow(int row)
{
    if (row < m_invoices->GetRecordCount())
        return;
    const bool was = m_filling;
    m_filling = true;
    m_invoices->AppendRow();
    m_filling = was;
}

int ZQNoteForm::pickInto(const QString& table, QString filter, const QString& configKey,
                         const std::function<bool(const QString& no, int row)>& fill)
{
    const QString shown = shownNumbers(*m_invoices, InvNo);
    if (!shown.isEmpty())
        filter += QStringLiteral(" AND %1.DocNo NOT IN (%2)").arg(table, shown);
    CMyMultiSelect picker(this);
    picker.SetTable(table, QStringLiteral("DocNo"));
    picker.SetSortBy(table + QStringLiteral(".DocNo"));
    picker.SetExFilter(filter);
    CQRowset chosen(DataSource());
    if (!picker.Browse(chosen, configKey))
        return 0;
    int added = 0;
    for (bool more = chosen.GetRecordCount() > 0; more; more = chosen.FetchRow()) {
        const int row = nextInvoiceRow();
        if (!fill(chosen.GetFieldValue("DocNo").trimmed(), row))
            continue;
        commitInvoiceRow(row);
        ++added;
    }
    m_invoices->Redraw();
    return added;
}

int ZQNoteForm::OnInvoiceLookup(const QPoint& at)
{
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
        refuseKey("PleaseInsertDataInArCode", IDC_ARCODE);
        return 0;
    }
    if (CreditsDeposits())
        return PickDeposits();
    // Money is paid back only of the invoices paid in money.
    if (RefundsMoney())
        return PickInvoices();
    // Customers' credit notes name their invoices, brought-forward balances or other debts.
    if (!m_kind.credit || !m_kind.side->customer)
        return PickInvoices();
    const int chosen = ZQPopupChoice(this, at, {ZQRes(QStringLiteral("INVOICE")), ZQRes(QStringLiteral("INVOICE_YEAR")),
                                                ZQRes(QStringLiteral("OTHER_AR"))});
    switch (chosen) {
    case 0: return PickInvoices();
    case 1: return PickOpenDebts(1);
    case 2: return PickOpenDebts(2);
    default: return 0;
    }
}

int ZQNoteForm::PickInvoices(int receiptStatus, const QString& configKey)
{
    const ZQNoteSide& side = *m_kind.side;
    const QString party = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString table = QLatin1String(side.invoiceHeader);
    const bool empty = nextInvoiceRow() == 0;
    // The party's open invoices of the note's tax type, with a tax invoice when the note has one.
    // A note paid back in money takes the invoices paid in money (cash sales) instead.
    const QString open = RefundsMoney() ? QStringLiteral("%1.BillType IN (0, 2)").arg(table)
                                        : QStringLiteral("COALESCE(%1.%2, 0) = 0 AND %1.BillBalance > 0").arg(table, QLatin1String(side.usedColumn));
    QString filter = QStringLiteral("%1.%2 = %3 AND COALESCE(%1.IsCancel, 0) = 0 AND %4 AND %1.TaxType = %5 AND %6")
                         .arg(table, QLatin1String(side.partyColumn), ZQQuote(party), QLatin1String(side.invoiceFilter))
                         .arg(TaxType())
                         .arg(open);
    if (!side.customer) {
        // A supplier's invoices not wholly sent back, of the receipt status asked.
        filter += QStringLiteral(" AND COALESCE(%1.IsCreditNote, 0) = 0").arg(table);
        if (receiptStatus >= 0)
            filter += QStringLiteral(" AND COALESCE(%1.GRIRBillStatus, 0) = %2").arg(table).arg(receiptStatus);
    }
    filter += taxInvoiceFilter(table, !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty());
    const QString config = !configKey.isEmpty() ? configKey
                           : side.customer      ? QStringLiteral("BillingTransConfig")
                                                : QStringLiteral("InvoiceReceiveConfig");
    bool first = empty;
    const int added = pickInto(table, filter, config, [&](const QString& no, int row) {
        if (!FillInvoiceLine(party, no, row, true))
            return false;
        if (first)
            TakeInvoiceTerms(no);
        first = false;
        return true;
    });
    SpreadGoodsToInvoices();
    return added;
}

void ZQNoteForm::TakeInvoiceTerms(const QString& invoice)
{
    const ZQNoteSide& side = *m_kind.side;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT CurrencyCode, ExchangeRate, TaxRate FROM %1 WHERE DocNo = ? AND %2 = ?")
                     .arg(QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn)),
                 {invoice, GetDlgItemText(IDC_ARCODE).trimmed()})
        || rs.IsEOF())
        return;
    CurrencyCode = rs.GetFieldValue(1).trimmed();
    const double rate = rs.GetFieldValueDouble(2, 9);
    ExchangeRate = rate > 0 ? rate : 1.0;
    if (TaxType() != 2)
        TaxRate = CustomerTaxRate = rs.GetFieldValueDouble(3, ZQApp().AmountPoint);
    // The goods already typed follow the invoice's rates.
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
            CalcLineAmount(row);
    showTotals();
}

bool ZQNoteForm::NamesOnlyInvoice(const QString& no, int goodsRow, int invoiceRow) const
{
    auto same = [&no](const QString& other) { return other.isEmpty() || other == QLatin1String(".") || other == no; };
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (r != goodsRow && !same(m_goods->GetShadowData(ShRefDocNo, r).trimmed()))
            return false;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r)
        if (r != invoiceRow && !same(m_invoices->GetData(InvNo, r).trimmed()))
            return false;
    return true;
}

void ZQNoteForm::TakeForeignInvoiceTerms(const QString& invoice)
{
    if (!CurrencyCode.isEmpty())
        return;
    const ZQNoteSide& side = *m_kind.side;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT COALESCE(CurrencyCode, '') FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.invoiceHeader)), {invoice})
        || rs.IsEOF())
        return;
    const QString money = rs.GetFieldValue(1).trimmed();
    if (!money.isEmpty() && money.compare(ZQApp().HomeCurrency.trimmed(), Qt::CaseInsensitive) != 0)
        TakeInvoiceTerms(invoice);
}

int ZQNoteForm::PickOpenDebts(int billType)
{
    const int digits = ZQApp().AmountPoint;
    const ZQNoteSide& side = *m_kind.side;
    const QString party = GetDlgItemText(IDC_ARCODE).trimmed();
    if (!side.broughtForward || !side.otherDebts)
        return 0;
    if (TaxType() == 0 && m_invoices->GetRecordCount() == 0) {
        // Brought-forward balances and other debts carry their VAT in them.
        if (billType == 1) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOTE_SELECT_INCLUSIVE_TAX")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(IDC_TAXTYPE);
        }
        return 0;
    }
    const QString table = QLatin1String(billType == 1 ? side.broughtForward : side.otherDebts);
    const QString partyColumn = QLatin1String(side.partyColumn);
    QString filter = QStringLiteral("%1.%2 = %3 AND %1.BillBalance > 0 AND COALESCE(%1.%4, 0) = 0")
                         .arg(table, partyColumn, ZQQuote(party), QLatin1String(side.usedColumn));
    const int added = pickInto(table, filter, QLatin1String(billType == 1 ? side.broughtForwardConfig : side.otherDebtsConfig),
                               [&](const QString& no, int row) {
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT DocNo, ExchangeRate, NetDebtAmount, BillBalance FROM %1 WHERE DocNo = ? AND %2 = ?")
                         .arg(table, partyColumn),
                     {no, party})
            || rs.IsEOF())
            return false;
        if (row == 0)
            GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(1);
        const double rate = rs.GetFieldValueDouble(2, 9), net = rs.GetFieldValueDouble(3, digits), balance = rs.GetFieldValueDouble(4, digits);
        const bool was = m_filling;
        m_filling = true;
        m_invoices->SetData(rs.GetFieldValue(1).trimmed(), InvNo, row);
        m_invoices->SetData(QString(), InvDiscount, row);
        m_invoices->SetData(MoneyType(net, digits), InvOld, row);
        m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
        m_invoices->SetData(QString(), InvTrue, row);
        for (int s = IvRowOrder; s <= IvCredited; ++s)
            m_invoices->SetShadowData(QString(), s, row);
        m_invoices->SetShadowData(MoneyType(rate, digits), IvExchange, row);
        m_invoices->SetShadowData(MoneyType(rate > 1 ? ZQRound(net * rate, digits) : net, digits), IvHome1, row);
        m_invoices->SetShadowData(QString::number(billType), IvBillType, row);
        m_invoices->SetShadowData(MoneyType(balance, digits), IvBalance, row);
        m_filling = was;
        return true;
    });
    SumInvoiceLines();
    return added;
}
