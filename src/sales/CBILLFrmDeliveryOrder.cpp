/*
 * Lets a clerk make, load, change, cancel and confirm delivery orders whose lines are imported
 * from a customer's sales orders. Visible grid cells hold what the clerk sees, while hidden shadow
 * columns carry each line's link to its order line and the figures that are saved with it. An
 * import fills the grid, an edit of unit or quantity recomputes the line through CalcLineAmount,
 * and a save passes the form checks of ConfirmSaveData, then OnCheckStored, OnWriteHeader and
 * OnWriteLines. SaleCode and TaxRate are members with no field on screen, set by the customer, the
 * import or a load and written with the header. The document's state is tested twice: from the
 * Loaded flags on the form, and from the stored rows under lock.
 */
#include "CBILLFrmDeliveryOrder.h"

#include "CBComboPopup.h"
#include "CBILLDlgLineOther.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CMyDlgDocMovement.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSideCommon.h"
#include "ZQSourceDiscount.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QCursor>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>

ZQ_REGISTER_VIEW(CBILLFrmDeliveryOrder);

namespace {

using DeliveryOrderForm = CBILLFrmDeliveryOrder;

using K = ZQFormFields::FieldKind;
// Each entry gives control, kind, caption key, row and column. A caption takes column 0 or 2 and
// its field the next one; the customer name has no caption because it belongs to the code beside
// it. Columns 2 and 3 of row 7 and the whole of row 8 are filled by buildControls, so a new field
// must not be placed there.
const std::vector<ZQFormFields::FieldPlace> kDeliveryOrderFields = {
    {DeliveryOrderForm::IDC_SALETYPE, K::Edit, "SALETYPE", 0, 0},         {DeliveryOrderForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 0, 2},
    {DeliveryOrderForm::IDC_DOCNO, K::Number, "REFDO_NO", 1, 0},          {DeliveryOrderForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 1, 2},
    {DeliveryOrderForm::IDC_ARCODE, K::Edit, "ARCODE", 2, 0},             {DeliveryOrderForm::IDC_ARNAME, K::Edit, nullptr, 2, 2},
    {DeliveryOrderForm::IDC_POREF, K::Edit, "REF_PONO", 3, 0},            {DeliveryOrderForm::IDC_DELIVERYDATE, K::Edit, "DELIVERY_DATE", 3, 2},
    {DeliveryOrderForm::IDC_DELIVERYADDR, K::Edit, "DeliveryAddr", 4, 0}, {DeliveryOrderForm::IDC_TIME, K::Edit, "TIME_TRANSPORT", 4, 2},
    {DeliveryOrderForm::IDC_TRANSPORT, K::Edit, "TRANSPORT_CODE", 5, 0},  {DeliveryOrderForm::IDC_CARLICENSE, K::Edit, "CAR_LICENSE", 5, 2},
    {DeliveryOrderForm::IDC_ISSUEADDR, K::Edit, "WAREHOUSE_ISSUE", 6, 0}, {DeliveryOrderForm::IDC_DRIVER, K::Edit, "SALE_DRIVER", 6, 2},
    {DeliveryOrderForm::IDC_RECEIVER, K::Edit, "PERSON_RECEIVE", 7, 0},
};

// Only the unit and the quantity are open to the clerk; the other cells come from the order line
// or are computed. The limits array in OnInitialUpdate runs parallel to this table, so a column
// added or moved here must be added or moved there too.
const ZQSaleColumn kDeliveryOrderColumns[] = {
    {"ITEMCODE", 60, GRID_TEXT_LOCKED}, {"ITEMNAME", 120, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 60, GRID_TEXT_LOCKED},
    {"SHELF", 60, GRID_TEXT_LOCKED},    {"UINTCODE", 60, GRID_LIST},         {"ITEMQTY", 60, GRID_NUMBER},
    {"PERPRICE", 60, GRID_NUMBER_LOCKED}, {"DISCOUNT", 60, GRID_TEXT_LOCKED}, {"AMOUNT", 70, GRID_NUMBER_LOCKED},
};
// The position of a name is its Sh index, so the order must follow the Sh constants. The assertion
// below compares only the count: two swapped names would still compile.
const char* const kDeliveryOrderShadows[] = {
    "RowOrder",     "ItemType",      "MyDescription", "Project",        "Allocate",     "OppositeQty",   "OppositeUnit",
    "ExceptTax",    "BarCode",       "CategoryCode",  "GroupCode",      "BrandCode",    "TypeCode",      "FormatCode",
    "OldUnitCode",  "NetAmount",     "HomeAmount",    "SORefNo",        "OldQty",       "SetCode",       "DepartCode",
    "CurrencyCode", "ExchangeRate",  "SaleCode",      "LotScript",      "OppositePrice2", "DiscountAmount", "LineNumber",
    "StockProcess", "QtyBalance",    "SOLineNumber",  "TransportAmount", "ContainerWeight", "ContainerCapacity",
    "OldItemCode",  "IsConditionSend", "ColorCode",   "SizeCode",       "StyleCode",    "ItemSet",       "HoldingStatus",
    "OldPrice",     "OldDiscountWord", "WHCode",      "ShelfCode",      "PORefNo",      "BehindIndex",   "SOStatus"};
static_assert(std::size(kDeliveryOrderShadows) == DeliveryOrderForm::ShSOStatus + 1, "one name for every hidden column");

// Line columns that go to and from the hidden columns of the line, by shadow.
const struct {
    // Index of the hidden column. A pair in this table is copied three times: from the order line
    // in appendOrderLines, from the stored line in OnLoadData, and back to the database in
    // OnWriteLines.
    int shadow;
    // Must be the column's name in both ZQSaleOrderSub and ZQDeliveryOrderSub, since the same text
    // is used to read the one and to read and write the other.
    const char* column;
} kLineTexts[] = {
    {DeliveryOrderForm::ShDesc, "MyDescription"},  {DeliveryOrderForm::ShProject, "ProjectCode"}, {DeliveryOrderForm::ShAllocate, "AllocateCode"},
    {DeliveryOrderForm::ShOppUnit, "OppositeUnit"}, {DeliveryOrderForm::ShBarCode, "BarCode"},    {DeliveryOrderForm::ShCategory, "CategoryCode"},
    {DeliveryOrderForm::ShGroup, "GroupCode"},     {DeliveryOrderForm::ShBrand, "BrandCode"},     {DeliveryOrderForm::ShType, "TypeCode"},
    {DeliveryOrderForm::ShFormat, "FormatCode"},   {DeliveryOrderForm::ShDepart, "DepartCode"},   {DeliveryOrderForm::ShCurrency, "CurrencyCode"},
    {DeliveryOrderForm::ShSaleCode, "SaleCode"},   {DeliveryOrderForm::ShColor, "ColorCode"},     {DeliveryOrderForm::ShSize, "SizeCode"},
    {DeliveryOrderForm::ShStyle, "StyleCode"},     {DeliveryOrderForm::ShItemSet, "ItemSetCode"}, {DeliveryOrderForm::ShWHCode, "WHCode"},
    {DeliveryOrderForm::ShShelfCode, "ShelfCode"}, {DeliveryOrderForm::ShPORefNo, "PORefNo"},
};

// One column of the item master, looked up by item code; it supplies names missing from a line,
// the default stock unit and the stock balance.
QString itemText(CQDataSource&, const QString& item, const char* column)
{
    return OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QString::fromLatin1(column), item);
}

bool sameAt(double a, double b, int digits) { return ZQRound(a - b, digits) == 0.0; }

// Gives the text shown for a warehouse or shelf, such as W1/Main. It is for display: the bare
// codes travel in ShWHCode and ShShelfCode, and those are what OnWriteLines saves.
QString codeAndName(CQDataSource& ds, const char* table, const QString& code)
{
    // A blank code stays blank instead of showing a lone slash. A code without a master row keeps
    // its slash with nothing behind it, as W9/.
    if (code.trimmed().isEmpty())
        return QString();
    CQRowset rs(ds);
    // The table name goes straight into the SQL text, so it must be a constant from this code; the
    // code itself is bound as a parameter. Field numbers count from 1.
    const QString name = rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(QLatin1String(table)), {code}) && !rs.IsEOF()
                             ? rs.GetFieldValue(1)
                             : QString();
    return code + QLatin1Char('/') + name;
}

} // namespace

