/*
 * Shows where an item is in stock, and its substitutes, lets the user check rows to pick, and can
 * break other packings into the unit a document line needs. OnInitDialog fills the lists, and
 * BuildRowRecords mirrors the stock list into RowList, which drives the row colours and the pack
 * split. OnSplitPack marks source rows in RowList, appends the target, and SaveSplitAdjustment
 * writes those records as a stock adjustment and posts it through a replaceable function.
 * AskForLine wraps a whole run and reports it as cancelled, split or picked.
 */
#include "CMyDlgShowBalance.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPickerList.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgShowBalance);

namespace {

CMyDlgShowBalance::StockPosting& stockPosting()
{
    // One posting function shared by every instance of the dialog, created on first use with
    // PostAdjustmentStock as the default.
    static CMyDlgShowBalance::StockPosting p = &CMyDlgShowBalance::PostAdjustmentStock;
    return p;
}

// The colour numbers hold red in the lowest byte, so 0x0000FF, used for the split target, becomes
// pure red.
QColor toColor(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// A code cell: "code/name", the code alone when it has no name, nothing without a code.
QString codeCell(const QString& table, const QString& code, bool nameOnlyWhenKnown)
{
    if (code.isEmpty())
        return QString();
    const QString name = OLEDBGetMasterName(table, code);
    // With the flag off the slash is kept even when the name is empty: code W1 without a name
    // gives "W1/", with the flag on "W1". Stock rows use the first form, substitute rows the
    // second.
    if (nameOnlyWhenKnown && name.isEmpty())
        return code;
    return code + QLatin1Char('/') + name;
}

// The code of a cell: the text before its first "/", or the whole cell.
QString cellCode(const QString& cell)
{
    const int slash = cell.indexOf(QLatin1Char('/'));
    // Undoes codeCell for both of its forms, "W1/Main" and "W1"; it relies on codes that contain
    // no slash themselves.
    return slash < 0 ? cell : cell.left(slash);
}

// Usable only while a company data source exists, because the pointer is dereferenced;
// OnInitDialog tests the pointer itself instead of calling this.
CQDataSource& companyDb() { return *ZQCompanyDataSource(); }

} // namespace

void CMyDlgShowBalance::SetStockPosting(StockPosting posting)
{
    // An empty function puts the default posting back, so the holder is never left without a
    // target to call.
    stockPosting() = posting ? std::move(posting) : StockPosting(&CMyDlgShowBalance::PostAdjustmentStock);
}

CMyDlgShowBalance::CMyDlgShowBalance(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SHOW_BALANCE$แสดงยอดคงเหลือสินค้า"));
    resize(720, 460);
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(ZQCaption(QStringLiteral("REMAIN_CARGO$ยอดคงเหลือตามคลังต่างๆ")), this));
    StockList = RegisterControlT(IDC_STOCK, ZQMakeReportList(this, false));
    top->addWidget(StockList);
    auto* mid = new QHBoxLayout;
    top->addLayout(mid);
    mid->addWidget(new QLabel(ZQCaption(QStringLiteral("LIST_ITEMSUBSTITUTE$รายการสินค้าทดแทน")), this));
    mid->addStretch();
    auto* split = ZQAddButton(this, this, mid, IDC_SPLIT, ZQCaption(QStringLiteral("SPIT_PAC$แตกPack")));
    split->hide();
    connect(split, &QPushButton::clicked, this, [this] { OnSplitPack(); });
    SubstituteList = RegisterControlT(IDC_SUBSTITUTE, ZQMakeReportList(this, false));
    top->addWidget(SubstituteList);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, IDC_OK, ZQCaption(QStringLiteral("OK$ตกลง")));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQCaption(QStringLiteral("CANCEL$ยกเลิก"))), &QPushButton::clicked,
            this, [this] { OnCancel(); });
}

