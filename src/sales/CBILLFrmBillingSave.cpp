// The sales invoice's checks, its save on the document road, its loading,
// and the checks of its delete and cancel.

#include "CBILLFrmBilling.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQCreditCheck.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"

#include <utility>
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQRemainQty.h"
#include "ZQSaleLines.h"
#include "ZQSalesNotePosting.h"
#include "ZQSettingsWithRow.h"
#include "ZQSideCommon.h"
#include "ZQStockEngine.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QHash>
#include <cmath>
#include <algorithm>
#include <QSet>

namespace {

bool sameAt(double a, double b, int digits) { return ZQRound(a - b, digits) == 0.0; }


QStringList storedSources(CQDataSource& ds, const QString& docNo, int refType)
{
    QStringList out;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM ZQArInvoiceSub WHERE DocNo = ? AND RefType = ?")
                     .arg(refType == 4 ? QStringLiteral("DORefNo") : QStringLiteral("SORefNo")),
                 {docNo, refType}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            out << rs.GetFieldValue(1).trimmed();
    return out;
}

} // namespace

// --- the checks before a save ---------------------------------------------------------------------------

int CBILLFrmBilling::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const bool editing = !IsNewRecord();
    const QString docNo = m_number->GetData().trimmed();
    const QString date = storedDate(IDC_DOCDATE);
    if (editing && IsPostGL(1))
        return 0;
    // The checks that depend on other rows (the period open, the numbers free,
    // a later document using the invoice) are read once, inside the save under
    // its locks (OnCheckStored and the road's own), with the same messages; a
    // date left empty is told here, where no period is read for it.
    if (date.isEmpty() && IsPeriodClosed(ds, date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (editing && docNo.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    if (customer.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTARCODE", IDC_ARCODE);
    {
        // The settings the save reads first come with the customer's row.
        CQRowset rs(ds);
        if (!ZQOpenWithCompanySettings(ds, rs, QStringLiteral("SELECT Code, ActiveStatus, IsMakeTrans FROM ZQAR WHERE Code = ?"), {customer})
            || rs.IsEOF())
            return refuseKey("CANNOT_SAVE_NOTARCODE_INDB", IDC_ARCODE);
        if (!rs.GetFieldValueEx(2).isNull() && rs.GetFieldValueInt(2) == 0)
            return refuseKey("AR_DISCONTACT", IDC_ARCODE);
        CustomerMakeTrans = rs.GetFieldValueInt(3);
        if (CustomerMakeTrans == 1)
            return refuseKey("CANNOT_ISSUE_BILL", IDC_ARCODE);
    }
    if (!ZQCheckSaleLineRights(*this, *m_grid, ColItem, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount")))
        return 0;
    if (!ZQCheckGivenHeader(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount")))
        return 0;
    const QString taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    if (!taxNo.isEmpty() && storedDate(IDC_TAXDATE).isEmpty())
        return refuseKey("CHECK_TAXDATE", IDC_TAXDATE);
    // Deposit advice: the customer's open deposits may settle part of the bill.
    if (SumOfDeposit1 <= 0 && ZQItemDocCompanyInt(ds, "IsWarnDeposit") == 1) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQARDeposit WHERE ArCode = ? AND BillBalance > 0"),
                    {customer})
            && !rs.IsEOF() && rs.GetFieldValueDouble(1) > 0
            && ZQUi().MessageBox(this, QStringLiteral("%1\n%2").arg(ZQRes("AR_DEPOSIT_OFFSET"), ZQRes("F8EARNEST_RECEIVE")),
                                 ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
                == IDYES)
            return 0;
    }
    // A cash sale's cheque that another payment draws on stays as it is.
    if (editing && (LoadedBillType == 0 || LoadedBillType == 2) && CheckChqUsed(ds, CurrentKey(), kSaveFrom, 0))
        return refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    if (editing && (LoadedBillType == 1 || LoadedBillType == 3) && !sameAt(BillBalance, NetDebtAmount, digits))
        return refuseKey("NOT_EDIT_BILLBALANCE");

    const int rows = m_grid->GetRecordCount();
    auto rowText = [&](int row, const char* key) {
        return QStringLiteral("%1 %2 %3").arg(ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes(key));
    };
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        const double qty = cell(ColQty, row), price = cell(ColPrice, row), amount = cell(ColAmount, row);
        if (item.isEmpty() || item == QLatin1String(".") || qty == 0 || price == 0)
            continue;
        if (amount > -0.0001 && amount < 0.0001)
            return lineRefusal(row, rowText(row, "CHECK_WRONG_AMOUNT"), ColAmount);
    }

    // Credit: only the increase of an edited credit bill of the same customer
    // counts, in home money (the credit left is): a bill in foreign money at its rate.
    const int type = saleType();
    if (type == 1 || type == 3) {
        double amount = ZQCreditHome(ds, fieldNumber(IDC_NET), exchangeRate());
        if (editing && (LoadedBillType == 1 || LoadedBillType == 3) && customer.compare(LoadedArCode, Qt::CaseInsensitive) == 0)
            amount -= ZQCreditHome(ds, NetDebtAmount,
                                   ZQFirstValue(ds, QStringLiteral("SELECT ExchangeRate FROM ZQArInvoice WHERE DocNo = ?"), {CurrentKey()})
                                       .toDouble());
        if (amount > 0) {
            // Goods of confirmed orders were granted their credit when ordered.
            double unordered = 0;
            for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
                const QString so = m_grid->GetShadowData(ShSORefNo, row).trimmed();
                CQRowset o(ds);
                const bool confirmedOrder =
                    !so.isEmpty()
                    && o.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSaleOrder WHERE DocNo = ? AND IsConfirm = 1 AND HoldingStatus = 0"),
                              {so})
                    && o.GetFieldValueInt(1) > 0;
                if (!confirmedOrder)
                    unordered += cell(ColAmount, row);
            }
            if (CustomerMakeTrans == 2) {
                if (DebtLimitBal < amount)
                    return refuse(QStringLiteral("%1 \n%2").arg(ZQRes("BILL_CREDIT"), ZQRes("CREDIT_ARCODE_OVER")));
            } else if (ZQItemDocCompanyInt(ds, "CreditLimitFlag") == 1 && unordered > 0
                       && (HoldingStatus != 1 || customer.compare(LoadedArCode, Qt::CaseInsensitive) != 0)) {
                int flag = 0;
                QString approver;
                const int rc = CheckCreditLimit(customer, amount, flag, approver);
                if (rc == 0)
                    return 0;
                if (rc == 1 && flag == 0)
                    return 0; // refused; the invoice stays on screen to be changed
                CrAuthorizeMan = approver;
            }
        }
    }
    if (editing) {
        if (LoadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
    }
    bool anyLine = false;
    for (int row = 0; row < rows && !anyLine; ++row)
        anyLine = !m_grid->GetData(ColItem, row).trimmed().isEmpty();
    if (!anyLine)
        return refuseKey("CANNOT_SAVE_NOTITEM");

    const ZQDocSettings settings = ZQAppDocSettings();
    ItemQueueList.clear();
    QSet<QString> queued; // the items of ItemQueueList, by ZQCaseBlindKey
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        const int itemType = m_grid->GetShadowData(ShItemType, row).toInt();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        if (itemType != 1 && itemType != 7) {
            // Each item once, in the spelling of its first line.
            ZQQueueItemOnce(ItemQueueList, queued, item);
            const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
            auto place = [&](const char* key) {
                return QStringLiteral("  %1  %2").arg(item, ZQRes(key));
            };
            if (wh.isEmpty())
                return lineRefusal(row, place("NOT_SET_WHCODE"), ColWH);
            if (shelf.isEmpty())
                return lineRefusal(row, place("NOT_SET_SHELFCODE"), ColShelf);
            if (unit.isEmpty())
                return lineRefusal(row, place("NOT_SET_UNITCODE"), ColUnit);
            // The stock of the line's place must cover it, counting what this invoice held before;
            // the goods of an order still open are held for it already.
            if (app.ItemWarehouseRestriction != 0 && app.ItemWarehouseRestriction != 2 && m_grid->GetShadowData(ShStockProcess, row).toInt() == 1
                && !hasOpenOrder(row)
                && !GetWarehouseStockQty(ds, item, wh, shelf, unit, cell(ColQty, row), false,
                                         MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint),
                                         BillingStockKey(docNo), XDateToShow(date), settings))
                return lineRefusal(row, QStringLiteral("%1 [%2] %3 %4 %5")
                                            .arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT"))
                                            .arg(row + 1)
                                            .arg(ZQRes("CANNOT_SUBTRACT")),
                                   ColQty);
            if (sameAt(cell(ColQty, row), 0, app.QtyPoint))
                return lineRefusal(row, ZQRes("QTY_ZERO_LIST"), ColQty);
            if (app.IsSerialMode && itemType == 2) {
                const char* key = !HasLineSerials(item, row) ? "NOT_SPECIFY_SERIAL"
                                  : !IsLineSerialCountEqual(item, row, cell(ColQty, row)) ? "SPECIFY_NOTEQUAL_SERIAL"
                                                                                           : nullptr;
                if (key) {
                    lineRefusal(row, QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes(key)));
                    EditLineSerials();
                    return 0;
                }
            }
        }
        if (cell(ColPrice, row) > 0 && cell(ColAmount, row) <= 0)
            return lineRefusal(row, ZQRes("CHECK_AMOUNT_ZERO"), ColAmount);
    }
    // Lots: a lot item's line names its lot, taken where the line takes its goods, with enough in it.
    // Where the program chooses lots, a line naming none is given them by the
    // save: the lots at its place must hold its goods.
    if (app.IsLotMode) {
        auto lotKept = [&](const QString& item) {
            if (item.isEmpty() || item == QLatin1String("."))
                return false;
            const int stockType = ZQItemDocInt(ds, item, "StockType");
            return stockType != 1 && stockType != 7 && ZQItemDocInt(ds, item, "CostType") == 1;
        };
        auto lineLot = [&](int row) {
            const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
            return parts.size() == 4 ? parts[0].trimmed() : QString();
        };
        RefreshSideContext();
        QList<ZQSideLots::Need> needs;
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (!lotKept(item) || !Lots.ChoosesLot(item))
                continue;
            QString unit = lineCode(ColUnit, row);
            const QString lot = lineLot(row);
            needs << ZQSideLots::Need{row, item, lineCode(ColWH, row), lineCode(ColShelf, row),
                                      ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint), !lot.isEmpty(), lot};
        }
        if (!RefuseUncoveredLots(needs, kSideKind, [this](int r) { m_grid->Select(ColItem, r); }))
            return 0;
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (!lotKept(item))
                continue;
            const QStringList parts = m_grid->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
            const QString lot = lineLot(row);
            if (lot.isEmpty() && Lots.ChoosesLot(item)) {
                m_grid->SetShadowData(QString(), ShLotNumber, row); // the save chooses
                continue;
            }
            auto lineText = [&](const QString& tail) {
                return QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(tail);
            };
            if (lot.isEmpty()) {
                lineRefusal(row, lineText(ZQRes("NOT_SET_LOT")));
                EditLineLots();
                return 0;
            }
            if (lineCode(ColWH, row).compare(m_grid->GetShadowData(ShOldWH, row).trimmed(), Qt::CaseInsensitive) != 0
                || lineCode(ColShelf, row).compare(m_grid->GetShadowData(ShOldShelf, row).trimmed(), Qt::CaseInsensitive) != 0) {
                lineRefusal(row, lineText(ZQRes("CHANG_WH_SHELF") + QLatin1Char(' ') + ZQRes("SPECIF_NEWLOT")));
                EditLineLots();
                return 0;
            }
            QString unit = lineCode(ColUnit, row);
            const double need = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
            const double taken = MoneyValue(parts[1], app.QtyPoint);
            if (taken < need) {
                // The lot may well hold more: what falls short is the line's lot entry, typed for
                // fewer than the line now asks (its quantity raised since); the clerk is told so.
                const auto qty = [&](double v) { return QString::number(v, 'f', app.QtyPoint); };
                return lineRefusal(row, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lot, ZQRes("STOCK_NOT_ENOUGHLIST")) + QLatin1Char('\n')
                                            + ZQRes(QStringLiteral("LOT_LINE_TAKES_LESS")).arg(lot, qty(taken), qty(need)));
            }
            m_grid->SetShadowData(lot, ShLotNumber, row);
        }
    }
    // The lines of one item taken from one warehouse (and shelf) must be covered together.
    if (app.ItemWarehouseRestriction == 2) {
        const bool byShelf = ZQItemDocCompanyInt(ds, "IsItemRemainQty") == 1;
        auto counts = [&](int row) { return !hasOpenOrder(row); };
        QStringList compared;
        for (int row = 0; row < rows; ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || item == QLatin1String("."))
                continue;
            const int stockType = ZQItemDocInt(ds, item, "StockType");
            const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row);
            const QString place = QStringList{item, wh, byShelf ? shelf : QString()}.join(QLatin1Char('\t'));
            if (stockType == 1 || stockType == 7 || compared.contains(place))
                continue;
            compared << place;
            double sum = 0, earlier = 0;
            for (int r = row; r < rows; ++r) {
                if (m_grid->GetData(ColItem, r).trimmed() != item || lineCode(ColWH, r) != wh
                    || (byShelf && lineCode(ColShelf, r) != shelf) || !counts(r))
                    continue;
                QString unit = lineCode(ColUnit, r), oldUnit = m_grid->GetShadowData(ShOldUnit, r).trimmed();
                sum += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), app.QtyPoint);
                earlier += ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_grid->GetShadowData(ShOldQty, r), app.QtyPoint),
                                                app.QtyPoint);
            }
            const double stock = GetItemStockQty(ds, item, wh, shelf, BillingStockKey(docNo), XDateToShow(date), settings);
            if (ZQRound(stock + earlier - sum, app.QtyPoint) < 0)
                return lineRefusal(row, QStringLiteral("%1 %2 [%3] = %4  \n%5 = %6 %7")
                                            .arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"), item, QString::number(sum, 'f', 2),
                                                 ZQRes("BALANCE"), QString::number(stock, 'f', 2), ZQRes("STOCK_NOT_ENOUGHLIST")));
            // Refusing reservations (the reservation setting 2 or 4): the item's
            // free stock must cover every line of it not on a closed order.
            if (app.StockCheckMode == 2 || app.StockCheckMode == 4) {
                QString unit = lineCode(ColUnit, row);
                double itemSum = counts(row) ? ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint) : 0;
                for (int r = row + 1; r < rows; ++r)
                    if (m_grid->GetData(ColItem, r).trimmed() == item
                        && (m_grid->GetShadowData(ShRefType, r).toInt() != 1
                            || m_grid->GetShadowData(ShSORefNo, r).trimmed().isEmpty() || hasOpenOrder(r))) {
                        QString u = lineCode(ColUnit, r);
                        itemSum += ConvertToBaseUnitQty(ds, item, u, cell(ColQty, r), app.QtyPoint);
                    }
                if (CheckStockQty(item, unit, itemSum)) {
                    m_grid->Select(ColItem, row);
                    return 0;
                }
            }
        }
    }
    // The sum of the taxable lines must be the goods amount of the header, as
    // shown: the totals are not worked out again here, so that a VAT amount or
    // a total the clerk typed is the one saved.
    {
        double items = fieldNumber(IDC_SUMITEM);
        const double transport = fieldNumber(IDC_TRANSPORT);
        if (transport > 0)
            items -= transport;
        double taxable = 0;
        bool cardDiscount = false;
        for (int row = 0; row < rows; ++row) {
            if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
                continue;
            const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
            if (!(except == 1 && app.IsExceptTaxApart == 1) && !(except == 2 && app.IsZeroTaxApart == 1))
                taxable += cell(ColAmount, row);
            if (except == 0 && m_grid->GetShadowData(ShDiscCashCard, row).trimmed() == QLatin1String("1"))
                cardDiscount = true;
        }
        if (!sameAt(taxable, items, digits))
            return refuseKey("CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT", IDC_SUMITEM);
        // A card-discount line of a new cash sale: the customer's withholding tax is asked first.
        if (!editing && (type == 0 || type == 2) && cardDiscount && HeaderWTax > 0 && WTaxCashList.isEmpty()
            && ZQUi().MessageBox(this, ZQRes("DISC_CHECK_WTAX"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            EditWTaxCashLines(BaseWTax);
            setNumber(IDC_NET, NetAmountOfTotals());
            return 0;
        }
    }
    // Deposits used beyond what the bill comes to would be lost to the customer:
    // a deposit with its tax invoice no more than the goods it comes off before
    // VAT, all of them no more than the goods with their VAT.
    if (SumOfDeposit1 > 0
        && (Deposits.DepositSplit(false, taxType()).taxed > AfterDiscount + 0.005 || fieldNumber(IDC_NET) < -0.005))
        return refuseKey("DEPOSIT_MORE_THAN_BILL");
    // A cash sale is paid in full when it is saved, unless the money is
    // received by others than this user.
    if ((type == 0 || type == 2) && takesMoneyHere() && !IsPaymentBalanced(0, fieldNumber(IDC_NET)))
        return RefuseMoneyNotBalanced(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE"), 0, fieldNumber(IDC_NET),
                                      [this] { return ReceiveCashSaleMoney(); });
    if (GLFormat.isEmpty())
        GLFormat = GetSaleTypeGLFormat();
    RefreshOutputTaxLine();
    // VAT charged is kept in the tax record, which a tax number opens: without
    // one the sale would be left out of the VAT return. A credit sale of
    // services owes its VAT only when it is paid, on the receipt's tax invoice.
    if (taxNo.isEmpty() && saleType() != 3 && taxType() != 2 && ZQRound(fieldNumber(IDC_TAXAMOUNT), digits) != 0)
        return refuseKey("VAT_WITHOUT_TAXNO", IDC_TAXNO);
    // A new invoice's document number taken meanwhile by another is found by
    // the save under its locks, which asks for the next one (the tax number
    // following it); a tax number of its own taken is asked about here, and
    // one another document's tax record carries is refused by the save.
    const bool typedNumbers = ZQMayTypeNumber(*this);
    if (!editing && !taxNo.isEmpty() && taxNo != docNo && m_taxNumber->IsDuplicate(taxNo)) {
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("TAXNO_DUPLICATED_TRY")), ZQUiCaption(),
                              MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            m_taxNumber->RunningAgain(QString());
        else
            m_taxNumber->ClearData();
        GotoDlgCtrl(typedNumbers ? IDC_TAXNO : IDC_ARCODE);
        return 0;
    }
    // Goods typed in at no price are asked about, line by line: a price the
    // price list emptied when the quantity changed is not kept at 0.00
    // unseen. Lines taken from an order or a dispatch keep the price they
    // came with (free goods among them), and promotion lines theirs.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || m_grid->GetShadowData(ShItemType, r).toInt() == 7
            || !m_grid->GetShadowData(ShPromotion, r).trimmed().isEmpty()
            || !m_grid->GetShadowData(ShSORefNo, r).trimmed().isEmpty() || !m_grid->GetShadowData(ShDORefNo, r).trimmed().isEmpty()
            || cell(ColQty, r) <= 0 || cell(ColPrice, r) > 0 || cell(ColAmount, r) != 0)
            continue;
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("PRICE_ZERO_SAVE")).arg(r + 1).arg(item, ZQRes("PRICE_MORE_ZERE")),
                              ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
            m_grid->Select(ColPrice, r);
            m_grid->setFocus(Qt::OtherFocusReason);
            return 0;
        }
    }
    return 1;
}

