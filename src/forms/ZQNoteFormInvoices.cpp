// The totals of a note and its invoice lines: a goods line's amount, the goods
// amounts carried into the invoices they name, the bill's tax, and what the
// clerk types or picks on an invoice line.

#include "ZQNoteForm.h"

#include "CZQProcess.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQBillDiscountShare.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQSideDeposits.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCursor>

#include <algorithm>

// --- totals ----------------------------------------------------------------------------------------------

void ZQNoteForm::CalcLineAmount(int row)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // In another unit than its invoice line's, at that line's price, the line
    // comes to the invoice line's price of its quantity there, rounded once.
    const std::optional<double> inOtherUnit = otherUnitGross(row);
    const double gross = inOtherUnit ? *inOtherUnit : ZQRound(cell(ColQty, row) * cell(ColPrice, row), digits);
    double amount = gross, discount = 0;
    XDiscount(amount, discount, m_goods->GetData(ColDiscount, row).trimmed(), digits);
    amount = ZQRound(amount, digits);
    // An invoice line given back whole is credited at what it was sold or bought for.
    if (const std::optional<double> whole = wholeInvoiceLineAmount(row)) {
        amount = *whole;
        discount = ZQRound(gross - amount, digits);
    }
    const auto [net, home] = netAndHomeOf(row, amount);
    m_goods->SetData(MoneyType(amount, digits), ColAmount, row);
    m_goods->SetShadowData(MoneyType(discount, digits), ShDiscountAmount, row);
    m_goods->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
    m_goods->SetShadowData(MoneyType(home, digits), ShHomeAmount, row);
}

std::pair<double, double> ZQNoteForm::netAndHomeOf(int row, double amount)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const bool taxIncluded = TaxType() == 1 && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty()
        && m_goods->GetShadowData(ShExceptTax, row).toInt() != 1;
    const double net = taxIncluded && TaxRate > 1 ? ZQRound(amount - amount * TaxRate / (100 + TaxRate), digits) : amount;
    const double home = app.IsMultiCurrency == 1 && ExchangeRate > 0 ? ZQRound(net * ExchangeRate, digits) : net;
    return {net, home};
}

void ZQNoteForm::lineValuesBeforeBillDiscount()
{
    // A stored line keeps its net and home amounts after its share of its
    // bill's discount; shown again, it holds them before it, as when it was
    // typed, so that a save shares the discount once.
    const int digits = ZQApp().AmountPoint;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        if (!bearsBillDiscount(row) || billDiscountOfGoods(lineInvoice(row)).second <= 0)
            continue;
        const auto [net, home] = netAndHomeOf(row, cell(ColAmount, row));
        m_goods->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
        m_goods->SetShadowData(MoneyType(home, digits), ShHomeAmount, row);
    }
}

