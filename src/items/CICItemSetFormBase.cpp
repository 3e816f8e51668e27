/*
 * Carries what two item-set forms share: m_building tells the one that builds sets from components
 * from the one that breaks sets back into them. Either way the result is a pair of documents, a
 * stock issue and a finish-goods receipt. Entering or walking to a set (StockType 5) loads its
 * components into the grid, with places, codes and costs in shadow columns that ComponentLine
 * later reads back. A Process draws on the checks, line makers and writers here, and
 * QueueDocuments closes its unit of work. Vouchers are posted inside that unit when the stock can
 * be costed there; otherwise FinishDocuments costs and posts after the commit, and the m_pending
 * fields keep what still waits for CMD_POST_NOW.
 */
#include "CICItemSetFormBase.h"

#include "ZQPostAtOnce.h"

#include "CExQList.h"
#include "ZQItemDocHeader.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLTLSProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQItemDocVouchers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <cmath>
#include <QGridLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

// The building flag picks the labels here and later the grid's id, the price decimals and the
// order of posting. It is stored before the body runs because buildControls reads it. Fields that
// need the data source are set up later, in OnInitialUpdate.
CICItemSetFormBase::CICItemSetFormBase(int templateId, bool building, const char* title, unsigned command)
    : CMyEspeciallyFormView(templateId), m_building(building)
{
    SetFormTitle(QString::fromUtf8(title));
    SetUserAuthorization(command);
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    SetMainTable(QStringLiteral("ZQItem"));
    SetKeyField(QStringLiteral("Code"));
    ZQRegisterItemDocVouchers();
    // The form finds and walks the sets and writes its documents by its
    // Process button; it neither saves, removes nor prints the set itself.
    BindRecordCommand(ZQRecCmd::Save, {});
    BindRecordCommand(ZQRecCmd::Delete, {});
    BindRecordCommand(ZQRecCmd::Print, {});
    buildControls(building ? "NUM_COMPUTE" : "ITEM_STOCKQTY", building ? "QTY_WANT" : "QTY_SEPERATE");
}

