/*
 * Extends the sales order form with a customer deposit that is worked out from the grid lines,
 * edited in a dialog and stored while the order is saved. ReservationDeposit carries the values
 * between the steps: ConfirmSaveData fills it before the write, OnWriteSide turns it into table
 * rows, and OnCommitted opens the deposit form. m_depositWritten links the last two, holding a
 * number once the rows have gone in. Each override runs the base class's step as well, so the
 * order's own handling stays in place.
 */
#include "CBILLFrmSaleReserve.h"

#include "CBILLDlgDepositReceipt.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQItemDocLookups.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "ZQFormFields.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDateTime>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CBILLFrmSaleReserve);

namespace {

// The deposit receipt's voucher format group, as the deposit form keeps it.
constexpr int kDepositFormatGroup = 7;
// Where a deposit's output-tax line comes from: the deposit receipt.
constexpr int kDepositTaxSource = 5;

} // namespace

const CBILLFrmSaleOrder::Kind& CBILLFrmSaleReserve::ReserveKind()
{
    // A function-local static is built once and outlives every form, so the reference handed to
    // the base constructor stays valid. The function must stay static, because it is called before
    // this object's own members exist.
    static const Kind kind = {IDD, 1, kQueueSaleReserve, "30014$ใบจองสินค้า", "SaleReserveConfig"};
    return kind;
}

CBILLFrmSaleReserve::CBILLFrmSaleReserve() : CBILLFrmSaleOrder(ReserveKind()) {}

void CBILLFrmSaleReserve::OnClearData()
{
    CBILLFrmSaleOrder::OnClearData();
    // A form is reused for further documents, so the deposit number, dates and amounts must not
    // carry over to the next one.
    ReservationDeposit = Deposit();
    m_depositWritten.clear();
}

bool CBILLFrmSaleReserve::asksDeposit() const
{
    const auto* status = GetDlgItemT<CBMergeEdit>(IDC_DOCTYPE);
    // The status is read from the control at each call, so changing it on the form switches the
    // deposit on or off at once. A missing control counts as no deposit.
    return status && status->GetComboData().toInt() == 1 && ZQItemDocCompanyInt(DataSource(), "IsDepositCheck") == 1;
}

bool CBILLFrmSaleReserve::TakesDeposit() const { return IsNewRecord() && asksDeposit(); }

double CBILLFrmSaleReserve::CheckDepositConditions()
{
    // With the option off this leaves the stored total as it was; it does not reset it to zero.
    if (ZQItemDocCompanyInt(DataSource(), "IsDepositCheck") != 1)
        return 0;
    const int digits = ZQApp().AmountPoint;
    CBInputListWnd* grid = Grid();
    QStringList lines;
    double sum = 0;
    for (int row = 0; row < grid->GetRecordCount(); ++row) {
        // Rows with no item code, or with only a dot in its place, take no part in the deposit.
        const QString item = grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // The item's condition is a discount word on the line amount: what it takes is the deposit.
        const QString word = OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DepositCondit"), item);
        // Line amount and deposit are worked at the company's amount precision. If the word were
        // "10%" on a line of 1,000, the deposit would be 100. A result of zero or less drops the
        // line from both the list and the sum.
        const double deposit = XDiscount(MoneyValue(grid->GetData(ColAmount, row), digits), word.trimmed(), digits);
        if (deposit <= 0)
            continue;
        lines << QStringLiteral("%1 : %2 : %3 : %4").arg(ZQRes("ITEMCODE"), item, ZQRes("ITEM_DEPOSIT"), MoneyType(deposit, digits));
        sum += deposit;
    }
    sum = ZQRound(sum, digits);
    // Stored even when it is zero, so removing the last line with a condition also removes the
    // deposit found earlier.
    ReservationDeposit.total = sum;
    if (sum > 0) {
        lines << QString(40, QLatin1Char('-')) << QStringLiteral("%1 : %2").arg(ZQRes("ITEM_SUMDEPOSIT"), MoneyType(sum, digits));
        ZQUi().MessageBox(this, lines.join(QLatin1Char('\n')), ZQRes("CONDITION_DESPOSIT"), MB_OK | MB_ICONINFORMATION);
    }
    return sum;
}

