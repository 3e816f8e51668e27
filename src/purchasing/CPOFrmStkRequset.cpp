/*
 * Runs the purchase requisition form: a header, a grid of wanted goods, and the saving of both to
 * ZQStkRequest and ZQStkRequestSub. The constructor declares the document and builds the controls;
 * OnInitialUpdate shapes the grid and creates m_lines, so it must run before lines are entered.
 * Typed cells arrive through onGridNotify, which fills, syncs and totals lines and ignores
 * everything while m_entering is set. A save is checked by ConfirmSaveData and OnCheckStored and
 * written by OnWriteHeader and OnWriteLines. The Loaded flags hold the state OnLoadData read, and
 * the checks before save, delete and cancel rely on them.
 */
#include "CPOFrmStkRequset.h"

#include "CExQList.h"
#include "CLIBDlgCheckPrice.h"
#include "CMyDlgFindGoods2.h"
#include "CPODlgOtherDetailStkRequest.h"
#include "ZQApproveMail.h"
#include "ZQBuyingForm.h"
#include "ZQDepositCommon.h"
#include "ZQStockRequest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocRights.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ZQ_REGISTER_VIEW(CPOFrmStkRequset);

namespace {

using R = CPOFrmStkRequset;

using K = ZQFormFields::FieldKind;
// Each entry gives the control, its kind, its caption key and its layout row and column. Row 3 is
// left out because buildControls puts the grid there.
const std::vector<ZQFormFields::FieldPlace> kStkRequsetFields = {
    {R::IDC_DOCNO, K::Number, "STKREQNO", 0, 0},        {R::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {R::IDC_DEPART, K::Edit, "DEPART", 1, 0},           {R::IDC_REQUESTER, K::Edit, "USER_REQUEST", 1, 2},
    {R::IDC_DOCGROUP, K::Edit, "DOCGROUP", 2, 0},       {R::IDC_REMARK, K::Edit, "REMARK", 2, 2},
    {R::IDC_STOCKTEXT, K::Display, nullptr, 4, 0},      {R::IDC_TOTAL, K::Edit, "SUMAMOUNT_ITEM", 4, 2},
};

// One visible grid column: its caption key, its width without and with the price columns, and its
// cell kind. The second width is smaller so that price and amount find room.
struct StkRequsetColumnDef {
    const char* key;
    int width, widthWithPrices, kind;
};
// Kept in the order of the Col enumerators, since the index here is the grid column. Price and
// amount stand last so that a grid without prices can simply stop after the first seven.
const StkRequsetColumnDef kStkRequsetColumns[] = {
    {"ITEMCODE", 80, 60, GRID_PICK},       {"ITEMNAME", 120, 100, GRID_TEXT_LOCKED}, {"UINTCODE", 70, 60, GRID_LIST},
    {"ITEMQTY", 80, 65, GRID_NUMBER},      {"STATUS_REQUEST", 100, 65, GRID_CHOICE}, {"WANT_DATE", 80, 65, GRID_NUMBER},
    {"MEET_DATE", 80, 65, GRID_DATE},      {"UNITPRICE", 0, 65, GRID_NUMBER},        {"SUM_TOTAL", 0, 65, GRID_NUMBER_LOCKED},
};
// Kept in the order of the Sh enumerators, since the index is the hidden column's number.
// OnLoadData also uses these names to read the line table, so a name added here needs a column in
// ZQStkRequestSub.
const char* const kStkRequsetShadows[] = {"RowOrder",     "ItemType",  "MyDescription", "ProjectCode", "AllocateCode", "OppositeQty",
                                "OppositeUnit", "ExceptTax", "BarCode",       "CategoryCode", "GroupCode",   "BrandCode",
                                "TypeCode",     "FormatCode", "WHCode",       "ShelfCode",   "DepartCode",   "ColorCode",
                                "SizeCode",     "StyleCode", "BehindIndex"};
// Catches a name added or dropped, but not two names swapped, which would load one code into the
// other's column.
static_assert(std::size(kStkRequsetShadows) == R::ShBehind + 1, "one name for every hidden column");

// Tells the shared line filler which grid column holds which value, so that it can complete a line
// without knowing this form.
ZQPurchaseGridMap gridMap()
{
    ZQPurchaseGridMap m;
    m.item = R::ColItem;
    m.name = R::ColName;
    m.unit = R::ColUnit;
    m.qty = R::ColQty;
    // Minus one means the filler is given no column for the value. Warehouse and shelf go to the
    // hidden columns set next; price and amount stay out even when the grid shows them.
    m.wh = m.shelf = m.price = m.discount = m.amount = -1;
    m.whShadow = R::ShWHCode;
    m.shelfShadow = R::ShShelfCode;
    m.itemType = R::ShItemType;
    m.description = R::ShDesc;
    m.oppositeUnit = R::ShOppUnit;
    m.exceptTax = R::ShExceptTax;
    m.barCode = R::ShBarCode;
    m.category = R::ShCategory;
    m.color = R::ShColor;
    m.size = R::ShSize;
    m.style = R::ShStyle;
    return m;
}

} // namespace

CPOFrmStkRequset::CPOFrmStkRequset() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("20002$ใบขอซื้อ"));
    SetConfigKey(QStringLiteral("POStkRequsetConfig"));
    SetHelpKey(QStringLiteral("PURCHASE_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQStkRequest"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQStkRequestSub"));
    // Declares to the document road which controls hold the number and date, which table holds the
    // lines and which log texts belong to save, delete and cancel. The road hooks further down
    // work on this declaration.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkRequest"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkRequestSub")})
                    .Log(kCommand, QStringLiteral("SAVE_REQUISITION_PO"), QStringLiteral("DELETE_REQUISITION_PO"),
                         QStringLiteral("CANCEL_REQUISITION_PO")));
    buildControls();
}