CBILLFrmDeliveryOrder::CBILLFrmDeliveryOrder() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("30016$ใบสั่งจ่ายสินค้า"));
    SetConfigKey(QStringLiteral("DeliveryOrderConfig"));
    SetHelpKey(QStringLiteral("DELIVERYORDER_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQDeliveryOrder"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQDeliveryOrderSub"));
    // The TakesFrom rule has to name the same remain kind as the recount in OnCheckStored,
    // otherwise the quantities checked and the quantities recounted would follow different rules.
    // ZQDeliveryOrderSub is named for the lines, the source quantities and the stock alike.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQDeliveryOrder"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQDeliveryOrderSub")})
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::SaleOrderDelivery), QStringLiteral("ZQDeliveryOrderSub"))
                    .Stock(kQueueSalesInvoice, QStringLiteral("ZQDeliveryOrderSub"))
                    .Log(kCommand, QStringLiteral("SAVE_DELIVERYORDER"), QStringLiteral("SUBTRACT_DELIVERYORDER"),
                         QStringLiteral("CANCEL_DELIVERYORDER")));
    buildControls();
}

CBILLFrmDeliveryOrder::~CBILLFrmDeliveryOrder() = default;

void CBILLFrmDeliveryOrder::buildControls()
{
    // LayOut makes the header fields from the table and returns the layout that the remaining
    // widgets join. Every field reports to onFieldNotify through the one handler passed here.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kDeliveryOrderFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    auto* import = RegisterControlT(IDC_IMPORT, new QPushButton(ZQRes("!CTRL_F3_SALEORDER"), this));
    // The same import is also reached by Ctrl+F3 in keyPressEvent and by IDC_IMPORT in OnCommand.
    connect(import, &QPushButton::clicked, this, [this] { ImportSaleOrders(); });
    lay->addWidget(import, 7, 2);
    lay->addWidget(DocStatusLabel(), 7, 3);
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    // The lines span all four columns, and row 8 alone stretches, so extra window height goes to
    // the lines and extra width to the two field columns.
    lay->addWidget(m_grid, 8, 0, 1, 4);
    lay->setRowStretch(8, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CBILLFrmDeliveryOrder::OnInitialUpdate()
{
    // The set-up order matters: the grid gets its data source and columns and the combos get their
    // entries first, because OnClearData at the end already selects combo entries and empties the
    // grid.
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    m_grid->SetDataSource(ds);
    // One entry for each column of kDeliveryOrderColumns, in the same order; the quantity, price
    // and amount entries are the decimals set for the program.
    const int limits[] = {999, 999, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint};
    ZQInsertSaleColumns(*m_grid, kDeliveryOrderColumns, limits, kDeliveryOrderShadows, ColName, ZQItemDocCompanyInt(*ds, "IsEditItemName") == 1);
    ZQSaleUnitList(*m_grid, ColUnit);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    // A line's warehouse and shelf are its order line's: typing there is told why.
    m_grid->NotifyLockedTyping(true);
    m_grid->SetLineColor(0xEFFFDF);
    // Lines come from sales orders only; the user may remove them, not add new ones.
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    // The position of an entry is the value stored in TaxType, as taxType() returns the index.
    // Index 1 is the type whose prices include VAT, which CalcLineAmount tests by number, so
    // reordering the entries would change the meaning of saved documents.
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->InitialCombo(1018, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")},
                                                       QStringLiteral("MyDescription,X,150"));
    // Here too the index is what is stored, in BillType, and what the import compares with the
    // orders. OnClearData chooses entry 1 for a user who may only sell for cash and entry 0 for
    // one who may only sell on credit.
    GetDlgItemT<CBMergeEdit>(IDC_SALETYPE)->InitialCombo(1025, {ZQRes("CB_DOCTYPE_1"), ZQRes("CB_DOCTYPE_2"), ZQRes("CB_DOCTYPE_3"),
                                                                ZQRes("CB_DOCTYPE_4")},
                                                        QStringLiteral("MyDescription,X,150"));
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQDeliveryOrder"), 1013);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017, 8);
    GetDlgItemT<CBMergeEdit>(IDC_DELIVERYDATE)->InitialDate(1955, 2);
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->InitialLink(1012, ds, QStringLiteral("ZQAR"), QStringLiteral("Code"), QString());
    GetDlgItemT<CBMergeEdit>(IDC_ARNAME)->SetReadOnly(true);
    GetDlgItemT<CBMergeEdit>(IDC_TRANSPORT)->InitialComboTable(1047, ds, QStringLiteral("SELECT Code, Name FROM ZQTranSport"));
    GetDlgItemT<CBMergeEdit>(IDC_DELIVERYADDR)
        ->InitialComboTable(1956, ds, QStringLiteral("SELECT Code,Address FROM ZQDeliveryAddr"),
                            QStringLiteral("Code,Code,80^Address,Address,250"));
    // Has to come before OnBeginNewRecord, which asks whether the number field is enabled to
    // decide where the cursor starts.
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ----------------------------------------------------------------------------------

void CBILLFrmDeliveryOrder::OnClearPrimary()
{
    // The qualified call goes to the base class and bypasses this form's own OnClearData, so the
    // emptying of fields and grid written there does not run; this method itself only sets the
    // document date back to the work date.
    CMyEspeciallyFormView::OnClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
}

// Brings the form to the state of an empty document. OnLoadData runs it first as well, so anything
// a document leaves behind in a field or member has to be reset here or it would carry over into
// the next one.
void CBILLFrmDeliveryOrder::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // The setting is forced into the three entries of the combo: 5 becomes 2 and -1 becomes 0.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(ds, "DefaultTaxType"), 2));
    // A user allowed one kind of sale only keeps to it.
    const ZQDialogOptions& user = ZQDlgOptions();
    // True when exactly one of the two rights is given. Cash 1 and credit 0 selects entry 1, cash
    // 0 and credit 1 selects entry 0; with both or neither, the company default is used and the
    // field is left as it is.
    const bool fixedSale = user.IsBillCash != user.IsBillCredit;
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALETYPE))
        e->SetComboData(fixedSale ? (user.IsBillCash == 1 ? 1 : 0) : qBound(0, ZQItemDocCompanyInt(ds, "DefItemBillType"), 3));
    if (fixedSale)
        EnableControl(IDC_SALETYPE, false);
    RecurName.clear();
    m_firstCustomer.clear();
    SaleCode.clear();
    TaxRate = app.TaxRate;
    // Undoes the lock that an import, or a customer chosen under IsCustGroup, puts on the field.
    EnableControl(IDC_ARCODE, true);
    // These three hold the state of the loaded document for the checks before save, delete and
    // cancel. Left standing, a cancelled document would block work on the next one.
    LoadedConfirm = LoadedCancel = LoadedBillStatus = 0;
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(ZQItemDocWorkDate());
    for (int id : {IDC_ARCODE, IDC_ARNAME, IDC_POREF, IDC_DELIVERYDATE, IDC_TIME, IDC_CARLICENSE, IDC_ISSUEADDR, IDC_DRIVER,
                   IDC_RECEIVER})
        SetDlgItemText(id, QString());
    // Both are saved by GetComboData, so it is the combo value that must be emptied and not just
    // the text.
    for (int id : {IDC_DELIVERYADDR, IDC_TRANSPORT})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->SetComboData(QString());
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void CBILLFrmDeliveryOrder::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // Numbered at once when the document type has a format and no document groups to choose from.
    if (m_number && !TransConfig().docFormat.isEmpty() && TransConfig().docGroups.isEmpty())
        m_number->RunningAgain(QString());
    // A user who may not type the number starts at the customer instead.
    GotoDlgCtrl(IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_ARCODE);
}

// --- small helpers ---------------------------------------------------------------------------------

int CBILLFrmDeliveryOrder::taxType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE);
    // No selection gives a negative index, which counts as entry 0, as does a missing field.
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