bool CMyDlgShowBalance::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CZQSWinApp& app = ZQApp();
    const int qp = app.QtyPoint;
    // Column 0 carries the check box. The column order is a contract: BuildRowRecords, OnOK and
    // OnSplitPack read the cells back by these positions, so a column added in between shifts them
    // all.
    ZQAddListColumn(StockList, QStringLiteral("S"), 25, 0);
    ZQAddListColumn(StockList, ZQRes("WAREHOUSE"), 150, 0);
    ZQAddListColumn(StockList, ZQRes("SHELF"), 150, 0);
    ZQAddListColumn(StockList, ZQRes("UNITCODE"), 100, 0);
    ZQAddListColumn(StockList, ZQRes("QTY"), 100, 1);
    ZQAddListColumn(SubstituteList, QStringLiteral("S"), 25, 0);
    ZQAddListColumn(SubstituteList, ZQRes("ITEMCODE"), 100, 0);
    ZQAddListColumn(SubstituteList, ZQRes("ITEMNAME"), 170, 0);
    ZQAddListColumn(SubstituteList, ZQRes("WAREHOUSE"), 80, 0);
    ZQAddListColumn(SubstituteList, ZQRes("SHELF"), 80, 0);
    ZQAddListColumn(SubstituteList, ZQRes("UNITCODE"), 80, 0);
    ZQAddListColumn(SubstituteList, ZQRes("QTY"), 80, 1);

    CQDataSource* ds = ZQCompanyDataSource();
    // Without a connection the dialog still opens, with its columns but no rows.
    if (!ds || !ds->IsConnect())
        return true;
    // Matched by TRACEERR_ON after the lists are filled; a return added in between would skip that
    // line.
    TRACEERR_OFF;
    const int mode = app.StockCheckMode;
    double committed = 0;
    // Modes 1 and 2 total the quantity still to be sent out, 3 and 4 add the reserved quantity to
    // it. In any other mode committed stays 0 and the title shows just the item.
    if (mode >= 1 && mode <= 4) {
        const QString sum = mode <= 2 ? QStringLiteral("RemainOutQty") : QStringLiteral("RemainOutQty+ReserveQty");
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT SUM(%1) AS SumRemainOut FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"
                                   " GROUP BY ItemCode, WHCode")
                        .arg(sum),
                    {ItemCode, WHCode})
            && !rs.IsEOF())
            committed = ZQRound(rs.GetFieldValueDouble(1), qp);
    }
    if (committed > 0)
        InfoText = QStringLiteral("[%1 - %2]##%3 %4 %5 %6")
                       .arg(ItemCode, GetItemName(ItemCode), ZQRes("WAREHOUSE"),
                            WHCode + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), WHCode),
                            ZQRes(mode <= 2 ? "SEND_REMAIN" : "QTY_RESERVE_SO"),
                            XMoneyFormat(committed, QStringLiteral("-"), QString(), qp));
    else
        InfoText = QStringLiteral("  [%1 %2 - %3]").arg(ZQRes("ITEMCODE"), ItemCode, GetItemName(ItemCode));

    StockList->clear();
    SubstituteList->clear();
    // A past display date takes its balances from stored results and lists no substitutes;
    // otherwise the current stock tables are read.
    if (ZQIsPastDisplayDate(DisplayDate, QDate::currentDate(), app.IsChristianYear != 0)) {
        setWindowTitle(ZQRes("SHOW_BALANCE") + QLatin1Char(' ') + ZQRes("AT_DAY") + QLatin1Char(' ') + DisplayDate
                       + InfoText);
        // The worker's results for the form's earlier request of this item.
        const bool byShelf = ZQConfigSwitch(QStringLiteral("IsItemRemainQty")) == 1;
        CQRowset rs(ds);
        // Both statements add up the results stored under the request key, per shelf or per
        // warehouse. The second has no Location column, so its rows get an empty shelf cell, which
        // keeps unit and quantity in their usual columns.
        const QString sql = byShelf
            ? QStringLiteral("SELECT ItemCode, UnitCode, WHCode, Location, SUM(StockQty) AS SumQty FROM FunctionStockResult"
                             " WHERE SessionId LIKE ?%1 AND ItemCode = ? GROUP BY ItemCode, UnitCode, WHCode, Location"
                             " ORDER BY WHCode, Location, UnitCode")
            : QStringLiteral("SELECT ItemCode, UnitCode, WHCode, SUM(StockQty) AS SumQty FROM FunctionStockResult"
                             " WHERE SessionId LIKE ?%1 AND ItemCode = ? GROUP BY ItemCode, UnitCode, WHCode"
                             " ORDER BY WHCode, UnitCode");
        if (rs.Open(sql.arg(QLatin1String(kZQLikeEscape)), {ZQStockAnswersPattern(RequestKey), ItemCode.toUpper()}))
            for (; !rs.IsEOF(); rs.FetchRow())
                addStockRow({codeCell(QStringLiteral("ZQWarehouse"), rs.GetFieldValue("WHCode"), false),
                             byShelf ? codeCell(QStringLiteral("ZQShelf"), rs.GetFieldValue("Location"), false) : QString(),
                             codeCell(QStringLiteral("ZQItemUnit"), rs.GetFieldValue("UnitCode"), false),
                             MoneyType(MoneyValue(rs.GetFieldValue("SumQty").remove(QLatin1Char(',')), qp), qp)});
        // Has to follow the filling of the list, since the records are read back from its cells.
        BuildRowRecords();
    } else {
        setWindowTitle(ZQRes("SHOW_BALANCE") + InfoText);
        {
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, Qty FROM ZQSTKLocation WHERE ItemCode = ?"
                                       " ORDER BY WHCode, ShelfCode, UnitCode"),
                        {ItemCode}))
                for (; !rs.IsEOF(); rs.FetchRow())
                    addStockRow({codeCell(QStringLiteral("ZQWarehouse"), rs.GetFieldValue("WHCode"), false),
                                 codeCell(QStringLiteral("ZQShelf"), rs.GetFieldValue("ShelfCode"), false),
                                 codeCell(QStringLiteral("ZQItemUnit"), rs.GetFieldValue("UnitCode"), false),
                                 MoneyType(ZQRound(rs.GetFieldValueDouble(4), qp), qp)});
        }
        BuildRowRecords();
        // The join starts from the item's substitutes and lists each one's stock per warehouse,
        // shelf and unit. These rows get no entry in RowList, so they are neither coloured nor
        // used by the pack split.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT w.ItemCode, w.WHCode, w.ShelfCode, w.UnitCode, w.Qty FROM ZQStkWarehouse w"
                                   " JOIN ZQITEMSUBSTITUTE s ON w.ItemCode = s.SUBSTITUTECode WHERE s.ItemCode = ?"
                                   " ORDER BY w.ItemCode, w.WHCode, w.ShelfCode, w.UnitCode"),
                    {ItemCode}))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const QString item = rs.GetFieldValue(1);
                auto* row = new QTreeWidgetItem(SubstituteList);
                const QStringList cells{QString(), item, GetItemName(item),
                                        codeCell(QStringLiteral("ZQWarehouse"), rs.GetFieldValue(2), true),
                                        codeCell(QStringLiteral("ZQShelf"), rs.GetFieldValue(3), true),
                                        codeCell(QStringLiteral("ZQItemUnit"), rs.GetFieldValue(4), true),
                                        MoneyType(ZQRound(rs.GetFieldValueDouble(5), qp), qp)};
                for (int c = 0; c < cells.size(); ++c)
                    row->setText(c, cells[c]);
                row->setCheckState(0, Qt::Unchecked);
            }
    }
    TRACEERR_ON;
    OnCustomDrawStockList();
    return true;
}

