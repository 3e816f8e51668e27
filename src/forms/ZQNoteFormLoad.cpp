// A stored note shown again: its header, its invoice and goods lines, and the lots its goods left.

#include "ZQNoteForm.h"
#include "ZQNoteFormColumns.h"

#include "CBInputListWnd.h"
#include "ZQSql.h"
#include "CMyMultiSelect.h"
#include "CMyDlgFindGoods2.h"
#include "CExQList.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQNotePosting.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQRemainQty.h"
#include "ZQSideCommon.h"
#include "ZQStockRequest.h"
#include "ZQDocSettings.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>

using namespace ZQNoteColumns;

// --- loading ---------------------------------------------------------------------------------------------

void ZQNoteForm::OnLoadData(CQRowset& rs)
{
    // This comes before the check for an empty number, so a rowset without a DocNo leaves the form
    // as OnClearData left it and nothing more is filled. loadInvoices and loadGoods append below
    // the rows already in the grids, so they too count on this call having run first.
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // The flag stays up while controls and grids are filled and falls just before showTotals. No
    // path returns between the two places, and a new one would have to lower the flag itself.
    m_filling = true;
    // In recall mode the stored note only serves as a pattern. Its party, amounts, invoices and
    // goods are taken over, while its number, date, status, tax lines, serials, lots and ledger
    // entries stay behind, because they belong to the stored note alone.
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
        GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    // A stored type outside the list is pulled to the nearest end: with three note types, 5 shows
    // as 2 and -1 as 0. The kind must have at least one note type, or the upper bound would be -1
    // and lie below the lower one.
    GetDlgItemT<CBMergeEdit>(m_kind.noteTypeId)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("CauseType")),
                                                                      int(m_kind.noteTypes.size()) - 1));
    const bool customerSide = m_kind.side->customer;
    const QString customer = rs.GetFieldValue(m_kind.side->partyColumn);
    SetDlgItemText(IDC_ARCODE, customer);
    SetDlgItemText(IDC_ARNAME, GetMasterName(QLatin1String(m_kind.side->partyTable), customer));
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    MyDescription = rs.GetFieldValue("MyDescription");
    ProjectCode = rs.GetFieldValue("ProjectCode");
    AllocateCode = rs.GetFieldValue("AllocateCode");
    SaleCode = rs.GetFieldValue("SaleCode");
    BillGroup = rs.GetFieldValue("BillGroup");
    CurrencyCode = rs.GetFieldValue("CurrencyCode");
    CauseCode = rs.GetFieldValue("CauseCode");
    DiscountWord = rs.GetFieldValue("DiscountWord");
    TaxRate = CustomerTaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"));
    ExchangeRate = rs.GetFieldValueDouble(QLatin1String(m_kind.rateColumn));
    // Amounts go through this helper so that they are all read with the program's money decimals.
    // The tax rate and exchange rate above are read without that limit.
    auto d = [&](const char* c) { return rs.GetFieldValueDouble(QString::fromLatin1(c), digits); };
    DiscountAmount = d("DiscountAmount");
    SumOldAmount = d("SumOldAmount");
    SumTrueAmount = d("SumTrueAmount");
    SumOfBeforeTax = d("SumOfBeforeTax");
    SumOfTaxAmount = d("SumOfTaxAmount");
    SumOfTotalTax = d("SumOfTotalTax");
    SumOfExceptTax = d("SumOfExceptTax");
    SumOfZeroTax = d("SumOfZeroTax");
    NetDebtAmount = d("NetDebtAmount");
    SumOfItemAmount = d("SumOfItemAmount");
    GLFormat = rs.GetFieldValue("GLFormat");
    // The stored value is folded to a plain 0 or 1, so anything other than 1 counts as not keyed
    // by hand.
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) == 1 ? 1 : 0;
    if (m_kind.credit) {
        if (customerSide) {
            SaleAreaCode = rs.GetFieldValue("SaleAreaCode");
            setBox(IDC_LIMITBACK, rs.GetFieldValueInt(QStringLiteral("DebtLimitState")) == 1);
        }
        setBox(IDC_NOREFRETURN, rs.GetFieldValueInt(QStringLiteral("ReturnMoney")) == 1);
        setBox(IDC_REDUCETAX, rs.GetFieldValueInt(QStringLiteral("ReturnStatus")) == 1);
        setBox(IDC_DEPOSITNOTE, rs.GetFieldValueInt(QStringLiteral("IsCNDeposit")) == 1);
        // A note paid back in money shows its box ticked and the boxes it rules out out of reach.
        if (m_kind.refundMoneyFrom >= 0) {
            // The refund box is set first and opened for input, then the ticked case overrides the
            // other boxes read just above. IDC_NOREFRETURN ends up ticked, the other three
            // unticked and all four disabled, whatever the header stored for them.
            const bool cash = rs.GetFieldValueInt(QStringLiteral("ReturnCash")) == 1;
            setBox(IDC_CASHREFUND, cash);
            EnableControl(IDC_CASHREFUND, true);
            if (cash) {
                setBox(IDC_NOREFRETURN, true);
                for (int id : {IDC_REDUCETAX, IDC_LIMITBACK, IDC_DEPOSITNOTE})
                    setBox(id, false);
                for (int id : {IDC_NOREFRETURN, IDC_REDUCETAX, IDC_LIMITBACK, IDC_DEPOSITNOTE})
                    EnableControl(id, false);
            }
            // refundTotals pairs a header column with a pointer to the value it fills, so this
            // loop writes the stored refund totals into the form. A pattern skips it.
            if (cash && !pattern)
                for (const auto& [column, value] : refundTotals())
                    *value = d(column);
        }
        // A box ticked keeps its opposite out of reach, as a click does.
        if (!customerSide) {
            // On a supplier's credit note IDC_REDUCETAX is open only while both IDC_NOREFRETURN
            // and IDC_DEPOSITNOTE are unticked. The boxes must hold their stored values by now,
            // since the state is worked out from what they show.
            EnableControl(IDC_REDUCETAX, !box(IDC_NOREFRETURN) && !box(IDC_DEPOSITNOTE));
            EnableControl(IDC_NOREFRETURN, !box(IDC_REDUCETAX));
        }
    } else {
        SetDlgItemText(IDC_CREDITDAY, rs.GetFieldValue("CreditDay"));
        GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    }
    if (!pattern) {
        // The Loaded values keep the note as it was stored, apart from the members the clerk's
        // changes go into. LoadedNet copies NetDebtAmount, so this block has to stay below the
        // reading of the header amounts and the refund totals.
        RecurName = rs.GetFieldValue("RecurName");
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedPayBillStatus = rs.GetFieldValueInt(QLatin1String(m_kind.side->usedColumn));
        LoadedBillBalance = d("BillBalance");
        LoadedNet = NetDebtAmount;
        // True only for a customer's note that carries tax but has no tax invoice number yet: tax
        // of 70.00 with a blank TaxNo gives true, tax of 0 or a filled TaxNo gives false.
        LoadedVatWaited = m_kind.side->customer && rs.GetFieldValue("TaxNo").trimmed().isEmpty() && d("SumOfTaxAmount") != 0;
        if (m_kind.credit) {
            LoadedReturnStatus = rs.GetFieldValueInt(QStringLiteral("ReturnStatus"));
            LoadedReturnMoney = rs.GetFieldValueInt(QStringLiteral("ReturnMoney"));
        }
    }
    // A pattern gets these lines as well. The rows must be in the grids before applyCellKinds, and
    // before loadLotsOut further down, which writes into goods rows by their index.
    loadInvoices(no);
    loadGoods(no);
    applyCellKinds();
    if (!pattern) {
        if (customerSide) {
            LoadOutputTaxLines(m_kind.taxFrom, no, m_kind.taxSource);
            LoadARWTaxList(m_kind.taxFrom, no);
        } else {
            LoadInputTaxLines(m_kind.taxFrom, no, m_kind.taxSource);
            LoadAPWTaxList(m_kind.taxFrom, no);
        }
        LoadSerialTrans(m_kind.serialKind, no);
        LoadLotLines(m_kind.serialKind, no);
        // Works from LotList and the goods rows, so it stands after both loadGoods and the loading
        // of the lot lines.
        loadLotsOut();
        if (RefundsMoney())
            LoadPayMoneyList(m_kind.refundMoneyFrom, no);
        LoadGLTrans(no, m_kind.glGroup);
        // The first tax line gives the number and date shown, so the tax lines have to be loaded
        // by now. Where it gives none, the header's TaxNo and the note's own DocDate stand in,
        // each on its own: a tax line with a number but no date shows that number with the note's
        // date. The two amounts are fetched but not used here.
        QString taxNo, taxDate;
        double before = 0, tax = 0;
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        SetDlgItemText(IDC_TAXNO, taxNo.isEmpty() ? rs.GetFieldValue("TaxNo") : taxNo);
        GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->SetDate(taxDate.isEmpty() ? rs.GetFieldValue("DocDate") : taxDate);
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillBalance);
    }
    lineValuesBeforeBillDiscount();
    m_filling = false;
    showTotals();
    if (!pattern && LoadedCancel == 0)
        tellDepositGoodsSaved();
    if (!pattern)
        remindStockKey();
    GotoDlgCtrl(IDC_DOCNO);
}

