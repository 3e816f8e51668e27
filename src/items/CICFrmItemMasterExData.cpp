// The extended item card's clearing, loading, checks, saving and deleting.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICFrmItemMasterEx.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemOptions.h"
#include "ZQItemRecord.h"
#include "ZQLineDetails.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQPartnerFormView.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QTabWidget>

namespace {
using CD = CICDlgItemClassDefault;
using WD = CICDlgItemWarehouseDefault;
using F = CICFrmItemMasterEx;

int intOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed().toInt(); }
double numOf(const CQRowset& rs, const char* col) { return rs.GetFieldValueDouble(QString::fromLatin1(col)); }
QString textOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed(); }
} // namespace

// --- clearing and loading ------------------------------------------------------------------------

void CICFrmItemMasterEx::OnClearData()
{
    // Reset before the keep-screen test, so the price question is asked again for the next item
    // even when the rest of the card is left as it is.
    m_noPriceAnswered = false;
    // In keep-screen mode the saved item stays on screen as the pattern of the next one.
    if (m_keepScreen)
        return;
    CMyEspeciallyFormView::OnClearData();
    m_nameCheck = false;
    m_lastName1.clear();
    m_head->ClearPage();
    ZQField(*m_head, IDC_UNITTYPE)->SetComboData(0);
    ZQField(*m_head, IDC_STATUS)->SetComboData(1);
    ZQField(*m_head, IDC_KIND)->SetComboData(0);
    ZQField(*m_head, IDC_COSTTYPE)->SetComboData(0);
    ZQField(*m_head, IDC_TAXCASE)->SetComboData(0);
    m_code->ClearData();
    m_code->setEnabled(true);
    ZQField(*m_head, IDC_STDCOST)->ClearData();
    m_head->EnableControl(IDC_STDCOST, false);
    for (int id : {int(IDC_STOCKQTY), int(IDC_AVGCOST), int(IDC_AMOUNT)})
        m_head->SetDlgItemText(id, QString());
    m_class->ClearPage();
    ZQField(*m_class, CD::IDC_STOCKUNIT)->ClearData();
    ZQField(*m_class, CD::IDC_SALEUNIT)->ClearData();
    ZQField(*m_class, CD::IDC_BUYUNIT)->ClearData();
    m_class->EnableControl(CD::IDC_STOCKUNIT, true);
    m_class->EnableControl(CD::IDC_SALEUNIT, false);
    m_class->EnableControl(CD::IDC_BUYUNIT, false);
    m_defaultWH->ClearPage();
    // The list type is spelled out because the four pointers have different classes, from which a
    // bare braced list could not deduce one.
    for (CICItemGridPage* p : std::initializer_list<CICItemGridPage*>{m_units, m_prices, m_warehouses, m_barcodes})
        p->ClearPage();
    SetPicture(QString());
}

void CICFrmItemMasterEx::OnLoadData(CQRowset& rs)
{
    const QString code = textOf(rs, "Code");
    if (code.isEmpty())
        return;
    // Ends keep-screen mode; otherwise the next OnClearData would return early and leave this item
    // on the card.
    m_keepScreen = false;
    m_noPriceAnswered = false;
    SetCode(code);
    m_head->LoadFields(rs);
    const CZQSWinApp& app = ZQApp();
    // Figures as stored, in base units.
    m_head->SetDlgItemText(IDC_STOCKQTY, MoneyType(numOf(rs, "StockQty"), app.QtyPoint));
    if (ZQItemOptions::Get().costFigures) {
        m_head->SetDlgItemText(IDC_AVGCOST, MoneyType(numOf(rs, "AverageCost"), app.CostPoint));
        m_head->SetDlgItemText(IDC_AMOUNT, MoneyType(numOf(rs, "Amount"), app.AmountPoint));
        ZQField(*m_head, IDC_STDCOST)->SetData(numOf(rs, "StandardCost"));
    }
    m_head->EnableControl(IDC_STDCOST, intOf(rs, "CostType") == 2);
    SetPicture(textOf(rs, "PicFileName1"));
    m_code->SetDuplicate(0);
    // Order matters here. LoadPriceList and LoadBarcodes pass on UnitType() and the stock unit as
    // read from the fields, so the head and class pages must be filled first; called earlier, they
    // would work with the unit of the item shown before.
    LoadClassDefaults(rs);
    LoadWarehouseDefaults(rs);
    LoadUnits(code);
    LoadPriceList(code);
    LoadBarcodes(code);
    // The places are shown too: a save needs them and writes them back.
    m_warehouses->LoadWarehouses(code);
    m_code->setEnabled(false);
    EnableControl(IDC_CHANGE_CODE, true);
    m_head->GotoDlgCtrl(IDC_NAME1);
}

