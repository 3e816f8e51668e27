/*
 * Loads a form layout, keeps the documents of a print run and draws their pages on a paged device,
 * or writes them as plain text. The runs share one position (m_doc, m_page, m_docPages,
 * m_printed), which advance() moves to the next page or, through enterDoc(), to the next document,
 * whose rows then refill the tables. Drawing reads that position to choose table rows and page
 * numbers. A form must be loaded before documents are registered, because page counts are worked
 * out from its layout.
 */
#include "CZQObForm.h"

#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <algorithm>

namespace {
constexpr qint64 kMaxFormFile = 1024 * 1024;

// What the paper shows of a field's or a table cell's text: a date as the
// database keeps it is printed as dates are shown, whatever printing form
// gave it ("DOCDATE" 2024/01/15 prints 15/01/2567).
QString paperText(const QString& variable, const QString& text)
{
    return XIsDateName(variable) ? XStoredDateShown(text) : text;
}

// Qt describes a page as a portrait size plus an orientation, so a form wider than tall is
// transposed first: 297 x 210 mm becomes 210 x 297 mm with Landscape. Margins are zero because the
// drawing code adds the form's own margins.
QPageLayout pageLayoutOf(const ZQFormLayout& l)
{
    const QSizeF s = l.pageSize;
    const bool landscape = s.width() > s.height();
    const QSizeF portrait = landscape ? s.transposed() : s;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

// An index outside the font list is accepted and gives a default QFont, so an element without a
// font of its own still prints.
QFont ZQFormPrintFont(const ZQFormLayout& l, int index)
{
    QFont f;
    if (index >= 0 && index < l.fonts.size()) {
        const ZQFormFont& d = l.fonts.at(index);
        f.setFamily(d.family);
        f.setPointSizeF(d.points);
        f.setBold(d.bold);
        f.setItalic(d.italic);
    }
    return f;
}

CZQObForm::CZQObForm() = default;
CZQObForm::~CZQObForm() = default;

void CZQObForm::DeleteContents()
{
    m_layout = ZQFormLayout();
    m_loaded = false;
    m_loadError.clear();
    m_docs.clear();
    m_tables.clear();
    ResetPrintPosition();
}

// Clears m_loaded first and sets it only at the end, so each early return leaves the form refused
// by the print methods. The registered documents are kept, and m_layout is replaced only after a
// successful parse.
int CZQObForm::GetFileData(const QString& path)
{
    m_loaded = false;
    m_tables.clear();
    m_loadError.clear();
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile f(p);
    if (p.isEmpty()) {
        m_loadError = QStringLiteral("no form file given");
        return 0;
    }
    if (!f.exists()) {
        const QString shipped = QStringLiteral(":/forms/") + QFileInfo(p).fileName();
        if (QFileInfo(p).fileName().size() && QFile::exists(shipped))
            f.setFileName(shipped);
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_loadError = QStringLiteral("cannot open %1").arg(p);
        return 0;
    }
    // Asking for one byte more than the limit tells a file of exactly 1 MiB, which is accepted,
    // from a larger one, without reading the whole of a huge file.
    const QByteArray data = f.read(kMaxFormFile + 1);
    if (data.size() > kMaxFormFile) {
        m_loadError = QStringLiteral("%1 is too large for a form file").arg(p);
        return 0;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works when its result is turned into a QString, so hasError() means something
    // only after this line.
    const QString text = utf8(data);
    if (utf8.hasError()) {
        m_loadError = QStringLiteral("%1 is not UTF-8 text").arg(p);
        return 0;
    }
    ZQFormLayout layout;
    QString err;
    if (!layout.Parse(text, &err)) {
        m_loadError = QFileInfo(p).fileName() + QStringLiteral(", ") + err;
        return 0;
    }
    m_layout = layout;
    // m_tables follows the order of m_layout.tables; enterDoc() and the drawing code use one index
    // for both.
    for (const ZQFormTable& t : m_layout.tables)
        m_tables.emplace_back(t.name, t.Variables());
    m_loaded = true;
    ResetPrintPosition();
    return 1;
}

bool CZQObForm::LoadOrReport(const QString& path)
{
    if (GetFileData(path))
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("CANNOT_LOADFORM")) + QStringLiteral("\n") + m_loadError, MB_ICONERROR);
    return false;
}

int CZQObForm::GetItemPerPage() const { return m_loaded ? m_layout.ItemsPerPage() : 0; }

// Writes the corrected count back through pages: 25 lines at 10 per page need (25 + 9) / 10 = 3,
// so an announced 2 becomes 3 and an announced 4 stays. With no form loaded perPage is 0 and only
// negative counts are changed.
void CZQObForm::AddDocProperty(int& pages, int key, int lines)
{
    if (pages < 0)
        pages = 0;
    const int perPage = GetItemPerPage();
    if (perPage > 0 && lines > 0)
        pages = std::max(pages, (lines + perPage - 1) / perPage);
    m_docs.push_back({pages, key, lines});
}

void CZQObForm::RemoveAllDocs()
{
    m_docs.clear();
    ResetPrintPosition();
}

int CZQObForm::GetDocKey(int index) const
{
    return index >= 0 && index < int(m_docs.size()) ? m_docs[size_t(index)].key : 0;
}

int CZQObForm::GetTotalPages() const
{
    int n = 0;
    for (const Doc& d : m_docs)
        n += d.pages;
    return n;
}

// Puts the position before the first document: with m_doc at -1, the next advance() starts its
// search at document 0.
void CZQObForm::ResetPrintPosition()
{
    m_doc = -1;
    m_page = -1;
    m_docPages = 0;
    m_printed = 0;
}

// The test on m_page matters: before a page is entered m_page is -1 and m_docPages is 0, and -1 ==
// 0 - 1 would otherwise count as a last page.
bool CZQObForm::IsEndPageOfCurDoc() const
{
    return m_doc >= 0 && m_doc < int(m_docs.size()) && m_page >= 0 && m_page == m_docPages - 1;
}

// The pointer leads into m_tables, so it is valid only until the next GetFileData() or
// DeleteContents(), and the rows behind it change with each document.
const CZQTableItem* CZQObForm::GetTable(const QString& name) const
{
    for (const CZQTableItem& t : m_tables)
        if (t.GetName() == name)
            return &t;
    return nullptr;
}

void CZQObForm::OnPrepareFormPrinting(CZQPrintInfo& info)
{
    ResetPrintPosition();
    m_printedDocs.clear();
    info.m_nMinPage = 1;
    info.m_nMaxPage = GetTotalPages();
    info.m_bContinuePrinting = true;
}

void CZQObForm::OnPrepareDC(QPainter& dc, CZQPrintInfo&)
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setRenderHint(QPainter::TextAntialiasing, true);
}

