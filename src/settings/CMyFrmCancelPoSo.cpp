/*
 * Lists the order lines that still have an open quantity, purchase or sales by the command that
 * opened the window, and cancels the ticked ones under one new cancellation document. The range
 * fields become the conditions of LoadOrderLines, which fills the grid; the grid's hidden columns
 * then carry what writeDocument stores. CancelCheckedLines takes a number and runs writeDocument
 * in a unit of work, where the open quantity of a ticked line is read again. Loading and writing
 * share openLineSelect and openQuantity, so both judge "open" by the same rule.
 */
#include "CMyFrmCancelPoSo.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQOrderCancelLines.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CMyFrmCancelPoSo);

namespace {
using F = CMyFrmCancelPoSo;

struct ColumnInfo {
    const char* header; // a text key for the shown columns, else shown as it stands
    int width;          // 0: hidden
};
// Indexed by the COL_ values, so an entry has to stand at its column's position. The two shown
// columns with an empty header get theirs in OnInitialUpdate, because the text differs between
// purchase and sales. The columns of width 0 are not spare: LoadOrderLines fills them and
// writeDocument reads them back.
const ColumnInfo kColumns[F::COL_COUNT] = {
    {"S", 30}, {"", 120}, {"DOCDATE", 80}, {"", 155}, {"ITEMCODE", 100}, {"ITEMNAME", 155}, {"UNITCODE", 80},
    {"QUANTITY_ITEM", 80}, {"QTY", 80}, {"UNITCODE", 0}, {"PackingRate1", 0}, {"PackingRate2", 0}, {"TaxRate", 0},
    {"DueDate", 0}, {"DepartCode", 0}, {"AllocateCode", 0}, {"ProjectCode", 0}, {"CategoryCode", 0},
    {"GroupCode", 0}, {"BrandCode", 0}, {"TypeCode", 0}, {"FormatCode", 0}, {"WHCode", 0}, {"ShelfCode", 0},
    {"Price", 0}, {"Amount", 0}, {"RefLineNumber", 0}, {"MyDescription", 0}, {"ArCode", 0},
};
const unsigned kOddRowColour = 0xE6F2F2;

// The captions hold Thai text, so they are decoded as UTF-8; a Latin-1 conversion would garble
// them.
QString Txt(const char* caption) { return ZQTexts::Instance().Caption(QString::fromUtf8(caption)); }
} // namespace