void CICItemSetFormBase::buildControls(const char* computedLabel, const char* wantedLabel)
{
    auto* lay = new QGridLayout(this);
    // The callback at the end receives the two number fields as they are made: IDC_ISSUENO goes to
    // m_issueNo and any other id to m_receiptNo, so a third kItemDocNumber entry would overwrite
    // the receipt's pointer.
    ZQLayoutItemDocHeader(this, *this, lay,
                          {{IDC_SETCODE, "ITEMCODE", 0, 0},
                           {IDC_SETNAME, nullptr, 0, 2},
                           {IDC_COMPUTED, computedLabel, 1, 0},
                           {IDC_WANTED, wantedLabel, 1, 2},
                           {IDC_DATE, "AS_DATE", 2, 0},
                           {IDC_ISSUENO, "ISSUEDOC", 3, 0, kItemDocNumber},
                           {IDC_RECEIPTNO, "FG_DOCNO", 3, 2, kItemDocNumber},
                           {IDC_ISSUE_WH, "ISSUE_WAREHOUSE", 4, 0},
                           {IDC_ISSUE_SHELF, "ISSUE_SHELF", 4, 2},
                           {IDC_RECEIPT_WH, "FINISHGOODS_WAREHOUSE", 5, 0},
                           {IDC_RECEIPT_SHELF, "FINISHGOODS_SHELF", 5, 2}},
                          [this](int id, CBRunningEdit* number) { (id == IDC_ISSUENO ? m_issueNo : m_receiptNo) = number; });
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(ZQRes("PROCESS"), this));
    connect(process, &QPushButton::clicked, this, [this] { OnCommand(CMD_PROCESS); });
    lay->addWidget(process, 6, 3);
    // The Calculate button exists on the breaking form alone, yet OnCommand answers CMD_CALCULATE
    // for both.
    if (!m_building) {
        auto* calc = RegisterControlT(IDC_CALCULATE, new QPushButton(ZQRes("CALCULATE"), this));
        connect(calc, &QPushButton::clicked, this, [this] { OnCommand(CMD_CALCULATE); });
        lay->addWidget(calc, 6, 2);
    }
    // The grid's id differs between the two forms, and the same choice has to be made again when
    // it is registered on the next line.
    m_grid = new CBInputListWnd(this, m_building ? 1257 : 1258);
    RegisterControl(m_building ? 1257 : 1258, m_grid);
    lay->addWidget(m_grid, 7, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 6, 0, 1, 2);
    lay->setRowStretch(7, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

// The order matters: the number fields, edits and grid columns must be set up before the closing
// OnClearData and OnBeginNewRecord, which empty them and draw new numbers.
void CICItemSetFormBase::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    const ZQTransDocConfig issue = ZQReadTransDocConfig(*ds, QStringLiteral("ICStkIssueConfig"));
    const ZQTransDocConfig receipt = ZQReadTransDocConfig(*ds, QStringLiteral("ICFinishGoodConfig"));
    m_issueNo->OnInit(this, 1006);
    m_issueNo->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_issueNo->SetOption(ds, QStringLiteral("ZQStkIssue"), issue.docFormat, issue.docGroups, QStringLiteral("DocNo"));
    m_receiptNo->OnInit(this, 1004);
    m_receiptNo->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_receiptNo->SetOption(ds, QStringLiteral("ZQFinishGoods"), receipt.docFormat, receipt.docGroups,
                           QStringLiteral("DocNo"));
    auto* set = GetDlgItemT<CBMergeEdit>(IDC_SETCODE);
    set->InitialLink(1468, ds, QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("Name1"));
    // A picked code goes through EnterSetCode, which remembers it, so leaving the field afterwards
    // with the same code does not load the set a second time. The lookup counts as handled even
    // when nothing was picked; a focus loss is passed on by returning false.
    set->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_LOOKUP) {
            // The lookup lists the sets only.
            const QString picked =
                ZQPickCode(this, DataSource(), QStringLiteral("ItemTransConfig"), QStringLiteral("ZQItem.StockType = 5"));
            if (!picked.isEmpty()) {
                f->SetData(picked);
                EnterSetCode(picked);
            }
            return true;
        }
        if (code == FN_KILLFOCUS)
            EnterSetCode(f->GetData().trimmed());
        return false;
    });
    GetDlgItemT<CBMergeEdit>(IDC_SETNAME)->SetReadOnly(true);
    GetDlgItemT<CBMergeEdit>(IDC_COMPUTED)->InitialNumber(0, app.QtyPoint);
    GetDlgItemT<CBMergeEdit>(IDC_COMPUTED)->SetReadOnly(true);
    GetDlgItemT<CBMergeEdit>(IDC_WANTED)->InitialNumber(0, app.QtyPoint);
    GetDlgItemT<CBMergeEdit>(IDC_DATE)->InitialDate(1471);
    for (int id : {IDC_ISSUE_WH, IDC_RECEIPT_WH})
        GetDlgItemT<CBMergeEdit>(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQWarehouse"));
    for (int id : {IDC_ISSUE_SHELF, IDC_RECEIPT_SHELF}) {
        auto* shelf = GetDlgItemT<CBMergeEdit>(id);
        shelf->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQShelf"));
        // A shelf list shows the shelves of the warehouse chosen beside it.
        const int whId = id == IDC_ISSUE_SHELF ? IDC_ISSUE_WH : IDC_RECEIPT_WH;
        // whId is captured by value, so each shelf list stays tied to its own warehouse field
        // after the loop has moved on.
        shelf->SetNotifyHandler([this, whId](CBMergeEdit* f, int code) {
            if (code == 1358) {
                // The filter is built anew from the warehouse chosen at that moment. Without a
                // warehouse it is empty. The code becomes part of a quoted text, so its quotes are
                // doubled: A'1 gives WHCode = 'A''1'.
                const QString wh = GetDlgItemT<CBMergeEdit>(whId)->GetComboData();
                f->SetComboFilter(wh.isEmpty() ? QString()
                                               : QStringLiteral("WHCode = '%1'").arg(QString(wh).replace(
                                                     QLatin1Char('\''), QStringLiteral("''"))));
            }
            return false;
        });
    }
    // Both formats are required: with a format for the issue but none for the receipt,
    // OnBeginNewRecord draws neither number.
    m_numbered = !issue.docFormat.isEmpty() && !receipt.docFormat.isEmpty();
    m_grid->SetDataSource(ds);
    // Unit prices show the price decimals when building and the amount decimals when breaking.
    const int qty = app.QtyPoint, money = m_building ? app.PricePoint : app.AmountPoint;
    const struct {
        const char* key;
        int width, decimals;
    } columns[] = {{"ITEMCODE", 100, -1}, {"ITEMNAME", 150, -1},           {"UINTCODE", 60, -1},
                   {"UNITPRICE", 70, money}, {"ITEMQTY", 60, qty},          {"AMOUNTS", 80, app.AmountPoint},
                   {"QTY", 60, qty},         {"AMOUNTITEMSETBUILD", 80, qty}};
    // The position in the table is the column's index, so its order must agree with the Col
    // constants by which loadComponents writes. Decimals of -1 mark a text column, the others
    // become number columns; both kinds are locked.
    for (int c = 0; c < 8; ++c)
        m_grid->InsertColumn(c, ZQRes(QString::fromLatin1(columns[c].key)), columns[c].width,
                             columns[c].decimals < 0 ? GRID_TEXT_LOCKED : GRID_NUMBER_LOCKED, QString(),
                             columns[c].decimals < 0 ? 999 : columns[c].decimals);
    // This order must agree with the Sh constants. The six columns from OppositeUnit to FormatCode
    // have to stay side by side, because loadComponents writes them as ShOppUnit + i and
    // ComponentLine reads them as one range.
    const char* const shadows[] = {"RowOrder", "WHCode",   "ShelfCode", "OppositeUnit", "CategoryCode",
                                   "GroupCode", "BrandCode", "TypeCode", "FormatCode",  "Cost"};
    for (int s = 0; s < int(std::size(shadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(shadows[s]));
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(0xFFECEC);
    // OnClearData asks for the focus on the set code and OnBeginNewRecord then for the date, so
    // the later request decides where a freshly opened form stands.
    OnClearData();
    OnBeginNewRecord();
}

void CICItemSetFormBase::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // Fresh numbers where the documents are numbered by a format.
    if (m_numbered) {
        m_issueNo->RunningAgain(QString());
        m_receiptNo->RunningAgain(QString());
    }
    GotoDlgCtrl(IDC_DATE);
    m_components.clear();
}

// Empties the set, its figures and the grid, and puts the work date back. The pointer tests let it
// pass over number fields, a date or a grid that do not exist yet.
void CICItemSetFormBase::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // The document numbers are emptied on the building form only; the breaking form keeps them
    // when its set is cleared.
    if (m_building && m_issueNo) {
        m_issueNo->ClearData();
        m_receiptNo->ClearData();
    }
    for (int id : {IDC_SETCODE, IDC_SETNAME, IDC_COMPUTED, IDC_WANTED})
        SetDlgItemText(id, QString());
    GotoDlgCtrl(IDC_SETCODE);
    // With the remembered code gone, typing the same set again loads it again instead of being
    // taken as already handled.
    m_lastSet.clear();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DATE))
        d->SetDate(ZQItemDocWorkDate());
    if (m_grid)
        m_grid->DeleteContents();
}

