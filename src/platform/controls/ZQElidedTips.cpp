/*
 * One event filter on the application sees the tooltip events of every widget and answers those
 * over an item view's cell whose text does not fit. Everything else returns false and goes on to
 * its usual receiver.
 */
#include "ZQElidedTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

class ZQElidedTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return false;
        auto* viewport = qobject_cast<QWidget*>(watched);
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        // The event must come from the viewport itself, since indexAt and visualRect work in
        // viewport coordinates; other children of the view, such as its headers, are let through.
        if (!view || view->viewport() != viewport || !view->model())
            return false;
        const auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex index = view->indexAt(help->pos());
        // A tip of the cell's own is the cell's to show.
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = view->visualRect(index);
        // Room for the style's text margin on both sides: with a focus margin of 2 this is 6, so a
        // 95 pixel text counts as cut in a 100 pixel cell.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        if (text.isEmpty() || view->fontMetrics().horizontalAdvance(text) + margin <= cell.width())
            return false;
        QToolTip::showText(help->globalPos(), text, viewport, cell);
        return true;
    }
};

} // namespace

void ZQInstallElidedTips()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The property marks the filter as installed, so repeated calls add no second one; the
    // application owns the filter as its parent.
    if (!app || app->property("zqElidedTips").toBool())
        return;
    app->setProperty("zqElidedTips", true);
    app->installEventFilter(new ZQElidedTips(app));
}
