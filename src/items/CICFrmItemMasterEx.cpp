/*
 * Builds the item card's form and drives it: main fields on top, six tabs below, and the keys and
 * field handlers that move between them. The constructor creates the pages first and connects the
 * signals afterwards, because the handlers reach into the pages. Every tab change ends in ShowTab,
 * which also places the cursor. A copy turns the item on screen into a new record without writing
 * anything; a later save reads the same pages. Clearing, loading and checking work on these
 * controls too, so one that is added must exist before they run.
 */
#include "CICFrmItemMasterEx.h"

#include "CZQSMainFrame.h"

#include "CBImageWnd.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgChangeMasterCode.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemOptions.h"
#include "ZQItemRecord.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQPartnerFormView.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICFrmItemMasterEx);

namespace {

using F = CICFrmItemMasterEx;
using CD = CICDlgItemClassDefault;
using WD = CICDlgItemWarehouseDefault;

// The main fields of the card, in the order they are written.
const ZQCtlDef kHead[] = {
    {F::IDC_NAME1, CTL_TEXT, "ItemName1", 0, 0, 3, "Name1", VAL_TEXT},
    {F::IDC_NAME2, CTL_TEXT, "ENGLISH_NAME", 1, 0, 3, "Name2", VAL_TEXT},
    {F::IDC_STATUS, CTL_FIXED, "STATUS", 2, 0, 1, "ActiveStatus", VAL_INDEX, "INSALE|ICSALE"},
    {F::IDC_KIND, CTL_FIXED, "ITEMS_TYPE", 2, 2, 1, "StockType", VAL_INDEX, "GOODS|CB_INVOICETYPE_2"},
    {F::IDC_COSTTYPE, CTL_FIXED, "COSTTYPE", 3, 0, 1, "CostType", VAL_INDEX, "AVENGECOST|FIFOCOST|STANDARDCOST"},
    {F::IDC_STDCOST, CTL_NUMBER, "STANDARDCOST", 3, 2, 1, nullptr, VAL_NONE, nullptr, DEC_COST},
    {F::IDC_ORDERPOINT, CTL_NUMBER, "ORDERPOINT", 4, 0, 1, "OrderPoint", VAL_NUMBER, nullptr, DEC_PRICE},
    {F::IDC_ACCGROUP, CTL_LINK, "ITEMACCOUNT", 4, 2, 1, "AccGroupCode", VAL_TEXT},
    {F::IDC_STOCKMAX, CTL_NUMBER, "POINTMAX", 5, 0, 1, "StockMax", VAL_NUMBER, nullptr, DEC_QTY},
    {F::IDC_STOCKMIN, CTL_NUMBER, "POINTMIN", 5, 2, 1, "StockMin", VAL_NUMBER, nullptr, DEC_QTY},
    {F::IDC_UNITTYPE, CTL_FIXED, "UNITCODE", 6, 0, 1, "UnitType", VAL_INDEX, "SINGLEUNIT|MULTIUNIT"},
    {F::IDC_TAXCASE, CTL_FIXED, "TAXCASE", 6, 2, 1, "ExceptTax", VAL_INDEX, "TAXCASE|IC_EXCEPT_TAX"},
    {F::IDC_STOCKQTY, CTL_SHOW, "BALANCE_NUMBER", 7, 0, 1},
    {F::IDC_AVGCOST, CTL_SHOW, "AVENGECOST", 7, 2, 1},
    {F::IDC_AMOUNT, CTL_SHOW, "ITEMAMOUNT", 8, 0, 1},
};

// Indexed by the TAB_ enumerators, so the order must follow the enum. A page added there needs a
// key here and an addTab call in the same place, since ShowTab uses the enumerator as the tab's
// index.
const char* const kTabKeys[F::TAB_COUNT] = {"ITEMDETAIL1", "ITEMDETAIL2", "WHANDSHELF", "MULTIUNIT", "30010", "BARCODE"};

int intOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed().toInt(); }
QString textOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed(); }
} // namespace

