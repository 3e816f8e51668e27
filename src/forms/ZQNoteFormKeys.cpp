// The notes' keys, their cancel check and document movement, and the stock
// check of back-dated goods sent on a debit note.

#include "ZQNoteForm.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgLotDescription.h"
#include "ZQLotLookup.h"
#include "CLIBDlgLotOut.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgShowBalance.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQLocalDb.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QUrl>
#include <QSet>

// Goes from the cheapest test to the dearest: the state held by the form first, then the tables of
// later documents, and the stored note last. A note without a number or not yet stored is turned
// down without a text, as there is nothing to cancel.
bool ZQNoteForm::CanCancel()
{
    CQDataSource& ds = DataSource();
    const QString no = m_number->GetData().trimmed();
    if (IsNewRecord() || no.isEmpty())
        return false;
    if (IsPostGL(1))
        return refuseKey("CANNOT_CANCEL");
    // The period is judged by the date in its stored form, not as shown. Focus moves to the date
    // so that the clerk sees which field holds the note back.
    if (IsPeriodClosed(ds, storedDate(IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return false;
    }
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedConfirm == 1 || LoadedPayBillStatus == 1)
        return refuseKey("CANNOT_CANCEL");
    if (refundChequeUsed())
        return false;
    // A note a later document carries stays; a use that cannot be read counts as a use.
    for (const auto& c : m_kind.side->carriers) {
        // Each carrier pairs a table name with the text key that ShowDocMovement shows for it. The
        // table name is put into the SQL text because a name cannot be bound as a parameter; the
        // note's number and bill type are bound.
        const QString table = QLatin1String(c.first);
        if (!ds.Dialect().TableExists(ds, table))
            continue;
        // COUNT(*) gives one row even when nothing matches, so an empty rowset means that the read
        // went wrong. A count of 0 lets the loop go on to the next table; 1 or more refuses.
        // COALESCE makes a row whose IsCancel is null count as live.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvoiceNo = ? AND BillType = ? AND TransState = 0"
                                    " AND COALESCE(IsCancel, 0) = 0")
                         .arg(table),
                     {no, m_kind.billType})
            || rs.IsEOF() || rs.GetFieldValueInt(1) > 0)
            return refuseKey("CANNOT_CANCEL_USE");
    }
    // This check works from the stored key rather than from the values loaded into the form. A
    // null pointer means no objection; otherwise it points to the key of the text to show.
    if (const char* refusal = storedRefusal(ds, CurrentKey(), ZQRoadWork::Cancel))
        return refuseKey(refusal);
    return true;
}

// Builds one SELECT per carrier table and leaves the reading to the dialog. UNION ALL keeps two
// payments that are alike in every column, which a plain UNION would merge into one. The ORDER BY
// stands after the last SELECT and so sorts the joined result, not one part of it.
void ZQNoteForm::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    QStringList parts;
    // The dialog gets finished SQL text with no parameters, so the number and the description go
    // in through ZQQuote. The bill type is an int and needs an arg call of its own, since the call
    // with several arguments takes strings.
    for (const auto& c : m_kind.side->carriers)
        parts << QStringLiteral("SELECT DocDate, DocNo, %1 AS BillDesc, PayAmount AS XAmount FROM %2"
                                " WHERE InvoiceNo = %3 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0 AND BillType = %4")
                     .arg(ZQQuote(ZQRes(c.second)), QLatin1String(c.first), ZQQuote(no))
                     .arg(m_kind.billType);
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY DocDate, DocNo"));
    dlg.SetCaptionSuffix(ZQRes(m_kind.movementCaption) + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes(m_kind.movementHeader) + QLatin1Char(' ') + no);
    // The field names must match the column names and aliases of the SELECTs above: DocDate,
    // DocNo, BillDesc and XAmount. An alias renamed there has to be renamed here too. The amount
    // is the one column with format 1.
    const struct {
        const char* caption;
        const char* field;
        int width, format;
    } columns[] = {{"DOCNO_DATE", "DocDate", 100, 0}, {"DOCNO", "DocNo", 200, 0}, {"ITEM_TYPE", "BillDesc", 200, 0},
                   {"AMOUNT", "XAmount", 200, 1}};
    for (const auto& c : columns)
        dlg.AddColumn(ZQRes(c.caption), QString::fromLatin1(c.field), c.width, c.format);
    dlg.DoModal();
}

// True means that the id belongs to this form, even when the command was refused or had nothing to
// do. False is kept for ids the switch does not know.
bool ZQNoteForm::OnCommand(int id)
{
    const QString no = m_number->GetData().trimmed();
    switch (id) {
    case CMD_CANCEL:
        // CanCancel has shown its own reason when it refuses, so nothing more is said here. The
        // cancel itself goes by CurrentKey, not by the number typed in the field.
        if (!no.isEmpty() && CanCancel())
            CancelDocument(QLatin1String(m_kind.header), CurrentKey());
        return true;
    case CMD_CONFIRM:
        if (no.isEmpty() || IsNewRecord())
            return true;
        if (ZQApp().ZQOption[8] != 1)
            refuseKey("NOT_CONFIRM_NO");
        else
            ConfirmDocument(QLatin1String(m_kind.header), CurrentKey(), QStringLiteral("DocNo"));
        return true;
    case CMD_MOVEMENT: ShowDocMovement(); return true;
    case CMD_CHECK_STOCK: CheckBackDatedStockCommand(); return true;
    default: return false;
    }
}

