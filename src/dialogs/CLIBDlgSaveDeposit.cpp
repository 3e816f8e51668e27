/*
 * Lets the user set a partner's open deposits against a bill and values each use at the deposit's
 * own rate and at the bill's rate. Picked deposits go into the grid, whose shadow columns carry
 * the row order, tax type, deposit rate and home amounts of each line. Every change ends in
 * CalcDepositTotals, which reads the grid through DepositLines(), revalues the lines, writes the
 * figures back and sums them. The caller takes the totals from the members and the lines from
 * DepositLines(). m_Mode 1 works on ZQAPDeposit, other values on ZQARDeposit.
 */
#include "CLIBDlgSaveDeposit.h"

#include "CBInputListWnd.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDepositValuation.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CLIBDlgSaveDeposit);

namespace {
// Exchange rates keep their decimals: read them whole, not at amount decimals.
double rateValue(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t == QLatin1String("-"))
        return 0.0;
    return ZQRound(t.toDouble(), 9);
}
QString rateText(double rate) { return XMoneyFormat(rate, QStringLiteral("-"), QString(), 9); }
} // namespace

CLIBDlgSaveDeposit::CLIBDlgSaveDeposit(QWidget* parent) : CMyBaseDialog(30859, parent) {}

CLIBDlgSaveDeposit::~CLIBDlgSaveDeposit() = default;

QString CLIBDlgSaveDeposit::table() const
{
    // The filters, the count and the tax lookup all take their table from here, so they stay on
    // the same side of the ledger.
    return m_Mode == 1 ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
}

bool CLIBDlgSaveDeposit::OnInitDialog()
{
    m_parts = ZQBuildGridDialog(this, 1287, QStringLiteral("TOTAL_TAX"), [this]() { OnOK(); });
    m_Grid = m_parts.grid;
    m_taxCheck = new QCheckBox(ZQRes(QStringLiteral("DEPOSIT_TAXED_ONLY")), this);
    RegisterControl(1006, m_taxCheck);
    m_parts.top->addWidget(m_taxCheck);
    auto* help = new QPushButton(ZQRes("F1_HELP"), this);
    RegisterControl(1640, help);
    m_parts.bottom->insertWidget(1, help);
    setWindowTitle(ZQRes("SELECT_DEPOSIT_TITLE"));

    const int ad = ZQDlgAmountDecimals();
    m_Grid->InsertColumn(ColDocNo, ZQRes(m_Mode == 0 ? "DOCNO_RECEIVE" : "DOCNO_PAYMENT"), 100, GRID_PICK, QString(),
                         999, 1);
    m_Grid->InsertColumn(ColRemark, ZQRes("REMARK"), 200, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColBalance, ZQRes("BALANCE"), 80, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColAmount, ZQRes(m_Mode == 0 ? "RECEIPTAMOUNT" : "PAY_AMOUNT"), 80, GRID_AMOUNT, QString(),
                         ad, 1);
    m_Grid->InsertColumn(ColNet, ZQRes("NETAMOUNT"), 80, GRID_AMOUNT, QString(), ad, 1);
    if (m_Mode == 0)
        m_Grid->InsertColumn(ColRefNo, ZQRes("SHEETORDER_DOCNO"), 100, GRID_TEXT_LOCKED, QString(), 999, 1);
    if (ZQDlgMultiCurrency())
        m_Grid->InsertColumn(RateColumn(), ZQRes("NEW_EXCHANGE_RATE"), 120, GRID_AMOUNT, QString(), 9, 1);
    const char* shadows[] = {"RowOrder", "DeposTaxType", "DPExchangeRate", "INV_HOMEAMOUNT", "NEW_HOMEAMOUNT",
                             "EXCHANGE_PROFIT"};
    // Shadow columns are addressed by position, so the order of these names must agree with the
    // Shadow... indexes used throughout the class.
    for (int i = 0; i < 6; ++i)
        m_Grid->InsertShadowColumn(i, QString::fromLatin1(shadows[i]));
    m_Grid->SetLineColor(0xEAF1FF);
    if (m_pDepositList)
        for (const _DEPOSIT_LIST& r : *m_pDepositList)
            AddDepositLine(r);
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onNotify(code, col, row); });
    // Shows the totals as the members hold them. The loaded lines are not revalued until something
    // changes or OK is pressed.
    ShowDepositTotal();
    m_taxCheck->setChecked(m_OnlyTaxDeposits == 1);
    m_Grid->Select(0, 0);
    m_Grid->setFocus();
    return true;
}