CPOFrmStkRequset::~CPOFrmStkRequset() = default;

void CPOFrmStkRequset::buildControls()
{
    // Creates the header fields from the table above and routes their notices to onFieldNotify.
    // The number field is reached through m_number from here on.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kStkRequsetFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 3, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    auto* notice = RegisterControlT(CMD_APPROVAL_NOTICE, new QPushButton(ZQRes("SEND_APPROVE_NOTICE"), this));
    connect(notice, &QPushButton::clicked, this, [this] { OnCommand(CMD_APPROVAL_NOTICE); });
    lay->addWidget(notice, 1, 4);
    // Only the grid's row and columns 1 and 3 grow with the window, so the captions beside them
    // keep their size.
    lay->setRowStretch(3, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

void CPOFrmStkRequset::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    // The settings are read before anything is built from them: m_showPrices decides how many
    // columns the grid gets, and the transaction configuration supplies the number format and
    // groups given to m_number.
    m_rules = ZQPurchaseRules::OfCompany(*ds);
    m_lines = std::make_unique<ZQPurchaseLines>(*ds, *m_grid, gridMap());
    m_showPrices = ZQItemDocCompanyInt(*ds, "IsShowPricePR") == 1;
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, 1013);
    m_number->SetRunningDate(XTodayShown());
    m_number->SetOption(ds, QStringLiteral("ZQStkRequest"), TransConfig().docFormat, groups, QStringLiteral("DocNo"));
    // The number is typed only by a clerk who may type document numbers.
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017, 8);
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->InitialComboTable(1048, ds, QStringLiteral("SELECT Code, Name FROM ZQDepartment"));
    GetDlgItemT<CBMergeEdit>(IDC_REQUESTER)->InitialComboTable(1500, ds, QStringLiteral("SELECT Code, Name FROM ZQSale"));
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->InitialNumber(0, app.AmountPoint);
    // RecalcLineAmounts works the total out from the lines, so a typed value would be lost at the
    // next change.
    GetDlgItemT<CBMergeEdit>(IDC_TOTAL)->SetReadOnly(true);
    ShowControl(IDC_TOTAL, m_showPrices);
    // The control numbered 20000 above the total goes with it, so both show or hide together.
    ShowControl(IDC_TOTAL + 20000, m_showPrices);

    m_grid->SetDataSource(ds);
    const bool editName = ZQItemDocCompanyInt(*ds, "IsEditItemName") == 1;
    const int columns = m_showPrices ? 9 : 7;
    // One limit for each column, in column order. The quantity, price and amount columns take the
    // company's decimals, and the days wanted take 0, so they are whole numbers.
    const int limits[] = {999, 999, 999, app.QtyPoint, 999, 0, 999, app.PricePoint, app.AmountPoint};
    // The name cell is locked in the table above and becomes typeable only when the company
    // setting IsEditItemName is 1.
    for (int c = 0; c < columns; ++c)
        m_grid->InsertColumn(c, ZQRes(kStkRequsetColumns[c].key), m_showPrices ? kStkRequsetColumns[c].widthWithPrices : kStkRequsetColumns[c].width,
                             c == ColName && editName ? GRID_TEXT : kStkRequsetColumns[c].kind, QString(), limits[c]);
    for (int s = 0; s < int(std::size(kStkRequsetShadows)); ++s)
        m_grid->InsertShadowColumn(s, QString::fromLatin1(kStkRequsetShadows[s]));
    m_grid->AddComboData(ColUnit, QStringLiteral("Unit Code,Code,50^Unit Name,Name,150"));
    m_grid->AddComboData(ColUnit, QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    m_grid->AddComboData(ColUnit, QStringLiteral("Code"));
    // The list shows texts, but the cell is handled as a number: FillLineFromItem writes 0 into it
    // and OnWriteLines reads it with toInt.
    m_grid->AddComboData(ColPriority, QStringLiteral("Description,X,100"));
    m_grid->AddComboData(ColPriority, ZQRes("STATUS_REQUEST2"));
    m_grid->AddComboData(ColPriority, ZQRes("STATUS_REQUEST1"));
    m_grid->SetLineColor(0xFFEEDD);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    // Connected once the columns and lists stand, so building them is not handled as entry.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });
    // The names are columns of ZQStkRequest that OnWriteHeader also writes, so a column renamed
    // there has to be renamed here too.
    const struct {
        const char* column;
        const char* caption;
    } editable[] = {{"DepartCode", "DEPARTCODE"}, {"BillGroup", "DOCGROUP"}, {"WorkMan", "USER_REQUEST"},
                    {"MyDescription", "REMARK"}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), 1);
    // The form opens as an empty new document. Clearing comes first, because it also empties the
    // number field and would wipe a number drawn by OnBeginNewRecord.
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmStkRequset::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is drawn at once only when a format is set and there are no document groups. With
    // groups defined, none is drawn at this point.
    if (m_number && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    // A clerk who may not type numbers finds that field disabled, so the cursor starts at the date
    // instead.
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_DOCDATE);
}

