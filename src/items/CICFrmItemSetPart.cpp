/*
 * Breaks sets in stock back into their components. ComputedNumber supplies the sets on hand,
 * Calculate checks the wanted number against them, and fillBackQuantities turns it into a returned
 * quantity for each line. Process repeats the check and the filling, then writes an issue for the
 * sets and a receipt for the components in one unit of work. The form is cleared only after that
 * has succeeded.
 */
#include "CICFrmItemSetPart.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

ZQ_REGISTER_VIEW(CICFrmItemSetPart);

CICFrmItemSetPart::CICFrmItemSetPart() : CICItemSetFormBase(IDD, false, "80016$แยกสินค้าชุด", 33668) {}

// Gives 0 for an unknown code or a failed query, and Process refuses to go on with 0.
double CICFrmItemSetPart::ComputedNumber(const QString& setCode)
{
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = ?"), {setCode}) && !rs.IsEOF()
        ? ZQRound(rs.GetFieldValueDouble(1), ZQApp().QtyPoint)
        : 0.0;
}

// Multiplies the quantity per set by the number of sets and stores it in ColSets, from which
// Process reads the receipt lines. At 2 per set, breaking 3 sets brings back 6.
void CICFrmItemSetPart::fillBackQuantities(double sets)
{
    const int qty = ZQApp().QtyPoint;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            m_grid->SetData(QString::number(ZQRound(MoneyValue(m_grid->GetData(ColQty, row), qty) * sets, qty), 'f', qty),
                            ColSets, row);
}

void CICFrmItemSetPart::Calculate()
{
    const double wanted = Number(IDC_WANTED), inStock = Number(IDC_COMPUTED);
    // An empty field is not refused, so no message appears before a number is keyed. With 5 in
    // stock, 6 is refused and the field is set to 0.
    if (!GetDlgItemText(IDC_WANTED).trimmed().isEmpty() && wanted > inStock) {
        refuse("PLEASE_CHECKDATA", IDC_WANTED);
        GetDlgItemT<CBMergeEdit>(IDC_WANTED)->SetData(0.0);
        return;
    }
    fillBackQuantities(wanted);
}

int CICFrmItemSetPart::Process()
{
    CZQSWinApp& app = ZQApp();
    const QString set = GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->GetData().trimmed();
    const double inStock = Number(IDC_COMPUTED), wanted = Number(IDC_WANTED);
    // The number is tested again here, since it may have changed after Calculate. The code must
    // equal m_lastSet, so a code not yet taken over is refused.
    if (set.isEmpty() || set != m_lastSet || inStock <= 0 || wanted <= 0 || wanted > inStock
        || m_grid->GetRecordCount() == 0)
        return refuse("PLEASE_CHECKDATA", IDC_WANTED), 0;
    if (!CheckDocuments(true))
        return 0;
    // The quantities that come back follow the number to break as it stands now.
    fillBackQuantities(wanted);
    const QString issueNo = GetDlgItemText(IDC_ISSUENO).trimmed(), receiptNo = GetDlgItemText(IDC_RECEIPTNO).trimmed();
    const QString date = DateStored();
    const QString outWH = GetDlgItemT<CBMergeEdit>(IDC_ISSUE_WH)->GetComboData(),
                  outShelf = GetDlgItemT<CBMergeEdit>(IDC_ISSUE_SHELF)->GetComboData(),
                  inWH = GetDlgItemT<CBMergeEdit>(IDC_RECEIPT_WH)->GetComboData(),
                  inShelf = GetDlgItemT<CBMergeEdit>(IDC_RECEIPT_SHELF)->GetComboData();
    CQDataSource& ds = DataSource();
    QStringList back;
    const bool written = ZQRunUnitOfWork(ds, [&] {
        // Emptied at the start, so a second run of the work would not list the components twice.
        back.clear();
        if (!WriteHeader(ds, true, issueNo, date, 0)
            || !WriteLine(ds, true, issueNo, date, 0, SetLine(set, ZQRound(wanted, app.QtyPoint), outWH, outShelf)))
            return false;
        // The receipt header carries the sum of its lines and is written before them, so the lines
        // are prepared first. Amounts of 30 and 12.50 give a header of 42.50.
        QList<Line> lines;
        double sum = 0;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
                continue;
            lines << ComponentLine(row, MoneyValue(m_grid->GetData(ColSets, row), app.QtyPoint), inWH, inShelf);
            sum += lines.last().amount;
        }
        if (!WriteHeader(ds, false, receiptNo, date, ZQRound(sum, app.AmountPoint)))
            return false;
        for (int i = 0; i < lines.size(); ++i) {
            if (!WriteLine(ds, false, receiptNo, date, i, lines[i]))
                return false;
            back << lines[i].item;
        }
        // The lists are in the order issued, then received: here the set goes out and the
        // components come in.
        return QueueDocuments(ds, issueNo, receiptNo, date, {set}, back);
    });
    if (!written) {
        refuseProcess();
        return 0;
    }
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_PROCESSITEMSET_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    FinishDocuments(issueNo, receiptNo, back << set);
    OnClearData();
    OnBeginNewRecord();
    return 1;
}