// Returns whether a set stands loaded for the code. An unknown code, an item that is not a set or
// a failed read all end in OnClearData, which also empties the typed code.
bool CICItemSetFormBase::EnterSetCode(const QString& code)
{
    // The code handled last, or a field left empty as it was: nothing to do. A
    // clearing here would take the focus back to the field, so that no one
    // could leave it (nor a second such form take the focus).
    if (code == m_lastSet)
        return !code.isEmpty();
    // Remembered before the load, so that a focus loss raised while the set is loading finds the
    // same code and returns at once instead of loading again.
    m_lastSet = code;
    CQRowset rs(DataSource());
    if (!code.isEmpty()
        && rs.Open(QStringLiteral("SELECT Code, StockType, Name1 FROM ZQItem WHERE StockType = 5 AND Code = ?"), {code})
        && !rs.IsEOF()) {
        OnLoadData(rs);
        return true;
    }
    OnClearData();
    return false;
}

// Reached from EnterSetCode and with any other rowset positioned on an item; the row must carry
// StockType and Code, since both are read from it.
void CICItemSetFormBase::OnLoadData(CQRowset& rs)
{
    if (!rs.IsOpen())
        return;
    m_grid->DeleteContents();
    if (rs.GetFieldValueInt(QStringLiteral("StockType")) != 5)
        return;
    const QString code = rs.GetFieldValue("Code");
    // A set reached without typing is remembered too, so leaving the code field does not reload
    // it. WriteHeader later stores this value as the documents' ItemSetCode.
    m_lastSet = code;
    GetDlgItemT<CBMergeEdit>(IDC_SETCODE)->SetData(code);
    GotoDlgCtrl(IDC_SETCODE);
    SetDlgItemText(IDC_SETNAME, CICItemHelper(&DataSource()).GetItemName(code));
    loadComponents(code);
    // Asked for last, once loadComponents has filled the grid and m_components for this set.
    GetDlgItemT<CBMergeEdit>(IDC_COMPUTED)->SetData(ComputedNumber(code));
}