// A note whose goods leave stock points the clerk to the Home key that checks the
// stock at the note's date: the supplier's return note when it is dated another
// day than today, the customer's debit note when it is dated today.
void ZQNoteForm::remindStockKey()
{
    const ZQDocSettings settings = ZQAppDocSettings();
    // The reminder needs all of these: goods that leave stock, a warehouse restriction in force, a
    // setting that does not silence it, and a note type other than 1.
    if (!GoodsLeave() || ZQApp().ItemWarehouseRestriction == 0 || settings.isNoStockReword != 0 || NoteType() == 1)
        return;
    bool goods = false;
    // One row with an item code is enough, and the loop stops there. Rows with a blank code do not
    // count as goods.
    for (int row = 0; row < m_goods->GetRecordCount() && !goods; ++row)
        goods = !m_goods->GetData(ColItem, row).trimmed().isEmpty();
    // Both dates are brought to the database form before they are compared, since the text on the
    // form may be written in another calendar year.
    const bool today = ZQDocDateToDb(GetDlgItemText(IDC_DOCDATE), settings.christianYear) == ZQDbDate(QDate::currentDate());
    // Comparing the two flags covers both sides at once: a customer's note passes when today is
    // true, a supplier's note when it is false.
    if (goods && today == m_kind.side->customer)
        ZQUi().MessageBox(this, ZQRes("BUTTON_HOME"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// Fills one grid row for each stored invoice line, with formatted text in the visible cells and
// the remaining amounts in shadow cells. If the query cannot be opened, the method ends before the
// bill balances are loaded. Table and key column come from m_kind, and only the note number is
// bound as a parameter.
void ZQNoteForm::loadInvoices(const QString& no)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset l(DataSource());
    if (!l.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY RowOrder").arg(QLatin1String(m_kind.invoices),
                                                                                     QLatin1String(m_kind.noteColumn)),
                {no}))
        return;
    for (; !l.IsEOF(); l.FetchRow()) {
        // The count before the append is the index of the new row, so it must be read first.
        const int r = m_invoices->GetRecordCount();
        m_invoices->AppendRow();
        m_invoices->SetData(l.GetFieldValue("InvoiceNo"), InvNo, r);
        m_invoices->SetData(l.GetFieldValue("InvoiceDisc"), InvDiscount, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("OldAmount")), digits), InvOld, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("DiffAmount")), digits), InvDiff, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TrueAmount")), digits), InvTrue, r);
        m_invoices->SetShadowData(l.GetFieldValue("RowOrder"), IvRowOrder, r);
        // The numbering of the shadow cells decides the decimals: those up to and including
        // IvNewExchange keep nine, the later ones the money decimals. A new entry in
        // kInvoiceAmounts gets its precision from where its shadow index falls.
        for (const auto& a : kInvoiceAmounts)
            m_invoices->SetShadowData(MoneyType(l.GetFieldValueDouble(QLatin1String(a.column)), a.shadow <= IvNewExchange ? 9 : digits),
                                      a.shadow, r);
        // BillType is read on credit notes only. A debit note's lines get kind 0, the same kind
        // TableData uses when it prints them.
        m_invoices->SetShadowData(m_kind.credit ? l.GetFieldValue("BillType") : QStringLiteral("0"), IvBillType, r);
    }
    loadBillBalances(no);
    m_invoices->Redraw();
}