// OnLoadData calls this first, so it must reset whatever a load may leave alone. A document
// recalled as a pattern depends on it: its flags stay 0 and its date stays the work date set here.
void CPOFrmStkRequset::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    LoadedConfirm = LoadedCancel = LoadedBillStatus = 0;
    RecurName.clear();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    for (int id : {IDC_REQUESTER, IDC_REMARK, IDC_DEPART, IDC_DOCGROUP, IDC_TOTAL, IDC_STOCKTEXT})
        SetDlgItemText(id, QString());
    // The null checks let the form be cleared even when the number field or the grid has not been
    // built.
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
}

QString CPOFrmStkRequset::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

// The row's wanted date in the form the database stores, converted by the year setting of the
// document settings. syncWantDate and OnWriteLines both read the cell through this, so they agree
// on the date.
QString CPOFrmStkRequset::storedCellDate(int row) const
{
    return ZQDocDateToDb(m_grid->GetData(ColWantDate, row), ZQAppDocSettings().christianYear);
}

// Shows the message and passes on the control to focus. The checks return its result as their own,
// so a refusal has to come back as false, which becomes 0 in those that return int.
bool CPOFrmStkRequset::refuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

void CPOFrmStkRequset::onFieldNotify(CBMergeEdit* field, int code)
{
    // Acts only when a changed field is left, so the clerk is not interrupted while typing.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    const int id = field->GetDlgCtrlID();
    const QString text = GetDlgItemText(id);
    // The group holds at most 10 characters. A text of 12 brings the message and is then cut to
    // its first 10, so the clerk can go on from there.
    if (id == IDC_DOCGROUP && text.size() > 10) {
        refuseKey("CONFIRM_LENG_BILLGROUP");
        SetDlgItemText(id, text.left(10));
    }
}

// --- lines ---------------------------------------------------------------------------------------------

int CPOFrmStkRequset::FillLineFromItem(int row)
{
    // Completes the row from the item code already in its cell, by the document date and the
    // company's purchase rules. A result of 0 means the item could not be filled, and
    // fillTextOrItem then treats the code as unknown.
    ZQPurchaseDocState doc;
    doc.docDate = storedDate(IDC_DOCDATE);
    // The old value is remembered and put back instead of clearing the flag: fillTextOrItem calls
    // this with the flag already set and may still write cells afterwards.
    const bool was = m_entering;
    m_entering = true;
    const int rc = m_lines->FillLineFromItem(row, doc, m_rules);
    // A freshly filled line starts at priority 0. After a failed fill the priority is left as it
    // was.
    if (rc)
        m_grid->SetData(QStringLiteral("0"), ColPriority, row);
    m_entering = was;
    return rc;
}

// Days wanted and the date wanted keep each other in step.
void CPOFrmStkRequset::syncWantDate(int row, int col)
{
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // A text line wants no goods.
    if (!doc || !doc->GetDate().isValid() || item.isEmpty() || item == QLatin1String("."))
        return;
    // Keeps the write to one cell from being taken as a new entry that works the other one out
    // again.
    m_entering = true;
    if (col == ColWantDay) {
        // A document of 10 March with 5 days wanted gets 15 March. Thousands commas are removed
        // first, so 1,000 is read as 1000.
        const int days = int(MoneyValue(m_grid->GetData(ColWantDay, row).remove(QLatin1Char(',')), 0));
        m_grid->SetData(ZQDbDate(doc->GetDate().addDays(days)), ColWantDate, row);
    } else if (col == ColWantDate && !storedCellDate(row).isEmpty()) {
        // The way back from date to days. One is taken off, which fits a difference that counts
        // both end days: 10 to 15 March counted as 6 gives 5, the number that leads to the same
        // date above.
        m_grid->SetData(QString::number(GetDateDiff(ZQDbDate(doc->GetDate()), storedCellDate(row)) - 1), ColWantDay, row);
    }
    m_entering = false;
}

void CPOFrmStkRequset::RecalcLineAmounts()
{
    // Without price columns there is nothing to work out, and the total keeps the amount that
    // OnLoadData put there.
    if (!m_showPrices)
        return;
    const int digits = ZQApp().AmountPoint;
    double total = 0;
    m_entering = true;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        // The amount comes from quantity and price each time, so 3 at 12.50 gives 37.50 whatever
        // the cell held before. The method can therefore be called again at any point.
        const double amount = MoneyValue(m_grid->GetData(ColQty, row), digits) * MoneyValue(m_grid->GetData(ColPrice, row), digits);
        m_grid->SetData(MoneyType(amount, digits), ColAmount, row);
        total += amount;
    }
    // Cleared outright and not restored, so callers finish their own muted writes before they call
    // this.
    m_entering = false;
    ZQFormFields::SetNumber(*this, IDC_TOTAL, total);
}