int CBILLFrmBilling::SaveDocument()
{
    const QString taxNo = m_taxNumber->GetData().trimmed(), docNo = m_number->GetData().trimmed();
    const int done = CMyEspeciallyFormView::SaveDocument();
    // The number was taken inside the save by another clerk: the road asked
    // for the next document number or emptied it; the tax number that went
    // with it follows.
    if (LastRoadResult().outcome == ZQRoadResult::Duplicate && !taxNo.isEmpty()) {
        if (m_number->GetData().trimmed().isEmpty())
            m_taxNumber->ClearData();
        else if (taxNo == docNo)
            m_taxNumber->SetData(m_number->GetData());
        else
            m_taxNumber->RunningAgain(QString());
    }
    return done;
}

// --- the save on the road --------------------------------------------------------------------------------

void CBILLFrmBilling::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_ARCODE).trimmed();
    v.currencyCode = listCode(IDC_CURRENCY);
    v.exchangeRate = exchangeRate();
    v.departCode = listCode(IDC_DEPART);
    v.saleCode = listCode(IDC_SALECODE);
    v.projectCode = HeaderOther.ProjectCode;
    v.description = HeaderOther.MyDescription;
    v.taxGroup = HeaderOther.BillGroup;
    v.sourceNumbers = {sourceNumbers(1)};
    v.lineLocations.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            v.lineLocations << QStringList{m_grid->GetData(ColItem, row).trimmed(), lineCode(ColWH, row),
                                           lineCode(ColShelf, row)}
                                   .join(QLatin1Char('\t'));
}

