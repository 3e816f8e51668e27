/*
 * Gives QTabWidget calls in index, caption, page order, with page switching refused outside the
 * existing range.
 */
#include "CTabCtrlEx.h"

int CTabCtrlEx::InsertItem(int index, const QString& caption, QWidget* page)
{
    return insertTab(index, page, caption);
}

bool CTabCtrlEx::GotoTabPage(int index)
{
    if (index < 0 || index >= count())
        return false;
    setCurrentIndex(index);
    return true;
}
