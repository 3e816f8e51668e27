#pragma once
// What the buying entry forms (purchase order, goods receipt) set up alike:
// the header fields from a table of what each field is, the document-number
// field from the form's transaction configuration, and the line grid from a
// table of its columns; and a check over the documents that take one.

#include "ZQDocumentDecl.h"
#include "ZQFormFields.h"
#include "ZQPrintItemColumns.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class QPoint;
class CQRowset;
class CZQTableItem;
class CMyBaseDBFormView;
class CMyEspeciallyFormView;
class CBMergeEdit;
class CBRunningEdit;
class CMyEspeciallyFormView;
class CQDataSource;

namespace ZQBuyingForm {

// Lays the header fields out in three label-and-field pairs a row, the line
// grid (registered under gridId) across the form in gridRow, the document
// status label at the right of the row above it; the grid.
ZQ_PURCHASING_EXPORT CBInputListWnd* LayOut(CMyEspeciallyFormView& form, const std::vector<ZQFormFields::FieldPlace>& fields,
                       CBRunningEdit*& number, const std::function<void(CBMergeEdit*, int)>& notify, int gridId,
                       int gridRow);

// The "%" button set beside the bill discount field (discountId) and
// registered under buttonId: a click runs pressed (the form's discount
// dialog). The form enables it with the field.
ZQ_PURCHASING_EXPORT void AddDiscountButton(CMyEspeciallyFormView& form, int discountId, int buttonId, const std::function<void()>& pressed);

// What a header field is.
enum class Setup {
    DocDate,    // the document date
    Date,       // another date
    HiddenDate, // a date worked out from others, shown but not typed
    Supplier,   // a code of ZQAP, its name looked up
    Customer,   // a code of ZQAR
    Name,       // a name shown only
    TaxType,    // VAT added, included, none
    PurchaseType, // cash goods, credit goods, cash services, credit services
    Receive,    // own receiving or sent to
    Amount,     // a number at the amount decimals
    TaxRate,    // the VAT rate, at the quantity decimals
    Rate,       // an exchange rate, 9 decimals
    Whole,      // a whole number (days)
    Text,       // a plain text
    List,       // a code of the rows of the statement
};
struct ZQ_PURCHASING_EXPORT Field {
    int id;
    Setup setup;
    const char* statement; // List: the rows offered
};
ZQ_PURCHASING_EXPORT void SetUpFields(CMyEspeciallyFormView& form, CQDataSource* ds, const std::vector<Field>& fields);

// The number field over the table, drawn by the number format and document
// groups of the form's transaction configuration (loaded here).
ZQ_PURCHASING_EXPORT void SetUpNumber(CMyEspeciallyFormView& form, CBRunningEdit& number, CQDataSource* ds, const QString& table);

// A visible grid column: caption key, width, kind; the item name column is
// editable when the company lets item names be typed.
struct ZQ_PURCHASING_EXPORT Column {
    const char* key;
    int width, kind;
};
// Columns from the table (digits by their place: quantity at qtyCol, price
// and amount after it), hidden columns by name, the warehouse, shelf and unit
// lists at whCol and the two after it, the line colour; row deletion off.
ZQ_PURCHASING_EXPORT void SetUpGrid(CBInputListWnd& grid, CQDataSource* ds, const std::vector<Column>& columns, const char* const* shadows,
               int shadowCount, int nameCol, int whCol, int qtyCol, unsigned lineColor);

// The printed values every buying document's line table knows alike: the
// item code and names (a text line, item ".", prints its remark as its name
// and no code) and the supplier's own code and name of the item; false for
// any other variable.
ZQ_PURCHASING_EXPORT bool LineText(CQDataSource& ds, const QString& variable, const CQRowset& line, const CQRowset* item,
                                   const QString& supplier, QString& value);

// How the printed lines of a buying document are finished, after their columns.
struct ZQ_PURCHASING_EXPORT PrintLineRules {
    // The company lets item names be typed: a line prints its own name (the
    // item's when it has none), and no bill descriptions.
    bool editItemName = false;
    // Items print their bill descriptions (ZQITEMBILLDESC) of this group, one
    // printed row each, when the table has no ITEMNAME2 column.
    bool billDescriptions = false;
    int descGroup = 0;
    bool blankPrice = false; // item rows print no PRICE
    // The company's bill-description setting (group 0) and price-print setting.
    static PrintLineRules OfCompany(CQDataSource& ds);
};
// A form's own column values, tried first; true when it gave the value.
using PrintColumnRule =
    std::function<bool(const QString& variable, const CQRowset& line, const CQRowset* item, QString& value)>;
// Fills the printed table with the lines of the rowset (from its current row):
// each column by the form's rule, else by the item columns every printed
// table knows, else the line's column of that name; then "NO" and "ORDER" (the
// running number of the item lines, empty on a text line "."), "ITEMCODE",
// "ITEMNAME" and "ITEMNAME2" by the rules. afterLine, when given, adds rows
// of its own after each line's rows (its serial numbers) and returns how many.
// The printed rows.
ZQ_PURCHASING_EXPORT int FillPrintLines(CZQTableItem* table, CQRowset& lines, const ZQItemColumnContext& ctx, const PrintColumnRule& own,
                   const PrintLineRules& rules, const ZQItemRowDone& afterLine = {});
// The same at the company's decimals, the '#' names being the printing view's own.
ZQ_PURCHASING_EXPORT int FillPrintLines(CMyBaseDBFormView& view, CZQTableItem* table, CQRowset& lines, const PrintColumnRule& own,
                   const PrintLineRules& rules, const ZQItemRowDone& afterLine = {});
// The supplier's stored buying price of the item in the unit, as money text;
// empty when the supplier has no price of it in that unit.
ZQ_PURCHASING_EXPORT QString StoredSupplierPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit);
// The bill descriptions of an item in a group, in their order.
ZQ_PURCHASING_EXPORT QStringList BillDescriptions(CQDataSource& ds, const QString& item, int descGroup);
// The second-unit values of a printed line: "ITEMNAMEUNIT2" (the name with the
// quantity in the item's first other unit), "UNITNAME2", "QTYUNIT2" and
// "PRICEUNIT2" (the supplier's price in that unit at the date); false for
// any other variable.
ZQ_PURCHASING_EXPORT bool SecondUnitText(CQDataSource& ds, const QString& variable, const CQRowset& line, const QString& itemName,
                    const QString& supplier, const QString& date, QString& value);

