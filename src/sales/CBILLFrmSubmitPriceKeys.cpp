// The quotation's function keys, its two popups and the tools they run on a
// line or on the bill: price check, parallel unit, stock-balance pick, sales
// history, price inquiry, the totals list, the bill discount dialog, the
// update of confirmed quotations and the approval notice.

#include "CBILLFrmSubmitPrice.h"

#include "CBComboPopup.h"
#include "CBILLDlgUpdateQuotation.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgShowBalance.h"
#include "CZQSWinApp.h"
#include "ZQApproveMail.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace {

// The function popup's entries, in its order; each does what its key does.
enum Function { FnDetails, FnRoute, FnParallelUnit, FnPriceInquiry };
// The position of a text here is the Function value that runFunction receives, so this list and
// the enum must change together: index 2 shows F8_OPPOSITEUNIT and runs FnParallelUnit.
const char* const kMenu[] = {"F5_EDESCRIPTION", "F12_CHECK_DOCUMENT", "F8_OPPOSITEUNIT", "BILL_SHIFT_F12"};

} // namespace

// --- keys ------------------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::keyPressEvent(QKeyEvent* e)
{
    // HandleKey sees the key first. A true result ends the event here, even where the key did
    // nothing, so the framework does not act on the same key a second time.
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// The popup is placed in screen coordinates, hence the global position of the event.
void CBILLFrmSubmitPrice::contextMenuEvent(QContextMenuEvent* e) { OnFunctionMenu(e->globalPos()); }

// Returns true for a key the form claims, including claimed keys that have nothing to do at the
// moment, and false for a key the framework should still get. The modifiers are tested one by one,
// so the order of the tests decides what happens when Ctrl and Shift are held together: on F2
// Shift wins, on F5 Ctrl wins.
bool CBILLFrmSubmitPrice::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    const int row = m_grid->GetSelectRow();
    // False for no selection (-1), for a row past the last record and for a blank code. A text
    // line with the code "." counts as an item here.
    const bool onItem = row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty();
    auto firstCell = [this] {
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* focus = QApplication::focusWidget();
        const QWidget* customer = GetDlgItem(IDC_ARCODE);
        // The focus may sit on the customer field or on an editor inside it, so both are accepted.
        // Anywhere else Enter goes on to the framework.
        if (!focus || !customer || (focus != customer && !customer->isAncestorOf(focus)))
            return false;
        firstCell();
        return true;
    }
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_SALECODE); return true;
    case Qt::Key_PageDown: firstCell(); return true;
    case Qt::Key_F1:
    case Qt::Key_P:
        // Without Ctrl, or on a line without an item, the key is typed as usual.
        if (!ctrl || !onItem)
            return false;
        CheckLinePrice(row);
        return true;
    case Qt::Key_F2:
        // The key is claimed whatever the modifiers. The row goes to PickFromStockBalance
        // unchecked because that method tests the row and its item itself.
        if (shift) {
            if (onItem)
                EditLineDetails(row);
        } else if (ctrl) {
            PickFromStockBalance(m_grid->GetSelectCol(), row);
        }
        return true;
    case Qt::Key_F3:
        if (shift)
            runFunction(-1);
        return true;
    case Qt::Key_F5:
        // Without a document number there is nothing to open, cancel or confirm, so the key is
        // swallowed. Otherwise Ctrl cancels, Shift confirms and the plain key opens the details.
        if (!m_number->GetData().trimmed().isEmpty())
            OnCommand(ctrl ? CMD_CANCEL : shift ? CMD_CONFIRM : CMD_DETAILS);
        return true;
    case Qt::Key_F7: return true;
    case Qt::Key_F8:
        if (shift)
            runFunction(FnParallelUnit);
        return true;
    case Qt::Key_F12: runFunction(shift ? FnPriceInquiry : FnRoute); return true;
    default: return false;
    }
}

// --- popups ------------------------------------------------------------------------------------------------

QStringList CBILLFrmSubmitPrice::FunctionMenuTexts()
{
    // Built in the order of kMenu, which makes the index of a chosen text usable as a Function
    // value.
    QStringList out;
    for (const char* key : kMenu)
        out << ZQRes(key);
    return out;
}

// Shows the popup and passes the chosen entry to runFunction.
int CBILLFrmSubmitPrice::OnFunctionMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, FunctionMenuTexts());
    // The test is needed because a dismissed popup gives -1, and runFunction takes -1 as the sales
    // history.
    if (chosen >= 0)
        runFunction(chosen);
    return chosen;
}

// index: an entry of the function popup; -1 the sales history (Shift+F3).
void CBILLFrmSubmitPrice::runFunction(int index)
{
    // Only the parallel unit needs a line. The sales history also works without one and then gets
    // an empty item code, while the remaining entries concern the whole bill.
    const int row = m_grid->GetSelectRow();
    const bool onLine = row >= 0 && row < m_grid->GetRecordCount();
    switch (index) {
    case -1:
        ZQShowSaleHistory(this, GetDlgItemText(IDC_ARCODE).trimmed(), onLine ? m_grid->GetData(ColItem, row).trimmed() : QString(),
                          GetDlgItemText(IDC_DOCDATE));
        break;
    case FnDetails: EditHeaderDetails(); break;
    case FnRoute: ShowDocMovement(); break;
    case FnParallelUnit:
        if (onLine)
            AskLineParallelUnit(row);
        break;
    case FnPriceInquiry: ZQShowPriceInquiry(this); break;
    default: break;
    }
}

