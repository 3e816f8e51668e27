/*
 * Builds purchase orders in bulk from an approved purchase request or a buying price table. A
 * chosen source fills the grid with a heading row per supplier followed by that supplier's item
 * rows; the heading's hidden columns hold the future order's header, the item rows' hold its
 * lines. Edits in the grid or in the two detail dialogs change those columns, and the amounts are
 * worked out from them again. On saving, the rows are checked, the source is locked and read
 * afresh, an order is written per heading, and the source is marked as used. m_source and
 * m_sourceNo tell the loading and saving steps which source is in play, so they must be set before
 * rows are appended.
 */
#include "CPOFrmPOProcess.h"

#include "CExQList.h"
#include "CPODlgOtherDetailPOProcess.h"
#include "CPODlgSetDetailDocument.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQBuyingForm.h"
#include "ZQSql.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQDocumentRoad.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQRemainQty.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QRadioButton>

ZQ_REGISTER_VIEW(CPOFrmPOProcess);

namespace {

using P = CPOFrmPOProcess;
using K = ZQFormFields::FieldKind;

const std::vector<ZQFormFields::FieldPlace> kPOProcessFields = {
    {P::IDC_SUPPLIER, K::Edit, "APCODE", 0, 0},           {P::IDC_SUPPLIERNAME, K::Edit, nullptr, 0, 2},
    {P::IDC_APPROVAL, K::Edit, "STK_REQUEST_NO", 1, 0},   {P::IDC_APPROVALDATE, K::Edit, "DOCNO_DATE", 1, 2},
    {P::IDC_PRICETABLE, K::Edit, "PRICE_CONDIT_NO", 2, 0}, {P::IDC_PRICETABLEDATE, K::Edit, "DOCNO_DATE", 2, 2},
};

// One visible grid column: the resource key of its title, its width, and the grid's kind of cell.
struct POProcessColumnDef {
    const char* key;
    int width, kind;
};
// A position in this table is the column's index in the grid, so the order must agree with the Col
// constants and with the limits array in OnInitialUpdate. Moving an entry in one place only would
// put values under the wrong title or give them the wrong decimals.
const POProcessColumnDef kPOProcessColumns[] = {
    {"AP_CODE_NAME", 180, GRID_TEXT_LOCKED}, {"ITEMCODE", 70, GRID_TEXT_LOCKED}, {"ITEMNAME", 120, GRID_TEXT_LOCKED},
    {"UINTCODE", 70, GRID_TEXT_LOCKED},      {"DEPART", 70, GRID_TEXT_LOCKED},   {"ITEM_BUYQTY", 60, GRID_NUMBER},
    {"PRICE_UNIT", 70, GRID_NUMBER},         {"DISCOUNT", 60, GRID_TEXT},        {"AMOUNT", 60, 0x10},
};
// Names of the hidden columns, inserted by position, so an entry's index must equal its Sh
// constant. Some code also walks neighbouring columns by adding to a constant: BarCode to
// ShelfCode, CategoryCode to ShelfCode, and ProjectCode to OppositeUnit. Those runs must stay
// together and in this order.
const char* const kPOProcessShadows[] = {
    "RowOrder",     "DocNo",        "DocDate",        "TaxType",       "ApCode",        "ExpireCredit",  "ExpireDate",
    "LeadTime",     "LeadDate",     "CurrencyCode",   "ExchangRate",   "BillGroup",     "TaxRate",       "MyDescription",
    "SumOfItemAmount", "BeforeTaxAmount", "DiscountWord", "DiscountAmount", "AfterDiscount", "TaxAmount", "TotalAmount",
    "ExceptTaxAmount", "NetAmount", "ItemCode",       "UnitCode",      "DepartCode",    "ItemType",      "Description",
    "ProjectCode",  "AllocateCode", "OppositeQty",    "OppositeUnit",  "HomeAmount",    "ExceptTax",     "BarCode",
    "CategoryCode", "GroupCode",    "BrandCode",      "TypeCode",      "FormatCode",    "WHCode",        "ShelfCode",
    "StkReqNo",     "ItemNetAmount", "ReqQty",        "StkPODocNo",    "CreditDay",     "DueDate",       "ContactCode",
    "RefLineNumber", "ZeroTaxAmount"};
// This catches a name added or dropped without its constant, but not two names that have changed
// places; the order has to be kept by hand.
static_assert(std::size(kPOProcessShadows) == P::ShZeroRated + 1, "one name for every hidden column");

// Tells ZQPurchaseLines where this grid keeps the values it calculates with. The first group are
// visible columns, while the net amount, home amount and tax exemption are hidden ones.
ZQPurchaseGridMap gridMap()
{
    ZQPurchaseGridMap m;
    m.item = P::ColItem;
    m.name = P::ColName;
    m.unit = P::ColUnit;
    m.qty = P::ColQty;
    m.price = P::ColPrice;
    m.discount = P::ColDiscount;
    m.amount = P::ColAmount;
    // The grid shows no warehouse or shelf column; those codes are kept in the hidden ShWHCode and
    // ShShelfCode.
    m.wh = m.shelf = -1;
    m.netAmount = P::ShItemNet;
    m.homeAmount = P::ShHomeAmount;
    m.exceptTax = P::ShExceptTax;
    return m;
}

} // namespace

// The controls are built here, but the grid gets its columns and handlers only in OnInitialUpdate,
// where the data source and the company's decimals are used.
CPOFrmPOProcess::CPOFrmPOProcess() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("20016$สร้างใบสั่งซื้ออัตโนมัติ"));
    SetConfigKey(QStringLiteral("POConfig"));
    SetHelpKey(QStringLiteral("POFRMPOPROCESS_HELP"));
    SetUserAuthorization(kCommand);
    buildControls();
    // The form makes orders; it keeps no document of its own to find, walk
    // through or remove. Its print is of the orders it has just written.
    for (ZQRecCmd cmd : {ZQRecCmd::Find, ZQRecCmd::Prev, ZQRecCmd::Next, ZQRecCmd::Delete})
        BindRecordCommand(cmd, {});
    // Printing works from m_written, which a save fills, so the command stays disabled until an
    // order has been written, while the form is running, or when there is no print form to choose.
    BindRecordCommand(ZQRecCmd::Print, [this] { PrintOrders(); },
                      [this] { return !m_written.isEmpty() && !IsRunning() && !PrintFormChoices().isEmpty(); });
}

CPOFrmPOProcess::~CPOFrmPOProcess() = default;

// Changes count as unsaved only when there are rows to order and the Save command is available; a
// source number typed without any lines loaded does not hold the user back.
bool CPOFrmPOProcess::HasUnsavedChanges() const
{
    return IsEdited() && m_grid && m_grid->GetRecordCount() > 0 && IsRecordCommandEnabled(ZQRecCmd::Save);
}

void CPOFrmPOProcess::buildControls()
{
    CBRunningEdit* none = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kPOProcessFields, none,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    auto* fromApproval = RegisterControlT(IDC_FROM_APPROVAL, new QRadioButton(ZQRes("SELECT_BILL_PO"), this));
    // Both radio buttons have the form as parent, so Qt keeps them mutually exclusive: checking
    // one unchecks the other.
    auto* fromTable = RegisterControlT(IDC_FROM_PRICETABLE, new QRadioButton(ZQRes("SELECT_BILL"), this));
    lay->addWidget(fromApproval, 1, 4);
    lay->addWidget(fromTable, 2, 4);
    // The status of the new orders sits in the corner, clear of the fields' labels.
    lay->addWidget(DocStatusLabel(), 0, 4);
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 3, 0, 1, 6);
    lay->setRowStretch(3, 1);
}