// Holds the meaning of the keys for both the keyboard and the popup menu, which calls it with a
// key and modifiers and no event. True means that the key is used up, also where the action behind
// it was refused; on false keyPressEvent hands the key to the base class.
bool ZQNoteForm::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
    QWidget* focus = focusWidget();
    // Focus may sit in a child widget inside a control, so being an ancestor of the focused widget
    // counts as well as being that widget.
    auto focusIn = [focus, this](int id) {
        QWidget* w = GetDlgItem(id);
        return w && focus && (w == focus || w->isAncestorOf(focus));
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter jumps to the first invoice row from one field: the party code on a credit note,
        // the due date on a debit note. Elsewhere the key goes back to the base class.
        if (!focusIn(m_kind.credit ? IDC_ARCODE : IDC_DUEDATE))
            return false;
        m_invoices->Select(InvNo, 0);
        return true;
    case Qt::Key_PageUp:
        if (!ctrl) {
            m_invoices->Select(InvNo, 0);
            return true;
        }
        // The item list over the goods grid; every goods line worked out again afterwards.
        ShowItemList(m_goods, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColDiscount,
                     GetDlgItemText(IDC_ARCODE).trimmed(), GetDlgItemText(IDC_DOCDATE), TaxType(), 2, !m_kind.side->customer);
        // Rows without an item are passed over, such as the empty row kept at the end for typing.
        // The spread to the invoices runs once after the loop, when every line has its new
        // figures.
        for (int r = 0; r < m_goods->GetRecordCount(); ++r)
            if (!m_goods->GetData(ColItem, r).trimmed().isEmpty())
                fillItem(r);
        SpreadGoodsToInvoices();
        return true;
    case Qt::Key_PageDown: m_goods->Select(ColItem, 0); return true;
    case Qt::Key_Home:
        // A note whose goods do not leave stock has nothing to check, so Home keeps its usual
        // meaning in the base class.
        if (!GoodsLeave())
            return false;
        // Goods sent back to a supplier are checked when the company checks stock, and not for a price lowered.
        if (m_kind.side->customer || (ZQApp().ItemWarehouseRestriction != 0 && NoteType() != 1))
            CheckBackDatedStockCommand();
        else if (modifiers == Qt::NoModifier)
            ZQFormFields::TellHomeKeyChecksNoStock();
        return true;
    case Qt::Key_F2:
        // Ctrl+F2 on a note whose goods leave stock: the stock of the goods line's item by location.
        if (ctrl && GoodsLeave())
            ChooseStockLocations(m_goods->GetSelectRow());
        else
            EditGLEntries(0);
        return true;
    case Qt::Key_F3: {
        if (m_kind.side->customer)
            EditOutputTaxLines(ConfigKey(), TaxType());
        else
            EditInputTaxLines(ConfigKey(), TaxType());
        // The tax lines may have changed in the dialog, so the number and date in the note's own
        // fields are taken again from the first line. The two amounts are read because the call
        // returns them, and are not used here.
        QString taxNo, taxDate;
        double before = 0, tax = 0;
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        SetDlgItemText(IDC_TAXNO, taxNo);
        GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->SetDate(taxDate);
        return true;
    }
    case Qt::Key_F5:
        if (m_number->GetData().trimmed().isEmpty())
            return true;
        // A confirmed credit note is refused here, before CanCancel is asked. Below, Ctrl is
        // tested first, so Ctrl+Shift+F5 cancels and does not confirm; F5 alone opens the other
        // details.
        if (ctrl && m_kind.credit && LoadedConfirm == 1)
            refuseKey("CANNOT_CANCEL");
        else if (ctrl || shift)
            OnCommand(ctrl ? CMD_CANCEL : CMD_CONFIRM);
        else
            EditOtherDetails();
        return true;
    case Qt::Key_F6:
        // Opens the list of voucher numbers that RefreshNoteTotals writes. F6 in any other
        // combination, or with no such file on disk, does nothing but still counts as handled.
        if (shift && ctrl && QFile::exists(BatchNumberFile()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(BatchNumberFile()));
        return true;
    case Qt::Key_F7:
        if (shift && ctrl)
            RunNoteTotalsTool();
        else
            EditRefundMoney();
        return true;
    case Qt::Key_F8:
        if (shift)
            AskGoodsParallelUnit(m_goods->GetSelectRow());
        return true;
    case Qt::Key_F9:
        if (ctrl)
            EditGoodsSerials(m_goods->GetSelectRow());
        else if (shift)
            EditGoodsLot(m_goods->GetSelectRow());
        else
            PullInvoiceGoods();
        return true;
    case Qt::Key_F12:
        // A supplier's note has no price inquiry: F12 with any key held shows its movement.
        if (shift && m_kind.side->customer)
            ShowPriceInquiry();
        else
            ShowDocMovement();
        return true;
    default: return false;
    }
}

