/*
 * Draws a financial sheet as a paper page on screen and on a printer, and turns mouse, keyboard
 * and menu input into commands on it. Layout is in tenths of a millimetre; painting scales it to
 * the device and clicks are converted back. A click or arrow key sets the current row and column,
 * and OnCommand then acts on that selection, so selecting comes before commanding. Selection,
 * copied row and copied cell are plain pointers into the sheet's rows and have to be dropped
 * before those rows or cells go. Screen and print share one drawing routine and one set of page
 * figures, which printing borrows and puts back.
 */
#include "CXpFinanceSheet.h"

#include "CBStatusbarProgress.h"
#include "CZQExFontDialog.h"
#include "CZQSWinApp.h"
#include "ZQSheetEdit.h"
#include "ZQSheetExport.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextStream>

namespace {
constexpr int kScreenOffset = 25; // the page's distance from the window's corner, 0.1 mm

// The order here is the order in the menu. IsMenuCommand looks ids up in this list and in the
// caption list, so an entry added here also becomes a known menu command.
const QList<int> kCellMenu = {CXpFinanceSheet::ID_FONT,          CXpFinanceSheet::ID_INSERT_ROW,  CXpFinanceSheet::ID_COPY_ROW,
                              CXpFinanceSheet::ID_PASTE_ROW,     CXpFinanceSheet::ID_DELETE_ROW,  CXpFinanceSheet::ID_CHANGE_ACCOUNT,
                              CXpFinanceSheet::ID_CLEAR_CELL,    CXpFinanceSheet::ID_CUT_CELL,    CXpFinanceSheet::ID_COPY_CELL,
                              CXpFinanceSheet::ID_PASTE_CELL,    CXpFinanceSheet::ID_CELL_PROPERTIES, CXpFinanceSheet::ID_PRINT_SETUP,
                              CXpFinanceSheet::ID_PREVIEW,       CXpFinanceSheet::ID_PRINT,       CXpFinanceSheet::ID_SHEET_PROPERTIES,
                              CXpFinanceSheet::ID_SHOW_NAMES,    CXpFinanceSheet::ID_SHOW_FORMULAS, CXpFinanceSheet::ID_RECALCULATE,
                              CXpFinanceSheet::ID_SHOW_VALUES,   CXpFinanceSheet::ID_EXPORT_EXCEL, CXpFinanceSheet::ID_EXPORT_XML,
                              CXpFinanceSheet::ID_SAVE_AS};
const QList<int> kCaptionMenu = {CXpFinanceSheet::ID_INSERT_COLUMN,  CXpFinanceSheet::ID_DELETE_COLUMN, CXpFinanceSheet::ID_COLUMN_PROPERTIES,
                                 CXpFinanceSheet::ID_COLUMN_FORMULA, CXpFinanceSheet::ID_COLUMN_PERIOD, CXpFinanceSheet::ID_COLUMN_SUM,
                                 CXpFinanceSheet::ID_COLUMN_FORMAT,  CXpFinanceSheet::ID_RENUMBER,      CXpFinanceSheet::ID_CLEAR_COLUMN};
// Commands refused in print-only mode.
const QList<int> kEditing = {30025, 30041, 30027, 20035, 30032, 30031, 30026, 30028, 30024, 30035, 20038, 20054,
                             30040, 30030, 30044, 30042, 30043, 20053, 20039, 30021, 30022};

// The text key of each menu command.
QString menuKey(int id)
{
    static const QHash<int, const char*> keys = {
        {30025, "98001"}, {30041, "98002"}, {30027, "98003"}, {30032, "98004"}, {30031, "98005"}, {30026, "98006"},
        {30028, "98007"}, {30024, "98009"}, {30033, "98010"}, {30034, "98011"}, {30029, "98012"}, {30035, "98013"},
        {30036, "98014"}, {30037, "98015"}, {30039, "98016"}, {30038, "98017"}, {20032, "98018"}, {20034, "98019"},
        {20035, "98020"}, {20038, "98021"}, {20042, "98022"}, {20054, "98023"}, {30040, "99001"}, {30030, "99002"},
        {30044, "99003"}, {30042, "99004"}, {30043, "99005"}, {30021, "99006"}, {30022, "99007"}, {20039, "99008"},
        {20053, "99009"}, {1324, "FS_DISPLAY_DETAIL"}};
    // An id without an entry gives an empty key.
    return QLatin1String(keys.value(id, ""));
}

// A height of 0 means the font's own height. The sign is dropped because a logical font may store
// its height as a negative number, and the result is at least 1 since Qt refuses a pixel size of
// 0. The pixels are sheet units, as the painter is scaled.
QFont sheetFont(const ZQLogFont& lf, int weight, bool italic, bool underline, int height = 0)
{
    QFont f(lf.lfFaceName);
    f.setPixelSize(std::max(1, std::abs(height ? height : lf.lfHeight)));
    f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// The low byte is red and the third byte blue, the reverse of Qt's order: 0x0000FF gives pure red,
// 0xFF0000 pure blue.
QColor colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
} // namespace

CXpFinanceSheet::CXpFinanceSheet(QWidget* parent) : QWidget(parent), m_engine(std::make_unique<ZQSheetEngine>(m_sheet))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The row height comes first because Paginate divides the page by it.
    computeRowHeight();
    Paginate();
}

CXpFinanceSheet::~CXpFinanceSheet() = default;

// The previous engine is destroyed here. Recalculate uses the engine without a check, so a null
// pointer must not be passed.
void CXpFinanceSheet::SetEngine(std::unique_ptr<ZQSheetEngine> engine) { m_engine = std::move(engine); }

