/*
 * Builds a small information box wholly in its constructor: the application's icon beside its
 * title and version, over an OK button that closes through OnOK.
 */
#include "CLIBDlgVendorInfo.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgVendorInfo);

CLIBDlgVendorInfo::CLIBDlgVendorInfo(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("VENDOR_INFO$เกี่ยวกับโปรแกรม"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    auto* picture = RegisterControlT(1092, new QLabel(this));
    // Without a window icon the style's information symbol is used, so the picture is not left
    // blank.
    const QIcon icon = qApp->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                   : qApp->windowIcon();
    picture->setPixmap(icon.pixmap(64, 64));
    row->addWidget(picture);
    QString text = ZQApp().AppTitle;
    // The version goes on a second line; when none is set, the title stands alone without a line
    // break.
    if (!QCoreApplication::applicationVersion().isEmpty())
        text += QLatin1Char('\n') + QCoreApplication::applicationVersion();
    row->addWidget(new QLabel(text, this), 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, 1020, QStringLiteral("OK"));
    // ZQAddButton turns autoDefault off, so the button is made the default here for Enter to press
    // it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}