// Hands the line's two units and quantities to the dialog and writes them back when it is
// accepted; a false answer leaves the line as it was. The second unit and its quantity live in
// shadow cells, so they are carried beside the visible ones. Lines with no item, or with "." as
// the item, are passed over.
void ZQNoteForm::AskGoodsParallelUnit(int row)
{
    const CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row), opposite = m_goods->GetShadowData(ShOppUnit, row).trimmed();
    double qty = cell(ColQty, row), oppQty = MoneyValue(m_goods->GetShadowData(ShOppQty, row), app.QtyPoint), price2 = 0;
    if (!AskParallelUnit(item, unit, opposite, qty, oppQty, price2, 0))
        return;
    // The flag is put back to its former value, not to false, so that a call made in the middle of
    // another fill does not end that fill early.
    const bool was = m_filling;
    m_filling = true;
    m_goods->SetData(unit, ColUnit, row);
    m_goods->SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, row);
    m_goods->SetShadowData(XMoneyFormat(oppQty, QStringLiteral("-"), QString(), app.QtyPoint), ShOppQty, row);
    m_goods->SetShadowData(opposite, ShOppUnit, row);
    m_filling = was;
    // Has to follow the writes, as the amount is worked out from the line's new quantity. The
    // invoices come last because they take their share from the amounts of the goods.
    CalcLineAmount(row);
    SpreadGoodsToInvoices();
}

// Copies the goods of the selected invoice into the goods grid and returns the number of lines
// added. The result is 0 when no usable invoice is selected, when the read fails and when there is
// nothing new to pull.
int ZQNoteForm::PullInvoiceGoods()
{
    const int sel = m_invoices->GetSelectRow();
    if (sel < 0 || sel >= m_invoices->GetRecordCount())
        return 0;
    const QString no = m_invoices->GetData(InvNo, sel).trimmed();
    // Only invoices have goods: a purchase or sale (bill kind 0) or a debt set-up of goods received (3).
    const int billType = m_invoices->GetShadowData(IvBillType, sel).toInt();
    if (no.isEmpty() || no == QLatin1String(".") || (billType != 0 && billType != 3))
        return 0;
    // The items this invoice already gave the note are not pulled again.
    QSet<QString> taken;
    // The set is filled once and not added to while pulling, so it blocks items the note had
    // before, not repeats within the invoice. With invoice lines A, A, B, a note that already has
    // A from this invoice gets B alone, and a note with none of them gets all three.
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (m_goods->GetShadowData(ShRefDocNo, r).trimmed() == no)
            taken.insert(m_goods->GetData(ColItem, r).trimmed());
    const ZQNoteSide& side = *m_kind.side;
    CQRowset rs(DataSource());
    // The join to the header ties the invoice to the party on the note: a number that belongs to
    // another party gives no rows. Cancelled invoices drop out the same way.
    if (!rs.Open(QStringLiteral("SELECT s.ItemCode, s.LineNumber FROM %1 s JOIN %2 h ON h.DocNo = s.DocNo"
                                " WHERE s.DocNo = ? AND h.%3 = ?%4 AND s.TransState = 0"
                                " AND COALESCE(h.IsCancel, 0) = 0 ORDER BY s.LineNumber")
                     .arg(QLatin1String(side.InvoiceLineSource()), QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn),
                          // goods sent back only while some are left to send back
                          m_kind.credit ? QStringLiteral(" AND s.CNQty > 0") : QString()),
                 {no, GetDlgItemText(IDC_ARCODE).trimmed()}))
        return 0;
    int added = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(1).trimmed();
        if (item.isEmpty() || taken.contains(item))
            continue;
        // The grid's last row is an empty one to type into, or the next row to add.
        int row = m_goods->GetRecordCount();
        // With 3 rows of which the last is empty, row becomes 2 and that row is filled. With 3
        // filled rows, row stays 3, which is one past the end; the cells are written there first
        // and AppendRow then adds the row.
        if (row > 0 && m_goods->GetData(ColItem, row - 1).trimmed().isEmpty())
            --row;
        const bool was = m_filling;
        m_filling = true;
        m_goods->SetData(item, ColItem, row);
        m_goods->SetData(no, ColInvoice, row);
        if (row >= m_goods->GetRecordCount())
            m_goods->AppendRow();
        m_filling = was;
        // Runs after the flag is back to its former value. The line number goes along because the
        // item code alone does not tell two invoice lines of the same item apart.
        fillItem(row, rs.GetFieldValueInt(2));
        ++added;
    }
    m_goods->Redraw();
    m_goods->Select(ColItem, 0);
    SpreadGoodsToInvoices();
    return added;
}

// Works only in serial mode and on a line with an item. It puts together the key the serial dialog
// needs and ties the numbers to this line through serialLineKey.
void ZQNoteForm::EditGoodsSerials(int row)
{
    CQDataSource& ds = DataSource();
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return;
    // Serial numbers count whole pieces, so the fraction is cut off: 2.9 gives 2, and 0.5 gives 0,
    // which a credit note refuses below.
    const int qty = int(cell(ColQty, row));
    // The dialog reads the key as the item, then for goods going out the shelf and the warehouse they
    // leave, then the invoice the numbers go back against; new numbers take the bare item.
    const QString source = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    // For item A1 on shelf S1 in warehouse W1, goods going out give "A1,S1,W1". A credit note
    // whose goods come back from invoice IV1 gives "A1,IV1". The parts are told apart by their
    // order, so a new one cannot be put in between.
    QStringList itemKey{item};
    if (GoodsLeave())
        itemKey << ZQFormFields::LineCode(*m_goods, ColShelf, row) << ZQFormFields::LineCode(*m_goods, ColWH, row);
    if (m_kind.credit && !source.isEmpty())
        itemKey << source;
    // StockType 2 is the one that goes on to the dialog. A credit note also needs at least one
    // whole piece and a note type other than 1; each of these refusals shows the same text.
    if (ItemInt(ds, item, "StockType") != 2 || (m_kind.credit && (qty <= 0 || NoteType() == 1))) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    EditSerialNumbers(m_kind.serialKind, qty, itemKey.join(QLatin1Char(',')), serialLineKey(row), m_number->GetData().trimmed());
}