// Reads the component rows in RowOrder and fills one grid line for each: the visible figures, then
// the shadow cells a Process needs. A failed read leaves m_components empty.
void CICItemSetFormBase::loadComponents(const QString& setCode)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    m_components.clear();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQITEMComponents WHERE ParentCode = ? ORDER BY RowOrder"), {setCode}))
        return;
    struct Comp {
        QString item, unit, rowOrder;
        double price, qty, amount;
    };
    // The rows are gathered first and the rowset closed, so the queries made for each component
    // below do not run while this one is still open on the same source.
    QList<Comp> comps;
    for (; !rs.IsEOF(); rs.FetchRow())
        comps.append({rs.GetFieldValue("ItemCode"), rs.GetFieldValue("UnitCode"), rs.GetFieldValue("RowOrder"),
                      ZQRound(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint),
                      ZQRound(rs.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint),
                      ZQRound(rs.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint)});
    rs.Close();
    for (int row = 0; row < comps.size(); ++row) {
        const Comp& c = comps[row];
        m_components << c.item;
        CQRowset it(ds);
        // A component not on file shows a stock of 0 and gets no code cells, but its line is still
        // made.
        double stock = 0;
        QStringList codes;
        if (it.Open(QStringLiteral("SELECT StockQty, OppositeUnit, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode"
                                   " FROM ZQItem WHERE Code = ?"),
                    {c.item})
            && !it.IsEOF()) {
            // Fields are counted from 1 in the order of the SELECT: 1 is StockQty, and 2 to 7 are
            // the six codes in shadow column order.
            stock = it.GetFieldValueDouble(1);
            for (int i = 2; i <= 7; ++i)
                codes << it.GetFieldValue(i);
        }
        it.Close();
        // The item's defaults are read twice: this call supplies the warehouse and shelf, the
        // later one the unit cost with its unit and unit type.
        const ZQItemDocDefaults d = ZQGetItemDocDefaults(ds, c.item, 0, app.PricePoint);
        m_grid->SetData(c.item, ColItem, row);
        m_grid->SetData(CICItemHelper(&ds).GetItemName(c.item), ColName, row);
        m_grid->SetData(c.unit, ColUnit, row);
        m_grid->SetData(QString::number(c.price, 'f', app.PricePoint), ColPrice, row);
        m_grid->SetData(QString::number(c.qty, 'f', app.QtyPoint), ColQty, row);
        m_grid->SetData(QString::number(c.amount, 'f', app.AmountPoint), ColAmount, row);
        m_grid->SetData(QString::number(ZQRound(stock, app.QtyPoint), 'f', app.QtyPoint), ColStock, row);
        m_grid->SetShadowData(c.rowOrder, ShRowOrder, row);
        m_grid->SetShadowData(ZQCodePart(d.whCode), ShWH, row);
        m_grid->SetShadowData(ZQCodePart(d.shelfCode), ShShelf, row);
        for (int i = 0; i < codes.size(); ++i)
            m_grid->SetShadowData(codes[i], ShOppUnit + i, row);
        // The component's own cost, per stock unit, taken to the line's unit.
        const ZQItemDocDefaults own = ZQGetItemDocDefaults(ds, c.item, 4, app.CostPoint);
        double cost = own.unitCost;
        // Conversion is needed only when the line's unit differs from the one the cost is given
        // in. A cost of 5 with rates 12 and 1 becomes 5 * 12 / 1 = 60 for the line's unit. A
        // second rate of 0 leaves the cost unconverted, which avoids a division by zero.
        if (own.unitType == 1 && c.unit != own.unitCode) {
            double r1 = 1, r2 = 1;
            GetPackingOrTaxRate(ds, c.item, c.unit, 1, QString(), r1, r2);
            if (r2 > 0)
                cost = ZQRound(cost * r1 / r2, app.CostPoint);
        }
        // Kept as text with the amount's decimals, the same AmountPoint with which ComponentLine
        // reads it back: at two decimals 3.456 is kept as 3.46.
        m_grid->SetShadowData(QString::number(cost, 'f', app.AmountPoint), ShCost, row);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
}

// --- the checks and the writing of a Process -----------------------------------------------------

bool CICItemSetFormBase::refuse(const char* key, int focusId)
{
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    // The constant false lets a check end in one step with return refuse(...). A focusId of 0
    // leaves the focus where it is.
    return false;
}

