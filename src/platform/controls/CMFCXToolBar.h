#pragma once
// The tool bar of forms and dialogs: buttons with texts under their icons.

#include <QToolBar>

class CMFCXToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CMFCXToolBar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setMovable(false);
    }
};