CMyFrmCancelPoSo::CMyFrmCancelPoSo() : CMyBaseFormView(IDD)
{
    // Any command other than the sales one makes this a purchase form. The flag is read once here
    // and then picks the tables, columns, texts and number prefix, so it has to be set before
    // anything below uses it.
    m_purchase = ZQApp().CurrentCommandId != kSalesCommand;
    setWindowTitle(ZQApp().GetMenuRes(m_purchase ? QStringLiteral("110033") : QStringLiteral("110032")));
    SetUserAuthorization(m_purchase ? kPurchaseCommand : kSalesCommand);
    // The purchase and the sales command each keep their own window of this form.
    setProperty(kZQOpenedByCommand, m_purchase ? kPurchaseCommand : kSalesCommand);

    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    // One entry is one line of the form: label, from-field, to-field. The document number and
    // partner labels start empty, as their text depends on m_purchase and is set in
    // OnInitialUpdate.
    const struct {
        int label, from, to;
        const char* caption;
    } rows[] = {
        {IDC_DOCNO_LABEL, IDC_FROM_DOCNO, IDC_TO_DOCNO, ""},
        {IDC_DATE_LABEL, IDC_FROM_DATE, IDC_TO_DATE, "DOCNO_DATE$วันที่ออกเอกสาร:"},
        {IDC_CODE_LABEL, IDC_FROM_CODE, IDC_TO_CODE, ""},
        {IDC_DEPART_LABEL, IDC_FROM_DEPART, IDC_TO_DEPART, "DEPART_CODE$รหัสแผนก:"},
        {IDC_ITEM_LABEL, IDC_FROM_ITEM, IDC_TO_ITEM, "FROM_GOODS$จากรหัสสินค้า:"},
    };
    int row = 0;
    for (const auto& r : rows) {
        lay->addWidget(RegisterControl(r.label, new QLabel(Txt(r.caption), this)), row, 0);
        for (int id : {r.from, r.to}) {
            auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
            f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                // Only the lookup notification is answered here; for any other code the handler
                // returns false, meaning it was not dealt with.
                if (code != FN_LOOKUP)
                    return false;
                lookup(field->GetDlgCtrlID());
                return true;
            });
        }
        lay->addWidget(GetDlgItem(r.from), row, 1);
        lay->addWidget(new QLabel(Txt("TO$ถึง:"), this), row, 2);
        // The row moves on only after the last widget of the line is placed. After the five ranges
        // it stands at 5, which is the line of the check box and the buttons.
        lay->addWidget(GetDlgItem(r.to), row++, 3);
    }
    // The date the cancellation is written with: kept out of sight, as the user
    // is not asked for it.
    auto* date = RegisterControlT(IDC_CANCEL_DATE, new CBMergeEdit(this, IDC_CANCEL_DATE));
    date->hide();

    auto* all = RegisterControlT(IDC_SELECT_ALL, new QCheckBox(ZQRes(QStringLiteral("SELECT_ALL_ITEMS")), this));
    // Bound to clicked, not toggled, so only the user's own click changes the rows; setting the
    // box from code would leave them as they are.
    connect(all, &QCheckBox::clicked, this, [this](bool on) { SelectAll(on); });
    lay->addWidget(all, row, 0);
    const std::pair<int, const char*> buttons[] = {{IDC_LOAD, "!F5_PROCESS_CONDIT$F5=ประมวลผลเงื่อนไข"},
                                                   {IDC_CANCEL_LINES, "!CANCEL_LIST$ยกเลิกรายการ"},
                                                   {IDC_CLEAR, "Clear Date"}};
    int col = 1;
    for (const auto& [id, text] : buttons)
        lay->addWidget(RegisterControl(id, new QPushButton(Txt(text), this)), row, col++);
    connect(GetDlgItemT<QPushButton>(IDC_LOAD), &QPushButton::clicked, this, [this] { LoadOrderLines(); });
    connect(GetDlgItemT<QPushButton>(IDC_CANCEL_LINES), &QPushButton::clicked, this, [this] { CancelCheckedLines(); });
    connect(GetDlgItemT<QPushButton>(IDC_CLEAR), &QPushButton::clicked, this, [this] { ClearForm(); });

    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, COL_COUNT, this));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { OpenOrder(r); });
    // The list goes on the line below the buttons and spans five columns. The fifth column holds
    // no field and takes the spare width, so the fields keep their size when the window grows.
    lay->addWidget(m_list, ++row, 0, 1, 5);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(4, 1);
}

CBMergeEdit* CMyFrmCancelPoSo::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

QString CMyFrmCancelPoSo::headerTable() const { return ZQOrderCancelHeaderTable(m_purchase); }

QString CMyFrmCancelPoSo::lineTable() const { return ZQOrderCancelLineTable(m_purchase); }

void CMyFrmCancelPoSo::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        Field(id)->InitialDate(0);
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_CODE, IDC_TO_CODE, IDC_FROM_ITEM, IDC_TO_ITEM})
        Field(id)->InitialLink(0, &DataSource(), QString(), QStringLiteral("Code"), QString());
    for (int id : {IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
    CBMergeEdit* date = Field(IDC_CANCEL_DATE);
    date->InitialDate(IDC_CANCEL_DATE_BUTTON, 8);
    // The cancellation is dated on the work date the user chose at log-on.
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    // With no work date the field stays empty, and CancelDate falls back at the time of saving.
    if (!work.isEmpty())
        date->SetData(work);

    QStringList headers;
    for (int c = 0; c < COL_COUNT; ++c) {
        QString h = QString::fromLatin1(kColumns[c].header);
        if (c == COL_DOCNO)
            h = m_purchase ? QStringLiteral("DOCNO_PO") : QStringLiteral("SALE_DOCNO");
        else if (c == COL_NAME)
            h = m_purchase ? QStringLiteral("APNAME") : QStringLiteral("AR_NAME");
        // Only the columns from COL_DOCNO to COL_UNIT go through the text lookup. The check
        // column's "S" and the columns after COL_UNIT keep their header as written in kColumns.
        headers << (c >= COL_DOCNO && c <= COL_UNIT ? ZQRes(h) : h);
    }
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < COL_COUNT; ++c) {
        const int w = c == COL_DOCNO ? 120 : c == COL_NAME ? 155 : kColumns[c].width;
        m_list->setColumnWidth(c, w);
        m_list->setColumnHidden(c, w == 0);
    }
    SetDlgItemText(IDC_DOCNO_LABEL, ZQRes(m_purchase ? QStringLiteral("PURCHASE_ORDER_NO") : QStringLiteral("SALE_DOCNO")));
    SetDlgItemText(IDC_CODE_LABEL, ZQRes(m_purchase ? QStringLiteral("APCODE") : QStringLiteral("ARCODE")));
    ClearForm();
}