int CBILLFrmDeliveryOrder::saleType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALETYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

// Reads a number cell at the decimals its column is shown with. Anything but quantity and price is
// read at the amount's decimals, so a further number column with its own precision needs a case
// here.
double CBILLFrmDeliveryOrder::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

QString CBILLFrmDeliveryOrder::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

// The integer checks return this result as their own answer, so it must be false, that is 0, for a
// save, delete or cancel to stop.
bool CBILLFrmDeliveryOrder::refuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

// The sales orders the lines on screen come from.
QStringList CBILLFrmDeliveryOrder::orderNumbers() const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // Lines without an order are passed over and each order is listed once, in the order of
        // first appearance: lines from B, A, B give B, A.
        const QString no = m_grid->GetShadowData(ShSORefNo, row).trimmed();
        if (!no.isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

// --- header handlers -------------------------------------------------------------------------------

void CBILLFrmDeliveryOrder::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    // A pick from the list is handled at once, without the test for a changed text that applies
    // when the field is left.
    if (code == FN_LINK_PICKED && id == IDC_ARCODE) {
        customerChanged(true);
        return;
    }
    if (code == FN_DROPDOWN && id == IDC_DELIVERYADDR) {
        // Only the customer's own delivery addresses.
        field->SetComboFilter(QStringLiteral("COALESCE(ArCode, '') = %1").arg(ZQQuote(GetDlgItemText(IDC_ARCODE).trimmed())));
        return;
    }
    // Passing through an untouched field must do nothing. Otherwise tabbing over the customer
    // would read the customer again and put their tax type over the one chosen on the document.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    if (id == IDC_DOCNO) {
        const QString no = GetDlgItemText(IDC_DOCNO);
        // A longer number is cut to its first 20 characters once the user has been told.
        if (no.size() > 20) {
            refuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, no.left(20));
        }
    } else if (id == IDC_ARCODE) {
        customerChanged(false);
    }
}

// Called with true for a pick from the list and false for a typed code. Besides checking the code,
// it brings the name, tax type and salesperson of the customer into the document.
void CBILLFrmDeliveryOrder::customerChanged(bool picked)
{
    const QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    if (!picked && m_firstCustomer.isEmpty())
        m_firstCustomer = code;
    CQRowset rs(DataSource());
    // A blank code just clears the name. A code that is not found is also removed from the field
    // with a message, so an unknown customer cannot stay on the form.
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, SaleCode, TaxType FROM ZQAR WHERE Code = ?"), {code}) || rs.IsEOF()) {
        SetDlgItemText(IDC_ARNAME, QString());
        if (!code.isEmpty()) {
            SetDlgItemText(IDC_ARCODE, QString());
            refuseKey("SET_ARCODE_WRONG", IDC_ARCODE);
        }
        return;
    }
    SetDlgItemText(IDC_ARNAME, ZQMasterName(ZQNameKind::Customer, rs));
    // With this company setting the first valid customer is final until the form is cleared.
    if (ZQItemDocCompanyInt(DataSource(), "IsCustGroup") == 1)
        EnableControl(IDC_ARCODE, false);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2));
    // The customer's salesperson, unless the document has one from its orders.
    if (picked || SaleCode.isEmpty() || orderNumbers().isEmpty())
        SaleCode = rs.GetFieldValue("SaleCode");
}

// --- lines -----------------------------------------------------------------------------------------

void CBILLFrmDeliveryOrder::onGridNotify(int code, int col, int row)
{
    // Handles what the grid reports; col and row name the cell concerned. Committed units and
    // quantities are the two edits that lead to a new amount.
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == ColUnit) {
            const QString item = m_grid->GetData(ColItem, row).trimmed(), unit = ZQFormFields::LineCode(*m_grid, ColUnit, row);
            // Text lines, which have a dot as their item code, and lines of stock type 1 need no
            // valid unit. ConfirmSaveData spares the same two from its quantity check.
            if (!item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1) {
                // The price is worked out again only for a unit that belongs to the item; a
                // missing or foreign unit ends in a message and leaves price and amount alone.
                if (unit.isEmpty())
                    ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_UNITCODE")));
                else if (!IsItemUnitValid(DataSource(), item, unit))
                    ZQFormFields::Refuse(this, *this,
                                         QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), item, ZQRes("NOUNIT"), unit));
                else
                    priceInLineUnit(row);
            }
        } else if (col == ColQty) {
            // The amount must be renewed first, because the share of the orders' bill discount is
            // worked out from the line amounts.
            CalcLineAmount(row, ColQty);
            tellOrderDiscount();
        }
        break;
    case GN_LIST_OPENING:
        if (col == ColUnit) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            // The second half of the filter keeps the item's default stock unit on offer even when
            // the packing table has no row for it.
            if (!item.isEmpty())
                m_grid->SetComboFilter(QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1) OR Code = %2")
                                           .arg(ZQQuote(item), ZQQuote(itemText(DataSource(), item, "DefStkUnitCode"))));
        }
        break;
    case GN_ROW_COMMAND:
        // EditLineOther does not check the row itself, so rows outside the records and rows
        // without an item are turned away here.
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            EditLineOther(row);
        break;
    case GN_PICK: OnGridLookup(col, row, QGuiApplication::keyboardModifiers()); break;
    case GN_LOCKED_TYPED:
        // The goods go out where the order keeps them for the customer.
        if ((col == ColWH || col == ColShelf) && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            SetStatusBarText(ZQRes(QStringLiteral("DELIVERY_PLACE_OF_ORDER"))
                                 .arg(row + 1)
                                 .arg(ZQFormFields::LineCode(*m_grid, ColWH, row), ZQFormFields::LineCode(*m_grid, ColShelf, row)));
        break;
    default: break;
    }
}

// The price cell is not the clerk's: a line taken in another unit than its
// order line's is priced at the order line's price by the item's packing (a
// carton at 1,200.00 gives a piece at 100.00), so that the invoice made from
// the delivery bills what was ordered.
void CBILLFrmDeliveryOrder::priceInLineUnit(int row)
{
    const int places = ZQApp().PricePoint;
    double price = 0;
    // The order line is found by order number, line number and item. Commas are taken out of the
    // line number because toInt gives 0 for a text like 1,024. When no price is found, the line
    // keeps the one it has.
    if (!ZQSourcePriceInUnit(DataSource(), QStringLiteral("ZQSaleOrderSub"), m_grid->GetShadowData(ShSORefNo, row).trimmed(),
                             m_grid->GetShadowData(ShSOLine, row).remove(QLatin1Char(',')).toInt(), m_grid->GetData(ColItem, row).trimmed(),
                             ZQFormFields::LineCode(*m_grid, ColUnit, row), places, price))
        return;
    m_grid->SetData(MoneyType(price, places), ColPrice, row);
    // Setting the cell does not renew the figures that depend on it, so the amount, net and home
    // amounts are computed here.
    CalcLineAmount(row, ColPrice);
}

// Computes amount, discount, net and home amount of one line from its quantity, price and discount
// word. The second parameter is not used: whichever cell changed, everything is worked out again.
void CBILLFrmDeliveryOrder::CalcLineAmount(int row, int)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const bool exempt = m_grid->GetShadowData(ShExceptTax, row).toInt() == 1;
    // Read at nine decimals, the precision with which OnLoadData stores it in the shadow.
    const double rate = MoneyValue(m_grid->GetShadowData(ShExchangeRate, row), 9);
    const double qty = cell(ColQty, row);
    double price = cell(ColPrice, row), discount = 0, amount = 0;
    const QString word = m_grid->GetData(ColDiscount, row).trimmed();
    // The two methods can differ by rounding. For 10 pieces at 9.99 less 10 % and two decimals,
    // the discount on the line total gives 99.90 - 9.99 = 89.91; with method 1 the unit price is
    // rounded first, 8.991 to 8.99, and the amount is 89.90.
    if (ZQItemDocCompanyInt(DataSource(), "DISCOUNTMETHOD") != 1) {
        amount = price * qty;
        // XDiscount changes its first argument to the discounted value and returns the discount in
        // the second, so amount is already reduced afterwards.
        XDiscount(amount, discount, word);
        amount = ZQRound(amount, digits);
    } else {
        double perUnit = 0;
        XDiscount(price, perUnit, word);
        price = ZQRound(price, app.PricePoint);
        amount = ZQRound(price * qty, digits);
        discount = ZQRound(perUnit * qty, digits);
    }
    m_grid->SetData(FormatMoneyText(amount, digits), ColAmount, row);
    m_grid->SetShadowData(MoneyType(discount, digits), ShDiscountAmount, row);
    double net = amount;
    // Prices that include VAT: the net is what is left without the order's VAT.
    if (taxType() == 1 && !exempt)
        net = ZQRound(amount - amount * TaxRate / (100.0 + TaxRate), digits);
    // A line without an exchange rate counts as being in home currency; a net of 100.00 at a rate
    // of 35 gives 3,500.00.
    const double home = rate > 0 ? ZQRound(net * rate, digits) : net;
    // OnWriteLines saves net, home and discount amounts from the shadows without computing them
    // again, so they must be refreshed together with the visible amount.
    m_grid->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
    m_grid->SetShadowData(MoneyType(home, digits), ShHomeAmount, row);
}

