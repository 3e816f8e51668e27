/*
 * Opens the modal dialogs behind a sales line or bill and carries their answers back to the form.
 * The line functions check the row and its item, fill the dialog from the grid cells, and write to
 * the grid only after OK and the checks that follow it, so a cancelled dialog leaves the line
 * alone. The history, inquiry and receipts dialogs return nothing. The delete and resave checks
 * share one refusal helper and differ in their message keys. The two date functions are
 * counterparts, one setting a date from days and the other days from a date.
 */
#include "ZQSaleDialogs.h"

#include "CBILLDlgItemReceiveList.h"
#include "CBILLDlgPriceCheck.h"
#include "CBILLDlgSaleHistory.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CLIBDlgCheckPrice.h"
#include "CLIBDlgDiscount.h"
#include "ZQDocRights.h"
#include "ZQEntryFormView.h"
#include "CZQSWinApp.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQDocSettings.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QEvent>
#include <QLineEdit>
#include <cmath>

bool ZQCheckSaleLinePrice(QWidget* parent, CBInputListWnd& grid, int row, const ZQSalePriceCells& cells, const QString& docDate,
                          const QString& customer, int billTaxType)
{
    const CZQSWinApp& app = ZQApp();
    // The row must hold a record: an index equal to the record count, one past the last line, is
    // refused here, before a cell is read.
    if (row < 0 || row >= grid.GetRecordCount())
        return false;
    const QString item = grid.GetData(cells.item, row).trimmed();
    if (item.isEmpty())
        return false;
    CLIBDlgCheckPrice dlg(parent);
    dlg.m_DocDate = docDate;
    dlg.m_ItemCode = item;
    dlg.m_UnitCode = ZQFormFields::LineCode(grid, cells.unit, row);
    dlg.m_BillTaxType = billTaxType;
    dlg.m_Quantity = MoneyValue(grid.GetData(cells.qty, row), app.QtyPoint);
    // The note has to be on the dialog before it opens. Without a company data source, or with
    // nothing unlisted, the dialog still opens, just without a note.
    if (CQDataSource* ds = ZQCompanyDataSource()) {
        const QStringList unlisted =
            ZQPriceSourcesNotListed(*ds, customer, item, dlg.m_UnitCode, dlg.m_Quantity, docDate, ZQAppDocSettings());
        if (!unlisted.isEmpty())
            dlg.m_Note = ZQRes(QStringLiteral("PRICE_CHECK_NOT_LISTED")).arg(unlisted.join(QStringLiteral(", ")));
    }
    // A price of 0 is no price chosen: the line stays as it was.
    if (dlg.DoModal() != IDOK || dlg.m_Price == 0)
        return false;
    // The prices are shown to every clerk; only one who may change prices takes one.
    if (!ZQMayEditPrice() && !ZQMoneyEqual(dlg.m_Price, MoneyValue(grid.GetData(cells.price, row), app.PricePoint), app.PricePoint)) {
        // The two prices are compared at the price decimals, so a clerk without the right may
        // still pick the price the line already has, and so take a new unit or quantity with it. A
        // different price stops here, before the first cell is written.
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("NO_RIGHT_EDIT_PRICE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    grid.SetData(dlg.m_UnitCode, cells.unit, row);
    grid.SetData(MoneyType(dlg.m_Quantity, app.QtyPoint), cells.qty, row);
    // The price is the clerk's choice, not one the program gave the line: the
    // save weighs it against his right again.
    CBInputListWnd::Taking taken(grid);
    grid.SetData(MoneyType(dlg.m_Price, app.PricePoint), cells.price, row);
    return true;
}

ZQParallelAnswer ZQAskSaleParallelUnit(CMyEspeciallyFormView& form, CBInputListWnd& grid, int row, const ZQParallelCells& c)
{
    const CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= grid.GetRecordCount())
        return ZQParallelAnswer::None;
    const QString item = grid.GetData(c.item, row).trimmed();
    if (item.isEmpty())
        return ZQParallelAnswer::None;
    QString unit = ZQFormFields::LineCode(grid, c.unit, row), opposite = grid.GetShadowData(c.oppUnit, row).trimmed();
    // A negative oppPrice column means the grid has nowhere to keep that price, so it starts at 0
    // and the shadow column is not read.
    double qty = MoneyValue(grid.GetData(c.qty, row), app.QtyPoint), oppQty = MoneyValue(grid.GetShadowData(c.oppQty, row), app.QtyPoint),
           oppPrice = c.oppPrice >= 0 ? MoneyValue(grid.GetShadowData(c.oppPrice, row), app.PricePoint) : 0;
    // The answers come back in these same locals, which are written to the grid below only on OK.
    // The last argument tells the dialog whether a price is asked for.
    if (!form.AskParallelUnit(item, unit, opposite, qty, oppQty, oppPrice, c.oppPrice >= 0 ? 1 : 0))
        return ZQParallelAnswer::None;
    grid.SetData(unit, c.unit, row);
    grid.SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), app.QtyPoint), c.qty, row);
    grid.SetShadowData(opposite, c.oppUnit, row);
    grid.SetShadowData(XMoneyFormat(oppQty, QStringLiteral("-"), QString(), app.QtyPoint), c.oppQty, row);
    // With no price column there is nothing to work an amount from, so the caller is told to go by
    // the quantity.
    if (c.oppPrice < 0)
        return ZQParallelAnswer::ByQuantity;
    grid.SetShadowData(QString::number(oppPrice, 'f', 6), c.oppPrice, row);
    // An amount needs a positive parallel price, and a line quantity of 0 could not be divided
    // into it to give a price. In both cases the units and quantities just written stay.
    if (oppPrice <= 0 || qty == 0)
        return ZQParallelAnswer::ByQuantity;
    // The price is blanked because ZQSaleLineAmounts, called for the amount column, fills only an
    // empty price. A parallel price of 50 for 4 units gives an amount of 200, and with a line
    // quantity of 40 the price then follows as 5. An old price left here would stay beside the new
    // amount.
    grid.SetData(QString(), c.price, row);
    grid.SetData(MoneyType(ZQRound(oppPrice * oppQty, app.PricePoint), app.AmountPoint), c.amount, row);
    return ZQParallelAnswer::ByAmount;
}