// Empties the document, date and partner ranges and the list, and puts the cursor in the first
// field. It runs at the start and after a successful cancellation. The hidden cancellation date is
// not touched, so the work date set in OnInitialUpdate stays for the next document.
void CMyFrmCancelPoSo::ClearForm()
{
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_CODE, IDC_TO_CODE})
        Field(id)->ClearData();
    m_list->setRowCount(0);
    GotoDlgCtrl(IDC_FROM_DOCNO);
}

// Opens the pick list that fits the field and puts the chosen code or document number into it.
// Cancelling the list, or a choice that yields no row, leaves the field as it was.
void CMyFrmCancelPoSo::lookup(int id)
{
    CBMergeEdit* f = Field(id);
    QString key, value = QStringLiteral("Code");
    CExQList list(this);
    if (id == IDC_FROM_CODE || id == IDC_TO_CODE) {
        key = m_purchase ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig");
    } else if (id == IDC_FROM_ITEM || id == IDC_TO_ITEM) {
        key = QStringLiteral("ItemTransConfig");
    } else if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        key = m_purchase ? QStringLiteral("POConfig") : QStringLiteral("SaleOrderConfig");
        value = QStringLiteral("DocNo");
        // Only orders that are neither confirmed nor cancelled are offered. A text already typed
        // narrows them to the numbers that start with it.
        QString filter = QStringLiteral("IsConfirm = 0 AND IsCancel = 0");
        // What the user typed is a literal, its quotes doubled and its wildcards escaped.
        const QString typed = f->GetData().trimmed();
        if (!typed.isEmpty())
            filter += QStringLiteral(" AND DocNo LIKE %1%2").arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape));
        list.SetExFilter(filter);
    } else {
        // The date and department fields have no pick list here, so a lookup from them does
        // nothing.
        return;
    }
    CQRowset rs(DataSource());
    if (list.Browse2(rs, key, QString()) && !rs.IsEOF())
        f->SetData(rs.GetFieldValue(value).trimmed());
}

QString CMyFrmCancelPoSo::orderLineTable() const
{
    return m_purchase ? QStringLiteral("ZQPurchaseOrderSub") : QStringLiteral("ZQSaleOrderSub");
}

// Builds the common SELECT for order lines, with what invoices have taken and what earlier
// cancellations have voided as extra columns. It ends in a blank and holds no placeholders, so a
// caller can append its WHERE directly and pass only the parameters of that WHERE. The order line
// must keep the alias s, which the callers' conditions use.
QString CMyFrmCancelPoSo::openLineSelect() const
{
    // Only invoice lines that are not cancelled and have TransState 0 count as taken. The link is
    // the order number plus the line number, and the column holding the line number differs
    // between the purchase and the sales table.
    const QString taken = m_purchase
                              ? QStringLiteral("SELECT COALESCE(SUM(i.Qty), 0) FROM ZQAPInvoiceSub i WHERE i.PORefNo = s.DocNo "
                                               "AND i.PORefLinenum = s.LineNumber AND i.IsCancel = 0 AND i.TransState = 0")
                              : QStringLiteral("SELECT COALESCE(SUM(i.Qty), 0) FROM ZQArInvoiceSub i WHERE i.SORefNo = s.DocNo "
                                               "AND i.RefLineNumber = s.LineNumber AND i.IsCancel = 0 AND i.TransState = 0");
    // Cancelled cancellations are left out, so their quantity is open again.
    const QString voided = QStringLiteral("SELECT COALESCE(SUM(v.VoidQty), 0) FROM %1 v WHERE v.%2 = s.DocNo "
                                          "AND v.RefLineNumber = s.LineNumber AND v.IsCancel = 0 AND v.TransState = 0")
                               .arg(lineTable(), m_purchase ? QStringLiteral("PONo") : QStringLiteral("SONo"));
    const QString header = m_purchase ? QStringLiteral("ZQPurchaseOrder") : QStringLiteral("ZQSaleOrder");
    return QStringLiteral("SELECT s.*, (SELECT MAX(h.DueDate) FROM %1 h WHERE h.DocNo = s.DocNo) AS OrderDueDate, "
                          "(%2) AS TakenQty, (%3) AS VoidedQty FROM %4 s ")
        .arg(header, taken, voided, orderLineTable());
}

