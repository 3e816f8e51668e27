/*
 * Builds a filter on ZQItem columns from ten rows of "from" and "to" fields. The constructor lays
 * the rows out from parallel arrays indexed by row, OnOK reads the fields back through valueOf
 * into m_Condition, and Where or WhereText turns that condition into SQL. Values travel as
 * parameters, while column names become part of the statement text and are therefore checked
 * against kColumns first.
 */
#include "CICDlgAdjustSalePrice.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQComboQuery.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ZQ_REGISTER_VIEW(CICDlgAdjustSalePrice);

// Entry i of this array, kFromIds, kToIds, kLabels and kLists describes the same row, so a row is
// added, moved or removed in all five together, along with the loops that count to 10. Where also
// accepts only the names listed here.
const char* const CICDlgAdjustSalePrice::kColumns[10] = {"Code",      "GroupCode", "TypeCode", "CategoryCode", "FormatCode",
                                                         "BrandCode", "MyClass",   "MyGrade",  "ColorCode",    "MySize"};
const int CICDlgAdjustSalePrice::kFromIds[10] = {1092, 1094, 1080, 1082, 1084, 1086, 1088, 1090, 1096, 1098};
const int CICDlgAdjustSalePrice::kToIds[10] = {1093, 1095, 1081, 1083, 1085, 1087, 1089, 1091, 1097, 1099};

namespace {
const char* const kLabels[10] = {"ITEMCODE",     "GROUPCODE_ITEM", "ITEMTYPE_CODE", "CATEGORY_CODE", "FORMAT_CODE",
                                 "ITEMBRANCODE", "MYCLASS_CODE",   "ITEMGRADE",     "COLOR_ITEM",    "ITEM_SIZE"};
// The master table whose codes a row's list offers; none for a typed row.
const char* const kLists[10] = {nullptr,        "ZQItemGroup", "ZQItemType", "ZQItemCategory", "ZQItemFormat",
                                "ZQItemBrand",  nullptr,       nullptr,      nullptr,          nullptr};

// A column name cannot be bound as a parameter, so Where relies on this exact, case-sensitive
// match before it writes one into the statement: "Code" passes, "code" does not.
bool isKnownColumn(const QString& column)
{
    for (const char* c : CICDlgAdjustSalePrice::kColumns)
        if (column == QLatin1String(c))
            return true;
    return false;
}
} // namespace

QString ZQItemCondition::Where(QVariantList& params) const
{
    QStringList parts;
    // A "to" without a "from" asks for nothing.
    for (const Range& r : ranges) {
        if (!isKnownColumn(r.column) || r.from.isEmpty())
            continue;
        // A "to" equal to "from" is treated like an empty one: both take the = form and bind a
        // single value.
        if (!r.to.isEmpty() && r.from != r.to) {
            parts << QStringLiteral("ZQItem.%1 BETWEEN ? AND ?").arg(r.column);
            params << r.from << r.to;
        } else {
            parts << QStringLiteral("ZQItem.%1 = ?").arg(r.column);
            params << r.from;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

QString ZQItemCondition::WhereText() const
{
    QVariantList params;
    const QString where = Where(params);
    return ZQBindInline(where, params);
}

CICDlgAdjustSalePrice::CICDlgAdjustSalePrice(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("CONDITION")));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    CQDataSource& ds = ZQApp().CompanyDataSource();
    for (int i = 0; i < 10; ++i) {
        grid->addWidget(new QLabel(ZQRes(QString::fromLatin1(kLabels[i])), this), i, 0);
        grid->addWidget(new QLabel(ZQRes(QStringLiteral("TO")), this), i, 2);
        for (int side = 0; side < 2; ++side) {
            const int id = side == 0 ? kFromIds[i] : kToIds[i];
            QWidget* field = nullptr;
            if (i == 0) {
                auto* code = RegisterControlT(id, new CBMergeEdit(this, id));
                code->InitialLink(1, nullptr, QString(), QStringLiteral("Code"), QString());
                // Only the lookup notification is handled here. The id is captured by value
                // because the handler runs long after this loop has ended.
                code->SetNotifyHandler([this, id](CBMergeEdit*, int n) {
                    if (n != FN_LOOKUP)
                        return false;
                    pickItem(id);
                    return true;
                });
                field = code;
            } else if (kLists[i]) {
                auto* list = RegisterControlT(id, new QComboBox(this));
                // The blank first entry carries an empty code, so a list nobody touched reads as
                // empty and its row does not count. SetFieldValue also falls back to this entry.
                list->addItem(QString(), QString());
                for (const ZQComboEntry& e : ZQLoadComboEntries(ds, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kLists[i])),
                                                                QString(), QString()))
                    list->addItem(e.display, e.code);
                field = list;
            } else {
                field = RegisterControlT(id, new QLineEdit(this));
            }
            grid->addWidget(field, i, side == 0 ? 1 : 3);
        }
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

// The control's type decides how it is read. A list gives the code stored with its entry, not the
// text on display, and an id without a control gives an empty string.
QString CICDlgAdjustSalePrice::valueOf(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentData().toString().trimmed();
    if (auto* code = qobject_cast<CBMergeEdit*>(w))
        return code->GetData().trimmed();
    if (auto* text = qobject_cast<QLineEdit*>(w))
        return text->text().trimmed();
    return QString();
}

void CICDlgAdjustSalePrice::SetFieldValue(int id, const QString& value)
{
    QWidget* w = GetDlgItem(id);
    // findData returns -1 for a code the list lacks; max turns that into 0, so an unknown code
    // selects the blank entry.
    if (auto* list = qobject_cast<QComboBox*>(w))
        list->setCurrentIndex(std::max(0, list->findData(value)));
    else if (auto* code = qobject_cast<CBMergeEdit*>(w))
        code->SetData(value);
    else if (auto* text = qobject_cast<QLineEdit*>(w))
        text->setText(value);
}

void CICDlgAdjustSalePrice::pickItem(int id)
{
    CQRowset rs(ZQApp().CompanyDataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // When nothing is picked the field keeps its value, and the focus returns to it in either
    // case.
    if (list.Browse2(rs, QStringLiteral("ItemTransConfig")) && !rs.IsEOF())
        GetDlgItemT<CBMergeEdit>(id)->SetData(rs.GetFieldValue("Code").trimmed());
    GotoDlgCtrl(id);
}

void CICDlgAdjustSalePrice::OnOK()
{
    // Starting from an empty condition keeps ranges of an earlier OK from being added a second
    // time.
    m_Condition = ZQItemCondition();
    for (int i = 0; i < 10; ++i) {
        const QString from = FromValue(i), to = ToValue(i);
        if (!from.isEmpty())
            m_Condition.ranges.push_back({QString::fromLatin1(kColumns[i]), from, to});
    }
    // With no "from" filled in the dialog stays open and the focus goes to the first row.
    if (m_Condition.IsEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PLEASE_CHECKDATA")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_CODE_FROM);
        return;
    }
    EndDialog(IDOK_CODE);
}