// An invalid or empty date gives an empty text, so callers receive either yyyy/MM/dd or nothing.
QString CICItemSetFormBase::DateStored() const
{
    const QDate d = GetDlgItemT<CBMergeEdit>(IDC_DATE)->GetDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

double CICItemSetFormBase::Number(int id) const
{
    return MoneyValue(GetDlgItemText(id), ZQApp().QtyPoint);
}

// Stops at the first failure and puts the focus on the field concerned. Places come first, then
// the period, then the two numbers; it writes nothing.
bool CICItemSetFormBase::CheckDocuments(bool placesNeeded)
{
    CQDataSource& ds = DataSource();
    if (placesNeeded)
        for (int id : {IDC_ISSUE_WH, IDC_ISSUE_SHELF, IDC_RECEIPT_WH, IDC_RECEIPT_SHELF})
            if (GetDlgItemT<CBMergeEdit>(id)->GetComboData().trimmed().isEmpty())
                return refuse("NOLOCATION_FOR_BUILD", id);
    // Unlike the other refusals, this branch shows no message of its own and only moves the focus
    // to the date.
    if (IsPeriodClosed(ds, DateStored(), false)) {
        GotoDlgCtrl(IDC_DATE);
        return false;
    }
    const struct {
        int id;
        const char* table;
    } numbers[] = {{IDC_ISSUENO, "ZQStkIssue"}, {IDC_RECEIPTNO, "ZQFinishGoods"}};
    // Each number is looked up in its own table, so an issue and a receipt may carry the same
    // number.
    for (const auto& n : numbers) {
        const QString no = GetDlgItemText(n.id).trimmed();
        if (no.isEmpty())
            return refuse("CANNOT_SAVE_NO_DOCNO", n.id);
        CQRowset rs(ds);
        // The table name comes from the fixed list above and the typed number is bound as a
        // parameter. A count that cannot be read refuses the number just as a duplicate does.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n.table)), {no})
            || rs.GetFieldValueInt(1) > 0)
            return refuse("DOCNO_DUPLICATE", n.id);
    }
    return true;
}

// Inserts one header, of the issue or of the receipt, on the data source given; false tells the
// caller that its unit of work must not be committed.
bool CICItemSetFormBase::WriteHeader(CQDataSource& ds, bool issue, const QString& no, const QString& date, double amount)
{
    ZQSideFields h;
    h.Add(QStringLiteral("DocNo"), no);
    h.Add(QStringLiteral("DocDate"), date);
    h.Add(QStringLiteral("GLTransData"), QStringLiteral("0"));
    h.Add(QStringLiteral("GLFormat"), GetDefaultGLFormat(ds, issue ? kIssueFormats : kReceiptFormats));
    h.Add(QStringLiteral("GLStartPosting"), 0);
    h.Add(QStringLiteral("SumOfAmount"), amount);
    h.Add(QStringLiteral("ItemSetCode"), m_lastSet);
    h.Add(QStringLiteral("IsCompleteSave"), 1); // written with its lines in the same unit of work
    // The user code is cut to its first ten characters.
    h.Add(QStringLiteral("CreatorCode"), ZQApp().UserCode.left(10));
    h.Add(QStringLiteral("CreateDateTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00")));
    h.Add(QStringLiteral("RowVersion"), 1);
    if (ZQApp().ZQOption[16])
        h.Add(QStringLiteral("isexport"), 0);
    return h.Insert(ds, issue ? QStringLiteral("ZQStkIssue") : QStringLiteral("ZQFinishGoods"));
}

