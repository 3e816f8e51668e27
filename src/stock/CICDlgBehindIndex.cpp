/*
 * Lists one day's stock lines, puts them in order and writes the order numbers in the grid back to
 * the tables the lines came from. OnList reads and sorts the lines and fills the grid, keeping
 * each line's row order and table name in shadow columns; OnSave needs both to find the same
 * records again. The listed day is kept in m_day and the kind of listing in m_listedByDefault, so
 * a save works on what was listed even if the date field has been changed since. SetMode decides
 * whether the listing needs an item.
 */
#include "CICDlgBehindIndex.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CICDlgLockCost.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQRecalcSupport.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>

ZQ_REGISTER_VIEW(CICDlgBehindIndex);

CICDlgBehindIndex::CICDlgBehindIndex(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("81099$ลำดับรายการในวันเดียวกัน"));
    auto* lay = new QGridLayout(this);
    auto* byItem = RegisterControlT(IDC_BY_ITEM, new QRadioButton(QStringLiteral("BEHINDINDEX_ITEM$ตามสินค้า"), this));
    auto* byDate = RegisterControlT(IDC_BY_DATE, new QRadioButton(QStringLiteral("BEHINDINDEX_DATE$ตามวันที่"), this));
    lay->addWidget(byItem, 0, 0);
    lay->addWidget(byDate, 0, 1);
    lay->addWidget(RegisterControlT(IDC_ITEM_LABEL, new QLabel(QStringLiteral("ITEMCODE$รหัสสินค้า"), this)), 1, 0);
    m_item = RegisterControlT(IDC_ITEM, new CBMergeEdit(this, IDC_ITEM));
    lay->addWidget(m_item, 1, 1);
    auto* desc = RegisterControlT(IDC_ITEM_DESC, new QLineEdit(this));
    desc->setReadOnly(true);
    lay->addWidget(desc, 1, 2, 1, 3);
    lay->addWidget(RegisterControlT(IDC_DAY_LABEL, new QLabel(QStringLiteral("AT_DAY$ณ วันที่"), this)), 2, 0);
    m_dayEdit = RegisterControlT(IDC_DAY, new CBMergeEdit(this, IDC_DAY));
    lay->addWidget(m_dayEdit, 2, 1);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 3, 0, 1, 5);
    auto* show = RegisterControlT(IDC_SHOW, new QPushButton(QStringLiteral("F9_SHOWITEM$แสดงรายการ"), this));
    auto* def = RegisterControlT(IDC_DEFAULT, new QPushButton(QStringLiteral("F3_DEFAULT$F3=Default"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("F5_SAVE$ประมวลผล"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("ESC_CLOSE$ปิด"), this));
    lay->addWidget(show, 4, 1);
    lay->addWidget(def, 4, 2);
    lay->addWidget(save, 4, 3);
    lay->addWidget(close, 4, 4);
    // clicked comes from the user and is not emitted by setChecked(), so SetMode can check the
    // button itself without calling itself again.
    connect(byItem, &QRadioButton::clicked, this, [this] { SetMode(0); });
    connect(byDate, &QRadioButton::clicked, this, [this] { SetMode(1); });
    connect(show, &QPushButton::clicked, this, [this] { OnList(false); });
    connect(def, &QPushButton::clicked, this, [this] { OnList(true); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { OnList(false); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { OnList(true); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { OnSave(); });
    resize(900, 520);
}

bool CICDlgBehindIndex::OnInitDialog()
{
    m_ds = ZQRecalcDataSource();
    // Checked directly, without SetMode: m_mode starts at 0, so the button, the mode and the
    // enabled item field already agree.
    GetDlgItemT<QRadioButton>(IDC_BY_ITEM)->setChecked(true);
    m_dayEdit->InitialDate(0, 8);
    m_item->InitialLink(0, m_ds, QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("Name1"));
    // Answers the item field's lookup: the browse leaves the picked record in rs, from which the
    // code and the description line are filled. Returning true marks the lookup as handled even
    // when nothing was picked, and the field then keeps its text; other notifications return
    // false.
    m_item->SetNotifyHandler([this](CBMergeEdit* field, int code) {
        if (code != FN_LOOKUP || !m_ds)
            return false;
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(m_ds);
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), QStringLiteral("StockType <> 7"))) {
            field->SetData(rs.GetFieldValue(QStringLiteral("Code")));
            SetDlgItemText(IDC_ITEM_DESC, ZQRes(QStringLiteral("BEHIND_ITEM_DESC"))
                                              .arg(ZQMasterName(ZQNameKind::Item, rs), rs.GetFieldValue(QStringLiteral("StockQtyWord"))));
        }
        return true;
    });
    m_grid->SetDataSource(m_ds);
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xDFEFFF);
    // The three arrays run in parallel and the loop below counts to 8, so a new column needs an
    // entry in each of them and a new bound. OnList and OnSave address the columns by these same
    // positions.
    const char* captions[] = {"BEHIND_COL_ORDER", "BEHIND_COL_ITEM", "BEHIND_COL_JOURNAL", "BEHIND_COL_DOCNO",
                              "BEHIND_COL_WAREHOUSE", "BEHIND_COL_SHELF", "BEHIND_COL_UNIT", "BEHIND_COL_QTY"};
    const int widths[] = {50, 80, 120, 80, 80, 80, 80, 60};
    const int kinds[] = {1, 0, 0, 0, 0, 0, 0, 0x10};
    for (int c = 0; c < 8; ++c)
        m_grid->InsertColumn(c, ZQRes(QString::fromLatin1(captions[c])), widths[c], kinds[c]);
    // These carry the part of a line's key that has no visible column: OnSave reads the row order
    // from shadow 0 and the table from shadow 1.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(1, QStringLiteral("TableName"));
    return true;
}

