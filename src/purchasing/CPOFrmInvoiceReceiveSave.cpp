// The debt set-up's checks, its save on the document road, its loading, and
// the checks of its delete and cancel.
//
// What the quantities between goods receipts and debt set-ups mean (each
// recounted from the live lines that take it, under the source's lock):
//   ZQAPInvoiceSub.GRRemainQty  of a receipt line: its Qty less every live
//       debt set-up line naming it (GRRefNo, GRRefLinenum); a save may not
//       take more than the line has left besides what it took itself.
//   ZQAPInvoice.GRBillStatus    of a receipt: 0 while any line has something
//       left to bill, 1 once none has; of a debt set-up: 1 once every line
//       was received.
//   ZQIRSub.CNQty               of a debt set-up line: what a goods receipt
//       may still receive against it; a line billing a receipt line was
//       received already and has nothing left.

#include "CPOFrmInvoiceReceive.h"

#include <cmath>

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "CZQProcess.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQRemainQty.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

bool isCredit(int billType) { return billType == 1 || billType == 3; }

} // namespace

bool CPOFrmInvoiceReceive::isUsed(CQDataSource& ds, const QString& docNo, bool* failed) const
{
    // The declared takers, read as the road reads them inside its unit (tables
    // of documents not part of the company yet take nothing).
    const int n = ZQDocumentRoad::TakerCounts(ds, Document(), docNo).value(0);
    if (n < 0 && failed)
        *failed = true;
    return n != 0;
}

// --- the checks before a save ---------------------------------------------------------------------------

