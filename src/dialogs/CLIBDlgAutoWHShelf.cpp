/*
 * Asks for one warehouse and one shelf, each picked from a combo list read from the company
 * database. The caller's codes in m_WHCode and m_ShelfCode are preselected, and OnOK, reached by
 * the button or F11, writes the picked codes back to the same members before closing. Cancelling
 * leaves them as the caller set them.
 */
#include "CLIBDlgAutoWHShelf.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgAutoWHShelf::CLIBDlgAutoWHShelf(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("AUTO_WH_SHELF_TITLE")));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_WHEdit = RegisterControlT(1012, new CBMergeEdit(this, 1012));
    m_ShelfEdit = RegisterControlT(2040, new CBMergeEdit(this, 2040));
    form->addRow(ZQRes(QStringLiteral("WAREHOUSE_ITEM")), m_WHEdit);
    form->addRow(ZQRes(QStringLiteral("SHELF")), m_ShelfEdit);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1008, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CLIBDlgAutoWHShelf::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CQDataSource& ds = ZQApp().CompanyDataSource();
    m_WHEdit->InitialComboTable(1055, &ds, QStringLiteral("SELECT Code, Name FROM ZQWarehouse ORDER BY Code"),
                                QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
    // The shelf query does not depend on the warehouse, so changing the warehouse does not narrow
    // this list.
    m_ShelfEdit->InitialComboTable(1056, &ds, QStringLiteral("SELECT Code, Name FROM ZQShelf ORDER BY Code"),
                                   QStringLiteral("Shelf Code,Code,70^Shelf Name,Name,150"));
    // Set after both lists have their queries, so that the codes are given to combos already set
    // up.
    m_WHEdit->SetComboData(m_WHCode);
    m_ShelfEdit->SetComboData(m_ShelfCode);
    return true;
}

void CLIBDlgAutoWHShelf::OnOK()
{
    // The codes are taken as they are, with no test for an empty choice.
    m_WHCode = m_WHEdit->GetComboData();
    m_ShelfCode = m_ShelfEdit->GetComboData();
    EndDialog(IDOK);
}

void CLIBDlgAutoWHShelf::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgAutoWHShelf);
