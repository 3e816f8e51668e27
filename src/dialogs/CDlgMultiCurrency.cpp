/*
 * Works out the exchange gain of one bill row in a modal dialog. ZQEditBillExchange copies the
 * row's texts into the dialog's members, OnInitDialog puts them into the fields, and a changed new
 * rate makes OnNewRateLeft refill the new home amount and the gain. OnOK copies the fields back to
 * the members, from which the row is then updated. The members are the only link between row and
 * dialog, so they must be set before DoModal and read after it.
 */
#include "CDlgMultiCurrency.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CDlgMultiCurrency);

namespace {

// The fields top to bottom: control id, label key, whether the user may type in it.
const struct {
    int id;
    const char* label;
    bool editable;
} kFields[] = {
    {CDlgMultiCurrency::IDC_DOCREF, "DOCUMENT_REFERENCE", false},
    {CDlgMultiCurrency::IDC_PAYAMOUNT, "PAY_AMOUNT", false},
    {CDlgMultiCurrency::IDC_OLDRATE, "OLD_EXCHANGE_RATE", false},
    {CDlgMultiCurrency::IDC_OLDAMOUNT, "PAY_OLD_AMOUNT", false},
    {CDlgMultiCurrency::IDC_CURRENCY, "CURRENCY", false},
    {CDlgMultiCurrency::IDC_NEWRATE, "NEW_EXCHANGE_RATE", true},
    {CDlgMultiCurrency::IDC_NEWAMOUNT, "BATH_AMOUNT_NEW_RATE", true},
    {CDlgMultiCurrency::IDC_PROFIT, "EXCHANGE_PROFIT", true},
};

} // namespace

CDlgMultiCurrency::CDlgMultiCurrency(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("MULTI_CURRENCY_TITLE"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& f : kFields) {
        // The label is registered under the field's id plus 20000 (1298 gives 21298), so that
        // label and field can each be found by their own id.
        grid->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(QLatin1String(f.label)), box)), row, 0);
        auto* e = RegisterControlT(f.id, new CBMergeEdit(box, f.id));
        e->SetReadOnly(!f.editable);
        grid->addWidget(e, row++, 1);
    }
    top->addWidget(box);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_OK, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    // Recalculates only when the focus leaves a rate that was really changed. Passing through the
    // field leaves a new amount or gain typed by hand as it is.
    field(IDC_NEWRATE)->SetNotifyHandler([this](CBMergeEdit* e, int code) {
        if (code == FN_KILLFOCUS && e->IsChanged())
            OnNewRateLeft();
        return false;
    });
}

CBMergeEdit* CDlgMultiCurrency::field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

bool CDlgMultiCurrency::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const int digits = ZQApp().AmountPoint;
    field(IDC_NEWRATE)->InitialNumber(0, 9);
    field(IDC_NEWAMOUNT)->InitialNumber(0, digits);
    field(IDC_PROFIT)->InitialNumber(0, digits);
    // The row holds the currency's code, but the field shows its name. A code that isn't found, or
    // a query that fails, leaves the field blank.
    CQRowset rs(DataSource());
    const QString name = rs.Open(QStringLiteral("SELECT Name FROM ZQCurrency WHERE Code = ?"), {m_Currency.trimmed()}) && !rs.IsEOF()
        ? rs.GetFieldValue(1).trimmed()
        : QString();
    const std::pair<int, QString> texts[] = {{IDC_CURRENCY, name},         {IDC_PAYAMOUNT, m_PayAmount},
                                             {IDC_NEWRATE, m_NewRate},     {IDC_PROFIT, m_Profit},
                                             {IDC_OLDRATE, m_OldRate},     {IDC_DOCREF, m_DocRef},
                                             {IDC_NEWAMOUNT, m_NewAmount}, {IDC_OLDAMOUNT, m_OldAmount}};
    for (const auto& [id, text] : texts) {
        field(id)->SetData(text, 0);
        // Clears the mark after filling, so that the first loss of focus doesn't replace the
        // amounts the caller passed in.
        field(id)->SetChanged(false);
    }
    field(IDC_NEWRATE)->setFocus();
    return true;
}

// Reads the rate with nine decimals and the amounts with the company's amount decimals. With 1000
// settled, an old home amount of 35000 and a new rate of 35.5, the new home amount is 35500; the
// gain is 500 when m_Sign is 1 and -500 when it is 0.
void CDlgMultiCurrency::OnNewRateLeft()
{
    const int digits = ZQApp().AmountPoint;
    const double rate = MoneyValue(field(IDC_NEWRATE)->GetData(), 9);
    const double paid = MoneyValue(field(IDC_PAYAMOUNT)->GetData(), digits);
    // Unrounded until shown: the gain is taken against the home amount the row holds.
    const double home = paid * rate;
    const double old = MoneyValue(field(IDC_OLDAMOUNT)->GetData(), digits);
    field(IDC_NEWAMOUNT)->SetData(MoneyType(home, digits), 0);
    field(IDC_PROFIT)->SetData(MoneyType(m_Sign != 0 ? home - old : old - home, digits), 0);
    // The new rate has now been used; without this, the next loss of focus would calculate again
    // and overwrite later corrections to the two results.
    field(IDC_NEWRATE)->SetChanged(false);
    if (auto* ok = GetDlgItem(IDC_OK))
        ok->setFocus();
}

void CDlgMultiCurrency::OnOK()
{
    // The reference, settled amount and currency are not read back, since the user can't edit them
    // and the caller doesn't need them.
    m_OldRate = field(IDC_OLDRATE)->GetData();
    m_NewRate = field(IDC_NEWRATE)->GetData();
    m_OldAmount = field(IDC_OLDAMOUNT)->GetData();
    m_NewAmount = field(IDC_NEWAMOUNT)->GetData();
    m_Profit = field(IDC_PROFIT)->GetData();
    EndDialog(IDOK);
}

bool ZQEditBillExchange(CBInputListWnd& grid, int row, const ZQBillExchangeColumns& c, int sign, const QString& defaultRate)
{
    CDlgMultiCurrency dlg;
    dlg.m_Sign = sign;
    const QString ref = grid.GetShadowData(c.refNo, row).trimmed();
    dlg.m_DocRef = ref.isEmpty() ? grid.GetData(c.docNo, row).trimmed() : ref;
    dlg.m_PayAmount = grid.GetData(c.pay, row);
    const QString invRate = grid.GetShadowData(c.invRate, row).trimmed();
    // An empty rate and a rate of zero both count as none. Both rates then start at defaultRate,
    // even if the row holds a new rate.
    const bool noRate = invRate.isEmpty() || MoneyValue(invRate, 9) == 0.0;
    dlg.m_OldRate = noRate ? defaultRate : invRate;
    dlg.m_NewRate = noRate ? defaultRate : grid.GetShadowData(c.newRate, row);
    dlg.m_OldAmount = grid.GetShadowData(c.home1, row);
    dlg.m_NewAmount = grid.GetShadowData(c.home2, row);
    dlg.m_Profit = grid.GetShadowData(c.profit, row);
    dlg.m_Currency = grid.GetShadowData(c.currency, row);
    // Any other way out leaves the row untouched.
    if (dlg.DoModal() != IDOK)
        return false;
    // The old rate goes back too, because it may be defaultRate, which the row didn't hold. The
    // old home amount is read but never written.
    grid.SetShadowData(dlg.m_OldRate, c.invRate, row);
    grid.SetShadowData(dlg.m_NewRate, c.newRate, row);
    grid.SetShadowData(dlg.m_NewAmount, c.home2, row);
    grid.SetShadowData(dlg.m_Profit, c.profit, row);
    return true;
}