int CPOFrmInvoiceReceive::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    const bool editing = !IsNewRecord();
    const QString date = storedDate(IDC_DOCDATE);
    if (!date.isEmpty() && IsPeriodClosed(ds, date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (editing && docNo != CurrentKey().toUpper()
        && !OLEDBGetTableData(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (!GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && storedDate(IDC_TAXDATE).isEmpty())
        return refuseKey("CHECK_TAXDATE", IDC_TAXDATE);
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE", IDC_SUPPLIER);
    if (OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Code"), supplier).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE_INDB", IDC_SUPPLIER);
    if (editing) {
        if (IsPostGL(0))
            return refuseKey("CANNOT_SAVE_POSTGL");
        if (LoadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
        if (isCredit(LoadedBillType) && ZQRound(LoadedBalance - LoadedNet, 2) != 0.0)
            return refuseKey("NOT_EDIT_BILLBALANCE");
        CQRowset rs(ds);
        if (isCredit(LoadedBillType)
            && rs.Open(QStringLiteral("SELECT NetDebtAmount, PayBillAmount FROM ZQAPInvoice WHERE DocNo = ?"), {CurrentKey()})
            && !rs.IsEOF() && ZQRound(rs.GetFieldValueDouble(1) - rs.GetFieldValueDouble(2), 2) != 0.0)
            return refuseKey("NOT_EDIT_BILL");
    }
    // The lines: every goods line has its place, unit and quantity; the taxable ones add up to the item total.
    m_grid->Select(ColItem, 0);
    if (!checkLinePlaces(ZQRes("NOT_SAVE_FORMITEM"), ShItemType))
        return 0;
    double sum = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty() && !(except == 1 && m_rules.exemptApart)
            && !(except == 2 && m_rules.zeroApart))
            sum += cell(ColAmount, row);
    }
    if (ZQRound(sum - ZQFormFields::Number(*this, IDC_ITEMSUM), 2) != 0.0)
        return refuseKey("CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT", IDC_ITEMSUM);
    if (!taxRecordKept(ZQRound(ZQFormFields::Number(*this, IDC_TAXAMOUNT), ZQApp().AmountPoint), billType() == 3))
        return 0;
    if (GLFormat.isEmpty())
        GLFormat = GetGLFormatByType();
    if (!editing && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

// --- the save on the road --------------------------------------------------------------------------------

void CPOFrmInvoiceReceive::DocumentValues(ZQDocValues& v)
{
    supplierValues(v, Remark);
    v.sourceNumbers = {receiptNumbers()};
    TaxBookCode = GetDlgItemText(IDC_DOCGROUP).trimmed();
    // The voucher: services post as services, goods by whether VAT is added.
    ZQDocumentDecl decl = Document();
    const int type = billType();
    decl.glGroup = type == 2 || type == 3 ? 2 : taxType() == 0 ? 39 : 1;
    SetDocument(decl);
    // The debt set-ups' kind of routine 1.
    GLProcess.m_SubKind = 2;
}

bool CPOFrmInvoiceReceive::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    CQDataSource& ds = road.DataSource();
    const ZQRoadWork work = road.Work();
    // Made again under the lock: a payment, a note or an approval may have come meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(IsPostGL, 0), COALESCE(GRIRBillStatus, 0),"
                                " COALESCE(BillType, 0), COALESCE(BillBalance, 0), COALESCE(NetDebtAmount, 0),"
                                " COALESCE(PayBillAmount, 0) FROM ZQAPInvoice WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    if (rs.IsEOF())
        return true; // the road tells a document gone meanwhile
    const int confirmed = rs.GetFieldValueInt(1), posted = rs.GetFieldValueInt(2), kind = rs.GetFieldValueInt(3),
              type = rs.GetFieldValueInt(4);
    const double balance = rs.GetFieldValueDouble(5), net = rs.GetFieldValueDouble(6), pay = rs.GetFieldValueDouble(7);
    rs.Close();
    auto say = [&](const char* save, const char* del, const char* cancel) {
        road.Refuse(ZQRes(work == ZQRoadWork::Save ? save : work == ZQRoadWork::Delete ? del : cancel));
        return false;
    };
    if (kind != 2)
        return say("DOC_CHANGED_ELSEWHERE", "DOC_CHANGED_ELSEWHERE", "DOC_CHANGED_ELSEWHERE");
    if (posted == 1)
        return say("CANNOT_SAVE_POSTGL", "CANNOT_DELETE_POSGL", "CANNOT_CANCEL");
    // A cash debt set-up is settled when it is made; only a credit one waits for payment.
    if (!isCredit(type))
        return true;
    if (confirmed == 1)
        return say("NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM", "CANNOT_CANCEL");
    if (ZQRound(balance - net, 2) != 0.0)
        return say("NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL");
    if (work == ZQRoadWork::Save && ZQRound(net - pay, 2) != 0.0)
        return say("NOT_EDIT_BILL", "NOT_EDIT_BILL", "NOT_EDIT_BILL");
    // A delete or cancel of a debt a later document took: the declared takers.
    return work == ZQRoadWork::Save || road.NotTaken(0);
}

bool CPOFrmInvoiceReceive::OnTakeBack(ZQDocRoad& road)
{
    // The supplier's debt of the stored version, taken back (and its balance cleared by a cancel).
    return road.IsNew()
        || BuyAPProcess(road.DataSource(), road.StoredNo(), road.Work() == ZQRoadWork::Cancel ? kBuyCancel : kBuyTakeBack,
                        nullptr, false)
               == kZQProcessOk;
}

bool CPOFrmInvoiceReceive::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    SumLines();
    GLFormat = GetGLFormatByType();
    auto code = [&](int id) { return fieldCode(id); };
    auto amount = [&](int id) { return ZQFormFields::Number(*this, id); };
    const double net = amount(IDC_NET), rate = exchangeRate();
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TaxNo"), code(IDC_TAXNO));
    f.AddFieldForSave(QStringLiteral("BillType"), billType());
    f.AddFieldForSave(QStringLiteral("GRIRBillStatus"), 2);
    f.AddFieldForSave(QStringLiteral("TaxType"), taxType());
    f.AddFieldForSave(QStringLiteral("ApCode"), code(IDC_SUPPLIER));
    f.AddFieldForSave(QStringLiteral("DepartCode"), code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("CreditDay"), int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)));
    f.AddFieldForSave(QStringLiteral("DueDate"), storedDate(IDC_DUEDATE));
    f.AddFieldForSave(QStringLiteral("StatementDate"), storedDate(IDC_BILLDATE));
    f.AddFieldForSave(QStringLiteral("MyDescription"), Remark);
    f.AddFieldForSave(QStringLiteral("ProjectCode"), code(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("BillGroup"), code(IDC_DOCGROUP));
    f.AddFieldForSave(QStringLiteral("ContactCode"), code(IDC_CONTACT));
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("TaxRate"), taxRate(), digits);
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), code(IDC_CURRENCY));
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate, 9);
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), ZeroTaxSum, digits);
    f.AddFieldForSave(QStringLiteral("SumOfItemAmount"), amount(IDC_ITEMSUM), digits);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), DiscountWord);
    f.AddFieldForSave(QStringLiteral("DiscountAmount"), amount(IDC_DISCOUNT), digits);
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), AfterDiscount, digits);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), BeforeTax, digits);
    f.AddFieldForSave(QStringLiteral("TaxAmount"), amount(IDC_TAXAMOUNT), digits);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), amount(IDC_TOTAL), digits);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), amount(IDC_EXEMPT), digits);
    f.AddFieldForSave(QStringLiteral("SumCashAmount"), SumCashAmount, digits);
    f.AddFieldForSave(QStringLiteral("SumChqAmount"), SumChqAmount, digits);
    f.AddFieldForSave(QStringLiteral("SumBankAmount"), SumBankAmount, digits);
    f.AddFieldForSave(QStringLiteral("SumOfWTax"), SumOfWTax, digits);
    // The deposits used valued at the bill's rate as it stands now.
    if (ZQApp().IsMultiCurrency != 0)
        Deposits.ValueAtBillRate(true, rate, ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit1"), SumOfDeposit1, digits);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit2"), SumOfDeposit2, digits);
    f.AddFieldForSave(QStringLiteral("HomeAmount"), ZQRound(net * rate, digits), digits);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), net, digits);
    f.AddFieldForSave(QStringLiteral("BillBalance"), net, digits);
    f.AddFieldForSave(QStringLiteral("PayBillAmount"), net, digits);
    f.AddFieldForSave(QStringLiteral("ExchangeProfit"), ExchangeProfit, digits);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    if (road.IsNew()) {
        f.AddFieldForSave(QStringLiteral("StatementState"), 0);
        f.AddFieldForSave(QStringLiteral("IsCreditNote"), 0);
    }
    return true;
}

