#pragma once
// Grid columns that fill their grid: whenever the grid is resized, its
// columns take the widths baseWidths gives for the grid's width, each widened
// (or narrowed) by an equal share of what the grid has left over beyond its
// scroll bar and a margin, never below minWidth nor below what the column
// needs to read whole (CBInputListWnd::WholeWidth). Given a fillColumn, that
// column alone takes what is left over (a voucher's description beside
// amounts that need no more than their widths); a grid too narrow for the
// widths given still takes equal shares from every column.

#include <QList>
#include <QWidget>

#include "zq_controls_export.h"

class QHeaderView;
class QTableView;
class QTreeView;
class QString;
class QWidget;

#include <functional>

class CBInputListWnd;

ZQ_CONTROLS_EXPORT void ZQFitGridColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths, int margin,
                      int minWidth, int fillColumn = -1);

// The width at which a header section shows the text whole.
ZQ_CONTROLS_EXPORT int ZQHeaderTextWidth(QHeaderView* header, int section, const QString& text);

// Widens every shown column of the lists under root (other than the line
// grids, which keep their captions whole themselves) that is narrower than
// its caption, so that each header reads whole.
ZQ_CONTROLS_EXPORT void ZQKeepHeadersWhole(QWidget* root);

// Widens each shown column of a list that is narrower than what it holds,
// so that its dates, numbers and amounts read whole (never narrows one).
ZQ_CONTROLS_EXPORT void ZQWidenToContents(QTreeView* list);
ZQ_CONTROLS_EXPORT void ZQWidenToContents(QTableView* grid);

// Lets the columns of every list under root (line grids included, but not
// those ZQFitGridColumns fills) share a width too small for them all: a list
// narrower than its columns narrows each column by a share of what it has
// beyond its caption (a line grid's column beyond what it needs to read
// whole, its dates too), so that it scrolls sideways only when even the
// captions do not fit; given the room again, the columns take back the widths they
// were given. A column the user drags keeps what the user gave it.
ZQ_CONTROLS_EXPORT void ZQShareListWidths(QWidget* root);

// A strip that a form lays out under a line grid: each widget set under a
// column stands under that column, as wide as it, and follows it when the
// columns are resized, moved or scrolled; the widget set before them ends
// where the first of them begins (a caption of totals). A widget set under
// another column again moves there.
class ZQ_CONTROLS_EXPORT ZQGridFooter : public QWidget {
public:
    ZQGridFooter(CBInputListWnd* grid, QWidget* parent);
    void SetUnder(int column, QWidget* widget);
    void SetBefore(QWidget* widget);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
    CBInputListWnd* m_grid;
    QList<QPair<int, QWidget*>> m_under;
    QWidget* m_before = nullptr;
};