void ZQNoteForm::SpreadGoodsToInvoices()
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // A note giving deposits back gives back what its deposit lines say:
    // goods typed on it name no deposit, and never take a deposit line to
    // what they come to (the save refuses them).
    if (CreditsDeposits()) {
        SumInvoiceLines();
        return;
    }
    const bool hasGoods = [this] {
        for (int row = 0; row < m_goods->GetRecordCount(); ++row)
            if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
                return true;
        return false;
    }();
    if (hasGoods && m_invoices->GetRecordCount() == 0) {
        m_invoices->AppendRow();
        m_invoices->SetData(QStringLiteral("."), InvNo, 0);
    }
    const bool taxNo = !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty();
    for (int r = 0; r < m_invoices->GetRecordCount() && hasGoods; ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty())
            continue;
        const bool all = no == QLatin1String(".");
        double taxable = 0, exempt = 0, zero = 0, discount = 0;
        QStringList invoices; // of the goods taken, each once
        for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
            if (m_goods->GetData(ColItem, row).trimmed().isEmpty())
                continue;
            if (!all && m_goods->GetData(ColInvoice, row).trimmed() != no)
                continue;
            const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
            const double amount = cell(ColAmount, row);
            if (except == 1 && app.IsExceptTaxApart)
                exempt += amount;
            else if (except == 2)
                zero += amount;
            else
                taxable += amount;
            if (!invoices.contains(lineInvoice(row)))
                invoices << lineInvoice(row);
        }
        // The goods of each invoice bear its bill discount, also on the line
        // of no invoice where a goods line names its invoice only on itself.
        for (const QString& invoice : all ? invoices : QStringList{no})
            discount += billDiscountOfGoods(invoice).second;
        discount = ZQRound(discount, digits);
        const double reduced = taxable - discount;
        const double credited = TaxType() == 0 && taxNo ? ZQRound(reduced + reduced * TaxRate / 100, digits) : ZQRound(reduced, digits);
        double asInvoiced = invCell(InvOld, r);
        // A line of no invoice stands for what the goods come to (a debit note
        // keeps what was typed): what this spread put there before (as much as
        // it credited) follows the goods, whatever order their line was typed
        // in, and so does the correct amount beside it; a larger amount the
        // clerk typed on a new note stays.
        if (all && m_kind.credit) {
            const bool spread = ZQMoneyEqual(asInvoiced, invCell(InvDiff, r), digits);
            if (spread || asInvoiced < credited || !IsNewRecord())
                asInvoiced = credited;
            m_invoices->SetData(MoneyType(asInvoiced, digits), InvOld, r);
        }
        m_invoices->SetData(MoneyType(credited, digits), InvDiff, r);
        // A credit note leaves the invoice at less, a debit note at more.
        const double corrected = credited + exempt + zero;
        m_invoices->SetData(MoneyType(m_kind.credit ? asInvoiced - corrected : asInvoiced + corrected, digits), InvTrue, r);
        m_invoices->SetShadowData(MoneyType(taxable, digits), IvItemAmount, r);
        m_invoices->SetShadowData(MoneyType(discount, digits), IvDiscount, r);
        m_invoices->SetShadowData(MoneyType(zero, digits), IvZeroTax, r);
        m_invoices->SetShadowData(MoneyType(exempt, digits), IvExceptTax, r);
    }
    SumInvoiceLines();
}

QString ZQNoteForm::lineInvoice(int row) const
{
    const QString invoice = m_goods->GetData(ColInvoice, row).trimmed();
    return invoice.isEmpty() ? QStringLiteral(".") : invoice;
}

bool ZQNoteForm::bearsBillDiscount(int row) const
{
    // The goods the bill discount came off: neither zero-rated nor exempt
    // goods the company totals apart.
    if (m_goods->GetData(ColItem, row).trimmed().isEmpty())
        return false;
    const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
    return except != 2 && !(except == 1 && ZQApp().IsExceptTaxApart);
}

std::pair<double, double> ZQNoteForm::billDiscountOfGoods(const QString& invoice)
{
    const int digits = ZQApp().AmountPoint;
    double goods = 0;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (bearsBillDiscount(row) && lineInvoice(row) == invoice)
            goods += cell(ColAmount, row);
    // The bill discount word of the invoice's line of the note's invoices;
    // of an invoice its goods line alone names, the invoice's own.
    const bool named = invoice != QLatin1String(".");
    std::optional<QString> word;
    for (int r = 0; r < m_invoices->GetRecordCount() && !word; ++r)
        if (m_invoices->GetData(InvNo, r).trimmed() == invoice)
            word = m_invoices->GetData(InvDiscount, r).trimmed();
    if (!word && named)
        word = ZQFirstValue(DataSource(), QStringLiteral("SELECT DiscountWord FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_kind.side->invoiceHeader)),
                            {invoice})
                   .trimmed();
    if (!word || word->isEmpty() || *word == QLatin1String("0"))
        return {ZQRound(goods, digits), 0.0};
    return {ZQRound(goods, digits), invoiceDiscountOn(goods, *word, named ? invoice : QString(), digits)};
}

double ZQNoteForm::invoiceDiscountOn(double goods, const QString& word, const QString& invoice, int digits)
{
    // Goods of no invoice take the word as it stands.
    const double bill = invoice.isEmpty() ? 0.0 : ZQBillGoods(DataSource(), m_kind.side->invoiceHeader, invoice);
    return ZQBillDiscountOfPart(goods, bill, word, digits);
}

double ZQNoteForm::lineAfterInvoiceDiscount(int row, double value, int shadow)
{
    // The goods of an invoice its bill discount came off: each line keeps
    // its share of what is left, the last of them what rounding leaves, so
    // that the lines add up to what the note credits (or charges) before VAT
    // and the stock and its voucher see one figure.
    if (!bearsBillDiscount(row))
        return value;
    const int digits = ZQApp().AmountPoint;
    const QString invoice = lineInvoice(row);
    const auto [goods, discount] = billDiscountOfGoods(invoice);
    if (discount <= 0 || goods <= 0)
        return value;
    const double kept = (goods - discount) / goods;
    double all = 0, others = 0;
    int last = -1;
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (bearsBillDiscount(r) && lineInvoice(r) == invoice) {
            const double v = MoneyValue(m_goods->GetShadowData(shadow, r), digits);
            all += v;
            if (last >= 0)
                others += ZQRound(MoneyValue(m_goods->GetShadowData(shadow, last), digits) * kept, digits);
            last = r;
        }
    return row == last ? ZQRound(ZQRound(all * kept, digits) - others, digits) : ZQRound(value * kept, digits);
}

void ZQNoteForm::SumInvoiceLines()
{
    const int digits = ZQApp().AmountPoint;
    SumOldAmount = SumOfTotalTax = SumOfItemAmount = DiscountAmount = SumOfZeroTax = SumOfExceptTax = 0;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        if (m_invoices->GetData(InvNo, r).trimmed().isEmpty())
            continue;
        auto sh = [&](int s) { return MoneyValue(m_invoices->GetShadowData(s, r), digits); };
        SumOldAmount += invCell(InvOld, r);
        SumOfTotalTax += invCell(InvDiff, r);
        SumOfItemAmount += sh(IvItemAmount);
        DiscountAmount += sh(IvDiscount);
        SumOfZeroTax += sh(IvZeroTax);
        SumOfExceptTax += sh(IvExceptTax);
    }
    NetDebtAmount = SumOfTotalTax + SumOfZeroTax + SumOfExceptTax;
    CalcBillTax();
}

