/*
 * Builds six labelled, read-only amounts and fills them when the dialog opens. The constructor
 * makes a row for each entry of kDebtDetailsFields, and OnInitDialog finds the fields again by id,
 * so both tables must name the same ids. The caller sets the six texts before showing the dialog,
 * as they are read once, on opening.
 */
#include "CAPDlgDebtDetails.h"

#include "CBMergeEdit.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fields from the top: control id, label key.
const struct {
    int id;
    const char* label;
} kDebtDetailsFields[] = {{CAPDlgDebtDetails::IDC_INVOICES, "SUM_AP"},      {CAPDlgDebtDetails::IDC_INCREASE, "DEBT_INCREASE"},
               {CAPDlgDebtDetails::IDC_DECREASE, "DEBT_DECREASE"}, {CAPDlgDebtDetails::IDC_CASH, "TOTALCASH_PAY"},
               {CAPDlgDebtDetails::IDC_TRANSFERS, "SUMBANKAMOUNT"}, {CAPDlgDebtDetails::IDC_CHEQUES, "CHECK_PAY"}};
} // namespace

CAPDlgDebtDetails::CAPDlgDebtDetails(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const auto& f : kDebtDetailsFields) {
        lay->addWidget(new QLabel(ZQRes(f.label), this), row, 0);
        auto* e = RegisterControlT(f.id, new CBMergeEdit(this, f.id));
        e->SetReadOnly(true);
        e->lineEdit()->setAlignment(Qt::AlignRight);
        // After the loop row is 6, one below the last amount, which is where the OK button goes.
        lay->addWidget(e, row++, 1);
    }
    auto* ok = RegisterControlT(1, new QPushButton(QStringLiteral("OK"), this));
    lay->addWidget(ok, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] { EndDialog(1); });
}

bool CAPDlgDebtDetails::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("EXDESCRIPTION"));
    // Pointers to the members, so the texts are not copied; the order is free, since each goes by
    // its id.
    const std::pair<int, const QString*> values[] = {
        {IDC_INVOICES, &m_InvoiceTotal}, {IDC_INCREASE, &m_DebtIncrease},   {IDC_DECREASE, &m_DebtDecrease},
        {IDC_CASH, &m_CashTotal},        {IDC_TRANSFERS, &m_TransferTotal}, {IDC_CHEQUES, &m_ChequeTotal},
    };
    for (const auto& [id, text] : values)
        GetDlgItemT<CBMergeEdit>(id)->SetData(*text);
    return true;
}
