/*
 * Carries what the purchase entry forms share between header fields, the line grid and stored
 * records, and what the lists that open those documents share. setUpBuying must run once the grid
 * and the number field exist, because it creates m_lines, through which later field and item
 * events recalculate lines. Header values are read back through small readers such as
 * exchangeRate() and fieldCode(), so checks, saving and printing agree on defaults. Line details
 * without a visible column live in the grid's shadow columns, numbered by m_sh. The list views
 * turn criteria into a where clause with parameters, fill a table with a check box and document
 * number in its first two columns, and open a document by that number.
 */
#include "ZQBuyingFormView.h"

#include "ZQSideTaxLines.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgDescription.h"
#include "CUDFMultiSelect.h"
#include "CPODlgHistoryPurchase.h"
#include "CBILLDlgLineOther.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "ZQBuyingForm.h"
#include "ZQDocSettings.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQStockRequest.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQSideCommon.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QTableWidget>

// Translates the form's shadow numbers into the map the line calculator works with. Most names
// match, but oppositeUnit comes from oppUnit and requestNo from refNo, so a shadow added to the
// form reaches ZQPurchaseLines only when it is copied here too.
ZQPurchaseGridMap ZQBuyingFormView::linesMap(const Shadows& s)
{
    ZQPurchaseGridMap m;
    m.itemType = s.itemType;
    m.description = s.desc;
    m.oppositeUnit = s.oppUnit;
    m.netAmount = s.netAmount;
    m.homeAmount = s.homeAmount;
    m.exceptTax = s.exceptTax;
    m.barCode = s.barCode;
    m.category = s.category;
    m.oldItem = s.oldItem;
    m.discountAmount = s.discountAmount;
    m.color = s.color;
    m.size = s.size;
    m.style = s.style;
    m.requestNo = s.refNo;
    return m;
}

// Needs m_grid and m_number already made, as both are dereferenced. The map must use the same
// shadow numbers as the grid's own columns, or the calculator writes its amounts into other
// details of the line.
void ZQBuyingFormView::setUpBuying(const ZQPurchaseGridMap& map, const QString& table, const std::vector<ZQBuyingForm::Field>& setups)
{
    CQDataSource* ds = &DataSource();
    m_rules = ZQPurchaseRules::OfCompany(*ds);
    m_lines = std::make_unique<ZQPurchaseLines>(*ds, *m_grid, map);
    ZQBuyingForm::SetUpNumber(*this, *m_number, ds, table);
    ZQBuyingForm::SetUpFields(*this, ds, setups);
    // Without multi-currency both fields are closed to the user; an empty exchange field is still
    // read as a rate of 1 by exchangeRate(), so home amounts need no separate case.
    const bool multi = ZQApp().IsMultiCurrency != 0;
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_EXCHANGE, multi);
}

void ZQBuyingFormView::allowEditsWhenTaken(const std::vector<Editable>& fields)
{
    for (const Editable& e : fields)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
}

// Draws a new number from the document group of the given type. False, with the number left alone,
// when the form has no number field, its configuration has no number format, or the company does
// not choose groups automatically.
bool ZQBuyingFormView::numberByType(int type)
{
    if (!m_number || TransConfig().docFormat.isEmpty() || ZQItemDocCompanyInt(DataSource(), "AutoBillDocGroup") != 1)
        return false;
    return m_number->RunningAgain(m_number->GetUserDocGroup(type));
}

// Empties the party, classification, currency and credit fields but leaves the document number,
// document date and tax fields as they are. With the exchange field empty, exchangeRate() answers
// 1 until a rate is entered.
void ZQBuyingFormView::clearHeaderFields()
{
    for (int id : {IDC_SUPPLIER, IDC_SUPPLIERNAME, IDC_CONTACT, IDC_DEPART, IDC_PROJECT, IDC_ALLOCATE, IDC_DOCGROUP,
                   IDC_CURRENCY, IDC_EXCHANGE, IDC_DUEDATE, IDC_CREDITDAY, IDC_STOCKTEXT})
        SetDlgItemText(id, QString());
}

// A snapshot of the header for the line and price rules: later changes to the fields do not reach
// a state already taken, so take a new one for each calculation. The default warehouse and shelf
// may have come from the document group, see commonFieldNotify.
ZQPurchaseDocState ZQBuyingFormView::DocState() const
{
    ZQPurchaseDocState s;
    s.supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    s.docDate = storedDate(IDC_DOCDATE);
    s.taxType = taxType();
    s.taxRate = taxRate();
    s.exchangeRate = exchangeRate();
    s.defaultWH = DefaultWH;
    s.defaultShelf = DefaultShelf;
    s.isNew = IsNewRecord() != 0;
    s.vatLeavesNet = VatLeavesNet();
    s.anyRateAboveZero = true;
    return s;
}

