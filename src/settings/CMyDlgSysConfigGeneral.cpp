/*
 * Drives a whole settings page from one table, Fields(), which gives each control its id, caption,
 * database column, kind and starting value. The constructor creates the controls from it and calls
 * SetDefaults, LoadGeneral fills them from a row, and SaveGeneral writes them back. The kind of a
 * field decides the control, the way it is read and the way it is stored, so a new kind needs a
 * case in all of these. SaveGeneral follows its own column list and not the table's order, so a
 * new field must be entered there as well. IsBehindIndex is the exception, being worked out at the
 * end of the save.
 */
#include "CMyDlgSysConfigGeneral.h"

#include "CBMergeEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPrintVariables.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace {

// Text is saved as typed, Rate with two decimals, Whole as a rounded integer, Qty with the
// company's quantity decimals, Choice as the index of the entry, and Check as the field's "on"
// value or 0.
enum Kind { Text, Rate, Whole, Choice, Check, Qty };

// An entry of a choice list: its caption, a text key or "KEY$Thai".
using Entry = const char*;

// The table fills these members by position, so their order matters. Entries are used by Choice
// fields and stay empty for the others.
struct GeneralField {
    int id;
    const char* label;
    const char* column;
    Kind kind;
    std::vector<Entry> entries;
    int def; // the entry chosen or the number shown at the start; -1 none
    int on = 1; // what a ticked check box stores
};

// Shared by the four name fields; index 0 is name 1 and index 1 is name 2, and that index is what
// gets stored.
const std::vector<Entry> kNames{"SYSCFG_NAME1$ใช้ชื่อที่ 1", "SYSCFG_NAME2$ใช้ชื่อที่ 2"};