void ZQNoteForm::CalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    const bool goods = m_goods->GetRecordCount() > 0 && !(m_kind.credit && box(IDC_DEPOSITNOTE));
    _BILLTAX_DATA t;
    t.Clear();
    t.CalcMode = BILLTAX_FROM_WORD;
    // The credited amount includes its VAT; a zero-rated note has none.
    t.TaxType = TaxType() == 2 ? BILLTAX_NO_VAT : BILLTAX_VAT_INCLUDED;
    t.TaxRate = TaxType() == 2 ? 0.0 : TaxRate;
    t.TaxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    // Deposits that charged no VAT are given back without any.
    const double untaxed = depositsWithoutVat();
    t.ItemAmount = goods ? SumOfTotalTax : NetDebtAmount - SumOfZeroTax - SumOfExceptTax - untaxed;
    BillTaxProcess(&t, digits);
    SumOfBeforeTax = ZQRound(t.BeforeTaxAmount + untaxed, digits);
    SumOfTaxAmount = t.TaxAmount;
    NetDebtAmount = ZQRound(t.TotalAmount + untaxed + SumOfExceptTax + SumOfZeroTax - (m_kind.credit ? 0.0 : SumOfWTax), digits);
    SumTrueAmount = m_kind.credit ? SumOldAmount - NetDebtAmount : SumOldAmount + NetDebtAmount;
    SyncTaxLine();
    showTotals();
}

void ZQNoteForm::SyncTaxLine()
{
    const CZQSWinApp& app = ZQApp();
    // The tax invoice holds the VAT given back and what it was charged on.
    double base = ZQRound(SumOfBeforeTax - depositsWithoutVat(), app.AmountPoint), zero = SumOfZeroTax, tax = SumOfTaxAmount,
           exempt = SumOfExceptTax;
    // A note giving back only deposits that charged no VAT reverses none: it keeps no tax record.
    if (CreditsDeposits() && base == 0 && tax == 0 && zero == 0 && exempt == 0 && TaxList.size() <= 1) {
        TaxList.clear();
        return;
    }
    if (TaxType() == 2) {
        zero += base;
        base = 0;
    }
    if (app.IsMultiCurrency) {
        const double rate = ExchangeRate > 0 ? ExchangeRate : 1.0;
        for (double* v : {&base, &zero, &tax, &exempt})
            *v = ZQRound(*v * rate, app.AmountPoint);
    }
    SetSingleTaxLine(GetDlgItemText(IDC_TAXNO).trimmed(), storedDate(IDC_TAXDATE), TaxRate, base, exempt, tax,
                     ZQRes(m_kind.taxLineText), QString(), zero);
}

// --- invoice lines -----------------------------------------------------------------------------------------