// Writes one line of either document. The two share most columns; the issue alone may carry
// RetQty, and the receipt alone carries Cost and Amount. The cost of an issue line is read back
// later from SumOfCost, in issueCosted.
bool CICItemSetFormBase::WriteLine(CQDataSource& ds, bool issue, const QString& no, const QString& date, int lineNumber,
                                   const Line& l)
{
    double r1 = 1, r2 = 1;
    GetPackingOrTaxRate(ds, l.item, l.unit, 1, QString(), r1, r2);
    // Lines of the new documents wait for the stock engine's order when the company asks for it.
    const bool behind = ZQItemDocCompanyInt(ds, "IsBehindIndex") != 0;
    ZQSideFields f;
    f.Add(QStringLiteral("DocNo"), no);
    f.Add(QStringLiteral("DocDate"), date);
    f.Add(QStringLiteral("ItemCode"), l.item);
    f.Add(QStringLiteral("UnitCode"), l.unit);
    f.Add(QStringLiteral("Qty"), l.qty);
    if (issue) {
        // Components issued to build may come back by an issue return; sets broken may not.
        if (m_building)
            f.Add(QStringLiteral("RetQty"), l.qty);
    } else {
        f.Add(QStringLiteral("Cost"), l.cost);
        f.Add(QStringLiteral("Amount"), l.amount);
    }
    f.Add(QStringLiteral("WHCode"), l.wh);
    f.Add(QStringLiteral("ShelfCode"), l.shelf);
    const char* const columns[] = {"OppositeUnit", "CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"};
    // The codes are matched to the columns by position, so SetLine and ComponentLine must add them
    // in this order. A line without codes leaves these columns out of the insert.
    for (int i = 0; i < 6 && i < l.codes.size(); ++i)
        f.Add(QString::fromLatin1(columns[i]), l.codes[i]);
    f.Add(QStringLiteral("TaxRate"), 0);
    // A rate of zero or less is stored as 1, so a packing rate written here stays above zero
    // unless rounding to four decimals takes it there.
    f.Add(QStringLiteral("PackingRate1"), r1 > 0 ? ZQRound(r1, 4) : 1.0);
    f.Add(QStringLiteral("PackingRate2"), r2 > 0 ? ZQRound(r2, 4) : 1.0);
    f.Add(QStringLiteral("BehindIndex"), GetServerTime(ds));
    f.Add(QStringLiteral("IsProcess"), behind ? 0 : 1);
    f.Add(QStringLiteral("LineNumber"), lineNumber);
    // The same pair of values, 8 for the issue and 1 for the receipt, is written as DocType by
    // QueueDocuments and has to stay in step with it.
    f.Add(QStringLiteral("MyType"), issue ? 8 : 1);
    if (ZQApp().ZQOption[16])
        f.Add(QStringLiteral("isexport"), 0);
    if (!f.Insert(ds, issue ? QStringLiteral("ZQStkIssueSub") : QStringLiteral("ZQFinishGoodsSub")))
        return false;
    // A receipt brings the item into a place, so that warehouse and shelf are also entered for the
    // item; if that fails, the line counts as failed.
    return issue || ZQEnsureItemWarehouse(ds, l.item, l.wh, l.shelf);
}

// Makes the line for the set itself. Cost and amount are not set here, so a caller that receives
// sets has to fill them in. A set that cannot be read gives a line without unit and codes.
CICItemSetFormBase::Line CICItemSetFormBase::SetLine(const QString& setCode, double qty, const QString& wh,
                                                     const QString& shelf)
{
    Line l;
    l.item = setCode;
    l.qty = qty;
    l.wh = wh;
    l.shelf = shelf;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT DefSaleUnitCode, OppositeUnit, CategoryCode, GroupCode, BrandCode, TypeCode,"
                               " FormatCode, DefStkUnitCode FROM ZQItem WHERE Code = ?"),
                {setCode})
        && !rs.IsEOF()) {
        // The default sale unit is preferred; when it is blank, field 8, the default stock unit,
        // takes its place.
        l.unit = rs.GetFieldValue(1).trimmed();
        if (l.unit.isEmpty())
            l.unit = rs.GetFieldValue(8).trimmed();
        for (int i = 2; i <= 7; ++i)
            l.codes << rs.GetFieldValue(i);
    }
    return l;
}

// Takes a component's line from the grid, with the quantity and place given by the caller; the
// grid's own quantity is not used.
CICItemSetFormBase::Line CICItemSetFormBase::ComponentLine(int row, double qty, const QString& wh, const QString& shelf)
{
    CZQSWinApp& app = ZQApp();
    Line l;
    l.item = m_grid->GetData(ColItem, row).trimmed();
    l.unit = m_grid->GetData(ColUnit, row).trimmed();
    l.qty = ZQRound(qty, app.QtyPoint);
    l.wh = wh;
    l.shelf = shelf;
    l.cost = MoneyValue(m_grid->GetShadowData(ShCost, row), app.AmountPoint);
    // Worked from the rounded quantity, so that the stored amount agrees with the stored quantity
    // and cost: 3 at 12.35 gives 37.05.
    l.amount = ZQRound(l.qty * l.cost, app.AmountPoint);
    for (int s = ShOppUnit; s <= ShFormat; ++s)
        l.codes << m_grid->GetShadowData(s, row);
    return l;
}

