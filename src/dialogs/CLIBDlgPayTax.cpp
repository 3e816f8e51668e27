#include "CLIBDlgPayTax.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CLIBDlgPayTax);

CLIBDlgPayTax::CLIBDlgPayTax(QWidget* parent) : CMyBaseDialog(169, parent) {}

CLIBDlgPayTax::~CLIBDlgPayTax()
{
    // What the dialog said of its lines is done with it: the form's status
    // line does not keep it.
    if (!m_openNote.isEmpty() && ZQApp().StatusBarText().contains(m_openNote))
        SetStatusBarText(QString());
}

bool CLIBDlgPayTax::OnInitDialog()
{
    m_parts = ZQBuildGridDialog(this, 1180, QStringLiteral("TOTAL_TAX"), [this]() {
        m_Grid->Select(0, 0);
        CalcWTaxTotal();
        EndDialog(IDOK);
    });
    m_Grid = m_parts.grid;
    auto* help = new QPushButton(ZQRes("F1_HELP"), this);
    auto* autoTax = new QPushButton(ZQRes("AUTO_WTAX"), this);
    autoTax->setEnabled(false);
    RegisterControl(1640, help);
    RegisterControl(2039, autoTax);
    m_parts.bottom->insertWidget(1, autoTax);
    m_parts.bottom->insertWidget(1, help);
    SetCaptionText(QStringLiteral("PAY_TAX$บันทึกภาษีหัก ณ ที่จ่าย"));

    const int ad = ZQDlgAmountDecimals();
    const bool editTax = ZQDlgOptions().IsUserEditTax != 0;
    m_Grid->InsertColumn(ColDesc, ZQRes("TYPE_MONEY"), m_Mode == 1 ? 170 : 250, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColBase, ZQRes("TAX_W"), 80, GRID_AMOUNT, QString(), ad, 1);
    m_Grid->InsertColumn(ColRate, ZQRes("GL_TAXRATE"), 50, editTax ? GRID_AMOUNT : GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColTax, ZQRes("SUM_TAX"), 80, editTax ? GRID_AMOUNT : GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColGroup, ZQRes("TAX_GROUP"), 50, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColBookNo, ZQRes("RUNDOCNO"), m_Mode == 1 ? 80 : 0, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColPayDate, ZQRes("PAYDATE"), 90, GRID_DATE, QString(), 999, 1);
    m_Grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    if (m_Mode != 1)
        m_Grid->setColumnHidden(ColBookNo, true);
    m_Grid->SetLineColor(0xEAF1FF);
    // The rate and the tax are the user's to type only with the right to edit
    // tax: a user without it is told why the proposed rate stays, after what
    // the caller has to say of the base.
    // An empty grid shows no base until a line is begun: the status line
    // says what the new line will propose.
    QStringList said;
    if (SourceLines().isEmpty() && ZQRound(m_BaseAmount, ad) > 0)
        said << ZQRes(QStringLiteral("WTAX_NEW_LINE_TAKES_BASE")).arg(MoneyType(m_BaseAmount, ad));
    if (!m_BaseNote.isEmpty())
        said << m_BaseNote;
    if (!editTax)
        said << ZQRes(QStringLiteral("WTAX_RATE_NEEDS_TAX_RIGHT"));
    m_openNote = said.join(QStringLiteral("  "));
    if (!m_openNote.isEmpty())
        SetStatusBarText(m_openNote);
    for (const ZQWTaxLine& r : SourceLines())
        AddWTaxLine(r);
    m_newLines.Reset(m_Grid->GetRecordCount());
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onNotify(code, col, row); });
    ShowWTaxTotal();
    CalcWTaxTotal();
    m_Grid->Select(0, 0);
    m_Grid->setFocus();
    return true;
}

QList<ZQWTaxLine> CLIBDlgPayTax::SourceLines() const
{
    QList<ZQWTaxLine> out;
    if (m_pWTaxList)
        for (const _WTAX_LIST& r : *m_pWTaxList)
            out.append(r);
    return out;
}

void CLIBDlgPayTax::StoreTotals(double tax, double) { m_WTaxAmount = tax; }

void CLIBDlgPayTax::AddWTaxLine(const ZQWTaxLine& r)
{
    const int ad = ZQDlgAmountDecimals();
    const int row = m_Grid->GetRecordCount();
    m_Grid->SetData(r.ShortDesc, ColDesc, row);
    m_Grid->SetData(MoneyType(r.BaseOfTax, ad), ColBase, row);
    m_Grid->SetData(MoneyType(r.WTaxRate, 2), ColRate, row);
    m_Grid->SetData(MoneyType(r.WTaxAmount, ad), ColTax, row);
    m_Grid->SetData(r.TaxGroup, ColGroup, row);
    m_Grid->SetData(r.BookNo, ColBookNo, row);
    m_Grid->SetData(r.Paydate, ColPayDate, row);
    m_Grid->SetShadowData(QString::number(r.RowOrder), 0, row);
    m_Grid->AppendRow();
}

