// The commands of the statement window that work through a dialog: inserting
// rows and columns, deleting rows, a label cell's text, the sheet's and a
// column's properties, printing.

#include "CFinanceDlgAccountFormula.h"
#include "CFinanceDlgNewSheet.h"
#include "CFinanceDlgSheetDesign.h"
#include "CLIBDlgInsertColumn.h"
#include "CLIBDlgInsertRow.h"
#include "CXpFinanceSheet.h"
#include "CZQSWinApp.h"
#include "ZQSheetEdit.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace {
// The paper codes a sheet file keeps (the printer driver's numbers) and their sizes.
struct Paper {
    uint16_t code;
    QPageSize::PageSizeId size;
};
// Searched in both directions: preparePrinter goes from the sheet's code to the size, printerSetup
// from the chosen size back to the code. A paper not listed leaves the printer's page size alone
// in the first case and the sheet's code unchanged in the second.
const Paper kPapers[] = {{1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3},
                         {9, QPageSize::A4},     {11, QPageSize::A5},   {13, QPageSize::B5}};

// A width text as a number: "," and "%" left out.
int widthNumber(QString w)
{
    w.remove(QLatin1Char(',')).remove(QLatin1Char('%'));
    return int(w.trimmed().toDouble());
}
} // namespace

bool CXpFinanceSheet::insertRows()
{
    CQDataSource* ds = m_engine->m_pDataSource;
    CLIBDlgInsertRow dlg(this);
    // A source that is not connected goes to the dialog as null, and the chart branch below tests
    // that same member before it uses the source.
    dlg.m_DataSource = ds && ds->IsConnect() ? ds : nullptr;
    dlg.m_CurRowText = m_pCurRow ? m_pCurRow->GetTextAt(0) : QString();
    if (dlg.DoModal() != IDOK)
        return false;
    // Before the current row, which is then no longer current, or at the end.
    _ROW_OBJECT* before = dlg.m_InsertAt == 0 ? m_pCurRow : nullptr;
    // Must come after the insertion point is read from m_pCurRow above.
    clearSelection();
    if (dlg.m_RowKind == 1) {
        if (!dlg.m_DataSource)
            return false;
        ZQSheetEdit::InsertChartRows(m_sheet, *dlg.m_DataSource, before, dlg.m_FromAccount.trimmed(), dlg.m_ToAccount.trimmed(),
                                     false, dlg.m_ShowCode != 0);
    } else {
        // The count typed is held between 0 and 1000: 5000 asks for 1000 rows, a negative number
        // for none.
        ZQSheetEdit::InsertEmptyRows(m_sheet, before, std::clamp(dlg.m_RowCount, 0, 1000));
    }
    Paginate();
    return true;
}

bool CXpFinanceSheet::insertColumn()
{
    CLIBDlgInsertColumn dlg(this);
    dlg.m_CurColumn = m_nCurCol;
    const QStringList captions = m_sheet.m_arColCaption;
    // The dialog holds only the address of the list, so the local copy has to stay in scope while
    // the dialog runs.
    dlg.m_ColumnNames = &captions;
    dlg.m_ColumnCodes = m_sheet.m_arColName;
    // A copied column keeps its periods, or moves each one period on or back.
    if (auto* periods = dlg.GetDlgItemT<QComboBox>(CLIBDlgInsertColumn::IdCopyPeriod))
        periods->addItems({ZQRes(QStringLiteral("FS_COPY_SAME_PERIOD")), ZQRes(QStringLiteral("FS_COPY_NEXT_PERIOD")),
                           ZQRes(QStringLiteral("FS_COPY_PREVIOUS_PERIOD"))});
    if (dlg.DoModal() != IDOK)
        return false;
    const QString width = dlg.m_Width.trimmed();
    const QString caption = dlg.m_ColumnName.trimmed(), name = dlg.m_ColumnCode.trimmed();
    // The position is the current column only when the dialog asks for it and a column is
    // selected; otherwise -1, which names no column.
    const int position = dlg.m_InsertAt == 0 && m_nCurCol >= 0 ? m_nCurCol : -1;
    // The new column's width is taken from the first column.
    ZQSheetEdit::AdjustColumnWidth(m_sheet, 0, width, -1);
    // Kind 1 copies the column chosen in the dialog, any other kind adds an empty one. A negative
    // period choice is passed as 0, the first entry of the list filled above.
    const bool ok = dlg.m_ColumnKind == 1
                        ? ZQSheetEdit::InsertCopiedColumn(m_sheet, position, dlg.m_CopyFrom, width, std::max(0, dlg.m_CopyPeriod),
                                                          caption, name)
                        : ZQSheetEdit::InsertEmptyColumn(m_sheet, position, width, caption, name);
    // The width was already taken from column 0 before the insertion was tried, so a refused
    // insertion gives it back with the same call and the opposite sign.
    if (!ok)
        ZQSheetEdit::AdjustColumnWidth(m_sheet, 0, width, +1);
    update();
    return ok;
}

