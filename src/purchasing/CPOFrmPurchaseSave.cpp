// The purchase's checks, its save, delete and cancel on the document road:
// the receipt's steps (lines, stock, lots, serials, orders recounted) with the
// bill's header, its side records and the supplier's payable, taken back from
// the stored version and applied again inside the same unit of work.

#include "CPOFrmPurchase.h"

#include <cmath>

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocumentRoad.h"
#include "ZQFormFields.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQSideCommon.h"
#include "ZQSideWTaxLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

bool differs(double a, double b) { return !ZQMoneyEqual(a, b, ZQApp().AmountPoint); }

} // namespace

bool CPOFrmPurchase::IsReferred(CQDataSource& ds, const QString& docNo, bool* failed) const
{
    // The declared takers of the bill, read as the road reads them inside its unit.
    const int n = ZQDocumentRoad::TakerCounts(ds, Document(), docNo).value(kBillTakers);
    if (n < 0 && failed)
        *failed = true;
    return n != 0;
}

bool CPOFrmPurchase::VatClaimed() const { return !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() || BillType() == 3; }

// --- the checks before a save -------------------------------------------------------------------------

int CPOFrmPurchase::ConfirmSaveData()
{
    const bool editing = !IsNewRecord();
    if (!GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && storedDate(IDC_TAXDATE).isEmpty())
        return refuseKey("CHECK_TAXDATE", IDC_TAXDATE);
    // Deposit advice: the supplier's open deposits may settle part of the bill (Yes: apply them first).
    if (SumOfDeposit1 <= 0 && ZQItemDocCompanyInt(DataSource(), "IsWarnDeposit") == 1) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQAPDeposit WHERE ApCode = ? AND BillBalance > 0"),
                    {GetDlgItemText(IDC_SUPPLIER).trimmed()})
            && !rs.IsEOF() && rs.GetFieldValueDouble(1) > 0
            && ZQUi().MessageBox(this, QStringLiteral("%1\n%2").arg(ZQRes("F8EARNEST_PAYMENT"), ZQRes("AP_DEPOSIT_OFFSET")), ZQUiCaption(),
                                 MB_YESNO | MB_ICONQUESTION)
                == IDYES)
            return 0;
    }
    if (editing && LoadedCancel != 1 && LoadedConfirm != 1) {
        // A bill that a statement, a payment or a note took is no longer changed.
        if (LoadedStatementState == 1)
            return refuseKey("CANNOT_EDIT_BILL");
        if (IsCreditType(LoadedBillType) && differs(LoadedPayBill, LoadedNetDebt))
            return refuseKey("NOT_EDIT_BILL");
        if (IsCreditType(LoadedBillType) && differs(LoadedBillBalance, LoadedNetDebt))
            return refuseKey("NOT_EDIT_BILLBALANCE");
        if (IsReferred(DataSource(), CurrentKey()))
            return refuseKey("CANNOT_SAVE_BILLSTATUS_REF");
    }
    // The posting format is the purchase type's, never the receipt's.
    const QString format = GetGLFormatByType(BillType());
    GLFormat = format;
    if (!CPOFrmGoodsReceive::ConfirmSaveData())
        return 0;
    GLFormat = format;
    SumLines();
    if (!taxRecordKept(ZQRound(m_totals.tax, ZQApp().AmountPoint), BillType() == 3))
        return 0;
    // A new cash purchase whose cash-card lines withhold tax is asked for its cash withholding tax first.
    if (!editing && !IsCredit() && LineWTaxSum > 0 && WTaxCashList.isEmpty()) {
        bool carded = false;
        for (int row = 0; row < m_grid->GetRecordCount() && !carded; ++row)
            carded = m_grid->GetShadowData(ShExceptTax, row).toInt() == 0 && LineWithholding(row).cashCard == 1;
        if (carded && ZQUi().MessageBox(this, ZQRes("DISC_CHECK_WTAX"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            EditWTaxCashLines();
            return 0;
        }
    }
    // Deposits used beyond what the bill comes to would be lost to the company.
    if (SumOfDeposit1 > 0
        && (Deposits.DepositSplit(true, taxType()).taxed > m_totals.afterDiscount + 0.005 || NetAmount() < -0.005))
        return refuseKey("DEPOSIT_MORE_THAN_BILL");
    // A cash purchase is paid in full by its money lines.
    if (!IsCredit() && !IsPaymentBalanced(1, NetAmount())) {
        refuseKey("AMOUNT_NOT_EQUAL_PAYMENT");
        EditPayMoneyLines(NetAmount(), 0, Remark, GetDlgItemText(IDC_DOCNO).trimmed(), QString());
        return 0;
    }
    return 1;
}

int CPOFrmPurchase::ConfirmDeleteData()
{
    if (!IsNewRecord() && !CurrentKey().isEmpty()) {
        if (LoadedStatementState == 1)
            return refuseKey("CANNOT_DELETE_APBILL");
        if (IsReferred(DataSource(), CurrentKey())
            || (IsCreditType(LoadedBillType) && differs(LoadedBillBalance, LoadedNetDebt)))
            return refuseKey("NOT_DELETE_BILLBALANCE");
    }
    return CPOFrmGoodsReceive::ConfirmDeleteData();
}

bool CPOFrmPurchase::CanCancel()
{
    // A bill on a supplier's billing statement, or one partly paid or reduced,
    // is refused as a whole ("CANNOT_CANCEL"), the reason on the status line;
    // a bill no money has touched but that a later document names is in use.
    const auto refused = [this](const char* why) {
        SetStatusBarText(ZQRes(why));
        return refuseKey("CANNOT_CANCEL");
    };
    if (LoadedStatementState == 1)
        return refused("CANCEL_ON_STATEMENT_WHY");
    if (IsCreditType(LoadedBillType) && LoadedCancel != 1 && LoadedConfirm != 1 && differs(LoadedBillBalance, LoadedNetDebt))
        return refused("CANCEL_PAID_WHY");
    if (IsReferred(DataSource(), CurrentKey()))
        return refuseKey("CANNOT_CANCEL_USE");
    return CPOFrmGoodsReceive::CanCancel();
}

// --- the save on the road --------------------------------------------------------------------------------

void CPOFrmPurchase::DocumentValues(ZQDocValues& v)
{
    CPOFrmGoodsReceive::DocumentValues(v);
    // Goods post by routine 1, services by routine 2, both under source 2.
    GLProcess.m_SubKind = 0;
    ZQDocumentDecl decl = Document();
    decl.glGroup = BillType() >= 2 ? 2 : 1;
    SetDocument(decl);
    // The supplier's tax invoice is the purchase's one input-tax line; without its number there is none.
    const QString taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    SumLines();
    if (taxNo.isEmpty()) {
        TaxList.clear();
        return;
    }
    const CZQSWinApp& app = ZQApp();
    const double x = exchangeRate();
    auto home = [&](double value) { return app.IsMultiCurrency == 1 ? ZQRound(value * x, app.AmountPoint) : value; };
    SetSingleTaxLine(taxNo, storedDate(IDC_TAXDATE), taxRate(), home(m_totals.beforeTax), home(m_totals.exempt),
                     home(m_totals.tax), ZQRes("BUY_ITEM"), QString(), home(m_totals.zeroRated));
}

bool CPOFrmPurchase::OnCheckStored(ZQDocRoad& road)
{
    if (!CPOFrmGoodsReceive::OnCheckStored(road))
        return false;
    if (road.IsNew())
        return true;
    CQDataSource& ds = road.DataSource();
    // Made again under the lock: a payment, a statement or a note may have taken the bill meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(BillType, 0), COALESCE(StatementState, 0), COALESCE(BillBalance, 0),"
                                " COALESCE(PayBillAmount, 0), COALESCE(NetDebtAmount, 0) FROM ZQAPInvoice WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    if (rs.IsEOF())
        return true;
    const bool credit = IsCreditType(rs.GetFieldValueInt(1));
    const bool onStatement = rs.GetFieldValueInt(2) == 1;
    const bool settled = credit && (differs(rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(5))
                                    || differs(rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5)));
    rs.Close();
    if (onStatement || settled) {
        const ZQRoadWork work = road.Work();
        road.Refuse(ZQRes(work == ZQRoadWork::Save     ? (onStatement ? "CANNOT_EDIT_BILL" : "CANNOT_SAVE_BILLSTATUS_REF")
                        : work == ZQRoadWork::Delete ? (onStatement ? "CANNOT_DELETE_APBILL" : "NOT_DELETE_BILLBALANCE")
                                                     : "CANNOT_CANCEL"));
        return false;
    }
    // A later document taking the bill: the declared takers, with the messages of a settled bill.
    return road.NotTaken(kBillTakers);
}