// Collects the totals in the order in which the list shows them. Amounts with a field on the form
// are read back from it, so a total typed by the user is included. The amount after discount, the
// amount before tax and the zero-rated amount come from members that CalcBillTax and RecalcTotals
// keep up to date.
QList<QPair<QString, double>> CBILLFrmSubmitPrice::OtherSums() const
{
    return {{QStringLiteral("SUMOF_ITMEAMOUNT"), fieldNumber(IDC_SUMITEM)},
            {QStringLiteral("DISCOUNTAMOUNT"), fieldNumber(IDC_DISCOUNT)},
            {QStringLiteral("SUM_COUNT_DOWN"), AfterDiscount},
            {QStringLiteral("SUM_MONEY_TAX"), BillBeforeTax},
            {QStringLiteral("SUM_TAX"), fieldNumber(IDC_TAXAMOUNT)},
            {QStringLiteral("TOTAL_SUMTAX"), fieldNumber(IDC_TOTALTAX)},
            {QStringLiteral("SUM_MONEY_EX_TAX"), fieldNumber(IDC_EXEMPT)},
            {QStringLiteral("AMOUNT_VATZERO"), ZeroTaxAmount},
            {QStringLiteral("TOTALS"), fieldNumber(IDC_EXEMPT) + fieldNumber(IDC_TOTALTAX)},
            {QStringLiteral("SUM_OF_WTAX"), SumOfWTax},
            {QStringLiteral("NET_AMOUNT"), fieldNumber(IDC_NET)}};
}

// The choice follows the order of the two texts: 0 opens the document route, 1 lists the totals at
// the same point. Anything else only returns.
int CBILLFrmSubmitPrice::OnTotalsMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (chosen == 0) {
        ShowDocMovement();
    } else if (chosen == 1) {
        QList<QPair<QString, QString>> lines;
        // The key of each pair is a text key and is translated here; the amount gets the program's
        // number of amount decimals.
        for (const auto& [key, value] : OtherSums())
            lines << qMakePair(ZQRes(key), MoneyType(value, ZQApp().AmountPoint));
        ZQPopupTotals(this, at, lines);
    }
    return chosen;
}

// --- line tools ----------------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::CheckLinePrice(int row)
{
    // While m_entering is set, onGridNotify drops every grid event, so the cells written by the
    // price check do not price the line again. The flag must be down before RecalcLine, which
    // saves and restores it. RecalcLine runs once, after all cells are in place.
    m_entering = true;
    const bool priced = ZQCheckSaleLinePrice(this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice}, GetDlgItemText(IDC_DOCDATE),
                                             GetDlgItemText(IDC_ARCODE).trimmed(), taxType());
    m_entering = false;
    if (priced)
        RecalcLine(row, ColPrice);
}

// Works like CheckLinePrice: the dialog writes its cells under the guard, then the line is
// recalculated once. An answer of None leaves the amounts untouched.
void CBILLFrmSubmitPrice::AskLineParallelUnit(int row)
{
    // The quotation asks no price of the parallel unit.
    m_entering = true;
    const ZQParallelAnswer answer =
        ZQAskSaleParallelUnit(*this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice, ColAmount, ShOppUnit, ShOppQty, -1});
    m_entering = false;
    if (answer != ZQParallelAnswer::None)
        RecalcLine(row, ColPrice);
}

// Needs a line with an item, otherwise nothing opens and 0 is returned. The column is not used.
int CBILLFrmSubmitPrice::PickFromStockBalance(int /*col*/, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return 0;
    ZQSelStockList picks;
    // A quotation asks no stock of a past day: the dialog shows the stock of today.
    const int answer = CMyDlgShowBalance::AskForLine(this, item, m_grid->GetShadowData(ShWH, row).trimmed(),
                                                     m_grid->GetShadowData(ShShelf, row).trimmed(), lineCode(ColUnit, row),
                                                     m_grid->GetData(ColQty, row), QString(), QString(), picks);
    // Only LinePicked goes on to write the picks. LineSplit is reported to the caller as 1, every
    // other answer as 0.
    if (answer != CMyDlgShowBalance::LinePicked)
        return answer == CMyDlgShowBalance::LineSplit ? 1 : 0;
    // The first stock row picked takes this line, each further one a line of its own;
    // the item lookup completes them when they are next edited.
    bool first = true;
    m_entering = true;
    for (const _SELSTOCK_ITEM& pick : std::as_const(picks)) {
        // A further pick is written to the row just past the last record, which AppendRow then
        // turns into a record. With five lines and row 2 selected, three picks go to rows 2, 5 and
        // 6.
        const int at = first ? row : m_grid->GetRecordCount();
        // The old quantity belonged to the line before the pick, so it is blanked on the reused
        // row. The added rows need no such step.
        if (first)
            m_grid->SetData(QString(), ColQty, at);
        m_grid->SetData(pick.ItemCode, ColItem, at);
        m_grid->SetData(GetItemName(pick.ItemCode), ColName, at);
        m_grid->SetShadowData(pick.WHCode, ShWH, at);
        m_grid->SetShadowData(pick.ShelfCode, ShShelf, at);
        m_grid->SetData(pick.UnitCode, ColUnit, at);
        if (!first)
            m_grid->AppendRow();
        first = false;
    }
    m_entering = false;
    m_grid->Redraw();
    return 0;
}