void CMyDlgShowBalance::addStockRow(const QStringList& cells)
{
    auto* row = new QTreeWidgetItem(StockList);
    // The cells come without the check box column, hence the shift by one: the warehouse, first in
    // the list, lands in column 1.
    for (int c = 0; c < cells.size(); ++c)
        row->setText(c + 1, cells[c]);
    // Qt draws a check box only for an item that has a check state, so even an unchecked row needs
    // one set.
    row->setCheckState(0, Qt::Unchecked);
}

void CMyDlgShowBalance::SetChecked(QTreeWidget* list, int row, bool checked)
{
    // A row number outside the list yields a null item and is ignored.
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CMyDlgShowBalance::BuildRowRecords()
{
    // Rebuilds one record per stock row in list order, so record i belongs to row i; OnSplitPack
    // depends on that match. The quantity is the displayed one, already rounded to the quantity
    // decimals.
    RowList.clear();
    const int qp = ZQApp().QtyPoint;
    for (int i = 0; i < StockList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = StockList->topLevelItem(i);
        _SELSTOCK_ITEM r;
        r.ItemCode = ItemCode;
        r.WHCode = GetTextBeforeSlash(row->text(1));
        r.ShelfCode = GetTextBeforeSlash(row->text(2));
        r.UnitCode = GetTextBeforeSlash(row->text(3));
        r.Qty = MoneyValue(row->text(4), qp);
        // A row counts as the document line's own place when both warehouse and shelf match,
        // ignoring case; the unit is not compared, so several rows can be highlighted.
        const bool here = r.WHCode.compare(WHCode, Qt::CaseInsensitive) == 0
            && r.ShelfCode.compare(ShelfCode, Qt::CaseInsensitive) == 0;
        r.RowColor = here ? HereColor : 0xFFFFFF;
        RowList.append(r);
    }
}

void CMyDlgShowBalance::OnCustomDrawStockList()
{
    for (int i = 0; i < StockList->topLevelItemCount(); ++i) {
        unsigned color = 0xFFFFFF;
        // With no records each row is white, and a row beyond the last record takes that record's
        // colour, so the index stays within RowList.
        if (!RowList.isEmpty())
            color = RowList.at(qMin(i, int(RowList.size()) - 1)).RowColor;
        QTreeWidgetItem* row = StockList->topLevelItem(i);
        for (int c = 0; c < StockList->columnCount(); ++c) {
            row->setBackground(c, toColor(color));
            row->setForeground(c, Qt::black);
        }
    }
}

void CMyDlgShowBalance::OnOK()
{
    // Rebuilt from the check boxes on each call, stock rows first and substitutes after them. With
    // nothing checked the dialog still ends with OK and an empty list. Quantities are not filled
    // in, only item, warehouse, shelf and unit.
    PickList.clear();
    for (int i = 0; i < StockList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = StockList->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        _SELSTOCK_ITEM r;
        r.ItemCode = ItemCode;
        r.WHCode = GetTextBeforeSlash(row->text(1));
        r.ShelfCode = GetTextBeforeSlash(row->text(2));
        r.UnitCode = GetTextBeforeSlash(row->text(3));
        PickList.append(r);
    }
    for (int i = 0; i < SubstituteList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = SubstituteList->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        _SELSTOCK_ITEM r;
        // A substitute's item code comes from its own row, while the stock rows above all belong
        // to ItemCode.
        r.ItemCode = row->text(1);
        r.WHCode = cellCode(row->text(3));
        r.ShelfCode = cellCode(row->text(4));
        r.UnitCode = cellCode(row->text(5));
        PickList.append(r);
    }
    EndDialog(IDOK_CODE);
}

void CMyDlgShowBalance::OnCancel()
{
    IsSplitDone = 0;
    EndDialog(0);
}

double CMyDlgShowBalance::GetPackingRate(const QString& item, const QString& unit)
{
    // Gives 0 for an empty code, a failed query or a unit without a packing row. OnSplitPack
    // treats a rate of 0 as unusable: it skips such a source row and refuses to split into such a
    // target unit.
    if (item.isEmpty() || unit.isEmpty())
        return 0;
    CQRowset rs(companyDb());
    if (!rs.Open(QStringLiteral("SELECT Rate FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"), {item, unit})
        || rs.IsEOF())
        return 0;
    return ZQRound(rs.GetFieldValueDouble(1), ZQApp().QtyPoint);
}

double CMyDlgShowBalance::GetDefaultUnitRate()
{
    if (ItemCode.isEmpty())
        return 0;
    const QString unit = OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                           QStringLiteral("DefStkUnitCode"), ItemCode);
    CQRowset rs(companyDb());
    if (!rs.Open(QStringLiteral("SELECT Rate FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"), {ItemCode, unit})
        || rs.IsEOF())
        return 0;
    return rs.GetFieldValueDouble(1);
}

