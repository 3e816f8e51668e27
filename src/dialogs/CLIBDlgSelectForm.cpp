#include "CLIBDlgSelectForm.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgSelectForm);

CLIBDlgSelectForm::CLIBDlgSelectForm(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("SELFORM_TITLE"));
    resize(520, 320);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_FormEdit = RegisterControlT(1062, new CBMergeEdit(this, 1062));
    m_FromNoEdit = RegisterControlT(1063, new QLineEdit(this));
    m_ToNoEdit = RegisterControlT(1064, new QLineEdit(this));
    m_FromChqEdit = RegisterControlT(1066, new CBMergeEdit(this, 1066));
    m_ToChqEdit = RegisterControlT(1067, new CBMergeEdit(this, 1067));
    form->addRow(QStringLiteral("Select Form:"), m_FormEdit);
    form->addRow(QStringLiteral("From No. :"), m_FromNoEdit);
    form->addRow(QStringLiteral("To No. :"), m_ToNoEdit);
    form->addRow(QStringLiteral("From Chq No. :"), m_FromChqEdit);
    form->addRow(QStringLiteral("To Chq No. :"), m_ToChqEdit);
    const struct {
        int id;
        const char* text;
    } checks[] = {{8000, "Document Form"}, {8001, "GL Slip Form"}, {8002, "Withhold. Tax Form"}, {8003, "Print Serial Number"}};
    for (const auto& c : checks) {
        auto* box = RegisterControlT(c.id, new QCheckBox(QString::fromLatin1(c.text), this));
        top->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, id = c.id] {
            if (id == 8003)
                OnPrintSerial();
            UpdateButtons();
        });
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1111, QStringLiteral("SELFORM_PRINT")), &QPushButton::clicked, this,
            [this] { OnPrint(); });
    connect(ZQAddButton(this, this, buttons, 1077, QStringLiteral("SELFORM_PREVIEW")), &QPushButton::clicked, this,
            [this] { OnPreview(); });
    // The printer is chosen when printing; the set-up button stays disabled.
    ZQAddButton(this, this, buttons, 1078, QStringLiteral("PRINTER_SETUP_BUTTON"))->setEnabled(false);
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CLIBDlgSelectForm::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const QStringList names = m_FormNames ? *m_FormNames : QStringList();
    m_FormEdit->InitialCombo(0, names, QStringLiteral("Form List,X,400"));
    if (m_FormIndex < 0 || m_FormIndex >= names.size())
        m_FormIndex = 0;
    m_FormEdit->SetComboData(m_FormIndex);

    CQDataSource& ds = DataSource();
    for (CBMergeEdit* f : {m_FromChqEdit, m_ToChqEdit})
        f->InitialLink(0, &ds, QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber"), QStringLiteral("MyDescription"));
    if (m_AllowSerial == 0)
        m_PrintSerial = 0;
    EnableControl(8003, m_AllowSerial != 0);
    m_FromChqEdit->SetData(m_FromChq);
    m_ToChqEdit->SetData(m_ToChq);
    m_FromNoEdit->setText(m_FromNo);
    m_ToNoEdit->setText(m_ToNo);
    CheckDlgButton(8000, m_DocForm != 0);
    CheckDlgButton(8001, m_GLSlip != 0);
    CheckDlgButton(8002, m_WTaxForm != 0);
    CheckDlgButton(8003, m_PrintSerial != 0);
    m_glSlipOffered = m_GLSlip != 0;
    m_wtaxOffered = m_WTaxForm != 0;
    EnableControl(8001, m_glSlipOffered);
    EnableControl(8002, m_wtaxOffered);
    EnableControl(1078, false);
    UpdateButtons();
    return true;
}

void CLIBDlgSelectForm::UpdateButtons()
{
    const bool doc = IsDlgButtonChecked(8000), gl = IsDlgButtonChecked(8001), wtax = IsDlgButtonChecked(8002),
               serial = IsDlgButtonChecked(8003);
    const int forms = int(doc) + int(gl) + int(wtax);
    EnableControl(1111, forms > 0 || serial);
    EnableControl(1077, forms == 1 || (forms == 0 && serial));
}

void CLIBDlgSelectForm::OnPrintSerial()
{
    const bool enable = !(IsDlgButtonChecked(8003) && !IsDlgButtonChecked(8000));
    if (m_glSlipOffered)
        EnableControl(8001, enable);
    if (m_wtaxOffered)
        EnableControl(8002, enable);
}

void CLIBDlgSelectForm::finish(int result)
{
    m_FormName = m_FormEdit->GetData();
    m_FromNo = m_FromNoEdit->text();
    m_ToNo = m_ToNoEdit->text();
    m_FromChq = m_FromChqEdit->GetData();
    m_ToChq = m_ToChqEdit->GetData();
    m_DocForm = IsDlgButtonChecked(8000) ? 1 : 0;
    m_GLSlip = IsDlgButtonChecked(8001) ? 1 : 0;
    m_WTaxForm = IsDlgButtonChecked(8002) ? 1 : 0;
    m_PrintSerial = IsDlgButtonChecked(8003) ? 1 : 0;
    if (m_FromNo.isEmpty() || m_ToNo.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SELECTFORM_NO_RANGE")));
        return;
    }
    if (m_FromChq.isEmpty() || m_ToChq.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SELECTFORM_NO_CHQ_RANGE")));
        m_FromChqEdit->setFocus();
        return;
    }
    EndDialog(result);
}

void CLIBDlgSelectForm::OnPrint() { finish(ResultPrint); }
void CLIBDlgSelectForm::OnPreview() { finish(ResultPreview); }
void CLIBDlgSelectForm::OnCancel() { EndDialog(ResultCancel); }