// Device pixels for one sheet unit: an inch has 254 tenths of a millimetre, so at 96 dpi a unit is
// 96 / 254, about 0.378 pixel.
double CXpFinanceSheet::scale() const { return logicalDpiX() / 254.0; }

QSize CXpFinanceSheet::sizeHint() const
{
    const double s = scale();
    // The offset is counted on both sides of the paper. A 2100 by 2970 page at 96 dpi gives 2150 *
    // 0.378 and 3020 * 0.378, cut to 812 by 1141 pixels.
    return QSize(int((m_sheet.m_sizePaperCx + 2 * kScreenOffset) * s), int((m_sheet.m_sizePaperCy + 2 * kScreenOffset) * s));
}

bool CXpFinanceSheet::chooseFont()
{
    // The dialog works on the screen's scale, half the sheet's height.
    ZQLogFont& lf = m_sheet.m_logFont;
    QFont shown = sheetFont(lf, lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0, std::max(1, std::abs(lf.lfHeight) / 2));
    shown.setStrikeOut(lf.lfStrikeOut != 0);
    CZQExFontDialog dlg(shown, 257, this);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return false;
    const QFont f = dlg.GetFont();
    lf.lfFaceName = f.family();
    // Doubling undoes the halving made for the dialog: a stored -42 is shown as 21 and comes back
    // as -42. A font sized in points reports a pixel size of -1, so QFontInfo then supplies the
    // real one.
    lf.lfHeight = -2 * std::max(1, f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize());
    lf.lfWeight = f.bold() ? 700 : 400;
    lf.lfItalic = f.italic() ? 1 : 0;
    lf.lfUnderline = f.underline() ? 1 : 0;
    lf.lfStrikeOut = f.strikeOut() ? 1 : 0;
    // A new font changes the row height, and with it the rows that fit on a page, so both are
    // worked out again in this order.
    computeRowHeight();
    Paginate();
    return true;
}

