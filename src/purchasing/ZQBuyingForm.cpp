/*
 * Builds and serves purchase entry screens: it places the fields and the line grid, prepares them
 * for typing, finds suppliers and items, and turns stored lines into print rows. The functions
 * hold no state of their own; form, grid and data source come from the caller, and results go back
 * through return values or reference parameters. Layout comes first, because the later set-up
 * steps look fields up by their ids or take the grid and number field it made. Printing runs one
 * path for each line: the caller's own column rule, then the shared item columns, then the raw
 * field, with names written last. Many small lookups answer a failed query and a missing row
 * alike, with empty text.
 */
#include "ZQBuyingForm.h"
#include "ZQDepositCommon.h"
#include "ZQPurchaseLines.h"
#include "ZQStockRequest.h"
#include "CMyMultiSelect.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgFindGoods.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "CZQTableItem.h"
#include "CExQList.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"
#include <QLineEdit>
#include "ZQDocSettings.h"
#include "ZQItemLookups.h"
#include "ZQPriceLookup.h"
#include "ZQPrintItemColumns.h"
#include "CMyBaseDBFormView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace ZQBuyingForm {

// The caller gets the grid as the result and the number field through the reference, and still has
// to set both up. gridRow must be at least 1, since the status label goes into the row above the
// grid.
CBInputListWnd* LayOut(CMyEspeciallyFormView& form, const std::vector<ZQFormFields::FieldPlace>& fields,
                       CBRunningEdit*& number, const std::function<void(CBMergeEdit*, int)>& notify, int gridId,
                       int gridRow)
{
    QGridLayout* lay = ZQFormFields::LayOut(&form, form, fields, number, notify);
    auto* grid = new CBInputListWnd(&form, gridId);
    // Registered under its id as the fields are, so that the form can find the grid by number.
    form.RegisterControl(gridId, grid);
    lay->addWidget(grid, gridRow, 0, 1, 6);
    // Tab goes down the screen: from the fields above the lines into them.
    ZQFormFields::FocusLinesInTurn(lay, grid);
    lay->addWidget(form.DocStatusLabel(), gridRow - 1, 4, 1, 2);
    // Spare height goes to the grid's row, and the loop below gives spare width to columns 1, 3
    // and 5, so the columns between them do not take a share when the window grows.
    lay->setRowStretch(gridRow, 1);
    for (int c : {1, 3, 5})
        lay->setColumnStretch(c, 1);
    return grid;
}

// Works on a form that is already laid out: the field is lifted out of its grid cell and put back
// there inside a small row together with the button. When the field or the grid layout is not
// found, nothing changes and no button is made.
void AddDiscountButton(CMyEspeciallyFormView& form, int discountId, int buttonId, const std::function<void()>& pressed)
{
    QWidget* field = form.GetDlgItem(discountId);
    auto* lay = qobject_cast<QGridLayout*>(form.layout());
    const int at = field && lay ? lay->indexOf(field) : -1;
    if (at < 0)
        return;
    int row = 0, col = 0, rows = 1, cols = 1;
    // The place must be read while the field is still in the layout; after removeWidget its index
    // no longer stands for it. The spans are kept too, so a field two columns wide leaves a box
    // two columns wide.
    lay->getItemPosition(at, &row, &col, &rows, &cols);
    lay->removeWidget(field);
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(field, 1);
    auto* button = form.RegisterControlT(buttonId, new QPushButton(QStringLiteral("%"), &form));
    // Otherwise Enter pressed elsewhere in a dialog could trigger this button.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &form, [pressed] { pressed(); });
    box->addWidget(button);
    lay->addLayout(box, row, col, rows, cols);
}