// The order matters here: the rules and the line calculator come before any row can be
// recalculated, the columns before any data, and OnClearData last, since it empties the grid and
// puts the fields into their starting state.
void CPOFrmPOProcess::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    m_rules = ZQPurchaseRules::OfCompany(*ds);
    // The calculator works directly on the grid's cells through the map, so m_grid must outlive
    // m_lines.
    m_lines = std::make_unique<ZQPurchaseLines>(*ds, *m_grid, gridMap());
    for (int id : {IDC_SUPPLIERNAME, IDC_APPROVALDATE, IDC_PRICETABLEDATE})
        GetDlgItemT<CBMergeEdit>(id)->SetReadOnly(true);
    // The three codes each have a lookup button; the form lists them itself.
    for (const auto& [id, button] : {std::pair{int(IDC_SUPPLIER), 1118}, std::pair{int(IDC_APPROVAL), 1123},
                                     std::pair{int(IDC_PRICETABLE), 1121}})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(button, nullptr, QString(), QStringLiteral("Code"), QString());
    m_grid->SetDataSource(ds);
    // Decimals by column index: quantity, price and amount follow the company's settings, and the
    // other columns take 999. The array needs one entry for each visible column, because the loop
    // below indexes both tables together.
    const int limits[] = {999, 999, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint};
    for (int c = 0; c < int(std::size(kPOProcessColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kPOProcessColumns[c].key), kPOProcessColumns[c].width, kPOProcessColumns[c].kind, QString(), limits[c]);
    for (int s = 0; s < int(std::size(kPOProcessShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kPOProcessShadows[s]));
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    // Rows come only from a loaded source, because each line must point back to a source line; a
    // row typed by hand would have nothing to be checked against on saving.
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(0xE8F3FF);
    // A row command opens the details dialog that suits the row; the other notifications go to
    // onGridNotify, which picks out committed cells.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_ROW_COMMAND)
            OnGridRowCommand(row);
        else
            onGridNotify(code, col, row);
    });
    // One handler serves both choices, since the approval button also toggles when the price table
    // button is checked. With on true the supplier and approval fields open and the price table
    // number is emptied; with on false it is the reverse.
    connect(GetDlgItemT<QRadioButton>(IDC_FROM_APPROVAL), &QRadioButton::toggled, this, [this](bool on) {
        EnableControl(IDC_SUPPLIER, on);
        EnableControl(IDC_APPROVAL, on);
        EnableControl(IDC_PRICETABLE, !on);
        SetDlgItemText(on ? IDC_PRICETABLE : IDC_APPROVAL, QString());
    });
    OnClearData();
}

// Brings the form back to an empty approval-based start. m_written is not touched here, so the
// orders of the last save can still be printed after the fields have been cleared.
void CPOFrmPOProcess::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    m_source = SourceNone;
    m_sourceNo.clear();
    m_lastDocNo.clear();
    for (int id : {IDC_PRICETABLE, IDC_PRICETABLEDATE, IDC_APPROVAL, IDC_APPROVALDATE, IDC_SUPPLIER, IDC_SUPPLIERNAME})
        SetDlgItemText(id, QString());
    if (auto* r = GetDlgItemT<QRadioButton>(IDC_FROM_APPROVAL))
        r->setChecked(true);
    // Setting the radio button emits no toggled signal when it was already checked, so the fields
    // are enabled and disabled here as well. This also reopens the supplier, which LoadApproval
    // locks.
    EnableControl(IDC_SUPPLIER, true);
    EnableControl(IDC_APPROVAL, true);
    EnableControl(IDC_PRICETABLE, false);
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_SUPPLIER);
}

// Handles the lookup button and the loss of focus of the three code fields. A typed number is
// loaded only if the field was changed, so merely tabbing through does not reload the grid and
// discard the quantities edited there.
void CPOFrmPOProcess::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP) {
        field->SetNotifyHandled();
        if (id == IDC_SUPPLIER)
            LookupSupplier();
        else if (id == IDC_APPROVAL)
            LookupRequestApproval();
        else if (id == IDC_PRICETABLE)
            LookupPriceTable();
        return;
    }
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    const QString text = GetDlgItemText(id).trimmed();
    if (id == IDC_SUPPLIER) {
        // An unknown supplier code is wiped and refused, so that later steps find either a
        // supplier on file or an empty field. An empty code is accepted without a message.
        const ZQSupplierTerms t = ZQSupplierTerms::Read(DataSource(), text);
        SetDlgItemText(IDC_SUPPLIERNAME, t.name);
        if (!t.found && !text.isEmpty()) {
            SetDlgItemText(IDC_SUPPLIER, QString());
            ZQFormFields::Refuse(this, *this, ZQRes("SET_APCODE_WRONG"), IDC_SUPPLIER);
        }
    } else if (id == IDC_APPROVAL && !text.isEmpty()) {
        // Passing false keeps LoadApproval's own refusals silent when the number was typed; the
        // lookup passes true and has them shown.
        LoadApproval(text, false);
    } else if (id == IDC_PRICETABLE && !text.isEmpty()) {
        LoadPriceTable(text);
    }
}

// --- listing a source ---------------------------------------------------------------------------------

void CPOFrmPOProcess::LookupSupplier()
{
    // The supplier is chosen only when ordering from an approval; the lines of a price table carry
    // their own suppliers.
    if (GetDlgItemT<QRadioButton>(IDC_FROM_APPROVAL)->isChecked()
        && ZQBuyingForm::PickSupplier(this, DataSource(), *GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)))
        SetDlgItemText(IDC_SUPPLIERNAME,
                       ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER).trimmed()).name);
}

// A source document of the list of the key, of those not used yet; false when none was chosen.
static bool pickSource(CPOFrmPOProcess& form, const char* configKey, const char* table, int field, int dateField, QString& no)
{
    // The filter is put on the source table by name, so the list of the given key must read from
    // that same table.
    CExQList list(&form);
    // Sources not used yet, nor cancelled.
    list.SetExFilter(QStringLiteral("%1.BillStatus = 0 AND COALESCE(%1.IsCancel, 0) = 0").arg(QLatin1String(table)));
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(form.DataSource());
    if (!list.Browse2(rs, QLatin1String(configKey)) || rs.IsEOF())
        return false;
    // Browse2 leaves the chosen record in the rowset, from which both the number and the date are
    // taken.
    no = rs.GetFieldValue("DocNo").trimmed();
    auto* f = form.GetDlgItemT<CBMergeEdit>(field);
    f->SetData(no);
    // Clearing the changed mark keeps onFieldNotify from loading the same source a second time
    // when the user leaves the field.
    f->SetChanged(false);
    f->setFocus();
    f->lineEdit()->selectAll();
    form.GetDlgItemT<CBMergeEdit>(dateField)->SetDate(rs.GetFieldValue("DocDate"));
    return true;
}

bool CPOFrmPOProcess::LookupRequestApproval()
{
    // The supplier comes first because LoadApproval keeps only the items this supplier sells.
    if (GetDlgItemText(IDC_SUPPLIER).trimmed().isEmpty()) {
        ZQFormFields::Refuse(this, *this, ZQRes("PURCHORDER_APCODE"), IDC_SUPPLIER);
        return false;
    }
    if (!GetDlgItemT<QRadioButton>(IDC_FROM_APPROVAL)->isChecked())
        return false;
    m_source = SourceApproval;
    // The grid is emptied before the list opens, so closing the list without a choice leaves no
    // lines of the former source behind.
    m_grid->DeleteContents();
    m_grid->Redraw();
    QString no;
    return pickSource(*this, "ApprovePurchaseConfig", "ZQReqConfirm", IDC_APPROVAL, IDC_APPROVALDATE, no) && LoadApproval(no, true);
}

