/*
 * Shows and edits the currency, rate and amounts of a voucher and lists the data of its posting
 * batch below them. The caller fills the members through SetCurrencyData and m_BatchNo before the
 * dialog opens; OnInitDialog copies them into the controls and reads the batch from ZQPostTrans.
 * While the dialog is open the controls hold the current values, with computeForeignAmount keeping
 * the foreign amount in step with the rate. OnOK copies the controls back into the members.
 */
#include "CGLDlgVoucherPostInfo.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The batch fields shown: control, column, caption key.
struct BatchField {
    int id;
    const char* column;
    const char* caption;
};
using D = CGLDlgVoucherPostInfo;
// Drives both the constructor, which makes one row per entry, and OnInitDialog, which fills it
// from the named column. A new batch field needs only an entry here and a control number.
constexpr BatchField kBatchFields[] = {
    {D::IDC_BATCHNO, "BatchNo", "PWD_ITEM"},
    {D::IDC_BATCH_DATE, "BatchDate", "POST_DATE"},
    {D::IDC_BATCH_COUNT, "TransCount", "POST_NUMBER"},
    {D::IDC_BATCH_WORKSTATION, "WorkStation", "COMNO_USERNAME"},
    {D::IDC_BATCH_OWNER, "BatchOwner", "OWNER_POST"},
    {D::IDC_BATCH_APPROVE, "BatchApprove", "POST_APPROVE"},
    {D::IDC_BATCH_CHECK1, "BatchCheck1", "POST_CHECK1"},
    {D::IDC_BATCH_CHECK2, "BatchCheck2", "POST_CHECK2"},
    {D::IDC_BATCH_DESCRIPTION, "MyDescription", "DESCRIPTION"},
};
// Used wherever the rate is read or written, so that a rate does not lose digits between the
// database, the field and the member.
constexpr int kRateDigits = 9;
} // namespace

CGLDlgVoucherPostInfo::CGLDlgVoucherPostInfo(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SETEXDESCRIPTION"));
    auto* lay = new QGridLayout(this);
    const struct {
        int label, id;
        const char* caption;
    } fields[] = {{IDC_CURRENCY_LABEL, IDC_CURRENCY, "CURRENCY_CODE"},
                  {IDC_RATE_LABEL, IDC_RATE, "EXCHANGE_RATE"},
                  {2139, IDC_AMOUNT, "AMOUNT"},
                  {2552, IDC_FAMOUNT, "FAMOUNT"}};
    int row = 0;
    for (const auto& f : fields) {
        lay->addWidget(RegisterControlT(f.label, new QLabel(ZQRes(QString::fromLatin1(f.caption)), this)), row, 0);
        // The currency is the one entry with a list to choose from; the others are plain edit
        // fields.
        QWidget* w = f.id == IDC_CURRENCY ? static_cast<QWidget*>(new QComboBox(this)) : new QLineEdit(this);
        lay->addWidget(RegisterControlT(f.id, w), row++, 1);
    }
    m_currency = GetDlgItemT<QComboBox>(IDC_CURRENCY);
    // The local amount is only shown, as the fixed base of the calculation; the foreign amount
    // stays open to typing.
    EnableControl(IDC_AMOUNT, false);
    for (const BatchField& f : kBatchFields) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(f.caption)), this), row, 0);
        QWidget* value = nullptr;
        if (f.id == IDC_BATCHNO) {
            auto* no = new QLineEdit(this);
            no->setReadOnly(true);
            value = no;
        } else {
            value = new QLabel(this);
        }
        lay->addWidget(RegisterControlT(f.id, value), row++, 1);
    }
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("IDOK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(ok, row, 0);
    lay->addWidget(cancel, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex. Opening
    // the dialog therefore keeps the voucher's own rate instead of replacing it with the one in
    // ZQCurrency.
    connect(m_currency, QOverload<int>::of(&QComboBox::activated), this, [this](int) { onCurrencyChosen(); });
    connect(GetDlgItemT<QLineEdit>(IDC_RATE), &QLineEdit::editingFinished, this, [this] { computeForeignAmount(); });
}

// Only stores the values. It has to run before the dialog is shown, since OnInitDialog is what
// carries them into the controls.
void CGLDlgVoucherPostInfo::SetCurrencyData(const QString& currency, double rate, double amount, double foreignAmount)
{
    m_Currency = currency.trimmed();
    m_Rate = rate;
    m_Amount = amount;
    m_FAmount = foreignAmount;
}

bool CGLDlgVoucherPostInfo::OnInitDialog()
{
    CQDataSource& ds = DataSource();
    const int dec = ZQApp().AmountPoint;
    m_currency->clear();
    // The blank first entry stands for no currency and keeps index 0.
    m_currency->addItem(QString(), QString());
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code, Name FROM ZQCurrency ORDER BY Code")))
            for (; !rs.IsEOF(); rs.FetchRow())
                m_currency->addItem(rs.GetFieldValue(1).trimmed() + QStringLiteral(" ") + rs.GetFieldValue(2).trimmed(),
                                    rs.GetFieldValue(1).trimmed());
    }
    // A voucher may carry a code that is no longer in ZQCurrency. It is added at the end so that
    // OK does not lose it: with three currencies the list holds four entries, the added code makes
    // five, and index 4 is selected.
    const int at = m_currency->findData(m_Currency);
    if (at < 0 && !m_Currency.isEmpty())
        m_currency->addItem(m_Currency, m_Currency);
    m_currency->setCurrentIndex(at < 0 ? (m_Currency.isEmpty() ? 0 : m_currency->count() - 1) : at);
    SetDlgItemText(IDC_RATE, QString::number(m_Rate, 'f', kRateDigits));
    SetDlgItemText(IDC_AMOUNT, MoneyType(m_Amount, dec));
    SetDlgItemText(IDC_FAMOUNT, MoneyType(m_FAmount, dec));
    // Without foreign currencies the currency and its rate are not shown.
    const bool multi = ZQApp().IsMultiCurrency == 1;
    // The fields are hidden but still filled, and OnOK reads them all the same, so a stored
    // currency and rate come through unchanged.
    for (int id : {int(IDC_CURRENCY_LABEL), int(IDC_CURRENCY), int(IDC_RATE_LABEL), int(IDC_RATE)})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(multi);
    // Blank first, so that a voucher without a batch, or whose batch is not found, shows empty
    // fields.
    for (const BatchField& f : kBatchFields)
        SetDlgItemText(f.id, QString());
    const QString batch = m_BatchNo.trimmed();
    // Only a batch with BatchStatus 1 is shown.
    if (!batch.isEmpty() && batch != QLatin1String("GLNULL")) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT * FROM ZQPostTrans WHERE BatchNo = ? AND BatchStatus = 1"), {batch}) && !rs.IsEOF())
            for (const BatchField& f : kBatchFields) {
                const QString v = rs.GetFieldValue(QString::fromLatin1(f.column)).trimmed();
                SetDlgItemText(f.id, f.id == IDC_BATCH_DATE ? XDateToShow(v) : v);
            }
    }
    return true;
}