// Takes the smaller of the stored remainder and Qty - TakenQty - VoidedQty, rounded and never
// below zero. With Qty 10, taken 3 and voided 2, five are left: a RemainQty of 7 gives 5, while a
// RemainQty of 4 gives 4. If 12 were taken of 10, the result is 0, not -2.
double CMyFrmCancelPoSo::openQuantity(const CQRowset& rs, int qtyDecimals)
{
    // RemainQty is what the last recount left; cancellations (and invoices) written
    // since are not in it yet. What the recount would leave now bounds it.
    const double remain = rs.GetFieldValueDouble(QStringLiteral("RemainQty"));
    const double uncounted = rs.GetFieldValueDouble(QStringLiteral("Qty")) - rs.GetFieldValueDouble(QStringLiteral("TakenQty"))
                             - rs.GetFieldValueDouble(QStringLiteral("VoidedQty"));
    const double open = ZQRound(std::min(remain, uncounted), qtyDecimals);
    return open > 0.0 ? open : 0.0;
}

// The table takes ownership of the new item and deletes one that was in the cell before. The
// shading follows the row index at the time of filling (rows 1, 3, 5 and so on).
void CMyFrmCancelPoSo::setCell(int row, int col, const QString& text, Qt::Alignment align)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    if (row % 2 == 1)
        item->setBackground(XColorFromRef(kOddRowColour));
    m_list->setItem(row, col, item);
}

