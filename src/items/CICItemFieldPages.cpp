/*
 * Builds the field pages of the item cards from static tables of control definitions, one table
 * per page, and adds what a table cannot express: lookups that join several codes, shelf lists
 * narrowed by warehouse, lists reloaded on focus, and the F9 fill. The pages share a base that
 * hands the card's own keys up the parent chain and turns Enter in a page's last field into
 * nextTab. The general page holds the two tab controls, listens to nextTab of the pages added to
 * it and steps the active control. Its constructor also places the code field and the pictures,
 * which are not in its table.
 */
#include "CICItemFieldPages.h"

#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBaseFormView.h"
#include "CExQList.h"
#include "CICItemHelper.h"
#include "CZQSWinApp.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
using O = CICPageItemOther;
// An entry holds the control id, its kind, the text key of its caption and three numbers for its
// place: row, column and span. After these come the record field, the kind of value, the list's
// table and the decimals. Entries that stop after the place, such as the stock quantity and the
// four buttons, name no record field here.
const ZQCtlDef kOther[] = {
    {O::IDC_ACCGROUP, CTL_LINK, "ITEMACCOUNT", 0, 0, 1, "AccGroupCode", VAL_TEXT},
    {O::IDC_FORMULA1, CTL_TABLE, "FORMULA1", 1, 0, 1, "Formula1", VAL_CODE, "ZQFormula"},
    {O::IDC_FORMULA2, CTL_TABLE, "FORMULA2", 2, 0, 1, "Formula2", VAL_CODE, "ZQFormula"},
    {O::IDC_FORMULA3, CTL_TABLE, "FORMULA3", 3, 0, 1, "Formula3", VAL_CODE, "ZQFormula"},
    {O::IDC_SPECFILE, CTL_LINK, "FILE", 4, 0, 1, "SpecFileName", VAL_TEXT},
    {O::IDC_AVIFILE, CTL_LINK, "AVIFILE", 5, 0, 1, "AviFileName", VAL_TEXT},
    {O::IDC_REMARK, CTL_MULTI, "Remark", 6, 0, 3, "MyDescription", VAL_TEXT},
    {O::IDC_STOCKQTY, CTL_SHOW, "BALANCE_NUMBER", 0, 2, 1},
    {O::IDC_AVGCOST, CTL_SHOW, "AVENGECOST", 1, 2, 1},
    {O::IDC_AMOUNT, CTL_SHOW, "ITEMAMOUNT", 2, 2, 1},
    {O::IDC_STOCKMIN, CTL_NUMBER, "POINTMIN", 3, 2, 1, "StockMin", VAL_NUMBER, nullptr, DEC_QTY},
    {O::IDC_STOCKMAX, CTL_NUMBER, "POINTMAX", 4, 2, 1, "StockMax", VAL_NUMBER, nullptr, DEC_QTY},
    {O::IDC_ORDERPOINT, CTL_NUMBER, "ORDERPOINT", 5, 2, 1, "OrderPoint", VAL_NUMBER, nullptr, DEC_PRICE},
    {O::IDC_NOTEFILE, CTL_BUTTON, "NOTE_FILE", 7, 0, 1},
    {O::IDC_SERIALS, CTL_BUTTON, "SERIAL_ITEM", 7, 1, 1},
    {O::IDC_SPECIFYCOST, CTL_BUTTON, "SPECIFY_COST", 7, 2, 1},
    {O::IDC_OPENMEDIA, CTL_BUTTON, "OPEN_MEDIA_FILE", 7, 3, 1},
};

