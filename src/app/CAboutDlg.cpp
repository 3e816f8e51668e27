/*
 * Lays out a small dialog wholly in its constructor: an icon beside a text, and below them one
 * button whose click runs OnOK.
 */
#include "CAboutDlg.h"

#include "ZQTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("ABOUT_TITLE")));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* text = new QLabel(ZQRes(QStringLiteral("ABOUT_VERSION")), this);
    auto* ok = new QPushButton(ZQRes(QStringLiteral("OK")), this);
    ok->setDefault(true);
    RegisterControl(1, ok);
    connect(ok, &QPushButton::clicked, this, [this]() { OnOK(); });
    // Made without a parent, since the dialog takes one top layout; addLayout below hands the row
    // to that layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addWidget(ok, 0, Qt::AlignRight);
}
