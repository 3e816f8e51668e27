// The deposit an order for goods asks of its customer: what its items ask
// (their deposit conditions), the receipt keyed in the deposit dialog, and
// the customer deposit written with the new order, then opened on the
// deposit form for the money received.

#include "CBILLFrmSaleOrder.h"

#include "CBILLDlgDepositReceipt.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDateTime>

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

} // namespace

// Needs both the company option and the document type at index 1. writeDeposit asks again at save
// time, so a type changed after the receipt was keyed in keeps the deposit from being written.
bool CBILLFrmSaleOrder::TakesDeposit() const
{
    return companyOption("IsDepositCheck") == 1 && comboIndex(IDC_DOCTYPE) == 1;
}

// Adds up what the lines ask and leaves the sum in DepositTotal, which EditDepositReceipt and
// writeDeposit both test. An order that asks nothing gets no message.
void CBILLFrmSaleOrder::ShowDepositConditions()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    if (companyOption("IsDepositCheck") != 1)
        return;
    double total = 0;
    QString text;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // The condition is read from the item's record on every call, not kept on the line;
        // XDiscount applies it to the line's amount.
        const QString word = OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DepositCondit"), item)
                                 .trimmed();
        const double deposit = XDiscount(cell(ColAmount, row), word, digits);
        if (deposit <= 0)
            continue;
        total += deposit;
        text += QStringLiteral("%1 : %2 : %3 : %4\n").arg(res("ITEMCODE"), item, res("ITEM_DEPOSIT"), MoneyType(deposit, digits));
    }
    (void)ds;
    // The sum is rounded to 2 places whatever AmountPoint is. It is stored before the test below,
    // so a sum of zero also replaces an earlier one.
    DepositTotal = ZQRound(total, 2);
    if (DepositTotal <= 0)
        return;
    text += QString(72, QLatin1Char('-')) + QLatin1Char('\n');
    text += QStringLiteral("%1 : %2").arg(res("ITEM_SUMDEPOSIT"), MoneyType(DepositTotal, digits));
    ZQUi().MessageBox(this, text, res("CONDITION_DESPOSIT"), MB_OK | MB_ICONINFORMATION);
}

// The sum is worked out afresh before the dialog opens, since the lines may have changed. Values
// go from Deposit to the dialog and come back only on OK, so a cancel leaves the receipt as it
// was.
void CBILLFrmSaleOrder::EditDepositReceipt()
{
    ShowDepositConditions();
    if (DepositTotal <= 0)
        return;
    const QString docDate = storedDate(IDC_DOCDATE);
    CBILLDlgDepositReceipt dlg(this);
    dlg.m_DocNo = Deposit.docNo;
    dlg.m_DocDate = Deposit.docDate.isEmpty() ? docDate : Deposit.docDate;
    dlg.m_TaxNo = Deposit.taxNo;
    dlg.m_TaxDate = Deposit.taxDate.isEmpty() ? docDate : Deposit.taxDate;
    dlg.m_Remark = Deposit.remark;
    dlg.m_TaxRate = Deposit.taxRate > 0 ? Deposit.taxRate : fieldNumber(IDC_TAXRATE);
    dlg.m_TaxAmount = Deposit.taxAmount;
    // A first receipt proposes what the items ask.
    dlg.m_TotalAmount = Deposit.total > 0 ? Deposit.total : DepositTotal;
    dlg.m_TaxType = taxType();
    if (dlg.DoModal() != IDOK)
        return;
    Deposit.docNo = dlg.m_DocNo;
    Deposit.docDate = dlg.m_DocDate;
    Deposit.taxNo = dlg.m_TaxNo;
    Deposit.taxDate = dlg.m_TaxDate;
    Deposit.remark = dlg.m_Remark;
    Deposit.taxRate = dlg.m_TaxRate;
    Deposit.taxAmount = dlg.m_TaxAmount;
    Deposit.total = dlg.m_TotalAmount;
}

