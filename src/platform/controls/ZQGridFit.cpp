#include "ZQGridFit.h"

#include "CBInputListWnd.h"

#include <QEvent>
#include <QStyle>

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
        const QList<int> base = m_widths(m_grid->width());
        const int n = std::min(int(base.size()), m_grid->GetColumnCount());
        if (n <= 0)
            return;
        int sum = 0;
        for (int c = 0; c < n; ++c)
            sum += base[c];
        const int thumb = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
        const int share = (m_grid->width() - thumb - m_margin - sum) / n;
        for (int c = 0; c < n; ++c)
            m_grid->setColumnWidth(c, std::max(m_min, base[c] + share));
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
