#pragma once
// Grid columns that fill their grid: whenever the grid is resized, its
// columns take the widths baseWidths gives for the grid's width, each widened
// (or narrowed) by an equal share of what the grid has left over beyond its
// scroll bar and a margin, never below minWidth.

#include <QList>

#include <functional>

class CBInputListWnd;

void ZQFitGridColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths, int margin,
                      int minWidth);