// Writes the first three columns of the rows that are not zero rows, one line each in the form
// 1.a=b=c, and returns the file's path. An earlier list is overwritten; an empty result means the
// file could not be opened.
QString CXpFinanceSheet::WriteTextList()
{
    const QString path = QDir(ZQApp().GetDataFolder()).filePath(QStringLiteral("xxx.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QString();
    QTextStream out(&f);
    int n = 0;
    // The number counts written lines, not sheet rows: if the second of three rows is a zero row,
    // the others are numbered 1 and 2.
    for (const auto& r : m_sheet.m_lstRows)
        if (!r->IsZeroRow())
            out << ++n << '.' << QStringList{r->GetTextAt(0), r->GetTextAt(1), r->GetTextAt(2)}.join(QLatin1Char('=')) << '\n';
    return path;
}

void CXpFinanceSheet::computeRowHeight()
{
    const QFontMetrics fm(sheetFont(m_sheet.m_logFont, m_sheet.m_logFont.lfWeight, false, false));
    m_sheet.m_nRowHeight = fm.height() + 4;
}

int CXpFinanceSheet::firstDataLine() const
{
    return titleLineCount() + (m_sheet.m_arColCaption.isEmpty() ? 0 : 1) + int(m_sheet.m_lstHeadings.size()) + 1;
}

// Derives rows per page and page count from paper, margins and row height. With height 2970,
// margins of 100 and rows of 46, 2770 / 46 gives 60 lines; less 5 leading lines, 55 rows fit. Then
// 110 rows need (110 + 54) / 55 = 2 pages and 111 rows need 3. It has to run again whenever one of
// these inputs changes.
void CXpFinanceSheet::Paginate()
{
    const int rowHeight = std::max(1, m_sheet.m_nRowHeight);
    const int lines = (m_sheet.m_sizePaperCy - m_sheet.m_rcMargin.top - m_sheet.m_rcMargin.bottom) / rowHeight;
    // A page always holds at least one row, and an exact multiple makes no empty page.
    m_sheet.m_nRowsPerPage = std::max(1, lines - firstDataLine());
    // A print row count of -1 means that no filtered print list is in force and the sheet's own
    // rows count.
    const int rows = m_nPrintRowCount != -1 ? m_nPrintRowCount : m_sheet.RowCount();
    m_sheet.m_nPageCount = std::max(1, (rows + m_sheet.m_nRowsPerPage - 1) / m_sheet.m_nRowsPerPage);
    m_sheet.m_nPrintPageCount = m_sheet.m_nPageCount;
    if (m_nCurPage > m_sheet.m_nPageCount)
        m_nCurPage = m_sheet.m_nPageCount;
    emit commandStateChanged();
}

void CXpFinanceSheet::SetPage(int page)
{
    // The upper bound is kept at 1 or more because std::clamp needs its low bound not to exceed
    // the high one. Paging past either end stays on the first or last page.
    m_nCurPage = std::clamp(page, 1, std::max(1, m_sheet.m_nPageCount));
    // The selection includes a row position relative to the page, which would not hold on another
    // page.
    clearSelection();
    update();
    emit commandStateChanged();
}

bool CXpFinanceSheet::IsMenuCommand(int id) { return id == ID_DETAIL || kCellMenu.contains(id) || kCaptionMenu.contains(id); }

// Turns the column width texts into left and right edges, leaving out a column that would pass the
// right margin. A percentage is taken of the width between the margins: with 1900 units, 25% gives
// 475. Without a percent sign the text is a width in units, so 1,200 gives 1200. A text that is no
// number gives a column of width 0.
std::vector<CXpFinanceSheet::ColumnEdge> CXpFinanceSheet::ColumnEdges(bool captions) const
{
    std::vector<ColumnEdge> out;
    // This follows the member flag and not a parameter, so m_printing has to agree with the
    // printing argument DrawSheet is called with; otherwise columns and page are shifted against
    // each other by the screen offset.
    const int pageLeft = m_printing ? 0 : kScreenOffset;
    const int printable = m_sheet.m_sizePaperCx - m_sheet.m_rcMargin.left - m_sheet.m_rcMargin.right;
    const int rightLimit = pageLeft + m_sheet.m_sizePaperCx - m_sheet.m_rcMargin.right;
    int x = pageLeft + m_sheet.m_rcMargin.left;
    for (int c = 0; c < m_sheet.ColumnCount(); ++c) {
        QString t = m_sheet.m_arColWidth.value(c);
        t.remove(QLatin1Char(','));
        const bool percent = t.contains(QLatin1Char('%'));
        t.remove(QLatin1Char('%'));
        const int w = percent ? int(printable * t.trimmed().toDouble() / 100.0) : t.trimmed().toInt();
        const bool drawn = x + w <= rightLimit;
        if (drawn)
            out.push_back({c, x, x + w});
        // Rows close up over a column that does not fit; captions keep their place.
        if (drawn || captions)
            x += w;
    }
    return out;
}

// Draws the page m_nCurPage on a painter already scaled to tenths of a millimetre. Later steps
// paint over earlier ones, so the page and its bands come first and the cell texts last. Row
// labels, bands, column names, the selection and the blue and red marks are for the screen; paper
// gets the content and, if asked for, the column borders.
void CXpFinanceSheet::DrawSheet(QPainter& p, bool printing)
{
    const ZQSheetData& s = m_sheet;
    const int pageLeft = printing ? 0 : kScreenOffset, pageTop = printing ? 0 : kScreenOffset;
    const int left = pageLeft + s.m_rcMargin.left, right = pageLeft + s.m_sizePaperCx - s.m_rcMargin.right;
    const int top = pageTop + s.m_rcMargin.top, bottom = pageTop + s.m_sizePaperCy - s.m_rcMargin.bottom;
    const int rh = std::max(1, s.m_nRowHeight);
    auto lineRect = [&](int line, int l, int r) { return QRect(l, top + line * rh, r - l, rh); };
    const auto rowEdges = ColumnEdges(false);
    const auto captionEdges = ColumnEdges(true);
    const int first = firstDataLine();
    const int T = titleLineCount(), H = int(s.m_lstHeadings.size());

    if (!printing) {
        p.fillRect(QRect(pageLeft, pageTop, s.m_sizePaperCx, s.m_sizePaperCy), Qt::white);
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 2));
        p.drawRect(QRect(pageLeft, pageTop, s.m_sizePaperCx, s.m_sizePaperCy));
        p.setFont(sheetFont(s.m_logFont, 400, false, false));
        // The bands fill the page down to the margin even where the sheet has no rows left. The
        // limit of 1000 bounds the loop when the row height is very small.
        for (int line = first, n = 0; top + (line + 1) * rh <= bottom && n < 1000; ++line, ++n) {
            const QRect band = lineRect(line, left, right);
            if (n % 2)
                p.fillRect(band, QColor(0xF4, 0xF4, 0xF4));
            p.drawLine(band.topLeft(), band.topRight());
            p.drawText(QRect(pageLeft, band.top(), s.m_rcMargin.left - 10, rh), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("R%1").arg(pageFirstRow() + n + 1));
        }
        for (const ColumnEdge& e : rowEdges)
            p.drawLine(e.left, top + (first - 1) * rh, e.left, bottom);
        p.drawRect(QRect(left, top, right - left, bottom - top));
    } else if (m_bPrintBorder) {
        p.setPen(QPen(Qt::black, 1));
        for (const ColumnEdge& e : rowEdges)
            p.drawLine(e.left, top + first * rh, e.left, bottom);
        p.drawLine(right, top + first * rh, right, bottom);
    }

    // Titles, centred, in bold.
    p.setPen(Qt::black);
    p.setFont(sheetFont(s.m_logFont, 700, false, false));
    for (int i = 0; i < T; ++i) {
        // ExpandTitleText changes its argument, so it works on a copy and the stored title stays
        // as it is.
        QString t = s.m_arTitle[i];
        ExpandTitleText(t);
        p.drawText(lineRect(i, left, right), Qt::AlignHCenter | Qt::AlignVCenter, t);
    }
    // Heading lines and captions.
    if (!printing && (H || !s.m_arColCaption.isEmpty()))
        p.fillRect(QRect(left, top + (T + 1) * rh, right - left, (H + 1) * rh), QColor(0xDA, 0xDA, 0xDA));
    for (int j = 0; j < H; ++j) {
        const _FS_COL_OBJECT& h = *s.m_lstHeadings[size_t(j)];
        for (int k = 0; k < h.m_arText.size(); ++k) {
            // A heading text has its own position, used as it stands, and may run on to the right
            // margin instead of ending at a column edge. Its index is also the column index for
            // the print flag; a column beyond the end of the flags counts as printed.
            const int x = int(h.m_arPos.value(k, 0));
            if (x > right || (printing && k < s.m_arColPrint.size() && !s.m_arColPrint[k]))
                continue;
            p.drawText(lineRect(T + 1 + j, x, right), Qt::AlignLeft | Qt::AlignVCenter, h.m_arText[k]);
        }
    }
    if (!s.m_arColCaption.isEmpty())
        for (const ColumnEdge& e : captionEdges) {
            if (printing && e.column < s.m_arColPrint.size() && !s.m_arColPrint[e.column])
                continue;
            const uint32_t a = s.m_arColAlign.value(e.column);
            const int align = a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(lineRect(T + H + 1, e.left + 5, e.right - 5), align | Qt::AlignVCenter, s.m_arColCaption.value(e.column));
            if (!printing)
                p.drawText(lineRect(T + H, e.left, e.right), Qt::AlignHCenter | Qt::AlignVCenter, s.m_arColName.value(e.column));
        }
    // The page line.
    const int pages = printing ? s.m_nPrintPageCount : s.m_nPageCount;
    if (!(printing && pages <= 1))
        p.drawText(lineRect(0, left, right), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %2/%3").arg(ZQRes("MYJOB")).arg(m_nCurPage).arg(pages));

    // Rows.
    std::vector<_ROW_OBJECT*> rows;
    // The filtered list is used only for printing and holds pointers to the sheet's rows, so
    // BuildPrintRows has to run after the last change to the rows.
    if (printing && m_bHideZeroRows)
        rows = m_lstPrintRows;
    else
        for (const auto& r : s.m_lstRows)
            rows.push_back(r.get());
    // A row is drawn only if it fits above the bottom margin as a whole. hitTest applies the same
    // limit, so a row that is not drawn cannot be clicked.
    for (int i = pageFirstRow(), line = first; i < int(rows.size()) && top + (line + 1) * rh <= bottom; ++i, ++line) {
        const _ROW_OBJECT* row = rows[size_t(i)];
        for (const ColumnEdge& e : rowEdges) {
            const _FS_CELL_OBJECT* cell = row->GetCellAt(e.column);
            if (!cell)
                continue;
            // Each indent level moves the text 10 units to the right, and a border of 5 stays free
            // on every side. A column from 100 to 500 with indent 2 gives a rectangle from 125 to
            // 495.
            QRect r(e.left + cell->m_nIndent * 10 + 5, top + line * rh + 5, e.right - e.left - cell->m_nIndent * 10 - 10, rh - 10);
            // White counts as no background, so the grey band stays visible behind such a cell.
            // The selection is filled afterwards and hides the cell's own colour.
            if (cell->m_crBack != 0xFFFFFF)
                p.fillRect(r, colour(cell->m_crBack));
            if (!printing && row == m_pCurRow && e.column == m_nCurCol)
                p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
            // Mode 3 adds the formula cell's name in small red type above its text, except in the
            // first column. The menu commands set modes 0 to 2; F2 steps on to 3.
            if (!printing && s.m_nDisplayMode == 3 && e.column > 0)
                if (const _FS_FML_CELL_OBJECT* f = cell->AsFormula()) {
                    p.setPen(Qt::red);
                    p.setFont(sheetFont(s.m_logFont, 400, true, false, 38));
                    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, f->m_strName);
                }
            p.setFont(sheetFont(s.m_logFont, cell->m_nWeight, cell->m_bItalic, cell->m_bUnderline));
            p.setPen(!printing && cell->m_strText.contains(QLatin1Char('=')) ? QColor(Qt::blue) : colour(cell->m_crText));
            int align = Qt::AlignLeft;
            if (cell->m_nAlign == 1)
                align = Qt::AlignHCenter;
            else if (cell->m_nAlign == 2)
                align = Qt::AlignRight;
            else if (cell->m_nAlign == 3) {
                align = Qt::AlignHCenter;
                // Alignment 3 centres the text between the page margins, not within the cell's
                // column.
                r = QRect(left, r.top(), right - left, r.height());
            }
            p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, ZQCellText(*cell, s.m_nDisplayMode).trimmed());
        }
    }
}

void CXpFinanceSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled before scaling because rect() is in pixels; after scaling, the same
    // rectangle would cover only part of the window.
    p.fillRect(rect(), palette().color(QPalette::Mid));
    p.scale(scale(), scale());
    DrawSheet(p, false);
}

QPointF CXpFinanceSheet::toLogical(const QPoint& pt) const { return QPointF(pt) / scale(); }

// Finds the caption or the cell under a point in sheet units. Callers take a row or caption of 0
// or more as a hit; any other place, such as a title, a margin or an empty line, leaves the result
// as it was initialised.
CXpFinanceSheet::Hit CXpFinanceSheet::hitTest(const QPointF& pt)
{
    Hit hit;
    const int rh = std::max(1, m_sheet.m_nRowHeight);
    const int top = kScreenOffset + m_sheet.m_rcMargin.top;
    const int bottom = kScreenOffset + m_sheet.m_sizePaperCy - m_sheet.m_rcMargin.bottom;
    const int line = int((pt.y() - top) / rh);
    if (pt.y() >= top && line == firstDataLine() - 1 && !m_sheet.m_arColCaption.isEmpty()) {
        for (const ColumnEdge& e : ColumnEdges(true))
            if (pt.x() >= e.left && pt.x() < e.right)
                hit.caption = e.column;
        return hit;
    }
    const int index = pageFirstRow() + line - firstDataLine();
    if (pt.y() < top || line < firstDataLine() || top + (line + 1) * rh > bottom || index >= m_sheet.RowCount())
        return hit;
    // The 5 units at each side of a column belong to no cell, matching the inset used for drawing,
    // so a click between two columns selects nothing.
    for (const ColumnEdge& e : ColumnEdges(false))
        if (pt.x() >= e.left + 5 && pt.x() <= e.right - 5) {
            hit.row = index;
            hit.column = e.column;
            hit.line = line - firstDataLine();
        }
    return hit;
}

