/*
 * Builds controls from layout cells and offers two small helpers for choosing among file names.
 * ZQFileNames lists a folder's matching files, and its result has the form ZQPickName takes.
 */
#include "ZQControlLayout.h"

#include "CBComboPopup.h"
#include "ZQControlHost.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void ZQLayOut(ZQControlHost& host, QWidget* parent, QGridLayout* grid, std::initializer_list<ZQLayoutCell> cells)
{
    for (const ZQLayoutCell& c : cells) {
        const QString caption = ZQCaption(QString::fromUtf8(c.caption));
        QWidget* w = nullptr;
        switch (c.kind) {
        case ZQCtl::Label:
            w = new QLabel(caption, parent);
            break;
        case ZQCtl::Secret: {
            auto* e = new QLineEdit(parent);
            e->setEchoMode(QLineEdit::Password);
            e->setMinimumWidth(220);
            w = e;
            break;
        }
        case ZQCtl::Button:
            w = new QPushButton(caption, parent);
            break;
        case ZQCtl::List:
            w = new QComboBox(parent);
            break;
        }
        // A cell with id -1 goes straight into the grid; any other is registered first, and the
        // widget that RegisterControl returns is the one placed.
        grid->addWidget(c.id == -1 ? w : host.RegisterControl(c.id, w), c.row, c.col);
    }
}

QString ZQPickName(QWidget* parent, const QStringList& names, int width)
{
    // No dialog opens for an empty list, so the caller sees the same null text as after a cancel.
    if (names.isEmpty())
        return QString();
    CBMasterSel pick(parent);
    pick.SetOption(QStringLiteral("FileName,FileName,%1").arg(width), names);
    // OK with no row selected counts as a cancel too.
    if (ZQUi().DoModal(&pick) == IDOK && pick.GetSelIndex() >= 0)
        return pick.GetSelText();
    return QString();
}

QStringList ZQFileNames(const QString& folder, const QStringList& patterns)
{
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