void CICDlgBehindIndex::SetMode(int mode)
{
    m_mode = mode;
    GetDlgItemT<QRadioButton>(mode == 0 ? IDC_BY_ITEM : IDC_BY_DATE)->setChecked(true);
    m_item->setEnabled(mode == 0);
    // Listing by date covers all items, so a leftover item code and its description are removed
    // along with the disabling of the field.
    if (mode == 1) {
        m_item->SetData(QString());
        SetDlgItemText(IDC_ITEM_DESC, QString());
    }
}

void CICDlgBehindIndex::ClearGrid() { m_grid->DeleteContents(); }

// Empties the grid before any check, so a listing that stops early leaves no old rows that OnSave
// could write under another day. The item is required in mode 0; in mode 1 it stays empty, which
// lists the day for every item.
void CICDlgBehindIndex::OnList(bool byDefault)
{
    ClearGrid();
    if (!m_ds)
        return;
    QString item;
    if (m_mode == 0) {
        item = m_item->GetData().trimmed();
        if (item.isEmpty()) {
            AfxMessageBox(ZQRes(QStringLiteral("BEHIND_ENTER_ITEM")));
            return;
        }
    }
    const QString day = XDateLiteral(m_dayEdit->GetData(), 0);
    // Both tests are needed: the first catches a blank field, the second a text for which no date
    // literal came back.
    if (m_dayEdit->GetData().trimmed().isEmpty() || day.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("PLEASE_ENTER_DATE")));
        return;
    }
    // Remembered with the listing because OnSave uses m_day as part of each record's key; reading
    // the date field again at that point could match other records.
    m_itemCode = item;
    m_day = day;
    std::vector<ZQStockListRow> rows;
    if (!ZQListStockLines(*m_ds, day, day, item, true, rows))
        return;
    // Sorts by item and date first, then by the stored number unless default numbers are wanted,
    // and last by row index, document number and row order. The sort is stable, so lines equal in
    // all of these stay in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [byDefault](const ZQStockListRow& a, const ZQStockListRow& b) {
        if (a.itemCode != b.itemCode)
            return a.itemCode < b.itemCode;
        if (a.docDate != b.docDate)
            return a.docDate < b.docDate;
        // Lines without a stored number come before numbered ones: stored values 2, none, 1 are
        // listed as none, 1, 2. With byDefault the stored numbers are ignored and the order rests
        // on the document keys alone.
        if (!byDefault && (a.markNull != b.markNull || a.mark != b.mark))
            return a.markNull != b.markNull ? a.markNull : a.mark < b.mark;
        if (a.rowIndex != b.rowIndex)
            return a.rowIndex < b.rowIndex;
        if (a.docNo != b.docNo)
            return a.docNo < b.docNo;
        return a.rowOrder < b.rowOrder;
    });
    int number = 0;
    for (const ZQStockListRow& r : rows) {
        const int row = m_grid->AppendRow();
        // Default numbers run on through the whole list and do not restart for each item: two
        // lines of one item and one of the next get 1, 2 and 3. Within an item they still rise,
        // which keeps its order. A line with no stored number shows an empty cell, not 0.
        m_grid->SetData(byDefault ? QString::number(++number) : (r.markNull ? QString() : QString::number(r.mark)), 0, row);
        m_grid->SetData(r.itemCode, 1, row);
        m_grid->SetData(ZQStockKindText(r.kind), 2, row);
        m_grid->SetData(r.docNo, 3, row);
        m_grid->SetData(r.wh + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), r.wh), 4, row);
        m_grid->SetData(r.shelf + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQShelf"), r.shelf), 5, row);
        m_grid->SetData(r.unit + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), r.unit), 6, row);
        m_grid->SetData(XMoneyFormat(r.qty, QStringLiteral("-"), QString(), ZQApp().QtyPoint), 7, row);
        m_grid->SetShadowData(QString::number(r.rowOrder), 0, row);
        m_grid->SetShadowData(r.table, 1, row);
    }
    // Set only once the grid is filled, so that OnSave knows whether the numbers in it are default
    // ones.
    m_listedByDefault = byDefault;
}