bool CPOFrmPurchase::OnTakeBack(ZQDocRoad& road)
{
    if (!CPOFrmGoodsReceive::OnTakeBack(road))
        return false;
    if (road.IsNew())
        return true;
    // The stored version's payable and bill go back before anything is written; the road queues the stock.
    QString error;
    if (BuyAPProcess(road.DataSource(), road.StoredNo(), road.Work() == ZQRoadWork::Cancel ? kBuyCancel : kBuyTakeBack,
                     &error, false)
        != 1) {
        road.Refuse(error);
        return false;
    }
    return true;
}

bool CPOFrmPurchase::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    if (!CPOFrmGoodsReceive::OnWriteHeader(road, f))
        return false;
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    SumLines();
    const int type = BillType();
    const bool credit = IsCreditType(type);
    const double net = NetAmount();
    auto money = [&](double value) { return credit ? 0.0 : value; };
    f.AddFieldForSave(QStringLiteral("BillType"), type);
    f.AddFieldForSave(QStringLiteral("GRIRBillStatus"), 0);
    f.AddFieldForSave(QStringLiteral("TaxNo"), GetDlgItemText(IDC_TAXNO).trimmed());
    // A credit purchase without a due date is due on its own date.
    const QString due = storedDate(IDC_DUEDATE);
    f.AddFieldForSave(QStringLiteral("DueDate"), credit && due.isEmpty() ? road.DocDate() : due);
    f.AddFieldForSave(QStringLiteral("CreditDay"), credit ? int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)) : 0);
    f.AddFieldForSave(QStringLiteral("StatementDate"), storedDate(IDC_STATEMENTDATE));
    f.AddFieldForSave(QStringLiteral("StatementState"), 0);
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), m_totals.zeroRated, digits);
    f.AddFieldForSave(QStringLiteral("SumOfItemAmount"), m_totals.itemTotal, digits);
    f.AddFieldForSave(QStringLiteral("DiscountAmount"), m_totals.discount, digits);
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), m_totals.afterDiscount, digits);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), m_totals.beforeTax, digits);
    f.AddFieldForSave(QStringLiteral("TaxAmount"), m_totals.tax, digits);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), m_totals.total, digits);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), m_totals.exempt, digits);
    const struct {
        const char* column;
        double value;
    } paid[] = {{"SumCashAmount", SumCashAmount}, {"SumChqAmount", SumChqAmount},   {"SumBankAmount", SumBankAmount},
                {"PettyCashAmount", PettyCashAmount}, {"ExcessAmount1", ExcessAmount1}, {"ExcessAmount2", ExcessAmount2},
                {"OtherIncome", OtherIncome}, {"OtherExpense", OtherExpense}};
    for (const auto& p : paid)
        f.AddFieldForSave(QString::fromLatin1(p.column), money(p.value), digits);
    f.AddFieldForSave(QStringLiteral("SumOfWTax"), SumOfWTax, digits);
    // The withholding tax of cash-card lines: a credit purchase keeps the lines' sums, a
    // cash purchase what its cash withholding list added to and deducted from the net.
    double cashBase = 0;
    for (const _WTAXCASH_LIST& r : std::as_const(WTaxCashList))
        if (!r.ShortDesc.trimmed().isEmpty())
            cashBase += r.BaseOfTax;
    f.AddFieldForSave(QStringLiteral("SumOfWTaxCash"), credit ? LineWTaxSum : WTaxCashAdded, digits);
    f.AddFieldForSave(QStringLiteral("SumBaseWTaxCash"), credit ? LineBaseWTaxSum : cashBase, digits);
    f.AddFieldForSave(QStringLiteral("SumComWTaxCash"), credit ? LineComWTaxSum : WTaxCashDeducted, digits);
    // The deposits used valued at the bill's rate as it stands now.
    if (ZQApp().IsMultiCurrency != 0)
        Deposits.ValueAtBillRate(true, exchangeRate(), ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit1"), SumOfDeposit1, digits);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit2"), SumOfDeposit2, digits);
    f.AddFieldForSave(QStringLiteral("ExchangeProfit"), ExchangeProfit, digits);
    f.AddFieldForSave(QStringLiteral("DepositIncTax"), DepositIncTax);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), net, digits);
    f.AddFieldForSave(QStringLiteral("BillBalance"), credit ? net : 0.0, digits);
    f.AddFieldForSave(QStringLiteral("PayBillAmount"), credit ? net : 0.0, digits);
    f.AddFieldForSave(QStringLiteral("HomeAmount"), ZQRound(net * exchangeRate(), digits), digits);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetGLFormatByType(type) : GLFormat);
    return true;
}

