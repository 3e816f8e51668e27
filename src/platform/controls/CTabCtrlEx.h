#pragma once
// A tab control whose tabs each show a page widget (the tab's item data).

#include <QTabWidget>

#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CTabCtrlEx : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabCtrlEx(QWidget* parent = nullptr) : QTabWidget(parent) {}

    // Adds a tab showing the page; returns its index.
    int InsertItem(int index, const QString& caption, QWidget* page);
    int GetItemCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    // Selects a tab and shows its page; false when there is no such tab.
    bool GotoTabPage(int index);
    QWidget* GetItemData(int index) const { return widget(index); }
};
