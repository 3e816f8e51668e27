#include "CGLDlgVoucherPostInfo.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The batch fields shown, with their caption keys, from IDC_BATCH on.
struct BatchField {
    const char* column;
    const char* caption;
};
constexpr BatchField kBatchFields[] = {
    {"BatchNo", "POSTNO"},           {"WorkStation", "WORKSTATION"}, {"TransCount", "TRANSCOUNT"},
    {"BatchOwner", "BATCHOWNER"},    {"BatchApprove", "APPROVEBY"},  {"BatchCheck1", "CHECKBY1"},
    {"BatchCheck2", "CHECKBY2"},     {"MyDescription", "DESCRIPTION"},
};
constexpr int kRateDigits = 9;
} // namespace

CGLDlgVoucherPostInfo::CGLDlgVoucherPostInfo(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("F5_EDESCRIPTION"));
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* caption;
    } fields[] = {{IDC_CURRENCY, "CURRENCY_CODE"}, {IDC_RATE, "EXCHANGE_RATE"}, {IDC_AMOUNT, "AMOUNT"}, {IDC_FAMOUNT, "FAMOUNT"}};
    int row = 0;
    for (const auto& f : fields) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(f.caption)), this), row, 0);
        QWidget* w = f.id == IDC_CURRENCY ? static_cast<QWidget*>(new QComboBox(this)) : new QLineEdit(this);
        lay->addWidget(RegisterControlT(f.id, w), row++, 1);
    }
    m_currency = GetDlgItemT<QComboBox>(IDC_CURRENCY);
    int id = IDC_BATCH;
    for (const BatchField& f : kBatchFields) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(f.caption)), this), row, 0);
        auto* value = RegisterControlT(id++, new QLineEdit(this));
        value->setReadOnly(true);
        lay->addWidget(value, row++, 1);
    }
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("IDOK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(ok, row, 0);
    lay->addWidget(cancel, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_currency, QOverload<int>::of(&QComboBox::activated), this, [this](int) { onCurrencyChosen(); });
    connect(GetDlgItemT<QLineEdit>(IDC_RATE), &QLineEdit::editingFinished, this, [this] { computeForeignAmount(); });
}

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
    m_currency->addItem(QString(), QString());
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code, Name FROM ZQCurrency ORDER BY Code")))
            for (; !rs.IsEOF(); rs.FetchRow())
                m_currency->addItem(rs.GetFieldValue(1).trimmed() + QStringLiteral(" ") + rs.GetFieldValue(2).trimmed(),
                                    rs.GetFieldValue(1).trimmed());
    }
    const int at = m_currency->findData(m_Currency);
    if (at < 0 && !m_Currency.isEmpty())
        m_currency->addItem(m_Currency, m_Currency);
    m_currency->setCurrentIndex(at < 0 ? (m_Currency.isEmpty() ? 0 : m_currency->count() - 1) : at);
    SetDlgItemText(IDC_RATE, QString::number(m_Rate, 'f', kRateDigits));
    SetDlgItemText(IDC_AMOUNT, MoneyType(m_Amount, dec));
    SetDlgItemText(IDC_FAMOUNT, MoneyType(m_FAmount, dec));
    const QString batch = m_BatchNo.trimmed();
    if (!batch.isEmpty() && batch != QLatin1String("GLNULL")) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT * FROM ZQPostTrans WHERE BatchNo = ? AND BatchStatus = 1"), {batch}) && !rs.IsEOF()) {
            int id = IDC_BATCH;
            for (const BatchField& f : kBatchFields)
                SetDlgItemText(id++, rs.GetFieldValue(QString::fromLatin1(f.column)).trimmed());
        }
    }
    return true;
}

void CGLDlgVoucherPostInfo::onCurrencyChosen()
{
    const QString code = m_currency->currentData().toString();
    CQRowset rs(DataSource());
    if (!code.isEmpty() && rs.Open(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = ?"), {code}) && !rs.IsEOF())
        SetDlgItemText(IDC_RATE, QString::number(rs.GetFieldValueDouble(1, kRateDigits), 'f', kRateDigits));
    computeForeignAmount();
}

void CGLDlgVoucherPostInfo::computeForeignAmount()
{
    const int dec = ZQApp().AmountPoint;
    const double amount = MoneyValue(GetDlgItemText(IDC_AMOUNT), dec);
    const double rate = MoneyValue(GetDlgItemText(IDC_RATE), kRateDigits);
    SetDlgItemText(IDC_FAMOUNT, MoneyType(ZQRound(amount * rate, dec), dec));
}

void CGLDlgVoucherPostInfo::OnOK()
{
    const int dec = ZQApp().AmountPoint;
    m_Currency = m_currency->currentData().toString();
    m_Rate = MoneyValue(GetDlgItemText(IDC_RATE), kRateDigits);
    m_Amount = MoneyValue(GetDlgItemText(IDC_AMOUNT), dec);
    m_FAmount = MoneyValue(GetDlgItemText(IDC_FAMOUNT), dec);
    CMyBaseDialog::OnOK();
}