void CLIBDlgSaveDeposit::AddDepositLine(const _DEPOSIT_LIST& r)
{
    const int ad = ZQDlgAmountDecimals();
    // Writes into the row under construction, just past the last record, and then appends it.
    // Loaded lines and additional picked ones both come in this way, so a new column has to be
    // filled here as well as in ChooseDeposits.
    const int row = m_Grid->GetRecordCount();
    m_Grid->SetData(r.DepositNo, ColDocNo, row);
    m_Grid->SetData(r.MyDescription, ColRemark, row);
    m_Grid->SetData(MoneyType(r.Balance, ad), ColBalance, row);
    m_Grid->SetData(MoneyType(r.Amount, ad), ColAmount, row);
    m_Grid->SetData(MoneyType(r.NetAmount, ad), ColNet, row);
    if (m_Mode == 0)
        m_Grid->SetData(r.RefNo, ColRefNo, row);
    if (ZQDlgMultiCurrency())
        m_Grid->SetData(MoneyType(r.NewExchangeRate, 9), RateColumn(), row);
    m_Grid->SetShadowData(QString::number(r.RowOrder), ShadowRowOrder, row);
    m_Grid->SetShadowData(QString::number(r.DeposTaxType), ShadowTaxType, row);
    m_Grid->SetShadowData(rateText(r.DPExchangeRate), ShadowDPRate, row);
    m_Grid->SetShadowData(MoneyType(r.HomeAmount1, ad), ShadowHome1, row);
    m_Grid->SetShadowData(MoneyType(r.HomeAmount2, ad), ShadowHome2, row);
    m_Grid->SetShadowData(MoneyType(r.ExchangeProfit, ad), ShadowProfit, row);
    m_Grid->AppendRow();
}

void CLIBDlgSaveDeposit::ShowDepositTotal()
{
    const int ad = ZQDlgAmountDecimals();
    // In foreign money the exchange result beside it, as the bill will keep it.
    SetDlgItemText(1238, ZQDlgMultiCurrency()
                             ? ZQRes("SUM_DEPOSIT_EXCHANGE").arg(MoneyType(m_DepositAmount, ad), MoneyType(m_ExchangeProfit, ad))
                             : ZQRes("SUM_DEPOSIT").arg(MoneyType(m_DepositAmount, ad)));
}