void CBILLFrmSaleReserve::EditDepositReceipt(bool checked)
{
    // Recalculating picks up grid changes made since the last call and replaces the total, while
    // the number, dates and remark already entered are kept.
    if (!checked)
        CheckDepositConditions();
    if (ReservationDeposit.total <= 0)
        return;
    const QString docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    Deposit& d = ReservationDeposit;
    CBILLDlgDepositReceipt dlg(this);
    dlg.m_DocNo = d.docNo;
    // Empty dates start as the reservation's own date, and a rate not yet set starts as the form's
    // rate. Values accepted earlier win, so reopening the dialog shows them again.
    dlg.m_DocDate = d.docDate.isEmpty() ? docDate : d.docDate;
    dlg.m_TaxNo = d.taxNo;
    dlg.m_TaxDate = d.taxDate.isEmpty() ? docDate : d.taxDate;
    dlg.m_Remark = d.remark;
    dlg.m_TaxRate = d.taxRate > 0 ? d.taxRate : ZQFormFields::Number(*this, IDC_TAXRATE);
    if (const auto* tax = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        dlg.m_TaxType = tax->GetComboData().toInt();
    dlg.m_TotalAmount = d.total;
    dlg.m_TaxAmount = d.taxAmount;
    // Cancelling keeps the deposit as it stood, including the total just calculated. If the number
    // is still empty, the save then writes no receipt.
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    d.docNo = dlg.m_DocNo;
    d.docDate = dlg.m_DocDate;
    d.taxNo = dlg.m_TaxNo;
    d.taxDate = dlg.m_TaxDate;
    d.remark = dlg.m_Remark;
    d.taxRate = dlg.m_TaxRate;
    d.taxAmount = dlg.m_TaxAmount;
    d.total = dlg.m_TotalAmount;
}

int CBILLFrmSaleReserve::ConfirmSaveData()
{
    if (!CBILLFrmSaleOrder::ConfirmSaveData())
        return 0;
    // A new reservation asks the deposit its items' conditions call for; it refuses nothing.
    if (TakesDeposit()) {
        // True when no total is known yet, so the conditions are worked out here and the dialog is
        // told not to repeat it; otherwise the user would see the same message twice. With a total
        // already present, EditDepositReceipt recalculates it instead.
        const bool checked = ReservationDeposit.total <= 0;
        if (checked)
            CheckDepositConditions();
        if (ReservationDeposit.total > 0)
            EditDepositReceipt(checked);
    }
    return 1;
}

bool CBILLFrmSaleReserve::OnWriteSide(ZQDocRoad& road)
{
    if (!CBILLFrmSaleOrder::OnWriteSide(road))
        return false;
    // Cleared before any early return, so a number left by an earlier save cannot open the deposit
    // form after this one.
    m_depositWritten.clear();
    const Deposit& d = ReservationDeposit;
    // Only the first save writes the deposit, and only one that was given a number.
    if (!road.IsNew() || d.total <= 0 || d.docNo.isEmpty() || !asksDeposit())
        return true;
    CQDataSource& ds = road.DataSource();
    CQRowset taken(ds);
    // The number can be typed by the user, so it is checked against the stored receipts before the
    // insert.
    if (!taken.Open(QStringLiteral("SELECT COUNT(*) FROM ZQARDeposit WHERE DocNo = ?"), {d.docNo}))
        return false;
    if (taken.GetFieldValueInt(1) > 0) {
        road.Refuse(ZQRes("ARDEPOSIT_NO") + QLatin1Char(' ') + d.docNo + QLatin1String(" : ") + ZQRes("DUPLICATE_DOCNO"));
        return false;
    }
    // The company's tax invoice numbers are used once.
    if (ZQSideTaxLines::OutputTaxNumberTaken(ds, d.taxNo, 0, d.docNo)) {
        road.Refuse(ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + d.taxNo);
        return false;
    }
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const auto code = [this](int id) { return ZQFieldCode(*this, id); };
    const int taxType = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->GetComboData().toInt();
    double rate = ZQFormFields::Number(*this, IDC_EXCHANGE);
    if (rate <= 0)
        rate = 1;
    // VAT is charged only under a tax invoice: a deposit received without its
    // number keeps the VAT in its amount, as the deposit form does.
    const double tax = d.taxNo.isEmpty() ? 0.0 : d.taxAmount;
    // With a total of 1,070 and VAT of 70, a receipt with a tax number gives 1,000 before tax.
    // Without the number, tax is 0 and the whole 1,070 stays in this amount. For tax type 0 the
    // balance follows this figure; for other types it is 1,070 either way.
    const double before = ZQRound(d.total - tax, digits);
    // What the customer still has to use: the amount before VAT when VAT is added to prices.
    const double balance = taxType == 0 ? before : d.total;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    const QString user = app.UserCode.left(10);
    // RefNo takes the reservation's number, which ties the receipt to it. The values are bound by
    // position, so a new column needs its value at the same place in the list. Anything but one
    // inserted row fails the save.
    if (ds.Execute(QStringLiteral("INSERT INTO ZQARDeposit (DocNo, DocDate, TaxNo, TaxDate, TaxType, RefNo, ArCode, DepartCode, CreditDay,"
                                  " DueDate, SaleCode, TaxRate, IsConfirm, MyDescription, BeforeTaxAmount, TaxAmount, TotalAmount,"
                                  " NetAmount, BillBalance, CurrencyCode, ExchangeRate, GLFormat, IsCompleteSave, CreatorCode,"
                                  " CreateDateTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                   {d.docNo, d.docDate, d.taxNo, d.taxDate, taxType, road.DocNo(), GetDlgItemText(IDC_ARCODE).trimmed(),
                    code(IDC_DEPART), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0), ZQFormFields::StoredDate(*this, IDC_DUEDATE),
                    code(IDC_SALECODE), d.taxRate, d.remark, before, tax, d.total, d.total, balance, code(IDC_CURRENCY),
                    rate, GetDefaultGLFormat(ds, kDepositFormatGroup), user, now})
        != 1)
        return false;
    if (!d.taxNo.isEmpty()
        && ds.Execute(QStringLiteral("INSERT INTO ZQOutputTax (DocNo, DocDate, SaveFrom, ArCode, Process, CreatorCode, CreateDateTime,"
                                     " LastEditorCode, LastEditDateT, Source, TaxNo, TaxDate, TaxRate, BeforeTaxAmount, TaxAmount)"
                                     " VALUES (?, ?, 0, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {d.docNo, d.docDate, GetDlgItemText(IDC_ARCODE).trimmed(), user, now, app.UserCode, now, kDepositTaxSource,
                       d.taxNo, d.taxDate, d.taxRate, before, d.taxAmount})
               != 1)
        return false;
    // Set only after both inserts have succeeded, as OnCommitted takes it as proof that a receipt
    // exists.
    m_depositWritten = d.docNo;
    return true;
}

