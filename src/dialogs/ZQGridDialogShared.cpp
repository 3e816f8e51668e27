/*
 * Lays out the common frame of a grid dialog and binds its keys. ZQBuildGridDialog sets the
 * dialog's own layout, so the dialog must not have one yet; callers add their widgets through the
 * returned top and bottom layouts.
 */
#include "ZQGridDialogShared.h"

#include "CBInputListWnd.h"
#include "CBaseDialog.h"
#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

ZQGridDialogShared ZQBuildGridDialog(CBaseDialog* dlg, int placeId, const QString& totalCaption,
                                    const std::function<void()>& onOK)
{
    ZQGridDialogShared p;
    auto* layout = new QVBoxLayout(dlg);
    p.top = new QVBoxLayout;
    layout->addLayout(p.top);
    auto* place = new QLabel(dlg);
    place->hide();
    dlg->RegisterControl(placeId, place);
    p.grid = new CBInputListWnd(dlg, 1);
    dlg->RegisterControl(1, p.grid);
    layout->addWidget(p.grid, 1);
    p.bottom = new QHBoxLayout;
    p.total = new QLabel(totalCaption, dlg);
    dlg->RegisterControl(1238, p.total);
    p.bottom->addWidget(p.total, 1);
    p.ok = new QPushButton(ZQRes("F11_OK"), dlg);
    p.cancel = new QPushButton(ZQRes("ESC_CANCEL"), dlg);
    // Keeps Enter, typed while lines are being filled in, from pressing a button.
    p.ok->setAutoDefault(false);
    p.cancel->setAutoDefault(false);
    dlg->RegisterControl(1020, p.ok);
    dlg->RegisterControl(2, p.cancel);
    p.bottom->addWidget(p.ok);
    p.bottom->addWidget(p.cancel);
    layout->addLayout(p.bottom);
    // The callback is copied into the connection, so the caller's function object may go; whatever
    // it refers to must live as long as the dialog.
    QObject::connect(p.ok, &QPushButton::clicked, dlg, [onOK]() { onOK(); });
    QObject::connect(p.cancel, &QPushButton::clicked, dlg, [dlg]() { dlg->OnCancel(); });
    ZQAddDialogKey(dlg, Qt::Key_F11, onOK);
    dlg->resize(760, 420);
    return p;
}

void ZQAddDialogKey(CBaseDialog* dlg, int key, const std::function<void()>& action)
{
    auto* s = new QShortcut(QKeySequence(key), dlg);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, dlg, [action]() { action(); });
}

void ZQAddPageKey(CBaseDialog* page, int key, const std::function<void()>& action)
{
    auto* s = new QShortcut(QKeySequence(key), page);
    // Narrower than the dialog's window-wide key: two pages in one window can use the same key,
    // where Qt would find window-wide ones ambiguous and activate neither.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, page, [action]() { action(); });
}
