/*
 * Shows fifteen lock switches in four groups and moves them to and from the configuration row.
 * Nothing but position links a box to its column: the names in Columns(), the boxes in the
 * constructor's table and the control ids from IDC_FIRST on must keep one common order. LoadLocks
 * and SaveLocks both walk that order, so a box added or moved in one place alone would shift every
 * switch after it.
 */
#include "CMyDlgSysConfigEditLock.h"

#include "CMakeSQLScript.h"
#include "ZQDataAccess.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

const QStringList& CMyDlgSysConfigEditLock::Columns()
{
    // Split once on first use and then shared. Each literal but the last ends in a blank, without
    // which two names would join. Index 4 is BILLNoAddnew, which belongs to id 2059, the first box
    // of the second group.
    static const QStringList c = QStringLiteral(
        "SONoAddnew SONoEditQty SONoEditPrice SONoEditDiscount BILLNoAddnew BILLNoEditQty BILLNoEditPrice "
        "BILLNoEditDiscount BUYNoAddnew BUYNoEditQty BUYNoEditPrice BUYNoEditDiscount GRNoAddnew GRNoEditQty "
        "GRNoEditPrice").split(QLatin1Char(' '));
    return c;
}

CMyDlgSysConfigEditLock::CMyDlgSysConfigEditLock(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    struct Group {
        const char* title;
        const char* condition;
        std::vector<const char*> boxes;
    };
    const Group groups[] = {
        {"SALE_REV_ITEM$ใบสั่งขาย/สั่งจองสินค้า", "COND_QUATATION$เงื่อนไขเมื่อดึงรายการจากใบเสนอราคา",
         {"NO_ADD$เพิ่มรายการใหม่ไม่ได้", "NO_EDIT_OVER$แก้ไขจำนวนมากกว่าไม่ได้", "NO_EDIT_PRICE$แก้ไขราคาขายไม่ได้",
          "NO_EDIT_DISC$แก้ไขส่วนลดไม่ได้"}},
        {"SAVE_ITEM$บันทึกขายสินค้า", "COND_PO$เงื่อนไขเมื่อดึงรายการจากใบสั่งขาย/สั่งจองสินค้า",
         {"NO_ADD$เพิ่มรายการใหม่ไม่ได้", "NO_EDIT_OVER$แก้ไขจำนวนมากกว่าไม่ได้", "NO_EDIT_PRICE$แก้ไขราคาขายไม่ได้",
          "NO_EDIT_DISC$แก้ไขส่วนลดไม่ได้"}},
        {"SAVE_SALE_ITEM$บันทึกซื้อสินค้า", "COND_PO2$เงื่อนไขเมื่อดึงรายการจากใบสั่งซื้อสินค้า",
         {"NO_ADD$เพิ่มรายการใหม่ไม่ได้", "NO_EDIT_OVER$แก้ไขจำนวนมากกว่าไม่ได้", "NO_EDIT_BUY_PRICE$แก้ไขราคาซื้อไม่ได้",
          "NO_EDIT_DISC$แก้ไขส่วนลดไม่ได้"}},
        // Goods receipts carry no discount, so their group has no discount box.
        {"SAVE_GR_ITEM$บันทึกซื้อสินค้า", "COND_PO2$เงื่อนไขเมื่อดึงรายการจากใบสั่งซื้อสินค้า",
         {"NO_ADD$เพิ่มรายการใหม่ไม่ได้", "NO_EDIT_OVER$แก้ไขจำนวนมากกว่าไม่ได้", "NO_EDIT_BUY_PRICE$แก้ไขราคาซื้อไม่ได้"}},
    };
    auto* lay = new QGridLayout(this);
    // id runs on across the groups, 2055 to 2069, instead of restarting in each; g places the
    // groups two to a row, so the fourth (g = 3) lands in row 1, column 1.
    int id = IDC_FIRST, g = 0;
    for (const Group& gr : groups) {
        auto* box = RegisterControlT(-1, new QGroupBox(QString::fromUtf8(gr.title), this));
        auto* v = new QVBoxLayout(box);
        v->addWidget(RegisterControl(-1, new QLabel(QString::fromUtf8(gr.condition), box)));
        for (const char* b : gr.boxes)
            v->addWidget(RegisterControl(id++, new QCheckBox(QString::fromUtf8(b), box)));
        lay->addWidget(box, g / 2, g % 2);
        ++g;
    }
}

void CMyDlgSysConfigEditLock::LoadLocks(CQRowset& rs)
{
    // Just a stored 1 ticks the box; any other number shows as off.
    for (int i = 0; i < Columns().size(); ++i)
        CheckDlgButton(IDC_FIRST + i, rs.GetFieldValueInt(Columns().at(i)) == 1);
}

void CMyDlgSysConfigEditLock::SaveLocks(CMakeSQLScript& script) const
{
    // Every column is written, with 0 for a cleared box, so switching a lock off reaches the
    // database too.
    for (int i = 0; i < Columns().size(); ++i)
        script.AddFieldForSave(Columns().at(i), IsDlgButtonChecked(IDC_FIRST + i) ? 1 : 0);
}