// Deletes from the current row down to the last row number given in the dialog. False means
// nothing was deleted.
bool CXpFinanceSheet::deleteRows()
{
    if (!m_pCurRow || m_sheet.RowCount() == 0)
        return false;
    CFinanceDlgDeleteRow dlg(m_nCurRowPos, this);
    if (dlg.DoModal() != IDOK)
        return false;
    // Rows are numbered from 1 on the page: the current one is m_nCurRowPos + 1.
    const int n = dlg.m_nLastRow - m_nCurRowPos;
    // With the fifth row current, m_nCurRowPos is 4; a last row of 7 gives n = 3, rows 5 to 7. A
    // last row above the current one gives zero or less and deletes nothing.
    if (n <= 0)
        return false;
    const int at = ZQSheetEdit::RowIndex(m_sheet, m_pCurRow);
    // The window keeps plain pointers to rows and cells that the sheet owns (current row, copied
    // row, copied cell), so each row is reported while it still exists, before DeleteRows. The
    // loop stops at the end of the sheet when n reaches beyond it.
    for (int i = at; i < std::min(at + n, m_sheet.RowCount()); ++i)
        forgetRow(m_sheet.RowAt(i));
    ZQSheetEdit::DeleteRows(m_sheet, m_sheet.RowAt(at), n);
    clearSelection();
    Paginate();
    return true;
}

bool CXpFinanceSheet::editLabelCell(_FS_CELL_OBJECT& cell)
{
    CFinanceDlgTextProperty dlg(this);
    dlg.m_strText = cell.m_strText;
    dlg.m_nAlign = cell.m_nAlign;
    dlg.m_nIndent = cell.m_nIndent;
    dlg.m_crText = cell.m_crText;
    dlg.m_crBack = cell.m_crBack;
    // Bold is a yes or no in the dialog but a weight in the cell. Only 700 shows as bold; another
    // weight, such as 500, shows as not bold and becomes 400 on OK.
    dlg.m_bBold = cell.m_nWeight == 700;
    dlg.m_bItalic = cell.m_bItalic;
    dlg.m_bStrikeOut = cell.m_bStrikeOut;
    dlg.m_bUnderline = cell.m_bUnderline;
    dlg.m_bHeader = m_pCurRow && m_pCurRow->m_bHeader;
    dlg.m_bNoPrint = m_pCurRow && m_pCurRow->m_bNoPrint;
    if (dlg.DoModal() != IDOK)
        return false;
    cell.m_strText = dlg.m_strText;
    cell.m_nWeight = dlg.m_bBold ? 700 : 400;
    cell.m_bItalic = dlg.m_bItalic;
    cell.m_bUnderline = dlg.m_bUnderline;
    cell.m_bStrikeOut = dlg.m_bStrikeOut;
    cell.m_nAlign = dlg.m_nAlign;
    cell.m_crText = dlg.m_crText;
    cell.m_crBack = dlg.m_crBack;
    cell.m_nIndent = uint8_t(dlg.m_nIndent);
    // The header and no-print marks belong to the whole row, not to the cell, so they are written
    // to the current row, and only when there is one.
    if (m_pCurRow) {
        m_pCurRow->m_bHeader = dlg.m_bHeader;
        m_pCurRow->m_bNoPrint = dlg.m_bNoPrint;
    }
    update();
    return true;
}