// The zero-rated and exempt parts of an invoice that came to `net` in what a
// note credits of it (`whole`, all parts counted), in the invoice's own
// proportions: a credit never more than the invoice, a debit note's addition
// at whatever share of the invoice it comes to.
// The zero-rated part of an invoice's net as the note splits it. A customer's
// zero-rated invoice (tax type 2) is zero-rated whole: its ZeroTaxAmount is the
// value of its supply, which a deposit used without a tax invoice leaves above
// what is owed, so the note takes its net.
static QString zeroRatedOfNet(const ZQNoteSide& side)
{
    return side.customer ? QStringLiteral("CASE WHEN TaxType = 2 THEN NetDebtAmount ELSE ZeroTaxAmount END AS ZeroTaxAmount")
                         : QStringLiteral("ZeroTaxAmount");
}

static std::pair<double, double> partsOfInvoice(double zero, double exempt, double net, double whole, int digits, bool credit = true)
{
    const double share = net <= 0 || whole <= 0 ? 0.0 : credit ? qMin(1.0, whole / net) : whole / net;
    return {ZQRound(zero * share, digits), ZQRound(exempt * share, digits)};
}

double ZQNoteForm::splitTypedCredit(int row)
{
    const int digits = ZQApp().AmountPoint;
    const QString no = m_invoices->GetData(InvNo, row).trimmed();
    auto asShown = [&] {
        return ZQRound(invCell(InvDiff, row) + MoneyValue(m_invoices->GetShadowData(IvZeroTax, row), digits)
                           + MoneyValue(m_invoices->GetShadowData(IvExceptTax, row), digits),
                       digits);
    };
    const QString kind = m_invoices->GetShadowData(IvBillType, row).trimmed();
    if (no.isEmpty() || no == QLatin1String(".") || CreditsDeposits() || ReceiptInvoice()
        || (kind != QLatin1String("0") && kind != QLatin1String("3")))
        return asShown();
    // Goods lines of the invoice say what each part comes to.
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (!m_goods->GetData(ColItem, r).trimmed().isEmpty() && m_goods->GetData(ColInvoice, r).trimmed() == no)
            return asShown();
    const ZQNoteSide& side = *m_kind.side;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT NetDebtAmount, %3, ExceptTaxAmount FROM %1 WHERE DocNo = ? AND %2 = ?")
                     .arg(QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn), zeroRatedOfNet(side)),
                 {no, GetDlgItemText(IDC_ARCODE).trimmed()})
        || rs.IsEOF())
        return asShown();
    // The amount typed is what the note credits (or adds) on the invoice; the
    // invoice's zero-rated and exempt goods take their share of it, the cell
    // keeps the taxed part with its VAT.
    const double typed = invCell(InvDiff, row);
    const auto [zero, exempt] = partsOfInvoice(rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount")),
                                               rs.GetFieldValueDouble(QStringLiteral("ExceptTaxAmount")),
                                               rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount")), typed, digits, m_kind.credit);
    m_invoices->SetData(MoneyType(ZQRound(typed - zero - exempt, digits), digits), InvDiff, row);
    m_invoices->SetShadowData(MoneyType(zero, digits), IvZeroTax, row);
    m_invoices->SetShadowData(MoneyType(exempt, digits), IvExceptTax, row);
    return typed;
}