void ZQNoteForm::loadGoods(const QString& no)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset l(ds);
    // Picks the set of stored lines to show; 0 is the current set and stays the choice unless the
    // clerk accepts the older one.
    int transState = 0;
    {
        // A save that did not finish left no current lines: the lines as they were are offered.
        CQRowset c(ds);
        // The conditions run left to right, so the second count is made only when the first is 0,
        // and the question comes up only when older lines exist. With 0 current and 3 older lines,
        // Yes loads the 3 and No loads none. A query that fails leaves the state at 0 without
        // asking.
        if (c.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(m_kind.lines)), {no})
            && !c.IsEOF() && c.GetFieldValueInt(1) == 0
            && c.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 1").arg(QLatin1String(m_kind.lines)), {no})
            && !c.IsEOF() && c.GetFieldValueInt(1) > 0
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
    }
    if (!l.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber").arg(QLatin1String(m_kind.lines)),
                {no, transState}))
        return;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int row = m_goods->GetRecordCount();
        m_goods->AppendRow();
        const QString item = l.GetFieldValue("ItemCode");
        QString word = l.GetFieldValue("DiscountWord");
        // A stored discount of "0" means none and is shown as an empty cell.
        if (word == QLatin1String("0"))
            word.clear();
        m_goods->SetData(item, ColItem, row);
        // An item code of "." marks a line of free text, whose words are kept in MyDescription
        // instead of ItemName.
        m_goods->SetData(item == QLatin1String(".") ? l.GetFieldValue("MyDescription") : l.GetFieldValue("ItemName"), ColName, row);
        m_goods->SetData(l.GetFieldValue("InvoiceNo"), ColInvoice, row);
        m_goods->SetData(l.GetFieldValue("WHCode"), ColWH, row);
        m_goods->SetData(l.GetFieldValue("ShelfCode"), ColShelf, row);
        m_goods->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
        // The quantity cell shows TempQty; BillQty is kept apart in a shadow cell below.
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ColQty, row);
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
        m_goods->SetData(word, ColDiscount, row);
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        for (const auto& t : kLineTexts)
            m_goods->SetShadowData(l.GetFieldValue(t.column), t.shadow, row);
        m_goods->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
        m_goods->SetShadowData(l.GetFieldValue("ItemType"), ShItemType, row);
        m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("NetAmount")), app.AmountPoint), ShNetAmount, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("HomeAmount")), app.AmountPoint), ShHomeAmount, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("BillQty")), app.QtyPoint), ShBillQty, row);
        // A second copy of the invoice number beside the visible cell. Together with ShRefLine it
        // is the key for finding the invoice line at the end of this method.
        m_goods->SetShadowData(l.GetFieldValue("InvoiceNo"), ShRefDocNo, row);
        m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
        m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExChangeRate")), 9), ShExchange, row);
        // The credit note stores a price line's code 1 as 2; the screen shows the note type again.
        const int process = l.GetFieldValueInt(QStringLiteral("StockProcess"));
        // On a credit note a stored 2 becomes 1 and other codes stay as they are; on a debit note
        // a 2 remains 2.
        m_goods->SetShadowData(QString::number(m_kind.credit && process == 2 ? 1 : process), ShStockProcess, row);
        m_goods->SetShadowData(l.GetFieldValue("DiscountAmount"), ShDiscountAmount, row);
        m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShLineNumber, row);
        m_goods->SetShadowData(l.GetFieldValue("RefLineNumber"), ShRefLine, row);
        if (m_kind.credit) {
            m_goods->SetShadowData(l.GetFieldValue("LotExpireDate"), ShLotExpire, row);
            m_goods->SetShadowData(l.GetFieldValue("LotMyDesc"), ShLotDesc, row);
        }
        // The stored warehouse, shelf and item stay here beside the cells that can be edited. For
        // goods sent out, loadLotsOut may replace the warehouse and shelf with those of the lot.
        m_goods->SetShadowData(l.GetFieldValue("WHCode"), ShOldWH, row);
        m_goods->SetShadowData(l.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_goods->SetShadowData(l.GetFieldValue("behindindex"), ShBehind, row);
        m_goods->SetShadowData(item, ShOldItem, row);
        // The line's lot: coming back, the lot it was stored with.
        if (!GoodsLeave() && !l.GetFieldValue("LotNumber").trimmed().isEmpty())
            m_goods->SetShadowData(QStringList{l.GetFieldValue("LotNumber").trimmed(), l.GetFieldValue("LotExpireDate"),
                                               l.GetFieldValue("LotMyDesc"), QString::number(row)}
                                       .join(QLatin1Char('\t')),
                                   ShLotScript, row);
    }
    // The invoice line each line was taken from gives its price and unit, the limits of a change.
    const ZQNoteSide& side = *m_kind.side;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        // A line not taken from an invoice gets no old price or unit from this pass.
        if (!takenFromInvoice(row))
            continue;
        CQRowset v(ds);
        // The source name is followed by the alias v, so it may be a table or a bracketed
        // subquery. A blank reference line turns into 0, and when nothing is found the two shadow
        // cells are left alone.
        if (v.Open(QStringLiteral("SELECT Price, UnitCode FROM %1 v WHERE DocNo = ? AND LineNumber = ? AND TransState = 0")
                       .arg(QLatin1String(side.InvoiceLineSource())),
                   {m_goods->GetShadowData(ShRefDocNo, row).trimmed(), m_goods->GetShadowData(ShRefLine, row).toInt()})
            && !v.IsEOF()) {
            m_goods->SetShadowData(MoneyType(v.GetFieldValueDouble(1), app.PricePoint), ShOldPrice, row);
            m_goods->SetShadowData(v.GetFieldValue(2).trimmed(), ShOldUnit, row);
        }
    }
    m_goods->Redraw();
}