// A date range wins over the period number: the period is shown only while the range is empty.
void CXpFinanceSheet::showPeriodStatus()
{
    setStatus(m_engine->m_strDateRange.isEmpty()
                  ? ZQRes(QStringLiteral("SHEET_CURRENT_PERIOD")).arg(m_engine->m_nComputePeriod)
                  : ZQRes(QStringLiteral("SHEET_CURRENT_DATE")).arg(m_engine->m_strDateRange));
}

bool CXpFinanceSheet::editSheetProperties()
{
    CFinanceDlgSheetProperty dlg(m_sheet.m_arTitle, this);
    dlg.m_nComputePeriod = m_engine->m_nComputePeriod;
    dlg.m_strDateRange = m_engine->m_strDateRange;
    if (dlg.DoModal() != IDOK)
        return false;
    // Only the engine's period and range change here. Recalculate is not called, unlike in
    // printWithDialog.
    m_engine->m_nComputePeriod = dlg.m_nComputePeriod;
    m_engine->m_strDateRange = dlg.m_strDateRange;
    update();
    SetWindowTitleText();
    showPeriodStatus();
    return true;
}

bool CXpFinanceSheet::editColumnProperties()
{
    const int c = m_nCurCol;
    if (c < 0 || c >= m_sheet.ColumnCount())
        return false;
    CFinanceDlgColumnProperty dlg(this);
    int total = 0;
    for (const QString& w : m_sheet.m_arColWidth)
        total += widthNumber(w);
    dlg.m_nTotalWidth = total;
    dlg.m_nAlign = int(m_sheet.m_arColAlign.value(c));
    dlg.m_strName = m_sheet.m_arColName.value(c);
    dlg.m_strCaption = m_sheet.m_arColCaption.value(c);
    dlg.m_strWidth = m_sheet.m_arColWidth.value(c);
    // The dialog asks the opposite of what the sheet keeps: only a stored 1 means printed, and a
    // missing entry reads as 0, not printed.
    dlg.m_bNoPrint = m_sheet.m_arColPrint.value(c) != 1;
    if (dlg.DoModal() != IDOK)
        return false;
    // Both comparisons need the old values, so they stand before the assignments below.
    const bool renamed = dlg.m_strName != m_sheet.m_arColName.value(c);
    const bool realigned = uint32_t(dlg.m_nAlign) != m_sheet.m_arColAlign.value(c);
    m_sheet.m_arColAlign[c] = uint32_t(std::max(0, dlg.m_nAlign));
    m_sheet.m_arColName[c] = dlg.m_strName;
    m_sheet.m_arColCaption[c] = dlg.m_strCaption;
    m_sheet.m_arColWidth[c] = dlg.m_strWidth;
    m_sheet.m_arColPrint[c] = dlg.m_bNoPrint ? 0 : 1;
    // The first column takes what the others leave of the page.
    int others = 0;
    for (int k = 1; k < m_sheet.ColumnCount(); ++k)
        others += widthNumber(m_sheet.m_arColWidth[k]);
    // With widths of 60%, 20% and 20%, changing the second to 30% makes the others 50, and the
    // first becomes "50%". A width typed for the first column itself is replaced here too.
    m_sheet.m_arColWidth[0] = QStringLiteral("%1%").arg(100 - others);
    if (c != 0 && renamed)
        ZQSheetEdit::RenameColumnCells(m_sheet, c);
    // Runs only when the alignment really changed. Otherwise editing just a caption would wipe out
    // alignments set on single cells through editLabelCell.
    if (c != 0 && realigned)
        for (const auto& row : m_sheet.m_lstRows)
            if (_FS_CELL_OBJECT* cell = row->GetCellAt(c))
                cell->m_nAlign = int(m_sheet.m_arColAlign[c]);
    update();
    return true;
}

