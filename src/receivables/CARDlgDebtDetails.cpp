/*
 * Shows the credit the customer was approved beside the receipt's totals and takes back one amount
 * and a comment. The constructor registers each control under its id, and OnInitDialog and OnOK
 * find it again by that id alone. Nothing here adds up or compares amounts: the totals are shown
 * as the caller filled them in.
 */
#include "CARDlgDebtDetails.h"

#include "CBMergeEdit.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>


namespace {

// The fields of the two boxes: control id, label key.
const struct {
    int id;
    const char* label;
} kTotals[] = {{CARDlgDebtDetails::IDC_INVOICES, "SUM_AP"},         {CARDlgDebtDetails::IDC_INCREASE, "DEBT_INCREASE"},
               {CARDlgDebtDetails::IDC_DECREASE, "DEBT_DECREASE"},   {CARDlgDebtDetails::IDC_CASH, "TOTALCASH"},
               {CARDlgDebtDetails::IDC_CARD, "SUMCREDITAMOUNT"},     {CARDlgDebtDetails::IDC_CHEQUES, "TOTAL_CHECK"}};
} // namespace

CARDlgDebtDetails::CARDlgDebtDetails(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* top = new QGridLayout(this);
    auto* upper = new QGroupBox(this);
    auto* lower = new QGroupBox(this);
    auto* u = new QGridLayout(upper);
    auto* l = new QGridLayout(lower);
    // Puts a label and its edit side by side on one row and hands the edit back, so that the
    // caller can disable it in the same expression.
    const auto field = [this](QGridLayout* lay, int id, const char* label, int row) {
        lay->addWidget(new QLabel(ZQRes(label), this), row, 0);
        auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
        lay->addWidget(f, row, 1);
        return f;
    };
    field(u, IDC_APPROVE, "APPROVE_CREDIT", 0)->setEnabled(false);
    field(u, IDC_LIMITRETURN, "DEBTLIMITRETURN", 1);
    u->addWidget(new QLabel(ZQRes("COMMENT_DESC"), this), 2, 0);
    u->addWidget(RegisterControlT(IDC_COMMENT, new QPlainTextEdit(this)), 2, 1);
    // Rows follow the order of kTotals, so moving an entry there moves its field on the screen.
    int row = 0;
    for (const auto& t : kTotals)
        field(l, t.id, t.label, row++)->setEnabled(false);
    top->addWidget(upper, 0, 0, 1, 2);
    top->addWidget(lower, 1, 0, 1, 2);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK"), this));
    auto* cancel = RegisterControlT(2, new QPushButton(QStringLiteral("CANCEL"), this));
    top->addWidget(ok, 2, 0);
    top->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CARDlgDebtDetails::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("EXDESCRIPTION"));
    GetDlgItemT<CBMergeEdit>(IDC_LIMITRETURN)->InitialNumber(0, 2, 1);
    // The customer's approved credit, as the customer master keeps it.
    QString approved;
    // The text stays empty when the query fails or finds no customer under the code.
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT DebtLimit1 FROM ZQAR WHERE Code = ?"), {m_CustomerCode.trimmed()}))
        for (; !rs.IsEOF(); rs.FetchRow())
            approved = rs.GetFieldValue(1).trimmed();
    // Holds pointers rather than copies, so the approved credit has to be read before the loop
    // below runs.
    const std::pair<int, const QString*> values[] = {
        {IDC_CASH, &m_CashTotal},         {IDC_CHEQUES, &m_ChequeTotal},   {IDC_INVOICES, &m_InvoiceTotal},
        {IDC_INCREASE, &m_DebtIncrease},  {IDC_DECREASE, &m_DebtDecrease}, {IDC_CARD, &m_CardTotal},
        {IDC_LIMITRETURN, &m_LimitReturn}, {IDC_APPROVE, &approved},
    };
    for (const auto& [id, text] : values)
        GetDlgItemT<CBMergeEdit>(id)->SetData(*text);
    GetDlgItemT<QPlainTextEdit>(IDC_COMMENT)->setPlainText(m_Comment);
    return true;
}

void CARDlgDebtDetails::OnOK()
{
    // Copied before the dialog closes. Cancel does not come through here, so it leaves both
    // members as the caller set them.
    m_LimitReturn = GetDlgItemT<CBMergeEdit>(IDC_LIMITRETURN)->GetData();
    m_Comment = GetDlgItemT<QPlainTextEdit>(IDC_COMMENT)->toPlainText();
    EndDialog(1);
}