// --- the bill ----------------------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::OnDiscountButton()
{
    // The dialog needs a goods value to work on, so at zero it is not opened. CalcBillTax then
    // derives discount, VAT and net from the DiscountWord it left. The focus goes to the discount
    // field in either case.
    const double goods = fieldNumber(IDC_SUMITEM);
    if (goods > 0 && ZQAskBillDiscount(*this, goods, IDC_DISCOUNT, DiscountWord, AfterDiscount))
        CalcBillTax();
    GotoDlgCtrl(IDC_DISCOUNT);
}

// Lets a typed total stand and recalculates only what depends on it. Calling RecalcTotals without
// an argument instead would sum the lines again and overwrite the typed value. That does happen at
// the next change of a line.
void CBILLFrmSubmitPrice::onTotalTyped(int id)
{
    const int digits = ZQApp().AmountPoint;
    // Closes the bill from a total with VAT. With 200 exempt, 100 zero-rated and a total of 1070,
    // the net is 1370; at an exchange rate of 35 the home amount is 47950. Other must follow the
    // field, because it holds the header's kept net and home amounts.
    auto finish = [&](double total) {
        const double net = ZQRound(fieldNumber(IDC_EXEMPT) + ZeroTaxAmount + total, digits);
        setNumber(IDC_NET, net);
        Other.NetAmount = net;
        Other.HomeAmount = net * exchangeRate();
    };
    switch (id) {
    case IDC_SUMITEM: CalcBillTax(); break;
    // The typed charge replaces the sum of the lines' own charges and so moves the goods value,
    // VAT and net as well.
    case IDC_TRANSPORT: RecalcTotals(fieldNumber(IDC_TRANSPORT)); break;
    case IDC_TAXAMOUNT: {
        // The VAT typed stands; the amount before tax and the total follow it.
        const ZQSaleTypedTax t = ZQSaleTaxTyped(taxType(), BillBeforeTax, fieldNumber(IDC_TAXAMOUNT), fieldNumber(IDC_TOTALTAX), digits);
        BillBeforeTax = t.beforeTax;
        setNumber(IDC_TOTALTAX, t.total);
        finish(t.total);
        break;
    }
    // Exempt goods carry no VAT, so the total with VAT is taken over as it stands and only the net
    // changes.
    case IDC_EXEMPT: finish(fieldNumber(IDC_TOTALTAX)); break;
    default: break;
    }
}

// --- other quotations ----------------------------------------------------------------------------------------

bool CBILLFrmSubmitPrice::OnUpdateQuotations()
{
    CBILLDlgUpdateQuotation dlg(this);
    ZQUi().DoModal(&dlg);
    if (dlg.m_Updated == 0)
        return false;
    // A quotation changed under the form: the form closes rather than keep a stale one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    return true;
}

// Lists the quotations that are neither confirmed nor cancelled, with NULL in either flag counting
// as 0. The same text is sent and returned. With nothing to list the user is told, no mail goes
// out and the result is empty.
QString CBILLFrmSubmitPrice::SendApprovalNotice()
{
    CQDataSource& ds = DataSource();
    QStringList lines;
    CQRowset rs(ds);
    // GetFieldValue counts columns from 1, so 1 to 4 follow the order of this SELECT; a column
    // added in front shifts them all. The eight texts go into a single arg call, which fills all
    // places in one pass, so a customer name containing "%1" is not taken for a place marker.
    if (rs.Open(QStringLiteral("SELECT DocNo, ArCode, SaleCode, DepartCode FROM ZQQuotation WHERE COALESCE(IsConfirm, 0) = 0"
                               " AND COALESCE(IsCancel, 0) = 0 ORDER BY DocDate, DocNo")))
        for (; !rs.IsEOF(); rs.FetchRow())
            lines << QStringLiteral("%1 [%2] %3 [%4] %5 [%6] %7 [%8]")
                         .arg(ZQRes("DOCNO"), rs.GetFieldValue(1), ZQRes("ARNAME1"), GetArName(rs.GetFieldValue(2)), ZQRes("SALE_ID"),
                              OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue(3)), ZQRes("DEPART"),
                              OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue(4)));
    if (lines.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("NO_DOCMENT_APPROVE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return QString();
    }
    const QString text = lines.join(QLatin1Char('\n'));
    SendApproveMail(ds, text, ZQ_APPROVE_QUOTATION);
    return text;
}