bool CBILLFrmBilling::hasOpenOrder(int row) const
{
    // Only a line of a sales order or reservation has an order's status; the
    // numbers of quotations and dispatch orders are not looked up as orders.
    const QString so = m_grid->GetShadowData(ShSORefNo, row).trimmed();
    return !so.isEmpty() && m_grid->GetShadowData(ShRefType, row).toInt() == 1
           && OLEDBGetTableData(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"), QStringLiteral("SOStatus"), so).toInt() != 1;
}

bool CBILLFrmBilling::lineBelowWhatCameBack(CQDataSource& ds, const QString& storedNo, QString& text, int& row) const
{
    const int qtyPoint = ZQApp().QtyPoint;
    text.clear();
    row = -1;
    // What live credit notes took back of each stored line, in the item's
    // base unit by each note line's own packing.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT RefLineNumber, ItemCode, SUM(DiscQty * COALESCE(NULLIF(PackingRate1, 0), 1)"
                                " / COALESCE(NULLIF(PackingRate2, 0), 1)) FROM ZQCreditNoteSub"
                                " WHERE InvoiceNo = ? AND RefLineNumber IS NOT NULL AND COALESCE(IsCancel, 0) = 0 AND TransState = 0"
                                " GROUP BY RefLineNumber, ItemCode ORDER BY RefLineNumber"),
                 {storedNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int line = rs.GetFieldValueInt(1);
        const QString item = rs.GetFieldValue(2).trimmed();
        const double back = rs.GetFieldValueDouble(3);
        if (ZQRound(back, qtyPoint) <= 0)
            continue;
        // The lines are stored by their rows: the note names the row's line.
        const bool same = line >= 0 && line < m_grid->GetRecordCount()
                          && m_grid->GetData(ColItem, line).trimmed().compare(item, Qt::CaseInsensitive) == 0;
        const double rate = same ? linePacking(line) : 1.0;
        const double sells = same ? cell(ColQty, line) : 0.0;
        const double cameBack = ZQRound(back / rate, qtyPoint);
        if (ZQRound(sells - cameBack, qtyPoint) >= 0)
            continue;
        row = line;
        const QString unit = same ? lineCode(ColUnit, line) : QString();
        text = ZQRes(QStringLiteral("SALE_LINE_BELOW_CAME_BACK"))
                   .arg(line + 1)
                   .arg(item, MoneyType(sells, qtyPoint), unit, MoneyType(cameBack, qtyPoint));
        // A set's part follows the set's quantity: the set is named, with the
        // fewest sets that still hold what came back.
        const QString set = same ? m_grid->GetShadowData(ShItemSet, line).trimmed() : QString();
        if (!set.isEmpty()) {
            int setRow = line - 1;
            while (setRow >= 0 && m_grid->GetShadowData(ShItemType, setRow).toInt() != 7)
                --setRow;
            const double sets = setRow >= 0 ? cell(ColQty, setRow) : 0.0;
            const double each = sets > 0 ? sells / sets : 0.0;
            if (setRow >= 0 && each > 0)
                text += QLatin1Char('\n')
                        + ZQRes(QStringLiteral("SALE_SET_PART_BELOW_CAME_BACK"))
                              .arg(set)
                              .arg(setRow + 1)
                              .arg(MoneyType(std::ceil(ZQRound(cameBack / each, 6)), qtyPoint));
        }
        return true;
    }
    return true;
}