void CLIBDlgPayTax::CalcWTaxTotal()
{
    const int ad = ZQDlgAmountDecimals();
    double tax = 0.0, base = 0.0;
    bool unnamed = false;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        if (m_Grid->GetData(ColDesc, r).isEmpty()) {
            // A line without its kind of income counts as removed; one that
            // shows a tax is told, or the clerk sees it and the total omits it.
            unnamed = unnamed || MoneyValue(m_Grid->GetData(ColTax, r), ad) != 0.0;
            continue;
        }
        tax += MoneyValue(m_Grid->GetData(ColTax, r), ad);
        base += MoneyValue(m_Grid->GetData(ColBase, r), ad);
    }
    StoreTotals(ZQRound(tax, ad), ZQRound(base, ad));
    ShowWTaxTotal();
    if (unnamed)
        SetStatusBarText(ZQRes(QStringLiteral("WTAX_LINE_WITHOUT_INCOME_TYPE")));
    else if (m_toldUnnamed)
        SetStatusBarText(m_openNote);
    m_toldUnnamed = unnamed;
}

void CLIBDlgPayTax::ShowWTaxTotal()
{
    SetDlgItemText(1238, ZQRes("SUM_OF_TAX").arg(MoneyType(m_WTaxAmount, ZQDlgAmountDecimals())));
}

void CLIBDlgPayTax::onNotify(int code, int col, int row)
{
    for (int added = m_newLines.Next(m_Grid->GetRecordCount()); added >= 0;
         added = m_newLines.Next(m_Grid->GetRecordCount()))
        OnLineAdded(added);
    if (code == GN_CELL_COMMITTED)
        OnCellEdited(col, row);
    else if (code == GN_TOTALS)
        CalcWTaxTotal();
}

void CLIBDlgPayTax::OnLineAdded(int line)
{
    // A new line proposes the base still left at 3 percent; what the user
    // already typed into the line stays.
    const int ad = ZQDlgAmountDecimals();
    if (m_Grid->GetData(ColBase, line).isEmpty()) {
        double sum = 0.0;
        for (int r = 0; r < m_Grid->GetRecordCount(); ++r)
            sum += MoneyValue(m_Grid->GetData(ColBase, r), ad);
        m_Grid->SetData(MoneyType(m_BaseAmount - sum, ad), ColBase, line);
    }
    if (m_Grid->GetData(ColRate, line).isEmpty())
        m_Grid->SetData(MoneyType(3.0, ad), ColRate, line);
    if (m_Grid->GetData(ColTax, line).isEmpty()) {
        double tax = MoneyValue(m_Grid->GetData(ColBase, line), ad) * MoneyValue(m_Grid->GetData(ColRate, line), ad) * 0.01;
        XRound(tax, ad);
        m_Grid->SetData(MoneyType(tax, ad), ColTax, line);
    }
    CalcWTaxTotal();
}

void CLIBDlgPayTax::OnCellEdited(int col, int line)
{
    const int ad = ZQDlgAmountDecimals();
    if (col == ColBase || col == ColRate) {
        double tax = MoneyValue(m_Grid->GetData(ColBase, line), ad) * MoneyValue(m_Grid->GetData(ColRate, line), ad) * 0.01;
        XRound(tax, ad);
        m_Grid->SetData(MoneyType(tax, ad), ColTax, line);
        double sum = 0.0;
        for (int r = 0; r < m_Grid->GetRecordCount(); ++r)
            sum += MoneyValue(m_Grid->GetData(ColBase, r), ad);
        if (ZQRound(sum, ad) > ZQRound(m_BaseAmount, ad))
            AfxMessageBox(ZQRes("VAT_BASE_MORE") + QLatin1Char(' ') + MoneyType(m_BaseAmount, ad));
    }
    CalcWTaxTotal();
}

QList<ZQWTaxLine> CLIBDlgPayTax::GridLines() const
{
    QList<ZQWTaxLine> out;
    if (!m_Grid)
        return out;
    const int ad = ZQDlgAmountDecimals();
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const QString ro = m_Grid->GetShadowData(0, r);
        out.append(ZQWTaxLine(m_Grid->GetData(ColDesc, r), MoneyValue(m_Grid->GetData(ColBase, r), ad),
                              MoneyValue(m_Grid->GetData(ColRate, r), ad), MoneyValue(m_Grid->GetData(ColTax, r), ad),
                              m_Grid->GetData(ColGroup, r), ro.isEmpty() ? -1 : ro.toInt(),
                              XDateToStore(m_Grid->GetData(ColPayDate, r)), m_Grid->GetData(ColBookNo, r)));
    }
    return out;
}

ZQWTaxList CLIBDlgPayTax::WTaxLines() const
{
    ZQWTaxList out;
    for (const ZQWTaxLine& l : GridLines()) {
        _WTAX_LIST r;
        static_cast<ZQWTaxLine&>(r) = l;
        out.append(r);
    }
    return out;
}
