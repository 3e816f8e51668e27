#pragma once
// A form's or dialog's controls as data: each cell names the control id (-1 for
// a plain label), its kind, its caption ("KEY$Thai" or a fixed text) and its
// place in the grid. One builder makes and registers them.

#include <QString>
#include <QStringList>
#include <initializer_list>

#include "zq_settings_export.h"

class QGridLayout;
class QWidget;
class ZQControlHost;

enum class ZQCtl { Label, Secret, Button, List };
struct ZQ_SETTINGS_EXPORT ZQLayoutCell {
    int id;
    ZQCtl kind;
    const char* caption;
    int row, col;
};

// Makes the controls as children of parent, registers those with an id in host
// and places them in grid.
ZQ_SETTINGS_EXPORT void ZQLayOut(ZQControlHost& host, QWidget* parent, QGridLayout* grid, std::initializer_list<ZQLayoutCell> cells);

// The control library's pick list of names (one column "caption,FileName,width");
// the name chosen, or a null text when the user cancelled or there was none.
ZQ_SETTINGS_EXPORT QString ZQPickName(QWidget* parent, const QStringList& names, int width = 300);
// The names of the files of a folder that match the patterns, in name order.
ZQ_SETTINGS_EXPORT QStringList ZQFileNames(const QString& folder, const QStringList& patterns);