// An item code typed or found: a text line, the item's line, or nothing.
void CPOFrmStkRequset::fillTextOrItem(int row)
{
    m_entering = true;
    // Codes are put in upper case before the lookup and written back that way, so abc1 is stored
    // as ABC1.
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    // The row being typed in can lie just past the last record, so it is appended before its cells
    // are written.
    if (row >= m_grid->GetRecordCount())
        m_grid->AppendRow();
    m_grid->SetData(item, ColItem, row);
    // A blank code empties the line, a dot turns it into a text line, and anything else is looked
    // up as an item. While m_finding is set, a picked item that cannot be filled is neither
    // reported nor cleared.
    if (item.isEmpty())
        m_lines->ClearLine(row);
    else if (item == QLatin1String("."))
        m_lines->MakeTextLine(row);
    else if (!FillLineFromItem(row) && !m_finding) {
        // The message is left out when the failed fill already emptied the code cell; the rest of
        // the line is cleared in both cases.
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            refuseKey("NOT_SEEITEMCODE");
        m_lines->ClearLine(row);
    }
    m_entering = false;
}

void CPOFrmStkRequset::onGridNotify(int code, int col, int row)
{
    // While the code itself fills cells, the grid's notices are dropped. Without this, filling a
    // line would be handled as typing and start the fill again.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_CHANGED:
        // Only a changed item code rebuilds the line. The other columns wait for the commit, when
        // the entry is complete.
        if (col == ColItem) {
            fillTextOrItem(row);
            RecalcLineAmounts();
        }
        break;
    case GN_CELL_LEFT:
        // Leaving any cell up to the wanted date refreshes the stock text of that row; the price
        // columns after it do not.
        if (row >= 0 && row < m_grid->GetRecordCount() && col <= ColWantDate)
            ShowStockBalance(row);
        break;
    case GN_CELL_COMMITTED:
        // A text line keeps its wording in the hidden description as well, because EditLineDetails
        // shows that and not the name cell.
        if (col == ColName && m_grid->GetData(ColItem, row).trimmed() == QLatin1String("."))
            m_grid->SetShadowData(m_grid->GetData(ColName, row), ShDesc, row);
        // A priority chosen on a row without an item is taken away again, since there is nothing
        // it could apply to.
        if (col == ColPriority && m_grid->GetData(ColItem, row).trimmed().isEmpty())
            m_grid->SetData(QString(), ColPriority, row);
        if (col == ColWantDay || col == ColWantDate)
            syncWantDate(row, col);
        RecalcLineAmounts();
        break;
    case GN_LIST_OPENING: OnGridListOpening(col, row); break;
    case GN_PICK: OnGridFindItem(col, row, QApplication::keyboardModifiers()); break;
    case GN_ROW_COMMAND: EditLineDetails(row); break;
    // Rows added or removed change no single amount by themselves, but the total has to follow.
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED: RecalcLineAmounts(); break;
    default: break;
    }
}

void CPOFrmStkRequset::ShowStockBalance(int row)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    // Clears the text for a blank or text line, so that the balance of the item looked at before
    // does not stay beside it.
    if (item.isEmpty() || item == QLatin1String(".")) {
        SetDlgItemText(IDC_STOCKTEXT, QString());
        return;
    }
    const int qd = ZQApp().QtyPoint;
    SetDlgItemText(IDC_STOCKTEXT, FormatItemStockBalance(DataSource(), item, row, ZQFormFields::LineCode(*m_grid, ColUnit, row),
                                                         MoneyValue(m_grid->GetData(ColQty, row), qd), 0, QString(), QString(),
                                                         ZQAppDocSettings()));
}

void CPOFrmStkRequset::OnGridListOpening(int col, int row)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    // The unit list is narrowed to the item's own units just before it opens. Blank and text lines
    // have no item to filter by.
    if (col == ColUnit && !item.isEmpty() && item != QLatin1String("."))
        m_grid->SetComboFilter(ItemUnitListFilter(DataSource(), item));
}

// The pick for the item column: with Shift several items can be taken at once, otherwise one. In
// any other column the cell is just selected.
void CPOFrmStkRequset::OnGridFindItem(int col, int row, Qt::KeyboardModifiers modifiers)
{
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    CQDataSource& ds = DataSource();
    const QString key = QStringLiteral("ItemTransConfig");
    // Set for the whole pick so that fillTextOrItem stays quiet on an item it cannot fill. It is
    // taken back only after the last line is written.
    m_finding = true;
    if (modifiers & Qt::ShiftModifier) {
        CMyDlgFindGoods2 dlg(this);
        CQRowset rs(ds);
        if (dlg.LoadTransFindConfig(rs, key)) {
            bool first = true;
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
                // The first item goes into the current row and the later ones behind the last
                // record, so existing lines are not overwritten. With 4 records and three items
                // picked on row 1, they land in rows 1, 4 and 5.
                const int r = first ? row : m_grid->GetRecordCount();
                if (r >= m_grid->GetRecordCount())
                    m_grid->AppendRow();
                m_grid->SetData(rs.GetFieldValue("Code"), ColItem, r);
                m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, r);
                // The first completes its line; the others wait for the buyer.
                if (first)
                    fillTextOrItem(r);
                first = false;
            }
        }
    } else {
        CExQList list(this);
        // Offers only items whose CanMakePO is 0 or null; the null test is needed because a
        // comparison with 0 alone would drop items where the column was not filled.
        list.SetExFilter(QStringLiteral("(CanMakePO = 0 OR CanMakePO IS NULL)"));
        CQRowset rs(ds);
        if (list.Browse2(rs, key, m_grid->GetData(ColItem, row).trimmed()) && !rs.IsEOF()) {
            const QString code = rs.GetFieldValue("Code");
            // The row does not describe the new item yet, so the balance is shown without a unit
            // and for the default quantity of the purchase rules.
            SetDlgItemText(IDC_STOCKTEXT, FormatItemStockBalance(ds, code, row, QString(), m_rules.defaultQty, 0, QString(),
                                                                 QString(), ZQAppDocSettings()));
            m_grid->SetData(code, ColItem, row);
            fillTextOrItem(row);
        }
    }
    m_finding = false;
    RecalcLineAmounts();
    m_grid->Redraw();
    m_grid->Select(col, row);
}