void CPOFrmPurchase::OnLineFields(int row, ZQSideFields& line)
{
    line.Add(QStringLiteral("TaxNo"), GetDlgItemText(IDC_TAXNO).trimmed());
    const LineWTax w = LineWithholding(row);
    line.Add(QStringLiteral("DiscCashCard"), w.cashCard);
    line.AddNumber(QStringLiteral("WTaxAmount"), w.tax);
    line.AddNumber(QStringLiteral("BaseWTax"), w.base);
    line.AddNumber(QStringLiteral("ComWTax"), w.commission);
}

bool CPOFrmPurchase::OnWriteLines(ZQDocRoad& road)
{
    // The stock engine brings the lines in at their home amounts and the
    // voucher books the goods after the bill discount: each line keeps its
    // share of that discount, so that stock, lines and voucher agree. The
    // goods as the voucher takes them: before VAT, with the exempt and
    // zero-rated goods and the deposits that came off before VAT. The share
    // is worked out afresh at every save, so that a stored bill changed (or
    // its discount taken away) shares as one typed so at once.
    if (m_lines)
        m_lines->ShareBillDiscount(m_totals.GoodsBeforeVat(m_totals.beforeTax, taxType(), taxRate(), m_rules.amountPoint),
                                   m_totals.discount, DocState(), m_rules);
    return CPOFrmGoodsReceive::OnWriteLines(road);
}