CICFrmItemMasterEx::CICFrmItemMasterEx() : CICItemCardView(IDD)
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    top->addWidget(new QLabel(ZQRes("ItemCode"), this));
    m_code = RegisterControlT(IDC_CODE, new CBRunningEdit(this));
    top->addWidget(m_code, 1);
    auto* change = RegisterControlT(IDC_CHANGE_CODE, new QPushButton(ZQRes("CHANGE_CODE"), this));
    auto* copy = RegisterControlT(IDC_COPY, new QPushButton(ZQRes("COPY_ITEM"), this));
    top->addWidget(change);
    top->addWidget(copy);
    m_saveChoice = NewSaveChoice(IDC_SAVECHOICE);
    top->addWidget(m_saveChoice);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle);
    m_head = new CZQMasterPage(IDD, kHead, this);
    middle->addWidget(m_head, 1);
    m_pictureView = RegisterControlT(IDC_PICTURE, new CBImageWnd(this, IDC_PICTURE));
    m_pictureView->SetPicFolder(ZQApp().GetPictureFolder());
    m_pictureView->setFixedSize(160, 160);
    middle->addWidget(m_pictureView, 0, Qt::AlignTop);
    // The picture chosen or removed by the clerk is the item's.
    connect(m_pictureView, &CBImageWnd::notify, this, [this](int) { m_picture = m_pictureView->GetFileName(); });

    m_tab = RegisterControlT(IDC_TAB, new QTabWidget(this));
    outer->addWidget(m_tab, 1);
    m_class = new CICDlgItemClassDefault(m_tab);
    m_defaultWH = new CICDlgItemWarehouseDefault(m_tab);
    m_warehouses = new CICPageItemWarehouse(m_tab);
    m_units = new CICPageItemUnits2(m_tab);
    m_prices = new CICPageItemSalePrice(m_tab);
    m_barcodes = new CICPageItemBarcode(m_tab);
    m_tab->addTab(m_class, ZQRes(kTabKeys[TAB_CLASS]));
    m_tab->addTab(m_defaultWH, ZQRes(kTabKeys[TAB_DEFAULTWH]));
    m_tab->addTab(m_warehouses, ZQRes(kTabKeys[TAB_WAREHOUSES]));
    m_tab->addTab(m_units, ZQRes(kTabKeys[TAB_UNITS]));
    m_tab->addTab(m_prices, ZQRes(kTabKeys[TAB_PRICES]));
    m_tab->addTab(m_barcodes, ZQRes(kTabKeys[TAB_BARCODES]));
    for (CICItemKeyPage* p : std::initializer_list<CICItemKeyPage*>{m_class, m_defaultWH})
        connect(p, &CICItemKeyPage::nextTab, this, [this] { StepTab(10); });

    // Connected after the addTab calls: QTabWidget emits currentChanged when its first tab is
    // added, and ShowTab would then run while the other tabs are still missing.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int i) { ShowTab(i); });
    connect(change, &QPushButton::clicked, this, [this] { ChangeCode(); });
    connect(copy, &QPushButton::clicked, this, [this] { OnCopyItem(); });
    // Index 2 is STANDARDCOST, the third entry of the list in kHead; with the other two cost types
    // the standard cost is locked. OnLoadData and OnSaveData test for the same 2, so a change in
    // the order of that list has to reach all three places.
    ZQField(*m_head, IDC_COSTTYPE)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS || code == FN_SELCHANGE)
            m_head->EnableControl(IDC_STDCOST, f->GetComboIndex() == 2);
        return false;
    });
    ZQField(*m_head, IDC_UNITTYPE)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS)
            OnUnitTypeChanged();
        return false;
    });
    for (int id : {int(IDC_STOCKMIN), int(IDC_STOCKMAX), int(IDC_ORDERPOINT)})
        ZQField(*m_head, id)->SetNotifyHandler([this](CBMergeEdit*, int code) {
            if (code == FN_KILLFOCUS)
                CheckStockPoints();
            return false;
        });
    SetAccGroupBrowse(ZQField(*m_head, IDC_ACCGROUP));
    // Enter in the account group goes on to the units of the first page.
    if (QWidget* acc = m_head->GetDlgItem(IDC_ACCGROUP)) {
        // Focus may sit in a child of the field rather than in the field itself, so the filter
        // goes on the control and on its descendants at every depth. Children created later would
        // not be covered.
        acc->installEventFilter(this);
        for (QWidget* child : acc->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
}

CICFrmItemMasterEx::~CICFrmItemMasterEx() = default;

// Trimmed and in upper case, so ' ab1 ' becomes 'AB1'. The checks, the save and the delete read
// the code through here and so agree on one spelling; the text in the field itself is not changed.
QString CICFrmItemMasterEx::Code() const { return m_code->GetData().trimmed().toUpper(); }
void CICFrmItemMasterEx::SetCode(const QString& code) { m_code->SetData(code); }
// A negative index counts as 0, so Kind and UnitType fall back to goods and single unit, the first
// entries of their lists in kHead.
int CICFrmItemMasterEx::Kind() const { return qMax(0, ZQField(*m_head, IDC_KIND)->GetComboIndex()); }
int CICFrmItemMasterEx::UnitType() const { return qMax(0, ZQField(*m_head, IDC_UNITTYPE)->GetComboIndex()); }
QString CICFrmItemMasterEx::unitOf(int id) const { return ZQField(*m_class, id)->GetComboData().trimmed(); }
void CICFrmItemMasterEx::warn(const QString& text) { ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP); }