// Enters both documents in the stock, log, processdoc and posting queues on the caller's data
// source, then tries to post them there. The first step that fails returns false, and the caller
// must then drop the whole unit.
bool CICItemSetFormBase::QueueDocuments(CQDataSource& ds, const QString& issueNo, const QString& receiptNo,
                                        const QString& date, const QStringList& issueItems,
                                        const QStringList& receiptItems)
{
    const QString user = ZQApp().UserCode;
    QStringList seen;
    // The comma expression notes the item before queueing it, so an item on several lines is
    // queued once. The list is emptied between the documents, because an item on both sides needs
    // one entry for the issue and one for the receipt.
    for (const QString& i : issueItems)
        if (!seen.contains(i) && (seen << i, !QueueStockProcess(ds, i, date, kQueueStockIssue, kQueueNew, 0, true)))
            return false;
    seen.clear();
    for (const QString& i : receiptItems)
        if (!seen.contains(i) && (seen << i, !QueueStockProcess(ds, i, date, kQueueFinishGood, kQueueNew, 0, true)))
            return false;
    if (!LogDocTrans(ds, issueNo, date, kQueueStockIssue, kQueueNew, user, true)
        || !LogDocTrans(ds, receiptNo, date, kQueueFinishGood, kQueueNew, user, true)
        || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 8)"), {issueNo}) != 1
        || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 1)"), {receiptNo}) != 1)
        return false;
    // Both vouchers wait in the posting queue with the documents, so that a
    // committed build is never left unposted.
    for (const auto& [no, source, group] :
         {std::tuple{issueNo, kIssueSource, kIssueGroup}, std::tuple{receiptNo, kReceiptSource, kReceiptGroup}}) {
        CGLTLSProcess p(&ds);
        p.m_DocNo = no;
        p.m_DocDate = date;
        p.m_Source = source;
        p.m_GLGroup = group;
        if (p.QueueDocument() != ZQPostStatus::Queued)
            return false;
    }
    return postInUnit(ds, date, issueNo, receiptNo, issueItems + receiptItems);
}

// True means that the unit may be committed, not that the vouchers are posted; m_postedInUnit
// tells that.
bool CICItemSetFormBase::postInUnit(CQDataSource& ds, const QString& date, const QString& issueNo, const QString& receiptNo,
                                    const QStringList& items)
{
    // Where the program costs the stock itself, both documents are costed and
    // their vouchers posted in the Process's unit: a voucher that does not
    // balance refuses the Process, and neither document is kept.
    m_postedInUnit = false;
    m_unitRefusal.clear();
    bool costed = false;
    if (CreateGLTrans() != 1)
        return true;
    if (!ZQCostInUnit(ds, items, costed))
        return false;
    // No error, but the stock was not costed here: the documents are kept, and FinishDocuments
    // sees to costs and vouchers after the commit.
    if (!costed)
        return true;
    for (const auto& [no, source, group] :
         {std::tuple{issueNo, kIssueSource, kIssueGroup}, std::tuple{receiptNo, kReceiptSource, kReceiptGroup}}) {
        CGLTLSProcess p(&ds);
        p.m_AmountDecimals = ZQApp().AmountPoint;
        p.m_DocNo = no;
        p.m_DocDate = date;
        p.m_Source = source;
        p.m_GLGroup = group;
        const ZQPostStatus status = p.PostGLNow(0);
        m_unitRefusal = ZQVoucherRefusal(p);
        // A refusal text stops the Process even when the status is not Failed. If the issue posts
        // and the receipt is refused, false is returned for both, so that they are dropped
        // together.
        if (!m_unitRefusal.isEmpty() || status == ZQPostStatus::Failed)
            return false;
    }
    m_postedInUnit = true;
    return true;
}

void CICItemSetFormBase::refuseProcess()
{
    // The voucher's own reason is shown when there is one, the general failure text otherwise. The
    // reason is then cleared, so a later failure of another kind does not repeat it.
    if (m_unitRefusal.isEmpty()) {
        refuse("MSG_PROCESSITEMSET_FAIL");
        return;
    }
    ZQUi().MessageBox(this, m_unitRefusal, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    m_unitRefusal.clear();
}

// --- after the commit: costs and vouchers --------------------------------------------------------

bool CICItemSetFormBase::issueCosted(const QString& issueNo, double& cost)
{
    CQDataSource& ds = DataSource();
    // The stock engine takes the queue rows of the items it has costed; while
    // an item of the issue still waits there, its cost is not known.
    CQRowset rs(ds);
    // A failed read is answered like a waiting item: the cost stays unknown and is not taken as
    // zero.
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock WHERE ItemCode IN"
                                " (SELECT ItemCode FROM ZQStkIssueSub WHERE DocNo = ?)"),
                 {issueNo})
        || rs.GetFieldValueInt(1) > 0)
        return false;
    rs.Close();
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkIssueSub WHERE DocNo = ?"), {issueNo})
        || rs.IsEOF())
        return false;
    cost = ZQRound(rs.GetFieldValueDouble(1), ZQApp().CostPoint);
    return true;
}

