#include "ZQGridFit.h"

#include "CBInputListWnd.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

class ColumnFitter : public QObject {
public:
    ColumnFitter(CBInputListWnd* grid, std::function<QList<int>(int)> widths, int margin, int minWidth)
        : QObject(grid), m_grid(grid), m_widths(std::move(widths)), m_margin(margin), m_min(minWidth)
    {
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
        // A shown column starts from room for its caption, so that the
        // header reads whole; the grid's free width is then shared equally,
        // and a grid too narrow for them all scrolls rather than cut one.
        // (Nor is a section ever narrower than its header allows.)
        const int least = m_grid->horizontalHeader()->minimumSectionSize();
        int sum = 0;
        for (int c = 0; c < n; ++c) {
            if (base[c] > 0)
                base[c] = std::max({base[c], m_grid->CaptionWidth(c), least});
            sum += base[c];
        }
        const int thumb = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
        const int share = (m_grid->width() - thumb - m_margin - sum) / n;
        for (int c = 0; c < n; ++c)
            m_grid->setColumnWidth(c, std::max({m_min, base[c] + share, base[c] > 0 ? m_grid->CaptionWidth(c) : 0}));
    }

private:
    CBInputListWnd* m_grid;
    std::function<QList<int>(int)> m_widths;
    int m_margin, m_min;
};

} // namespace

void ZQFitGridColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths, int margin, int minWidth)
{
    if (!grid)
        return;
    auto* fitter = new ColumnFitter(grid, std::move(baseWidths), margin, minWidth);
    grid->installEventFilter(fitter);
    fitter->fit();
}

int ZQHeaderTextWidth(QHeaderView* header, int section, const QString& text)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.text = text;
    opt.section = section;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width() + 2;
}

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
