// The instalment schedule of the sales invoice: the schedule dialog opened
// from the form, and the schedule written with the invoice's save in the same
// unit of work (replaced when the user set one, removed with the invoice).

#include "CBILLFrmBilling.h"

#include "CBILLDlgPayPeriod.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQDocumentRoad.h"
#include "ZQMoney.h"

void CBILLFrmBilling::OnSetPayPeriod()
{
    InstalmentSet = 0;
    InstalmentCount = 0;
    InstalmentFirstDate.clear();
    CBILLDlgPayPeriod dlg;
    dlg.m_NetAmount = GetDlgItemText(IDC_NET);
    dlg.m_DocNo = GetDlgItemText(IDC_DOCNO).trimmed();
    dlg.m_pList = &InstalmentList;
    if (dlg.DoModal() != CBILLDlgPayPeriod::IDOK_CODE)
        return;
    InstalmentSet = 1;
    InstalmentCount = int(MoneyValue(dlg.m_PeriodCount, 0));
    InstalmentFirstDate = dlg.m_FirstDate;
}

bool CBILLFrmBilling::applyInstalments(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    if (!road.HasTable(QStringLiteral("ZQArInstalment")))
        return true;
    if (road.Work() == ZQRoadWork::Delete)
        return ds.Execute(QStringLiteral("DELETE FROM ZQArInstalment WHERE DocNo = ?"), {road.StoredNo()}) >= 0;
    if (road.Work() != ZQRoadWork::Save || !InstalmentSet)
        return true;
    // The schedule set in the dialog replaces the recorded one; an invoice
    // saved under a new number takes its schedule along.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQArInstalment WHERE DocNo = ? OR DocNo = ?"), {road.DocNo(), road.StoredNo()}) < 0)
        return false;
    const bool christian = ZQApp().IsChristianYear != 0;
    for (const _ZQARINSTALMENT_LIST& r : InstalmentList) {
        if (ds.Execute(QStringLiteral("INSERT INTO ZQArInstalment (DocNo, InstalmentNo, DueDate, Amount, ReceiptDate, BalanceAmount,"
                                      " PayBillStatus) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                       {road.DocNo(), r.InstalmentNo, ZQDocDateToDb(r.DueDate, christian), r.Amount,
                        ZQDocDateToDb(r.PayDate, christian), r.Balance})
            != 1)
            return false;
    }
    return true;
}