bool CPOFrmInvoiceReceive::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = ZQApp().AmountPoint;
    const QString taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    const double rate = taxRate();
    const int tax = taxType();
    // The lines keep their share of the bill discount, so that they add up to
    // the goods the voucher books (before VAT, with the exempt and zero-rated
    // goods and the deposits that came off before VAT) and a receipt taking
    // them brings the goods into stock at that. The share is worked out
    // afresh at every save, from the lines' own amounts.
    const ZQPurchaseTotals t = m_lines->Totals(tax, rate, DiscountWord, m_rules, vatClaimed(), Deposits.DepositSplit(true, tax).taxed);
    m_lines->ShareBillDiscount(t.GoodsBeforeVat(BeforeTax, tax, rate, digits), t.discount, DocState(), m_rules);
    // What this document's lines before took of each receipt line (quantity, home value).
    QHash<QString, std::pair<double, double>> taken;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        if (!receiptValue(road, row, taken))
            return false;
        const double amount = cell(ColAmount, row);
        ZQSideFields l;
        addLineFields(l, road, row);
        l.Add(QStringLiteral("TaxNo"), taxNo);
        const QString receipt = m_grid->GetData(ColReceipt, row).trimmed();
        l.Add(QStringLiteral("GRRefNo"), receipt);
        l.Add(QStringLiteral("StatusReceive"), QString::number(sh(ShStatusReceive).toInt()));
        const bool exempt = sh(ShExceptTax).toInt() == 1;
        l.AddNumber(QStringLiteral("BalanceAmount"),
                    tax == 1 && !exempt && rate > 1 ? ZQRound(amount - amount * rate / (rate + 100), digits) : amount);
        l.Add(QStringLiteral("PORefLinenum"), sh(ShPOLine).remove(QLatin1Char(',')).trimmed());
        // Only a line taken from a receipt line names one.
        const QString receiptLine = sh(ShReceiptLine).remove(QLatin1Char(',')).trimmed();
        if (!receipt.isEmpty() && !receiptLine.isEmpty())
            l.Add(QStringLiteral("GRRefLinenum"), receiptLine.toInt());
        if (!l.Insert(ds, QStringLiteral("ZQIRSub")))
            return false;
    }
    return true;
}

