/*
 * Shows and edits the number, date, remark and amount details of a deposit receipt. OnInitDialog
 * loads the number formats and groups, proposes numbers, then lays the caller's members over them.
 * The controls hold the working values from then on: SplitTotal reads and writes controls, not
 * members, and OnOK copies them back once the total is accepted. A caller therefore fills the
 * members before the dialog opens and reads them after it closes with IDOK_CODE.
 */
#include "CBILLDlgDepositReceipt.h"

#include "CBILLDlgCommon.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
using DepositReceiptDlg = CBILLDlgDepositReceipt;
// Row and column place each field in the grid. The two dates start at column 2 of rows 0 and 1
// because the constructor puts the number edits, which are not in this table, into columns 0 and 1
// of those rows.
const ZQCtlDef kDepositReceiptFields[] = {
    {DepositReceiptDlg::IDC_DOCDATE, CTL_DATE, "DOCNO_DATE", 0, 2, 1},
    {DepositReceiptDlg::IDC_TAXDATE, CTL_DATE, "TAXDATE", 1, 2, 1},
    {DepositReceiptDlg::IDC_REMARK, CTL_MULTI, "REMARK", 2, 0, 3},
    {DepositReceiptDlg::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 3, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {DepositReceiptDlg::IDC_BEFORETAX, CTL_NUMBER, "BEFORE_TAX_AMOUNT", 3, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {DepositReceiptDlg::IDC_TAXAMOUNT, CTL_NUMBER, "TAXAMOUNT", 4, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {DepositReceiptDlg::IDC_TOTAL, CTL_NUMBER, "SUMTAXAMOUNT", 4, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// TransKey value shared by the format query and both group queries, so they must stay on the same
// key to describe one configuration.
const char kConfigKey[] = "ARDepositConfig";

// Returns one "code<tab>description" entry per group in LineNumber order. The condition is pasted
// into the SQL text, so pass only fixed SQL here; the key goes in as a bound parameter. A query
// that fails to open gives an empty list, which OnInitDialog treats the same as having no groups.
QStringList groupEntries(CQDataSource& ds, const QString& condition)
{
    QStringList out;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT GoupCode, GoupDesc FROM ZQSysTRDocG WHERE TransKey = ? AND %1 ORDER BY LineNumber").arg(condition),
                {QString::fromLatin1(kConfigKey)}))
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue("GoupCode").trimmed() + QLatin1Char('\t') + rs.GetFieldValue("GoupDesc");
    return out;
}

// Keeps the part before the first tab and the order of the entries: "A1<tab>Main branch" gives
// "A1".
QStringList codesOf(const QStringList& entries)
{
    QStringList out;
    for (const QString& e : entries)
        out << e.section(QLatin1Char('\t'), 0, 0);
    return out;
}
} // namespace

CBILLDlgDepositReceipt::CBILLDlgDepositReceipt(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // The grid is this dialog's layout; rows 0 to 4 hold the fields and row 5 the buttons, so a
    // further field row means moving the buttons down.
    auto* grid = new QGridLayout(this);
    m_docNoEdit = RegisterControlT(IDC_DOCNO, new CBRunningEdit(this));
    m_taxNoEdit = RegisterControlT(IDC_TAXNO, new CBRunningEdit(this));
    m_docNoEdit->OnInit(this, 1013);
    m_taxNoEdit->OnInit(this, 1016);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("DOCNO_RECEIVE")), this), 0, 0);
    grid->addWidget(m_docNoEdit, 0, 1);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("TAXNO")), this), 1, 0);
    grid->addWidget(m_taxNoEdit, 1, 1);
    ZQBuildFields(*this, this, grid, kDepositReceiptFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 5, 0, 1, 4);
}