void CICFrmItemMasterEx::SetPicture(const QString& fileName)
{
    m_picture = fileName.trimmed();
    m_pictureView->SetFileName(m_picture);
}

void CICFrmItemMasterEx::OnInitialUpdate()
{
    CICItemCardView::OnInitialUpdate();
    OnClearData();
}

void CICFrmItemMasterEx::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    m_code->setEnabled(true);
    m_code->SetDuplicate(1);
    EnableControl(IDC_CHANGE_CODE, false);
    GotoDlgCtrl(IDC_CODE);
}

// --- tabs and keys -------------------------------------------------------------------------------

void CICFrmItemMasterEx::ShowTab(int index)
{
    if (index < 0 || index >= TAB_COUNT)
        return;
    // setCurrentIndex emits currentChanged, whose handler calls ShowTab again with the same index.
    // That inner call finds the tab already current, places the cursor and ends, so the recursion
    // is one level deep; the outer call then places the cursor once more.
    if (m_tab->currentIndex() != index)
        m_tab->setCurrentIndex(index); // comes back here
    switch (index) {
    case TAB_CLASS: m_class->GotoDlgCtrl(CD::IDC_STOCKUNIT); break;
    case TAB_DEFAULTWH: m_defaultWH->GotoDlgCtrl(WD::IDC_BUYWH); break;
    default: {
        // The cast is unchecked: it holds because the tabs from TAB_WAREHOUSES on are grid pages.
        // A page of another kind needs a case of its own above.
        auto* page = static_cast<CICItemGridPage*>(m_tab->widget(index));
        page->Grid()->Select(0, 0);
        page->Grid()->setFocus();
    }
    }
}

void CICFrmItemMasterEx::StepTab(int direction)
{
    const int i = m_tab->currentIndex();
    // TAB_COUNT is 6. Back from tab 0 gives (0 + 5) % 6 = 5, forward from tab 5 gives 6 % 6 = 0.
    // Adding TAB_COUNT - 1 instead of subtracting 1 matters: -1 % 6 is -1 in C++, which ShowTab
    // would ignore.
    ShowTab(direction == 11 ? (i + TAB_COUNT - 1) % TAB_COUNT : (i + 1) % TAB_COUNT);
}

bool CICFrmItemMasterEx::DispatchKey(int key, Qt::KeyboardModifiers mods)
{
    const bool ctrl = mods & Qt::ControlModifier;
    // Qt numbers the digit keys in sequence, so Ctrl+3 gives Key_3 - Key_1 = 2, the warehouses
    // tab. Ctrl+7 to Ctrl+9 have no tab but still count as handled.
    if (ctrl && key >= Qt::Key_1 && key <= Qt::Key_9) {
        if (key <= Qt::Key_6)
            ShowTab(key - Qt::Key_1);
        return true;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_B: FindByBarcode(); return true;
        case Qt::Key_F: OnRecFind(); return true;
        case Qt::Key_G: OnCopyItem(); return true;
        case Qt::Key_P: OpenNamedDialog(QStringLiteral("CICDlgPacking"), {}, {}); return true;
        case Qt::Key_Q: FilterItems(); return true;
        case Qt::Key_F2: ShowItemHistory(); return true;
        case Qt::Key_F8: FillBillDescriptions(); return true;
        default: return CICCodeNameRecord::IsReservedCtrlKey(key, mods);
        }
    }
    switch (key) {
    // F5 and F6 stop at the first and last tab, where StepTab wraps round; the key is taken at
    // either end all the same.
    case Qt::Key_F5:
        if (m_tab->currentIndex() > 0)
            ShowTab(m_tab->currentIndex() - 1);
        return true;
    case Qt::Key_F6:
        if (m_tab->currentIndex() < TAB_COUNT - 1)
            ShowTab(m_tab->currentIndex() + 1);
        return true;
    case Qt::Key_F11: RecSave(); return true;
    default: return CICCodeNameRecord::IsReservedCtrlKey(key, mods);
    }
}

