/*
 * Edits a list of dated unit costs in a two-column grid. OnInitDialog splits the lines of m_List
 * into rows, and OnOK joins the rows into lines again, so both must agree on the tab as separator.
 * The caller sets the item and the list before running the dialog; Cancel leaves m_List unchanged,
 * as it is rewritten in OnOK alone.
 */
#include "CICDlgStandardCost.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

ZQ_REGISTER_VIEW(CICDlgStandardCost);

CICDlgStandardCost::CICDlgStandardCost(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("80021$ต้นทุนมาตรฐาน"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_ITEM, new QLabel(this)), 0, 0, 1, 3);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1, 0, 1, 3);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("F11_OK$F11=ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("ESC_CANCEL$Esc=ยกเลิก"), this));
    lay->setColumnStretch(0, 1);
    lay->addWidget(ok, 2, 1);
    lay->addWidget(cancel, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // F11 takes the same path as the OK button.
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this, [this] { OnOK(); });
    resize(420, 360);
}

bool CICDlgStandardCost::OnInitDialog()
{
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xFFECEC);
    m_grid->InsertColumn(COL_DATE, ZQRes(QStringLiteral("FROM_DATE1")), 120, 4);
    m_grid->InsertColumn(COL_COST, ZQRes(QStringLiteral("UNITCOST")), 150, 0x100 * ZQApp().PricePoint + 0x11);
    SetDlgItemText(IDC_ITEM, QStringLiteral("%1 %2 [%3]").arg(ZQRes(QStringLiteral("ITEMCODE")), m_ItemCode, m_ItemName));
    m_grid->DeleteContents();
    for (const QString& line : std::as_const(m_List)) {
        const int row = m_grid->AppendRow();
        // Just the first tab separates: in "D<TAB>12.50" the date cell gets D and the cost cell
        // 12.50.
        const int tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab is all unit cost.
        m_grid->SetData(tab < 0 ? QString() : line.left(tab), 0, row);
        m_grid->SetData(tab < 0 ? line : line.mid(tab + 1), 1, row);
    }
    return true;
}

void CICDlgStandardCost::OnOK()
{
    m_grid->Select(0, 0); // takes an edit in progress
    m_List.clear();
    // The tab is written even when both cells are empty, so an empty row becomes a line with a
    // lone tab and splits into two empty cells next time.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        m_List << m_grid->GetData(0, r) + QLatin1Char('\t') + m_grid->GetData(1, r);
    EndDialog(IDOK_CODE);
}

void CICDlgStandardCost::keyPressEvent(QKeyEvent* e)
{
    // PageUp is swallowed here and does not reach the base class.
    if (e->key() == Qt::Key_PageUp)
        return;
    if (e->key() == Qt::Key_PageDown) {
        m_grid->Select(2, 0);
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}
