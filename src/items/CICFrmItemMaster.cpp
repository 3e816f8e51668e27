/*
 * Runs the item card, on which an item's general fields, units, prices, warehouses, barcodes and
 * related lists are edited as one record on an upper and a lower set of pages. Loading fills the
 * pages from the item row and then by item code. ConfirmSaveData compares the screen with what was
 * loaded and settles most questions; OnSaveData then writes the item row, a log entry and the page
 * tables. After a save the card may stay filled as the pattern of the next item, which
 * m_keepScreen and m_skipNextClear control. Keys and the context menu share one set of command
 * codes.
 */
#include "CICFrmItemMaster.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CARDlgItemPriceList.h"
#include "CBComboPopup.h"
#include "CICDlgAdjustSalePrice.h"
#include "CICDlgPackingContainer.h"
#include "CICDlgStandardCost.h"
#include "CICItemFieldPages.h"
#include "CMyDlgItemClassify.h"
#include "CICItemPages.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocQueues.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQItemOptions.h"
#include "ZQItemFiles.h"
#include "ZQItemRecord.h"
#include "ZQItemUnits.h"
#include "ZQLineDetails.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQPartnerFormView.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include "CDlgChangeMasterCode.h"
#include "CExQList.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQStockService.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICFrmItemMaster);

namespace {

// Today as the log book takes it: day/month/year, the year in the era shown.
QString logBookDate()
{
    // The day and month are padded to two digits. With the Buddhist era shown, 5 March 2024
    // becomes 05/03/2567, since 2024 + 543 is 2567.
    const QDate today = QDate::currentDate();
    return QStringLiteral("%1/%2/%3")
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.year() + (ZQApp().IsChristianYear ? 0 : 543));
}
using U = CICPageItemUnits;
using C = CICPageItemClass;
using G = CICPageItemGeneral;

} // namespace

CICFrmItemMaster::CICFrmItemMaster() : CICItemCardView(IDD)
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    m_tab = RegisterControlT(IDC_TAB, new QTabWidget(this));
    // The two tab pages are empty and the widget is cut down to the height of its bar: it only
    // switches between the upper and lower page sets, which belong to m_general and are shown by
    // ShowTabSet.
    m_tab->addTab(new QWidget(m_tab), ZQRes("MST_HEADER"));
    m_tab->addTab(new QWidget(m_tab), ZQRes("MST_OTHER"));
    m_tab->setMaximumHeight(m_tab->tabBar()->sizeHint().height() + 4);
    top->addWidget(m_tab, 1);
    m_saveChoice = NewSaveChoice(IDC_SAVECHOICE);
    top->addWidget(m_saveChoice);

    m_general = new CICPageItemGeneral(this);
    outer->addWidget(m_general, 1);
    m_other = new CICPageItemOther(m_general);
    m_class = new CICPageItemClass(m_general);
    m_status = new CICPageItemStatus(m_general);
    m_defaultWH = new CICPageItemDefaultWH(m_general);
    m_units = new CICPageItemUnits(m_general);
    m_prices = new CICPageItemSalePrice(m_general);
    m_warehouses = new CICPageItemWarehouse(m_general);
    m_barcodes = new CICPageItemBarcode(m_general);
    m_lots = new CICPageItemLot(m_general);
    m_return = new CICPageItemReturn(m_general);
    m_balance = new CICPageItemBalance(m_general);
    m_billDesc = new CICPageItemBillDesc(m_general);
    m_supplierPrices = ZQNewSupplierPricePage(m_general);
    m_supplierItems = ZQNewSupplierItemsPage(m_general);
    m_match = ZQNewMatchPage(m_general, true);
    m_notMatch = ZQNewMatchPage(m_general, false);
    m_substitutes = ZQNewSubstitutePage(m_general);
    m_priceErect = ZQNewPriceErectPage(m_general);
    m_receivePoints = ZQNewReceivePointPage(m_general);
    m_shelfByUnit = ZQNewShelfByUnitPage(m_general);
    // The order of these calls gives the pages their tab positions, counted apart for the upper
    // (true) and lower (false) set. ConfirmSaveData opens the barcodes as lower tab 0, so that
    // page has to stay the first of its set, and the digit keys also select by position.
    m_general->AddPage(true, m_other, "ITEMDETAIL1");
    m_general->AddPage(true, m_class, "ITEMDETAIL2");
    m_general->AddPage(true, m_status, "ITEMDETAIL3");
    m_general->AddPage(true, m_return, "ITEMDETAIL4");
    m_general->AddPage(true, m_defaultWH, "ORIGINALWH");
    m_general->AddPage(true, m_units, "MULTIUNIT");
    m_general->AddPage(true, m_prices, "30010");
    m_general->AddPage(true, m_receivePoints, "SET_POINTDOWN");
    m_general->AddPage(true, m_shelfByUnit, "LEAD_KEEP");
    m_general->AddPage(true, m_priceErect, "SET_PRICE_ERECT");
    m_general->AddPage(true, m_warehouses, "WHANDSHELF");
    m_general->AddPage(false, m_barcodes, "BARCODE");
    m_general->AddPage(false, m_balance, "REMAIN_CARGO_SHELF");
    m_general->AddPage(false, m_match, "MATCHAPPENDED");
    m_general->AddPage(false, m_notMatch, "NOTMATCHSALE");
    m_general->AddPage(false, m_supplierPrices, "SUPPLIER");
    m_general->AddPage(false, m_lots, "LOTFIFOCOST");
    m_general->AddPage(false, m_billDesc, "BILLINGNAME");
    m_general->AddPage(false, m_substitutes, "ITEMSUBSTITUTE");
    m_general->AddPage(false, m_supplierItems, "ADDITION");

    connect(m_tab, &QTabWidget::currentChanged, this, [this](int i) { ShowTabSet(i); });
    connect(m_general->GetDlgItemT<QPushButton>(G::IDC_CHANGE_CODE), &QPushButton::clicked, this, [this] { ChangeCode(); });
    // The unit type decides which unit fields are open.
    ZQField(*m_general, G::IDC_UNITTYPE)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        // While the choice is changing, only the unit fields open and close. OnUnitTypeChanged can
        // empty the units grid, so it waits until the field is left; stepping through the list
        // would otherwise wipe the rows on the way.
        if (code == FN_SELCHANGE) {
            enableUnitFields(UnitType());
            // The units page follows when the field is left, as a choice by
            // the mouse does not leave it: the status line says so.
            if (UnitType() == UNIT_MULTI)
                SetStatusBarText(ZQRes(QStringLiteral("UNITS_PAGE_ON_LEAVING")));
        } else if (code == FN_KILLFOCUS)
            OnUnitTypeChanged();
        return false;
    });
    // Lots are kept only for items costed first in, first out: the field says
    // so, and choosing another cost type where the company keeps lots is told.
    ZQField(*m_general, G::IDC_COSTTYPE)->setToolTip(ZQRes(QStringLiteral("LOTS_NEED_FIFO")));
    ZQField(*m_general, G::IDC_COSTTYPE)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        // Combo index 2 opens the standard cost field and the button for its details.
        // LoadDefaultCostType and OnClearData repeat this test when they set the cost type
        // themselves, so the three places must be changed together.
        if (code == FN_SELCHANGE || code == FN_KILLFOCUS) {
            m_general->EnableControl(G::IDC_STDCOST, f->GetComboIndex() == 2);
            m_other->EnableControl(CICPageItemOther::IDC_SPECIFYCOST, f->GetComboIndex() == 2);
        }
        if (code == FN_SELCHANGE && ZQApp().IsLotMode != 0 && f->GetComboIndex() != 1)
            SetStatusBarText(ZQRes(QStringLiteral("LOTS_NEED_FIFO")));
        return false;
    });
    // An exempt item is sold and bought exempt only where the company keeps
    // exempt lines apart; elsewhere its lines bear VAT as any other's.
    ZQField(*m_general, G::IDC_TAXCASE)->setToolTip(ZQRes(QStringLiteral("EXEMPT_NEEDS_EXEMPT_LINES")));
    ZQField(*m_general, G::IDC_TAXCASE)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_SELCHANGE && ZQApp().IsExceptTaxApart != 1 && f->GetComboIndex() == 1)
            SetStatusBarText(ZQRes(QStringLiteral("EXEMPT_NEEDS_EXEMPT_LINES")));
        return false;
    });
    connect(m_other->GetDlgItemT<QPushButton>(CICPageItemOther::IDC_NOTEFILE), &QPushButton::clicked, this,
            [this] { OpenNoteFile(); });
    connect(m_other->GetDlgItemT<QPushButton>(CICPageItemOther::IDC_SPECIFYCOST), &QPushButton::clicked, this,
            [this] { EditStandardCosts(); });
    connect(m_other->GetDlgItemT<QPushButton>(CICPageItemOther::IDC_SERIALS), &QPushButton::clicked, this,
            [this] { OpenItemSerials(); });
    // The id is captured by value, because the handler runs long after the loop variable has gone.
    // Returning true reports the lookup as handled.
    for (const int id : {int(CICPageItemOther::IDC_SPECFILE), int(CICPageItemOther::IDC_AVIFILE)})
        ZQField(*m_other, id)->SetNotifyHandler([this, id](CBMergeEdit*, int code) {
            if (code != FN_LOOKUP)
                return false;
            BrowseItemFile(id);
            return true;
        });
    // The button stays closed until OnLoadData finds an item whose StockType is 2.
    m_other->EnableControl(CICPageItemOther::IDC_SERIALS, false);
    SetAccGroupBrowse(ZQField(*m_other, CICPageItemOther::IDC_ACCGROUP));
    connect(m_other->GetDlgItemT<QPushButton>(CICPageItemOther::IDC_OPENMEDIA), &QPushButton::clicked, this,
            [this] { OpenMediaFile(m_other->GetDlgItemText(CICPageItemOther::IDC_AVIFILE)); });
    using O = CICPageItemOther;
    for (const int id : {int(O::IDC_STOCKMIN), int(O::IDC_STOCKMAX), int(O::IDC_ORDERPOINT)})
        ZQField(*m_other, id)->SetNotifyHandler([this](CBMergeEdit*, int code) {
            // Leaving any one of the three fields checks them together, since the minimum, maximum
            // and order point depend on each other.
            if (code == FN_KILLFOCUS)
                CheckStockPoints(*m_other, O::IDC_STOCKMIN, O::IDC_STOCKMAX, O::IDC_ORDERPOINT);
            return false;
        });
}