int ZQBuyingFormView::taxType() const
{
    // A missing field or a negative index, nothing chosen, both count as tax type 0, so callers
    // can use the result as an index without a check.
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

double ZQBuyingFormView::taxRate() const { return ZQFormFields::Number(*this, IDC_TAXRATE); }

double ZQBuyingFormView::exchangeRate() const
{
    // A rate is never handed on as zero or negative, since home amounts are worked out with it:
    // 35.5 stays 35.5, while 0 or -2 becomes 1.0.
    const double rate = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    return rate > 0 ? rate : 1.0;
}

QString ZQBuyingFormView::fieldCode(int id) const { return ZQFormFields::FieldCode(*this, id); }

QString ZQBuyingFormView::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString ZQBuyingFormView::lineCode(int col, int row) const { return ZQFormFields::LineCode(*m_grid, col, row); }

double ZQBuyingFormView::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    // Quantity and price have their own company decimals and every other column is read at the
    // amount decimals, so a new column with different decimals needs its own case here.
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// Checks return this result directly as their own "not allowed"; lineUnitRefused, which answers
// the opposite question, turns it round.
bool ZQBuyingFormView::refuse(const QString& text, int focusId) { return ZQFormFields::Refuse(this, *this, text, focusId); }

bool ZQBuyingFormView::refuseKey(const char* key, int focusId) { return refuse(ZQRes(key), focusId); }

// True when the input VAT may be recorded: there is none, it falls due later, or a tax number is
// given. The tests run left to right, so the user is told, with the focus on the tax number, only
// when all three fail.
bool ZQBuyingFormView::taxRecordKept(double vat, bool vatDueLater)
{
    // A number the supplier's other documents claimed already the save finds
    // under its lock (the form declares its tax number).
    constexpr int taxNoId = 1026;
    return vat == 0 || vatDueLater || !GetDlgItemText(taxNoId).trimmed().isEmpty()
        || refuseKey("INPUT_VAT_WITHOUT_TAXNO", taxNoId);
}

bool ZQBuyingFormView::lineRefusal(int row, int col, const QString& text) { return RefuseAtCell(*m_grid, col, row, text); }

// Handles the header events the buying forms treat alike. True means the event was dealt with
// here; false means it was not, which also holds for a field left without a change.
bool ZQBuyingFormView::commonFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE && id == IDC_CURRENCY) {
        const QString currency = fieldCode(IDC_CURRENCY);
        // No currency gives a rate of 0, which the test below lets pass without effect: the
        // exchange field and the home amounts then keep their former values. The same happens for
        // a currency stored without a rate.
        const double rate = currency.isEmpty() ? 0.0
                                               : MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                                              QStringLiteral("ExchangeRate"), currency),
                                                            9);
        if (rate > 0) {
            ZQFormFields::SetNumber(*this, IDC_EXCHANGE, rate, 9);
            m_lines->RecalcHomeAmounts(rate, m_rules);
        }
        return true;
    }
    if (code == FN_DROPDOWN && id == IDC_CONTACT) {
        // Set each time the list opens, so the contacts offered follow a supplier changed in the
        // meantime.
        field->SetComboFilter(QStringLiteral("ParentCode = %1").arg(ZQQuote(GetDlgItemText(IDC_SUPPLIER).trimmed())));
        return true;
    }
    // From here on only a changed field that loses the focus matters; merely tabbing through must
    // not recalculate the lines or replace the default warehouse.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return false;
    if (id == IDC_DOCNO) {
        const QString no = GetDlgItemText(IDC_DOCNO);
        // The user is told first and the number then cut to its first 20 characters, so a number
        // of 23 loses its last three.
        if (no.size() > 20) {
            refuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, no.left(20));
        }
        return true;
    }
    if (id == IDC_DOCGROUP) {
        // The group's own warehouse and shelf become those of new lines.
        QString wh, shelf;
        GetDocGroupLocation(GetDlgItemText(IDC_DOCGROUP).trimmed(), ConfigKey(), wh, shelf);
        // Both are needed: a group with only a warehouse changes neither default, so a new
        // warehouse is never paired with the shelf of the former one.
        if (!wh.isEmpty() && !shelf.isEmpty()) {
            DefaultWH = wh;
            DefaultShelf = shelf;
        }
        return true;
    }
    if (id == IDC_EXCHANGE) {
        // Goes through exchangeRate() instead of the typed text, so emptying the field
        // recalculates the lines at 1.0 and not at zero.
        m_lines->RecalcHomeAmounts(exchangeRate(), m_rules);
        return true;
    }
    return false;
}