void ZQNoteForm::onInvoicesNotify(int code, int col, int row)
{
    if (m_filling)
        return;
    if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        SumInvoiceLines();
        return;
    }
    if (code == GN_PICK && col == InvNo) {
        OnInvoiceLookup(QCursor::pos());
        return;
    }
    if (code == GN_ROW_COMMAND && row >= 0 && row < m_invoices->GetRecordCount()
        && !m_invoices->GetData(InvNo, row).trimmed().isEmpty()) {
        // A bill lowered at another rate shows what the note takes off it at
        // the bill's rate, at its own, and the exchange gain or loss between.
        if (const InvoiceLineHome h = invoiceLineHome(row, invCell(InvDiff, row)); h.atBillRate)
            setInvoiceLineHome(row, h);
        EditInvoiceExchange(row);
        m_invoices->Select(InvDiff, row);
        return;
    }
    if (code != GN_CELL_COMMITTED || row < 0 || row >= m_invoices->GetRecordCount())
        return;
    const int digits = ZQApp().AmountPoint;
    if (col == InvNo) {
        const QString no = m_invoices->GetData(InvNo, row).trimmed().toUpper();
        m_invoices->SetData(no, InvNo, row);
        if (no.isEmpty() || no == QLatin1String(".")) {
            SumInvoiceLines();
            return;
        }
        for (int r = 0; r < m_invoices->GetRecordCount(); ++r)
            if (r != row && m_invoices->GetData(InvNo, r).trimmed() == no) {
                refuseKey("DOCNO_DUPLICATE");
                for (int c = InvNo; c <= InvDiff; ++c)
                    m_invoices->SetData(QString(), c, row);
                return;
            }
        // A deposit kept with its tax invoice goes back on a note with a tax number, one without on a note without.
        // A customer's deposit another note gave back is given back no more; the window names that note.
        QString why = CreditsDeposits() ? depositGivenBackRefusal(no) : QString();
        if (why.isEmpty() && CreditsDeposits())
            why = depositTaxInvoiceRefusal(no);
        if (!why.isEmpty()) {
            m_invoices->SetEditAccepted(false);
            ZQFormFields::Refuse(this, *this, why);
            for (int c = InvNo; c <= InvDiff; ++c)
                m_invoices->SetData(QString(), c, row);
            return;
        }
        if (!FillInvoiceLine(GetDlgItemText(IDC_ARCODE).trimmed(), no, row)) {
            // The number goes too: a row naming no invoice would be saved as a note of nothing.
            m_invoices->SetEditAccepted(false);
            refuseInvoice(no, QString());
            for (int c = InvNo; c <= InvDiff; ++c)
                m_invoices->SetData(QString(), c, row);
            return;
        }
        // The first invoice typed on a note of no money yet gives it the
        // invoice's dollars, as the first goods line's invoice does.
        if (!CreditsDeposits() && NamesOnlyInvoice(no, -1, row))
            TakeForeignInvoiceTerms(no);
        // A deposit given back carries no goods.
        if (CreditsDeposits())
            SumInvoiceLines();
        else
            SpreadGoodsToInvoices();
        return;
    }
    if (col == InvDiff) {
        // A note that lowers the invoice cannot lower it below nothing.
        const double balance = MoneyValue(m_invoices->GetShadowData(IvBalance, row), digits);
        if (m_kind.credit && box(IDC_REDUCETAX) && invCell(InvDiff, row) > balance) {
            ZQFormFields::Refuse(this, *this,
                                 ZQRes("INCORRECT_CREDITNOTE2").arg(MoneyType(invCell(InvDiff, row), digits), MoneyType(balance, digits)));
            m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
        } else if (CreditsDeposits() && invCell(InvDiff, row) > balance) {
            // A deposit cannot give back more than is left of it.
            ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3").arg(ZQRes("QTY"), ZQRes("20204"), MoneyType(balance, digits)));
            m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
        }
        // What the note changes on the invoice: the amount typed, or the taxed
        // part typed with the zero-rated and exempt parts counted apart.
        const double changed = splitTypedCredit(row);
        if (!m_invoices->GetData(InvOld, row).trimmed().isEmpty()) {
            const double left = invCell(InvOld, row) - changed;
            m_invoices->SetData(MoneyType(m_kind.credit ? qMax(0.0, left) : invCell(InvOld, row) + changed, digits), InvTrue, row);
        }
    }
    SumInvoiceLines();
}

void ZQNoteForm::TakeInvoiceTaxType(const QString& invoice)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT TaxType, TaxRate, TaxAmount FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_kind.side->invoiceHeader)),
                 {invoice})
        || rs.IsEOF())
        return;
    const int type = qBound(0, rs.GetFieldValueInt(1), 2);
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(type);
    if (type != 2 && ZQRound(rs.GetFieldValueDouble(2), 2) == 0 && ZQRound(rs.GetFieldValueDouble(3), 2) == 0)
        TaxRate = CustomerTaxRate = 0;
    FollowTaxType();
}