void ZQNoteForm::loadLotsOut()
{
    // Goods sent out: the lot each line took, where it lay, and how much at what cost, as the lot dialog gives them.
    if (!GoodsLeave())
        return;
    for (const _LOTITEM_LIST& lot : std::as_const(LotList)) {
        // BillLineNumber is used as a grid row counted from zero. Lots that point outside the grid
        // or have no number are passed over, and when several lots name one row, the last one's
        // script stands.
        const int row = lot.BillLineNumber;
        if (row < 0 || row >= m_goods->GetRecordCount() || lot.LotNumber.isEmpty())
            continue;
        // CostOfLot is the cost of the whole quantity, so it is divided to get the cost of one
        // unit: 150 for 6 gives 25. A lot with quantity 0 gets cost 0 and avoids the division.
        const double cost = lot.LotQty != 0 ? lot.CostOfLot / lot.LotQty : 0;
        m_goods->SetShadowData(QStringList{lot.LotNumber, QString::number(lot.LotQty, 'f', 6), QString::number(cost, 'f', 6),
                                           QString::number(row)}
                                   .join(QLatin1Char('\t')),
                               ShLotScript, row);
        // The lot records keep no place: the lot lay where the line took it from.
        if (!lot.WHCode.isEmpty()) {
            // Warehouse and shelf are replaced as a pair, even if the shelf is empty, so that a
            // shelf never stands beside another place's warehouse. Without a warehouse in the lot,
            // the line's own values from loadGoods remain.
            m_goods->SetShadowData(lot.WHCode, ShOldWH, row);
            m_goods->SetShadowData(lot.ShelfCode, ShOldShelf, row);
        }
    }
}

