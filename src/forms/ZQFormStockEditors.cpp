// The entry form's editors of serial numbers and lots: the serial dialog of a
// goods line with the line's records rebuilt from its grids, the per-line serial
// checks and printing, the lot records of a line, and the default warehouse and
// shelf of a document group or asked from the user.

#include "CBInputListWnd.h"
#include "CLIBDlgAutoWHShelf.h"
#include "CLIBDlgLotOut.h"
#include "CLIBDlgSerialNumber.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQEntryFormView.h"
#include "ZQItemLookups.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QSet>

namespace {
// The item code the records of a goods line carry, from the item key the form
// handed to the dialog ("item" or "item,a,b,c").
QString lineItemCode(int kind, const QString& itemKey)
{
    // Kind 5 cuts the key only when something stands before the comma: "A1,W1" gives "A1", while
    // ",W1" stays whole.
    if (kind == 5) {
        const int comma = itemKey.indexOf(QLatin1Char(','));
        return comma > 0 ? itemKey.left(comma) : itemKey;
    }
    // These kinds take the part before the first comma even when it is empty, so ",W1" gives an
    // empty code here.
    if (kind == 4 || (kind >= 6 && kind <= 10))
        return itemKey.split(QLatin1Char(',')).value(0);
    return itemKey;
}

// Receipts type units new: a control number given on two goods lines of the
// same item is reported and the later line's serials are dropped.
void dropRepeatedSerials(CMyEspeciallyFormView& form)
{
    // The loops walk a copy, so their indexes hold whatever RemoveLineSerials does to the form's
    // list. Records of a dropped line remain in the copy, which is why the set has to be asked as
    // well.
    const ZQSerialList snapshot = form.SerialList;
    QSet<int> dropped;
    for (int i = 0; i < snapshot.size(); ++i) {
        const _SERIAL_NUMBER_LIST& later = snapshot.at(i);
        if (later.IsSerialText != 0 || later.IsRemoved != 0 || later.CtrlNo.isEmpty() ||
            dropped.contains(later.ItemLineNumber))
            continue;
        for (int j = 0; j < i; ++j) {
            const _SERIAL_NUMBER_LIST& earlier = snapshot.at(j);
            // Only a clash between two different lines counts; a number repeated within one line
            // passes here. "Earlier" means earlier in the list, not a lower line number:
            // EditSerialNumbers appends the edited line's new records at the end, so in a clash
            // with another line the line just edited loses its serials.
            if (earlier.IsSerialText != 0 || earlier.IsRemoved != 0 || dropped.contains(earlier.ItemLineNumber) ||
                earlier.ItemLineNumber == later.ItemLineNumber || earlier.ItemCode != later.ItemCode ||
                earlier.CtrlNo != later.CtrlNo)
                continue;
            // The translated text serves as a printf pattern, so each translation must take a
            // string, an integer, a string and an integer in this order. Line numbers count from 0
            // and are shown from 1.
            const QString text = QString::asprintf(ZQRes(QStringLiteral("SERIAL_REPEATED_LINES")).toUtf8().constData(),
                                                   earlier.ItemCode.toUtf8().constData(), earlier.ItemLineNumber + 1,
                                                   later.ItemCode.toUtf8().constData(), later.ItemLineNumber + 1);
            AfxMessageBox(text, MB_OK | MB_ICONWARNING);
            form.RemoveLineSerials(later.ItemLineNumber);
            // Once a line is in the set, its other records are passed over, so the user gets one
            // message for the line however many numbers clash.
            dropped.insert(later.ItemLineNumber);
            break;
        }
    }
}

// The context the serial services need outside a form: the company database
// and its serial option.
ZQSideContext companyContext()
{
    CZQSWinApp& app = ZQApp();
    ZQSideContext ctx;
    ctx.ds = &app.CompanyDataSource();
    ctx.AmountDecimals = app.AmountPoint;
    ctx.QtyDecimals = app.QtyPoint;
    ctx.SerialOption = app.IsSerialMode != 0;
    return ctx;
}
} // namespace

