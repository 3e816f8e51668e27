/*
 * Collects a file path and a transfer direction, and does no transfer itself. The path can be
 * typed or filled in by the browse button, and OK copies both choices from the controls into
 * members, which the properties hand to the caller. Until OK is pressed the members keep their
 * earlier values, so a cancelled dialog must not be read as a choice.
 */
#include "CMyDlgImportExport.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ZQ_REGISTER_VIEW(CMyDlgImportExport);

CMyDlgImportExport::CMyDlgImportExport(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("IMPEXP_TITLE")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("IMPEXP_SELECT_FILE")), this), 0, 0);
    grid->addWidget(RegisterControlT(IDC_PATH, new QLineEdit(this)), 0, 1);
    auto* browse = RegisterControlT(IDC_BROWSE, new QPushButton(QStringLiteral("..."), this));
    browse->setFixedWidth(32);
    grid->addWidget(browse, 0, 2);
    auto* imp = RegisterControlT(IDC_IMPORT, new QRadioButton(ZQRes(QStringLiteral("IMPEXP_IMPORT")), this));
    auto* exp = RegisterControlT(IDC_EXPORT, new QRadioButton(ZQRes(QStringLiteral("IMPEXP_EXPORT")), this));
    // Matches the default direction 0. Qt keeps radio buttons of one parent exclusive, so checking
    // one clears the other.
    imp->setChecked(true);
    auto* dir = new QHBoxLayout;
    dir->addWidget(imp);
    dir->addWidget(exp);
    dir->addStretch();
    grid->addLayout(dir, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    setMinimumWidth(420);
}

void CMyDlgImportExport::OnBrowse()
{
    const QString path = XGetOpenFileName(ZQApp().MainFrame(), ZQRes(QStringLiteral("IMPEXP_SELECT_FILE_TITLE")),
                                          QStringLiteral("Text file(*.txt)"), QStringLiteral("txt"));
    // An empty result leaves the path already in the field as it was.
    if (!path.isEmpty())
        SetDlgItemText(IDC_PATH, path);
}

void CMyDlgImportExport::OnOK()
{
    // The controls are read before the base class handles OK, so the members are set by the time
    // the dialog ends. The path is taken as typed, neither trimmed nor tested.
    m_direction = IsDlgButtonChecked(IDC_EXPORT) ? 1 : 0;
    m_path = GetDlgItemText(IDC_PATH);
    CMyBaseDialog::OnOK();
}
