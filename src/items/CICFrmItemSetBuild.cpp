/*
 * Turns components in stock into finished sets. ComputedNumber works out how many sets each
 * component line allows and returns the smallest number, and Process holds the wanted number
 * against it. Process then writes a stock issue for the components and a receipt for the sets in
 * one unit of work, links the receipt to the issue and queues both. The success message,
 * FinishDocuments and the clearing of the form follow only when that work has succeeded.
 */
#include "CICFrmItemSetBuild.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <limits>

ZQ_REGISTER_VIEW(CICFrmItemSetBuild);

CICFrmItemSetBuild::CICFrmItemSetBuild() : CICItemSetFormBase(IDD, true, "80015$ประกอบสินค้าชุด", 33656) {}

// Also writes each line's own number into ColSets. With QtyPoint 2, stock 10 at 2 per set gives 5
// and stock 7 at 3 per set gives 2.33, so the result is 2.33.
double CICFrmItemSetBuild::ComputedNumber(const QString&)
{
    CZQSWinApp& app = ZQApp();
    double fewest = std::numeric_limits<double>::max();
    bool any = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const double perSet = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint);
        const double stock = MoneyValue(m_grid->GetData(ColStock, row), app.QtyPoint);
        // A component needed 0 times per set does not limit the sets.
        if (perSet <= 0)
            continue;
        const double sets = ZQRound(stock / perSet, app.QtyPoint);
        m_grid->SetData(QString::number(sets, 'f', app.QtyPoint), ColSets, row);
        fewest = std::min(fewest, sets);
        any = true;
    }
    // The flag keeps the starting maximum from being returned when no line limits the sets.
    // Negative stock is raised to 0.
    return any ? std::max(0.0, fewest) : 0.0;
}

int CICFrmItemSetBuild::Process()
{
    CZQSWinApp& app = ZQApp();
    const QString set = GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->GetData().trimmed();
    // The code must equal m_lastSet, so a code changed in the field without being taken over is
    // refused. With StockLocationMode 0 the computed number is no limit: 8 wanted passes even if 5
    // are computed.
    const double computed = Number(IDC_COMPUTED), wanted = Number(IDC_WANTED);
    // Sets are built of a known set, in a number above 0; with stock kept by
    // location, no more than the components on hand allow.
    if (set.isEmpty() || set != m_lastSet || wanted <= 0 || m_grid->GetRecordCount() == 0
        || (app.StockLocationMode != 0 && (computed <= 0 || wanted > computed)))
        return refuse("QTY_OVER_FOR_BUILD", IDC_SETCODE), 0;
    if (!CheckDocuments(true))
        return 0;
    const QString issueNo = GetDlgItemText(IDC_ISSUENO).trimmed(), receiptNo = GetDlgItemText(IDC_RECEIPTNO).trimmed();
    const QString date = DateStored();
    const QString issueWH = GetDlgItemT<CBMergeEdit>(IDC_ISSUE_WH)->GetComboData(),
                  issueShelf = GetDlgItemT<CBMergeEdit>(IDC_ISSUE_SHELF)->GetComboData(),
                  inWH = GetDlgItemT<CBMergeEdit>(IDC_RECEIPT_WH)->GetComboData(),
                  inShelf = GetDlgItemT<CBMergeEdit>(IDC_RECEIPT_SHELF)->GetComboData();
    CQDataSource& ds = DataSource();
    QStringList issued;
    const bool written = ZQRunUnitOfWork(ds, [&] {
        // Emptied at the start of the work, so running it again would not list the items twice.
        issued.clear();
        if (!WriteHeader(ds, true, issueNo, date, 0))
            return false;
        int n = 0;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
                continue;
            const double perSet = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint);
            const Line l = ComponentLine(row, perSet * wanted, issueWH, issueShelf);
            if (!WriteLine(ds, true, issueNo, date, n++, l))
                return false;
            issued << l.item;
        }
        // The sets at no cost yet: the stock engine gives them the cost of the issue they name.
        return WriteHeader(ds, false, receiptNo, date, 0)
            && ds.Execute(QStringLiteral("UPDATE ZQFinishGoods SET BuildIssueNo = ? WHERE DocNo = ?"), {issueNo, receiptNo}) == 1
            && WriteLine(ds, false, receiptNo, date, 0, SetLine(set, ZQRound(wanted, app.QtyPoint), inWH, inShelf))
            && QueueDocuments(ds, issueNo, receiptNo, date, issued, {set});
    });
    if (!written) {
        refuseProcess();
        return 0;
    }
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_PROCESSITEMSET_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    FinishDocuments(issueNo, receiptNo, issued << set);
    OnClearData();
    OnBeginNewRecord();
    return 1;
}
