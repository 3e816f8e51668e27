/*
 * Builds a print-selection dialog from a static table of controls and carries its choices between
 * the caller's public members and the widgets. The constructor turns each table row into a widget
 * and registers those with an id, which the later steps use to reach them. OnInitDialog then
 * copies the members into the controls, and clicks on the check boxes run UpdateButtons to decide
 * which outputs are open. Print, Preview and PDF all end in finish, which copies the controls back
 * into the members before closing with the matching result; Cancel closes without that copy.
 */
#include "CSelectBillFormDlg.h"

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Selects the widget the constructor creates. A new kind needs its own case there, or the widget
// pointer stays null when it reaches the grid.
enum class Kind { Label, Edit, Combo, Check, Button };
struct Control {
    int id; // 0: a label without an id
    Kind kind;
    const char* caption;
    // Zero-based grid cell and the number of columns covered: the form list at column 1 with span
    // 3 fills columns 1 to 3.
    int row, column, span;
};

// The dialog's layout: one grid of four columns.
const Control kControls[] = {
    {0, Kind::Label, "PRINT_FORM_FILE$แบบฟอร์ม:", 0, 0, 1},
    {CSelectBillFormDlg::IDC_FORM, Kind::Combo, "", 0, 1, 3},
    {0, Kind::Label, "PRINT_FROM_NO$จากเลขที่:", 1, 0, 1},
    {CSelectBillFormDlg::IDC_FROMNO, Kind::Edit, "", 1, 1, 1},
    {0, Kind::Label, "PRINT_TO_NO$ถึงเลขที่:", 1, 2, 1},
    {CSelectBillFormDlg::IDC_TONO, Kind::Edit, "", 1, 3, 1},
    {CSelectBillFormDlg::IDC_DOCFORM, Kind::Check, "PRINT_KIND_DOC$แบบฟอร์มเอกสาร", 2, 0, 2},
    {CSelectBillFormDlg::IDC_GLSLIP, Kind::Check, "PRINT_KIND_SLIP$ใบสำคัญลงบัญชี", 2, 2, 2},
    {CSelectBillFormDlg::IDC_WTAXFORM, Kind::Check, "PRINT_KIND_WTAX$หนังสือรับรองการหักภาษี ณ ที่จ่าย", 3, 0, 2},
    {CSelectBillFormDlg::IDC_SERIAL, Kind::Check, "PRINT_KIND_SERIAL$พิมพ์หมายเลขซีเรียล", 3, 2, 2},
    {CSelectBillFormDlg::IDC_PRINT, Kind::Button, "PRINT_BTN_PRINT$พิมพ์", 4, 0, 1},
    {CSelectBillFormDlg::IDC_PREVIEW, Kind::Button, "PRINT_BTN_PREVIEW$แสดงก่อนพิมพ์", 4, 1, 1},
    {CSelectBillFormDlg::IDC_PDF, Kind::Button, "PRINT_BTN_PDF$บันทึกเป็น PDF", 4, 2, 1},
    {CSelectBillFormDlg::IDC_CANCEL, Kind::Button, "PRINT_BTN_CANCEL$ยกเลิก", 4, 3, 1},
};

} // namespace

CSelectBillFormDlg::CSelectBillFormDlg(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SELECT_FORM_CAPTION$เลือกแบบฟอร์มที่จะพิมพ์"));
    auto* grid = new QGridLayout(this);
    for (const Control& c : kControls) {
        const QString caption = QString::fromUtf8(c.caption);
        QWidget* w = nullptr;
        switch (c.kind) {
        case Kind::Label:
            w = new QLabel(ZQCaption(caption), this);
            break;
        case Kind::Edit:
            w = new QLineEdit(this);
            break;
        case Kind::Combo:
            // OnInitDialog and finish use m_form without a null test, so the table must hold a
            // Combo row, and just one, since a second would replace the pointer.
            w = m_form = new CBMergeEdit(this, c.id);
            break;
        case Kind::Check: {
            auto* box = new QCheckBox(caption, this);
            // QCheckBox emits clicked for the user's clicks but not for setChecked, so
            // OnInitDialog calls UpdateButtons itself after setting the ticks.
            connect(box, &QCheckBox::clicked, this, [this] { UpdateButtons(); });
            w = box;
            break;
        }
        case Kind::Button: {
            auto* b = new QPushButton(caption, this);
            // An auto-default button in a QDialog takes the default role while it has focus; with
            // that off, Enter stays with Print.
            b->setAutoDefault(false);
            const int id = c.id;
            connect(b, &QPushButton::clicked, this, [this, id] {
                switch (id) {
                case IDC_PRINT: OnPrint(); break;
                case IDC_PREVIEW: OnPreview(); break;
                case IDC_PDF: OnPdf(); break;
                // Cancel arrives here, and so would a button added to the table without a case
                // above.
                default: OnCancel(); break;
                }
            });
            if (id == IDC_PRINT)
                b->setDefault(true);
            w = b;
            break;
        }
        }
        if (c.id)
            RegisterControl(c.id, w);
        grid->addWidget(w, c.row, c.column, 1, c.span);
    }
}