bool CPOFrmPOProcess::LookupPriceTable()
{
    // Does nothing unless the price table is the chosen kind of source. No supplier is asked for,
    // as one price table can lead to orders for several suppliers.
    if (!GetDlgItemT<QRadioButton>(IDC_FROM_PRICETABLE)->isChecked())
        return false;
    m_source = SourcePriceTable;
    m_grid->DeleteContents();
    m_grid->Redraw();
    QString no;
    return pickSource(*this, "POBuyPriceConditionConfig", "ZQBuyPriceCondit", IDC_PRICETABLE, IDC_PRICETABLEDATE, no)
           && LoadPriceTable(no);
}

// Fills the grid with what is still open on an approved request for the supplier on the form.
// Returns true only when at least one line was found; tell decides whether a missing supplier or
// an empty result is reported.
bool CPOFrmPOProcess::LoadApproval(const QString& approvalNo, bool tell)
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty()) {
        if (tell)
            ZQFormFields::Refuse(this, *this, ZQRes("PURCHORDER_APCODE"), IDC_SUPPLIER);
        return false;
    }
    // Set before the rows are appended, because appendLine reads m_source to decide whether the
    // source number goes on the heading or on the lines.
    m_source = SourceApproval;
    m_sourceNo = approvalNo;
    m_grid->DeleteContents();
    const QString date = ZQOpenSourceDate(ds, QStringLiteral("ZQReqConfirm"), approvalNo);
    // Without a date the source is not open for ordering, and the load ends with the grid already
    // emptied.
    if (date.isEmpty())
        return false;
    GetDlgItemT<CBMergeEdit>(IDC_APPROVALDATE)->SetDate(date);
    // What is left on each current line whose item the supplier sells.
    CQRowset rs(ds);
    // EXISTS is used rather than a join so that a line appears once even when the supplier has
    // several records for the item. Fields are read by position from 1 in the order selected:
    // LineNumber is 1, ItemCode 2, and ExceptTax 9.
    if (!rs.Open(QStringLiteral("SELECT c.LineNumber, c.ItemCode, c.UnitCode, c.DepartCode, c.RemainQty, c.StkRequestNo,"
                                " c.ItemType, c.MyDescription, c.ExceptTax FROM ZQReqConfirmSub c WHERE c.DocNo = ?"
                                " AND c.TransState = 0 AND c.RemainQty > 0 AND EXISTS (SELECT 1 FROM ZQItemSupplier s"
                                " WHERE s.ItemCode = c.ItemCode AND s.ApCode = ?) ORDER BY c.ItemCode, c.StkRequestNo, c.LineNumber"),
                 {approvalNo, supplier})
        || rs.IsEOF()) {
        if (tell)
            ZQFormFields::Refuse(this, *this,
                                 QStringLiteral("%1 %2 \n%3").arg(ZQRes("APPROVED_NO"), approvalNo, ZQRes("ITEM_NOT_SUPPLIER")));
        return false;
    }
    const int qtyPoint = ZQApp().QtyPoint;
    // While m_entering is set, onGridNotify ignores the cells being filled; otherwise half-built
    // rows would be checked and recalculated.
    m_entering = true;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(2), unit = rs.GetFieldValue(3);
        // The price is the supplier's own for this item and unit, since no price is read from the
        // request. The empty text is the discount, which makes appendLine fall back on the
        // supplier's line discount.
        appendLine(supplier, item, unit, rs.GetFieldValue(4), rs.GetFieldValueDouble(5, qtyPoint),
                   ZQPurchaseLines::SupplierItemPrice(ds, supplier, item, unit, ZQApp().PricePoint), QString(),
                   rs.GetFieldValue(8), rs.GetFieldValue(6), approvalNo, rs.GetFieldValueInt(1), rs.GetFieldValueInt(9),
                   rs.GetFieldValueInt(7));
    }
    m_entering = false;
    // The lines were selected for this supplier, so the code must not change under them.
    EnableControl(IDC_SUPPLIER, false);
    // Amounts are worked out once all rows exist, so the final pass over a supplier's lines gives
    // totals that cover them all.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        RecalcLine(row);
    m_grid->Redraw();
    return true;
}

// Fills the grid with the lines of a buying price table not yet ordered, under a heading per
// supplier. Returns false when the table is not open or has no such line.
bool CPOFrmPOProcess::LoadPriceTable(const QString& priceTableNo)
{
    CQDataSource& ds = DataSource();
    m_source = SourcePriceTable;
    m_sourceNo = priceTableNo;
    m_grid->DeleteContents();
    // A cancelled price table orders nothing.
    const QString date = ZQOpenSourceDate(ds, QStringLiteral("ZQBuyPriceCondit"), priceTableNo);
    if (date.isEmpty())
        return false;
    GetDlgItemT<CBMergeEdit>(IDC_PRICETABLEDATE)->SetDate(date);
    CQRowset rs(ds);
    // Sorting by ApCode first is essential: appendLine starts a new heading whenever the supplier
    // differs from the row above. Lines A, A, B give five rows, with headings at 0 and 3; in the
    // order A, B, A there would be three headings, and so two orders for A.
    if (!rs.Open(QStringLiteral("SELECT ApCode, ItemCode, UnitCode, DepartCode, BuyQty, BuyPrice, DiscountWord, MyDescription,"
                                " StkRequestNo, LineNumber FROM ZQByPriceCondSub WHERE DocNo = ? AND IsCancel = 0"
                                " AND CreatePoFlag = 0 AND BuyQty > 0 ORDER BY ApCode, ItemCode, UnitCode, DepartCode"),
                 {priceTableNo}))
        return false;
    const CZQSWinApp& app = ZQApp();
    m_entering = true;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString supplier = rs.GetFieldValue(1), item = rs.GetFieldValue(2), unit = rs.GetFieldValue(3);
        double price = rs.GetFieldValueDouble(6, app.PricePoint);
        // A line without a price in the table takes the supplier's price for the item and unit.
        if (price <= 0)
            price = ZQPurchaseLines::SupplierItemPrice(ds, supplier, item, unit, app.PricePoint);
        // Both -1 values tell appendLine to take the tax exemption and the item type from the
        // item's own record, since the price table line does not supply them.
        appendLine(supplier, item, unit, rs.GetFieldValue(4), rs.GetFieldValueDouble(5, app.QtyPoint), price,
                   rs.GetFieldValue(7).trimmed(), rs.GetFieldValue(8), rs.GetFieldValue(9), priceTableNo,
                   rs.GetFieldValueInt(10), -1, -1);
    }
    m_entering = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        RecalcLine(row);
    m_grid->Redraw();
    return m_grid->GetRecordCount() > 0;
}