// Gives each listed field its input kind, with decimals taken from the application's settings. An
// id the form does not have is skipped, so one list can serve forms that lack some fields. The
// statement of an entry is read for Setup::List alone.
void SetUpFields(CMyEspeciallyFormView& form, CQDataSource* ds, const std::vector<Field>& fields)
{
    const CZQSWinApp& app = ZQApp();
    for (const Field& f : fields) {
        auto* e = form.GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.setup) {
        case Setup::DocDate: e->InitialDate(0, 8); break;
        case Setup::Date: e->InitialDate(0, 2); break;
        case Setup::HiddenDate: e->InitialDate(0, 2); e->setEnabled(false); break;
        case Setup::Supplier: e->InitialLink(1118, ds, QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Name1")); break;
        case Setup::Customer: e->InitialLink(1057, ds, QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name1")); break;
        case Setup::Name: e->SetReadOnly(true); break;
        case Setup::TaxType: e->InitialCombo(1018, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")}); break;
        case Setup::PurchaseType:
            e->InitialCombo(1015, {ZQRes("CP_DOCTYPE_1"), ZQRes("CP_DOCTYPE_2"), ZQRes("CP_DOCTYPE_3"), ZQRes("CP_DOCTYPE_4")});
            break;
        case Setup::Receive: e->InitialCombo(1024, {ZQRes("OWN_RECEIVE"), ZQRes("SEND_TO")}); break;
        case Setup::Amount: e->InitialNumber(0, app.AmountPoint); break;
        case Setup::TaxRate: e->InitialNumber(1044, app.QtyPoint); break;
        case Setup::Rate: e->InitialNumber(1058, 9); break;
        case Setup::Whole: e->InitialNumber(0, 0); break;
        case Setup::Text: break;
        case Setup::List: e->InitialComboTable(0, ds, QString::fromLatin1(f.statement)); break;
        }
    }
}

// The order matters: the number format and the group codes are read from the form's transaction
// configuration, so that must be loaded before SetOption is called. The table is the one whose
// DocNo column holds the numbers.
void SetUpNumber(CMyEspeciallyFormView& form, CBRunningEdit& number, CQDataSource* ds, const QString& table)
{
    form.LoadTransactionConfig(form.ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : form.TransConfig().docGroups)
        groups << g.code;
    number.OnInit(&form, 1013);
    number.SetOption(ds, table, form.TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

// Column places are tied to each other. Counting from qtyCol, the price is at +1 and the amount at
// +3; counting from whCol, the shelf is at +1 and the unit at +2. With whCol 3 and qtyCol 6, the
// lists go to 3, 4 and 5, and the decimal limits to 6, 7 and 9. Moving a column in the caller's
// list without keeping these distances puts a list or a limit on the wrong one.
void SetUpGrid(CBInputListWnd& grid, CQDataSource* ds, const std::vector<Column>& columns, const char* const* shadows,
               int shadowCount, int nameCol, int whCol, int qtyCol, unsigned lineColor)
{
    const CZQSWinApp& app = ZQApp();
    grid.SetDataSource(ds);
    // When the company setting is 1, the name column becomes a text column whatever kind the
    // caller gave it.
    const bool editName = ZQItemDocCompanyInt(*ds, "IsEditItemName") == 1;
    for (int c = 0; c < int(columns.size()); ++c) {
        const int limit = c == qtyCol ? app.QtyPoint : c == qtyCol + 1 ? app.PricePoint : c == qtyCol + 3 ? app.AmountPoint : 999;
        grid.InsertColumn(c, ZQRes(columns[c].key), columns[c].width, c == nameCol && editName ? GRID_TEXT : columns[c].kind,
                          QString(), limit);
        // A purchase line's quantity, price and amount are never below zero.
        grid.SetColumnNoNegative(c, (columns[c].kind & GRID_NUMBER_FLAG) != 0);
    }
    for (int s = 0; s < shadowCount; ++s)
        grid.InsertShadowColumn(s, QString::fromLatin1(shadows[s]));
    // Each entry is handed over in this order: the list's headings, its statement, and the column
    // whose value is taken. The warehouse and shelf lists stop at 50 rows, the unit list has no
    // limit.
    const char* const lists[][3] = {
        {"WH Code,Code,70^WH Name,Name,150", "SELECT DISTINCT Code, Name FROM ZQWarehouse WHERE Code IS NOT NULL LIMIT 50", "Code"},
        {"Shelf Code,Code,70^Shelf Name,Name,150", "SELECT DISTINCT Code, Name FROM ZQShelf WHERE Code IS NOT NULL LIMIT 50", "Code"},
        {"Unit Code,Code,50^Unit Name,Name,150", "SELECT Code, Name FROM ZQItemUnit", "Code"}};
    for (int i = 0; i < 3; ++i)
        for (const char* part : lists[i])
            grid.AddComboData(whCol + i, QString::fromLatin1(part));
    grid.SetLineColor(lineColor);
    grid.SetOtherCommandIcon(196);
    grid.SetDeleteSelectRow(0);
}

// Answers the name, code and supplier columns of a printed line, and returns false for another
// variable so that the caller can try elsewhere. A line whose item code is "." is free text: its
// name is the description and its code prints empty. For a real item, ITEMNAME prefers the item's
// master name and falls back to the name stored on the line, while ITEMNAME2 prefers the line's
// description. item may be null.
bool LineText(CQDataSource& ds, const QString& v, const CQRowset& line, const CQRowset* item, const QString& supplier,
              QString& value)
{
    const QString code = line.GetFieldValue("ItemCode");
    const bool text = code == QLatin1String(".");
    if (v == QLatin1String("ITEMNAME") || v == QLatin1String("ITEMNAME2")) {
        const QString remark = line.GetFieldValue("MyDescription");
        const QString name = item ? ZQMasterName(ZQNameKind::Item, *item) : QString();
        value = text ? remark : v == QLatin1String("ITEMNAME") ? (name.isEmpty() ? line.GetFieldValue("ItemName") : name)
                                                             : (remark.isEmpty() ? name : remark);
        return true;
    }
    if (v == QLatin1String("ITEMCODE")) {
        value = text ? QString() : code;
        return true;
    }
    if (v == QLatin1String("ITEMCODE_SUPPLIER") || v == QLatin1String("ITEMNAME_SUPPLIER")) {
        CQRowset rs(ds);
        // The variable picks one of two fixed column names, while the codes are bound as
        // parameters. A supplier without an entry for the item gives empty text, and the column
        // still counts as answered.
        value = rs.Open(QStringLiteral("SELECT %1 FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?")
                            .arg(v == QLatin1String("ITEMCODE_SUPPLIER") ? "ItemCodeSupplier" : "ItemNameSupplier"),
                        {code, supplier})
                    && !rs.IsEOF()
                ? rs.GetFieldValue(1)
                : QString();
        return true;
    }
    return false;
}

// The texts come in LineNumber order, which becomes their order on paper. A failed query gives an
// empty list, which FillPrintLines treats like an item without descriptions.
QStringList BillDescriptions(CQDataSource& ds, const QString& item, int descGroup)
{
    QStringList out;
    CQRowset d(ds);
    if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber"),
               {item, descGroup}))
        for (bool row = !d.IsEOF(); row; row = d.FetchRow())
            out << d.GetFieldValue(1);
    return out;
}

// Returns the number of rows added to the table, which can exceed the number of lines. The rowset
// must be open and standing on its first row, since that row is used before anything is fetched;
// afterwards it is at its end.
int FillPrintLines(CZQTableItem* table, CQRowset& lines, const ZQItemColumnContext& ctx, const PrintColumnRule& own,
                   const PrintLineRules& rules, const ZQItemRowDone& afterLine)
{
    if (!table || !lines.DataSource())
        return 0;
    CQDataSource& ds = *lines.DataSource();
    // Field positions start at 1, so 0 or less means that the query did not select the field; such
    // a column prints empty.
    auto column = [&](const QString& name) { return lines.FieldIndex(name) > 0 ? lines.GetFieldValue(name) : QString(); };
    // Separate description rows are used when the rules ask for them, the name is not editable,
    // and the table has no ITEMNAME2 column to show a second text in.
    const bool descriptions = rules.billDescriptions && !rules.editItemName && !table->HasColumn(QStringLiteral("ITEMNAME2"));
    int rows = 0, number = 0;
    for (bool more = !lines.IsEOF(); more; more = lines.FetchRow()) {
        const QString code = column(QStringLiteral("ItemCode"));
        const bool text = code == QLatin1String(".");
        CQRowset item(ds);
        // A text line is not looked up. When the item is not found, itemRow is null and its name
        // stays empty, yet the line still prints and is numbered. The pointer is good for this
        // turn of the loop only, so a rule must not keep it.
        const bool haveItem = !text && item.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {code}) && !item.IsEOF();
        const CQRowset* itemRow = haveItem ? &item : nullptr;
        // Text lines neither get nor use up a number: item, text, item prints 1, blank, 2.
        if (!text)
            ++number;
        const QString no = text ? QString() : QString::number(number);
        for (int c = 0; c < table->GetColSize(); ++c) {
            const QString v = table->GetColVariable(c);
            QString value;
            if (v == QLatin1String("NO") || v == QLatin1String("ORDER"))
                value = no;
            else if (!(own && own(v, lines, itemRow, value)) && !ZQItemColumnValue(v, lines, itemRow, ctx, value))
                value = column(v);
            table->InsertData(v, value);
        }
        table->InsertData(QStringLiteral("NO"), no);
        table->InsertData(QStringLiteral("ORDER"), no);
        const QString remark = column(QStringLiteral("MyDescription"));
        const QString name = itemRow ? ZQMasterName(ZQNameKind::Item, *itemRow) : QString();
        // The first description row carries the line; the others only their text.
        const QStringList descs = descriptions && !text ? BillDescriptions(ds, code, rules.descGroup) : QStringList();
        // Names are written after the column loop and so replace what a rule gave for the same
        // column. With editable names, the name typed on the line wins over the master name, and
        // ITEMNAME2 keeps the value from the loop.
        if (rules.editItemName) {
            const QString own = column(QStringLiteral("ItemName"));
            if (text)
                table->InsertData(QStringLiteral("ITEMCODE"), QString());
            table->InsertData(QStringLiteral("ITEMNAME"), own.isEmpty() ? name : own);
        } else if (text) {
            table->InsertData(QStringLiteral("ITEMCODE"), QString());
            table->InsertData(QStringLiteral("ITEMNAME"), remark);
            table->InsertData(QStringLiteral("ITEMNAME2"), remark);
        } else if (descs.isEmpty()) {
            table->InsertData(QStringLiteral("ITEMNAME"), name);
            table->InsertData(QStringLiteral("ITEMNAME2"), remark.isEmpty() ? name : remark);
            // The price is blanked in this case alone; an item printed with description rows keeps
            // its price, as does a line with editable names.
            if (rules.blankPrice)
                table->InsertData(QStringLiteral("PRICE"), QString());
        }
        // Writes every description but the last and closes its row; the last is left to the code
        // below, which closes the final row in any case. Three descriptions make two turns here
        // plus one row below, so the count grows by 3; with one or none this loop does not run.
        for (int d = 0; d + 1 < descs.size(); ++d) {
            table->InsertData(QStringLiteral("ITEMNAME"), descs[d]);
            table->AddNewRow();
            ++rows;
        }
        if (!descs.isEmpty())
            table->InsertData(QStringLiteral("ITEMNAME"), descs.last());
        table->AddNewRow();
        ++rows;
        // Called once the line's rows are closed, so what it inserts belongs to new rows. It must
        // return how many it added, or the total will be off.
        if (afterLine)
            rows += afterLine(table, lines, itemRow);
    }
    return rows;
}

// Fills the two rules that come from settings; the others keep their defaults until the caller
// sets them.
PrintLineRules PrintLineRules::OfCompany(CQDataSource& ds)
{
    PrintLineRules r;
    r.billDescriptions = ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1;
    r.blankPrice = ZQApp().PricePrintMode == 2;
    return r;
}

// Supplies the decimals and a way to ask the view for its own variables, then hands over to the
// other FillPrintLines. The lambda holds the view by reference, which is enough because it is used
// during this call. A variable the view does not fill comes back empty.
int FillPrintLines(CMyBaseDBFormView& view, CZQTableItem* table, CQRowset& lines, const PrintColumnRule& own,
                   const PrintLineRules& rules, const ZQItemRowDone& afterLine)
{
    const CZQSWinApp& app = ZQApp();
    const ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint, [&view](const QString& name) {
                                      QString value;
                                      view.GetOwnerVariableData(name, value);
                                      return value;
                                  }};
    return FillPrintLines(table, lines, ctx, own, rules, afterLine);
}