void CXpFinanceSheet::setStatus(const QString& text) { ZQApp().SetStatusBarText(text); }

// Does not repaint; callers that need the mark to vanish at once call update themselves.
void CXpFinanceSheet::clearSelection()
{
    m_pCurRow = nullptr;
    m_nCurCol = -1;
    m_nCurRowPos = -1;
}

// A row that RowAt does not find leaves nothing selected. The position on the page is taken from
// the current page, so that has to be set before this call.
void CXpFinanceSheet::SelectCell(int row, int column)
{
    m_pCurRow = m_sheet.RowAt(row);
    m_nCurCol = m_pCurRow ? column : -1;
    m_nCurRowPos = m_pCurRow ? row - pageFirstRow() : -1;
    if (const _FS_CELL_OBJECT* c = CurrentCell())
        setStatus(c->m_strText);
    update();
}

_FS_CELL_OBJECT* CXpFinanceSheet::CurrentCell() const { return m_pCurRow ? m_pCurRow->GetCellAt(m_nCurCol) : nullptr; }

void CXpFinanceSheet::mouseReleaseEvent(QMouseEvent* e)
{
    const Hit hit = hitTest(toLogical(e->pos()));
    if (e->button() == Qt::LeftButton) {
        clearSelection();
        if (hit.row >= 0)
            SelectCell(hit.row, hit.column);
        update();
        return;
    }
    // In print-only mode the right button brings the message instead of the menu, so commands that
    // do not edit are not offered there either.
    if (e->button() != Qt::RightButton || RefusePrintOnly())
        return;
    showContextMenu(e->globalPosition().toPoint(), ContextMenuItems(toLogical(e->pos())));
}

void CXpFinanceSheet::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (RefusePrintOnly())
        return;
    const Hit hit = hitTest(toLogical(e->pos()));
    if (hit.row >= 0) {
        SelectCell(hit.row, hit.column);
        OnCommand(ID_CELL_PROPERTIES);
    } else if (hit.caption >= 0) {
        // A caption sets a column without a row. CurrentCell then gives null, and only the
        // commands that need just the column can act.
        m_nCurCol = hit.caption;
        OnCommand(ID_COLUMN_PROPERTIES);
    }
}

// Besides returning the ids, this moves the selection to the clicked place, because the chosen
// command works on the selection and not on the point. An id of 0 stands for a separator. The
// detail entry is added for a formula cell whose text is not empty, and empty space offers only a
// new row.
QList<int> CXpFinanceSheet::ContextMenuItems(const QPointF& logical)
{
    clearSelection();
    const Hit hit = hitTest(logical);
    if (hit.row >= 0) {
        SelectCell(hit.row, hit.column);
        QList<int> items = kCellMenu;
        const _FS_CELL_OBJECT* c = CurrentCell();
        if (const _FS_FML_CELL_OBJECT* f = c ? c->AsFormula() : nullptr; f && !f->m_strText.isEmpty())
            items << 0 << ID_DETAIL;
        return items;
    }
    if (hit.caption >= 0) {
        m_nCurCol = hit.caption;
        return kCaptionMenu;
    }
    return {ID_INSERT_ROW};
}

void CXpFinanceSheet::showContextMenu(const QPoint& global, const QList<int>& items)
{
    QMenu menu(this);
    for (int id : items) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(ZQApp().GetMenuRes(menuKey(id)));
        a->setData(id);
        // Changing the account needs a selected row and a column other than the first; the paste
        // commands need something copied before.
        a->setEnabled(!((id == ID_CHANGE_ACCOUNT && (!m_pCurRow || m_nCurCol == 0)) || (id == ID_PASTE_ROW && !m_pCopyRow)
                        || (id == ID_PASTE_CELL && !m_pCopyCell)));
    }
    // exec waits for the choice and returns null when the menu is dismissed, so nothing is run
    // then.
    if (QAction* chosen = menu.exec(global))
        OnCommand(chosen->data().toInt());
}

// Moves the selected cell and wraps sideways: in a row of 4 cells, Right from column 3 goes to
// column 0 of the next row, and Left from column 0 goes to the end of the row above. At the
// sheet's first and last cell it stays put. Without a selected row the keys do nothing.
void CXpFinanceSheet::moveSelection(int dRow, int dCol)
{
    int row = ZQSheetEdit::RowIndex(m_sheet, m_pCurRow);
    if (row < 0)
        return;
    int col = m_nCurCol + dCol;
    const int cols = m_pCurRow->CellCount();
    if (col < 0 && row > 0) {
        --row;
        col = std::max(0, m_sheet.RowAt(row)->CellCount() - 1);
    } else if (col >= cols && row + 1 < m_sheet.RowCount()) {
        ++row;
        col = 0;
    }
    col = std::clamp(col, 0, std::max(0, cols - 1));
    row = std::clamp(row + dRow, 0, m_sheet.RowCount() - 1);
    // The page follows the row.
    m_nCurPage = row / std::max(1, m_sheet.m_nRowsPerPage) + 1;
    // The page is already set here, as SelectCell measures the row's position from it: with 55
    // rows to a page, row index 55 is the first row of page 2.
    SelectCell(row, col);
}