// Goes through the lines in order and stops at the first one that lacks something, with the cursor
// led to its cell; 1 when all pass. Blank rows and text lines "." are passed over. A negative
// itemTypeShadow means the grid does not hold the stock type, which is then read from the item,
// one read for each line.
int ZQBuyingFormView::checkLinePlaces(const QString& prefix, int itemTypeShadow)
{
    CQDataSource& ds = DataSource();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // An item without stock checks needs no place.
        const int stockType = itemTypeShadow >= 0 ? m_grid->GetShadowData(itemTypeShadow, row).toInt()
                                                  : ZQItemDocInt(ds, item, "StockType");
        // Leaving the round here also skips the quantity test below, so a line of type 1 or 7 may
        // have a quantity of zero.
        if (stockType == 1 || stockType == 7)
            continue;
        // Warehouse, shelf and unit are tried in this order, so a line lacking both shelf and unit
        // is reported for its shelf first. The prefix goes only before these messages, not before
        // the one about the quantity.
        for (const auto& [col, key] : {std::pair{int(ColWH), "NOT_SET_WHCODE"}, std::pair{int(ColShelf), "NOT_SET_SHELFCODE"},
                                       std::pair{int(ColUnit), "NOT_SET_UNITCODE"}})
            if (lineCode(col, row).isEmpty())
                return lineRefusal(row, col, (prefix + ZQRes(key) + QStringLiteral("  ") + item).trimmed());
        // Compared after rounding to the company's quantity decimals: with two decimals 0.004
        // counts as zero and the line is refused.
        if (ZQRound(cell(ColQty, row), ZQApp().QtyPoint) == 0.0)
            return lineRefusal(row, ColQty, ZQRes("QTY_ZERO_LIST"));
    }
    return 1;
}

void ZQBuyingFormView::oneWarehouse()
{
    // The question is asked only when the first line has an item, since that line's warehouse is
    // the one copied; the loop therefore starts at the second row.
    if (m_grid->GetRecordCount() > 0 && !m_grid->GetData(ColItem, 0).trimmed().isEmpty()
        && ZQUi().MessageBox(this, ZQRes("DEFAULT_WH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (int r = 1; r < m_grid->GetRecordCount(); ++r)
            m_grid->SetData(lineCode(ColWH, 0), ColWH, r);
}

void ZQBuyingFormView::editRemark(QString& remark)
{
    CLIBDlgDescription dlg(this);
    dlg.m_Remark = remark;
    // Leaving the dialog any other way than by OK keeps the caller's text as it was.
    if (dlg.DoModal() == IDOK)
        remark = dlg.m_Remark;
}

// True means the line is refused, the opposite sense of the refuse functions, hence the negations.
// A missing unit and a unit the item does not have are told apart in the message.
bool ZQBuyingFormView::lineUnitRefused(int row, const QString& item)
{
    const QString unit = lineCode(ColUnit, row);
    if (unit.isEmpty())
        return !refuse(QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_UNITCODE")));
    if (!IsItemUnitValid(DataSource(), item, unit))
        return !refuse(QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), item, ZQRes("NOUNIT"), unit));
    return false;
}

// Tells the clerk that the supplier has no price for this item and unit. Rows outside the grid,
// blank rows, text lines and free goods are passed over, as they need no supplier price.
void ZQBuyingFormView::tellNoSupplierPrice(int row, bool unitChanged)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (item.isEmpty() || item == QLatin1String(".") || m_lines->IsFreeGoods(row))
        return;
    // The supplier's prices are kept by unit, and the lookup reads the line's
    // own unit only: where it holds none, the clerk is told what the price is.
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed(), unit = lineCode(ColUnit, row);
    // A line without a unit ends here before any lookup, because a price could not be matched to
    // it.
    if (unit.isEmpty() || GetSupplierBuyPrice(DataSource(), supplier, item, unit, storedDate(IDC_DOCDATE), ZQAppDocSettings()) > 0)
        return;
    const double price = cell(ColPrice, row);
    if (price <= 0)
        SetLineStatusText(row, ZQRes(QStringLiteral("SUPPLIER_PRICE_NONE")).arg(row + 1).arg(supplier, item, unit));
    else if (unitChanged)
        SetStatusBarText(ZQRes(QStringLiteral("SUPPLIER_PRICE_KEPT"))
                             .arg(row + 1)
                             .arg(supplier, item, unit, MoneyType(price, ZQApp().PricePoint)));
}

void ZQBuyingFormView::priceTypedOnLine(int row)
{
    // Only a price above zero mends the line; one cleared or typed as zero leaves the line's state
    // untouched.
    if (cell(ColPrice, row) > 0)
        LineMended(row);
}

// Runs the form's detail editor, and a second time when the line still has no warehouse. There is
// no third round, so a caller must not take the warehouse as given afterwards; checkLinePlaces
// tests it again. Text lines and items of stock type 1 are let through without one.
void ZQBuyingFormView::lineDetailsUntilPlaced(int row, const std::function<int(int)>& edit)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (item.isEmpty())
        return;
    edit(row);
    if (lineCode(ColWH, row).isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(m_sh.itemType, row).toInt() != 1) {
        refuse(QStringLiteral("%1  %2  %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_WHCODE")));
        edit(row);
    }
}