// Returns 1 after OK and 0 otherwise; the records are rebuilt only after OK. The line's current
// records go first, then the text grid and the serial grid are each turned into new records at the
// end of SerialList.
int CMyEspeciallyFormView::EditSerialNumbers(int kind, int quantity, const QString& itemKey, int lineNumber,
                                             const QString& referenceText)
{
    RefreshSideContext();
    CLIBDlgSerialNumber dlg(&SerialList, nullptr);
    dlg.m_ItemCode = itemKey;
    dlg.m_SerialQty = quantity;
    dlg.m_SaveFrom = kind;
    dlg.m_ItemLineNumber = lineNumber;
    dlg.m_DocNo = referenceText;
    if (dlg.DoModal() != IDOK)
        return 0;

    // The line's records give way to what the grids hold now; units the user
    // emptied stay for the save, which takes them off the register.
    const QString dialogItem = dlg.m_ItemCode;
    // This has to run before the loops below append, because new records with the same item and
    // line would match the condition too.
    SerialList.removeIf([&](const _SERIAL_NUMBER_LIST& r) {
        return r.IsRemoved == 0 && r.ItemCode == dialogItem && r.ItemLineNumber == lineNumber;
    });
    const QString itemCode = lineItemCode(kind, itemKey);

    CBInputListWnd* text = dlg.m_PrintGrid;
    for (int row = 0; row < text->GetRecordCount(); ++row) {
        const QString line = text->GetData(0, row);
        if (line.trimmed().isEmpty())
            continue;
        _SERIAL_NUMBER_LIST r;
        r.IsSerialText = 1;
        r.ItemCode = itemCode;
        r.ItemRemark = line;
        // LineNumber is the grid row, not a running count: with rows 0 and 2 filled and row 1
        // blank, the records get 0 and 2.
        r.LineNumber = row;
        r.ItemLineNumber = lineNumber;
        SerialList.append(r);
    }

    CBInputListWnd* grid = dlg.m_SerialGrid;
    const bool typedNew = kind >= 0 && kind <= 3;
    for (int row = 0; row < grid->GetRecordCount(); ++row) {
        const QString ctrlNo = grid->GetData(0, row).trimmed();
        // Hidden: "rowOrder\toldCtrlNo", or the row order alone.
        const QString hidden = grid->GetShadowData(CLIBDlgSerialNumber::H_ROW_OLD, row);
        // "12\tSN01" gives row order 12 and old number SN01; "12" alone gives 12 and no old
        // number. Commas are removed because toInt would turn a grouped "1,234" into 0.
        QString rowOrder = hidden.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char(','));
        const QString oldCtrlNo = hidden.contains(QLatin1Char('\t')) ? hidden.section(QLatin1Char('\t'), 1).trimmed()
                                                                     : QString();
        if (hidden.isEmpty())
            rowOrder = QStringLiteral("-1");
        // A row with neither a present nor an old control number never stood for a unit. One with
        // only an old number must go on, as it reports an emptied unit.
        if (ctrlNo.isEmpty() && oldCtrlNo.isEmpty())
            continue;
        _SERIAL_NUMBER_LIST r;
        r.ItemCode = itemCode;
        r.CtrlNo = ctrlNo;
        r.RegisterNo = grid->GetData(1, row);
        r.CaseNo = grid->GetData(2, row);
        r.ItemRemark = grid->GetData(3, row);
        // Column 5 is read only for kinds 0 to 3; records of other kinds get an empty SerialNo.
        r.SerialNo = typedNew ? grid->GetData(5, row) : QString();
        r.WHCode = grid->GetShadowData(CLIBDlgSerialNumber::H_WH, row);
        r.ShelfCode = grid->GetShadowData(CLIBDlgSerialNumber::H_SHELF, row);
        r.StockStatus = grid->GetShadowData(CLIBDlgSerialNumber::H_STATUS, row).trimmed().toInt();
        r.OldCtrlNo = oldCtrlNo;
        // -1 marks a row that came without a row order.
        r.RowOrder = rowOrder.trimmed().isEmpty() ? -1 : rowOrder.trimmed().toInt();
        r.LineNumber = row;
        r.ItemLineNumber = lineNumber;
        // Old SN01 with an empty new number gives 1. Old SN01 with new SN02 gives 0, and the
        // record carries both numbers.
        r.IsRemoved = !oldCtrlNo.isEmpty() && ctrlNo.isEmpty() ? 1 : 0;
        SerialList.append(r);
    }

    // The check compares whole records across lines, so it can run only after this line's new
    // records are in SerialList.
    if (kind == 2)
        dropRepeatedSerials(*this);
    return 1;
}