void CBILLFrmDeliveryOrder::ClearLine(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // ShSOStatus stands for the last hidden column. A shadow added behind it must replace it here,
    // or the blanked line would keep that value. The recalculation afterwards brings the amounts
    // in line with the emptied cells.
    ZQBlankLine(*m_grid, row, ColItem, ColAmount, ShSOStatus);
    CalcLineAmount(row, ColShelf);
}

// --- import of sales-order lines -------------------------------------------------------------------

void CBILLFrmDeliveryOrder::ImportSaleOrders()
{
    // The order filter is built on the customer, so one must be entered before the orders can be
    // listed.
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    if (customer.isEmpty()) {
        refuseKey("SALEORDER_ARCODE", IDC_ARCODE);
        return;
    }
    const int tax = taxType(), sale = saleType();
    // Quoted for the NOT IN list of the filter. The list is added only when there are orders to
    // exclude, as an empty one is not valid SQL.
    QStringList held;
    for (const QString& no : orderNumbers())
        held << ZQQuote(no);
    // Orders released for dispatch, not fully invoiced nor delivered, of this
    // customer, tax type and sale type, and not already on the document.
    QString filter = QStringLiteral("ZQSaleOrder.HoldingStatus = 0 AND COALESCE(ZQSaleOrder.BillStatus, 0) = 0"
                                    " AND COALESCE(ZQSaleOrder.DeliveryStatus, 0) = 0 AND ZQSaleOrder.IsCancel = 0"
                                    " AND ZQSaleOrder.ArCode = %1 AND ZQSaleOrder.TaxType = %2"
                                    " AND (ZQSaleOrder.BillType = %3 OR ZQSaleOrder.BillType IS NULL)")
                         .arg(ZQQuote(customer))
                         .arg(tax)
                         .arg(sale);
    filter += held.isEmpty() ? QStringLiteral(" AND ZQSaleOrder.IsCompleteSave = 1")
                             : QStringLiteral(" AND ZQSaleOrder.DocNo NOT IN (%1)").arg(held.join(QLatin1Char(',')));
    CMyMultiSelect picker(this);
    picker.SetExFilter(filter);
    CQRowset rs(DataSource());
    // Leaving the picker without a choice changes nothing, neither fields nor lines.
    if (!picker.Browse(rs, QStringLiteral("SaleOrderConfig")) || rs.IsEOF())
        return;
    // From here on the document holds lines that belong to this customer's orders, so the customer
    // stays fixed until the form is cleared.
    EnableControl(IDC_ARCODE, false);
    // What is needed of a chosen order. The whole selection is read into this list and its rowset
    // closed before appendOrderLines opens rowsets of its own.
    struct Chosen {
        QString no;
        int taxType;
        double taxRate;
    };
    QList<Chosen> chosen;
    for (bool first = true; !rs.IsEOF(); rs.FetchRow(), first = false) {
        // The delivery details come from the first chosen order alone. They replace what the
        // fields hold, while the salesperson is taken only if the document has none.
        if (first) {
            SetDlgItemText(IDC_POREF, rs.GetFieldValue("RefDocNo"));
            GetDlgItemT<CBMergeEdit>(IDC_DELIVERYDATE)->SetDate(rs.GetFieldValue("DeliveryDate"));
            GetDlgItemT<CBMergeEdit>(IDC_DELIVERYADDR)->SetComboData(rs.GetFieldValue("DeliveryAddr"));
            SetDlgItemText(IDC_TIME, rs.GetFieldValue("TimeTransport"));
            SetDlgItemText(IDC_CARLICENSE, rs.GetFieldValue("CarLicense"));
            SetDlgItemText(IDC_RECEIVER, rs.GetFieldValue("OwnReceive"));
            if (SaleCode.isEmpty())
                SaleCode = rs.GetFieldValue("SaleCode");
        }
        chosen.append({rs.GetFieldValue("DocNo"), rs.GetFieldValueInt(QStringLiteral("TaxType")),
                       rs.GetFieldValueDouble(QStringLiteral("TaxRate"))});
    }
    rs.Close();
    for (const Chosen& c : chosen) {
        // Must be set before the lines are added, because appendOrderLines takes the VAT out of
        // the net amount at the rate in this member.
        TaxRate = c.taxRate;
        appendOrderLines(c.no, c.taxType);
    }
    m_grid->Redraw();
    m_grid->Select(ColItem, 0);
    // Told once, after the lines of all chosen orders are in, since the share depends on all of
    // them.
    tellOrderDiscount();
}

