/*
 * Edits the selling prices of one item in three grids: its price structure, its prices by quantity
 * and its promotion prices, each stored in a table of its own. One column list per grid, from
 * columnsOf, drives the building of the grid, the loading of its rows and their saving, so the
 * three stay in step. m_loaded names the item whose rows the grids hold, and Save writes for no
 * other code. A save replaces the item's rows in one transaction, carries the stock unit's
 * quantity prices over to the item card and then empties the form.
 */
#include "CBILLFrmPriceList.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <vector>

ZQ_REGISTER_VIEW(CBILLFrmPriceList);

namespace {

using PriceListForm = CBILLFrmPriceList;

// The kind of value decides how a cell is treated on its way in and out: quantities and prices are
// formatted on loading and parsed on saving, dates are converted to their stored form, and choices
// are stored as the number of the entry.
enum class Val { Code, Qty, Price, Date, Choice, Text };
// Describes one grid column: the key of its heading, the grid's cell kind, the kind of value, the
// table column and the proposed value. Its position in the list is also the grid's column number,
// which taxColumn and writeRows count on.
struct Column {
    const char* key;
    int kind;
    Val val;
    const char* column;
    const char* def; // "@FROM", "@TO": the open date bounds; "@SALE", "@TAX": the company's defaults
};
using Columns = std::vector<Column>;

// Builds the layout shared by the quantity prices and the price structure: unit 0, quantities 1
// and 2, dates 3 and 4, sale type 5, transport 6, eight prices 7 to 14 and tax type 15. With texts
// set, the price cells hold free text and no column proposes a value; the quantities remain
// numbers.
Columns levelColumns(bool texts, const char* from, const char* to)
{
    Columns c = {{"UNITCODE", GRID_LIST, Val::Code, "UnitCode", ""},
                 {"FROM_QTY", GRID_NUMBER, Val::Qty, from, texts ? "" : "1"},
                 {"TO_QTY", GRID_NUMBER, Val::Qty, to, texts ? "" : "99999"},
                 {"FROM_DATE1", GRID_DATE, Val::Date, "StartDate", texts ? "" : "@FROM"},
                 {"STOPDATE", GRID_DATE, Val::Date, "StopDate", texts ? "" : "@TO"},
                 {"SALETYPE", GRID_CHOICE, Val::Choice, "SaleType", texts ? "" : "@SALE"},
                 {"CONDIT_TRANS", GRID_CHOICE, Val::Choice, "TransportType", ""}};
    static const char* const prices[] = {"SalePrice1", "SalePrice2", "SalePrice3", "SalePrice4",
                                         "SalePrice5", "SalePrice6", "SalePrice7", "SalePrice8"};
    static const char* const keys[] = {"SALEPRICE1", "SALEPRICE2", "SALEPRICE3", "SALEPRICE4",
                                       "SALEPRICE5", "SALEPRICE6", "SALEPRICE7", "SALEPRICE8"};
    // The first price lands in column 7 because seven columns stand before it. writeRows uses that
    // offset, so a column added ahead of the prices has to be allowed for there too.
    for (int i = 0; i < 8; ++i)
        c.push_back({keys[i], texts ? GRID_TEXT : GRID_NUMBER, texts ? Val::Text : Val::Price, prices[i], ""});
    c.push_back({"TAX_TYPE", GRID_CHOICE, Val::Choice, "TaxType", texts ? "" : "@TAX"});
    return c;
}

// The lists are built on the first call and live as long as the program, so callers may keep the
// reference.
const Columns& columnsOf(PriceListForm::Grid g)
{
    static const Columns qty = levelColumns(false, "FromQty", "ToQty");
    static const Columns promo = {{"UNITCODE", GRID_LIST, Val::Code, "UnitCode", ""},
                                  {"FROM_QTY", GRID_NUMBER, Val::Qty, "FromQty", "1"},
                                  {"TO_QTY", GRID_NUMBER, Val::Qty, "ToQty", "99999"},
                                  {"FROM_DATE1", GRID_DATE, Val::Date, "FromDate", ""},
                                  {"STOPDATE", GRID_DATE, Val::Date, "ToDate", ""},
                                  {"FROM_AR_GROUP", GRID_LIST, Val::Code, "FromARGroup", ""},
                                  {"TO_AR_GROUP", GRID_LIST, Val::Code, "ToARGroup", ""},
                                  {"PROMOTION_PRICE", GRID_NUMBER, Val::Price, "SalePrice", ""},
                                  {"LIST_SALE", GRID_TEXT, Val::Text, "DiscountWord", ""},
                                  {"TAX_TYPE", GRID_CHOICE, Val::Choice, "TaxType", ""}};
    static const Columns structure = levelColumns(true, "StartQty", "StopQty");
    return g == PriceListForm::QtyPrices ? qty : g == PriceListForm::PromoPrices ? promo : structure;
}
// These three arrays are indexed by the Grid value, so their entries must keep the order of that
// enum. The order in which the grids stand on the form is set separately in the constructor.
const char* const kTables[] = {"ZQPriceList", "ZQPromoPrice", "ZQPriceList2"};
const char* const kCaptions[] = {"DEF_PRICE", "PERIOD_PROMOTION", "GOOD_PRICE_STRUCTURE"};
const unsigned kColors[] = {0xF2F2E6, 0xEAF1FF, 0xF2F2E6};

int decimalsOf(Val v)
{
    return v == Val::Qty ? ZQApp().QtyPoint : v == Val::Price ? ZQApp().PricePoint : 999;
}
// In the promotion list the tax type follows the unit, two quantities, two dates, two customer
// groups, the price and the discount word, which makes it column 9. In the other two lists it is
// column 15.
int taxColumn(PriceListForm::Grid g) { return g == PriceListForm::PromoPrices ? 9 : 15; }

} // namespace