// Edits the hidden values of one line in a dialog and returns 1 when they were taken over, 0 when
// the line has no item or the dialog was left. Text lines may be edited too.
int CPOFrmStkRequset::EditLineDetails(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return 0;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    CPODlgOtherDetailStkRequest dlg(this);
    dlg.m_ItemCode = item;
    dlg.m_Comment = sh(ShDesc);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_ColorCode = sh(ShColor);
    dlg.m_SizeCode = sh(ShSize);
    dlg.m_StyleCode = sh(ShStyle);
    // A line without its own department is offered the header's. After OK it is stored on the
    // line, so a later change of the header's department no longer reaches that line.
    dlg.m_DepartCode = sh(ShDepart).trimmed().isEmpty() ? ZQFormFields::FieldCode(*this, IDC_DEPART) : sh(ShDepart);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        // Each hidden column is paired with the dialog value that goes back into it. A new field
        // in the dialog needs an entry here as well as in the assignments above.
        const struct {
            int shadow;
            QString value;
        } back[] = {{ShDesc, dlg.m_Comment},   {ShProject, dlg.m_ProjectCode}, {ShAllocate, dlg.m_AllocateCode},
                    {ShColor, dlg.m_ColorCode}, {ShSize, dlg.m_SizeCode},       {ShStyle, dlg.m_StyleCode},
                    {ShDepart, dlg.m_DepartCode}};
        for (const auto& b : back)
            m_grid->SetShadowData(b.value, b.shadow, row);
        // On a text line the comment is the visible text, so the name cell follows it.
        if (item == QLatin1String("."))
            m_grid->SetData(dlg.m_Comment, ColName, row);
    }
    m_grid->Select(ColWantDate, row);
    return ok ? 1 : 0;
}

// Mails a list of all requisitions that are still open and not cancelled, not just the one on the
// form. An unsaved document is therefore not in it.
void CPOFrmStkRequset::SendApprovalNotice()
{
    CQDataSource& ds = DataSource();
    QStringList lines;
    CQRowset rs(ds);
    // Fields are read by position from 1: number, department, requester. The text names the
    // requester before the department, so field 3 is used ahead of field 2. The single arg call
    // puts all values in at once, so a percent sign inside a name is not taken for a placeholder.
    if (rs.Open(QStringLiteral("SELECT DocNo, DepartCode, WorkMan FROM ZQStkRequest WHERE COALESCE(BillStatus, 0) = 0"
                               " AND COALESCE(IsCancel, 0) = 0 ORDER BY DocDate, DocNo")))
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            lines << QStringLiteral("%1 [%2] %3 [%4] %5 [%6]")
                         .arg(ZQRes("DOCNO"), rs.GetFieldValue(1), ZQRes("USER_REQUEST"),
                              OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("Name"),
                                                rs.GetFieldValue(3)),
                              ZQRes("DEPART"),
                              OLEDBGetTableData(QStringLiteral("ZQDepartment"), QStringLiteral("Code"), QStringLiteral("Name"),
                                                rs.GetFieldValue(2)));
    // With nothing waiting for approval the clerk is told so, and no empty mail goes out.
    if (lines.isEmpty()) {
        refuseKey("NO_DOCMENT_APPROVE");
        return;
    }
    SendApproveMail(ds, lines.join(QLatin1Char('\n')), ZQ_APPROVE_PURCHASE_REQUEST, SmtpPort);
}

bool CPOFrmStkRequset::HandlesViewCommand(quint32 id) const
{
    // This list and the one in RunViewCommand have to stay the same. A command named only here
    // would be reported as handled but passed on to the base class.
    return ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_APPROVALS, CMD_RECUR}, id)
        || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CPOFrmStkRequset::RunViewCommand(quint32 id)
{
    // The form's own commands go through OnCommand, so menu, bar and keys run the same code and
    // the same checks.
    if (ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_APPROVALS, CMD_RECUR}, id))
        return OnCommand(int(id));
    return CMyEspeciallyFormView::RunViewCommand(id);
}