// The price is kept per supplier, item and unit, so another unit of the same item is no match.
// Empty text means that no price was found, which the caller can tell from a stored price of zero.
QString StoredSupplierPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit)
{
    const QString price = FirstValue(ds, QStringLiteral("SELECT BuyPrice FROM ZQItemSupplier WHERE ApCode = ? AND ItemCode = ? AND UnitCode = ?"),
                                     {supplier, item, unit});
    const int digits = ZQApp().PricePoint;
    return price.isEmpty() ? QString() : MoneyType(MoneyValue(price, digits), digits);
}

// Answers the four columns that show a line in the item's other unit, and returns false for the
// rest before any lookup is made.
bool SecondUnitText(CQDataSource& ds, const QString& v, const CQRowset& line, const QString& itemName, const QString& supplier,
                    const QString& date, QString& value)
{
    if (v != QLatin1String("ITEMNAMEUNIT2") && v != QLatin1String("UNITNAME2") && v != QLatin1String("QTYUNIT2")
        && v != QLatin1String("PRICEUNIT2"))
        return false;
    const ZQDocSettings s = ZQAppDocSettings();
    const QString item = line.GetFieldValue("ItemCode");
    double qty = line.GetFieldValueDouble(QStringLiteral("Qty"), s.qtyPoint);
    // FormatOtherUnitQty works on these variables, so the values below are read after it. On a
    // text line it is not called: other stays empty, the unit, quantity and price columns print
    // empty, and ITEMNAMEUNIT2 gives the plain name.
    QString text = itemName, other;
    if (item != QLatin1String("."))
        FormatOtherUnitQty(ds, item, line.GetFieldValue("UnitCode"), qty, text, other, s);
    if (v == QLatin1String("ITEMNAMEUNIT2"))
        value = text;
    else if (v == QLatin1String("UNITNAME2"))
        value = MasterName("ZQItemUnit", other);
    else if (v == QLatin1String("QTYUNIT2"))
        value = other.isEmpty() ? QString() : MoneyType(qty, s.qtyPoint);
    else
        value = other.isEmpty() ? QString() : MoneyType(GetSupplierBuyPrice(ds, supplier, item, other, date, s), s.pricePoint);
    return true;
}