// The supplier lookup list of a supplier field: the suppliers whose code
// begins with what the field holds; the one chosen goes into the field, with
// the focus and its text selected. False when none was chosen.
ZQ_PURCHASING_EXPORT bool PickSupplier(QWidget* parent, CQDataSource& ds, CBMergeEdit& field);

// One value of a statement, as text ("" when none).
ZQ_PURCHASING_EXPORT QString FirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params);
// The name of a code in a master table (a plain name); an empty code stays empty.
ZQ_PURCHASING_EXPORT QString MasterName(const char* table, const QString& code);
// The printed names of a line's classification codes (ITEMGROUPNAME, ITEMTYPENAME,
// ITEMBRANDNAME, ITEMFORMATNAME, ITEMCOLORNAME, ITEMSIZENAME, ITEMSTYLENAME) and
// the item's class and grade (ITEMMYCLASS, ITEMMYGRADE); false for any other variable.
ZQ_PURCHASING_EXPORT bool ClassName(const QString& variable, const CQRowset& line, const CQRowset* item, QString& value);

// True when any of the counting statements (each "SELECT COUNT(*) ..." with
// the params) counts a row; failed is set when one could not be read.
ZQ_PURCHASING_EXPORT bool AnyCounted(CQDataSource& ds, const QStringList& counts, const QVariantList& params, bool* failed = nullptr);

// The later documents that take a supplier's bill (a purchase, a debt set up
// from goods received): debit notes (current ones only, or any not
// cancelled), goods returns and debt reductions, billing statements and
// payments, current and not cancelled.
ZQ_PURCHASING_EXPORT QList<ZQDocTaker> BillTakers(bool currentDebitNotesOnly);

// An entry of a form's function-key menu: its text key and the command it runs.
struct ZQ_PURCHASING_EXPORT MenuEntry {
    const char* key;
    int command;
};
// The texts of the entries, in order.
ZQ_PURCHASING_EXPORT QStringList MenuTexts(const std::vector<MenuEntry>& entries);
// The menu as a pop-up at the place; the chosen entry's command run. The entry chosen, or -1.
ZQ_PURCHASING_EXPORT int RunMenu(QWidget* parent, const QPoint& at, const std::vector<MenuEntry>& entries, const std::function<bool(int)>& run);

// The commands of a form's own menus that the main window hands to the
// active form before it looks at them itself (the function-key menu 519,
// the totals or route menu 517, the recurring documents 520, the documents
// that took the document 33673): true when id is one the form names.
inline bool IsViewCommand(std::initializer_list<int> commands, quint32 id)
{
    for (int c : commands)
        if (quint32(c) == id)
            return true;
    return false;
}

// An item chosen in one of the item finders of a buying grid.
struct ZQ_PURCHASING_EXPORT FoundItem {
    QString code, name; // a null name: the finder gives none
    bool hasQty = false;
    double qty = 0;
};
// The item finders of a buying grid's item cell: with Shift the multi-row
// item finder; with Ctrl (when minimumStock) the items below their minimum
// stock, each with its order point as quantity; else one item from the item
// list, or, when the company buys items by supplier, several of the
// supplier's items. firstOnRow tells whether the first item found goes into
// the row the finder was opened from; stockText, when given, takes the
// stock-balance line of an item chosen from the item list. Nothing found: an
// empty list; a supplier wanted and not given: the user told.
ZQ_PURCHASING_EXPORT QList<FoundItem> FindItems(QWidget* parent, CQDataSource& ds, const CBInputListWnd& grid, int itemCol, int row,
                           const QString& supplier, Qt::KeyboardModifiers modifiers, bool minimumStock, bool& firstOnRow,
                           QString* stockText);

// The parallel unit of a line asked (unit, quantity, parallel unit and its
// quantity) and written back into its cells; true when the user changed it.
ZQ_PURCHASING_EXPORT bool AskLineParallelUnit(CMyEspeciallyFormView& form, CBInputListWnd& grid, int row, int itemCol, int unitCol, int qtyCol,
                         int oppUnitShadow, int oppQtyShadow);

} // namespace ZQBuyingForm
