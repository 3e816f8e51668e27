#include "ZQGridFit.h"

#include <QTableView>
#include <QTreeView>

#include "CBInputListWnd.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVariant>

#include <algorithm>

namespace {

class ColumnFitter : public QObject {
public:
    ColumnFitter(CBInputListWnd* grid, std::function<QList<int>(int)> widths, int margin, int minWidth,
                 int fill)
        : QObject(grid), m_grid(grid), m_widths(std::move(widths)), m_fill(fill), m_margin(margin), m_min(minWidth)
    {
        // A figure wider than its column: the columns are fitted again, the
        // others giving up its room.
        connect(grid, &CBInputListWnd::FiguresOutgrown, this, [this] { fit(); }, Qt::QueuedConnection);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_grid && e->type() == QEvent::Resize)
            fit();
        return false;
    }
    void fit()
    {
        QList<int> base = m_widths(m_grid->width());
        const int n = std::min(int(base.size()), m_grid->GetColumnCount());
        if (n <= 0)
            return;
        // A shown column starts from room for its caption (and a date
        // column's dates), so that it reads whole; the grid's free width is
        // then shared equally.
        // (Nor is a section ever narrower than its header allows.)
        const int least = m_grid->horizontalHeader()->minimumSectionSize();
        QList<int> floor(n, m_min);
        int sum = 0, floors = 0;
        for (int c = 0; c < n; ++c) {
            if (base[c] > 0) {
                floor[c] = std::max({m_min, m_grid->WholeWidth(c), least});
                base[c] = std::max(base[c], floor[c]);
            }
            sum += std::max(base[c], m_min);
            floors += floor[c];
        }
        // Whatever its present width, the grid asks for room for the widths
        // its columns are given (and the margin the caller keeps).
        QList<int> natural(base);
        if (!natural.isEmpty())
            natural.last() += m_margin;
        if (m_grid->property("zqNaturalColumnWidths").value<QList<int>>() != natural) {
            m_grid->setProperty("zqNaturalColumnWidths", QVariant::fromValue(natural));
            m_grid->updateGeometry();
        }
        // The room for the columns: the grid less its scroll bar and the
        // caller's margin, and never more than the inside the grid leaves
        // beside its frame and row headers.
        const int thumb = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
        const QHeaderView* rows = m_grid->verticalHeader();
        const int inside = m_grid->width() - 2 * m_grid->frameWidth() - (rows->isVisible() ? rows->sizeHint().width() : 0);
        const int room = std::min(m_grid->width() - m_margin, inside) - thumb;
        if (sum <= room) {
            if (m_fill >= 0 && m_fill < n && base[m_fill] > 0) {
                for (int c = 0; c < n; ++c)
                    m_grid->setColumnWidth(c, std::max(m_min, base[c] + (c == m_fill ? room - sum : 0)));
                return;
            }
            const int share = (room - sum) / n;
            for (int c = 0; c < n; ++c)
                m_grid->setColumnWidth(c, std::max(m_min, base[c] + share));
            return;
        }
        // Too narrow for them all: the columns give up equal shares, none
        // below its caption (what one cannot give the others do), and the
        // widest gives up the odd pixels, so that the grid scrolls sideways
        // only when even the captions do not fit.
        QList<int> width(n);
        for (int c = 0; c < n; ++c)
            width[c] = std::max(base[c], m_min);
        int over = sum - std::max(room, floors);
        while (over > 0) {
            int giving = 0;
            for (int c = 0; c < n; ++c)
                giving += width[c] > floor[c] ? 1 : 0;
            if (giving == 0)
                break;
            const int cut = over / giving;
            if (cut == 0) {
                int widest = -1;
                for (int c = 0; c < n; ++c)
                    if (width[c] > floor[c] && (widest < 0 || width[c] > width[widest]))
                        widest = c;
                const int take = std::min(over, width[widest] - floor[widest]);
                width[widest] -= take;
                over -= take;
                continue;
            }
            for (int c = 0; c < n; ++c) {
                const int take = std::min(cut, width[c] - floor[c]);
                width[c] -= take;
                over -= take;
            }
        }
        for (int c = 0; c < n; ++c)
            m_grid->setColumnWidth(c, width[c]);
    }

private:
    CBInputListWnd* m_grid;
    std::function<QList<int>(int)> m_widths;
    int m_fill, m_margin, m_min;
};