// Runs a command and returns true when it belongs to this form, even if the document's state let
// nothing happen. False is left for ids not known here.
bool CPOFrmStkRequset::OnCommand(int id)
{
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    switch (id) {
    case CMD_CANCEL:
        // Cancelling needs a stored document, and CanCancelRequest explains a refusal. The key of
        // the loaded record is used, not the number in the field, which may have been typed over.
        if (!no.isEmpty() && !IsNewRecord() && CanCancelRequest())
            CancelDocument(QStringLiteral("ZQStkRequest"), CurrentKey());
        return true;
    case CMD_CONFIRM:
        if (no.isEmpty() || IsNewRecord())
            return true;
        // Confirming is open only while option 8 of the application is 1; otherwise the clerk gets
        // a message and the document stays as it is.
        if (ZQApp().ZQOption[8] != 1)
            refuseKey("NOT_CONFIRM_NO");
        else
            ConfirmDocument(QStringLiteral("ZQStkRequest"), CurrentKey(), QStringLiteral("DocNo"));
        return true;
    case CMD_APPROVALS: {
        CMyDlgDocMovement dlg(this);
        // The dialog takes finished query text without parameters, so the number is quoted here. A
        // document number containing an apostrophe would otherwise break the statement.
        dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, ItemCode, UnitCode, ConfirmQty FROM ZQReqConfirmSub"
                                    " WHERE StkRequestNo = %1 ORDER BY DocDate, DocNo, ItemCode, UnitCode")
                         .arg(ZQQuote(no)));
        dlg.SetCaptionSuffix(ZQRes("STKREQNO") + QLatin1Char(' ') + no);
        dlg.SetHeaderText(ZQRes("APPROVE_REF_REQUISIT") + QLatin1Char(' ') + no);
        dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
        dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 150, 0);
        dlg.AddColumn(ZQRes("ITEMCODE"), QStringLiteral("ItemCode"), 150, 0);
        dlg.AddColumn(ZQRes("UNITCODE"), QStringLiteral("UnitCode"), 150, 0);
        dlg.AddColumn(ZQRes("QTY_REQUEST"), QStringLiteral("ConfirmQty"), 150, 1);
        dlg.DoModal();
        return true;
    }
    case CMD_FUNCTION_MENU: ShowFunctionKeyMenu(QCursor::pos()); return true;
    case CMD_RECUR: BaseRecur(CMD_RECUR); return true;
    case CMD_APPROVAL_NOTICE: SendApprovalNotice(); return true;
    default: return false;
    }
}

void CPOFrmStkRequset::keyPressEvent(QKeyEvent* e)
{
    // A key that HandleKey takes goes no further; all others keep the framework's behaviour.
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CPOFrmStkRequset::contextMenuEvent(QContextMenuEvent* e) { ShowFunctionKeyMenu(e->globalPos()); }

// Opened by right click and by the function menu command. It returns the chosen entry's index,
// where 0 is the approvals list.
int CPOFrmStkRequset::ShowFunctionKeyMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes("F12_CHECK_DOCUMENT")});
    if (chosen == 0)
        OnCommand(CMD_APPROVALS);
    return chosen;
}

// Returns true when the key is used up. Several keys are used up even when they do nothing, for
// instance F6 on a blank line, so the base class does not act on them.
bool CPOFrmStkRequset::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    const int row = m_grid->GetSelectRow();
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only Ctrl+Enter in the remark jumps to the first line; every other Enter is left to the
        // framework.
        if (!ctrl || !ZQFormFields::HasFocus(*this, IDC_REMARK))
            return false;
        ZQFormFields::FocusFirstLine(*m_grid, ColItem);
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_DOCGROUP); return true;
    case Qt::Key_PageDown: ZQFormFields::FocusFirstLine(*m_grid, ColItem); return true;
    case Qt::Key_F2:
        // The line details need Shift and a line with an item. Plain F2 does nothing but is still
        // used up.
        if (shift && !item.isEmpty())
            EditLineDetails(row);
        return true;
    case Qt::Key_F5:
        if (GetDlgItemText(IDC_DOCNO).trimmed().isEmpty())
            return true;
        // Ctrl+F5 cancels and Shift+F5 confirms; with both held, Ctrl wins. OnCommand makes the
        // further checks on the document.
        if (ctrl || shift)
            OnCommand(ctrl ? CMD_CANCEL : CMD_CONFIRM);
        return true;
    case Qt::Key_F6: {
        if (item.isEmpty())
            return true;
        CLIBDlgCheckPrice dlg(this);
        dlg.m_DocDate = GetDlgItemText(IDC_DOCDATE);
        dlg.m_ItemCode = item;
        dlg.m_UnitCode = ZQFormFields::LineCode(*m_grid, ColUnit, row);
        dlg.m_Quantity = MoneyValue(m_grid->GetData(ColQty, row), ZQApp().QtyPoint);
        dlg.m_BillTaxType = 999;
        dlg.DoModal();
        return true;
    }
    case Qt::Key_F7: return true;
    case Qt::Key_F8: {
        // Shift+F8 enters a quantity in two units side by side. Without Shift or an item there is
        // nothing to ask.
        if (!shift || item.isEmpty())
            return true;
        const int qd = ZQApp().QtyPoint;
        QString unit = ZQFormFields::LineCode(*m_grid, ColUnit, row), opposite = m_grid->GetShadowData(ShOppUnit, row).trimmed();
        double qty = MoneyValue(m_grid->GetData(ColQty, row), qd), oppQty = MoneyValue(m_grid->GetShadowData(ShOppQty, row), qd),
               price = 0;
        // The dialog changes unit, opposite unit and both quantities through the local copies.
        // When it is left without an answer, the line keeps its old values because nothing has
        // been written back.
        if (!AskParallelUnit(item, unit, opposite, qty, oppQty, price, 0))
            return true;
        m_grid->SetData(unit, ColUnit, row);
        m_grid->SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), qd), ColQty, row);
        m_grid->SetShadowData(opposite, ShOppUnit, row);
        m_grid->SetShadowData(XMoneyFormat(oppQty, QStringLiteral("-"), QString(), qd), ShOppQty, row);
        // The quantity was set by code, so the amounts are brought up to date here explicitly.
        RecalcLineAmounts();
        return true;
    }
    case Qt::Key_F12: OnCommand(CMD_APPROVALS); return true;
    default: return false;
    }
}

