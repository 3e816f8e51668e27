#pragma once
// The tool bar of forms and dialogs: buttons with texts under their icons.

#include <QToolBar>

#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CMFCXToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CMFCXToolBar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setMovable(false);
    }
};
