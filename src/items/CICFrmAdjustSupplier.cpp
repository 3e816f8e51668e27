/*
 * Assigns one supplier, with its purchase terms, to many items at once. OnProcess turns the filled
 * ranges into a query through BuildItemQuery and lists the items found, all ticked.
 * OnSaveAssignment then writes the terms for the rows still ticked, in one unit of work. The
 * tables kTerms and kRanges drive the layout, the field setup, the filter and the list columns, so
 * their order and ids matter in several methods. The tree is the state shared between processing
 * and saving: its column 0 holds the tick and column 1 the item code.
 */
#include "CICFrmAdjustSupplier.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CICFrmAdjustSupplier);

namespace {

// The ranges of the item filter: label, from and to ids, the list table (none: a text), the ZQItem column.
struct Range {
    const char* label;
    int from, to;
    const char* table;
    const char* column;
};
// The order is shared with OnProcess: entries 1 to 9 supply the list headers and must match fields
// 1 to 9 of each row read. Entries 1 to 5 need a table, since their names are looked up in it. A
// new range in the middle means changing the SELECT and both loops there.
const Range kRanges[] = {
    {"ITEMCODE", 1092, 1093, nullptr, "Code"},
    {"GROUPCODE_ITEM", 1094, 1095, "ZQItemGroup", "GroupCode"},
    {"ITEMTYPE_CODE", 1080, 1081, "ZQItemType", "TypeCode"},
    {"CATEGORY_CODE", 1082, 1083, "ZQItemCategory", "CategoryCode"},
    {"FORMAT_CODE", 1084, 1085, "ZQItemFormat", "FormatCode"},
    {"ITEMBRANCODE", 1086, 1087, "ZQItemBrand", "BrandCode"},
    {"MYCLASS_CODE", 1088, 1089, nullptr, "MyClass"},
    {"ITEMGRADE", 1090, 1091, nullptr, "MyGrade"},
    {"COLOR_ITEM", 1096, 1097, nullptr, "ColorCode"},
    {"ITEM_SIZE", 1098, 1099, nullptr, "MySize"},
};

// The terms: id, label, row, column, kind (0 text, 1 number, 2 date, 3 unit list, 4 supplier, 5 shown).
struct Term {
    int id;
    const char* label;
    int row, col, kind;
};
// An entry without a label gets just its edit, as the supplier name stands beside the supplier
// code. The kind is applied in OnInitialUpdate.
const Term kTerms[] = {
    {CICFrmAdjustSupplier::IDC_SUPPLIER, "SUPPCODE", 0, 0, 4},  {CICFrmAdjustSupplier::IDC_SUPPLIER_NAME, nullptr, 0, 2, 5},
    {CICFrmAdjustSupplier::IDC_DAYS, "SHIPDATE", 1, 0, 0},      {CICFrmAdjustSupplier::IDC_UNIT, "UNITSOLD", 1, 2, 3},
    {CICFrmAdjustSupplier::IDC_PRICE, "STDPURPRICE", 2, 0, 1},  {CICFrmAdjustSupplier::IDC_PRO_PRICE, "BUYPRICE", 2, 2, 1},
    {CICFrmAdjustSupplier::IDC_PRO_START, "DATESTART", 3, 0, 2}, {CICFrmAdjustSupplier::IDC_PRO_STOP, "DATESTOP", 3, 2, 2},
};

} // namespace