// The document callback runs before the table callbacks, so that they find its document selected.
// If it returns false, m_docPages stays 0 and advance() goes on to the next document.
bool CZQObForm::enterDoc(int index, const Callbacks& cb)
{
    m_doc = index;
    m_page = -1;
    m_docPages = 0;
    const Doc& d = m_docs[size_t(index)];
    if (cb.document && !cb.document(d.key))
        return false;
    int pages = d.pages;
    for (size_t t = 0; t < m_tables.size(); ++t) {
        CZQTableItem& item = m_tables[t];
        // The items are reused from document to document; without this the rows of the previous
        // one would stay in front of the new ones.
        item.DeleteContents();
        if (cb.table)
            cb.table(&item, item.GetName());
        const int per = m_layout.tables.at(int(t)).rowsPerPage;
        // The largest need wins: 1 announced page, with 23 rows in one table and 4 in another at
        // 10 per page, gives 3 pages. Rows are known only after the callback, hence the late
        // count.
        pages = std::max(pages, (item.GetRowCount() + per - 1) / per);
    }
    m_docPages = pages;
    return true;
}

// Moves to the next page of the run and counts it in m_printed, whether or not the caller draws
// it. Documents refused by enterDoc() or without pages are skipped and cost no page number.
bool CZQObForm::advance(const Callbacks& cb)
{
    if (m_doc >= 0 && m_doc < int(m_docs.size()) && m_page + 1 < m_docPages) {
        ++m_page;
        ++m_printed;
        return true;
    }
    for (int i = m_doc + 1; i < int(m_docs.size()); ++i) {
        if (enterDoc(i, cb) && m_docPages > 0) {
            m_page = 0;
            ++m_printed;
            return true;
        }
    }
    m_doc = int(m_docs.size());
    m_page = -1;
    m_docPages = 0;
    return false;
}