bool CPOFrmInvoiceReceive::receiptValue(ZQDocRoad& road, int row, QHash<QString, std::pair<double, double>>& taken)
{
    // A line billing a receipt line keeps in home money what its goods came
    // into stock at, the figure its voucher clears the received-goods account
    // by, whatever the bill's own rate or discount: what the quantity billed
    // with it brings to the receipt line's value less what the other bills'
    // lines keep, so that the bills of a whole line add up to it to the
    // satang in whatever order they are saved, deleted and saved again.
    const QString receipt = m_grid->GetData(ColReceipt, row).trimmed();
    const QString line = m_grid->GetShadowData(ShReceiptLine, row).remove(QLatin1Char(',')).trimmed();
    if (receipt.isEmpty() || line.isEmpty())
        return true;
    const CZQSWinApp& app = ZQApp();
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT g.Qty, g.HomeAmount,"
                                " (SELECT COALESCE(SUM(o.Qty), 0) FROM ZQIRSub o JOIN ZQAPInvoice h ON h.DocNo = o.DocNo"
                                "  WHERE o.GRRefNo = g.DocNo AND o.GRRefLinenum = g.LineNumber AND o.DocNo <> ? AND o.DocNo <> ?"
                                "  AND o.TransState = 0 AND COALESCE(o.IsCancel, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0),"
                                " (SELECT COALESCE(SUM(o.HomeAmount), 0) FROM ZQIRSub o JOIN ZQAPInvoice h ON h.DocNo = o.DocNo"
                                "  WHERE o.GRRefNo = g.DocNo AND o.GRRefLinenum = g.LineNumber AND o.DocNo <> ? AND o.DocNo <> ?"
                                "  AND o.TransState = 0 AND COALESCE(o.IsCancel, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0)"
                                " FROM ZQAPInvoiceSub g WHERE g.DocNo = ? AND g.LineNumber = ? AND g.TransState = 0"),
                 {road.DocNo(), road.StoredNo(), road.DocNo(), road.StoredNo(), receipt, line.toInt()}))
        return false;
    const double receiptQty = rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1, app.QtyPoint);
    if (receiptQty <= 0)
        return true;
    const int d = app.AmountPoint;
    const double home = rs.GetFieldValueDouble(2, d);
    std::pair<double, double>& before = taken[receipt + QLatin1Char('\t') + line];
    const double otherQty = rs.GetFieldValueDouble(3, app.QtyPoint) + before.first, otherHome = rs.GetFieldValueDouble(4, d) + before.second;
    const double qty = cell(ColQty, row);
    // What the lines billed so far with this one bring to the whole, less what the others cleared.
    const double billed = ZQRound(otherQty + qty, app.QtyPoint);
    const double upTo = billed >= receiptQty ? home : ZQRound(home * billed / receiptQty, d);
    const double value = ZQRound(upTo - otherHome, d);
    before.first += qty;
    before.second += value;
    m_grid->SetShadowData(MoneyType(value, d), ShHomeAmount, row);
    return true;
}

bool CPOFrmInvoiceReceive::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    if (road.Work() == ZQRoadWork::Save) {
        // What a later receipt may still receive against the lines, and the processing service told.
        // The supplier owes what is now stored.
        return BuyAPProcess(ds, road.DocNo(), kBuyApply, nullptr, false) == kZQProcessOk
            && ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::DebtSetupToReceive), {road.DocNo()}, ZQApp().QtyPoint)
            && ds.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = 2"), {road.DocNo()}) >= 0
            && ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 2)"), {road.DocNo()}) == 1;
    }
    if (road.Work() == ZQRoadWork::Cancel)
        return ds.Execute(QStringLiteral("UPDATE ZQAPInvoice SET BillBalance = 0 WHERE DocNo = ? AND GRIRBillStatus = 2"),
                          {road.StoredNo()})
            == 1;
    return true;
}