// --- checks, the road, loading ----------------------------------------------------------------------

int CPOFrmStkRequset::ConfirmSaveData()
{
    // Returns 1 when the document may be saved. The checks on the form come first and the one for
    // a free number last, and each refusal names one problem and stops there.
    const CZQSWinApp& app = ZQApp();
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (storedDate(IDC_DOCDATE).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    // These flags tell the state at loading time. OnCheckStored reads confirmation and bill status
    // again from the table, since another user may have changed them meanwhile.
    if (!IsNewRecord()) {
        if (LoadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
        if (LoadedBillStatus == 1)
            return refuseKey("CANNOT_SAVE_BILLSTATUS_REF");
    }
    if (m_grid->GetRecordCount() == 0)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Blank rows are not saved and text lines want no goods, so neither needs a quantity.
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // The quantity is compared after rounding to the company's decimals: with two of them,
        // 0.004 becomes 0.00 and is refused, as it would show as zero.
        if (ZQRound(MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint), app.QtyPoint) == 0.0) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return refuseKey("QTY_ZERO_LIST");
        }
    }
    // Only a new document can clash with a number in use; a stored one would find itself.
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

void CPOFrmStkRequset::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first, then this form sets the three it keeps in its own
    // controls.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.departCode = ZQFormFields::FieldCode(*this, IDC_DEPART);
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CPOFrmStkRequset::OnCheckStored(ZQDocRoad& road)
{
    // A new document has no stored row whose state could have changed.
    if (road.IsNew())
        return true;
    // An approval may have taken the requisition since it was loaded.
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(BillStatus, 0) FROM ZQStkRequest WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    // Without a stored row there is no approval to protect, so the check lets the work go on.
    if (rs.IsEOF())
        return true;
    const ZQRoadWork work = road.Work();
    // Either mark stops the work, and the message depends on what was asked: cancelling has one
    // text, while save and delete tell a confirmed document from one already taken up by an
    // approval.
    if (rs.GetFieldValueInt(1) == 1 || rs.GetFieldValueInt(2) == 1) {
        const bool confirmed = rs.GetFieldValueInt(1) == 1;
        road.Refuse(ZQRes(work == ZQRoadWork::Cancel ? "CANNOT_CANCEL"
                        : work == ZQRoadWork::Save ? (confirmed ? "NOT_SAVE_ISCONFIRM" : "CANNOT_SAVE_BILLSTATUS_REF")
                                                   : (confirmed ? "NOT_DELETE_ISCONFIRM" : "CANNOT_DELETE_BILLSTATUS_REF")));
        return false;
    }
    return true;
}

bool CPOFrmStkRequset::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // Works the lines out once more so that the header's Amount and the line amounts written by
    // OnWriteLines agree, even if the last change was not committed through the grid.
    RecalcLineAmounts();
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("DepartCode"), ZQFormFields::FieldCode(*this, IDC_DEPART));
    // Cut here as well, because onFieldNotify sees the text only when a changed field is left.
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_DOCGROUP).left(10));
    f.AddFieldForSave(QStringLiteral("WorkMan"), ZQFormFields::FieldCode(*this, IDC_REQUESTER));
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("Amount"), ZQFormFields::Number(*this, IDC_TOTAL), 4);
    // The status starts at 0 for a new requisition. An edit does not touch it, so a value set by
    // later documents is not reset.
    if (road.IsNew())
        f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
    return true;
}