// Adds one item row, preceded by a heading when the supplier changes. A row is filled at index
// GetRecordCount(), just past the counted rows, and AppendRow then makes it count; that is why the
// index is read again after the heading is added.
void CPOFrmPOProcess::appendLine(const QString& supplier, const QString& item, const QString& unit, const QString& depart,
                                 double qty, double price, const QString& word, const QString& description,
                                 const QString& requestNo, const QString& sourceNo, int refLine, int exceptTax, int itemType)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const ZQSupplierTerms terms = ZQSupplierTerms::Read(ds, supplier);
    // The company's setting is held to 0 to 2, so a stored 5 becomes 2 and a stored -1 becomes 0.
    const int taxType = qBound(0, ZQItemDocCompanyInt(ds, "DefaultTaxType"), 2);
    // A negative rate means the supplier has none of its own, and the general rate is used. Zero
    // is a real rate and is kept.
    const double taxRate = terms.taxRate >= 0 ? terms.taxRate : app.TaxRate;
    const int last = m_grid->GetRecordCount() - 1;
    // Comparing with the last row is enough because it belongs to the latest supplier, whether it
    // is a heading or a line. An empty grid gives last = -1 and always starts a heading.
    if (last < 0 || m_grid->GetShadowData(ShApCode, last) != supplier) {
        const int row = m_grid->GetRecordCount();
        m_grid->SetData(supplier + QStringLiteral(" - ") + terms.name, ColSupplier, row);
        m_grid->SetShadowData(QString::number(taxType), ShTaxType, row);
        m_grid->SetShadowData(supplier, ShApCode, row);
        // The bill discount belongs to the order as a whole and so sits on the heading; the
        // supplier's line discount is given to the item rows further down.
        m_grid->SetShadowData(terms.billDiscount, ShDiscountWord, row);
        m_grid->SetShadowData(MoneyType(taxRate, app.AmountPoint), ShTaxRate, row);
        m_grid->SetShadowData(QString::number(terms.creditDays), ShCreditDay, row);
        m_grid->SetShadowData(QString::number(terms.leadDays), ShLeadTime, row);
        m_grid->SetShadowData(terms.contact, ShContact, row);
        // The order's department starts as that of the supplier's first line and can be changed in
        // the order's details.
        m_grid->SetShadowData(depart, ShDepart, row);
        m_grid->SetShadowData(QStringLiteral("1"), ShExchange, row);
        // An approval number is kept on the heading, a price table number on the item rows;
        // writeOrder relies on this when it names the source of a line.
        if (m_source == SourceApproval)
            m_grid->SetShadowData(sourceNo, ShSourceNo, row);
        m_grid->AppendRow();
    }
    const int row = m_grid->GetRecordCount();
    CQRowset it(ds);
    it.Open(QStringLiteral("SELECT Name1, ExceptTax, StockType, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode,"
                           " DefBuyWHCode, DefBuyShelf FROM ZQItem WHERE Code = ?"),
            {item});
    // An item missing from the file still gets a row, with an empty name, and with 0 for the type
    // and the exemption where the source gave none.
    const bool known = it.IsOpen() && !it.IsEOF();
    m_grid->SetData(item, ColItem, row);
    m_grid->SetData(known ? it.GetFieldValue(1) : QString(), ColName, row);
    m_grid->SetData(unit + QLatin1Char('/') + OLEDBGetTableData(QStringLiteral("ZQItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"), unit),
                    ColUnit, row);
    if (!depart.isEmpty())
        m_grid->SetData(depart + QLatin1Char('/')
                            + OLEDBGetTableData(QStringLiteral("ZQDepartment"), QStringLiteral("Code"), QStringLiteral("Name"), depart),
                        ColDepart, row);
    m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
    m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    // A discount given by the source wins over the supplier's usual line discount.
    m_grid->SetData(word.isEmpty() ? terms.lineDiscount : word, ColDiscount, row);
    // Hidden values of the item row. ShApCode ties it to its heading, ShReqQty keeps the loaded
    // quantity as the upper limit for later edits, and ShRefLineNumber leads back to the source
    // line on saving. For the exemption and item type, a value of 0 or more from the source is
    // used as given, so 0 is not mistaken for missing.
    const struct {
        int shadow;
        QString value;
    } values[] = {{ShTaxType, QString::number(taxType)},
                  {ShApCode, supplier},
                  {ShTaxRate, MoneyType(taxRate, app.AmountPoint)},
                  {ShExchange, QStringLiteral("1")},
                  {ShItemCode, item},
                  {ShUnitCode, unit},
                  {ShDepart, depart},
                  {ShItemType, QString::number(itemType >= 0 ? itemType : known ? it.GetFieldValueInt(3) : 0)},
                  {ShDescription, description},
                  {ShExceptTax, QString::number(exceptTax >= 0 ? exceptTax : known ? it.GetFieldValueInt(2) : 0)},
                  {ShStkReqNo, requestNo},
                  {ShReqQty, MoneyType(qty, app.QtyPoint)},
                  {ShRefLineNumber, QString::number(refLine)},
                  {ShSourceNo, m_source == SourcePriceTable ? sourceNo : QString()}};
    for (const auto& v : values)
        m_grid->SetShadowData(v.value, v.shadow, row);
    // Fields 4 to 10 of the query, CategoryCode to DefBuyShelf, go into the seven hidden columns
    // that start at ShCategory. The order of the SELECT list and that of the hidden columns must
    // therefore agree.
    if (known)
        for (int i = 0; i < 7; ++i)
            m_grid->SetShadowData(it.GetFieldValue(4 + i), ShCategory + i, row);
    // The request line's project, allocation and parallel unit.
    CQRowset r(ds);
    // The four fields go into the hidden columns from ShProject on, in the same order. The request
    // is searched by number and item, and the first row returned is used; with none, the columns
    // stay unset.
    if (r.Open(QStringLiteral("SELECT ProjectCode, AllocateCode, OppositeQty, OppositeUnit FROM ZQStkRequestSub WHERE DocNo = ?"
                              " AND TransState = 0 AND IsCancel = 0 AND ItemCode = ?"),
               {requestNo, item})
        && !r.IsEOF())
        for (int i = 0; i < 4; ++i)
            m_grid->SetShadowData(r.GetFieldValue(1 + i), ShProject + i, row);
    m_grid->AppendRow();
}

// --- amounts ----------------------------------------------------------------------------------------------

ZQPurchaseDocState CPOFrmPOProcess::rowState(int row) const
{
    // Headings and item rows both carry these three values, so either kind of row can be passed.
    // The exchange rate is read with nine decimals, as EditOrderDetails writes it, rather than
    // rounded like an amount.
    ZQPurchaseDocState s;
    s.taxType = m_grid->GetShadowData(ShTaxType, row).toInt();
    s.taxRate = MoneyValue(m_grid->GetShadowData(ShTaxRate, row), ZQApp().AmountPoint);
    s.exchangeRate = MoneyValue(m_grid->GetShadowData(ShExchange, row), 9);
    return s;
}

// Walks upwards to the nearest row with a supplier text. With headings at rows 0 and 3, row 2
// gives 0 and row 3 gives itself; -1 means there is no heading above.
int CPOFrmPOProcess::SupplierRowOf(int row) const
{
    for (int r = row; r >= 0; --r)
        if (!m_grid->GetData(ColSupplier, r).isEmpty())
            return r;
    return -1;
}

// Works out one item row and then the totals of its order. For a heading only the totals are done.
void CPOFrmPOProcess::RecalcLine(int row)
{
    // The former value is put back rather than false, so a caller that is itself filling the grid
    // stays protected from notifications.
    const bool was = m_entering;
    m_entering = true;
    if (!m_grid->GetData(ColItem, row).isEmpty())
        m_lines->RecalcLine(row, ColQty, rowState(row), m_rules);
    m_entering = was;
    RecalcSupplierTotals(SupplierRowOf(row));
}

// Adds up the item rows of one heading and stores the order's totals in its hidden columns. A row
// number of -1 or of an item row is ignored, so the result of SupplierRowOf can be passed in
// unchecked.
void CPOFrmPOProcess::RecalcSupplierTotals(int supplierRow)
{
    if (supplierRow < 0 || m_grid->GetData(ColSupplier, supplierRow).isEmpty())
        return;
    const int digits = ZQApp().AmountPoint;
    const QString supplier = m_grid->GetShadowData(ShApCode, supplierRow);
    ZQPurchaseTotals t;
    for (int row = supplierRow + 1; row < m_grid->GetRecordCount(); ++row) {
        // Other headings have no item code, and other suppliers' lines have a different ShApCode;
        // both are passed over.
        if (m_grid->GetData(ColItem, row).isEmpty() || m_grid->GetShadowData(ShApCode, row) != supplier)
            continue;
        const double amount = MoneyValue(m_grid->GetData(ColAmount, row), digits);
        // The exemption code picks the sum that receives the amount, but only if the company's
        // rules keep that kind apart. With lines of 100 and 50, the second coded 1, the sums are
        // 100 taxable and 50 exempt when exemptApart is set, and 150 taxable when it is not.
        const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
        (except == 1 && m_rules.exemptApart ? t.exempt : except == 2 && m_rules.zeroApart ? t.zeroRated : t.itemTotal) += amount;
    }
    // Tax type, rate and bill discount are those of the heading, so a change there reaches the
    // totals without touching the lines.
    const ZQPurchaseDocState s = rowState(supplierRow);
    ZQPurchaseLines::BillTax(t, s.taxType, s.taxRate, m_grid->GetShadowData(ShDiscountWord, supplierRow), digits);
    const struct {
        int shadow;
        double value;
    } totals[] = {{ShSumOfItem, t.itemTotal},  {ShExceptTaxAmount, t.exempt}, {ShBeforeTax, t.beforeTax},
                  {ShDiscountAmount, t.discount}, {ShAfterDiscount, t.afterDiscount}, {ShTaxAmount, t.tax},
                  {ShTotalAmount, t.total},     {ShNetAmount, t.net},         {ShZeroRated, t.zeroRated}};
    for (const auto& v : totals)
        m_grid->SetShadowData(MoneyType(v.value, digits), v.shadow, supplierRow);
}