bool CBILLFrmBilling::OnCheckStored(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // A line sells no less than credit notes took back of it, read under the
    // locks: else what is left to give back of it goes below nothing, and a
    // later note on it takes a quantity below nothing.
    if (!road.IsNew() && road.Work() == ZQRoadWork::Save) {
        QString text;
        int row = -1;
        if (!lineBelowWhatCameBack(ds, road.StoredNo(), text, row))
            return false;
        if (!text.isEmpty()) {
            road.RefuseLine(text, row, QStringLiteral("Qty"));
            return false;
        }
    }
    // Made again under the locks: the voucher may have been posted meanwhile.
    // (A document that settles the invoice, or a tax number given to another
    // document, the road finds as declared.)
    if (!road.IsNew()) {
        CQRowset posted(ds);
        if (!posted.Open(QStringLiteral("SELECT COALESCE(IsPostGL, 0) FROM ZQArInvoice WHERE DocNo = ?"), {road.StoredNo()}))
            return false;
        if (!posted.IsEOF() && posted.GetFieldValueInt(1) == 1) {
            road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save     ? "CANNOT_SAVE_POSTGL"
                            : road.Work() == ZQRoadWork::Cancel ? "CANNOT_CANCEL"
                                                                : "CANNOT_DELETE_POSGL"));
            return false;
        }
    }
    return true;
}

bool CBILLFrmBilling::OnTakeBack(ZQDocRoad& road)
{
    m_storedQuotations.clear();
    m_storedDispatches.clear();
    if (road.IsNew())
        return true;
    m_storedQuotations = storedSources(road.DataSource(), road.StoredNo(), 2);
    m_storedDispatches = storedSources(road.DataSource(), road.StoredNo(), 4);
    // An edit takes the earlier version's lots back; the save writes the lines' lots again.
    return road.Work() != ZQRoadWork::Save || Lots.UndoLotLines(kSideKind, road.StoredNo());
}

// The customer's groups and the salesman's (empty where either is not
// there), and the server's time the lines are stamped with: asked with the
// save's checks, in the same read.
void CBILLFrmBilling::OnAskWithChecks(ZQDocRoad& road)
{
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    road.Ask(QStringLiteral("SELECT GroupCode FROM ZQAR WHERE Code = ?"), {customer});
    road.Ask(QStringLiteral("SELECT TypeCode FROM ZQAR WHERE Code = ?"), {customer});
    road.Ask(QStringLiteral("SELECT UserGroup FROM ZQSale WHERE Code = ?"), {listCode(IDC_SALECODE)});
    road.Ask(road.DataSource().Dialect().NowText(), {});
}

bool CBILLFrmBilling::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const int type = saleType(), tax = taxType();
    const bool credit = type == 1 || type == 3;
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const double net = fieldNumber(IDC_NET), rate = exchangeRate();
    QString group, custType, userGroup, now;
    if (road.Answered()) {
        group = road.Answer(0);
        custType = road.Answer(1);
        userGroup = road.Answer(2);
        now = road.Answer(3);
    } else {
        // The same by a read of their own.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT (SELECT GroupCode FROM ZQAR WHERE Code = ?), (SELECT TypeCode FROM ZQAR WHERE Code = ?),"
                                   " (SELECT UserGroup FROM ZQSale WHERE Code = ?), %1")
                        .arg(ds.Dialect().NowText()),
                    {customer, customer, listCode(IDC_SALECODE)})
            && !rs.IsEOF()) {
            group = rs.GetFieldValue(1);
            custType = rs.GetFieldValue(2);
            userGroup = rs.GetFieldValue(3);
            now = rs.GetFieldValue(4);
        }
    }
    // The lines, written next in this unit, take the same groups and time.
    m_writtenGroups = {customer, listCode(IDC_SALECODE), group, userGroup, now};
    QString due = storedDate(IDC_DUEDATE);
    if (credit && due.isEmpty())
        due = road.DocDate();
    if (!credit)
        due = road.DocDate();
    if (HeaderOther.PassBillTo.isEmpty())
        HeaderOther.PassBillTo = customer;
    if (HeaderOther.PayBillDate.isEmpty())
        HeaderOther.PayBillDate = due;
    auto money = [&](double v) { return credit ? 0.0 : v; };
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TaxNo"), GetDlgItemText(IDC_TAXNO).trimmed());
    f.AddFieldForSave(QStringLiteral("BillType"), type);
    f.AddFieldForSave(QStringLiteral("TaxType"), tax);
    f.AddFieldForSave(QStringLiteral("ArCode"), customer);
    f.AddFieldForSave(QStringLiteral("CustGroupCode"), group);
    f.AddFieldForSave(QStringLiteral("CustTypeCode"), custType);
    f.AddFieldForSave(QStringLiteral("CreditDay"), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0), 0);
    f.AddFieldForSave(QStringLiteral("DueDate"), due);
    f.AddFieldForSave(QStringLiteral("HoldingStatus"), HoldingStatus);
    f.AddFieldForSave(QStringLiteral("UserGroup"), userGroup);
    f.AddFieldForSave(QStringLiteral("SaleCode"), listCode(IDC_SALECODE));
    f.AddFieldForSave(QStringLiteral("DeliveryDay"), MoneyValue(GetDlgItemText(IDC_DELIVERYDAY), 0), 0);
    f.AddFieldForSave(QStringLiteral("DeliveryDate"), storedDate(IDC_DELIVERYDATE));
    f.AddFieldForSave(QStringLiteral("DepartCode"), listCode(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("IsConditionSend"), qMax(0, GetDlgItemT<CBMergeEdit>(IDC_SENDCOND)->GetComboIndex()));
    f.AddFieldForSave(QStringLiteral("ContactCode"), listCode(IDC_CONTACT));
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), listCode(IDC_CURRENCY));
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate, 9);
    f.AddFieldForSave(QStringLiteral("ExcessAmount1"), ExcessAmount1, 4);
    f.AddFieldForSave(QStringLiteral("ExcessAmount2"), ExcessAmount2, 4);
    f.AddFieldForSave(QStringLiteral("OtherIncome"), OtherIncome, 4);
    f.AddFieldForSave(QStringLiteral("OtherExpense"), OtherExpense, 4);
    f.AddFieldForSave(QStringLiteral("DepositIncTax"), DepositIncTax);
    f.AddFieldForSave(QStringLiteral("HomeAmount"), ZQRound(net * rate, digits), 4);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), net, 4);
    for (const char* c : {"BillBalance", "PayBillAmount", "BillTemporary"})
        f.AddFieldForSave(QString::fromLatin1(c), credit ? net : 0.0, 4);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), fieldNumber(IDC_EXEMPT), 4);
    f.AddFieldForSave(QStringLiteral("SumOfItemAmount"), fieldNumber(IDC_SUMITEM), 4);
    f.AddFieldForSave(QStringLiteral("DiscountAmount"), fieldNumber(IDC_DISCOUNT), 4);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), fieldNumber(IDC_TOTALTAX), 4);
    f.AddFieldForSave(QStringLiteral("TaxRate"), fieldNumber(IDC_TAXRATE), 4);
    f.AddFieldForSave(QStringLiteral("TaxAmount"), fieldNumber(IDC_TAXAMOUNT), 4);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), DiscountWord);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), BillBeforeTax, 4);
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), AfterDiscount, 4);
    f.AddFieldForSave(QStringLiteral("SumCashAmount"), money(SumCashAmount), 4);
    f.AddFieldForSave(QStringLiteral("SumChqAmount"), money(SumChqAmount), 4);
    f.AddFieldForSave(QStringLiteral("SumCreditAmount"), money(SumCreditAmount), 4);
    f.AddFieldForSave(QStringLiteral("ChargeAmount"), money(ChargeAmount), 4);
    f.AddFieldForSave(QStringLiteral("SumBankAmount"), money(SumBankAmount), 4);
    f.AddFieldForSave(QStringLiteral("SumOfWTax"), SumOfWTax, 4);
    // The deposits used valued at the bill's rate as it stands now.
    if (ZQApp().IsMultiCurrency != 0)
        Deposits.ValueAtBillRate(false, rate, ZQApp().AmountPoint);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit1"), SumOfDeposit1, 4);
    f.AddFieldForSave(QStringLiteral("SumOfDeposit2"), SumOfDeposit2, 4);
    f.AddFieldForSave(QStringLiteral("ExchangeProfit"), ExchangeProfit, 4);
    f.AddFieldForSave(QStringLiteral("ChangeAmount"), money(ChangeAmount), 4);
    f.AddFieldForSave(QStringLiteral("SumOfWTaxCash"), credit ? HeaderWTax : SumOfWTaxCash, 4);
    f.AddFieldForSave(QStringLiteral("SumBaseWTaxCash"), credit ? BaseWTax : SumBaseWTaxCash, 4);
    f.AddFieldForSave(QStringLiteral("CrAuthorizeMan"), CrAuthorizeMan);
    // The value of the supply, as the tax record keeps it: a deposit used
    // without a tax invoice lowers what is owed (the net), not the sale.
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), tax == 2 ? ZeroRatedValue() : 0.0, 4);
    f.AddFieldForSave(QStringLiteral("TotalTransport"), fieldNumber(IDC_TRANSPORT), 4);
    f.AddFieldForSave(QStringLiteral("PassBillTo"), HeaderOther.PassBillTo);
    f.AddFieldForSave(QStringLiteral("ArName"), HeaderOther.ArName);
    f.AddFieldForSave(QStringLiteral("ArAddress"), HeaderOther.ArAddress);
    f.AddFieldForSave(QStringLiteral("ProjectCode"), HeaderOther.ProjectCode);
    f.AddFieldForSave(QStringLiteral("AllocateCode"), HeaderOther.AllocateCode);
    f.AddFieldForSave(QStringLiteral("TransportCode"), HeaderOther.TransportCode);
    f.AddFieldForSave(QStringLiteral("PayBillDate"), HeaderOther.PayBillDate);
    f.AddFieldForSave(QStringLiteral("DeliveryAddr"), HeaderOther.DeliveryAddr);
    f.AddFieldForSave(QStringLiteral("BillGroup"), HeaderOther.BillGroup);
    f.AddFieldForSave(QStringLiteral("MyDescription"), HeaderOther.MyDescription);
    f.AddFieldForSave(QStringLiteral("RefDocNo"), HeaderOther.RefDocNo);
    f.AddFieldForSave(QStringLiteral("TimeTransport"), HeaderOther.TimeTransport);
    f.AddFieldForSave(QStringLiteral("SaleAreaCode"), HeaderOther.SaleAreaCode);
    f.AddFieldForSave(QStringLiteral("IsReceiveMoney"),
                      ZQDlgOptions().IsReceiveCash == 1 && companyOption("IsReceiveMoney") == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetSaleTypeGLFormat() : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    f.AddFieldForSave(QStringLiteral("PosStatus"), 0);
    if (road.IsNew())
        f.AddFieldForSave(QStringLiteral("PrintCount"), 0);
    // The source lists in full: the delete and the edit read the sources from the lines.
    QStringList orders = sourceNumbers(1) + sourceNumbers(2);
    orders.removeDuplicates();
    f.AddFieldForSave(QStringLiteral("SORefNo"), orders.join(QLatin1Char(',')));
    f.AddFieldForSave(QStringLiteral("DORefNo"), sourceNumbers(4).join(QLatin1Char(',')));
    return true;
}