// Fills the grid with the open lines that fit the ranges. The list is emptied before the query
// runs, so a failed query or an empty result leaves an empty list, not the rows of an earlier
// search.
void CMyFrmCancelPoSo::LoadOrderLines()
{
    QString where = QStringLiteral("WHERE s.TransState = 0 AND s.IsCancel = 0 AND s.RemainQty > 0.0");
    QVariantList params;
    // Adds its condition to the text and its values to params in one step. The placeholders are
    // matched by position, so both have to grow in the same order.
    const auto range = [&](const QString& column, const QString& from, const QString& to, bool isDate) {
        ZQFormFields::AddRange(where, params, column, from, to, isDate);
    };
    range(QStringLiteral("s.DocNo"), Field(IDC_FROM_DOCNO)->GetData(), Field(IDC_TO_DOCNO)->GetData(), false);
    range(QStringLiteral("s.DocDate"), Field(IDC_FROM_DATE)->GetData(), Field(IDC_TO_DATE)->GetData(), true);
    range(m_purchase ? QStringLiteral("s.ApCode") : QStringLiteral("s.ArCode"), Field(IDC_FROM_CODE)->GetData(),
          Field(IDC_TO_CODE)->GetData(), false);
    // The department fields are combo boxes, so they are read with GetComboData, unlike the other
    // ranges.
    range(QStringLiteral("s.DepartCode"), Field(IDC_FROM_DEPART)->GetComboData(), Field(IDC_TO_DEPART)->GetComboData(), false);
    range(QStringLiteral("s.ItemCode"), Field(IDC_FROM_ITEM)->GetData(), Field(IDC_TO_ITEM)->GetData(), false);

    m_list->setRowCount(0);
    CQRowset rs(DataSource());
    if (!rs.Open(openLineSelect() + where + QStringLiteral(" ORDER BY s.DocDate, s.DocNo, s.ItemCode, s.LineNumber"), params)
        || rs.IsEOF())
        return;
    const int qd = ZQApp().QtyPoint, pd = ZQApp().PricePoint, ad = ZQApp().AmountPoint;
    const int n = int(rs.GetRecordCount());
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString codeColumn = m_purchase ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    // The row set moves on in the loop header, so a line that is not shown is stepped over as
    // well.
    for (int i = 0; i < n; ++i, rs.FetchRow()) {
        bar.SetText(QStringLiteral("%1% Complete").arg(i * 100 / n));
        const double open = openQuantity(rs, qd);
        // The query already asks for RemainQty > 0, but that figure can be out of date. With Qty
        // 10, RemainQty 10 and 10 already invoiced, the line passes the query and is dropped here.
        if (open > 0.0) {
            // The grid row is taken from the grid's own count, not from i, because dropped lines
            // would otherwise leave gaps.
            const int r = m_list->rowCount();
            m_list->insertRow(r);
            const auto text = [&](const char* column) { return rs.GetFieldValue(QString::fromLatin1(column)).trimmed(); };
            const QString code = rs.GetFieldValue(codeColumn).trimmed(), item = text("ItemCode"), unit = text("UnitCode");
            setCell(r, COL_CHECK, QString(), Qt::AlignCenter);
            // Without the user-checkable flag the box could not be ticked. The edit flag is left
            // out, so the cell's text cannot be typed over.
            m_list->item(r, COL_CHECK)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            m_list->item(r, COL_CHECK)->setCheckState(Qt::Unchecked);
            setCell(r, COL_DOCNO, text("DocNo"));
            setCell(r, COL_DOCDATE, XDateToShow(text("DocDate")));
            setCell(r, COL_NAME, m_purchase ? GetApName(code) : GetArName(code));
            setCell(r, COL_ITEM, item);
            setCell(r, COL_ITEMNAME, GetItemName(item));
            setCell(r, COL_UNITNAME, OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), unit));
            setCell(r, COL_QTY, MoneyType(rs.GetFieldValueDouble(QStringLiteral("Qty")), qd), right);
            setCell(r, COL_REMAIN, MoneyType(open, qd), right);
            setCell(r, COL_UNIT, unit);
            setCell(r, COL_PACK1, MoneyType(rs.GetFieldValueDouble(QStringLiteral("PackingRate1")), ad));
            setCell(r, COL_PACK2, MoneyType(rs.GetFieldValueDouble(QStringLiteral("PackingRate2")), ad));
            setCell(r, COL_TAXRATE, MoneyType(rs.GetFieldValueDouble(QStringLiteral("TaxRate")), ad));
            setCell(r, COL_DUEDATE, text("OrderDueDate"));
            // The eight class columns from COL_DEPART on must lie side by side and in the order of
            // ZQOrderCancelClassColumns. writeDocument reads them back by the same offset, so
            // moving one of them would store its code under another class.
            for (int k = 0; k < 8; ++k)
                setCell(r, COL_DEPART + k, rs.GetFieldValue(ZQOrderCancelClassColumns()[k]).trimmed());
            setCell(r, COL_WH, text("WHCode"));
            setCell(r, COL_SHELF, text("ShelfCode"));
            // The price is carried at the decimals it is read back with.
            setCell(r, COL_PRICE, MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), pd));
            setCell(r, COL_AMOUNT, MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), ad));
            // The order's own line number, which together with document number and item finds the
            // line again in writeDocument.
            setCell(r, COL_REFLINE, QString::number(rs.GetFieldValueInt(QStringLiteral("LineNumber"))));
            setCell(r, COL_DESC, rs.GetFieldValue(QStringLiteral("MyDescription")));
            setCell(r, COL_CODE, code);
        }
        bar.StepIt();
    }
}

// A row without a check item counts as not ticked.
bool CMyFrmCancelPoSo::IsRowChecked(int row) const
{
    const QTableWidgetItem* it = m_list->item(row, COL_CHECK);
    return it && it->checkState() == Qt::Checked;
}