// Reacts to a committed quantity, price or discount on an item row. Cells written by the form
// itself are skipped through m_entering.
void CPOFrmPOProcess::onGridNotify(int code, int col, int row)
{
    if (m_entering || code != GN_CELL_COMMITTED || col < ColQty || col > ColDiscount || m_grid->GetData(ColItem, row).isEmpty())
        return;
    const int qtyPoint = ZQApp().QtyPoint;
    if (col == ColQty) {
        // No more than the source has left, and never less than nothing.
        const double qty = MoneyValue(m_grid->GetData(ColQty, row), qtyPoint),
                     left = MoneyValue(m_grid->GetShadowData(ShReqQty, row), qtyPoint);
        // Both errors put the limit back: with 10 left, typing 12 or -3 gives 10, and only the
        // message differs. The limit is the quantity at loading; OnSaveData compares with the
        // database again.
        if (qty < 0 || qty > left) {
            // Writing the corrected quantity would otherwise come back here as another committed
            // cell.
            m_entering = true;
            m_grid->SetData(MoneyType(left, qtyPoint), ColQty, row);
            m_entering = false;
            ZQFormFields::Refuse(this, *this, ZQRes(qty < 0 ? "PUT_NOT_QTY" : "QTYOVER_SUPPLIER"));
        }
    }
    RecalcLine(row);
}

// Puts a number and date on a heading and derives the other dates from the supplier's days. With 7
// lead days and 30 credit days, delivery falls 7 days after the order and payment 37 days after
// it, as credit runs from delivery. An unreadable date clears both.
void CPOFrmPOProcess::SetOrderDetails(int supplierRow, const QString& docNo, const QString& docDate)
{
    if (supplierRow < 0 || m_grid->GetData(ColSupplier, supplierRow).isEmpty())
        return;
    const QDate date = QDate::fromString(ZQPostingDate(docDate), QStringLiteral("yyyy/MM/dd"));
    const int credit = m_grid->GetShadowData(ShCreditDay, supplierRow).toInt(), lead = m_grid->GetShadowData(ShLeadTime, supplierRow).toInt();
    m_grid->SetShadowData(docNo, ShDocNo, supplierRow);
    m_grid->SetShadowData(ZQDbDate(date), ShDocDate, supplierRow);
    m_grid->SetShadowData(date.isValid() ? ZQDbDate(date.addDays(credit + lead)) : QString(), ShDueDate, supplierRow);
    m_grid->SetShadowData(date.isValid() ? ZQDbDate(date.addDays(lead)) : QString(), ShLeadDate, supplierRow);
}

void CPOFrmPOProcess::OnGridRowCommand(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    if (!m_grid->GetData(ColSupplier, row).isEmpty())
        EditOrderDetails(row);
    else if (!m_grid->GetData(ColItem, row).isEmpty())
        EditLineDetails(row);
}

// Shows the header of one order in a dialog and takes it back on OK. Returns 1 when confirmed, and
// 0 when cancelled or when the row is no heading.
int CPOFrmPOProcess::EditOrderDetails(int s)
{
    if (s < 0 || s >= m_grid->GetRecordCount() || m_grid->GetData(ColSupplier, s).isEmpty())
        return 0;
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // The dialog must open with totals that fit the lines as they stand now.
    RecalcSupplierTotals(s);
    auto sh = [&](int shadow) { return m_grid->GetShadowData(shadow, s); };
    // Day counts are read through MoneyValue with the thousands commas removed, so a text such as
    // "1,000" is read as 1000.
    auto days = [&](int shadow) { return int(MoneyValue(QString(sh(shadow)).remove(QLatin1Char(',')), 0)); };
    auto money = [&](int shadow) { return MoneyValue(sh(shadow), digits); };
    CPODlgSetDetailDocument dlg(this);
    dlg.m_PrevDocNo = m_lastDocNo;
    dlg.m_ApCode = sh(ShApCode);
    dlg.m_DocNo = sh(ShDocNo);
    // An order not dated yet is proposed for the work date, due and delivered by the supplier's days.
    QString date = sh(ShDocDate);
    if (date.isEmpty())
        date = ZQItemDocWorkDate().isEmpty() ? ZQDbDate(QDate::currentDate()) : ZQItemDocWorkDate();
    // If the stored date cannot be read, day is invalid and no delivery or due date is proposed.
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
    dlg.m_DocDate = date;
    dlg.m_TaxType = sh(ShTaxType).toInt();
    dlg.m_ExpireCredit = days(ShExpireCredit);
    dlg.m_ExpireDate = sh(ShExpireDate);
    dlg.m_LeadTime = days(ShLeadTime);
    dlg.m_CreditDay = days(ShCreditDay);
    // Dates already stored are left alone; only empty ones are proposed. The due date adds credit
    // and lead days together, as SetOrderDetails does.
    dlg.m_LeadDate = sh(ShLeadDate).isEmpty() && day.isValid() ? ZQDbDate(day.addDays(dlg.m_LeadTime)) : sh(ShLeadDate);
    dlg.m_DueDate = sh(ShDueDate).isEmpty() && day.isValid() ? ZQDbDate(day.addDays(dlg.m_CreditDay + dlg.m_LeadTime)) : sh(ShDueDate);
    dlg.m_CurrencyCode = sh(ShCurrency);
    dlg.m_ExchangeRate = MoneyValue(sh(ShExchange), 9);
    dlg.m_BillGroup = sh(ShBillGroup);
    dlg.m_TaxRate = money(ShTaxRate);
    dlg.m_Remark = sh(ShRemark);
    dlg.m_DiscountWord = sh(ShDiscountWord);
    dlg.m_SumOfItem = money(ShSumOfItem);
    dlg.m_BeforeTax = money(ShBeforeTax);
    dlg.m_DiscountAmount = money(ShDiscountAmount);
    dlg.m_AfterDiscount = money(ShAfterDiscount);
    dlg.m_TaxAmount = money(ShTaxAmount);
    dlg.m_TotalAmount = money(ShTotalAmount);
    dlg.m_ExceptTaxAmount = money(ShExceptTaxAmount);
    dlg.m_NetAmount = money(ShNetAmount);
    dlg.m_DepartCode = sh(ShDepart);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_ContactCode = sh(ShContact);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        // Kept so that the dialog of the next order receives it as the previous number.
        m_lastDocNo = dlg.m_DocNo;
        // The tax type and the day counts are whole numbers and are read back
        // as such when the order is written: never in money form ("1.00").
        const struct {
            int shadow;
            QString value;
        } back[] = {{ShDocNo, dlg.m_DocNo},
                    {ShDocDate, dlg.m_DocDate},
                    {ShTaxType, QString::number(dlg.m_TaxType)},
                    {ShExpireCredit, QString::number(dlg.m_ExpireCredit)},
                    {ShExpireDate, dlg.m_ExpireDate},
                    {ShLeadTime, QString::number(dlg.m_LeadTime)},
                    {ShLeadDate, dlg.m_LeadDate},
                    {ShCreditDay, QString::number(dlg.m_CreditDay)},
                    {ShDueDate, dlg.m_DueDate},
                    {ShCurrency, dlg.m_CurrencyCode},
                    {ShExchange, QString::number(dlg.m_ExchangeRate, 'f', 9)},
                    {ShBillGroup, dlg.m_BillGroup},
                    {ShTaxRate, MoneyType(dlg.m_TaxRate, digits)},
                    {ShRemark, dlg.m_Remark},
                    {ShDiscountWord, dlg.m_DiscountWord},
                    {ShSumOfItem, MoneyType(dlg.m_SumOfItem, digits)},
                    {ShBeforeTax, MoneyType(dlg.m_BeforeTax, digits)},
                    {ShDiscountAmount, MoneyType(dlg.m_DiscountAmount, digits)},
                    {ShAfterDiscount, MoneyType(dlg.m_AfterDiscount, digits)},
                    {ShTaxAmount, MoneyType(dlg.m_TaxAmount, digits)},
                    {ShTotalAmount, MoneyType(dlg.m_TotalAmount, digits)},
                    {ShExceptTaxAmount, MoneyType(dlg.m_ExceptTaxAmount, digits)},
                    {ShNetAmount, MoneyType(dlg.m_NetAmount, digits)},
                    {ShDepart, dlg.m_DepartCode},
                    {ShProject, dlg.m_ProjectCode},
                    {ShAllocate, dlg.m_AllocateCode},
                    {ShContact, dlg.m_ContactCode}};
        for (const auto& b : back)
            m_grid->SetShadowData(b.value, b.shadow, s);
    }
    // The supplier's lines take the order's number, date, tax and currency, and are worked out again.
    const QString supplier = sh(ShApCode);
    // This also runs after Cancel, when it copies the heading's unchanged values. The supplier
    // comparison keeps the lines of other orders out.
    for (int row = s + 1; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).isEmpty() || m_grid->GetShadowData(ShApCode, row) != supplier)
            continue;
        // The bill discount is not copied, since it applies to the order's sum and would otherwise
        // seem to belong to each line.
        for (int shadow : {int(ShDocNo), int(ShDocDate), int(ShTaxType), int(ShCurrency), int(ShExchange), int(ShTaxRate)})
            m_grid->SetShadowData(sh(shadow), shadow, row);
        // RecalcLine also renews the heading's totals, so for an order with lines the totals taken
        // from the dialog are replaced by calculated ones.
        RecalcLine(row);
    }
    m_grid->Select(ColSupplier, s);
    return ok ? 1 : 0;
}