// --- loading ------------------------------------------------------------------------------------------------

void CPOFrmInvoiceReceive::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    m_entering = true;
    if (!pattern)
        m_number->SetData(no);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    LoadedBillType = rs.GetFieldValueInt(QStringLiteral("BillType"));
    setBillType(LoadedBillType);
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("TaxType")));
    const QString supplier = rs.GetFieldValue("ApCode");
    SetDlgItemText(IDC_SUPPLIER, supplier);
    SetDlgItemText(IDC_SUPPLIERNAME, ZQSupplierTerms::Read(DataSource(), supplier).name);
    if (isCredit(LoadedBillType)) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); d && !rs.GetFieldValue("DueDate").isEmpty())
            d->SetDate(rs.GetFieldValue("DueDate"));
    }
    for (const auto& [id, column] : {std::pair{int(IDC_CONTACT), "ContactCode"}, std::pair{int(IDC_DEPART), "DepartCode"},
                                     std::pair{int(IDC_PROJECT), "ProjectCode"}, std::pair{int(IDC_ALLOCATE), "AllocateCode"},
                                     std::pair{int(IDC_CURRENCY), "CurrencyCode"}})
        GetDlgItemT<CBMergeEdit>(id)->SetComboData(rs.GetFieldValue(column));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, rs.GetFieldValueDouble(QStringLiteral("TaxRate")));
    Remark = rs.GetFieldValue("MyDescription");
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_BILLDATE); d && !rs.GetFieldValue("StatementDate").isEmpty())
        d->SetDate(rs.GetFieldValue("StatementDate"));
    ZQFormFields::SetNumber(*this, IDC_EXCHANGE, rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9), 9);
    DiscountWord = rs.GetFieldValue("DiscountWord");
    for (const auto& [id, column] : {std::pair{int(IDC_ITEMSUM), "SumOfItemAmount"}, std::pair{int(IDC_DISCOUNT), "DiscountAmount"},
                                     std::pair{int(IDC_TOTAL), "TotalAmount"}, std::pair{int(IDC_TAXAMOUNT), "TaxAmount"},
                                     std::pair{int(IDC_EXEMPT), "ExceptTaxAmount"}, std::pair{int(IDC_NET), "NetDebtAmount"}})
        ZQFormFields::SetNumber(*this, id, rs.GetFieldValueDouble(QLatin1String(column)));
    ZeroTaxSum = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"));
    BeforeTax = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"));
    AfterDiscount = rs.GetFieldValueDouble(QStringLiteral("AfterDiscount"));
    LoadedNet = rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"));
    IsManualKey = rs.GetFieldValue("GLTransData").trimmed() == QLatin1String("1") ? 1 : 0;
    const QString format = rs.GetFieldValue("GLFormat");
    GLFormat = pattern || format.isEmpty() ? GetGLFormatByType() : format;
    RecurName = pattern ? QString() : rs.GetFieldValue("RecurName");
    int transState = 0;
    if (!pattern) {
        m_number->SetDuplicate(0);
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"));
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBalance);
        // A debt set-up whose lines were not all written may be shown with its earlier lines.
        if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
    }
    m_entering = false;
    loadLines(no, transState);
    if (!pattern) {
        LoadInputTaxLines(kSaveFrom, no, kSource);
        LoadAPWTaxList(kSaveFrom, no);
        LoadAPDepositUse(no);
        Deposits.TakeStoredTotals(rs);
        LoadGLTrans(no, kSource);
        double before = 0, vat = 0;
        QString taxNo, taxDate;
        GetFirstTaxLine(before, vat, taxNo, taxDate);
        SetDlgItemText(IDC_TAXNO, taxNo.isEmpty() ? rs.GetFieldValue("TaxNo") : taxNo);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE); d && !taxDate.isEmpty())
            d->SetDate(taxDate);
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmInvoiceReceive::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQIRSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    m_entering = true;
    bool fromReceipt = false;
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        QString name = rs.GetFieldValue("ItemName");
        if (item == QLatin1String("."))
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        const QString word = rs.GetFieldValue("DiscountWord");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
        const QString receipt = rs.GetFieldValue("GRRefNo").trimmed();
        const QString cells[] = {item,
                                 name,
                                 rs.GetFieldValue("WHCode"),
                                 rs.GetFieldValue("ShelfCode"),
                                 rs.GetFieldValue("UnitCode"),
                                 MoneyType(qty, app.QtyPoint),
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint),
                                 word == QLatin1String("0") ? QString() : word,
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), digits),
                                 receipt};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        const struct {
            int shadow;
            const char* column;
            int decimals; // -1: as stored
        } shadows[] = {{ShRowOrder, "RowOrder", -1},       {ShItemType, "StockType", -1},
                       {ShDesc, "MyDescription", -1},      {ShProject, "ProjectCode", -1},
                       {ShAllocate, "AllocateCode", -1},   {ShOppQty, "OppositeQty", app.QtyPoint},
                       {ShOppUnit, "OppositeUnit", -1},    {ShExceptTax, "ExceptTax", -1},
                       {ShBarCode, "BarCode", -1},         {ShCategory, "CategoryCode", -1},
                       {ShGroup, "GroupCode", -1},         {ShBrand, "BrandCode", -1},
                       {ShTypeCode, "TypeCode", -1},       {ShFormat, "FormatCode", -1},
                       {ShNetAmount, "NetAmount", digits}, {ShHomeAmount, "HomeAmount", digits},
                       {ShPORefNo, "PORefNo", -1},         {ShDepart, "DepartCode", -1},
                       {ShDiscountAmount, "DiscountAmount", digits}, {ShPOLine, "PORefLinenum", -1},
                       {ShReceiptLine, "GRRefLinenum", -1}, {ShColor, "ColorCode", -1},
                       {ShSize, "SizeCode", -1},           {ShStyle, "StyleCode", -1},
                       {ShStatusReceive, "StatusReceive", -1}, {ShOldItem, "ItemCode", -1},
                       {ShTakenQty, "Qty", app.QtyPoint},  {ShOldUnit, "UnitCode", -1}};
        for (const auto& s : shadows)
            m_grid->SetShadowData(s.decimals < 0 ? rs.GetFieldValue(s.column)
                                                 : MoneyType(rs.GetFieldValueDouble(QLatin1String(s.column)), s.decimals),
                                  s.shadow, row);
        fromReceipt = fromReceipt || !receipt.isEmpty();
        m_grid->AppendRow();
    }
    m_entering = false;
    // A debt of a supplier's receipts stays the supplier's.
    if (fromReceipt)
        EnableControl(IDC_SUPPLIER, false);
    m_grid->Redraw();
}

// --- delete and cancel ------------------------------------------------------------------------------------------

int CPOFrmInvoiceReceive::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    if (IsPostGL(0))
        return refuseKey("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (isCredit(LoadedBillType)) {
        if (LoadedCancel == 1)
            return refuseKey("NOT_DELETE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_DELETE_ISCONFIRM");
        if (ZQRound(LoadedBalance - LoadedNet, 2) != 0.0)
            return refuseKey("NOT_DELETE_BILLBALANCE");
        if (isUsed(DataSource(), CurrentKey()))
            return refuseKey("CANNOT_DELETE_BILLSTATUS_REF");
    }
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CPOFrmInvoiceReceive::CanCancel()
{
    if (IsPostGL(0))
        return refuseKey("CANNOT_CANCEL");
    if (IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return false;
    }
    if (isCredit(LoadedBillType)) {
        if (LoadedCancel == 1)
            return refuseKey("MSG_CANNOT_CANCEL");
        if (LoadedConfirm == 1 || ZQRound(LoadedBalance - LoadedNet, 2) != 0.0)
            return refuseKey("CANNOT_CANCEL");
    }
    if (isUsed(DataSource(), CurrentKey()))
        return refuseKey("CANNOT_CANCEL_USE");
    return true;
}