void CICFrmItemMasterEx::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    if (CICCodeNameRecord::IsReservedCtrlKey(e->key(), e->modifiers()) && DispatchKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CICFrmItemMasterEx::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ShowTab(TAB_CLASS);
            return true;
        }
    }
    return CMyEspeciallyFormView::eventFilter(watched, e);
}

// --- field handlers ------------------------------------------------------------------------------

void CICFrmItemMasterEx::enableUnitFields()
{
    const bool multi = UnitType() == 1;
    m_class->EnableControl(CD::IDC_SALEUNIT, multi);
    m_class->EnableControl(CD::IDC_BUYUNIT, multi);
}

void CICFrmItemMasterEx::OnUnitTypeChanged()
{
    const int t = UnitType();
    // A type of 2 or more locks the stock unit in the last branch, so it is opened again here on
    // the way back to 0 or 1.
    if (t < 2)
        m_class->EnableControl(CD::IDC_STOCKUNIT, true);
    // With a single unit the sale and purchase units follow the stock unit: stock unit PCS puts
    // PCS in both. An empty stock unit leaves them as they are.
    if (t == 0) {
        const QString stock = unitOf(CD::IDC_STOCKUNIT);
        if (!stock.isEmpty()) {
            ZQField(*m_class, CD::IDC_SALEUNIT)->SetComboData(stock);
            ZQField(*m_class, CD::IDC_BUYUNIT)->SetComboData(stock);
        }
        enableUnitFields();
    } else if (t == 1) {
        enableUnitFields();
        ShowTab(TAB_UNITS);
    } else {
        for (int id : {int(CD::IDC_STOCKUNIT), int(CD::IDC_SALEUNIT), int(CD::IDC_BUYUNIT)})
            m_class->EnableControl(id, false);
    }
}

void CICFrmItemMasterEx::CheckStockPoints()
{
    CICItemCardView::CheckStockPoints(*m_head, IDC_STOCKMIN, IDC_STOCKMAX, IDC_ORDERPOINT);
}

void CICFrmItemMasterEx::clearOwnFigures()
{
    // Run by OnCopyItem and by SaveDocument in keep-screen mode, when the pages still show the
    // earlier item. Quantity, average cost and amount describe that item's stock and must not
    // appear beside a new code.
    for (int id : {int(IDC_STOCKQTY), int(IDC_AVGCOST), int(IDC_AMOUNT)})
        m_head->SetDlgItemText(id, QString());
    m_class->ClearFigures();
    ZQField(*m_head, IDC_STDCOST)->ClearData();
    m_head->EnableControl(IDC_STDCOST, false);
    SetPicture(QString());
    // Barcodes are the item's own: a new item made from it starts without them.
    m_barcodes->ClearPage();
}

void CICFrmItemMasterEx::OnCopyItem()
{
    if (Code().isEmpty())
        return;
    if (ZQUi().MessageBox(this, ZQRes("WANT_DEL_PRICE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_prices->ClearPage();
    // Arms the question in ConfirmSaveData: if the copy of Bolt is saved while still named Bolt,
    // the clerk is asked first. The name is taken now, before it can be edited.
    m_nameCheck = true;
    m_lastName1 = m_head->GetDlgItemText(IDC_NAME1).trimmed();
    // From here on the card counts as a new record, so OnSaveData passes on an empty keyCode
    // instead of the source item's key.
    SetNewRecord(1);
    m_code->setEnabled(true);
    m_code->ClearData();
    m_code->SetDuplicate(1);
    GotoDlgCtrl(IDC_CODE);
    clearOwnFigures();
}