void ZQShowSaleHistory(QWidget* parent, const QString& customer, const QString& item, const QString& docDate)
{
    CBILLDlgSaleHistory dlg(parent);
    dlg.m_ArCode = customer;
    dlg.m_ItemCode = item;
    dlg.m_DocDate = docDate;
    dlg.DoModal();
}

void ZQShowPriceInquiry(QWidget* parent)
{
    CBILLDlgPriceCheck dlg(parent);
    dlg.DoModal();
}

void ZQShowItemReceipts(QWidget* parent, const QString& item, const QString& docDate)
{
    CBILLDlgItemReceiveList dlg(parent);
    dlg.m_ItemCode = item;
    dlg.m_DocDate = docDate;
    dlg.DoModal();
}

namespace {

// The refusal of a stored document's state: the key of the first of
// cancelled, confirmed and taken that holds, told to the user. True when refused.
bool refuseStored(CMyEspeciallyFormView& form, bool cancelled, bool confirmed, bool taken, const char* const (&keys)[3])
{
    const char* refused = cancelled ? keys[0] : confirmed ? keys[1] : taken ? keys[2] : nullptr;
    if (refused)
        ZQFormFields::Refuse(&form, form, ZQRes(QString::fromLatin1(refused)));
    return refused != nullptr;
}

} // namespace

int ZQConfirmSaleDocDelete(CMyEspeciallyFormView& form, bool cancelled, bool confirmed, bool taken)
{
    // The stored state is tested before the question, so the user is never asked to confirm a
    // delete that is then refused.
    if (refuseStored(form, cancelled, confirmed, taken, {"NOT_DELETE_ISCANCEL", "NOT_DELETE_ISCONFIRM", "CANNOT_DELETE_BILLSTATUS_REF"}))
        return 0;
    return ZQUi().MessageBox(&form, ZQRes(QStringLiteral("CONFIRM_DELETEDATA")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool ZQRefuseSaleDocResave(CMyEspeciallyFormView& form, bool cancelled, bool confirmed, bool taken)
{
    return refuseStored(form, cancelled, confirmed, taken, {"NOT_SAVE_ISCANCEL", "NOT_SAVE_ISCONFIRM", "CANNOT_SAVE_BILLSTATUS_REF"});
}

void ZQSaleDaysToDate(CMyEspeciallyFormView& form, int docDateId, int daysId, int dateId)
{
    auto* doc = form.GetDlgItemT<CBMergeEdit>(docDateId);
    // The date field is left as it is when either control is missing or the document date is not
    // valid. The day count is cut to a whole number, so 30.9 counts as 30 days.
    if (auto* d = form.GetDlgItemT<CBMergeEdit>(dateId); d && doc && doc->GetDate().isValid())
        d->SetDate(doc->GetDate(), int(MoneyValue(form.GetDlgItemText(daysId), 4)));
}

void ZQSaleDateToDays(CMyEspeciallyFormView& form, int docDateId, int dateId, int daysId)
{
    const QString doc = ZQFormFields::StoredDate(form, docDateId), date = ZQFormFields::StoredDate(form, dateId);
    // With either date empty the days field keeps what it shows.
    if (!date.isEmpty() && !doc.isEmpty())
        form.SetDlgItemText(daysId, QString::number(GetDateDiff(doc, date) - 1));
}

bool ZQAskBillDiscount(CMyEspeciallyFormView& form, double goods, int discountId, QString& word, double& afterDiscount)
{
    // A discount the form locked (the company does not use it, or the clerk may
    // not give it) is not given by the command's key either.
    if (QWidget* field = form.GetDlgItem(discountId); !field || !field->isEnabled())
        return false;
    CLIBDlgDiscount dlg(&form);
    dlg.m_Amount = goods;
    dlg.m_NetAmount = afterDiscount;
    dlg.m_DiscountWord = word;
    dlg.m_DiscountAmount = ZQFormFields::Number(form, discountId);
    if (dlg.DoModal() != IDOK)
        return false;
    // The word and the amount after the discount are both input and output: they open the dialog
    // on the bill's present discount and change only here, so after a cancel the caller still
    // holds its old values.
    word = dlg.m_DiscountWord;
    afterDiscount = dlg.m_NetAmount;
    ZQFormFields::SetNumber(form, discountId, dlg.m_DiscountAmount);
    return true;
}
