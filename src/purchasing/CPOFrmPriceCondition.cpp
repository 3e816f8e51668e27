/*
 * Fills, checks and reads back a grid in which a row is one supplier's offer for an item, unit and
 * department. Rows come from an inquiry through fillFromSource or from a stored table through
 * fillFromLines, and both hand them to addRow, which lays out the row. Visible cells carry what
 * the buyer edits, while shadow columns carry the keys and the quantity asked, which OnCellEdited,
 * rowRefusal and lineOf rely on. Rows sharing item, unit and department form a block whose buy
 * quantities are measured together against the quantity asked.
 */
#include "CPOFrmPriceCondition.h"
#include <QApplication>
#include "CPODlgOtherDetailPriceCond.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQBuyingForm.h"
#include "ZQDocSettings.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQPurchaseLines.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CPOFrmPriceCondition);

namespace {

// The values are positional, so a new one has to go where the Setup structure declares it.
const CPOQuoteForm::Setup kSetup{484, 20075, "20004$ตารางราคาซื้อ", "POBuyPriceConditionConfig", "POBUYPRICECONDIT_HELP",
                                 "ZQBuyPriceCondit", "ZQByPriceCondSub", "ZQEnquirePrice", "RefNo", "PRICE_CONDIT_NO",
                                 "ENQUIRE_NO", "ENQUIRE_DATE", "SAVE_PRICE_TABLE", "SUBTRACT_PRICE_TABLE",
                                 "CANCEL_PRICE_CONDIT", "POFrmInquirePriceConfig", nullptr, nullptr, "CANNOT_DELETE",
                                 "CANNOT_DELETE", true};
// The position of a column here is its number in the Col enum, which the rest of the class uses to
// address cells; a column added or moved here needs the same change there.
const CPOQuoteForm::Column kPriceConditionColumns[] = {
    {"ITEMCODE", 70, GRID_TEXT_LOCKED}, {"ITEMNAME", 100, GRID_TEXT_LOCKED}, {"UINTCODE", 70, GRID_TEXT_LOCKED},
    {"DEPART", 70, GRID_TEXT_LOCKED},   {"ITEMQTY", 60, 0x10},                {"APCODE", 70, GRID_TEXT_LOCKED},
    {"APNAME", 110, GRID_TEXT_LOCKED},  {"ITEM_BUYQTY", 70, GRID_NUMBER},    {"PRICE_UNIT", 80, GRID_NUMBER},
    {"DISCOUNT", 80, GRID_TEXT},
};
// The names stand in the order of the Shadow enum. The first eleven are also the order of the list
// addRow takes and of the leading columns fillFromLines selects; the twelfth, EnqQty, is written
// by addRow itself.
const QStringList kPriceConditionShadows = {"RowOrder",       "MyDescription", "ItemCode",   "UnitCode",    "Depart",         "StkRequestNo",
                              "CreatePoFlag",   "DiscountCondit", "CreditDay", "TrasportDay", "TransportCondit", "EnqQty"};

} // namespace

CPOFrmPriceCondition::CPOFrmPriceCondition() : CPOQuoteForm(kSetup, kPriceConditionColumns, int(std::size(kPriceConditionColumns)), kPriceConditionShadows) {}

// Writes at the index equal to the record count and appends afterwards, so the next call finds the
// next index. The shadows list is copied by position and must follow the Shadow enum from
// ShRowOrder on.
void CPOFrmPriceCondition::addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                                  const QString& supplier, double buyQty, double price, const QString& word,
                                  const QStringList& shadows)
{
    const CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetRecordCount();
    // The quantity asked is shown only when showBlockHead returns true. The other rows keep ColQty
    // blank, and rowRefusal and EditLineDetails use that blank to tell them from the first row of
    // a block.
    if (showBlockHead(row, ShItemCode, ShDepart, item, unit, depart))
        m_grid->SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, row);
    m_grid->SetData(supplier, ColSupplier, row);
    m_grid->SetData(GetApName(supplier), ColSupplierName, row);
    // Nothing to buy is shown as a blank, not as 0, because rowRefusal looks for a blank cell to
    // find a block whose quantity was not entered.
    m_grid->SetData(buyQty > 0 ? MoneyType(buyQty, app.QtyPoint) : QString(), ColBuyQty, row);
    m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    m_grid->SetData(word, ColDiscount, row);
    for (int i = 0; i < shadows.size(); ++i)
        m_grid->SetShadowData(shadows[i], i, row);
    // Unlike the visible quantity, this one is kept on every row, so askedOf gives the right
    // answer for whichever row of the block is edited.
    m_grid->SetShadowData(MoneyType(qty, app.QtyPoint), ShEnqQty, row);
    m_grid->AppendRow();
}