bool ZQNoteForm::FillInvoiceLine(const QString& customer, const QString& number, int row, bool picked)
{
    if (CreditsDeposits())
        return FillDepositLine(customer, number, row);
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    const ZQNoteSide& side = *m_kind.side;
    // A supplier's invoice raised for goods received earlier is a bill of its own kind (3).
    if (!rs.Open(QStringLiteral("SELECT SumOfItemAmount, BillBalance, NetDebtAmount, DiscountWord, BillType, TaxType, ExchangeRate,"
                                " DiscountAmount, SumOfDeposit1, TaxRate, TaxNo, %5, ExceptTaxAmount, %4 AS InvoiceKind FROM %1"
                                " WHERE DocNo = ? AND %2 = ? AND COALESCE(IsCancel, 0) = 0 AND %3")
                     .arg(QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn), QLatin1String(side.invoiceFilter),
                          side.customer ? QStringLiteral("0") : QStringLiteral("CASE WHEN GRIRBillStatus = 2 THEN 3 ELSE 0 END"),
                          zeroRatedOfNet(side)),
                 {number, customer})
        || rs.IsEOF())
        return false;
    auto d = [&](const char* c) { return rs.GetFieldValueDouble(QString::fromLatin1(c)); };
    // The invoice as it was raised is what is owed after its deposits and the
    // deposits themselves: a deposit kept with its tax invoice came off before
    // the invoice's VAT and is raised by the rate again (VAT added, with a tax
    // number); one kept without came off after the VAT, as it stands.
    double deposit = d("SumOfDeposit1");
    if (deposit > 0 && rs.GetFieldValueInt(QStringLiteral("TaxType")) == 0 && !rs.GetFieldValue("TaxNo").trimmed().isEmpty()
        && d("TaxRate") > 0) {
        const double taxed = ZQReadDepositUse(DataSource(), !side.customer, number, 0).taxedNet;
        deposit = ZQRound(deposit + taxed * d("TaxRate") / 100, digits);
    }
    if (row == 0)
        TakeInvoiceTaxType(number);
    QString word = rs.GetFieldValue("DiscountWord");
    if (word == QLatin1String("0"))
        word.clear();
    const int billType = rs.GetFieldValueInt(QStringLiteral("BillType"));
    const double net = d("NetDebtAmount");
    m_invoices->SetData(number, InvNo, row);
    m_invoices->SetData(word, InvDiscount, row);
    // What earlier live notes credited on the invoice already, each part.
    double earlier = 0;
    {
        CQRowset c(DataSource());
        if (m_kind.credit
            && c.Open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(DiffAmount, 0) + COALESCE(ZeroTaxAmount, 0) + COALESCE(ExceptTaxAmount, 0)), 0)"
                                     " FROM %1 WHERE InvoiceNo = ? AND BillType = 0 AND COALESCE(IsCancel, 0) = 0 AND TransState = 0"
                                     " AND %2 <> ?")
                          .arg(QLatin1String(m_kind.invoices), QLatin1String(m_kind.noteColumn)),
                      {number, CurrentKey()})
            && !c.IsEOF())
            earlier = ZQRound(c.GetFieldValueDouble(1), digits);
    }
    // A credit invoice picked from the list offers what is left of it; an
    // invoice named whole, what the earlier notes left of it.
    const bool balanceOffered = picked && billType != 0 && billType != 2;
    const double offered = balanceOffered ? d("BillBalance") : m_kind.credit ? qMax(0.0, ZQRound(net - earlier, digits)) : net;
    // The cell credits the invoice's taxed part with its VAT; its zero-rated
    // and exempt parts are counted apart (as goods lines count them), in the
    // share of the invoice offered, so that the note comes to what is offered.
    const auto [zeroPart, exemptPart] =
        partsOfInvoice(d("ZeroTaxAmount"), d("ExceptTaxAmount"), net, ReceiptInvoice() ? 0.0 : offered, digits);
    if (ReceiptInvoice()) {
        // Where the receipts are kept apart the line starts from the bill as it
        // was raised and stands at what is left of it, until its goods say what
        // the note changes.
        m_invoices->SetData(MoneyType(net + deposit, digits), InvOld, row);
        m_invoices->SetData(QString(), InvDiff, row);
        m_invoices->SetData(MoneyType(billType == 0 || billType == 2 ? net : d("BillBalance"), digits), InvTrue, row);
    } else {
        m_invoices->SetData(MoneyType(offered + deposit, digits), InvOld, row);
        m_invoices->SetData(MoneyType(offered - zeroPart - exemptPart, digits), InvDiff, row);
        // A debit note's bill comes to what it was and what the note adds, goods
        // or none; a credit note's correct amount follows its goods.
        m_invoices->SetData(m_kind.credit ? QString() : MoneyType(offered + deposit + offered, digits), InvTrue, row);
    }
    m_invoices->SetShadowData(QString(), IvRowOrder, row);
    m_invoices->SetShadowData(MoneyType(d("ExchangeRate"), 9), IvExchange, row);
    m_invoices->SetShadowData(MoneyType(net, digits), IvHome1, row);
    m_invoices->SetShadowData(QString::number(rs.GetFieldValueInt(QStringLiteral("InvoiceKind"))), IvBillType, row);
    m_invoices->SetShadowData(MoneyType(d("SumOfItemAmount"), digits), IvItemAmount, row);
    m_invoices->SetShadowData(MoneyType(d("DiscountAmount"), digits), IvDiscount, row);
    m_invoices->SetShadowData(MoneyType(zeroPart, digits), IvZeroTax, row);
    m_invoices->SetShadowData(MoneyType(exemptPart, digits), IvExceptTax, row);
    m_invoices->SetShadowData(MoneyType(billType == 0 || billType == 2 ? net : d("BillBalance"), digits), IvBalance, row);
    if (m_kind.credit)
        m_invoices->SetShadowData(MoneyType(earlier, digits), IvCredited, row);
    return true;
}