// The position only moves forward, so a page already reached is found by replaying the run: after
// page 5, asking for page 3 resets and advances three times, with the document and table callbacks
// running again. Asking for the same page twice replays too.
bool CZQObForm::PrintForm(QPainter& dc, CZQPrintInfo& info, const Callbacks& cb)
{
    if (!m_loaded) {
        info.m_bContinuePrinting = false;
        return false;
    }
    const int target = std::max(1, info.m_nCurPage);
    if (target <= m_printed)
        ResetPrintPosition();
    while (m_printed < target) {
        if (!advance(cb)) {
            info.m_bContinuePrinting = false;
            return false;
        }
    }
    drawPage(dc, cb);
    notePrinted();
    return true;
}

void CZQObForm::notePrinted()
{
    if (m_doc >= 0 && std::find(m_printedDocs.begin(), m_printedDocs.end(), m_doc) == m_printedDocs.end())
        m_printedDocs.push_back(m_doc);
}

QStringList CZQObForm::TextPage(const Callbacks& cb) const
{
    QStringList page;
    if (!m_loaded || !m_layout.textMode)
        return page;
    // The grid, one text of fitted cells per line; later elements overwrite earlier ones.
    std::vector<QStringList> grid(size_t(m_layout.lines), QStringList(m_layout.columns, QStringLiteral(" ")));
    // Places outside the grid are ignored, which keeps the indexing below in range, and the width
    // is held to the rest of the line: width 20 at column 70 of 80 asks for 10.
    auto put = [&](int line, int col, int width, int align, const QString& text) {
        if (line < 0 || line >= m_layout.lines || col < 0)
            return;
        const QString fitted = ZQTextFit(text, std::min(width, m_layout.columns - col), align);
        QStringList& row = grid[size_t(line)];
        int c = col;
        // Each column of the fitted text: one character with the marks after it.
        for (int i = 0; i < fitted.size() && c < m_layout.columns;) {
            int j = i + 1;
            while (j < fitted.size() && (fitted.at(j).isMark() || fitted.at(j).isLowSurrogate()))
                ++j;
            // One grid cell holds a base character with its combining marks, or a surrogate pair,
            // so Thai vowels and tone marks above a letter take no column of their own.
            row[c++] = fitted.mid(i, j - i);
            i = j;
        }
    };
    for (const ZQFormElement& e : m_layout.elements) {
        if (e.kind == ZQFormElement::Text || e.kind == ZQFormElement::Field) {
            const QString text = e.kind == ZQFormElement::Text ? e.text : cb.text ? paperText(e.text, cb.text(e.text, m_page)) : QString();
            put(int(e.rect.y()), int(e.rect.x()), int(e.rect.width()), e.align, text);
        } else if (e.kind == ZQFormElement::Table) {
            const ZQFormTable& t = m_layout.tables.at(e.table);
            const CZQTableItem& item = m_tables[size_t(e.table)];
            // With 10 rows per page, page index 2 shows rows 20 to 29, cut at the row count. The
            // max() falls back to the first page when none is current.
            const int first = std::max(0, m_page) * t.rowsPerPage;
            const int last = std::min(item.GetRowCount(), first + t.rowsPerPage);
            for (int r = first; r < last; ++r)
                for (const ZQFormColumn& c : t.columns)
                    put(int(t.y) + r - first, int(c.x), int(c.w), c.align, paperText(c.variable, item.GetData(r, c.variable)));
        }
    }
    for (const QStringList& row : grid) {
        QString line = row.join(QString());
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        page << line;
    }
    return page;
}

// Drawn forms are refused with -1 before the file is opened, so an existing file isn't truncated
// for them.
int CZQObForm::PrintToText(const QString& path, const Callbacks& cb)
{
    m_printedDocs.clear();
    if (!m_loaded || !m_layout.textMode)
        return -1;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    ResetPrintPosition();
    int n = 0;
    while (advance(cb)) {
        // Pages are parted by a form feed, as a line printer takes them.
        if (n > 0)
            f.write("\f");
        f.write(TextPage(cb).join(QLatin1Char('\n')).toUtf8());
        f.write("\n");
        notePrinted();
        ++n;
    }
    return f.error() == QFileDevice::NoError ? n : -1;
}