CICFrmItemMaster::~CICFrmItemMaster() = default;

CBRunningEdit* CICFrmItemMaster::CodeField() const { return m_general->CodeField(); }
// The code is read trimmed and in capitals however it was typed, so checks, queries and saves that
// call this see the same spelling.
QString CICFrmItemMaster::Code() const { return CodeField()->GetData().trimmed().toUpper(); }
void CICFrmItemMaster::SetCode(const QString& code) { CodeField()->SetData(code); }
// An index below 0, as when nothing is chosen, counts as 0, so callers can compare the result with
// the unit types directly.
int CICFrmItemMaster::UnitType() const { return qMax(0, ZQField(*m_general, G::IDC_UNITTYPE)->GetComboIndex()); }
int CICFrmItemMaster::Kind() const { return qMax(0, ZQField(*m_general, G::IDC_KIND)->GetComboIndex()); }
QString CICFrmItemMaster::StockUnit() const { return ZQField(*m_class, C::IDC_STOCKUNIT)->GetComboData().trimmed(); }

void CICFrmItemMaster::warn(const QString& text) { ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP); }

QString CICFrmItemMaster::unitName(const QString& unit) { return GetUnitName(DataSource(), unit); }

// Setting the tab index sends currentChanged, which calls this method again. The second call finds
// the index already equal to n, so it ends there. Values other than 0 and 1 are ignored.
void CICFrmItemMaster::ShowTabSet(int n)
{
    if (n != 0 && n != 1)
        return;
    m_general->Upper()->setVisible(n == 0);
    m_general->Lower()->setVisible(n == 1);
    if (m_tab->currentIndex() != n)
        m_tab->setCurrentIndex(n);
    m_general->SetUpperActive(n == 0);
}

// The stock unit is open except for the opposite-unit type, the sale and buy units only for the
// multi-unit type, and the four opposite fields only for the opposite-unit type. A single-unit
// item therefore leaves the stock unit as the one open field here.
void CICFrmItemMaster::enableUnitFields(int unitType)
{
    const bool opposite = unitType == UNIT_OPPOSITE;
    m_class->EnableControl(C::IDC_STOCKUNIT, !opposite);
    m_class->EnableControl(C::IDC_SALEUNIT, unitType == UNIT_MULTI);
    m_class->EnableControl(C::IDC_BUYUNIT, unitType == UNIT_MULTI);
    for (int id : {int(C::IDC_OPPUNIT), int(C::IDC_OPPUNIT2), int(C::IDC_OPPPRICE), int(C::IDC_OPPRATE)})
        m_class->EnableControl(id, opposite);
}

int CICFrmItemMaster::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("Item.Code");
    keyValue = Code();
    return 1;
}

void CICFrmItemMaster::OnInitialUpdate()
{
    CICItemCardView::OnInitialUpdate();
    OnClearData();
}

// Reverses what OnLoadData does to the code: the field is opened again and the button for changing
// a stored code is closed, as there is no stored code yet.
void CICFrmItemMaster::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    CodeField()->setEnabled(true);
    CodeField()->SetDuplicate(1);
    m_general->EnableControl(G::IDC_CHANGE_CODE, false);
    LoadDefaultCostType();
    m_general->GotoDlgCtrl(G::IDC_CODE);
}

void CICFrmItemMaster::LoadDefaultCostType()
{
    // The company's cost type for new items; without a settings row the one
    // read last stays.
    CQRowset rs(DataSource());
    // The stored value is brought into the range 0 to 2, so 5 would count as 2 and a negative one
    // as 0. The result is kept in the shared options, where OnClearData reads it for the next
    // blank card.
    if (rs.Open(QStringLiteral("SELECT DefaultCostType FROM ZQConfigurations")) && !rs.IsEOF())
        ZQItemOptions::Get().defaultCostType = qBound(0, rs.GetFieldValueInt(1), 2);
    const int costType = ZQItemOptions::Get().defaultCostType;
    ZQField(*m_general, G::IDC_COSTTYPE)->SetComboData(costType);
    m_general->EnableControl(G::IDC_STDCOST, costType == 2);
    m_other->EnableControl(CICPageItemOther::IDC_SPECIFYCOST, costType == 2);
}

// --- commands ------------------------------------------------------------------------------------