double CMyDlgShowBalance::GetStockQtyHere()
{
    // Reads the stock in exactly the line's warehouse, shelf and unit. The result is in that unit,
    // like NeedQty, so OnSplitPack can subtract the two before applying the packing rate.
    CQRowset rs(companyDb());
    if (!rs.Open(QStringLiteral("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ?"
                                " AND UnitCode = ?"),
                 {ItemCode, WHCode, ShelfCode, UnitCode})
        || rs.IsEOF())
        return 0;
    return ZQRound(rs.GetFieldValueDouble(1), ZQApp().QtyPoint);
}

void CMyDlgShowBalance::enableButtons(bool enable)
{
    // Id 2 is the cancel button; with all three disabled the dialog's buttons cannot end it or
    // start a second split halfway through.
    for (int id : {int(IDC_OK), 2, int(IDC_SPLIT)})
        EnableControl(id, enable);
}

void CMyDlgShowBalance::OnSplitPack()
{
    if (StockList->topLevelItemCount() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    enableButtons(false);
    // Each way out after this point has to go through finish, or the wait cursor and the disabled
    // buttons stay. It restores both before the message box, so the user answers with the normal
    // cursor.
    auto finish = [this](const QString& message) {
        QApplication::restoreOverrideCursor();
        enableButtons(true);
        if (!message.isEmpty())
            ZQUi().MessageBox(this, message, ZQUiCaption(), MB_OK);
    };
    // What an earlier attempt left: its target and its source marks.
    for (int i = 1; i < RowList.size(); ++i)
        if (RowList[i].SplitMark == 1) {
            // At most one target exists, because each attempt removes the old one before appending
            // its own. It always follows at least one source row, which is why the search can
            // start at index 1.
            RowList.removeAt(i);
            break;
        }
    // SaveSplitAdjustment writes every marked record, so marks left over from a failed attempt
    // would take stock from rows that are no longer checked.
    for (_SELSTOCK_ITEM& r : RowList)
        if (r.SplitMark == 2) {
            r.SplitMark = 0;
            r.SplitQty = 0;
        }
    IsSplitDone = 0;
    const int qp = ZQApp().QtyPoint;
    const double rT = GetPackingRate(ItemCode, UnitCode);
    // The shortage is expressed in packing rate units so that packings can be compared. With 10
    // wanted, 4 on the shelf and a rate of 1, need is 6; for a unit with rate 12 the same shortage
    // is 72.
    const double need = (MoneyValue(NeedQty, qp) - GetStockQtyHere()) * rT;
    if (!(need > 0) || !(rT > 0)) {
        finish(ZQRes("SPLIT_NOT_NEEDED"));
        return;
    }
    double available = 0, gained = 0;
    // Limits the walk to rows that have both a list item and a record, as the two are paired by
    // index.
    const int rows = qMin(StockList->topLevelItemCount(), int(RowList.size()));
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* row = StockList->topLevelItem(i);
        _SELSTOCK_ITEM& r = RowList[i];
        if (row->checkState(0) != Qt::Checked || MoneyValue(row->text(4), qp) == 0)
            continue;
        const double rate = GetPackingRate(r.ItemCode, r.UnitCode);
        if (!(rate > 0))
            continue;
        available += r.Qty * rate;
        r.SplitMark = 2;
        // What is still missing after the earlier source rows. The variable gained counts target
        // units, so it is multiplied by the target's rate before it is subtracted from need.
        const double left = need - gained * rT;
        // Whole units only, at least one, never more than the row holds.
        if (rate >= rT) {
            // Breaks larger packs into the target unit. With a pack rate of 12, a target rate of
            // 1, 30 missing and 5 packs in the row, k goes from 1 to 3, as 24 falls short and 36
            // covers it; 3 packs leave and 36 units are gained.
            double k = 1;
            while (k * rate < left && k + 1 <= r.Qty)
                ++k;
            r.SplitQty = k;
            gained += k * rate / rT;
        } else {
            // Here smaller units are combined, and k counts target units instead of source units.
            // With a source rate of 1, a target rate of 12, 24 missing and 30 in the row, k ends
            // at 2: 24 source units leave and 2 target units are gained.
            double k = 1;
            while (k * rT < left && (k + 1) * rT / rate <= r.Qty)
                ++k;
            r.SplitQty = k * rT / rate;
            gained += k;
        }
        // Stops as soon as the need is covered; checked rows further down keep mark 0 and lose no
        // stock, so list order decides which rows are used first.
        if (gained * rT >= need)
            break;
    }
    if (available < need || gained * rT < need) {
        finish(ZQRes(QStringLiteral("BALANCE_NOT_ENOUGH_SPLIT")));
        return;
    }
    _SELSTOCK_ITEM target;
    target.ItemCode = ItemCode;
    target.SplitMark = 1;
    target.WHCode = WHCode;
    target.ShelfCode = ShelfCode;
    target.UnitCode = UnitCode;
    // The target receives everything gained, not just the shortage: opening one pack of 12 to
    // cover 6 brings in 12.
    target.Qty = gained;
    target.RowColor = 0x0000FF;
    // Has to be the last record, because SaveSplitAdjustment computes the target's cost from the
    // source amounts it has added up before reaching it.
    RowList.append(target);
    if (!SaveSplitAdjustment()) {
        finish(ZQRes("SAVEDETAIL_NOTCOMPLETE"));
        return;
    }
    finish(ZQRes("COMPLETE_SAVE"));
    // Ends with the same code as OnOK; AskForLine tells the two apart by IsSplitDone.
    EndDialog(IDOK_CODE);
}

