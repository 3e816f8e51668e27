/*
 * Collects a file path and the kind of code in the file, without opening the file. OnInitDialog
 * copies m_CodeKind and m_FilePath into the controls and OnOK copies them back, so the caller sets
 * them before the dialog starts and reads them after OK.
 */
#include "CICDlgImportItemFile.h"

#include "CZQSMainFrame.h"

#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgImportItemFile);

CICDlgImportItemFile::CICDlgImportItemFile(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("DETAIL")));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(ZQRes(QStringLiteral("Use_Type_Code")), this);
    auto* kinds = new QHBoxLayout(box);
    // Both radio buttons have the group box as parent, which is what makes Qt treat them as
    // exclusive: checking one clears the other.
    kinds->addWidget(RegisterControlT(IDC_ITEMCODES, new QRadioButton(ZQRes(QStringLiteral("ITEMCODE")), box)));
    kinds->addWidget(RegisterControlT(IDC_BARCODES, new QRadioButton(ZQRes(QStringLiteral("BAR_CODE")), box)));
    top->addWidget(box);
    auto* file = new QHBoxLayout;
    top->addLayout(file);
    file->addWidget(new QLabel(ZQRes(QStringLiteral("USE_FILE")), this));
    file->addWidget(RegisterControlT(IDC_FILE, new QLineEdit(this)), 1);
    connect(ZQAddButton(this, this, file, IDC_BROWSE, QStringLiteral("...")), &QPushButton::clicked, this,
            [this] { OnBrowse(); });
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CICDlgImportItemFile::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Only the value 1 selects barcodes; any other value falls back to item codes.
    GetDlgItemT<QRadioButton>(m_CodeKind == 1 ? IDC_BARCODES : IDC_ITEMCODES)->setChecked(true);
    GetDlgItemT<QLineEdit>(IDC_FILE)->setText(m_FilePath);
    return true;
}

void CICDlgImportItemFile::OnBrowse()
{
    const QString path = ZQUi().GetOpenFileName(this, ZQRes(QStringLiteral("OPENFILE")), QString(),
                                                QStringLiteral("Text Files (*.txt);;All Files (*)"));
    // An empty path means that no file was chosen, and the path already in the field stays.
    if (path.isEmpty())
        return;
    m_FilePath = path;
    GetDlgItemT<QLineEdit>(IDC_FILE)->setText(path);
}

void CICDlgImportItemFile::OnOK()
{
    m_CodeKind = GetDlgItemT<QRadioButton>(IDC_BARCODES)->isChecked() ? 1 : 0;
    // The field is what counts here, so a path edited by hand after browsing replaces the one
    // OnBrowse stored. The path is only trimmed: an empty or nonexistent one is accepted and left
    // for the caller to handle.
    m_FilePath = GetDlgItemT<QLineEdit>(IDC_FILE)->text().trimmed();
    EndDialog(IDOK_CODE);
}