// Edits the hidden details of one item row. No recalculation follows, so the net and home amounts
// confirmed in the dialog stay as entered at this point.
int CPOFrmPOProcess::EditLineDetails(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(ColItem, row).isEmpty())
        return 0;
    const int digits = ZQApp().AmountPoint;
    auto sh = [&](int shadow) { return m_grid->GetShadowData(shadow, row); };
    CPODlgOtherDetailPOProcess dlg(this);
    dlg.m_Comment = sh(ShDescription);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_WHCode = sh(ShWHCode);
    dlg.m_ShelfCode = sh(ShShelfCode);
    dlg.m_NetAmount = MoneyValue(sh(ShItemNet), digits);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), digits);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        const struct {
            int shadow;
            QString value;
        } back[] = {{ShDescription, dlg.m_Comment},
                    {ShProject, dlg.m_ProjectCode},
                    {ShAllocate, dlg.m_AllocateCode},
                    {ShWHCode, dlg.m_WHCode},
                    {ShShelfCode, dlg.m_ShelfCode},
                    {ShItemNet, MoneyType(dlg.m_NetAmount, digits)},
                    {ShHomeAmount, MoneyType(dlg.m_HomeAmount, digits)}};
        for (const auto& b : back)
            m_grid->SetShadowData(b.value, b.shadow, row);
    }
    m_grid->Select(ColDiscount, row);
    return ok ? 1 : 0;
}

// Returns true when the key has been dealt with and must not reach the base class.
bool CPOFrmPOProcess::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool approvals = GetDlgItemT<QRadioButton>(IDC_FROM_APPROVAL)->isChecked();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter jumps from a source number to the first quantity; a plain Enter, or one in
        // another field, is left to the base class.
        if (!(modifiers & Qt::ControlModifier)
            || !(ZQFormFields::HasFocus(*this, IDC_APPROVAL) || ZQFormFields::HasFocus(*this, IDC_PRICETABLE)))
            return false;
        ZQFormFields::FocusFirstLine(*m_grid, ColQty);
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(approvals ? IDC_SUPPLIER : IDC_PRICETABLE); return true;
    case Qt::Key_PageDown: ZQFormFields::FocusFirstLine(*m_grid, ColQty); return true;
    // F7 is swallowed without any action, so the base class never sees it.
    case Qt::Key_F7: return true;
    default: return false;
    }
}

void CPOFrmPOProcess::keyPressEvent(QKeyEvent* e)
{
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- printing the orders written -----------------------------------------------------------------------

int CPOFrmPOProcess::PrintOrders()
{
    if (m_written.isEmpty())
        return 0;
    // A copy is sorted, because the range needs the lowest and highest number while m_written
    // keeps the order of writing.
    QStringList numbers = m_written;
    std::sort(numbers.begin(), numbers.end());
    return RecPrintRange(QStringLiteral("ZQPurchaseOrder.DocNo"), numbers.first(), numbers.last());
}

int CPOFrmPOProcess::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQPurchaseOrder.DocNo");
    // value(0) gives an empty text when nothing has been written, where indexing an empty list
    // would not be allowed.
    keyValue = m_written.value(0);
    return 1;
}

long CPOFrmPOProcess::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Only table 0, the main table, has rows to count here; the others report none.
    return table == 0 ? ZQPurchaseOrderPrintRows(DataSource(), rs) : 0;
}

int CPOFrmPOProcess::GetFormData(QString& variable, int)
{
    return ZQPurchaseOrderHeaderText(DataSource(), PrintRowset(), variable) ? 1 : 0;
}

int CPOFrmPOProcess::TableData(CZQTableItem* item, const QString& tableName)
{
    // Lines are filled in only for the detail table, and only while the print rowset stands on an
    // order with a number.
    if (item && tableName == QLatin1String("MAIN_DETAIL") && !PrintRowset().GetFieldValue("DocNo").isEmpty())
        ZQFillPurchaseOrderLines(*this, item, PrintRowset(), QStringLiteral("ItemCode"));
    return 1;
}

// --- generation -------------------------------------------------------------------------------------------