using C = CICPageItemClass;
// The first four units name no record field and carry VAL_NONE, while the second opposite unit is
// tied to OppositeUnit2. Do not take this table as the full list of the fields the page shows.
const ZQCtlDef kClass[] = {
    {C::IDC_STOCKUNIT, CTL_TABLE, "STANDAR_UNIT", 0, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {C::IDC_SALEUNIT, CTL_TABLE, "SALEUNIT_CODE", 1, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {C::IDC_BUYUNIT, CTL_TABLE, "BUYUNIT_CODE", 2, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {C::IDC_OPPUNIT, CTL_TABLE, "OPPOSITEUNIT1", 3, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {C::IDC_OPPUNIT2, CTL_TABLE, "OPPOSITEUNIT2", 4, 0, 1, "OppositeUnit2", VAL_CODE, "ZQItemUnit"},
    {C::IDC_OPPPRICE, CTL_NUMBER, "SALEPRICEUNIT1", 5, 0, 1, "Opposite1Price", VAL_NUMBER, nullptr, DEC_PRICE},
    {C::IDC_OPPRATE, CTL_NUMBER, "RATIO_U1PERU2", 6, 0, 1, "OppositeRate", VAL_NUMBER, nullptr, 5},
    {C::IDC_GROUP, CTL_TABLE, "GROUPCODE_ITEM", 0, 2, 1, "GroupCode", VAL_CODE, "ZQItemGroup"},
    {C::IDC_TYPE, CTL_TABLE, "ITEMTYPE_CODE", 1, 2, 1, "TypeCode", VAL_CODE, "ZQItemType"},
    {C::IDC_COLOR, CTL_LINK, "ITEMCOLOR_CODE", 2, 2, 1, "ColorCode", VAL_TEXT},
    {C::IDC_CATEGORY, CTL_TABLE, "CATEGORY_CODE", 3, 2, 1, "CategoryCode", VAL_CODE, "ZQItemCategory"},
    {C::IDC_BRAND, CTL_TABLE, "ITEMBRANCODE", 4, 2, 1, "BrandCode", VAL_CODE, "ZQItemBrand"},
    {C::IDC_FORMAT, CTL_TABLE, "FORMAT_CODE", 5, 2, 1, "FormatCode", VAL_CODE, "ZQItemFormat"},
    {C::IDC_GRADE, CTL_TEXT, "ITEMGRADE_CODE", 6, 2, 1, "MyGrade", VAL_TEXT},
};

using S = CICPageItemStatus;
// The CTL_LINK entries here (vendor, user group, customer group, class, size) get their lookup
// from the page's constructor. A new CTL_LINK entry needs a handler there as well if it is to open
// one of these lists.
const ZQCtlDef kStatus[] = {
    {S::IDC_LASTUPDATE, CTL_SHOW, "LAST_LIST_DATE", 0, 0, 1, "LastUpdate", VAL_TEXT},
    {S::IDC_RESERVE, CTL_SHOW, "RESERVEQTY", 1, 0, 1, "ReserveQty", VAL_READ, nullptr, DEC_QTY},
    {S::IDC_REMAININ, CTL_SHOW, "REMAININQTY", 2, 0, 1, "RemainInQty", VAL_READ, nullptr, DEC_QTY},
    {S::IDC_REMAINOUT, CTL_SHOW, "REMAINOUT_QTY", 3, 0, 1, "RemainOutQty", VAL_READ, nullptr, DEC_QTY},
    {S::IDC_DELIVERY, CTL_NUMBER, "DELLI_CHARGE", 4, 0, 1, "DeliveryCharge", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {S::IDC_BASEPRICE, CTL_NUMBER, "BASEPRICE", 5, 0, 1, "BasePrice", VAL_NUMBER, nullptr, DEC_PRICE},
    {S::IDC_DEPOSIT, CTL_TEXT, "DEP_CONDIT", 6, 0, 1, "DepositCondit", VAL_TEXT},
    {S::IDC_VENDER, CTL_LINK, "VENDER", 0, 2, 1, "VenderCode", VAL_TEXT},
    {S::IDC_USERGROUP, CTL_LINK, "GROUP_ACC", 1, 2, 1, "UserGroup", VAL_TEXT},
    {S::IDC_CUSTGROUP, CTL_LINK, "AR_GROUP", 2, 2, 1, "CustGroup", VAL_TEXT},
    {S::IDC_INSTALL, CTL_NUMBER, "INSTALL_CHARGE", 3, 2, 1, "InstallCharge", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {S::IDC_WEIGHT, CTL_NUMBER, "ITEMWEIGHT_STANDARD", 4, 2, 1, "Weight", VAL_NUMBER, nullptr, 2},
    {S::IDC_CLASS, CTL_LINK, "MYCLASS_CODE", 5, 2, 1, "MyClass", VAL_TEXT},
    {S::IDC_SIZE, CTL_LINK, "ITEMSIZE_CODE", 6, 2, 1, "MySize", VAL_TEXT},
};

using W = CICPageItemDefaultWH;
// A warehouse and the shelf of the same use share a row: the warehouse in column 0, the shelf in
// column 2. A use added here must also go into kPairs and into the two id lists of Fill, or its
// shelf list is not narrowed and F9 passes it by.
const ZQCtlDef kDefaultWH[] = {
    {W::IDC_BUYWH, CTL_TABLE, "BUYWAREHOUSE_ID", 0, 0, 1, "DefBuyWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_BUYSHELF, CTL_TABLE, "BUYSHELF_ID", 0, 2, 1, "DefBuyShelf", VAL_CODE, "ZQShelf"},
    {W::IDC_SALEWH, CTL_TABLE, "SALEWAREHOUSE_ID", 1, 0, 1, "DefSaleWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_SALESHELF, CTL_TABLE, "SALESHELF_ID", 1, 2, 1, "DefSaleShelf", VAL_CODE, "ZQShelf"},
    {W::IDC_FGWH, CTL_TABLE, "FGWAREHOUSE_ID", 2, 0, 1, "DefFGWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_FGSHELF, CTL_TABLE, "FGSHELF_ID", 2, 2, 1, "DefFGShelf", VAL_CODE, "ZQShelf"},
    {W::IDC_RAWWH, CTL_TABLE, "RAWWAREHOUSE_ID", 3, 0, 1, "DefRawWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_RAWSHELF, CTL_TABLE, "RAWSHELF_ID", 3, 2, 1, "DefRawShelf", VAL_CODE, "ZQShelf"},
    {W::IDC_BADWH, CTL_TABLE, "BADWAREHOUSE_ID", 4, 0, 1, "DefBadWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_BADSHELF, CTL_TABLE, "BADSHELF_ID", 4, 2, 1, "DefBadShelf", VAL_CODE, "ZQShelf"},
    {W::IDC_REPAIRWH, CTL_TABLE, "REPAIRWAREHOUSE_ID", 5, 0, 1, "DefRepairWHCode", VAL_CODE, "ZQWarehouse"},
    {W::IDC_REPAIRSHELF, CTL_TABLE, "REPAIRSHELF_ID", 5, 2, 1, "DefRepairShelf", VAL_CODE, "ZQShelf"},
};

using R = CICPageItemReturn;
// The choices of a CTL_FIXED entry are text keys in one string, parted by "|". With VAL_INDEX the
// record field goes by the place of the choice, so append new choices at the end: one put in the
// middle would shift the meaning of those after it.
const ZQCtlDef kReturn[] = {
    {R::IDC_RETSTATUS, CTL_FIXED, "ITEMRETSTATUS", 0, 0, 1, "ReturnStatus", VAL_INDEX, "RECEIVE|NOTRECEIVE|CONDITIONRECV"},
    {R::IDC_RETCHARGE, CTL_TEXT, "ITEMRETREDUCE", 1, 0, 1, "ReturnCharge", VAL_TEXT},
    {R::IDC_RETREMARK, CTL_MULTI, "RETURNREMARK", 2, 0, 3, "ReturnRemark", VAL_TEXT},
    {R::IDC_RENOVATE, CTL_FIXED, "RenovateStatus", 3, 0, 1, "RenovateStatus", VAL_INDEX, "RenovateFree|RENOVATEPAY|RENOVATNOT"},
    {R::IDC_WTAXRATE, CTL_NUMBER, "WTAXRATE", 4, 0, 1, "WTaxRate", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {R::IDC_ITEMSTATUS, CTL_TABLE, "ITEMSATUS", 0, 2, 1, "ItemStatus", VAL_CODE, "ZQItemStatus"},
    {R::IDC_SHORTNAME, CTL_TEXT, "SHORTNAME", 1, 2, 1, "ShortName", VAL_TEXT},
    {R::IDC_OVERSTOCK, CTL_FIXED, "SALEOVERSTK", 4, 2, 1, "StockProcess", VAL_INDEX, "SPECLTD|NOT_OVERSTK"},
    {R::IDC_QTYWORD, CTL_SHOW, nullptr, 5, 0, 1, "StockQtyWord", VAL_READ, nullptr, DEC_QTY},
    {R::IDC_CASHCARD, CTL_CHECK, "!DISCOUNT_CASHCARD", 5, 2, 1, "DiscCashCard", VAL_CHECK},
};

using CD = CICDlgItemClassDefault;
// The colour is a plain text field here, unlike the CTL_LINK field with a pick list on the other
// classification page. Fields found on both pages have the same control ids.
const ZQCtlDef kClassDefault[] = {
    {CD::IDC_STOCKUNIT, CTL_TABLE, "STANDAR_UNIT", 0, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {CD::IDC_SALEUNIT, CTL_TABLE, "SALEUNIT_CODE", 1, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {CD::IDC_BUYUNIT, CTL_TABLE, "BUYUNIT_CODE", 2, 0, 1, nullptr, VAL_NONE, "ZQItemUnit"},
    {CD::IDC_RESERVE, CTL_SHOW, "RESERVEQTY", 3, 0, 1, "ReserveQty", VAL_READ, nullptr, DEC_QTY},
    {CD::IDC_REMAININ, CTL_SHOW, "REMAININQTY", 4, 0, 1, "RemainInQty", VAL_READ, nullptr, DEC_QTY},
    {CD::IDC_REMAINOUT, CTL_SHOW, "REMAINOUT_QTY", 5, 0, 1, "RemainOutQty", VAL_READ, nullptr, DEC_QTY},
    {CD::IDC_SHORTNAME, CTL_TEXT, "SHORTNAME", 6, 0, 1, "ShortName", VAL_TEXT},
    {CD::IDC_GROUP, CTL_TABLE, "GROUPCODE_ITEM", 0, 2, 1, "GroupCode", VAL_CODE, "ZQItemGroup"},
    {CD::IDC_TYPE, CTL_TABLE, "ITEMTYPE_CODE", 1, 2, 1, "TypeCode", VAL_CODE, "ZQItemType"},
    {CD::IDC_COLOR, CTL_TEXT, "ITEMCOLOR_CODE", 2, 2, 1, "ColorCode", VAL_TEXT},
    {CD::IDC_CATEGORY, CTL_TABLE, "CATEGORY_CODE", 3, 2, 1, "CategoryCode", VAL_CODE, "ZQItemCategory"},
    {CD::IDC_BRAND, CTL_TABLE, "ITEMBRANCODE", 4, 2, 1, "BrandCode", VAL_CODE, "ZQItemBrand"},
    {CD::IDC_FORMAT, CTL_TABLE, "FORMAT_CODE", 5, 2, 1, "FormatCode", VAL_CODE, "ZQItemFormat"},
    {CD::IDC_GRADE, CTL_TEXT, "ITEMGRADE_CODE", 6, 2, 1, "MyGrade", VAL_TEXT},
};

using WD = CICDlgItemWarehouseDefault;
// The rows run sale, raw material, finished goods, purchase, which is not the order of the other
// warehouse page. Fill goes by control id, so the order of the rows has no bearing on it.
const ZQCtlDef kWarehouseDefault[] = {
    {WD::IDC_SALEWH, CTL_TABLE, "SALEWAREHOUSE_ID", 0, 0, 1, "DefSaleWHCode", VAL_CODE, "ZQWarehouse"},
    {WD::IDC_SALESHELF, CTL_TABLE, "SALESHELF_ID", 0, 2, 1, "DefSaleShelf", VAL_CODE, "ZQShelf"},
    {WD::IDC_RAWWH, CTL_TABLE, "RAWWAREHOUSE_ID", 1, 0, 1, "DefRawWHCode", VAL_CODE, "ZQWarehouse"},
    {WD::IDC_RAWSHELF, CTL_TABLE, "RAWSHELF_ID", 1, 2, 1, "DefRawShelf", VAL_CODE, "ZQShelf"},
    {WD::IDC_FGWH, CTL_TABLE, "FGWAREHOUSE_ID", 2, 0, 1, "DefFGWHCode", VAL_CODE, "ZQWarehouse"},
    {WD::IDC_FGSHELF, CTL_TABLE, "FGSHELF_ID", 2, 2, 1, "DefFGShelf", VAL_CODE, "ZQShelf"},
    {WD::IDC_BUYWH, CTL_TABLE, "BUYWAREHOUSE_ID", 3, 0, 1, "DefBuyWHCode", VAL_CODE, "ZQWarehouse"},
    {WD::IDC_BUYSHELF, CTL_TABLE, "BUYSHELF_ID", 3, 2, 1, "DefBuyShelf", VAL_CODE, "ZQShelf"},
};

using G = CICPageItemGeneral;
// Rows start at 1 because the constructor puts the item code and its change button into row 0. The
// order of the entries matters too: the constructor walks this table to set the tab order, so an
// entry moved here also moves in the Tab sequence.
const ZQCtlDef kGeneral[] = {
    {G::IDC_NAME1, CTL_TEXT, "ItemName1", 1, 0, 3, "Name1", VAL_TEXT},
    {G::IDC_NAME2, CTL_TEXT, "ENGLISH_NAME", 2, 0, 3, "Name2", VAL_TEXT},
    {G::IDC_KIND, CTL_FIXED, "ITEMS_TYPE", 3, 0, 1, "StockType", VAL_INDEX,
     "GOODS|CB_INVOICETYPE_2|ITEMSERIAL|RENTITEM|CONSIGNITEM|ITEMSET|EXTGOODS|ITEMSET_FORMAT2"},
    {G::IDC_STATUS, CTL_FIXED, "STATUS", 3, 2, 1, nullptr, VAL_NONE, "INSALE|ICSALE|NOT_PURCHASE"},
    {G::IDC_COSTTYPE, CTL_FIXED, "COSTTYPE", 4, 0, 1, "CostType", VAL_INDEX, "AVENGECOST|FIFOCOST|STANDARDCOST"},
    {G::IDC_STDCOST, CTL_NUMBER, "STANDARDCOST", 4, 2, 1, nullptr, VAL_NONE, nullptr, DEC_COST},
    {G::IDC_UNITTYPE, CTL_FIXED, "UNITCODE", 5, 0, 1, "UnitType", VAL_INDEX, "SINGLEUNIT|MULTIUNIT|OPPOSITEUNIT"},
    {G::IDC_COSTOFAREA, CTL_NUMBER, "COSTOFAREA", 5, 2, 1, "CostOfArea", VAL_NUMBER, nullptr, DEC_COST},
    {G::IDC_TAXCASE, CTL_FIXED, "TAXCASE", 6, 0, 1, "ExceptTax", VAL_INDEX, "TAXCASE|IC_EXCEPT_TAX"},
    {G::IDC_GENERIC, CTL_TABLE, "GENERICCODE", 6, 2, 1, "GenericCode", VAL_CODE, "ZQGeneric"},
    {G::IDC_LASTBUY, CTL_SHOW, "LASTBUYPRICE", 7, 0, 1},
};
// The multiple choice of a field's codes: the table, the title of the list
// and the captions of its code and name columns (text keys).
struct CodesOf {
    // The lookup handler keeps a copy of this struct, but the copy still points to the same
    // characters. All four members must therefore be string literals or other text that lives as
    // long as the field.
    const char* table;
    const char* title;
    const char* codeCaption;
    const char* nameCaption;
};
// The field's lookup picks codes of the table; the ones confirmed, joined by
// ",", replace its text.
void pickCodesInto(CZQMasterPage& page, int id, CodesOf codes)
{
    // The page is captured by reference, so the handler must not outlive it; codes is copied
    // because the parameter is gone once this function returns.
    ZQField(page, id)->SetNotifyHandler([&page, codes](CBMergeEdit* f, int code) {
        if (code != FN_LOOKUP)
            return false;
        // Starts empty and is not filled from the field, so the codes already in the field are not
        // handed to the list. A pick of "A" and "B" gives "A,B" whatever stood there before.
        QString picked;
        ZQPickList list;
        list.codeKey = codes.codeCaption;
        // When the list is left without confirming, the call yields false and the field keeps its
        // text.
        if (ZQPickCodes(&page, page.DataSource(), QString::fromLatin1(codes.table), codes.title, codes.nameCaption, 400, picked,
                        list))
            f->SetData(picked);
        // The lookup counts as handled even when nothing was picked; other notifications got false
        // above.
        return true;
    });
}

// The fill of the default places: the focused warehouse field's code goes
// into every warehouse field (all emptied when it is empty), or the focused
// shelf field's into every shelf field; the focus returns to that field.
void fillPlaces(CZQMasterPage& page, std::initializer_list<int> whs, std::initializer_list<int> shelves, int focusId)
{
    // A field may be a composite whose inner edit holds the focus, so a field also matches when it
    // is an ancestor of the focused widget. If the focus is in none of these fields, focusId stays
    // 0, matches neither list below and nothing is written.
    if (focusId == 0)
        for (const auto& set : {whs, shelves})
            for (int id : set)
                if (QWidget* w = page.GetDlgItem(id); w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())))
                    focusId = id;
    // An id stands in one of the two lists at most, so one list is filled and the other left
    // alone. With the focus in the sale shelf (1048) the warehouse list is skipped and the shelf
    // list written.
    for (const auto& set : {whs, shelves}) {
        if (std::find(set.begin(), set.end(), focusId) == set.end())
            continue;
        // Read once before the loop, since the loop writes the source field as well. A field
        // holding just blanks counts as empty and so clears its whole list.
        const QString code = ZQField(page, focusId)->GetComboData().trimmed();
        for (int id : set) {
            CBMergeEdit* f = ZQField(page, id);
            if (code.isEmpty())
                f->ClearData();
            else
                f->SetComboData(code);
        }
        // Writing the fields may not leave the focus where it was, so it is set again; this also
        // serves a caller that passed a focusId without the focus being there.
        page.GotoDlgCtrl(focusId);
        return;
    }
}
} // namespace

// Element 0 of a pair is the warehouse and element 1 its shelf; the constructor relies on that
// order when it ties a shelf list to its warehouse. The unnamed namespace is closed before this
// line because a static member must be defined in a namespace that encloses its class.
const int CICPageItemDefaultWH::kPairs[6][2] = {{IDC_BUYWH, IDC_BUYSHELF}, {IDC_SALEWH, IDC_SALESHELF},
                                                {IDC_FGWH, IDC_FGSHELF},   {IDC_RAWWH, IDC_RAWSHELF},
                                                {IDC_BADWH, IDC_BADSHELF}, {IDC_REPAIRWH, IDC_REPAIRSHELF}};

namespace {
// Reads its list field's table again each time the field takes the focus: a
// formula made in its own window while the card was open is offered at once,
// to the arrow keys as well as to the drop-down. The focus that comes back
// from the field's own open list is no new visit: the list closing hands it
// back before the entry clicked is taken, and a reload then would put the
// entries back under the pick and lose it.
class ReloadOnFocus : public QObject {
public:
    // The field becomes the parent of the filter, so Qt deletes the filter with the field and
    // m_field stays valid for as long as the filter lives.
    explicit ReloadOnFocus(CBMergeEdit* field) : QObject(field), m_field(field) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The type is tested first because the cast to QFocusEvent holds just for focus events.
        // Focus gained by Tab or a mouse click reloads the list.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            m_field->ReloadList();
        // The filter only watches: the focus event still reaches the widget, which needs it to
        // show its cursor and selection.
        return false;
    }

private:
    CBMergeEdit* m_field;
};
} // namespace

CICPageItemOther::CICPageItemOther(QWidget* parent) : CICItemKeyPage(IDD, kOther, IDC_REMARK, parent)
{
    // An event filter sees the events of the object it is installed on and not those of that
    // object's children. The focus usually lands on a part inside the field, so the one filter is
    // put on the field and on each child. Children created after this point are not covered.
    for (int id : {IDC_FORMULA1, IDC_FORMULA2, IDC_FORMULA3})
        if (auto* field = GetDlgItemT<CBMergeEdit>(id)) {
            auto* filter = new ReloadOnFocus(field);
            field->installEventFilter(filter);
            for (QWidget* child : field->findChildren<QWidget*>())
                child->installEventFilter(filter);
        }
}
CICPageItemClass::CICPageItemClass(QWidget* parent) : CICItemKeyPage(IDD, kClass, IDC_GRADE, parent)
{
    // The colour column holds the joined codes as plain text, for example "RED,BLUE", so code that
    // reads it must be ready for more than one code.
    pickCodesInto(*this, IDC_COLOR, {"ZQItemColor", "COLORCODE", "COLORCODE", "ITEMCOLOR"});
}

CICPageItemStatus::CICPageItemStatus(QWidget* parent) : CICItemKeyPage(IDD, kStatus, IDC_CLASS, parent)
{
    // These four fields hold several codes joined by ","; the vendor below holds the single code
    // picked.
    pickCodesInto(*this, IDC_USERGROUP, {"ZQUserGroup", "GROUP_ACC", "GROUPCODE", "ITEMNAME"});
    pickCodesInto(*this, IDC_CUSTGROUP, {"ZQARGroup", "GROUP_ACC", "GROUPCODE", "ITEMNAME"});
    pickCodesInto(*this, IDC_SIZE, {"ZQItemSize", "ITEMSIZE_CODE", "ITEMSIZE_CODE", "MYSIZE"});
    pickCodesInto(*this, IDC_CLASS, {"ZQItemstyle", "FORMAT_CODE", "FORMAT_CODE1", "FORMAT_NAME"});
    ZQField(*this, IDC_VENDER)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code != FN_LOOKUP)
            return false;
        // The present vendor code goes along, trimmed, as the last argument of the pick.
        const QString picked = ZQPickCode(this, DataSource(), QStringLiteral("ApTransConfig"), QString(), f->GetData().trimmed());
        // An empty result means no vendor was chosen, and the field keeps its code instead of
        // being emptied.
        if (!picked.isEmpty())
            f->SetData(picked);
        return true;
    });
}
CICPageItemDefaultWH::CICPageItemDefaultWH(QWidget* parent) : CICItemKeyPage(IDD, kDefaultWH, IDC_REPAIRSHELF, parent)
{
    // A shelf list offers the shelves of the warehouse of the same use, when one is chosen.
    for (const auto& pair : kPairs) {
        // Copied into the handler below by value, as the loop variable changes with each pair.
        const int wh = pair[0];
        ZQField(*this, pair[1])->SetNotifyHandler([this, wh](CBMergeEdit* f, int code) {
            // The filter is set afresh each time the list drops down, so a warehouse changed in
            // the meantime takes effect without a handler on the warehouse field. This handler
            // does not touch a shelf code already chosen for the former warehouse.
            if (code == FN_DROPDOWN) {
                const QString w = ZQField(*this, wh)->GetComboData().trimmed();
                // With no warehouse chosen an empty filter is set, which removes the one left from
                // an earlier drop-down. The code goes through ZQQuote because it becomes part of
                // an SQL condition.
                f->SetComboFilter(w.isEmpty() ? QString() : QStringLiteral("WHCode = %1").arg(ZQQuote(w)));
            }
            // Unlike the lookup handlers this one claims nothing: it prepares the filter and
            // leaves the opening of the list to the field.
            return false;
        });
    }
}

void CICPageItemDefaultWH::Fill(int focusId)
{
    // Both lists name the six uses of kPairs. Their order does not matter, as each field of a list
    // gets the same code.
    fillPlaces(*this, {IDC_BUYWH, IDC_FGWH, IDC_RAWWH, IDC_BADWH, IDC_REPAIRWH, IDC_SALEWH},
               {IDC_BUYSHELF, IDC_SALESHELF, IDC_FGSHELF, IDC_RAWSHELF, IDC_BADSHELF, IDC_REPAIRSHELF}, focusId);
}

void CICPageItemDefaultWH::keyPressEvent(QKeyEvent* e)
{
    // F9 also fills together with Shift or Alt; with Ctrl it goes on to the base page.
    if (e->key() == Qt::Key_F9 && !(e->modifiers() & Qt::ControlModifier)) {
        Fill();
        e->accept();
        return;
    }
    CICItemKeyPage::keyPressEvent(e);
}

// --- the extended card's pages ---------------------------------------------------------------------

bool CICCodeNameRecord::IsReservedCtrlKey(int key, Qt::KeyboardModifiers mods)
{
    // These four are the card's whatever modifiers are held, so they are tested before Ctrl is.
    switch (key) {
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F11:
    case Qt::Key_F12: return true;
    default: break;
    }
    // Without Ctrl the keys below belong to the page: a plain "A" is typed into the field, while
    // Ctrl+A goes to the card. Just the Ctrl bit is tested, so Ctrl+Shift+A goes to the card too.
    if (!(mods & Qt::ControlModifier))
        return false;
    // The digits of the numeric pad come with the same key codes.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return true;
    // Ctrl+0 is not reserved. F2, F7 and F8 count here with Ctrl alone; pressed plainly they stay
    // with the page.
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_F:
    case Qt::Key_G:
    case Qt::Key_P:
    case Qt::Key_Q:
    case Qt::Key_F2:
    case Qt::Key_F7:
    case Qt::Key_F8: return true;
    default: return false;
    }
}

CICItemKeyPage::CICItemKeyPage(int dialogId, ZQCtlDefs fields, int lastField, QWidget* parent)
    : CZQMasterPage(dialogId, fields, parent)
{
    // Enter in the last field is the only page key these pages keep.
    SetPageKeys(-1, 1, lastField);
    // The page number sent by gotoPage is dropped: the page does not know its place among the
    // tabs, so it just asks for the next one and whoever holds the tabs decides which that is.
    connect(this, &CZQMasterPage::gotoPage, this, [this](int) { emit nextTab(); });
}

// The filter is installed at each show, not in the constructor, so lists added to the page in
// between are covered as well. The search goes through all levels of children, which for the
// general page includes the lists on its tab pages.
void CICItemKeyPage::showEvent(QShowEvent* e)
{
    // Installing twice leaves one filter: Qt keeps a filter once per object.
    for (QComboBox* list : findChildren<QComboBox*>())
        list->installEventFilter(this);
    CZQMasterPage::showEvent(e);
}

bool CICItemKeyPage::eventFilter(QObject* watched, QEvent* e)
{
    // Just key presses that arrive at a list itself are handled here; other events and other
    // watched objects go to the base page.
    if (e->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (CICCodeNameRecord::IsReservedCtrlKey(k->key(), k->modifiers())) {
            // The card is found by walking up the parents, so the page must sit somewhere inside a
            // CBaseFormView. If it does not, the loop ends without a match and the list gets the
            // key as usual.
            for (QWidget* up = parentWidget(); up; up = up->parentWidget())
                if (auto* card = qobject_cast<CBaseFormView*>(up)) {
                    // sendEvent delivers at once, so the card has dealt with the key when this
                    // returns. Returning true then keeps the key from the list and from further
                    // filters on it. A list on a tab page can carry the filter of its own page and
                    // of the general page, and the card still gets the key once.
                    QCoreApplication::sendEvent(card, k);
                    return true;
                }
        }
    }
    return CZQMasterPage::eventFilter(watched, e);
}

void CICItemKeyPage::keyPressEvent(QKeyEvent* e)
{
    // An ignored key event is offered by Qt to the parent widget and so climbs from the page to
    // the card. Accepting it here, or passing it to the base page first, could stop it on the way.
    if (CICCodeNameRecord::IsReservedCtrlKey(e->key(), e->modifiers())) {
        e->ignore(); // the card's
        return;
    }
    // Page Up without Ctrl is not a reserved key, so it is passed up at this point; Page Down
    // without Ctrl goes to the base page.
    if (e->key() == Qt::Key_F5 || e->key() == Qt::Key_F6 || e->key() == Qt::Key_PageUp) {
        e->ignore();
        return;
    }
    CZQMasterPage::keyPressEvent(e);
}

CICDlgItemClassDefault::CICDlgItemClassDefault(QWidget* parent) : CICItemKeyPage(IDD, kClassDefault, IDC_GRADE, parent)
{
    // The sale and purchase units are shown on this page but cannot be changed on it; the stock
    // unit can.
    EnableControl(IDC_SALEUNIT, false);
    EnableControl(IDC_BUYUNIT, false);
}

void CICDlgItemClassDefault::ClearFigures()
{
    // The fields become blank rather than 0, so an empty card does not look like an item with zero
    // quantities.
    for (int id : {int(IDC_RESERVE), int(IDC_REMAININ), int(IDC_REMAINOUT)})
        SetDlgItemText(id, QString());
}

CICDlgItemWarehouseDefault::CICDlgItemWarehouseDefault(QWidget* parent)
    : CICItemKeyPage(IDD, kWarehouseDefault, IDC_RAWSHELF, parent)
{
}

void CICDlgItemWarehouseDefault::Fill(int focusId)
{
    // This page has four uses, so the lists leave out the bad goods and repair places that the
    // other warehouse page fills.
    fillPlaces(*this, {IDC_BUYWH, IDC_FGWH, IDC_RAWWH, IDC_SALEWH}, {IDC_BUYSHELF, IDC_SALESHELF, IDC_FGSHELF, IDC_RAWSHELF},
               focusId);
}

void CICDlgItemWarehouseDefault::keyPressEvent(QKeyEvent* e)
{
    // The same rule as on the other warehouse page: F9 is taken before the base class sees it, and
    // Ctrl+F9 is passed on.
    if (e->key() == Qt::Key_F9 && !(e->modifiers() & Qt::ControlModifier)) {
        Fill();
        e->accept();
        return;
    }
    CICItemKeyPage::keyPressEvent(e);
}

// The table gives the whole page; Enter in the return remark asks for the next tab.
CICPageItemReturn::CICPageItemReturn(QWidget* parent) : CICItemKeyPage(IDD, kReturn, IDC_RETREMARK, parent) {}

CICPageItemGeneral::CICPageItemGeneral(QWidget* parent) : CICItemKeyPage(IDD, kGeneral, IDC_COSTOFAREA, parent)
{
    // Enter in the storage cost goes on to the next page of the tabs in use.
    connect(this, &CICItemKeyPage::nextTab, this, [this] { StepTab(10); });
    Grid()->addWidget(new QLabel(ZQRes(QStringLiteral("ItemCode")), this), 0, 0);
    // Registered under its id like the fields of the table, so that the page's calls by control id
    // find it; m_code keeps the typed pointer that CodeField hands out.
    m_code = RegisterControlT(IDC_CODE, new CBRunningEdit(this));
    Grid()->addWidget(m_code, 0, 1);
    QWidget* change = RegisterControl(IDC_CHANGE_CODE, new QPushButton(ZQRes(QStringLiteral("CHANGE_CODE")), this));
    Grid()->addWidget(change, 0, 2);
    // The code heads the page: Tab and Enter go on from it to the names and
    // the fields below them in their order, not past them to the tabs.
    // A field made of parts (an edit and its button) moves with its parts.
    QWidget* previous = change;
    for (const ZQCtlDef& d : kGeneral)
        if (QWidget* w = GetDlgItem(d.id)) {
            // A field can consist of several widgets, and the tab order is set per widget. The
            // field itself goes first, then its parts.
            QList<QWidget*> parts = w->findChildren<QWidget*>();
            parts.prepend(w);
            // Parts that do not take the focus by Tab are left out. So are parts in another
            // window, such as the pop-up of a list, because setTabOrder works just within one
            // window.
            for (QWidget* part : parts)
                if ((part->focusPolicy() & Qt::TabFocus) && part->window() == w->window()) {
                    // The widgets are linked as a chain, each after the one before: change button,
                    // first name, second name and so on. Moving previous along is what keeps them
                    // in sequence.
                    setTabOrder(previous, part);
                    previous = part;
                }
        }
    // The cast is not checked: the layout the base page sets up must be a QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* pictures = new QHBoxLayout;
    outer->addLayout(pictures);
    // Box i has the control id 3 + i, so the boxes 0 to 3 take the ids 3 to 6.
    for (int i = 0; i < 4; ++i) {
        m_images[i] = RegisterControlT(3 + i, new CBImageWnd(this, 3 + i));
        // The folder is set before any name is shown, as m_pictures holds the names and the box
        // needs the folder to go with them.
        m_images[i]->SetPicFolder(ZQApp().GetPictureFolder());
        m_images[i]->setFixedSize(120, 90);
        pictures->addWidget(m_images[i]);
        // This keeps m_pictures in step when the box changes its picture; i is captured by value
        // so that each box writes its own name.
        connect(m_images[i], &CBImageWnd::notify, this, [this, i](int) { m_pictures[i] = m_images[i]->GetFileName(); });
    }
    pictures->addStretch();
    m_upper = RegisterControlT(IDC_UPPER, new QTabWidget(this));
    m_lower = RegisterControlT(IDC_LOWER, new QTabWidget(this));
    outer->addWidget(m_upper, 1);
    outer->addWidget(m_lower, 1);
    // The lower control starts hidden, in line with m_upperActive, which starts as true.
    m_lower->hide();
}

void CICPageItemGeneral::ShowPictures()
{
    // Goes from the names to the boxes, so m_pictures must be filled before the call; an empty
    // name is handed on like any other.
    for (int i = 0; i < 4; ++i)
        m_images[i]->SetFileName(m_pictures[i]);
}

void CICPageItemGeneral::AddPage(bool upper, CZQMasterPage* page, const char* tabKey)
{
    (upper ? m_upper : m_lower)->addTab(page, ZQRes(QString::fromLatin1(tabKey)));
    // Pages of other classes get a tab but no stepping by Enter. Add a page once: a second call
    // would connect it again, and one Enter would then step two tabs. The step applies to the
    // active control, whichever control the page was put into.
    if (auto* keys = qobject_cast<CICItemKeyPage*>(page))
        connect(keys, &CICItemKeyPage::nextTab, this, [this] { StepTab(10); });
}

void CICPageItemGeneral::StepTab(int direction)
{
    QTabWidget* t = m_upperActive ? m_upper : m_lower;
    const int n = t->count();
    // Leaves early with no tabs, as the remainder by n below would divide by zero.
    if (n == 0)
        return;
    const int i = t->currentIndex();
    // Going back adds n - 1 instead of taking 1 away, so the value stays positive: with 4 tabs,
    // tab 0 goes to (0 + 3) % 4 = 3. Going on from tab 3 gives 4 % 4 = 0.
    SelectTab(direction == 11 ? (i + n - 1) % n : (i + 1) % n, m_upperActive);
}

void CICPageItemGeneral::SelectTab(int index, bool upper)
{
    QTabWidget* t = upper ? m_upper : m_lower;
    // An index outside the tabs is ignored and the current tab stays, so a caller may pass the
    // number of a key without knowing how many tabs there are. The choice of active control is not
    // changed here; that is left to SetUpperActive.
    if (index >= 0 && index < t->count())
        t->setCurrentIndex(index);
}