void CMyFrmCancelPoSo::SetRowCheck(int row, bool checked)
{
    if (QTableWidgetItem* it = m_list->item(row, COL_CHECK))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CMyFrmCancelPoSo::SelectAll(bool checked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        SetRowCheck(r, checked);
}

// Opens the double-clicked line's order in the purchase or sales order form. The filter has to be
// in ParamString before the commands are sent; for order A1 it reads DOCNO='A1'.
void CMyFrmCancelPoSo::OpenOrder(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, COL_DOCNO) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The order form takes the filter as it opens, then shows that order.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(m_purchase ? 20195 : 20201);
    ZQSendMainCommand(1353);
}

// Gives the date in stored form: first the hidden field, then the work date, then today. The
// result is therefore never empty, even when the first two are.
QString CMyFrmCancelPoSo::CancelDate() const
{
    QString date = XDateToStore(Field(IDC_CANCEL_DATE)->GetData());
    if (date.isEmpty())
        date = XDateToStore(ZQDlgOptions().WorkDate);
    if (date.isEmpty())
        date = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    return date;
}

// Prefix of the running number: kind, two-digit year, two-digit month. The Buddhist year is 543
// ahead, so a purchase cancellation of March 2024 gets CCPO6703, or CCPO2403 with Christian years.
// The zero padding keeps the length fixed, which the text ordering in takeNumber relies on.
QString CMyFrmCancelPoSo::NumberPrefix(bool purchase, const QDate& date, bool christianYear)
{
    const int year = date.year() + (christianYear ? 0 : 543);
    return QStringLiteral("%1%2%3")
        .arg(purchase ? QStringLiteral("CCPO") : QStringLiteral("CCSO"))
        .arg(year % 100, 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'));
}

// Proposes the number after the highest one stored for this month, or -00001 when there is none.
// It reserves nothing: another user can be given the same number, and CancelCheckedLines deals
// with that through the set of numbers already tried.
QString CMyFrmCancelPoSo::takeNumber(const QSet<QString>& tried) const
{
    const QString prefix = NumberPrefix(m_purchase, QDate::currentDate(), ZQApp().IsChristianYear != 0);
    QString number = prefix + QStringLiteral("-00001");
    CQRowset rs(DataSource());
    // The running part is padded with zeros, so the highest text is also the highest number, and
    // one row in descending order is enough.
    if (rs.Open(QStringLiteral("SELECT DocNo FROM %1 WHERE DocNo LIKE ?%2 ORDER BY DocNo DESC LIMIT 1")
                    .arg(headerTable(), QLatin1String(kZQLikeEscape)),
                {ZQLikeStartsWith(prefix)})
        && !rs.IsEOF()) {
        QString highest = rs.GetFieldValue(1).trimmed();
        if (XHighRunning(highest))
            number = highest;
    }
    // A number another user took while this one was being written is passed over.
    while (tried.contains(number) && XHighRunning(number))
        ;
    return number;
}

// Writes the cancellation lines and then their header; it has to run inside the caller's unit of
// work, since it returns midway on an error. A false result has two meanings: failed true is an
// error, failed false means that no ticked line had anything left to cancel.
bool CMyFrmCancelPoSo::writeDocument(const QString& docNo, const QString& date, int& written, bool& failed)
{
    CQDataSource& ds = DataSource();
    const int qd = ZQApp().QtyPoint, pd = ZQApp().PricePoint, ad = ZQApp().AmountPoint;
    const int rows = m_list->rowCount();
    const QString user = ZQApp().UserCode.left(10);
    const QString recheck = openLineSelect() + QStringLiteral("WHERE s.DocNo = ? AND s.LineNumber = ? AND s.ItemCode = ? "
                                                              "AND s.TransState = 0 AND s.IsCancel = 0");
    const auto cell = [this](int r, int c) {
        const QTableWidgetItem* it = m_list->item(r, c);
        return it ? it->text().trimmed() : QString();
    };
    written = 0;
    // Set to true up front so that every early return below counts as an error; only the case of
    // no lines written resets it.
    failed = true;
    double total = 0.0;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, rows);
    for (int r = 0; r < rows; ++r) {
        bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / std::max(1, rows)));
        const QString item = cell(r, COL_ITEM), order = cell(r, COL_DOCNO);
        const int refLine = cell(r, COL_REFLINE).toInt();
        // The same test CancelCheckedLines uses to count the ticked rows; the two have to agree.
        if (!IsRowChecked(r) || item.isEmpty()) {
            bar.StepIt();
            continue;
        }
        // What is open now, counting what others cancelled since the list was loaded.
        // On the server the order line is locked first, so that a second user
        // cancelling it at the same moment waits and then sees this cancellation.
        if (ds.Dialect().IsPostgreSQL()) {
            // The row itself is not used; the statement is there for its lock, which lasts until
            // the transaction ends. It must therefore come before the recheck and inside the same
            // unit of work.
            CQRowset lock(ds);
            if (!lock.Open(QStringLiteral("SELECT RowOrder FROM %1 WHERE DocNo = ? AND LineNumber = ? AND ItemCode = ? FOR UPDATE")
                               .arg(orderLineTable()),
                           {order, refLine, item}))
                return false;
        }
        CQRowset rs(ds);
        if (!rs.Open(recheck, {order, refLine, item}))
            return false;
        // A line that is no longer found, for example because its order was cancelled meanwhile,
        // counts as nothing open.
        const double open = rs.IsEOF() ? 0.0 : openQuantity(rs, qd);
        // Never cancels more than the user saw nor more than is open now. With 5 in the list and 3
        // open now, 3 are cancelled; with 5 in the list and 8 open now, it stays at 5.
        const double qty = ZQRound(std::min(MoneyValue(cell(r, COL_REMAIN), qd), open), qd);
        bar.StepIt();
        if (qty <= 0.0)
            continue; // already cancelled or taken in full: not cancelled again
        const double price = MoneyValue(cell(r, COL_PRICE), pd);
        // Rounded line by line before it is added up, so the header's total equals the sum of the
        // stored line amounts. A quantity of 3 at 12.50 gives 37.50.
        const double voidAmount = ZQRound(qty * price, ad);
        ZQOrderCancelLine l;
        l.orderNo = order;
        l.orderDate = cell(r, COL_DOCDATE);
        l.orderDueDate = cell(r, COL_DUEDATE);
        l.partnerCode = cell(r, COL_CODE);
        l.itemCode = item;
        l.unitCode = cell(r, COL_UNIT);
        l.description = cell(r, COL_DESC);
        l.whCode = cell(r, COL_WH);
        l.shelfCode = cell(r, COL_SHELF);
        for (int k = 0; k < 8; ++k)
            l.classCodes << cell(r, COL_DEPART + k);
        // The quantity and amount as ordered; what is cancelled stands apart in voidQty and
        // voidAmount.
        l.qty = ZQRound(MoneyValue(cell(r, COL_QTY), qd), qd);
        l.voidQty = qty;
        l.price = ZQRound(price, pd);
        l.amount = ZQRound(MoneyValue(cell(r, COL_AMOUNT), ad), ad);
        l.voidAmount = voidAmount;
        l.cancelAll = true;
        l.taxRate = ZQRound(MoneyValue(cell(r, COL_TAXRATE), ad), ad);
        l.packingRate1 = ZQRound(MoneyValue(cell(r, COL_PACK1), ad), ad);
        l.packingRate2 = ZQRound(MoneyValue(cell(r, COL_PACK2), ad), ad);
        l.behindIndex = GetServerTime(ds);
        l.refLineNumber = refLine;
        l.lineNumber = r;
        l.isProcess = 0;
        if (!ZQInsertOrderCancelLine(ds, m_purchase, docNo, date, l))
            return false;
        // Queued in the same unit of work as the line, so an error here fails the whole document.
        if (!QueueStockProcess(ds, item, date, m_purchase ? kStockPurchase : kStockSales, kQueueNew, 0))
            return false;
        total += voidAmount;
        ++written;
    }
    // No header may be written without lines. Returning false keeps the unit of work from
    // succeeding, and the cleared flag tells the caller that this was not an error.
    if (written == 0) {
        failed = false;
        return false;
    }
    // The header comes last because its total is known only after the loop. A number already in
    // use therefore shows up only here, after the lines were written, and the whole attempt has to
    // be repeated under another number.
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("DocNo"), docNo);
    AddFieldForSave(QStringLiteral("DocDate"), date, ZQFIELD_DATE);
    AddFieldForSave(QStringLiteral("TotalAmount"), total, ad);
    AddFieldForSave(QStringLiteral("VoidReasonCode"), user);
    AddFieldForSave(QStringLiteral("CreatorCode"), user);
    AddFieldForSave(QStringLiteral("IsCompleteSave"), 1);
    AddFieldForSave(QStringLiteral("CreateDateTime"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), ZQFIELD_DATETIME);
    return InsertDB(headerTable()) == 1;
}

