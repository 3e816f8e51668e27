/*
 * Collects confirmed quotations in a grid where only the expiry date and the customer's answer can
 * be edited, and stores both for all rows together. SelectQuotations can run several times, each
 * time leaving out what the grid already holds, and AddQuotation turns each picked record into a
 * row. OnOK writes the rows and raises m_Updated, which the caller reads after the dialog closes.
 */
#include "CBILLDlgUpdateQuotation.h"

#include "CBILLDlgCommon.h"
#include "CBInputListWnd.h"
#include "CMyMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQGridDialogShared.h"
#include "ZQMasterFields.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QVBoxLayout>

CBILLDlgUpdateQuotation::CBILLDlgUpdateQuotation(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("UPDATE_BILL")));
    resize(640, 420);
    auto* top = new QVBoxLayout(this);
    auto* select = RegisterControlT(IDC_SELECT, new QPushButton(ZQRes(QStringLiteral("SELECT_QUOTATION")), this));
    top->addWidget(select, 0, Qt::AlignLeft);
    m_grid = RegisterControlT(1, new CBInputListWnd(this, 1));
    m_grid->SetAllowRowDelete(false);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(0x00E8F3FF); // red 255, green 243, blue 232
    top->addWidget(m_grid, 1);
    top->addLayout(ZQDialogButtons(*this, IDC_OK, 2, "F11_OK", "ESC_CANCEL"));
    ZQAddDialogKey(this, Qt::Key_F11, [this] { OnOK(); });
    connect(select, &QPushButton::clicked, this, [this] { SelectQuotations(); });
}

bool CBILLDlgUpdateQuotation::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_grid->InsertColumn(COL_DOCNO, ZQRes(QStringLiteral("QUOTATION_NO")), 100, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_DOCDATE, ZQRes(QStringLiteral("DOCNO_DATE")), 90, GRID_DATE_LOCKED);
    m_grid->InsertColumn(COL_CUSTOMER, ZQRes(QStringLiteral("ARNAME1")), 150, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(COL_EXPIRE, ZQRes(QStringLiteral("EXPDATE")), 90, GRID_DATE);
    m_grid->InsertColumn(COL_ASSERT, ZQRes(QStringLiteral("CUSTOMER_ASSERT")), 100, GRID_CHOICE, QString(), 20);
    // The answer's code is its place in the list: 0 none yet, 1 accepted, 2 refused.
    m_grid->AddComboData(COL_ASSERT, QStringLiteral("Answer form Customer,X,150"));
    for (const char* key : {"STATUS_CUSTOMER1", "STATUS_CUSTOMER2", "STATUS_CUSTOMER3"})
        m_grid->AddComboData(COL_ASSERT, ZQRes(QString::fromLatin1(key)));
    return true;
}

// The first part ends in a space because the second is appended straight after it. With Q1 and Q2
// in the grid the text goes on with AND and a NOT IN list of both numbers; with an empty grid
// nothing is added, as an empty list would not be valid SQL.
QString CBILLDlgUpdateQuotation::QuotationFilter() const
{
    QString filter = QStringLiteral(" ZQQuotation.IsConfirm = 1 AND ZQQuotation.IsCancel = 0 ");
    QStringList inGrid;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(COL_DOCNO, r).trimmed().isEmpty())
            inGrid << ZQQuote(m_grid->GetData(COL_DOCNO, r).trimmed());
    if (!inGrid.isEmpty())
        filter += QStringLiteral("AND ZQQuotation.DocNo NOT IN (%1)").arg(inGrid.join(QLatin1Char(',')));
    return filter;
}

void CBILLDlgUpdateQuotation::AddQuotation(const CQRowset& rs)
{
    const int r = m_grid->GetRecordCount();
    const QString ar = rs.GetFieldValue("ArCode");
    m_grid->SetData(rs.GetFieldValue("DocNo"), COL_DOCNO, r);
    m_grid->SetData(rs.GetFieldValue("DocDate"), COL_DOCDATE, r);
    m_grid->SetData(ar + QStringLiteral(" / ") + GetArName(ar), COL_CUSTOMER, r);
    m_grid->SetData(rs.GetFieldValue("ExpireDate"), COL_EXPIRE, r);
    // The stored status goes in as the number that the choice column uses as its code, so a status
    // of 1 shows the second of the texts loaded in OnInitDialog.
    m_grid->SetData(QString::number(rs.GetFieldValueInt("AssertStatus")), COL_ASSERT, r);
    m_grid->AppendRow();
}

void CBILLDlgUpdateQuotation::SelectQuotations()
{
    CQRowset rs(DataSource());
    CMyMultiSelect picker(this);
    picker.SetExFilter(QuotationFilter());
    if (!picker.Browse(rs, QStringLiteral("QuotationTransConfig")))
        return;
    // The rowset stands on its first row when the picker returns, so that row is added before the
    // first fetch.
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0)
        AddQuotation(rs);
    m_grid->Redraw();
    m_grid->Select(0, 0);
}

void CBILLDlgUpdateQuotation::OnOK()
{
    m_grid->Select(0, 0);
    // An empty grid is settled before the edit right is asked for: the dialog closes with
    // IDOK_CODE, yet m_Updated is not raised. The caller must therefore go by m_Updated and not by
    // the return code to know whether something was written.
    if (m_grid->GetRecordCount() == 0) {
        AfxMessageBox(ZQRes(QStringLiteral("NOT_QUOTATION_UPDATE")), MB_ICONINFORMATION);
        EndDialog(IDOK_CODE);
        return;
    }
    if (!ZQApp().IsMenuEnable(QUOTATION_COMMAND, QStringLiteral("IsEdit"))) {
        AfxMessageBox(ZQRes(QStringLiteral("UPDATE_DATES_NO_RIGHT")), MB_ICONSTOP);
        return;
    }
    // Every quotation or none, so that a failure leaves nothing half written.
    int written = 0;
    const bool ok = ZQSalesWriteRows(
        DataSource(), m_grid->GetRecordCount(), [this](int r) { return m_grid->GetData(COL_DOCNO, r); },
        [this](CQTransaction& trans, int r) {
            const QString expire = ZQSalesStoredDate(m_grid->GetData(COL_EXPIRE, r));
            // The cell's code is read here and not its shown text, because the status is stored as
            // a number. An empty cell is stored as 0, no answer yet, and an empty expiry date as a
            // null value.
            const QString answer = m_grid->GetComboData(COL_ASSERT, r).trimmed();
            return trans.Execute(QStringLiteral("UPDATE ZQQuotation SET AssertStatus = ?, ExpireDate = ? WHERE DocNo = ?"),
                                 {answer.isEmpty() ? 0 : answer.toInt(), expire.isEmpty() ? QVariant() : QVariant(expire),
                                  m_grid->GetData(COL_DOCNO, r).trimmed()});
        },
        &written);
    if (!ok)
        return;
    // Raised only when at least one row was counted as written. It is not lowered again here, so
    // it stays 1 for the life of the dialog object.
    if (written > 0)
        m_Updated = 1;
    EndDialog(IDOK_CODE);
}