void ZQBuyingFormView::detailsToDialog(CBILLDlgLineOther& dlg, int row) const
{
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    dlg.m_ItemCode = m_grid->GetData(ColItem, row).trimmed();
    dlg.m_ProjectCode = sh(m_sh.project);
    dlg.m_AllocateCode = sh(m_sh.allocate);
    dlg.m_Comment = sh(m_sh.desc);
    // Only the department is shown with the header's value when the line has none. If it comes
    // back unchanged, detailsFromDialog stores it as the line's own, and a later change of the
    // header department no longer reaches that line.
    dlg.m_DepartCode = sh(m_sh.depart).trimmed().isEmpty() ? fieldCode(IDC_DEPART) : sh(m_sh.depart);
    dlg.m_NetAmount = MoneyValue(sh(m_sh.netAmount), ZQApp().AmountPoint);
    dlg.m_ColorCode = sh(m_sh.color);
    dlg.m_SizeCode = sh(m_sh.size);
    dlg.m_StyleCode = sh(m_sh.style);
    dlg.m_CategoryCode = sh(m_sh.category);
    dlg.m_GroupCode = sh(m_sh.group);
    dlg.m_BrandCode = sh(m_sh.brand);
    dlg.m_TypeCode = sh(m_sh.typeCode);
    dlg.m_FormatCode = sh(m_sh.format);
}

// Writes back what detailsToDialog handed out, except the net amount, which is only shown, and the
// item code. A detail added to one of the two methods must be added to the other, or the user's
// entry is lost.
void ZQBuyingFormView::detailsFromDialog(const CBILLDlgLineOther& dlg, int row)
{
    const std::pair<int, QString> back[] = {{m_sh.project, dlg.m_ProjectCode},   {m_sh.allocate, dlg.m_AllocateCode},
                                            {m_sh.desc, dlg.m_Comment},           {m_sh.depart, dlg.m_DepartCode},
                                            {m_sh.color, dlg.m_ColorCode},        {m_sh.size, dlg.m_SizeCode},
                                            {m_sh.style, dlg.m_StyleCode},        {m_sh.category, dlg.m_CategoryCode},
                                            {m_sh.group, dlg.m_GroupCode},        {m_sh.brand, dlg.m_BrandCode},
                                            {m_sh.typeCode, dlg.m_TypeCode},      {m_sh.format, dlg.m_FormatCode}};
    for (const auto& [shadow, value] : back)
        m_grid->SetShadowData(value, shadow, row);
    // A text line has no item to name it, so its comment also becomes the visible name.
    if (dlg.m_ItemCode == QLatin1String("."))
        m_grid->SetData(dlg.m_Comment, ColName, row);
}