bool CBILLDlgDepositReceipt::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes(QStringLiteral("RECEIPT_MONEY")));
    CQDataSource& ds = DataSource();
    {
        // The rowset lives in its own block, so it is destroyed before the group queries run.
        // Without a configuration row both formats keep their earlier values; if these are empty,
        // no number is proposed.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DocFormat, TaxFormat FROM ZQSysTRFormat WHERE TransKey = ?"),
                    {QString::fromLatin1(kConfigKey)})
            && !rs.IsEOF()) {
            m_DocFormat = rs.GetFieldValue("DocFormat").trimmed();
            m_TaxFormat = rs.GetFieldValue("TaxFormat").trimmed();
        }
    }
    m_DocGroups = groupEntries(ds, QStringLiteral("(IsTaxGoup = 0 OR IsTaxGoup IS NULL)"));
    m_TaxGroups = groupEntries(ds, QStringLiteral("IsTaxGoup = 1"));
    const QString workDate = ZQDlgOptions().WorkDate;
    // Format and groups are references to this dialog's members, so both must be loaded before the
    // loop below uses them.
    struct Numbering {
        CBRunningEdit* edit;
        const QString& format;
        const QStringList& groups;
        const char* column;
    };
    for (const Numbering& n : {Numbering{m_docNoEdit, m_DocFormat, m_DocGroups, "DocNo"},
                               Numbering{m_taxNoEdit, m_TaxFormat, m_TaxGroups, "TaxNo"}}) {
        // The edit gets its source, format and group codes first and the work date next, since
        // NextNumber is asked for only after this setup.
        n.edit->SetOption(&ds, QStringLiteral("ZQARDeposit"), n.format, codesOf(n.groups), QString::fromLatin1(n.column));
        if (!workDate.isEmpty())
            n.edit->SetRunningDate(workDate);
        // Without groups there is nothing to choose: the next number at once
        // (none while the deposits are not kept yet).
        if (n.groups.isEmpty() && !n.format.isEmpty()) {
            const QString next = n.edit->NextNumber(QString());
            if (!next.isEmpty())
                n.edit->SetData(next);
        }
    }
    // What the form passed wins over a proposed number.
    if (!m_DocNo.isEmpty())
        m_docNoEdit->SetData(m_DocNo);
    if (!m_TaxNo.isEmpty())
        m_taxNoEdit->SetData(m_TaxNo);
    // An empty date is skipped, so the field keeps what it held after the base initialisation
    // instead of being blanked.
    if (!m_DocDate.isEmpty())
        ZQField(*this, IDC_DOCDATE)->SetData(m_DocDate);
    if (!m_TaxDate.isEmpty())
        ZQField(*this, IDC_TAXDATE)->SetData(m_TaxDate);
    SetDlgItemText(IDC_REMARK, m_Remark);
    ZQField(*this, IDC_TAXRATE)->SetData(m_TaxRate);
    // The amount before VAT is derived here and m_BeforeTaxAmount is not read on opening: a total
    // of 1070 with a tax of 70 shows 1000.
    ZQField(*this, IDC_BEFORETAX)->SetData(m_TotalAmount - m_TaxAmount);
    ZQField(*this, IDC_TAXAMOUNT)->SetData(m_TaxAmount);
    ZQField(*this, IDC_TOTAL)->SetData(m_TotalAmount);
    // In this mode just the remark and the total stay enabled from this dialog's fields; numbers,
    // dates, rate and the split are locked.
    if (ZQSalesDlgOpts().IsAlternativeMode)
        for (int id : {int(IDC_DOCNO), int(IDC_TAXNO), int(IDC_DOCDATE), int(IDC_TAXDATE), int(IDC_TAXRATE), int(IDC_BEFORETAX),
                       int(IDC_TAXAMOUNT)})
            EnableControl(id, false);
    // Must follow the SetData calls above, because SplitTotal takes the total and rate from the
    // controls. A stored tax above 0 is shown as passed and not recalculated.
    if (m_TaxAmount <= 0)
        SplitTotal();
    ZQSalesDisableTaxEdit(this, IDC_TAXRATE);
    ZQSalesDisableTaxEdit(this, IDC_TAXAMOUNT);
    return true;
}

// Treats the total as including VAT and lets BillTaxProcess work out the tax. The amount before
// VAT is the result's total less its tax, so the two written fields add up to that total: 1070
// with a tax of 70 gives 1000 and 70. The total field itself is not rewritten.
void CBILLDlgDepositReceipt::SplitTotal()
{
    _BILLTAX_DATA t;
    // Clear comes before the assignments so that the inputs not set here start from the cleared
    // state and not from indeterminate memory.
    t.Clear();
    t.CalcMode = BILLTAX_FROM_WORD;
    t.TaxType = BILLTAX_VAT_INCLUDED;
    t.ItemAmount = ZQFieldNumber(*this, IDC_TOTAL);
    t.TaxRate = ZQFieldNumber(*this, IDC_TAXRATE);
    t.TaxNo = m_taxNoEdit->GetData();
    BillTaxProcess(&t);
    ZQField(*this, IDC_BEFORETAX)->SetData(t.TotalAmount - t.TaxAmount);
    ZQField(*this, IDC_TAXAMOUNT)->SetData(t.TaxAmount);
}

// A tax of 0 or less is split again before anything is stored; a positive tax is kept as it stands
// in the field. A total of 0 or less shows a message and returns early, leaving the dialog open
// and all members unchanged.
void CBILLDlgDepositReceipt::OnOK()
{
    if (ZQFieldNumber(*this, IDC_TAXAMOUNT) <= 0)
        SplitTotal();
    const double total = ZQFieldNumber(*this, IDC_TOTAL);
    if (total <= 0) {
        AfxMessageBox(ZQRes(QStringLiteral("DEPOSIT_AMOUNT_NEEDED")), MB_ICONEXCLAMATION);
        return;
    }
    m_DocNo = m_docNoEdit->GetData().trimmed();
    // Both dates pass through ZQSalesStoredDate because the members hold the stored form, not the
    // text of the control.
    m_DocDate = ZQSalesStoredDate(ZQField(*this, IDC_DOCDATE)->GetData());
    m_TaxNo = m_taxNoEdit->GetData().trimmed();
    m_TaxDate = ZQSalesStoredDate(ZQField(*this, IDC_TAXDATE)->GetData());
    m_Remark = GetDlgItemText(IDC_REMARK);
    m_TaxRate = ZQFieldNumber(*this, IDC_TAXRATE);
    m_BeforeTaxAmount = ZQFieldNumber(*this, IDC_BEFORETAX);
    m_TaxAmount = ZQFieldNumber(*this, IDC_TAXAMOUNT);
    m_TotalAmount = total;
    EndDialog(IDOK_CODE);
}
