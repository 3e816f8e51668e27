/*
 * Lays out an inquiry dialog as a grid with a close button and adds rows of text to it. The layout
 * is set on the dialog itself, so call ZQSalesInquiryGrid once, on a dialog that has none yet.
 */
#include "CBILLDlgInquiryGrid.h"

#include "CBInputListWnd.h"
#include "CBaseDialog.h"
#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CBInputListWnd* ZQSalesInquiryGrid(CBaseDialog* dlg, const std::vector<ZQInquiryColumn>& columns)
{
    auto* top = new QVBoxLayout(dlg);
    // Control ids 1 and 2 are taken here for the grid and the close button, so the calling dialog
    // needs other ids for its own controls.
    auto* grid = dlg->RegisterControlT(1, new CBInputListWnd(dlg, 1));
    grid->SetAllowRowDelete(false);
    grid->ModifyStyle(0, GRID_NO_APPEND);
    grid->SetLineColor(0x00E8F3FF); // red 255, green 243, blue 232
    // Column positions follow the vector, and ZQSalesGridRow places its cells by the same
    // positions.
    for (size_t i = 0; i < columns.size(); ++i)
        grid->InsertColumn(int(i), ZQRes(QString::fromLatin1(columns[i].key)), columns[i].width, columns[i].kind);
    top->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* close = dlg->RegisterControlT(2, new QPushButton(ZQRes(QStringLiteral("ESC_CLOSE")), dlg));
    row->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, dlg, [dlg] { dlg->OnCancel(); });
    top->addLayout(row);
    dlg->resize(760, 460);
    return grid;
}

void ZQSalesGridRow(CBInputListWnd* grid, const QStringList& cells)
{
    // The record count is the index just past the last record. The cells are written there first
    // and AppendRow is called after them, so r must be read before the append.
    const int r = grid->GetRecordCount();
    for (int c = 0; c < cells.size(); ++c)
        grid->SetData(cells[c], c, r);
    grid->AppendRow();
}