// Opens the supplier list narrowed to codes that begin with the typed text, or the whole list when
// the field is blank. False means that nothing was chosen, and the field is then left as it was.
bool PickSupplier(QWidget* parent, CQDataSource& ds, CBMergeEdit& field)
{
    const QString typed = field.GetData().trimmed();
    CExQList list(parent);
    if (!typed.isEmpty()) {
        // What was typed is taken as it stands: its own % and _ match themselves.
        QString prefix = typed;
        // The backslash must be doubled first; done later, it would also double the ones put
        // before % and _. Typed A_1 becomes A\_1, and with the closing % it finds A_1 and A_10 but
        // not AB1.
        prefix.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
        list.SetExFilter(QStringLiteral("ZQAP.Code LIKE %1 ESCAPE '\\'").arg(ZQQuote(prefix + QLatin1Char('%'))));
    }
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(ds);
    if (!list.Browse2(rs, QStringLiteral("ApTransConfig")) || rs.IsEOF())
        return false;
    field.SetData(rs.GetFieldValue("Code").trimmed());
    // The code comes from the list, so the field is not left marked as changed by typing.
    field.SetChanged(false);
    field.setFocus();
    field.lineEdit()->selectAll();
    return true;
}

// Takes the first column of the first row. The caller cannot tell a failed query, no row and an
// empty value apart.
QString FirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
}