int CPOFrmPOProcess::ConfirmSaveData()
{
    // Checks the rows from the top and stops at the first problem; 1 lets the save go on. Nothing
    // is written here, so a refusal leaves the database as it was.
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (m_grid->GetRecordCount() == 0)
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_SAVE_NOTITEM"));
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString supplierText = m_grid->GetData(ColSupplier, row);
        if (!supplierText.isEmpty()) {
            auto refuse = [&](const char* key) {
                return ZQFormFields::Refuse(this, *this, QStringLiteral("%1 : %2\n%3").arg(ZQRes("APCODE"), supplierText, ZQRes(key)));
            };
            const QString date = m_grid->GetShadowData(ShDocDate, row);
            if (m_grid->GetShadowData(ShDocNo, row).trimmed().isEmpty())
                return refuse("CANNOT_SAVE_NOTDOCNO");
            if (date.isEmpty())
                return refuse("CANNOT_SAVE_NOTDOCDATE");
            // The same rules as an order keyed by hand: an open period, a supplier on file.
            if (IsPeriodClosed(ds, date, false))
                return 0;
            // The code is looked up by itself, so an empty answer means there is no such supplier.
            if (OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Code"),
                                  m_grid->GetShadowData(ShApCode, row))
                    .isEmpty())
                return refuse("NOT_APCODE");
            continue;
        }
        const QString item = m_grid->GetData(ColItem, row);
        if (item.isEmpty())
            continue;
        // The cursor is put on the row's quantity first, so that the user sees which line the
        // message is about.
        auto refuse = [&](const char* key) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return ZQFormFields::Refuse(this, *this, QStringLiteral("%1 : %2  %3").arg(ZQRes("ITEMCODE"), item, ZQRes(key)));
        };
        if (MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint) == 0)
            return refuse("CANNOT_SAVE_BUYQTY");
        if (MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint) == 0)
            return refuse("CANNOT_SAVE_BUYPRICE");
        // An amount of zero is allowed, as a full discount may lead to it; only a negative one is
        // refused. A line of 100 with 120 off gives -20 and stops the save.
        if (MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint) < 0)
            return refuse("CANNOT_SAVE_BUYAMOUNT");
    }
    return 1;
}

// The order of one supplier row, under a free number; false when a statement failed.
bool CPOFrmPOProcess::writeOrder(CQDataSource& ds, int s, QString& docNo)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    auto sh = [&](int shadow, int row) { return m_grid->GetShadowData(shadow, row); };
    docNo = sh(ShDocNo, s).trimmed();
    // The number is locked before it is looked up; in the opposite order another user could take
    // it between the two steps.
    if (!ZQLockKeys(ds, {QStringLiteral("ZQPurchaseOrder|DocNo|") + docNo}))
        return false;
    if (!OLEDBGetTableData(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty()) {
        // Taken meanwhile: the next running number after it that is free. (The
        // highest number of all orders may be one typed by hand, with no
        // running part to count on.) A number with nothing to count on fails.
        const QString old = docNo;
        // Each candidate is locked and then looked up until one is free: if PO-0012 and PO-0013
        // exist, PO-0014 is used. Comparing with the previous text ends the loop when the number
        // does not move on, which would otherwise repeat for ever.
        do {
            const QString before = docNo;
            if (!XHighRunning(docNo) || docNo == before)
                return false;
            if (!ZQLockKeys(ds, {QStringLiteral("ZQPurchaseOrder|DocNo|") + docNo}))
                return false;
        } while (!OLEDBGetTableData(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty());
        // Remembered so that Posting_GL can tell the user which number was replaced by which.
        m_renumbered.append({old, docNo});
        m_grid->SetShadowData(docNo, ShDocNo, s);
    }
    const QString date = sh(ShDocDate, s), supplier = sh(ShApCode, s);
    // A missing or zero exchange rate is stored as 1, so that home amounts can still be derived
    // from the order.
    const double rate = MoneyValue(sh(ShExchange, s), 9) > 0 ? MoneyValue(sh(ShExchange, s), 9) : 1.0;
    const int taxType = sh(ShTaxType, s).toInt();
    ZQSideFields h;
    h.Add(QStringLiteral("DocNo"), docNo);
    h.AddDate(QStringLiteral("DocDate"), date);
    h.Add(QStringLiteral("TaxType"), taxType);
    h.Add(QStringLiteral("ApCode"), supplier);
    const struct {
        const char* column;
        int shadow;
    } texts[] = {{"DepartCode", ShDepart}, {"ProjectCode", ShProject},     {"AllocateCode", ShAllocate},
                 {"ContactCode", ShContact}, {"CurrencyCode", ShCurrency}, {"BillGroup", ShBillGroup},
                 {"MyDescription", ShRemark}, {"DiscountWord", ShDiscountWord}};
    for (const auto& t : texts)
        h.Add(QString::fromLatin1(t.column), sh(t.shadow, s));
    for (const auto& [column, shadow] : {std::pair{"ExpireDate", int(ShExpireDate)}, std::pair{"LeadDate", int(ShLeadDate)},
                                         std::pair{"DueDate", int(ShDueDate)}})
        h.AddDate(QString::fromLatin1(column), sh(shadow, s));
    const struct {
        const char* column;
        int shadow;
    } numbers[] = {{"ExpireCredit", ShExpireCredit}, {"LeadTime", ShLeadTime},           {"CreditDay", ShCreditDay},
                   {"TaxRate", ShTaxRate},           {"SumOfItemAmount", ShSumOfItem},   {"BeforeTaxAmount", ShBeforeTax},
                   {"DiscountAmount", ShDiscountAmount}, {"AfterDiscount", ShAfterDiscount}, {"TaxAmount", ShTaxAmount},
                   {"TotalAmount", ShTotalAmount}, {"ExceptTaxAmount", ShExceptTaxAmount}, {"NetAmount", ShNetAmount},
                   {"ZeroTaxAmount", ShZeroRated}};
    for (const auto& n : numbers)
        h.AddNumber(QString::fromLatin1(n.column), MoneyValue(sh(n.shadow, s), digits));
    h.AddNumber(QStringLiteral("ExChangeRate"), rate);
    // The header goes in as incomplete and is marked complete only after its last line, so an
    // order broken off halfway can be told from a finished one.
    h.Add(QStringLiteral("IsCompleteSave"), 0);
    h.Add(QStringLiteral("BillStatus"), 0);
    h.Add(QStringLiteral("PoStatus"), 0);
    h.Add(QStringLiteral("CreatorCode"), app.UserCode.left(10));
    h.Add(QStringLiteral("CreateDateTime"), ZQPostingStamp());
    if (!h.Insert(ds, QStringLiteral("ZQPurchaseOrder")))
        return false;
    // The order takes the item rows below its heading that carry the same supplier code; the other
    // headings are skipped for want of an item code.
    for (int row = s + 1; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).isEmpty() || sh(ShApCode, row) != supplier)
            continue;
        const QString item = m_grid->GetData(ColItem, row), unit = sh(ShUnitCode, row);
        const double qty = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint),
                     price = MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint),
                     amount = MoneyValue(m_grid->GetData(ColAmount, row), digits);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), docNo);
        l.AddDate(QStringLiteral("DocDate"), date);
        l.Add(QStringLiteral("TaxType"), taxType);
        l.Add(QStringLiteral("ApCode"), supplier);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
        l.AddNumber(QStringLiteral("Qty"), qty);
        l.AddNumber(QStringLiteral("Price"), price);
        l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), amount);
        // Nothing has been received yet, so the whole quantity is still outstanding.
        l.AddNumber(QStringLiteral("RemainQty"), qty);
        // The discount is what the line lost against price times quantity: 5 pieces at 10 with an
        // amount of 45 give 5.
        l.AddNumber(QStringLiteral("DiscountAmount"), ZQRound(price * qty - amount, digits));
        l.Add(QStringLiteral("CurrencyCode"), sh(ShCurrency, s));
        l.AddNumber(QStringLiteral("ExChangeRate"), rate);
        l.AddNumber(QStringLiteral("TaxRate"), MoneyValue(sh(ShTaxRate, s), digits));
        l.Add(QStringLiteral("UnitCode"), unit);
        l.Add(QStringLiteral("DepartCode"), sh(ShDepart, row));
        l.Add(QStringLiteral("ItemType"), sh(ShItemType, row).toInt());
        l.Add(QStringLiteral("MyDescription"), sh(ShDescription, row));
        l.Add(QStringLiteral("ProjectCode"), sh(ShProject, row));
        l.Add(QStringLiteral("AllocateCode"), sh(ShAllocate, row));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty, row), app.QtyPoint));
        l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit, row));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount, row), digits));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShItemNet, row), digits));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax, row).toInt());
        // These names follow the hidden columns from ShBarCode to ShShelfCode one for one; the
        // loop relies on that order.
        const char* const codes[] = {"BarCode", "CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode", "WHCode", "ShelfCode"};
        for (int i = 0; i < 8; ++i)
            l.Add(QString::fromLatin1(codes[i]), sh(ShBarCode + i, row));
        l.Add(QStringLiteral("StkReqNo"), sh(ShStkReqNo, row));
        // A line ordered from an approval names it, so that the approval is recounted from the orders.
        l.Add(QStringLiteral("ConfirmNo"), m_source == SourceApproval ? m_sourceNo : sh(ShSourceNo, row));
        // The reference line number points into an approval, so lines from a price table store 0.
        l.Add(QStringLiteral("RefLineNumber"), m_source == SourceApproval ? sh(ShRefLineNumber, row).toInt() : 0);
        // A packing rate of zero or less is replaced by 1, so the order line never stores a rate
        // that could not be divided by.
        double r1 = 1, r2 = 1;
        GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        // The grid row serves as line number. It is unique within the order but need not start at
        // 0 or 1: for a heading at row 3 the first line is 4.
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("IsProcess"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQPurchaseOrderSub")) || !QueueStockProcess(ds, item, date, kDocType, kQueueNew, 0, true))
            return false;
        // Items are gathered across all orders of this save without duplicates, for the costing in
        // Posting_GL.
        if (!m_queuedItems.contains(item))
            m_queuedItems << item;
        // The earliest order date is kept. The dates are written with the year first, so comparing
        // them as text also orders them in time.
        if (m_queuedDate.isEmpty() || date < m_queuedDate)
            m_queuedDate = date;
    }
    // Exactly one header must be marked complete; if not, or if either log entry fails, the order
    // counts as not written.
    return ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET IsCompleteSave = 1 WHERE DocNo = ?"), {docNo}) == 1
           && LogDocTrans(ds, docNo, date, kDocType, kQueueNew, app.UserCode, true)
           && AddUserLogBook(ds, ZQRes("SAVE_PROCESS_PO"), 0, 0, IDD, date, docNo, m_grid->GetRecordCount()) == 1;
}