// Adds what is still to be delivered of one order, line by line, at the end of the grid. Visible
// cells get the display texts, and the shadows get everything a save will need, so nothing is read
// from the order again when the lines are written.
void CBILLFrmDeliveryOrder::appendOrderLines(const QString& orderNo, int orderTaxType)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    int confirmed = 0, status = 0;
    {
        // The inner block closes this rowset before the one for the lines is opened.
        CQRowset h(ds);
        if (h.Open(QStringLiteral("SELECT IsConfirm, SOStatus FROM ZQSaleOrder WHERE DocNo = ?"), {orderNo}) && !h.IsEOF()) {
            confirmed = h.GetFieldValueInt(1);
            status = h.GetFieldValueInt(2);
        }
    }
    CQRowset rs(ds);
    // A line qualifies when something is left both to invoice and to deliver; a null DeliveryQty
    // counts as the full quantity. Text lines have no quantities to judge by and come along
    // regardless. The order's own line sequence is kept.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                " AND ((RemainQty > 0 AND COALESCE(DeliveryQty, Qty) > 0) OR ItemCode = '.') ORDER BY LineNumber"),
                 {orderNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Row numbers start at 0, so the record count is the number of the row after the last one.
        // AppendRow at the end of each turn makes the filled row count, and the next turn moves
        // on.
        const int row = m_grid->GetRecordCount();
        const QString item = rs.GetFieldValue("ItemCode");
        const bool text = item == QLatin1String(".");
        QString name = rs.GetFieldValue("ItemName");
        // A text line shows its description where it has one. A goods line saved without a name
        // takes the name from the item master.
        if (text && !rs.GetFieldValue("MyDescription").isEmpty())
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty() && !text)
            name = itemText(ds, item, "Name1");
        QString word = rs.GetFieldValue("DiscountWord").trimmed();
        // A discount word of 0 means no discount and is shown as a blank cell.
        if (word == QLatin1String("0"))
            word.clear();
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty")), price = rs.GetFieldValueDouble(QStringLiteral("Price"));
        const QString deliveryText = rs.GetFieldValue("DeliveryQty");
        // What is still to go: neither invoiced nor on another dispatch order.
        double open = rs.GetFieldValueDouble(QStringLiteral("RemainQty"));
        // With 10 left to invoice and 6 left to deliver, 6 is taken. A null DeliveryQty must not
        // be read as a number: it would come out as 0 and leave nothing to deliver instead of the
        // 10.
        if (!deliveryText.isEmpty())
            open = qMin(open, rs.GetFieldValueDouble(QStringLiteral("DeliveryQty")));
        // A line that is open in full keeps the amounts of the order as they are, so no rounding
        // difference can arise between order and delivery.
        double amount = rs.GetFieldValueDouble(QStringLiteral("Amount")), net = rs.GetFieldValueDouble(QStringLiteral("NetAmount"));
        double discount = 0;
        // A partly open line needs its own amounts. Of 10 pieces at 100.00 less 10 %, with 4 still
        // open, the amount is 400.00 - 40.00 = 360.00.
        if (!sameAt(open, qty, app.QtyPoint)) {
            amount = ZQRound(open * price, digits);
            XDiscount(amount, discount, word);
            amount = ZQRound(amount, digits);
            net = amount;
            if (orderTaxType == 1)
                net = ZQRound(amount - amount * TaxRate / (100.0 + TaxRate), digits);
        }
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(name, ColName, row);
        m_grid->SetData(codeAndName(ds, "ZQWarehouse", rs.GetFieldValue("WHCode")), ColWH, row);
        m_grid->SetData(codeAndName(ds, "ZQShelf", rs.GetFieldValue("ShelfCode")), ColShelf, row);
        m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        // A text line carries no quantity, whatever its order line says.
        m_grid->SetData(FormatMoneyText(text ? 0.0 : open, app.QtyPoint), ColQty, row);
        m_grid->SetData(FormatMoneyText(price, app.PricePoint), ColPrice, row);
        m_grid->SetData(word, ColDiscount, row);
        m_grid->SetData(FormatMoneyText(amount, digits), ColAmount, row);
        for (const auto& t : kLineTexts)
            m_grid->SetShadowData(rs.GetFieldValue(t.column), t.shadow, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockType")), ShItemType, row);
        m_grid->SetShadowData(rs.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_grid->SetShadowData(rs.GetFieldValue("UnitCode"), ShOldUnit, row);
        m_grid->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
        m_grid->SetShadowData(MoneyType(net, digits), ShHomeAmount, row);
        // Together with ShSOLine this ties the line to its order line. priceInLineUnit finds the
        // price by the pair, orderNumbers collects the orders from it, and OnWriteLines saves it
        // as SORefNo and RefLineNumber.
        m_grid->SetShadowData(orderNo, ShSORefNo, row);
        m_grid->SetShadowData(rs.GetFieldValue("ExchangeRate"), ShExchangeRate, row);
        m_grid->SetShadowData(rs.GetFieldValue("OppositePrice2"), ShOppPrice2, row);
        m_grid->SetShadowData(MoneyType(discount, digits), ShDiscountAmount, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(itemText(ds, item, "StockQty"), ShQtyBalance, row);
        m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShSOLine, row);
        m_grid->SetShadowData(rs.GetFieldValue("TransportAmount"), ShTransport, row);
        // Remembers the item the line arrived with, so that OnGridLookup can tell whether a lookup
        // really changed it.
        m_grid->SetShadowData(item, ShOldItem, row);
        m_grid->SetShadowData(rs.GetFieldValue("IsConditionSend"), ShConditionSend, row);
        // The shadow called HoldingStatus carries the order's IsConfirm value.
        m_grid->SetShadowData(QString::number(confirmed), ShHolding, row);
        m_grid->SetShadowData(QString::number(status), ShSOStatus, row);
        m_grid->AppendRow();
    }
}

// --- checks, save --------------------------------------------------------------------------------------

int CBILLFrmDeliveryOrder::ConfirmSaveData()
{
    // The checks made on the form before a save: 0 stops it, 1 lets it go on. They rely on what
    // was loaded, so OnCheckStored tests the state of the document again from the database.
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty())
        return refuseKey("CANNOT_SAVE_NOTARCODE", IDC_ARCODE);
    // Only a stored document can be cancelled, confirmed or billed, so a new one passes over this.
    if (!IsNewRecord() && ZQRefuseSaleDocResave(*this, LoadedCancel == 1, LoadedConfirm == 1, LoadedBillStatus == 1))
        return 0;
    const int rows = m_grid->GetRecordCount();
    if (rows == 0)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        const int kind = m_grid->GetShadowData(ShItemType, row).toInt();
        // Zero is judged at the quantity's decimals: with two of them, 0.004 would count as
        // nothing. The cursor is put on the cell so that the user sees which line is meant.
        if (kind != 1 && !item.isEmpty() && item != QLatin1String(".") && sameAt(cell(ColQty, row), 0, app.QtyPoint)) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return refuseKey("QTY_ZERO_LIST");
        }
        // A priced line may not come down to nothing, for instance through a discount of 100 %.
        // Goods entered at price 0 pass, as do sets, text lines and stock type 1.
        if (kind != 1 && kind != 7 && !item.isEmpty() && item != QLatin1String(".") && cell(ColPrice, row) > 0
            && cell(ColAmount, row) <= 0) {
            PutCursorOnCell(*m_grid, ColAmount, row);
            return refuseKey("CHECK_AMOUNT_ZERO");
        }
    }
    // A stored document already holds its own number and would be found in use, so only new ones
    // are tested.
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo,
                                                     IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_ARCODE))
        return 0;
    (void)ds;
    return 1;
}

void CBILLFrmDeliveryOrder::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_ARCODE).trimmed();
    v.saleCode = SaleCode;
    // A list of lists with a single entry, the sales orders; OnCheckStored takes it back out with
    // value(0).
    v.sourceNumbers = {orderNumbers()};
}

// Runs for save, delete and cancel. It first recounts what the orders have left and then decides
// from the stored document whether the work may go on. A failed query also returns false, which
// stops the work.
bool CBILLFrmDeliveryOrder::OnCheckStored(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const ZQRoadWork work = road.Work();
    // What the orders still have to deliver, counted afresh under their locks,
    // whatever their own save left in DeliveryQty.
    QStringList orders = road.Values().sourceNumbers.value(0);
    // Orders that were on the stored document but are no longer on screen must be recounted too.
    // If the lines of B were removed from a document holding A and B, the form names only A, while
    // B gets its quantity back.
    if (!road.IsNew()) {
        CQRowset s(ds);
        if (!s.Open(QStringLiteral("SELECT DISTINCT SORefNo FROM ZQDeliveryOrderSub WHERE DocNo = ? AND SORefNo IS NOT NULL"),
                    {road.StoredNo()}))
            return false;
        for (; !s.IsEOF(); s.FetchRow())
            orders << s.GetFieldValue(1);
    }
    if (!ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::SaleOrderDelivery), orders, ZQApp().QtyPoint))
        return false;
    // A new document has no stored state that could forbid anything.
    if (road.IsNew())
        return true;
    // Made again under the lock: an invoice may have taken the lines meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsCancel, 0), COALESCE(IsConfirm, 0), COALESCE(BillStatus, 0) FROM ZQDeliveryOrder"
                                " WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    // If the row is not found, all three count as 0 and nothing is refused on their account.
    const int cancelled = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1), confirmed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(2),
              billed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(3);
    rs.Close();
    const char* refusal = nullptr;
    // The first state that applies gives the message: cancelled, then confirmed, then billed. The
    // wording follows the work that was asked for.
    if (cancelled == 1)
        refusal = work == ZQRoadWork::Save ? "NOT_SAVE_ISCANCEL" : work == ZQRoadWork::Delete ? "NOT_DELETE_ISCANCEL" : "MSG_CANNOT_CANCEL";
    else if (confirmed == 1)
        refusal = work == ZQRoadWork::Save ? "NOT_SAVE_ISCONFIRM" : work == ZQRoadWork::Delete ? "NOT_DELETE_ISCONFIRM" : "CANNOT_CANCEL";
    else if (billed == 1)
        refusal = work == ZQRoadWork::Save ? "CANNOT_SAVE_BILLSTATUS_REF" : work == ZQRoadWork::Delete ? "CANNOT_DELETE_BILLSTATUS_REF"
                                                                                                        : "CANNOT_CANCEL";
    if (!refusal) {
        // A line partly taken by an invoice keeps the whole document as it is,
        // for a cancel too: the goods are on the invoice.
        CQRowset s(ds);
        if (!s.Open(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0), COALESCE(SUM(Qty), 0) FROM ZQDeliveryOrderSub"
                                   " WHERE DocNo = ? AND IsCancel = 0 AND TransState = 0"),
                    {road.StoredNo()}))
            return false;
        const int q = ZQApp().QtyPoint;
        // Both sums are rounded first so that the tail of a floating point sum is not taken for an
        // invoiced quantity. Quantity 10 with 7 remaining is refused, 10 with 10 passes; a
        // document without such lines gives 0 and 0 and passes.
        if (!s.IsEOF() && ZQRound(s.GetFieldValueDouble(1), q) < ZQRound(s.GetFieldValueDouble(2), q))
            refusal = work == ZQRoadWork::Save ? "CANNOT_SAVE_BILLSTATUS_REF" : work == ZQRoadWork::Delete ? "CANNOT_DELETE_BILLSTATUS_REF"
                                                                                                            : "CANNOT_CANCEL";
    }
    if (refusal) {
        road.Refuse(ZQRes(refusal));
        return false;
    }
    return true;
}

