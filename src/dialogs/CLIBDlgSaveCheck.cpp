/*
 * Edits the cheques of a voucher in a grid, reading the caller's list once at the start and
 * handing the result back through ChqLines(). The grid holds the data while the dialog is open;
 * m_ChqAmount is recomputed from it when an amount is committed, when the grid asks for totals and
 * on OK. m_Mode decides whether the second column holds a bank or a bank book, and it must be set
 * before OnInitDialog because the columns are built from it.
 */
#include "CLIBDlgSaveCheck.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QBoxLayout>
#include <QPushButton>

ZQ_REGISTER_VIEW(CLIBDlgSaveCheck);

CLIBDlgSaveCheck::CLIBDlgSaveCheck(QWidget* parent) : CMyBaseDialog(503, parent) {}

CLIBDlgSaveCheck::~CLIBDlgSaveCheck() = default;

bool CLIBDlgSaveCheck::OnInitDialog()
{
    m_parts = ZQBuildGridDialog(this, 1184, QStringLiteral("SUMAMOUNT"), [this]() {
        m_Grid->Select(0, 0);
        CalcChqTotal();
        EndDialog(IDOK);
    });
    m_Grid = m_parts.grid;
    auto* help = new QPushButton(ZQRes("F1_HELP"), this);
    RegisterControl(1640, help);
    m_parts.bottom->insertWidget(1, help);
    setWindowTitle(ZQRes("SAVE_CHECK"));
    const int ad = ZQDlgAmountDecimals();
    m_Grid->SetDataSource(&DataSource());
    m_Grid->InsertColumn(ColChqNo, ZQRes("CHEQ_NO"), 120, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColBank, ZQRes(m_Mode == 0 ? "BANK" : "BANK_BOOK_CODE"), 80, GRID_LIST, QString(), 999, 1);
    m_Grid->InsertColumn(ColDueDate, ZQRes("DUE_DATE"), 100, GRID_DATE, QString(), 999, 1);
    m_Grid->InsertColumn(ColRemark, ZQRes("REMARK"), 230, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColAmount, ZQRes("AMOUNT"), 100, GRID_AMOUNT, QString(), ad, 1);
    // The stored RowOrder travels with its row out of sight, so ChqLines() can tell a stored line
    // from a new one.
    m_Grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    if (m_Mode == 0) {
        m_Grid->AddComboData(ColBank, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("ID"), ZQRes("BAND_NAME")));
        m_Grid->AddComboData(ColBank, QStringLiteral("SELECT Code,Name FROM ZQBank"));
    } else {
        m_Grid->AddComboData(ColBank, QStringLiteral("%1,BookNo,50^%2,Name,150").arg(ZQRes("BOOKNO"), ZQRes("NAME")));
        m_Grid->AddComboData(ColBank, QStringLiteral("SELECT BookNo,Name FROM ZQBankBook "));
    }
    m_Grid->SetLineColor(0xEAF1FF);
    if (m_pChqList)
        for (const _GLCHQ_LIST& r : *m_pChqList)
            AddChqLine(r);
    // The handler is attached after the rows are loaded, so loading raises no recalculation; the
    // call below it works out the first total.
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int) {
        if ((code == GN_CELL_COMMITTED && col == ColAmount) || code == GN_TOTALS)
            CalcChqTotal();
    });
    CalcChqTotal();
    m_Grid->Select(0, 0);
    m_Grid->setFocus();
    return true;
}

void CLIBDlgSaveCheck::AddChqLine(const _GLCHQ_LIST& r)
{
    // The index equal to the record count is the row still being built. It is filled first, and
    // AppendRow then makes it a record.
    const int row = m_Grid->GetRecordCount();
    m_Grid->SetData(r.Chqno, ColChqNo, row);
    m_Grid->SetData(m_Mode == 0 ? r.BankCode : r.BookNo, ColBank, row);
    m_Grid->SetData(r.DueDate, ColDueDate, row);
    m_Grid->SetData(r.MyDescription, ColRemark, row);
    m_Grid->SetData(MoneyType(r.Amount, ZQDlgAmountDecimals()), ColAmount, row);
    m_Grid->SetShadowData(QString::number(r.RowOrder), 0, row);
    m_Grid->AppendRow();
}

void CLIBDlgSaveCheck::CalcChqTotal()
{
    const int ad = ZQDlgAmountDecimals();
    double sum = 0.0;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r)
        if (!m_Grid->GetData(ColChqNo, r).isEmpty())
            sum += MoneyValue(m_Grid->GetData(ColAmount, r), ad);
    m_ChqAmount = ZQRound(sum, ad);
    ShowChqTotal();
}

void CLIBDlgSaveCheck::ShowChqTotal()
{
    SetDlgItemText(1238, ZQRes("SUM_EQUALS").arg(MoneyType(m_ChqAmount, ZQDlgAmountDecimals())));
}

ZQGLChqList CLIBDlgSaveCheck::ChqLines() const
{
    ZQGLChqList out;
    if (!m_Grid)
        return out;
    const int ad = ZQDlgAmountDecimals();
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        if (m_Grid->GetData(ColChqNo, r).isEmpty())
            continue;
        // The code behind the list choice is preferred; the cell's own text serves when the grid
        // has none.
        QString code = m_Grid->GetComboData(ColBank, r);
        if (code.isEmpty())
            code = m_Grid->GetData(ColBank, r);
        const QString ro = m_Grid->GetShadowData(0, r);
        // The code fills either the bank or the bank book field and the other stays empty. A row
        // without a stored order gets -1.
        out.append(_GLCHQ_LIST(m_Mode == 0 ? code : QString(), m_Grid->GetData(ColChqNo, r),
                               MoneyValue(m_Grid->GetData(ColAmount, r), ad),
                               XDateToStore(m_Grid->GetData(ColDueDate, r)), m_Grid->GetData(ColRemark, r),
                               m_Mode == 0 ? QString() : code, ro.isEmpty() ? -1 : ro.toInt()));
    }
    return out;
}