bool CBILLFrmBilling::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed(), taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    const QString depart = listCode(IDC_DEPART), sale = listCode(IDC_SALECODE),
                  currency = listCode(IDC_CURRENCY);
    const double items = fieldNumber(IDC_SUMITEM), discount = fieldNumber(IDC_DISCOUNT), rate = fieldNumber(IDC_TAXRATE);
    const int tax = taxType();
    QString group, area = HeaderOther.SaleAreaCode, userGroup;
    int serverTime = 0;
    const QStringList written = std::exchange(m_writtenGroups, {});
    if (written.size() == 5 && written.at(0) == customer && written.at(1) == sale && !written.at(4).isEmpty()) {
        group = written.at(2);
        userGroup = written.at(3);
        serverTime = ZQServerTimeOf(written.at(4));
    } else {
        serverTime = GetServerTime(ds);
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT GroupCode FROM ZQAR WHERE Code = ?"), {customer}) && !rs.IsEOF())
            group = rs.GetFieldValue(1);
        rs.Close();
        if (rs.Open(QStringLiteral("SELECT UserGroup FROM ZQSale WHERE Code = ?"), {sale}) && !rs.IsEOF())
            userGroup = rs.GetFieldValue(1);
    }
    // What every line takes alike, read once.
    const double lineRate = exchangeRate();
    const QString sendTo = ZQRes("SEND_TO");
    static const QString classes[] = {QStringLiteral("BarCode"),  QStringLiteral("CategoryCode"), QStringLiteral("GroupCode"),
                                      QStringLiteral("BrandCode"), QStringLiteral("TypeCode"),     QStringLiteral("FormatCode")};
    LotList.clear();
    // A line's packing rates as it stores them (1 where none is given).
    auto packing = [&](int shadow, int row) {
        const double r = MoneyValue(m_grid->GetShadowData(shadow, row), 6);
        return ZQRound(r > 0 ? r : 1.0, 4);
    };
    // Each line's cost as the stock costing finds it when the invoice comes
    // after every line of its items costed, as a new invoice does: written
    // with the line, so that the costing does not write the lines again.
    std::vector<ZQStockGoodsOut> goods;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        goods.push_back({m_grid->GetData(ColItem, row).trimmed(),
                         ZQStockQtyInStockUnit(ZQRound(cell(ColQty, row), 4), packing(ShPacking1, row), packing(ShPacking2, row))});
    std::vector<std::optional<double>> costs;
    if (!ZQStockCostsAtAverage(ds, goods, costs))
        return ZQSide::Fail(ds);
    // (Every line names the column once one does, so that the lines go by one insert.)
    const bool costed = std::any_of(costs.begin(), costs.end(), [](const std::optional<double>& c) { return c.has_value(); });
    ZQItemPlacements places; // made after the lines, so that nothing comes between their writes
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        auto orHeader = [&](int s, const QString& header) {
            const QString own = sh(s).trimmed();
            return own.isEmpty() ? header : own;
        };
        const double amount = cell(ColAmount, row), qty = cell(ColQty, row);
        const int refType = sh(ShRefType).toInt();
        const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row), unit = lineCode(ColUnit, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ArCode"), customer);
        l.Add(QStringLiteral("TaxNo"), taxNo);
        l.Add(QStringLiteral("TaxType"), tax);
        l.Add(QStringLiteral("SaleAreaCode"), area);
        l.Add(QStringLiteral("CustGroupCode"), group);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Qty"), qty);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), amount);
        l.AddNumber(QStringLiteral("CNQty"), qty);
        l.Add(QStringLiteral("IsConditionSend"), m_grid->GetData(ColSend, row) == sendTo ? 1 : 0);
        l.AddNumber(QStringLiteral("BalanceAmount"), amount);
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), digits));
        l.Add(QStringLiteral("DepartCode"), orHeader(ShDepart, depart));
        l.Add(QStringLiteral("StockType"), sh(ShItemType).toInt());
        l.Add(QStringLiteral("MyDescription"), sh(ShDesc));
        l.Add(QStringLiteral("ProjectCode"), orHeader(ShProject, HeaderOther.ProjectCode));
        l.Add(QStringLiteral("AllocateCode"), orHeader(ShAllocate, HeaderOther.AllocateCode));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        for (int i = 0; i < 6; ++i)
            l.Add(classes[i], sh(ShBarCode + i));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), digits));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), digits));
        // A line of a dispatch order names the order line that line took, and
        // keeps the dispatch line apart: each source is recounted by its own.
        int refLine = sh(ShSOLineNumber).toInt();
        if (refType == 4 && !sh(ShDORefNo).trimmed().isEmpty()) {
            l.Add(QStringLiteral("DOLineNumber"), refLine);
            refLine = ZQFirstValue(ds, QStringLiteral("SELECT RefLineNumber FROM ZQDeliveryOrderSub WHERE DocNo = ? AND LineNumber = ?"
                                                      " AND TransState = 0"),
                                   {sh(ShDORefNo).trimmed(), refLine})
                          .toInt();
        }
        l.Add(QStringLiteral("RefLineNumber"), refLine);
        l.AddNumber(QStringLiteral("TransportAmount"), MoneyValue(sh(ShTransport), digits));
        l.Add(QStringLiteral("ItemNameDesc"), sh(ShItemNameDesc));
        if (app.ParallelUnitMode == 1)
            l.AddNumber(QStringLiteral("OppositePrice2"), MoneyValue(sh(ShOppPrice2), app.PricePoint));
        l.Add(QStringLiteral("RefType"), refType);
        l.Add(QStringLiteral("SORefNo"), sh(ShSORefNo).trimmed());
        l.Add(QStringLiteral("CurrencyCode"), currency);
        l.Add(QStringLiteral("UserGroup"), userGroup);
        l.Add(QStringLiteral("SaleCode"), sale);
        l.Add(QStringLiteral("LotNumber"), sh(ShLotNumber));
        l.Add(QStringLiteral("ColorCode"), sh(ShColor));
        l.Add(QStringLiteral("SizeCode"), sh(ShSize));
        l.Add(QStringLiteral("StyleCode"), sh(ShStyle));
        l.Add(QStringLiteral("ItemSetCode"), sh(ShItemSet));
        l.Add(QStringLiteral("PORefNo"), sh(ShPORefNo));
        l.Add(QStringLiteral("DORefNo"), sh(ShDORefNo).trimmed());
        l.Add(QStringLiteral("DeliveryStatus"), refType == 4 ? 1 : 0);
        const QString behind = sh(ShBehind).trimmed();
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        l.AddNumber(QStringLiteral("ExChangeRate"), lineRate);
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        l.AddNumber(QStringLiteral("TaxRate"), rate);
        l.AddNumber(QStringLiteral("PackingRate1"), packing(ShPacking1, row));
        l.AddNumber(QStringLiteral("PackingRate2"), packing(ShPacking2, row));
        if (costed)
            l.Add(QStringLiteral("SumOfCost"), costs[size_t(row)] ? QVariant(*costs[size_t(row)]) : QVariant());
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("DiscCashCard"), sh(ShDiscCashCard).toInt());
        l.AddNumber(QStringLiteral("WTaxAmount"), MoneyValue(sh(ShWTaxAmount), digits));
        l.AddNumber(QStringLiteral("BaseWTax"), MoneyValue(sh(ShBaseWTax), digits));
        if (qAbs(items) > 0.0001) {
            const double base = tax == 1 ? ZQRound(amount - amount * rate / (rate + 100), digits) : amount;
            l.AddNumber(QStringLiteral("btdisc"), base * discount / items);
        }
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQArInvoiceSub")))
            return false;
        places.Add(item, wh, shelf);
        // The stored lots were taken back with the earlier version: every lot is written afresh.
        // A line naming no lot where the program chooses: the save takes its lots.
        if (app.IsLotMode && (!sh(ShLotScript).trimmed().isEmpty() || Lots.ChoosesLot(item))) {
            QStringList lot = sh(ShLotScript).split(QLatin1Char('\t'));
            if (lot.size() == 4)
                lot[3] = QStringLiteral("-1");
            AddLotLineAtLotCost(item, wh, shelf, lot.join(QLatin1Char('\t')), qty, unit, row);
        }
    }
    if (!places.Ensure(ds))
        return false;
    // An invoice without a tax number keeps no output-tax line.
    if (taxNo.isEmpty())
        DetachTaxLines();
    return true;
}