// Puts the header fields of the form into the script. Combos are saved by value, dates through
// storedDate or the road, and the bill discount comes last because it has to be computed and may
// fail, which stops the save.
bool CBILLFrmDeliveryOrder::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    CQDataSource& ds = road.DataSource();
    f.AddFieldForSave(QStringLiteral("TaxType"), taxType());
    f.AddFieldForSave(QStringLiteral("BillType"), saleType());
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed());
    // The user group is that of the document's salesperson; OnWriteLines puts the same one on
    // every line.
    f.AddFieldForSave(QStringLiteral("UserGroup"), OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"),
                                                                     QStringLiteral("UserGroup"), SaleCode));
    f.AddFieldForSave(QStringLiteral("PORefNo"), GetDlgItemText(IDC_POREF).trimmed());
    f.AddFieldForSave(QStringLiteral("DeliveryDate"), storedDate(IDC_DELIVERYDATE));
    f.AddFieldForSave(QStringLiteral("DeliveryAddr"), GetDlgItemT<CBMergeEdit>(IDC_DELIVERYADDR)->GetComboData());
    f.AddFieldForSave(QStringLiteral("TimeTransport"), GetDlgItemText(IDC_TIME));
    f.AddFieldForSave(QStringLiteral("SaleCode"), SaleCode);
    f.AddFieldForSave(QStringLiteral("TransportCode"), GetDlgItemT<CBMergeEdit>(IDC_TRANSPORT)->GetComboData());
    f.AddFieldForSave(QStringLiteral("CarLicense"), GetDlgItemText(IDC_CARLICENSE));
    f.AddFieldForSave(QStringLiteral("IssueAddr"), GetDlgItemText(IDC_ISSUEADDR));
    f.AddFieldForSave(QStringLiteral("SaleDriver"), GetDlgItemText(IDC_DRIVER));
    f.AddFieldForSave(QStringLiteral("OwnReceive"), GetDlgItemText(IDC_RECEIVER));
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("TaxRate"), TaxRate, 4);
    f.AddFieldForSave(QStringLiteral("IsCancel"), 0);
    // Set only when the document is created; a later save leaves the stored status alone.
    if (road.IsNew())
        f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
    return writeOrderDiscount(road, ds, f);
}

// Fills taken with the goods per order and share with the resulting discount, for the status bar
// as well as for the save. storedNo is this document's own number, or blank while it is not stored
// yet.
bool CBILLFrmDeliveryOrder::orderDiscountShare(CQDataSource& ds, const QString& storedNo, QList<ZQSourceTaken>& taken,
                                               ZQDiscountShare& share)
{
    // The bill discounts of the orders the lines come from, as the invoice
    // of the delivery takes them: a percentage as the order has it, an
    // amount by the share of the order's goods delivered here, counted over
    // every other delivery and invoice that took the order; the goods of each
    // order bear that order's.
    const int digits = ZQApp().AmountPoint;
    QList<ZQSourceDiscount> read;
    // Lines are grouped by the order number in ShSORefNo and weighed by their amount cells, so the
    // amounts must be up to date before this is called.
    if (!ZQGoodsBySource(ds, *m_grid, ColItem, ColAmount, -1, {{QString(), ShSORefNo, ZQDiscountSourceKind::SaleOrder}},
                         "ZQDeliveryOrderSub", storedNo, digits, read, taken))
        return false;
    share = ZQShareSourcesDiscount(taken, digits);
    return true;
}

void CBILLFrmDeliveryOrder::tellOrderDiscount()
{
    QList<ZQSourceTaken> taken;
    ZQDiscountShare share;
    // This is information only: if the share cannot be worked out, the status bar keeps its text
    // and the clerk's work goes on.
    if (!orderDiscountShare(DataSource(), IsNewRecord() ? QString() : GetDlgItemText(IDC_DOCNO).trimmed(), taken, share))
        return;
    const QString said = ZQSourcesDiscountText(taken, share, ZQApp().AmountPoint);
    if (!said.isEmpty())
        SetStatusBarText(said);
}

// The share shown earlier may be out of date, as another delivery of the same order can have been
// saved in between; hence it is not kept in a member but worked out anew for the save.
bool CBILLFrmDeliveryOrder::writeOrderDiscount(ZQDocRoad& road, CQDataSource& ds, CMakeSQLScript& f)
{
    // Counted again under the save's lock.
    QList<ZQSourceTaken> taken;
    ZQDiscountShare share;
    if (!orderDiscountShare(ds, road.StoredNo(), taken, share))
        return false;
    f.AddFieldForSave(QStringLiteral("DiscountWord"), share.word);
    f.AddFieldForSave(QStringLiteral("DiscountAmount"), share.amount, ZQApp().AmountPoint);
    return true;
}

// Writes one row for each grid line that has an item, taking visible values from the cells and the
// rest from the shadows. The first insert that fails ends the work with false.
bool CBILLFrmDeliveryOrder::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // Read once, so that all lines without an earlier index get the same value.
    const int serverTime = GetServerTime(ds);
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString userGroup = OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), SaleCode);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // A skipped row still uses up its number, since LineNumber is the grid row: with row 1
        // blank, the lines are stored as 0 and 2. The sequence on reloading is the same.
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        const double qty = cell(ColQty, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("TaxType"), taxType());
        l.Add(QStringLiteral("BillType"), saleType());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ArCode"), customer);
        l.Add(QStringLiteral("UserGroup"), userGroup);
        l.Add(QStringLiteral("SaleCode"), SaleCode);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
        l.Add(QStringLiteral("UnitCode"), ZQFormFields::LineCode(*m_grid, ColUnit, row));
        l.AddNumber(QStringLiteral("Qty"), qty);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
        // A saved line starts with its whole quantity open for invoicing. Resetting it on a
        // repeated save is right because OnCheckStored refuses a document of which an invoice has
        // already taken a part.
        l.AddNumber(QStringLiteral("RemainQty"), qty);
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), digits));
        l.Add(QStringLiteral("StockType"), sh(ShItemType).toInt());
        // The line's salesperson is the document's (written above).
        for (const auto& t : kLineTexts)
            if (t.shadow != ShSaleCode)
                l.Add(QString::fromLatin1(t.column), sh(t.shadow));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), digits));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), digits));
        l.Add(QStringLiteral("SORefNo"), sh(ShSORefNo).trimmed());
        const double rate = MoneyValue(sh(ShExchangeRate), 9);
        // A missing or zero rate is stored as 1, which agrees with CalcLineAmount taking the net
        // as the home amount in that case.
        l.AddNumber(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0);
        l.AddNumber(QStringLiteral("OppositePrice2"), MoneyValue(sh(ShOppPrice2), app.PricePoint));
        // The line number in the sales order, not that of this document, which is written as
        // LineNumber below. OnLoadData puts the two back into ShSOLine and ShLineNumber.
        l.Add(QStringLiteral("RefLineNumber"), sh(ShSOLine).remove(QLatin1Char(',')).toInt());
        l.AddNumber(QStringLiteral("TransportAmount"), MoneyValue(sh(ShTransport), digits));
        l.Add(QStringLiteral("IsConditionSend"), sh(ShConditionSend).toInt());
        l.Add(QStringLiteral("SOStatus"), sh(ShSOStatus).toInt());
        const QString behind = sh(ShBehind).trimmed();
        // A repeated save keeps the index a line already had. For a new document the server time
        // is used even if the shadow is filled, because lines recalled as a pattern bring along
        // the index of the document they came from.
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQDeliveryOrderSub")))
            return false;
    }
    return true;
}