// A blank code is answered here without a lookup.
QString MasterName(const char* table, const QString& code)
{
    return code.trimmed().isEmpty() ? QString() : OLEDBGetMasterName(QLatin1String(table), code);
}

bool ClassName(const QString& v, const CQRowset& line, const CQRowset* item, QString& value)
{
    return ZQItemClassColumnValue(v, line, item, value);
}

// Lists the tables whose rows can have taken a bill, each with the column that names it, the
// condition under which the row counts, and the columns that condition uses. The two lists must be
// kept in step. The flag touches the debit notes alone: a note with IsCancel 0 and TransState 1
// counts when it is false and does not when it is true.
QList<ZQDocTaker> BillTakers(bool currentDebitNotesOnly)
{
    const QString current = QStringLiteral("BillType = 0 AND IsCancel = 0 AND TransState = 0");
    const QStringList columns{QStringLiteral("BillType"), QStringLiteral("IsCancel"), QStringLiteral("TransState")};
    QList<ZQDocTaker> takers;
    takers.append(currentDebitNotesOnly
                      ? ZQDocTaker{QStringLiteral("ZQInvDebitNote2"), QStringLiteral("InvoiceNo"), QStringLiteral("IsCancel = 0 AND TransState = 0"),
                                   {QStringLiteral("IsCancel"), QStringLiteral("TransState")}}
                      : ZQDocTaker{QStringLiteral("ZQInvDebitNote2"), QStringLiteral("InvoiceNo"), QStringLiteral("IsCancel = 0"),
                                   {QStringLiteral("IsCancel")}});
    for (const char* table : {"ZQInvStkRefund", "ZQStatementSub", "ZQPaymentSub", "ZQPaymentSub2"})
        takers.append({QString::fromLatin1(table), QStringLiteral("InvoiceNo"), current, columns});
    return takers;
}