bool CBILLFrmBilling::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int qtyPoint = ZQApp().QtyPoint;
    const QString no = road.Work() == ZQRoadWork::Save ? road.DocNo() : road.StoredNo();
    if (!applyInstalments(road))
        return false;
    switch (road.Work()) {
    case ZQRoadWork::Save:
        if (!SaveWTaxCashLines(road))
            return false;
        // The lines written whole are open to return only what the live
        // credit notes naming them left of them.
        if (!road.IsNew() && !ZQRecountRemain(ds, ZQInvoiceReturnRule(), {no}, qtyPoint))
            return false;
        // The processing service is told of the saved invoice.
        if (!ds.ExecuteWithNext(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = 4"), {no})
            || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 4)"), {no}) != 1)
            return false;
        break;
    case ZQRoadWork::Cancel:
        // A cancelled bill is owed no more.
        if (ds.Execute(QStringLiteral("UPDATE ZQArInvoice SET BillBalance = 0 WHERE DocNo = ?"), {no}) != 1)
            return false;
        break;
    case ZQRoadWork::Delete:
        if (road.HasTable(QStringLiteral("ZQARWTaxCashList"))
            && ds.Execute(QStringLiteral("DELETE FROM ZQARWTaxCashList WHERE DocNo = ? AND SaveFrom = 1"), {no}) < 0)
            return false;
        break;
    }
    // Quotations and dispatch orders the stored and the new lines take from,
    // recounted from every current line that takes them.
    QStringList quotations = m_storedQuotations, dispatches = m_storedDispatches;
    if (road.Work() == ZQRoadWork::Save) {
        quotations += sourceNumbers(2);
        dispatches += sourceNumbers(4);
    }
    quotations.removeDuplicates();
    dispatches.removeDuplicates();
    if (!quotations.isEmpty())
        UpdateRefDocRemainQty(ds, 1, kRemainQuotationDirect, quotations.join(QLatin1Char(',')), qtyPoint);
    if (!dispatches.isEmpty())
        UpdateRefDocRemainQty(ds, 1, kRemainDeliveryOrder, dispatches.join(QLatin1Char(',')), qtyPoint);
    return true;
}

// --- loading ------------------------------------------------------------------------------------------------