void CMyEspeciallyFormView::RemoveLineSerials(int lineNumber) { Serials.RemoveLineSerials(lineNumber); }

int CMyEspeciallyFormView::HasLineSerials(const QString& itemCode, int lineNumber)
{
    return Serials.HasLineSerials(itemCode, lineNumber);
}

int CMyEspeciallyFormView::IsLineSerialCountEqual(const QString& itemCode, int lineNumber, double quantity)
{
    return Serials.IsLineSerialCountEqual(itemCode, lineNumber, quantity);
}

int CMyEspeciallyFormView::IsLineSerialElsewhere(const QString& itemCode, int lineNumber, const QString& whCode,
                                                 const QString& shelfCode)
{
    RefreshSideContext();
    return Serials.IsLineSerialElsewhere(itemCode, lineNumber, whCode, shelfCode);
}

int CMyEspeciallyFormView::IsLineSerialStatusClear(const QString& itemCode, int lineNumber)
{
    return Serials.IsLineSerialStatusClear(itemCode, lineNumber);
}

// The count runs on a temporary service over the company database, so unlike FillPrintSerialLines
// it neither refreshes nor uses the form's own side context.
int CMyEspeciallyFormView::CountSerialPrintLines(int kind, const QString& docNo, int mode)
{
    const ZQSideContext ctx = companyContext();
    return ZQSideSerials(ctx).CountSerialPrintLines(kind, docNo, mode);
}

void CMyEspeciallyFormView::FillPrintSerialLines(CZQTableItem* item, int kind, const QString& docNo,
                                                 const QString& itemCode, int lineNumber, int mode)
{
    if (!item)
        return;
    RefreshSideContext();
    for (const ZQPrintRow& row : Serials.FillPrintSerialLines(kind, docNo, itemCode, lineNumber, mode)) {
        for (const auto& [variable, value] : row)
            item->InsertData(variable, value);
        item->AddNewRow();
    }
}

// --- lots ---------------------------------------------------------------------------------------

int CMyEspeciallyFormView::AddLotLine(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                      const QString& lotText, double quantity, const QString& unitCode, double amount,
                                      int lineNumber)
{
    RefreshSideContext();
    return Lots.AddLotLine(itemCode, whCode, shelfCode, lotText, quantity, unitCode, amount, lineNumber);
}

// Returns 1 when lots were chosen and 0 otherwise, in which case the grid is not written. unitCode
// and quantity are copies, so the conversion to the base unit does not reach the caller's line.
int CMyEspeciallyFormView::ChooseLineLotsOut(CBInputListWnd* grid, int row, int lotTextShadow, int lotWHShadow,
                                             int lotShelfShadow, const QString& itemCode, const QString& whCode,
                                             const QString& shelfCode, QString unitCode, double quantity,
                                             const QString& docNo, const QString& docDate, const QString& receivedFrom)
{
    CQDataSource& ds = DataSource();
    // The dialog is given the quantity in base units: 2 of a unit with Rate1 12 and Rate2 1 become
    // 24.
    if (ZQFirstValue(ds, QStringLiteral("SELECT UnitType FROM ZQItem WHERE Code = ?"), {itemCode}).toInt() == 1)
        quantity = ConvertToBaseUnitQty(ds, itemCode, unitCode, quantity, ZQApp().QtyPoint);
    CLIBDlgLotOut dlg(this);
    dlg.m_DocNo = docNo;
    dlg.m_DocDate = docDate;
    dlg.m_IsNewDocument = IsNewRecord() ? 1 : 0;
    dlg.m_ItemCode = itemCode;
    // The lot text is read from the same hidden cell that OK writes to, so reopening the dialog
    // starts from the previous choice.
    dlg.m_LotText = grid->GetShadowData(lotTextShadow, row);
    dlg.m_WHCode = whCode;
    dlg.m_ShelfCode = shelfCode;
    dlg.m_LineQty = quantity;
    dlg.m_ReceivedFrom = receivedFrom;
    // Its own DoModal starts it first (the line's lot loaded), whatever shows it.
    if (dlg.DoModal() != IDOK)
        return 0;
    grid->SetShadowData(dlg.m_LotText, lotTextShadow, row);
    grid->SetShadowData(dlg.m_WHCode, lotWHShadow, row);
    grid->SetShadowData(dlg.m_ShelfCode, lotShelfShadow, row);
    return 1;
}