void CZQObForm::drawTextPage(QPainter& p, const Callbacks& cb)
{
    // One fixed-pitch font that carries Thai, as tall as the grid's lines allow
    // (and not much taller than its columns are wide), widened or narrowed so
    // that each character takes exactly one column: the text reads as it would
    // from a line printer, without gaps inside words.
    const double k = p.device()->logicalDpiX() / 25.4;
    const QRectF area(m_layout.marginLeft * k, m_layout.marginTop * k,
                      (m_layout.pageSize.width() - m_layout.marginLeft - m_layout.marginRight) * k,
                      (m_layout.pageSize.height() - m_layout.marginTop - m_layout.marginBottom) * k);
    const double cell = area.width() / m_layout.columns, lineHeight = area.height() / m_layout.lines;
    QFont font(QStringLiteral("Tlwg Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(1000);
    const QFontMetricsF big(font, p.device());
    const double advance = std::max(1.0, big.horizontalAdvance(QLatin1Char('0'))) / 1000.0;
    const double height = std::max(1.0, big.height()) / 1000.0;
    const double size = std::max(1.0, std::min(lineHeight / height, 1.5 * cell / advance));
    font.setPixelSize(int(size));
    const QFontMetricsF m(font, p.device());
    const double sx = cell / std::max(0.01, m.horizontalAdvance(QLatin1Char('0')));
    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    p.scale(sx, 1.0);
    const QStringList lines = TextPage(cb);
    for (int i = 0; i < lines.size(); ++i) {
        // Column by column, so that every column starts where the grid says.
        const QString& line = lines.at(i);
        const double y = area.top() + i * lineHeight + m.ascent();
        int col = 0;
        for (int c = 0; c < line.size();) {
            int j = c + 1;
            while (j < line.size() && (line.at(j).isMark() || line.at(j).isLowSurrogate()))
                ++j;
            const QString cellText = line.mid(c, j - c);
            // The painter is scaled by sx horizontally, so the x position is divided by sx to land
            // on the true column. Blank cells draw nothing but still advance col.
            if (cellText != QLatin1String(" "))
                p.drawText(QPointF((area.left() + col * cell) / sx, y), cellText);
            ++col;
            c = j;
        }
    }
    p.restore();
}

void CZQObForm::drawPage(QPainter& p, const Callbacks& cb)
{
    if (m_layout.textMode) {
        drawTextPage(p, cb);
        return;
    }
    // Pixels per millimetre of this device, about 23.6 at 600 dpi, so one layout in millimetres
    // serves printer, preview and PDF alike.
    const double k = p.device()->logicalDpiX() / 25.4;
    const double ox = m_layout.marginLeft, oy = m_layout.marginTop;
    auto rectOf = [&](double x, double y, double w, double h) {
        return QRectF((ox + x) * k, (oy + y) * k, w * k, h * k);
    };
    auto penOf = [&](double mm) {
        QPen pen(Qt::black);
        // Keeps thin lines visible: 0.2 mm is 4.7 pixels at 600 dpi but only 0.76 at 96 dpi, where
        // the width is raised to 1.
        pen.setWidthF(std::max(1.0, mm * k));
        return pen;
    };
    auto textFlags = [](int align, bool wrap) {
        return align | (wrap ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter));
    };
    const double pad = 0.8;
    // A one-line text wider than its place is printed smaller (to 60 % of
    // its size) so that the whole of it shows: a long unit name or amount is
    // never cut at both ends of its column.
    auto fitted = [&p](const QFont& font, const QString& text, double width, bool wrap) {
        // A single-line width says nothing about wrapped or multi-line text, and a font sized in
        // pixels has no positive point size to scale.
        if (wrap || text.contains(QLatin1Char('\n')) || font.pointSizeF() <= 0)
            return font;
        const double needed = QFontMetricsF(font, p.device()).horizontalAdvance(text);
        if (needed <= width || needed <= 0)
            return font;
        QFont smaller = font;
        // Scales by the ratio of widths, with 2 % to spare: 10 points, 200 needed and 150
        // available give 10 * 150 / 200 * 0.98 = 7.35 points, above the floor of 6.
        smaller.setPointSizeF(std::max(font.pointSizeF() * 0.6, font.pointSizeF() * width / needed * 0.98));
        return smaller;
    };

    p.save();
    p.setPen(Qt::black);
    for (const ZQFormElement& e : m_layout.elements) {
        switch (e.kind) {
        case ZQFormElement::Text:
        case ZQFormElement::Field: {
            const QString text = e.kind == ZQFormElement::Text ? e.text
                                 : cb.text                      ? paperText(e.text, cb.text(e.text, m_page))
                                                                : QString();
            if (text.isEmpty())
                break;
            const QRectF r = rectOf(e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height());
            p.setFont(fitted(ZQFormPrintFont(m_layout, e.font), text, r.width(), e.wrap));
            p.setPen(Qt::black);
            p.drawText(r, textFlags(e.align, e.wrap), text);
            break;
        }
        case ZQFormElement::Line:
            p.setPen(penOf(e.pen));
            p.drawLine(QPointF((ox + e.rect.left()) * k, (oy + e.rect.top()) * k),
                       QPointF((ox + e.rect.right()) * k, (oy + e.rect.bottom()) * k));
            break;
        case ZQFormElement::Box:
            p.setPen(penOf(e.pen));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rectOf(e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height()));
            break;
        case ZQFormElement::Table: {
            const ZQFormTable& t = m_layout.tables.at(e.table);
            const CZQTableItem& item = m_tables[size_t(e.table)];
            const int first = std::max(0, m_page) * t.rowsPerPage;
            const int last = std::min(item.GetRowCount(), first + t.rowsPerPage);
            const QFont tableFont = ZQFormPrintFont(m_layout, t.font);
            for (int r = first; r < last; ++r) {
                const double y = t.y + (r - first) * t.rowHeight;
                for (const ZQFormColumn& c : t.columns) {
                    if (t.grid) {
                        p.setPen(penOf(0.2));
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(rectOf(t.x + c.x, y, c.w, t.rowHeight));
                    }
                    const QString text = paperText(c.variable, item.GetData(r, c.variable));
                    if (text.isEmpty())
                        continue;
                    const QRectF cell = rectOf(t.x + c.x + pad, y, std::max(0.1, c.w - 2 * pad), t.rowHeight);
                    p.setFont(fitted(tableFont, text, cell.width(), c.wrap));
                    p.setPen(Qt::black);
                    p.drawText(cell, textFlags(c.align, c.wrap), text);
                }
            }
            break;
        }
        }
    }
    p.restore();
}