// Writes each row's number and queues its item and day in ProcessStock. The first failure ends the
// loop and rolls back every row before it.
void CICDlgBehindIndex::OnSave()
{
    if (!m_ds)
        return;
    // Default numbers were made without regard to the stored ones and will replace them, so the
    // user has to agree first.
    if (m_listedByDefault
        && AfxMessageBox(ZQRes(QStringLiteral("BEHIND_DEFAULT_WARNING")),
                         MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    if (m_mode == 0 && m_item->GetData().trimmed().isEmpty() && m_grid->GetRecordCount() > 0) {
        AfxMessageBox(ZQRes(QStringLiteral("BEHIND_ENTER_ITEM")));
        return;
    }
    bool ok = true;
    {
        // The inner block finishes the unit of work before any message box opens, so no
        // transaction stays open while the user reads.
        CQUnitOfWork unit(*m_ds);
        for (int r = 0; r < m_grid->GetRecordCount() && ok; ++r) {
            // The table must be one of the stock line tables, whatever the grid holds.
            const QString table = ZQStockLineTable(m_grid->GetShadowData(1, r));
            if (table.isEmpty()) {
                ok = false;
                break;
            }
            bool isNumber = false;
            // An empty or non-numeric cell is stored as 0.
            int number = m_grid->GetData(0, r).trimmed().toInt(&isNumber);
            if (!isNumber)
                number = 0;
            // The item comes from the row and not from the item field, since a listing by date
            // mixes items.
            const QString item = m_grid->GetData(1, r);
            // An update that matches no record returns 0 and still passes; only a negative result
            // is a failure. The queue insert must add exactly one record. Both have to succeed
            // before the item is handed to ZQStockAfterSave.
            ok = m_ds->Execute(QStringLiteral("UPDATE %1 SET BehindIndex = ? WHERE DocNo = ? AND ItemCode = ? AND DocDate = ? AND RowOrder = ?")
                                   .arg(table),
                               {number, m_grid->GetData(3, r), item, m_day, m_grid->GetShadowData(0, r).toLongLong()})
                    >= 0
                && m_ds->Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag) VALUES (?, ?, 0)"), {item, m_day})
                    == 1;
            if (ok)
                ZQStockAfterSave(*m_ds, item);
        }
        // A commit can fail too, so its result replaces ok and leads to the same message as a
        // failed statement.
        if (!ok)
            unit.Rollback();
        else
            ok = unit.Commit();
    }
    if (!ok)
        AfxMessageBox(ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")), MB_ICONSTOP);
    // The grid is emptied after success and failure alike; the lines must be listed again before
    // another save.
    ClearGrid();
}
