#include "CICDlgStandardCost.h"

#include "CZQSMainFrame.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgStandardCost);

CICDlgStandardCost::CICDlgStandardCost(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("STANDARDCOST")));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    form->addRow(ZQRes(QStringLiteral("ItemCode")), RegisterControl(2, new QLabel(this)));
    form->addRow(ZQRes(QStringLiteral("ItemName1")), RegisterControl(3, new QLabel(this)));
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->InsertColumn(COL_DATE, ZQRes(QStringLiteral("STARTDATE")), 150, GRID_TEXT);
    m_grid->InsertColumn(COL_COST, ZQRes(QStringLiteral("STANDARDCOST")), 100, GRID_NUMBER, QString(), ZQApp().CostPoint);
    top->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 11, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 12, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CICDlgStandardCost::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    SetDlgItemText(2, m_ItemCode);
    SetDlgItemText(3, m_ItemName);
    m_grid->DeleteContents();
    for (const QString& e : std::as_const(m_List)) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(e.section(QLatin1Char('\t'), 0, 0).trimmed(), COL_DATE, r);
        m_grid->SetData(e.section(QLatin1Char('\t'), 1).trimmed(), COL_COST, r);
        m_grid->AppendRow();
    }
    return true;
}

void CICDlgStandardCost::OnOK()
{
    m_List.clear();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString date = m_grid->GetData(COL_DATE, r).trimmed(), cost = m_grid->GetData(COL_COST, r).trimmed();
        if (!date.isEmpty() && !cost.isEmpty())
            m_List << QStringLiteral("%1\t%2").arg(date, QString::number(MoneyValue(cost, 6), 'g', 15));
    }
    EndDialog(IDOK_CODE);
}