const char* const kFittedProperty = "zqColumnsFitted";
const char* const kSharedProperty = "zqColumnsShared";

// The columns of one list sharing its width (ZQShareListWidths).
class WidthSharer : public QObject {
public:
    WidthSharer(QAbstractItemView* view, QHeaderView* header) : QObject(view), m_view(view), m_header(header)
    {
        view->installEventFilter(this);
        // The inside narrows without the list: its row numbers widen as
        // lines come (a tenth line, a line's command mark).
        view->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            // A width set by the form (a list filled, its columns fitted to
            // what they hold) or dragged by the user is the column's own; the
            // columns share the room again once the form is done.
            if (m_sharing)
                return;
            if (section < m_given.size())
                m_given[section] = size;
            later();
        });
        connect(header, &QHeaderView::sectionCountChanged, this, [this] {
            m_given.clear();
            later();
        });
        if (auto* grid = qobject_cast<CBInputListWnd*>(view))
            connect(grid, &CBInputListWnd::FiguresOutgrown, this, [this] { later(); });
        later();
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once the list has laid out its inside at the new size.
        if ((watched == m_view && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            || (watched == m_view->viewport() && e->type() == QEvent::Resize))
            later();
        return false;
    }

private:
    void share()
    {
        m_pending = false;
        const int n = m_header->count();
        if (n == 0 || !m_header->model() || !m_view->isVisible())
            return;
        if (m_given.size() != n) {
            m_given.clear();
            for (int s = 0; s < n; ++s)
                m_given << m_header->sectionSize(s);
        }
        // A last column that stretches takes what is left: it claims only its
        // caption (and the header's default width, which it keeps when stretched).
        int last = -1;
        if (m_header->stretchLastSection())
            for (int s = n - 1; s >= 0 && last < 0; --s)
                if (!m_header->isSectionHidden(s))
                    last = s;
        QList<int> caption(n, 0), given = m_given;
        int sum = 0, least = 0;
        for (int s = 0; s < n; ++s) {
            if (m_header->isSectionHidden(s) || given[s] == 0)
                continue;
            const QString text = m_header->model()->headerData(s, Qt::Horizontal).toString();
            int whole = std::max(m_header->minimumSectionSize(), text.trimmed().isEmpty() ? 0 : ZQHeaderTextWidth(m_header, s, text));
            // A line grid's column also holds its dates whole, and a number
            // column is given at least the room of its longest figure.
            if (const auto* grid = qobject_cast<const CBInputListWnd*>(m_view)) {
                whole = std::max(whole, grid->WholeWidth(s));
                if (grid->GetColStyle(s) & GRID_NUMBER_FLAG)
                    given[s] = std::max(given[s], whole);
            }
            if (s == last)
                given[s] = std::max(whole, m_header->defaultSectionSize());
            caption[s] = std::min(given[s], whole);
            sum += given[s];
            least += caption[s];
        }
        // The room the columns have: the list's inside, less a vertical scroll bar it may need.
        int room = m_view->viewport()->width();
        if (!m_view->verticalScrollBar()->isVisible())
            room -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
        const double part = sum <= room ? 1.0 : sum <= least ? 0.0 : double(room - least) / double(sum - least);
        // (The last column is given its claim too: a stretched section never
        // shrinks below the width it was last given, and would make the list
        // scroll by what the form once gave it.)
        m_sharing = true;
        for (int s = 0; s < n; ++s)
            if (!m_header->isSectionHidden(s) && given[s] > 0)
                m_header->resizeSection(s, caption[s] + int((given[s] - caption[s]) * std::max(0.0, part)));
        m_sharing = false;
    }
    // The columns share the room once the events before have run.
    void later()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] { share(); }, Qt::QueuedConnection);
    }

    QAbstractItemView* m_view;
    QHeaderView* m_header;
    QList<int> m_given;
    bool m_sharing = false, m_pending = false;
};

} // namespace