void CICFrmItemMaster::keyPressEvent(QKeyEvent* e)
{
    // A code of -1 marks a key that is no command here and goes to the base class. Ctrl+3 gives
    // code 21 with digit 3. Any key pressed with Ctrl takes one of the first two branches, so F11
    // saves only without Ctrl.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const int key = e->key();
    int code = -1, digit = 0;
    if (ctrl && key >= Qt::Key_1 && key <= Qt::Key_9) {
        code = 21;
        digit = key - Qt::Key_0;
    } else if (ctrl) {
        const struct { int key, code; } keys[] = {{Qt::Key_F8, 7}, {Qt::Key_B, 10}, {Qt::Key_G, 11}, {Qt::Key_Q, 13},
                                                  {Qt::Key_F2, 14}, {Qt::Key_F5, 15}, {Qt::Key_F6, 16}, {Qt::Key_F, 23},
                                                  {Qt::Key_P, 25}, {Qt::Key_F7, 27}};
        for (const auto& k : keys)
            if (k.key == key)
                code = k.code;
    } else if (key == Qt::Key_F11) {
        code = 22;
    }
    // F12 has no command code, so it is dealt with before the test that would hand it to the base
    // class.
    if (key == Qt::Key_F12) {
        e->accept();
        if (ctrl)
            OpenCustomerPrices();
        else
            OpenItemClassify();
        return;
    }
    if (code < 0) {
        CICItemCardView::keyPressEvent(e);
        return;
    }
    e->accept();
    OnKeyCommand(code, digit);
}

// Called from the keyboard and from the context menu, so that both run the same action. The digit
// matters only to code 21.
void CICFrmItemMaster::OnKeyCommand(int code, int digit)
{
    switch (code) {
    case 7: FillBillDescriptions(); break;
    case 10: FindByBarcode(); break;
    case 11: CopyDetail(); break;
    case 13: {
        // The record set narrows to the items of the condition; the item shown stays.
        CICDlgAdjustSalePrice dlg(this);
        if (dlg.DoModal() == IDOK)
            ShowItemsOf(dlg.m_Condition, false);
        break;
    }
    case 14: ShowItemHistory(); break;
    case 15: ShowTabSet(0); break;
    case 16: ShowTabSet(1); break;
    case 21: SelectPageByNumber(digit); break;
    // Save and find as the record bar runs them: the clerk's right, and the
    // question before an item with unsaved changes is left.
    case 22: ExecuteRecordCommand(ZQRecCmd::Save); break;
    case 23: ExecuteRecordCommand(ZQRecCmd::Find); break;
    case 25: OpenChangeUnit(); break;
    case 27: EditPackingContainer(); break;
    default: break;
    }
}

// Brings the units grid, the open fields and the dependent units into line with the chosen type.
// The grid is touched only when the card has a code, while the fields are set in either case.
void CICFrmItemMaster::OnUnitTypeChanged()
{
    const int t = UnitType();
    const QString code = Code();
    CBInputListWnd* g = m_units->Grid();
    if (!code.isEmpty()) {
        // Stays -1 when the code has no stored row, so that a new item is not taken for a stored
        // single-unit one and gets no prepared row.
        int storedType = -1;
        QString storedUnit;
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT UnitType, DefStkUnitCode FROM ZQItem WHERE Code = ?"), {code}) && !rs.IsEOF()) {
            storedType = rs.GetFieldValueInt(1);
            storedUnit = rs.GetFieldValue(2).trimmed();
        }
        // An item going from one unit to several starts with its stored unit in row 0 at a ratio
        // of 1 to 1, which is the base row that confirmUnits asks for. A row is appended only when
        // the grid had none. Any type other than multi-unit empties the grid.
        if (t == UNIT_MULTI && storedType == UNIT_SINGLE) {
            const QString one = FormatMoneyText(1.0, ZQApp().AmountPoint);
            const QStringList cells{storedUnit, QStringLiteral("1"), one, one, one, QStringLiteral("1")};
            for (int c = 0; c < cells.size(); ++c)
                g->SetData(cells[c], c, 0);
            if (g->GetRecordCount() == 0)
                g->AppendRow();
        } else if (t != UNIT_MULTI) {
            g->DeleteContents();
        }
    }
    enableUnitFields(t);
    // For several units the cursor goes straight to the units grid. For a single unit the sale and
    // buy units are set to the stock unit, because enableUnitFields has just closed those two
    // fields to the clerk.
    if (t == UNIT_MULTI) {
        ShowTabSet(0);
        m_general->SelectTab(TAB_UNITS, true);
        g->Select(0, 0);
        g->setFocus();
    } else if (t == UNIT_SINGLE && !StockUnit().isEmpty()) {
        ZQField(*m_class, C::IDC_SALEUNIT)->SetComboData(StockUnit());
        ZQField(*m_class, C::IDC_BUYUNIT)->SetComboData(StockUnit());
    }
}

void CICFrmItemMaster::SelectPageByNumber(int n)
{
    QTabWidget* active = m_general->UpperActive() ? m_general->Upper() : m_general->Lower();
    if (n < 1 || n - 1 == active->count())
        return;
    m_general->SelectTab(n - 1, true);
}

void CICFrmItemMaster::OpenChangeUnit() { OpenNamedDialog(QStringLiteral("CICDlgChangeUnit"), {}, {}); }

// The dialog works on copies of the three container values. They come back only on OK, so Cancel
// changes nothing, and OnClearData empties them for the next item.
void CICFrmItemMaster::EditPackingContainer()
{
    if (Code().isEmpty())
        return;
    CICDlgPackingContainer dlg(this);
    dlg.m_ItemCode = Code();
    dlg.m_ItemName = m_general->GetDlgItemText(G::IDC_NAME1);
    dlg.m_Size = m_containerSize;
    dlg.m_Weight = m_containerWeight;
    dlg.m_UnitText = m_containerUnit;
    if (dlg.DoModal() != IDOK)
        return;
    m_containerSize = dlg.m_Size;
    m_containerWeight = dlg.m_Weight;
    m_containerUnit = dlg.m_UnitText;
}