void CXpFinanceSheet::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::ControlModifier && (e->key() == Qt::Key_F || e->key() == Qt::Key_P)) {
        OnCommand(e->key() == Qt::Key_F ? ID_FONT : ID_PRINT_SETUP);
        return;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        OnCommand(ID_SHEET_PROPERTIES);
        return;
    case Qt::Key_Left:
        return moveSelection(0, -1);
    case Qt::Key_Right:
        return moveSelection(0, 1);
    case Qt::Key_Up:
        return moveSelection(-1, 0);
    case Qt::Key_Down:
        return moveSelection(1, 0);
    case Qt::Key_F1:
        WriteTextList();
        return;
    case Qt::Key_F2:
        // Steps through modes 0, 1, 2, 3 and back to 0. Only the display changes; nothing is
        // recalculated here.
        m_sheet.m_nDisplayMode = (m_sheet.m_nDisplayMode + 1) % 4;
        update();
        return;
    case Qt::Key_F7:
        return SetPage(m_nCurPage - 1);
    case Qt::Key_F8:
        return SetPage(m_nCurPage + 1);
    case Qt::Key_F9:
        OnCommand(ID_RECALCULATE);
        return;
    case Qt::Key_F12:
        OnCommand(ID_DETAIL);
        return;
    case Qt::Key_Insert:
        OnCommand(ID_INSERT_ROW);
        return;
    case Qt::Key_Delete:
        OnCommand(e->modifiers() & Qt::ControlModifier ? ID_DELETE_ROW : ID_CLEAR_CELL);
        return;
    case Qt::Key_F5:
        OnCommand(ID_PREVIEW);
        return;
    case Qt::Key_F6:
        OnCommand(ID_PRINT);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// True means refused, and the user has already been told, so callers simply return.
bool CXpFinanceSheet::RefusePrintOnly()
{
    if (m_nOpenMode != OpenPrintOnly)
        return false;
    ZQUi().MessageBox(this, ZQRes("FS_PRINT_ONLY"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Has to be called while the row still exists, since it reads the row's cells to see whether the
// copied cell is among them. Afterwards neither clipboard nor selection points into the row.
void CXpFinanceSheet::forgetRow(const _ROW_OBJECT* row)
{
    if (m_pCopyRow == row)
        m_pCopyRow = nullptr;
    for (const auto& c : row->m_lstCells)
        if (m_pCopyCell == c.get())
            m_pCopyCell = nullptr;
    if (m_pCurRow == row)
        clearSelection();
}

void CXpFinanceSheet::Recalculate()
{
    CBStatusbarProgress bar(QStringLiteral("Process"), 40, 100);
    bar.SetText(QStringLiteral("%d%% Complete"));
    // 30 of 120 cells done shows 25 percent. A total of 0 counts as finished, which also avoids
    // dividing by zero.
    m_engine->Recalculate([&bar](int done, int total) { bar.SetPos(total ? done * 100 / total : 100); });
    update();
}

// Runs one command on the current selection; menu, keys and double click all come through here.
// False means refused, cancelled, failed or not applicable. Cases that leave with break are
// followed by a repaint, while those that return early are not, so a new case that changes the
// sheet should end with break.
bool CXpFinanceSheet::OnCommand(int id)
{
    if (kEditing.contains(id) && RefusePrintOnly())
        return false;
    _FS_CELL_OBJECT* cell = CurrentCell();
    _FS_FML_CELL_OBJECT* formula = cell ? cell->AsFormula() : nullptr;
    bool ok = true;
    switch (id) {
    case ID_INSERT_ROW:
        ok = insertRows();
        break;
    case ID_FONT:
        ok = chooseFont();
        break;
    case ID_PRINT_SETUP:
        ok = printerSetup();
        break;
    case ID_DELETE_ROW:
        ok = deleteRows();
        break;
    case ID_COPY_ROW:
        // Only the pointer is kept, so a paste takes the row as it is at that time, with changes
        // made since the copy.
        m_pCopyRow = m_pCurRow;
        break;
    case ID_PASTE_ROW:
        if (!m_pCurRow || !m_pCopyRow)
            return false;
        // Pasting a row onto itself is skipped. Otherwise the copied cell is forgotten first if it
        // lies in the target row, whose contents are about to be overwritten.
        if (m_pCurRow != m_pCopyRow) {
            for (const auto& c : m_pCurRow->m_lstCells)
                if (m_pCopyCell == c.get())
                    m_pCopyCell = nullptr;
            m_pCurRow->CopyFrom(*m_pCopyRow);
        }
        break;
    case ID_CLEAR_CELL:
        if (!cell)
            return false;
        if (ZQUi().MessageBox(this, QStringLiteral("%1 (%2) ?").arg(ZQRes("WANT_CLEAR"), cell->m_strText), ZQUiCaption(),
                              MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        ZQSheetEdit::ClearCell(*cell);
        break;
    case ID_CUT_CELL:
    case ID_COPY_CELL:
        if (!cell) {
            ZQUi().MessageBox(this, ZQRes("FS_CANNOT_COPY"), ZQUiCaption(), MB_OK);
            return false;
        }
        // Cutting leaves the cell untouched until a paste succeeds; only then is the source
        // cleared and forgotten. A copied cell stays available for further pastes. Pasting a cut
        // cell onto itself clears nothing and just ends the cut.
        m_bCutMode = id == ID_CUT_CELL;
        m_pCopyCell = cell;
        break;
    case ID_PASTE_CELL:
        if (!m_pCopyCell || !cell || !ZQSheetEdit::PasteCell(*cell, *m_pCopyCell)) {
            ZQUi().MessageBox(this, ZQRes("FS_CANNOT_PASTE"), ZQUiCaption(), MB_OK);
            return false;
        }
        if (m_bCutMode && m_pCopyCell != cell) {
            ZQSheetEdit::ClearCell(*m_pCopyCell);
            m_pCopyCell = nullptr;
        }
        m_bCutMode = false;
        break;
    case ID_CELL_PROPERTIES:
        // A cell without a formula goes to the label editor, whose result is returned directly.
        // Formula cells in a header row cannot be edited.
        if (cell && !formula)
            return editLabelCell(*cell);
        if (!formula || m_pCurRow->m_bHeader)
            return false;
        EditFormulaCell(formula);
        // Mode 2 shows values, so the edited cell is calculated at once. In the other modes this
        // is left to a later recalculation.
        if (m_sheet.m_nDisplayMode == 2)
            m_engine->RecalculateCell(m_pCurRow, formula);
        break;
    case ID_SHOW_NAMES:
        m_sheet.m_nDisplayMode = 1;
        break;
    case ID_SHOW_FORMULAS:
        m_sheet.m_nDisplayMode = 0;
        break;
    case ID_SHOW_VALUES:
        m_sheet.m_nDisplayMode = 2;
        break;
    case ID_RECALCULATE:
        m_sheet.m_nDisplayMode = 2;
        Recalculate();
        break;
    case ID_EXPORT_EXCEL:
        ok = exportExcel();
        break;
    case ID_EXPORT_XML:
        ok = exportXml();
        break;
    case ID_SAVE_AS: {
        const QString path = ZQUi().GetSaveFileName(this, ZQRes("FS_CHOOSE_FILE"), ZQApp().GetFomFolder(),
                                                    ZQRes("FS_FILE_FILTER") + QStringLiteral(" (*.wfs)"));
        if (path.isEmpty())
            return false;
        // The extension is compared without regard to case: a.WFS stays as it is, while a becomes
        // a.wfs.
        ok = SaveSheet(path.endsWith(QLatin1String(".wfs"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".wfs"));
        break;
    }
    case ID_PRINT:
    case ID_PREVIEW:
        ok = printWithDialog();
        break;
    case ID_SHEET_PROPERTIES:
        ok = editSheetProperties();
        break;
    case ID_CHANGE_ACCOUNT:
        ok = changeRowAccount();
        break;
    case ID_COLUMN_FORMAT:
        ok = formatColumn();
        break;
    case ID_COLUMN_PROPERTIES:
        ok = editColumnProperties();
        break;
    case ID_INSERT_COLUMN:
        ok = insertColumn();
        break;
    case ID_DELETE_COLUMN:
        // The first column cannot be deleted.
        if (m_nCurCol < 1)
            return false;
        if (ZQUi().MessageBox(this, QStringLiteral("%1 (%2) %3").arg(ZQRes("WANT_DELETE"), m_sheet.m_arColCaption.value(m_nCurCol), ZQRes("YES_NO")),
                              ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        // The copied cell is forgotten before its column is removed, as the pointer would
        // otherwise outlive the cell. The selection is cleared after the deletion, since its
        // column number would then mean another column.
        for (const auto& r : m_sheet.m_lstRows)
            if (m_pCopyCell && r->GetCellAt(m_nCurCol) == m_pCopyCell)
                m_pCopyCell = nullptr;
        ok = ZQSheetEdit::DeleteColumn(m_sheet, m_nCurCol);
        clearSelection();
        break;
    case ID_COLUMN_FORMULA:
        if (m_nCurCol < 0)
            return false;
        ChangeColumnFormula(m_nCurCol);
        break;
    case ID_COLUMN_PERIOD:
        if (m_nCurCol < 0)
            return false;
        ChangeColumnPeriod(m_nCurCol);
        break;
    case ID_COLUMN_SUM:
        if (m_nCurCol < 0)
            return false;
        SetColumnSumFormula(m_nCurCol);
        break;
    case ID_RENUMBER:
        if (ZQUi().MessageBox(this, QStringLiteral("%1\n%2\n%3").arg(ZQRes("SET_NEW_ROW"), ZQRes("PLEASE_CHECK_FORMULA"), ZQRes("WANT_ARRANGE")),
                              ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        ZQSheetEdit::RenumberCells(m_sheet);
        break;
    case ID_CLEAR_COLUMN:
        if (m_nCurCol < 0)
            return false;
        if (ZQUi().MessageBox(this, QStringLiteral("%1\n%2").arg(ZQRes("WANT_CLEAR_FORMULA_Y_N"), ZQRes("ALL_CLEAR")), ZQUiCaption(),
                              MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        // Only the texts are emptied; the cells with their formatting stay. Rows that have no cell
        // in this column are skipped.
        for (const auto& r : m_sheet.m_lstRows)
            if (_FS_CELL_OBJECT* c = r->GetCellAt(m_nCurCol))
                c->m_strText.clear();
        break;
    case ID_DETAIL:
        if (!formula)
            return false;
        ShowCellDetail(formula);
        break;
    default:
        return false;
    }
    update();
    return ok;
}

// Collects the rows to print and sets their count, by which Paginate then divides the pages. The
// list does not own the rows and is valid only until they change.
void CXpFinanceSheet::BuildPrintRows()
{
    m_lstPrintRows.clear();
    for (const auto& r : m_sheet.m_lstRows)
        if (!r->IsZeroRow())
            m_lstPrintRows.push_back(r.get());
    m_nPrintRowCount = int(m_lstPrintRows.size());
}

// Prints by lending the sheet the printer's printable area and paging it anew, then restoring the
// screen's figures. The restoring also runs when the printer cannot be started, so an early return
// must not be added in between.
bool CXpFinanceSheet::PrintSheet(QPrinter& printer)
{
    const int screenPages = m_sheet.m_nPageCount, screenPage = m_nCurPage, screenRows = m_nPrintRowCount;
    const int cx = m_sheet.m_sizePaperCx, cy = m_sheet.m_sizePaperCy;
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // Millimetres become tenths: a printable width of 190 mm gives 1900 units.
    m_sheet.m_sizePaperCx = int(mm.width() * 10);
    m_sheet.m_sizePaperCy = int(mm.height() * 10);
    if (m_bHideZeroRows)
        BuildPrintRows();
    else
        m_nPrintRowCount = -1;
    // Paper size and row count have to be set before this, as the pages are computed from both.
    Paginate();
    m_printing = true;
    QPainter p;
    bool ok = p.begin(&printer);
    if (ok) {
        const double s = printer.resolution() / 254.0;
        int from = printer.fromPage(), to = printer.toPage();
        // A first page of 0 means that no range was chosen, so all pages are printed. A range that
        // ends beyond the last page is cut there: 2 to 9 of 4 pages prints 2 to 4.
        if (from <= 0) {
            from = 1;
            to = m_sheet.m_nPrintPageCount;
        }
        to = std::min(to, m_sheet.m_nPrintPageCount);
        for (int page = from; page <= to; ++page) {
            // The painter starts on a page of its own, so a new one is requested only between
            // pages.
            if (page > from)
                printer.newPage();
            m_nCurPage = page;
            p.save();
            p.scale(s, s);
            DrawSheet(p, true);
            p.restore();
        }
        ok = p.end();
    }
    m_printing = false;
    // The screen keeps its own paper, rows and pages.
    m_sheet.m_sizePaperCx = cx;
    m_sheet.m_sizePaperCy = cy;
    m_nPrintRowCount = screenRows;
    // This brings the rows per page back to the screen's paper. Page count and current page are
    // restored afterwards, because Paginate computes the one anew and may have lowered the other.
    Paginate();
    m_sheet.m_nPageCount = screenPages;
    m_nCurPage = screenPage;
    update();
    return ok;
}

bool CXpFinanceSheet::PrintToPdf(const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Page size and orientation have to be set before PrintSheet, which reads the printable area
    // from the printer.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(m_sheet.m_nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return PrintSheet(printer);
}

bool CXpFinanceSheet::exportExcel()
{
    QString path = ZQUi().GetSaveFileName(this, ZQRes("FS_EXPORT_EXCEL"), QString(), QStringLiteral("Excel Files (*.xlsx)")).trimmed();
    if (path.isEmpty())
        return false;
    // Only the file name is searched for a dot, so one in a folder name does not count: report
    // becomes report.xlsx, while report.v2 is kept.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QStringLiteral(".xlsx");
    return ZQExportSheetXlsx(m_sheet, path, [this](QString& t) { ExpandTitleText(t); });
}

bool CXpFinanceSheet::exportXml()
{
    QString path = ZQUi().GetSaveFileName(this, ZQRes("FS_EXPORT_XML"), QString(), QStringLiteral("XML Files (*.xml)")).trimmed();
    if (path.isEmpty())
        return false;
    // Here any other ending is kept and extended: list.txt becomes list.txt.xml.
    if (!path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        path += QStringLiteral(".xml");
    return ZQExportSheetXml(m_sheet, path);
}

void CXpFinanceSheet::NewSheet()
{
    // Resetting discards the old rows, so selection, copied row and cell, and the print list are
    // all emptied with it; none of them may point into the former sheet.
    m_sheet.ResetState();
    clearSelection();
    m_pCopyRow = nullptr;
    m_pCopyCell = nullptr;
    m_bCutMode = false;
    m_strFilePath.clear();
    m_storedBytes.clear();
    m_nCurPage = 1;
    m_nPrintRowCount = -1;
    m_lstPrintRows.clear();
    computeRowHeight();
    Paginate();
    SetWindowTitleText();
    update();
}

bool CXpFinanceSheet::SaveSheet(const QString& path)
{
    if (RefusePrintOnly())
        return false;
    if (!m_sheet.SaveSheet(path))
        return false;
    // Path, stored state and title change only after the file was written; a failed save leaves
    // the sheet tied to its earlier file.
    m_strFilePath = path;
    KeepAsStored();
    SetWindowTitleText();
    return true;
}

bool CXpFinanceSheet::LoadSheet(const QString& path)
{
    // Starting from an empty sheet drops every pointer into the old rows before the file's rows
    // take their place.
    NewSheet();
    const bool ok = m_sheet.LoadSheet(path);
    m_strFilePath = path;
    KeepAsStored();
    // The stored row height and page figures stay until the sheet is paginated again.
    m_nCurPage = 1;
    SetWindowTitleText();
    // The size hint depends on the paper size, which the file may have changed.
    updateGeometry();
    update();
    return ok;
}

void CXpFinanceSheet::SetWindowTitleText()
{
    // The second title line, the company and the user code, followed by the path once there is
    // one. A missing title line leaves its place empty.
    QString t = QStringLiteral("%1 : %2 : %3").arg(m_sheet.m_arTitle.value(1), m_strCompanyName, ZQApp().UserCode);
    if (!m_strFilePath.isEmpty())
        t += QStringLiteral(" : ") + m_strFilePath;
    setWindowTitle(t);
    // Inside an MDI area the frame is a separate widget, so it is given the same title.
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->setWindowTitle(t);
}