int CMyEspeciallyFormView::AddLotLineAtLotCost(const QString& itemCode, const QString& whCode,
                                               const QString& shelfCode, const QString& lotText, double quantity,
                                               const QString& unitCode, int lineNumber)
{
    RefreshSideContext();
    return Lots.AddLotLineAtLotCost(itemCode, whCode, shelfCode, lotText, quantity, unitCode, lineNumber);
}

// True means that nothing stands in the way, whatever the name suggests; false means a need was
// not covered and the user has been told. Only the first uncovered need is reported.
bool CMyEspeciallyFormView::RefuseUncoveredLots(const QList<ZQSideLots::Need>& needs, int kind,
                                                const std::function<void(int row)>& select, QList<double>* values)
{
    if (needs.isEmpty())
        return true;
    RefreshSideContext();
    double held = 0.0;
    // A new record has no key yet, so an empty one is passed. The held quantity comes back through
    // the argument and is used in the message below.
    const int i = Lots.FirstUncovered(needs, kind, IsNewRecord() ? QString() : CurrentKey(), held, values);
    if (i < 0)
        return true;
    const ZQSideLots::Need& n = needs.at(i);
    const int qd = ZQApp().QtyPoint;
    // The row is selected before the message box opens, so the user sees which line is meant while
    // reading it.
    select(n.row);
    if (n.named) {
        // The words of the lot check for a named lot that holds too little.
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(n.lot, ZQRes("STOCK_NOT_ENOUGHLIST")), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        return false;
    }
    // Both texts take the item as %1 and the line, counted from 1, as %2. Without a supplier,
    // place, held and taken quantity are %3 to %5; with one, the supplier is %3 and the others
    // move to %4 to %6.
    const QString place = n.wh + QLatin1Char('/') + n.shelf, heldText = QString::number(held, 'f', qd),
                  takenText = QString::number(n.qty, 'f', qd);
    // Goods going back to a supplier take only the lots bought from it.
    const QString text = n.supplier.isEmpty()
        ? ZQRes(QStringLiteral("LOTS_HOLD_LESS")).arg(n.item).arg(n.row + 1).arg(place, heldText, takenText)
        : ZQRes(QStringLiteral("LOTS_OF_SUPPLIER_HOLD_LESS")).arg(n.item).arg(n.row + 1).arg(n.supplier, place, heldText, takenText);
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

QString CMyEspeciallyFormView::GetLineLotNumber(const QString& docNo, const QString& itemCode, int lineNumber, int kind)
{
    RefreshSideContext();
    return Lots.GetLineLotNumber(docNo, itemCode, lineNumber, kind);
}

// When the group has no row for this transaction key, both outputs keep what the caller put in, so
// defaults can be set before the call.
void CMyEspeciallyFormView::GetDocGroupLocation(const QString& docGroupCode, const QString& transKey, QString& whCode,
                                                QString& shelfCode)
{
    TRACEERR_OFF;
    CQRowset rs(DataSource());
    const bool found = rs.Open(QStringLiteral("SELECT WHCode, ShelfCode FROM ZQSysTRDocG WHERE TransKey = ? AND "
                                              "GoupCode = ? LIMIT 1"),
                               QVariantList{transKey, docGroupCode}) &&
                       !rs.IsEOF();
    // Error tracing must come back on before the early return below, or it would stay off after a
    // group that was not found.
    TRACEERR_ON;
    if (!found)
        return;
    whCode = rs.GetFieldValue(1);
    shelfCode = rs.GetFieldValue(2);
}

// The two codes go in as the dialog's starting values and are overwritten only on OK.
int CMyEspeciallyFormView::AskAutoWHShelf(QString& whCode, QString& shelfCode)
{
    CLIBDlgAutoWHShelf dlg(nullptr);
    dlg.m_WHCode = whCode;
    dlg.m_ShelfCode = shelfCode;
    if (dlg.DoModal() != IDOK)
        return 0;
    whCode = dlg.m_WHCode;
    shelfCode = dlg.m_ShelfCode;
    return 1;
}