const std::vector<GeneralField>& Fields()
{
    // The order of rows sets the layout of the page. Within a Choice the order of entries is part
    // of the stored data: inserting one in the middle would change the meaning of values already
    // saved, so new entries belong at the end.
    static const std::vector<GeneralField> f{
        {1062, "Tel$หมายเลขโทรศัพท์:", "Telephone", Text, {}, -1},
        {1076, "FAXS$Fax:", "Fax", Text, {}, -1},
        {1048, "TAX_PERSON$เลขประจำตัวผู้เสียภาษี:", "TaxNumber", Text, {}, -1},
        {CMyDlgSysConfigGeneral::IDC_TAX_BRANCH, "TAX_BRANCH_NO$สาขาที่:", "TaxBranchNo", Text, {}, -1},
        {1049, "USE_YEARS$ปีศักราชที่ใช้:", "YearType", Choice, {"SYSCFG_BUDDHIST_ERA$ปีพุทธศักราช", "SYSCFG_CHRISTIAN_ERA$ปีคริสต์ศักราช"}, 0},
        {1057, "ACTIVITY_POST_ITEM_ACC$วิธีการ Post บัญชีสินค้า:", "InventoryMethod", Choice,
         {"SYSCFG_PERIODIC$แบบเป็นงวด", "SYSCFG_PERPETUAL$แบบต่อเนื่อง"}, -1},
        {1065, "TAXRATE$อัตราภาษีมูลค่าเพิ่ม:", "DefaultTaxRate", Rate, {}, 7},
        {1050, "TAX_TYPE$ประเภทภาษี:", "DefaultTaxType", Choice, {"CB_TAXTYPE_1", "CB_TAXTYPE_2"}, 0},
        {1055, "AR_OVER_CREDIT$ลูกหนี้เกินวงเงิน:", "DebtOverWarning", Choice,
         {"SYSCFG_NO_WARNING$ไม่เตือน", "SYSCFG_CREDIT_WARNING$เตือนเมื่อเกินวงเงิน", "SYSCFG_CREDIT_PASSWORD$เตือนและต้องใส่รหัสผ่าน"},
         0},
        {1058, "ITEM_ARREARS$สินค้าค้างรับ/ค้างส่ง:", "StockRemain", Choice,
         {"SYSCFG_NO_WARNING$ไม่เตือน", "SYSCFG_REMAIN_WARNING$เตือนเมื่อขายมากกว่า ค้างส่ง", "SYSCFG_REMAIN_REFUSE$ไม่ให้ขายสินค้ามากกว่า ค้างส่ง", "SYSCFG_REMAIN_RESERVE_WARNING$เตือนเมื่อขายมากกว่า ค้างจอง+ค้างส่ง",
          "SYSCFG_REMAIN_RESERVE_REFUSE$ไม่ให้ขายสินค้ามากกว่า ค้างจอง+ค้างส่ง"},
         0},
        {1063, "STATUS_STOCK_ITEM$สถานะสต็อกสินค้า:", "StockStatus", Choice,
         {"SYSCFG_STOCK_IGNORE$ไม่นับสต๊อก", "SYSCFG_STOCK_WAREHOUSE_NEGATIVE$คลังติดลบได้แต่สินค้าไม่ให้ติดลบ", "SYSCFG_STOCK_NO_NEGATIVE$ไม่ให้ติดลบ"},
         0},
        {1765, "FIFO_STATUS$การตัดต้นทุน Fifo:", "LotStatus", Choice, {"SYSCFG_LOT_AUTO$อัตโนมัติตามโปรแกรม", "SYSCFG_LOT_OWNER$กำหนดเองทั้งหมด"}, 0},
        {1985, "COMPUTE_DISC$วิธีการคำนวณส่วนลด:", "DISCOUNTMETHOD", Choice,
         {"SYSCFG_DISCOUNT_ON_AMOUNT$ราคาขาย*จำนวนก่อนแล้วค่อยลด", "SYSCFG_DISCOUNT_ON_PRICE$ลดที่ราคาขายก่อนแล้วคูณจำนวน"},
         -1},
        {1314, "CAL_GOODS_BY$ต้องการคำนวณสินค้า :", "IsBehindIndex", Choice, {"CAL_GOODS_BY1", "CAL_GOODS_BY2"}, -1},
        {1056, "USE_ACC_NAME$ใช้ชื่อผังบัญชี:", "DefaultAccName", Choice, kNames, 0},
        {1053, "USE_AP_NAME$ใช้ชื่อเจ้าหนี้:", "DefaultApName", Choice, kNames, 0},
        {1052, "USE_AR_NAME$ใช้ชื่อลูกหนี้:", "DefaultArName", Choice, kNames, 0},
        {1051, "USE_NAME_ITEM$ใช้ชื่อสินค้า:", "DefaultItemName", Choice, kNames, 0},
        {1054, "BEGINING_DOCUMENT$ชนิดเอกสารขายเริ่มต้น:", "DefItemBillType", Choice,
         {"CB_DOCTYPE_1", "CB_DOCTYPE_2", "CB_DOCTYPE_3", "CB_DOCTYPE_4"}, 0},
        {1764, "BUY_DOCUMENT_TYPE$ชนิดเอกสารซื้อเริ่มต้น:", "DefBuyBillType", Choice,
         {"CP_DOCTYPE_1", "CP_DOCTYPE_2", "CP_DOCTYPE_3", "CP_DOCTYPE_4"}, 0},
        {1767, "DEFAULT_COSTTYPE$ชนิดเอกสารซื้อเริ่มต้น:", "DefaultCostType", Choice,
         {"AVENGECOST", "FIFOCOST", "STANDARDCOST"}, 0},
        {1064, "POINT_QTY$ทศนิยมของปริมาณ:", "QtyPoint", Whole, {}, 2},
        {1068, "POINT_PRICE_FUND$ทศนิยมของราคา/ต้นทุน:", "PricePoint", Whole, {}, 2},
        {1071, "POINT_COST_FUND$ทศนิยมของราคา/ต้นทุน:", "CostPoint", Whole, {}, 4},
        {1069, "POINT_VALUE$ทศนิยมของมูลค่า:", "AmountPoint", Whole, {}, 2},
        {1072, "ITEM_POINT$ทศนิยมของมูลค่าสินค้า:", "ItemAmountPoint", Whole, {}, 2},
        {1070, "FIRST_QTY$จำนวนเริ่มต้น:", "BeginQty", Qty, {}, -1},
        {1067, "PRICE_BET_FUND$ผลต่างของราคาขายกับต้นทุน:", "PriceCostRatio", Text, {}, -1},
        {1001, "WARN_PRICE_LOW_FUND$เตือนราคาขายสินค้าต่ำกว่าทุน", "PriceWarning", Check, {}, 0},
        {1002, "WARN_BUY_LOW_SALE$เตือนราคาซื้อสูงกว่าราคาขายระดับที่", "BuyPriceWarning", Check, {}, 0},
        {1132, "", "SalePriceLevel", Whole, {}, 1},
        {CMyDlgSysConfigGeneral::IDC_PRICE_PRINT, "PRINT_WITHOUT_PRICE$พิมพ์เอกสารโดยไม่แสดงราคาต่อหน่วยของสินค้า",
         "PricePrintMode", Check, {}, 0, 2},
        {CMyDlgSysConfigGeneral::IDC_EXTENDED_CHECK, "CHECK_LINE_AMOUNT$ตรวจยอดเงินของรายการใบสั่งซื้อกับจำนวนและราคา",
         "ExtendedCheck", Check, {}, 0},
    };
    return f;
}