bool CPOFrmStkRequset::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    // Read once for the whole document, so the lines that need a new behindindex all get the same
    // value.
    const int serverTime = GetServerTime(ds);
    const QString depart = ZQFormFields::FieldCode(*this, IDC_DEPART);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        const bool text = item == QLatin1String(".");
        const QString unit = ZQFormFields::LineCode(*m_grid, ColUnit, row);
        const double qty = MoneyValue(m_grid->GetData(ColQty, row), app.QtyPoint);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Qty"), qty);
        // The whole quantity is still open. An edit may set it again because a requisition with
        // bill status 1 is refused before it can be saved.
        l.AddNumber(QStringLiteral("RemainQty"), qty);
        l.Add(QStringLiteral("Priority"), m_grid->GetData(ColPriority, row).toInt());
        l.AddNumber(QStringLiteral("WantDay"), MoneyValue(m_grid->GetData(ColWantDay, row).remove(QLatin1Char(',')), 0));
        l.AddDate(QStringLiteral("WantDate"), storedCellDate(row));
        // Price and amount are written only when the grid has those columns; without prices the
        // cells do not exist.
        if (m_showPrices) {
            l.AddNumber(QStringLiteral("Price"), MoneyValue(m_grid->GetData(ColPrice, row), app.PricePoint));
            l.AddNumber(QStringLiteral("Amount"), MoneyValue(m_grid->GetData(ColAmount, row), app.AmountPoint));
        }
        // The line's own department comes first, and the header's fills in where the line has
        // none.
        l.Add(QStringLiteral("DepartCode"), sh(ShDepart).trimmed().isEmpty() ? depart : sh(ShDepart).trimmed());
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        // A text line saves its visible wording as the description, from which OnLoadData can
        // restore the name if ItemName is empty.
        l.Add(QStringLiteral("MyDescription"), text ? m_grid->GetData(ColName, row) : sh(ShDesc));
        l.Add(QStringLiteral("ProjectCode"), sh(ShProject));
        l.Add(QStringLiteral("AllocateCode"), sh(ShAllocate));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        const struct {
            const char* column;
            int shadow;
        } codes[] = {{"BarCode", ShBarCode},   {"CategoryCode", ShCategory}, {"GroupCode", ShGroup},
                     {"BrandCode", ShBrand},   {"TypeCode", ShTypeCode},     {"FormatCode", ShFormat},
                     {"ColorCode", ShColor},   {"SizeCode", ShSize},         {"StyleCode", ShStyle}};
        for (const auto& c : codes)
            l.Add(QString::fromLatin1(c.column), sh(c.shadow));
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        // Rates of 1 to 1 stand for a line without conversion. A text line has no item to look up
        // and keeps them, and a rate of 0 or less is replaced by 1, so later divisions by the rate
        // cannot hit zero.
        double r1 = 1, r2 = 1;
        if (!text)
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString behind = sh(ShBehind).trimmed();
        // An edited line keeps the index it was stored with, and a line added to the document gets
        // the server time. In a new document every line gets the time, even when a recalled
        // pattern brought an old index along.
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        // The grid row is the line number, so a skipped blank row leaves a gap: rows 0, 1 (blank)
        // and 2 are stored as 0 and 2. Loading needs only the order.
        l.Add(QStringLiteral("LineNumber"), row);
        if (!l.Insert(ds, QStringLiteral("ZQStkRequestSub")))
            return false;
    }
    return true;
}

void CPOFrmStkRequset::OnLoadData(CQRowset& rs)
{
    // Starts from an empty form, so nothing of the document shown before stays in fields the new
    // one does not set.
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // A pattern lends its contents to another document: number, date, recurrence name and status
    // are not taken over from it.
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
            d->SetDate(rs.GetFieldValue("DocDate"));
    }
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    GetDlgItemT<CBMergeEdit>(IDC_REQUESTER)->SetComboData(rs.GetFieldValue("WorkMan"));
    ZQFormFields::SetNumber(*this, IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("Amount"), app.AmountPoint));
    RecurName = pattern ? QString() : rs.GetFieldValue("RecurName");
    if (!pattern) {
        m_number->SetDuplicate(0);
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
        // The last value is 0 once the requisition has bill status 1 and 1 while it has not, the
        // reverse of the stored flag.
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillStatus == 1 ? 0 : 1);
    }
    CQRowset l(DataSource());
    if (!l.Open(QStringLiteral("SELECT * FROM ZQStkRequestSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        return;
    // Mutes the grid's notices during loading, so the stored lines are shown as saved and not
    // filled again from the item master.
    m_entering = true;
    for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
        const QString item = l.GetFieldValue("ItemCode");
        QString name = l.GetFieldValue("ItemName");
        // A line stored without a name takes its description if it is a text line, otherwise the
        // item's current name.
        if (name.isEmpty())
            name = item == QLatin1String(".") ? l.GetFieldValue("MyDescription") : GetItemName(item);
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(name, ColName, row);
        m_grid->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
        m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Qty")), app.QtyPoint), ColQty, row);
        m_grid->SetData(QString::number(l.GetFieldValueInt(QStringLiteral("Priority"))), ColPriority, row);
        m_grid->SetData(l.GetFieldValue("WantDay"), ColWantDay, row);
        m_grid->SetData(l.GetFieldValue("WantDate"), ColWantDate, row);
        if (m_showPrices) {
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_grid->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        }
        // The names of the hidden columns serve as field names, except for the last, which is
        // stored under the spelling behindindex.
        for (int s = 0; s < int(std::size(kStkRequsetShadows)); ++s)
            m_grid->SetShadowData(l.GetFieldValue(s == ShBehind ? "behindindex" : kStkRequsetShadows[s]), s, row);
        m_grid->AppendRow();
    }
    m_entering = false;
    m_grid->Redraw();
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_DOCDATE);
}

int CPOFrmStkRequset::ConfirmDeleteData()
{
    // Only a stored document can be deleted. The flags are then tested for cancelled, confirmed
    // and taken up, each with its own message.
    if (IsNewRecord() || GetDlgItemText(IDC_DOCNO).trimmed().isEmpty())
        return refuseKey("CANNOT_DELETE");
    if (LoadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (LoadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (LoadedBillStatus == 1)
        return refuseKey("CANNOT_DELETE_BILLSTATUS_REF");
    // The question comes last, so the clerk is asked only about a document that passed the checks
    // above. Any answer but Yes returns 0 and nothing is deleted.
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CPOFrmStkRequset::CanCancelRequest()
{
    // Judges by the state at loading, before the cancel is started. OnCheckStored repeats the test
    // for confirmation and bill status against the stored row.
    if (LoadedConfirm == 1)
        return refuseKey("CANNOT_CANCEL");
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedBillStatus == 1)
        return refuseKey("CANNOT_CANCEL");
    return true;
}