// Posts what can be posted now and returns false while a cost is still awaited, so it may be
// called again for the same documents. FinishDocuments must have set m_pendingDate and
// m_pendingReceipt before the first call.
bool CICItemSetFormBase::priceAndPost(const QString& issueNo, const QString& receiptNo)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    double issueCost = 0;
    const bool costed = issueCosted(issueNo, issueCost);
    auto post = [&](const QString& no, int source, int group) {
        CGLTLSProcess p(&ds);
        p.m_DocNo = no;
        p.m_DocDate = m_pendingDate;
        p.m_Source = source;
        p.m_GLGroup = group;
        ZQPostWait wait;
        const ZQPostStatus status = p.PostDocument(0, CreateGLTrans(), app.InventoryMethod, wait);
        // Posted after the commit (the stock costed by a processing service),
        // a voucher that does not balance is kept unconfirmed, and the clerk told.
        if (!p.m_Unbalanced.isEmpty())
            ZQTellVoucherLeftOut(this, p.m_Problems);
        return status;
    };
    if (!m_building) {
        // The components came back at their own cost; the sets leave at the cost the engine gives them.
        if (!m_pendingReceipt.isEmpty()) {
            post(receiptNo, kReceiptSource, kReceiptGroup);
            m_pendingReceipt.clear();
        }
        if (!costed)
            return false;
        post(issueNo, kIssueSource, kIssueGroup);
        return true;
    }
    if (!costed)
        return false;
    // The stock engine gives the sets the cost of what was issued to build
    // them; until the receipt carries it, its voucher waits.
    {
        CQRowset rs(ds);
        // The issue's cost is rounded to the amount's decimals before comparing, and the tolerance
        // absorbs floating-point noise. With two decimals, a cost of 100.004 becomes 100.00 and
        // matches a receipt of 100.00; a receipt still at 0 leaves both vouchers waiting.
        if (!rs.Open(QStringLiteral("SELECT COALESCE(SumOfAmount, 0) FROM ZQFinishGoods WHERE DocNo = ?"), {receiptNo}) || rs.IsEOF()
            || std::fabs(rs.GetFieldValueDouble(1) - ZQRound(issueCost, app.AmountPoint)) > 0.005)
            return false;
    }
    post(issueNo, kIssueSource, kIssueGroup);
    post(receiptNo, kReceiptSource, kReceiptGroup);
    return true;
}

// Runs after the commit, so a failure here does not undo the documents; it only leaves their
// vouchers pending.
void CICItemSetFormBase::FinishDocuments(const QString& issueNo, const QString& receiptNo, const QStringList& items)
{
    if (m_postedInUnit) {
        // Costed and posted with the documents.
        m_pendingIssue.clear();
        m_pendingReceipt.clear();
        return;
    }
    m_pendingIssue = issueNo;
    m_pendingReceipt = receiptNo;
    // The date is kept with the numbers because the form's date may have been changed by the time
    // CMD_POST_NOW posts them.
    m_pendingDate = DateStored();
    QStringList all = items;
    all.removeDuplicates();
    ZQDocumentRoad::CostStock(DataSource(), all, m_pendingDate);
    if (priceAndPost(issueNo, receiptNo)) {
        m_pendingIssue.clear();
        m_pendingReceipt.clear();
        return;
    }
    // The pending fields stay filled on this path, which is what allows CMD_POST_NOW to try again.
    refuse("NOT_COSTED_YET");
}

bool CICItemSetFormBase::OnCommand(int id)
{
    switch (id) {
    case CMD_PROCESS: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int done = Process();
        QApplication::restoreOverrideCursor();
        (void)done;
        return true;
    }
    case CMD_CALCULATE: Calculate(); return true;
    case CMD_POST_NOW:
        // Nothing happens when no issue is pending. The numbers are cleared only after
        // priceAndPost succeeds; until then each further command tries again and tells the clerk
        // that the cost is still missing.
        if (!m_pendingIssue.isEmpty() && priceAndPost(m_pendingIssue, m_pendingReceipt)) {
            m_pendingIssue.clear();
            m_pendingReceipt.clear();
        } else if (!m_pendingIssue.isEmpty()) {
            refuse("NOT_COSTED_YET");
        }
        return true;
    default: return false;
    }
}