// Gives false when the inquiry yields no date, when its lines cannot be read, or when the grid has
// no record at the end.
bool CPOFrmPriceCondition::fillFromSource(CQDataSource& ds, const QString& sourceNo)
{
    const QString date = ZQOpenSourceDate(ds, QStringLiteral("ZQEnquirePrice"), sourceNo);
    if (date.isEmpty())
        return false;
    setSourceDate(date);
    const CZQSWinApp& app = ZQApp();
    CQRowset rs(ds);
    // Result fields are numbered from 1 in this order, and the loop below reads them by number.
    // Sorting by item, department and supplier lists the suppliers of an item for a department one
    // after another.
    if (!rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, DepartCode, Qty, SupplierCode, MyDescription, StkRequestNo"
                                " FROM ZQEnquirePriceSub WHERE DocNo = ? AND TransState = 0 ORDER BY ItemCode, DepartCode, SupplierCode"),
                 {sourceNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(1), unit = rs.GetFieldValue(2), supplier = rs.GetFieldValue(5);
        // A supplier that keeps no price of the item in the unit quotes 0.
        const bool sells = !ZQBuyingForm::StoredSupplierPrice(ds, supplier, item, unit).isEmpty();
        // The price is the one in force on the document date, so that date has to be in its field
        // before the rows are filled.
        const double price =
            sells ? ZQPurchaseLines::CurrentSupplierPrice(ds, supplier, item, unit, storedDate(IDC_DOCDATE), app.PricePoint) : 0;
        // The buy quantity starts at 0 and shows as blank for the buyer to fill in. The list gives
        // the eleven shadows in enum order, with the order flag and both day counts at 0 and the
        // row order and conditions empty.
        addRow(ds, item, unit, rs.GetFieldValue(3), rs.GetFieldValueDouble(4, app.QtyPoint), supplier, 0, price, QString(),
               {QString(), rs.GetFieldValue(6), item, unit, rs.GetFieldValue(3), rs.GetFieldValue(7), QStringLiteral("0"),
                QString(), QStringLiteral("0"), QStringLiteral("0"), QString()});
    }
    return m_grid->GetRecordCount() > 0;
}