// Locks and rechecks the source, writes the orders, then marks the source. Every failure returns
// false at once, so the later steps never run on a half-written result.
bool CPOFrmPOProcess::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const int qtyPoint = ZQApp().QtyPoint;
    // The lists describe one save only; without clearing them, printing, costing and messages
    // would include orders of an earlier attempt.
    m_written.clear();
    m_renumbered.clear();
    m_queuedItems.clear();
    m_queuedDate.clear();
    // The source's line as its grid numbers it, from 1 (stored from 0).
    const auto lineShown = [this](int row) { return QString::number(m_grid->GetShadowData(ShRefLineNumber, row).toInt() + 1); };
    // What the source has left, read under its lock: another buyer may have ordered it meanwhile.
    if (m_source == SourceApproval) {
        // The recount brings RemainQty up to date before it is compared below. The same recount
        // runs again after the orders are written, so that their lines, which name the approval in
        // ConfirmNo, are taken off.
        if (!ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::ApprovedRequest), {m_sourceNo}, qtyPoint))
            return false;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            if (m_grid->GetData(ColItem, row).isEmpty())
                continue;
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT RemainQty FROM ZQReqConfirmSub WHERE DocNo = ? AND LineNumber = ?"),
                         {m_sourceNo, m_grid->GetShadowData(ShRefLineNumber, row).toInt()}))
                return false;
            // A source line that no longer exists has nothing left to order.
            const double left = rs.IsEOF() ? 0 : rs.GetFieldValueDouble(1, qtyPoint);
            // The difference is rounded before the test, so tiny floating-point remainders do not
            // refuse an exact order. Ordering 12 with 10 left gives 2 and fails; 10 with 10 left
            // gives 0 and passes.
            if (ZQRound(MoneyValue(m_grid->GetData(ColQty, row), qtyPoint) - left, qtyPoint) > 0) {
                FailSave(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT"))
                             .arg(m_sourceNo, lineShown(row), MoneyType(left, qtyPoint), m_grid->GetData(ColQty, row)));
                return false;
            }
        }
    } else if (m_source == SourcePriceTable) {
        // The lines are locked before their flags are read, so two users cannot both find the same
        // line unordered.
        if (!ZQLockLines(ds, QStringLiteral("ZQByPriceCondSub"), QStringLiteral("DocNo"), QStringLiteral("LineNumber"), {m_sourceNo}))
            return false;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            if (m_grid->GetData(ColItem, row).isEmpty())
                continue;
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT CreatePoFlag FROM ZQByPriceCondSub WHERE DocNo = ? AND LineNumber = ?"),
                         {m_sourceNo, m_grid->GetShadowData(ShRefLineNumber, row).toInt()}))
                return false;
            // A price table line is ordered once, whatever the quantity: a set flag or a missing
            // line is reported as 0 left.
            if (rs.IsEOF() || rs.GetFieldValueInt(1) != 0) {
                FailSave(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT"))
                             .arg(m_sourceNo, lineShown(row), MoneyType(0, qtyPoint), m_grid->GetData(ColQty, row)));
                return false;
            }
        }
    }
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // One order is written per heading; item rows are picked up inside writeOrder.
        if (m_grid->GetData(ColSupplier, row).isEmpty())
            continue;
        QString docNo;
        if (!writeOrder(ds, row, docNo))
            return false;
        m_written << docNo;
    }
    // The source marks of what was ordered.
    if (m_source == SourceApproval)
        return ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::ApprovedRequest), {m_sourceNo}, qtyPoint);
    // The closing update may rightly change no row, when lines are still open, so only a negative
    // result counts as failure. It must follow the marking of the lines, or the table would still
    // seem to have lines to order.
    if (m_source == SourcePriceTable) {
        // Each ordered line must be found and marked exactly once, otherwise the save fails.
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            if (!m_grid->GetData(ColItem, row).isEmpty()
                && ds.Execute(QStringLiteral("UPDATE ZQByPriceCondSub SET CreatePoFlag = 1 WHERE DocNo = ? AND LineNumber = ?"),
                              {m_sourceNo, m_grid->GetShadowData(ShRefLineNumber, row).toInt()})
                       != 1)
                return false;
        // The price table is closed once no live line of it is left to order.
        return ds.Execute(QStringLiteral("UPDATE ZQBuyPriceCondit SET BillStatus = 1 WHERE DocNo = ? AND NOT EXISTS (SELECT 1"
                                         " FROM ZQByPriceCondSub s WHERE s.DocNo = ZQBuyPriceCondit.DocNo AND s.CreatePoFlag = 0"
                                         " AND s.IsCancel = 0 AND s.BuyQty > 0)"),
                          {m_sourceNo})
               >= 0;
    }
    return true;
}

// Follows a save and uses the items, date and renumberings that writeOrder gathered.
int CPOFrmPOProcess::Posting_GL()
{
    // The orders' items are costed now, so that their quantity on order is kept at once.
    if (!m_queuedItems.isEmpty())
        ZQDocumentRoad::CostStock(DataSource(), m_queuedItems, m_queuedDate);
    // Each pair holds the number asked for and the number given, so the user learns of a change
    // made during saving.
    for (const auto& [asked, given] : std::as_const(m_renumbered))
        ZQUi().MessageBox(this,
                          QStringLiteral("%1\n%2 : %3\n%4 : %5")
                              .arg(ZQRes("RUN_DOCNO_AUTO"), ZQRes("PURCHASE_NO_SET"), asked, ZQRes("PURCHASE_NO_NEW"), given),
                          ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    // Emptied so that the same messages are not shown again.
    m_renumbered.clear();
    return 1;
}