bool CPOFrmPurchase::OnWriteSide(ZQDocRoad& road)
{
    if (!CPOFrmGoodsReceive::OnWriteSide(road))
        return false;
    // Only a cash purchase keeps cash withholding-tax lines.
    return ZQSaveWTaxCashList(road.DataSource(), QStringLiteral("ZQAPWTaxCashList"), kSaveFrom, road.StoredNo(), road.DocNo(),
                              road.DocDate(), QStringLiteral("ApCode"), GetDlgItemText(IDC_SUPPLIER).trimmed(), WTaxCashList,
                              !IsCredit());
}

bool CPOFrmPurchase::OnApply(ZQDocRoad& road)
{
    if (!CPOFrmGoodsReceive::OnApply(road))
        return false;
    if (road.Work() == ZQRoadWork::Delete)
        return ZQSaveWTaxCashList(road.DataSource(), QStringLiteral("ZQAPWTaxCashList"), kSaveFrom, road.StoredNo(), road.StoredNo(),
                                  QString(), QStringLiteral("ApCode"), QString(), {}, false);
    if (road.Work() != ZQRoadWork::Save)
        return true;
    QString error;
    if (BuyAPProcess(road.DataSource(), road.DocNo(), kBuyApply, &error, false) != 1) {
        road.Refuse(error);
        return false;
    }
    return true;
}