void CBILLFrmSaleReserve::OnCommitted(ZQDocRoad& road)
{
    CBILLFrmSaleOrder::OnCommitted(road);
    // The deposit form opens on the deposit just written, for the money received to be keyed.
    CZQSWinApp& app = ZQApp();
    if (m_depositWritten.isEmpty() || !app.IsMenuEnable(CBILLFrmReceiveEarnest::kCommand, QStringLiteral("IsMake")))
        return;
    // The parameter must be in place before the command is sent. The number sits inside a quoted
    // condition, so it is escaped first.
    app.ParamString = QStringLiteral("DocNo = '%1'").arg(ZQEscape(m_depositWritten));
    ZQSendMainCommand(CBILLFrmReceiveEarnest::kCommand);
    m_depositWritten.clear();
}

void CBILLFrmSaleReserve::keyPressEvent(QKeyEvent* e)
{
    // Shift+F7: the deposit receipt, only while the reservation is not saved yet.
    if (e->key() == Qt::Key_F7 && (e->modifiers() & Qt::ShiftModifier) && !(e->modifiers() & Qt::ControlModifier)) {
        if (TakesDeposit())
            EditDepositReceipt();
        // Shift+F7 is consumed even when no deposit can be taken, so the base form does not see
        // it. With Ctrl also held, the key goes to the base form.
        e->accept();
        return;
    }
    CBILLFrmSaleOrder::keyPressEvent(e);
}