int CZQObForm::PrintToDevice(QPagedPaintDevice* device, const Callbacks& cb) { return printRange(device, cb, 0, 0); }

// Both limits count pages of the run from 1, and 0 means no limit on that side. For 3 to 5,
// advance() runs five times, drawing starts at the third page, and the result is 3, the pages
// drawn.
int CZQObForm::printRange(QPagedPaintDevice* device, const Callbacks& cb, int fromPage, int toPage)
{
    m_printedDocs.clear();
    if (!m_loaded || !device)
        return -1;
    device->setPageLayout(pageLayoutOf(m_layout));
    ResetPrintPosition();
    // The painter begins only once there is a page to draw: beginning it
    // opens the device's first page, and a run of nothing opens none.
    QPainter p;
    CZQPrintInfo info;
    OnPrepareFormPrinting(info);
    int n = 0;
    for (info.m_nCurPage = 1; toPage <= 0 || info.m_nCurPage <= toPage; ++info.m_nCurPage) {
        if (!advance(cb))
            break;
        if (fromPage > 0 && info.m_nCurPage < fromPage)
            continue; // the pages before the chosen range still move through their documents
        if (n == 0) {
            if (!p.begin(device))
                return -1;
            OnPrepareDC(p, info);
        } else
            device->newPage();
        drawPage(p, cb);
        notePrinted();
        ++n;
    }
    if (p.isActive())
        p.end();
    return n;
}

int CZQObForm::PrintToPdf(const QString& path, const Callbacks& cb)
{
    if (!m_loaded)
        return -1;
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setTitle(m_layout.title);
    pdf.setCreator(ZQUiCaption());
    return PrintToDevice(&pdf, cb);
}