void CLIBDlgSaveDeposit::CalcDepositTotals()
{
    const int ad = ZQDlgAmountDecimals();
    // The lines valued as the bill's save values them: each against what its
    // deposit holds now (its balance before it, its part before VAT and, in
    // foreign money, what it takes off the deposit's account at the deposit's
    // own rate), at the bill's rate, the last line at the bill's rate what the
    // rounding of the whole leaves; so that what is shown here is what is kept.
    ZQDepositList lines = DepositLines();
    // The returned flags run parallel to the lines. Only a flagged line has its balance and net
    // replaced below; the others keep what the grid shows.
    const std::vector<bool> held = ZQHoldDepositUses(DataSource(), lines, m_Mode == 1, ad);
    if (ZQDlgMultiCurrency())
        ZQValueDepositUses(lines, m_Mode == 1, m_ExchangeRate, ad, &held);
    // Line r is written back to grid row r. This works because DepositLines() returns one entry
    // for every record, including those without a deposit number.
    for (int r = 0; r < lines.size() && r < m_Grid->GetRecordCount(); ++r) {
        if (lines[r].DepositNo.isEmpty())
            continue;
        if (size_t(r) < held.size() && held[size_t(r)]) {
            m_Grid->SetData(MoneyType(lines[r].Balance, ad), ColBalance, r);
            m_Grid->SetData(MoneyType(lines[r].NetAmount, ad), ColNet, r);
            // In home money there is no second rate, so both home amounts are simply the net.
            if (!ZQDlgMultiCurrency()) {
                m_Grid->SetShadowData(MoneyType(lines[r].NetAmount, ad), ShadowHome1, r);
                m_Grid->SetShadowData(MoneyType(lines[r].NetAmount, ad), ShadowHome2, r);
            }
        }
        // DepositLines() fills the home amounts only with several currencies; without this step
        // their zeros would overwrite the shadows.
        if (!ZQDlgMultiCurrency())
            continue;
        m_Grid->SetShadowData(MoneyType(lines[r].HomeAmount1, ad), ShadowHome1, r);
        m_Grid->SetShadowData(MoneyType(lines[r].HomeAmount2, ad), ShadowHome2, r);
        m_Grid->SetShadowData(MoneyType(lines[r].ExchangeProfit, ad), ShadowProfit, r);
    }
    // The totals are read back from the cells after the rewrite, so they add up the rounded
    // figures the lines hold rather than unrounded ones.
    double amount = 0.0, home = 0.0, profit = 0.0;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        if (m_Grid->GetData(ColDocNo, r).isEmpty())
            continue;
        amount += MoneyValue(m_Grid->GetData(ColAmount, r), ad);
        home += MoneyValue(m_Grid->GetShadowData(ShadowHome1, r), ad);
        profit += MoneyValue(m_Grid->GetShadowData(ShadowProfit, r), ad);
    }
    m_DepositAmount = ZQRound(amount, ad);
    m_DepositHomeAmount = ZQRound(home, ad);
    m_ExchangeProfit = ZQDlgMultiCurrency() ? ZQRound(profit, ad) : 0.0;
    ShowDepositTotal();
}

double CLIBDlgSaveDeposit::NetOfTax(double amount, int taxType, bool hasTaxNo, double taxRate, int digits)
{
    double net = amount;
    // Takes out tax that is contained in the amount: 107 at a rate of 7 gives 107 - 107 * 7 / 107
    // = 100. This applies only to tax type 1 with a tax invoice number; otherwise the amount comes
    // back unchanged and unrounded. The last condition avoids a division by zero at a rate of
    // -100.
    if (taxType == 1 && hasTaxNo && taxRate + 100.0 != 0.0) {
        net = amount - amount * taxRate / (taxRate + 100.0);
        XRound(net, digits);
    }
    return net;
}

QString CLIBDlgSaveDeposit::OpenDepositsFilter() const
{
    const QString t = table();
    QStringList taken;
    // Deposits already in the grid are left out, so the same one cannot be picked for two lines.
    // That includes the deposit on the line being edited.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r)
        if (!m_Grid->GetData(ColDocNo, r).isEmpty())
            taken << ZQQuote(m_Grid->GetData(ColDocNo, r));
    QStringList terms;
    terms << QStringLiteral("%1.%2 = %3").arg(t, m_Mode == 1 ? QStringLiteral("APCode") : QStringLiteral("ARCode"),
                                               ZQQuote(m_PartnerCode));
    terms << QStringLiteral("%1.BillBalance > 0.0").arg(t);
    if (!taken.isEmpty())
        terms << QStringLiteral("%1.DocNo NOT IN (%2)").arg(t, taken.join(QLatin1Char(',')));
    return terms.join(QStringLiteral(" AND "));
}

bool CLIBDlgSaveDeposit::AnyDeposit(const QString& filter) const
{
    CQRowset rs(DataSource());
    // A missing IsCancel value counts as not cancelled. A query that fails gives false, the same
    // answer as no deposits.
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND COALESCE(%1.IsCancel, 0) = 0").arg(table(), filter)) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) > 0;
}