CICFrmAdjustSupplier::CICFrmAdjustSupplier() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("80020$กำหนดผู้จำหน่ายให้สินค้า"));
    SetUserAuthorization(20090);
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    auto* lay = new QGridLayout(this);
    for (const Term& t : kTerms) {
        // A label's id is its field's id plus 20000, so SUPPCODE's label is found from
        // IDC_SUPPLIER; the ranges use the From id the same way.
        if (t.label)
            lay->addWidget(RegisterControlT(t.id + 20000, new QLabel(ZQRes(t.label), this)), t.row, t.col);
        lay->addWidget(RegisterControlT(t.id, new CBMergeEdit(this, t.id)), t.row, t.col + 1);
    }
    int row = 4;
    for (const Range& r : kRanges) {
        lay->addWidget(RegisterControlT(r.from + 20000, new QLabel(ZQRes(r.label), this)), row, 0);
        lay->addWidget(RegisterControlT(r.from, new CBMergeEdit(this, r.from)), row, 1);
        lay->addWidget(new QLabel(ZQRes("TO"), this), row, 2);
        lay->addWidget(RegisterControlT(r.to, new CBMergeEdit(this, r.to)), row, 3);
        ++row;
    }
    const struct {
        int id;
        const char* key;
    } buttons[] = {{IDC_PROCESS, "PROCESS"}, {IDC_SELECT_ALL, "SELECT_ALL"}, {IDC_DESELECT_ALL, "DESELECT_ALL"}, {IDC_SAVE, "SAVE"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = RegisterControlT(buttons[i].id, new QPushButton(ZQRes(buttons[i].key), this));
        lay->addWidget(b, row, i);
        // The lambda outlives the local buttons array, so it captures a copy of the id.
        const int id = buttons[i].id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            if (id == IDC_PROCESS)
                OnProcess();
            else if (id == IDC_SAVE)
                OnSaveAssignment();
            else
                SetAllTicks(id == IDC_SELECT_ALL);
        });
    }
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    QStringList headers{ZQRes("S"), ZQRes("ITEMCODE"), ZQRes("ITEMNAME")};
    // Starts at 1 because the item code already has its header; with tick, code and name this
    // makes twelve columns.
    for (int i = 1; i < 10; ++i)
        headers << ZQRes(kRanges[i].label);
    m_list->setHeaderLabels(headers);
    lay->addWidget(m_list, row + 1, 0, 1, 4);
    lay->setRowStretch(row + 1, 1);
}

void CICFrmAdjustSupplier::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const int price = ZQApp().PricePoint;
    for (const Term& t : kTerms) {
        auto* e = GetDlgItemT<CBMergeEdit>(t.id);
        switch (t.kind) {
        case 1: e->InitialNumber(0, price); break;
        case 2: e->InitialDate(0); break;
        case 3: e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQItemUnit")); break;
        case 4:
            e->InitialLink(1106, ds, QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Name1"));
            // Keeps the name beside the supplier code in step with it. An unknown code or a failed
            // query empties the name, so an old name does not stay next to a new code.
            e->SetNotifyHandler([this](CBMergeEdit* f, int code) {
                if (code == 512 || code == 0) {
                    CQRowset rs(DataSource());
                    SetDlgItemText(IDC_SUPPLIER_NAME,
                                   rs.Open(QStringLiteral("SELECT Name1 FROM ZQAP WHERE Code = ?"), {f->GetData().trimmed()})
                                           && !rs.IsEOF()
                                       ? rs.GetFieldValue(1)
                                       : QString());
                }
                return false;
            });
            break;
        case 5: e->SetReadOnly(true); break;
        default: break;
        }
    }
    // Ranges with a table become code lists at both ends; the rest stay plain text. BuildItemQuery
    // makes the same distinction when it reads them.
    for (const Range& r : kRanges)
        if (r.table)
            for (int id : {r.from, r.to})
                GetDlgItemT<CBMergeEdit>(id)->InitialComboTable(
                    0, ds, QStringLiteral("SELECT Code, Name FROM %1").arg(QLatin1String(r.table)));
}

// Returns the WHERE text and appends its values to params in the order of the question marks. Item
// code A1 to A9 and group G1 give "Code BETWEEN ? AND ? AND GroupCode = ?" with A1, A9, G1. Unlike
// a choice of alternatives, an item has to meet all filled ranges. Column names come from kRanges
// and values are bound, so typed text does not enter the SQL.
QString CICFrmAdjustSupplier::BuildItemQuery(QVariantList& params) const
{
    QStringList conditions;
    for (const Range& r : kRanges) {
        auto value = [&](int id) {
            auto* e = GetDlgItemT<CBMergeEdit>(id);
            return (r.table ? e->GetComboData() : e->GetData()).trimmed();
        };
        const QString from = value(r.from), to = value(r.to);
        // A range counts only with a From value; a To value alone is ignored, and with no From at
        // all the result is empty.
        if (from.isEmpty())
            continue;
        if (to.isEmpty()) {
            conditions << QStringLiteral("%1 = ?").arg(QLatin1String(r.column));
            params << from;
        } else {
            conditions << QStringLiteral("%1 BETWEEN ? AND ?").arg(QLatin1String(r.column));
            params << from << to;
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

void CICFrmAdjustSupplier::OnProcess()
{
    // Cleared before the checks, so a refused or failed run leaves no earlier items that could
    // still be saved.
    m_list->clear();
    QVariantList params;
    const QString where = BuildItemQuery(params);
    // At least one range is required: an empty WHERE would be invalid SQL, and the form does not
    // offer the whole item table.
    if (where.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("PLEASE_CHECKDATA"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_ITEM_FROM);
        return;
    }
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Code, GroupCode, TypeCode, CategoryCode, FormatCode, BrandCode, MyClass, MyGrade,"
                                " ColorCode, MySize FROM ZQItem WHERE %1 ORDER BY Code")
                     .arg(where),
                 params))
        return;
    // The rows are copied and the rowset closed before the names are looked up, so those further
    // lookups do not run while this result is open.
    QList<QStringList> rows;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList r;
        for (int i = 1; i <= 10; ++i)
            r << rs.GetFieldValue(i).trimmed();
        rows << r;
    }
    rs.Close();
    for (const QStringList& r : rows) {
        QStringList cells{QString(), r[0], CICItemHelper(&ds).GetItemName(r[0])};
        // Field i belongs to kRanges[i], whose table gives the name. Group G1 named Tools shows as
        // "G1/Tools"; a code without a name shows alone, and an empty code stays empty.
        for (int i = 1; i <= 5; ++i) {
            const QString name = r[i].isEmpty() ? QString() : OLEDBGetMasterName(QLatin1String(kRanges[i].table), r[i]);
            cells << (name.isEmpty() ? r[i] : r[i] + QLatin1Char('/') + name);
        }
        for (int i = 6; i <= 9; ++i)
            cells << r[i];
        auto* item = new QTreeWidgetItem(m_list, cells);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    // Setting a check state is also what makes Qt draw the box, so this call is needed for new
    // rows even apart from ticking them.
    SetAllTicks(true);
}