// Compares names exactly, including case. It returns null for an unknown column, and SaveGeneral
// uses the result unchecked, so each name listed there must occur in Fields().
const GeneralField* FieldOf(const char* column)
{
    for (const GeneralField& g : Fields())
        if (qstrcmp(g.column, column) == 0)
            return &g;
    return nullptr;
}

QString EntryText(const Entry& e)
{
    return ZQCaption(QString::fromUtf8(e));
}

} // namespace

CMyDlgSysConfigGeneral::CMyDlgSysConfigGeneral(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    // Two columns of fields.
    const int perColumn = (int(Fields().size()) + 1) / 2;
    // Fields fill the left half downwards and then the right. The 33 fields give 17 per column, so
    // n = 16 sits in row 16 on the left and n = 17 starts at row 0 in grid column 2. Columns go in
    // steps of two because a label and its field take one each.
    int n = 0;
    for (const GeneralField& g : Fields()) {
        const int row = n % perColumn, col = (n / perColumn) * 2;
        ++n;
        // A check box shows its own caption across both grid columns and has no CBMergeEdit, which
        // is why the later loops also handle this kind first and go on.
        if (g.kind == Check) {
            lay->addWidget(RegisterControl(g.id, new QCheckBox(QString::fromUtf8(g.label), this)), row, col, 1, 2);
            continue;
        }
        auto* f = RegisterControlT(g.id, new CBMergeEdit(this, g.id));
        // SalePriceLevel has an empty label: its number completes the caption of the check box
        // directly above it.
        if (*g.label)
            lay->addWidget(new QLabel(ZQCaption(QString::fromUtf8(g.label)), this), row, col);
        lay->addWidget(f, row, col + 1);
        switch (g.kind) {
        case Rate:
            f->InitialNumber(0, 2, 1);
            break;
        case Whole:
            f->InitialNumber(0, 0, 1);
            break;
        case Qty:
            // The decimals are taken when the page is built; a new QtyPoint saved later doesn't
            // change this field until the page is built again.
            f->InitialNumber(0, ZQApp().QtyPoint, 1);
            break;
        case Choice: {
            QStringList texts;
            for (const Entry& e : g.entries)
                texts << EntryText(e);
            f->InitialCombo(0, texts);
            break;
        }
        default:
            break;
        }
    }
    // Has to follow the loop, since the branch field is looked up among the controls created
    // there. The same holds for SetDefaults.
    ZQLimitToTaxBranchNo(Field(IDC_TAX_BRANCH)->lineEdit());
    SetDefaults();
}

// The meaning of def depends on the kind. A check box is ticked by anything but 0, a Choice takes
// it as the entry index with -1 for none, and a number is filled in from 0 up. BeginQty, with -1,
// therefore starts blank, and Text fields are left alone.
void CMyDlgSysConfigGeneral::SetDefaults()
{
    for (const GeneralField& g : Fields()) {
        if (g.kind == Check) {
            CheckDlgButton(g.id, g.def != 0);
            continue;
        }
        CBMergeEdit* f = Field(g.id);
        if (g.kind == Choice)
            f->SetComboData(g.def);
        else if (g.kind != Text && g.def >= 0)
            f->SetData(double(g.def));
    }
}

