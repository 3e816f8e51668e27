/*
 * Builds a print dialog, copies the caller's fields into its controls and copies the choices back
 * when the user decides to print. ReadData moves the number range and the warehouse options from
 * controls to fields, both when splitting is switched and at the end. Print, Preview and PDF share
 * Finish and differ only in the result code, which TargetOf later turns into a print target.
 */
#include "CMyDlgSelectForm.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQItemDialogHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgSelectForm);

CMyDlgSelectForm::CMyDlgSelectForm(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SELFORM_TITLE$เลือกฟอร์ม"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    auto* range = new QHBoxLayout;
    range->addWidget(RegisterControl(1428, new QLineEdit(this)));
    range->addWidget(new QLabel(ZQCaption(QStringLiteral("SELFORM_TO$ถึง:")), this));
    range->addWidget(RegisterControl(1427, new QLineEdit(this)));
    form->addRow(ZQCaption(QStringLiteral("SELFORM_DOCUMENTS$เลือกเอกสารที่ต้องการพิมพ์:")), range);
    FormField = RegisterControlT(1080, new CBMergeEdit(this, 1080));
    form->addRow(ZQCaption(QStringLiteral("SELFORM_FILE$เลือกไฟล์ฟอร์ม:")), FormField);
    auto* split = RegisterControlT(1078, new QCheckBox(ZQCaption(QStringLiteral("SELFORM_SPLIT_WH$พิมพ์แยกเอกสารตามคลัง")), this));
    top->addWidget(split);
    top->addWidget(RegisterControl(1079, new QCheckBox(ZQCaption(QStringLiteral("SELFORM_WH_PRINTERS$พิมพ์ไปที่เครื่องพิมพ์ตามคลังต่างๆ")), this)));
    top->addWidget(RegisterControl(1121, new QCheckBox(ZQCaption(QStringLiteral("SELFORM_SERIALS$พิมพ์หมายเลขซีเรียล")), this)));
    connect(split, &QCheckBox::clicked, this, [this] { OnSplitByWarehouse(); });
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* print = ZQAddButton(this, this, buttons, ID_PRINT, QStringLiteral("SELFORM_PRINT$พิมพ์"));
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(ZQAddButton(this, this, buttons, ID_PREVIEW, QStringLiteral("SELFORM_PREVIEW$ดูก่อนพิมพ์")), &QPushButton::clicked, this,
            [this] { OnPreview(); });
    connect(ZQAddButton(this, this, buttons, ID_PDF, QStringLiteral("PRINT_BTN_PDF$บันทึกเป็น PDF")),
            &QPushButton::clicked, this, [this] { OnPdf(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL$ยกเลิก")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CMyDlgSelectForm::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    FormField->InitialCombo(0, FormNames ? *FormNames : QStringList(), QStringLiteral("Form List,X,400"));
    if (FormNames && !FormNames->isEmpty())
        FormField->SetComboData(0);
    SetDlgItemText(1428, FirstDocNo);
    SetDlgItemText(1427, LastDocNo);
    CheckDlgButton(1078, SplitByWarehouse != 0);
    CheckDlgButton(1079, PrintPerWarehouse != 0);
    // Serial printing starts unchecked whatever PrintSerial holds; the field is only written, in
    // Finish.
    CheckDlgButton(1121, false);
    ShowControl(1121, ShowSerialOption != 0);
    // Must come after the controls are filled: it calls ReadData, which would otherwise overwrite
    // the caller's range and options with blank controls. Setting a check box from code does not
    // emit clicked, so the enabled states need this explicit call.
    OnSplitByWarehouse();
    return true;
}

void CMyDlgSelectForm::ReadData()
{
    FirstDocNo = GetDlgItemText(1428);
    LastDocNo = GetDlgItemText(1427);
    SplitByWarehouse = IsDlgButtonChecked(1078) ? 1 : 0;
    PrintPerWarehouse = IsDlgButtonChecked(1079) ? 1 : 0;
}

void CMyDlgSelectForm::OnSplitByWarehouse()
{
    ReadData();
    EnableControl(1079, SplitByWarehouse != 0);
    // Splitting by warehouse and a number range exclude each other, so the range boxes lock while
    // the per-warehouse printer option opens.
    EnableControl(1428, SplitByWarehouse == 0);
    EnableControl(1427, SplitByWarehouse == 0);
}

void CMyDlgSelectForm::Finish(int code)
{
    ReadData();
    FormName = FormField->comboBox() ? FormField->comboBox()->currentText() : FormField->GetData();
    PrintSerial = IsDlgButtonChecked(1121) ? 1 : 0;
    EndDialog(code);
}

void CMyDlgSelectForm::OnPrint() { Finish(ID_PRINT); }

void CMyDlgSelectForm::OnPreview() { Finish(ID_PREVIEW); }

void CMyDlgSelectForm::OnPdf() { Finish(ID_PDF); }

ZQPrintTarget CMyDlgSelectForm::TargetOf(int result)
{
    // Any other result, Cancel's 2 included, maps to Printer, so a caller has to rule out Cancel
    // before using the target.
    return result == ID_PREVIEW ? ZQPrintTarget::Preview
           : result == ID_PDF   ? ZQPrintTarget::Pdf
                                : ZQPrintTarget::Printer;
}

// The fields may already differ from what the caller set, because a click on the split box runs
// ReadData; only the result tells that nothing was chosen.
void CMyDlgSelectForm::OnCancel() { EndDialog(2); }