// Adds the columns of one grid row to the record to be stored. Codes kept in the header, such as
// supplier and currency, are repeated on each line, while number and date come from the road and
// not from the form's fields.
void ZQBuyingFormView::addLineFields(ZQSideFields& l, const ZQDocRoad& road, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    auto code = [&](int id) { return fieldCode(id); };
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    // The line's own code wins and the header's fills a gap: with project P1 in the header, a line
    // without a project is stored under P1 and a line holding P2 keeps P2. A code of blanks counts
    // as none.
    auto orHeader = [&](int s, int headerId) {
        const QString own = sh(s).trimmed();
        return own.isEmpty() ? code(headerId) : own;
    };
    const double qty = cell(ColQty, row);
    l.Add(QStringLiteral("DocNo"), road.DocNo());
    l.Add(QStringLiteral("TaxType"), taxType());
    l.AddDate(QStringLiteral("DocDate"), road.DocDate());
    l.Add(QStringLiteral("ApCode"), code(IDC_SUPPLIER));
    l.Add(QStringLiteral("ItemCode"), m_grid->GetData(ColItem, row).trimmed());
    l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
    l.Add(QStringLiteral("WHCode"), lineCode(ColWH, row));
    l.Add(QStringLiteral("ShelfCode"), lineCode(ColShelf, row));
    l.Add(QStringLiteral("UnitCode"), lineCode(ColUnit, row));
    l.AddNumber(QStringLiteral("Qty"), qty);
    l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
    l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
    l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
    l.AddNumber(QStringLiteral("CNQty"), qty); // recounted by the documents that take the line
    l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(m_sh.discountAmount), digits));
    l.Add(QStringLiteral("StockType"), sh(m_sh.itemType).toInt());
    l.Add(QStringLiteral("MyDescription"), sh(m_sh.desc));
    l.Add(QStringLiteral("ProjectCode"), orHeader(m_sh.project, IDC_PROJECT));
    l.Add(QStringLiteral("AllocateCode"), orHeader(m_sh.allocate, IDC_ALLOCATE));
    l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(m_sh.oppQty), app.QtyPoint));
    l.Add(QStringLiteral("OppositeUnit"), sh(m_sh.oppUnit).trimmed()); // the parallel unit's code
    l.Add(QStringLiteral("ExceptTax"), sh(m_sh.exceptTax).toInt());
    const char* const classes[] = {"BarCode", "CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"};
    // Relies on the six shadows standing side by side in the order of the names: barCode + 0 is
    // stored as BarCode, barCode + 3 as BrandCode. Renumbering one of them in m_sh without the
    // others would put codes into the wrong columns.
    for (int i = 0; i < 6; ++i)
        l.Add(QString::fromLatin1(classes[i]), sh(m_sh.barCode + i));
    l.Add(QStringLiteral("DepartCode"), orHeader(m_sh.depart, IDC_DEPART));
    l.Add(QStringLiteral("CurrencyCode"), code(IDC_CURRENCY));
    l.AddNumber(QStringLiteral("ExchangeRate"), exchangeRate());
    l.Add(QStringLiteral("PORefNo"), sh(m_sh.refNo).trimmed());
    l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(m_sh.netAmount), digits));
    l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(m_sh.homeAmount), digits));
    // Counts from 0 in grid order. Printing sorts by this column to find the document's first
    // line, see printedValue.
    l.Add(QStringLiteral("LineNumber"), row);
    l.Add(QStringLiteral("ColorCode"), sh(m_sh.color));
    l.Add(QStringLiteral("SizeCode"), sh(m_sh.size));
    l.Add(QStringLiteral("StyleCode"), sh(m_sh.style));
    l.Add(QStringLiteral("TransState"), 0);
    l.Add(QStringLiteral("IsCancel"), 0);
}

// Lets the user choose among the documents of an opened rowset and returns their numbers, or an
// empty list when the choice was called off. amountColumn names the column of the rowset shown as
// the amount.
QStringList ZQBuyingFormView::pickDocuments(CQRowset& rs, const char* title, const char* numberCaption, const char* amountColumn)
{
    CUDFMultiSelect picker(this);
    picker.SetTitle(QString::fromLatin1(title));
    picker.AddColumn(QStringLiteral("DocNo"), QString::fromLatin1(numberCaption), 110);
    picker.AddColumn(QStringLiteral("DocDate"), QStringLiteral("DOCNO_DATE"), 90);
    picker.AddColumn(QString::fromLatin1(amountColumn), QStringLiteral("AMOUNT"), 100, 2);
    QStringList chosen;
    if (!picker.Browse(rs))
        return chosen;
    // The current row is read before the next is fetched, so the first choice is not lost. Numbers
    // are taken by position, so the statement behind the rowset must give the document number as
    // field 1.
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0)
        chosen << rs.GetFieldValue(1);
    rs.Close();
    return chosen;
}