bool CSelectBillFormDlg::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_form->InitialCombo(0, m_FormNames, QStringLiteral("Form List,X,400"));
    // With three names, -1 or 3 becomes 0. An empty list also gives 0, but then nothing is
    // selected below.
    if (m_FormIndex < 0 || m_FormIndex >= m_FormNames.size())
        m_FormIndex = 0;
    if (!m_FormNames.isEmpty())
        m_form->SetComboData(m_FormIndex);
    SetDlgItemText(IDC_FROMNO, m_FromNo);
    SetDlgItemText(IDC_TONO, m_ToNo);
    // A kind that isn't offered loses its tick before the boxes are set. Otherwise a disabled slip
    // box left ticked beside the document form would count as two runs and close Preview and PDF,
    // with no way for the user to untick it.
    if (!m_AllowSlip)
        m_GLSlip = 0;
    if (!m_AllowWTax)
        m_WTaxForm = 0;
    if (!m_AllowSerial)
        m_PrintSerial = 0;
    CheckDlgButton(IDC_DOCFORM, m_DocForm != 0);
    CheckDlgButton(IDC_GLSLIP, m_GLSlip != 0);
    CheckDlgButton(IDC_WTAXFORM, m_WTaxForm != 0);
    CheckDlgButton(IDC_SERIAL, m_PrintSerial != 0);
    EnableControl(IDC_GLSLIP, m_AllowSlip != 0);
    EnableControl(IDC_WTAXFORM, m_AllowWTax != 0);
    EnableControl(IDC_SERIAL, m_AllowSerial != 0);
    UpdateButtons();
    return true;
}

void CSelectBillFormDlg::UpdateButtons()
{
    // Document form plus serial numbers gives forms 1, runs 1: all three outputs open. Slip plus
    // serial numbers gives forms 1, runs 2: Print only. Serial numbers alone give forms 0, runs 1:
    // all three again.
    const int forms = int(IsDlgButtonChecked(IDC_DOCFORM)) + int(IsDlgButtonChecked(IDC_GLSLIP))
                      + int(IsDlgButtonChecked(IDC_WTAXFORM));
    const bool serial = IsDlgButtonChecked(IDC_SERIAL);
    // The serial numbers print within the document form, else on a run of their own.
    const int runs = forms + (serial && !IsDlgButtonChecked(IDC_DOCFORM) ? 1 : 0);
    const bool one = runs == 1;
    EnableControl(IDC_PRINT, forms > 0 || serial);
    EnableControl(IDC_PREVIEW, one);
    EnableControl(IDC_PDF, one);
}

void CSelectBillFormDlg::finish(int result)
{
    const int control = result == ResultPrint ? IDC_PRINT : result == ResultPreview ? IDC_PREVIEW : IDC_PDF;
    // OnOK reaches this through OnPrint without a button click, so the disabled state has to be
    // tested here too.
    if (!IsControlEnabled(control))
        return;
    m_FormName = m_form->comboBox() ? m_form->comboBox()->currentText().trimmed() : m_form->GetData().trimmed();
    // Without an inner combo box the index is -1, and only m_FormName tells the choice.
    m_FormIndex = m_form->comboBox() ? m_form->comboBox()->currentIndex() : -1;
    m_FromNo = GetDlgItemText(IDC_FROMNO).trimmed();
    m_ToNo = GetDlgItemText(IDC_TONO).trimmed();
    m_DocForm = IsDlgButtonChecked(IDC_DOCFORM) ? 1 : 0;
    m_GLSlip = IsDlgButtonChecked(IDC_GLSLIP) ? 1 : 0;
    m_WTaxForm = IsDlgButtonChecked(IDC_WTAXFORM) ? 1 : 0;
    m_PrintSerial = IsDlgButtonChecked(IDC_SERIAL) ? 1 : 0;
    // Both numbers are already trimmed, so blanks count as empty. The dialog stays open with the
    // focus on the first empty field: the from number when both are missing.
    if (m_FromNo.isEmpty() || m_ToNo.isEmpty()) {
        ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("PRINT_RANGE_EMPTY")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(m_FromNo.isEmpty() ? IDC_FROMNO : IDC_TONO);
        return;
    }
    EndDialog(result);
}
