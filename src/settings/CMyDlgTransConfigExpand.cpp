/*
 * Copies m_names into a one-column grid when the dialog opens and rebuilds the list from the grid
 * on OK. Only OnOK writes to m_names, so the list stays as it was after Cancel.
 */
#include "CMyDlgTransConfigExpand.h"

#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBInputListWnd.h"

CMyDlgTransConfigExpand::CMyDlgTransConfigExpand(QWidget* parent) : CMyBaseDialog(3764, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("TRANSCFG_EXPAND_TITLE")));
    auto* top = new QVBoxLayout(this);
    m_grid = new CBInputListWnd(this, 1042);
    RegisterControl(1042, m_grid);
    m_grid->InsertColumn(0, ZQRes(QStringLiteral("TRANSCFG_FROM")), 250, GRID_TEXT);
    m_grid->SetLineColor(0xDFEFFF);
    m_grid->SetDeleteSelectRow(0);
    top->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* ok = RegisterControlT(2014, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(22009, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    top->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CMyDlgTransConfigExpand::OnInitDialog()
{
    // Rows of an earlier showing go first; otherwise reopening the same object would list the
    // names twice.
    m_grid->DeleteContents();
    for (const QString& n : m_names)
        m_grid->SetData(n, 0, m_grid->AppendRow());
    return true;
}

void CMyDlgTransConfigExpand::OnOK()
{
    // Each grid row is taken as it stands and in order; blank or duplicate names are not filtered
    // here.
    m_names.clear();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        m_names << m_grid->GetData(0, r);
    CMyBaseDialog::OnOK();
}