// Sends the line to one of two dialogs: goods coming back get the lot they go into, goods going
// out get the lots they are taken from. Both keep the answer in the line's ShLotScript shadow
// cell. Items with a CostType other than 1 go to neither, and a text says so when the goods come
// back.
void ZQNoteForm::EditGoodsLot(int row)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (!app.IsLotMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return;
    if (ItemInt(ds, item, "CostType") != 1) {
        if (!GoodsLeave())
            refuseKey("CANNOT_SET_LOT");
        return;
    }
    if (!MovesGoods()) {
        refuseKey("NOTE_LINE_NO_LOT");
        return;
    }
    if (!GoodsLeave()) {
        // Goods coming back: the lot they come back into.
        CLIBDlgLotDescription dlg(this);
        dlg.m_ItemCode = item;
        dlg.m_LotText = m_goods->GetShadowData(ShLotScript, row);
        // The source lots are looked up by the invoice number and line that the goods line refers
        // to, so both shadow cells must be set for the lookup to have something to go by.
        if (m_kind.credit) // the lots the invoice line took: the goods go back into them
            dlg.m_SourceLots = ZQLotsTakenBy(item, m_goods->GetShadowData(ShRefDocNo, row), m_goods->GetShadowData(ShRefLine, row).toInt(), 4);
        // Leaving the dialog in any way but OK keeps the lot text the line had.
        if (dlg.DoModal() == IDOK)
            m_goods->SetShadowData(dlg.m_LotText, ShLotScript, row);
        return;
    }
    // Goods going out: the lots they are taken from; going back to a
    // supplier, lots bought from it.
    ChooseLineLotsOut(m_goods, row, ShLotScript, ShOldWH, ShOldShelf, item, ZQFormFields::LineCode(*m_goods, ColWH, row),
                      ZQFormFields::LineCode(*m_goods, ColShelf, row), ZQFormFields::LineCode(*m_goods, ColUnit, row),
                      cell(ColQty, row), m_number->GetData().trimmed(), GetDlgItemText(IDC_DOCDATE),
                      goodsSupplier());
}

// Lets the clerk choose where a line's goods are taken from. The result is 1 when the dialog
// answers that the line was split, and 0 in all other cases, also after picks were written into
// the grid here.
int ZQNoteForm::ChooseStockLocations(int row)
{
    if (row < 0 || row >= m_goods->GetRecordCount())
        return 0;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return 0;
    ZQSelStockList picks;
    const int answer = CMyDlgShowBalance::AskForLine(
        this, item, ZQFormFields::LineCode(*m_goods, ColWH, row), ZQFormFields::LineCode(*m_goods, ColShelf, row),
        ZQFormFields::LineCode(*m_goods, ColUnit, row), m_goods->GetData(ColQty, row), GetDlgItemText(IDC_DOCDATE), StockRequestKey(), picks);
    if (answer != CMyDlgShowBalance::LinePicked)
        return answer == CMyDlgShowBalance::LineSplit ? 1 : 0;
    // The first location chosen takes this line, each further one a line of its own; their quantities are keyed.
    bool first = true;
    const bool was = m_filling;
    m_filling = true;
    for (const _SELSTOCK_ITEM& pick : std::as_const(picks)) {
        // The first pick overwrites the line asked about and the others go to the end. In a grid
        // of 5 rows, three picks for row 2 land in rows 2, 5 and 6, because the count is read
        // again for each pick.
        const int at = first ? row : m_goods->GetRecordCount();
        if (first)
            m_goods->SetData(QString(), ColUnit, at);
        m_goods->SetData(pick.ItemCode, ColItem, at);
        m_goods->SetData(GetItemName(pick.ItemCode), ColName, at);
        m_goods->SetData(pick.WHCode, ColWH, at);
        m_goods->SetData(pick.ShelfCode, ColShelf, at);
        m_goods->SetData(pick.UnitCode, ColUnit, at);
        if (at >= m_goods->GetRecordCount())
            m_goods->AppendRow();
        first = false;
    }
    m_filling = was;
    m_goods->Redraw();
    return 0;
}