// The parameter marks for a list of n values: 3 gives "?, ?, ?". Zero gives an empty text, so a
// caller building an IN list must leave the condition out when it has no values.
QString ZQBuyingFormView::markers(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The variable comes in as a name and leaves as its printed value; on false it still holds the
// name. live is the rest of a statement put straight after the selected column, so it must begin
// with a space and take the document number as its one parameter.
bool ZQBuyingFormView::printedValue(QString& variable, const CQRowset& rs, const QString& live)
{
    CQDataSource& ds = DataSource();
    const QVariantList no{rs.GetFieldValue("DocNo")};
    if (variable == QLatin1String("WHNAME")) {
        // FirstValue gives a single value, so a document spread over several warehouses prints the
        // name of the one on its first line.
        variable = ZQBuyingForm::MasterName(
            "ZQWarehouse", ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT WHCode") + live + QStringLiteral(" ORDER BY LineNumber"), no));
    } else if (variable == QLatin1String("SUMQTY")) {
        // Quantities are summed at the quantity decimals they are kept in.
        variable = XMoneyFormat(ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(Qty), 0)") + live, no).toDouble(),
                                QStringLiteral("-"), QString(), ZQApp().QtyPoint);
    } else if (variable == QLatin1String("APNAME")) {
        variable = GetApName(rs.GetFieldValue("ApCode"));
    } else if (rs.FieldIndex(variable) > 0) {
        // Any other name: the header's column of that name, as stored.
        variable = rs.GetFieldValue(variable);
    } else {
        return false;
    }
    return true;
}

// Fills the printed table from the statement, which takes the document number as its one
// parameter. When it cannot be opened the table is left unfilled.
void ZQBuyingFormView::printLines(CZQTableItem* item, const QString& sql, const QString& docNo, const ZQItemColumnRule& own,
                                  const ZQItemRowDone& afterRow)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Taken from the record being printed, not from the entry field, so the supplier's own item
    // codes match the printed document.
    const QString supplier = PrintRowset().GetFieldValue("ApCode");
    // The first rule that knows a variable gives its value. The common item texts come before the
    // form's own rule, so a form cannot replace those, but it can replace the classification
    // names, which are tried last.
    const ZQItemColumnRule rule = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        return ZQBuyingForm::LineText(ds, v, line, itemRow, supplier, value) || own(v, line, itemRow, value)
            || ZQBuyingForm::ClassName(v, line, itemRow, value);
    };
    CQRowset lines(ds);
    if (lines.Open(sql, {docNo}))
        ZQFillItemLineTable(item, lines, {app.QtyPoint, app.PricePoint, app.AmountPoint, {}}, rule, afterRow);
}

// Acts only on a saved document. A confirmed one is refused before canCancel runs, so the form's
// own test, which may read other documents or ask the user, is made only where cancelling is still
// possible.
void ZQBuyingFormView::cancelLoaded(const QString& table, int loadedConfirm, const std::function<bool()>& canCancel)
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return;
    if (loadedConfirm == 1)
        return void(refuseKey("CANNOT_CANCEL"));
    if (canCancel())
        CancelDocument(table, CurrentKey());
}

void ZQBuyingFormView::confirmLoaded(const QString& table)
{
    // The right to confirm is tested first, so a user without it is told so even on a new
    // document; for a user who has it, a new document is passed over in silence.
    if (ZQApp().ZQOption[8] != 1 && !ZQApp().IsAdministrator())
        return void(refuseKey("NOT_CONFIRM_NO"));
    if (!IsNewRecord())
        ConfirmDocument(table, CurrentKey(), QStringLiteral("DocNo"));
}

void ZQBuyingFormView::supplierValues(ZQDocValues& v, const QString& remark)
{
    // The base values come first, as the assignments below replace some of them; called last, it
    // could overwrite the supplier's values.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = v.supplierCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    v.currencyCode = fieldCode(IDC_CURRENCY);
    v.exchangeRate = exchangeRate();
    v.departCode = fieldCode(IDC_DEPART);
    v.projectCode = fieldCode(IDC_PROJECT);
    v.description = remark;
}

// Takes a typed item code through to a filled line. fill answers above 0 when it filled the row, 0
// when there is no such item, and below 0 when it has told the user itself; clear empties the
// row's details.
void ZQBuyingFormView::itemCodeEntered(int row, const std::function<int(int)>& fill, const std::function<void(int)>& clear,
                                       bool warnPending)
{
    // Up only while the upper-case code is written back, so that a handler testing it can tell
    // this write from the user's typing. It is down again before fill or clear runs.
    m_entering = true;
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (row >= m_grid->GetRecordCount())
        m_grid->AppendRow();
    m_grid->SetData(item, ColItem, row);
    m_entering = false;
    if (item.isEmpty()) {
        clear(row);
    } else if (item == QLatin1String(".")) {
        m_lines->MakeTextLine(row);
    } else if (const int filled = fill(row); filled <= 0) {
        // 0: no such item to buy; below 0: an item the form refused and told of.
        if (filled == 0)
            refuseKey("NOT_SEEITEMCODE");
        clear(row);
        m_grid->SetEditAccepted(false); // the code is typed again where it was refused
    } else if (warnPending) {
        // The code is read from the cell again, since fill may have put another one there than was
        // typed.
        WarnStockProcessPending(DataSource(), m_grid->GetData(ColItem, row).trimmed());
    }
    // Whatever the outcome, the stock text shown may belong to the item that was in the row
    // before.
    SetDlgItemText(IDC_STOCKTEXT, QString());
}

void ZQBuyingFormView::lineListOpening(int col, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed(), wh = lineCode(ColWH, row);
    // Shelves are narrowed to the line's warehouse, and only where the company keeps stock by
    // location. Without a warehouse no filter is set here.
    if (col == ColShelf && !wh.isEmpty() && ZQApp().StockLocationMode != 0)
        m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
    else if (col == ColUnit && !item.isEmpty() && item != QLatin1String("."))
        m_grid->SetComboFilter(ItemUnitListFilter(DataSource(), item));
}