QString CLIBDlgSaveDeposit::DepositFilter() const
{
    const QString t = table();
    // Narrows the open deposits to the bill's terms, so whatever passes this filter also passes
    // OpenDepositsFilter(). ChooseDeposits relies on that to tell "none at all" from "none on
    // these terms".
    QStringList terms{OpenDepositsFilter()};
    terms << QStringLiteral("%1.TaxType = %2").arg(t).arg(m_TaxType);
    // A deposit in the home money, or without its tax invoice, keeps its
    // code or number empty as often as it keeps none.
    if (ZQDlgMultiCurrency()) {
        if (m_CurrencyCode.isEmpty())
            terms << QStringLiteral("COALESCE(%1.CurrencyCode, '') = ''").arg(t);
        else
            terms << QStringLiteral("%1.CurrencyCode = %2").arg(t, ZQQuote(m_CurrencyCode));
    }
    terms << QStringLiteral("COALESCE(%1.TaxNo, '') %2 ''").arg(t, m_OnlyTaxDeposits == 1 ? QStringLiteral("<>") : QStringLiteral("="));
    return terms.join(QStringLiteral(" AND "));
}

void CLIBDlgSaveDeposit::ChooseDeposits(int line)
{
    const int ad = ZQDlgAmountDecimals();
    // The check box is read before the filters are built, since DepositFilter() goes by the member
    // and not by the control.
    m_OnlyTaxDeposits = m_taxCheck->isChecked() ? 1 : 0;
    // The partner's open deposits of another tax type, money or tax-invoice
    // choice than the bill's are not offered; the clerk is told why rather
    // than shown an empty list.
    if (!AnyDeposit(DepositFilter()) && AnyDeposit(OpenDepositsFilter())) {
        AfxMessageBox(ZQRes("DEPOSITS_OF_OTHER_TERMS"));
        return;
    }
    CMyMultiSelect picker(this);
    picker.SetExFilter(DepositFilter());
    CQRowset rs(DataSource());
    if (!picker.Browse(rs, m_Mode == 1 ? QStringLiteral("APDepositConfig") : QStringLiteral("ARDepositConfig")))
        return;
    bool first = true;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString docNo = rs.GetFieldValue("DocNo");
        const QString refNo = rs.GetFieldValue("REFNO");
        // A deposit without its tax invoice may keep an empty number rather than none.
        const bool hasTaxNo = !rs.GetFieldValue("TaxNo").trimmed().isEmpty();
        const double balance = rs.GetFieldValueDouble("BillBalance", ad);
        const int taxType = rs.GetFieldValueInt("TaxType");
        const double taxRate = rs.GetFieldValueDouble("Taxrate", 2);
        const double dpRate = rs.GetFieldValueDouble("ExchangeRate", 9);
        const double net = NetOfTax(balance, taxType, hasTaxNo, taxRate, ad);
        // The deposit's value at its own rate and at the bill's rate. For a net of 100 with rates
        // 30 and 32 these are 3,000 and 3,200, which makes the profit -200 in mode 0 and 200 in
        // the other modes.
        double home1 = net * dpRate, home2 = net * m_ExchangeRate;
        XRound(home1, ad);
        XRound(home2, ad);
        const double profit = m_Mode == 0 ? home1 - home2 : home2 - home1;
        // The first picked deposit goes into the line the picker was opened from, replacing what
        // stood there; the rest are appended. If the line lies outside the grid, all of them are
        // appended.
        if (first && line >= 0 && line <= m_Grid->GetRecordCount()) {
            first = false;
            // Taken before the cells are filled: a line equal to the record count is the row still
            // being built and has to be appended afterwards, while an existing record must not be.
            const bool building = line == m_Grid->GetRecordCount();
            m_Grid->SetData(docNo, ColDocNo, line);
            // An open cell editor has its own text, so it is given the number too.
            if (m_Grid->IsEditing())
                m_Grid->SetControlData(docNo);
            m_Grid->SetData(QString(), ColRemark, line);
            // The whole balance is proposed as the amount to use; the user may lower it
            // afterwards.
            m_Grid->SetData(MoneyType(balance, ad), ColBalance, line);
            m_Grid->SetData(MoneyType(balance, ad), ColAmount, line);
            m_Grid->SetData(MoneyType(net, ad), ColNet, line);
            if (m_Mode == 0)
                m_Grid->SetData(refNo, ColRefNo, line);
            if (ZQDlgMultiCurrency())
                m_Grid->SetData(MoneyType(m_ExchangeRate, 9), RateColumn(), line);
            // Marks the line as new, even where it replaces a stored one.
            m_Grid->SetShadowData(QStringLiteral("-1"), ShadowRowOrder, line);
            m_Grid->SetShadowData(QString::number(taxType), ShadowTaxType, line);
            m_Grid->SetShadowData(rateText(dpRate), ShadowDPRate, line);
            m_Grid->SetShadowData(MoneyType(home1, ad), ShadowHome1, line);
            m_Grid->SetShadowData(MoneyType(home2, ad), ShadowHome2, line);
            m_Grid->SetShadowData(MoneyType(profit, ad), ShadowProfit, line);
            if (building)
                m_Grid->AppendRow();
            // Values the line again from its cells, which also settles the home-money case and
            // rates of zero.
            CalcLineExchange(line);
            continue;
        }
        AddDepositLine(_DEPOSIT_LIST(docNo, QString(), balance, balance, taxType, net, m_ExchangeRate, dpRate, home1,
                                     home2, profit, -1, refNo));
    }
    m_Grid->Redraw();
    CalcDepositTotals();
}