namespace {
// The popup's entries: the text key and the key it stands for.
struct MenuEntry {
    const char* text;
    int key;
    Qt::KeyboardModifiers modifiers;
};
// menuOrder refers to these entries by position, so a new one belongs at the end; put in the
// middle, it would shift the meaning of every list there. Entries 1 and 9 are the same plain F3
// under two texts, one for each side.
const MenuEntry kMenu[] = {
    {"F2GL", Qt::Key_F2, Qt::NoModifier},           {"F3BILLTAX", Qt::Key_F3, Qt::NoModifier},
    {"F5_EDESCRIPTION", Qt::Key_F5, Qt::NoModifier}, {"F9_PULLITEM", Qt::Key_F9, Qt::NoModifier},
    {"F12_CHECK_DOCUMENT", Qt::Key_F12, Qt::NoModifier}, {"F8_OPPOSITEUNIT", Qt::Key_F8, Qt::ShiftModifier},
    {"SHIFT_F9", Qt::Key_F9, Qt::ShiftModifier},     {"CTRL_F9", Qt::Key_F9, Qt::ControlModifier},
    {"BILL_SHIFT_F12", Qt::Key_F12, Qt::ShiftModifier}, {"F3POTAX", Qt::Key_F3, Qt::NoModifier},
};
// The customer's debit note lists the price inquiry before the serial numbers; a
// supplier's notes name their input tax and have no price inquiry, and the
// return note no second unit.
QList<int> menuOrder(const ZQNoteKind& kind)
{
    // The numbers are positions in kMenu. Entry 9 stands in for entry 1 here, and entry 8, the
    // price inquiry, is left out; the credit note drops entry 5 as well.
    if (!kind.side->customer)
        return kind.credit ? QList<int>{0, 9, 2, 3, 4, 6, 7} : QList<int>{0, 9, 2, 3, 4, 5, 6, 7};
    return kind.credit ? QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} : QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 7};
}
} // namespace

// Takes its order from the same list as RunFunctionMenuEntry, so that a position in these texts
// can be passed there as it is.
QStringList ZQNoteForm::FunctionMenuTexts() const
{
    QStringList out;
    for (int i : menuOrder(m_kind))
        out << ZQRes(kMenu[i].text);
    return out;
}

// The index is a position in the menu as shown, not in kMenu. On a supplier's credit note index 5
// leads to entry 6, which is Shift+F9. An index outside the menu is ignored.
void ZQNoteForm::RunFunctionMenuEntry(int index)
{
    const QList<int> order = menuOrder(m_kind);
    if (index >= 0 && index < order.size())
        HandleKey(kMenu[order[index]].key, kMenu[order[index]].modifiers);
}