CBILLFrmPriceList::CBILLFrmPriceList() : CMyBaseFormView(IDD)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("30010")));
    SetUserAuthorization(kCommand);
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes("ITEMCODE"), this), 0, 0);
    auto* item = RegisterControlT(IDC_ITEM, new CBMergeEdit(this, IDC_ITEM));
    item->SetNotifyHandler([this](CBMergeEdit* field, int code) {
        if (code != FN_LOOKUP)
            return false;
        CExQList list(this);
        CQRowset rs(DataSource());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig")) && !rs.IsEOF()) {
            const QString code = rs.GetFieldValue("Code").trimmed();
            field->SetData(code);
            // Picking the item that is already loaded leaves the grids alone, since loading it
            // again would drop cells not yet saved.
            if (code != m_loaded)
                LoadItem(code);
        }
        return true;
    });
    lay->addWidget(item, 0, 1);
    lay->addWidget(RegisterControlT(IDC_NAME, new CBMergeEdit(this, IDC_NAME)), 0, 2, 1, 2);
    lay->addWidget(new QLabel(ZQRes("GROUP_ACC"), this), 1, 0);
    lay->addWidget(RegisterControlT(IDC_USERGROUP, new CBMergeEdit(this, IDC_USERGROUP)), 1, 1);
    lay->addWidget(new QLabel(ZQRes("AR_GROUP"), this), 1, 2);
    lay->addWidget(RegisterControlT(IDC_CUSTGROUP, new CBMergeEdit(this, IDC_CUSTGROUP)), 1, 3);
    // On the form: the price structure at the top, the quantity prices, then the promotion prices.
    int row = 2;
    for (Grid g : {Structure, QtyPrices, PromoPrices}) {
        lay->addWidget(new QLabel(ZQRes(kCaptions[g]), this), row++, 0, 1, 4);
        m_grids[g] = new CBInputListWnd(this, int(g) + 1);
        lay->addWidget(m_grids[g], row, 0, 1, 4);
        lay->setRowStretch(row++, 1);
    }
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CBILLFrmPriceList::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    GetDlgItemT<CBMergeEdit>(IDC_ITEM)->InitialLink(1367, &ds, QStringLiteral("ZQItem"), QStringLiteral("Code"), QString());
    for (int id : {IDC_NAME, IDC_USERGROUP, IDC_CUSTGROUP})
        GetDlgItemT<CBMergeEdit>(id)->SetReadOnly(true);
    const int defTax = ZQItemDocCompanyInt(ds, "DefaultTaxType") != 0 ? 1 : 0;
    const int defSale = ZQItemDocCompanyInt(ds, "DefItemBillType");
    for (Grid g : {QtyPrices, PromoPrices, Structure}) {
        CBInputListWnd* grid = m_grids[g];
        grid->SetDataSource(&ds);
        const Columns& cols = columnsOf(g);
        for (int c = 0; c < int(cols.size()); ++c) {
            QString def = QString::fromLatin1(cols[c].def);
            // The open date bounds are proposed in the calendar the user works in. The Buddhist
            // year is the Christian year plus 543, so 2003 becomes 2546 and 3000 becomes 3543, and
            // both texts mean the same day.
            if (def == QLatin1String("@FROM"))
                def = app.IsChristianYear ? QStringLiteral("01/01/2003") : QStringLiteral("01/01/2546");
            else if (def == QLatin1String("@TO"))
                def = app.IsChristianYear ? QStringLiteral("31/12/3000") : QStringLiteral("31/12/3543");
            else if (def == QLatin1String("@SALE"))
                def = defSale != 0 && defSale != 2 ? QStringLiteral("1") : QStringLiteral("0");
            else if (def == QLatin1String("@TAX"))
                def = QString::number(defTax);
            const int limit = decimalsOf(cols[c].val);
            grid->InsertColumn(c, ZQRes(cols[c].key), c == 0 ? 60 : 70, cols[c].kind, def, limit);
            const QString column = QString::fromLatin1(cols[c].column);
            if (cols[c].kind == GRID_LIST) {
                const bool units = column == QLatin1String("UnitCode");
                // A list column takes three settings in this order: the columns to show, the
                // query, and the column whose value is taken.
                grid->AddComboData(c, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("ID"), ZQRes(units ? "UNIT_NAME" : "CUSTGROUP_NAME")));
                grid->AddComboData(c, units ? QStringLiteral("SELECT Code,Name FROM ZQItemUnit ") : QStringLiteral("SELECT Code,Name FROM ZQARGroup"));
                grid->AddComboData(c, QStringLiteral("Code"));
            } else if (cols[c].kind == GRID_CHOICE) {
                grid->AddComboData(c, g == PromoPrices ? QStringLiteral("TYPE,X,100") : QStringLiteral("Description,X,70"));
                // The place of an entry, counted from 0, is the number that is stored, so the
                // entries must not be reordered. writeRows, for one, reads tax type 1, the second
                // entry, as the price with VAT included.
                const QStringList entries = column == QLatin1String("SaleType")        ? QStringList{ZQRes("CASH_SALE"), ZQRes("SELL")}
                                            : column == QLatin1String("TransportType") ? QStringList{ZQRes("OWN_RECEIVE"), ZQRes("SEND_TO")}
                                                                                       : QStringList{ZQRes("CB_OUT"), ZQRes("CB_IN"), ZQRes("TAX_ZERO")};
                for (const QString& e : entries)
                    grid->AddComboData(c, e);
            }
        }
        grid->SetLineColor(kColors[g]);
        grid->SetNotifyHandler([this, g](CBInputListWnd*, int code, int col, int row) { onGridNotify(g, code, col, row); });
    }
    // Item cards without prices get zeros, so that every level reads as a
    // number: the cards with a level unset are found by their index (the
    // condition is the index's own), and only where there are any is one
    // statement sent; an opening where every card has its prices writes
    // nothing, whatever the number of cards.
    // The cards are read in the index's order: SQLite weighs the partial
    // index by statistics that may have been taken while most cards lacked
    // their prices, and would then read every card instead; ordered by the
    // index's column it takes the index whatever the statistics say.
    // (The sixteen levels' terms: "SalePrice1 IS NULL OR ...", "SalePrice1 = COALESCE(SalePrice1, 0.0), ...".)
    auto levels = [](const char* term, const char* joint) {
        QStringList terms;
        for (const char* set : {"SalePrice", "PriceVatOut"})
            for (int n = 1; n <= 8; ++n)
                terms << QString::fromLatin1(term).arg(QLatin1String(set) + QString::number(n));
        return terms.join(QLatin1String(joint));
    };
    static const QString unset = levels("%1 IS NULL", " OR ");
    static const QString zeros = levels("%1 = COALESCE(%1, 0.0)", ", ");
    // The inner block ends the row set before the update below is sent, so no open read on ZQItem
    // is left beside the write.
    bool anyUnset = false;
    {
        CQRowset rs(ds);
        anyUnset = rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE %1 ORDER BY Code LIMIT 1").arg(unset), QVariantList{}) && !rs.IsEOF();
    }
    // COALESCE keeps the prices a card already has: with SalePrice1 at 12.5 and SalePrice2 unset,
    // the card ends with 12.5 and 0.
    if (anyUnset)
        ds.Execute(QStringLiteral("UPDATE ZQItem SET %1 WHERE %2").arg(zeros, unset));
    // The record commands of the view: New clears it, Save writes the item's
    // three tables (the edit right of the command); there is nothing to find,
    // walk, print or delete.
    BindRecordCommand(ZQRecCmd::New, [this] { Clear(); });
    // The right given here governs the command. Save asks for it again, because OnCommand reaches
    // Save without passing this condition.
    BindRecordCommand(ZQRecCmd::Save, [this] { Save(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
    // Opened from the item card: that item.
    CZQSWinApp& a = ZQApp();
    // The parameter is state of the whole application, so it is taken and emptied at once;
    // otherwise the next form to read it would find this item's code.
    const QString param = a.ParamString.trimmed();
    a.ParamString.clear();
    if (!param.isEmpty()) {
        GetDlgItemT<CBMergeEdit>(IDC_ITEM)->SetData(param);
        LoadItem(param);
    }
}

// Shows the item of the typed code, trimmed and in capitals, so " ab1 " is looked up as AB1. The
// grids are emptied first, whatever the outcome. For an empty or unknown code the name and group
// fields are cleared too, while the typed text stays in place to be corrected.
void CBILLFrmPriceList::LoadItem(const QString& typed)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    for (CBInputListWnd* g : m_grids)
        g->DeleteContents();
    const QString code = typed.trimmed().toUpper();
    // Emptied before the lookup and set again only once the item is found, so that after a failed
    // lookup Save cannot write rows under the code loaded before.
    m_loaded.clear();
    CQRowset item(ds);
    if (code.isEmpty() || !item.Open(QStringLiteral("SELECT Name1, Name2, UserGroup, CustGroup FROM ZQItem WHERE Code = ?"), {code})
        || item.IsEOF()) {
        for (int id : {IDC_NAME, IDC_USERGROUP, IDC_CUSTGROUP})
            SetDlgItemText(id, QString());
        SetEdited(false);
        return;
    }
    m_loaded = code;
    SetDlgItemText(IDC_ITEM, code);
    SetDlgItemText(IDC_NAME, ZQMasterName(ZQNameKind::Item, item));
    SetDlgItemText(IDC_USERGROUP, item.GetFieldValue("UserGroup"));
    SetDlgItemText(IDC_CUSTGROUP, item.GetFieldValue("CustGroup"));
    for (Grid g : {QtyPrices, PromoPrices, Structure}) {
        CBInputListWnd* grid = m_grids[g];
        const Columns& cols = columnsOf(g);
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE ItemCode = ? ORDER BY RowOrder").arg(QLatin1String(kTables[g])), {code}))
            continue;
        for (int row = 0; !rs.IsEOF(); rs.FetchRow(), ++row) {
            for (int c = 0; c < int(cols.size()); ++c) {
                const QString name = QString::fromLatin1(cols[c].column);
                const Val v = cols[c].val;
                // Quantities and prices are shown with the decimals set for their kind; the other
                // values go into the cell as the row set gives them.
                grid->SetData(v == Val::Qty || v == Val::Price ? FormatMoneyText(rs.GetFieldValueDouble(name), decimalsOf(v))
                                                              : rs.GetFieldValue(name),
                              c, row);
            }
            grid->AppendRow();
        }
        grid->Redraw();
    }
    (void)app;
    // What is shown is what is stored.
    SetEdited(false);
}

// Acts on the unit column alone, in two cases: its list is about to open, or its cell was
// committed or left.
void CBILLFrmPriceList::onGridNotify(Grid g, int code, int col, int row)
{
    CBInputListWnd* grid = m_grids[g];
    if (code == GN_LIST_OPENING && col == 0) {
        // The units the item is kept in.
        const QString item = GetDlgItemText(IDC_ITEM).trimmed();
        // The list is narrowed to the units in the item's packing table. The card's default stock
        // unit is added by name, so it is offered even when it has no packing row.
        if (!item.isEmpty())
            grid->SetComboFilter(QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1) OR Code = %2")
                                     .arg(ZQQuote(item), ZQQuote(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                                                   QStringLiteral("DefStkUnitCode"), item))));
        return;
    }
    // Once a row has a unit, a blank tax type gets the company's default, held between 0 and 2: a
    // setting of 5 gives 2. A tax type already in the cell is not overwritten.
    if ((code == GN_CELL_COMMITTED || code == GN_CELL_LEFT) && col == 0 && !grid->GetData(0, row).trimmed().isEmpty()
        && grid->GetData(taxColumn(g), row).trimmed().isEmpty())
        grid->SetData(QString::number(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefaultTaxType"), 2)), taxColumn(g), row);
}

// Empties the form for another item. The edited mark is reset after the proposals are set, so that
// they do not count as changes of the user. The quantity prices are left out of the proposal
// because their tax column has a default of its own.
void CBILLFrmPriceList::Clear()
{
    for (CBInputListWnd* g : m_grids)
        g->DeleteContents();
    // The promotion prices' and the price structure's first rows propose the
    // shop's own tax type, as a unit chosen on any row does.
    const QString tax = QString::number(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefaultTaxType"), 2));
    for (Grid g : {PromoPrices, Structure})
        m_grids[g]->SetData(tax, taxColumn(g), 0);
    m_loaded.clear();
    for (int id : {IDC_ITEM, IDC_NAME, IDC_USERGROUP, IDC_CUSTGROUP})
        SetDlgItemText(id, QString());
    SetEdited(false);
    GotoDlgCtrl(IDC_ITEM);
}

// Returns true only when the rows are committed. An empty code or a transaction that cannot start
// ends it without a message, while a missing right, a code other than the loaded one and a failed
// write are told.
bool CBILLFrmPriceList::Save()
{
    const QString typed = GetDlgItemText(IDC_ITEM).trimmed().toUpper();
    if (typed.isEmpty())
        return false;
    if (!HasRight(QStringLiteral("IsEdit"))) {
        ShowNoRight();
        return false;
    }
    // The grids hold the loaded item's rows: a code typed since is shown first, not overwritten.
    if (typed != m_loaded) {
        LoadItem(typed);
        ZQUi().MessageBox(this, ZQRes("PRICELIST_ITEM_LOADED"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CQDataSource& ds = DataSource();
    CQTransaction t(ds);
    if (!t.StartTransaction())
        return false;
    if (!writeRows(ds, m_loaded)) {
        // writeRows deletes before it inserts, so the rollback is what brings the old prices back
        // when a later statement fails.
        t.Abort();
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("Can not save")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!t.Commit()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("Can not save")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    Clear();
    return true;
}

// Replaces the item's rows in the three tables and stops at the first failure, leaving the work
// half done. It must therefore run inside the caller's transaction.
bool CBILLFrmPriceList::writeRows(CQDataSource& ds, const QString& item)
{
    // The isexport column is optional. ZQPriceList is asked once and the answer serves the three
    // tables, so they have to have the column, or lack it, together.
    const bool exportFlag = ds.Dialect().ColumnExists(ds, QStringLiteral("ZQPriceList"), QStringLiteral("isexport"));
    const QString stockUnit = OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DefStkUnitCode"), item);
    for (Grid g : {QtyPrices, PromoPrices, Structure}) {
        const QString table = QLatin1String(kTables[g]);
        // A negative result means failure. Deleting nothing is fine, as an item priced for the
        // first time has no rows.
        if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE ItemCode = ?").arg(table), {item}) < 0)
            return false;
        CBInputListWnd* grid = m_grids[g];
        const Columns& cols = columnsOf(g);
        for (int row = 0; row < grid->GetRecordCount(); ++row) {
            // A quantity row needs its unit and both quantities, a promotion row both dates as
            // well, and a structure row its unit and first price. As the old rows are already
            // deleted, a stored row whose unit the user has emptied is removed by being skipped
            // here.
            auto text = [&](int c) { return grid->GetData(c, row).trimmed(); };
            // Incomplete rows are no prices.
            if (text(0).isEmpty() || (g != Structure && (text(1).isEmpty() || text(2).isEmpty()))
                || (g == PromoPrices && (text(3).isEmpty() || text(4).isEmpty())) || (g == Structure && text(7).isEmpty()))
                continue;
            ZQSideFields l;
            l.Add(QStringLiteral("ItemCode"), item);
            // Gathers the eight levels of a quantity row for the item card. Grid columns 7 to 14
            // become places 0 to 7, so column 9 fills prices[2], which is level 3.
            double prices[8] = {};
            for (int c = 0; c < int(cols.size()); ++c) {
                const QString name = QString::fromLatin1(cols[c].column);
                switch (cols[c].val) {
                case Val::Code: l.Add(name, ZQFormFields::LineCode(*grid, c, row)); break;
                case Val::Qty:
                case Val::Price: {
                    const double v = MoneyValue(text(c), decimalsOf(cols[c].val));
                    if (g == QtyPrices && c >= 7 && c < 15)
                        prices[c - 7] = v;
                    l.AddNumber(name, v);
                    break;
                }
                case Val::Date: l.AddDate(name, XDateToStore(text(c))); break;
                // A blank choice is stored as 0, and so is a negative entry number.
                case Val::Choice: l.Add(name, text(c).isEmpty() ? 0 : qMax(0, grid->GetComboData(c, row).toInt())); break;
                // Text is stored as typed, with its spaces, unlike the trimmed text used in the
                // checks above.
                case Val::Text: l.Add(name, grid->GetData(c, row)); break;
                }
            }
            if (exportFlag)
                l.Add(QStringLiteral("isexport"), 0);
            if (!l.Insert(ds, table))
                return false;
            // The stock unit's levels are the item card's prices of that tax type.
            if (g == QtyPrices && ZQFormFields::LineCode(*grid, 0, row) == stockUnit) {
                // Tax type 1 goes to SalePrice1 to SalePrice8 and the others to PriceVatOut1 to
                // PriceVatOut8. With tax type 1, a third price of 95 sets SalePrice3 to 95. Rows
                // are taken from top to bottom, so of two rows in the stock unit that go to the
                // same set, the lower one stays on the card.
                const bool vatIn = grid->GetComboData(taxColumn(g), row).toInt() == 1;
                ZQSideFields card;
                for (int i = 0; i < 8; ++i)
                    card.AddNumber(QStringLiteral("%1%2").arg(vatIn ? "SalePrice" : "PriceVatOut").arg(i + 1), prices[i]);
                if (card.Update(ds, QStringLiteral("ZQItem"), QStringLiteral("Code = ?"), {item}) < 0)
                    return false;
            }
        }
    }
    return true;
}

// True means that the command was taken, not that the save succeeded.
bool CBILLFrmPriceList::OnCommand(int id)
{
    switch (id) {
    case CMD_CLEAR: Clear(); return true;
    case CMD_SAVE: Save(); return true;
    default: return false;
    }
}

void CBILLFrmPriceList::keyPressEvent(QKeyEvent* e)
{
    // F7 ends here and does not reach the base form.
    if (e->key() == Qt::Key_F7)
        return;
    // Enter in the item field loads a changed code and moves to the first cell of the quantity
    // prices. The focus may be on an editor inside the field, hence the test for an ancestor. With
    // the code unchanged the cursor just moves, and unsaved cells are kept.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && GetDlgItem(IDC_ITEM)
        && (GetDlgItem(IDC_ITEM) == focusWidget() || GetDlgItem(IDC_ITEM)->isAncestorOf(focusWidget()))) {
        const QString typed = GetDlgItemText(IDC_ITEM).trimmed().toUpper();
        if (typed != m_loaded)
            LoadItem(typed);
        m_grids[QtyPrices]->Select(0, 0);
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}