void CBILLFrmBilling::OnLoadData(CQRowset& rs)
{
    OnClearData();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
            d->SetDate(rs.GetFieldValue("DocDate"));
        LoadedTaxNo = rs.GetFieldValue("TaxNo");
        m_taxNumber->SetData(LoadedTaxNo);
    }
    LoadedBillType = rs.GetFieldValueInt(QStringLiteral("BillType"));
    GetDlgItemT<CBMergeEdit>(IDC_SALETYPE)->SetComboData(LoadedBillType);
    applySaleType();
    if (LoadedBillType == 1 || LoadedBillType == 3)
        SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(rs.GetFieldValue(LoadedBillType == 1 || LoadedBillType == 3 ? "DueDate" : "DocDate"));
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("TaxType")));
    LoadedArCode = rs.GetFieldValue("ArCode");
    SetDlgItemText(IDC_ARCODE, LoadedArCode);
    SetDlgItemText(IDC_ARNAME, GetArName(LoadedArCode));
    SetDlgItemText(IDC_DELIVERYDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("DeliveryDay"))));
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DELIVERYDATE))
        d->SetDate(rs.GetFieldValue("DeliveryDate"));
    GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue("SaleCode"));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    GetDlgItemT<CBMergeEdit>(IDC_CONTACT)->SetComboData(rs.GetFieldValue("ContactCode"));
    GetDlgItemT<CBMergeEdit>(IDC_SENDCOND)->SetComboData(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")));
    GetDlgItemT<CBMergeEdit>(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode"));
    setNumber(IDC_TAXRATE, rs.GetFieldValueDouble(QStringLiteral("TaxRate"), digits));
    CustomerTaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), digits);
    const double rate = rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9);
    setNumber(IDC_EXCHANGE, rate, 9);
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData"));
    GLFormat = rs.GetFieldValue("GLFormat");
    CrAuthorizeMan = rs.GetFieldValue("CrAuthorizeMan");
    DiscountWord = rs.GetFieldValue("DiscountWord");
    setNumber(IDC_SUMITEM, rs.GetFieldValueDouble(QStringLiteral("SumOfItemAmount")));
    setNumber(IDC_DISCOUNT, rs.GetFieldValueDouble(QStringLiteral("DiscountAmount")));
    setNumber(IDC_TOTALTAX, rs.GetFieldValueDouble(QStringLiteral("TotalAmount")));
    setNumber(IDC_TAXAMOUNT, rs.GetFieldValueDouble(QStringLiteral("TaxAmount")));
    BillBeforeTax = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"));
    AfterDiscount = rs.GetFieldValueDouble(QStringLiteral("AfterDiscount"));
    if (!pattern) {
        SumCashAmount = rs.GetFieldValueDouble(QStringLiteral("SumCashAmount"));
        SumChqAmount = rs.GetFieldValueDouble(QStringLiteral("SumChqAmount"));
        SumCreditAmount = rs.GetFieldValueDouble(QStringLiteral("SumCreditAmount"));
        ChargeAmount = rs.GetFieldValueDouble(QStringLiteral("ChargeAmount"));
        SumBankAmount = rs.GetFieldValueDouble(QStringLiteral("SumBankAmount"));
        SumOfWTax = rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"));
        Deposits.TakeStoredTotals(rs);
        ChangeAmount = rs.GetFieldValueDouble(QStringLiteral("ChangeAmount"));
        const bool cash = LoadedBillType == 0 || LoadedBillType == 2;
        SumOfWTaxCash = cash ? rs.GetFieldValueDouble(QStringLiteral("SumOfWTaxCash")) : 0;
        SumBaseWTaxCash = cash ? rs.GetFieldValueDouble(QStringLiteral("SumBaseWTaxCash")) : 0;
        DepositIncTax = rs.GetFieldValueInt(QStringLiteral("DepositIncTax"));
    }
    setNumber(IDC_EXEMPT, rs.GetFieldValueDouble(QStringLiteral("ExceptTaxAmount")));
    NetDebtAmount = rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"), digits);
    ZeroTaxAmount = rs.GetFieldValueInt(QStringLiteral("TaxType")) == 2 ? 0 : rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"));
    ExcessAmount1 = rs.GetFieldValueDouble(QStringLiteral("ExcessAmount1"));
    ExcessAmount2 = rs.GetFieldValueDouble(QStringLiteral("ExcessAmount2"));
    OtherIncome = rs.GetFieldValueDouble(QStringLiteral("OtherIncome"));
    OtherExpense = rs.GetFieldValueDouble(QStringLiteral("OtherExpense"));
    setNumber(IDC_TRANSPORT, rs.GetFieldValueDouble(QStringLiteral("TotalTransport")));
    setNumber(IDC_NET, NetDebtAmount);
    HeaderOther.Clear();
    HeaderOther.LoadFrom(rs);
    HeaderOther.HomeAmount = (rate > 0 ? rate : 1.0) * NetDebtAmount;
    if (!pattern) {
        LoadedHolding = HoldingStatus = rs.GetFieldValueInt(QStringLiteral("HoldingStatus"));
        if (HoldingStatus != 1) {
            CQRowset ar(DataSource());
            if (ar.Open(QStringLiteral("SELECT DebtLimitBal, DebtLimit1, IsMakeTrans FROM ZQAR WHERE Code = ?"), {LoadedArCode})
                && !ar.IsEOF()) {
                DebtLimitBal = ar.GetFieldValueDouble(1, digits);
                DebtLimit1 = ar.GetFieldValueDouble(2, digits);
                CustomerMakeTrans = ar.GetFieldValueInt(3);
            }
        }
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedPayBillStatus = rs.GetFieldValueInt(QStringLiteral("PayBillStatus"));
        BillBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"), digits);
        ShowDocStatus(LoadedConfirm, LoadedCancel, BillBalance);
    } else {
        HoldingStatus = 0;
    }
    loadLines(no, 0);
    if (!pattern) {
        LoadSerialTrans(kSideKind, no);
        renumberLoadedLines();
        LoadOutputTaxLines(kSaveFrom, no, kSource);
        LoadARWTaxList(kSaveFrom, no);
        LoadRecMoneyList(kSaveFrom, no);
        LoadARDepositUse(no);
        LoadWTaxCashLines(no);
        LoadLotLines(kSideKind, no);
        LoadGLTrans(no, kSource);
        // The tax number and date are the output-tax line's: an invoice whose
        // tax line was removed shows none.
        double before = 0, tax = 0;
        QString taxNo, taxDate;
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        m_taxNumber->SetData(taxNo);
        m_taxNumber->SetDuplicate(0);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)) {
            if (taxDate.isEmpty())
                d->ClearData();
            else
                d->SetDate(taxDate);
        }
        const int prints = rs.GetFieldValueInt(QStringLiteral("PrintCount"));
        if (prints > 0)
            SetDlgItemText(IDC_PRINTCOUNT, QStringLiteral("P[%1]").arg(prints));
    }
    // New lines take the warehouse and shelf of the number's document group.
    QString wh, shelf;
    GetDocGroupLocation(m_number->GetDocGroup(), ConfigKey(), wh, shelf);
    if (!wh.isEmpty() && !shelf.isEmpty()) {
        DefaultWH = wh;
        DefaultShelf = shelf;
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void CBILLFrmBilling::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    LoadedItems.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    m_entering = true;
    bool fromOrders = false;
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        LoadedItems << item;
        m_grid->SetData(item, ColItem, row);
        // A text line shows its remark; a line without a name the item's.
        QString name = rs.GetFieldValue("ItemName");
        if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        m_grid->SetData(name, ColName, row);
        m_grid->SetData(rs.GetFieldValue("WHCode"), ColWH, row);
        m_grid->SetData(rs.GetFieldValue("ShelfCode"), ColShelf, row);
        m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
        const QString word = rs.GetFieldValue("DiscountWord").trimmed();
        m_grid->SetData(word == QLatin1String("0") ? QString() : word, ColDiscount, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), digits), ColAmount, row);
        m_grid->SetData(ZQRes(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 1 ? "SEND_TO" : "OWN_RECEIVE"), ColSend, row);
        const struct {
            int shadow;
            const char* column;
            bool money;
        } shadows[] = {{ShRowOrder, "RowOrder", false},         {ShItemType, "StockType", false},
                       {ShDesc, "MyDescription", false},         {ShProject, "ProjectCode", false},
                       {ShAllocate, "AllocateCode", false},      {ShOppQty, "OppositeQty", true},
                       {ShOppUnit, "OppositeUnit", false},       {ShExceptTax, "ExceptTax", false},
                       {ShBarCode, "BarCode", false},            {ShCategory, "CategoryCode", false},
                       {ShGroup, "GroupCode", false},            {ShBrand, "BrandCode", false},
                       {ShTypeCode, "TypeCode", false},          {ShFormat, "FormatCode", false},
                       {ShOldUnit, "UnitCode", false},           {ShNetAmount, "NetAmount", true},
                       {ShHomeAmount, "HomeAmount", true},       {ShSORefNo, "SORefNo", false},
                       {ShOldQty, "Qty", true},                  {ShDepart, "DepartCode", false},
                       {ShDiscountAmount, "DiscountAmount", true}, {ShLineNumber, "LineNumber", false},
                       {ShSOLineNumber, "RefLineNumber", false}, {ShTransport, "TransportAmount", true},
                       {ShOldItem, "ItemCode", false},           {ShLotNumber, "LotNumber", false},
                       {ShColor, "ColorCode", false},            {ShSize, "SizeCode", false},
                       {ShStyle, "StyleCode", false},            {ShItemSet, "ItemSetCode", false},
                       {ShOldPrice, "Price", true},              {ShOldDiscountWord, "DiscountWord", false},
                       {ShDORefNo, "DORefNo", false},            {ShPORefNo, "PORefNo", false},
                       {ShBehind, "behindindex", false},         {ShRefType, "RefType", false},
                       {ShItemNameDesc, "ItemNameDesc", false},  {ShOldWH, "WHCode", false},
                       {ShOldShelf, "ShelfCode", false},         {ShPacking1, "PackingRate1", true},
                       {ShPacking2, "PackingRate2", true},       {ShDiscCashCard, "DiscCashCard", false},
                       {ShWTaxAmount, "WTaxAmount", true},       {ShBaseWTax, "BaseWTax", true},
                       {ShCurrency, "CurrencyCode", false},      {ShSaleCode, "SaleCode", false}};
        for (const auto& s : shadows)
            m_grid->SetShadowData(s.money ? MoneyType(rs.GetFieldValueDouble(QLatin1String(s.column)), s.shadow == ShPacking1 || s.shadow == ShPacking2 ? 6 : digits)
                                          : rs.GetFieldValue(s.column),
                                  s.shadow, row);
        if (rs.GetFieldValueInt("RefType") == 4 && !rs.GetFieldValue("DORefNo").trimmed().isEmpty())
            m_grid->SetShadowData(rs.GetFieldValue("DOLineNumber"), ShSOLineNumber, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(DataSource(), item, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(DataSource(), item, "UnitType")), ShUnitType, row);
        m_grid->SetShadowData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("ExChangeRate"), 9), 9), ShExchange, row);
        if (rs.FieldIndex("OppositePrice2") > 0)
            m_grid->SetShadowData(rs.GetFieldValue("OppositePrice2"), ShOppPrice2, row);
        m_grid->SetShadowData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockQty"), item),
                              ShQtyBalance, row);
        m_grid->SetShadowData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("WTaxRate"), item),
                              ShWTaxRate, row);
        // The line's lot as the lot dialog hands it: number, quantity and unit cost in the
        // item's stock unit (a line sold in cartons took bottles of its lot), line.
        const QString lot = rs.GetFieldValue("LotNumber").trimmed();
        if (!lot.isEmpty()) {
            QString unit = rs.GetFieldValue("UnitCode").trimmed();
            const double qty = ConvertToBaseUnitQty(DataSource(), item, unit, rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint),
                                                    app.QtyPoint);
            const double cost = qty != 0 ? ZQRound(rs.GetFieldValueDouble(QStringLiteral("SumOfCost"), app.CostPoint) / qty, app.CostPoint) : 0;
            m_grid->SetShadowData(QStringList{lot, MoneyType(qty, app.QtyPoint), XMoneyFormat(cost, QStringLiteral("-"), QString(), app.CostPoint),
                                              QString::number(row)}
                                      .join(QLatin1Char('\t')),
                                  ShLotScript, row);
        }
        BaseWTax += rs.GetFieldValueDouble(QStringLiteral("BaseWTax"), digits);
        HeaderWTax += rs.GetFieldValueDouble(QStringLiteral("WTaxAmount"), digits);
        if (!rs.GetFieldValue("SORefNo").trimmed().isEmpty())
            fromOrders = true;
        m_grid->AppendRow();
    }
    m_entering = false;
    m_grid->Redraw();
    updateDeleteMode();
    // Lines from orders fix the customer and may lock the lines.
    if (fromOrders) {
        EnableControl(IDC_ARCODE, false);
        lockSourceLines();
    }
}