bool CMyDlgShowBalance::SaveSplitAdjustment()
{
    if (RowList.isEmpty())
        return false;
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = companyDb();
    const QDate today = QDate::currentDate();
    // Builds the number prefix from two-digit year and month: year 67 and month 3 give "BSP6703-".
    auto number = [&](int yy, int mm) { return QStringLiteral("BSP%1%2-").arg(yy % 100, 2, 10, QLatin1Char('0')).arg(mm, 2, 10, QLatin1Char('0')); };
    const QString date = today.toString(QStringLiteral("yyyy/MM/dd"));
    const QString description = ZQRes("UNITTRANS") + QLatin1Char(' ') + ZQRes(QStringLiteral("30007"));
    const int dec = app.AmountPoint, cp = app.CostPoint;
    bool done = false;
    const bool ok = ZQRunUnitOfWork(ds, [&]() {
        // The year in the number follows the application's calendar: 2024 becomes 24, or 67 when
        // 543 is added for the Buddhist year. The document date itself stays Gregorian.
        int yy = (today.year() + (app.IsChristianYear ? 0 : 543)) % 100, mm = today.month();
        QString docNo = number(yy, mm) + QStringLiteral("0001");
        {
            CQRowset rs(ds);
            // The highest text is also the highest number, because the running part is padded to
            // four digits. If the result holds no dash, as with no earlier document this month,
            // the number ending in 0001 stands.
            if (!rs.Open(QStringLiteral("SELECT MAX(DocNo) AS MAX_DOC FROM ZQStkAdjust WHERE DocNo LIKE ?")
                             + QLatin1String(kZQLikeEscape),
                         {ZQLikeStartsWith(number(yy, mm))}))
                return false;
            const QString last = rs.IsEOF() ? QString() : rs.GetFieldValue(1);
            const int dash = last.indexOf(QLatin1Char('-'));
            if (dash >= 0) {
                // Takes the digits after the dash and adds one, so "BSP6703-0041" leads to 42,
                // padded again to "0042" below.
                int n = last.mid(dash + 1).toInt() + 1;
                if (n > 9999) {
                    if (++mm > 12) {
                        mm = 1;
                        yy = (yy + 1) % 100;
                    }
                    n = 1;
                }
                docNo = number(yy, mm) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            }
        }
        ZQSideFields header;
        header.Add(QStringLiteral("DocNo"), docNo);
        header.Add(QStringLiteral("DocDate"), date);
        header.Add(QStringLiteral("MyDescription"), description);
        header.Add(QStringLiteral("AdjustType"), 3);
        header.Add(QStringLiteral("GLStartPosting"), 0);
        // Written as 0 first and set to 1 by the update after the last line, so the flag marks a
        // document whose lines are all stored.
        header.Add(QStringLiteral("IsCompleteSave"), 0);
        header.Add(QStringLiteral("CreatorCode"), app.UserCode.left(10));
        header.Add(QStringLiteral("CreateDateTime"), ZQSide::NowText());
        if (!header.Insert(ds, QStringLiteral("ZQStkAdjust")))
            return false; // nothing of the adjustment is written
        const int exceptTax =
            OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("ExceptTax"), ItemCode).toInt();
        // AverageCost is treated as the cost of one default stock unit, and this rate converts it
        // to the unit of each source row below.
        const double defRate = GetDefaultUnitRate();
        const double average = ZQRound(
            OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("AverageCost"), ItemCode)
                .toDouble(),
            cp);
        double total = 0;
        int line = 0;
        // Walks RowList in order, sources first and the target last, so total is complete by the
        // time the target line uses it.
        for (const _SELSTOCK_ITEM& r : RowList) {
            if (r.SplitMark == 0)
                continue;
            ++line;
            ZQSideFields f;
            f.Add(QStringLiteral("DocNo"), docNo);
            f.Add(QStringLiteral("DocDate"), date);
            f.Add(QStringLiteral("ItemCode"), ItemCode);
            f.Add(QStringLiteral("UnitCode"), r.UnitCode);
            f.Add(QStringLiteral("WHCode"), r.WHCode);
            f.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
            f.Add(QStringLiteral("MyDescription"), description);
            f.Add(QStringLiteral("LineNumber"), line++);
            f.Add(QStringLiteral("ExceptTax"), exceptTax);
            if (r.SplitMark == 2) {
                const double rate = GetPackingRate(ItemCode, r.UnitCode);
                double cost = average;
                // Scales the cost by pack size: an average of 10 with a default rate of 1 makes a
                // pack of rate 12 cost 120. Without a default rate the average is used as it is,
                // which also avoids a division by zero.
                if (rate != defRate && defRate != 0)
                    cost = cost * rate / defRate;
                const double amount = ZQRound(cost * r.SplitQty, dec);
                total += amount;
                f.Add(QStringLiteral("AdjMark"), 1);
                f.Add(QStringLiteral("MyType"), 11);
                f.AddNumber(QStringLiteral("Qty"), r.SplitQty);
                f.AddNumber(QStringLiteral("AdjCost"), cost);
                f.AddNumber(QStringLiteral("Amount"), amount);
            } else {
                f.Add(QStringLiteral("AdjMark"), 0);
                f.Add(QStringLiteral("MyType"), 10);
                f.AddNumber(QStringLiteral("Qty"), r.Qty);
                // The target takes over the whole value of the sources, so the split moves cost
                // without creating any: one pack at 120 turned into 12 units gives 10 each and the
                // same amount of 120.
                f.AddNumber(QStringLiteral("AdjCost"), r.Qty != 0 ? ZQRound(total / r.Qty, cp) : 0.0);
                f.AddNumber(QStringLiteral("Amount"), total);
            }
            if (!f.Insert(ds, QStringLiteral("ZQStkAdjustSub")))
                return false;
        }
        total = ZQRound(total, dec);
        // Both statements must affect exactly one row; if the header update does not, the insert
        // is not tried and the work ends as failed.
        if (ds.Execute(QStringLiteral("UPDATE ZQStkAdjust SET IsCompleteSave = 1, SumAmount2 = ?, SumAmount = ?"
                                      " WHERE DocNo = ?"),
                       {total, total, docNo})
                != 1
            || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 10)"), {docNo}) != 1)
            return false;
        // Runs inside the same unit of work and after the lines are inserted, because the default
        // posting reads them back from ZQStkAdjustSub by document number.
        if (!stockPosting()(ds, docNo, 14))
            return false;
        // Set only after the posting succeeded, so m_docNo does not pick up the number of a failed
        // attempt.
        m_docNo = docNo;
        done = true;
        return true;
    });
    IsSplitDone = ok && done ? 1 : 0;
    return IsSplitDone == 1;
}