void CZQObForm::preparePrinter(QPrinter& printer) const
{
    printer.setPageLayout(pageLayoutOf(m_layout));
    // Makes the painter's origin the paper's corner; drawPage() adds the form's margins itself and
    // would otherwise be shifted by the printer's unprintable border.
    printer.setFullPage(true);
    printer.setDocName(m_layout.title);
}

int CZQObForm::Print(QWidget* parent, const Callbacks& cb)
{
    if (!m_loaded)
        return -1;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dlg(&printer, parent);
    dlg.setMinMax(1, std::max(1, GetTotalPages()));
    // Cleared before the dialog, so that a cancelled print doesn't report the documents of an
    // earlier run.
    m_printedDocs.clear();
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    if (printer.printRange() == QPrinter::PageRange)
        return printRange(&printer, cb, printer.fromPage(), printer.toPage());
    return PrintToDevice(&printer, cb);
}

int CZQObForm::PrintPreview(QWidget* parent, const Callbacks& cb)
{
    if (!m_loaded)
        return -1;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(m_layout.title.isEmpty() ? ZQUiCaption() : m_layout.title);
    int pages = 0;
    // The dialog can ask for painting more than once, and each request replays the whole run with
    // its callbacks; pages keeps the count of the last one.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&](QPrinter* pr) { pages = PrintToDevice(pr, cb); });
    ZQUi().DoModal(&dlg);
    m_printedDocs.clear(); // a preview prints nothing
    return pages;
}

int CZQObForm::ExportPdf(QWidget* parent, const Callbacks& cb)
{
    if (!m_loaded)
        return -1;
    QString path = ZQUi().GetSaveFileName(parent, ZQRes(QStringLiteral("PRINT_SAVE_PDF")),
                                          m_pdfName.isEmpty() ? QString() : m_pdfName + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF (*.pdf)"));
    m_printedDocs.clear();
    if (path.isEmpty())
        return 0;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return PrintToPdf(path, cb);
}

// Blank ends are trimmed first. When both numbers are equal or one is empty, a single name
// results; "A/1" and "A/3" give "A_1 - A_3".
QString CZQObForm::DocumentsFileName(const QString& first, const QString& last)
{
    const QString a = first.trimmed(), b = last.trimmed();
    QString name = b.isEmpty() || b == a ? a : a.isEmpty() ? b : a + QStringLiteral(" - ") + b;
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name;
}

int CZQObForm::Run(ZQPrintTarget target, QWidget* parent, const Callbacks& cb)
{
    switch (target) {
    case ZQPrintTarget::Preview:
        return PrintPreview(parent, cb);
    case ZQPrintTarget::Pdf:
        return ExportPdf(parent, cb);
    case ZQPrintTarget::Printer:
        break;
    }
    return Print(parent, cb);
}

// Turns the 0-based m_page into a printed number: on the second of three pages PAGE_1 gives 2/3
// and PAGE_2 gives 3. The PAGE_ names are case-sensitive, the # names are not. An unknown name
// leaves value untouched.
bool CZQObForm::PageVariable(const QString& name, QString& value) const
{
    const int page = m_page + 1, pages = m_docPages;
    if (name == QLatin1String("PAGE_1"))
        value = QStringLiteral("%1/%2").arg(page).arg(pages);
    else if (name == QLatin1String("PAGE_2"))
        value = IsEndPageOfCurDoc() ? QString() : QString::number(page + 1);
    else if (name.compare(QLatin1String("#PAGENO"), Qt::CaseInsensitive) == 0)
        value = QString::number(page);
    else if (name.compare(QLatin1String("#PAGECOUNT"), Qt::CaseInsensitive) == 0)
        value = QString::number(pages);
    else
        return false;
    return true;
}

// The mark is taken off before the lookup, so it works for page variables too: $TOTAL prints
// nothing on pages 1 and 2 of 3 and reaches resolve as TOTAL on page 3. Without a resolve function
// the text is empty.
QString CZQObForm::FieldText(const QString& variable, const std::function<QString(const QString& name)>& resolve) const
{
    QString name = variable;
    if (name.startsWith(QLatin1Char('$'))) {
        if (!IsEndPageOfCurDoc())
            return QString();
        name = name.mid(1);
    }
    QString value;
    if (PageVariable(name, value))
        return value;
    return resolve ? resolve(name) : QString();
}