void ZQBuyingFormView::showLineStockText(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    SetDlgItemText(IDC_STOCKTEXT, FormatItemStockBalance(DataSource(), item, row, lineCode(ColUnit, row), cell(ColQty, row), 0,
                                                         QString(), QString(), ZQAppDocSettings()));
}

void ZQBuyingFormView::showPurchaseHistory(int row)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (item.isEmpty()) {
        refuseKey("SET_CURSER_ITEM");
        // A row of -1, no current row, puts the cursor on the first row.
        m_grid->Select(ColItem, qMax(row, 0));
        return;
    }
    CPODlgHistoryPurchase dlg(this);
    dlg.m_ApCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    dlg.m_ItemCode = item;
    dlg.DoModal();
}

// Edits the lines in the item list dialog, then recalculates them. The form is marked as edited
// only when a visible cell differs, so opening the list and leaving it unchanged does not call for
// a save.
void ZQBuyingFormView::showItemList(const std::function<void(int)>& recalc)
{
    auto cells = [this] {
        QStringList out;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            for (int c = ColItem; c <= ColAmount; ++c)
                out << m_grid->GetData(c, r);
        return out;
    };
    const QStringList before = cells();
    ShowItemList(m_grid, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, 10,
                 GetDlgItemText(IDC_SUPPLIER).trimmed(), GetDlgItemText(IDC_DOCDATE), taxType(), -1, true);
    // Must come before the comparison, so that amounts changed only by the recalculation also
    // count as an edit. Rows added or removed show up as a list of another length.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        recalc(r);
    if (cells() != before)
        SetEdited(true);
}

void ZQBuyingFormView::findLineItems(int col, int row, Qt::KeyboardModifiers modifiers, const std::function<int(int)>& fill,
                                     const std::function<void(int)>& clear)
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (ZQItemDocCompanyInt(ds, "BuyItemSupplier") == 1 && supplier.isEmpty()) {
        refuseKey("PLEASE_INSERT_AP");
        return;
    }
    if (col != ColItem)
        return;
    bool first = true;
    QString stockText;
    // The minimum-stock finder is switched off by the false given here, so the quantities a found
    // item may carry are not used below.
    const QList<ZQBuyingForm::FoundItem> found =
        ZQBuyingForm::FindItems(this, ds, *m_grid, ColItem, row, supplier, modifiers, false, first, &stockText);
    // Null means that no stock line was given and the text on the form stays; an empty but
    // non-null text clears it.
    if (!stockText.isNull())
        SetDlgItemText(IDC_STOCKTEXT, stockText);
    for (const ZQBuyingForm::FoundItem& it : found) {
        // With five rows and the finder opened on row 2, three items go to rows 2, 5 and 6. When
        // the finder turned first off, row 2 is left alone and they go to rows 5, 6 and 7.
        int r = first ? row : m_grid->GetRecordCount();
        first = false;
        const bool append = r >= m_grid->GetRecordCount();
        m_grid->SetData(it.code, ColItem, r);
        // The code is already written at the place past the last row; fill and clear then work on
        // the number AppendRow returns.
        if (append)
            r = m_grid->AppendRow();
        if (fill(r) <= 0)
            clear(r);
    }
    m_grid->Redraw();
    m_grid->Select(col, row);
}

// --- the buying list views ---------------------------------------------------------------------------------

ZQBuyingListView::ZQBuyingListView(int idd, int authorization, int openCommand) : CMyBaseFormView(idd), m_openCommand(openCommand)
{
    SetUserAuthorization(authorization);
}

// Gives null for an id that is not such a field, and the methods below use the result without a
// test, so the ids passed to them must belong to fields already laid out.
CBMergeEdit* ZQBuyingListView::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

int ZQBuyingListView::layOutRanges(QGridLayout* lay, const std::vector<ZQFormFields::RangeRow>& ranges)
{
    lay->setContentsMargins(10, 10, 10, 10);
    return ZQFormFields::AddRangeRows(this, *this, lay, ranges, ZQRes("TO"), [this](int id) { lookup(id); });
}

// Buttons start in column 1 and the list takes the row below them. With three buttons, col ends at
// 4: the list spans five columns, 0 to 4, and the empty column 4 takes the spare width, which
// keeps the buttons together at the left.
void ZQBuyingListView::layOutList(QGridLayout* lay, int row, const std::vector<QWidget*>& buttons, int listId, int columns)
{
    int col = 1;
    for (QWidget* b : buttons)
        lay->addWidget(b, row, col++);
    m_list = ZQFormFields::MakeRowList(this, *this, listId, columns, [this](int r) { OpenDocument(r); });
    lay->addWidget(m_list, ++row, 0, 1, col + 1);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(col, 1);
}