// Meant for ids of fields that aren't check boxes; those are reached through the button calls.
CBMergeEdit* CMyDlgSysConfigGeneral::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

void CMyDlgSysConfigGeneral::LoadGeneral(CQRowset& rs)
{
    for (const GeneralField& g : Fields()) {
        const QString column = QString::fromLatin1(g.column);
        if (g.kind == Check) {
            // The box is ticked when the stored value equals the field's own "on" value.
            // PricePrintMode uses 2, so a stored 2 ticks it while 0 or 1 leaves it clear.
            CheckDlgButton(g.id, rs.GetFieldValueInt(column) == g.on);
            continue;
        }
        CBMergeEdit* f = Field(g.id);
        switch (g.kind) {
        case Text:
            f->SetData(rs.GetFieldValue(column));
            break;
        case Choice:
            f->SetComboData(rs.GetFieldValueInt(column));
            break;
        case Rate:
        case Qty:
            f->SetData(rs.GetFieldValueDouble(column));
            break;
        case Whole: {
            int v = rs.GetFieldValueInt(column);
            // The price level counts from 1, so a 0 from an unset column is shown as 1.
            // SaveGeneral applies the same floor in case the user types 0.
            if (g.id == IDC_SALE_PRICE_LEVEL && v < 1)
                v = 1;
            f->SetData(double(v));
            break;
        }
        default:
            break;
        }
    }
}

void CMyDlgSysConfigGeneral::SaveGeneral(CMakeSQLScript& script) const
{
    // Columns in the order the configuration row has always been written.
    static const char* const kOrder[] = {
        "Fax", "Telephone", "TaxNumber", "YearType", "DefItemBillType", "DebtOverWarning", "DefaultApName",
        "DefaultTaxRate", "StockRemain", "StockStatus", "InventoryMethod", "DefaultArName", "DefaultItemName",
        "DefaultTaxType", "DefaultCostType", "QtyPoint", "PricePoint", "CostPoint", "AmountPoint", "ItemAmountPoint",
        "PriceCostRatio", "BeginQty", "DefaultAccName", "LotStatus", "DefBuyBillType", "DISCOUNTMETHOD",
        "PriceWarning", "BuyPriceWarning", "SalePriceLevel", "PricePrintMode", "ExtendedCheck", "TaxBranchNo"};
    for (const char* c : kOrder) {
        // Looked up by name because this order differs from the table's; the id and kind found
        // here steer the rest of the loop.
        const GeneralField* g = FieldOf(c);
        const QString column = QString::fromLatin1(c);
        if (g->kind == Check) {
            script.AddFieldForSave(column, IsDlgButtonChecked(g->id) ? g->on : 0);
            continue;
        }
        CBMergeEdit* f = Field(g->id);
        switch (g->kind) {
        case Text:
            script.AddFieldForSave(column, f->GetData());
            break;
        case Choice: // a list that shows no entry is saved as the first entry
            script.AddFieldForSave(column, std::max(0, f->GetComboIndex()));
            break;
        case Rate:
            script.AddFieldForSave(column, f->GetDouble(), 2);
            break;
        case Qty:
            // Uses the decimals in force in the application, not a QtyPoint just typed on this
            // page.
            script.AddFieldForSave(column, f->GetDouble(), ZQApp().QtyPoint);
            break;
        case Whole: {
            // Rounds to the nearest whole number instead of cutting off, so 2.6 is stored as 3.
            int v = int(std::llround(f->GetDouble()));
            if (g->id == IDC_SALE_PRICE_LEVEL && v < 1)
                v = 1;
            script.AddFieldForSave(column, v);
            break;
        }
        default:
            break;
        }
    }
    // Perpetual posting always computes by the behind index.
    const int perpetual = Field(IDC_INVENTORY_METHOD)->GetComboIndex() == 1;
    // Written apart from the list above because it depends on a second field. With posting method
    // 1 the value is 1 whatever the list shows; with method 0 it is the chosen entry, and a list
    // showing none (-1) becomes 0.
    script.AddFieldForSave(QStringLiteral("IsBehindIndex"), perpetual ? 1 : std::max(0, Field(IDC_BEHIND_INDEX)->GetComboIndex()));
}