void CICFrmItemMaster::OpenNoteFile()
{
    using O = CICPageItemOther;
    QString path = m_other->GetDlgItemText(O::IDC_SPECFILE).trimmed();
    // Without a path, one is worked out from the item code, and an empty result is reported as a
    // missing item. The folder is made before the editor is given the path, which is also written
    // to the field. A path already entered must end in txt, in small letters or capitals.
    if (path.isEmpty()) {
        path = ZQItemNoteFilePath(Code());
        if (path.isEmpty()) {
            warn(ZQRes("PLEASE_INSERT_ITEM"));
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_other->SetDlgItemText(O::IDC_SPECFILE, path);
    } else if (QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) {
        // Only a text file goes to the editor: a stored path may name anything.
        warn(ZQRes("NOT_TEXT_FILE"));
        return;
    }
    ZQItemTextOpener()(path);
}

void CICFrmItemMaster::BrowseItemFile(int fieldId)
{
    const bool media = fieldId == CICPageItemOther::IDC_AVIFILE;
    // The picker starts from the path in the field, and the field is changed only when a file was
    // chosen, so closing the picker keeps the old path.
    const QString path = ZQUi().GetOpenFileName(this, ZQRes("OPENFILE"), m_other->GetDlgItemText(fieldId).trimmed(),
                                                media ? QStringLiteral("Media Files (*.avi)") : QStringLiteral("Text Files (*.txt)"));
    if (!path.isEmpty())
        m_other->SetDlgItemText(fieldId, path);
}

void CICFrmItemMaster::OpenItemSerials()
{
    const QString code = Code();
    if (code.isEmpty() || Kind() != 2) {
        warn(ZQRes("PLEASE_INSERT_ITEM"));
        return;
    }
    // The list is limited to this item's serial numbers. The code is escaped because it stands
    // inside quotes in the filter text.
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(QStringLiteral(" ItemCode = '%1' ").arg(ZQEscape(code)));
    CQRowset rs(&DataSource());
    if (!list.Browse2(rs, QStringLiteral("ICItemSerialNum")) || rs.IsEOF())
        return;
    // The register opens on the unit chosen.
    const QString filter = QStringLiteral("CtrlNo='%1'").arg(ZQEscape(rs.GetFieldValue(QStringLiteral("CtrlNo")).trimmed()));
    // The filter is handed over twice, each time ahead of a command: in ParamString before the
    // first, and through REPComm_SetCurFilter between the first and the second. Moving a command
    // ahead of its filter would run it without the chosen unit.
    ZQApp().ParamString = filter;
    ZQSendMainCommand(33534);
    REPComm_SetCurFilter(filter);
    ZQSendMainCommand(1353);
}

void CICFrmItemMaster::EditStandardCosts()
{
    // The dialog edits a copy of the list, and m_standardCosts is replaced only on OK.
    CICDlgStandardCost dlg(this);
    dlg.m_ItemCode = Code();
    dlg.m_ItemName = m_general->GetDlgItemText(G::IDC_NAME1);
    dlg.m_List = m_standardCosts;
    if (dlg.DoModal() == IDOK)
        m_standardCosts = dlg.m_List;
}

void CICFrmItemMaster::OnActionMenu(const QPoint& at)
{
    const char* const keys[] = {"CTRL_F8_BILL",      "CTRL_B_FIND_BARCODE", "CTRL_G_COPY_DETAIL",      "CTRL_Q_FIND_CONDITION",
                                "CTRL_F2_GOODS_LIST", "CTRL_F_FIND_GOODS",  "CTRL_PAGEDOWN_PRICELIST", "F11_SAVE"};
    QStringList entries;
    for (const char* k : keys)
        entries << ZQRes(k);
    entries << QStringLiteral("F12=") + ZQRes("SET_ITEMMASTER") << ZQRes("SHIFTF12_CHANGUNIT") << ZQRes("87000")
            << ZQRes("ITEM_CARD_COMPACT");
    // The popup is placed 200 to the left of the click and above it by 17 for each entry and one
    // more: twelve entries give 17 * 13 = 221.
    CBComboPopup popup(at - QPoint(200, 17 * (int(entries.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,250"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return;
    // The actions of the entries, as their keys do.
    const int codes[] = {7, 10, 11, 13, 14, 23, -1, 22, -2, -2, -3, -4};
    // The position in the menu picks the action at the same position in codes, so an entry added
    // to one list needs its partner in the other. Codes from 0 up go to OnKeyCommand; the negative
    // ones stand for actions without a command code, so the seventh entry, -1, opens the customer
    // prices.
    const int chosen = popup.GetSelIndex();
    if (chosen < 0 || chosen >= int(std::size(codes)))
        return;
    if (codes[chosen] >= 0)
        OnKeyCommand(codes[chosen]);
    else if (codes[chosen] == -1)
        OpenCustomerPrices();
    else if (codes[chosen] == -2)
        OpenItemClassify();
    else if (codes[chosen] == -3)
        OpenFormulas();
    else
        OpenCompactCard();
}

namespace {
// A form of the items in its own child window of the main window, under the
// right to make of the command whose rights it carries; null when refused.
CBaseFormView* openItemForm(const char* viewClass, unsigned rightsCommand)
{
    // Null is also returned when the main window, the form's template or the child window is not
    // to be had, or when the view is of another kind. Callers test the result before using it.
    CZQSWinApp& app = ZQApp();
    if (!app.IsMenuEnable(rightsCommand, QStringLiteral("IsMake"))) {
        app.SetStatusBarText(ZQRes(QStringLiteral("COMMAND_NO_RIGHT")));
        return nullptr;
    }
    const QString cls = QString::fromLatin1(viewClass);
    CZQSMainFrame* frame = app.MainFrame();
    CZQDocTemplate* t = app.FindDocTemplate(cls);
    CZQSChildFrame* child = frame && t ? frame->CreateOrActivateFrame(t, cls) : nullptr;
    return child ? qobject_cast<CBaseFormView*>(child->GetActiveView()) : nullptr;
}
} // namespace

void CICFrmItemMaster::OpenFormulas()
{
    const QString item = IsNewRecord() ? QString() : Code();
    auto* f = qobject_cast<CMyBaseDBFormView*>(openItemForm("CICFrmFormula", 33321));
    // The form may have been open already with work in it, so the item is put in only when it
    // shows a new record with an empty item field. A card that is itself on a new record passes no
    // item.
    if (!f || item.isEmpty() || !f->IsNewRecord() || !f->GetDlgItemText(1418).trimmed().isEmpty())
        return;
    // The formula's item field (1418) takes the item shown on the card; the
    // clerk has typed nothing yet.
    f->SetDlgItemText(1418, item);
    // The filled-in item is not the clerk's own change, so the form goes back to unedited.
    f->SetEdited(false);
}

void CICFrmItemMaster::OpenCompactCard()
{
    const QString item = IsNewRecord() ? QString() : Code();
    auto* f = qobject_cast<CMyBaseDBFormView*>(openItemForm("CICFrmItemMasterEx", 20207));
    // The item is loaded only into a card on a new record without changes; one that was already
    // open and in use is just brought forward.
    if (f && !item.isEmpty() && f->IsNewRecord() && !f->IsEdited())
        f->LoadRecord(item);
}

void CICFrmItemMaster::OpenCustomerPrices()
{
    if (Code().isEmpty()) {
        warn(ZQRes("DECLARE_ITEM"));
        m_general->GotoDlgCtrl(G::IDC_CODE);
        return;
    }
    // The dialog gets the address of m_customerPrices and not a copy. The same member is emptied
    // by OnClearData.
    CARDlgItemPriceList dlg(&m_customerPrices, this);
    dlg.m_mode = CARDlgItemPriceList::MODE_ITEM;
    dlg.m_masterCode = Code();
    dlg.DoModal();
}

void CICFrmItemMaster::OpenItemClassify()
{
    CMyDlgItemClassify dlg(this);
    dlg.DoModal();
}

void CICFrmItemMaster::contextMenuEvent(QContextMenuEvent* e)
{
    OnActionMenu(e->globalPos());
    e->accept();
}

// Turns the item on screen into a new record that keeps its entered details. Yes to the question
// empties the price page and No keeps the prices; the code is emptied either way, so that the
// clerk has to give the copy one of its own.
void CICFrmItemMaster::CopyDetail()
{
    if (Code().isEmpty())
        return;
    if (ZQUi().MessageBox(this, ZQRes("WANT_DEL_PRICE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_prices->ClearPage();
    m_nameCheck = true;
    SetNewRecord(1);
    CodeField()->setEnabled(true);
    CodeField()->ClearData();
    CodeField()->SetDuplicate(1);
    m_general->GotoDlgCtrl(G::IDC_CODE);
    // The copy's own figures are not the original's.
    ClearOwnFigures();
    // The later checks compare the screen with these loaded values. They belong to the original,
    // so they are dropped along with its code.
    m_loadedCode.clear();
    m_loadedUnitType = 0;
    m_loadedStockUnit.clear();
}

void CICFrmItemMaster::OnRecFind()
{
    // "?code" by code prefix, "??text" by part of the name, as on the partner cards.
    const QString filter = CZQPartnerFormView::QuickSearchFilter(CodeField()->GetData());
    if (filter.isEmpty()) {
        CMyEspeciallyFormView::OnRecFind();
        return;
    }
    // The form's own restriction stays in force: with a base filter present, the quick search is
    // joined to it by AND, and the brackets keep an OR inside that filter from widening the
    // result.
    QString where = filter;
    if (!BaseFilter().trimmed().isEmpty())
        where = QStringLiteral("(%1) AND %2").arg(BaseFilter().trimmed(), filter);
    // Two rows are enough to tell none, one and several apart, so the query stops there. None
    // gives a message, one is loaded directly, and several go to the selection list. The row set
    // closes with its block before a record is loaded.
    QStringList codes;
    {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE %1 ORDER BY Code LIMIT 2").arg(where)))
            for (; !rs.IsEOF(); rs.FetchRow())
                codes << rs.GetFieldValue(1).trimmed();
    }
    if (codes.isEmpty()) {
        // The statement is not shown: it tells the clerk nothing.
        warn(ZQRes("SEARCH_NOT_FOUND"));
        return;
    }
    if (codes.size() == 1) {
        LoadRecord(codes.first());
        return;
    }
    // Fields count from 1, so an index above 0 means that the chosen row has a Code column to load
    // by.
    CQRowset rs;
    if (OnRecFind2(rs, filter) && rs.FieldIndex(QStringLiteral("Code")) > 0)
        LoadRecord(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
}

// --- clearing and loading ------------------------------------------------------------------------

void CICFrmItemMaster::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // These two are reset ahead of the early return, so that even a kept screen no longer counts
    // as the item it was loaded from.
    m_loadedCode.clear();
    m_noPriceAnswered = false;
    // afterSave sets both flags, so the first clearing after a save leaves the fields alone.
    // m_skipNextClear is used up by it, and a second clearing empties the card in full.
    if (m_keepScreen && m_skipNextClear) {
        // The saved item stays on screen as the pattern of the next one.
        m_skipNextClear = false;
        return;
    }
    m_lastName1.clear();
    m_skipNextClear = m_nameCheck = false;
    m_containerSize.clear();
    m_containerWeight.clear();
    m_containerUnit.clear();
    CodeField()->ClearData();
    for (CZQMasterPage* p : std::initializer_list<CZQMasterPage*>{m_general, m_other, m_class, m_status, m_defaultWH, m_return})
        p->ClearPage();
    m_standardCosts.clear();
    // The pages have just been blanked, so a new item's starting values are set after that: status
    // 1 and the company's cost type, with the standard cost fields opened to match.
    ZQField(*m_general, G::IDC_STATUS)->SetComboData(1);
    ZQField(*m_general, G::IDC_COSTTYPE)->SetComboData(ZQItemOptions::Get().defaultCostType);
    m_general->EnableControl(G::IDC_COSTTYPE, true);
    m_general->EnableControl(G::IDC_STDCOST, ZQItemOptions::Get().defaultCostType == 2);
    m_other->EnableControl(CICPageItemOther::IDC_SPECIFYCOST, ZQItemOptions::Get().defaultCostType == 2);
    m_other->EnableControl(CICPageItemOther::IDC_SERIALS, false);
    // The picture paths are emptied first and ShowPictures called after them, so that the old
    // pictures leave the screen as well.
    for (QString& p : m_general->m_pictures)
        p.clear();
    m_general->ShowPictures();
    for (CICItemGridPage* p : std::initializer_list<CICItemGridPage*>{
             m_units, m_prices, m_warehouses, m_barcodes, m_lots, m_balance, m_billDesc, m_supplierPrices, m_supplierItems,
             m_match, m_notMatch, m_substitutes, m_priceErect, m_receivePoints, m_shelfByUnit})
        p->ClearPage();
    m_customerPrices.clear();
    enableUnitFields(UNIT_SINGLE);
    m_loadedUnitType = 0;
    m_loadedStockUnit.clear();
    m_unitRewrite = false;
}

// A row without a code returns before anything is changed. Otherwise the fields come from the row
// passed in, and the lists are read afterwards by code.
void CICFrmItemMaster::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    if (code.isEmpty())
        return;
    // Keeps the code under which the item is stored. RemovedUnitInUse, confirmUnits and the
    // barcode check look up the stored rows by it.
    m_loadedCode = code;
    m_noPriceAnswered = false;
    LoadGeneralFields(rs);
    LoadOtherFields(rs);
    LoadClassFields(rs);
    m_status->LoadFields(rs);
    m_defaultWH->LoadFields(rs);
    m_return->LoadFields(rs);
    LoadStandardCosts(code);
    LoadWarehouses(code);
    LoadStockLocations(code);
    LoadSideTables(code);
    LoadBarcodes(code);
    LoadPriceList(code);
    LoadPackingUnits(code);
    LoadLots(code);
    LoadCustomerPrices();
    // A stored code cannot be typed over; from here it is changed through the button that is
    // opened next.
    CodeField()->setEnabled(false);
    m_general->EnableControl(G::IDC_CHANGE_CODE, true);
    m_other->EnableControl(CICPageItemOther::IDC_SERIALS, rs.GetFieldValueInt(QStringLiteral("StockType")) == 2);
    m_general->GotoDlgCtrl(G::IDC_NAME1);
    // A loaded item ends the pattern mode left by an earlier save, so the question about a
    // repeated name no longer applies.
    m_keepScreen = false;
}

// --- checks before a save ------------------------------------------------------------------------

bool CICFrmItemMaster::IsUnitInUnitsGrid(const QString& unit) const { return m_units->HasUnit(unit); }

bool CICFrmItemMaster::IsUnitUsedInDocuments(const QString& unit)
{
    return ZQIsUnitUsedInDocuments(DataSource(), Code(), unit);
}

// Returns the first stored unit that has gone from the grid but still stands in documents, or an
// empty string. With BOX, DOZ and PCS stored and DOZ deleted from the grid, DOZ comes back if a
// document uses it. The units are read in full before the document checks start.
QString CICFrmItemMaster::RemovedUnitInUse()
{
    QStringList stored;
    {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = ? ORDER BY UnitCode"), {m_loadedCode}))
            for (; !rs.IsEOF(); rs.FetchRow())
                stored << rs.GetFieldValue(1).trimmed();
    }
    for (const QString& u : stored)
        if (!IsUnitInUnitsGrid(u) && IsUnitUsedInDocuments(u))
            return u;
    return QString();
}

// Returns false once the clerk has been told what is wrong with the units. A multi-unit item must
// keep its stored base row and have exactly one base; an item stored with several units cannot go
// back to another type.
bool CICFrmItemMaster::confirmUnits()
{
    CBInputListWnd* g = m_units->Grid();
    const int amount = ZQApp().AmountPoint;
    const int unitType = UnitType();
    auto rate = [&](int col, int r) { return MoneyValue(g->GetData(col, r), amount); };
    auto oldRate = [&](int sh, int r) { return MoneyValue(g->GetShadowData(sh, r), amount); };
    if (unitType == UNIT_MULTI) {
        // A stored base row may change neither its unit nor its rates.
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            const QString unit = g->GetData(U::COL_UNIT, r).trimmed();
            if (unit.isEmpty())
                continue;
            const double r1 = rate(U::COL_RATE1, r), r2 = rate(U::COL_RATE2, r);
            const double o1 = oldRate(U::SH_OLDRATE1, r), o2 = oldRate(U::SH_OLDRATE2, r);
            const QString oldUnit = g->GetShadowData(U::SH_OLDUNIT, r).trimmed();
            // The tests for more than 0 leave out rows without old rates and keep the division
            // from a zero. A row stored as 1/1 and now typed as 2/1 is refused, and so is one that
            // keeps 1/1 under another unit.
            if (o1 > 0 && o2 > 0 && o1 / o2 == 1.0 && (r1 != o1 || r2 != o2 || unit != oldUnit)) {
                warn(QStringLiteral("%1\n%2=%3/%4=%5/%6=%7\n%8=%9/%10=%11/%12=%13\n")
                         .arg(ZQRes("FIXCOSTUNITCANTCHANGE"), ZQRes("OLDUNITX"), unitName(oldUnit), ZQRes("RATIO1"))
                         .arg(o1, 0, 'f', 6)
                         .arg(ZQRes("RATIO2"))
                         .arg(o2, 0, 'f', 6)
                         .arg(ZQRes("NEWUNITX"), unitName(unit), ZQRes("RATIO1"))
                         .arg(r1, 0, 'f', 6)
                         .arg(ZQRes("RATIO2"))
                         .arg(r2, 0, 'f', 6));
                // The stored rates are put back into the cells, so the refused figures do not
                // stand there at the next attempt.
                g->SetData(FormatMoneyText(o1, amount), U::COL_RATE1, r);
                g->SetData(FormatMoneyText(o2, amount), U::COL_RATE2, r);
                g->SetData(FormatMoneyText(oldRate(U::SH_OLDRATE, r), amount), U::COL_RATE, r);
                return false;
            }
            if (r1 == 1 && r2 == 1)
                break;
        }
        // Counts the rows that have a unit and both rates at 1. Two such rows give FIXUNITOVER and
        // none gives SET_RATIO_ITEM; either way the units page is opened.
        int bases = 0;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!g->GetData(U::COL_UNIT, r).trimmed().isEmpty() && rate(U::COL_RATE1, r) == 1 && rate(U::COL_RATE2, r) == 1)
                ++bases;
        if (bases != 1) {
            warn(ZQRes(bases > 1 ? "FIXUNITOVER" : "SET_RATIO_ITEM"));
            ShowTabSet(0);
            m_general->SelectTab(TAB_UNITS, true);
            return false;
        }
    }
    // The stored type is read from the table by the loaded code, so the answer does not depend on
    // what the card holds at this moment.
    if (!IsNewRecord() && unitType != UNIT_MULTI) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT UnitType FROM ZQItem WHERE Code = ?"), {m_loadedCode}) && !rs.IsEOF()
            && rs.GetFieldValueInt(1) == UNIT_MULTI) {
            warn(ZQRes("SINGLEUNITNOPACKING"));
            ShowTabSet(0);
            m_general->SelectTab(TAB_UNITS, true);
            return false;
        }
    }
    return true;
}

// Reports in two ways. In the alternative layout a missing warehouse is told at once and false
// returned; otherwise the gap is noted in missing and true returned, and the caller shows it
// together with the other empty fields.
bool CICFrmItemMaster::confirmWarehouses(ZQMissingFields& missing)
{
    const bool alt = ZQItemOptions::Get().altLayout;
    using W = CICPageItemDefaultWH;
    // Buy, sale, bad goods and repair are the four main uses.
    const int main[] = {0, 1, 4, 5};
    bool wh = false, shelf = false;
    // One warehouse and one shelf among the pairs looked at are enough, and they need not be of
    // the same pair. The alternative layout passes over pairs 2 and 3, which are not in main.
    for (int i = 0; i < 6; ++i) {
        if (alt && std::find(std::begin(main), std::end(main), i) == std::end(main))
            continue;
        wh = wh || !ZQField(*m_defaultWH, W::kPairs[i][0])->GetComboData().trimmed().isEmpty();
        shelf = shelf || !ZQField(*m_defaultWH, W::kPairs[i][1])->GetComboData().trimmed().isEmpty();
    }
    // The page of the default warehouses is shown, so that the field named gets the cursor.
    const auto showPage = [this] {
        ShowTabSet(0);
        m_general->SelectTab(TAB_DEFAULTWH, true);
    };
    if (!wh && alt) {
        missing.Miss(*m_defaultWH, W::IDC_SALEWH, showPage);
        warn(missing.Message());
        return false;
    }
    if (!wh || !shelf)
        missing.Miss(*m_defaultWH, wh ? W::IDC_SALESHELF : W::IDC_SALEWH, showPage);
    return true;
}

// An empty grid is accepted only for the service and second set kinds. Lines that are present must
// be complete for every kind.
bool CICFrmItemMaster::confirmWarehouseGrid()
{
    CBInputListWnd* g = m_warehouses->Grid();
    const int kind = Kind();
    if (g->GetRecordCount() == 0) {
        if (kind == KIND_SERVICE || kind == KIND_SET2)
            return true;
        warn(CICPageItemWarehouse::NoLineMessage());
        ShowTabSet(0);
        m_general->SelectTab(TAB_WAREHOUSES, true);
        return false;
    }
    if (const QString message = m_warehouses->IncompleteLineMessage(); !message.isEmpty()) {
        warn(message);
        ShowTabSet(0);
        m_general->SelectTab(TAB_WAREHOUSES, true);
        return false;
    }
    return true;
}

// Most failures give their message and return 0 at once, while empty fields are gathered in
// missing and named together at step 11. The order matters: a step may rely on what an earlier one
// has settled.
int CICFrmItemMaster::ConfirmSaveData()
{
    // OnSaveData acts on these two answers. They are reset first, so that a Yes given in an
    // attempt that was then refused does not carry over to the next.
    m_unitRewrite = false;
    m_recalc = false;
    const int kind = Kind();
    const int unitType = UnitType();
    const bool isNew = IsNewRecord();
    // 1, 2: the code.
    if (Code().isEmpty()) {
        warn(ZQRes("CANNOT_SAVE_ITEM"));
        return 0;
    }
    // Yes draws the next code and No empties the field. The save stops in both cases, so the clerk
    // sees the code before saving again.
    if (isNew && CodeField()->IsDuplicate(Code())) {
        if (ZQUi().MessageBox(this, ZQRes("MASTER_CODE_DUPLICATED").arg(Code()), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            CodeField()->RunningAgain();
        else
            CodeField()->ClearData();
        return 0;
    }
    // The first field left empty gets the cursor and is named.
    ZQMissingFields missing;
    const QString name1 = m_general->GetDlgItemText(G::IDC_NAME1).trimmed();
    if (name1.isEmpty())
        missing.Miss(*m_general, G::IDC_NAME1);
    // 4 - 6: the packing rows.
    if (!confirmUnits())
        return 0;
    // 7: the price list. A price typed on a new line whose unit was left
    // empty is the price of the item's sale unit (its stock unit when it has
    // no other): the line takes that unit rather than being dropped. A stored
    // line whose unit was emptied is the clerk's way of removing it.
    if (ZQItemOptions::Get().priceList) {
        CBInputListWnd* prices = m_prices->Grid();
        QString unit = ZQField(*m_class, C::IDC_SALEUNIT)->GetComboData().trimmed();
        if (unit.isEmpty())
            unit = StockUnit();
        for (int r = 0; r < prices->GetRecordCount() && !unit.isEmpty(); ++r) {
            // Lines that have a unit, or that come from a stored row, are left alone. On any other
            // line one price that is not zero is enough: with sale unit BOX, a line with only
            // 25.00 in its second price becomes a BOX line, while a line without prices stays
            // without a unit.
            if (!prices->GetData(CICPageItemSalePrice::COL_UNIT, r).trimmed().isEmpty()
                || !prices->GetShadowData(0, r).trimmed().isEmpty())
                continue;
            bool typed = false;
            for (int i = 0; i < 8 && !typed; ++i)
                typed = !IsDoubleEqual(MoneyValue(prices->GetData(CICPageItemSalePrice::COL_PRICE1 + i, r), 6), 0.0);
            if (typed)
                prices->SetData(unit, CICPageItemSalePrice::COL_UNIT, r);
        }
        bool anyPrice = false;
        for (int r = 0; r < m_prices->Grid()->GetRecordCount() && !anyPrice; ++r)
            anyPrice = !m_prices->Grid()->GetData(CICPageItemSalePrice::COL_UNIT, r).trimmed().isEmpty();
        // Asked once for the item on screen: a No holds through the saves
        // that a later check refuses, so that the clerk mending a missing
        // detail is not asked the same question at each attempt.
        if (!anyPrice && !m_noPriceAnswered) {
            // Yes stops the save and puts the cursor on the first price; No lets this save go on
            // without prices.
            if (ZQUi().MessageBox(this, ZQRes("WANT_SET_PRICE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                ShowTabSet(0);
                m_general->SelectTab(TAB_PRICES, true);
                m_prices->Grid()->Select(0, 0);
                m_prices->Grid()->setFocus();
                return 0;
            }
            m_noPriceAnswered = true;
        }
    }
    // 8: the same name as the item saved before.
    if (m_keepScreen && m_nameCheck && isNew && !name1.isEmpty() && name1 == m_lastName1
        && ZQUi().MessageBox(this, ZQRes("SAVE_NAME1RE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    // 9: the units of the item.
    if (kind == KIND_SERVICE || kind == KIND_SET2) {
        // These kinds need a stock unit and nothing more here, and they skip the default warehouse
        // check below.
        if (StockUnit().isEmpty()) {
            warn(ZQRes("NOT_SET_UNITCODE"));
            return 0;
        }
    } else if (unitType == UNIT_OPPOSITE) {
        if (ZQField(*m_class, C::IDC_OPPUNIT)->GetComboData().trimmed().isEmpty())
            missing.Miss(*m_class, C::IDC_OPPUNIT);
    } else {
        const int ids[] = {C::IDC_STOCKUNIT, C::IDC_BUYUNIT, C::IDC_SALEUNIT};
        // The stock unit stands first in ids, so a single-unit item is checked for that alone and
        // a multi-unit item for all three. The loop ends at the first gap, so one unit field is
        // named at a time.
        for (int i = 0; i < (unitType == UNIT_MULTI ? 3 : 1); ++i)
            if (ZQField(*m_class, ids[i])->GetComboData().trimmed().isEmpty()) {
                missing.Miss(*m_class, ids[i], [this] {
                    ShowTabSet(0);
                    m_general->SelectTab(TAB_CLASS, true);
                });
                break;
            }
    }
    // 10: the default warehouses.
    if (kind != KIND_SERVICE && kind != KIND_SET2 && !confirmWarehouses(missing))
        return 0;
    // 11.
    if (missing.Any()) {
        warn(missing.Message());
        return 0;
    }
    // 12: the units of a multi-unit item are units of its packing rows.
    if (unitType == UNIT_MULTI) {
        if (m_units->Grid()->GetRecordCount() == 0) {
            warn(ZQRes("CANNOT_SAVE_MULTIUNIT"));
            ShowTabSet(0);
            m_general->SelectTab(TAB_UNITS, true);
            m_units->Grid()->Select(0, 0);
            return 0;
        }
        // Each of the three units must be found in the packing rows, since without a row there is
        // no rate to convert it by. The class page is opened with the cursor on the unit that
        // fails.
        for (int id : {int(C::IDC_STOCKUNIT), int(C::IDC_SALEUNIT), int(C::IDC_BUYUNIT)})
            if (!IsUnitInUnitsGrid(ZQField(*m_class, id)->GetComboData().trimmed())) {
                ShowTabSet(0);
                m_general->SelectTab(TAB_CLASS, true);
                m_class->GotoDlgCtrl(id);
                warn(ZQRes("CANNOT_SAVE_FINDNOT_MULTIUNIT"));
                return 0;
            }
    }
    // 13: documents written in a unit of a stored item.
    if (!isNew) {
        // Three changes are told apart. A new single unit may replace the old one in the documents
        // if the clerk agrees, and No still saves the item. Going from one unit to several is
        // refused while a used old unit is missing from the grid. With several units before and
        // after, none that was removed may still be in use.
        if (unitType == UNIT_SINGLE && m_loadedUnitType == UNIT_SINGLE && !m_loadedStockUnit.isEmpty()
            && StockUnit() != m_loadedStockUnit && IsUnitUsedInDocuments(m_loadedStockUnit)) {
            m_unitRewrite = ZQUi().MessageBox(this,
                                              QStringLiteral("%1 %2 %3 ").arg(ZQRes("OLDUNITX"), unitName(m_loadedStockUnit),
                                                                              ZQRes("CHANG_UNIT_DAILY")),
                                              ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
                            == IDYES;
        } else if (unitType == UNIT_MULTI && m_loadedUnitType == UNIT_SINGLE && !IsUnitInUnitsGrid(m_loadedStockUnit)
                   && IsUnitUsedInDocuments(m_loadedStockUnit)) {
            warn(QStringLiteral("%1 %2 %3 ").arg(ZQRes("OLDUNITX"), unitName(m_loadedStockUnit), ZQRes("SET_UNITPACKING")));
            return 0;
        } else if (unitType == UNIT_MULTI && m_loadedUnitType == UNIT_MULTI) {
            const QString removed = RemovedUnitInUse();
            if (!removed.isEmpty()) {
                warn(QStringLiteral("%1 %2 %3 ").arg(ZQRes("OLDUNITX"), unitName(removed), ZQRes("CANNOT_SAVE_BILLSTATUS_REF")));
                return 0;
            }
        }
    }
    // 14: the warehouses and shelves of the item.
    if (!confirmWarehouseGrid())
        return 0;
    // Barcodes are unique over all items: a grid line that repeats another, or
    // a barcode that another item holds, is refused before anything is written.
    if (const int r = m_barcodes->RepeatedRow(isNew ? QString() : m_loadedCode); r >= 0) {
        // The repeat check is given the loaded code for a stored item and an empty one for a new
        // item, which has no stored barcodes of its own. A result of 0 or more is the row at
        // fault, and the cursor is put on it.
        warn(QStringLiteral("%1 %2").arg(ZQRes("BARCODE_REPEAT"),
                                         m_barcodes->Grid()->GetData(CICPageItemBarcode::COL_BARCODE, r).trimmed()));
        ShowTabSet(1);
        m_general->SelectTab(0, false);
        m_barcodes->Grid()->Select(CICPageItemBarcode::COL_BARCODE, r);
        return 0;
    }
    // SaveDocument shows the waiting notices once the save has succeeded, so none of them
    // interrupts it.
    gatherStandardNotices();
    // The stock recalculation of an edited item is asked before the save, so
    // that no question waits inside the save's unit of work.
    m_recalc = isNew
               || ZQUi().MessageBox(this, ZQRes("RECALC_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    return 1;
}

// --- saving --------------------------------------------------------------------------------------

bool CICFrmItemMaster::writeItemRow(bool isNew, QString& keyCode)
{
    // A new item goes straight to the write. For a stored one keyCode is a reference, so a switch
    // to the code on screen also reaches the page saves that OnSaveData runs with the same
    // variable.
    if (!isNew) {
        // A code changed since the load is saved under its new code.
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQItem WHERE Code = ?"), {keyCode}) || rs.IsEOF())
            keyCode = Code();
    }
    return WriteItemRow(isNew, keyCode, ZQStampNow());
}

// Collects the fields of the pages, writes the item row, then the log entry and the page tables,
// and last the data that depends on them. The first step that fails returns false and the rest are
// not run.
bool CICFrmItemMaster::OnSaveData()
{
    const bool isNew = IsNewRecord();
    const QString code = Code();
    // A stored item is found by the key of the current record, or by the code it was loaded under
    // when that key is empty.
    QString keyCode = isNew ? QString() : (CurrentKey().isEmpty() ? m_loadedCode : CurrentKey());
    // Empties the collected values before the pages add theirs, so that nothing from an earlier
    // attempt is written with this item.
    ClearFieldDataTemp();
    SaveGeneralFields();
    SaveOtherFields();
    SaveClassFields();
    m_status->SaveFields(*this);
    m_defaultWH->SaveFields(*this);
    m_return->SaveFields(*this);
    if (!writeItemRow(isNew, keyCode))
        return false;
    const QString logDate = logBookDate();
    // The log entry is part of the save: any result other than 1 makes the whole save fail.
    if (AddUserLogBook(DataSource(), ZQApp().GetMenuRes(QStringLiteral("80001")), 0, isNew ? LOGBOOK_NEW : LOGBOOK_EDIT,
                       kCommand, logDate, code, 1)
        != 1)
        return false;
    // The calls are joined by ||, so the first table that cannot be written stops the ones after
    // it.
    if (!SaveStandardCosts(keyCode) || !SavePriceList(keyCode) || !SaveWarehouses(keyCode) || !SavePackingUnits(keyCode)
        || !SaveBarcodes(keyCode) || !SaveSideTables(keyCode) || !SaveStockLocations(keyCode) || !SaveCustomerPrices())
        return false;
    CQDataSource& ds = DataSource();
    // Comes after SavePackingUnits, so that the rates refreshed in the document lines are those
    // just saved. The item is queued only once the refresh has worked.
    if (m_recalc) {
        if (!ZQRefreshLinePackingRates(ds, code))
            return false;
        if (!ZQQueueStockItem(ds, code, ZQStampNow()))
            return false;
    }
    // The barcode summary of the item row follows its barcodes, removed ones too.
    QStringList barcodes;
    {
        // The barcodes are read back from the table and not taken from the grid, so the summary
        // holds what SaveBarcodes left there. They are joined by commas, as in 111,222, and cut to
        // 255 characters.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT BarCode FROM ZQBarCodeMaster WHERE ItemCode = ? ORDER BY RowOrder"), {code}))
            for (; !rs.IsEOF(); rs.FetchRow())
                barcodes << rs.GetFieldValue(1).trimmed();
    }
    if (ds.Execute(QStringLiteral("UPDATE ZQItem SET ItemBarCode = ? WHERE Code = ?"),
                   {barcodes.join(QLatin1Char(',')).left(255), code})
        < 0)
        return false;
    // Runs only after a Yes at step 13, which can be given only when the stock unit of a stored
    // single-unit item has changed. The lines of the documents then go from the loaded unit to the
    // one on screen.
    if (!isNew && m_unitRewrite && !ZQReplaceUnitInDocuments(ds, code, m_loadedStockUnit, StockUnit()))
        return false;
    // Kept for the next save, where ConfirmSaveData asks before storing a new item under the same
    // name.
    m_lastName1 = m_general->GetDlgItemText(G::IDC_NAME1).trimmed();
    return true;
}

// Whether the record was new is read before the base class saves it, since the save can change
// that state.
int CICFrmItemMaster::SaveDocument()
{
    const bool wasNew = IsNewRecord();
    if (!CMyEspeciallyFormView::SaveDocument())
        return 0;
    // std::exchange empties the list as it hands it over, so a notice is shown once and does not
    // come back after the next save.
    for (const QString& notice : std::exchange(m_standardNotices, {}))
        ZQUi().MessageBox(this, notice, ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    afterSave(wasNew);
    return 1;
}

// A copied or kept item starts without the barcodes, lots, balances, costs
// and pictures of the item it came from.
void CICFrmItemMaster::ClearOwnFigures()
{
    // Called by CopyDetail and afterSave, so both kinds of pattern lose the same things. Prices,
    // units and warehouses are not touched here and stay for the new item.
    m_barcodes->ClearPage();
    m_billDesc->Grid()->DeleteContents();
    m_lots->ClearPage();
    m_balance->ClearPage();
    using O = CICPageItemOther;
    for (int id : {int(O::IDC_STOCKQTY), int(O::IDC_AVGCOST), int(O::IDC_AMOUNT)})
        m_other->SetDlgItemText(id, QString());
    using S = CICPageItemStatus;
    for (int id : {int(S::IDC_LASTUPDATE), int(S::IDC_REMAINOUT), int(S::IDC_REMAININ), int(S::IDC_RESERVE)})
        m_status->SetDlgItemText(id, QString());
    ZQField(*m_general, CICPageItemGeneral::IDC_STDCOST)->ClearData();
    m_general->EnableControl(CICPageItemGeneral::IDC_STDCOST, false);
    m_general->SetDlgItemText(CICPageItemGeneral::IDC_LASTBUY, QString());
    // The paths are emptied before ShowPictures, which would otherwise go on showing the pictures
    // of the other item.
    for (QString& p : m_general->m_pictures)
        p.clear();
    m_general->ShowPictures();
}

// Choice 1 ends the pattern mode and forgets the last name. Any other choice keeps the screen for
// the next item.
void CICFrmItemMaster::afterSave(bool)
{
    m_noPriceAnswered = false;
    if (m_saveChoice->GetComboIndex() == 1) {
        m_keepScreen = false;
        m_lastName1.clear();
        return;
    }
    // Keep-screen: the saved item is the pattern of the next one, without its
    // code, barcodes and figures of its own.
    m_keepScreen = m_nameCheck = true;
    // Only the code and the item's own figures are removed. m_skipNextClear then protects the
    // remaining fields from the clearing that follows, and m_nameCheck makes the next save ask if
    // the name was left unchanged.
    CodeField()->ClearData();
    ClearOwnFigures();
    m_skipNextClear = true;
}

// --- deleting ------------------------------------------------------------------------------------

int CICFrmItemMaster::ConfirmDeleteData()
{
    // The use of the item is tested before the question, so the clerk is not asked about an item
    // that cannot go. Only Yes returns 1.
    const QString code = Code();
    if (code.isEmpty()) {
        warn(ZQRes("CANNOT_DELETE"));
        return 0;
    }
    if (ZQIsItemInUse(DataSource(), code)) {
        warn(ZQRes("CANNOT_DELETE_USE"));
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// The rows of the item are deleted first and the log entry written after them, so a failed
// deletion leaves no entry. As with a save, a log result other than 1 counts as failure.
bool CICFrmItemMaster::OnDeleteData()
{
    const QString code = Code();
    if (code.isEmpty())
        return false;
    CQDataSource& ds = DataSource();
    if (!ZQDeleteItemRows(ds, code))
        return false;
    const QString logDate = logBookDate();
    return AddUserLogBook(ds, ZQRes("SUBTRACT_ITEM"), 0, LOGBOOK_DELETE, kCommand, logDate, code, 1) == 1;
}