void CPOFrmPriceCondition::fillFromLines(CQDataSource& ds, const QString& docNo)
{
    const CZQSWinApp& app = ZQApp();
    CQRowset rs(ds);
    // The first eleven columns are the shadows in enum order and the last five fill visible cells.
    // Moving a column in this list shifts what the numbered reads below put into the row.
    if (!rs.Open(QStringLiteral("SELECT RowOrder, MyDescription, ItemCode, UnitCode, DepartCode, StkRequestNo, CreatePoFlag,"
                                " DiscountCondit, CreditDay, TrasportDay, TransportCondit, Qty, ApCode, BuyQty, BuyPrice, DiscountWord"
                                " FROM ZQByPriceCondSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"),
                 {docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList shadows;
        // Field i becomes shadow i - 1: field 3, ItemCode, lands in ShItemCode, which is 2.
        for (int i = 1; i <= 11; ++i)
            shadows << rs.GetFieldValue(i);
        addRow(ds, rs.GetFieldValue(3), rs.GetFieldValue(4), rs.GetFieldValue(5), rs.GetFieldValueDouble(12, app.QtyPoint),
               rs.GetFieldValue(13), rs.GetFieldValueDouble(14, app.QtyPoint), rs.GetFieldValueDouble(15, app.PricePoint),
               rs.GetFieldValue(16), shadows);
    }
}

bool CPOFrmPriceCondition::lineOf(int row, ZQSideFields& l)
{
    const CZQSWinApp& app = ZQApp();
    // The quantity is rounded to the company's quantity decimals before the test.
    const double buy = MoneyValue(m_grid->GetData(ColBuyQty, row), app.QtyPoint);
    // A row with nothing to buy is not stored: a line emptied of its quantity is gone.
    if (buy <= 0)
        return false;
    // The keys are read from the shadows because addRow fills those on every row, while the
    // visible item, unit and department are left to showBlockHead.
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    l.Add(QStringLiteral("ItemCode"), sh(ShItemCode));
    l.Add(QStringLiteral("UnitCode"), sh(ShUnitCode));
    l.AddNumber(QStringLiteral("Qty"), askedOf(row));
    l.Add(QStringLiteral("ApCode"), m_grid->GetData(ColSupplier, row));
    l.AddNumber(QStringLiteral("BuyQty"), buy);
    l.AddNumber(QStringLiteral("BuyPrice"), MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint));
    l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
    l.Add(QStringLiteral("MyDescription"), sh(ShDesc));
    l.Add(QStringLiteral("DepartCode"), sh(ShDepart));
    l.Add(QStringLiteral("StkRequestNo"), sh(ShStkRequestNo));
    l.Add(QStringLiteral("CreatePoFlag"), sh(ShCreatePo).toInt());
    l.Add(QStringLiteral("DiscountCondit"), sh(ShDiscountCondit));
    // EditLineDetails stores the days as formatted numbers, so a text such as 30.00 is parsed back
    // through MoneyValue before it becomes the integer 30.
    l.Add(QStringLiteral("CreditDay"), int(MoneyValue(sh(ShCreditDay), 0)));
    l.Add(QStringLiteral("TrasportDay"), int(MoneyValue(sh(ShTransportDay), 0)));
    l.Add(QStringLiteral("TransportCondit"), sh(ShTransportCondit));
    return true;
}

double CPOFrmPriceCondition::askedOf(int row) const
{
    return MoneyValue(m_grid->GetShadowData(ShEnqQty, row), ZQApp().QtyPoint);
}

// The whole grid is scanned and the given row is counted too, so the rows of a block need not be
// adjacent. With suppliers at 6 and 4 for the same item, unit and department, either row gives 10.
double CPOFrmPriceCondition::boughtOfBlock(int row) const
{
    const int qtyPoint = ZQApp().QtyPoint;
    const QString item = m_grid->GetShadowData(ShItemCode, row), unit = m_grid->GetShadowData(ShUnitCode, row),
                  depart = m_grid->GetShadowData(ShDepart, row);
    double bought = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (m_grid->GetShadowData(ShItemCode, r) == item && m_grid->GetShadowData(ShUnitCode, r) == unit
            && m_grid->GetShadowData(ShDepart, r) == depart)
            bought += MoneyValue(m_grid->GetData(ColBuyQty, r), qtyPoint);
    return bought;
}

void CPOFrmPriceCondition::OnCellEdited(int col, int row)
{
    const CZQSWinApp& app = ZQApp();
    QString why;
    if (col == ColBuyQty) {
        // The cell already holds the new value here, so the block's sum includes it. With 10 asked
        // and rows of 6 and 5, 11 - 10 leaves 1 and the entry is refused. Rounding the difference
        // keeps a tiny floating point remainder from refusing an exact fit.
        if (MoneyValue(m_grid->GetData(ColBuyQty, row), app.QtyPoint) < 0)
            why = ZQRes(QStringLiteral("PUT_NOT_QTY"));
        else if (ZQRound(boughtOfBlock(row) - askedOf(row), app.QtyPoint) > 0)
            why = QStringLiteral("%1  %2  %3")
                      .arg(ZQRes(QStringLiteral("ITEMCODE")), m_grid->GetShadowData(ShItemCode, row), ZQRes(QStringLiteral("SUM_ITEMQTY_MUCH")));
    } else if (col == ColPrice && MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint) < 0) {
        why = ZQRes(QStringLiteral("PUT_PRICE_MUCHZERO"));
    }
    if (why.isEmpty())
        return;
    // A refused entry is blanked, not put back to its earlier value. The flag is up only around
    // this write and is down again before the message is shown.
    m_filling = true;
    m_grid->SetData(QString(), col, row);
    m_filling = false;
    ZQFormFields::Refuse(this, *this, why);
}