// Opens the popup up and to the left of the given point, higher for a longer menu: nine entries
// move it 150 to the left and 17 * 10 = 170 up. Returns the chosen position, or -1 when the popup
// was left without a choice.
int ZQNoteForm::OnFunctionMenu(const QPoint& at)
{
    const QStringList entries = FunctionMenuTexts();
    CBComboPopup popup(at - QPoint(150, 17 * (int(entries.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    const int chosen = popup.GetSelIndex();
    RunFunctionMenuEntry(chosen);
    return chosen;
}

void ZQNoteForm::contextMenuEvent(QContextMenuEvent* e) { OnFunctionMenu(e->globalPos()); }

// Must name the same ids as RunViewCommand. An id added to one of them alone would be announced
// and not run here, or run here and not announced.
bool ZQNoteForm::HandlesViewCommand(quint32 id) const
{
    return id == kFunctionMenuCommand || id == CMD_MOVEMENT || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool ZQNoteForm::RunViewCommand(quint32 id)
{
    if (id == kFunctionMenuCommand) {
        // A view command brings no position of its own, so the menu opens at the mouse pointer;
        // contextMenuEvent passes the position of its event instead.
        OnFunctionMenu(QCursor::pos());
        return true;
    }
    return id == CMD_MOVEMENT ? OnCommand(int(id)) : CMyEspeciallyFormView::RunViewCommand(id);
}

void ZQNoteForm::keyPressEvent(QKeyEvent* e)
{
    if (HandleKey(e->key(), e->modifiers()))
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- stock of back-dated goods sent --------------------------------------------------------------------

QString ZQNoteForm::StockRequestKey() const
{
    // Takes the title up to its first "$", so "A$B" gives "A", and joins it with the note's
    // number. The stock request, its results and the checks in this form find each other by this
    // key, so they have to build it the same way; a changed number means a new key.
    return ZQStockRequestKey(QString::fromUtf8(m_kind.title).section(QLatin1Char('$'), 0, 0), m_number->GetData().trimmed());
}

namespace {
// A date before today, and goods on the note: the stock of that day is asked.
bool backDated(const ZQNoteForm& f, const QString& shown)
{
    // An empty grid answers no before the date is looked at. The date is compared as display text,
    // so the company's year setting has to go along for the year to be read correctly. Today comes
    // from the stock clock.
    const CZQSWinApp& app = ZQApp();
    return f.Grid()->GetRecordCount() > 0 && ZQIsPastDisplayDate(shown, ZQDefaultStockClock().Today(), app.IsChristianYear != 0);
}
} // namespace

// Runs when the clerk leaves the date field. It first points out a differing tax date without
// changing it, then, for a back-dated note whose goods leave stock, makes sure that the stock of
// that day has been asked.
void ZQNoteForm::OnDocDateKillFocus()
{
    CQDataSource& ds = DataSource();
    const QString shown = GetDlgItemText(IDC_DOCDATE);
    // The note's date does not move its tax date, which decides the month of
    // the VAT register its tax goes into: where the two differ, say so.
    const QDate date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate(), taxDate = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->GetDate();
    if (date.isValid() && taxDate.isValid() && date != taxDate)
        SetStatusBarText(ZQRes(QStringLiteral("NOTE_TAXDATE_STAYS")).arg(GetDlgItemText(IDC_TAXDATE).trimmed()));
    if (!GoodsLeave() || NoteType() == 1 || ZQSide::ConfigOption(ds, "IsNoStockReword", 0) == 1 || !backDated(*this, shown))
        return;
    // The request of this very day stands; another day's is replaced. The key is compared whole.
    const QString key = StockRequestKey();
    CQRowset rs(ds);
    // With a request already stored for this date, leaving the field again shows no message and
    // starts no second check. If the read fails, the code goes on and asks anew.
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM FunctionStock WHERE SessionId = ? AND FinalDate = ?"),
                {key, storedDate(IDC_DOCDATE)})
        && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
        return;
    rs.Close();
    // Results are deleted before their request, so that a stop between the two leaves no results
    // without the request they belong to.
    ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ?"), {key});
    ds.Execute(QStringLiteral("DELETE FROM FunctionStock WHERE SessionId = ?"), {key});
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_BACKDATE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckBackDatedStock();
}

// The check asked for by hand. Unlike leaving the date field, it drops a stored request even when
// that is for the same day, so the stock is worked out afresh. Nothing happens when the goods
// stay, the option turns the check off or the date is not in the past.
void ZQNoteForm::CheckBackDatedStockCommand()
{
    CQDataSource& ds = DataSource();
    if (!GoodsLeave() || ZQSide::ConfigOption(ds, "IsNoStockReword", 0) == 1 || !backDated(*this, GetDlgItemText(IDC_DOCDATE)))
        return;
    const QString key = StockRequestKey();
    ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ?"), {key});
    ds.Execute(QStringLiteral("DELETE FROM FunctionStock WHERE SessionId = ?"), {key});
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_TURNBACK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckBackDatedStock();
}

// Gathers the lines that send goods out and shows the shortages found on the note's date in one
// message. It only informs: nothing is returned and the grid is not changed. Stopping a save is
// the task of stockCoversGoods.
void ZQNoteForm::CheckBackDatedStock()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Goods are grouped, and their stock read, per shelf when the company holds stock per shelf.
    const ZQDocSettings settings = ZQAppDocSettings();
    auto line = [this](int col, int r) { return ZQFormFields::LineCode(*m_goods, col, r); };
    // The lines that send stock out: items kept in stock.
    QList<ZQStockOutLine> lines;
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed();
        // With ItemWarehouseRestriction at 0, a line is left out unless its ShStockProcess cell is
        // 1. With any other setting the cell is not looked at.
        if (item.isEmpty() || item == QLatin1String(".")
            || (app.ItemWarehouseRestriction == 0 && m_goods->GetShadowData(ShStockProcess, r).toInt() != 1))
            continue;
        const int type = ItemInt(ds, item, "StockType");
        // The code is looked up in the item table so that text typed as an item without being one
        // is left out. Stock types 1 and 7 are left out as well.
        if (OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("Code"), item).isEmpty() || type == 1
            || type == 7)
            continue;
        const QString unitCode = line(ColUnit, r);
        // The conversion works on this copy, so the unit name shown with a shortage comes from the
        // line's own code. Quantities go in as base units, which lets lines in different units be
        // added up.
        QString unit = unitCode;
        lines.append({item, line(ColWH, r), line(ColShelf, r), GetUnitName(ds, unitCode),
                      ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), app.QtyPoint)});
    }
    const QStringList shortages = ZQBackDatedShortages(ds, lines, StockRequestKey(), GetDlgItemText(IDC_DOCDATE), settings);
    if (!shortages.isEmpty())
        ZQUi().MessageBox(this, shortages.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// Compares what the note takes with the balance on its date, once for each item and warehouse, and
// stops at the first pair that falls short. False means that the save must not go on, either for
// want of stock or because the stock request timed out.
bool ZQNoteForm::stockCoversGoods()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = ZQAppDocSettings();
    const QString shown = GetDlgItemText(IDC_DOCDATE), key = StockRequestKey();
    auto line = [this](int col, int r) { return ZQFormFields::LineCode(*m_goods, col, r); };
    QSet<QString> compared, askedItems;
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed(), wh = line(ColWH, r), shelf = line(ColShelf, r);
        if (item.isEmpty() || item == QLatin1String(".") || ItemInt(ds, item, "StockType") == 1
            || compared.contains(item + QLatin1Char('\t') + wh))
            continue;
        // The tab keeps the two codes apart: without it, item A at BC and item AB at C would give
        // the same key, and the second would go unchecked.
        compared.insert(item + QLatin1Char('\t') + wh);
        // This line and every later one of the item at the warehouse, less what their invoices already sent.
        // Goods a supplier's note sends back leave stock whatever the invoice line holds.
        const bool invoicedCounts = m_kind.side->customer;
        double needed = 0, invoiced = 0;
        // Starting at r loses nothing: an earlier line of the same item and warehouse would have
        // put the pair into compared, and this row would have been skipped.
        for (int k = r; k < m_goods->GetRecordCount(); ++k) {
            if (m_goods->GetData(ColItem, k).trimmed() != item || line(ColWH, k) != wh)
                continue;
            QString unit = line(ColUnit, k);
            needed += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, k), app.QtyPoint);
            QString oldUnit = m_goods->GetShadowData(ShOldUnit, k).trimmed();
            if (oldUnit.isEmpty())
                oldUnit = unit;
            if (invoicedCounts)
                invoiced += ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_goods->GetShadowData(ShBillQty, k), app.QtyPoint),
                                                 app.QtyPoint);
        }
        // The stock of the note's date is asked first, each item once; a request not answered stops the save.
        if (!askedItems.contains(item)) {
            // An item that stands at two warehouses is compared twice but asked once, since the
            // request goes by item and the warehouse comes in only when the balance is read. The
            // item is marked before the request runs.
            askedItems.insert(item);
            if (RequestStockBalanceCalc(ds, key, shown, item, settings) == ZQStockRequestResult::TimedOut)
                return false;
        }
        // The balance is read after the request, under the same key. On a supplier's note the
        // goods its stored version took are added back: with 5 sent and 2 left, saving the 5 again
        // is compared with 7, not refused for having 2.
        double balance = GetItemStockQty(ds, item, wh, shelf, key, shown, settings);
        if (!invoicedCounts)
            balance += storedGoodsOut(item, wh, storedDate(IDC_DOCDATE));
        // With 10 needed and 6 already sent by the invoices, 4 must come from stock: a balance of
        // 4 passes and 3 refuses. On a supplier's note invoiced stays 0, so the full 10 is
        // compared. When nothing more is needed, even a negative balance lets the line pass.
        const double more = needed - invoiced;
        if (more > 0 && balance < more) {
            // The cursor goes to the first line of the pair that falls short, while the quantity
            // in the text is the sum over all its lines.
            m_goods->Select(ColItem, r);
            return ZQFormFields::Refuse(this, *this,
                                        QStringLiteral("%1 %2 [%3] = %4  \n%5 = %6 %7")
                                            .arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"), item, QString::number(more, 'f', 2), ZQRes("BALANCE"),
                                                 QString::number(balance, 'f', 2), ZQRes("STOCK_NOT_ENOUGHLIST")));
        }
    }
    return true;
}