// Runs the counts in turn and stops at the first above zero. A query that fails also gives true,
// so a caller that blocks a change on true blocks it when the answer is unknown. failed may be
// null and is never set back to false here, so the caller must start it at false. The same params
// go to each statement, so their placeholders must agree.
bool AnyCounted(CQDataSource& ds, const QStringList& counts, const QVariantList& params, bool* failed)
{
    for (const QString& sql : counts) {
        CQRowset rs(ds);
        if (!rs.Open(sql, params)) {
            if (failed)
                *failed = true;
            return true;
        }
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return true;
    }
    return false;
}

// Copies the row's unit and quantity, with the opposite ones from the shadow columns, into local
// variables for the form to ask about. They are written back after it accepts, so a refusal leaves
// the row untouched. A row outside the lines, such as the empty place after the last, gives false.
bool AskLineParallelUnit(CMyEspeciallyFormView& form, CBInputListWnd& grid, int row, int itemCol, int unitCol, int qtyCol,
                         int oppUnitShadow, int oppQtyShadow)
{
    if (row < 0 || row >= grid.GetRecordCount())
        return false;
    const int qd = ZQApp().QtyPoint;
    const QString item = grid.GetData(itemCol, row).trimmed();
    QString unit = ZQFormFields::LineCode(grid, unitCol, row), opposite = grid.GetShadowData(oppUnitShadow, row).trimmed();
    double qty = MoneyValue(grid.GetData(qtyCol, row), qd), oppQty = MoneyValue(grid.GetShadowData(oppQtyShadow, row), qd), oppPrice = 0;
    if (!form.AskParallelUnit(item, unit, opposite, qty, oppQty, oppPrice, 0))
        return false;
    grid.SetData(unit, unitCol, row);
    grid.SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), qd), qtyCol, row);
    grid.SetShadowData(opposite, oppUnitShadow, row);
    grid.SetShadowData(XMoneyFormat(oppQty, QStringLiteral("-"), QString(), qd), oppQtyShadow, row);
    return true;
}