void CICFrmItemMasterEx::LoadClassDefaults(CQRowset& rs)
{
    m_class->LoadFields(rs);
    ZQField(*m_class, CD::IDC_STOCKUNIT)->SetComboData(textOf(rs, "DefStkUnitCode"));
    ZQField(*m_class, CD::IDC_SALEUNIT)->SetComboData(textOf(rs, "DefSaleUnitCode"));
    ZQField(*m_class, CD::IDC_BUYUNIT)->SetComboData(textOf(rs, "DefBuyUnitCode"));
    const bool several = intOf(rs, "UnitType") != 0;
    m_class->EnableControl(CD::IDC_SALEUNIT, several);
    m_class->EnableControl(CD::IDC_BUYUNIT, several);
}

void CICFrmItemMasterEx::LoadWarehouseDefaults(CQRowset& rs) { m_defaultWH->LoadFields(rs); }
void CICFrmItemMasterEx::LoadUnits(const QString& code) { m_units->LoadUnits(code); }
void CICFrmItemMasterEx::LoadPriceList(const QString& code) { m_prices->LoadPrices(code, UnitType(), unitOf(CD::IDC_STOCKUNIT)); }
void CICFrmItemMasterEx::LoadBarcodes(const QString& code)
{
    m_barcodes->LoadBarcodes(code, UnitType(), unitOf(CD::IDC_STOCKUNIT));
}

// --- checks before a save ------------------------------------------------------------------------

bool CICFrmItemMasterEx::IsUnitInUnitsGrid(const QString& unit) const { return m_units->HasUnit(unit); }