bool CMyDlgShowBalance::PostAdjustmentStock(CQDataSource& ds, const QString& docNo, int)
{
    struct Move {
        QString item, wh, shelf, unit;
        double qty;
    };
    // The lines are collected before anything is updated, and the block ends the rowset, so no
    // result set is open on the connection during the writes.
    QList<Move> moves;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, AdjMark FROM ZQStkAdjustSub"
                                    " WHERE DocNo = ? ORDER BY LineNumber"),
                     {docNo}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            moves.append({rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                          rs.GetFieldValueDouble(5) * (rs.GetFieldValueInt(6) == 1 ? -1 : 1)});
    }
    // Each move goes to both stock tables, and they have to stay in step: the dialog lists
    // ZQSTKLocation but measures the shortage from ZQStkWarehouse. Lines with AdjMark 1 carry a
    // negative quantity, so one pack split into 12 posts -1 and +12.
    for (const Move& m : moves)
        for (const char* table : {"ZQSTKLocation", "ZQStkWarehouse"}) {
            const QString t = QString::fromLatin1(table);
            const QVariantList key{m.item, m.wh, m.shelf, m.unit};
            // The quantity comes first here because its placeholder stands before the key's; the
            // insert below takes it last. COALESCE is needed because adding to a NULL quantity
            // would leave it NULL.
            const long changed = ds.Execute(QStringLiteral("UPDATE %1 SET Qty = COALESCE(Qty, 0) + ? WHERE ItemCode = ?"
                                                           " AND WHCode = ? AND ShelfCode = ? AND UnitCode = ?")
                                                .arg(t),
                                            QVariantList{m.qty} + key);
            if (changed < 0)
                return false;
            // No row changed means this place never held the item in this unit, as can happen for
            // a split target, so the row is created with the moved quantity as its balance.
            if (changed == 0
                && ds.Execute(QStringLiteral("INSERT INTO %1 (ItemCode, WHCode, ShelfCode, UnitCode, Qty)"
                                             " VALUES (?, ?, ?, ?, ?)")
                                  .arg(t),
                              key + QVariantList{m.qty})
                       != 1)
                return false;
        }
    return true;
}

int CMyDlgShowBalance::AskForLine(QWidget* parent, const QString& item, const QString& wh, const QString& shelf, const QString& unit,
                                  const QString& qty, const QString& date, const QString& requestKey, ZQSelStockList& picks)
{
    // Cleared before the dialog opens, so picks is empty for a cancelled or split run and never
    // holds the previous line's choice.
    picks.clear();
    CMyDlgShowBalance dlg(parent);
    // The fields have to be set before DoModal, because OnInitDialog reads them to query the stock
    // and to highlight the line's own place.
    dlg.WHCode = wh;
    dlg.ShelfCode = shelf;
    dlg.UnitCode = unit;
    dlg.NeedQty = qty;
    dlg.ItemCode = item;
    dlg.DisplayDate = date;
    dlg.RequestKey = requestKey;
    if (ZQUi().DoModal(&dlg) != IDOK)
        return LineCancelled;
    // Tested before the picks are taken, since a split also ends with OK but leaves PickList
    // unfilled.
    if (dlg.IsSplitDone != 0)
        return LineSplit;
    picks = dlg.PickList;
    return LinePicked;
}