// Writes the name straight to the stored header without a save of the document; with no current
// document there is no row to change.
void CBILLFrmDeliveryOrder::PleaseUpdateRecurName(const QString& name)
{
    if (CurrentKey().isEmpty())
        return;
    DataSource().Execute(QStringLiteral("UPDATE ZQDeliveryOrder SET RecurName = ? WHERE DocNo = ?"), {name, CurrentKey()});
}

// --- loading ---------------------------------------------------------------------------------------------

void CBILLFrmDeliveryOrder::OnLoadData(CQRowset& rs)
{
    // Clearing comes first, so a record without a number leaves an empty form and no remains of
    // the document shown before.
    OnClearData();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored document serves as a pattern for a new one. Its contents are taken
    // over, but not its number, its RecurName or its confirmed, cancelled and billed state, which
    // would otherwise lock the new document.
    const bool pattern = IsRecallMode();
    if (!pattern)
        m_number->SetData(no);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    m_firstCustomer = rs.GetFieldValue("ArCode");
    SetDlgItemText(IDC_ARCODE, m_firstCustomer);
    SetDlgItemText(IDC_ARNAME, GetArName(m_firstCustomer));
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2));
    GetDlgItemT<CBMergeEdit>(IDC_SALETYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("BillType")), 3));
    SaleCode = rs.GetFieldValue("SaleCode");
    const double rate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"));
    // An empty stored rate falls back on the program's rate, whereas a stored 0 is kept as a real
    // rate of 0.
    TaxRate = rs.GetFieldValue("TaxRate").isEmpty() ? app.TaxRate : rate;
    GetDlgItemT<CBMergeEdit>(IDC_TRANSPORT)->SetComboData(rs.GetFieldValue("TransportCode"));
    GetDlgItemT<CBMergeEdit>(IDC_DELIVERYADDR)->SetComboData(rs.GetFieldValue("DeliveryAddr"));
    SetDlgItemText(IDC_POREF, rs.GetFieldValue("PORefNo"));
    GetDlgItemT<CBMergeEdit>(IDC_DELIVERYDATE)->SetDate(rs.GetFieldValue("DeliveryDate"));
    SetDlgItemText(IDC_CARLICENSE, rs.GetFieldValue("CarLicense"));
    SetDlgItemText(IDC_TIME, rs.GetFieldValue("TimeTransport"));
    SetDlgItemText(IDC_ISSUEADDR, rs.GetFieldValue("IssueAddr"));
    SetDlgItemText(IDC_DRIVER, rs.GetFieldValue("SaleDriver"));
    SetDlgItemText(IDC_RECEIVER, rs.GetFieldValue("OwnReceive"));
    RecurName = pattern ? QString() : rs.GetFieldValue("RecurName");
    if (!pattern) {
        m_number->SetDuplicate(0);
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillStatus == 1 ? 0.0 : 1.0);
    }
    CQRowset l(ds);
    // The line number order restores the sequence in which the lines were saved.
    if (l.Open(QStringLiteral("SELECT * FROM ZQDeliveryOrderSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})) {
        for (; !l.IsEOF(); l.FetchRow()) {
            const int row = m_grid->GetRecordCount();
            const QString item = l.GetFieldValue("ItemCode");
            QString name = l.GetFieldValue("ItemName");
            if (item == QLatin1String(".") && !l.GetFieldValue("MyDescription").isEmpty())
                name = l.GetFieldValue("MyDescription");
            else if (name.isEmpty())
                name = itemText(ds, item, "Name1");
            QString word = l.GetFieldValue("DiscountWord");
            if (word == QLatin1String("0"))
                word.clear();
            m_grid->SetData(item, ColItem, row);
            m_grid->SetData(name, ColName, row);
            m_grid->SetData(codeAndName(ds, "ZQWarehouse", l.GetFieldValue("WHCode")), ColWH, row);
            m_grid->SetData(codeAndName(ds, "ZQShelf", l.GetFieldValue("ShelfCode")), ColShelf, row);
            m_grid->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_grid->SetData(word, ColDiscount, row);
            m_grid->SetData(FormatMoneyText(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
            // The bare warehouse and shelf codes are among these; without them the next save would
            // write the two columns empty, as it does not read the visible cells.
            for (const auto& t : kLineTexts)
                m_grid->SetShadowData(l.GetFieldValue(t.column), t.shadow, row);
            m_grid->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            m_grid->SetShadowData(l.GetFieldValue("StockType"), ShItemType, row);
            m_grid->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
            m_grid->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
            m_grid->SetShadowData(l.GetFieldValue("UnitCode"), ShOldUnit, row);
            m_grid->SetShadowData(l.GetFieldValue("NetAmount"), ShNetAmount, row);
            m_grid->SetShadowData(l.GetFieldValue("HomeAmount"), ShHomeAmount, row);
            m_grid->SetShadowData(l.GetFieldValue("SORefNo"), ShSORefNo, row);
            // The quantity as stored, kept apart from the cell that the clerk may change;
            // ShOldPrice and ShOldDiscount do the same for price and discount.
            m_grid->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ShOldQty, row);
            m_grid->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExchangeRate")), 9), ShExchangeRate, row);
            m_grid->SetShadowData(l.GetFieldValue("OppositePrice2"), ShOppPrice2, row);
            m_grid->SetShadowData(l.GetFieldValue("DiscountAmount"), ShDiscountAmount, row);
            m_grid->SetShadowData(l.GetFieldValue("LineNumber"), ShLineNumber, row);
            m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
            // The balance is read from the item master at the time of loading, not from the stored
            // line.
            m_grid->SetShadowData(itemText(ds, item, "StockQty"), ShQtyBalance, row);
            m_grid->SetShadowData(l.GetFieldValue("RefLineNumber"), ShSOLine, row);
            m_grid->SetShadowData(l.GetFieldValue("TransportAmount"), ShTransport, row);
            m_grid->SetShadowData(item, ShOldItem, row);
            m_grid->SetShadowData(l.GetFieldValue("IsConditionSend"), ShConditionSend, row);
            m_grid->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ShOldPrice, row);
            m_grid->SetShadowData(l.GetFieldValue("DiscountWord"), ShOldDiscount, row);
            // Kept so that OnWriteLines can write the same index back.
            m_grid->SetShadowData(l.GetFieldValue("behindindex"), ShBehind, row);
            m_grid->SetShadowData(l.GetFieldValue("SOStatus"), ShSOStatus, row);
            m_grid->AppendRow();
        }
    }
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- delete, cancel, keys ------------------------------------------------------------------------------

int CBILLFrmDeliveryOrder::ConfirmDeleteData()
{
    if (m_number->GetData().trimmed().isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    // The flags are those read at loading; OnCheckStored tests the stored state once more before
    // anything is removed.
    return ZQConfirmSaleDocDelete(*this, LoadedCancel == 1, LoadedConfirm == 1, LoadedBillStatus == 1);
}

// Returns 1 when the loaded document may be cancelled. One that is already cancelled gets its own
// message, a confirmed or billed one the general refusal.
int CBILLFrmDeliveryOrder::CheckCancelAllowed()
{
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedConfirm == 1 || LoadedBillStatus == 1)
        return refuseKey("CANNOT_CANCEL");
    return 1;
}

// The commands the main window hands to the form first.
bool CBILLFrmDeliveryOrder::HandlesViewCommand(quint32 id) const
{
    // Must list the commands that OnCommand treats as its own, or the main window would not offer
    // them to this form first.
    for (int own : {int(CMD_OTHER_MENU), int(CMD_MOVEMENT), int(CMD_CANCEL), int(CMD_CONFIRM)})
        if (id == quint32(own))
            return true;
    return CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CBILLFrmDeliveryOrder::RunViewCommand(quint32 id)
{
    // The base class gets a command only if OnCommand does not know it. OnCommand answers true
    // even after a refusal, so a refused confirmation is not tried a second time there.
    return OnCommand(int(id)) || CMyEspeciallyFormView::RunViewCommand(id);
}

bool CBILLFrmDeliveryOrder::OnCommand(int id)
{
    const QString no = m_number->GetData().trimmed();
    switch (id) {
    case IDC_IMPORT: ImportSaleOrders(); return true;
    case CMD_CANCEL:
        // Only a stored document can be cancelled. It is addressed by CurrentKey, since the text
        // in the number field may have been changed after loading.
        if (!no.isEmpty() && !IsNewRecord() && CheckCancelAllowed())
            CancelDocument(QStringLiteral("ZQDeliveryOrder"), CurrentKey());
        return true;
    case CMD_CONFIRM:
        if (no.isEmpty() || IsNewRecord())
            return true;
        // Confirming is open only when this program option is 1; otherwise the user is told and
        // the document stays as it is.
        if (ZQApp().ZQOption[8] != 1)
            refuseKey("NOT_CONFIRM_NO");
        else
            ConfirmDocument(QStringLiteral("ZQDeliveryOrder"), CurrentKey(), QStringLiteral("DocNo"));
        return true;
    case CMD_MOVEMENT: ShowDocMovement(); return true;
    case CMD_OTHER_MENU: {
        CBComboPopup popup(QCursor::pos(), this);
        popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("SHOW_ROUTE_DOC")});
        // The menu has a single entry, so index 0 is the only choice to act on; closing it without
        // a choice does nothing.
        if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() == 0)
            ShowDocMovement();
        return true;
    }
    default: return false;
    }
}