// Returns 1 to let the save go on and 0 to stop it; nothing is written here. A missing name, unit
// or default warehouse is collected and reported in step 8, while the other failures stop at once,
// so an incomplete warehouse line in step 7 is reported before an empty name.
int CICFrmItemMasterEx::ConfirmSaveData()
{
    const int kind = Kind();
    const int unitType = UnitType();
    const bool isNew = IsNewRecord();
    // 1: the code, which no other item may hold.
    if (Code().isEmpty()) {
        warn(ZQRes("CANNOT_SAVE_ITEM"));
        return 0;
    }
    // A stored item holds its own code, so only a new one is tested. Yes calls RunningAgain on the
    // field, No empties it; both return 0, so the clerk has to save again.
    if (isNew && m_code->IsDuplicate(Code())) {
        if (ZQUi().MessageBox(this, ZQRes("MASTER_CODE_DUPLICATED").arg(Code()), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_code->RunningAgain();
        else
            m_code->ClearData();
        return 0;
    }
    // The first field left empty gets the cursor and is named.
    ZQMissingFields missing;
    // 2: the name.
    const QString name1 = m_head->GetDlgItemText(IDC_NAME1).trimmed();
    if (name1.isEmpty())
        missing.Miss(*m_head, IDC_NAME1);
    // 3: a price line.
    CBInputListWnd* pg = m_prices->Grid();
    bool anyPrice = false;
    for (int r = 0; r < pg->GetRecordCount() && !anyPrice; ++r)
        anyPrice = !pg->GetData(CICPageItemSalePrice::COL_UNIT, r).trimmed().isEmpty();
    // Asked once for the item on screen, as on the item card.
    if (!anyPrice && !m_noPriceAnswered) {
        if (ZQUi().MessageBox(this, ZQRes("WANT_SET_PRICE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            ShowTab(TAB_PRICES);
            return 0;
        }
        m_noPriceAnswered = true;
    }
    // 4: the same name as the item saved or copied before.
    if (m_nameCheck && isNew && name1 == m_lastName1
        && ZQUi().MessageBox(this, ZQRes("SAVE_NAME1RE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    // 5: the units.
    auto needUnit = [&](int id) {
        if (!unitOf(id).isEmpty())
            return false;
        missing.Miss(*m_class, id, [this] { ShowTab(TAB_CLASS); });
        return true;
    };
    // Short-circuiting registers at most one unit. A single-unit item needs its stock unit alone;
    // with several units a missing purchase unit ends the chain, so a missing sale unit is
    // reported at the next attempt.
    if (!needUnit(CD::IDC_STOCKUNIT) && unitType >= 1 && !needUnit(CD::IDC_BUYUNIT))
        needUnit(CD::IDC_SALEUNIT);
    // 6: the default warehouses of goods.
    if (kind != 1) {
        // One warehouse and one shelf among the four of each are enough. With a warehouse but no
        // shelf the cursor goes to the sale shelf; with no warehouse it goes to the sale
        // warehouse, whether or not a shelf is filled.
        bool wh = false, shelf = false;
        for (int id : {int(WD::IDC_SALEWH), int(WD::IDC_BUYWH), int(WD::IDC_FGWH), int(WD::IDC_RAWWH)})
            wh = wh || !ZQField(*m_defaultWH, id)->GetComboData().trimmed().isEmpty();
        for (int id : {int(WD::IDC_SALESHELF), int(WD::IDC_BUYSHELF), int(WD::IDC_FGSHELF), int(WD::IDC_RAWSHELF)})
            shelf = shelf || !ZQField(*m_defaultWH, id)->GetComboData().trimmed().isEmpty();
        if (!wh || !shelf)
            missing.Miss(*m_defaultWH, wh ? WD::IDC_SALESHELF : WD::IDC_SALEWH, [this] { ShowTab(TAB_DEFAULTWH); });
    }
    // 7: the warehouses and shelves of the item.
    CBInputListWnd* wg = m_warehouses->Grid();
    wg->Select(0, 0);
    // Kinds 1 and 7 may be saved without a warehouse line. Lines that are there must be complete
    // whatever the kind.
    if (wg->GetRecordCount() == 0) {
        if (kind != 1 && kind != 7) {
            warn(CICPageItemWarehouse::NoLineMessage());
            return 0;
        }
    } else if (const QString message = m_warehouses->IncompleteLineMessage(); !message.isEmpty()) {
        warn(message);
        return 0;
    }
    // 8.
    if (missing.Any()) {
        warn(missing.Message());
        return 0;
    }
    // 9: the units of an item of several units are units of its packing rows.
    if (unitType == 1) {
        CBInputListWnd* ug = m_units->Grid();
        // At least one packing row is needed, and each row must have both its unit and its
        // COL_RUNNING value; an empty grid starts as incomplete.
        bool complete = ug->GetRecordCount() > 0;
        for (int r = 0; r < ug->GetRecordCount() && complete; ++r)
            complete = !ug->GetData(CICPageItemUnits::COL_UNIT, r).trimmed().isEmpty()
                       && !ug->GetData(CICPageItemUnits::COL_RUNNING, r).trimmed().isEmpty();
        if (!complete) {
            warn(ZQRes("CANNOT_SAVE_MULTIUNIT"));
            ShowTab(TAB_UNITS);
            return 0;
        }
        // The three units cannot be empty here, since step 8 has returned otherwise. With packing
        // rows PCS and BOX, a sale unit of DOZ is refused.
        for (int id : {int(CD::IDC_STOCKUNIT), int(CD::IDC_SALEUNIT), int(CD::IDC_BUYUNIT)})
            if (!IsUnitInUnitsGrid(unitOf(id))) {
                // ShowTab puts the cursor on the stock unit, so GotoDlgCtrl has to come after it
                // to land on the unit that was not found.
                ShowTab(TAB_CLASS);
                m_class->GotoDlgCtrl(id);
                warn(ZQRes("CANNOT_SAVE_FINDNOT_MULTIUNIT"));
                return 0;
            }
    }
    // Barcodes are unique over all items.
    if (const int r = m_barcodes->RepeatedRow(isNew ? QString() : CurrentKey()); r >= 0) {
        warn(QStringLiteral("%1 %2").arg(ZQRes("BARCODE_REPEAT"),
                                         m_barcodes->Grid()->GetData(CICPageItemBarcode::COL_BARCODE, r).trimmed()));
        // ShowTab selects cell (0, 0) of the grid, so the repeated row is selected after it.
        ShowTab(TAB_BARCODES);
        m_barcodes->Grid()->Select(CICPageItemBarcode::COL_BARCODE, r);
        return 0;
    }
    return 1;
}

// --- saving --------------------------------------------------------------------------------------

void CICFrmItemMasterEx::SaveClassDefaults()
{
    m_class->SaveFields(*this);
    const QString stock = unitOf(CD::IDC_STOCKUNIT);
    switch (UnitType()) {
    // The stock unit goes into all three columns whatever the other two fields show.
    // OnUnitTypeChanged copies it on screen only when the unit type field is left, so a stock unit
    // changed afterwards from PCS to BOX would otherwise be saved with PCS for sale and purchase.
    case 0:
        for (const char* c : {"DefStkUnitCode", "DefSaleUnitCode", "DefBuyUnitCode"})
            AddFieldForSave(QString::fromLatin1(c), stock);
        break;
    case 1:
        AddFieldForSave(QStringLiteral("DefStkUnitCode"), stock);
        AddFieldForSave(QStringLiteral("DefSaleUnitCode"), unitOf(CD::IDC_SALEUNIT));
        AddFieldForSave(QStringLiteral("DefBuyUnitCode"), unitOf(CD::IDC_BUYUNIT));
        break;
    default: break;
    }
}

void CICFrmItemMasterEx::SaveWarehouseDefaults() { m_defaultWH->SaveFields(*this); }

bool CICFrmItemMasterEx::SaveUnits(const QString& keyCode) { return m_units->SaveUnits(Code(), keyCode, IsNewRecord(), true); }
bool CICFrmItemMasterEx::SavePriceList(const QString& keyCode) { return m_prices->SavePrices(Code(), keyCode, IsNewRecord()); }
bool CICFrmItemMasterEx::SaveBarcodes(const QString& keyCode)
{
    return m_barcodes->SaveBarcodes(Code(), keyCode, IsNewRecord());
}
bool CICFrmItemMasterEx::SaveWarehouses(const QString& keyCode)
{
    // An empty grid (a service) leaves the stored places alone.
    return m_warehouses->Grid()->GetRecordCount() == 0 || m_warehouses->SaveWarehouses(Code(), keyCode);
}

// Collects the columns of the item row first, then has WriteItemRow write them, and lets the
// detail rows follow. A false from any step fails the whole save; this method only reports the
// failure and undoes nothing itself.
bool CICFrmItemMasterEx::OnSaveData()
{
    const bool isNew = IsNewRecord();
    const QString code = Code();
    const QString keyCode = isNew ? QString() : CurrentKey();
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("Code"), code);
    m_head->SaveFields(*this);
    // kHead gives IDC_STDCOST no column, so it is saved by hand here, as OnLoadData loads it by
    // hand. It counts only with cost type 2: with 12.50 entered and the type set to FIFO, 0 is
    // stored.
    AddFieldForSave(QStringLiteral("StandardCost"),
                    qMax(0, ZQField(*m_head, IDC_COSTTYPE)->GetComboIndex()) == 2 ? ZQFieldNumber(*m_head, IDC_STDCOST) : 0.0,
                    6);
    AddFieldForSave(QStringLiteral("PicFileName1"), m_picture);
    SaveClassDefaults();
    SaveWarehouseDefaults();
    // One stamp serves the item row and the stock queue call, so both get the same time.
    const QString now = ZQStampNow();
    if (!WriteItemRow(isNew, keyCode, now))
        return false;
    if (!SaveUnits(keyCode) || !SavePriceList(keyCode) || !SaveBarcodes(keyCode) || !SaveWarehouses(keyCode))
        return false;
    if (!ZQQueueStockItem(DataSource(), code, now))
        return false;
    // Remembered once everything is written; in keep-screen mode the next new item is compared
    // with this name.
    m_lastName1 = m_head->GetDlgItemText(IDC_NAME1).trimmed();
    return true;
}

int CICFrmItemMasterEx::SaveDocument()
{
    if (!CMyEspeciallyFormView::SaveDocument())
        return 0; // the clerk's entries stay on the card
    m_noPriceAnswered = false;
    // Index 1 is the plain save; any other index keeps the screen.
    if (m_saveChoice->GetComboIndex() == 1) {
        m_keepScreen = false;
        m_lastName1.clear();
        return 1;
    }
    // Keep-screen: the saved item is the pattern of the next one, without its
    // code, prices and figures of its own.
    m_keepScreen = m_nameCheck = true;
    // The next save must add an item, not change the one just written, so the card becomes a new
    // record with an open, empty code field. OnClearData leaves the other entries in place while
    // m_keepScreen is set.
    SetNewRecord(1);
    m_code->setEnabled(true);
    m_code->ClearData();
    m_code->SetDuplicate(1);
    GotoDlgCtrl(IDC_CODE);
    clearOwnFigures();
    m_prices->ClearPage();
    return 1;
}

// --- deleting ------------------------------------------------------------------------------------

bool CICFrmItemMasterEx::IsItemInUse() { return ZQIsItemInUse(DataSource(), Code()); }

int CICFrmItemMasterEx::ConfirmDeleteData()
{
    if (IsItemInUse()) {
        warn(ZQRes("CANNOT_DELETE_USE"));
        return 0;
    }
    if (Code().isEmpty()) {
        warn(ZQRes("CANNOT_DELETE_ITEMCODE"));
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CICFrmItemMasterEx::OnDeleteData()
{
    const QString code = Code();
    // The test comes first and && skips the call, so the delete never runs with an empty code.
    return !code.isEmpty() && ZQDeleteItemRows(DataSource(), code);
}