// What is bought of an item for a department, from all its suppliers, is no
// more than was asked; the first row of an item says how much is bought.
QString CPOFrmPriceCondition::rowRefusal(int row)
{
    const int qtyPoint = ZQApp().QtyPoint;
    // A filled ColQty marks the first row of a block, which must say something about buying. A
    // typed 0 is not blank and passes; lineOf then leaves that row out of what is stored.
    if (!m_grid->GetData(ColQty, row).trimmed().isEmpty() && m_grid->GetData(ColBuyQty, row).trimmed().isEmpty()) {
        m_grid->Select(ColBuyQty, row);
        return QStringLiteral("Please Enter Qty...");
    }
    if (MoneyValue(m_grid->GetData(ColBuyQty, row), qtyPoint) < 0)
        return ZQRes(QStringLiteral("PUT_NOT_QTY"));
    // The sum is over the block, so each row of a block that exceeds its quantity gives the same
    // refusal.
    return ZQRound(boughtOfBlock(row) - askedOf(row), qtyPoint) > 0
               ? QStringLiteral("%1  %2  %3")
                     .arg(ZQRes(QStringLiteral("ITEMCODE")), m_grid->GetShadowData(ShItemCode, row), ZQRes(QStringLiteral("SUM_ITEMQTY_MUCH")))
               : QString();
}

bool CPOFrmPriceCondition::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter without Ctrl, or outside the remark, is returned as not handled.
        if (!ctrl || !ZQFormFields::HasFocus(*this, IDC_REMARK))
            return false;
        ZQFormFields::FocusFirstLine(*m_grid, 1);
        return true;
    case Qt::Key_PageDown: ZQFormFields::FocusFirstLine(*m_grid, 1); return true;
    // F5 is taken in any combination but acts only with a document number and Ctrl or Shift. With
    // both held, Ctrl wins and the command is to cancel.
    case Qt::Key_F5:
        if (!GetDlgItemText(IDC_DOCNO).trimmed().isEmpty() && (ctrl || shift))
            OnCommand(ctrl ? CMD_CANCEL : CMD_CONFIRM);
        return true;
    default: return CPOQuoteForm::HandleKey(key, modifiers);
    }
}

bool CPOFrmPriceCondition::OnCommand(int id)
{
    if (id != CMD_CONFIRM)
        return CPOQuoteForm::OnCommand(id);
    // A table not stored yet cannot be confirmed; the command is taken without a message.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return true;
    if (ZQApp().ZQOption[8] != 1)
        ZQFormFields::Refuse(this, *this, ZQRes(QStringLiteral("NOT_CONFIRM_NO")));
    else
        ConfirmDocument(QStringLiteral("ZQBuyPriceCondit"), CurrentKey(), QStringLiteral("DocNo"));
    return true;
}

int CPOFrmPriceCondition::EditLineDetails(int row)
{
    // Only the first row of a block shows a quantity asked, so the terms are edited there and the
    // block's other rows give 0.
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(ColQty, row).trimmed().isEmpty())
        return 0;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    CPODlgOtherDetailPriceCond dlg(this);
    dlg.m_Remark = sh(ShDesc);
    dlg.m_DiscountCondit = sh(ShDiscountCondit);
    dlg.m_CreditDay = int(MoneyValue(sh(ShCreditDay), 0));
    dlg.m_TransportDay = int(MoneyValue(sh(ShTransportDay), 0));
    dlg.m_TransportCondit = sh(ShTransportCondit);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        // The day counts are formatted with the amount decimals, which is why lineOf and the
        // dialog set-up above parse them instead of using toInt.
        const int digits = ZQApp().AmountPoint;
        m_grid->SetShadowData(dlg.m_Remark, ShDesc, row);
        m_grid->SetShadowData(dlg.m_DiscountCondit, ShDiscountCondit, row);
        m_grid->SetShadowData(MoneyType(dlg.m_CreditDay, digits), ShCreditDay, row);
        m_grid->SetShadowData(MoneyType(dlg.m_TransportDay, digits), ShTransportDay, row);
        m_grid->SetShadowData(dlg.m_TransportCondit, ShTransportCondit, row);
    }
    // The cursor goes to the price whether the dialog was accepted or not.
    m_grid->Select(ColPrice, row);
    return ok ? 1 : 0;
}