void CBILLFrmDeliveryOrder::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    OnCommand(CMD_OTHER_MENU);
}

void CBILLFrmDeliveryOrder::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier, ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Receiver is the last header field, and Enter there leads on to the quantity of the first
        // line. The focus may sit on an inner widget of the field, so its children are tested as
        // well.
        if (QWidget* receiver = GetDlgItem(IDC_RECEIVER); receiver && (receiver == focusWidget() || receiver->isAncestorOf(focusWidget()))) {
            m_grid->Select(ColQty, 0);
            return;
        }
        break;
    // Page Up goes to the end of the header and Page Down to the first line, so the keyboard can
    // switch between the two parts of the form.
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_RECEIVER); return;
    case Qt::Key_PageDown: m_grid->Select(ColItem, 0); return;
    // Returning without Ctrl keeps a plain F3 from reaching the base class; F5, F2 and F7 are held
    // back in the same way.
    case Qt::Key_F3:
        if (ctrl)
            ImportSaleOrders();
        return;
    case Qt::Key_F5:
        // Ctrl+F5 cancels and Shift+F5 confirms; with both keys held, Ctrl decides and the
        // document is cancelled.
        if (ctrl || shift)
            OnCommand(ctrl ? CMD_CANCEL : CMD_CONFIRM);
        return;
    case Qt::Key_F12: ShowDocMovement(); return;
    case Qt::Key_F2:
        if (shift) {
            const int row = m_grid->GetSelectRow();
            if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
                EditLineOther(row);
        }
        return;
    case Qt::Key_F7: return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CBILLFrmDeliveryOrder::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    CMyDlgDocMovement dlg(this);
    dlg.SetCaptionSuffix(ZQRes("DO_MOVEMENT_CAPTION") + no);
    dlg.SetHeaderText(ZQRes("DO_MOVEMENT_HEADER") + no);
    // Lists the valid invoice lines made from this delivery, found by its number in DORefNo.
    // MyDesc is a fixed text given to every row, not a column of the table.
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, ItemCode, ItemName, %1 AS MyDesc, Qty, Amount FROM ZQARInvoiceSub"
                                " WHERE DORefNo = %2 AND TransState = 0 AND IsCancel = 0 ORDER BY DocDate, DocNo")
                     .arg(ZQQuote(ZQRes("SAVE_ITEM")), ZQQuote(no)));
    const struct {
        const char* caption;
        // Must match a column or alias of the query above.
        const char* field;
        int width, format;
    } columns[] = {{"MOVE_DOCDATE", "DocDate", 100, 0}, {"MOVE_REFNO", "DocNo", 100, 0},   {"MOVE_ITEMCODE", "ItemCode", 100, 0},
                   {"MOVE_ITEMNAME", "ItemName", 300, 0}, {"MOVE_REMARK", "MyDesc", 200, 0}, {"MOVE_QTY", "Qty", 70, 1}};
    for (const auto& c : columns)
        dlg.AddColumn(ZQRes(c.caption), QString::fromLatin1(c.field), c.width, c.format);
    dlg.DoModal();
}

// --- line details and item lookups ---------------------------------------------------------------------

void CBILLFrmDeliveryOrder::EditLineOther(int row)
{
    // Nothing is recomputed from the details.
    CBILLDlgLineOther dlg(this);
    // The row is not checked here: both callers, the grid's row command and Shift+F2, make sure
    // that it exists and has an item.
    ZQEditLineOther(dlg, *m_grid, row, ColItem, ColName,
                    {ShDesc, ShProject, ShAllocate, ShSORefNo, ShDepart, ShColor, ShSize, ShStyle, ShType, ShFormat, ShCategory,
                     ShGroup, ShBrand, ShPORefNo, ShNetAmount, ShHomeAmount, ShTransport},
                    ZQApp().AmountPoint);
}

// The modifier keys choose the kind of search: none for the item list, Shift for several items at
// once, Ctrl+Shift for items by place. Ctrl alone searches nothing.
void CBILLFrmDeliveryOrder::OnGridLookup(int col, int row, Qt::KeyboardModifiers mods)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    // What has been typed into the open cell so far becomes the search text of the lists.
    const QString typed = m_grid->GetControlData().trimmed();
    // Puts an item code in a row, adding the row first if it does not exist. If the cell is being
    // edited, the editor gets the code as well, so that it does not go on showing the old text.
    auto put = [&](int at, const QString& code) {
        if (at >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        if (at == row && m_grid->ActiveEditor())
            m_grid->SetControlData(code);
        m_grid->SetData(code, ColItem, at);
    };
    if (ctrl && shift) {
        // By place: the item with its warehouse, shelf and unit.
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(app.GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig2"), typed) && !rs.IsEOF()) {
            put(row, rs.GetFieldValue("ItemCode").trimmed());
            m_grid->SetData(rs.GetFieldValue("WHCode"), ColWH, row);
            m_grid->SetData(rs.GetFieldValue("ShelfCode"), ColShelf, row);
            m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        }
    } else if (shift) {
        // The first item found goes into the current row and the others into new rows at the end:
        // from row 1 of 4 rows, three items land in rows 1, 4 and 5.
        int at = row;
        for (const auto& [code, name] : ZQFindGoodsItems(this, ds)) {
            put(at, code);
            if (at != row)
                m_grid->SetData(name, ColName, at);
            at = m_grid->GetRecordCount();
        }
    } else if (!ctrl) {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(app.GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), typed) && !rs.IsEOF())
            put(row, rs.GetFieldValue("Code").trimmed());
    }
    // Leaving the list without a choice can leave the row beyond the records; it then counts as
    // having no item.
    const QString item = row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    // A set is dispatched one at a time.
    if (!item.isEmpty() && ZQItemDocInt(ds, item, "StockType") == 7) {
        m_grid->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
        m_grid->Select(ColItem, row + 1);
    }
    // The amount is renewed only if the item differs from the one the line arrived with, ignoring
    // case, and there is a quantity to multiply.
    if (!item.isEmpty() && item.compare(m_grid->GetShadowData(ShOldItem, row).trimmed(), Qt::CaseInsensitive) != 0
        && cell(ColQty, row) != 0)
        CalcLineAmount(row, ColItem);
    if (row < m_grid->GetRecordCount())
        m_grid->Select(col, row);
}