// --- totals refresh tool -----------------------------------------------------------------------------------

QString ZQNoteForm::BatchNumberFile() const
{
    // The header table's name is part of the file name, so kinds of note with different header
    // tables keep separate lists in the data folder.
    return QDir(ZQDataFolder()).filePath(QLatin1String(m_kind.header) + QStringLiteral("_BatchNo.txt"));
}

// Wraps RefreshNoteTotals with the right to edit, a question and a message on the outcome. Returns
// the number of notes put right, which can be 0, or -1 when the right is lacking, the clerk
// declines or the refresh fails.
int ZQNoteForm::RunNoteTotalsTool()
{
    // The tool rewrites stored notes of the kind: only for a clerk who may change them, once asked.
    if (!ZQApp().IsMenuEnable(m_kind.command, QStringLiteral("IsEdit"))) {
        refuseKey("NOT_HAVE_RIGHT");
        return -1;
    }
    if (ZQUi().MessageBox(this, ZQRes("NOTE_TOTALS_ASK"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    const int repaired = RefreshNoteTotals();
    if (repaired < 0) {
        ZQUi().MessageBox(this, ZQRes("NOTE_TOTALS_FAILED"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    // A run that found nothing to put right leaves no entry in the log book.
    if (repaired > 0)
        AddUserLogBook(ZQRes("NOTE_TOTALS_LOG"), 0, LOGBOOK_EDIT, m_kind.idd, XDateToStore(ZQDlgOptions().WorkDate), QString(), repaired);
    ZQUi().MessageBox(this, ZQRes("NOTE_TOTALS_DONE").arg(repaired), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return repaired;
}

// Finds notes whose net amount is not above zero although an invoice line has a difference, and
// works their totals out again from that difference. The reading comes first; all changes then go
// through one unit of work. Returns the number of notes, 0 when none needs it, or -1 when the
// first read or any change fails.
int ZQNoteForm::RefreshNoteTotals()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    const QString header = QLatin1String(m_kind.header), invoices = QLatin1String(m_kind.invoices),
                  noteColumn = QLatin1String(m_kind.noteColumn);
    // Shared by the search for notes and the search for their vouchers. Both must run before the
    // totals are written: a note with a positive net amount no longer meets this condition, so its
    // vouchers would not be found afterwards.
    const QString needing = QStringLiteral("NetDebtAmount <= 0 AND DocNo IN (SELECT %1 FROM %2 WHERE DiffAmount > 0)").arg(noteColumn, invoices);
    struct Note {
        QString no, taxNo;
        double rate, diff;
    };
    QList<Note> notes;
    {
        CQRowset rs(ds);
        // Credit notes that paid money back are left out, and on the customer's side those marked
        // IsPos too. Debit notes get no further condition.
        if (!rs.Open(QStringLiteral("SELECT DocNo, TaxNo, TaxRate FROM %1 WHERE %2%3 ORDER BY DocNo")
                         .arg(header, needing,
                              !m_kind.credit               ? QString()
                                  : m_kind.side->customer ? QStringLiteral(" AND COALESCE(IsPos, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0")
                                                          : QStringLiteral(" AND COALESCE(ReturnMoney, 0) = 0")),
                     {}))
            return -1;
        for (; !rs.IsEOF(); rs.FetchRow())
            notes.append({rs.GetFieldValue(1), rs.GetFieldValue(2).trimmed(), rs.GetFieldValueDouble(3, digits), 0.0});
    }
    if (notes.isEmpty())
        return 0;
    // The vouchers of those notes, to be posted again once their totals are right.
    QStringList batches;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT BatchNo FROM ZQTrans WHERE Source = ? AND DocNo IN (SELECT DocNo FROM %1 WHERE %2)").arg(header, needing),
                    QVariantList{m_kind.glGroup}))
            for (; !rs.IsEOF(); rs.FetchRow())
                batches << rs.GetFieldValue(1);
    }
    // The list replaces that of an earlier run. When there are no vouchers the older file stays as
    // it is, and when the file cannot be opened the clerk is told and the totals are still worked
    // out.
    if (!batches.isEmpty()) {
        QFile f(BatchNumberFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_CREATE_FILE")), ZQUiCaption(), MB_OK);
        else
            f.write(batches.join(QStringLiteral("\r\n")).toUtf8());
    }
    // The difference of the first invoice line of each note (of all of them on a supplier's).
    for (Note& n : notes) {
        CQRowset rs(ds);
        // A supplier's note counts all its invoice lines.
        const QString amount = m_kind.side->customer ? QStringLiteral("SELECT DiffAmount FROM %1 WHERE %2 = ? ORDER BY RowOrder")
                                                     : QStringLiteral("SELECT COALESCE(SUM(DiffAmount), 0) FROM %1 WHERE %2 = ?");
        if (rs.Open(amount.arg(invoices, noteColumn), {n.no}) && !rs.IsEOF())
            n.diff = rs.GetFieldValueDouble(1, digits);
    }
    // All notes are changed together or not at all, so a failure at the last one also takes back
    // those before it.
    CQUnitOfWork unit(ds);
    CZQProcess process(&ds);
    process.SetAmountDecimals(digits);
    bool ok = unit.IsOpen();
    for (const Note& n : std::as_const(notes)) {
        if (!ok)
            break;
        QStringList bills;
        // The bills are collected before the note is touched and are counted again at the end. On
        // a debit note the list stays empty.
        if (m_kind.credit)
            bills = NoteBills(ds, n.no);
        // The difference includes the tax. At a rate of 7, a difference of 107 gives 107 * 100 /
        // 107 = 100 before tax and 7 tax. Tax is the remainder, not rounded by itself, so the two
        // add up to the difference: 100 gives 93.46 and 6.54. A credit note without a tax number
        // has no tax part.
        const double before = m_kind.credit && n.taxNo.isEmpty() ? n.diff : ZQRound(n.diff * 100 / (n.rate + 100), digits);
        const double tax = ZQRound(n.diff - before, digits);
        // The note's effect on the customer follows its new net amount.
        ok = process.ProcessDocument(header, n.no, -1) == kZQProcessOk;
        // Without a tax number SumOfTaxAmount is not written and keeps its stored value. In both
        // branches the update has to touch exactly one row; any other count fails the whole run.
        if (ok && m_kind.credit && n.taxNo.isEmpty())
            ok = ds.Execute(QStringLiteral("UPDATE %1 SET NetDebtAmount = ?, SumOfBeforeTax = ?, SumOfTotalTax = ? WHERE DocNo = ?").arg(header),
                            {n.diff, before, n.diff, n.no})
                == 1;
        else if (ok)
            ok = ds.Execute(QStringLiteral("UPDATE %1 SET NetDebtAmount = ?, SumOfBeforeTax = ?, SumOfTaxAmount = ?, SumOfTotalTax = ? WHERE DocNo = ?")
                                .arg(header),
                            {n.diff, before, tax, n.diff, n.no})
                == 1;
        // Each step runs only if those before it succeeded, and the recounts come last because
        // they need the note's new totals in place.
        ok = ok && process.ProcessDocument(header, n.no, 1) == kZQProcessOk
            && m_kind.side->recountOwn(ds, m_kind.billType, n.no, digits) && m_kind.side->recountBills(ds, bills, digits);
    }
    if (!ok) {
        unit.Rollback();
        return -1;
    }
    return unit.Commit() ? int(notes.size()) : -1;
}

// Returns, in base units, the goods the stored note holds for one item and warehouse, so that
// stockCoversGoods can add them back to the balance. A new note gives 0, and so does a failed
// read; the balance is then taken without the addition, which makes the check stricter, not
// looser.
double ZQNoteForm::storedGoodsOut(const QString& item, const QString& wh, const QString& date)
{
    // The stored version of the note already took its goods out of the stock of its date and later.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return 0;
    CQDataSource& ds = DataSource();
    const int qtyPoint = ZQApp().QtyPoint;
    CQRowset rs(ds);
    // The date given is the one now on the form. For a note stored on the 10th and moved to the
    // 5th nothing is added back, since the stock of the 5th does not yet miss those goods; moved
    // to the 12th, they are added.
    if (!rs.Open(QStringLiteral("SELECT UnitCode, DiscQty FROM %1 WHERE DocNo = ? AND ItemCode = ? AND WHCode = ? AND TransState = 0"
                                " AND COALESCE(IsCancel, 0) = 0 AND DocDate <= ?")
                     .arg(QLatin1String(m_kind.lines)),
                 {CurrentKey(), item, wh, date}))
        return 0;
    double out = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QString unit = rs.GetFieldValue(1).trimmed();
        // Each line is converted on its own before adding, because lines of the same item may be
        // in different units.
        out += ConvertToBaseUnitQty(ds, item, unit, rs.GetFieldValueDouble(2), qtyPoint);
    }
    return out;
}