// Takes the code from the item's data, because the visible text also holds the name, and looks the
// rate up again in ZQCurrency.
void CGLDlgVoucherPostInfo::onCurrencyChosen()
{
    // A currency without a row gives the rate 0, and so the foreign amount 0.
    const QString code = m_currency->currentData().toString();
    CQRowset rs(DataSource());
    double rate = 0;
    if (!code.isEmpty() && rs.Open(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = ?"), {code}) && !rs.IsEOF())
        rate = rs.GetFieldValueDouble(1, kRateDigits);
    SetDlgItemText(IDC_RATE, QString::number(rate, 'f', kRateDigits));
    computeForeignAmount();
}

// The product is rounded to the company's amount decimals: with two decimals, 1000.00 at a rate of
// 0.028571429 gives 28.571429 and shows as 28.57. A foreign amount typed by hand is overwritten.
void CGLDlgVoucherPostInfo::computeForeignAmount()
{
    const int dec = ZQApp().AmountPoint;
    const double amount = MoneyValue(GetDlgItemText(IDC_AMOUNT), dec);
    // The rate as read (nine decimals) is written back.
    const double rate = MoneyValue(GetDlgItemText(IDC_RATE), kRateDigits);
    SetDlgItemText(IDC_RATE, QString::number(rate, 'f', kRateDigits));
    SetDlgItemText(IDC_FAMOUNT, MoneyType(ZQRound(amount * rate, dec), dec));
}

// Reads the foreign amount as it stands in its field, without computing it again, so an amount
// typed after the last change of the rate is kept. Cancel does not come through here and leaves
// the members as they were.
void CGLDlgVoucherPostInfo::OnOK()
{
    const int dec = ZQApp().AmountPoint;
    m_Currency = m_currency->currentData().toString();
    m_Rate = MoneyValue(GetDlgItemText(IDC_RATE), kRateDigits);
    m_Amount = MoneyValue(GetDlgItemText(IDC_AMOUNT), dec);
    m_FAmount = MoneyValue(GetDlgItemText(IDC_FAMOUNT), dec);
    CMyBaseDialog::OnOK();
}