void CBILLFrmBilling::renumberLoadedLines()
{
    // A line left empty was not stored, so stored line numbers can skip; the
    // save numbers the lines by their rows again. The serial numbers of each
    // line follow it to its row now, so that the checks and the save find them.
    QHash<int, int> rowOf;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString stored = m_grid->GetShadowData(ShLineNumber, row).trimmed();
        if (!stored.isEmpty())
            rowOf.insert(stored.toInt(), row);
        m_grid->SetShadowData(QString::number(row), ShLineNumber, row);
    }
    for (_SERIAL_NUMBER_LIST& s : SerialList)
        if (rowOf.contains(s.ItemLineNumber))
            s.ItemLineNumber = s.LineNumber = rowOf.value(s.ItemLineNumber);
}

// --- delete and cancel ------------------------------------------------------------------------------------------

int CBILLFrmBilling::ConfirmDeleteData()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    const QString no = CurrentKey();
    if (IsNewRecord() || no.isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    if (IsPostGL(0))
        return refuseKey("CANNOT_DELETE_POSGL");
    if (IsPeriodClosed(ds, storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // A cash sale's cheque drawn on by another payment, or gone on to the bank, stays with the sale.
    if (LoadedBillType == 0 || LoadedBillType == 2) {
        if (CheckChqUsed(ds, no, kSaveFrom, 0)) // 0: money received
            return refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
        if (const char* key = chequeMovedOn(no))
            return refuseKey(key);
    }
    if (LoadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (LoadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (LoadedPayBillStatus == 1)
        return refuseKey("CANNOT_DELETE_BILL1");
    if ((LoadedBillType == 1 || LoadedBillType == 3) && !sameAt(BillBalance, NetDebtAmount, digits))
        return refuseKey("NOT_DELETE_BILLBALANCE");
    // A later document that settles or corrects it the delete finds inside (declared).
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CBILLFrmBilling::CanCancel()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    const QString no = CurrentKey();
    // Refused as the books say, with the reason on the status line.
    const auto refused = [this](const char* why) {
        SetStatusBarText(ZQRes(why));
        return refuseKey("CANNOT_CANCEL");
    };
    if (IsPostGL(0))
        return refused("CANCEL_POSTED_WHY");
    if (IsPeriodClosed(ds, storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return false;
    }
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedConfirm == 1)
        return refused("CANCEL_CONFIRMED_WHY");
    if (LoadedPayBillStatus == 1)
        return refused("CANCEL_BILLED_WHY");
    if ((LoadedBillType == 1 || LoadedBillType == 3) && !sameAt(BillBalance, NetDebtAmount, digits))
        return refused("CANCEL_SETTLED_WHY");
    // A later document that settles or corrects it the cancel finds inside (declared).
    if (LoadedBillType == 1 || LoadedBillType == 3)
        return true;
    if (CheckChqUsed(ds, no, kSaveFrom, 0))
        return refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    const char* key = chequeMovedOn(no);
    return key ? refuseKey(key) : true;
}

const char* CBILLFrmBilling::chequeMovedOn(const QString& no)
{
    // A cash sale's cheque or card slip that has moved on keeps the sale.
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQRecMoney m JOIN ZQCreditCard k ON k.CreditCardNo = m.RefNo AND k.DocNo = m.DocNo"
                               " WHERE m.DocNo = ? AND m.SaveFrom = 1 AND m.PaymentType = 1 AND COALESCE(k.Status, 0) <> 0"),
                {no})
        && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
        return "CANCEL_UPDATE_CREDITCARD";
    rs.Close();
    if (!rs.Open(QStringLiteral("SELECT RefNo, BankCode, BankBranchCode FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 1"
                                " AND PaymentType = 2"),
                 {no})
        || rs.IsEOF() || rs.GetFieldValue(1).trimmed().isEmpty())
        return nullptr;
    const QString chq = rs.GetFieldValue(1).trimmed(), bank = rs.GetFieldValue(2), branch = rs.GetFieldValue(3);
    rs.Close();
    if (!rs.Open(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?"),
                 {chq, bank, branch})
        || rs.IsEOF())
        return nullptr;
    static const char* const keys[] = {nullptr, "NOT_CANCEL_CHQDEPOSIT", "NOT_CANCEL_CHQPASS", "NOT_CANCEL_CHQRETURN",
                                       "NOT_CANCEL_CHQCANCEL", "NOT_CANCEL_CHQSALE", "NOT_CANCEL_CHQRETDEP"};
    const int status = rs.GetFieldValueInt(1);
    return status >= 0 && status <= 6 ? keys[status] : "CHQNOT_EDIT_DELETE_CANCEL";
}