void CLIBDlgSaveDeposit::CalcLineExchange(int line)
{
    const int ad = ZQDlgAmountDecimals();
    const double amount = MoneyValue(m_Grid->GetData(ColNet, line), ad);
    // In home money both values are the net and there is no exchange result.
    if (!ZQDlgMultiCurrency()) {
        m_Grid->SetShadowData(MoneyType(amount, ad), ShadowHome1, line);
        m_Grid->SetShadowData(MoneyType(amount, ad), ShadowHome2, line);
        m_Grid->SetShadowData(MoneyType(0.0, ad), ShadowProfit, line);
        return;
    }
    double newRate = rateValue(m_Grid->GetData(RateColumn(), line));
    double dpRate = rateValue(m_Grid->GetShadowData(ShadowDPRate, line));
    // A missing or non-positive rate counts as 1, so the line keeps its amount instead of being
    // valued at zero.
    if (newRate <= 0.0)
        newRate = 1.0;
    if (dpRate <= 0.0)
        dpRate = 1.0;
    double home1 = amount * dpRate, home2 = amount * newRate;
    XRound(home1, ad);
    XRound(home2, ad);
    const double profit = m_Mode == 0 ? home1 - home2 : home2 - home1;
    m_Grid->SetShadowData(MoneyType(home1, ad), ShadowHome1, line);
    m_Grid->SetShadowData(MoneyType(home2, ad), ShadowHome2, line);
    m_Grid->SetShadowData(MoneyType(profit, ad), ShadowProfit, line);
}