// Returns true when there is no deposit to write, so that a plain order is not stopped; false
// means an insert failed.
bool CBILLFrmSaleOrder::writeDeposit(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    // Cleared first, so that a save without a deposit cannot leave an earlier number for
    // Posting_GL to open.
    m_depositWritten.clear();
    if (!road.IsNew() || !TakesDeposit() || DepositTotal <= 0 || Deposit.docNo.trimmed().isEmpty())
        return true;
    const double total = Deposit.total, tax = Deposit.taxAmount;
    const int type = taxType();
    ZQSideFields d;
    d.Add(QStringLiteral("DocNo"), Deposit.docNo.trimmed());
    d.AddDate(QStringLiteral("DocDate"), Deposit.docDate);
    d.Add(QStringLiteral("TaxNo"), Deposit.taxNo.trimmed());
    d.AddDate(QStringLiteral("TaxDate"), Deposit.taxDate);
    d.Add(QStringLiteral("TaxType"), type);
    d.Add(QStringLiteral("RefNo"), road.DocNo());
    d.Add(QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed());
    d.Add(QStringLiteral("DepartCode"), listCode(IDC_DEPART));
    d.Add(QStringLiteral("CreditDay"), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0));
    d.AddDate(QStringLiteral("DueDate"), storedDate(IDC_DUEDATE));
    d.Add(QStringLiteral("SaleCode"), listCode(IDC_SALECODE));
    d.Add(QStringLiteral("TaxRate"), Deposit.taxRate);
    d.Add(QStringLiteral("IsConfirm"), 0);
    d.Add(QStringLiteral("MyDescription"), Deposit.remark);
    d.Add(QStringLiteral("BeforeTaxAmount"), total - tax);
    d.Add(QStringLiteral("TaxAmount"), tax);
    d.Add(QStringLiteral("TotalAmount"), total);
    d.Add(QStringLiteral("NetAmount"), total);
    // The keyed total includes the tax. With a total of 1070 and tax of 70, BeforeTaxAmount is
    // 1000, and BillBalance is 1000 for tax type 0 but 1070 for the other types.
    d.Add(QStringLiteral("BillBalance"), type == 0 ? total - tax : total);
    d.Add(QStringLiteral("CurrencyCode"), listCode(IDC_CURRENCY));
    d.Add(QStringLiteral("ExchangeRate"), exchangeRate());
    if (!d.Insert(ds, QStringLiteral("ZQARDeposit")))
        return false;
    // The output tax row is written only when a tax number was keyed in; it carries the deposit's
    // DocNo, which ties the two rows together.
    if (!Deposit.taxNo.trimmed().isEmpty()) {
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        ZQSideFields t;
        t.Add(QStringLiteral("DocNo"), Deposit.docNo.trimmed());
        t.AddDate(QStringLiteral("DocDate"), Deposit.docDate);
        t.Add(QStringLiteral("SaveFrom"), 0);
        t.Add(QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed());
        t.Add(QStringLiteral("Process"), 1);
        t.Add(QStringLiteral("CreatorCode"), app.UserCode.left(10));
        t.Add(QStringLiteral("CreateDateTime"), now);
        t.Add(QStringLiteral("LastEditDateT"), now);
        t.Add(QStringLiteral("LastEditorCode"), app.UserCode.left(10));
        t.Add(QStringLiteral("Source"), 5);
        t.Add(QStringLiteral("TaxNo"), Deposit.taxNo.trimmed());
        t.AddDate(QStringLiteral("TaxDate"), Deposit.taxDate);
        t.Add(QStringLiteral("TaxRate"), Deposit.taxRate);
        t.Add(QStringLiteral("BeforeTaxAmount"), total - tax);
        t.Add(QStringLiteral("TaxAmount"), tax);
        if (!t.Insert(ds, QStringLiteral("ZQOutputTax")))
            return false;
    }
    // Set only after the inserts went through, so Posting_GL is not sent to a deposit that failed
    // to be written.
    m_depositWritten = Deposit.docNo.trimmed();
    return true;
}

int CBILLFrmSaleOrder::Posting_GL()
{
    const int done = CMyEspeciallyFormView::Posting_GL();
    // The deposit written with the order opens on the deposit form, for the money received.
    if (!m_depositWritten.isEmpty()) {
        // The filter has to be in ParamString before the commands are sent. The number stands
        // between quotes, so it is escaped.
        ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(m_depositWritten));
        // Emptied before the commands go out, so a later posting does not open the same deposit
        // again.
        m_depositWritten.clear();
        ZQSendMainCommand(kDepositCommand);
        ZQSendMainCommand(1353);
    }
    return done;
}