bool ZQNoteForm::lowersAtItsOwnRate(int row) const
{
    if (!m_kind.credit || !box(IDC_REDUCETAX) || CreditsDeposits() || ZQApp().IsMultiCurrency != 1 || ExchangeRate <= 0)
        return false;
    const int billType = m_invoices->GetShadowData(IvBillType, row).toInt();
    const double billRate = MoneyValue(m_invoices->GetShadowData(IvExchange, row), 9);
    return billRate > 0 && (billType == 0 || (!m_kind.side->customer && billType == 3));
}

ZQNoteForm::InvoiceLineHome ZQNoteForm::invoiceLineHome(int row, double diff, double before) const
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    InvoiceLineHome h;
    const bool atRate = app.IsMultiCurrency == 1 && ExchangeRate > 0;
    h.noteRate = atRate ? ExchangeRate : 1;
    double home = diff + MoneyValue(m_invoices->GetShadowData(IvZeroTax, row), digits)
        + MoneyValue(m_invoices->GetShadowData(IvExceptTax, row), digits);
    if (atRate)
        home = ZQRound(home * ExchangeRate, digits);
    h.home1 = h.home2 = home;
    const double billRate = MoneyValue(m_invoices->GetShadowData(IvExchange, row), 9);
    if (lowersAtItsOwnRate(row) && std::fabs(billRate - h.noteRate) >= 5e-10) {
        h.atBillRate = true;
        const double part = ZQRound(diff, digits);
        h.home1 = ZQRound(home + CZQProcess::NotePartApart(before < part ? part : before, part, billRate, h.noteRate, digits), digits);
    }
    return h;
}

void ZQNoteForm::setInvoiceLineHome(int row, const InvoiceLineHome& h)
{
    const int digits = ZQApp().AmountPoint;
    // Where the note lowers a bill at another rate the dialog shows the
    // note's rate as the new one; elsewhere the line keeps the rate it had.
    if (h.atBillRate)
        m_invoices->SetShadowData(MoneyType(h.noteRate, 9), IvNewExchange, row);
    m_invoices->SetShadowData(QString::number(h.home1, 'f', 6), IvHome1, row);
    m_invoices->SetShadowData(QString::number(h.home2, 'f', 6), IvHome2, row);
    m_invoices->SetShadowData(h.atBillRate ? MoneyType(ZQRound(h.home1 - h.home2, digits), digits) : QString(), IvProfit, row);
}

// What each bill owed before the note, in its money: its balance recounted
// from every other live document, this note's earlier lines gone. A note at
// the bill's rate takes off the partner what that balance and the balance it
// leaves are apart at the rate, as a part received does
// (CZQProcess::NoteLoweredApart).
bool ZQNoteForm::owedBeforeNote(CQDataSource& ds, QHash<QString, double>& owedBefore)
{
    const ZQNoteSide& side = *m_kind.side;
    const int digits = ZQApp().AmountPoint;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        const int billType = m_invoices->GetShadowData(IvBillType, r).toInt();
        if (no.isEmpty() || no == QLatin1String(".") || (billType != 0 && billType != 3) || owedBefore.contains(no))
            continue;
        if (!side.recountBills(ds, {QStringLiteral("%1\t%2").arg(billType).arg(no)}, digits))
            return false;
        CQRowset b(ds);
        if (!b.Open(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.invoiceHeader)), {no}))
            return false;
        if (!b.IsEOF())
            owedBefore.insert(no, ZQRound(b.GetFieldValueDouble(1), digits));
    }
    return true;
}