void ZQBuyingListView::setUpCriteria(std::initializer_list<int> dates, std::initializer_list<int> codes,
                                     std::initializer_list<int> departs)
{
    for (int id : dates)
        Field(id)->InitialDate(0, 2);
    for (int id : codes)
        Field(id)->InitialLink(0, &DataSource(), QString(), QStringLiteral("Code"), QString());
    for (int id : departs)
        Field(id)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
}

void ZQBuyingListView::setUpColumns(const ListColumn* columns, int count)
{
    QStringList headers;
    // A caption of one character is shown as it stands and a longer one is looked up as a text
    // key. The test reads the second character, so a caption must have at least one.
    for (int c = 0; c < count; ++c)
        headers << (columns[c].caption[1] ? ZQRes(columns[c].caption) : QString::fromLatin1(columns[c].caption));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < count; ++c) {
        m_list->setColumnWidth(c, columns[c].width);
        // Width 0 is how a form keeps a column in the table, and its value readable, without
        // showing it.
        m_list->setColumnHidden(c, columns[c].width == 0);
    }
}

// Adds each range to the clause and its values to params in the same step, so the marks and values
// stay in the same order; callers must not reorder either. A list field gives the code of the
// chosen entry instead of its shown text.
void ZQBuyingListView::addRanges(QString& where, QVariantList& params, const std::vector<Range>& ranges) const
{
    for (const Range& r : ranges) {
        const bool list = r.kind == Range::List;
        ZQFormFields::AddRange(where, params, QString::fromLatin1(r.column), list ? Field(r.from)->GetComboData() : Field(r.from)->GetData(),
                               list ? Field(r.to)->GetComboData() : Field(r.to)->GetData(), r.kind == Range::Date);
    }
}

int ZQBuyingListView::addRow(const QStringList& cells, const ListColumn* columns, const QColor& background)
{
    const int r = m_list->rowCount();
    m_list->insertRow(r);
    for (int c = 0; c < m_list->columnCount(); ++c) {
        // cells may be shorter than the table, as value() gives an empty text past its end;
        // columns must have an entry for every table column.
        auto* item = new QTableWidgetItem(cells.value(c));
        item->setTextAlignment(columns[c].right ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter));
        if (background.isValid())
            item->setBackground(background);
        m_list->setItem(r, c, item);
    }
    // The flags leave out editing, so the first cell can be ticked but not typed over. The check
    // state has to be set for the box to appear.
    m_list->item(r, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    m_list->item(r, 0)->setCheckState(Qt::Unchecked);
    return r;
}

void ZQBuyingListView::SetRowCheck(int row, bool checked)
{
    if (QTableWidgetItem* item = m_list->item(row, 0))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ZQBuyingListView::CheckAll(bool checked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        SetRowCheck(r, checked);
}

// The numbers of the ticked rows, in the order shown. Every list must therefore keep its check box
// in column 0 and the document number in column 1.
QStringList ZQBuyingListView::tickedNumbers() const
{
    QStringList out;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QTableWidgetItem* tick = m_list->item(r, 0);
        const QTableWidgetItem* no = m_list->item(r, 1);
        // Rows under a document's own (its further references) name no document.
        if (tick && no && tick->checkState() == Qt::Checked && !no->text().isEmpty())
            out << no->text();
    }
    return out;
}

void ZQBuyingListView::OpenDocument(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, 1) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The condition is set before either command is sent, so that it is in place when the form
    // deals with them. ZQEscape keeps a quote inside the number from ending the quoted value.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(m_openCommand);
    ZQSendMainCommand(1353);
}

void ZQBuyingListView::lookupSupplier(int id) { pick(id, QStringLiteral("ApTransConfig"), QStringLiteral("Code"), QString()); }

void ZQBuyingListView::lookupNumber(int id, const QString& config, const QString& filter)
{
    pick(id, config, QStringLiteral("DocNo"), filter);
}

void ZQBuyingListView::pick(int id, const QString& config, const QString& column, const QString& filter)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    if (!filter.isEmpty())
        list.SetExFilter(filter);
    CQRowset rs(DataSource());
    // The field changes and takes the focus only when a row was chosen; otherwise what the user
    // had typed stays.
    if (list.Browse2(rs, config, QString()) && !rs.IsEOF()) {
        f->SetData(rs.GetFieldValue(column).trimmed());
        f->setFocus();
    }
}