void CICFrmAdjustSupplier::SetAllTicks(bool on)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Returns the number of items written: 0 when the user declines, when no supplier is given or when
// the write fails. With nothing ticked it also reports 0.
int CICFrmAdjustSupplier::OnSaveAssignment()
{
    if (ZQUi().MessageBox(this, ZQRes("SAVE_OR_NO"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return 0;
    const QString supplier = GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)->GetData().trimmed();
    if (supplier.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("NOTSPECSUPP"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_SUPPLIER);
        return 0;
    }
    // An empty or invalid date becomes an empty string, which is what AddDate receives for it.
    auto date = [this](int id) {
        const QDate d = GetDlgItemT<CBMergeEdit>(id)->GetDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    };
    const QString start = date(IDC_PRO_START), stop = date(IDC_PRO_STOP), days = GetDlgItemText(IDC_DAYS).trimmed(),
                  unit = GetDlgItemT<CBMergeEdit>(IDC_UNIT)->GetComboData().trimmed();
    const double price = GetDlgItemT<CBMergeEdit>(IDC_PRICE)->GetDouble(),
                 proPrice = GetDlgItemT<CBMergeEdit>(IDC_PRO_PRICE)->GetDouble();
    // The codes and all terms are read from the controls before writing starts, so each item gets
    // the same values.
    QStringList ticked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << m_list->topLevelItem(i)->text(1);
    CQDataSource& ds = DataSource();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // All the ticked items or none: the count told is what was written.
    const bool written = ZQRunUnitOfWork(ds, [&] {
        for (const QString& item : ticked) {
            ZQSideFields f;
            f.Add(QStringLiteral("ItemCode"), item);
            f.Add(QStringLiteral("ApCode"), supplier);
            f.Add(QStringLiteral("TransportTime"), days);
            f.Add(QStringLiteral("BuyPrice"), price);
            f.Add(QStringLiteral("UnitCode"), unit);
            f.AddDate(QStringLiteral("ProStartDate"), start);
            f.AddDate(QStringLiteral("ProStopDate"), stop);
            f.Add(QStringLiteral("ProBuyPrice"), proPrice);
            if (ZQApp().ZQOption[16])
                f.Add(QStringLiteral("isexport"), 0);
            // An existing row for this supplier and item is overwritten with the terms, including
            // those left blank; a row is inserted when none was there to update.
            const long updated =
                f.Update(ds, QStringLiteral("ZQItemSupplier"), QStringLiteral("ApCode = ? AND ItemCode = ?"), {supplier, item});
            // A count of 1 goes on to the next item, 0 tries the insert, and a negative count is a
            // failure. Returning false reports the whole unit of work as failed.
            if (updated < 0 || (updated == 0 && !f.Insert(ds, QStringLiteral("ZQItemSupplier"))))
                return false;
        }
        return true;
    });
    // Restored before the messages below, so they do not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    const int n = written ? int(ticked.size()) : 0;
    // After a failure the user sees this message first and then the total, which is 0.
    if (!written)
        ZQUi().MessageBox(this, ZQRes("SAVE_NOT_COMPLETE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    ZQUi().MessageBox(this, QStringLiteral("%1 %2").arg(ZQRes("TOTALSAVE")).arg(n), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return n;
}