// Returns true only when a document was written. The user's right, the ticks and the confirmation
// are checked before a number is taken, so stopping at any of them leaves the database as it was.
bool CMyFrmCancelPoSo::CancelCheckedLines()
{
    // A cancellation is a new document of the form's command.
    if (!HasRight(QStringLiteral("IsInsert"))) {
        ShowNoRight();
        return false;
    }
    int ticked = 0;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QTableWidgetItem* item = m_list->item(r, COL_ITEM);
        if (IsRowChecked(r) && item && !item->text().trimmed().isEmpty())
            ++ticked;
    }
    if (ticked == 0) {
        AfxMessageBox(ZQRes(QStringLiteral("NOT_CANCEL")));
        return false;
    }
    if (AfxMessageBox(ZQRes(QStringLiteral("CONF_DOC")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    CQDataSource& ds = DataSource();
    // Fixed once before the loop, so that every attempt writes the same date.
    const QString date = CancelDate();
    QSet<QString> tried;
    // A new attempt is made only when the number turns out to be taken; any other error ends the
    // loop at once.
    for (int attempt = 1; attempt <= kNumberTries; ++attempt) {
        const QString docNo = takeNumber(tried);
        // Remembered so that the next takeNumber goes past this number even if the highest stored
        // one still leads to it.
        tried.insert(docNo);
        OnNumberTaken(docNo);
        int written = 0;
        bool failed = false;
        TRACEERR_OFF;
        const bool ok = ZQRunUnitOfWork(ds, [&] { return writeDocument(docNo, date, written, failed); });
        TRACEERR_ON;
        if (ok) {
            // Set only after the unit of work has succeeded, so it never names a document that was
            // not written.
            m_lastDocNo = docNo;
            AfxMessageBox(ZQRes(QStringLiteral("SAVE_DATA_COMPLETE")));
            ClearForm();
            return true;
        }
        if (!failed) {
            // Every ticked line was cancelled or invoiced by another user since the
            // list was loaded: the user is told so and sees the list as it stands now.
            AfxMessageBox(ZQRes(QStringLiteral("CANCEL_TAKEN_MEANWHILE")), MB_OK | MB_ICONINFORMATION);
            LoadOrderLines();
            return false;
        }
        // The unique number refused the header only when another document holds it now.
        CQRowset rs(ds);
        // Zero documents with this number means that something else stopped the save, and another
        // number would not help. If the check itself cannot be read, the save also counts as
        // failed.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(headerTable()), {docNo}) || rs.IsEOF()
            || rs.GetFieldValueInt(1) == 0) {
            AfxMessageBox(ZQRes(QStringLiteral("CANNOT_SAVE_BANG")));
            return false;
        }
    }
    // Reached when every attempt found its number taken.
    AfxMessageBox(ZQRes(QStringLiteral("CANNOT_SAVE_BANG")));
    return false;
}

// F5 loads the list and F11 cancels the ticked lines, like the two buttons. Page Up goes to the
// first field.
void CMyFrmCancelPoSo::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        LoadOrderLines();
        break;
    case Qt::Key_F11:
        CancelCheckedLines();
        break;
    case Qt::Key_PageUp:
        GotoDlgCtrl(IDC_FROM_DOCNO);
        break;
    // Accepted without any action, so that these keys do not reach the base class.
    case Qt::Key_PageDown:
    case Qt::Key_F7:
        break;
    default:
        CMyBaseFormView::keyPressEvent(e);
        // Returns before the accept below, so the base class alone decides whether the key counts
        // as handled.
        return;
    }
    e->accept();
}