// The dialog's result picks the way on: 0 stops, 1 opens the preview, anything else goes through
// the printer dialog. The options are stored before that, so they stay even when the printer
// dialog is then cancelled.
bool CXpFinanceSheet::printWithDialog()
{
    CFinanceDlgPrint dlg(this);
    dlg.m_bPrintPageNo = m_bPrintPageNo;
    dlg.m_bPrintBorder = m_bPrintBorder;
    dlg.m_bHideZeroRows = m_bHideZeroRows;
    dlg.m_nComputePeriod = m_engine->m_nComputePeriod;
    dlg.m_strDateRange = m_engine->m_strDateRange;
    if (dlg.DoModal() != IDOK || dlg.m_nResult == 0)
        return false;
    m_bPrintPageNo = dlg.m_bPrintPageNo;
    m_bPrintBorder = dlg.m_bPrintBorder;
    m_bHideZeroRows = dlg.m_bHideZeroRows;
    m_sheet.m_nDisplayMode = 2;
    // Figures of another period or date range are computed again first.
    const bool stale = dlg.m_bOwnDates ? dlg.m_strDateRange != m_engine->m_strDateRange
                                       : dlg.m_nComputePeriod != m_engine->m_nComputePeriod;
    // Only the value in use is compared: the range when the dialog has its own dates, else the
    // period. Both are then handed to the engine before it computes.
    if (stale) {
        m_engine->m_nComputePeriod = dlg.m_nComputePeriod;
        m_engine->m_strDateRange = dlg.m_strDateRange;
        Recalculate();
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (dlg.m_nResult == 1) {
        QPrintPreviewDialog preview(&printer, this);
        // The preview asks for its pages through this signal, possibly more than once, so
        // PrintSheet has to be repeatable. The printer is the local one above, which lives until
        // the modal preview closes.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintSheet(*p); });
        ZQUi().DoModal(&preview);
        return true;
    }
    QPrintDialog pick(&printer, this);
    // The upper limit is at least 1, so the page range stays valid when the print page count is 0.
    pick.setMinMax(1, std::max(1, m_sheet.m_nPrintPageCount));
    if (ZQUi().DoModal(&pick) != IDOK)
        return false;
    return PrintSheet(printer);
}

void CXpFinanceSheet::preparePrinter(QPrinter& printer) const
{
    // The printer is chosen first so that the paper and orientation below are applied to that
    // printer. An empty name leaves the default printer.
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    for (const Paper& p : kPapers)
        if (p.code == m_sheet.m_nPaperSize)
            printer.setPageSize(QPageSize(p.size));
    // Only 2 means landscape; every other stored value prints as portrait.
    printer.setPageOrientation(m_sheet.m_nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool CXpFinanceSheet::printerSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // The page set-up of a printer of the system; without one (printing to
    // a file) the print dialog, whose properties hold the paper and orientation.
    std::unique_ptr<QDialog> dlg;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        dlg = std::make_unique<QPageSetupDialog>(&printer, this);
    else
        dlg = std::make_unique<QPrintDialog>(&printer, this);
    if (ZQUi().DoModal(dlg.get()) != IDOK)
        return false;
    // The printer chosen prints the sheet from now on; the sheet keeps its orientation and paper.
    m_printerName = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    m_sheet.m_nOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    // A paper without a code in the table leaves the sheet's old code in place.
    for (const Paper& p : kPapers)
        if (p.size == layout.pageSize().id())
            m_sheet.m_nPaperSize = p.code;
    // The sheet keeps the printable area, not the whole paper, in tenths of a millimetre. A4 with
    // margins of 10 mm on all sides has 190 by 277 mm, stored as 1900 by 2770.
    const QRectF mm = layout.paintRect(QPageLayout::Millimeter);
    m_sheet.m_sizePaperCx = int(mm.width() * 10);
    m_sheet.m_sizePaperCy = int(mm.height() * 10);
    Paginate();
    updateGeometry();
    update();
    return true;
}

// Starts from a cleared sheet in every mode. Only the wizard and the empty mode add columns here;
// with the other modes the sheet stays without columns and rows.
void CXpFinanceSheet::SetUpSheet(int mode)
{
    NewSheet();
    m_sheet.ClearSheet();
    if (mode == OpenWizard) {
        RunAutoWizard();
    } else if (mode == OpenEmpty) {
        // The three columns share the page as 60, 20 and 20 percent and are named C1, C2 and C3.
        for (int k = 1; k <= 3; ++k)
            ZQSheetEdit::InsertEmptyColumn(m_sheet, -1, k == 1 ? QStringLiteral("60%") : QStringLiteral("20%"),
                                           ZQApp().GetMyRes(QLatin1String(k == 1 ? "COL1" : k == 2 ? "COL2" : "COL3")),
                                           QStringLiteral("C%1").arg(k));
        m_sheet.m_arColAlign[0] = 0;
    }
    Paginate();
    // Comes after Paginate because Save writes the rows per page and the page count, so an earlier
    // snapshot could differ from the sheet on screen. A sheet finished by the wizard is not marked
    // as stored.
    if (mode == OpenEmpty)
        KeepAsStored(); // a new empty sheet holds nothing to keep
    update();
}

bool CXpFinanceSheet::RunAutoWizard()
{
    // The wizard gets pointers to the sheet's own width, caption, alignment and title lists, so it
    // can change the sheet before OK is pressed. That is why cancelling clears the sheet.
    CFinanceWizard wizard(m_engine->m_pDataSource, m_engine->m_nComputePeriod, &m_sheet.m_arColWidth,
                          &m_sheet.m_arColCaption, &m_sheet.m_arColAlign, &m_sheet.m_arTitle, this);
    if (wizard.DoModal() != IDOK) {
        m_sheet.ClearSheet();
        // This calls back into SetUpSheet, but the empty mode never starts the wizard, so the
        // calls end there.
        SetUpSheet(OpenEmpty);
        return false;
    }
    SetWindowTitleText();
    ZQSheetEdit::NameColumnsInOrder(m_sheet);
    m_engine->m_strDateRange = wizard.m_strDateRange;
    m_engine->m_nComputePeriod = wizard.m_nComputePeriod;
    // Without a data source the sheet keeps the wizard's columns and titles but gets no chart
    // rows, and the result is still true.
    if (m_engine->m_pDataSource)
        ZQSheetEdit::InsertChartRows(m_sheet, *m_engine->m_pDataSource, nullptr, wizard.m_strFromCode, wizard.m_strToCode,
                                     wizard.m_bFormula, wizard.m_bCode);
    showPeriodStatus();
    return true;
}

bool CXpFinanceSheet::changeRowAccount()
{
    if (!m_pCurRow || m_nCurCol <= 0)
        return false;
    // The account term of the current cell: from its first "ACC" to the first ")".
    QString from;
    if (const _FS_CELL_OBJECT* c = CurrentCell()) {
        const int acc = int(c->m_strText.indexOf(QLatin1String("ACC")));
        const int close = int(c->m_strText.indexOf(QLatin1Char(')')));
        // For "0+ACC(1100)" acc is 2 and close is 10, so the nine characters "ACC(1100)" are
        // taken. Without such a term the text stays empty and the dialog still opens.
        if (acc >= 0 && close > acc)
            from = c->m_strText.mid(acc, close - acc + 1);
    }
    CFinanceDlgChangeAccountCode dlg(from, m_engine->m_pDataSource, this);
    if (dlg.DoModal() != IDOK)
        return false;
    // The term found above only goes to the dialog. Each formula cell of the row has its own first
    // account term replaced, even where that names another account than the current cell does.
    for (const auto& cell : m_pCurRow->m_lstCells)
        if (_FS_FML_CELL_OBJECT* f = cell->AsFormula())
            f->ReplaceAccountTerm(dlg.m_strTo);
    update();
    return true;
}

bool CXpFinanceSheet::formatColumn()
{
    if (m_nCurCol < 0)
        return false;
    CFinanceDlgCellPrintFormat dlg(this);
    if (dlg.DoModal() != IDOK)
        return false;
    // The format goes to every formula cell of the column; label cells have no such format and are
    // passed over.
    for (const auto& row : m_sheet.m_lstRows)
        if (_FS_CELL_OBJECT* c = row->GetCellAt(m_nCurCol); c && c->AsFormula())
            dlg.WriteTo(*c->AsFormula());
    update();
    return true;
}