void CLIBDlgSaveDeposit::onNotify(int code, int col, int row)
{
    const int ad = ZQDlgAmountDecimals();
    switch (code) {
    case GN_PICK:
        ChooseDeposits(row);
        break;
    case GN_CELL_CHANGED:
        if (col == ColAmount) {
            const double balance = MoneyValue(m_Grid->GetData(ColBalance, row), ad);
            // More than the deposit's balance cannot be used. Entering 600 against a balance of
            // 500 brings a message, puts 500 back into the cell and marks the edit as not
            // accepted.
            if (MoneyValue(m_Grid->GetData(ColAmount, row), ad) > balance) {
                AfxMessageBox(ZQRes("PAYMANT_MORE_BALANCE"));
                m_Grid->SetData(MoneyType(balance, ad), ColAmount, row);
                m_Grid->SetEditAccepted(false);
            }
        }
        break;
    case GN_CELL_COMMITTED: {
        if (col == ColAmount) {
            // The net leaves out the deposit's own tax, as when it was chosen.
            const double amount = MoneyValue(m_Grid->GetData(ColAmount, row), ad);
            int taxType = m_Grid->GetShadowData(ShadowTaxType, row).toInt();
            bool hasTaxNo = false;
            double taxRate = 0.0;
            // The rate and the tax number are not kept in the grid, so they are read from the
            // deposit again. If it is not found, hasTaxNo stays false and the net equals the
            // amount entered.
            CQRowset rs(DataSource());
            if (rs.Open(QStringLiteral("SELECT TaxType, Taxrate, TaxNo FROM %1 WHERE DocNo = ?").arg(table()),
                        {m_Grid->GetData(ColDocNo, row)}) &&
                !rs.IsEOF()) {
                taxType = rs.GetFieldValueInt("TaxType");
                taxRate = rs.GetFieldValueDouble("Taxrate", 2);
                hasTaxNo = !rs.GetFieldValue("TaxNo").trimmed().isEmpty();
            }
            m_Grid->SetData(MoneyType(NetOfTax(amount, taxType, hasTaxNo, taxRate, ad), ad), ColNet, row);
        }
        // The line comes before the totals: its shadows are refreshed from the new net or rate,
        // and CalcDepositTotals then sums them and may replace them with the bill's own valuation.
        if (col == ColDocNo || col == ColAmount || col == ColNet || col == RateColumn())
            CalcLineExchange(row);
        CalcDepositTotals();
        break;
    }
    case GN_CELL_LEFT:
        // Moving past the last line with no deposit number ends the dialog.
        if (m_Grid->GetRecordCount() > 0 && m_Grid->GetSelectRow() == m_Grid->GetRecordCount() &&
            m_Grid->GetData(ColDocNo, m_Grid->GetRecordCount()).isEmpty() && row < m_Grid->GetRecordCount())
            OnOK();
        break;
    case GN_TOTALS:
        CalcDepositTotals();
        break;
    default:
        break;
    }
}

void CLIBDlgSaveDeposit::OnOK()
{
    m_OnlyTaxDeposits = m_taxCheck && m_taxCheck->isChecked() ? 1 : 0;
    m_Grid->Select(0, 0);
    // Runs before the dialog closes, so the total members and the cells that DepositLines() reads
    // agree when the caller takes them.
    CalcDepositTotals();
    EndDialog(IDOK);
}

ZQDepositList CLIBDlgSaveDeposit::DepositLines() const
{
    ZQDepositList out;
    if (!m_Grid)
        return out;
    const int ad = ZQDlgAmountDecimals();
    const bool multi = ZQDlgMultiCurrency();
    // Rows without a deposit number are kept, unlike in the totals, because CalcDepositTotals
    // matches lines to rows by index; a caller has to expect such entries.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        QString ro = m_Grid->GetShadowData(ShadowRowOrder, r);
        // toInt gives 0 for text with grouping commas, so they are removed first. An empty order
        // becomes -1, the mark of a new line.
        ro.remove(QLatin1Char(','));
        _DEPOSIT_LIST d(m_Grid->GetData(ColDocNo, r), m_Grid->GetData(ColRemark, r),
                        MoneyValue(m_Grid->GetData(ColBalance, r), ad), MoneyValue(m_Grid->GetData(ColAmount, r), ad),
                        m_Grid->GetShadowData(ShadowTaxType, r).toInt(), MoneyValue(m_Grid->GetData(ColNet, r), ad),
                        1.0, 1.0, 0.0, 0.0, 0.0, ro.isEmpty() ? -1 : ro.toInt(), QString());
        // With one currency the rates stay 1 and the home amounts and profit stay 0, whatever the
        // shadow columns hold.
        if (multi) {
            d.NewExchangeRate = rateValue(m_Grid->GetData(RateColumn(), r));
            d.DPExchangeRate = rateValue(m_Grid->GetShadowData(ShadowDPRate, r));
            d.HomeAmount1 = MoneyValue(m_Grid->GetShadowData(ShadowHome1, r), ad);
            d.HomeAmount2 = MoneyValue(m_Grid->GetShadowData(ShadowHome2, r), ad);
            d.ExchangeProfit = MoneyValue(m_Grid->GetShadowData(ShadowProfit, r), ad);
        }
        out.append(d);
    }
    return out;
}