void ZQShareListWidths(QWidget* root)
{
    if (!root)
        return;
    for (QHeaderView* h : root->findChildren<QHeaderView*>()) {
        auto* view = qobject_cast<QAbstractItemView*>(h->parentWidget());
        if (h->orientation() != Qt::Horizontal || !view || view->property(kFittedProperty).toBool()
            || view->property(kSharedProperty).toBool())
            continue;
        view->setProperty(kSharedProperty, true);
        new WidthSharer(view, h);
    }
}

void ZQFitGridColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths, int margin, int minWidth,
                      int fillColumn)
{
    if (!grid)
        return;
    grid->setProperty(kFittedProperty, true);
    auto* fitter = new ColumnFitter(grid, std::move(baseWidths), margin, minWidth, fillColumn);
    grid->installEventFilter(fitter);
    fitter->fit();
}

int ZQHeaderTextWidth(QHeaderView* header, int section, const QString& text)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.text = text;
    opt.section = section;
    // A list that selects whole rows draws every caption in bold while a row
    // is chosen: the caption is measured as it is then drawn.
    const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
    if (header->highlightSections() && view && view->selectionBehavior() == QAbstractItemView::SelectRows) {
        QFont bold = header->font();
        bold.setBold(true);
        opt.fontMetrics = QFontMetrics(bold);
    }
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width() + 2;
}

namespace {
template <class View>
void widenToContents(View* view)
{
    if (!view || !view->model())
        return;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c) && view->columnWidth(c) > 0)
            view->setColumnWidth(c, std::max(view->columnWidth(c), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c)));
}
} // namespace

void ZQWidenToContents(QTreeView* list) { widenToContents(list); }
void ZQWidenToContents(QTableView* grid) { widenToContents(grid); }

void ZQKeepHeadersWhole(QWidget* root)
{
    if (!root)
        return;
    for (QHeaderView* h : root->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->model() || qobject_cast<CBInputListWnd*>(h->parentWidget()))
            continue;
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) == 0)
                continue;
            const int need = ZQHeaderTextWidth(h, s, h->model()->headerData(s, Qt::Horizontal).toString());
            if (h->sectionSize(s) < need)
                h->resizeSection(s, need);
        }
    }
}

ZQGridFooter::ZQGridFooter(CBInputListWnd* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const auto later = [this] { QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection); };
    connect(header, &QHeaderView::sectionResized, this, later);
    connect(header, &QHeaderView::sectionMoved, this, later);
    connect(header, &QHeaderView::geometriesChanged, this, later);
    connect(header, &QHeaderView::sectionCountChanged, this, later);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    grid->installEventFilter(this);
}

void ZQGridFooter::SetUnder(int column, QWidget* widget)
{
    widget->setParent(this);
    widget->show();
    auto it = std::find_if(m_under.begin(), m_under.end(), [widget](const auto& u) { return u.second == widget; });
    if (it != m_under.end())
        it->first = column;
    else
        m_under.append({column, widget});
    updateGeometry();
    place();
}

void ZQGridFooter::SetBefore(QWidget* widget)
{
    widget->setParent(this);
    widget->show();
    m_before = widget;
    updateGeometry();
    place();
}

QSize ZQGridFooter::sizeHint() const
{
    int h = 0;
    for (const auto& u : m_under)
        h = std::max(h, u.second->sizeHint().height());
    if (m_before)
        h = std::max(h, m_before->sizeHint().height());
    return QSize(0, h);
}

void ZQGridFooter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

bool ZQGridFooter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_grid && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
    return false;
}

void ZQGridFooter::place()
{
    QHeaderView* header = m_grid->horizontalHeader();
    // Where the grid's cells begin, in the strip's own places.
    const int origin = m_grid->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    int first = -1;
    for (const auto& [column, widget] : std::as_const(m_under)) {
        const bool shown = column >= 0 && column < header->count() && !header->isSectionHidden(column);
        widget->setVisible(shown);
        if (!shown)
            continue;
        const int x = origin + header->sectionViewportPosition(column);
        widget->setGeometry(x, 0, header->sectionSize(column), height());
        first = first < 0 ? x : std::min(first, x);
    }
    if (m_before) {
        const int right = first < 0 ? width() : first;
        m_before->setGeometry(0, 0, std::max(0, right - 4), height());
    }
}
