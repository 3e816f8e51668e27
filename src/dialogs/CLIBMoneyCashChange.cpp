/*
 * Shows two amounts given by the caller and closes with IDOK. The widgets are built and filled in
 * OnInitDialog, not in the constructor, so both amounts must be set before it runs; a later change
 * does not reach the labels.
 */
#include "CLIBMoneyCashChange.h"

#include "CZQSMainFrame.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBMoneyCashChange);

CLIBMoneyCashChange::CLIBMoneyCashChange(QWidget* parent) : CMyBaseDialog(2341, parent) {}

CLIBMoneyCashChange::~CLIBMoneyCashChange() = default;

bool CLIBMoneyCashChange::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    QFont big(QStringLiteral("Tahoma"));
    big.setBold(true);
    big.setPixelSize(65);
    layout->addWidget(RegisterControlT(10730, new QLabel(QStringLiteral("RECEIVE_AMOUNT$ยอดรับเงิน:"), this)));
    m_received = RegisterControlT(10731, new QLabel(this));
    layout->addWidget(m_received);
    layout->addWidget(RegisterControlT(10447, new QLabel(QStringLiteral("CHANGE_AMOUNT$ยอดเงินทอน:"), this)));
    m_change = RegisterControlT(10448, new QLabel(this));
    layout->addWidget(m_change);
    auto* ok = new QPushButton(QStringLiteral("F11<OK>"), this);
    // Enter closes the box as well as a click.
    ok->setDefault(true);
    RegisterControl(1, ok);
    layout->addWidget(ok);
    for (QLabel* l : {m_received, m_change}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("color: red; background: white;"));
    }
    setWindowTitle(ZQRes("CHANGE_DLG"));
    // Both figures are shown as given, at the company's amount decimals; the change is not worked
    // out from the amount received.
    m_received->setText(MoneyType(TotalReceived, ZQDlgAmountDecimals()));
    m_change->setText(MoneyType(ChangeAmount, ZQDlgAmountDecimals()));
    connect(ok, &QPushButton::clicked, this, [this]() { EndDialog(IDOK); });
    // The caption's F11 is only text, so the key needs its own shortcut.
    ZQAddDialogKey(this, Qt::Key_F11, [this]() { EndDialog(IDOK); });
    return true;
}