// Chooses one of four searches and returns what was picked without writing to the grid. Shift
// comes before Ctrl, and Ctrl counts only with minimumStock; otherwise the company setting decides
// between a single pick and the supplier's own items. An empty list means that nothing was picked
// or a query failed. stockText may be null and is filled by the single pick alone.
QList<FoundItem> FindItems(QWidget* parent, CQDataSource& ds, const CBInputListWnd& grid, int itemCol, int row,
                           const QString& supplier, Qt::KeyboardModifiers modifiers, bool minimumStock, bool& firstOnRow,
                           QString* stockText)
{
    const QString key = QStringLiteral("ItemTransConfig");
    QList<FoundItem> found;
    // Holds for every search but the supplier's list, which works it out from the cursor.
    firstOnRow = true;
    if (modifiers & Qt::ShiftModifier) {
        CMyDlgFindGoods2 dlg(parent);
        CQRowset rs(ds);
        if (dlg.LoadTransFindConfig(rs, key))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                found << FoundItem{rs.GetFieldValue("Code"), ZQMasterName(ZQNameKind::Item, rs)};
    } else if (minimumStock && (modifiers & Qt::ControlModifier)) {
        // Items below their minimum stock are ordered up to their order point.
        CMyDlgFindGoods dlg(parent);
        CQRowset rs(ds);
        const int qd = ZQApp().QtyPoint;
        if (dlg.LoadFindConfig(rs, key))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
                // The comparison is strict. Stock 3 with minimum 5 and OrderPoint 20 gives 20;
                // stock 5 with the same minimum gives 0. The item is returned either way.
                const double stock = rs.GetFieldValueDouble("StockQty", qd), min = rs.GetFieldValueDouble("StockMin", qd);
                found << FoundItem{rs.GetFieldValue("Code"), ZQMasterName(ZQNameKind::Item, rs), true,
                                   stock < min ? rs.GetFieldValueDouble("OrderPoint", qd) : 0.0};
            }
    } else if (ZQItemDocCompanyInt(ds, "BuyItemSupplier") != 1) {
        CExQList list(parent);
        list.SetExFilter(QStringLiteral("(CanMakePO = 0 OR CanMakePO IS NULL)"));
        CQRowset rs(ds);
        // The search starts from what already stands in the row's item cell. The name is left
        // empty in the result, so the caller has to get it from the code.
        if (list.Browse2(rs, key, grid.GetData(itemCol, row).trimmed()) && !rs.IsEOF()) {
            const QString code = rs.GetFieldValue("Code");
            if (stockText)
                *stockText = FormatItemStockBalance(ds, code, row, QString(), ZQPurchaseRules::OfCompany(ds).defaultQty, 0,
                                                    QString(), QString(), ZQAppDocSettings());
            found << FoundItem{code, QString()};
        }
    } else {
        // The supplier's own items, several at once.
        CQRowset rs(ds);
        // The join can give an item more than once when the supplier has it in several units, and
        // each picked row becomes an entry of its own.
        if (rs.Open(QStringLiteral("SELECT s.ItemCode, i.Name1, s.LastBuyDate, s.LastBuyUnitCode, s.LastBuyPrice, i.MyClass"
                                   " FROM ZQItemSupplier s JOIN ZQItem i ON i.Code = s.ItemCode"
                                   " WHERE s.ApCode = ? AND i.ActiveStatus = 1 ORDER BY s.ItemCode, s.UnitCode"),
                    {supplier})) {
            CMyMultiSelect picker(parent);
            picker.SetTitle(ZQRes(QStringLiteral("LIST_ITEM_TITLE")));
            picker.SetTable(QStringLiteral("ZQITEM"));
            const struct {
                const char* field;
                const char* key;
                int width, align;
            } columns[] = {{"ItemCode", "ITEMCODE", 100, 0},        {"Name1", "ITEMNAME", 180, 0},
                           {"LastBuyDate", "LAST_BUY_DATE", 100, 0}, {"LastBuyUnitCode", "LAST_BUY_UNIT", 100, 0},
                           {"LastBuyPrice", "LASTBUYPRICE", 100, 2},  {"MyClass", "ITEM_SUB", 100, 0}};
            for (const auto& c : columns)
                picker.AddColumn(QString::fromLatin1(c.field), QString::fromLatin1(c.key), c.width, c.align);
            if (picker.CUDFMultiSelect::Browse(rs))
                for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                    found << FoundItem{rs.GetFieldValue("ItemCode"), QString()};
            // The first goes onto the row only from the empty place after the last line.
            firstOnRow = grid.GetSelectRow() == grid.GetRecordCount() && grid.GetSelectCol() == itemCol;
        }
    }
    return found;
}

// One text for each entry in the same order, which RunMenu relies on to turn the chosen place back
// into a command.
QStringList MenuTexts(const std::vector<MenuEntry>& entries)
{
    QStringList out;
    for (const MenuEntry& e : entries)
        out << ZQRes(QString::fromLatin1(e.key));
    return out;
}

// Returns the chosen place in the menu, not the command; a negative value means that no command
// was run. What run returns is not passed on.
int RunMenu(QWidget* parent, const QPoint& at, const std::vector<MenuEntry>& entries, const std::function<bool(int)>& run)
{
    const int chosen = ZQPopupChoice(parent, at, MenuTexts(entries));
    if (chosen >= 0 && chosen < int(entries.size()))
        run(entries[size_t(chosen)].command);
    return chosen;
}

} // namespace ZQBuyingForm
